#pragma once

#include "fiscal/nfse/providers/comum/ProvedorABRASFv2DoMembro.h"

namespace vx::nfse {

class TNFSeW_fintelISS200 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_fintelISS200(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

// fintelISS 2.00: the system's own operations ("web:<operation>" holding
// the escaped header in "web:cabecalho" and message in "web:xml"), the
// reply under "<operation>Result"; messages announce 2.02. Every reply
// loses its ' xsi:nil="true"' attributes.
class TVIVoNFSeProviderfintelISS200
    : public TProvedorABRASFv2ComNameSpace<TVIVoNFSeProviderfintelISS200, TNFSeW_fintelISS200>
{
public:
    TVIVoNFSeProviderfintelISS200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    static QString SemXsiNil(const QString &retorno);

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
};

// fintelISS 2.02: the 2.00 operations; the messages in the city's own
// production XML namespace ("ProXMLNameSpace", none when the city has
// none); the RPS itself unsigned, the batch signed.
class TVIVoNFSeProviderfintelISS202 : public TVIVoNFSeProviderfintelISS200
{
public:
    TVIVoNFSeProviderfintelISS202(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);
    static void Registrar();

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;
};

class TNFSeW_fintelISS204 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_fintelISS204(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

// fintelISS 2.04: the ABRASF operation form ("nfse:<operation>" with
// "nfseCabecMsg"/"nfseDadosMsg", "outputXML"); the batch names its
// "Prestador" and the taker is "TomadorServico".
class TVIVoNFSeProviderfintelISS204
    : public TProvedorABRASFv2DoMembro<TVIVoNFSeProviderfintelISS204, TNFSeW_fintelISS204>
{
public:
    TVIVoNFSeProviderfintelISS204(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
};

// fintelISS 2.02's RPS: one "Servico" per service item inside
// "ListaServicos" (in the place of the note's "Servico"), each with the
// item's own values and text and the note's codes; the note's federal
// taxes and totals in "ValoresServico"; the "Rps" named "rps" + number +
// series, the declaration without an identifier.
class TNFSeW_fintelISS202 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_fintelISS202(TVIVoNFSeXProvider &provedor, TNFSe &nfse);
    bool GerarXml() override;

protected:
    void Configuracao() override;
    void DefinirIDRps() override;

private:
    std::unique_ptr<vx::dfe::TVIVoXmlNode> GerarServicos(const vx::dfe::TVIVoXmlNode &servicoDaNota);
    std::unique_ptr<vx::dfe::TVIVoXmlNode> GerarItemValores(const TItemServicoCollectionItem &item);
    std::unique_ptr<vx::dfe::TVIVoXmlNode> GerarValoresServico();
};

} // namespace vx::nfse
