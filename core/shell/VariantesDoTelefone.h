#pragma once

#include <QString>
#include <QStringList>

namespace vx::shell {

// What a typed telephone stands for: an area code (empty when the digits do
// not carry one) and the local numbers to look for, in order. The F2 lookup
// by "fonecli" and the customer search by telephone read a number the same
// way, so both use this one rule.
struct VariantesDoTelefone
{
    QString ddd;
    QStringList numeros;
};

// From the digits D (anything else is dropped first):
//   8 digits:  no area code; D and "9" + D (a mobile number typed without its 9)
//   9 digits:  no area code; D and D without its first digit
//   10 digits: area code = digits 1-2, L = digits 3-10; L and "9" + L
//   11 digits: area code = digits 1-2, L = digits 3-11; L and L without its first digit
//   other:     no area code; D alone
// A variant is added only when it is not empty and not yet in the list; no
// digits at all give no area code and no numbers.
VariantesDoTelefone GerarVariantesDoTelefone(const QString &telefone);
inline VariantesDoTelefone MontarNumerosCandidatos(const QString &telefone)
{
    return GerarVariantesDoTelefone(telefone);
}

} // namespace vx::shell
