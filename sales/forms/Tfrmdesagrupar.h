#pragma once

#include "core/util/QtForward.h"
#include "sales/orders/expedition/DesagrupamentoDePedidos.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// "Cancelar Agrupamento": the grouped order of the number and the company
// chosen is cancelled and the orders it absorbed come back open.
class Tfrmdesagrupar final : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrmdesagrupar(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);

    void ednpedidoEnter();          // Enter in "Nº Pedido"
    void btnCancelarAgrupamento();  // "Cancelar Agrupamento"

    QLineEdit *ednpedido;
    QComboBox *cbEmpresa;           // "Cadastro:"
    QTabWidget *abas;
    QTableWidget *gradeAgrupado, *gradeOriginais;
    QLabel *lbTotalItens, *lbDesconto, *lbTotal, *lbComissao;
    QPushButton *btCancelar, *btFechar;
    QFrame *pnRodape;               // the notice and the buttons

private:
    void reiniciar();
    void mostrar(const expedicao::AgrupamentoLido &a);

    shell::IContextoDoMenu &m_contexto;
    std::optional<expedicao::AgrupamentoLido> m_lido;
};

} // namespace vx::sales
