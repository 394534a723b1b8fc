/*
 * Keeps the default mail account in an ini file and sends HTML messages through libcurl. Enviar
 * checks the account and the addresses, has Montar turn the message into one byte array, and only
 * then opens a connection, so a bad address or an unreadable file stops the send before anything
 * reaches the server. Names and subjects pass through umaLinha on their way into a header, which
 * keeps each value on one line. The finished bytes are handed to libcurl piece by piece by ler,
 * from a fresh Leitor per attempt.
 */
#include "core/dm/EnviadorDeEmail.h"

#include "core/net/LibCurl.h"
#include "core/util/Error.h"
#include "core/util/IniFile.h"
#include "core/util/SecretBox.h"
#include "core/util/VendrixHome.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUuid>

#include <memory>

namespace vx {

namespace {

namespace Constants {
const char *const Secao = "EMAIL_PADRAO";
constexpr long EsperaDeConexao = 30;
// In seconds and per attempt: with the default three attempts, a server that never answers can
// hold the caller for up to about 3 x 120 = 360 seconds.
constexpr long EsperaTotal = 120;
} // namespace Constants

QString secao()
{
    return QString::fromLatin1(Constants::Secao);
}

// Header values never carry a line break: it would let the text add
// headers or recipients of its own.
QString umaLinha(const QString &text)
{
    QString t = text;
    t.replace(u'\r', u' ').replace(u'\n', u' ');
    return t.trimmed();
}

// Printable ASCII goes out as it is; anything else, a tab included, becomes a single RFC 2047
// encoded word. "Olá" is the UTF-8 bytes 4F 6C C3 A1 and gives "=?UTF-8?B?T2zDoQ==?=".
QByteArray palavraCodificada(const QString &value)
{
    const QString text = umaLinha(value);
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() >= 32 && c.unicode() < 127;
    if (ascii)
        return text.toLatin1();
    return "=?UTF-8?B?" + text.toUtf8().toBase64() + "?=";
}

// A display name as a header phrase: an encoded word when it is not plain
// ASCII, else a quoted string when it holds a character RFC 5322 reserves
// (a ":" would make "Loja - NF-e: 121 <a@b>" a group and lose the name).
QByteArray nomeNoCabecalho(const QString &value)
{
    // A result that differs from the plain text was encoded, and an encoded word must stay outside
    // quotes to be decoded as a name.
    const QByteArray palavra = palavraCodificada(value);
    if (palavra != umaLinha(value).toLatin1())
        return palavra;
    static const QByteArray reservados("()<>[]:;@\\,.\"");
    bool citar = false;
    for (char c : palavra)
        citar = citar || reservados.contains(c);
    if (!citar)
        return palavra;
    QByteArray citado = "\"";
    for (char c : palavra) {
        // Inside a quoted string these two characters need a backslash, or the string would end
        // early: A "B" becomes "A \"B\"".
        if (c == '"' || c == '\\')
            citado += '\\';
        citado += c;
    }
    return citado + '"';
}

// The message and how much of it libcurl has already taken; pos stays between 0 and data.size().
struct Leitor
{
    QByteArray data;
    qsizetype pos = 0;
};

// libcurl's read callback. It copies as much as fits and moves pos on; once all is taken n is 0,
// which tells libcurl the upload has ended. With room for 16384 bytes, a 40000-byte message goes
// as 16384, 16384, 7232 and then 0.
size_t ler(char *buffer, size_t size, size_t count, void *user)
{
    auto *r = static_cast<Leitor *>(user);
    const size_t room = size * count;
    const size_t n = std::min(room, size_t(r->data.size() - r->pos));
    memcpy(buffer, r->data.constData() + r->pos, n);
    r->pos += qsizetype(n);
    return n;
}

} // namespace

QString TContaDeEmailPadrao::Arquivo()
{
    return VendrixHome::file(QStringLiteral("email.ini"));
}

TEmail TContaDeEmailPadrao::Carregar()
{
    const IniFile ini = IniFile::load(Arquivo());
    TEmail e;
    e.usuario = ini.value(secao(), QStringLiteral("USUARIO")).trimmed();
    e.servidor = ini.value(secao(), QStringLiteral("SERVIDOR")).trimmed();
    e.porta = ini.value(secao(), QStringLiteral("PORTA"), QStringLiteral("465")).trimmed();
    const QString senha = ini.value(secao(), QStringLiteral("SENHA")).trimmed();
    // A blank password stays blank and is not passed to the decryption.
    if (!senha.isEmpty())
        e.Senha = SecretBox::decrypt(senha);
    return e;
}

QString TContaDeEmailPadrao::ArquivoDaCA()
{
    return IniFile::load(Arquivo()).value(secao(), QStringLiteral("CA")).trimmed();
}

// Loads the current file first and sets five keys on it. The CA key is written even when ca is
// left at its empty default, so a caller that wants to keep the stored one passes ArquivoDaCA()
// along.
void TContaDeEmailPadrao::Gravar(const TEmail &conta, const QString &ca)
{
    IniFile ini = IniFile::load(Arquivo());
    ini.setValue(secao(), QStringLiteral("USUARIO"), conta.usuario);
    ini.setValue(secao(), QStringLiteral("SERVIDOR"), conta.servidor);
    ini.setValue(secao(), QStringLiteral("PORTA"), conta.porta.isEmpty() ? QStringLiteral("465") : conta.porta);
    ini.setValue(secao(), QStringLiteral("SENHA"), conta.Senha.isEmpty() ? QString() : SecretBox::encrypt(conta.Senha));
    ini.setValue(secao(), QStringLiteral("CA"), ca);
    ini.save(Arquivo(), "UTF-8");
}

TEnviadorDeEmail::TEnviadorDeEmail(TEmail conta, QString arquivoDaCA) : m_conta(std::move(conta)), m_ca(std::move(arquivoDaCA)) {}

namespace {

// Base64 in lines of 76 characters, as MIME asks.
QByteArray emLinhas(const QByteArray &dados)
{
    const QByteArray b = dados.toBase64();
    QByteArray out;
    // Room for the text plus two bytes per line end. 100 bytes become 136 characters, lines of 76
    // and 60, and 136 + 2 + 2 = 140 is just what is written.
    out.reserve(b.size() + b.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b.size(); i += 76)
        out += b.mid(i, 76) + "\r\n";
    return out;
}

// Goes by the last suffix alone, in any case ("FOTO.JPG" is image/jpeg); the content is not looked
// at, and an unknown or absent suffix gives the generic binary type.
QByteArray tipoDoAnexo(const QString &arquivo)
{
    const QString sufixo = QFileInfo(arquivo).suffix().toLower();
    if (sufixo == u"xml")
        return "application/xml";
    if (sufixo == u"pdf")
        return "application/pdf";
    if (sufixo == u"jpg" || sufixo == u"jpeg")
        return "image/jpeg";
    if (sufixo == u"png")
        return "image/png";
    if (sufixo == u"gif")
        return "image/gif";
    return "application/octet-stream";
}

// A file name as a header parameter: plain when it is printable ASCII
// without quotes, else as an encoded word inside the quotes.
QByteArray nomeDoAnexo(const QString &arquivo)
{
    QString nome = umaLinha(QFileInfo(arquivo).fileName());
    // The name ends up between quotes, so a quote or backslash of its own would break the
    // parameter; both are dropped rather than escaped.
    nome.remove(u'"').remove(u'\\');
    return '"' + palavraCodificada(nome) + '"';
}

// One address, nothing that could open another header or recipient.
void conferirEndereco(const QString &endereco)
{
    // Exactly one "@" is required, which refuses both a bare name and two addresses run together;
    // the separators and blanks tested below refuse lists and the "Name <address>" form.
    bool valido = !endereco.isEmpty() && endereco.count(u'@') == 1;
    for (const QChar c : endereco)
        if (c == u'\r' || c == u'\n' || c == u'<' || c == u'>' || c == u',' || c == u';' || c.isSpace())
            valido = false;
    if (!valido)
        throw Error(QStringLiteral("Endereco de e-mail invalido: %1").arg(umaLinha(endereco)));
}

} // namespace

// Builds the message from the inside out: the HTML part, wrapped with its pictures in
// multipart/related when there are pictures, then wrapped with the files in multipart/mixed when
// there are attachments. An unreadable picture or attachment raises vx::Error and no partial
// message is returned.
QByteArray TEnviadorDeEmail::Montar(const QString &remetente, const MensagemDeEmail &msg)
{
    const QDateTime now = QDateTime::currentDateTime();
    // Minutes from UTC, written as sign, hours and minutes: -10800 seconds is -180 minutes and
    // gives "-0300"; 19800 seconds is 330 and gives "+0530". The absolute values keep the sign
    // from appearing twice.
    const int offset = now.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offset < 0 ? u'-' : u'+')
                             .arg(std::abs(offset) / 60, 2, 10, QLatin1Char('0'))
                             .arg(std::abs(offset) % 60, 2, 10, QLatin1Char('0'));
    QByteArray m;
    // The C locale keeps day and month names in English, as mail dates require, whatever language
    // the system uses.
    m += "Date: " + QLocale::c().toString(now, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")).toLatin1() + zone.toLatin1()
         + "\r\n";
    m += "From: " + nomeNoCabecalho(msg.nomeDoRemetente) + " <" + umaLinha(remetente).toUtf8() + ">\r\n";
    m += "To: <" + umaLinha(msg.destinatario).toUtf8() + ">\r\n";
    if (!msg.copias.isEmpty()) {
        QByteArrayList copias;
        for (const QString &c : msg.copias)
            copias << '<' + umaLinha(c).toUtf8() + '>';
        m += "Cc: " + copias.join(", ") + "\r\n";
    }
    if (!msg.responderPara.isEmpty()) {
        QByteArrayList respostas;
        for (const QString &r : msg.responderPara)
            respostas << '<' + umaLinha(r).toUtf8() + '>';
        m += "Reply-To: " + respostas.join(", ") + "\r\n";
    }
    m += "Subject: " + palavraCodificada(msg.assunto) + "\r\n";
    m += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@vendrix>\r\n";
    if (!msg.confirmacaoDeLeituraPara.isEmpty())
        m += "Disposition-Notification-To: <" + umaLinha(msg.confirmacaoDeLeituraPara).toUtf8() + ">\r\n";
    if (msg.prioridadeAlta)
        m += "X-Priority: 1\r\nImportance: high\r\n";
    m += "MIME-Version: 1.0\r\n";
    // corpo begins with its own Content-Type header and no boundary, so it can either continue the
    // message's headers directly or stand as a part inside a multipart.
    QByteArray corpo = "Content-Type: text/html; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n"
                       + emLinhas(msg.html.toUtf8());
    // The pictures travel beside the HTML that shows them (multipart/related),
    // each named by its Content-ID.
    if (!msg.imagens.isEmpty()) {
        // The payloads are base64, which has no "_", so this delimiter cannot occur inside one.
        // The "_vxr_" and "_vx_" prefixes keep the inner and outer delimiters apart when both are
        // used.
        const QByteArray fronteira = "=_vxr_" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
        QByteArray rel = "Content-Type: multipart/related; type=\"text/html\"; boundary=\"" + fronteira + "\"\r\n\r\n";
        rel += "--" + fronteira + "\r\n" + corpo;
        for (const ImagemEmbutida &img : msg.imagens) {
            QFile f(img.arquivo);
            if (!f.open(QIODevice::ReadOnly))
                throw Error(QStringLiteral("Nao foi possivel ler a imagem %1: %2").arg(img.arquivo, f.errorString()));
            QString id = umaLinha(img.contentId);
            // The angle brackets are added when the header is written; the HTML refers to the id
            // without them.
            id.remove(u'<').remove(u'>');
            const QByteArray nome = nomeDoAnexo(img.arquivo);
            rel += "--" + fronteira + "\r\n";
            rel += "Content-Type: " + tipoDoAnexo(img.arquivo) + "; name=" + nome + "\r\n";
            rel += "Content-ID: <" + id.toUtf8() + ">\r\n";
            rel += "Content-Disposition: inline; filename=" + nome + "\r\n";
            rel += "Content-Transfer-Encoding: base64\r\n\r\n";
            rel += emLinhas(f.readAll());
        }
        rel += "--" + fronteira + "--\r\n";
        corpo = rel;
    }
    // With no files there is no outer multipart: the headers of corpo complete the message's
    // header block.
    if (msg.anexos.isEmpty())
        return m + corpo;
    const QByteArray fronteira = "=_vx_" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
    m += "Content-Type: multipart/mixed; boundary=\"" + fronteira + "\"\r\n\r\n";
    m += "--" + fronteira + "\r\n" + corpo;
    for (const QString &arquivo : msg.anexos) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Nao foi possivel ler o anexo %1: %2").arg(arquivo, f.errorString()));
        const QByteArray nome = nomeDoAnexo(arquivo);
        m += "--" + fronteira + "\r\n";
        m += "Content-Type: " + tipoDoAnexo(arquivo) + "; name=" + nome + "\r\n";
        m += "Content-Disposition: attachment; filename=" + nome + "\r\n";
        m += "Content-Transfer-Encoding: base64\r\n\r\n";
        m += emLinhas(f.readAll());
    }
    // The trailing "--" marks the last delimiter; a reader treats a multipart without it as cut
    // short.
    m += "--" + fronteira + "--\r\n";
    return m;
}

