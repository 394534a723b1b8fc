// The NFS-e component's mail at the SMTP stand-in: the note's text under its
// id, its DANFSe and the files given, copies, blind copies and the reply
// address, the status while it goes, and failures that keep nothing behind.
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/dfe/mail/CorreioSmtpDFe.h"
#include "fiscal/nfse/print/VIVoNFSeXDANFSeRL.h"
#include "core/util/Error.h"
#include "tests/support/SmtpStandIn.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include "tests/fiscal/nfse/MensagensDeTeste.h"

#include <gtest/gtest.h>

#include <optional>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::nfse::test::erros;
using vx::nfse::test::mensagemDe;
using vx::test::MembroDeTesteNFSe;
using vx::test::SmtpStandIn;

namespace {

// The component on the test city with a note and its DANFSe printer;
// nothing here reaches the city.
struct Correio
{
    // Members are built in this order and destroyed in reverse. The scoped home comes first, so it
    // is in place before the component exists and outlives it; ssl must come before nfse, which is
    // constructed from it.
    vx::test::ScopedHome home;
    vx::dfe::TDFeSSL ssl;
    TVIVoNFSeX nfse{ssl};
    TVIVoNFSeXDANFSeRL danfse;
    QTemporaryDir pdfs;
    QList<TStatusVIVoNFSe> estados;

    // The component is given the address of danfse and a callback that captures this, so the
    // fixture has to stay where it was built. Moving it would leave both pointing at the old
    // object.
    Correio()
    {
        MembroDeTesteNFSe::PrepararNaCidadeDeTeste(nfse.Configuracoes(), ssl, u"https://127.0.0.1:9/nfse"_s);
        // Answers with the same definition, parsed from text, whatever provider line is asked for.
        nfse.DefinicaoDoProvedor = [](const LinhaDoProvedor &) {
            return vx::IniFile::fromText(MembroDeTesteNFSe::DefinicaoPadrao());
        };
        nfse.Configuracoes().Geral().setCodigoMunicipio(9990001);
        nfse.Configuracoes().Geral().Emitente.RazSocial = u"Oficina Vendrix Ltda"_s;
        danfse.SetPathPDF(pdfs.path());
        nfse.SetDANFSE(&danfse);
        nfse.OnStatusChange = [this](TStatusVIVoNFSe s) { estados << s; };
        TNotaFiscal &n = nfse.NotasFiscais().New();
        n.NFSe().IdentificacaoRps.Numero = u"41"_s;
        n.NFSe().IdentificacaoRps.Serie = u"A"_s;
        n.NFSe().Numero = u"2041"_s;
        n.NFSe().Servico.Discriminacao = u"Calibração da balança"_s;
        n.XmlRps = u"<Rps><Discriminacao>Calibração da balança</Discriminacao></Rps>"_s;
    }
    TNotaFiscal &nota() { return nfse.NotasFiscais().Items(0); }
};

// The stand-in's account; its port speaks TLS from the first byte.
vx::dfe::CorreioSmtpDFe correioDaConta(const QString &nomeDoRemetente = {})
{
    // Loads the stored default account, so gravarConta has to run before this helper is called;
    // both tests keep that order.
    vx::TEmail conta = vx::TContaDeEmailPadrao::Carregar();
    conta.SSL = conta.TLS = true;
    return vx::dfe::CorreioSmtpDFe(conta, vx::TContaDeEmailPadrao::ArquivoDaCA(), nomeDoRemetente);
}

// Returns the first attachment with exactly this filename. Without a match an empty object comes
// back, whose missing data decodes to an empty byte array, so a check such as startsWith("%PDF-")
// fails instead of crashing.
QJsonObject anexo(const QJsonObject &parsed, const QString &nome)
{
    for (const auto &a : parsed[u"attachments"_s].toArray())
        if (a.toObject()[u"filename"_s].toString() == nome)
            return a.toObject();
    return {};
}

// Keeps the order of the message, so comparing the result with a list checks positions as well as
// names and also notices an extra attachment.
QStringList nomesDosAnexos(const QJsonObject &parsed)
{
    QStringList l;
    for (const auto &a : parsed[u"attachments"_s].toArray())
        l << a.toObject()[u"filename"_s].toString();
    return l;
}

} // namespace

