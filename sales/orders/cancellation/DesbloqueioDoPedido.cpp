/*
 * Opens an order held by the customer's credit, reads the credit and margin figures that go with
 * it, and writes its release. Abrir returns a snapshot of the order, Margens works from that
 * snapshot, and Concluir takes it back together with the user's changes. Concluir derives the
 * total, the line percentage and the instalments through the same static functions and Parcelas
 * that callers can use, so stored and previewed figures follow one arithmetic. The object caches
 * nothing between calls: it holds only the session, the company, the administrator flag and the
 * clock.
 */
#include "sales/orders/cancellation/DesbloqueioDoPedido.h"

#include "core/db/Counters.h"
#include "core/db/Session.h"
#include "core/dm/TitulosEComissoes.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Celulas.h"
#include "core/util/Error.h"

#include <QSqlQuery>

namespace vx::sales::pedidos {

namespace {

QDate dia(const QVariant &v)
{
    return procedures::sql::dateTime(v).date();
}

const Currency Cem = Currency::fromInt(100);
const Currency Um = Currency::fromInt(1);

} // namespace

DesbloqueioDoPedido::DesbloqueioDoPedido(Session &session, qint64 empresa, bool administrador, const Clock &clock)
    : m_session(session), m_empresa(empresa), m_administrador(administrador), m_clock(clock)
{
}

// The query already leaves out cancelled orders and, for ordinary users, invoiced ones, so "no
// row" and "not allowed" end in the same refusal text. The result is a copy; Concluir later trusts
// its totals and codes and does not read the header again.
PedidoADesbloquear DesbloqueioDoPedido::Abrir(qint64 nrven) const
{
    // An invoice whose status is blank or null counts as active, just like 'A'. For an
    // administrator the condition is an empty string, so the invoice is not looked at.
    const QString semNota = m_administrador
                                ? QString()
                                : QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM T_NFS n WHERE n.NRVEN = v.NRVEN_V AND "
                                                 "n.EMPVEN = v.CDEMP_V AND COALESCE(n.ST, '') IN ('A', ''))");
    // Only the first row is used. Should the number occur twice in the company, the descending
    // AUTOCOD makes that the most recent record.
    QSqlQuery q = m_session.exec(
        QStringLiteral("SELECT v.AUTOCOD_V, v.CDCLI_V, v.TOTPRO_V, v.VDESC_V, v.PDESC_V, v.TOTVEN_V, v.OBSVEN_V, "
                       "v.STATUS_V, v.CDFPG_V, v.CDTPG_V, v.TPENT, v.NRPEDCLI_V, v.COMVEN_V, v.COMCLI_V, v.EMISVEN_V, "
                       "v.EMPCLI, v.DTBAIROM, v.CDVEN_V FROM T_VENDAS v WHERE v.NRVEN_V = ? AND v.CDEMP_V = ? AND "
                       "COALESCE(v.STATUS_V, '') <> 'C'")
            + semNota + QStringLiteral(" ORDER BY v.AUTOCOD_V DESC"),
        {nrven, m_empresa});
    const QString recusa = QStringLiteral("  Pedido já está efetivado, Cancelado ou Nota Fiscal ja Emitida!!! ");
    if (!q.next())
        throw Error(recusa);
    PedidoADesbloquear p;
    p.autocod = q.value(0).toLongLong();
    p.nrven = nrven;
    p.cdemp = m_empresa;
    p.cdcli = q.value(1).toLongLong();
    p.totpro = ValorDaCelula(q.value(2));
    p.vdesc = ValorDaCelula(q.value(3));
    p.pdesc = ValorDaCelula(q.value(4));
    p.totven = ValorDaCelula(q.value(5));
    p.obs = q.value(6).toString().trimmed();
    p.status = q.value(7).toString().trimmed();
    p.cdfpg = q.value(8).toLongLong();
    p.cdtpg = q.value(9).toLongLong();
    p.tpent = q.value(10).toString().trimmed();
    p.nrpedcli = q.value(11).toString().trimmed();
    p.comven = ValorDaCelula(q.value(12));
    // COMCLI_V holds a percentage, while comcli is an amount: 2 on a total of 150.00 becomes 3.00.
    // COMVEN_V just above is already an amount and is taken as it is.
    p.comcli = (ValorDaCelula(q.value(13)) / 100 * p.totven).roundedHalfAwayFromZero(2);
    p.emissao = procedures::sql::dateTime(q.value(14));
    p.empcli = q.value(15).toLongLong();
    p.dtbairom = procedures::sql::dateTime(q.value(16));
    p.cdven = q.value(17).toLongLong();
    // This test comes after the read because an effective order is a valid result for an
    // administrator; Concluir then locks its money fields.
    if (p.efetivado() && !m_administrador)
        throw Error(recusa);
    return p;
}

