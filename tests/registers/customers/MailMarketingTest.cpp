/*
 * Runs a mail-marketing campaign from message building to delivery against an SMTP server held by
 * the fixture, then reads the received mail back as parsed JSON. A MontagemDoEmail built from
 * text, template, company and optional tracking pages is handed with a TEnviadorDeEmail to
 * EnvioDoMailMarketing, whose Enviar returns the counts, failures and closing message. Pacing is
 * measured on RelogioParado, which advances itself instead of sleeping, so the waits can be
 * compared exactly. The last test stands apart and checks how the SMTP host is derived from a
 * login.
 */
#include "core/dm/EnviadorDeEmail.h"
#include "registers/customers/MailMarketing.h"
#include "tests/support/SmtpStandIn.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using registers::DestinatarioDoEmail;

// Time that moves only when the sending waits.
struct RelogioParado final : registers::RelogioDoEnvio
{
    QDateTime agora() const override { return t; }
    void esperar(qint64 ms, const std::atomic<bool> &) override
    {
        // Each wait is written down in milliseconds and added to t, so later calls of agora() see
        // the time as passed although the test spends none. At 30 messages a minute the expected
        // spacing is 60000 / 30 = 2000.
        esperas << ms;
        t = t.addMSecs(ms);
    }
    QDateTime t{QDate(2026, 5, 4), QTime(9, 0)};
    QList<qint64> esperas;
};

// Supplies each test with its own picture file, SMTP server and clock, plus factories for the
// account, text and template. Tests alter the returned copies and so cannot disturb one another.
class MailMarketingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A server that did not start would make the later failures misleading, so the set-up
        // stops here with the server's own error.
        ASSERT_TRUE(smtp.erro().isEmpty()) << smtp.erro().toStdString();
        imagem = dir.filePath(u"fundo.jpg"_s);
        QFile f(imagem);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        bytes = QByteArray("\xFF\xD8\xFF\xE0 not really a picture, but its bytes must arrive whole \xFF\xD9", 60);
        // QFile writes out and closes when it leaves this scope, so the picture is complete on
        // disk before a test builds a message from its path. The array stays in bytes for the
        // comparison with the delivered attachment.
        f.write(bytes);
    }
    TEmail conta(const QString &senha = u"segredo-smtp"_s) const
    {
        TEmail c;
        c.usuario = u"loja@vendrix.example"_s;
        c.Senha = senha;
        c.servidor = u"127.0.0.1"_s;
        // The port comes from the running server and must be read from it for each account; SSL
        // below has to agree with the implicit TLS mode the server is created with.
        c.porta = smtp.porta();
        c.SSL = true;
        return c;
    }
    registers::TextoDoEmail texto() const
    {
        registers::TextoDoEmail t;
        t.assunto = u"Promoção de maio"_s;
        t.linhas = QStringList{u"Olá [Nome], falar com [Contato]"_s, u"Veja [L1]"_s, u"Até logo"_s};
        // The address carries a question mark, an ampersand and equals signs on purpose: they need
        // one treatment inside an href and another inside a query parameter, and the tests check
        // both.
        t.links[0] = u"https://loja.example/promo?a=1&b=2"_s;
        t.negrito = true;
        return t;
    }
    registers::ModeloDeEmail modelo() const { return {1, u"MAIO"_s, imagem, u"fundo01"_s, 600, 400}; }

    QTemporaryDir dir;
    SmtpStandIn smtp{SmtpStandIn::Modo::TlsImplicito};
    QString imagem;
    QByteArray bytes;
    RelogioParado relogio;
};

