#pragma once

#include "core/util/QtForward.h"
#include "finance/forms/TelaDaFinanca.h"
#include "finance/receivables/AnaliseFinanceira.h"

namespace vx::finance::forms {

// "Balancete - Receitas e Despesas": the total of every account of the
// chart over a period, level by level, computed for this request alone,
// with the operational-cost and restricted totals; printed and exported.
class TF_ConsRelRecPag final : public TelaDaFinanca
{
    Q_OBJECT
public:
    explicit TF_ConsRelRecPag(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    QComboBox *cbemp, *cbcta;
    QLabel *lbEmp1, *LbTotalCO, *LbTotalRest;
    QLineEdit *ini, *fin;
    QPushButton *BitBtn4, *btImprimir, *BitBtn3, *BitBtn2;
    QTableWidget *DBGrid1;

    void BitBtn4Click();
    void btImprimirClick();

    const Balancete &balancete() const { return m_balancete; }

protected:
    void aoAbrir() override;

private:
    void esvaziar();
    void mostrarTotais();

    Balancete m_balancete;
    // The period the figures on the grid were read for, which the printout
    // names whatever the dates read by then.
    QString m_periodo;
};

} // namespace vx::finance::forms
