#pragma once

#include "core/util/QtForward.h"
#include "sales/counter/DescontoPDV.h"

#include <QDialog>

#include <optional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// "Desconto": the discount of the whole sale at the counter. The counter
// passes its sale's amounts; the answer is what the discount writes, or
// nothing when no discount was applied (refused, cancelled or Esc).
class TF_DescontoPDV final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_DescontoPDV(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    std::optional<DescontoPDV::Resultado> execute(const DescontoPDV::Venda &T_VENDAS);
    // Shows the dialog without waiting (execute without the modal loop).
    void preparar(const DescontoPDV::Venda &T_VENDAS);
    const std::optional<DescontoPDV::Resultado> &resultado() const { return m_resultado; }
    // Who released the discount (USUAUTDESC); empty when the cashier gave it.
    const QString &autorizador() const { return m_autorizador; }

    // The subtotal, base of the percentage (or Venda::ValordaVenda).
    Currency ValordaVenda;
    bool AutDesconto = false;

    QFrame *panel2;
    QLabel *Label1;
    QLineEdit *EdtDesconto;
    QRadioButton *rbValor;
    QRadioButton *rbPercentual;
    QFrame *Panel1;
    QPushButton *BitBtn1;

    void BitBtn1Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    shell::IContextoDoMenu &m_contexto;
    DescontoPDV::Venda m_venda;
    std::optional<DescontoPDV::Resultado> m_resultado;
    QString m_autorizador;
};

} // namespace vx::sales
