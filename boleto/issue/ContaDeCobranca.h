#pragma once

#include "boleto/engine/Tipos.h"
#include "boleto/issue/DeclaracoesAntecipadas.h"

#include <QString>

#include <optional>
#include <vector>

namespace vx::boleto {

// The FEBRABAN number of a carrier code: its first three characters read
// as a number, so "001", "1" and "0010" are bank 1 and "2370" is 237. A code
// that does not start with digits names no bank (nullopt): every screen and
// rule compares carriers by this one rule.
std::optional<int> NumeroDoBanco(const QString &cdban);
// The three-digit text of that number ("001"); empty for no bank.
QString CodigoDoBanco(const QString &cdban);

// The ordinal of a collection type by its name, letter case ignored; -1
// for an empty or unknown name.
int ObterTipoCobranca(const QString &nome);
// "CNAB 400" or "CNAB 240", trimmed and in any letter case; empty is CNAB
// 240 as it always was. Any other text is refused naming the account.
LayoutRemessa LayoutDaConta(const TT_BCO &conta);

// The accounts whose carrier code names bank `numero` by NumeroDoBanco;
// rows whose code is no number are skipped.
std::vector<TT_BCO> ContasDoBanco(Session &session, int numero);
// The one account of a code, compared trimmed; refused when there is none.
TT_BCO ContaPorCodigo(Session &session, const QString &cdban);
// The company that owns an account: its CNPJConta (digits compared), or
// `cnpjPadrao` when the account has none. Refused naming the account when
// no company has that CNPJ.
TT_EMP EmpresaDaConta(Session &session, const TT_BCO &conta, const QString &cnpjPadrao = {});

// Refuses, naming the field, an agency or account number that a bank's
// field of so many digits does not take: anything but digits, or more
// digits than the field (cut, it would name another account on the
// barcode). `depois` ends the message. Every boleto made from an account,
// by the component or on a fixed page, and every save of the register go
// through it; an empty number passes (a carrier without an account).
void ConferirAgenciaEConta(const QString &agencia, int tamanhoAgencia, const QString &conta, int tamanhoConta,
                           const QString &nomeDoBanco, const QString &depois);
// The same with the sizes of the bank chosen on the component.
void ConferirAgenciaEConta(const Boleto &boleto, const QString &agencia, const QString &conta);

// The component from an account and its company: the bank type first (the
// engine sizes agency, account and wallet by it), then the beneficiary and
// the folders "BOLETO/RETORNO", "BOLETO/REMESSA" and "BOLETO/BACKUP" below
// the Vendrix home. An unknown TIPOCOB or layout, and an agency or account
// the bank's field does not take, are refused naming the account.
// `tipoCobranca` (when not negative) takes the place of the account's TIPOCOB.
void ConfigurarBoleto(Boleto &boleto, const TT_BCO &conta, const TT_EMP &empresa, int tipoCobranca = -1);
// For a remittance: the company found by the account's CNPJConta.
void ConfigurarBoletoRemessa(Session &session, Boleto &boleto, const TT_BCO &conta);
// For printing: the account of the code, returned.
TT_BCO ConfigurarBoletoImpressao(Session &session, Boleto &boleto, const QString &cdban, const TT_EMP &empresa);

// Folders below the Vendrix home.
QString PastaDeRemessa();
QString PastaDePdf();
// Makes sure the collection folders exist below the Vendrix home: "BOLETO"
// and its "REMESSA", "RETORNO" and "BACKUP", the ones the remittance, the
// return files and their backups are written to. False when one could not
// be made.
bool GarantirPastasDaCobranca();

} // namespace vx::boleto
