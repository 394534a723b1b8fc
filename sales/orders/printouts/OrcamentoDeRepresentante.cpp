/*
 * Loads a representative's quote or order into one common structure and lays it out as an A4
 * report. Both readers rename their columns to the same names, then share CompletarDocumento for
 * the lines, parties and due dates. The report builder therefore needs no database and looks at
 * the document's kind in just a few places. The header must be read first, since the later lookups
 * take their keys from it. GravarOrcamentoDeRepresentante joins layout, logo and saving in one
 * call.
 */
#include "sales/orders/printouts/OrcamentoDeRepresentante.h"

#include "core/db/Session.h"
#include "core/report/Controls.h"
#include "core/report/DataSource.h"
#include "core/report/PageSetup.h"
#include "core/report/Report.h"
#include "core/util/Documents.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "core/util/Numbers.h"
#include "core/util/Texts.h"
#include "core/util/VendrixHome.h"
#include "sales/orders/printouts/ArquivoDoRelatorio.h"
#include "sales/orders/printouts/RelatorioDoPedido.h"

#include <QFile>

#include <optional>

namespace vx::sales::impressos {

using namespace Qt::StringLiterals;
using report::BandKind;

namespace {

// Whole units of `quantidade` over `tamanho`, rounded up, in exact arithmetic.
qint64 PorTamanhoArredondadoParaCima(Currency quantidade, Currency tamanho)
{
    // Both raw values carry the same scale, which cancels in the division and leaves whole units.
    // Adding t - 1 first rounds up: 25 in packs of 12 give 3, and 24 give 2.
    const qint64 q = quantidade.raw(), t = tamanho.raw();
    // A missing size counts as no units and never reaches the division.
    if (t <= 0 || q <= 0)
        return 0;
    return (q + t - 1) / t;
}

QString semZerosAFinal(QString t)
{
    // Without this test a whole number such as "100" would lose its own zeros. With a comma,
    // "12,50" becomes "12,5" and "3,00" becomes "3", the bare comma going last.
    if (!t.contains(u','))
        return t;
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u','))
        t.chop(1);
    return t;
}

// A code column the quote keeps as text: blank is "none"; anything but a
// whole number stops the printout.
std::optional<qint64> codigoDoOrcamento(const QString &valor, const QString &oQue)
{
    const QString t = valor.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Zero is a number like any other here and is returned as a code; "none" is the blank column
    // alone.
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok)
        throw Error(u"O código %1 \"%2\" do orçamento não é um número."_s.arg(oQue, t));
    return n;
}

} // namespace

// Shows up to four decimals and no more than the value has: 1,2500 prints as "1,25".
QString NumeroCurto(Currency v)
{
    return semZerosAFinal(v.toString(4, false));
}

// For an order this is a stored column; for a quote LerOrcamentoDeRepresentante works it out and
// puts it in the header under the same name.
Currency DadosDoOrcamentoDeRepresentante::totalDosItens() const
{
    return cabecalho.m("TOTPRO_V");
}

QString DadosDoOrcamentoDeRepresentante::percentualDoDescontoComercial() const
{
    const Currency itens = totalDosItens();
    // Avoids dividing by zero for a document with no items total.
    if (itens <= Currency())
        return u"0"_s;
    // A discount of 15,00 on items of 120,00 gives 12,5, and 10,00 on 300,00 gives 3,33.
    return semZerosAFinal((cabecalho.m("VDESC_V") * 100 / itens).roundedHalfAwayFromZero(2).toString(2, false));
}

// The rate applies to TOTVEN_V as the header holds it when the report is laid out: 2 on 1500,00
// gives "30,00". For an order read with its screen that total already includes the delivery fee.
QString DadosDoOrcamentoDeRepresentante::valorDaTaxaFinanceira() const
{
    const Currency taxa = cabecalho.m("TXFIN_V");
    if (taxa <= Currency())
        return u"0,00"_s;
    return (taxa / 100 * cabecalho.m("TOTVEN_V")).toString(2, false);
}

