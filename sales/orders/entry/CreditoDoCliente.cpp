/*
 * Works out how much a customer owes, whether that blocks the customer, and which payment forms
 * and types the order may offer. carregaCondicaoDePagamentoDoCliente chains the main path: it
 * reads the customer's situation, derives the block from it and filters the forms by that block.
 * The credit panel and the limit check run their own queries with their own cut-off dates and
 * sums, so their figures need not agree with that situation. Nothing is kept between calls;
 * settings and the reference moment arrive in RegrasDeCredito.
 */
#include "sales/orders/entry/CreditoDoCliente.h"

#include "core/db/Session.h"
#include "core/util/Celulas.h"
#include "sales/orders/entry/PedidoEmDigitacao.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::sales::pedidos {

namespace {

// An unset moment falls back to the clock, which is read again on each call; setting r.agora makes
// all the rules look at the same instant.
QDateTime agoraDe(const RegrasDeCredito &r) { return r.agora.isValid() ? r.agora : QDateTime::currentDateTime(); }

// Accepts a date, a timestamp or text starting with yyyy-MM-dd, since the column's type depends on
// the database driver. NULL gives an invalid date, which ClienteBloqueado takes as no purchase to
// measure from.
QDate dia(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return QDate::fromString(v.toString().left(10), u"yyyy-MM-dd"_s);
}

// An order still open that no title of the customer names yet: titles
// carry their order in nrven.
const char *SemTitulo = "NOT EXISTS (SELECT 1 FROM t_rec t WHERE t.codcli = v.cdcli_v AND t.empcli = v.empcli "
                        "AND t.nrven = v.nrven_v AND t.statit <> 'C')";

} // namespace

SituacaoDoCliente LerSituacaoDoCliente(Session &session, int cdcli, int empcli, const RegrasDeCredito &r)
{
    SituacaoDoCliente s;
    // The cut-off keeps the time of day: with diasprot 5 at 10:00 on the 20th, titles and returned
    // cheques due before 10:00 on the 15th count as overdue.
    const QVariant limite = MomentoParaOBanco(agoraDe(r).addDays(-r.diasprot));
    // Each total is its own subquery because joining titles, cheques and orders together would
    // multiply their rows and inflate the sums. The left joins keep a customer who has no block
    // code or payment form. Both cut-off dates are bound before the customer's key because their
    // placeholders come first in the text.
    QSqlQuery q = session.exec(
        u"SELECT b.lib_opr, c.lmtcredcli, c.cndpgtocli, f.disp_bloq, f.defpg, c.aval_cli, "
        "(SELECT COALESCE(SUM(t.valtit), 0) FROM t_rec t WHERE t.codcli = c.cdcli AND t.empcli = c.cdemp AND t.statit = 'A'), "
        "(SELECT COALESCE(SUM(t.valtit), 0) FROM t_rec t WHERE t.codcli = c.cdcli AND t.empcli = c.cdemp AND t.statit = 'A' "
        "AND t.ventit < ?), "
        "(SELECT COALESCE(SUM(h.valor), 0) FROM t_cheques h WHERE h.cdcli = c.cdcli AND h.empcli = c.cdemp "
        "AND h.status IN ('A', 'D')), "
        "(SELECT COALESCE(SUM(h.valor), 0) FROM t_cheques h WHERE h.cdcli = c.cdcli AND h.empcli = c.cdemp "
        "AND h.status = 'D' AND h.vencto < ?), "
        "(SELECT COALESCE(SUM(v.totven_v), 0) FROM t_vendas v WHERE v.cdcli_v = c.cdcli AND v.empcli = c.cdemp "
        "AND v.status_v = 'A' AND "_s +
            QString::fromLatin1(SemTitulo) +
            u"), "
            "(SELECT MAX(t.dtreg) FROM t_rec t WHERE t.codcli = c.cdcli AND t.empcli = c.cdemp) "
            "FROM t_cli c LEFT JOIN t_bloq b ON b.cdbloq = c.codbloq "
            "LEFT JOIN t_fpgto f ON f.cdfpg = c.cndpgtocli "
            "WHERE c.cdcli = ? AND c.cdemp = ?"_s,
        {limite, limite, cdcli, empcli});
    if (!q.next())
        return s;
    s.encontrado = true;
    s.lib_opr = q.value(0).toString().trimmed();
    s.lmtcredcli = ValorDaCelula(q.value(1));
    s.cndpgtocli = q.value(2).isNull() ? QString() : q.value(2).toString().trimmed();
    s.disp_bloq = q.value(3).toString().trimmed();
    s.defpg = q.value(4).toString();
    s.aval_cli = q.value(5).toString().trimmed();
    s.TotalTitAberto = ValorDaCelula(q.value(6));
    s.TotalTitVencido = ValorDaCelula(q.value(7));
    // This total covers status 'A' and 'D', so returned cheques are already inside it and must not
    // be added again.
    s.TotalChequeAberto = ValorDaCelula(q.value(8));
    s.TotalChequeDevolvido = ValorDaCelula(q.value(9));
    s.CautelasEmAberto = ValorDaCelula(q.value(10));
    s.UltimaCompraAPrazo = dia(q.value(11));
    q.finish();
    return s;
}

