/*
 * Fills and drives a production board: the filter boxes become a FiltroDaProducao, the query
 * returns a QuadroDeProducao, and aplicar paints it into the upper grid, whose current row then
 * loads its items into the lower one. Consultar runs that path on the screen's own connection when
 * the user asks, while a one-second clock makes Tique run the query about once a minute on a
 * worker thread. The worker's result returns through the future watcher and is painted only if
 * m_atualizacaoVencida still allows it. m_quadro and m_itens hold the rows in grid order, so the
 * key handlers and print methods find their record by the current row number.
 */
#include "stock/forms/Tf_ContProd.h"

#include "core/db/DailyLog.h"
#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/ui/AberturaDaJanela.h"
#include "stock/products/ListasDoEstoque.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/ImpressaoDeTexto.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TeclasDaTela.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "core/util/VendrixHome.h"
#include "stock/forms/CamposDeCodigo.h"
#include "stock/forms/CamposDoEstoque.h"
#include "stock/forms/VisualizadoresDoProduto.h"
#include "stock/inventory/TextoDoEstoque.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

// Names of menu items, used as rights: whether ItemHabilitado reports the item as enabled decides
// what the user may do. They are lookup keys, so their spelling has to follow the menu and not the
// language.
const QString DireitoDoDia = u"FaturamentoConsultaGeraldePedidosdoDia1"_s;
const QString DireitoDoMes = u"FaturamentoPrvendaconsultardoms1"_s;
const QString DireitoDeReimpressao = u"PedidodeVendasReimpressao1"_s;

// Returns the box without entries. The constructor fills the fixed ones, while showEvent and
// eventFilter fill those that depend on the database.
QComboBox *lista(QWidget *dono, QBoxLayout *barra, const char *nome, const QString &rotulo)
{
    barra->addWidget(new QLabel(rotulo, dono));
    auto *c = Nomeado<QComboBox>(dono, nome);
    barra->addWidget(c);
    return c;
}

} // namespace

