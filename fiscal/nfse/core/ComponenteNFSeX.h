#pragma once

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/core/RespostasNFSe.h"

#include <functional>
#include <memory>

namespace vx::nfse {

// The NFS-e component: the settings, one response per operation and the
// provider of the configured city. Setting Configuracoes().Geral()'s city
// code selects the provider; there is none before that, and every operation
// then fails with "Nenhum provedor selecionado".
class TVIVoNFSeX
{
public:
    explicit TVIVoNFSeX(vx::dfe::TDFeSSL &ssl);
    TVIVoNFSeX(const TVIVoNFSeX &) = delete;
    TVIVoNFSeX &operator=(const TVIVoNFSeX &) = delete;
    ~TVIVoNFSeX();

    TConfiguracoesNFSe &Configuracoes() { return m_configuracoes; }
    TWebServices &WebService() { return m_webService; }
    TVIVoNFSeXProvider *Provider() const { return m_provider.get(); }
    TStatusVIVoNFSe Status() const { return m_status; }
    // Told of every status change.
    std::function<void(TStatusVIVoNFSe)> OnStatusChange;

    // The definition of a provider class (its messages, signing, what it
    // offers); the app installs where definitions come from.
    std::function<vx::IniFile(const LinhaDoProvedor &)> DefinicaoDoProvedor;

    // Writes system and version into the settings and, unless proNenhum,
    // selects the provider again. APIPropria is not changed.
    void SetProvedor(TnfseProvedor provedor, TVersaoNFSe versao);
    // Drops the provider, then builds the one the settings' row names (or
    // none) and copies its credential needs, offered services and
    // particularities into the settings.
    void SetProvider();

    // Each operation checks the provider, clears its response, fills the
    // request fields and runs; the outcome is in WebService().
    void ConsultarNFSeporRps(const QString &numero, const QString &serie, const QString &tipo,
                             const QString &codigoVerificacao = {}, const QString &cnpjTomador = {},
                             const QString &lote = {});
    void ConsultarSituacao(const QString &protocolo, const QString &lote = {});
    void ConsultarLoteRps(const QString &protocolo, const QString &lote = {});
    // With whatever WebService().ConsultaNFSe.InfConsultaNFSe holds.
    void ConsultarNFSe();
    void ConsultarEvento(const QString &chave);
    void ConsultarEvento(const QString &chave, TtpEvento tipo);
    // A sequence below 1 asks for the first event.
    void ConsultarEvento(const QString &chave, TtpEvento tipo, int sequencia);
    void ConsultarDFe(int nsu);
    void ConsultarDFe(const QString &chave);
    void ConsultarParametros(TParamMunic tipo, const QString &codigoServico = {}, const QDateTime &competencia = {},
                             const QString &numeroBeneficio = {});
    void ConsultarSeqRps();
    void ConsultarLinkNFSe(const TInfConsultaLinkNFSe &consulta);
    void GerarToken();
    void ObterDANFSE(const QString &chave);
    // Builds and signs a batch of the given number without sending it.
    void GerarLote(const QString &lote, int maxRps, TmodoEnvio modo);
    // The cancellation described by `pedido`; the reply is in
    // WebService().CancelaNFSe.
    void CancelarNFSe(const TInfCancelamento &pedido);

private:
    TVIVoNFSeXProvider &provedorOuFalha();
    void SetStatus(TStatusVIVoNFSe s);

    vx::dfe::TDFeSSL &m_ssl;
    TConfiguracoesNFSe m_configuracoes;
    TWebServices m_webService;
    std::unique_ptr<TVIVoNFSeXProvider> m_provider;
    TStatusVIVoNFSe m_status = TStatusVIVoNFSe::stNFSeIdle;
};

} // namespace vx::nfse
