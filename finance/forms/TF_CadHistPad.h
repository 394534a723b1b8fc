#pragma once

#include "core/util/QtForward.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// "CADASTRO DE HISTÓRICO PADRONIZADO": the standard history texts that the
// chart of accounts names by number.
class TF_CadHistPad final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_CadHistPad(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TF_CadHistPad() override;

    QLineEdit *Edit1;   // Código
    QLineEdit *DBEdit2; // the text
    QPushButton *BitBtn1, *BitBtn2, *BitBtn5, *SpeedButton1;

    void Edit1Exit();
    void BitBtn2Click(); // Salvar
    void novo();

protected:
    void showEvent(QShowEvent *e) override;

private:
    shell::IContextoDoMenu &m_contexto;
    int m_codigo = 0;
    bool m_digitado = false; // the text typed since it was loaded
};

} // namespace vx::finance::forms