TEST_F(MailMarketingTest, EachMessageIsWholeEscapedAndPaced)
{
    // Giving the two page addresses turns tracking on: links pass through the first and each line
    // gets an image from the second. The company name holds an ampersand to show that the mail
    // header keeps it raw.
    const registers::MontagemDoEmail montagem(texto(), modelo(), u"LOJA & CIA"_s, u"https://rastreio.loja.example/"_s,
                                              u"https://rastreio.loja.example/"_s);
    TEnviadorDeEmail enviador(conta(), smtp.ca());
    registers::EnvioDoMailMarketing envio(montagem, enviador, u"loja@vendrix.example"_s, 30, relogio);
    const QList<DestinatarioDoEmail> lista{{u"Ana"_s, u"ana@cliente.example"_s, u""_s},
                                           {u"João & <Cia>"_s, u"joao@cliente.example"_s, u"Maria"_s},
                                           {u"Recusado"_s, u"recusado@cliente.example"_s, u""_s}};
    const auto r = envio.Enviar(lista);
    EXPECT_EQ(r.enviados, 2);
    // Three recipients end as two sent and one failure: the refused address is attempted twice,
    // which the server's refusal list shows, yet it is listed once in falhas.
    ASSERT_EQ(r.falhas.size(), 1);
    EXPECT_EQ(r.falhas[0].first, u"recusado@cliente.example"_s);
    EXPECT_EQ(smtp.recusas(), (QStringList{u"<recusado@cliente.example>"_s, u"<recusado@cliente.example>"_s}))
        << "tried once more, then listed";
    const QStringList aviso = r.Mensagem().split(u'\n');
    ASSERT_EQ(aviso.size(), 3) << r.Mensagem().toStdString();
    EXPECT_EQ(aviso[0], u"Nao pode enviar o email. Verifique as configuracoes da conta."_s);
    EXPECT_EQ(aviso[1], u"Enviados: 2. Não enviados: 1."_s);
    EXPECT_EQ(aviso[2], u"recusado@cliente.example - "_s + r.falhas[0].second);
    // Three recipients give two gaps of 60000 / 30 = 2000 ms. The second attempt at the refused
    // address adds no wait of its own, otherwise a third entry would appear.
    EXPECT_EQ(relogio.esperas, (QList<qint64>{2000, 2000})) << "30 a minute";

    const auto msgs = smtp.mensagens();
    // The refused message is not among those stored, so index 1 is the second recipient, whose
    // name and contact hold the characters that need escaping.
    ASSERT_EQ(msgs.size(), 2);
    const QJsonObject joao = msgs[1]["parsed"].toObject();
    EXPECT_EQ(joao["from_name"].toString(), u"LOJA & CIA"_s) << "the company sends, not the recipient";
    EXPECT_EQ(joao["subject"].toString(), u"Promoção de maio"_s);
    EXPECT_TRUE(joao["defects"].toArray().isEmpty());
    const QJsonObject h = joao["headers"].toObject();
    EXPECT_EQ(h["Disposition-Notification-To"].toString(), u"<loja@vendrix.example>"_s);
    EXPECT_EQ(h["X-Priority"].toString(), u"1"_s) << "the highest priority";
    EXPECT_TRUE(h["Content-Type"].toString().startsWith(u"multipart/related"_s)) << h["Content-Type"].toString().toStdString();
    const QJsonArray parts = joao["parts"].toArray();
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[1]["type"].toString(), u"text/html"_s);
    const QJsonObject foto = parts[2].toObject();
    EXPECT_EQ(foto["type"].toString(), u"image/jpeg"_s);
    EXPECT_EQ(foto["cid"].toString(), u"<fundo01>"_s);
    EXPECT_EQ(foto["disposition"].toString(), u"inline"_s);
    // The attachment travels as base64 text; decoding it and comparing with the array written in
    // SetUp shows that no byte was altered by the transport.
    EXPECT_EQ(QByteArray::fromBase64(foto["data"].toString().toLatin1()), bytes);

    const QString html = joao["html"].toString();
    EXPECT_TRUE(html.contains(u"background=\"cid:fundo01\""_s));
    EXPECT_TRUE(html.contains(u"Olá João &amp; &lt;Cia&gt;, falar com Maria"_s)) << html.toStdString();
    EXPECT_FALSE(html.contains(u"<Cia>"_s));
    // The target is percent-encoded whole, so its own ampersand becomes %26 and lnk remains a
    // single parameter; left raw, b=2 would be read as a parameter of the tracking page.
    EXPECT_TRUE(html.contains(u"href=\"https://rastreio.loja.example/link.php?lnk=https%3A%2F%2Floja.example%2Fpromo%3Fa%3D1%26b%3D2\""_s))
        << html.toStdString();
    EXPECT_EQ(html.count(u"<img src=\"https://rastreio.loja.example/imagem.php?emaildest=joao%40cliente.example&amp;emailrem=loja%40vendrix.example\">"_s), 3)
        << "one per text line";
    EXPECT_TRUE(msgs[0]["parsed"].toObject()["html"].toString().contains(u"falar com ..."_s)) << "no contact person";
}

TEST_F(MailMarketingTest, WithoutTheShopsOwnPagesNothingGoesElsewhere)
{
    auto t = texto();
    // Without the two page addresses the builder has nowhere to send clicks or openings, so the
    // link must go straight to its target and no image tag may appear.
    const registers::MontagemDoEmail montagem(t, modelo(), u"LOJA"_s);
    TEnviadorDeEmail enviador(conta(), smtp.ca());
    registers::EnvioDoMailMarketing envio(montagem, enviador, u"loja@vendrix.example"_s, 60, relogio);
    const auto r = envio.Enviar({{u"Ana"_s, u"ana@cliente.example"_s, {}}});
    EXPECT_EQ(r.Mensagem(), u"Email enviado com sucesso."_s);
    const QString html = smtp.mensagens().value(0)["parsed"].toObject()["html"].toString();
    EXPECT_FALSE(html.contains(u"<img"_s));
    EXPECT_TRUE(html.contains(u"<a href=\"https://loja.example/promo?a=1&amp;b=2\">"_s)) << html.toStdString();

    // The first builder already exists, so the changed flag is tested through a second one. The
    // second argument of Linhas tells a preview from a mail: with false the marker [L1] remains,
    // with true it is replaced even though link checking is off.
    t.verificarLink = false;
    const registers::MontagemDoEmail semLinks(t, modelo(), u"LOJA"_s);
    EXPECT_TRUE(semLinks.Linhas({u"Ana"_s, {}, {}}, false).contains(u"Veja [L1]"_s)) << "left as typed";
    EXPECT_FALSE(semLinks.Linhas({u"Ana"_s, {}, {}}, true).contains(u"Veja [L1]"_s)) << "the preview always links";
}

