/*
 * Reads, stores and deletes customers' complaints together with the links from a complaint to its
 * procedures. Salvar makes its checks first and opens the transaction once they have passed, so a
 * refused complaint writes nothing. Links have separate ways in and out: Salvar adds them,
 * RemoverProcedimento takes one away, and Excluir drops those of the complaint it deletes.
 */
#include "registers/service/ReclamacoesDoCliente.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "registers/service/CadastroDeServicos.h"
#include "core/db/ValoresSql.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace Constants {
// Counted with QString::size(), blanks at either end included: a text of 100 passes, one of 101 is
// refused.
constexpr int LarguraDaReclamacao = 100; // t_reclaCli.descRecla
}

QString ReclamacoesDoCliente::MensagemDoTextoLongo()
{
    return u"A reclamação tem no máximo %1 caracteres."_s.arg(Constants::LarguraDaReclamacao);
}

// The code breaks ties within a day: Salvar stores new complaints at midnight, so the date alone
// would leave their order open.
QList<ReclamacaoListada> ReclamacoesDoCliente::DoCliente(int cdcli)
{
    QSqlQuery q = m_session.exec(u"SELECT r.autocod, r.descRecla, r.dataCadastro, c.decli FROM t_reclaCli r "
                                 "JOIN t_cli c ON c.cdcli = r.cdcli AND c.cdemp = r.cdemp WHERE r.cdcli = ? "
                                 "ORDER BY r.dataCadastro, r.autocod"_s,
                                 {cdcli});
    QList<ReclamacaoListada> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString().trimmed(), sql::lerMomento(q.value(2)),
                    q.value(3).toString().trimmed()});
    return out;
}

std::optional<Reclamacao> ReclamacoesDoCliente::Carregar(int autocod)
{
    QSqlQuery q = m_session.exec(u"SELECT autocod, cdcli, cdemp, cdEquip, cdMarca, cdModelo, descRecla, dataCadastro "
                                 "FROM t_reclaCli WHERE autocod = ?"_s,
                                 {autocod});
    if (!q.next())
        return std::nullopt;
    return Reclamacao{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                      q.value(4).toInt(), q.value(5).toInt(), q.value(6).toString().trimmed(),
                      sql::lerMomento(q.value(7))};
}

// The inner join leaves out a link whose procedure is no longer in t_proc, so the list can be
// shorter than the stored links.
QList<ProcedimentoDaReclamacao> ReclamacoesDoCliente::Procedimentos(int autocod)
{
    QSqlQuery q = m_session.exec(u"SELECT p.autocod, p.descProc FROM t_procReclaCli l JOIN t_proc p ON "
                                 "p.autocod = l.cdProc WHERE l.cdRecl = ? ORDER BY p.descProc"_s,
                                 {autocod});
    QList<ProcedimentoDaReclamacao> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString().trimmed()});
    return out;
}

std::optional<ProcedimentoDaReclamacao> ReclamacoesDoCliente::Procedimento(int cdProc)
{
    QSqlQuery q = m_session.exec(u"SELECT autocod, descProc FROM t_proc WHERE autocod = ?"_s, {cdProc});
    if (!q.next())
        return std::nullopt;
    return ProcedimentoDaReclamacao{q.value(0).toInt(), q.value(1).toString().trimmed()};
}

// Writes back into the caller's `r`: the company found for the customer and, for a new complaint,
// its number and date. After a successful save the same object therefore updates its row the next
// time instead of inserting another.
int ReclamacoesDoCliente::Salvar(Reclamacao &r, const QList<int> &procedimentos, const QDateTime &hoje)
{
    if (r.cdcli <= 0)
        throw Error(u"Campo Cliente Obrigatório"_s);
    // The complaint takes its customer's own company, also when the code was
    // typed straight in (over one chosen by the lookup or none): else it
    // would be missing from his list of complaints, which pairs customer and
    // company. A code of no customer is refused.
    const QVariant empresa = m_session.scalar(u"SELECT cdemp FROM t_cli WHERE cdcli = ?"_s, {r.cdcli});
    if (!empresa.isValid())
        throw Error(u"Cliente não cadastrado!"_s);
    r.cdemp = empresa.toInt();
    if (r.cdEquip <= 0)
        throw Error(u"Campo Equipamento Obrigatório"_s);
    if (procedimentos.isEmpty())
        throw Error(u"Selecionar Procedimento"_s);
    // The column holds 100 characters: a longer text is refused, not cut.
    if (r.descRecla.size() > Constants::LarguraDaReclamacao)
        throw Error(MensagemDoTextoLongo());
    Transaction tx(m_session);
    // Both statements below share these values, so their order must follow the first six columns
    // of each; the key or the date is appended as the seventh.
    const QVariantList v{r.cdEquip, r.cdMarca, r.cdModelo, r.cdcli, r.cdemp, r.descRecla};
    if (r.autocod > 0) {
        // The date is left out here, so editing a complaint does not move it in the customer's
        // list.
        m_session.command(u"UPDATE t_reclaCli SET cdEquip = ?, cdMarca = ?, cdModelo = ?, cdcli = ?, cdemp = ?, "
                          "descRecla = ? WHERE autocod = ?"_s,
                          v + QVariantList{r.autocod});
    } else {
        r.dataCadastro = QDateTime(hoje.date(), QTime(0, 0));
        r.autocod = m_session
                        .scalar(u"INSERT INTO t_reclaCli (cdEquip, cdMarca, cdModelo, cdcli, cdemp, descRecla, "
                                "dataCadastro) VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING autocod"_s,
                                v + QVariantList{sql::momento(r.dataCadastro)})
                        .toInt();
    }
    const QStringList colunas{u"cdProc"_s, u"cdRecl"_s};
    const QString link = m_session.dialect().upsert(u"t_procReclaCli"_s, colunas, colunas);
    // Runs after the insert because a link needs the complaint's number. It only adds: a procedure
    // absent from the list keeps the link it already had.
    for (int p : procedimentos)
        m_session.command(link, {p, r.autocod});
    tx.commit();
    return r.autocod;
}

void ReclamacoesDoCliente::RemoverProcedimento(int cdRecl, int cdProc)
{
    // A complaint not saved yet has number 0 and no stored links, so there is nothing to delete.
    if (cdRecl > 0)
        m_session.command(u"DELETE FROM t_procReclaCli WHERE cdProc = ? AND cdRecl = ?"_s, {cdProc, cdRecl});
}

void ReclamacoesDoCliente::Excluir(int autocod)
{
    if (autocod <= 0)
        return;
    Transaction tx(m_session);
    // Tested before the first delete, so a refusal leaves the complaint and its links as they
    // were.
    if (m_session.scalar(u"SELECT 1 FROM t_os WHERE cdReclaCli = ?"_s, {autocod}).isValid())
        throw Error(MensagemDeRegistroEmUso());
    // The links go before the complaint they point at, so at no step does a link name a row that
    // is gone.
    m_session.command(u"DELETE FROM t_procReclaCli WHERE cdRecl = ?"_s, {autocod});
    m_session.command(u"DELETE FROM t_reclaCli WHERE autocod = ?"_s, {autocod});
    tx.commit();
}

} // namespace vx::registers
