#pragma once

#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_NFS.h"
#include "core/entities/TT_USERS.h"
#include "core/util/VendrixForward.h"

#include <QString>

namespace vx::nfe {

class TDMEnvioDeNotaFiscal;
class TVIVoNFe;

// The invoice of a recorded sales order handed over as JSON by the order
// consultation: checks, model and series, a number from the counter of the
// company, model and series, the invoice rows in one transaction, then the
// issuing run. A document the authority already holds (204, 539) is taken
// back: first by the protocol query joined to the signed document, then
// from the national distribution (an NF-e) or by the state's consultation
// of the key (an NFC-e, which the distribution never holds).
class TNotaDoPedidoJson
{
public:
    TNotaDoPedidoJson(Session &session, TVIVoNFe &componente, TDMEnvioDeNotaFiscal &envio, const TT_EMP &empresaAtual,
                      const TT_USERS &usuario, const TT_CONFIG &config, const Clock &relogio, QString computador,
                      bool descontoItem);

    // Every refusal and failure raises vx::Error with its message; on return
    // the invoice is authorised (or recovered as a duplicate) and stored.
    // Returns its AUTOCOD.
    int GerarNotaFiscalPorPedidoJSON(const QString &JsonPedido);

private:
    void enviar(int autocod, const QString &falha);
    bool recuperarDuplicada(int autocod);
    // The authorised document of `chave` as an NF-e (national distribution)
    // or an NFC-e (state consultation) comes back; empty when not found.
    QString daDistribuicao(const QString &cnpj, const QString &chave);
    QString protocoloDaNFCe(const TT_NFS &nota, const TT_EMP &empresa, const QString &chave);

    Session &m_session;
    TVIVoNFe &m_componente;
    TDMEnvioDeNotaFiscal &m_envio;
    TT_EMP m_empresaAtual;
    TT_USERS m_usuario;
    TT_CONFIG m_config;
    const Clock &m_relogio;
    QString m_computador;
    bool m_descontoItem;
};

} // namespace vx::nfe
