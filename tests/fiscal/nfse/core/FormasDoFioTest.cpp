/*
 * Checks the bytes PrepararEnvio builds for the seven forms of TFormaDoFio, and the masking
 * Mascarar applies to copies. The request tests start from the record of dados(), change the
 * fields under study and inspect the returned body, content type or saved copy. Golden files fix
 * the complete request, while python3 and xmllint act as independent readers of the JSON and the
 * XML, so both programs must be on the path. No test opens a connection or leaves state for
 * another.
 */
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/FormasDoFio.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>

using namespace vx::nfse;
using namespace Qt::StringLiterals;

namespace {

// The values are chosen to show what a form does to them: é has different bytes in UTF-8 and
// Windows-1252, the blanks around user and password reveal trimming, and the quote in the password
// needs escaping in JSON. The boundary is fixed because an empty one is replaced by a random one,
// which no golden file could match.
DadosDoFio dados()
{
    DadosDoFio d;
    d.Mensagem = u"<ConsultarNfseRpsEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Serie>é</Serie></ConsultarNfseRpsEnvio>"_s;
    d.Acao = u"http://nfse.abrasf.org.br/ConsultarNfsePorRps"_s;
    d.NameSpaces = {u"xmlns:nfse=\"http://nfse.abrasf.org.br\""_s, u"xmlns:x=\"urn:x\""_s};
    d.Usuario = u" usuario "_s;
    d.Senha = u" s3nh@\"forte "_s;
    d.xProvedor = u"Tinus"_s;
    d.NomeArquivo = u"10A-env.xml"_s;
    d.Fronteira = u"0000ABCD_Synapse_boundary"_s;
    return d;
}

QString nomeDa(TFormaDoFio f)
{
    // Indexed by the numeric value of the enum, so the order here must follow TFormaDoFio and a
    // new form needs its name added. The name also selects the golden file, as in fio/soap11.txt.
    static const char *const nomes[] = {"soap11", "soap12", "nosoap", "rest", "rest2", "multi1", "multi2"};
    return QString::fromLatin1(nomes[int(f)]);
}

} // namespace

TEST(FormasDoFio, GoldenRequestOfEachForm)
{
    for (TFormaDoFio f : {TFormaDoFio::Soap11, TFormaDoFio::Soap12, TFormaDoFio::NoSoap, TFormaDoFio::Rest,
                          TFormaDoFio::Rest2, TFormaDoFio::Multi1, TFormaDoFio::Multi2}) {
        SCOPED_TRACE(nomeDa(f).toStdString());
        DadosDoFio d = dados();
        d.MimeType = f == TFormaDoFio::Soap12 ? u"application/soap+xml"_s
                     : f == TFormaDoFio::Rest2 ? u"application/json"_s
                                               : u"text/xml"_s;
        // Multipart 2 has a boundary shape of its own, the one the pattern in RefusalsInPortuguese
        // expects from the random draw.
        if (f == TFormaDoFio::Multi2)
            d.Fronteira = u"----=_Part_3_0000ABCD"_s;
        if (f == TFormaDoFio::Soap11)
            d.Cabecalho = u"<cabecalho versao=\"2.04\"/>"_s;
        const PedidoNoFio p = PrepararEnvio(f, d);
        // Content type, extra headers and body are joined into one record, with a blank line
        // before the body, so a single golden file catches a change in any of them.
        QByteArray registro = "Content-Type: " + p.ContentType + "\n";
        for (const auto &[n, v] : p.Cabecalhos)
            registro += n + ": " + v + "\n";
        registro += "\n" + p.Corpo;
        vx::test::compareWithGolden(QStringLiteral(VX_NFSE_TEST_DATA "/fio/") + nomeDa(f) + u".txt"_s, registro);
        // The saved copy never holds the password.
        EXPECT_FALSE(p.CopiaParaSalvar.contains("s3nh@")) << p.CopiaParaSalvar.toStdString();
        vx::test::writeArtifact(u"nfse"_s, u"fio-"_s + nomeDa(f) + u".txt"_s, p.CopiaParaSalvar);
    }
}

