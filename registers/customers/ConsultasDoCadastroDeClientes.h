#pragma once

#include "core/entities/TT_CLI.h"
#include "registers/customers/CadastroDeRedesSociais.h"
#include "core/db/CodigoEDescricao.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vx {
class Session;
}

namespace vx::registers {

// A customer found by part of its phone number.
struct ClienteDoFone
{
    int cdcli = 0, cdemp = 0;

    bool operator==(const ClienteDoFone &) const = default;
};

// The customer a follow-up is scheduled for, as its title shows it.
struct ClienteDoAgendamento
{
    int cdemp = 0;
    QString decli, fonecli;

    bool operator==(const ClienteDoAgendamento &) const = default;
};

// What the customer, district, student, contact, follow-up and merge screens
// read from the registers to fill boxes, labels and titles. Every value is
// bound and every text trimmed. Nothing here writes.
class ConsultasDoCadastroDeClientes
{
public:
    explicit ConsultasDoCadastroDeClientes(Session &session) : m_session(session) {}

    // Every company's code, ascending.
    QList<int> CodigosDasEmpresas();
    // The zones, by description.
    QList<CodigoEDescricao> Zonas();
    // The reasons of a call, by code.
    QList<CodigoEDescricao> MotivosDeChamado();

    // The cities as "NAME - UF", by that text: every one, or only `autocod`.
    QList<CodigoEDescricao> CidadesComUf();
    QList<CodigoEDescricao> CidadeComUf(int autocod);

    // The names a typed address picks from, each once and in order: cities
    // that have a state, districts that have a name, states that have one.
    QStringList NomesDeCidadesComEstado();
    QStringList NomesDeBairros();
    QStringList SiglasDeEstadosComNome();

    // Customers whose phone, without its dashes, holds `digitos`; at most
    // `limite` of them.
    QList<ClienteDoFone> ClientesPeloFone(const QString &digitos, int limite);
    // The phones of those customers, each once, as they are stored (with
    // their dashes): what a lookup of the customers of that phone lists.
    QStringList FonesComOsDigitos(const QString &digitos);
    // Whether exactly one customer has the code in that company.
    bool ClienteNaEmpresa(int cdcli, int cdemp);
    // The customer of that code, in `cdemp` when it holds it, else in the
    // lowest company.
    std::optional<ClienteDoAgendamento> ClientePreferindoEmpresa(int cdcli, int cdemp);

    // The codes of the customers whose name matches the LIKE pattern, by code.
    QList<int> CodigosPeloNome(const QString &padrao);
    // The customer a social network record names: in `cdemp` when given,
    // else in the lowest company that holds the code.
    std::optional<ClienteDaRede> ClienteDaRedeSocial(int cdcli, std::optional<int> cdemp = std::nullopt);
    // The address and phones an equipment is installed with, from the
    // customer's row in its lowest company; an empty record when none.
    TT_CLI EnderecoEFonesDoCliente(int cdcli);

    // Every column of the customer of that code, named in capitals; none
    // when no customer has it.
    std::optional<QHash<QString, QVariant>> TodosOsDadosDoCliente(int cdcli);
    // The lowest code of a customer with that name (trimmed) and CNPJ/CPF.
    std::optional<int> ClienteComNomeEDocumento(const QString &nome, const QString &documento);
    // The lowest key of a city of that name, and of a district of that name
    // in a city; none when there is none.
    std::optional<int> CodigoDaCidade(const QString &decid);
    std::optional<int> CodigoDoBairro(int codcid, const QString &debai);

    // The name beside a code typed in the customer card: salesperson, price
    // table, bank and block, each by the code as typed (a bank's number is
    // text, so "001" is not "1"; another key that is no number names
    // nothing). None when no row has the code or its name is NULL.
    std::optional<QString> NomeDoVendedor(const QString &cdven);
    std::optional<QString> NomeDaTabelaDePreco(const QString &codtab);
    std::optional<QString> NomeDoBancoPeloNumero(const QString &cdban);
    std::optional<QString> NomeDoBloqueio(const QString &cdbloq);
    // A way of payment's name; none as above.
    std::optional<QString> NomeDaFormaDePagamento(int cdfpg);

    // The address boxes of the card, where case and surrounding blanks do not
    // count: the states (in capitals), the cities of a state and the
    // districts of a city, each once and in order; whether a state is
    // registered; the lowest key of a city in a state and of a district in a
    // city, none when there is none.
    QStringList SiglasDosEstados();
    QStringList CidadesDoEstado(const QString &uf);
    QStringList BairrosDaCidade(int codcid);
    // The districts of every city of that name, whatever its state (the
    // supplier card keeps its city as a name alone).
    QStringList BairrosDaCidadePeloNome(const QString &decid);
    bool EstadoCadastrado(const QString &uf);
    std::optional<int> CidadeNoEstado(const QString &decid, const QString &uf);
    std::optional<int> BairroNaCidade(int codcid, const QString &debai);

    // What the merge of two customers shows of each: name, CNPJ/CPF, IE/RG,
    // address, district, CEP, city, state and area code, in that order.
    std::optional<QStringList> DadosParaUnificar(int cdcli);

private:
    QList<CodigoEDescricao> lista(const QString &sql, const QVariantList &valores = {});
    QStringList textos(const QString &sql, const QVariantList &valores = {});
    std::optional<QString> nomeDe(const QString &sql, const QVariant &codigo);
    std::optional<QString> nomeDeNumero(const QString &sql, const QString &codigo);

    Session &m_session;
};

} // namespace vx::registers
