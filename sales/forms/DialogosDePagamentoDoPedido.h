#pragma once

#include "core/util/Currency.h"
#include "core/util/QtForward.h"

#include <QDialog>

namespace vx {
class Session;
}

namespace vx::sales {

// "Detalhamento Venda Nr.: …": the payment types of one sale of one
// company with their values and instalments. Read-only; Esc closes.
class Tf_detpgvenda final : public QDialog
{
    Q_OBJECT
public:
    Tf_detpgvenda(Session &session, QWidget *dono = nullptr);
    // Reads the order's payments and shows the dialog modally.
    int Execute(qint64 nrven, qint64 empresa);

    QTableWidget *DBGrid1 = nullptr;

protected:
    // Opened by its class name, the order and its company come as the
    // properties "pedido" and "empresa"; it reads them when shown.
    void showEvent(QShowEvent *event) override;

private:
    void carregar(qint64 nrven, qint64 empresa);

    Session &m_session;
    bool m_carregado = false;
};

// "Pagamentos Parciais para o Pedido": the partial payments of an order of
// one company, what was paid and what is still owed.
class Tf_pagamentos final : public QDialog
{
    Q_OBJECT
public:
    Tf_pagamentos(Session &session, QWidget *dono = nullptr);
    // Fills the list and the totals for the order and its total.
    void Carregar(qint64 nrven, qint64 empresa, Currency totalDaVenda);

    QTableWidget *DBGrid1 = nullptr;
    QLabel *TotalVenda = nullptr;
    QLabel *lbTotalPago = nullptr;
    QLabel *Devedor = nullptr;

private:
    Session &m_session;
};

} // namespace vx::sales
