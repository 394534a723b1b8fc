/*
 * Sends one stored service invoice to a test city server and checks what stays behind: the reply,
 * the T_NFSV row, the files on disk and the list of operations the city received. The fixture
 * seeds the row, configures the component for the test city and builds the sender, and each
 * fixture test then picks how the city behaves and calls enviar() once or more. The state shared
 * between calls is the row and the city, so a second send in the same test sees what the first one
 * left. The later tests attach a DANFSe report to the component before sending and read the
 * resulting PDF back as text.
 */
#include "fiscal/nfse/emissao/CargaDaNotaDeServico.h"
#include "fiscal/nfse/emissao/EnvioDaNotaDeServico.h"
#include "fiscal/nfse/emissao/ImpressaoDaNotaDeServico.h"
#include "fiscal/nfse/print/VIVoNFSeXDANFSeRL.h"

#include "core/db/Session.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/RelogiosDeTeste.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/AbrasfStandIn.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using nfse::TVIVoNFSeX;

// Invoice 41 of company 1 concluded and not sent, and the component on the
// test member's city served by its stand-in.
class EnvioTest : public BancoAtualizadoTest
{
protected:
    // Rows come first, then the component's configuration, then the sender built on both. The row
    // starts with ENV 'N', the value the tests look for again after a send that did not conclude.
    void semear() override
    {
        db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP) VALUES (1, 'SERVICOS LTDA')"_s);
        db().command(u"INSERT INTO T_NFSV (CDEMP, NUMNF, SERIE, ENV, ST) VALUES (1, 41, 'A', 'N', 'A')"_s);
        MembroDeTesteNFSe::PrepararNaCidadeDeTeste(nfse.Configuracoes(), ssl, cidade.url());
        nfse.Configuracoes().setCidades(nfse::TabelaDeCidadesNFSe::DoTexto(
            MembroDeTesteNFSe::CidadeDeTeste(cidade.url()) +
            u"ProNameSpace=http://www.abrasf.org.br/nfse.xsd\nHomNameSpace=http://www.abrasf.org.br/nfse.xsd\n"_s));
        // The city table and this provider definition are both in place before the municipality
        // code below selects the test city. The definition starts from the standard text and then
        // gains the synchronous batch, the asynchronous send and the queries; the resend tests
        // depend on the query by RPS.
        nfse.DefinicaoDoProvedor = [](const nfse::LinhaDoProvedor &) {
            vx::IniFile d = vx::IniFile::fromText(MembroDeTesteNFSe::DefinicaoPadrao());
            MembroDeTesteNFSe::OferecerLoteSincrono(d);
            MembroDeTesteNFSe::OferecerAssincronoEConsultas(d);
            return d;
        };
        nfse.Configuracoes().Geral().setCodigoMunicipio(9990001);
        m_envio = std::make_unique<nfse::EnvioDaNotaDeServico>(db(), nfse, pasta.path(), relogio);
        // Number and series repeat those of the seeded row, 41 and A. The resend tests find the
        // note by its RPS, so the two have to stay in step.
        documento.IdentificacaoRps.Numero = u"41"_s;
        documento.IdentificacaoRps.Serie = u"A"_s;
        documento.Servico.Discriminacao = u"Instalação de rede"_s;
        documento.Servico.Valores.ValorServicos = dfe::Decimal::fromInt(180);
    }
    // Sends the same company, number and document every time, so calling it again within a test is
    // a resend of the same invoice.
    nfse::ResultadoDoEnvio enviar() { return envio().Enviar(1, 41, documento); }
    // Reads one column of the seeded invoice straight from the table, so the checks do not rely on
    // what the sender reports. The name is pasted into the SQL text because a column name cannot
    // be a bound value; pass literals only.
    QString coluna(const char *nome)
    {
        return db().scalar(u"SELECT %1 FROM T_NFSV WHERE NUMNF = 41"_s.arg(QLatin1String(nome))).toString();
    }

    ScopedHome home;
    AbrasfStandIn cidade;
    // Declared before the component, which is constructed with it: members are built in this order
    // and destroyed in reverse, so ssl outlives nfse.
    dfe::TDFeSSL ssl;
    TVIVoNFSeX nfse{ssl};
    QTemporaryDir pasta;
    RelogioFixo relogio{QDateTime(QDate(2026, 12, 30), QTime(10, 0))};
    // A pointer because the sender is built in semear(), after the configuration, and not together
    // with the fixture. envio() dereferences it unchecked, so it may be called only once semear()
    // has run.
    std::unique_ptr<nfse::EnvioDaNotaDeServico> m_envio;
    nfse::EnvioDaNotaDeServico &envio() { return *m_envio; }
    nfse::TNFSe documento;
};

