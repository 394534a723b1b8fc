/*
 * Runs the counter hand-over screen: the filter boxes become a query for orders, the current order
 * loads its items, and a checker confirms what leaves. Consultar fills m_pedidos, and
 * carregarItens fills m_itens from the order on the current row. Both lists run parallel to their
 * grids, so a row number is also a list index. Marks, quantities and serial notes are changed in
 * m_itens first and reach the database through Confirmar, which then resets the filters and lists
 * again. Keyboard shortcuts from the whole screen meet in eventFilter.
 */
#include "sales/forms/Tfrmbaixaimed.h"

#include "core/ui/TeclasDaTela.h"
#include "sales/cash/ListasDasVendas.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TStyles.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Exibicao.h"
#include "core/util/Error.h"
#include "core/ui/FormHelpers.h"
#include "core/util/SystemInfo.h"
#include "registers/forms/Controles.h"
#include "sales/forms/ComunsDaExpedicao.h"
#include "sales/forms/Tf_relatorio.h"
#include "sales/orders/expedition/EquipeDaExpedicao.h"
#include "sales/reports/RelatoriosDaExpedicao.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

using namespace expedicao;

namespace {

// The values are column positions, so their order must match both the headings given to gradeItens
// and the cell list in mostrarItens. Atendido is 6: the heading "ATENDIDO" and it.atendido are
// both seventh in their lists. Moving one without the others puts typed quantities under the wrong
// heading.
enum Coluna { Codigo, Descricao, Fabricante, Und, Preco, Pendente, Atendido, Total, Dep, St };

} // namespace

