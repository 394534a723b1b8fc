/*
 * Moves order items between the stored tables and t_tempTecnicoItemOs, whose rows belong to one
 * user and terminal. In the distribution, Entrar copies assignments into work rows, the dialog
 * methods change them, Salvar writes additions back and Fechar applies the removals remembered in
 * memory. In the closing, Abrir checks the technician and fills work rows, and Fechar changes the
 * item statuses and perhaps the order's. Both classes share the table: closing rows carry
 * technician 0, and distribution rows carry a real technician code.
 */
#include "registers/service/DistribuicaoDeServicos.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "registers/service/CadastroDeTecnicos.h"

#include <QSqlQuery>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// The insertions below bind their values by position in this order; a column moved here must move
// in each of those value lists too.
const QStringList ColunasDoTrabalho{u"usuario"_s, u"terminal"_s, u"cdemp"_s, u"cditem"_s, u"cdOs"_s,
                                    u"cdServ"_s,  u"cdTecnico"_s, u"nome"_s,  u"deitem"_s};
// The name and the description stay outside the key, so writing the same technician again for an
// item meets the existing row instead of adding a second one.
const QStringList ChaveDoTrabalho{u"usuario"_s, u"terminal"_s, u"cdemp"_s, u"cditem"_s,
                                  u"cdOs"_s,    u"cdServ"_s,   u"cdTecnico"_s};

QString InsercaoDoTrabalho(const Dialect &d)
{
    return d.upsert(u"t_tempTecnicoItemOs"_s, ColunasDoTrabalho, ChaveDoTrabalho);
}

// Six placeholders in a fixed order: user, terminal, company, item, order, service. Statements
// that append a condition bind its value after these six.
const QString DoItem = u"usuario = ? AND terminal = ? AND cdemp = ? AND cditem = ? AND cdOs = ? AND cdServ = ?"_s;

// The description is left out on purpose of identity: an item whose product was renamed between
// two readings is still the same item.
bool MesmoItem(const ItemDaDistribuicao &a, const ItemDaDistribuicao &b)
{
    return a.cdOs == b.cdOs && a.cdServ == b.cdServ && a.cdItem == b.cdItem && a.cdemp == b.cdemp;
}

} // namespace

int NumeroDaOSCadastrada(Session &session, const QString &numero)
{
    if (numero.trimmed().isEmpty())
        throw Error(u"Informe um número de OS..."_s);
    bool ok = false;
    const int n = numero.trimmed().toInt(&ok);
    // A text that is not a number stops at the first test and never reaches the query. " 12 " is
    // looked up as 12, while "12a" is refused with the same message as an unknown order.
    if (!ok || !session.scalar(u"SELECT 1 FROM t_os WHERE autocod = ?"_s, {n}).isValid())
        throw Error(u"Número de OS não está cadastrado no sistema..."_s);
    return n;
}

QString MensagemDeItensSemTecnico(const QStringList &descricoes)
{
    QString texto = u"Item(ns) sem Técnico(s)"_s;
    // This extra line break leaves a blank line under the heading, since each description brings
    // its own: for A and B the text is the heading, a blank line, A, then B.
    if (!descricoes.isEmpty())
        texto += u"\n"_s;
    for (const QString &d : descricoes)
        texto += u"\n"_s + d;
    return texto;
}

void DistribuicaoDeServicos::LimparSessao()
{
    // There is no order condition, so the work rows of this user and terminal go for all orders,
    // those of the closing included.
    m_session.command(u"DELETE FROM t_tempTecnicoItemOs WHERE usuario = ? AND terminal = ?"_s,
                      {m_sessao.usuario, m_sessao.terminal});
}

QList<ItemDaDistribuicao> DistribuicaoDeServicos::ItensOferecidos(int cdOs)
{
    // An item is offered when its status allows changing technicians and its labour value is above
    // zero; a NULL labour value fails that test. The inner joins also leave out an item without a
    // status row or without a product row in its own company.
    QSqlQuery q = m_session.exec(
        u"SELECT i.cdServ, i.cdOs, i.cdItem, i.cdemp, p.deitem FROM t_osItens i "
        "JOIN t_status s ON s.autocod = i.cdstatus JOIN t_itens p ON p.cditem = i.cdItem AND p.cdemp = i.cdemp "
        "WHERE i.cdOs = ? AND s.permitirTrocaTecnico = 'S' AND i.valorMaoObra > 0 ORDER BY i.cdServ, p.deitem"_s,
        {cdOs});
    QList<ItemDaDistribuicao> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                    q.value(4).toString().trimmed()});
    return out;
}

