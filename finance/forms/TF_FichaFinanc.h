#pragma once

#include "core/util/QtForward.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// "Ficha Financeira do Cliente": a customer's orders, titles and cheques
// with what each owes at a base date, previewed. The caller puts the
// customer's code in "Cliente" (property "cliente") before showing it.
class TF_FichaFinanc final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_FichaFinanc(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    QLineEdit *ini, *fin, *Cliente;
    QComboBox *cbTipoData, *cbComparacao, *cbCidade, *cbVendedor;
    QDateEdit *DataBase;
    QCheckBox *ckAberto, *ckPedidos, *ckTitulos, *ckCheques, *ckSumirPadrao, *ckCartoes;
    QRadioButton *rbClienteVencto, *rbBairroCliente;
    QPushButton *btnCliente, *btnVisualizar, *btnFechar;

    void btnVisualizarClick();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void declararTeclas();
    shell::IContextoDoMenu &m_contexto;
};

} // namespace vx::finance::forms
