// The SEFAZ stand-in program driven as a person drives it: started as a
// process of its own on a port of 127.0.0.1, its endpoint table and its
// authorities copied into the Vendrix home, its A1 certificate given to the
// program's fiscal component by file, and every service the counter and the
// invoice screen use called through that component. The protocol's
// signature is checked by xmlsec1 against the authorities the program wrote.

#include "NFeFixtures.h"

#include "fiscal/dfe/Errors.h"
#include "fiscal/dfe/FusoHorario.h"
#include "fiscal/dfe/ws/Espera.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/component/WebServices.h"
#include "fiscal/nfe/model/NFe.h"
#include "core/net/HttpClient.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTemporaryDir>

#include <memory>

using namespace vx::nfe;
using namespace vx::nfe::test;
using namespace Qt::StringLiterals;
using Situacao = TResultadoEnvio::Situacao;

namespace {

const QString kSenhaDoA1 = u"senha-do-a1"_s;

// The receipt polling counted instead of slept through.
class SemEspera : public vx::dfe::TEsperaDFe
{
public:
    // Returns at once, so a receipt still in processing is asked for again without a pause. The
    // answer is true only when a cancel flag was passed and is set; with a null flag it is false.
    bool Aguardar(int, const std::atomic<bool> *cancelar) override { return cancelar && cancelar->load(); }
};

// Runs a program to its end and returns its output and errors as one text. The exit code comes
// back in codigo: -1 for a process that crashed or was killed at the 50-second limit, otherwise
// the program's own.
QString executar(const QString &programa, const QStringList &argumentos, int &codigo)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    if (!p.waitForFinished(50000)) {
        p.kill();
        p.waitForFinished();
    }
    codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAll());
}

// The stand-in program running on a port of its own, its output collected.
class Programa
{
public:
    // The program takes a free port itself and says which in its first line:
    // a port picked here and handed over could be taken by another test first.
    explicit Programa(const QStringList &argumentos, const QString &programa = QStringLiteral(VX_SEFAZ_STANDIN),
                      const QProcessEnvironment &ambiente = QProcessEnvironment::systemEnvironment())
    {
        // The environment has to be in place before start(); a process already running would not
        // see it.
        m_processo.setProcessEnvironment(ambiente);
        m_processo.start(programa,
                         QStringList{u"--porta"_s, u"0"_s, u"--pasta"_s, pasta.path()} + argumentos);
    }
    ~Programa()
    {
        // Does nothing when encerrar() has already ended the process. Otherwise it asks for a
        // clean end, kills after 20 seconds, and waits once more so that no running process is
        // left when the QProcess member is destroyed.
        if (m_processo.state() != QProcess::NotRunning) {
            m_processo.terminate();
            if (!m_processo.waitForFinished(20000))
                m_processo.kill();
            m_processo.waitForFinished();
        }
    }

