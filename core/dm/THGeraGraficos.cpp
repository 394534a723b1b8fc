/*
 * Refreshes the dashboard figures in the background: ticks start a worker thread, which computes
 * them over its own connection and signals the result back to the owner's thread. The last
 * non-null result is kept and handed to the next worker as the previous figures, so a stopped or
 * failed refresh leaves it in place.
 */
#include "core/dm/THGeraGraficos.h"

#include "core/db/DailyLog.h"
#include "core/db/Session.h"

namespace vx {

THGeraGraficos::THGeraGraficos(TVendrixDbConnectionInfo conexao, TGeradorDeGraficos::Parametros parametros,
                               TDadosDosGraficosPtr anterior, QObject *parent)
    : QThread(parent), m_conexao(std::move(conexao)), m_parametros(parametros), m_anterior(std::move(anterior))
{
    static const int registered = qRegisterMetaType<vx::TDadosDosGraficosPtr>();
    Q_UNUSED(registered);
}

void THGeraGraficos::run()
{
    TDadosDosGraficosPtr dados;
    try {
        // Built inside run() because a Qt SQL connection may only be used by the thread that
        // created it.
        Session conexao(m_conexao);
        conexao.open();
        if (!isInterruptionRequested()) {
            TGeradorDeGraficos gerador(conexao, m_parametros);
            dados = gerador.Executar(m_anterior.get(), [this] { return isInterruptionRequested(); });
        }
    } catch (const std::exception &e) {
        TGeradorDeGraficos::Logar(QStringLiteral("[ERRO Execute] ") + NomeDaClasse(e) + QStringLiteral(": ")
                                  + MensagemDe(e));
    }
    emit Concluido(dados);
}

TAtualizacaoDosGraficos::TAtualizacaoDosGraficos(Origem origem, QObject *parent)
    : QObject(parent), m_origem(std::move(origem))
{
}

TAtualizacaoDosGraficos::~TAtualizacaoDosGraficos()
{
    Encerrar();
}

void TAtualizacaoDosGraficos::Tick(bool paginaDosGraficosVisivel)
{
    ++m_ticks;
    // From 15, the 15th tick gives 30 and passes; from 0 it takes 30 ticks. A start that fails
    // leaves the count alone, so the next tick tries again.
    if (paginaDosGraficosVisivel && m_ticks > 29 && !EmExecucao() && Iniciar())
        m_ticks = 0;
}

bool TAtualizacaoDosGraficos::Iniciar()
{
    if (EmExecucao())
        return false;
    TVendrixDbConnectionInfo info;
    TGeradorDeGraficos::Parametros p;
    if (!m_origem || !m_origem(info, p))
        return false;
    auto *t = new THGeraGraficos(info, p, m_ultimos);
    // Queued: the figures are handed over on this object's thread.
    connect(t, &THGeraGraficos::Concluido, this, &TAtualizacaoDosGraficos::aoConcluir, Qt::QueuedConnection);
    connect(t, &QThread::finished, t, &QObject::deleteLater);
    m_thread = t;
    t->start();
    return true;
}

void TAtualizacaoDosGraficos::aoConcluir(vx::TDadosDosGraficosPtr dados)
{
    m_thread.clear();
    if (!dados)
        return;
    m_ultimos = dados;
    emit DadosProntos(dados);
}

void TAtualizacaoDosGraficos::Encerrar()
{
    if (!m_thread)
        return;
    // Copied out because the QPointer is cleared before the delete. The wait must come first:
    // destroying a running QThread aborts the program.
    THGeraGraficos *t = m_thread;
    t->requestInterruption();
    t->wait();
    m_thread.clear();
    delete t;
}

} // namespace vx
