/*
 * Sends mail through the real sender to a Python SMTP server run as a child process, then judges
 * the result by the JSON lines that server writes to a file. The fixture makes a throwaway CA and
 * server certificate, starts the server and learns its port. A test that needs an account stores
 * one with gravarConta and loads it back, so storing and reading are exercised along with the
 * sending. Certificates must exist before the server starts, and the port must be known before an
 * account is stored.
 */
#include "core/dm/EnviadorDeEmail.h"
#include "core/dm/TDM.h"
#include "core/util/Error.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>

using namespace vx;

namespace {

// The SMTP stand-in over TLS, with a CA and a server certificate for
// 127.0.0.1 made by openssl for this test.
class MailTest : public ::testing::Test
{
protected:
    // Each preparation step is a fatal assertion: when one fails, gtest skips the test body but
    // still runs TearDown, which therefore has to cope with a server that never started.
    void SetUp() override
    {
        // Set before any account is written or read, and removed again in TearDown so that it does
        // not leak into other tests of the same process.
        qputenv("VENDRIX_KEY_FILE", dir.filePath(QStringLiteral("segredos.key")).toUtf8());
        // Runs openssl inside the temporary directory, which is why the file names in the calls
        // below are relative. A missing program, a run over 30 seconds and a non-zero exit code
        // all give false.
        const auto run = [&](const QStringList &args) {
            QProcess p;
            p.setWorkingDirectory(dir.path());
            p.start(QStringLiteral("openssl"), args);
            return p.waitForFinished(30000) && p.exitCode() == 0;
        };
        // The client connects to an IP address, and certificate checks match an address against
        // the subjectAltName entry. The file is closed before openssl reads it, so its bytes are
        // flushed.
        QFile ext(dir.filePath(QStringLiteral("ext.cnf")));
        ext.open(QIODevice::WriteOnly);
        ext.write("subjectAltName=IP:127.0.0.1\n");
        ext.close();
        ASSERT_TRUE(run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem",
                         "-days", "2", "-subj", "/CN=Vendrix Test CA"}));
        ASSERT_TRUE(run({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "srv.key", "-out", "srv.csr", "-subj",
                         "/CN=127.0.0.1"}));
        // The extension file is passed here, at signing, because openssl does not by default copy
        // extensions from the request into the certificate.
        ASSERT_TRUE(run({"x509", "-req", "-in", "srv.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                         "-out", "srv.pem", "-days", "2", "-extfile", "ext.cnf"}));
        server.start(QStringLiteral("python3"), {QStringLiteral(VX_SOURCE_DIR "/tests/dm/smtp_standin.py"),
                                                dir.filePath(QStringLiteral("srv.pem")),
                                                dir.filePath(QStringLiteral("srv.key")), recebidos()});
        // The first line the server prints is its port. Waiting for it also ensures that the
        // server is up before a test connects.
        ASSERT_TRUE(server.waitForReadyRead(15000)) << "the SMTP stand-in did not start";
        porta = QString::fromLatin1(server.readLine()).trimmed();
        ASSERT_FALSE(porta.isEmpty());
    }
    void TearDown() override
    {
        // Stopped and waited for here, before the members are destroyed and the temporary
        // directory with its certificates disappears.
        server.kill();
        server.waitForFinished(3000);
        qunsetenv("VENDRIX_KEY_FILE");
    }
    QString recebidos() const { return dir.filePath(QStringLiteral("recebidos.jsonl")); }
    // Reads the whole file again on every call, one JSON object per line. A file that does not
    // exist gives an empty list, the same as no message received.
    QList<QJsonObject> mensagens() const
    {
        QList<QJsonObject> out;
        QFile f(recebidos());
        if (f.open(QIODevice::ReadOnly))
            while (!f.atEnd())
                out << QJsonDocument::fromJson(f.readLine()).object();
        return out;
    }
    // Stores the account with the server's current port. With comCA false no CA file is named, so
    // nothing tells the client about the CA made in SetUp.
    void gravarConta(bool comCA)
    {
        TEmail conta;
        conta.usuario = QStringLiteral("loja@vendrix.example");
        conta.servidor = QStringLiteral("127.0.0.1");
        conta.porta = porta;
        conta.Senha = QStringLiteral("segredo-smtp");
        TContaDeEmailPadrao::Gravar(conta, comCA ? dir.filePath(QStringLiteral("ca.pem")) : QString());
    }

    test::ScopedHome home;
    // Declared before the process, so it is destroyed after it.
    QTemporaryDir dir;
    QProcess server;
    QString porta;
};

TEST_F(MailTest, MessageGoesOverVerifiedTlsWithTheStoredAccount)
{
    gravarConta(true);
    // The password is not in the settings file in the clear.
    QFile ini(TContaDeEmailPadrao::Arquivo());
    // Read as raw bytes, not through Carregar, because the point is what lies on disk.
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains("segredo-smtp"));

    TEmail conta = TContaDeEmailPadrao::Carregar();
    conta.SSL = conta.TLS = true;
    // The port of the stand-in; the module's own routine always uses 465.
    TEnviadorDeEmail(conta, TContaDeEmailPadrao::ArquivoDaCA())
        .Enviar(QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("Boleto de março"),
                QStringLiteral("linha 1<br>linha 2<br>"), QStringLiteral("Vendrix"));
    // Read straight after Enviar returns, so the server must have written its record by then.
    const QList<QJsonObject> m = mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0][QStringLiteral("auth")].toArray()[0].toString(), QStringLiteral("loja@vendrix.example"));
    EXPECT_EQ(m[0][QStringLiteral("from")].toString(), QStringLiteral("<loja@vendrix.example>"));
    EXPECT_EQ(m[0][QStringLiteral("to")].toArray()[0].toString(), QStringLiteral("<cliente@exemplo.com.br>"));
    const QString data = m[0][QStringLiteral("data")].toString();
    // The ç takes two bytes in UTF-8, so the 15 letters are 16 bytes and give 24 base64
    // characters, inside one encoded word.
    EXPECT_TRUE(data.contains(QStringLiteral("Subject: =?UTF-8?B?") + QString::fromLatin1(QStringLiteral("Boleto de março").toUtf8().toBase64())));
    EXPECT_TRUE(data.contains(QStringLiteral("Content-Type: text/html; charset=UTF-8")));
    // The 22 bytes of the body give 32 base64 characters, short enough to stand on one line and be
    // found unbroken.
    EXPECT_TRUE(data.contains(QString::fromLatin1(QByteArray("linha 1<br>linha 2<br>").toBase64())));
}

