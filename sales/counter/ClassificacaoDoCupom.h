#pragma once

#include "core/entities/TT_EMP.h"
#include "core/entities/TT_NFS.h"
#include "core/util/VendrixForward.h"

#include <QByteArray>
#include <QString>

namespace vx::sales {

// The IBS/CBS classification of an NFC-e's items by the maker's service:
// the request built from the invoice rows, and the answer written back to
// the rows and their products. Advisory: no outcome stops the invoice.
class TClassificacaoDoCupom
{
public:
    TClassificacaoDoCupom(Session &session, const TT_EMP &empresa, const Clock &relogio);

    // The request body, or the validation error ("ERRO_VALIDACAO: …") that
    // stops it before anything is sent.
    struct Pedido
    {
        QByteArray corpo;
        QString erro;
    };
    Pedido Montar(const TT_NFS &nota);

    // Builds and sends (a worker thread's call, it waits for the answer):
    // the answer's body, or an error text beginning "ERRO_".
    QString ClassificarTributacaoItens(const TT_NFS &nota, const QString &endereco, const QString &caFile = {},
                                       int tempoLimiteMs = 10000);

    // The answer into the rows, in one transaction. Each answer is paired
    // with the row it names by "item" and checked by "cditem", so an answer
    // left out or out of order never puts one product's class on another;
    // only complete results are written. False when nothing was written.
    bool AplicarClassificacaoTributaria(const TT_NFS &nota, const QString &resposta);

private:
    Session &m_session;
    TT_EMP m_empresa;
    const Clock &m_relogio;
};

} // namespace vx::sales
