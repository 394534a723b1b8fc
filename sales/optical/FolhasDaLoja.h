#pragma once

#include "core/util/Currency.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace vx {
class Session;
}
namespace vx::shell {
class IPortaDeImpressao;
}

namespace vx::sales::otica {

// A recorded order as its store sheets read it: every requested line with
// its store, and the customer's delivery address.
struct DadosDasFolhas
{
    qint64 nrven = 0;
    int empresa = 1;               // the selling store
    QString entrega;               // "IMEDIATA", "ENTREGAR", "VEM BUSCAR"
    QString vendedor;              // the seller's name
    QString titulo;                // the screen's caption (customer name and credit note)
    qint64 cdcli = 0;
    QString endent, baient, cident, estent, fonecli, celcli;
    QString observacao;
    QDateTime data;                // the server's date and time
    QString terminal;              // the computer's name
    struct Linha
    {
        int cdemp = 0;
        qint64 cditem = 0;
        QString descricao, marca, unidade, endest, codDoFab, obs, entimed;
        Currency quantidade;       // requested of the store
        Currency quantidadeDoItem; // the order row's quantity
        QString apelido, endemp, baiemp, fonemp;   // the store
    };
    QList<Linha> linhas;           // by store, then item
};

DadosDasFolhas LerFolhas(Session &s, qint64 nrven, int empven, qint64 cdcli, const QDateTime &agora);

// imprimir_req: the selling store's separation (when `separacao`) and the
// other stores' requisitions, as one text; empty when there is nothing to print.
QString TextoDaSeparacao(const DadosDasFolhas &d, bool separacao);
// imediata: the selling store's immediate-delivery sheet, and the other
// stores' requisitions.
QString TextoDaEntregaImediata(const DadosDasFolhas &d);
QString TextoDasRequisicoes(const DadosDasFolhas &d);

// The text ends with `linhasEmBranco` empty lines (the immediate-delivery
// sheet carries its own) and goes whole, control codes included, to the
// printer `destino` (a CUPS queue, a device file or host:9100). vx::Error
// when it cannot be sent.
void EnviarFolha(shell::IPortaDeImpressao &porta, const QString &destino, const QString &texto,
                 int linhasEmBranco = 14);

// The order's sheets after its printout, each to its printer; a printer
// that cannot be reached is told through `aviso` with the sheet's message.
struct ImpressorasDasFolhas
{
    QString expedicao, imediata;   // impExped, impimedi of the company
    QString regraDaLoja;           // stImpExp: the delivery kind that prints, or "TODAS"
    bool separacao = true;         // not ImpSomenteReq
};
void ImprimirFolhas(const DadosDasFolhas &d, const ImpressorasDasFolhas &imp, shell::IPortaDeImpressao &porta,
                    const std::function<void(const QString &)> &aviso);

} // namespace vx::sales::otica