TEST_F(MailTest, UntrustedServerCertificateIsRefused)
{
    gravarConta(false);
    TEmail conta = TContaDeEmailPadrao::Carregar();
    conta.SSL = conta.TLS = true;
    // Neither the stored account nor the constructor names the CA, so the server's certificate
    // cannot be verified and the send must end in an Error before a message is delivered.
    EXPECT_THROW(TEnviadorDeEmail(conta).Enviar(QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("x"),
                                                QStringLiteral("y"), QStringLiteral("Vendrix")),
                 Error);
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(MailTest, RecipientWithoutAtSendsNothingAndHeadersCannotBeInjected)
{
    gravarConta(true);
    TDM dm{TDM::Migracao::Nenhuma};
    // Both calls must return quietly: an exception escaping here would fail the test. The account
    // is configured, so the address alone is what stops the message.
    dm.EnviarEmail(QStringLiteral("cliente.exemplo.com.br"), QStringLiteral("x"), {QStringLiteral("y")});
    dm.EnviarEmail(QStringLiteral("   "), QStringLiteral("x"), {QStringLiteral("y")});
    EXPECT_TRUE(mensagens().isEmpty());
    TEmail conta = TContaDeEmailPadrao::Carregar();
    conta.SSL = true;
    // Unlike the addresses above, one holding a line break is an Error, since the break would
    // start a header line of its own.
    EXPECT_THROW(TEnviadorDeEmail(conta, TContaDeEmailPadrao::ArquivoDaCA())
                     .Enviar(QStringLiteral("a@b.com\r\nBcc: c@d.com"), QStringLiteral("x"), QStringLiteral("y"),
                             QStringLiteral("Vendrix")),
                 Error);
    // Montar builds the message without a connection, so the subject can be checked on the bytes
    // themselves: no line may begin with Bcc.
    const QByteArray wire = TEnviadorDeEmail::Montar(QStringLiteral("a@b.com"), QStringLiteral("Vendrix"),
                                                     QStringLiteral("c@d.com"), QStringLiteral("Oi\r\nBcc: e@f.com"),
                                                     QStringLiteral("z"));
    EXPECT_FALSE(wire.contains("\r\nBcc:"));
}

TEST_F(MailTest, NoAccountConfiguredSaysSo)
{
    TDM dm{TDM::Migracao::Nenhuma};
    try {
        dm.EnviarEmail(QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("x"), {QStringLiteral("y")});
        // Reached when nothing was thrown, which would mean that a missing account went unnoticed.
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("A conta de e-mail padrao nao esta configurada."));
    }
}

TEST_F(MailTest, DefaultAccountFillsPort465AndKeepsTheFlags)
{
    gravarConta(true);
    TEmail e;
    // The two flags differ on purpose: a routine that set both to the same value would fail one of
    // the checks below.
    e.SSL = false;
    e.TLS = true;
    TDM(TDM::Migracao::Nenhuma).PreencherEmailPadrao(e);
    EXPECT_EQ(e.usuario, QStringLiteral("loja@vendrix.example"));
    EXPECT_EQ(e.Senha, QStringLiteral("segredo-smtp"));
    // The stored account carries the test server's port, so 465 shows that the port is set by the
    // routine and not copied.
    EXPECT_EQ(e.porta, QStringLiteral("465"));
    EXPECT_FALSE(e.SSL);
    EXPECT_TRUE(e.TLS);
}

} // namespace