// The tests only ever add a block until the last one, which can lift it; that order has to stay.
// The codcons customer leaves before any test.
bool ClienteBloqueado(const SituacaoDoCliente &s, int cdcli, const RegrasDeCredito &r)
{
    if (cdcli == r.codcons)
        return false;
    // The period counts from the latest title registered: with recadastroem 180, a title 180 days
    // old blocks and one 179 days old does not.
    bool bloqueado = s.lib_opr == u"N";
    // A re-registration period of 0 means no period, here as at the
    // customer load.
    if (s.UltimaCompraAPrazo.isValid() && r.recadastroem > 0)
        bloqueado = bloqueado || s.UltimaCompraAPrazo.daysTo(agoraDe(r).date()) >= r.recadastroem;
    // Reaching the limit is enough: 600 in titles, 300 in cheques and 100 in orders block a limit
    // of 1000. A limit of 0 blocks even a customer who owes nothing.
    if (s.TotalChequeAberto + s.TotalTitAberto + s.CautelasEmAberto >= s.lmtcredcli)
        bloqueado = true;
    if (s.TotalTitVencido > Currency())
        bloqueado = true;
    if (s.TotalChequeDevolvido > Currency())
        bloqueado = true;
    // Overrides every reason above, including lib_opr, so it must run last.
    if (s.aval_cli == u"S" || r.venderABloqueados)
        bloqueado = false;
    return bloqueado;
}

// Code 7 named Boleto reads "007 - Boleto"; a code longer than three digits is not cut. The list
// finds the form to put first by comparing this text, so its format must match the text the caller
// passes in.
QString FormaDePagamentoOferecida::entrada() const
{
    return QString::number(cdfpg).rightJustified(3, u'0') + u" - "_s + defpg;
}

QList<FormaDePagamentoOferecida> FormasDePagamentoDoCliente(Session &session, int cdcli, const SituacaoDoCliente &s,
                                                            bool bloqueado, const QString &textoAtual,
                                                            const RegrasDeCredito &r)
{
    QSqlQuery q = session.exec(u"SELECT f.cdfpg, f.defpg, f.disp_bloq, "
                               "(SELECT COUNT(*) FROM t_fpgto2 p WHERE p.cdfpgto = f.cdfpg) "
                               "FROM t_fpgto f WHERE f.dispven = 'N' ORDER BY f.defpg, f.cdfpg"_s);
    QList<FormaDePagamentoOferecida> formas;
    QString primeiro = textoAtual.trimmed();
    const bool consumidor = cdcli == r.codcons;
    while (q.next()) {
        FormaDePagamentoOferecida f;
        f.cdfpg = q.value(0).toInt();
        f.defpg = q.value(1).toString();
        // The customer's own form takes precedence over the text on the screen. It is noted before
        // the filters below, so when they drop that form nothing is moved to the front and the
        // order by name stands.
        if (!consumidor && !s.cndpgtocli.isEmpty() && s.cndpgtocli != u"0" && s.cndpgtocli.toInt() == f.cdfpg)
            primeiro = f.entrada();
        // A blocked customer loses a form only when it lacks the 'S' mark and also has rows in
        // t_fpgto2; a form without such rows stays on offer.
        if (bloqueado && q.value(2).toString().trimmed() != u"S" && q.value(3).toInt() > 0)
            continue;
        // A codCautela of 0 means no such form is set, so nothing is removed on its account.
        if (r.codCautela != 0 && f.cdfpg == r.codCautela && !r.tirarCautelas)
            continue;
        formas << f;
    }
    for (int i = 0; i < formas.size(); ++i) {
        if (formas.at(i).entrada().trimmed() == primeiro) {
            // Moving, rather than swapping, keeps the remaining forms in order by name.
            formas.move(i, 0);
            break;
        }
    }
    return formas;
}

