#pragma once

#include "core/util/QtForward.h"
#include "finance/payables/MapaDeVendas.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// "Caixa - Mapa de Vendas": every payment of one register opening under
// the chosen filters, printed with totals per kind of document or exported.
class Tf_ConsFatCaixa final : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_ConsFatCaixa(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    QComboBox *cbcaixa, *cbven, *cond, *cbfpg;
    QCheckBox *CheckBox1, *cbcupon;
    QPushButton *BitBtn1, *BitBtn3, *BitBtn2;  // Visualizar, Excel, Fechar

    // "Visualizar" (`excel` false) and "Excel".
    void BitBtn1Click(bool excel);
    // The map of the chosen filters.
    QList<LinhaDoMapa> Consultar();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void caixaEscolhido();
    void encherVendedores();
    void encherCondicoes();
    void encherTipos();

    shell::IContextoDoMenu &m_contexto;
    bool m_mostrado = false;
};

} // namespace vx::finance::forms
