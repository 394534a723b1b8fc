#pragma once

// Billing by customer (with the products each bought), by district and by
// city, the customers and billing of one salesperson, and the products by
// customer of one product.

#include "core/report/DisplayList.h"
#include "core/dm/ModeloPaginado.h"
#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include <optional>

namespace vx {
class Session;
}

namespace vx::sales::relatorios {

// The net value of an order `a` that counts in the billing: its total less
// the discount share of the order it was grouped into (0 when that order's
// products total is 0). Joins `g` to the grouping order.
QString ValorLiquidoDoPedido();
QString JuncaoDoAgrupamento();

struct FiltroPorCliente
{
    QDate de, ate;
    QString cidade, bairro;
    std::optional<qint64> vendedor;
    enum class Ordem { Total, Pedidos, Cidade, Bairro } ordem = Ordem::Total;
};
// Rows: cdcli, empcli, decli, dddcli, fonecli, cidcli, baicli, estcli, qtde,
// total, ultcontato. Totals: customers, sum of total.
ConsultaPaginada FaturamentoPorCliente(const Session &s, const FiltroPorCliente &f);
const QList<ColunaDaGrade> &ColunasDoFaturamentoPorCliente();
// Products bought by the customer in the period: cditem, cdemp, deitem,
// undven, mrcitem, sldatual, preco, precomin, qtdmov, ultped.
ConsultaPaginada ItensDoCliente(const Session &s, qint64 cdcli, int empcli, const QDate &de, const QDate &ate);
const QList<ColunaDaGrade> &ColunasDosItensDoCliente();
// The districts of the city of that name in the district register.
QStringList BairrosDoCadastroDeCidades(Session &s, const QString &cidade);
report::Document ImprimirFaturamentoPorCliente(const QList<QVariantMap> &linhas, const QString &periodo,
                                               const QDateTime &emissao);

struct FiltroPorLocal
{
    enum class Agrupar { Bairro, Cidade } agrupar = Agrupar::Bairro;
    std::optional<int> empresa;
    QString cidade;  // district screen: the city chosen
    QString uf;      // city screen: the state chosen
    QDate de, ate;
    enum class Ordem { Nome = 1, Pedidos, Clientes, Total } ordem = Ordem::Total; // always descending
};
// Rows: local, peds, clientes, total. Totals: peds, clientes, total.
ConsultaPaginada FaturamentoPorLocal(const Session &s, const FiltroPorLocal &f);
const QList<ColunaDaGrade> &ColunasDoFaturamentoPorLocal(FiltroPorLocal::Agrupar a);
// The district's new name for the customers of that district in `cidade`;
// refused (vx::Error) with no city or a blank new name. Returns the rows changed.
int RenomearBairro(Session &s, const QString &cidade, const QString &atual, const QString &nova);
// The city's new name in the customers' address city (and, for the
// customer report, in the delivery and billing city); refused with no city
// or a blank new name, in one transaction.
int RenomearCidadeDosClientes(Session &s, const QString &atual, const QString &nova, bool entregaECobranca);
struct CabecalhoPorLocal
{
    QString periodo, cidade;  // the "PER" and "CID" lines
    QDateTime emissao;
};
report::Document ImprimirFaturamentoPorLocal(FiltroPorLocal::Agrupar a, const QList<QVariantMap> &linhas,
                                             const CabecalhoPorLocal &c);

// The customers of a salesperson.
struct FiltroDosClientesDoVendedor
{
    std::optional<qint64> vendedor;
    QString cidade, bairro;
    bool exato = false;  // "TODOS": equal city and district; "OK": containing them
};
ConsultaPaginada ClientesDoVendedor(const Session &s, const FiltroDosClientesDoVendedor &f);
const QList<ColunaDaGrade> &ColunasDosClientesDoVendedor();
// Every district of the customer register, of whatever city: the list
// offered beside the city of the customers of a salesperson.
QStringList BairrosDosClientes(Session &s);
// The salesperson's effective orders by their effectivation date.
ConsultaPaginada FaturamentoDoVendedor(const Session &s, qint64 vendedor, const QDate &de, const QDate &ate);
const QList<ColunaDaGrade> &ColunasDoFaturamentoDoVendedor();
// The commission of the order of that number and company: `percentual` of
// its total, credited to salesperson `cdven`. Returns the new commission.
Currency CorrigirComissao(Session &s, qint64 pedido, int empresa, Currency percentual, qint64 cdven);
report::Document ImprimirClientesDoVendedor(const QList<QVariantMap> &linhas, const QString &filtro,
                                            const QDateTime &emissao);
report::Document ImprimirFaturamentoDoVendedor(const QList<QVariantMap> &linhas, const QString &vendedor,
                                               const QDateTime &emissao);

// The customers who ordered a product in a period, by quantity. Refused
// (vx::Error) with no product or a missing date.
struct FiltroProdutoPorCliente
{
    QString produto;
    QDate de, ate;
};
ConsultaPaginada ProdutosPorCliente(const Session &s, const FiltroProdutoPorCliente &f);
report::Document ImprimirProdutosPorCliente(const QList<QVariantMap> &linhas, const QString &produto,
                                            const QString &periodo, const QString &unidade, const QDateTime &emissao);

} // namespace vx::sales::relatorios
