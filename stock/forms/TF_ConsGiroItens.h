#pragma once

#include "core/util/QtForward.h"
#include "stock/inventory/GiroDeEstoque.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// "Consulta Giro de Estoque": per product, what entered from suppliers,
// what was sold and the balance in a period ("Geral"), and the products in
// stock without sales ("Inativos"); each list comes a page at a time as the
// grid is scrolled to its end.
class TF_ConsGiroItens : public QDialog
{
public:
    explicit TF_ConsGiroItens(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    const QList<LinhaDoGiro> &Geral() const { return m_geral; }
    const QList<ItemInativo> &Inativos() const { return m_inativos; }

    void Ok();
    void MaisUmaPagina();
    void Imprimir();
    void Excel();
    // F2 in "Empresa", "Fornecedor" and "Produto": the lookup into `campo`.
    void Procurar(QLineEdit *campo);

    // "SubGrupo" stays empty: it only tells that a group comes first.
    QComboBox *cbgru = nullptr, *cbsubgru = nullptr, *cdfab = nullptr;
    QLineEdit *cbemp = nullptr, *forn = nullptr, *Edit1 = nullptr, *Edit2 = nullptr, *ini = nullptr, *fin = nullptr;
    QCheckBox *chkSemSaldo = nullptr, *chkSemMovimento = nullptr, *chkVendedorEspecial = nullptr,
              *chkDesativados = nullptr, *chkIndisponiveis = nullptr, *chkResumido = nullptr,
              *chkZebrado = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QTableWidget *gradeGeral = nullptr, *gradeInativos = nullptr;
    QPushButton *btOk = nullptr, *btImprimir = nullptr, *btExcel = nullptr, *btExcluir = nullptr, *btFechar = nullptr;

    // The size of a page, lowered by tests.
    int tamanhoDaPagina = 500;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FiltroDoGiro filtro() const;
    // Leaving the store or supplier box with a code of no register row.
    void conferirCodigo(QLineEdit *campo);
    bool m_conferindo = false;
    void acrescentarGeral(const QList<LinhaDoGiro> &linhas);
    void acrescentarInativos(const QList<ItemInativo> &itens);

    shell::IContextoDoMenu &m_contexto;
    QList<LinhaDoGiro> m_geral;
    QList<ItemInativo> m_inativos;
    FiltroDoGiro m_filtro;
    // Where the next page of "Geral" starts: the last product read, shown or not.
    std::optional<QPair<QString, qint64>> m_chaveGeral;
    bool m_fimDaLista = true;
    bool m_aberta = false;
};

} // namespace vx::stock
