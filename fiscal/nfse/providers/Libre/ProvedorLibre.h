#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/LeitorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// Libre: ABRASF 2.04 under the ABRASF namespace of the older site, without
// ids or batch version, over SOAP 1.1: the escaped message in "xml" of
// "nfse:<operation>", the service namespace of the environment from the
// city table, an empty action and the reply under "return".
class TVIVoNFSeProviderLibre204 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderLibre204(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;
    std::unique_ptr<TNFSeRClass> CriarLeitor(TNFSe &nfse) override;
    // The send errors the system reports outside the ABRASF message list
    // ("CodigoErro", "MensagemErro") rebuilt as that list.
    static QString ReconstruirErroDeEnvio(const QString &retorno);

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    // The layout's batch, without the version attribute the system refuses.
    void GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params) override;
    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;

private:
    vx::dfe::TDFeSSL &m_ssl;
};

class TNFSeW_Libre204 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_Libre204(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

// The notes split the provider over two groups, both read when present:
// "PrestadorServico" gives name, trade name, address and contact (never the
// tax id), "Prestador" the tax id and municipal registration (never the name).
class TNFSeR_Libre204 : public TNFSeR_ABRASFv2
{
public:
    using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;

    bool LerXml() override;
};

} // namespace vx::nfse
