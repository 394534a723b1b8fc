#pragma once

#include "core/entities/TT_CLI.h"
#include "core/entities/TT_FOR.h"

#include <QString>

#include <optional>

namespace vx {
class IConsultaCep;
class Session;
} // namespace vx

namespace vx::shell {
struct TPessoa;
}

namespace vx::registers {

// An address found for a postal code.
struct EnderecoAchado
{
    QString endereco;
    QString bairro;
    QString cidade;
    QString uf;
    int codigoDaCidade = 0; // t_cid.autocod of the city, 0 when not registered
};

// The address of a postal code: from the postal-code service (registering a
// missing state, city and district when `registrar`, for the main address,
// and the city always; a city or district already registered in other
// letters is that one, under its registered name), else from the local
// postal-code table, or, only when that table cannot be read, from another
// customer with that postal code (the street before its first comma). None
// when nobody knows it: a code the table lacks is not looked for among the
// customers. Both tables are asked for the code as typed, as its digits and
// with its hyphen ("69020-000" is "69020000"). A failure of the service is not an error
// here: the database answers instead. With `comMunicipio` an answer without
// a municipality code that reads as a number counts as a failure too: the
// city would be registered without the code the invoices carry.
std::optional<EnderecoAchado> BuscarEnderecoDoCep(Session &session, IConsultaCep &servico, const QString &cep,
                                                  bool registrar, bool comMunicipio = false);

// The company-registry record into the customer: names, address, postal
// code as digits and e-mail in upper case, area code and phone as they come.
void PreencherPeloCnpj(TT_CLI &cliente, const shell::TPessoa &pessoa);

// The same record into a supplier: names, districts, city and state
// trimmed; the street, number and complement in one address
// ("street, number, complement"); postal code as digits.
void PreencherPeloCnpj(TT_FOR &fornecedor, const shell::TPessoa &pessoa);

// The CFOP proposed by the delivery state: a state other than the company's
// gives "6102" under the simplified regime ("SN"), else "6403"; the
// company's own state "5102" or "5405".
QString CfopPelaUfDeEntrega(const QString &ufEntrega, const QString &ufEmpresa, const QString &regimeFiscal);
// The CFOP of the CST: its internal one when the customer's stored state is
// the company's, else its external one (a customer never saved has no
// state). Empty for an unknown CST.
QString CfopPeloCst(Session &session, const QString &cst, int cdcli, int cdemp, const QString &ufEmpresa);

// Whether the registry answered anything for the CNPJ: an empty record would
// only wipe what was typed.
bool PessoaEncontrada(const shell::TPessoa &pessoa);

} // namespace vx::registers
