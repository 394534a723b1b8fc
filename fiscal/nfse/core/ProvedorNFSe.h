#pragma once

#include "core/util/IniFile.h"
#include "fiscal/dfe/crypto/AssinadorXml.h"
#include "fiscal/nfse/codes/NFSeTipos.h"
#include "fiscal/nfse/core/CodigosDoProvedor.h"
#include "fiscal/nfse/core/ParametrosDoProvedor.h"
#include "fiscal/nfse/core/RegistroDeProvedores.h"
#include "fiscal/nfse/core/RespostasNFSe.h"
#include "fiscal/nfse/core/TransporteNFSe.h"
#include "fiscal/nfse/core/ComponenteNFSe.h"

#include <QHash>

#include <utility>
#include <QString>

#include <functional>
#include <memory>

namespace vx::dfe {
class TDFeSSL;
}

namespace vx::nfse {

class TConfiguracoesNFSe;
class TNFSeRClass;
class TNFSeWClass;
class TNotaFiscal;
class TNotasFiscais;

// How one request message of a city system is written, signed, validated
// and sent: a section of the provider's definition named after the message
// ("CancelarNFSe"). A message without a section is one the system does not
// offer.
struct TDocElement
{
    QString xmlns;        // namespace of the message
    QString InfElemento;  // the element that is signed, referenced by its id
    QString DocElemento;  // the element that receives the signature
    bool Assinar = false; // the message is signed
    QString Schema;       // schema file; "***": not implemented by the system
    QString Operacao;     // the web-service operation element
    QString SoapAction;
    // The national API: the resource after the endpoint, where "{chave}"
    // stands for the operation's access key, and the JSON member of the
    // message.
    QString Recurso;
    QString CampoJson;
};

struct TConfigMsgDados
{
    QString Prefixo, PrefixoTS, DadosCabecalho;
    // The batch query carries the batch number besides the protocol.
    bool UsarNumLoteConsLote = false;
    // The batch namespace is declared again on the batch element.
    bool GerarNSLoteRps = false;
    // The batch names the provider inside a "Prestador" group (ABRASF 2.04).
    bool GerarPrestadorLoteRps = false;
    QHash<QString, TDocElement> Mensagens;
    const TDocElement *Mensagem(const QString &nome) const
    {
        auto it = Mensagens.constFind(nome);
        return it == Mensagens.cend() ? nullptr : &*it;
    }
};

struct TConfigAssinar
{
    bool IncluirURI = true;
    // Each RPS is signed before it enters a batch, a unit send or a
    // substitution; the key query of own layouts is signed.
    bool Rps = false, RpsGerarNFSe = false, RpsSubstituirNFSe = false, ConsultarNFSePorChave = false;
    QString IdSignatureValue;
    TAssinaturas Assinaturas = TAssinaturas::taConfigProvedor;
};

struct TConfigWebServices
{
    QString VersaoDados, VersaoAtrib, AtribVerLote;
    TWebserviceInfo Producao, Homologacao;
};

struct TConfigTransporte
{
    TFormaDoFio Forma = TFormaDoFio::Soap11;
    QString MimeType; // empty: the form's usual one
    // The national API's REST form ("Transporte=nacional") instead of Forma.
    bool Nacional = false;
};

struct TConfigSchemas
{
    QString Pasta; // the set's folder below the schemas' root ("abrasf-2/2.04")
    bool Validar = true;
    // The system's schemas come with a shop's installation, not with the
    // program: a message is checked against its file when it is there; when
    // it is not, the message goes with an alert that says so.
    bool SeInstalado = false;
    // The system publishes one set per environment: its files sit in
    // "Producao" or "Homologacao" below the folder.
    bool PastaPorAmbiente = false;
};

// A city system's provider: the five records filled from the provider row,
// the city table and the provider's definition (an INI text: [Geral],
// [Assinar] and one section per message), and the pipeline every operation
// runs. A member class overrides only the steps its system does its own way.
class TVIVoNFSeXProvider : public IProvedorNFSe
{
public:
    TVIVoNFSeXProvider(const LinhaDoProvedor &linha, TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                       const vx::IniFile &definicao);
    ~TVIVoNFSeXProvider() override;