// The full successful path: number and verification code reach the row, and ENV turns to 'S'.
TEST_P(EnvioTest, AutorizadaGuardaNumeroArquivoEEnviada)
{
    const auto r = enviar();
    ASSERT_TRUE(r.resposta.erros.isEmpty()) << r.resposta.erros.join(u'\n').toStdString()
                                            << cidade.Falhas().join(u'\n').toStdString();
    EXPECT_EQ(r.resposta.numero, u"1001"_s);
    EXPECT_TRUE(r.gravada);
    EXPECT_FALSE(r.pendente);
    EXPECT_EQ(coluna("ENV"), u"S"_s);
    EXPECT_EQ(coluna("IDNOTA").trimmed(), u"1001"_s);
    EXPECT_EQ(coluna("CODVERIF").trimmed(), u"CV1001"_s);
    // The column holds the path of the saved file, not the XML itself, which is why the value is
    // checked as a file name and then opened.
    const QString xml = coluna("XML");
    EXPECT_TRUE(xml.endsWith(u"-nfse.xml"_s)) << xml.toStdString();
    EXPECT_TRUE(QFileInfo(xml).isFile());
    EXPECT_TRUE(readFile(xml).contains("<Numero>1001</Numero>"));
    writeArtifact(u"nfse"_s, u"envio-autorizada-nfse.xml"_s, readFile(xml));
    writeArtifact(u"nfse"_s, u"envio-autorizada-env.xml"_s, nfse.WebService().Emite.ArquivoEnvio.toUtf8());
    writeArtifact(u"nfse"_s, u"envio-autorizada-ret.xml"_s, nfse.WebService().Emite.ArquivoRetorno.toUtf8());
    // The refusal has to come before any request goes out: the operation list below still holds
    // the single GerarNfse of the first send.
    EXPECT_THROW(enviar(), Error) << "an issued invoice is not sent again";
    EXPECT_EQ(cidade.Operacoes(), QStringList{u"GerarNfse"_s});
}

// A rejection is a normal result, not an exception: the city's messages come back in
// resposta.erros and the row keeps ENV 'N' with no note number, so the invoice can be sent again.
TEST_P(EnvioTest, RespostaComErrosFicaNaoEnviada)
{
    cidade.setCaso(AbrasfStandIn::Caso::Erros);
    const auto r = enviar();
    EXPECT_FALSE(r.resposta.emitida());
    ASSERT_FALSE(r.resposta.erros.isEmpty());
    EXPECT_TRUE(r.resposta.erros.join(u'\n').contains(u"E4"_s)) << r.resposta.erros.join(u'\n').toStdString();
    EXPECT_EQ(coluna("ENV"), u"N"_s);
    EXPECT_TRUE(coluna("IDNOTA").isEmpty());
}

