/*
 * Draws the A4 portrait DANFE of one NF-e as a sequence of report bands with fixed pixel
 * coordinates. The form passes note, component and PDF inset to a helper that lives for one call
 * and adds the bands in the order they appear on the page. One table of columns feeds both the
 * headings and the item rows, so the two stay aligned. Values that depend on the row or the page
 * are filled in by callbacks while the report is built; the row callbacks read the note and the
 * component, which must therefore still exist then. Additional data too long for the footer box
 * continue after the items.
 */
#include "fiscal/nfe/danfe/frlDANFeRLRetrato.h"

#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/nfe/danfe/BlocosDANFe.h"
#include "fiscal/nfe/danfe/ComponenteNFe.h"
#include "fiscal/nfe/danfe/FormatacaoDANFe.h"
#include "fiscal/nfe/danfe/NomesDoRelatorio.h"
#include "fiscal/nfe/model/NFe.h"

#include "core/report/DataSource.h"
#include "core/report/TextMetrics.h"
#include "core/util/TextFold.h"

#include <array>
#include <QFileInfo>

namespace vx::nfe {

using namespace Qt::StringLiterals;
using namespace vx::nfe::blocos;
using namespace vx::nfe::relatorio;
using vx::Currency;
using vx::dfe::Decimal;

namespace {

// Widths of the portrait: bands and their boxes.
constexpr double LarguraBanda = 742;
// Frames run from 0 to this width. The cell tables below write their last edge as the plain number
// 740, so a new width has to be changed there too.
constexpr double LarguraCaixa = 740;
const QColor CinzaCabecalhoItens(221, 221, 221);
const QColor CinzaHomologacao(160, 160, 160);
const QString CRLF = u"\r\n"_s;

// A number of "0" stands for no number and is left out with its comma. "Rua A", "10", "Sala 2"
// with " - " gives "Rua A, 10 - Sala 2"; with "0" it gives "Rua A - Sala 2".
QString enderecoCurto(const QString &xLgr, const QString &nro, const QString &xCpl, const QString &antesDoComplemento)
{
    QString t = xLgr;
    if (nro != u"0")
        t += u", "_s + nro;
    if (!xCpl.isEmpty())
        t += antesDoComplemento + xCpl;
    return t;
}

QString horaDeSaida(const TNFe &n)
{
    // Layout 2.00 has a separate field for the time; other versions take it from the exit date and
    // time. The version is a floating-point number, hence the tolerant comparison.
    if (qFuzzyCompare(n.infNFe.Versao, 2.0))
        return n.Ide.hSaiEnt.isValid() ? n.Ide.hSaiEnt.time().toString(u"hh:mm:ss"_s) : QString();
    // Midnight is taken as a date without a time and prints blank, so an exit at exactly 00:00:00
    // shows no time either.
    if (!n.Ide.dSaiEnt.isValid() || n.Ide.dSaiEnt.time() == QTime(0, 0))
        return {};
    return n.Ide.dSaiEnt.time().toString(u"hh:mm:ss"_s);
}

// One column of the item grid: the divider on its left, the box of its
// heading and value, its alignment and the two heading lines.
struct TColuna
{
    // Also the key that joins the parts: the heading code tests it for special cases, and the item
    // rows find their labels by it.
    QString nome;
    double divisor = 0; // 0: no divider (the first column, or a hidden one)
    double esquerda = 0;
    double largura = 0;
    // Applies to the values; the headings are centred whatever it says.
    Qt::Alignment alinhamento = Qt::AlignLeft;
    QString superior; // upper heading line (or the only one)
    QString inferior; // lower heading line; empty: the upper one is a single line
    // A hidden column stays in the list, and both the headings and the rows skip it.
    bool visivel = true;
    bool memo = false; // grows with its text
};

// The columns as the width of the product code, the discount column and
// the tax regime leave them.
QList<TColuna> colunasDosItens(const TVIVoNFeDANFeRL &d, const TNFe &n)
{
    // The code column takes this width and the description gets the rest up to 243. With 54 the
    // description starts at 58, its text is 161 wide and its heading 182. The text width works out
    // as 215 minus this value, so it must stay well below 215.
    const double L = d.LarguraCodProd;
    QList<TColuna> c;
    c << TColuna{u"txtCodigo"_s, 0, 1, L, Qt::AlignLeft,
                 L < 114 ? u"CÓDIGO DO PROD. / SERV."_s : u"CÓDIGO DO PRODUTO / SERVIÇO"_s, {}, true, true};
    const double larguraDescricao = 243 - 3 - (L + 4);
    c << TColuna{u"rlmDescricao"_s, L + 2, L + 4, 243 - 24 - (L + 4), Qt::AlignLeft,
                 larguraDescricao < 73 ? u"DESCR. PROD. / SERV."_s : u"DESCRIÇÃO DO PRODUTO / SERVIÇO"_s, {}, true, true};
    c << TColuna{u"txtNCM"_s, 243, 244, 38, Qt::AlignHCenter, u"NCM / SH"_s, {}};
    // Both the Simples Nacional and the MEI regime use the CSOSN code, so the heading then names
    // both codes on two lines.
    const bool simples = n.Emit.CRT == TpcnCRT::crtSimplesNacional || n.Emit.CRT == TpcnCRT::crtMEI;
    c << TColuna{u"txtCST"_s, 282, 283, 24, Qt::AlignHCenter, simples ? u"CSOSN"_s : u"CST"_s,
                 simples ? u"/ CST"_s : QString()};
    c << TColuna{u"txtCFOP"_s, 307, 308, 22, Qt::AlignLeft, u"CFOP"_s, {}};
    c << TColuna{u"txtUnidade"_s, 330, 331, 28, Qt::AlignLeft, u"UNID."_s, {}, true, true};

    // Decides the layout of four columns at once: without the discount, its room goes to quantity,
    // unit value and total.
    const bool desconto = d.ManterColunaDesconto(n.Total.ICMSTot.vDesc);
    double qLarg, uDiv, uEsq, uLarg, tDiv, tEsq, tLarg;
    if (desconto) {
        // With the discount shown the edges are fixed: quantity ends at 404, the unit value runs
        // from 405 to 455 and the total from 455 to 507, just before the discount's divider at
        // 508.
        qLarg = 45;
        uDiv = 404, uEsq = 405, uLarg = 50;
        tDiv = 455, tEsq = 455, tLarg = 52;
    } else {
        // Quantity, unit value and total share the room up to the discount's right edge.
        const double w = std::nearbyint((553.0 - 359.0 - 12.0) / 3.0);
        // Here w is 182 / 3, rounded to 61. The unit value is divided at 422 and starts at 424;
        // the total is divided at 487, starts at 489 and is 64 wide. So quantity and total get
        // their long one-line headings, while 61 is still under 62 and keeps the unit value's
        // heading on two lines.
        qLarg = w;
        uDiv = 359 + w + 2, uEsq = uDiv + 2, uLarg = w;
        tDiv = uEsq + w + 2, tEsq = tDiv + 2, tLarg = 553 - tEsq;
    }
    c << TColuna{u"txtQuantidade"_s, 359, 359, qLarg, Qt::AlignRight,
                 qLarg < 48 ? u"QUANT."_s : u"QUANTIDADE"_s, {}, true, true};
    c << TColuna{u"txtValorUnitario"_s, uDiv, uEsq, uLarg, Qt::AlignRight,
                 uLarg < 62 ? u"VALOR"_s : u"VALOR UNITÁRIO"_s, uLarg < 62 ? u"UNITÁRIO"_s : QString(), true, true};
    c << TColuna{u"txtValorTotal"_s, tDiv, tEsq, tLarg, Qt::AlignRight,
                 tLarg < 53 ? u"VALOR"_s : u"VALOR TOTAL"_s, tLarg < 53 ? u"TOTAL"_s : QString()};
    // Listed even when hidden, with its flag off; the item rows then find no label for it and skip
    // the value.
    c << TColuna{u"txtValorDesconto"_s, 508, 509, 44, Qt::AlignRight, u"DESCONTO"_s, {}, desconto};
    c << TColuna{u"txtBaseICMS"_s, 554, 555, 53, Qt::AlignRight, u"BASE"_s, u"CÁLC. ICMS"_s};
    c << TColuna{u"txtValorICMS"_s, 609, 610, 39, Qt::AlignRight, u"VALOR"_s, u"I.C.M.S."_s};
    c << TColuna{u"txtValorIPI"_s, 650, 651, 38, Qt::AlignRight, u"VALOR"_s, u"I.P.I."_s};
    // The rates stand under one heading "ALÍQUOTAS" (drawn over both).
    c << TColuna{u"txtAliqICMS"_s, 690, 691, 22, Qt::AlignRight, {}, u"ICMS"_s};
    c << TColuna{u"txtAliqIPI"_s, 714, 715, 24, Qt::AlignRight, {}, u"IPI"_s};
    // The cells keep a pixel from their dividers.
    for (TColuna &col : c)
        if (col.alinhamento & Qt::AlignRight)
            col.largura -= 1;
    return c;
}

// Holds references and values worked out once from note and component. It is destroyed before the
// report is built, so the callbacks given to the report capture the note, the component or copies,
// not this object.
class Retrato
{
public:
    // The document's status and identification are computed once here, so the stamp, the protocol
    // cell and the footer all work from the same result.
    Retrato(const TVIVoNFeDANFeRL &d, const TNFe &n, Report &r, int recuoPDF, QColor destaque)
        : d(d), n(n), r(r), f(d.Fonte), h(d.AltLinhaComun), recuoPDF(recuoPDF), fpCor(destaque),
          st(status(n, d.Cancelada)), id(identificacao(d, n))
    {
    }

