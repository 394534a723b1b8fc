// The issuing run of a recorded invoice against the SEFAZ stand-in, on both
// engines: authorisation stored in the row and the file, the outcomes that
// must not fall back to contingency, offline issue when the authority cannot
// be reached, and the queue that settles those documents later.

#include "core/db/DailyLog.h"
#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/AmbienteFiscal.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/VendrixHome.h"
#include "devices/escpos/DANFCeTexto.h"
#include "devices/escpos/ImpressaoDoDanfe.h"
#include "devices/escpos/TImpressaoDoDM.h"
#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/dfe/ws/Espera.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/envio/EnvioDaNotaFiscal.h"
#include "fiscal/nfe/envio/FilaDeContingencia.h"
#include "fiscal/nfe/envio/NotaDoPedidoJson.h"
#include "fiscal/nfe/NotasFiscais.h"

#include "tests/fiscal/nfe/LojaDeTeste.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/DbFixture.h"
#include "tests/support/SefazStandIn.h"
#include "vx_source_dir.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"
#include "tests/support/FusoDoProcesso.h"

#include <QTimeZone>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace vx;
using namespace vx::nfe;
using namespace Qt::StringLiterals;
using vx::test::SefazStandIn;

namespace {

class SemEspera final : public vx::dfe::TEsperaDFe
{
public:
    bool Aguardar(int, const std::atomic<bool> *cancelar) override { return cancelar && cancelar->load(); }
};

class EnvioTest : public vx::test::BancoAtualizadoTest
{
protected:
    void SetUp() override
    {
        BancoAtualizadoTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        vx::test::criarVendaDoBalcao(db());

        sefaz = std::make_unique<SefazStandIn>();
        QFile tabela(home.path() + u"/VIVoNFeServicos.ini"_s);
        ASSERT_TRUE(tabela.open(QIODevice::WriteOnly));
        tabela.write(sefaz->tabelaDeServicos({u"NFCe_SP_H"_s, u"NFe_SP_H"_s}).toUtf8());
        tabela.close();

        // The company's A1 file and its password, and the CSC, as the
        // company register keeps them.
        const vx::test::CertificadoDeTeste &a1 = vx::test::SefazPki::a1();
        QFile pfx(home.path() + u"/a1.pfx"_s);
        ASSERT_TRUE(pfx.open(QIODevice::WriteOnly));
        pfx.write(a1.pkcs12);
        pfx.close();
        orm::TSimpleDAO<TT_EMP> empresas(orm::TSimpleQuery::New(db()));
        TT_EMP empresa = *empresas.Find(1);
        empresa.SetCAMINHONFC(home.path() + u"/nfce"_s);
        empresa.SetCAMINHONFE(home.path() + u"/nfe"_s);
        empresa.SetCAMINHODOCERTIFICADO(pfx.fileName());
        empresa.SetSENHADOCERTIFICADO(QString::fromLatin1(a1.senha));
        empresa.SetIDCSC(1);
        empresa.SetNRTOKEN(u"0123456789ABCDEF0123456789ABCDEF"_s);
        empresas.Update(empresa);
        m_empresa = empresa;
        m_config.SetCODCONS(1);
        m_config.SetMODONFE(u"H"_s);

        componente = std::make_unique<TVIVoNFe>();
        componente->setEspera(std::make_shared<SemEspera>());
        componente->Configuracoes().WebServices().setArquivoCA(vx::test::TestPki::instance().caFile());
        componente->Configuracoes().WebServices().TimeZoneConf.ModoDeteccao = vx::dfe::TTimeZoneModoDeteccao::tzPCN;
    }

    void TearDown() override
    {
        componente.reset();
        sefaz.reset();
        DbTest::TearDown();
    }

    TDMEnvioDeNotaFiscal emissor(InteracaoDoEnvio interacao = {}, int tempoLimite = 15000)
    {
        TerminalFiscal terminal;
        terminal.CaminhoNFC = home.path() + u"/nfce"_s;
        terminal.PastaSchemas = QStringLiteral(VX_NFE_SCHEMAS);
        terminal.TempoLimiteMs = tempoLimite;
        return TDMEnvioDeNotaFiscal(db(), *componente, m_empresa, m_config, terminal, relogio, std::move(interacao));
    }

    QVariantList linha()
    {
        QSqlQuery q = db().exec(u"SELECT ENV, IDNOTA, NRPROTOCOL, XML, TIPONFE, CODERRO FROM T_NFS WHERE AUTOCOD = 7"_s);
        EXPECT_TRUE(q.next());
        return {q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5)};
    }

    // The authority answers every send as a duplicate (204).
    static SefazStandIn::Roteiro duplicada()
    {
        SefazStandIn::Roteiro roteiro;
        roteiro.protocolos = {204};
        return roteiro;
    }
    // A duplicate with no document to fetch: the call says so.
    static void nadaParaBaixar(TNotaDoPedidoJson &pedido, TDMEnvioDeNotaFiscal &e, const QString &json,
                               const char *seTomadaComoEnviada)
    {
        try {
            pedido.GerarNotaFiscalPorPedidoJSON(json);
            ADD_FAILURE() << seTomadaComoEnviada;
        } catch (const Error &erro) {
            EXPECT_EQ(erro.message(), u"Nao foi possivel baixar o XML da nota na SEFAZ."_s)
                << e.UltimoResultado().mensagem.toStdString();
        }
    }

    // The published schema, as an independent check of what was stored.
    static ::testing::AssertionResult valido(const QString &arquivo, const char *schema)
    {
        QProcess xmllint;
        xmllint.start(u"xmllint"_s, {u"--noout"_s, u"--schema"_s,
                                     QStringLiteral(VX_NFE_SCHEMAS) + u'/' + QString::fromLatin1(schema), arquivo});
        // One that never ends says so: its exit code would still read 0.
        if (!xmllint.waitForFinished(60000))
            return ::testing::AssertionFailure() << "xmllint did not end";
        if (xmllint.exitCode() == 0)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << xmllint.readAllStandardError().toStdString();
    }

    vx::test::ScopedHome home;
    std::unique_ptr<SefazStandIn> sefaz;
    std::unique_ptr<TVIVoNFe> componente;
    SystemClock relogio;
    TT_EMP m_empresa;
    TT_CONFIG m_config;
};

} // namespace

