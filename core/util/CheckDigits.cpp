/*
 * Computes check digits as weighted sums reduced by modulus 11 or 10. The modulus-11 functions
 * differ in their weights and accepted characters but share one remainder rule. None checks the
 * length: an empty base sums to zero and gives digit 0, so the caller must ensure the right size.
 */
#include "core/util/CheckDigits.h"

namespace vx::CheckDigits {

int characterValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    // Capitals only: a lower-case letter gives -1, so text must be upper-cased beforehand.
    if (u >= u'A' && u <= u'Z')
        return u - 48;
    return -1;
}

namespace {

int digitFromRemainder(int sum)
{
    const int r = sum % 11;
    // Remainders 0 and 1 would give 11 and 10, which do not fit one digit. A sum of 162 leaves 8
    // and gives 3.
    return r < 2 ? 0 : 11 - r;
}

bool isDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

} // namespace

int cpfDigit(QStringView base)
{
    int sum = 0;
    // Nine characters start at weight 10 and ten at 11, so the last one always weighs 2.
    int weight = int(base.size()) + 1;
    for (QChar c : base) {
        if (!isDigit(c))
            return -1;
        sum += (c.unicode() - u'0') * weight--;
    }
    return digitFromRemainder(sum);
}

int cnpjDigit(QStringView base)
{
    int sum = 0;
    int weight = 2;
    for (qsizetype i = base.size() - 1; i >= 0; --i) {
        const int v = characterValue(base[i]);
        if (v < 0)
            return -1;
        sum += v * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    return digitFromRemainder(sum);
}

int modulo11(QStringView digits, int firstWeight, int lastWeight)
{
    int sum = 0;
    int weight = firstWeight;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (!isDigit(digits[i]))
            return -1;
        sum += (digits[i].unicode() - u'0') * weight;
        weight = weight >= lastWeight ? firstWeight : weight + 1;
    }
    return digitFromRemainder(sum);
}

int gtinDigit(QStringView base)
{
    int sum = 0;
    bool three = true;
    for (qsizetype i = base.size() - 1; i >= 0; --i) {
        if (!isDigit(base[i]))
            return -1;
        sum += (base[i].unicode() - u'0') * (three ? 3 : 1);
        three = !three;
    }
    // The outer modulus turns 10 into 0: a sum of 60 gives 0, and 57 gives 3.
    return (10 - sum % 10) % 10;
}

} // namespace vx::CheckDigits
