#pragma once

#include <QDate>
#include <QString>

// The routines the fixed-layout boletos build their numbers with: plain
// functions over text, no state, so the issuing screen and the receivables
// query get the same digits from the same input.
namespace vx::boleto {

// Days from 1997-10-07, restarting at 1000 after 9999 (2025-02-21 is 9999,
// 2025-02-22 is 1000 again); decimal text without leading zeros.
QString CalcFatorVencimento(const QDate &data);

// Weights 2, 1, 2, 1 … from the right, the digits of every product summed.
// A character that is not a digit is refused with a vx::Error naming it.
QString CalcModulo10(const QString &numero);

// Weights 2 … base from the right; the remainder itself when bruto, else
// 11 − remainder with 0 for remainders 0 and 1.
QString CalcModulo11(const QString &numero, int base, bool bruto);
// Remainder 1 gives "10" (printed as "P" by the bank); only 0 gives "0".
QString Modulo11Bradesco(const QString &numero, int base, bool bruto);
QString Modulo11Hsbc(const QString &numero, int base, bool bruto);

// Upper case, trimmed, accents folded, then cut and filled to the width:
// from the left when alinhadoAEsquerda (the first characters kept, filled on
// the right), otherwise from the right. A fill that is not a digit or a
// plain letter fills with blanks.
QString FormatarCampoRemessa(const QString &texto, int largura, bool alinhadoAEsquerda, QChar preenchimento);

// The five fields of the typeable line of a barcode (54 characters for 44
// digits; a shorter code gives shorter fields).
QString CalcLinhaDigitavel(const QString &codigoBarras);

} // namespace vx::boleto
