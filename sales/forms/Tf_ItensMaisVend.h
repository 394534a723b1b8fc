#pragma once

#include "core/util/QtForward.h"
#include "sales/reports/FaturamentoPorProduto.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// "Itens Mais Vendidos": billing by product over a period, the best sellers
// first, filtered by group, store, subgroup, brand, supplier, description
// and the customers' city.
class Tf_ItensMaisVend : public QDialog
{
public:
    explicit Tf_ItensMaisVend(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    void btnOKClick();
    void btnImprimirClick();
    void btnExcelClick();
    const QList<relatorios::ProdutoMaisVendido> &Linhas() const { return m_linhas; }

    QLineEdit *edtIni = nullptr, *edtFin = nullptr, *edtFornecedor = nullptr, *edtDescricao = nullptr;
    QComboBox *cbGrupo = nullptr, *cbEmpresa = nullptr, *cbSubgrupo = nullptr, *cbMarca = nullptr, *cbCidade = nullptr;
    QCheckBox *chkRegistros = nullptr;
    QSpinBox *seRegistros = nullptr;
    QRadioButton *rbQtde = nullptr, *rbTotal = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    QPushButton *btnOK = nullptr, *btnImprimir = nullptr, *btnExcel = nullptr, *btnFechar = nullptr;
    QPushButton *btFornecedor = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    relatorios::FiltroDosMaisVendidos Filtro() const;
    // Runs the query into the grid; false when it did not run (a period
    // date missing or wrong, an error, the run cancelled).
    bool Consultar();
    void ConsultarFornecedor();
    void CarregarMarcas();
    void CarregarCidades();

    shell::IContextoDoMenu &m_contexto;
    QList<relatorios::ProdutoMaisVendido> m_linhas;
};

} // namespace vx::sales
