/*
 * Lists the open receivables that match the counter's search boxes, each with the amount owed on a
 * given day. The filter's texts and dates become SQL conditions with bound values, the rows are
 * read by position, and the finance rule computes the total due. Typed dates are checked
 * separately by DataDaCaixa.
 */
#include "sales/counter/TitulosParaBaixar.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/util/Error.h"
#include "finance/receivables/ValorDevido.h"
#include "core/db/ValoresSql.h"
#include "sales/counter/ConsultaDePrecos.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::sales {

// The copy without "_" and "/" only tells whether anything was typed; parsing uses the original
// text. So "__/__/____" gives no date, while "12/0_/2024" throws.
std::optional<QDate> DataDaCaixa(const QString &texto, const QString &nomeDaCaixa)
{
    QString t = texto;
    t.remove(u'_');
    if (t.remove(u'/').trimmed().isEmpty())
        return std::nullopt;
    const QDate d = QDate::fromString(texto.trimmed(), u"dd/MM/yyyy"_s);
    if (!d.isValid())
        throw Error(u"\"%1\" não é uma data válida em %2. Informe a data como dd/mm/aaaa."_s.arg(texto.trimmed(),
                                                                                               nomeDaCaixa));
    return d;
}

QList<TituloParaBaixar> TitulosParaBaixar(Session &session, const FiltroDeTitulos &f, int codcons, const QDate &hoje)
{
    // CDTPG IS NULL is tested on its own because NULL NOT IN (...) is not true and would drop
    // those titles. COALESCE does the same for titles without a customer, which count as customer
    // 0.
    QString sql = u"SELECT R.AUTOCOD, R.NRTIT, R.SEQTIT, R.NOSSONUM, R.CODCLI, C.DECLI, R.VENTIT, R.VALTIT, "
                  "R.JURDIA, R.MULVEN, R.VLDESC, R.PCTIT FROM T_REC R LEFT JOIN T_CLI C ON C.CDCLI = R.CODCLI "
                  "WHERE R.STATIT = 'A' AND COALESCE(R.CODCLI, 0) <> ? AND (R.CDTPG IS NULL OR R.CDTPG NOT IN "
                  "(SELECT T.CDTPG FROM T_TPGTO T WHERE T.DUP_POR_PARCCND = 'C'))"_s;
    // Values are bound by position: codcons comes first, and each condition below must append its
    // text and its value together.
    QVariantList v{codcons};
    // The whole text must be a number, so "12a" throws before any query runs.
    auto numero = [](const QString &texto, const QString &caixa) {
        bool ok = false;
        const qint64 n = texto.toLongLong(&ok);
        if (!ok)
            throw Error(u"Informe somente números em %1."_s.arg(caixa));
        return n;
    };
    if (!f.cliente.trimmed().isEmpty()) {
        sql += u" AND R.CODCLI = ?"_s;
        v << numero(f.cliente.trimmed(), u"Cliente"_s);
    }
    if (!f.nossoNumero.trimmed().isEmpty()) {
        sql += u" AND R.NOSSONUM = ?"_s;
        v << f.nossoNumero.trimmed();
    }
    if (!f.titulo.trimmed().isEmpty()) {
        sql += u" AND R.NRTIT = ?"_s;
        v << numero(f.titulo.trimmed(), u"Título"_s);
    }
    if (!f.parcela.trimmed().isEmpty()) {
        sql += u" AND R.SEQTIT = ?"_s;
        v << numero(f.parcela.trimmed(), u"Parcela"_s);
    }
    if (f.vencimentoDe) {
        sql += u" AND R.VENTIT >= ?"_s;
        v << sql::data(*f.vencimentoDe);
    }
    // A due date stored with a time still falls on its day.
    if (f.vencimentoAte) {
        // A limit of 10 March becomes "before 11 March", which keeps a title due on 10 March at
        // 15:30.
        sql += u" AND R.VENTIT < ?"_s;
        v << sql::data(f.vencimentoAte->addDays(1));
    }
    if (!f.codigoDeBarras.trimmed().isEmpty()) {
        // The barcode is compared as typed: no wildcard added, none typed.
        sql += u" AND R.barcode LIKE ? ESCAPE '\\'"_s;
        v << EscaparLike(f.codigoDeBarras.trimmed());
    }
    sql += u" ORDER BY R.VENTIT, R.NRTIT, R.SEQTIT"_s;
    QSqlQuery q = session.exec(sql, v);
    QList<TituloParaBaixar> out;
    while (q.next()) {
        TituloParaBaixar t;
        t.autocod = q.value(0).toInt();
        t.nrtit = q.value(1).toInt();
        t.seqtit = q.value(2).toInt();
        t.nossonumero = q.value(3).toString().trimmed();
        t.cdcli = q.value(4).toInt();
        t.decli = q.value(5).toString().trimmed();
        t.ventit = sql::lerData(q.value(6));
        t.valtit = sql::lerDinheiro(q.value(7));
        // Interest, fine and discount only feed the calculation; the result keeps just the total.
        // The day is the caller's hoje, not the clock.
        finance::TituloDevido devido;
        devido.valtit = t.valtit;
        devido.jurdia = sql::lerDinheiro(q.value(8));
        devido.mulven = sql::lerDinheiro(q.value(9));
        devido.vldesc = sql::lerDinheiro(q.value(10));
        devido.pctit = sql::lerDinheiro(q.value(11));
        devido.ventit = t.ventit;
        t.devido = finance::CalcularValorDevido(devido, hoje).total;
        out << t;
    }
    return out;
}

QString NomeDoCliente(Session &session, int cdcli)
{
    return session.scalar(u"SELECT DECLI FROM T_CLI WHERE CDCLI = ?"_s, {cdcli}).toString().trimmed();
}

} // namespace vx::sales
