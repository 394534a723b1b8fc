/*
 * Turns a message into the bytes, content type and headers of one of the request forms, and takes
 * the message back out of a reply. PrepararEnvio picks the wrapping by form: the two SOAP forms
 * and NoSoap go as UTF-8, the others pass through ParaWindows1252, which refuses a character it
 * would lose. The finished body then goes through Mascarar to give the copy for saving.
 * ExtrairConteudoBody is the way back and parses XML only for the SOAP forms. The functions share
 * no state: what they need comes in through their arguments.
 */
#include "fiscal/nfse/core/FormasDoFio.h"

#include <QRegularExpression>

#include "core/net/OrderedJson.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"

#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>

using namespace Qt::StringLiterals;

namespace vx::nfse {

namespace {

constexpr auto kSoap11 = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr auto kSoap12 = "http://www.w3.org/2003/05/soap-envelope";

// The namespaces, header and message are joined in as they stand, without escaping, so each must
// already be well-formed XML; an XML declaration at the start of the message would end up inside
// the Body.
QString envelope(const char *ns, const DadosDoFio &d)
{
    QString e = u"<soapenv:Envelope xmlns:soapenv=\""_s + QString::fromLatin1(ns) + u'"';
    for (const QString &n : d.NameSpaces)
        e += u' ' + n;
    e += u'>';
    e += d.Cabecalho.isEmpty() ? u"<soapenv:Header/>"_s : u"<soapenv:Header>"_s + d.Cabecalho + u"</soapenv:Header>"_s;
    e += u"<soapenv:Body>"_s + d.Mensagem + u"</soapenv:Body></soapenv:Envelope>"_s;
    return e;
}

void exigirCredenciais(const DadosDoFio &d)
{
    // The user is tested before the password, so when both are blank the error names WSUser. Text
    // made only of spaces counts as missing, because the forms send the trimmed value.
    for (auto [valor, nome] : {std::pair{&d.Usuario, "WSUser"}, std::pair{&d.Senha, "WSSenha"}})
        if (valor->trimmed().isEmpty())
            throw EVIVoNFSeException(u"O provedor %1 necessita que a propriedade: Configuracoes.Geral.Emitente.%2 "
                                     u"seja informada."_s.arg(d.xProvedor, QString::fromLatin1(nome)));
}

// Wraps a text in quotes and doubles those inside it: a"b becomes "a""b".
QString aspas(const QString &t)
{
    QString r = t;
    return u'"' + r.replace(u'"', u"\"\""_s) + u'"';
}

QString hex8()
{
    // The bound keeps the number within 31 bits, so it has at most eight hex digits and the
    // padding makes it exactly eight: 255 gives 000000FF.
    return QString::number(QRandomGenerator::system()->bounded(2147483647u), 16).rightJustified(8, u'0').toUpper();
}

// The join puts CR LF between lines only; the one added at the end closes the last line too.
QString linhas(const QStringList &l) { return l.join(u"\r\n"_s) + u"\r\n"_s; }

} // namespace

QByteArray ParaWindows1252(const QString &texto)
{
    QStringEncoder enc("windows-1252");
    QStringDecoder dec("windows-1252");
    const QByteArray bytes = enc.encode(texto);
    // Two tests, because an encoder may replace a character without reporting it: the text must
    // also decode back to itself. Only when that fails is the slower search, character by
    // character, worth doing.
    if (enc.hasError() || dec.decode(bytes) != texto) {
        // The first character that does not come back is the one that does not fit.
        for (qsizetype i = 0; i < texto.size(); ++i) {
            QStringEncoder um("windows-1252");
            QStringDecoder volta("windows-1252");
            // A surrogate pair is tested as one character, since half of it could never be
            // encoded. The position counts UTF-16 units from 1: in "ab" followed by a Chinese
            // character, the error says position 3.
            const QString c = texto.mid(i, texto.at(i).isHighSurrogate() ? 2 : 1);
            if (volta.decode(um.encode(c)) != c)
                throw EVIVoNFSeException(u"O caractere \"%1\" (posição %2) não pode ser enviado: o sistema da "
                                         u"prefeitura recebe o texto em Windows-1252."_s.arg(c).arg(i + 1));
        }
        throw EVIVoNFSeException(u"O texto não pode ser enviado em Windows-1252."_s);
    }
    return bytes;
}

QString DeclaradoEmWindows1252(const QString &mensagem)
{
    // Only the declaration at the very start is the document's; an encoding
    // named anywhere else is content. A declaration that names none would
    // say UTF-8: it gets one.
    static const QRegularExpression comNome(
        u"\\A(\\s*<\\?xml\\s[^>]*?\\bencoding\\s*=\\s*)([\"'])[^\"']*\\2"_s);
    // The lookahead keeps this pattern off a declaration that already names an encoding further
    // on.
    static const QRegularExpression semNome(u"\\A(\\s*<\\?xml\\s+version\\s*=\\s*([\"'])[^\"']*\\2)(?![^>]*\\bencoding\\b)"_s);
    QString m = mensagem;
    // The quote character found is used again, so encoding='UTF-8' becomes
    // encoding='windows-1252', and version="1.0" alone gets encoding="windows-1252" after it. A
    // message without a declaration comes back unchanged.
    if (const QRegularExpressionMatch r = comNome.match(m); r.hasMatch())
        m.replace(0, r.capturedLength(0), r.captured(1) + r.captured(2) + u"windows-1252"_s + r.captured(2));
    else if (const QRegularExpressionMatch v = semNome.match(m); v.hasMatch())
        m.insert(v.capturedLength(0), u" encoding="_s + v.captured(2) + u"windows-1252"_s + v.captured(2));
    return m;
}

// Searches the bytes for each form a secret may take once it is wrapped, and puts eight asterisks
// in its place whatever its length, so the mask does not tell how long it was.
QByteArray Mascarar(QByteArray texto, const QStringList &segredos)
{
    for (const QString &s : segredos) {
        if (s.isEmpty())
            continue;
        // A message carried as escaped text inside an envelope holds its
        // credentials escaped twice.
        // A signed message is written again by the XML writer, which escapes
        // only "&", "<" and ">" in a text: that form (and it escaped once
        // more) too.
        const QString comoTexto = QString(s).replace(u'&', u"&amp;"_s).replace(u'<', u"&lt;"_s).replace(u'>', u"&gt;"_s);
        // The JSON form loses its outer quotes, because the secret may sit inside a longer string.
        // For a&b the list holds a&b itself, a&amp;b and a&amp;amp;b; forms that come out equal do
        // no harm.
        for (const QByteArray &forma : {s.toUtf8(), OrderedJson::quote(s).mid(1).chopped(1), s.toHtmlEscaped().toUtf8(),
                                        s.toHtmlEscaped().toHtmlEscaped().toUtf8(), comoTexto.toUtf8(),
                                        comoTexto.toHtmlEscaped().toUtf8()}) {
            if (forma.isEmpty())
                continue;
            texto.replace(forma, QByteArray(8, '*'));
        }
        QStringEncoder enc("windows-1252");
        const QByteArray w = enc.encode(s);
        // A secret that does not fit in Windows-1252 cannot appear in a body of that encoding, so
        // this form is skipped for it.
        if (!enc.hasError() && !w.isEmpty())
            texto.replace(w, QByteArray(8, '*'));
    }
    return texto;
}

PedidoNoFio PrepararEnvio(TFormaDoFio forma, const DadosDoFio &d)
{
    PedidoNoFio p;
    // The single-byte forms: a character that does not fit is told by its
    // place in the message, before anything is built around it.
    if (forma != TFormaDoFio::Soap11 && forma != TFormaDoFio::Soap12 && forma != TFormaDoFio::NoSoap)
        (void)ParaWindows1252(d.Mensagem);
    switch (forma) {
    case TFormaDoFio::Soap11:
        p.Corpo = envelope(kSoap11, d).toUtf8();
        p.ContentType = d.MimeType.toUtf8();
        // SOAP 1.1 carries the action in a header of its own, while SOAP 1.2 carries it as a
        // parameter of the content type.
        p.Cabecalhos.append({QByteArrayLiteral("SOAPAction"), d.Acao.toUtf8()});
        break;
    case TFormaDoFio::Soap12:
        p.Corpo = envelope(kSoap12, d).toUtf8();
        p.ContentType = d.MimeType.toUtf8() + ";action=\"" + d.Acao.toUtf8() + '"';
        break;
    case TFormaDoFio::NoSoap:
        p.Corpo = d.Mensagem.toUtf8();
        p.ContentType = d.MimeType.toUtf8();
        p.Cabecalhos.append({QByteArrayLiteral("SOAPAction"), d.Acao.toUtf8()});
        break;
    case TFormaDoFio::Rest:
        // The declaration is changed before the conversion, so the encoding it names is the one
        // the bytes really have.
        p.Corpo = ParaWindows1252(DeclaradoEmWindows1252(d.Mensagem));
        p.ContentType = d.MimeType.toUtf8();
        break;
    case TFormaDoFio::Rest2: {
        exigirCredenciais(d);
        // A JSON encoder: quotes, backslashes and control characters are
        // escaped, so the wrapper is JSON whatever the message holds.
        QString mensagem = d.Mensagem;
        // Line breaks are removed, not replaced by a space, so text on two lines is joined
        // directly.
        mensagem.remove(u'\n').remove(u'\r');
        vx::OrderedJson j;
        j.add(u"xml"_s, mensagem).add(u"usuario"_s, d.Usuario.trimmed()).add(u"senha"_s, d.Senha.trimmed());
        p.Corpo = ParaWindows1252(QString::fromUtf8(j.toJson()));
        p.ContentType = d.MimeType.toUtf8();
        break;
    }
    case TFormaDoFio::Multi1:
    case TFormaDoFio::Multi2: {
        const bool um = forma == TFormaDoFio::Multi1;
        if (um)
            exigirCredenciais(d);
        // A boundary given by the caller wins, which makes the body repeatable; otherwise a new
        // random one is made for each request.
        const QString fronteira =
            !d.Fronteira.isEmpty() ? d.Fronteira : um ? hex8() + u"_Synapse_boundary"_s : u"----=_Part_3_"_s + hex8();
        // Each part opens with "--" and the boundary, and the same line with "--" added closes the
        // body. The empty string in the lists below is the blank line that ends a part's headers;
        // without it the content would be read as headers.
        const QString inicio = u"--"_s + fronteira;
        QString corpo;
        if (um)
            corpo = linhas({inicio, u"Content-Disposition: form-data; name="_s + aspas(u"login"_s), QString(),
                            d.Usuario.trimmed(), inicio, u"Content-Disposition: form-data; name="_s + aspas(u"senha"_s),
                            QString(), d.Senha.trimmed(), inicio,
                            u"Content-Disposition: form-data; name="_s + aspas(u"f1"_s) + u"; filename="_s +
                                aspas(d.NomeArquivo),
                            u"Content-Type: text/xml"_s, QString(), DeclaradoEmWindows1252(d.Mensagem),
                            inicio + u"--"_s});
        else
            corpo = linhas({inicio, u"Content-Type: text/xml; charset=Cp1252; name="_s + d.NomeArquivo,
                            u"Content-Transfer-Encoding: binary"_s,
                            u"Content-Disposition: form-data; name="_s + aspas(d.NomeArquivo) + u"; filename="_s +
                                aspas(d.NomeArquivo),
                            QString(), DeclaradoEmWindows1252(d.Mensagem), inicio + u"--"_s});
        // The message was already checked, but the file name and credentials were not: a character
        // of theirs that does not fit raises here, with its position counted in the whole body.
        p.Corpo = ParaWindows1252(corpo);
        p.ContentType = "multipart/form-data; boundary=\"" + fronteira.toUtf8() + '"';
        break;
    }
    }
    // The password is trimmed here because the forms write it trimmed; with its outer spaces it
    // would not be found in the body.
    p.CopiaParaSalvar = Mascarar(p.Corpo, {d.Senha.trimmed()});
    return p;
}

QString ExtrairConteudoBody(TFormaDoFio forma, const QString &retorno)
{
    if (forma != TFormaDoFio::Soap11 && forma != TFormaDoFio::Soap12)
        return retorno;
    vx::dfe::TVIVoXmlDocument doc;
    // City systems write accented letters as HTML entities ("&atilde;"),
    // which XML does not declare: as letters, the reply parses.
    doc.LoadFromXml(DecodificarAcentosNomeados(retorno));
    vx::dfe::TVIVoXmlNode *raiz = doc.Root();
    // Body is looked for among the root's direct children under any prefix, so soap:Body and
    // soapenv:Body both match.
    vx::dfe::TVIVoXmlNode *corpo = raiz ? raiz->Childrens().FindAnyNs(u"Body"_s) : nullptr;
    if (!corpo)
        throw EVIVoNFSeException(u"Resposta sem o corpo SOAP (Body)."_s);
    return corpo->InnerXml();
}

} // namespace vx::nfse
