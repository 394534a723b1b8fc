/*
 * Finds a receivable title, works out what is due on a chosen date and records its settlement. The
 * lookups fill a TituloParaBaixa through one shared SELECT; CalcularBaixa and the rate and date
 * helpers turn that copy into the figures a PedidoDeBaixa carries. GravarBaixa then validates the
 * request, updates the title, inserts the settlement row and posts the entries built by
 * LancamentosDaBaixa, all under one transaction. Nothing is held in memory between calls, so the
 * paid amount read with the title travels back to the UPDATE, which uses it to detect a change
 * made meanwhile.
 */
#include "finance/receivables/BaixaDeReceber.h"

#include "finance/receivables/BaixaEmLote.h"
#include "finance/receivables/CondicoesSql.h"
#include "finance/receivables/ValorDevido.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "finance/receivables/HoraDoServidor.h"

#include <QSqlQuery>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace sql = procedures::sql;

namespace {

// The column order is a contract with tituloDe, which reads by position. The left joins keep a
// title whose customer, company or carrier row is absent. COALESCE falls back to the company's
// rate only when the title's is null, so a zero stored on the title stays zero. The closing space
// lets a WHERE clause be appended directly.
const QString SelecaoDoTitulo =
    u"SELECT R.AUTOCOD, R.CODEMP, R.NRTIT, R.SEQTIT, R.CODCLI, R.EMPCLI, R.CODPOR, R.VENTIT, R.VALTIT, R.PCTIT, "
    "R.CUSTAS, R.VLDESC, COALESCE(R.JURDIA, E.JURDIA, 0), COALESCE(R.MULVEN, E.MULAPV, 0), R.STATIT, R.OBSTIT, "
    "R.NUMNF, R.NOSSONUM, R.CODRED, R.JUROSPORPERIODO, R.PERIODO, C.DECLI, C.CNPJ_CPFCLI, B.DEBAN, B.TXEMISBOL "
    "FROM T_REC R LEFT JOIN T_CLI C ON C.CDCLI = R.CODCLI AND C.CDEMP = R.EMPCLI "
    "LEFT JOIN T_EMP E ON E.CDEMP = R.CODEMP"_s
    + JuncaoDoPortador(u"B"_s, u"R.CODPOR"_s) + u" "_s;

// Each value is taken by a running index, so a column added to or moved in SelecaoDoTitulo must
// change at the same place here; otherwise every later field silently receives its neighbour's
// value.
TituloParaBaixa tituloDe(const QSqlQuery &q)
{
    TituloParaBaixa t;
    int i = 0;
    t.autocod = q.value(i++).toInt();
    t.codemp = q.value(i++).toInt();
    t.nrtit = q.value(i++).toInt();
    t.seqtit = q.value(i++).toInt();
    t.codcli = q.value(i++).toInt();
    t.empcli = q.value(i++).toInt();
    t.codpor = q.value(i++).toInt();
    // Only the date is kept, because delay is counted in whole days.
    t.ventit = sql::dateTime(q.value(i++)).date();
    t.valtit = sql::money(q.value(i++));
    t.pctit = sql::money(q.value(i++));
    t.custas = sql::money(q.value(i++));
    t.vldesc = sql::money(q.value(i++));
    t.jurdia = sql::money(q.value(i++));
    t.mulven = sql::money(q.value(i++));
    t.statit = q.value(i++).toString().trimmed();
    t.obstit = q.value(i++).toString().trimmed();
    t.numnf = q.value(i++).toString().trimmed();
    t.nossonum = q.value(i++).toString().trimmed();
    t.codred = q.value(i++).toInt();
    t.jurosPorPeriodo = q.value(i++).toString().trimmed();
    t.periodo = q.value(i++).toInt();
    t.decli = q.value(i++).toString().trimmed();
    t.cnpjcpf = q.value(i++).toString().trimmed();
    t.deban = q.value(i++).toString().trimmed();
    t.txEmisbol = sql::money(q.value(i++));
    return t;
}

// `onde` is joined to the SQL as it stands, so it must be fixed text with `?` marks; whatever the
// user typed goes in `valores`, in the order of those marks.
QList<TituloParaBaixa> titulos(Session &s, const QString &onde, const QVariantList &valores)
{
    QList<TituloParaBaixa> lista;
    QSqlQuery q = s.exec(SelecaoDoTitulo + onde, valores);
    while (q.next())
        lista << tituloDe(q);
    return lista;
}

std::optional<TituloParaBaixa> primeiro(const QList<TituloParaBaixa> &lista)
{
    if (lista.isEmpty())
        return std::nullopt;
    return lista.first();
}

// Brings an amount to cents before a comparison: 0.004 becomes 0.00 and 0.005 becomes 0.01.
Currency centavos(Currency v)
{
    return v.roundedHalfAwayFromZero(2);
}

} // namespace

