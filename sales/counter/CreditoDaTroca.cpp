/*
 * Builds the text of a customer's credit document and writes the T_DEBCRECLI rows behind it.
 * EfetivacaoDaTroca and CreditoDoCliente insert the 'C' rows and hand back an NRLAN, LerCredito
 * loads the row of that number into a DadosDoCredito, and the two Documento functions lay it out
 * for a print mode. Repeating an operation is stopped by the state in the database: the sale's
 * status, the payments already deleted, or a matching 'D' row already present.
 */
#include "sales/counter/CreditoDaTroca.h"

#include "core/db/Session.h"
#include "core/util/Clock.h"
#include "core/util/Exibicao.h"
#include "core/util/Texts.h"
#include "core/db/ValoresSql.h"
#include "sales/counter/ColunasDeTexto.h"

namespace vx::sales {

namespace {

using namespace texto;
// Days added to the print date, in both widths: a credit printed on 1 March reads valid until 30
// May.
constexpr int ValidadeEmDias = 90;

QString traco(int n)
{
    return QString(n, u'-');
}

// Appends three separate list entries, so the gap is three lines, not one line with three codes.
void tresDC2(QStringList &l)
{
    l << DC2 << DC2 << DC2;
}

// The false keeps a text longer than the width whole instead of cutting it, so a large amount
// overruns the column but loses no digit. A 13-character text at width 40 gets 27 blanks in front.
QString aDireita(const QString &texto, int largura)
{
    return texto.rightJustified(largura, u' ', false);
}

// The 80-column credit up to the copy's own trailer.
QStringList corpo80(const DadosDoCredito &d)
{
    QStringList l;
    l << DC2 + SO + QStringLiteral("       DOCUMENTO DE CREDITO : ") + QString::number(d.nrlan) << DC2
      << DC2 + SO + d.empresa << DC2 + SO + QString(29, u' ') + DiaLongo(d.hoje) << traco(80) << DC2
      << QStringLiteral("CLIENTE  : ") + QString::number(d.cdcli) + u' ' + d.nome
      << QStringLiteral("ENDERECO : ") + d.endereco + QStringLiteral(" - BAIRRO : ") + d.bairro
      << QStringLiteral("CIDADE   : ") + d.cidade + QStringLiteral(" - ") + d.uf << DC2 << traco(80)
      << DC2 + SO + QStringLiteral("                      VALOR : ") + d.valor.toString(2) + ESC << traco(80)
      << QStringLiteral("HISTORICO: ") + d.histo << traco(80)
      << QStringLiteral("CAIXA NO : ") + QString::number(d.caixa) << QStringLiteral("USUARIO  : ") + d.usuario;
    tresDC2(l);
    l << DC2 + SO + QStringLiteral("       CREDITO VALIDO ATE O DIA: ") + DiaLongo(d.hoje.addDays(ValidadeEmDias));
    tresDC2(l);
    // Both lines fill the 80 columns: 54 + 24 + 2 for the rule and 56 + 19 + 5 for the caption,
    // which leaves the caption centred under the rule to within a column.
    l << QString(54, u' ') + traco(24) + QString(2, u' ')
      << QString(56, u' ') + QStringLiteral("ASSINATURA DO CAIXA") + QString(5, u' ');
    tresDC2(l);
    return l;
}

// The signature block and validity of the 40-column layouts.
void validadeEAssinatura40(QStringList &l, const DadosDoCredito &d)
{
    l << CentralizaTexto(QStringLiteral("CREDITO VALIDO ATE O DIA:"), 40)
      << CentralizaTexto(DiaLongo(d.hoje.addDays(ValidadeEmDias)), 40);
    tresDC2(l);
    // The caption carries three blanks on either side to reach the rule's 25 characters, so
    // right-aligning both at 40 keeps it centred under the rule.
    l << aDireita(traco(25), 40) << aDireita(QStringLiteral("   ASSINATURA DO CAIXA   "), 40);
    tresDC2(l);
}

// Each label and the width given to Esquerda add up to the 40 columns for address, district and
// city: 10 + 30, 8 + 32 and 8 + 32. Changing a label means changing its width too.
QStringList corpoDaTroca40(const DadosDoCredito &d)
{
    QStringList l;
    l << CentralizaTexto(QStringLiteral("DOCUMENTO DE CREDITO"), 40)
      << CentralizaTexto(QStringLiteral("No.:") + QString::number(d.nrlan), 40) << QString() << Esquerda(d.empresa, 40)
      << DiaLongo(d.hoje) << traco(40) << QString() << QStringLiteral("CLIENTE  : ") + QString::number(d.cdcli)
      << Esquerda(d.nome, 40).toUpper() << DC2
      << (QStringLiteral("ENDERECO: ") + Esquerda(d.endereco, 30)).toUpper()
      << (QStringLiteral("BAIRRO: ") + Esquerda(d.bairro, 32)).toUpper()
      << (QStringLiteral("CIDADE: ") + Esquerda(d.cidade + QStringLiteral(" - ") + d.uf, 32)).toUpper() << QString()
      << traco(40) << aDireita(QStringLiteral("VALOR : ") + d.valor.toString(2), 40) << QString() << traco(40)
      << QStringLiteral("HISTORICO: ") + Esquerda(d.histo, 40) << QString() << traco(40)
      << QStringLiteral("CAIXA NO : ") + QString::number(d.caixa) << QStringLiteral("USUARIO  : ") + d.usuario;
    tresDC2(l);
    validadeEAssinatura40(l, d);
    return l;
}

// An exact, case-sensitive match with the mode's text; a variant spelling falls through to the
// other branches of the callers.
bool modo80(const QString &modo)
{
    return modo == ModoTexto80;
}

} // namespace

// The body is built afresh for both copies, which differ only in the trailer line. FF is appended
// once, after the second copy, so both belong to the same page run. A mode matching neither branch
// leaves the list empty, which callers can take as nothing to print.
QStringList DocumentoDeCreditoDaTroca(const QString &modo, const DadosDoCredito &d)
{
    QStringList l;
    if (modo80(modo)) {
        l << corpo80(d) << SI + QStringLiteral("1a. via - Controle da Loja") << DC2 + traco(80);
        tresDC2(l);
        l << corpo80(d) << SI + QStringLiteral("2a. via - Controle do Cliente") << DC2 + traco(80) << FF;
    } else if (modo == ModoTexto40 || modo == ModoGrafico) {
        l << corpoDaTroca40(d) << SI + QStringLiteral("1a. via - Controle da Loja") << traco(40);
        tresDC2(l);
        l << corpoDaTroca40(d) << SI + QStringLiteral("2a. via - Controle do Cliente") << traco(40) << FF;
    }
    return l;
}

// Graphic mode has no branch here, unlike in the exchange document, so it yields an empty list.
// The 80-column body is shared with the exchange, while the 40-column one is laid out in place. No
// FF is appended.
QStringList DocumentoDeCreditoDaVenda(const QString &modo, const DadosDoCredito &d)
{
    QStringList l;
    if (modo80(modo)) {
        l << corpo80(d) << SI + QStringLiteral("1a. via - Controle da Loja") << DC2 + traco(80);
        tresDC2(l);
    } else if (modo == ModoTexto40) {
        l << CentralizaTexto(QStringLiteral("DOCUMENTO DE CREDITO"), 40)
          << CentralizaTexto(QStringLiteral("No.:") + QString::number(d.nrlan), 40)
          << CentralizaTexto(Esquerda(d.empresa, 40), 40)
          << CentralizaTexto(QStringLiteral("EMITIDO EM.: ") + DiaLongo(d.hoje), 40) << traco(40)
          << QStringLiteral("CLIENTE: ") + QString::number(d.cdcli) + u' ' + Esquerda(d.nome, 26).toUpper()
          << QStringLiteral("ENDERECO: ") + Esquerda(d.endereco, 30).toUpper()
          << QStringLiteral("BAIRRO: ") + Esquerda(d.bairro, 32).toUpper()
          << QStringLiteral("CIDADE: ") + (Esquerda(d.cidade, 32) + QStringLiteral(" - ") + d.uf).toUpper()
          << traco(40) << aDireita(QStringLiteral("VALOR : ") + d.valor.toString(2), 40) << traco(40)
          << QStringLiteral("HISTORICO: ") << Esquerda(d.histo, 40) << traco(40)
          << QStringLiteral("CAIXA NO : ") + QString::number(d.caixa) << QStringLiteral("USUARIO  : ") + d.usuario
          << DC2 << DC2;
        validadeEAssinatura40(l, d);
        l << SI + QStringLiteral("1a. via - Controle da Loja") << traco(40);
        tresDC2(l);
    }
    return l;
}

// The inner join needs the customer row under the entry's own EMPCLI; without it the result is
// nullopt, just as for an unknown number. The company text, date, register and user are not read
// and keep their defaults, so the caller sets them before printing: the validity is computed from
// that date.
std::optional<DadosDoCredito> LerCredito(Session &s, int nrlan)
{
    QSqlQuery q = s.exec(QStringLiteral("SELECT D.NRLAN, D.CDCLI, C.DECLI, C.ENDCLI, C.BAICLI, C.CIDCLI, C.ESTCLI, "
                                        "D.VALOR, D.HISTO FROM T_DEBCRECLI D JOIN T_CLI C ON C.CDCLI = D.CDCLI "
                                        "AND C.CDEMP = D.EMPCLI WHERE D.NRLAN = ?"),
                         {nrlan});
    if (!q.next())
        return std::nullopt;
    DadosDoCredito d;
    d.nrlan = q.value(0).toInt();
    d.cdcli = q.value(1).toInt();
    d.nome = q.value(2).toString().trimmed();
    d.endereco = q.value(3).toString().trimmed();
    d.bairro = q.value(4).toString().trimmed();
    d.cidade = q.value(5).toString().trimmed();
    d.uf = q.value(6).toString().trimmed();
    d.valor = sql::lerDinheiro(q.value(7));
    // As stored: the history of an open order ends in a blank.
    d.histo = q.value(8).toString();
    return d;
}

EfetivacaoDaTroca::EfetivacaoDaTroca(Session &session, const Clock &relogio) : m_session(session), m_relogio(relogio)
{
}

// Order "1234" with status "A" gives "DEV/TROCA REF. AO PED.1234 EM ABERTO ". The status is
// compared as it comes, so the caller passes it trimmed and in upper case, as Efetivar does.
QString EfetivacaoDaTroca::Historico(const QString &pedidoOriginal, const QString &statusDoOriginal)
{
    QString h = QStringLiteral("DEV/TROCA REF. AO PED.") + pedidoOriginal.trimmed();
    if (statusDoOriginal == u"A")
        h += QStringLiteral(" EM ABERTO ");
    return h;
}

// Closes the sale first and writes the credit only if that update hit a row, so the row count
// decides who gets to write it. Both statements share the transaction, and the commit comes last:
// a failure in the insert does not leave a closed sale without its credit.
EfetivacaoDaTroca::Resultado EfetivacaoDaTroca::Efetivar(const Dados &d)
{
    Resultado r;
    const QDateTime agora = m_relogio.now();
    Transaction tx(m_session);
    QString status;
    bool numero = false;
    // An empty or non-numeric order leaves numero false: no status is looked up and the history
    // carries no order number, but the credit can still be written.
    const int original = d.pedidoOriginal.trimmed().toInt(&numero);
    if (numero)
        status = m_session.scalar(QStringLiteral("SELECT STATUS_V FROM T_VENDAS WHERE NRVEN_V = ?"), {original})
                     .toString()
                     .trimmed()
                     .toUpper();
    // Closed only while open: the same press twice, or two terminals, close it once.
    const int fechadas = m_session.command(
        QStringLiteral("UPDATE T_VENDAS SET DTSTAT_V = ?, CODCX = ?, DTEFETIV = ?, STATUS_V = 'E', TPVEN_V = 'BOL' "
                       "WHERE NRVEN_V = ? AND CDEMP_V = ? AND STATUS_V = 'A'"),
        {sql::momento(agora), d.codabe, sql::momento(agora), d.nrven, d.cdempVenda});
    if (fechadas == 0)
        return r;
    r.efetivada = true;
    // The sale is closed in any case; only the credit is withheld, for the consumer or when the
    // exchanged order has status "C". An order that was not found has an empty status and does not
    // block it.
    if (d.cdcli != d.codcons && status != u"C") {
        r.nrlan = m_session
                      .scalar(QStringLiteral("INSERT INTO T_DEBCRECLI (CDEMP, CDCLI, DATAPG, HISTO, VALOR, STATUS, "
                                             "CODUSU, GERACOM, NRVENDA, EMPCLI, EMPVEN, DATAALTERACAO) VALUES "
                                             "(?, ?, ?, ?, ?, 'C', ?, 'N', ?, ?, ?, %1) RETURNING NRLAN")
                                  .arg(m_session.dialect().now()),
                              {d.empresaEmUso, d.cdcli, sql::data(agora.date()),
                               Historico(numero ? d.pedidoOriginal : QString(), status).left(500),
                               sql::dinheiro(-d.totven), d.usuario, d.nrven, d.empcli, d.cdempVenda})
                      .toInt();
    }
    tx.commit();
    return r;
}

CreditoDoCliente::CreditoDoCliente(Session &session, const Clock &relogio) : m_session(session), m_relogio(relogio)
{
}

// Payments of 30.00 and 20.00 give two 'C' rows, creditos 2, totalPago 50.00 and the nrlan of the
// second row. The total to pay only decides whether anything happens; the amounts come from the
// payments. A second call finds no payments left and writes nothing.
CreditoDoCliente::Credito CreditoDoCliente::gerarCredito(const Venda &v)
{
    Credito c;
    if (v.cdcli == v.codcons || !(v.totalAPagar > Currency()))
        return c;
    struct Pagamento
    {
        int cdtpg, cdfpg;
        Currency valor;
    };
    QList<Pagamento> pagamentos;
    // Shared by the read and the delete, together with chave, so that both select by the same
    // condition. Changing it in one place only would remove payments that were never credited.
    const QString selecao = QStringLiteral("FROM T_PGCAIXA WHERE NRVEN = ? AND EMPVEN = ? AND TIPO = 'V'");
    const QVariantList chave{v.nrven, v.cdempVenda};
    Transaction tx(m_session);
    // The order fixes which payment is credited last, and with it the number returned for the
    // document.
    QSqlQuery q = m_session.exec(QStringLiteral("SELECT CDTPG, CDFPG, VALOR ") + selecao + QStringLiteral(" ORDER BY REGISTRO"),
                                 chave);
    while (q.next())
        pagamentos.append({q.value(0).toInt(), q.value(1).toInt(), sql::lerDinheiro(q.value(2))});
    // The rows are held in the list and the query is closed before the loop runs further
    // statements on the session.
    q.finish();
    if (pagamentos.isEmpty())
        return c;
    const QString histo = QStringLiteral("VALOR. REF. AO PEDIDO NO.: ") + QString::number(v.nrven);
    const QDate hoje = m_relogio.today();
    for (const Pagamento &p : pagamentos) {
        c.nrlan = m_session
                      .scalar(QStringLiteral("INSERT INTO T_DEBCRECLI (CDEMP, CDCLI, DATAPG, HISTO, VALOR, STATUS, "
                                             "CODUSU, GERACOM, NRVENDA, EMPCLI, EMPVEN, TIPOPG, FORMAPG, DATAALTERACAO) "
                                             "VALUES (?, ?, ?, ?, ?, 'C', ?, 'N', ?, ?, ?, ?, ?, %1) RETURNING NRLAN")
                                  .arg(m_session.dialect().now()),
                              {v.empresaEmUso, v.cdcli, sql::data(hoje), histo, sql::dinheiro(p.valor), v.usuario,
                               v.nrven, v.empcli, v.cdempVenda, QString::number(p.cdtpg), QString::number(p.cdfpg)})
                      .toInt();
        c.totalPago += p.valor;
        ++c.creditos;
    }
    // COALESCE is needed because NULL plus an amount is NULL in SQL, which would lose the sum for
    // a register without a balance yet.
    m_session.command(QStringLiteral("UPDATE T_CXABE SET SALCRECLI = COALESCE(SALCRECLI, 0) + ?, DTALTCX = %1 "
                                     "WHERE CODABE = ? AND CODEMP = ?")
                          .arg(m_session.dialect().now()),
                      {sql::dinheiro(c.totalPago), v.codabe, v.empresaEmUso});
    m_session.command(QStringLiteral("DELETE ") + selecao, chave);
    tx.commit();
    return c;
}

// The checks and the insert are one statement, so no separate read is needed to know whether the
// debit exists. It inserts one row or none, and the row count is the answer.
bool CreditoDoCliente::gerarDebitoPorDesistencia(int cdcli, int empcli, int nrven, int empven, const QString &usuario,
                                                 Currency valor, int codcons, int coddin, int codvendaavista)
{
    if (cdcli == codcons || valor.isZero())
        return false;
    const Dialect &d = m_session.dialect();
    // Values in a SELECT list have no column to take their type from:
    // PostgreSQL is told it.
    auto tipo = [&d](const char *t) {
        return d.isPostgreSQL() ? QStringLiteral("CAST(? AS %1)").arg(QLatin1String(t)) : QStringLiteral("?");
    };
    const QString inteiro = tipo("INTEGER"), texto = tipo("VARCHAR"), dinheiro = tipo("NUMERIC"),
                  momento = tipo("TIMESTAMP");
    const QString histo = QStringLiteral("DESISTENCIA DE ITEM NO PED: ") + QString::number(nrven);
    // The numbered markers expand to question marks, several of them more than once, so the values
    // are bound by position: 11 for the columns, 5 for the NOT EXISTS and 3 for the EXISTS. Adding
    // a marker means adding its value at the same place in the list below.
    const QString sqlText =
        QStringLiteral("INSERT INTO T_DEBCRECLI (CDEMP, CDCLI, DATAPG, HISTO, VALOR, STATUS, CODUSU, GERACOM, NRVENDA, "
                       "EMPCLI, EMPVEN, TIPOPG, FORMAPG, DATAALTERACAO) "
                       "SELECT %1, %1, %4, %2, %3, 'D', %2, 'N', %1, %1, %1, %2, %2, %5 "
                       "WHERE NOT EXISTS (SELECT 1 FROM T_DEBCRECLI WHERE CDCLI = ? AND HISTO = ? AND VALOR = %3 "
                       "AND NRVENDA = ? AND EMPVEN = ? AND STATUS = 'D') "
                       "AND EXISTS (SELECT 1 FROM T_DEBCRECLI WHERE CDCLI = ? AND STATUS = 'C' AND VALOR = %3 "
                       "AND HISTO LIKE %6)")
            .arg(inteiro, texto, dinheiro, momento, d.now(), d.concat({QStringLiteral("'%'"), texto, QStringLiteral("'%'")}));
    // The amount is bound three times and the order number three times, the last as text because
    // it goes into the LIKE pattern on the credit's history.
    const int n = m_session.command(
        sqlText, {empven, cdcli, sql::data(m_relogio.today()), histo, sql::dinheiro(valor), usuario, nrven, empcli, empven,
                  QString::number(coddin), QString::number(codvendaavista), cdcli, histo, sql::dinheiro(valor), nrven,
                  empven, cdcli, sql::dinheiro(valor), QString::number(nrven)});
    return n == 1;
}

} // namespace vx::sales