// The order matters towards the end: every control exists before the filter loop looks for
// children, and the seller list has its blank first row before LimparFiltros selects index 0. The
// closing Consultar makes the screen open with a list already loaded for today's period.
Tfrmbaixaimed::Tfrmbaixaimed(shell::IContextoDoMenu &contexto, QWidget *dono) : QWidget(dono), m_contexto(contexto)
{
    setObjectName(u"frmbaixaimed"_s);
    setWindowTitle(contexto.NomeDoSistema() + u" Entrega Imediata"_s);
    pergunta = PerguntaPadrao(this);
    AplicarFundoDoTema(this, contexto);
    auto *raiz = new QVBoxLayout(this);
    auto *filtros = new QGridLayout;
    raiz->addLayout(filtros);
    edPedido = new QLineEdit(this);
    edPedido->setObjectName(u"edPedido"_s);
    edDe = CaixaDeData(this, "edDe");
    edAte = CaixaDeData(this, "edAte");
    cbVendedor = new QComboBox(this);
    cbVendedor->setObjectName(u"cbVendedor"_s);
    edCliente = new QLineEdit(this);
    edCliente->setObjectName(u"edCliente"_s);
    lbCliente = new QLabel(this);
    lbCliente->setObjectName(u"lbCliente"_s);
    edItem = new QLineEdit(this);
    edItem->setObjectName(u"edItem"_s);
    btOK = new QPushButton(u"&OK"_s, this);
    btOK->setObjectName(u"btOK"_s);
    btOK->setAutoDefault(false);
    filtros->addWidget(new QLabel(u"Pedido"_s, this), 0, 0);
    filtros->addWidget(edPedido, 0, 1);
    filtros->addWidget(new QLabel(u"Período"_s, this), 0, 2);
    filtros->addWidget(edDe, 0, 3);
    filtros->addWidget(new QLabel(u"até"_s, this), 0, 4);
    filtros->addWidget(edAte, 0, 5);
    filtros->addWidget(new QLabel(u"Vendedor"_s, this), 1, 0);
    filtros->addWidget(cbVendedor, 1, 1);
    filtros->addWidget(new QLabel(u"Cliente"_s, this), 1, 2);
    // The customer's code with its lookup, by the button or F2 in the code.
    btCliente = new QPushButton(u"F2"_s, this);
    btCliente->setObjectName(u"btCliente"_s);
    btCliente->setAutoDefault(false);
    // Without focus of its own, the button leaves the cursor in edCliente when clicked, so the
    // click does not fire that box's editingFinished before the lookup opens. It also keeps the
    // button out of the event filter loop further down.
    btCliente->setFocusPolicy(Qt::NoFocus);
    auto *cliente = new QHBoxLayout;
    cliente->setContentsMargins(0, 0, 0, 0);
    cliente->addWidget(edCliente);
    cliente->addWidget(btCliente);
    filtros->addLayout(cliente, 1, 3);
    // The field names and the headings pair up by position, six of each: "decli" is shown as
    // "Nome" and "cdcli", the last, as "Código". A field added to one list needs its heading at
    // the same place in the other.
    auto *consultaDoCliente = new ConsultaNoF2(
        contexto, edCliente, {u"decli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s, u"estcli"_s, u"cdcli"_s},
        {u"Nome"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"Código"_s}, u"t_cli"_s, u"cdcli"_s);
    connect(btCliente, &QPushButton::clicked, consultaDoCliente, &ConsultaNoF2::Abrir);
    filtros->addWidget(lbCliente, 1, 4, 1, 2);
    filtros->addWidget(new QLabel(u"Item"_s, this), 2, 0);
    filtros->addWidget(edItem, 2, 1, 1, 4);
    filtros->addWidget(btOK, 2, 5);

    lbPedidos = new QLabel(this);
    lbPedidos->setObjectName(u"lbPedidos"_s);
    raiz->addWidget(lbPedidos);
    gradePedidos = GradeDaExpedicao(this, "DBGrid1", {u"PEDIDO"_s, u"EMISSÃO"_s, u"CLIENTE"_s, u"VENDEDOR"_s, u"TP"_s});
    gradePedidos->installEventFilter(this);
    raiz->addWidget(gradePedidos, 1);
    lbItens = new QLabel(u"Itens do Pedido Nro: "_s, this);
    lbItens->setObjectName(u"lbItens"_s);
    raiz->addWidget(lbItens);
    gradeItens = GradeDaExpedicao(this, "DBGrid2",
                                  {u"CÓDIGO"_s, u"DESCRIÇÃO"_s, u"FABRICANTE"_s, u"UND"_s, u"PREÇO"_s, u"PENDENTE"_s,
                                   u"ATENDIDO"_s, u"TOTAL"_s, u"DEP"_s, u"ST"_s});
    // AnyKeyPressed lets a digit typed on a cell start the edit with no extra key. Letters and the
    // space bar do not get that far, because eventFilter consumes them while the grid itself has
    // the focus.
    gradeItens->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
    gradeItens->installEventFilter(this);
    // The quantity handed over is typed as the program's numbers are: a "."
    // is its comma.
    ui::TeclasDaTela::de(this).colunasDecimais(gradeItens, {Atendido});
    raiz->addWidget(gradeItens, 1);
    auto *detalhe = new QHBoxLayout;
    raiz->addLayout(detalhe);
    lbSerie = new QLabel(u"Obs. S/N:"_s, this);
    lbLocal = new QLabel(u"Localização no estoque:"_s, this);
    detalhe->addWidget(lbSerie);
    detalhe->addWidget(lbLocal);
    detalhe->addWidget(new QLabel(u"F6 -Para Navegar   F4 -Finalizar   Num.Serie (D)"_s, this));
    // The bottom panel in the theme's secondary colour.
    pnRodape = ui::controles::faixa(this, "pnRodape", contexto.EstiloAtual().SecondaryColor);
    auto *barra = new QHBoxLayout(pnRodape);
    raiz->addWidget(pnRodape);
    cbConferente = new QComboBox(this);
    cbConferente->setObjectName(u"cbConferente"_s);
    edSenha = new QLineEdit(this);
    edSenha->setObjectName(u"edSenha"_s);
    MascararSenha(edSenha);
    btConfirmar = new QPushButton(u"Confirmar Entrega"_s, this);
    btConfirmar->setObjectName(u"btConfirmar"_s);
    btConfirmar->setAutoDefault(false);
    btFechar = new QPushButton(u"Fechar Tela"_s, this);
    btFechar->setObjectName(u"btFechar"_s);
    btFechar->setAutoDefault(false);
    barra->addWidget(new QLabel(u"Conferente:"_s, this));
    barra->addWidget(cbConferente);
    barra->addWidget(new QLabel(u"Senha do Conferente -->"_s, this));
    barra->addWidget(edSenha);
    barra->addWidget(btConfirmar);
    barra->addWidget(btFechar);
    ui::TeclasDaTela::de(this).enterAvanca({edCliente, cbConferente, edSenha});
    // F6 and F4 work from every control of the screen, not only its lists.
    for (QWidget *w : findChildren<QWidget *>())
        if (w->focusPolicy() != Qt::NoFocus && w != gradePedidos && w != gradeItens)
            w->installEventFilter(this);

    connect(btOK, &QPushButton::clicked, this, &Tfrmbaixaimed::Consultar);
    connect(btConfirmar, &QPushButton::clicked, this, &Tfrmbaixaimed::Confirmar);
    connect(edSenha, &QLineEdit::returnPressed, this, &Tfrmbaixaimed::Confirmar);
    connect(btFechar, &QPushButton::clicked, this, [this] { close(); });
    // A box left because its tab is hidden (another tab of the main form
    // shown, or the tab taken out before it is freed, both take the focus
    // away) tells nothing: no message comes from a screen going away. What
    // the box names is still taken, for a user who comes back to the tab.
    connect(edPedido, &QLineEdit::editingFinished, this, [this] {
        // A number left in the box empties both dates, so the next filter carries the order
        // without the day that LimparFiltros put there. Clearing the box from code does not emit
        // editingFinished, hence LimparFiltros can empty it and keep its dates.
        if (!edPedido->text().trimmed().isEmpty()) {
            edDe->clear();
            edAte->clear();
        }
    });
    connect(edCliente, &QLineEdit::editingFinished, this, [this] {
        const QString t = edCliente->text().trimmed();
        if (t.isEmpty()) {
            lbCliente->clear();
            return;
        }
        // Text that is not a number converts to 0 and is looked up as code 0. An empty name counts
        // as not found, and the label is then emptied too, so it does not go on showing the
        // previous customer.
        const QString nome = ListasDasVendas(m_contexto.DM().Conexao()).NomeDoCliente(t.toInt());
        if (nome.isEmpty() && TelaMostrada(this))
            MensagemSimNao(u"  Código Inválido !! "_s);
        lbCliente->setText(nome);
    });
    connect(gradePedidos, &QTableWidget::currentCellChanged, this, [this](int l, int, int a, int) {
        // Moving sideways within an order also emits this signal. Reloading then would replace
        // m_itens and lose the marks and quantities entered so far, so the items are read only
        // when the row changes.
        if (l != a)
            carregarItens();
    });
    connect(gradeItens, &QTableWidget::cellDoubleClicked, this, [this] { AlternarMarca(); });
    connect(gradeItens, &QTableWidget::currentCellChanged, this, [this](int l) {
        // The row is -1 when the grid has no current cell, and the signal can also come while the
        // grid is being resized for a new list. Both labels then keep their caption with nothing
        // after it.
        const bool ha = l >= 0 && l < m_itens.size();
        lbSerie->setText(u"Obs. S/N: "_s + (ha ? m_itens[l].numserie : QString()));
        lbLocal->setText(u"Localização no estoque: "_s + (ha ? m_itens[l].endest : QString()));
    });
    connect(gradeItens, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *c) {
        // itemChanged also fires for each cell mostrarItens puts in place, and m_mostrando tells
        // those apart from a user's edit. Only the Atendido column is taken back into m_itens.
        if (m_mostrando || c->column() != Atendido || c->row() >= m_itens.size())
            return;
        QString t = c->text().trimmed();
        // Thousands points go before the parse: "1.234,50" is read as "1234,50". An emptied cell
        // counts as 0.
        t.remove(u'.');
        const std::optional<Currency> q = Currency::parse(t.isEmpty() ? u"0"_s : t);
        ItemParaEntregar &it = m_itens[c->row()];
        // Text that does not parse, or a negative amount, leaves it.atendido as it was. The cell
        // is rewritten from the stored value either way, so a refused entry gives way to the last
        // accepted quantity.
        if (q && *q >= Currency())
            it.atendido = *q;
        // Rewriting the cell emits itemChanged again; the flag stops this handler from calling
        // itself.
        m_mostrando = true;
        c->setText(it.atendido.toString(2));
        m_mostrando = false;
    });

    // The blank first row carries code 0, which filtro reads when no seller is picked. It must
    // stay at index 0, where LimparFiltros returns.
    cbVendedor->addItem(QString(), 0);
    for (const ItemDaLista &v : ListasDasVendas(contexto.DM().Conexao()).Vendedores())
        cbVendedor->addItem(TextoComCodigo(v), v.codigo.toInt());
    PreencherEquipe(cbConferente, contexto, TipoDaEquipe::Conferente, true);
    // primaryScreen returns null when no screen is attached; the form then keeps the size it was
    // laid out in.
    if (const QScreen *monitor = QGuiApplication::primaryScreen())
        EscalarParaOMonitor(this, monitor->size());
    LimparFiltros();
    Consultar();
}

