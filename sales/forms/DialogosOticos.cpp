/*
 * Three optical-shop dialogs that put the results of the otica queries into read-only grids. The
 * customer search and the items-between-orders dialog query on demand and keep the returned list
 * beside the grid; a grid row number is used as an index into that list, so both must be refilled
 * together and stay in the same order. The reservations dialog queries once, in its constructor,
 * and keeps no list. Enter and Escape in the customer search, and the leaving of a date field in
 * the items dialog, are handled by event filters instead of the buttons.
 */
#include "sales/forms/DialogosOticos.h"

#include "core/db/Session.h"
#include "core/util/Exibicao.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

namespace {

// "##0.00": the quantities of the items between orders, without thousands.
QString quantidade(Currency v)
{
    return v.toString(2, false);
}

// The reservations' balance and totals: ",0.00".
QString totalReservado(Currency v)
{
    return v.toString(2, true);
}

// The selected cell of the customer and reservation lists: pale green under
// the row's own text colour.
void selecaoVerdeClara(QTableView *g)
{
    CoresDaSelecao(g, QColor(192, 220, 192), g->palette().color(QPalette::Text));
}

// The model is set here, so the view has a selection model as soon as it is returned, which
// callers need to connect to its signals. The view does not own the model; its parent is the
// dialog.
QTableView *novaGrade(QWidget *dono, QStandardItemModel *modelo, const char *nome)
{
    auto *g = new QTableView(dono);
    g->setObjectName(QString::fromLatin1(nome));
    g->setModel(modelo);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

// Cream and light grey stripes, as every list of the optical screens.
void listrar(QStandardItemModel *m)
{
    // Needs an item in every cell, since item() returns null for an empty one. The colour belongs
    // to the items and not to the view, so the call comes after the rows are added and is repeated
    // after each refill.
    for (int l = 0; l < m->rowCount(); ++l)
        for (int c = 0; c < m->columnCount(); ++c)
            m->item(l, c)->setBackground(l % 2 == 0 ? QColor(255, 251, 240) : QColor(239, 239, 239));
}

// The model takes ownership of the items. The texts must follow the order of the header labels and
// match their number, as nothing here checks either.
void adicionar(QStandardItemModel *m, const QStringList &textos)
{
    QList<QStandardItem *> linha;
    for (const QString &t : textos)
        linha << new QStandardItem(t);
    m->appendRow(linha);
}

// Turns typed text into capitals as it is entered. setText does not emit textEdited, so the
// handler does not call itself, but it does move the cursor to the end; without restoring the
// position, typing in the middle of a word would jump away after each letter.
QLineEdit *maiusculas(QWidget *dono, const char *nome)
{
    auto *e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        const int pos = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(pos);
    });
    return e;
}

} // namespace

TF_PesquisaCliente::TF_PesquisaCliente(Session &session, QWidget *parent) : QDialog(parent), m_session(session)
{
    setObjectName(u"TF_PesquisaCliente"_s);
    setWindowTitle(u".:: Pesquisa de Clientes ::."_s);
    auto *v = new QVBoxLayout(this);
    auto *f = new QGridLayout;
    v->addLayout(f);
    nome = maiusculas(this, "nome");
    fanta = maiusculas(this, "fanta");
    cpf = maiusculas(this, "cpf");
    cid = maiusculas(this, "cid");
    int col = 0;
    for (auto [rotulo, e] : {std::pair{u"Nome / Razão"_s, nome}, std::pair{u"Fantasia"_s, fanta},
                             std::pair{u"CNPJ /CPF"_s, cpf}, std::pair{u"Cidade"_s, cid}}) {
        f->addWidget(new QLabel(rotulo, this), 0, col);
        f->addWidget(e, 1, col++);
        // The filter sees the keys before the field and the dialog do, so Enter can search and
        // Escape can leave from any of the four fields.
        e->installEventFilter(this);
    }
    m_modelo = new QStandardItemModel(this);
    grade = novaGrade(this, m_modelo, "grade");
    selecaoVerdeClara(grade);
    grade->installEventFilter(this);
    v->addWidget(grade, 1);
    auto *b = new QHBoxLayout;
    v->addLayout(b);
    Confirma = new QPushButton(u"Confirma"_s, this);
    Confirma->setObjectName(u"Confirma"_s);
    // With auto-default off, QDialog does not press this button when Enter is typed elsewhere in
    // the window.
    Confirma->setAutoDefault(false);
    Confirma->installEventFilter(this);
    Fechar = new QPushButton(u"Fechar"_s, this);
    Fechar->setObjectName(u"Fechar"_s);
    Fechar->setAutoDefault(false);
    b->addStretch();
    b->addWidget(Confirma);
    b->addWidget(Fechar);
    connect(Confirma, &QPushButton::clicked, this, &TF_PesquisaCliente::tomar);
    connect(Fechar, &QPushButton::clicked, this, [this] {
        // Drops a code that Confirma may already have taken, so the caller reads 0 after "Fechar".
        codigo = 0;
        reject();
    });
    nome->setFocus();
}

