#pragma once

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/ws/Espera.h"
#include "fiscal/nfse/core/ComponenteNFSe.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/dfe/CorreioDFe.h"
#include "fiscal/nfse/core/ExecutorNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/core/RespostasNFSe.h"

#include <functional>
#include <memory>

namespace vx::nfse {

// The NFS-e component: the settings, one response per operation and the
// provider of the configured city. Setting Configuracoes().Geral()'s city
// code selects the provider; there is none before that, and every operation
// then fails with "Nenhum provedor selecionado".
//
// The operations block while they talk to the city and wait between
// follow-up queries: a screen runs them on the component's worker
// (Executor()), never on its own thread.
class TVIVoNFSeX : public IComponenteNFSe
{
public:
    explicit TVIVoNFSeX(vx::dfe::TDFeSSL &ssl);
    TVIVoNFSeX(const TVIVoNFSeX &) = delete;
    TVIVoNFSeX &operator=(const TVIVoNFSeX &) = delete;
    ~TVIVoNFSeX() override;

    TConfiguracoesNFSe &Configuracoes() { return m_configuracoes; }
    TWebServices &WebService() { return m_webService; }
    TVIVoNFSeXProvider *Provider() const override { return m_provider.get(); }
    // The provider, or "Nenhum provedor selecionado".
    TVIVoNFSeXProvider &ProvedorOuFalha() const;
    TNotasFiscais &NotasFiscais() { return m_notas; }
    const TNotasFiscais &NotasFiscais() const { return m_notas; }

    // Where the follow-up queries wait (a test counts the waits instead).
    void setEspera(std::shared_ptr<vx::dfe::TEsperaDFe> espera) { m_espera = std::move(espera); }
    // The worker the screen runs the operations on, one at a time.
    ExecutorNFSe &Executor();

    // Log hook of the argument checks: gets "ERRO: <text>" and may mark it
    // handled, which stops the operation without raising.
    std::function<void(const QString &linha, bool &tratado)> OnGerarLog;

    // The printer's side of the component.
    int NotasCount() const override { return m_notas.Count(); }
    const TNFSe &Nota(int index) const override { return m_notas.Items(index).NFSe(); }
    std::optional<TImpressaoDaNota> ImpressaoDaNota(const TNFSe &nfse) const override
    {
        const TNotaFiscal *n = m_notas.DaNFSe(nfse);
        return n ? n->Impressao() : std::nullopt;
    }
    TnfseProvedor Provedor() const override { return cfg().Geral().Provedor; }
    const TEmitenteConfNFSe &Emitente() const override { return cfg().Geral().Emitente; }
    int AmbienteCodigo() const override { return cfg().WebServices().AmbienteCodigo(); }
    bool EmissaoPathNFSe() const override { return cfg().Arquivos().EmissaoPathNFSe; }
    bool AdicionarLiteral() const override { return cfg().Arquivos().AdicionarLiteral; }
    QString GetPath(const QString &path, const QString &literal, const QString &cnpj, const QString &ie,
                    const QDateTime &data) const override;

    // The document's id in file names: the national key's digits, the long
    // key (UF, YYMM, CNPJ, 56, number: 37 characters) with NomeLongoNFSe, or
    // the number followed by its series.
    QString GetNumID(const TNFSe &nfse) const override;
    QString GetNumID(const TNFSe *nfse) const;
    // SHA-512 (lower-case hex) of the printable characters of the XML
    // followed by the access key, in Windows-1252.
    QString GerarIntegridade(const QString &xml) const;
    // The consultation link of a note from the system's template.
    QString LinkNFSe(const QString &numNFSe, const QString &codVerificacao, const QString &chaveAcesso = {},
                     const QString &valorServico = {}, const QString &id = {});

    // Sends the notes in the mode; an asynchronous batch is followed by the
    // situation and batch queries the system asks for; confirmed notes are
    // printed when `imprimir` and a DANFSE is linked. A failed print leaves
    // the component idle and raises its message. Run on the worker, a send
    // whose notes are shown in a preview passes `imprimir` off and prints
    // the confirmed notes from the screen's thread afterwards.
    void Emitir(const QString &lote, TmodoEnvio modo = TmodoEnvio::meAutomatico, bool imprimir = true);
    TStatusVIVoNFSe Status() const { return m_status; }

