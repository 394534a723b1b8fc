#pragma once

#include "core/util/Currency.h"

#include <QChar>
#include <QString>

#include <optional>

namespace vx::sales {

// The key filter of the entry box: with Ctrl held every key passes;
// otherwise Backspace, Enter, Esc, Ctrl+V, space, "%", "*", ",", digits and
// the letters A–Z/a–z. Accented letters are dropped.
bool TeclaAceitaNaPesquisa(QChar c, bool ctrl);

enum class ValidacaoDaPesquisa { Aceita, Recusada, VirgulaEmNumero };
// Refuses a text that cannot be a search: a forbidden first character
// (silently) or a number with a comma ("Caracter inválido na pesquisa!!!").
ValidacaoDaPesquisa ValidarPesquisa(const QString &texto);
QString MensagemVirgulaEmNumero();

// "V0" + code selects a salesperson: the code read from characters 2 to 4
// (0 when they are no number); none when the entry is not of that form.
std::optional<int> VendedorDaEntrada(const QString &texto);

// What a search text names.
enum class TipoDeEntrada {
    Descricao,      // holds a letter: the product search
    Codigo,         // up to 7 characters: code, then former code
    CodigoDeBarras, // 8 or more, not starting with 2 or 3
    Etiqueta,       // 8 or more starting with 2 or 3: a scale label
};
TipoDeEntrada ClassificarEntrada(const QString &texto);

// The company's scale-label settings: LERBARRASMOD2 and
// LERBARRASMOD2DIGITOS (empty = 4 code digits).
struct ModoDaEtiqueta
{
    bool modo2 = false;
    QString digitosModo2;
};

// The product-code digits of a scale label: mode 1 characters 2–7; mode 2
// prefix "3" characters 2–6; prefix "2" with a digits setting that many
// from character 2, the first five of them as a number in "00000"; without
// the setting characters 2–5.
QString CodigoDaEtiqueta(const QString &etiqueta, const ModoDaEtiqueta &modo);

// The quantity a label carries, or none when it leaves the multiplier as
// it is (mode 1 with prefix "3"). Mode 1 prefix "2": characters 8–9 ","
// 10–12 (kilograms). Mode 2 prefix "3": characters 8–13 / 10000; prefix
// "2": the amount of characters 8–12 in hundredths divided by the unit
// price, to four decimals. A mode-2 amount label on a product without a
// price has no quantity: vx::Error with the cashier's message.
std::optional<Currency> QuantidadeDaEtiqueta(const QString &etiqueta, const ModoDaEtiqueta &modo, Currency preco);

// The entry text as interpreted: "." "-" "/" removed.
QString LimparEntrada(const QString &texto);

} // namespace vx::sales

namespace vx::sales {

// The buyer's document typed in the CPF prompt, as the sale keeps it.
struct DocumentoDoConsumidor
{
    QString CPFNFC;      // digits; "00000000000" when none was given
    QString mostrado;    // lbcpfcnpj
    QString rotulo;      // lbdoc: "CPF.:" or "CNPJ.:"
    QString erro;        // not empty: refused, the sale keeps what it had
};

// Checks what the prompt gave (digits, possibly with blanks of an
// incomplete mask): empty keeps no document; a CPF or CNPJ must have valid
// check digits; a CNPJ needs an identified customer, as the NFC-e takes no
// company as recipient.
DocumentoDoConsumidor AvaliarDocumentoDoConsumidor(const QString &digitado, bool consumidorPadrao);

} // namespace vx::sales
