#include "core/util/Error.h"
#include "finance/pix/PixCD.h"
#include "sales/counter/RecebimentoPix.h"
#include "tests/finance/pix/PixArtefatos.h"
#include "tests/support/EsperaNaTela.h"
#include "tests/support/PixStandIn.h"
#include "tests/support/TestEnv.h"

#include "core/util/TLog.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

using namespace vx;
using namespace vx::sales;
using namespace vx::test;
using namespace Qt::StringLiterals;

namespace {

struct Faixa
{
    QString texto;
    QColor cor;
};

// What the window would show, recorded.
class VisaoDeTeste final : public IVisaoRecPix
{
public:
    QList<Faixa> faixas;
    QStringList status, valores, qrcodes, mensagens;
    QList<QByteArray> imagens;
    // Empty while the window is open; true once it closed with a payment, false once it closed
    // without one.
    std::optional<bool> fechou;
    bool imagemHabilitada = true;

    void MostrarFaixa(const QString &t, const QColor &c) override { faixas.append({t, c}); }
    void MostrarStatus(const QString &t) override { status << t; }
    void MostrarValor(const QString &t) override { valores << t; }
    void MostrarQRCode(const QString &t) override { qrcodes << t; }
    void MostrarImagem(const QByteArray &png) override { imagens << png; }
    void HabilitarImagem(bool h) override { imagemHabilitada = h; }
    void Mensagem(const QString &t) override { mensagens << t; }
    void Fechar(bool confirmado) override
    {
        EXPECT_FALSE(fechou.has_value()) << "the window closes once";
        fechou = confirmado;
    }
    QString ultimaFaixa() const { return faixas.isEmpty() ? QString() : faixas.last().texto; }
};

// The polling timer, ticked by hand.
class TemporizadorDeTeste final : public ITemporizadorRecPix
{
public:
    bool ativo = false;
    int intervalo = 0;
    int partidas = 0;
    void Iniciar(int ms) override { ativo = true, intervalo = ms, ++partidas; }
    void Parar() override { ativo = false; }
    bool Ativo() const override { return ativo; }
    int Intervalo() const override { return intervalo; }
    // A tick, as the timer gives it: only while it runs.
    bool disparar()
    {
        if (!ativo)
            return false;
        // The timer is switched off before the call, so that AoDisparar can start it again;
        // clearing the flag afterwards would undo that start and end the polling.
        ativo = false;
        AoDisparar();
        return true;
    }
};

class RecebimentoPixTest : public ::testing::Test
{
protected:
    RecebimentoPixTest()
    {
        qputenv("VENDRIX_EXTRA_CA", TestPki::instance().caFile().toUtf8());
        qputenv("VENDRIX_PIX_GERENCIANET_HOMOLOGACAO", psp.servidor().toUtf8());
        qputenv("VENDRIX_PIX_GERENCIANET_PRODUCAO", psp.servidor().toUtf8());
        qputenv("VENDRIX_PIX_GATEWAY", gateway.base().toUtf8());
        dados.ChavePIX = u"123e4567-e12b-12d1-a456-426655440000"_s;
        dados.ClientID = u"vendrix-loja"_s;
        dados.ClientSecret = u"segredo-de-teste"_s;
        dados.CaminhoDoCert = TestPki::instance().clientPkcs12File();
        dados.SenhaDoCert = TestPki::clientPkcs12Password();
        dados.Ambiente = u"ambHomologacao"_s;
        dados.DEEMP = u"Loja do Centro Ltda"_s;
        dados.CIDEMP = u"Curitiba"_s;
        dados.ESTEMP = u"PR"_s;
        dados.CEPEMP = u"80010-000"_s;
        // This amount comes back in three forms: "R$ 10,50" for the window, "10.50" for the
        // provider and "1050" for the gateway.
        rec.Preparar(3, 10.50);
    }
    ~RecebimentoPixTest() override
    {
        // The variables belong to the whole process, so an address left behind would reach tests
        // that run later.
        qunsetenv("VENDRIX_EXTRA_CA");
        for (const char *v : {"VENDRIX_PIX_GERENCIANET_HOMOLOGACAO", "VENDRIX_PIX_GERENCIANET_PRODUCAO", "VENDRIX_PIX_GATEWAY"})
            qputenv(v, "");
    }

