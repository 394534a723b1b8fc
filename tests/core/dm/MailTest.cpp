/*
 * Sends mail to a local SMTP server over TLS and checks what that server recorded. SetUp names a
 * key file, makes sure the server is up and takes its port; a test then stores an account with
 * gravarConta, sends, and reads mensagens(). Some tests build TEnviadorDeEmail themselves, while
 * others go through TDM::EnviarEmail, with apontarParaOStandIn redirecting the port when mail
 * could arrive. The refusal cases share one parameterised test that expects an Error and an empty
 * list of messages.
 */
#include "core/dm/EnviadorDeEmail.h"
#include "core/dm/TDM.h"
#include "core/util/Error.h"
#include "tests/support/SmtpStandIn.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonArray>
#include <QTemporaryDir>

using namespace vx;

namespace {

// The SMTP stand-in over TLS, with a CA and a server certificate for
// 127.0.0.1 made by openssl for this test.
class MailTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before any account is stored or loaded, so that both use the same key file, inside
        // the temporary directory.
        qputenv("VENDRIX_KEY_FILE", dir.filePath(QStringLiteral("segredos.key")).toUtf8());
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // server.
        ASSERT_TRUE(smtp.erro().isEmpty()) << smtp.erro().toStdString();
        porta = smtp.porta();
    }
    // The environment belongs to the whole process, so the variable would otherwise reach the
    // tests that run after this one.
    void TearDown() override { qunsetenv("VENDRIX_KEY_FILE"); }
    QList<QJsonObject> mensagens() const { return smtp.mensagens(); }
    void gravarConta(bool comCA) { smtp.gravarConta(comCA); }
    // The data module's mail towards the stand-in's port (the module's own
    // routine always uses 465), through the real client.
    void apontarParaOStandIn(TDM &dm)
    {
        // The account arrives as const, so a copy takes the new port; the CA and the message pass
        // through unchanged. The lambda holds this, so dm must not outlive the fixture.
        dm.DefinirCorreio([this](const TEmail &conta, const QString &ca, const MensagemDeEmail &m) {
            TEmail c = conta;
            c.porta = porta;
            TEnviadorDeEmail(c, ca).Enviar(m);
        });
    }
    // Returns the full path. The QFile is closed, and so flushed, when the function returns, which
    // means the sender finds the whole content. EXPECT is used because ASSERT cannot stand in a
    // function that returns a value.
    QString arquivo(const QString &nome, const QByteArray &conteudo)
    {
        const QString caminho = dir.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    }

    // Declared first, so it is in place before the server object is built and until after that is
    // gone.
    test::ScopedHome home;
    QTemporaryDir dir;
    test::SmtpStandIn smtp;
    QString porta;
};

TEST_F(MailTest, MessageGoesOverVerifiedTlsWithTheStoredAccount)
{
    gravarConta(true);
    // The password is not in the settings file in the clear.
    QFile ini(TContaDeEmailPadrao::Arquivo());
    // Has to be fatal: an unopened file reads as empty, and the check for the password would then
    // pass without proving anything.
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains("segredo-smtp"));

    TEmail conta = TContaDeEmailPadrao::Carregar();
    conta.SSL = conta.TLS = true;
    // The port of the stand-in; the module's own routine always uses 465.
    TEnviadorDeEmail(conta, TContaDeEmailPadrao::ArquivoDaCA())
        .Enviar(QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("Boleto de março"),
                QStringLiteral("linha 1<br>linha 2<br>"), QStringLiteral("Vendrix"));
    const QList<QJsonObject> m = mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0][QStringLiteral("auth")].toArray()[0].toString(), QStringLiteral("loja@vendrix.example"));
    // Envelope addresses are recorded with the angle brackets of the SMTP commands.
    EXPECT_EQ(m[0][QStringLiteral("from")].toString(), QStringLiteral("<loja@vendrix.example>"));
    EXPECT_EQ(m[0][QStringLiteral("to")].toArray()[0].toString(), QStringLiteral("<cliente@exemplo.com.br>"));
    // The raw message. The subject has a "ç", so it travels as a base64 encoded word of its UTF-8
    // bytes. The body is 22 bytes, or 32 base64 characters, which fit on one line and can be
    // searched for whole.
    const QString data = m[0][QStringLiteral("data")].toString();
    EXPECT_TRUE(data.contains(QStringLiteral("Subject: =?UTF-8?B?") + QString::fromLatin1(QStringLiteral("Boleto de março").toUtf8().toBase64())));
    EXPECT_TRUE(data.contains(QStringLiteral("Content-Type: text/html; charset=UTF-8")));
    EXPECT_TRUE(data.contains(QString::fromLatin1(QByteArray("linha 1<br>linha 2<br>").toBase64())));
}

