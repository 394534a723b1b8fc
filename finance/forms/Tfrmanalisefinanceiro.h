#pragma once

#include "core/util/QtForward.h"
#include "finance/receivables/AnaliseFinanceira.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// "Análise Financeiro": the cash flow of a range by day or by month, what
// was settled ("Consolidado") or the forecast, with the running balance;
// printed or exported. Computed for this screen's request alone.
class Tfrmanalisefinanceiro final : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrmanalisefinanceiro(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~Tfrmanalisefinanceiro() override;

    QComboBox *cbemp;
    QLineEdit *ini, *fin;
    QCheckBox *CheckBox1;  // Consolidado
    QTabWidget *PageControl1;
    QTableWidget *gridDiario, *gridMensal;
    QPushButton *BitBtn1, *BitBtn3, *BitBtn4, *BitBtn2;  // Consultar, Imprimir, Excel, Sair

    const FluxoDeCaixa &fluxo() const { return m_fluxo; }

    void Consultar();
    void BitBtn3Click();
    void BitBtn4Click();
    // The companies, again at each drop-down.
    void EncherEmpresas();

private:
    bool mensal() const;
    QTableWidget *gradeAtiva() const;

    shell::IContextoDoMenu &m_contexto;
    FluxoDeCaixa m_fluxo;
    bool m_consolidado = true;
    // The company and period of the last consultation, as the rows on
    // screen were read for them: the print names these, not what the boxes
    // hold since.
    QString m_empresaConsultada, m_iniConsultado, m_finConsultado;
    // The grid's row counter: 1 when the form opens, never reset.
    int m_zebrado = 1;
    // The prints' row switch: the next row printed is silver; never reset.
    bool m_prateada = false;
};

} // namespace vx::finance::forms
