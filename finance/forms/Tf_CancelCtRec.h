#pragma once

#include "core/util/QtForward.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// "Cancelar Título" / "Ativar Título" (the caption is the mode): cancels or
// activates a receivable ("REC") or cancels a payable ("PAG") after the
// signed-in user's password, checked against its salted hash with the
// program's attempt brake.
class Tf_CancelCtRec final : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_CancelCtRec(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    int autocod = 0;
    int cdemp = 0;
    QString tipo = QStringLiteral("REC");
    bool confirmado = false;

    QLineEdit *edttit, *edtseq, *edtemissao, *edtven, *edtvalor, *edtcliente;
    QLineEdit *Edit2;  // Motivo do Cancelamento
    QLineEdit *Edit1;  // Confirme sua senha
    QPushButton *BitBtn1, *BitBtn4;

    void BitBtn1Click();

protected:
    void showEvent(QShowEvent *e) override;

private:
    shell::IContextoDoMenu &m_contexto;
};

} // namespace vx::finance::forms
