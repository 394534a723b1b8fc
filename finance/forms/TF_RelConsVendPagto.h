#pragma once

#include "core/util/QtForward.h"
#include "finance/payables/FaturamentoPorTipo.h"

#include <QDialog>

#include <optional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// "Relatório Vendedor/Tipo Pagamento": the register payments of the sales
// effected in the period by salesperson and payment type, previewed or
// exported.
class TF_RelConsVendPagto final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_RelConsVendPagto(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TF_RelConsVendPagto() override;

    QComboBox *cbemp, *cbven;
    QLineEdit *ini, *fin;
    QPushButton *BitBtn1, *BitBtn3, *BitBtn2;  // Visualizar, Excel, Fechar

    void BitBtn1Click();
    void BitBtn3Click();
    // The salespeople of the chosen company (all, with "< Todas >").
    void EncherVendedores();

protected:
    void showEvent(QShowEvent *e) override;

private:
    // The rows of the filters; none (with the message shown) when they are wrong.
    std::optional<QList<FaturamentoDoVendedor>> consultar();

    shell::IContextoDoMenu &m_contexto;
    bool m_mostrado = false;
};

} // namespace vx::finance::forms
