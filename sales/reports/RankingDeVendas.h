#pragma once

// "Ranking de Vendas" (net effective sales per item salesperson, with each
// one's share) and "Faturamento por Fornecedor" (sales and cost per
// supplier of the goods sold, with the returns set against them).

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

namespace vx::sales::relatorios {

struct FiltroDoRanking
{
    QDate de, ate;
    int loja = 0;                                  // 0: every store
    enum class Tipo { Ambos, Interno, Externo } tipo = Tipo::Ambos;
};

struct LinhaDoRanking
{
    qint64 cdven = 0;
    QString deven;
    Currency efetivas;
    double perc = 0;  // share of the salespeople listed, in %
};

struct RankingDeVendas
{
    QList<LinhaDoRanking> linhas;  // efetivas above 0, largest first
    Currency total;                // of the rows listed
};

// The shares are of the salespeople listed, so they add up to 100 %.
RankingDeVendas ConsultarRanking(Session &s, const FiltroDoRanking &f);

// A share or a markup as the ranking and the supplier billing show it,
// ",0.##": "100", "33,33", "12,5".
QString PercentualExibido(double p);

// The colour number (for TF_Menu.cor) of the n-th bar of the ranking's
// chart, counted from 1: 1 to 26, then 1 again.
int NumeroDaCor(int posicao);

report::Document ImprimirRanking(const RankingDeVendas &r, const QString &de, const QString &ate,
                                 const QDateTime &emissao);

struct FiltroPorFornecedor
{
    QDate de, ate;
    std::optional<int> empresa;
};

struct LinhaDoFornecedor
{
    std::optional<qint64> codigo;
    QString fornecedor, ddd, fone, contato;
    Currency total, custo;
    std::optional<double> mark; // total / custo × 100; none without cost
};

struct FaturamentoPorFornecedor
{
    QList<LinhaDoFornecedor> linhas; // by total, largest first
    Currency totalVendas, devolucoes, totalCusto;
    Currency totalFinal() const { return totalVendas - (devolucoes.isNegative() ? -devolucoes : devolucoes); }
};

// The returns are those of the company chosen (every company when none).
FaturamentoPorFornecedor ConsultarPorFornecedor(Session &s, const FiltroPorFornecedor &f);

report::Document ImprimirPorFornecedor(const FaturamentoPorFornecedor &r, const QDateTime &emissao);

} // namespace vx::sales::relatorios
