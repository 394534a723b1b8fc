#pragma once

#include "installer/setup/BancoDaInstalacao.h"
#include "installer/setup/DadosDaInstalacao.h"

#include <QList>
#include <QStringList>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>

namespace vx {
class Clock;
}

namespace vx::installer {

enum class TipoDeBanco { SQLite, PostgreSQL };

struct BancoEscolhido
{
    TipoDeBanco tipo = TipoDeBanco::SQLite;
    ServidorPostgres postgres;
    Tentativas tentativas;
};

// One installation: the steps in their order, each able to run again after
// a failed run (work found done is skipped: an existing role or database,
// a structure already current, users already written).
class Instalacao
{
public:
    struct Etapa
    {
        QString legenda;
        std::function<void()> executar;
    };

    Instalacao(CamposDaInstalacao campos, BancoEscolhido banco, const Clock &clock);

    // 1 data, 2 database (and role), 3 structure, 4 connection file,
    // 5 company, salesperson and administrator, 6 the desktop launcher
    // (only for a person at a desktop: `comAtalho`).
    QList<Etapa> etapas(bool comAtalho);

    void PrepararDadosInstalacao();
    void PrepararBanco();
    void AplicarEstrutura();
    void CriarArquivoDeConexao();
    // Part of step 4: the chosen file of the ICP-Brasil authorities becomes
    // the terminal's setting; with none chosen (and none already set) a note
    // says that supplier documents cannot be imported until one is.
    void GravarRaizesIcpBrasil();
    void GravarCadastros();
    // Step 6: the launcher in the desktop's applications menu
    // ($XDG_DATA_HOME/applications) and, where the user has one, on the
    // desktop folder of the XDG user dirs, when the program it starts is on
    // the PATH. A launcher that cannot be written leaves a note instead of
    // failing a run whose work is done. Returns what it did, for the closing
    // message.
    static QString CriarAtalho();

    // Guard of the steps after the first.
    void GarantirDadosPreparados() const;

    // What a run did otherwise than typed (a database that had users keeps
    // them: no company or administrator written), for the closing message.
    const QStringList &avisos() const { return m_avisos; }
    // What else the user should know of the run: where the launcher went,
    // an existing role's password replaced.
    const QStringList &notas() const { return m_notas; }

private:
    TVendrixDbConnectionInfo conexaoDoBanco() const;

    CamposDaInstalacao m_campos;
    BancoEscolhido m_banco;
    const Clock &m_clock;
    std::optional<shell::PrimeiroAcesso> m_dados;
    QStringList m_avisos, m_notas;
};

// The closing message of a completed run: the congratulations when it did
// all that was typed, else what it did; the notes after it.
QString MensagemDeConclusao(const QStringList &avisos, const QStringList &notas);

// Runs steps one after the other, stopping at the first failure. A stop
// asked meanwhile takes effect at the next step boundary, never inside a
// step. The callbacks run on the thread that runs the steps.
class ExecucaoDasEtapas
{
public:
    struct Resultado
    {
        bool concluida = false;
        bool interrompida = false;
        int etapa = 0; // the step that failed, or the last one run
        QString mensagem;
    };

    std::function<void(int numero, int total, const QString &legenda)> aoIniciarEtapa;

    Resultado executar(const QList<Instalacao::Etapa> &etapas);
    void pedirParada() { m_parar = true; }

private:
    std::atomic_bool m_parar{false};
};

// "Etapa 2/6: ..." (the caption alone with no total) and
// "Tempo decorrido: 25:01:00" (hours not wrapped at a day).
QString TextoDaEtapa(int atual, int total, const QString &legenda);
QString TextoDoTempoDecorrido(qint64 segundos);

// The entry that step 6 writes, the package's own.
QString EntradaDoAtalho();

} // namespace vx::installer
