#pragma once

#include <QString>

namespace vx::Validador {

// The document validator of the registers and of the fiscal documents. Each
// check answers an error text for the user, or an empty text when the
// document is valid. The characters ".", "/", "-" and blanks are ignored
// wherever they stand; any other stray character makes the document invalid.

enum class TipoDocto { CPF, CNPJ, CNPJouCPF, InscEstadual, GTIN, PrefixoGTIN, Suframa, CEP, Email };

QString ValidarCPF(const QString &cpf);
// The 14-digit CNPJ and the alphanumeric one (letters A–Z in the first twelve
// places, two numeric check digits).
QString ValidarCNPJ(const QString &cnpj);
// The CNPJ rule when the document has more than 11 characters, else the CPF rule.
QString ValidarCNPJouCPF(const QString &documento);
// State registration by the published check-digit rule of the state `uf`
// (two-letter abbreviation, any case). "ISENTO" is valid for every state.
QString ValidarIE(const QString &inscricao, const QString &uf);
// GTIN-8, GTIN-12, GTIN-13 and GTIN-14 check digit.
QString ValidarGTIN(const QString &gtin);
// The GS1 prefix of a GTIN: assigned to a GS1 member organisation (books and
// periodicals included); restricted-circulation and coupon ranges refused.
QString ValidarPrefixoGTIN(const QString &gtin);
// SUFRAMA registration (ISUF): nine or more digits, modulus 11 over the first nine.
QString ValidarISUF(const QString &isuf);
// Eight digits; with a state, inside that state's postal-code ranges.
QString ValidarCEP(const QString &cep, const QString &uf = {});
QString ValidarEmail(const QString &email);

// The same checks by kind; `complemento` is the state for InscEstadual and CEP.
QString Validar(TipoDocto tipo, const QString &documento, const QString &complemento = {});

// Answers as the state-registration check library did, for the screens that
// keep its result codes: 0 valid, 1 not valid for that state, 2 the
// registration or the state is not valid (empty, not a state).
int ConsisteInscricaoEstadual(const QString &inscricao, const QString &uf);

// The 27 states' abbreviations, upper case.
bool UFValida(const QString &uf);

} // namespace vx::Validador
