/*
 * Builds the ABRASF 1.00 requests as XML text and reads the city's replies back into the response
 * objects. The constructor layers the settings: layout defaults, then what the city's definition
 * leaves empty, then the row found for the city's system, kept in m_membro for the transport and
 * the writer. Each service is a pair: a preparing method fills ArquivoEnvio, and a TratarRetorno
 * method parses ArquivoRetorno through Raiz, which collects the city's own messages before the
 * data is read. Failures are recorded in r.Erros under X codes, and later steps test that list.
 * Returned notes are attached to the shared note list and saved as they are read.
 */
#include "fiscal/nfse/layouts/abrasf1/ProvedorABRASFv1.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/ChecagensDoPedido.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/MembrosABRASF.h"
#include "fiscal/nfse/core/TransporteDoMembro.h"
#include "fiscal/nfse/core/NosXml.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/layouts/abrasf1/EscritorABRASFv1.h"
#include "fiscal/nfse/layouts/abrasf1/LeitorABRASFv1.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

namespace {

// The layout's messages: section, root element, signed element and the
// web-service operation. None is signed unless the city's system says so:
// a signature a city does not expect is refused by some of them.
struct MensagemPadrao
{
    // secao is the key into ConfigMsgDados.Mensagens. An empty inf means the layout names no
    // element to sign, and an empty operacao leaves whatever operation the settings already hold.
    QString secao, doc, inf, operacao;
};

// The section names are repeated as plain text in EspacosDe and Mensagem calls, in ValidarSchema
// and in the service table of ConcluirConfiguracao. A name changed here alone would make those
// lookups miss their message.
const MensagemPadrao kMensagens[] = {
    {u"XmlRps"_s, u"Rps"_s, u"InfRps"_s, QString()},
    {u"Recepcionar"_s, u"EnviarLoteRpsEnvio"_s, u"LoteRps"_s, u"RecepcionarLoteRps"_s},
    {u"ConsultarSituacao"_s, u"ConsultarSituacaoLoteRpsEnvio"_s, QString(), u"ConsultarSituacaoLoteRps"_s},
    {u"ConsultarLote"_s, u"ConsultarLoteRpsEnvio"_s, QString(), u"ConsultarLoteRps"_s},
    {u"ConsultarNFSeRps"_s, u"ConsultarNfseRpsEnvio"_s, QString(), u"ConsultarNfsePorRps"_s},
    {u"ConsultarNFSe"_s, u"ConsultarNfseEnvio"_s, QString(), u"ConsultarNfse"_s},
    {u"CancelarNFSe"_s, u"Pedido"_s, u"InfPedidoCancelamento"_s, u"CancelarNfse"_s},
    // The unit send of the systems that offer one: the RPS straight inside.
    {u"GerarNFSe"_s, u"GerarNfseEnvio"_s, QString(), u"GerarNfse"_s},
};

// A value as element text: "&", "<", ">" and quotes as references.
QString esc(const QString &t) { return t.toHtmlEscaped(); }

// The reply's root when it carries no error (its success set), else null.
const TVIVoXmlNode *semErros(const TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r)
{
    // With no root, Sucesso is left as it was: Raiz has already recorded why there is nothing to
    // read.
    if (!raiz)
        return nullptr;
    r.Sucesso = r.Erros.isEmpty();
    return r.Sucesso ? raiz : nullptr;
}

// The reply's "ListaNfse"; without it X202, unless the reply already tells
// what went wrong.
const TVIVoXmlNode *listaNfseDe(const TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r)
{
    // A null result always leaves at least one error in r, either the city's own or X202, so
    // callers may simply return on null.
    const TVIVoXmlNode *lista = FilhoDe(raiz, u"ListaNfse"_s);
    if (!lista && r.Erros.isEmpty())
        r.Erro(u"X202"_s, u"Lista de NFSe não encontrada! (ListaNfse)"_s);
    return lista;
}

// Empty text gives an invalid date. Callers depend on that: they test isValid() to try a second
// element name or to decide whether a cancellation is dated.
QDateTime dataHora(const QString &t) { return t.isEmpty() ? QDateTime() : vx::dfe::StringToDateTimeFiscal(t); }

// Looks at direct children only and compares local names, so a namespace prefix in the reply makes
// no difference. A null parent gives an empty list. The pointers belong to the parsed document and
// are good only while it lives.
QList<const TVIVoXmlNode *> filhos(const TVIVoXmlNode *pai, const QString &nome)
{
    QList<const TVIVoXmlNode *> l;
    if (pai)
        for (int i = 0; i < pai->Childrens().Count(); ++i)
            if (pai->Childrens().Items(i)->LocalName() == nome)
                l.append(pai->Childrens().Items(i));
    return l;
}

} // namespace

