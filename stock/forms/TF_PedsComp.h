#pragma once

#include "core/util/QtForward.h"
#include "stock/purchasing/PedidoDeCompra.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

class TF_PedComp;

// The goods receipt takes the order chosen in the list ("OK").
class IDestinoDoPedidoDeCompra
{
public:
    virtual ~IDestinoDoPedidoDeCompra();
    virtual void ReceberPedidoDeCompra(int nrreq, int cdemp) = 0;
};

// "Pedidos de Compra": the open orders; "Alterar" loads the chosen one into
// the order screen that opened the list, "2a. via" prints it through that
// screen (as stored when the goods receipt opened the list), "Excluir"
// deletes it, "F5 - Itens" shows its lines.
class TF_PedsComp : public QDialog
{
public:
    TF_PedsComp(shell::IContextoDoMenu &contexto, TF_PedComp *pedido, QWidget *parent = nullptr);
    // Goods-receipt mode: "Alterar" reads "OK" and hands the chosen order to
    // `recebimento`.
    void ModoRecebimento(IDestinoDoPedidoDeCompra *recebimento);

    void Pesquisar();  // "OK"
    void Alterar();
    void SegundaVia(); // "2a. via"
    void Excluir();
    void Itens();      // "F5 - Itens"
    void ProcurarFornecedor(); // F2 in "Código": the supplier lookup
    const QList<PedidoListado> &Lista() const { return m_lista; }

    QLineEdit *Codigo = nullptr, *de = nullptr, *ate = nullptr;
    QLabel *lbFornecedor = nullptr;
    QComboBox *cbempcad = nullptr;
    QCheckBox *chk40 = nullptr;
    QTableWidget *grade = nullptr;
    QPushButton *btFornecedor = nullptr, *btOK = nullptr, *btAlterar = nullptr, *btItens = nullptr, *btSegundaVia = nullptr,
                *btExcluir = nullptr, *btFechar = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    const PedidoListado *atual() const;
    void mostrar();

    shell::IContextoDoMenu &m_contexto;
    TF_PedComp *m_pedido;
    IDestinoDoPedidoDeCompra *m_recebimento = nullptr;
    QList<PedidoListado> m_lista;
};

// "ITENS DO PEDIDO DE COMPRA": every line, or only the pending ones.
class Tf_itspedcmp : public QDialog
{
public:
    Tf_itspedcmp(shell::IContextoDoMenu &contexto, int nrreq, int cdemp, QWidget *parent = nullptr);

    void Mostrar(bool pendentes);

    QRadioButton *rbTodos = nullptr, *rbPendentes = nullptr;
    QLabel *lbTotal = nullptr;
    QTableWidget *grade = nullptr;

private:
    QList<ItemDoPedidoListado> m_itens;
};

} // namespace vx::stock
