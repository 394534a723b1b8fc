/*
 * Sends service notes to a city system as JSON over HTTP and reads them back, with one field table
 * serving both directions. A send runs from the access key check through the joining of the notes
 * into one Base64 body to a POST that carries a bearer token. The provider keeps the path and the
 * token between calls; the transport copies the path but shares the token by reference, so a token
 * fetched during a send serves the next one too. The path must therefore be set before the
 * transport is created.
 */
#include "fiscal/nfse/providers/eISS/ProvedoreISS.h"

#include "fiscal/nfse/core/DefinicoesEmbutidas.h"
#include "core/net/OrderedJson.h"
#include "core/util/TextFold.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/FormasDoFio.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/providers/Bauhaus/ProvedorBauhaus.h"
#include "fiscal/nfse/providers/comum/CompletarNotaDevolvida.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace vx::nfse {

// The transport compares its path with this constant to tell the token request, which goes without
// the bearer header, from the others, so the two paths must stay different.
const QString TVIVoNFSeProvidereISS::CaminhoDoToken = u"/Api/Integracao/Token"_s;
const QString TVIVoNFSeProvidereISS::CaminhoDoLote = u"/Api/Importacao/NotaFiscal/Prestador"_s;

namespace {

// Accents go as the system demands: an accented letter becomes its base
// letter, any other character outside printable ASCII a blank.
QString semAcentos(const QString &texto)
{
    // Folding comes first, so that "ã" is already "a" when the loop runs; in the other order it
    // would be lost as a blank. Carriage return, line feed and backspace are kept. The loop goes
    // by UTF-16 unit, so a character made of a surrogate pair that reaches it turns into two
    // blanks.
    QString t = vx::TextFold::foldAccents(texto);
    for (QChar &c : t)
        if ((c.unicode() < 0x20 && c != u'\r' && c != u'\n' && c != u'\b') || c.unicode() > 0x7e)
            c = u' ';
    return t;
}

// Punctuation is dropped before the conversion: "01310-100" gives 1310100, without its leading
// zero. A text with no digits, or with more than 64 bits can hold, gives 0.
qint64 inteiro(const QString &t)
{
    bool ok = false;
    const qint64 v = vx::TextFold::digitsOnly(t).toLongLong(&ok);
    return ok ? v : 0;
}

// A text field of the table: folded on the way out, stored as it comes on the way in.
CampoJson texto(const QString &chave, std::function<QString(const TNFSe &)> valor,
                std::function<void(TNFSe &, const QString &)> gravar = {})
{
    return JsonTexto(chave, [valor](const TNFSe &n) { return semAcentos(valor(n)); },
                     [gravar](TNFSe &n, const QString &v) {
                         // A field declared without a reader holds an empty std::function, and
                         // calling one throws; the check makes such a field write-only.
                         if (gravar)
                             gravar(n, v);
                     });
}

// Unlike texto, the value passes as a QJsonValue, so the getter decides the JSON type: a number
// for Cep, a boolean for ForaDoMunicipio.
CampoJson numero(const QString &chave, std::function<QJsonValue(const TNFSe &)> valor,
                 std::function<void(TNFSe &, const QJsonValue &)> gravar = {})
{
    CampoJson c;
    c.chave = chave;
    c.valor = std::move(valor);
    c.gravar = [gravar](TNFSe &n, const QJsonValue &v) {
        if (gravar)
            gravar(n, v);
    };
    return c;
}

// The reply of the system, read: an error object names its refusal in
// "message"; a JSON object or array without it is the success form;
// anything else (a page, a line of text) is no answer.
QString erroDaResposta(const QString &resposta, bool *json)
{
    // An empty result alone does not mean success: text that fails to parse also gives one, and
    // only the json flag tells the two apart. Callers have to look at both.
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson(resposta.trimmed().toUtf8(), &e);
    if (json)
        *json = e.error == QJsonParseError::NoError;
    if (e.error != QJsonParseError::NoError)
        return {};
    // The lower-case key wins when both are there. A blank or non-text message counts as none.
    if (d.isObject())
        for (const char16_t *k : {u"message", u"Message"})
            if (!d.object().value(QString::fromUtf16(k)).toString().trimmed().isEmpty())
                return d.object().value(QString::fromUtf16(k)).toString().trimmed();
    return {};
}

// The wire: a POST of the message to the endpoint and the path, with the
// bearer token on every request but the token's own. A send without a token
// first asks for one; without it nothing is sent.
class TransporteeISS : public ITransporteNFSe
{
public:
    // The token is a reference to the provider's own member, so the transport must not outlive the
    // provider. The token request body is built beforehand, since the transport has no access to
    // the configuration.
    TransporteeISS(vx::dfe::TDFeSSL &ssl, QString caminho, QString &token, QString pedidoDoToken)
        : m_ssl(ssl), m_caminho(std::move(caminho)), m_token(token), m_pedidoDoToken(std::move(pedidoDoToken))
    {
    }
    QString Enviar(const ChamadaNFSe &c) override
    {
        // Asking for a token first makes no sense when the request is itself the token request, so
        // that path skips the block below.
        const bool doToken = m_caminho == TVIVoNFSeProvidereISS::CaminhoDoToken;
        if (!doToken && m_token.trimmed().isEmpty()) {
            QString erro;
            const QString base = c.URL;
            // The result goes straight into the shared token. A refusal returns an empty text, so
            // the token stays blank and the next send asks again.
            m_token = TVIVoNFSeProvidereISS::TokenDaResposta(postar(base + TVIVoNFSeProvidereISS::CaminhoDoToken, m_pedidoDoToken, false), &erro);
            if (!erro.isEmpty())
                throw EVIVoNFSeException(u"A prefeitura recusou o pedido de token: "_s + erro);
            // A blank reply sets no error text but gives no token either, hence this second check.
            if (m_token.trimmed().isEmpty())
                throw EVIVoNFSeException(u"A prefeitura não forneceu o token de acesso; o lote não foi enviado."_s);
        }
        // Recorded only after the token request, so what is kept as sent is the batch and not the
        // request that came before it.
        m_envio = c.Mensagem;
        if (!doToken)
            return postar(c.URL + m_caminho, c.Mensagem, true);
        // The token is kept here; what may be saved or shown carries it masked.
        const QString resposta = postar(c.URL + m_caminho, c.Mensagem, false);
        QString erro;
        const QString token = TVIVoNFSeProvidereISS::TokenDaResposta(resposta, &erro);
        // A refusal goes back unmasked, so that TratarRetornoGerarToken can still find its
        // message.
        if (!erro.isEmpty() || token.isEmpty())
            return resposta;
        // Has to happen before the masking: the returned text no longer holds the token, and
        // TratarRetornoGerarToken takes it from the shared member.
        m_token = token;
        m_retorno.replace(token, u"********"_s);
        return QString(resposta).replace(token, u"********"_s);
    }

private:
    QString postar(const QString &url, const QString &corpo, bool autorizado)
    {
        // The body leaves as Windows-1252 bytes. For the batch, already Base64 and so plain ASCII,
        // the conversion changes nothing.
        PedidoNoFio pedido{ParaWindows1252(corpo), QByteArrayLiteral("application/json"), {}, {}};
        if (autorizado)
            pedido.Cabecalhos = {
                {"Authorization", "Bearer " + m_token.toUtf8()}, {"Connection", "keep-alive"}, {"Accept", "*/*"}};
        PostarPedido(m_ssl, pedido, url, m_retorno);
        return TratarRetornoJson(m_retorno);
    }