// The order of the steps is the rule of precedence. Layout values come first and fill gaps, the
// city system's row is applied after them so that it wins, and the schema folder is settled last,
// once nothing else here can still name one.
TVIVoNFSeProviderABRASFv1::TVIVoNFSeProviderABRASFv1(const LinhaDoProvedor &linha, TConfiguracoesNFSe &configuracoes,
                                                     vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao)
    : TVIVoNFSeProviderProprio(linha, configuracoes, ssl, definicao)
{
    TConfigGeral &g = ConfigGeral();
    g.Layout = TLayout::loABRASF;
    g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
    g.ConsultaSitLote = true;
    g.ConsultaPorFaixa = false;
    TVIVoNFSeXServicosDispobilizados &s = g.ServicosDisponibilizados;
    // EnviarUnitario is not among these, so the unit send is not offered by the layout itself.
    // PrepararEmitir refuses that mode unless the flag has been turned on elsewhere.
    s.EnviarLoteAssincrono = s.ConsultarSituacao = s.ConsultarLote = s.ConsultarRps = s.ConsultarNfse =
        s.CancelarNfse = true;
    // What the city's definition leaves out is the layout's: version 1.00,
    // its namespace and messages.
    const QString geral = u"Geral"_s;
    // The test is on the definition itself and not on ConfigWebServices.VersaoDados, so a value
    // already standing there is replaced by 1.00 whenever the city's definition gives none.
    if (definicao.value(geral, u"VersaoDados"_s).isEmpty())
        ConfigWebServices.VersaoDados = u"1.00"_s;
    if (definicao.value(geral, u"VersaoAtrib"_s).isEmpty())
        ConfigWebServices.VersaoAtrib = u"1.00"_s;
    for (const MensagemPadrao &m : kMensagens) {
        // The subscript creates the section when it is absent, so after this loop each section of
        // kMensagens exists even for a city whose definition lists no messages.
        TDocElement &d = ConfigMsgDados.Mensagens[m.secao];
        if (d.xmlns.isEmpty())
            d.xmlns = kNameSpaceABRASFv1;
        // The root and the signed element are filled as a pair. A definition that names its own
        // root keeps its own InfElemento too, even an empty one, so a layout element is never
        // joined to a foreign root.
        if (d.DocElemento.isEmpty()) {
            d.DocElemento = m.doc;
            d.InfElemento = m.inf;
        }
        // An operation equal to its section name counts as not given. For "Recepcionar", an empty
        // value or "Recepcionar" becomes "RecepcionarLoteRps", while another name set by the city
        // stays. "XmlRps" has no operation in the table and keeps what it had.
        if (d.Operacao.isEmpty() || d.Operacao == m.secao)
            d.Operacao = m.operacao.isEmpty() ? d.Operacao : m.operacao;
        if (d.Schema.isEmpty())
            d.Schema = u"nfse.xsd"_s;
    }
    // A period query signs the "ConsultarNfseEnvio" element.
    TDocElement &faixa = ConfigMsgDados.Mensagens[u"ConsultarNFSePorFaixa"_s];
    // The copy is made after the loop so that the period query inherits the namespace, operation
    // and schema already completed for ConsultarNFSe. Taken earlier, it would copy the gaps.
    faixa = ConfigMsgDados.Mensagens.value(u"ConsultarNFSe"_s);
    faixa.InfElemento.clear();
    faixa.DocElemento = u"ConsultarNfseEnvio"_s;
    if (ConfigMsgDados.DadosCabecalho.isEmpty())
        ConfigMsgDados.DadosCabecalho = GetDadosCabecalho();
    // The city system's row, over the layout's settings.
    m_membro = TabelaDeMembrosABRASF::Padrao().Procurar(configuracoes.Geral().xProvedor(),
                                                        VersaoNFSeToStr(configuracoes.Geral().Versao));
    // No row is a normal case: m_membro stays null and the layout's settings stand alone. Each
    // later use of the pointer tests it first.
    if (m_membro) {
        // AplicarEm runs before the loop below, which then sets Operacao to the section name for
        // each operation of the row. This undoes the web-service names given above:
        // "RecepcionarLoteRps" goes back to "Recepcionar", the key by which the row is searched.
        m_membro->AplicarEm(*this);
        // Each operation of the row goes out by its own element, carrier and
        // reply path: the call names its message section.
        for (auto it = m_membro->Operacoes.cbegin(); it != m_membro->Operacoes.cend(); ++it)
            ConfigMsgDados.Mensagens[it.key()].Operacao = it.key();
    }
    // The layout's "nfse.xsd" is the published 1.00 set the program ships in
    // its own folder; a city whose definition names no folder of its own is
    // checked by that set, as the shop's install holds it.
    if (ConfigSchemas.Pasta.isEmpty())
        ConfigSchemas.Pasta = u"abrasf-1/1.00"_s;
}

// Narrows the offered services to those that can be sent. It reads the messages and the row that
// the constructor sets up, and it needs the service flags in their final state, since a flag
// turned on afterwards would not be checked here.
void TVIVoNFSeProviderABRASFv1::ConcluirConfiguracao()
{
    // The screen is told of a service only where its message reaches the
    // city: a row that names its operations reaches it through them alone.
    using S = TVIVoNFSeXServicosDispobilizados;
    // Each pair ties a service flag, held as a pointer to member, to the section of its message. A
    // new service needs its line here, or its flag will be left unchecked.
    static const std::pair<bool S::*, const char16_t *> servicos[] = {
        {&S::EnviarLoteAssincrono, u"Recepcionar"}, {&S::EnviarUnitario, u"GerarNFSe"},
        {&S::ConsultarSituacao, u"ConsultarSituacao"}, {&S::ConsultarLote, u"ConsultarLote"},
        {&S::ConsultarRps, u"ConsultarNFSeRps"},      {&S::ConsultarNfse, u"ConsultarNFSe"},
        {&S::CancelarNfse, u"CancelarNFSe"}};
    S &s = ConfigGeral().ServicosDisponibilizados;
    for (const auto &[oferecido, secao] : servicos) {
        const QString nome = QString::fromUtf16(secao);
        // The section must exist and, when the row lists operations, be one of them. For a row
        // that lists only "Recepcionar", the batch send stays offered and ConsultarLote is
        // switched off, though its message is configured.
        const bool alcanca = ConfigMsgDados.Mensagem(nome)
                             && (!m_membro || m_membro->Operacoes.isEmpty() || m_membro->Operacao(nome));
        // The old value is part of the condition, so this step can only switch a service off. A
        // service that the settings disabled is not revived by having a message.
        s.*oferecido = s.*oferecido && alcanca;
    }
}

