#pragma once

#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

#include <functional>
#include <memory>

namespace vx::nfse {

// A city system on ABRASF 2.0x with a writer and a wire of its own: built on
// the row the component selected, with its own definition
// (Provedor::DefinicaoPadrao) where the city gives none, and writing through
// `Escritor` with the component's settings copied in. The system's class
// gives its definition, its registration and its transport over `m_ssl`.
template <class Provedor, class Escritor>
class TProvedorABRASFv2DoMembro : public TVIVoNFSeProviderABRASFv2
{
public:
    TProvedorABRASFv2DoMembro(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao)
        : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl,
                                    DefinicaoOuPadrao(definicao, Provedor::DefinicaoPadrao())),
          m_ssl(ssl)
    {
    }

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override
    {
        return CriarEscritorDoMembro<Escritor>(*this, nfse);
    }

protected:
    vx::dfe::TDFeSSL &m_ssl;
};

// A member whose SOAP operations live in a service namespace of its own,
// read once from its definition's "NameSpaceServico".
template <class Provedor, class Escritor>
class TProvedorABRASFv2ComNameSpace : public TProvedorABRASFv2DoMembro<Provedor, Escritor>
{
public:
    TProvedorABRASFv2ComNameSpace(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao)
        : TProvedorABRASFv2DoMembro<Provedor, Escritor>(configuracoes, ssl, definicao),
          m_nsServico(DefinicaoOuPadrao(definicao, Provedor::DefinicaoPadrao())
                          .value(QStringLiteral("Geral"), QStringLiteral("NameSpaceServico")))
    {
    }

protected:
    using MontarNoServico = std::function<DadosDoFio(const ChamadaNFSe &, const QString &ns)>;

    // The SOAP transport of the service namespace as it stands now, the
    // certificate presented over HTTP or not: `montar` gives each call's
    // body, action and declarations for that namespace.
    std::unique_ptr<ITransporteNFSe> TransporteDoServico(bool certificadoHttp, MontarNoServico montar,
                                                         TransporteSoapDaCidade::Extrair extrair)
    {
        this->m_ssl.UseCertificateHTTP = certificadoHttp;
        const QString ns = m_nsServico;
        return std::make_unique<TransporteSoapDaCidade>(
            this->m_ssl, [ns, montar = std::move(montar)](const ChamadaNFSe &c) { return montar(c, ns); },
            std::move(extrair));
    }

    QString m_nsServico;
};

// A system that builds no send, no cancellation and no RPS query without the
// issuer's credential it identifies the shop by.
template <class Provedor, class Escritor>
class TProvedorABRASFv2ComCredencial : public TProvedorABRASFv2DoMembro<Provedor, Escritor>
{
public:
    using TProvedorABRASFv2DoMembro<Provedor, Escritor>::TProvedorABRASFv2DoMembro;

protected:
    // False, with the system's error in `r`, when the credential is missing.
    virtual bool ExigirCredencial(TNFSeWebserviceResponse &r) const = 0;

    void GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params) override
    {
        if (ExigirCredencial(r))
            TVIVoNFSeProviderABRASFv2::GerarMsgDadosEmitir(r, params);
    }
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override
    {
        if (ExigirCredencial(r))
            TVIVoNFSeProviderABRASFv2::PrepararCancelaNFSe(r);
    }
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override
    {
        if (ExigirCredencial(r))
            TVIVoNFSeProviderABRASFv2::PrepararConsultaNFSeporRps(r);
    }
};

// A system that checks what it needs of the city's entry or of the issuer's
// settings before a send, an RPS query or a cancellation is prepared, ahead
// of the layout's own checks of the batch.
template <class Provedor, class Escritor>
class TProvedorABRASFv2ComConferencia : public TProvedorABRASFv2DoMembro<Provedor, Escritor>
{
public:
    using TProvedorABRASFv2DoMembro<Provedor, Escritor>::TProvedorABRASFv2DoMembro;

protected:
    // False, with the system's error in `r`, when something is missing; a
    // missing entry of the city table raises instead.
    virtual bool ConferirAntesDePreparar(TNFSeWebserviceResponse &r) = 0;

    void PrepararEmitir(TNFSeEmiteResponse &r) override
    {
        if (ConferirAntesDePreparar(r))
            TVIVoNFSeProviderABRASFv2::PrepararEmitir(r);
    }
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override
    {
        if (ConferirAntesDePreparar(r))
            TVIVoNFSeProviderABRASFv2::PrepararConsultaNFSeporRps(r);
    }
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override
    {
        if (ConferirAntesDePreparar(r))
            TVIVoNFSeProviderABRASFv2::PrepararCancelaNFSe(r);
    }
};

} // namespace vx::nfse