namespace {

// The header columns both readers deliver under the same names: customer,
// salesperson, payment form and type.
QString colunasDoCliente()
{
    // Both queries must use the aliases C, V, F and T for these tables. The list ends in a blank
    // because FROM is appended straight after it.
    return u"C.DECLI, C.ENDCLI, C.NUMCLI, C.BAICLI, C.CIDCLI, C.ESTCLI, C.CEPCLI, C.DDDCLI, C.FONECLI, C.FAXCLI, C.EMAILCLI, "
    "C.CNPJ_CPFCLI, C.INSC_RGCLI, C.SUFRAMA, C.ENDCOB, C.BAICOB, C.CEPCOB, C.CIDCOB, C.ESTCOB, V.DEVEN, F.DEFPG, T.DETPG "_s;
}

// Lines (with their item's sizes and supplier), the supplier of the first
// line, the payment form's due dates from `base`, the carrier, works site and
// consignee the header names.
void CompletarDocumento(Session &s, DadosDoOrcamentoDeRepresentante &d, const QList<Registro> &itens, const QDate &base,
                        const QString &consignatarias)
{
    // The caller has filled this header already; the company, payment form, total, carrier, site
    // and consignee below are all looked up through it.
    const Registro &c = d.cabecalho;
    d.empresa = lerRegistro(s, u"SELECT * FROM T_EMP WHERE CDEMP = ?"_s, {c.i("CDEMP_V")});
    for (const Registro &i : itens) {
        LinhaDoOrcamento l;
        l.item = i;
        const Currency qtde = i.m("QTDE");
        // An item without a pack size counts as packed one by one, so 2,5 units give 3 boxes.
        Currency embalagem = i.m("QTEMBITEM");
        if (embalagem <= Currency())
            embalagem = Currency::fromInt(1);
        l.caixas = PorTamanhoArredondadoParaCima(qtde, embalagem);
        // Only an order falls back to one unit per pallet. With no pallet size, 30 units count as
        // 30 pallets in an order and as none in a quote.
        Currency pallet = i.m("QTDEPALLET");
        if (d.pedido && pallet <= Currency())
            pallet = Currency::fromInt(1);
        l.pallets = PorTamanhoArredondadoParaCima(qtde, pallet);
        l.total = TruncaCentavos(i.m("PRECO") * qtde);
        // The document's totals are gathered while the lines are built, so they cover exactly the
        // lines that will be printed.
        d.caixas += l.caixas;
        d.pallets += l.pallets;
        d.quantidade += qtde;
        d.linhas << l;
    }
    // The first line speaks for the whole document: its supplier fills the supplier block. With no
    // lines the record stays empty, and calling first() on an empty list is not allowed.
    if (!itens.isEmpty())
        d.fornecedor = lerRegistro(s, u"SELECT * FROM T_FOR WHERE CDFOR = ? AND CDEMP = ?"_s,
                                   {itens.first().i("CDFOR"), itens.first().i("EMPFOR")});
    // Instalments without a number of days are left out. The date is the base plus the days, so 30
    // days from 10 May is 9 June, and the value is the percentage of the total, rounded to cents
    // for each instalment. No rows leave the list empty, which the report prints as a cash sale.
    for (const Registro &p : lerRegistros(s, u"SELECT DIASVENCTO, PERCPARC FROM T_FPGTO2 WHERE CDFPGTO = ? AND "
                                             "DIASVENCTO IS NOT NULL ORDER BY SEQPARC, DIASVENCTO"_s,
                                          {c.i("CDFPG_V")}))
        d.vencimentos << VencimentoDoOrcamento{base.addDays(p.i("DIASVENCTO")),
                                               (c.m("TOTVEN_V") * p.m("PERCPARC") / 100).roundedHalfAwayFromZero(2)};
    // The carrier's code comes without a company, so the same code may exist in several; the one
    // with the lowest CDEMP is taken. An unknown code leaves the carrier empty, while one that is
    // not a number throws.
    if (const auto transp = codigoDoOrcamento(c.bruto("CDTRSP"), u"da transportadora"_s)) {
        const QList<Registro> t = lerRegistros(s, u"SELECT * FROM T_FOR WHERE CDFOR = ? ORDER BY CDEMP"_s, {*transp});
        if (!t.isEmpty())
            d.transportadora = t.first();
    }
    // Works sites belong to the company of the document, unlike the carrier above.
    if (const auto obra = codigoDoOrcamento(c.bruto("CDOBRA"), u"da obra"_s))
        d.obra = lerRegistro(s, u"SELECT * FROM T_OBRAS WHERE CDEMP = ? AND CDOBRA = ?"_s, {c.i("CDEMP_V"), *obra});
    // The query text is the caller's choice, but it must take the code as its one parameter.
    if (c.i("CODCONSIG") > 0)
        d.consignataria = lerRegistro(s, consignatarias, {c.i("CODCONSIG")});
}

} // namespace

