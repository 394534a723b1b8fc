/*
 * Keeps the links between a product and the codes and descriptions its customers use for it.
 * Listar and Cliente read the links and look up a customer; Salvar applies removals and then the
 * current list in one transaction. A link is recognised by customer and product, and only rows of
 * the logged company are changed or deleted.
 */
#include "stock/products/IntegracaoItemCliente.h"

#include "core/db/Session.h"
#include "core/util/Error.h"

#include <QSqlQuery>

namespace vx::stock {

using namespace Qt::StringLiterals;

IntegracaoItemCliente::IntegracaoItemCliente(Session &session) : m_session(session) {}

QList<VinculoItemCliente> IntegracaoItemCliente::Listar(int cditem, int empitem)
{
    // The inner join leaves out a link whose customer is no longer in T_CLI.
    QSqlQuery q = m_session.exec(u"SELECT v.AUTOCOD, v.CDCLI, v.EMPCLI, c.DECLI, v.CDITCLI, v.DEITCLI, v.CDEMP "
                                 "FROM T_ITCLI v JOIN T_CLI c ON c.CDCLI = v.CDCLI AND c.CDEMP = v.EMPCLI "
                                 "WHERE v.CDITEM = ? AND v.EMPITEM = ? ORDER BY v.AUTOCOD"_s,
                                 {cditem, empitem});
    QList<VinculoItemCliente> r;
    while (q.next())
        r << VinculoItemCliente{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(),
                                q.value(3).toString().trimmed(), q.value(4).toInt(), q.value(5).toString(),
                                q.value(6).toInt()};
    return r;
}

std::optional<ClienteDoVinculo> IntegracaoItemCliente::Cliente(int cdcli, int empresa)
{
    QSqlQuery q =
        m_session.exec(u"SELECT CDEMP, CDCLI, DECLI FROM T_CLI WHERE CDCLI = ? AND CDEMP = ?"_s, {cdcli, empresa});
    if (!q.next())
        return std::nullopt;
    // The query returns the company first, while the result takes the customer's code first.
    return ClienteDoVinculo{q.value(1).toInt(), q.value(0).toInt(), q.value(2).toString().trimmed()};
}

void IntegracaoItemCliente::Salvar(int cditem, int empitem, const QList<VinculoItemCliente> &vinculos,
                                   const QList<VinculoItemCliente> &removidos, int empresaLogada)
{
    Transaction t(m_session);
    try {
        // Removals run first, so a customer removed and added again gets a new row. Code 0 marks a
        // link never saved, with nothing to delete.
        for (const VinculoItemCliente &v : removidos)
            if (v.autocod != 0)
                m_session.command(u"DELETE FROM T_ITCLI WHERE AUTOCOD = ? AND CDEMP = ?"_s, {v.autocod, empresaLogada});
        for (const VinculoItemCliente &v : vinculos) {
            // The lookup ignores the link's own autocod, so a customer listed twice does not gain
            // a second row: the later entry finds the first one's.
            QSqlQuery q = m_session.exec(u"SELECT AUTOCOD, CDEMP, DEITCLI, CDITCLI FROM T_ITCLI WHERE CDCLI = ? AND "
                                         "EMPCLI = ? AND CDITEM = ? AND EMPITEM = ? ORDER BY AUTOCOD"_s,
                                         {v.cdcli, v.empcli, cditem, empitem});
            if (!q.next()) {
                q.finish();
                m_session.command(u"INSERT INTO T_ITCLI (CDEMP, CDITEM, EMPITEM, CDCLI, EMPCLI, CDITCLI, DEITCLI) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                                  {empresaLogada, cditem, empitem, v.cdcli, v.empcli, v.cditcli, v.deitcli.trimmed()});
                continue;
            }
            // The values are taken before finish(), which discards the result so that no read is
            // open during the write.
            const int autocod = q.value(0).toInt();
            const bool daEmpresa = q.value(1).toInt() == empresaLogada;
            const bool mudou = q.value(2).toString().trimmed() != v.deitcli.trimmed() || q.value(3).toInt() != v.cditcli;
            q.finish();
            // A link that belongs to another company is left as it is, and no second one is
            // inserted beside it.
            if (daEmpresa && mudou)
                m_session.command(u"UPDATE T_ITCLI SET CDCLI = ?, EMPCLI = ?, CDITEM = ?, EMPITEM = ?, CDITCLI = ?, "
                                  "DEITCLI = ?, CDEMP = ? WHERE AUTOCOD = ?"_s,
                                  {v.cdcli, v.empcli, cditem, empitem, v.cditcli, v.deitcli.trimmed(), empresaLogada,
                                   autocod});
        }
        t.commit();
    } catch (const Error &e) {
        // The uncommitted transaction is undone as the error leaves, removals included.
        throw Error(u"A integração do produto com os clientes não foi gravada: %1\nNada foi alterado."_s.arg(e.message()),
                    e.detail());
    }
}

} // namespace vx::stock
