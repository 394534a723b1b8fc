#pragma once

#include "core/util/QtForward.h"
#include "sales/orders/expedition/BaixaDeEntregas.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// "Baixa de Entregas": an order written off alone, a load written off with
// its delivered orders ticked, or an order returned from its load with a
// reason; each confirmed by a checker's own password.
class TF_BaixaEnt final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_BaixaEnt(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~TF_BaixaEnt() override;

    void Edit1Exit();    // "Pelo Pedido": leaving the order number
    void Edit2Exit();    // "Por Romaneio": leaving the load number
    void Edit3Exit();    // "Retorno de Pedido": leaving the order number
    void BitBtn1Click(); // "Confirmar"

    QTabWidget *PageControl1;
    QLineEdit *Edit1, *edData, *edRomaneio1, *edSaida, *edPlaca, *edPeso, *edTotal, *edObsPedido;
    QLineEdit *Edit2, *edChegada, *edHora, *edKmFinal, *edObsRomaneio;
    QListWidget *lstPedidos;
    QLineEdit *Edit3, *edCliente, *edRomaneio3, *edObs1, *edObs2, *edObs3;
    QComboBox *cbParaEmp, *cbConferente;
    QLineEdit *senha;
    QPushButton *BitBtn1, *BitBtn2;

private:
    expedicao::ContextoDaBaixa contextoDaBaixa() const;
    bool conferir();

    shell::IContextoDoMenu &m_contexto;
    QList<expedicao::PedidoNoRomaneio> m_pedidosDoRomaneio;
};

} // namespace vx::sales
