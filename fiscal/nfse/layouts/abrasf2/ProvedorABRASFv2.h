#pragma once

#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ProvedorProprio.h"

#include <functional>

namespace vx::nfse {

struct MembroABRASF;
class TNFSeW_ABRASFv2;

// The base of the city systems that follow ABRASF 2.0x: its notes are
// written and read as the layout's RPS, with the city's settings copied in,
// and sent as the layout's batch (asynchronous, synchronous) or unit
// message, after the batch checks of the send (X111, X002, X003, X005).
class TVIVoNFSeProviderABRASFv2 : public TVIVoNFSeProviderProprio
{
public:
    TVIVoNFSeProviderABRASFv2(const LinhaDoProvedor &linha, TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                              const vx::IniFile &definicao);

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;
    std::unique_ptr<TNFSeRClass> CriarLeitor(TNFSe &nfse) override;

    // How the replies' dates are read: the reception of a batch
    // ("DataRecebimento"), the issue dates of the notes returned
    // ("DataEmissao", which the note's reader takes for all its dates) and
    // the cancellation's "DataHora". Year first unless the system's row or
    // class says otherwise.
    vx::dfe::TVIVoTipoCampo FpFormatoDataRecebimento = vx::dfe::TVIVoTipoCampo::tcDatHor;
    vx::dfe::TVIVoTipoCampo FpFormatoDataEmissao = vx::dfe::TVIVoTipoCampo::tcDatHor;
    vx::dfe::TVIVoTipoCampo FpFormatoDataHora = vx::dfe::TVIVoTipoCampo::tcDatHor;

    // Serves the provider rows of the abrasf2 family whose class is not registered.
    static void Registrar();

    // The city system's row at the configured version, or null.
    const MembroABRASF *Membro() const { return m_membro; }
    // The row's wire when the row names its operations; else the definition's.
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    // The services offered are those the system can send: its message, and
    // its row's operation where the row names them; the synchronous batch
    // by default, else the send the system has.
    void ConcluirConfiguracao() override;
    // The services outside the layout (the batch situation, the link, the
    // token, the events, the documents, the parameters, the RPS sequence and
    // the DANFSe) raise where the system has no message of its own for them.
    void ServicoSemMensagem(TNFSeWebserviceResponse &r, const QString &mensagem) override;
    // Whether the message of a section reaches the city: the message is
    // there and, for a row that names its operations, so is its operation.
    bool PodeEnviar(const QString &secao) const;

    // The note's RPS signed over its declaration; raises on failure.
    QString AssinarRps(const QString &xml) const;
    // "EnviarLoteRpsEnvio" with the batch of RPS texts (each without its XML
    // declaration) in the layout's namespace. A provider's tax id of another
    // length than a CPF's or a CNPJ's raises with the reason.
    QString GerarLoteRps(const QString &numeroLote, const QStringList &rps) const;

protected:
    // The writer of one note before the settings and the row's keys go in;
    // a system whose writer has code of its own gives its class here.
    virtual std::unique_ptr<TNFSeW_ABRASFv2> NovoEscritor(TNFSe &nfse);
    // A row that asks for the login or a key stops every operation before
    // anything is built when the user (X119), the password (X120), the
    // access key (X124) or the authorisation key (X125) is empty, or when
    // the city's SoapAction the row's wire is made of is (X146). Every
    // operation's preparation runs it first, so a system adds its own
    // checks of the city's entry here.
    virtual bool ChecarLogin(TNFSeWebserviceResponse &r);
    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    void PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse &r) override;
    void GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params) override;
    // "SubstituirNfseEnvio": the signed cancellation request of the replaced
    // NFS-e and the new RPS inside "SubstituicaoNfse" ("Sub_" + RPS number).
    void GerarMsgDadosSubstituiNFSe(TNFSeSubstituiNFSeResponse &r, const TNFSeParamsResponse &params) override;
    void TratarRetornoSubstituiNFSe(TNFSeSubstituiNFSeResponse &r) override;
    // The reply's messages ("L000" is an alert, every other message with a
    // text an error), its protocol and batch, and the NFS-e it returned,
    // each attached to its note by RPS number, else by NFS-e number.
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    // "CancelarNfseEnvio" with the signed "Pedido" ("Canc_" + CNPJ + municipal
    // registration + number), after its checks (X108, X109, and X112, X110,
    // X117 where the city asks for series, reason or verification code).
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    // "ConsultarNfseRpsEnvio": the RPS as the caller gave it and the
    // provider ("X102" without a number); the reply's NFS-e attached to its
    // note.
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    // "ConsultarLoteRpsEnvio": the provider and the batch's protocol ("X101"
    // without one); the reply's situation and each NFS-e it returned
    // attached to its note. Only a system whose definition or row offers
    // the service (and names its message) sends it; the others keep the
    // refusal of a service they do not have.
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
    void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
    // The reply's messages and the confirmation's date and time; a reply
    // without either is no cancellation (X204).
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    // The messages and the confirmation's date and time of a cancellation
    // reply; whether it holds a confirmation. For the systems that confirm a
    // cancellation in a form of their own.
    bool LerRetornoDoCancelamento(TNFSeCancelaNFSeResponse &r);
    // A query by number goes as a range of that note where the system has
    // no query by number of its own.
    void DefinirMetodoDaConsultaNFSe(TNFSeConsultaNFSeResponse &r) override;
    void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse &r) override;
    // "ConsultarNfseFaixaEnvio": the provider, "Faixa" with the digits of
    // the first number and, when it differs (or the city asks for both
    // ends), the last, and the page.
    void PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r) override;
    // "ConsultarNfseServicoPrestadoEnvio": the provider, the note's number
    // and the period when given, the taker and the intermediary when given.
    void PrepararConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse &r) override;
    // "ConsultarNfseServicoTomadoEnvio": the provider as "Consulente", the
    // number, the period, the provider of the service, the taker and the
    // intermediary when given.
    void PrepararConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse &r) override;
    // The note list becomes what the city returned: X202 without
    // "ListaNfse" (the services-taken reply may do without it), X203 without
    // a note.
    void TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse &r) override;
    void LerNotasDaConsulta(TNFSeConsultaNFSeResponse &r, bool listaObrigatoria);
    // The namespace the queries and the cancellation are written in: the
    // message's own, the layout's when the definition gives none. A system
    // whose messages go without namespace returns the definition's as given.
    virtual QString NameSpaceDaMensagem(const TDocElement *elemento) const;
    // That namespace declared on the root, with the message and type
    // prefixes of the settings.
    Espacos espacosDaMensagem(const TDocElement *elemento) const;
    // X001 for a service the system does not offer: nothing is built or sent.
    static bool Oferecido(TNFSeWebserviceResponse &r, bool oferecido);
    // A party of a query ("Tomador", ...) with its CPF or CNPJ and
    // registration; empty without a tax id.
    static QString ParteDaConsulta(const QString &grupo, const QString &cpfCnpj, const QString &im,
                                   const Espacos &e = {});
    // The note's number and the issue or competence period, when given.
    static QString NumeroEPeriodo(const TInfConsultaNFSe &i, const Espacos &e = {});
    // A query of services names a note or a whole period: one date alone, or
    // neither a period nor a number, stops with X115/X116 (the city would
    // answer a period the user never gave). False then.
    static bool PeriodoDaConsulta(TNFSeConsultaNFSeResponse &r);
    // The content of a query of services provided: "<Prestador>" with what
    // `prestador` gives (asked after the period passed; empty when it
    // recorded its own error), the number or the period, the taker and the
    // intermediary when given. False, with the error recorded, when any fails.
    static bool ConteudoDaConsultaDePrestados(TNFSeConsultaNFSeResponse &r, const std::function<QString()> &prestador,
                                              QString &saida);
    // The messages of a query's reply and each NFS-e it returned attached to
    // its note: what every note query of the layout reads.
    void LerNotasDaResposta(TNFSeWebserviceResponse &r);
    // "<CpfCnpj>..</CpfCnpj>[<InscricaoMunicipal>..]" of the issuer; empty
    // with "X113" for a tax id that is neither a CPF nor a CNPJ.
    QString IdentificacaoDoEmitente(TNFSeWebserviceResponse &r);
    // The messages of a reply ("L000" and the alert list are alerts, every
    // other message with a text an error); the parsed reply's root, or null.
    const vx::dfe::TVIVoXmlNode *lerMensagens(vx::dfe::TVIVoXmlDocument &doc, TNFSeWebserviceResponse &r) const;

