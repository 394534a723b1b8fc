#pragma once

#include "core/dm/ModeloPaginado.h"
#include "core/util/QtForward.h"
#include "stock/inventory/InventarioGerencial.h"

#include <QWidget>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

class CamposDeCodigo;

// "Inventário de Estoque": the products with their balances valued at the
// register's present prices, a page at a time, with totals over the whole
// list; a landscape report and an export; and, in "Movimentado", the
// inventory adjustments of a period. Each price shows only to a user with
// its right, and then only when its box is ticked.
class TF_ConsRelInv : public QWidget
{
public:
    explicit TF_ConsRelInv(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TF_ConsRelInv() override;

    static const QString DireitoCompra, DireitoCusto, DireitoMinimo, DireitoVenda;

    QTabWidget *PageControl1 = nullptr;
    QLineEdit *edtcod = nullptr, *edtdesc = nullptr;
    QComboBox *cbemp = nullptr, *cbfab = nullptr, *cbgru = nullptr, *cbfor = nullptr, *CbSubGru = nullptr,
              *CbFamilia = nullptr;
    QCheckBox *compra = nullptr, *custo = nullptr, *venda = nullptr, *minimo = nullptr, *CheckBox1 = nullptr,
              *CheckBox2 = nullptr, *CheckBox3 = nullptr;
    QList<QRadioButton *> saldos; // "Com Saldo", "Sem Saldo", "Ambos", "Estoque Mínimo", "Saldo Negativo"
    QLabel *lbSaldoTotal = nullptr, *lbSaldoLocal = nullptr, *lbItens = nullptr, *lbCompra = nullptr,
           *lbCusto = nullptr, *lbMinimo = nullptr, *lbVenda = nullptr, *lbSaldo = nullptr;
    QTableView *grade = nullptr;
    ModeloPaginado *qinv = nullptr;
    QPushButton *btConsultar = nullptr, *btImprimir = nullptr, *btExcel = nullptr, *btSair = nullptr;
    QPushButton *btF2Codigo = nullptr; // "F2" beside the code

    // "Movimentado".
    QLineEdit *edtEmpMov = nullptr, *iniMov = nullptr, *fimMov = nullptr;
    QComboBox *cbOrdem = nullptr;
    QTableView *gradeMov = nullptr;
    ModeloPaginado *qmov = nullptr;
    QPushButton *btVisualizar = nullptr, *btExcelMov = nullptr;

    bool Consultar(); // false when it could not (its message shown)
    void Imprimir();
    void Exportar();
    bool ConsultarMovimentado(); // false when it could not (its message shown)
    void VisualizarMovimentado();
    void ExportarMovimentado();

    static int TamanhoDaPagina;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // The prices valued on screen and printed: ticked, with their rights.
    inventario::PrecosVisiveis precos() const;
    // The prices the user may see at all, in the grid and the export.
    inventario::PrecosVisiveis permitidos() const;
    void preencherListas();
    void consultarProduto(); // F2 in the code, or its button
    void totais(const QVariantList &t);

    shell::IContextoDoMenu &m_contexto;
    bool m_aberta = false;
    QString m_cnpj, m_ie;
};

} // namespace vx::stock