QByteArray TEnviadorDeEmail::Montar(const QString &remetente, const QString &nomeDoRemetente, const QString &destinatario,
                                    const QString &assunto, const QString &html)
{
    return Montar(remetente, MensagemDeEmail{.destinatario = destinatario, .assunto = assunto, .html = html,
                                             .nomeDoRemetente = nomeDoRemetente});
}

void TEnviadorDeEmail::Enviar(const QString &destinatario, const QString &assunto, const QString &html,
                              const QString &nomeDoRemetente)
{
    Enviar(MensagemDeEmail{.destinatario = destinatario, .assunto = assunto, .html = html,
                           .nomeDoRemetente = nomeDoRemetente});
}

// Checks, builds, then tries up to m_tentativas times, returning at the first success. Any other
// way out is an exception.
void TEnviadorDeEmail::Enviar(const MensagemDeEmail &msg)
{
    if (m_conta.usuario.isEmpty() || m_conta.servidor.isEmpty())
        throw Error(QStringLiteral("A conta de e-mail padrao nao esta configurada."));
    conferirEndereco(msg.destinatario);
    for (const QString &c : msg.copias)
        conferirEndereco(c);
    for (const QString &r : msg.responderPara)
        conferirEndereco(r);
    // An address given by the message is checked like the recipients; the account's user name is
    // used as it stands, since it may be a login and not an address.
    const QString remetente = msg.remetente.trimmed().isEmpty() ? m_conta.usuario : msg.remetente.trimmed();
    if (!msg.remetente.trimmed().isEmpty())
        conferirEndereco(remetente);
    // Built once, before the loop, so each attempt sends the same bytes with the same Message-ID.
    const QByteArray mensagem = Montar(remetente, msg);
    // SSL: TLS from the first byte (port 465). Otherwise the session starts
    // plain and must switch to TLS (STARTTLS) before the password goes out.
    const bool implicito = m_conta.SSL;
    const QByteArray url = QStringLiteral("%1://%2:%3")
                               .arg(implicito ? QStringLiteral("smtps") : QStringLiteral("smtp"), m_conta.servidor,
                                    m_conta.porta.isEmpty() ? QStringLiteral("465") : m_conta.porta)
                               .toUtf8();
    // The SMTP envelope decides who receives the mail, not the headers: a copy named only in "Cc:"
    // would be shown but not delivered to.
    QByteArrayList enderecos{'<' + msg.destinatario.toUtf8() + '>'};
    for (const QString &c : msg.copias)
        enderecos << '<' + c.toUtf8() + '>';
    QString ultimoErro;
    bool daConta = false;
    const LibCurl &curlLib = libcurl();
    for (int tentativa = 0; tentativa < m_tentativas; ++tentativa) {
        // A new handle per attempt, so no option or half-finished connection carries over from the
        // failed one.
        std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curlLib.curl_easy_init(), curlLib.curl_easy_cleanup);
        if (!curl)
            throw Error(QStringLiteral("Nao foi possivel iniciar o envio de e-mail."));
        const QByteArray user = m_conta.usuario.toUtf8(), pass = m_conta.Senha.toUtf8();
        const QByteArray from = '<' + remetente.toUtf8() + '>';
        const QByteArray ca = m_ca.toLocal8Bit();
        curl_slist *rcpt = nullptr;
        for (const QByteArray &e : enderecos)
            rcpt = curlLib.curl_slist_append(rcpt, e.constData());
        // libcurl does not copy the recipient list, so the guard keeps it alive past
        // curl_easy_perform and frees it on each way out of the iteration.
        std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> rcptGuard(rcpt, curlLib.curl_slist_free_all);
        // Starts at position 0 again; a reader kept from a failed attempt would send only the rest
        // of the message.
        Leitor leitor{mensagem, 0};
        char errbuf[CURL_ERROR_SIZE] = {};
        CURL *c = curl.get();
        curlLib.setopt(c, CURLOPT_URL, url.constData());
        curlLib.setopt(c, CURLOPT_USERNAME, user.constData());
        curlLib.setopt(c, CURLOPT_PASSWORD, pass.constData());
        // Demands TLS for the whole session: if a plain connection cannot be upgraded, the
        // transfer fails instead of going on unencrypted.
        curlLib.setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        curlLib.setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
        curlLib.setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!ca.isEmpty())
            curlLib.setopt(c, CURLOPT_CAINFO, ca.constData());
        curlLib.setopt(c, CURLOPT_MAIL_FROM, from.constData());
        curlLib.setopt(c, CURLOPT_MAIL_RCPT, rcpt);
        curlLib.setopt(c, CURLOPT_READFUNCTION, &ler);
        curlLib.setopt(c, CURLOPT_READDATA, &leitor);
        // Makes libcurl deliver what ler supplies as the mail's content.
        curlLib.setopt(c, CURLOPT_UPLOAD, 1L);
        curlLib.setopt(c, CURLOPT_CONNECTTIMEOUT, Constants::EsperaDeConexao);
        curlLib.setopt(c, CURLOPT_TIMEOUT, Constants::EsperaTotal);
        // Keeps libcurl from using signals for its timeouts, which would disturb a program with
        // several threads.
        curlLib.setopt(c, CURLOPT_NOSIGNAL, 1L);
        curlLib.setopt(c, CURLOPT_ERRORBUFFER, errbuf);
        const CURLcode rc = curlLib.curl_easy_perform(c);
        if (rc == CURLE_OK)
            return;
        // The buffer holds the detailed text when libcurl wrote one; otherwise the general text
        // for the code is used.
        ultimoErro = QString::fromUtf8(*errbuf ? errbuf : curlLib.curl_easy_strerror(rc));
        // A refused certificate or login will not change on a new attempt.
        daConta = rc == CURLE_PEER_FAILED_VERIFICATION || rc == CURLE_SSL_CACERT_BADFILE || rc == CURLE_LOGIN_DENIED
                  || rc == CURLE_SSL_CONNECT_ERROR || rc == CURLE_COULDNT_CONNECT || rc == CURLE_COULDNT_RESOLVE_HOST;
        // A refused connection is tried again, as the server may come back, yet still counts as an
        // account error if it is what the last attempt met. Two refusals followed by a timeout end
        // in a plain Error, because daConta describes the latest attempt only.
        if (daConta && rc != CURLE_COULDNT_CONNECT)
            break;
    }
    const QString texto = QStringLiteral("Falha ao enviar o e-mail para %1: %2").arg(msg.destinatario, ultimoErro);
    if (daConta)
        throw ErroDaContaDeEmail(texto);
    throw Error(texto);
}

} // namespace vx
