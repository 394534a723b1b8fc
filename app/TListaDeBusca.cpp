/*
 * Runs the lookup query once, in the constructor, and keeps its rows in memory as trimmed text.
 * Typing then rebuilds the grid from that copy and never goes back to the database. Enter and a
 * double click both end in escolher, which stores the value and accepts the dialog; execute hands
 * that value to the caller after the modal loop ends.
 */
#include "app/TListaDeBusca.h"

#include "core/db/Session.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vx::app {

// The number of titles sets both the grid's columns and how many values are read from each row, so
// the query must return at least that many. colunaDoRetorno counts from 0 and must be below that
// number, or escolher finds no cell and Enter does nothing.
TListaDeBusca::TListaDeBusca(Session &conexao, const QString &sql, const QStringList &titulos, int colunaDoRetorno,
                             QWidget *parent)
    : QDialog(parent)
    , m_colunaDoRetorno(colunaDoRetorno)
{
    setObjectName(QStringLiteral("TListaDeBusca"));
    setWindowTitle(QStringLiteral("Consulta"));
    EditFiltro = new QLineEdit(this);
    EditFiltro->setObjectName(QStringLiteral("EditFiltro"));
    EditFiltro->setPlaceholderText(QStringLiteral("Digite para localizar"));
    Grade = new QTableWidget(this);
    Grade->setObjectName(QStringLiteral("Grade"));
    Grade->setColumnCount(int(titulos.size()));
    Grade->setHorizontalHeaderLabels(titulos);
    Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade->setSelectionMode(QAbstractItemView::SingleSelection);
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade->verticalHeader()->hide();
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(EditFiltro);
    lay->addWidget(Grade);

    QSqlQuery q = conexao.exec(sql);
    while (q.next()) {
        QStringList linha;
        for (int c = 0; c < titulos.size(); ++c)
            linha << q.value(c).toString().trimmed();
        m_linhas << linha;
    }
    q.finish();
    // The first fill is called directly because textChanged is connected further down; it has to
    // come before ajustarColunas, which measures the cells.
    filtrar({});
    ajustarColunas();

    connect(EditFiltro, &QLineEdit::textChanged, this, &TListaDeBusca::filtrar);
    connect(Grade, &QTableWidget::cellDoubleClicked, this, &TListaDeBusca::escolher);
    EditFiltro->installEventFilter(this);
    Grade->installEventFilter(this);
}

void TListaDeBusca::ajustarColunas()
{
    // Every column as wide as what it shows; the one with the longest texts
    // (the name, whatever its place) takes the width left over, so a short
    // code never stretches while the name is cut.
    QHeaderView *titulos = Grade->horizontalHeader();
    Grade->resizeColumnsToContents();
    int maisLarga = 0;
    int soma = 0;
    for (int c = 0; c < Grade->columnCount(); ++c) {
        soma += Grade->columnWidth(c);
        if (Grade->columnWidth(c) > Grade->columnWidth(maisLarga))
            maisLarga = c;
        titulos->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
    if (Grade->columnCount() > 0)
        titulos->setSectionResizeMode(maisLarga, QHeaderView::Stretch);
    const QScreen *tela = screen();
    // The inner qMax keeps the upper bound from falling below 520: a screen 1920 wide gives 1728,
    // one 500 wide gives 450 and so 520.
    const int limite = tela ? tela->availableGeometry().width() * 9 / 10 : 1024;
    const int folga = 2 * Grade->frameWidth() + Grade->verticalScrollBar()->sizeHint().width() + 40;
    resize(qBound(520, soma + folga, qMax(520, limite)), 360);
}

QString TListaDeBusca::execute()
{
    // Without this, Esc on a second run would return the earlier choice.
    m_escolhido.clear();
    exec();
    return m_escolhido;
}

void TListaDeBusca::filtrar(const QString &texto)
{
    Grade->setRowCount(0);
    for (const QStringList &linha : m_linhas) {
        // The tab keeps a match inside one column: cells "12" and "3" are not found by "123".
        if (!texto.isEmpty() && !linha.join(u'\t').contains(texto, Qt::CaseInsensitive))
            continue;
        const int r = Grade->rowCount();
        Grade->insertRow(r);
        for (int c = 0; c < linha.size(); ++c)
            Grade->setItem(r, c, new QTableWidgetItem(linha[c]));
    }
    // Selecting the first match lets Enter in the filter choose it at once.
    if (Grade->rowCount() > 0)
        Grade->selectRow(0);
}

void TListaDeBusca::escolher()
{
    const int r = Grade->currentRow();
    if (r < 0 || !Grade->item(r, m_colunaDoRetorno))
        return;
    m_escolhido = Grade->item(r, m_colunaDoRetorno)->text();
    accept();
}

bool TListaDeBusca::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            escolher();
            return true;
        }
        // The arrows move the selection while the focus stays in the filter; in the grid they keep
        // their normal handling.
        if (watched == EditFiltro && (k->key() == Qt::Key_Down || k->key() == Qt::Key_Up)) {
            const int r = qBound(0, Grade->currentRow() + (k->key() == Qt::Key_Down ? 1 : -1), Grade->rowCount() - 1);
            if (Grade->rowCount() > 0)
                Grade->selectRow(r);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vx::app