CondicaoDePagamentoDoCliente carregaCondicaoDePagamentoDoCliente(Session &session, int cdcli, int empcli,
                                                                 const QString &textoAtual, const RegrasDeCredito &r)
{
    CondicaoDePagamentoDoCliente c;
    SituacaoDoCliente s;
    // For codcons the situation is not read at all, which saves the query; the form list ignores
    // its payment form too.
    if (cdcli != r.codcons) {
        s = LerSituacaoDoCliente(session, cdcli, empcli, r);
        c.bloqueado = ClienteBloqueado(s, cdcli, r);
    }
    c.formas = FormasDePagamentoDoCliente(session, cdcli, s, c.bloqueado, textoAtual, r);
    return c;
}

// Judges a single form by its code, and an unknown code is refused. A held customer needs the 'S'
// mark here whether or not the form has rows in t_fpgto2, which is stricter than the offered list.
bool FormaValeParaOCliente(Session &session, int cdfpg, bool retido, const RegrasDeCredito &r)
{
    if (r.codCautela != 0 && cdfpg == r.codCautela && !r.tirarCautelas)
        return false;
    QSqlQuery q = session.exec(u"SELECT f.disp_bloq FROM t_fpgto f WHERE f.cdfpg = ?"_s, {cdfpg});
    if (!q.next())
        return false;
    const bool usavelBloqueado = q.value(0).toString().trimmed() == u"S";
    q.finish();
    return !retido || usavelBloqueado;
}

// Looks only at the first form by name. When retido is set the query already keeps just the 'S'
// forms, so the answer becomes whether one exists at all; no row gives false.
bool PrimeiraFormaPodeVenderBloqueado(Session &session, bool retido, const RegrasDeCredito &r)
{
    QString sql = u"SELECT f.disp_bloq FROM t_fpgto f WHERE COALESCE(TRIM(f.dispven), '') <> 'S'"_s;
    QVariantList valores;
    // The condition and its value are added together so that placeholders and bound values stay
    // equal in number.
    if (r.codCautela != 0 && !r.tirarCautelas) {
        sql += u" AND f.cdfpg <> ?"_s;
        valores << r.codCautela;
    }
    if (retido)
        sql += u" AND f.disp_bloq = 'S'"_s;
    QSqlQuery q = session.exec(sql + u" ORDER BY f.defpg, f.cdfpg"_s, valores);
    return q.next() && q.value(0).toString().trimmed() == u"S";
}

