/*
 * Helpers that paint and build the panels and buttons of dialogs; the parent passed in owns the
 * new widget.
 */
#include "app/forms/Aparencia.h"

#include <QPalette>
#include <QPushButton>
#include <QWidget>

namespace vx::app::forms {

void PintarFundo(QWidget *w, const QColor &cor)
{
    // Without this a plain child widget does not fill itself with its Window colour.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cor);
    w->setPalette(p);
}

QWidget *NovoPainel(QWidget *pai, const QString &nome, const QColor &cor)
{
    auto *p = new QWidget(pai);
    p->setObjectName(nome);
    PintarFundo(p, cor);
    return p;
}

QPushButton *NovoBotao(QWidget *pai, const QString &nome, const QString &texto, Enter enter)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    // A button in a QDialog is autoDefault unless told otherwise, so Nunca has to switch it off.
    b->setAutoDefault(enter != Enter::Nunca);
    b->setDefault(enter == Enter::Padrao);
    return b;
}

} // namespace vx::app::forms
