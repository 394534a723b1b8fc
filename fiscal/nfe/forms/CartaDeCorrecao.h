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
};

// The checks before anything is sent: a key of 44 digits, a correction of
// 15 to 1,000 characters, a sequence from 1 to 20. The message when one fails.
std::optional<QString> VerificarCarta(const CartaDeCorrecao &carta);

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
// answer raises with the batch's and the event's reasons. The answer is kept
// in `pasta` + "/enviados" and the event printed there as PDF. No database.
RespostaDaCarta EnviarCarta(TVIVoNFe &componente, const CartaDeCorrecao &carta, const QString &pasta,
                            const vx::Clock &relogio = vx::SystemClock::instance());

} // namespace vx::nfe