    void digital()
    {
        dados.digital = true;
        dados.ClientID = u"gw-loja"_s;
        dados.ClientSecret = u"chave-privada-de-teste"_s;
    }

    RecebimentoPix &iniciar()
    {
        // The new flow is built before the old one is dropped, and both would share visao and
        // timer. Tests that start twice call fluxo.reset() first.
        fluxo = std::make_unique<RecebimentoPix>(rec, dados, devedor, visao, timer);
        fluxo->EsperaAposCancelarMs = 0;
        fluxo->Iniciar();
        EXPECT_TRUE(EsperarAte([this] { return !fluxo->Ocupado(); })) << "the charge's first answer";
        return *fluxo;
    }

    // One tick, and its answer.
    void tick()
    {
        // A failed ASSERT leaves just this helper: the failure is recorded and the calling test
        // goes on to its next line.
        ASSERT_TRUE(timer.disparar()) << "the timer was off";
        VX_ESPERAR(!fluxo->Ocupado()) << "the query's answer";
    }

    void cancelar()
    {
        fluxo->CancelarRecebimento();
        VX_ESPERAR(!fluxo->Ocupado()) << "the cancellation's answer";
    }

    ScopedHome home;
    PixPspStandIn psp;
    PixGatewayStandIn gateway;
    DadosRecPix dados;
    DevedorDoPix devedor;
    TCaixaRecPix rec;
    VisaoDeTeste visao;
    TemporizadorDeTeste timer;
    // Declared last, so it is destroyed first, while the window, the timer and the servers it
    // works with still exist.
    std::unique_ptr<RecebimentoPix> fluxo;
};

} // namespace

TEST_F(RecebimentoPixTest, AnActiveThenCompletedChargeConfirmsTheAmount)
{
    // The first status answers the query made right after the creation, inside iniciar; the ticks
    // get the other two. A count of one after the first tick shows that the opening query isn't
    // counted.
    psp.roteiro({u"ATIVA"_s, u"ATIVA"_s, u"CONCLUIDA"_s});
    devedor = {u"529.982.247-25"_s, u"Maria da Silva"_s};
    iniciar();
    EXPECT_EQ(visao.valores, QStringList{u"R$ 10,50"_s});
    ASSERT_EQ(visao.qrcodes.size(), 1);
    EXPECT_EQ(fluxo->Fluxo().QRCode, visao.qrcodes[0]);
    RegistrarPayload(u"caixa componente"_s, visao.qrcodes[0]);
    EXPECT_EQ(visao.ultimaFaixa(), u"AGUARDANDO PAGAMENTO"_s);
    EXPECT_EQ(visao.faixas.last().cor, QColor(227, 218, 26));
    EXPECT_TRUE(timer.ativo);
    EXPECT_EQ(timer.intervalo, 5000);
    EXPECT_TRUE(visao.imagemHabilitada);

    // The charge is the second request the server got, hence index 1. The CPF goes out as bare
    // digits.
    const QJsonObject pedido = QJsonDocument::fromJson(psp.http().requests()[1].body).object();
    EXPECT_EQ(pedido.value(u"devedor"_s).toObject(),
              (QJsonObject{{u"cpf"_s, u"52998224725"_s}, {u"nome"_s, u"Maria da Silva"_s}}))
        << "the customer pays, not the shop";
    EXPECT_EQ(pedido.value(u"valor"_s).toObject().value(u"original"_s).toString(), u"10.50"_s);
    EXPECT_EQ(pedido.value(u"calendario"_s).toObject().value(u"expiracao"_s).toInt(), 3600);

    tick();
    EXPECT_FALSE(visao.fechou.has_value());
    EXPECT_EQ(fluxo->Fluxo().QtdConsultas, 1);
    tick();
    ASSERT_TRUE(visao.fechou.has_value());
    EXPECT_TRUE(*visao.fechou);
    EXPECT_TRUE(rec.confirmou);
    // 10.50 is exact in binary, so the doubles can be compared for equality.
    EXPECT_EQ(rec.VLRECEBIDO, 10.50);
    EXPECT_EQ(visao.ultimaFaixa(), u"PAGAMENTO FINALIZADO"_s);
    EXPECT_EQ(visao.faixas.last().cor, QColor(31, 227, 9));
    EXPECT_EQ(fluxo->Fluxo().E2E.size(), 32);
    EXPECT_FALSE(timer.ativo);
    EXPECT_TRUE(visao.mensagens.isEmpty()) << visao.mensagens.join(u'|').toStdString();
    EXPECT_EQ(psp.pedidos("PATCH", "/v2/"), 0);
}