// A row without operations only adjusts settings, so the family's common transport still serves
// it. The row's own transport is built only when there are operations to route.
std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderABRASFv1::CriarTransporte()
{
    if (!m_membro || m_membro->Operacoes.isEmpty())
        return TVIVoNFSeProviderProprio::CriarTransporte();
    return TransporteDaLinha(*m_membro);
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderABRASFv1::TransporteDaLinha(const MembroABRASF &linha)
{
    return CriarTransporteDoMembro(linha, Configuracoes(), SSL(), ConfigGeral().UseCertificateHTTP,
                                   ConfigTransporte.MimeType);
}

// Hands the factory a builder for this family, which constructs the provider when it is called.
// The builder dereferences Linha(), so the configuration must already have its city row selected
// by then.
void TVIVoNFSeProviderABRASFv1::Registrar()
{
    FabricaDeProvedores::RegistrarFamilia(
        TFamiliaDoLeiaute::faABRASF1, [](TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &s, const vx::IniFile &d) {
            return std::make_unique<TVIVoNFSeProviderABRASFv1>(*c.Geral().Linha(), c, s, d);
        });
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderABRASFv1::CriarEscritor(TNFSe &nfse)
{
    return EscritorDoMembro<TNFSeW_ABRASFv1>(nfse);
}

// Without a row the writer keeps the layout's plain form. With one, the row's differences are
// applied to the writer passed in, which stays owned by the caller.
void TVIVoNFSeProviderABRASFv1::AplicarMembroNoEscritor(TNFSeW_ABRASFv1 &w) const
{
    if (m_membro)
        w.AplicarDeltas(m_membro->Escritor);
}

// The reader keeps to the provider and the note it is given, and ConfigurarLeitor passes it the
// provider's settings before it is handed over, so callers get it ready to read.
std::unique_ptr<TNFSeRClass> TVIVoNFSeProviderABRASFv1::CriarLeitor(TNFSe &nfse)
{
    auto r = std::make_unique<TNFSeR_ABRASFv1>(*this, nfse);
    ConfigurarLeitor(*r);
    return r;
}

// Turns the batch situation code into the text shown to the user. Surrounding blanks are ignored,
// so " 4 " reads as processed with success. Codes other than 2, 3 and 4, and also an empty text,
// fall to "Lote Não Recebido".
QString TVIVoNFSeProviderABRASFv1::SituacaoLoteRpsToDescr(const QString &situacao) const
{
    const QString s = situacao.trimmed();
    if (s == u"2"_s)
        return u"Lote Não Processado"_s;
    if (s == u"3"_s)
        return u"Lote Processado com Erro"_s;
    if (s == u"4"_s)
        return u"Lote Processado com Sucesso"_s;
    return u"Lote Não Recebido"_s;
}

// Gives the prefixes and namespace text for one message section. A section that is not configured
// is treated as an empty element with no namespace, so callers need no null test.
TVIVoNFSeProviderProprio::Espacos TVIVoNFSeProviderABRASFv1::EspacosDe(const QString &mensagem) const
{
    const TDocElement *d = ConfigMsgDados.Mensagem(mensagem);
    const TDocElement vazio;
    return espacos(d ? *d : vazio, d ? d->xmlns : QString());
}

// Configuracoes() is not callable on a const object, hence the cast. It is used only to read the
// CNPJ, which comes back without its punctuation.
QString TVIVoNFSeProviderABRASFv1::cnpjDoEmitente() const
{
    return vx::TextFold::digitsOnly(const_cast<TVIVoNFSeProviderABRASFv1 *>(this)->Configuracoes().Geral().Emitente.CNPJ);
}

// Writes the issuer's identification into saida, or records X113 and returns false with saida
// untouched. With an empty grupo the elements come bare, for use inside LoteRps or
// IdentificacaoNfse; with "Prestador" they are wrapped in that element. The wrapper takes the
// message prefix and the inner elements the RPS prefix.
bool TVIVoNFSeProviderABRASFv1::Identificacao(TNFSeWebserviceResponse &r, QString &saida, const QString &grupo) const
{
    // The length is counted on digits alone. A CNPJ typed with its punctuation has 18 characters
    // and passes with 14 digits, while a CPF leaves 11 and is refused.
    const QString cnpj = cnpjDoEmitente();
    // The layout has no element for a CPF: written as "Cnpj" it would name
    // another taxpayer, so the request stops here.
    if (cnpj.size() != 14) {
        r.Erro(u"X113"_s, u"O leiaute ABRASF 1.00 identifica o prestador só pelo CNPJ (14 dígitos); "
                          u"o CNPJ do emitente informado tem %1 dígitos."_s.arg(cnpj.size()),
               u"Informe o CNPJ do emitente nas configurações."_s);
        return false;
    }
    const Espacos e = EspacosDe(u"Recepcionar"_s);
    const QString &t = e.prefixoRps;
    const QString &p = e.prefixo;
    QString im = vx::TextFold::digitsOnly(
        const_cast<TVIVoNFSeProviderABRASFv1 *>(this)->Configuracoes().Geral().Emitente.InscMun);
    QString corpo = u"<"_s + t + u"Cnpj>"_s + cnpj + u"</"_s + t + u"Cnpj>"_s;
    // A missing municipal registration is left out altogether; no empty element is sent for it.
    if (!im.isEmpty())
        corpo += u"<"_s + t + u"InscricaoMunicipal>"_s + esc(im) + u"</"_s + t + u"InscricaoMunicipal>"_s;
    saida = grupo.isEmpty() ? corpo : u"<"_s + p + grupo + u'>' + corpo + u"</"_s + p + grupo + u'>';
    return true;
}

// Copies the city's messages into r.Erros. The list is sought under the name given, then under two
// other names, and at last the root itself is used, for replies that put the messages straight
// beneath it.
void TVIVoNFSeProviderABRASFv1::ProcessarMensagemErros(const TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r,
                                                       const QString &lista, const QString &mensagem)
{
    const TVIVoXmlNode *base = FilhoDe(raiz, lista);
    if (!base)
        base = FilhoDe(raiz, u"ListaMensagemRetornoLote"_s);
    if (!base)
        base = FilhoDe(raiz, u"Listamensagemretorno"_s);
    if (!base)
        base = raiz;
    QList<const TVIVoXmlNode *> mensagens = filhos(base, mensagem);
    // Some replies name each message by its type, tcMensagemRetorno. That name is tried only when
    // the expected one gives nothing, so no message is taken twice.
    if (mensagens.isEmpty())
        mensagens = filhos(base, u"tcMensagemRetorno"_s);
    for (const TVIVoXmlNode *m : mensagens) {
        const QString texto_ = TextoDoFilho(m, u"Mensagem"_s);
        // An entry counts as an error only when it has text. One with a code alone is skipped and
        // does not make the reply a failure.
        if (!texto_.isEmpty())
            r.Erros.append({TextoDoFilho(m, u"Codigo"_s), texto_, TextoDoFilho(m, u"Correcao"_s)});
    }
}

// Parses the reply and collects its error messages. The node returned lives inside doc, so the
// caller must keep doc alive while reading. A null result means an error was recorded here; a root
// may still come back with errors in r.Erros, which is why some callers pass it through semErros.
const TVIVoXmlNode *TVIVoNFSeProviderABRASFv1::Raiz(vx::dfe::TVIVoXmlDocument &doc, TNFSeWebserviceResponse &r)
{
    if (r.ArquivoRetorno.trimmed().isEmpty()) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        return nullptr;
    }
    // The parser raises on malformed text or on a document past the limits. It is turned into X999
    // here so that the caller sees a recorded error and not an exception.
    try {
        doc.LoadFromXml(r.ArquivoRetorno, vx::dfe::XmlParseLimits::documentoFiscal());
    } catch (const std::exception &e) {
        r.Erro(u"X999"_s, u"Erro de Conexão: "_s + vx::dfe::MensagemDaExcecao(e));
        return nullptr;
    }
    const TVIVoXmlNode *raiz = doc.Root();
    if (!raiz) {
        r.Erro(u"X999"_s, u"Erro de Conexão: resposta sem elemento raiz."_s);
        return nullptr;
    }
    ProcessarMensagemErros(raiz, r, u"ListaMensagemRetorno"_s, u"MensagemRetorno"_s);
    return raiz;
}

// ---------------------------------------------------------------- send

void TVIVoNFSeProviderABRASFv1::PrepararEmitir(TNFSeEmiteResponse &r)
{
    // The unit mode counts only if the service is offered. Otherwise it is refused with X001, as
    // are the synchronous batch and the test mode, so only the asynchronous batch and an offered
    // unit send go on without that error.
    const bool unitario =
        r.ModoEnvio == TmodoEnvio::meUnitario && ConfigGeral().ServicosDisponibilizados.EnviarUnitario;
    if (r.ModoEnvio == TmodoEnvio::meLoteSincrono || (r.ModoEnvio == TmodoEnvio::meUnitario && !unitario)
        || r.ModoEnvio == TmodoEnvio::meTeste)
        r.Erro(u"X001"_s, u"Serviço não implementado pelo Provedor."_s);
    QString identificacao;
    // The text built here is discarded: the call serves to stop a request whose issuer has no
    // 14-digit CNPJ before the common preparation begins. GerarMsgDadosEmitir builds the
    // identification again for the message itself.
    if (r.Erros.isEmpty() && !Identificacao(r, identificacao, QString()))
        return;
    TVIVoNFSeProviderProprio::PrepararEmitir(r);
    // The layout's minimum holds for a unit send too.
    const int quantidade = NotasOuFalha().Count();
    // With MinRps at 1, a unit send of an empty note list records X005 with a current quantity of
    // 0.
    if (r.ModoEnvio == TmodoEnvio::meUnitario && quantidade < r.MinRps)
        r.Erro(u"X005"_s, u"Conjunto de RPS transmitidos (mínimo de %1 RPS). Quantidade atual: %2"_s.arg(r.MinRps).arg(
                              quantidade));
}

// Assembles the send message around the RPS already written in params.Xml. The batch form adds the
// lot number, the issuer and the count, in the sequence the layout fixes. The root and LoteRps
// take the message prefix, and the elements inside the lot take the RPS prefix.
void TVIVoNFSeProviderABRASFv1::GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params)
{
    const QString raiz = params.TagEnvio.isEmpty() ? u"EnviarLoteRpsEnvio"_s : params.TagEnvio;
    const QString &p = params.Prefixo, &t = params.Prefixo2;
    // Modes other than the asynchronous batch have no lot envelope: the RPS go straight inside the
    // root, with no lot number or count.
    if (r.ModoEnvio != TmodoEnvio::meLoteAssincrono) {
        r.ArquivoEnvio = u"<"_s + p + raiz + params.NameSpace + u'>' + params.Xml + u"</"_s + p + raiz + u'>';
        return;
    }
    QString identificacao;
    if (!Identificacao(r, identificacao, QString()))
        return;
    // QuantidadeRps is counted from the note list and not from params.Xml, so the text must hold
    // one RPS for each note in the list. IdAttr and Versao are placed inside the opening LoteRps
    // tag and therefore have to be attribute text.
    r.ArquivoEnvio = u"<"_s + p + raiz + params.NameSpace + u"><"_s + p + u"LoteRps"_s + params.NameSpace2 +
                     params.IdAttr + params.Versao + u"><"_s + t + u"NumeroLote>"_s + esc(r.NumeroLote) + u"</"_s + t +
                     u"NumeroLote>"_s + identificacao + u"<"_s + t + u"QuantidadeRps>"_s +
                     QString::number(NotasOuFalha().Count()) + u"</"_s + t + u"QuantidadeRps><"_s + t + u"ListaRps>"_s +
                     params.Xml + u"</"_s + t + u"ListaRps></"_s + p + u"LoteRps></"_s + p + raiz + u'>';
}