TEST(CorreioNFSe, TheNoteGoesWithItsTextItsDanfseAndEveryAddress)
{
    Correio c;
    SmtpStandIn smtp;
    ASSERT_TRUE(smtp.erro().isEmpty()) << smtp.erro().toStdString();
    smtp.gravarConta();
    vx::dfe::CorreioSmtpDFe correio = correioDaConta(u"Oficina Vendrix"_s);
    c.nfse.SetMAIL(&correio);

    const QString extra = c.home.path() + u"/contrato.txt"_s;
    {
        // The inner scope destroys f, which closes it and flushes the text to disk before
        // EnviarEmail reads the file.
        QFile f(extra);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("contrato de manutencao");
    }
    // After the flag that follows the text come the copies, the files and the reply address; the
    // false is the flag for keeping the PDF, and the blind copies close the call.
    c.nota().EnviarEmail(u"cliente@example.com"_s, u"NFS-e 2041"_s, {u"Segue a nota."_s, u"Obrigado."_s}, true,
                         {u"financeiro@example.com"_s}, {extra}, {u"contato@loja.example"_s}, false,
                         {u"arquivo@loja.example"_s});

    const QList<QJsonObject> m = smtp.mensagens();
    ASSERT_EQ(m.size(), 2); // the message and the blind copy's own
    // Attachment names are built from this id, so the expected names follow GetNumID instead of
    // repeating its format here.
    const QString id = c.nfse.GetNumID(c.nota().NFSe());
    // The attached XML must be byte for byte what the note itself writes with GravarStream.
    const QByteArray esperado = c.nota().GravarStream();
    // The blind copy travels as a message of its own, so subject, text, attachments and reply
    // address are checked on both.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QJsonObject p = m[i][u"parsed"_s].toObject();
        EXPECT_EQ(p[u"subject"_s].toString(), u"NFS-e 2041"_s);
        // The two text lines are joined by CRLF, with none after the last.
        EXPECT_EQ(p[u"html"_s].toString(), u"Segue a nota.\r\nObrigado."_s);
        // The order is fixed: the note's XML, then the files given, then the DANFSe.
        EXPECT_EQ(nomesDosAnexos(p), (QStringList{id + u"-nfse.xml"_s, u"contrato.txt"_s, id + u"-nfse.pdf"_s}));
        EXPECT_EQ(QByteArray::fromBase64(anexo(p, id + u"-nfse.xml"_s)[u"data"_s].toString().toLatin1()), esperado);
        const QByteArray pdf = QByteArray::fromBase64(anexo(p, id + u"-nfse.pdf"_s)[u"data"_s].toString().toLatin1());
        EXPECT_TRUE(pdf.startsWith("%PDF-"));
        EXPECT_TRUE(m[i][u"data"_s].toString().contains(u"Reply-To: <contato@loja.example>"_s));
        if (i == 0)
            vx::test::writeArtifact(u"nfse"_s, u"email-nfse-2041.pdf"_s, pdf);
    }
    // Lists the recipients the server was told to deliver to, which are separate from the headers.
    // The copy therefore appears here beside the main recipient, while the blind copy has an
    // envelope to itself.
    auto envelope = [&](int i) {
        QStringList l;
        for (const auto &v : m[i][u"to"_s].toArray())
            l << v.toString();
        return l.join(u' ').toStdString();
    };
    EXPECT_EQ(envelope(0), "<cliente@example.com> <financeiro@example.com>");
    EXPECT_EQ(m[0][u"parsed"_s].toObject()[u"cc"_s].toString(), u"financeiro@example.com"_s);
    EXPECT_EQ(envelope(1), "<arquivo@loja.example>");
    EXPECT_FALSE(m[1][u"data"_s].toString().contains(u"arquivo@loja.example"_s.prepend(u"Cc: <"_s)));
    EXPECT_FALSE(m[0][u"data"_s].toString().contains(u"arquivo@loja.example"_s)); // nobody sees the blind copy

    EXPECT_FALSE(QFile::exists(c.danfse.ArquivoPDF())); // not kept
    // States recorded before the mail step are cut off, so what remains must be exactly the mail
    // state and then idle. Had the mail state never come, indexOf would give -1, mid would return
    // the whole list and the comparison would fail.
    EXPECT_EQ(c.estados.mid(c.estados.indexOf(TStatusVIVoNFSe::stNFSeEmail)),
              (QList{TStatusVIVoNFSe::stNFSeEmail, TStatusVIVoNFSe::stNFSeIdle}));
    EXPECT_EQ(c.nfse.Status(), TStatusVIVoNFSe::stNFSeIdle);
}

