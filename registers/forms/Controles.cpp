#include "registers/forms/Controles.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace vx::registers {

QPushButton *BotaoDaBarra(QWidget *dono, QBoxLayout *barra, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, dono);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    barra->addWidget(b);
    return b;
}

void EmMaiusculas(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &t) {
        if (t != t.toUpper()) {
            const int cursor = edit->cursorPosition();
            edit->setText(t.toUpper());
            edit->setCursorPosition(cursor);
        }
    });
}

} // namespace vx::registers
