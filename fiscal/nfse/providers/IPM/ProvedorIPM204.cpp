/*
 * Talks to the IPM service that uses the ABRASF 2.04 layout: SOAP 1.1 requests with a Basic login,
 * where most message building and reading is left to the ABRASF v2 base class. A preparation first
 * checks the login, then fills the request. The transport made by CriarTransporte rewraps that
 * request for the wire and reduces the reply to one plain element, turning JSON, plain text or a
 * bare "retorno" into the message list of the layout. The reading methods then work on that
 * cleaned text and match the returned notes to the note list. The writer at the end adds the
 * tax-reform groups to each RPS.
 */
#include "fiscal/nfse/providers/IPM/ProvedorIPM204.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/FormasDoFio.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/providers/comum/DefinicaoDaCidadeABRASFv2.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"
#include "fiscal/nfse/providers/IPM/ProvedorIPM.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;

namespace vx::nfse {

namespace {

// IPM's service namespace; a city entry's "ProNameSpace"/"HomNameSpace"
// replaces it.
const QString kServicoIPM = u"http://ws.ipm.com.br/nfse"_s;

// The request element of each operation and the reply element inside "return".
struct OperacaoIPM
{
    // `elemento` names the request both in the SOAP body and in the action; `resposta` is what
    // Enviar looks for in the reply.
    QString elemento, resposta;
    // True for the operations that issue notes. Only these carry the test mark outside production;
    // a cancellation or a query goes without it.
    bool envio;
};
// Keys are matched exactly, case included. A name that is not in the table gives an entry with an
// empty `elemento`, which Enviar uses to refuse the call before anything is sent.
OperacaoIPM operacao(const QString &nome)
{
    static const QHash<QString, OperacaoIPM> t{
        {u"RecepcionarLoteRps"_s, {u"EnviarLoteRpsEnvio"_s, u"EnviarLoteRpsResposta"_s, true}},
        {u"RecepcionarLoteRpsSincrono"_s, {u"EnviarLoteRpsSincronoEnvio"_s, u"EnviarLoteRpsSincronoResposta"_s, true}},
        {u"GerarNfse"_s, {u"GerarNfseEnvio"_s, u"GerarNfseResposta"_s, true}},
        {u"SubstituirNfse"_s, {u"SubstituirNfseEnvio"_s, u"SubstituirNfseResposta"_s, true}},
        {u"ConsultarNfsePorRps"_s, {u"ConsultarNfseRpsEnvio"_s, u"ConsultarNFSePorRpsResposta"_s, false}},
        {u"CancelarNfse"_s, {u"CancelarNfseEnvio"_s, u"CancelarNfseResposta"_s, false}},
        {u"ConsultarLoteRps"_s, {u"ConsultarLoteRpsEnvio"_s, u"ConsultarLoteRpsResposta"_s, false}},
        {u"ConsultarNfsePorFaixa"_s, {u"ConsultarNfseFaixaEnvio"_s, u"ConsultarNfseFaixaResposta"_s, false}},
        {u"ConsultarNfseServicoPrestado"_s,
         {u"ConsultarNfseServicoPrestadoEnvio"_s, u"ConsultarNfseServicoPrestadoResposta"_s, false}},
    };
    return t.value(nome);
}

} // namespace

// The layout line is dereferenced here, so it must already be set in the general configuration
// when the provider is built. A city definition that was given takes the place of DefinicaoPadrao.
TVIVoNFSeProviderIPM204::TVIVoNFSeProviderIPM204(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : TVIVoNFSeProviderABRASFv2(*c.Geral().Linha(), c, ssl, DefinicaoOuPadrao(d, DefinicaoPadrao())),
      m_ssl(ssl)
{
    TConfigGeral &g = ConfigGeral();
    // The caller is identified by user and password in the Basic header, not by a certificate on
    // the connection; CriarTransporte switches the same option off on the SSL object.
    g.UseCertificateHTTP = false;
    // Two characters, a backslash and an "n", not a real line break.
    g.QuebradeLinha = u"\\n"_s;
    // PrepararConsultaNFSeporFaixa reads this flag to complete a range that has only its first
    // number.
    g.ConsultaPorFaixaPreencherNumNfseFinal = true;
    g.Autenticacao.RequerLogin = true;
    ConfigWebServices.AtribVerLote.clear();
    ConfigMsgDados.GerarPrestadorLoteRps = true;
}

// Builds the default definition as INI text. In the sections added by the loop, the section name
// is what ConfigMsgDados.Mensagem is asked for when the query is prepared, and the "Operacao"
// value has to be a key of the table in operacao(); changing one side alone breaks the query.
QString TVIVoNFSeProviderIPM204::DefinicaoPadrao()
{
    DefinicaoDaCidadeABRASFv2 d;
    d.Versao = u"2.04"_s;
    d.PastaSchemas = u"abrasf-2/2.04"_s;
    d.Schema = u"nfse_v2-04.xsd"_s;
    d.Servicos = u"EnviarLoteAssincrono,EnviarLoteSincrono,EnviarUnitario,ConsultarLote,ConsultarRps,ConsultarFaixaNfse,"
                 u"ConsultarServicoPrestado,CancelarNfse,SubstituirNfse"_s;
    d.GeralExtra = u"RequerLogin=1\n"_s;
    d.ConsultaDeLote = true;
    QString t = d.Texto();
    // The two note queries the layout's definition does not write.
    for (const auto &[secao, raiz, operacao] :
         {std::tuple{u"ConsultarNFSePorFaixa"_s, u"ConsultarNfseFaixaEnvio"_s, u"ConsultarNfsePorFaixa"_s},
          std::tuple{u"ConsultarNFSeServicoPrestado"_s, u"ConsultarNfseServicoPrestadoEnvio"_s,
                     u"ConsultarNfseServicoPrestado"_s}})
        t += u'[' + secao + u"]\nxmlns="_s + d.NameSpace + u"\nDocElemento="_s + raiz + u"\nAssinar=0\nSchema="_s
             + d.Schema + u"\nOperacao="_s + operacao + u'\n';
    return t;
}

void TVIVoNFSeProviderIPM204::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderIPM204>(u"TVIVoNFSeProviderIPM204"_s);
}

// Returns what is between the opening and closing tags, with the tags, their prefix and their
// attributes left out. For "GerarNfseEnvio", the text <a:GerarNfseEnvio
// Id="1"><Rps/></a:GerarNfseEnvio> gives <Rps/>. The match is greedy, so it runs to the last
// closing tag of that name. An absent or self-closed element gives an empty string.
QString TVIVoNFSeProviderIPM204::ConteudoDoElemento(const QString &mensagem, const QString &elemento)
{
    const QRegularExpression e(u"<(?:[\\w.-]+:)?"_s + QRegularExpression::escape(elemento) +
                                   u"(?:\\s[^>]*)?>(.*)</(?:[\\w.-]+:)?"_s + QRegularExpression::escape(elemento) + u'>',
                               QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return e.match(mensagem).captured(1);
}

// Replaces the root of the message by one with the "net" prefix, which Enviar declares on the
// envelope; the two must keep the same prefix. The old root's attributes are lost, its xmlns
// included. The test mark has to be the first child, ahead of the message's own content.
QString TVIVoNFSeProviderIPM204::Corpo(const QString &mensagem, const QString &elemento, bool envioDeTeste)
{
    return u"<net:"_s + elemento + u'>' + (envioDeTeste ? u"<EnvioTeste>1</EnvioTeste>"_s : QString()) +
           ConteudoDoElemento(mensagem, elemento) + u"</net:"_s + elemento + u'>';
}

// Brings each form of reply to XML that the layout's reader understands. The order of the tests
// matters: JSON also has no "<" when its texts have none, so it must be recognised before the
// plain text test.
QString TVIVoNFSeProviderIPM204::AjustarRetorno(const QString &corpo)
{
    auto lista = [](const QString &codigo, const QString &mensagem) {
        return u"<ListaMensagemRetorno><MensagemRetorno><Codigo>"_s + EscaparValor(codigo) + u"</Codigo><Mensagem>"_s +
               EscaparValor(mensagem) + u"</Mensagem><Correcao></Correcao></MensagemRetorno></ListaMensagemRetorno>"_s;
    };
    const QString t = RemoverDeclaracaoXml(corpo).trimmed();
    if (t.contains(u"{\""_s) && t.contains(u"\":\""_s)) {
        const QJsonObject o = QJsonDocument::fromJson(t.toUtf8()).object();
        // JSON without a "retorno" object gives an empty reply, which listaDeNotas reports as
        // X201.
        if (!o.value(u"retorno"_s).isObject())
            return {};
        const QJsonObject r = o.value(u"retorno"_s).toObject();
        const QJsonValue c = r.value(u"code"_s);
        // The code may come as text or as a number: "12" and 12 both give "12". When it is
        // missing, toInteger() falls back to 0 and the message carries the code "0".
        return lista(c.isString() ? c.toString() : QString::number(c.toInteger()), r.value(u"msg"_s).toString());
    }
    // An empty body also ends here, as a "999" with no message text.
    if (!t.contains(u'<'))
        return lista(u"999"_s, t);
    QString x = t;
    // The cut removes the closing tag of the root along with the HTML, so it is written again:
    // <retorno><code>1</code><codigo_html>... becomes <retorno><code>1</code></retorno>.
    if (const qsizetype html = x.indexOf(u"<codigo_html>"_s); html >= 0)
        x = x.left(html) + u"</retorno>"_s;
    // Only a "retorno" that starts directly with "msg" or "code" is a refusal to convert. Named
    // accents and loose ampersands are repaired before parsing, because XML itself knows neither
    // "&eacute;" nor a bare "&".
    if (x.contains(u"<retorno><msg>"_s) || x.contains(u"<retorno><code>"_s)) {
        vx::dfe::TVIVoXmlDocument doc;
        doc.LoadFromXml(EscaparEComerciaisSoltos(DecodificarAcentosNomeados(x)));
        const vx::dfe::TVIVoXmlNode *r = ProcurarElemento(doc.Root(), u"retorno"_s);
        return lista(TextoDoFilho(r, u"code"_s), TextoDoFilho(r, u"msg"_s));
    }
    return EscaparEComerciaisSoltos(DecodificarAcentosNomeados(x));
}

// Takes out an "item" element that wraps the whole content of a CompNfse:
// <CompNfse><item><Nfse/></item></CompNfse> becomes <CompNfse><Nfse/></CompNfse>. Without this,
// the readers that look for Nfse as a direct child would not find it. Text with no such wrapper
// keeps its structure, so a second pass does no harm.
QString TVIVoNFSeProviderIPM204::SemItem(const QString &xml)
{
    static const QRegularExpression item(
        u"(<(?:[\\w.-]+:)?CompNfse(?:\\s[^>]*)?>)\\s*<(?:[\\w.-]+:)?item(?:\\s[^>]*)?>(.*?)</(?:[\\w.-]+:)?item>\\s*(</(?:[\\w.-]+:)?CompNfse>)"_s,
        QRegularExpression::DotMatchesEverythingOption);
    QString t = xml;
    t.replace(item, u"\\1\\2\\3"_s);
    // A carriage return that was escaped twice would otherwise show up in the note's text as the
    // literal characters "&#13;".
    t.replace(u"&amp;#13;"_s, u"\r\n"_s);
    return t;
}

// Enviar already unwraps what it returns; doing it here too covers a document that is read without
// having passed through the transport.
bool TVIVoNFSeProviderIPM204::LerDocumento(const QString &xml, TNFSe &nfse, TtpXML &tipo, QString &xmlTratado,
                                           TImpressaoDaNota &impressao)
{
    return TVIVoNFSeProviderABRASFv2::LerDocumento(SemItem(xml), nfse, tipo, xmlTratado, impressao);
}

// False means that the user or the password is missing and the reason is already in `r`. Each
// caller must then stop, leaving the request unprepared.
bool TVIVoNFSeProviderIPM204::credenciais(TNFSeWebserviceResponse &r)
{
    return TVIVoNFSeProviderIPM::ExigirLogin(Configuracoes().Geral().Emitente, r);
}

void TVIVoNFSeProviderIPM204::PrepararEmitir(TNFSeEmiteResponse &r)
{
    if (credenciais(r))
        TVIVoNFSeProviderABRASFv2::PrepararEmitir(r);
}
// The base reads the reply and fills the notes first; this only completes the response when the
// base left the note number empty.
void TVIVoNFSeProviderIPM204::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    TVIVoNFSeProviderABRASFv2::TratarRetornoEmitir(r);
    if (!r.NumeroNota.isEmpty())
        return;
    // The notes of this send that the reply's NFS-e reached.
    TNotasFiscais &notas = NotasOuFalha();
    // The loop does not stop at the first match, so the last note with both an XML and a number
    // gives the values: with notes 101 and 102 returned, the response shows 102.
    for (int i = 0; i < notas.Count(); ++i) {
        const TNFSe &n = notas.Items(i).NFSe();
        if (!notas.Items(i).XmlNfse().isEmpty() && !n.Numero.isEmpty()) {
            r.NumeroNota = n.Numero;
            r.CodigoVerificacao = n.CodigoVerificacao;
        }
    }
}

void TVIVoNFSeProviderIPM204::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    if (credenciais(r))
        TVIVoNFSeProviderABRASFv2::PrepararCancelaNFSe(r);
}
void TVIVoNFSeProviderIPM204::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    if (credenciais(r))
        TVIVoNFSeProviderABRASFv2::PrepararConsultaNFSeporRps(r);
}

