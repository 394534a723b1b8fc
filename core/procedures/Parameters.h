#pragma once

#include "core/util/Currency.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVarLengthArray>
#include <QVariant>

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vx::procedures {

// The declared type of a procedure parameter. A value passed in is converted
// to it as the original's server did on the call: texts cut to their length,
// decimals rounded half away from zero to their scale (past the four of
// vx::Currency too, from the digits given), integers and dates parsed from
// text; a value that cannot be converted, or a decimal too large for its
// precision, is refused.
enum class ParamKind { Int, Text, Decimal, DateTime };

struct ParamDecl
{
    const char *name; // as the procedure names it, without "@"
    ParamKind kind;
    int size = 0;  // characters of a text, precision of a decimal
    int scale = 0; // decimals of a decimal
};

constexpr ParamDecl pInt(const char *n) { return {n, ParamKind::Int}; }
constexpr ParamDecl pText(const char *n, int len) { return {n, ParamKind::Text, len}; }
constexpr ParamDecl pDec(const char *n, int p, int s) { return {n, ParamKind::Decimal, p, s}; }
constexpr ParamDecl pDate(const char *n) { return {n, ParamKind::DateTime}; }

// The inputs of one call, by parameter name (with or without "@", any case).
// An input that is not given is NULL, as a NULL passed explicitly.
class Parameters
{
public:
    // A name's key (key() in UTF-8) and its value; a name given again
    // replaces the value. The key is a short text held in place: a call
    // gives a dozen names, and a QString for each would be allocated.
    using Entry = std::pair<std::string, QVariant>;

    Parameters() = default;
    Parameters(std::initializer_list<std::pair<const char *, QVariant>> values);

    // Room for `count` names in all, for a caller that adds some to those given.
    void reserve(std::size_t count) { m_values.reserve(count); }
    Parameters &set(const QString &name, const QVariant &value);
    Parameters &operator()(const char *name, const QVariant &value);
    bool contains(const QString &name) const { return find(keyText(name)) >= 0; }
    QVariant value(const QString &name) const;
    // The value given for a name written in the program (a NULL when not
    // given), read in place: every item of a sale looks one up.
    const QVariant &value(const char *name) const;
    // In the order the names were first given.
    const std::vector<Entry> &values() const { return m_values; }

    static QString key(const QString &name);
    // The same for a name given as Latin-1 text.
    static QString key(const char *name);

private:
    static std::string keyText(const char *name);
    static std::string keyText(const QString &name);
    qsizetype find(const std::string &key) const;
    void put(std::string key, const QVariant &value);

    // A call takes a few dozen inputs at most: kept in a list, found by
    // comparing keys, which costs less than hashing each of them (a sale
    // gives a dozen inputs for each of its items and lines).
    std::vector<Entry> m_values;
};

// The inputs of one call converted to the declared types: ints as qint64,
// texts as QString, decimals as vx::Currency (one with a decimal set past
// the fourth, which the parameter's scale keeps, as its exact text: "12.345678"),
// dates as QDateTime; NULL stays an invalid QVariant. Names not declared by the procedure are refused, so a
// misspelt parameter cannot be lost silently.
class Arguments
{
public:
    Arguments(const char *procedure, std::span<const ParamDecl> signature, const Parameters &given);
    // A call whose inputs are given by their place in the signature, one
    // by one (give()), for a caller that holds them in their declared types
    // already: no names to look up. `room` is how many are given at most.
    Arguments(const char *procedure, std::span<const ParamDecl> signature, qsizetype room);
    // The signature's `index`-th input, already of its declared type (an
    // int, a text, a decimal, a date, as the place is declared), refused as
    // a named input is; each place is given once.
    void give(qsizetype index, qint64 value);
    void give(qsizetype index, QString value);
    void give(qsizetype index, Currency value);
    void give(qsizetype index, const QDateTime &value);

    QVariant operator[](const char *name) const;
    bool isNull(const char *name) const { return !at(indexOf(name)).isValid(); }
    qint64 toInt(const char *name, qint64 ifNull = 0) const { return toIntAt(indexOf(name), ifNull); }
    QString toText(const char *name) const { return toTextAt(indexOf(name)); }
    Currency toCurrency(const char *name) const { return toCurrencyAt(indexOf(name)); }
    QDateTime toDateTime(const char *name) const;

    // The place of a parameter in a signature (-1: none of its names), for
    // a caller that reads the same inputs of many calls: found once, each
    // call's value is then read by place.
    static qsizetype indexIn(std::span<const ParamDecl> signature, const char *name);
    qint64 toIntAt(qsizetype index, qint64 ifNull = 0) const;
    QString toTextAt(qsizetype index) const;
    Currency toCurrencyAt(qsizetype index) const;

    // The value of the signature's n-th parameter (NULL past its end).
    const QVariant &at(qsizetype index) const
    {
        static const QVariant none;
        if (index < 0 || index >= m_slots.size())
            return none;
        const qint16 slot = m_slots[index];
        return slot < 0 ? none : m_values.at(slot);
    }
    // Whether the signature's n-th parameter was given (a NULL given is).
    bool given(qsizetype index) const { return index >= 0 && index < m_slots.size() && m_slots[index] >= 0; }
    std::span<const ParamDecl> signature() const { return m_signature; }
    const char *procedure() const { return m_procedure; }

private:
    qsizetype indexOf(const char *name) const;

    const char *m_procedure;
    std::span<const ParamDecl> m_signature;
    // Where each parameter of the signature, in its order, has its value
    // among the given ones (-1: not given, NULL). A call gives a dozen of
    // its procedure's dozens of parameters: the others take no value.
    QVarLengthArray<qint16, 64> m_slots;
    QList<QVariant> m_values;
};

// The amount a decimal input holds as given, before it is fitted to its
// parameter's scale, read as the parameter reads it: an amount, a double,
// an integer or a text in the invariant or the Brazilian form ("2,000" is
// two). NULL and an empty text hold 0; none for what is not a number.
std::optional<Currency> amountOfInput(const QVariant &value);

} // namespace vx::procedures
