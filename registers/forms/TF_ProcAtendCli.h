#pragma once

#include "core/util/QtForward.h"
#include "registers/customers/ProcedimentosDoAtendimento.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// "Procedimento(s) realizado(s) no atendimento ao cliente": the procedures
// done in the attendance line `codatend` of company `empatend`.
class TF_ProcAtendCli final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_ProcAtendCli(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~TF_ProcAtendCli() override;

    QString codatend, empatend;

    void Edit1Exit();
    void Button1Click();
    void SpeedButton3Click();
    // Opens the procedures' register.
    void SpeedButton11Click();
    // Every technician, ordered; the operator chosen stays, the first when none is.
    void cboperadorDropDown();
    void BtSalvarClick();
    void BtFecharClick();
    const QList<ProcedimentoFeito> &Procedimentos() const { return m_feitos; }

    QLineEdit *Edit1 = nullptr;
    QLabel *lbDescricao = nullptr;
    QTableWidget *grdProcedimentos = nullptr;
    QComboBox *cboperador = nullptr;
    QRadioButton *rbEmAberto = nullptr, *rbResolvido = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *sbPesquisar = nullptr, *Button1 = nullptr, *SpeedButton3 = nullptr, *BtSalvar = nullptr,
                *BtFechar = nullptr, *SpeedButton11 = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void mostrar();
    shell::IContextoDoMenu &m_contexto;
    QList<ProcedimentoFeito> m_feitos;
};

} // namespace vx::registers