TEST(FormasDoFio, TheLetterEGoesOutInTheFormsEncoding)
{
    struct Caso
    {
        TFormaDoFio forma;
        QByteArray bytes;
    } casos[] = {
        {TFormaDoFio::Soap11, "\xC3\xA9"}, {TFormaDoFio::Soap12, "\xC3\xA9"}, {TFormaDoFio::NoSoap, "\xC3\xA9"},
        {TFormaDoFio::Rest, "\xE9"},       {TFormaDoFio::Rest2, "\xE9"},      {TFormaDoFio::Multi1, "\xE9"},
        {TFormaDoFio::Multi2, "\xE9"},
    };
    for (const Caso &c : casos) {
        DadosDoFio d = dados();
        d.Mensagem = u"<a>é</a>"_s;
        const QByteArray corpo = PrepararEnvio(c.forma, d).Corpo;
        EXPECT_TRUE(corpo.contains("<a>" + c.bytes + "</a>")) << nomeDa(c.forma).toStdString() << " " << corpo.toHex().toStdString();
    }
}

TEST(FormasDoFio, AJsonWrapperThatPythonReads)
{
    const QString mensagens[] = {
        u"<a b=\"1\">x</a>"_s, u"<a>c:\\pasta\\arquivo</a>"_s, u"<a>linha\r\noutra\tcoluna</a>"_s,
        u"<a>\u0001\u001f controle</a>"_s, u"<a>ação</a>"_s,
    };
    for (const QString &m : mensagens) {
        DadosDoFio d = dados();
        d.Mensagem = m;
        const QByteArray corpo = PrepararEnvio(TFormaDoFio::Rest2, d).Corpo;
        QProcess py;
        // Python decodes cp1252 because this form goes out in single bytes. Its json.loads rejects
        // raw control characters inside strings, so a missing escape ends in a non-zero exit code;
        // json.dumps answers in plain ASCII, which keeps encodings out of the way back.
        py.start(u"python3"_s, {u"-c"_s, u"import json,sys; d=json.loads(sys.stdin.buffer.read().decode('cp1252')); "
                                         u"sys.stdout.buffer.write(json.dumps([d['xml'],d['usuario'],d['senha']]).encode())"_s});
        ASSERT_TRUE(py.waitForStarted());
        py.write(corpo);
        // The script's read() returns at end of input, so without this close both sides would wait
        // until the timeout.
        py.closeWriteChannel();
        ASSERT_TRUE(py.waitForFinished(30000))
            << py.program().toStdString() << " did not end: " << py.readAllStandardError().toStdString();
        ASSERT_EQ(py.exitCode(), 0) << corpo.toStdString() << py.readAllStandardError().toStdString();
        const QJsonArray lido = QJsonDocument::fromJson(py.readAllStandardOutput()).array();
        // The wrapper drops CR and LF from the message but keeps the tab: "linha\r\noutra\tcoluna"
        // must read back as "linhaoutra\tcoluna".
        QString esperado = m;
        esperado.remove(u'\r').remove(u'\n');
        EXPECT_EQ(lido.at(0).toString(), esperado);
        // User and password arrive trimmed, though dados() pads both with blanks.
        EXPECT_EQ(lido.at(1).toString(), u"usuario"_s);
        EXPECT_EQ(lido.at(2).toString(), u"s3nh@\"forte"_s);
    }
}

