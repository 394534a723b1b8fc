/*
 * Saves a quote to the database in a single transaction and rebuilds one later so it can be turned
 * into an order. GravarOrcamento writes the header first, because its generated number ties
 * together the item, raw-material, formula and vehicle rows that follow. CarregarOrcamento takes
 * the reverse path: it settles the company, reads the header, filters the item rows against
 * present stock, then attaches formulas and vehicles to what is left. The two share no state, only
 * the tables and the markers written in them, so a marker changed on one side must change on the
 * other.
 */
#include "sales/orders/recording/Orcamentos.h"

#include "core/util/Celulas.h"
#include "sales/orders/recording/ArquivosDoPedido.h"

#include "sales/orders/recording/RegrasDoPedido.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "core/util/Numbers.h"

#include <QSqlQuery>

namespace vx::sales::pedidos {

namespace {

using Colunas = QList<QPair<QString, QVariant>>;

QVariant v(Currency c)
{
    return c.toVariant();
}

// One row, its key read back by the insert itself. Table and column names
// come from the program, never from input.
qint64 inserir(Session &s, const QString &tabela, const Colunas &colunas, const QString &chave)
{
    // Names, placeholders and values grow in the same loop, so the nth mark always binds the nth
    // column. Columns A and B with key K on table T give "INSERT INTO T (A, B) VALUES (?, ?)
    // RETURNING K". Values are bound, while the names go into the text as they are.
    QStringList nomes, marcas;
    QVariantList valores;
    for (const auto &[nome, valor] : colunas) {
        nomes << nome;
        marcas << QStringLiteral("?");
        valores << valor;
    }
    return s.scalar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                        .arg(tabela, nomes.join(u", "), marcas.join(u", "), chave),
                    valores)
        .toLongLong();
}

} // namespace

