/*
 * Turns money moving at a register into T_CXDOC rows and settles the payment order behind each
 * one. CarregarOrdens gathers collections, payables and receivables into a common
 * OrdemDePagamento; the picked order travels inside EntradaDeCaixa to Gravar, where its TIPO
 * chooses the quitar method and its SEQ is the key of the row to settle. Gravar checks limits and
 * account first, then does its writing under one Transaction, so the quitar methods rely on being
 * called from there. Amounts owed are worked out at loading time, and paying against an order is
 * judged by that loaded VALOR. The free functions at the end only shape data for the receipt and
 * the withdrawal printout.
 */
#include "sales/cash/LancamentoDeCaixa.h"

#include "registers/rentals/QuitacaoDaLocacao.h"

#include "core/db/Session.h"
#include "core/util/Clock.h"
#include "core/util/Documents.h"
#include "core/util/Error.h"
#include "core/util/Texts.h"
#include "finance/receivables/Recibo.h"
#include "core/db/ValoresSql.h"

#include <algorithm>

namespace vx::sales {

namespace {

// Fallback for collections and payables whose supplier has no CODRED.
constexpr int ContaPadraoDeFornecedor = 19;
// Fallback for receivables whose own CODRED is empty.
constexpr int ContaPadraoDeCliente = 10;
constexpr int DiasDasColetas = 5;

// NULL and 0 both come out of toInt() as 0, so either one selects the default account.
int contaOuPadrao(const QVariant &v, int padrao)
{
    const int c = v.toInt();
    return c ? c : padrao;
}

QString hora(const QDateTime &dt)
{
    return dt.isValid() ? dt.toString(QStringLiteral("hh:mm")) : QString();
}

} // namespace

LancamentoDeCaixa::LancamentoDeCaixa(Session &session, const Clock &clock) : m_session(session), m_clock(clock) {}

// The three queries put their first ten columns in the same order so that one lambda can read
// them; what differs (account, amount) is filled in by each loop. None of them filters by company,
// so orders of several companies may be listed, and each order carries its CDEMP for the
// settlement later on.
QList<OrdemDePagamento> LancamentoDeCaixa::CarregarOrdens(int coddin, int codcarteira)
{
    QList<OrdemDePagamento> out;
    const QDate hoje = m_clock.today();
    // Reads columns 0 to 9 by position and skips 7, the account, because each loop picks its own
    // default for it. A column inserted early in any of the SELECTs shifts every field read here.
    // CDTPG and CDBAN don't come from the row: they are proposed from the caller's cash type and
    // bank.
    auto base = [&](const QSqlQuery &q, const QString &tipo) {
        OrdemDePagamento o;
        o.TIPO = tipo;
        o.CDTPG = coddin;
        o.CDBAN = codcarteira;
        o.SEQ = q.value(0).toInt();
        o.NRDOC = q.value(1).toString().trimmed();
        o.CDEMP = q.value(2).toInt();
        // The issue moment for collections, but the due date (VENTIT) for payables and
        // receivables; the overdue test and the final sort both use it in that sense.
        o.EMISSAO = sql::lerMomento(q.value(3));
        o.CODIGO = q.value(4).toInt();
        o.HISTO = q.value(5).toString().trimmed().toUpper();
        o.ST = q.value(6).toString().trimmed();
        o.CDUSU = q.value(8).toString().trimmed();
        o.HOSTNAME = q.value(9).toString().trimmed();
        o.HORA = hora(o.EMISSAO);
        return o;
    };

    // The cutoff keeps the time of day: at 14:30 on the 10th, a collection issued on the 5th at
    // 14:00 is already left out. The inner join also drops collections whose supplier row is
    // missing.
    QSqlQuery cl = m_session.exec(
        QStringLiteral("SELECT C.CDCOLETA, C.CDCOLETA, C.CDEMP, C.EMISSAO, C.CDFOR, C.NOME, C.ST, F.CODRED, C.CDUSU, "
                       "C.HOSTNAME, C.TOTAL FROM T_COLETA C JOIN T_FOR F ON F.CDFOR = C.CDFOR "
                       "WHERE C.ST = 'A' AND C.EMISSAO >= ?"),
        {sql::momento(m_clock.now().addDays(-DiasDasColetas))});
    while (cl.next()) {
        OrdemDePagamento o = base(cl, QStringLiteral("CL"));
        o.CODRED = contaOuPadrao(cl.value(7), ContaPadraoDeFornecedor);
        o.VALOR = sql::lerDinheiro(cl.value(10)).roundedHalfAwayFromZero(2);
        out << o;
    }

    // The STATIT = 'A' filter keeps partly paid titles in the list, since quitarPagar leaves them
    // 'A' until the amount due is covered.
    QSqlQuery pg = m_session.exec(
        QStringLiteral("SELECT P.AUTOCOD, P.CDTIT, P.CDEMP, P.VENTIT, P.CDFOR, F.DEFOR, P.STATIT, F.CODRED, P.USUSTA, "
                       "NULL, P.VALTIT, P.JURDIA, P.MULVEN, P.VLDESC, P.PCTIT FROM T_PAG P "
                       "JOIN T_FOR F ON F.CDFOR = P.CDFOR "
                       "WHERE COALESCE(P.AUTPAGCAIXA, 'N') = 'S' AND P.STATIT = 'A'"));
    while (pg.next()) {
        OrdemDePagamento o = base(pg, QStringLiteral("PG"));
        o.CODRED = contaOuPadrao(pg.value(7), ContaPadraoDeFornecedor);
        const Currency valtit = sql::lerDinheiro(pg.value(10));
        Currency devido = valtit;
        const QDate vencimento = o.EMISSAO.date();
        // A title due today isn't overdue yet. JURDIA is a percentage per day and MULVEN a single
        // percentage, both taken on the full title value. With VALTIT 200.00, JURDIA 0.1, MULVEN 2
        // and ten days late, interest adds 2.00 and the fine 4.00, giving 206.00.
        if (vencimento.isValid() && vencimento < hoje) {
            const qint64 dias = vencimento.daysTo(hoje);
            devido += valtit * sql::lerDinheiro(pg.value(11)) * dias / 100;
            devido += valtit * sql::lerDinheiro(pg.value(12)) / 100;
        }
        // Discount and earlier payments come off after the charges: 206.00 less a 5.00 discount
        // and 50.00 already paid leaves 151.00. Rounding waits until here so that the parts aren't
        // rounded one by one.
        devido -= sql::lerDinheiro(pg.value(13)) + sql::lerDinheiro(pg.value(14));
        o.VALOR = devido.roundedHalfAwayFromZero(2);
        out << o;
    }

    // CDCLICART is compared as text, hence the cast of CODCLI, whose type name depends on the
    // dialect. NOT EXISTS also copes with payment types where CDCLICART is NULL; NOT IN over the
    // same column would then match no title at all.
    QSqlQuery rc = m_session.exec(
        QStringLiteral("SELECT R.AUTOCOD, R.NRTIT, R.CODEMP, R.VENTIT, R.CODCLI, C.DECLI, R.STATIT, R.CODRED, "
                       "R.USUSTA, NULL, R.VALTIT, R.PCTIT FROM T_REC R JOIN T_CLI C ON C.CDCLI = R.CODCLI "
                       "WHERE COALESCE(R.AUTRECCAIXA, 'N') = 'S' AND R.STATIT = 'A' AND NOT EXISTS "
                       "(SELECT 1 FROM T_TPGTO T WHERE TRIM(T.CDCLICART) = %1)")
            .arg(m_session.dialect().isSQLite() ? QStringLiteral("CAST(R.CODCLI AS TEXT)")
                                                : QStringLiteral("CAST(R.CODCLI AS VARCHAR)")));
    while (rc.next()) {
        OrdemDePagamento o = base(rc, QStringLiteral("RC"));
        // The account comes from the title itself here, not from the customer, unlike the two
        // supplier queries.
        o.CODRED = contaOuPadrao(rc.value(7), ContaPadraoDeCliente);
        // What is still open: a title paid in part shows the rest.
        o.VALOR = (sql::lerDinheiro(rc.value(10)) - sql::lerDinheiro(rc.value(11))).roundedHalfAwayFromZero(2);
        out << o;
    }
    // Stability matters for equal moments: they keep the loading order, collections before
    // payables before receivables.
    std::stable_sort(out.begin(), out.end(),
                     [](const OrdemDePagamento &a, const OrdemDePagamento &b) { return a.EMISSAO > b.EMISSAO; });
    return out;
}

// Only rows of TIPO 'A' are accepted, so a synthetic account gives nullopt just like a code that
// doesn't exist. Gravar relies on this to refuse both with one message.
std::optional<ContaAnalitica> LancamentoDeCaixa::LerConta(int codred)
{
    QSqlQuery q = m_session.exec(
        QStringLiteral("SELECT CODRED, DECTA, DEBCRE FROM T_PLACON WHERE CODRED = ? AND TIPO = 'A'"), {codred});
    if (!q.next())
        return std::nullopt;
    return ContaAnalitica{q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed()};
}

std::optional<QString> LancamentoDeCaixa::NomeDoTipo(int cdtpg)
{
    const QVariant v = m_session.scalar(QStringLiteral("SELECT DETPG FROM T_TPGTO WHERE CDTPG = ?"), {cdtpg});
    if (!v.isValid())
        return std::nullopt;
    return v.toString().trimmed();
}

// The bank code is bound as text. ORDER BY COD decides which name is returned when several active
// rows share the code: the one with the highest COD.
std::optional<QString> LancamentoDeCaixa::NomeDoPortador(int cdban, const QString &portadorDoUsuario)
{
    QString sqlText = QStringLiteral("SELECT DEBAN FROM T_BCO WHERE CDBAN = ? AND ATIVO = 'S'");
    QVariantList valores{QString::number(cdban)};
    if (!portadorDoUsuario.trimmed().isEmpty()) {
        // The user's PORTADOR is matched as code, hyphen and name joined: bank 3 named CAIXA is
        // found only by "3-CAIXA".
        sqlText += QStringLiteral(" AND %1 = ?").arg(
            m_session.dialect().concat({QStringLiteral("TRIM(CDBAN)"), QStringLiteral("'-'"), QStringLiteral("TRIM(DEBAN)")}));
        valores << portadorDoUsuario.trimmed();
    }
    QSqlQuery q = m_session.exec(sqlText + QStringLiteral(" ORDER BY COD"), valores);
    std::optional<QString> nome;
    while (q.next())
        nome = q.value(0).toString().trimmed(); // the last matching bank wins
    return nome;
}

// Both sides are rounded to cents before comparing. For an order of 100.00, Geral accepts 99.00 to
// 100.00 and refuses 98.99, because only a shortfall above 1.00 is an error; Balcao accepts any
// smaller value. An entry without an order, or with one whose VALOR isn't positive, has no limits
// here.
void LancamentoDeCaixa::ConferirLimites(const EntradaDeCaixa &e)
{
    if (!e.ordem || !(e.ordem->VALOR > Currency()))
        return;
    const Currency valor = e.valor.roundedHalfAwayFromZero(2);
    const Currency ordem = e.ordem->VALOR.roundedHalfAwayFromZero(2);
    if (valor > ordem)
        throw Error(QStringLiteral("Valor não pode ser maior que o da Ordem de Pagamento!"));
    // At the counter's register a smaller value is a partial payment.
    if (e.modo == ModoDoLancamento::Geral && ordem - valor > Currency::fromInt(1))
        throw Error(QStringLiteral("Valor não pode ser menor que o da Ordem de Pagamento!"));
}

// The checks run before the transaction opens, so a refused entry writes nothing. From there on
// the order is insert, settlement, register balance, commit; a throw on the way never reaches the
// commit.
int LancamentoDeCaixa::Gravar(const EntradaDeCaixa &e, const OperadorDoLancamento &o)
{
    ConferirLimites(e);
    if (!(e.valor > Currency()))
        throw Error(QStringLiteral("Informe um valor maior que zero."));
    const std::optional<ContaAnalitica> conta = LerConta(e.codred);
    if (!conta)
        throw Error(QStringLiteral("Código inválido ou conta sintética: informe uma conta analítica."));
    Transaction tx(m_session);
    const QString ordemTipo = e.ordem ? e.ordem->TIPO : QString();
    // STATUS takes the nature of the account, not something the operator chose. A zero cdtpg or
    // cdban is stored as NULL, and CODCX is -1 in Geral mode. The cuts at 10 and 60 characters
    // bound what is sent for NRDOC and HISTO. SEQ and CDEMP of the order are kept so the entry can
    // be traced back to it.
    QSqlQuery q = m_session.exec(
        QStringLiteral("INSERT INTO T_CXDOC (CDEMP, CODCX, NRDOC, CODRED, HISTO, VALOR, STATUS, CDTPG, CDBAN, ST, "
                       "DATAREG, TIPO, CODORDEM, EMPORDEM, HOSTNAME) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', ?, ?, ?, ?, ?) RETURNING NRLAN"),
        {o.cdemp, e.registro(), e.nrdoc.left(10), e.codred, e.histo.trimmed().toUpper().left(60),
         sql::dinheiro(e.valor), conta->debcre, e.cdtpg ? QVariant(e.cdtpg) : sql::nulo(),
         e.cdban ? QVariant(e.cdban) : sql::nulo(), sql::momento(m_clock.now()), ordemTipo,
         e.ordem ? QVariant(e.ordem->SEQ) : sql::nulo(), e.ordem ? QVariant(e.ordem->CDEMP) : sql::nulo(),
         o.computador});
    if (!q.next())
        throw Error(QStringLiteral("O lançamento não foi gravado."));
    const int nrlan = q.value(0).toInt();
    // Ends the active RETURNING result before other statements run on the same session.
    q.finish();
    if (e.ordem) {
        // SEQ means a different key per type: CDCOLETA for "CL", AUTOCOD of T_REC for "RC" and of
        // T_PAG for "PG". The wrong branch would settle an unrelated row.
        if (ordemTipo == u"CL")
            quitarColeta(e);
        else if (ordemTipo == u"RC")
            quitarReceber(e, o);
        else if (ordemTipo == u"PG")
            quitarPagar(e, o);
    }
    // Only money going out moves SALSAI; a credit leaves T_CXABE untouched. COALESCE is needed
    // because NULL plus an amount stays NULL in SQL.
    if (conta->debcre == u"D") {
        const QString agora = m_session.dialect().now();
        m_session.command(QStringLiteral("UPDATE T_CXABE SET SALSAI = COALESCE(SALSAI, 0) + ?, DTALTCX = %1 "
                                         "WHERE CODABE = ? AND CODEMP = ?")
                              .arg(agora),
                          {sql::dinheiro(e.valor), e.registro(), o.cdemp});
    }
    tx.commit();
    return nrlan;
}

void LancamentoDeCaixa::quitarColeta(const EntradaDeCaixa &e)
{
    m_session.command(QStringLiteral("UPDATE T_COLETA SET ST = 'Q', EFETIVACAO = ?, CAIXA = ? WHERE CDCOLETA = ?"),
                      {sql::data(m_clock.today()), e.registro(), e.ordem->SEQ});
}

// The title is read again inside the transaction instead of trusting the loaded order, so payments
// recorded since the list was loaded are counted. With VALTIT 300.00 and PCTIT 100.00, an entry of
// 200.00 settles it ("Q"), while 150.00 brings PCTIT to 250.00 and leaves it "A".
void LancamentoDeCaixa::quitarReceber(const EntradaDeCaixa &e, const OperadorDoLancamento &o)
{
    QSqlQuery t = m_session.exec(QStringLiteral("SELECT VALTIT, PCTIT, LOCACAO, CODEMP FROM T_REC WHERE AUTOCOD = ?"),
                                 {e.ordem->SEQ});
    if (!t.next())
        throw Error(QStringLiteral("O título a receber %1 não existe mais.").arg(e.ordem->SEQ));
    const Currency valtit = sql::lerDinheiro(t.value(0)).roundedHalfAwayFromZero(2);
    const Currency pago = sql::lerDinheiro(t.value(1)) + e.valor;
    const int locacao = t.value(2).toInt();
    const int empRec = t.value(3).toInt();
    t.finish();
    // Settled only once what was paid reaches the title's value.
    const bool quitado = pago.roundedHalfAwayFromZero(2) >= valtit;
    const QVariant hoje = sql::data(m_clock.today());
    m_session.command(QStringLiteral("UPDATE T_REC SET PCTIT = ?, STATIT = ?, DTSTA = ?, REC_BAI = ? WHERE AUTOCOD = ?"),
                      {sql::dinheiro(pago), quitado ? QStringLiteral("Q") : QStringLiteral("A"), hoje, hoje,
                       e.ordem->SEQ});
    // A NULL LOCACAO reads as 0, meaning no rental. A partial payment doesn't touch the rental.
    if (locacao > 0 && quitado)
        registers::rentals::quitarLocacaoDoTitulo(m_session, locacao, m_clock.today());
    // The history row holds this payment alone, whereas PCTIT holds the running total. CDEMP is
    // the operator's company and EMPREC the title's own; the two may differ.
    m_session.command(QStringLiteral("INSERT INTO T_RECB (CODREC, DTBAI, VALOR, CODRED, CODUSU, CDTPG, OBS, DTREGISTRO, "
                                     "PORTBAIXA, CDEMP, EMPREC) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {e.ordem->SEQ, hoje, sql::dinheiro(e.valor.roundedHalfAwayFromZero(2)), e.codred, o.cdusu,
                       e.cdtpg, e.histo.trimmed().toUpper().left(60), hoje, e.cdban, o.cdemp, empRec});
}

// PCTIT accumulates what was typed, and CarregarOrdens subtracts it the next time: 50.00 paid on
// 206.00 shows 156.00 if the list is reloaded the same day. The key needs CDEMP as well as
// AUTOCOD.
void LancamentoDeCaixa::quitarPagar(const EntradaDeCaixa &e, const OperadorDoLancamento &o)
{
    QSqlQuery t = m_session.exec(QStringLiteral("SELECT PCTIT FROM T_PAG WHERE AUTOCOD = ? AND CDEMP = ?"),
                                 {e.ordem->SEQ, e.ordem->CDEMP});
    if (!t.next())
        throw Error(QStringLiteral("O título a pagar %1 não existe mais.").arg(e.ordem->SEQ));
    const Currency pago = sql::lerDinheiro(t.value(0)) + e.valor;
    t.finish();
    // The order's value is what was due at the register (interest and fine
    // included): the title is settled once the typed amount covers it.
    const bool quitado = e.valor.roundedHalfAwayFromZero(2) >= e.ordem->VALOR.roundedHalfAwayFromZero(2);
    m_session.command(QStringLiteral("UPDATE T_PAG SET STATIT = ?, PCTIT = ?, USUSTA = ?, DTPAG = %1 "
                                     "WHERE AUTOCOD = ? AND CDEMP = ?")
                          .arg(m_session.dialect().now()),
                      {quitado ? QStringLiteral("Q") : QStringLiteral("A"), sql::dinheiro(pago), o.cdusu,
                       e.ordem->SEQ, e.ordem->CDEMP});
    // CODRED is the order's account here, while quitarReceber writes the one typed in the entry.
    // The bank goes in twice, as text in CODPOR and as a number in PORTBAIXA.
    m_session.command(QStringLiteral("INSERT INTO T_PAGB (CDEMP, CODPAG, DTBAI, CODRED, VALOR, CODUSU, CODCX, CODPOR, "
                                     "CDTPG, OBS, DTREGISTRO, PORTBAIXA, EMPPAG) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {o.cdemp, e.ordem->SEQ, sql::data(m_clock.today()), e.ordem->CODRED,
                       sql::dinheiro(e.valor.roundedHalfAwayFromZero(2)), o.cdusu, e.registro(), QString::number(e.cdban),
                       e.cdtpg, e.histo.trimmed().toUpper().left(60), sql::momento(m_clock.now()), e.cdban,
                       e.ordem->CDEMP});
}

// Both SELECTs return nine columns in the field order of Destinatario, which is filled by
// position; changing one means changing the other and the struct.
std::optional<Destinatario> LerDestinatario(Session &session, bool cliente, int codigo, int matriz)
{
    QSqlQuery q = session.exec(
        cliente ? QStringLiteral("SELECT DECLI, FANTCLI, ENDCLI, BAICLI, CIDCLI, ESTCLI, CEPCLI, CNPJ_CPFCLI, INSC_RGCLI "
                                 "FROM T_CLI WHERE CDCLI = ? AND CDEMP = ?")
                : QStringLiteral("SELECT DEFOR, FANT, ENDFOR, BAIFOR, CIDFOR, ESTFOR, CEPFOR, CNPJ_CPFFOR, INSC_RGFOR "
                                 "FROM T_FOR WHERE CDFOR = ? AND CDEMP = ?"),
        {codigo, matriz});
    if (!q.next())
        return std::nullopt;
    auto t = [&](int i) { return q.value(i).toString().trimmed(); };
    return Destinatario{t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8)};
}

