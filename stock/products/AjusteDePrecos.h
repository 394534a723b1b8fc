#pragma once

// The price adjustment: the prices of every product a filter selects moved
// by percentages, on the logged company's price source (the product
// register in the head office's city, the city's price table elsewhere),
// written in one run that records every change in the price history.

#include "core/report/ReportForward.h"
#include "core/util/Clock.h"
#include "core/util/Currency.h"
#include "stock/products/ProdutoDoCadastro.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vx::stock {

enum class RegraDaVenda { CustoMais, VendaMais, VendaMenos };
enum class RegraDoMinimo { CustoMais, VendaMenos };
enum class RegraDoAtacado { CustoMais, VendaMenos, AtacadoMais, AtacadoMenos };

// The boxes ticked, each with its percentage.
struct RegrasDoAjuste
{
    std::optional<Currency> custo, compra;
    std::optional<std::pair<RegraDaVenda, Currency>> venda;
    std::optional<std::pair<RegraDoMinimo, Currency>> minimo;
    std::optional<Currency> margem;
    std::optional<std::pair<RegraDoAtacado, Currency>> atacado; // wholesale companies only
    std::optional<Currency> margemAtacado;                      // wholesale companies only
};

struct PrecosAjustaveis
{
    Currency valcmp, custo, preco, precomin, precoatac;
    auto operator<=>(const PrecosAjustaveis &) const = default;
};

// The new prices, in the rules' order, each stored at four decimals (halves
// away from zero) from the exact result: the cost and the purchase price,
// then the sale price (by the margin over the new cost when the margin is
// ticked), the minimum price (from the sale price of its own rule), the
// wholesale price.
PrecosAjustaveis NovosPrecos(const PrecosAjustaveis &antigos, const RegrasDoAjuste &regras);

struct FiltroDoAjuste
{
    CidadesDoCadastro cidades;
    std::optional<qint64> grupo;
    QString fabricante, unidade;
    QString descricao; // as typed: a leading blank searches anywhere
};

struct ProdutoDoAjuste
{
    qint64 cditem = 0, empitem = 0;
    QString deitem; // as stored, whole
    QString undven, mrcitem;
    PrecosAjustaveis antigos, novos;
    Currency margem, margematac;
};

// The selected products in code order, with their new prices.
QList<ProdutoDoAjuste> ProdutosDoAjuste(Session &s, const FiltroDoAjuste &filtro, const RegrasDoAjuste &regras);

struct ContextoDoAjuste
{
    int empresaLogada = 1;
    CidadesDoCadastro cidades;
    QString usuario;
    // Products made from a changed one get the same change (the question
    // about the finished products answered "Sim").
    bool produtosFinais = false;
};

// Writes every product's new prices (and its description with the accents
// folded, from the stored text) with the change's moment, and the history
// of every product whose prices changed; all or nothing: a failing product
// is named in the error and leaves every price as it was. `andamento` hears
// how many products are done. Returns the number of products written.
int AjustarPrecos(Session &s, const QList<ProdutoDoAjuste> &produtos, const RegrasDoAjuste &regras,
                  const ContextoDoAjuste &contexto, const Clock &relogio,
                  const std::function<void(int feitos, int total)> &andamento = {});

// "TABELA DE PREÇO AJUSTADA": old and new prices; landscape with the
// wholesale prices for a wholesale company.
std::unique_ptr<report::Report> RelatorioDoAjuste(const QList<ProdutoDoAjuste> &produtos, const QString &empresa,
                                                  bool atacadista, const QDateTime &emissao);

} // namespace vx::stock
