/*
 * Turns left-button drags on a handle widget into moves of its top-level window, by filtering the
 * handle's events: the press records an offset, moves apply it and the release ends the drag.
 */
#include "core/ui/ArrasteDaJanela.h"

#include <QMouseEvent>
#include <QWidget>

namespace vx::ui {

ArrasteDaJanela::ArrasteDaJanela(QWidget *alca) : QObject(alca), m_alca(alca)
{
    alca->installEventFilter(this);
    alca->setCursor(Qt::SizeAllCursor);
}

void ArrasteDaJanela::instalar(QWidget *alca)
{
    new ArrasteDaJanela(alca);
}

bool ArrasteDaJanela::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto != m_alca)
        return false;
    QWidget *janela = m_alca->window();
    switch (evento->type()) {
    case QEvent::MouseButtonPress: {
        auto *m = static_cast<QMouseEvent *>(evento);
        if (m->button() != Qt::LeftButton)
            return false;
        m_arrastando = true;
        // With the pointer at (500, 300) and the window at (420, 280) this keeps (80, 20); a move
        // to (510, 310) puts the window at (430, 290), the same point still under the pointer.
        m_deslocamento = m->globalPosition().toPoint() - janela->pos();
        return true;
    }
    case QEvent::MouseMove: {
        auto *m = static_cast<QMouseEvent *>(evento);
        // A move event's button() is NoButton, so the held state comes from buttons().
        if (!m_arrastando || !(m->buttons() & Qt::LeftButton))
            return false;
        janela->move(m->globalPosition().toPoint() - m_deslocamento);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton && m_arrastando) {
            m_arrastando = false;
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace vx::ui
