/*
 * Shows the separated orders of one company in a grid and passes the chosen number to a line edit
 * owned by the caller. The list is read on construction and again on F5, filling a vector and a
 * grid model that must stay row for row alike. The keys are caught by an event filter on the grid,
 * which writes to the caller's field before it closes the dialog.
 */
#include "fiscal/nfe/forms/Tf_pedseparados.h"

#include "fiscal/nfe/forms/ModelosDaNota.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::nfe {

// campoDoPedido is kept as a plain pointer and may be null, but a field that is passed must
// outlive the dialog's key handling.
Tf_pedseparados::Tf_pedseparados(shell::IContextoDoMenu &contexto, QLineEdit *campoDoPedido, QWidget *parent)
    : QDialog(parent), m_contexto(contexto), m_campo(campoDoPedido)
{
    setObjectName(u"f_pedseparados"_s);
    setWindowTitle(u"Emissão de Nota - Pedidos Separados"_s);
    setModal(true);
    m_modelo = new QStandardItemModel(0, 5, this);
    m_modelo->setHorizontalHeaderLabels({u"Pedido"_s, u"Cliente"_s, u"Total"_s, u"Tipo de Pagamento"_s, u"Vendedor"_s});
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setModel(m_modelo);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->installEventFilter(this);
    status = new QStatusBar(this);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(DBGrid1, 1);
    raiz->addWidget(status);
    resize(760, 420);
    FormShow();
}

void Tf_pedseparados::FormShow()
{
    // Three days back from today's start.
    const QDateTime desde(m_contexto.Relogio().today().addDays(-3), QTime(0, 0));
    try {
        m_pedidos = PedidosSeparados(m_contexto.DM().Conexao(), m_contexto.EmpresaAtual().CDEMP(), desde);
    } catch (const Error &e) {
        MensagemDoErro(e);
        // After a failed read the old orders must go as well, so that grid, vector and the count
        // in the status bar agree on zero.
        m_pedidos.clear();
    }
    m_modelo->removeRows(0, m_modelo->rowCount());
    // Rows follow the order of m_pedidos because Enter uses the grid row as an index into it.
    // Sorting the grid would hand over the wrong order's number.
    for (const PedidoSeparado &p : m_pedidos)
        m_modelo->appendRow({new QStandardItem(QString::number(p.nrven)), new QStandardItem(p.decli),
                             new QStandardItem(FormatarValor(p.totven, 2, 2)), new QStandardItem(p.detpg),
                             new QStandardItem(p.deven)});
    // Makes the first order current, so Enter works at once; after F5 the choice also returns to
    // the top.
    if (m_modelo->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_modelo->index(0, 0));
    status->showMessage(QString::number(m_pedidos.size()) + u" pedido(s)"_s);
}

bool Tf_pedseparados::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == DBGrid1 && evento->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(evento)->key()) {
        case Qt::Key_F5:
            FormShow();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // The row is -1 when nothing is current, as with an empty list. Enter then still
            // closes the dialog, but leaves the field untouched.
            const int linha = DBGrid1->currentIndex().row();
            if (linha >= 0 && std::size_t(linha) < m_pedidos.size() && m_campo) {
                m_campo->setText(QString::number(m_pedidos[std::size_t(linha)].nrven));
                m_campo->setFocus();
            }
            accept();
            return true;
        }
        case Qt::Key_Escape:
            // Only Esc pressed in the grid empties the field; closing the window by its title bar
            // does not pass through here.
            if (m_campo) {
                m_campo->clear();
                m_campo->setFocus();
            }
            reject();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace vx::nfe
