/*
 * Shows who bought one item in one month, as a read-only grid of customer and quantity. The caller
 * fills cod, mes, ano and cabecalho before showing the window, because the constructor only builds
 * empty widgets. showEvent then runs the query on opening and fills the grid; the OK button just
 * closes the dialog.
 */
#include "registers/forms/TF_CliVendas.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "registers/forms/Controles.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::registers {

TF_CliVendas::TF_CliVendas(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"F_CliVendas"_s);
    setWindowTitle(u"Clientes que compraram este produto"_s);
    auto *raiz = new QVBoxLayout(this);
    lbItem = new QLabel(this);
    lbItem->setObjectName(u"lbItem"_s);
    raiz->addWidget(lbItem);
    DBGrid1 = new QTableWidget(0, 2, this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setHorizontalHeaderLabels({u"Cliente"_s, u"Quantidade"_s});
    DBGrid1->horizontalHeaderItem(1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    raiz->addWidget(DBGrid1, 1);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btOk = BotaoDaBarra(this, botoes, "btOk", u"OK"_s);
    connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    resize(520, 420);
}

void TF_CliVendas::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!ui::AberturaDaJanela(evento))
        return;
    lbItem->setText(cabecalho);
    QList<CompradorDoItem> l;
    try {
        // A month outside 1 to 12, or a year of 0 or less, skips the query: the list stays empty
        // and the grid ends with no rows.
        if (mes >= 1 && mes <= 12 && ano > 0)
            l = ConsultasDoAtendimento(m_contexto.DM().Conexao()).Compradores(cod, mes, ano);
    } catch (const Error &e) {
        MensagemDoErro(e);
        // Leaves before the grid is touched, so after a failed query it keeps the rows it had.
        return;
    }
    // The row count comes first, since setItem needs the row to exist; a shorter list also drops
    // the surplus rows.
    DBGrid1->setRowCount(int(l.size()));
    for (int i = 0; i < int(l.size()); ++i) {
        DBGrid1->setItem(i, 0, new QTableWidgetItem(l[i].decli));
        auto *q = new QTableWidgetItem(l[i].quantidade.toString(2));
        q->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        DBGrid1->setItem(i, 1, q);
    }
}

} // namespace vx::registers
