#pragma once

#include "core/util/QtForward.h"
#include "sales/orders/conclusion/CaixasDoLote.h"

#include <QDate>
#include <QDialog>
#include <QSet>

namespace vx {
class Session;
}

namespace vx::sales {

class ModeloDasCaixas;

// "Caixa do Item": the boxes of a batch item not delivered and not in the
// order yet, the expired ones only with "Mostrar lotes vencidos"; space or
// a double-click marks a box, a column title orders the list by it, Esc
// closes. The marked boxes and their total weight are the answer.
class TF_CaixasDoLote final : public QDialog
{
    Q_OBJECT
public:
    TF_CaixasDoLote(Session &session, const QDate &hoje, QWidget *parent = nullptr);

    // Loads the item's boxes and shows the dialog modally.
    void execute(int cditem, const QString &deitem, const QList<qint64> &jaNoPedido);

    QList<pedidos::CaixaDoPedido> Marcadas() const;
    Currency PesoTotal() const;
    // The boxes listed now, in order.
    const QList<pedidos::CaixaDoPedido> &Listadas() const { return m_listadas; }
    // Switches the mark of the listed box in `linha`.
    void Marcar(int linha);
    // "0.00####": at least two places, the rest only when they count.
    static QString FormatarPeso(Currency peso);

    QLabel *lbdeitem, *lbCaixas, *lbPeso;
    QCheckBox *CheckBox1;
    QTableView *DBGrid1;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void carregar();
    void listar();
    Session &m_session;
    QDate m_hoje;
    int m_cditem = 0;
    QList<qint64> m_jaNoPedido;
    pedidos::OrdemDasCaixas m_ordem = pedidos::OrdemDasCaixas::ValidadeEPeso;
    QList<pedidos::CaixaDoPedido> m_todas, m_listadas;
    QSet<qint64> m_marcadas;
    ModeloDasCaixas *m_modelo = nullptr;
};

} // namespace vx::sales
