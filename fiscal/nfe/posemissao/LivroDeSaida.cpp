/*
 * Checks, stores and deletes lines of the output book in T_LVSAI, and supplies month names, a
 * starting competence and CFOP data for them. A save first checks month and year, then turns the
 * typed text into bound values, and only then runs one UPDATE or INSERT, so a refused line leaves
 * the table untouched. The functions keep no data of the lines between calls; the caller's Session
 * does the database work.
 */
#include "fiscal/nfe/posemissao/LivroDeSaida.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::nfe {

namespace {

namespace sql = procedures::sql;

// An empty number box is 0, as the values are.
qlonglong numeroDaNota(const QString &texto, const QString &campo)
{
    if (texto.trimmed().isEmpty())
        return 0;
    bool ok = false;
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    // The whole text must be a whole number: "12a" and "1,5" fail the conversion, and "-3" fails
    // the sign test. `campo` only names the box in the message.
    if (!ok || n < 0)
        throw Error(u"\"%1\" não é um número válido para %2."_s.arg(texto.trimmed(), campo));
    return n;
}

QVariant data(const std::optional<QDate> &d)
{
    // A missing or invalid date is bound as a null typed as text, a real one as the start of its
    // day.
    return d && d->isValid() ? sql::bind(d->startOfDay()) : QVariant(QMetaType::fromType<QString>());
}

} // namespace

const QStringList &MesesDaCompetencia()
{
    static const QStringList meses{u"JAN"_s, u"FEV"_s, u"MAR"_s, u"ABR"_s, u"MAI"_s, u"JUN"_s,
                                   u"JUL"_s, u"AGO"_s, u"SET"_s, u"OUT"_s, u"NOV"_s, u"DEZ"_s};
    return meses;
}

QDate CompetenciaPadrao(const QDate &hoje)
{
    // Qt clips a day the target month lacks, so 31 March gives the end of February and not a date
    // in March; the day is then set to 1.
    const QDate anterior = hoje.addMonths(-1);
    return QDate(anterior.year(), anterior.month(), 1);
}

CfopDoLivro LerCfopDoLivro(Session &session, const QString &cfop)
{
    if (cfop.trimmed().isEmpty())
        return {};
    QSqlQuery q = session.exec(u"SELECT DECFOP, ICMSCFOP FROM T_CFOP WHERE CDCFOP = ?"_s, {cfop.trimmed()});
    if (!q.next())
        return {};
    return {q.value(0).toString().trimmed(), Currency::fromVariant(q.value(1))};
}

qlonglong GravarLinhaDoLivroDeSaida(Session &session, const LinhaDoLivroDeSaida &l)
{
    if (l.mes < 1 || l.mes > 12)
        throw Error(u"Informe o mês da competência."_s);
    if (l.ano < 2000 || l.ano > 2050)
        throw Error(u"Informe o ano da competência (de 2000 a 2050)."_s);
    // The order must follow the columns of both statements below, because the placeholders are
    // positional. REF gets the first day of the competence month: month 3 of 2024 is bound as
    // 2024-03-01.
    const QVariantList valores{l.cdemp,
                               numeroDaNota(l.nfini, u"Nota inicial"_s),
                               numeroDaNota(l.nffin, u"Nota final"_s),
                               l.serie.trimmed(),
                               l.cfop.trimmed(),
                               data(l.dtemi),
                               data(l.dtsai),
                               l.vcont.toVariant(),
                               l.bcalc.toVariant(),
                               l.aliq.toVariant(),
                               l.icms.toVariant(),
                               l.bcsubs.toVariant(),
                               l.icmsubs.toVariant(),
                               l.isentas.toVariant(),
                               l.outros.toVariant(),
                               l.tpdoc.trimmed(),
                               sql::bind(QDate(l.ano, l.mes, 1).startOfDay()),
                               l.estnf.trimmed()};
    if (l.autocod) {
        QVariantList v = valores;
        // The key goes last, as WHERE holds the final placeholder.
        v << *l.autocod;
        session.command(u"UPDATE T_LVSAI SET CDEMP = ?, NFINI = ?, NFFIN = ?, SERIE = ?, CFOP = ?, DTEMI = ?, DTSAI = ?, "
                        "VCONT = ?, BCALC = ?, ALIQ = ?, ICMS = ?, BCSUBS = ?, ICMSUBS = ?, ISENTAS = ?, OUTROS = ?, "
                        "TPDOC = ?, REF = ?, ESTNF = ? WHERE AUTOCOD = ?"_s,
                        v);
        return *l.autocod;
    }
    QSqlQuery q = session.exec(u"INSERT INTO T_LVSAI (CDEMP, NFINI, NFFIN, SERIE, CFOP, DTEMI, DTSAI, VCONT, BCALC, ALIQ, "
                               "ICMS, BCSUBS, ICMSUBS, ISENTAS, OUTROS, TPDOC, REF, ESTNF) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                               "?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING AUTOCOD"_s,
                               valores);
    if (!q.next())
        throw Error(u"A linha do livro de saída não foi gravada."_s);
    return q.value(0).toLongLong();
}

void ExcluirLinhaDoLivroDeSaida(Session &session, qlonglong autocod, int cdemp)
{
    // With the company in the condition, a key stored under another company matches no row and is
    // refused like an unknown one.
    if (session.command(u"DELETE FROM T_LVSAI WHERE AUTOCOD = ? AND CDEMP = ?"_s, {autocod, cdemp}) != 1)
        throw Error(u"A linha do livro de saída não foi encontrada."_s);
}

} // namespace vx::nfe
