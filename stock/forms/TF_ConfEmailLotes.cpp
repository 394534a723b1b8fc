/*
 * Builds a settings dialog whose fields come from the declarations of ConfiguracaoDoEmailDeLotes:
 * SettingsForm loads them while the dialog is built, Salvar() stores them, and the save button
 * closes the dialog as accepted when Salvar() returns true.
 */
#include "stock/forms/TF_ConfEmailLotes.h"

#include "core/ui/WidgetDialogService.h"
#include "core/ui/SettingsForm.h"
#include "core/util/Error.h"
#include "stock/forms/CamposDoEstoque.h"
#include "stock/inventory/LotesDeCaixas.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

TF_ConfEmailLotes::TF_ConfEmailLotes(shell::IContextoDoMenu &, QWidget *parent) : QDialog(parent)
{
    setObjectName(u"F_ConfEmailLotes"_s);
    setWindowTitle(u"Configuração do E-mail de Lotes"_s);
    auto *v = new QVBoxLayout(this);
    campos = new SettingsForm(ConfiguracaoDoEmailDeLotes::declarations(), this);
    campos->setObjectName(u"campos"_s);
    v->addWidget(campos);
    auto *b = new QHBoxLayout;
    b->addStretch();
    btnSalvar = BotaoNaBarra(this, b, "btnSalvar", u"&Salvar"_s);
    btnFechar = BotaoNaBarra(this, b, "btnFechar", u"&Fechar"_s);
    v->addLayout(b);
    campos->load();
    connect(btnSalvar, &QPushButton::clicked, this, [this] {
        if (Salvar())
            accept();
    });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

// An Error from save() becomes a message and a false result, so the dialog stays open for another
// try. Exceptions of other types pass through to the caller.
bool TF_ConfEmailLotes::Salvar()
{
    try {
        campos->save();
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
    MensagemOK(u"Configuração do e-mail gravada."_s);
    return true;
}

} // namespace vx::stock
