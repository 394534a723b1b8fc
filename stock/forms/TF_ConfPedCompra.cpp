/*
 * Lists purchase orders that match a filter, shows the pending items of the selected one and
 * confirms it with the quantities typed in the items grid. Consultar() fills m_pedidos and the
 * upper grid, the current row there drives CarregarItensDoPedido(), which fills m_itens and the
 * lower grid, and detalhes() shows both selections as labels. Grid rows and list entries share
 * their index, so a list and its grid must be refilled together and the rows kept unsorted.
 * Confirmar() reads the quantities back from the cells, since m_itens keeps the values that were
 * loaded.
 */
#include "stock/forms/TF_ConfPedCompra.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TeclasDaTela.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/SystemInfo.h"
#include "stock/forms/CamposDeCodigo.h"
#include "stock/forms/CamposDoEstoque.h"
#include "stock/inventory/TextoDoEstoque.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

// Index of "Atendido" among the headings of DBGrid2. It must follow the six read-only columns, 0
// to 5, that CarregarItensDoPedido() fills from its text list, so a new column there moves this
// number too.
constexpr int ColunaAtendido = 6;

// Makes a right-aligned cell. The item has no owner until setItem() hands it to a grid, which then
// deletes it.
QTableWidgetItem *numero(const QString &t)
{
    auto *i = new QTableWidgetItem(t);
    i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

} // namespace

