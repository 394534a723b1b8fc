/*
 * Lists customers with their quantities of one item and the sum below, in a read-only grid. The
 * constructor builds the empty window, and Mostrar fills it and widens it to fit the names;
 * showing the dialog is left to the caller.
 */
#include "sales/forms/TF_ItensXCli.h"

#include "core/ui/ControlesNomeados.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TStyles.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vx::sales {

using namespace Qt::StringLiterals;
using namespace pedidos;

TF_ItensXCli::TF_ItensXCli(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"F_ItensXCli"_s);
    DBGrid1 = new QTableWidget(0, 2, this);
    DBGrid1->setHorizontalHeaderLabels({u"CLIENTE"_s, u"ITENS"_s});
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Label2 = new QLabel(u"0,00"_s, this);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(new QLabel(u"Total de Itens:"_s, this));
    rodape->addWidget(Label2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(rodape);
    ui::controles::pintarFundo(this, TStyles::atual().BackgroundColor);
    AplicaEstiloNasGrades(this);
    resize(520, 360);
}

// Can be called again: the row count follows the new list, old cells are replaced and the total
// starts over. An empty list leaves no rows and a total of zero.
void TF_ItensXCli::Mostrar(int cditem, const QList<PedidosDoCliente> &pedidos)
{
    setWindowTitle(u"Relação Itens X Clientes "_s + u" Código: "_s + QString::number(cditem));
    DBGrid1->setRowCount(int(pedidos.size()));
    Decimal total;
    for (int r = 0; r < pedidos.size(); ++r) {
        DBGrid1->setItem(r, 0, new QTableWidgetItem(pedidos.at(r).cliente));
        auto *q = new QTableWidgetItem(FormatarNumero(pedidos.at(r).qtde));
        q->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        DBGrid1->setItem(r, 1, q);
        // The sum uses the quantities themselves, not the formatted text of the cells.
        total += pedidos.at(r).qtde;
    }
    Label2->setText(FormatarNumero(total));
    // The names as long as the register keeps them: the dialog as wide as
    // they need (the program keeps a window within its screen).
    DBGrid1->resizeColumnsToContents();
    // Makes the grid's size hint follow its columns, so it has to come after they are resized and
    // before the dialog's hint is read.
    DBGrid1->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // The width does not go below 520: a hint of 480 gives 520, one of 700 gives 700. The height
    // stays.
    resize(qMax(520, sizeHint().width()), height());
}

} // namespace vx::sales