// Parses the reply and collects its CompNfse nodes. The nodes belong to `doc`, so the caller owns
// it and must keep it alive while using `notas`. A null return leaves `notas` empty and at least
// one error in `r`; callers just return.
const vx::dfe::TVIVoXmlNode *TVIVoNFSeProviderIPM204::listaDeNotas(vx::dfe::TVIVoXmlDocument &doc,
                                                                   TNFSeWebserviceResponse &r,
                                                                   std::vector<const vx::dfe::TVIVoXmlNode *> &notas)
{
    notas.clear();
    if (r.ArquivoRetorno.trimmed().isEmpty()) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        return nullptr;
    }
    const vx::dfe::TVIVoXmlNode *raiz = nullptr;
    try {
        raiz = lerMensagens(doc, r);
    } catch (const std::exception &e) {
        r.Erro(u"X999"_s, u"Erro de Conexão: "_s + QString::fromUtf8(e.what()));
        return nullptr;
    }
    // The general message is added only when nothing more exact was recorded during parsing.
    if (!raiz) {
        if (r.Erros.isEmpty())
            r.Erro(u"X999"_s, u"Erro de Conexão: o retorno não é um XML válido."_s);
        return nullptr;
    }
    // The list may be the root itself or lie anywhere below it; namespaces are ignored in both
    // cases.
    const vx::dfe::TVIVoXmlNode *lista = raiz->LocalName() == u"ListaNfse"_s ? raiz : vx::dfe::FindInTreeAnyNs(raiz, u"ListaNfse"_s);
    if (!lista) {
        r.Erro(u"X202"_s, u"Lista de NFSe não encontrada! (ListaNfse)"_s);
        return nullptr;
    }
    // Only direct children count, so a CompNfse nested deeper in another element is not taken as a
    // note of the list.
    for (const vx::dfe::TVIVoXmlNode *n : lista->Elements())
        if (n->LocalName() == u"CompNfse"_s)
            notas.push_back(n);
    if (notas.empty()) {
        r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
        return nullptr;
    }
    return lista;
}