// Only "D" makes a payment receipt; an empty nature falls on the receiving side. The company's
// trade name goes to decli on a payment, and the other party's name on a receipt.
finance::DadosDoRecibo PreencherRecibo(const EntradaDoRecibo &e)
{
    finance::DadosDoRecibo r;
    const bool saida = e.debcre == u"D";
    const QString emNome = e.emNomeDe.trimmed();
    // With no "Em nome de" typed, the entry's history stands in for the name.
    const QString nomeOuHistorico = emNome.isEmpty() ? e.historico.trimmed() : emNome;
    r.Tag = saida ? finance::DadosDoRecibo::Tipo::Pagamento : finance::DadosDoRecibo::Tipo::Recebimento;
    r.decli = saida ? e.fantasiaDaEmpresa : nomeOuHistorico;
    r.cnpjcpf = e.cnpjDaEmpresa;
    r.valor = e.valor;
    r.ref1 = e.historico.left(60);
    r.ref2 = e.emNomeDe.left(60);
    const Destinatario &d = e.destinatario;
    r.nomefor = (d.nomefor.isEmpty() ? nomeOuHistorico : d.nomefor).left(60);
    r.fantfor = d.fantfor.left(60);
    // City and state are joined by a slash, as in "Recife/PE"; without a state the slash is left
    // out too.
    r.cidfor = (d.estfor.isEmpty() ? d.cidfor : d.cidfor + u'/' + d.estfor).left(40);
    r.endfor = (d.endfor.isEmpty() && d.baifor.isEmpty() ? QString() : d.endfor + QStringLiteral(" - ") + d.baifor).left(60);
    r.cepfor = d.cepfor;
    r.cpffor = d.cpffor;
    r.assinante = saida ? r.nomefor : QStringLiteral("EMITENTE");
    return r;
}

