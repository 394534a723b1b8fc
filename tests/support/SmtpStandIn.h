#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace vx::test {

// An SMTP server over TLS on 127.0.0.1 (tests/support/smtp_standin.py),
// with a CA and a server certificate for 127.0.0.1 made by openssl for the
// test. It accepts the password "segredo-smtp" and records every message
// with what Python's MIME parser reads in it.
class SmtpStandIn
{
public:
    // Implicit TLS (port 465's way), or a plain start that must switch to
    // TLS with STARTTLS before the login (port 587's way).
    enum class Modo { TlsImplicito, StartTls };
    explicit SmtpStandIn(Modo modo = Modo::TlsImplicito);
    ~SmtpStandIn();
    SmtpStandIn(const SmtpStandIn &) = delete;
    SmtpStandIn &operator=(const SmtpStandIn &) = delete;

    // Empty when it started; else why not.
    QString erro() const { return m_erro; }
    QString porta() const { return m_porta; }
    // The CA that signs the server's certificate.
    QString ca() const;
    // Writes the default account of the Vendrix home towards this server:
    // user "loja@vendrix.example", the accepted password (or `senha`), and
    // the CA when `comCA`.
    void gravarConta(bool comCA = true, const QString &senha = QStringLiteral("segredo-smtp")) const;

    // One object per message received: "auth" [user, password], "from",
    // "to" (every envelope recipient), "data", "starttls" (the message came
    // after a STARTTLS), and "parsed" with "cc",
    // "subject", "html", "attachments" [{filename, type, data (base64)}],
    // "headers" (From, To, Cc, Subject, Disposition-Notification-To,
    // X-Priority, Content-Type), "from_name", "defects" and "parts" [{type,
    // cid, disposition, filename, data (base64)}] in the message's order.
    QList<QJsonObject> mensagens() const;
    // The recipients refused (an address holding "recusado"), once per attempt.
    QStringList recusas() const;

private:
    QList<QJsonObject> registros() const;

    QTemporaryDir m_dir;
    QProcess m_server;
    QString m_porta;
    QString m_erro;
};

} // namespace vx::test