// Runs the search and moves the focus to the grid with the first row selected, so typing Enter in
// a field and Enter again takes the first customer found. With no match the grid is left empty but
// still gets the focus.
void TF_PesquisaCliente::Pesquisar()
{
    // A tax number overrides the names: they are emptied on the screen as well as in the query.
    // The city is kept and goes along as a filter.
    if (!cpf->text().trimmed().isEmpty()) {
        nome->clear();
        fanta->clear();
    }
    m_achados = otica::PesquisarClientes(m_session, {nome->text(), fanta->text(), cpf->text(), cid->text()});
    // clear() removes the header labels and columns together with the rows, so the labels are set
    // again on every search.
    m_modelo->clear();
    m_modelo->setHorizontalHeaderLabels({u"Código"_s, u"Nome"_s, u"CNPJ/CPF"_s, u"Insc. Est / RG"_s, u"Nome Fantasia"_s,
                                         u"Endereço"_s, u"Núm"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"Fone 1"_s,
                                         u"Fone 2"_s, u"Fone 3"_s});
    for (const otica::ClienteEncontrado &c : m_achados)
        adicionar(m_modelo, {u"%1"_s.arg(c.cdcli, 6, 10, QChar(u'0')), c.decli, c.cnpj, c.insc, c.fantcli, c.endcli,
                             c.numcli, c.baicli, c.cidcli, c.estcli, c.fonecli, c.fone2, c.fone3});
    listrar(m_modelo);
    grade->setFocus();
    if (!m_achados.isEmpty())
        grade->selectRow(0);
}

// Copies the current row's code into codigo without closing the dialog. The row is -1 when nothing
// is current; codigo then keeps its earlier value.
void TF_PesquisaCliente::tomar()
{
    const int l = grade->currentIndex().row();
    if (l >= 0 && l < m_achados.size())
        codigo = m_achados.at(l).cdcli;
}

// Chooses by the widget that has the key: the grid, then Confirma, and what remains are the four
// search fields. Returning true consumes the key, so QDialog does not also apply its own Enter or
// Escape handling; false lets the widget process it as usual.
bool TF_PesquisaCliente::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(ev)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (obj == grade) {
        if (enter) {
            // The code is taken before accept(), so it is in place when the caller's exec()
            // returns.
            tomar();
            accept();
            return true;
        }
        if (key == Qt::Key_Escape) {
            codigo = 0;
            reject();
            return true;
        }
        return false;
    }
    if (obj == Confirma) {
        if (key == Qt::Key_Escape) {
            accept();
            return true;
        }
        return false;
    }
    if (enter) {
        Pesquisar();
        return true;
    }
    if (key == Qt::Key_Escape) {
        reject();
        return true;
    }
    return false;
}

TF_ReservaDaOtica::TF_ReservaDaOtica(Session &session, qint64 cditem, Currency saldoAtual, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"TF_ReservaDaOtica"_s);
    setWindowTitle(u"Reservas"_s);
    auto *v = new QVBoxLayout(this);
    auto *modelo = new QStandardItemModel(this);
    modelo->setHorizontalHeaderLabels({u"Código"_s, u"Nome do Cliente"_s, u"Cidade"_s, u"DDD"_s, u"Fone"_s, u"Qtde"_s});
    // The list is read once and serves both the rows and the total, so the figures in the footer
    // agree with the grid above them.
    const QList<otica::Reserva> reservas = otica::ReservasDoItem(session, cditem);
    for (const otica::Reserva &r : reservas)
        adicionar(modelo, {u"%1"_s.arg(r.cdcli, 6, 10, QChar(u'0')), r.decli, r.cidcli, r.dddcli, r.fonecli,
                           NumeroExibido(r.qtde, 2)});
    listrar(modelo);
    grade = novaGrade(this, modelo, "grade");
    selecaoVerdeClara(grade);
    v->addWidget(grade, 1);
    const Currency total = otica::TotalReservado(reservas);
    auto *rodape = new QHBoxLayout;
    v->addLayout(rodape);
    saldo = new QLabel(totalReservado(saldoAtual), this);
    saldo->setObjectName(u"saldo"_s);
    reservado = new QLabel(totalReservado(total), this);
    reservado->setObjectName(u"reservado"_s);
    // What is free is the balance given by the caller less the reservations: 10 with 4 reserved
    // shows 6. Nothing limits it at zero, so reservations above the balance show a negative
    // figure.
    disponivel = new QLabel(totalReservado(saldoAtual - total), this);
    disponivel->setObjectName(u"disponivel"_s);
    for (auto [rotulo, l] : {std::pair{u"Saldo Atual"_s, saldo}, std::pair{u"Total Reservado"_s, reservado},
                             std::pair{u"Disponível"_s, disponivel}}) {
        rodape->addWidget(new QLabel(rotulo, this));
        rodape->addWidget(l);
    }
    auto *sair = new QPushButton(u"Sair"_s, this);
    rodape->addWidget(sair);
    connect(sair, &QPushButton::clicked, this, &QDialog::accept);
}