Tf_ContProd::Tf_ContProd(shell::IContextoDoMenu &contexto, QWidget *parent) : QWidget(parent), m_contexto(contexto)
{
    setObjectName(u"Tf_ContProd"_s);
    setWindowTitle(u"Controle de Produção"_s);
    auto *v = new QVBoxLayout(this);
    auto *l1 = new QHBoxLayout, *l2 = new QHBoxLayout;
    cbemp = lista(this, l1, "cbemp", u"Empresa"_s);
    ini = CampoDoFiltro(this, l1, "ini", u"Período"_s, true, this);
    fin = CampoDoFiltro(this, l1, "fin", u"até"_s, true, this);
    tipoData = Nomeado<QComboBox>(this, "tipoData");
    // Filtro compares the chosen text with "Efetivado" to pick the date that the period applies
    // to, so renaming this entry without changing Filtro would silently turn that choice off.
    tipoData->addItems({u"Emissão"_s, u"Efetivado"_s});
    l1->addWidget(tipoData);
    ped = CampoDoFiltro(this, l1, "ped", u"Pedido"_s, false, this);
    ordcomp = CampoDoFiltro(this, l1, "ordcomp", u"Ref.:"_s, false, this);
    st = lista(this, l1, "st", u"Situação"_s);
    // These texts go into the filter exactly as shown, including the spelling without accents and
    // the single space that stands for no choice, so they are values and not just labels.
    st->addItems({u" "_s, u"SEPARAÇAO"_s, u"PRODUCAO"_s, u"NA ENTREGA"_s, u"FINALIZADO"_s, u"ENTREGUE"_s});
    cbven = lista(this, l2, "cbven", u"Consultor:"_s);
    tipo = lista(this, l2, "tipo", u"Tipo"_s);
    cond = lista(this, l2, "cond", u"Pagto"_s);
    cbcidade = lista(this, l2, "cbcidade", u"Cidade:"_s);
    Edit1 = CampoDoFiltro(this, l2, "Edit1", u"Cliente"_s, false, this);
    lb_cli = Nomeado<QLabel>(this, "lb_cli");
    l2->addWidget(lb_cli);
    item = CampoDoFiltro(this, l2, "item", u"Item"_s, false, this);
    BitBtn1 = new QPushButton(u"Consultar"_s, this);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    l2->addWidget(BitBtn1);
    v->addLayout(l1);
    v->addLayout(l2);
    // textEdited fires only for what the user types, so the setText inside does not call this
    // handler again.
    connect(ordcomp, &QLineEdit::textEdited, ordcomp, [this](const QString &t) {
        if (t != t.toUpper())
            ordcomp->setText(t.toUpper());
    });
    // The column order is shared with the text list built in aplicar, and showEvent hides column
    // 10, "Observações", by its number. Inserting or moving a heading means changing all three
    // places.
    DBGrid1 = GradeDoEstoque(this, "DBGrid1",
                             {u"Emp"_s, u"Emissão"_s, u"Hora"_s, u"Pedido"_s, u"Código"_s, u"Cliente"_s, u"ST"_s,
                              u"Data Status"_s, u"Usuário"_s, u"O.C"_s, u"Observações"_s, u"CF / NF"_s,
                              u"Emissão NF"_s, u"Caixa"_s, u"Efetivado"_s, u"Tipo Entrega"_s},
                             5);
    v->addWidget(DBGrid1, 2);
    v->addWidget(new QLabel(u"Itens da Ordem de Produção"_s, this));
    // Same order as the text list in ordemAtual.
    DBGrid2 = GradeDoEstoque(this, "DBGrid2",
                             {u"Código"_s, u"Descrição"_s, u"Grupo"_s, u"Und"_s, u"Marca/Modelo"_s, u"Qtde"_s,
                              u"Nº Série"_s, u"Registro"_s},
                             1);
    v->addWidget(DBGrid2, 1);
    auto *b = new QHBoxLayout;
    b->addWidget(new QLabel(u"Ordem"_s, this));
    porPedido = new QRadioButton(u"Pedido"_s, this);
    porCliente = new QRadioButton(u"Cliente"_s, this);
    porVendedor = new QRadioButton(u"Vendedor"_s, this);
    porPedido->setChecked(true);
    // clicked is used instead of toggled because choosing another radio button toggles two of
    // them, which would run the query twice. It also ignores setChecked, so setting the default
    // order queries nothing.
    for (QRadioButton *r : {porPedido, porCliente, porVendedor}) {
        b->addWidget(r);
        connect(r, &QRadioButton::clicked, this, [this] { Consultar(); });
    }
    cbempcad = lista(this, b, "cbempcad", u"Empresa Cad:"_s);
    chkMostrarJaEntreue = new QCheckBox(u"Mostrar já entregue"_s, this);
    chkMostrarJaEntreue->setObjectName(u"chkMostrarJaEntreue"_s);
    connect(chkMostrarJaEntreue, &QCheckBox::clicked, this, [this] { Consultar(); });
    b->addWidget(chkMostrarJaEntreue);
    // The label pointer is taken by reference, so the new label lands directly in the member that
    // aplicar writes to later.
    const auto contador = [this, b](QLabel *&l, const char *nome, const QString &rotulo) {
        b->addWidget(new QLabel(rotulo, this));
        l = Nomeado<QLabel>(this, nome);
        b->addWidget(l);
    };
    contador(lbsep, "lbsep", u"Separação:"_s);
    contador(lbprod, "lbprod", u"Produção:"_s);
    contador(lbentreg, "lbentreg", u"Na Entrega:"_s);
    contador(nrpeds, "nrpeds", u"Em Produção:"_s);
    BitBtn4 = new QPushButton(u"2ª &Via"_s, this);
    BitBtn4->setObjectName(u"BitBtn4"_s);
    BitBtn7 = new QPushButton(u"&Fechar"_s, this);
    BitBtn7->setObjectName(u"BitBtn7"_s);
    BitBtn8 = new QPushButton(u"E"_s, this);
    BitBtn8->setObjectName(u"BitBtn8"_s);
    BitBtn8->setToolTip(u"Imprimir Separação"_s);
    b->addWidget(BitBtn4);
    b->addWidget(BitBtn7);
    b->addWidget(BitBtn8);
    v->addLayout(b);
    auto *rodape = new QHBoxLayout;
    lbobs = Nomeado<QLabel>(this, "lbobs");
    rodape->addWidget(lbobs, 1);
    rodape->addWidget(new QLabel(u"Alternar - F6   Composição - F5   Detalhes - F1"_s, this));
    v->addLayout(rodape);

    pm = new QMenu(this);
    pm->setObjectName(u"pm"_s);
    // The action's text is also the key that popup compares, so a changed caption here needs the
    // same change there.
    for (const QString &acao : {u"De hoje"_s, u"Cliente"_s, u"Vendedor"_s, u"Cond Pagto"_s, u"Tipo Pagto"_s})
        connect(pm->addAction(acao), &QAction::triggered, this, [this, acao] { popup(acao); });

    connect(BitBtn1, &QPushButton::clicked, this, [this] { Consultar(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { SegundaVia(); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { ImprimirSeparacao(); });
    // close normally just hides the widget, so the clock would go on ticking. Stopping it also
    // lets showEvent prepare the fields again at the next opening, because that method returns
    // early while the clock is running.
    connect(BitBtn7, &QPushButton::clicked, this, [this] {
        m_relogio.stop();
        close();
    });
    // Moving sideways within a row keeps the same order, so the items are read again only when the
    // row changes.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int linha, int, int anterior, int) {
        if (linha != anterior)
            ordemAtual();
    });
    connect(Edit1, &QLineEdit::editingFinished, this, [this] { clienteDigitado(); });
    connect(ped, &QLineEdit::editingFinished, this, [this] { pedidoDigitado(); });
    connect(ordcomp, &QLineEdit::editingFinished, this, [this] { pedidoDigitado(); });
    // The filter gives the grids their shortcut keys. The menu position arrives in the coordinates
    // of the grid's viewport, not of the grid with its headers, which is why the viewport does the
    // mapping.
    for (QTableWidget *g : {DBGrid1, DBGrid2}) {
        g->installEventFilter(this);
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g, &QWidget::customContextMenuRequested, this,
                [this, g](const QPoint &p) { pm->popup(g->viewport()->mapToGlobal(p)); });
    }
    // The filter sees the mouse press before the box does, which gives it time to refill the list
    // that is about to drop down.
    for (QComboBox *c : {cbven, tipo, cond, cbcidade})
        c->installEventFilter(this);
    m_campos = new CamposDeCodigo(contexto, this);
    m_campos->Ligar(Edit1, nullptr,
                    DefinicaoDoCampo{u"t_cli"_s,
                                     {u"decli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s, u"estcli"_s, u"cdcli"_s,
                                      u"cdemp"_s},
                                     {u"Nome"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"Código"_s,
                                      u"Empresa"_s},
                                     u"cdcli"_s, QString(), QString(), QString(), true, false});
    ui::TeclasDaTela::de(this).enterAvanca(
        {cbemp, ini, fin, tipoData, ped, ordcomp, st, cbven, tipo, cond, cbcidade, Edit1, item});
    // One tick per second, so m_contador in Tique counts seconds.
    m_relogio.setInterval(1000);
    connect(&m_relogio, &QTimer::timeout, this, [this] { Tique(); });
    connect(&m_atualizacao, &QFutureWatcher<Atualizacao>::finished, this, [this] {
        // This runs on the window's thread, so widgets may be touched. The worker hands its
        // exception over in falha; rethrowing it here sends a failed query and a failure while
        // painting to the same log entry.
        try {
            const Atualizacao a = m_atualizacao.result();
            if (a.falha)
                std::rethrow_exception(a.falha);
            // Applied only while the board is in front and nobody queried meanwhile.
            if (isVisible() && !m_atualizacaoVencida)
                aplicar(a.quadro, true);
        } catch (const std::exception &e) {
            atualizacaoFalhou(e);
        }
    });
    AplicaEstiloNasGrades(this);
}