TEST_P(EnvioTest, AutorizadaGravaChaveProtocoloEArquivoEmEnviados)
{
    QStringList perguntas;
    InteracaoDoEnvio interacao;
    interacao.perguntar = [&](const QString &p) { return perguntas << p, false; };
    QString pastaDoPdf;
    interacao.gerarPdf = [&](NotaFiscal &, const QString &pasta) { pastaDoPdf = pasta; };
    auto e = emissor(interacao);
    const int geracoes = componente->NotasFiscais().Geracoes();
    ASSERT_TRUE(e.EnviarNotaFiscal(7, false, true)) << e.UltimoResultado().mensagem.toStdString();
    EXPECT_EQ(componente->NotasFiscais().Geracoes() - geracoes, 1) << "built, signed, stored and sent as one tree";
    EXPECT_EQ(e.UltimoResultado().desfecho, DesfechoDoEnvio::Autorizada);
    EXPECT_EQ(perguntas, QStringList{u"Deseja imprimir a guia do NFC-e?"_s});
    EXPECT_EQ(pastaDoPdf, home.path() + u"/nfce/enviados"_s);

    const QVariantList r = linha();
    EXPECT_EQ(r[0].toString(), u"S"_s);
    const QString chave = r[1].toString();
    EXPECT_EQ(chave.size(), 44);
    EXPECT_TRUE(vx::dfe::ValidarChave(chave));
    EXPECT_EQ(chave.mid(34, 1), u"1"_s) << "normal emission";
    EXPECT_FALSE(r[2].toString().isEmpty());
    EXPECT_EQ(r[3].toString(), home.path() + u"/nfce/enviados/"_s + chave + u"-nfe.xml"_s);
    EXPECT_EQ(r[4].toInt(), 1);
    ASSERT_TRUE(QFile::exists(r[3].toString()));
    EXPECT_TRUE(valido(r[3].toString(), "procNFe_v4.00.xsd"));
    EXPECT_TRUE(QFile::exists(home.path() + u"/nfce/ProcNfe/"_s + chave + u"-nfe.xml"_s)) << "the signed document";
    EXPECT_TRUE(sefaz->problemas().isEmpty()) << sefaz->problemas().join(u'\n').toStdString();
    // The batch is the invoice row's own (AUTOCOD 7), so another invoice's
    // send keeps these exchange files instead of overwriting them.
    QStringList trocas;
    for (QDirIterator it(home.path() + u"/nfce"_s, {u"*-lot.xml"_s}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        trocas << QFileInfo(it.next()).fileName();
    trocas.sort();
    EXPECT_EQ(trocas, (QStringList{u"7-env-lot.xml"_s, u"7-pro-lot.xml"_s}));
    bool lote7 = false;
    for (const SefazStandIn::Pedido &p : sefaz->pedidos())
        lote7 = lote7 || (p.servico == u"NFeAutorizacao4"_s && p.mensagem.contains("<idLote>7</idLote>"));
    EXPECT_TRUE(lote7) << "the batch as sent";

    // Pressed again: nothing goes out a second time.
    const int pedidos = sefaz->quantidade(u"NFeAutorizacao4"_s);
    EXPECT_TRUE(e.EnviarNotaFiscal(7, false, true));
    EXPECT_EQ(sefaz->quantidade(u"NFeAutorizacao4"_s), pedidos);
}

// The send takes the environment the counter's and the invoice screen's
// labels name: "P" in any letter case is production, anything else, blank
// included, homologation.
TEST_P(EnvioTest, OAmbienteDoEnvioEODoRotuloDasTelas)
{
    const struct
    {
        const char *modonfe;
        TVIVoTipoAmbiente ambiente;
    } casos[] = {{"P", TVIVoTipoAmbiente::taProducao},
                 {"p", TVIVoTipoAmbiente::taProducao},
                 {"H", TVIVoTipoAmbiente::taHomologacao},
                 {"", TVIVoTipoAmbiente::taHomologacao},
                 {"X", TVIVoTipoAmbiente::taHomologacao}};
    TT_NFS nota = *orm::TSimpleDAO<TT_NFS>(orm::TSimpleQuery::New(db())).Find(7);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.modonfe);
        m_config.SetMODONFE(QString::fromLatin1(c.modonfe));
        auto e = emissor();
        e.ConfigurarVIVoNFe(nota, false, false);
        EXPECT_EQ(componente->Configuracoes().WebServices().Ambiente, c.ambiente);
        EXPECT_EQ(c.ambiente == TVIVoTipoAmbiente::taProducao, NFeEmProducao(m_config.MODONFE()))
            << "the invoice screen's label";
    }
}

// On a machine running in UTC, the sent NFC-e of a São Paulo shop keeps the
// exit time of the shop's clock.
TEST_P(EnvioTest, AHoraDeSaidaGravadaEADoRelogioDaLoja)
{
    const vx::test::FusoDoProcesso utc("UTC");
    const auto naLoja = [] {
        return QDateTime::currentDateTime().toTimeZone(QTimeZone("America/Sao_Paulo")).toString(u"hh:mm"_s);
    };
    auto e = emissor();
    const QString antes = naLoja();
    ASSERT_TRUE(e.EnviarNotaFiscal(7, false, false)) << e.UltimoResultado().mensagem.toStdString();
    const QString depois = naLoja();
    const QString gravada = db().scalar(u"SELECT HRSAI FROM T_NFS WHERE AUTOCOD = 7"_s).toString().trimmed();
    EXPECT_TRUE(gravada == antes || gravada == depois)
        << gravada.toStdString() << " is not the shop's " << antes.toStdString() << " (machine "
        << QTime::currentTime().toString(u"hh:mm"_s).toStdString() << ")";
}

// "Salvar NFC-e em" left empty: the documents go to the NFC-e folder of the
// Vendrix home, and nothing lands in the folder the program was started
// from.
TEST_P(EnvioTest, SemPastaDaNFCeOsArquivosFicamNoLarDoVendrix)
{
    m_empresa.SetCAMINHONFC(QString());
    orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(db())).Update(m_empresa);
    QTemporaryDir inicio;
    ASSERT_TRUE(inicio.isValid());
    const QString antes = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(inicio.path()));
    const auto voltar = qScopeGuard([&] { QDir::setCurrent(antes); });
    TerminalFiscal terminal;
    terminal.PastaSchemas = QStringLiteral(VX_NFE_SCHEMAS);
    TDMEnvioDeNotaFiscal e(db(), *componente, m_empresa, m_config, terminal, relogio, {});
    ASSERT_TRUE(e.EnviarNotaFiscal(7, false, false)) << e.UltimoResultado().mensagem.toStdString();
    const QString chave = linha()[1].toString();
    ASSERT_EQ(chave.size(), 44);
    EXPECT_EQ(linha()[3].toString(), home.path() + u"/NFC/enviados/"_s + chave + u"-nfe.xml"_s);
    EXPECT_TRUE(QFile::exists(home.path() + u"/NFC/ProcNfe/"_s + chave + u"-nfe.xml"_s));
    EXPECT_EQ(QDir(inicio.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{})
        << "nothing in the starting folder";
    EXPECT_EQ(TDMEnvioDeNotaFiscal::PastaDeContingencia(m_empresa, *orm::TSimpleDAO<TT_NFS>(orm::TSimpleQuery::New(db())).Find(7)),
              home.path() + u"/NFC/Contigencia"_s);
}

