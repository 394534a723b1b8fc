/*
 * Reads and checks dates typed day first and does small calendar sums. Both text parsers cut the
 * input into pieces, demand plain digits in each and leave the verdict to QDate, so 31/02 fails
 * there. Month lengths use a local every-fourth-year leap rule while the parsers follow QDate's
 * calendar, so the two disagree about 29 February 2100.
 */
#include "core/util/Dates.h"

#include "core/util/Error.h"

namespace vx {

namespace {

// Compares code units because QChar::isDigit would also admit digits of other scripts. An empty
// piece, as in "1//2024", fails too.
bool allDigits(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return false;
    return true;
}

bool isLeap(int year) { return year % 4 == 0; }

} // namespace

std::optional<QDate> LerData(const QString &texto, const Clock &relogio)
{
    const QStringList parts = texto.trimmed().split(u'/');
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    for (const QString &p : parts)
        if (!allDigits(p))
            return std::nullopt;
    if (parts[0].size() > 2 || parts[1].size() > 2 || (parts.size() == 3 && parts[2].size() > 4))
        return std::nullopt;
    const int currentYear = relogio.today().year();
    // With no year typed, "29/02" is a date only when the clock's year is a leap year.
    int year = currentYear;
    if (parts.size() == 3) {
        year = parts[2].toInt();
        if (parts[2].size() <= 2) {
            // The year first lands in the clock's century, then moves by at most one: with the
            // clock in 2025, 75 stays 2075 but 76 becomes 2076 and drops to 1976.
            year += currentYear - currentYear % 100;
            if (year < currentYear - 50)
                year += 100;
            else if (year > currentYear + 50)
                year -= 100;
        }
    }
    const QDate d(year, parts[1].toInt(), parts[0].toInt());
    if (!d.isValid() || year < 1)
        return std::nullopt;
    return d;
}

bool DataValida(const QString &texto)
{
    const QChar separator = u'/';
    if (!texto.contains(separator))
        return false;
    QString rest = texto;
    rest.remove(separator);
    QString t;
    // Length alone tells the forms apart once the slashes are gone: "01/02/25" leaves 010225 and
    // becomes 01/02/2025, while "1/1/2025" leaves 112025, is read as 11/20/2025 and fails on month
    // 20.
    if (rest.trimmed().size() == 6) {
        const QString r = rest.trimmed();
        t = r.mid(0, 2) + separator + r.mid(2, 2) + separator + QStringLiteral("20") + r.mid(4, 2);
    } else if (rest.size() == 8) {
        t = rest.mid(0, 2) + separator + rest.mid(2, 2) + separator + rest.mid(4, 4);
    } else {
        return false;
    }
    const QStringList parts = t.split(separator);
    if (parts.size() != 3 || !allDigits(parts[0]) || !allDigits(parts[1]) || !allDigits(parts[2]))
        return false;
    const QDate d(parts[2].toInt(), parts[1].toInt(), parts[0].toInt());
    if (!d.isValid() || d.year() < 1)
        return false;
    return d.toString(QStringLiteral("dd/MM/yyyy")) == t;
}

bool ExigeDataValida(const QString &texto, const Clock &relogio)
{
    if (!LerData(texto, relogio))
        throw Error(QStringLiteral("Data Inválida"));
    return true;
}

QString DiasDoMes(const QString &mesAno)
{
    const QString month = mesAno.mid(0, 2);
    static const QStringList longMonths = {QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("05"),
                                           QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("10"),
                                           QStringLiteral("12")};
    if (longMonths.contains(month))
        return QStringLiteral("31");
    if (month != u"02")
        return QStringLiteral("30");
    const QString yearText = mesAno.mid(2, 4);
    bool ok = false;
    const int year = yearText.trimmed().toInt(&ok);
    if (!ok)
        throw Error(QStringLiteral("'%1' não é um valor inteiro válido.").arg(yearText));
    return isLeap(year) ? QStringLiteral("29") : QStringLiteral("28");
}

int DiasNoMes(const QDate &data)
{
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int m = data.month();
    // An invalid QDate reports month 0, which must not index the table.
    if (m < 1 || m > 12)
        return 0;
    return m == 2 && isLeap(data.year()) ? 29 : Days[m - 1];
}

int IdadeEmAnos(const QDate &posterior, const QDate &anterior)
{
    // 365.25 days are 1461 quarter days, so the division is exact in integers.
    const qint64 days = anterior.daysTo(posterior);
    // Truncates: 365 days give 1460 / 1461 = 0 and 366 give 1464 / 1461 = 1.
    return int(days * 4 / 1461);
}

QDate UltimoDiaMesAnterior(const Clock &relogio)
{
    const QDate today = relogio.today();
    // Stepping back from day 1 lets QDate cross the year: any day of January gives 31 December.
    return QDate(today.year(), today.month(), 1).addDays(-1);
}

} // namespace vx