DadosDoOrcamentoDeRepresentante LerOrcamentoDeRepresentante(Session &s, qint64 cdorc, int cdemp,
                                                            const std::optional<TelaDoOrcamento> &tela)
{
    // The titles and the optional screen values are what tell the report which document it has;
    // the rest is read through the shared column names.
    DadosDoOrcamentoDeRepresentante d;
    d.titulo = u"ORÇAMENTO Nº"_s;
    d.tela = tela;
    // The aliases give the quote's columns the names an order uses, such as TOTAL as TOTVEN_V. A
    // column added for the report has to be selected under the same name in both readers. Left
    // joins keep the quote when its customer, salesperson or payment form is not found.
    d.cabecalho = lerRegistro(
        s,
        u"SELECT O.CDORC AS NRVEN_V, O.CDEMP AS CDEMP_V, O.DATA AS EMISVEN_V, O.CDCLI AS CDCLI_V, O.DESCONTO AS VDESC_V, "
        "O.TOTAL AS TOTVEN_V, O.OBS AS OBSVEN_V, O.ENTREGA AS PRZENT_V, O.DESCICMS, O.DESCIPI, O.DESCCOFINS, O.DESCPIS, "
        "O.PDESCICMS, O.PDESCIPI, O.PDESCCOFINS, O.PDESCPIS, O.PESOBR, O.FPG AS CDFPG_V, O.TXFIN_V, O.VENCPORENT, "
        "O.CDTRSP, O.CDOBRA, O.CODCONSIG, O.FRETETRANSP, O.TIPOTRANSPORTE, O.LOCALENTREGATRANSP, O.FRETECONSIG, "
        "O.TIPOTRANSPORTECONSIG, O.LOCALENTREGACONSIG, C.CONTATO, "_s
            + colunasDoCliente()
            + u"FROM T_ORC O LEFT JOIN T_CLI C ON C.CDCLI = O.CDCLI AND C.CDEMP = O.EMPCLI "
              "LEFT JOIN T_VENDE V ON V.CDVEN = O.CDVEN LEFT JOIN T_FPGTO F ON F.CDFPG = O.FPG "
              "LEFT JOIN T_TPGTO T ON T.CDTPG = O.TPG WHERE O.CDORC = ? AND O.CDEMP = ?"_s,
        {cdorc, cdemp});
    if (!d.cabecalho.existe())
        throw Error(u"O orçamento %1 não foi encontrado."_s.arg(cdorc));
    // With a total of 900,00, a commercial discount of 50,00 and tax discounts of 30,00, the items
    // total becomes 980,00. The commercial discount percentage is later taken over this figure.
    Registro &c = d.cabecalho;
    // A quote keeps no items total: its total plus the commercial and tax discounts.
    c.definir("TOTPRO_V", (c.m("TOTVEN_V") + c.m("VDESC_V") + c.m("DESCICMS") + c.m("DESCIPI") + c.m("DESCCOFINS")
                           + c.m("DESCPIS"))
                              .toVariant());
    // Raw materials are left out of a quote. The separate null test is needed because in SQL a
    // null MP does not satisfy <> 'S'. The inner join also drops lines whose item has no row in
    // T_ITENS.
    const QList<Registro> itens = lerRegistros(
        s,
        u"SELECT I.CDITEM, I.DEITEM, I.UND, I.QTDE, I.PRECO, I.MP, B.QTEMBITEM, B.QTDEPALLET, B.COD_DO_FAB, B.CDFOR, "
        "B.EMPFOR FROM T_ITORC I INNER JOIN T_ITENS B ON B.CDITEM = I.CDITEM AND B.CDEMP = I.EMPITEM "
        "WHERE I.CDORC = ? AND I.EMPORC = ? AND (I.MP IS NULL OR I.MP <> 'S') ORDER BY I.SEQ"_s,
        {cdorc, cdemp});
    // The quote itself says whether its due dates run from delivery or from issue; for an order
    // the caller says so.
    const QDate base = (c.sim("VENCPORENT") ? c.d("PRZENT_V") : c.d("EMISVEN_V")).date();
    // Consignees of quotes are kept among the suppliers of company 1 when a
    // quote is reprinted; the screen that recorded it names one by its code.
    CompletarDocumento(s, d, itens, base,
                       tela ? u"SELECT * FROM T_FOR WHERE CDFOR = ?"_s
                            : u"SELECT * FROM T_FOR WHERE CDFOR = ? AND CDEMP = 1"_s);
    return d;
}