TEST(FormasDoFio, RefusalsInPortuguese)
{
    struct Caso
    {
        TFormaDoFio forma;
        QString usuario, senha, mensagem;
        // Only the start of the message is compared. A user of one blank counts as missing.
        // Positions count characters from 1, so the one after the three of the opening tag is
        // number 4, and the emoji, two UTF-16 units long, is quoted whole.
        const char *erro;
    } casos[] = {
        {TFormaDoFio::Rest2, u" "_s, u"x"_s, u"<a/>"_s,
         "O provedor Tinus necessita que a propriedade: Configuracoes.Geral.Emitente.WSUser seja informada."},
        {TFormaDoFio::Multi1, u"u"_s, QString(), u"<a/>"_s,
         "O provedor Tinus necessita que a propriedade: Configuracoes.Geral.Emitente.WSSenha seja informada."},
        // A character Windows-1252 cannot carry is an error, never a "?".
        {TFormaDoFio::Rest, u"u"_s, u"s"_s, u"<a>Ω</a>"_s, "O caractere \"Ω\" (posição 4) não pode ser enviado"},
        {TFormaDoFio::Multi2, u"u"_s, u"s"_s, u"<a>😀</a>"_s, "O caractere \"😀\" (posição 4) não pode ser enviado"},
    };
    for (const Caso &c : casos) {
        DadosDoFio d = dados();
        d.Usuario = c.usuario;
        d.Senha = c.senha;
        d.Mensagem = c.mensagem;
        // Stays empty when nothing is thrown, which fails the prefix check below, so a silent
        // acceptance is caught too.
        QString erro;
        try {
            (void)PrepararEnvio(c.forma, d);
        } catch (const EVIVoNFSeException &e) {
            erro = e.message();
        }
        EXPECT_TRUE(erro.startsWith(QString::fromUtf8(c.erro))) << erro.toStdString();
    }
    // Multipart 2 asks for no credentials; the random boundaries have their forms.
    DadosDoFio d = dados();
    d.Usuario.clear();
    d.Senha.clear();
    d.Fronteira.clear();
    const PedidoNoFio p2 = PrepararEnvio(TFormaDoFio::Multi2, d);
    EXPECT_TRUE(QRegularExpression(u"^multipart/form-data; boundary=\"----=_Part_3_[0-9A-F]{8}\"$"_s)
                    .match(QString::fromLatin1(p2.ContentType))
                    .hasMatch())
        << p2.ContentType.toStdString();
    // Restored because the credentials were cleared above and Multipart 1 refuses to go without a
    // password.
    d = dados();
    d.Fronteira.clear();
    const PedidoNoFio p1 = PrepararEnvio(TFormaDoFio::Multi1, d);
    const QRegularExpressionMatch m =
        QRegularExpression(u"boundary=\"([0-9A-F]{8}_Synapse_boundary)\""_s).match(QString::fromLatin1(p1.ContentType));
    ASSERT_TRUE(m.hasMatch()) << p1.ContentType.toStdString();
    // The boundary announced in the header must be the one that closes the body, or a receiver
    // would not find the end of the last part.
    EXPECT_TRUE(p1.Corpo.endsWith("--" + m.captured(1).toLatin1() + "--\r\n"));
}

// A secret is masked in every form a saved copy can hold it: as typed, as
// JSON, escaped for an attribute or for a text (a quote as it is, the form
// the XML writer leaves in a signed message), and each escaped once more.
TEST(FormasDoFio, SecretsAreMaskedInEveryFormACopyHolds)
{
    const QString segredo = u"k<&>\"42"_s;
    // The last spelling comes from the one before it: escaping again turns each ampersand into an
    // entity of its own and the bare quote into quot.
    const QByteArray formas[] = {"k<&>\"42", "k<&>\\\"42", "k&lt;&amp;&gt;&quot;42",
                                 "k&amp;lt;&amp;amp;&amp;gt;&amp;quot;42", "k&lt;&amp;&gt;\"42",
                                 "k&amp;lt;&amp;amp;&amp;gt;&quot;42"};
    for (const QByteArray &f : formas) {
        // The mask has eight asterisks for the secret of seven characters and for its longer
        // spellings alike, so its length says nothing about the secret.
        const QByteArray mascarado = Mascarar("<a>" + f + "</a>", {segredo});
        EXPECT_EQ(mascarado, "<a>********</a>") << f.toStdString();
    }
    // An empty secret, as when no password is set, must not match between letters and fill the
    // text with masks.
    EXPECT_EQ(Mascarar("<a>nada</a>", {segredo, QString()}), "<a>nada</a>");
}