TEST_P(EnvioTest, RejeicaoMostraOStatusENaoVaiParaContingencia)
{
    SefazStandIn::Roteiro roteiro;
    roteiro.protocolos = {225};
    sefaz->setRoteiro(roteiro);
    QStringList mensagens;
    InteracaoDoEnvio interacao;
    interacao.mostrar = [&](const QString &m) { mensagens << m; };
    auto e = emissor(interacao);
    EXPECT_FALSE(e.EnviarNotaFiscal(7, false, true));
    EXPECT_EQ(e.UltimoResultado().desfecho, DesfechoDoEnvio::Rejeitada);
    EXPECT_EQ(e.UltimoResultado().cStat, 225);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].startsWith(u"Erro: "_s));
    EXPECT_TRUE(mensagens[0].contains(u"225"_s)) << mensagens[0].toStdString();
    const QVariantList r = linha();
    EXPECT_NE(r[0].toString(), u"S"_s);
    EXPECT_NE(r[4].toInt(), 9);
    EXPECT_TRUE(QDir(home.path() + u"/nfce/Contigencia"_s).isEmpty());
    EXPECT_TRUE(QFile::exists(vx::ArquivoDoLogDiario(QDate::currentDate()))) << "the failure is in the daily log";
}

TEST_P(EnvioTest, VendaCanceladaNaoEEnviada)
{
    db().command(u"UPDATE T_VENDAS SET STATUS_V = 'C' WHERE NRVEN_V = 501"_s);
    auto e = emissor();
    try {
        e.EnviarNotaFiscal(7, false, false);
        FAIL() << "a cancelled sale must raise";
    } catch (const Error &erro) {
        EXPECT_EQ(erro.message(), u"Pedido Cancelado, cancele esta nota e inutilize a numeração!"_s);
    }
    EXPECT_EQ(sefaz->quantidade(u"NFeAutorizacao4"_s), 0);
}

TEST_P(EnvioTest, SemRespostaEmiteEmContingenciaEAFilaAutorizaDepois)
{
    // The batch is refused by the server before any verdict: the request went
    // out, so the key is consulted first (217, unknown), then issued offline.
    sefaz->falharProxima(SefazStandIn::Falha::Http500);
    QStringList perguntas;
    QStringList mensagens;
    InteracaoDoEnvio interacao;
    interacao.perguntar = [&](const QString &p) { return perguntas << p, false; };
    interacao.mostrar = [&](const QString &m) { mensagens << m; };
    auto e = emissor(interacao);
    EXPECT_FALSE(e.EnviarNotaFiscal(7, false, true));
    ASSERT_EQ(e.UltimoResultado().desfecho, DesfechoDoEnvio::Contingencia) << e.UltimoResultado().mensagem.toStdString();
    EXPECT_EQ(perguntas, QStringList{u"Deseja imprimir a guia do NFC-e em contingência?"_s});
    // The cashier reads that the NFC-e went out offline, not an error.
    ASSERT_EQ(mensagens.size(), 1) << mensagens.join(u'|').toStdString();
    EXPECT_TRUE(mensagens[0].startsWith(u"A SEFAZ não respondeu ("_s)) << mensagens[0].toStdString();
    EXPECT_TRUE(mensagens[0].contains(u"A NFC-e 1234 foi emitida em contingência e será transmitida"_s))
        << mensagens[0].toStdString();

    QVariantList r = linha();
    const QString chave = r[1].toString();
    EXPECT_EQ(chave.mid(34, 1), u"9"_s) << "the emission type is part of the new key";
    EXPECT_TRUE(vx::dfe::ValidarChave(chave));
    EXPECT_EQ(r[0].toString(), u"N"_s);
    EXPECT_EQ(r[4].toInt(), 9);
    EXPECT_EQ(r[3].toString(), home.path() + u"/nfce/Contigencia/"_s + chave + u"-nfe.xml"_s);
    ASSERT_TRUE(QFile::exists(r[3].toString()));
    EXPECT_TRUE(valido(r[3].toString(), "nfe_v4.00.xsd"));
    QFile f(r[3].toString());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray xml = f.readAll();
    EXPECT_TRUE(xml.contains("<tpEmis>9</tpEmis>"));
    EXPECT_TRUE(xml.contains("<dhCont>"));
    EXPECT_TRUE(xml.contains("<xJust>"));
    ASSERT_EQ(e.Pendentes().size(), 1);
    EXPECT_EQ(e.Pendentes()[0].chave, chave);
    // The normal document never authorised is not among the signed ones; it
    // waits beside the contingency one until the authority has answered.
    const QString normal = TDMEnvioDeNotaFiscal::ChaveNormalDe(chave);
    EXPECT_FALSE(QFile::exists(home.path() + u"/nfce/ProcNfe/"_s + normal + u"-nfe.xml"_s));
    EXPECT_TRUE(QFile::exists(home.path() + u"/nfce/Contigencia/"_s + normal + u"-nfe.xml"_s));

    // Pressed again while the authority answers: the same document goes out.
    auto fila = emissor();
    EXPECT_EQ(fila.ReenviarPendentes(), 1);
    r = linha();
    EXPECT_EQ(r[0].toString(), u"S"_s);
    EXPECT_EQ(r[1].toString(), chave) << "authorised under the key it was issued with";
    EXPECT_EQ(r[4].toInt(), 9);
    EXPECT_FALSE(r[2].toString().isEmpty());
    EXPECT_TRUE(valido(r[3].toString(), "procNFe_v4.00.xsd"));
    EXPECT_TRUE(fila.Pendentes().isEmpty());
    EXPECT_FALSE(QFile::exists(home.path() + u"/nfce/Contigencia/"_s + normal + u"-nfe.xml"_s))
        << "answered: the normal copy goes";
    EXPECT_TRUE(sefaz->problemas().isEmpty()) << sefaz->problemas().join(u'\n').toStdString();
}

