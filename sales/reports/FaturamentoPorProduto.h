#pragma once

#include "core/report/DisplayList.h"
#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

// "Itens Mais Vendidos": what each product sold in a period, the best
// sellers first, with the sales value net of the item and tax discounts.
namespace vx::sales::relatorios {

struct FiltroDosMaisVendidos
{
    QDate ini, fin;          // invalid: 01/01/1901 and 31/12/2100
    int grupo = 0, empresa = 0, subgrupo = 0, fornecedor = 0; // 0: any
    QString marca;           // blank: any
    QString descricao;       // the description begins with it
    QString cidade;          // "CIDADE - UF" as the list shows it; blank: any
    bool porValor = false;   // "Ordenar por" "Total" instead of "Qtde"
    int registros = 0;       // the first N rows only; 0: all
};

struct ProdutoMaisVendido
{
    int cditem = 0;
    QString deitem, mrcitem, undven;
    Currency QtdeVendido, ValorVendido, TotalCompra, TotalCusto;
    Currency sldatual, preco, precomin, custo, valcmp;
    std::optional<Currency> MediaVen; // none when nothing sold
    std::optional<Currency> Margem;   // none without cost
};

// A sale counts when it is effective or restricted and not cancelled — or,
// for a chosen company that represents others (represn "S"), whenever it is
// not cancelled — with products, not an exchange request and not kept out of
// billing. The period runs to the last second of its end day.
QList<ProdutoMaisVendido> ItensMaisVendidos(Session &sessao, const FiltroDosMaisVendidos &filtro);

// "Vendas Mensais": one product's quantities per month in the 180 days
// before `agora`, of sales not cancelled; by year ascending, then month
// descending.
struct VendaDoMes
{
    int Mes = 0, Ano = 0;
    Currency Quantidade;
};
QList<VendaDoMes> VendasMensais(Session &sessao, int cod, int empitem, const QDateTime &agora);

// "ITENS MAIS VENDIDOS" (Letter): the rows and their sums.
report::Document RelatorioDosMaisVendidos(const QList<ProdutoMaisVendido> &linhas, const QString &periodo,
                                          const QString &empresa, const QDateTime &emissao);

} // namespace vx::sales::relatorios
