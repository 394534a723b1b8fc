/*
 * Validates Brazilian registration numbers, postal codes, product codes and e-mail addresses,
 * returning an empty string for a good value and a Portuguese message for a bad one. Most
 * validators first normalize the text, then check length and characters, and only then do
 * check-digit arithmetic, because the digit helpers index without testing. State registrations go
 * through a table that pairs each state with its own rule. Postal codes and product prefixes are
 * looked up in range tables. Validar picks the validator from the document type, and
 * ConsisteInscricaoEstadual offers the state check as a numeric code instead.
 */
#include "core/util/DocumentValidator.h"

#include "core/util/CheckDigits.h"
#include "core/util/Documents.h"

#include <initializer_list>

namespace vx::Validador {

namespace {

bool isDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

bool allDigits(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!isDigit(c))
            return false;
    return true;
}

// The document as the checks see it: trimmed, upper case, without the
// separators the validator ignores.
QString normalized(const QString &text)
{
    QString out;
    for (QChar c : text.trimmed().toUpper())
        if (c != u'.' && c != u'/' && c != u'-' && c != u' ')
            out += c;
    return out;
}

// Needs a valid index and a decimal digit there: a letter would give a number above 9 instead of
// an error. Callers therefore run allDigits first.
int digitAt(QStringView d, qsizetype i) { return d[i].unicode() - u'0'; }

// Sum of the first weights.size() digits of `d` times their weights.
int weighted(QStringView d, std::initializer_list<int> weights)
{
    int sum = 0;
    qsizetype i = 0;
    for (int w : weights)
        sum += digitAt(d, i++) * w;
    return sum;
}

// Weights from `first` down to 2 over the first (first - 1) digits.
int descending(QStringView d, int first)
{
    int sum = 0;
    for (int w = first, i = 0; w >= 2; --w, ++i)
        sum += digitAt(d, i) * w;
    return sum;
}

// The most common rule: remainder of 11; 0 when it is 0 or 1, else 11 - r.
int dv11(int sum)
{
    const int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}

// Pernambuco's old registration and Rondônia: 11 - r, less 10 when above 9.
int dv11Minus10(int sum)
{
    const int d = 11 - sum % 11;
    return d > 9 ? d - 10 : d;
}

bool lastIs(QStringView d, qsizetype pos, int value) { return digitAt(d, pos) == value; }

// No prefixes: any start will do.
bool startsWithAny(QStringView d, std::initializer_list<const char *> prefixes)
{
    if (prefixes.size() == 0)
        return true;
    for (const char *prefix : prefixes)
        if (d.startsWith(QLatin1String(prefix)))
            return true;
    return false;
}

// Shared by the states whose only differences are the accepted prefixes. The length is tested
// first so that the eight weighted digits and index 8 exist.
bool nineDigitsMod11(QStringView d, std::initializer_list<const char *> prefixes = {})
{
    if (d.size() != 9 || !startsWithAny(d, prefixes))
        return false;
    return lastIs(d, 8, dv11(descending(d, 9)));
}

bool acreOrDistrito(QStringView d, std::initializer_list<const char *> prefixes)
{
    if (d.size() != 13 || !startsWithAny(d, prefixes))
        return false;
    const int d1 = dv11(weighted(d, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    // The twelve weights include the first check digit as typed. That is enough because the result
    // also requires it to equal d1.
    const int d2 = dv11(weighted(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    return lastIs(d, 11, d1) && lastIs(d, 12, d2);
}

bool ieAC(QStringView d) { return acreOrDistrito(d, {"01"}); }
// The Distrito Federal has issued "08" registrations since 2020, with the
// same check digits as the "07" ones.
bool ieDF(QStringView d) { return acreOrDistrito(d, {"07", "08"}); }

bool ieAL(QStringView d)
{
    if (d.size() != 9 || !d.startsWith(u"24"))
        return false;
    // Multiplying by 10 modulo 11 negates the remainder, so this agrees with dv11: sum 24 gives
    // 240 % 11 = 9, and 11 - 2 is 9 as well.
    int v = descending(d, 9) * 10 % 11;
    if (v == 10)
        v = 0;
    return lastIs(d, 8, v);
}

bool ieAP(QStringView d)
{
    if (d.size() != 9 || !d.startsWith(u"03"))
        return false;
    // The leading zero vanishes in the conversion, so "03000001" is compared as 3000001. The range
    // sets both an addend for the sum and the digit used when the subtraction yields 11.
    const int number = d.first(8).toInt();
    int p = 0;
    int dd = 0;
    if (number >= 3000001 && number <= 3017000) {
        p = 5;
        dd = 0;
    } else if (number >= 3017001 && number <= 3019022) {
        p = 9;
        dd = 1;
    }
    // For base 03012345 the weighted sum is 74; adding p = 5 gives 79, which leaves 2, so the
    // digit is 9.
    int v = 11 - (p + descending(d, 9)) % 11;
    if (v == 10)
        v = 0;
    else if (v == 11)
        v = dd;
    return lastIs(d, 8, v);
}

bool ieAM(QStringView d)
{
    if (d.size() != 9)
        return false;
    const int sum = descending(d, 9);
    // For sums 2 to 10 both branches agree. The difference is sum 0: it gives 11, which no digit
    // can equal, so a base of eight zeros is refused, whereas dv11 would accept it with a final 0.
    const int v = sum < 11 ? 11 - sum : dv11(sum);
    return lastIs(d, 8, v);
}

bool ieBA(QStringView d)
{
    if (d.size() != 8 && d.size() != 9)
        return false;
    const int n = int(d.size());
    // The selector is the first digit of the eight-digit form but the second of the nine-digit
    // form. It chooses modulus 10 or 11 for both check digits.
    const QChar selector = n == 8 ? d[0] : d[1];
    const bool mod10 = QStringView(u"0123458").contains(selector);
    const auto digit = [mod10](int sum) {
        if (mod10) {
            const int r = sum % 10;
            return r == 0 ? 0 : 10 - r;
        }
        return dv11(sum);
    };
    // The second check digit comes first; the first is computed over the base
    // followed by the second.
    const int base = n - 2;
    // For base 123456 the weights 7 to 2 give 77, so d2 is 3. Weights 8 to 3 then give 98, plus 3
    // * 2 makes 104, so d1 is 6 and the whole number is 12345663.
    const int d2 = digit(descending(d, base + 1));
    int sum1 = 0;
    for (int w = base + 2, i = 0; i < base; --w, ++i)
        sum1 += digitAt(d, i) * w;
    sum1 += d2 * 2;
    const int d1 = digit(sum1);
    return lastIs(d, n - 2, d1) && lastIs(d, n - 1, d2);
}

bool ieGO(QStringView d)
{
    if (d.size() != 9)
        return false;
    const int prefix = d.first(2).toInt();
    if (prefix != 10 && prefix != 11 && prefix != 15 && (prefix < 20 || prefix > 29))
        return false;
    const int base = d.first(8).toInt();
    // This one base is accepted with either final digit, so it must be handled before the general
    // rule, which yields a single value.
    if (base == 11094402)
        return d[8] == u'0' || d[8] == u'1';
    const int r = descending(d, 9) % 11;
    int v;
    if (r == 0)
        v = 0;
    else if (r == 1)
        v = (base >= 10103105 && base <= 10119997) ? 1 : 0;
    else
        v = 11 - r;
    return lastIs(d, 8, v);
}

bool ieMT(QStringView d)
{
    if (d.size() < 9 || d.size() > 11)
        return false;
    // Zeros on the left add nothing to the sum, so numbers of 9, 10 and 11 digits can share one
    // set of weights with the check digit at index 10.
    const QString padded = d.toString().rightJustified(11, u'0');
    return lastIs(padded, 10, dv11(weighted(padded, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2})));
}

bool ieMS(QStringView d)
{
    if (d.size() != 9 || !(d.startsWith(u"28") || d.startsWith(u"50")))
        return false;
    return lastIs(d, 8, dv11(descending(d, 9)));
}

bool ieMG(QStringView d)
{
    if (d.size() != 13)
        return false;
    // First digit: a zero goes in after the three-digit city code; weights 1
    // and 2 alternate and the digits of every product are added.
    const QString widened = d.first(3).toString() + u'0' + d.mid(3, 8).toString();
    int sum = 0;
    for (int i = 0; i < 12; ++i) {
        const int p = digitAt(widened, i) * (i % 2 == 0 ? 1 : 2);
        // A product of 18 counts as 1 + 8 = 9. No product exceeds 18, so two decimal places are
        // enough.
        sum += p / 10 + p % 10;
    }
    // The distance to the next multiple of ten: a sum of 32 gives 8. The outer modulus turns 10
    // into 0 when the sum is already a multiple.
    const int d1 = (10 - sum % 10) % 10;
    const int d2 = dv11(weighted(d, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    return lastIs(d, 11, d1) && lastIs(d, 12, d2);
}

bool iePR(QStringView d)
{
    if (d.size() != 10)
        return false;
    // The second digit is weighted over nine positions, the first check digit among them, so the
    // two tests have to hold together.
    return lastIs(d, 8, dv11(weighted(d, {3, 2, 7, 6, 5, 4, 3, 2})))
        && lastIs(d, 9, dv11(weighted(d, {4, 3, 2, 7, 6, 5, 4, 3, 2})));
}

bool iePE(QStringView d)
{
    // The length selects the rule: nine digits end in two check digits, fourteen in one, which
    // also uses the other treatment of remainder 0.
    if (d.size() == 9)
        return lastIs(d, 7, dv11(descending(d, 8))) && lastIs(d, 8, dv11(descending(d, 9)));
    if (d.size() == 14)
        return lastIs(d, 13, dv11Minus10(weighted(d, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2})));
    return false;
}

bool ieRJ(QStringView d)
{
    return d.size() == 8 && lastIs(d, 7, dv11(weighted(d, {2, 7, 6, 5, 4, 3, 2})));
}

bool ieRN(QStringView d)
{
    if ((d.size() != 9 && d.size() != 10) || !d.startsWith(u"20"))
        return false;
    // The first weight equals the length, so a ten-digit number starts at 10 and a nine-digit one
    // at 9; either way the weights end at 2 just before the check digit.
    int v = descending(d, int(d.size())) * 10 % 11;
    if (v == 10)
        v = 0;
    return lastIs(d, d.size() - 1, v);
}

bool ieRS(QStringView d)
{
    return d.size() == 10 && lastIs(d, 9, dv11(weighted(d, {2, 9, 8, 7, 6, 5, 4, 3, 2})));
}

bool ieRO(QStringView d)
{
    if (d.size() == 14)
        return lastIs(d, 13, dv11Minus10(weighted(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})));
    if (d.size() == 9) {
        // Old form: three digits of the city, five of the company, the digit.
        return lastIs(d, 8, dv11Minus10(weighted(d.mid(3), {6, 5, 4, 3, 2})));
    }
    return false;
}

bool ieRR(QStringView d)
{
    if (d.size() != 9 || !d.startsWith(u"24"))
        return false;
    // Weights rise from left to right and the remainder of 9 is itself the digit. It lies between
    // 0 and 8, so no correction is needed.
    return lastIs(d, 8, weighted(d, {1, 2, 3, 4, 5, 6, 7, 8}) % 9);
}

bool ieSP(QStringView d)
{
    // The second modulus turns a remainder of 10 into 0 and leaves 0 to 9 as they are.
    const auto firstDigit = [](QStringView s) { return weighted(s, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10; };
    if (d.startsWith(u'P')) {
        // Rural producer: "P", eight digits, the digit, three digits.
        const QStringView n = d.mid(1);
        // checkIE lets the "P" form through without a digit test, so the twelve characters after
        // the letter are tested here before any arithmetic. The last three take no part in the
        // sum.
        return n.size() == 12 && allDigits(n) && lastIs(n, 8, firstDigit(n));
    }
    if (d.size() != 12)
        return false;
    // The digit at index 8 covers the first eight; the one at index 11 covers the eleven before
    // it, including that earlier check digit.
    return lastIs(d, 8, firstDigit(d)) && lastIs(d, 11, weighted(d, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}) % 11 % 10);
}

bool ieTO(QStringView d)
{
    if (d.size() == 9)
        return lastIs(d, 8, dv11(descending(d, 9)));
    if (d.size() == 11) {
        // Old form: digits 3 and 4 name the kind of company and stay out of the sum.
        const QStringView kind = d.mid(2, 2);
        if (kind != u"01" && kind != u"02" && kind != u"03" && kind != u"99")
            return false;
        // Nine characters remain, the last being the check digit, which descending(base, 9) does
        // not read.
        const QString base = d.first(2).toString() + d.mid(4, 7).toString();
        return lastIs(d, 10, dv11(descending(base, 9)));
    }
    return false;
}

bool ieCE(QStringView d) { return nineDigitsMod11(d); }
bool ieES(QStringView d) { return nineDigitsMod11(d); }
bool ieMA(QStringView d) { return nineDigitsMod11(d, {"12"}); }
// Pará: "15", and since 2024 also "75".
bool iePA(QStringView d) { return nineDigitsMod11(d, {"15", "75"}); }
bool iePB(QStringView d) { return nineDigitsMod11(d); }
bool iePI(QStringView d) { return nineDigitsMod11(d); }
bool ieSC(QStringView d) { return nineDigitsMod11(d); }
bool ieSE(QStringView d) { return nineDigitsMod11(d); }

// Ties a two-letter state code to a function that expects normalized text, already known to be
// digits except for São Paulo's "P" form.
struct StateRule
{
    const char16_t *uf;
    bool (*check)(QStringView digits);
};

constexpr StateRule StateRules[] = {
    {u"AC", ieAC}, {u"AL", ieAL}, {u"AP", ieAP}, {u"AM", ieAM}, {u"BA", ieBA}, {u"CE", ieCE}, {u"DF", ieDF},
    {u"ES", ieES}, {u"GO", ieGO}, {u"MA", ieMA}, {u"MT", ieMT}, {u"MS", ieMS}, {u"MG", ieMG}, {u"PA", iePA},
    {u"PB", iePB}, {u"PR", iePR}, {u"PE", iePE}, {u"PI", iePI}, {u"RJ", ieRJ}, {u"RN", ieRN}, {u"RS", ieRS},
    {u"RO", ieRO}, {u"RR", ieRR}, {u"SC", ieSC}, {u"SP", ieSP}, {u"SE", ieSE}, {u"TO", ieTO},
};

const StateRule *ruleOf(const QString &uf)
{
    const QString u = uf.trimmed().toUpper();
    for (const StateRule &r : StateRules)
        if (u == QStringView(r.uf))
            return &r;
    return nullptr;
}

// BadInput means the question could not be asked, because the state is unknown or the number is
// empty; Invalid means the rule refused it.
enum class IeResult { Valid, Invalid, BadInput };

IeResult checkIE(const QString &inscricao, const QString &uf, QString *ufShown = nullptr)
{
    const StateRule *rule = ruleOf(uf);
    const QString d = normalized(inscricao);
    // Filled before the early returns, so the caller can name the state in its message whatever
    // the outcome.
    if (ufShown)
        *ufShown = uf.trimmed().toUpper();
    if (!rule || d.isEmpty())
        return IeResult::BadInput;
    // Comes before the digit test, which the word would fail. It is accepted for each state in the
    // table.
    if (d == u"ISENTO")
        return IeResult::Valid;
    const bool shapeOk = (rule->uf == QStringView(u"SP") && d.startsWith(u'P')) || allDigits(d);
    return shapeOk && rule->check(d) ? IeResult::Valid : IeResult::Invalid;
}

// Five-digit postal-code ranges of each state.
struct CepRange
{
    const char16_t *uf;
    int from;
    int to;
};

// A state may own several separate ranges, as AM, DF and GO do. Both ends are inclusive, and
// numbers in a gap, such as 78950, belong to no state.
constexpr CepRange CepRanges[] = {
    {u"SP", 1000, 19999},  {u"RJ", 20000, 28999}, {u"ES", 29000, 29999}, {u"MG", 30000, 39999},
    {u"BA", 40000, 48999}, {u"SE", 49000, 49999}, {u"PE", 50000, 56999}, {u"AL", 57000, 57999},
    {u"PB", 58000, 58999}, {u"RN", 59000, 59999}, {u"CE", 60000, 63999}, {u"PI", 64000, 64999},
    {u"MA", 65000, 65999}, {u"PA", 66000, 68899}, {u"AP", 68900, 68999}, {u"AM", 69000, 69299},
    {u"RR", 69300, 69399}, {u"AM", 69400, 69899}, {u"AC", 69900, 69999}, {u"DF", 70000, 72799},
    {u"GO", 72800, 72999}, {u"DF", 73000, 73699}, {u"GO", 73700, 76799}, {u"RO", 76800, 76999},
    {u"TO", 77000, 77999}, {u"MT", 78000, 78899}, {u"MS", 79000, 79999}, {u"PR", 80000, 87999},
    {u"SC", 88000, 89999}, {u"RS", 90000, 99999},
};

// Three-digit GS1 prefixes (of the 13-digit form) given to member
// organisations, ISBN/ISSN included. Restricted circulation (020–029,
// 040–049, 200–299), coupons (050–059, 981–999) and unassigned numbers are
// not valid on a trade item.
struct PrefixRange
{
    int from;
    int to;
};

constexpr PrefixRange Gs1Prefixes[] = {
    {0, 19},    {30, 39},   {60, 139},  {300, 380}, {383, 383}, {385, 385}, {387, 387}, {389, 390},
    {400, 440}, {450, 471}, {474, 499}, {500, 509}, {520, 521}, {528, 531}, {535, 535}, {539, 549},
    {560, 560}, {569, 579}, {590, 590}, {594, 594}, {599, 601}, {603, 609}, {611, 611}, {613, 613},
    {615, 631}, {640, 649}, {680, 681}, {690, 709}, {729, 746}, {750, 750}, {754, 755}, {759, 771},
    {773, 773}, {775, 775}, {777, 780}, {784, 784}, {786, 786}, {789, 790}, {800, 850}, {858, 860},
    {865, 865}, {867, 880}, {883, 885}, {888, 888}, {890, 890}, {893, 893}, {896, 896}, {899, 919},
    {930, 950}, {955, 955}, {958, 958}, {977, 979},
};

bool gs1Assigned(int prefix)
{
    for (const PrefixRange &r : Gs1Prefixes)
        if (prefix >= r.from && prefix <= r.to)
            return true;
    return false;
}

QString gtinDigitsError(const QString &d)
{
    // The length test also protects the next step, which cuts off the last digit and recomputes it
    // from the rest.
    if (!allDigits(d) || (d.size() != 8 && d.size() != 12 && d.size() != 13 && d.size() != 14))
        return QStringLiteral("GTIN deve ter 8, 12, 13 ou 14 dígitos.");
    if (CheckDigits::gtinDigit(QStringView(d).first(d.size() - 1)) != digitAt(d, d.size() - 1))
        return QStringLiteral("GTIN inválido: dígito verificador incorreto.");
    return {};
}

} // namespace

bool UFValida(const QString &uf)
{
    return ruleOf(uf) != nullptr && uf.trimmed().size() == 2;
}

QString ValidarCPF(const QString &cpf)
{
    const QString d = normalized(cpf);
    if (d.isEmpty())
        return QStringLiteral("CPF não informado.");
    if (d.size() != 11 || !allDigits(d))
        return QStringLiteral("CPF deve ter 11 dígitos.");
    // Repeated digits are refused separately because they satisfy the usual arithmetic: for eleven
    // ones the sums are 54 and 65, both leave 10 modulo 11, and both digits come out as 1.
    if (d == QString(11, d[0]) || !CPFValido(d))
        return QStringLiteral("CPF inválido.");
    return {};
}

QString ValidarCNPJ(const QString &cnpj)
{
    const QString d = normalized(cnpj);
    if (d.isEmpty())
        return QStringLiteral("CNPJ não informado.");
    if (d.size() != 14)
        return QStringLiteral("CNPJ deve ter 14 caracteres.");
    // The first twelve positions may hold whatever characters characterValue maps to a
    // non-negative value, while the two check digits must be decimal. The length was tested first
    // so that both slices exist.
    for (QChar c : QStringView(d).first(12))
        if (CheckDigits::characterValue(c) < 0)
            return QStringLiteral("CNPJ com caracteres inválidos.");
    if (!allDigits(QStringView(d).last(2)))
        return QStringLiteral("CNPJ com caracteres inválidos.");
    if (!ValidaCNPJ(d))
        return QStringLiteral("CNPJ inválido.");
    return {};
}

QString ValidarCNPJouCPF(const QString &documento)
{
    // Counts characters after separators are dropped: twelve or more are judged as a CNPJ. Shorter
    // text, empty included, gets the CPF messages.
    return normalized(documento).size() > 11 ? ValidarCNPJ(documento) : ValidarCPF(documento);
}

QString ValidarIE(const QString &inscricao, const QString &uf)
{
    if (normalized(inscricao).isEmpty())
        return QStringLiteral("Inscrição Estadual não informada.");
    if (!UFValida(uf))
        return QStringLiteral("UF inválida: \"%1\".").arg(uf.trimmed());
    QString shown;
    // An empty number and an unknown state were already turned away, so the only other result
    // possible here is Invalid.
    if (checkIE(inscricao, uf, &shown) != IeResult::Valid)
        return QStringLiteral("Inscrição Estadual inválida para %1.").arg(shown);
    return {};
}

// Returns 0 for a valid number, 1 for an invalid one and 2 when the state is unknown or the number
// is empty.
int ConsisteInscricaoEstadual(const QString &inscricao, const QString &uf)
{
    if (!UFValida(uf))
        return 2;
    switch (checkIE(inscricao, uf)) {
    case IeResult::Valid:
        return 0;
    case IeResult::Invalid:
        return 1;
    case IeResult::BadInput:
        break;
    }
    return 2;
}

QString ValidarGTIN(const QString &gtin)
{
    const QString d = normalized(gtin);
    if (d.isEmpty())
        return QStringLiteral("GTIN não informado.");
    return gtinDigitsError(d);
}

QString ValidarPrefixoGTIN(const QString &gtin)
{
    const QString d = normalized(gtin);
    if (d.isEmpty())
        return QStringLiteral("GTIN não informado.");
    // Length and check digit come first, so the prefix slices below work on digits of a known
    // length.
    if (const QString e = gtinDigitsError(d); !e.isEmpty())
        return e;
    bool valid = false;
    switch (d.size()) {
    case 8:
        // GTIN-8 numbers beginning with 0 or 2 are for internal use only.
        valid = d[0] != u'0' && d[0] != u'2' && gs1Assigned(d.first(3).toInt());
        break;
    case 12:
        // A 12-digit code lacks the leading zero of the 13-digit form, so its first two digits are
        // the whole prefix: "78" stands for 078.
        valid = gs1Assigned(d.first(2).toInt());
        break;
    case 13:
        valid = gs1Assigned(d.first(3).toInt());
        break;
    case 14:
        // The first digit of the 14-digit form comes before the prefix and is skipped: a code
        // starting 1789 is looked up as 789.
        valid = gs1Assigned(d.mid(1, 3).toInt());
        break;
    }
    return valid ? QString() : QStringLiteral("Prefixo do GTIN inválido.");
}

QString ValidarISUF(const QString &isuf)
{
    // Keeps only digits, whatever separates them, rather than the fixed separators that normalized
    // drops.
    QString d;
    for (QChar c : isuf)
        if (isDigit(c))
            d += c;
    if (d.size() < 9)
        return QStringLiteral("Inscrição SUFRAMA deve ter 9 dígitos.");
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += digitAt(d, i) * (9 - i);
    int v = 11 - sum % 11;
    if (v > 9)
        v = 0;
    return lastIs(d, 8, v) ? QString() : QStringLiteral("Inscrição SUFRAMA inválida.");
}

QString ValidarCEP(const QString &cep, const QString &uf)
{
    const QString d = normalized(cep);
    if (d.size() != 8 || !allDigits(d))
        return QStringLiteral("CEP deve ter 8 dígitos.");
    // Only the first five digits decide the state: 69350-000 gives 69350, which lies in RR and is
    // therefore refused for AM.
    const int head = d.first(5).toInt();
    const QString u = uf.trimmed().toUpper();
    bool inAnyState = false;
    bool inState = false;
    for (const CepRange &r : CepRanges) {
        if (head >= r.from && head <= r.to) {
            inAnyState = true;
            inState = inState || u == QStringView(r.uf);
        }
    }
    if (!inAnyState)
        return QStringLiteral("CEP inválido.");
    // An empty state skips this test, so the code merely has to fall in some range. An unknown
    // state matches no range and is refused by name.
    if (!u.isEmpty() && !inState)
        return QStringLiteral("CEP inválido para %1.").arg(u);
    return {};
}

QString ValidarEmail(const QString &email)
{
    const QString t = email.trimmed();
    if (t.isEmpty())
        return QStringLiteral("E-mail não informado.");
    return EmailValido(t) ? QString() : QStringLiteral("E-mail inválido: %1").arg(t);
}

// The complement is the state code and matters only for state registrations and postal codes; the
// other types ignore it.
QString Validar(TipoDocto tipo, const QString &documento, const QString &complemento)
{
    // With no default branch, a compiler can warn when a new document type has no case here.
    switch (tipo) {
    case TipoDocto::CPF:
        return ValidarCPF(documento);
    case TipoDocto::CNPJ:
        return ValidarCNPJ(documento);
    case TipoDocto::CNPJouCPF:
        return ValidarCNPJouCPF(documento);
    case TipoDocto::InscEstadual:
        return ValidarIE(documento, complemento);
    case TipoDocto::GTIN:
        return ValidarGTIN(documento);
    case TipoDocto::PrefixoGTIN:
        return ValidarPrefixoGTIN(documento);
    case TipoDocto::Suframa:
        return ValidarISUF(documento);
    case TipoDocto::CEP:
        return ValidarCEP(documento, complemento);
    case TipoDocto::Email:
        return ValidarEmail(documento);
    }
    return {};
}

} // namespace vx::Validador
