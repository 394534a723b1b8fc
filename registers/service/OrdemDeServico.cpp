/*
 * Edits, saves and prints service orders through a work table, t_tempItemOs, whose rows belong to
 * one user, terminal, customer and equipment. Carregar copies a stored order into it, or
 * AdicionarServico starts one from a service's products; the item methods then change those work
 * rows without touching the stored order. Salvar takes the work rows as the full content of the
 * order and brings t_os, t_serv_os and t_osItens in line with them in one transaction. Impressao
 * reads the stored tables, so an edit shows in print once it has been saved.
 */
#include "registers/service/OrdemDeServico.h"

#include "core/db/Counters.h"
#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/report/DataSource.h"
#include "core/report/Report.h"
#include "core/util/Error.h"
#include "core/db/ValoresSql.h"

#include <QFileInfo>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// The work rows of one session, customer and equipment.
const QString DaSessao = u"usuario = ? AND terminal = ? AND cdCli = ? AND cdEquip = ?"_s;

// The order matters as much as the names: the INSERTs built from this list fill it by position,
// from bound values or from a SELECT. A column added or moved here has to be added or moved in
// InsercaoDoTrabalho and in the SELECT lists of Carregar and AdicionarServico as well.
const QStringList ColunasDoTrabalho = {u"usuario"_s,     u"terminal"_s,   u"cdCli"_s,       u"cdEquip"_s,
                                       u"cdServ"_s,      u"cdItem"_s,     u"cdemp"_s,       u"cdstatus"_s,
                                       u"descServico"_s, u"deItem"_s,     u"valorItem"_s,   u"valorMaoObra"_s,
                                       u"quantidade"_s};

// Builds the insert of one work row. Its 13 placeholders match the 13 names in ColunasDoTrabalho,
// and the caller binds its values in that order.
QString InsercaoDoTrabalho()
{
    return u"INSERT INTO t_tempItemOs (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s.arg(
        ColunasDoTrabalho.join(u", "_s));
}

// Reads by position, so the query must select exactly ColunasDoItem in its order; Itens and Totais
// both do. A NULL number becomes 0 and a NULL text becomes empty.
ItemDaOS ItemDaLinha(const QSqlQuery &q)
{
    ItemDaOS i;
    i.cdServ = q.value(0).toInt();
    i.cdItem = q.value(1).toInt();
    i.cdemp = q.value(2).toInt();
    i.cdstatus = q.value(3).toInt();
    i.descServico = q.value(4).toString().trimmed();
    i.deItem = q.value(5).toString().trimmed();
    i.valorItem = Currency::fromVariant(q.value(6));
    i.valorMaoObra = Currency::fromVariant(q.value(7));
    i.quantidade = q.value(8).toInt();
    return i;
}

// Product, company, description, price and labour, as the item queries select them.
QList<ProdutoDoServico> ProdutosLidos(QSqlQuery &q)
{
    QList<ProdutoDoServico> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString().trimmed(),
                    Currency::fromVariant(q.value(3)), Currency::fromVariant(q.value(4))});
    return out;
}

// A service product with the service code the service invoice bills it by,
// and no labour value of its own, is labour: its price is what the work
// costs, so it goes under "Valor Mão-Obra" (where the distribution to the
// technicians and the closing look), not under "Valor Item". The product
// register keeps no labour value, so without this a new shop's labour
// would never reach a technician unless retyped on every order.
const QString SemMaoDeObraPropria =
    u"(COALESCE(p.valorMaoObra, 0) = 0 AND p.servicoSN = 'S' AND TRIM(COALESCE(p.CNAE, '')) <> '')"_s;
// With a price of 80, the code filled in, servicoSN 'S' and no labour value, a product gives item
// value 0 and labour 80; with its own labour value of 30 it gives 80 and 30. The expression refers
// to the alias p, so a query using it must name t_itens that way. It is also built from the
// constant above when the program starts, so it has to stay below it.
const QString ValorDoItem = u"CASE WHEN %1 THEN 0 ELSE p.preco END"_s.arg(SemMaoDeObraPropria);
// The counterpart of ValorDoItem on the same condition. The two must be used together, or a price
// would be counted twice or lost.
const QString MaoDeObraDoItem = u"CASE WHEN %1 THEN p.preco ELSE p.valorMaoObra END"_s.arg(SemMaoDeObraPropria);

