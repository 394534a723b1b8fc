#include "registers/forms/Controles.h"

#include "core/db/Session.h"

#include <QBoxLayout>
#include <QComboBox>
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

void PreencherEmpresas(QComboBox *caixa, Session &session)
{
    QSqlQuery q = session.exec(QStringLiteral("SELECT cdemp FROM t_emp ORDER BY cdemp"));
    while (q.next())
        caixa->addItem(q.value(0).toString(), q.value(0).toInt());
    q.finish();
    caixa->setCurrentIndex(caixa->count() > 0 ? 0 : -1);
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
