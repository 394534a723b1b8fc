#pragma once

#include "core/util/Error.h"

#include <algorithm>

#include <QList>
#include <QString>
#include <QStringList>

namespace vx {

// A mail account (the original's TEmail record).
struct TEmail
{
    QString usuario;
    QString Senha;
    QString servidor;
    QString porta;
    bool SSL = false;
    bool TLS = false;
};

// The default sender account: a setting of the installation, file
// "email.ini" of the Vendrix home, section EMAIL_PADRAO: USUARIO (the
// address), SERVIDOR (SMTP server), PORTA (default 465), SENHA (encrypted
// with SecretBox) and CA (an extra CA certificate file that signs the
// server, optional). There is no built-in account.
struct TContaDeEmailPadrao
{
    static QString Arquivo();
    // Reads it; the password decrypted.
    static TEmail Carregar();
    // Writes it, the password encrypted.
    static void Gravar(const TEmail &conta, const QString &ca = {});
    static QString ArquivoDaCA();
};

// A picture shown inside the HTML body, which names it "cid:" + contentId.
struct ImagemEmbutida
{
    QString arquivo;
    QString contentId;
};

// One message: an HTML body with its pictures, the copies (Cc, seen by
// every recipient) and the files attached, each under its own file name.
struct MensagemDeEmail
{
    QString destinatario;
    QStringList copias;
    QString assunto;
    QString html;
    QString nomeDoRemetente;
    QStringList anexos;
    QList<ImagemEmbutida> imagens;
    // Asks the recipient's program for a read receipt to this address.
    QString confirmacaoDeLeituraPara;
    // Where the recipient's answer goes (Reply-To), when not to the sender.
    QStringList responderPara;
    bool prioridadeAlta = false;
    // The sender's address, when it is not the account's user name (a
    // server whose login is no address); empty: the user name.
    QString remetente;
};

// The account or the server cannot be used at all (refused certificate or
// login, no connection): trying other recipients would fail the same way.
class ErroDaContaDeEmail : public Error
{
public:
    using Error::Error;
};

// One HTML message through SMTP over TLS (libcurl), the peer's certificate
// always verified. Three attempts by default, as the original mailer made.
class TEnviadorDeEmail
{
public:
    explicit TEnviadorDeEmail(TEmail conta, QString arquivoDaCA = {});
    // Attempts per message (at least one).
    void DefinirTentativas(int tentativas) { m_tentativas = std::max(1, tentativas); }
    // Raises vx::Error with a message the user can act on: an address that
    // is not one address, an attachment or picture that cannot be read, the
    // server's refusal; ErroDaContaDeEmail when the certificate, the login or
    // the connection fails. Nothing is sent when any of them fails.
    void Enviar(const MensagemDeEmail &mensagem);
    void Enviar(const QString &destinatario, const QString &assunto, const QString &html, const QString &nomeDoRemetente);

    // The message as it goes on the wire (CR LF lines), for the tests.
    static QByteArray Montar(const QString &remetente, const MensagemDeEmail &mensagem);
    static QByteArray Montar(const QString &remetente, const QString &nomeDoRemetente, const QString &destinatario,
                             const QString &assunto, const QString &html);

private:
    TEmail m_conta;
    QString m_ca;
    int m_tentativas = 3;
};

} // namespace vx
