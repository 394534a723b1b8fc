#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vx::nfse {

struct TNFSeWebserviceResponse;

// A note as the answer's report names it: its number and verification
// code, its provider and taker, and the file its XML was saved to (empty
// when it was not).
struct NotaDoRetorno
{
    QString numero, codigoVerificacao, prestador, tomador, arquivo;
};

// The report of the city's answer to a send, as the screen's log shows it:
// the operation run (`operacao`, "Gerar NFSe"), the answer's date, protocol,
// number, link and outcome, its errors and alerts, then each note.
QStringList LinhasDoRetorno(const QString &operacao, const TNFSeWebserviceResponse &resposta,
                            const QList<NotaDoRetorno> &notas);

} // namespace vx::nfse