// Each block fills its own part of the panel, and an unknown customer simply leaves the defaults
// in place. The customer register is read by code alone, while sales, titles and cheques are
// matched by customer code and customer company together.
CreditoDoDesbloqueio DesbloqueioDoPedido::Painel(qint64 cdcli, qint64 empcli) const
{
    CreditoDoDesbloqueio c;
    const QDate hoje = m_clock.now().date();
    const QDateTime inicioDeHoje = hoje.startOfDay();
    const QVariantList cliente{cdcli, empcli};
    {
        QSqlQuery q = m_session.exec(QStringLiteral("SELECT c.DECLI, c.LMTCREDCLI, c.PORTCLI, b.DEBLOQ FROM T_CLI c "
                                                    "LEFT JOIN T_BLOQ b ON b.CDBLOQ = c.CODBLOQ WHERE c.CDCLI = ?"),
                                     {cdcli});
        if (q.next()) {
            c.nome = q.value(0).toString().trimmed();
            c.limite = ValorDaCelula(q.value(1));
            c.portador = q.value(2).toLongLong();
            c.bloqueio = q.value(3).toString().trimmed();
        }
    }
    {
        QSqlQuery q = m_session.exec(QStringLiteral("SELECT SUM(TOTVEN_V), MIN(EMISVEN_V), MAX(EMISVEN_V) FROM T_VENDAS "
                                                    "WHERE CDCLI_V = ? AND EMPCLI = ? AND COALESCE(STATUS_V, '') <> 'C'"),
                                     cliente);
        if (q.next()) {
            c.totalDeVendas = ValorDaCelula(q.value(0));
            c.primeiroPedido = dia(q.value(1));
            c.ultimoPedido = dia(q.value(2));
        }
    }
    {
        // Days of tolerance before an overdue title counts for protest. With 5 days and today the
        // 20th, the limit is the start of the 15th, so a title due on the 14th counts and one due
        // on the 15th does not.
        const int protesto =
            m_session.scalar(QStringLiteral("SELECT DIASPROT FROM T_CONFIG ORDER BY 1")).toInt();
        // One pass over the open titles gives all five figures. The comparison is with the start
        // of today, so a title due today falls on the "to come" side, and PCTIT is deducted so
        // that only the unpaid remainder counts. The bound values must keep the order of the
        // question marks: four times today, the protest limit, then the customer.
        QSqlQuery q = m_session.exec(
            QStringLiteral("SELECT SUM(CASE WHEN VENTIT >= ? THEN VALTIT - COALESCE(PCTIT, 0) ELSE 0 END), "
                           "SUM(CASE WHEN VENTIT < ? THEN VALTIT - COALESCE(PCTIT, 0) ELSE 0 END), "
                           "MAX(CASE WHEN VENTIT >= ? THEN VENTIT END), MIN(CASE WHEN VENTIT < ? THEN VENTIT END), "
                           "SUM(CASE WHEN VENTIT < ? THEN 1 ELSE 0 END) "
                           "FROM T_REC WHERE CODCLI = ? AND EMPCLI = ? AND STATIT = 'A'"),
            {inicioDeHoje, inicioDeHoje, inicioDeHoje, inicioDeHoje, inicioDeHoje.addDays(-protesto), cdcli, empcli});
        if (q.next()) {
            c.aVencer = ValorDaCelula(q.value(0));
            c.vencidos = ValorDaCelula(q.value(1));
            c.ultimoVencimento = dia(q.value(2));
            const QDate maisAntigo = dia(q.value(3));
            // Without an overdue title MIN gives null and the delay is 0. A title due on the 10th,
            // seen on the 14th, gives 4.
            c.maiorAtraso = maisAntigo.isValid() ? int(maisAntigo.daysTo(hoje)) : 0;
            c.vencidosEmProtesto = q.value(4).toInt() > 0;
        }
    }
    // Held orders not yet turned into titles.
    c.pendentes = ValorDaCelula(m_session.scalar(
        QStringLiteral("SELECT SUM(v.TOTVEN_V) FROM T_VENDAS v WHERE v.CDCLI_V = ? AND v.EMPCLI = ? AND "
                       "v.RESTRINGE_V = 'S' AND v.STATUS_V = 'A' AND NOT EXISTS (SELECT 1 FROM T_REC r WHERE "
                       "r.NRVEN = v.NRVEN_V AND r.EMPVEN = v.CDEMP_V AND COALESCE(r.STATIT, 'A') <> 'C')"),
        cliente));
    QSqlQuery q = m_session.exec(QStringLiteral("SELECT SUM(CASE WHEN STATUS = 'D' THEN VALOR ELSE 0 END), "
                                                "SUM(CASE WHEN STATUS = 'A' THEN VALOR ELSE 0 END) FROM T_CHEQUES "
                                                "WHERE CDCLI = ? AND EMPCLI = ?"),
                                 cliente);
    if (q.next()) {
        c.chequesDevolvidos = ValorDaCelula(q.value(0));
        c.chequesAbertos = ValorDaCelula(q.value(1));
    }
    return c;
}

