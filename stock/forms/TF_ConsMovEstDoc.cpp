/*
 * Lists stock documents by period and company on two tabs, opens the items of the chosen one and
 * can hand them to a callback. The active tab decides everything: Ok() queries entries or exits,
 * stores them in that tab's list and fills that tab's grid, and documentoAtual() turns the grid's
 * current row back into a document of the same list. Itens() and Importar() both start from that
 * document and read its items anew. TF_ItensMovEst shows such a list of items and opens the
 * balances of one of them.
 */
#include "stock/forms/TF_ConsMovEstDoc.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/FormHelpers.h"
#include "core/util/Error.h"
#include "stock/forms/CamposDoEstoque.h"
#include "stock/forms/TF_PropItens.h"
#include "stock/inventory/TextoDoEstoque.h"
#include "stock/products/ListasDoEstoque.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

// Serves both as the first entry of cbemp and as the text Ok() compares with to leave the company
// out of the filter.
const QString Todas = u"< Todas >"_s;

} // namespace

TF_ConsMovEstDoc::TF_ConsMovEstDoc(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"TF_ConsMovEstDoc"_s);
    setWindowTitle(u"Consulta de Movimentação de Estoque"_s);
    auto *v = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    dtIni = new QLineEdit(this);
    dtIni->setObjectName(u"dtIni"_s);
    dtIni->setInputMask(u"99/99/9999;_"_s);
    dtFin = new QLineEdit(this);
    dtFin->setObjectName(u"dtFin"_s);
    dtFin->setInputMask(u"99/99/9999;_"_s);
    cbemp = new QComboBox(this);
    cbemp->setObjectName(u"cbemp"_s);
    btOk = new QPushButton(u"Ok"_s, this);
    btOk->setObjectName(u"btOk"_s);
    g->addWidget(new QLabel(u"Período"_s, this), 0, 0);
    g->addWidget(dtIni, 0, 1);
    g->addWidget(dtFin, 0, 2);
    g->addWidget(new QLabel(u"Empresa"_s, this), 0, 3);
    g->addWidget(cbemp, 0, 4);
    g->addWidget(btOk, 0, 5);
    v->addLayout(g);
    PageControl1 = new QTabWidget(this);
    // Both grids share these titles, and Ok() fills either one with cells in this order.
    const QStringList titulos{u"Tipo"_s, u"Data"_s, u"Documento"_s, u"Destino"_s, u"Nº da O.F"_s};
    gradeEntradas = GradeDoEstoque(PageControl1, "gradeEntradas", titulos);
    gradeSaidas = GradeDoEstoque(PageControl1, "gradeSaidas", titulos);
    PageControl1->addTab(gradeEntradas, u"Entradas"_s);
    PageControl1->addTab(gradeSaidas, u"Saídas"_s);
    v->addWidget(PageControl1, 1);
    auto *barra = new QHBoxLayout;
    btItens = new QPushButton(u"&Itens"_s, this);
    btImportar = new QPushButton(u"Impor&tar"_s, this);
    btFechar = new QPushButton(u"&Fechar"_s, this);
    barra->addStretch();
    for (QPushButton *b : {btItens, btImportar, btFechar}) {
        // Push buttons in a QDialog are auto-default, so Enter could press one of them; here Enter
        // is used to advance through the filters.
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    btOk->setAutoDefault(false);
    v->addLayout(barra);
    connect(btOk, &QPushButton::clicked, this, [this] { Ok(); });
    connect(btItens, &QPushButton::clicked, this, [this] { Itens(); });
    connect(btImportar, &QPushButton::clicked, this, [this] { Importar(); });
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    cbemp->addItem(Todas);
    ui::TeclasDaTela::de(this).enterAvanca({dtIni, dtFin, cbemp});
}

void TF_ConsMovEstDoc::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!ui::AberturaDaJanela(event))
        return;
    // The callback is a public member set after construction, so whether the button shows can only
    // be decided when the window opens.
    btImportar->setVisible(bool(importar));
    // A count of 1 means just the "< Todas >" entry is there. Companies are therefore read once,
    // and a read that failed before adding one is tried again at the next opening.
    if (cbemp->count() == 1) {
        try {
            // The code is padded to three digits because Ok() reads it back from the first three
            // characters: 3 becomes "003 - ..." and is parsed as 3 again.
            for (const CodigoEDescricao &e : ListasDoEstoque(m_contexto.DM().Conexao()).EmpresasComNome())
                cbemp->addItem(texto::zeros(e.codigo, 3) + u" - "_s + e.descricao);
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    }
}

QTableWidget *TF_ConsMovEstDoc::gradeAtual() const
{
    return PageControl1->currentIndex() == 0 ? gradeEntradas : gradeSaidas;
}

const QList<DocumentoDeEstoque> &TF_ConsMovEstDoc::Documentos() const
{
    return PageControl1->currentIndex() == 0 ? m_entradas : m_saidas;
}

