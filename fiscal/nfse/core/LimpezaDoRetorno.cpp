#include "fiscal/nfse/core/LimpezaDoRetorno.h"

#include "fiscal/nfse/core/NosXml.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <utility>
#include <vector>

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

namespace {

// The accented letters some cities send as HTML named entities, which XML
// does not know.
const std::pair<const char16_t *, const char16_t *> kAcentos[] = {
    {u"aacute", u"á"}, {u"Aacute", u"Á"}, {u"acirc", u"â"},  {u"Acirc", u"Â"},  {u"atilde", u"ã"}, {u"Atilde", u"Ã"},
    {u"agrave", u"à"}, {u"Agrave", u"À"}, {u"eacute", u"é"}, {u"Eacute", u"É"}, {u"ecirc", u"ê"},  {u"Ecirc", u"Ê"},
    {u"iacute", u"í"}, {u"Iacute", u"Í"}, {u"oacute", u"ó"}, {u"Oacute", u"Ó"}, {u"otilde", u"õ"}, {u"Otilde", u"Õ"},
    {u"ocirc", u"ô"},  {u"Ocirc", u"Ô"},  {u"uacute", u"ú"}, {u"Uacute", u"Ú"}, {u"uuml", u"ü"},   {u"Uuml", u"Ü"},
    {u"ccedil", u"ç"}, {u"Ccedil", u"Ç"},
};

QString semAcentosNomeados(QString t)
{
    for (const auto &[nome, letra] : kAcentos)
        t.replace(u'&' + QString::fromUtf16(nome) + u';', QString::fromUtf16(letra));
    return t;
}

// The first element, depth first, that holds only text and whose text is
// markup: the message a reply carries escaped.
const TVIVoXmlNode *mensagemEscapada(const TVIVoXmlNode *raiz)
{
    std::vector<const TVIVoXmlNode *> pilha{raiz};
    while (!pilha.empty()) {
        const TVIVoXmlNode *n = pilha.back();
        pilha.pop_back();
        if (!n || n->NodeType() != vx::dfe::TVIVoXmlNodeType::ntElement)
            continue;
        if (!TemElementos(n)) {
            const QString t = n->Content().trimmed();
            // Markup, or markup escaped once more.
            if ((t.startsWith(u'<') && t.endsWith(u'>')) || (t.startsWith(u"&lt;"_s) && t.endsWith(u"&gt;"_s)))
                return n;
            continue;
        }
        for (int i = n->Childrens().Count() - 1; i >= 0; --i)
            pilha.push_back(n->Childrens().Items(i));
    }
    return nullptr;
}

QString decodificarComoTexto(QString t)
{
    for (const auto &[de, para] : {std::pair{u"&amp;", u"&"}, std::pair{u"&lt;", u"<"}, std::pair{u"&gt;", u">"},
                                   std::pair{u"&quot;", u"\""}, std::pair{u"&#39;", u"'"}, std::pair{u"&#45;", u"-"}})
        t.replace(QString::fromUtf16(de), QString::fromUtf16(para));
    return t.replace(u"&apos;"_s, u"'"_s);
}

} // namespace

QString RemoverCDATA(const QString &texto)
{
    // The message a section carries may open with its own declaration, which
    // would sit inside the reply's markup once the section is gone.
    static const QRegularExpression declaracao(u"<!\\[CDATA\\[\\s*<\\?xml[^>]*\\?>"_s);
    return QString(texto).replace(declaracao, u"<![CDATA["_s).remove(u"<![CDATA["_s).remove(u"]]>"_s);
}

QString MarcarQuebrasDeLinha(const QString &texto, const QString &marcador)
{
    // A CR reference that already stands before the marker is one break, not two.
    // Taking the body out of the envelope parses it and writes it again, which
    // turns the reference into "&#13;" (or the CR itself): the same break.
    QString t = texto;
    for (const QString &cr : {u"&#xd;"_s, u"&#13;"_s, u"\r"_s})
        t.replace(cr + marcador, marcador);
    for (const QString &cr : {u"&#xd;"_s, u"&#13;"_s, u"\r"_s})
        t.replace(cr, marcador);
    return t.replace(u'\n', marcador);
}