// Blocks until a query still on the worker has ended, so destroying the window can take as long as
// that query does.
Tf_ContProd::~Tf_ContProd()
{
    m_relogio.stop();
    m_atualizacao.waitForFinished();
}

// Prepares the fields at an opening, not in the constructor, so rights, companies and today's date
// are current each time. A running clock means the window is already set up, and its filters are
// then left as the user had them. No query is made here: the first comes from the user or from the
// clock.
void Tf_ContProd::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!ui::AberturaDaJanela(event) || m_relogio.isActive())
        return;
    const DireitosDoQuadro d = direitos();
    DBGrid1->setColumnHidden(10, !d.administrador);
    // The dates are locked for a user who has the day right and is not an administrator. Filtro
    // enforces the same limit on the values, so the disabled boxes are only its visible side.
    ini->setEnabled(!(d.doDia && !d.administrador));
    fin->setEnabled(ini->isEnabled());
    Session &s = m_contexto.DM().Conexao();
    // If the companies can't be read the message is shown and the opening goes on, because the
    // current company is written into the box below without needing the list.
    try {
        CodigosDasEmpresas(s, cbempcad);
        cbemp->clear();
        cbemp->addItem(QString());
        for (const qint64 cdemp : ListasDoEstoque(s).CodigosDasEmpresasDoUsuario(m_contexto.Sessao().usuario.trimmed()))
            cbemp->addItem(QString::number(cdemp));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // Has to come before setCurrentText: a box that is not editable accepts only a text found in
    // its list, so a current company outside the user's own list would not appear.
    cbemp->setEditable(true);
    cbemp->setCurrentText(QString::number(m_contexto.EmpresaAtual().CDEMP()));
    tipoData->setCurrentIndex(0);
    BitBtn4->setEnabled(m_contexto.ItemHabilitado(DireitoDeReimpressao));
    PeriodoDeHoje(m_contexto, ini, fin);
    // Left with just an empty entry until the user clicks on them, when eventFilter reads the real
    // lists.
    for (QComboBox *c : {cbven, cond, tipo}) {
        c->clear();
        c->addItem(QString());
    }
    lb_cli->clear();
    m_relogio.start();
    ini->setFocus();
}

