/*
 * Sends notes through the component to servers that refuse, stall, drop the connection or answer
 * with hostile bodies, and checks that a failed sending never leaves a confirmed note or a stored
 * protocol. The fixture supplies the component `nfe`, the authority server `sefaz` and the note
 * list; the class below adds a send that must fail and a switch to another server address. Most
 * tests script the server first, add a note, send it, then read the exception text together with
 * the situation recorded for the last sending. That situation separates a request that never left
 * from one the authority may have received.
 */
#include "SefazFixture.h"
#include "tests/core/util/QtPrinters.h"

#include "fiscal/dfe/ws/ErrosDFe.h"
#include "fiscal/dfe/component/TarefaDFe.h"
#include "fiscal/nfe/model/NFe.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

using namespace vx::nfe;
using namespace vx::nfe::test;
using namespace Qt::StringLiterals;
using Situacao = TResultadoEnvio::Situacao;

namespace {

// Nothing in the documents' folder carries a protocol.
bool nadaAutorizadoGravado(const QString &pasta)
{
    // The search stops at the first file with either tag. A folder with no files gives true, so a
    // sending that wrote nothing passes.
    for (const QString &f : arquivosDaPasta(pasta)) {
        const QString texto = lerArquivo(pasta + u'/' + f);
        if (texto.contains(u"<protNFe"_s) || texto.contains(u"<nfeProc"_s))
            return false;
    }
    return true;
}

// Builds a SOAP 1.2 reply as the authority would send it. The body is inserted as it is, without
// escaping, so a caller passes ready markup; text that must stay text has to arrive already
// escaped.
QByteArray envelope(const QByteArray &servico, const QByteArray &corpo)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
           "<soap:Body><nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/" +
           servico + "\">" + corpo + "</nfeResultMsg></soap:Body></soap:Envelope>";
}

// A protocol of 100 escaped inside a text value: it must stay text.
const QByteArray kProtocoloFalso =
    "&lt;protNFe versao=\"4.00\"&gt;&lt;infProt&gt;&lt;tpAmb&gt;2&lt;/tpAmb&gt;&lt;verAplic&gt;X&lt;/verAplic&gt;"
    "&lt;chNFe&gt;CHAVE&lt;/chNFe&gt;&lt;dhRecbto&gt;2026-03-16T10:31:00-03:00&lt;/dhRecbto&gt;"
    "&lt;nProt&gt;135260000000001&lt;/nProt&gt;&lt;digVal&gt;DIGEST&lt;/digVal&gt;&lt;cStat&gt;100&lt;/cStat&gt;"
    "&lt;xMotivo&gt;Autorizado o uso da NF-e&lt;/xMotivo&gt;&lt;/infProt&gt;&lt;/protNFe&gt;";

} // namespace

class Transporte : public ComponenteFixture
{
protected:
    // Sends one NFC-e expecting a failure; the message, and what the container says of it.
    QString enviarComFalha(NotaFiscal &n)
    {
        // A true third argument takes the result from the authorisation reply itself. The tests
        // that go through a receipt query pass false there.
        try {
            nfe->Enviar(1, false, true, false);
        } catch (const vx::dfe::EVIVoDFeException &e) {
            // Checked inside the handler, so each test that expects a failure also proves that the
            // note stayed unconfirmed and that no protocol reached the disk.
            EXPECT_FALSE(n.Confirmada());
            EXPECT_TRUE(nadaAutorizadoGravado(pasta(u"Docs"_s)));
            return e.message();
        }
        // ADD_FAILURE is used because FAIL returns without a value and cannot stand in a function
        // that returns a string. The empty text returned next then fails the callers' message
        // checks too.
        ADD_FAILURE() << "the sending should fail";
        return {};
    }
    // Points every service at another server.
    void usarServidor(const QString &url)
    {
        // Truncate replaces the whole table, so no address written for an earlier server survives
        // in it.
        QFile tabela(home.path() + u"/VIVoNFeServicos.ini"_s);
        tabela.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QByteArray t = "[NFCe_SP_H]\r\n";
        // The three services share one address, so whichever of them a test reaches, it reaches
        // the given server.
        for (const char *k : {"NfeAutorizacao_4.00", "NfeRetAutorizacao_4.00", "NfeStatusServico_4.00"})
            t += QByteArray(k) + '=' + url.toUtf8() + "\r\n";
        t += "URL-QRCode=https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode\r\n"
             "URL-ConsultaNFCe=https://www.homologacao.nfce.fazenda.sp.gov.br/consulta\r\n";
        tabela.write(t);
        // Closing flushes the text to disk; the reading two steps below would otherwise find a
        // file not yet fully written.
        tabela.close();
        nfe->Configuracoes().WebServices().Params.clear();
        nfe->LerParamsIni(false);
    }
    Situacao situacao() const { return nfe->WebServices().UltimoEnvio().situacao; }
};