// The child controls are deleted by the QWidget base destructor, which runs after m_pedidos and
// m_itens are gone. The handlers connected above use those members, so the disconnecting has to
// happen here, in the body.
Tfrmbaixaimed::~Tfrmbaixaimed()
{
    // A typed code or number losing the focus as the window goes must not
    // look it up on the part of the screen already destroyed.
    registers::DesligarDoFormulario(this);
}

// The two steps are independent and may both apply. At 1366 × 768 only the width variant runs; at
// 1920 × 1080 only the height step, 768 to 1080; at 1440 × 900 both do. The 1280 variant asks for
// the exact size, so 1280 × 1024 gets the height step alone.
void EscalarParaOMonitor(QWidget *tela, QSize monitor)
{
    // The height step is the same proportional scaling as the width
    // variants, 768 pixels being the height the screen was laid out for.
    if (monitor.height() != 768)
        EscalaFormulario(tela, 768, monitor.height());
    if (monitor == QSize(1280, 800))
        EscalaFormulario1420(tela, monitor.width());
    else if (monitor.width() == 1440)
        EscalaFormulario1600(tela, monitor.width());
    else if (monitor.width() == 1366)
        EscalaFormulario1366(tela, monitor.width());
}

// Both ends of the period become today by the context's clock. The checker and his password are
// not touched; Confirmar empties the password itself.
void Tfrmbaixaimed::LimparFiltros()
{
    edCliente->clear();
    lbCliente->clear();
    const QDate hoje = m_contexto.Relogio().now().date();
    PorNaCaixa(edDe, hoje);
    PorNaCaixa(edAte, hoje);
    cbVendedor->setCurrentIndex(0);
    edPedido->clear();
    edItem->clear();
}

