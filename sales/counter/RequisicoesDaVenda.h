#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace vx {
class Session;
}

namespace vx::shell {
class IPortaDeImpressao;
}

namespace vx::sales {

// imprimir_req: the separation and store-requisition printouts of a sale
// for the expedition printers, one job per printer text.
struct PedidoDeRequisicao
{
    int pedido = 0;           // the order number
    int cdempVenda = 0;       // its company
    int empresaEmUso = 0;
    QString vendedor;         // the salesperson label of the counter ("003 - ANA")
    bool impSomenteReq = false; // t_config.IMPSOMENTEREQ = "S"
    bool impDepRem = false;     // t_config.IMPDEPREM = "S"
    bool itemComple = false;    // t_config.ITEMCOMPLE_IV = "S"
    QDateTime agora;
    QString terminal;         // this computer's network address
    QString computador;       // this computer's name
};

struct TrabalhoDeExpedicao
{
    QString impressora; // the printer's name (t_emp.impExped or impimedi)
    QString texto;
};

// The jobs in the order they print: each location's remote separation as
// soon as it is built, then the separation and requisitions of the sale.
// A location without items for its remote separation is skipped and the
// others still print.
QList<TrabalhoDeExpedicao> RequisicoesDaVenda(Session &s, const PedidoDeRequisicao &p);

// Sends each job to its printer; the printers that failed, in order (the
// screen says "Impressora Expedicao Desligada!" for each).
QStringList EnviarRequisicoes(const QList<TrabalhoDeExpedicao> &trabalhos, shell::IPortaDeImpressao &porta);

} // namespace vx::sales