// Date and protocol are read even when the reply brought errors. For a batch the protocol is the
// result that matters, since the later queries by protocol depend on it; only a unit send goes on
// to read notes.
void TVIVoNFSeProviderABRASFv1::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode *raiz = Raiz(doc, r);
    if (!raiz)
        return;
    r.Data = dataHora(TextoDoFilho(raiz, u"DataRecebimento"_s));
    r.Protocolo = TextoDoFilho(raiz, u"Protocolo"_s);
    if (r.ModoEnvio == TmodoEnvio::meUnitario)
        LerNotasDoEnvioUnitario(raiz, r);
}

void TVIVoNFSeProviderABRASFv1::LerNotasDoEnvioUnitario(const TVIVoXmlNode *raiz, TNFSeEmiteResponse &r)
{
    // The unit send answers with its notes at once, each attached to the
    // note of its RPS number.
    const TVIVoXmlNode *lista = listaNfseDe(raiz, r);
    if (!lista)
        return;
    const QList<const TVIVoXmlNode *> notas = filhos(lista, u"CompNfse"_s);
    if (notas.isEmpty()) {
        r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
        return;
    }
    // A note that cannot be matched does not stop the others. Success is settled after the loop,
    // so one unmatched note among three still leaves the other two attached, but Sucesso false.
    for (const TVIVoXmlNode *comp : notas)
        AnexarNotaDoRps(comp, r);
    r.Sucesso = r.Erros.isEmpty();
}

