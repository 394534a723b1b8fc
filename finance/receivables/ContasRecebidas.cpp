/*
 * Lists, sums, edits and reverses the settlements recorded in T_RECB against the titles of T_REC.
 * lerBaixas builds one filtered statement for both the list and the summary by payment type; the
 * list may then be grouped by agrupar and is sorted in memory, and TotalizarRecebidas works on the
 * rows it is handed. A grouped line stands for no single record, so the two methods that write
 * refuse it. A reversal changes the title and removes the settlement in one transaction.
 */
#include "finance/receivables/ContasRecebidas.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Celulas.h"
#include "core/util/Error.h"
#include "finance/receivables/CondicoesSql.h"
#include "finance/receivables/HoraDoServidor.h"
#include "finance/receivables/ValorDevido.h"

#include <QMap>
#include <QSqlQuery>

#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace sql = procedures::sql;

namespace {

// The settlements under every filter but the days late (counted here from
// the dates, the same on both engines); `comNF` only when asked.
QList<BaixaRecebida> lerBaixas(Session &s, const FiltroDeRecebidas &f, bool comNF)
{
    QStringList onde{u"R.STATIT <> 'C'"_s};
    QVariantList v;
    // Adds a condition and its value together, so the placeholders and `v` keep the same order.
    // Conditions without a ? go into `onde` directly.
    auto add = [&](const QString &c, const QVariant &x) {
        onde << c;
        v << x;
    };
    const QString obs = f.obs;
    if (!obs.trimmed().isEmpty()) {
        // A leading blank asks for the text anywhere, the blank included. The
        // box upper-cases what is typed, the settlements keep their texts as
        // entered: case is ignored on both engines. A "%" or "_" typed is
        // sought as that character, never as a wildcard.
        const QString t = (obs.startsWith(u' ') ? u"%"_s : QString()) + EscaparLike(obs) + u"%"_s;
        add(s.dialect().ciLike(u"B.OBS"_s, u"?"_s) + u" ESCAPE '\\'"_s, t);
    }
    if (f.cdfpg > 0)
        add(u"S.CDFPG_V = ?"_s, f.cdfpg);
    if (f.cdtpg > 0)
        add(u"B.CDTPG = ?"_s, f.cdtpg);
    // Carrier, title and company are optionals, so 0 can be sought as a value, whereas a 0 in
    // cdfpg, cdtpg or vencli means no filter.
    if (f.portador)
        add(u"B.PORTBAIXA = ?"_s, *f.portador);
    if (!f.numnf.trimmed().isEmpty())
        add(u"TRIM(R.NUMNF) = ?"_s, f.numnf.trimmed());
    if (f.nrtit)
        add(u"R.NRTIT = ?"_s, *f.nrtit);
    // By due date the company is the one that owns the title; by the other two dates it is the one
    // stored on the settlement.
    if (f.cdemp)
        add(f.data == FiltroDeRecebidas::Data::Vencimento ? u"R.CODEMP = ?"_s : u"B.CDEMP = ?"_s, *f.cdemp);
    if (f.codcli) {
        add(u"C.CDEMP = ?"_s, f.empcad);
        add(u"R.CODCLI = ?"_s, *f.codcli);
    }
    if (f.vencli > 0)
        add(u"R.VENCLI = ?"_s, f.vencli);
    if (!f.usuario.trimmed().isEmpty())
        add(u"TRIM(B.CODUSU) = ?"_s, f.usuario.trimmed());
    if (comNF)
        onde << u"TRIM(COALESCE(R.NUMNF, '')) <> ''"_s;
    const QString coluna = f.data == FiltroDeRecebidas::Data::Vencimento ? u"R.VENTIT"_s
                           : f.data == FiltroDeRecebidas::Data::Movimento ? u"B.DTREGISTRO"_s
                                                                          : u"B.DTBAI"_s;
    if (f.ini)
        add(coluna + u" >= ?"_s, sql::bind(QVariant(f.ini->startOfDay())));
    if (f.fin)
        // The last day whole: up to the next day's 00:00, exclusive.
        add(coluna + u" < ?"_s, sql::bind(QVariant(f.fin->addDays(1).startOfDay())));
    QSqlQuery q = s.exec(
        u"SELECT B.AUTOCOD, R.AUTOCOD, R.CODEMP, B.EMPREC, B.CDEMP, R.CODCLI, R.NRTIT, R.SEQTIT, S.CDFPG_V, B.CDTPG, "
        "C.DECLI, "_s
            + NomeDoPortador(u"K"_s, u"B.PORTBAIXA"_s) + u", "
        "R.NUMNF, T.DETPG, B.OBS, B.CODUSU, V.DEVEN, R.STATIT, N.MODELO, N.SERIE, R.VALTIT, B.VALOR, E.JURDIA, "
        "N.VLNF, B.DTBAI, B.DTREGISTRO, R.VENTIT, N.EMIS "
        "FROM T_RECB B JOIN T_REC R ON R.AUTOCOD = B.CODREC AND R.CODEMP = B.EMPREC "
        "JOIN T_EMP E ON E.CDEMP = R.CODEMP "
        "LEFT JOIN T_CLI C ON C.CDCLI = R.CODCLI AND C.CDEMP = R.EMPCLI "
        "LEFT JOIN T_TPGTO T ON T.CDTPG = B.CDTPG "
        "LEFT JOIN T_VENDE V ON V.CDVEN = R.VENCLI "
        "LEFT JOIN T_VENDAS S ON S.NRVEN_V = R.NRVEN AND S.CDEMP_V = R.EMPVEN "
        // One invoice at most, so that a repeated invoice never repeats the settlement.
        "LEFT JOIN T_NFS N ON N.AUTOCOD = (SELECT MIN(N2.AUTOCOD) FROM T_NFS N2 WHERE "
        "CAST(N2.NUMNF AS VARCHAR(20)) = TRIM(R.NUMNF) AND N2.EMIS = R.DTREG AND N2.CDCLI = R.CODCLI) "
        "WHERE "_s +
            onde.join(u" AND "_s) + u" ORDER BY B.AUTOCOD"_s,
        v);
    QList<BaixaRecebida> lista;
    while (q.next()) {
        BaixaRecebida b;
        int i = 0;
        b.autocod = q.value(i++).toLongLong();
        b.codrec = q.value(i++).toLongLong();
        // Columns are read by position in runs of one type: whole numbers, texts, amounts, then
        // dates. A new column must take the same place in the SELECT and in its run here.
        for (int *n : {&b.codemp, &b.emprec, &b.cdemp, &b.codcli, &b.nrtit, &b.seqtit, &b.cdfpg, &b.cdtpg})
            *n = q.value(i++).toInt();
        for (QString *t : {&b.decli, &b.deban, &b.numnf, &b.detpg, &b.obs, &b.codusu, &b.deven, &b.statit, &b.modelo,
                           &b.serie})
            *t = TextoDaCelula(q.value(i++));
        for (Currency *c : {&b.valtit, &b.valor, &b.jurdia, &b.vlnf})
            *c = sql::money(q.value(i++));
        b.dtbai = sql::dateTime(q.value(i++));
        b.dtregistro = sql::dateTime(q.value(i++));
        b.ventit = sql::dateTime(q.value(i++)).date();
        b.emis = sql::dateTime(q.value(i++)).date();
        // A limit of 5 keeps settlements made five or more days after the due date; 0 switches the
        // test off. A negative limit such as -3 also lets in those paid up to three days early.
        if (f.diasDeAtraso != 0 && b.dias() < f.diasDeAtraso)
            continue;
        lista << b;
    }
    return lista;
}

// Settlements alike but for their title: one line with the amounts summed.
QList<BaixaRecebida> agrupar(const QList<BaixaRecebida> &baixas)
{
    using Chave = std::tuple<QString, QString, int, int, QDateTime, QString, QString, QString, QDate, qint64, QString,
                             QString, QString, QString, int, qint64, int, QString, int>;
    QMap<Chave, BaixaRecebida> linhas;
    QList<Chave> ordem;
    for (const BaixaRecebida &b : baixas) {
        // The title's number, due date and value stay out of the key, since a line spans several
        // titles. The note is part of it although the line shows a fixed text, so settlements with
        // different notes stay on separate lines.
        const Chave k{b.deven, b.obs,    b.codemp, b.cdemp,  b.dtbai,    b.decli,      b.deban,   b.numnf, b.emis, b.vlnf.raw(),
                      b.modelo, b.serie, b.detpg,  b.codusu, b.cdfpg,    b.jurdia.raw(), b.emprec, b.statit, b.codcli};
        auto it = linhas.find(k);
        if (it == linhas.end()) {
            BaixaRecebida g = b;
            g.autocod = 0;
            g.codrec = 0;
            g.nrtit = 0;
            g.seqtit = 0;
            g.ventit = QDate();
            g.obs = u"ASSOCIADO EM DIA"_s;
            // The title value is replaced by the amount settled, and both then grow in step:
            // settlements of 50 and 30 make a line with 80 in each.
            g.valtit = b.valor;
            g.agrupada = true;
            linhas.insert(k, g);
            ordem << k;
        } else {
            it->valor += b.valor;
            it->valtit += b.valor;
        }
    }
    QList<BaixaRecebida> r;
    for (const Chave &k : ordem)
        r << linhas.value(k);
    return r;
}

} // namespace

