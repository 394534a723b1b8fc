/*
 * Checks CPF and CNPJ numbers and e-mail addresses, and puts those numbers and state registrations
 * into their masks. Each number check reduces the input it accepts to a base plus two check
 * digits, then hands both to cpfDigitsMatch or cnpjDigitsMatch, which recompute the digits through
 * CheckDigits. ChecaCPF and ValidaCPF can also throw an Error through conversionError; the other
 * checks here answer only true or false themselves. The formatters choose a mask by length, and by
 * state for registrations, without testing check digits.
 */
#include "core/util/Documents.h"

#include "core/util/CheckDigits.h"
#include "core/util/Error.h"
#include "core/util/TextFold.h"

#include <QList>
#include <QPair>

namespace vx {

namespace {

// ASCII digits only. QChar::isDigit would also accept the decimal digits of other scripts, which
// could never equal what digitChar builds.
bool isDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }
bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

// The conversion error of text-to-integer conversion, as the screens show it.
[[noreturn]] void conversionError(QChar c)
{
    throw Error(QStringLiteral("'%1' não é um valor inteiro válido.").arg(c));
}

QChar digitChar(int d) { return QChar(u'0' + d); }

// Both CPF digits of `base` (9 characters) match `dv` (2 characters).
bool cpfDigitsMatch(QStringView base, QStringView dv)
{
    // The second digit is computed over the base plus the computed first digit, not the typed one.
    // For 123456789 the first is 0, so the second comes from 1234567890 and is 9: only "09"
    // matches.
    const int d1 = CheckDigits::cpfDigit(base);
    if (d1 < 0 || dv.size() != 2)
        return false;
    const QString ten = base.toString() + digitChar(d1);
    const int d2 = CheckDigits::cpfDigit(ten);
    return dv[0] == digitChar(d1) && dv[1] == digitChar(d2);
}

// Both CNPJ digits of `base` (12 characters) match `dv`.
bool cnpjDigitsMatch(QStringView base, QStringView dv)
{
    // Works as cpfDigitsMatch does, with a base of twelve: 112223330001 gives 8, then
    // 1122233300018 gives 1, so only "81" matches. A negative first digit must be refused before
    // digitChar turns it into a character.
    const int d1 = CheckDigits::cnpjDigit(base);
    if (d1 < 0 || dv.size() != 2)
        return false;
    const QString thirteen = base.toString() + digitChar(d1);
    const int d2 = CheckDigits::cnpjDigit(thirteen);
    return dv[0] == digitChar(d1) && dv[1] == digitChar(d2);
}

QString cpfMask(const QString &d)
{
    return d.mid(0, 3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
}

QString cnpjMask(const QString &d)
{
    return d.mid(0, 2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12, 2);
}

// Characters at the given 1-based positions; empty when the text is too short.
QString pick(const QString &text, std::initializer_list<std::pair<int, int>> ranges)
{
    // A range past the end discards what was already collected, so callers see an empty text,
    // never a partial number. From "123.456.789-09" the ranges 1-3, 5-7, 9-11 and 13-14 give
    // "12345678909".
    QString out;
    for (auto [from, to] : ranges) {
        if (to > text.size())
            return {};
        out += text.mid(from - 1, to - from + 1);
    }
    return out;
}

bool allDigits(QStringView s)
{
    for (QChar c : s)
        if (!isDigit(c))
            return false;
    // An empty text would pass the loop untouched, so it is refused here.
    return !s.isEmpty();
}

// Base of an alphanumeric CNPJ: digits or upper-case letters.
bool cnpjBaseValid(QStringView s)
{
    // Expects upper case, so callers convert first. An empty view would pass; callers make sure of
    // the twelve characters beforehand.
    for (QChar c : s)
        if (CheckDigits::characterValue(c) < 0)
            return false;
    return true;
}

} // namespace

bool ChecaCPF(const QString &cpf)
{
    // Guards the view below, which would otherwise be asked for a negative length.
    if (cpf.size() < 2)
        return false;
    QString base;
    // The last two characters are set aside before separators are dropped, so a separator among
    // them is not skipped but compared as a check digit.
    for (QChar c : QStringView(cpf).first(cpf.size() - 2)) {
        if (c == u'/' || c == u'-' || c == u'.')
            continue;
        if (!isDigit(c))
            conversionError(c);
        base += c;
    }
    // The length is tested only after the loop, so a wrong character raises even when the number
    // is also too short or too long.
    if (base.size() != 9)
        return false;
    return cpfDigitsMatch(base, QStringView(cpf).last(2));
}

bool CPFValido(const QString &cpf)
{
    if (cpf.trimmed().isEmpty())
        return false;
    QString d = cpf;
    // Anything longer than eleven is read as the mask. With 12 or 13 characters pick returns an
    // empty text, which the length test below refuses.
    if (d.size() > 11)
        d = pick(cpf, {{1, 3}, {5, 7}, {9, 11}, {13, 14}});
    if (d.size() != 11 || !allDigits(d))
        return false;
    return cpfDigitsMatch(QStringView(d).first(9), QStringView(d).last(2));
}

bool ValidaCPF(const QString &cpf)
{
    if (cpf.isEmpty())
        return false;
    QString d = cpf;
    // At most two dots go. A third one stays in the text and raises below if it falls among the
    // first eleven characters.
    for (int i = 0; i < 2; ++i) {
        const qsizetype dot = d.indexOf(u'.');
        if (dot >= 0)
            d.remove(dot, 1);
    }
    const qsizetype dash = d.indexOf(u'-');
    if (dash >= 0)
        d.remove(dash, 1);
    if (d.size() < 11)
        return false;
    // Numbers such as 11111111111 satisfy the check-digit arithmetic, so they need a refusal of
    // their own. This runs before the digit test, so eleven equal letters give false instead of
    // raising.
    bool allSame = true;
    for (QChar c : d)
        if (c != cpf.at(0))
            allSame = false;
    if (allSame)
        return false;
    for (QChar c : QStringView(d).first(11))
        if (!isDigit(c))
            conversionError(c);
    return cpfDigitsMatch(QStringView(d).first(9), QStringView(d).mid(9, 2));
}

bool ChecaCNPJ(const QString &cnpj)
{
    const QString t = cnpj.trimmed().toUpper();
    if (t.size() != 14)
        return false;
    QString base;
    // Keeps the base at twelve characters by putting "0" in place of what has no value, so
    // CheckDigits can still compute. The last two characters are not replaced: a non-digit there
    // simply fails the comparison.
    for (QChar c : QStringView(t).first(12))
        base += CheckDigits::characterValue(c) < 0 ? QChar(u'0') : c;
    return cnpjDigitsMatch(base, QStringView(t).last(2));
}

bool CNPJValido(const QString &cnpj)
{
    // Blank counts as valid here, unlike in the other two CNPJ checks, so a caller that requires a
    // number must test for it separately.
    if (cnpj.trimmed().isEmpty())
        return true;
    QString d = cnpj.toUpper();
    // The ranges leave out positions 3, 7, 11 and 16, where the mask has its separators. A text of
    // 15 to 17 characters comes back empty from pick.
    if (d.size() > 14)
        d = pick(d, {{1, 2}, {4, 6}, {8, 10}, {12, 15}, {17, 18}});
    // The length must be tested first, because the views of twelve and two characters are taken
    // only once fourteen are known to be there.
    if (d.size() != 14 || !cnpjBaseValid(QStringView(d).first(12)) || !allDigits(QStringView(d).last(2)))
        return false;
    return cnpjDigitsMatch(QStringView(d).first(12), QStringView(d).last(2));
}

bool ValidaCNPJ(const QString &cnpj)
{
    const QString t = cnpj.toUpper();
    QString d;
    // Both accepted forms leave exactly fourteen characters in d, which the views and d[0] below
    // rely on.
    if (t.size() == 14) {
        d = t;
    } else if (t.size() == 18 && t[2] == u'.' && t[6] == u'.' && t[10] == u'/' && t[15] == u'-') {
        d = pick(t, {{1, 2}, {4, 6}, {8, 10}, {12, 15}, {17, 18}});
    } else {
        return false;
    }
    if (!cnpjBaseValid(QStringView(d).first(12)) || !allDigits(QStringView(d).last(2)))
        return false;
    // The last two places are already known to be digits, so only runs of a digit, such as
    // fourteen zeros, can be caught here.
    if (d == QString(14, d[0]))
        return false;
    return cnpjDigitsMatch(QStringView(d).first(12), QStringView(d).last(2));
}

// The length alone picks the mask: "12345678909" becomes "123.456.789-09" and "11222333000181"
// becomes "11.222.333/0001-81".
QString FormataCpfCnpj(const QString &digits)
{
    if (digits.size() == 14)
        return cnpjMask(digits);
    if (digits.size() == 11)
        return cpfMask(digits);
    return {};
}

QString MascaraCpfCnpj(const QString &digits)
{
    return FormataCpfCnpj(digits);
}

// Reads the address once, one state per character, and leaves at the first character its state
// does not allow. The local part is made of atoms or quoted words joined by single periods; the
// domain is made of labels that start with a letter and do not end in a hyphen.
bool EmailValido(const QString &email)
{
    enum class State { Begin, Atom, QuotedText, QuotedChar, AfterQuote, LocalPeriod, ExpectSubdomain, Subdomain, Hyphen };
    if (email.isEmpty())
        return true;
    const auto isAtom = [](QChar c) {
        const char16_t u = c.unicode();
        if (isAsciiLetter(c) || isDigit(c) || (u >= 0x80 && u <= 0xFF))
            return true;
        return QStringView(u"!#$%&'*+-=?^_`{|}~").contains(c);
    };
    State state = State::Begin;
    // Counts domain labels: one to start with and one more for each period after the "@".
    int labels = 1;
    for (QChar c : email) {
        const char16_t u = c.unicode();
        switch (state) {
        case State::Begin:
        case State::LocalPeriod: // a period starts the next word of the local part
            if (isAtom(c))
                state = State::Atom;
            else if (c == u'"')
                state = State::QuotedText;
            else
                return false;
            break;
        case State::Atom:
            if (c == u'@')
                state = State::ExpectSubdomain;
            else if (c == u'.')
                state = State::LocalPeriod;
            else if (!isAtom(c))
                return false;
            break;
        case State::QuotedText:
            if (c == u'\\')
                state = State::QuotedChar;
            else if (c == u'"')
                state = State::AfterQuote;
            else if (u > 0xFF || u == 0x0D)
                return false;
            break;
        // Whatever follows a backslash is taken as it is, so an escaped quote does not end the
        // quoted word.
        case State::QuotedChar:
            state = State::QuotedText;
            break;
        case State::AfterQuote:
            if (c == u'@')
                state = State::ExpectSubdomain;
            else if (c == u'.')
                state = State::LocalPeriod;
            else
                return false;
            break;
        case State::ExpectSubdomain:
            if (isAsciiLetter(c))
                state = State::Subdomain;
            else
                return false;
            break;
        case State::Subdomain:
            if (c == u'.') {
                ++labels;
                state = State::ExpectSubdomain;
            } else if (c == u'-') {
                state = State::Hyphen;
            } else if (!isAsciiLetter(c) && !isDigit(c)) {
                return false;
            }
            break;
        case State::Hyphen:
            if (isAsciiLetter(c) || isDigit(c))
                state = State::Subdomain;
            else if (c != u'-')
                return false;
            break;
        }
    }
    return state == State::Subdomain && labels >= 2;
}

QString FormatarIE(const QString &ie, const QString &uf)
{
    const QString digitos = TextFold::digitsOnly(ie);
    if (digitos.isEmpty())
        return ie.trimmed();
    // The masks of the states' registrations; "9" stands for a digit.
    static const QList<QPair<const char *, const char *>> mascaras{
        {"AC", "99.999.999/999-99"}, {"AL", "999999999"},       {"AP", "999999999"},      {"AM", "99.999.999-9"},
        {"BA", "999999-99"},         {"BA", "9999999-99"},      {"CE", "99999999-9"},     {"DF", "99999999999-99"},
        {"ES", "999.999.99-9"},      {"GO", "99.999.999-9"},    {"MA", "999999999"},      {"MT", "9999999999-9"},
        {"MS", "999999999"},         {"MG", "999.999.999/9999"}, {"PA", "99-999999-9"},   {"PB", "99999999-9"},
        {"PR", "99999999-99"},       {"PE", "9999999-99"},      {"PI", "999999999"},      {"RJ", "99.999.99-9"},
        {"RN", "99.999.999-9"},      {"RN", "99.9.999.999-9"},  {"RS", "999/9999999"},    {"RO", "9999999999999-9"},
        {"RR", "99999999-9"},        {"SC", "999.999.999"},     {"SP", "999.999.999.999"}, {"SE", "99999999-9"},
        {"TO", "99999999999"}};
    // The first mask with the right state and digit count wins. BA and RN have two masks each,
    // told apart by count: for BA, eight digits such as 12345678 give "123456-78", while nine take
    // the longer mask.
    for (const auto &[estado, mascara] : mascaras) {
        if (uf.trimmed().toUpper() != QLatin1String(estado))
            continue;
        const QString m = QString::fromLatin1(mascara);
        // Equal counts also keep k inside digitos while the mask is filled.
        if (m.count(u'9') != digitos.size())
            continue;
        QString r;
        int k = 0;
        for (QChar c : m)
            r += c == u'9' ? digitos[k++] : c;
        return r;
    }
    // Reached for an unknown state too, so the typed text is kept, separators included.
    return ie.trimmed();
}

} // namespace vx
