#pragma once

#include "core/util/QtForward.h"
#include "stock/products/AssociacaoDeItens.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// "Cadastro de associação de Itens para a tela de venda": the products the
// order screen suggests with a main item. The list is edited in memory and
// "Concluir" replaces the stored one whole.
class TF_AssocIt : public QDialog
{
    Q_OBJECT
public:
    explicit TF_AssocIt(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    void LerItemPrincipal(); // leaving "Código:"
    void Acrescentar();      // "+"
    void Remover();          // "-"
    void Concluir();
    const QList<ItemAssociado> &Lista() const { return m_lista; }

    QLineEdit *Edit1 = nullptr;
    QComboBox *cbempitem = nullptr;
    QLabel *lbdeitem = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    QPushButton *SpeedButton3 = nullptr, *BitBtn1 = nullptr, *BitBtn3 = nullptr, *BitBtn2 = nullptr,
                *BitBtn4 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int empresaEscolhida() const;
    void mostrar(int linhaAtual);

    shell::IContextoDoMenu &m_contexto;
    QList<ItemAssociado> m_lista;
    std::optional<std::pair<int, int>> m_principal; // code and register company read
};

} // namespace vx::stock