    // Waits until the output holds the text (the program writes as it goes).
    bool esperarSaida(const QString &texto, int limiteMs = 50000)
    {
        // The search covers everything written since the start, so a text left by an earlier call
        // is found at once. To look at one call alone, take marca() before it and read depoisDe()
        // after it.
        QElapsedTimer relogio;
        relogio.start();
        while (!saida().contains(texto)) {
            // The output is read once more before giving up: a program that has just ended may
            // have left its last lines in the pipe after the loop's own look.
            if (m_processo.state() == QProcess::NotRunning || relogio.elapsed() > limiteMs)
                return saida().contains(texto);
            // Waits in slices of 200 ms so that the time limit is checked again even when nothing
            // arrives. No event loop runs here, so this call is also what lets QProcess notice new
            // output or the end of the process.
            m_processo.waitForReadyRead(200);
        }
        return true;
    }
    // Whatever the program writes within `ms`.
    void lerMais(int ms)
    {
        // Returns as soon as something arrives, or after `ms` with nothing; the saida() call then
        // moves what came into the collected text.
        m_processo.waitForReadyRead(ms);
        saida();
    }
    QString saida()
    {
        // Reading empties the pipe, so each piece is added to m_saida and callers get the whole
        // output so far. Everything that needs the output goes through here.
        m_saida += QString::fromUtf8(m_processo.readAllStandardOutput());
        if (porta == 0) {
            // Looks for the port until it is found, then leaves it alone. The pattern is the SEFAZ
            // program's address line, http or https, so for another program porta stays 0 and the
            // caller has to read the address itself.
            static const QRegularExpression endereco(u"Stand-in da SEFAZ em https?://127\\.0\\.0\\.1:(\\d+)"_s);
            const QRegularExpressionMatch m = endereco.match(m_saida);
            if (m.hasMatch())
                porta = m.captured(1).toUShort();
        }
        return m_saida;
    }
    // Each call takes the errors out of the pipe: a second call returns only what came since the
    // first.
    QString erros() { return QString::fromUtf8(m_processo.readAllStandardError()); }
    QString arquivo(const QString &nome) const { return pasta.path() + u'/' + nome; }
    // Ends it as a person does (Ctrl+C or a service manager's SIGTERM).
    int encerrar()
    {
        m_processo.terminate();
        // Returns -1 both when the program is still running after 20 seconds and when it did not
        // exit normally, so a 0 means that it handled the signal and left by itself. A program
        // still running is left to the destructor.
        if (!m_processo.waitForFinished(20000))
            return -1;
        // Collects the farewell lines written during the shutdown, which a test may look for after
        // this returns.
        saida();
        return m_processo.exitStatus() == QProcess::NormalExit ? m_processo.exitCode() : -1;
    }

    // Declared before the process, so it is destroyed after it: the folder is still there for as
    // long as the program may be writing to it.
    QTemporaryDir pasta;
    quint16 porta = 0;

private:
    QProcess m_processo;
    QString m_saida;
};

bool copiar(const QString &de, const QString &para)
{
    // QFile::copy makes no folders and refuses to replace an existing file, so the folder is
    // created and the old file removed first.
    QDir().mkpath(QFileInfo(para).path());
    QFile::remove(para);
    return QFile::copy(de, para);
}

// Each certificate of a PEM file in a file of its own (xmlsec1 takes one
// trusted certificate per file).
QStringList certificadosSeparados(const QString &arquivo, const QString &pasta)
{
    // Base64 text has no hyphen, so [^-]+ cannot run past the END line into the next certificate
    // of the file.
    static const QRegularExpression bloco(
        u"-----BEGIN CERTIFICATE-----[^-]+-----END CERTIFICATE-----"_s);
    QStringList out;
    const QString texto = QString::fromLatin1(vx::test::readFile(arquivo));
    for (const QRegularExpressionMatch &m : bloco.globalMatch(texto)) {
        // The count so far gives the name: the first certificate goes to ac-0.pem, the second to
        // ac-1.pem, in the order of the file.
        const QString nome = pasta + u"/ac-%1.pem"_s.arg(out.size());
        QFile f(nome);
        f.open(QIODevice::WriteOnly);
        f.write(m.captured(0).toLatin1() + '\n');
        out << nome;
    }
    return out;
}

