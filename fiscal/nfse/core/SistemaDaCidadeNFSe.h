#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace vx::nfse {

class TabelaDeCidadesNFSe;

// The city system a shop's city sends its service invoices to, as the
// company register shows and keeps it: the system and layout version of the
// provider registry, and the addresses of its services. A city the built-in
// table lacks (or one that moved system) gets its section in the override
// file of the Vendrix home ("cidades-nfse.ini"), which the component reads
// over the built-in table before it selects the city's provider.
struct SistemaDaCidade
{
    QString ibge, nome, uf, provedor, versao;
    // Address keys as the table names them ("ProRecepcionar",
    // "HomGerarNFSe", "ProNameSpace"...) and their values; empty ones are
    // not kept.
    QMap<QString, QString> enderecos;
    bool operator==(const SistemaDaCidade &) const = default;
};

namespace SistemasDasCidades {

// The systems of the provider registry, by name.
QStringList Sistemas();
// The layout versions ("1.00" to "2.04") the registry serves `sistema` at.
QStringList Versoes(const QString &sistema);
// The address keys without their environment prefix: the sending service
// first (the address every other service takes when it has none of its
// own), then the other services, the link template and the texts.
QStringList ChavesDeEndereco();

// The city's section of `tabela` when it names a system.
std::optional<SistemaDaCidade> DaTabela(const TabelaDeCidadesNFSe &tabela, const QString &ibge);
// The built-in table's choice for the city, and the one kept in the home.
std::optional<SistemaDaCidade> DaTabelaEmbutida(const QString &ibge);
std::optional<SistemaDaCidade> Escolhido(const QString &ibge);
// The addresses the built-in table gives every city of `sistema`.
QMap<QString, QString> EnderecosDoSistema(const QString &sistema);

// Keeps the choice for its city in the home's override file, replacing what
// that file held for the city. Refused with a Portuguese vx::Error, nothing
// written: a code that is no IBGE code, a system or version the registry
// does not serve, an address that is not http(s), a value with a line break,
// or no sending address where the table gives the system none.
void Guardar(const SistemaDaCidade &escolha);
// Takes the city's section out of the override file (the built-in table
// holds again).
void Esquecer(const QString &ibge);

} // namespace SistemasDasCidades

} // namespace vx::nfse
