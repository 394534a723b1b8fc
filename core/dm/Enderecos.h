#pragma once

#include "core/entities/TT_BAI.h"
#include "core/entities/TT_CID.h"
#include "core/entities/TT_UF.h"
#include "core/util/Error.h"

#include <QString>

#include <memory>

namespace vx {

class Session;

// One address of a postal-code lookup.
struct TEnderecoDoCep
{
    QString cep;
    QString logradouro;
    QString complemento;
    QString bairro;
    QString cidade;
    QString uf;
    int ibge = 0;
};

// The postal-code service (a setting: the platform's "ServicoDeCep", a
// ViaCEP-style "<base><cep>/json/" over verified TLS). Raises vx::Error when
// the service cannot be reached or knows no address for the code.
class IConsultaCep
{
public:
    virtual ~IConsultaCep() = default;
    virtual TEnderecoDoCep Consultar(const QString &cepSoDigitos) = 0;
};

// What the postal-code service raises when it knows no address for the code
// (the service itself answered); a screen that words this case its own way
// tells it apart from a failed lookup.
class CepNaoEncontrado : public Error
{
public:
    using Error::Error;
};

// The lookup through the platform client's configured service.
std::unique_ptr<IConsultaCep> NovaConsultaCepDaPlataforma();

// States, cities, districts and postal codes registered on the fly while
// screens fill addresses. Names go in as bound parameters, trimmed, blank as
// NULL; each registration tests and inserts in one statement, so a row is
// never inserted twice.
class TEnderecos
{
public:
    explicit TEnderecos(Session &conexao) : m_conexao(conexao) {}

    // Registers the state, city and district of the code's address and
    // returns that address. Raises on failure; what was registered stays.
    TEnderecoDoCep RegistrarEnderecoDoCep(IConsultaCep &servico, const QString &cep);
    // Registers an address found for a postal code the way the property
    // register keeps it: the city (upper case) with the address's IBGE code,
    // the district (upper case) of that city carrying the postal code as
    // the field shows it, both updated when they already exist. One
    // transaction.
    void RegistrarEnderecoComOCepDoCampo(const TEnderecoDoCep &endereco, const QString &cepDoCampo);

    int BuscaCodigoIbge(const QString &Cidade, const QString &uf);
    std::unique_ptr<TT_UF> GetEstado(const QString &uf);
    std::unique_ptr<TT_CID> GetCidade(const QString &nome, const QString &estado);
    std::unique_ptr<TT_BAI> GetBairro(const QString &nome, int codigoDaCidade);
    QString PutCidade(const QString &Cidade, const QString &Estado, int CodigoDoMunicipio);
    QString PutBairro(const QString &Cidade, const QString &Bairro, const QString &cep);
    // On the connection given (the entity layer's).
    static void InsereNovoCEP(Session &conexao, const QString &cep, const QString &Endereco, const QString &complemento,
                              const QString &uf, const QString &Estado, const QString &Cidade, const QString &Bairro);

    // The name of a new state: the lookup's table writes "DISTITO FEDERAL"
    // and "MATO GROSSO", the city registration "DISTRITO FEDERAL" and
    // "MATOGROSSO"; empty outside the 27 states.
    static QString NomeDoEstadoDaBusca(const QString &uf);
    static QString NomeDoEstadoDoCadastro(const QString &uf);

private:
    Session &m_conexao;
};

} // namespace vx
