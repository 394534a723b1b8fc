#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vx {
class Session;
}

namespace vx::registers {

// The area code and the numbers a typed telephone may be stored as: with 8
// digits the number and "9" before it; with 9 the number and its last 8;
// with 10 or 11 the first two digits are the area code and the rest gives
// the same two forms; any other count is searched as typed.
struct NumerosCandidatos
{
    QString ddd;
    QStringList numeros;
};
NumerosCandidatos MontarNumerosCandidatos(const QString &digitos);

// The customers of a telephone: with an area code those of that code first,
// else (or when none has it) any whose number is a candidate. Distinct
// codes, in code order; bound parameters only.
QList<int> ClientesPorTelefone(Session &session, const QString &telefone);

// Lays the digits of `texto` into `mascara`: each "*" takes the next digit,
// other characters are copied, and the result ends right after the last
// digit placed.
QString AplicarMascara(const QString &texto, const QString &mascara);
// The masks of the quick registration while typing.
QString MascaraDoTelefone(const QString &texto);
QString MascaraDoCpfOuCnpj(const QString &texto);  // CPF up to 13 characters, CNPJ above 14
QString MascaraDoCepComHifen(const QString &texto);
QString MascaraDoAniversario(const QString &texto);

} // namespace vx::registers