// Reads the company from the box as a number. An empty or non-numeric text becomes nullopt instead
// of company 0.
QList<CodigoEDescricao> Tf_ContProd::vendedoresDoPeriodo(Session &s) const
{
    bool ok = false;
    const qint64 empresa = cbemp->currentText().trimmed().toLongLong(&ok);
    return VendedoresDaProducao(s, DataDaCaixa(ini, u"Período"_s), DataDaCaixa(fin, u"até"_s),
                                ok ? std::optional<qint64>(empresa) : std::nullopt);
}

// Asked again at each use and not stored, so a right that changes while the window is open counts
// from the next query.
DireitosDoQuadro Tf_ContProd::direitos() const
{
    return {m_contexto.Sessao().administrador, m_contexto.ItemHabilitado(DireitoDoDia),
            m_contexto.ItemHabilitado(DireitoDoMes)};
}

// Turns the boxes into a filter and applies the user's rights to its dates. It may also rewrite
// ini, so it is not a plain read, and it has to run on the window's thread. Callers expect an
// Error from it and call it inside their try.
FiltroDaProducao Tf_ContProd::Filtro()
{
    FiltroDaProducao f;
    f.empresa = cbemp->currentText();
    f.inicio = DataDaCaixa(ini, u"Período"_s);
    f.fim = DataDaCaixa(fin, u"até"_s);
    f.porEfetivacao = tipoData->currentText() == u"Efetivado";
    f.pedido = ped->text();
    f.referencia = ordcomp->text();
    f.situacao = st->currentText();
    f.vendedor = cbven->currentText();
    f.tipo = tipo->currentText();
    f.condicao = cond->currentText();
    f.cidade = cbcidade->currentText();
    f.cliente = Edit1->text();
    // An empty or non-numeric text gives 0 here.
    f.empresaCad = cbempcad->currentText().toLongLong();
    f.item = item->text();
    // Pedido is the fallback when neither of the other two is checked.
    f.ordem = porCliente->isChecked() ? u"Cliente"_s : porVendedor->isChecked() ? u"Vendedor"_s : u"Pedido"_s;
    f.mostrarEntregues = chkMostrarJaEntreue->isChecked();
    const DireitosDoQuadro d = direitos();
    // The month right moves the start only as far as the first of the
    // month; the day right and the administrator's order search are the
    // fields' business (disabled, cleared on leaving the number).
    if (d.doMes && !d.administrador && !f.pedido.trimmed().isEmpty()) {
        // Applies only when an order number was typed. On 15/05 a start of 20/04, or an empty one,
        // becomes 01/05, while a start of 10/05 stays. The box is rewritten too, so the user sees
        // the period that was really used.
        const QDate hoje = m_contexto.Relogio().today();
        const QDate primeiro(hoje.year(), hoje.month(), 1);
        if (!f.inicio || *f.inicio < primeiro) {
            f.inicio = primeiro;
            ini->setText(primeiro.toString(u"dd/MM/yyyy"_s));
        }
    }
    // Comes after the month rule so that the day right wins when the user has both: the filter
    // then covers today alone, whatever the boxes say.
    if (d.doDia && !d.administrador)
        f.inicio = f.fim = m_contexto.Relogio().today();
    return f;
}

