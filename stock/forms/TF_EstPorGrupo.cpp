/*
 * Loads the stock totals of each group when the window opens and keeps them in m_grupos. The grid
 * and the printed report are both made from that list, so the preview shows the figures on screen
 * even if the stock has changed since. Opening the window again is what refreshes them.
 */
#include "stock/forms/TF_EstPorGrupo.h"

#include "core/dm/TDM.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "stock/forms/CamposDoEstoque.h"
#include "stock/inventory/TextoDoEstoque.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

TF_EstPorGrupo::TF_EstPorGrupo(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"TF_EstPorGrupo"_s);
    setWindowTitle(u"Estoque Por Grupo"_s);
    auto *v = new QVBoxLayout(this);
    DBGrid1 = GradeDoEstoque(this, "DBGrid1",
                             {u"Código"_s, u"Grupo"_s, u"Estoque Compra"_s, u"Estoque Custo"_s, u"Estoque Venda"_s,
                              u"Peso Kg Total"_s},
                             1);
    // Columns from 2 on hold amounts and are aligned to the right, as the cells are in showEvent.
    // Both places start at the same index and have to change together.
    for (int c = 2; c < DBGrid1->columnCount(); ++c)
        DBGrid1->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    v->addWidget(DBGrid1, 1);
    auto *b = new QHBoxLayout;
    btImprimir = new QPushButton(u"Imprimir"_s, this);
    btImprimir->setObjectName(u"btImprimir"_s);
    btFechar = new QPushButton(u"Fechar"_s, this);
    btFechar->setObjectName(u"btFechar"_s);
    b->addStretch();
    b->addWidget(btImprimir);
    b->addWidget(btFechar);
    v->addLayout(b);
    connect(btImprimir, &QPushButton::clicked, this, [this] { Imprimir(); });
    connect(btFechar, &QPushButton::clicked, this, &QDialog::accept);
}

// The query runs only for a show event that AberturaDaJanela accepts; others keep the loaded
// figures.
void TF_EstPorGrupo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!ui::AberturaDaJanela(event))
        return;
    try {
        m_grupos = EstoquePorGrupo(m_contexto.DM().Conexao());
    } catch (const Error &e) {
        // Drops the figures of an earlier opening, so after an error the grid gets zero rows
        // instead of old values.
        m_grupos.clear();
        MensagemDoErro(e);
    }
    DBGrid1->setRowCount(int(m_grupos.size()));
    for (int r = 0; r < m_grupos.size(); ++r) {
        const EstoqueDoGrupo &g = m_grupos.at(r);
        // Same order as the header labels given in the constructor.
        const QStringList celulas{QString::number(g.cdgru), g.degru, g.compra.toString(2), g.custo.toString(2),
                                  g.venda.toString(2), texto::quantidade(g.peso, 2)};
        for (int c = 0; c < celulas.size(); ++c) {
            auto *item = new QTableWidgetItem(celulas.at(c));
            if (c >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(r, c, item);
        }
    }
}

// Makes no query of its own. The clock supplies the moment passed to the report, and an error
// while building or showing it leaves the window open.
void TF_EstPorGrupo::Imprimir()
{
    try {
        const std::unique_ptr<report::Report> r = RelatorioDoEstoquePorGrupo(m_grupos, m_contexto.Relogio().now());
        m_contexto.Dialogos().Visualizar(r->build(), u"Relatório..."_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::stock