qint64 BaixaRecebida::dias() const
{
    // A grouped line has no due date of its own, so it counts 0 days late and yields no interest
    // in jurosAReceber.
    if (agrupada || !ventit.isValid() || !dtbai.isValid())
        return 0;
    return ventit.daysTo(dtbai.date());
}

Currency BaixaRecebida::jurosAReceber() const
{
    // Days beyond MaximoDeDiasDeAtraso are charged as that maximum.
    const qint64 d = std::min(dias(), MaximoDeDiasDeAtraso);
    if (d <= 0)
        return Currency();
    // `jurdia` works as a percentage per day on the title's value, without compounding: 200.00 at
    // 0.10 for 5 days gives 200 * 0.50 / 100 = 1.00.
    return valtit * (jurdia * d) / 100;
}

QList<BaixaRecebida> ListarRecebidas(Session &s, const FiltroDeRecebidas &f)
{
    QList<BaixaRecebida> lista = lerBaixas(s, f, f.comNF);
    if (f.agruparPorCliente)
        lista = agrupar(lista);
    // dtregistro is not in the grouping key, so a grouped line holds just the first settlement's
    // moment; such lines are sorted by dtbai, which all their members share.
    const bool movimento = f.data == FiltroDeRecebidas::Data::Movimento && !f.agruparPorCliente;
    // Stable sorting leaves equal rows in the order they arrived. Only the day is compared, so the
    // time of day does not outrank the name or invoice number. Invoice numbers compare as text,
    // "10" before "9".
    std::stable_sort(lista.begin(), lista.end(), [&](const BaixaRecebida &a, const BaixaRecebida &b) {
        const QDate da = (movimento ? a.dtregistro : a.dtbai).date();
        const QDate db = (movimento ? b.dtregistro : b.dtbai).date();
        if (da != db)
            return da < db;
        return f.ordem == FiltroDeRecebidas::Ordem::NotaFiscal ? a.numnf < b.numnf : a.decli < b.decli;
    });
    return lista;
}

