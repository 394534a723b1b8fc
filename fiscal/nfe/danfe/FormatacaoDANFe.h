#pragma once

#include "core/util/Currency.h"
#include "fiscal/dfe/Decimal.h"

#include <QDateTime>
#include <QString>

// The formatters every printed form of the NF-e uses: Brazilian separators
// ("," for decimals, "." for thousands), the document masks, postal codes,
// telephone numbers and dates. None of them fails: an odd value prints as
// it stands.
namespace vx::nfe {

// Money with two decimals: 1234,5 prints as 1.234,50.
QString FormatarMoeda(vx::Currency valor);
// A number with `casas` decimals (rounded half away from zero) and thousands grouped.
QString FormatarNumero(const vx::dfe::Decimal &valor, int casas);
QString FormatarNumero(vx::Currency valor, int casas);
// A FormatFloat-style mask: "0" a digit always written, "#" one written only
// when needed, "," (before the decimal point) groups thousands, "." the
// decimal point; ",0.00", "#,##0.000", "0.00##".
QString FormatarComMascara(const vx::dfe::Decimal &valor, const QString &mascara);

// Letters and digits of a CNPJ or CPF: 11 of them with 999.999.999-99, 14 with
// 99.999.999/9999-99, any other count unchanged.
QString FormatarCNPJouCPF(const QString &documento);
// The CNPJ mask on the digits padded to 14 (issuers shown with a sized logo).
QString FormatarCNPJ(const QString &documento);
// 99999-999 from the number's digits: fewer than five are padded on the left
// to five and then filled with zeros on the right to eight, more are padded
// on the left to eight.
QString FormatarCEP(int cep);
// Digits only, leading zeros dropped, empty for none; masked by length:
// up to 8 ****-****, 9 *****-****, 10 (**)****-**** (0800-style numbers
// 0***-***-****), 11 (**)*****-****, 12 +**(**)****-****, more +**(**)*****-****.
QString FormatarFone(const QString &fone);
// dd/MM/yyyy and dd/MM/yyyy hh:mm:ss; empty for a date that is not set.
QString FormatarData(const QDateTime &data);
QString FormatarDataHora(const QDateTime &data);
// The number of an NF-e with the mask 000,000,000 (999.999.999) or plain.
QString FormatarNumeroNF(int numero, bool formatar);

} // namespace vx::nfe
