#pragma once

#include "core/util/QtForward.h"
#include "sales/reports/ApuracaoDeLucro.h"

#include <QDialog>
#include <QStringList>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// "Apuração de Lucro": the real profit of each product sold in a period,
// its totals, the four printed forms and the export. Only reads.
class Tf_ApuLucro : public QDialog
{
public:
    explicit Tf_ApuLucro(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    void btnOKClick();
    void btnImprimirClick();
    void btnExcelClick();

    const QList<relatorios::LinhaDaApuracao> &Linhas() const { return m_linhas; }

    QLineEdit *edtEmpresa = nullptr, *edtIni = nullptr, *edtFin = nullptr;
    QComboBox *cbMarca = nullptr;
    QListWidget *chkGrupos = nullptr;
    QCheckBox *chkICMS = nullptr, *chkCredICMS = nullptr, *chkPisCofins = nullptr;
    QRadioButton *rbMarcarTodos = nullptr, *rbDesmarcarTodos = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    QLabel *lbTotalVenda = nullptr, *lbCustoOp = nullptr, *lbTribFed = nullptr, *lbCusto = nullptr, *lbIcms = nullptr,
           *lbCredIcms = nullptr, *lbLucro = nullptr, *lbLucroPerc = nullptr;
    QPushButton *btnOK = nullptr, *btnImprimir = nullptr, *btnExcel = nullptr, *btnFechar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CarregarMarcas();
    void MostrarLinhas();
    relatorios::FiltroDaApuracao Filtro() const;

    shell::IContextoDoMenu &m_contexto;
    QList<int> gru; // group codes, parallel to the check list
    QList<relatorios::LinhaDaApuracao> m_linhas;
    relatorios::FiltroDaApuracao m_filtroUsado;
};

} // namespace vx::sales
