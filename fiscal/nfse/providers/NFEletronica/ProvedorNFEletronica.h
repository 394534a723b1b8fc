#pragma once

#include "fiscal/nfse/layouts/abrasf1/LeitorABRASFv1.h"
#include "fiscal/nfse/layouts/abrasf1/ProvedorABRASFv1.h"
#include "fiscal/nfse/providers/NFEletronica/EscritorNFEletronica.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

namespace vx::nfse {

// NFEletronica: the ABRASF 1.0 batch uploaded as it is, the other
// operations made of one or two elements of the system's own, every call
// with the access-key pair (its row). The system answers most calls with a
// plain text: a note number, a status or a link is taken; any other text is
// an error message, never a silent success.
class TVIVoNFSeProviderNFEletronica : public TVIVoNFSeProviderABRASFv1
{
public:
    using TVIVoNFSeProviderABRASFv1::TVIVoNFSeProviderABRASFv1;

    // ' Id="<lote>"': the batch number alone.
    QString GetIdLote(const QString &lote) const override;
    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;
    std::unique_ptr<TNFSeRClass> CriarLeitor(TNFSe &nfse) override;
    static void Registrar();

protected:
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse &r) override;
    void PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &r) override;
    void TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;

private:
    // The text of the reply's result element. A text that is no XML and that
    // `aceito` does not take becomes an error of the response; an XML text
    // has its messages read. True when `aceito` took it.
    bool lerResultado(TNFSeWebserviceResponse &r, const QString &elemento, const std::function<bool(const QString &)> &aceito,
                      QString &conteudo);
};

// The NFEletronica NFS-e, the system's own document ("NFSE" with its "NF",
// "Totais", "Retencao", "Prestador", "Tomador" and "servico" groups); an RPS
// is the layout's, with the system's own groups read back through the
// writer's tables.
class TNFSeR_NFEletronica : public TNFSeR_ABRASFv1
{
public:
    using TNFSeR_ABRASFv1::TNFSeR_ABRASFv1;
    bool LerXml() override;

private:
    void lerNfse(const vx::dfe::TVIVoXmlNode *raiz);
    void lerGruposDoRps();
};

} // namespace vx::nfse