// A protocol without a number: stored on the row, which stays not sent; the
// next send finds the note by its RPS and keeps that protocol.
TEST_P(EnvioTest, ProtocoloSemNumeroGuardadoNaNotaNaoEnviada)
{
    // A path already on the row lets the test tell "kept" from "overwritten with blank": the reply
    // in this case brings no XML, and the old value must survive both in the result and in the
    // table.
    db().command(u"UPDATE T_NFSV SET XML = '/notas/anterior.xml' WHERE NUMNF = 41"_s);
    cidade.setEmProcessamento(true);
    const auto r = enviar();
    EXPECT_FALSE(r.resposta.emitida());
    EXPECT_EQ(r.resposta.protocolo, u"PROT-41"_s) << r.resposta.erros.join(u'\n').toStdString();
    EXPECT_EQ(r.resposta.recibo, u"41"_s) << "the batch the reply names";
    EXPECT_EQ(r.resposta.xml, u"/notas/anterior.xml"_s) << "what the reply leaves blank is what the row held";
    EXPECT_EQ(coluna("ENV"), u"N"_s);
    EXPECT_EQ(coluna("NRPROTOCOL").trimmed(), u"PROT-41"_s);
    EXPECT_EQ(coluna("NRRECIBO").trimmed(), u"41"_s);
    EXPECT_EQ(coluna("XML").trimmed(), u"/notas/anterior.xml"_s);
    EXPECT_TRUE(coluna("IDNOTA").trimmed().isEmpty());
    // The city now has the note ready. The second send must ask for it by RPS and not issue it
    // again, and storing the number must not wipe the protocol saved by the first send.
    cidade.setEmProcessamento(false);
    const auto emitida = enviar();
    EXPECT_TRUE(emitida.consultadaPorRps);
    EXPECT_EQ(coluna("ENV"), u"S"_s);
    EXPECT_EQ(coluna("IDNOTA").trimmed(), u"1001"_s);
    EXPECT_EQ(coluna("NRPROTOCOL").trimmed(), u"PROT-41"_s);
    EXPECT_EQ(cidade.Operacoes(), (QStringList{u"GerarNfse"_s, u"ConsultarNfsePorRps"_s}));
}

TEST_P(EnvioTest, RespostaPerdidaEConsultadaPeloRpsSemEmitirDuasVezes)
{
    // The first reply is lost, but the city has the note: the query by RPS in the second send
    // finds number 1001. Sending GerarNfse again here would issue the same service twice, which
    // the operation list at the end rules out.
    cidade.setCaso(AbrasfStandIn::Caso::Derrubado);
    const auto perdida = enviar();
    EXPECT_FALSE(perdida.resposta.emitida());
    EXPECT_EQ(coluna("ENV"), u"N"_s);
    cidade.setCaso(AbrasfStandIn::Caso::Sucesso);
    const auto r = enviar();
    EXPECT_TRUE(r.consultadaPorRps);
    EXPECT_EQ(r.resposta.numero, u"1001"_s) << r.resposta.erros.join(u'\n').toStdString();
    EXPECT_EQ(coluna("ENV"), u"S"_s);
    EXPECT_EQ(coluna("IDNOTA").trimmed(), u"1001"_s);
    EXPECT_EQ(coluna("CODVERIF").trimmed(), u"CV1001"_s);
    EXPECT_EQ(cidade.Operacoes(), (QStringList{u"GerarNfse"_s, u"ConsultarNfsePorRps"_s})) << "issued once";
    writeArtifact(u"nfse"_s, u"envio-consulta-rps-ret.xml"_s,
                  nfse.WebService().ConsultaNFSeporRps.ArquivoRetorno.toUtf8());
}