// One certificate fails on its chain and the other on its host name; both must end in the same
// refusal, before any request is sent.
TEST_F(Transporte, ServidorNaoConfiavelOuDeOutroNome)
{
    for (auto certificado : {vx::test::StandInServer::SelfSigned, vx::test::StandInServer::OtherHost}) {
        SCOPED_TRACE(certificado == vx::test::StandInServer::SelfSigned ? "self-signed" : "other host");
        vx::test::SefazStandIn falso({.certificado = certificado});
        usarServidor(falso.url(u"NFeAutorizacao4"_s));
        // Each pass starts with an empty list, so only the note just added is sent and its number
        // can be used again.
        nfe->NotasFiscais().Clear();
        NotaFiscal &n = adicionarNota(901);
        const QString msg = enviarComFalha(n);
        EXPECT_TRUE(msg.contains(u"não é confiável"_s)) << msg.toStdString();
        // The refusal comes during the handshake, so the note cannot have been received and the
        // situation must say so.
        EXPECT_EQ(situacao(), Situacao::NaoAlcancado);
        EXPECT_TRUE(nfe->WebServices().UltimoEnvio().certificadoDoServidorRecusado)
            << "the refusal is told apart from an authority that did not answer";
        EXPECT_TRUE(msg.contains(u"Nada foi enviado"_s)) << msg.toStdString();
        EXPECT_EQ(falso.pedidos().size(), 0) << "nothing is sent to a server that was not verified";
    }
}

// Each case fails at a different point: with no certificate at all, at the local check of dates,
// or at the server during the handshake.
TEST_F(Transporte, CertificadoDoClienteAusenteVencidoOuDeOutraAC)
{
    TNFeStatusServico &st = nfe->WebServices().StatusServico;
    struct Caso
    {
        const char *nome;
        // Null stands for the case with no certificate.
        const vx::test::CertificadoDeTeste *a1;
        // Decides who finds the expired certificate: true stops it locally with the expiry
        // message, false lets it go as far as the server, which refuses the connection.
        bool verificarValidade;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"sem certificado", nullptr, true, "Certificado digital não informado"},
        {"vencido, conferido antes de enviar", &vx::test::SefazPki::a1Vencido(), true,
         "Data de Validade do Certificado já expirou: "},
        {"vencido, recusado pelo servidor", &vx::test::SefazPki::a1Vencido(), false, "conexão segura foi recusada"},
        {"de uma AC que o servidor não conhece", &vx::test::SefazPki::a1DeOutraAC(), true,
         "conexão segura foi recusada"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A new component for each case keeps the certificate and settings of one case from
        // reaching the next.
        nfe = std::make_unique<TVIVoNFe>();
        configurar(TpcnModeloDF::moNFe);
        nfe->Configuracoes().Certificados().VerificarValidade = c.verificarValidade;
        if (c.a1) {
            nfe->Configuracoes().Certificados().setDadosPFX(c.a1->pkcs12);
            nfe->Configuracoes().Certificados().setSenha(QString::fromLatin1(c.a1->senha));
        } else {
            // The empty content replaces any certificate the configuration left in place.
            nfe->Configuracoes().Certificados().setDadosPFX({});
        }
        // The server is shared by the cases, so its request count is compared with the count
        // before the call and not with zero.
        const int antes = sefaz->pedidos().size();
        try {
            // A status query needs no note, which leaves the certificate as the only reason to
            // fail.
            nfe->WebServices().StatusServico.Executar();
            ADD_FAILURE() << "must fail";
        } catch (const vx::dfe::EVIVoDFeException &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.mensagem))) << e.message().toStdString();
        }
        EXPECT_EQ(sefaz->pedidos().size(), antes) << "no request reached the authority";
    }
    Q_UNUSED(st);
}

