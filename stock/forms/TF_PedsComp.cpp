/*
 * Lists the purchase orders that pass a supplier, date and company filter, and hands the chosen
 * one on. Pesquisar fills m_lista from the database and mostrar draws it row for row, so a grid
 * row number is also the index into m_lista. Alterar, SegundaVia, Excluir and Itens each start
 * from atual(), which turns the current row into an order, and do nothing without one. Where an
 * order goes depends on who opened the list: a receiver set by ModoRecebimento, or the order
 * screen in m_pedido. Tf_itspedcmp reads one order's lines once and filters them in memory.
 */
#include "stock/forms/TF_PedsComp.h"

#include "core/dm/TDM.h"
#include "core/ui/AberturaDaJanela.h"
#include "stock/products/ListasDoEstoque.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TStyles.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "stock/forms/CamposDoEstoque.h"
#include "stock/forms/TF_PedComp.h"
#include "stock/purchasing/ImpressaoDoPedidoDeCompra.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

// `pedido` is the order screen that opened the list and may be null; Alterar and SegundaVia test
// for it. It is not owned here, so it has to outlive the dialog.
TF_PedsComp::TF_PedsComp(shell::IContextoDoMenu &contexto, TF_PedComp *pedido, QWidget *parent)
    : QDialog(parent), m_contexto(contexto), m_pedido(pedido)
{
    setObjectName(u"TF_PedsComp"_s);
    setWindowTitle(u"Pedidos de Compra"_s);
    auto *v = new QVBoxLayout(this);
    auto *f = new QHBoxLayout;
    const auto campo = [this, f](QLineEdit *&e, const char *nome, const QString &rotulo, bool data) {
        e = CampoDoFiltro(this, f, nome, rotulo, data, this);
    };
    campo(Codigo, "Codigo", u"Código"_s, false);
    btFornecedor = BotaoNaBarra(this, f, "btFornecedor", u"F2"_s);
    lbFornecedor = new QLabel(u":: em branco < Todos >"_s, this);
    lbFornecedor->setObjectName(u"lbFornecedor"_s);
    f->addWidget(lbFornecedor, 1);
    campo(de, "de", u"de"_s, true);
    campo(ate, "ate", u"à"_s, true);
    f->addWidget(new QLabel(u"Cadastro da Empresa:"_s, this));
    cbempcad = new QComboBox(this);
    cbempcad->setObjectName(u"cbempcad"_s);
    f->addWidget(cbempcad);
    btOK = new QPushButton(u"OK"_s, this);
    btOK->setObjectName(u"btOK"_s);
    f->addWidget(btOK);
    v->addLayout(f);
    grade = GradeDoEstoque(this, "grade",
                           {u"Pedido"_s, u"Data"_s, u"Fornecedor"_s, u"Total"_s, u"Pagamento"_s, u"Cta a Pagar"_s,
                            u"TotPend"_s, u"Usuário"_s},
                           2);
    grade->installEventFilter(this);
    v->addWidget(grade, 1);
    // The theme: its background on the form, the buttons on the bottom
    // panel in its secondary colour.
    const TStyles &tema = m_contexto.EstiloAtual();
    ui::controles::pintarFundo(this, tema.BackgroundColor);
    QFrame *rodape = ui::controles::faixa(this, "pnlBotoes", tema.SecondaryColor);
    auto *b = new QHBoxLayout(rodape);
    chk40 = new QCheckBox(u"Imprimir 40 Colunas"_s, this);
    chk40->setObjectName(u"chk40"_s);
    chk40->setToolTip(u"Imprimir 40 Colunas"_s);
    // White text is set only when the theme gives the bottom panel a colour; without one the check
    // box keeps its normal palette and stays readable on the plain background.
    if (tema.SecondaryColor.isValid()) {
        QPalette claro = chk40->palette();
        claro.setColor(QPalette::WindowText, Qt::white);
        chk40->setPalette(claro);
    }
    b->addWidget(chk40);
    b->addStretch();
    btAlterar = BotaoNaBarra(this, b, "btAlterar", u"Alterar"_s);
    btItens = BotaoNaBarra(this, b, "btItens", u"F5 - Itens"_s);
    btSegundaVia = BotaoNaBarra(this, b, "btSegundaVia", u"2a. via"_s);
    btExcluir = BotaoNaBarra(this, b, "btExcluir", u"Excluir"_s);
    btFechar = BotaoNaBarra(this, b, "btFechar", u"Fechar"_s);
    // A push button in a QDialog is auto-default unless told otherwise, so Enter in a filter field
    // could press it. Enter is used here to move from field to field.
    btOK->setAutoDefault(false);
    v->addWidget(rodape);
    AplicaEstiloNasGrades(this);
    // Without an order screen there is nowhere to load an order, so the button stays off until
    // ModoRecebimento supplies a receiver.
    btAlterar->setEnabled(m_pedido != nullptr);
    connect(btOK, &QPushButton::clicked, this, [this] { Pesquisar(); });
    connect(btAlterar, &QPushButton::clicked, this, [this] { Alterar(); });
    connect(btFornecedor, &QPushButton::clicked, this, [this] { ProcurarFornecedor(); });
    connect(btItens, &QPushButton::clicked, this, [this] { Itens(); });
    connect(btSegundaVia, &QPushButton::clicked, this, [this] { SegundaVia(); });
    connect(btExcluir, &QPushButton::clicked, this, [this] { Excluir(); });
    connect(btFechar, &QPushButton::clicked, this, &QDialog::accept);
    // Without focus of its own, the button does not take the cursor out of "Código" when clicked,
    // so the check made on leaving the field does not run ahead of the lookup.
    btFornecedor->setFocusPolicy(Qt::NoFocus);
    ui::TeclasDaTela::de(this)
        .enterAvanca({Codigo, de, ate, cbempcad})
        // A letter in the supplier's code would read as no supplier, and
        // every supplier's orders would be listed.
        .somenteDigitos(Codigo, u"\nInforme somente números!"_s)
        .enterFaz(grade, [this] {
            btAlterar->setFocus();
            return false;
        });
    // Checks the code when the field is finished and shows the supplier's name. Saying no to the
    // question leaves the code as typed, and Pesquisar then judges it by its own rule.
    connect(Codigo, &QLineEdit::editingFinished, this, [this] {
        const QString t = Codigo->text().trimmed();
        if (t.isEmpty()) {
            lbFornecedor->setText(u" < Todos >"_s);
            return;
        }
        // An unknown supplier gives no record, value_or turns that into an empty list, and
        // value(0) of an empty list is an empty string. An empty name is therefore the sign of an
        // invalid code below.
        const QString nome =
            ListasDoEstoque(m_contexto.DM().Conexao()).FichaDoFornecedor(t.toInt()).value_or(QStringList()).value(0);
        lbFornecedor->setText(nome);
        // The lookup fills the code and leaves the field again.
        if (nome.isEmpty() && MensagemSimNao(u"Código Inválido, Pesquisar o correto?"_s) == 1)
            ProcurarFornecedor();
    });
}

