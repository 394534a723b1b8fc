#pragma once

#include "fiscal/nfse/layouts/nacional/ProvedorPadraoNacional.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

#include <QJsonObject>

namespace vx::nfse {

// Pronim's own REST interface on the national DPS: up to 50 signed DPS go
// in one POST to "/EnviarSincrono", each gzip-compressed and Base64-encoded
// as its own item of "loteXmlGZipB64"; the reply's "lote" has one object per
// document (its messages, id, key and the issued NFS-e, packed the same
// way). A note is queried by "/ConsultarDPS/<CNPJ>/<series>/<number>". The
// other operations are the national standard's.
class TVIVoNFSeProviderPronimAPIPropria : public TVIVoNFSeProviderPadraoNacional
{
public:
    TVIVoNFSeProviderPronimAPIPropria(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                      const vx::IniFile &definicao);

    static void Registrar();
    // The batch's request: one array item per document, each packed alone.
    static QString MontarLote(const QStringList &documentos);

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    void ValidarSchema(TNFSeWebserviceResponse &resposta, const QString &mensagem) override;

    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;

private:
    // The reply as a JSON object; false (X201, X999) when there is none.
    static bool lerObjeto(TNFSeWebserviceResponse &r, QJsonObject &o);
    // An issued NFS-e of a reply read into the response and attached to its
    // note by RPS number (a new note when none has it), then saved.
    void lerNFSe(const QString &xml, TNFSeWebserviceResponse &r);
    // One document of a reply ("id", its key in `membroChave`, the packed
    // NFS-e in "xmlGZipB64") as a summary, its NFS-e read when it has one.
    void lerDocumento(const QJsonObject &item, const QString &membroChave, TNFSeWebserviceResponse &r);

    // Set while the batch of the last preparation is on its way.
    bool m_lote = false;
};

} // namespace vx::nfse
