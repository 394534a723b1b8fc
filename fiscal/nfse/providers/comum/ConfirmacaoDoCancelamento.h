#pragma once

#include <QString>

namespace vx::dfe {
class TVIVoXmlNode;
}

namespace vx::nfse {

struct TNFSeCancelaNFSeResponse;

// The cancellation a city confirms inside its return group `retorno`
// ("RetCancelamento" or the city's own name): its "NfseCancelamento", the
// confirmation named `confirmacao` with its "DataHora", and the request it
// confirms (code, note number, CNPJ or CPF, municipal registration, city).
// A missing step is its error (X209, X210, X204, X999 without the
// request's note); with no error the cancellation is a success.
void LerConfirmacaoDoCancelamento(const vx::dfe::TVIVoXmlNode *retorno, const QString &confirmacao,
                                  TNFSeCancelaNFSeResponse &r);

} // namespace vx::nfse