// Attaches one returned note to the sent note with the same RPS number and saves it. It returns
// false, with X203 recorded, when the reply gives no RPS number.
bool TVIVoNFSeProviderABRASFv1::AnexarNotaDoRps(const TVIVoXmlNode *comp, TNFSeWebserviceResponse &r)
{
    const TVIVoXmlNode *inf = FilhoDe(FilhoDe(comp, u"Nfse"_s), u"InfNfse"_s);
    const QString rps = TextoDoFilho(FilhoDe(inf, u"IdentificacaoRps"_s), u"Numero"_s);
    if (rps.isEmpty()) {
        // Without its RPS the note cannot be told apart from the others sent:
        // said, not attached to a note by chance.
        r.Erro(u"X203"_s, u"A NFS-e %1 retornada não traz o número do RPS (IdentificacaoRps); consulte-a pelo "
                          u"número para vinculá-la à nota."_s.arg(TextoDoFilho(inf, u"Numero"_s)));
        return false;
    }
    TNotasFiscais *lista = NotasFiscais();
    // The search may find nothing, and then a null note goes to CarregarXmlNfse together with the
    // XML.
    TNotaFiscal *nota = lista ? lista->FindByRps(rps) : nullptr;
    SalvarXmlNfse(CarregarXmlNfse(nota, comp->OuterXml()));
    // Only an empty NumeroNota is filled, so the first note read gives the number. For notes 101
    // and 102 in one reply, an empty field ends as 101.
    if (r.NumeroNota.isEmpty())
        r.NumeroNota = TextoDoFilho(inf, u"Numero"_s);
    return true;
}

void TVIVoNFSeProviderABRASFv1::ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem)
{
    // The layout publishes no schema for the unit send: its RPS are those
    // of the batch, checked as such by the cities that take them.
    if (mensagem == u"GerarNFSe"_s)
        return;
    TVIVoNFSeProviderProprio::ValidarSchema(r, mensagem);
}

// ---------------------------------------------------------------- batch situation and query

void TVIVoNFSeProviderABRASFv1::consultaPorProtocolo(TNFSeWebserviceResponse &r, const QString &secao,
                                                     const QString &raiz)
{
    // Shared by the situation query and the batch query, which differ only in section and root.
    // Both checks return before ArquivoEnvio is written, so a refused query has an error and no
    // new message.
    if (r.Protocolo.trimmed().isEmpty()) {
        r.Erro(u"X101"_s, u"Número do Protocolo não informado."_s);
        return;
    }
    QString prestador;
    if (!Identificacao(r, prestador, u"Prestador"_s))
        return;
    const Espacos e = EspacosDe(secao);
    const QString &p = e.prefixo;
    r.ArquivoEnvio = u"<"_s + p + raiz + e.nameSpace + u'>' + prestador + u"<"_s + p + u"Protocolo>"_s +
                     esc(r.Protocolo.trimmed()) + u"</"_s + p + u"Protocolo></"_s + p + raiz + u'>';
}

void TVIVoNFSeProviderABRASFv1::PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse &r)
{
    consultaPorProtocolo(r, u"ConsultarSituacao"_s, u"ConsultarSituacaoLoteRpsEnvio"_s);
}

// Reads the batch situation without semErros, because a failed reply must also leave a situation
// behind for the screen.
void TVIVoNFSeProviderABRASFv1::TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode *raiz = Raiz(doc, r);
    if (!raiz)
        return;
    r.Sucesso = r.Erros.isEmpty();
    r.NumeroLote = TextoDoFilho(raiz, u"NumeroLote"_s);
    // When the city answered with errors, the situation is set to "3" whatever the reply says, and
    // the description becomes "Lote Processado com Erro".
    r.Situacao = r.Sucesso ? TextoDoFilho(raiz, u"Situacao"_s) : u"3"_s;
    r.DescSituacao = SituacaoLoteRpsToDescr(r.Situacao);
}

void TVIVoNFSeProviderABRASFv1::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    // The root is fixed and no batch number goes, whatever the city's switch.
    consultaPorProtocolo(r, u"ConsultarLote"_s, u"ConsultarLoteRpsEnvio"_s);
}

// Takes the cancellation data of a returned note into r. A note with no NfseCancelamento block
// returns at once and changes nothing.
void TVIVoNFSeProviderABRASFv1::LerCancelamento(const TVIVoXmlNode *comp, TNFSeWebserviceResponse &r)
{
    const TVIVoXmlNode *canc = FilhoDe(comp, u"NfseCancelamento"_s);
    if (!canc)
        return;
    const TVIVoXmlNode *conf = FilhoDe(canc, u"Confirmacao"_s);
    if (!conf)
        conf = FilhoDe(canc, u"ConfirmacaoCancelamento"_s);
    const TVIVoXmlNode *inf = FilhoDe(conf, u"InfConfirmacaoCancelamento"_s);
    if (conf && inf) {
        r.DataCanc = dataHora(TextoDoFilho(inf, u"DataHora"_s));
        // The date has two possible names. DataHoraCancelamento is tried only when DataHora is
        // absent or cannot be read as a date.
        if (!r.DataCanc.isValid())
            r.DataCanc = dataHora(TextoDoFilho(inf, u"DataHoraCancelamento"_s));
        // The text is lowered before comparing, so "True", "1" and "S" all count as success. Other
        // values count as false, including a missing element.
        const QString s = TextoDoFilho(inf, u"Sucesso"_s).toLower();
        r.SucessoCanc = s == u"true"_s || s == u"1"_s || s == u"s"_s;
    }
    // Cleared first, so that a block without a valid date or without success leaves no
    // description. Both are needed for "Nota Cancelada".
    r.DescSituacao.clear();
    if (r.DataCanc.isValid() && r.SucessoCanc)
        r.DescSituacao = u"Nota Cancelada"_s;
}