    const TConfigGeral &ConfigGeral() const override { return m_configGeral; }
    TConfigGeral &ConfigGeral() { return m_configGeral; }
    TConfigWebServices ConfigWebServices;
    TConfigMsgDados ConfigMsgDados;
    TConfigAssinar ConfigAssinar;
    TConfigSchemas ConfigSchemas;
    TConfigTransporte ConfigTransporte;
    const LinhaDoProvedor &Linha() const { return m_linha; }
    // Run by the factory once the whole class is built: a layout base then
    // settles what depends on every constructor's settings (the services
    // it offers by what it can send).
    virtual void ConcluirConfiguracao() {}

    // Told of every status change; the last one of every run is stNFSeIdle.
    std::function<void(TStatusVIVoNFSe)> AoMudarStatus;
    TStatusVIVoNFSe Status() const { return m_status; }

    void ConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &resposta);
    void CancelaNFSe(TNFSeCancelaNFSeResponse &resposta);
    // The link query stays "consulting" on the wire.
    void ConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &resposta);
    // Sends the batch of the component's notes under the response's mode.
    virtual void Emite(TNFSeEmiteResponse &resposta);
    // Builds, signs and validates the batch without sending it, and writes
    // it as "<lote>-env-lot.xml" into the save folder (NomeArq).
    void GeraLote(TNFSeEmiteResponse &resposta);
    // The automatic mode takes the system's; the limits of a batch come from
    // the system (MinRps only for a send).
    void AjustarModoEnvio(TNFSeEmiteResponse &resposta, bool comMinimo) const;
    // The message section and endpoint of a send by its mode.
    static QString MensagemDoEnvio(TmodoEnvio modo);
    // The name parts of the saved request and reply files of a message
    // ("GerarNFSe": "ger-nfse" and "lista-nfse-ger"); "request" and
    // "response" for a message without its own.
    static std::pair<QString, QString> PartesDosArquivos(const QString &mensagem);
    // Writes and signs the cancellation of the replaced note first (its
    // errors become the substitution's), keeps its content in PedCanc, then
    // runs the substitution message.
    void SubstituiNFSe(TNFSeSubstituiNFSeResponse &resposta);
    // The content of the CancelarNfseEnvio element (any namespace prefix),
    // without the element's own tags; empty when there is none.
    static QString ConteudoDoPedidoDeCancelamento(const QString &xml);
    void ConsultaSituacao(TNFSeConsultaSituacaoResponse &resposta);
    void ConsultaLoteRps(TNFSeConsultaLoteRpsResponse &resposta);
    void ConsultaNFSe(TNFSeConsultaNFSeResponse &resposta);
    void GerarToken(TNFSeGerarTokenResponse &resposta);
    void ConsultarEvento(TNFSeConsultarEventoResponse &resposta);
    void ConsultarDFe(TNFSeConsultarDFeResponse &resposta);
    void ConsultarParam(TNFSeConsultarParamResponse &resposta);
    void ConsultarSeqRps(TNFSeConsultarSeqRpsResponse &resposta);
    void ObterDANFSE(TNFSeObterDANFSEResponse &resposta);
    // Shown as "generating the token" until the send; the prefix of the
    // saved files is the request's ID as the preparation leaves it, and they
    // go to the issuer's event folder.
    void EnviarEvento(TNFSeEnviarEventoResponse &resposta);

    // The names of the saved files of a query: the period "yyyyMMdd" twice
    // when both dates are set, else the two numbers in 15 digits (0 when
    // not a number) and the page in 6.
    static QString PrefixoDaConsultaNFSe(const TInfConsultaNFSe &inf);
    // "<city code>-<parameter kind>".
    static QString PrefixoDaConsultaParam(const TNFSeConsultarParamResponse &r);
    // The message section and endpoint of a query by its method.
    static QString MensagemDaConsultaNFSe(TMetodo metodo);

    // The component's notes the batch and substitution steps work on; the
    // component sets it when it selects the provider.
    TNotasFiscais *NotasFiscais() const { return m_notas; }
    void setNotasFiscais(TNotasFiscais *notas) { m_notas = notas; }
    // The notes, or a clear failure for a provider used without a component.
    TNotasFiscais &NotasOuFalha() const;

    // The bridge of the document list to the system's writer and reader.
    // GerarXml gives the RPS text and the writer's alerts; LerXML fills the
    // model, tells what kind of document it was and gives back the text as
    // the reader prepared it; a taker without a name becomes "Tomador Não
    // Identificado". A read also tells, in `impressao`, how that document
    // prints.
    bool GerarXml(const TNFSe &nfse, QString &xml, QString &alertas);
    bool LerXML(const QString &xml, TNFSe &nfse, TtpXML &tipo, QString &xmlTratado,
                TImpressaoDaNota *impressao = nullptr);
    QString GerarIni(const TNFSe &nfse);
    bool LerIni(const QString &ini, TNFSe &nfse, TImpressaoDaNota *impressao = nullptr);

    // The writer and reader of this system's layout, with the settings of
    // the component copied in. The bases write and read the INI form; their
    // XML steps say they are not implemented until a layout overrides them.
    virtual std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse);
    virtual std::unique_ptr<TNFSeRClass> CriarLeitor(TNFSe &nfse);
    // The settings of the component copied into a layout's writer or reader.
    void ConfigurarEscritor(TNFSeWClass &w);
    void ConfigurarLeitor(TNFSeRClass &r);

    // Message helpers.
    // ' <Identificador>="Lote_<lote>"', empty without an identifier.
    virtual QString GetIdLote(const QString &lote) const;
    // ' <Identificador>="Canc_<cnpj><im><numero>"', empty without an identifier.
    virtual QString GetIdCancelamento(const QString &cnpj, const QString &inscMun, const QString &numero) const;
    // The element Cnpj (14 digits) or Cpf (11 digits) around the digits,
    // with the prefix; empty without digits. Any other length is no tax
    // number: the result is empty and `alerta` says why.
    static QString GetCpfCnpj(const QString &documento, const QString &prefixo = {}, QString *alerta = nullptr);
    // The element InscricaoMunicipal around the registration as given; empty
    // without one.
    static QString GetInscMunic(const QString &inscricao, const QString &prefixo = {});
    // The ABRASF header with the version attribute and data version; the
    // namespace falls back to the RPS's.
    QString GetDadosCabecalho(const QString &nameSpace = {}) const;
    // The signed RPS's root tag becomes a bare "<[PrefixoTS:]Rps>".
    virtual QString PrepararRpsParaLote(const QString &xml) const;

    // File helpers: the note's RPS and NFS-e, a returned NFS-e or PDF, an
    // event or cancellation. Salvar off writes nothing (the NFS-e note is
    // still named and confirmed, the event names still returned). A failed
    // write raises with the file's name and the reason.
    void SalvarXmlRps(TNotaFiscal &nota);
    void SalvarXmlNfse(TNotaFiscal &nota);
    void SalvarArquivoNfse(const QString &id, const QByteArray &documento);
    QString SalvarPDFNfse(const QString &id, const QByteArray &pdf);
    QString SalvarXmlEvento(const QString &nome, const QByteArray &evento);
    QString SalvarXmlCancelamento(const QString &nome, const QString &cancelamento);
    // The document of a cancellation the city confirmed: the request's
    // "Pedido" and the reply's first `confirmacao` element, inside
    // "<Cancelamento>" with the request root's attributes, saved as
    // "<id>-procCancNFSe"; the file's name (empty when the request or the
    // reply lacks its element), the issuer's credentials masked. `id` names
    // the request; empty, the Id of the request's "InfPedidoCancelamento"
    // does.
    QString SalvarCancelamentoConfirmado(const TNFSeCancelaNFSeResponse &r, const QString &confirmacao,
                                         const QString &id);
    // Attaches a returned NFS-e to `nota`, or to a new note of the list when
    // none is given; the note it went to.
    TNotaFiscal &CarregarXmlNfse(TNotaFiscal *nota, const QString &xml);

    // The codes of the system for each enumeration its messages carry: the
    // default tables of CodigosDoProvedor.h, overridden by a member where its
    // system differs. The defaults read a code they do not know as the first
    // value of the table, with `ok` false.
    virtual QString SituacaoLoteRpsToStr(TSituacaoLoteRps t) const;
    virtual TSituacaoLoteRps StrToSituacaoLoteRps(bool &ok, QStringView s) const;
    virtual QString SimNaoToStr(TnfseSimNao t) const;
    virtual TnfseSimNao StrToSimNao(bool &ok, QStringView s) const;
    virtual QString SimNaoOpcToStr(TnfseSimNaoOpc t) const;
    virtual TnfseSimNaoOpc StrToSimNaoOpc(bool &ok, QStringView s) const;
    virtual QString RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t) const;
    virtual TnfseRegimeEspecialTributacao StrToRegimeEspecialTributacao(bool &ok, QStringView s) const;
    virtual QString SituacaoTributariaToStr(TnfseSituacaoTributaria t) const;
    virtual TnfseSituacaoTributaria StrToSituacaoTributaria(bool &ok, QStringView s) const;
    virtual QString ResponsavelRetencaoToStr(TnfseResponsavelRetencao t) const;
    virtual TnfseResponsavelRetencao StrToResponsavelRetencao(bool &ok, QStringView s) const;
    virtual QString TipoPessoaToStr(TTipoPessoa t) const;
    virtual TTipoPessoa StrToTipoPessoa(bool &ok, QStringView s) const;
    virtual QString ExigibilidadeISSToStr(TnfseExigibilidadeISS t) const;
    virtual TnfseExigibilidadeISS StrToExigibilidadeISS(bool &ok, QStringView s) const;
    virtual QString TipoRPSToStr(TTipoRPS t) const;
    virtual TTipoRPS StrToTipoRPS(bool &ok, QStringView s) const;
    virtual QString SituacaoTribToStr(TSituacaoTrib t) const;
    virtual TSituacaoTrib StrToSituacaoTrib(bool &ok, QStringView s) const;
    virtual QString TributacaoToStr(TTributacao t) const;
    virtual TTributacao StrToTributacao(bool &ok, QStringView s) const;
    virtual QString TipoDeducaoToStr(TTipoDeducao t) const;
    virtual TTipoDeducao StrToTipoDeducao(bool &ok, QStringView s) const;
    virtual QString DeducaoPorToStr(TDeducaoPor t) const;
    virtual TDeducaoPor StrToDeducaoPor(bool &ok, QStringView s) const;
    virtual QString TipoTributacaoRPSToStr(TTipoTributacaoRPS t) const;
    virtual TTipoTributacaoRPS StrToTipoTributacaoRPS(bool &ok, QStringView s) const;
    virtual QString CondicaoPagToStr(TnfseCondicaoPagamento t) const;
    virtual TnfseCondicaoPagamento StrToCondicaoPag(bool &ok, QStringView s) const;
    virtual QString StatusRPSToStr(TStatusRPS t) const;
    virtual TStatusRPS StrToStatusRPS(bool &ok, QStringView s) const;
    // The descriptions the prints show (none for a value without one).
    QString NaturezaOperacaoDescricao(TnfseNaturezaOperacao t) const override;
    virtual QString TributacaoDescricao(TTributacao t) const;

    // The schema folder of this system and version, ending with "/".
    QString GetSchemaPath() const;
    // The endpoint of a service in the environment in use; raises with the
    // message the city's users know when there is none.
    QString URLDoServico(const QString &servico) const;
    // ' Id="<IdSignatureValue><id of the element>"', or empty.
    virtual QString GerarIdAssinatura(const QString &xml, const QString &elemento, const QString &atributo) const;