// Returns the new quote's number. Each failure here leaves by exception before the one commit at
// the end, so callers must not expect a partial result or a zero as an error signal.
int GravarOrcamento(Session &s, const OrcamentoParaGravar &o, ArquivosDoPedido *arquivos)
{
    // Tested before the transaction opens, so an empty quote never touches the database.
    if (o.linhas.isEmpty())
        throw Error(QStringLiteral("O orçamento não tem itens: nada foi gravado."));
    // The quote discount keeps three decimals, unlike the tax discounts below, which keep two.
    const Currency desconto = Arredonda(o.vdesc, 3);
    // Rounded once and reused for the header and for the rows, so the stored tax discounts agree
    // between the tables.
    const Currency icms = Arredonda(o.descicms, 2), pis = Arredonda(o.descpis, 2), cofins = Arredonda(o.desccofins, 2),
                   ipi = Arredonda(o.descipi, 2);
    qint64 cdorc = 0;
    // Opened before the header insert because the number it returns is used as the link in all
    // later rows; header and rows have to stand or fall together.
    Transaction tx(s);
    try {
        // The insert hands back CDORC, which the later rows need. Several values are normalised on
        // the way in: the delivery type becomes one capital letter (" entrega" gives "E"), a blank
        // NomeCx falls back to the customer name and is cut to 60 characters, and a table code of
        // zero or less becomes 1. The date is stored as midnight of that day.
        cdorc = inserir(
            s, QStringLiteral("T_ORC"),
            {{QStringLiteral("CDEMP"), o.cdemp},
             {QStringLiteral("CDCLI"), o.cdcli},
             {QStringLiteral("EMPCLI"), o.empcli},
             {QStringLiteral("NOMCLI"), o.nomcli},
             {QStringLiteral("DATA"), QDateTime(o.data, QTime(0, 0))},
             {QStringLiteral("CDVEN"), o.cdven},
             {QStringLiteral("ENTREGA"), o.entrega},
             {QStringLiteral("TPG"), o.tpg},
             {QStringLiteral("FPG"), o.fpg},
             {QStringLiteral("CDUSUORC"), o.usuario.left(10)},
             {QStringLiteral("TPENTORC"), o.tipoDeEntrega.trimmed().left(1).toUpper()},
             {QStringLiteral("NOMECX"), (o.NomeCx.trimmed().isEmpty() ? o.nomcli : o.NomeCx.trimmed()).left(60)},
             // The header keeps the first 60 characters of a longer observation.
             {QStringLiteral("OBS"), o.obsven.left(60)},
             {QStringLiteral("OBSLONGORC"), o.obslongorc.trimmed()},
             {QStringLiteral("IP"), o.ip},
             {QStringLiteral("DESCICMS"), v(icms)},
             {QStringLiteral("DESCPIS"), v(pis)},
             {QStringLiteral("DESCCOFINS"), v(cofins)},
             {QStringLiteral("DESCIPI"), v(ipi)},
             {QStringLiteral("PDESCICMS"), v(o.pdescicms)},
             {QStringLiteral("PDESCPIS"), v(o.pdescpis)},
             {QStringLiteral("PDESCCOFINS"), v(o.pdesccofins)},
             {QStringLiteral("PDESCIPI"), v(o.pdescipi)},
             {QStringLiteral("CDOBRA"), o.cdobra.trimmed()},
             {QStringLiteral("CDTRSP"), o.cdtrsp.trimmed()},
             {QStringLiteral("DESCONTO"), v(desconto)},
             {QStringLiteral("TOTAL"), v(o.totpro - desconto - o.descicms - o.descpis - o.desccofins - o.descipi)},
             {QStringLiteral("FRETETRANSP"), o.fretetransp},
             {QStringLiteral("TIPOTRANSPORTE"), o.tipotransporte},
             {QStringLiteral("LOCALENTREGATRANSP"), o.localentregatransp},
             {QStringLiteral("CODCONSIG"), o.codconsig},
             {QStringLiteral("FRETECONSIG"), o.freteconsig},
             {QStringLiteral("TIPOTRANSPORTECONSIG"), o.tipotransporteconsig},
             {QStringLiteral("LOCALENTREGACONSIG"), o.localentregaconsig},
             {QStringLiteral("VENCPORENT"), MarcaSN(o.vencimentoPelaEntrega)},
             {QStringLiteral("PESOBR"), v(o.pesobr)},
             {QStringLiteral("TXFIN_V"), v(o.txfin)},
             {QStringLiteral("CODTAB"), o.codtab > 0 ? o.codtab : 1},
             {QStringLiteral("TXENTREGA"), v(o.txEntrega)}},
            QStringLiteral("CDORC"));
    } catch (const Error &e) {
        // Puts the failed step in front of the database message; the item and raw-material inserts
        // below do the same and also name the product.
        throw Error(QStringLiteral("Erro ao gravar o cabeçalho do orçamento! %1").arg(e.message()));
    }
    // Appended to each item and raw-material row. The amounts are those of the whole quote, not a
    // share: with 10.00 of ICMS discount and three rows, each row holds 10.00, so summing the
    // column over the rows would give 30.00. The header has the figure to use for totals.
    const Colunas descontos{{QStringLiteral("DESCICMS"), v(icms)},
                            {QStringLiteral("DESCPIS"), v(pis)},
                            {QStringLiteral("DESCCOFINS"), v(cofins)},
                            {QStringLiteral("DESCIPI"), v(ipi)}};
    // Items go in list order and the loader sorts by SEQ. Each item is inserted before its raw
    // materials because their formula rows need its SEQ.
    for (const LinhaDoOrcamento &l : o.linhas) {
        qint64 seq = 0;
        try {
            // MP is "N" here and "S" on raw materials, which is how the loader tells them apart.
            // PRECOPIG is the difference between two prices of the line: precpra_iv 100 and
            // precven_iv 90 store 10. A blank itprodSN is stored as it is, but TEMFORM then
            // becomes "N".
            seq = inserir(s, QStringLiteral("T_ITORC"),
                          Colunas{{QStringLiteral("CDEMP"), l.cdemp_iv},
                                  {QStringLiteral("MARCA"), l.marca_iv},
                                  {QStringLiteral("PRECOMIN"), v(l.precmin_iv)},
                                  {QStringLiteral("CODCST"), l.codcst_iv},
                                  {QStringLiteral("UND"), l.unditem_iv},
                                  {QStringLiteral("CDORC"), cdorc},
                                  {QStringLiteral("CDITEM"), l.cditem_iv},
                                  {QStringLiteral("DEITEM"), l.deitem_iv},
                                  {QStringLiteral("PESOBR"), v(l.pesoBruto)},
                                  {QStringLiteral("QTDE"), v(l.qtdeSol_iv)},
                                  {QStringLiteral("PRECO"), v(l.precpra_iv)},
                                  {QStringLiteral("NUMSERIE"), l.NumSerie},
                                  {QStringLiteral("OBS"), l.obs},
                                  {QStringLiteral("OBS2"), l.obs2},
                                  {QStringLiteral("EMPORC"), o.cdemp},
                                  {QStringLiteral("EMPITEM"), l.empitem},
                                  {QStringLiteral("PRECOPIG"), v(l.precpra_iv - l.precven_iv)},
                                  {QStringLiteral("CODGRU"), l.cdgru_iv},
                                  {QStringLiteral("ITPRODSN"), l.itprodSN},
                                  {QStringLiteral("MP"), QStringLiteral("N")},
                                  {QStringLiteral("TEMFORM"),
                                   l.itprodSN.trimmed().isEmpty() ? QStringLiteral("N") : l.itprodSN.trimmed()}}
                              + descontos,
                          QStringLiteral("SEQ"));
        } catch (const Error &e) {
            throw Error(QStringLiteral("Erro ao Gravar o Item: %1 do Orçamento! %2").arg(l.deitem_iv.trimmed(), e.message()));
        }
        // Each raw material is written twice: as a quote row marked MP "S", then as a formula row
        // tied to its item. The loader leaves the first kind out and rebuilds the materials from
        // the second, so dropping either insert changes what a reloaded quote shows or what its
        // rows hold.
        for (const MateriaPrimaDoOrcamento &mp : l.materiasPrimas) {
            try {
                // Two fields differ only in case: preco is the price used in the quote and PRECO
                // the one it is compared with. A preco of 12 against a PRECO of 10 stores a
                // PRECOPIG of 2; swapping them would flip the sign. The SEQ returned for this row
                // is not needed.
                inserir(s, QStringLiteral("T_ITORC"),
                        Colunas{{QStringLiteral("CDEMP"), mp.cdemp},
                                {QStringLiteral("MARCA"), mp.MRCITEM},
                                {QStringLiteral("PRECOMIN"), v(mp.PRECOMIN)},
                                {QStringLiteral("CODCST"), mp.CODCST},
                                {QStringLiteral("UND"), mp.UNDVEN},
                                {QStringLiteral("CDORC"), cdorc},
                                {QStringLiteral("CDITEM"), mp.cditem},
                                {QStringLiteral("DEITEM"), mp.DEITEM},
                                {QStringLiteral("PESOBR"), v(mp.PESOBR)},
                                {QStringLiteral("QTDE"), v(mp.qtde)},
                                {QStringLiteral("PRECO"), v(mp.preco)},
                                {QStringLiteral("NUMSERIE"), mp.COD_DO_FAB},
                                {QStringLiteral("OBS"), mp.OBSITEM},
                                {QStringLiteral("OBS2"), QString()},
                                {QStringLiteral("EMPORC"), o.cdemp},
                                {QStringLiteral("EMPITEM"), mp.empitem},
                                {QStringLiteral("PRECOPIG"), v(mp.preco - mp.PRECO)},
                                {QStringLiteral("CODGRU"), mp.CDGRUIT},
                                {QStringLiteral("ITPRODSN"), mp.ITPRODSN},
                                {QStringLiteral("MP"), QStringLiteral("S")},
                                {QStringLiteral("TEMFORM"), QStringLiteral("N")}}
                            + descontos,
                        QStringLiteral("SEQ"));
                // ID_ITORC holds the SEQ of the parent item, not of the raw-material row just
                // inserted. The loader searches by it, which keeps formulas apart when the same
                // product appears on two lines of one quote.
                inserir(s, QStringLiteral("T_FORMULA_ORC"),
                        {{QStringLiteral("CDEMP"), o.cdemp},
                         {QStringLiteral("EMPORC"), o.cdemp},
                         {QStringLiteral("CDORC"), cdorc},
                         {QStringLiteral("CDITEM_IV"), l.cditem_iv},
                         {QStringLiteral("QTDESOL_IV"), v(l.qtdeSol_iv)},
                         {QStringLiteral("UNDVEN"), l.unditem_iv},
                         {QStringLiteral("DEITEM_IV"), l.deitem_iv},
                         {QStringLiteral("EMPITEM_IV"), l.empitem},
                         {QStringLiteral("MATPRIMA"), mp.cditem},
                         {QStringLiteral("QTDEMP"), v(mp.qtde)},
                         {QStringLiteral("UNDMP"), mp.UNDVEN},
                         {QStringLiteral("EMPITEMMP"), mp.empitem},
                         {QStringLiteral("PRECOMIN"), v(mp.PRECOMIN)},
                         {QStringLiteral("CUSTO"), v(mp.CUSTO)},
                         {QStringLiteral("PRECO"), v(mp.preco)},
                         {QStringLiteral("PRECPRA"), v(mp.preco)},
                         {QStringLiteral("TIPO"), QStringLiteral("S")},
                         {QStringLiteral("ID_ITORC"), seq}},
                        QStringLiteral("AUTOCOD"));
            } catch (const Error &e) {
                throw Error(QStringLiteral("Erro Gravar a Materia prima: %1 do Orçamento! %2")
                                .arg(mp.DEITEM.trimmed(), e.message()));
            }
        }
    }
    // NUMDOC, EMPDOC and TD "O" together tie the vehicle to this quote, and the loader filters on
    // exactly these three.
    for (const VeiculoDoPedido &ve : o.veiculos) {
        Colunas c{{QStringLiteral("PLACA"), ve.placa},       {QStringLiteral("MODELO"), ve.modelo},
                  {QStringLiteral("MARCAVEIC"), ve.marcaveic}, {QStringLiteral("ANOFAB"), ve.anofab},
                  {QStringLiteral("ANOMOD"), ve.anomod},     {QStringLiteral("AUTREPET"), QStringLiteral("S")},
                  {QStringLiteral("IDCHASSI"), ve.idchassi}, {QStringLiteral("CIDORIG"), ve.cidorig},
                  {QStringLiteral("UFORIG"), ve.uforig},     {QStringLiteral("CIDDEST"), ve.ciddest},
                  {QStringLiteral("UFDEST"), ve.ufdest},     {QStringLiteral("NUMDOC"), cdorc},
                  {QStringLiteral("EMPDOC"), o.cdemp},       {QStringLiteral("TD"), QStringLiteral("O")},
                  {QStringLiteral("CDEMP"), o.cdemp},        {QStringLiteral("CDCLI"), o.cdcli},
                  {QStringLiteral("EMPCLI"), o.empcli}};
        // An invalid date leaves the column out of the insert altogether, instead of binding an
        // empty value to it.
        if (ve.DataNasc.isValid())
            c << qMakePair(QStringLiteral("DATANASC"), QVariant(QDateTime(ve.DataNasc, QTime(0, 0))));
        inserir(s, QStringLiteral("T_VEICULOS"), c, QStringLiteral("CDVEIC"));
    }
    tx.commit();
    // Runs only after the commit, so a failed save still has its work files for another try. The
    // pointer may be null when the caller has no such files.
    if (arquivos)
        arquivos->ApagarAposGravar();
    return int(cdorc);
}

