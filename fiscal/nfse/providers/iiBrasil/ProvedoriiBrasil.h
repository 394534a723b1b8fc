#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

#include <functional>

namespace vx::nfse {

// iiBrasil: ABRASF 2.04, one RPS per call (its row). Its own code: the
// integrity digest after the signature of four requests, the rooms of a
// lodging note, and replies that name the issued note in "InformacoesNfse".
class TVIVoNFSeProvideriiBrasil204 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProvideriiBrasil204(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                 const vx::IniFile &definicao);
    static void Registrar();

    // The root that carries the digest for a message, or empty.
    static QString RaizDaIntegridade(const QString &mensagem);
    // The request with "<Integridade>" + digest(inner text of `raiz`) before
    // the first closing tag of `raiz` (whatever follows it dropped); the
    // request as it is when the root is not there.
    static QString ComIntegridade(const QString &xml, const QString &raiz,
                                  const std::function<QString(const QString &)> &integridade);

protected:
    std::unique_ptr<TNFSeW_ABRASFv2> NovoEscritor(TNFSe &nfse) override;
    void ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem) override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;

private:
    // The messages and "InformacoesNfse" of a reply into the response; the
    // verification code into `codigo` (X202 without the element).
    void lerInformacoes(TNFSeWebserviceResponse &r, QString &codigo);
};

class TNFSeW_iiBrasil204 : public TNFSeW_ABRASFv2
{
public:
    using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
    // The layout's RPS, then the note's rooms ("Quartos") as the last group
    // of the declaration; more than 999 rooms are all written, with an alert.
    bool GerarXml() override;

protected:
    // "Rps" + the RPS number's digits + its series.
    void DefinirIDRps() override;
};

} // namespace vx::nfse
