/*
 * Runs a modal picker of sales orders: the upper grid lists orders, the lower one shows the items
 * of the current order, and the chosen order is handed back as a record. The lists come from
 * m_consulta and go through mostrarPedidos, which fills m_pedidos and then calls mostrarItens, so
 * grid row numbers double as indexes into m_pedidos and m_itens. Edits in the items grid are
 * collected by row in m_editadas and written when the row is left, while m_preenchendo keeps the
 * code's own cell writes from counting as edits. Errors from the queries are shown in a message
 * and leave the dialog open.
 */
#include "sales/forms/Tf_consPedPDV.h"

#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ControlesNomeados.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/orm/SimpleDAO.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TStyles.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

namespace {

// The order must match the header labels given to DBGrid2, since both are positional. ItColunas
// comes last and so equals the number of columns, 14.
enum ColunaDoItem {
    ItCodigo, ItCest, ItNcm, ItDescricao, ItUnd, ItPeso, ItQtde, ItPreco, ItTotal, ItCst, ItCfop, ItAliq, ItBarras,
    ItSt, ItColunas
};

// Makes a cell that is read-only unless asked otherwise. It has no owner until the caller passes
// it to setItem, which gives it to the table.
QTableWidgetItem *celula(const QString &texto, bool editavel = false, bool negrito = false)
{
    auto *i = new QTableWidgetItem(texto);
    if (!editavel)
        i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    if (negrito) {
        QFont f = i->font();
        f.setBold(true);
        i->setFont(f);
    }
    return i;
}

} // namespace

Tf_consPedPDV::Tf_consPedPDV(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto), m_consulta(contexto.DM().Conexao(), contexto.Relogio())
{
    setObjectName(u"f_consPedPDV"_s);
    setWindowTitle(u"Consulta"_s);
    resize(961, 488);
    const TStyles &estilo = m_contexto.EstiloAtual();
    ui::controles::pintarFundo(this, estilo.BackgroundColor);

    auto *lay = new QVBoxLayout(this);
    auto *pedidos = new QGroupBox(u"PEDIDOS"_s, this);
    auto *lp = new QVBoxLayout(pedidos);
    auto *Panel1 = new QWidget(pedidos);
    Panel1->setObjectName(u"Panel1"_s);
    QPalette pp = Panel1->palette();
    pp.setColor(QPalette::Window, estilo.SecondaryColor);
    Panel1->setPalette(pp);
    Panel1->setAutoFillBackground(true);
    auto *teclas = new QHBoxLayout(Panel1);
    for (const QString &t : {u"F1 - ATUALIZAR CONSULTA DE PEDIDOS"_s, u"F2 - ENCONTRAR PEDIDO"_s,
                             u"F3 - PEDIDOS DE OUTRA EMPRESA"_s, u"F4 - Comandas em Aberto"_s,
                             u"ALT+F4 - SAIR CONSULTA"_s})
        teclas->addWidget(new QLabel(t, Panel1));
    CheckBox1 = new QCheckBox(u"Mostrar Cautelas"_s, Panel1);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    teclas->addWidget(CheckBox1);
    lp->addWidget(Panel1);

    DBGrid1 = new QTableWidget(0, 10, pedidos);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setHorizontalHeaderLabels({u"PEDIDO"_s, u"CLIENTE"_s, u"VENDEDOR"_s, u"DATA"_s, u"SUBTOTAL"_s,
                                        u"DESC($)"_s, u"Acrésc."_s, u"TOTAL"_s, u"Tipo"_s, u"Condição"_s});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    lp->addWidget(DBGrid1);
    lay->addWidget(pedidos, 3);

    auto *itens = new QGroupBox(u"ITENS"_s, this);
    auto *li = new QVBoxLayout(itens);
    DBGrid2 = new QTableWidget(0, ItColunas, itens);
    DBGrid2->setObjectName(u"DBGrid2"_s);
    DBGrid2->setHorizontalHeaderLabels({u"Código"_s, u"CEST"_s, u"NCM"_s, u"Descrição"_s, u"Und"_s, u"Peso"_s,
                                        u"Qtde"_s, u"Preço"_s, u"Total"_s, u"CST"_s, u"CFOP"_s, u"ALiq"_s,
                                        u"Código de Barras"_s, u"ST"_s});
    DBGrid2->verticalHeader()->hide();
    li->addWidget(DBGrid2);
    lay->addWidget(itens, 2);
    AplicaEstiloNasGrades(this);

    // Correcting a product is the product register's business.
    const shell::DireitosDoUsuario &d = m_contexto.Direitos();
    // Kept in a field because three places depend on it: the edit triggers here, the flags of each
    // item cell and the check in qItensBeforePost.
    m_podeCorrigir = d.administrador() || d.possui(u"Itens1");
    DBGrid2->setEditTriggers(m_podeCorrigir ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);

    connect(CheckBox1, &QCheckBox::clicked, this, &Tf_consPedPDV::CheckBox1Click);
    // Moving sideways within a row also raises this signal. Comparing the rows avoids reading the
    // same order's items again.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int linha, int, int anterior, int) {
        if (linha != anterior)
            DataSource1DataChange();
    });
    // itemChanged also fires when the code itself fills or rewrites cells, so only changes made
    // outside a fill mark the row.
    connect(DBGrid2, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *i) {
        if (!m_preenchendo)
            m_editadas.insert(i->row());
    });
    // Several cells edited in one row lead to a single correction, sent when the current cell
    // moves to another row. The previous row is -1 when there was no current cell, hence the lower
    // bound.
    connect(DBGrid2, &QTableWidget::currentCellChanged, this, [this](int linha, int, int anterior, int) {
        if (linha != anterior && anterior >= 0 && m_editadas.contains(anterior))
            qItensBeforePost(anterior);
    });
    // The grid has the focus after opening and receives the keys first, so its events are watched
    // directly. The filter on the dialog itself serves Esc when another control lets it through.
    DBGrid1->installEventFilter(this);
    installEventFilter(this);
    m_escolhido.SetAUTOCOD_V(0);
}

