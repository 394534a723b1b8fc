#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/LeitorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// EloTech: ABRASF 2.03 in the system's own namespace, the message itself as
// the SOAP body (no action). Every request but the unit send names its
// requester (tax id, municipal registration, web-service password and
// whether it is homologation); the RPS lists its service items, each with
// its deduction. Nothing is signed: the system knows the shop by password.
class TVIVoNFSeProviderEloTech203 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderEloTech203(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;
    std::unique_ptr<TNFSeRClass> CriarLeitor(TNFSe &nfse) override;

    // "IdentificacaoRequerente": the issuer's tax id as digits, under "Cpf"
    // for 11 digits and "Cnpj" otherwise, the registration, the password
    // (escaped) and "Homologa".
    QString GerarIdentificacaoRequerente() const;
    // The "Pedido" group of a cancellation request, tags included; empty
    // without one.
    static QString GrupoDoPedido(const QString &cancelamento);

    QString TipoDeducaoToStr(TTipoDeducao t) const override;
    TTipoDeducao StrToTipoDeducao(bool &ok, QStringView s) const override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    void GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    // "ConsultarLoteRpsEnvio": the requester and the batch's number, no
    // protocol (X111 without the number).
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
    // The layout's queries with the requester in the place of the issuer's
    // group ("Prestador", or "Consulente" for the services taken).
    void PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r) override;
    void PrepararConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse &r) override;
    void PrepararConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    // A cancellation part without "Pedido" stops with X107: the city would
    // take an empty part for no cancellation.
    void GerarMsgDadosSubstituiNFSe(TNFSeSubstituiNFSeResponse &r, const TNFSeParamsResponse &params) override;

private:
    QString nameSpace(const QString &mensagem) const;
    void comRequerente(TNFSeConsultaNFSeResponse &r, const QString &grupo) const;
    vx::dfe::TDFeSSL &m_ssl;
};

// The RPS with "ListaItensServico" as the last child of "Servico": one
// "ItemServico" per item, with "DadosDeducao" where the item has a
// deduction. More than ten items is an alert; all are written.
class TNFSeW_Elotech203 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_Elotech203(TVIVoNFSeXProvider &provedor, TNFSe &nfse);
    bool GerarXml() override;

protected:
    void Configuracao() override;

private:
    std::unique_ptr<vx::dfe::TVIVoXmlNode> GerarListaItensServico();
    std::unique_ptr<vx::dfe::TVIVoXmlNode> GerarDadosDeducao(const TDadosDeducao &d);
};

// Reads the RPS or note as the layout does, then its "ListaItensServico":
// one service item per "ItemServico", with its deduction where it has one.
class TNFSeR_EloTech203 : public TNFSeR_ABRASFv2
{
public:
    TNFSeR_EloTech203(TVIVoNFSeXProvider &provedor, TNFSe &nfse);
    bool LerXml() override;

private:
    void LerServicos(const vx::dfe::TVIVoXmlNode &lista);
    void LerDadosDeducao(const vx::dfe::TVIVoXmlNode &dados, TDadosDeducao &d);
};

} // namespace vx::nfse