TotaisDeRecebidas TotalizarRecebidas(const QList<BaixaRecebida> &lista)
{
    TotaisDeRecebidas t;
    for (const BaixaRecebida &b : lista) {
        t.recebido += b.valor;
        t.jurosAReceber += b.jurosAReceber();
        t.jurosRecebidos += b.jurosRecebidos();
    }
    t.baixas = lista.size();
    return t;
}

QList<RecebidoPorTipo> ResumirRecebidasPorTipo(Session &s, const FiltroDeRecebidas &f)
{
    QMap<int, RecebidoPorTipo> tipos;
    // comNF is passed as false, so the summary includes settlements without an invoice even when
    // the list is set to leave them out.
    for (const BaixaRecebida &b : lerBaixas(s, f, false)) {
        RecebidoPorTipo &t = tipos[b.cdtpg];
        t.cdtpg = b.cdtpg;
        t.detpg = b.detpg;
        t.total += b.valor;
    }
    QList<RecebidoPorTipo> r = tipos.values();
    std::stable_sort(r.begin(), r.end(),
                     [](const RecebidoPorTipo &a, const RecebidoPorTipo &b) { return a.total > b.total; });
    return r;
}

void AlterarObservacaoDaBaixa(Session &s, const BaixaRecebida &b, const QString &obs, bool podeAlterar)
{
    if (!podeAlterar)
        throw Error(u"Você não tem o direito \"Contas Recebidas - Alterar Observação\"."_s);
    if (b.agrupada)
        throw Error(u"Uma linha agrupada por cliente reúne várias baixas: desmarque \"Agrupar por Cliente\" para "
                    "alterar a observação de uma delas."_s);
    const int n = s.command(u"UPDATE T_RECB SET OBS = ?, DTSTA = ? WHERE AUTOCOD = ? AND CDEMP = ?"_s,
                            {sql::fit(u"T_RECB"_s, u"OBS"_s, obs), AgoraNoServidorLigado(s), b.autocod, b.cdemp});
    if (n == 0)
        throw Error(u"Esta baixa foi estornada em outro terminal: a observação não foi gravada."_s);
}