// In each case the request has already gone out when the failure comes. The outcome is therefore
// "possibly received": the authority may have processed the note, and the caller must not treat it
// as unsent.
TEST_F(Transporte, FalhasDaComunicacao)
{
    struct Caso
    {
        const char *nome;
        vx::test::SefazStandIn::Falha falha;
        // In milliseconds. Only the delayed case needs a short one: the limit of 2000 runs out
        // long before the answer, held back for 30000.
        int tempoLimite;
        const char *mensagem;
        Situacao situacao;
    };
    const Caso casos[] = {
        {"erro HTTP 500 com falha SOAP", vx::test::SefazStandIn::Falha::Http500, 5000,
         "respondeu com erro HTTP 500: Servidor indisponível para manutenção", Situacao::PossivelmenteRecebido},
        // Long enough for the request to go out on a loaded machine, and
        // still short of the answer's delay.
        {"resposta atrasada", vx::test::SefazStandIn::Falha::Atraso, 2000, "o pedido foi enviado e a resposta não chegou",
         Situacao::PossivelmenteRecebido},
        {"conexão derrubada", vx::test::SefazStandIn::Falha::Queda, 5000, "encerrada sem resposta",
         Situacao::PossivelmenteRecebido},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        nfe->NotasFiscais().Clear();
        // Set again on each pass, because the short limit of the delayed case would otherwise stay
        // for the case after it.
        nfe->Configuracoes().WebServices().setTimeOut(c.tempoLimite);
        NotaFiscal &n = adicionarNota(910);
        sefaz->falharProxima(c.falha, 30000);
        const QString msg = enviarComFalha(n);
        EXPECT_TRUE(msg.contains(QString::fromUtf8(c.mensagem))) << msg.toStdString();
        EXPECT_EQ(situacao(), c.situacao);
    }
}

// The counterpart of the delayed answer above: time also runs out here, but before the request
// leaves, so the situation must be "not reached".
TEST_F(Transporte, TempoEsgotadoAntesDeEnviar)
{
    // A server that never finishes the TLS handshake.
    vx::test::StandInServer mudo({.tls = false});
    // The server speaks plain text while the address asks for https, so the client's handshake
    // gets no proper answer and the 400 ms limit ends it.
    usarServidor(mudo.url(u"/ws/NFeAutorizacao4"_s).replace(u"http://"_s, u"https://"_s));
    nfe->Configuracoes().WebServices().setTimeOut(400);
    NotaFiscal &n = adicionarNota(920);
    try {
        nfe->Enviar(1, false, true, false);
        FAIL() << "must time out";
    } catch (const vx::dfe::EVIVoDFeExceptionTimeOut &e) {
        // The exception carries the distinction itself, so a caller can tell this timeout from one
        // that came after the request was sent.
        EXPECT_FALSE(e.RequisicaoEnviada());
        EXPECT_TRUE(e.message().contains(u"não chegou a ser enviado"_s)) << e.message().toStdString();
    }
    EXPECT_FALSE(n.Confirmada());
    EXPECT_EQ(situacao(), Situacao::NaoAlcancado);
}

