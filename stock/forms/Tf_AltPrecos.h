#pragma once

#include "core/util/QtForward.h"
#include "stock/products/AlteracoesDePrecos.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// "Relatório de Alterações de Preços...": the price changes of a city,
// printed, exported or sent to the label screen. Changes nothing.
class Tf_AltPrecos : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_AltPrecos(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    void Consultar();
    void Imprimir();
    void Excel();
    void GerarEtiquetas();
    // A click on a column title: ordered by that column.
    void OrdenarPor(int coluna);
    const QList<AlteracaoDePreco> &Linhas() const { return m_linhas; }

    QLineEdit *ini = nullptr, *fin = nullptr, *edtcod = nullptr, *edtForn = nullptr, *EdtFab = nullptr;
    QComboBox *usuario = nullptr, *cbcid = nullptr;
    QLabel *lbdesc = nullptr, *lbQuant = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    QPushButton *btProduto = nullptr, *btFornecedor = nullptr, *btConsultar = nullptr, *btImprimir = nullptr,
                *btExcel = nullptr, *btEtiquetas = nullptr, *btFechar = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool comCustos() const;
    void produtoDigitado();
    void consultarProduto();
    void consultarFornecedor();
    void carregarUsuarios();
    void mostrar();

    shell::IContextoDoMenu &m_contexto;
    QString m_ordem;
    QList<AlteracaoDePreco> m_linhas;
};

} // namespace vx::stock
