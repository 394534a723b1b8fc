#pragma once

#include "core/util/Clock.h"

#include <QString>

#include <optional>

namespace vx::nfe {

class TVIVoNFe;

struct CartaDeCorrecao
{
    QString chave, correcao;
    int sequencia = 1;
    // The picture at the head of the printed letter (empty: none).
    QString logo;
};

// The checks before anything is sent: a key of 44 digits, a correction of
// 15 to 1,000 characters, a sequence from 1 to 20. The message when one fails.
std::optional<QString> VerificarCarta(const CartaDeCorrecao &carta);

// Where the authority's answer to the letter for `chave` is kept: an NF-e's
// as `pasta` + "/enviados/NFEretCarta" + key + ".xml", an NFC-e's as
// `pasta` + "/retCarta-" + key + ".xml"; an empty `pasta` is the model's
// folder in the Vendrix home ("NFE", "NFC").
QString ArquivoDaRespostaDaCarta(const QString &pasta, const QString &chave);

struct RespostaDaCarta
{
    int cStat = 0;
    QString xMotivo, nProt;
    QString arquivoResposta; // the authority's answer, named by the key sent
    QString arquivoPdf;      // the printed event
};

// Sends the correction letter (110110) through the component as the caller
// configured it, dated now with the state's offset (a date at midnight would
// precede the note's emission); only 135 or 136 register it, any other
// answer raises with the batch's and the event's reasons. The answer is
// kept where ArquivoDaRespostaDaCarta says, and the event printed beside it
// as PDF. No database.
RespostaDaCarta EnviarCarta(TVIVoNFe &componente, const CartaDeCorrecao &carta, const QString &pasta,
                            const vx::Clock &relogio = vx::SystemClock::instance());

} // namespace vx::nfe
