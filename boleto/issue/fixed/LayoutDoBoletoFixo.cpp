/*
 * Draws prepared boletos, one A4 page each, and chains the pages into a single document.
 * DocumentoDosBoletos places three sections from top to bottom: the delivery receipt, the payer's
 * receipt and the compensation slip with the barcode. The last two share grade, whose ficha flag
 * picks the slip's wording, while legendasDo and the bank's record supply what differs between
 * banks. Positions are millimetres inside one band, so a change in a row's height shifts what
 * follows within grade but not the sections set at fixed heights.
 */
#include "boleto/issue/fixed/LayoutDoBoletoFixo.h"

#include "core/report/Report.h"
#include "core/util/Exibicao.h"
#include "core/util/VendrixHome.h"

#include <QFileInfo>
#include <QImage>

#include <memory>

using namespace Qt::StringLiterals;

namespace vx::boleto::fixo {

namespace {

using report::Band;

// The wording of the layouts: Bradesco and Itaú speak of beneficiary and
// payer, the others of "cedente" and "sacado".
struct Legendas
{
    QString cedente, sacado, agencia, cpfDoSacado, recibo, instrucoes;
};

// Starts from the "cedente" wording and overwrites just the captions that differ. Bradesco thus
// keeps the default CPF/CNPJ and instruction captions, and Itaú keeps the default receipt title.
Legendas legendasDo(Layout layout)
{
    Legendas l{u"Cedente"_s, u"Sacado"_s, u"Agência/Código Cedente"_s, u"CPF/CNPJ do Sacado"_s, u"Recibo do Sacado"_s,
               u"Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do cedente.)"_s};
    if (layout == Layout::Bradesco) {
        l.cedente = u"Beneficiário"_s;
        l.sacado = u"Pagador"_s;
        l.agencia = u"Agência/Código Beneficiário"_s;
        l.recibo = u"Recibo do Pagador"_s;
    } else if (layout == Layout::Itau) {
        l.cedente = u"Beneficiário"_s;
        l.sacado = u"Pagador"_s;
        l.agencia = u"Agência/Código Beneficiário"_s;
        l.cpfDoSacado = u"CPF/CNPJ do Pagador"_s;
        l.instrucoes = u" Instruções de responsabilidade do beneficiário. Qualquer dúvida sobre este boleto, contate o beneficiário."_s;
    }
    return l;
}

QFont fonte(double pontos, bool negrito = false)
{
    QFont f(u"Arial"_s);
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

// Converts pixels at 96 to the inch: 96 pixels give 25.4 mm and 48 give 12.7 mm.
double mm(int pixels) { return pixels * 25.4 / 96.0; }

// A framed field: its caption in small print, its value below.
void campo(Band &b, double x, double y, double w, double h, const QString &legenda, const QString &valor,
           Qt::Alignment alinhamento = Qt::AlignLeft, double pontos = 7.5)
{
    // The caption takes the strip from 0.3 to 3.1 mm and the value the rest, less 0.2 mm at the
    // bottom. In the usual 8 mm field the value gets 4.7 mm; h must stay above 3.3 or nothing is
    // left for it.
    b.addBox(QRectF(x, y, w, h));
    b.addLabel(QRectF(x + 0.8, y + 0.3, w - 1.6, 2.8), legenda).setFont(fonte(5.5));
    b.addLabel(QRectF(x + 0.8, y + 3.1, w - 1.6, h - 3.3), valor).setFont(fonte(pontos)).setAlignment(alinhamento | Qt::AlignVCenter);
}

QImage imagemDe(const QString &base)
{
    // The extensions are tried in this order, and a file that exists but cannot be decoded gives
    // way to the next one. A null image comes back when none loads.
    for (const char *ext : {".png", ".jpg", ".bmp"}) {
        const QString arquivo = base + QString::fromLatin1(ext);
        if (QFileInfo(arquivo).isFile()) {
            QImage i(arquivo);
            if (!i.isNull())
                return i;
        }
    }
    return {};
}

void cabecalho(Band &b, double y, const BoletoFixoPronto &p, const QImage &logo)
{
    // Without a logo the bank's name fills the same space, so the code box beside it does not
    // move.
    if (!logo.isNull())
        b.addImage(QRectF(0, y, 35, 8)).setImage(logo);
    else
        b.addLabel(QRectF(0, y, 35, 8), QString::fromUtf8(p.banco->nome)).setFont(fonte(10, true));
    b.addBox(QRectF(36, y, 18, 8));
    b.addLabel(QRectF(36, y, 18, 8), QString::fromLatin1(p.banco->codigoImpresso)).setFont(fonte(12, true)).setAlignment(Qt::AlignCenter);
}

QString data(const QDate &d) { return d.toString(u"dd/MM/yyyy"_s); }

// The grid sections 2 and 3 share; returns where it ends.
double grade(Band &b, double y, const BoletoFixoPronto &p, const Legendas &l, const QStringList &instrucoes, bool ficha,
             double alturaDasInstrucoes)
{
    const TituloDoBoleto &t = p.titulo;
    // The amount comes from ValorDoBoleto and not straight from t.valor, as in the delivery
    // receipt, so the copies agree.
    const QString valor = DinheiroExibido(ValorDoBoleto(t));
    // HSBC's payer receipt runs the number and the instalment together.
    const QString documento = t.nrtit + (!ficha && p.banco->layout == Layout::Hsbc ? QString() : u"-"_s) + t.seqtit;
    const QString local = QString::fromUtf8(p.banco->localDePagamento);
    // The slip prints "N" whatever the bank. The payer's receipt takes the bank's own mark, which
    // has a separate value for boletos prepared through the Consulta path.
    const QString aceite = QString::fromUtf8(ficha ? "N" : p.caminho == Caminho::Consulta ? p.banco->aceite2NaConsulta : p.banco->aceite2);
    // A null carteiraImpressa means the bank has no fixed text for this field, and the account's
    // wallet is printed.
    const QString carteira = p.banco->carteiraImpressa ? QString::fromLatin1(p.banco->carteiraImpressa) : p.conta.carteira;
    // The wide column (140) and the amount column (50) add up to 190 mm, the A4 width less two
    // side margins of 10. Rows split into smaller fields have to fill the 140: 28 + 35 + 25 + 15 +
    // 37 in the date row.
    const double h = 8, d = 140, w = 50;
    campo(b, 0, y, d, h, u"Local de Pagamento"_s, local);
    campo(b, d, y, w, h, u"Vencimento"_s, data(t.vencimento), Qt::AlignRight);
    y += h;
    campo(b, 0, y, d, h, l.cedente, p.beneficiario);
    campo(b, d, y, w, h, l.agencia, p.codigoDoBeneficiario, Qt::AlignRight);
    y += h;
    campo(b, 0, y, 28, h, u"Data do Documento"_s, data(t.emissao));
    // Itaú shows the bank's number in this field instead of the title's own.
    campo(b, 28, y, 35, h, u"Número do Documento"_s, p.banco->layout == Layout::Itau ? p.numeros.nossoNumero : documento);
    campo(b, 63, y, 25, h, ficha ? u"Espécie Doc."_s : u"Espécie Documento"_s, QString::fromLatin1(p.banco->especie));
    campo(b, 88, y, 15, h, u"Aceite"_s, aceite);
    campo(b, 103, y, 37, h, u"Data do Processamento"_s, data(p.processamento));
    campo(b, d, y, w, h, u"Nosso Número"_s, p.numeros.nossoNumeroImpresso, Qt::AlignRight);
    y += h;
    campo(b, 0, y, 28, h, u"Uso do Banco"_s, {});
    campo(b, 28, y, 15, h, u"Cip"_s, u"000"_s);
    campo(b, 43, y, 20, h, u"Carteira"_s, carteira);
    campo(b, 63, y, 25, h, u"Espécie Moeda"_s, u"REAL"_s);
    campo(b, 88, y, 25, h, u"Quantidade"_s, {});
    campo(b, 113, y, 27, h, u"Valor"_s, {});
    campo(b, d, y, w, h, u"(=) Valor do Documento"_s, valor, Qt::AlignRight);
    y += h;
    // The height is a parameter because the receipt has room for 48 mm of instructions and the
    // slip for 28.
    b.addBox(QRectF(0, y, d, alturaDasInstrucoes));
    b.addLabel(QRectF(0.8, y + 0.3, d - 1.6, 2.8), l.instrucoes).setFont(fonte(5.5));
    // The lines share one memo at a fixed height, so the length of the text does not push the
    // payer block down.
    b.addMemo(QRectF(0.8, y + 3.2, d - 1.6, alturaDasInstrucoes - 3.4), instrucoes.join(u'\n')).setFont(fonte(6.5));
    // Itaú's page signs its instruction area in small print at the bottom.
    if (p.banco->layout == Layout::Itau)
        b.addLabel(QRectF(0.8, y + alturaDasInstrucoes - 2.6, d - 1.6, 2.4), u">>>Sistema Vendrix:)"_s)
            .setFont(fonte(5.5))
            .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The side column is cut in four so that it ends level with the instructions: 12 mm each on
    // the receipt, 7 mm on the slip. The fourth box has no caption.
    const double q = alturaDasInstrucoes / 4;
    campo(b, d, y, w, q, u"(-) Desconto/Abatimento"_s, {});
    campo(b, d, y + q, w, q, u"(+) Mora/Multa"_s, {});
    campo(b, d, y + 2 * q, w, q, u"(=) Valor Cobrado"_s, {});
    b.addBox(QRectF(d, y + 3 * q, w, q));
    y += alturaDasInstrucoes;
    const PagadorDoBoleto &s = p.pagador;
    // From here 14 mm go to the payer and 3.5 to the authentication line. A receipt starting at 57
    // therefore ends at 57 + 32 + 48 + 14 + 3.5 = 154.5.
    b.addBox(QRectF(0, y, d, 14));
    b.addLabel(QRectF(0.8, y + 0.3, 20, 2.8), l.sacado).setFont(fonte(5.5));
    b.addLabel(QRectF(12, y + 0.5, 90, 3.5), s.nome).setFont(fonte(7.5));
    b.addLabel(QRectF(103, y + 0.3, 36, 2.8), l.cpfDoSacado).setFont(fonte(5.5));
    b.addLabel(QRectF(103, y + 3, 36, 3.5), s.documento).setFont(fonte(7.5));
    b.addLabel(QRectF(12, y + 4.5, 126, 3.5), s.rua + u", "_s + s.numero).setFont(fonte(7.5));
    b.addLabel(QRectF(12, y + 8.5, 126, 3.5), QStringList{s.cep, s.bairro, s.cidade, s.estado}.join(u"  "_s)).setFont(fonte(7.5));
    // Bradesco's receipt shows the number with the three-digit wallet in front; its slip and the
    // other banks repeat the printed form of the number.
    campo(b, d, y, w, 14, u"Código de Baixa"_s, p.banco->layout == Layout::Bradesco && !ficha
                                                    ? FormatarCodigoDeBaixaBradesco(p)
                                                    : p.numeros.nossoNumeroImpresso);
    y += 14;
    b.addLabel(QRectF(d, y + 0.3, w, 3), ficha ? u"Autenticação mecânica - Ficha de Compensação"_s : u"Autenticação mecânica"_s)
        .setFont(fonte(5.5))
        .setAlignment(Qt::AlignRight);
    return y + 3.5;
}

} // namespace

// Wallet "9", number "12345678901" and digit "5" give "009/12345678901-5". A wallet longer than
// three characters is not cut.
QString FormatarCodigoDeBaixaBradesco(const BoletoFixoPronto &p)
{
    // Section 2 of Bradesco's page shows the wallet in three places.
    return p.conta.carteira.trimmed().rightJustified(3, u'0') + u'/' + p.numeros.nossoNumero + u'-' + p.numeros.digito;
}

report::Document DocumentoDosBoletos(const std::vector<BoletoFixoPronto> &boletos)
{
    // Loaded once for the whole run, since the company logo does not change from page to page.
    // When it is missing the image is null and both places for it stay empty.
    const QImage logoDaEmpresa = [] {
        QImage i(VendrixHome::file(u"logopeq.jpg"_s));
        return i;
    }();
    // paginas owns the reports and cadeia lists them in order for the chain. Holding them by
    // unique_ptr keeps each address valid while the vector grows.
    std::vector<std::unique_ptr<report::Report>> paginas;
    QList<report::Report *> cadeia;
    for (const BoletoFixoPronto &p : boletos) {
        // The bank's logo is looked up by bank number and loaded for each boleto, as one run may
        // mix banks.
        const QImage logo = imagemDe(VendrixHome::file(u"Boleto/Logos/"_s + QString::fromLatin1(p.banco->numero)));
        const Legendas l = legendasDo(p.banco->layout);
        const TituloDoBoleto &t = p.titulo;
        auto r = std::make_unique<report::Report>(report::PageSetup::a4().setMargins(10, 3, 10, 0));
        // The band's 293 mm is also the limit used to cut the barcode's height below; the two
        // figures must change together.
        Band &b = r->addBand(report::BandKind::Detail, u"bandDetalhe"_s, 293);

        // 1: the delivery receipt.
        cabecalho(b, 0, p, logo);
        if (p.banco->layout == Layout::Itau)
            b.addLabel(QRectF(140, 0, 50, 8), u"Recibo do Cedente"_s).setFont(fonte(8, true)).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Bradesco writes this caption with spaces around the slash on the delivery receipt,
        // unlike on its other two sections.
        const QString agencia1 = p.banco->layout == Layout::Bradesco ? u"Agência / Código Beneficiário"_s
                                                                       : l.agencia;
        campo(b, 0, 9, 110, 8, l.cedente, p.beneficiario);
        campo(b, 110, 9, 40, 8, agencia1, p.codigoDoBeneficiario);
        campo(b, 150, 9, 40, 8, u"Nosso Número"_s, p.numeros.nossoNumeroImpresso);
        campo(b, 0, 17, 110, 8, l.sacado, p.pagador.nome);
        campo(b, 110, 17, 40, 8, u"Vencimento"_s, data(t.vencimento));
        // Title 1000, instalment 1, prints as "10001" for HSBC and "1000-1" for the others, except
        // Itaú, which shows the bank's number.
        campo(b, 150, 17, 40, 8, u"Número do Documento"_s,
              p.banco->layout == Layout::Hsbc ? t.nrtit + t.seqtit
              : p.banco->layout == Layout::Itau ? p.numeros.nossoNumero
                                                : t.nrtit + u'-' + t.seqtit);
        campo(b, 0, 25, 25, 8, u"Espécie Moeda"_s, u"REAL"_s);
        campo(b, 25, 25, 35, 8, u"Valor do Documento"_s, DinheiroExibido(ValorDoBoleto(t)));
        // The receipt's narrow box takes Bradesco's and Itaú's long wording in smaller print.
        campo(b, 60, 25, 90, 8, u"Local de Pagamento"_s, QString::fromUtf8(p.banco->localDePagamento), Qt::AlignLeft, 5.5);
        campo(b, 150, 25, 40, 8, u"Data do Processamento"_s, data(p.processamento));
        b.addLabel(QRectF(0, 33.5, 120, 3), u"Motivo de não entrega. (Para uso da empresa entregadora)"_s).setFont(fonte(5.5));
        b.addMemo(QRectF(0, 36.5, 120, 7),
                  u"[   ] Mudou-se    [   ] Ausente    [   ] Não existe o nº indicado    [   ] Não procurado    [   ] Recusado\n"
                  "[   ] Endereço insuficiente    [   ] Desconhecido    [   ] Falecido    [   ] Outros (Anotar no verso)"_s)
            .setFont(fonte(5.5));
        b.addLabel(QRectF(121, 33.5, 69, 3), u"Recebi(emos) o bloqueto/Título com as características acima."_s).setFont(fonte(5.5));
        b.addLabel(QRectF(121, 37.5, 20, 3), u"Data"_s).setFont(fonte(5.5));
        b.addLabel(QRectF(143, 37.5, 47, 3), u"Assinatura"_s).setFont(fonte(5.5));
        b.addLabel(QRectF(121, 41, 20, 3), u"Data"_s).setFont(fonte(5.5));
        b.addLabel(QRectF(143, 41, 47, 3), u"Entregador"_s).setFont(fonte(5.5));
        b.addLine(QPointF(0, 46), QPointF(190, 46), 0.1);

        // 2: the payer's receipt.
        cabecalho(b, 48, p, logo);
        b.addLabel(QRectF(120, 48, 70, 8), l.recibo).setFont(fonte(9, true)).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The returned end, 154.5, is where the company logo starts; at 20 mm high it stops at
        // 174.5, above the dividing line at 178. Taller instructions would use up that gap.
        const double fim2 = grade(b, 57, p, l, p.instrucoes2, false, 48);
        if (!logoDaEmpresa.isNull())
            b.addImage(QRectF(150, fim2, 38, 20)).setImage(logoDaEmpresa);
        b.addLine(QPointF(0, 178), QPointF(190, 178), 0.1);

        // 3: the compensation slip.
        cabecalho(b, 180, p, logo);
        // The typeable line is set bold for Amazonia's layout and in normal weight for the rest.
        b.addLabel(QRectF(56, 180, 134, 8), p.numeros.linhaDigitavel)
            .setFont(fonte(10, p.banco->layout == Layout::Amazonia))
            .setAlignment(Qt::AlignCenter);
        // The end of the slip's grid is not needed, because the barcode is placed by the bank's
        // own geometry.
        grade(b, 189, p, l, p.instrucoes3, true, 28);
        if (!logoDaEmpresa.isNull())
            b.addImage(QRectF(110, 245, 27, 12)).setImage(logoDaEmpresa);
        // The geometry is kept in pixels per bank, so each figure passes through mm before it is
        // used.
        const Geometria &g = p.banco->barras;
        // The height is cut at the band's end: a top of 1080 pixels is 285.75 mm, which leaves
        // 7.25 mm, so a height of 50 pixels (13.2 mm) is reduced to 7.25. Interleaved 2 of 5 codes
        // digits in pairs, so codigoBarras needs an even number of them.
        b.addBarcode(QRectF(mm(g.esquerda), mm(g.topo), mm(g.largura), std::min(mm(g.altura), 293 - mm(g.topo))),
                     vx::barcode::Symbology::Interleaved2of5, p.numeros.codigoBarras)
            .setQuietZoneMm(1)
            .setWideRatio(3);
        // The raw pointer has to be taken before the move, which leaves r null.
        cadeia << r.get();
        paginas.push_back(std::move(r));
    }
    // The chain is built while paginas is still alive, because cadeia holds plain pointers into
    // it.
    return report::Report::buildChain(cadeia);
}

} // namespace vx::boleto::fixo
