/*
 * Connects the ABRASF v2 base to a REST service that wants an access token in a header of each
 * request. The provider supplies the settings, the service paths and the message adjustments,
 * while a private transport does the POST and cleans the reply. Provider and transport share one
 * token string: the transport fetches a token when the string is empty and stores it there, so
 * later calls reuse it. An explicit token request goes the other way round: PrepararGerarToken
 * empties the string, the transport fills it and TratarRetornoGerarToken reads it back. The writer
 * class finally reworks the "Id" of each declaration that the base has generated.
 */
#include "fiscal/nfse/providers/PublicSoft/ProvedorPublicSoft.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/core/TransporteNFSe.h"
#include "fiscal/nfse/providers/comum/DefinicaoDaCidadeABRASFv2.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"

#include <QRegularExpression>

namespace vx::nfse {

using namespace Qt::StringLiterals;

namespace {

// The content of the first "Mensagem" element (any prefix, any letter
// case); null when there is none.
QString mensagemDe(const QString &texto)
{
    // After "mensagem" only a space or the closing bracket may follow, and only a prefix ending in
    // a colon may precede it. "ListaMensagemRetorno" and "MensagemRetorno" are therefore passed
    // over and the capture is the inner text alone. The lazy group stops at the first closing tag,
    // and the dot also matches line breaks, so a message over several lines is captured whole.
    static const QRegularExpression re(u"<(?:[\\w.-]+:)?mensagem(?:\\s[^>]*)?>(.*?)</(?:[\\w.-]+:)?mensagem\\s*>"_s,
                                       QRegularExpression::CaseInsensitiveOption
                                           | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = re.match(texto);
    return m.hasMatch() ? m.captured(1) : QString();
}

// Brings both kinds of reply to one shape. A reply lacking either angle bracket cannot be XML and
// is wrapped as a message list, so a bare token or a bare error text is read by the same code as a
// structured reply.
QString limpar(const QString &retorno)
{
    if (!retorno.contains(u'<') || !retorno.contains(u'>'))
        return DecodificarEntidadesXml(TVIVoNFSeProviderPublicSoft203::EnvolverTexto(retorno));
    return AplicarLimpeza({u"base"_s, u"DecodificarEntidadesXml"_s, u"RemoverDeclaracaoXml"_s, u"RemoverEspacosEntreTags"_s,
                           u"NormalizarQuebrasDeLinha"_s, u"RemoverPrefixosNFSe"_s},
                          retorno, TFormaDoFio::Rest);
}

// One POST of the system: the message as the body, its headers, the body
// and the token masked in the saved copy.
class TransportePublicSoft : public ITransporteNFSe
{
public:
    // The token comes as a shared pointer, not as a text, so that one obtained by this transport
    // is still there for the provider and for the next transport.
    TransportePublicSoft(vx::dfe::TDFeSSL &ssl, std::shared_ptr<QString> token, QString codigoCidade, QString chave,
                         bool producao)
        : m_ssl(ssl), m_token(std::move(token)), m_codigoCidade(std::move(codigoCidade)), m_chave(std::move(chave)),
          m_producao(producao)
    {
    }

    // A normal call may cost two POSTs: with no token held, one to the token service and then the
    // requested one. A token request never takes that first branch, as it would otherwise fetch
    // two tokens.
    QString Enviar(const ChamadaNFSe &c) override
    {
        const bool pedidoDeToken = c.Operacao == u"GerarToken"_s;
        if (!pedidoDeToken && m_token->isEmpty()) {
            // No token held: one is obtained first, and nothing else goes
            // out without it.
            QString erro;
            // The access key stands in for the token in this request, since there is no token yet.
            // LerToken expects the cleaned reply, where plain text has already been wrapped.
            const QString token = TVIVoNFSeProviderPublicSoft203::LerToken(limpar(postar(c.URL, u"GerarToken"_s, {}, m_chave)), erro);
            if (token.isEmpty())
                throw EVIVoNFSeException(erro);
            *m_token = token;
        }
        QString corpo = c.Mensagem;
        // Only this operation gets an XML declaration in front; the other messages go out as they
        // were built.
        if (c.Operacao == u"RecepcionarLoteRps"_s)
            corpo = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_s + corpo;
        const QString limpo = limpar(postar(c.URL, c.Operacao, corpo, pedidoDeToken ? m_chave : *m_token));
        if (!pedidoDeToken)
            return limpo;
        // The token never reaches a saved copy: the reply read here keeps
        // it for the reader, the copies carry it masked.
        QString erro;
        const QString token = TVIVoNFSeProviderPublicSoft203::LerToken(limpo, erro);
        m_retorno = QString::fromUtf8(Mascarar(m_retorno.toUtf8(), {token, m_chave}));
        *m_token = token;
        // A refusal goes back unchanged, because TratarRetornoGerarToken needs its codes and
        // texts. Only a reply that holds a token is masked.
        return token.isEmpty() ? limpo : QString::fromUtf8(Mascarar(limpo.toUtf8(), {token}));
    }

private:
    QString postar(const QString &base, const QString &operacao, const QString &corpo, const QString &token)
    {
        // An operation without a path stops here, before anything is sent. With one, the path is
        // appended to the base address: "GerarToken" gives the base followed by
        // "/api/gerar-token".
        const QString caminho = TVIVoNFSeProviderPublicSoft203::Caminho(operacao);
        if (caminho.isEmpty())
            throw EVIVoNFSeException(u"Serviço %1 não implementado para este provedor."_s.arg(operacao));
        const QString url = base + caminho;
        // Masking applies to the kept copy only; the request below is built from the untouched
        // body.
        m_envio = QString::fromUtf8(Mascarar(corpo.toUtf8(), {token, m_chave, m_codigoCidade}));
        m_ssl.MetodoHttp = "POST";
        PedidoNoFio pedido{
            corpo.toUtf8(), "application/xml", {{"codigoCidade", m_codigoCidade.toUtf8()}, {"token", token.toUtf8()}}, {}};
        // Outside production the header is left out altogether rather than sent as "false".
        if (m_producao)
            pedido.Cabecalhos.append(qMakePair(QByteArray("producao"), QByteArray("true")));
        PostarPedido(m_ssl, pedido, url, m_retorno);
        return m_retorno;
    }

    // Held by reference, so the SSL object has to outlive the transport.
    vx::dfe::TDFeSSL &m_ssl;
    std::shared_ptr<QString> m_token;
    QString m_codigoCidade, m_chave;
    bool m_producao;
};

} // namespace

// The settings must already hold the city's row: Linha() is dereferenced here, before the body of
// the constructor runs.
TVIVoNFSeProviderPublicSoft203::TVIVoNFSeProviderPublicSoft203(TConfiguracoesNFSe &configuracoes,
                                                               vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl,
                                DefinicaoOuPadrao(definicao, DefinicaoPadrao())),
      m_ssl(ssl)
{
    // These assignments follow the base constructor, so they override whatever it set for the same
    // options.
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteSincrono;
    ConfigGeral().Autenticacao.RequerLogin = true;
    ConfigGeral().Autenticacao.RequerChaveAcesso = true;
    ConfigGeral().ServicosDisponibilizados.GerarToken = true;
    ConfigAssinar.Rps = ConfigAssinar.RpsGerarNFSe = ConfigAssinar.RpsSubstituirNFSe = true;
    ConfigSchemas.Validar = false;
    // The batch has no id: its signature references the whole message.
    ConfigAssinar.IncluirURI = false;
}

QString TVIVoNFSeProviderPublicSoft203::DefinicaoPadrao()
{
    DefinicaoDaCidadeABRASFv2 d;
    d.Versao = u"2.00"_s;
    // Every service its paths serve; the range query has none.
    d.Servicos = u"EnviarLoteAssincrono,EnviarLoteSincrono,EnviarUnitario,ConsultarLote,ConsultarRps,"
                 u"ConsultarServicoPrestado,ConsultarServicoTomado,CancelarNfse,SubstituirNfse,GerarToken"_s;
    d.ConsultaDeLote = true;
    // The section added below must begin on a line of its own, so it relies on this text ending
    // with a line break.
    QString t = d.Texto();
    // The token request: no message, no signature, nothing to validate.
    t += u"[GerarToken]\nDocElemento=\nAssinar=0\nSchema=***\nOperacao=GerarToken\n"_s;
    return t;
}

// The text repeats the class name by hand; the compiler does not compare it with the template
// argument, so renaming the class leaves the text behind.
void TVIVoNFSeProviderPublicSoft203::Registrar() { RegistrarMembroABRASFv2<TVIVoNFSeProviderPublicSoft203>(u"TVIVoNFSeProviderPublicSoft203"_s); }

// Returns an empty string for an unknown operation, which postar turns into an exception. A new
// service needs an entry here as well as its name in the service list of DefinicaoPadrao.
QString TVIVoNFSeProviderPublicSoft203::Caminho(const QString &operacao)
{
    static const QHash<QString, QString> caminhos = {
        {u"RecepcionarLoteRpsSincrono"_s, u"/api/enviar-lote-rps-sincrono-envio"_s},
        {u"RecepcionarLoteRps"_s, u"/api/enviar-lote-rps-envio"_s},
        {u"GerarNfse"_s, u"/api/gerar-nfse-envio"_s},
        {u"ConsultarLoteRps"_s, u"/api/consultar-lote-rps-envio"_s},
        {u"ConsultarNfsePorRps"_s, u"/api/consultar-nfse-rps-envio"_s},
        {u"ConsultarNfseServicoPrestado"_s, u"/api/consultar-nfse-servico-prestado-envio"_s},
        {u"ConsultarNfseServicoTomado"_s, u"/api/consultar-nfse-servico-tomado-envio"_s},
        {u"CancelarNfse"_s, u"/api/cancelar-nfse-envio"_s},
        {u"SubstituirNfse"_s, u"/api/substituir-nfse-envio"_s},
        {u"GerarToken"_s, u"/api/gerar-token"_s},
    };
    return caminhos.value(operacao);
}

// The list sits directly under the root, where TratarRetornoGerarToken looks for it, and the empty
// code becomes "X999" there. The text is inserted without escaping.
QString TVIVoNFSeProviderPublicSoft203::EnvolverTexto(const QString &retorno)
{
    return u"<a><ListaMensagemRetorno><MensagemRetorno><Codigo></Codigo><Mensagem>"_s + retorno
           + u"</Mensagem><Correcao></Correcao></MensagemRetorno></ListaMensagemRetorno></a>"_s;
}

// The service uses the same element for a token and for a refusal, so the text decides: "erro"
// anywhere in it, in any letter case, means refusal. A message "abc123" is returned as the token,
// while "Erro: chave" returns an empty string and fills erro. On success erro is left untouched.
QString TVIVoNFSeProviderPublicSoft203::LerToken(const QString &retorno, QString &erro)
{
    const QString mensagem = mensagemDe(retorno).trimmed();
    if (mensagem.isEmpty())
        erro = u"A prefeitura não devolveu o token de acesso."_s;
    else if (mensagem.contains(u"erro"_s, Qt::CaseInsensitive))
        erro = u"A prefeitura recusou o pedido de token: "_s + mensagem;
    else
        return mensagem;
    return {};
}

// The held token has to go first: the reply handler takes a non-empty one as success, so an old
// token could pass for the result of a failed request. The request text is emptied because this
// call has no body, only headers.
void TVIVoNFSeProviderPublicSoft203::PrepararGerarToken(TNFSeGerarTokenResponse &r)
{
    r.Token.clear();
    r.DataExpiracao = {};
    r.ArquivoEnvio.clear();
    m_token->clear();
}

void TVIVoNFSeProviderPublicSoft203::TratarRetornoGerarToken(TNFSeGerarTokenResponse &r)
{
    // The wire kept the token; the reply that reaches here carries it masked.
    if (!m_token->isEmpty()) {
        r.Token = *m_token;
        return;
    }
    QString erro;
    // Called only for the error text, which serves as the fallback below; the returned value is
    // not needed.
    LerToken(r.ArquivoRetorno, erro);
    vx::dfe::TVIVoXmlDocument doc;
    // A reply that cannot be parsed is not an error of its own here: with no message read from it,
    // the final fallback reports the text from LerToken.
    try {
        doc.LoadFromXml(r.ArquivoRetorno);
    } catch (const std::exception &) {
    }
    const vx::dfe::TVIVoXmlNode *raiz = doc.Root();
    bool lidas = false;
    if (raiz)
        for (int i = 0; i < raiz->Childrens().Count(); ++i) {
            const vx::dfe::TVIVoXmlNode *lista = raiz->Childrens().Items(i);
            if (lista->LocalName() != u"ListaMensagemRetorno"_s)
                continue;
            for (int j = 0; j < lista->Childrens().Count(); ++j) {
                const vx::dfe::TVIVoXmlNode *m = lista->Childrens().Items(j);
                const vx::dfe::TVIVoXmlNode *codigo = m->Childrens().FindAnyNs(u"Codigo"_s);
                const vx::dfe::TVIVoXmlNode *texto = m->Childrens().FindAnyNs(u"Mensagem"_s);
                const QString c = codigo ? codigo->Content().trimmed() : QString();
                // Each child of the list yields one error. A missing or blank code becomes "X999",
                // and a child without a "Mensagem" element takes the fallback text.
                r.Erro(c.isEmpty() ? u"X999"_s : c, texto ? texto->Content().trimmed() : erro);
                lidas = true;
            }
        }
    if (!lidas)
        r.Erro(u"X999"_s, erro);
}

void TVIVoNFSeProviderPublicSoft203::GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params)
{
    // The parameters arrive as const, so the changes are made on a copy that the base then uses to
    // build the message.
    TNFSeParamsResponse p = params;
    // The batch carries its version only: no id, whatever the settings say.
    p.IdAttr.clear();
    p.NameSpace2.clear();
    const bool unitario = r.ModoEnvio == TmodoEnvio::meUnitario;
    if (unitario)
        p.NameSpace.clear();
    TVIVoNFSeProviderABRASFv2::GerarMsgDadosEmitir(r, p);
}

// Settings are read each time a transport is created, so a change reaches the next one. The
// password setting supplies the "codigoCidade" header and the access key setting pays for the
// token request.
std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderPublicSoft203::CriarTransporte()
{
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    const TEmitenteConfNFSe &e = Configuracoes().Geral().Emitente;
    const bool producao = Configuracoes().WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao;
    return std::make_unique<TransportePublicSoft>(m_ssl, m_token, e.WSSenha(), e.WSChaveAcesso(), producao);
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderPublicSoft203::CriarEscritor(TNFSe &nfse)
{
    return CriarEscritorDoMembro<TNFSeW_PublicSoft203>(*this, nfse);
}

TNFSeW_PublicSoft203::TNFSeW_PublicSoft203(TVIVoNFSeXProvider &provedor, TNFSe &nfse)
    : TNFSeW_ABRASFv2(provedor, nfse)
{
    // While the base constructor runs, a virtual call cannot reach this class's version, so the
    // configuration is applied again here.
    TNFSeW_PublicSoft203::Configuracao();
}

void TNFSeW_PublicSoft203::Configuracao()
{
    // The base goes first so that the value set below is the one that remains.
    TNFSeW_ABRASFv2::Configuracao();
    NrOcorrID = 1;
}

// Runs the base generator, then edits its tree. The base's result is returned either way; without
// the declaration element there is nothing to edit.
bool TNFSeW_PublicSoft203::GerarXml()
{
    const bool ok = TNFSeW_ABRASFv2::GerarXml();
    vx::dfe::TVIVoXmlNode *raiz = Document().Root();
    vx::dfe::TVIVoXmlNode *inf = raiz ? raiz->Childrens().FindAnyNs(u"InfDeclaracaoPrestacaoServico"_s) : nullptr;
    if (!inf)
        return ok;
    const QString &atributo = Provider().ConfigGeral().Identificador;
    // The value is the identifier attribute already on the element, or the note's own id when no
    // attribute name is configured. It is cut to 15 characters: a 20-character id keeps its first
    // 15.
    const QString valor = (atributo.isEmpty() ? NFSe.InfID.ID : inf->Attribute(atributo)).left(15);
    // The layout's own "Id" element (always written here) gives way to this
    // one: two would make the declaration invalid.
    if (inf->Childrens().Count() > 0 && inf->Childrens().Items(0)->LocalName() == u"Id"_s)
        inf->Childrens().Remove(inf->Childrens().Items(0));
    // Looked up after the removal, since the earlier first child may no longer exist. The new
    // element has to come first, so it goes in front of this one, or is appended when the
    // declaration is empty.
    vx::dfe::TVIVoXmlNode *primeiro = inf->Childrens().Count() > 0 ? inf->Childrens().Items(0) : nullptr;
    // Created in the parent's namespace so that it belongs to the same vocabulary as the
    // declaration around it.
    auto id = CriarElemento(u"Id"_s, inf->NamespaceUri());
    id->setText(valor);
    if (primeiro)
        inf->InsertBefore(std::move(id), primeiro);
    else
        inf->AppendChild(std::move(id));
    return ok;
}

} // namespace vx::nfse
