#include "app/TListaDeBusca.h"

#include "core/db/Session.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vx::app {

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
    Grade->horizontalHeader()->setStretchLastSection(true);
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
    filtrar({});

    connect(EditFiltro, &QLineEdit::textChanged, this, &TListaDeBusca::filtrar);
    connect(Grade, &QTableWidget::cellDoubleClicked, this, &TListaDeBusca::escolher);
    EditFiltro->installEventFilter(this);
    Grade->installEventFilter(this);
    resize(520, 360);
}

QString TListaDeBusca::execute()
{
    m_escolhido.clear();
    exec();
    return m_escolhido;
}

void TListaDeBusca::filtrar(const QString &texto)
{
    Grade->setRowCount(0);
    for (const QStringList &linha : m_linhas) {
        if (!texto.isEmpty() && !linha.join(u'\t').contains(texto, Qt::CaseInsensitive))
            continue;
        const int r = Grade->rowCount();
        Grade->insertRow(r);
        for (int c = 0; c < linha.size(); ++c)
            Grade->setItem(r, c, new QTableWidgetItem(linha[c]));
    }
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
