/*
 * Lays out two narrow roll-paper versions of the DANFE, one 90 mm wide and one 110 mm wide. Each
 * class supplies its paper through Pagina() and fills the report with bands in
 * PrepararRelatorio(), reading the document from fpNFe and the print options from fpDANFe. The
 * unnamed namespace holds the wording and drawing steps both layouts share, so a change to a
 * status text, an address or the protocol caption reaches both. Most text is computed once while
 * the bands are built; the labels of the item band instead carry callbacks that look up their item
 * by row when the report runs.
 */
#include "fiscal/nfe/danfe/frlDANFeRLSimplificado.h"

#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/nfe/danfe/BlocosDANFe.h"
#include "fiscal/nfe/danfe/FormatacaoDANFe.h"
#include "fiscal/nfe/danfe/NomesDoRelatorio.h"
#include "fiscal/nfe/model/NFe.h"

#include "core/report/DataSource.h"
#include "core/util/TextFold.h"

namespace vx::nfe {

using namespace Qt::StringLiterals;
using namespace vx::nfe::blocos;
using namespace vx::nfe::relatorio;

namespace {

// Separates the product description from its additional text in the item band; the other
// multi-line texts here are joined with a plain line feed.
const QString CRLF = u"\r\n"_s;

// Fonts are given as character heights in pixels, as the forms were drawn.
QFont times(double pixels, bool negrito = false)
{
    // Qt wants points, and 0.75 is 72/96, the ratio of points to pixels at 96 dpi: times(16) gives
    // 12 pt and times(11) gives 8.25 pt.
    QFont f(u"Times New Roman"_s);
    f.setPointSizeF(pixels * 0.75);
    f.setBold(negrito);
    return f;
}

// Takes the size in points, unlike times(): arial(8) is a true 8 pt, while times(8) would come out
// as 6 pt.
QFont arial(double pontos, bool negrito = false)
{
    QFont f(u"Arial"_s);
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

// Used for both the report title and the printed number, so the two follow the same
// FormatarNumeroDocumento option.
QString numeroDoDocumento(const TVIVoNFeDANFeRL &d, const TNFe &n)
{
    return FormatarNumeroNF(n.Ide.nNF, d.FormatarNumeroDocumento);
}

// Joins the parts on one line and leaves out a number of "0", an empty complement and an empty
// district. "Rua A", "0", no complement, "Centro", "Santos", "SP" gives "Rua A, Centro, Santos/
// SP".
QString endereco(const TEndereco &e)
{
    QString t = e.xLgr;
    if (e.nro != u"0")
        t += u", "_s + e.nro;
    if (!e.xCpl.isEmpty())
        t += u", "_s + e.xCpl;
    if (!e.xBairro.isEmpty())
        t += u", "_s + e.xBairro;
    return t + u", "_s + e.xMun + u"/ "_s + e.UF;
}

// Three lines in one string: name, address, then CNPJ with IE. The memo that shows it has
// automatic height, because a long name or address may wrap.
QString linhasDoEmitente(const TVIVoNFeDANFeRL &d, const TNFe &n)
{
    return d.ManterNomeImpresso(n.Emit.xNome, n.Emit.xFant) + u'\n' + endereco(n.Emit.EnderEmit) + u'\n' +
           u"CNPJ: "_s + FormatarCNPJouCPF(n.Emit.CNPJCPF) + u" IE: "_s + n.Emit.IE;
}

QString linhasDoDestinatario(const TNFe &n)
{
    return n.Dest.xNome + u'\n' + endereco(n.Dest.EnderDest) + u'\n' + u"CPF/CNPJ: "_s +
           FormatarCNPJouCPF(n.Dest.CNPJCPF) + u" IE: "_s + n.Dest.IE;
}

// Both emission types are treated alike. This one test drives the status sentence and the emission
// heading, so the two cannot disagree on the same print.
bool contingenciaFSDA(const TNFe &n)
{
    return n.Ide.tpEmis == TVIVoTipoEmissao::teContingencia || n.Ide.tpEmis == TVIVoTipoEmissao::teFSDA;
}

// The status under the recipient's heading. The later rules win, but a
// cancelled or denied document keeps its mark beside the contingency
// sentence, so that a cancelled note never reads as merely printed offline.
QString mensagemDeStatus(const TVIVoNFeDANFeRL &d, const TNFe &n)
{
    // Stays empty when no rule applies; both layouts then hide the status label.
    QString m;
    if (n.Ide.tpAmb == TVIVoTipoAmbiente::taHomologacao)
        m = u"HOMOLOGAÇÃO - SEM VALOR FISCAL"_s;
    // A value above zero is taken as a status from the authorisation answer. At zero only the
    // Cancelada option can put a mark on the note.
    const int cStat = n.procNFe.cStat;
    bool marca = false;
    if (cStat > 0) {
        // The Cancelada option is tested together with the cancellation codes and before the
        // others, so it wins even when the stored status is still 100 or 110.
        if (d.Cancelada || cStat == 101 || cStat == 151 || cStat == 155) {
            m = u"NF-e CANCELADA"_s;
            marca = true;
        } else if (cStat == 110) {
            m = u"NF-e DENEGADA"_s;
            marca = true;
        } else if (cStat != 100) {
            // Any status other than 100 and the marked ones shows the reason text received with
            // it. Status 100 falls through and leaves m as it was, so an authorised test document
            // still shows the homologation warning. The reason sets no mark, so a contingency
            // sentence replaces it.
            m = n.procNFe.xMotivo;
        }
    } else if (d.Cancelada) {
        m = u"NF-e CANCELADA"_s;
        marca = true;
    }
    if (contingenciaFSDA(n)) {
        const QString sentenca = u"DANFE em Contingencia - impresso em decorrencia de problemas tecnicos"_s;
        // With teFSDA, status 101 gives two lines, "NF-e CANCELADA" and the sentence; status 100
        // gives the sentence alone.
        m = marca ? m + u'\n' + sentenca : sentenca;
    }
    return m;
}

// Caption and content of the protocol lines. The initial caption, with its colon, remains when
// protocolo() finds no more specific one.
struct TProtocolo
{
    QString descricao = u"Protocolo de Autorização:"_s;
    QString texto;
};

TProtocolo protocolo(const TVIVoNFeDANFeRL &d, const TNFe &n)
{
    TProtocolo p;
    // The caption depends on the status for these two emission types alone; other types, and
    // statuses outside the switch, keep the initial caption. Codes 101, 151 and 155 share the
    // cancellation caption, matching the codes mensagemDeStatus() marks as cancelled.
    if (n.Ide.tpEmis == TVIVoTipoEmissao::teNormal || n.Ide.tpEmis == TVIVoTipoEmissao::teSCAN) {
        switch (n.procNFe.cStat) {
        case 100: p.descricao = u"Protocolo de Autorização"_s; break;
        case 101:
        case 151:
        case 155: p.descricao = u"Protocolo de Homologação de Cancelamento"_s; break;
        case 110: p.descricao = u"Protocolo de Denegação de Uso"_s; break;
        default: break;
        }
    }
    // A protocol given in the print options replaces the whole text, receipt date included;
    // otherwise number and date come from the stored answer.
    p.texto = !d.Protocolo.isEmpty() ? d.Protocolo
                                     : n.procNFe.nProt + u' ' + FormatarDataHora(n.procNFe.dhRecbto);
    return p;
}

// The heading is part of the text, so it prints even when infCpl is empty.
QString dadosAdicionais(const TNFe &n)
{
    return u"Informações Adicionais:\n"_s + n.InfAdic.infCpl;
}

// Returns the label itself so that callers can go on to chain height, alignment, visibility or
// follow settings.
Label &memo(Band &b, const QRectF &r, const QString &t, const QFont &f, const QString &nome)
{
    Label &l = b.addMemo(r, t);
    l.setFont(f).setName(nome);
    return l;
}

// A white bold heading on black across the band.
void invertido(Band &b, const QRectF &r, const QString &t, const QString &nome)
{
    texto(b, r, t, times(16, true), Qt::AlignHCenter, nome).setColor(Qt::white).setBackground(Qt::black);
}

// The square with the entry/exit digit and its caption.
void entradaSaida(Band &b, double x, double y, const TNFe &n)
{
    // x and y are the top left corner of the square. The caption begins 26 to the right and is 140
    // wide, so the whole group needs 166 from x: placed at 50 it ends at 216, inside a width of
    // 264.
    b.addBox({x, y, 22, 22});
    texto(b, {x, y + 3, 22, 16}, tpNFToStr(n.Ide.tpNF), times(11, true), Qt::AlignHCenter, u"rllEntradaSaida"_s);
    texto(b, {x + 26, y + 5, 140, 14}, u"0 - ENTRADA / 1 - SAÍDA"_s, times(9), Qt::AlignLeft, u"rlLabel1"_s);
}

QString tipoDeEmissao(const TNFe &n)
{
    return contingenciaFSDA(n) ? u"CONTINGENCIA FS-DA"_s : u"EMISSÃO NORMAL"_s;
}

// The series is padded to at least three digits: 1 prints as 001. The width is a minimum, so a
// longer number is not cut.
QString numeroESerie(const TVIVoNFeDANFeRL &d, const TNFe &n)
{
    return u"Número: "_s + numeroDoDocumento(d, n) + u" - Série: "_s +
           u"%1"_s.arg(n.Ide.serie, 3, 10, QLatin1Char('0'));
}

QString emissao(const TNFe &n)
{
    return u"Emissão: "_s + FormatarDataHora(n.Ide.dEmi);
}

// The invoice row (bill number, value, discount, net value).
void fatura(Report &r, const TVIVoNFeDANFeRL &d, const TNFe &n, double W)
{
    // Each early return comes before addBand, so an omitted invoice leaves no empty band behind.
    if (!d.ExibeCampoFatura)
        return;
    const TFat &fat = n.Cobr.Fat;
    QString pagamento = u"PAGAMENTO"_s;
    // The tolerance lets a version held as a double slightly under 4.0 still count as 4.0. From
    // that layout on, the row depends on a bill number alone and indPag is not consulted.
    if (n.infNFe.Versao >= 4.0 - 1e-9) {
        if (fat.nFat.isEmpty())
            return;
        pagamento = u"Fatura"_s;
    } else {
        // In older layouts the payment indicator picks the caption. Cash and term payments print a
        // row even without a bill number, while ipOutras needs one.
        switch (n.Ide.indPag) {
        case TpcnIndicadorPagamento::ipVista: pagamento = u"PAGAMENTO A VISTA"_s; break;
        case TpcnIndicadorPagamento::ipPrazo: pagamento = u"PAGAMENTO A PRAZO"_s; break;
        case TpcnIndicadorPagamento::ipOutras:
            if (fat.nFat.isEmpty())
                return;
            pagamento = u"OUTROS"_s;
            break;
        default: break;
        }
    }
    // Without a bill number just the payment column has text; the other four labels are still
    // created, but blank, so zero amounts are not shown for a bill that does not exist.
    const bool comNumero = !fat.nFat.isEmpty();
    Band &b = r.addBand(BandKind::Summary, u"rlbFaturaReal"_s, 37);
    texto(b, {0, 1, W, 12}, u"FATURA"_s, arial(8, true), Qt::AlignLeft, u"rlLabel30"_s);
    // The widths add up to 264, the W passed in, with columns starting at 0, 64, 116, 164 and 212.
    // Widening one means narrowing another. The three arrays are read with the same index and must
    // keep the same order.
    const double larguras[] = {64, 52, 48, 48, 52};
    const char16_t *titulos[] = {u"PAGAMENTO", u"NÚMERO", u"Valor", u"Desconto", u"Valor Liquido"};
    const QString valores[] = {pagamento, fat.nFat, FormatarMoeda(fat.vOrig), FormatarMoeda(fat.vDesc),
                               FormatarMoeda(fat.vLiq)};
    double x = 0;
    for (int i = 0; i < 5; ++i) {
        const bool mostra = i == 0 || comNumero;
        texto(b, {x, 13, larguras[i], 10}, mostra ? QString::fromUtf16(titulos[i]) : QString(), arial(7),
              i == 0 ? Qt::AlignLeft : Qt::AlignRight, u"rllFaturaTitulo%1"_s.arg(i + 1));
        texto(b, {x, 23, larguras[i], 12}, mostra ? valores[i] : QString(), arial(i == 0 ? 7 : 9),
              i == 0 ? Qt::AlignLeft : Qt::AlignRight, u"rllFatura%1"_s.arg(i + 1));
        x += larguras[i];
    }
    b.addLine({0, 36}, {W, 36});
}

// Every duplicate, one a row: a long list grows the band instead of
// stopping at the rows the form was drawn with.
void duplicatas(Report &r, const TVIVoNFeDANFeRL &d, const TNFe &n, double W)
{
    const TDupCollection &dups = n.Cobr.Dup;
    if (dups.Count() == 0 || !d.ExibeCampoDuplicata)
        return;
    // 26 for the headings, 13 a row and 2 spare at the foot. Three duplicates give 67, with rows
    // at 26, 39 and 52 and the last ending at 65. The 26 and 13 must match the row position
    // computed in the loop.
    Band &b = r.addBand(BandKind::Summary, u"rlbFatura"_s, 26 + 13 * dups.Count() + 2);
    texto(b, {0, 1, W, 12}, u"DUPLICATAS"_s, arial(8, true), Qt::AlignLeft, u"rlLabel40"_s);
    texto(b, {0, 13, 100, 10}, u"Nº DUPLICATA"_s, arial(7), Qt::AlignLeft, {});
    texto(b, {100, 13, 80, 10}, u"VENC."_s, arial(7), Qt::AlignRight, {});
    texto(b, {180, 13, W - 180, 10}, u"VALOR"_s, arial(7), Qt::AlignRight, {});
    b.addLine({0, 24}, {W, 24});
    for (int i = 0; i < dups.Count(); ++i) {
        const double y = 26 + 13 * i;
        // Label names count from 1, so the first row holds rllFatNum1, rllFatData1 and
        // rllFatValor1.
        const QString k = QString::number(i + 1);
        texto(b, {0, y, 100, 13}, dups[i].nDup, arial(9), Qt::AlignLeft, u"rllFatNum"_s + k);
        texto(b, {100, y, 80, 13}, FormatarData(dups[i].dVenc), arial(9), Qt::AlignRight, u"rllFatData"_s + k);
        texto(b, {180, y, W - 180, 13}, FormatarMoeda(dups[i].vDup), arial(9), Qt::AlignRight, u"rllFatValor"_s + k);
    }
}

// Margins come from the print options, but the drawing width W in each layout is a constant and
// does not adapt to them.
vx::report::PageSetup rolo(const TVIVoDFeReport &d, double larguraMm)
{
    return vx::report::PageSetup::roll(larguraMm).setMargins(d.MargemEsquerda, d.MargemSuperior, d.MargemDireita,
                                                            d.MargemInferior);
}

} // namespace

// --- Simplified -------------------------------------------------------------------

vx::report::PageSetup TfrlDANFeRLSimplificado::Pagina() const
{
    return rolo(fpDANFe, 90);
}

// The Etiqueta option swaps the item grid, totals, invoice, duplicates and tax line for a single
// total. The item callbacks hold references to fpNFe and fpDANFe, so this object and both members
// must outlive the running of the report.
void TfrlDANFeRLSimplificado::PrepararRelatorio(Report &r)
{
    const TVIVoNFeDANFeRL &d = fpDANFe;
    const TNFe &n = fpNFe;
    const bool etiqueta = d.Etiqueta;
    // The column positions further down are worked out for this width: the last item column starts
    // at 210 and is 54 wide.
    constexpr double W = 264;
    r.info().title = u"NF-e: "_s + numeroDoDocumento(d, n);

    // Key and protocol (first page only, as every title).
    Band &chave = r.addBand(BandKind::Title, u"rlb01_Chave"_s, 150);
    chave.setHeightMode(HeightMode::Grow);
    texto(chave, {0, 2, W, 18}, etiqueta ? u"DANFE Simplificado - Etiqueta"_s : u"DANFE Simplificado da NF-e"_s,
          times(13, true), Qt::AlignHCenter, u"rllTituloDANFE"_s);
    // The bars receive the digits of the ID alone, while the readable key below goes through
    // FormatarChaveAcesso.
    codigoDeBarras(chave, QRectF(2, 22, W - 4, 34), vx::TextFold::digitsOnly(n.infNFe.ID), u"RLBarcode1"_s);
    texto(chave, {0, 60, W, 18}, u"CHAVE DE ACESSO"_s, times(13, true), Qt::AlignLeft, u"rlLabel2"_s);
    texto(chave, {0, 78, W, 14}, vx::dfe::FormatarChaveAcesso(n.infNFe.ID), times(9), Qt::AlignHCenter,
          u"rllChave"_s);
    const TProtocolo p = protocolo(d, n);
    texto(chave, {0, 96, W, 18}, p.descricao, times(13), Qt::AlignLeft, u"rllTipoEmissao"_s);
    texto(chave, {0, 114, W, 18}, p.texto, times(13), Qt::AlignLeft, u"rllProtocolo"_s);

    // Issuer.
    Band &emitente = r.addBand(BandKind::Title, u"rlb02_Emitente"_s, 145);
    emitente.setHeightMode(HeightMode::Grow);
    emitente.addLine({0, 0}, {W, 0});
    vx::report::ImageControl &logo = emitente.addImage({(W - 88) / 2, 4, 88, 65}, vx::report::ImageMode::Stretch);
    logo.setName(u"RLiLogo"_s);
    // The logo spans 4 to 69, so 72 leaves a gap of 3 before the issuer's text. Both changes of
    // the logo below must also set this value.
    double topoMemo = 72;
    if (d.ExpandeLogoMarca) {
        QRectF caixa(2, 13, 284, 108);
        const TExpandirLogoMarcaConfig &c = d.ExpandeLogoMarcaConfig;
        // A configured width replaces the default box. The issuer's text then starts 3 below the
        // box actually used: the default box ends at 13 + 108 = 121, giving 124.
        if (c.Largura > 0)
            caixa.setRect(c.Esquerda, c.Topo, c.Largura, c.Altura);
        logo.setRect(caixa);
        emitente.setHeight(188);
        topoMemo = caixa.bottom() + 3;
    }
    // Must come after the enlargement step, because a missing logo overrides its height and text
    // position: the band shrinks to 80 and the text moves up to 4.
    if (!logo.load(d.Logo)) {
        emitente.setHeight(80);
        topoMemo = 4;
    }
    memo(emitente, {4, topoMemo, 255, 14}, linhasDoEmitente(d, n), times(11), u"rlmEmitente"_s)
        .setAutoHeight(true);

    // General data.
    Band &gerais = r.addBand(BandKind::Title, u"rlb03_DadosGerais"_s, 92);
    gerais.setHeightMode(HeightMode::Grow);
    gerais.addLine({0, 0}, {W, 0});
    texto(gerais, {0, 3, W, 20}, tipoDeEmissao(n), times(16), Qt::AlignHCenter, u"rllTipoEmissaoNFe"_s);
    entradaSaida(gerais, 50, 26, n);
    texto(gerais, {0, 52, W, 18}, numeroESerie(d, n), times(13), Qt::AlignHCenter, u"rllNumeroSerie"_s);
    texto(gerais, {0, 70, W, 18}, emissao(n), times(13), Qt::AlignHCenter, u"rllEmissao"_s);

    // Recipient and status.
    Band &dest = r.addBand(BandKind::Title, u"rlb04_Destinatario"_s, 60);
    dest.setHeightMode(HeightMode::Grow);
    dest.addLine({0, 0}, {W, 0});
    texto(dest, {0, 3, W, 18}, u"DESTINATÁRIO"_s, times(13, true), Qt::AlignLeft, u"rlLabel3"_s);
    const QString status = mensagemDeStatus(d, n);
    Label &msg = memo(dest, {0, 21, W, 18}, status, times(13), u"rllMsgTipoEmissao"_s);
    msg.setAutoHeight(true).setAlignment(Qt::AlignHCenter | Qt::AlignTop).setVisible(!status.isEmpty());
    // Starts at the same top as the status message and is tied to it with a gap of 2, so a status
    // of two lines pushes the recipient down instead of being printed over.
    memo(dest, {0, 21, W, 14}, linhasDoDestinatario(n), times(11), u"rlmDestinatario"_s)
        .setAutoHeight(true)
        .setFollow(&msg, 2);

    if (!etiqueta) {
        Band &cab = r.addBand(BandKind::ColumnHeader, u"rlb05a_Cab_Itens"_s, 34);
        cab.addLine({0, 0}, {W, 0});
        const QFont f = times(11);
        // These two tax regimes classify the item by CSOSN instead of CST. The flag selects both
        // the column heading and the code printed, which keeps them in step.
        const bool simples = n.Emit.CRT == TpcnCRT::crtSimplesNacional || n.Emit.CRT == TpcnCRT::crtMEI;
        // The code column has a configurable width and the description takes the rest. With 54,
        // the description starts at 86 and is 178 wide, ending at 264. The detail band repeats the
        // same sums so that its text lies under the headings.
        const double wCodigo = d.LarguraCodProd;
        texto(cab, {0, 2, 30, 14}, u"Item"_s, f, Qt::AlignLeft, u"rlLabel10"_s);
        texto(cab, {30, 2, wCodigo, 14}, u"Codigo"_s, f, Qt::AlignLeft, u"rlLabel11"_s);
        texto(cab, {32 + wCodigo, 2, W - 32 - wCodigo, 14}, u"Descrição do Produto"_s, f, Qt::AlignLeft,
              u"rlLabel12"_s);
        // Left edges of the second heading row; they must equal the left edges in valores below.
        const std::pair<double, const char16_t *> segunda[] = {{0, u"Cfop"},  {34, simples ? u"Csosn/Cst" : u"Cst"},
                                                               {84, u"Qtd"}, {124, u"Und"},
                                                               {154, u"V.Unit. (R$)"}, {210, u"V.Item (R$)"}};
        for (const auto &[x, t] : segunda)
            texto(cab, {x, 17, 56, 14}, QString::fromUtf16(t), f, Qt::AlignLeft, {});
        cab.addLine({0, 33}, {W, 33});

        // The source supplies just the number of rows, which makes the detail band repeat once per
        // item. Field lookups return an empty value, since each label fetches its data through the
        // row index.
        r.setDataSource(std::make_shared<vx::report::CallbackDataSource>(
            n.Det.Count(), [](int, const QString &) { return QVariant(); }));
        Band &desc = r.addBand(BandKind::Detail, u"rlb05b_Desc_Itens"_s, 34);
        desc.setHeightMode(HeightMode::Grow);
        // The explicit reference return type matters: with a deduced type the lambda would copy
        // the whole item on each call.
        auto det = [&n](const Context &c) -> const TDetCollectionItem & { return n.Det[c.row()]; };
        // Numbered by position in the list, not by a field of the item: row 0 prints 001.
        texto(desc, {0, 1, 30, 14}, {}, f, Qt::AlignLeft, u"rllItem"_s)
            .setText([](const Context &c) { return u"%1"_s.arg(c.row() + 1, 3, 10, QLatin1Char('0')); });
        texto(desc, {30, 1, wCodigo, 14}, {}, f, Qt::AlignLeft, u"rllCodigo"_s).setText([&d, det](const Context &c) {
            return d.ManterCodigo(det(c).Prod.cEAN, det(c).Prod.cProd);
        });
        Label &descricao = memo(desc, {32 + wCodigo, 1, W - 32 - wCodigo, 14}, {}, f, u"rlmDescricao"_s);
        descricao.setAutoHeight(true).setText([&d, &n, det](const Context &c) {
            QString t = det(c).Prod.xProd;
            const QString adicional = d.ManterinfAdProd(n, c.row());
            // Two line breaks leave a blank line between description and additional text; with no
            // additional text nothing is appended.
            if (!adicional.isEmpty())
                t += CRLF + CRLF + u" InfAd: "_s + adicional;
            return t;
        });
        // The order of these entries is the case order of the switch below, so a column moved or
        // inserted here must be moved there too.
        const std::tuple<double, double, Qt::Alignment, const char16_t *> valores[] = {
            {0, 34, Qt::AlignLeft, u"rllCFOP"},         {34, 50, Qt::AlignLeft, u"rllCST"},
            {84, 38, Qt::AlignRight, u"rllQuantidade"}, {124, 28, Qt::AlignHCenter, u"rllUnidade"},
            {154, 54, Qt::AlignRight, u"rllValorUnit"}, {210, 54, Qt::AlignRight, u"rllValorTotal"}};
        int coluna = 0;
        for (const auto &[x, w, a, nome] : valores) {
            Label &l = texto(desc, {x, 16, w, 14}, {}, f, a, QString::fromUtf16(nome));
            // The description can wrap over several lines; following it with a gap of 1 moves the
            // figures below its last line.
            l.setFollow(&descricao, 1);
            // coluna is captured by value, so each label keeps its own index after the loop has
            // moved on; a reference would refer to a local that is gone when the report runs.
            l.setText([&d, det, coluna, simples](const Context &c) -> QString {
                const TDetCollectionItem &it = det(c);
                switch (coluna) {
                case 0: return it.Prod.CFOP;
                case 1:
                    // The origin digit comes directly before the tax code: origin 0 with CSOSN 102
                    // reads 0102.
                    return OrigToStr(it.Imposto.ICMS.orig) +
                           (simples ? CSOSNIcmsToStr(it.Imposto.ICMS.CSOSN) : CSTICMSToStr(it.Imposto.ICMS.CST));
                case 2: return d.FormatarQuantidade(vx::dfe::Decimal::fromCurrency(it.Prod.qCom), true);
                case 3: return it.Prod.uCom;
                case 4: return d.FormatarValorUnitario(it.Prod.vUnCom);
                default: return FormatarMoeda(it.Prod.vProd);
                }
            });
            ++coluna;
        }
        Band &linha = r.addBand(BandKind::Summary, u"rlb05c_Lin_Itens"_s, 2);
        linha.addLine({0, 0}, {W, 0});

        Band &totais = r.addBand(BandKind::Summary, u"rlb06a_Totais"_s, 56);
        totais.setHeightMode(HeightMode::Grow);
        // Captions and figures are two separate memos of three lines in the same font, so they
        // line up only while both keep the same order and number of lines.
        memo(totais, {0, 2, 139, 50}, u"Qtde Total de Itens\nDesconto\nValor Total"_s, times(13), u"rlmDescricoes"_s);
        memo(totais, {W - 105, 2, 105, 50},
             QString::number(n.Det.Count()) + u'\n' + FormatarMoeda(n.Total.ICMSTot.vDesc) + u'\n' +
                 FormatarMoeda(n.Total.ICMSTot.vNF),
             times(13), u"rlmValores"_s)
            .setAlignment(Qt::AlignRight | Qt::AlignTop);
        totais.addLine({0, 55}, {W, 55});
        fatura(r, d, n, W);
        duplicatas(r, d, n, W);

        Band &tributos = r.addBand(BandKind::Summary, u"rlb06b_Tributos"_s, 40);
        tributos.addLine({0, 0}, {W, 0});
        const vx::Currency vTotTrib = n.Total.ICMSTot.vTotTrib;
        // The share of tax in the note's total, guarded against division by zero: 30.00 on a total
        // of 200.00 gives 15, while a total of zero gives 0.
        const double percentual = n.Total.ICMSTot.vNF > vx::Currency()
                                      ? vTotTrib.toDouble() / n.Total.ICMSTot.vNF.toDouble() * 100
                                      : 0;
        memo(tributos, {0, 3, W, 34},
             u"Valor aprox. dos tributos: "_s + FormatarMoeda(vTotTrib) + u'(' +
                 FormatarNumero(vx::Currency::fromDouble(percentual), 2) + u"%)(Fonte: IBPT)"_s,
             times(11), u"rllTributos"_s);
    } else {
        Band &total = r.addBand(BandKind::Summary, u"rlb06a_Totais_Etiqueta"_s, 24);
        total.addLine({0, 0}, {W, 0});
        texto(total, {0, 3, 180, 18}, u"VALOR TOTAL DA NOTA FISCAL:"_s, times(13), Qt::AlignLeft, u"rlLabel20"_s);
        texto(total, {180, 3, W - 180, 18}, FormatarMoeda(n.Total.ICMSTot.vNF), times(13), Qt::AlignRight,
              u"rllValorTotalEtiqueta"_s);
    }

    Band &adicionais = r.addBand(BandKind::Summary, u"RLBand1"_s, 40);
    adicionais.setHeightMode(HeightMode::Grow);
    adicionais.addLine({0, 0}, {W, 0});
    // On a label the text keeps its fixed height of 34; otherwise the memo grows with the
    // additional information.
    memo(adicionais, {0, 3, W, 34}, dadosAdicionais(n), times(13), u"rlmDadosAdicionais"_s).setAutoHeight(!etiqueta);
    if (etiqueta) {
        // Reuses the band name of the item branch. Just one of the two branches runs, so the name
        // occurs once in a report.
        Band &linha = r.addBand(BandKind::Summary, u"rlb05c_Lin_Itens"_s, 2);
        linha.addLine({0, 0}, {W, 0});
    }
}

// --- Label ------------------------------------------------------------------------

vx::report::PageSetup TfrlDANFeRLEtiqueta::Pagina() const
{
    return rolo(fpDANFe, 110).setMinimumHeightMm(160);
}

// Uses no data source, item band or totals; everything but the closing line sits in title bands.
// The Etiqueta option changes nothing here except the heading text.
void TfrlDANFeRLEtiqueta::PrepararRelatorio(Report &r)
{
    const TVIVoNFeDANFeRL &d = fpDANFe;
    const TNFe &n = fpNFe;
    constexpr double W = 340;
    r.info().title = u"NF-e: "_s + numeroDoDocumento(d, n);

    // Issuer with the general data.
    Band &emitente = r.addBand(BandKind::Title, u"rlb02_Emitente"_s, 150);
    emitente.setHeightMode(HeightMode::Grow);
    emitente.addLine({0, 0}, {W, 0});
    vx::report::ImageControl &logo = emitente.addImage({5, 3, double(d.TamanhoLogoWidth), double(d.TamanhoLogoHeight)},
                                                       vx::report::ImageMode::Stretch);
    logo.setName(u"RLiLogo"_s);
    const TExpandirLogoMarcaConfig &c = d.ExpandeLogoMarcaConfig;
    // The configured box applies when both sides are positive; otherwise the logo keeps the size
    // from the TamanhoLogo options.
    if (c.Largura > 0 && c.Altura > 0)
        logo.setRect({double(c.Esquerda), double(c.Topo), double(c.Largura), double(c.Altura)});
    // Evaluated after the box is set, so a logo that loads into a box without area counts as
    // absent and does not affect the text position.
    const bool temLogo = logo.load(d.Logo) && logo.rect().width() > 0 && logo.rect().height() > 0;
    // The right column runs from 134 to 340, beside the logo. Its rows are stacked by fixed tops
    // and the last one, the issue date, ends at 108.
    invertido(emitente, {W - 206, 3, 206, 20}, d.Etiqueta ? u"DANFE Etiqueta"_s : u"DANFE Simplificada"_s,
              u"rllTituloDANFE"_s);
    texto(emitente, {W - 206, 25, 206, 20}, tipoDeEmissao(n), times(16), Qt::AlignHCenter, u"rllTipoEmissaoNFe"_s);
    entradaSaida(emitente, W - 180, 47, n);
    texto(emitente, {W - 206, 72, 206, 18}, numeroESerie(d, n), times(13), Qt::AlignHCenter, u"rllNumeroSerie"_s);
    texto(emitente, {W - 206, 90, 206, 18}, emissao(n), times(13), Qt::AlignHCenter, u"rllEmissao"_s);
    // 112 clears the right column, and a taller logo pushes the text further: a bottom at 123
    // gives 126, while one at 68 leaves it at 112.
    const double topoMemo = temLogo ? std::max(112.0, logo.rect().bottom() + 3) : 112;
    memo(emitente, {4, topoMemo, 332, 14}, linhasDoEmitente(d, n), times(11), u"rlmEmitente"_s).setAutoHeight(true);

    // Key and protocol.
    Band &chave = r.addBand(BandKind::Title, u"rlb01_Chave"_s, 140);
    chave.setHeightMode(HeightMode::Grow);
    invertido(chave, {0, 2, W, 20}, u"Chave de Acesso para Consulta"_s, u"rlLabel5"_s);
    texto(chave, {0, 26, W, 18}, vx::dfe::FormatarChaveAcesso(n.infNFe.ID), times(13), Qt::AlignHCenter,
          u"rllChave"_s);
    codigoDeBarras(chave, QRectF(3, 46, 334, 36), vx::TextFold::digitsOnly(n.infNFe.ID), u"RLBarcode1"_s);
    const TProtocolo p = protocolo(d, n);
    texto(chave, {0, 88, W, 18}, p.descricao, times(13), Qt::AlignLeft, u"rllTipoEmissao"_s);
    texto(chave, {0, 106, W, 18}, p.texto, times(13), Qt::AlignLeft, u"rllProtocolo"_s);

    // Recipient and status.
    Band &dest = r.addBand(BandKind::Title, u"rlb04_Destinatario"_s, 70);
    dest.setHeightMode(HeightMode::Grow);
    dest.addLine({0, 0}, {W, 0});
    invertido(dest, {0, 2, W, 20}, u"Destinatário"_s, u"rlLabel3"_s);
    const QString status = mensagemDeStatus(d, n);
    Label &msg = memo(dest, {0, 25, W, 18}, status, times(13), u"rllMsgTipoEmissao"_s);
    msg.setAutoHeight(true).setAlignment(Qt::AlignHCenter | Qt::AlignTop).setVisible(!status.isEmpty());
    // Shares its top with the status message and follows it, as in the other layout, so the two do
    // not overlap.
    memo(dest, {0, 25, W, 14}, linhasDoDestinatario(n), times(11), u"rlmDestinatario"_s)
        .setAutoHeight(true)
        .setFollow(&msg, 2);

    // Complementary information.
    Band &adicionais = r.addBand(BandKind::Title, u"RLBand1"_s, 60);
    adicionais.setHeightMode(HeightMode::Grow);
    adicionais.addLine({0, 0}, {W, 0});
    invertido(adicionais, {0, 2, W, 20}, u"Dados Adicionais"_s, u"rlLabel6"_s);
    Label &info = memo(adicionais, {0, 25, W, 18}, dadosAdicionais(n), times(13), u"rlmDadosAdicionais"_s);
    info.setAutoHeight(true);
    // Drawn at the same top as the additional text but tied to it, so the dot lands after that
    // text however many lines it takes.
    texto(adicionais, {0, 25, 10, 18}, u"."_s, times(13), Qt::AlignLeft, u"rlLabel7"_s).setFollow(&info);
    Band &linha = r.addBand(BandKind::Summary, u"rlb05c_Lin_Itens"_s, 2);
    linha.addLine({0, 0}, {W, 0});
}

} // namespace vx::nfe
