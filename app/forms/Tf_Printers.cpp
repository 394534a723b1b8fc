/*
 * Edits the printer table in a grid where at most one row at a time waits to be written.
 * m_linhaAlterada holds that row, or -1, and m_carregando keeps cells filled by code from counting
 * as edits. Moving to another row, inserting, sorting and closing all go through Gravar first;
 * when it fails, the step is given up and the row stays marked.
 */
#include "app/forms/Tf_Printers.h"

#include "app/forms/Aparencia.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TStyles.h"
#include "core/util/Error.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::app::forms {

namespace {

// The order is that of the grid's titles and of the texts in mostrar; Colunas, being last, is
// their count.
enum Coluna { Local, Descricao, Emp, Lista, Colunas };
// The row's key is stored under this role in its Local cell, so it moves with the row when the
// grid is sorted. A key of 0 marks a row not yet inserted in the table.
constexpr int PapelDaChave = Qt::UserRole + 1;

} // namespace

Tf_Printers::Tf_Printers(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"f_Printers"_s);
    setWindowTitle(u"Impressoras Matriciais"_s);
    resize(640, 360);
    const TStyles &tema = contexto.EstiloAtual();
    PintarFundo(this, tema.BackgroundColor);

    DBGrid1 = new QTableWidget(0, Colunas, this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setHorizontalHeaderLabels(
        {u"Onde esta Instalada a Impressora"_s, u"Descricao"_s, u"Emp"_s, u"Lista"_s});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setColumnWidth(Local, 240);
    DBGrid1->setColumnWidth(Descricao, 200);

    auto *painel = NovoPainel(this, u"Panel1"_s, tema.SecondaryColor);
    auto *lp = new QHBoxLayout(painel);
    const auto botao = [&](QPushButton *&b, const QString &nome, const QString &texto, const QString &dica) {
        b = new QPushButton(texto, painel);
        b->setObjectName(nome);
        b->setToolTip(dica);
        b->setAutoDefault(false);
        lp->addWidget(b);
    };
    botao(btPrimeiro, u"btPrimeiro"_s, u"|<"_s, u"Primeiro"_s);
    botao(btAnterior, u"btAnterior"_s, u"<"_s, u"Anterior"_s);
    botao(btProximo, u"btProximo"_s, u">"_s, u"Próximo"_s);
    botao(btUltimo, u"btUltimo"_s, u">|"_s, u"Último"_s);
    botao(btInserir, u"btInserir"_s, u"+"_s, u"Inserir"_s);
    botao(btExcluir, u"btExcluir"_s, u"-"_s, u"Excluir"_s);
    botao(btEditar, u"btEditar"_s, u"Editar"_s, u"Editar"_s);
    botao(btCancelar, u"btCancelar"_s, u"Cancelar"_s, u"Cancelar"_s);
    lp->addStretch(1);

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(DBGrid1, 1);
    l->addWidget(painel);
    AplicaEstiloNasGrades(this);

    // The buttons do no range check of their own: "Anterior" on the first row asks for row -1,
    // which irPara ignores.
    connect(btPrimeiro, &QPushButton::clicked, this, [this] { irPara(0); });
    connect(btAnterior, &QPushButton::clicked, this, [this] { irPara(DBGrid1->currentRow() - 1); });
    connect(btProximo, &QPushButton::clicked, this, [this] { irPara(DBGrid1->currentRow() + 1); });
    connect(btUltimo, &QPushButton::clicked, this, [this] { irPara(DBGrid1->rowCount() - 1); });
    connect(btInserir, &QPushButton::clicked, this, &Tf_Printers::Inserir);
    connect(btExcluir, &QPushButton::clicked, this, &Tf_Printers::Excluir);
    connect(btEditar, &QPushButton::clicked, this, [this] {
        if (QTableWidgetItem *i = DBGrid1->currentItem())
            DBGrid1->editItem(i);
    });
    connect(btCancelar, &QPushButton::clicked, this, &Tf_Printers::Cancelar);
    // The signal also comes when code sets a cell, hence the flag.
    connect(DBGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (!m_carregando)
            m_linhaAlterada = item->row();
    });
    // Leaving the changed row writes it. When that fails the cursor goes back to it, with the
    // signals blocked so that the way back does not run this handler again.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int linha, int, int anterior, int) {
        if (linha != anterior && anterior >= 0 && anterior == m_linhaAlterada && !Gravar()) {
            const QSignalBlocker b(DBGrid1);
            DBGrid1->setCurrentCell(anterior, 0);
        }
    });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &Tf_Printers::ordenar);
    try {
        carregar();
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

// Callers set m_carregando around this, or the new cells would mark the row as changed. The grid
// owns the items and deletes those they replace.
void Tf_Printers::mostrar(int linha, const shell::ImpressoraCadastrada &i)
{
    const QStringList textos{i.local, i.descricao, i.cdemp, i.lista_sn};
    for (int c = 0; c < Colunas; ++c) {
        auto *item = new QTableWidgetItem(textos[c]);
        if (c == Local)
            item->setData(PapelDaChave, i.autocod);
        DBGrid1->setItem(linha, c, item);
    }
}

void Tf_Printers::carregar()
{
    m_carregando = true;
    const QList<shell::ImpressoraCadastrada> todas = shell::RegistroDeImpressoras(m_contexto.DM().Conexao()).Todas();
    DBGrid1->setRowCount(int(todas.size()));
    for (int r = 0; r < todas.size(); ++r)
        mostrar(r, todas[r]);
    m_carregando = false;
    m_linhaAlterada = -1;
}

shell::ImpressoraCadastrada Tf_Printers::daLinha(int linha) const
{
    shell::ImpressoraCadastrada i;
    const auto texto = [&](int c) {
        const QTableWidgetItem *item = DBGrid1->item(linha, c);
        // A cell without an item reads as empty text.
        return item ? item->text() : QString();
    };
    if (const QTableWidgetItem *chave = DBGrid1->item(linha, Local))
        i.autocod = chave->data(PapelDaChave).toInt();
    i.local = texto(Local);
    i.descricao = texto(Descricao);
    i.cdemp = texto(Emp);
    i.lista_sn = texto(Lista);
    return i;
}

bool Tf_Printers::Gravar()
{
    const int linha = m_linhaAlterada;
    // With nothing waiting the answer is true, so callers simply go on.
    if (linha < 0 || linha >= DBGrid1->rowCount())
        return true;
    shell::ImpressoraCadastrada i = daLinha(linha);
    try {
        shell::RegistroDeImpressoras r(m_contexto.DM().Conexao());
        if (i.autocod > 0) {
            r.Alterar(i);
        } else {
            // The new key goes into the row at once, so the next change of it is an update and not
            // a second insert.
            i.autocod = r.Inserir(i);
            m_carregando = true;
            DBGrid1->item(linha, Local)->setData(PapelDaChave, i.autocod);
            m_carregando = false;
        }
    } catch (const Error &e) {
        MensagemOK(e.message());
        return false;
    }
    // Reached only after a write that worked; a failed one keeps the mark, and the next attempt
    // tries the same row.
    m_linhaAlterada = -1;
    return true;
}

void Tf_Printers::Inserir()
{
    if (!Gravar())
        return;
    m_carregando = true;
    const int linha = DBGrid1->rowCount();
    DBGrid1->insertRow(linha);
    mostrar(linha, {});
    m_carregando = false;
    // A new row counts as changed from the start, so it is written when the cursor leaves it, even
    // if nothing was typed. Cancelar takes it out again.
    m_linhaAlterada = linha;
    DBGrid1->setCurrentCell(linha, Local);
}

void Tf_Printers::Excluir()
{
    const int linha = DBGrid1->currentRow();
    if (linha < 0 || MensagemSimNao(u"Excluir registro?"_s) != 1)
        return;
    const int chave = daLinha(linha).autocod;
    try {
        // A row without a key was not inserted yet, so it only has to leave the grid.
        if (chave > 0)
            shell::RegistroDeImpressoras(m_contexto.DM().Conexao()).Excluir(chave);
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    // The rows below the deleted one move up, and the mark follows: with row 5 marked and row 3
    // deleted, the mark becomes 4.
    if (m_linhaAlterada == linha)
        m_linhaAlterada = -1;
    else if (m_linhaAlterada > linha)
        --m_linhaAlterada;
    // Removing the row can move the cursor, which must not run the handler that writes the row
    // left.
    const QSignalBlocker b(DBGrid1);
    DBGrid1->removeRow(linha);
}

void Tf_Printers::Cancelar()
{
    const int linha = m_linhaAlterada;
    if (linha < 0)
        return;
    m_linhaAlterada = -1;
    const int chave = daLinha(linha).autocod;
    m_carregando = true;
    // A row not yet inserted disappears; a stored one is read again from the table and shown over
    // what was typed.
    if (chave == 0) {
        const QSignalBlocker b(DBGrid1);
        DBGrid1->removeRow(linha);
    } else {
        for (const shell::ImpressoraCadastrada &i : shell::RegistroDeImpressoras(m_contexto.DM().Conexao()).Todas())
            if (i.autocod == chave)
                mostrar(linha, i);
    }
    m_carregando = false;
}

void Tf_Printers::irPara(int linha)
{
    // The current column is -1 while no cell is current, so column 0 is taken then.
    if (linha >= 0 && linha < DBGrid1->rowCount())
        DBGrid1->setCurrentCell(linha, std::max(0, DBGrid1->currentColumn()));
}

void Tf_Printers::ordenar(int coluna)
{
    // The mark is a row number, which sorting would leave pointing at another printer, so the
    // waiting row is written first.
    if (!Gravar())
        return;
    m_decrescente = coluna == m_colunaOrdenada ? !m_decrescente : false;
    m_colunaOrdenada = coluna;
    // The cells hold text and sort as text: "10" comes before "9".
    DBGrid1->sortItems(coluna, m_decrescente ? Qt::DescendingOrder : Qt::AscendingOrder);
    for (int c = 0; c < Colunas; ++c) {
        QTableWidgetItem *t = DBGrid1->horizontalHeaderItem(c);
        QFont f = t->font();
        f.setBold(c == coluna);
        t->setFont(f);
    }
}

void Tf_Printers::done(int r)
{
    // An open cell editor hands its text over before the row is written.
    if (QWidget *editor = DBGrid1->focusWidget(); editor && editor != DBGrid1 && DBGrid1->isAncestorOf(editor))
        DBGrid1->setCurrentItem(nullptr);
    // Accepting, rejecting and Esc all end here, so a row that cannot be written keeps the window
    // open.
    if (!Gravar())
        return;
    QDialog::done(r);
}

} // namespace vx::app::forms