TEST_P(EnvioTest, AutoridadeInalcancavelEmiteEmContingencia)
{
    // Nothing listens where the services are: the request never leaves.
    sefaz.reset();
    auto e = emissor({}, 3000);
    EXPECT_FALSE(e.EnviarNotaFiscal(7, false, false));
    EXPECT_EQ(e.UltimoResultado().desfecho, DesfechoDoEnvio::Contingencia) << e.UltimoResultado().mensagem.toStdString();
    EXPECT_EQ(linha()[4].toInt(), 9);
}

TEST_P(EnvioTest, CertificadoDaSefazNaoConfiavelEDitoComoTal)
{
    // The stand-in restarted with a certificate of an authority the client
    // does not trust: the cashier reads that the secure connection was
    // refused and where to, never that the SEFAZ did not answer. The sale
    // still goes out offline, since nothing was sent.
    sefaz = std::make_unique<SefazStandIn>(SefazStandIn::Opcoes{.certificado = vx::test::StandInServer::SelfSigned});
    QFile tabela(home.path() + u"/VIVoNFeServicos.ini"_s);
    ASSERT_TRUE(tabela.open(QIODevice::WriteOnly));
    tabela.write(sefaz->tabelaDeServicos({u"NFCe_SP_H"_s, u"NFe_SP_H"_s}).toUtf8());
    tabela.close();
    QStringList mensagens;
    InteracaoDoEnvio interacao;
    interacao.perguntar = [](const QString &) { return false; };
    interacao.mostrar = [&](const QString &m) { mensagens << m; };
    auto e = emissor(interacao);
    EXPECT_FALSE(e.EnviarNotaFiscal(7, false, true));
    EXPECT_EQ(e.UltimoResultado().desfecho, DesfechoDoEnvio::Contingencia) << e.UltimoResultado().mensagem.toStdString();
    ASSERT_EQ(mensagens.size(), 1) << mensagens.join(u'|').toStdString();
    const QString &m = mensagens[0];
    EXPECT_FALSE(m.contains(u"não respondeu"_s)) << m.toStdString();
    EXPECT_TRUE(m.startsWith(u"A comunicação com a SEFAZ foi recusada: O certificado do servidor 127.0.0.1 não é "
                             u"confiável."_s))
        << m.toStdString();
    EXPECT_TRUE(m.contains(sefaz->url(u"NFeAutorizacao4"_s))) << "the address is named: " << m.toStdString();
    EXPECT_TRUE(m.contains(u"A NFC-e 1234 foi emitida em contingência"_s)) << m.toStdString();
    EXPECT_EQ(sefaz->pedidos().size(), 0) << "nothing reaches a server that was not verified";
    EXPECT_EQ(linha()[4].toInt(), 9);
}

TEST_P(EnvioTest, TempoEsgotadoDepoisDeAutorizarNaoDuplica)
{
    // The authority authorises the batch and the answer is lost: the
    // consultation finds it, and it is adopted; nothing is issued offline.
    sefaz->falharProxima(SefazStandIn::Falha::QuedaDepoisDeAtender);
    auto e = emissor();
    EXPECT_TRUE(e.EnviarNotaFiscal(7, false, false)) << e.UltimoResultado().mensagem.toStdString();
    EXPECT_EQ(e.UltimoResultado().desfecho, DesfechoDoEnvio::Autorizada);
    const QVariantList r = linha();
    EXPECT_EQ(r[0].toString(), u"S"_s);
    EXPECT_EQ(r[4].toInt(), 1);
    EXPECT_EQ(sefaz->quantidade(u"NFeAutorizacao4"_s), 1);
    EXPECT_EQ(sefaz->quantidade(u"NFeConsultaProtocolo4"_s), 1);
    EXPECT_TRUE(valido(r[3].toString(), "procNFe_v4.00.xsd"));
}

TEST_P(EnvioTest, FilaAdotaANotaNormalAutorizadaAntesDaContingencia)
{
    // The first answer is lost after the authority authorised the normal
    // document, and the consultation fails too: the document is issued
    // offline. The queue asks for the normal key first and adopts it.
    sefaz->falharProxima(SefazStandIn::Falha::QuedaDepoisDeAtender);
    sefaz->falharProxima(SefazStandIn::Falha::Http500);
    auto e = emissor();
    EXPECT_FALSE(e.EnviarNotaFiscal(7, false, false));
    ASSERT_EQ(e.UltimoResultado().desfecho, DesfechoDoEnvio::Contingencia) << e.UltimoResultado().mensagem.toStdString();
    const QString contingencia = linha()[1].toString();

    EXPECT_EQ(e.ReenviarPendentes(), 1);
    const QVariantList r = linha();
    EXPECT_EQ(r[0].toString(), u"S"_s);
    EXPECT_EQ(r[1].toString(), TDMEnvioDeNotaFiscal::ChaveNormalDe(contingencia));
    EXPECT_EQ(r[4].toInt(), 1);
    EXPECT_EQ(sefaz->quantidade(u"NFeAutorizacao4"_s), 1) << "the offline document never went out";
}

TEST_P(EnvioTest, FilaEmSegundoPlanoAutorizaPorContaPropria)
{
    sefaz->falharProxima(SefazStandIn::Falha::Http500);
    auto e = emissor();
    EXPECT_FALSE(e.EnviarNotaFiscal(7, false, false));
    ASSERT_EQ(e.UltimoResultado().desfecho, DesfechoDoEnvio::Contingencia);

    FilaDeContingencia::Ambiente ambiente;
    ambiente.conexao = info();
    ambiente.empresaAtual = m_empresa;
    ambiente.config = m_config;
    ambiente.terminal.CaminhoNFC = home.path() + u"/nfce"_s;
    ambiente.terminal.PastaSchemas = QStringLiteral(VX_NFE_SCHEMAS);
    ambiente.prepararComponente = [](TVIVoNFe &c) {
        c.setEspera(std::make_shared<SemEspera>());
        c.Configuracoes().WebServices().setArquivoCA(vx::test::TestPki::instance().caFile());
        c.Configuracoes().WebServices().TimeZoneConf.ModoDeteccao = vx::dfe::TTimeZoneModoDeteccao::tzPCN;
    };
    // The PDF copy of what the queue authorised is asked for with the row as
    // authorised (its file in "enviados"), as an NFC-e authorised at once gets it.
    QStringList copias;
    ambiente.copiaEmPdf = [&copias](const TT_NFS &nota) { copias << nota.ENV() + u'|' + nota.XML(); };
    FilaDeContingencia fila(ambiente, 3600 * 1000);
    // Said from the queue's own thread, maybe before a spy's wait began:
    // heard here through the event loop and waited for as it is kept.
    QList<QList<NotaEmContingencia>> avisos;
    QObject::connect(&fila, &FilaDeContingencia::PendentesAtualizados, &fila,
                     [&avisos](const QList<NotaEmContingencia> &pendentes) { avisos << pendentes; });
    fila.Iniciar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !avisos.isEmpty(); }, 60000)) << "the queue's pass did not end";
    EXPECT_TRUE(avisos.at(0).isEmpty()) << "nothing waits any more";
    fila.Parar();
    EXPECT_EQ(linha()[0].toString(), u"S"_s);
    EXPECT_EQ(copias, QStringList{u"S|"_s + linha()[3].toString()});
    EXPECT_TRUE(linha()[3].toString().startsWith(home.path() + u"/nfce/enviados/"_s));
}