PainelDeCredito PainelDoCliente(Session &session, int cdcli, int empcli, Currency limite, bool avaliado,
                                const RegrasDeCredito &r)
{
    PainelDeCredito p;
    p.limite = limite;
    p.saldoComprar = limite;
    p.textoDosCheques = u"0"_s;
    // An approved customer or a representative gets the panel without any query, with the whole
    // limit left to buy; when both hold, a fixed large amount takes its place.
    if (avaliado || r.representante) {
        if (avaliado && r.representante)
            p.saldoComprar = Currency::fromInt(999999999);
        return p;
    }
    const QVariant agora = MomentoParaOBanco(agoraDe(r));
    // Titles are split at the current moment, with no diasprot allowance: due earlier is overdue,
    // due now or later is still to come. The values follow the placeholders: four groups of
    // customer, company and moment, then six pairs of customer and company. A new subquery needs
    // its values at the same position.
    QSqlQuery q = session.exec(
        u"SELECT "
        "(SELECT COALESCE(SUM(t.valtit), 0) FROM t_rec t WHERE t.codcli = ? AND t.empcli = ? AND t.statit = 'A' AND t.ventit < ?), "
        "(SELECT COALESCE(SUM(t.pctit), 0) FROM t_rec t WHERE t.codcli = ? AND t.empcli = ? AND t.statit = 'A' AND t.ventit < ?), "
        "(SELECT COALESCE(SUM(t.valtit), 0) FROM t_rec t WHERE t.codcli = ? AND t.empcli = ? AND t.statit = 'A' AND t.ventit >= ?), "
        "(SELECT COALESCE(SUM(t.pctit), 0) FROM t_rec t WHERE t.codcli = ? AND t.empcli = ? AND t.statit = 'A' AND t.ventit >= ?), "
        "(SELECT COALESCE(SUM(v.totven_v), 0) FROM t_vendas v WHERE v.cdcli_v = ? AND v.empcli = ? AND v.status_v = 'A' "
        "AND v.restringe_v = 'S' AND "_s +
            QString::fromLatin1(SemTitulo) +
            u"), "
            "(SELECT COUNT(*) FROM t_cheques h WHERE h.cdcli = ? AND h.empcli = ? AND h.status = 'A'), "
            "(SELECT COALESCE(SUM(h.valor), 0) - COALESCE(SUM(h.pgconta), 0) FROM t_cheques h WHERE h.cdcli = ? AND h.empcli = ? AND h.status = 'A'), "
            "(SELECT COUNT(*) FROM t_cheques h WHERE h.cdcli = ? AND h.empcli = ? AND h.status = 'D'), "
            "(SELECT COALESCE(SUM(h.valor), 0) - COALESCE(SUM(h.pgconta), 0) FROM t_cheques h WHERE h.cdcli = ? AND h.empcli = ? AND h.status = 'D'), "
            "(SELECT COALESCE(SUM(h.valor), 0) FROM t_cheques h WHERE h.cdcli = ? AND h.empcli = ? AND h.status = 'D')"_s,
        {cdcli, empcli, agora, cdcli, empcli, agora, cdcli, empcli, agora, cdcli, empcli, agora, cdcli, empcli, cdcli,
         empcli, cdcli, empcli, cdcli, empcli, cdcli, empcli, cdcli, empcli});
    // A SELECT of subqueries without FROM yields exactly one row, so the result needs no test.
    q.next();
    const Currency debV = ValorDaCelula(q.value(0));
    p.vencidas = debV - ValorDaCelula(q.value(1));
    const Currency debA = ValorDaCelula(q.value(2));
    p.vencer = debA - ValorDaCelula(q.value(3));
    p.pendencias = ValorDaCelula(q.value(4));
    const int abertos = q.value(5).toInt();
    const Currency chequesAbertos = ValorDaCelula(q.value(6));
    const int devolvidos = q.value(7).toInt();
    const Currency chequesDevolvidos = ValorDaCelula(q.value(8));
    const Currency valorDevolvido = ValorDaCelula(q.value(9));
    q.finish();
    // Rounding to cents first keeps a remainder such as 0.004 from turning the panel red.
    p.vencidasEmVermelho = !p.vencidas.roundedHalfAwayFromZero(2).isZero();
    p.bloqueado = p.vencidasEmVermelho;
    // The field holds the amount in use for a moment and becomes the remaining balance further
    // down. Titles enter at full value, while vencidas and vencer show them less pctit.
    p.saldoComprar = debV + debA + p.pendencias + chequesAbertos + chequesDevolvidos;
    p.textoDosCheques = QString::number(abertos + devolvidos) + u" Cheque(s)"_s;
    p.cheques = chequesAbertos + chequesDevolvidos;
    // Uses the cheques' face value, so a returned cheque marks the panel whatever its pgconta.
    if (valorDevolvido > Currency()) {
        p.chequesEmVermelho = true;
        p.bloqueado = true;
    }
    // usado must be copied before the next line overwrites the sum: a limit of 1000 with 300 in
    // use leaves usado 300 and livre 700. The balance turns negative once the limit is passed.
    p.usado = p.saldoComprar;
    p.saldoComprar = limite - p.saldoComprar;
    p.livre = p.saldoComprar;
    return p;
}