// One program serves the whole suite, while each test gets its own home folder and fiscal
// component. The program remembers earlier requests (a repeated cancellation or number range is
// refused), so the tests use note numbers of their own: 301, 401 and 402, 501.
class ProgramaDoStandIn : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        programa = new Programa({});
        // Only stored here; SetUp checks it, so that each test fails with the program's output and
        // errors instead of running against a program that did not come up.
        pronto = programa->esperarSaida(u"pronto\n"_s);
    }
    static void TearDownTestSuite()
    {
        // Deleting it runs the destructor, which ends the process.
        delete programa;
        programa = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(pronto) << programa->saida().toStdString() << programa->erros().toStdString();
        // Where a person puts them: the table and the authorities in the Vendrix home.
        ASSERT_TRUE(copiar(programa->arquivo(u"VIVoNFeServicos.ini"_s), home.path() + u"/VIVoNFeServicos.ini"_s));
        ASSERT_TRUE(copiar(programa->arquivo(u"icp-brasil.pem"_s), home.path() + u"/certificados/icp-brasil.pem"_s));
        vx::dfe::TTimeZoneConf fuso;
        fuso.ModoDeteccao = vx::dfe::TTimeZoneModoDeteccao::tzPCN;
        vx::dfe::FusoHorario::Definir(fuso);
        // The component is created only after the table and the authorities are in the home
        // folder.
        nfe = std::make_unique<TVIVoNFe>();
        nfe->setEspera(std::make_shared<SemEspera>());
        configurar(TpcnModeloDF::moNFCe);
    }

    // SetUp calls this for the NFC-e; a test about the other model calls it again before adding
    // notes, since nota() takes the model from the configuration.
    void configurar(TpcnModeloDF modelo)
    {
        TConfiguracoesNFe &c = nfe->Configuracoes();
        c.Geral().setModeloDF(modelo);
        c.Geral().setIdCSC(u"1"_s);
        c.Geral().setCSC(u"0123456789ABCDEF0123456789ABCDEF"_s);
        c.WebServices().setUF(u"SP"_s);
        c.WebServices().Ambiente = TVIVoTipoAmbiente::taHomologacao;
        c.WebServices().setTimeOut(30000);
        c.WebServices().TimeZoneConf.ModoDeteccao = vx::dfe::TTimeZoneModoDeteccao::tzPCN;
        c.Arquivos().setPathSchemas(QStringLiteral(VX_NFE_SCHEMAS));
        c.Certificados().setArquivoPFX(programa->arquivo(u"a1-de-teste.pfx"_s));
        c.Certificados().setSenha(kSenhaDoA1);
    }

    // Adds a note with one item, 1.0000 at 12.50, to the component's list and returns a reference
    // to the one in the list, so the test sees there what the sending filled in.
    NotaFiscal &nota(int numero)
    {
        const int modelo = nfe->Configuracoes().Geral().ModeloDFCodigo();
        NotaFiscal &n = nfe->NotasFiscais().Add();
        preencherCabecalho(n.NFe(), modelo, numero);
        adicionarItem(n.NFe(), u"7891000100103"_s, u"ARROZ TIPO 1 5KG"_s, "1.0000", "12.50");
        totalizar(n.NFe());
        pagarEmDinheiro(n.NFe());
        return n;
    }

    // The output lines written since the mark, to see what one call did.
    QString depoisDe(qsizetype marca) { return programa->saida().mid(marca); }
    // Goes through saida(), so output already waiting in the pipe falls before the mark. Take it
    // before the call under test.
    qsizetype marca() { return programa->saida().size(); }
    // The program writes what it received within a tenth of a second of
    // the answer: the problems of a call are out once its `pedidos`
    // requests are.
    ::testing::AssertionResult semProblemas(qsizetype desde, int pedidos = 1)
    {
        // `pedidos` has to be the number of requests the call makes: with a smaller one the check
        // could end before the last request's problems are written. It also keeps late lines of
        // one call from falling after the next call's mark.
        QElapsedTimer relogio;
        relogio.start();
        while (depoisDe(desde).count(u"pedido "_s) < pedidos && relogio.elapsed() < 60000)
            programa->lerMais(200);
        const QString s = depoisDe(desde);
        // Too few requests within 60 seconds is a failure of its own: the lack of a problem line
        // proves nothing if the request never showed up.
        if (s.count(u"pedido "_s) < pedidos)
            return ::testing::AssertionFailure() << "the program did not write its " << pedidos << " requests: "
                                                 << s.toStdString();
        if (s.contains(u"PROBLEMA:"_s))
            return ::testing::AssertionFailure() << s.toStdString();
        return ::testing::AssertionSuccess();
    }

    static Programa *programa;
    static bool pronto;
    // Declared before nfe, so the component is destroyed first, while its home folder still
    // exists.
    vx::test::ScopedHome home;
    std::unique_ptr<TVIVoNFe> nfe;
};

Programa *ProgramaDoStandIn::programa = nullptr;
bool ProgramaDoStandIn::pronto = false;

} // namespace

