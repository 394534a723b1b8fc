#pragma once

#include "core/util/QtForward.h"
#include "sales/optical/ConsultasOticas.h"

#include <QDialog>

namespace vx {
class Session;
}

namespace vx::sales {

// ".:: Pesquisa de Clientes ::.": the customer by name, trade name, tax
// number or city; `codigo` is the answer, 0 when none was taken.
class TF_PesquisaCliente : public QDialog
{
public:
    explicit TF_PesquisaCliente(Session &session, QWidget *parent = nullptr);
    qint64 codigo = 0;
    void Pesquisar();

    QLineEdit *nome, *fanta, *cpf, *cid;
    QTableView *grade;
    QPushButton *Confirma, *Fechar;

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void tomar();
    Session &m_session;
    QStandardItemModel *m_modelo;
    QList<otica::ClienteEncontrado> m_achados;
};

// "Reservas": who holds the product in open orders, and what stays free of
// the balance shown in the search.
class TF_ReservaDaOtica : public QDialog
{
public:
    TF_ReservaDaOtica(Session &session, qint64 cditem, Currency saldoAtual, QWidget *parent = nullptr);
    QTableView *grade;
    QLabel *saldo, *reservado, *disponivel;
};

// "Item entre Pedidos": the orders holding the product in one status, per
// order and per seller.
class TFrmItensEntrePedidos : public QDialog
{
public:
    TFrmItensEntrePedidos(Session &session, qint64 cditem, const QString &descricao, QWidget *parent = nullptr);
    void Processar();

    QLabel *lblCodigo, *lblDescricao, *lblTotal, *lblSaldo;
    QLineEdit *EditInicial, *EditFinal;
    QRadioButton *naoEfetivados, *efetivados, *orcamento;
    QTableView *pedidos, *vendedores;

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    // Not blank and no valid dd/mm/yyyy day.
    static bool DataIncompleta(const QLineEdit *e);

    Session &m_session;
    qint64 m_cditem;
    QStandardItemModel *m_pedidos, *m_vendedores;
    // The rows the orders grid shows, for the balance of the current one.
    QList<otica::ItemNoPedido> m_linhas;
    bool m_julgandoData = false;
};

} // namespace vx::sales