// Reads one returned note into r, attaches and saves it, and adds a summary to r.Resumos. It
// returns false, with nothing changed, when there is no InfNfse. codigo says where the
// verification code goes: to the field the caller points at, or to r.CodigoVerificacao when null.
bool TVIVoNFSeProviderABRASFv1::lerNfseRetornada(const TVIVoXmlNode *comp, TNFSeWebserviceResponse &r, QString *codigo)
{
    const TVIVoXmlNode *nfse = FilhoDe(comp, u"Nfse"_s);
    const TVIVoXmlNode *inf = FilhoDe(nfse, u"InfNfse"_s);
    if (!inf)
        return false;
    TNFSeResumoCollectionItem resumo;
    resumo.NumeroNota = TextoDoFilho(inf, u"Numero"_s);
    resumo.CodigoVerificacao = TextoDoFilho(inf, u"CodigoVerificacao"_s);
    const TVIVoXmlNode *rps = FilhoDe(inf, u"IdentificacaoRps"_s);
    resumo.NumeroRps = TextoDoFilho(rps, u"Numero"_s);
    resumo.SerieRps = TextoDoFilho(rps, u"Serie"_s);
    // These fields are overwritten by each note, so after a list r describes the last one. The
    // full set is in r.Resumos.
    r.NumeroNota = resumo.NumeroNota;
    (codigo ? *codigo : r.CodigoVerificacao) = resumo.CodigoVerificacao;
    r.NumeroRps = resumo.NumeroRps;
    r.SerieRps = resumo.SerieRps;
    TNotasFiscais *lista = NotasFiscais();
    TNotaFiscal *nota = nullptr;
    // The RPS number is the key when it is a positive integer. "0", an empty text or one such as
    // "A12" converts to 0, and the note is then sought by its NFS-e number.
    if (lista)
        nota = resumo.NumeroRps.toLongLong() > 0 ? lista->FindByRps(resumo.NumeroRps) : lista->FindByNFSe(resumo.NumeroNota);
    TNotaFiscal &anexada = CarregarXmlNfse(nota, comp->OuterXml());
    SalvarXmlNfse(anexada);
    // Read after the save, so that the summary holds the file name the note has once it is stored.
    resumo.NomeArq = anexada.NomeArq;
    r.Resumos.append(resumo);
    return true;
}

// Reads all the notes of a list and stops at the first one without InfNfse. Notes read before that
// point remain attached and in r.Resumos, though the result is false.
bool TVIVoNFSeProviderABRASFv1::lerListaNfse(const TVIVoXmlNode *lista, TNFSeWebserviceResponse &r, QString *codigo)
{
    QList<const TVIVoXmlNode *> nos = filhos(lista, u"CompNfse"_s);
    if (nos.isEmpty())
        nos = filhos(lista, u"ComplNfse"_s);
    if (nos.isEmpty()) {
        r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
        return false;
    }
    for (const TVIVoXmlNode *no : nos) {
        // Some replies nest tcCompNfse elements inside the outer one, possibly several. Without
        // them the outer node is itself the note, and the inner loop runs once.
        QList<const TVIVoXmlNode *> notas = filhos(no, u"tcCompNfse"_s);
        if (notas.isEmpty())
            notas = {no};
        for (const TVIVoXmlNode *comp : notas) {
            LerCancelamento(comp, r);
            LerNfseSubstituidora(comp, r);
            if (!lerNfseRetornada(comp, r, codigo)) {
                r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
                return false;
            }
            // A note that was read proves the batch was processed, so the situation becomes "4"
            // and replaces the code taken from the reply.
            r.Situacao = u"4"_s;
        }
    }
    return true;
}

void TVIVoNFSeProviderABRASFv1::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    // Set before parsing, so that an empty, unreadable or refused reply leaves with "3", processed
    // with error. The city's own code replaces it only when the reply has no errors.
    r.Situacao = u"3"_s;
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode *raiz = semErros(Raiz(doc, r), r);
    if (!raiz)
        return;
    r.Situacao = TextoDoFilho(raiz, u"SituacaoLoteRps"_s);
    const TVIVoXmlNode *lista = listaNfseDe(raiz, r);
    if (!lista)
        return;
    lerListaNfse(lista, r, &r.CodigoVerificacao);
}

// ---------------------------------------------------------------- query by RPS

void TVIVoNFSeProviderABRASFv1::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    // The number is the only field checked. Series and type are sent as they stand, so an empty
    // one goes out as an empty element.
    if (r.NumeroRps.trimmed().isEmpty()) {
        r.Erro(u"X102"_s, u"Número do RPS não informado."_s);
        return;
    }
    QString prestador;
    if (!Identificacao(r, prestador, u"Prestador"_s))
        return;
    const Espacos e = EspacosDe(u"ConsultarNFSeRps"_s);
    const TDocElement *d = ConfigMsgDados.Mensagem(u"ConsultarNFSeRps"_s);
    // The root comes from the message settings, so a city can rename it. The layout's name serves
    // when the section is missing or names no root.
    const QString raiz = d && !d->DocElemento.isEmpty() ? d->DocElemento : u"ConsultarNfseRpsEnvio"_s;
    const QString &p = e.prefixo, &t = e.prefixoRps;
    // Trims and escapes the value itself, so it must be given plain text. Escaping before the call
    // would turn "&" into a double reference.
    auto el = [&](const QString &nome, const QString &valor) {
        return u"<"_s + t + nome + u'>' + esc(valor.trimmed()) + u"</"_s + t + nome + u'>';
    };
    r.ArquivoEnvio = u"<"_s + p + raiz + e.nameSpace + u"><"_s + p + u"IdentificacaoRps>"_s + el(u"Numero"_s, r.NumeroRps) +
                     el(u"Serie"_s, r.SerieRps) + el(u"Tipo"_s, r.TipoRps) + u"</"_s + p + u"IdentificacaoRps>"_s +
                     prestador + u"</"_s + p + raiz + u'>';
}

void TVIVoNFSeProviderABRASFv1::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    // The list is emptied before the reply is parsed, so after a failed query no note from an
    // earlier one can be taken for its result.
    if (TNotasFiscais *lista = NotasFiscais())
        lista->Clear();
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode *raiz = semErros(Raiz(doc, r), r);
    if (!raiz)
        return;
    const TVIVoXmlNode *comp = FilhoDe(raiz, u"CompNfse"_s);
    if (!comp)
        comp = FilhoDe(raiz, u"ComplNfse"_s);
    if (!comp) {
        r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
        return;
    }
    // When a tcCompNfse is nested inside, the cancellation, the substitution and the note's data
    // are all read from it.
    const TVIVoXmlNode *interno = FilhoDe(comp, u"tcCompNfse"_s);
    const TVIVoXmlNode *base = interno ? interno : comp;
    LerCancelamento(base, r);
    LerNfseSubstituidora(base, r);
    const TVIVoXmlNode *inf = FilhoDe(FilhoDe(base, u"Nfse"_s), u"InfNfse"_s);
    if (!inf)
        return;
    // The attribute is taken as "Id" when present, otherwise as "id".
    r.idNota = inf->HasAttribute(u"Id"_s) ? inf->Attribute(u"Id"_s).trimmed() : inf->Attribute(u"id"_s).trimmed();
    r.NumeroNota = TextoDoFilho(inf, u"Numero"_s);
    r.CodigoVerificacao = TextoDoFilho(inf, u"CodigoVerificacao"_s);
    r.Data = dataHora(TextoDoFilho(inf, u"DataEmissao"_s));
    TNotasFiscais *lista = NotasFiscais();
    TNotaFiscal *nota = lista ? lista->FindByNFSe(r.NumeroNota) : nullptr;
    SalvarXmlNfse(CarregarXmlNfse(nota, comp->OuterXml()));
}

