#pragma once

#include "core/util/QtForward.h"
#include "sales/forms/ComunsDaExpedicao.h"
#include "sales/orders/expedition/EntregaImediata.h"

#include <QSize>
#include <QWidget>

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
    ~Tfrmbaixaimed() override;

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
    QPushButton *btOK, *btConfirmar, *btFechar, *btCliente; // btCliente: "F2", the customer lookup
    QFrame *pnRodape;
    PerguntaDeTexto pergunta;

    // A letter typed in the item list: the first item whose description
    // begins with it, ignoring case, becomes the current one.
    void IrParaALetra(QChar letra);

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

// The hand-over screen laid out for a 1024 × 768 monitor, scaled to the one
// it opens on: by its height first when that is not 768, then by the width
// variant of the monitor (1280 × 800, 1440 or 1366 wide).
void EscalarParaOMonitor(QWidget *tela, QSize monitor);

} // namespace vx::sales
