#pragma once

#include "core/util/QtForward.h"
#include "stock/inventory/SaldosPorEmpresa.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// "Consulta de Estoque": a product's stock in every company. The opener sets
// the properties "cditem" and "empitem" (and "Tag" 1 to let the user edit
// the picking address and the minimum stock, when the user holds the
// product register's right) before showing it.
class TF_PropItens : public QDialog
{
public:
    explicit TF_PropItens(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    // Reads the product's rows and shows the dialog modally.
    int Execute(qint64 cditem, qint64 empitem);
    const QList<SaldoDaEmpresa> &Linhas() const { return m_linhas; }
    void SpeedButton1Click(const QString &endereco); // "<>" once the address was typed

    QTableWidget *DBGrid1 = nullptr;
    QLabel *lbEmpresa = nullptr;
    QPushButton *SpeedButton1 = nullptr, *btFechar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool editavel() const;
    void exigirEdicao() const;
    void carregar();
    void mostrar(int atual = 0);
    void celulaAlterada(int linha, int coluna);

    shell::IContextoDoMenu &m_contexto;
    QList<SaldoDaEmpresa> m_linhas;
    bool m_mostrando = false;
};

} // namespace vx::stock