    void montar();

private:
    QFont geral(double tamanho, bool negrito = false) const { return f.fonte(TClasse::Geral, u"Arial"_s, tamanho, negrito); }
    // Controls the pre-printed continuous form already carries.
    template <class C> C &fixo(C &c)
    {
        // The control is still added, just hidden, and the same reference is returned so that
        // names and fonts can be chained. Values printed without this wrapper, such as the note's
        // number, appear on the pre-printed form too.
        if (d.FormularioContinuo)
            c.setVisible(false);
        return c;
    }
    QString numeroNF() const
    {
        return u"Nº "_s + (d.FormatarNumeroDocumento ? vx::dfe::FormatarNumeroDocumentoFiscal(QString::number(n.Ide.nNF))
                                                      : QString::number(n.Ide.nNF));
    }
    // Padded with zeros to three digits: series 1 prints as "SÉRIE 001". A longer number is not
    // cut.
    QString serieNF() const { return u"SÉRIE "_s + QString::number(n.Ide.serie).rightJustified(3, u'0'); }
    // A framed box under the row rule from `topo`, left-aligned values narrowed in a PDF.
    TGeometriaCaixa geometria(double topo, double alturaLinha = 0) const
    {
        // The inset comes from the form and is 10 for a PDF and 0 otherwise. A row height of zero
        // or less means the component's common height.
        TGeometriaCaixa g;
        g.topo = topo;
        g.alturaLinha = alturaLinha > 0 ? alturaLinha : h;
        g.recuoPDF = recuoPDF;
        return g;
    }

    void canhoto(BandKind tipo);
    void canhotoPadrao(Band &b, const QString &frase, const QString &resumo);
    void canhotoBarra(Band &b, const QString &frase, const QString &resumo);
    void divisaoCanhoto(BandKind tipo);
    void emitente();
    void destinatario();
    void local(const QString &nome, const QString &titulo, const TLocal &l);
    void fatura();
    void duplicatas();
    void pagamentos();
    void imposto();
    void transporte();
    void cabecalhosDeColuna();
    void itens();
    void continuacao(const QString &texto);
    void issqn();
    void dadosAdicionais(const QString &texto);
    void marcaDagua();

