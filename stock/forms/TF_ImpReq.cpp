/*
 * Lets the user pick one open requisition of another store, with its lines shown below it. The
 * constructor builds both grids, connects their signals and only then loads the requisitions, so
 * selecting the first row already fills the item grid through mostrarItens. A grid row number is
 * also the index into m_requisicoes, and m_itens holds the lines of the current row. Enter or a
 * double click ends in escolher, which fills the public result fields before the dialog accepts.
 * Database errors are shown and leave the list concerned empty.
 */
#include "stock/forms/TF_ImpReq.h"

#include "core/ui/ControlesNomeados.h"
#include "stock/forms/CamposDoEstoque.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "stock/inventory/TextoDoEstoque.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

// Fills row r from column 0 on; the row must already exist, and the grid takes ownership of the
// items.
void linha(QTableWidget *g, int r, const QStringList &celulas)
{
    for (int c = 0; c < celulas.size(); ++c)
        g->setItem(r, c, new QTableWidgetItem(celulas.at(c)));
}

} // namespace

TF_ImpReq::TF_ImpReq(shell::IContextoDoMenu &contexto, qint64 empresaLocal, qint64 empresaQuePediu, QWidget *parent)
    : QDialog(parent), m_contexto(contexto), m_empresaLocal(empresaLocal), m_empresaQuePediu(empresaQuePediu)
{
    setObjectName(u"TF_ImpReq"_s);
    setWindowTitle(u"Selecione a Requisição"_s);
    auto *v = new QVBoxLayout(this);
    gradeRequisicoes = GradeDoEstoque(this, "gradeRequisicoes", {u"Requisição"_s, u"Data"_s, u"Usuário"_s, u"Loja"_s, u"ST"_s});
    gradeItens = GradeDoEstoque(this, "gradeItens", {u"Código"_s, u"Descrição"_s, u"Quantidade"_s, u"Atendido"_s, u"Saldo"_s});
    lbitens = new QLabel(this);
    lbitens->setObjectName(u"lbitens"_s);
    v->addWidget(gradeRequisicoes, 1);
    v->addWidget(gradeItens, 1);
    auto *barra = new QHBoxLayout;
    barra->addWidget(lbitens);
    barra->addStretch();
    auto *fechar = new QPushButton(u"&Fechar"_s, this);
    fechar->setAutoDefault(false);
    barra->addWidget(fechar);
    v->addLayout(barra);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    gradeRequisicoes->installEventFilter(this);
    gradeItens->installEventFilter(this);
    connect(gradeRequisicoes, &QTableWidget::currentCellChanged, this, [this](int l) { mostrarItens(l); });
    connect(gradeItens, &QTableWidget::cellDoubleClicked, this, [this] { escolher(); });
    // The first click of a double click makes the row current, so m_itens already belongs to it.
    // With no line whose sldloc is above zero the dialog is rejected.
    connect(gradeRequisicoes, &QTableWidget::cellDoubleClicked, this, [this] {
        // A double click takes only a requisition with something to send.
        for (const LinhaDaRequisicao &l : std::as_const(m_itens))
            if (l.sldloc > Currency()) {
                escolher();
                return;
            }
        reject();
    });
    try {
        m_requisicoes = RequisicoesAbertas(contexto.DM().Conexao(), empresaLocal, empresaQuePediu);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    gradeRequisicoes->setRowCount(int(m_requisicoes.size()));
    for (int r = 0; r < m_requisicoes.size(); ++r) {
        const RequisicaoAberta &q = m_requisicoes.at(r);
        linha(gradeRequisicoes, r,
              {QString::number(q.nrven), q.data.toString(u"dd/MM/yyyy"_s), q.codusu, q.deemp, u"A"_s});
    }
    // Moving from no current cell to row 0 fires currentCellChanged, which loads the first
    // requisition's lines.
    if (!m_requisicoes.isEmpty())
        gradeRequisicoes->setCurrentCell(0, 0);
}

void TF_ImpReq::mostrarItens(int l)
{
    // Cleared first, so a row of -1 or a failed query shows an empty grid and not the lines of the
    // previous requisition.
    m_itens.clear();
    if (l >= 0 && l < m_requisicoes.size()) {
        try {
            m_itens = LinhasAbertasDaRequisicao(m_contexto.DM().Conexao(), m_requisicoes.at(l).nrven,
                                                m_requisicoes.at(l).empven, m_empresaLocal);
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    }
    gradeItens->setRowCount(int(m_itens.size()));
    for (int r = 0; r < m_itens.size(); ++r) {
        const LinhaDaRequisicao &i = m_itens.at(r);
        linha(gradeItens, r,
              {QString::number(i.cditem), i.deitem, texto::quantidade(i.qtdesol, 2), texto::quantidade(i.qtde, 2),
               texto::quantidade(i.sldloc, 2)});
    }
    lbitens->setText(QString::number(m_itens.size()));
}

void TF_ImpReq::escolher()
{
    const int r = gradeRequisicoes->currentRow();
    if (r < 0 || r >= m_requisicoes.size())
        return;
    NrReq = m_requisicoes.at(r).nrven;
    EmpReq = m_requisicoes.at(r).empven;
    // The store is taken from the last line loaded; a requisition without lines falls back to the
    // local store given to the constructor.
    EmpLocal = m_itens.isEmpty() ? m_empresaLocal : m_itens.last().cdemp;
    accept();
}

bool TF_ImpReq::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Enter in either grid takes the current requisition without looking at sldloc, and the
        // key goes no further.
        if (ui::controles::ehEnter(k)) {
            escolher();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vx::stock
