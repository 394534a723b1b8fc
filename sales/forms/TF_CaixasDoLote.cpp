/*
 * Lists the boxes of one item and lets the user mark some of them, keeping their total weight up
 * to date. carregar queries the boxes in the chosen order into m_todas, and listar filters them
 * into m_listadas, which the grid shows. Marks are kept apart, as a set of autocod values, so they
 * survive a new order or a change of filter. The table model reads the dialog's own containers, so
 * a change to either has to be followed by recarregar.
 */
#include "sales/forms/TF_CaixasDoLote.h"

#include "core/ui/ControlesNomeados.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TStyles.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QColor>
#include <QFont>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

using namespace pedidos;

// Holds references, not copies: the list and the set belong to the dialog, which changes them in
// place.
class ModeloDasCaixas final : public QAbstractTableModel
{
public:
    ModeloDasCaixas(const QList<CaixaDoPedido> &caixas, const QSet<qint64> &marcadas, QObject *parent)
        : QAbstractTableModel(parent), m_caixas(caixas), m_marcadas(marcadas)
    {
    }
    // A flat table: a valid parent is a cell, and cells have no rows beneath them.
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(m_caixas.size()); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : 5; }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        static const QStringList t{u""_s, u"LOTE"_s, u"CAIXA"_s, u"VALIDADE"_s, u"PESO"_s};
        if (o != Qt::Horizontal || s >= t.size())
            return {};
        if (role == Qt::DisplayRole)
            return t.at(s);
        // Only the column last used for ordering is bold.
        if (role == Qt::FontRole) {
            QFont f;
            f.setBold(s == negrito);
            return f;
        }
        return {};
    }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (!i.isValid())
            return {};
        const CaixaDoPedido &c = m_caixas.at(i.row());
        const bool marcada = m_marcadas.contains(c.autocod);
        if (role == Qt::ForegroundRole)
            return marcada ? QColor(Qt::blue) : QColor(Qt::black);
        if (role != Qt::DisplayRole)
            return {};
        switch (i.column()) {
        case 0: return marcada ? u"*"_s : QString();
        case 1: return c.Lote;
        case 2: return c.Caixa;
        case 3: return c.Validade.toString(u"dd/MM/yyyy"_s);
        case 4: return TF_CaixasDoLote::FormatarPeso(c.Peso);
        }
        return {};
    }
    // A reset drops the grid's selection and current row, which is why listar and Marcar select a
    // row after it.
    void recarregar()
    {
        beginResetModel();
        endResetModel();
    }
    // Column whose title is bold; -1, before any title was clicked, matches none.
    int negrito = -1;

private:
    const QList<CaixaDoPedido> &m_caixas;
    const QSet<qint64> &m_marcadas;
};

TF_CaixasDoLote::TF_CaixasDoLote(Session &session, const QDate &hoje, QWidget *parent)
    : QDialog(parent), m_session(session), m_hoje(hoje)
{
    setObjectName(u"TF_CaixasDoLote"_s);
    setWindowTitle(u"Caixa do Item"_s);
    // No border: Esc, anywhere in it, closes it.
    setWindowFlag(Qt::FramelessWindowHint);
    const TStyles &tema = TStyles::atual();
    ui::controles::pintarFundo(this, tema.BackgroundColor);
    auto *raiz = new QVBoxLayout(this);
    // The header: the item's description under its caption, on the theme's
    // secondary colour.
    QFrame *cabecalho = ui::controles::faixa(this, "Panel1", tema.SecondaryColor);
    auto *titulos = new QVBoxLayout(cabecalho);
    titulos->addWidget(new QLabel(u"Caixa do Item"_s, cabecalho));
    lbdeitem = new QLabel(cabecalho);
    lbdeitem->setObjectName(u"lbdeitem"_s);
    titulos->addWidget(lbdeitem);
    // The labels inside the header inherit this palette, so the text turns white without touching
    // each one.
    QPalette branco = cabecalho->palette();
    branco.setColor(QPalette::WindowText, Qt::white);
    cabecalho->setPalette(branco);
    raiz->addWidget(cabecalho);
    CheckBox1 = new QCheckBox(u"Mostrar lotes vencidos"_s, this);
    raiz->addWidget(CheckBox1);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    m_modelo = new ModeloDasCaixas(m_listadas, m_marcadas, this);
    DBGrid1->setModel(m_modelo);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid would otherwise take Space for its own selection handling before the dialog saw it.
    DBGrid1->installEventFilter(this);
    // The selected box white on navy, whatever the platform's colours.
    QPalette selecao = DBGrid1->palette();
    // The inactive group is set too, so the selected row looks the same when the grid's window is
    // not the active one.
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        selecao.setColor(g, QPalette::Highlight, Qt::darkBlue);
        selecao.setColor(g, QPalette::HighlightedText, Qt::white);
    }
    DBGrid1->setPalette(selecao);
    raiz->addWidget(DBGrid1, 1);
    lbCaixas = new QLabel(this);
    lbPeso = new QLabel(this);
    raiz->addWidget(lbCaixas);
    raiz->addWidget(lbPeso);
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { listar(); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { Marcar(i.row()); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        // Indexed by column, so it has to follow the order of the titles. Column 0, the mark, has
        // no order of its own and goes back to the initial one, expiry and weight.
        static const OrdemDasCaixas ordens[] = {OrdemDasCaixas::ValidadeEPeso, OrdemDasCaixas::Lote,
                                                OrdemDasCaixas::Caixa, OrdemDasCaixas::Validade, OrdemDasCaixas::Peso};
        if (coluna < 0 || coluna >= int(std::size(ordens)))
            return;
        m_ordem = ordens[coluna];
        m_modelo->negrito = coluna;
        // The order is applied by the query, not by the model, so a new one means loading again.
        carregar();
    });
    AplicaEstiloNasGrades(this);
    // Wide enough for the five columns: the mark narrow, the weight taking
    // what is left.
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setColumnWidth(0, 30);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    resize(480, 380);
}