TF_ConfPedCompra::TF_ConfPedCompra(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QWidget(parent), m_contexto(contexto)
{
    setObjectName(u"TF_ConfPedCompra"_s);
    setWindowTitle(u"Confirmar Pedido de Compras"_s);
    auto *v = new QVBoxLayout(this);
    auto *titulo = new QLabel(u"Confirmação de Pedidos de Compras"_s, this);
    titulo->setAlignment(Qt::AlignCenter);
    v->addWidget(titulo);
    auto *f = new QHBoxLayout;
    ini = CampoDoFiltro(this, f, "ini", u"Período de:"_s, true, this);
    fin = CampoDoFiltro(this, f, "fin", u"a"_s, true, this);
    edtPedido = CampoDoFiltro(this, f, "edtPedido", u"Pedido:"_s, false, this);
    edtFornecedor = CampoDoFiltro(this, f, "edtFornecedor", u"Fornecedor:"_s, false, this);
    edtNome = Nomeado<QLineEdit>(this, "edtNome");
    f->addWidget(edtNome);
    edtProd = CampoDoFiltro(this, f, "edtProd", u"Item:"_s, false, this);
    btConsultar = new QPushButton(u"Consultar"_s, this);
    btConsultar->setObjectName(u"btConsultar"_s);
    f->addWidget(btConsultar);
    v->addLayout(f);
    for (QLineEdit *e : {edtNome, edtProd})
        connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
            // setText() moves the cursor to the end, so it is called just when the case differs.
            // It doesn't emit textEdited, so this handler isn't entered again.
            if (t != t.toUpper())
                e->setText(t.toUpper());
        });
    // The supplier code and the supplier name exclude each other: leaving the code filled clears
    // the name, and the next handler clears the code when a name is present.
    connect(edtFornecedor, &QLineEdit::editingFinished, this, [this] {
        if (!edtFornecedor->text().trimmed().isEmpty())
            edtNome->clear();
    });
    for (QLineEdit *e : {edtNome, edtProd})
        connect(e, &QLineEdit::editingFinished, this, [this] {
            if (!edtNome->text().trimmed().isEmpty())
                edtFornecedor->clear();
        });
    DBGrid1 = GradeDoEstoque(this, "DBGrid1",
                             {u"Pedido"_s, u"Código"_s, u"Fornecedor"_s, u"UF"_s, u"Emissão"_s, u"Total"_s,
                              u"Chegada"_s, u"Usuário"_s, u"Pagamento"_s},
                             2);
    v->addWidget(DBGrid1, 1);
    v->addWidget(new QLabel(u"Itens do Pedido"_s, this));
    DBGrid2 = GradeDoEstoque(this, "DBGrid2",
                             {u"Código"_s, u"Código de barras"_s, u"Descrição"_s, u"UND"_s, u"Preço"_s, u"Pendente"_s,
                              u"Atendido"_s},
                             2);
    // Opens the whole grid to editing; the flags set for each cell in CarregarItensDoPedido() then
    // limit it to the Atendido column.
    DBGrid2->setEditTriggers(QAbstractItemView::AllEditTriggers);
    ui::TeclasDaTela::de(this).colunasDecimais(DBGrid2, {ColunaAtendido});
    v->addWidget(DBGrid2, 1);
    auto *baixo = new QHBoxLayout;
    pnldetalhes = Nomeado<QWidget>(this, "pnldetalhes");
    auto *d = new QFormLayout(pnldetalhes);
    lbPedido = Nomeado<QLabel>(pnldetalhes, "lbPedido");
    lbFornecedor = Nomeado<QLabel>(pnldetalhes, "lbFornecedor");
    lbChegada = Nomeado<QLabel>(pnldetalhes, "lbChegada");
    lbSaldo = Nomeado<QLabel>(pnldetalhes, "lbSaldo");
    lbNcm = Nomeado<QLabel>(pnldetalhes, "lbNcm");
    lbCest = Nomeado<QLabel>(pnldetalhes, "lbCest");
    d->addRow(u"Pedido:"_s, lbPedido);
    d->addRow(u"Fornecedor:"_s, lbFornecedor);
    d->addRow(u"Previsão de chegada:"_s, lbChegada);
    d->addRow(u"Saldo atual:"_s, lbSaldo);
    d->addRow(u"NCM:"_s, lbNcm);
    d->addRow(u"CEST:"_s, lbCest);
    baixo->addWidget(pnldetalhes, 1);
    btConfirmar = new QPushButton(u"&Confirmar"_s, this);
    btConfirmar->setObjectName(u"btConfirmar"_s);
    btSair = new QPushButton(u"&Sair"_s, this);
    btSair->setObjectName(u"btSair"_s);
    baixo->addWidget(btConfirmar);
    baixo->addWidget(btSair);
    v->addLayout(baixo);
    connect(btConsultar, &QPushButton::clicked, this, [this] { Consultar(); });
    connect(btConfirmar, &QPushButton::clicked, this, [this] { Confirmar(); });
    connect(btSair, &QPushButton::clicked, this, [this] { close(); });
    // Moving between columns of the same order must not reload, because a reload rebuilds the
    // items grid and drops the quantities typed there.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int linha, int, int anterior, int) {
        if (linha != anterior)
            CarregarItensDoPedido();
    });
    connect(DBGrid2, &QTableWidget::currentCellChanged, this, [this] { detalhes(); });
    DBGrid1->installEventFilter(this);
    DBGrid2->installEventFilter(this);
    ui::TeclasDaTela::de(this).enterAvanca({ini, fin, edtPedido, edtFornecedor, edtNome, edtProd});
    AplicaEstiloNasGrades(this);
}

void TF_ConfPedCompra::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // What follows overwrites the period and moves the focus, so it is skipped for show events
    // that AberturaDaJanela() doesn't accept as an opening.
    if (!ui::AberturaDaJanela(event))
        return;
    PeriodoDeHoje(m_contexto, ini, fin);
    ini->setFocus();
}

