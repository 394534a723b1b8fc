#pragma once

#include <QString>

namespace vx {

// The CPF and CNPJ checks of the registers and invoices. The three of each
// kind accept different input and treat empty or malformed input
// differently; callers pick the one whose rules they need. The CNPJ checks
// also take the alphanumeric CNPJ (letters A–Z in the first twelve places,
// counted as their character code minus 48; lower case is read as upper).
// Where a routine "raises the conversion error" it throws vx::Error.

// Plain or with "/", "-", "." anywhere; the check digits are compared with
// the last two characters. Any other character raises.
bool ChecaCPF(const QString &cpf);
// 11 digits, or the mask nnn.nnn.nnn-nn; false when empty or malformed.
bool CPFValido(const QString &cpf);
// The first two "." and the first "-" are dropped; false when empty, short or
// one repeated character; a non-digit among the first eleven raises.
bool ValidaCPF(const QString &cpf);

// 14 characters after trimming; a character that is neither digit nor
// letter counts as 0.
bool ChecaCNPJ(const QString &cnpj);
// 14 characters, or the mask nn.nnn.nnn/nnnn-nn; an empty text is valid.
bool CNPJValido(const QString &cnpj);
// Exactly 14 characters or the 18-character mask; numbers of one repeated
// digit are refused.
bool ValidaCNPJ(const QString &cnpj);

// nnn.nnn.nnn-nn for 11 characters, nn.nnn.nnn/nnnn-nn for 14; otherwise "".
QString FormataCpfCnpj(const QString &digits);
QString MascaraCpfCnpj(const QString &digits);

// A state registration in the mask of its state (UF); "ISENTO", a text
// without digits or a digit count no mask of the state has, as it is (trimmed).
QString FormatarIE(const QString &ie, const QString &uf);

// The e-mail state machine of the registers; an empty text counts as valid.
bool EmailValido(const QString &email);

} // namespace vx
