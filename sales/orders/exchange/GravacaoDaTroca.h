#pragma once

#include "core/util/Clock.h"
#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace vx {
class Session;
}

namespace vx::sales::trocas {

// One row of the exchange list: goods brought back ("E", the stock gets
// them) or taken instead ("S").
struct LinhaDaTroca
{
    QString tipo;          // "E" or "S"
    qint64 cdemp = 0;      // the warehouse whose stock moves
    qint64 cditem = 0, empitem = 1, cdgru = 0;
    QString deitem, unditem, marca, codcst, obs, obs2, obsit;
    Currency qtde, preco, precven, precmin, custo, compra;
    Currency comgru, comlinha; // the group's and the line's commission percentages

    bool devolvida() const { return tipo == u"E"; }
    // Quantity and unit price to cents, multiplied.
    Currency total() const { return qtde.roundedHalfAwayFromZero(2) * preco.roundedHalfAwayFromZero(2); }
};

struct TrocaParaGravar
{
    qint64 empresa = 0;              // the logged company
    qint64 cdcli = 0, empcli = 0, cdven = 0, cdfpg = 0, cdtpg = 0;
    QString tpent;                   // "E", "I" or "V"
    QString obs;                     // at most 80 characters
    qint64 pedidoOrigem = 0;         // 0: none given
    QString nrpedcli;                // the source order as typed
    QString usuario, hostname, ip, nomeNoCaixa;
    QDate dataDeTrabalho;
    // The seller's commission type ("S", "G", "L", "I", "V") and percentage.
    QString tipoComissao;
    Currency pcomven;
    // The main form's percentages of operating cost, federal taxes and PIS/COFINS.
    Currency custoper, tribfed, piscofins;
    Currency descontoSaida, descontoEntrada; // amounts off the taken and the returned side
    QList<LinhaDaTroca> linhas;
};

struct Lados
{
    Currency totsai, totent;
    // What the customer pays: taken less (exit discount + returned less entry discount).
    Currency diferenca(Currency descontoSaida, Currency descontoEntrada) const
    {
        return totsai - (descontoSaida + (totent - descontoEntrada));
    }
};
Lados LadosDaTroca(const QList<LinhaDaTroca> &linhas);

struct TrocaGravada
{
    qint64 nrven = 0;
    Currency total;
};

// What the recording raises when the exchange's header could not be
// written (the writer's own message is its detail); a row not written
// raises the writer's message itself.
inline const QString ErroAoGravarACabecalho = QStringLiteral("Erro ao Gravar Venda!");

// Records the exchange in one transaction: its header (a sale marked as an
// exchange, open, of type "BOL", total the difference), one sale item per
// row, one "T" stock movement per row and the raw materials of composite
// products (a returned row: the source order's formula lines; a taken one:
// the product's formula), and the header's result, source order and name.
// All or nothing. A side without goods has a discount share of 0.
TrocaGravada GravarTroca(Session &session, const TrocaParaGravar &troca, const Clock &clock = SystemClock::instance());

// The commission of the exchange: taken rows add, returned rows subtract,
// price × quantity × the seller's rate ("V" his percentage, "I" each
// product's percom, otherwise the row's group percentage) / 100.
Currency ComissaoDaTroca(Session &session, const TrocaParaGravar &troca);

} // namespace vx::sales::trocas