// The sign is added after padding so that it doesn't use up one of the seven digits: 42 gives
// "0000042".
QString NumeroDoCaixa(int registro)
{
    const QString digitos = QStringLiteral("%1").arg(qAbs(registro), 7, 10, QLatin1Char('0'));
    return registro < 0 ? u'-' + digitos : digitos;
}

// Texts are fitted to 45 columns first and wrapped in tags afterwards, so the tags don't count
// towards the width.
QStringList LinhasDaRetirada(const DadosDaRetirada &d)
{
    const QString n = QStringLiteral("<n>");
    const QString fimN = QStringLiteral("</N>");
    auto centro = [](const QString &t) { return CentralizaTexto(t, 45); };
    auto direita = [](const QString &t, int w) { return PreencheTexto(t, QStringLiteral(" "), QStringLiteral("R"), qint8(w)); };
    auto esquerda = [](const QString &t, int w) { return PreencheTexto(t, QStringLiteral(" "), QStringLiteral("L"), qint8(w)); };
    QStringList l;
    l << n + centro(QStringLiteral("MOVIMENTAÇÃO DE CAIXA")) + fimN << QString();
    if (!d.conta.isEmpty())
        l << n + centro(d.conta) + fimN << QString();
    l << n + centro(FormataCpfCnpj(d.cnpj) + QStringLiteral(" - ") + d.fantasia) + fimN;
    l << n + centro(d.endereco + QStringLiteral(", ") + d.numero + QStringLiteral(" - ") + d.bairro) + fimN;
    l << n + centro(d.cidade + u'/' + d.estado) + fimN;
    l << QStringLiteral("<n></linha_simples>") << QString() << QString() << QString();
    // An entry not yet saved has number 0 and prints without its number and value.
    if (d.nrlan > 0) {
        l << QString();
        l << n + centro(QStringLiteral("Lançamento Nr.: ") + QString::number(d.nrlan)) + fimN;
        l << n + centro(QStringLiteral("Valor: R$ ") + d.valor.toString(2)) + fimN;
        l << QString();
    }
    l << QString() << QString() << QString();
    // Splits a text into two rows of 33 characters, the second indented by nine spaces; anything
    // past 66 is dropped. A 60-character history prints as 33 and 27. The longest label has 8
    // characters, so both rows stay within 45.
    auto duasLinhas = [&](const QString &rotulo, const QString &texto, bool fechaPrimeira) {
        l << n + direita(rotulo + texto.left(33), 45) + (fechaPrimeira ? fimN : QString());
        if (texto.size() > 33)
            l << n + direita(QStringLiteral("         ") + texto.mid(33, 33), 45) + fimN;
    };
    duasLinhas(QStringLiteral("CONTA: "), d.conta, false);
    if (!d.historico.isEmpty())
        duasLinhas(QStringLiteral("MOTIVO: "), d.historico, true);
    if (!d.emNomeDe.isEmpty())
        l << n + QStringLiteral("'PARA: ") + d.emNomeDe + fimN;
    // The widths 18 and 27 add up to the 45 of the other rows; the label's 11 characters plus
    // seven digits fill the first part exactly.
    l << n + direita(QStringLiteral("CAIXA Nr.: ") + NumeroDoCaixa(d.registro), 18)
             + esquerda(QStringLiteral("DATA: ") + d.registradoEm.toString(QStringLiteral("dd/MM/yyyy HH:mm")), 27);
    l << QString() << QString() << QString();
    l << n + esquerda(QStringLiteral("ASS. Recebedor:_________________________"), 45) + fimN;
    l << QString() << QString() << QString() << QString();
    return l;
}

} // namespace vx::sales