TEST_F(ProgramaDoStandIn, EscreveSuaTabelaEAtendeOStatusNaPortaPedida)
{
    const QString tabela = QString::fromUtf8(vx::test::readFile(programa->arquivo(u"VIVoNFeServicos.ini"_s)));
    for (const QString &secao : {u"[NFCe_SP_H]"_s, u"[NFe_SP_H]"_s, u"[NFe_AN_H]"_s})
        EXPECT_TRUE(tabela.contains(secao)) << tabela.toStdString();
    // The program chose the port itself, so this also shows that the table is written with the
    // port it really listens on and not with the 0 it was given.
    EXPECT_TRUE(tabela.contains(u"NfeAutorizacao_4.00=https://127.0.0.1:%1/ws/NFeAutorizacao4"_s.arg(programa->porta)))
        << tabela.toStdString();
    EXPECT_TRUE(programa->saida().contains(u"Stand-in da SEFAZ em https://127.0.0.1:%1"_s.arg(programa->porta)));

    for (const TpcnModeloDF modelo : {TpcnModeloDF::moNFCe, TpcnModeloDF::moNFe}) {
        configurar(modelo);
        const qsizetype m = marca();
        TNFeStatusServico &st = nfe->WebServices().StatusServico;
        EXPECT_TRUE(st.Executar());
        EXPECT_EQ(st.cStat(), 107);
        EXPECT_EQ(st.xMotivo(), u"Serviço em Operação"_s);
        // This looks through the whole output, so on the second pass the first pass's line is
        // enough; semProblemas(m) then waits for the request of this pass.
        ASSERT_TRUE(programa->esperarSaida(u"pedido NFeStatusServico4 de LOJA TESTE LTDA:11222333000181"_s));
        EXPECT_TRUE(semProblemas(m));
    }
}

