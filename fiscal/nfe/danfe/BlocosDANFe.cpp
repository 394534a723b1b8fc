/*
 * Draws the building blocks of the printed invoice on report bands and works out the texts that
 * depend on its status and emission type. Coordinates are in 96-dpi pixels, while text is measured
 * in millimetres, so px() and mm() stand between the two. The boxes that are stacked return the y
 * where the next block may start, gradeDeSlots returns the height its first band needs, and other
 * blocks return the control they added for further adjustment. Fonts come mostly from
 * TFontesDANFe, which applies the configured family and sizes over the ones each block asks for.
 */
#include "fiscal/nfe/danfe/BlocosDANFe.h"

#include "core/report/PageSetup.h"
#include "core/report/TextMetrics.h"
#include "core/util/TextFold.h"
#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/nfe/danfe/ComponenteNFe.h"
#include "fiscal/nfe/danfe/FormatacaoDANFe.h"
#include "fiscal/nfe/model/NFe.h"

#include <cmath>

namespace vx::nfe::blocos {

using namespace Qt::StringLiterals;
using vx::report::Band;
using vx::report::Label;

namespace {
const QColor CinzaCarimbo(128, 128, 128);
const QColor CinzaLegendas(221, 221, 221);
} // namespace

// px() and mm() are inverses of each other. Measurements from the report library pass through px()
// before they are added to layout coordinates; mixing the units would misplace everything.
double px(double milimetros) { return milimetros / vx::report::mmPerUnit(vx::report::Unit::Pixel96); }
double mm(double pixels) { return pixels * vx::report::mmPerUnit(vx::report::Unit::Pixel96); }
double alturaLinha(const QFont &fonte) { return px(vx::report::lineHeightMm(fonte)); }
double larguraTexto(const QString &texto, const QFont &fonte) { return px(vx::report::textWidthMm(texto, fonte)); }

// Resolves a font in two steps: the class may replace size and weight, then the configured name
// may replace the family and reduce the size. Item fonts skip both and are used as requested.
QFont TFontesDANFe::fonte(TClasse classe, const QString &familia, double tamanho, bool negrito) const
{
    if (classe == TClasse::Item)
        return vx::report::reportFont(familia, tamanho, negrito);
    QString f = familia;
    double t = tamanho;
    bool n = negrito;
    switch (classe) {
    case TClasse::Valor:
        n = m_fonte.Negrito;
        t = m_fonte.TamanhoFonteDemaisCampos;
        break;
    case TClasse::Informacoes: t = m_fonte.TamanhoFonteInformacoesComplementares; break;
    case TClasse::RazaoSocial: t = m_fonte.TamanhoFonteRazaoSocial; break;
    default: break;
    }
    // Courier New replaces the family for every class that gets here, but Arial and Times New
    // Roman leave Informacoes with the family the caller asked for. Only Courier also takes a
    // point off, and only for three classes: a Valor configured at 10 comes out at 9.
    switch (m_fonte.Nome) {
    case TNomeFonte::nfCourierNew:
        f = u"Courier New"_s;
        if (classe == TClasse::Geral || classe == TClasse::Valor || classe == TClasse::Autenticidade)
            t -= 1;
        break;
    case TNomeFonte::nfArial:
        if (classe != TClasse::Informacoes)
            f = u"Arial"_s;
        break;
    case TNomeFonte::nfTimesNewRoman:
        if (classe != TClasse::Informacoes)
            f = u"Times New Roman"_s;
        break;
    }
    // The floor of 1 point keeps a small configured size, less the Courier reduction, from
    // reaching zero or below.
    return vx::report::reportFont(f, std::max(t, 1.0), n);
}

// Takes only family and size into account, without classes: Courier New always loses a point here,
// and a name other than Courier or Arial gives Times New Roman.
QFont fonteDaFamilia(const TFonte &fonte, double tamanho, bool negrito)
{
    QString familia = u"Times New Roman"_s;
    if (fonte.Nome == TNomeFonte::nfCourierNew) {
        familia = u"Courier New"_s;
        tamanho -= 1;
    } else if (fonte.Nome == TNomeFonte::nfArial) {
        familia = u"Arial"_s;
    }
    return vx::report::reportFont(familia, std::max(1.0, tamanho), negrito);
}

// Returns the bottom of the title, which is where the box below it starts.
double tituloDeCaixa(Band &banda, const TFontesDANFe &fontes, double topo, const QString &titulo, const QString &nome)
{
    const QFont f = fontes.titulo();
    const double h = alturaLinha(f);
    Label &l = banda.addLabel(QRectF(0, topo, 740, h), titulo);
    l.setFont(f);
    if (!nome.isEmpty())
        l.setName(nome);
    return topo + h;
}

// Draws a frame with rows of equal height, each cell having its caption at the top and its value
// at the bottom. With topo 20, alturaLinha 30, two rows and extraUltimaLinha 10, the frame is 2 *
// 30 + 1 + 10 = 71 high and the function returns 91.
double caixaDeCelulas(Band &banda, const TFontesDANFe &fontes, const TGeometriaCaixa &g, const QList<TLinha> &linhas)
{
    const double h = g.alturaLinha;
    const qsizetype n = linhas.size();
    banda.addBox(QRectF(0, g.topo, g.largura, n * h + 1 + g.extraUltimaLinha));
    const QFont legenda = fontes.legenda();
    const QFont valor = fontes.valor();
    const double hLegenda = alturaLinha(legenda);
    const double hValor = alturaLinha(valor);
    for (qsizetype r = 0; r < n; ++r) {
        const double topoLinha = g.topo + double(r) * h;
        // The first row needs no line above it, as the frame already draws that edge. For the same
        // reason a cell starting at 0 gets no divider on its left.
        if (r > 0)
            banda.addLine(QPointF(0, topoLinha), QPointF(g.largura, topoLinha));
        for (const TCelula &c : linhas[r]) {
            // Only the last row is stretched, so its dividers must be longer to reach the bottom
            // of the frame.
            const double extra = r == n - 1 ? g.extraUltimaLinha : 0;
            if (c.de > 0)
                banda.addLine(QPointF(c.de, topoLinha), QPointF(c.de, topoLinha + h + 1 + extra));
            // The caption follows the value only when that is centred; over a right-aligned value
            // it stays on the left.
            const bool centrado = c.alinhamento & Qt::AlignHCenter;
            banda.addLabel(QRectF(c.de + 3, topoLinha + 1, c.ate - c.de - 4, hLegenda), c.legenda)
                .setFont(legenda)
                .setAlignment((centrado ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
            // A cell from 100 to 200 gives its value 94 pixels, and a left-aligned one gives up
            // recuoPDF more. The value sits at the bottom of the normal row height, so any extra
            // height of the last row stays empty below it.
            double largura = c.ate - c.de - 6;
            if (c.alinhamento & Qt::AlignLeft)
                largura -= g.recuoPDF;
            Label &v = banda.addLabel(QRectF(c.de + 3, topoLinha + h - hValor, largura, hValor), c.valor);
            v.setFont(valor).setAlignment(c.alinhamento | Qt::AlignTop);
            if (!c.nome.isEmpty())
                v.setName(c.nome);
        }
    }
    return g.topo + double(n) * h + 1 + g.extraUltimaLinha;
}

vx::report::BarcodeControl &codigoDeBarras(Band &banda, const QRectF &caixa, const QString &digitos,
                                           const QString &nome)
{
    auto &c = banda.addBarcode(caixa, vx::barcode::Symbology::Code128, digitos);
    // The module, the width of the narrowest bar, is fixed at one pixel rather than stretched to
    // fill the box.
    c.setModuleMm(mm(1));
    c.setName(nome);
    return c;
}

// Adds the top alignment itself, so callers pass only the horizontal part.
Label &texto(Band &banda, const QRectF &area, const QString &t, const QFont &fonte, Qt::Alignment alinhamento,
             const QString &nome)
{
    Label &l = banda.addLabel(area, t);
    l.setFont(fonte).setAlignment(alinhamento | Qt::AlignTop);
    if (!nome.isEmpty())
        l.setName(nome);
    return l;
}

void carimbo(Band &banda, const QRectF &area, const QString &texto, const QFont &fonte, const QString &nome)
{
    banda.addBox(area).setFill(CinzaCarimbo).setBorderMm(0);
    banda.addLabel(area, texto)
        .setFont(fonte)
        .setColor(Qt::white)
        .setAlignment(Qt::AlignCenter)
        .setName(nome);
}

// On continuous forms the frame, its lines and the caption are added but made invisible, while the
// barcode and the key text are still printed.
Label &caixaChave(Band &banda, const TFontesDANFe &fontes, QPointF o, const QString &chave, bool formularioContinuo)
{
    const double x = o.x();
    const double y = o.y();
    const bool impressos = !formularioContinuo;
    banda.addBox(QRectF(x, y, 311, 117)).setVisible(impressos).setName(u"rliChave"_s);
    banda.addLine(QPointF(x, y + 48), QPointF(x + 311, y + 48)).setVisible(impressos);
    banda.addLine(QPointF(x, y + 78), QPointF(x + 311, y + 78)).setVisible(impressos);
    // Only the digits go into the barcode, so the key may arrive with separators.
    codigoDeBarras(banda, QRectF(x + 6, y + 5, 298, 40), vx::TextFold::digitsOnly(chave), u"rlbCodigoBarras"_s);
    banda.addLabel(QRectF(x + 3, y + 51, 200, alturaLinha(fontes.legenda())), u"CHAVE DE ACESSO"_s)
        .setFont(fontes.legenda())
        .setVisible(impressos);
    const QString texto = vx::dfe::FormatarChaveAcesso(chave);
    QFont f = fontes.fonte(TClasse::Geral, u"Arial"_s, 8, true);
    // A second reduction for Courier New: fonte() has already turned the 8 into 7 for the Geral
    // class, and this makes it 6 before the width is checked.
    if (fontes.config().Nome == TNomeFonte::nfCourierNew)
        f.setPointSizeF(std::max(1.0, f.pointSizeF() - 1));
    // The text is centred in 300 pixels from 7 inside the frame: it must end
    // 10 pixels before the frame's right edge.
    while (f.pointSizeF() > 1 && 157 + larguraTexto(texto, f) / 2 + 10 > 311)
        f.setPointSizeF(f.pointSizeF() - 1);
    // By now the text is at most 288 pixels wide (157 + 144 + 10 = 311), unless the font reached
    // its 1-point floor first. The label takes its height from the reduced font.
    Label &l = banda.addLabel(QRectF(x + 7, y + 61, 300, alturaLinha(f)), texto);
    l.setFont(f).setAlignment(Qt::AlignHCenter | Qt::AlignTop).setName(u"rllChave"_s);
    return l;
}

// Lays out numbered slots in columns, row by row, and asks novaBanda for one more band for each
// row that does not fit in the first. `textos` is called only for slots below `quantos`; the
// remaining cells of the grid get empty labels.
double gradeDeSlots(Band &primeira, const TFontesDANFe &fontes, const QFont &fonteValor, const TGradeSlots &g,
                    int quantos, const std::function<QStringList(int)> &textos,
                    const std::function<Band &(double altura)> &novaBanda)
{
    const int colunas = int(g.divisores.size()) + 1;
    // Rounds up, with one row at least, so an empty grid still shows its frame. Two dividers make
    // 3 columns, and 7 slots then need (7 + 2) / 3 = 3 rows; with linhasNaPrimeira 2, the third
    // goes to a new band.
    const int linhas = std::max(1, (quantos + colunas - 1) / colunas);
    const int naPrimeira = std::min(linhas, g.linhasNaPrimeira);
    QList<double> esquerdas{g.esquerda};
    esquerdas += g.divisores;
    QList<double> linhasVerticais = g.divisores;
    // With the slots starting at 0 the frame's left side is enough; otherwise a line is needed
    // between the margin and the first column.
    if (g.esquerda > 0)
        linhasVerticais.prepend(g.esquerda);
    QList<double> direitas = g.divisores;
    direitas << g.largura;
    const double hValor = alturaLinha(fonteValor);
    const QFont legenda = fontes.legenda();

    auto preencherLinha = [&](Band &b, int linha, double topoLinha) {
        for (int c = 0; c < colunas; ++c) {
            // Slots run across, not down. Label names use the part counted from 0 and the slot
            // counted from 1, so part 1 of the first slot ends in "1_1".
            const int slot = linha * colunas + c;
            const QStringList partes = slot < quantos ? textos(slot) : QStringList();
            for (qsizetype p = 0; p < g.partes.size(); ++p) {
                const TParteSlot &parte = g.partes[p];
                b.addLabel(QRectF(esquerdas[c] + parte.esquerda, topoLinha, parte.largura, hValor),
                           p < partes.size() ? partes[p] : QString())
                    .setFont(fonteValor)
                    .setAlignment(parte.alinhamento | Qt::AlignTop)
                    .setName(g.nome + QString::number(p) + u'_' + QString::number(slot + 1));
            }
        }
    };

    // The first band: frame, grey caption row, dividers and its rows.
    const double altura = g.passo * (naPrimeira + 1) + 1;
    // The caption row counts as one more step: a passo of 16 with two rows makes a frame of 16 * 3
    // + 1 = 49.
    primeira.addBox(QRectF(0, g.topo, g.largura, altura));
    primeira.addBox(QRectF(g.esquerda, g.topo, g.largura - g.esquerda, g.passo)).setFill(CinzaLegendas).setBorderMm(0);
    for (int c = 0; c < colunas; ++c)
        for (const TParteSlot &parte : g.partes)
            primeira.addLabel(QRectF(esquerdas[c] + parte.esquerda, g.topo + 2, parte.largura, alturaLinha(legenda)),
                              parte.legenda)
                .setFont(legenda)
                .setAlignment(parte.alinhamento | Qt::AlignTop);
    for (double d : linhasVerticais)
        primeira.addLine(QPointF(d, g.topo), QPointF(d, g.topo + altura));
    for (int l = 0; l < naPrimeira; ++l)
        preencherLinha(primeira, l, g.topo + g.passo * (l + 1));

    const bool continua = linhas > naPrimeira;
    // A continued grid closes its first band at the frame; the last band keeps the gap below.
    const double alturaPrimeira = continua ? g.topo + altura : g.topo + altura + 4;
    // The frame belongs to the first band, so each further band draws its own sides, bottom line
    // and dividers. The last one is 5 pixels taller, 1 for the closing line and 4 for the gap that
    // an uncontinued grid leaves in its first band.
    for (int l = naPrimeira; l < linhas; ++l) {
        const bool ultima = l == linhas - 1;
        Band &b = novaBanda(ultima ? g.passo + 5 : g.passo);
        b.addLine(QPointF(0, 0), QPointF(0, g.passo + 1));
        b.addLine(QPointF(g.largura, 0), QPointF(g.largura, g.passo + 1));
        b.addLine(QPointF(0, g.passo + 1), QPointF(g.largura, g.passo + 1));
        for (double d : linhasVerticais)
            b.addLine(QPointF(d, 0), QPointF(d, g.passo + 1));
        preencherLinha(b, l, 0);
    }
    return alturaPrimeira;
}

// Splits a text into the part that fits the area and the rest, cutting only at a space or line
// break. The last member of the result tells whether a split was made.
TDivisao dividirTexto(const QString &texto, const QFont &fonte, double larguraPx, double alturaPx)
{
    const double larguraMm = mm(larguraPx);
    // The small tolerance keeps an area of exactly four lines from counting as three through
    // rounding.
    const int linhasQueCabem = int(std::floor((alturaPx + 1e-6) / alturaLinha(fonte)));
    auto cabe = [&](const QString &s) {
        return s.isEmpty() || vx::report::breakLines(s, fonte, larguraMm).size() <= linhasQueCabem;
    };
    if (cabe(texto))
        return {texto, QString(), false};
    QList<qsizetype> cortes;
    for (qsizetype i = 0; i < texto.size(); ++i)
        if (texto[i] == u' ' || texto[i] == u'\r' || texto[i] == u'\n')
            cortes << i;
    // The longer the start, the more lines it takes: the last cut that fits
    // is found by halving.
    qsizetype baixo = 0, alto = cortes.size() - 1, achado = -1;
    // When a cut fits, the search moves on to later ones, so `achado` ends as the last that fits.
    // With no place to cut, the loop does not run and `achado` stays -1.
    while (baixo <= alto) {
        const qsizetype meio = (baixo + alto) / 2;
        if (cabe(texto.left(cortes[meio]))) {
            achado = meio;
            baixo = meio + 1;
        } else {
            alto = meio - 1;
        }
    }
    // Not even the first piece fits, so nothing is placed here and the whole text moves on as the
    // rest.
    if (achado < 0)
        return {QString(), texto, true};
    const qsizetype p = cortes[achado];
    // The character at the cut is dropped from both parts: "AB CD" cut at 2 gives "AB" and "CD".
    QString inicio = texto.left(p);
    QString resto = texto.mid(p + 1);
    // A cut inside a CR LF leaves neither half of the pair behind.
    if (inicio.endsWith(u'\r'))
        inicio.chop(1);
    if (texto[p] == u'\r' && resto.startsWith(u'\n'))
        resto.remove(0, 1);
    return {inicio, resto, true};
}

TStatus status(const TNFe &n, bool cancelada)
{
    TStatus s;
    const int cStat = n.procNFe.cStat;
    const TVIVoTipoEmissao t = n.Ide.tpEmis;
    // The caller's flag comes first and overrides whatever the protocol says. Of the later
    // branches, only cancelled and denied documents also fill the stamp text, `carimbo`.
    if (cancelada) {
        s.texto = s.carimbo = u"NF-e CANCELADA"_s;
    } else if (cStat <= 0 && (t == TVIVoTipoEmissao::teNormal || t == TVIVoTipoEmissao::teSCAN)) {
        s.texto = u"NF-E NÃO ENVIADA PARA SEFAZ"_s;
        s.homologacao = u"NF-e NÃO PROTOCOLADA NA SEFAZ - SEM VALOR FISCAL"_s;
        s.protocoloVisivel = false;
    } else if (cStat <= 0) {
        s.texto.clear();
    } else if (cStat == 100 || cStat == 150) {
        s.textoVisivel = false;
    } else if (cStat == 101 || cStat == 135 || cStat == 151 || cStat == 155) {
        s.texto = s.carimbo = u"NF-e CANCELADA"_s;
    } else if (cStat == 110 || cStat == 205 || cStat == 301 || cStat == 302) {
        s.texto = s.carimbo = u"NF-e DENEGADA"_s;
    } else {
        // A code outside the lists shows the authority's own reason, and the protocol is hidden.
        s.texto = n.procNFe.xMotivo;
        s.protocoloVisivel = false;
    }
    return s;
}

TIdentificacao identificacao(const TVIVoNFeDANFeRL &d, const TNFe &n)
{
    TIdentificacao i;
    const TVIVoTipoEmissao t = n.Ide.tpEmis;
    const TProcNFe &p = n.procNFe;
    const QString protocoloDoDocumento = p.nProt + u' ' + FormatarDataHora(p.dhRecbto);
    // The default for all types; teDPEC replaces it below, where the notice lasts only until the
    // document has a protocol number.
    i.avisoContingencia = t != TVIVoTipoEmissao::teNormal;
    switch (t) {
    case TVIVoTipoEmissao::teContingencia:
    case TVIVoTipoEmissao::teFSDA:
        i.legendaProtocolo = u"DADOS DA NF-E"_s;
        // With no component attached the contingency key stays empty rather than being generated.
        i.chaveContingencia = d.VIVoNFe() ? d.VIVoNFe()->GerarChaveContingencia(n) : QString();
        i.protocolo = vx::dfe::FormatarChaveAcesso(i.chaveContingencia);
        break;
    case TVIVoTipoEmissao::teDPEC:
        i.linhasAutenticidade = 2;
        i.avisoContingencia = p.nProt.isEmpty();
        if (i.avisoContingencia) {
            i.textoAviso = u"DANFE impresso em contingência - DPEC regularmente recebida pela Receita Federal do Brasil"_s;
            i.legendaProtocolo = u"NÚMERO DE REGISTRO DO EPEC"_s;
            i.protocolo = d.Protocolo;
        } else {
            i.protocolo = protocoloDoDocumento;
        }
        break;
    case TVIVoTipoEmissao::teOffLine: break;
    default:
        if (p.cStat > 0)
            i.linhasAutenticidade = 3;
        // A protocol set on the report takes precedence over the number and date stored in the
        // document.
        i.protocolo = d.Protocolo.isEmpty() ? protocoloDoDocumento : d.Protocolo;
        break;
    }
    // Both the date and the reason are required; if either is missing, the line is printed with a
    // zeroed date and an empty reason.
    if (n.Ide.dhCont.isValid() && !n.Ide.xJust.isEmpty())
        i.linhaContingencia = u"Data / Hora da entrada em contingência: "_s + FormatarDataHora(n.Ide.dhCont)
                            + u" Motivo contingência: "_s + n.Ide.xJust;
    else
        i.linhaContingencia = u"Data / Hora da entrada em contingência: 00/00/0000 00:00:00  Motivo: "_s;
    return i;
}

} // namespace vx::nfe::blocos
