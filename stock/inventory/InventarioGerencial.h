#pragma once

// The managerial inventory listing: the products with their balances
// valued at the register's present prices, and the inventory-adjustment
// movements of a period. A price the user may not see never leaves the
// database: its column and every value made from it come back empty.

#include "core/dm/ModeloPaginado.h"

#include <QDate>

#include <optional>

namespace vx {
class Session;
}

namespace vx::stock::inventario {

// Which prices the listing values, each only with its right and its box.
struct PrecosVisiveis
{
    bool compra = false, custo = false, minimo = false, venda = false;
};

enum class Saldos { ComSaldo, SemSaldo, Ambos, EstoqueMinimo, SaldoNegativo };

struct FiltroDoInventario
{
    std::optional<qint64> empresa, grupo, subgrupo, familia, fornecedor; // fornecedor 0: none related
    QString fabricante, descricao;
    Saldos saldos = Saldos::ComSaldo;
    bool mostrarDesativados = false, somenteDestaEmpresa = false, somenteDesativados = false;
    PrecosVisiveis precos;
};
// Totals (each only of the rows where it is above 0): purchase, cost,
// minimum and sale values, the balance; then the rows.
ConsultaPaginada Inventario(const Session &s, const FiltroDoInventario &f);

struct FiltroDoMovimentado
{
    std::optional<qint64> empresa;
    std::optional<QDate> inicio, fim;
    enum class Ordem { Data, Status, Qtde } ordem = Ordem::Data;
    bool mostrarDesativados = false, somenteDesativados = false;
    bool verCusto = false;
};
// Totals: entries × cost, exits × cost, rows.
ConsultaPaginada Movimentado(const Session &s, const FiltroDoMovimentado &f);

} // namespace vx::stock::inventario
