/*
 * Shows the lines of one transfer in a read-only grid. They are read once, in the constructor's
 * initializer list, so the dialog isn't refreshed afterwards and a failed reading throws before
 * there is a window to show.
 */
#include "stock/forms/Tfrmitenstransf.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "stock/forms/CamposDoEstoque.h"
#include "stock/inventory/TextoDoEstoque.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

Tfrmitenstransf::Tfrmitenstransf(shell::IContextoDoMenu &contexto, qint64 cd, QWidget *parent)
    : QDialog(parent), m_itens(ItensDaTransferenciaConsultada(contexto.DM().Conexao(), cd))
{
    setObjectName(u"Tfrmitenstransf"_s);
    setWindowTitle(u"Visualizar Itens - Movimentação de Estoque"_s);
    auto *v = new QVBoxLayout(this);
    grade = GradeDoEstoque(this, "grade", {u"Item"_s, u"Transferência"_s, u"Código"_s, u"Qtde"_s, u"Descrição"_s}, 4);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setRowCount(int(m_itens.size()));
    for (int r = 0; r < m_itens.size(); ++r) {
        const ItemTransferidoParaExportar &i = m_itens.at(r);
        // The cells follow the header order. The record also carries a cost, which this view
        // doesn't show.
        const QStringList celulas{QString::number(i.cditemtransf), QString::number(i.cdtransf),
                                  QString::number(i.cditem), texto::quantidade(i.qtde, 2), i.deitem};
        for (int c = 0; c < celulas.size(); ++c)
            grade->setItem(r, c, new QTableWidgetItem(celulas.at(c)));
    }
    v->addWidget(grade, 1);
    auto *barra = new QHBoxLayout;
    btFechar = new QPushButton(u"Fechar"_s, this);
    btFechar->setObjectName(u"btFechar"_s);
    barra->addStretch();
    barra->addWidget(btFechar);
    v->addLayout(barra);
    // The button accepts and the window's frame rejects, but the lines are only viewed, so the
    // result carries no decision.
    connect(btFechar, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace vx::stock