TFrmItensEntrePedidos::TFrmItensEntrePedidos(Session &session, qint64 cditem, const QString &descricao, QWidget *parent)
    : QDialog(parent), m_session(session), m_cditem(cditem)
{
    setObjectName(u"TFrmItensEntrePedidos"_s);
    setWindowTitle(u"Item entre Pedidos"_s);
    auto *v = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    v->addLayout(topo);
    lblCodigo = new QLabel(u"%1"_s.arg(cditem, 6, 10, QChar(u'0')), this);
    lblDescricao = new QLabel(u" - "_s + descricao, this);
    EditInicial = new QLineEdit(this);
    EditInicial->setObjectName(u"EditInicial"_s);
    // The mask admits only digits and keeps the slashes in the text, so an untouched field reads
    // "//" and not an empty string; DataIncompleta allows for that.
    EditInicial->setInputMask(u"99/99/9999"_s);
    EditFinal = new QLineEdit(this);
    EditFinal->setObjectName(u"EditFinal"_s);
    EditFinal->setInputMask(u"99/99/9999"_s);
    naoEfetivados = new QRadioButton(u"Não Efetivados"_s, this);
    efetivados = new QRadioButton(u"Efetivados"_s, this);
    orcamento = new QRadioButton(u"Orçamento"_s, this);
    naoEfetivados->setObjectName(u"naoEfetivados"_s);
    efetivados->setObjectName(u"efetivados"_s);
    orcamento->setObjectName(u"orcamento"_s);
    // Radio buttons under one parent exclude each other, so with this one checked at the start
    // there is always exactly one status to process.
    naoEfetivados->setChecked(true);
    auto *processar = new QPushButton(u"Processar"_s, this);
    processar->setObjectName(u"Processar"_s);
    // The list type is spelled out because the pointers are of different widget classes and could
    // not be deduced as one type.
    for (QWidget *w : std::initializer_list<QWidget *>{lblCodigo, lblDescricao, new QLabel(u"Período:"_s, this),
                                                       EditInicial, new QLabel(u" á "_s, this), EditFinal, naoEfetivados,
                                                       efetivados, orcamento, processar})
        topo->addWidget(w);
    m_pedidos = new QStandardItemModel(this);
    m_vendedores = new QStandardItemModel(this);
    pedidos = novaGrade(this, m_pedidos, "pedidos");
    vendedores = novaGrade(this, m_vendedores, "vendedores");
    v->addWidget(new QLabel(u" Pedidos "_s, this));
    v->addWidget(pedidos, 2);
    auto *totais = new QHBoxLayout;
    v->addLayout(totais);
    lblSaldo = new QLabel(this);
    lblSaldo->setObjectName(u"lblSaldo"_s);
    lblTotal = new QLabel(u"0,00"_s, this);
    lblTotal->setObjectName(u"lblTotal"_s);
    totais->addWidget(new QLabel(u"Saldo Estoque:"_s, this));
    totais->addWidget(lblSaldo);
    totais->addWidget(new QLabel(u"Total entre Pedidos:"_s, this));
    totais->addWidget(lblTotal);
    v->addWidget(new QLabel(u" Venda de Item por Vendedor "_s, this));
    v->addWidget(vendedores, 1);
    auto *fechar = new QPushButton(u"Fechar"_s, this);
    v->addWidget(fechar);
    connect(processar, &QPushButton::clicked, this, &TFrmItensEntrePedidos::Processar);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    // Enter moves along the dates and the status choices, Up goes back; neither
    // presses "Processar".
    ui::TeclasDaTela::de(this)
        .enterAvanca({EditInicial, EditFinal, naoEfetivados, efetivados, orcamento})
        .acimaVolta({EditInicial, EditFinal, naoEfetivados, efetivados, orcamento});
    // Leaving a date is judged on focus-out, not on editingFinished: the mask
    // withholds that signal from a date typed in part, which would then be
    // dropped from the period unsaid.
    for (QLineEdit *e : {EditInicial, EditFinal})
        e->installEventFilter(this);
    // "Saldo Estoque:" is the balance of the order under the cursor.
    connect(pedidos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) {
                // The row is -1 when there is no current one, and the balance is then blanked. The
                // connection belongs to the view's present selection model: giving the view
                // another model would lose it, which is why Processar refills the same one.
                const int l = atual.row();
                lblSaldo->setText(l >= 0 && l < m_linhas.size() ? quantidade(m_linhas.at(l).saldo) : QString());
            });
}