DadosDoOrcamentoDeRepresentante LerPedidoDeRepresentante(Session &s, qint64 nrven, int cdemp, bool vencePelaEntrega,
                                                         const std::optional<TelaDoPedido> &tela)
{
    DadosDoOrcamentoDeRepresentante d;
    d.titulo = u"PRÉ-VENDA Nº"_s;
    // Set before CompletarDocumento runs, because the pallet count there depends on it.
    d.pedido = true;
    d.cabecalho = lerRegistro(
        s,
        u"SELECT P.NRVEN_V, P.CDEMP_V, P.EMISVEN_V, P.CDCLI_V, P.TOTPRO_V, P.VDESC_V, P.TOTVEN_V, P.OBSVEN_V, P.PRZENT_V, "
        "P.DESCICMS_V AS DESCICMS, P.DESCIPI_V AS DESCIPI, P.DESCCOFINS_V AS DESCCOFINS, P.DESCPIS_V AS DESCPIS, "
        "P.PDESCICMS_V AS PDESCICMS, P.PDESCIPI_V AS PDESCIPI, P.PDESCCOFINS_V AS PDESCCOFINS, "
        "P.PDESCPIS_V AS PDESCPIS, P.PESOVOL_V AS PESOBR, P.CDFPG_V, P.TXFIN_V, P.CDTRSP_V AS CDTRSP, P.CDOBRA, "
        "P.CODCONSIG, P.FRETETRANSP, P.TIPOTRANSPORTE, P.LOCALENTREGATRANSP, P.FRETECONSIG, P.TIPOTRANSPORTECONSIG, "
        "P.LOCALENTREGACONSIG, C.RESPCLI AS CONTATO, P.NRPEDCLI_V, P.EMPCLI, C.COMPCLI, C.PREFCLI, P.VLR_ACRESC, "_s
            + colunasDoCliente()
            + u"FROM T_VENDAS P LEFT JOIN T_CLI C ON C.CDCLI = P.CDCLI_V AND C.CDEMP = P.EMPCLI "
              "LEFT JOIN T_VENDE V ON V.CDVEN = P.CDVEN_V LEFT JOIN T_FPGTO F ON F.CDFPG = P.CDFPG_V "
              "LEFT JOIN T_TPGTO T ON T.CDTPG = P.CDTPG_V WHERE P.NRVEN_V = ? AND P.CDEMP_V = ?"_s,
        {nrven, cdemp});
    if (!d.cabecalho.existe())
        throw Error(u"Pedido %1 não encontrado."_s.arg(nrven));
    const Registro &c = d.cabecalho;
    // Raw materials do come back from this query, unlike that of the quote; the screen's settings
    // below decide about them, and without a screen they all stay. Lines whose ST is neither null
    // nor 'S' are left out.
    QList<Registro> itens = lerRegistros(
        s,
        u"SELECT I.CDITEM_IV AS CDITEM, I.DEITEM_IV AS DEITEM, I.UNDITEM_IV AS UND, I.QTDESOL_IV AS QTDE, "
        "I.PRECPRA_IV AS PRECO, I.MP, B.QTEMBITEM, B.QTDEPALLET, B.COD_DO_FAB, B.CDFOR, B.EMPFOR "
        "FROM T_ITSVEN I INNER JOIN T_ITENS B ON B.CDITEM = I.CDITEM_IV AND B.CDEMP = I.EMPITEM "
        "WHERE I.NRVEN_IV = ? AND I.EMPVEN = ? AND (I.ST IS NULL OR I.ST = 'S') ORDER BY I.REGISTRO"_s,
        {nrven, cdemp});
    if (tela) {
        // When the screen gives no percentages, the order's own are formatted the way its edits
        // would show them, so that a zero becomes "0,00" and its note is not printed. They are
        // given by position: IPI, ICMS, PIS, COFINS.
        d.tela = tela->percentuais.value_or(TelaDoOrcamento{DinheiroExibido(c.m("PDESCIPI")), DinheiroExibido(c.m("PDESCICMS")),
                                                            DinheiroExibido(c.m("PDESCPIS")),
                                                            DinheiroExibido(c.m("PDESCCOFINS"))});
        QList<Registro> listados;
        // Each line is a copy, since its price may be replaced before it is kept.
        for (Registro i : std::as_const(itens)) {
            if (i.sim("MP")) {
                if (!tela->materiasPrimas)
                    continue;
                // The raw material stays on the page with its quantity but with price and total at
                // zero.
                if (!tela->precoDasMateriasPrimas)
                    i.definir("PRECO", 0);
            }
            listados << i;
        }
        // Replacing the list before CompletarDocumento keeps hidden raw materials out of the box,
        // pallet and quantity totals, and out of the choice of supplier.
        itens = listados;
        // EnderecoPelaReferencia works on a recorded order, so the header stands in for both its
        // sale and its customer. The four address columns are then copied back into the header,
        // which is all the report reads.
        PedidoGravado p;
        p.venda = c;
        p.cliente = c;
        EnderecoPelaReferencia(s, p);
        for (const char *coluna : {"ENDCLI", "BAICLI", "PREFCLI", "NUMCLI"})
            d.cabecalho.definir(coluna, p.cliente.valor(coluna));
    }
    // Used for the instalments only; the issue date printed at the top is not changed by it.
    const QDate base = (vencePelaEntrega ? c.d("PRZENT_V") : c.d("EMISVEN_V")).date();
    CompletarDocumento(s, d, itens, base, u"SELECT * FROM T_FOR WHERE CDFOR = ?"_s);
    // The screen's page totals what the customer pays, the delivery fee with
    // it; the due dates above stay over the order's own total.
    if (tela)
        d.cabecalho.definir("TOTVEN_V", (c.m("TOTVEN_V") + c.m("VLR_ACRESC")).toVariant());
    return d;
}