QList<ItemDaDistribuicao> DistribuicaoDeServicos::Entrar(const QString &numero,
                                                         const QList<ItemDaDistribuicao> &jaListados)
{
    // An invalid number throws here, before any work row is touched.
    const int cdOs = NumeroDaOSCadastrada(m_session, numero);
    QList<ItemDaDistribuicao> itens = ItensOferecidos(cdOs);
    const auto em = [](const QList<ItemDaDistribuicao> &lista, const ItemDaDistribuicao &i) {
        return std::any_of(lista.begin(), lista.end(),
                           [&i](const ItemDaDistribuicao &j) { return MesmoItem(j, i); });
    };
    const auto listado = [&](const ItemDaDistribuicao &i) { return em(jaListados, i); };
    // An item listed before and offered no more (saved into a maintenance
    // status that takes no technicians) stays listed while the order has it:
    // what was chosen or taken off on it is still to be saved or closed.
    bool juntou = false;
    // Items of other orders in the earlier list are passed over, and one still offered is already
    // in itens. The query confirms that the order still holds the rest.
    for (const ItemDaDistribuicao &j : jaListados)
        if (j.cdOs == cdOs && !em(itens, j) &&
            m_session
                .scalar(u"SELECT 1 FROM t_osItens WHERE cdOs = ? AND cdServ = ? AND cdemp = ? AND cdItem = ?"_s,
                        {j.cdOs, j.cdServ, j.cdemp, j.cdItem})
                .isValid()) {
            itens.append(j);
            juntou = true;
        }
    // The query already sorted the offered items; only appended ones, sitting at the end, make a
    // new sort by service and description necessary.
    if (juntou)
        std::stable_sort(itens.begin(), itens.end(), [](const ItemDaDistribuicao &a, const ItemDaDistribuicao &b) {
            return a.cdServ != b.cdServ ? a.cdServ < b.cdServ : a.deitem < b.deitem;
        });
    Transaction tx(m_session);
    const QString inserir = InsercaoDoTrabalho(m_session.dialect());
    for (const ItemDaDistribuicao &i : itens) {
        // Its work rows hold what was chosen and taken off and not yet saved
        // or closed: the stored assignments would bring back one taken off.
        if (listado(i))
            continue;
        QSqlQuery q = m_session.exec(u"SELECT t.cdTecnico, c.nome FROM t_tecnicoItemOs t JOIN t_tecnico c ON "
                                     "c.autocod = t.cdTecnico WHERE t.cdOs = ? AND t.cdServ = ? AND t.cdemp = ? AND "
                                     "t.cditem = ? ORDER BY c.nome"_s,
                                     {i.cdOs, i.cdServ, i.cdemp, i.cdItem});
        // The technicians are collected first and the query finished, so that no read is still
        // open when the insertions run on the same session.
        QList<TecnicoDoItem> tecnicos;
        while (q.next())
            tecnicos.append({q.value(0).toInt(), q.value(1).toString().trimmed()});
        q.finish();
        for (const TecnicoDoItem &t : tecnicos)
            m_session.command(inserir, {m_sessao.usuario, m_sessao.terminal, i.cdemp, i.cdItem, i.cdOs, i.cdServ,
                                        t.cdTecnico, t.nome, i.deitem});
    }
    tx.commit();
    return itens;
}

QList<TecnicoDoItem> DistribuicaoDeServicos::TecnicosDoItem(const TDadosItemOS &item)
{
    // Technician 0 marks the rows written by FechamentoDeItens::Abrir, which share this table and
    // must not show up as a technician.
    QSqlQuery q = m_session.exec(u"SELECT cdTecnico, nome FROM t_tempTecnicoItemOs WHERE "_s + DoItem +
                                     u" AND cdTecnico > 0 ORDER BY nome"_s,
                                 {m_sessao.usuario, m_sessao.terminal, item.getCdEmp(), item.getCdItem(), item.getCdOs(),
                                  item.getCdServ()});
    QList<TecnicoDoItem> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString().trimmed()});
    return out;
}

