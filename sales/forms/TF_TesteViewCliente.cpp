/*
 * Turns a typed product code and quantity into a line of a counter sale, and lists and renames
 * customers on a second tab. The boxes carry the data between steps: leaving the code fills
 * description, unit and price, leaving the quantity fills the total, and adding the item reads all
 * of them back. Lines live in m_linhas, which the list box shows by reference, while m_subtotal
 * and m_itens are counted apart and must change with it. Database calls go through
 * TesteDoController, and an Error ends in a message box, leaving the form open.
 */
#include "sales/forms/TF_TesteViewCliente.h"

#include "core/dm/TDM.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/util/Currency.h"
#include "core/util/Error.h"
#include "registers/auxiliary/TesteDoController.h"
#include "registers/forms/Controles.h"
#include "sales/cash/ListaDeLinhas.h"
#include "sales/forms/ListaVisual.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

namespace {

constexpr int AlturaDaLinha = 74; // pixels per line of the list

// Passing through Currency fixes the text at two decimals, although the sums here are kept as
// double.
QString dinheiro(double v)
{
    return Currency::fromDouble(v).toString(2);
}

// The name identifies the box to ValorDaCaixa. Callers keep this inside a try for Error, so a
// failed reading becomes a message.
double numero(const QLineEdit *e, const QString &nome)
{
    return registers::ValorDaCaixa(e, nome).toDouble();
}

} // namespace

// m_linhas is created in the initializer list because the list box built below takes a reference
// to it.
TF_TesteViewCliente::TF_TesteViewCliente(shell::IContextoDoMenu &contexto, QWidget *dono)
    : QWidget(dono), m_contexto(contexto), m_linhas(new ListaDeLinhas(this))
{
    setObjectName(u"F_TesteViewCliente"_s);
    setWindowTitle(u"F_TesteViewCliente"_s);
    setWindowFlag(Qt::FramelessWindowHint);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    PnlMVC = new QWidget(this);
    PnlMVC->setObjectName(u"PnlMVC"_s);
    raiz->addWidget(PnlMVC);
    auto *painel = new QVBoxLayout(PnlMVC);
    auto *itens = new QFormLayout;
    painel->addLayout(itens);
    const auto caixa = [&](const char *nome, const QString &titulo, bool leitura) {
        auto *e = new QLineEdit(PnlMVC);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(leitura);
        itens->addRow(titulo, e);
        return e;
    };
    edCodigo = caixa("edCodigo", u"CÓDIGO"_s, false);
    edDescricao = caixa("edDescricao", u"DESCRIÇÃO"_s, true);
    edUnd = caixa("edUnd", u"UND"_s, true);
    edQtd = caixa("edQtd", u"QTD"_s, false);
    edUnitario = caixa("edUnitario", u"UNITÁRIO"_s, true);
    edTotal = caixa("edTotal", u"TOTAL"_s, true);
    auto *botoesDoItem = new QHBoxLayout;
    painel->addLayout(botoesDoItem);
    const auto botao = [&](QBoxLayout *l, const char *nome, const QString &texto) {
        auto *b = new QPushButton(texto, PnlMVC);
        b->setObjectName(QString::fromLatin1(nome));
        // Inside a dialog an auto-default button would be pressed by Enter, so Enter in edCancelar
        // could also trigger a button.
        b->setAutoDefault(false);
        l->addWidget(b);
        return b;
    };
    btProdutos = botao(botoesDoItem, "btProdutos", u"Produtos"_s);
    btLimpar = botao(botoesDoItem, "btLimpar", u"Limpar"_s);

    PageControl = new QTabWidget(PnlMVC);
    painel->addWidget(PageControl, 1);
    auto *pdv = new QWidget(PageControl);
    auto *p = new QVBoxLayout(pdv);
    Lista = new TCustomListBox(*m_linhas, pdv);
    p->addWidget(Lista, 1);
    auto *rodape = new QFormLayout;
    p->addLayout(rodape);
    edCancelar = new QLineEdit(pdv);
    edCancelar->setObjectName(u"edCancelar"_s);
    rodape->addRow(u"Cancelar item / Cliente"_s, edCancelar);
    edTexto = new QLineEdit(pdv);
    edTexto->setObjectName(u"edTexto"_s);
    // textEdited fires for the user's typing and not for setText, so putting the upper-case text
    // back does not call this again.
    connect(edTexto, &QLineEdit::textEdited, edTexto, [this](const QString &t) {
        if (t != t.toUpper())
            edTexto->setText(t.toUpper());
    });
    rodape->addRow(u"Texto"_s, edTexto);
    lbSubTotal = new QLabel(u"0,00"_s, pdv);
    lbSubTotal->setObjectName(u"lbSubTotal"_s);
    lbItens = new QLabel(u"0"_s, pdv);
    lbItens->setObjectName(u"lbItens"_s);
    rodape->addRow(u"SubTotal:  R$"_s, lbSubTotal);
    rodape->addRow(u"Itens: "_s, lbItens);
    auto *fim = new QHBoxLayout;
    p->addLayout(fim);
    btSalvar = botao(fim, "btSalvar", u"Salvar"_s);
    btFechar = botao(fim, "btFechar", u"&fechar"_s);
    PageControl->addTab(pdv, u"PDV"_s);

    auto *controller = new QWidget(PageControl);
    auto *c = new QVBoxLayout(controller);
    auto *botoesDaGrade = new QHBoxLayout;
    c->addLayout(botoesDaGrade);
    btClientes = botao(botoesDaGrade, "btClientes", u"Produtos"_s);
    btLimparClientes = botao(botoesDaGrade, "btLimparClientes", u"Limpar"_s);
    // The column order matters: SalvarClick reads the company back from column 2.
    DBGrid1 = new QTableWidget(0, 3, controller);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setHorizontalHeaderLabels({u"cdcli"_s, u"decli"_s, u"cdemp"_s});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    c->addWidget(DBGrid1, 1);
    PageControl->addTab(controller, u"Controller"_s);

    // editingFinished comes with Enter and with loss of focus, so tabbing through the code and the
    // quantity is enough to fill the other boxes.
    connect(edCodigo, &QLineEdit::editingFinished, this, &TF_TesteViewCliente::CodigoExit);
    connect(edQtd, &QLineEdit::editingFinished, this, &TF_TesteViewCliente::QuantidadeExit);
    // Only Enter cancels an item. SalvarClick reads the same box as a customer number, so merely
    // leaving it must not cancel a line.
    connect(edCancelar, &QLineEdit::returnPressed, this, &TF_TesteViewCliente::CancelarExit);
    connect(btProdutos, &QPushButton::clicked, this, &TF_TesteViewCliente::ProdutosClick);
    connect(btLimpar, &QPushButton::clicked, this, &TF_TesteViewCliente::LimparClick);
    connect(btLimparClientes, &QPushButton::clicked, this, &TF_TesteViewCliente::LimparClick);
    connect(btClientes, &QPushButton::clicked, this, &TF_TesteViewCliente::ClientesClick);
    connect(btSalvar, &QPushButton::clicked, this, &TF_TesteViewCliente::SalvarClick);
    connect(btFechar, &QPushButton::clicked, this, &QWidget::close);
}