protected:
    // The steps of one operation. Preparation writes ArquivoEnvio or
    // appends errors; the reply step reads ArquivoRetorno.
    virtual void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &resposta);
    virtual void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &resposta);
    virtual void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &resposta);
    virtual void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &resposta);
    virtual void PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &resposta);
    virtual void TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &resposta);
    virtual void PrepararEmitir(TNFSeEmiteResponse &resposta);
    virtual void TratarRetornoEmitir(TNFSeEmiteResponse &resposta);
    virtual void PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse &resposta);
    virtual void TratarRetornoSubstituiNFSe(TNFSeSubstituiNFSeResponse &resposta);
    virtual void PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse &resposta);
    virtual void TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse &resposta);
    virtual void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &resposta);
    virtual void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse &resposta);
    // The query's method, before its message is chosen; the base keeps the
    // caller's.
    virtual void DefinirMetodoDaConsultaNFSe(TNFSeConsultaNFSeResponse &resposta);
    virtual void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse &resposta);
    virtual void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse &resposta);
    virtual void PrepararGerarToken(TNFSeGerarTokenResponse &resposta);
    virtual void TratarRetornoGerarToken(TNFSeGerarTokenResponse &resposta);
    virtual void PrepararConsultarEvento(TNFSeConsultarEventoResponse &resposta);
    virtual void TratarRetornoConsultarEvento(TNFSeConsultarEventoResponse &resposta);
    virtual void PrepararConsultarDFe(TNFSeConsultarDFeResponse &resposta);
    virtual void TratarRetornoConsultarDFe(TNFSeConsultarDFeResponse &resposta);
    virtual void PrepararConsultarParam(TNFSeConsultarParamResponse &resposta);
    virtual void TratarRetornoConsultarParam(TNFSeConsultarParamResponse &resposta);
    virtual void PrepararConsultarSeqRps(TNFSeConsultarSeqRpsResponse &resposta);
    virtual void TratarRetornoConsultarSeqRps(TNFSeConsultarSeqRpsResponse &resposta);
    virtual void PrepararObterDANFSE(TNFSeObterDANFSEResponse &resposta);
    virtual void TratarRetornoObterDANFSE(TNFSeObterDANFSEResponse &resposta);
    virtual void PrepararEnviarEvento(TNFSeEnviarEventoResponse &resposta);
    virtual void TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse &resposta);
    virtual std::unique_ptr<ITransporteNFSe> CriarTransporte();

    // What the system's writer and reader do with a model, through
    // CriarEscritor and CriarLeitor. The writer works on a copy: writing an
    // identifier or consolidating items never changes the caller's note.
    virtual bool EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas);
    virtual bool LerDocumento(const QString &xml, TNFSe &nfse, TtpXML &tipo, QString &xmlTratado,
                              TImpressaoDaNota &impressao);
    virtual QString EscreverIni(const TNFSe &nfse);
    virtual bool LerDocumentoIni(const QString &ini, TNFSe &nfse, TImpressaoDaNota &impressao);

    // Signs `xml`: the signature goes into `docElemento` (the root when it
    // is the root's name) over `infElemento`. Raises on failure.
    // `entraEmOutro`: the signed text is then placed inside another message
    // (an RPS in its batch), so an element without Id is signed as the
    // element holding the signature rather than as the whole document.
    // The message with every RPS that was signed alone signed again where
    // it stands, in the namespaces the message gives it: a signature made
    // before the RPS went into its batch would not verify there.
    QString AssinarRpsNoLugar(const QString &xml) const;
    // False for a system whose city checks each RPS on the element it takes
    // out of the message, as signed alone.
    virtual bool RpsAssinadoNoLugar() const { return true; }
    vx::dfe::AssinadorXml::Opcoes OpcoesDeAssinatura(const QString &xml, const QString &infElemento,
                                                     bool entraEmOutro) const;
    QString AssinarXml(const QString &xml, const QString &docElemento, const QString &infElemento,
                       bool entraEmOutro = false) const;
    void status(TStatusVIVoNFSe s);

    // Signs ArquivoEnvio when the message asks for it ("X801" on failure).
    void Assinar(TNFSeWebserviceResponse &resposta, const QString &mensagem);
    // For a system that changes its message after validating it: every
    // signature made again over the message as it now stands.
    void AssinarDeNovo(TNFSeWebserviceResponse &resposta, const QString &mensagem);
    // Validates ArquivoEnvio ("X800", or "X001" for "***").
    virtual void ValidarSchema(TNFSeWebserviceResponse &resposta, const QString &mensagem);
    // The error and alert lists of an ABRASF reply into the response.
    static void LerMensagensDeRetorno(const QString &xml, TNFSeWebserviceResponse &resposta);

    TConfiguracoesNFSe &Configuracoes() { return m_configuracoes; }
    vx::dfe::TDFeSSL &SSL() { return m_ssl; }
    // An operation whose message the provider does not have: "X001" in the
    // response; a layout that raises for such a service says so here.
    virtual void ServicoSemMensagem(TNFSeWebserviceResponse &r, const QString &mensagem);