TEST_F(MailMarketingTest, AnUntrustedCertificateOrAWrongPasswordStopsTheRun)
{
    const registers::MontagemDoEmail montagem(texto(), modelo(), u"LOJA"_s);
    // The two cases fail at different stages: an empty CA leaves the server's certificate
    // unverifiable, while the second accepts the certificate and is turned away at the login. Both
    // concern the account and not a recipient, hence interrompido is filled and falhas stays
    // empty.
    for (const auto &[nome, c, ca] : {std::tuple{"no trusted CA", conta(), QString()},
                                      std::tuple{"wrong password", conta(u"errada"_s), smtp.ca()}}) {
        TEnviadorDeEmail enviador(c, ca);
        registers::EnvioDoMailMarketing envio(montagem, enviador, u"loja@vendrix.example"_s, 60, relogio);
        const auto r = envio.Enviar({{u"Ana"_s, u"ana@cliente.example"_s, {}}, {u"Bia"_s, u"bia@cliente.example"_s, {}}});
        EXPECT_FALSE(r.interrompido.isEmpty()) << nome;
        EXPECT_EQ(r.enviados, 0) << nome;
        EXPECT_TRUE(r.falhas.isEmpty()) << nome << ": the run stops at the first";
        EXPECT_TRUE(r.Mensagem().startsWith(u"Mensagem nao pode ser enviada"_s)) << nome;
    }
    EXPECT_TRUE(smtp.mensagens().isEmpty());
}

TEST_F(MailMarketingTest, CancelStopsBeforeTheNextMessage)
{
    const registers::MontagemDoEmail montagem(texto(), modelo(), u"LOJA"_s);
    TEnviadorDeEmail enviador(conta(), smtp.ca());
    registers::EnvioDoMailMarketing envio(montagem, enviador, u"loja@vendrix.example"_s, 60, relogio);
    QList<int> vistos;
    // The progress callback is called with 0 done before the first message is counted. Cancelling
    // there still lets that message go, so one is sent, and the callback is not reached for the
    // second.
    const auto r = envio.Enviar({{u"Ana"_s, u"ana@cliente.example"_s, {}}, {u"Bia"_s, u"bia@cliente.example"_s, {}}},
                                [&](int feitos, int total, const QString &) {
                                    vistos << feitos;
                                    EXPECT_EQ(total, 2);
                                    envio.Cancelar();
                                });
    EXPECT_TRUE(r.cancelado);
    EXPECT_EQ(r.enviados, 1);
    EXPECT_EQ(vistos, QList<int>{0});
    EXPECT_EQ(smtp.mensagens().size(), 1);
    EXPECT_TRUE(r.Mensagem().startsWith(u"Envio cancelado."_s));
}

TEST(ExtrairSmtpTest, TheCompanysServerFirstThenTheProvidersPairs)
{
    // Each pair maps a mail domain to the domain that hosts its SMTP. The order of precedence is
    // the company's own server, then a pair matched without regard to case, then smtp. put before
    // the login's domain.
    const QList<QPair<QString, QString>> pares{{u"hotmail.com"_s, u"live.com"_s}, {u"outlook.com"_s, u"office365.com"_s}};
    struct Caso
    {
        const char *nome;
        QString login, empresa, host;
    } casos[] = {
        {"the company's setting wins", u"a@hotmail.com"_s, u"mail.loja.example"_s, u"mail.loja.example"_s},
        {"a provider's pair", u"a@Hotmail.com"_s, {}, u"smtp.live.com"_s},
        {"the second pair", u"a@outlook.com"_s, {}, u"smtp.office365.com"_s},
        {"any other domain", u"vendas@loja.com.br"_s, {}, u"smtp.loja.com.br"_s},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(registers::ExtrairSmtp(c.login, c.empresa, pares), c.host) << c.nome;
    // A login without an at sign has no domain to derive a host from, and the function throws
    // instead of returning an empty or partial name.
    EXPECT_THROW(registers::ExtrairSmtp(u"semarroba"_s, {}, pares), Error);
}

} // namespace
} // namespace vx::test
