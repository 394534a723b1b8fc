#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// DataSmart: ABRASF 2.02 in SOAP 1.1's encoded, multi-reference style. The
// operation element points ("#1") to a second element that carries the
// escaped header and message, the web-service user and password and the
// city ("Prefeitura": its "AliasCidade" in production, the system's
// demonstration base in homologation). Unit send only; nothing is signed.
class TVIVoNFSeProviderDataSmart202 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderDataSmart202(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                  const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;

    // The city as the system knows it in the environment in use; a
    // production city without "AliasCidade" raises a message naming it,
    // as the system would take the request for no city at all.
    QString Prefeitura() const;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;

private:
    vx::dfe::TDFeSSL &m_ssl;
    QString m_nsServico;
};

class TNFSeW_DataSmart202 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_DataSmart202(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

} // namespace vx::nfse
