#pragma once

#include "core/util/QtForward.h"
#include "sales/counter/TabelaDePreco.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

class VendaDoPdv;

// "Definir Tabela de Preços": the cashier picks the price table the sale
// is made with. "Salvar e Fechar" hands the choice to the counter's sale
// (when there is one) and closes.
class TF_PDVDefineTab final : public QDialog
{
    Q_OBJECT
public:
    TF_PDVDefineTab(shell::IContextoDoMenu &contexto, VendaDoPdv *venda, QWidget *parent = nullptr);

    void FormShow();
    void Button1Click();
    // The table of the entry selected.
    TabelaDePreco escolhida() const;

    QComboBox *ComboBox1 = nullptr;
    QPushButton *Button1 = nullptr;

private:
    shell::IContextoDoMenu &m_contexto;
    VendaDoPdv *m_venda;
    QList<TabelaDePreco> m_tabelas;
};

} // namespace vx::sales