QString EscaparEComerciaisSoltos(const QString &texto)
{
    // Only an "&" that starts no reference: "&amp;", "&#233;" and "&#xE9;"
    // stay the characters they stand for ("&#X…" is no reference in XML).
    static const QRegularExpression solto(u"&(?!(?:[A-Za-z][A-Za-z0-9]*|#[0-9]+|#x[0-9A-Fa-f]+);)"_s);
    return QString(texto).replace(solto, u"&amp;"_s);
}

QString RemoverAcentos(const QString &texto)
{
    const QString decomposto = texto.normalized(QString::NormalizationForm_D);
    QString t;
    t.reserve(decomposto.size());
    for (const QChar c : decomposto) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        const char16_t u = c.unicode();
        t += (u == u'\b' || u == u'\n' || u == u'\r' || (u >= u' ' && u <= u'~')) ? c : QChar(u' ');
    }
    return t;
}

QString ConverterRetornoParaUTF8(const QString &texto)
{
    static const QRegularExpression declaracao(u"<\\?xml[^>]*\\?>"_s);
    QString t = texto;
    const QRegularExpressionMatch m = declaracao.match(t);
    if (m.hasMatch())
        t.remove(m.capturedStart(), m.capturedLength());
    if (t.contains(u'<') && t.contains(u'>'))
        t.prepend(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_s);
    return t;
}

QString DecodificarEntidadesXml(const QString &texto)
{
    const QString t = semAcentosNomeados(texto);
    QString corpo = RemoverDeclaracaoXml(t);
    // A fragment or a bare escaped message parses inside a root of its own.
    try {
        vx::dfe::TVIVoXmlDocument doc;
        doc.LoadFromXml(u"<vx-retorno>"_s + corpo + u"</vx-retorno>"_s, vx::dfe::XmlParseLimits::documentoFiscal());
        if (const TVIVoXmlNode *m = mensagemEscapada(doc.Root())) {
            const QString conteudo = m->Content().trimmed();
            // The escaped message may itself hold a named accent ("&ccedil;").
            return conteudo.startsWith(u'<') ? semAcentosNomeados(conteudo) : DecodificarEntidadesXml(conteudo);
        }
        // Markup without an escaped message is already the reply.
        return t;
    } catch (const std::exception &) {
        return decodificarComoTexto(t);
    }
}

QString ListaDeErroDoTexto(const QString &texto)
{
    return u"<a><ListaMensagemRetorno><MensagemRetorno><Codigo></Codigo><Mensagem>"_s + texto.toHtmlEscaped() +
           u"</Mensagem><Correcao></Correcao></MensagemRetorno></ListaMensagemRetorno></a>"_s;
}

