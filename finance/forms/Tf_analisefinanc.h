#pragma once

#include "core/util/QtForward.h"
#include "finance/receivables/AnaliseFinanceira.h"

#include <QDialog>

#include <functional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

class Tf_inffinanc;

// "Análise Financeira": the trial balance of the chart of accounts, the
// statement of the cash-book entries of an account, and the cash flow by day
// or by month, each computed for this screen's request alone.
class Tf_analisefinanc final : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_analisefinanc(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    // " Balancete de Contas "
    QComboBox *cbEmpresaBal, *cbContaBal;
    QLabel *lbEmpresaBal, *lbCustoOperacional, *lbContaRestrita;
    QLineEdit *iniBal, *finBal;
    QPushButton *btnOkBal, *btnExcelBal, *btnImprimirBal, *btnFecharBal, *btnAntBal, *btnProxBal;
    QTableWidget *gridBal;
    // " Extrato de Contas D/C "
    QComboBox *cbEmpresaExt, *cbPortador;
    QLabel *lbEmpresaExt, *lbConta, *lbLancamentos, *lbCreditos, *lbDebitos, *lbSaldo;
    QLineEdit *edtConta, *iniExt, *finExt, *edtDocumento, *edtHistorico;
    QPushButton *btnConta, *btnConsultarExt, *btnExcelExt, *btnImprimirExt, *btnFecharExt, *btnAntExt, *btnProxExt;
    QTableWidget *gridExt;
    // " Fluxo de Caixa "
    QLineEdit *iniFlx, *finFlx;
    QComboBox *cbEmpresaFlx;
    QCheckBox *ckConsolidado;
    QPushButton *btnConsultarFlx, *btnSairFlx, *btnImprimirFlx, *btnExcelFlx, *btnAntFlx, *btnProxFlx;
    QTabWidget *pgFluxo;
    QTableWidget *gridDiario, *gridMensal;
    QLabel *lbCreditosFlx, *lbDebitosFlx, *lbSaldoFlx;

    // How the day detail is shown (tests replace it): exec by default.
    std::function<void(Tf_inffinanc &)> mostrarDetalhe;

    const Balancete &balancete() const { return m_balancete; }
    const Extrato &extrato() const { return m_extrato; }
    const FluxoDeCaixa &fluxo() const { return m_fluxo; }

    void btnOkBalClick();
    void btnConsultarExtClick();
    void btnExcelExtClick();
    void btnConsultarFlxClick();
    void btnImprimirClick();
    void DetalharDia(int linha, int coluna);

protected:
    void showEvent(QShowEvent *e) override;

private:
    void deslocar(QLineEdit *a, QLineEdit *b, int meses, const std::function<void()> &depois);
    void contaDoExtrato();
    void declararTeclas();
    void paginaMudou(int pagina);

    shell::IContextoDoMenu &m_contexto;
    Balancete m_balancete;
    Extrato m_extrato;
    FluxoDeCaixa m_fluxo;
    bool m_mensal = false;
    bool m_consolidado = true;
    // Whether each page has run its query since the screen opened.
    bool m_balanceteAberto = false, m_extratoAberto = false, m_fluxoAberto = false;
};

} // namespace vx::finance::forms
