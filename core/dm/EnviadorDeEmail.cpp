#include "core/dm/EnviadorDeEmail.h"

#include "core/util/Error.h"
#include "core/util/IniFile.h"
#include "core/util/SecretBox.h"
#include "core/util/VendrixHome.h"

#include <QDateTime>
#include <QLocale>
#include <QUuid>

#include <curl/curl.h>

#include <memory>

namespace vx {

namespace {

namespace Constants {
const char *const Secao = "EMAIL_PADRAO";
constexpr int Tentativas = 3;
constexpr long EsperaDeConexao = 30;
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

struct Leitor
{
    QByteArray data;
    qsizetype pos = 0;
};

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
    if (!senha.isEmpty())
        e.Senha = SecretBox::decrypt(senha);
    return e;
}

QString TContaDeEmailPadrao::ArquivoDaCA()
{
    return IniFile::load(Arquivo()).value(secao(), QStringLiteral("CA")).trimmed();
}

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

QByteArray TEnviadorDeEmail::Montar(const QString &remetente, const QString &nomeDoRemetente, const QString &destinatario,
                                    const QString &assunto, const QString &html)
{
    const QDateTime now = QDateTime::currentDateTime();
    const int offset = now.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offset < 0 ? u'-' : u'+')
                             .arg(std::abs(offset) / 60, 2, 10, QLatin1Char('0'))
                             .arg(std::abs(offset) % 60, 2, 10, QLatin1Char('0'));
    QByteArray m;
    m += "Date: " + QLocale::c().toString(now, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")).toLatin1() + zone.toLatin1()
         + "\r\n";
    m += "From: " + palavraCodificada(nomeDoRemetente) + " <" + remetente.toUtf8() + ">\r\n";
    m += "To: <" + destinatario.toUtf8() + ">\r\n";
    m += "Subject: " + palavraCodificada(assunto) + "\r\n";
    m += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@vendrix>\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: text/html; charset=UTF-8\r\n";
    m += "Content-Transfer-Encoding: base64\r\n\r\n";
    const QByteArray body = html.toUtf8().toBase64();
    for (qsizetype i = 0; i < body.size(); i += 76)
        m += body.mid(i, 76) + "\r\n";
    return m;
}

void TEnviadorDeEmail::Enviar(const QString &destinatario, const QString &assunto, const QString &html,
                              const QString &nomeDoRemetente)
{
    if (m_conta.usuario.isEmpty() || m_conta.servidor.isEmpty())
        throw Error(QStringLiteral("A conta de e-mail padrao nao esta configurada."));
    for (const QChar c : destinatario)
        if (c == u'\r' || c == u'\n' || c == u'<' || c == u'>' || c == u',' || c.isSpace())
            throw Error(QStringLiteral("Endereco de e-mail invalido: %1").arg(umaLinha(destinatario)));
    const QByteArray mensagem = Montar(m_conta.usuario, nomeDoRemetente, destinatario, assunto, html);
    // SSL: TLS from the first byte (port 465). Otherwise the session starts
    // plain and must switch to TLS (STARTTLS) before the password goes out.
    const bool implicito = m_conta.SSL;
    const QByteArray url = QStringLiteral("%1://%2:%3")
                               .arg(implicito ? QStringLiteral("smtps") : QStringLiteral("smtp"), m_conta.servidor,
                                    m_conta.porta.isEmpty() ? QStringLiteral("465") : m_conta.porta)
                               .toUtf8();
    QString ultimoErro;
    for (int tentativa = 0; tentativa < Constants::Tentativas; ++tentativa) {
        std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
        if (!curl)
            throw Error(QStringLiteral("Nao foi possivel iniciar o envio de e-mail."));
        const QByteArray user = m_conta.usuario.toUtf8(), pass = m_conta.Senha.toUtf8();
        const QByteArray from = '<' + m_conta.usuario.toUtf8() + '>', to = '<' + destinatario.toUtf8() + '>';
        const QByteArray ca = m_ca.toLocal8Bit();
        curl_slist *rcpt = curl_slist_append(nullptr, to.constData());
        std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> rcptGuard(rcpt, &curl_slist_free_all);
        Leitor leitor{mensagem, 0};
        char errbuf[CURL_ERROR_SIZE] = {};
        CURL *c = curl.get();
        curl_easy_setopt(c, CURLOPT_URL, url.constData());
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, pass.constData());
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!ca.isEmpty())
            curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
        curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
        curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);
        curl_easy_setopt(c, CURLOPT_READFUNCTION, &ler);
        curl_easy_setopt(c, CURLOPT_READDATA, &leitor);
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, Constants::EsperaDeConexao);
        curl_easy_setopt(c, CURLOPT_TIMEOUT, Constants::EsperaTotal);
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
        const CURLcode rc = curl_easy_perform(c);
        if (rc == CURLE_OK)
            return;
        ultimoErro = QString::fromUtf8(*errbuf ? errbuf : curl_easy_strerror(rc));
        // A refused certificate or login will not change on a new attempt.
        if (rc == CURLE_PEER_FAILED_VERIFICATION || rc == CURLE_SSL_CACERT_BADFILE || rc == CURLE_LOGIN_DENIED
            || rc == CURLE_SSL_CONNECT_ERROR)
            break;
    }
    throw Error(QStringLiteral("Falha ao enviar o e-mail para %1: %2").arg(destinatario, ultimoErro));
}

} // namespace vx