// The boxes are read afresh at each call, so carregarItens filters by what they hold when an order
// is selected, not by what they held when the list was made. Empty or non-numeric order and
// customer boxes give 0.
FiltroDaEntrega Tfrmbaixaimed::filtro() const
{
    FiltroDaEntrega f;
    f.pedido = edPedido->text().trimmed().toLongLong();
    f.de = DataDaCaixa(edDe);
    f.ate = DataDaCaixa(edAte);
    f.vendedor = cbVendedor->currentData().toInt();
    f.cliente = edCliente->text().trimmed().toInt();
    f.item = edItem->text();
    f.empresaLogada = m_contexto.EmpresaAtual().CDEMP();
    f.somenteLocal = m_contexto.ConfigAtual().BXENTIMEDLOCAL().trimmed() == u"S";
    return f;
}

void Tfrmbaixaimed::Consultar()
{
    try {
        m_pedidos = PedidosParaEntregar(m_contexto.DM().Conexao(), filtro());
    } catch (const Error &e) {
        MensagemDoErro(e);
        // A failed query empties the list, so orders from the previous search do not stay on
        // screen under the new filter.
        m_pedidos.clear();
    }
    lbPedidos->setText(u"Lista de Pedidos - %1 Pedido(s)"_s.arg(m_pedidos.size()));
    // Filling the rows and selecting the first would emit currentCellChanged and load items
    // midway. The explicit carregarItens at the end does it once, and it is also needed when the
    // current row was already 0, since no change would be signalled then.
    const QSignalBlocker b(gradePedidos);
    gradePedidos->setRowCount(int(m_pedidos.size()));
    for (int i = 0; i < m_pedidos.size(); ++i) {
        const PedidoParaEntregar &p = m_pedidos[i];
        const QStringList v{QString::number(p.nrven), p.emissao.toString(u"dd/MM/yyyy"_s), p.cliente, p.vendedor, p.tpent};
        for (int c = 0; c < v.size(); ++c) {
            auto *cel = CelulaDaGrade(v[c]);
            if (p.tpent == u"V")
                cel->setForeground(QBrush(Qt::blue));
            gradePedidos->setItem(i, c, cel);
        }
    }
    if (!m_pedidos.isEmpty())
        gradePedidos->setCurrentCell(0, 0);
    carregarItens();
}

