#pragma once

#include "core/util/Currency.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace vx {
class Session;
}

namespace vx::nfse {

class TVIVoNFSeX;
struct TInfCancelamento;

// A stored service invoice as its cancellation reads it.
struct NotaParaCancelar
{
    int autocod = 0, cdemp = 0, numnf = 0, nrven = 0, empven = 0;
    QString serie, idNota, codigoVerificacao, cnpjTomador;
    QDateTime emissao;
    Currency valor;
    bool enviada = false; // the city issued it ("S")
    bool tentada = false; // a send was started: the city may hold it
};

// The invoice of key `autocod`; refuses, with a message, one that is not
// there, one already cancelled, and one whose send got no answer (the city
// may have issued it: the emission screen's send finds out first).
NotaParaCancelar LerNotaParaCancelar(Session &session, int autocod);

// The reason the city and the row keep: from 15 to 255 characters.
QString MotivoDoCancelamento(const QString &texto);

// The codes of the cancellation the cities of the ABRASF layouts take.
QStringList CodigosDeCancelamento();

// The request for the city: the note by the number (or, when the city gave
// a key, the key) it returned, with its verification code, the RPS, the
// date, the value and the taker's document.
TInfCancelamento PedidoDeCancelamento(const NotaParaCancelar &nota, const QString &codigo, const QString &motivo);

struct RespostaDoCancelamento
{
    QStringList erros, alertas; // "código - descrição"
    bool cancelada() const { return erros.isEmpty(); }
};

// Asks the city, through the component configured for the company, to
// cancel the note. Touches the component only (it may run on a worker).
RespostaDoCancelamento CancelarNaPrefeitura(TVIVoNFSeX &nfse, TInfCancelamento pedido);

// The cancelled state in one transaction: the row "C" with its reason, user
// and moment, its lines "C", and the sale's served quantities given back.
// Refuses a row another terminal cancelled in between.
void GravarCancelamento(Session &session, const NotaParaCancelar &nota, const QString &motivo,
                        const QString &usuario, const QDateTime &agora);

} // namespace vx::nfse