// Should several open titles share the number, the ORDER BY makes the choice repeatable: the one
// with the lowest AUTOCOD wins.
std::optional<TituloParaBaixa> TituloPorNumero(Session &s, int cdemp, int nrtit, int seqtit)
{
    return primeiro(titulos(s, u"WHERE R.CODEMP = ? AND R.NRTIT = ? AND R.SEQTIT = ? AND R.STATIT = 'A' "
                               "ORDER BY R.AUTOCOD"_s,
                            {cdemp, nrtit, seqtit}));
}

// Status is not filtered here, so a title already settled can be returned; the UPDATE in
// GravarBaixa still demands status 'A'.
std::optional<TituloParaBaixa> TituloPorChave(Session &s, int autocod, int codemp)
{
    return primeiro(titulos(s, u"WHERE R.AUTOCOD = ? AND R.CODEMP = ?"_s, {autocod, codemp}));
}

// The search crosses companies; whether a title of another company may be settled is decided
// later, in ValidarTituloDaBaixa.
QList<TituloParaBaixa> TitulosPorNossoNumero(Session &s, const QString &texto)
{
    // The bank number typed is a text to find, not a pattern: a "%" or "_"
    // in it matches only itself. Letters match in either case, on every
    // engine alike.
    return titulos(s,
                   u"WHERE R.STATIT = 'A' AND UPPER(R.NOSSONUM) LIKE UPPER(?) ESCAPE '\\' "
                   "ORDER BY R.CODEMP, R.NRTIT, R.SEQTIT"_s,
                   {LikeContendo(texto)});
}

// Interest of 10.00 on 1000.00 over 10 days gives 1000 / 10000 = 0.1 percent a day. The guard also
// keeps the divisor above zero. The base is the title's full value, not the balance after part
// payments.
std::optional<Currency> TaxaDiariaDosJuros(Currency juros, Currency valtit, int dias)
{
    if (dias <= 0 || valtit <= Currency())
        return std::nullopt;
    return (juros * 100) / (valtit * dias);
}

std::optional<Currency> TaxaDosJurosDigitados(const TituloParaBaixa &t, Currency juros, int dias)
{
    // Anything but "S", in either case, means interest by the day.
    if (t.jurosPorPeriodo.trimmed().compare(u"S"_s, Qt::CaseInsensitive) != 0)
        return TaxaDiariaDosJuros(juros, t.valtit, dias);
    // The integer division counts whole periods only: 65 days with a period of 30 give 2, while 20
    // days give 0 and so no rate. A period of zero or less is taken as 1, which avoids dividing by
    // zero.
    return TaxaDiariaDosJuros(juros, t.valtit, dias > 0 ? dias / std::max(t.periodo, 1) : 0);
}

CalculoDaBaixa CalcularBaixa(const TituloParaBaixa &t, const QDate &data)
{
    CalculoDaBaixa c;
    // Negative before the due date, and 0 when either date is invalid. The count is only handed
    // back to the caller; the charges below are worked out from the date itself.
    c.dias = t.ventit.isValid() && data.isValid() ? t.ventit.daysTo(data) : 0;
    TituloDevido d;
    d.valtit = t.valtit;
    d.pctit = t.pctit;
    d.jurdia = t.jurdia;
    d.mulven = t.mulven;
    d.custas = t.custas;
    d.vldesc = t.vldesc;
    d.ventit = t.ventit;
    d.jurosPorPeriodo = t.jurosPorPeriodo;
    d.periodo = t.periodo;
    // The screen settles what is open, whatever status the row was read with.
    const ValorDevido v = CalcularValorDevido(d, data);
    c.juros = v.juros;
    c.multa = v.multa;
    c.total = v.total;
    return c;
}

