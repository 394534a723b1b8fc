/*
 * Uploads a company's changed catalogue rows over REST and then pulls photo changes back into the
 * item table. The timer, DispararAgora and the MQTT request handler all enter through
 * IniciarThread, so they share one guard against overlapping runs. ExecutarSincronizacao loads the
 * address and credentials first, since everything after it relies on them, then sees to the broker
 * client, publishes its notices, sends the tables and fetches the photos. The address, credentials
 * and tenant belong to the run and have no lock; the broker client and the last failure are shared
 * with other threads and each has its own mutex. A vx::Error from MQTT is logged and the run goes
 * on, while a REST or database error ends it with the remaining watermarks unmoved.
 */
#include "platform/rest/TSincronizacaoPlataformaDigital.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "platform/mqtt/ConfiguracaoDaPlataforma.h"
#include "platform/mqtt/LogDaPlataforma.h"
#include "platform/mqtt/TMqttClienteSimples.h"
#include "platform/mqtt/TopicosDaPlataforma.h"
#include "platform/rest/CredenciaisDaInstalacao.h"
#include "platform/rest/EnvioDoCatalogo.h"
#include "platform/rest/LinhasParaJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace vx::platform {

namespace {

const QString Faltando = u"Credenciais M2M nao encontradas para a empresa logada."_s;

} // namespace

// With 10:00 stored, a cloud photo of 10:01 wins and one of 09:59 loses. At 10:00 exactly the
// cloud wins unless the stored origin is LOCAL, in any letter case; an empty origin counts as not
// local. The UPDATE in BaixarImagens holds the same rule in SQL, so the two must change together.
bool FotoDaNuvemPrevalece(const QDateTime &guardada, const QString &origemGuardada, const QDateTime &daNuvem)
{
    if (!guardada.isValid() || guardada < daNuvem)
        return true;
    return guardada == daNuvem && origemGuardada.trimmed().compare(u"LOCAL"_s, Qt::CaseInsensitive) != 0;
}

// The timer is created stopped, and nothing runs until Iniciar, DispararAgora or an MQTT request.
TSincronizacaoPlataformaDigital::TSincronizacaoPlataformaDigital(QObject *owner, int empresa, int intervaloMinutos,
                                                                 const TVendrixDbConnectionInfo &conexao)
    : QObject(owner), m_empresa(empresa), m_conexao(conexao)
{
    m_timer = new QTimer(this);
    // Minutes become milliseconds, with one minute as the floor: 15 gives 900000, and 0 or a
    // negative value gives 60000 rather than a timer that fires without pause.
    m_timer->setInterval(std::max(1, intervaloMinutos) * 60000);
    connect(m_timer, &QTimer::timeout, this, [this] { IniciarThread(); });
}

TSincronizacaoPlataformaDigital::~TSincronizacaoPlataformaDigital()
{
    // No new run from here on; the broker client goes first, so that its
    // handler cannot start one while the last run is awaited.
    Parar();
    {
        // GarantirMqttSincronizacao reads the flag under this same lock, so a run still going
        // cannot create a new client after this reset.
        std::lock_guard<std::mutex> g(m_mqttMx);
        m_encerrando = true;
        m_mqtt.reset();
    }
    // The run works on this object's members, so it has to end before they are destroyed.
    m_execucao.encerrar();
}

// The first automatic run comes one full interval after this call, not at once.
void TSincronizacaoPlataformaDigital::Iniciar()
{
    m_timer->start();
}

// Stops only the timer: a run under way goes on, and an MQTT request can still start another.
void TSincronizacaoPlataformaDigital::Parar()
{
    m_timer->stop();
}

bool TSincronizacaoPlataformaDigital::DispararAgora()
{
    return IniciarThread();
}

void TSincronizacaoPlataformaDigital::aguardarFim()
{
    m_execucao.aguardar();
}

QString TSincronizacaoPlataformaDigital::ultimaFalha() const
{
    std::lock_guard<std::mutex> g(m_estadoMx);
    return m_ultimaFalha;
}

