/*
 * Runs the version blocks whose gate is above the stored version and keeps VERSAO_DB in step with
 * what was done. Control goes from atualizabanco through executarBlocos and executarBloco to
 * executarPasso, and a failed statement goes to reagir, which records it, ignores it or throws
 * Aborto. The methods share m_buffer (the SQL a failure report quotes), the context (version,
 * stage, table), m_versaoAlvo (the version to write next) and m_ultimaValidada (the last one
 * confirmed). ContextoDireto lets the same routines run on a session without the engine.
 */
#include "core/migration/TAtualizacaoDoBanco.h"

#include "core/db/PgHandle.h"
#include "core/db/Session.h"
#include "core/db/SqliteHandle.h"
#include "core/migration/SchemaVersion.h"
#include "core/util/Clock.h"
#include "core/util/TLog.h"
#include "core/util/TextFile.h"
#include "core/util/VendrixHome.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSqlDriver>

#include "core/db/LibPq.h"
#include <sqlite3.h>

namespace vx {

namespace {

namespace Constants {
// The application log's form name: the migration belongs to the main data module.
const QString Form = QStringLiteral("TDM");
const QString EtapaPadrao = QStringLiteral("Atualizacao do Banco");
const QString CRLF = QStringLiteral("\r\n");
} // namespace Constants

// Makes an SQL literal by doubling the quotes inside: a'b becomes 'a''b'.
QString aspas(const QString &text)
{
    QString s = text;
    s.replace(u'\'', QStringLiteral("''"));
    return u'\'' + s + u'\'';
}

// The program's own errors carry their text as a QString; what() of the others is bytes in the
// machine's encoding.
QString mensagemDe(const std::exception &e)
{
    if (const auto *err = dynamic_cast<const Error *>(&e))
        return err->message();
    return QString::fromLocal8Bit(e.what());
}

// The run occupies the calling thread, so the progress window repaints only when events are
// handled here. Without an application object there is no window to serve.
void processarMensagensPendentes()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

} // namespace

// ---- contexts ----

const Dialect &ContextoDoPasso::dialeto()
{
    return sessao().dialect();
}

// The engine as a routine sees it. Each statement replaces the buffer before it is sent, so a
// failure inside a routine is reported with the statement that caused it and not with an earlier
// one.
class TAtualizacaoDoBanco::Contexto final : public ContextoDoPasso
{
public:
    explicit Contexto(TAtualizacaoDoBanco &engine) : m_engine(engine) {}
    Session &sessao() override { return m_engine.m_session; }
    void executar(const QString &sql, const QVariantList &valores) override
    {
        m_engine.m_buffer.clear();
        m_engine.m_buffer << sql;
        m_engine.enviar(sql, valores);
    }
    QVariant consultar(const QString &sql, const QVariantList &valores) override
    {
        m_engine.m_buffer.clear();
        m_engine.m_buffer << sql;
        return m_engine.m_session.scalar(sql, valores);
    }
    void RegistrarAviso(const QString &mensagem) override { m_engine.RegistrarAviso(mensagem); }
    void FalhaFatal(const QString &etapa, const QString &mensagem) override { m_engine.FalhaFatal(etapa, mensagem); }
    void DefinirContexto(const QString &versao, const QString &etapa, const QString &tabela) override
    {
        m_engine.DefinirContexto(versao, etapa, tabela);
    }

private:
    TAtualizacaoDoBanco &m_engine;
};

// Without an engine there is no buffer and no reaction: a failed statement's exception goes
// straight to the caller.
void ContextoDireto::executar(const QString &sql, const QVariantList &valores)
{
    m_session.command(sql, valores);
}

QVariant ContextoDireto::consultar(const QString &sql, const QVariantList &valores)
{
    return m_session.scalar(sql, valores);
}

void ContextoDireto::RegistrarAviso(const QString &mensagem)
{
    m_avisos << mensagem;
    TLog::Logar(Constants::Form, mensagem, true, 0);
}

void ContextoDireto::FalhaFatal(const QString &etapa, const QString &mensagem)
{
    // An Error and not Aborto, because no engine stands above to catch the abort and the failure
    // has not been recorded yet. A blank stage leaves the message alone, without the colon.
    throw Error(etapa.trimmed().isEmpty() ? mensagem : etapa.trimmed() + QStringLiteral(": ") + mensagem);
}

// ---- TAtualizacaoDoBanco ----

TAtualizacaoDoBanco::TAtualizacaoDoBanco(Session &session, QList<BlocoDeAtualizacao> blocos, OpcoesDaAtualizacao opcoes)
    : m_session(session), m_blocos(std::move(blocos)), m_opcoes(std::move(opcoes)),
      m_contexto(std::make_unique<Contexto>(*this))
{
    // Later code uses the clock without testing it, so it must be set from here on.
    if (!m_opcoes.relogio)
        m_opcoes.relogio = &SystemClock::instance();
}

// Defined here, where Contexto is a complete type, as the unique_ptr that owns it needs for its
// deletion.
TAtualizacaoDoBanco::~TAtualizacaoDoBanco() = default;

// For 5 March 2024 the name is Log/AtualizaBanco_20240305.log under the program's home.
QString TAtualizacaoDoBanco::NomeDoArquivoDeLog(const QDate &date)
{
    return VendrixHome::file(QStringLiteral("Log/AtualizaBanco_%1.log").arg(date.toString(QStringLiteral("yyyyMMdd"))));
}

// A failure from step 4 on to the last version write does not leave this method: it ends in
// m_interrompida, with the details in the logs. Warnings only set m_falhou, and the run still
// counts as finished.
void TAtualizacaoDoBanco::atualizabanco()
{
    // 1. No time-out for the run: column additions, index builds and data
    // fixes can take long on a large database.
    salvarTempoLimite();

    // 2. A fresh run state.
    m_falhou = false;
    m_interrompida = false;
    m_arquivoDeLog.clear();
    m_contextoVersao.clear();
    m_contextoTabela.clear();
    // Gives a stage to failures that come before the first block opens.
    m_contextoEtapa = QStringLiteral("Inicializacao");
    m_ultimaValidada.clear();
    // Blank until a block sets it; PersistirVersao ignores a blank version, so a run with no
    // pending block writes no target.
    m_versaoAlvo.clear();
    m_versaoInicial.clear();
    m_buffer.clear();

    // 3. Progress window.
    iProgressoDaAtualizacao *progresso = m_opcoes.progresso;
    if (progresso) {
        m_progressoEstavaVisivel = progresso->visivel();
        m_progressoEstavaNaFrente = progresso->sempreNaFrente();
        progresso->definirSempreNaFrente(true);
        progresso->IniciarEtapa(Constants::EtapaPadrao,
                                QStringLiteral("Validando a versao e os ajustes necessarios do banco de dados..."));
        progresso->mostrar();
        processarMensagensPendentes();
    }

    // 4 to 11 under one protection.
    try {
        logar(QStringLiteral("Iniciando atualizacao do banco de dados."));
        m_versaoApp = m_opcoes.versaoDoPrograma.trimmed().isEmpty() ? SchemaVersion::VersaoDoExecutavel()
                                                                     : m_opcoes.versaoDoPrograma.trimmed();
        QString lida;
        // A version the caller already read spares both the column check and the query.
        if (m_opcoes.versaoJaLida) {
            lida = *m_opcoes.versaoJaLida;
        } else {
            garantirColunaDaVersao();
            try {
                lida = LerVersaoDoBanco();
            } catch (const std::exception &) {
                // An unreadable version counts as none, so the run starts from the first block
                // instead of stopping.
                lida = QString::fromLatin1(SchemaVersion::VersaoZero);
            }
        }
        m_versaoInicial = SchemaVersion::NormalizarVersaoDoBanco(lida);
        // Must follow the normalising: from here on a recorded failure may write this value back,
        // and PersistirVersao compares against it to skip needless writes.
        m_ultimaValidada = m_versaoInicial;

        logar(QStringLiteral("Atualização de banco de dados. Versao app=") + m_versaoApp
              + QStringLiteral(" Versao banco=") + m_versaoInicial);

        if (progresso) {
            progresso->IniciarEtapa(QStringLiteral("Atualização do seu banco de dados"),
                                    QStringLiteral("Atualizando banco: ") + m_versaoInicial + QStringLiteral(" -> ")
                                        + m_versaoApp);
            processarMensagensPendentes();
        }

        executarBlocos();

        PersistirVersaoAlvo();
        PersistirVersao(m_versaoApp, Constants::EtapaPadrao);
        if (!m_opcoes.liberadaPeloLogin)
            logar(QStringLiteral("VERSAO_DB nao foi atualizada porque a rotina nao foi liberada pelo login."));
        // The closing lines belong to no statement.
        m_buffer.clear();
        if (m_falhou)
            logar(QStringLiteral("Atualizacao do banco finalizada com advertencias. Arquivo: ") + m_arquivoDeLog);
        else
            logar(QStringLiteral("Atualizacao do banco finalizada com sucesso."));
    } catch (const Aborto &) {
        // FalhaFatal recorded the cause before throwing, so only the interruption is logged here.
        m_interrompida = true;
        try {
            logar(QStringLiteral("Atualizacao do banco interrompida apos falha registrada."));
        } catch (const std::exception &) {
            // The failure itself is already in the migration log.
        }
    } catch (const std::exception &e) {
        m_interrompida = true;
        RegistrarFalha(QStringLiteral("Falha na atualizacao do banco"), mensagemDe(e));
    }

    // 13. Always: restore what the run changed.
    restaurarTempoLimite();
    // Hidden only when this run was what showed it; a window the caller had open stays open.
    if (progresso) {
        progresso->definirSempreNaFrente(m_progressoEstavaNaFrente);
        progresso->FinalizarEtapa();
        if (!m_progressoEstavaVisivel)
            progresso->esconder();
    }

    // 14. A statement's own text may have left a transaction open.
    confirmarTransacaoAberta();
}

void TAtualizacaoDoBanco::garantirColunaDaVersao()
{
    // Portable form of "add the column when COL_LENGTH is NULL": ask the
    // driver's catalogue, then send the addition. A missing T_CONFIG makes
    // the statement fail, which is recorded like any other.
    const QSqlRecord record = m_session.database().record(QStringLiteral("t_config"));
    // The comparison ignores case because the engines report column names in different cases.
    bool existe = false;
    for (int i = 0; i < record.count(); ++i)
        existe = existe || record.fieldName(i).compare(QLatin1String("versao_db"), Qt::CaseInsensitive) == 0;
    if (existe)
        return;
    const QString sql = QStringLiteral("ALTER TABLE T_CONFIG ADD COLUMN VERSAO_DB VARCHAR(15) NOT NULL DEFAULT '1.0.0.0'");
    m_buffer.clear();
    m_buffer << sql;
    try {
        enviar(sql);
    } catch (const std::exception &e) {
        // m_ultimaValidada is still blank at this point, so the failure is recorded without
        // writing a version to the column that could not be made. The run goes on.
        RegistrarFalha(QStringLiteral("Erro ao criar coluna VERSAO_DB"), mensagemDe(e));
    }
    m_buffer.clear();
}

QString TAtualizacaoDoBanco::LerVersaoDoBanco()
{
    QSqlQuery q = m_session.exec(QStringLiteral("SELECT VERSAO_DB FROM T_CONFIG") + m_session.dialect().limit(1));
    QString v;
    if (q.next())
        v = q.value(0).toString();
    // Releases the cursor, so that it does not stay open on T_CONFIG while the blocks alter
    // tables.
    q.finish();
    return v;
}

// A blank version or stage keeps the one in force, so a routine can change the stage alone. The
// table is always replaced: a blank one clears it, as it belongs to a single statement or stage.
void TAtualizacaoDoBanco::DefinirContexto(const QString &versao, const QString &etapa, const QString &tabela)
{
    if (!versao.trimmed().isEmpty())
        m_contextoVersao = versao.trimmed();
    if (!etapa.trimmed().isEmpty())
        m_contextoEtapa = etapa.trimmed();
    m_contextoTabela = tabela.trimmed();
}

QString TAtualizacaoDoBanco::TextoDoContexto() const
{
    QString s;
    if (!m_contextoVersao.trimmed().isEmpty())
        s += QStringLiteral("[versao=") + m_contextoVersao + u']';
    if (!m_contextoEtapa.trimmed().isEmpty())
        s += QStringLiteral("[etapa=") + m_contextoEtapa + u']';
    if (!m_contextoTabela.trimmed().isEmpty())
        s += QStringLiteral("[tabela=") + m_contextoTabela + u']';
    return s;
}

// Moves the stored version to `versao`. When the login has not released the migration only
// m_ultimaValidada moves and no UPDATE is sent here. A failed write is fatal.
void TAtualizacaoDoBanco::PersistirVersao(const QString &versao, const QString &etapa)
{
    const QString v = versao.trimmed();
    if (v.isEmpty())
        return;
    if (!m_opcoes.liberadaPeloLogin) {
        m_ultimaValidada = v;
        return;
    }
    // Already the confirmed version: no write, and no new row version in the database.
    if (m_ultimaValidada.trimmed().compare(v, Qt::CaseInsensitive) == 0)
        return;
    // The version is a program value (a gate or the program's own version),
    // written as a quoted literal like every statement of the engine.
    const QString sql = QStringLiteral("UPDATE T_CONFIG SET VERSAO_DB = ") + aspas(v);
    m_buffer.clear();
    m_buffer << sql;
    try {
        enviar(sql);
    } catch (const std::exception &e) {
        // Throws, so m_ultimaValidada keeps the previous version and the report falls back to that
        // one.
        FalhaFatal(etapa, mensagemDe(e));
    }
    m_ultimaValidada = v;
    m_buffer.clear();
}

// A blank context version means that no block has opened yet, so there is no target to confirm.
void TAtualizacaoDoBanco::PersistirVersaoAlvo()
{
    if (!m_contextoVersao.trimmed().isEmpty())
        PersistirVersao(m_versaoAlvo, QStringLiteral("Persistencia da versao do banco"));
}

// Writes the pending target before the new context is set. The order matters: for the first block
// opened in a run the context version is still blank, so its opening writes nothing.
void TAtualizacaoDoBanco::IniciarBloco(const QString &versao, const QString &etapa)
{
    PersistirVersaoAlvo();
    m_buffer.clear();
    DefinirContexto(versao, etapa, QString());
    logar((QStringLiteral("Iniciando bloco de atualizacao ") + TextoDoContexto()).trimmed());
}

// Builds one text from the context, stage, message, SQL and versions, puts the stored version
// back, then writes the text to both logs. It returns normally, so the caller decides whether the
// run goes on.
void TAtualizacaoDoBanco::RegistrarFalha(const QString &etapa, const QString &mensagem)
{
    QString texto = mensagem.trimmed();
    if (texto.isEmpty())
        texto = QStringLiteral("Erro nao detalhado durante a atualizacao do banco.");
    // The text goes to the logs, which end their lines as this machine does.
    const QString fim = TextFile::logLineEnd();
    // Read before anything else can touch the buffer; an empty one leaves out the SQL part.
    const QString sql = textoDoBuffer().replace(Constants::CRLF, fim);
    if (!sql.isEmpty())
        texto += fim + QStringLiteral("SQL: ") + sql;
    texto += fim + QStringLiteral("Versao Banco: ") + m_versaoInicial + QStringLiteral(" | Versao Sistema: ")
             + m_versaoApp;
    if (!etapa.trimmed().isEmpty())
        texto = etapa.trimmed() + QStringLiteral(": ") + texto;
    const QString contexto = TextoDoContexto();
    if (!contexto.isEmpty())
        texto = contexto + u' ' + texto;

    // Regression: the stored version falls back to the last one this run
    // validated, so the next connect repeats what may be incomplete. It is
    // sent directly, leaving the statement buffer as it is, and also when
    // the login has not released the migration.
    if (!m_ultimaValidada.isEmpty() && m_ultimaValidada != QLatin1String(SchemaVersion::VersaoZero)) {
        // This already runs inside the handling of another failure, so its own failure is added to
        // the text instead of being raised and hiding the first.
        try {
            m_session.command(QStringLiteral("UPDATE T_CONFIG SET VERSAO_DB = ") + aspas(m_ultimaValidada));
            texto += fim
                     + QStringLiteral("Status T_CONFIG: Regredido automaticamente para a ultima versão validada (")
                     + m_ultimaValidada + QStringLiteral(").");
        } catch (const std::exception &e) {
            texto += fim + QStringLiteral("Falha interna ao tentar regressar a versao do BD: ") + mensagemDe(e);
        }
    }
    texto += fim + QStringLiteral("Motivo / Erro da Excecao capturada: ") + mensagem;
    m_falhou = true;

    // Recording never raises on its own account: a log that cannot be
    // written is reported on the console and the run goes on.
    try {
        // The two logs are guarded apart, so one that fails does not keep the text from the other.
        gravarNoLogDaAtualizacao(texto);
    } catch (const std::exception &e) {
        qWarning().noquote() << "Falha ao gravar o log da atualizacao do banco:" << mensagemDe(e);
    }
    try {
        logar(texto);
    } catch (const std::exception &e) {
        qWarning().noquote() << "Falha ao gravar o log da aplicacao:" << mensagemDe(e);
    }
}

void TAtualizacaoDoBanco::FalhaFatal(const QString &etapa, const QString &mensagem)
{
    RegistrarFalha(etapa, mensagem);
    // Carries no message, because everything is recorded by now. A protected block stops it;
    // otherwise it reaches atualizabanco and ends the run.
    throw Aborto{};
}

// A warning takes the whole route of a failure, the version write-back included; it only lacks the
// throw.
void TAtualizacaoDoBanco::RegistrarAviso(const QString &mensagem)
{
    RegistrarFalha(Constants::EtapaPadrao, mensagem);
}

void TAtualizacaoDoBanco::executarBlocos()
{
    for (const BlocoDeAtualizacao &bloco : std::as_const(m_blocos)) {
        if (!SchemaVersion::VersaoMenor(m_versaoInicial, bloco.portao))
            continue;
        executarBloco(bloco);
    }
}

// Whether m_versaoAlvo is set before or after IniciarBloco decides which version the opening
// writes, so the two lines cannot be swapped within a case.
void TAtualizacaoDoBanco::executarBloco(const BlocoDeAtualizacao &bloco)
{
    const QString alvo = bloco.portao;
    switch (bloco.tipo) {
    case TipoDeBloco::ProtegidoAlvoMantido:
        m_versaoAlvo = alvo;
        try {
            IniciarBloco(alvo, bloco.etapaDeAbertura);
            executarPassos(bloco);
        } catch (...) {
            // The abort ends here with its failure already recorded, and the next block runs.
            m_versaoAlvo = alvo;
        }
        return;
    case TipoDeBloco::ProtegidoAlvoGravado:
        m_versaoAlvo = alvo;
        try {
            if (!bloco.etapaDeAbertura.isEmpty())
                IniciarBloco(alvo, bloco.etapaDeAbertura);
            executarPassos(bloco);
        } catch (...) {
            // A failure of this write leaves the handler: it ends the run.
            PersistirVersao(m_versaoAlvo, QString());
        }
        return;
    case TipoDeBloco::AbertoAberturaPrimeiro:
        IniciarBloco(alvo, bloco.etapaDeAbertura);
        m_versaoAlvo = alvo;
        executarPassos(bloco);
        return;
    case TipoDeBloco::AbertoAlvoPrimeiro:
        m_versaoAlvo = alvo;
        // With the target already set, the opening writes this block's own version before its
        // steps run, provided an earlier block has set the context.
        IniciarBloco(alvo, bloco.etapaDeAbertura);
        executarPassos(bloco);
        return;
    case TipoDeBloco::AbertoSemAbertura:
        // No opening, so the context and log still name the earlier block; the target waits for
        // the next opening or the end of the run.
        m_versaoAlvo = alvo;
        executarPassos(bloco);
        return;
    case TipoDeBloco::Simples:
        executarPassos(bloco);
        return;
    }
}

void TAtualizacaoDoBanco::executarPassos(const BlocoDeAtualizacao &bloco)
{
    for (const PassoDeAtualizacao &passo : bloco.passos)
        executarPasso(passo);
}

void TAtualizacaoDoBanco::executarPasso(const PassoDeAtualizacao &passo)
{
    // Otherwise a failure before this step's first statement would be reported with the previous
    // step's SQL.
    m_buffer.clear();
    if (!passo.transportado())
        return;
    try {
        if (passo.ehRotina()) {
            passo.rotinaDoPasso()(*m_contexto);
        } else {
            const QString sql = passo.textoPara(m_session.dialect());
            // A blank text means nothing to do on this engine: sql(x, "") runs on SQLite alone.
            if (sql.trimmed().isEmpty())
                return;
            m_buffer << sql;
            enviar(textoDoBuffer());
        }
    } catch (const Aborto &) {
        // Comes from a routine's own FalhaFatal, already recorded; passing it to reagir could
        // record it twice or turn it into a warning.
        throw;
    } catch (const DbError &e) {
        // An Aborto thrown by reagir leaves from inside a handler, so the handlers beside it do
        // not catch it and it goes up to executarBloco.
        reagir(passo, e.message(), true);
    } catch (const std::exception &e) {
        reagir(passo, mensagemDe(e), false);
    }
}

void TAtualizacaoDoBanco::reagir(const PassoDeAtualizacao &passo, const QString &mensagem, bool erroDoBanco)
{
    switch (passo.reacao()) {
    case ReacaoAFalha::Fatal:
        // Throws, so control never falls into the next case.
        FalhaFatal(passo.etapa(), mensagem);
    case ReacaoAFalha::Aviso:
        RegistrarAviso(passo.etapa() + mensagem);
        return;
    case ReacaoAFalha::AvisoPorClasse:
        RegistrarAviso((erroDoBanco ? passo.etapa() : passo.prefixoGeral()) + mensagem);
        return;
    case ReacaoAFalha::Rotulo:
        RegistrarFalha(passo.etapa(), mensagem);
        return;
    case ReacaoAFalha::Silenciosa:
        return;
    case ReacaoAFalha::SoDepuracao:
        if (m_opcoes.saidaDeDepuracao)
            m_opcoes.saidaDeDepuracao(passo.etapa() + mensagem);
        else
            qDebug().noquote() << passo.etapa() + mensagem;
        return;
    case ReacaoAFalha::Condicional:
        // Without a handler the failure is dropped. A handler may call FalhaFatal on the context,
        // and its abort passes through here.
        if (passo.condicao())
            passo.condicao()(*m_contexto, mensagem, erroDoBanco);
        return;
    }
}

void TAtualizacaoDoBanco::enviar(const QString &sql, const QVariantList &valores)
{
    m_session.command(sql, valores);
}

// Every line ends in CRLF, the last one too; an empty buffer gives an empty text.
QString TAtualizacaoDoBanco::textoDoBuffer() const
{
    QString s;
    for (const QString &line : m_buffer)
        s += line + Constants::CRLF;
    return s;
}

void TAtualizacaoDoBanco::logar(const QString &texto)
{
    TLog::Logar(Constants::Form, texto, true, 0);
}

void TAtualizacaoDoBanco::gravarNoLogDaAtualizacao(const QString &texto)
{
    const QDateTime agora = m_opcoes.relogio->now();
    // One file per day, named by the date of the run's first failure; the
    // rest of the run stays in it, also across midnight.
    if (m_arquivoDeLog.isEmpty())
        m_arquivoDeLog = NomeDoArquivoDeLog(agora.date());
    // A line reads like "14:05:09|text"; a failure's text may itself span several lines.
    const QString linha = agora.time().toString(QStringLiteral("HH:mm:ss")) + u'|' + texto + TextFile::logLineEnd();
    TextFile::append(m_arquivoDeLog, TextFile::encodeLog(linha));
}

void TAtualizacaoDoBanco::salvarTempoLimite()
{
    // Only PostgreSQL has a statement time-out to lift; SQLite statements
    // are never cut short (its busy time-out is about locks, not duration).
    m_tempoLimiteSalvo.clear();
    if (!m_session.dialect().isPostgreSQL())
        return;
    // Kept as the text the server shows, such as "30s", which SET takes back when quoted. A blank
    // saved value means there is nothing to restore, as on SQLite.
    m_tempoLimiteSalvo = m_session.scalar(QStringLiteral("SHOW statement_timeout")).toString();
    m_session.command(QStringLiteral("SET statement_timeout = 0"));
}

void TAtualizacaoDoBanco::restaurarTempoLimite()
{
    if (m_tempoLimiteSalvo.isEmpty())
        return;
    m_session.command(QStringLiteral("SET statement_timeout = ") + aspas(m_tempoLimiteSalvo));
}

void TAtualizacaoDoBanco::confirmarTransacaoAberta()
{
    // A guard of the caller owns its transaction; commit only what a
    // statement left open by itself.
    if (m_session.transactionDepth() > 0 || !m_session.isOpen())
        return;
    if (m_session.dialect().isSQLite()) {
        sqlite3 *raw = sqliteHandleOf(m_session.database());
        // sqlite3_get_autocommit gives 0 while a transaction is open; a COMMIT outside one would
        // fail.
        if (raw && sqlite3_get_autocommit(raw) == 0)
            m_session.command(QStringLiteral("COMMIT"));
        return;
    }
    // The connection knows whether the server holds a block open (or one it
    // aborted, which COMMIT ends). Asking the server instead compared now()
    // with the statement's start, which differ inside the implicit
    // transaction of a pipelined round trip too: a COMMIT then went out with
    // no transaction, warned of at every login.
    pg_conn *conn = pgHandleOf(m_session.database());
    if (!conn)
        return;
    const PGTransactionStatusType estado = libpq().PQtransactionStatus(conn);
    // The other states are left alone: idle has nothing to commit, and a busy or broken connection
    // cannot take the command.
    if (estado == PQTRANS_INTRANS || estado == PQTRANS_INERROR)
        m_session.command(QStringLiteral("COMMIT"));
}

} // namespace vx
