/*
 * Undoes a collection and maintains the cheques of a sale. Cancelar checks the reason and the
 * releasing user first, then opens one transaction, updates T_COLETA and takes one of two paths
 * chosen by the register number. With no register the collected items are posted out of the stock,
 * and with one the cash entry is reversed while the stock stays as it is. The two private steps
 * open no transaction of their own and depend on Cancelar's commit. The cheque functions at the
 * end are independent of the class and work straight on T_CHEQUES.
 */
#include "sales/cash/CancelamentoDeOrdem.h"

#include "core/db/Session.h"
#include "core/procedures/StockLedger.h"
#include "core/shell/Senhas.h"
#include "core/util/Clock.h"
#include "core/util/ControleDeTentativas.h"
#include "core/util/Error.h"
#include "core/db/ValoresSql.h"

namespace vx::sales {

CancelamentoDeOrdem::CancelamentoDeOrdem(Session &session, const Clock &clock, ControleDeTentativas *tentativas)
    : m_session(session), m_clock(clock), m_tentativas(tentativas)
{
}

// An unknown code, an inactive user, a missing right and a wrong password all end as the same
// false, and each goes through the attempt counter alike when there is one.
bool CancelamentoDeOrdem::Autorizado(const QString &usuario, const QString &senha)
{
    const Dialect &d = m_session.dialect();
    // One query settles who may release: the EXISTS branch looks for the right in T_USERSN, and
    // ADM = 'S' makes that row unnecessary. Codes are compared without regard to case on both
    // sides.
    QSqlQuery q = m_session.exec(
        QStringLiteral("SELECT U.SENHA FROM T_USERS U WHERE %1 AND U.ATIVO = 'S' AND (U.ADM = 'S' OR EXISTS "
                       "(SELECT 1 FROM T_USERSN N WHERE %2 AND %3))")
            .arg(d.ciEquals(QStringLiteral("U.CDUSU"), QStringLiteral("?")),
                 d.ciEquals(QStringLiteral("N.CODUSU"), QStringLiteral("U.CDUSU")),
                 d.ciEquals(QStringLiteral("N.CODROT"), QStringLiteral("'CancelarColetanoCaixa1'"))),
        {usuario.trimmed()});
    // Trimming and upper-casing make " ana" and "ANA" share one counter. The "coleta:" prefix
    // keeps these failures apart from those counted under other prefixes for the same user.
    const QString chave = QStringLiteral("coleta:") + usuario.trimmed().toUpper();
    // The counter is consulted before the password is compared, so a blocked code never reaches
    // the comparison.
    if (m_tentativas)
        m_tentativas->exigirLiberado(chave);
    bool ok = false;
    // The case-insensitive match can return more than one row, so rows are tried until one
    // password fits. With no row, ok stays false.
    while (!ok && q.next())
        ok = shell::VerificarSenha(senha.trimmed(), q.value(0).toString().trimmed());
    q.finish();
    return m_tentativas ? m_tentativas->registrar(chave, ok) : ok;
}

// Two users are involved: usuario and senha belong to whoever releases the cancellation, while
// usuarioLogado is the one written to T_COLETA and to the stock or cash movement.
void CancelamentoDeOrdem::Cancelar(const OrdemACancelar &ordem, const QString &motivo, const QString &usuario,
                                   const QString &senha, const QString &usuarioLogado, int empresaLogada,
                                   const QString &computador, const ContasDeEstorno &contas)
{
    // Tested before the password, so a forgotten reason does not count as an attempt.
    if (motivo.trimmed().isEmpty())
        throw Error(QStringLiteral("O motivo é obrigatório!"));
    // Runs before the transaction opens, so a refusal leaves nothing to roll back.
    if (!Autorizado(usuario, senha))
        throw Error(QStringLiteral("Não autorizado!"));
    // Every write below depends on the commit at the end. An exception from either path skips it,
    // which also discards the T_COLETA update already issued.
    Transaction tx(m_session);
    QSqlQuery c = m_session.exec(QStringLiteral("SELECT CDEMP, CDFOR, EMPFOR FROM T_COLETA WHERE CDCOLETA = ?"),
                                 {ordem.cdcoleta});
    if (!c.next())
        throw Error(QStringLiteral("A coleta %1 não existe.").arg(ordem.cdcoleta));
    const int empColeta = c.value(0).toInt();
    const int cdfor = c.value(1).toInt();
    const int empFor = c.value(2).toInt();
    c.finish();
    // The register number alone chooses the path: 0 or a negative number means unpaid.
    const bool pago = ordem.codcx > 0;
    // An unpaid collection gets ST 'C' and the typed reason, cut to 500 characters. A paid one
    // goes back to ST 'A' with the fixed text of MotivoDeEstorno in place of the typed reason.
    m_session.command(QStringLiteral("UPDATE T_COLETA SET CDUSUCANC = ?, DTCANC = ?, COMPUTADOR = ?, ST = ?, "
                                     "MOTIVOCANC = ? WHERE CDCOLETA = ?"),
                      {usuarioLogado, sql::momento(m_clock.now()), computador,
                       pago ? QStringLiteral("A") : QStringLiteral("C"),
                       pago ? MotivoDeEstorno() : motivo.trimmed().left(500), ordem.cdcoleta});
    if (pago)
        estornarEntrada(ordem, usuarioLogado, contas);
    else
        reporEstoque(ordem.cdcoleta, empColeta, cdfor, empFor, usuarioLogado, empresaLogada);
    tx.commit();
}

// Posts one outgoing movement for each item of the collection, inside the caller's transaction. A
// collection without items posts nothing.
void CancelamentoDeOrdem::reporEstoque(int cdcoleta, int empColeta, int cdfor, int empFor,
                                       const QString &usuarioLogado, int empresaLogada)
{
    struct Item
    {
        int cditem, cdemp, empitem;
        Currency peso, preco;
    };
    // The items are copied to memory and the query is finished before the first post, so no cursor
    // is left open on the session while the ledger runs its own statements.
    QList<Item> itens;
    QSqlQuery q = m_session.exec(QStringLiteral("SELECT CDITEM, CDEMP, EMPITEM, PESO, PRECO FROM T_COLETAITEM "
                                                "WHERE NRCOLETA = ? AND EMPCOLETA = ? ORDER BY AUTOCOD"),
                                 {cdcoleta, empColeta});
    // An EMPITEM of 0 or NULL becomes company 1.
    while (q.next())
        itens << Item{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt() ? q.value(2).toInt() : 1,
                      sql::lerDinheiro(q.value(3)), sql::lerDinheiro(q.value(4))};
    q.finish();
    // The clock is read once, so all items carry the same day even if the loop crosses midnight.
    const QDateTime agora = m_clock.now();
    for (const Item &i : itens) {
        // The collected weight entered the stock; cancelling takes it out again.
        procedures::StockMovement m;
        m.cdemp = empColeta;
        m.cditem = i.cditem;
        m.empitem = i.empitem;
        m.qtde = i.peso;
        m.st = QStringLiteral("S");
        m.especie = QStringLiteral("C");
        m.numdoc = cdcoleta;
        m.valor = i.preco.toVariant();
        m.clifor = cdfor;
        m.obs = QStringLiteral("CANCELAMENTO DE COLETA");
        m.codusu = usuarioLogado;
        // The company the user is logged into, which may differ from cdemp, the company that owns
        // the collection.
        m.empmov = empresaLogada;
        m.empfor = empFor;
        // Only the day is kept, with the time set to midnight.
        m.data = QDateTime(agora.date(), QTime(0, 0));
        m.datadoc = m.data;
        procedures::StockLedger::post(m_session, m);
    }
}

// The entry's ST picks the remedy: 'S' is kept and balanced by an opposite cash book line, 'N' is
// removed. In any other state, such as the 'C' set here after a reversal, nothing is written, so
// an entry is not reversed twice.
void CancelamentoDeOrdem::estornarEntrada(const OrdemACancelar &ordem, const QString &usuarioLogado,
                                          const ContasDeEstorno &contas)
{
    QSqlQuery e = m_session.exec(
        QStringLiteral("SELECT CDEMP, NRDOC, STATUS, CDTPG, HISTO, VALOR, CDBAN, ST FROM T_CXDOC WHERE NRLAN = ?"),
        {ordem.nrlan});
    if (!e.next())
        throw Error(QStringLiteral("O lançamento de caixa %1 não existe.").arg(ordem.nrlan));
    const int cdemp = e.value(0).toInt();
    const QVariant nrdoc = e.value(1), cdtpg = e.value(3), histo = e.value(4), cdban = e.value(6);
    const QString status = e.value(2).toString().trimmed();
    const Currency valor = sql::lerDinheiro(e.value(5));
    // The entry's own state decides, not what the caller remembered of it.
    const QString st = e.value(7).toString().trimmed();
    e.finish();
    if (st == u"S") {
        // The counter-entry flips the side and keeps the amount: a 'C' entry of 150.00 becomes a
        // 'D' of 150.00 on contas.credito. Any other status becomes a 'C' on contas.debito.
        const bool credito = status == u"C";
        m_session.command(QStringLiteral("INSERT INTO T_FLUXOCX (CDEMP, CODUSU, DATALAN, NUMDOC, CODRED, CDTPG, HISTO, "
                                         "VALOR, STATUS, CODPOR, TRANSFSN, DATAREG) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', ?)"),
                          {cdemp, usuarioLogado, sql::data(m_clock.today()), nrdoc,
                           credito ? contas.credito : contas.debito, cdtpg, histo, sql::dinheiro(valor),
                           credito ? QStringLiteral("D") : QStringLiteral("C"), cdban, sql::momento(m_clock.now())});
        // The row stays, marked as reversed, because the cash book already holds its posting.
        m_session.command(QStringLiteral("UPDATE T_CXDOC SET ST = 'C' WHERE NRLAN = ?"), {ordem.nrlan});
    } else if (st == u"N") {
        // The entry has no cash book line to balance, so its amount comes off the register's
        // SALSAI and the row is deleted. With SALSAI 400.00 and an entry of 150.00, 250.00
        // remains; a NULL balance counts as 0.
        m_session.command(QStringLiteral("UPDATE T_CXABE SET SALSAI = COALESCE(SALSAI, 0) - ? WHERE CODABE = ?"),
                          {sql::dinheiro(valor), ordem.codcx});
        m_session.command(QStringLiteral("DELETE FROM T_CXDOC WHERE NRLAN = ?"), {ordem.nrlan});
    }
}

// Both the sale number and the customer must match. The list follows AUTOCOD and is empty when
// nothing matches.
QList<LinhaDeCheque> ChequesDaVenda(Session &session, const QString &nrven, int cdcli)
{
    QList<LinhaDeCheque> out;
    QSqlQuery q = session.exec(QStringLiteral("SELECT AUTOCOD, CDCLI, NRCHEQUE, BANCO, CONTA, EMISSAO, VALOR, VENCTO, "
                                              "NRVEN FROM T_CHEQUES WHERE TIPO = 'V' AND NRVEN = ? AND CDCLI = ? "
                                              "ORDER BY AUTOCOD"),
                               {nrven.trimmed(), cdcli});
    while (q.next()) {
        LinhaDeCheque c;
        c.autocod = q.value(0).toInt();
        c.cdcli = q.value(1).toInt();
        c.nrcheque = q.value(2).toString().trimmed();
        c.banco = q.value(3).toString().trimmed();
        c.conta = q.value(4).toString().trimmed();
        c.emissao = sql::lerData(q.value(5));
        // The amount leaves as text with two decimals, ready to display, so sums should not be
        // built from this field.
        c.valor = sql::lerDinheiro(q.value(6)).toString(2);
        c.vencto = sql::lerData(q.value(7));
        c.nrven = q.value(8).toString().trimmed();
        out << c;
    }
    return out;
}

// The key is the autocod that ChequesDaVenda puts in each line.
void ExcluirCheque(Session &session, int autocod)
{
    session.command(QStringLiteral("DELETE FROM T_CHEQUES WHERE AUTOCOD = ?"), {autocod});
}

} // namespace vx::sales