TEST_P(EnvioTest, DanfceEmTextoDaNotaAutorizada)
{
    auto e = emissor();
    ASSERT_TRUE(e.EnviarNotaFiscal(7, false, false)) << e.UltimoResultado().mensagem.toStdString();
    // The receipt printer of the terminal is a text file.
    QFile ini(home.path() + u'/' + VendrixHome::programName() + u".ini"_s);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[CONFIG]\r\nPorta=danfce.txt\r\n");
    ini.close();

    TT_NFS nota = *orm::TSimpleDAO<TT_NFS>(orm::TSimpleQuery::New(db())).Find(7);
    vx::devices::TImpressaoDoDM impressao([] { return std::shared_ptr<const TT_EMP>(); });
    vx::devices::TDMImpressaoDoDanfe danfe(db(), *componente, e, impressao, m_empresa, m_config, 1, {});
    e.ConfigurarVIVoNFe(nota, true, false);
    ASSERT_EQ(componente->NotasFiscais().Count(), 1) << "the authorised document is loaded back from its file";
    vx::devices::DadosDoDANFCeTexto dados;
    dados.nota = nota;
    danfe.PreencherDoDocumento(dados);
    EXPECT_TRUE(dados.homologacao);
    EXPECT_FALSE(dados.contingencia);
    EXPECT_TRUE(dados.autorizacao.isValid()) << "the protocol's receipt time";
    EXPECT_TRUE(dados.qrCode.contains(nota.IDNOTA())) << dados.qrCode.toStdString();
    EXPECT_FALSE(dados.urlConsulta.isEmpty());

    QStringList linhas;
    danfe.ImprimirNFCe(nota, linhas);
    QFile saida(home.path() + u"/danfce.txt"_s);
    ASSERT_TRUE(saida.open(QIODevice::ReadOnly)) << "the text went to the port's file";
    const QString impresso = QString::fromLatin1(saida.readAll());
    EXPECT_TRUE(impresso.contains(u"Protocolo de autorizacao: "_s + nota.NRPROTOCOL()));
    EXPECT_TRUE(impresso.contains(u"EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"_s));
    EXPECT_TRUE(impresso.contains(nota.IDNOTA()));
}

TEST_P(EnvioTest, DanfceImprimeAEmissaoComoODocumentoADiz)
{
    // The terminal's clock runs in another zone than the shop's state: the
    // printed emission is the moment as dhEmi states it, in its own offset.
    const vx::test::FusoDoProcesso fuso("Asia/Tokyo");
    auto e = emissor();
    ASSERT_TRUE(e.EnviarNotaFiscal(7, false, false)) << e.UltimoResultado().mensagem.toStdString();
    TT_NFS nota = *orm::TSimpleDAO<TT_NFS>(orm::TSimpleQuery::New(db())).Find(7);
    QFile xml(nota.XML().trimmed());
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(xml.readAll());
    const qsizetype i = texto.indexOf(u"<dhEmi>"_s);
    ASSERT_GE(i, 0);
    const QString dhEmi = texto.mid(i + 7, 25);
    ASSERT_TRUE(dhEmi.endsWith(u"-03:00"_s)) << "the state's offset, not the terminal's: " << dhEmi.toStdString();
    // "2026-12-19T10:30:15-03:00" is printed "19/12/2026 10:30:15".
    const QString impressa = dhEmi.mid(8, 2) + u'/' + dhEmi.mid(5, 2) + u'/' + dhEmi.left(4) + u' ' + dhEmi.mid(11, 8);

    vx::devices::TImpressaoDoDM impressao([] { return std::shared_ptr<const TT_EMP>(); });
    vx::devices::TDMImpressaoDoDanfe danfe(db(), *componente, e, impressao, m_empresa, m_config, 1, {});
    e.ConfigurarVIVoNFe(nota, true, false);
    ASSERT_EQ(componente->NotasFiscais().Count(), 1);
    vx::devices::DadosDoDANFCeTexto dados;
    dados.nota = nota;
    danfe.PreencherDoDocumento(dados);
    EXPECT_EQ(dados.emissao.offsetFromUtc(), -3 * 3600) << "the moment keeps the document's offset";
    const QStringList linhas = vx::devices::TextoDoDANFCe(dados).filter(u"Serie 001"_s);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_TRUE(linhas[0].contains(impressa)) << linhas[0].toStdString() << " / " << dhEmi.toStdString();
}

