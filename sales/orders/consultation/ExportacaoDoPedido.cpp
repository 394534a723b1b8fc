/*
 * Turns an order into the lines of a text file another store can load, and writes that file. The
 * lines come in a fixed sequence: the customer (001), the master rows the order's products refer
 * to (002 to 007), then the order's own lines (008). Each row is read into a map of column names
 * to values, and the stock module's text format lays it out as a line. Gerar is the entry that
 * adds the file name and the writing; Linhas can be called alone for the content.
 */
#include "sales/orders/consultation/ExportacaoDoPedido.h"

#include "core/db/Session.h"
#include "core/util/VendrixHome.h"
#include "stock/purchasing/ArquivoTxtDoPedido.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace vx::sales::consulta {

namespace {

namespace Arquivo = stock::ArquivoTxtDoPedido;

// The order's active lines joined to their products.
const QString LinhasAtivas = u" FROM t_itsven i INNER JOIN t_itens p ON p.cditem = i.cditem_iv AND p.cdemp = i.empitem"
                             " WHERE i.nrven_iv = ? AND i.empven = ? AND (i.st IS NULL OR i.st = 'S')"_s;

// One kind of master record: its type code and the query that finds its rows.
struct Registro
{
    const char *tipo;
    QString sql; // "{ativas}" stands for the active lines above
};

// Run in this order, which is also the order in the file. EXISTS writes a master row once, even
// when ten lines of the order refer to it. Each query uses the marker exactly once, and so needs
// exactly the order number and the company as values; a second use would need the pair again.
const Registro Mestres[] = {
    {"002", u"SELECT f.cdfor, f.defor, f.fant, f.endfor, '' AS numfor, f.cepfor, f.baifor, f.cidfor, f.estfor, f.repres,"
            " f.dddfor, f.fonefor, f.faxfor, f.emailfor, f.sitefor, f.cnpj_cpffor, f.insc_rgfor FROM t_for f"
            " WHERE EXISTS (SELECT 1 {ativas} AND p.cdfor = f.cdfor AND p.empfor = f.cdemp) ORDER BY f.cdfor, f.cdemp"_s},
    {"003", u"SELECT g.cdgru, g.degru, g.ativo FROM t_gritens g"
            " WHERE EXISTS (SELECT 1 {ativas} AND p.cdgruit = g.cdgru) ORDER BY g.cdgru"_s},
    {"004", u"SELECT s.cdgru, s.cdsub, s.desub FROM t_subgr s"
            " WHERE EXISTS (SELECT 1 {ativas} AND p.subgru = s.cdsub) ORDER BY s.cdsub"_s},
    // The family's own group; a row written before families kept one takes
    // the group of its sub-group rather than a group 000000 no store has.
    {"005", u"SELECT COALESCE(fa.cdgruit, (SELECT MIN(s.cdgru) FROM t_subgr s WHERE s.cdsub = fa.cdsbgruit)) AS cdgruit,"
            " fa.cdsbgruit, fa.cdfamit, fa.defamit FROM t_familiait fa"
            " WHERE EXISTS (SELECT 1 {ativas} AND p.familiait = fa.cdfamit) ORDER BY fa.cdfamit"_s},
    {"006", u"SELECT c.codcst, c.decst, c.icms_f, c.icms_l, c.txtl1, c.txtl2, c.pagimp, c.cfopext, c.cfopint,"
            " c.persubstrib FROM t_cst c WHERE EXISTS (SELECT 1 {ativas} AND p.codcst = c.codcst) ORDER BY c.codcst"_s},
    {"007", u"SELECT k.codcla, k.declas, k.rest_icms, k.valorpercentual FROM t_clasfis k"
            " WHERE EXISTS (SELECT 1 {ativas} AND p.clasfis = k.codcla) ORDER BY k.codcla"_s},
};

// Keeps the same condition for active lines as the master queries, so both cover the same
// products; a change to one belongs in the other. The left joins keep a product without group,
// sub-group or family in the file, and missing prices become 0.
const QString Itens =
    u"SELECT i.cditem_iv, p.cdfor, p.qtembitem, p.eminitem, p.cdgruit, p.subgru, p.familiait, i.deitem_iv, p.defat,"
    " i.unditem_iv, i.marca_iv, i.precpra_iv, i.qtdesol_iv, p.pesobr, p.cod_do_fab, p.clasfis, p.barcodeit, p.codcst,"
    " p.negativo, p.ativoprod, p.ativosn, p.pedcomplsn, g.degru, s.desub, fa.defamit,"
    " COALESCE(p.valcmp, 0) AS valcmp, COALESCE(p.custo, 0) AS custo, COALESCE(p.preco, 0) AS preco,"
    " COALESCE(p.precomin, 0) AS precomin, COALESCE(p.precoatac, 0) AS precoatac, p.cest"
    " FROM t_itsven i INNER JOIN t_itens p ON p.cditem = i.cditem_iv AND p.cdemp = i.empitem"
    " LEFT JOIN t_gritens g ON g.cdgru = p.cdgruit"
    " LEFT JOIN t_subgr s ON s.cdsub = p.subgru"
    " LEFT JOIN t_familiait fa ON fa.cdfamit = p.familiait"
    " WHERE i.nrven_iv = ? AND i.empven = ? AND (i.st IS NULL OR i.st = 'S') ORDER BY i.registro"_s;

// The row's values by lower-case column name.
QVariantMap valores(const QSqlQuery &q)
{
    QVariantMap m;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        m.insert(r.fieldName(i).toLower(), q.value(i));
    return m;
}

} // namespace