// Fills the default period and the company combo when AberturaDaJanela accepts the show event;
// otherwise the filter is left as the user set it.
void TF_PedsComp::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!ui::AberturaDaJanela(event))
        return;
    const QDate hoje = m_contexto.Relogio().now().date();
    // The period runs from yesterday to today by the context's clock. Opened on the 1st of a
    // month, it starts on the last day of the month before.
    de->setText(hoje.addDays(-1).toString(u"dd/MM/yyyy"_s));
    ate->setText(hoje.toString(u"dd/MM/yyyy"_s));
    CodigosDasEmpresas(m_contexto.DM().Conexao(), cbempcad);
}

// Gives the order of the current row, or null when no row is current. The pointer goes into
// m_lista, so it must not be used after the list is refilled or an entry is removed.
const PedidoListado *TF_PedsComp::atual() const
{
    const int r = grade->currentRow();
    return r >= 0 && r < m_lista.size() ? &m_lista.at(r) : nullptr;
}

void TF_PedsComp::Pesquisar()
{
    FiltroDosPedidos f;
    const QString codigo = Codigo->text().trimmed();
    bool numero = true;
    // Zero means no supplier filter and is meant for a blank field alone. toInt also returns 0
    // when it fails: "99999999999" does not fit an int, so `numero` turns false and the test below
    // stops the search before that 0 could list everybody's orders. A typed "0" is stopped by the
    // same test.
    f.fornecedor = codigo.isEmpty() ? 0 : codigo.toInt(&numero);
    // A code no supplier can have (too long a number, or pasted with other
    // characters) names no supplier, not every supplier.
    if (!codigo.isEmpty() && (!numero || f.fornecedor <= 0)) {
        m_lista.clear();
        mostrar();
        grade->setFocus();
        return;
    }
    f.empresaCadastro = cbempcad->currentText().toInt();
    // The dates are read inside the try so that an Error from either box ends the same way as one
    // from the query: list and grid are emptied, and no rows of an earlier filter remain under the
    // new one.
    try {
        f.de = DataDaCaixa(de, u"de"_s);
        f.ate = DataDaCaixa(ate, u"à"_s);
        m_lista = ListarPedidosDeCompra(m_contexto.DM().Conexao(), f);
    } catch (const Error &e) {
        m_lista.clear();
        mostrar();
        MensagemDoErro(e);
        return;
    }
    mostrar();
    grade->setFocus();
}