// Reads the batch situation on its own, then the notes. Unlike lerNotasPorNumero, it stops at the
// first entry that cannot be read; the notes handled before it stay loaded and saved.
void TVIVoNFSeProviderIPM204::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    std::vector<const vx::dfe::TVIVoXmlNode *> notas;
    // The situation comes first: a batch still in process has no list.
    if (!r.ArquivoRetorno.trimmed().isEmpty()) {
        // A document apart from `doc`, since this first reading may fail without ending the
        // method.
        vx::dfe::TVIVoXmlDocument d;
        try {
            d.LoadFromXml(r.ArquivoRetorno);
            // The situation is accepted under either of two element names, and the second is tried
            // only when the first is absent or empty.
            r.Situacao = TextoDoFilho(d.Root(), u"Situacao"_s);
            if (r.Situacao.isEmpty())
                r.Situacao = TextoDoFilho(d.Root(), u"SituacaoLoteRps"_s);
        } catch (const std::exception &) {
            // Read below, where a reply that does not parse is recorded.
        }
    }
    if (!listaDeNotas(doc, r, notas))
        return;
    // Messages that came along with the list count as errors, so a reply can bring notes and still
    // not be a success.
    r.Sucesso = r.Erros.isEmpty();
    TNotasFiscais *lista = NotasFiscais();
    for (const vx::dfe::TVIVoXmlNode *comp : notas) {
        if (!comp->Childrens().FindAnyNs(u"Nfse"_s)) {
            r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
            return;
        }
        const QString xml = comp->OuterXml();
        // The entry is read into a temporary note because its RPS and NFS-e numbers are needed to
        // find which note of the list it belongs to.
        TNFSe lida;
        TtpXML tipo = TtpXML::txmlNFSe;
        QString tratado;
        if (!LerXML(xml, lida, tipo, tratado) || lida.Numero.isEmpty()) {
            r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
            return;
        }
        TNotaFiscal *nota = nullptr;
        if (lista) {
            // The RPS number is tried first, since a note that was just sent may not have its
            // NFS-e number yet. The NFS-e number is the second choice, also when the entry names
            // no RPS.
            nota = lida.IdentificacaoRps.Numero.isEmpty() ? nullptr : lista->FindByRps(lida.IdentificacaoRps.Numero);
            if (!nota)
                nota = lista->FindByNFSe(lida.Numero);
        }
        SalvarXmlNfse(CarregarXmlNfse(nota, xml));
        // Each note read overwrites these two values, so the last one remains, and the situation
        // taken from the reply is replaced.
        r.CodigoVerificacao = lida.CodigoVerificacao;
        r.Situacao = u"4"_s;
    }
}