// m_itens is replaced whole, so marks, quantities and serial notes of an order not yet confirmed
// are dropped on moving to another one. With no current order the list is emptied, and the grid
// with it.
void Tfrmbaixaimed::carregarItens()
{
    const int i = gradePedidos->currentRow();
    if (i < 0 || i >= m_pedidos.size()) {
        m_itens.clear();
        lbItens->setText(u"Itens do Pedido Nro: "_s);
    } else {
        m_itens = ItensParaEntregar(m_contexto.DM().Conexao(), m_pedidos[i].nrven, m_pedidos[i].cdemp, filtro());
        lbItens->setText(u"Itens do Pedido Nro: %1"_s.arg(m_pedidos[i].nrven));
    }
    mostrarItens();
}

void Tfrmbaixaimed::mostrarItens()
{
    m_mostrando = true;
    gradeItens->setRowCount(int(m_itens.size()));
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    for (int i = 0; i < m_itens.size(); ++i) {
        const ItemParaEntregar &it = m_itens[i];
        const QList<std::pair<QString, Qt::Alignment>> v{
            {QString::number(it.cditem), direita}, {it.deitem, Qt::AlignLeft}, {it.fabricante, Qt::AlignLeft},
            {it.unidade, Qt::AlignLeft}, {it.preco.toString(2), direita}, {NumeroExibido(it.pendente, 2), direita},
            {it.atendido.toString(2), direita}, {it.total().toString(2), direita},
            {QString::number(it.cdemp_iv), direita}, {it.marcado ? u"*"_s : QString(), Qt::AlignHCenter}};
        for (int c = 0; c < v.size(); ++c) {
            // A plain QTableWidgetItem is editable by default, which the Atendido column depends
            // on for typing the quantity.
            QTableWidgetItem *cel = c == Atendido || c == Fabricante ? new QTableWidgetItem(v[c].first)
                                                                    : CelulaDaGrade(v[c].first, v[c].second);
            if (it.marcado)
                cel->setForeground(QBrush(Qt::blue));
            gradeItens->setItem(i, c, cel);
        }
    }
    m_mostrando = false;
}

// The mark is flipped in m_itens and the grid redrawn from it, then the cursor steps down so that
// repeated presses go through the list. With three items, row 0 leads to row 1, while row 2, the
// last, stays current.
void Tfrmbaixaimed::AlternarMarca()
{
    const int i = gradeItens->currentRow();
    if (i < 0 || i >= m_itens.size())
        return;
    m_itens[i].marcado = !m_itens[i].marcado;
    mostrarItens();
    if (i + 1 < m_itens.size())
        gradeItens->setCurrentCell(i + 1, Atendido);
    else
        gradeItens->setCurrentCell(i, Atendido);
}

void Tfrmbaixaimed::SerieDoItem()
{
    const int i = gradeItens->currentRow();
    if (i < 0 || i >= m_itens.size())
        return;
    // An empty result from the dialog keeps the old text; a returned string, even a blank one,
    // replaces it. The new text is held in m_itens, which Confirmar hands over.
    if (const std::optional<QString> serie = SerieDoItemNoDialogo(this, 5, m_itens[i].numserie))
        m_itens[i].numserie = *serie;
    lbSerie->setText(u"Obs. S/N: "_s + m_itens[i].numserie);
}