// Redraws the whole grid from m_lista in the same order, which atual() and Excluir depend on.
// Sorting or hiding rows in the grid alone would make them act on another order.
void TF_PedsComp::mostrar()
{
    grade->setRowCount(int(m_lista.size()));
    for (int r = 0; r < m_lista.size(); ++r) {
        const PedidoListado &p = m_lista.at(r);
        const QStringList celulas{QString::number(p.nrreq),  p.dtreq.toString(u"dd/MM/yyyy"_s), p.defor,
                                  p.totnf.toString(2),       p.defpg,                           p.titPagar.toString(2),
                                  p.totPend.toString(2),     p.ususta};
        const QColor cor = p.cor() == PedidoListado::Cor::Azul    ? QColor(Qt::blue)
                           : p.cor() == PedidoListado::Cor::Cinza ? QColor(Qt::gray)
                                                                  : QColor(Qt::black);
        for (int c = 0; c < celulas.size(); ++c) {
            auto *item = new QTableWidgetItem(celulas.at(c));
            item->setForeground(cor);
            if (c == 0)
                item->setTextAlignment(Qt::AlignCenter);
            grade->setItem(r, c, item);
        }
    }
    // The first row becomes current so that the buttons have an order to work on right after a
    // search.
    if (!m_lista.isEmpty())
        grade->setCurrentCell(0, 0);
}

IDestinoDoPedidoDeCompra::~IDestinoDoPedidoDeCompra() = default;

// From here on Alterar serves the receiver, even if an order screen was also given. A null
// receiver disables the button. The pointer is only kept, not owned.
void TF_PedsComp::ModoRecebimento(IDestinoDoPedidoDeCompra *recebimento)
{
    m_recebimento = recebimento;
    btAlterar->setText(u"OK"_s);
    btAlterar->setEnabled(recebimento != nullptr);
}

