#pragma once

#include "core/dm/Servicos.h"
#include "core/util/QtForward.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace vx::app {

// The shared progress window: a stage title, a message and a moving
// indicator, shown around long work on the user-interface thread.
class TProcessando final : public QWidget
{
    Q_OBJECT
public:
    explicit TProcessando(QWidget *parent = nullptr);

    void IniciarEtapa(const QString &AEtapa, const QString &AMensagem);
    void FinalizarEtapa();

    QLabel *lblEtapa;
    QLabel *msg;
    QWidget *PanelBarra;
    QWidget *PanelIndicador;
    QLabel *Label2;
    QTimer *TimerAnimacao;

    int FAnimacaoPasso = 0;
    QString FEtapaAtual;
    QString FMensagemAtual;

    // One tick of the animation timer.
    void Avancar();
    void Desenhar();

    // Shown, it remembers the window that had the keyboard; hidden, it
    // gives the keyboard back to it where the platform left it here.
    void setVisible(bool visible) override;

private:
    void devolverFoco();

    QPointer<QWindow> m_focoAnterior;
};

// The staged protocol of the main data module: start the stage, show the
// window on top; at the end, stop the stage and hide it.
class StatusDoProcessamento final : public IStatusProcessamento
{
public:
    explicit StatusDoProcessamento(TProcessando &janela) : m_janela(janela) {}
    void IniciarEtapa(const QString &AEtapa, const QString &AMensagem) override;
    void FinalizarEtapa() override;

private:
    TProcessando &m_janela;
};

} // namespace vx::app