    vx::dfe::TDFeSSL &m_ssl;
    QString m_caminho;
    QString &m_token;
    QString m_pedidoDoToken;
};

} // namespace

TVIVoNFSeProvidereISS::TVIVoNFSeProvidereISS(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : TProvedorProprioDaLinha(c, ssl, d, DefinicaoPadrao())
{
    // Access is granted by the bearer token, so no client certificate is used for the connection.
    ConfigGeral().UseCertificateHTTP = false;
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteAssincrono;
    ConfigGeral().ConsultaNFSe = false;
    // Sent, returned, receipt and note files are all JSON here, although members and parameters
    // elsewhere keep xml in their names.
    ConfigGeral().FormatoArqEnvio = ConfigGeral().FormatoArqRetorno = ConfigGeral().FormatoArqRecibo =
        ConfigGeral().FormatoArqNota = TFormatoArq::tfaJson;
}

QString TVIVoNFSeProvidereISS::DefinicaoPadrao()
{
    return DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProvidereISS"));
}

void TVIVoNFSeProvidereISS::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProvidereISS>(u"TVIVoNFSeProvidereISS"_s);
}

// Each entry pairs a key with a getter for writing and, where given, a setter for reading. Entries
// without a setter are derived or fixed and are skipped on reading, such as MesPrestacao and
// AnoPrestacao, both taken from the emission date. The entries for Tributacao hold this provider's
// pointer, so a table must not outlive it.
TabelaJson TVIVoNFSeProvidereISS::TabelaDaNota() const
{
    const TVIVoNFSeProvidereISS *p = this;
    using V = TValores;
    // Builds the text entry of one address member of the taker from a member pointer, so getter
    // and setter cannot point at different members.
    auto end = [](const QString &k, QString TEndereco::*campo) {
        return texto(k, [campo](const TNFSe &n) { return n.Tomador.Endereco.*campo; },
                     [campo](TNFSe &n, const QString &v) { n.Tomador.Endereco.*campo = v; });
    };
    CampoJson itens;
    itens.chave = u"Itens"_s;
    // The array is put together as raw JSON text, one object per item. A note without items gives
    // "[]".
    itens.bruto = [](const TNFSe &n) {
        QByteArray a = "[";
        for (int i = 0; i < n.Servico.ItemServico.Count(); ++i) {
            const auto &t = n.Servico.ItemServico.Items(i);
            vx::OrderedJson o;
            o.add(u"Quantidade"_s, NumeroJson(t.Quantidade));
            o.add(u"ValorUnitario"_s, NumeroJson(t.ValorUnitario));
            o.add(u"Descricao"_s, QJsonValue(semAcentos(t.Descricao)));
            a += (i ? "," : "") + o.toJson();
        }
        return a + "]";
    };
    // The layout carries no total per item, so it is worked out again: quantity 3 at 10.50 gives
    // 31.50. Items are appended, so reading into a note that already has some adds to them.
    itens.gravar = [](TNFSe &n, const QJsonValue &v) {
        for (const QJsonValue &e : v.toArray()) {
            auto &t = n.Servico.ItemServico.New();
            t.Quantidade = DecimalDoJson(e.toObject().value(u"Quantidade"_s));
            t.ValorUnitario = DecimalDoJson(e.toObject().value(u"ValorUnitario"_s));
            t.Descricao = e.toObject().value(u"Descricao"_s).toString();
            t.ValorTotal = t.Quantidade * t.ValorUnitario;
        }
    };
    return {JsonObjeto(
        u"NotaFiscal"_s,
        {numero(u"MesPrestacao"_s, [](const TNFSe &n) { return QJsonValue(n.DataEmissao.date().month()); }),
         numero(u"AnoPrestacao"_s, [](const TNFSe &n) { return QJsonValue(n.DataEmissao.date().year()); }),
         texto(u"CodigoServico"_s, [](const TNFSe &n) { return n.Servico.ItemListaServico; },
               [](TNFSe &n, const QString &v) { n.Servico.ItemListaServico = v; }),
         numero(u"CodigoIbgeMunicipioPrestacao"_s,
                [](const TNFSe &n) { return QJsonValue(inteiro(n.Prestador.Endereco.CodigoMunicipio)); },
                [](TNFSe &n, const QJsonValue &v) { n.Prestador.Endereco.CodigoMunicipio = QString::number(v.toInteger()); }),
         texto(u"Vencimento"_s, [](const TNFSe &n) { return n.DataEmissao.toString(u"dd/MM/yyyy"_s); },
               [](TNFSe &n, const QString &v) {
                   // Only the day travels, so the emission time comes back as midnight. A text
                   // that is not a valid dd/MM/yyyy date leaves the emission date as it was.
                   const QDate d = QDate::fromString(v, u"dd/MM/yyyy"_s);
                   if (d.isValid())
                       n.DataEmissao = QDateTime(d, QTime(0, 0));
               }),
         numero(u"ForaDoMunicipio"_s,
                [](const TNFSe &n) { return QJsonValue(n.Prestador.Endereco.CodigoMunicipio != n.Tomador.Endereco.CodigoMunicipio); }),
         JsonValor(u"Valor"_s, &V::ValorServicos), JsonValor(u"ValorDeducao"_s, &V::ValorDeducoes),
         JsonValor(u"ValorDescontoCondicional"_s, &V::DescontoCondicionado),
         JsonValor(u"ValorDescontoIncondicional"_s, &V::DescontoIncondicionado), JsonValor(u"ValorPis"_s, &V::ValorPis),
         JsonValor(u"ValorCofins"_s, &V::ValorCofins), JsonValor(u"ValorIrrf"_s, &V::ValorIr),
         JsonValor(u"ValorInss"_s, &V::ValorInss), JsonValor(u"ValorCsll"_s, &V::ValorCsll),
         JsonValor(u"ValorOutrasRetencoes"_s, &V::OutrasRetencoes), JsonValor(u"Aliquota"_s, &V::Aliquota),
         texto(u"Tributacao"_s, [p](const TNFSe &n) { return p->TributacaoToStr(n.Servico.Tributacao); },
               [p](TNFSe &n, const QString &v) {
                   bool ok = false;
                   n.Servico.Tributacao = p->StrToTributacao(ok, v);
               }),
         numero(u"PercentualIbpt"_s, [](const TNFSe &) { return QJsonValue(0); }),
         texto(u"Observacoes"_s, [](const TNFSe &n) { return n.OutrasInformacoes; },
               [](TNFSe &n, const QString &v) { n.OutrasInformacoes = v; }),
         numero(u"PaisPrestacao"_s, [](const TNFSe &n) { return QJsonValue(n.Servico.CodigoPais); },
                [](TNFSe &n, const QJsonValue &v) { n.Servico.CodigoPais = v.toInt(); }),
         texto(u"CodigoArt"_s, [](const TNFSe &n) { return n.ConstrucaoCivil.Art; },
               [](TNFSe &n, const QString &v) { n.ConstrucaoCivil.Art = v; }),
         texto(u"MatriculaCei"_s, [](const TNFSe &n) { return n.ConstrucaoCivil.nCei; },
               [](TNFSe &n, const QString &v) { n.ConstrucaoCivil.nCei = v; }),
         texto(u"Correlacao"_s, [](const TNFSe &n) { return n.IdentificacaoRps.Numero; },
               [](TNFSe &n, const QString &v) { n.IdentificacaoRps.Numero = v; }),
         JsonObjeto(
             u"Tomador"_s,
             {texto(u"Ccm"_s, [](const TNFSe &n) { return n.Tomador.IdentificacaoTomador.InscricaoMunicipal; },
                    [](TNFSe &n, const QString &v) { n.Tomador.IdentificacaoTomador.InscricaoMunicipal = v; }),
              JsonObjeto(u"Documento"_s,
                         {texto(u"Tipo"_s,
                                [](const TNFSe &n) {
                                    // Code 1 is a natural person and 3 a company abroad; any other
                                    // type goes out as 2.
                                    const TTipoPessoa t = n.Tomador.IdentificacaoTomador.Tipo;
                                    return t == TTipoPessoa::tpPF ? u"1"_s : t == TTipoPessoa::tpPJforaPais ? u"3"_s : u"2"_s;
                                },
                                [](TNFSe &n, const QString &v) {
                                    // The way back is not exact: code 2, like any unknown code,
                                    // becomes tpPJdoMunicipio, whatever company type the note had
                                    // when it was written.
                                    n.Tomador.IdentificacaoTomador.Tipo = v == u"1"_s   ? TTipoPessoa::tpPF
                                                                          : v == u"3"_s ? TTipoPessoa::tpPJforaPais
                                                                                        : TTipoPessoa::tpPJdoMunicipio;
                                }),
                          texto(u"Valor"_s, [](const TNFSe &n) { return n.Tomador.IdentificacaoTomador.CpfCnpj; },
                                [](TNFSe &n, const QString &v) { n.Tomador.IdentificacaoTomador.CpfCnpj = v; })}),
              texto(u"Nome"_s, [](const TNFSe &n) { return n.Tomador.RazaoSocial; },
                    [](TNFSe &n, const QString &v) { n.Tomador.RazaoSocial = v; }),
              texto(u"RgIe"_s, [](const TNFSe &n) { return n.Tomador.IdentificacaoTomador.InscricaoEstadual; },
                    [](TNFSe &n, const QString &v) { n.Tomador.IdentificacaoTomador.InscricaoEstadual = v; }),
              texto(u"Telefone"_s, [](const TNFSe &n) { return n.Tomador.Contato.Telefone; },
                    [](TNFSe &n, const QString &v) { n.Tomador.Contato.Telefone = v; }),
              texto(u"Email"_s, [](const TNFSe &n) { return n.Tomador.Contato.Email; },
                    [](TNFSe &n, const QString &v) { n.Tomador.Contato.Email = v; }),
              JsonObjeto(u"Endereco"_s,
                         {end(u"Logradouro"_s, &TEndereco::Endereco), end(u"Numero"_s, &TEndereco::Numero),
                          end(u"Complemento"_s, &TEndereco::Complemento), end(u"Bairro"_s, &TEndereco::Bairro),
                          numero(u"Cep"_s, [](const TNFSe &n) { return QJsonValue(inteiro(n.Tomador.Endereco.CEP)); },
                                 [](TNFSe &n, const QJsonValue &v) {
                                     // Puts back the leading zeros that the number lost: 1310100
                                     // becomes "01310100".
                                     n.Tomador.Endereco.CEP = QString::number(v.toInteger()).rightJustified(8, u'0');
                                 }),
                          end(u"Cidade"_s, &TEndereco::xMunicipio), end(u"Estado"_s, &TEndereco::UF),
                          end(u"Pais"_s, &TEndereco::xPais)})}),
         texto(u"TomadorPais"_s, [](const TNFSe &n) { return n.Tomador.Endereco.xPais; }), itens})};
}

