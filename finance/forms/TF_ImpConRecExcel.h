#pragma once

#include "core/util/QtForward.h"
#include "finance/receivables/MensalidadesDeSocios.h"

#include <QWidget>

#include <functional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// "Gerar Contas a Receber por uma planilha do excel" (a tab of the main
// form): the month's fee title for each active member chosen, and the
// settlement of the fees of the members a spreadsheet (.xlsx or CSV) names
// as having paid.
class TF_ImpConRecExcel final : public QWidget
{
    Q_OBJECT
public:
    explicit TF_ImpConRecExcel(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TF_ImpConRecExcel() override;

    QTabWidget *PageControl1;
    // "Gerar Contas a Receber"
    QLabel *lbTitulo, *lbtotalcli, *lbtotalrec, *lbAguarde;
    QProgressBar *progresso;
    QLineEdit *edtNomeRec, *edtDocRec, *edtRefREC, *edtValorRec, *edtFiltCPF, *edtFiltRef, *edtFiltNome;
    QPushButton *BitBtn6, *SpeedButton1, *btnLimpar, *btnProcessar, *btnSair, *BitBtn5;
    QTableWidget *DBGrid1;
    // "Importar Contas Recebidas"
    QLineEdit *edtCaminhoDaPasta, *edtFiltNomeRecb;
    QComboBox *cbFiltCad, *cbFiltRecB, *cbFiltlanc;
    QPushButton *BitBtn3, *BtnLerExcel, *BitBtn2, *BitBtn1, *BitBtn7;
    QLabel *lbTotaPlan;
    QTableWidget *DBGrid2;
    // The field panels at the top of each page and the bottom ones.
    QFrame *pnCampos, *pnRodape, *pnPlanilha, *pnRodapePlanilha;

    // The file chosen by "..." (tests replace it).
    std::function<QString()> escolherArquivo;

    const QList<SocioDaCobranca> &socios() const { return m_socios; }
    const QList<LinhaDaPlanilhaDeSocios> &planilha() const { return m_planilha; }

    void BitBtn6Click();      // Consultar
    void SpeedButton1Click(); // x
    void btnLimparClick();
    void btnProcessarClick(); // Gerar Cobrança
    void BitBtn5Click();      // the member list's filter
    void BitBtn3Click();      // the file
    void BtnLerExcelClick();
    void BitBtn7Click();      // the sheet list's filter
    void BitBtn2Click();      // Importar

private:
    void mostrarSocios();
    void mostrarPlanilha();
    AutorDaCobranca autor() const;
    void sair();

    shell::IContextoDoMenu &m_contexto;
    QList<SocioDaCobranca> m_socios;
    QList<int> m_sociosVisiveis;  // indexes into m_socios, as the filter shows them
    QList<LinhaDaPlanilhaDeSocios> m_planilha;
    QList<int> m_planilhaVisivel;
};

} // namespace vx::finance::forms
