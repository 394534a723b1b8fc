#pragma once

#include "core/util/QtForward.h"
#include "finance/payables/MovimentacaoDoCaixa.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// "Consulta de Movimentação de Caixa": the register takings day by day by
// kind of payment, with their total and the printed summary.
class TF_ConsCaixa final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_ConsCaixa(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TF_ConsCaixa() override;

    QLineEdit *ini, *fin, *edtcaixa;
    QComboBox *cbemp;
    QTableWidget *DBGrid1;
    QLabel *lbTotal;
    QPushButton *btnConsultar, *BitBtn1, *btnFechar;

    void btnConsultarClick();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent *e) override;

private:
    shell::IContextoDoMenu &m_contexto;
    QList<DiaDoCaixa> m_dias;
    FiltroDaMovimentacao m_filtro;
    // The company entry and register typed when the rows were listed: the
    // report heads those rows, whatever is chosen since.
    QString m_empresaListada;
    QString m_caixaListado;
    bool m_mostrado = false;
};

} // namespace vx::finance::forms