bool ExcedeLimiteDeCredito(Session &session, int cdcli, int empcli, Currency limite, bool avaliado,
                           const RegrasDeCredito &r)
{
    if (avaliado)
        return false;
    // Due dates compared by day: a title due DIASPROT days ago already counts.
    const QVariant ate = MomentoParaOBanco(QDateTime(agoraDe(r).date().addDays(-r.diasprot + 1), QTime(0, 0)));
    // With diasprot 5 on the 20th the bound is midnight starting the 16th, so a title due on the
    // 15th counts and one due on the 16th does not. Open orders are summed whether or not a title
    // names them, and cheques stay out.
    QSqlQuery q = session.exec(
        u"SELECT (SELECT COUNT(*) FROM t_rec t WHERE t.codcli = ? AND t.empcli = ? AND t.statit = 'A' AND t.ventit < ?), "
        "(SELECT COALESCE(SUM(t.valtit), 0) - COALESCE(SUM(t.pctit), 0) FROM t_rec t WHERE t.codcli = ? AND t.empcli = ? "
        "AND t.statit = 'A'), "
        "(SELECT COALESCE(SUM(v.totven_v), 0) FROM t_vendas v WHERE v.cdcli_v = ? AND v.empcli = ? AND v.status_v = 'A')"_s,
        {cdcli, empcli, ate, cdcli, empcli, cdcli, empcli});
    q.next();
    const bool vencido = q.value(0).toInt() > 0;
    const Currency total = ValorDaCelula(q.value(1)) + ValorDaCelula(q.value(2));
    q.finish();
    // One overdue title is enough, however small the total; otherwise reaching the limit exactly
    // already counts as exceeding it.
    return vencido || total >= limite;
}

// Unlike the payment forms, there are no spaces around the hyphen: code 7 named Dinheiro reads
// "007-Dinheiro".
QString TipoDePagamentoOferecido::entrada() const
{
    return QString::number(cdtpg).rightJustified(3, u'0') + u'-' + detpg;
}

TiposDePagamentoDoCliente carregatpagamento(Session &session, int cdcli, int cdemp, int cdfpg, bool eCartao,
                                            int codpgsaldo, const QString &textoAtual)
{
    TiposDePagamentoDoCliente r;
    // Each sum has its own COALESCE because a NULL on either side would make the whole difference
    // NULL. Credits of 300 and debits of 120 leave 180; only a balance above zero lets the
    // codpgsaldo type into the list.
    r.saldo = ValorDaCelula(session.scalar(
        u"SELECT COALESCE((SELECT SUM(valor) FROM t_debcrecli WHERE cdcli = ? AND cdemp = ? AND status = 'C'), 0) - "
        "COALESCE((SELECT SUM(valor) FROM t_debcrecli WHERE cdcli = ? AND cdemp = ? AND status = 'D'), 0)"_s,
        {cdcli, cdemp, cdcli, cdemp}));
    // A form with rows in t_fpgto2 gets just the types marked both 'P' and 'S'; one without them
    // gets the types that miss either mark. The flags are bound as 1 or 0, twice each, so one
    // statement text serves every combination.
    const bool parcelas =
        session.scalar(u"SELECT COUNT(*) FROM t_fpgto2 WHERE cdfpgto = ?"_s, {cdfpg}).toInt() > 0;
    // A NULL mark satisfies neither side of a comparison, as the server
    // always did.
    QSqlQuery q = session.exec(
        u"SELECT cdtpg, detpg FROM t_tpgto WHERE (ativosn IS NULL OR ativosn <> 'N') AND (? = 1 OR cdtpg <> ?) "
        "AND ((? = 1 AND dup_por_parccnd = 'P' AND quitpg = 'S') OR (? = 0 AND (dup_por_parccnd <> 'P' OR quitpg <> 'S'))) "
        "AND ((? = 1 AND codimpfiscal = 'CARTAO') OR (? = 0 AND codimpfiscal NOT IN ('CARTAO'))) "
        "ORDER BY detpg, cdtpg"_s,
        {r.saldo > Currency() ? 1 : 0, codpgsaldo, parcelas ? 1 : 0, parcelas ? 1 : 0, eCartao ? 1 : 0,
         eCartao ? 1 : 0});
    while (q.next())
        r.tipos << TipoDePagamentoOferecido{q.value(0).toInt(), q.value(1).toString()};
    for (int i = 0; i < r.tipos.size(); ++i) {
        // A blank current text is skipped, and a type no longer offered matches nothing; in both
        // cases the order by name stands.
        if (!textoAtual.trimmed().isEmpty() && r.tipos.at(i).entrada().trimmed() == textoAtual.trimmed()) {
            r.tipos.move(i, 0);
            break;
        }
    }
    return r;
}

} // namespace vx::sales::pedidos