bool EPaginaHtml(const QString &retorno)
{
    // Past a declaration, comments and blanks, the first markup names it.
    static const QRegularExpression inicio(
        u"^\\s*(?:<\\?[^>]*\\?>\\s*)?(?:<!--.*?-->\\s*)*<(!DOCTYPE\\s+html\\b|html[\\s>])"_s,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return inicio.match(retorno).hasMatch();
}

namespace {

// The text of a stretch of HTML: tags out, the entities an HTML page uses
// decoded, blanks collapsed.
QString textoDoHtml(const QString &html)
{
    static const QRegularExpression tag(u"<[^>]*>"_s);
    static const QRegularExpression brancos(u"\\s+"_s);
    QString t = html;
    t.remove(tag);
    t = decodificarComoTexto(semAcentosNomeados(t.replace(u"&nbsp;"_s, u" "_s)));
    return t.replace(brancos, u" "_s).trimmed();
}

// The inner HTML of the first element the pattern opens, up to the next
// closing tag of that element; empty when there is none.
QString primeiro(const QString &pagina, const QString &abertura, const QString &fechamento)
{
    const QRegularExpression abre(abertura, QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = abre.match(pagina);
    if (!m.hasMatch())
        return {};
    const qsizetype fim = pagina.indexOf(fechamento, m.capturedEnd(), Qt::CaseInsensitive);
    return pagina.mid(m.capturedEnd(), fim < 0 ? -1 : fim - m.capturedEnd());
}

QString paginaComoErro(const QString &pagina, bool porH1)
{
    QString texto = porH1 ? textoDoHtml(primeiro(pagina, u"<h1(?:\\s[^>]*)?>"_s, u"</h1>"_s))
                          : textoDoHtml(primeiro(pagina, u"<div\\s+class=\"error\"\\s*>"_s, u"</div>"_s));
    // A page without that element still tells something: its title, else
    // its text. An empty message would be no error at all, and the page
    // would read as an answer without errors.
    if (texto.isEmpty())
        texto = textoDoHtml(primeiro(pagina, u"<title(?:\\s[^>]*)?>"_s, u"</title>"_s));
    if (texto.isEmpty())
        texto = textoDoHtml(primeiro(pagina, u"<body(?:\\s[^>]*)?>"_s, u"</body>"_s));
    if (texto.isEmpty())
        texto = u"O webservice da prefeitura respondeu com uma página HTML sem mensagem."_s;
    return ListaDeErroDoTexto(texto);
}

} // namespace

const QStringList &PassosDeLimpeza()
{
    static const QStringList passos = {u"base"_s, u"ConverterRetornoParaUTF8"_s, u"RemoverDeclaracaoXml"_s,
                                       u"DecodificarEntidadesXml"_s, u"RemoverEspacosEntreTags"_s,
                                       u"NormalizarQuebrasDeLinha"_s, u"RemoverPrefixosNFSe"_s,
                                       u"PaginaDeErroHtml"_s, u"PaginaDeErroHtmlH1"_s,
                                       u"RemoverCDATA"_s, u"MarcarQuebrasDeLinha"_s, u"EscaparEComerciaisSoltos"_s,
                                       u"RemoverAcentos"_s, u"TextoComoMensagem"_s};
    return passos;
}

QString AplicarLimpeza(const QStringList &cadeia, const QString &retorno, TFormaDoFio forma, const QString &quebra)
{
    QString t = retorno;
    for (const QString &bruto : cadeia) {
        const QString passo = bruto.trimmed();
        if (passo == u"base"_s) {
            try {
                t = ExtrairConteudoBody(forma, t);
            } catch (const std::exception &) {
                // A reply without an envelope is the message itself.
            }
        } else if (passo == u"ConverterRetornoParaUTF8"_s)
            t = ConverterRetornoParaUTF8(t);
        else if (passo == u"RemoverDeclaracaoXml"_s) {
            static const QRegularExpression instrucao(u"<\\?.*?\\?>"_s, QRegularExpression::DotMatchesEverythingOption);
            const QRegularExpressionMatch m = instrucao.match(t);
            if (m.hasMatch())
                t.remove(m.capturedStart(), m.capturedLength());
        } else if (passo == u"DecodificarEntidadesXml"_s)
            t = DecodificarEntidadesXml(t);
        else if (passo == u"RemoverEspacosEntreTags"_s)
            t = vx::dfe::RemoverEspacosEntreTags(t);
        else if (passo == u"NormalizarQuebrasDeLinha"_s)
            t = vx::dfe::NormalizarQuebrasDeLinha(t);
        else if (passo == u"RemoverPrefixosNFSe"_s)
            t = vx::dfe::RemoverPrefixosNFSe(t);
        else if (passo == u"PaginaDeErroHtml"_s || passo == u"PaginaDeErroHtmlH1"_s) {
            // The list is final: a later decoding would read its escaped
            // text as markup.
            if (EPaginaHtml(t))
                return paginaComoErro(t, passo == u"PaginaDeErroHtmlH1"_s);
        }
        else if (passo == u"RemoverCDATA"_s)
            t = RemoverCDATA(t);
        else if (passo == u"MarcarQuebrasDeLinha"_s)
            t = MarcarQuebrasDeLinha(t, quebra);
        else if (passo == u"EscaparEComerciaisSoltos"_s)
            t = EscaparEComerciaisSoltos(t);
        else if (passo == u"RemoverAcentos"_s)
            t = RemoverAcentos(t);
        else if (passo == u"TextoComoMensagem"_s) {
            // A city that answers a bare text (no markup at all) is telling
            // an error: it reaches the shop as the reply's one message.
            if (!t.contains(u'<') || !t.contains(u'>'))
                return u"<a><ListaMensagemRetorno><MensagemRetorno><Codigo></Codigo><Mensagem>"_s
                       + decodificarComoTexto(semAcentosNomeados(t.trimmed())).toHtmlEscaped()
                       + u"</Mensagem><Correcao></Correcao></MensagemRetorno></ListaMensagemRetorno></a>"_s;
        } else if (!passo.isEmpty())
            throw EVIVoNFSeException(u"Passo de limpeza do retorno desconhecido: %1."_s.arg(passo));
    }
    return t;
}

TPortador PortadorDoTexto(const QString &texto)
{
    const QString t = texto.trimmed().toLower();
    if (t == u"cdata"_s)
        return TPortador::CDATA;
    if (t == u"escapado"_s)
        return TPortador::Escapado;
    if (t == u"cabecalho+dados"_s)
        return TPortador::CabecalhoEDados;
    if (t == u"cabecalho+dados-escapados"_s)
        return TPortador::CabecalhoEDadosEscapados;
    if (t == u"direto"_s)
        return TPortador::Direto;
    if (t == u"arg0+arg1"_s)
        return TPortador::Arg0Arg1;
    if (t == u"conteudo"_s)
        return TPortador::Conteudo;
    if (t == u"filhos"_s)
        return TPortador::Filhos;
    throw EVIVoNFSeException(u"Forma de levar a mensagem desconhecida: %1."_s.arg(texto));
}

QString ConteudoDaRaiz(const QString &mensagem)
{
    // The parser finds where the root's opening tag ends, whatever its
    // attributes hold; the content runs to the root's closing tag.
    QXmlStreamReader x(mensagem);
    while (!x.atEnd() && !x.isStartElement())
        x.readNext();
    if (!x.isStartElement())
        return {};
    const qsizetype inicio = qsizetype(x.characterOffset());
    const QString nome = x.qualifiedName().toString();
    const qsizetype fim = mensagem.lastIndexOf(u"</"_s + nome);
    if (fim < inicio)
        return {}; // an empty root ("<Raiz/>") holds nothing
    return mensagem.mid(inicio, fim - inicio);
}

QString EmbalarMensagem(TPortador portador, const QString &mensagem, const QString &cabecalho)
{
    const auto escapar = [](const QString &t) {
        QString s = t;
        return s.replace(u'&', u"&amp;"_s).replace(u'<', u"&lt;"_s).replace(u'>', u"&gt;"_s);
    };
    // A "]]>" inside the text would end the section early: it is split
    // across two sections, so the text reads back whole.
    const auto cdata = [](const QString &t) {
        return u"<![CDATA["_s + QString(t).replace(u"]]>"_s, u"]]]]><![CDATA[>"_s) + u"]]>"_s;
    };
    switch (portador) {
    case TPortador::CDATA: return cdata(mensagem);
    case TPortador::Escapado: return escapar(mensagem);
    case TPortador::CabecalhoEDados:
        return u"<nfseCabecMsg>"_s + cdata(cabecalho) + u"</nfseCabecMsg><nfseDadosMsg>"_s + cdata(mensagem) +
               u"</nfseDadosMsg>"_s;
    case TPortador::CabecalhoEDadosEscapados:
        return u"<nfseCabecMsg>"_s + escapar(cabecalho) + u"</nfseCabecMsg><nfseDadosMsg>"_s + escapar(mensagem) +
               u"</nfseDadosMsg>"_s;
    case TPortador::Direto: return mensagem;
    case TPortador::Filhos: return ConteudoDaRaiz(mensagem);
    case TPortador::Arg0Arg1:
        return u"<arg0>"_s + escapar(cabecalho) + u"</arg0><arg1>"_s + escapar(mensagem) + u"</arg1>"_s;
    case TPortador::Conteudo: return ConteudoDaRaiz(mensagem);
    }
    return mensagem;
}

QString DecodificarAcentosNomeados(const QString &texto) { return semAcentosNomeados(texto); }

} // namespace vx::nfse