// Both values are in milliseconds and are read by the run without a lock, so set them while no run
// is going.
void TSincronizacaoPlataformaDigital::setTemposRest(int conexaoMs, int respostaMs)
{
    m_conexaoMs = conexaoMs;
    m_respostaMs = respostaMs;
}

// Returns false when a run is already going. Errors are caught inside the task because no caller
// is left to receive them; they end up in the log and in m_ultimaFalha.
bool TSincronizacaoPlataformaDigital::IniciarThread()
{
    return m_execucao.iniciar([this] {
        QString falha;
        try {
            ExecutarSincronizacao();
        } catch (const Error &e) {
            falha = e.message();
        } catch (const std::exception &e) {
            falha = QString::fromLocal8Bit(e.what());
        }
        if (!falha.isEmpty())
            LogDaPlataforma::sincronizacao(u"Falha na sincronizacao automatica: "_s + falha);
        // Written after good runs too, so an empty text clears the failure of an earlier run.
        std::lock_guard<std::mutex> g(m_estadoMx);
        m_ultimaFalha = falha;
    });
}

// Reloads the credentials and tenant on every run, so a change in the stored ones takes effect at
// the next run. The result tells whether the company is authorised; the caller checks separately
// for empty values.
bool TSincronizacaoPlataformaDigital::CarregarCredenciaisSincronizacao(Session &s)
{
    const CredenciaisDaEmpresa c = CarregarCredenciaisComAlternativa(s, m_empresa, true);
    m_credenciais = {c.clientId, c.clientSecret};
    m_tenant = c.tenant;
    return c.autorizado;
}

// Keeps a connected client from an earlier run and otherwise replaces it. The new client reaches
// m_mqtt only after connecting and subscribing, so an exception on the way leaves the member empty
// and the next run tries again.
void TSincronizacaoPlataformaDigital::GarantirMqttSincronizacao(Session &s)
{
    std::lock_guard<std::mutex> g(m_mqttMx);
    if (m_mqtt && m_mqtt->Conectado())
        return;
    if (m_tenant.isEmpty() || m_encerrando)
        return;
    m_mqtt.reset();
    std::unique_ptr<TMqttClienteSimples> c = CriarClienteMqttPlataforma(s, m_empresa, false, u"sync"_s);
    if (!c)
        return;
    // The handler is set before connecting, so that no message can arrive without one.
    c->setOnMensagem([this](const QString &t, const QString &p) { MqttMensagemSincronizacao(t, p); });
    c->Conectar();
    c->Subscrever(TopicoSyncDownRequest(m_tenant));
    c->Subscrever(TopicoSyncUpStatus(m_tenant));
    m_mqtt = std::move(c);
}

// Runs as the client's message handler and must not take m_mqttMx: the destructor holds that mutex
// while it destroys the client. It only starts a run and never waits for it.
void TSincronizacaoPlataformaDigital::MqttMensagemSincronizacao(const QString &topico, const QString &payload)
{
    const QString t = topico.toLower();
    if (t.contains(u"/sync/down/request"_s)) {
        LogDaPlataforma::sincronizacao(u"Evento MQTT recebido para sincronizacao descendente: "_s + payload.trimmed());
        // A request redelivered (QoS 1) or sent while a run is going is dropped:
        // the run under way, or the next one, sends everything due.
        if (!IniciarThread())
            LogDaPlataforma::sincronizacao(u"Sincronizacao ja em andamento: pedido MQTT descartado."_s);
    } else if (t.contains(u"/sync/up/status"_s)) {
        // The status is only logged; watermarks depend on the REST replies alone.
        LogDaPlataforma::sincronizacao(u"Status MQTT recebido da nuvem: "_s + payload.trimmed());
    }
}

// Events are notices, so a vx::Error here is logged and the upload goes on without them.
void TSincronizacaoPlataformaDigital::PublicarEventoMqtt(Session &s, const QString &topico, const OrderedJson &objeto,
                                                         bool retain)
{
    try {
        PublicarJsonPlataforma(s, m_empresa, topico, objeto, true, retain);
    } catch (const Error &e) {
        LogDaPlataforma::sincronizacao(u"Falha ao publicar evento MQTT [%1]: %2"_s.arg(topico, e.message()));
    }
}

