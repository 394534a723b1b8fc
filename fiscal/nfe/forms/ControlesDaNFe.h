#pragma once

// Small builders the NF-e issuing screens share for their named controls.

#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/LiberacaoDeSupervisor.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TeclasDaTela.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <optional>

namespace vx::nfe::controles {

using ui::controles::botao;
using ui::controles::campo;

// The row of the two models an issued-note screen works on, "rbNFe" and
// "rbNFCe", added to `raiz`; the first named is the one checked.
inline void escolhaDoModelo(QWidget *dono, QBoxLayout *raiz, bool nfePrimeiro, QRadioButton *&rbNFe,
                            QRadioButton *&rbNFCe)
{
    auto *modelos = new QHBoxLayout;
    rbNFe = new QRadioButton(QStringLiteral("NF-e"), dono);
    rbNFe->setObjectName(QStringLiteral("rbNFe"));
    rbNFCe = new QRadioButton(QStringLiteral("NFC-e"), dono);
    rbNFCe->setObjectName(QStringLiteral("rbNFCe"));
    (nfePrimeiro ? rbNFe : rbNFCe)->setChecked(true);
    modelos->addWidget(nfePrimeiro ? rbNFe : rbNFCe);
    modelos->addWidget(nfePrimeiro ? rbNFCe : rbNFe);
    QWidget::setTabOrder(nfePrimeiro ? rbNFe : rbNFCe, nfePrimeiro ? rbNFCe : rbNFe);
    modelos->addStretch();
    raiz->addLayout(modelos);
}

// A box of the screen's form under `rotulo`, starting with `valor`, its keys
// seen by the screen's event filter.
inline QLineEdit *campoDoFormulario(QWidget *dono, QFormLayout *form, const char *nome, const QString &rotulo,
                                    const QString &valor = {})
{
    QLineEdit *e = ui::controles::campoObservado(dono, nome);
    e->setText(valor);
    form->addRow(rotulo, e);
    return e;
}

// The issued-note screens' layout box "ComboBox1" under `rotulo`: the
// versions "3.10", "2.00" and "4.00", showing the configured one (the
// configuration row's VERSAONFE; 4.00 when it is blank).
inline void mostrarVersao(QComboBox *caixa, const QString &configurada)
{
    const QString versao = configurada.trimmed();
    caixa->setCurrentText(versao.isEmpty() ? QStringLiteral("4.00") : versao);
}

inline QComboBox *caixaDaVersao(QWidget *dono, QFormLayout *form, const QString &rotulo, const QString &configurada)
{
    auto *c = new QComboBox(dono);
    c->setObjectName(QStringLiteral("ComboBox1"));
    c->setEditable(true);
    c->addItems({QStringLiteral("3.10"), QStringLiteral("2.00"), QStringLiteral("4.00")});
    mostrarVersao(c, configurada);
    form->addRow(rotulo, c);
    return c;
}

// What is typed shows in upper case, the cursor where it was.
inline void emMaiusculas(QLineEdit *e)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        const int pos = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(pos);
    });
}

// The supervisor's release in its mode 4 (a code and password, no amount)
// under `titulo`; a check that cannot run is shown and counts as refused.
inline bool liberadoComSenha(shell::IContextoDoMenu &contexto, const QString &titulo)
{
    shell::PedidoDeLiberacao pedido;
    pedido.modo = 4;
    pedido.titulo = titulo;
    pedido.esconderInformado = true;
    try {
        return contexto.Dialogos().LiberaDesconto(pedido).ok;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
}

// The edits lose the focus while a window goes: their exit handlers must
// not run on a half-destroyed screen.
inline void desligarDosFilhos(QObject *tela)
{
    for (QObject *filho : tela->findChildren<QObject *>())
        filho->disconnect(tela);
}

// The input box of a rate or an amount: a "." typed is its comma, as in
// the screens' number fields and cells. The answer; nothing when cancelled.
inline std::optional<QString> pedirValor(QWidget *dono, const QString &titulo, const QString &pergunta,
                                         const QString &inicial)
{
    QInputDialog d(dono);
    d.setWindowTitle(titulo);
    d.setLabelText(pergunta);
    d.setTextValue(inicial);
    if (auto *caixa = d.findChild<QLineEdit *>())
        ui::TeclasDaTela::de(&d).decimal(caixa);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return d.textValue();
}

} // namespace vx::nfe::controles
