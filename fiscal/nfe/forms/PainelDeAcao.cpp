/*
 * A framed label behaves as a push button built from raw events. The mouse handlers share
 * m_pressionado: a left press sets it, and the release emits clicked() if it is still set and the
 * pointer is inside. Enter and leave change the colour alone, so moving out does not end a press.
 */
#include "fiscal/nfe/forms/PainelDeAcao.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace vx::nfe {

PainelDeAcao::PainelDeAcao(const QString &texto, QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(1);
    // Without this the Window colour set by pintar() would not be filled in.
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    // Reached by Tab; a mouse click does not take the focus.
    setFocusPolicy(Qt::TabFocus);
    m_texto = new QLabel(texto, this);
    m_texto->setAlignment(Qt::AlignCenter);
    QFont fonte = m_texto->font();
    fonte.setBold(true);
    m_texto->setFont(fonte);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(8, 3, 8, 3);
    l->addWidget(m_texto);
    pintar(CorEmRepouso());
}

QString PainelDeAcao::text() const { return m_texto->text(); }

void PainelDeAcao::pintar(const QColor &cor)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, cor);
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
    m_texto->setPalette(p);
}

void PainelDeAcao::enterEvent(QEnterEvent *event)
{
    QFrame::enterEvent(event);
    pintar(CorSobOPonteiro());
}

void PainelDeAcao::leaveEvent(QEvent *event)
{
    QFrame::leaveEvent(event);
    pintar(CorEmRepouso());
}

void PainelDeAcao::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QFrame::mousePressEvent(event);
        return;
    }
    m_pressionado = true;
    setFrameShadow(QFrame::Sunken);
    event->accept();
}

void PainelDeAcao::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressionado) {
        QFrame::mouseReleaseEvent(event);
        return;
    }
    // The press is ended and the bevel raised before clicked() goes out, so a slot that disables
    // the panel finds it already at rest.
    m_pressionado = false;
    setFrameShadow(QFrame::Raised);
    event->accept();
    // Released away from the panel: the press is given up, as on a button.
    if (rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void PainelDeAcao::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Q_EMIT clicked();
        return;
    }
    // Other keys go to the base class, which lets the parent have them.
    QFrame::keyPressEvent(event);
}

void PainelDeAcao::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    // Disabled while its work runs: a press held then is dropped.
    if (event->type() == QEvent::EnabledChange && !isEnabled() && m_pressionado) {
        // A disabled widget gets no mouse release, so without this the panel would stay sunk.
        m_pressionado = false;
        setFrameShadow(QFrame::Raised);
    }
}

} // namespace vx::nfe