TEST_F(ProgramaDoStandIn, NFCeAutorizadaNaHoraComOProtocoloAssinadoPelaAutoridade)
{
    const qsizetype m = marca();
    NotaFiscal &n = nota(301);
    // The third argument is what sets this call apart from the one in the asynchronous test: true
    // here, and the answer to the sending already brings the protocol.
    ASSERT_TRUE(nfe->Enviar(1, false, true, false));
    EXPECT_EQ(nfe->WebServices().UltimoEnvio().situacao, Situacao::Autorizado);
    EXPECT_TRUE(n.Confirmada());
    EXPECT_EQ(n.NFe().procNFe.cStat, 100);
    // The protocol repeats the digest of the note's signature, which ties the authorization to
    // this exact content.
    EXPECT_EQ(n.NFe().procNFe.digVal, n.NFe().signature.DigestValue);
    EXPECT_TRUE(semProblemas(m));
    EXPECT_TRUE(depoisDe(m).contains(u"pedido NFeAutorizacao4"_s));
    EXPECT_FALSE(depoisDe(m).contains(u"NFeRetAutorizacao4"_s)) << "one exchange only";

    // The protocol as the document keeps it, on its own, verified by xmlsec1.
    const QString proc = n.XMLOriginal();
    const qsizetype inicio = proc.indexOf(u"<protNFe"_s);
    const qsizetype fim = proc.indexOf(u"</protNFe>"_s);
    ASSERT_GE(inicio, 0) << proc.toStdString();
    ASSERT_GT(fim, inicio);
    // The closing tag </protNFe> is 10 characters long, so the piece cut out includes it.
    QString protocolo = proc.mid(inicio, fim - inicio + 10);
    ASSERT_TRUE(protocolo.contains(u"<Signature"_s)) << protocolo.toStdString();
    // Cut out of its parent, the element loses a namespace declared there, and the signature's
    // digest covers names with their namespace. When the opening tag declares none, it is put back
    // at position 8, right after "<protNFe".
    if (!protocolo.section(u'>', 0, 0).contains(u"xmlns="_s))
        protocolo.insert(8, u" xmlns=\"http://www.portalfiscal.inf.br/nfe\""_s);
    QTemporaryDir trabalho;
    QFile f(trabalho.filePath(u"protNFe.xml"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(protocolo.toUtf8());
    f.close();
    // Without a DTD xmlsec1 does not know that Id is an identifier, and the signature's reference
    // to infProt would not resolve. Limiting the key data to x509 makes the key come from the
    // certificate in the signature, which must chain to the authorities given below.
    QStringList argumentos{u"--verify"_s, u"--enabled-key-data"_s, u"x509"_s, u"--id-attr:Id"_s, u"infProt"_s};
    const QStringList acs = certificadosSeparados(programa->arquivo(u"icp-brasil.pem"_s), trabalho.path());
    ASSERT_GE(acs.size(), 3) << "the TLS CA, the root and the intermediate";
    for (const QString &ac : acs)
        argumentos << u"--trusted-pem"_s << ac;
    int codigo = -1;
    QString saida = executar(u"xmlsec1"_s, argumentos + QStringList{f.fileName()}, codigo);
    EXPECT_EQ(codigo, 0) << saida.toStdString();

    // A protocol whose content was changed after signing fails the same check.
    QString alterado = protocolo;
    alterado.replace(u"<cStat>100</cStat>"_s, u"<cStat>101</cStat>"_s);
    // Makes sure the replacement found its text; otherwise the same protocol would be verified
    // again and it would look as if xmlsec1 had accepted a changed one.
    ASSERT_NE(alterado, protocolo);
    QFile g(trabalho.filePath(u"alterado.xml"_s));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(alterado.toUtf8());
    g.close();
    saida = executar(u"xmlsec1"_s, argumentos + QStringList{g.fileName()}, codigo);
    EXPECT_NE(codigo, 0) << saida.toStdString();
}

TEST_F(ProgramaDoStandIn, NFeAssincronaAutorizadaPeloRecibo)
{
    configurar(TpcnModeloDF::moNFe);
    const qsizetype m = marca();
    NotaFiscal &a = nota(401);
    // The first reference is used again after this second note is added, so the test relies on the
    // list keeping earlier notes in place.
    NotaFiscal &b = nota(402);
    ASSERT_TRUE(nfe->Enviar(11, false, false, false));
    EXPECT_TRUE(a.Confirmada());
    EXPECT_TRUE(b.Confirmada());
    EXPECT_EQ(nfe->WebServices().Retorno.Recibo().size(), 15);
    // Three requests: one sending of the batch and two queries of its receipt.
    EXPECT_TRUE(semProblemas(m, 3));
    // 105 first (the batch in processing), then 104 with both protocols.
    EXPECT_EQ(depoisDe(m).count(u"pedido NFeRetAutorizacao4"_s), 2) << depoisDe(m).toStdString();
}

TEST_F(ProgramaDoStandIn, EventosEConsultaDaNotaAutorizada)
{
    configurar(TpcnModeloDF::moNFe);
    NotaFiscal &n = nota(501);
    ASSERT_TRUE(nfe->Enviar(1, false, true, false));
    const QString chave = n.NumID();
    TNFeConsulta &consulta = nfe->WebServices().Consulta;

    struct Caso
    {
        const char *nome;
        TVIVoTipoEvento tipo; // teNaoMapeado: the consultation only
        int cStatEsperado;
    };
    // The cases run in order on the same note and each builds on the state the earlier ones left:
    // the correction letter keeps the note at 100, the cancellation turns it to 101, and a second
    // cancellation is refused with 573.
    const Caso casos[] = {
        {"consulta da autorizada", TVIVoTipoEvento::teNaoMapeado, 100},
        {"carta de correção", TVIVoTipoEvento::teCCe, 135},
        {"consulta depois da carta", TVIVoTipoEvento::teNaoMapeado, 100},
        {"cancelamento", TVIVoTipoEvento::teCancelamento, 135},
        {"consulta da cancelada", TVIVoTipoEvento::teNaoMapeado, 101},
        {"cancelamento repetido", TVIVoTipoEvento::teCancelamento, 573},
    };
    // Raised before each event is sent, so the letter goes as batch 21, the cancellation as 22 and
    // the repeated one as 23.
    int lote = 20;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const qsizetype m = marca();
        if (c.tipo == TVIVoTipoEvento::teNaoMapeado) {
            consulta.setNFeChave(chave);
            consulta.Executar();
            EXPECT_EQ(consulta.cStat(), c.cStatEsperado) << consulta.Msg().toStdString();
        } else {
            // Emptied for each case, so that the batch holds one event and Items(0) below is the
            // answer to this one.
            nfe->EventoNFe().Evento.Clear();
            vx::dfe::TInfEvento &e = nfe->EventoNFe().Evento.New().InfEvento;
            e.tpEvento = c.tipo;
            e.chNFe = chave;
            // Dated a minute back, so that the event is not in the future for the program that
            // receives it.
            e.dhEvento = QDateTime::currentDateTime().addSecs(-60);
            if (c.tipo == TVIVoTipoEvento::teCCe)
                e.detEvento.xCorrecao = u"Endereço de entrega: Rua das Flores, 12, apto 31"_s;
            else
                e.detEvento.xJust = u"Venda desfeita a pedido do cliente"_s;
            ASSERT_TRUE(nfe->EnviarEvento(++lote));
            // 128 is the answer for the batch and says nothing of the event in it. The repeated
            // cancellation also gets 128 here, and its refusal, 573, appears only in the event's
            // own result.
            EXPECT_EQ(nfe->WebServices().EnvEvento.cStat(), 128);
            EXPECT_EQ(nfe->EventoNFe().Evento.Items(0).RetInfEvento.cStat, c.cStatEsperado);
        }
        EXPECT_TRUE(semProblemas(m));
    }
    EXPECT_TRUE(programa->saida().contains(u"pedido NFeRecepcaoEvento4 (SP)"_s)) << programa->saida().toStdString();
}

TEST_F(ProgramaDoStandIn, InutilizacaoHomologadaERecusadaQuandoRepetida)
{
    configurar(TpcnModeloDF::moNFCe);
    TWebServices &ws = nfe->WebServices();
    const qsizetype m = marca();
    // The range is 30 to 31 of series 1, model 65, year 2026. The first request is accepted; the
    // same one again makes the component throw, and the status read afterwards is that of the
    // refusal.
    ws.Inutiliza(u"11222333000181"_s, u"Numeração pulada por falha no sistema"_s, 2026, 65, 1, 30, 31);
    EXPECT_EQ(ws.Inutilizacao.cStat(), 102);
    EXPECT_THROW(ws.Inutiliza(u"11222333000181"_s, u"Numeração pulada por falha no sistema"_s, 2026, 65, 1, 30, 31),
                 vx::dfe::EVIVoDFeException);
    EXPECT_EQ(ws.Inutilizacao.cStat(), 563);
    // Two requests are expected because the repeated one has to reach the program too: the refusal
    // is the service's answer and not a check made before sending. A refusal on these grounds is
    // not a "PROBLEMA:" line.
    EXPECT_TRUE(semProblemas(m, 2));
}

TEST_F(ProgramaDoStandIn, PedidoForaDoPadraoSaiComoProblema)
{
    struct Caso
    {
        const char *nome;
        QByteArray tipo;
        QByteArray corpo;
        const char *razao;
    };
    // A well-formed status request, sent directly by HTTP because the fiscal component would not
    // produce the wrong requests this test needs.
    const QByteArray envelope =
        "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
        "<nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\">"
        "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb><cUF>35</cUF>"
        "<xServ>STATUS</xServ></consStatServ></nfeDadosMsg></soap12:Body></soap12:Envelope>";
    // The first two cases send the whole envelope and get only the Content-Type wrong. The third
    // has the right header and a cut body: the Envelope tag takes 72 characters, so 80 leave just
    // "<soap12:" of the next tag.
    const Caso casos[] = {
        {"ação SOAP de outro serviço",
         "application/soap+xml; charset=utf-8; action=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/outra\"",
         envelope, "ação SOAP"},
        {"SOAP 1.1", "text/xml; charset=utf-8", envelope, "Content-Type"},
        {"XML malformado",
         "application/soap+xml; charset=utf-8; action=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/"
         "nfeStatusServicoNF\"",
         envelope.left(80), "envelope"},
    };
    const QByteArray a1 = vx::test::readFile(programa->arquivo(u"a1-de-teste.pfx"_s));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const qsizetype m = marca();
        vx::HttpRequest r;
        r.method = "POST";
        r.url = u"https://127.0.0.1:%1/ws/NFeStatusServico4"_s.arg(programa->porta);
        r.body = c.corpo;
        r.setHeader("Content-Type", c.tipo);
        // The connection itself is in order, with the program's authorities trusted and its A1
        // presented, so the refusal comes from the request and not from the TLS handshake.
        r.caFile = programa->arquivo(u"icp-brasil.pem"_s);
        r.clientPkcs12 = a1;
        r.clientKeyPassword = kSenhaDoA1;
        const vx::HttpResponse resp = vx::HttpClient::perform(r);
        EXPECT_EQ(resp.status, 500) << resp.error.toStdString();
        EXPECT_TRUE(resp.body.contains("soap:Fault")) << resp.body.toStdString();
        // The output may come a little after the HTTP answer, so the line is waited for. Each case
        // has its own reason text, which keeps one case's line from being taken for another's.
        ASSERT_TRUE(programa->esperarSaida(u"PROBLEMA: NFeStatusServico4: "_s + QString::fromUtf8(c.razao)))
            << depoisDe(m).toStdString();
    }
}