// Blank or non-numeric text gives 0, because toInt reports failure that way.
int Tf_consPedPDV::empresa() const
{
    return EmpresaDaConsulta.trimmed().toInt();
}

void Tf_consPedPDV::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!ui::AberturaDaJanela(e))
        return;
    // The list is loaded on the first accepted show. FormShow sets the same flag, so a caller that
    // ran it beforehand does not cause a second load.
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

TT_VENDAS Tf_consPedPDV::execute()
{
    exec();
    return m_escolhido;
}

// Starts the consultation afresh, at the first show and again whenever the checkbox is clicked. A
// company already set in EmpresaDaConsulta is kept; a blank one becomes the current company.
void Tf_consPedPDV::FormShow()
{
    m_mostrado = true;
    // execute returns this record however the dialog ends, so it has to start with a key of 0,
    // which callers read as nothing chosen.
    m_escolhido = TT_VENDAS();
    m_escolhido.SetAUTOCOD_V(0);
    if (EmpresaDaConsulta.trimmed().isEmpty())
        EmpresaDaConsulta = QString::number(m_contexto.EmpresaAtual().CDEMP());
    try {
        // A ticked box sends 0 in place of the configured CODCAUTELA.
        const int cautela = CheckBox1->isChecked() ? 0 : m_contexto.ConfigAtual().CODCAUTELA();
        mostrarPedidos(m_consulta.EmAberto(m_contexto.EmpresaAtual().CDEMP(), cautela));
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
    DBGrid1->setFocus();
}

// Replaces the whole order list, selects its first row and loads that order's items. An empty list
// is valid and clears both grids.
void Tf_consPedPDV::mostrarPedidos(const QList<PedidoDaConsulta> &pedidos, bool somenteProdutosAtivos)
{
    m_pedidos = pedidos;
    // Without the blocker, setting the current cell would run DataSource1DataChange, which loads
    // the items with the active-products flag off. The explicit mostrarItens call at the end loads
    // them once, with the flag the caller asked for.
    QSignalBlocker b(DBGrid1);
    DBGrid1->setRowCount(0);
    DBGrid1->setRowCount(int(m_pedidos.size()));
    for (int r = 0; r < m_pedidos.size(); ++r) {
        const PedidoDaConsulta &p = m_pedidos.at(r);
        const QStringList c{QString::number(p.nrven), p.cliente, p.vendedor, p.emissao.toString(u"dd/MM/yyyy"_s),
                            DinheiroExibido(p.totpro), DinheiroExibido(p.vdesc), DinheiroExibido(p.acrescimo), DinheiroExibido(p.totven), p.tipo, p.condicao};
        // Orders flagged as an exchange stand out in bold, here and in their items.
        for (int k = 0; k < c.size(); ++k)
            DBGrid1->setItem(r, k, celula(c.at(k), false, p.troca));
    }
    if (!m_pedidos.isEmpty()) {
        DBGrid1->setCurrentCell(0, 0);
        DBGrid1->selectRow(0);
    }
    // Needed for the empty list, where mostrarItens finds no order and leaves suframa untouched;
    // the previous order's value would otherwise remain.
    suframa = m_pedidos.isEmpty() ? QString() : m_pedidos.first().suframa;
    mostrarItens(somenteProdutosAtivos);
}

void Tf_consPedPDV::DataSource1DataChange()
{
    mostrarItens(false);
}

void Tf_consPedPDV::mostrarItens(bool somenteProdutosAtivos)
{
    // Emptied before the rows are removed: the reset can raise currentCellChanged with an old row
    // number, which must not be taken for an edited row of the new order.
    m_editadas.clear();
    m_itens.clear();
    const int r = DBGrid1->currentRow();
    troca = 0;
    // With no current order the row is -1, so m_itens stays empty, troca stays 0 and the grid
    // below is merely cleared. A failed query ends the same way, after its message.
    if (r >= 0 && r < m_pedidos.size()) {
        const PedidoDaConsulta &p = m_pedidos.at(r);
        troca = p.troca ? 1 : 0;
        suframa = p.suframa;
        try {
            m_itens = m_consulta.Itens(p, m_contexto.EmpresaAtual().ESTEMP(), somenteProdutosAtivos);
        } catch (const Error &e) {
            MensagemOK(e.message());
        }
    }
    m_preenchendo = true;
    DBGrid2->setRowCount(0);
    DBGrid2->setRowCount(int(m_itens.size()));
    for (int i = 0; i < m_itens.size(); ++i) {
        const ItemDoPedido &it = m_itens.at(i);
        const bool negrito = troca == 1;
        // A column marked editable still yields a read-only cell when the user lacks the right, so
        // both conditions must hold.
        const auto por = [&](int coluna, const QString &texto, bool editavel) {
            DBGrid2->setItem(i, coluna, celula(texto, editavel && m_podeCorrigir, negrito));
        };
        por(ItCodigo, QString::number(it.cditem), false);
        por(ItCest, it.cest, true);
        por(ItNcm, it.ncm, true);
        por(ItDescricao, it.descricao, false);
        por(ItUnd, it.und, true);
        por(ItPeso, it.peso.toString(3), true);
        por(ItQtde, it.qtde.toString(2), false);
        por(ItPreco, DinheiroExibido(it.preco), false);
        por(ItTotal, DinheiroExibido(it.total), false);
        por(ItCst, it.codcst, true);
        por(ItCfop, it.cfop, true);
        por(ItAliq, DinheiroExibido(it.aliquota), true);
        por(ItBarras, it.barras, true);
        por(ItSt, it.st, false);
    }
    m_preenchendo = false;
}

// Takes CST, NCM and CEST from the row, derives CFOP and rate from the CST, shows them, and then
// corrects the product.
void Tf_consPedPDV::qItensBeforePost(int linha)
{
    // Unmarked first, so a row whose correction fails is not sent again until it is edited again.
    m_editadas.remove(linha);
    if (!m_podeCorrigir || linha < 0 || linha >= m_itens.size())
        return;
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= m_pedidos.size())
        return;
    const QString cst = DBGrid2->item(linha, ItCst)->text().trimmed();
    const QString ncm = DBGrid2->item(linha, ItNcm)->text().trimmed();
    const QString cest = DBGrid2->item(linha, ItCest)->text().trimmed();
    try {
        // Tells whether customer and company share a state, ignoring case: "sp" against "SP " is
        // equal once the company's value is trimmed, so dentro is true.
        const bool dentro = m_pedidos.at(r).ufCliente.compare(m_contexto.EmpresaAtual().ESTEMP().trimmed(),
                                                              Qt::CaseInsensitive)
                            == 0;
        const auto [cfop, aliquota] = m_consulta.CfopDoCst(cst, dentro);
        // Writing the derived cells raises itemChanged; without the flag the row just handled
        // would be marked as edited again.
        m_preenchendo = true;
        DBGrid2->item(linha, ItCfop)->setText(cfop);
        DBGrid2->item(linha, ItAliq)->setText(DinheiroExibido(aliquota));
        m_preenchendo = false;
        const ItemDoPedido &it = m_itens.at(linha);
        m_consulta.CorrigirProduto(it.cditem, it.empitem, cst, ncm, cest);
    } catch (const Error &e) {
        // An exception can leave the block between the two assignments, and a flag left on would
        // make later edits go unnoticed.
        m_preenchendo = false;
        MensagemOK(e.message());
    }
}

