/*
 * Draws the compensation form as a fixed stack of rows, taking captions, control names and value
 * callbacks from a FichaDeCompensacao, and adds the smaller pieces that layouts combine with it.
 * Nothing here reads a title while drawing: the callbacks go to the grid, which runs them when the
 * band prints. The form is drawn from top to bottom with one running y, so a change in a row's
 * height moves what comes after it and the returned bottom.
 */
#include "boleto/engine/print/FichaDeCompensacao.h"

#include "boleto/engine/print/CamposDoBoleto.h"

#include <QFileInfo>

namespace vx::boleto {

using namespace Qt::StringLiterals;

namespace {

// An unset callback becomes one that returns an empty text, so a caption-only cell can be drawn
// like the others.
TextoDoCampo valorDe(const CelulaDaFicha &c)
{
    return c.valor ? c.valor : [](const CamposDoBoleto &) { return QString(); };
}

void celula(GradeDoBoleto &g, double x, double y, double w, double h, const CelulaDaFicha &c,
            Qt::Alignment a = Qt::AlignLeft, bool negrito = false, double pontos = 8)
{
    g.celula(x, y, w, h, c.legenda, c.nome, valorDe(c), a, negrito, pontos);
}

// A row of cells sharing the width left of the right-hand column, each as
// wide as its caption asks, so that no caption breaks.
void linhaDeCelulas(GradeDoBoleto &g, const QList<CelulaDaFicha> &cs, double x, double y, double w, double h)
{
    // A caption weighs its length, but at least 8, so a short one still gets a usable cell.
    // Captions of 4, 12 and 20 characters weigh 8, 12 and 20; across 80 mm they become 16, 24 and
    // 40 mm wide. An empty list draws nothing and so never divides by the zero total.
    double total = 0;
    for (const CelulaDaFicha &c : cs)
        total += std::max<qsizetype>(8, c.legenda.size());
    for (const CelulaDaFicha &c : cs) {
        const double cada = w * std::max<qsizetype>(8, c.legenda.size()) / total;
        celula(g, x, y, cada, h, c);
        x += cada;
    }
}

} // namespace

double desenharFicha(GradeDoBoleto &g, const FichaDeCompensacao &f, double x, double y, double largura,
                     const QImage &logo, double alturaInstrucoes)
{
    // The right-hand column takes 27% of the width up to 45 mm: a 150 mm form gives it 40.5 mm, a
    // 194 mm form the full 45.
    const double d = std::min(45.0, largura * 0.27); // right-hand column
    const double wl = largura - d;
    g.cabecalho(x, y, largura, logo, f.nomeLogo, f.nomeCodigo);
    // Starts just right of the rule that cabecalho draws at x + 60; narrow forms use a smaller
    // font for the digit line.
    g.texto(
        x + 61, y + 3, largura - 61, 6, f.nomeLinha, [](const CamposDoBoleto &c) { return c.LinhaDigitavel(); },
        largura < 170 ? 9 : 11.5, Qt::AlignRight, true);
    y += 10;
    celula(g, x, y, wl, 7, f.local, Qt::AlignLeft, false, 7);
    celula(g, x + wl, y, d, 7, f.vencimento, Qt::AlignRight, true, 9);
    y += 7;
    celula(g, x, y, wl, 9, f.cedente, Qt::AlignLeft, false, 7.5);
    // The address shares the 9 mm cell with the name: it starts 3 mm below the name's top and ends
    // on the cell's lower edge.
    g.texto(x + 0.8, y + 5.8, wl - 1.6, 3.2, f.enderecoCedente.nome, valorDe(f.enderecoCedente), 6.5);
    celula(g, x + wl, y, d, 9, f.codigoCedente, Qt::AlignRight);
    y += 9;
    linhaDeCelulas(g, f.documento, x, y, wl, 7);
    celula(g, x + wl, y, d, 7, f.nossoNumero, Qt::AlignRight);
    y += 7;
    linhaDeCelulas(g, f.moeda, x, y, wl, 7);
    celula(g, x + wl, y, d, 7, f.valorDocumento, Qt::AlignRight, true, 9);
    y += 7;
    // The extra 3 mm hold the caption, so alturaInstrucoes is the height left for the text.
    const double hi = alturaInstrucoes + 3;
    // An empty control name means no QR code, whatever side was given; zero then also leaves the
    // instructions at full width.
    const double qr = f.nomeQrCode.isEmpty() ? 0 : f.ladoQrCode;
    // The returned value label is resized to stop 1.5 mm short of the QR code's width. The
    // rectangle goes through g.r because setRect does not apply the grid's scale.
    g.celula(x, y, wl, hi, f.instrucoes.legenda, f.instrucoes.nome, valorDe(f.instrucoes), Qt::AlignLeft, false, 7)
        .setRect(g.r(x + 0.8, y + 3, wl - 1.6 - (qr > 0 ? qr + 1.5 : 0), alturaInstrucoes - 0.3));
    if (qr > 0)
        g.qrCode(x + wl - qr - 1, y + (hi - qr) / 2, qr, f.nomeQrCode);
    // The right-hand cells share the instruction row's height: five cells beside the default 29 mm
    // get 5.8 mm each. The lower bound of 1 prevents a division by zero when the list is empty.
    const double hd = hi / std::max<qsizetype>(1, f.direita.size());
    for (int i = 0; i < f.direita.size(); ++i)
        celula(g, x + wl, y + i * hd, d, hd, f.direita[i], Qt::AlignRight);
    y += hi;
    // 6 mm for caption and name, 3.2 mm for each address line and for the guarantor's address, and
    // 3.6 mm for the guarantor's name. Two payer lines plus a guarantor address give 6 + 9.6 + 3.6
    // = 19.2 mm.
    const double hp = 6 + 3.2 * (f.enderecoPagador.size() + (f.enderecoAvalista.nome.isEmpty() ? 0 : 1)) + 3.6;
    g.moldura(x, y, wl, hp);
    g.fixo(x + 0.8, y + 0.3, 20, 2.6, f.pagador.legenda);
    g.texto(x + 0.8, y + 2.6, wl - 1.6, 3.6, f.pagador.nome, valorDe(f.pagador), 7.5, Qt::AlignLeft, true);
    double yl = y + 6;
    for (const CelulaDaFicha &l : f.enderecoPagador) {
        g.texto(x + 0.8, yl, wl - 1.6, 3.2, l.nome, valorDe(l), 6.5);
        yl += 3.2;
    }
    // The guarantor's name depends on its caption and the address on its control name, so either
    // can be present alone. yl already stands below the last payer line.
    if (!f.avalista.legenda.isEmpty()) {
        g.fixo(x + 0.8, yl + 0.2, 22, 2.6, f.avalista.legenda);
        g.texto(x + 22, yl, wl - 23, 3.2, f.avalista.nome, valorDe(f.avalista), 6.5);
    }
    if (!f.enderecoAvalista.nome.isEmpty())
        g.texto(x + 22, yl + 3.2, wl - 23, 3.2, f.enderecoAvalista.nome, valorDe(f.enderecoAvalista), 6.5);
    celula(g, x + wl, y, d, hp / 2, f.documentoPagador);
    celula(g, x + wl, y + hp / 2, d, hp / 2, f.codigoBaixa);
    y += hp;
    g.fixo(x + largura - 80, y + 0.3, 80, 3, f.autenticacao, 6, Qt::AlignRight);
    // The bars start 1 mm down and are 13 mm high, which is where the returned y + 14 comes from.
    g.codigoDeBarras(x + 1, y + 1, 13, f.nomeBarras);
    return y + 14;
}

// Places the cells side by side with the widths as given; the sum is not checked against the page,
// so the caller must make them fit.
void linhaDeCelulas(GradeDoBoleto &g, double x, double y, double altura, const QList<CelulaLarga> &celulas,
                    double pontos)
{
    for (const CelulaLarga &c : celulas) {
        celula(g, x, y, c.largura, altura, c.celula, Qt::AlignLeft, false, pontos);
        x += c.largura;
    }
}

QImage grade::imagemDoArquivo(const QString &arquivo)
{
    // An empty path, a missing file or a directory gives a null image.
    return !arquivo.isEmpty() && QFileInfo(arquivo).isFile() ? QImage(arquivo) : QImage();
}

void caixasDeEntrega(GradeDoBoleto &g, double x, double y, const QString &motivo, const QStringList &recebemos,
                     int assinaturas)
{
    g.fixo(x + 0.8, y, 120, 3, motivo);
    const QStringList caixas{u"[   ] Mudou-se"_s,
                             u"[   ] Recusado"_s,
                             u"[   ] Desconhecido"_s,
                             u"[   ] Ausente"_s,
                             u"[   ] Não procurado"_s,
                             u"[   ] Falecido"_s,
                             u"[   ] Não existe nº. indicado"_s,
                             u"[   ] Endereço insuficiente"_s,
                             u"[   ] Outros (anotar no verso)"_s};
    // Three columns of 42 mm, filled row by row: box 5 lands in column 2 of row 1, at x + 84.8 and
    // y + 7.
    for (int i = 0; i < caixas.size(); ++i)
        g.fixo(x + 0.8 + (i % 3) * 42, y + 3.5 + (i / 3) * 3.5, 42, 3, caixas[i]);
    // Clears the three columns of boxes, which end at x + 126.8.
    const double xa = x + 128;
    for (int i = 0; i < recebemos.size(); ++i)
        g.fixo(xa, y + i * 3, 66, 3, recebemos[i]);
    for (int i = 0; i < assinaturas; ++i) {
        // Signature rows start below the received texts, 5 mm apart: with two texts they fall at y
        // + 7 and y + 12.
        const double ya = y + 1 + 3 * recebemos.size() + i * 5;
        g.fixo(xa, ya, 20, 3, u"Data"_s);
        g.fixo(xa + 22, ya, 44, 3, u"Assinatura"_s);
        g.linha(xa, ya + 4, xa + 18, ya + 4);
        g.linha(xa + 22, ya + 4, xa + 64, ya + 4);
    }
}

} // namespace vx::boleto