// Uses the alias w for t_tempItemOs; the positions are the ones ItemDaLinha reads.
const QString ColunasDoItem =
    u"w.cdServ, w.cdItem, w.cdemp, w.cdstatus, w.descServico, w.deItem, w.valorItem, w.valorMaoObra, w.quantidade"_s;

} // namespace

// Drops the work rows of this user and terminal for all customers and equipment, while Descartar
// drops those of a single pair.
void OrdemDeServico::LimparSessao()
{
    m_session.command(u"DELETE FROM t_tempItemOs WHERE usuario = ? AND terminal = ?"_s,
                      {m_sessao.usuario, m_sessao.terminal});
}

// Runs inside Carregar's transaction too, so that loading an order replaces earlier work rows of
// the same customer and equipment instead of mixing with them.
void OrdemDeServico::Descartar(int cdcli, int cdEquip)
{
    m_session.command(u"DELETE FROM t_tempItemOs WHERE "_s + DaSessao,
                      {m_sessao.usuario, m_sessao.terminal, cdcli, cdEquip});
}

// Reads the header, then refills the work rows from the stored items. The header query uses LEFT
// JOINs, so an order whose customer, equipment, brand, model or complaint is gone still loads,
// with empty texts in those places.
CabecalhoDaOS OrdemDeServico::Carregar(const QString &numero)
{
    if (numero.trimmed().isEmpty())
        throw Error(u"Informe um número de OS..."_s);
    // " 12 " is read as 12, while "12a" or a number too large for an int leaves ok false. The
    // query then runs with -1, but its result is not looked at, because !ok is tested first; both
    // cases end in the same message as an unknown number.
    bool ok = false;
    const int n = numero.trimmed().toInt(&ok);
    QSqlQuery q = m_session.exec(
        u"SELECT o.autocod, o.cdcli, COALESCE(c.cdemp, o.cdemp), o.cdEquip, o.cdReclaCli, o.dataCadastro, c.decli, "
        "e.cdMarca, e.cdModelo, m.descMarca, d.descModelo, r.descRecla "
        "FROM t_os o LEFT JOIN t_cli c ON c.cdcli = o.cdcli "
        "LEFT JOIN t_equip e ON e.autocod = o.cdEquip LEFT JOIN t_marca m ON m.autocod = e.cdMarca "
        "LEFT JOIN t_modelo d ON d.autocod = e.cdModelo LEFT JOIN t_reclaCli r ON r.autocod = o.cdReclaCli "
        "WHERE o.autocod = ?"_s,
        {ok ? n : -1});
    if (!ok || !q.next())
        throw Error(u"Número de OS não está cadastrado no sistema..."_s);
    // The company is the customer's, as on a customer chosen here: an order
    // kept with another company is stored again with the customer's.
    CabecalhoDaOS c;
    c.numero = q.value(0).toInt();
    c.cdcli = q.value(1).toInt();
    c.cdemp = q.value(2).toInt();
    c.cdEquip = q.value(3).toInt();
    c.cdRecla = q.value(4).toInt();
    c.dataCadastro = sql::lerMomento(q.value(5));
    c.decli = q.value(6).toString().trimmed();
    c.cdMarca = q.value(7).toInt();
    c.cdModelo = q.value(8).toInt();
    c.descMarca = q.value(9).toString().trimmed();
    c.descModelo = q.value(10).toString().trimmed();
    c.descRecla = q.value(11).toString().trimmed();
    // The header result is closed before the transaction starts writing on the same session.
    q.finish();

    // The discard and the copy are committed together. Salvar later deletes stored items that have
    // no work row, so the work table has to hold the order's items and not a part of them.
    Transaction tx(m_session);
    Descartar(c.cdcli, c.cdEquip);
    m_session.command(
        u"INSERT INTO t_tempItemOs (%1) "
        "SELECT ?, ?, ?, ?, i.cdServ, i.cdItem, i.cdemp, i.cdstatus, s.descServ, p.deitem, i.valorItem, "
        "i.valorMaoObra, i.quant FROM t_osItens i "
        "JOIN t_serv_os so ON so.cdOs = i.cdOs AND so.cdServ = i.cdServ "
        "JOIN t_serv s ON s.autocod = i.cdServ "
        "JOIN t_itens p ON p.cditem = i.cdItem AND p.cdemp = i.cdemp WHERE i.cdOs = ?"_s.arg(
            ColunasDoTrabalho.join(u", "_s)),
        {m_sessao.usuario, m_sessao.terminal, c.cdcli, c.cdEquip, c.numero});
    tx.commit();
    return c;
}

