#pragma once

#include "fiscal/nfse/layouts/abrasf1/ProvedorABRASFv1.h"

namespace vx::nfse {

// FISSLex: one "Execute" per ABRASF service, the message inside an element
// named after it (its row). The queries travel without their ABRASF root,
// only its content; the replies wrap the ABRASF answers in lower-case
// elements, which are looked through before the layout reads them.
class TVIVoNFSeProviderFISSLex : public TVIVoNFSeProviderABRASFv1
{
public:
    using TVIVoNFSeProviderABRASFv1::TVIVoNFSeProviderABRASFv1;
    static void Registrar();

    // The content of a message's root written as the layout writes it
    // (unprefixed, with the ABRASF 1.0 namespace alone); empty when the
    // message has no such root.
    static QString ConteudoDaRaiz(const QString &mensagem, const QString &raiz);
    // A reply whose answer sits in `envoltorio` under its root, with the
    // wrapper's children and the root's own read as one answer; the reply as
    // it is when there is no wrapper.
    static QString SemEnvoltorio(const QString &retorno, const QString &envoltorio);

protected:
    void ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem) override;
    void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse &r) override;

private:
    // The layout's reading of the reply without its wrapper; the reply the
    // caller sees stays the one received.
    template <typename R, typename F> void lerSemEnvoltorio(R &r, const QString &envoltorio, F ler);
};

} // namespace vx::nfse
