#pragma once

#include "core/procedures/BillingProcedures.h"
#include "core/util/QtForward.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// "Faturamento Por Grupo": the takings of each stock group in a period, of
// one store and salesperson or all, with their sums, chart and printout.
class Tf_ConsFatGrupo : public QDialog
{
public:
    explicit Tf_ConsFatGrupo(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    void btnOKClick();
    void btnGraficoClick();
    void btnImprimirClick();
    const QList<procedures::FatGrupoLinha> &Linhas() const { return m_linhas; }

    QComboBox *cbEmpresa = nullptr, *cbVendedor = nullptr;
    QLineEdit *edtIni = nullptr, *edtFin = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    QLabel *lbQtde = nullptr, *lbTotal = nullptr, *lbPeso = nullptr;
    QPushButton *btnOK = nullptr, *btnGrafico = nullptr, *btnImprimir = nullptr, *btnExcel = nullptr, *btnFechar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    shell::IContextoDoMenu &m_contexto;
    QList<procedures::FatGrupoLinha> m_linhas;
    Currency m_qtde, m_total, m_peso;
    int m_marcada = -1; // the marked column title
};

} // namespace vx::sales
