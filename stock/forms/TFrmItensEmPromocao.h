#pragma once

#include "core/util/QtForward.h"
#include "stock/products/ItensEmPromocao.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// "Itens Em Promocao": how promoted items sold in a period, with the
// drill-downs by customer, order, salesperson and promotion, and a new
// validity for the promotions of the chosen items.
class TFrmItensEmPromocao : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmItensEmPromocao(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);

    void ConsultarClick();
    void Detalhar(DetalheDaPromocao qual);
    void NovaValidadeClick();

    QLineEdit *medtini = nullptr, *medtfin = nullptr, *EdtDescIt = nullptr, *edt3 = nullptr, *Edit7 = nullptr,
              *edt4 = nullptr, *Edit9 = nullptr;
    QComboBox *cbstatus = nullptr;
    QCheckBox *chkPreco = nullptr;
    QPushButton *btnFornecedor = nullptr, *btnGrupo = nullptr, *btnSubgrupo = nullptr; // "F2"
    QPushButton *btnConsultar = nullptr, *btnVendedores = nullptr, *btnClientes = nullptr, *btnPedidos = nullptr,
                *btnPromocao = nullptr, *btnNovaValidade = nullptr, *btnExcel = nullptr, *btnFechar = nullptr;
    QTableWidget *DBGrid1 = nullptr;

private:
    FiltroDosItensEmPromocao filtro() const;

    shell::IContextoDoMenu &m_ctx;
    QList<ItemEmPromocao> m_itens;
};

} // namespace vx::stock