TEST_P(EnvioTest, FalhaAoGravarGuardaRespostaPendente)
{
    // The injected failure is limited to updates that set ENV to 'S', so it hits the step that
    // marks the invoice as sent. The city has already issued the note by then, and the answer must
    // not be lost with the failed write.
    injectFailure(db(), u"T_NFSV"_s, u"UPDATE"_s, u"NEW.ENV = 'S'"_s);
    const auto r = enviar();
    EXPECT_EQ(r.resposta.numero, u"1001"_s);
    EXPECT_FALSE(r.gravada);
    EXPECT_TRUE(r.pendente);
    EXPECT_EQ(coluna("ENV"), u"N"_s);
    EXPECT_TRUE(QFileInfo::exists(envio().ArquivoPendente(1, 41)));
    // A failed attempt must keep the pending file, since the next attempt, after the failure is
    // removed, reads the answer from it. The file goes away only once the row is written.
    EXPECT_FALSE(envio().AplicarRespostaPendente(1, 41)) << "still failing";
    removeInjectedFailure(db(), u"T_NFSV"_s);
    EXPECT_TRUE(envio().AplicarRespostaPendente(1, 41));
    EXPECT_EQ(coluna("ENV"), u"S"_s);
    EXPECT_EQ(coluna("IDNOTA").trimmed(), u"1001"_s);
    EXPECT_EQ(coluna("CODVERIF").trimmed(), u"CV1001"_s) << "the pending answer keeps the verification code";
    EXPECT_FALSE(QFileInfo::exists(envio().ArquivoPendente(1, 41)));
    // Recovery works from the local file alone; the city is not contacted a second time.
    EXPECT_EQ(cidade.Operacoes(), QStringList{u"GerarNfse"_s});
}

// The printed document's text, spaces folded, as pdftotext reads it.
QString textoDoPdf(const QString &pdf)
{
    // The "-" argument makes pdftotext write to standard output. With runs of whitespace reduced
    // to one space, a phrase the layout breaks over two lines still matches a plain contains().
    return programOutput(u"pdftotext"_s, {pdf, u"-"_s}).replace(QRegularExpression(u"\\s+"_s), u" "_s);
}

// Print settings shared by the PDF tests: the given folder receives the file, and producao = false
// must reach the report as snNao.
nfse::ImpressaoDaNFSe impressaoEm(const QString &pasta)
{
    nfse::ImpressaoDaNFSe i;
    i.prefeitura = u"Prefeitura Municipal de Teste"_s;
    i.pathPdf = pasta;
    i.producao = false;
    return i;
}

// The printed form takes the screen's margins of 5 mm on every side, and
// the national standard's variant under the national standard.
TEST(ImpressaoDaNFSe, MargensDe5mmEOTipoDoPadraoNacional)
{
    // Component and report are created anew in each round, so the variant chosen for one standard
    // cannot carry over to the other.
    for (const bool nacional : {false, true}) {
        SCOPED_TRACE(nacional ? "padrão nacional" : "provedor");
        dfe::TDFeSSL ssl;
        nfse::TVIVoNFSeX componente{ssl};
        nfse::TVIVoNFSeXDANFSeRL danfse;
        nfse::ImpressaoDaNFSe i = impressaoEm(QDir::tempPath());
        i.padraoNacional = nacional;
        nfse::AplicarImpressaoDaNFSe(componente, danfse, i);
        EXPECT_EQ(danfse.TipoDANFSE, nacional ? nfse::TTipoDANFSE::tpISSDSF : nfse::TTipoDANFSE::tpPadrao);
        for (const double m : {danfse.MargemDireita, danfse.MargemEsquerda, danfse.MargemSuperior, danfse.MargemInferior})
            EXPECT_EQ(m, 5.0);
    }
}

TEST_P(EnvioTest, AutorizadaImprimeODANFSeEmPdfComONumeroDaPrefeitura)
{
    QTemporaryDir pdfs;
    nfse::TVIVoNFSeXDANFSeRL danfse;
    // The component keeps the address of this local report, as the next check shows, so the report
    // must stay alive for as long as the component prints with it.
    nfse::AplicarImpressaoDaNFSe(nfse, danfse, impressaoEm(pdfs.path()));
    EXPECT_EQ(nfse.DANFSE(), &danfse);
    EXPECT_EQ(danfse.Prefeitura, u"Prefeitura Municipal de Teste"_s);
    EXPECT_EQ(danfse.Producao, nfse::TnfseSimNao::snNao);
    const auto r = enviar();
    ASSERT_TRUE(r.resposta.emitida()) << r.resposta.erros.join(u'\n').toStdString();
    const QString pdf = nfse::GerarPDFDaNotaEnviada(nfse, danfse, r);
    // The file name derives from the note the send left loaded in the component, so the PDF has to
    // be generated while that note is still the first one in the list.
    EXPECT_EQ(QFileInfo(pdf).fileName(), nfse.GetNumID(nfse.NotasFiscais().Items(0).NFSe()) + u"-nfse.pdf"_s);
    EXPECT_TRUE(QFileInfo(pdf).absolutePath() == QFileInfo(pdfs.path()).absoluteFilePath()) << pdf.toStdString();
    ASSERT_TRUE(QFileInfo(pdf).isFile()) << pdf.toStdString();
    writeArtifact(u"nfse"_s, u"envio-autorizada-nfse.pdf"_s, readFile(pdf));
    const QString texto = textoDoPdf(pdf);
    EXPECT_TRUE(texto.contains(u"1001"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"Instalação de rede"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"Prefeitura Municipal de Teste"_s)) << texto.toStdString();
}