// Each check returns before ArquivoEnvio is written, so a refused query leaves no request behind.
void TVIVoNFSeProviderIPM204::PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r)
{
    if (!credenciais(r))
        return;
    TInfConsultaNFSe &c = r.InfConsultaNFSe;
    if (c.NumeroIniNFSe.trimmed().isEmpty()) {
        r.Erro(u"X105"_s, u"Número Inicial da NFSe não informado."_s);
        return;
    }
    // A query of one number asks the range of that number alone.
    if (c.NumeroFinNFSe.trimmed().isEmpty() && ConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal)
        c.NumeroFinNFSe = c.NumeroIniNFSe;
    // Reached with an empty value only when the completion above is switched off in the
    // configuration.
    if (c.NumeroFinNFSe.trimmed().isEmpty()) {
        r.Erro(u"X106"_s, u"Número Final da NFSe não informado."_s);
        return;
    }
    const QString prestador = IdentificacaoDoEmitente(r);
    if (prestador.isEmpty())
        return;
    const TDocElement *e = ConfigMsgDados.Mensagem(u"ConsultarNFSePorFaixa"_s);
    // The namespace comes from the definition's section for this query. It belongs to the message
    // as built here; Corpo later keeps just the content of the root element.
    const QString ns = e && !e->xmlns.isEmpty() ? u" xmlns=\""_s + e->xmlns + u'"' : QString();
    r.Metodo = TMetodo::tmConsultarNFSePorFaixa;
    // The numbers are trimmed here because the final one may be a raw copy of the first. A page of
    // 0 or below is sent as page 1.
    r.ArquivoEnvio = u"<ConsultarNfseFaixaEnvio"_s + ns + u"><Prestador>"_s + prestador
                     + u"</Prestador><Faixa><NumeroNfseInicial>"_s + EscaparValor(c.NumeroIniNFSe.trimmed())
                     + u"</NumeroNfseInicial><NumeroNfseFinal>"_s + EscaparValor(c.NumeroFinNFSe.trimmed())
                     + u"</NumeroNfseFinal></Faixa><Pagina>"_s + QString::number(qMax(1, c.Pagina))
                     + u"</Pagina></ConsultarNfseFaixaEnvio>"_s;
}

