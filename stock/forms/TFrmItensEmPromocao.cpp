/*
 * Builds a dialog that queries promoted items by period, text, codes and status, then opens
 * drill-downs or sets a new validity for the rows found. The constructor lays out the fields and
 * wires the buttons; filtro() turns the fields into the one filter that both the query and the
 * drill-downs use. ConsultarClick keeps the result in m_itens and draws it in the grid, row r for
 * m_itens[r], and the actions on rows find their item through that number. Nothing is queried at
 * opening, so until a query finds items those actions end without effect.
 */
#include "stock/forms/TFrmItensEmPromocao.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/Tf_detalheCons.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "registers/forms/Controles.h"
#include "stock/forms/CamposDoEstoque.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

// Fields take the next free grid column in the order of the calls, since `col` runs on from one to
// the next: medtini gets column 0, edt3 column 3, its F2 button column 4 and Edit7 column 5.
// Moving a call moves the field on the screen.
TFrmItensEmPromocao::TFrmItensEmPromocao(shell::IContextoDoMenu &contexto, QWidget *dono)
    : QDialog(dono), m_ctx(contexto)
{
    setObjectName(u"FrmItensEmPromocao"_s);
    setWindowTitle(u"Itens Em Promocao"_s);
    auto *raiz = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    raiz->addLayout(g);
    int col = 0;
    // Creates the box and stores it in the member passed by reference, so comConsulta may be given
    // that member only after this has run.
    auto caixa = [&](QLineEdit *&e, const char *nome, const QString &legenda) {
        e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        g->addWidget(new QLabel(legenda, this), 0, col);
        g->addWidget(e, 1, col++);
    };
    caixa(medtini, "medtini", u"Período:"_s);
    caixa(medtfin, "medtfin", QString());
    // The part after `;` makes `_` the blank of the mask, which text() leaves out: an untouched
    // date box reads "//", and filtro() relies on that.
    for (QLineEdit *d : {medtini, medtfin})
        d->setInputMask(u"99/99/9999;_"_s);
    caixa(EdtDescIt, "EdtDescIt", u"Desc.:"_s);
    auto *teclas = new registers::TeclasDoCadastro(this);
    // A code box with its F2 button beside it: both open the lookup.
    auto comConsulta = [&](QLineEdit *e, QPushButton *&b, const char *nome, const shell::PedidoDeConsulta &pedido) {
        b = new QPushButton(u"F2"_s, this);
        b->setObjectName(QString::fromLatin1(nome));
        // A push button in a QDialog is auto-default unless told otherwise, and Enter in a field
        // could then press F2.
        b->setAutoDefault(false);
        g->addWidget(b, 1, col++);
        // Copies `e` and `pedido`, since the click comes after the constructor's locals are gone
        // and a reference would dangle.
        const auto consultar = [this, e, pedido] { EscolherNaConsulta(m_ctx, pedido, e); };
        connect(b, &QPushButton::clicked, this, consultar);
        teclas->SoF2(e, consultar);
    };
    caixa(edt3, "edt3", u"Fornec"_s);
    comConsulta(edt3, btnFornecedor, "btnFornecedor", ConsultaPorDescricao(u"t_for"_s, u"defor"_s, u"cdfor"_s));
    caixa(Edit7, "Edit7", u"Marca"_s);
    caixa(edt4, "edt4", u"Grupo"_s);
    comConsulta(edt4, btnGrupo, "btnGrupo", ConsultaPorDescricao(u"t_gritens"_s, u"degru"_s, u"cdgru"_s));
    caixa(Edit9, "Edit9", u"SubGru"_s);
    comConsulta(Edit9, btnSubgrupo, "btnSubgrupo", ConsultaPorDescricao(u"t_subgr"_s, u"desub"_s, u"cdsub"_s));
    cbstatus = new QComboBox(this);
    cbstatus->setObjectName(u"cbstatus"_s);
    cbstatus->addItems({QString(), u"A"_s, u"D"_s, u"C"_s});
    g->addWidget(new QLabel(u"Status"_s, this), 0, col);
    g->addWidget(cbstatus, 1, col++);
    chkPreco = new QCheckBox(u"Preço < Promoção"_s, this);
    chkPreco->setObjectName(u"chkPreco"_s);
    g->addWidget(chkPreco, 1, col++);
    auto *topo = new QHBoxLayout;
    raiz->addLayout(topo);
    using registers::BotaoDaBarra;
    btnConsultar = BotaoDaBarra(this, topo, "btnConsultar", u"Consultar"_s);
    DBGrid1 = new QTableWidget(0, 9, this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setHorizontalHeaderLabels({u"Código"_s, u"Descrição"_s, u"Fabricante"_s, u"Meta"_s, u"Vendido"_s,
                                        u"Promocional"_s, u"Preço Médio"_s, u"Grupo"_s, u"SubGrupo"_s});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole rows, because NovaValidadeClick asks for selectedRows(), which lists only rows
    // selected in every column.
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    raiz->addWidget(DBGrid1, 1);
    auto *barra = new QHBoxLayout;
    raiz->addLayout(barra);
    btnVendedores = BotaoDaBarra(this, barra, "btnVendedores", u"Vendedores"_s);
    btnClientes = BotaoDaBarra(this, barra, "btnClientes", u"Clientes"_s);
    btnPedidos = BotaoDaBarra(this, barra, "btnPedidos", u"Pedidos"_s);
    btnPromocao = BotaoDaBarra(this, barra, "btnPromocao", u"Promoção"_s);
    btnNovaValidade = BotaoDaBarra(this, barra, "btnNovaValidade", u"Nova Validade"_s);
    btnExcel = BotaoDaBarra(this, barra, "btnExcel", u"Excel"_s);
    btnFechar = BotaoDaBarra(this, barra, "btnFechar", u"Fechar"_s);
    connect(btnConsultar, &QPushButton::clicked, this, &TFrmItensEmPromocao::ConsultarClick);
    // setChecked() does not send clicked, so code that sets the box does not run the query.
    connect(chkPreco, &QCheckBox::clicked, this, &TFrmItensEmPromocao::ConsultarClick);
    connect(btnVendedores, &QPushButton::clicked, this, [this] { Detalhar(DetalheDaPromocao::Vendedores); });
    connect(btnClientes, &QPushButton::clicked, this, [this] { Detalhar(DetalheDaPromocao::Clientes); });
    connect(btnPedidos, &QPushButton::clicked, this, [this] { Detalhar(DetalheDaPromocao::Pedidos); });
    connect(btnPromocao, &QPushButton::clicked, this, [this] { Detalhar(DetalheDaPromocao::Promocao); });
    connect(btnNovaValidade, &QPushButton::clicked, this, &TFrmItensEmPromocao::NovaValidadeClick);
    connect(btnExcel, &QPushButton::clicked, this, [this] { m_ctx.Dialogos().ParaExcel(*DBGrid1); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
    // The period opens on the last 30 days: on 31/03/2024 it reads 01/03/2024 to 31/03/2024.
    const QDate hoje = m_ctx.Relogio().today();
    medtini->setText(hoje.addDays(-30).toString(u"dd/MM/yyyy"_s));
    medtfin->setText(hoje.toString(u"dd/MM/yyyy"_s));
}

// Reads the fields as they are now and throws Error on a date it cannot read, so callers run it
// inside their try.
FiltroDosItensEmPromocao TFrmItensEmPromocao::filtro() const
{
    auto data = [](const QLineEdit *e) {
        // An untouched box is empty once its slashes are removed and gives a null QDate, not an
        // error. "31/02/2024" is neither empty nor a real day, so it throws.
        if (e->text().remove(u'/').trimmed().isEmpty())
            return QDate();
        const QDate d = QDate::fromString(e->text(), u"dd/MM/yyyy"_s);
        if (!d.isValid())
            throw Error(u"\"%1\" não é uma data válida.\nInforme a data como dd/mm/aaaa."_s.arg(e->text()));
        return d;
    };
    FiltroDosItensEmPromocao f;
    f.inicio = data(medtini);
    f.fim = data(medtfin);
    f.descricao = EdtDescIt->text();
    f.fornecedor = edt3->text();
    f.marca = Edit7->text();
    f.grupo = edt4->text();
    f.subgrupo = Edit9->text();
    f.status = cbstatus->currentText();
    f.abaixoDaPromocao = chkPreco->isChecked();
    return f;
}

void TFrmItensEmPromocao::ConsultarClick()
{
    // The result goes to a local list first, so that after a failure m_itens still matches the
    // rows on screen.
    QList<ItemEmPromocao> itens;
    try {
        itens = ItensEmPromocao(m_ctx.DM().ConexaoDeConsulta()).Consultar(filtro());
    } catch (const Error &e) {
        // The grid keeps what it showed; the user learns why.
        MensagemDoErro(e);
        return;
    }
    // List and grid change together and in the same order. Sorting or removing rows in the grid
    // alone would make Detalhar and NovaValidadeClick act on other items.
    m_itens = itens;
    DBGrid1->setRowCount(int(m_itens.size()));
    for (int r = 0; r < m_itens.size(); ++r) {
        const ItemEmPromocao &i = m_itens[r];
        // One text per column, in the order of the headers set in the constructor. An item without
        // an average price gets a blank cell, not a zero.
        const QStringList celulas{QString::number(i.cditem), i.deitem, i.mrcitem, i.meta.toString(2),
                                  i.qtdeVendida.toString(2), i.promocional.toString(2),
                                  i.precoMed ? i.precoMed->toString(2) : QString(), i.degru, i.desub};
        for (int c = 0; c < celulas.size(); ++c)
            DBGrid1->setItem(r, c, new QTableWidgetItem(celulas[c]));
    }
    // Makes the first row current, so the drill-downs work without a click on the grid.
    if (!m_itens.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
}

// Only the current row counts here, even when several are selected.
void TFrmItensEmPromocao::Detalhar(DetalheDaPromocao qual)
{
    // currentRow() is -1 when no cell is current, as before the first query.
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= m_itens.size())
        return;
    TabelaDeDetalhe t;
    try {
        t = ItensEmPromocao(m_ctx.DM().ConexaoDeConsulta()).Detalhar(qual, m_itens[r].cditem, m_itens[r].empitem, filtro());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // The model lives on the stack and is declared before the dialog that shows it, so it is
    // destroyed after it.
    QStandardItemModel dados(int(t.linhas.size()), int(t.colunas.size()));
    dados.setHorizontalHeaderLabels(t.colunas);
    for (int l = 0; l < t.linhas.size(); ++l)
        for (int c = 0; c < t.colunas.size(); ++c)
            dados.setItem(l, c, new QStandardItem(t.linhas[l].value(c).toString()));
    Tf_detalheCons d(&dados, [this](const QTableView &g) { m_ctx.Dialogos().ParaExcel(g); }, this);
    d.lblcampo->setText(m_itens[r].deitem);
    d.lbltotal->setText(u"Total "_s + t.total);
    d.exec();
}

// Gives all the selected rows the same date: asks for it, checks it, asks for confirmation, and
// only then writes.
void TFrmItensEmPromocao::NovaValidadeClick()
{
    const QString padrao = m_ctx.Relogio().today().addDays(30).toString(u"dd/MM/yyyy"_s);
    bool ok = false;
    QString texto = QInputDialog::getText(this, u"Nova Validade?"_s,
                                          u"Informe aqui a nova validade da promoção do(s) item(ns): "_s,
                                          QLineEdit::Normal, padrao, &ok);
    // Cancelling the box takes the suggested date and goes on; the yes/no question below is where
    // the user can still stop.
    if (!ok)
        texto = padrao;
    const QDate validade = QDate::fromString(texto.trimmed(), u"dd/MM/yyyy"_s);
    if (!validade.isValid()) {
        MensagemOK(u"\"%1\" não é uma data válida.\nInforme a data como dd/mm/aaaa."_s.arg(texto.trimmed()));
        return;
    }
    if (MensagemSimNao(u"Deseja alterar a Validade da(s) promoções(s) dos itens selecionados? "_s) != 1)
        return;
    QList<int> itens;
    // The grid row leads to the item code through m_itens; a row beyond the end of the list is
    // left out.
    for (const QModelIndex &i : DBGrid1->selectionModel()->selectedRows())
        if (i.row() < m_itens.size())
            itens << m_itens[i.row()].cditem;
    if (itens.isEmpty())
        return;
    try {
        // The write goes through Conexao(), while the query and the drill-downs use
        // ConexaoDeConsulta().
        ItensEmPromocao(m_ctx.DM().Conexao()).NovaValidade(itens, validade);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    MensagemOK(u"Concluído!"_s);
}

} // namespace vx::stock
