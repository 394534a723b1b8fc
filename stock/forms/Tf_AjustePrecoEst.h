#pragma once

#include "core/util/QtForward.h"
#include "stock/products/AjusteDePrecos.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// "Ajuste de Preços": the prices of the products a filter selects moved by
// percentages, previewed, exported, and written in one run.
class Tf_AjustePrecoEst : public QDialog
{
public:
    explicit Tf_AjustePrecoEst(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    void CarregarGrupos();     // rebuilt each time the list drops down
    void CarregarFabricantes();
    void Visualizar();
    void Excel();
    void Ajustar();
    bool Atacadista() const { return m_atacadista; }
    const QList<ProdutoDoAjuste> &Selecionados() const { return m_produtos; }

    QComboBox *cbgru = nullptr, *cbfab = nullptr, *cond1 = nullptr, *cond2 = nullptr, *cbatac2 = nullptr;
    QLineEdit *desc = nullptr, *und = nullptr, *edcusto = nullptr, *edcompra = nullptr, *edvenda = nullptr,
              *edmin = nullptr, *Edit1 = nullptr, *editatac = nullptr, *editmargatac = nullptr;
    QCheckBox *CheckBox1 = nullptr, *chkPrcComp = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr,
              *CheckBox5 = nullptr, *cbatac = nullptr, *cbatac3 = nullptr;
    QPushButton *btVisualizar = nullptr, *btAjustar = nullptr, *btExcel = nullptr, *btFechar = nullptr;

private:
    // The boxes as rules; none (told to the user) when a percentage is no number.
    std::optional<RegrasDoAjuste> regras();
    bool selecionar();
    FiltroDoAjuste filtro() const;

    shell::IContextoDoMenu &m_contexto;
    bool m_atacadista = false;
    QList<qint64> m_grupos; // parallel to the group list after "< Todos >"
    QList<ProdutoDoAjuste> m_produtos;
    QList<QWidget *> m_controlesDoAtacado;
};

} // namespace vx::stock
