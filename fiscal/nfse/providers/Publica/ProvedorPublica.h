#pragma once

#include "fiscal/nfse/layouts/abrasf1/EscritorABRASFv1.h"
#include "fiscal/nfse/layouts/abrasf1/LeitorABRASFv1.h"
#include "fiscal/nfse/layouts/abrasf1/ProvedorABRASFv1.h"

namespace vx::nfse {

// Publica: the ABRASF 1.0 messages in the system's namespace, each in CDATA
// inside "XML" (its row); a unit send with the RPS inside "GerarNfseEnvio",
// the note query by a range of 15-digit numbers, and a cancellation whose
// number carries the year of issue in its first four digits.
class TVIVoNFSeProviderPublica : public TVIVoNFSeProviderABRASFv1
{
public:
    using TVIVoNFSeProviderABRASFv1::TVIVoNFSeProviderABRASFv1;
    static void Registrar();

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;
    std::unique_ptr<TNFSeRClass> CriarLeitor(TNFSe &nfse) override;

    // ' id="CANC<número>"' when the system names its elements.
    QString GetIdCancelamento(const QString &cnpj, const QString &inscMun, const QString &numero) const override;
    // The NFS-e number the cancellation sends: the year of issue followed by
    // the number in 15 digits from its fifth on. Empty when the number is
    // empty or no number, or the issue date is missing.
    static QString NumeroParaCancelar(const QString &numero, const QDateTime &emissao);
    // A number in 15 digits, zero-padded; a text that is no number is 0.
    static QString QuinzeDigitos(const QString &numero);

protected:
    void GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params) override;
    void DefinirMetodoDaConsultaNFSe(TNFSeConsultaNFSeResponse &r) override;
    void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    // An empty number stops with X108, a missing issue date with X128: the
    // number sent would otherwise name another note or none.
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
};

// The Publica RPS: the ABRASF 1.0 one with the place of the service and the
// NBS code, the unit, federal taxes and immunity in the values, and after
// the intermediary the tax reform's addressee and property, the
// instalments and the system's own construction site. More than ten
// instalments are all written, with an alert.
class TNFSeW_Publica : public TNFSeW_ABRASFv1
{
public:
    using TNFSeW_ABRASFv1::TNFSeW_ABRASFv1;
    bool GerarXml() override;
};

// The ABRASF 1.0 reader, and the Publica groups read back through the
// writer's tables (the instalments of an RPS and of a returned NFS-e too).
class TNFSeR_Publica : public TNFSeR_ABRASFv1
{
public:
    using TNFSeR_ABRASFv1::TNFSeR_ABRASFv1;
    bool LerXml() override;
};

} // namespace vx::nfse