TEST_P(EnvioTest, NotaDoPedidoJsonRecusasEmOrdem)
{
    auto e = emissor();
    TNotaDoPedidoJson pedido(db(), *componente, e, m_empresa, TT_USERS(), m_config, relogio, u"CAIXA-01"_s, false);
    const struct
    {
        const char *json, *mensagem;
    } casos[] = {
        {"  ", "Nenhum payload do pedido foi informado."},
        {"[1]", "Json do pedido invalido."},
        {R"({"itens":[]})", "Json do pedido sem cabecalho de venda."},
        {R"({"venda":{}})", "Json do pedido sem itens."},
        {R"({"venda":{"aUTOCOD_V":"x"},"itens":[]})", "Nao foi possivel desserializar o pedido selecionado."},
        {R"({"venda":{"aUTOCOD_V":1},"itens":[]})", "O pedido selecionado nao possui itens para faturar."},
        {R"({"venda":{"aUTOCOD_V":999},"itens":[{"rEGISTRO":1}]})", "Pedido de venda nao encontrado na base de dados."},
    };
    for (const auto &c : casos) {
        try {
            pedido.GerarNotaFiscalPorPedidoJSON(QString::fromUtf8(c.json));
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const Error &erro) {
            EXPECT_EQ(erro.message(), QString::fromUtf8(c.mensagem)) << c.json;
        }
    }
    db().command(u"UPDATE T_VENDAS SET STATUS_V = 'C'"_s);
    const int autocod = db().scalar(u"SELECT AUTOCOD_V FROM T_VENDAS WHERE NRVEN_V = 501"_s).toInt();
    const QString json = u"{\"venda\":{\"aUTOCOD_V\":%1},\"itens\":[{\"rEGISTRO\":1,\"cDITEM_IV\":10}]}"_s.arg(autocod);
    try {
        pedido.GerarNotaFiscalPorPedidoJSON(json);
        ADD_FAILURE() << "a cancelled order was invoiced";
    } catch (const Error &erro) {
        EXPECT_EQ(erro.message(), u"Nao e permitido emitir ou enviar nota para pedido cancelado."_s);
    }
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_NFS WHERE AUTOCOD <> 7"_s).toInt(), 0) << "nothing written";
}

TEST_P(EnvioTest, NotaDoPedidoJsonDoConsumidorEAutorizadaUmaVezSo)
{
    // The machine runs in UTC for a São Paulo shop: the exit time recorded
    // is the shop's clock's.
    const vx::test::FusoDoProcesso utc("UTC");
    const auto naLoja = [] {
        return QDateTime::currentDateTime().toTimeZone(QTimeZone("America/Sao_Paulo")).toString(u"hh:mm"_s);
    };
    db().command(u"UPDATE T_EMP SET MODELONFC = 65, SERIENFC = 2, ULTNFC = 10 WHERE CDEMP = 1"_s);
    db().command(u"UPDATE T_ITSVEN SET PRECVEN_IV = PRECPRA_IV WHERE NRVEN_IV = 501"_s);
    db().command(u"UPDATE T_ITENS SET CLASFIS = '10063021' WHERE CDITEM = 10"_s);
    const int autocod = db().scalar(u"SELECT AUTOCOD_V FROM T_VENDAS WHERE NRVEN_V = 501"_s).toInt();
    db().command(u"UPDATE T_VENDAS SET TOTPRO_V = 43.80, VDESC_V = 0, TOTVEN_V = 43.80, CDCLI_V = 1 WHERE NRVEN_V = 501"_s);
    const QString json =
        u"{\"venda\":{\"aUTOCOD_V\":%1},\"itens\":[{\"rEGISTRO\":1,\"cDITEM_IV\":10,\"dEITEM_IV\":\"ARROZ 5KG\","
        "\"uNDITEM_IV\":\"UN\",\"pRECVEN_IV\":21.9,\"qTDESOL_IV\":2,\"cODCST_IV\":\"000\",\"pICMS_IV\":18,"
        "\"iCMS\":7.88}]}"_s.arg(autocod);
    m_config.SetCODCONS(1);
    auto e = emissor();
    TNotaDoPedidoJson pedido(db(), *componente, e, m_empresa, TT_USERS(), m_config, relogio, u"CAIXA-01"_s, false);
    int nota = 0;
    const QString antes = naLoja();
    try {
        nota = pedido.GerarNotaFiscalPorPedidoJSON(json);
    } catch (const Error &erro) {
        FAIL() << erro.message().toStdString() << ": " << e.UltimoResultado().mensagem.toStdString();
    }
    const QString depois = naLoja();
    const QString saida = db().scalar(u"SELECT HRSAI FROM T_NFS WHERE AUTOCOD = ?"_s, {nota}).toString().trimmed();
    EXPECT_TRUE(saida == antes || saida == depois) << saida.toStdString() << " is not the shop's " << antes.toStdString();
    QSqlQuery q = db().exec(u"SELECT NUMNF, SERIE, MODELO, ENV, BASE, ICMS, TIPONF FROM T_NFS WHERE AUTOCOD = ?"_s, {nota});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 11) << "the first of the series follows the company's last number";
    EXPECT_EQ(q.value(1).toString(), u"2"_s);
    EXPECT_EQ(q.value(2).toString(), u"65"_s);
    EXPECT_EQ(q.value(3).toString(), u"S"_s);
    EXPECT_EQ(Currency::fromVariant(q.value(4)), *Currency::parseInvariant(u"43.80")) << "as the document recomputed it";
    EXPECT_EQ(q.value(6).toString(), u"NFC"_s);
    EXPECT_EQ(db().scalar(u"SELECT NRNFVEN_V FROM T_VENDAS WHERE NRVEN_V = 501"_s).toString(), u"11"_s);
    EXPECT_EQ(db().scalar(u"SELECT ITEMTRANSF FROM T_ITSVEN WHERE REGISTRO = 1"_s).toString(), u"T"_s);
    EXPECT_EQ(db().scalar(u"SELECT ULTNFC FROM T_EMP WHERE CDEMP = 1"_s).toInt(), 11);
    try {
        pedido.GerarNotaFiscalPorPedidoJSON(json);
        ADD_FAILURE() << "a second invoice for the order";
    } catch (const Error &erro) {
        EXPECT_EQ(erro.message(), u"O pedido selecionado ja possui nota fiscal confirmada."_s);
    }
}