// The xml parameter receives the JSON of the note. This step raises no alerts and does not fail by
// itself.
bool TVIVoNFSeProvidereISS::EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas)
{
    xml = QString::fromUtf8(EscreverJson(TabelaDaNota(), nfse));
    alertas.clear();
    return true;
}

// Two document shapes are told apart by the DadosNfse key. Blank text, broken JSON and a top-level
// array throw, while a note the Bauhaus reader does not accept returns false.
bool TVIVoNFSeProvidereISS::LerDocumento(const QString &json, TNFSe &n, TtpXML &tipo, QString &tratado, TImpressaoDaNota &)
{
    if (json.trimmed().isEmpty())
        throw EVIVoNFSeException(u"Arquivo Json não carregado."_s);
    tratado = json;
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson(json.toUtf8(), &e);
    if (e.error != QJsonParseError::NoError || !d.isObject())
        throw EVIVoNFSeException(u"Documento JSON do eISS inválido: "_s + e.errorString());
    // The note written here (NotaFiscal) reads back through its table; the
    // city's note (DadosNfse) is the document Bauhaus returns, key for key:
    // read whole, its cities named by the city table.
    if (d.object().value(u"DadosNfse"_s).isObject()) {
        if (!TVIVoNFSeProviderBauhaus::LerNotaJson(d.object(), n, tipo))
            return false;
        // Both addresses need their city named before the note is completed from what was read.
        NomearMunicipio(*this, n, n.Prestador.Endereco);
        NomearMunicipio(*this, n, n.Tomador.Endereco);
        CompletarNotaDevolvida(*this, n, {.itensDaDiscriminacao = false});
        return true;
    }
    // Without DadosNfse the document is taken as an RPS written by EscreverRps, and the same table
    // reads it back.
    tipo = TtpXML::txmlRPS;
    LerJson(d.object(), TabelaDaNota(), n);
    return true;
}

