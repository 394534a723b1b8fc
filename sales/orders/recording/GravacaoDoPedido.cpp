/*
 * Turns an order taken on the screen into the full set of rows it leaves in the database and has
 * them written as one unit. Small builders each give the parameters or rows of one subject, and
 * montar gathers them, with the discount shares and totals, into a VendaCompleta without touching
 * the database. GravarPedido checks the input, hands that plan to GravarVendaCompleta and, when
 * the receivables fail on the delivery date, writes again with today's. After a failure
 * passoQueFalha rebuilds the same plan and runs it piece by piece to name the step. The order
 * number is unknown while the plan is built, so it goes in as 0 or as the name of a column to fill
 * later.
 */
#include "sales/orders/recording/GravacaoDoPedido.h"

#include "sales/orders/recording/ArquivosDoPedido.h"
#include "sales/orders/recording/RegrasDoPedido.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "core/util/Numbers.h"

#include <limits>

namespace vx::sales::pedidos {

using procedures::Parameters;

namespace {

QVariant v(Currency c)
{
    return c.toVariant();
}

// The fallback replaces text that is empty or only spaces; other text comes back as it was, its
// outer spaces included, so a caller that needs it trimmed trims it first.
QString ou(const QString &texto, const QString &vazio)
{
    return texto.trimmed().isEmpty() ? vazio : texto;
}

// Date columns take a date with the time at 00:00, so that rows of the same day compare equal
// whatever the hour they were written.
QDateTime meiaNoite(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

// The delivery kind's letter on the header ("E" for ENTREGAR).
QString letraDaEntrega(const QString &tipo)
{
    // Trimmed before the cut, so " entregar" gives "E" and not a space; an empty kind gives an
    // empty letter.
    return tipo.trimmed().left(1).toUpper();
}

// The customer's code when the order has one, the default consumer's otherwise. The header, the
// vehicle and the receivables ask here, so that they agree on whose order it is.
int clienteDoPedido(const PedidoParaGravar &p)
{
    return p.cabecalho.cdcli_v > 0 ? p.cabecalho.cdcli_v : p.consumidor;
}

// Builds the parameters of the header writer. The fixed keys are set for any order, while the
// carrier, the works site and the representative's fields are added only where they apply. The
// code conversions below give 0 for text that is no number, so GravarPedido runs
// conferirCodigosDoCabecalho before it gets here.
Parameters cabecalho(const PedidoParaGravar &p)
{
    const CabecalhoParaGravar &c = p.cabecalho;
    Parameters h{{"cdemp_v", p.empresa.CDEMP},
                 {"cdcli_v", clienteDoPedido(p)},
                 {"empcli", c.empcli},
                 {"cdfpg_v", c.cdfpg_v},
                 {"restringe_v", ou(c.restricaoDaCondicao, QStringLiteral("N"))},
                 {"cdven_v", p.vendedor.CDVEN},
                 // The customer's purchase-order number trimmed, at most the 30 characters the writer takes.
                 {"nrpedcli_v", c.nrpedcli_v.trimmed().left(30)},
                 {"przent_v", c.przent_v},
                 {"tpent", letraDaEntrega(c.tipoDeEntrega)},
                 {"cdmid", 0},
                 {"totpro_V", v(c.totpro_V)},
                 {"obsven_v", c.obsven_v},
                 {"pdesc_v", v(c.pdesc_v)},
                 {"vdesc_v", v(c.vdesc_v)},
                 {"totven_v", v(TotalDoPedido(c))},
                 {"status_v", ou(c.status_v, QStringLiteral("A"))},
                 {"codusu_v", p.usuario.trimmed().toUpper().left(10)},
                 {"pesovol_v", v(c.pesovol_v)},
                 {"comcli_v", v(c.comcli_v)},
                 {"comven_v", v(ComissaoDoCabecalho(c, p.vendedor))},
                 {"cdtpg_v", c.cdtpg_v},
                 {"UsuAutDesc", c.UsuAutDesc},
                 {"codtab", c.codtab},
                 {"hostname", p.hostname.left(20)},
                 {"ip", p.ip},
                 {"descicms_v", v(c.descicms_v)},
                 {"descpis_v", v(c.descpis_v)},
                 {"desccofins_v", v(c.desccofins_v)},
                 {"descipi_v", v(c.descipi_v)},
                 {"pdescicms_v", v(c.pdescicms_v)},
                 {"pdescpis_v", v(c.pdescpis_v)},
                 {"pdesccofins_v", v(c.pdesccofins_v)},
                 {"pdescipi_v", v(c.pdescipi_v)},
                 {"zona", ou(c.zona, QStringLiteral("0"))}};
    // The codes as the numbers typed ("007" is works site 7), as their
    // registers number them and the searches by them compare.
    if (!c.cdtrsp_v.trimmed().isEmpty())
        h.set(QStringLiteral("cdtrsp_v"), QString::number(c.cdtrsp_v.trimmed().toLongLong()));
    // A blank code leaves the key out altogether instead of sending 0, which would read as a code.
    if (!c.cdobra.trimmed().isEmpty())
        h.set(QStringLiteral("cdobra"), QString::number(c.cdobra.trimmed().toLongLong()));
    // Freight and consignee are a representative's.
    if (p.representante) {
        // Unlike the two codes above, a blank consignee is sent, as 0, because toInt gives 0 for
        // empty text.
        const RepresentacaoDoPedido &r = p.representacao;
        h.set(QStringLiteral("FreteTransp"), r.freteTransp);
        h.set(QStringLiteral("TipoTransporte"), r.transporte);
        h.set(QStringLiteral("LocalEntregaTransp"), r.localEntregaTransp);
        h.set(QStringLiteral("codconsig"), r.consignataria.trimmed().toInt());
        h.set(QStringLiteral("FreteConsig"), r.freteConsig);
        h.set(QStringLiteral("TipoTransporteConsig"), r.transporteConsig);
        h.set(QStringLiteral("LocalEntregaConsig"), r.localEntregaConsig);
    }
    return h;
}

// Parameters of one stock write-off, for an item or for a raw material. The quantity must arrive
// already converted to the unit the stock is kept in, since nothing is multiplied here. Status and
// restriction fall back to "A" and "N" just as in the header, so the stock step and the header see
// the same order.
Parameters baixa(int cdemp, int cditem, Currency qtde, int empitem, const PedidoParaGravar &p, const QString &deitem)
{
    return {{"cdemp", cdemp},
            {"nrven_V", 0},
            {"cditem", cditem},
            {"qtde", v(qtde)},
            {"status_v", ou(p.cabecalho.status_v, QStringLiteral("A"))},
            {"restringe_v", ou(p.cabecalho.restricaoDaCondicao, QStringLiteral("N"))},
            {"empitem", empitem},
            {"empven", p.empresa.CDEMP},
            {"deitem_iv", deitem.trimmed()}};
}

// The columns a recorded row is completed with after its writer: the
// commission kind, the promotional price and the ICMS rate and
// restriction; every row names the same ones, so the rows go in one
// statement.
QList<QPair<QString, QVariant>> valoresDaLinha(const QString &tipoDeComissao, Currency promocao, Currency picms,
                                               Currency restricao)
{
    // One letter of the commission kind is kept, and the trim comes first so that a leading space
    // is not taken for it.
    return {{QStringLiteral("TPCOM"), tipoDeComissao.trimmed().left(1)},
            {QStringLiteral("PRECOPROMO"), v(promocao)},
            {QStringLiteral("PICMS_IV"), v(picms)},
            {QStringLiteral("REST_ICMS_IV"), v(restricao)}};
}

// Parameters of an item row. The amounts worked out for the row (commission, taxes, profit,
// discount share) come from r, the rest from the item and the header, so r must have been computed
// from this same item. A store code of 0 or less becomes 1, as in the write-off, the formula and
// the requisition of the same row; changing it in one place would split the row between two
// stores.
Parameters registroDoItem(const PedidoParaGravar &p, const ItemParaGravar &i, const ValoresDaLinha &r)
{
    // The kind IMEDIATA marks the row as immediate whatever the row itself says; with another kind
    // the row's own mark stands.
    const QString entrega = p.cabecalho.tipoDeEntrega;
    return {{"nrven_iv", 0},
            {"cdemp_iv", i.cdemp_iv},
            {"cditem_iv", i.cditem_iv},
            {"deitem_iv", i.deitem_iv},
            {"unditem_iv", i.unditem_iv},
            {"marca_iv", i.marca_iv},
            {"locEst_iv", i.locEst_iv},
            {"embitem_iv", 0},
            {"cdgru_iv", i.cdgru_iv},
            {"comgru_iv", v(r.comgru)},
            {"precmin_iv", v(i.precmin_iv)},
            {"precven_iv", v(i.precven_iv)},
            {"precpra_iv", v(i.precpra_iv)},
            {"qtdeSol_iv", v(i.qtdeSol_iv)},
            // The writer takes the gross weight from here (the screen keeps it in this column).
            {"QtdeAte_iv", v(i.pesoBruto)},
            {"QtdeEnt_iv", v(i.QtdeEnt_iv)},
            {"perdes_iv", v(p.cabecalho.pdesc_v)},
            {"codcst_iv", i.codcst_iv},
            {"emisven_iv", p.agora},
            {"st", "S"},
            {"Status_iv", ou(p.cabecalho.status_v, QStringLiteral("A"))},
            {"cdven_iv", p.vendedor.CDVEN},
            {"compra_iv", v(i.compra_iv)},
            {"custo_iv", v(i.custo_iv)},
            {"qtdepend", v(i.qtdepend)},
            {"empitem", i.empitem > 0 ? i.empitem : 1},
            {"empven", p.empresa.CDEMP},
            {"entregar", EntregarItem(entrega) ? "S" : "N"},
            {"entregue", "N"},
            {"entimed_sn", entrega == u"IMEDIATA" ? QStringLiteral("S") : i.entimed_sn},
            {"obs", i.obs},
            {"obs2", i.obs2},
            {"NumSerie", i.NumSerie},
            {"comissao", v(r.comissao)},
            {"descicms_iv", v(p.cabecalho.pdescicms_v)},
            {"descpis_iv", v(p.cabecalho.pdescpis_v)},
            {"desccofins_iv", v(p.cabecalho.pdesccofins_v)},
            {"descipi_iv", v(p.cabecalho.pdescipi_v)},
            {"CustOp", v(r.CustOp)},
            {"TribFed", v(r.TribFed)},
            {"PisCOfins", v(r.PisCofins)},
            {"icms", v(r.icms)},
            {"CredIcms", v(r.CredIcms)},
            {"lr", v(r.Lr)},
            {"MP", "N"},
            {"TemForm", ou(i.itprodSN.trimmed(), QStringLiteral("N"))},
            {"custo_l", v(i.custo_l)},
            {"IcmsNtf", v(i.IcmsNtf)},
            {"nrlista", i.nrlista},
            {"emplista", i.emplista},
            {"vDesc_iv", v(r.vDesc)},
            {"tpCom", p.vendedor.TPCOMVEN.left(1)}};
}

// Parameters of a raw-material row, told from an item row by MP "S". Its commission and discount
// share are 0 because the item above it already carries both, and counting them here would add
// them twice. The list price and the price charged are both the material's PRECO. The list number,
// the immediate-delivery mark, custo_l and IcmsNtf are those of the parent item.
Parameters registroDaMateriaPrima(const PedidoParaGravar &p, const ItemParaGravar &i, const MateriaPrimaDoPedido &mp,
                                  const ValoresDaLinha &r)
{
    // The delivery mark follows EntregarMateriaPrima here, not the EntregarItem rule of the item's
    // own row. The issue date below is also different: midnight of the working date, or of the
    // current day when no working date is set, where an item carries the full moment.
    const QString entrega = p.cabecalho.tipoDeEntrega;
    return {{"nrven_iv", 0},
            {"cdemp_iv", mp.CDEMP},
            {"cditem_iv", mp.MATPRIMA},
            {"deitem_iv", mp.DEITEM.trimmed()},
            {"unditem_iv", mp.UNDVEN},
            {"marca_iv", mp.MRCITEM},
            {"locEst_iv", "0"},
            {"embitem_iv", 0},
            {"cdgru_iv", mp.CDGRUIT},
            {"comgru_iv", v(r.comgru)},
            {"precmin_iv", v(mp.PRECOMIN)},
            {"precven_iv", v(mp.PRECO)},
            {"precpra_iv", v(mp.PRECO)},
            {"precopig", 0},
            {"qtdeSol_iv", v(QuantidadeDaMateriaPrima(i, mp))},
            {"QtdeAte_iv", 0},
            {"QtdeEnt_iv", 0},
            {"qtdepend", 0},
            {"perdes_iv", v(p.cabecalho.pdesc_v)},
            {"codcst_iv", mp.CODCST},
            {"emisven_iv", meiaNoite(p.dataDeTrabalho.isValid() ? p.dataDeTrabalho : p.agora.date())},
            {"Status_iv", ou(p.cabecalho.status_v, QStringLiteral("A"))},
            {"cdven_iv", p.vendedor.CDVEN},
            {"pesobr_iv", v(mp.PESOBR)},
            {"compra_iv", v(mp.VALCMP)},
            {"custo_iv", v(mp.CUSTO)},
            {"empitem", mp.CDEMPMP},
            {"empven", p.empresa.CDEMP},
            {"entregar", EntregarMateriaPrima(entrega) ? "S" : "N"},
            {"entregue", "N"},
            {"entimed_sn", i.entimed_sn},
            {"obs", ""},
            {"obs2", ""},
            {"NumSerie", ""},
            {"descicms_iv", v(p.cabecalho.pdescicms_v)},
            {"descpis_iv", v(p.cabecalho.pdescpis_v)},
            {"desccofins_iv", v(p.cabecalho.pdesccofins_v)},
            {"descipi_iv", v(p.cabecalho.pdescipi_v)},
            {"CustOp", v(r.CustOp)},
            {"TribFed", v(r.TribFed)},
            {"PisCOfins", v(r.PisCofins)},
            {"icms", v(r.icms)},
            {"CredIcms", 0},
            {"lr", v(r.Lr)},
            {"comissao", 0},
            {"vDesc_iv", 0},
            {"MP", "S"},
            {"TemForm", "N"},
            {"custo_l", v(i.custo_l)},
            {"IcmsNtf", v(i.IcmsNtf)},
            {"nrlista", i.nrlista},
            {"emplista", i.emplista},
            {"st", "S"},
            {"tpCom", p.vendedor.TPCOMVEN.left(1)}};
}

// One line of an item's formula. It describes a single unit of the product: qtdesol_iv is fixed at
// 1 and QtdeMP is the material's own QTDEMP. An item sold in a quantity of 5 whose material has
// QTDEMP 2 is still recorded as 1 and 2; the multiplied quantity belongs to the raw-material row
// and its write-off.
Parameters formulaDoItem(const PedidoParaGravar &p, const ItemParaGravar &i, const MateriaPrimaDoPedido &mp)
{
    return {{"cdemp", p.empresa.CDEMP},
            {"cditem_iv", i.cditem_iv},
            {"qtdesol_iv", 1},
            {"undven", i.unditem_iv},
            {"MatPrima", mp.MATPRIMA},
            {"QtdeMP", v(mp.QTDEMP)},
            {"UndMP", mp.UNDVEN},
            {"Deitem_iv", i.deitem_iv.trimmed()},
            {"empitem_iv", i.empitem > 0 ? i.empitem : 1},
            {"empitemMP", mp.CDEMPMP},
            {"Precomin", v(mp.PRECOMIN)},
            {"Preco", v(mp.PRECO)},
            {"PrecPra", v(mp.PRECO)},
            {"custo", v(mp.CUSTO)},
            {"salva", p.salvaFormula ? "S" : "N"}};
}

// Asks for the part of the row that is pending: QTDESOL takes qtdepend, not the quantity sold, and
// QTDE starts at 0. The closing list names the column that receives the order number when the row
// is written.
LinhaDaVenda requisicao(const PedidoParaGravar &p, const ItemParaGravar &i)
{
    return {QStringLiteral("T_REQVEN"),
            {{QStringLiteral("CDITEM"), i.cditem_iv},
             {QStringLiteral("QTDE"), 0},
             {QStringLiteral("CDEMP"), i.cdemp_iv},
             {QStringLiteral("EMPVEN"), p.empresa.CDEMP},
             {QStringLiteral("EMPITEM"), i.empitem > 0 ? i.empitem : 1},
             {QStringLiteral("QTDESOL"), v(i.qtdepend)},
             {QStringLiteral("SLDLOC"), v(i.saldolocal)},
             {QStringLiteral("ST"), QStringLiteral("A")},
             {QStringLiteral("CODUSU"), p.usuario.toUpper()},
             {QStringLiteral("GERENTE"), p.gerenteRequisitou},
             {QStringLiteral("DATA"), meiaNoite(p.agora.date())}},
            {QStringLiteral("NRVEN")}};
}

// Links the customer's vehicle to the order through NUMDOC, which receives the order number, and
// TD "V".
void veiculo(const PedidoParaGravar &p, VendaCompleta &vc)
{
    // The model decides whether there is a vehicle at all: with a blank model nothing is recorded,
    // even when a plate was typed.
    if (!p.veiculo || p.veiculo->modelo.trimmed().isEmpty())
        return;
    const VeiculoDoPedido &ve = *p.veiculo;
    QList<QPair<QString, QVariant>> c{{QStringLiteral("PLACA"), ve.placa},
                                      {QStringLiteral("MODELO"), ve.modelo},
                                      {QStringLiteral("MARCAVEIC"), ve.marcaveic},
                                      {QStringLiteral("ANOFAB"), ve.anofab},
                                      {QStringLiteral("ANOMOD"), ve.anomod},
                                      {QStringLiteral("AUTREPET"), ve.autrepet},
                                      {QStringLiteral("IDCHASSI"), ve.idchassi},
                                      {QStringLiteral("CIDORIG"), ve.cidorig},
                                      {QStringLiteral("UFORIG"), ve.uforig},
                                      {QStringLiteral("CIDDEST"), ve.ciddest},
                                      {QStringLiteral("UFDEST"), ve.ufdest},
                                      {QStringLiteral("EMPDOC"), p.empresa.CDEMP},
                                      {QStringLiteral("TD"), QStringLiteral("V")},
                                      {QStringLiteral("CDEMP"), p.empresa.CDEMP},
                                      {QStringLiteral("CDCLI"), clienteDoPedido(p)},
                                      {QStringLiteral("EMPCLI"), p.cabecalho.empcli}};
    // A missing birth date, or one up to 1 January 1900 inclusive, is left out of the list, so
    // that updating a known vehicle does not overwrite the date it has.
    if (ve.DataNasc.isValid() && ve.DataNasc > QDate(1900, 1, 1))
        c << qMakePair(QStringLiteral("DATANASC"), QVariant(meiaNoite(ve.DataNasc)));
    // A vehicle with a code already has its row, which is updated; one without a code gets a new
    // row. Both carry the same columns, so a column added to the list reaches both cases.
    if (ve.CDVEIC > 0)
        vc.atualizacoes << AtualizacaoDaVenda{QStringLiteral("T_VEICULOS"), c, {{QStringLiteral("CDVEIC"), ve.CDVEIC}},
                                              {QStringLiteral("NUMDOC")}};
    else
        vc.linhas << LinhaDaVenda{QStringLiteral("T_VEICULOS"), c, {QStringLiteral("NUMDOC")}};
}

// Fills vc.endereco only for a delivery kind that has an address and a street that is not blank;
// otherwise it stays unset and no name is written either.
void endereco(const PedidoParaGravar &p, VendaCompleta &vc)
{
    const EnderecoDoPedido &e = p.endereco;
    // Without a street the other address fields are ignored, as is the caller's name.
    if (!TemEnderecoDeEntrega(p.cabecalho.tipoDeEntrega) || e.ENDE.trimmed().isEmpty())
        return;
    vc.endereco = Parameters{{"ende", e.ENDE.trimmed()}, {"complem", e.COMPLEM.trimmed()}, {"cep", e.CEP.trimmed()},
                             {"bair", e.BAIR.trimmed()}, {"cida", e.CIDA.trimmed()},       {"uf", e.UF.trimmed()},
                             {"pref", e.PREF.trimmed()}};
    // The caller's name travels with this order's address, never through
    // the default consumer's shared row.
    if (!e.NOME.trimmed().isEmpty())
        vc.atualizacoes << AtualizacaoDaVenda{QStringLiteral("T_ENDENT"),
                                              {{QStringLiteral("NOME"), e.NOME.trimmed()}},
                                              {{QStringLiteral("CDEMP"), p.empresa.CDEMP}},
                                              {},
                                              {},
                                              {QStringLiteral("NRVEN")}};
}

// The receivables step runs for a payment that settles at once on a boleto condition.
bool temPassoDosTitulos(const PedidoParaGravar &p)
{
    // titulos, reciclaveis and FornecedorDoCliente share this test. GravarPedido spells out the
    // same two conditions when it decides whether to write again with today's date, so a change
    // here must be made there too.
    return p.pagamento.quitaNaHora && p.pagamento.parcelasBoleto > 0;
}

// Who pays the order's receivables: the represented supplier's customer, the
// account paying for the customer, or the customer.
int clienteDosTitulos(const PedidoParaGravar &p)
{
    const CabecalhoParaGravar &c = p.cabecalho;
    // The order of the tests is the order of precedence. With no represented customer, conv 40 and
    // customer 12, the payer is 40; with conv 0 it is 12; and with no customer code either it is
    // the default consumer.
    return p.clienteDoRepresentado > 0 ? p.clienteDoRepresentado : c.conv > 0 ? c.conv : clienteDoPedido(p);
}

// The company of that customer: a representative's order is billed in the
// company of its customer (the represented supplier's, when his record
// pays), the shop's in the company of the customer's register row.
int empresaDoClienteDosTitulos(const PedidoParaGravar &p)
{
    // Tested first, as in clienteDosTitulos, so that the customer's code and company come from the
    // same record. A code paired with another record's company would point at a different
    // customer.
    if (p.clienteDoRepresentado > 0)
        return p.empresaDoRepresentado;
    // The paying account (conv) does not change the company: it is taken in the company of the
    // order's own customer.
    return p.representante ? p.cabecalho.empcli : p.cabecalho.cdemp;
}

// Sets vc.titulos, or leaves it unset when the order generates no receivables; the writing steps
// take the unset value as nothing to do. With hoje the due dates count from today even if the
// delivery date was chosen, which is how GravarPedido makes its second attempt.
void titulos(const PedidoParaGravar &p, VendaCompleta &vc, bool hoje)
{
    const PagamentoDoPedido &pg = p.pagamento;
    // Two separate conditions: the payment must call for receivables and the company must generate
    // them when the order is recorded.
    if (!temPassoDosTitulos(p) || !p.empresa.GERTITNAVEND)
        return;
    // A representative company's receivables are its commission on the
    // order, whose percentage the receivables take in place of the company;
    // a representative who earns none is owed nothing (the company's code
    // there would be read as a percentage).
    const Currency comissao = Arredonda(p.comissaoDoRepresentado, 0);
    // The test comes after rounding to a whole number, so a commission of 0.4 counts as 0 and
    // gives no receivables.
    if (p.empresa.REPRESN && comissao <= Currency())
        return;
    // The note is written only when someone else pays, so that the receivable tells whose purchase
    // it was. The prefix has 22 characters and the name is cut to 38, which keeps the note within
    // 60.
    const CabecalhoParaGravar &c = p.cabecalho;
    const int cliente = clienteDosTitulos(p);
    const QString obs = cliente == clienteDoPedido(p)
                            ? QString()
                            : (QStringLiteral("Venda para o cliente: ") + c.nomeDoCliente.trimmed().left(38)).trimmed();
    // For an order recorded on the 10th with delivery on the 20th, the base is the 20th when the
    // payment counts from delivery and hoje is false. It is the 10th in the other cases, among
    // them an order with no valid delivery date.
    const QDate base = !hoje && pg.considerarDataDeEntrega && c.przent_v.isValid() ? c.przent_v.date() : p.agora.date();
    // Under "cdemp" goes either the rounded commission or the company's code, depending on
    // REPRESN; the true company is always in "empven". "nrven" is 0 until the order has its
    // number.
    vc.titulos = Parameters{{"cdemp", p.empresa.REPRESN ? v(comissao) : QVariant(p.empresa.CDEMP)},
                            {"nrven", 0},
                            {"cdcli", cliente},
                            {"cdven", p.vendedor.CDVEN},
                            {"cdtpg", c.cdtpg_v},
                            {"cdfpg", c.cdfpg_v},
                            {"PORTADOR", c.portcli > 0 ? c.portcli : pg.FORTAXA},
                            {"empcli", empresaDoClienteDosTitulos(p)},
                            {"empven", p.empresa.CDEMP},
                            {"obstit", obs},
                            {"database", meiaNoite(base)}};
}

// Material the customer sold back with the order is paid by lowering the
// order's open receivables, cancelling those of the order and entering a
// payable to the customer's supplier record (`fornecedor`, 0 when he has
// none) for its value.
void reciclaveis(const PedidoParaGravar &p, VendaCompleta &vc, int fornecedor)
{
    // The value paid for the material decides the whole step: with none, neither the discount, the
    // cancellation nor the payable is planned.
    const Currency total = TotalDosReciclaveis(p.itens);
    if (!temPassoDosTitulos(p) || total <= Currency())
        return;
    // Customer and company are resolved by the same two functions titulos uses, so the reduction
    // is applied to the account that is billed for this order.
    vc.descontoNosTitulos = DescontoNosTitulos{total, clienteDosTitulos(p), empresaDoClienteDosTitulos(p)};
    // Only receivables still open ("A") and generated by a sale ("VE") are cancelled, within this
    // company and order number; one whose status has already changed keeps it. The trial run
    // applies the discount before this update, and the two should stay in that order.
    vc.atualizacoes << AtualizacaoDaVenda{QStringLiteral("T_REC"),
                                          {{QStringLiteral("STATIT"), QStringLiteral("C")},
                                           {QStringLiteral("DTSTA"), p.agora},
                                           {QStringLiteral("USUSTA"), p.usuario.toUpper()},
                                           {QStringLiteral("OBSTIT"), QStringLiteral("CANCELADO PELO SISTEMA DE VENDAS")}},
                                          {{QStringLiteral("EMPVEN"), p.empresa.CDEMP},
                                           {QStringLiteral("STATIT"), QStringLiteral("A")},
                                           {QStringLiteral("GERADOPOR"), QStringLiteral("VE")}},
                                          {},
                                          {},
                                          {QStringLiteral("NRVEN")}};
    // Without a supplier record there is nobody to enter the payable for. The discount and the
    // cancellation planned above still stand.
    if (fornecedor <= 0)
        return;
    // The payable is registered and falls due on the same day.
    const QDateTime hoje = meiaNoite(p.agora.date());
    // The title number CDTIT receives the order number, which ties the payable to the sale it came
    // from.
    vc.linhas << LinhaDaVenda{QStringLiteral("T_PAG"),
                              {{QStringLiteral("DTREG"), hoje},
                               {QStringLiteral("VLDESC"), v(Currency())},
                               {QStringLiteral("BARCODE"), QString()},
                               {QStringLiteral("NUMNF"), QString()},
                               {QStringLiteral("CDEMP"), p.empresa.CDEMP},
                               {QStringLiteral("SEQTIT"), QStringLiteral("1")},
                               {QStringLiteral("CDFOR"), fornecedor},
                               {QStringLiteral("CDPOR"), QStringLiteral("001")},
                               {QStringLiteral("VALTIT"), v(total)},
                               {QStringLiteral("VENTIT"), hoje},
                               {QStringLiteral("STATIT"), QStringLiteral("A")},
                               {QStringLiteral("USUSTA"), p.usuario.toUpper()},
                               {QStringLiteral("OBSTIT"), QStringLiteral("Lancado Pela Compra de Reciclaveis")},
                               {QStringLiteral("CODRED"), 19},
                               {QStringLiteral("EMPFOR"), p.empresaDoFornecedor}},
                              {QStringLiteral("CDTIT")}};
}

// Builds the whole plan of the order in memory. It takes its moment from p.agora and has no
// session, so calling it again with the same arguments gives the same rows; the second attempt and
// the trial by steps depend on that. When descontos is given, one share per item is appended in
// item order, and the list is not cleared first.
VendaCompleta montar(const PedidoParaGravar &p, QList<Currency> *descontos, bool titulosDeHoje, int fornecedor)
{
    const CabecalhoParaGravar &c = p.cabecalho;
    VendaCompleta vc;
    vc.idTerminal = p.idTerminal;
    vc.cabecalho = cabecalho(p);
    vc.ligarItensAVenda = true;

    // One share per row, in row order. Reading it with value(k) gives zero for a row beyond the
    // list's end, and the loop treats zero as a row with no share yet.
    const QList<Currency> cotas = CotasDoDesconto(p.itens, c.pdesc_v, c.vdesc_v);
    // Running totals over the item rows: lr and comissao go to the final update, and registrados
    // tells how much of the discount has been handed out.
    Currency lr, comissao, registrados;
    bool autorizado = true;
    for (qsizetype k = 0; k < p.itens.size(); ++k) {
        // A copy, because the share is set on it while p stays as the caller gave it.
        ItemParaGravar i = p.itens.at(k);
        i.vDesc_iv = cotas.value(k);
        // A row left without a share while the order has a discount gets
        // one now; the last row takes what the earlier rows left.
        if (i.vDesc_iv == Currency() && c.pdesc_v > Currency()) {
            // With 10% off two rows of one unit, at 30.00 and 70.00, and vdesc_v 10.00, the first
            // row gets 10 / 100 * 30.00 * 1 = 3.00 and the last 10.00 - 3.00 = 7.00. Giving the
            // last row the remainder keeps the sum equal to the header's discount when the shares
            // are rounded. An order with a single row takes the whole discount.
            if (k + 1 < p.itens.size()) {
                i.vDesc_iv = CotaGravada(c.pdesc_v / 100 * i.precpra_iv * i.qtdeSol_iv);
            } else {
                i.vDesc_iv = c.vdesc_v - registrados;
            }
        }
        // Added for each row, whether its share came from cotas or was set above; otherwise the
        // remainder for the last row would be too large.
        registrados += i.vDesc_iv;
        if (descontos)
            *descontos << i.vDesc_iv;
        // A single row without authorization is enough for the whole order to be recorded with
        // PEDAUTSN "N".
        if (!i.PedAutSN)
            autorizado = false;

        // Must come after the share is settled, since the values are computed from i with its
        // vDesc_iv, and registroDoItem writes the share held in r.
        const ValoresDaLinha r = ValoresDoItem(i, c.pdesc_v, p.vendedor, p.empresa, p.faixas);
        // Only item rows are summed. The raw materials' values below stay out of both totals, as
        // they are part of their item.
        lr += r.Lr;
        comissao += r.comissao;
        ItemDaVendaCompleta item;
        item.item = registroDoItem(p, i, r);
        // An item row takes the commission kind chosen in the confirmation.
        item.valoresDaLinha = valoresDaLinha(ou(c.tipocomissao, p.vendedor.TPCOMVEN), i.precopromo, i.ICMS_L, i.rest_icms);
        // A service holds no stock: nothing of it is written off. A row in
        // another unit takes its quantity times the unit's factor of the
        // item's unit (its raw materials likewise).
        if (!p.empresa.REPRESN && !i.servico) {
            // Three units sold with a factor of 12 take 36 from the stock, while the item row
            // itself keeps the quantity 3.
            item.baixa = baixa(i.cdemp_iv, i.cditem_iv, i.qtdeSol_iv * FatorDaLinha(i), i.empitem > 0 ? i.empitem : 1, p,
                               i.deitem_iv);
        }
        // One requisition per row with something pending, added in item order. passoQueFalha pairs
        // requisitions with items by repeating this same condition, so the two must change
        // together.
        if (i.qtdepend > Currency())
            vc.linhas << requisicao(p, i);
        // Each row of an order made from a quote adds exactly one T_ITORC update, which
        // passoQueFalha also counts on to match updates with items.
        if (p.nrorcam > 0) {
            // A row loaded from a quote line marks that line; a row typed
            // beside them, every line of its product.
            QList<QPair<QString, QVariant>> linhaDoOrcamento{{QStringLiteral("CDORC"), p.nrorcam},
                                                             {QStringLiteral("EMPORC"), p.emporc}};
            if (i.seqDoOrcamento > 0) {
                linhaDoOrcamento.append({QStringLiteral("SEQ"), i.seqDoOrcamento});
            } else {
                // When the row keeps the product code it had in the quote, that code finds the
                // line, since the product in the row may no longer be the same.
                linhaDoOrcamento.append(
                    {QStringLiteral("CDITEM"), i.cditemDoOrcamento > 0 ? i.cditemDoOrcamento : i.cditem_iv});
                linhaDoOrcamento.append({QStringLiteral("EMPITEM"), i.empitem > 0 ? i.empitem : 1});
            }
            // No column is given a fixed value here: what the line receives is the row's quantity,
            // in the unit it was sold in and without the factor used for the stock.
            vc.atualizacoes << AtualizacaoDaVenda{QStringLiteral("T_ITORC"), {}, linhaDoOrcamento, {},
                                                  {{QStringLiteral("QTDEATE"), i.qtdeSol_iv}}};
        }
        // Each material gives a row and its completing values, added together so that both lists
        // keep the same length and order.
        for (const MateriaPrimaDoPedido &mp : i.materiasPrimas) {
            const ValoresDaLinha rm = ValoresDaMateriaPrima(i, mp, c.pdesc_v, p.vendedor, p.empresa);
            item.materiasPrimas << registroDaMateriaPrima(p, i, mp, rm);
            // A raw-material line keeps the seller's kind, and the raw
            // material's minimum price where an item keeps its promotion.
            item.valoresDasMateriasPrimas << valoresDaLinha(p.vendedor.TPCOMVEN, mp.PRECOMIN, mp.ICMS_L, mp.RESTICMS);
            // A representative company records the material rows but keeps no stock of them, so
            // neither write-offs nor formulas follow. For it those two lists stay empty and are
            // shorter than materiasPrimas.
            if (p.empresa.REPRESN)
                continue;
            item.baixasDasMateriasPrimas << baixa(mp.CDEMP, mp.MATPRIMA, QuantidadeDaMateriaPrima(i, mp), mp.CDEMPMP, p,
                                                  mp.DEITEM);
            item.formulas << formulaDoItem(p, i, mp);
        }
        vc.itens << item;
    }

    // Ties the quote to the order: NRVEN receives the order number, and the delivery charge is
    // copied back to the quote.
    if (p.nrorcam > 0)
        vc.atualizacoes << AtualizacaoDaVenda{QStringLiteral("T_ORC"),
                                              {{QStringLiteral("EMPVEN"), p.empresa.CDEMP},
                                               {QStringLiteral("TXENTREGA"), v(c.vlr_acresc)},
                                               {QStringLiteral("DTALTORC"), p.agora}},
                                              {{QStringLiteral("CDORC"), p.nrorcam},
                                               {QStringLiteral("CDEMP"), p.emporc}},
                                              {QStringLiteral("NRVEN")}};
    // The follow-up the order was issued from is resolved by it.
    if (p.agenda > 0)
        vc.atualizacoes << AtualizacaoDaVenda{QStringLiteral("T_LIGCLI"),
                                              {{QStringLiteral("ST"), QStringLiteral("R")},
                                               {QStringLiteral("DTST"), p.agora},
                                               {QStringLiteral("EMPPED"), p.empresa.CDEMP}},
                                              {{QStringLiteral("AUTOCOD"), p.agenda},
                                               {QStringLiteral("CDEMP"), p.empAgenda}},
                                              {QStringLiteral("NRPED")}};
    // These add to the same lists the loop above filled. passoQueFalha picks the entries by table
    // name, so a table first used in vc.atualizacoes or vc.linhas has to be given a step there as
    // well, or its failure would go unnamed.
    veiculo(p, vc);
    titulos(p, vc, titulosDeHoje);
    reciclaveis(p, vc, fornecedor);
    endereco(p, vc);
    // Each box is reserved by its own row of T_LOTE, with PEDIDO as the column for the order
    // number. The text is the refusal shown when the box was taken meanwhile, and names box, lot
    // and item so that the user knows which one to replace.
    for (const CaixaDoPedido &cx : p.caixas)
        vc.reservas << ReservaDaVenda{
            QStringLiteral("T_LOTE"),
            {{QStringLiteral("AUTOCOD"), cx.autocod}},
            QStringLiteral("ENTREGUE"),
            {QStringLiteral("PEDIDO")},
            QStringLiteral("Caixa %1 do Lote %2 do Item %3 Já Entregue/Reservada. Por favor refaça o pedido!")
                .arg(cx.Caixa)
                .arg(cx.Lote)
                .arg(cx.cditem)};

    // Values that are complete only after the rows have been gone through, or that the header
    // writer is not given.
    QList<QPair<QString, QVariant>> &f = vc.atualizacaoFinal;
    // COMVEN_V is now the sum of the rows' commissions and takes the place of the figure
    // ComissaoDoCabecalho gave the header. The text fields are cut after trimming, so leading
    // spaces do not use up their room.
    f << qMakePair(QStringLiteral("DTSTAT_V"), QVariant(p.agora))
      << qMakePair(QStringLiteral("TPENTVEN"), letraDaEntrega(c.tipoDeEntrega))
      << qMakePair(QStringLiteral("LR"), v(lr)) << qMakePair(QStringLiteral("COMVEN_V"), v(comissao))
      << qMakePair(QStringLiteral("TXFIN_V"), v(c.txfin_v)) << qMakePair(QStringLiteral("CDVEN_V"), p.vendedor.CDVEN)
      << qMakePair(QStringLiteral("VLR_ACRESC"), v(c.vlr_acresc))
      << qMakePair(QStringLiteral("OBSLONGPED"), c.obslongped.trimmed())
      << qMakePair(QStringLiteral("NOMEIDCX"), c.NomeIdCx.trimmed().left(40))
      << qMakePair(QStringLiteral("PEDAUTSN"), autorizado ? QStringLiteral("S") : QStringLiteral("N"))
      << qMakePair(QStringLiteral("USUAUTDESC"), c.UsuAutDesc.trimmed().left(10))
      << qMakePair(QStringLiteral("GERAUTDESC"), c.GERAUTDESC.trimmed().left(10))
      << qMakePair(QStringLiteral("TROCREQ"), c.TROCREQ.trimmed().left(1))
      << qMakePair(QStringLiteral("VLRPGDINH"), v(Arredonda(c.VLRPGDINH, 2)))
      << qMakePair(QStringLiteral("VLRTROCO"), v(Arredonda(c.VLRTROCO, 2)));
    // Left out when nobody is given, so the column is not touched instead of being set to 0.
    if (c.INDICPOR > 0)
        f << qMakePair(QStringLiteral("INDICPOR"), c.INDICPOR);
    return vc;
}

// The whole order is written in one round of statements, which tells that
// it failed but not where. Once it has given everything back, the same
// rows are tried again one step at a time in a transaction that is always
// rolled back, so that the message names the step that fails. Nothing of
// it stays; an order whose steps all pass alone (a refusal of the order as
// a whole) has no step to name.
std::optional<QString> passoQueFalha(Session &s, const PedidoParaGravar &p, bool titulosDeHoje, int fornecedor,
                                     const Clock &clock, bool *naGeracaoDosTitulos = nullptr)
{
    // Built with the same date choice and supplier as the attempt that failed, so that the trial
    // meets the same rows. The shares are not collected, because the failed attempt already did
    // so.
    const VendaCompleta vc = montar(p, nullptr, titulosDeHoje, fornecedor);
    // The company is passed beside the plan to the steps that write by company and order number.
    const int empresa = p.empresa.CDEMP;
    // The rows of other tables, each to the step it belongs to, in order.
    const auto atualizacoesDe = [&vc](std::initializer_list<QStringView> tabelas) {
        // Entries keep the order montar gave them, whatever the order of the table names asked
        // for. The pairing with the items further down needs this.
        QList<AtualizacaoDaVenda> a;
        for (const AtualizacaoDaVenda &x : vc.atualizacoes)
            for (QStringView t : tabelas)
                if (x.tabela == t)
                    a << x;
        return a;
    };
    const auto linhasDe = [&vc](QStringView tabela) {
        QList<LinhaDaVenda> l;
        for (const LinhaDaVenda &x : vc.linhas)
            if (x.tabela == tabela)
                l << x;
        return l;
    };
    const QList<AtualizacaoDaVenda> doCabecalho = atualizacoesDe({u"T_ORC", u"T_LIGCLI"});
    const QList<AtualizacaoDaVenda> dosOrcamentos = atualizacoesDe({u"T_ITORC"});
    const QList<AtualizacaoDaVenda> dosVeiculos = atualizacoesDe({u"T_VEICULOS"});
    const QList<AtualizacaoDaVenda> dosTitulos = atualizacoesDe({u"T_REC"});
    const QList<AtualizacaoDaVenda> doEndereco = atualizacoesDe({u"T_ENDENT"});
    const QList<LinhaDaVenda> requisicoes = linhasDe(u"T_REQVEN");
    const QList<LinhaDaVenda> veiculos = linhasDe(u"T_VEICULOS");
    const QList<LinhaDaVenda> pagar = linhasDe(u"T_PAG");

    // The steps are static because the current step is kept as a pointer to one of them: the
    // address must outlive the trial and stay the same for the comparison made after it.
    static const PassoDaGravacao Cabecalho{QStringLiteral("Erro ao gravar o cabeçalho da venda!"),
                                           QStringLiteral("GravaCabecalhoDaVenda ")};
    static const PassoDaGravacao VinculoDoCabecalho{QStringLiteral("Erro ao gravar o cabeçalho da venda!"), {}};
    static const PassoDaGravacao Referencias{QStringLiteral("Erro ao gravar referências da venda!"), {}};
    static const PassosDoItem DoItem{
        {QStringLiteral("Erro ao Gravar Itens da Venda!"), {}},
        {QStringLiteral("Erro ao Atualizar o estoque da Venda!"), {}},
        {QStringLiteral("Erro ao atualizar os dados dos itens Venda!"), QStringLiteral("AtualizaT_ItsVen ")},
        {QStringLiteral("Erro ao gravar matéria-prima da venda!"), {}},
        {QStringLiteral("Erro ao Atualizar dados da Materia Prima da Venda!"), {}},
        {QStringLiteral("Erro ao Baixar o Estoque da Materia Prima Venda!"), {}},
        {QStringLiteral("Erro ao Gravar Formulas da Venda!"), {}}};
    // Requisitions and quote lines are written in the middle of the items, from the function given
    // to GravarItemPorPassos, and so have steps apart from DoItem.
    static const PassoDaGravacao Requisicao{QStringLiteral("Erro ao gerar requisição da venda!"), {}};
    static const PassoDaGravacao Orcamento{QStringLiteral("Erro ao gravar dados do orçamento da venda!"), {}};
    // ContasReceber and Titulos show the same message but are separate objects on purpose. The
    // first covers only the generation of the receivables, the one failure for which GravarPedido
    // changes the date.
    static const PassoDaGravacao ContasReceber{QStringLiteral("Erro ao Gravar Titulos da Venda!"),
                                               QStringLiteral("GravaContasReceber ")};
    static const PassoDaGravacao Titulos{QStringLiteral("Erro ao Gravar Titulos da Venda!"), {}};
    static const PassoDaGravacao Endereco{QStringLiteral("Erro ao gravar o endereço de entrega da venda!"), {}};
    // No text of its own: a reservation that is refused brings its own message from montar.
    static const PassoDaGravacao Caixas{{}, {}};
    static const PassoDaGravacao Final{{}, QStringLiteral("AtualizacaoFinalDaVenda ")};

    PassoAtual falhou = nullptr;
    // passo is moved forward before each group of statements, so when one of them throws it still
    // points at the step under way. A statement added without moving it would be blamed on the
    // step before.
    const std::optional<QString> falha = PassoQueFalha(s, [&](PassoAtual &passo) {
        passo = &Cabecalho;
        // The number obtained here serves the later steps of this trial and goes away with the
        // rollback, so it must not reach the caller.
        const qint64 nrven = GravaCabecalhoDaVenda(s, vc.cabecalho, clock);
        passo = &VinculoDoCabecalho;
        for (const AtualizacaoDaVenda &a : doCabecalho)
            AtualizarParaAVenda(s, a, nrven);
        passo = &Referencias;
        for (const AtualizacaoDaVenda &a : dosVeiculos)
            AtualizarParaAVenda(s, a, nrven);
        for (const LinhaDaVenda &l : veiculos)
            GravarLinhaDaVenda(s, l, nrven);
        // Positions in the two filtered lists, which hold entries only for the rows that needed
        // them. If rows 1 and 3 of three have something pending, requisicoes has two entries, and
        // the second is used at row 3.
        qsizetype requisicao = 0, orcamento = 0;
        for (qsizetype k = 0; k < vc.itens.size(); ++k) {
            // vc.itens has one entry for each entry of p.itens, in the same order, so one index
            // serves both.
            const ItemParaGravar &i = p.itens.at(k);
            GravarItemPorPassos(s, vc.itens.at(k), nrven, empresa, DoItem, passo, [&](qint64) {
                passo = &Requisicao;
                // The same condition montar used to add the requisition. Without it a row with
                // nothing pending would use up the entry of a later row, and a failure would be
                // tied to the wrong item.
                if (i.qtdepend > Currency() && requisicao < requisicoes.size())
                    GravarLinhaDaVenda(s, requisicoes.at(requisicao++), nrven);
                passo = &Orcamento;
                // There is one quote update per item when the order comes from a quote, so this
                // position moves at each row.
                if (p.nrorcam > 0 && orcamento < dosOrcamentos.size())
                    AtualizarParaAVenda(s, dosOrcamentos.at(orcamento++), nrven);
            }, clock);
        }
        if (vc.titulos) {
            passo = &ContasReceber;
            // A copy, since the plan is constant; the 0 put there by titulos is replaced by the
            // real number before the writer sees it.
            Parameters t = *vc.titulos;
            t.set(QStringLiteral("nrven"), nrven);
            GravaContasReceber(s, t);
        }
        // The discount, the cancellation and the payable run in this order, after the receivables
        // they act on have been generated.
        passo = &Titulos;
        if (vc.descontoNosTitulos)
            DescontarNosTitulos(s, *vc.descontoNosTitulos, empresa, nrven, p.agora);
        for (const AtualizacaoDaVenda &a : dosTitulos)
            AtualizarParaAVenda(s, a, nrven);
        for (const LinhaDaVenda &l : pagar)
            GravarLinhaDaVenda(s, l, nrven);
        // The address row goes first, because the update with the caller's name looks for it by
        // company and order number.
        passo = &Endereco;
        GravarEnderecoDaVenda(s, vc, nrven, empresa);
        for (const AtualizacaoDaVenda &a : doEndereco)
            AtualizarParaAVenda(s, a, nrven);
        passo = &Caixas;
        for (const ReservaDaVenda &r : vc.reservas)
            ReservarParaAVenda(s, r, nrven);
        passo = &Final;
        GravarValoresFinaisDaVenda(s, vc, nrven, empresa);
    }, &falhou);
    // The pointer is compared, not the message, since two steps share the same words.
    if (naGeracaoDosTitulos)
        *naGeracaoDosTitulos = falhou == &ContasReceber;
    return falha;
}

// The works site, the carrier and a representative's consignee are codes
// typed in the confirmation: one that is not a whole number would be
// written as 0, or as the text typed, in place of the code, a number wider
// than its column (the header's six characters, the consignee's integer)
// cut to another code or to 0, and one with a minus sign kept as a code no
// register numbers; the header refuses it before anything is written.
void conferirCodigosDoCabecalho(const PedidoParaGravar &p)
{
    // Blank is accepted, as the code is optional. "007" passes as 7; "12a", "-5" and, for a limit
    // of 999999, "1000000" are refused. A number too large for 64 bits fails the conversion and is
    // refused as well.
    const auto conferir = [](const QString &digitado, const QString &nome, qint64 maior) {
        const QString codigo = digitado.trimmed();
        bool numero = codigo.isEmpty();
        if (!numero) {
            const qint64 n = codigo.toLongLong(&numero);
            // The sign is looked for in the text because a negative number would pass the upper
            // limit, and "-0" converts to a plain 0.
            numero = numero && !codigo.startsWith(u'-') && n <= maior;
        }
        // Worded as a failure of the header step, so the user reads the same kind of message as
        // when the header itself fails.
        if (!numero)
            throw Error(FalhaNoPasso({QStringLiteral("Erro ao gravar o cabeçalho da venda!"), {}},
                                     QStringLiteral("'%1' não é um código válido de %2.").arg(codigo, nome)));
    };
    // 999999 is the largest number that fits in six characters.
    conferir(p.cabecalho.cdobra, QStringLiteral("obra"), 999999);
    conferir(p.cabecalho.cdtrsp_v, QStringLiteral("transportadora"), 999999);
    // Checked only for a representative, since cabecalho ignores the field otherwise; the limit is
    // that of the int it is converted to.
    if (p.representante)
        conferir(p.representacao.consignataria, QStringLiteral("consignatária"), std::numeric_limits<int>::max());
}

} // namespace

// Finds the supplier record of whoever pays the receivables, for the payable that reciclaveis
// enters. An order that needs no payable returns 0 without a query.
int FornecedorDoCliente(Session &s, const PedidoParaGravar &p)
{
    if (!temPassoDosTitulos(p) || TotalDosReciclaveis(p.itens) <= Currency())
        return 0;
    // MIN gives one row even when nothing matches, with a null that toInt turns into 0, meaning no
    // supplier. If the customer has several records, the lowest code is taken, so the choice is
    // the same each time.
    return s.scalar(QStringLiteral("SELECT MIN(CDFOR) FROM T_FOR WHERE CADCLI = ?"), {clienteDosTitulos(p)}).toInt();
}

// The plan alone, for a caller that wants to see or use it without recording. None of
// GravarPedido's checks are made, the supplier comes from the caller (0 for none), and the
// receivables keep the chosen date.
VendaCompleta MontarPedido(const PedidoParaGravar &pedido, int fornecedorDoCliente)
{
    return montar(pedido, nullptr, false, fornecedorDoCliente);
}

// Records the order and returns its numbers, or throws an Error with a message for the user. The
// first attempt uses the dates as chosen; a second is made only when the generation of the
// receivables is what failed and today's date could change that. Within a transaction the caller
// already opened there is neither a second attempt nor a search for the failing step.
PedidoGravado GravarPedido(Session &s, const PedidoParaGravar &p, ArquivosDoPedido *arquivos, const Clock &clock)
{
    // An order without rows would leave a header alone, so it is refused before anything is read
    // or written.
    if (p.itens.isEmpty())
        throw Error(QStringLiteral("O pedido não tem itens: nada foi gravado."));
    // The terminal's identifier goes with the plan to the writer, so a blank one is refused here
    // too.
    if (p.idTerminal.trimmed().isEmpty())
        throw Error(QStringLiteral("O pedido não tem o identificador do terminal: nada foi gravado."));
    conferirCodigosDoCabecalho(p);
    PedidoGravado g;
    // Only an order that starts its own transaction can be tried step by
    // step after a failure (the whole-sale writer refuses to join one).
    const bool sozinho = s.transactionDepth() == 0;
    // Looked up once and used in both attempts and in the trial, so that they plan the same
    // payable.
    const int fornecedor = FornecedorDoCliente(s, p);
    QList<Currency> descontos;
    VendaGravada w;
    bool titulosDeHoje = false;
    std::optional<QString> passo;
    // Tells the outer handler whether the failing step has been searched for already. passo cannot
    // tell this by itself, because a search that finds nothing also leaves it empty.
    bool passoProcurado = false;
    try {
        // The inner block decides whether to write again; the outer one turns what is left into
        // the user's message, including a failure of the second attempt. In both,
        // QuedaNaGravacaoDaVenda is caught ahead of Error, so it goes to the caller unchanged and
        // starts neither a retry nor a trial.
        try {
            w = GravarVendaCompleta(s, montar(p, &descontos, false, fornecedor), clock);
        } catch (const QuedaNaGravacaoDaVenda &) {
            // Not a refusal of the date: nothing to write again now.
            throw;
        } catch (const Error &) {
            // Receivables the delivery date does not allow are dated today:
            // the whole order is written again, since the failure gave
            // everything back. Only the generation of the titles is retried
            // so; any other failure (a refused row, a conflict with another
            // terminal) is reported as it is, the titles left on the date
            // the user chose.
            const bool outraData = p.pagamento.considerarDataDeEntrega && p.cabecalho.przent_v.isValid() &&
                                   p.cabecalho.przent_v.date() != p.agora.date() && p.empresa.GERTITNAVEND &&
                                   p.pagamento.quitaNaHora && p.pagamento.parcelasBoleto > 0;
            // If the receivables were already dated today, or none are generated, writing again
            // would repeat the same failure. The outer handler then looks for the step, when the
            // transaction is its own.
            if (!outraData || !sozinho)
                throw;
            bool naGeracaoDosTitulos = false;
            // A trial on the date the user chose, to learn whether the receivables were what
            // failed.
            passo = passoQueFalha(s, p, false, fornecedor, clock, &naGeracaoDosTitulos);
            // Set before the throw below, so that the outer handler uses this result and does not
            // run the whole trial a second time.
            passoProcurado = true;
            if (!naGeracaoDosTitulos)
                throw;
            // montar appends, so without this an order of three rows would return six shares.
            descontos.clear();
            // Kept for the outer handler: should this attempt fail too, its trial must use today's
            // date as well. For the same reason the search is marked as not done, since the step
            // found belongs to the first attempt.
            titulosDeHoje = true;
            passoProcurado = false;
            w = GravarVendaCompleta(s, montar(p, &descontos, true, fornecedor), clock);
        }
    } catch (const QuedaNaGravacaoDaVenda &) {
        // Says itself whether the order was written.
        throw;
    } catch (const Error &e) {
        // Not repeated if the inner handler has searched. Within the caller's transaction no trial
        // is possible, and the general message is used.
        if (!passoProcurado)
            passo = sozinho ? passoQueFalha(s, p, titulosDeHoje, fornecedor, clock) : std::nullopt;
        // With a step named, its message replaces the original one, while the technical detail of
        // the first error is kept.
        if (passo)
            throw Error(*passo, e.detail());
        // Reached when the steps pass one by one or could not be tried; the writer's own message
        // is then the best account of the refusal.
        throw Error(QStringLiteral("Erro ao gravar o pedido: nada foi gravado. %1").arg(e.message()), e.detail());
    }
    // Reached only after a successful write, as each failure has left by an exception.
    g.nrven = w.nrven;
    g.jaGravado = w.jaGravada;
    g.registros = w.itens;
    g.nrtit = w.nrtit;
    // The shares of the attempt that was written, one per item in the order of p.itens.
    g.descontos = descontos;
    // Optional, and left for last: an order that fails never gets here, so its files are still
    // there for another try.
    if (arquivos)
        arquivos->ApagarAposGravar();
    return g;
}

} // namespace vx::sales::pedidos