void TVIVoNFSeProviderIPM204::PrepararConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse &r)
{
    if (!credenciais(r))
        return;
    QString conteudo;
    // The filters of the query are checked and written by the shared helper, which receives the
    // issuer's identification as a function to call; on false there is nothing to send.
    if (!ConteudoDaConsultaDePrestados(r, [&] { return IdentificacaoDoEmitente(r); }, conteudo))
        return;
    const TDocElement *e = ConfigMsgDados.Mensagem(u"ConsultarNFSeServicoPrestado"_s);
    const QString ns = e && !e->xmlns.isEmpty() ? u" xmlns=\""_s + e->xmlns + u'"' : QString();
    r.Metodo = TMetodo::tmConsultarNFSeServicoPrestado;
    r.ArquivoEnvio = u"<ConsultarNfseServicoPrestadoEnvio"_s + ns + u'>' + conteudo + u"<Pagina>"_s
                     + QString::number(qMax(1, r.InfConsultaNFSe.Pagina)) + u"</Pagina></ConsultarNfseServicoPrestadoEnvio>"_s;
}

// Shared by both note queries. The list is emptied before the reply is examined, so after a failed
// query it holds no notes from an earlier one.
void TVIVoNFSeProviderIPM204::lerNotasPorNumero(TNFSeConsultaNFSeResponse &r)
{
    TNotasFiscais *lista = NotasFiscais();
    if (lista)
        lista->Clear();
    vx::dfe::TVIVoXmlDocument doc;
    std::vector<const vx::dfe::TVIVoXmlNode *> notas;
    if (!listaDeNotas(doc, r, notas))
        return;
    r.Sucesso = r.Erros.isEmpty();
    for (const vx::dfe::TVIVoXmlNode *comp : notas) {
        // Follows Nfse, InfNfse and Numero one level at a time; a step that is missing leaves the
        // number empty and leads to the error below, not to a null access.
        const vx::dfe::TVIVoXmlNode *nfse = comp->Childrens().FindAnyNs(u"Nfse"_s);
        const vx::dfe::TVIVoXmlNode *inf = nfse ? nfse->Childrens().FindAnyNs(u"InfNfse"_s) : nullptr;
        const QString numero = inf ? TextoDoFilho(inf, u"Numero"_s).trimmed() : QString();
        if (numero.isEmpty()) {
            // The city sent an entry that names no note: said, not skipped,
            // and the whole notes after it are still read.
            r.Erro(u"X999"_s, u"A NFS-e retornada na posição %1 não tem número (Numero)."_s.arg(
                                  std::find(notas.begin(), notas.end(), comp) - notas.begin() + 1));
            // Needed because success was decided before the loop, when this entry had not been
            // looked at yet.
            r.Sucesso = false;
            continue;
        }
        // As the list was cleared at the start, a note found by number can only come from an
        // earlier entry of this same reply.
        SalvarXmlNfse(CarregarXmlNfse(lista ? lista->FindByNFSe(numero) : nullptr, comp->OuterXml()));
    }
}

