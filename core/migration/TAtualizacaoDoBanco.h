#pragma once

#include "core/migration/PassoDeAtualizacao.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

namespace vx {

class Clock;
class Session;
class TAtualizacaoDoBanco;

// The progress window the migration shows while it runs (the shell's
// TProcessando); the engine runs without one too.
class iProgressoDaAtualizacao
{
public:
    virtual ~iProgressoDaAtualizacao() = default;
    virtual bool visivel() const = 0;
    virtual void mostrar() = 0;
    virtual void esconder() = 0;
    virtual bool sempreNaFrente() const = 0;
    virtual void definirSempreNaFrente(bool naFrente) = 0;
    virtual void IniciarEtapa(const QString &etapa, const QString &mensagem) = 0;
    virtual void FinalizarEtapa() = 0;
};

struct OpcoesDaAtualizacao
{
    // The program's version; empty takes VersaoDoExecutavel().
    QString versaoDoPrograma;
    // Whether the login released the migration: without it no version is
    // written (the regression of a recorded failure still is).
    bool liberadaPeloLogin = true;
    const Clock *relogio = nullptr;              // the system clock when null
    iProgressoDaAtualizacao *progresso = nullptr;
    // The operating system's debug output (debug-only failures); qDebug when empty.
    std::function<void(const QString &)> saidaDeDepuracao;
    // T_CONFIG.VERSAO_DB as a look at this same connection just read it
    // (ConferenciaDoEsquema), its column there: not read again.
    std::optional<QString> versaoJaLida;
};

// What a routine step and a conditional reaction may do. Inside the engine
// every statement goes through the statement buffer, so a failure reports
// it; outside (creating a new database) ContextoDireto runs them plainly.
class ContextoDoPasso
{
public:
    virtual ~ContextoDoPasso() = default;
    virtual Session &sessao() = 0;
    const Dialect &dialeto();
    // Sends one statement alone. Throws DbError on failure.
    virtual void executar(const QString &sql, const QVariantList &valores = {}) = 0;
    virtual QVariant consultar(const QString &sql, const QVariantList &valores = {}) = 0;
    // Records a warning (step "Atualizacao do Banco"); the run goes on.
    virtual void RegistrarAviso(const QString &mensagem) = 0;
    // Records and ends the block or the run.
    [[noreturn]] virtual void FalhaFatal(const QString &etapa, const QString &mensagem) = 0;
    virtual void DefinirContexto(const QString &versao, const QString &etapa, const QString &tabela) = 0;
};

// Runs steps directly on a connection: failures are exceptions (vx::Error
// with the step's message), warnings go to the application log.
class ContextoDireto final : public ContextoDoPasso
{
public:
    explicit ContextoDireto(Session &session) : m_session(session) {}
    Session &sessao() override { return m_session; }
    void executar(const QString &sql, const QVariantList &valores = {}) override;
    QVariant consultar(const QString &sql, const QVariantList &valores = {}) override;
    void RegistrarAviso(const QString &mensagem) override;
    [[noreturn]] void FalhaFatal(const QString &etapa, const QString &mensagem) override;
    void DefinirContexto(const QString &, const QString &, const QString &) override {}
    // The warnings recorded so far, for the caller to show.
    const QStringList &Avisos() const { return m_avisos; }

private:
    Session &m_session;
    QStringList m_avisos;
};

// The schema migration engine: brings the database on the given connection
// forward from the version stored in T_CONFIG.VERSAO_DB by running every
// block whose gate is above it, with each statement's failure reaction,
// the migration log "Log/AtualizaBanco_yyyymmdd.log" in the Vendrix home and
// the application log, and finally stores the program's version.
// One object is one run.
class TAtualizacaoDoBanco
{
public:
    TAtualizacaoDoBanco(Session &session, QList<BlocoDeAtualizacao> blocos, OpcoesDaAtualizacao opcoes = {});
    ~TAtualizacaoDoBanco();
    TAtualizacaoDoBanco(const TAtualizacaoDoBanco &) = delete;
    TAtualizacaoDoBanco &operator=(const TAtualizacaoDoBanco &) = delete;

    // Runs the whole migration. Statement failures never leave it: they are
    // recorded and the run goes on or ends by the block's kind. Only the
    // preparation and the final clean-up may throw.
    void atualizabanco();

    // The run's state, for the caller and for tests.
    QString versaoInicial() const { return m_versaoInicial; }
    QString versaoDoPrograma() const { return m_versaoApp; }
    QString ultimaVersaoValidada() const { return m_ultimaValidada; }
    QString versaoAlvo() const { return m_versaoAlvo; }
    bool houveFalha() const { return m_falhou; }
    bool interrompida() const { return m_interrompida; }
    QString arquivoDeLog() const { return m_arquivoDeLog; }
    QString TextoDoContexto() const;

    static QString NomeDoArquivoDeLog(const QDate &date);

private:
    class Contexto;
    friend class Contexto;
    struct Aborto {};

    QString LerVersaoDoBanco();
    void DefinirContexto(const QString &versao, const QString &etapa, const QString &tabela);
    void PersistirVersao(const QString &versao, const QString &etapa);
    void PersistirVersaoAlvo();
    void IniciarBloco(const QString &versao, const QString &etapa);
    void RegistrarFalha(const QString &etapa, const QString &mensagem);
    [[noreturn]] void FalhaFatal(const QString &etapa, const QString &mensagem);
    void RegistrarAviso(const QString &mensagem);

    void garantirColunaDaVersao();
    void executarBlocos();
    void executarBloco(const BlocoDeAtualizacao &bloco);
    void executarPassos(const BlocoDeAtualizacao &bloco);
    void executarPasso(const PassoDeAtualizacao &passo);
    void reagir(const PassoDeAtualizacao &passo, const QString &mensagem, bool erroDoBanco);
    void enviar(const QString &sql, const QVariantList &valores = {});
    QString textoDoBuffer() const;
    void logar(const QString &texto);
    void gravarNoLogDaAtualizacao(const QString &texto);
    void salvarTempoLimite();
    void restaurarTempoLimite();
    void confirmarTransacaoAberta();

    Session &m_session;
    QList<BlocoDeAtualizacao> m_blocos;
    OpcoesDaAtualizacao m_opcoes;
    std::unique_ptr<ContextoDoPasso> m_contexto;

    QString m_versaoInicial;
    QString m_versaoApp;
    QString m_ultimaValidada;
    QString m_versaoAlvo;
    QString m_contextoVersao;
    QString m_contextoEtapa;
    QString m_contextoTabela;
    bool m_falhou = false;
    bool m_interrompida = false;
    QString m_arquivoDeLog;
    QStringList m_buffer;
    QString m_tempoLimiteSalvo;
    bool m_progressoEstavaVisivel = false;
    bool m_progressoEstavaNaFrente = false;
};

} // namespace vx
