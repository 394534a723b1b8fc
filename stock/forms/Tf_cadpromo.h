#pragma once

#include "core/util/QtForward.h"
#include "stock/products/PromocoesDeVendas.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// "Cadastro de Promoção de Vendas": items listed by pages with their
// promotion rows; the promotional price and its end date are typed in the
// grid and "Salvar" writes the rows that may be saved, all in one
// transaction.
class Tf_cadpromo : public QDialog
{
    Q_OBJECT

public:
    explicit Tf_cadpromo(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);

    static constexpr int TamanhoDaPagina = 200;

    void ConsultarClick();
    void SalvarClick();
    // The next page, when the grid is scrolled to its end.
    void CarregarMais();

    QComboBox *cbemp = nullptr;
    QLineEdit *edtProduto = nullptr;
    QPushButton *btnConsultar = nullptr, *btnSalvar = nullptr, *btnFechar = nullptr;
    QPushButton *btnItensEmPromocao = nullptr; // opens "Itens Em Promocao"
    QRadioButton *rbTodos = nullptr, *rbSomente = nullptr;
    QTableWidget *DBGrid1 = nullptr;

private:
    void mostrar(int primeira);
    // The grid's typed values into the rows; a value that cannot be read
    // raises vx::Error naming the row.
    void lerGrade();

    shell::IContextoDoMenu &m_ctx;
    FiltroDasPromocoes m_filtro;
    QList<LinhaDaPromocao> m_linhas;
    bool m_fim = true;
};

} // namespace vx::stock
