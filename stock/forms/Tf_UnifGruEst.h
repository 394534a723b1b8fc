#pragma once

#include "core/ui/TelaDeUnificacao.h"
#include "core/util/QtForward.h"
#include "stock/products/UnificacaoDeGrupos.h"

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// "Unificação de Grupos de Produtos": every product, sale item, sub-group
// and family of the origin group passes to the destination group, and the
// origin group is deleted. The products of the origin chosen are listed
// with their count.
class Tf_UnifGruEst : public ui::TelaDeUnificacao
{
    Q_OBJECT
public:
    explicit Tf_UnifGruEst(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    void Concluir() { BitBtn1Click(); }

    QTableWidget *DBGrid1 = nullptr;
    QLabel *Qtde = nullptr;
    QPushButton *btConcluir = nullptr, *btFechar = nullptr;

protected:
    void listar() override;

private:
    void origemEscolhida();

    shell::IContextoDoMenu &m_contexto;
};

} // namespace vx::stock
