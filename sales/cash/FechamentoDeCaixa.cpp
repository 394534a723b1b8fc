/*
 * Closes a cash register: turns the payments it took into one T_CXDOC entry per payment type and
 * stores the closing balances. There are two ways to close, FecharCaixaDoOperador and
 * EncerrarCaixa, and they share the same order inside one transaction: zero the payments of
 * cancelled sales, total by type, insert the entries, save the balances. The operator's closing
 * can also post to the cash book T_FLUXOCX, which the other does not. Password checks are separate
 * calls that neither closing makes itself, so the caller runs them first. Both closings return the
 * totals, which Resumo can turn into a text for the user.
 */
#include "sales/cash/FechamentoDeCaixa.h"

#include "core/db/Session.h"
#include "core/shell/Senhas.h"
#include "core/util/Clock.h"
#include "core/util/ControleDeTentativas.h"
#include "core/util/Error.h"
#include "core/db/ValoresSql.h"

namespace vx::sales {

namespace {

// The rows of a totals query: type, name, account, nature, sum. A type whose
// payments sum to nothing gets no entry.
QList<TotalDoTipo> lerTotais(QSqlQuery &q)
{
    // Columns are read by position, so both totals queries must select type, name, account, nature
    // and sum in this order.
    QList<TotalDoTipo> out;
    while (q.next()) {
        TotalDoTipo t{q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toString().trimmed(),
                      sql::lerDinheiro(q.value(4))};
        // Payments of 50.00 and -50.00 in one type sum to zero and drop out, as does a type whose
        // payments were all zeroed for cancelled sales. No T_CXDOC entry is then made for it.
        if (!t.valor.isZero())
            out << t;
    }
    return out;
}

} // namespace

FechamentoDeCaixa::FechamentoDeCaixa(Session &session, const Clock &clock, ControleDeTentativas *tentativas)
    : m_session(session), m_clock(clock), m_tentativas(tentativas)
{
}

// With "DINHEIRO" and "ANA" this gives "VENDAS EM DINHEIRO CAIXA ANA". The opening words matter:
// FecharCaixaDoOperador recognises sales entries by the pattern 'vendas em%', so changing them
// here means changing the pattern there.
QString FechamentoDeCaixa::Historico(const QString &detpg, const QString &cdusu)
{
    return QStringLiteral("VENDAS EM ") + detpg.trimmed() + QStringLiteral(" CAIXA ") + cdusu.trimmed();
}

// Day, month and two-digit year followed by the unpadded type: 5 March 2024 with type 3 gives
// "0503243", with type 12 "05032412". The register is not part of the number.
QString FechamentoDeCaixa::NumeroDoDocumento(const QDate &dia, int cdtpg)
{
    return dia.toString(QStringLiteral("ddMMyy")) + QString::number(cdtpg);
}

// Without an attempt counter the verdict passes through unchanged, so callers need no test for
// null.
bool FechamentoDeCaixa::registrar(const QString &chave, bool ok)
{
    return m_tentativas ? m_tentativas->registrar(chave, ok) : ok;
}

// Asks only for an active user with the right password and no particular permission. The key is
// built as in ConferirSenhaDoCaixa, so failures in either place count against the same user.
bool FechamentoDeCaixa::ConferirUsuario(const QString &usuario, const QString &senha)
{
    const QString codigo = usuario.trimmed();
    const QString chave = QStringLiteral("fechamento:") + codigo.toUpper();
    if (m_tentativas)
        m_tentativas->exigirLiberado(chave);
    QSqlQuery q = m_session.exec(QStringLiteral("SELECT SENHA FROM T_USERS WHERE %1 AND ATIVO = 'S'")
                                     .arg(m_session.dialect().ciEquals(QStringLiteral("CDUSU"), QStringLiteral("?"))),
                                 {codigo});
    // As the code is matched without regard to case, several rows may come back; the first whose
    // password fits ends the loop.
    bool ok = false;
    while (!ok && q.next())
        ok = shell::VerificarSenha(senha.trimmed(), q.value(0).toString().trimmed());
    q.finish();
    return registrar(chave, ok);
}

// A closing date older than the opening date also counts as open: a register opened on 10 May that
// still carries a DATFEC of 9 May is open.
bool FechamentoDeCaixa::ExisteCaixaAberto(int cdemp, const QString &cdusu)
{
    return m_session
               .scalar(QStringLiteral("SELECT COUNT(*) FROM T_CXABE WHERE CODEMP = ? AND CODUSU = ? "
                                      "AND (DATFEC IS NULL OR DATFEC < DATABE)"),
                       {cdemp, cdusu.trimmed()})
               .toInt()
           > 0;
}

// Selects by the payment's own register (NRCX). The inner joins drop types without a valid
// account, while the left joins keep payments whose sale or seller is not found. The sale's status
// is not filtered here, so zerarPagamentosCancelados must run first for cancelled sales to count
// as nothing.
QList<TotalDoTipo> FechamentoDeCaixa::TotaisDoOperador(int cdemp, int codabe)
{
    // Only payment types booked to an existing account, and not the sales of
    // a seller who does not count in billing (a blank flag counts).
    QSqlQuery q = m_session.exec(
        QStringLiteral("SELECT P.CDTPG, T.DETPG, T.CODRED, C.DEBCRE, SUM(P.VALOR) FROM T_PGCAIXA P "
                       "JOIN T_TPGTO T ON T.CDTPG = P.CDTPG "
                       "JOIN T_PLACON C ON C.CODRED = T.CODRED "
                       "LEFT JOIN T_VENDAS V ON V.NRVEN_V = P.NRVEN AND V.CDEMP_V = P.EMPVEN "
                       "LEFT JOIN T_VENDE E ON E.CDVEN = V.CDVEN_V "
                       "WHERE P.NRCX = ? AND P.CDEMP = ? AND COALESCE(E.NAOSOMAFAT, 'N') <> 'S' "
                       "GROUP BY P.CDTPG, T.DETPG, T.CODRED, C.DEBCRE ORDER BY P.CDTPG"),
        {codabe, cdemp});
    return lerTotais(q);
}

// Selects by the register of the sale (V.CODCX), not that of the payment, and leaves out cancelled
// sales itself. A payment type missing from T_TPGTO still appears, without name or account. The
// literal NULL fills the place of the nature that lerTotais expects, so debcre comes out empty.
QList<TotalDoTipo> FechamentoDeCaixa::TotaisDoCaixa(int cdemp, int codabe)
{
    QSqlQuery q = m_session.exec(
        QStringLiteral("SELECT P.CDTPG, T.DETPG, T.CODRED, NULL, SUM(P.VALOR) FROM T_PGCAIXA P "
                       "JOIN T_VENDAS V ON V.NRVEN_V = P.NRVEN AND V.CDEMP_V = P.EMPVEN "
                       "LEFT JOIN T_TPGTO T ON T.CDTPG = P.CDTPG "
                       "WHERE P.CDEMP = ? AND V.CODCX = ? AND COALESCE(V.STATUS_V, '') <> 'C' "
                       "GROUP BY P.CDTPG, T.DETPG, T.CODRED ORDER BY P.CDTPG"),
        {cdemp, codabe});
    return lerTotais(q);
}

// With comSituacao the entry carries its posting state and bank; without it both columns are left
// out of the INSERT and take whatever the table defaults to. lancado matters only in the first
// form. STATUS is 'C' in both.
void FechamentoDeCaixa::inserirEntrada(const DadosDoFechamento &dados, int codabe, const TotalDoTipo &t,
                                       bool comSituacao, bool lancado)
{
    const QString historico = Historico(t.detpg, dados.cdusu);
    const QString documento = NumeroDoDocumento(m_clock.today(), t.cdtpg);
    // lerTotais reads a missing account as 0; it is stored as NULL again, not as account number 0.
    const QVariant conta = t.codred ? QVariant(t.codred) : sql::nulo();
    if (comSituacao) {
        // 'S' says the amount is posted to the cash book in this same closing, 'N' that it is not.
        // The state decides later how a cancellation undoes an entry: by a counter-entry or by
        // deletion.
        m_session.command(QStringLiteral("INSERT INTO T_CXDOC (CDEMP, CODCX, NRDOC, CODRED, HISTO, VALOR, STATUS, CDTPG, "
                                         "ST, CDBAN, DATAREG) VALUES (?, ?, ?, ?, ?, ?, 'C', ?, ?, ?, ?)"),
                          {dados.cdemp, codabe, documento, conta, historico, sql::dinheiro(t.valor), t.cdtpg,
                           lancado ? QStringLiteral("S") : QStringLiteral("N"),
                           dados.cdban.toInt() ? QVariant(dados.cdban.toInt()) : sql::nulo(),
                           sql::momento(m_clock.now())});
    } else {
        m_session.command(QStringLiteral("INSERT INTO T_CXDOC (CDEMP, CODCX, NRDOC, CODRED, HISTO, VALOR, STATUS, CDTPG, "
                                         "DATAREG) VALUES (?, ?, ?, ?, ?, ?, 'C', ?, ?)"),
                          {dados.cdemp, codabe, documento, conta, historico, sql::dinheiro(t.valor), t.cdtpg,
                           sql::momento(m_clock.now())});
    }
}

// The payment rows stay and only their value is cleared, so the link between sale and register
// survives. It has to precede the totals and the balances, which both sum VALOR.
void FechamentoDeCaixa::zerarPagamentosCancelados(int cdemp, int codabe)
{
    m_session.command(QStringLiteral("UPDATE T_PGCAIXA SET VALOR = 0 WHERE NRCX = ? AND CDEMP = ? AND EXISTS "
                                     "(SELECT 1 FROM T_VENDAS V WHERE V.NRVEN_V = T_PGCAIXA.NRVEN "
                                     "AND V.CDEMP_V = T_PGCAIXA.EMPVEN AND V.STATUS_V = 'C')"),
                      {codabe, cdemp});
}

// Splits the register's payments by kind of sale: 300.00 from ordinary sales and 120.00 from 'BOL'
// sales give SALFCX1 = 300.00 and SALFCX2 = 120.00. A sale with no type counts as ordinary, and a
// payment without a matching sale enters neither sum.
void FechamentoDeCaixa::gravarSaldos(int cdemp, int codabe, bool carimbarAlteracao)
{
    // The inner %1 takes the condition on the sale type, so the same subquery serves both
    // balances.
    const QString soma = QStringLiteral(
        "(SELECT COALESCE(SUM(P.VALOR), 0) FROM T_PGCAIXA P JOIN T_VENDAS V ON V.NRVEN_V = P.NRVEN "
        "AND V.CDEMP_V = P.EMPVEN WHERE P.NRCX = ? AND P.CDEMP = ? AND %1)");
    const QString agora = m_session.dialect().now();
    // The six values are three pairs in the order of the placeholders: one for each subquery and
    // one for the WHERE. DATFEC is set by the database expression from the dialect, not by
    // m_clock.
    m_session.command(QStringLiteral("UPDATE T_CXABE SET SALFCX1 = %1, SALFCX2 = %2, DATFEC = %3%4 "
                                     "WHERE CODABE = ? AND CODEMP = ?")
                          .arg(soma.arg(QStringLiteral("COALESCE(V.TPVEN_V, '') <> 'BOL'")),
                               soma.arg(QStringLiteral("V.TPVEN_V = 'BOL'")), agora,
                               carimbarAlteracao ? QStringLiteral(", DTALTCX = ") + agora : QString()),
                      {codabe, cdemp, codabe, cdemp, codabe, cdemp});
}

// Closes the register of one operator and, when intdirlivcx is set, carries its cash and its other
// pending entries into the cash book.
QList<TotalDoTipo> FechamentoDeCaixa::FecharCaixaDoOperador(const DadosDoFechamento &dados, int codabe)
{
    // Register 0 stands for no register known to the caller and is refused before any statement
    // runs.
    if (codabe == 0)
        throw Error(QStringLiteral("Por favor saia e entre novamente na tela do PDV!!!"));
    Transaction tx(m_session);
    // The number of rows changed doubles as a check that the register belongs to this user and
    // company. With 0 rows the exception leaves before the commit.
    const int fechados = m_session.command(
        QStringLiteral("UPDATE T_CXABE SET DATFEC = %1 WHERE CODABE = ? AND CODUSU = ? AND CODEMP = ?")
            .arg(m_session.dialect().now()),
        {codabe, dados.cdusu.trimmed(), dados.cdemp});
    if (fechados == 0)
        throw Error(QStringLiteral("Não existe caixa aberto!"));
    // The cancelled sales' payments go to zero before they are totalled.
    zerarPagamentosCancelados(dados.cdemp, codabe);
    const QDate hoje = m_clock.today();
    const QList<TotalDoTipo> totais = TotaisDoOperador(dados.cdemp, codabe);
    for (const TotalDoTipo &t : totais) {
        // Only the type equal to coddin is posted at once, and only with intdirlivcx set. With
        // coddin 1 and totals for types 1 and 4, type 1 gets ST 'S' and a T_FLUXOCX line, type 4
        // only an entry with ST 'N'.
        const bool lancaDinheiro = t.cdtpg == dados.coddin && dados.intdirlivcx;
        inserirEntrada(dados, codabe, t, true, lancaDinheiro);
        if (lancaDinheiro) {
            // Here STATUS follows the nature of the account (debcre), whereas the T_CXDOC entry
            // has a fixed 'C'. Document number and description are built by the same helpers, so
            // both records can be matched.
            m_session.command(QStringLiteral("INSERT INTO T_FLUXOCX (CDEMP, CODUSU, DATALAN, NUMDOC, CODRED, CDTPG, "
                                             "HISTO, VALOR, STATUS, CODPOR, TRANSFSN, DATAREG) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', ?)"),
                              {dados.cdemp, dados.cdusu.trimmed(), sql::data(hoje), NumeroDoDocumento(hoje, t.cdtpg),
                               t.codred, t.cdtpg, Historico(t.detpg, dados.cdusu), sql::dinheiro(t.valor), t.debcre,
                               dados.cdban.toInt() ? QVariant(dados.cdban.toInt()) : sql::nulo(),
                               sql::momento(m_clock.now())});
        }
    }
    if (dados.intdirlivcx) {
        // Only the entries not yet in the cash book are copied: a reversed
        // ("C") or an already posted ("S") entry would be counted twice.
        const QString naoDeVendas = QStringLiteral("NOT (%1)").arg(
            m_session.dialect().ciLike(QStringLiteral("COALESCE(X.HISTO, '')"), QStringLiteral("'vendas em%'")));
        // Copies what was entered in the register by other means than the closing totals. Sales
        // entries are excluded by their description, so the types left with 'N' in the loop stay
        // pending. The lines are dated with the register's opening (DATABE), not with today.
        m_session.command(QStringLiteral("INSERT INTO T_FLUXOCX (CDEMP, CODUSU, DATALAN, NUMDOC, CODRED, CDTPG, HISTO, "
                                         "VALOR, STATUS, CODPOR, TRANSFSN, DATAREG) "
                                         "SELECT ?, ?, A.DATABE, X.NRDOC, X.CODRED, X.CDTPG, X.HISTO, X.VALOR, X.STATUS, "
                                         "X.CDBAN, 'N', ? FROM T_CXDOC X JOIN T_CXABE A ON A.CODABE = X.CODCX "
                                         "WHERE X.CDEMP = ? AND X.CODCX = ? AND X.ST = 'N' AND %1 "
                                         "ORDER BY X.STATUS, X.NRLAN")
                              .arg(naoDeVendas),
                          {dados.cdemp, dados.cdusu.trimmed(), sql::momento(m_clock.now()), dados.cdemp, codabe});
        // Must follow the copy, which finds its rows by ST = 'N'; marking them first would leave
        // nothing to copy. The filter is the same so that exactly the copied entries are marked,
        // with the X. alias removed because this UPDATE has none.
        m_session.command(QStringLiteral("UPDATE T_CXDOC SET ST = 'S' WHERE CDEMP = ? AND CODCX = ? AND ST = 'N' AND %1")
                              .arg(QString(naoDeVendas).replace(QStringLiteral("X.HISTO"), QStringLiteral("HISTO"))),
                          {dados.cdemp, codabe});
    }
    // Writes DATFEC a second time along with the balances; false leaves DTALTCX untouched.
    gravarSaldos(dados.cdemp, codabe, false);
    tx.commit();
    return totais;
}

// Returns the open register with the lowest CODABE, or nullopt if the user has none in this
// company. The stored password travels with it for ConferirSenhaDoCaixa, and the left join keeps
// the register even when its user is not found.
std::optional<FechamentoDeCaixa::CaixaAberto> FechamentoDeCaixa::LerCaixaAberto(int cdemp,
                                                                                 const QString &usuarioDoPainel)
{
    QSqlQuery q = m_session.exec(QStringLiteral("SELECT X.CODABE, X.DATABE, U.SENHA, X.CODUSU FROM T_CXABE X "
                                                "LEFT JOIN T_USERS U ON U.CDUSU = X.CODUSU "
                                                "WHERE X.DATFEC IS NULL AND X.CODUSU = ? AND X.CODEMP = ? "
                                                "ORDER BY X.CODABE"),
                                 {usuarioDoPainel.trimmed(), cdemp});
    if (!q.next())
        return std::nullopt;
    return CaixaAberto{q.value(0).toInt(), sql::lerData(q.value(1)), q.value(2).toString().trimmed(),
                       q.value(3).toString().trimmed()};
}

// Compares with the password already loaded by LerCaixaAberto and runs no query itself. The typed
// text is used as it is, while ConferirUsuario trims it.
bool FechamentoDeCaixa::ConferirSenhaDoCaixa(const CaixaAberto &caixa, const QString &digitada)
{
    const QString chave = QStringLiteral("fechamento:") + caixa.usuario.toUpper();
    if (m_tentativas)
        m_tentativas->exigirLiberado(chave);
    const bool ok = shell::VerificarSenha(digitada, caixa.senha);
    return registrar(chave, ok);
}

// Closes a register by number and company, whoever its operator is. The entries it makes have
// neither state nor bank, and nothing goes to the cash book.
QList<TotalDoTipo> FechamentoDeCaixa::EncerrarCaixa(const DadosDoFechamento &dados, int codabe)
{
    Transaction tx(m_session);
    // Read inside the transaction, before any write. Since gravarSaldos fills DATFEC at the end, a
    // second call for the same register stops here and does not duplicate the entries.
    const bool aberto = m_session
                            .scalar(QStringLiteral("SELECT COUNT(*) FROM T_CXABE WHERE CODABE = ? AND CODEMP = ? "
                                                   "AND DATFEC IS NULL"),
                                    {codabe, dados.cdemp})
                            .toInt()
                        > 0;
    if (!aberto)
        throw Error(QStringLiteral("Não existe caixa aberto!"));
    zerarPagamentosCancelados(dados.cdemp, codabe);
    const QList<TotalDoTipo> totais = TotaisDoCaixa(dados.cdemp, codabe);
    for (const TotalDoTipo &t : totais)
        inserirEntrada(dados, codabe, t, false, false);
    // True also stamps DTALTCX, with the same expression as DATFEC.
    gravarSaldos(dados.cdemp, codabe, true);
    tx.commit();
    return totais;
}

Currency FechamentoDeCaixa::SaldoInicial(int cdemp, int codabe)
{
    return Currency::fromVariant(
        m_session.scalar(QStringLiteral("SELECT SALABE FROM T_CXABE WHERE CODABE = ? AND CODEMP = ?"), {codabe, cdemp}));
}

// Builds text only and stores nothing. An opening balance of 100.00 with totals of 250.00 and
// 80.00 gives 330.00 received and 430.00 for the register.
QString FechamentoDeCaixa::Resumo(int codabe, Currency saldoInicial, const QList<TotalDoTipo> &totais)
{
    QStringList linhas{QStringLiteral("Caixa %1 encerrado.").arg(codabe), QString(),
                       QStringLiteral("Saldo inicial: R$ %1").arg(saldoInicial.toString(2))};
    Currency recebido;
    for (const TotalDoTipo &t : totais) {
        // Both values go in through one arg call, so a percent sign followed by a digit in the
        // type's name is not taken for a placeholder.
        linhas << QStringLiteral("%1: R$ %2").arg(t.detpg.trimmed(), t.valor.toString(2));
        recebido += t.valor;
    }
    // The two closing lines still follow, with zero received and the opening balance as the
    // register's total.
    if (totais.isEmpty())
        linhas << QStringLiteral("Nenhum recebimento neste caixa.");
    linhas << QString() << QStringLiteral("Total recebido: R$ %1").arg(recebido.toString(2))
           << QStringLiteral("Total do caixa: R$ %1").arg((saldoInicial + recebido).toString(2));
    return linhas.join(u'\n');
}

} // namespace vx::sales
