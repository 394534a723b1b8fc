#pragma once

#include "fiscal/nfse/layouts/nacional/EscritorDPS.h"
#include "fiscal/nfse/layouts/nacional/ProvedorPadraoNacional.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

namespace vx::nfse {

// Citta's own API on the national layout: the complete national NFS-e
// ("NFSe" holding "infNFSe" and the DPS), signed, gzip-compressed and
// Base64-encoded, goes as one string of the array "LoteXmlGZipB64" of a
// JSON object posted to the city's address; the reply's "Lote" brings each
// document back the same way. A document is queried by its key with a GET
// on the address followed by "/" and the key. The events and the other
// operations are the national standard's.
class TVIVoNFSeProviderCittaAPIPropria : public TVIVoNFSeProviderPadraoNacional
{
public:
    TVIVoNFSeProviderCittaAPIPropria(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                     const vx::IniFile &definicao);

    static QString DefinicaoPadrao(const QString &versao = QStringLiteral("1.01"));
    static void Registrar();

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;

    // The JSON object of a send: every signed document its own string of
    // "LoteXmlGZipB64", with no blank.
    static QByteArray CorpoDoLote(const QStringList &documentosAssinados);

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    // The documents are the system's: no schema check before they go.
    void ValidarSchema(TNFSeWebserviceResponse &resposta, const QString &mensagem) override;

    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
};

// The writer of Citta's API: the complete national NFS-e as the document.
class TNFSeW_CittaAPIPropria : public TNFSeW_PadraoNacional
{
public:
    using TNFSeW_PadraoNacional::TNFSeW_PadraoNacional;
    bool GerarXml() override { return GerarXmlDaNFSe(); }
};

} // namespace vx::nfse
