#include "tests/platform/BrokerDeTeste.h"
#include "tests/platform/PlatformFixture.h"

#include "platform/mqtt/LogDaPlataforma.h"
#include "platform/mqtt/TMqttClienteSimples.h"
#include "platform/mqtt/TopicosDaPlataforma.h"
#include "platform/rest/LinhasParaJson.h"
#include "platform/rest/TSincronizacaoPlataformaDigital.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>
#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;
using namespace vx::platform;

namespace vx::test {
namespace {

class SyncTest : public PlatformTest
{
protected:
    // DispararAgora returns while the run is still working, so the wait is needed before a test
    // reads rows, watermarks or ultimaFalha.
    void rodar(TSincronizacaoPlataformaDigital &s)
    {
        ASSERT_TRUE(s.DispararAgora());
        s.aguardarFim();
    }
    std::unique_ptr<TSincronizacaoPlataformaDigital> novo()
    {
        return std::make_unique<TSincronizacaoPlataformaDigital>(nullptr, 1, 5, info());
    }
    // Reads the file afresh on each call, so a test can poll it during a run. A log that does not
    // exist yet reads as empty.
    QByteArray logDaSincronizacao()
    {
        QFile f(LogDaPlataforma::arquivoSincronizacao());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

TEST_P(SyncTest, FirstRunSendsEveryActiveRowAndMovesTheWatermarks)
{
    ativarEmpresa();
    inserirItem(1);
    inserirItem(2);
    // Item 3 is inactive and must stay behind. Item 4 belongs to company 2 and is sent too: the
    // keys below are company/item, hence 2/4.
    inserirItem(3, u"N"_s);
    inserirItem(4, u"S"_s, 2);
    inserirSaldos(2);
    auto s = novo();
    rodar(*s);
    EXPECT_EQ(s->ultimaFalha(), QString()) << s->ultimaFalha().toStdString();
    EXPECT_EQ(plataforma().linhas(u"T_ITENS"_s).keys(), (QStringList{u"1/1"_s, u"1/2"_s, u"2/4"_s}));
    EXPECT_EQ(plataforma().linhas(u"T_SALDOIT"_s).size(), 2);
    const StandInRequest r = plataforma().requisicoes("/api/v1/onboarding/produtos-dependentes").first();
    EXPECT_EQ(r.header("X-Client-ID"), plataforma().opcoes().clientId.toUtf8());
    // Tables without rows still appear in the body as empty arrays, in a fixed order. The raw text
    // is compared because QJsonObject sorts its members and would hide the order.
    EXPECT_TRUE(r.body.startsWith(R"({"T_SALDOIT":[{)")) << r.body.left(40).toStdString();
    EXPECT_TRUE(r.body.endsWith(R"(],"T_FORMULAS":[],"T_ITPROMO":[],"T_ITENSCOMBO":[]})"));
    // Each row lists its columns in the table's order.
    QStringList colunas;
    for (const ColunaParaEnvio &c : ColunasParaEnvio(u"T_SALDOIT"_s))
        colunas << c.nome.toUpper();
    // Guards the comparison below, which would say little if the column list were empty.
    ASSERT_TRUE(colunas.contains(u"CDITEM"_s));
    EXPECT_EQ(membrosEmOrdem(r.body, u"['T_SALDOIT'][0]"_s), colunas);
    EXPECT_EQ(membrosEmOrdem(r.body), (QStringList{u"T_SALDOIT"_s, u"T_FORMULAS"_s, u"T_ITPROMO"_s, u"T_ITENSCOMBO"_s}));
    // The watermarks of formulas, promotions and combos move as well although nothing was sent for
    // them: an empty window counts as done.
    for (const char *marco : {"ZEVOULTSYNCITENS", "ZEVOULTSYNCSALDO", "ZEVOULTSYNCFORMULA", "ZEVOULTSYNCPROMO",
                              "ZEVOULTSYNCCOMBO", "ZEVOULTPULLIMAGENS"})
        EXPECT_TRUE(dataDaEmpresa(QString::fromLatin1(marco)).isValid()) << marco;
    // Tables without rows make no request.
    EXPECT_EQ(plataforma().requisicoes("/api/v1/onboarding/produtos-dependentes").size(), 1);
}

TEST_P(SyncTest, AChangedRowGoesInTheNextRun)
{
    ativarEmpresa();
    inserirItem(1);
    inserirItem(2);
    auto s = novo();
    rodar(*s);
    db().command(u"UPDATE T_ITENS SET DEITEM = 'Pao de queijo' WHERE CDITEM = 2"_s);
    rodar(*s);
    EXPECT_EQ(s->ultimaFalha(), QString()) << s->ultimaFalha().toStdString();
    EXPECT_EQ(plataforma().linhas(u"T_ITENS"_s).value(u"1/2"_s).value(u"DEITEM"_s).toString(), u"Pao de queijo"_s);
    // Still two rows: the platform replaces a row with the same key, so sending one again adds no
    // copy.
    EXPECT_EQ(plataforma().linhas(u"T_ITENS"_s).size(), 2);
}

TEST_P(SyncTest, ARefusedChunkKeepsTheWatermarkAndTheResendLeavesOneCopyOfEachRow)
{
    ativarEmpresa();
    inserirItem(1);
    // 600 rows are too many for a single request, so one chunk can be refused after another has
    // been accepted.
    inserirSaldos(600);
    plataforma().injetar("/api/v1/onboarding/produtos-dependentes", StandInResponse::json(500, R"({"erro":"x"})"), 2);
    auto s = novo();
    rodar(*s);
    EXPECT_TRUE(s->ultimaFalha().startsWith(u"Falha ao consumir endpoint [500]"_s)) << s->ultimaFalha().toStdString();
    // Items are sent before balances, so their watermark has already moved when the 500 arrives.
    // The balance watermark stays null, as part of its window is undelivered, and the formula one
    // too, because the failure ends the run before its turn.
    EXPECT_TRUE(dataDaEmpresa(u"ZEVOULTSYNCITENS"_s).isValid());
    EXPECT_TRUE(empresa(u"ZEVOULTSYNCSALDO"_s).isNull());
    EXPECT_TRUE(empresa(u"ZEVOULTSYNCFORMULA"_s).isNull());

    const QStringList copias = arquivosDoLog(u"payload_api_v1_onboarding_produtos-dependentes_*.json"_s);
    const QStringList respostas = arquivosDoLog(u"resposta_api_v1_onboarding_produtos-dependentes_*.txt"_s);
    // Only the refused request leaves a copy of its payload and of the answer; the accepted ones
    // leave none.
    ASSERT_EQ(copias.size(), 1);
    ASSERT_EQ(respostas.size(), 1);
    for (const QString &f : copias + respostas) {
        // The copies hold company data, so only the owner may read them, and the client secret
        // must not appear inside.
        EXPECT_EQ(QFile::permissions(f) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0) << f.toStdString();
        QFile a(f);
        a.open(QIODevice::ReadOnly);
        EXPECT_FALSE(a.readAll().contains(plataforma().opcoes().clientSecret.toUtf8()));
    }
    {
        // The answer's copy: status code, status text and content type, an
        // empty line, the body.
        QFile a(respostas.first());
        ASSERT_TRUE(a.open(QIODevice::ReadOnly));
        const QByteArray texto = a.readAll();
        const qsizetype fim = texto.indexOf("\r\n\r\n");
        ASSERT_GT(fim, 0) << texto.toStdString();
        // Splitting at LF leaves the CR at the end of each line, hence the \r expected after 500.
        // The last line has none, because the cut was made just before the blank line's CRLF pair.
        const QList<QByteArray> linhas = texto.left(fim).split('\n');
        ASSERT_EQ(linhas.size(), 3) << texto.toStdString();
        EXPECT_EQ(linhas.at(0), "StatusCode=500\r");
        EXPECT_TRUE(linhas.at(1).startsWith("StatusText=")) << linhas.at(1).toStdString();
        EXPECT_TRUE(linhas.at(2).startsWith("ContentType=application/json")) << linhas.at(2).toStdString();
        // The 4 skips the two CRLF pairs that separate the head from the body.
        EXPECT_EQ(QJsonDocument::fromJson(texto.mid(fim + 4)).object().value(u"erro"_s).toString(), u"x"_s);
    }

    // The same object runs again and must clear the earlier failure. With its watermark still
    // null, the balance table is sent whole.
    rodar(*s);
    EXPECT_EQ(s->ultimaFalha(), QString()) << s->ultimaFalha().toStdString();
    EXPECT_EQ(plataforma().linhas(u"T_SALDOIT"_s).size(), 600);
    // More than 600 received but 600 stored: some rows travelled twice and the platform kept one
    // of each.
    EXPECT_GT(plataforma().recebidas(u"T_SALDOIT"_s), 600);
    EXPECT_TRUE(dataDaEmpresa(u"ZEVOULTSYNCSALDO"_s).isValid());
}

TEST_P(SyncTest, ARowCommittedLateButStampedInsideTheLastWindowIsStillSent)
{
    ativarEmpresa();
    inserirSaldos(1);
    auto s = novo();
    rodar(*s);
    // This is the end of the first window, from which the next one is worked out.
    const QDateTime marco = dataDaEmpresa(u"ZEVOULTSYNCSALDO"_s);
    ASSERT_TRUE(marco.isValid());
    // Stamped before the window's end, committed after the window was read.
    db().command(u"INSERT INTO T_SALDOIT (CDSALDOIT, CDEMP, CDITEM, EMPITEM, SALDO, CREATEDAT, UPDATEDAT) "
                 "VALUES (77, 1, 77, 1, 3, ?, ?)"_s,
                 {ParametroDeData(marco.addSecs(-120), dialect()), ParametroDeData(marco.addSecs(-120), dialect())});
    rodar(*s);
    EXPECT_TRUE(plataforma().linhas(u"T_SALDOIT"_s).contains(u"77"_s));
}

TEST_P(SyncTest, PhotoChangesFromThePlatformFollowTheChangeTimeRule)
{
    ativarEmpresa();
    // The change time that the platform reports for every photo below; the stored times are set
    // around it.
    const QDateTime t(QDate(2024, 5, 1), QTime(10, 0));
    struct
    {
        int item;
        QVariant altem;
        QString origem;
        bool aplica;
    } casos[] = {
        {1, QVariant(), QString(), true},                      // never changed here
        {2, ParametroDeData(t.addSecs(-60), dialect()), u"LOCAL"_s, true}, // older local change
        {3, ParametroDeData(t.addSecs(60), dialect()), u"LOCAL"_s, false}, // newer local change
        {4, ParametroDeData(t, dialect()), u"LOCAL"_s, false},            // same time, changed here
        {5, ParametroDeData(t, dialect()), u"CLOUD"_s, true},             // same time, from the platform
    };
    QJsonArray linhas;
    for (const auto &c : casos) {
        inserirItem(c.item);
        // Each item starts with the old photo name, so a skipped change is visible as antiga.jpg.
        // An empty origem is bound as NULL rather than as an empty text.
        db().command(u"UPDATE T_ITENS SET LOCFOTITEM = 'antiga.jpg', ZEVOLOCFOTITEMALTEM = ?, "
                     "ZEVOLOCFOTITEMORIGEM = ? WHERE CDITEM = ?"_s,
                     {c.altem, c.origem.isEmpty() ? QVariant() : QVariant(c.origem), c.item});
        linhas << QJsonObject{{u"cditem"_s, c.item}, {u"locfotitem"_s, u"nova.jpg"_s},
                              {u"locfotitemUpdatedAt"_s, FormatarDataHoraJson(t)}};
    }
    // A row with item code 0 matches no item. It must be passed over without failing the run or
    // holding back the others.
    linhas << QJsonObject{{u"cditem"_s, 0}, {u"locfotitem"_s, u"ignorada.jpg"_s}};
    plataforma().setImagens(linhas, u"2024-05-02T08:00:00"_s);
    auto s = novo();
    rodar(*s);
    EXPECT_EQ(s->ultimaFalha(), QString()) << s->ultimaFalha().toStdString();
    for (const auto &c : casos) {
        const QString foto = db().scalar(u"SELECT LOCFOTITEM FROM T_ITENS WHERE CDITEM = ?"_s, {c.item}).toString();
        EXPECT_EQ(foto, c.aplica ? u"nova.jpg"_s : u"antiga.jpg"_s) << c.item;
    }
    // The image watermark takes the time sent by the platform with the list, not the local clock,
    // so a difference between the two clocks cannot skip a photo.
    EXPECT_EQ(dataDaEmpresa(u"ZEVOULTPULLIMAGENS"_s), QDateTime(QDate(2024, 5, 2), QTime(8, 0)));
}

// The run itself is accepted and ends normally; it just makes no request and leaves the watermarks
// null, so a later activation starts from the beginning.
TEST_P(SyncTest, ACompanyNotActivatedSendsNothing)
{
    inserirItem(1);
    auto s = novo();
    rodar(*s);
    EXPECT_EQ(plataforma().servidor().requestCount(), 0);
    EXPECT_TRUE(empresa(u"ZEVOULTSYNCITENS"_s).isNull());
}

// A company without credentials of its own runs on the installation-wide
// set an older version kept, which becomes the company's, and its first
// window starts at that set's activation time.
TEST_P(SyncTest, InstallationWideCredentialsActivateTheCompany)
{
    const auto &o = plataforma().opcoes();
    // The company is deliberately not activated here, so the run has only this set to work with.
    db().command(u"UPDATE T_CONFIG SET ZEVOCLIENTID = ?, ZEVOCLIENTSECRET = ?, ZEVOTENANT = ?, ZEVOULTATIVACAO = ?"_s,
                 {o.clientId, o.clientSecret, o.tenant,
                  ParametroDeData(QDateTime(QDate(2023, 3, 4), QTime(5, 6)), dialect())});
    inserirItem(1);
    auto s = novo();
    rodar(*s);
    EXPECT_EQ(s->ultimaFalha(), QString()) << s->ultimaFalha().toStdString();
    EXPECT_EQ(plataforma().linhas(u"T_ITENS"_s).keys(), QStringList{u"1/1"_s});
    // The run writes the authorisation and the id into the company's own columns. The activation
    // time is copied from the old set and is not the time of the run.
    EXPECT_EQ(empresa(u"ZEVOAUTORIZADO"_s).toString(), u"S"_s);
    EXPECT_EQ(empresa(u"ZEVOCLIENTID"_s).toString(), o.clientId);
    EXPECT_EQ(dataDaEmpresa(u"ZEVOULTATIVACAO"_s), QDateTime(QDate(2023, 3, 4), QTime(5, 6)));
}

TEST_P(SyncTest, MalformedCredentialsEndTheRunWithTheirMessage)
{
    ativarEmpresa();
    // Three hex digits instead of 24. The format is checked before any connection, so the run ends
    // with the message and the server counts no request.
    db().command(u"UPDATE T_EMP SET ZEVOCLIENTID = 'zevo_123' WHERE CDEMP = 1"_s);
    auto s = novo();
    rodar(*s);
    EXPECT_EQ(s->ultimaFalha(), u"ZEVOCLIENTID invalido. Esperado: zevo_ + 24 caracteres hexadecimais."_s);
    EXPECT_EQ(plataforma().servidor().requestCount(), 0);
}

TEST_P(SyncTest, ASyncRequestDeliveredTwiceDuringARunStartsNoSecondRun)
{
    MqttBrokerStandIn broker;
    usarBroker(broker);
    ativarEmpresa();
    inserirItem(1);
    // Holding the answer to the item batch keeps the run in progress for as long as the test
    // needs.
    plataforma().segurar("/api/v1/onboarding/produtos-lote");
    auto s = novo();
    ASSERT_TRUE(s->DispararAgora());
    // Without this wait the messages could arrive before the run is under way, and the test would
    // no longer cover the overlap.
    ASSERT_TRUE(plataforma().aguardarRetido());

    TMqttClienteSimples pub;
    pub.Configurar(OpcoesDoBroker(broker, u"plataforma-teste"_s));
    const QString topico = TopicoSyncDownRequest(plataforma().opcoes().tenant);
    // The same message goes out twice, as MQTT's at-least-once delivery allows. Each copy must be
    // dropped, not queued for later.
    ASSERT_TRUE(pub.PublicarEConfirmar(topico, u"{\"motivo\":\"foto\"}"_s, false));
    ASSERT_TRUE(pub.PublicarEConfirmar(topico, u"{\"motivo\":\"foto\"}"_s, false));
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Each dropped request writes one log line, which is the only sign the test can wait for. The
    // time limit turns a missing line into a failure instead of a hang.
    while (logDaSincronizacao().count("pedido MQTT descartado") < 2 && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(logDaSincronizacao().count("pedido MQTT descartado"), 2);
    // The run is released only after both drops are logged; a message handled after its end would
    // rightly start a second run and spoil the count.
    plataforma().liberar();
    s->aguardarFim();
    EXPECT_EQ(s->execucoes(), 1);

    // Once the run is over, a request starts the next one.
    ASSERT_TRUE(pub.PublicarEConfirmar(topico, u"{}"_s, false));
    // The extra 20 seconds are added to the first limit, since the earlier steps may have used
    // part of it.
    while (s->execucoes() < 2 && std::chrono::steady_clock::now() < limite + std::chrono::seconds(20))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(s->execucoes(), 2);
    // Waits for the second run to finish before the broker and the other local objects go away.
    s->aguardarFim();
}

// What a run publishes on the broker, read by a subscriber of the tenant's
// topics: the client's online message (retained) and heartbeat, the upload
// request with the five watermarks and the window's end, and, when photos
// changed, the download status.
TEST_P(SyncTest, ARunAnnouncesItselfAndItsWindowOnTheBroker)
{
    MqttBrokerStandIn broker;
    usarBroker(broker);
    ativarEmpresa();
    inserirItem(1);
    // One changed photo is needed for the download status to be published. The item has no stored
    // change time, so the change is applied.
    plataforma().setImagens(QJsonArray{QJsonObject{{u"cditem"_s, 1}, {u"locfotitem"_s, u"nova.jpg"_s}}},
                            u"2024-05-02T08:00:00"_s);
    const auto &o = plataforma().opcoes();
    // Topics use the tenant trimmed and in lower case, whatever its spelling in the settings.
    const QString tenant = o.tenant.trimmed().toLower();

    // The mutex and the list are declared before the client, so they outlive it and its callback,
    // which refers to both and may run on another thread.
    std::mutex mx;
    QList<QPair<QString, QString>> recebidas;
    TMqttClienteSimples sub;
    sub.Configurar(OpcoesDoBroker(broker, u"plataforma-ouvinte"_s));
    sub.setOnMensagem([&](const QString &t, const QString &p) {
        std::lock_guard<std::mutex> g(mx);
        recebidas << qMakePair(t, p);
    });
    // Subscribes before the run starts, because messages that are not retained reach only those
    // already listening.
    sub.Subscrever(u"zevo/v1/tenant/"_s + tenant + u"/#"_s);

    auto s = novo();
    rodar(*s);
    EXPECT_EQ(s->ultimaFalha(), QString()) << s->ultimaFalha().toStdString();
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Delivery may trail the end of the run, so the list is polled until it has four messages or
    // 20 seconds pass. The lock is released before each sleep; otherwise the callback could not
    // add anything.
    for (;;) {
        {
            std::lock_guard<std::mutex> g(mx);
            if (recebidas.size() >= 4 || std::chrono::steady_clock::now() > limite)
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::lock_guard<std::mutex> g(mx);
    const QString prefixo = u"zevo/v1/tenant/"_s + tenant;
    QStringList topicos;
    for (const auto &r : recebidas)
        topicos << r.first;
    // Fixes the number of messages and their order. It is an ASSERT because the checks below pick
    // messages by position.
    ASSERT_EQ(topicos, (QStringList{prefixo + u"/client/"_s + o.clientId + u"/online"_s,
                                    prefixo + u"/client/"_s + o.clientId + u"/heartbeat"_s,
                                    prefixo + u"/sync/up/request"_s, prefixo + u"/sync/down/status"_s}));
    // Takes the member names from the raw text, in the order they were written.
    const auto membros = [&](int i) { return membrosEmOrdem(recebidas.at(i).second.toUtf8()); };
    EXPECT_EQ(membros(0), (QStringList{u"tenant"_s, u"clientId"_s, u"online"_s, u"happenedAt"_s}));
    EXPECT_EQ(membros(1), (QStringList{u"tenant"_s, u"clientId"_s, u"happenedAt"_s}));
    EXPECT_EQ(membros(2), (QStringList{u"tenant"_s, u"status"_s, u"fromItens"_s, u"fromSaldo"_s, u"fromFormulas"_s,
                                       u"fromPromocoes"_s, u"fromCombos"_s, u"to"_s}));
    EXPECT_EQ(membros(3), (QStringList{u"tenant"_s, u"status"_s, u"rowsApplied"_s, u"happenedAt"_s}));
    const QJsonObject online = QJsonDocument::fromJson(recebidas.at(0).second.toUtf8()).object();
    EXPECT_EQ(online.value(u"online"_s), QJsonValue(true));
    EXPECT_EQ(online.value(u"clientId"_s).toString(), o.clientId);
    const QJsonObject pedido = QJsonDocument::fromJson(recebidas.at(2).second.toUtf8()).object();
    EXPECT_EQ(pedido.value(u"status"_s).toString(), u"PENDING"_s);
    // The first run's watermarks are the activation time.
    EXPECT_EQ(pedido.value(u"fromItens"_s).toString(), u"2024-01-01T00:00:00"_s);
    // 19 characters is the length of yyyy-MM-ddTHH:mm:ss, with no fraction and no zone.
    EXPECT_EQ(pedido.value(u"to"_s).toString().size(), 19);
    const QJsonObject baixa = QJsonDocument::fromJson(recebidas.at(3).second.toUtf8()).object();
    EXPECT_EQ(baixa.value(u"status"_s).toString(), u"SUCCESS"_s);
    EXPECT_EQ(baixa.value(u"rowsApplied"_s).toInt(), 1);
    // The download status carries the window's end as its time, so a listener can match it to the
    // upload request of the same run.
    EXPECT_EQ(baixa.value(u"happenedAt"_s).toString(), pedido.value(u"to"_s).toString());

    // The online message stays on the broker for a client that comes later.
    std::mutex mx2;
    QStringList retidas;
    TMqttClienteSimples tarde;
    tarde.Configurar(OpcoesDoBroker(broker, u"plataforma-tarde"_s));
    tarde.setOnMensagem([&](const QString &t, const QString &) {
        std::lock_guard<std::mutex> g2(mx2);
        retidas << t;
    });
    // The pattern also matches the heartbeat topic. A late subscriber gets only retained messages,
    // so finding the online topic alone shows that the heartbeat is not kept.
    tarde.Subscrever(prefixo + u"/client/+/+"_s);
    // The run is over, so this message can come only from what the broker stored. The time limit
    // starts afresh because the first wait may have used up its own.
    const auto limite2 = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        {
            std::lock_guard<std::mutex> g2(mx2);
            if (!retidas.isEmpty() || std::chrono::steady_clock::now() > limite2)
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::lock_guard<std::mutex> g2(mx2);
    EXPECT_EQ(retidas, QStringList{prefixo + u"/client/"_s + o.clientId + u"/online"_s});
}

// Parameterised tests do nothing until their suite is instantiated. Dates are bound through
// ParametroDeData with the current dialect, and a new test here should do the same.
VX_DB_TEST_SUITE(SyncTest);

} // namespace
} // namespace vx::test