    const TVIVoNFeDANFeRL &d;
    const TNFe &n;
    Report &r;
    const TFontesDANFe f;
    const double h;
    const int recuoPDF;
    const QColor fpCor;
    const TStatus st;
    const TIdentificacao id;
    // Shared by the instalment and payment grids, so the numbers run on: if the instalments used 1
    // and 2, the first payment continuation is rlbPagamentoContinuacao3. Each continuation band
    // thus gets a name of its own.
    int m_continuacoes = 0;
};

// The order of the calls is the order on the page for bands of the same kind. Moving a call moves
// its box.
void Retrato::montar()
{
    // The cut line always lies between the stub and the note: after the stub at the top of the
    // page, before it at the foot.
    const bool canhotoNoRodape = d.PosCanhoto == TPosRecibo::prRodape;
    if (!canhotoNoRodape) {
        canhoto(BandKind::PageHeader);
        divisaoCanhoto(BandKind::PageHeader);
    }
    emitente();
    destinatario();
    // The street decides whether a pickup or delivery place was given; without it the box is left
    // out even if other fields are filled.
    if (!n.Retirada.xLgr.isEmpty())
        local(u"rlbRetirada"_s, u"INFORMAÇÕES DO LOCAL DE RETIRADA"_s, n.Retirada);
    if (!n.Entrega.xLgr.isEmpty())
        local(u"rlbEntrega"_s, u"INFORMAÇÕES DO LOCAL DE ENTREGA"_s, n.Entrega);
    fatura();
    duplicatas();
    pagamentos();
    imposto();
    transporte();
    cabecalhosDeColuna();
    itens();

    // The additional data: what fits the footer box, the rest after the last item.
    const QString completo = d.ManterInformacoesDadosAdicionais(n);
    // Starts as "everything fits", which stays true when the box is allowed to grow.
    TDivisao divisao{completo, QString(), false};
    // 458 by 120 is the size of the text label in dadosAdicionais, and the font is the same one.
    // If these differ, text is lost at the end of the box or moved out too early.
    if (!d.ExpandirDadosAdicionaisAuto)
        divisao = dividirTexto(completo, f.informacoes(), 458, 120);
    // The rest goes into a summary band, which follows the items, while the part that fits goes to
    // the page footer.
    if (divisao.dividido)
        continuacao(divisao.resto);
    issqn();
    dadosAdicionais(divisao.cabe);
    if (canhotoNoRodape) {
        divisaoCanhoto(BandKind::PageFooter);
        canhoto(BandKind::PageFooter);
    }
    // Its placement looks up the item heading and the additional data by band name when the report
    // is built.
    marcaDagua();
}

// --- Receipt stub ---------------------------------------------------------------

void Retrato::canhoto(BandKind tipo)
{
    const QString frase = QString(u"RECEBEMOS DE %s OS PRODUTOS / SERVIÇOS CONSTANTES DA NOTA FISCAL INDICADO AO LADO"_s)
                              .replace(u"%s"_s, n.Emit.xNome);
    // A text set in the component replaces the composed line of date, recipient and total. It
    // stays empty when the summary is not shown.
    QString resumo;
    if (d.ExibeResumoCanhoto)
        resumo = !d.TextoResumoCanhoto.isEmpty()
                   ? d.TextoResumoCanhoto
                   : u"EMISSÃO: "_s + FormatarData(n.Ide.dEmi) + u"  -  "_s + u"DEST. / REM.: "_s + n.Dest.xNome
                         + u"  -  "_s + u"VALOR TOTAL: R$ "_s + FormatarMoeda(n.Total.ICMSTot.vNF);
    // The heights 85 and 65 are repeated in canhotoBarra, which draws its frame and vertical lines
    // down to them; change both together.
    if (d.PosCanhotoLayout == TPosReciboLayout::prlBarra) {
        Band &b = r.addBand(tipo, u"rlbReciboHeaderBarra"_s, d.ExibeResumoCanhoto ? 85 : 65);
        // The stub belongs to the whole document, so it does not repeat on later pages.
        b.setFirstPageOnly();
        canhotoBarra(b, frase, resumo);
    } else {
        Band &b = r.addBand(tipo, u"rlbReciboHeader"_s, 57);
        b.setFirstPageOnly();
        canhotoPadrao(b, frase, resumo);
    }
}

void Retrato::canhotoPadrao(Band &b, const QString &frase, const QString &resumo)
{
    const QFont fCanhoto = f.fonte(TClasse::Canhoto, u"Arial"_s, 5);
    // The height of the rule under the sentence. With the summary, whose line starts at 14, it
    // moves from 15 to 25 and the signature cells below become shorter, as the frame stays at 57.
    const double deslocamento = d.ExibeResumoCanhoto ? 25 : 15;
    fixo(b.addBox(QRectF(0, 0, LarguraCaixa, 57)));
    fixo(texto(b, QRectF(4, 4, 594, alturaLinha(fCanhoto)), frase, fCanhoto, Qt::AlignLeft, u"rllRecebemosDe"_s));
    if (d.ExibeResumoCanhoto)
        fixo(texto(b, QRectF(60, 14, 486, alturaLinha(fCanhoto)), resumo, fCanhoto, Qt::AlignHCenter, u"rllResumo"_s));
    fixo(b.addLine(QPointF(0, deslocamento), QPointF(603, deslocamento)));
    fixo(b.addLine(QPointF(102, deslocamento), QPointF(102, 57)));
    fixo(b.addLine(QPointF(602, 0), QPointF(602, 57)));
    fixo(texto(b, QRectF(3, deslocamento + 3, 98, alturaLinha(f.legenda())), u"DATA DE RECEBIMENTO"_s, f.legenda()));
    fixo(texto(b, QRectF(105, deslocamento + 3, 490, alturaLinha(f.legenda())),
               u"IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"_s, f.legenda()));
    fixo(texto(b, QRectF(603, 3, 137, alturaLinha(geral(11))), u"NF-e"_s, geral(11), Qt::AlignHCenter));
    // Number and series are not wrapped in fixo: they differ from note to note and must print on
    // the pre-printed form as well.
    texto(b, QRectF(603, 21, 137, alturaLinha(geral(10, true))), numeroNF(), geral(10, true), Qt::AlignHCenter,
          u"rllNumNF0"_s);
    texto(b, QRectF(603, 37, 137, alturaLinha(geral(10))), serieNF(), geral(10), Qt::AlignHCenter, u"rllSERIE0"_s);
}

void Retrato::canhotoBarra(Band &b, const QString &frase, const QString &resumo)
{
    const QFont fCanhoto = f.fonte(TClasse::Canhoto, u"Arial"_s, 5);
    // Must equal the band height chosen in canhoto for the same setting.
    const double altura = d.ExibeResumoCanhoto ? 85 : 65;
    fixo(b.addBox(QRectF(0, 0, LarguraCaixa, altura))).setName(u"rlBarraiCanhoto"_s);
    fixo(b.addMemo(QRectF(3, 1, 440, alturaLinha(fCanhoto)), frase)).setFont(fCanhoto).setName(u"RLBarraRecebemosDe"_s);
    double linha;
    double linhaNFe;
    if (d.ExibeResumoCanhoto) {
        // With the summary at 16, the rule falls at 36 and "NF-e" with its number at round(36 / 2)
        // - 5 = 13, about the middle of the upper part.
        const double topoResumo = 1 + 15;
        fixo(b.addMemo(QRectF(3, topoResumo, 440, alturaLinha(fCanhoto)), resumo))
            .setFont(fCanhoto)
            .setName(u"RLBarraResumo"_s);
        linha = topoResumo + 20;
        linhaNFe = std::round(linha / 2) - 5;
    } else {
        // Without the summary the rule moves up to 20 and the number line to 1.
        linha = 10 + 10;
        linhaNFe = 1;
    }
    fixo(b.addLine(QPointF(0, linha), QPointF(LarguraCaixa, linha))).setName(u"rlBarraiCanhoto1"_s);
    fixo(b.addLine(QPointF(102, linha), QPointF(102, altura))).setName(u"rlBarraiCanhoto2"_s);
    fixo(b.addLine(QPointF(447, 0), QPointF(447, altura))).setName(u"rlBarraiCanhoto3"_s);
    fixo(texto(b, QRectF(3, linha + 1, 98, alturaLinha(f.legenda())), u"DATA DE RECEBIMENTO"_s, f.legenda()));
    fixo(texto(b, QRectF(109, linha + 1, 336, alturaLinha(f.legenda())), u"IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"_s,
               f.legenda()));
    // The bars are 40 tall from 3 below the rule: they end at 79 of 85 with the summary and at 63
    // of 65 without it.
    codigoDeBarras(b, QRectF(454, linha + 3, 277, 40), vx::TextFold::digitsOnly(n.infNFe.ID), u"RLBarraBarcode"_s);
    const QFont fNFe = geral(11);
    QFont fNumero = fNFe;
    fNumero.setBold(true);
    fixo(texto(b, QRectF(450, linhaNFe, 40, alturaLinha(fNFe)), u"NF-e"_s, fNFe));
    texto(b, QRectF(490, linhaNFe, 110, alturaLinha(fNumero)), numeroNF(), fNumero, Qt::AlignLeft, u"rllNumNF0"_s);
    texto(b, QRectF(600, linhaNFe, 138, alturaLinha(fNFe)), serieNF(), fNFe, Qt::AlignLeft, u"rllSERIE0"_s);
}

void Retrato::divisaoCanhoto(BandKind tipo)
{
    Band &b = r.addBand(tipo, u"rlbDivisaoRecibo"_s, 16);
    b.setFirstPageOnly();
    // The dotted line marks where the stub is torn off, and is left to the form when that is
    // pre-printed.
    fixo(b.addLine(QPointF(0, 6), QPointF(741, 6))).setStyle(Qt::DotLine);
}

// --- Header -----------------------------------------------------------------------

void Retrato::emitente()
{
    // Two rows of the common height plus the closing line. The upper part takes 117 and 2 pixels
    // are left free below, so a change of the common row height also changes the height of this
    // band.
    const double alturaInferior = 2 * h + 1;
    Band &b = r.addBand(BandKind::PageHeader, u"rlbEmitente"_s, 117 + alturaInferior + 2);

    // Issuer.
    fixo(b.addBox(QRectF(0, 0, 273, 117))).setName(u"rliEmitente"_s);
    fixo(texto(b, QRectF(3, 3, 260, alturaLinha(f.legenda())), u"IDENTIFICAÇAO DO EMITENTE"_s, f.legenda()));
    // One positive logo size is enough to switch to the second composition below, which stretches
    // the logo to the given size and applies the configured offsets. Otherwise the positions are
    // worked out from whether a logo exists.
    const bool tamanhoDefinido = d.TamanhoLogoHeight > 0 || d.TamanhoLogoWidth > 0;
    auto &logo = fixo(b.addImage(QRectF(8, 48, 67, 63), vx::report::ImageMode::Fit));
    logo.setName(u"rliLogo"_s);
    // Loaded before the texts are placed, because the automatic composition widens the address
    // when there is no picture.
    const bool temLogo = logo.load(d.Logo);
    QFont fNome = f.fonte(TClasse::RazaoSocial, u"Arial"_s, 8, true);
    QFont fEndereco = f.fonte(TClasse::Valor, u"Arial"_s, 7, true);
    // The font's own setting counts when it is positive; otherwise the size is 7 points.
    fEndereco.setPointSizeF(d.Fonte.TamanhoFonteEndereco > 0 ? d.Fonte.TamanhoFonteEndereco : 7);
    const TenderEmit &e = n.Emit.EnderEmit;
    QRectF rNome(8, 18, 258, 32);
    QRectF rEndereco(81, 43, 185, 33);
    QString nome;
    QString endereco;
    Qt::Alignment alinhamentoEndereco = Qt::AlignHCenter;
    if (!tamanhoDefinido) {
        nome = d.ManterNomeImpresso(n.Emit.xNome, n.Emit.xFant);
        QStringList linhas;
        // Built from trimmed parts, with a number of "0" left out, for example "Rua A, 10 Sala 2"
        // followed by district, postal code, city and state. Phone, site and e-mail follow on
        // lines of their own, the last two when filled in.
        QString l1 = e.xLgr.trimmed();
        if (e.nro != u"0")
            l1 += u", "_s + e.nro;
        if (!e.xCpl.trimmed().isEmpty())
            l1 += u' ' + e.xCpl.trimmed();
        l1 += u" - "_s + e.xBairro.trimmed() + u" - CEP:"_s + FormatarCEP(e.CEP) + u" - "_s + e.xMun + u" - "_s + e.UF;
        linhas << l1 << u"TEL: "_s + FormatarFone(e.fone);
        if (!d.Site.isEmpty())
            linhas << d.Site;
        if (!d.Email.isEmpty())
            linhas << d.Email;
        endereco = linhas.join(CRLF);
        // Starts where the name box ends, at 18 + 32 = 50, and is 117 - 15 - 50 = 52 tall. With a
        // logo it stands beside it at 81; without one it takes the full width of the name.
        rEndereco = QRectF(temLogo ? 81 : rNome.left(), rNome.bottom(), temLogo ? 185 : rNome.width(),
                           117 - 15 - rNome.bottom());
        // Replaces the positions just computed: the logo lies across the top and name and address
        // come under it. The enlarged logo further down is tested afterwards and so wins over this
        // setting.
        if (d.TamanhoLogoHeight == 0 && d.TamanhoLogoWidth == 0 && d.LogoemCima) {
            logo.setRect(QRectF(8, 16, 258, 42));
            rNome = QRectF(8, 58, 255, 28);
            rEndereco = QRectF(8, 80, 255, 25);
        }
        // The picture takes nearly the whole box, so name and address are emptied. Their controls
        // are still added below, without text.
        if (d.ExpandeLogoMarca) {
            logo.setRect(QRectF(2, 14, 268, 101));
            nome.clear();
            endereco.clear();
            // The enlarged logo's box and how its picture fills it.
            const TExpandirLogoMarcaConfig &c = d.ExpandeLogoMarcaConfig;
            // Stretching wins when both settings are on; with neither the picture is centred.
            logo.setMode(c.Esticar ? vx::report::ImageMode::Stretch
                                   : (c.Dimensionar ? vx::report::ImageMode::Fit : vx::report::ImageMode::Centre));
            // One positive value makes all four count as they stand, zeros included, so the four
            // must be configured together.
            if (c.Altura > 0 || c.Esquerda > 0 || c.Topo > 0 || c.Largura > 0)
                logo.setRect(QRectF(c.Esquerda, c.Topo, c.Largura, c.Altura));
        }
    } else {
        nome = n.Emit.xNome;
        // One running text that the label wraps itself; unlike the automatic composition it has no
        // line breaks of its own.
        endereco = e.xLgr + (e.nro != u"0" ? u", "_s + e.nro : QString()) + u' ' + e.xCpl + u" - "_s + e.xBairro
                 + u" - "_s + e.xMun + u" - "_s + e.UF + u" - "_s + FormatarCEP(e.CEP) + u" - "_s
                 + FormatarFone(e.fone) + u' ' + d.Site + u' ' + d.Email;
        const double lw = d.TamanhoLogoWidth;
        const double lh = d.TamanhoLogoHeight;
        logo.setMode(vx::report::ImageMode::Stretch);
        // Measures how many lines the name wraps to, so the boxes placed from its bottom edge move
        // down with a long name. The minimum of one line keeps a place for an empty name.
        const double alturaNome = alturaLinha(fNome) * std::max<qsizetype>(1, vx::report::breakLines(nome, fNome, mm(258)).size());
        if (d.LogoemCima) {
            // Centres the logo in the issuer's box of 273: a width of 100 gives 136 - 50 = 86.
            const double esquerdaLogo = std::nearbyint(273.0 / 2) - std::nearbyint(lw / 2);
            logo.setRect(QRectF(esquerdaLogo, 3 + d.RecuoLogo, lw, lh));
            rNome = QRectF(2, 3 + d.RecuoLogo + lh + 3, 269, alturaNome);
            // Starts 5 below the name and ends at 116, just inside the box, however many lines the
            // name takes. A longer name therefore leaves less room for the address.
            rEndereco = QRectF(2, rNome.bottom() + 5, 269, 117 - rNome.bottom() - 6);
        } else {
            rNome = QRectF(4, 12, 269, alturaNome);
            logo.setRect(QRectF(4, rNome.bottom() + 5 + d.RecuoLogo, lw, lh));
            rNome.translate(0, d.RecuoEmpresa);
            // The address takes what the logo leaves: a logo 60 wide puts it at 69 with a width of
            // 273 - 4 - 69 = 200. It is left-aligned here because it stands beside the picture.
            rEndereco = QRectF(4 + lw + 5, rNome.bottom() + 5, 273 - 4 - (4 + lw + 5), 117 - rNome.bottom() - 6);
            alinhamentoEndereco = Qt::AlignLeft;
        }
        rNome.translate(0, d.RecuoEmpresa);
        rEndereco.translate(0, d.RecuoEndereco);
    }
    // Without a picture the address lines up with the name. setLeft keeps the right edge and so
    // changes the width, which is why the width has to be set after it.
    if (!temLogo && !tamanhoDefinido)
        rEndereco.setLeft(rNome.left()), rEndereco.setWidth(rNome.width());
    fixo(b.addMemo(rNome, nome)).setFont(fNome).setAlignment(Qt::AlignHCenter | Qt::AlignTop).setName(u"rlmEmitente"_s);
    Label &mEndereco = b.addLabel(rEndereco, endereco);
    mEndereco.setFont(fEndereco).setWordWrap(true).setAlignment(alinhamentoEndereco | Qt::AlignTop);
    mEndereco.setName(u"rlmEndereco"_s);
    fixo(mEndereco);

    // The DANFE box.
    fixo(b.addLine(QPointF(272, 0), QPointF(430, 0)));
    fixo(texto(b, QRectF(276, 6, 150, alturaLinha(geral(14, true))), u"DANFE"_s, geral(14, true), Qt::AlignHCenter));
    fixo(texto(b, QRectF(276, 28, 150, alturaLinha(geral(7, true))), u"DOCUMENTO AUXILIAR DA"_s, geral(7, true),
               Qt::AlignHCenter));
    fixo(texto(b, QRectF(276, 40, 150, alturaLinha(geral(7, true))), u"NOTA FISCAL ELETRÔNICA"_s, geral(7, true),
               Qt::AlignHCenter));
    fixo(texto(b, QRectF(292, 55, 80, alturaLinha(geral(8))), u"0 - ENTRADA"_s, geral(8)));
    fixo(texto(b, QRectF(292, 67, 80, alturaLinha(geral(8))), u"1 - SAÍDA"_s, geral(8)));
    fixo(b.addBox(QRectF(378, 54, 25, 25)));
    texto(b, QRectF(378, 54 + (25 - alturaLinha(geral(12, true))) / 2, 25, alturaLinha(geral(12, true))),
          tpNFToStr(n.Ide.tpNF), geral(12, true), Qt::AlignHCenter, u"rllEntradaSaida"_s);
    QFont fNumero = geral(10, true);
    double topoNumero = 82;
    // This fixed-pitch font runs wide, so the number drops from 10 to 7 points to fit its 92
    // pixels and moves down by one.
    if (d.Fonte.Nome == TNomeFonte::nfCourierNew) {
        fNumero.setPointSizeF(std::max(1.0, fNumero.pointSizeF() - 3));
        topoNumero += 1;
    }
    texto(b, QRectF(276, topoNumero, 92, alturaLinha(fNumero)), numeroNF(), fNumero, Qt::AlignLeft, u"rllNumNF1"_s);
    const QFont fFolha = geral(11);
    // The page is not known while the bands are laid out, so the text comes from a function called
    // during the build. This label is right-aligned to 402 and the page count starts at 402, so
    // the two read as one, such as "fl. 2/5".
    b.addLabel(QRectF(368, 82, 34, alturaLinha(fFolha)),
               [](const Context &c) { return u"fl. "_s + QString::number(c.page()); })
        .setFont(fFolha)
        .setAlignment(Qt::AlignRight | Qt::AlignTop)
        .setName(u"rllPageNumber"_s);
    b.addLabel(QRectF(402, 82, 27, alturaLinha(fFolha)),
               [](const Context &c) { return u"/"_s + QString::number(c.pageCount()); })
        .setFont(fFolha)
        .setName(u"rllLastPage"_s);
    texto(b, QRectF(276, 98, 150, alturaLinha(geral(10))), serieNF(), geral(10), Qt::AlignHCenter, u"rllSERIE1"_s);

    // The key box; the red status text is laid over the barcode, after it.
    caixaChave(b, f, QPointF(429, 0), n.infNFe.ID, d.FormularioContinuo);
    const QFont fAutenticidade = f.fonte(TClasse::Autenticidade, u"Arial"_s, 7);
    const QStringList autenticidade{u"Consulta de autenticidade no portal nacional da NF-e"_s,
                                    d.EnderecoPortalNFe + u"/portal"_s, u"ou no site da Sefaz Autorizadora"_s};
    // One position for each of the three lines above. linhasAutenticidade must not exceed 3, since
    // it indexes both lists; with 0 no line is printed.
    const double topos[] = {80, 91, 103};
    for (int i = 0; i < id.linhasAutenticidade; ++i)
        texto(b, QRectF(436, topos[i], 300, alturaLinha(fAutenticidade)), autenticidade[i], fAutenticidade,
              Qt::AlignHCenter, u"rllDadosVariaveis1"_s + QChar(u'a' + i));
    if (!id.chaveContingencia.isEmpty())
        codigoDeBarras(b, QRectF(512, 81, 144, 33), id.chaveContingencia, u"rlbCodigoBarrasFS"_s);
    if (st.textoVisivel && !st.texto.isEmpty()) {
        const QFont fStatus = geral(14, true);
        // Printed in red across the key's bars, so it must be added after the key box to lie on
        // top of them.
        texto(b, QRectF(435, 14, 298, alturaLinha(fStatus)), st.texto, fStatus, Qt::AlignHCenter, u"rllXmotivo"_s)
            .setColor(Qt::red);
    }

    // Nature of the operation, protocol and registrations.
    TGeometriaCaixa g = geometria(116);
    // When the protocol is not to be shown, caption and value are emptied but the cell is kept, so
    // the frame of the row stays whole.
    const QString legendaProtocolo = st.protocoloVisivel ? id.legendaProtocolo : QString();
    const QString protocolo = st.protocoloVisivel ? id.protocolo : QString();
    // The two numbers of a cell are its left and right edges, not a left edge and a width. The
    // right edge of one cell is the left edge of the next, and a row must end at 740.
    caixaDeCelulas(b, f, g,
                   {{{u"NATUREZA DE OPERAÇÃO"_s, 0, 429, n.Ide.natOp, Qt::AlignLeft, u"rllNatOperacao"_s},
                     {legendaProtocolo, 429, 740, protocolo, Qt::AlignHCenter, u"rllDadosVariaveis3"_s}},
                    {{u"INSCRIÇÃO ESTADUAL"_s, 0, 247, n.Emit.IE, Qt::AlignLeft, u"rllInscricaoEstadual"_s},
                     {u"INSCRIÇÃO ESTADUAL DO SUBST. TRIB."_s, 247, 493, n.Emit.IEST, Qt::AlignLeft,
                      u"rllInscrEstSubst"_s},
                     {u"CNPJ / CPF"_s, 493, 740,
                      tamanhoDefinido ? FormatarCNPJ(n.Emit.CNPJCPF) : FormatarCNPJouCPF(n.Emit.CNPJCPF),
                      Qt::AlignHCenter, u"rllCNPJ"_s}}});
}

// --- Boxes of the first page --------------------------------------------------------

void Retrato::destinatario()
{
    // The height given here is provisional; the real one is set at the end from the bottom of the
    // cells, which depends on the common row height.
    Band &b = r.addBand(BandKind::Title, u"rlbDestinatario"_s, 108);
    const double topo = tituloDeCaixa(b, f, 0, u"DESTINATÁRIO / REMETENTE"_s) + 1;
    const TDest &dest = n.Dest;
    const TEnderDest &e = dest.EnderDest;
    TGeometriaCaixa g = geometria(topo);
    // A foreign recipient's identification, when present, takes the place of CNPJ or CPF and is
    // printed as it is.
    const double fim = caixaDeCelulas(
        b, f, g,
        {{{u"NOME / RAZÃO SOCIAL"_s, 0, 522, dest.xNome, Qt::AlignLeft, u"rllDestNome"_s},
          {u"CNPJ / CPF"_s, 522, 647,
           dest.idEstrangeiro.isEmpty() ? FormatarCNPJouCPF(dest.CNPJCPF) : dest.idEstrangeiro, Qt::AlignHCenter,
           u"rllDestCNPJ"_s},
          {u"DATA DA EMISSÃO"_s, 647, 740, FormatarData(n.Ide.dEmi), Qt::AlignHCenter, u"rllEmissao"_s}},
         {{u"ENDEREÇO"_s, 0, 410, enderecoCurto(e.xLgr, e.nro, e.xCpl, u" "_s), Qt::AlignLeft, u"rllDestEndereco"_s},
          {u"BAIRRO / DISTRITO"_s, 410, 574, e.xBairro, Qt::AlignLeft, u"rllDestBairro"_s},
          {u"CEP"_s, 574, 647, FormatarCEP(e.CEP), Qt::AlignHCenter, u"rllDestCEP"_s},
          {u"DATA SAÍDA / ENTRADA"_s, 647, 740, FormatarData(n.Ide.dSaiEnt), Qt::AlignHCenter, u"rllSaida"_s}},
         {{u"MUNICÍPIO"_s, 0, 316, e.xMun, Qt::AlignLeft, u"rllDestCidade"_s},
          {u"FONE / FAX"_s, 316, 473, FormatarFone(e.fone), Qt::AlignLeft, u"rllDestFone"_s},
          {u"UF"_s, 473, 522, e.UF, Qt::AlignHCenter, u"rllDestUF"_s},
          {u"INSCRIÇÃO ESTADUAL"_s, 522, 647, dest.IE, Qt::AlignLeft, u"rllDestIE"_s},
          {u"HORA DA SAÍDA"_s, 647, 740, horaDeSaida(n), Qt::AlignHCenter, u"rllHoraSaida"_s}}});
    // One pixel for the closing line and two of space before the next box.
    b.setHeight(fim + 1 + 2);
}

void Retrato::local(const QString &nome, const QString &titulo, const TLocal &l)
{
    // Serves both the pickup and the delivery place; the band's name and the title tell them
    // apart.
    Band &b = r.addBand(BandKind::Title, nome, 112);
    tituloDeCaixa(b, f, 0, titulo);
    // Drops the first three letters of the band's name, so that name must begin with a
    // three-letter prefix such as "rlb".
    const QString p = u"rll"_s + nome.mid(3); // rllRetirada…, rllEntrega…
    // The rows are 30 high here whatever the component's common height is.
    TGeometriaCaixa g = geometria(16, 30);
    const double fim = caixaDeCelulas(
        b, f, g,
        {{{u"NOME / RAZÃO SOCIAL"_s, 0, 522, l.xNome, Qt::AlignLeft, p + u"Nome"_s},
          {u"CNPJ / CPF"_s, 522, 647, FormatarCNPJouCPF(l.CNPJCPF), Qt::AlignHCenter, p + u"CNPJ"_s},
          {u"INSCRIÇÃO ESTADUAL"_s, 647, 740, l.IE, Qt::AlignLeft, p + u"IE"_s}},
         {{u"ENDEREÇO"_s, 0, 480, enderecoCurto(l.xLgr, l.nro, l.xCpl, u" - "_s), Qt::AlignLeft, p + u"Endereco"_s},
          {u"BAIRRO / DISTRITO"_s, 480, 647, l.xBairro, Qt::AlignLeft, p + u"Bairro"_s},
          {u"CEP"_s, 647, 740, FormatarCEP(l.CEP), Qt::AlignHCenter, p + u"CEP"_s}},
         {{u"MUNICÍPIO"_s, 0, 610, l.xMun, Qt::AlignLeft, p + u"Cidade"_s},
          {u"UF"_s, 610, 647, l.UF, Qt::AlignHCenter, p + u"UF"_s},
          {u"TELEFONE / FAX"_s, 647, 740, FormatarFone(l.fone), Qt::AlignLeft, p + u"Fone"_s}}});
    b.setHeight(fim + 5);
}

// Before layout 4.00 the box shows the payment indicator; from 4.00 on it shows the invoice and
// needs an invoice number. The component's setting must be on in either case.
void Retrato::fatura()
{
    const TFat &fat = n.Cobr.Fat;
    bool mostra = d.ExibeCampoFatura;
    QString legenda = u"PAGAMENTO"_s;
    QString dado;
    if (n.infNFe.Versao < 4) {
        switch (n.Ide.indPag) {
        case TpcnIndicadorPagamento::ipVista: dado = u"PAGAMENTO A VISTA"_s; break;
        case TpcnIndicadorPagamento::ipPrazo: dado = u"PAGAMENTO A PRAZO"_s; break;
        // Other forms of payment are worth a box when there is an invoice number to show; cash and
        // term payments print without one.
        case TpcnIndicadorPagamento::ipOutras:
            dado = u"OUTROS"_s;
            mostra = mostra && !fat.nFat.isEmpty();
            break;
        // No text is set, so the box can still appear with this field blank.
        case TpcnIndicadorPagamento::ipNenhum: break;
        }
    } else {
        // The first field then has no caption, just the words for the invoice data.
        legenda.clear();
        dado = u"DADOS DA FATURA"_s;
        mostra = mostra && !fat.nFat.isEmpty();
    }
    if (!mostra)
        return;
    Band &b = r.addBand(BandKind::Title, u"rlbFaturaReal"_s, 46);
    const double topo = tituloDeCaixa(b, f, 0, u"FATURA"_s) + 1;
    const QFont fLegenda = f.legenda();
    const QFont fValor = geral(7);
    const double hLegenda = alturaLinha(fLegenda) + 2;
    b.addBox(QRectF(0, topo, LarguraCaixa, h + 1));
    // The strip is filled after the frame and without a border of its own; the rule and the
    // captions come later so that it does not cover them.
    b.addBox(QRectF(0, topo, LarguraCaixa, hLegenda)).setFill(CinzaCabecalhoItens).setBorderMm(0);
    b.addLine(QPointF(0, topo + hLegenda), QPointF(LarguraCaixa, topo + hLegenda));
    // Values sit on the bottom of the row, but no higher than the end of the grey strip. With a
    // top of 13, a row of 30, a strip of 11 and a text line of 11 this is max(24, 32) = 32.
    const double topoValor = std::max(topo + hLegenda, topo + h - alturaLinha(fValor));
    // Without a number the four invoice fields keep their place in the list with empty texts, so
    // the width of the first field does not change.
    const bool comNumero = !fat.nFat.isEmpty();
    struct Campo { QString legenda; double esquerda; QString valor; QString nome; };
    const QList<Campo> campos{
        {legenda, 3, dado, u"RlbDadoPagamento"_s},
        {comNumero ? u"NÚMERO"_s : QString(), 264, comNumero ? fat.nFat : QString(), u"RLLNumFatura"_s},
        {comNumero ? u"VALOR ORIGINAL"_s : QString(), 439, comNumero ? FormatarMoeda(fat.vOrig) : QString(),
         u"RLLValorOriginal"_s},
        {comNumero ? u"VALOR DESCONTO"_s : QString(), 541, comNumero ? FormatarMoeda(fat.vDesc) : QString(),
         u"RLLValorDesconto"_s},
        {comNumero ? u"VALOR LÍQUIDO"_s : QString(), 652, comNumero ? FormatarMoeda(fat.vLiq) : QString(),
         u"RLLValorLiquido"_s},
    };
    for (qsizetype i = 0; i < campos.size(); ++i) {
        // A field reaches to 3 before the next one starts: the first is 264 - 3 - 3 = 258 wide,
        // and the last ends at 737.
        const double direita = i + 1 < campos.size() ? campos[i + 1].esquerda - 3 : LarguraCaixa - 3;
        texto(b, QRectF(campos[i].esquerda, topo + 1, direita - campos[i].esquerda, alturaLinha(fLegenda)),
              campos[i].legenda, fLegenda);
        // The value is narrowed by the PDF inset, the caption is not: in a PDF the first value is
        // 248 wide instead of 258.
        texto(b, QRectF(campos[i].esquerda, topoValor, direita - campos[i].esquerda - recuoPDF, alturaLinha(fValor)),
              campos[i].valor, fValor, Qt::AlignLeft, campos[i].nome);
    }
    b.setHeight(topo + h + 1 + 2);
}

void Retrato::duplicatas()
{
    const TDupCollection &dups = n.Cobr.Dup;
    // Needs at least one instalment as well as the setting, so an empty box is not printed.
    if (dups.IsEmpty() || !d.ExibeCampoDuplicata)
        return;
    Band &b = r.addBand(BandKind::Title, u"rlbFatura"_s, 230);
    tituloDeCaixa(b, f, 0, u"DUPLICATAS"_s);
    TGradeSlots g;
    g.nome = u"rllFat"_s;
    // Three dividers make four instalments across. The parts are measured within one slot: number
    // from 3 to 69, due date from 70 to 123, value from 125 to 183, inside a slot of 185.
    g.divisores = {185, 370, 555};
    g.partes = {{u"Nº DUPLICATA"_s, 3, 66, Qt::AlignLeft},
                {u"VENC."_s, 70, 53, Qt::AlignRight},
                {u"VALOR"_s, 125, 58, Qt::AlignRight}};
    // The first function supplies the three texts of instalment i, in the order of the parts
    // above; the second adds a further band when the grid asks for one. The result is the height
    // of the first band, set below in place of the provisional 230.
    const double altura = gradeDeSlots(
        b, f, geral(7), g, dups.Count(),
        [&dups](int i) {
            const TDupCollectionItem &dup = dups[i];
            return QStringList{dup.nDup, FormatarData(dup.dVenc), FormatarMoeda(dup.vDup)};
        },
        [this](double altura) -> Band & {
            return r.addBand(BandKind::Title, u"rlbFaturaContinuacao%1"_s.arg(++m_continuacoes), altura);
        });
    b.setHeight(altura);
}

void Retrato::pagamentos()
{
    // The box is printed for the setting that asks for a payment frame; with other settings the
    // payments are not listed here.
    if (d.ExibeCampoDePagamento != TpcnInformacoesDePagamento::eipQuadro || n.pag.IsEmpty())
        return;
    Band &b = r.addBand(BandKind::Title, u"rlbPagamentoReal"_s, 88);
    tituloDeCaixa(b, f, 0, u"PAGAMENTO"_s);
    TGradeSlots g;
    g.nome = u"RLPag"_s;
    g.divisores = {189, 372, 558};
    // Two parts in a slot of about 186: description from 3 to 101 and value from 101 to 181.
    g.partes = {{u"DESCRIÇÃO"_s, 3, 98, Qt::AlignLeft}, {u"VALOR"_s, 101, 80, Qt::AlignRight}};
    g.linhasNaPrimeira = 4;
    const TpagCollection &pag = n.pag;
    const double altura = gradeDeSlots(
        b, f, geral(7), g, pag.Count(),
        [&pag](int i) {
            return QStringList{FormaPagamentoToDescricao(pag[i].tPag, pag[i].xPag), FormatarMoeda(pag[i].vPag)};
        },
        [this](double altura) -> Band & {
            return r.addBand(BandKind::Title, u"rlbPagamentoContinuacao%1"_s.arg(++m_continuacoes), altura);
        });
    b.setHeight(altura);
}

// Two rows of totals. The last cell runs from 573 to 740 in both, so the total of the products
// stands above the total of the note.
void Retrato::imposto()
{
    Band &b = r.addBand(BandKind::Title, u"rlbImposto"_s, 79);
    const double topo = tituloDeCaixa(b, f, 0, u"CÁLCULO DO IMPOSTO"_s) + 1;
    const TICMSTot &t = n.Total.ICMSTot;
    // The grey ground of the total lies behind the cells.
    b.addBox(QRectF(573, topo + h + 1, 167, h - 1)).setFill(CinzaCabecalhoItens).setBorderMm(0);
    // The approximate taxes get a cell when there is an amount and the setting is the normal one;
    // otherwise the first row has five wider cells.
    const bool tributos = t.vTotTrib > Currency() && d.ImprimeTributos == TpcnTributos::trbNormal;
    TLinha linha1;
    if (tributos) {
        // Six cells on the same edges as the second row, so the dividers of both rows meet.
        linha1 = {{u"BASE DE CÁLCULO DO ICMS"_s, 0, 112, FormatarMoeda(t.vBC), Qt::AlignRight, u"rllBaseICMS"_s},
                  {u"VALOR DO ICMS"_s, 112, 228, FormatarMoeda(t.vICMS), Qt::AlignRight, u"rllValorICMS"_s},
                  {u"BASE CÁLC. ICMS SUBST."_s, 228, 344, FormatarMoeda(t.vBCST), Qt::AlignRight, u"rllBaseICMSST"_s},
                  {u"VALOR DO ICMS SUBST."_s, 344, 460, FormatarMoeda(t.vST), Qt::AlignRight, u"rllValorICMSST"_s},
                  {u"VALOR APROX. DOS TRIBUTOS"_s, 460, 573, FormatarMoeda(t.vTotTrib), Qt::AlignRight,
                   u"rllTotalTributos"_s},
                  {u"VALOR TOTAL DOS PRODUTOS"_s, 573, 740, FormatarMoeda(t.vProd), Qt::AlignRight,
                   u"rllTotalProdutos"_s}};
    } else {
        // Five cells: the first four share the 573 pixels left of the product total, about 143
        // each, and their dividers do not meet those of the second row.
        linha1 = {{u"BASE DE CÁLCULO DO ICMS"_s, 0, 141, FormatarMoeda(t.vBC), Qt::AlignRight, u"rllBaseICMS"_s},
                  {u"VALOR DO ICMS"_s, 141, 285, FormatarMoeda(t.vICMS), Qt::AlignRight, u"rllValorICMS"_s},
                  {u"BASE CÁLC. ICMS SUBST."_s, 285, 429, FormatarMoeda(t.vBCST), Qt::AlignRight, u"rllBaseICMSST"_s},
                  {u"VALOR DO ICMS SUBST."_s, 429, 573, FormatarMoeda(t.vST), Qt::AlignRight, u"rllValorICMSST"_s},
                  {u"VALOR TOTAL DOS PRODUTOS"_s, 573, 740, FormatarMoeda(t.vProd), Qt::AlignRight,
                   u"rllTotalProdutos"_s}};
    }
    const TGeometriaCaixa g = geometria(topo);
    const double fim = caixaDeCelulas(
        b, f, g,
        {linha1,
         {{u"VALOR DO FRETE"_s, 0, 112, FormatarMoeda(t.vFrete), Qt::AlignRight, u"rllValorFrete"_s},
          {u"VALOR DO SEGURO"_s, 112, 228, FormatarMoeda(t.vSeg), Qt::AlignRight, u"rllValorSeguro"_s},
          {u"DESCONTO"_s, 228, 344, FormatarMoeda(t.vDesc), Qt::AlignRight, u"rllDescontos"_s},
          {u"OUTRAS DESP. ACESS."_s, 344, 460, FormatarMoeda(t.vOutro), Qt::AlignRight, u"rllAcessorias"_s},
          {u"VALOR DO IPI"_s, 460, 573, FormatarMoeda(t.vIPI), Qt::AlignRight, u"rllValorIPI"_s},
          {u"VALOR TOTAL DA NOTA"_s, 573, 740, FormatarMoeda(t.vNF), Qt::AlignRight, u"rllTotalNF"_s}}});
    // The height follows the cells, since the row height is configurable; 79 was provisional.
    b.setHeight(fim + 2);
}

void Retrato::transporte()
{
    Band &b = r.addBand(BandKind::Title, u"rlbTransp"_s, 110);
    const double topo = tituloDeCaixa(b, f, 0, u"TRANSPORTADOR / VOLUMES TRANSPORTADOS"_s) + 1;
    const TTransp &t = n.Transp;
    bool ok = false;
    // The wording of the freight type depends on the layout version of the note, so the version is
    // passed along with the code.
    const QString frete = modFreteToDesStr(t.modFrete, DblToVersaoDF(ok, n.infNFe.Versao));
    // Returns six texts in the order of the columns below. Without a volume all six are blank, so
    // the cells are still drawn; a quantity or weight that is not positive prints blank instead of
    // zero.
    auto volume = [](const TVolCollectionItem *v) {
        auto peso = [](Currency p) { return p > Currency() ? FormatarNumero(p, 3) : QString(); };
        if (!v)
            return QStringList(6, QString());
        return QStringList{v->qVol > 0 ? QString::number(v->qVol) : QString(), v->esp, v->marca, v->nVol,
                           peso(v->pesoB), peso(v->pesoL)};
    };
    const QStringList primeiro = volume(t.Vol.IsEmpty() ? nullptr : &t.Vol[0]);
    // The lists of names, edges, alignments and captions run parallel to the six texts of a volume
    // and are read by the same index. A new column has to be added to all of them and to both
    // loops.
    const QStringList nomes{u"rllTransQuantidade"_s, u"rllTransEspecie"_s, u"rllTransMarca"_s,
                            u"rllTransNumeracao"_s, u"rllTransPesoBruto"_s, u"rllTransPesoLiquido"_s};
    const QList<std::pair<double, double>> colunas{{0, 91}, {91, 226}, {226, 356}, {356, 487}, {487, 614}, {614, 740}};
    const QList<Qt::Alignment> alinhamentos{Qt::AlignRight, Qt::AlignLeft, Qt::AlignLeft,
                                            Qt::AlignLeft,  Qt::AlignRight, Qt::AlignRight};
    const QStringList legendas{u"QUANTIDADE"_s, u"ESPÉCIE"_s, u"MARCA"_s, u"NUMERAÇÃO"_s, u"PESO BRUTO (Kg)"_s,
                               u"PESO LÍQUIDO (Kg)"_s};
    TLinha volumes;
    for (int i = 0; i < 6; ++i)
        volumes << TCelula{legendas[i], colunas[i].first, colunas[i].second, primeiro[i], alinhamentos[i], nomes[i]};
    const double hValor = alturaLinha(f.valor());
    // The first volume fills the normal row, so three volumes give two more lines and an empty
    // list gives none instead of -1.
    const int adicionais = std::max(0, t.Vol.Count() - 1);
    TGeometriaCaixa g = geometria(topo);
    // Makes the last row taller to hold the lines added after the cells are drawn, so the frame
    // encloses them.
    g.extraUltimaLinha = adicionais * hValor;
    const double fim = caixaDeCelulas(
        b, f, g,
        {{{u"RAZÃO SOCIAL"_s, 0, 316, t.Transporta.xNome, Qt::AlignLeft, u"rllTransNome"_s},
          {u"FRETE POR CONTA"_s, 316, 424, frete, Qt::AlignLeft, u"rllTransModFrete"_s},
          {u"CÓDIGO ANTT"_s, 424, 501, t.veicTransp.RNTC, Qt::AlignLeft, u"rllTransCodigoANTT"_s},
          {u"PLACA DO VEÍCULO"_s, 501, 581, t.veicTransp.placa, Qt::AlignLeft, u"rllTransPlaca"_s},
          {u"UF"_s, 581, 614, t.veicTransp.UF, Qt::AlignHCenter, u"rllTransUFPlaca"_s},
          {u"CNPJ / CPF"_s, 614, 740, FormatarCNPJouCPF(t.Transporta.CNPJCPF), Qt::AlignHCenter,
           u"rllTransCNPJ"_s}},
         {{u"ENDEREÇO"_s, 0, 380, t.Transporta.xEnder, Qt::AlignLeft, u"rllTransEndereco"_s},
          {u"MUNICÍPIO"_s, 380, 581, t.Transporta.xMun, Qt::AlignLeft, u"rllTransCidade"_s},
          {u"UF"_s, 581, 614, t.Transporta.UF, Qt::AlignHCenter, u"rllTransUF"_s},
          {u"INSCRIÇÃO ESTADUAL"_s, 614, 740, t.Transporta.IE, Qt::AlignLeft, u"rllTransIE"_s}},
         volumes});
    // Each further volume: one more line of values under the first one.
    const QFont fValor = f.valor();
    // Where the first volume's values stand: the bottom of the third row less one text line. With
    // a top of 13, rows of 30 and lines of 12 this is 91, and the further volumes follow at 103
    // and 115.
    const double topoPrimeiro = topo + 3 * h - hValor;
    for (int k = 1; k <= adicionais; ++k) {
        const QStringList v = volume(&t.Vol[k]);
        for (int i = 0; i < 6; ++i) {
            // Leaves 3 pixels on either side: the quantity column from 0 to 91 gets 85.
            // Left-aligned texts are narrowed in a PDF, as in the cells above.
            double largura = colunas[i].second - colunas[i].first - 6;
            if (alinhamentos[i] & Qt::AlignLeft)
                largura -= recuoPDF;
            // The index added to the name keeps the lines apart: the second volume's brand is
            // rllTransMarca1.
            texto(b, QRectF(colunas[i].first + 3, topoPrimeiro + k * hValor, largura, hValor), v[i], fValor,
                  alinhamentos[i], nomes[i] + QString::number(k));
        }
    }
    b.setHeight(fim + 2);
}

// --- Column headers, items and the continuation ---------------------------------------

void Retrato::cabecalhosDeColuna()
{
    // The stamp and the contingency notice are added before the items are tested, so a note
    // without items still shows them.
    if (!st.carimbo.isEmpty()) {
        Band &b = r.addBand(BandKind::ColumnHeader, u"rlbCanceladaDenegada"_s, 30);
        carimbo(b, QRectF(220, 3, 300, 24), st.carimbo, geral(12, true), u"RLLCanceladaDenegada"_s);
    }
    if (id.avisoContingencia) {
        Band &b = r.addBand(BandKind::ColumnHeader, u"rlbAvisoContingencia"_s, 36);
        const QFont fAviso = geral(12, true);
        carimbo(b, QRectF(0, 2, LarguraCaixa, alturaLinha(fAviso) + 4), id.textoAviso, fAviso,
                u"rllAvisoContingencia"_s);
        const QFont fLinha = geral(6);
        // Placed 8 below the height of the larger line: the framed notice ends at line height + 6,
        // which leaves 2 pixels between.
        texto(b, QRectF(0, alturaLinha(fAviso) + 8, LarguraCaixa, alturaLinha(fLinha)), id.linhaContingencia, fLinha,
              Qt::AlignHCenter, u"rllContingencia"_s);
    }
    // Without items there is no heading band. The watermark then finds no such band and uses its
    // fixed position.
    if (n.Det.IsEmpty())
        return;
    Band &b = r.addBand(BandKind::ColumnHeader, u"rlbCabecalhoItens"_s, 31);
    // The title is chosen at build time, because the same heading band serves the first page and
    // the pages that continue the items.
    b.addLabel(QRectF(0, 0, LarguraCaixa, alturaLinha(f.titulo())),
               [](const Context &c) {
                   return c.page() == 1 ? u"DADOS DO PRODUTO / SERVIÇOS"_s
                                        : u"CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS"_s;
               })
        .setFont(f.titulo())
        .setName(u"lblDadosDoProduto"_s);
    b.addBox(QRectF(0, 12, LarguraCaixa, 19)).setFill(CinzaCabecalhoItens).setName(u"rlsRectProdutos"_s);
    const QFont fTitulo = f.legenda();
    const double hTitulo = alturaLinha(fTitulo);
    // Built from the same function as the rows, with the same arguments, so the dividers of
    // heading and items fall on the same positions.
    for (const TColuna &c : colunasDosItens(d, n)) {
        if (!c.visivel)
            continue;
        // The divider between the two rates starts at 20, below their common heading; the others
        // start at 12, the top of the grey field.
        if (c.divisor > 0)
            b.addLine(QPointF(c.divisor, c.nome == u"txtAliqIPI" ? 20 : 12), QPointF(c.divisor, 31));
        const bool duas = !c.inferior.isEmpty();
        // The code and description headings wrap on two lines when narrow.
        const bool estreito = (c.nome == u"txtCodigo" && c.largura <= 90)
                           || (c.nome == u"rlmDescricao" && 243 - 3 - c.esquerda <= 128);
        // The description's heading uses the column up to 240, while the width in the table is
        // that of the item text, 21 pixels less.
        const double largura = c.nome == u"rlmDescricao" ? 243 - 3 - c.esquerda : c.largura;
        // A memo wraps the long heading by itself. The other headings stand at 18 when they have
        // one line and at 14 and 21 when they have two.
        if (estreito)
            b.addMemo(QRectF(c.esquerda, 14, largura, 14), c.superior).setFont(fTitulo).setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        else
            texto(b, QRectF(c.esquerda, duas ? 14 : 18, largura, hTitulo), c.superior, fTitulo, Qt::AlignHCenter);
        if (duas)
            texto(b, QRectF(c.esquerda, 21, largura, hTitulo), c.inferior, fTitulo, Qt::AlignHCenter);
    }
    // "ALÍQUOTAS" over both rate columns.
    texto(b, QRectF(691, 14, 48, hTitulo), u"ALÍQUOTAS"_s, fTitulo, Qt::AlignHCenter);
    // Separates the common heading from the two rates under it, across both columns.
    b.addLine(QPointF(690, 20), QPointF(740, 20));
}

void Retrato::itens()
{
    const TNFe *nfe = &n;
    const TVIVoNFeDANFeRL *danfe = &d;
    // Supplies the number of rows and no values; the texts are set by the callbacks below from the
    // current row. It is set before the test for items, so a note without items gives a report of
    // zero rows.
    r.setDataSource(std::make_shared<vx::report::CallbackDataSource>(
        n.Det.Count(), [](int, const QString &) { return QVariant(); }));
    if (n.Det.IsEmpty())
        return;
    // Settings below 12 are raised to 12, the least height of a row.
    const double altura = d.EspacoEntreProdutos > 12 ? d.EspacoEntreProdutos : 12;
    Band &b = r.addBand(BandKind::Detail, u"rlbItens"_s, altura);
    b.setHeightMode(HeightMode::Grow);
    // Rows count from 0, so the second, fourth and so on are shaded. The box is added before the
    // cells and so lies behind them, and it stretches when a row grows.
    if (d.AlternaCoresProdutos) {
        const QColor cor = fpCor;
        b.addBox(QRectF(0, 0, LarguraCaixa, altura))
            .setFill(cor)
            .setBorderMm(0)
            .setStretchToBand(true)
            .setVisibleWhen([](const Context &c) { return c.row() % 2 == 1; })
            .setName(u"FundoItem"_s);
    }
    // The frame of the row; it stretches with the band, so a tall description does not run out of
    // it.
    b.addBox(QRectF(0, 0, LarguraCaixa, altura)).setStretchToBand(true).setName(u"LinhaFimItens"_s);
    const QFont fItem = f.item();
    const double hItem = alturaLinha(fItem);
    // Collects the labels by column name. The labels belong to the band, so the pointers serve as
    // long as the report exists.
    QHash<QString, Label *> celulas;
    for (const TColuna &c : colunasDosItens(d, n)) {
        if (!c.visivel)
            continue;
        // The divider stretches with the band, so it reaches the bottom of a row that has grown.
        if (c.divisor > 0)
            b.addLine(QPointF(c.divisor, 0), QPointF(c.divisor, altura)).setStretchToBand(true);
        // Code, description, unit, quantity and unit value are memos and can take several lines;
        // the band grows to the tallest of them. The other cells keep one line.
        Label &l = c.memo ? b.addMemo(QRectF(c.esquerda, 1, c.largura, hItem)) : b.addLabel(QRectF(c.esquerda, 1, c.largura, hItem));
        l.setFont(fItem).setAlignment(c.alinhamento | Qt::AlignTop);
        l.setName(c.nome);
        celulas.insert(c.nome, &l);
    }
    // The cells found once by name: the row's event runs for every item.
    enum Celula { Codigo, Descricao, NCM, CST, CFOP, Unidade, Quantidade, ValorUnitario, ValorTotal, ValorDesconto,
                  BaseICMS, ValorICMS, ValorIPI, AliqICMS, AliqIPI, Celulas };
    // Must follow the order of the enumeration, because the position in this table is the value of
    // the constant. The closing Celulas is the count and sizes both arrays.
    static constexpr const char16_t *nomes[Celulas] = {
        u"txtCodigo",     u"rlmDescricao", u"txtNCM",           u"txtCST",      u"txtCFOP",
        u"txtUnidade",    u"txtQuantidade", u"txtValorUnitario", u"txtValorTotal", u"txtValorDesconto",
        u"txtBaseICMS",   u"txtValorICMS", u"txtValorIPI",      u"txtAliqICMS", u"txtAliqIPI"};
    std::array<Label *, Celulas> celula{};
    // A column that is hidden has no entry in the hash, and its place is left null.
    for (int k = 0; k < Celulas; ++k)
        celula[size_t(k)] = celulas.value(QString::fromUtf16(nomes[k]));
    // Runs for each item while the report is built, after this helper is gone. It holds plain
    // pointers to the note and the component, which must stay alive until then, and its own copy
    // of the label table.
    b.setBeforePrint([nfe, danfe, celula](BandEvent &e) {
        const int i = e.context.row();
        const TDetCollectionItem &det = nfe->Det[i];
        const TProd &p = det.Prod;
        const TICMS &icms = det.Imposto.ICMS;
        // Skips a column without a label, so the values below can be set without asking whether
        // the discount column is shown.
        auto por = [&celula](Celula c, const QString &valor) {
            if (Label *l = celula[size_t(c)])
                l->setText(valor);
        };
        por(Codigo, danfe->ManterCodigo(p.cEAN, p.cProd));
        por(Descricao, danfe->ManterXProd(*nfe, i));
        por(NCM, p.NCM);
        // An item with a service list code is taxed by ISSQN, so the ICMS code stays blank. For
        // goods the origin comes before the CST or CSOSN, which is chosen by the issuer's regime.
        por(CST, det.Imposto.ISSQN.cListServ.isEmpty()
                           ? OrigToStr(icms.orig) + danfe->ManterCst(nfe->Emit.CRT, icms.CSOSN, icms.CST)
                           : QString());
        por(CFOP, p.CFOP);
        QString unidade, quantidade, unitario;
        // Chooses which of the note's two sets of unit, quantity and unit value is printed: the
        // taxable one, the commercial one, or both in the same cells.
        switch (danfe->ImprimeValor) {
        case TImprimirUnidQtdeValor::iuTributavel:
            unidade = p.uTrib;
            quantidade = danfe->FormatarQuantidade(Decimal::fromCurrency(p.qTrib));
            unitario = danfe->FormatarValorUnitario(p.vUnTrib);
            break;
        case TImprimirUnidQtdeValor::iuComercialETributavel:
            // Both sets are shown when their units differ. With equal units the second would add
            // nothing, so control falls through to the commercial set.
            if (p.uCom != p.uTrib) {
                unidade = danfe->ManterUnidades(p.uCom, p.uTrib);
                quantidade = danfe->ManterQuantidades(Decimal::fromCurrency(p.qCom), Decimal::fromCurrency(p.qTrib));
                unitario = danfe->ManterValoresUnitarios(p.vUnCom, p.vUnTrib);
                break;
            }
            [[fallthrough]];
        case TImprimirUnidQtdeValor::iuComercial:
            unidade = p.uCom;
            quantidade = danfe->FormatarQuantidade(Decimal::fromCurrency(p.qCom));
            unitario = danfe->FormatarValorUnitario(p.vUnCom);
            break;
        }
        por(Unidade, unidade);
        por(Quantidade, quantidade);
        por(ValorUnitario, unitario);
        por(ValorTotal, FormatarMoeda(p.vProd));
        por(ValorDesconto, FormatarMoeda(p.vDesc));
        por(BaseICMS, FormatarMoeda(icms.vBC));
        por(ValorICMS, FormatarMoeda(icms.vICMS));
        por(ValorIPI, FormatarMoeda(det.Imposto.IPI.vIPI));
        por(AliqICMS, FormatarNumero(icms.pICMS, 2));
        por(AliqIPI, FormatarNumero(det.Imposto.IPI.pIPI, 2));
    });

    // The product note, under its item when it is printed apart.
    Band &nota = r.addBand(BandKind::Detail, u"RLBandInfAd"_s, 14);
    // A second detail band for the same row, so the note comes directly below its item. It grows
    // with the text, and its side lines and frame stretch with it.
    nota.setHeightMode(HeightMode::Grow);
    Label &memo = nota.addMemo(QRectF(4, 1, 736, hItem));
    memo.setFont(fItem).setName(u"RLMemoInfAd"_s);
    nota.addLine(QPointF(0, 0), QPointF(0, 14)).setStretchToBand(true);
    nota.addLine(QPointF(LarguraCaixa, 0), QPointF(LarguraCaixa, 14)).setStretchToBand(true);
    nota.addBox(QRectF(0, 0, LarguraCaixa, 14)).setStretchToBand(true);
    Label *pMemo = &memo;
    nota.setBeforePrint([nfe, danfe, pMemo](BandEvent &e) {
        // Trimmed before the test, so a note made of spaces counts as empty.
        const QString t = danfe->TrocarQuebraDeLinha(nfe->Det[e.context.row()].infAdProd.trimmed(), CRLF);
        // Decided for each row: the band is printed when there is a note and the setting asks for
        // it apart from the description. Otherwise it is suppressed for that item.
        e.print = !t.isEmpty() && danfe->ExibeInforAdicProduto == TinfAdcProd::infSeparadamente;
        pMemo->setText(t);
    });
}

void Retrato::continuacao(const QString &textoContinuacao)
{
    Band &b = r.addBand(BandKind::Summary, u"rlbContinuacaoInformacoesComplementares"_s, 41);
    // May also shrink, so a rest of one line does not keep the full 41 pixels.
    b.setHeightMode(HeightMode::GrowShrink);
    texto(b, QRectF(3, 13, 400, alturaLinha(f.legenda())), u"CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES"_s,
          f.legenda());
    const QFont fInfo = f.informacoes();
    Label &memo = b.addMemo(QRectF(8, 24, 673, alturaLinha(fInfo)), textoContinuacao);
    memo.setFont(fInfo).setName(u"rlmContinuacaoDadosAdicionais"_s);
    // The frame follows the memo: the bottom line 2 below it, the sides down to it.
    b.addLine(QPointF(0, 10), QPointF(LarguraCaixa, 10)).setName(u"LinhaDCSuperior"_s);
    // This line hangs on the memo because its position depends on how many lines the text takes.
    // The 0 given here is just a start value.
    b.addLine(QPointF(0, 0), QPointF(LarguraCaixa, 0)).setFollow(&memo, 2).setName(u"LinhaDCInferior"_s);
    // The sides start at 10 with no length and get it from the band's final height.
    b.addLine(QPointF(0, 10), QPointF(0, 10)).setStretchToBand(true).setName(u"LinhaDCEsquerda"_s);
    b.addLine(QPointF(LarguraCaixa, 10), QPointF(LarguraCaixa, 10)).setStretchToBand(true).setName(u"LinhaDCDireita"_s);
    // Copied into the callback, which runs after this helper is gone. The page break is requested
    // on page 1 alone: if the items already ended on a later page, the continuation follows them
    // there.
    const bool primeiraPagina = d.ImprimeContinuacaoDadosAdicionaisPrimeiraPagina;
    b.setBeforePrint([primeiraPagina](BandEvent &e) {
        // Unless asked otherwise the continuation starts on the next page.
        if (!primeiraPagina && e.context.page() == 1)
            e.newPageBefore = true;
    });
}

void Retrato::issqn()
{
    const TISSQNtot &t = n.Total.ISSQNtot;
    // Printed when the setting demands it, or when the service totals are positive and the issuer
    // has a municipal registration. Amounts without that registration are not enough.
    const bool mostra = d.ExibeDadosISSQN || (t.vServ + t.vBC + t.vISS > Currency() && !n.Emit.IM.isEmpty());
    if (!mostra)
        return;
    Band &b = r.addBand(BandKind::PageFooter, u"rlbISSQN"_s, 52);
    // The box takes footer room on page 1 and leaves it to the items on later pages.
    b.setFirstPageOnly();
    const double topo = tituloDeCaixa(b, f, 0, u"CÁLCULO DO ISSQN"_s) + 1;
    TGeometriaCaixa g = geometria(topo);
    const double fim = caixaDeCelulas(
        b, f, g,
        {{{u"INSCRIÇÃO MUNICIPAL"_s, 0, 185, n.Emit.IM, Qt::AlignLeft, u"rllISSQNInscricao"_s},
          {u"VALOR TOTAL DOS SERVIÇOS"_s, 185, 370, FormatarMoeda(t.vServ), Qt::AlignRight, u"rllISSQNValorServicos"_s},
          {u"BASE DE CÁLCULO DO ISSQN"_s, 370, 555, FormatarMoeda(t.vBC), Qt::AlignRight, u"rllISSQNBaseCalculo"_s},
          {u"VALOR DO ISSQN"_s, 555, 740, FormatarMoeda(t.vISS), Qt::AlignRight, u"rllISSQNValorISSQN"_s}}});
    // Grows with the common row height but does not fall below 52.
    b.setHeight(std::max(52.0, fim + 2));
}

void Retrato::dadosAdicionais(const QString &textoQueCabe)
{
    Band &b = r.addBand(BandKind::PageFooter, u"rlbDadosAdicionais"_s, 169);
    // Shown on page 1 alone, which is why text that does not fit continues in the summary band and
    // not in this box on the next page.
    b.setFirstPageOnly();
    tituloDeCaixa(b, f, 5, u"DADOS ADICIONAIS"_s);
    const QFont fInfo = f.informacoes();
    const QFont fLegenda = f.legenda();
    texto(b, QRectF(3, 23, 400, alturaLinha(fLegenda)), u"INFORMAÇÕES COMPLEMENTARES"_s, fLegenda);
    texto(b, QRectF(471, 23, 260, alturaLinha(fLegenda)), u"RESERVADO AO FISCO"_s, fLegenda);
    // The width and height must match those given to dividirTexto in montar, which cut the text to
    // fit here.
    Label &memo = b.addLabel(QRectF(8, 34, 458, 120), textoQueCabe);
    memo.setFont(fInfo).setWordWrap(true).setName(u"rlmDadosAdicionais"_s);
    b.addLabel(QRectF(475, 34, 261, 120), n.procNFe.xMsg)
        .setFont(fInfo)
        .setWordWrap(true)
        .setName(u"rlmDadosFisco"_s);
    // The text ends at 34 + 120 = 154, so the frame closes 2 below it; 13 more pixels for the
    // print line make the band's 169.
    double baseDoQuadro = 156;
    if (d.ExpandirDadosAdicionaisAuto) {
        // The box grows with its text instead of continuing elsewhere.
        memo.setAutoHeight(true);
        const double alturaTexto = px(memo.measureHeightMm(textoQueCabe, mm(1)));
        // Text start, measured height and 10 of space, but at least 156. A text 200 high gives a
        // frame to 244 and a band of 257; one 100 high stays at 156.
        baseDoQuadro = std::max(156.0, 34 + alturaTexto + 10);
        b.setHeight(baseDoQuadro + 13);
    }
    // Drawn once the bottom is known, since the frame and the divider between the two fields must
    // reach it.
    b.addBox(QRectF(0, 20, LarguraCaixa, baseDoQuadro - 20)).setName(u"RLDraw50"_s);
    b.addLine(QPointF(468, 20), QPointF(468, baseDoQuadro)).setName(u"RLDraw51"_s);
    QString homologacao;
    if (n.Ide.tpAmb == TVIVoTipoAmbiente::taHomologacao)
        homologacao = u"AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL"_s;
    // The text that comes with the document's status wins over the one from the note's
    // environment, so it can appear on a production note too.
    if (!st.homologacao.isEmpty())
        homologacao = st.homologacao;
    if (!homologacao.isEmpty()) {
        const QFont fHomologacao = geral(14, true);
        texto(b, QRectF(0, 80, LarguraCaixa, alturaLinha(fHomologacao)), homologacao, fHomologacao, Qt::AlignHCenter,
              u"rllHomologacao"_s)
            .setColor(CinzaHomologacao);
    }
    // The line with user and system stands one pixel below the frame, in the 13 pixels kept free
    // there, and moves down when the box grows.
    const QFont fRodape = geral(6);
    if (!d.Usuario.isEmpty())
        texto(b, QRectF(0, baseDoQuadro + 1, 400, alturaLinha(fRodape)),
              u"DATA / HORA DA IMPRESSÃO: "_s + FormatarDataHora(d.Relogio().now()) + u" - "_s + d.Usuario, fRodape,
              Qt::AlignLeft, u"rllUsuario"_s);
    if (!d.Sistema.isEmpty())
        texto(b, QRectF(400, baseDoQuadro + 1, 340, alturaLinha(fRodape)), d.Sistema, fRodape, Qt::AlignRight,
              u"rllSistema"_s);
}

void Retrato::marcaDagua()
{
    // Without a configured file, or when the path does not name one, no band is added.
    if (d.MarcadAgua.isEmpty() || !QFileInfo(d.MarcadAgua).isFile())
        return;
    Band &b = r.addBand(BandKind::Overlay, u"rliMarcaDagua1"_s, 234);
    auto &imagem = b.addImage(QRectF(241, 0, 327, 234), vx::report::ImageMode::Fit);
    imagem.setName(u"rliMarcaDagua1"_s);
    // If the picture cannot be read, the band stays without a placement callback and with an empty
    // image.
    if (!imagem.load(d.MarcadAgua))
        return;
    // The positions of other bands are known during the build, not now, so the placement is left
    // to this callback.
    b.setBeforePrint([](BandEvent &e) {
        // Page 1: half way between the item heading and the additional data; later pages at 300.
        const auto itens = e.context.bandTop(u"rlbCabecalhoItens"_s);
        const auto dados = e.context.bandTop(u"rlbDadosAdicionais"_s);
        // Both bands must be on the page; a note without items has no heading band and uses 300.
        // With the heading at 300 and the additional data at 800 the top is 550 - 117 = 433.
        if (e.context.page() == 1 && itens && dados)
            e.band.setOverlayTop((*itens + *dados) / 2 - 234.0 / 2);
        else
            e.band.setOverlayTop(300);
    });
}

} // namespace

void TfrlDANFeRLRetrato::PrepararRelatorio(Report &r)
{
    // Stored in the form, since the helper keeps nothing after the call.
    fpQuantItens = fpNFe.Det.Count();
    // The PDF inset was set by Montar before this call. The helper is destroyed at the end of the
    // statement, while its bands stay with the report.
    Retrato(fpDANFe, fpNFe, r, fpAuxDiferencaPDF, fpCorDestaqueProdutos).montar();
}

} // namespace vx::nfe
