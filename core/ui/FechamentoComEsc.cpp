#include "core/ui/FechamentoComEsc.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QWidget>

#include <memory>

namespace vx {

namespace {

FechamentoComEsc *g_gancho = nullptr;

bool ehEscSozinho(const QKeyEvent *k)
{
    return k->key() == Qt::Key_Escape && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

void FechamentoComEsc::instalar()
{
    if (g_gancho || !qApp)
        return;
    g_gancho = new FechamentoComEsc;
    g_gancho->setParent(qApp);
    qApp->installEventFilter(g_gancho);
}

void FechamentoComEsc::remover()
{
    delete g_gancho;
    g_gancho = nullptr;
}

bool FechamentoComEsc::instalado()
{
    return g_gancho != nullptr;
}

void FechamentoComEsc::definirRecipiente(QWidget *janela, FechamentoDoRecipiente fechar)
{
    instalar();
    if (g_gancho && janela)
        g_gancho->m_recipientes[janela] = {QPointer<QWidget>(janela), std::move(fechar)};
}

void FechamentoComEsc::removerRecipiente(QWidget *janela)
{
    if (g_gancho)
        g_gancho->m_recipientes.erase(janela);
}

bool FechamentoComEsc::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() != QEvent::KeyPress || m_entregando || !o->isWidgetType())
        return false;
    auto *k = static_cast<QKeyEvent *>(e);
    auto *janela = static_cast<QWidget *>(o);
    // The key climbs from the focused widget to its window and reaches the
    // window only when no widget on the way used it. Menus and open lists
    // close themselves.
    if (!ehEscSozinho(k) || !janela->isWindow() || janela->windowType() == Qt::Popup
        || janela->windowType() == Qt::ToolTip)
        return false;
    // The window's own handling comes first (its filters, its key handler):
    // a screen that gives Esc a meaning keeps it.
    std::unique_ptr<QEvent> copia(k->clone());
    copia->setAccepted(true);
    m_entregando = true;
    QPointer<QWidget> viva(janela);
    QCoreApplication::sendEvent(janela, copia.get());
    m_entregando = false;
    // The copy was the window's delivery: the key goes no further either way.
    if (!copia->isAccepted() && viva)
        fechar(janela);
    return true;
}

void FechamentoComEsc::fechar(QWidget *janela)
{
    const auto r = m_recipientes.find(janela);
    if (r != m_recipientes.end()) {
        if (!r->second.first) {
            m_recipientes.erase(r);
            return;
        }
        const FechamentoDoRecipiente fecharTela = r->second.second;
        // The window's own keyboard child: the application's focus is not
        // there while the window waits to become active.
        fecharTela(janela->focusWidget() ? janela->focusWidget() : QApplication::focusWidget());
        return;
    }
    if (auto *d = qobject_cast<QDialog *>(janela))
        d->reject();
    else
        janela->close();
}

} // namespace vx