// Without an issued note the generation throws, and it must do so before creating a file: the
// folder is checked to be empty afterwards.
TEST_P(EnvioTest, RespostaComErrosNaoImprimeDANFSe)
{
    QTemporaryDir pdfs;
    nfse::TVIVoNFSeXDANFSeRL danfse;
    nfse::AplicarImpressaoDaNFSe(nfse, danfse, impressaoEm(pdfs.path()));
    cidade.setCaso(AbrasfStandIn::Caso::Erros);
    const auto r = enviar();
    ASSERT_FALSE(r.resposta.emitida());
    EXPECT_THROW(nfse::GerarPDFDaNotaEnviada(nfse, danfse, r), Error);
    EXPECT_TRUE(QDir(pdfs.path()).entryList(QDir::Files).isEmpty());
}

TEST_P(EnvioTest, ConsultadaPeloRpsImprimeODANFSeDoXmlGuardado)
{
    QTemporaryDir pdfs;
    nfse::TVIVoNFSeXDANFSeRL danfse;
    nfse::AplicarImpressaoDaNFSe(nfse, danfse, impressaoEm(pdfs.path()));
    cidade.setCaso(AbrasfStandIn::Caso::Derrubado);
    // The result of this first send is ignored on purpose of the scenario: its reply is lost,
    // which forces the second send through the query by RPS. Printing must then work from the
    // queried note just as from a directly issued one.
    enviar();
    cidade.setCaso(AbrasfStandIn::Caso::Sucesso);
    const auto r = enviar();
    ASSERT_TRUE(r.consultadaPorRps);
    ASSERT_TRUE(r.resposta.emitida()) << r.resposta.erros.join(u'\n').toStdString();
    const QString pdf = nfse::GerarPDFDaNotaEnviada(nfse, danfse, r);
    ASSERT_TRUE(QFileInfo(pdf).isFile()) << pdf.toStdString();
    EXPECT_TRUE(pdf.endsWith(u"-nfse.pdf"_s)) << pdf.toStdString();
    writeArtifact(u"nfse"_s, u"envio-consulta-rps-nfse.pdf"_s, readFile(pdf));
    EXPECT_TRUE(textoDoPdf(pdf).contains(u"1001"_s)) << textoDoPdf(pdf).toStdString();
}

// A number from the city that would name a path is refused as a file name
// and said so; nothing is written where the reply points and no DANFSe is
// printed under it.
TEST_P(EnvioTest, NumeroDaPrefeituraQueNaoNomeiaArquivoEDitoENadaGravaFora)
{
    QTemporaryDir pdfs;
    nfse::TVIVoNFSeXDANFSeRL danfse;
    nfse::AplicarImpressaoDaNFSe(nfse, danfse, impressaoEm(pdfs.path()));
    cidade.setNumeroDaNota(u"../../pwn"_s);
    const auto r = enviar();
    EXPECT_TRUE(r.resposta.erros.join(u'\n').contains(u"Nome de arquivo recusado"_s))
        << r.resposta.erros.join(u'\n').toStdString();
    // Two outcomes are accepted: the generation throws, or it writes a PDF directly inside the
    // chosen folder. The checks after the block hold for both, and look at the places "../../pwn"
    // would lead to, two levels above the PDF folder and the XML folder.
    try {
        const QString pdf = nfse::GerarPDFDaNotaEnviada(nfse, danfse, r);
        EXPECT_EQ(QFileInfo(pdf).absolutePath(), QFileInfo(pdfs.path()).absoluteFilePath()) << pdf.toStdString();
    } catch (const Error &) {
    }
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(pdfs.path()).absoluteFilePath() + u"/../../pwn-nfse.pdf"_s));
    EXPECT_FALSE(QFileInfo::exists(pasta.path() + u"/../../pwn-nfse.xml"_s));
}