const DocumentoDeEstoque *TF_ConsMovEstDoc::documentoAtual() const
{
    // Row r of a grid stands for element r of its tab's list. The range check covers a grid
    // without a current row (-1); the pointer returned goes stale when the next Ok() replaces that
    // list.
    const QList<DocumentoDeEstoque> &documentos = Documentos();
    const int r = gradeAtual()->currentRow();
    return r >= 0 && r < documentos.size() ? &documentos.at(r) : nullptr;
}

void TF_ConsMovEstDoc::Ok()
{
    FiltroDeDocumentos f;
    f.st = PageControl1->currentIndex() == 0 ? u"E"_s : u"S"_s;
    // The list is assigned only after the dates were read and the query returned. On an error the
    // tab keeps its former documents and rows, which still match each other.
    try {
        f.inicio = DataDaCaixa(dtIni, u"início"_s);
        f.fim = DataDaCaixa(dtFin, u"fim"_s);
        if (cbemp->currentText() != Todas && !cbemp->currentText().isEmpty())
            f.empresa = cbemp->currentText().left(3).toLongLong();
        (PageControl1->currentIndex() == 0 ? m_entradas : m_saidas) = DocumentosDeEstoque(m_contexto.DM().Conexao(), f);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    const QList<DocumentoDeEstoque> &documentos = Documentos();
    QTableWidget *g = gradeAtual();
    g->setRowCount(int(documentos.size()));
    for (int r = 0; r < documentos.size(); ++r) {
        const DocumentoDeEstoque &d = documentos.at(r);
        // A null document number becomes an empty cell.
        const QStringList celulas{d.tipo, d.data, d.numdoc.isNull() ? QString() : d.numdoc.toString(), d.destino,
                                  d.numof};
        for (int c = 0; c < celulas.size(); ++c)
            g->setItem(r, c, new QTableWidgetItem(celulas.at(c)));
    }
    // Selecting the first row lets the items be opened or imported straight away, as both need a
    // current row.
    if (!documentos.isEmpty())
        g->setCurrentCell(0, 0);
    g->setFocus();
}

void TF_ConsMovEstDoc::Itens()
{
    const DocumentoDeEstoque *d = documentoAtual();
    if (!d)
        return;
    try {
        // The items are read before the dialog opens and copied into it, so it does not depend on
        // the document list while it runs.
        TF_ItensMovEst itens(m_contexto, ItensDoDocumento(m_contexto.DM().Conexao(), *d), this);
        itens.exec();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_ConsMovEstDoc::Importar()
{
    const DocumentoDeEstoque *d = documentoAtual();
    // Needs both a chosen document and a callback, since calling an empty std::function would
    // throw std::bad_function_call.
    if (!d || !importar)
        return;
    try {
        importar(ItensDoDocumento(m_contexto.DM().Conexao(), *d));
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // Reached only when the items were read and the callback returned without an Error; otherwise
    // the dialog stays open for another choice.
    accept();
}

TF_ItensMovEst::TF_ItensMovEst(shell::IContextoDoMenu &contexto, const QList<ItemDoDocumento> &itens, QWidget *parent)
    : QDialog(parent), m_contexto(contexto), m_itens(itens)
{
    setObjectName(u"TF_ItensMovEst"_s);
    setWindowTitle(u"Visualizar Itens - Movimentação de Estoque"_s);
    auto *v = new QVBoxLayout(this);
    grade = GradeDoEstoque(this, "grade",
                      {u"Código"_s, u"Descrição"_s, u"Fabricante"_s, u"Quantidade"_s, u"Valor"_s, u"Saldo Ant"_s});
    // The grid is filled once, in the order of m_itens, so the balance button below can use the
    // row number as an index into that list.
    grade->setRowCount(int(m_itens.size()));
    for (int r = 0; r < m_itens.size(); ++r) {
        const ItemDoDocumento &i = m_itens.at(r);
        const QStringList celulas{QString::number(i.cditem), i.deitem, i.mrcitem, texto::quantidade(i.qtde, 4),
                                  i.valor.toString(2), texto::quantidade(i.saldoant, 4)};
        for (int c = 0; c < celulas.size(); ++c)
            grade->setItem(r, c, new QTableWidgetItem(celulas.at(c)));
    }
    v->addWidget(grade, 1);
    auto *barra = new QHBoxLayout;
    auto *saldo = new QPushButton(u"Saldo"_s, this);
    auto *fechar = new QPushButton(u"Fechar"_s, this);
    barra->addStretch();
    barra->addWidget(saldo);
    barra->addWidget(fechar);
    v->addLayout(barra);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    connect(saldo, &QPushButton::clicked, this, [this] {
        const int r = grade->currentRow();
        // Without a current row, as in a document with no items, the button does nothing.
        if (r < 0 || r >= m_itens.size())
            return;
        TF_PropItens saldos(m_contexto, this);
        saldos.Execute(m_itens.at(r).cditem, m_itens.at(r).empitem);
    });
}

} // namespace vx::stock