// Only the orders already listed are searched, with no new query, so an order outside the current
// filter is reported as not found. Selecting the row fires currentCellChanged, and that loads its
// items.
void Tfrmbaixaimed::PesquisarPedido()
{
    const std::optional<QString> r = pergunta(u"Pesquisar"_s, u"Pedido Nº"_s, u"0"_s);
    if (!r)
        return;
    const qint64 n = r->trimmed().toLongLong();
    for (int i = 0; i < m_pedidos.size(); ++i)
        if (m_pedidos[i].nrven == n) {
            gradePedidos->setCurrentCell(i, 0);
            return;
        }
    MensagemSimNao(u" Pedido não Localizado/Já Entregue! "_s);
}

void Tfrmbaixaimed::IrParaALetra(QChar letra)
{
    for (int i = 0; i < m_itens.size(); ++i)
        if (m_itens[i].deitem.trimmed().startsWith(letra, Qt::CaseInsensitive)) {
            // The cursor keeps its column; currentColumn is -1 when nothing is current, and
            // Atendido is used then. When no description matches, the cursor stays put.
            gradeItens->setCurrentCell(i, gradeItens->currentColumn() < 0 ? Atendido : gradeItens->currentColumn());
            return;
        }
}

// The checks come first, then the question, then the write. Until the write succeeds, each early
// return leaves the marks, quantities and password in place, so the user can correct something and
// confirm again.
void Tfrmbaixaimed::Confirmar()
{
    const std::optional<PedidoConferido> conferido =
        PedidoConferidoNaTela(m_contexto, gradePedidos, m_pedidos.size(), cbConferente, edSenha);
    if (!conferido)
        return;
    // A copy: the question below runs an event loop that may list the orders again.
    const PedidoParaEntregar pedido = m_pedidos[conferido->linha];
    if (!MensagemSimNao(u"Confirma Entrega"_s))
        return;
    int numero = 0;
    try {
        // The whole of m_itens is passed, unmarked items included, each carrying its own mark and
        // quantity. The number returned identifies the delivery for the receipt.
        numero = GravarEntregaImediata(m_contexto.DM().Conexao(),
                                       {pedido.nrven, pedido.cdemp, conferido->quem.cdsep, conferido->quem.nome,
                                        m_contexto.EmpresaAtual().CDEMP(), NomeDoComputador(), m_contexto.Relogio().now(),
                                        m_itens});
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    edSenha->clear();
    if (MensagemSimNaoComTitulo(u"Deseja imprimir o comprovante de entrega?"_s, u"Confirmação"_s)) {
        // The delivery is already recorded here, so a printing error is only shown; the filters
        // are still reset and the list read again.
        try {
            Tf_relatorio(m_contexto).ImprimirEntrega(1, numero);
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    }
    LimparFiltros();
    Consultar();
}

// Returning true consumes the key, so neither the grid nor the focused control acts on it. F6 goes
// from the orders to the items, and from anywhere else to the orders.
bool Tfrmbaixaimed::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        if (k->key() == Qt::Key_F6) {
            (objeto == gradePedidos ? static_cast<QWidget *>(gradeItens) : gradePedidos)->setFocus();
            return true;
        }
        if (k->key() == Qt::Key_F4) {
            cbConferente->setFocus();
            return true;
        }
        if (objeto == gradePedidos && k->key() == Qt::Key_F2) {
            PesquisarPedido();
            return true;
        }
        // A space also has a one-character text but is not a letter, so it passes this test and
        // reaches the marking branch below.
        if (objeto == gradeItens && k->text().size() == 1 && k->text().at(0).isLetter()) {
            const QChar letra = k->text().at(0);
            if (letra.toUpper() == u'D')
                SerieDoItem();
            IrParaALetra(letra);
            return true;
        }
        if (objeto == gradePedidos && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            cbConferente->setFocus();
            return true;
        }
        // While a cell is edited its editor gets the keys, not the grid.
        if (objeto == gradeItens && k->key() == Qt::Key_Space) {
            AlternarMarca();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

} // namespace vx::sales
