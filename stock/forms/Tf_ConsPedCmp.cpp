/*
 * Lets the user query purchase orders by filters, browse them in a grid, print or export them, and
 * cancel one. Consultar fills m_resultado, mostrar copies it into the grid row by row, and atual()
 * goes back from the selected row to the cached order, so the row number is the link between
 * screen and data. The observation boxes, the item dialog, the pending-items dialog and the
 * cancellation start from that selected order. The two secondary dialogs run their queries while
 * being constructed, so the try blocks in Itens and Pendentes surround construction as well as
 * exec().
 */
#include "stock/forms/Tf_ConsPedCmp.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/LiberacaoDeSupervisor.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/FormHelpers.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "stock/forms/CamposDeCodigo.h"
#include "stock/forms/CamposDoEstoque.h"
#include "stock/inventory/ImpressosDaConsulta.h"
#include "stock/inventory/TextoDoEstoque.h"
#include "stock/products/ListasDoEstoque.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

// Fills a grid from ready-made text, for the two secondary dialogs. The position of a string in
// its row is its column, and aDireita holds the column numbers to align right: with {0, 3},
// columns 0 and 3 go right and column 1 keeps the default alignment.
void preencher(QTableWidget *g, const QList<QStringList> &linhas, const QList<int> &aDireita)
{
    // Going through zero rows discards the old items; setting only the new count would keep the
    // items of the rows that survive.
    g->setRowCount(0);
    g->setRowCount(int(linhas.size()));
    for (int r = 0; r < linhas.size(); ++r)
        for (int c = 0; c < linhas.at(r).size(); ++c) {
            auto *i = new QTableWidgetItem(linhas.at(r).at(c));
            if (aDireita.contains(c))
                i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item here, so nothing has to delete it.
            g->setItem(r, c, i);
        }
}

} // namespace