// The largest discount is the sum of quantity times the gap between list price and minimum price:
// 3 units at 10.00 with a minimum of 8.00 allow 6.00. Prices and cost come from the item register
// as it stands now, not from the order's lines. The two commissions are passed through from the
// snapshot.
MargensDoPedido DesbloqueioDoPedido::Margens(const PedidoADesbloquear &p) const
{
    MargensDoPedido m;
    QSqlQuery q = m_session.exec(
        QStringLiteral("SELECT v.QTDESOL_IV, i.PRECO, i.PRECOMIN, i.CUSTO FROM T_ITSVEN v LEFT JOIN T_ITENS i ON "
                       "i.CDITEM = v.CDITEM_IV AND i.CDEMP = COALESCE(v.EMPITEM, 1) WHERE v.NRVEN_IV = ? AND "
                       "v.EMPVEN = ? AND COALESCE(v.ST, 'S') = 'S'"),
        {p.nrven, p.cdemp});
    while (q.next()) {
        const Currency qtde = ValorDaCelula(q.value(0));
        m.descontoMaximo += qtde * ValorDaCelula(q.value(1)) - qtde * ValorDaCelula(q.value(2));
        m.custoTotal += qtde * ValorDaCelula(q.value(3));
    }
    m.comissaoDoVendedor = p.comven;
    m.comissaoDoComprador = p.comcli;
    return m;
}

// A discount of 15.00 on products of 200.00 gives 7.5. A total of zero or less gives 0 instead of
// dividing by it.
Currency DesbloqueioDoPedido::PercentualDoValor(Currency totpro, Currency vdesc)
{
    return totpro > Currency() ? vdesc * 100 / totpro : Currency();
}

// The tolerance protects an amount typed by hand from its own rounded percentage. With 10.00 off
// 300.00 held as 3.3333 %, computing back would truncate to 9.99; the gap is within a cent, so
// 10.00 stays. Typing 5 % on the same order gives 15.00, which is far enough away to replace it.
Currency DesbloqueioDoPedido::ValorDoPercentual(Currency totpro, Currency pdesc, Currency vdescAtual)
{
    const Currency pelo = pdesc / 100 * totpro;
    Currency diferenca = vdescAtual - pelo;
    if (diferenca < Currency())
        diferenca = -diferenca;
    return diferenca > Currency::fromRaw(100) ? pelo.truncated(2) : vdescAtual;
}

// Truncating, not rounding, the discount favours the total: 100.00 less 10.559 is 89.45, because
// only 10.55 is taken off.
Currency DesbloqueioDoPedido::TotalDaVenda(Currency totpro, Currency vdesc)
{
    return totpro - vdesc.truncated(2);
}

// The plan is read completely before any amount is worked out, since the last row has to be known.
// A condition without plan rows gives an empty list, which Concluir takes as "no titles to build".
QList<ParcelaDoDesbloqueio> DesbloqueioDoPedido::Parcelas(qint64 cdfpg, Currency total) const
{
    QList<ParcelaDoDesbloqueio> parcelas;
    QSqlQuery q = m_session.exec(QStringLiteral("SELECT DIASVENCTO, PERCPARC FROM T_FPGTO2 WHERE CDFPGTO = ? "
                                                "ORDER BY DIASVENCTO, SEQPARC"),
                                 {cdfpg});
    QList<Currency> percentuais;
    while (q.next()) {
        parcelas << ParcelaDoDesbloqueio{int(parcelas.size()) + 1, q.value(0).toInt(), {}};
        percentuais << ValorDaCelula(q.value(1));
    }
    // Running sum of the amounts given out, so that the instalments add up to the total exactly.
    // For 100.01 at 33.33, 33.33 and 33.34 %, the first two are 33.33 and the last is 33.35; the
    // last row's own percentage is not used.
    Currency lancado;
    for (qsizetype k = 0; k < parcelas.size(); ++k) {
        parcelas[k].valor = k + 1 < parcelas.size() ? (total * percentuais.at(k) / 100).roundedHalfAwayFromZero(2)
                                                    : total - lancado;
        lancado += parcelas.at(k).valor;
    }
    return parcelas;
}