TEST_F(RecebimentoPixTest, ThePayerIsLeftOutWithoutAValidDocument)
{
    struct Caso
    {
        const char *nome;
        DevedorDoPix devedor;
    };
    // The second document differs from the valid 52998224725 by its last check digit alone, and
    // the third is valid but lacks a name.
    const Caso casos[] = {
        {"no customer", {}},
        {"wrong check digits", {u"52998224724"_s, u"Maria"_s}},
        {"a document without a name", {u"52998224725"_s, {}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        devedor = c.devedor;
        visao = {};
        iniciar();
        QJsonObject pedido;
        // The server keeps the requests of the earlier cases too, so the loop runs to the end and
        // the last charge found is that of this case.
        for (const StandInRequest &r : psp.http().requests())
            if (r.method == "POST" && r.path == "/v2/cob")
                pedido = QJsonDocument::fromJson(r.body).object();
        // Shows that a charge was found: an empty object would pass the next check as well.
        EXPECT_TRUE(pedido.contains(u"valor"_s));
        EXPECT_FALSE(pedido.contains(u"devedor"_s)) << "never the shop's own CNPJ";
        EXPECT_TRUE(visao.mensagens.isEmpty()) << visao.mensagens.join(u'|').toStdString();
        fluxo.reset();
    }
}

TEST_F(RecebimentoPixTest, RemovalByTheProvider)
{
    psp.roteiro({u"ATIVA"_s, u"REMOVIDA_PELO_PSP"_s});
    iniciar();
    tick();
    EXPECT_EQ(visao.ultimaFaixa(), u"CANCELADO PELO PSP"_s);
    EXPECT_EQ(visao.faixas.last().cor, QColor(234, 0, 6));
    EXPECT_FALSE(timer.ativo) << "polling stops";
    EXPECT_FALSE(visao.fechou.has_value()) << "the cashier leaves with Esc";
    // The removal stops the timer but leaves the window open; it closes when the cashier cancels,
    // and that still sends one revision.
    cancelar();
    ASSERT_TRUE(visao.fechou.has_value());
    EXPECT_FALSE(*visao.fechou);
    EXPECT_FALSE(rec.confirmou);
    EXPECT_EQ(rec.VLRECEBIDO, 0);
    EXPECT_EQ(psp.pedidos("PATCH", "/v2/"), 1) << "the provider refused the removal of a removed charge";
}

TEST_F(RecebimentoPixTest, ThirtyQueriesThenALastQueryAndTheRevision)
{
    iniciar();
    // One tick short of the limit: the timer must still run and nothing may have been revised.
    for (int i = 0; i < 29; ++i)
        tick();
    EXPECT_TRUE(timer.ativo);
    EXPECT_EQ(psp.pedidos("PATCH", "/v2/"), 0);
    // The thirtieth tick sets off the whole ending, from the last query through the revision to
    // the closing. tick() waits for all of it, so Ocupado() has to stay true between those
    // requests.
    tick();
    // The count stays at 30 while the server sees 33 reads, because the opening query and the two
    // around the revision aren't counted.
    EXPECT_EQ(fluxo->Fluxo().QtdConsultas, 30);
    ASSERT_TRUE(visao.fechou.has_value());
    EXPECT_FALSE(*visao.fechou);
    EXPECT_EQ(rec.VLRECEBIDO, 0);
    // The first query at once, thirty ticks, the last before the revision and one after it.
    EXPECT_EQ(psp.pedidos("GET", "/v2/cob/"), 33);
    EXPECT_EQ(psp.pedidos("PATCH", "/v2/cob/"), 1);
    EXPECT_EQ(psp.statusDe(fluxo->Fluxo().TxID), u"REMOVIDA_PELO_USUARIO_RECEBEDOR"_s);
    EXPECT_EQ(visao.ultimaFaixa(), u"PAGAMENTO CANCELADO"_s);
}

TEST_F(RecebimentoPixTest, APaymentFoundByTheThirtiethQueryStaysConfirmed)
{
    QStringList roteiro;
    // The opening query and 29 ticks use up these thirty, so the thirtieth tick reads the payment.
    // The answer has to be judged before the limit, or a paid charge would be revised.
    for (int i = 0; i < 30; ++i)
        roteiro << u"ATIVA"_s;
    psp.roteiro(roteiro << u"CONCLUIDA"_s);
    iniciar();
    int ticks = 0;
    for (; ticks < 30 && !visao.fechou; ++ticks)
        tick();
    EXPECT_EQ(ticks, 30);
    ASSERT_TRUE(visao.fechou.has_value());
    EXPECT_TRUE(*visao.fechou);
    EXPECT_TRUE(rec.confirmou);
    EXPECT_EQ(psp.pedidos("PATCH", "/v2/"), 0);
}

TEST_F(RecebimentoPixTest, EscOnAChargeJustPaidConfirmsIt)
{
    // The second status goes to the query that cancelling makes before any revision; that is why
    // no PATCH follows.
    psp.roteiro({u"ATIVA"_s, u"CONCLUIDA"_s});
    iniciar();
    cancelar();
    EXPECT_EQ(visao.mensagens, QStringList{u"Cobrança já foi PAGA. Impossível cancelar"_s});
    ASSERT_TRUE(visao.fechou.has_value());
    EXPECT_TRUE(*visao.fechou);
    EXPECT_EQ(rec.Recebido(), 10.50);
    EXPECT_EQ(psp.pedidos("PATCH", "/v2/"), 0);
}

TEST_F(RecebimentoPixTest, EscDuringAQueryWaitsForItsAnswer)
{
    psp.roteiro({u"ATIVA"_s, u"CONCLUIDA"_s});
    iniciar();
    std::atomic<int> consultas{0};
    psp.interceptar([&](const StandInRequest &r) -> std::optional<StandInResponse> {
        // The count goes up for reads alone, since && stops at another method; just the first read
        // is held back.
        if (r.method == "GET" && consultas++ == 0)
            QThread::msleep(800); // the answer is on its way when Esc comes
        return std::nullopt;
    });
    // Neither tick() nor cancelar() would do here: both wait for the answer, and Esc has to come
    // while the flow is busy.
    ASSERT_TRUE(timer.disparar());
    ASSERT_TRUE(fluxo->Ocupado());
    fluxo->CancelarRecebimento();
    EXPECT_FALSE(visao.fechou.has_value()) << "the window waits for the answer";
    VX_ESPERAR(visao.fechou.has_value()) << "the window closes once the answer is in";
    EXPECT_TRUE(*visao.fechou) << "the payment the answer reported is kept";
    EXPECT_TRUE(rec.confirmou);
    EXPECT_EQ(psp.pedidos("PATCH", "/v2/"), 0);
}

TEST_F(RecebimentoPixTest, ARevisionRefusedBecauseTheCustomerJustPaid)
{
    iniciar();
    // The customer pays between the last read and the revision.
    psp.interceptar([&](const StandInRequest &r) -> std::optional<StandInResponse> {
        // The query before the revision still finds the charge unpaid. The refused PATCH switches
        // the script to paid, so the flow sees the payment just if it asks again after the
        // refusal.
        if (r.method == "PATCH") {
            psp.roteiro({u"CONCLUIDA"_s});
            return StandInResponse{400, {{"Content-Type", "application/problem+json"}},
                                   R"({"type":"x","title":"Cobrança inválida.","status":400,"detail":"paga"})"};
        }
        return std::nullopt;
    });
    cancelar();
    ASSERT_TRUE(visao.fechou.has_value());
    EXPECT_TRUE(*visao.fechou);
    EXPECT_EQ(visao.mensagens, QStringList{u"Cobrança já foi PAGA. Impossível cancelar"_s});
}

TEST_F(RecebimentoPixTest, AFailedCreationAndAFailedQuery)
{
    psp.interceptar([](const StandInRequest &r) -> std::optional<StandInResponse> {
        if (r.method == "POST" && r.path == "/v2/cob")
            return StandInResponse{400, {{"Content-Type", "application/problem+json"}},
                                   R"({"type":"t","title":"Cobrança inválida.","status":400,"detail":"chave"})"};
        return std::nullopt;
    });
    iniciar();
    ASSERT_EQ(visao.mensagens.size(), 1);
    EXPECT_EQ(visao.mensagens[0],
              u"Erro ao criar cobrança: \r\n{\"type\":\"t\",\"title\":\"Cobrança inválida.\",\"status\":400,\"detail\":\"chave\"}"_s);
    EXPECT_TRUE(fluxo->Fluxo().EmErro);
    // A failed creation leaves the timer running; the next tick finds no charge to query, says so
    // and stops it.
    tick();
    EXPECT_EQ(visao.mensagens.last(), u"Nenhuma cobrança a ser consultada"_s);
    EXPECT_FALSE(timer.ativo);
    EXPECT_FALSE(visao.fechou.has_value()) << "the window stays for the cashier to cancel";
    cancelar();
    EXPECT_EQ(visao.fechou, std::optional<bool>(false));
    fluxo.reset();

    // This handler takes the place of the first, so the creation succeeds now and the reads fail.
    psp.interceptar([](const StandInRequest &r) -> std::optional<StandInResponse> {
        if (r.method == "GET" && r.path.startsWith("/v2/cob/"))
            return StandInResponse::text(503, "em manutencao");
        return std::nullopt;
    });
    visao = {};
    iniciar();
    const QString erro = u"Erro ao consultar cobrança\r\nService Unavailable\r\nem manutencao"_s;
    EXPECT_EQ(visao.mensagens, QStringList{erro});
    EXPECT_EQ(visao.ultimaFaixa(), u"ERRO AO CONSULTAR"_s);
    // The creation switches the timer on; the tick after an error is the last.
    tick();
    EXPECT_EQ(visao.mensagens, (QStringList{erro, erro}));
    EXPECT_FALSE(timer.ativo) << "polling stops after a query error";
    EXPECT_FALSE(visao.fechou.has_value());
}

TEST_F(RecebimentoPixTest, TheAccountsEnvironment)
{
    using pix::TVIVoPixCDAmbiente;
    struct Caso
    {
        QString ambiente;
        TVIVoPixCDAmbiente esperado;
    };
    // Blanks around the name are dropped, and an empty name falls to production, not to a test
    // environment.
    const Caso casos[] = {
        {u"ambHomologacao"_s, TVIVoPixCDAmbiente::ambPreProducao},
        {u" ambPreProducao "_s, TVIVoPixCDAmbiente::ambPreProducao},
        {u"ambTeste"_s, TVIVoPixCDAmbiente::ambTeste},
        {u"ambProducao"_s, TVIVoPixCDAmbiente::ambProducao},
        {QString(), TVIVoPixCDAmbiente::ambProducao},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TVIVoPixCDAmbiente(RecebimentoPix::AmbienteDaConta(c.ambiente)), c.esperado) << c.ambiente.toStdString();

    // A pre-production account goes to the provider's test address.
    qputenv("VENDRIX_PIX_GERENCIANET_PRODUCAO", "https://127.0.0.1:9");
    dados.Ambiente = u"ambPreProducao"_s;
    iniciar();
    EXPECT_EQ(fluxo->PixCD().Ambiente, TVIVoPixCDAmbiente::ambPreProducao);
    EXPECT_TRUE(visao.mensagens.isEmpty()) << visao.mensagens.join(u'|').toStdString();
    EXPECT_EQ(psp.pedidos("POST", "/v2/cob"), 1);
}

TEST_F(RecebimentoPixTest, AnInvalidKeyEndsTheWindowWithItsMessage)
{
    dados.ChavePIX = u"chave errada"_s;
    iniciar();
    EXPECT_EQ(visao.mensagens, QStringList{u"Chave Inválida: chave errada"_s});
    EXPECT_EQ(visao.fechou, std::optional<bool>(false));
    // The key is checked before a token is asked for: the server sees no request at all.
    EXPECT_EQ(psp.http().requestCount(), 0);
}

TEST_F(RecebimentoPixTest, GatewayPaidInAnyCase)
{
    digital();
    // On the gateway the first query comes with the first tick, not with the start, so the two
    // statuses belong to the two ticks. The window shows them in capitals, however they were sent.
    gateway.roteiro({u"created"_s, u"Paid"_s});
    iniciar();
    ASSERT_EQ(visao.imagens.size(), 1);
    EXPECT_FALSE(QImage::fromData(visao.imagens[0], "PNG").isNull());
    EXPECT_EQ(fluxo->Fluxo().TxID, u"inv000001"_s);
    EXPECT_EQ(timer.intervalo, 2000);
    EXPECT_EQ(visao.valores, QStringList{u"R$ 10,50"_s});
    const QJsonObject payload = QJsonDocument::fromJson(gateway.http().requests()[1].body).object();
    EXPECT_EQ(payload.value(u"valor"_s), QJsonValue(u"1050"_s)) << "10,50 in centavos, as a text";
    EXPECT_EQ(payload.value(u"texto_instrucao"_s).toString(), u"Pagamento via Pix Dinâmico"_s);
    EXPECT_TRUE(gateway.http().requests()[1].header("Authorization").startsWith("Bearer gw-"));

    tick();
    EXPECT_EQ(visao.status.last(), u"Aguardando Pagamento [CREATED]"_s);
    EXPECT_EQ(visao.ultimaFaixa(), u"AGUARDANDO PAGAMENTO"_s);
    EXPECT_TRUE(timer.ativo);
    tick();
    EXPECT_EQ(visao.status.last(), u"Pagamento Concluído [PAID]"_s);
    EXPECT_EQ(visao.ultimaFaixa(), u"PAGAMENTO FINALIZADO"_s);
    EXPECT_EQ(visao.fechou, std::optional<bool>(true));
    EXPECT_EQ(rec.Recebido(), 10.50);

    QFile log(TLog::ArquivoDoDia(QDate::currentDate()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
    const QString linhas = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(linhas.contains(u"JSON Enviado: {\"valor\":\"1050\""_s));
    EXPECT_TRUE(linhas.contains(u"JSON Recebido: {\"data\""_s));
    // mid(7) cuts off "Bearer ", so the log is searched for the bare token, whatever might stand
    // in front of it there.
    const QString portador = QString::fromLatin1(gateway.http().requests()[1].header("Authorization").mid(7));
    EXPECT_FALSE(linhas.contains(portador)) << "no token in the log";
    EXPECT_FALSE(linhas.contains(u"chave-privada-de-teste"_s));
}

TEST_F(RecebimentoPixTest, GatewayExpiredStopsAndEscSendsNothingButALastQuery)
{
    digital();
    gateway.roteiro({u"EXPIRED"_s});
    iniciar();
    tick();
    EXPECT_EQ(visao.status.last(), u"Cobrança Expirada/Removida [EXPIRED]"_s);
    EXPECT_EQ(visao.ultimaFaixa(), u"COBRANÇA EXPIRADA"_s);
    EXPECT_FALSE(timer.ativo);
    cancelar();
    EXPECT_EQ(visao.fechou, std::optional<bool>(false));
    EXPECT_EQ(gateway.pedidos("/bt/pix/dinamico/consulta"), 2);
    EXPECT_EQ(gateway.http().requestCount(), 4) << "token, charge and two queries: no cancellation goes to the gateway";
}

TEST_F(RecebimentoPixTest, GatewayEscCatchesAPaymentOfTheLastSeconds)
{
    digital();
    // The tick reads the first status and the query made by cancelling reads the second; CREDITED
    // counts as paid, as PAID does.
    gateway.roteiro({u"CREATED"_s, u"CREDITED"_s});
    iniciar();
    tick();
    cancelar();
    EXPECT_EQ(visao.fechou, std::optional<bool>(true));
    EXPECT_TRUE(rec.confirmou);
}

TEST_F(RecebimentoPixTest, GatewayRefusesAnAmountOfNoCentavos)
{
    digital();
    // 0.004 is 0.4 centavos and rounds to zero, so it is refused before a token is requested.
    rec.Preparar(3, 0.004);
    iniciar();
    EXPECT_EQ(visao.mensagens,
              QStringList{u"Erro na geração da cobrança PIX: Valor inválido. O campo \"valor\" deve ser informado em "
                          u"centavos (> 0)."_s});
    EXPECT_EQ(visao.fechou, std::optional<bool>(false));
    EXPECT_EQ(gateway.http().requestCount(), 0);
}

TEST_F(RecebimentoPixTest, GatewayErrorsOfCreationAndQuery)
{
    digital();
    dados.ClientSecret = u"errada"_s;
    iniciar();
    ASSERT_EQ(visao.mensagens.size(), 1);
    EXPECT_TRUE(visao.mensagens[0].startsWith(u"Erro na geração da cobrança PIX: Auth falhou [401]: "_s))
        << visao.mensagens[0].toStdString();
    // No charge exists after a failed login, so the window closes by itself; on the provider's
    // side a failed creation leaves it open.
    EXPECT_EQ(visao.fechou, std::optional<bool>(false));
    fluxo.reset();

    digital();
    visao = {};
    std::atomic<int> consultas{0};
    gateway.interceptar([&](const StandInRequest &r) -> std::optional<StandInResponse> {
        if (r.path == "/bt/pix/dinamico/consulta" && consultas++ == 0)
            return StandInResponse::json(500, R"({"erro":"instável"})");
        return std::nullopt;
    });
    iniciar();
    tick();
    EXPECT_TRUE(visao.ultimaFaixa().startsWith(u"ERRO AO CONSULTAR: Erro ao consultar pagamento [500]: "_s))
        << visao.ultimaFaixa().toStdString();
    EXPECT_EQ(fluxo->Fluxo().QtdConsultas, 0) << "an error does not count";
    // Unlike the provider's side, where a failed query stops the polling, the gateway's goes on,
    // and the failure takes nothing from the limit of queries.
    EXPECT_TRUE(timer.ativo) << "the charge is still active: polling goes on";
    EXPECT_TRUE(visao.mensagens.isEmpty());
    tick();
    EXPECT_EQ(fluxo->Fluxo().QtdConsultas, 1);
}

TEST_F(RecebimentoPixTest, GatewayAnswers)
{
    struct Caso
    {
        const char *nome;
        PixGatewayStandIn::Opcoes opcoes;
        bool imagem;
    };
    const Caso casos[] = {
        {"qr_code_base64 bare, outside data", {.membroDaImagem = u"qr_code_base64"_s, .dataUri = false, .dentroDeData = false},
         true},
        {"qrImageBase64 and the id as invoice_id", {.membroDaImagem = u"qrImageBase64"_s, .membroDoId = u"invoice_id"_s},
         true},
        {"only the brcode", {.membroDaImagem = QString()}, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A case has its own server, and its address must be set before iniciar builds the next
        // flow.
        PixGatewayStandIn outro(c.opcoes);
        qputenv("VENDRIX_PIX_GATEWAY", outro.base().toUtf8());
        digital();
        visao = {};
        iniciar();
        EXPECT_TRUE(visao.mensagens.isEmpty()) << visao.mensagens.join(u'|').toStdString();
        EXPECT_EQ(fluxo->Fluxo().TxID, u"inv000001"_s);
        if (c.imagem) {
            ASSERT_EQ(visao.imagens.size(), 1);
            // The prefix is there even when the gateway sent the picture bare, so QRCode has one
            // form for both.
            EXPECT_TRUE(fluxo->Fluxo().QRCode.startsWith(u"data:image/png;base64,"_s));
        } else {
            ASSERT_EQ(visao.qrcodes.size(), 1) << "a brcode without a picture is drawn here";
            EXPECT_EQ(visao.qrcodes[0], outro.ultimoBrcode());
            RegistrarPayload(u"brcode do gateway"_s, visao.qrcodes[0]);
        }
        // The flow has to go before outro, which is destroyed at the end of the pass.
        fluxo.reset();
    }
}

TEST(RecebimentoPixRegras, GatewayStatusesAndPayload)
{
    struct Caso
    {
        const char *texto;
        int status;
    };
    // Known texts match in any case. An unknown or empty one counts as 1, still waiting, so a
    // status the program doesn't know can't end a charge.
    for (const Caso &c : {Caso{"CREATED", 1}, Caso{"paid", 2}, Caso{"Credited", 2}, Caso{"CANCELED", 3}, Caso{"expired", 4},
                          Caso{"whatever", 1}, Caso{"", 1}})
        EXPECT_EQ(RecebimentoPix::StatusDoGateway(QString::fromLatin1(c.texto)), c.status) << c.texto;

    const QDateTime agora(QDate(2024, 5, 1), QTime(10, 20, 30, 123));
    EXPECT_EQ(RecebimentoPix::MontarPayloadPix(Currency::fromDouble(10.50), u"9d36b84f-c70b-478f-b95c-12729b90ca25"_s, agora),
              QByteArray(R"({"valor":"1050","tipo_transacao":"pixCashin","descricao":"Venda PDV",)"
                         R"("texto_instrucao":"Pagamento via Pix Din\u00e2mico",)"
                         R"("identificador_externo":"9d36b84f-c70b-478f-b95c-12729b90ca25",)"
                         R"("identificador_movimento":"pdv-20240501102030123","enviar_qr_code":true,"tag":[]})"));
    EXPECT_TRUE(RecebimentoPix::MontarPayloadPix(Currency::fromDouble(0.005), {}, agora).startsWith(R"({"valor":"1",)"))
        << "half a centavo rounds up";
    // 0.4 centavos round down to zero and a negative amount stays below it; both raise an error
    // instead of making a payload.
    EXPECT_THROW(RecebimentoPix::MontarPayloadPix(Currency::fromDouble(0.004), {}, agora), Error);
    EXPECT_THROW(RecebimentoPix::MontarPayloadPix(Currency::fromInt(-1), {}, agora), Error);
}
