/*
 * Shows what was paid on an order in two read-only grids, both filled from
 * consulta::PagamentosDoPedido. The detail dialog loads either through Execute, before it opens,
 * or on being shown, from its dynamic properties; m_carregado keeps the second path from repeating
 * the first. The partial-payments dialog has no such path: its caller runs Carregar and shows it
 * separately. Both build their grid and cells with the same two local helpers.
 */
#include "sales/forms/DialogosDePagamentoDoPedido.h"

#include "core/ui/AberturaDaJanela.h"
#include "sales/orders/consultation/PagamentosDoPedido.h"

#include "core/ui/FormHelpers.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"

#include <QGridLayout>
#include <QShowEvent>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

namespace {

QTableWidget *grade(QWidget *dono, const QStringList &titulos)
{
    auto *g = new QTableWidget(0, int(titulos.size()), dono);
    g->setObjectName(u"DBGrid1"_s);
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->hide();
    return g;
}

// The row must already exist, so callers run setRowCount first: QTableWidget ignores an item set
// outside its range. The table owns the item and deletes the one it replaces, which lets a grid be
// filled again.
void celula(QTableWidget *g, int linha, int coluna, const QString &texto, bool direita = false)
{
    auto *i = new QTableWidgetItem(texto);
    if (direita)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->setItem(linha, coluna, i);
}

} // namespace

Tf_detpgvenda::Tf_detpgvenda(Session &session, QWidget *dono) : QDialog(dono), m_session(session)
{
    setObjectName(u"f_detpgvenda"_s);
    setWindowTitle(u"Detalhamento  Venda Nr.: "_s);
    auto *l = new QVBoxLayout(this);
    DBGrid1 = grade(this, {u"Tipo"_s, u"Valor"_s, u"Parcelas"_s});
    l->addWidget(DBGrid1);
}

// Loading comes before exec, so a failed query reaches the caller as an exception and the dialog
// never opens.
int Tf_detpgvenda::Execute(qint64 nrven, qint64 empresa)
{
    carregar(nrven, empresa);
    return exec();
}

void Tf_detpgvenda::showEvent(QShowEvent *event)
{
    if (!ui::AberturaDaJanela(event)) {
        QDialog::showEvent(event);
        return;
    }
    // After Execute the flag is already set and the properties are ignored. Otherwise "pedido"
    // must be set before the window is shown; without it the grid stays empty.
    if (!m_carregado && property("pedido").isValid()) {
        try {
            carregar(property("pedido").toLongLong(), property("empresa").toLongLong());
        } catch (const Error &e) {
            // Here the error is told on the spot and the window still opens, with no rows.
            MensagemDoErro(e);
        }
    }
    QDialog::showEvent(event);
}

void Tf_detpgvenda::carregar(qint64 nrven, qint64 empresa)
{
    // Set before the query, so a load that fails is not tried again at the next show.
    m_carregado = true;
    const QList<consulta::PagamentoDetalhado> linhas = consulta::PagamentosDoPedido(m_session).Detalhe(nrven, empresa);
    DBGrid1->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        celula(DBGrid1, i, 0, linhas[i].tipo);
        celula(DBGrid1, i, 1, linhas[i].valor.toString(2, true), true);
        celula(DBGrid1, i, 2, QString::number(linhas[i].parcelas), true);
    }
}

Tf_pagamentos::Tf_pagamentos(Session &session, QWidget *dono) : QDialog(dono), m_session(session)
{
    setObjectName(u"f_pagamentos"_s);
    setWindowTitle(u"Pagamentos Parciais para o Pedido"_s);
    auto *l = new QVBoxLayout(this);
    DBGrid1 = grade(this, {u"Pedido"_s, u"Valor"_s, u"Tipo"_s, u"Data"_s, u"Usuário"_s});
    l->addWidget(DBGrid1);
    auto *totais = new QGridLayout;
    l->addLayout(totais);
    auto rotulo = [&](int linha, const QString &legenda, const char *nome) {
        auto *r = new QLabel(u"0,00"_s, this);
        r->setObjectName(QString::fromLatin1(nome));
        totais->addWidget(new QLabel(legenda, this), linha, 0);
        totais->addWidget(r, linha, 1);
        return r;
    };
    TotalVenda = rotulo(0, u"Total da Venda: "_s, "TotalVenda");
    lbTotalPago = rotulo(1, u"Total Pago: "_s, "lbTotalPago");
    Devedor = rotulo(2, u"Devedor:"_s, "Devedor");
    AplicaEstiloNasGrades(this);
}

// The sale's total comes from the caller; only the paid amount is summed here, from the rows
// listed. A total of 100,00 with payments of 30,00 and 20,00 leaves 50,00 owed. The difference is
// not clamped, so paying more than the total shows a negative amount.
void Tf_pagamentos::Carregar(qint64 nrven, qint64 empresa, Currency totalDaVenda)
{
    const QList<consulta::PagamentoParcial> linhas = consulta::PagamentosDoPedido(m_session).Parciais(nrven, empresa);
    DBGrid1->setRowCount(int(linhas.size()));
    Currency pago;
    for (int i = 0; i < linhas.size(); ++i) {
        const consulta::PagamentoParcial &p = linhas[i];
        celula(DBGrid1, i, 0, QString::number(p.pedido));
        celula(DBGrid1, i, 1, p.valor.toString(2, true), true);
        celula(DBGrid1, i, 2, p.tipo);
        celula(DBGrid1, i, 3, p.data.isValid() ? p.data.toString(u"dd/MM/yyyy"_s) : QString());
        celula(DBGrid1, i, 4, p.usuario);
        pago += p.valor;
    }
    TotalVenda->setText(totalDaVenda.toString(2, true));
    lbTotalPago->setText(pago.toString(2, true));
    Devedor->setText((totalDaVenda - pago).toString(2, true));
    if (!linhas.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
}

} // namespace vx::sales