std::optional<TecnicoDoItem> DistribuicaoDeServicos::Tecnico(int autocod)
{
    QSqlQuery q = m_session.exec(u"SELECT autocod, nome FROM t_tecnico WHERE autocod = ?"_s, {autocod});
    if (!q.next())
        return std::nullopt;
    return TecnicoDoItem{q.value(0).toInt(), q.value(1).toString().trimmed()};
}

void DistribuicaoDeServicos::EscolherTecnicos(const TDadosItemOS &item, const QList<TecnicoDoItem> &tecnicos)
{
    if (tecnicos.isEmpty())
        throw Error(u"Selecione Um ou Mais Técnico(s)"_s);
    Transaction tx(m_session);
    const QString inserir = InsercaoDoTrabalho(m_session.dialect());
    // This only adds: a technician chosen earlier and absent from the list keeps his work row, and
    // leaves through RemoverTecnico.
    for (const TecnicoDoItem &t : tecnicos)
        m_session.command(inserir, {m_sessao.usuario, m_sessao.terminal, item.getCdEmp(), item.getCdItem(),
                                    item.getCdOs(), item.getCdServ(), t.cdTecnico, t.nome, item.getDescricaoItem()});
    tx.commit();
}

void DistribuicaoDeServicos::RemoverTecnico(const TDadosItemOS &item, int cdTecnico)
{
    // Only the work row goes now. The stored assignment remains in t_tecnicoItemOs until Fechar,
    // which finds it through m_retirados.
    m_session.command(u"DELETE FROM t_tempTecnicoItemOs WHERE "_s + DoItem + u" AND cdTecnico = ?"_s,
                      {m_sessao.usuario, m_sessao.terminal, item.getCdEmp(), item.getCdItem(), item.getCdOs(),
                       item.getCdServ(), cdTecnico});
    const Retirado r{{item.getCdServ(), item.getCdOs(), item.getCdItem(), item.getCdEmp(), item.getDescricaoItem()},
                     cdTecnico};
    // Taking off, choosing again and taking off the same technician leaves one entry. The entry is
    // kept even if he was never stored; the deletion in Fechar then finds no row.
    if (std::none_of(m_retirados.begin(), m_retirados.end(), [&r](const Retirado &k) {
            return MesmoItem(k.item, r.item) && k.cdTecnico == r.cdTecnico;
        }))
        m_retirados.append(r);
}

QStringList DistribuicaoDeServicos::Salvar(const QList<ItemDaDistribuicao> &itens)
{
    QStringList semTecnico;
    Transaction tx(m_session);
    const QStringList colunas{u"cdOs"_s, u"cdServ"_s, u"cdTecnico"_s, u"cdemp"_s, u"cditem"_s};
    // The column list is passed as the key too, because the whole row is the identity of an
    // assignment: saving twice does not duplicate it.
    const QString atribuir = m_session.dialect().upsert(u"t_tecnicoItemOs"_s, colunas, colunas);
    for (const ItemDaDistribuicao &i : itens) {
        // An item listed may have been taken out of the order since (on the
        // order screen of another terminal): it gets no technician. Touching
        // its row holds it until this save ends.
        if (m_session.command(u"UPDATE t_osItens SET cdstatus = cdstatus WHERE cdOs = ? AND cdServ = ? AND cdemp = ? "
                              "AND cdItem = ?"_s,
                              {i.cdOs, i.cdServ, i.cdemp, i.cdItem}) == 0)
            continue;
        // The work rows, not the caller's list, say who was chosen. Assignments are only added
        // here; one taken off with "-" stays stored until Fechar.
        const QList<TecnicoDoItem> tecnicos = TecnicosDoItem(i.dados());
        for (const TecnicoDoItem &t : tecnicos)
            m_session.command(atribuir, {i.cdOs, i.cdServ, t.cdTecnico, i.cdemp, i.cdItem});
        // An item without technicians is reported by its description and keeps its status; it does
        // not stop the others from being saved.
        if (tecnicos.isEmpty())
            semTecnico << i.deitem;
        else
            // An item listed may have been closed (or put in another status
            // that takes no technicians) since it was listed: it stays there.
            m_session.command(u"UPDATE t_osItens SET cdstatus = ? WHERE cdOs = ? AND cdServ = ? AND cdemp = ? AND "
                              "cdItem = ? AND (cdstatus = ? OR cdstatus IN (SELECT autocod FROM t_status WHERE "
                              "permitirTrocaTecnico = 'S'))"_s,
                              {m_manutencao, i.cdOs, i.cdServ, i.cdemp, i.cdItem, m_manutencao});
    }
    tx.commit();
    return semTecnico;
}

