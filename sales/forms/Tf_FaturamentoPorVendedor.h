#pragma once

#include "core/procedures/BillingProcedures.h"
#include "core/util/QtForward.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// "Desempenho de Vendas": today's salespeople ranked by what they sold. An
// administrator, or whoever may see the whole ranking, sees everyone of
// every company; anyone else first confirms who they are and sees only
// themselves, in the logged company. A salesperson who types his password
// brings the commission account up to date and sees his balance.
class Tf_FaturamentoPorVendedor : public QDialog
{
public:
    explicit Tf_FaturamentoPorVendedor(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    // On show: the ranking as the user may see it.
    void Abrir();
    // "Confirmar" of "Sua Comissão".
    void btnComissaoClick();
    void btnGraficoClick();
    const QList<procedures::VendasDoVendedorLinha> &Linhas() const { return m_linhas; }

    QTableWidget *DBGrid1 = nullptr;
    QLabel *lbVendedor = nullptr;
    QLineEdit *edtSenha = nullptr;
    QPushButton *btnComissao = nullptr, *btnGrafico = nullptr, *btnFechar = nullptr;

    // The salesperson confirmation succeeded, and whom it let through.
    bool PassouSenha = false;
    QString vendedor;
    int tipoven = 0;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void mostrar();
    void linhaAtual();

    shell::IContextoDoMenu &m_contexto;
    QList<procedures::VendasDoVendedorLinha> m_linhas;
    // The salesperson shown (the current row's).
    qint64 m_cdven = 0;
    QString m_deven;
    // The chart colour counter; it carries on from one chart to the next.
    int m_cores = 0;
};

} // namespace vx::sales
