#pragma once

#include "core/util/QtForward.h"
#include "stock/inventory/ReservasDeProdutos.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

class CamposDeCodigo;

// "Reserva de Produtos": the reservations by requesting store, product,
// requesting user, period and status; prints the list, cancels one, and
// opens the registration of a new batch.
class TF_ReservaProd : public QDialog
{
public:
    explicit TF_ReservaProd(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    void Listar();   // "OK"
    void Cancelar(); // the current reservation
    void Imprimir();
    const QList<ReservaListada> &Reservas() const { return m_reservas; }

    QLineEdit *cbemp3 = nullptr, *cbemp4 = nullptr, *Edit3 = nullptr, *ini3 = nullptr, *fin3 = nullptr;
    QLabel *lbemp3 = nullptr, *lbemp4 = nullptr;
    QComboBox *cbusu = nullptr, *cbst = nullptr;
    QPushButton *BitBtn5 = nullptr, *BitBtn6 = nullptr, *BitBtn2 = nullptr, *BitBtn4 = nullptr, *BitBtn3 = nullptr;
    QTableWidget *DBGrid1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void mostrar();

    shell::IContextoDoMenu &m_contexto;
    CamposDeCodigo *m_campos = nullptr;
    QList<ReservaListada> m_reservas;
};

// "Cadastro de Reserva de Produto": a batch of reservations the logged
// store makes for a requesting store.
class TF_ReservProd : public QDialog
{
public:
    explicit TF_ReservProd(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    void Adicionar(); // "+"
    void Enviar();
    const QList<LinhaReservada> &Lista() const { return m_lista; }
    qint64 LoteGravado() const { return m_lote; }

    QLabel *LbEmp = nullptr, *lbdt = nullptr, *lbemp3 = nullptr, *lb_produto = nullptr, *UND = nullptr,
           *lbsaldo = nullptr;
    QComboBox *cbusu = nullptr, *cbempcad = nullptr;
    QLineEdit *cbemp3 = nullptr, *ed_produto = nullptr, *DBEdit1 = nullptr, *Ed_Obs = nullptr;
    QPushButton *Button3 = nullptr, *Button1 = nullptr, *Button2 = nullptr;
    QTableWidget *DBGrid1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void produtoDigitado();
    void quantidadeDigitada();
    void solicitanteDigitado();
    void mostrar();

    shell::IContextoDoMenu &m_contexto;
    CamposDeCodigo *m_campos = nullptr;
    std::optional<ProdutoParaReservar> m_produto;
    QList<LinhaReservada> m_lista;
    qint64 m_lote = 0;
};

} // namespace vx::stock
