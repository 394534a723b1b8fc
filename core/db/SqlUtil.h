#pragma once

#include "core/db/Dialect.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace vx {

// SQL literals for values the program itself computed (dates, counters,
// codes held in variables) where a statement must carry a literal. Values
// from users, files or peers go in as bound parameters instead; nothing
// builds a WHERE from a user's text with these.
class TSQLUtil
{
public:
    TSQLUtil() = delete;

    // '5-JAN-2024': day and year without leading zeros, the English month
    // abbreviation. PostgreSQL reads this form whatever its DateStyle.
    static QString SQLDate(const QDateTime &valor);
    static QString SQLDate(const QDate &valor);
    // A Brazilian date text ("dd/mm/yyyy", optionally with a time); raises
    // vx::Error when it is no date.
    static QString SQLDate(const QString &valor);
    // '5-JAN-2024 9:5:7': the time without leading zeros, seconds truncated.
    static QString SQLDateTime(const QDateTime &valor);
    static QString SQLDateTime(const QString &valor);

    // The same literals as each engine stores and compares them: SQLite
    // keeps dates as ISO text ('2024-01-05', '2024-01-05 09:05:07'),
    // PostgreSQL takes the forms above.
    static QString SQLDate(const QDateTime &valor, const Dialect &dialect);
    static QString SQLDateTime(const QDateTime &valor, const Dialect &dialect);

    // The trimmed text when it is a whole number (optional sign, digits);
    // NULL when empty; anything else raises vx::Error.
    static QString SQLInteger(const QString &valor);
    // The trimmed text in single quotes with every quote inside doubled;
    // NULL when the trimmed text is empty. NUL characters, which no engine
    // keeps inside a text, are dropped.
    static QString SQLString(const QString &valor);
};

// Every occurrence of `antigo` replaced, case-sensitive.
QString SubstituiTudo(const QString &texto, const QString &antigo, const QString &novo);
QString Substitui(const QString &texto, const QString &antigo, const QString &novo);
// The condition converted to a Boolean (true/false texts in any case,
// numbers and numeric texts by being non-zero) selects a value; a condition
// that converts to no Boolean raises vx::Error.
QVariant IIfVar(const QVariant &condicao, const QVariant &seVerdadeiro, const QVariant &seFalso);
// Every "." removed ("1.234,56" gives "1234,56").
QString TiraPontos(const QString &texto);
// "." and "," exchanged in one pass; a text of one blank is returned unchanged.
QString TrocaPontoVirgula(const QString &texto);

} // namespace vx