TEST_F(MailTest, UntrustedServerCertificateIsRefused)
{
    gravarConta(false);
    TEmail conta = TContaDeEmailPadrao::Carregar();
    conta.SSL = conta.TLS = true;
    EXPECT_THROW(TEnviadorDeEmail(conta).Enviar(QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("x"),
                                                QStringLiteral("y"), QStringLiteral("Vendrix")),
                 Error);
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(MailTest, RecipientWithoutAtSendsNothingAndHeadersCannotBeInjected)
{
    gravarConta(true);
    TDM dm{TDM::Migracao::Nenhuma};
    // A main recipient that is blank or has no "@" makes the module return quietly, without an
    // exception. A bad copy address, in the refusal cases further down, does throw.
    dm.EnviarEmail(QStringLiteral("cliente.exemplo.com.br"), QStringLiteral("x"), {QStringLiteral("y")});
    dm.EnviarEmail(QStringLiteral("   "), QStringLiteral("x"), {QStringLiteral("y")});
    EXPECT_TRUE(mensagens().isEmpty());
    TEmail conta = TContaDeEmailPadrao::Carregar();
    conta.SSL = true;
    // A line break ends a header, so the text after it would become a Bcc header of its own. The
    // client throws for such an address.
    EXPECT_THROW(TEnviadorDeEmail(conta, TContaDeEmailPadrao::ArquivoDaCA())
                     .Enviar(QStringLiteral("a@b.com\r\nBcc: c@d.com"), QStringLiteral("x"), QStringLiteral("y"),
                             QStringLiteral("Vendrix")),
                 Error);
    // Montar only builds the bytes, so the subject can be checked without a connection. Here the
    // line break does not throw, but no line of the result may begin with "Bcc:".
    const QByteArray wire = TEnviadorDeEmail::Montar(QStringLiteral("a@b.com"), QStringLiteral("Vendrix"),
                                                     QStringLiteral("c@d.com"), QStringLiteral("Oi\r\nBcc: e@f.com"),
                                                     QStringLiteral("z"));
    EXPECT_FALSE(wire.contains("\r\nBcc:"));
}

// No account was stored. The address is well formed, so the call gets past the quiet return for
// bad recipients and reaches the missing account.
TEST_F(MailTest, NoAccountConfiguredSaysSo)
{
    TDM dm{TDM::Migracao::Nenhuma};
    try {
        dm.EnviarEmail(QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("x"), {QStringLiteral("y")});
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("A conta de e-mail padrao nao esta configurada."));
    }
}

TEST_F(MailTest, DefaultAccountFillsPort465AndKeepsTheFlags)
{
    gravarConta(true);
    TEmail e;
    // The two flags get opposite values, so setting both alike while filling in the account would
    // show.
    e.SSL = false;
    e.TLS = true;
    TDM(TDM::Migracao::Nenhuma).PreencherEmailPadrao(e);
    EXPECT_EQ(e.usuario, QStringLiteral("loja@vendrix.example"));
    EXPECT_EQ(e.Senha, QStringLiteral("segredo-smtp"));
    EXPECT_EQ(e.porta, QStringLiteral("465"));
    EXPECT_FALSE(e.SSL);
    EXPECT_TRUE(e.TLS);
}