TEST(ProgramaDoStandInSozinho, ArgumentoInvalidoEDitoEmPortugues)
{
    struct Caso
    {
        QStringList argumentos;
        const char *mensagem;
    };
    // One value is not a number and the other is above 65535, the highest port.
    const Caso casos[] = {
        {{u"--porta"_s, u"abc"_s}, "Porta inválida: abc"},
        {{u"--porta"_s, u"70000"_s}, "Porta inválida: 70000"},
    };
    for (const Caso &c : casos) {
        int codigo = -1;
        const QString saida = executar(QStringLiteral(VX_SEFAZ_STANDIN), c.argumentos, codigo);
        // The program has to refuse and leave by itself: one that started serving instead would be
        // killed by executar() at its limit and give -1.
        EXPECT_EQ(codigo, 2) << saida.toStdString();
        EXPECT_TRUE(saida.contains(QString::fromUtf8(c.mensagem))) << saida.toStdString();
    }
}

TEST(ProgramaDoStandInSozinho, SemTlsAtendeEmHttpEEncerraComSigterm)
{
    // A process of its own, because the shared one runs with TLS and has to stay up for the other
    // tests, while this one is ended here.
    Programa programa({u"--sem-tls"_s});
    ASSERT_TRUE(programa.esperarSaida(u"pronto\n"_s)) << programa.saida().toStdString() << programa.erros().toStdString();
    EXPECT_TRUE(programa.saida().contains(u"Stand-in da SEFAZ em http://127.0.0.1:%1"_s.arg(programa.porta)));
    const QString tabela = QString::fromUtf8(vx::test::readFile(programa.arquivo(u"VIVoNFeServicos.ini"_s)));
    EXPECT_TRUE(tabela.contains(u"=http://127.0.0.1:%1/ws/"_s.arg(programa.porta))) << tabela.toStdString();
    vx::HttpRequest r;
    r.method = "GET";
    r.url = u"http://127.0.0.1:%1/ws/NFeStatusServico4"_s.arg(programa.porta);
    const vx::HttpResponse resp = vx::HttpClient::perform(r);
    EXPECT_EQ(resp.status, 500) << "only POST is a request: " << resp.error.toStdString();
    ASSERT_TRUE(programa.esperarSaida(u"PROBLEMA: NFeStatusServico4: método GET"_s)) << programa.saida().toStdString();
    // Zero means the program caught SIGTERM and finished in order; had the signal killed it,
    // encerrar() would return -1.
    EXPECT_EQ(programa.encerrar(), 0);
    EXPECT_TRUE(programa.saida().contains(u"encerrado"_s)) << programa.saida().toStdString();
}