// Every note ends in a comma so that notes can simply be joined; GerarMsgDadosEmitir cuts the last
// one.
QString TVIVoNFSeProvidereISS::PrepararRpsParaLote(const QString &xml) const { return xml + u','; }

QString TVIVoNFSeProvidereISS::PedidoDoToken()
{
    // Built afresh from the current issuer at each call. The city code goes as text, not as a JSON
    // number.
    const auto &e = Configuracoes().Geral().Emitente;
    vx::OrderedJson o;
    o.add(u"AccessKey"_s, e.WSChaveAcesso());
    o.add(u"Documento"_s, e.CNPJ);
    o.add(u"CodigoCidade"_s, QString::number(Configuracoes().Geral().CodigoMunicipio()));
    return QString::fromUtf8(o.toJson());
}

// Three outcomes: a token, an empty text with erro filled in, or, for a blank reply, an empty text
// with erro untouched. Callers need to test the token as well as the error.
QString TVIVoNFSeProvidereISS::TokenDaResposta(const QString &resposta, QString *erro)
{
    const QString t = resposta.trimmed();
    if (!t.startsWith(u'{'))
        return t;
    bool json = false;
    // An object is always a failure here, even without a message. Text that opens with a brace but
    // does not parse is quoted, cut to 200 characters.
    const QString e = erroDaResposta(t, &json);
    if (erro)
        *erro = !json ? u"resposta que não é JSON: "_s + t.left(200) : e.isEmpty() ? u"resposta sem o token"_s : e;
    return {};
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProvidereISS::CriarTransporte()
{
    // Set on the connection object as well, at each operation, since the constructor only changes
    // the configuration.
    m_ssl.UseCertificateHTTP = false;
    return std::make_unique<TransporteeISS>(m_ssl, m_caminho, m_token, PedidoDoToken());
}

void TVIVoNFSeProvidereISS::PrepararGerarToken(TNFSeGerarTokenResponse &r)
{
    // Returning here leaves the path and any earlier token as they were.
    if (Configuracoes().Geral().Emitente.WSChaveAcesso().trimmed().isEmpty()) {
        r.Erro(u"X124"_s, u"Emitente.WSChaveAcesso não informada."_s);
        return;
    }
    m_caminho = CaminhoDoToken;
    // Dropping the old token lets TratarRetornoGerarToken take a filled one as proof that this
    // request brought it.
    m_token.clear();
    r.ArquivoEnvio = PedidoDoToken();
}

void TVIVoNFSeProvidereISS::TratarRetornoGerarToken(TNFSeGerarTokenResponse &r)
{
    QString erro;
    // Called only for the error text. On success the reply holds the mask, which would pass for a
    // token, so the value comes from m_token.
    TokenDaResposta(r.ArquivoRetorno, &erro);
    if (!erro.isEmpty())
        r.Erro(u"X999"_s, erro);
    else if (m_token.trimmed().isEmpty())
        r.Erro(u"X999"_s, u"A prefeitura não forneceu o token de acesso."_s);
    else
        r.Token = m_token;
    r.Sucesso = r.Erros.isEmpty();
}

void TVIVoNFSeProvidereISS::PrepararEmitir(TNFSeEmiteResponse &r)
{
    // Checked even when a token is already held, and before the base class prepares the batch,
    // because the send may have to request a token with this key.
    if (Configuracoes().Geral().Emitente.WSChaveAcesso().trimmed().isEmpty()) {
        r.Erro(u"X124"_s, u"Emitente.WSChaveAcesso não informada."_s);
        return;
    }
    TVIVoNFSeProviderProprio::PrepararEmitir(r);
}

void TVIVoNFSeProvidereISS::GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params)
{
    QString notas = params.Xml;
    // Two notes arrive as {A},{B}, and leave as {"Notas":[{A},{B}]}; with the last comma left in,
    // the array would not be valid JSON.
    if (notas.endsWith(u','))
        notas.chop(1);
    const QByteArray json = "{\"Notas\":[" + notas.toUtf8() + "]}";
    // Only raw line breaks are removed; an escaped one inside a JSON string is a backslash and a
    // letter, and stays. The text is turned into Windows-1252 before Base64, so the decoded bytes
    // are in that encoding and not in UTF-8.
    r.ArquivoEnvio = QString::fromLatin1(ParaWindows1252(QString::fromUtf8(json).remove(u'\r').remove(u'\n')).toBase64());
    // An earlier token request may have left its own path here.
    m_caminho = CaminhoDoLote;
}

// Any JSON reply without a message counts as accepted; nothing else is read from it, so no
// protocol or note number reaches the response here.
void TVIVoNFSeProvidereISS::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    if (r.ArquivoRetorno.trimmed().isEmpty()) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        return;
    }
    bool json = false;
    const QString erro = erroDaResposta(r.ArquivoRetorno, &json);
    // Quotes at most 300 characters, enough to recognise an error page without filling the message
    // with it.
    if (!json)
        r.Erro(u"X999"_s, u"Resposta inesperada do sistema: "_s + r.ArquivoRetorno.trimmed().left(300));
    else if (!erro.isEmpty())
        r.Erro(u"X999"_s, erro);
    // Errors already in the response from earlier steps also keep this false.
    r.Sucesso = r.Erros.isEmpty();
}

} // namespace vx::nfse
