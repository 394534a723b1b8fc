#pragma once

#include "core/util/Currency.h"
#include "sales/orders/printouts/PedidoGravado.h"

#include <QList>
#include <QString>

#include <memory>

namespace vx {
class Session;
namespace report {
class Report;
}
}

namespace vx::sales::impressos {

// Which copy of the exchange form: the second carries "SEGUNDA VIA".
enum class ViaDaTroca { Primeira, Segunda };

// A line of the exchange form: the exchange's item row (status "E" came
// back, "S" was taken) with its price net of the line's discount and its total.
struct LinhaDaTroca
{
    Registro item;
    Currency precoLiquido; // price × (1 − discount % / 100)
    Currency total;        // net price × quantity, cut to cents
};

// The graphic exchange form of one recorded exchange: its header row with
// customer, delivery address and salesperson, what came back and what was
// taken, and both totals.
struct DadosDaTrocaGrafica
{
    PedidoGravado troca;
    QList<LinhaDaTroca> devolvidos, levados;
    Currency totalDevolvido, totalLevado;
    QString nomeDoSistema = QStringLiteral("Vendrix");

    // What the customer pays (positive) or gets back (negative).
    Currency diferenca() const { return totalLevado - totalDevolvido; }
};

// vx::Error "O pedido N não foi encontrado." when there is no such exchange.
DadosDaTrocaGrafica LerTrocaGrafica(Session &s, qint64 nrven, int cdemp);
std::unique_ptr<report::Report> RelatorioDaTrocaGrafica(const DadosDaTrocaGrafica &d, ViaDaTroca via);
// "Relatorio.pdf" in the Vendrix home, replaced in one step; its path.
QString GravarTrocaGrafica(const DadosDaTrocaGrafica &d, ViaDaTroca via);

} // namespace vx::sales::impressos
