/*
 * Writes cash-book rows to T_FLUXOCX and keeps writers who are not administrators off days already
 * closed. GravarNoLivroCaixa first refuses a malformed row, then has ExigirDiaAberto look the day
 * up through DiaFechado, and only then inserts. Refusals are thrown as Error before anything is
 * written here, so the caller's transaction decides the fate of its other work.
 */
#include "finance/receivables/LivroCaixa.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"

using namespace Qt::StringLiterals;

namespace vx::finance {

// The range is half-open so that rows carrying a time of day count too: 10/03 runs from 10/03
// 00:00 up to, but not including, 11/03 00:00. One closed row is enough.
bool DiaFechado(Session &session, int cdemp, int codpor, const QDate &dia)
{
    namespace sql = procedures::sql;
    return session
        .scalar(u"SELECT 1 FROM T_FLUXOCX WHERE CODPOR = ? AND CDEMP = ? AND DATALAN >= ? AND DATALAN < ? AND "
                "FECHAMOV = 'S'"_s,
                {codpor, cdemp, sql::bind(dia.startOfDay()), sql::bind(dia.addDays(1).startOfDay())})
        .isValid();
}

void ExigirDiaAberto(Session &session, const LancamentoNoCaixa &l)
{
    // An administrator or a missing date skips the query. GravarNoLivroCaixa has already refused a
    // missing date by the time it calls this.
    if (!l.administrador && l.datalan.isValid() && DiaFechado(session, l.cdemp, l.codpor, l.datalan))
        throw Error(u"O movimento do dia %1 do portador %2 já foi fechado: só um administrador pode lançar, alterar ou "
                    "excluir lançamentos nele."_s.arg(l.datalan.toString(u"dd/MM/yyyy"_s))
                        .arg(l.codpor));
}

qint64 GravarNoLivroCaixa(Session &session, const LancamentoNoCaixa &l)
{
    RequireTransaction(session, "GravarNoLivroCaixa");
    if (!l.datalan.isValid())
        throw Error(u"O lançamento do caixa \"%1\" está sem data; nada foi gravado."_s.arg(l.histo.trimmed()));
    if (l.status != u"C"_s && l.status != u"D"_s)
        throw Error(u"O lançamento do caixa \"%1\" precisa ser de crédito (C) ou débito (D)."_s.arg(l.histo.trimmed()));
    if (l.valor.isNegative())
        throw Error(u"O lançamento do caixa \"%1\" tem valor negativo; nada foi gravado."_s.arg(l.histo.trimmed()));
    ExigirDiaAberto(session, l);
    namespace sql = procedures::sql;
    const QString t = u"T_FLUXOCX"_s;
    sql::Columns colunas{
        {u"CDEMP"_s, l.cdemp},
        {u"CODUSU"_s, sql::fit(t, u"CODUSU"_s, l.codusu.trimmed())},
        {u"DATALAN"_s, sql::bind(l.datalan.startOfDay())},
        {u"NUMDOC"_s, sql::fit(t, u"NUMDOC"_s, l.numdoc.trimmed())},
        {u"CODRED"_s, l.codred},
        {u"CDTPG"_s, l.cdtpg},
        {u"HISTO"_s, sql::fit(t, u"HISTO"_s, l.histo)},
        {u"VALOR"_s, l.valor.toVariant()},
        {u"STATUS"_s, l.status},
        {u"CODPOR"_s, l.codpor},
        {u"TRANSFSN"_s, l.transfSN},
        {u"TPIMP"_s, l.tpimp.isEmpty() ? sql::bind({}) : QVariant(l.tpimp)},
    };
    // Without a registration moment both columns stay out of the INSERT altogether.
    if (l.registro.isValid())
        colunas << qMakePair(u"DATAREG"_s, sql::bind(l.registro)) << qMakePair(u"DTSTATUS"_s, sql::bind(l.registro));
    return sql::insert(session, t, colunas, u"NRLAN"_s).toLongLong();
}

} // namespace vx::finance
