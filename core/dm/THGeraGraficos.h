#pragma once

#include "core/db/ConnectionInfo.h"
#include "core/dm/GeradorDeGraficos.h"

#include <QObject>
#include <QPointer>
#include <QThread>

namespace vx {

// One dashboard refresh on a thread of its own, with its own connection.
// It never touches the main data module or a widget: its figures leave by
// the Concluido signal, which a receiver on the user-interface thread gets
// queued.
class THGeraGraficos : public QThread
{
    Q_OBJECT
public:
    THGeraGraficos(TVendrixDbConnectionInfo conexao, TGeradorDeGraficos::Parametros parametros,
                   TDadosDosGraficosPtr anterior, QObject *parent = nullptr);

signals:
    // Null when the refresh was stopped or could not connect.
    void Concluido(vx::TDadosDosGraficosPtr dados);

protected:
    void run() override;

private:
    TVendrixDbConnectionInfo m_conexao;
    TGeradorDeGraficos::Parametros m_parametros;
    TDadosDosGraficosPtr m_anterior;
};

// The main form's side of the refresh: the one-second tick counts, a refresh
// starts when the charts page is shown, more than 29 ticks have passed and
// none is running; its figures arrive on the user-interface thread.
class TAtualizacaoDosGraficos : public QObject
{
    Q_OBJECT
public:
    using Origem = std::function<bool(TVendrixDbConnectionInfo &, TGeradorDeGraficos::Parametros &)>;
    // `origem` gives the connection and the company for a refresh (false:
    // not logged in yet).
    explicit TAtualizacaoDosGraficos(Origem origem, QObject *parent = nullptr);
    ~TAtualizacaoDosGraficos() override;

    // The charts page was shown at login: the first refresh comes soon.
    void IniciarContagem() { m_ticks = 15; }
    // The charts page was chosen: a full interval before the next refresh.
    void ReiniciarContagem() { m_ticks = 0; }
    int Contagem() const { return m_ticks; }
    void Tick(bool paginaDosGraficosVisivel);
    // Starts a refresh unless one is running; false when none was started.
    bool Iniciar();
    bool EmExecucao() const { return m_thread != nullptr; }
    // Asks a running refresh to stop and waits for it.
    void Encerrar();
    TDadosDosGraficosPtr UltimosDados() const { return m_ultimos; }

signals:
    void DadosProntos(vx::TDadosDosGraficosPtr dados);

private:
    void aoConcluir(vx::TDadosDosGraficosPtr dados);

    Origem m_origem;
    int m_ticks = 0;
    QPointer<THGeraGraficos> m_thread;
    TDadosDosGraficosPtr m_ultimos;
};

} // namespace vx