// A stored invoice printed again: from the XML its send kept, and where the
// file lacks the verification code (a city that answered with the note's key
// alone) from its row; a note not sent has nothing to print.
TEST_P(EnvioTest, ReimpressaoLeOCodigoDeVerificacaoGuardado)
{
    QTemporaryDir pdfs;
    nfse::TVIVoNFSeXDANFSeRL danfse;
    nfse::AplicarImpressaoDaNFSe(nfse, danfse, impressaoEm(pdfs.path()));
    {
        // Looked up before sending, the invoice exists but has no stored XML to print from, so the
        // reprint throws. The block keeps this early copy of the row from being used later, when
        // it would be out of date.
        const auto antes = nfse::ProcurarNota(db(), 41, 1);
        ASSERT_TRUE(antes);
        EXPECT_THROW(nfse::ReimprimirNotaGuardada(nfse, danfse, *antes), Error);
    }
    const auto r = enviar();
    ASSERT_TRUE(r.gravada) << r.resposta.erros.join(u'\n').toStdString();
    EXPECT_EQ(r.resposta.codigoVerificacao, u"CV1001"_s);
    const auto guardada = nfse::ProcurarNota(db(), 41, 1);
    ASSERT_TRUE(guardada);
    EXPECT_TRUE(guardada->enviada);
    EXPECT_EQ(guardada->codigoVerificacao, u"CV1001"_s);
    // The order matters: the second case edits the stored file on disk, so the case that needs the
    // code in the file has to run first.
    const struct
    {
        const char *nome;
        bool semCodigoNoArquivo;
    } casos[] = {{"o arquivo traz o código", false}, {"só a linha traz o código", true}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        if (k.semCodigoNoArquivo) {
            QByteArray xml = readFile(guardada->xml);
            xml.replace("<CodigoVerificacao>CV1001</CodigoVerificacao>", "");
            // Makes sure the removal really took place. If the tag were written differently,
            // replace() would change nothing and the case would pass with the code still coming
            // from the file.
            ASSERT_FALSE(xml.contains("CV1001"));
            // The QFile closes, and so flushes, at the end of this block, before the reprint opens
            // the same path.
            QFile f(guardada->xml);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(xml);
        }
        // Drops the note left in memory by the send or by the previous round, so that the reprint
        // has to load it from the stored file.
        nfse.NotasFiscais().Clear();
        const QString pdf = nfse::ReimprimirNotaGuardada(nfse, danfse, *guardada);
        ASSERT_TRUE(QFileInfo(pdf).isFile()) << pdf.toStdString();
        EXPECT_EQ(nfse.NotasFiscais().Items(0).NFSe().CodigoVerificacao, u"CV1001"_s);
        const QString texto = textoDoPdf(pdf);
        EXPECT_TRUE(texto.contains(u"CV1001"_s)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(u"1001"_s)) << texto.toStdString();
    }
    EXPECT_EQ(cidade.Operacoes(), QStringList{u"GerarNfse"_s}) << "a reprint asks the city nothing";
}

// The TEST_P bodies need their suite instantiated in order to run. None of them reads the
// parameter, so the expectations are the same for every value.
VX_DB_TEST_SUITE(EnvioTest);

} // namespace
} // namespace vx::test