    // The mailer link; not owned, null when none is linked.
    vx::dfe::ICorreioDFe *MAIL() const { return m_mail; }
    void SetMAIL(vx::dfe::ICorreioDFe *correio) { m_mail = correio; }
    // Mails a message through MAIL ("Componente VIVoMail não associado"
    // without one): the lines of `sMensagem` as the body, the files of
    // `Anexos` and `StreamNFSe` under `NomeArq` (when named). The status is
    // stNFSeEmail while it goes and idle afterwards, also when the mailer
    // fails, whose message passes through.
    void EnviarEmail(const QString &sPara, const QString &sAssunto, const QStringList &sMensagem,
                     const QStringList &sCC = {}, const QStringList &Anexos = {}, const QByteArray &StreamNFSe = {},
                     const QString &NomeArq = {}, const QStringList &sReplyTo = {}, const QStringList &sBCC = {});
    // Told of every status change.
    std::function<void(TStatusVIVoNFSe)> OnStatusChange;

    // The definition of a provider class (its messages, signing, what it
    // offers); the app installs where definitions come from.
    std::function<vx::IniFile(const LinhaDoProvedor &)> DefinicaoDoProvedor;
    // Where a component without DefinicaoDoProvedor takes definitions from
    // (the program installs it at start; none: an empty definition).
    static void DefinirOrigemDasDefinicoes(std::function<vx::IniFile(const LinhaDoProvedor &)> origem);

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
    // Sends the event of `evento`: its request fields (all but the ID, which
    // the preparation makes) go to WebService().EnviarEvento, the reason
    // cleaned as the cities take it.
    void EnviarEvento(const TInfEvento &evento);
    // Builds and signs a batch of the given number without sending it.
    void GerarLote(const QString &lote, int maxRps, TmodoEnvio modo);
    // The cancellation described by `pedido` (the reason cleaned, a city
    // code 0 replaced by the settings' in `pedido` too); the reply is in
    // WebService().CancelaNFSe, followed by the note query when the
    // settings and the system ask for it.
    void CancelarNFSe(TInfCancelamento &pedido);
    void CancelarNFSe(TInfCancelamento &&pedido) { CancelarNFSe(pedido); }
    // Replaces an issued note by the one RPS of NotasFiscais.
    void SubstituirNFSe(const QString &numNFSe, const QString &serieNFSe, const QString &codCancelamento,
                        const QString &motCancelamento = {}, const QString &numLote = {},
                        const QString &codVerificacao = {}, const QString &numNFSeSub = {});
    void SubstituirNFSe(TInfCancelamento &pedido);
    void SubstituirNFSe(TInfCancelamento &&pedido) { SubstituirNFSe(pedido); }

