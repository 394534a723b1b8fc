#pragma once

#include "core/util/QtForward.h"

#include <QWidget>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

class ListaDeLinhas;
class TCustomListBox;

// "F_TesteViewCliente" (route "TesteMVC"): the trial of the controller layer
// and of the counter's line list. On "PDV" items are looked up and stacked
// with a running subtotal; on "Controller" the customers are listed and one
// is renamed through the controller, the company taken from the grid row.
// Everything sits on one borderless panel, so a host can show it inside.
class TF_TesteViewCliente final : public QWidget
{
    Q_OBJECT
public:
    explicit TF_TesteViewCliente(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~TF_TesteViewCliente() override;

    void CodigoExit();
    void QuantidadeExit();
    void ProdutosClick();
    void CancelarExit();
    void LimparClick();
    void ClientesClick();
    void SalvarClick();

    QTabWidget *PageControl = nullptr;
    QWidget *PnlMVC = nullptr;
    QLineEdit *edCodigo = nullptr, *edDescricao = nullptr, *edUnd = nullptr, *edQtd = nullptr, *edUnitario = nullptr,
              *edTotal = nullptr, *edCancelar = nullptr, *edTexto = nullptr;
    QLabel *lbSubTotal = nullptr, *lbItens = nullptr;
    QPushButton *btProdutos = nullptr, *btLimpar = nullptr, *btSalvar = nullptr, *btFechar = nullptr,
                *btClientes = nullptr, *btLimparClientes = nullptr;
    TCustomListBox *Lista = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    ListaDeLinhas &linhas() { return *m_linhas; }

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void mostrarTotais();

    shell::IContextoDoMenu &m_contexto;
    ListaDeLinhas *m_linhas = nullptr;
    double m_subtotal = 0;
    int m_itens = 0;
};

} // namespace vx::sales
