#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// PRODAUB: ABRASF 2.04 over SOAP 1.1 in the ABRASF service namespace, the
// escaped header and message in "nfse:<operation>Request". Its own ids:
// the declaration "ID_" + RPS digits, series and type, the cancellation
// "ID_PEDIDO_CANCELAMENTO_" + note number, the signature "ID_ASSINATURA_" +
// what follows the first "_" of the signed element's id.
class TVIVoNFSeProviderPRODAUB204 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderPRODAUB204(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;
    QString GerarIdAssinatura(const QString &xml, const QString &elemento, const QString &atributo) const override;
    QString GetIdCancelamento(const QString &cnpj, const QString &inscMun, const QString &numero) const override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;

private:
    vx::dfe::TDFeSSL &m_ssl;
};

// "TomadorServico", the filled "InformacoesComplementares", and the
// declaration id of the system.
class TNFSeW_PRODAUB204 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_PRODAUB204(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
    void DefinirIDDeclaracao() override;
};

} // namespace vx::nfse