void TF_PedsComp::Alterar()
{
    const PedidoListado *p = atual();
    if (!p)
        return;
    // The receiver is tested first because it takes precedence over m_pedido. It gets just the
    // order number and company, and loads what it needs itself.
    if (m_recebimento) {
        m_recebimento->ReceberPedidoDeCompra(p->nrreq, p->cdemp);
        accept();
        return;
    }
    if (!m_pedido)
        return;
    try {
        // Lives until the end of the try block. If loading throws, it is destroyed before the
        // catch runs, so the error message does not appear with the processing window still up.
        // The list then stays open for another choice.
        const JanelaDeProcessamento processando(this);
        m_pedido->Carregar(CarregarPedidoDeCompra(m_contexto.DM().Conexao(), p->nrreq, p->cdemp));
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    accept();
}

void TF_PedsComp::SegundaVia()
{
    const PedidoListado *p = atual();
    if (!p)
        return;
    // Copied out of the list entry, so the question and the printing below do not lean on a
    // pointer into m_lista.
    const int nrreq = p->nrreq, cdemp = p->cdemp;
    if (m_pedido) {
        if (MensagemSimNao(u"Caso você tenha um pedido de compras em edição na tela,  você o perderá, confirma a 2a "
                           "via?"_s) != 1)
            return;
        m_pedido->SegundaVia(nrreq, cdemp, chk40->isChecked());
        return;
    }
    // From the goods receipt no order screen is open, so nothing is lost:
    // the stored order is printed as it is.
    try {
        PedidoDeCompra pedido = CarregarPedidoDeCompra(m_contexto.DM().Conexao(), nrreq, cdemp);
        // ImprimirSegundaVia takes the order as const, so the totals have to be brought up to date
        // before the call.
        RecalcularTotais(pedido);
        OpcoesDoPedidoImpresso o;
        // Only "F" prints as FOB; any other freight type, a blank one included, prints as CIF.
        o.cif = pedido.cabecalho.tpFre != u"F";
        TF_PedComp::ImprimirSegundaVia(m_contexto, pedido, o, chk40->isChecked());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Deletes in the database first and drops the entry from m_lista only when that succeeded, so a
// refused deletion leaves the order listed. The question has No as its default answer.
void TF_PedsComp::Excluir()
{
    const PedidoListado *p = atual();
    if (!p)
        return;
    if (MensagemSimNaoPadraoNao(u"Deseja Excluir Este Pedido?"_s) != 1)
        return;
    try {
        ExcluirPedidoDeCompra(m_contexto.DM().Conexao(), p->nrreq, p->cdemp);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // The current row is the one atual() read, so it removes the same order. `p` is dangling from
    // here on. The list is redrawn without a new query, and the first row becomes current.
    m_lista.removeAt(grade->currentRow());
    mostrar();
}

void TF_PedsComp::Itens()
{
    const PedidoListado *p = atual();
    if (!p)
        return;
    // open() returns at once, so the dialog cannot live on the stack; it deletes itself when
    // closed.
    auto *d = new Tf_itspedcmp(m_contexto, p->nrreq, p->cdemp, this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->open();
}

void TF_PedsComp::ProcurarFornecedor()
{
    shell::PedidoDeConsulta p;
    p.tabela = u"t_for"_s;
    p.campos = {u"defor"_s, u"cdfor"_s};
    p.titulos = {u"Nome"_s, u"Código"_s};
    p.campoRetorno = u"cdfor"_s;
    // Text set by code does not emit editingFinished, so it is emitted by hand to have the
    // supplier's name looked up and shown for the chosen code.
    if (EscolherNaConsulta(m_contexto, p, Codigo))
        Q_EMIT Codigo->editingFinished();
}

// The focus-out case does not return: the event still goes on to the field. The two keys return
// true, which keeps the field or the grid from handling them as well.
bool TF_PedsComp::eventFilter(QObject *watched, QEvent *event)
{
    // A blank supplier left untouched is no edit, yet leaving it says
    // that every supplier is listed.
    if (watched == Codigo && event->type() == QEvent::FocusOut && Codigo->text().trimmed().isEmpty())
        lbFornecedor->setText(u" < Todos >"_s);
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (watched == Codigo && k->key() == Qt::Key_F2) {
            ProcurarFornecedor();
            return true;
        }
        if (watched == grade && k->key() == Qt::Key_F5) {
            Itens();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The lines are read here once; switching between the two options does not go back to the
// database. If the read fails, the dialog still opens, with no lines.
Tf_itspedcmp::Tf_itspedcmp(shell::IContextoDoMenu &contexto, int nrreq, int cdemp, QWidget *parent) : QDialog(parent)
{
    setObjectName(u"Tf_itspedcmp"_s);
    setWindowTitle(u"ITENS DO PEDIDO DE COMPRA"_s);
    auto *v = new QVBoxLayout(this);
    auto *h = new QHBoxLayout;
    rbTodos = new QRadioButton(u"Todos"_s, this);
    rbTodos->setObjectName(u"rbTodos"_s);
    rbPendentes = new QRadioButton(u"Pendentes"_s, this);
    rbPendentes->setObjectName(u"rbPendentes"_s);
    lbTotal = new QLabel(this);
    lbTotal->setObjectName(u"lbTotal"_s);
    h->addWidget(rbTodos);
    h->addWidget(rbPendentes);
    h->addStretch();
    h->addWidget(lbTotal);
    v->addLayout(h);
    grade = GradeDoEstoque(this, "grade",
                           {u"CÓDIGO"_s, u"DESCRICAO"_s, u"SOLICITADO"_s, u"ATENDIDO"_s, u"FALTA"_s, u"PREÇO"_s,
                            u"TOTAL"_s, u"PENDENTE"_s, u"PRÇANT"_s, u"EMP"_s},
                           1);
    v->addWidget(grade, 1);
    try {
        m_itens = ItensDoPedidoDeCompra(contexto.DM().Conexao(), nrreq, cdemp);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // A change of option toggles both buttons, one off and one on. Acting only on `on` fills the
    // grid once.
    connect(rbTodos, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Mostrar(false);
    });
    connect(rbPendentes, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Mostrar(true);
    });
    // Has to come after the connections and the read: this check is what fills the grid the first
    // time.
    rbTodos->setChecked(true);
}

void Tf_itspedcmp::Mostrar(bool pendentes)
{
    // Pointers into m_itens, which is not changed after the constructor, so no line is copied to
    // be filtered.
    QList<const ItemDoPedidoListado *> linhas;
    Currency total;
    // A line is pending while falta() is above zero; one at zero or below is left out of the
    // pending view.
    for (const ItemDoPedidoListado &i : m_itens)
        if (!pendentes || i.falta() > Currency()) {
            linhas << &i;
            total += i.total();
        }
    grade->setRowCount(int(linhas.size()));
    for (int r = 0; r < linhas.size(); ++r) {
        const ItemDoPedidoListado &i = *linhas.at(r);
        // Quantities and totals to two decimals; a price as it was recorded,
        // to its fourth decimal.
        const QStringList c{QString::number(i.cditem), i.deitem,          i.qtsol.toString(2),
                            i.qtate.toString(2),       i.falta().toString(2), NumeroExibido(i.valcmp, 4, 2),
                            i.total().toString(2),     i.totalPendente().toString(2), NumeroExibido(i.valant, 4, 2),
                            QString::number(i.empitem)};
        for (int k = 0; k < c.size(); ++k)
            grade->setItem(r, k, new QTableWidgetItem(c.at(k)));
    }
    lbTotal->setText((pendentes ? u"Total Pendentes: "_s : u"Valor Total: "_s) + total.toString(2));
    lbTotal->setStyleSheet(pendentes ? u"color: red"_s : u"color: black"_s);
}

} // namespace vx::stock
