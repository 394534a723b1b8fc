#pragma once

#include "core/util/QtForward.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/receivables/BaixaEmLote.h"

#include <QDialog>

#include <functional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

class Tf_FinalBxLote;

// "Baixa de Contas a Receber (em lote)": lists open titles with what they
// cost at the interest date, marks them, and settles ("Baixar"), changes
// the interest of ("%"), groups ("Agrupar") or registers as boletos
// ("Gerar Boletos") the marked ones.
class TF_BaixaLoteRec final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_BaixaLoteRec(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    QLineEdit *ini, *fin;
    QRadioButton *rbEmissao, *rbVencimento;
    QLineEdit *Edit1;
    QCheckBox *CheckBox2;
    QLabel *stcli;
    QComboBox *cbpor, *cbemp, *cbtpg, *cbempcad;
    QLineEdit *Edit2, *edtTitulo, *edtConta, *edtObs, *Edit3, *dtjuros;
    QPushButton *BitBtn4, *BitBtn1;
    QCheckBox *CheckBox1;
    QLabel *TotPrinc, *TotMult, *TotJur, *TotRec, *lbContTit;
    QPushButton *BitBtn2, *Button1, *btnagrupar, *btnGerarBoletos, *BitBtn3;
    QTableWidget *DBGrid1;

    // The answers a screen asks for (InputQuery) and the confirmation
    // dialog's run; tests replace them.
    Pergunta perguntar;
    std::function<int(Tf_FinalBxLote &)> executarConfirmacao;
    // The CA the online registration trusts besides the system's (tests).
    QString caDoRegistro;

    const QList<TituloDaBaixa> &titulos() const { return m_titulos; }

    void BitBtn1Click();  // OK
    void BitBtn2Click();  // Baixar
    void Button1Click();  // %
    void btnagruparClick();
    void btnGerarBoletosClick();
    void Marcar(int linha);

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void consultar();
    void mostrar();
    void totalizar();
    QList<TituloDaBaixa> marcados() const;

    shell::IContextoDoMenu &m_contexto;
    QList<TituloDaBaixa> m_titulos;
};

} // namespace vx::finance::forms
