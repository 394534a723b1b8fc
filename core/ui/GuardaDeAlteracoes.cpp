#include "core/ui/GuardaDeAlteracoes.h"

#include "core/ui/WidgetDialogService.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextDocument>
#include <QTextEdit>

namespace vx {

GuardaDeAlteracoes::GuardaDeAlteracoes(QWidget *form) : QObject(form), m_form(form)
{
    // Only the signals of the user's own actions: textEdited and activated,
    // not textChanged and currentIndexChanged, which a load sends too.
    for (QLineEdit *e : form->findChildren<QLineEdit *>())
        connect(e, &QLineEdit::textEdited, this, &GuardaDeAlteracoes::marcar);
    for (QComboBox *c : form->findChildren<QComboBox *>())
        connect(c, &QComboBox::activated, this, &GuardaDeAlteracoes::marcar);
    for (QAbstractButton *b : form->findChildren<QAbstractButton *>())
        if (qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b))
            connect(b, &QAbstractButton::clicked, this, &GuardaDeAlteracoes::marcar);
}

bool GuardaDeAlteracoes::alterado() const
{
    // A memo tells by its document: setPlainText leaves it unmodified, a
    // key typed marks it (its signals fire during a load as well).
    if (m_alterado)
        return true;
    for (const QPlainTextEdit *m : m_form->findChildren<QPlainTextEdit *>())
        if (m->document()->isModified() && !m_ignorados.contains(m))
            return true;
    for (const QTextEdit *m : m_form->findChildren<QTextEdit *>())
        if (m->document()->isModified() && !m_ignorados.contains(m))
            return true;
    return false;
}

void GuardaDeAlteracoes::ignorar(QWidget *campo)
{
    disconnect(campo, nullptr, this, nullptr);
    m_ignorados << campo;
}

void GuardaDeAlteracoes::limpar()
{
    m_alterado = false;
    for (QPlainTextEdit *m : m_form->findChildren<QPlainTextEdit *>())
        m->document()->setModified(false);
    for (QTextEdit *m : m_form->findChildren<QTextEdit *>())
        m->document()->setModified(false);
}

bool GuardaDeAlteracoes::podeDescartar() const
{
    return !alterado() || MensagemSimNao(QStringLiteral("Sair sem salvar?")) == 1;
}

} // namespace vx