void EstornarBaixaRecebida(Session &s, const BaixaRecebida &b, const QString &usuario)
{
    if (b.agrupada)
        throw Error(u"Uma linha agrupada por cliente reúne várias baixas: desmarque \"Agrupar por Cliente\" para "
                    "estornar uma delas."_s);
    Transaction tx(s);
    // The amount is read again inside the transaction, not taken from the list, so the title is
    // reduced by what the settlement holds now. No row found means there is nothing left to
    // reverse.
    const QVariant valor = s.scalar(u"SELECT VALOR FROM T_RECB WHERE AUTOCOD = ? AND CDEMP = ?"_s + sql::forUpdate(s),
                                    {b.autocod, b.cdemp});
    if (!valor.isValid())
        throw Error(u"Esta baixa já foi estornada em outro terminal: nada foi alterado."_s);
    // A title with 150 received and a settlement of 50 goes back to 100 received and open, even if
    // other settlements remain. A cancelled title is not reopened.
    const int n = s.command(
        u"UPDATE T_REC SET DTSTA = ?, PCTIT = COALESCE(PCTIT, 0) - ?, STATIT = 'A', OBSTIT = ? "
        "WHERE AUTOCOD = ? AND CODEMP = ? AND STATIT <> 'C'"_s,
        {AgoraNoServidorLigado(s), sql::bind(sql::money(valor).toVariant()),
         sql::fit(u"T_REC"_s, u"OBSTIT"_s, u"tit em abe ref estorno baixa usuario "_s + usuario.trimmed().toUpper()),
         b.codrec, b.emprec});
    if (n == 0)
        throw Error(u"O título desta baixa foi cancelado: nada foi alterado."_s);
    // Deleted only once the title update has matched a row; an error above leaves before this line
    // and the commit, so the settlement is not removed without its title being corrected.
    s.command(u"DELETE FROM T_RECB WHERE AUTOCOD = ? AND CDEMP = ?"_s, {b.autocod, b.cdemp});
    tx.commit();
}

} // namespace vx::finance