// Falls back from the table's own watermark to the activation time, and then to 2000-01-01, which
// makes the first window take in practically everything. The column name is placed in the SQL text
// because a name cannot be bound; it must come from code, never from data.
QDateTime TSincronizacaoPlataformaDigital::LerMarco(Session &s, const QString &coluna)
{
    QSqlQuery q = s.exec(u"SELECT %1, ZEVOULTATIVACAO FROM T_EMP WHERE CDEMP = ?"_s.arg(coluna), {m_empresa});
    QDateTime d;
    if (q.next()) {
        d = LerDataHora(q.value(0));
        if (!d.isValid())
            d = LerDataHora(q.value(1));
    }
    return d.isValid() ? d : QDateTime(QDate(2000, 1, 1), QTime(0, 0));
}

void TSincronizacaoPlataformaDigital::GravarMarco(Session &s, const QString &coluna, const QDateTime &valor)
{
    s.command(u"UPDATE T_EMP SET %1 = ? WHERE CDEMP = ?"_s.arg(coluna), {ParametroDeData(valor, s.dialect()), m_empresa});
}

// An unsuccessful reply is logged with the place of the saved payload and still returned; the
// caller's ValidarRespostaJson judges it.
HttpResponse TSincronizacaoPlataformaDigital::EnviarPost(const QString &caminho, const QByteArray &corpo)
{
    ValidarCredenciaisM2M(m_credenciais, Faltando);
    TrocaComPlataforma troca(m_baseUrl);
    troca.setTempos(m_conexaoMs, m_respostaMs);
    troca.setCopiaDaResposta(CopiaDaResposta::Sincronizacao);
    QString copia;
    HttpResponse r = troca.postComCopias(caminho, corpo, &m_credenciais, &copia);
    if (!r.ok())
        LogDaPlataforma::sincronizacao(u"Falha no POST %1. Payload salvo em %2."_s.arg(caminho, copia));
    return r;
}

// An exchange that did not complete raises an error, since there is no reply to judge. A completed
// one with an error status is saved and returned to the caller.
HttpResponse TSincronizacaoPlataformaDigital::EnviarGet(const QString &caminho)
{
    ValidarCredenciaisM2M(m_credenciais, Faltando);
    TrocaComPlataforma troca(m_baseUrl);
    troca.setTempos(m_conexaoMs, m_respostaMs);
    HttpResponse r = troca.get(caminho, &m_credenciais);
    if (!r.completed)
        throw Error(u"Falha no GET %1 [%2]. Erro original: %3"_s.arg(caminho, troca.endereco(caminho), r.error));
    if (!r.ok())
        TrocaComPlataforma::SalvarResposta(caminho, troca.endereco(caminho), r, CopiaDaResposta::Sincronizacao);
    return r;
}

int TSincronizacaoPlataformaDigital::EnviarTabela(Session &s, int passo, const QDateTime &marco, const QDateTime &fim)
{
    const auto tabela = TabelaDoCatalogo(passo);
    const int sobreposicao = PlataformaSettings::number(PlataformaSettings::SobreposicaoMinutos);
    // The window opens before the watermark: with an overlap of 5 minutes and a watermark of
    // 10:00, it starts at 09:55 and ends at fim.
    const ResultadoDoEnvio r = EnviarTabelaEmLotes(
        s, tabela, std::make_pair(marco.addSecs(-60LL * sobreposicao), fim), TamanhoDoLote,
        [this](const QString &caminho, const QByteArray &corpo) {
            const QJsonObject resposta = TrocaComPlataforma::ValidarRespostaJson(EnviarPost(caminho, corpo));
            if (m_tenant.isEmpty())
                m_tenant = resposta.value(u"tenant"_s).toString().trimmed();
            return resposta;
        });
    // Reached only if no chunk raised an error, so a failed table is sent again from its old
    // watermark.
    GravarMarco(s, MarcoDaTabela(tabela), fim);
    return r.registros;
}

