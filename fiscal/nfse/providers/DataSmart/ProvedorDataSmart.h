#pragma once

#include "fiscal/nfse/providers/comum/ProvedorABRASFv2DoMembro.h"

namespace vx::nfse {

class TNFSeW_DataSmart202 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_DataSmart202(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

// DataSmart: ABRASF 2.02 in SOAP 1.1's encoded, multi-reference style. The
// operation element points ("#1") to a second element that carries the
// escaped header and message, the web-service user and password and the
// city ("Prefeitura": its "AliasCidade" in production, the system's
// demonstration base in homologation). Unit send only; nothing is signed.
class TVIVoNFSeProviderDataSmart202
    : public TProvedorABRASFv2ComConferencia<TVIVoNFSeProviderDataSmart202, TNFSeW_DataSmart202>
{
public:
    TVIVoNFSeProviderDataSmart202(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                  const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    // The city as the system knows it in the environment in use; a
    // production city without "AliasCidade" raises a message naming it,
    // as the system would take the request for no city at all.
    QString Prefeitura() const;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    bool ConferirAntesDePreparar(TNFSeWebserviceResponse &r) override;
    // The system's cancellation reply: its messages, then "RetCancelamento"
    // (X209), its "NfseCancelamento" (X210) and "Confirmacao" (X204), whose
    // date and request fill the response's cancellation record.
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;

private:
    QString m_nsServico;
};

} // namespace vx::nfse
