#pragma once

#include "core/util/QtForward.h"
#include "sales/orders/entry/ItensAssociados.h"

#include <QDialog>

namespace vx::sales {

// "ITENS SUGERIDOS PARA ESTA VENDA": the products associated with the one
// just typed. Space or a double click marks a row and the total follows;
// the quantity column may be typed into without marking the row. Esc hands
// the marked rows over as suggestion lines (Marcadas()) and closes; an
// empty list ignores Esc.
class Tf_VendSug final : public QDialog
{
    Q_OBJECT
public:
    // `taxa` and `tipo`: the order's price table ("A" adds the rate, any
    // other kind takes it off).
    Tf_VendSug(const QList<pedidos::ItemAssociado> &itens, pedidos::Decimal taxa, const QString &tipo,
               QWidget *parent = nullptr);

    QStringList Marcadas() const { return m_marcadas; }
    const pedidos::SelecaoDeAssociados &Selecao() const { return m_selecao; }

    QTableWidget *DBGrid1;
    QLabel *Label3, *lbsaldo;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void alternar(int linha);
    void mostrarLinha(int linha);
    void linhaMudou();

    pedidos::SelecaoDeAssociados m_selecao;
    pedidos::Decimal m_fator;
    QStringList m_marcadas;
    bool m_preenchendo = false;
};

} // namespace vx::sales
