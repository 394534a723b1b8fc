#pragma once

#include "stock/products/UnificacaoDeGrupos.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// "Unificação de Grupos de Produtos": every product, sale item, sub-group
// and family of the origin group passes to the destination group, and the
// origin group is deleted.
class Tf_UnifGruEst : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_UnifGruEst(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    void Concluir();

    QComboBox *orig = nullptr, *dest = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    QLabel *Qtde = nullptr;
    QPushButton *btConcluir = nullptr, *btFechar = nullptr;

private:
    void preencher();
    void origemEscolhida();
    int codigo(const QComboBox *lista) const;

    shell::IContextoDoMenu &m_contexto;
    QList<GrupoDeProdutos> m_grupos; // in the lists' order
};

} // namespace vx::stock