Tf_ConsPedCmp::Tf_ConsPedCmp(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"Tf_ConsPedCmp"_s);
    setWindowTitle(u"Consulta de Pedidos de Compra"_s);
    auto *v = new QVBoxLayout(this);
    auto *l1 = new QHBoxLayout, *l2 = new QHBoxLayout;
    Edit1 = CampoDoFiltro(this, l1, "Edit1", u"Fornecedor"_s, false, this);
    btF2Fornecedor = BotaoNaBarra(this, l1, "btF2Fornecedor", u"F2"_s);
    // Without focus the button leaves the cursor in the box the user was typing in, and Tab passes
    // over it.
    btF2Fornecedor->setFocusPolicy(Qt::NoFocus);
    ini = CampoDoFiltro(this, l1, "ini", u"Emissão de"_s, true, this);
    fin = CampoDoFiltro(this, l1, "fin", u"à"_s, true, this);
    l1->addWidget(new QLabel(u"Emp"_s, this));
    cbemp = Nomeado<QComboBox>(this, "cbemp");
    l1->addWidget(cbemp);
    Edit2 = CampoDoFiltro(this, l2, "Edit2", u"Fabricante"_s, false, this);
    Edit3 = CampoDoFiltro(this, l2, "Edit3", u"Descrição"_s, false, this);
    nota = CampoDoFiltro(this, l2, "nota", u"Nota"_s, false, this);
    ped = CampoDoFiltro(this, l2, "ped", u"Pedido"_s, false, this);
    l2->addWidget(new QLabel(u"ST"_s, this));
    cbSt = Nomeado<QComboBox>(this, "cbSt");
    cbSt->addItems({QString(), u"Pendente"_s, u"Concluido"_s, u"Cancelado"_s});
    l2->addWidget(cbSt);
    l2->addWidget(new QLabel(u"Ordenar por"_s, this));
    cbord = Nomeado<QComboBox>(this, "cbord");
    cbord->addItems({QString(), u"Fornecedor"_s, u"Pedido"_s, u"Transportadora"_s, u"Emissão"_s});
    l2->addWidget(cbord);
    // The combos are not created through CampoDoFiltro, so they get the event filter here; without
    // it F2 pressed on them would not reach the supplier lookup in eventFilter.
    for (QComboBox *c : {cbemp, cbSt, cbord})
        c->installEventFilter(this);
    btOK = BotaoNaBarra(this, l2, "btOK", u"OK"_s);
    v->addLayout(l1);
    v->addLayout(l2);
    grade = GradeDoEstoque(this, "grade",
                           {u"Emp"_s, u"Pedido"_s, u"Emissao"_s, u"Fornecedor"_s, u"Prv Chegada"_s, u"Produtos"_s,
                            u"Desconto"_s, u"Pedido/NF"_s, u"Prazo Pagamento"_s, u"Nota Fiscal"_s, u"Peso Kg"_s,
                            u"Frete"_s, u"Transportadora"_s, u"Usuario"_s, u"ST"_s},
                           3);
    grade->installEventFilter(this);
    v->addWidget(grade, 1);
    auto *obs = new QHBoxLayout;
    obs->addWidget(new QLabel(u"OBS"_s, this));
    obs1 = Nomeado<QLineEdit>(this, "obs1");
    obs2 = Nomeado<QLineEdit>(this, "obs2");
    obs3 = Nomeado<QLineEdit>(this, "obs3");
    for (QLineEdit *e : {obs1, obs2, obs3}) {
        // The three boxes only mirror the selected order. linhaAtual overwrites them on each
        // change of row, so text typed here would be lost.
        e->setReadOnly(true);
        obs->addWidget(e);
    }
    v->addLayout(obs);
    auto *t = new QHBoxLayout;
    t->addWidget(new QLabel(u"Vlr. Pedidos"_s, this));
    lbTotal = Nomeado<QLabel>(this, "lbTotal");
    lbMotivo = Nomeado<QLabel>(this, "lbMotivo");
    t->addWidget(lbTotal);
    t->addWidget(lbMotivo, 1);
    v->addLayout(t);
    auto *b = new QHBoxLayout;
    b->addStretch();
    btImprimir = BotaoNaBarra(this, b, "btImprimir", u"Imprimir"_s);
    btExcel = BotaoNaBarra(this, b, "btExcel", u"Excel"_s);
    btItens = BotaoNaBarra(this, b, "btItens", u"Itens F5"_s);
    btPendentes = BotaoNaBarra(this, b, "btPendentes", u"Itens Pendentes F6"_s);
    btCancelar = BotaoNaBarra(this, b, "btCancelar", u"Cancelar"_s);
    btFechar = BotaoNaBarra(this, b, "btFechar", u"Fechar"_s);
    v->addLayout(b);
    connect(btOK, &QPushButton::clicked, this, [this] { Consultar(); });
    // m_campos is created further down, which works because the lambda reads the member on the
    // click and not while connecting.
    connect(btF2Fornecedor, &QPushButton::clicked, this, [this] { m_campos->Pesquisar(Edit1); });
    // Choosing another order runs the query again at once, without "OK". The connection comes
    // after addItems because adding the first entries to an empty combo already changes its index,
    // which would start a query while the window is still being built.
    connect(cbord, &QComboBox::currentIndexChanged, this, [this] { Consultar(); });
    connect(btImprimir, &QPushButton::clicked, this, [this] { Imprimir(); });
    connect(btExcel, &QPushButton::clicked, this, [this] { Exportar(); });
    connect(btItens, &QPushButton::clicked, this, [this] { Itens(); });
    connect(btPendentes, &QPushButton::clicked, this, [this] { Pendentes(); });
    connect(btCancelar, &QPushButton::clicked, this, [this] { Cancelar(); });
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(grade, &QTableWidget::currentCellChanged, this, [this] { linhaAtual(); });
    m_campos = new CamposDeCodigo(contexto, this);
    // The list of fields and the list of headings match by position: "defor" goes under "Nome",
    // "estfor" under "UF". A field added to one needs its heading at the same place in the other.
    m_campos->Ligar(Edit1, nullptr,
                    DefinicaoDoCampo{u"t_for"_s,
                                     {u"defor"_s, u"fant"_s, u"cnpj_cpffor"_s, u"cidfor"_s, u"estfor"_s, u"cdfor"_s},
                                     {u"Nome"_s, u"Fantasia"_s, u"CNPJ"_s, u"Cidade"_s, u"UF"_s, u"Código"_s},
                                     u"cdfor"_s, QString(), QString(), QString(), true, false});
    ui::TeclasDaTela::de(this).enterAvanca({Edit1, ini, fin, cbemp, Edit2, Edit3, nota, ped, cbSt, cbord});
    AplicaEstiloNasGrades(this);
}

