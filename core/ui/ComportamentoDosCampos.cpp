#include "core/ui/ComportamentoDosCampos.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace vx::ui {

namespace {

// Whether the user types at each position of an input mask (its part before
// the ';'), read as the line edit reads it: "\" makes the next character a
// separator of its own, the case marks and the brackets take no position.
QList<bool> posicoesDeEntrada(QStringView mascara)
{
    QList<bool> entrada;
    bool escapado = false;
    for (const QChar c : mascara) {
        if (escapado) {
            entrada << false;
            escapado = false;
            continue;
        }
        switch (c.unicode()) {
        case u'<': case u'>': case u'!': case u'{': case u'}': case u'[': case u']':
            break;
        case u'\\':
            escapado = true;
            break;
        case u'A': case u'a': case u'N': case u'n': case u'X': case u'x': case u'9': case u'0':
        case u'D': case u'd': case u'#': case u'H': case u'h': case u'B': case u'b':
            entrada << true;
            break;
        default:
            entrada << false;
            break;
        }
    }
    return entrada;
}

// A combo box or a spin box: a value the wheel would change.
bool mudaComARoda(const QObject *objeto)
{
    return qobject_cast<const QComboBox *>(objeto) || qobject_cast<const QAbstractSpinBox *>(objeto);
}

} // namespace

int PrimeiraPosicaoLivre(const QLineEdit *campo)
{
    if (!campo || campo->echoMode() != QLineEdit::Normal)
        return -1;
    // The line edit gives its mask back as "mask;blank".
    const QString completa = campo->inputMask();
    if (completa.isEmpty())
        return -1;
    const qsizetype separador = completa.indexOf(u';');
    const QStringView mascara = separador < 0 ? QStringView(completa) : QStringView(completa).left(separador);
    const QChar branco = separador >= 0 && separador + 1 < completa.size() ? completa.at(separador + 1) : QChar(u' ');
    const QList<bool> entrada = posicoesDeEntrada(mascara);
    const QString exibido = campo->displayText();
    qsizetype ultimaPreenchida = -1;
    for (qsizetype i = 0; i < entrada.size() && i < exibido.size(); ++i)
        if (entrada[i] && exibido[i] != branco)
            ultimaPreenchida = i;
    for (qsizetype i = ultimaPreenchida + 1; i < entrada.size(); ++i)
        if (entrada[i])
            return int(i);
    return -1;
}

ComportamentoDosCampos::ComportamentoDosCampos(QObject *parent) : QObject(parent) {}

bool ComportamentoDosCampos::eventFilter(QObject *objeto, QEvent *evento)
{
    switch (evento->type()) {
    case QEvent::Polish:
        // The wheel gives the focus to a box that takes it on the wheel: then
        // the box would have it by the time the wheel arrives. The keyboard
        // and the mouse's click still give it.
        if (mudaComARoda(objeto)) {
            auto *caixa = static_cast<QWidget *>(objeto);
            if (caixa->focusPolicy() == Qt::WheelFocus)
                caixa->setFocusPolicy(Qt::StrongFocus);
        }
        break;
    case QEvent::Wheel:
        // Left unaccepted and kept from the box, the wheel goes on to the
        // widgets that hold it: the scroll area of the form scrolls.
        if (mudaComARoda(objeto) && !static_cast<QWidget *>(objeto)->hasFocus()) {
            evento->ignore();
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        // The press has placed the cursor where the click fell; past what
        // was typed it goes back to where typing goes on.
        if (auto *campo = qobject_cast<QLineEdit *>(objeto);
            campo && static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton && !campo->inputMask().isEmpty()
            && !campo->isReadOnly() && !campo->hasSelectedText()) {
            const int livre = PrimeiraPosicaoLivre(campo);
            if (livre >= 0 && campo->cursorPosition() > livre)
                campo->setCursorPosition(livre);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(objeto, evento);
}

} // namespace vx::ui