TEST(CorreioNFSe, FailuresPassThroughEndIdleAndKeepOnlyWhatWasAskedFor)
{
    struct Caso
    {
        const char *nome;
        bool comCorreio;
        QString senha;
        QString para;
        bool manterPDF;
        QString mensagem; // part of the message raised
        // Read only when a mail component is set. In those rows it equals manterPDF: the DANFSe is
        // printed before the sending fails, and the flag alone decides whether the file stays.
        bool pdfFica;
    } casos[] = {
        {"sem correio", false, u"segredo-smtp"_s, u"cliente@example.com"_s, false,
         u"Componente VIVoMail não associado"_s, false},
        {"sem destinatario", true, u"segredo-smtp"_s, u"  "_s, false, u"destinatário"_s, false},
        {"endereco invalido", true, u"segredo-smtp"_s, u"a@b.example\r\nBcc: x@y.example"_s, true, u"invalido"_s,
         true},
        {"senha recusada", true, u"errada"_s, u"cliente@example.com"_s, false, u""_s, false},
        {"senha recusada guardando o PDF", true, u"errada"_s, u"cliente@example.com"_s, true, u""_s, true},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Correio c;
        SmtpStandIn smtp;
        ASSERT_TRUE(smtp.erro().isEmpty()) << smtp.erro().toStdString();
        // The stored password is what varies here; with the wrong one the message is refused at
        // login.
        smtp.gravarConta(true, k.senha);
        // Left empty in the row without mail, so SetMAIL is not called there.
        std::optional<vx::dfe::CorreioSmtpDFe> correio;
        if (k.comCorreio) {
            correio.emplace(correioDaConta());
            // A single attempt makes a refused login fail at once instead of being tried again.
            correio->SetTentativas(1);
            c.nfse.SetMAIL(&*correio);
        }
        const QString erro = mensagemDe([&] { c.nota().EnviarEmail(k.para, u"NFS-e"_s, {u"Texto"_s}, true, {}, {}, {}, k.manterPDF); });
        EXPECT_FALSE(erro.isEmpty());
        EXPECT_TRUE(erro.contains(k.mensagem)) << erro.toStdString();
        EXPECT_TRUE(smtp.mensagens().isEmpty());
        EXPECT_EQ(c.nfse.Status(), TStatusVIVoNFSe::stNFSeIdle);
        if (k.comCorreio) {
            // The path must be known first: QFile::exists is false for an empty path, so the rows
            // expecting no file would pass even if nothing had been printed.
            ASSERT_FALSE(c.danfse.ArquivoPDF().isEmpty());
            EXPECT_EQ(QFile::exists(c.danfse.ArquivoPDF()), k.pdfFica);
        } else {
            EXPECT_TRUE(c.danfse.ArquivoPDF().isEmpty()); // nothing printed for a mail that cannot go
            EXPECT_FALSE(c.estados.contains(TStatusVIVoNFSe::stNFSeEmail));
        }
    }
}
