#pragma once

#include "core/util/QtForward.h"
#include "sales/orders/expedition/SeparacaoDeMercadorias.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// "Separação de Entregas": the orders with goods still to separate, the
// pending lines of the selected one with the quantity separated now, batch,
// box and serial text, recorded when the chosen checker confirms with his
// password.
class TF_Separacao final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Separacao(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);

    void Consultar();          // "Consultar"
    void Confirmar();          // "Confirmar"
    void SerieDoItem();        // "D"
    const QList<expedicao::ItemParaSeparar> &itens() const { return m_itens; }

    QComboBox *cbEmpresa, *cbTipo, *cbConferente;
    QLineEdit *edPedido, *edDe, *edAte, *edSenha;
    QCheckBox *chkProdutoFinal;
    QTableWidget *gradePedidos, *gradeItens;
    QLabel *lbTitulo, *lbObs, *lbObsItem, *lbLocal, *lbDica;
    QPushButton *btConsultar, *btConfirmar, *btSair, *btSerie;
    QFrame *pnRodape;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    expedicao::FiltroDaSeparacao filtro() const;
    void carregarItens();
    void mostrarItens();
    void itemEditado(QTableWidgetItem *celula);
    void mostrarDetalhe();

    shell::IContextoDoMenu &m_contexto;
    QList<expedicao::PedidoParaSeparar> m_pedidos;
    QList<expedicao::ItemParaSeparar> m_itens;
    bool m_mostrando = false;
};

} // namespace vx::sales
