#pragma once

#include "core/util/Clock.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::nfe {

class TVIVoNFe;

// A note to cancel: the invoice row when the database holds it
// (autocod > 0), else only what was typed.
struct NotaParaCancelar
{
    int autocod = 0, cdemp = 0, nrven = 0;
    QString numnf, serie, modelo, chave, protocolo;
    bool Gravada() const { return autocod > 0; }
    // "55" or "65" from the key (positions 21-22), else the row's model.
    QString ModeloDaChave() const;
};

// The invoice rows by key (any company), by sale order, by number.
std::optional<NotaParaCancelar> NotaPelaChave(vx::Session &db, const QString &chave);
QList<NotaParaCancelar> NotasDoPedido(vx::Session &db, int nrven);
QList<NotaParaCancelar> NotasPeloNumero(vx::Session &db, int cdemp, int numnf, const QString &serie,
                                         const QString &modelo);

// The checks before anything is sent, in order; the failed one raises with
// its message, and `campo` names the box to focus ("chave", "protocolo",
// "justificativa").
struct FalhaDoCancelamento
{
    QString mensagem, campo;
};
std::optional<FalhaDoCancelamento> VerificarCancelamento(const QString &chave, const QString &protocolo,
                                                         const QString &justificativa);

// What the authority answered to the cancellation event.
struct RespostaDoCancelamento
{
    int cStat = 0, cOrgao = 0;
    QString xMotivo, nProt;
    QString arquivoResposta; // "ret-<key>-canc.xml"
    QString arquivoEvento;   // the processed event beside it
    // 135 registered, 155 registered out of time: both cancel the note.
    bool Cancelada() const { return cStat == 135 || cStat == 155; }
};

// Sends the cancellation event (110111) of the key through the component,
// as configured by the caller for the note's company and model, and keeps
// the authority's answer in `pasta` + "/Cancelados". An answer other than
// 135 or 155 raises "Ocorreu o seguinte erro ao cancelar a nota fiscal
// eletrônica: …"; exchange failures raise with their message. It runs on
// any thread (no database).
RespostaDoCancelamento EnviarCancelamento(TVIVoNFe &componente, const NotaParaCancelar &nota,
                                          const QString &justificativa, const QString &pasta,
                                          const vx::Clock &relogio = vx::SystemClock::instance());

// After an accepted cancellation, in one transaction: the invoice row
// cancelled (reason cut to 60, the protocol sent and the key's model), the invoiced quantities given back to the
// sale items (never below 0), and — when `cancelarTitulos` (the setting
// CANCELARNF or an administrator) — the note's open receivable titles
// cancelled. A failure writes nothing and raises.
void GravarCancelamento(vx::Session &db, const NotaParaCancelar &nota, const QString &justificativa,
                        const QString &usuario, bool cancelarTitulos, const QDate &hoje);

} // namespace vx::nfe
