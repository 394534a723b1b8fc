#include "platform/rest/TOnboardingPlataformaDigital.h"

#include "core/db/Session.h"
#include "core/net/OrderedJson.h"
#include "core/util/Error.h"
#include "platform/mqtt/ConfiguracaoDaPlataforma.h"
#include "platform/mqtt/LogDaPlataforma.h"
#include "platform/mqtt/TopicosDaPlataforma.h"
#include "platform/rest/CredenciaisDaInstalacao.h"
#include "platform/rest/EnvioDoCatalogo.h"
#include "platform/rest/LinhasParaJson.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>

#include <atomic>
#include <thread>

using namespace Qt::StringLiterals;

namespace vx::platform {

namespace {

std::atomic<bool> &emAndamento()
{
    static std::atomic<bool> flag{false};
    return flag;
}

const QString Titulo = u"Ativar Plataforma Digital"_s;
const QString Faltando = u"Credenciais M2M nao encontradas na empresa logada. Execute a ativacao primeiro."_s;

QString texto(const QJsonObject &o, const QString &nome)
{
    const QJsonValue v = o.value(nome);
    if (v.isString())
        return v.toString().trimmed();
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    return {};
}

// One parameter table: its rows as sent, allow-listed columns only.
QByteArray linhas(Session &s, const QString &tabela, const QString &resto, const QVariantList &valores,
                  const QString &prefixo = {})
{
    const QList<ColunaParaEnvio> colunas =
        ColunasParaEnvio(tabela, TOnboardingPlataformaDigital::ColunasPermitidas(tabela));
    QSqlQuery q = s.exec(u"SELECT %1 FROM %2 %3"_s.arg(ListaDeColunas(colunas, prefixo), tabela, resto), valores);
    return OrderedJson::array(LinhasParaJson(q, colunas, 0));
}

} // namespace

TOnboardingPlataformaDigital::TOnboardingPlataformaDigital(int empresa, const TVendrixDbConnectionInfo &conexao)
    : m_empresa(empresa), m_conexao(conexao)
{
}

void TOnboardingPlataformaDigital::setTempos(int conexaoMs, int respostaMs)
{
    m_conexaoMs = conexaoMs;
    m_respostaMs = respostaMs;
}

QStringList TOnboardingPlataformaDigital::ColunasPermitidas(const QString &tabela)
{
    const QString t = tabela.toUpper();
    if (t == u"T_EMP"_s)
        return {u"CDEMP"_s,  u"DEEMP"_s,  u"APELIDO"_s, u"FANTEMP"_s, u"ENDEMP"_s,   u"BAIEMP"_s,
                u"CIDEMP"_s, u"ESTEMP"_s, u"CEPEMP"_s,  u"DDDEMP"_s,  u"FONEMP"_s,   u"CNPJEMP"_s,
                u"IEEMP"_s,  u"EMAILEMP"_s, u"WWWEMP"_s};
    if (t == u"T_CONFIG"_s)
        return {u"AUTOCOD"_s, u"VERSAO_DB"_s};
    if (t == u"T_USERS"_s)
        return {u"CDUSU"_s, u"DEUSU"_s, u"ADM"_s,   u"ATIVO"_s,   u"CODIGO"_s,   u"EMPCX"_s,
                u"CDVEN"_s, u"SETOR"_s, u"EMAIL"_s, u"DDDUSER"_s, u"FONEUSER"_s};
    if (t == u"T_VENDE"_s)
        return {u"CDVEN"_s, u"CDEMP"_s, u"DEVEN"_s, u"SETORVEN"_s, u"EMAIL"_s, u"RAMAL"_s, u"ATIVOSN"_s,
                u"DDDVEN"_s, u"TIPOVEN"_s};
    // Code tables: every column but the sensitive ones.
    return {};
}

QString TOnboardingPlataformaDigital::Executar(const Etapa &etapa)
{
    bool livre = false;
    if (!emAndamento().compare_exchange_strong(livre, true))
        throw Error(u"A ativacao da Plataforma Digital ja esta em andamento."_s);
    struct Liberar
    {
        ~Liberar() { emAndamento() = false; }
    } liberar;

    QObject contexto;
    QEventLoop laco;
    QString mensagem;
    std::exception_ptr falha;
    std::atomic<bool> pronto{false};
    std::thread trabalho([&] {
        try {
            Session s(m_conexao);
            s.open();
            mensagem = executar(s, [&](const QString &m) {
                if (!etapa)
                    return;
                QMetaObject::invokeMethod(&contexto, [etapa, m] { etapa(Titulo, m); }, Qt::QueuedConnection);
            });
        } catch (...) {
            falha = std::current_exception();
        }
        pronto = true;
        QMetaObject::invokeMethod(&laco, "quit", Qt::QueuedConnection);
    });
    if (!pronto)
        laco.exec();
    trabalho.join();
    QCoreApplication::sendPostedEvents(&contexto);
    if (falha)
        std::rethrow_exception(falha);
    return mensagem;
}

void TOnboardingPlataformaDigital::CarregarBaseURL(Session &s)
{
    QSqlQuery q = s.exec(u"SELECT servrest FROM T_CONFIG ORDER BY AUTOCOD"_s + s.dialect().limit(1));
    if (!q.next())
        throw Error(u"Registro principal de T_CONFIG nao encontrado."_s);
    m_baseUrl = TrocaComPlataforma::NormalizarBaseUrl(q.value(0).toString());
}

void TOnboardingPlataformaDigital::CarregarCredenciais(Session &s)
{
    const CredenciaisDaEmpresa c = CarregarCredenciaisComAlternativa(s, m_empresa, false);
    m_credenciais = {c.clientId, c.clientSecret};
    m_tenant = c.tenant;
}

void TOnboardingPlataformaDigital::CarregarSolicitacao(Session &s)
{
    QSqlQuery q =
        s.exec(u"SELECT ZEVOONBREQUESTID, ZEVOONBPOLLTOKEN, ZEVOONBSTATUS FROM T_EMP WHERE CDEMP = ?"_s, {m_empresa});
    if (!q.next())
        return;
    m_requestId = q.value(0).toString().trimmed();
    m_pollToken = q.value(1).toString().trimmed();
    m_status = q.value(2).toString().trimmed();
}

void TOnboardingPlataformaDigital::GravarCredenciais(Session &s, const QString &tenant, const QString &clientId,
                                                     const QString &secret)
{
    const QString agora = s.dialect().now();
    s.command(u"UPDATE T_EMP SET ZEVOCLIENTID = ?, ZEVOCLIENTSECRET = ?, ZEVOTENANT = ?, ZEVOULTATIVACAO = %1, "
              "ZEVOONBAUTORIZADOEM = %1, ZEVOONBSTATUS = 'APPROVED', ZEVOAUTORIZADO = 'S' WHERE CDEMP = ?"_s.arg(agora),
              {clientId.trimmed(), CredenciaisDaEmpresa::selar(secret), tenant.trimmed(), m_empresa});
    m_credenciais = {clientId.trimmed(), secret.trimmed()};
    m_tenant = tenant.trimmed();
    m_status = u"APPROVED"_s;
}

void TOnboardingPlataformaDigital::GravarStatusSolicitacao(Session &s, const QString &status, const QString &requestId,
                                                           const QString &pollToken)
{
    const QString st = status.trimmed();
    const bool sim = st.compare(u"APPROVED"_s, Qt::CaseInsensitive) == 0
        || st.compare(u"ACTIVE"_s, Qt::CaseInsensitive) == 0;
    s.command(u"UPDATE T_EMP SET ZEVOONBSTATUS = ?, ZEVOONBREQUESTID = ?, ZEVOONBPOLLTOKEN = ?, "
              "ZEVOONBAUTORIZADOEM = %1, ZEVOAUTORIZADO = ? WHERE CDEMP = ?"_s.arg(
                  sim ? s.dialect().now() : u"ZEVOONBAUTORIZADOEM"_s),
              {st, requestId.trimmed(), pollToken.trimmed(), sim ? u"S"_s : u"N"_s, m_empresa});
    m_status = st;
    m_requestId = requestId.trimmed();
    m_pollToken = pollToken.trimmed();
}

QJsonObject TOnboardingPlataformaDigital::PostBytes(const QString &recurso, const QByteArray &corpo, Session &s,
                                                    bool comCredenciais)
{
    // The address and the credentials are read again before every request.
    CarregarBaseURL(s);
    if (comCredenciais) {
        CarregarCredenciais(s);
        ValidarCredenciaisM2M(m_credenciais, Faltando);
    }
    TrocaComPlataforma troca(m_baseUrl);
    troca.setTempos(m_conexaoMs, m_respostaMs);
    const QJsonObject resposta = TrocaComPlataforma::ValidarRespostaJson(
        troca.postComCopias(recurso, corpo, comCredenciais ? &m_credenciais : nullptr));
    if (comCredenciais && m_tenant.isEmpty())
        m_tenant = resposta.value(u"tenant"_s).toString().trimmed();
    return resposta;
}

QJsonObject TOnboardingPlataformaDigital::EnviarParametros(Session &s)
{
    const QVariantList empresa{m_empresa};
    // The tables in their set order, each row's columns in the table's.
    OrderedJson corpo;
    corpo.addRaw(u"T_EMP"_s, linhas(s, u"T_EMP"_s, u"WHERE CDEMP = ? ORDER BY CDEMP"_s, empresa));
    corpo.addRaw(u"T_CONFIG"_s, linhas(s, u"T_CONFIG"_s, u"ORDER BY AUTOCOD"_s + s.dialect().limit(1), {}));
    corpo.addRaw(u"T_CST"_s, linhas(s, u"T_CST"_s, u"ORDER BY CODCST"_s, {}));
    corpo.addRaw(u"T_TPGTO"_s, linhas(s, u"T_TPGTO"_s, u"ORDER BY CDTPG"_s, {}));
    corpo.addRaw(u"T_FPGTO"_s, linhas(s, u"T_FPGTO"_s, u"ORDER BY CDFPG"_s, {}));
    corpo.addRaw(u"T_USERS"_s,
                 linhas(s, u"T_USERS"_s,
                        u"u WHERE COALESCE(TRIM(u.EMAIL), '') <> '' AND (u.EMPCX = ? OR u.EMPCX IS NULL OR EXISTS "
                        "(SELECT 1 FROM T_USERE e WHERE e.CODUSU = u.CDUSU AND e.CODEMP = ?)) ORDER BY u.CODIGO"_s,
                        {m_empresa, m_empresa}, u"u."_s));
    corpo.addRaw(u"T_USERE"_s, linhas(s, u"T_USERE"_s, u"WHERE CODEMP = ? ORDER BY CODUSU, CODEMP"_s, empresa));
    corpo.addRaw(u"T_VENDE"_s, linhas(s, u"T_VENDE"_s, u"WHERE CDEMP = ? ORDER BY CDEMP, CDVEN"_s, empresa));
    corpo.addRaw(u"T_GRITENS"_s, linhas(s, u"T_GRITENS"_s, u"ORDER BY CDGRU"_s, {}));
    return PostBytes(u"api/v1/onboarding/parametros"_s, JsonEmAscii(corpo.toJson()), s, false);
}

QJsonObject TOnboardingPlataformaDigital::ConsultarStatusAtivacao()
{
    if (m_requestId.isEmpty() || m_pollToken.isEmpty())
        throw Error(u"Nao existe uma solicitacao pendente para consultar o status da ativacao."_s);
    TrocaComPlataforma troca(m_baseUrl);
    troca.setTempos(m_conexaoMs, m_respostaMs);
    const QString recurso = u"api/v1/onboarding/ativacao/status?requestId=%1&pollToken=%2"_s.arg(
        HttpClient::encodeQueryValue(m_requestId), HttpClient::encodeQueryValue(m_pollToken));
    const HttpResponse r = troca.get(recurso, nullptr);
    if (!r.completed)
        throw Error(u"Falha no GET %1 [%2]. Erro original: %3"_s.arg(recurso, troca.endereco(recurso), r.error));
    return TrocaComPlataforma::ValidarRespostaJson(r);
}

QString TOnboardingPlataformaDigital::Enviar(Session &s, const std::function<void(const QString &)> &etapa)
{
    // Every body goes as plain ASCII, accented letters as escapes.
    const auto postar = [this, &s](const QString &caminho, const QByteArray &corpo) {
        return PostBytes(caminho, JsonEmAscii(corpo), s, true);
    };
    etapa(u"Enviando produtos em lotes para o Zevo..."_s);
    ResultadoDoEnvio r[TabelasDoCatalogo];
    r[0] = EnviarTabelaEmLotes(s, TabelaDoCatalogo::Itens, std::nullopt, TamanhoDoLote, postar);
    etapa(u"Enviando estoque, formulas, promocoes e combos para o Zevo..."_s);
    for (int i = 1; i < TabelasDoCatalogo; ++i)
        r[i] = EnviarTabelaEmLotes(s, TabelaDoCatalogo(i), std::nullopt, TamanhoDoLote, postar);
    GravarStatusSolicitacao(s, u"ACTIVE"_s, m_requestId, m_pollToken);
    return QStringList{u"Ativacao da Plataforma Digital concluida com sucesso."_s,
                       u"Tenant: "_s + m_tenant,
                       u"ClientId salvo em T_EMP da empresa logada: "_s + m_credenciais.clientId,
                       u"Produtos enviados: "_s + QString::number(r[0].registros),
                       u"Saldos enviados: "_s + QString::number(r[1].registros),
                       u"Formulas enviadas: "_s + QString::number(r[2].registros),
                       u"Promocoes enviadas: "_s + QString::number(r[3].registros),
                       u"Combos enviados: "_s + QString::number(r[4].registros)}
        .join(u'\n');
}

QString TOnboardingPlataformaDigital::executar(Session &s, const std::function<void(const QString &)> &etapa)
{
    CarregarBaseURL(s);
    CarregarCredenciais(s);
    CarregarSolicitacao(s);
    if (!m_credenciais.clientId.isEmpty() && !m_credenciais.clientSecret.isEmpty() && !m_tenant.isEmpty())
        return Enviar(s, etapa);

    if (m_requestId.isEmpty() || m_pollToken.isEmpty()) {
        etapa(u"Solicitando autorizacao da Plataforma Digital..."_s);
        const QJsonObject resposta = EnviarParametros(s);
        // Stored before the notice goes out: the platform already has the
        // request, so a notice that fails must not lose it.
        GravarStatusSolicitacao(s, texto(resposta, u"status"_s), texto(resposta, u"requestId"_s),
                                texto(resposta, u"pollToken"_s));
        QStringList linhas{u"Solicitacao de ativacao enviada com sucesso."_s,
                           u"Tenant previsto: "_s + texto(resposta, u"tenantPreview"_s),
                           u"Aguardando sua autorizacao para criar o banco na nuvem e iniciar a carga."_s,
                           u"Destino do email de autorizacao: "_s + texto(resposta, u"approvalRecipient"_s)};
        OrderedJson aviso;
        aviso.add(u"requestId"_s, texto(resposta, u"requestId"_s))
            .add(u"tenant"_s, texto(resposta, u"tenantPreview"_s))
            .add(u"companyCode"_s, qint64(m_empresa))
            .add(u"status"_s, texto(resposta, u"status"_s))
            .add(u"requestedAt"_s, texto(resposta, u"requestedAt"_s));
        try {
            PublicarJsonPlataforma(s, m_empresa, TopicoAtivacaoRequest(s, m_empresa), aviso, false, false);
        } catch (const Error &e) {
            LogDaPlataforma::mqtt(u"Falha ao publicar o aviso da solicitacao de ativacao: "_s + e.message());
            linhas << u"Aviso: a notificacao da solicitacao nao foi publicada (%1); o status sera consultado "
                      "pela Plataforma Digital."_s.arg(e.message());
        }
        return linhas.join(u'\n');
    }

    etapa(u"Consultando status da solicitacao de ativacao..."_s);
    const QJsonObject resposta = ConsultarStatusAtivacao();
    const QString status = texto(resposta, u"status"_s).toUpper();
    if (status == u"APPROVED"_s || status == u"ACTIVE"_s) {
        if (!resposta.value(u"credentials"_s).isObject())
            throw Error(u"A ativacao foi aprovada, mas o backend nao retornou as credenciais M2M."_s);
        const QJsonObject cred = resposta.value(u"credentials"_s).toObject();
        const QString tenant = texto(resposta, u"tenant"_s);
        const QString clientId = texto(cred, u"clientId"_s);
        const QString secret = texto(cred, u"clientSecret"_s);
        if (tenant.isEmpty() || clientId.isEmpty() || secret.isEmpty())
            throw Error(u"A ativacao foi aprovada, mas as credenciais retornadas estao incompletas."_s);
        {
            Transaction tx(s);
            GravarCredenciais(s, tenant, clientId, secret);
            GravarStatusSolicitacao(s, status, m_requestId, m_pollToken);
            tx.commit();
        }
        return Enviar(s, etapa);
    }
    if (status == u"PROVISIONING_FAILED"_s) {
        GravarStatusSolicitacao(s, {}, {}, {});
        throw Error(u"A ativacao foi autorizada, mas falhou no provisionamento: "_s + texto(resposta, u"message"_s));
    }
    GravarStatusSolicitacao(s, u"PENDING_APPROVAL"_s, m_requestId, m_pollToken);
    return QStringList{u"A solicitacao de ativacao ja foi enviada e ainda aguarda autorizacao."_s,
                       u"Mensagem do backend: "_s + texto(resposta, u"message"_s)}
        .join(u'\n');
}

} // namespace vx::platform