void DistribuicaoDeServicos::Fechar(int cdOs, const QList<ItemDaDistribuicao> &itens)
{
    // Zero is what an order number holds before any order was entered, so there is nothing to take
    // off.
    if (cdOs <= 0)
        return;
    Transaction tx(m_session);
    // Both the listed items and the remembered removals must agree: a removal on an item absent
    // from itens deletes no assignment.
    for (const ItemDaDistribuicao &i : itens)
        for (const Retirado &r : m_retirados)
            if (MesmoItem(r.item, i))
                // One chosen again after "-" has his work row back and keeps his assignment.
                m_session.command(u"DELETE FROM t_tecnicoItemOs WHERE cdOs = ? AND cdServ = ? AND cdemp = ? AND "
                                  "cditem = ? AND cdTecnico = ? AND NOT EXISTS (SELECT 1 FROM t_tempTecnicoItemOs w "
                                  "WHERE w.usuario = ? AND w.terminal = ? AND w.cdemp = ? AND w.cditem = ? AND "
                                  "w.cdOs = ? AND w.cdServ = ? AND w.cdTecnico = ?)"_s,
                                  {i.cdOs, i.cdServ, i.cdemp, i.cdItem, r.cdTecnico, m_sessao.usuario,
                                   m_sessao.terminal, i.cdemp, i.cdItem, i.cdOs, i.cdServ, r.cdTecnico});
    // This must follow the deletions above, whose NOT EXISTS reads these rows. Cleared earlier, a
    // technician chosen again would look absent and lose his assignment.
    m_session.command(u"DELETE FROM t_tempTecnicoItemOs WHERE usuario = ? AND terminal = ? AND cdOs = ?"_s,
                      {m_sessao.usuario, m_sessao.terminal, cdOs});
    tx.commit();
    // Forgotten only after the commit, so an exception before it leaves the removals ready for
    // another call. Removals of other orders stay.
    m_retirados.removeIf([cdOs](const Retirado &r) { return r.item.cdOs == cdOs; });
}

// ---- closing ----

void FechamentoDeItens::LimparSessao()
{
    m_session.command(u"DELETE FROM t_tempTecnicoItemOs WHERE usuario = ? AND terminal = ?"_s,
                      {m_sessao.usuario, m_sessao.terminal});
}

QList<ItemParaFechar> FechamentoDeItens::Abrir(const QString &numero, int cdTecnico, const QString &senha)
{
    bool ok = false;
    const int cdOs = numero.trimmed().toInt(&ok);
    // An empty text, letters or a number too large for int all end here. Whether the order exists
    // is not asked separately: an unknown one gives no items below.
    if (numero.trimmed().isEmpty() || !ok)
        throw Error(u"Informe um Número de Os Válido..."_s);
    // The assignment must exist for this technician and the item must be in maintenance at this
    // moment; items already in another status are not listed.
    QSqlQuery q = m_session.exec(
        u"SELECT ti.cdemp, ti.cditem, ti.cdOs, ti.cdServ, p.deitem FROM t_tecnicoItemOs ti "
        "JOIN t_tecnico t ON t.autocod = ti.cdTecnico "
        "JOIN t_osItens i ON i.cdOs = ti.cdOs AND i.cdServ = ti.cdServ AND i.cdemp = ti.cdemp AND i.cdItem = ti.cditem "
        "JOIN t_itens p ON p.cditem = ti.cditem AND p.cdemp = ti.cdemp "
        "WHERE ti.cdOs = ? AND ti.cdTecnico = ? AND i.cdstatus = ? ORDER BY p.deitem"_s,
        {cdOs, cdTecnico, m_manutencao});
    QList<ItemParaFechar> itens;
    while (q.next())
        itens.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                      q.value(4).toString().trimmed()});
    q.finish();
    // The same message serves an unknown order, a technician without assignments in it and one
    // whose items have all left maintenance.
    if (itens.isEmpty())
        throw Error(u"Todo(s) o(s) Item(ns) para este Técnico nesta OS fo(i)(ram) Finalizado(s)..."_s);
    // The register object lives for this call only, while m_tentativas is a reference held from
    // outside and so outlasts it. The check stands before the transaction, so a refusal writes no
    // work rows.
    if (!CadastroDeTecnicos(m_session, m_tentativas).ConferirSenha(cdTecnico, senha))
        throw Error(u"Senha Inválida..."_s);
    Transaction tx(m_session);
    const QString inserir = InsercaoDoTrabalho(m_session.dialect());
    // The technician column gets 0 and the name stays null: one row per item is enough here, and
    // the 0 is what ItensDaOS filters on.
    for (const ItemParaFechar &i : itens)
        m_session.command(inserir, {m_sessao.usuario, m_sessao.terminal, i.cdemp, i.cditem, i.cdOs, i.cdServ, 0,
                                    QString(), i.deitem});
    tx.commit();
    return ItensDaOS(cdOs);
}