// With a base date of the 15th, a title due on the 10th or the 15th starts at the 15th, while one
// due on the 20th starts at today.
QDate DataInicialDaBaixa(const QDate &ventit, const QDate &dataBase, const QDate &hoje)
{
    if (dataBase.isValid() && ventit.isValid() && ventit <= dataBase)
        return dataBase;
    return hoje;
}

QDate LimitarDataDaBaixa(const QDate &data, const QDate &hoje, int dias, bool administrador, bool *limitada)
{
    // Cleared first, so that a true left from an earlier call does not survive one of the early
    // returns.
    if (limitada)
        *limitada = false;
    // An invalid date passes through unchanged, as does a future one further down;
    // ValidarDataEValor is where both are refused.
    if (dias <= 0 || administrador || !data.isValid())
        return data;
    // With today the 20th and 5 days allowed the limit is the 15th: the 15th itself is accepted
    // and the 14th becomes the 15th.
    const QDate limite = hoje.addDays(-dias);
    if (data >= limite)
        return data;
    if (limitada)
        *limitada = true;
    return limite;
}

// With no configuration row the accounts stay 0, which LancamentosDaBaixa takes as not configured
// for interest, fine and costs.
ContasDaBaixaDoTitulo LerContasDaBaixa(Session &s)
{
    QSqlQuery q = s.exec(u"SELECT CTAJUROSREC, CTAMULTASREC, CTCUSTASREC, CTATXEMISBOL FROM T_CONFIG"_s);
    ContasDaBaixaDoTitulo c;
    if (q.next()) {
        c.juros = q.value(0).toInt();
        c.multa = q.value(1).toInt();
        c.custas = q.value(2).toInt();
        c.taxaDoBoleto = q.value(3).toInt();
    }
    return c;
}

// Only builds the list; GravarBaixa posts it. The order is principal, charges, then boleto fee.
// Example: title of 100.00, nothing paid, 110.00 received with interest 8.00, discount 3.00 and
// fine 2.00. The entries are +8.00, -3.00 and +2.00, and the principal is 110 - 8 + 3 - 2 =
// 103.00, so the sum is again 110.00.
QList<LancamentoNoCaixa> LancamentosDaBaixa(const PedidoDeBaixa &p, const ContasDaBaixaDoTitulo &contas, bool peddoc,
                                            bool chequesLancados, const AutorDaBaixa &autor)
{
    const TituloParaBaixa &t = p.titulo;
    LancamentoNoCaixa base;
    base.cdemp = autor.cdemp;
    base.codusu = autor.usuario;
    base.datalan = p.dataDaBaixa;
    base.numdoc = u"R%1/%2"_s.arg(t.nrtit).arg(t.seqtit);
    base.codred = t.codred;
    base.cdtpg = p.cdtpg;
    base.histo = p.historico.left(30);
    base.codpor = t.codpor;
    base.tpimp = u"R"_s;
    base.administrador = autor.administrador;

    QList<LancamentoNoCaixa> lancamentos;
    if (!chequesLancados && p.lancarNoCaixa && !peddoc) {
        QList<LancamentoNoCaixa> partes;
        // Starts as the whole amount received and is lowered by each part split off. The split
        // needs paid plus received to exceed the title's value: on a title of 100.00 with 40.00
        // paid, receiving 60.00 is posted entirely as principal.
        Currency principal = p.recebido;
        auto parte = [&](int conta, Currency valor, const char *status) {
            LancamentoNoCaixa l = base;
            l.codred = conta;
            l.valor = valor;
            l.status = QString::fromLatin1(status);
            partes << l;
        };
        // Interest, fine and costs are only apart when the title is paid off
        // (a part payment is principal); the discount is the interest's.
        if (t.pctit + p.recebido > t.valtit) {
            // Without a configured account the interest is not split off and stays in the
            // principal, so no money drops out of the cash book. Fine and costs follow the same
            // rule.
            if (contas.juros > 0 && p.juros > Currency()) {
                parte(contas.juros, p.juros, "C");
                principal -= p.juros;
                // The comparison is strict: interest of 5.00 with a discount of 5.00 posts no
                // debit.
                if (p.desconto > Currency() && p.juros > p.desconto) {
                    parte(contas.juros, p.desconto, "D");
                    principal += p.desconto;
                }
            }
            if (contas.multa > 0 && p.multa > Currency()) {
                parte(contas.multa, p.multa, "C");
                principal -= p.multa;
            }
            if (contas.custas > 0 && p.custas > Currency()) {
                parte(contas.custas, p.custas, "C");
                principal -= p.custas;
            }
        }
        if (principal > Currency()) {
            LancamentoNoCaixa l = base;
            l.valor = principal;
            lancamentos << l;
        }
        lancamentos << partes;
    }
    // Stands outside the block above, so the fee is posted even when the receipt itself is not. It
    // is a debit of its own, not a share of the amount received, and its document number takes the
    // form "R-100/1" instead of "R100/1".
    if (t.txEmisbol > Currency()) {
        LancamentoNoCaixa l = base;
        l.numdoc = u"R-%1/%2"_s.arg(t.nrtit).arg(t.seqtit);
        l.codred = contas.taxaDoBoleto;
        l.histo = t.decli;
        l.valor = t.txEmisbol;
        l.status = u"D"_s;
        lancamentos << l;
    }
    return lancamentos;
}

