// The NF-e component's mail at the SMTP stand-in: the document's XML under
// its id, its DANFE when asked and the files given, copies and the reply
// address, the status while it goes, and failures that keep only the PDF
// asked to be kept.
#include "core/dm/EnviadorDeEmail.h"
#include "fiscal/dfe/mail/CorreioSmtpDFe.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/danfe/ComponenteVIVoNFe.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFeRL.h"
#include "tests/fiscal/nfe/NFeFixtures.h"
#include "tests/fiscal/nfe/danfe/DANFeFixtures.h"
#include "tests/support/MensagemDoErro.h"
#include "tests/support/SmtpStandIn.h"
#include "tests/support/TestEnv.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace vx::nfe;
using namespace vx::nfe::test;
using namespace Qt::StringLiterals;
using vx::test::SmtpStandIn;

namespace {

// The component with one NF-e and its DANFE; nothing here reaches the authority.
struct Correio
{
    vx::test::ScopedHome home;
    TVIVoNFe vivo;
    // Wraps vivo, so it has to be declared after it: members are built in the order of their
    // declaration.
    TComponenteVIVoNFe ligacao{vivo};
    TVIVoNFeDANFeRL danfe;
    SaidaDeTeste saida;
    QTemporaryDir pdfs;
    QList<TStatusVIVoNFe> estados;

    Correio()
    {
        preencherNFe(vivo.NotasFiscais().Add().NFe(), 77, 2);
        // Jobs for the preview or the printer end up in a list in memory.
        danfe.SetSaida(&saida);
        // This link is what lets a document print itself: EnviarEmail is given no print, yet the
        // PDF it attaches is made by this danfe.
        danfe.SetVIVoNFe(&ligacao);
        danfe.SetPathPDF(pdfs.path());
        // Keeps each status in the order it comes. The function holds the address of this object,
        // so a Correio must stay where it was built.
        vivo.OnStatusChange = [this](TVIVoNFe &c) { estados << c.Status(); };
    }
    NotaFiscal &nota() { return vivo.NotasFiscais().Items(0); }
};

// The stand-in's account; its port speaks TLS from the first byte.
vx::dfe::CorreioSmtpDFe correioDaConta()
{
    // Reads the stored account, so where mail is really to go out, gravarConta has to have written
    // it first.
    vx::TEmail conta = vx::TContaDeEmailPadrao::Carregar();
    conta.SSL = conta.TLS = true;
    return vx::dfe::CorreioSmtpDFe(conta, vx::TContaDeEmailPadrao::ArquivoDaCA(), u"Loja Vendrix"_s);
}

// The component sending through the stand-in's account.
struct CorreioNaConta : Correio
{
    SmtpStandIn smtp;
    // Optional because it can be built only once the account has been written, which happens in
    // the constructor's body and not among the members.
    std::optional<vx::dfe::CorreioSmtpDFe> correio;

    CorreioNaConta()
    {
        smtp.gravarConta();
        correio.emplace(correioDaConta());
        vivo.SetMAIL(&*correio);
    }
};

// Keeps the order of the message, so comparing the list checks the order of the attachments as
// well.
QStringList nomesDosAnexos(const QJsonObject &parsed)
{
    QStringList l;
    for (const auto &a : parsed[u"attachments"_s].toArray())
        l << a.toObject()[u"filename"_s].toString();
    return l;
}

// Returns the decoded bytes of the first attachment with that name, or nothing when there is none,
// so a missing attachment fails the comparison instead of breaking the test.
QByteArray dadosDoAnexo(const QJsonObject &parsed, const QString &nome)
{
    for (const auto &a : parsed[u"attachments"_s].toArray())
        if (a.toObject()[u"filename"_s].toString() == nome)
            return QByteArray::fromBase64(a.toObject()[u"data"_s].toString().toLatin1());
    return {};
}

} // namespace

TEST(EmailDaNFe, ODocumentoVaiComSeuXmlSeuDanfeEOsArquivosDados)
{
    CorreioNaConta c;
    ASSERT_TRUE(c.smtp.erro().isEmpty()) << c.smtp.erro().toStdString();
    const QString extra = c.home.path() + u"/boleto.txt"_s;
    {
        // The inner block closes the file, so its content is on disk before the mail reads it.
        QFile f(extra);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("boleto da nota 77");
    }

    // The first flag asks for the PDF to be attached, the last one for it to be kept afterwards.
    // Between them go the copies, the extra files and the reply addresses.
    c.nota().EnviarEmail(u"cliente@example.com"_s, u"NF-e 77"_s, {u"Segue a nota."_s, u"Obrigado."_s}, true,
                         {u"financeiro@example.com"_s}, {extra}, {u"contato@loja.example"_s}, false);

    const QList<QJsonObject> m = c.smtp.mensagens();
    ASSERT_EQ(m.size(), 1);
    const QJsonObject p = m[0][u"parsed"_s].toObject();
    const QString id = c.nota().NumID();
    ASSERT_EQ(id.size(), 44);
    EXPECT_EQ(p[u"subject"_s].toString(), u"NF-e 77"_s);
    EXPECT_EQ(p[u"html"_s].toString(), u"Segue a nota.\r\nObrigado."_s);
    // The path outlives the file: the PDF has been removed by now, but its name is still known and
    // lets the test check that it is gone.
    const QString pdf = c.danfe.ArquivoPDF();
    // The XML goes first, then the files given, and the PDF last.
    EXPECT_EQ(nomesDosAnexos(p), (QStringList{id + u"-nfe.xml"_s, u"boleto.txt"_s, id + u"-nfe.pdf"_s}));
    QBuffer esperado;
    esperado.open(QIODevice::ReadWrite);
    // The attachment is compared byte for byte with what the document itself writes, so a change
    // of encoding or line ends on the way would show.
    c.nota().GravarStream(esperado);
    EXPECT_EQ(dadosDoAnexo(p, id + u"-nfe.xml"_s), esperado.data());
    EXPECT_TRUE(dadosDoAnexo(p, id + u"-nfe.pdf"_s).startsWith("%PDF-"));
    EXPECT_EQ(m[0][u"parsed"_s].toObject()[u"cc"_s].toString(), u"financeiro@example.com"_s);
    EXPECT_TRUE(m[0][u"data"_s].toString().contains(u"Reply-To: <contato@loja.example>"_s));
    EXPECT_FALSE(pdf.isEmpty());
    EXPECT_FALSE(QFile::exists(pdf)) << "not kept";
    // Changes before the mail are skipped; from the first stNFeEmail on there must be exactly that
    // status and the return to idle.
    EXPECT_EQ(c.estados.mid(c.estados.indexOf(TStatusVIVoNFe::stNFeEmail)),
              (QList{TStatusVIVoNFe::stNFeEmail, TStatusVIVoNFe::stIdle}));
    EXPECT_EQ(c.vivo.Status(), TStatusVIVoNFe::stIdle);
}