void Tf_consPedPDV::CheckBox1Click()
{
    FormShow();
}

void Tf_consPedPDV::AtualizarConsulta()
{
    try {
        mostrarPedidos(m_consulta.EmAberto(empresa()));
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

// Returns no value when the user cancels, which differs from an empty string accepted with OK.
// Callers rely on that difference.
std::optional<QString> Tf_consPedPDV::perguntar(const QString &titulo, const QString &rotulo, const QString &proposta)
{
    QInputDialog d(this);
    d.setObjectName(u"InputBox"_s);
    d.setWindowTitle(titulo);
    d.setLabelText(rotulo);
    d.setTextValue(proposta);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return d.textValue();
}

void Tf_consPedPDV::EncontrarPedido()
{
    const std::optional<QString> r = perguntar(u"Pesquisar"_s, u"Pedido Nº"_s, u"0"_s);
    if (!r)
        return;
    const std::optional<int> nr = NumeroDaResposta(*r);
    if (!nr) {
        MensagemOK(u"Informe somente números no número do pedido: \"%1\" não é um número."_s.arg(r->trimmed()));
        return;
    }
    try {
        const std::optional<PedidoDaConsulta> p = m_consulta.PorNumero(empresa(), *nr);
        if (!p) {
            // The list is emptied before the message, so the orders of an earlier search do not
            // stay behind it.
            mostrarPedidos({});
            MensagemOK(u" Pedido não Localizado/Já Efetivado! "_s);
            return;
        }
        // The list becomes this single order, and its items are asked for with active products
        // only.
        mostrarPedidos({*p}, true);
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

void Tf_consPedPDV::PedidosDeOutraEmpresa()
{
    const std::optional<QString> r =
        perguntar(u"Empresa"_s, u" Informe a empresa de onde você deseja importar o pedido "_s, QString());
    // Cancelling or leaving the answer blank clears the list but keeps EmpresaDaConsulta, so F1
    // brings back that company's orders. A non-numeric answer changes neither.
    if (!r || r->trimmed().isEmpty()) {
        mostrarPedidos({});
        return;
    }
    const std::optional<int> emp = NumeroDaResposta(*r);
    if (!emp) {
        MensagemOK(u"Informe somente números no código da empresa: \"%1\" não é um número."_s.arg(r->trimmed()));
        return;
    }
    // The new company stays in force for later F1 and F2 searches, since both go through
    // empresa().
    EmpresaDaConsulta = QString::number(*emp);
    AtualizarConsulta();
}

void Tf_consPedPDV::ComandasEmAberto()
{
    const shell::RegistroDeTelas &telas = m_contexto.Telas();
    if (!telas.existe(u"Tf_comanda"_s)) {
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(u"Comandas em aberto"_s));
        return;
    }
    QWidget *tela = telas.criar(u"Tf_comanda"_s, m_contexto, this);
    // Only a QDialog can be run modally; the cast gives null for another kind of widget, which is
    // then deleted without being shown.
    if (auto *d = qobject_cast<QDialog *>(tela))
        d->exec();
    delete tela;
    // Once the tabs screen has been dealt with, this dialog closes too, with no order chosen.
    reject();
}

void Tf_consPedPDV::Escolher()
{
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= m_pedidos.size())
        return;
    const PedidoDaConsulta &p = m_pedidos.at(r);
    try {
        orm::TSimpleDAO<TT_VENDAS> dao(orm::TSimpleQuery::New(m_contexto.DM().Conexao()));
        // The listed row is a snapshot, so the record is read again by its key. An order that has
        // gone in the meantime gives a message and the dialog stays open.
        const std::unique_ptr<TT_VENDAS> v = dao.Find(int(p.autocod));
        if (!v || v->AUTOCOD_V() <= 0) {
            MensagemOK(u" Pedido não Localizado/Já Efetivado! "_s);
            return;
        }
        m_escolhido = *v;
        // A surcharge above zero in the list replaces the record's own; with 0 the value just read
        // is kept.
        if (p.acrescimo > Currency())
            m_escolhido.SetVLR_ACRESC(p.acrescimo);
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    accept();
}

// Returning true ends the event here, so the grid does not also act on the key. Keys not handled
// go on to QDialog.
bool Tf_consPedPDV::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && o == this && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    // The keys are the orders grid's.
    if (e->type() == QEvent::KeyPress && o == DBGrid1) {
        auto *k = static_cast<QKeyEvent *>(e);
        switch (k->key()) {
        case Qt::Key_F1:
            AtualizarConsulta();
            return true;
        case Qt::Key_F2:
            EncontrarPedido();
            return true;
        case Qt::Key_F3:
            PedidosDeOutraEmpresa();
            return true;
        case Qt::Key_F4:
            ComandasEmAberto();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Escolher();
            return true;
        case Qt::Key_Escape:
            reject();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(o, e);
}

} // namespace vx::sales