void ValidarDataEValor(const PedidoDeBaixa &p, const QDate &hoje)
{
    // Zero is tested after rounding, so 0.004 is refused here rather than stored as a receipt of
    // nothing.
    if (centavos(p.recebido).isZero())
        throw Error(u"Valor 0,00 inválido!"_s);
    if (p.recebido.isNegative())
        throw Error(u"Valor %1 inválido!"_s.arg(p.recebido.toString()));
    if (!p.dataDaBaixa.isValid())
        throw Error(u"Data inválida"_s);
    if (p.dataDaBaixa > hoje)
        throw Error(u"A data de baixa não pode ser maior que a data de hoje!"_s);
    // The settlement row and its cash-book entries are counted by payment
    // type: one written without a type would be counted under none.
    if (p.cdtpg <= 0)
        throw Error(u"Escolha o tipo de pagamento (cadastre um tipo que lance no caixa se a lista estiver vazia)."_s);
}

void ValidarTituloDaBaixa(Session &s, const PedidoDeBaixa &p, const AutorDaBaixa &autor)
{
    if (p.titulo.autocod <= 0)
        throw Error(u"Título não encontrado!"_s);
    if (p.titulo.codred <= 0)
        throw Error(u"Informar a conta!"_s);
    // The company is compared first, so the configuration is read only for another company's
    // title. The message pads the company code to three digits: 7 is shown as 007.
    if (p.titulo.codemp != autor.cdemp && SoEmpresaDoTitulo(s))
        throw Error(u"Este Título só poderá ser baixado se logado na empresa %1"_s.arg(p.titulo.codemp, 3, 10,
                                                                                     QLatin1Char('0')));
}