private:
    void LerCapacidades(const vx::IniFile &definicao);
    // Addresses, namespaces, SOAP actions and parameters from the city table.
    void CarregarURL();
    // The schema folder before the environment's own folder, ending with "/".
    QString pastaDosSchemas() const;

private:
    struct Operacao
    {
        TStatusVIVoNFSe status;
        QString mensagem; // the message's section and its endpoint key
        QString prefixo;
        // Shown while the call is on the wire.
        TStatusVIVoNFSe envio = TStatusVIVoNFSe::stNFSeEnvioWebService;
        // Stands for "{chave}" in the message's resource.
        QString chave{};
        // The saved files go to the event folder instead of the save folder.
        bool pastaDeEventos = false;
        // The reply's "<codigo_html>" goes to the response's HtmlRetorno.
        bool html = false;
    };
    void executar(TNFSeWebserviceResponse &resposta, const Operacao &op, const std::function<void()> &preparar,
                  const std::function<void()> &tratar);
    // The request and reply of a call, as files of the save folder named
    // by `prefixo` and the message's name parts, with every city credential
    // masked.
    void salvar(const TNFSeWebserviceResponse &r, const Operacao &op, const QString &prefixo);
    // The credentials of the issuer, plain and as XML text, for Mascarar.
    QStringList segredosMascarados() const;

    LinhaDoProvedor m_linha;
    TConfiguracoesNFSe &m_configuracoes;
    vx::dfe::TDFeSSL &m_ssl;
    TConfigGeral m_configGeral;
    TStatusVIVoNFSe m_status = TStatusVIVoNFSe::stNFSeIdle;
    TNotasFiscais *m_notas = nullptr;
};

// The classes of the provider rows, by name. A row is served by its own
// class when it is registered, else by the class it takes its layout from
// (its base class), else by its layout family's base, and without any of
// these by the plain base with the row's definition alone.
class FabricaDeProvedores
{
public:
    using Criador = std::function<std::unique_ptr<TVIVoNFSeXProvider>(TConfiguracoesNFSe &, vx::dfe::TDFeSSL &,
                                                                       const vx::IniFile &)>;
    static void Registrar(const QString &classe, Criador criador);
    static void Remover(const QString &classe);
    // The base of a layout family (ABRASF 1.0, 2.0x), which lives in its
    // layout's library and is installed at start.
    static void RegistrarFamilia(TFamiliaDoLeiaute familia, Criador criador);
    static void RemoverFamilia(TFamiliaDoLeiaute familia);
    // The provider of the city the settings selected; raises
    // "Nenhum provedor selecionado" without one.
    static std::unique_ptr<TVIVoNFSeXProvider> Criar(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                     const vx::IniFile &definicao);
};

} // namespace vx::nfse
