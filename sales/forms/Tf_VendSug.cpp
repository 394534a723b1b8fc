/*
 * Shows the products suggested alongside a sale item in a grid and lets the user mark them. The
 * rows live in m_selecao, the grid is just their picture: a mark or a typed quantity goes to
 * m_selecao first, and mostrarLinha then redraws that row from it. The total label is read back
 * from the selection after each change. Esc copies the marked lines to m_marcadas and accepts the
 * dialog, so the caller reads them after it closes.
 */
#include "sales/forms/Tf_VendSug.h"

#include "core/ui/ControlesNomeados.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TStyles.h"
#include "core/ui/TeclasDaTela.h"
#include "sales/orders/entry/TabelasDePrecoDoPedido.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vx::sales {

using namespace Qt::StringLiterals;
using namespace pedidos;

namespace {
// Index of QTDE in the header labels and in the list built by mostrarLinha; the editing rule, the
// change handler and the double click depend on the same position.
constexpr int ColunaQuantidade = 4;
}

Tf_VendSug::Tf_VendSug(const QList<ItemAssociado> &itens, Decimal taxa, const QString &tipo, QWidget *parent)
    : QDialog(parent), m_selecao(itens), m_fator(FatorDaTabela(taxa, tipo))
{
    setObjectName(u"f_VendSug"_s);
    setWindowTitle(u"ITENS SUGERIDOS PARA ESTA VENDA"_s);
    auto *raiz = new QVBoxLayout(this);
    DBGrid1 = new QTableWidget(0, 7, this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setHorizontalHeaderLabels({u""_s, u"CDITEM"_s, u"DESCRIÇÃO"_s, u"PREÇO"_s, u"QTDE"_s, u"SALDO"_s, u"QTEMB"_s});
    DBGrid1->setColumnCount(8);
    DBGrid1->setHorizontalHeaderItem(7, new QTableWidgetItem(u"EMP"_s));
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    DBGrid1->installEventFilter(this);
    // The quantity is typed as the screen's numbers are: a "." is its comma.
    ui::TeclasDaTela::de(this).colunasDecimais(DBGrid1, {ColunaQuantidade},
                                               u"\rInforme somente números ou a vírgula!"_s);
    raiz->addWidget(DBGrid1, 1);
    auto *rodape = new QHBoxLayout;
    lbsaldo = new QLabel(u"Saldo Geral: 0,00"_s, this);
    lbsaldo->setObjectName(u"lbsaldo"_s);
    rodape->addWidget(lbsaldo);
    rodape->addStretch();
    rodape->addWidget(new QLabel(u"Valor Total Selecionado:"_s, this));
    Label3 = new QLabel(u"0,00"_s, this);
    Label3->setObjectName(u"Label3"_s);
    rodape->addWidget(Label3);
    raiz->addLayout(rodape);

    m_preenchendo = true;
    DBGrid1->setRowCount(int(itens.size()));
    for (int r = 0; r < itens.size(); ++r)
        mostrarLinha(r);
    m_preenchendo = false;
    // setItem in mostrarLinha also emits cellChanged, so m_preenchendo keeps the handler from
    // answering its own redraw.
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int linha, int coluna) {
        if (m_preenchendo || coluna != ColunaQuantidade)
            return;
        // Text that does not read as a number leaves the selection untouched, and the redraw below
        // puts the former quantity back in the cell.
        const std::optional<Decimal> q = LerNumeroDigitado(DBGrid1->item(linha, coluna)->text());
        if (q)
            m_selecao.definirQuantidade(linha, *q);
        m_preenchendo = true;
        mostrarLinha(linha);
        m_preenchendo = false;
        Label3->setText(FormatarNumero(m_selecao.total()));
    });
    // A double click on the quantity opens its editor, so there it must not toggle the mark too.
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int linha, int coluna) {
        if (coluna != ColunaQuantidade)
            alternar(linha);
    });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { linhaMudou(); });
    // Done after the connections, so that moving to the first row also fills the balance label
    // through linhaMudou.
    if (!itens.isEmpty())
        DBGrid1->setCurrentCell(0, 1);
    ui::controles::pintarFundo(this, TStyles::atual().BackgroundColor);
    AplicaEstiloNasGrades(this);
    // Every column as wide as its title and texts, the description as the
    // register keeps it, and the dialog as wide as they need (the program
    // keeps a window within its screen).
    DBGrid1->resizeColumnsToContents();
    // With this policy the grid's size hint follows its columns, which lets sizeHint() below widen
    // the dialog beyond the minimum of 760.
    DBGrid1->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    resize(qMax(760, sizeHint().width()), 360);
}

// Rebuilds the cells of row r from m_selecao, with the price multiplied by the table factor for
// display. Callers raise m_preenchendo around it once the signals are connected.
void Tf_VendSug::mostrarLinha(int r)
{
    const ItemAssociado &i = m_selecao.itens().at(r);
    const QStringList valores{i.marcado ? u"*"_s : QString(), QString::number(i.cditagr), i.deitem,
                              FormatarNumero(i.preco * m_fator), FormatarQuantidade(i.qtde), FormatarNumero(i.saldo),
                              FormatarQuantidade(i.qtemb), QString::number(i.empitagr)};
    for (int c = 0; c < valores.size(); ++c) {
        auto *cel = new QTableWidgetItem(valores[c]);
        if (c != ColunaQuantidade)
            cel->setFlags(cel->flags() & ~Qt::ItemIsEditable);
        if (i.marcado)
            cel->setForeground(Qt::blue);
        // The table owns the new cell and deletes the one it replaces, so no pointer to a cell may
        // be kept across a redraw.
        DBGrid1->setItem(r, c, cel);
    }
}

void Tf_VendSug::linhaMudou()
{
    const int r = DBGrid1->currentRow();
    if (r >= 0 && r < m_selecao.itens().size())
        lbsaldo->setText(u"Saldo Geral: "_s + FormatarNumero(m_selecao.itens().at(r).sldatual));
}

// Toggles the mark, redraws the row and steps down one row, so that pressing Space repeatedly
// marks consecutive rows; on the last row the cursor stays. A row of -1, as when the grid is
// empty, is ignored.
void Tf_VendSug::alternar(int linha)
{
    if (linha < 0 || linha >= m_selecao.itens().size())
        return;
    m_selecao.alternar(linha);
    m_preenchendo = true;
    mostrarLinha(linha);
    m_preenchendo = false;
    Label3->setText(FormatarNumero(m_selecao.total()));
    if (linha + 1 < DBGrid1->rowCount())
        DBGrid1->setCurrentCell(linha + 1, DBGrid1->currentColumn() < 0 ? 1 : DBGrid1->currentColumn());
}

bool Tf_VendSug::eventFilter(QObject *o, QEvent *e)
{
    if (o == DBGrid1 && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(e)->key();
        if (tecla == Qt::Key_Space) {
            alternar(DBGrid1->currentRow());
            return true;
        }
        if (tecla == Qt::Key_Escape) {
            // An empty list is closed with the window's button only.
            if (!m_selecao.itens().isEmpty()) {
                // Filled before accept(), so Marcadas() is ready when the dialog returns; closing
                // by the window's button leaves it empty.
                m_marcadas = m_selecao.linhasMarcadas();
                accept();
            }
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

} // namespace vx::sales