TEST(EmailDaNFe, SemPdfVaoOXmlEOsAnexosEOPdfPedidoFica)
{
    struct Caso
    {
        const char *nome;
        bool enviaPdf, manterPdf;
        int anexos;
    } casos[] = {{"sem PDF", false, false, 1}, {"com PDF guardado", true, true, 2}};
    // The counts are the XML alone, 1, and the XML with the PDF, 2; no extra files are given in
    // either case.
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CorreioNaConta c;
        ASSERT_TRUE(c.smtp.erro().isEmpty()) << c.smtp.erro().toStdString();
        c.nota().EnviarEmail(u"cliente@example.com"_s, u"NF-e"_s, {}, k.enviaPdf, {}, {}, {}, k.manterPdf);
        const QList<QJsonObject> m = c.smtp.mensagens();
        ASSERT_EQ(m.size(), 1);
        const QStringList nomes = nomesDosAnexos(m[0][u"parsed"_s].toObject());
        ASSERT_EQ(nomes.size(), k.anexos) << nomes.join(u',').toStdString();
        EXPECT_EQ(nomes.first(), c.nota().NumID() + u"-nfe.xml"_s);
        if (k.enviaPdf)
            EXPECT_TRUE(QFile::exists(c.danfe.ArquivoPDF())) << "kept as asked";
        else
            EXPECT_TRUE(c.danfe.ArquivoPDF().isEmpty()) << "no PDF made";
    }
}

// Three ways to fail, each of which must raise an error, deliver nothing, leave the component idle
// and leave no PDF behind.
TEST(EmailDaNFe, FalhasPassamVoltamAoOciosoENaoGuardamOPdf)
{
    struct Caso
    {
        const char *nome;
        bool comCorreio;
        QString senha, para, mensagem;
    } casos[] = {
        {"sem correio", false, u"segredo-smtp"_s, u"cliente@example.com"_s, u"Componente VIVoMail não associado"_s},
        {"sem destinatario", true, u"segredo-smtp"_s, u"  "_s, u"destinatário"_s},
        {"senha recusada", true, u"errada"_s, u"cliente@example.com"_s, {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Correio c;
        SmtpStandIn smtp;
        ASSERT_TRUE(smtp.erro().isEmpty()) << smtp.erro().toStdString();
        smtp.gravarConta(true, k.senha);
        std::optional<vx::dfe::CorreioSmtpDFe> correio;
        if (k.comCorreio) {
            correio.emplace(correioDaConta());
            // A single attempt, so that the refused password fails at once.
            correio->SetTentativas(1);
            c.vivo.SetMAIL(&*correio);
        }
        const QString erro = vx::test::MensagemDoErro(
            [&] { c.nota().EnviarEmail(k.para, u"NF-e"_s, {u"Texto"_s}, true, {}, {}, {}, false); });
        EXPECT_FALSE(erro.isEmpty());
        // The last case expects no particular words, and an empty text is contained in any other;
        // there the check above, that some error was raised, does the work.
        EXPECT_TRUE(erro.contains(k.mensagem)) << erro.toStdString();
        EXPECT_TRUE(smtp.mensagens().isEmpty());
        EXPECT_EQ(c.vivo.Status(), TStatusVIVoNFe::stIdle);
        // The two branches show the order of the steps. With a mail component the PDF is made
        // before the recipient or the password is refused, so it has to be removed. Without one
        // the refusal comes before both the print and the change of status.
        if (k.comCorreio) {
            ASSERT_FALSE(c.danfe.ArquivoPDF().isEmpty());
            EXPECT_FALSE(QFile::exists(c.danfe.ArquivoPDF())) << "removed after the failure";
        } else {
            EXPECT_TRUE(c.danfe.ArquivoPDF().isEmpty()) << "nothing printed for a mail that cannot go";
            EXPECT_FALSE(c.estados.contains(TStatusVIVoNFe::stNFeEmail));
        }
    }
    // Unlinked again, the documents refuse as before.
    Correio c;
    vx::dfe::CorreioSmtpDFe correio = correioDaConta();
    c.vivo.SetMAIL(&correio);
    // Unlinking must bring back the same refusal as in the case that never had a mail component.
    c.vivo.SetMAIL(nullptr);
    EXPECT_EQ(vx::test::MensagemDoErro([&] { c.nota().EnviarEmail(u"cliente@example.com"_s, u"NF-e"_s); }),
              u"Componente VIVoMail não associado"_s);
}