// A service is present in the work table through its item rows, so one row is enough to count as
// selected. Once its last item is removed, the same service can be added again.
bool OrdemDeServico::ServicoJaSelecionado(int cdcli, int cdEquip, int cdServ)
{
    return m_session
        .scalar(u"SELECT 1 FROM t_tempItemOs WHERE "_s + DaSessao + u" AND cdServ = ?"_s,
                {m_sessao.usuario, m_sessao.terminal, cdcli, cdEquip, cdServ})
        .isValid();
}

// Adds a work row for each product linked to the service in t_servItens, all with the given status
// and quantity 1. The values are copied from the product now, so later changes to the product's
// price do not alter the rows. The first failing check decides the message: a repeated service is
// reported before a missing field.
void OrdemDeServico::AdicionarServico(int cdcli, int cdEquip, int cdServ, int cdStatus)
{
    if (cdServ > 0 && ServicoJaSelecionado(cdcli, cdEquip, cdServ))
        throw Error(u"Serviço já Selecionado..."_s);
    if (cdcli <= 0)
        throw Error(u"Campo Cliente Obrigatório"_s);
    if (cdEquip <= 0)
        throw Error(u"Campo Equipamento Obrigatório"_s);
    if (cdServ <= 0)
        throw Error(u"Campo Serviço Obrigatório"_s);
    m_session.command(
        u"INSERT INTO t_tempItemOs (%1) "
        "SELECT ?, ?, ?, ?, si.cdServ, p.cditem, p.cdemp, ?, s.descServ, p.deitem, %2, %3, 1 "
        "FROM t_servItens si JOIN t_itens p ON p.cditem = si.cdItem AND p.cdemp = si.cdEmp "
        "JOIN t_serv s ON s.autocod = si.cdServ WHERE si.cdServ = ?"_s.arg(ColunasDoTrabalho.join(u", "_s), ValorDoItem,
                                                                      MaoDeObraDoItem),
        {m_sessao.usuario, m_sessao.terminal, cdcli, cdEquip, cdStatus, cdServ});
}

// Lists the service's own products whose description begins with the text. The typed text is
// escaped first and the wildcard appended afterwards, so a % or _ typed by the user is matched as
// a plain character and only the last % is a pattern. An empty text thus lists all the service's
// products that have a description.
QList<ProdutoDoServico> OrdemDeServico::ProdutosDoServico(int cdServ, const QString &inicio)
{
    QSqlQuery q = m_session.exec(
        u"SELECT p.cditem, p.cdemp, p.deitem, %1, %2 FROM t_servItens si "
        "JOIN t_itens p ON p.cditem = si.cdItem AND p.cdemp = si.cdEmp "
        "WHERE si.cdServ = ? AND "_s.arg(ValorDoItem, MaoDeObraDoItem) + m_session.dialect().ciLike(u"p.deitem"_s, u"?"_s) + u" ESCAPE '\\' ORDER BY p.deitem"_s,
        {cdServ, EscaparLike(inicio.toUpper()) + u'%'});
    return ProdutosLidos(q);
}