TEST_F(MailTest, AttachmentsAndCopiesReachTheServerAsSent)
{
    gravarConta(true);
    TDM dm{TDM::Migracao::Nenhuma};
    apontarParaOStandIn(dm);
    // 7 and 256 share no factor, so each run of 256 bytes holds every byte value, among them zero,
    // CR and LF. An attachment treated as text anywhere on the way would come back changed.
    QByteArray binario(3000, '\0');
    for (int i = 0; i < binario.size(); ++i)
        binario[i] = char(i * 7 % 256);
    const QString xml = arquivo(QStringLiteral("35260311222333000181550010000001231000001234-nfe.xml"),
                                "<?xml version=\"1.0\"?><nfeProc>á</nfeProc>");
    // The spaces and the "ç" in the name must survive the header encoding.
    const QString pdf = arquivo(QStringLiteral("danfe de março.pdf"), binario);
    // The address has spaces around it and the first copy is empty. The expectations below show
    // the spaces trimmed and the empty copy skipped, which leaves two recipients.
    dm.EnviarEmail(QStringLiteral(" cliente@exemplo.com.br "), QStringLiteral("Sua Nota Fiscal Eletrônica"),
                   {QStringLiteral("Olá,"), QStringLiteral("linha 2"), QStringLiteral("Tintas <Cor> & Cia")}, {xml, pdf},
                   {QString(), QStringLiteral("copia@vendrix.example")}, QStringLiteral("Loja Azul - NF-e: 123"));
    const QList<QJsonObject> m = mensagens();
    ASSERT_EQ(m.size(), 1);
    const QJsonArray para = m[0][QStringLiteral("to")].toArray();
    ASSERT_EQ(para.size(), 2) << "the copy is an envelope recipient too";
    EXPECT_EQ(para[0].toString(), QStringLiteral("<cliente@exemplo.com.br>"));
    EXPECT_EQ(para[1].toString(), QStringLiteral("<copia@vendrix.example>"));
    // The message as parsed on the server side, so names and subject are compared after decoding
    // and not in their wire form.
    const QJsonObject lido = m[0][QStringLiteral("parsed")].toObject();
    EXPECT_EQ(lido[QStringLiteral("cc")].toString(), QStringLiteral("copia@vendrix.example"));
    EXPECT_EQ(lido[QStringLiteral("subject")].toString(), QStringLiteral("Sua Nota Fiscal Eletrônica"));
    // Each line is escaped first and gets its <br> afterwards; the other way round, the breaks
    // themselves would arrive as visible text.
    EXPECT_EQ(lido[QStringLiteral("html")].toString(),
              QStringLiteral("Olá,<br>linha 2<br>Tintas &lt;Cor&gt; &amp; Cia<br>"))
        << "the lines are text, not markup";
    EXPECT_EQ(lido[QStringLiteral("from_name")].toString(), QStringLiteral("Loja Azul - NF-e: 123"));
    EXPECT_TRUE(lido[QStringLiteral("defects")].toArray().isEmpty());
    const QJsonArray anexos = lido[QStringLiteral("attachments")].toArray();
    ASSERT_EQ(anexos.size(), 2);
    // Only the file name is sent, not the local path.
    EXPECT_EQ(anexos[0][QStringLiteral("filename")].toString(), QFileInfo(xml).fileName());
    EXPECT_EQ(anexos[0][QStringLiteral("type")].toString(), QStringLiteral("application/xml"));
    EXPECT_EQ(QByteArray::fromBase64(anexos[0][QStringLiteral("data")].toString().toLatin1()),
              QByteArray("<?xml version=\"1.0\"?><nfeProc>á</nfeProc>"));
    EXPECT_EQ(anexos[1][QStringLiteral("filename")].toString(), QStringLiteral("danfe de março.pdf"));
    // The bytes are no real PDF, so the type follows the file's name and not its content.
    EXPECT_EQ(anexos[1][QStringLiteral("type")].toString(), QStringLiteral("application/pdf"));
    EXPECT_EQ(QByteArray::fromBase64(anexos[1][QStringLiteral("data")].toString().toLatin1()), binario);
}

// Nothing goes out when any part of the message is wrong.
struct MensagemRecusada
{
    // Also becomes the name of the test, so it must stay unique after its other characters turn
    // into underscores.
    const char *regra;
    // Names inside the fixture's temporary directory; the test makes them into paths.
    QStringList anexos;
    QStringList copias;
    // Only the beginning of the expected message, which leaves its ending open.
    const char *mensagem;
};

class MailRefusalTest : public MailTest, public ::testing::WithParamInterface<MensagemRecusada>
{
};

TEST_P(MailRefusalTest, SendsNothing)
{
    gravarConta(true);
    TDM dm{TDM::Migracao::Nenhuma};
    apontarParaOStandIn(dm);
    const MensagemRecusada &c = GetParam();
    // The paths are built here because the parameters are created before any fixture, and so
    // before its directory, exists.
    QStringList anexos;
    for (const QString &a : c.anexos)
        anexos << dir.filePath(a);
    try {
        dm.EnviarEmail(QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("x"), {QStringLiteral("y")}, anexos,
                       c.copias);
        FAIL() << c.regra;
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.mensagem))) << e.message().toStdString();
    }
    EXPECT_TRUE(mensagens().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Mail, MailRefusalTest,
    ::testing::Values(
        MensagemRecusada{"missing attachment", {QStringLiteral("nao-existe.pdf")}, {}, "Nao foi possivel ler o anexo"},
        MensagemRecusada{"copy with a second address", {}, {QStringLiteral("a@b.com, c@d.com")}, "Endereco de e-mail invalido"},
        MensagemRecusada{"copy with a line break", {}, {QStringLiteral("a@b.com\r\nBcc: c@d.com")}, "Endereco de e-mail invalido"},
        MensagemRecusada{"copy without at sign", {}, {QStringLiteral("copia.vendrix")}, "Endereco de e-mail invalido"}),
    [](const auto &info) {
        // GoogleTest accepts only letters, digits and underscores in a test name: "copy with a
        // line break" becomes "copy_with_a_line_break". The cast is needed because isalnum is
        // undefined for negative char values.
        std::string n = info.param.regra;
        for (char &ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

} // namespace