void TVIVoNFSeProviderIPM204::TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r) { lerNotasPorNumero(r); }

void TVIVoNFSeProviderIPM204::TratarRetornoConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse &r)
{
    lerNotasPorNumero(r);
}

namespace {

// IPM's SOAP 1.1 call: the body of the operation, the Basic header with
// the call's own headers, the reply cleaned as the own layout's and the
// operation's reply element taken out of "return". The saved copy has the
// password masked; the header never reaches it.
class TransporteIPM204 : public ITransporteNFSe
{
public:
    // Keeps a reference to the SSL object, which must outlive the transport; the texts are its own
    // copies.
    TransporteIPM204(vx::dfe::TDFeSSL &ssl, QString ns, bool teste, QString usuario, QString senha)
        : m_ssl(ssl), m_ns(std::move(ns)), m_teste(teste), m_usuario(std::move(usuario)), m_senha(std::move(senha))
    {
    }
    QString Enviar(const ChamadaNFSe &c) override
    {
        // Both saved copies are cleared first, so a call that throws does not leave the previous
        // call's texts behind.
        m_envio.clear();
        m_retorno.clear();
        const OperacaoIPM o = operacao(c.Operacao);
        if (o.elemento.isEmpty())
            throw EVIVoNFSeException(u"Serviço %1 não implementado para este provedor."_s.arg(c.Operacao));
        DadosDoFio d;
        // The test mark needs both conditions: outside production GerarNfse gets it, CancelarNfse
        // does not.
        d.Mensagem = TVIVoNFSeProviderIPM204::Corpo(c.Mensagem, o.elemento, m_teste && o.envio);
        // The action is made of the namespace, "#" and the request element, as in
        // "#GerarNfseEnvio", and not of the operation's name.
        d.Acao = m_ns + u'#' + o.elemento;
        d.NameSpaces = {u"xmlns:net=\""_s + TransporteSoapDaCidade::ComoAtributo(m_ns) + u'"'};
        d.MimeType = u"text/xml"_s;
        PedidoNoFio p = PrepararEnvio(TFormaDoFio::Soap11, d);
        // User and password are turned into Windows-1252 bytes before Base64, so an accented
        // letter takes one byte there and not the two of UTF-8.
        p.Cabecalhos.append({QByteArrayLiteral("Authorization"),
                             "Basic " + ParaWindows1252(m_usuario + u':' + m_senha).toBase64()});
        // Stored before posting, so the copy of the request exists even when the connection fails.
        m_envio = QString::fromUtf8(Mascarar(p.CopiaParaSalvar, {m_senha}));
        PostarPedido(m_ssl, p, c.URL, m_retorno);
        // A page or a line of text instead of an envelope is the system's refusal.
        const bool envelope = m_retorno.contains(u"Envelope"_s);
        // Named accents are decoded before the body is extracted, since they are not valid
        // entities in plain XML and would make the envelope unreadable.
        const QString limpo = TVIVoNFSeProviderIPM204::AjustarRetorno(
            envelope ? ExtrairConteudoBody(TFormaDoFio::Soap11, DecodificarAcentosNomeados(m_retorno)) : m_retorno);
        vx::dfe::TVIVoXmlDocument doc;
        // The extra root lets a reply with several top-level elements, or with none, be parsed as
        // one document.
        doc.LoadFromXml(u"<corpo>"_s + limpo + u"</corpo>"_s);
        const vx::dfe::TVIVoXmlNode *r = vx::dfe::FindInTreeAnyNs(doc.Root(), o.resposta);
        // When the reply element is not there, as with a refusal that AjustarRetorno turned into a
        // message list, the cleaned text itself is returned so that its messages still reach the
        // reader.
        return TVIVoNFSeProviderIPM204::SemItem(r ? r->OuterXml() : limpo);
    }

private:
    vx::dfe::TDFeSSL &m_ssl;
    // Used for the "net" prefix and for the action, which therefore always agree.
    QString m_ns;
    bool m_teste;
    QString m_usuario, m_senha;
};

} // namespace