// ---------------------------------------------------------------- note query

void TVIVoNFSeProviderABRASFv1::DefinirMetodoDaConsultaNFSe(TNFSeConsultaNFSeResponse &r)
{
    // By number and by period the layout has one message.
    const TtpConsulta t = r.InfConsultaNFSe.tpConsulta;
    if (t == TtpConsulta::tcPorNumero || t == TtpConsulta::tcPorPeriodo)
        r.Metodo = TMetodo::tmConsultarNFSe;
    else
        TVIVoNFSeProviderProprio::DefinirMetodoDaConsultaNFSe(r);
}

// Builds the note query for both number and period. Each filter is added only when filled in, so
// the two can be combined in one message, and a query with no filter sends the issuer alone. The
// order of the pieces is the order in which they appear in the message.
void TVIVoNFSeProviderABRASFv1::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse &r)
{
    const TInfConsultaNFSe &c = r.InfConsultaNFSe;
    if (c.tpConsulta != TtpConsulta::tcPorNumero && c.tpConsulta != TtpConsulta::tcPorPeriodo) {
        r.Erro(u"X001"_s, u"Serviço não implementado pelo Provedor."_s);
        return;
    }
    QString prestador;
    if (!Identificacao(r, prestador, u"Prestador"_s))
        return;
    const Espacos e = EspacosDe(u"ConsultarNFSe"_s);
    const QString &p = e.prefixo, &t = e.prefixoRps;
    // Unlike its namesake in the query by RPS, this helper does not escape, because the body may
    // be nested markup. Free text has to go through esc before it is passed in.
    auto el = [](const QString &pre, const QString &nome, const QString &corpo) {
        return u"<"_s + pre + nome + u'>' + corpo + u"</"_s + pre + nome + u'>';
    };
    QString xml;
    const QString numero = vx::TextFold::digitsOnly(c.NumeroIniNFSe);
    if (!numero.isEmpty())
        xml += el(p, u"NumeroNfse"_s, numero);
    // A period needs both ends. With only one valid date the whole element is left out.
    if (c.DataInicial.isValid() && c.DataFinal.isValid())
        xml += el(p, u"PeriodoEmissao"_s,
                  el(p, u"DataInicial"_s, c.DataInicial.date().toString(u"yyyy-MM-dd"_s))
                      + el(p, u"DataFinal"_s, c.DataFinal.date().toString(u"yyyy-MM-dd"_s)));
    if (!c.CNPJTomador.trimmed().isEmpty()) {
        QString tomador = el(t, u"CpfCnpj"_s, GetCpfCnpj(c.CNPJTomador, t));
        if (!c.IMTomador.trimmed().isEmpty())
            tomador += el(t, u"InscricaoMunicipal"_s, esc(c.IMTomador.trimmed()));
        xml += el(p, u"Tomador"_s, tomador);
    }
    // The intermediary is keyed on its document: a name or a registration without it sends
    // nothing.
    if (!c.CNPJInter.trimmed().isEmpty()) {
        QString inter;
        if (!c.RazaoInter.trimmed().isEmpty())
            inter += el(t, u"RazaoSocial"_s, esc(c.RazaoInter.trimmed()));
        inter += el(t, u"CpfCnpj"_s, GetCpfCnpj(c.CNPJInter, t));
        if (!c.IMInter.trimmed().isEmpty())
            inter += el(t, u"InscricaoMunicipal"_s, esc(c.IMInter.trimmed()));
        xml += el(p, u"IntermediarioServico"_s, inter);
    }
    const TDocElement *d = ConfigMsgDados.Mensagem(u"ConsultarNFSe"_s);
    const QString raiz = d && !d->DocElemento.isEmpty() ? d->DocElemento : u"ConsultarNfseEnvio"_s;
    r.ArquivoEnvio = u"<"_s + p + raiz + e.nameSpace + u'>' + prestador + xml + u"</"_s + p + raiz + u'>';
}

// Errors in the reply do not stop the reading: if a list came with them, its notes are still
// taken. The null passed to lerListaNfse sends the verification code to the common response field.
void TVIVoNFSeProviderABRASFv1::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse &r)
{
    if (TNotasFiscais *lista = NotasFiscais())
        lista->Clear();
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode *raiz = Raiz(doc, r);
    if (!raiz)
        return;
    const TVIVoXmlNode *lista = listaNfseDe(raiz, r);
    if (!lista)
        return;
    lerListaNfse(lista, r, nullptr);
}

// ---------------------------------------------------------------- cancellation

