/*
 * Asks for a source user and a destination, and has ContasDeUsuario copy the rights between them.
 * The destination is either typed or picked; using one of the two fields selects its radio button,
 * and the radio buttons alone decide which field is read when Copiar is pressed. The session only
 * serves to fill the lists in the constructor.
 */
#include "app/Tf_CopyUsuarios.h"

#include "core/shell/ContasDeUsuario.h"
#include "core/db/Session.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vx::app {

Tf_CopyUsuarios::Tf_CopyUsuarios(shell::ContasDeUsuario &contas, Session &session, QWidget *parent)
    : QDialog(parent)
    , m_contas(contas)
{
    setObjectName(QStringLiteral("f_CopyUsuarios"));
    setWindowTitle(QStringLiteral("Copia Direitos de Usuários"));
    auto *lay = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    de = new QComboBox(this);
    de->setObjectName(QStringLiteral("de"));
    existente = new QComboBox(this);
    existente->setObjectName(QStringLiteral("existente"));
    // The blank first entry means no existing destination is chosen until the user picks one; de
    // has no such entry, so its first user is preselected.
    existente->addItem(QString());
    // DISTINCT lists a code once even if T_USERS holds several rows for it.
    QSqlQuery q = session.exec(QStringLiteral("SELECT DISTINCT CDUSU FROM T_USERS ORDER BY CDUSU"));
    while (q.next()) {
        de->addItem(q.value(0).toString());
        existente->addItem(q.value(0).toString());
    }
    rbNovo = new QRadioButton(QStringLiteral("Novo"), this);
    rbNovo->setObjectName(QStringLiteral("rbNovo"));
    rbNovo->setChecked(true);
    rbExistente = new QRadioButton(QStringLiteral("Existente"), this);
    rbExistente->setObjectName(QStringLiteral("rbExistente"));
    novo = new QLineEdit(this);
    novo->setObjectName(QStringLiteral("novo"));
    novo->setMaxLength(10);
    form->addRow(QStringLiteral("Copiar de..."), de);
    form->addRow(rbNovo, novo);
    form->addRow(rbExistente, existente);
    lay->addLayout(form);
    btnCopiar = new QPushButton(QStringLiteral("Copiar"), this);
    btnCopiar->setObjectName(QStringLiteral("btnCopiar"));
    lay->addWidget(btnCopiar);
    // textEdited fires only for the user's editing, so the setText inside does not call this
    // again.
    connect(novo, &QLineEdit::textEdited, this, [this](const QString &t) {
        novo->setText(t.toUpper());
        rbNovo->setChecked(true);
    });
    connect(existente, &QComboBox::activated, this, [this] { rbExistente->setChecked(true); });
    connect(btnCopiar, &QPushButton::clicked, this, &Tf_CopyUsuarios::btnCopiarClick);
}

void Tf_CopyUsuarios::btnCopiarClick()
{
    const QString destino = rbNovo->isChecked() ? novo->text().trimmed() : existente->currentText().trimmed();
    if (destino.isEmpty()) {
        MensagemOK(QStringLiteral("Informe o nome do usuário de destino!"));
        (rbNovo->isChecked() ? static_cast<QWidget *>(novo) : existente)->setFocus();
        return;
    }
    // Only 1 goes on to the copy; after another answer the dialog stays open with its fields as
    // they were.
    if (MensagemSimNao(QStringLiteral("Confirma Cópia?")) != 1)
        return;
    try {
        m_contas.CopiarDireitos(de->currentText(), destino);
    } catch (const Error &e) {
        // A failed copy leaves the dialog open, so the choice can be changed and tried again.
        MensagemOK(e.message());
        return;
    }
    MensagemOK(QStringLiteral("Direitos e Permissões copiados com sucesso!"));
    accept();
}

} // namespace vx::app
