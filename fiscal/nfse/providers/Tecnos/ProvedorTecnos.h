#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/LeitorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

namespace vx::nfse {

// Tecnos, an ABRASF 2.01 variant over SOAP 1.1: every operation is an
// element of the system's service namespace holding the escaped message in
// "remessa"; version text "20.01"; the company name goes into the batch and
// RPS queries; its own batch and cancellation ids; "A0000" is an alert.
class TVIVoNFSeProviderTecnos201 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderTecnos201(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();
    // The service namespace of the system when the city gives none; also
    // the base of every action.
    static const QString &NameSpaceDoServico();

    // The operation element and the answer element of the system for an
    // operation of the layout; raises as not implemented outside them.
    static QString ElementoDaOperacao(const QString &operacao);
    static QString RespostaDaOperacao(const QString &operacao);
    // The answer of a SOAP body: the result element's escaped text turned
    // into elements, without its declaration, the synchronous answer under
    // the one name the reading looks for.
    static QString LerRetorno(const QString &corpo, const QString &operacao);
    // "<RazaoSocial>" (without accents) right before the first
    // "<InscricaoMunicipal>", or at the very start when there is none.
    static QString ComRazaoSocial(const QString &mensagem, const QString &razaoSocial);

    // ' <Identificador>="1<year><cnpj><batch, 16 digits>"'.
    QString GetIdLote(const QString &lote) const override;
    // ' <Identificador>="<cnpj><number, 9 digits>"'.
    QString GetIdCancelamento(const QString &cnpj, const QString &inscMun, const QString &numero) const override;

    QString RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t) const override;
    TnfseRegimeEspecialTributacao StrToRegimeEspecialTributacao(bool &ok, QStringView s) const override;
    QString RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao t) const override;
    QString ResponsavelRetencaoToStr(TnfseResponsavelRetencao t) const override;
    TnfseResponsavelRetencao StrToResponsavelRetencao(bool &ok, QStringView s) const override;
    QString ResponsavelRetencaoDescricao(TnfseResponsavelRetencao t) const override;

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;
    std::unique_ptr<TNFSeRClass> CriarLeitor(TNFSe &nfse) override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    // The city code of the settings, never the request's.
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    // "A0000" items are alerts; a list without items carries its one
    // message directly.
    void ProcessarMensagemErros(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &lista,
                                const QString &mensagem) override;

private:
    vx::dfe::TDFeSSL &m_ssl;
};

class TNFSeW_Tecnos201 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_Tecnos201(TVIVoNFSeXProvider &provedor, TNFSe &nfse);
    // The layout's INI form with the system's own "ConstrucaoCivil" and
    // "Servico" sections, followed by the six IBS/CBS values of the service
    // ("IBSCBSValores"), left out when all are zero.
    QString GerarIni() override;

protected:
    void Configuracao() override;
    // "1", the provider's CPF/CNPJ digits and the RPS number's digits in 16
    // places (a longer number keeps its first 16).
    void DefinirIDDeclaracao() override;
    // The declaration declares the ABRASF schema namespace itself.
    QString DefinirNamespaceDeclaracao() override;
    // Left out when work code, ART and location are all blank.
    void GerarINIConstrucaoCivil(vx::IniFile &ini);
    void GerarINIServico(vx::IniFile &ini);
    const std::vector<TCampoABRASFv2> &Campos() const override;
    const std::vector<TGrupoABRASFv2> &Grupos() const override;
};

// The system returns the simple-national flag the other way round: a note
// read back with the flag gets it swapped; one without it keeps its value.
class TNFSeR_Tecnos201 : public TNFSeR_ABRASFv2
{
public:
    TNFSeR_Tecnos201(TVIVoNFSeXProvider &provedor, TNFSe &nfse);
    bool LerXml() override;
    // The layout's reading plus the keys of the system's own work-site and
    // service sections.
    bool LerIni() override;

protected:
    const std::vector<TCampoABRASFv2> &Campos() const override;
    // The six IBS/CBS values of "IBSCBSValores" as well, when the section is there.
    void LerINIIBSCBS(const vx::IniFile &ini, TIBSCBSDPS &ibscbs) override;
};

} // namespace vx::nfse
