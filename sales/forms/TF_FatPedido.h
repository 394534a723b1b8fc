#pragma once

#include "core/util/QtForward.h"
#include "sales/orders/expedition/FaturamentoDePedidos.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// "Faturamento de Pedidos": an order of the logged company turned into
// receivable titles. Mode 0 (menu) takes order after order; mode 1 (the
// pending orders and the title conference) loads the order given and closes
// after one confirmation.
class TF_FatPedido final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_FatPedido(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);

    // Mode 1: the order number goes into `edit1` and the form's Tag is 1.
    Q_INVOKABLE void AbrirPedido(qint64 nrven);

    void CarregarPedido();         // "Ok" or leaving the order field
    void ParcelasDaCondicao();     // leaving the condition combo
    void ParcelasPorPlano();       // "OK" of "Faturamento" or leaving "Primeiro Vencimento"
    void TrocarCliente();          // "F2"
    void PesquisarOF();            // "F4"
    void OFExit();                 // leaving "O.F"
    void Confirmar();              // "Confirmar"
    void NotaDoTituloEditada(int linha);

    QLineEdit *edit1, *edEmissao, *edCliente, *edPgto, *edPedidoCompra, *edPeso, *edTotal, *edUsuario, *edFaturado;
    QLineEdit *edFaturar, *edNota, *edOF, *edPrimeiroVenc;
    QComboBox *cbCondicao, *cbPortador;
    QSpinBox *spParcelas, *spIntervalo;
    QPushButton *btOk, *btF2, *btF4, *btPlano, *btConfirmar, *btSair;
    QTableWidget *gradeTitulos, *gradeParcelas;
    int Tag = 0;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override; // F4 let go in "O.F", leaving the condition

private:
    void limpar();
    void mostrarTitulos();
    void mostrarParcelas(const QList<expedicao::ParcelaDoFaturamento> &parcelas);
    QList<expedicao::ParcelaDoFaturamento> parcelasDaGrade() const;
    Currency valorAFaturar() const;

    shell::IContextoDoMenu &m_contexto;
    std::optional<expedicao::PedidoParaFaturar> m_pedido;
    QList<expedicao::TituloDoPedido> m_titulos;
    bool m_mostrando = false;
};

} // namespace vx::sales
