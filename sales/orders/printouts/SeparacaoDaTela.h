#pragma once

#include "sales/orders/printouts/AmbienteDeImpressao.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vx {
class Session;
namespace shell {
class IPortaDeImpressao;
}
}

namespace vx::sales::impressos {

// What the order screen's picking papers print of a recorded order: its
// customer, seller, delivery kind and note as the order stored them, and
// the terminal's name.
struct OrdemDaTela
{
    qint64 pedido = 0;
    int empven = 0;                 // the selling (logged) company
    int cdcli = 0, empcli = 0;
    QString nomeDoCliente, vendedor, entrega, observacao;
    QString computador;
};

// vx::Error "O pedido N não foi encontrado." when there is no such order.
OrdemDaTela LerOrdemDaTela(Session &s, qint64 pedido, int empven, const QString &computador);

// One paper to write straight to a printer path, with the message shown
// when that printer fails.
struct PapelDaTela
{
    QString porta;
    QStringList linhas;
    QString falha;
};

// TForm_Vendas.imprimir_req: the own location's separation and a
// requisition for every other location, in one text to the immediate
// printer (delivery kind "IMEDIATA") or the expedition printer, and, with
// IMPDEPREM, a separation at each other location's own expedition printer.
// A location with nothing to separate prints no separation of its own; the
// other locations' papers still print. In the order they are written.
QList<PapelDaTela> PapeisDaSeparacaoDaTela(Session &s, const AmbienteDeImpressao &a, const OrdemDaTela &o);

// TForm_Vendas.imediata: the immediate-delivery paper with its receipt
// declaration at the immediate printer, and for each other location its
// requisition and (delivery kind "IMEDIATA") its separation, both at that
// location's own expedition printer. One set of papers per location.
QList<PapelDaTela> PapeisDaEntregaImediata(Session &s, const AmbienteDeImpressao &a, const OrdemDaTela &o);

// Each paper written on its own: the lines with CR LF, an empty line, ESC m
// and its line end, then ESC w, in windows-1252. A printer that fails shows
// the paper's message through `aviso`, and the next paper is still written.
void EscreverPapeisDaTela(const QList<PapelDaTela> &papeis, shell::IPortaDeImpressao &porta,
                          const std::function<void(const QString &)> &aviso);

} // namespace vx::sales::impressos