ExportacaoDoPedido::ExportacaoDoPedido(Session &session) : m_session(session) {}

// An order without active lines yields the customer line alone, since the master queries and the
// item query then find nothing.
QStringList ExportacaoDoPedido::Linhas(const PedidoParaExportar &pedido, bool comPrecos)
{
    QStringList linhas;
    {
        QSqlQuery q = m_session.exec(
            u"SELECT cdcli, decli, fantcli, endcli, numcli, cepcli, baicli, cidcli, estcli, contato, dddcli, fonecli,"
            " faxcli, emailcli, sitecli, cnpj_cpfcli, insc_rgcli FROM t_cli WHERE cdcli = ? AND cdemp = ?"_s,
            {pedido.cliente, pedido.empresaDoCliente});
        // The 001 line is written even when the customer is not found, with an empty map for its
        // values, so the file still opens with it.
        linhas << Arquivo::Linha(u"001"_s, q.next() ? valores(q) : QVariantMap{}, comPrecos);
    }
    // Number first, then company, as the question marks stand in both the shared fragment and the
    // item query.
    const QVariantList chave = {pedido.nrven, pedido.empresa};
    for (const Registro &r : Mestres) {
        // Works on a copy, so the marker stays in the table for the next export.
        QString sql = r.sql;
        sql.replace(u"{ativas}"_s, LinhasAtivas);
        QSqlQuery q = m_session.exec(sql, chave);
        while (q.next())
            linhas << Arquivo::Linha(QString::fromLatin1(r.tipo), valores(q), comPrecos);
    }
    QSqlQuery q = m_session.exec(Itens, chave);
    while (q.next())
        linhas << Arquivo::Linha(u"008"_s, valores(q), comPrecos);
    return linhas;
}

// All the lines are gathered before the file is written, so reading the database is over by the
// time Gravar starts. The returned path is the one under the program's home that was written.
QString ExportacaoDoPedido::Gerar(const PedidoParaExportar &pedido, bool comPrecos, const QString &cnpjDaEmpresa)
{
    const QString nome = Arquivo::NomeDoArquivo(cnpjDaEmpresa, pedido.nrven, pedido.empresa, pedido.vendedor);
    const QStringList linhas = Linhas(pedido, comPrecos);
    const QString caminho = VendrixHome::file(nome);
    Arquivo::Gravar(caminho, linhas);
    return caminho;
}

} // namespace vx::sales::consulta
