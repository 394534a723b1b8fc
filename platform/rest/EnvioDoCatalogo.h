#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

namespace vx {
class Session;
}

namespace vx::platform {

// The catalogue tables the platform receives, in the order they go: products,
// then the four dependants (balances, formulas, promotions, combos).
enum class TabelaDoCatalogo { Itens, Saldos, Formulas, Promocoes, Combos };
inline constexpr int TabelasDoCatalogo = 5;

// The T_EMP column that keeps the table's upload watermark.
QString MarcoDaTabela(TabelaDoCatalogo tabela);

// Sends the table's rows (every company's; only active products) whose change
// time lies in (inicio, fim], or all rows without a window, in chunks of at
// most `lote` rows, each through `postar` (path, body) which gives the
// accepted answer or raises. Gives the number of rows sent and of requests.
struct ResultadoDoEnvio
{
    int registros = 0;
    int lotes = 0;
};
using Postar = std::function<QJsonObject(const QString &caminho, const QByteArray &corpo)>;
ResultadoDoEnvio EnviarTabelaEmLotes(Session &session, TabelaDoCatalogo tabela,
                                     std::optional<std::pair<QDateTime, QDateTime>> janela, int lote,
                                     const Postar &postar);

} // namespace vx::platform