// An Error from the boxes or the query leaves the former board on screen. A background result
// started earlier is dropped even then, since the flag is set before anything can fail.
void Tf_ContProd::Consultar()
{
    // Whatever refresh was started before this query is older than it: one
    // whose worker has ended may still have its list waiting to be handed
    // back, so "running" is not the test.
    m_atualizacaoVencida = true;
    try {
        aplicar(ConsultarProducao(m_contexto.DM().Conexao(), Filtro()));
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    DBGrid1->setFocus();
}

void Tf_ContProd::Tique()
{
    // The count runs from 0 to 60 and then returns to 0, so 61 ticks separate two refreshes. If
    // the window is hidden or the last query is still running when it reaches 60, that turn is
    // skipped and the next chance comes a full round later.
    if (++m_contador > 60)
        m_contador = 0;
    if (m_contador != 60 || !isVisible() || m_atualizacao.isRunning())
        return;
    FiltroDaProducao f;
    try {
        f = Filtro();
    } catch (const Error &e) {
        atualizacaoFalhou(e);
        return;
    }
    // Cleared just before the new query starts. A Consultar made while it runs sets the flag
    // again, and the finished handler then discards this older result.
    m_atualizacaoVencida = false;
    // The connection data and the filter are read here and captured by value, so the worker
    // touches neither the widgets nor the window's members.
    const TVendrixDbConnectionInfo conexao = m_contexto.DM().Conexao().info();
    // Its own connection on the worker: the screen's stays free for the user.
    m_atualizacao.setFuture(QtConcurrent::run([conexao, f] {
        try {
            Session s(conexao);
            s.open();
            return Atualizacao{ConsultarProducao(s, f), nullptr};
        } catch (...) {
            // Left to itself, QtConcurrent would replace an exception not derived from QException
            // with a generic one. Carrying it as an exception_ptr keeps its type and text for the
            // log.
            return Atualizacao{{}, std::current_exception()};
        }
    }));
}

// An automatic refresh stays silent: what it met goes to the day's log and
// the count starts again.
void Tf_ContProd::atualizacaoFalhou(const std::exception &e)
{
    GravaLogDiarioSeguro(u"Controle de Produção"_s, u"Falha na atualização automática"_s, &e);
    m_contador = 0;
}

// m_quadro is replaced before the grid is filled because atual, called at the end through
// ordemAtual, looks the current row up in it.
void Tf_ContProd::aplicar(const QuadroDeProducao &q, bool automatica)
{
    m_quadro = q;
    // Rebuilding the rows and choosing the first would each emit currentCellChanged and could read
    // items for a half-built board. The signals stay blocked until the method returns, so
    // ordemAtual is called by hand at the end, once and with the right automatica value.
    const QSignalBlocker b(DBGrid1);
    DBGrid1->setUpdatesEnabled(false);
    DBGrid1->setRowCount(0);
    DBGrid1->setRowCount(int(q.ordens.size()));
    for (int r = 0; r < q.ordens.size(); ++r) {
        const OrdemDeProducao &o = q.ordens.at(r);
        const QStringList t{texto::zeros(o.cdemp, 3), DiaLongo(o.emisven), o.horaven,   QString::number(o.nrven),
                            QString::number(o.cdcli), o.decli,         o.status,    DiaLongo(o.dtstat),
                            o.codusu,                 o.nrpedcli,      o.obsven,    o.nrnfven,
                            DiaLongo(o.emisnf),            o.codcx,         DiaLongo(o.dtefetiv), o.tpent};
        // The colour follows stprod, not the status shown in the ST column. For other values the
        // QColor stays invalid, and the test below then leaves the cell in the grid's normal
        // colour.
        const QColor cor = o.stprod == u"P"   ? QColor(Qt::darkGreen)
                           : o.stprod == u"N" ? QColor(Qt::red)
                           : o.stprod == u"E" ? QColor(Qt::blue)
                                               : QColor();
        for (int c = 0; c < t.size(); ++c) {
            auto *i = new QTableWidgetItem(t.at(c));
            if (cor.isValid())
                i->setForeground(cor);
            DBGrid1->setItem(r, c, i);
        }
    }
    DBGrid1->setUpdatesEnabled(true);
    lbsep->setText(texto::dinheiro(Currency::fromInt(q.separacao)));
    lbprod->setText(texto::dinheiro(Currency::fromInt(q.producao)));
    lbentreg->setText(texto::dinheiro(Currency::fromInt(q.entrega)));
    nrpeds->setText(NumeroExibido(Currency::fromInt(q.ordens.size()), 0)); // thousands grouped
    // With no orders there is no current row, and ordemAtual then empties the note and the lower
    // grid.
    if (!q.ordens.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
    ordemAtual(automatica);
}

// Null when no row is current. The pointer leads into m_quadro and dies when aplicar stores a new
// board, which an automatic refresh can do while a modal dialog is open. Callers therefore read
// what they need before exec and not after it.
const OrdemDeProducao *Tf_ContProd::atual() const
{
    const int r = DBGrid1->currentRow();
    return r >= 0 && r < m_quadro.ordens.size() ? &m_quadro.ordens.at(r) : nullptr;
}

void Tf_ContProd::ordemAtual(bool automatica)
{
    // Emptied before the query, so a failure leaves the lower grid blank and not filled with the
    // items of the previous order.
    m_itens.clear();
    const OrdemDeProducao *o = atual();
    lbobs->setText(o ? o->observacao() : QString());
    if (o) {
        try {
            m_itens = ItensDaOrdem(m_contexto.DM().Conexao(), o->nrven, o->cdemp);
        } catch (const Error &e) {
            // The items of the first row are part of the refresh that brought it.
            if (automatica)
                atualizacaoFalhou(e);
            else
                MensagemDoErro(e);
        }
    }
    DBGrid2->setRowCount(0);
    DBGrid2->setRowCount(int(m_itens.size()));
    for (int r = 0; r < m_itens.size(); ++r) {
        const ItemDaProducao &i = m_itens.at(r);
        const QStringList t{texto::zeros(i.cditem, 6), i.deitem, i.degru, i.undven, i.marca,
                            texto::dinheiro(i.qtde),    i.numserie, QString::number(i.registro)};
        for (int c = 0; c < t.size(); ++c)
            DBGrid2->setItem(r, c, new QTableWidgetItem(t.at(c)));
    }
}

// Serves both the filter lists and the grids. A mouse press on a list is passed on after the
// refill, so the box still opens, while the shortcut keys return true and never reach the grid.
bool Tf_ContProd::eventFilter(QObject *watched, QEvent *event)
{
    auto *lista = qobject_cast<QComboBox *>(watched);
    // Each list is refilled as it opens.
    if (lista && event->type() == QEvent::MouseButtonPress) {
        Session &s = m_contexto.DM().Conexao();
        const QString escolhido = lista->currentText();
        try {
            QStringList entradas{QString()};
            if (lista == cbcidade) {
                entradas = CidadesDaProducao(s, DataDaCaixa(ini, u"Período"_s), DataDaCaixa(fin, u"até"_s));
            } else {
                ListasDoEstoque l(s);
                const QList<CodigoEDescricao> linhas = lista == cbven ? vendedoresDoPeriodo(s)
                                                       : lista == cond ? l.FormasDePagamentoComDescricao()
                                                                       : l.TiposDePagamentoComDescricao();
                for (const CodigoEDescricao &c : linhas)
                    entradas << texto::zeros(c.codigo, 3) + u" - "_s + c.descricao;
            }
            // The box is cleared only after the new entries have been read, so an invalid date or
            // a failed query leaves the old list in place.
            const QSignalBlocker b(lista);
            lista->clear();
            lista->addItems(entradas);
            // The former choice is found again by its text. If it is gone, indexOf gives -1 and
            // max turns that into 0, the empty entry.
            lista->setCurrentIndex(std::max<int>(0, int(entradas.indexOf(escolhido))));
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    }
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (watched == DBGrid1) {
            switch (k->key()) {
            case Qt::Key_F6: DBGrid2->setFocus(); return true;
            case Qt::Key_F1: enderecoDeEntrega(); return true;
            case Qt::Key_Space: detalheDoPagamento(); return true;
            default: break;
            }
            const QString t = k->text();
            // Typing m goes to the first order whose client name starts with M or m, whatever the
            // sort order. The key is consumed even without a match, so the grid's own keyboard
            // search does not run. Accented letters are above 127 and fall through to it.
            if (t.size() == 1 && t.at(0).isLetter() && t.at(0).unicode() < 128) {
                for (int r = 0; r < m_quadro.ordens.size(); ++r)
                    if (m_quadro.ordens.at(r).decli.startsWith(t, Qt::CaseInsensitive)) {
                        DBGrid1->setCurrentCell(r, 0);
                        break;
                    }
                return true;
            }
        } else if (watched == DBGrid2) {
            switch (k->key()) {
            case Qt::Key_F6: DBGrid1->setFocus(); return true;
            case Qt::Key_F5: formula(); return true;
            case Qt::Key_F1: notasDoItem(); return true;
            default: break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The label is cleared first, so an empty box or a failed lookup never leaves the previous
// client's name beside a new code. Text that is not a number is looked up as code 0.
void Tf_ContProd::clienteDigitado()
{
    const QString t = Edit1->text().trimmed();
    lb_cli->clear();
    if (t.isEmpty())
        return;
    try {
        const std::optional<QString> nome = ListasDoEstoque(m_contexto.DM().Conexao())
                                                .NomeDoCliente(t.toLongLong(), cbempcad->currentText().toLongLong());
        if (!nome)
            MensagemOK(u"  Código Inválido !! "_s);
        else
            lb_cli->setText(nome->trimmed());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// A typed order number should find its order without the other filters hiding it, so client, item,
// company, payment, consultant and type are emptied. An administrator loses both dates, the month
// right starts at the first of the month, and other users keep their period.
void Tf_ContProd::pedidoDigitado()
{
    if (ped->text().trimmed().isEmpty())
        return;
    const DireitosDoQuadro d = direitos();
    const QDate hoje = m_contexto.Relogio().today();
    if (d.administrador) {
        ini->clear();
        fin->clear();
    } else if (d.doMes) {
        ini->setText(QDate(hoje.year(), hoje.month(), 1).toString(u"dd/MM/yyyy"_s));
    }
    Edit1->clear();
    item->clear();
    // The box is editable, so choosing the first entry is not enough by itself: popup may have
    // removed all entries, and the second call clears the text in that case too.
    cbemp->setCurrentIndex(0);
    cbemp->setCurrentText(QString());
    for (QComboBox *c : {cond, cbven, tipo})
        c->setCurrentIndex(0);
    // With the focus on the button, the next key press can run the query.
    BitBtn1->setFocus();
}

// Builds a new filter from the current row and queries at once. Without a current row, the values
// of a default OrdemDeProducao are used.
void Tf_ContProd::popup(const QString &acao)
{
    const OrdemDeProducao *o = atual();
    const OrdemDeProducao linha = o ? *o : OrdemDeProducao{};
    // For a user held to the day, each action keeps today as the period; for others, all but "De
    // hoje" remove the dates so that the whole history of the client or consultant is found.
    const bool travado = direitos().doDia && !direitos().administrador;
    const QString hoje = m_contexto.Relogio().today().toString(u"dd/MM/yyyy"_s);
    if (acao == u"De hoje" || travado) {
        ini->setText(hoje);
        fin->setText(hoje);
    } else {
        ini->clear();
        fin->clear();
    }
    cbemp->clear();
    item->clear();
    Edit1->clear();
    // The lists are emptied because an entry added to an empty box becomes its current one. Filtro
    // then reads the bare code from it without any index being set.
    for (QComboBox *c : {cond, cbven, tipo})
        c->clear();
    st->setCurrentIndex(0);
    ped->clear();
    if (acao == u"Cliente")
        Edit1->setText(QString::number(linha.cdcli));
    else if (acao == u"Vendedor")
        cbven->addItem(texto::zeros(linha.cdven, 3));
    else if (acao == u"Cond Pagto")
        cond->addItem(texto::zeros(linha.cdfpg, 3));
    else if (acao == u"Tipo Pagto")
        tipo->addItem(texto::zeros(linha.cdtpg, 3));
    Consultar();
}

void Tf_ContProd::enderecoDeEntrega()
{
    const OrdemDeProducao *o = atual();
    if (!o)
        return;
    try {
        const std::optional<EnderecoDaEntrega> endereco = EnderecoDeEntregaDaOrdem(m_contexto.DM().Conexao(), *o);
        // The dialog belongs to the delivery screens, reached by its name.
        QWidget *w = m_contexto.Telas().criar(u"TFtrocaendent"_s, m_contexto, this);
        if (!w)
            return;
        // The dialog is known here only as a QWidget, so the order travels in dynamic properties.
        // Their names and their string form are the agreement with that dialog and can't be
        // checked by the compiler.
        w->setProperty("pedido", QString::number(o->nrven));
        w->setProperty("emp", QString::number(o->cdemp));
        w->setProperty("codcli", QString::number(o->cdcli));
        w->setProperty("empcli", QString::number(o->empcli));
        w->setProperty("tag", 1);
        if (endereco) {
            const std::pair<const char *, QString> campos[] = {
                {"ed_ende", endereco->endereco}, {"ed_complemento", endereco->complemento},
                {"ed_bairro", endereco->bairro}, {"ed_cep", endereco->cep},
                {"ed_cidade", endereco->cidade}, {"ed_uf", endereco->uf},
                {"ed_ref", endereco->referencia}};
            // The boxes are found by object name, and a name that the dialog does not have is
            // skipped without a message.
            for (const auto &[nome, valor] : campos)
                if (auto *e = w->findChild<QLineEdit *>(QString::fromLatin1(nome)))
                    e->setText(valor);
        }
        if (auto *d = qobject_cast<QDialog *>(w))
            d->exec();
        // Deleted as soon as exec returns, so repeated openings do not pile up dialogs until the
        // window is closed.
        delete w;
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_ContProd::detalheDoPagamento()
{
    const OrdemDeProducao *o = atual();
    // Opens only for status E when the payment recorded in pgcaixa differs from the order's own
    // type. The comparison is between texts: with cdtpg 2, a pgcaixa of "2" returns here and "5"
    // goes on.
    if (!o || o->status != u"E" || o->pgcaixa.isEmpty() || o->pgcaixa == QString::number(o->cdtpg))
        return;
    try {
        QWidget *w = m_contexto.Telas().criar(u"Tf_detpgvenda"_s, m_contexto, this);
        if (!w)
            return;
        w->setWindowTitle(u"Detalhamento Venda Nr.: "_s + QString::number(o->nrven));
        // This dialog takes the values as numbers and calls the company "empresa", unlike the
        // delivery one, which takes strings and "emp".
        w->setProperty("pedido", o->nrven);
        w->setProperty("empresa", o->cdemp);
        if (auto *d = qobject_cast<QDialog *>(w))
            d->exec();
        delete w;
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Needs a current row in both grids. The item is identified by its description and its own
// company, empitem, which is passed separately from the order's company.
void Tf_ContProd::formula()
{
    const OrdemDeProducao *o = atual();
    const int r = DBGrid2->currentRow();
    if (!o || r < 0 || r >= m_itens.size())
        return;
    try {
        TF_FormulaDoItem f(this);
        f.Abrir(m_contexto.DM().Conexao(), ConsultaDaFormula::ControleDeProducao, int(o->nrven), int(o->cdemp),
                m_itens.at(r).deitem, int(m_itens.at(r).empitem));
        f.exec();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_ContProd::notasDoItem()
{
    const int r = DBGrid2->currentRow();
    if (r < 0 || r >= m_itens.size())
        return;
    const ItemDaProducao &i = m_itens.at(r);
    TF_InfDetProd d(this);
    d.setWindowTitle(i.deitem);
    d.setSomenteLeitura(true);
    // Trimming before the serial number is added keeps an empty second note from leaving a gap:
    // "A", "" and "9" give "A 9". The dialog is read-only and its result is not used, so nothing
    // is written back.
    d.execute((i.obs + u' ' + i.obs2 + u' ').trimmed() + u' ' + i.numserie);
}

// The button's enabled state holds the reprint right, and testing it here applies that right to a
// direct call too. A representative company is handled first and gets a PDF, so the printing mode
// is not consulted for it.
void Tf_ContProd::SegundaVia()
{
    const OrdemDeProducao *o = atual();
    if (!o || !BitBtn4->isEnabled())
        return;
    try {
        Session &s = m_contexto.DM().Conexao();
        if (EmpresaRepresentante(s, o->cdemp)) {
            const PedidoDoRepresentante p =
                LerPedidoDoRepresentante(s, o->nrven, o->cdemp, false, m_contexto.EmpresaAtual().CDEMP());
            // The file name is fixed, so each of these copies goes to the same place, and it is
            // opened in the external viewer instead of being sent to a printer.
            const QString arquivo = VendrixHome::file(u"Relatorio.pdf"_s);
            ImprimirPedidoDoRepresentante(p, VendrixHome::file(u"logorep.bmp"_s), arquivo);
            DialogService::current().openExternally(arquivo);
            return;
        }
        // The printing mode together with the order's trocreq picks the form. With Nenhuma nothing
        // is printed and no message appears.
        const QString modo = shell::ImpressaoMatricial::ModoDeImpressao();
        switch (FormaDaSegundaVia(modo, o->trocreq)) {
        case SegundaViaDoQuadro::Grafica:
            m_contexto.Dialogos().ImprimirPedidoGrafico(int(o->nrven), int(o->cdemp),
                                                        shell::IDialogosDoMenu::ImpressoGrafico::Reimpressao);
            break;
        case SegundaViaDoQuadro::Troca:
            m_contexto.Dialogos().SegundaViaTroca(QString::number(o->nrven), QString::number(o->cdemp));
            break;
        case SegundaViaDoQuadro::Pedido:
            m_contexto.Dialogos().SegundaViaPed(int(o->nrven), int(o->cdemp));
            break;
        case SegundaViaDoQuadro::Nenhuma:
            break;
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Prints the manufacturing order form of the current order, always through the graphic route,
// without asking for the printing mode or the reprint right that SegundaVia depends on.
void Tf_ContProd::ImprimirSeparacao()
{
    const OrdemDeProducao *o = atual();
    if (!o)
        return;
    try {
        m_contexto.Dialogos().ImprimirPedidoGrafico(int(o->nrven), int(o->cdemp),
                                                    shell::IDialogosDoMenu::ImpressoGrafico::OrdemDeFabricacao);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::stock