// Judges a date when its field loses the focus. Every path ends in the base filter, so the field
// still receives its own focus-out event.
bool TFrmItensEntrePedidos::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() != QEvent::FocusOut || m_julgandoData || (obj != EditInicial && obj != EditFinal))
        return QDialog::eventFilter(obj, ev);
    // The message's own window takes the focus too: that is not leaving.
    const Qt::FocusReason motivo = static_cast<QFocusEvent *>(ev)->reason();
    if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason)
        return QDialog::eventFilter(obj, ev);
    auto *e = static_cast<QLineEdit *>(obj);
    if (DataIncompleta(e)) {
        // The message runs its own event loop, in which more focus events can arrive; the flag
        // keeps them from opening a second message over the first.
        m_julgandoData = true;
        MensagemSimNao(u"  Data inválida, Verifique !!  "_s);
        m_julgandoData = false;
        // Queued because the focus is still on its way to the next widget at this point; the call
        // runs once that move is over and brings the cursor back to the field.
        QMetaObject::invokeMethod(e, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
    }
    return QDialog::eventFilter(obj, ev);
}

bool TFrmItensEntrePedidos::DataIncompleta(const QLineEdit *e)
{
    // Without the slashes an untouched field is empty and counts as blank, not as incomplete.
    // "12/3/" and "31/02/2024" both have digits but give no valid day, so both return true.
    const QString t = e->text().remove(u'/').trimmed();
    return !t.isEmpty() && !QDate::fromString(e->text(), u"dd/MM/yyyy"_s).isValid();
}

void TFrmItensEntrePedidos::Processar()
{
    // A date typed in part is no period: leaving it has just said so, and
    // listing without it would show orders outside the period meant.
    for (QLineEdit *e : {EditInicial, EditFinal}) {
        // Checked before anything is cleared, so a refused period leaves the earlier listing on
        // the screen.
        if (DataIncompleta(e)) {
            e->setFocus();
            return;
        }
    }
    // "Não Efetivados" has no test of its own: it is the case left when neither of the others is
    // checked. A blank date passes the check above and reaches the query as an invalid QDate.
    const QString status = efetivados->isChecked() ? u"E"_s : orcamento->isChecked() ? u"O"_s : u"A"_s;
    const otica::ItensEntrePedidos r =
        otica::ItensEntreOsPedidos(m_session, m_cditem, status, QDate::fromString(EditInicial->text(), u"dd/MM/yyyy"_s),
                                   QDate::fromString(EditFinal->text(), u"dd/MM/yyyy"_s));
    m_pedidos->clear();
    m_pedidos->setHorizontalHeaderLabels({u"Pedido"_s, u"Data Pedido"_s, u"Cliente"_s, u"Quant."_s});
    for (const otica::ItemNoPedido &p : r.pedidos)
        adicionar(m_pedidos, {QString::number(p.nrven), p.emissao.toString(u"dd/MM/yyyy"_s), p.decli, quantidade(p.qtde)});
    m_vendedores->clear();
    m_vendedores->setHorizontalHeaderLabels({u"Vendedor"_s, u"Quant"_s});
    for (const otica::ItemDoVendedor &w : r.vendedores)
        adicionar(m_vendedores, {w.deven, quantidade(w.qtde)});
    lblTotal->setText(quantidade(r.total));
    // Must come before setCurrentIndex, which fires the current-row handler that reads m_linhas;
    // the other way round, the balance shown would be looked up in the previous result.
    m_linhas = r.pedidos;
    // With no orders the handler has no new row to show, so the old balance is cleared here.
    lblSaldo->clear();
    if (!m_linhas.isEmpty())
        pedidos->setCurrentIndex(m_pedidos->index(0, 0));
    pedidos->setFocus();
}

} // namespace vx::sales