private:
    // A query of the layout: its section's root (or `raizPadrao`), the
    // issuer in `grupoDoEmitente`, the filter and the page (none when 0),
    // under the section's namespace and prefixes.
    bool ConsultaDoLeiaute(TNFSeWebserviceResponse &r, const QString &secao, bool oferecido, const QString &raizPadrao,
                           const QString &grupoDoEmitente, const std::function<QString(const Espacos &)> &filtro,
                           int pagina);
    // The layout's messages the definition leaves out, then the row's deltas.
    void aplicarMembro();
    // The city's SoapAction of the environment ("{soapaction}" of a row).
    QString soapActionDaCidade();
    const MembroABRASF *m_membro = nullptr;
    // The provider's identification of the batch: CpfCnpj and
    // InscricaoMunicipal, inside "Prestador" when the system asks for it,
    // each with the type prefix `t`.
    QString identificacaoDoLote(QString &alerta, const QString &t = {}) const;
    // Each "CompNfse" of a reply read and attached to its note: by RPS
    // number, else by NFS-e number, else as a new note of the list.
    // With `situacao`, each note's cancellation and substitution also go to
    // that response (the queries; a send's reply names none).
    void anexarNotas(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse *situacao = nullptr);
    // Those notes, in order; the first "CompNfse" without a note the reader
    // takes stops the reading with X203 in `situacao` (false).
    bool anexarNotas(const std::vector<const vx::dfe::TVIVoXmlNode *> &notas, TNFSeWebserviceResponse *situacao);
    // What the query's response tells of one returned note `comp`, read as
    // `lida` and attached to `nota`.
    void responderPelaNota(const vx::dfe::TVIVoXmlNode *comp, const TNFSe &lida, const TNotaFiscal &nota,
                           TNFSeWebserviceResponse &r) const;
    // A returned note's cancellation ("NfseCancelamento"/"Confirmacao" or
    // "ConfirmacaoCancelamento" dated) into the response: DataCanc,
    // SucessoCanc and "Nota Cancelada".
    void lerCancelamento(const vx::dfe::TVIVoXmlNode *comp, TNFSeWebserviceResponse &r) const;
    // The summary of each note a send answered at once returned, and the
    // send's note number, verification code and date (the last note's).
    void resumirNotasDoEnvio(const vx::dfe::TVIVoXmlNode *raiz, TNFSeEmiteResponse &r);
    // The request a cancellation's confirmation repeats into `pedido`: its
    // id, code and the note it names.
    void lerPedidoConfirmado(const vx::dfe::TVIVoXmlNode *confirmacao, TPedidoCancelamento &pedido) const;
    QString lote(const QString &raiz, const TNFSeParamsResponse &params, const QString &numeroLote, int quantidade,
                 const QString &identificacao) const;
};

} // namespace vx::nfse
