#pragma once

#include "core/util/QtForward.h"

#include <QObject>

namespace vx::ui {

// How the fields of every screen take the mouse, whatever screen holds them;
// installed on the application by the main form, for its life.
//
// - The wheel: a combo box or a spin box (dates and times included) takes
//   it only while it has the focus. Over any other the wheel scrolls the
//   form that holds it, so scrolling a long form never changes a value
//   nobody looked at; the wheel no longer gives such a box the focus.
// - A masked field (a CPF, a CEP, a phone): a click past what was typed puts
//   the cursor at the first free position after it, the first of the field
//   when it is empty, so what is typed next fills the field instead of
//   being dropped at its end.
class ComportamentoDosCampos final : public QObject
{
public:
    explicit ComportamentoDosCampos(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};

// The position where typing goes on in a field with an input mask: the
// first position free for input after the last one filled (the first free
// one of an empty field); -1 when the field has no mask or no free position
// is left after what was typed.
int PrimeiraPosicaoLivre(const QLineEdit *campo);

} // namespace vx::ui
