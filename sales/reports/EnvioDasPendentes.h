#pragma once

#include "sales/reports/NotasEmitidas.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

namespace vx {
class Session;
}

// "Enviar NFC-e": the NFC-e of the list that were recorded but not sent,
// each repaired, classified (in a batch) and sent, one after the other.
namespace vx::sales::relatorios::notas {

// How one invoice of the run ended.
struct ResultadoDaPendente
{
    int autocod = 0, numnf = 0;
    bool enviada = false;
    QString motivo; // why it was not sent, or the authority's answer
};

// The steps that reach outside: the classification request (its answer
// text, or an "ERRO_" text), writing that answer into the invoice's rows,
// and the send itself (true when authorised; `motivo` tells otherwise).
struct AcoesDoEnvio
{
    // Whether the machine is on line; without it nothing is asked and the
    // invoice goes unclassified ("ERRO_VALIDACAO: Sem conexão com a internet.").
    std::function<bool()> temInternet;
    std::function<QString(int autocod)> classificar;
    std::function<void(int autocod, const QString &resposta)> aplicar;
    std::function<bool(int autocod, QString &motivo)> enviar;
};

// Every listed invoice neither cancelled nor sent, in the list's order:
// its items repaired and, when more than one is listed, its classification
// asked and applied, each step in its own transaction; then sent. A failure
// is logged and told in its result, the invoice is not sent, what the steps
// before it wrote stays written, and the run goes on.
// Cancelled and already sent invoices are left untouched and told.
QList<ResultadoDaPendente> EnviarPendentes(Session &sessao, const QList<NotaEmitida> &notas, const AcoesDoEnvio &acoes);

// The classification's answer written into invoice `autocod` of `cdemp`:
// the answer's elements paired with the items in their stored order, by
// position, as far as both go; an element without "resultado" leaves its
// item alone. A result lacking a member it is read for (the grounds
// "fundamentos_gerais" too, when the product is on file), or holding it as
// another type, or one that names another product than the item at its
// place, is an error, so that invoice is not sent half classified. Text that
// is no JSON object with "itens" (every "ERRO_" text) changes nothing.
// `ano` goes to each item classified, `agora` marks its product validated.
void AplicarClassificacaoIBSCBS(Session &sessao, int autocod, int cdemp, const QString &resposta, int ano,
                                const QDateTime &agora);

// "Enviadas: …" and "Não enviadas: …" with each reason, for the screen.
QString ResumoDoEnvio(const QList<ResultadoDaPendente> &resultados);

} // namespace vx::sales::relatorios::notas