// Starts with no marks, but the order and the check box stay as the last use left them. Nothing is
// returned: the caller reads Marcadas or PesoTotal once the dialog closes.
void TF_CaixasDoLote::execute(int cditem, const QString &deitem, const QList<qint64> &jaNoPedido)
{
    m_cditem = cditem;
    m_jaNoPedido = jaNoPedido;
    m_marcadas.clear();
    lbdeitem->setText(deitem);
    carregar();
    exec();
}

void TF_CaixasDoLote::carregar()
{
    m_todas = CaixasDoItem(m_session, m_cditem, m_jaNoPedido, m_ordem);
    listar();
}

// The count is of the boxes listed, while the weight is of the boxes marked, including a marked
// one that the filter now hides. The first row is selected so that Space has a box to act on.
void TF_CaixasDoLote::listar()
{
    m_listadas = CheckBox1->isChecked() ? m_todas : CaixasValidas(m_todas, m_hoje);
    m_modelo->recarregar();
    lbCaixas->setText(u"Caixas: %1"_s.arg(m_listadas.size()));
    lbPeso->setText(u"Peso Total: "_s + FormatarPeso(PesoTotal()));
    if (!m_listadas.isEmpty())
        DBGrid1->selectRow(0);
}

void TF_CaixasDoLote::Marcar(int linha)
{
    if (linha < 0 || linha >= m_listadas.size())
        return;
    const CaixaDoPedido &c = m_listadas.at(linha);
    // remove returns false when the box was not marked, which makes these two lines a switch.
    if (!m_marcadas.remove(c.autocod))
        m_marcadas.insert(c.autocod);
    m_modelo->recarregar();
    lbPeso->setText(u"Peso Total: "_s + FormatarPeso(PesoTotal()));
    // Back to the first box of that weight, then on to the next row.
    int primeira = linha;
    // With weights 5, 7, 7, 9, marking row 2 finds the first 7 in row 1 and selects row 2. Marking
    // row 3 would lead to row 4, which the limit below brings back to 3.
    for (int k = 0; k < m_listadas.size(); ++k)
        if (m_listadas.at(k).Peso == c.Peso) {
            primeira = k;
            break;
        }
    DBGrid1->selectRow(qMin(primeira + 1, int(m_listadas.size()) - 1));
}

// Walks m_todas rather than the set or the visible list: the answer comes in the loaded order and
// keeps marked boxes that are hidden.
QList<CaixaDoPedido> TF_CaixasDoLote::Marcadas() const
{
    QList<CaixaDoPedido> r;
    for (const CaixaDoPedido &c : m_todas)
        if (m_marcadas.contains(c.autocod))
            r << c;
    return r;
}

Currency TF_CaixasDoLote::PesoTotal() const
{
    Currency total;
    for (const CaixaDoPedido &c : Marcadas())
        total += c.Peso;
    return total;
}

// Cuts zeros from four decimals while more than two remain, then puts in the comma: 1.5000 becomes
// 1,50 and 1.2340 becomes 1,234.
QString TF_CaixasDoLote::FormatarPeso(Currency peso)
{
    QString t = peso.toInvariantString(4);
    while (t.endsWith(u'0') && t.indexOf(u'.') >= 0 && t.size() - t.indexOf(u'.') > 3)
        t.chop(1);
    return t.replace(u'.', u',');
}

bool TF_CaixasDoLote::eventFilter(QObject *o, QEvent *e)
{
    if (o == DBGrid1 && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Space) {
        // With no current cell the row is -1, which Marcar ignores.
        Marcar(DBGrid1->currentIndex().row());
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// Receives the keys that the focused control left unhandled, so Space also marks when the focus is
// outside the grid.
void TF_CaixasDoLote::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Space) {
        Marcar(DBGrid1->currentIndex().row());
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace vx::sales
