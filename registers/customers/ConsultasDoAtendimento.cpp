/*
 * Answers the customer service's questions with one SQL query per call and copies the rows into
 * plain structs. The period of the ranking and of the unattended customers comes from one helper,
 * which adds both the SQL conditions and the values to bind. The chart runs no query: it is built
 * from ranking lines already read.
 */
#include "registers/customers/ConsultasDoAtendimento.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

namespace Constants {
constexpr int CoresDoGrafico = 26;
}

// Writes a condition only for a valid date and appends its value in the same step, so the fragment
// must stand in the SQL where its placeholders follow those of the values already in `valores`.
// `coluna` goes into the text itself, so callers pass fixed column names.
QString periodo(const QString &coluna, QDate inicio, QDate fim, QVariantList &valores)
{
    QString s;
    if (inicio.isValid()) {
        s += u" AND %1 >= ?"_s.arg(coluna);
        valores << procedures::sql::bind(QDateTime(inicio, QTime(0, 0)));
    }
    if (fim.isValid()) {
        s += u" AND %1 <= ?"_s.arg(coluna);
        // The end is the last second of the day, so lines timed during that day still count.
        valores << procedures::sql::bind(QDateTime(fim, QTime(23, 59, 59)));
    }
    return s;
}

} // namespace

QList<LinhaDoRanking> ConsultasDoAtendimento::Ranking(QDate inicio, QDate fim)
{
    QVariantList v;
    // The fragment starts with AND, or is empty without dates; the query's `1 = 1` keeps the WHERE
    // valid in both cases.
    const QString onde = periodo(u"data"_s, inicio, fim, v);
    // One row per operator however his name was written on each line
    // (the screens store it in capitals; other paths kept blanks or case).
    QSqlQuery q = m_session.exec(u"SELECT UPPER(TRIM(operador)), COUNT(*), SUM(CASE WHEN st = 'R' THEN 1 ELSE 0 END), "
                                 "SUM(CASE WHEN st = 'A' THEN 1 ELSE 0 END) FROM t_ligcli WHERE 1 = 1"_s
                                     + onde + u" GROUP BY UPPER(TRIM(operador)) ORDER BY 2 DESC, 1"_s,
                                 v);
    QList<LinhaDoRanking> l;
    while (q.next())
        l << LinhaDoRanking{q.value(0).toString().trimmed(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt()};
    q.finish();
    return l;
}

shell::GraficoDemonstrativo ConsultasDoAtendimento::Grafico(const QList<LinhaDoRanking> &linhas, const QString &inicio,
                                                            const QString &fim)
{
    shell::GraficoDemonstrativo g;
    g.titulos = {u"Atendimentos por Técnico"_s, u"Período de "_s + inicio + u" a "_s + fim};
    g.tamanhoDaFonte = 14;
    int k = 0;
    for (const LinhaDoRanking &l : linhas) {
        // The colour advances before the line is tested, so a line left out still uses one up; the
        // 27th line gets 26 % 26 + 1 = 1 again.
        k = k % Constants::CoresDoGrafico + 1;
        if (l.atendimentos > 0)
            g.pontos << shell::PontoDoGrafico{l.operador, double(l.atendimentos), shell::cor(k)};
    }
    return g;
}

QList<ClienteSemAtendimento> ConsultasDoAtendimento::NaoAtendidos(const FiltroDosNaoAtendidos &f)
{
    const QString coluna = f.data == FiltroDosNaoAtendidos::Data::Retorno      ? u"l.retorno"_s
                           : f.data == FiltroDosNaoAtendidos::Data::Efetivacao ? u"l.dtst"_s
                                                                               : u"l.data"_s;
    QVariantList v;
    // The period sits inside the NOT EXISTS: a customer attended only outside it is listed, and
    // without dates only those with no attendance at all are. Once a date is given, a line whose
    // chosen date is NULL does not count as an attendance.
    QString sql = u"SELECT c.cdcli, c.decli, c.fonecli, c.emailcli, c.respcli, c.cdemp FROM t_cli c WHERE NOT EXISTS "
                  "(SELECT 1 FROM t_ligcli l WHERE l.cdcli = c.cdcli AND l.empcli = c.cdemp"_s
                  + periodo(coluna, f.inicio, f.fim, v) + u")"_s;
    if (f.comTituloEmAberto)
        sql += u" AND EXISTS (SELECT 1 FROM t_rec r WHERE r.codcli = c.cdcli AND r.empcli = c.cdemp AND r.statit = 'A')"_s;
    QSqlQuery q = m_session.exec(sql + u" ORDER BY c.cdcli"_s, v);
    QList<ClienteSemAtendimento> l;
    while (q.next())
        l << ClienteSemAtendimento{q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                                   q.value(3).toString().trimmed(), q.value(4).toString().trimmed(), q.value(5).toInt()};
    q.finish();
    return l;
}

QList<CompradorDoItem> ConsultasDoAtendimento::Compradores(int cditem, int mes, int ano)
{
    // The month is read as a half-open range: 12 and 2024 give from 1 December 2024 up to, but not
    // including, 1 January 2025. `mes` must be 1 to 12 for the date to be valid.
    const QDate inicio(ano, mes, 1);
    // The LEFT JOIN keeps sales without a customer row, summed under an empty name; customers of
    // the same name share one line. COALESCE keeps sales whose status is NULL, which `<> 'C'`
    // alone would drop.
    QSqlQuery q = m_session.exec(
        u"SELECT COALESCE(c.decli, ''), SUM(i.qtdesol_iv) FROM t_itsven i "
        "JOIN t_vendas v ON v.nrven_v = i.nrven_iv AND v.cdemp_v = i.empven "
        "LEFT JOIN t_cli c ON c.cdcli = v.cdcli_v AND c.cdemp = v.empcli "
        "WHERE i.cditem_iv = ? AND COALESCE(v.status_v, '') <> 'C' AND v.emisven_v >= ? AND v.emisven_v < ? "
        "GROUP BY COALESCE(c.decli, '') ORDER BY 2 DESC"_s,
        {cditem, procedures::sql::bindDate(inicio), procedures::sql::bindDate(inicio.addMonths(1))});
    QList<CompradorDoItem> l;
    while (q.next())
        l << CompradorDoItem{q.value(0).toString().trimmed(), Currency::fromVariant(q.value(1))};
    q.finish();
    return l;
}

} // namespace vx::registers
