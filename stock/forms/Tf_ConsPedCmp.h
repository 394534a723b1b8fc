#pragma once

#include "core/util/QtForward.h"
#include "stock/inventory/ConsultaDePedidosDeCompra.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

class CamposDeCodigo;

// "Consulta de Pedidos de Compra": orders found by their filters with the
// total of their values, printed or exported; an order's items (F5), the
// supplier's pending items (F6) and the cancellation with its reason.
class Tf_ConsPedCmp : public QDialog
{
public:
    explicit Tf_ConsPedCmp(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    void Consultar(); // "OK"
    void Imprimir();
    void Exportar();
    void Itens();     // F5
    void Pendentes(); // F6
    void Cancelar();
    const ResultadoDaConsultaDePedidos &Resultado() const { return m_resultado; }

    QLineEdit *Edit1 = nullptr, *ini = nullptr, *fin = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *nota = nullptr,
              *ped = nullptr, *obs1 = nullptr, *obs2 = nullptr, *obs3 = nullptr;
    QComboBox *cbemp = nullptr, *cbSt = nullptr, *cbord = nullptr;
    QLabel *lbTotal = nullptr, *lbMotivo = nullptr;
    QPushButton *btF2Fornecedor = nullptr; // "F2" beside "Fornecedor"
    QPushButton *btOK = nullptr, *btImprimir = nullptr, *btExcel = nullptr, *btItens = nullptr,
                *btPendentes = nullptr, *btCancelar = nullptr, *btFechar = nullptr;
    QTableWidget *grade = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void mostrar();
    void linhaAtual();
    const PedidoConsultado *atual() const;

    shell::IContextoDoMenu &m_contexto;
    CamposDeCodigo *m_campos = nullptr;
    ResultadoDaConsultaDePedidos m_resultado;
};

// "Pedido de Compra Nº …": the items of one order.
class TF_ItsPdc : public QDialog
{
public:
    TF_ItsPdc(shell::IContextoDoMenu &contexto, qint64 nrreq, QWidget *parent = nullptr);
    QTableWidget *grade = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// "Itens Pendente": what the supplier still owes, with its printout.
class Tfrmitenspendente : public QDialog
{
public:
    Tfrmitenspendente(shell::IContextoDoMenu &contexto, qint64 cdfor, qint64 empfor, QWidget *parent = nullptr);
    void Imprimir();
    const QList<ItemPendenteDoFornecedor> &Itens() const { return m_itens; }
    QTableWidget *grade = nullptr;
    QPushButton *btImprimir = nullptr, *btSair = nullptr;

private:
    shell::IContextoDoMenu &m_contexto;
    FichaDoFornecedor m_fornecedor;
    QList<ItemPendenteDoFornecedor> m_itens;
};

} // namespace vx::stock
