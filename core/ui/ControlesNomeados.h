#pragma once

// Small builders the screens share for their named controls: the object
// name is the control's name in the screen's layout, which the tests and the
// rights find it by.

#include <QColor>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vx::ui::controles {

inline QLineEdit *campo(QWidget *dono, const char *nome)
{
    auto *e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

// A box whose keys its screen reads in its event filter (Enter moves on,
// F2 opens the search of what the box holds).
inline QLineEdit *campoObservado(QWidget *dono, const char *nome)
{
    QLineEdit *e = campo(dono, nome);
    e->installEventFilter(dono);
    return e;
}

// A button that Enter in a box does not press by accident.
inline QPushButton *botao(QWidget *dono, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, dono);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

inline QLabel *rotulo(QWidget *dono, const char *nome, const QString &texto = {})
{
    auto *l = new QLabel(texto, dono);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// Paints the widget's background in `cor`; an invalid colour (a theme
// without it) leaves the widget as it is.
inline void pintarFundo(QWidget *w, const QColor &cor)
{
    if (!cor.isValid())
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cor);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// A panel of the screen's layout, painted in `cor` when one is given.
inline QFrame *faixa(QWidget *dono, const char *nome, const QColor &cor = {})
{
    auto *f = new QFrame(dono);
    f->setObjectName(QString::fromLatin1(nome));
    f->setAutoFillBackground(true);
    pintarFundo(f, cor);
    return f;
}

inline bool ehEnter(const QKeyEvent *k)
{
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

// A key that would type a character other than a digit or one of `aceitos`
// into a numeric field. Editing keys, Tab and shortcuts (Ctrl+A, Ctrl+V)
// carry no printable text and pass, so a number can be pasted and left.
inline bool teclaNaoNumerica(const QKeyEvent *k, QStringView aceitos = {})
{
    const QString t = k->text();
    if (t.isEmpty() || k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QChar c = t.at(0);
    return c.isPrint() && !c.isDigit() && !aceitos.contains(c);
}

// Enter pressed, seen by an event filter: the screens' cue to move on as Tab does.
inline bool enterPressionado(const QEvent *evento)
{
    return evento->type() == QEvent::KeyPress && ehEnter(static_cast<const QKeyEvent *>(evento));
}

} // namespace vx::ui::controles