// Offers products of the whole register, not just those of the service, but puts the service's own
// first through the 0 or 1 in outro. If only B belongs to the service, then A, B, C come out as B,
// A, C. Product and company codes settle the order between equal descriptions.
QList<ProdutoDoServico> OrdemDeServico::ItensParaAOS(int cdServ, const QString &inicio)
{
    // The placeholder for the service stands in the select list, ahead of the one for the text, so
    // cdServ is bound first.
    QSqlQuery q = m_session.exec(
        u"SELECT p.cditem, p.cdemp, p.deitem, %1, %2, "
        "CASE WHEN EXISTS (SELECT 1 FROM t_servItens si WHERE si.cdServ = ? AND si.cdItem = p.cditem AND "
        "si.cdEmp = p.cdemp) THEN 0 ELSE 1 END AS outro FROM t_itens p WHERE "_s.arg(ValorDoItem, MaoDeObraDoItem) +
            m_session.dialect().ciLike(u"p.deitem"_s, u"?"_s) + u" ESCAPE '\\' ORDER BY outro, p.deitem, p.cditem, p.cdemp"_s,
        {cdServ, EscaparLike(inicio.toUpper()) + u'%'});
    return ProdutosLidos(q);
}

// Service, product and company identify an item within the work rows, so the same product may
// appear under two services but not twice under one. Salvar matches stored items by the same three
// codes, which is why a duplicate is refused here.
void OrdemDeServico::AdicionarItem(const TDados &dados, const ProdutoDoServico &produto)
{
    if (m_session
            .scalar(u"SELECT 1 FROM t_tempItemOs WHERE "_s + DaSessao + u" AND cdServ = ? AND cdItem = ? AND cdemp = ?"_s,
                    {m_sessao.usuario, m_sessao.terminal, dados.getCdCliente(), dados.getCdEquip(),
                     dados.getCdServico(), produto.cdItem, produto.cdemp})
            .isValid())
        throw Error(u"Item já Cadastrado..."_s);
    // The service description comes from dados and the product's texts and values from produto,
    // without reading the registers again. The quantity starts at 1, as in AdicionarServico.
    m_session.command(InsercaoDoTrabalho(),
                      {m_sessao.usuario, m_sessao.terminal, dados.getCdCliente(), dados.getCdEquip(),
                       dados.getCdServico(), produto.cdItem, produto.cdemp, dados.getCdStatus(),
                       dados.getDescServico(), produto.deItem, produto.preco.toVariant(),
                       produto.valorMaoObra.toVariant(), 1});
}

// Derives the services from the item rows; DISTINCT folds the rows of one service into one entry
// as long as they carry the same description. Salvar uses this list both to refuse an empty order
// and to link the services.
QList<ServicoDaOS> OrdemDeServico::Servicos(int cdcli, int cdEquip)
{
    // In the order the services were added: the first work row of each.
    QSqlQuery q = m_session.exec(u"SELECT DISTINCT cdServ, descServico FROM t_tempItemOs WHERE "_s + DaSessao +
                                     u" ORDER BY cdServ"_s,
                                 {m_sessao.usuario, m_sessao.terminal, cdcli, cdEquip});
    QList<ServicoDaOS> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString().trimmed()});
    return out;
}

// Description alone may repeat, so product and company codes complete the sort and keep the lines
// in a steady order between refreshes.
QList<ItemDaOS> OrdemDeServico::Itens(int cdcli, int cdEquip, int cdServ)
{
    QSqlQuery q = m_session.exec(u"SELECT %1 FROM t_tempItemOs w WHERE "_s.arg(ColunasDoItem) + DaSessao +
                                     u" AND cdServ = ? ORDER BY deItem, cdItem, cdemp"_s,
                                 {m_sessao.usuario, m_sessao.terminal, cdcli, cdEquip, cdServ});
    QList<ItemDaOS> out;
    while (q.next())
        out.append(ItemDaLinha(q));
    return out;
}

// Writes the status, values and quantity of one work row; the codes in item only locate it and are
// not changed. Zero is accepted, for a free item for example, and only negative figures are
// refused. The stored order changes at the next Salvar.
void OrdemDeServico::GravarItem(int cdcli, int cdEquip, const ItemDaOS &item)
{
    if (item.quantidade < 0 || item.valorItem.isNegative() || item.valorMaoObra.isNegative())
        throw Error(u"A quantidade e os valores do item não podem ser negativos."_s);
    // The SET values are bound before the keys, following the order of the placeholders in the
    // text.
    m_session.command(u"UPDATE t_tempItemOs SET cdstatus = ?, valorItem = ?, valorMaoObra = ?, quantidade = ? WHERE "_s +
                          DaSessao + u" AND cdServ = ? AND cdItem = ? AND cdemp = ?"_s,
                      {item.cdstatus, item.valorItem.toVariant(), item.valorMaoObra.toVariant(), item.quantidade,
                       m_sessao.usuario, m_sessao.terminal, cdcli, cdEquip, item.cdServ, item.cdItem, item.cdemp});
}