// A person who tries the counter and the service invoice copies one file of
// authorities into certificados/ and registers one A1: both stand-ins, started
// from the same build, hand over the same ones, and the NFS-e stand-in's TLS
// certificate verifies against what the SEFAZ stand-in wrote.
TEST(ProgramaDoStandInSozinho, StandInsDaSefazEDaNFSeDaoAsMesmasAutoridadesEOMesmoA1)
{
    // Authorities of their own, not those of the rest of the run.
    QTemporaryDir artefatos;
    ASSERT_TRUE(artefatos.isValid());
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // Both programs get the same folder through this variable, and that is what lets them share
    // authorities and A1.
    ambiente.insert(u"VENDRIX_TEST_ARTIFACTS"_s, artefatos.path());

    Programa sefaz({}, QStringLiteral(VX_SEFAZ_STANDIN), ambiente);
    ASSERT_TRUE(sefaz.esperarSaida(u"pronto\n"_s)) << sefaz.saida().toStdString() << sefaz.erros().toStdString();
    // Started only once the first has written "pronto", so the two do not prepare the shared files
    // at the same time.
    Programa nfse({}, QStringLiteral(VX_NFSE_STANDIN), ambiente);
    ASSERT_TRUE(nfse.esperarSaida(u"pronto\n"_s)) << nfse.saida().toStdString() << nfse.erros().toStdString();

    const QByteArray autoridades = vx::test::readFile(sefaz.arquivo(u"icp-brasil.pem"_s));
    const QByteArray a1 = vx::test::readFile(sefaz.arquivo(u"a1-de-teste.pfx"_s));
    ASSERT_FALSE(autoridades.isEmpty());
    ASSERT_FALSE(a1.isEmpty());
    // Compared inside EXPECT_TRUE, so a difference prints the message and not the bytes of both
    // files.
    EXPECT_TRUE(vx::test::readFile(nfse.arquivo(u"icp-brasil.pem"_s)) == autoridades)
        << "the two stand-ins wrote different authorities";
    EXPECT_TRUE(vx::test::readFile(nfse.arquivo(u"a1-de-teste.pfx"_s)) == a1) << "the two stand-ins made different A1s";

    // Programa::saida() recognizes only the SEFAZ address line, so the port of this program is
    // taken from its own line.
    static const QRegularExpression endereco(u"NFS-e de São Paulo em https://127\\.0\\.0\\.1:(\\d+)"_s);
    const QRegularExpressionMatch m = endereco.match(nfse.saida());
    ASSERT_TRUE(m.hasMatch()) << nfse.saida().toStdString();

    // The handshake a client makes with only the SEFAZ stand-in's files: its
    // authorities trusted, its A1 presented.
    QSslKey chave;
    QSslCertificate certificado;
    QList<QSslCertificate> cadeia;
    QBuffer pfx;
    // The bytes go in before open(), since an open QBuffer does not take new data; importPkcs12
    // reads from a device and not from a byte array.
    pfx.setData(a1);
    ASSERT_TRUE(pfx.open(QIODevice::ReadOnly));
    ASSERT_TRUE(QSslCertificate::importPkcs12(&pfx, &chave, &certificado, &cadeia, kSenhaDoA1.toUtf8()));
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    // Replaces the system's authorities instead of adding to them, so that only those of the SEFAZ
    // program's file can make the handshake succeed.
    config.setCaCertificates(QSslCertificate::fromData(autoridades, QSsl::Pem));
    config.setLocalCertificate(certificado);
    config.setPrivateKey(chave);
    config.setPeerVerifyMode(QSslSocket::VerifyPeer);
    QSslSocket socket;
    socket.setSslConfiguration(config);
    socket.connectToHostEncrypted(u"127.0.0.1"_s, m.captured(1).toUShort());
    const bool cifrado = socket.waitForEncrypted(30000);
    QStringList erros;
    // Gathered before any check, so that a failed handshake reports why the certificate was
    // refused and not just that the connection was lost.
    for (const QSslError &e : socket.sslHandshakeErrors())
        erros << e.errorString();
    EXPECT_TRUE(cifrado) << socket.errorString().toStdString() << " " << erros.join(u"; "_s).toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u"; "_s).toStdString();
    socket.disconnectFromHost();

    EXPECT_EQ(nfse.encerrar(), 0);
    EXPECT_EQ(sefaz.encerrar(), 0);
}
