/*
 * Takes payment for a rental and records its settlement or cancellation. The amount owed comes
 * from the contract's period and price less what T_PGCAIXA already holds for it. PainelDeQuitacao
 * gathers payment lines in memory; Aceitar does not check anything itself, so Conferir has to be
 * asked first. GravarQuitacao then writes the lines in one transaction and, when settling, adds
 * card receivables, the customer's balance debit and the contract's new status.
 */
#include "registers/rentals/QuitacaoDaLocacao.h"

#include "core/db/Counters.h"
#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "core/util/Numbers.h"
#include "registers/rentals/PeriodoDaLocacao.h"

namespace vx::registers::rentals {

namespace {

namespace sql = procedures::sql;

// Midnight of the same day, for the columns that hold a date without a time.
QDateTime dia(const QDateTime &t)
{
    return QDateTime(t.date(), QTime(0, 0));
}

// Reads by position in the order of ColunasDoTipo; a column added or moved there must be changed
// here too.
TipoDePagamento tipoDaLinha(const QSqlQuery &q)
{
    TipoDePagamento t;
    t.cdtpg = q.value(0).toInt();
    t.detpg = q.value(1).toString().trimmed();
    t.quitpg = q.value(2).toString().trimmed();
    t.dupPorParcCnd = q.value(3).toString().trimmed();
    t.tipo = q.value(4).toString().trimmed();
    t.pedeSenha = q.value(5).toString().trimmed();
    t.taxaAdm = Currency::fromVariant(q.value(6));
    t.codred = q.value(7).toInt();
    t.forTaxa = q.value(8).toInt();
    t.cdcliCart = q.value(9).toString().trimmed();
    t.intDiasCart = q.value(10).toInt();
    return t;
}

const QString ColunasDoTipo = QStringLiteral(
    "CDTPG, DETPG, QUITPG, DUP_POR_PARCCND, TIPO, PEDESENHA, TAXA_ADM, CODRED, FORTAXA, CDCLICART, INTDIASCART");

} // namespace

std::optional<TipoDePagamento> LerTipoDePagamento(Session &s, int cdtpg)
{
    // Inactive types are found as well, unlike in TiposAtivos, so a line already accepted still
    // resolves after its type is switched off.
    QSqlQuery q = s.exec(QStringLiteral("SELECT %1 FROM T_TPGTO WHERE CDTPG = ?").arg(ColunasDoTipo), {cdtpg});
    if (!q.next())
        return std::nullopt;
    return tipoDaLinha(q);
}

QList<TipoDePagamento> TiposAtivos(Session &s, int excluido)
{
    QList<TipoDePagamento> tipos;
    // A NULL in ATIVOSN counts as active.
    QSqlQuery q = s.exec(QStringLiteral("SELECT %1 FROM T_TPGTO WHERE COALESCE(ATIVOSN, 'S') <> 'N' AND CDTPG <> ? "
                                        "ORDER BY DETPG")
                             .arg(ColunasDoTipo),
                         {excluido});
    while (q.next())
        tipos << tipoDaLinha(q);
    return tipos;
}

std::optional<int> QtdDoContrato(const QString &tipoLocacao, const QDateTime &inicio, const QDateTime &fim)
{
    // Only "Á" is folded: "diária" in lower case stays unknown.
    QString t = tipoLocacao;
    t.replace(u'Á', u'A');
    QString normal;
    // Only the ASCII letters are raised, so "Mensal" and "diaria" are recognised.
    for (QChar c : t)
        normal += (c >= u'a' && c <= u'z') ? c.toUpper() : c;
    // Whole days only: 47 hours count as 1.
    const qint64 dias = inicio.secsTo(fim) / SegundosPorDia;
    if (normal == u"DIARIA")
        return int(dias);
    // Tenths of days over 305 keep the 30.5-day month in integers: 45 days are 450 / 305 and give
    // 1, 46 days are 460 / 305, just past the half, and give 2.
    if (normal == u"MENSAL")
        return int(DivisaoArredondadaAoPar(dias * 10, 305));
    // A year counts 365.25 days and the fraction is cut off: 731 days are 73100 / 36525 and give
    // 2.
    if (normal == u"ANUAL")
        return int(dias * 100 / 36525);
    return std::nullopt;
}

Currency TotalDaLinha(Currency preco, int qtd)
{
    return TotalDoContrato(qtd, preco);
}

Currency RecebidoDaLocacao(Session &s, qint64 contrato)
{
    // These are the rows GravarQuitacao writes with TIPO 'L', those saved without settling
    // included, so part payments lower what is still owed. No rows give 0.
    return Currency::fromVariant(
        s.scalar(QStringLiteral("SELECT COALESCE(SUM(VALOR), 0) FROM T_PGCAIXA WHERE NRVEN = ? AND TIPO = 'L'"),
                 {contrato}));
}

Currency ValorDevido(int qtd, Currency preco, Currency recebido, const QDateTime &inicio, const QDateTime &fim)
{
    const Currency v = TotalDoContrato(qtd, preco) - recebido;
    if (v > Currency())
        return v;
    // Reached when the contracted quantity leaves nothing to pay: the whole days between the two
    // dates then take the place of qtd. With a quantity of 3 at 100,00 and 300,00 received, five
    // days give 500,00 - 300,00 = 200,00. This second result is returned even when it is zero or
    // negative.
    return TotalDoContrato(int(inicio.secsTo(fim) / SegundosPorDia), preco) - recebido;
}

// Members are initialised in the order of their declaration, and m_diferenca copies m_devido, so
// m_devido has to be declared before it.
PainelDeQuitacao::PainelDeQuitacao(Currency devido, int codDinheiro, int codSaldo, Currency saldoDoCliente)
    : m_devido(Arredonda(devido, 2)), m_diferenca(m_devido), m_saldo(saldoDoCliente), m_codDinheiro(codDinheiro),
      m_codSaldo(codSaldo)
{
}

std::optional<PainelDeQuitacao::Recusa> PainelDeQuitacao::Conferir(const TipoDePagamento &tipo, Currency valor) const
{
    // Only the cash type may exceed what is still open, since the surplus is handed back as
    // change. The second text of a refusal is the amount that would fit, or empty when there is
    // none to offer.
    if (Arredonda(valor, 2) > Arredonda(m_diferenca, 2) && tipo.cdtpg != m_codDinheiro && m_diferenca > Currency())
        return Recusa{QStringLiteral("Valor máximo para este tipo de pagamento: R$ ") + m_diferenca.toString(2, false),
                      Arredonda(m_diferenca, 2).toString(2, false)};
    // The balance may be exceeded by a small fixed tolerance. It is the panel's running balance,
    // already lowered by the balance lines accepted before.
    if (tipo.cdtpg == m_codSaldo && valor > m_saldo + Currency::fromRaw(100))
        return Recusa{QStringLiteral("Saldo Insuficiente para o Tipo de Pagamento Escolhido!"),
                      m_saldo > Currency() ? m_saldo.toString(2, true) : QString()};
    // A type of no known kind would be counted without a payment row.
    if (!tipo.ehCartao() && tipo.tipo != u"Nenhum")
        return Recusa{QStringLiteral("O tipo de pagamento \"%1\" não é Débito, Crédito nem Nenhum e não pode receber "
                                     "a locação. Corrija o cadastro do tipo de pagamento.")
                          .arg(tipo.detpg),
                      {}};
    return std::nullopt;
}

void PainelDeQuitacao::Aceitar(const TipoDePagamento &tipo, Currency valor, int parcelas)
{
    if (tipo.ehCartao()) {
        m_linhas << LinhaDePagamento{tipo.cdtpg, tipo.detpg, parcelas, valor};
    } else {
        // The line is capped at the open amount, so change never reaches the cash table: with
        // 80,00 open and 100,00 in cash, the line holds 80,00. It has to be built before
        // m_diferenca is updated below.
        m_linhas << LinhaDePagamento{tipo.cdtpg, tipo.detpg, 0, valor > m_diferenca ? m_diferenca : valor};
        if (tipo.cdtpg == m_codSaldo)
            m_saldo -= valor;
    }
    // Adds the full amount handed over, not the capped one, because troco() needs the surplus: in
    // the same example 100,00 against 80,00 gives 20,00.
    m_totalRecebido += Arredonda(valor, 2);
    m_diferenca = completo() ? Currency() : m_devido - Arredonda(m_totalRecebido, 2);
}

Currency PainelDeQuitacao::troco() const
{
    return m_totalRecebido > m_devido ? m_totalRecebido - m_devido : Currency();
}

void GravarQuitacao(Session &s, const CaixaDaQuitacao &cx, qint64 contrato, const QList<LinhaDePagamento> &linhas,
                    bool quitar)
{
    Transaction tx(s);
    int locador = 0, atendente = 0, empContrato = 0;
    QString decli;
    int empCli = 0;
    {
        // The contract's row is the lock of its settlement.
        if (!s.scalar(QStringLiteral("SELECT AUTOCOD FROM T_LOCACAO WHERE AUTOCOD = ?") + sql::forUpdate(s), {contrato})
                 .isValid())
            throw Error(QStringLiteral("O contrato %1 não existe mais.").arg(contrato));
        // The LEFT JOIN keeps a contract whose customer no longer exists; its name is then empty
        // and empCli 0.
        QSqlQuery q = s.exec(QStringLiteral("SELECT l.LOCADOR, l.ATENDENTE, l.CDEMP, c.DECLI, c.CDEMP FROM T_LOCACAO l "
                                            "LEFT JOIN T_CLI c ON c.CDCLI = l.LOCADOR WHERE l.AUTOCOD = ?"),
                             {contrato});
        if (!q.next())
            throw Error(QStringLiteral("O contrato %1 não existe mais.").arg(contrato));
        locador = q.value(0).toInt();
        atendente = q.value(1).toInt();
        empContrato = q.value(2).toInt();
        decli = q.value(3).toString().trimmed();
        empCli = q.value(4).toInt();
    }
    // MIN returns a single row in any case: the lowest matching code, or NULL when no payment form
    // matches, and that NULL is stored.
    const QVariant cdfpg = s.scalar(QStringLiteral("SELECT MIN(CDFPG) FROM T_FPGTO WHERE TRIM(DEFPG) LIKE ?"),
                                    {QStringLiteral("%A Vista%")});
    const QDateTime hoje = dia(cx.agora);
    for (const LinhaDePagamento &l : linhas) {
        // Read again inside the transaction, so rates and accounts are those in force when saving.
        // A missing type aborts the whole settlement.
        const auto tipo = LerTipoDePagamento(s, l.cdtpg);
        if (!tipo)
            throw Error(QStringLiteral("O tipo de pagamento %1 não existe mais.").arg(l.cdtpg));
        sql::insert(s, QStringLiteral("T_PGCAIXA"),
                    {{QStringLiteral("CDEMP"), cx.codemp},
                     {QStringLiteral("CDUSU"), cx.cdusu},
                     {QStringLiteral("NRVEN"), contrato},
                     {QStringLiteral("CDTPG"), l.cdtpg},
                     {QStringLiteral("NRCX"), cx.nrcx},
                     {QStringLiteral("VALOR"), l.valor.toVariant()},
                     {QStringLiteral("CODPOR"), QString::number(tipo->forTaxa)},
                     {QStringLiteral("EMPVEN"), empContrato},
                     {QStringLiteral("PARCELAS"), l.parcelas},
                     {QStringLiteral("CDFPG"), cdfpg},
                     {QStringLiteral("TAXA_PG"), tipo->taxaAdm.toVariant()},
                     {QStringLiteral("TIPO"), QStringLiteral("L")},
                     {QStringLiteral("DATA"), hoje}});
        // Without quitar only the T_PGCAIXA rows are written: no receivables, no balance debit and
        // no change of status.
        if (!quitar)
            continue;
        if (tipo->integraPorCartao() && l.parcelas > 0) {
            // One title number serves all instalments of the line; SEQTIT tells them apart.
            const qint64 nrtit =
                Counters::next(s, QStringLiteral("T_REC.NRTIT"), QStringLiteral("SELECT MAX(NRTIT) FROM T_REC"));
            // CDCLICART is text. When it does not read as a number, the receivable goes to
            // cx.codCons instead.
            bool numero = false;
            const int cliCart = tipo->cdcliCart.toInt(&numero);
            // The rate is a percentage, split here into a net value and a discount per instalment:
            // 300,00 in 3 at 2 % gives 100,00 each, stored as VALTIT 98,00 and VLDESC 2,00.
            const Currency parcela = l.valor / qint64(l.parcelas);
            const Currency taxa = tipo->taxaAdm / 100;
            const Currency valtit = Arredonda(parcela * (Currency::fromInt(1) - taxa), 2);
            const Currency vldesc = Arredonda(parcela * taxa, 2);
            const QString obs = (QStringLiteral("PED.:%1-%2").arg(locador).arg(decli)).left(60);
            // Due dates are multiples of the type's interval counted from today: with 30 days,
            // three instalments fall due after 30, 60 and 90 days.
            for (int seq = 1; seq <= l.parcelas; ++seq)
                sql::insert(s, QStringLiteral("T_REC"),
                            {{QStringLiteral("CODEMP"), cx.cdemp},
                             {QStringLiteral("NRTIT"), nrtit},
                             {QStringLiteral("SEQTIT"), seq},
                             {QStringLiteral("CODCLI"), numero ? cliCart : cx.codCons},
                             {QStringLiteral("EMPCLI"), 1},
                             {QStringLiteral("STATIT"), QStringLiteral("A")},
                             {QStringLiteral("VENCLI"), atendente},
                             {QStringLiteral("VALTIT"), valtit.toVariant()},
                             {QStringLiteral("VLDESC"), vldesc.toVariant()},
                             {QStringLiteral("VALTITORIG"), valtit.toVariant()},
                             {QStringLiteral("VENTIT"), hoje.addDays(qint64(seq) * tipo->intDiasCart)},
                             {QStringLiteral("DTREG"), hoje},
                             {QStringLiteral("DTSTA"), hoje},
                             {QStringLiteral("CODRED"), tipo->codred},
                             {QStringLiteral("CODPOR"), tipo->forTaxa},
                             {QStringLiteral("CDTPG"), tipo->cdtpg},
                             {QStringLiteral("JURDIA"), 0},
                             {QStringLiteral("MULVEN"), 0},
                             {QStringLiteral("USUSTA"), cx.cdusu},
                             {QStringLiteral("OBSTIT"), obs},
                             {QStringLiteral("LOCACAO"), contrato},
                             {QStringLiteral("AUTRECCAIXA"), QStringLiteral("N")},
                             {QStringLiteral("NRVEN"), 0},
                             {QStringLiteral("EMPVEN"), 0},
                             {QStringLiteral("GERADOPOR"), QStringLiteral("LO")}});
        }
        // A payment from the customer's balance is also entered as a debit ("D") in the customer's
        // account, under the same contract number.
        if (l.cdtpg == cx.codSaldo)
            sql::insert(s, QStringLiteral("T_DEBCRECLI"),
                        {{QStringLiteral("CDEMP"), cx.cdemp},
                         {QStringLiteral("CDCLI"), locador},
                         {QStringLiteral("EMPCLI"), empCli},
                         {QStringLiteral("DATAPG"), hoje},
                         {QStringLiteral("HISTO"), QStringLiteral("SALDO USADO REF PED %1").arg(contrato)},
                         {QStringLiteral("VALOR"), l.valor.toVariant()},
                         {QStringLiteral("CODUSU"), cx.cdusu},
                         {QStringLiteral("NRVENDA"), contrato},
                         {QStringLiteral("EMPVEN"), empContrato},
                         {QStringLiteral("STATUS"), QStringLiteral("D")},
                         {QStringLiteral("GERACOM"), QStringLiteral("N")},
                         {QStringLiteral("DATAALTERACAO"), cx.agora}});
    }
    // Runs inside the transaction opened above, so payments and the settled status are stored
    // together or not at all.
    if (quitar)
        quitarLocacaoDoTitulo(s, contrato, cx.agora.date());
    tx.commit();
}

void CancelarLocacao(Session &s, qint64 contrato)
{
    Transaction tx(s);
    s.command(QStringLiteral("UPDATE T_LOCACAO SET STATUSLOC = 'C' WHERE AUTOCOD = ?"), {contrato});
    // Marks each receivable tied to the contract as cancelled, whatever its status was, and
    // replaces its note. The contract's T_PGCAIXA rows are not touched.
    s.command(QStringLiteral("UPDATE T_REC SET STATIT = 'C', OBSTIT = ? WHERE LOCACAO = ?"),
              {QStringLiteral("Locação cancelada"), contrato});
    tx.commit();
}

void quitarLocacaoDoTitulo(Session &s, qint64 locacao, const QDate &diaDoRecebimento)
{
    // Neither opens nor commits a transaction: the caller must already hold one, so that the
    // status changes together with the payment that caused it.
    RequireTransaction(s, "quitarLocacaoDoTitulo");
    s.command(QStringLiteral("UPDATE T_LOCACAO SET STATUSLOC = 'Q', DTPAGAMENTO = ? WHERE AUTOCOD = ?"),
              {sql::bind(QDateTime(diaDoRecebimento, QTime(0, 0))), locacao});
}

} // namespace vx::registers::rentals
