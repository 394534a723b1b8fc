/*
 * Looks up a product by description in a modal dialog and returns the code of the row picked with
 * Enter. execute runs a first search with the caller's text and then blocks in the dialog loop;
 * the button, or Enter in the edit, searches again with what is typed. Both searches end in
 * mostrar, which fills m_produtos and the grid from one list in one order, so a grid row number is
 * also an index into m_produtos. The result travels in cditem, where 0 means nothing was picked.
 */
#include "sales/forms/Tf_PesqPrd.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/SessaoDoMenu.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

Tf_PesqPrd::Tf_PesqPrd(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setWindowTitle(u"Pesquisa de Produtos"_s);
    auto *l = new QVBoxLayout(this);
    l->addWidget(new QLabel(u"Pesquisar produtos"_s, this));
    Label1 = new QLabel(u"Descrição"_s, this);
    Edit1 = new QLineEdit(this);
    SpeedButton1 = new QPushButton(u"Pesquisar"_s, this);
    // Enter is handled in eventFilter; an auto-default button could also be clicked by an Enter
    // that reaches the dialog.
    SpeedButton1->setAutoDefault(false);
    DBGrid1 = new QTableWidget(0, 4, this);
    DBGrid1->setHorizontalHeaderLabels({u"Descrição"_s, u"Código Barras"_s, u"Preço"_s, u"Saldo"_s});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setColumnWidth(0, 376);
    DBGrid1->setColumnWidth(1, 195);
    DBGrid1->setColumnWidth(2, 135);
    DBGrid1->horizontalHeaderItem(2)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DBGrid1->horizontalHeaderItem(3)->setTextAlignment(Qt::AlignCenter);
    for (QWidget *w : std::initializer_list<QWidget *>{Label1, Edit1, SpeedButton1, DBGrid1})
        l->addWidget(w);
    // textEdited fires for typing but not for setText, so writing the upper-cased text back does
    // not call this lambda again.
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString &t) { Edit1->setText(t.toUpper()); });
    connect(SpeedButton1, &QPushButton::clicked, this, &Tf_PesqPrd::SpeedButton1Click);
    Edit1->installEventFilter(this);
    DBGrid1->installEventFilter(this);
}

// With rows found, the first one is selected and the grid takes the focus, so a second Enter picks
// it at once. With none, the search text is emptied and the focus goes back to it for another try.
void Tf_PesqPrd::mostrar(const QList<ProdutoDaPesquisa> &produtos)
{
    m_produtos = produtos;
    DBGrid1->setRowCount(0);
    for (const ProdutoDaPesquisa &p : produtos) {
        const int r = DBGrid1->rowCount();
        DBGrid1->insertRow(r);
        const QStringList celulas{p.deitem, p.barcodeit, p.preco.toString(),
                                  p.temSaldo ? p.saldo.toString(2, false) : QString()};
        for (int c = 0; c < 4; ++c) {
            auto *item = new QTableWidgetItem(celulas.at(c));
            // A product without stock is drawn in red.
            if (!p.temSaldo || p.saldo <= Currency())
                item->setForeground(Qt::red);
            DBGrid1->setItem(r, c, item);
        }
    }
    if (produtos.isEmpty()) {
        Edit1->clear();
        Edit1->setFocus();
    } else {
        DBGrid1->selectRow(0);
        DBGrid1->setFocus();
    }
}

void Tf_PesqPrd::preparar(const QString &descricao)
{
    Edit1->setText(descricao);
    const shell::SessaoDoMenu &s = m_contexto.Sessao();
    // The true passed here, against false in SpeedButton1Click, is the one difference between the
    // opening search and a repeated one.
    mostrar(PesquisarProdutos(m_contexto.DM().Conexao(), Edit1->text(), true, m_contexto.EmpresaAtual().CDEMP(),
                              s.ibgeemplog, s.ibgematriz));
}

void Tf_PesqPrd::SpeedButton1Click()
{
    const shell::SessaoDoMenu &s = m_contexto.Sessao();
    mostrar(PesquisarProdutos(m_contexto.DM().Conexao(), Edit1->text(), false, m_contexto.EmpresaAtual().CDEMP(),
                              s.ibgeemplog, s.ibgematriz));
}

// cditem is cleared before the dialog runs, so closing it by the window's own button also returns
// 0.
int Tf_PesqPrd::execute(const QString &descricao)
{
    cditem = 0;
    preparar(descricao);
    exec();
    return cditem;
}

bool Tf_PesqPrd::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (o == Edit1 && enter) {
            SpeedButton1Click();
            return true;
        }
        if (o == DBGrid1 && enter) {
            const int r = DBGrid1->currentRow();
            // currentRow is -1 while no cell is current; Enter is then swallowed without closing
            // the dialog.
            if (r >= 0 && r < m_produtos.size()) {
                cditem = m_produtos.at(r).cditem;
                accept();
            }
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            cditem = 0;
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Catches Esc when the focus is on a control without the event filter, such as the search button,
// so that cditem is reset there too.
void Tf_PesqPrd::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        cditem = 0;
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace vx::sales