int TSincronizacaoPlataformaDigital::BaixarImagens(Session &s)
{
    const QDateTime marco = LerMarco(s, u"ZEVOULTPULLIMAGENS"_s);
    const int sobreposicao = PlataformaSettings::number(PlataformaSettings::SobreposicaoMinutos);
    const QString caminho = u"api/v1/onboarding/produtos/imagens?changedAfter="_s
        + HttpClient::encodeQueryValue(FormatarDataHoraJson(marco.addSecs(-60LL * sobreposicao)));
    const QJsonObject resposta = TrocaComPlataforma::ValidarRespostaJson(EnviarGet(caminho));
    // The next watermark is the platform's own clock, because changedAfter is compared with times
    // set there; the database clock stands in when the reply has none.
    QDateTime novoMarco = LerDataHoraIso(resposta.value(u"serverTime"_s).toString());
    if (!novoMarco.isValid())
        novoMarco = DataHoraServidor(s);
    int alterados = 0;
    // A reply without "rows" means no changes and the watermark still moves; "rows" of another
    // type is an error and leaves it in place.
    if (resposta.contains(u"rows"_s)) {
        if (!resposta.value(u"rows"_s).isArray())
            throw Error(u"Resposta JSON invalida do endpoint: \"rows\" nao e uma lista."_s);
        const Dialect &d = s.dialect();
        const QString altem = ExpressaoDeData(u"ZEVOLOCFOTITEMALTEM"_s, d);
        // The equal-time case skips a row that already holds the same cloud
        // photo, so that an overlapping window counts no change twice.
        const QString sql =
            u"UPDATE T_ITENS SET LOCFOTITEM = ?, ZEVOLOCFOTITEMALTEM = ?, ZEVOLOCFOTITEMORIGEM = 'CLOUD' "
            "WHERE CDITEM = ? AND (ZEVOLOCFOTITEMALTEM IS NULL OR %1 < ? OR (%1 = ? AND "
            "COALESCE(ZEVOLOCFOTITEMORIGEM, '') <> 'LOCAL' AND NOT (COALESCE(LOCFOTITEM, '') = ? AND "
            "COALESCE(ZEVOLOCFOTITEMORIGEM, '') = 'CLOUD')))"_s.arg(altem);
        Transaction tx(s);
        for (const QJsonValue &v : resposta.value(u"rows"_s).toArray()) {
            if (!v.isObject())
                continue;
            const QJsonObject o = v.toObject();
            // A code sent as text, a fraction or a number below 1 gives no usable item, and the
            // row is skipped without failing the others.
            const int item = o.value(u"cditem"_s).isDouble() ? o.value(u"cditem"_s).toInt() : 0;
            if (item < 1)
                continue;
            const QString local = o.value(u"locfotitem"_s).toString();
            QDateTime quando = LerDataHoraIso(o.value(u"locfotitemUpdatedAt"_s).toString());
            if (!quando.isValid())
                quando = novoMarco;
            const QVariant q = ParametroDeData(quando, d);
            // The values follow the placeholders by position: new photo, its time, item, the time
            // for the two comparisons, and the photo again for the unchanged test. The sum counts
            // rows really changed.
            alterados += s.command(sql, {local, q, item, q, q, local});
        }
        tx.commit();
    }
    // Stored after the commit: if this write fails, the next run fetches the same photos again and
    // the UPDATE skips those already applied.
    GravarMarco(s, u"ZEVOULTPULLIMAGENS"_s, novoMarco);
    return alterados;
}

