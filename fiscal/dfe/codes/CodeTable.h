#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <span>

namespace vx::dfe {

// One row of a code table: the code text the layouts carry and the ordinal of
// the enumeration member it stands for. Every table is one constant list of
// rows, and both directions of a conversion read the same list, so a code can
// never be added one way only.
struct CodeRow
{
    const char16_t *code;
    int value;
};
using CodeRows = std::span<const CodeRow>;
using CodeArray = std::span<const char16_t *const>;

// Generic frame over two parallel lists built by the caller. The first code
// equal to the text (case ignored) wins; an unlisted text gives the first value
// with ok false.
int StrToEnumerado(bool &ok, QStringView text, const QStringList &codes, const QList<int> &values);
// The last position whose value matches wins; no match gives an empty text.
QString EnumeradoToStr(int value, const QStringList &codes, const QList<int> &values);

// The lookup frame of the layouts' tables (the shared ones and each document
// family's own): every row whose code equals the text
// (case ignored) sets the result, so the last matching row wins. ok is false
// when nothing matched, and the result is then the first row's value.
int StrToEnumeradoUltimo(bool &ok, QStringView text, CodeRows rows);
QString EnumeradoToStr(int value, CodeRows rows);
// The code at the position given by the value; empty when out of range.
QString EnumeradoToStrPorIndice(int value, CodeArray codes);

// Strict array conversion: exact comparison in member order, first match
// wins; an unlisted text raises EVIVoException "Valor string inválido para
// <typeName>: <text>".
int StrToEnumeradoEstrito(QStringView text, CodeArray codes, QStringView typeName);

} // namespace vx::dfe