namespace {

// Sale 501 as an order of a registered customer (not the consumer): an NF-e
// of series 1 after the company's number 10, with the national distribution
// in the service table. Returns the order's JSON.
QString pedidoDoClienteCadastrado(Session &db, SefazStandIn &sefaz, const QString &lar)
{
    QFile tabela(lar + u"/VIVoNFeServicos.ini"_s);
    if (!tabela.open(QIODevice::WriteOnly))
        return {};
    tabela.write(sefaz.tabelaDeServicos({u"NFCe_SP_H"_s, u"NFe_SP_H"_s, u"NFe_AN_H"_s}).toUtf8());
    tabela.close();
    db.command(u"UPDATE T_EMP SET MODELO = 55, SERIENFE = '1', ULTNFEMP = 10 WHERE CDEMP = 1"_s);
    db.command(u"UPDATE T_CLI SET CNPJ_CPFCLI = '123.456.789-09', ENDCLI = 'RUA AUGUSTA', NUMCLI = '10', "
               "BAICLI = 'CONSOLACAO', CEPCLI = '01305-000', FONECLI = '1133334444' WHERE CDCLI = 1"_s);
    db.command(u"UPDATE T_ITSVEN SET PRECVEN_IV = PRECPRA_IV WHERE NRVEN_IV = 501"_s);
    db.command(u"UPDATE T_ITENS SET CLASFIS = '10063021' WHERE CDITEM = 10"_s);
    const int autocod = db.scalar(u"SELECT AUTOCOD_V FROM T_VENDAS WHERE NRVEN_V = 501"_s).toInt();
    db.command(u"UPDATE T_VENDAS SET TOTPRO_V = 43.80, VDESC_V = 0, TOTVEN_V = 43.80, CDCLI_V = 1 WHERE NRVEN_V = 501"_s);
    return u"{\"venda\":{\"aUTOCOD_V\":%1},\"itens\":[{\"rEGISTRO\":1,\"cDITEM_IV\":10,\"dEITEM_IV\":\"ARROZ 5KG\","
           "\"uNDITEM_IV\":\"UN\",\"pRECVEN_IV\":21.9,\"qTDESOL_IV\":2,\"cODCST_IV\":\"000\",\"pICMS_IV\":18,"
           "\"iCMS\":7.88}]}"_s.arg(autocod);
}

} // namespace

// A registered customer's order is an NF-e, and it reaches the authority:
// signed, sent, authorised and stored under "enviados", its payment group
// declaring no payment.
TEST_P(EnvioTest, NotaDoPedidoJsonDoClienteCadastradoEAutorizadaComoNFe)
{
    const QString json = pedidoDoClienteCadastrado(db(), *sefaz, home.path());
    ASSERT_FALSE(json.isEmpty());
    m_config.SetCODCONS(99);
    auto e = emissor();
    TNotaDoPedidoJson pedido(db(), *componente, e, m_empresa, TT_USERS(), m_config, relogio, u"CAIXA-01"_s, false);
    int nota = 0;
    try {
        nota = pedido.GerarNotaFiscalPorPedidoJSON(json);
    } catch (const Error &erro) {
        FAIL() << erro.message().toStdString() << ": " << e.UltimoResultado().mensagem.toStdString();
    }
    QSqlQuery q = db().exec(u"SELECT NUMNF, SERIE, MODELO, ENV, TIPONF, IDNOTA, NRPROTOCOL, XML FROM T_NFS "
                            "WHERE AUTOCOD = ?"_s,
                            {nota});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 11);
    EXPECT_EQ(q.value(1).toString(), u"1"_s);
    EXPECT_EQ(q.value(2).toString(), u"55"_s);
    EXPECT_EQ(q.value(3).toString(), u"S"_s);
    const QString chave = q.value(5).toString().trimmed();
    EXPECT_EQ(chave.mid(20, 2), u"55"_s) << chave.toStdString();
    EXPECT_FALSE(q.value(6).toString().trimmed().isEmpty());
    const QString arquivo = q.value(7).toString();
    EXPECT_EQ(QFileInfo(arquivo).fileName(), chave + u"-nfe.xml"_s);
    EXPECT_EQ(QFileInfo(arquivo).dir().dirName(), u"enviados"_s);
    EXPECT_TRUE(valido(arquivo, "procNFe_v4.00.xsd"));
    QFile gravado(arquivo);
    ASSERT_TRUE(gravado.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    EXPECT_TRUE(gravado.readAll().contains("<detPag><tPag>90</tPag><vPag>0.00</vPag></detPag>"));
    EXPECT_EQ(db().scalar(u"SELECT ULTNFEMP FROM T_EMP WHERE CDEMP = 1"_s).toInt(), 11);
    EXPECT_EQ(sefaz->quantidade(u"NFeAutorizacao4"_s), 1);
    EXPECT_TRUE(sefaz->problemas().isEmpty()) << sefaz->problemas().join(u'\n').toStdString();
}

// The authority answers that the order's invoice is a duplicate: without the
// document in the national distribution the call says so and keeps the rows;
// once the distribution has the invoice's key the authorised document is
// stored as if the send had gone through, and the call ends without error.
TEST_P(EnvioTest, NotaDoPedidoJsonDuplicadaVemDaDistribuicao)
{
    const QString json = pedidoDoClienteCadastrado(db(), *sefaz, home.path());
    ASSERT_FALSE(json.isEmpty());
    m_config.SetCODCONS(99);
    sefaz->setRoteiro(duplicada());
    auto e = emissor();
    TNotaDoPedidoJson pedido(db(), *componente, e, m_empresa, TT_USERS(), m_config, relogio, u"CAIXA-01"_s, false);
    nadaParaBaixar(pedido, e, json, "a duplicate with nothing to fetch was taken as sent");
    const int nota =
        db().scalar(u"SELECT AUTOCOD FROM T_NFS WHERE NRVEN = 501 AND MODELO = '55' AND NUMNF = 11"_s).toInt();
    ASSERT_GT(nota, 0) << "the rows written before the send stay";
    EXPECT_EQ(db().scalar(u"SELECT COALESCE(ENV, 'N') FROM T_NFS WHERE AUTOCOD = ?"_s, {nota}).toString(), u"N"_s);

    // The key the invoice carries (a contingency key, say) is in the
    // distribution: the next call re-sends, meets the duplicate again and
    // takes the authorised document from there.
    QFile amostra(QStringLiteral(VX_SOURCE_DIR "/tests/fiscal/nfe/data/fornecedor-4.00-nfeproc.xml"));
    ASSERT_TRUE(amostra.open(QIODevice::ReadOnly));
    const QByteArray autorizado = amostra.readAll();
    const QString chave = u"35240511222333000181550010000123451123456786"_s;
    db().command(u"UPDATE T_NFS SET IDNOTA = ? WHERE AUTOCOD = ?"_s, {chave, nota});
    sefaz->esquecerConsultasDaDistribuicao();
    sefaz->distribuir(u"11222333000181"_s, u"procNFe_v4.00.xsd"_s, autorizado);
    try {
        pedido.GerarNotaFiscalPorPedidoJSON(json);
    } catch (const Error &erro) {
        FAIL() << erro.message().toStdString() << ": " << e.UltimoResultado().mensagem.toStdString();
    }
    QSqlQuery q = db().exec(u"SELECT IDNOTA, NRPROTOCOL, ENV, XML FROM T_NFS WHERE AUTOCOD = ?"_s, {nota});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), chave);
    EXPECT_EQ(q.value(1).toString().trimmed(), u"135240000123456"_s);
    EXPECT_EQ(q.value(2).toString(), u"S"_s);
    const QString arquivo = q.value(3).toString();
    EXPECT_EQ(QFileInfo(arquivo).fileName(), chave + u"-nfe.xml"_s);
    EXPECT_EQ(QFileInfo(arquivo).dir().dirName(), u"enviados"_s);
    QFile gravado(arquivo);
    ASSERT_TRUE(gravado.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    EXPECT_TRUE(gravado.readAll().contains("<nProt>135240000123456</nProt>"));
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_NFS WHERE NRVEN = 501 AND MODELO = '55'"_s).toInt(), 1)
        << "the second call re-sent the invoice it had written";
    EXPECT_TRUE(sefaz->problemas().isEmpty()) << sefaz->problemas().join(u'\n').toStdString();
}