// A protocol counts only when it is real markup in an acceptable reply. Each body here is refused
// for its own reason: an entity declaration, a protocol present only as text, or its size.
TEST_F(Transporte, RespostasHostisNuncaViramProtocolo)
{
    struct Caso
    {
        const char *nome;
        QByteArray corpo;
        const char *mensagem;
    };
    // If the entity were expanded, the reason text would turn into a protNFe element.
    const QByteArray entidade =
        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY p \"<protNFe/>\">]>" +
        envelope("NFeAutorizacao4", "<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                                    "<tpAmb>2</tpAmb><cStat>104</cStat><xMotivo>&p;</xMotivo></retEnviNFe>");
    // The status 104 announces a processed batch, yet the only protocol is inside the escaped
    // reason text, so the component must report that protNFe is missing.
    const QByteArray escapado = envelope(
        "NFeAutorizacao4", "<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                           "<verAplic>X</verAplic><cStat>104</cStat><xMotivo>" +
                               kProtocoloFalso + "</xMotivo><cUF>35</cUF>"
                                                 "<dhRecbto>2026-03-16T10:31:00-03:00</dhRecbto></retEnviNFe>");
    const Caso casos[] = {
        {"declaração de entidade", entidade, "não é um XML aceitável"},
        {"protocolo escapado no xMotivo", escapado, "protNFe"},
        {"resposta de 20 MB", QByteArray(20 * 1024 * 1024, 'x'), "excede o limite"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        nfe->NotasFiscais().Clear();
        NotaFiscal &n = adicionarNota(930);
        // Signed before the reply is prepared, because the digest copied into the reply exists
        // only after signing.
        n.Assinar();
        QByteArray corpo = c.corpo;
        // The false protocol gets the note's real key and digest, so a mismatch between them
        // cannot be what causes the refusal. Bodies without these two words pass through
        // unchanged.
        corpo.replace("CHAVE", n.NumID().toLatin1()).replace("DIGEST", n.NFe().signature.DigestValue.toLatin1());
        sefaz->responderProxima(corpo);
        const QString msg = enviarComFalha(n);
        // Only the first 300 characters are printed, which keeps a failure message readable if it
        // quotes a large reply.
        EXPECT_TRUE(msg.contains(QString::fromUtf8(c.mensagem))) << msg.left(300).toStdString();
        // Status zero and an empty number show that nothing of the false protocol was copied into
        // the note.
        EXPECT_EQ(n.NFe().procNFe.cStat, 0);
        EXPECT_TRUE(n.NFe().procNFe.nProt.isEmpty());
    }
}

// The same trick on the two-step path: the batch is accepted with status 103 and a receipt number,
// and the false protocol comes in the reply to the receipt query.
TEST_F(Transporte, ReciboHostilNaoDistribuiProtocolo)
{
    configurar(TpcnModeloDF::moNFe);
    NotaFiscal &n = adicionarNota(940);
    n.Assinar();
    auto r = sefaz->roteiro();
    r.emProcessamento = 0;
    sefaz->setRoteiro(r);
    // The batch is received as usual; the receipt reply hides a protocol in a text.
    TNFeRecepcao &env = nfe->WebServices().Enviar;
    Q_UNUSED(env);
    QByteArray corpo = envelope(
        "NFeRetAutorizacao4",
        "<retConsReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
        "<verAplic>X</verAplic><nRec>351000000000001</nRec><cStat>104</cStat><xMotivo>" +
            kProtocoloFalso + "</xMotivo><cUF>35</cUF><dhRecbto>2026-03-16T10:31:00-03:00</dhRecbto></retConsReciNFe>");
    corpo.replace("CHAVE", n.NumID().toLatin1()).replace("DIGEST", n.NFe().signature.DigestValue.toLatin1());
    // The handler fills in the reply and the HTTP status itself. The test on the address separates
    // the two calls, since "NFeRetAutorizacao4" does not contain "NFeAutorizacao4". Both replies
    // carry the same receipt number.
    nfe->OnTransmit = [&](const QString &, const QString &url, const QString &, const QString &, QString &resposta,
                          int &http, int &) {
        http = 200;
        if (url.contains(u"NFeAutorizacao4"_s))
            resposta = QString::fromUtf8(envelope(
                "NFeAutorizacao4",
                "<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                "<verAplic>X</verAplic><cStat>103</cStat><xMotivo>Lote recebido com sucesso</xMotivo><cUF>35</cUF>"
                "<dhRecbto>2026-03-16T10:31:00-03:00</dhRecbto><infRec><nRec>351000000000001</nRec><tMed>1</tMed>"
                "</infRec></retEnviNFe>"));
        else
            resposta = QString::fromUtf8(corpo);
    };
    EXPECT_THROW(nfe->Enviar(1, false, false, false), vx::dfe::EVIVoDFeException);
    EXPECT_FALSE(n.Confirmada());
    // Not even the list parsed from the receipt reply may hold an entry, apart from the note
    // staying unconfirmed.
    EXPECT_TRUE(nfe->WebServices().Retorno.NFeRetorno().ProtDFe.isEmpty());
    EXPECT_TRUE(nadaAutorizadoGravado(pasta(u"Docs"_s)));
}

TEST_F(Transporte, TarefaEmSegundoPlanoComProgressoECancelamento)
{
    configurar(TpcnModeloDF::moNFe);
    auto r = sefaz->roteiro();
    // One "still processing" answer makes the component query the receipt twice, which is why two
    // progress messages are expected, the second ending in "(2 de 6)".
    r.emProcessamento = 1;
    sefaz->setRoteiro(r);
    adicionarNota(950);
    QStringList progresso;
    std::exception_ptr falha;
    bool terminou = false;
    QObject contexto;
    QEventLoop laco;
    vx::dfe::TTarefaDFe::Iniciar(
        &contexto, *nfe, [&] { nfe->Enviar(1, false, false, false); },
        [&](const QString &t) { progresso << t; },
        [&](std::exception_ptr f) {
            falha = f;
            // Set before the loop is left, so the check after it can tell a finished task from a
            // loop ended by the time limit.
            terminou = true;
            laco.quit();
        });
    // The exchange takes well under a second; the limit only guards a hang.
    QTimer::singleShot(60000, &laco, &QEventLoop::quit);
    laco.exec();
    ASSERT_TRUE(terminou) << "the send did not end within 60 s; progress: " << progresso.join(u" | "_s).toStdString();
    // A null exception pointer means that the task ended without an error.
    EXPECT_FALSE(falha) << vx::dfe::TTarefaDFe::Mensagem(falha).toStdString();
    ASSERT_EQ(progresso.size(), 2) << progresso.join(u'\n').toStdString();
    EXPECT_TRUE(progresso[0].startsWith(u"Consultando o recibo "_s));
    EXPECT_TRUE(progresso[1].endsWith(u"(2 de 6)"_s));
    EXPECT_TRUE(nfe->NotasFiscais()[0].Confirmada());

    // A call that waits on a late authority ends soon after Cancelar.
    nfe->NotasFiscais().Clear();
    adicionarNota(951);
    // The limit of 30 s is longer than the 20 s delay of the answer, so a timeout cannot be what
    // ends the call early.
    nfe->Configuracoes().WebServices().setTimeOut(30000);
    sefaz->falharProxima(vx::test::SefazStandIn::Falha::Atraso, 20000);
    terminou = false;
    QEventLoop outro;
    vx::dfe::TTarefaDFe::Iniciar(
        &contexto, *nfe, [&] { nfe->Enviar(1, false, true, false); }, {},
        [&](std::exception_ptr f) {
            falha = f;
            terminou = true;
            outro.quit();
        });
    ASSERT_TRUE(sefaz->servidor().waitForRequests(sefaz->pedidos().size() + 1, 60000))
        << "the send never reached the authority";
    // Timed from Cancelar: the authority would answer twenty seconds later.
    QElapsedTimer relogio;
    relogio.start();
    nfe->Cancelar();
    QTimer::singleShot(60000, &outro, &QEventLoop::quit);
    outro.exec();
    ASSERT_TRUE(terminou) << "the cancelled send did not end within 60 s";
    EXPECT_LT(relogio.elapsed(), 10000) << "the send waited for the late answer";
    EXPECT_TRUE(vx::dfe::TTarefaDFe::Mensagem(falha).contains(u"cancelada"_s))
        << vx::dfe::TTarefaDFe::Mensagem(falha).toStdString();
    // The request had reached the server before the cancellation, so cancelling cannot claim that
    // the note was not received.
    EXPECT_EQ(nfe->WebServices().UltimoEnvio().situacao, Situacao::PossivelmenteRecebido);
}
