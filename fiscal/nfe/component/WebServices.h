#pragma once

#include "fiscal/nfe/ws/NFeConsulta.h"
#include "fiscal/nfe/ws/NFeDistribuicaoDFe.h"
#include "fiscal/nfe/ws/NFeEnvEvento.h"
#include "fiscal/nfe/ws/NFeInutilizacao.h"
#include "fiscal/nfe/ws/NFeRecepcao.h"
#include "fiscal/nfe/ws/NFeRetRecepcao.h"
#include "fiscal/nfe/ws/NFeStatusServico.h"

namespace vx::nfe {

class TVIVoNFe;

// What became of the last batch sent, for the caller's next step: issue in
// contingency only when the authority was not reached; consult first when
// the batch may have arrived.
struct TResultadoEnvio
{
    enum class Situacao {
        Nenhum,                 // nothing sent yet
        Autorizado,             // every document confirmed (100, 150)
        Rejeitado,              // the authority answered no (cStat, xMotivo)
        NaoAlcancado,           // the request never went out whole
        PossivelmenteRecebido,  // it went out (or was received) and no verdict came back
    };
    Situacao situacao = Situacao::Nenhum;
    int cStat = 0;
    QString xMotivo;
    // The receipt of a batch received for later processing, to consult it.
    QString Recibo;
    // Not reached because the authority's TLS certificate is not trusted.
    bool certificadoDoServidorRecusado = false;
};

// The web-service clients of the NF-e component, with the two composite
// operations: Envia (authorisation and receipt polling) and Inutiliza.
class TWebServices
{
public:
    explicit TWebServices(TVIVoNFe &componente);

    TNFeStatusServico StatusServico;
    TNFeRecepcao Enviar;
    TNFeRetRecepcao Retorno;
    TNFeConsulta Consulta;
    TNFeInutilizacao Inutilizacao;
    TNFeEnvEvento EnvEvento;
    TDistribuicaoDFe DistribuicaoDFe;

    // Sends the batch and, when the authority takes it for later (103, also
    // in answer to a synchronous request), polls its receipt. True when
    // done; a refusal or failure raises (the component's error path) and
    // UltimoEnvio() tells which it was.
    bool Envia(const QString &aLote, bool aSincrono = false, bool aZipado = false);
    bool Envia(qint64 aLote, bool aSincrono = false, bool aZipado = false);
    TResultadoEnvio UltimoEnvio() const { return m_ultimo; }

    void Inutiliza(const QString &cnpj, const QString &aJustificativa, int ano, int modelo, int serie,
                   int numeroInicial, int numeroFinal);

private:
    TVIVoNFe &m_componente;
    TResultadoEnvio m_ultimo;
};

} // namespace vx::nfe
