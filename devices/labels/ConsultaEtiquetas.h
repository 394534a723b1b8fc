#pragma once

#include "devices/labels/EtiquetasDeProdutos.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::devices {

// Where the label screen's prices come from: the logged company, the head
// office, and their cities (a company in another city than the head office
// prices from t_custocid of its city).
struct EmpresaDasEtiquetas
{
    int empresa = 0;
    int matriz = 0;
    int ibgeMatriz = 0;
    int ibgeEmpresa = 0;
    bool mesmaCidade() const { return ibgeMatriz == ibgeEmpresa; }
};

// A price table of t_tabpreco; code 0 is "< Nenhuma >".
struct TabelaDePreco
{
    int codtab = 0;
    QString nome;
    Currency taxa;
    bool acrescimo = true;
};

// The "+" search: every filled box narrows it (description and manufacturer
// as prefixes, code, group and supplier as equal values).
struct FiltroEtiquetas
{
    QString codigo, nome, fabricante, fornecedor;
    int grupo = 0; // 0: any group
    TabelaDePreco tabela;
    bool atacado = false;
};

// The label screen's reads on the caller's connection; every typed value is
// a bound parameter and "%" and "_" typed in a prefix match themselves.
class ConsultaEtiquetas
{
public:
    ConsultaEtiquetas(Session &s, const EmpresaDasEtiquetas &e) : m_s(s), m_e(e) {}

    // A product by code or barcode from the stock view of the logged
    // company, head-office products only; none found: nullopt.
    std::optional<ItemEtiqueta> PorCodigo(const QString &codigo);
    std::optional<ItemEtiqueta> PorBarras(const QString &barras);
    // Ordered by description; the quantity of every row is 1.
    QList<ItemEtiqueta> Pesquisar(const FiltroEtiquetas &f);
    // The product as the price preview shows it, for the company chosen in
    // "Emp. Cad:"; prices as stored.
    std::optional<ItemEtiqueta> Previa(const QString &codigo, int empresaCad);

    QList<TabelaDePreco> Tabelas();
    std::optional<TabelaDePreco> Tabela(int codtab);
    QList<QPair<int, QString>> Grupos();
    QList<int> Empresas();
    bool Atacadista();

private:
    std::optional<ItemEtiqueta> daVisao(const QString &coluna, const QVariant &valor);

    Session &m_s;
    EmpresaDasEtiquetas m_e;
};

// The typed code or barcode as a number; vx::Error when it is not one.
qint64 CodigoDigitado(const QString &texto, const QString &campo);

} // namespace vx::devices