// Overwrites the status of each item of the service, including one that GravarItem had set
// individually.
void OrdemDeServico::AplicarStatus(int cdcli, int cdEquip, int cdServ, int cdStatus)
{
    m_session.command(u"UPDATE t_tempItemOs SET cdstatus = ? WHERE "_s + DaSessao + u" AND cdServ = ?"_s,
                      {cdStatus, m_sessao.usuario, m_sessao.terminal, cdcli, cdEquip, cdServ});
}

// The item's status decides whether it may go: excluirOS must be "S". A status not found in
// t_status gives an empty text and therefore refuses the removal as well. The stored item is
// deleted only when Salvar finds its work row gone.
void OrdemDeServico::RemoverItem(int cdcli, int cdEquip, const ItemDaOS &item)
{
    const QString pode = m_session.scalar(u"SELECT excluirOS FROM t_status WHERE autocod = ?"_s, {item.cdstatus})
                             .toString()
                             .trimmed();
    if (pode != u"S"_s)
        throw Error(u"Item não pode ser Excluído"_s);
    m_session.command(u"DELETE FROM t_tempItemOs WHERE "_s + DaSessao + u" AND cdServ = ? AND cdItem = ? AND cdemp = ?"_s,
                      {m_sessao.usuario, m_sessao.terminal, cdcli, cdEquip, item.cdServ, item.cdItem, item.cdemp});
}

// Sums the rows whose status has calcularEmOS 'S'; a row whose status is not in t_status is left
// out by the join. Impressao applies the same rule to the stored items, so a change here belongs
// there too.
TotaisDaOS OrdemDeServico::Totais(int cdcli, int cdEquip)
{
    // The first part ends in "w." so that usuario, like the other columns after it, is qualified
    // in this join. DaSessao has no prefixes, which is why its condition is written out again
    // here.
    QSqlQuery q = m_session.exec(
        u"SELECT %1 FROM t_tempItemOs w JOIN t_status s ON s.autocod = w.cdstatus "
        "WHERE s.calcularEmOS = 'S' AND w."_s.arg(ColunasDoItem) +
            u"usuario = ? AND w.terminal = ? AND w.cdCli = ? AND w.cdEquip = ?"_s,
        {m_sessao.usuario, m_sessao.terminal, cdcli, cdEquip});
    TotaisDaOS t;
    while (q.next()) {
        const ItemDaOS i = ItemDaLinha(q);
        t.itens += i.totalItem();
        // Labour is added once per row and not multiplied by the quantity: a row with labour 50
        // and quantity 3 adds 50.
        t.maoDeObra += i.valorMaoObra;
    }
    return t;
}