void TSincronizacaoPlataformaDigital::ExecutarSincronizacao()
{
    Session s(m_conexao);
    s.open();
    {
        QSqlQuery q = s.exec(u"SELECT servrest FROM T_CONFIG ORDER BY AUTOCOD"_s + s.dialect().limit(1));
        m_baseUrl = TrocaComPlataforma::NormalizarBaseUrl(q.next() ? q.value(0).toString() : QString());
    }
    // A company not authorised or not fully set up ends the run quietly, which counts as a good
    // run and not as a failure.
    if (!CarregarCredenciaisSincronizacao(s) || m_credenciais.clientId.isEmpty()
        || m_credenciais.clientSecret.isEmpty() || m_tenant.isEmpty())
        return;
    ValidarCredenciaisM2M(m_credenciais, Faltando);
    try {
        GarantirMqttSincronizacao(s);
    } catch (const Error &e) {
        LogDaPlataforma::sincronizacao(u"Falha ao conectar no MQTT da sincronizacao: "_s + e.message());
        // The lock taken inside GarantirMqttSincronizacao was released as the exception left it,
        // so taking it again here cannot deadlock.
        std::lock_guard<std::mutex> g(m_mqttMx);
        m_mqtt.reset();
    }

    const QString agora = FormatarDataHoraJson(DataHoraServidor(s));
    // Retained, so a subscriber that connects later still learns the last state; the heartbeat
    // below is not, as an old one would mislead.
    PublicarEventoMqtt(s, TopicoClienteOnline(m_tenant, m_credenciais.clientId),
                       OrderedJson()
                           .add(u"tenant"_s, m_tenant)
                           .add(u"clientId"_s, m_credenciais.clientId)
                           .add(u"online"_s, QJsonValue(true))
                           .add(u"happenedAt"_s, agora),
                       true);
    PublicarEventoMqtt(s, TopicoClienteHeartbeat(m_tenant, m_credenciais.clientId),
                       OrderedJson()
                           .add(u"tenant"_s, m_tenant)
                           .add(u"clientId"_s, m_credenciais.clientId)
                           .add(u"happenedAt"_s, agora),
                       false);

    // One end time serves all the tables. Rows changed while the upload is going fall into the
    // next run's window.
    const QDateTime fim = DataHoraServidor(s);
    QDateTime marcos[TabelasDoCatalogo];
    for (int i = 0; i < TabelasDoCatalogo; ++i)
        marcos[i] = LerMarco(s, MarcoDaTabela(TabelaDoCatalogo(i)));
    // The "from" times are the bare watermarks; the windows really sent start earlier by the
    // overlap. The indexes 0 to 4 follow the order of TabelaDoCatalogo, as do the counts in the
    // closing log line.
    PublicarEventoMqtt(s, TopicoSyncUpRequest(m_tenant),
                       OrderedJson()
                           .add(u"tenant"_s, m_tenant)
                           .add(u"status"_s, u"PENDING"_s)
                           .add(u"fromItens"_s, FormatarDataHoraJson(marcos[0]))
                           .add(u"fromSaldo"_s, FormatarDataHoraJson(marcos[1]))
                           .add(u"fromFormulas"_s, FormatarDataHoraJson(marcos[2]))
                           .add(u"fromPromocoes"_s, FormatarDataHoraJson(marcos[3]))
                           .add(u"fromCombos"_s, FormatarDataHoraJson(marcos[4]))
                           .add(u"to"_s, FormatarDataHoraJson(fim)),
                       false);

    int contagem[TabelasDoCatalogo] = {};
    // Each table stores its watermark as it finishes, so if the third fails, the first two are not
    // sent again in full.
    for (int i = 0; i < TabelasDoCatalogo; ++i)
        contagem[i] = EnviarTabela(s, i, marcos[i], fim);
    const int imagens = BaixarImagens(s);
    if (imagens > 0)
        PublicarEventoMqtt(s, TopicoSyncDownStatus(m_tenant),
                           OrderedJson()
                               .add(u"tenant"_s, m_tenant)
                               .add(u"status"_s, u"SUCCESS"_s)
                               .add(u"rowsApplied"_s, qint64(imagens))
                               .add(u"happenedAt"_s, FormatarDataHoraJson(fim)),
                           false);
    // A run that moved nothing writes no closing line, which keeps the log short at small
    // intervals.
    if (imagens > 0 || contagem[0] || contagem[1] || contagem[2] || contagem[3] || contagem[4])
        LogDaPlataforma::sincronizacao(
            u"Sincronizacao concluida. Itens=%1 Saldo=%2 Formulas=%3 Promocoes=%4 Combos=%5 Imagens=%6 Tenant=%7"_s
                .arg(contagem[0])
                .arg(contagem[1])
                .arg(contagem[2])
                .arg(contagem[3])
                .arg(contagem[4])
                .arg(imagens)
                .arg(m_tenant));
}

} // namespace vx::platform