std::unique_ptr<report::Report> RelatorioDoOrcamentoDeRepresentante(const DadosDoOrcamentoDeRepresentante &d,
                                                                    const QString &logotipo)
{
    // The caller owns the report and still has to build it. Values are copied into labels and rows
    // as text, so the layout does not depend on d afterwards.
    auto r = std::make_unique<report::Report>(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    const Registro &c = d.cabecalho, &e = d.empresa, &f = d.fornecedor, &o = d.obra;
    // Padded with zeros to six digits: 1523 becomes 001523.
    const QString numero = u"%1"_s.arg(c.i("NRVEN_V"), 6, 10, QChar(u'0'));
    r->info().title = d.titulo + u" "_s + numero;
    // Usable width: the 210 mm of an A4 page less the two side margins of 10.
    const double L = 190;

    // The detail band fetches its values by these names, so they must match the list of fields
    // used there.
    auto linhas = std::make_shared<report::TableDataSource>(
        QStringList{u"ITEM"_s, u"CDITEM"_s, u"REF"_s, u"DEITEM"_s, u"UND"_s, u"QTDE"_s, u"PRECO"_s, u"TOTAL"_s});
    int n = 0;
    // The values follow the order of the names above and are already formatted text. Quantities
    // lose their trailing zeros, so 12,500 shows as 12,5.
    for (const LinhaDoOrcamento &l : d.linhas)
        linhas->addRow({QString::number(++n), u"%1"_s.arg(l.item.i("CDITEM"), 6, 10, QChar(u'0')), l.item.t("COD_DO_FAB"),
                        l.item.t("DEITEM"), l.item.t("UND"), semZerosAFinal(l.item.m("QTDE").toString(3, true)),
                        DinheiroExibido(l.item.m("PRECO")), DinheiroExibido(l.total)});
    r->setDataSource(linhas);

    // The height is not known yet: it starts at zero and is set once the last row of the header
    // has been placed.
    report::Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 0);
    report::ImageControl &img = cab.addImage({2, 1, 50, 20}, report::ImageMode::Fit);
    img.setName(u"QRImage2"_s);
    // With no picture at that path the control stays in place, empty, and the rest of the header
    // does not move.
    if (!logotipo.isEmpty() && QFile::exists(logotipo))
        img.load(logotipo);
    // The registered name stands in when the trade name is blank. The same text is printed under
    // the signature line in the footer.
    const QString fantasia = e.t("FANTEMP").isEmpty() ? e.t("DEEMP") : e.t("FANTEMP");
    cab.addLabel({55, 2, 80, 5}, fantasia).setFont(FonteDoRelatorio(10, true));
    cab.addLabel({138, 2, 30, 5}, d.titulo).setFont(FonteDoRelatorio(10, true)).setName(u"QRLabel204"_s);
    cab.addLabel({168, 2, 21, 5}, numero).setFont(FonteDoRelatorio(10, true)).setAlignment(Qt::AlignRight);
    cab.addLabel({138, 8, 25, 4}, u"DATA"_s).setFont(FonteDoRelatorio(7, true));
    cab.addLabel({163, 8, 26, 4}, c.d("EMISVEN_V").date().toString(u"dd/MM/yyyy"_s)).setFont(FonteDoRelatorio(7));
    cab.addLabel({138, 12, 25, 4}, u"VALIDADE"_s).setFont(FonteDoRelatorio(7, true));
    cab.addLabel({163, 12, 26, 4}, u"5 dias úteis"_s).setFont(FonteDoRelatorio(7));
    // A function rather than a text, because the page number is known only while each page is
    // produced.
    cab.addLabel({138, 16, 51, 4}, [](const report::Context &x) { return u"Página: "_s + QString::number(x.page()); })
        .setFont(FonteDoRelatorio(7));

    const auto par = [&](double x, double y, const QString &rotulo, double w, const QString &valor) -> report::Label & {
        // The caption's width is estimated from its length and the value gets what remains of w.
        // "CNPJ:" has 5 characters and takes 10, so of 40 the value keeps 30. A longer caption
        // therefore needs a larger w.
        const double wr = 2.0 + 1.6 * rotulo.size();
        cab.addLabel({x, y, wr, 4}, rotulo).setFont(FonteDoRelatorio(7, true));
        return cab.addLabel({x + wr, y, w - wr, 4}, valor).setFont(FonteDoRelatorio(7));
    };
    // The letterhead of the issuing company, one line each across the page.
    const QString ddd = e.t("DDDEMP");
    cab.addLabel({2, 21.5, 186, 3.5},
                 fantasia + u" | "_s + e.t("ENDEMP") + u", "_s + e.t("NUMEMP") + u" | "_s + e.t("BAIEMP") + u" "_s
                     + e.t("CIDEMP") + u" "_s + e.t("ESTEMP") + u" | CEP "_s + e.t("CEPEMP") + u" | Fone: ("_s + ddd
                     + u") "_s + e.t("FONEMP") + u" | Fax ("_s + ddd + u")"_s + e.t("FAXEMP"))
        .setFont(FonteDoRelatorio(6))
        .setName(u"QRLabel117"_s);
    cab.addLabel({2, 25, 186, 3.5}, e.t("WWWEMP") + u" | "_s + e.t("EMAILEMP"))
        .setFont(FonteDoRelatorio(6))
        .setName(u"QRLabel118"_s);
    // From here y is the running position. Steps of 4 go to the next row, and steps of 6 open a
    // new block with a rule drawn one unit above it.
    double y = 30;
    cab.addLine({0, y - 1}, {L, y - 1});
    // Without a supplier the test leaves the value blank instead of printing a lone dash; the
    // country further down is guarded in the same way.
    par(2, y, u"Fornecedor:"_s, 110,
        f.existe() ? f.t("CDFOR") + u" - "_s + f.t("DEFOR") : QString());
    // Stored numbers may carry punctuation, so they are reduced to digits before being formatted.
    par(112, y, u"CNPJ:"_s, 40, f.existe() ? FormataCpfCnpj(SoNumeros(f.bruto("CNPJ_CPFFOR"))) : QString());
    par(152, y, u"I.E.:"_s, 38, f.t("INSC_RGFOR"));
    y += 4;
    par(2, y, u"Endereço:"_s, 110, f.t("ENDFOR"));
    par(112, y, u"Bairro:"_s, 78, f.t("BAIFOR"));
    y += 4;
    par(2, y, u"Cidade:"_s, 70, f.t("CIDFOR"));
    par(72, y, u"Estado:"_s, 25, f.t("ESTFOR"));
    par(97, y, u"País:"_s, 40, f.existe() ? u"BRASIL"_s : QString());
    par(137, y, u"CEP:"_s, 53, f.t("CEPFOR"));
    y += 4;
    par(2, y, u"Fone:"_s, 50, (f.t("DDDFOR") + u" "_s + f.t("FONEFOR")).trimmed());
    par(52, y, u"Fax:"_s, 40, f.t("FAXFOR"));
    par(92, y, u"Email:"_s, 98, f.t("EMAILFOR"));

    y += 6;
    cab.addLine({0, y - 1}, {L, y - 1});
    par(2, y, u"Cliente:"_s, 110, u"%1"_s.arg(c.i("CDCLI_V"), 6, 10, QChar(u'0')) + u" "_s + c.t("DECLI"));
    par(112, y, u"Contato:"_s, 78, c.t("CONTATO"));
    y += 4;
    par(2, y, u"CNPJ/CPF:"_s, 70, FormataCpfCnpj(SoNumeros(c.bruto("CNPJ_CPFCLI"))));
    par(72, y, u"RG/IE:"_s, 60, c.t("INSC_RGCLI"));
    par(132, y, u"Suframa:"_s, 58, c.t("SUFRAMA"));
    y += 4;
    par(2, y, u"Endereço:"_s, 100, c.t("ENDCLI"));
    par(102, y, u"No: "_s, 25, c.t("NUMCLI"));
    par(127, y, u"Bairro:"_s, 63, c.t("BAICLI"));
    y += 4;
    par(2, y, u"Cidade:"_s, 80, c.t("CIDCLI"));
    par(82, y, u"Estado:"_s, 30, c.t("ESTCLI"));
    par(112, y, u"CEP:"_s, 78, c.t("CEPCLI"));
    y += 4;
    par(2, y, u"Fone:"_s, 50, (c.t("DDDCLI") + u" "_s + c.t("FONECLI")).trimmed());
    par(52, y, u"Fax"_s, 40, c.t("FAXCLI"));
    par(92, y, u"E-mail:"_s, 98, c.t("EMAILCLI"));
    y += 4;
    par(2, y, u"Endereço de Cobrança:"_s, 110, c.t("ENDCOB"));
    par(112, y, u"Bairro:"_s, 78, c.t("BAICOB"));
    y += 4;
    par(2, y, u"Cidade:"_s, 80, c.t("CIDCOB"));
    par(82, y, u"CEP:"_s, 50, c.t("CEPCOB"));
    par(132, y, u"UF.:"_s, 58, c.t("ESTCOB"));

    y += 6;
    cab.addLine({0, y - 1}, {L, y - 1});
    par(2, y, u"Dados da Obra:"_s, 110, o.t("DEOBRA"));
    par(112, y, u"E-mail:"_s, 78, o.t("EMAILOBRA"));
    y += 4;
    par(2, y, u"Endereço:"_s, 100, o.t("ENDOBRA"));
    par(102, y, u"Bairro:"_s, 50, o.t("BAIOBRA"));
    par(152, y, u"CEP:"_s, 38, o.t("CEPOBRA"));
    y += 4;
    par(2, y, u"Fone:"_s, 45, o.t("FONEOBRA"));
    par(47, y, u"Celular:"_s, 45, o.t("CELOBRA"));
    par(92, y, u"Cidade:"_s, 70, o.t("CIDOBRA"));
    par(162, y, u"UF:"_s, 28, o.t("ESTOBRA"));

    y += 6;
    cab.addLine({0, y - 1}, {L, y - 1});
    par(2, y, u"Cond. Pagto:"_s, 100, c.t("DEFPG"));
    par(102, y, u"Data para Entrega na Fábrica:"_s, 88, c.d("PRZENT_V").date().toString(u"dd/MM/yyyy"_s));
    y += 4;
    cab.addLabel({2, y, 20, 4}, u"Vencimentos:"_s).setFont(FonteDoRelatorio(7, true));
    if (d.vencimentos.isEmpty()) {
        cab.addLabel({22, y, 60, 4}, u"Venda a vista"_s).setFont(FonteDoRelatorio(7)).setName(u"QrVenc1"_s);
    } else {
        // Two rows of five, ten instalments at most. The eighth, k = 7, lands at x = 22 + 33 * 2 =
        // 88 in the second row, 8 below the first, because every entry is a date with its value 4
        // under it.
        for (qsizetype k = 0; k < d.vencimentos.size() && k < 10; ++k) {
            const double x = 22 + 33 * double(k % 5), yy = y + (k < 5 ? 0 : 8);
            cab.addLabel({x, yy, 32, 4}, d.vencimentos.at(k).data.toString(u"dd/MM/yyyy"_s))
                .setFont(FonteDoRelatorio(7))
                .setName(u"QrVenc%1"_s.arg(k + 1));
            cab.addLabel({x, yy + 4, 32, 4}, DinheiroExibido(d.vencimentos.at(k).valor))
                .setFont(FonteDoRelatorio(7))
                .setName(u"QrValor%1"_s.arg(k + 1));
        }
    }
    // Room for both rows is taken even if fewer instalments exist, so the blocks below stay where
    // they are on every document.
    y += 17;
    const Registro &t = d.transportadora, &k = d.consignataria;
    par(2, y, u"Transportadora"_s, 80, t.existe() ? t.t("CDFOR") + u" "_s + t.t("DEFOR") : QString());
    par(82, y, u"Frete"_s, 30, c.t("FRETETRANSP"));
    par(112, y, u"Transporte"_s, 38, c.t("TIPOTRANSPORTE"));
    par(150, y, u"Local de Entrega"_s, 40, c.t("LOCALENTREGATRANSP"));
    y += 4;
    par(2, y, u"Consignatária"_s, 80, k.existe() ? k.t("CDFOR") + u" "_s + k.t("DEFOR") : QString());
    par(82, y, u"Frete"_s, 30, c.t("FRETECONSIG"));
    par(112, y, u"Transporte"_s, 38, c.t("TIPOTRANSPORTECONSIG"));
    par(150, y, u"Local de Entrega"_s, 40, c.t("LOCALENTREGACONSIG"));
    y += 5;
    // An order, and the screen that recorded the quote, give the weight with two decimals.
    par(2, y, u"Peso Total do Pedido:"_s, 52,
        d.pedido || d.tela ? DinheiroExibido(c.m("PESOBR")) : NumeroCurto(c.m("PESOBR")))
        .setName(u"QRLabel126"_s);
    par(54, y, u"Qtde de Caixa ou Itens:"_s, 52, QString::number(d.caixas)).setName(u"QRLabel127"_s);
    par(106, y, u"Quantidade de Pallet:"_s, 46, QString::number(d.pallets)).setName(u"QRLabel128"_s);
    par(152, y, u"Itens:"_s, 38, DinheiroExibido(d.quantidade)).setName(u"QRLTotItens"_s);
    y += 6;
    cab.addLine({0, y - 1}, {L, y - 1});
    // The header titles and the detail band share these positions and widths, which keeps each
    // value under its title.
    const struct
    {
        const char *titulo;
        double x, w;
        Qt::Alignment a;
    } colunas[] = {{"Item", 1, 8, Qt::AlignLeft},       {"Cód. Item", 9, 14, Qt::AlignLeft},
                   {"REFERÊNCIA", 23, 22, Qt::AlignLeft}, {"DESCRIÇÃO", 45, 84, Qt::AlignLeft},
                   {"UND", 130, 8, Qt::AlignLeft},        {"QTDE", 136, 14, Qt::AlignRight},
                   {"PREÇO", 150, 18, Qt::AlignRight},    {"TOTAL", 168, 21, Qt::AlignRight}};
    for (const auto &col : colunas)
        cab.addLabel({col.x, y, col.w, 4}, QString::fromUtf8(col.titulo)).setFont(FonteDoRelatorio(7, true)).setAlignment(col.a);
    // The page's borders: two vertical rules through header, lines and footer.
    cab.setHeight(y + 4.5);
    // Drawn last because the rules run the full height of the band, known only now.
    cab.addLine({0, 0}, {0, y + 4.5});
    cab.addLine({L, 0}, {L, y + 4.5});

    // The side rules are as tall as the band, so those of consecutive rows meet and form one
    // unbroken border.
    report::Band &det = r->addBand(BandKind::Detail, u"detalhe"_s, 4.2);
    det.addLine({0, 0}, {0, 4.2});
    det.addLine({L, 0}, {L, 4.2});
    const char *campos[] = {"ITEM", "CDITEM", "REF", "DEITEM", "UND", "QTDE", "PRECO", "TOTAL"};
    // The fields go in the same order as colunas. A new column needs an entry in both lists, a
    // name and value in the data source, and this count raised.
    for (int i = 0; i < 8; ++i)
        det.addLabel({colunas[i].x, 0.2, colunas[i].w, 3.8}, report::field(QString::fromLatin1(campos[i])))
            .setFont(FonteDoRelatorio(7))
            .setAlignment(colunas[i].a);

    // Footer: notes with the tax-discount legal bases, totals, signatures.
    report::Band &rod = r->addBand(BandKind::PageFooter, u"rodape"_s, 50);
    // The four lines close the frame that the header and the detail rows began, so they follow the
    // band's height of 50.
    rod.addLine({0, 0}, {L, 0});
    rod.addLine({0, 0}, {0, 50});
    rod.addLine({L, 0}, {L, 50});
    rod.addLine({0, 50}, {L, 50});
    rod.addLabel({2, 1, 30, 4}, u"Observações:"_s).setFont(FonteDoRelatorio(7, true));
    double yt = 5;
    // A recorded quote reprinted shows each note by its own column; the screen
    // that has just recorded it, by what its percentage edit holds.
    const auto naTela = [&d](QString TelaDoOrcamento::*edit) {
        // The optional is read without a test, so this may be called only when the screen values
        // exist, as the conditions below ensure. The edit is compared as text: blank and "0,00"
        // both mean no discount.
        const QString t = ((*d.tela).*edit).trimmed();
        return !t.isEmpty() && t != u"0,00";
    };
    const bool tela = d.tela.has_value();
    const Currency zero;
    // Without a screen, IPI and PIS go by the percentage in an order and by the amount in a quote,
    // while ICMS and COFINS go by the percentage in both.
    const struct
    {
        bool ativo;
        const char *rotulo, *nota;
    } impostos[] = {
        {tela ? naTela(&TelaDoOrcamento::percIPI) : c.m(d.pedido ? "PDESCIPI" : "DESCIPI") > zero, "Desc. IPI:",
         "ARTIGO 71 RIPI/2002 DECR. 4544/2002"},
        {tela ? naTela(&TelaDoOrcamento::percICMS) : c.m("PDESCICMS") > zero, "Desc. ICMS:",
         "ARTIGO 04 ANEXO 1 DO RICMS/00 DECR. 45490/00"},
        {tela ? naTela(&TelaDoOrcamento::percPIS) : c.m(d.pedido ? "PDESCPIS" : "DESCPIS") > zero, "Desc. PIS:",
         "PORTARIA 162 DE 06/06/05; REF. LEI 10996 DE 15/12/04."},
        {tela ? naTela(&TelaDoOrcamento::percCOFINS) : c.m("PDESCCOFINS") > zero, "Desc COFINS:",
         "PORTARIA 162 DE 06/06/05; REF. LEI 10996 DE 15/12/04."},
    };
    // The position advances for printed notes alone, so they stack without gaps. All four start at
    // 5, 9, 13 and 17 and end at 21, just above the fixed sentence at 22. The control names follow
    // the tax, not the position.
    for (int k = 0; k < 4; ++k)
        if (impostos[k].ativo) {
            rod.addLabel({2, yt, 20, 4}, QString::fromUtf8(impostos[k].rotulo))
                .setFont(FonteDoRelatorio(6, true))
                .setName(u"QRLabel%1"_s.arg(306 + k));
            rod.addLabel({22, yt, 100, 4}, QString::fromUtf8(impostos[k].nota))
                .setFont(FonteDoRelatorio(6))
                .setName(u"QRLabel%1"_s.arg(113 + k));
            yt += 4;
        }
    rod.addLabel({2, 22, 118, 4}, u"Caso o cliente não possua inscrição na SUFRAMA a tributação é normal"_s)
        .setFont(FonteDoRelatorio(6));
    rod.addLabel({5, 26, 118, 8}, u" Obs.: "_s + c.t("OBSVEN_V"))
        .setFont(FonteDoRelatorio(7))
        .setWordWrap(true)
        .setName(u"QrLbObs"_s);
    // Percentages and amounts are summed over the four taxes and shown as one row: 7,00, 1,65 and
    // 7,60 print as 16,25. Both come from the header's columns even when the screen's edits decide
    // about the notes.
    const Currency pdesc = c.m("PDESCCOFINS") + c.m("PDESCPIS") + c.m("PDESCICMS") + c.m("PDESCIPI");
    const Currency desc = c.m("DESCICMS") + c.m("DESCCOFINS") + c.m("DESCPIS") + c.m("DESCIPI");
    // Rows without a percentage leave it empty. The financial fee is shown for information and is
    // not added here to the total of the last row.
    const struct
    {
        const char *rotulo;
        QString perc, valor;
    } totais[] = {{"Total dos Itens:", {}, DinheiroExibido(d.totalDosItens())},
                  {"Desc. Comercial:", d.percentualDoDescontoComercial() + u" %"_s, DinheiroExibido(c.m("VDESC_V"))},
                  {"Descontos Impostos:", DinheiroExibido(pdesc) + u" %"_s, DinheiroExibido(desc)},
                  {"Taxa Financeira:", semZerosAFinal(c.m("TXFIN_V").toString(2, false)) + u" %"_s, d.valorDaTaxaFinanceira()},
                  {"Total do Pedido:", {}, DinheiroExibido(c.m("TOTVEN_V"))}};
    // Five rows 4.5 apart start at 1 and end at 23, well above the signature lines at 42.
    double yv = 1;
    for (const auto &tt : totais) {
        rod.addLabel({124, yv, 30, 4}, QString::fromUtf8(tt.rotulo)).setFont(FonteDoRelatorio(7, true));
        rod.addLabel({154, yv, 14, 4}, tt.perc).setFont(FonteDoRelatorio(7)).setAlignment(Qt::AlignRight);
        rod.addLabel({168, yv, 21, 4}, tt.valor).setFont(FonteDoRelatorio(7, true)).setAlignment(Qt::AlignRight);
        yv += 4.5;
    }
    rod.addLine({10, 42}, {80, 42});
    rod.addLabel({10, 43, 70, 4}, u"Cliente / Comprador"_s).setFont(FonteDoRelatorio(7)).setAlignment(Qt::AlignHCenter);
    rod.addLine({110, 42}, {180, 42});
    rod.addLabel({110, 43, 70, 4}, fantasia)
        .setFont(FonteDoRelatorio(7))
        .setAlignment(Qt::AlignHCenter)
        .setName(u"QRLabel82"_s);
    return r;
}

QString GravarOrcamentoDeRepresentante(const DadosDoOrcamentoDeRepresentante &d)
{
    // The report is a temporary that lives until the end of this statement, so it still exists
    // while what build() produced is being written. If logorep.bmp is not there, the page is saved
    // without a logo.
    return GravarRelatorioNaHome(RelatorioDoOrcamentoDeRepresentante(d, VendrixHome::file(u"logorep.bmp"_s))->build());
}

} // namespace vx::sales::impressos
