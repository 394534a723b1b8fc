/*
 * Turns dates, whole numbers and texts into literals ready to be pasted into a statement, and
 * holds small text and condition helpers beside them. Date texts are first parsed by readDateTime,
 * then take the same path as QDate and QDateTime values: the validity check, the engine's layout,
 * and the quotes last. The overloads given a Dialect write ISO text for SQLite and hand over to
 * the plain ones for any other engine. Nothing here keeps state, and input that cannot be
 * converted raises Error.
 */
#include "core/db/SqlUtil.h"

#include "core/util/Dates.h"
#include "core/util/Error.h"
#include "core/util/Numbers.h"

namespace vx {

namespace {

// Indexed by month minus one. An invalid QDate has month 0, which would read before the array, so
// requireValid must run before dayMonthYear.
const char *const Months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Inner quotes are doubled before the outer pair goes on, so only inner ones are escaped: D'Avila
// becomes 'D''Avila'.
QString quoted(const QString &text)
{
    QString t = text;
    t.replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

QString dayMonthYear(const QDate &d)
{
    return QStringLiteral("%1-%2-%3").arg(d.day()).arg(QLatin1String(Months[d.month() - 1])).arg(d.year());
}

QString hourMinuteSecond(const QTime &t)
{
    return QStringLiteral("%1:%2:%3").arg(t.hour()).arg(t.minute()).arg(t.second());
}

// Must never return: readDateTime dereferences its optional date right after this check.
[[noreturn]] void notADate(const QString &text)
{
    throw Error(QStringLiteral("'%1' não é uma data válida.").arg(text));
}

void requireValid(const QDate &d)
{
    if (!d.isValid())
        throw Error(QStringLiteral("Data inválida para a instrução SQL."));
}

// A Brazilian date with an optional "hh:mm[:ss]" after a blank.
QDateTime readDateTime(const QString &text)
{
    // "05/01/2024 9:5" splits at the first blank into the date and "9:5", which gives 09:05:00;
    // without a time part the result is midnight.
    const QString t = text.trimmed();
    const qsizetype blank = t.indexOf(u' ');
    const QString datePart = blank < 0 ? t : t.left(blank);
    const auto date = LerData(datePart);
    if (!date)
        notADate(text);
    QTime time(0, 0);
    if (blank >= 0) {
        const QStringList parts = t.mid(blank + 1).trimmed().split(u':');
        if (parts.size() < 2 || parts.size() > 3)
            notADate(text);
        int values[3] = {0, 0, 0};
        for (int i = 0; i < parts.size(); ++i) {
            bool ok = false;
            values[i] = parts[i].toInt(&ok);
            // At most two characters a part, so "9:005" is refused here, while "24:00" passes and
            // is refused by the QTime check below.
            if (!ok || parts[i].isEmpty() || parts[i].size() > 2)
                notADate(text);
        }
        time = QTime(values[0], values[1], values[2]);
        if (!time.isValid())
            notADate(text);
    }
    return QDateTime(*date, time);
}

} // namespace

QString TSQLUtil::SQLDate(const QDate &valor)
{
    requireValid(valor);
    return quoted(dayMonthYear(valor));
}

QString TSQLUtil::SQLDate(const QDateTime &valor)
{
    return SQLDate(valor.date());
}

// The time is dropped from the literal but still has to be valid: "05/01/2024 25:00" raises Error.
QString TSQLUtil::SQLDate(const QString &valor)
{
    return SQLDate(readDateTime(valor));
}

QString TSQLUtil::SQLDateTime(const QDateTime &valor)
{
    requireValid(valor.date());
    return quoted(dayMonthYear(valor.date()) + u' ' + hourMinuteSecond(valor.time()));
}

QString TSQLUtil::SQLDateTime(const QString &valor)
{
    return SQLDateTime(readDateTime(valor));
}

QString TSQLUtil::SQLDate(const QDateTime &valor, const Dialect &dialect)
{
    if (!dialect.isSQLite())
        return SQLDate(valor);
    requireValid(valor.date());
    // Zero-padded, so that for four-digit years comparing the texts orders them as dates.
    return quoted(valor.date().toString(QStringLiteral("yyyy-MM-dd")));
}

QString TSQLUtil::SQLDateTime(const QDateTime &valor, const Dialect &dialect)
{
    if (!dialect.isSQLite())
        return SQLDateTime(valor);
    requireValid(valor.date());
    return quoted(valor.date().toString(QStringLiteral("yyyy-MM-dd")) + u' '
                  + valor.time().toString(QStringLiteral("HH:mm:ss")));
}

// The result goes into the statement without quotes, so nothing but a sign and digits may pass.
// Sign and leading zeros stay as typed ("+007"), and the size of the number is not checked.
QString TSQLUtil::SQLInteger(const QString &valor)
{
    const QString t = valor.trimmed();
    if (t.isEmpty())
        return QStringLiteral("NULL");
    qsizetype i = (t[0] == u'+' || t[0] == u'-') ? 1 : 0;
    if (i == t.size())
        throw Error(QStringLiteral("'%1' não é um valor inteiro válido.").arg(t));
    // Compared with '0' to '9' directly, since QChar::isDigit would also accept the digits of
    // other scripts.
    for (; i < t.size(); ++i)
        if (t[i].unicode() < u'0' || t[i].unicode() > u'9')
            throw Error(QStringLiteral("'%1' não é um valor inteiro válido.").arg(t));
    return t;
}

QString TSQLUtil::SQLString(const QString &valor)
{
    QString t = valor.trimmed();
    t.remove(QChar(u'\0'));
    // Tested after the NULs are removed, so a text made only of them also gives NULL.
    if (t.isEmpty())
        return QStringLiteral("NULL");
    return quoted(t);
}

QString SubstituiTudo(const QString &texto, const QString &antigo, const QString &novo)
{
    // QString::replace with an empty search text would insert `novo` around every character.
    if (antigo.isEmpty())
        return texto;
    QString out = texto;
    out.replace(antigo, novo, Qt::CaseSensitive);
    return out;
}

QString Substitui(const QString &texto, const QString &antigo, const QString &novo)
{
    return SubstituiTudo(texto, antigo, novo);
}

// Both results are already evaluated by the caller; this only picks one. An invalid QVariant or an
// empty text as the condition raises Error.
QVariant IIfVar(const QVariant &condicao, const QVariant &seVerdadeiro, const QVariant &seFalso)
{
    bool value = false;
    switch (condicao.typeId()) {
    case QMetaType::Bool:
        value = condicao.toBool();
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Long:
        value = condicao.toLongLong() != 0;
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        value = condicao.toDouble() != 0;
        break;
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString t = condicao.toString().trimmed();
        bool ok = false;
        // Read in the C locale: "0.00" is false and "0.5" true, but "0,5" is no number and raises
        // Error.
        const double number = t.toDouble(&ok);
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            value = true;
        else if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            value = false;
        else if (ok)
            value = number != 0;
        else
            throw Error(QStringLiteral("Não foi possível converter o valor '%1' em lógico.").arg(t));
        break;
    }
    default:
        throw Error(QStringLiteral("Não foi possível converter o valor '%1' em lógico.").arg(condicao.toString()));
    }
    return value ? seVerdadeiro : seFalso;
}

// A decimal point goes too: "12.5" becomes "125", so the text must use the comma for decimals.
QString TiraPontos(const QString &texto)
{
    QString out = texto;
    out.remove(u'.');
    return out;
}

QString TrocaPontoVirgula(const QString &texto)
{
    return InvertePontoVirgula(texto);
}

} // namespace vx