QList<ItemParaFechar> FechamentoDeItens::ItensDaOS(int cdOs)
{
    QSqlQuery q = m_session.exec(u"SELECT cdemp, cditem, cdOs, cdServ, deitem FROM t_tempTecnicoItemOs WHERE "
                                 "usuario = ? AND terminal = ? AND cdOs = ? AND cdTecnico = 0 ORDER BY deitem"_s,
                                 {m_sessao.usuario, m_sessao.terminal, cdOs});
    QList<ItemParaFechar> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                    q.value(4).toString().trimmed()});
    return out;
}

bool FechamentoDeItens::Fechar(int cdOs, const QList<ItemParaFechar> &marcados)
{
    // Refused before the transaction starts, so the work rows remain and the user can still mark
    // items.
    if (marcados.isEmpty())
        throw Error(u"Selecione um ou mais Item..."_s);
    Transaction tx(m_session);
    // The order row first: two technicians closing the last items of one
    // order at once take turns here, so the second sees the first's items
    // closed and exactly one of them finishes the order.
    m_session.command(u"UPDATE t_os SET situacao = situacao WHERE autocod = ?"_s, {cdOs});
    // The status is tested again in the update: an item that left maintenance after it was listed
    // matches no row and keeps its newer status.
    for (const ItemParaFechar &i : marcados)
        m_session.command(u"UPDATE t_osItens SET cdstatus = ? WHERE cdOs = ? AND cdServ = ? AND cdemp = ? AND "
                          "cdItem = ? AND cdstatus = ?"_s,
                          {m_finalizado, i.cdOs, i.cdServ, i.cdemp, i.cditem, m_manutencao});
    // Unmarked items lose their work rows as well; to close them later the order has to go through
    // Abrir again.
    m_session.command(u"DELETE FROM t_tempTecnicoItemOs WHERE usuario = ? AND terminal = ? AND cdOs = ?"_s,
                      {m_sessao.usuario, m_sessao.terminal, cdOs});
    // Runs after the items change, because it looks for labour items still in maintenance. With
    // two such items, closing one updates no order row and gives false; closing the other updates
    // one and gives true. COALESCE lets an order with a NULL situacao be finished, and one already
    // 'F' is not counted again. Items without labour value do not hold the order open.
    const int finalizou = m_session.command(
        u"UPDATE t_os SET situacao = 'F' WHERE autocod = ? AND COALESCE(situacao, '') <> 'F' AND NOT EXISTS "
        "(SELECT 1 FROM t_osItens WHERE cdOs = ? AND cdstatus = ? AND valorMaoObra > 0)"_s,
        {cdOs, cdOs, m_manutencao});
    tx.commit();
    return finalizou == 1;
}

void FechamentoDeItens::Descartar(int cdOs)
{
    // Drops the work rows of one order; item statuses and stored assignments stay as they were.
    m_session.command(u"DELETE FROM t_tempTecnicoItemOs WHERE usuario = ? AND terminal = ? AND cdOs = ?"_s,
                      {m_sessao.usuario, m_sessao.terminal, cdOs});
}

} // namespace vx::registers