// A consumer's order is an NFC-e, which the national distribution never
// holds: a duplicate is asked of the state's service by its key. Unknown
// there, the call says it could not fetch the document; once the state
// holds that key the signed copy is stored with the state's protocol.
TEST_P(EnvioTest, NotaDoPedidoJsonDoConsumidorDuplicadaVemDaConsultaDoEstado)
{
    db().command(u"UPDATE T_EMP SET MODELONFC = 65, SERIENFC = 2, ULTNFC = 10 WHERE CDEMP = 1"_s);
    db().command(u"UPDATE T_ITSVEN SET PRECVEN_IV = PRECPRA_IV WHERE NRVEN_IV = 501"_s);
    db().command(u"UPDATE T_ITENS SET CLASFIS = '10063021' WHERE CDITEM = 10"_s);
    const int autocod = db().scalar(u"SELECT AUTOCOD_V FROM T_VENDAS WHERE NRVEN_V = 501"_s).toInt();
    db().command(u"UPDATE T_VENDAS SET TOTPRO_V = 43.80, VDESC_V = 0, TOTVEN_V = 43.80, CDCLI_V = 1 WHERE NRVEN_V = 501"_s);
    const QString json =
        u"{\"venda\":{\"aUTOCOD_V\":%1},\"itens\":[{\"rEGISTRO\":1,\"cDITEM_IV\":10,\"dEITEM_IV\":\"ARROZ 5KG\","
        "\"uNDITEM_IV\":\"UN\",\"pRECVEN_IV\":21.9,\"qTDESOL_IV\":2,\"cODCST_IV\":\"000\",\"pICMS_IV\":18,"
        "\"iCMS\":7.88}]}"_s.arg(autocod);
    m_config.SetCODCONS(1);
    sefaz->setRoteiro(duplicada());
    auto e = emissor();
    TNotaDoPedidoJson pedido(db(), *componente, e, m_empresa, TT_USERS(), m_config, relogio, u"CAIXA-01"_s, false);
    nadaParaBaixar(pedido, e, json, "a duplicate the state does not know was taken as sent");
    EXPECT_EQ(sefaz->quantidade(u"NFeDistribuicaoDFe"_s), 0) << "the distribution holds no NFC-e";
    const int nota =
        db().scalar(u"SELECT AUTOCOD FROM T_NFS WHERE NRVEN = 501 AND MODELO = '65' AND NUMNF = 11"_s).toInt();
    ASSERT_GT(nota, 0) << "the rows written before the send stay";
    EXPECT_EQ(db().scalar(u"SELECT COALESCE(ENV, 'N') FROM T_NFS WHERE AUTOCOD = ?"_s, {nota}).toString(), u"N"_s);

    // The state holds the key of the signed copy the send kept.
    const QDir assinados(home.path() + u"/nfce/ProcNfe"_s);
    const QStringList copias = assinados.entryList({u"*-nfe.xml"_s}, QDir::Files);
    ASSERT_EQ(copias.size(), 1) << copias.join(u' ').toStdString();
    const QString chave = copias.first().left(44);
    QFile copia(assinados.filePath(copias.first()));
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    const QByteArray assinado = copia.readAll();
    const qsizetype inicio = assinado.indexOf("<DigestValue>") + 13;
    const QString digest = QString::fromLatin1(assinado.mid(inicio, assinado.indexOf("</DigestValue>") - inicio));
    db().command(u"UPDATE T_NFS SET IDNOTA = ? WHERE AUTOCOD = ?"_s, {chave, nota});
    sefaz->autorizarDeOutroEmitente(chave, digest);
    try {
        pedido.GerarNotaFiscalPorPedidoJSON(json);
    } catch (const Error &erro) {
        FAIL() << erro.message().toStdString() << ": " << e.UltimoResultado().mensagem.toStdString();
    }
    QSqlQuery q = db().exec(u"SELECT IDNOTA, NRPROTOCOL, ENV, XML FROM T_NFS WHERE AUTOCOD = ?"_s, {nota});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), chave);
    EXPECT_FALSE(q.value(1).toString().trimmed().isEmpty());
    EXPECT_EQ(q.value(2).toString(), u"S"_s);
    const QString arquivo = q.value(3).toString();
    EXPECT_EQ(QFileInfo(arquivo).fileName(), chave + u"-nfe.xml"_s);
    EXPECT_EQ(QFileInfo(arquivo).dir().dirName(), u"enviados"_s);
    EXPECT_TRUE(valido(arquivo, "procNFe_v4.00.xsd"));
    EXPECT_EQ(sefaz->quantidade(u"NFeDistribuicaoDFe"_s), 0);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_NFS WHERE NRVEN = 501 AND MODELO = '65' AND AUTOCOD <> 7"_s).toInt(), 1)
        << "the second call re-sent the invoice it had written";
    EXPECT_TRUE(sefaz->problemas().isEmpty()) << sefaz->problemas().join(u'\n').toStdString();
}

TEST(ChaveNormal, TrocaOTipoDeEmissaoERecalculaODigito)
{
    const QString contingencia = vx::dfe::GerarChaveAcesso(35, QDate(2026, 12, 19), u"11222333000181"_s, 1, 1234, 9,
                                                          12345678, 65);
    const QString normal = vx::dfe::GerarChaveAcesso(35, QDate(2026, 12, 19), u"11222333000181"_s, 1, 1234, 1,
                                                    12345678, 65);
    EXPECT_EQ(TDMEnvioDeNotaFiscal::ChaveNormalDe(contingencia), normal);
    EXPECT_EQ(TDMEnvioDeNotaFiscal::ChaveNormalDe(u"123"_s), QString());
}

VX_DB_TEST_SUITE(EnvioTest);