// Creates the order when numero is 0 or less, otherwise updates it, and returns its number. The
// header must carry the customer and equipment under which the work rows were added, since these
// locate them. The work rows are not removed, so clearing them is left to Descartar or
// LimparSessao.
int OrdemDeServico::Salvar(const CabecalhoDaOS &c, const QDateTime &agora)
{
    // An order without work rows is refused before anything is written. Otherwise the DELETE at
    // the end would take all items off an existing order.
    const QList<ServicoDaOS> servicos = Servicos(c.cdcli, c.cdEquip);
    if (servicos.isEmpty())
        throw Error(u"Selecionar um ou mais serviço(s)"_s);
    Transaction tx(m_session);
    int numero = c.numero;
    if (numero <= 0) {
        // The number is drawn inside the transaction that stores the order, and it is needed
        // before the links and items, which carry it.
        numero = int(Counters::next(m_session, u"t_os"_s, u"SELECT MAX(autocod) FROM t_os"_s));
        m_session.command(u"INSERT INTO t_os (autocod, cdReclaCli, cdEquip, cdcli, cdemp, dataCadastro, situacao) "
                          "VALUES (?, ?, ?, ?, ?, ?, 'A')"_s,
                          {numero, c.cdRecla, c.cdEquip, c.cdcli, c.cdemp, sql::momento(agora)});
        // Marks the customer's equipment as being on this order. The test for NULL leaves an
        // equipment row that already points to an order as it is, and this step runs for new
        // orders only.
        m_session.command(u"UPDATE t_equipCli SET cdOs = ? WHERE cdcli = ? AND cdemp = ? AND cdMarca = ? AND "
                          "cdModelo = ? AND cdEquip = ? AND cdOs IS NULL"_s,
                          {numero, c.cdcli, c.cdemp, c.cdMarca, c.cdModelo, c.cdEquip});
    } else {
        // The registration date and situacao are not among the columns set, so editing an order
        // keeps both.
        m_session.command(u"UPDATE t_os SET cdReclaCli = ?, cdEquip = ?, cdcli = ?, cdemp = ? WHERE autocod = ?"_s,
                          {c.cdRecla, c.cdEquip, c.cdcli, c.cdemp, numero});
    }
    // A link that exists already stays as it is: services are only added.
    const QString link = m_session.dialect().upsert(u"t_serv_os"_s, {u"cdOs"_s, u"cdServ"_s}, {u"cdOs"_s, u"cdServ"_s});
    for (const ServicoDaOS &s : servicos)
        m_session.command(link, {numero, s.cdServ});
    // The four values of one work-row condition, in placeholder order. In the UPDATE below, arg
    // puts that condition in all five places of %1, so the binding is four times these values,
    // then the number, then these values again: 21 in all. The EXISTS part is required, since a
    // stored item without a work row would otherwise have its columns set to NULL.
    const QList<QVariant> sessao{m_sessao.usuario, m_sessao.terminal, c.cdcli, c.cdEquip};
    // Items: the stored row of each work row takes its values, a missing one is added.
    m_session.command(u"UPDATE t_osItens SET "
                      "cdstatus = (SELECT w.cdstatus FROM t_tempItemOs w WHERE %1), "
                      "quant = (SELECT w.quantidade FROM t_tempItemOs w WHERE %1), "
                      "valorItem = (SELECT w.valorItem FROM t_tempItemOs w WHERE %1), "
                      "valorMaoObra = (SELECT w.valorMaoObra FROM t_tempItemOs w WHERE %1) "
                      "WHERE cdOs = ? AND EXISTS (SELECT 1 FROM t_tempItemOs w WHERE %1)"_s.arg(
                          u"w.usuario = ? AND w.terminal = ? AND w.cdCli = ? AND w.cdEquip = ? AND "
                          "w.cdServ = t_osItens.cdServ AND w.cdItem = t_osItens.cdItem AND w.cdemp = t_osItens.cdemp"_s),
                      sessao + sessao + sessao + sessao + QList<QVariant>{numero} + sessao);
    // Adds work rows that have no stored item yet. With A and B stored and B and C in the work
    // table, the UPDATE refreshes B, this adds C and the DELETE after it removes A. The number is
    // bound twice, first as the new row's order and last in the NOT EXISTS test.
    m_session.command(u"INSERT INTO t_osItens (cdOs, cdServ, cdItem, cdemp, cdstatus, quant, valorItem, valorMaoObra) "
                      "SELECT ?, w.cdServ, w.cdItem, w.cdemp, w.cdstatus, w.quantidade, w.valorItem, w.valorMaoObra "
                      "FROM t_tempItemOs w WHERE w.usuario = ? AND w.terminal = ? AND w.cdCli = ? AND w.cdEquip = ? "
                      "AND NOT EXISTS (SELECT 1 FROM t_osItens i WHERE i.cdOs = ? AND i.cdServ = w.cdServ AND "
                      "i.cdItem = w.cdItem AND i.cdemp = w.cdemp)"_s,
                      QList<QVariant>{numero} + sessao + QList<QVariant>{numero});
    // Items taken out of the order while it was edited.
    m_session.command(u"DELETE FROM t_osItens WHERE cdOs = ? AND NOT EXISTS (SELECT 1 FROM t_tempItemOs w WHERE "
                      "w.usuario = ? AND w.terminal = ? AND w.cdCli = ? AND w.cdEquip = ? AND "
                      "w.cdServ = t_osItens.cdServ AND w.cdItem = t_osItens.cdItem AND w.cdemp = t_osItens.cdemp)"_s,
                      QList<QVariant>{numero} + sessao);
    tx.commit();
    return numero;
}