// Enter moves between the two grids: from the orders to the items with the detail panel shown, and
// back with it hidden. Returning true consumes the key, so the grid doesn't act on it as well.
// Enter on the Atendido column isn't taken here, which leaves it to the editing of the quantity.
bool TF_ConfPedCompra::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        const bool enter = ui::controles::ehEnter(k);
        if (enter && watched == DBGrid1) {
            pnldetalhes->show();
            DBGrid2->setFocus();
            return true;
        }
        if (enter && watched == DBGrid2 && DBGrid2->currentColumn() != ColunaAtendido) {
            pnldetalhes->hide();
            DBGrid1->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Gives null when no row is current (currentRow() is -1) or the row lies outside the list. The
// pointer goes into m_pedidos and is good only until the next Consultar() replaces that list.
const PedidoAConfirmar *TF_ConfPedCompra::pedidoAtual() const
{
    const int r = DBGrid1->currentRow();
    return r >= 0 && r < m_pedidos.size() ? &m_pedidos.at(r) : nullptr;
}

void TF_ConfPedCompra::Consultar()
{
    FiltroDePedidosDeCompra f;
    try {
        f.inicio = DataDaCaixa(ini, u"Período de"_s);
        f.fim = DataDaCaixa(fin, u"a"_s);
        f.pedido = edtPedido->text();
        f.fornecedor = edtFornecedor->text();
        f.nome = edtNome->text();
        f.produto = edtProd->text();
        // The list is assigned only after the query has succeeded. A bad date or a failed query
        // leaves the old list and the old grid, which still match each other.
        m_pedidos = PedidosAConfirmar(m_contexto.DM().Conexao(), f);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // Without the blocker, changing the rows and the current cell would fire currentCellChanged
    // and load items while the grid is half filled. The load is therefore called by hand below.
    const QSignalBlocker b(DBGrid1);
    // Dropping to zero rows first deletes the old cells and clears the current row, so an empty
    // result leaves pedidoAtual() at null.
    DBGrid1->setRowCount(0);
    DBGrid1->setRowCount(int(m_pedidos.size()));
    for (int r = 0; r < m_pedidos.size(); ++r) {
        const PedidoAConfirmar &p = m_pedidos.at(r);
        DBGrid1->setItem(r, 0, numero(QString::number(p.nrreq)));
        DBGrid1->setItem(r, 1, numero(QString::number(p.cdfor)));
        DBGrid1->setItem(r, 2, new QTableWidgetItem(p.defor));
        DBGrid1->setItem(r, 3, new QTableWidgetItem(p.estfor));
        DBGrid1->setItem(r, 4, new QTableWidgetItem(p.dtreq.date().toString(u"dd/MM/yyyy"_s)));
        DBGrid1->setItem(r, 5, numero(texto::dinheiro(p.totnf)));
        DBGrid1->setItem(r, 6, new QTableWidgetItem(p.prvent.date().toString(u"dd/MM/yyyy"_s)));
        DBGrid1->setItem(r, 7, new QTableWidgetItem(p.ususta));
        DBGrid1->setItem(r, 8, new QTableWidgetItem(p.defpg));
    }
    if (!m_pedidos.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
    // Needed for an empty result too: with no current order it empties the items grid and the
    // labels.
    CarregarItensDoPedido();
    DBGrid1->setFocus();
}

void TF_ConfPedCompra::CarregarItensDoPedido()
{
    // Cleared before the query, so a failure shows an empty items grid and not the items of the
    // order selected before.
    m_itens.clear();
    if (const PedidoAConfirmar *p = pedidoAtual()) {
        try {
            m_itens = ItensPendentes(m_contexto.DM().Conexao(), p->nrreq);
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    }
    // Keeps detalhes() from running on each change of the current cell during the refill; it is
    // called once at the end.
    const QSignalBlocker b(DBGrid2);
    DBGrid2->setRowCount(0);
    DBGrid2->setRowCount(int(m_itens.size()));
    for (int r = 0; r < m_itens.size(); ++r) {
        const ItemPendente &i = m_itens.at(r);
        const QStringList t{QString::number(i.cditem), i.barcodeit, i.deitem, i.undven, texto::dinheiro(i.valcmp),
                            texto::dinheiro(i.pendente)};
        for (int c = 0; c < t.size(); ++c) {
            // Columns 0, 4 and 5 (code, price and pending) are right-aligned as numbers, column 3
            // (unit) is centred and the rest keep the default.
            QTableWidgetItem *x = c == 0 || c >= 4 ? numero(t.at(c)) : new QTableWidgetItem(t.at(c));
            if (c == 3)
                x->setTextAlignment(Qt::AlignCenter);
            x->setFlags(x->flags() & ~Qt::ItemIsEditable);
            DBGrid2->setItem(r, c, x);
        }
        QTableWidgetItem *a = numero(texto::dinheiro(i.atendido));
        a->setFlags(a->flags() | Qt::ItemIsEditable);
        a->setBackground(QColor(0xF0, 0xF0, 0xD0));
        DBGrid2->setItem(r, ColunaAtendido, a);
    }
    // Puts the cursor on the first quantity, ready for typing when the focus enters the grid.
    if (!m_itens.isEmpty())
        DBGrid2->setCurrentCell(0, ColunaAtendido);
    detalhes();
}

void TF_ConfPedCompra::detalhes()
{
    const PedidoAConfirmar *p = pedidoAtual();
    lbPedido->setText(p ? texto::zeros(p->nrreq, 8) : QString());
    lbFornecedor->setText(p ? p->defor : QString());
    lbChegada->setText(p ? p->prvent.date().toString(u"dd/MM/yyyy"_s) : QString());
    const int r = DBGrid2->currentRow();
    // The order and the item are tested apart, because an order may be current while its item list
    // is empty; the item labels are then blank and the order labels filled.
    const ItemPendente *i = r >= 0 && r < m_itens.size() ? &m_itens.at(r) : nullptr;
    lbSaldo->setText(i ? texto::dinheiro(i->saldo) : QString());
    lbNcm->setText(i ? i->clasfis : QString());
    lbCest->setText(i ? i->cest : QString());
}

// Works in three steps: check every quantity, ask the user, then write. A refused quantity or an
// answer other than yes returns before the database call, with the typed values still in the grid.
void TF_ConfPedCompra::Confirmar()
{
    const PedidoAConfirmar *p = pedidoAtual();
    if (!p)
        return;
    // Copied because p points into m_pedidos, which Consultar() reassigns; from here on just the
    // number is used.
    const qint64 nrreq = p->nrreq;
    QList<ItemAtendido> itens;
    for (int r = 0; r < m_itens.size(); ++r) {
        const QString texto = DBGrid2->item(r, ColunaAtendido)->text();
        const auto q = NumeroDigitado(texto);
        // Text that gives no number and negative values are refused, while zero passes. With 5 in
        // row 0 and -1 in row 1, row 0 is collected, then row 1 shows the message, becomes the
        // current cell and ends the method.
        if (!q || *q < Currency()) {
            MensagemOK(u"Quantidade atendida inválida: "_s + texto);
            DBGrid2->setCurrentCell(r, ColunaAtendido);
            return;
        }
        itens << ItemAtendido{m_itens.at(r).registro, *q};
    }
    if (MensagemSimNao(u"Confirma a autorização do pedido de compras \nNr.: %1?"_s.arg(nrreq)) != 1)
        return;
    ContextoDaConfirmacao c;
    // True only when the setting, without surrounding spaces, is a capital S.
    c.estoquePorPedido = m_contexto.ConfigAtual().EstoquePorPedCMP().trimmed() == u"S";
    c.usuario = m_contexto.UsuarioAtual().CDUSU();
    c.ip = IpLocal();
    try {
        ConfirmarPedidoDeCompra(m_contexto.DM().Conexao(), nrreq, itens, c, m_contexto.Relogio());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // Also runs after a failure, so both grids are read again from the database and the typed
    // quantities are replaced by the loaded ones.
    Consultar();
}

} // namespace vx::stock