// Any environment other than production counts as test and takes the test settings. The namespace
// falls back to the default when the city's entry has none, and the credentials are trimmed as the
// header would send stray spaces as part of them.
std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderIPM204::CriarTransporte()
{
    m_ssl.UseCertificateHTTP = false;
    const TEmitenteConfNFSe &e = Configuracoes().Geral().Emitente;
    const bool producao = Configuracoes().WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao;
    const TWebserviceInfo &info = producao ? ConfigWebServices.Producao : ConfigWebServices.Homologacao;
    return std::make_unique<TransporteIPM204>(m_ssl, info.NameSpace.isEmpty() ? kServicoIPM : info.NameSpace, !producao,
                                              e.WSUser.trimmed(), e.WSSenha().trimmed());
}

std::unique_ptr<TNFSeW_ABRASFv2> TVIVoNFSeProviderIPM204::NovoEscritor(TNFSe &nfse)
{
    return std::make_unique<TNFSeW_IPM204>(*this, nfse);
}

TNFSeW_IPM204::TNFSeW_IPM204(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    // While the base constructor runs, a virtual call cannot reach this class yet, so the settings
    // of this layout are applied here.
    TNFSeW_IPM204::Configuracao();
}

// Lets the base write the whole RPS, then adds up to two groups to the finished tree. The result
// is the base's own; without a declaration element the tree is left as it is.
bool TNFSeW_IPM204::GerarXml()
{
    const bool ok = TNFSeW_ABRASFv2::GerarXml();
    vx::dfe::TVIVoXmlNode *raiz = Document().Root();
    vx::dfe::TVIVoXmlNode *inf = raiz ? raiz->Childrens().FindAnyNs(u"InfDeclaracaoPrestacaoServico"_s) : nullptr;
    if (!inf)
        return ok;
    const TIBSCBSNfse &emitido = NFSe.infNFSe.IBSCBS;
    // The values of an issued note go in as the last child of Servico, and only when the reduction
    // or the base is above zero, so an ordinary RPS does not get an empty group.
    if (vx::dfe::TVIVoXmlNode *servico = inf->Childrens().FindAnyNs(u"Servico"_s);
        servico && (emitido.pRedutor > Decimal() || emitido.valores.vBC > Decimal()))
        servico->AppendChild(TVIVoNFSeProviderIPM::GerarIBSCBSEmitido(*this, emitido));
    const TIBSCBSDPS &ib = NFSe.IBSCBS;
    // One filled field is enough to write the group: the recipient's name, one of the property's
    // identifiers or postal codes, or a tax situation.
    if (!ib.dest.xNome.isEmpty() || !ib.imovel.cCIB.isEmpty() || !ib.imovel.ender.CEP.isEmpty() ||
        !ib.imovel.ender.endExt.cEndPost.isEmpty() || ib.valores.trib.gIBSCBS.CST != TCSTIBSCBS::cstNenhum) {
        // Right after the declaration, before a signature it may carry.
        auto grupo = GerarXMLIBSCBSDPS(ib);
        std::vector<vx::dfe::TVIVoXmlNode *> irmaos = raiz->Elements();
        vx::dfe::TVIVoXmlNode *depois = nullptr;
        // Looks for the element that follows the declaration. With a declaration and a signature,
        // `depois` is the signature and the group goes between them; when the declaration is last
        // it stays null and the group is appended. The bound k + 1 keeps the look-ahead inside the
        // vector.
        for (std::size_t k = 0; k + 1 < irmaos.size(); ++k)
            if (irmaos[k] == inf)
                depois = irmaos[k + 1];
        if (depois)
            raiz->InsertBefore(std::move(grupo), depois);
        else
            raiz->AppendChild(std::move(grupo));
    }
    return ok;
}

void TNFSeW_IPM204::Configuracao()
{
    // The base settings come first, so that the values below have the last word.
    TNFSeW_ABRASFv2::Configuracao();
    FormatoAliq = vx::dfe::TVIVoTipoCampo::tcDe2;
    NrOcorrInformacoesComplemetares = 0;
    NrOcorrCodigoPaisTomador = -1;
    TagTomador = u"TomadorServico"_s;
    NrOcorrtpOper = -1;
    NrOcorrindDest = -1;
    GerarDest = false;
    GerargReeRepRes = false;
    NrOcorrCodTribMun_1 = NrOcorrDiscriminacao_1 = NrOcorrCodigoMunic_1 = -1;
    NrOcorrCodTribMun_2 = NrOcorrDiscriminacao_2 = NrOcorrCodigoMunic_2 = 0;
}

} // namespace vx::nfse
