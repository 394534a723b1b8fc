#pragma once

#include "core/util/QtForward.h"
#include "finance/payables/OperacoesDoCaixa.h"

#include <QDialog>

#include <functional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// "Transferência Entre Portadores": a debit on one carrier and company and
// a credit on another, both marked as a transfer, in one transaction.
class Tf_transferirCarteira final : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_transferirCarteira(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~Tf_transferirCarteira() override;

    QComboBox *cbemp, *stDescProtador, *cbEmpCred, *cbban;
    QLineEdit *DBEdit3, *DBEdit1, *DBEdit2;
    QLabel *st_conta;
    QPushButton *BitBtn1, *BitBtn2, *SpeedButton1;
    // The opening question "Deseja Fazer Transferência De Carteira???" under "Atenção".
    std::function<bool()> perguntaDaCarteira;

    void stDescProtadorExit();
    void DBEdit1Exit();
    void pesquisarConta(); // "F2": the analytic accounts
    void BitBtn1Click(); // Confirmar
    bool daCarteira() const { return m_daCarteira; }

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void encherCredito(int exceto);
    std::optional<Portador> escolhido(QComboBox *combo) const;

    shell::IContextoDoMenu &m_contexto;
    QList<Portador> m_portadores;
    bool m_daCarteira = false;
    bool m_mostrado = false;
    bool m_avisandoConta = false;
};

} // namespace vx::finance::forms