TF_TesteViewCliente::~TF_TesteViewCliente()
{
    // Runs while the child widgets still exist; the QWidget destructor deletes them after this
    // body.
    registers::DesligarDoFormulario(this);
}

void TF_TesteViewCliente::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    if (!ui::AberturaDaJanela(evento))
        return;
    m_subtotal = 0;
    m_itens = 0;
    mostrarTotais();
}

void TF_TesteViewCliente::mostrarTotais()
{
    lbSubTotal->setText(dinheiro(m_subtotal));
    lbItens->setText(QString::number(m_itens));
}

// A blank code keeps what the boxes show. A code that finds no item empties description, unit and
// price, so the former product's data does not stay beside the new code.
void TF_TesteViewCliente::CodigoExit()
{
    if (edCodigo->text().trimmed().isEmpty())
        return;
    try {
        const auto item = registers::TesteDoController::BuscarItem(m_contexto.DM().Conexao(), edCodigo->text());
        edDescricao->setText(item ? item->deitem : QString());
        edUnd->setText(item ? item->undven : QString());
        edUnitario->setText(item ? item->preco.toString(2) : QString());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_TesteViewCliente::QuantidadeExit()
{
    try {
        // Quantity 3 at a price of 2.50 gives 7.50. If either box cannot be read, the total box
        // keeps its former text.
        edTotal->setText(dinheiro(numero(edQtd, u"QTD"_s) * numero(edUnitario, u"UNITÁRIO"_s)));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Works on whichever tab is open: on the second one (index 1) it only reloads the customers. On
// the first it adds the item from the boxes, so CodigoExit and QuantidadeExit must have filled
// them before.
void TF_TesteViewCliente::ProdutosClick()
{
    if (PageControl->currentIndex() == 1) {
        ClientesClick();
        return;
    }
    try {
        // toInt gives 0 for text that is no number, so blank, letters, zero and negative codes all
        // stop at the same message.
        const int codigo = edCodigo->text().trimmed().toInt();
        if (codigo <= 0)
            throw Error(u"Informe o código do produto!"_s);
        const double qtd = numero(edQtd, u"QTD"_s);
        const double preco = numero(edUnitario, u"UNITÁRIO"_s);
        // Adds the total box as it stands, not qtd times preco. The box is read before the sum is
        // stored, so an Error here leaves both the subtotal and the count unchanged.
        m_subtotal += numero(edTotal, u"TOTAL"_s);
        ++m_itens;
        // Line numbers start at 1: with two lines in the list the new one is number 3.
        // CancelarExit relies on this numbering.
        m_linhas->AddItemPDV(m_linhas->quantidade() + 1, codigo, edDescricao->text(), preco, qtd, edUnd->text(), 0, 0, -1);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    mostrarTotais();
    // Five lines give 370, at or past the last line's top; the scroll bar limits the value to its
    // own maximum, so the newest line comes into view.
    Lista->verticalScrollBar()->setValue(AlturaDaLinha * m_linhas->quantidade());
    edCodigo->setFocus();
}

void TF_TesteViewCliente::CancelarExit()
{
    bool ok = false;
    const int linha = edCancelar->text().trimmed().toInt(&ok);
    // The range tests come first so that linha() is never asked for an index outside the list.
    // With three lines, 3 is accepted as index 2 and 4 is refused; a line already cancelled is
    // refused too, or its value would be subtracted twice.
    if (!ok || linha <= 0 || linha > m_linhas->quantidade() || m_linhas->linha(linha - 1).cancelado) {
        MensagemOK(u"Informe o número de um item da lista que não esteja cancelado."_s);
        return;
    }
    const QString total = m_linhas->cancelarItem(linha - 1);
    // The cancelled line's total comes back as text, so the currency sign is removed before
    // parsing. A text that does not parse takes nothing off the subtotal.
    const std::optional<Currency> valor = Currency::parse(QString(total).remove(u"R$"_s).trimmed());
    m_subtotal -= valor ? valor->toDouble() : 0;
    --m_itens;
    mostrarTotais();
}

// The list and both counters are reset together, since the totals are never recomputed from the
// lines.
void TF_TesteViewCliente::LimparClick()
{
    m_linhas->DeleteAll();
    m_subtotal = 0;
    m_itens = 0;
    mostrarTotais();
}

void TF_TesteViewCliente::ClientesClick()
{
    QList<registers::TesteDoController::Cliente> clientes;
    try {
        // The customers are read before the grid is emptied, so a failed query leaves the former
        // rows on screen.
        clientes = registers::TesteDoController::Clientes(m_contexto.DM().Conexao());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    DBGrid1->setRowCount(0);
    for (const auto &c : clientes) {
        const int r = DBGrid1->rowCount();
        DBGrid1->insertRow(r);
        // The table takes ownership of each cell, and setRowCount(0) deletes them at the next
        // reload.
        DBGrid1->setItem(r, 0, new QTableWidgetItem(QString::number(c.cdcli)));
        DBGrid1->setItem(r, 1, new QTableWidgetItem(c.decli));
        DBGrid1->setItem(r, 2, new QTableWidgetItem(QString::number(c.cdemp)));
    }
}

void TF_TesteViewCliente::SalvarClick()
{
    // The company is the one of the row chosen in the customer grid.
    const int linha = DBGrid1->currentRow();
    // With no current row the company is 0. The customer number comes from edCancelar, not from
    // this row.
    const int empresa = linha >= 0 && DBGrid1->item(linha, 2) ? DBGrid1->item(linha, 2)->text().toInt() : 0;
    try {
        registers::TesteDoController::SalvarNome(m_contexto.DM().Conexao(), edCancelar->text().trimmed().toInt(),
                                                 empresa, edTexto->text());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // Shows the name as recorded. The reload also drops the current row, so a row has to be chosen
    // again before the next save.
    ClientesClick();
}

} // namespace vx::sales
