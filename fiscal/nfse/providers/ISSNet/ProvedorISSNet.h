#pragma once

#include "fiscal/nfse/layouts/abrasf1/EscritorABRASFv1.h"
#include "fiscal/nfse/layouts/abrasf1/ProvedorABRASFv1.h"

namespace vx::nfse {

// ISSNet's ABRASF 1.00 schema folder: each message's namespace is the
// address of its schema file there.
inline const QString kPastaISSNet = QStringLiteral("http://www.issnetonline.com.br/webserviceabrasf/vsd/");

// ISSNet on ABRASF 1.00, the typed-schema form (its row: each message in the
// namespace of its schema, its elements under "tc", the message with its XML
// declaration escaped inside "xml"). What is its own: the provider of every
// request but the cancellation is named in "tc:CpfCnpj", before signing so
// the signature covers what is sent, with or without a municipal
// registration; the cancellation "Pedido" goes signed inside
// "p1:CancelarNfseEnvio", which declares the three namespaces.
class TVIVoNFSeProviderISSNet : public TVIVoNFSeProviderABRASFv1
{
public:
    using TVIVoNFSeProviderABRASFv1::TVIVoNFSeProviderABRASFv1;
    static void Registrar();

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;

    // The three namespace declarations of the cancellation, a blank before each.
    static QString NameSpacesDoCancelamento();
    // The first "tc:Cnpj" element of a request inside "tc:CpfCnpj".
    static QString EnvolverCnpj(const QString &mensagem);

protected:
    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    void PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse &r) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    // After signing: the cancellation rooted; every message with its XML
    // declaration, as the system reads it.
    void ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem) override;
};

// The ISSNet 1.00 RPS: every element under "tc", the provider in
// "CpfCnpj", the service's city as "MunicipioPrestacaoServico" and the
// taker's as "Cidade" and "Estado".
class TNFSeW_ISSNet : public TNFSeW_ABRASFv1
{
public:
    using TNFSeW_ABRASFv1::TNFSeW_ABRASFv1;
    bool GerarXml() override;
    std::unique_ptr<vx::dfe::TVIVoXmlNode> GerarCNPJ(const QString &cnpj) override;
};

} // namespace vx::nfse
