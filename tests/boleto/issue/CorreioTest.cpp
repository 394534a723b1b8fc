// The boletos' mail at the SMTP stand-in: the payment-link message with
// every value escaped, and the component's boletos with their PDF.

#include "boleto/engine/Boleto.h"
#include "boleto/issue/CorreioDosBoletos.h"
#include "boleto/issue/EmissaoDeBoletos.h"
#include "core/dm/EnviadorDeEmail.h"
#include "core/entities/TT_EMP.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Error.h"
#include "tests/boleto/issue/EmissaoFixture.h"
#include "tests/support/SmtpStandIn.h"
#include "tests/support/GoldenFolder.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// Values picked to break a careless page: quotes, an ampersand and angle brackets in the names,
// blanks around the description and the first number, and an address in mixed case.
boleto::DadosDoEmailDeBoletos dados(int titulos)
{
    boleto::DadosDoEmailDeBoletos d;
    d.logo = u"https://loja.example/logo.png"_s;
    d.fantasia = u"LOJA \"CENTRO\""_s;
    d.cliente = u"JOÃO & <FILHOS>"_s;
    d.descricao = u" MENSALIDADE ESCOLAR "_s;
    d.telefone = u"1133334444"_s;
    d.email = u"Contato@Loja.example"_s;
    d.contato = u"ANA PAULA"_s;
    // Title 1 alone has a number. Title 2's link is a script instead of a web address, and the
    // others carry an ampersand in the query, which must be escaped inside href.
    for (int i = 1; i <= titulos; ++i)
        d.titulos << boleto::TituloDoEmail{u"2379%1"_s.arg(i), i == 2 ? u"javascript:alert(1)"_s
                                                                      : u"https://pague.example/b/%1?a=1&b=2"_s.arg(i),
                                           i == 1 ? u"  1234  "_s : QString()};
    return d;
}

TEST(CorreioDosBoletosTest, HtmlBodyIsEscapedAndEveryBlockHeadedWhenSeveral)
{
    // The body comes as a list of lines. The newline added at the end makes the text match a file
    // that ends in one.
    const QString corpo = boleto::CorpoDoEmailDeBoletos(dados(3)).join(u'\n') + u'\n';
    test::compareWithGolden(QStringLiteral(VX_BOLETO_ISSUE_DATA "/email_links.html"), corpo.toUtf8());
    EXPECT_EQ(corpo.count(u"Parcela "_s), 3);
    EXPECT_FALSE(corpo.contains(u"<FILHOS>"_s));
    // The script address must not become a link, whatever else the page does with it.
    EXPECT_FALSE(corpo.contains(u"href=\"javascript"_s));
    // One title: no heading.
    EXPECT_FALSE(boleto::CorpoDoEmailDeBoletos(dados(1)).join(u'\n').contains(u"Parcela"_s));
    // The description is trimmed and set in capitalised words, and the number, trimmed as well, is
    // title 1's, the one title that has any.
    EXPECT_EQ(boleto::AssuntoDoEmailDeBoletos(u" MENSALIDADE ESCOLAR "_s, dados(2).titulos),
              u"Mensalidade Escolar REF.: NF Nr. 1234"_s);
    // Without titles there is nothing to refer to, and the subject stays empty even though a
    // description was given.
    EXPECT_EQ(boleto::AssuntoDoEmailDeBoletos(u"X"_s, {}), QString());
}

TEST(CorreioDosBoletosTest, LinksMessageReachesTheServer)
{
    ScopedHome home;
    SmtpStandIn smtp;
    ASSERT_TRUE(smtp.erro().isEmpty()) << smtp.erro().toStdString();
    // The account has to be written before Carregar() reads it back, and the home set up above has
    // to exist before that.
    smtp.gravarConta();
    // An address without an @ is refused before anything goes out: the count of one message
    // further down covers this call too.
    EXPECT_THROW(boleto::EnviarEmailDosLinks(TContaDeEmailPadrao::Carregar(), TContaDeEmailPadrao::ArquivoDaCA(),
                                             u"cliente"_s, u"JOAO"_s, u"LOJA"_s, dados(2)),
                 Error);
    boleto::EnviarEmailDosLinks(TContaDeEmailPadrao::Carregar(), TContaDeEmailPadrao::ArquivoDaCA(),
                                u"joao@example.com"_s, u"JOAO"_s, u"LOJA CENTRO LTDA"_s, dados(2));
    const QList<QJsonObject> m = smtp.mensagens();
    ASSERT_EQ(m.size(), 1);
    const QJsonObject p = m[0][u"parsed"_s].toObject();
    EXPECT_EQ(p[u"subject"_s].toString(), u"Mensalidade Escolar REF.: NF Nr. 1234"_s);
    // The name is put in capitalised words and then escaped. The angle bracket takes the word's
    // first place, so the f after it stays small.
    EXPECT_TRUE(p[u"html"_s].toString().contains(u"João &amp; &lt;filhos&gt;"_s)) << p[u"html"_s].toString().toStdString();
    writeArtifact(u"boleto"_s, u"email/links.html"_s, p[u"html"_s].toString().toUtf8());
}

