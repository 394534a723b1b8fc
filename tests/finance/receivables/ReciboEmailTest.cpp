// The receipt run's mail: STARTTLS submission with the receipt attached.
#include "tests/support/SmtpStandIn.h"
#include "tests/support/TestEnv.h"

#include "finance/receivables/RecibosDaConsulta.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

TEST(ReciboDaConsulta, MailGoesThroughStartTlsWithTheReceiptAttached)
{
    ScopedHome home;
    SmtpStandIn smtp(SmtpStandIn::Modo::StartTls);
    ASSERT_TRUE(smtp.erro().isEmpty()) << smtp.erro().toStdString();
    qputenv("VENDRIX_RECIBOS_SMTP", (u"127.0.0.1:"_s + smtp.porta()).toUtf8());
    qputenv("VENDRIX_RECIBOS_CA", smtp.ca().toUtf8());
    // The attachment's name is taken from the last part of this path. It holds the first ten
    // characters of the customer's name and the month of the due date.
    const QString pdf = home.path() + u"/JOSE DA SI(MAR-2025).PDF"_s;
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4 recibo");
    f.close();
    finance::LinhaDaConsulta l;
    l.decli = u"JOSE DA SILVA SANTOS"_s;
    // The spaces around the address are deliberate input: the recipient is expected without them.
    l.emailcli = u" jose@example.com "_s;
    l.ventit = {2025, 3, 10};
    const finance::RemetenteDoRecibo r = finance::RemetentePadrao(u"loja@vendrix.example"_s, u"segredo-smtp"_s);
    const TEmail conta = finance::ContaDeEnvio(r);
    // SSL stays off because STARTTLS opens a plain connection and upgrades it afterwards; the
    // upgrade itself is checked on the received message.
    EXPECT_FALSE(conta.SSL);
    TEnviadorDeEmail(conta, finance::ConfiguracaoDoEmailDeRecibos::declaration(
                                finance::ConfiguracaoDoEmailDeRecibos::CaDoServidor)
                                .text())
        .Enviar(finance::MensagemDoRecibo(l, u"CENTRO"_s, u"LOJA CENTRO LTDA"_s, u"Vendrix"_s, r.login, pdf));
    // Cleared before the count is asserted, since a failing ASSERT returns at once and would leave
    // the variables to later tests in the process.
    qunsetenv("VENDRIX_RECIBOS_SMTP");
    qunsetenv("VENDRIX_RECIBOS_CA");
    const QList<QJsonObject> m = smtp.mensagens();
    // Must hold before m[0] is read below.
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0][u"starttls"_s].toBool());
    EXPECT_EQ(m[0][u"auth"_s].toArray()[0].toString(), u"loja@vendrix.example"_s);
    const QJsonObject p = m[0][u"parsed"_s].toObject();
    EXPECT_EQ(p[u"subject"_s].toString(), u"CENTRO - Recibo do mês de MAR-2025"_s);
    // The message asks for a read receipt to the sender and goes with the
    // highest priority, from the name before the at sign.
    const QJsonObject h = p[u"headers"_s].toObject();
    EXPECT_EQ(h[u"Disposition-Notification-To"_s].toString(), u"<loja@vendrix.example>"_s);
    EXPECT_EQ(h[u"X-Priority"_s].toString(), u"1"_s);
    EXPECT_TRUE(h[u"Content-Type"_s].toString().startsWith(u"multipart/mixed"_s)) << h[u"Content-Type"_s].toString().toStdString();
    EXPECT_EQ(p[u"from_name"_s].toString(), u"loja"_s);
    EXPECT_EQ(m[0][u"to"_s].toArray().size(), 1);
    EXPECT_EQ(m[0][u"to"_s].toArray()[0].toString(), u"<jose@example.com>"_s);
    // The body, line by line.
    QStringList linhas = p[u"html"_s].toString().replace(u"\r\n"_s, u"\n"_s).split(u'\n');
    // A final line break makes split yield an empty last element. Only empty lines at the end are
    // dropped; the lines holding one space are part of the body and are compared.
    while (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    const QStringList esperadas{u"<html><title>LOJA CENTRO LTDA</title>"_s, u"<head></head>"_s, u"<body>"_s,
                                u"<font face=\"ARIAL\" size=3 >"_s, u"<tr>"_s,
                                u"Olá,"_s, u"<br>"_s, u"JOSE DA SILVA SANTOS"_s, u"<br>"_s, u" "_s, u"<br>"_s,
                                u"Segue em anexo o recibo"_s, u"<br>"_s, u"Referente ao pagamento da mensalidade"_s,
                                u"<br>"_s, u"de licenca de uso e manutenção do Vendrix"_s, u"<br>"_s,
                                u"no mês de MAR-2025"_s, u"<br>"_s, u" "_s, u"<br>"_s, u"Obrigado."_s, u"<br>"_s,
                                u" "_s, u"<br>"_s, u" "_s, u"<br>"_s, u"</td></tr></table>"_s,
                                u"</font><br><br>"_s, u"</body></html>"_s};
    EXPECT_EQ(linhas, esperadas) << p[u"html"_s].toString().toStdString();
    const QJsonArray anexos = p[u"attachments"_s].toArray();
    ASSERT_EQ(anexos.size(), 1);
    EXPECT_EQ(anexos[0][u"filename"_s].toString(), u"JOSE DA SI(MAR-2025).PDF"_s);
    EXPECT_EQ(anexos[0][u"type"_s].toString(), u"application/pdf"_s);
}

} // namespace
} // namespace vx::test