// Validation and configuration reads come before the transaction opens, so a refusal there has
// nothing to undo. The SALDO stored compares the title's value with all money received, charges
// included: 110.00 received on an unpaid title of 100.00 leaves -10.00.
BaixaFeita GravarBaixa(Session &s, const PedidoDeBaixa &p, const AutorDaBaixa &autor, const QDateTime &agora)
{
    ValidarDataEValor(p, agora.date());
    ValidarTituloDaBaixa(s, p, autor);
    const TituloParaBaixa &t = p.titulo;
    const QVariant peddocValor = s.scalar(u"SELECT PEDDOC FROM T_TPGTO WHERE CDTPG = ?"_s, {p.cdtpg});
    const bool peddoc = peddocValor.toString().trimmed() == u"S"_s;
    const ContasDaBaixaDoTitulo contas = LerContasDaBaixa(s);
    // Filled only when there are cheques. Its presence later tells LancamentosDaBaixa that the
    // receipt is already booked, which keeps it from being posted twice.
    std::optional<ConfiguracaoDosCheques> configDosCheques;
    if (!p.cheques.isEmpty())
        configDosCheques = LerConfiguracaoDosCheques(s);

    BaixaFeita feita;
    // Both sides are rounded, so a due total of 100.004 is met by 100.00. Anything less leaves the
    // title at 'A', open for a further payment. The total is the one the user saw, not a fresh
    // calculation.
    feita.statit = centavos(p.recebido) >= centavos(p.calculo.total) ? u"Q"_s : u"A"_s;
    Transaction tx(s);
    if (configDosCheques) {
        // The request is const, so a copy is stamped with the title's customer and number before
        // it is stored.
        QList<ChequeRecebido> cheques = p.cheques;
        for (ChequeRecebido &c : cheques) {
            c.cdcli = t.codcli;
            c.empcli = t.empcli;
            c.nrven = QString::number(t.nrtit);
            c.tipo = u"T"_s;
        }
        GravarCheques(s, cheques, *configDosCheques, {autor.cdemp, autor.usuario, agora});
    }
    // The title must still be open as it was read: a settlement made at
    // another terminal since then would be counted twice.
    const int n = s.command(u"UPDATE T_REC SET DTSTA = ?, NOSSONUM = ?, PCTIT = COALESCE(PCTIT, 0) + ?, STATIT = ?, "
                            "JURDIA = ?, MULVEN = ?, CUSTAS = ?, VLDESC = ?, USUSTA = ? "
                            "WHERE AUTOCOD = ? AND CODEMP = ? AND STATIT = 'A' AND "
                            "ABS(COALESCE(PCTIT, 0) - CAST(? AS NUMERIC)) < 0.00005"_s,
                            {AgoraNoServidorLigado(s), t.nossonum.isEmpty() ? sql::bind({}) : QVariant(t.nossonum),
                             sql::bind(p.recebido.toVariant()), feita.statit, sql::bind(t.jurdia.toVariant()),
                             sql::bind(t.mulven.toVariant()), sql::bind(t.custas.toVariant()),
                             sql::bind(t.vldesc.toVariant()), sql::fit(u"T_REC"_s, u"USUSTA"_s, autor.usuario),
                             t.autocod, t.codemp, sql::bind(t.pctit.toVariant())});
    // No row matches if the title is no longer open or its paid amount moved: read at 40.00 and
    // now 60.00, the difference of 20.00 fails the test. The tolerance of 0.00005 is half of the
    // fourth decimal, so equal amounts still match despite small representation differences. The
    // throw skips the commit.
    if (n != 1)
        throw Error(u"O título %1/%2 foi baixado ou alterado em outro terminal depois de carregado; nada foi gravado. "
                    "Carregue o título novamente."_s.arg(t.nrtit).arg(t.seqtit));
    // The remark is kept whole, as the settlement row holds it; only a text
    // beyond the column's width is cut.
    const QString obs = sql::fit(u"T_RECB"_s, u"OBS"_s, t.obstit).toString();
    // The import of the day's settlements into the cash book picks them by
    // this moment: every terminal must write the server's, not its own.
    feita.recibo = sql::insert(s, u"T_RECB"_s,
                               {{u"OBS"_s, obs.isEmpty() ? sql::bind({}) : QVariant(obs)},
                                {u"CODREC"_s, t.autocod},
                                {u"DTBAI"_s, sql::bind(p.dataDaBaixa.startOfDay())},
                                {u"VALOR"_s, p.recebido.toVariant()},
                                {u"CODRED"_s, t.codred},
                                {u"CODUSU"_s, sql::fit(u"T_RECB"_s, u"CODUSU"_s, autor.usuario)},
                                {u"CDTPG"_s, p.cdtpg},
                                {u"DTREGISTRO"_s, AgoraNoServidorLigado(s)},
                                {u"PORTBAIXA"_s, p.portador},
                                {u"SALDO"_s, (t.valtit - (p.recebido + t.pctit)).toVariant()},
                                {u"CDEMP"_s, autor.cdemp},
                                {u"EMPREC"_s, t.codemp}},
                               u"AUTOCOD"_s)
                       .toLongLong();
    // Posted after the title has passed its check, and inside the same transaction, so the cash
    // book cannot hold entries for a settlement that was refused.
    for (const LancamentoNoCaixa &l : LancamentosDaBaixa(p, contas, peddoc, configDosCheques.has_value(), autor))
        feita.lancamentos << GravarNoLivroCaixa(s, l);
    tx.commit();
    return feita;
}

} // namespace vx::finance