// The checks that need no lock on the order's data run first, then everything from the
// received-title test to the new titles happens inside one transaction. An exception on the way
// skips the commit at the end.
qint64 DesbloqueioDoPedido::Concluir(const PedidoADesbloquear &p, const AlteracaoDoDesbloqueio &a,
                                     const QString &usuario) const
{
    if (p.totpro <= Currency())
        throw Error(QStringLiteral("O pedido não tem total de produtos: não é possível desbloqueá-lo."));
    const QDateTime agora = m_clock.now();
    // An administrator may confirm an effective order, but not change its money.
    AlteracaoDoDesbloqueio alt = a;
    // The typed customer, discount and payment codes are overwritten with the order's own. Seller,
    // notes and the customer's order number still come from the user.
    if (p.efetivado()) {
        alt.cdcli = p.cdcli;
        alt.vdesc = p.vdesc;
        alt.pdesc = p.pdesc;
        alt.cdfpg = p.cdfpg;
        alt.cdtpg = p.cdtpg;
    }
    // A code typed in place of the order's own must name a register row: a
    // payment form that is none would cancel the sale's titles and build
    // no others, a customer or seller that is none would own the order.
    const struct
    {
        qint64 typed, own;
        const char *sql;
        QString message;
    } codes[] = {
        {alt.cdcli, p.cdcli, "SELECT COUNT(*) FROM T_CLI WHERE CDCLI = ?", QStringLiteral("Cliente %1 não cadastrado!")},
        {alt.cdven, p.cdven, "SELECT COUNT(*) FROM T_VENDE WHERE CDVEN = ?", QStringLiteral("Vendedor %1 não cadastrado!")},
        {alt.cdfpg, p.cdfpg, "SELECT COUNT(*) FROM T_FPGTO WHERE CDFPG = ?",
         QStringLiteral("Condição de pagamento %1 não cadastrada!")},
        {alt.cdtpg, p.cdtpg, "SELECT COUNT(*) FROM T_TPGTO WHERE CDTPG = ?",
         QStringLiteral("Tipo de pagamento %1 não cadastrado!")},
    };
    // Only codes that differ from the order's own are looked up, so an order that already carries
    // a code since removed from the register can still be released.
    for (const auto &c : codes)
        if (c.typed != c.own && m_session.scalar(QString::fromLatin1(c.sql), {c.typed}).toLongLong() == 0)
            throw Error(c.message.arg(c.typed));
    const Currency totpro = p.totpro.truncated(2);
    const Currency totven = TotalDaVenda(p.totpro, alt.vdesc);
    // The percentage written to the lines is derived from the discount amount, not from the typed
    // percentage, so the lines follow the same figure as the total.
    const Currency perdes = PercentualDoValor(p.totpro, alt.vdesc);

    Transaction tx(m_session);
    // A partial receipt (PCTIT not zero) blocks the release as much as a settled title does. This
    // must run before the titles are cancelled further down.
    if (m_session.scalar(QStringLiteral("SELECT COUNT(*) FROM T_REC WHERE NRVEN = ? AND EMPVEN = ? AND "
                                        "COALESCE(STATIT, 'A') <> 'C' AND (COALESCE(PCTIT, 0) <> 0 OR STATIT = 'Q')"),
                         {p.nrven, p.cdemp})
            .toLongLong()
        > 0)
        throw Error(QStringLiteral("Este pedido tem título já recebido: não é possível desbloqueá-lo."));

    QSqlQuery tipo = m_session.exec(QStringLiteral("SELECT DUP_POR_PARCCND, QUITPG, FORTAXA FROM T_TPGTO WHERE CDTPG = ?"),
                                    {alt.cdtpg});
    // Titles are rebuilt only if the payment type has both flags, 'P' and 'S'. An unknown type
    // leaves this false, and the old titles are then cancelled without replacement.
    bool refazTitulos = false;
    qint64 fortaxa = 0;
    if (tipo.next()) {
        refazTitulos = tipo.value(0).toString().trimmed() == u"P" && tipo.value(1).toString().trimmed() == u"S";
        fortaxa = tipo.value(2).toLongLong();
    }
    tipo.finish();

    const QVariantList pedido{p.nrven, p.cdemp};
    m_session.command(QStringLiteral("UPDATE T_ITSVEN SET CDVEN_IV = ?, PERDES_IV = ? WHERE NRVEN_IV = ? AND EMPVEN = ?"),
                      {alt.cdven, perdes.toVariant(), p.nrven, p.cdemp});
    QString sql = QStringLiteral("UPDATE T_VENDAS SET DTSTAT_V = ?, CDCLI_V = ?, CDFPG_V = ?, NRPEDCLI_V = ?, "
                                 "TOTPRO_V = ?, OBSVEN_V = ?, PDESC_V = ?, VDESC_V = ?, TOTVEN_V = ?, CODUSU_V = ?, "
                                 "CDTPG_V = ?");
    QVariantList valores{agora,
                         alt.cdcli,
                         alt.cdfpg,
                         alt.nrpedcli.left(10),
                         totpro.toVariant(),
                         alt.obs,
                         alt.pdesc.toVariant(),
                         alt.vdesc.toVariant(),
                         totven.toVariant(),
                         usuario,
                         alt.cdtpg};
    // An order whose TPENT is "O" keeps it whatever the user chose, and an empty choice leaves the
    // column alone. The value is appended together with its column, so the two closing keys stay
    // last.
    if (p.tpent != u"O" && !alt.tpent.isEmpty()) {
        sql += QStringLiteral(", TPENT = ?");
        valores << alt.tpent.left(1);
    }
    m_session.command(sql + QStringLiteral(" WHERE NRVEN_V = ? AND CDEMP_V = ?"), valores << p.nrven << p.cdemp);

    // Each sold line's costs, taxes and result at the new discount.
    struct Linha
    {
        qint64 registro;
        Currency custop, tribfed, piscofins, icms, lr;
    };
    QList<Linha> linhas;
    QSqlQuery q = m_session.exec(
        QStringLiteral("SELECT i.REGISTRO, i.QTDESOL_IV, i.PRECPRA_IV, i.CUSTO_IV, i.PRECOPIG, e.CUSTOPER, e.IMPSTVEN, "
                       "e.PISCOFINS, c.PAGIMP, c.ICMS_L FROM T_ITSVEN i LEFT JOIN T_EMP e ON e.CDEMP = i.EMPVEN "
                       "LEFT JOIN T_CST c ON c.CODCST = i.CODCST_IV WHERE i.NRVEN_IV = ? AND i.EMPVEN = ? AND "
                       "i.ST = 'S' ORDER BY i.REGISTRO"),
        pedido);
    // What remains of a price after the discount: 10 % gives 0.90.
    const Currency fator = Um - perdes / 100;
    while (q.next()) {
        const Currency qtde = ValorDaCelula(q.value(1));
        // The discounted line value is the base of every percentage below. Two units at 50.00 with
        // 10 % off give 90.00, and a CUSTOPER of 5 then costs 4.50. PISCOFINS applies only when
        // the tax code's PAGIMP is 'S'.
        const Currency v = qtde * ValorDaCelula(q.value(2)) * fator;
        Linha l{q.value(0).toLongLong(), {}, {}, {}, {}, {}};
        l.custop = v * ValorDaCelula(q.value(5)) / 100;
        l.tribfed = v * ValorDaCelula(q.value(6)) / 100;
        l.piscofins = q.value(8).toString().trimmed() == u"S" ? v * ValorDaCelula(q.value(7)) / 100 : Currency();
        l.icms = v * ValorDaCelula(q.value(9)) / 100;
        l.lr = v - (qtde * ValorDaCelula(q.value(3)) + ValorDaCelula(q.value(4)) * fator) - l.custop - l.tribfed - l.piscofins
               - l.icms;
        linhas << l;
    }
    // The read is finished before the lines are updated, which is why the results were collected
    // in a list first.
    q.finish();
    for (const Linha &l : linhas)
        m_session.command(QStringLiteral("UPDATE T_ITSVEN SET CUSTOP = ?, TRIBFED = ?, PISCOFINS = ?, ICMS = ?, LR = ? "
                                         "WHERE REGISTRO = ?"),
                          {l.custop.toVariant(), l.tribfed.toVariant(), l.piscofins.toVariant(), l.icms.toVariant(),
                           l.lr.toVariant(), l.registro});
    // The header's result is summed from the stored lines, so it has to follow the updates above.
    const Currency lr = ValorDaCelula(m_session.scalar(
        QStringLiteral("SELECT SUM(LR) FROM T_ITSVEN WHERE NRVEN_IV = ? AND EMPVEN = ? AND COALESCE(ST, 'S') = 'S'"),
        pedido));
    m_session.command(QStringLiteral("UPDATE T_VENDAS SET DTSTAT_V = ?, CDVEN_V = ?, LR = ? WHERE NRVEN_V = ? AND "
                                     "CDEMP_V = ?"),
                      {agora, alt.cdven, lr.toVariant(), p.nrven, p.cdemp});
    RecalcularComissaoDaVenda(m_session, alt.cdven, p.nrven);

    // The credit figures are stored as the texts the user was looking at, not read again, so the
    // record shows what the release was based on.
    m_session.command(QStringLiteral("INSERT INTO T_DESB (CDEMP, DATA, CDCLI, NRVEN, LIMITE, VENCER, VENCIDO, MAIORATRZ, "
                                     "CHDEV, USUARIO, EMPVEN, EMPCLI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {p.cdemp, agora, alt.cdcli, p.nrven, alt.limite, alt.aVencer, alt.vencidos, alt.maiorAtraso,
                       alt.chequesDevolvidos, usuario.left(20), p.cdemp, p.empcli});
    // This has to precede the inserts below: the new titles carry the same order, company and 'VE'
    // origin as the ones being cancelled.
    CancelarTitulosdoPedido(m_session, p.nrven, p.cdemp, QStringLiteral("VE"),
                            QStringLiteral("CANCELADO PELO DESBLOQUEIO DE VENDAS"), usuario, m_clock);

    qint64 nrtit = 0;
    const QList<ParcelaDoDesbloqueio> parcelas = refazTitulos ? Parcelas(alt.cdfpg, totven) : QList<ParcelaDoDesbloqueio>{};
    if (!parcelas.isEmpty()) {
        // A SELECT made of four scalar subqueries yields one row even when a register record is
        // missing; that column is then null.
        QSqlQuery f = m_session.exec(
            QStringLiteral("SELECT (SELECT CODRED FROM T_FPGTO WHERE CDFPG = ?), (SELECT JURDIA FROM T_EMP WHERE CDEMP = ?), "
                           "(SELECT MULAPV FROM T_EMP WHERE CDEMP = ?), (SELECT PORTCLI FROM T_CLI WHERE CDCLI = ?)"),
            {alt.cdfpg, p.cdemp, p.cdemp, alt.cdcli});
        f.next();
        const QVariant codred = f.value(0);
        const Currency juros = ValorDaCelula(f.value(1)), multa = ValorDaCelula(f.value(2));
        const qint64 portcli = f.value(3).toLongLong();
        f.finish();
        // One number is drawn for the whole release; the instalments differ by SEQTIT.
        nrtit = Counters::next(m_session, QStringLiteral("T_REC.NRTIT"), QStringLiteral("SELECT MAX(NRTIT) FROM T_REC"));
        const QDateTime registro(agora.date(), QTime(0, 0));
        // Due dates count from the order's emission, not from the release. An order issued on 10
        // March with 30 days falls due on 9 April, even if it is released later.
        const QDate base = p.emissao.isValid() ? p.emissao.date() : agora.date();
        for (const ParcelaDoDesbloqueio &parcela : parcelas)
            m_session.command(
                QStringLiteral("INSERT INTO T_REC (CDTPG, CODPOR, CODEMP, NRTIT, SEQTIT, CODCLI, DTREG, VALTIT, VALTITORIG, "
                               "VENTIT, JURDIA, MULVEN, STATIT, USUSTA, OBSTIT, VENCLI, CODRED, NRVEN, GERADOPOR, EMPVEN, "
                               "EMPCLI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'A', ?, ?, ?, ?, ?, 'VE', ?, ?)"),
                {alt.cdtpg, portcli > 0 ? portcli : fortaxa, p.cdemp, nrtit, parcela.seq, alt.cdcli, registro,
                 parcela.valor.toVariant(), parcela.valor.toVariant(), base.addDays(parcela.dias).startOfDay(),
                 juros.toVariant(), multa.toVariant(), usuario,
                 (QStringLiteral("PEDIDO DESBLOQUEADO POR ") + usuario).left(60), alt.cdven, codred, p.nrven, p.cdemp,
                 p.empcli});
    }
    tx.commit();
    return nrtit;
}

} // namespace vx::sales::pedidos