// Reloads the company list when AberturaDaJanela accepts the event; otherwise the combo and its
// current choice stay as they are. If reading the codes fails, the message appears and the combo
// holds just the blank entry.
void Tf_ConsPedCmp::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!ui::AberturaDaJanela(event))
        return;
    const QSignalBlocker b(cbemp);
    // Clearing before filling prevents duplicate codes when the list is loaded again, and leaves
    // the blank first entry selected.
    cbemp->clear();
    cbemp->addItem(QString());
    try {
        for (qint64 cdemp : ListasDoEstoque(m_contexto.DM().Conexao()).CodigosDasEmpresas())
            cbemp->addItem(QString::number(cdemp));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Handles the keys of the filters and of the grid. Returning true consumes the key, so the watched
// widget does not also react to it; anything not handled goes on to QDialog.
bool Tf_ConsPedCmp::eventFilter(QObject *watched, QEvent *event)
{
    // F2 in any filter looks a supplier up for "Fornecedor" (which has its own).
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2 &&
        QList<QObject *>{ini, fin, cbemp, Edit2, Edit3, nota, ped, cbSt, cbord}.contains(watched)) {
        m_campos->Pesquisar(Edit1);
        return true;
    }
    // F5 and F6 work only while the grid has the focus; from elsewhere the two buttons lead to the
    // same methods.
    if (watched == grade && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(event)->key();
        if (k == Qt::Key_F5) {
            Itens();
            return true;
        }
        if (k == Qt::Key_F6) {
            Pendentes();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Collects the filters, runs the query and redraws. The date boxes are read inside the try too, so
// an Error from them is reported like one from the database. In both cases the assignment to
// m_resultado does not happen, and the previous result stays in memory and on screen, still
// matching each other.
void Tf_ConsPedCmp::Consultar()
{
    FiltroDaConsultaDePedidos f;
    try {
        f.fornecedor = Edit1->text();
        f.inicio = DataDaCaixa(ini, u"Emissão de"_s);
        f.fim = DataDaCaixa(fin, u"à"_s);
        f.empresa = cbemp->currentText();
        f.fabricante = Edit2->text();
        f.descricao = Edit3->text();
        f.nota = nota->text();
        f.pedido = ped->text();
        f.status = cbSt->currentText();
        f.ordem = cbord->currentText();
        m_resultado = ConsultarPedidosDeCompra(m_contexto.DM().Conexao(), f);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    mostrar();
}

// Redraws the whole grid from m_resultado, without touching the database. Row r must remain order
// r of the list, since atual() and Cancelar use the row as an index; sorting or hiding rows by
// moving them in the grid alone would make them act on another order.
void Tf_ConsPedCmp::mostrar()
{
    // Keeps currentCellChanged from running linhaAtual while the rows are being replaced. The
    // blocker lasts until the end of the method, so the selection made below is silent as well and
    // linhaAtual has to be called by hand.
    const QSignalBlocker b(grade);
    grade->setRowCount(0);
    grade->setRowCount(int(m_resultado.pedidos.size()));
    for (int r = 0; r < m_resultado.pedidos.size(); ++r) {
        const PedidoConsultado &p = m_resultado.pedidos.at(r);
        // The order of these texts is the order of the grid's headings: index 9, nrnfc, falls
        // under "Nota Fiscal". A new column changes both lists, the alignment test below and the
        // column numbers in Exportar.
        const QStringList t{QString::number(p.empfat), QString::number(p.nrreq), DiaLongo(p.dtreq), p.defor,
                            DiaLongo(p.prvent),         texto::dinheiro(p.totpro), texto::dinheiro(p.vldesc),
                            texto::dinheiro(p.totnf), p.defpg, p.nrnfc, texto::dinheiro(p.pesobr),
                            texto::dinheiro(p.vlfre), p.transp, p.ususta, p.stareq};
        // Concluded orders blue, cancelled ones grey.
        const QColor cor = p.stareq == u"E" ? QColor(Qt::blue) : p.stareq == u"C" ? QColor(Qt::gray) : QColor(Qt::black);
        for (int c = 0; c < t.size(); ++c) {
            auto *i = new QTableWidgetItem(t.at(c));
            i->setForeground(cor);
            // Right alignment for the order number and the amounts: columns 5 to 7 are "Produtos",
            // "Desconto" and "Pedido/NF", 10 is "Peso Kg" and 11 is "Frete".
            if (c == 1 || (c >= 5 && c <= 7) || c == 10 || c == 11)
                i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grade->setItem(r, c, i);
        }
    }
    lbTotal->setText(texto::dinheiro(m_resultado.total));
    if (!m_resultado.pedidos.isEmpty())
        grade->setCurrentCell(0, 0);
    // Also needed for an empty result: atual() then gives null and the boxes of the previously
    // selected order are emptied.
    linhaAtual();
}

// Gives the order of the selected row, or null when there is none, as currentRow() is -1 on an
// empty grid. The pointer goes into m_resultado, so it must not be kept past a new query or a
// change to the list.
const PedidoConsultado *Tf_ConsPedCmp::atual() const
{
    const int r = grade->currentRow();
    return r >= 0 && r < m_resultado.pedidos.size() ? &m_resultado.pedidos.at(r) : nullptr;
}

// Shows the observations of the selected order, or blanks without one. In a cancelled order obs3
// carries the cancellation reason, which is why the same text is repeated in lbMotivo for status C
// only.
void Tf_ConsPedCmp::linhaAtual()
{
    const PedidoConsultado *p = atual();
    obs1->setText(p ? p->obscmp : QString());
    obs2->setText(p ? p->obs2 : QString());
    obs3->setText(p ? p->obs3 : QString());
    lbMotivo->setText(p && p->stareq == u"C" ? p->obs3 : QString());
}

// Prints the cached result and not the grid, so the columns have their own order: the carrier
// comes before the weight, and freight, user and status are left out. The headings and the texts
// of each line must be kept in step here, apart from those in mostrar.
void Tf_ConsPedCmp::Imprimir()
{
    consulta::RelatorioEmColunas r;
    r.titulo = u"RELATÓRIO DE PEDIDOS DE COMPRA"_s;
    r.paisagem = true;
    r.emissao = m_contexto.Relogio().now();
    r.filtros << u"PERÍODO DE "_s + ini->text() + u" A "_s + fin->text();
    r.colunas = {{u"EMP"_s, 10, true},          {u"PEDIDO"_s, 16, true},       {u"EMISSÃO"_s, 20},
                 {u"FORNECEDOR"_s, 52},         {u"PRV CHEG"_s, 20},           {u"PRODUTOS"_s, 22, true},
                 {u"DESCONTO"_s, 20, true},     {u"PEDIDO/NF"_s, 22, true},    {u"PRZ PAGAMENTO"_s, 26},
                 {u"Nº NOTA"_s, 18},            {u"TRANSPORTADORA"_s, 34},     {u"PESO KG"_s, 18, true}};
    for (const PedidoConsultado &p : std::as_const(m_resultado.pedidos))
        r.linhas << QStringList{QString::number(p.empfat), QString::number(p.nrreq), DiaLongo(p.dtreq), p.defor,
                                DiaLongo(p.prvent),        texto::dinheiro(p.totpro), texto::dinheiro(p.vldesc),
                                texto::dinheiro(p.totnf), p.defpg, p.nrnfc, p.transp, texto::dinheiro(p.pesobr)};
    // The Brazilian locale groups thousands with a dot, so 1234 orders print as "1.234 PEDIDOS".
    r.resumo << QLocale(QLocale::Portuguese, QLocale::Brazil).toString(qlonglong(m_resultado.pedidos.size())) +
                    u" PEDIDOS"_s
             << u"Total: "_s + texto::dinheiro(m_resultado.total) << u"Peso: "_s + texto::dinheiro(m_resultado.peso);
    VisualizarRelatorio(m_contexto, r);
}

// The numbers are grid columns in the order of export, so the eighth field, 14, is "ST" and the
// tenth, 4, is "Prv Chegada". Each of the 15 columns appears once; inserting one in the grid
// shifts the numbers after it.
void Tf_ConsPedCmp::Exportar()
{
    // Emp, Pedido, Emissao, deFor, totpro, VlDesc, totnf, StaReq, NotaFiscal,
    // Entrada, defpg, pesoBr, vlfre, Transp, Usuario.
    m_contexto.Dialogos().ExportarDados(*grade->model(), {0, 1, 2, 3, 5, 6, 7, 14, 9, 4, 8, 10, 11, 12, 13});
}

void Tf_ConsPedCmp::Itens()
{
    const PedidoConsultado *p = atual();
    if (!p)
        return;
    try {
        TF_ItsPdc d(m_contexto, p->nrreq, this);
        d.exec();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Takes the supplier from the selected order, by the pair cdfor and empfor, and not the order
// itself, so the dialog has a "Pedido" column to tell the lines apart.
void Tf_ConsPedCmp::Pendentes()
{
    const PedidoConsultado *p = atual();
    if (!p)
        return;
    try {
        Tfrmitenspendente d(m_contexto, p->cdfor, p->empfor, this);
        d.exec();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Cancels the selected order in three steps: the release through LiberaDesconto, the reason, then
// the database. Stopping at either of the first two, or giving a reason of blanks only, leaves the
// order as it was and returns the focus to the grid.
void Tf_ConsPedCmp::Cancelar()
{
    const PedidoConsultado *p = atual();
    if (!p)
        return;
    // The number and the row are copied before the dialogs open, so the later steps depend neither
    // on the pointer nor on the selection at that time.
    const qint64 nrreq = p->nrreq;
    const int linha = grade->currentRow();
    shell::PedidoDeLiberacao pedido;
    pedido.modo = 1;
    pedido.titulo = u"Cancelar Pedido Compra"_s;
    pedido.grupoInformado = u"Numero"_s;
    pedido.textoInformado = QString::number(nrreq);
    if (!m_contexto.Dialogos().LiberaDesconto(pedido).ok) {
        MensagemOK(u"\nOperação abortada pelo usuário!"_s);
        grade->setFocus();
        return;
    }
    QInputDialog d(this);
    d.setObjectName(u"MotivoDeCancelamento"_s);
    d.setWindowTitle(u"Motivo de Cancelamento"_s);
    d.setLabelText(u"Informe aqui:"_s);
    if (d.exec() != QDialog::Accepted) {
        MensagemOK(u"\nOperação abortada pelo usuário!"_s);
        grade->setFocus();
        return;
    }
    if (d.textValue().trimmed().isEmpty()) {
        MensagemOK(u"\nPara seu maior controle, informe o motivo do cancelamento!"_s);
        grade->setFocus();
        return;
    }
    try {
        const QString motivo =
            CancelarPedidoDeCompra(m_contexto.DM().Conexao(), nrreq, d.textValue(), m_contexto.Relogio());
        // The cached order is changed only after the cancellation has succeeded, so an Error
        // leaves the row as it was. No new query is made: the order stays listed even if the
        // status filter would now exclude it, and the total remains the one the query returned.
        // Writing through the list may detach its data, so p is not to be used from here on.
        PedidoConsultado &x = m_resultado.pedidos[linha];
        x.stareq = u"C"_s;
        x.obs3 = motivo.toUpper();
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    mostrar();
    // mostrar leaves the first row selected, so the cursor is put back on the cancelled order.
    // Signals are active again by now: with linha 3, the move from row 0 runs linhaAtual, which
    // shows the reason.
    grade->setCurrentCell(linha, 0);
}

// Loads the items of one order while constructing and keeps neither the context nor the rows,
// since the grid is all the dialog needs. An Error from the query leaves the constructor, and the
// caller shows the message without the window ever opening.
TF_ItsPdc::TF_ItsPdc(shell::IContextoDoMenu &contexto, qint64 nrreq, QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TF_ItsPdc"_s);
    setWindowTitle(u"Pedido de Compra Nº "_s + QString::number(nrreq));
    auto *v = new QVBoxLayout(this);
    grade = GradeDoEstoque(this, "grade",
                           {u"Código"_s, u"Descrição"_s, u"Und"_s, u"Compra"_s, u"Solicitada"_s, u"Atendida"_s}, 1);
    grade->installEventFilter(this);
    v->addWidget(grade);
    QList<QStringList> linhas;
    for (const ItemDoPedidoConsultado &i : ItensDoPedidoDeCompra(contexto.DM().Conexao(), nrreq))
        linhas << QStringList{QString::number(i.cditem), i.deitem, i.undven, texto::dinheiro(i.valcmp),
                              texto::quantidade(i.qtsol, 4), texto::quantidade(i.qtate, 4)};
    preencher(grade, linhas, {0, 3, 4, 5});
}

// Closes the dialog on Escape while the grid has the focus, and consumes the key there.
bool TF_ItsPdc::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grade && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Loads the supplier's data and the pending items once and keeps both, because Imprimir prints
// from these members without querying them again. An Error here goes to the catch in Pendentes and
// the window does not open.
Tfrmitenspendente::Tfrmitenspendente(shell::IContextoDoMenu &contexto, qint64 cdfor, qint64 empfor, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"Tfrmitenspendente"_s);
    // The main form's information text ("<system> 1.0 ::: ") comes first.
    setWindowTitle(contexto.NomeDoSistema() + u" 1.0 ::: "_s + u"Itens Pendente"_s);
    auto *v = new QVBoxLayout(this);
    grade = GradeDoEstoque(this, "grade",
                           {u"Pedido"_s, u"Cod."_s, u"Item"_s, u"Qtd. Solicitada"_s, u"Qtd. Atendida"_s,
                            u"Qtd. Pendente"_s, u"Vl. Compra"_s},
                           2);
    v->addWidget(grade, 1);
    auto *b = new QHBoxLayout;
    b->addStretch();
    btImprimir = BotaoNaBarra(this, b, "btImprimir", u"Imprimir"_s);
    btSair = BotaoNaBarra(this, b, "btSair", u"Sair"_s);
    v->addLayout(b);
    connect(btImprimir, &QPushButton::clicked, this, [this] { Imprimir(); });
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    Session &s = contexto.DM().Conexao();
    m_fornecedor = DadosDoFornecedor(s, cdfor, empfor);
    m_itens = ItensPendentesDoFornecedor(s, cdfor, empfor);
    QList<QStringList> linhas;
    for (const ItemPendenteDoFornecedor &i : std::as_const(m_itens))
        linhas << QStringList{QString::number(i.pedido),       QString::number(i.cditem),
                              i.deitem,                        texto::quantidade(i.qtsol, 4),
                              texto::quantidade(i.qtate, 4),   texto::quantidade(i.pendente, 4),
                              texto::dinheiro(i.valcmp)};
    preencher(grade, linhas, {0, 1, 3, 4, 5, 6});
}

void Tfrmitenspendente::Imprimir()
{
    const FichaDoFornecedor &f = m_fornecedor;
    consulta::RelatorioEmColunas r;
    r.titulo = u"Lista de Itens Pendentes"_s;
    r.carta = true;
    r.emissao = m_contexto.Relogio().now();
    // The logo is optional: a path that is empty or whose file does not exist is ignored, and an
    // Error is shown but the report still goes on without it.
    try {
        const QString logo = LogotipoDaEmpresa(m_contexto.DM().Conexao(), m_contexto.EmpresaAtual().CDEMP());
        if (!logo.isEmpty() && QFileInfo::exists(logo))
            r.logotipo = logo;
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    r.filtros << u"DADOS DO FORNECEDOR"_s << u"Nome: "_s + f.defor << u"Endereço: "_s + f.endfor
              << u"Bairro: "_s + f.baifor + u"   Cidade: "_s + f.cidade
              << u"Fone: "_s + f.dddfor + u' ' + f.fonefor + u"   Fax: "_s + f.faxfor + u"   Contato: "_s + f.contfor
              << u"CNPJ: "_s + f.cnpj + u"   I.E: "_s + f.ie;
    r.colunas = {{u"Código"_s, 18, true},         {u"Descrição"_s, 70},         {u"Qtd. Solicitada"_s, 24, true},
                 {u"Qtd. Atendida"_s, 24, true},  {u"Qtd. Pendente"_s, 24, true}, {u"Vlr. Compra"_s, 22, true}};
    Currency total;
    for (const ItemPendenteDoFornecedor &i : std::as_const(m_itens)) {
        r.linhas << QStringList{QString::number(i.cditem),     i.deitem, texto::quantidade(i.qtsol, 4),
                                texto::quantidade(i.qtate, 4), texto::quantidade(i.pendente, 4),
                                texto::dinheiro(i.valcmp)};
        // Adds up the pending quantity, not the value: lines with 2.5 and 4 pending give a total
        // of 6.5.
        total += i.pendente;
    }
    // The empty string leaves a blank entry between the total and the signature lines.
    r.resumo << u"Total Pendente: "_s + texto::quantidade(total, 4) << QString()
             << u"______________________________          ______________________________"_s
             << u"Departamento de Compras                 Departamento de Compras"_s << u"Sistema Vendrix"_s;
    VisualizarRelatorio(m_contexto, r);
}

} // namespace vx::stock