    // The note queries; each clears WebService().ConsultaNFSe, fills its
    // query record and runs ConsultarNFSe.
    void ConsultarNFSePorNumero(const QString &numero, int pagina = 1);
    void ConsultarNFSePorFaixa(const QString &inicial, const QString &final_, int pagina = 1);
    void ConsultarNFSePorPeriodo(const QDateTime &inicial, const QDateTime &final_, int pagina = 1,
                                 const QString &lote = {}, TtpPeriodo tipo = TtpPeriodo::tpEmissao);
    void ConsultarNFSePorChave(const QString &chave);
    void ConsultarNFSeServicoPrestadoPorNumero(const QString &numero, int pagina = 1, const QDateTime &inicial = {},
                                               const QDateTime &final_ = {}, TtpPeriodo tipo = TtpPeriodo::tpEmissao);
    void ConsultarNFSeServicoPrestadoPorPeriodo(const QDateTime &inicial, const QDateTime &final_, int pagina = 1,
                                                TtpPeriodo tipo = TtpPeriodo::tpEmissao);
    void ConsultarNFSeServicoPrestadoPorTomador(const QString &cnpj, const QString &im, int pagina = 1,
                                                const QDateTime &inicial = {}, const QDateTime &final_ = {},
                                                TtpPeriodo tipo = TtpPeriodo::tpEmissao);
    void ConsultarNFSeServicoPrestadoPorIntermediario(const QString &cnpj, const QString &im, int pagina = 1,
                                                      const QDateTime &inicial = {}, const QDateTime &final_ = {},
                                                      TtpPeriodo tipo = TtpPeriodo::tpEmissao);
    void ConsultarNFSeServicoTomadoPorNumero(const QString &numero, int pagina = 1, const QDateTime &inicial = {},
                                             const QDateTime &final_ = {}, TtpPeriodo tipo = TtpPeriodo::tpEmissao);
    void ConsultarNFSeServicoTomadoPorPeriodo(const QDateTime &inicial, const QDateTime &final_, int pagina = 1,
                                              TtpPeriodo tipo = TtpPeriodo::tpEmissao);
    void ConsultarNFSeServicoTomadoPorPrestador(const QString &cnpj, const QString &im, int pagina = 1,
                                                const QDateTime &inicial = {}, const QDateTime &final_ = {},
                                                TtpPeriodo tipo = TtpPeriodo::tpEmissao);
    void ConsultarNFSeServicoTomadoPorTomador(const QString &cnpj, const QString &im, int pagina = 1,
                                              const QDateTime &inicial = {}, const QDateTime &final_ = {},
                                              TtpPeriodo tipo = TtpPeriodo::tpEmissao);
    void ConsultarNFSeServicoTomadoPorIntermediario(const QString &cnpj, const QString &im, int pagina = 1,
                                                    const QDateTime &inicial = {}, const QDateTime &final_ = {},
                                                    TtpPeriodo tipo = TtpPeriodo::tpEmissao);
    void ConsultarNFSeGenerico(const TInfConsultaNFSe &consulta);
    void ConsultarDPSPorChave(const QString &chave);
    void ConsultarDPSPorNumero(const QString &numero, const QString &serie);

    // A reason as the cities take it: one line (breaks become ";"), accented
    // letters without their accents, any other character outside printable
    // ASCII a blank.
    static QString LimparMotivo(const QString &motivo);
    // The NFS-e number inside a key: positions 24 to 36 of the national
    // 50-digit key (without its leading zeros), else the 9 characters from
    // the 22nd.
    static QString NumeroDaChave(const QString &chave);

private:
    // The settings getters are not const; reading them changes nothing.
    TConfiguracoesNFSe &cfg() const { return const_cast<TConfiguracoesNFSe &>(m_configuracoes); }
    void SetStatus(TStatusVIVoNFSe s);
    void aguardar(int ms);
    // The error path of the argument checks: false when the log hook
    // handled it (the operation then stops), else raises.
    bool verificar(bool ok, const QString &mensagem);
    TInfConsultaNFSe &novaConsultaNFSe(TtpConsulta tipo);
    // The services query: by number (when given), by a party (the CNPJ and
    // registration fields when given) and the period.
    void consultarServico(TtpConsulta tipo, const QString *numero, QString TInfConsultaNFSe::*cnpjCampo,
                          QString TInfConsultaNFSe::*imCampo, const QString &cnpj, const QString &im, int pagina,
                          const QDateTime &inicial, const QDateTime &final_, TtpPeriodo tpPeriodo);

    vx::dfe::TDFeSSL &m_ssl;
    TConfiguracoesNFSe m_configuracoes;
    TWebServices m_webService;
    std::unique_ptr<TVIVoNFSeXProvider> m_provider;
    TStatusVIVoNFSe m_status = TStatusVIVoNFSe::stNFSeIdle;
    vx::dfe::ICorreioDFe *m_mail = nullptr;
    TNotasFiscais m_notas{*this};
    std::shared_ptr<vx::dfe::TEsperaDFe> m_espera = std::make_shared<vx::dfe::TEsperaReal>();
    // Last: destroyed first, finishing the calls that still use the rest.
    std::unique_ptr<ExecutorNFSe> m_executor;
};

} // namespace vx::nfse