class CorreioDoComponenteTest : public EmissaoTest
{};

// Two titles prepared by the component must arrive as a single attachment, with the payer's name
// readable as text in the PDF.
TEST_P(CorreioDoComponenteTest, BoletosGoAsOnePdfAndAnEmptyAddressIsRefused)
{
    SmtpStandIn smtp;
    ASSERT_TRUE(smtp.erro().isEmpty()) << smtp.erro().toStdString();
    smtp.gravarConta();
    orm::TSimpleDAO<TT_EMP> empresas(orm::TSimpleQuery::New(db()));
    // Dereferenced at once, so the fixture's data must hold company 1.
    TT_EMP empresa = *empresas.Find(1);
    boleto::AberturaDosBoletos a;
    a.tipo = u"P"_s;
    a.codtit = 55;
    a.empven = a.empcli = 1;
    a.cdcli = 10;
    boleto::Boleto b;
    // At most the first two titles are taken. Dates and time are fixed, so the boletos do not
    // change with the day the test runs.
    boleto::PrepararBoletos(db(), b, u"237"_s, empresa,
                            boleto::TitulosParaBoletos(db(), a, 1, QDate(2026, 5, 4)).mid(0, 2),
                            QDateTime(QDate(2026, 5, 4), QTime(9, 0)));
    // No address and a company without e-mail: nothing is sent, and it is said.
    EXPECT_THROW(boleto::EnviarBoletoEmail(b, TContaDeEmailPadrao::Carregar(), TContaDeEmailPadrao::ArquivoDaCA(), {},
                                           u"MARIA SOUZA"_s, empresa),
                 Error);
    // The exception alone would not show that it came before the sending; an empty server does.
    EXPECT_EQ(smtp.mensagens().size(), 0);
    boleto::EnviarBoletoEmail(b, TContaDeEmailPadrao::Carregar(), TContaDeEmailPadrao::ArquivoDaCA(),
                              u"Maria@Example.com"_s, u"MARIA SOUZA"_s, empresa);
    const QList<QJsonObject> m = smtp.mensagens();
    ASSERT_EQ(m.size(), 1);
    // The address was given with capitals, and the envelope must have it in lower case.
    EXPECT_EQ(m[0][u"to"_s].toArray()[0].toString(), u"<maria@example.com>"_s); // lower case
    const QJsonObject p = m[0][u"parsed"_s].toObject();
    EXPECT_EQ(p[u"subject"_s].toString(), u"Boleto -MARIA SOUZA"_s);
    EXPECT_TRUE(p[u"html"_s].toString().contains(u"SEGUE EM ANEXO BOLETO DE COBRANÇA"_s));
    const QJsonArray anexos = p[u"attachments"_s].toArray();
    ASSERT_EQ(anexos.size(), 1);
    const QByteArray pdf = QByteArray::fromBase64(anexos[0][u"data"_s].toString().toLatin1());
    // The engine is part of the name, so that the second run does not overwrite the first one's
    // PDF.
    const QString arquivo = writeArtifact(u"boleto"_s, u"email/anexo_"_s + (isPostgres() ? u"pg"_s : u"sqlite"_s) + u".pdf"_s, pdf);
    QProcess texto;
    // The dash makes pdftotext write to standard output instead of a file beside the PDF.
    texto.start(u"pdftotext"_s, {arquivo, u"-"_s});
    // False when the tool could not be started as well as when it takes over 30 seconds, so a
    // machine without pdftotext fails here and not at the comparison.
    ASSERT_TRUE(texto.waitForFinished(30000))
        << texto.program().toStdString() << " did not end: " << texto.readAllStandardError().toStdString();
    const QString lido = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(lido.contains(u"MARIA SOUZA"_s)) << lido.left(300).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, CorreioDoComponenteTest,
                         ::testing::Values(Dialect::Engine::SQLite, Dialect::Engine::PostgreSQL), engineName);

} // namespace
} // namespace vx::test
