#pragma once

#include "core/util/QtForward.h"

#include <QList>
#include <QObject>

namespace vx {

// Whether the user changed anything on a form since it last showed a record
// as stored: typed into a line edit or a memo, picked in a combo box, ticked
// a box. Changes the screen itself makes (loading a record, computed fields)
// do not count. A form asks before Esc or "Fechar" throws such changes away.
class GuardaDeAlteracoes : public QObject
{
    Q_OBJECT
public:
    // Watches every editable child `form` has now; built after the form's
    // controls.
    explicit GuardaDeAlteracoes(QWidget *form);

    // A field that finds or picks a record rather than changing it (a code
    // typed to load, a search text).
    void ignorar(QWidget *campo);

    bool alterado() const;
    // The form shows a record as stored (loaded, new or just saved).
    void limpar();

    // True when nothing was changed, or the user answers "Sim" to "Sair sem
    // salvar?".
    bool podeDescartar() const;

private:
    void marcar() { m_alterado = true; }

    QWidget *m_form;
    QList<const QWidget *> m_ignorados;
    bool m_alterado = false;
};

} // namespace vx
