#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// Citta, ABRASF form: the validated message itself is the SOAP body, its
// root renamed into the ABRASF service vocabulary ("nfse:...") and without
// the layout's default namespace; the batches' RPS elements in lower case.
class TVIVoNFSeProviderCitta203 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderCitta203(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;
    // The message as the city takes it for an operation.
    static QString Reescrever(const QString &mensagem, const QString &operacao);

    // "0" normal and "1" withheld; any other code is withheld too, as the
    // system reads it, but reported as not understood.
    TnfseSituacaoTributaria StrToSituacaoTributaria(bool &ok, QStringView s) const override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;

private:
    vx::dfe::TDFeSSL &m_ssl;
};

class TNFSeW_Citta203 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_Citta203(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

} // namespace vx::nfse