// Only reads. Quoted price, quantity and texts come from the quote's rows, while list price, cost,
// commission and stock come from the product tables as they stand now, so loading the same quote
// on two days can give different results.
OrcamentoCarregado CarregarOrcamento(Session &s, const CargaDoOrcamento &c)
{
    OrcamentoCarregado o;
    int empresa = c.emporc;
    // The same quote number can exist in more than one company. Without a company from the caller,
    // a number found once uses the company of that row; a number found in several uses the
    // logged-in company, even if the quote meant belongs to another.
    if (empresa <= 0) {
        const qint64 quantos = s.scalar(QStringLiteral("SELECT COUNT(*) FROM T_ORC WHERE CDORC = ?"), {c.cdorc}).toLongLong();
        empresa = quantos > 1 ? c.empresaLogada
                              : s.scalar(QStringLiteral("SELECT CDEMP FROM T_ORC WHERE CDORC = ?"), {c.cdorc}).toInt();
    }
    QSqlQuery h = s.exec(QStringLiteral("SELECT CDCLI, EMPCLI, CDVEN, FPG, TPG, CODTAB, DESCONTO, TOTAL, DESCICMS, "
                                        "DESCIPI, DESCPIS, DESCCOFINS, PDESCICMS, PDESCIPI, PDESCPIS, PDESCCOFINS, "
                                        "OBSLONGORC FROM T_ORC WHERE CDORC = ? AND CDEMP = ?"),
                         {c.cdorc, empresa});
    // Number and company must both match. Otherwise the result goes back before encontrado is set,
    // with no lines and no notices.
    if (!h.next())
        return o;
    o.encontrado = true;
    o.cdorc = c.cdorc;
    o.emporc = empresa;
    o.cdcli = h.value(0).toInt();
    o.empcli = h.value(1).toInt();
    o.cdven = h.value(2).toInt();
    o.fpg = h.value(3).toInt();
    o.tpg = h.value(4).toInt();
    o.codtab = h.value(5).toInt();
    o.vdesc = ValorDaCelula(h.value(6));
    // TOTAL was stored with the discount already taken off, so it is added back to get the base of
    // the percentage. A TOTAL of 950 with a discount of 50 gives a base of 1000 and 5 percent. A
    // zero base gives 0 and avoids the division.
    const Currency base = ValorDaCelula(h.value(7)) + o.vdesc;
    o.pdesc = base != Currency() ? o.vdesc * 100 / base : Currency();
    o.descicms = ValorDaCelula(h.value(8));
    o.descipi = ValorDaCelula(h.value(9));
    o.descpis = ValorDaCelula(h.value(10));
    o.desccofins = ValorDaCelula(h.value(11));
    o.pdescicms = ValorDaCelula(h.value(12));
    o.pdescipi = ValorDaCelula(h.value(13));
    o.pdescpis = ValorDaCelula(h.value(14));
    o.pdesccofins = ValorDaCelula(h.value(15));
    o.obslongorc = h.value(16).toString().trimmed();
    // Quote 1234 becomes customer order number "PROP1234".
    o.nrpedcli = QStringLiteral("PROP%1").arg(c.cdorc);

    // Stock and reservations are summed in subqueries, since joining those tables would repeat a
    // line once per stock row. The left joins keep a line whose product, group or store record no
    // longer exists. A null MP counts as "N", so such rows are still read as items.
    QSqlQuery q = s.exec(
        QStringLiteral(
            "SELECT L.SEQ, L.CDEMP, L.CDITEM, L.EMPITEM, L.DEITEM, L.UND, L.MARCA, L.CODCST, L.NUMSERIE, L.OBS, "
            "L.OBS2, L.ITPRODSN, L.PESOBR, L.QTDE, COALESCE(L.QTDEATE, 0), L.PRECO, L.PRECOPIG, P.PRECOMIN, "
            "P.PRECOATAC, P.PRECO, P.PERCOM, P.PCOMPRCMIN, G.PERCCOMGRU, G.COMLINHA, P.VALCMP, P.CUSTO, P.QTEMBITEM, "
            "P.CDGRUIT, P.COD_DO_FAB, P.NEGATIVO, P.SERVICOSN, P.FIXAFORM, E.CEPEMP, "
            "(SELECT COUNT(*) FROM T_CST T WHERE T.CODCST = L.CODCST), "
            "(SELECT COALESCE(SUM(A.SALDO), 0) FROM T_SALDOIT A WHERE A.CDITEM = L.CDITEM AND A.EMPITEM = P.CDEMP), "
            "(SELECT COALESCE(SUM(A.SALDO), 0) FROM T_SALDOIT A WHERE A.CDITEM = L.CDITEM AND A.EMPITEM = L.EMPITEM "
            "AND A.CDEMP = L.CDEMP), "
            "(SELECT COALESCE(SUM(R.QTDE), 0) FROM T_ITRESERV R WHERE R.CDITEM = L.CDITEM AND R.EMPITEM = L.EMPITEM "
            "AND R.ST = 'A' AND R.EMPSOLIC = L.CDEMP), P.RECPRCFORM "
            "FROM T_ITORC L JOIN T_ORC O ON O.CDORC = L.CDORC AND O.CDEMP = L.EMPORC "
            "LEFT JOIN T_ITENS P ON P.CDITEM = L.CDITEM AND P.CDEMP = L.EMPITEM "
            "LEFT JOIN T_GRITENS G ON G.CDGRU = P.CDGRUIT LEFT JOIN T_EMP E ON E.CDEMP = L.CDEMP "
            "WHERE L.CDORC = ? AND L.EMPORC = ? AND COALESCE(L.MP, 'N') <> 'S' ORDER BY L.SEQ"),
        {c.cdorc, empresa});
    // Columns are read by position. A column inserted in the middle of the select shifts every
    // index after it, which is why additions are simplest at the end, as with RECPRCFORM at 37.
    while (q.next()) {
        LinhaCarregada l;
        l.seq = q.value(0).toLongLong();
        // With stock kept by store the line stays with the store it was quoted for; otherwise it
        // moves to the logged-in company.
        l.cdemp = c.estoquePorLoja ? q.value(1).toInt() : c.empresaLogada;
        const int lojaDaLinha = q.value(1).toInt();
        l.cditem = q.value(2).toInt();
        l.empitem = q.value(3).toInt();
        l.deitem = q.value(4).toString();
        l.und = q.value(5).toString();
        l.marca = q.value(6).toString();
        // A tax code that is no longer in T_CST is replaced by "000".
        l.codcst = q.value(33).toLongLong() > 0 ? q.value(7).toString() : QStringLiteral("000");
        l.NumSerie = q.value(8).toString().trimmed();
        l.obs = q.value(9).toString().trimmed();
        l.obs2 = q.value(10).toString().trimmed();
        l.itprodSN = q.value(11).toString();
        l.pesobr = ValorDaCelula(q.value(12));
        const Currency pedida = c.todosOsItens ? ValorDaCelula(q.value(13)) : ValorDaCelula(q.value(13)) - ValorDaCelula(q.value(14));
        l.preco = ValorDaCelula(q.value(15));
        const Currency precopig = ValorDaCelula(q.value(16));
        l.precoMinimoDoProduto = ValorDaCelula(q.value(17));
        // The minimum never exceeds the quoted price, so a quote priced below today's minimum is
        // not under its own floor: product minimum 80 and quoted 75 give 75. The product's own
        // minimum stays in precoMinimoDoProduto.
        l.precomin = std::min(l.precoMinimoDoProduto, l.preco);
        const Currency atacado = ValorDaCelula(q.value(18));
        l.precoDeLista = ValorDaCelula(q.value(19));
        // A product with no wholesale price starts from its list price, and the result is then
        // capped at the minimum just found. Wholesale 0, list 100 and minimum 75 give 75.
        l.precoatac = atacado > Currency() ? atacado : l.precoDeLista;
        if (l.precoatac > l.precomin)
            l.precoatac = l.precomin;
        // A quote priced below today's list price keeps its difference in proportion.
        l.precopig = l.preco < l.precoDeLista && l.precoDeLista != Currency()
                         ? precopig * (l.preco / l.precoDeLista + Currency::fromInt(1))
                         : precopig;
        l.percom = ValorDaCelula(q.value(20));
        l.pcomprcmin = ValorDaCelula(q.value(21));
        l.perccomgru = ValorDaCelula(q.value(22));
        l.comlinha = ValorDaCelula(q.value(23));
        l.valcmp = ValorDaCelula(q.value(24));
        l.custo = ValorDaCelula(q.value(25));
        l.qtembitem = ValorDaCelula(q.value(26));
        l.cdgruit = q.value(27).toInt();
        l.cod_do_fab = q.value(28).toString().toUpper();
        l.servico = q.value(30).toString().trimmed() == u"S";
        // Marks lines that may be sold without stock: all lines for a representative, any service,
        // and products flagged for it.
        l.negativo = c.representante || l.servico || q.value(29).toString().trimmed() == u"S";
        l.fixaFormula = q.value(31).toString().trimmed() == u"S";
        l.precoSegueFormula = q.value(37).toString().trimmed() == u"S";
        l.cepemp = q.value(32).toString();
        const Currency reservas = ValorDaCelula(q.value(36));
        // sldAtual adds up the item's stock in all stores, saldo only that of the line's store.
        // Both lose the same active reservations requested by that store: 12 in all, 5 in the
        // store and 2 reserved give 10 and 3.
        l.sldAtual = ValorDaCelula(q.value(34)) - reservas;
        l.saldo = ValorDaCelula(q.value(35)) - reservas;
        Q_UNUSED(lojaDaLinha);
        const Currency conta = c.estoquePorLoja ? l.saldo : l.sldAtual;
        // Reads the product code and description from the line and the quantity asked for, so it
        // can only be called once those are filled.
        const auto aviso = [&](Currency disponivel) {
            o.avisos << QStringLiteral("3-Não Existe Saldo Disponível Para Este Item!\rCod.: %1 Desc.: %2\r\rQtde "
                                       "Solicitada: %3\r\rQtde Disponível: %4")
                            .arg(l.cditem)
                            .arg(l.deitem)
                            .arg(QuantidadeExibida(pedida), QuantidadeExibida(disponivel));
        };
        // In quote mode, or for a line allowed to go negative, stock neither drops the line nor
        // cuts its quantity, and no notice is raised.
        const bool livre = l.negativo || c.modoOrcamento;
        // With nothing available the line is left out and only the notice tells the user about it,
        // so the loaded list can be shorter than the quote.
        if (!(conta > Currency() || livre)) {
            aviso(conta);
            continue;
        }
        l.qtde = pedida;
        // Partial stock keeps the line with what there is: 8 asked for and 3 available loads 3 and
        // adds a notice.
        if (pedida > conta && !livre) {
            l.qtde = conta;
            aviso(conta);
        }
        o.linhas << l;
    }
    // Runs after the stock filter, so formulas are read only for lines that stayed. It walks by
    // reference because the materials are added to the stored line itself.
    for (LinhaCarregada &l : o.linhas) {
        if (l.itprodSN.trimmed() != u"S")
            continue;
        // Sorting by AUTOCOD, the key generated on insert, returns the materials in the order they
        // were saved.
        QSqlQuery f = s.exec(QStringLiteral("SELECT F.CDEMP, F.MATPRIMA, F.QTDEMP, F.PRECO, F.EMPITEMMP, P.DEITEM, "
                                            "P.UNDVEN, P.PRECO, P.PRECOMIN, P.CUSTO, P.PRECOATAC FROM T_FORMULA_ORC F LEFT JOIN "
                                            "T_ITENS P ON P.CDITEM = F.MATPRIMA AND P.CDEMP = F.EMPITEMMP "
                                            "WHERE F.CDORC = ? AND F.EMPORC = ? AND F.ID_ITORC = ? ORDER BY F.AUTOCOD"),
                             {c.cdorc, empresa, l.seq});
        while (f.next()) {
            MateriaPrimaDoOrcamento mp;
            mp.cdemp = f.value(0).toInt();
            mp.cditem = f.value(1).toInt();
            mp.qtde = ValorDaCelula(f.value(2));
            mp.empitem = f.value(4).toInt();
            mp.DEITEM = f.value(5).toString().trimmed();
            mp.UNDVEN = f.value(6).toString();
            // The raw material at today's list price.
            mp.PRECO = ValorDaCelula(f.value(7));
            // Both prices start equal, so the difference saved as PRECOPIG would be zero unless
            // preco is changed afterwards. The price stored with the formula is not carried over.
            mp.preco = mp.PRECO;
            mp.PRECOMIN = ValorDaCelula(f.value(8));
            mp.CUSTO = ValorDaCelula(f.value(9));
            mp.PRECOATAC = ValorDaCelula(f.value(10));
            l.materiasPrimas << mp;
        }
    }
    // When no line survived the stock filter, the vehicles are not read either.
    if (!o.linhas.isEmpty()) {
        QSqlQuery ve = s.exec(QStringLiteral("SELECT PLACA, MODELO, MARCAVEIC, ANOFAB, ANOMOD, IDCHASSI, CIDORIG, UFORIG, "
                                             "CIDDEST, UFDEST FROM T_VEICULOS WHERE NUMDOC = ? AND EMPDOC = ? AND TD = 'O' "
                                             "ORDER BY CDVEIC"),
                              {c.cdorc, empresa});
        // Rows come oldest first, so for a repeated plate the last one saved wins and takes its
        // place at the end of the list. Stepping the index back after a removal keeps the next
        // element from being skipped.
        while (ve.next()) {
            VeiculoDoPedido x;
            x.placa = ve.value(0).toString();
            x.modelo = ve.value(1).toString();
            x.marcaveic = ve.value(2).toString();
            x.anofab = ve.value(3).toInt();
            x.anomod = ve.value(4).toInt();
            x.idchassi = ve.value(5).toString();
            x.cidorig = ve.value(6).toString();
            x.uforig = ve.value(7).toString();
            x.ciddest = ve.value(8).toString();
            x.ufdest = ve.value(9).toString();
            x.autrepet = QStringLiteral("S");
            // A plate already in the list is replaced.
            for (qsizetype k = 0; k < o.veiculos.size(); ++k)
                if (o.veiculos.at(k).placa == x.placa)
                    o.veiculos.removeAt(k--);
            o.veiculos << x;
        }
    }
    return o;
}

} // namespace vx::sales::pedidos