void TVIVoNFSeProviderABRASFv1::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    if (!CancelamentoIdentificado(r))
        return;
    const TInfCancelamento &c = r.InfCancelamento;
    QString motivo;
    const Espacos e = EspacosDe(u"CancelarNFSe"_s);
    const QString &p = e.prefixo, &t = e.prefixoRps;
    // The reason is demanded and sent only for cities set to require it. For the others, a reason
    // typed by the user is left out of the message without an error.
    if (ConfigGeral().CancPreencherMotivo) {
        if (c.MotCancelamento.trimmed().isEmpty()) {
            r.Erro(u"X110"_s, u"Motivo do Cancelamento não informado."_s);
            return;
        }
        motivo = u"<"_s + t + u"MotivoCancelamento>"_s + esc(c.MotCancelamento.trimmed()) + u"</"_s + t +
                 u"MotivoCancelamento>"_s;
    }
    QString identificacao;
    if (!Identificacao(r, identificacao, QString()))
        return;
    const TEmitenteConfNFSe &emitente = Configuracoes().Geral().Emitente;
    const QString numero = esc(c.NumeroNFSe.trimmed());
    // A municipality code given in the provider's settings takes the place of the one configured
    // for the issuer.
    const QString municipio = ConfigGeral().CodIBGE.isEmpty() ? QString::number(Configuracoes().Geral().CodigoMunicipio())
                                                              : ConfigGeral().CodIBGE;
    // The root is written here and not taken from the settings, whose element for this section is
    // the inner Pedido. The text from GetIdCancelamento lands inside the opening
    // InfPedidoCancelamento tag, so it has to be attribute text. IdentificacaoNfse holds the
    // number, the issuer's elements and the municipality, in that order.
    r.ArquivoEnvio = u"<"_s + p + u"CancelarNfseEnvio"_s + e.nameSpace + u"><"_s + p + u"Pedido><"_s + t +
                     u"InfPedidoCancelamento"_s +
                     GetIdCancelamento(cnpjDoEmitente(), vx::TextFold::digitsOnly(emitente.InscMun), numero) + u"><"_s +
                     t + u"IdentificacaoNfse><"_s + t + u"Numero>"_s + numero + u"</"_s + t + u"Numero>"_s +
                     identificacao + u"<"_s + t + u"CodigoMunicipio>"_s + esc(municipio) + u"</"_s + t +
                     u"CodigoMunicipio></"_s + t + u"IdentificacaoNfse><"_s + t + u"CodigoCancelamento>"_s +
                     esc(c.CodCancelamento.trimmed()) + u"</"_s + t + u"CodigoCancelamento>"_s + motivo + u"</"_s + t +
                     u"InfPedidoCancelamento></"_s + p + u"Pedido></"_s + p + u"CancelarNfseEnvio>"_s;
}

// Finds the node that holds the confirmation, through either wrapper name and with or without an
// inner NfseCancelamento. X209 is added only when the city gave no message of its own, so its
// reason is not followed by a vaguer one.
const TVIVoXmlNode *TVIVoNFSeProviderABRASFv1::NoDoCancelamento(const TVIVoXmlNode *raiz, TNFSeCancelaNFSeResponse &r)
{
    const TVIVoXmlNode *no = FilhoDe(raiz, u"Cancelamento"_s);
    if (!no)
        no = FilhoDe(raiz, u"RetCancelamento"_s);
    if (!no) {
        if (r.Erros.isEmpty())
            r.Erro(u"X209"_s, u"Retorno do Cancelamento não encontrado."_s);
        return nullptr;
    }
    const TVIVoXmlNode *interno = FilhoDe(no, u"NfseCancelamento"_s);
    return interno ? interno : no;
}

void TVIVoNFSeProviderABRASFv1::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode *raiz = Raiz(doc, r);
    const TVIVoXmlNode *no = raiz ? NoDoCancelamento(raiz, r) : nullptr;
    if (!no)
        return;
    const TVIVoXmlNode *conf = FilhoDe(no, u"Confirmacao"_s);
    if (!conf) {
        r.Erro(u"X204"_s, u"Confirmação do Cancelamento não encontrada."_s);
        return;
    }
    TRetCancelamento &ret = r.RetCancelamento;
    // The date found straight under Confirmacao decides here: a valid one gives "Cancelado" and
    // success. The InfConfirmacaoCancelamento block further down, when present, replaces these
    // values, so it has to be read after them.
    ret.DataHora = dataHora(TextoDoFilho(conf, u"DataHoraCancelamento"_s));
    if (!ret.DataHora.isValid())
        ret.DataHora = dataHora(TextoDoFilho(conf, u"DataHora"_s));
    ret.Situacao = ret.DataHora.isValid() ? u"Cancelado"_s : QString();
    if (ret.DataHora.isValid())
        ret.Sucesso = u"true"_s;
    // The request the city confirms: its id, code and the note it names.
    if (const TVIVoXmlNode *pedido = FilhoDe(FilhoDe(conf, u"Pedido"_s), u"InfPedidoCancelamento"_s)) {
        // The id is read from the attribute name used for signing when references are included,
        // and from "ID" otherwise. With no name configured the id stays empty.
        const QString atributo = ConfigAssinar.IncluirURI ? ConfigGeral().Identificador : u"ID"_s;
        ret.Pedido.InfID.ID = atributo.isEmpty() ? QString() : pedido->Attribute(atributo).trimmed();
        ret.Pedido.CodigoCancelamento = TextoDoFilho(pedido, u"CodigoCancelamento"_s);
        if (const TVIVoXmlNode *id = FilhoDe(pedido, u"IdentificacaoNfse"_s)) {
            TIdentificacaoNfse &nfse = ret.Pedido.IdentificacaoNfse;
            nfse.Numero = ret.NumeroNota = TextoDoFilho(id, u"Numero"_s);
            nfse.Cnpj = TextoDoFilho(id, u"Cnpj"_s);
            nfse.InscricaoMunicipal = TextoDoFilho(id, u"InscricaoMunicipal"_s);
            nfse.CodigoMunicipio = TextoDoFilho(id, u"CodigoMunicipio"_s);
        }
    }
    if (const TVIVoXmlNode *inf = FilhoDe(conf, u"InfConfirmacaoCancelamento"_s)) {
        ret.Sucesso = TextoDoFilho(inf, u"Sucesso"_s);
        ret.DataHora = dataHora(TextoDoFilho(inf, u"DataHora"_s));
        ret.Situacao = ret.DataHora.isValid() ? u"Cancelado"_s : QString();
        // Confirmed and dated, the request and the city's confirmation are
        // kept together as the cancellation's proof.
        if (ret.DataHora.isValid() && r.Erros.isEmpty())
            r.PathNome = SalvarCancelamentoConfirmado(r, u"InfConfirmacaoCancelamento"_s, QString());
    }
}

// Substitution is not offered. The error is recorded before NaoImplementado is called, so the
// response already holds X001 however that call ends.
void TVIVoNFSeProviderABRASFv1::PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse &r)
{
    r.Erro(u"X001"_s, u"Serviço não implementado pelo Provedor."_s);
    NaoImplementado(u"Substituir NFSe"_s);
}

} // namespace vx::nfse