namespace {
// xmllint over the bytes as they are: empty when they are well-formed in
// the encoding their declaration names, and the text it read back.
QPair<QString, QString> xmllintDe(const QByteArray &xml)
{
    QProcess p;
    // The output encoding is forced to UTF-8, so the text can be read back the same way whatever
    // encoding the input declares.
    p.start(u"xmllint"_s, {u"--encode"_s, u"UTF-8"_s, u"-"_s});
    p.write(xml);
    p.closeWriteChannel();
    // One that never ends says so: its exit code would still read 0.
    if (!p.waitForFinished(60000))
        return {u"xmllint não terminou"_s, QString()};
    return {p.exitCode() == 0 ? QString() : QString::fromUtf8(p.readAllStandardError()),
            QString::fromUtf8(p.readAllStandardOutput())};
}
} // namespace

// A message declared UTF-8 goes in the single-byte forms as Windows-1252
// bytes: its declaration says so, and xmllint reads the letters back.
TEST(FormasDoFio, TheDeclarationSaysWhatTheBytesAre)
{
    // Single-byte forms replace the encoding and keep the quote style, or add the attribute when
    // the declaration has none; NoSoap sends UTF-8 and leaves the declaration alone.
    const struct
    {
        TFormaDoFio forma;
        const char *declaracao; // of the message handed over
        const char *lida;       // of the document on the wire
    } casos[] = {
        {TFormaDoFio::Rest, R"(<?xml version="1.0" encoding="UTF-8"?>)", R"(<?xml version="1.0" encoding="windows-1252"?>)"},
        {TFormaDoFio::Multi1, R"(<?xml version='1.0' encoding='utf-8'?>)", R"(<?xml version='1.0' encoding='windows-1252'?>)"},
        {TFormaDoFio::Multi2, R"(<?xml version="1.0" encoding="UTF-8"?>)", R"(<?xml version="1.0" encoding="windows-1252"?>)"},
        {TFormaDoFio::Multi2, R"(<?xml version="1.0"?>)", R"(<?xml version="1.0" encoding="windows-1252"?>)"},
        {TFormaDoFio::NoSoap, R"(<?xml version="1.0" encoding="UTF-8"?>)", R"(<?xml version="1.0" encoding="UTF-8"?>)"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(nomeDa(caso.forma).toStdString() + " " + caso.declaracao);
        DadosDoFio d = dados();
        // The text itself repeats encoding="UTF-8", so a replacement over the whole message
        // instead of the declaration would alter it and fail the last check.
        const QString corpo = u"<Rps><Nome>Ação é \"UTF-8\" encoding=\"UTF-8\"</Nome></Rps>"_s;
        d.Mensagem = QString::fromUtf8(caso.declaracao) + corpo;
        d.MimeType = u"text/xml"_s;
        const PedidoNoFio p = PrepararEnvio(caso.forma, d);
        // The document is the part between the blank line and the next
        // boundary in a multipart body, the whole body otherwise.
        QByteArray doc = p.Corpo;
        const qsizetype inicio = doc.indexOf("<?xml");
        ASSERT_GE(inicio, 0) << doc.toStdString();
        doc = doc.mid(inicio);
        if (caso.forma == TFormaDoFio::Multi1 || caso.forma == TFormaDoFio::Multi2)
            doc = doc.left(doc.indexOf("\r\n--"));
        EXPECT_TRUE(doc.startsWith(caso.lida)) << doc.toStdString();
        const auto [erro, lido] = xmllintDe(doc);
        EXPECT_EQ(erro, QString());
        EXPECT_TRUE(lido.contains(u"Ação é \"UTF-8\" encoding=\"UTF-8\""_s)) << lido.toStdString();
    }
}
