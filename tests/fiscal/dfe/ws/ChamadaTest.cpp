#include "SefazFixture.h"

#include "NFeFixtures.h"
#include "tests/core/util/QtPrinters.h"

#include "core/util/SecretBox.h"
#include "fiscal/dfe/crypto/Certificado.h"
#include "fiscal/nfe/codes/NFeErrors.h"
#include "fiscal/nfe/model/NFe.h"
#include "fiscal/nfe/ws/RetornosNFe.h"

#include <QDir>
#include <QFile>

using namespace vx::nfe;
using namespace vx::nfe::test;
using namespace Qt::StringLiterals;

namespace {

const QString kNS = u"xmlns=\"http://www.portalfiscal.inf.br/nfe\""_s;

// A protocol element with a chosen status. It declares no namespace of its own, which the last
// part of the query test relies on.
QString protocolo(int cStat)
{
    return u"<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP</verAplic><chNFe>35260311222333000181550010000000011000000010</chNFe>"
           u"<dhRecbto>2026-03-16T10:31:00-03:00</dhRecbto><nProt>135260000000001</nProt><digVal>abc=</digVal>"
           u"<cStat>%1</cStat><xMotivo>m</xMotivo></infProt></protNFe>"_s.arg(cStat);
}

// An event with its registration, where n is the sequence number. The protocol's tail is padded to
// two digits: n = 1 gives 1352600000000 followed by 01, fifteen digits in all.
QString evento(int n)
{
    return u"<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"ID1101103526031122233300018155001000000001100000001%1\">"
           u"<tpEvento>110110</tpEvento><nSeqEvento>%2</nSeqEvento></infEvento></evento><retEvento versao=\"1.00\">"
           u"<infEvento><cStat>135</cStat><tpEvento>110110</tpEvento><nProt>1352600000000%3</nProt></infEvento></retEvento>"
           u"</procEventoNFe>"_s.arg(n).arg(n).arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

TEST(Retornos, ConsultaComProtocoloCancelamentoEEventos)
{
    struct Caso
    {
        // The fields after extra are expectations: whether a protocol is kept, the status of the
        // cancellation (0 for none) and the number of events.
        const char *nome;
        int cStat;
        QString extra;
        bool protocolo;
        int cancelamento;
        int eventos;
    };
    const QString canc = u"<retCancNFe versao=\"4.00\"><infCanc><tpAmb>2</tpAmb><cStat>101</cStat><nProt>135260000000002</nProt>"
                         u"</infCanc></retCancNFe>"_s;
    // In the third case the XML does contain a protocol and a cancellation, but the overall status
    // 135 makes the reader leave both out and keep only the three events.
    const Caso casos[] = {
        {"autorizada", 100, protocolo(100), true, 0, 0},
        {"cancelada no leiaute antigo", 101, protocolo(100) + canc, true, 101, 0},
        {"evento 135: nem protocolo nem cancelamento, mas os eventos", 135,
         protocolo(100) + canc + evento(1) + evento(2) + evento(3), false, 0, 3},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TRetConsSitNFe r;
        r.XmlRetorno = u"<retConsSitNFe %1 versao=\"4.00\"><tpAmb>2</tpAmb><cStat>%2</cStat>%3</retConsSitNFe>"_s.arg(
            kNS, QString::number(c.cStat), c.extra);
        ASSERT_TRUE(r.LerXml());
        EXPECT_EQ(r.cStat, c.cStat);
        EXPECT_EQ(!r.XMLprotNFe.isEmpty(), c.protocolo);
        // The protocol's own status stays 100 even for the cancelled note; the 101 is found in the
        // answer and in the cancellation element.
        EXPECT_EQ(r.protNFe.cStat, c.protocolo ? 100 : 0);
        EXPECT_EQ(r.retCancNFe.cStat, c.cancelamento);
        // The loop below indexes up to the expected count, so a shorter list has to stop the test
        // here.
        ASSERT_EQ(r.procEventoNFe.size(), c.eventos);
        for (int i = 0; i < c.eventos; ++i)
            EXPECT_EQ(r.procEventoNFe[i].InfEvento.nSeqEvento, i + 1) << "in document order";
    }
    // The protocol read alone keeps its namespace, written by the parser.
    TRetConsSitNFe r;
    // Here protNFe only inherits its namespace from the root. Cut out as it stands it would lose
    // it, so the declaration has to be added to the extracted element.
    r.XmlRetorno = u"<retConsSitNFe %1 versao='4.00'><cStat>100</cStat>%2</retConsSitNFe>"_s.arg(kNS, protocolo(100));
    ASSERT_TRUE(r.LerXml());
    EXPECT_TRUE(r.XMLprotNFe.startsWith(u"<protNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"_s))
        << r.XMLprotNFe.toStdString();
}

TEST(Retornos, LoteRecebidoEAmbienteInvalido)
{
    TretEnvDFe vazio;
    vazio.XmlRetorno = u"<retEnviNFe %1 versao=\"4.00\"><tpAmb></tpAmb><cStat>103</cStat></retEnviNFe>"_s.arg(kNS);
    EXPECT_FALSE(vazio.LerXml()) << "tpAmb must be 1 or 2";
    // A rejected batch has no receipt. That is a valid answer: reading succeeds, the receipt
    // number stays empty and the status tells the reason.
    TretEnvDFe semRecibo;
    semRecibo.XmlRetorno = u"<retEnviNFe %1 versao=\"4.00\"><tpAmb>2</tpAmb><cStat>225</cStat></retEnviNFe>"_s.arg(kNS);
    EXPECT_TRUE(semRecibo.LerXml());
    EXPECT_TRUE(semRecibo.infRec.nRec.isEmpty());
    EXPECT_EQ(semRecibo.cStat, 225);
    TretEnvDFe malformado;
    malformado.XmlRetorno = u"<retEnviNFe><cStat>103"_s;
    EXPECT_FALSE(malformado.LerXml());
    // A well-formed answer of another service: the root is not the one this class expects, so the
    // protocol inside it must not be picked up.
    TRetConsReciDFe outraRaiz;
    outraRaiz.XmlRetorno = u"<retEnviNFe %1 versao=\"4.00\"><cStat>104</cStat>%2</retEnviNFe>"_s.arg(kNS, protocolo(100));
    EXPECT_FALSE(outraRaiz.LerXml());
    EXPECT_TRUE(outraRaiz.ProtDFe.isEmpty());
}

class Chamada : public ComponenteFixture
{
};

TEST_F(Chamada, CabecalhoSoapAbaixoDe400EAcaoAsterisco)
{
    configurar(TpcnModeloDF::moNFe);
    QFile tabela(home.path() + u"/VIVoNFeServicos.ini"_s);
    tabela.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // SoapAction names a second section, in which the action is looked up under the same service
    // and version key as the address.
    tabela.write("[NFe_SP_H]\r\nNfeStatusServico_3.10=https://sefaz.exemplo/status\r\nSoapAction=SOAP_X\r\n"
                 "[SOAP_X]\r\nNfeStatusServico_3.10=*\r\n");
    tabela.close();
    nfe->Configuracoes().WebServices().Params.clear();
    nfe->LerParamsIni(false);
    // The version is part of the key in the table, so 3.10 selects the NfeStatusServico_3.10
    // entries.
    nfe->Configuracoes().Geral().VersaoDF = TpcnVersaoDF::ve310;
    QString envelope, acao;
    // Replaces the transport: the handler keeps the envelope and action it was given and answers
    // with status 107, so the address in the table is never contacted.
    nfe->OnTransmit = [&](const QString &dados, const QString &, const QString &soapAction, const QString &,
                          QString &resposta, int &http, int &) {
        envelope = dados;
        acao = soapAction;
        http = 200;
        resposta = u"<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                   u"<nfeStatusServicoNF2Result><retConsStatServ %1 versao=\"3.10\"><tpAmb>2</tpAmb><cStat>107</cStat>"
                   u"<xMotivo>ok</xMotivo><cUF>35</cUF></retConsStatServ></nfeStatusServicoNF2Result></soap:Body>"
                   u"</soap:Envelope>"_s.arg(kNS);
    };
    EXPECT_TRUE(nfe->WebServices().StatusServico.Executar());
    EXPECT_TRUE(envelope.contains(u"<soap12:Header><nfeCabecMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/"
                                  u"NfeStatusServico2\"><cUF>35</cUF><versaoDados>3.10</versaoDados></nfeCabecMsg>"
                                  u"</soap12:Header>"_s))
        << envelope.toStdString();
    EXPECT_TRUE(acao.endsWith(u"NfeStatusServico2"_s)) << "below 4.00 the action is the namespace";

    // Same table with 4.00 keys. Both strings still hold the values of the first call, so an empty
    // action shows that the handler was called again and that "*" is now taken literally as no
    // action.
    nfe->Configuracoes().Geral().VersaoDF = TpcnVersaoDF::ve400;
    tabela.open(QIODevice::WriteOnly | QIODevice::Truncate);
    tabela.write("[NFe_SP_H]\r\nNfeStatusServico_4.00=https://sefaz.exemplo/status\r\nSoapAction=SOAP_X\r\n"
                 "[SOAP_X]\r\nNfeStatusServico_4.00=*\r\n");
    tabela.close();
    nfe->Configuracoes().WebServices().Params.clear();
    nfe->LerParamsIni(false);
    EXPECT_TRUE(nfe->WebServices().StatusServico.Executar());
    EXPECT_TRUE(acao.isEmpty()) << "\"*\" in the table means no action";
    EXPECT_FALSE(envelope.contains(u"Header"_s));
}

TEST_F(Chamada, RetentativaPedidaPeloManipuladorDeErro)
{
    configurar(TpcnModeloDF::moNFe);
    // Two dropped connections are queued, so the third attempt is the first that can succeed.
    sefaz->falharProxima(vx::test::SefazStandIn::Falha::Queda);
    sefaz->falharProxima(vx::test::SefazStandIn::Falha::Queda);
    int erros = 0;
    nfe->OnTransmitError = [&](int, int, const QString &, const QString &, const QString &, bool &retentar, bool &) {
        // The counter gives 1 and then 2, both below 3, so two retries are asked for. A third
        // error would end them, as 3 < 3 is false.
        retentar = ++erros < 3;
    };
    EXPECT_TRUE(nfe->WebServices().StatusServico.Executar());
    EXPECT_EQ(erros, 2);
    EXPECT_EQ(sefaz->quantidade(u"NFeStatusServico4"_s), 3);
}

TEST_F(Chamada, HorarioDoAutorizadorVirtualDoRS)
{
    // The dates sit close to the borders of the summer time rules: the start moved to November in
    // 2018, BA did not take part, and Carnival could delay the end.
    EXPECT_TRUE(TNFeStatusServico::HorarioDeVerao(u"SP"_s, QDate(2018, 12, 1)));
    EXPECT_FALSE(TNFeStatusServico::HorarioDeVerao(u"SP"_s, QDate(2018, 11, 3)))
        << "in 2018 it began on the first Sunday of November";
    EXPECT_FALSE(TNFeStatusServico::HorarioDeVerao(u"BA"_s, QDate(2018, 12, 1)));
    EXPECT_FALSE(TNFeStatusServico::HorarioDeVerao(u"SP"_s, QDate(2024, 1, 10))) << "no summer time after 2019";
    EXPECT_TRUE(TNFeStatusServico::HorarioDeVerao(u"RS"_s, QDate(2012, 2, 20)))
        << "2012: the third Sunday of February was Carnival, the end a week later";

    QFile tabela(home.path() + u"/VIVoNFeServicos.ini"_s);
    tabela.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // The address has to be at SVRS, because the correction tested below concerns that authority's
    // clock.
    tabela.write("[NFe_SP_H]\r\nNfeStatusServico_4.00=https://nfe-homologacao.svrs.rs.gov.br/ws/status\r\n");
    tabela.close();
    configurar(TpcnModeloDF::moNFe);
    nfe->Configuracoes().WebServices().Params.clear();
    nfe->LerParamsIni(false);
    QDateTime horario;
    // horario is captured by reference, so each call answers with the value it has at that moment.
    nfe->OnTransmit = [&](const QString &, const QString &, const QString &, const QString &, QString &resposta,
                          int &http, int &) {
        http = 200;
        resposta = u"<Envelope><Body><nfeResultMsg><retConsStatServ %1 versao=\"4.00\"><tpAmb>2</tpAmb>"
                   u"<cStat>107</cStat><cUF>35</cUF><dhRecbto>%2</dhRecbto></retConsStatServ></nfeResultMsg></Body>"
                   u"</Envelope>"_s.arg(kNS, horario.toString(u"yyyy-MM-ddTHH:mm:ss"_s));
    };
    TNFeStatusServico &st = nfe->WebServices().StatusServico;
    // An answer an hour ahead of the local clock is taken as summer time and brought back by 3600
    // seconds. The answer has no milliseconds and some time passes before it is read, so the
    // difference seen is slightly under 60 minutes and the limit has to lie below a full hour.
    horario = QDateTime::currentDateTime().addSecs(60 * 60);
    ASSERT_TRUE(st.Executar());
    EXPECT_EQ(st.dhRecbto().toString(u"yyyyMMddHHmmss"_s), horario.addSecs(-3600).toString(u"yyyyMMddHHmmss"_s));
    // 40 minutes ahead is below that limit, so the time is kept as received.
    horario = QDateTime::currentDateTime().addSecs(40 * 60);
    ASSERT_TRUE(st.Executar());
    EXPECT_EQ(st.dhRecbto().toString(u"yyyyMMddHHmmss"_s), horario.toString(u"yyyyMMddHHmmss"_s));
}

TEST_F(Chamada, CertificadoPeloNumeroDeSerieNaPastaDaCasa)
{
    configurar(TpcnModeloDF::moNFe);
    const vx::test::CertificadoDeTeste &a1 = vx::test::SefazPki::a1();
    QDir().mkpath(home.path() + u"/certificados"_s);
    // Two certificates are in the folder, with different extensions, so the right one has to be
    // found by its serial number and not by being the only file.
    for (const auto &[nome, dados] : {std::pair{u"outro.pfx"_s, vx::test::SefazPki::a1DeOutraAC().pkcs12},
                                      std::pair{u"loja.p12"_s, a1.pkcs12}}) {
        QFile f(home.path() + u"/certificados/"_s + nome);
        f.open(QIODevice::WriteOnly);
        f.write(dados);
    }
    // Read before the component is replaced, since the new one has not loaded a certificate yet.
    const QString serie = nfe->SSL().CertNumeroSerie();
    // A new component starts without the certificate the first one had loaded, so the search in
    // the folder really takes place.
    nfe = std::make_unique<TVIVoNFe>();
    configurar(TpcnModeloDF::moNFe);
    // Removes the certificate data, which leaves the serial number as the only way to find one.
    nfe->Configuracoes().Certificados().setDadosPFX({});
    // Given in lower case because the setter turns it into upper case before the comparison.
    nfe->Configuracoes().Certificados().setNumeroSerie(serie.toLower());
    EXPECT_TRUE(nfe->WebServices().StatusServico.Executar());
    EXPECT_EQ(sefaz->pedidos().last().clienteCertificado, u"LOJA TESTE LTDA:11222333000181"_s);

    nfe->Configuracoes().Certificados().setNumeroSerie(u"ABCDEF"_s);
    try {
        nfe->WebServices().StatusServico.Executar();
        FAIL() << "an unknown serial is refused";
    } catch (const vx::dfe::EVIVoDFeException &e) {
        EXPECT_TRUE(e.message().startsWith(u"Certificado digital de número de série ABCDEF não encontrado"_s))
            << e.message().toStdString();
    }
    // The serial number is cleared so that the URL becomes the source that is tried.
    nfe->Configuracoes().Certificados().setNumeroSerie({});
    nfe->Configuracoes().Certificados().setURLPFX(u"http://exemplo.com/a1.pfx"_s);
    try {
        nfe->WebServices().StatusServico.Executar();
        FAIL() << "a certificate is never fetched without TLS";
    } catch (const vx::dfe::EVIVoDFeException &e) {
        EXPECT_TRUE(e.message().contains(u"deve usar HTTPS"_s)) << e.message().toStdString();
    }
}

TEST_F(Chamada, LoteAcimaDe500KbytesNaoSai)
{
    configurar(TpcnModeloDF::moNFe);
    // 40 notes of 30 items, 1200 items in all, take the batch past 500 KB.
    for (int i = 0; i < 40; ++i) {
        NotaFiscal &n = adicionarNota(1000 + i);
        for (int j = 0; j < 30; ++j)
            adicionarItem(n.NFe(), QString::number(j), u"PRODUTO DE MERCEARIA NUMERO "_s + QString::number(j), "1.0000",
                          "1.00");
        totalizar(n.NFe());
        pagarEmDinheiro(n.NFe());
    }
    try {
        nfe->Enviar(1, false, false, false);
        FAIL() << "a batch above 500 KB is refused";
    } catch (const vx::dfe::EVIVoDFeException &e) {
        EXPECT_TRUE(e.message().startsWith(u"Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: "_s))
            << e.message().toStdString();
    }
    // value(0) returns a default entry for an empty list, so the message can be built even when no
    // request was made.
    EXPECT_EQ(sefaz->quantidade(u"NFeAutorizacao4"_s), 0) << sefaz->pedidos().value(0).mensagem.size();
    // The refusal is also recorded in the last result, as a batch that did not reach the
    // authority; a caller can tell it from one whose outcome is unknown.
    EXPECT_EQ(nfe->WebServices().UltimoEnvio().situacao, TResultadoEnvio::Situacao::NaoAlcancado);
}
