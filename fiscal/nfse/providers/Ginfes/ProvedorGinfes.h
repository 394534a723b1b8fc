#pragma once

#include "fiscal/nfse/layouts/abrasf1/EscritorABRASFv1.h"
#include "fiscal/nfse/layouts/abrasf1/LeitorABRASFv1.h"
#include "fiscal/nfse/layouts/abrasf1/ProvedorABRASFv1.h"

namespace vx::nfse {

// Ginfes: the ABRASF 1.0 messages in the system's own "_v03" namespaces and
// header, every operation carrying the header and the message escaped in
// "arg0" and "arg1" (its row). What is its own: the cancellation, written
// without prefixes and without an Id, with its code in four digits.
class TVIVoNFSeProviderGinfes : public TVIVoNFSeProviderABRASFv1
{
public:
    using TVIVoNFSeProviderABRASFv1::TVIVoNFSeProviderABRASFv1;

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;
    std::unique_ptr<TNFSeRClass> CriarLeitor(TNFSe &nfse) override;
    QString GetIdCancelamento(const QString &cnpj, const QString &inscMun, const QString &numero) const override;

    static void Registrar();

protected:
    // A code that is empty or not a number stops with X109: sent as "0001"
    // it would cancel for a reason the user never chose.
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
};

// The Ginfes RPS: the ABRASF 1.0 one under the "ns4" prefix with the taxes
// always written, the rate always written for a Simples Nacional provider,
// an empty taker element for a note without taker, and "CodigoNbs" for a
// note issued from 2026-01-01 on. The tax reform's groups follow the
// layout's: foreign trade in "Servico", the federal taxes, tax totals and
// IBS/CBS in "Valores", and "EnderecoExterior" for a taker abroad.
class TNFSeW_Ginfes : public TNFSeW_ABRASFv1
{
public:
    using TNFSeW_ABRASFv1::TNFSeW_ABRASFv1;
    bool GerarXml() override;
    // The IBS/CBS values with the place of incidence, the reduction and the
    // base of the issued note.
    std::unique_ptr<vx::dfe::TVIVoXmlNode> GerarValoresIBSCBS(const Tvalorestrib &valores) override;

private:
    void GerarTomadorNoExterior(vx::dfe::TVIVoXmlNode &inf);
};

// The ABRASF 1.0 reader, and what the Ginfes writer adds read back through
// the same tables: the NBS code, foreign trade, the federal taxes and tax
// totals, IBS/CBS and the foreign taker's address.
class TNFSeR_Ginfes : public TNFSeR_ABRASFv1
{
public:
    using TNFSeR_ABRASFv1::TNFSeR_ABRASFv1;
    bool LerXml() override;
};

} // namespace vx::nfse
