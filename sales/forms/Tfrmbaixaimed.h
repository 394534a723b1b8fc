#pragma once

#include "sales/forms/ComunsDaExpedicao.h"
#include "sales/orders/expedition/EntregaImediata.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// "Entrega Imediata", in the main form's tab "Entrega": the goods a
// customer takes away at once, marked and confirmed by a checker with his
// password; the receipt is offered after the write-off.
class Tfrmbaixaimed final : public QWidget
{
    Q_OBJECT
public:
    explicit Tfrmbaixaimed(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);

    void Consultar();        // "&OK"
    void Confirmar();        // "Confirmar Entrega"
    void AlternarMarca();    // space bar or double click
    void LimparFiltros();
    void SerieDoItem();      // "D"
    void PesquisarPedido();  // F2 in the order list
    const QList<expedicao::ItemParaEntregar> &itens() const { return m_itens; }

    QLineEdit *edPedido, *edDe, *edAte, *edCliente, *edItem, *edSenha;
    QComboBox *cbVendedor, *cbConferente;
    QLabel *lbCliente, *lbPedidos, *lbItens, *lbSerie, *lbLocal;
    QTableWidget *gradePedidos, *gradeItens;
    QPushButton *btOK, *btConfirmar, *btFechar;
    PerguntaDeTexto pergunta;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    expedicao::FiltroDaEntrega filtro() const;
    void carregarItens();
    void mostrarItens();

    shell::IContextoDoMenu &m_contexto;
    QList<expedicao::PedidoParaEntregar> m_pedidos;
    QList<expedicao::ItemParaEntregar> m_itens;
    bool m_mostrando = false;
};

} // namespace vx::sales
