#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/LeitorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// Giss: the ABRASF 2.04 messages on the standard operations (its row), each
// message under a namespace of its own on the system's host. The batch
// carries the types namespace on its inner elements; the queries and the
// cancellation go with the prefixes "ns3" (the message's elements) and
// "ns4" (the types'), and the cancellation names the company's own city.
// Country codes travel as ISO codes.
class TVIVoNFSeProviderGiss204 : public TVIVoNFSeProviderABRASFv2
{
public:
    using TVIVoNFSeProviderABRASFv2::TVIVoNFSeProviderABRASFv2;
    static void Registrar();

    std::unique_ptr<TNFSeRClass> CriarLeitor(TNFSe &nfse) override;
    // A message of the layout (its namespace the default one) written with
    // "ns3:" on the root and on `daMensagem`, "ns4:" on every other element.
    static QString ComPrefixos(const QString &mensagem, const QString &nsTipos, const QStringList &daMensagem);

protected:
    std::unique_ptr<TNFSeW_ABRASFv2> NovoEscritor(TNFSe &nfse) override;
    void GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    // The batch, range and services queries with the same prefixes.
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
    void PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r) override;
    void PrepararConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse &r) override;
    void PrepararConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse &r) override;

private:
    QString nsTipos() const;
};

class TNFSeW_Giss204 : public TNFSeW_ABRASFv2
{
public:
    using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
    // The service's country as its ISO code, the foreign trade and federal
    // tax groups, and the tax-reform group in "Valores".
    bool GerarXml() override;
    // The DPS "valores" group closed by the issued location of incidence,
    // reduction and base.
    std::unique_ptr<vx::dfe::TVIVoXmlNode> GerarValoresIBSCBS(const Tvalorestrib &valores) override;

protected:
    // The foreign address with the postcode, city and region of the taker
    // when it has a CEP; its country as the ISO code.
    std::unique_ptr<vx::dfe::TVIVoXmlNode> GerarEnderecoExteriorTomador() override;
    int CodigoPaisTomadorExterior() const override;

private:
    std::unique_ptr<vx::dfe::TVIVoXmlNode> GerarComExt();
    std::unique_ptr<vx::dfe::TVIVoXmlNode> GerarTrib();
};

class TNFSeR_Giss204 : public TNFSeR_ABRASFv2
{
public:
    using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
    // The ISO country codes back to the central bank's, the taker's foreign
    // address and the issued IBS/CBS values.
    bool LerXml() override;
};

} // namespace vx::nfse
