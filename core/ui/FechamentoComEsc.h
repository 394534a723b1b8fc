#pragma once

#include "core/util/QtForward.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>

namespace vx {

// Esc closes the screen it is pressed in, when nothing on the screen took
// the key for itself: an open list, a cell being edited, a box or a screen
// that gives Esc a meaning of its own keep it. Dialogs close as Esc
// rejects them, any other window as its close button closes it (so a
// screen that asks before discarding asks here too). One hook for the
// whole program, installed on the application by the main form, so no
// screen has to write its own.
class FechamentoComEsc final : public QObject
{
public:
    // Installs the hook on the application; a second call does nothing.
    static void instalar();
    static void remover();
    static bool instalado();

    // A window that holds screens of its own (the main form's tabs): Esc
    // that reaches it unused calls `fechar` with the widget that had the
    // keyboard; it closes the screen holding that widget, and returns false
    // when the key was pressed on none (the window itself stays open).
    using FechamentoDoRecipiente = std::function<bool(QWidget *foco)>;
    static void definirRecipiente(QWidget *janela, FechamentoDoRecipiente fechar);
    static void removerRecipiente(QWidget *janela);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    FechamentoComEsc() = default;
    void fechar(QWidget *janela);

    bool m_entregando = false;
    std::map<const QWidget *, std::pair<QPointer<QWidget>, FechamentoDoRecipiente>> m_recipientes;
};

} // namespace vx
