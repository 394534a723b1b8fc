#pragma once

#include "core/util/QtForward.h"
#include "finance/forms/TelaDaFinanca.h"
#include "finance/receivables/AnaliseFinanceira.h"

namespace vx::finance::forms {

// "Consultar Razão de Contas": the cash-book entries of one account (and
// of the accounts under a summing one) over a period, transfers listed but
// not totalled, with the count, credits, debits and balance; "RAZONETE"
// previewed and the list written to an .xlsx file.
class TF_ConsRazaoCta final : public TelaDaFinanca
{
    Q_OBJECT
public:
    explicit TF_ConsRazaoCta(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    QComboBox *edtEmp;
    QLabel *lbEmp, *lbConta, *lbLan, *lbCred, *lbDeb, *lbSaldo;
    QLineEdit *edtConta, *ini, *fin, *doc;
    QPushButton *btPesqConta, *BitBtn4, *btImprimir, *BitBtn3, *BitBtn2;
    QTableWidget *DBGrid1;

    void edtContaExit();
    void AtivaCons();
    void btImprimirClick();
    void BitBtn3Click();

    const Extrato &extrato() const { return m_extrato; }

protected:
    void aoAbrir() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void pesquisarConta();
    // The list and its four figures from `m_extrato`, one source for both.
    void mostrarExtrato();

    Extrato m_extrato;
};

} // namespace vx::finance::forms