// Builds the printed order from the stored tables in two passes: the rows and totals are collected
// first, then the bands are laid out. An unknown number is refused before any layout is done.
report::Document OrdemDeServico::Impressao(int numero, const ImpressaoDaOS &dados)
{
    // The customer code names one customer whatever company the order was
    // kept with.
    QSqlQuery cab = m_session.exec(u"SELECT o.dataCadastro, c.decli FROM t_os o LEFT JOIN t_cli c ON c.cdcli = o.cdcli "
                                   "WHERE o.autocod = ?"_s,
                                   {numero});
    if (!cab.next())
        throw Error(u"Número de OS não está cadastrado no sistema..."_s);
    const QDateTime cadastro = sql::lerMomento(cab.value(0));
    const QString cliente = cab.value(1).toString().trimmed();
    cab.finish();

    // The status is joined for its text and for calcularEmOS. The sort keeps the items of one
    // service next to each other.
    QSqlQuery q = m_session.exec(
        u"SELECT p.deitem, st.descStatus, s.descServ, i.quant, i.valorItem, i.valorMaoObra, st.calcularEmOS "
        "FROM t_osItens i JOIN t_status st ON st.autocod = i.cdstatus "
        "JOIN t_serv_os so ON so.cdOs = i.cdOs AND so.cdServ = i.cdServ JOIN t_serv s ON s.autocod = i.cdServ "
        "JOIN t_os o ON o.autocod = i.cdOs JOIN t_itens p ON p.cditem = i.cdItem AND p.cdemp = i.cdemp "
        "WHERE i.cdOs = ? ORDER BY s.descServ, p.deitem"_s,
        {numero});
    // The names here have to match the order of the values in addRow below and the field names in
    // campos, which the detail band uses to find its cells.
    auto fonte = std::make_shared<report::TableDataSource>(
        QStringList{u"deitem"_s, u"descStatus"_s, u"descServ"_s, u"quant"_s, u"valorItem"_s, u"valorMaoObra"_s,
                    u"totalItem"_s});
    // The totals have to be complete before the title band is built, because its labels receive
    // finished texts and not fields read later.
    TotaisDaOS t;
    while (q.next()) {
        ItemDaOS i;
        i.quantidade = q.value(3).toInt();
        i.valorItem = Currency::fromVariant(q.value(4));
        i.valorMaoObra = Currency::fromVariant(q.value(5));
        // An item whose status is not counted still gets its printed line with its values, but
        // stays out of the three totals at the top.
        if (q.value(6).toString().trimmed() == u"S"_s) {
            t.itens += i.totalItem();
            t.maoDeObra += i.valorMaoObra;
        }
        fonte->addRow({q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                       i.quantidade, i.valorItem.toString(), i.valorMaoObra.toString(), i.totalItem().toString()});
    }
    q.finish();

    // Letter paper in millimetres. With margins of 10 on both sides about 195.9 remain for the
    // content, which is why the lines and the last column end at 195.
    report::Report r(report::PageSetup::custom({215.9, 279.4}));
    r.page().setMargins(10, 10, 10, 10);
    r.info().title = u"Ordem de Serviço %1"_s.arg(numero);
    r.setDataSource(fonte);
    QFont negrito;
    negrito.setBold(true);
    report::Band &topo = r.addBand(report::BandKind::PageHeader, u"cabecalho"_s, 34);
    // The page number is known only while the pages are produced, so this label takes a function
    // and not a fixed text.
    topo.addLabel({150, 0, 45, 5}, [](const report::Context &c) { return u"Página# %1"_s.arg(c.page()); }).setAlignment(Qt::AlignRight);
    // The logo is optional: with a blank path or a file that does not exist, the header is printed
    // without it.
    if (!dados.logo.trimmed().isEmpty() && QFileInfo::exists(dados.logo))
        topo.addImage({0, 0, 40, 18}).load(dados.logo);
    topo.addLabel({50, 0, 95, 5}, u"Emissão: "_s + dados.emissao.toString(u"dd/MM/yyyy hh:mm:ss"_s));
    topo.addLabel({50, 7, 60, 5}, u"Número Ordem de Serviço"_s).setFont(negrito);
    topo.addLabel({112, 7, 40, 5}, QString::number(numero));
    topo.addLabel({50, 13, 20, 5}, u"Cliente"_s).setFont(negrito);
    topo.addLabel({72, 13, 120, 5}, cliente);
    topo.addLabel({50, 19, 40, 5}, u"Data de Cadastro"_s).setFont(negrito);
    topo.addLabel({92, 19, 40, 5}, cadastro.toString(u"dd/MM/yyyy"_s));

    report::Band &titulo = r.addBand(report::BandKind::Title, u"titulo"_s, 20);
    titulo.addLabel({0, 0, 30, 5}, u"Valor M-O"_s).setFont(negrito);
    titulo.addLabel({32, 0, 30, 5}, t.maoDeObra.toString()).setAlignment(Qt::AlignRight);
    titulo.addLabel({66, 0, 30, 5}, u"Valor Item(ns)"_s).setFont(negrito);
    titulo.addLabel({98, 0, 30, 5}, t.itens.toString()).setAlignment(Qt::AlignRight);
    titulo.addLabel({132, 0, 30, 5}, u"Valor Total"_s).setFont(negrito);
    titulo.addLabel({164, 0, 30, 5}, t.total().toString()).setAlignment(Qt::AlignRight);
    // Each column as wide as its bold title, so no title runs into the next.
    const double x[] = {0, 52, 84, 98, 122, 160};
    // Start and width leave a gap of 2 before the next column: the first ends at 50 and the second
    // starts at 52. The last one, 160 + 35, ends at 195. The titles and the detail cells share
    // both arrays, so a change moves them together.
    const double w[] = {50, 30, 12, 22, 36, 35};
    const QString titulos[] = {u"Descrição Item"_s, u"Status"_s, u"Quant"_s, u"Valor Item"_s, u"Valor Mão de Obra"_s,
                               u"Valor Total Item"_s};
    for (int k = 0; k < 6; ++k)
        titulo.addLabel({x[k], 10, w[k], 5}, titulos[k]).setFont(negrito).setAlignment(k >= 2 ? Qt::AlignRight : Qt::AlignLeft);
    titulo.addLine({0, 17}, {195, 17});

    // The texts wrap inside their columns and the line grows with them: a
    // status as long as "AGUARDANDO APROVAÇÃO" would cover the quantity.
    report::Band &linha = r.addBand(report::BandKind::Detail, u"itens"_s, 6);
    linha.setHeightMode(report::HeightMode::Grow);
    const QString campos[] = {u"deitem"_s, u"descStatus"_s, u"quant"_s, u"valorItem"_s, u"valorMaoObra"_s, u"totalItem"_s};
    // The first two columns are texts that may wrap, hence memos with automatic height. The other
    // four are figures on one line, right-aligned like their titles.
    for (int k = 0; k < 2; ++k)
        linha.addMemo({x[k], 0, w[k], 5}, report::field(campos[k])).setAutoHeight(true);
    for (int k = 2; k < 6; ++k)
        linha.addLabel({x[k], 0, w[k], 5}, report::field(campos[k])).setAlignment(Qt::AlignRight);

    // The footer holds the customer's signature line, with the name centred under it, and the
    // statement of receipt.
    report::Band &pe = r.addBand(report::BandKind::PageFooter, u"rodape"_s, 26);
    pe.addLine({50, 8}, {145, 8});
    pe.addLabel({50, 9, 95, 5}, u"Assinatura Cliente"_s).setAlignment(Qt::AlignHCenter);
    pe.addLabel({50, 14, 95, 5}, cliente).setAlignment(Qt::AlignHCenter);
    pe.addLabel({0, 20, 195, 5}, u"Declaro ter recebido os serviços e itens acima descritos."_s)
        .setAlignment(Qt::AlignHCenter);
    return r.build();
}

} // namespace vx::registers
