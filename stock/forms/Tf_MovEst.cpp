/*
 * Drives the window in which a stock movement is typed, posted and printed. The list m_lista is
 * the truth and the grid only its picture: products arrive from the search box, the lookup, a
 * production order or a consulted document, each is appended as a line and completed or thrown out
 * by postarLinha, and mostrarLista redraws the grid. Edits in a cell travel back through
 * celulaAlterada. Concluir copies the header fields and lines into one document, posts it, prints
 * it and empties the list. abrir must have run first, since it fills the combos and builds the
 * reason buttons.
 */
#include "stock/forms/Tf_MovEst.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/ui/AberturaDaJanela.h"
#include "stock/products/ListasDoEstoque.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/report/RelatorioNaHome.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/ImpressaoDeTexto.h"
#include "core/ui/ArquivoGravado.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/SystemInfo.h"
#include "core/util/Texts.h"
#include "stock/forms/CamposDoEstoque.h"
#include "stock/forms/TF_ConsMovEstDoc.h"
#include "stock/forms/TF_PropItens.h"
#include "stock/forms/VisualizadoresDoProduto.h"
#include "stock/inventory/RelatoriosDoEstoque.h"
#include "stock/inventory/TextoDoEstoque.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

// These are the grid's column numbers, from 0 for the code to 7 for the price, so cTotalDeColunas
// comes out as 8. The header labels in the constructor and the cell texts in mostrarLista follow
// this order by position, so a new column has to go into all three places.
enum Coluna { cCodigo, cQtde, cUnd, cEmb, cDescricao, cFabricante, cSaldo, cPreco, cTotalDeColunas };

// "000 - apelido", the form the company boxes show; the code is read back
// from the first three characters.
} // namespace

// Builds and wires the widgets but leaves the company, department and reason lists empty; abrir
// fills those at the first showing. Until then no reason button exists, which is why the handler
// on tipo tests button(0) for null.
Tf_MovEst::Tf_MovEst(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"Tf_MovEst"_s);
    setWindowTitle(u"Movimentação de Estoque"_s);
    auto *v = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    edtNumDoc = new QLineEdit(this);
    edtNumDoc->setObjectName(u"edtNumDoc"_s);
    edtNumDoc->setMaxLength(9);
    tipo = new QComboBox(this);
    tipo->setObjectName(u"tipo"_s);
    // direcao() takes index 0 as an entry and any other as an exit, and abrir and CheckBox1Click
    // select index 1 by number, so the order of these two texts must not change.
    tipo->addItems({u"ENTRADA"_s, u"SAIDA"_s});
    cbemp = new QComboBox(this);
    cbemp->setObjectName(u"cbemp"_s);
    data = new QDateEdit(this);
    data->setObjectName(u"data"_s);
    data->setDisplayFormat(u"dd/MM/yyyy"_s);
    data->setCalendarPopup(true);
    dep = new QComboBox(this);
    dep->setObjectName(u"dep"_s);
    g->addWidget(new QLabel(u"Documento"_s, this), 0, 0);
    g->addWidget(edtNumDoc, 1, 0);
    g->addWidget(new QLabel(u"Tipo"_s, this), 0, 1);
    g->addWidget(tipo, 1, 1);
    g->addWidget(new QLabel(u"Empresa"_s, this), 0, 2);
    g->addWidget(cbemp, 1, 2);
    g->addWidget(new QLabel(u"Data"_s, this), 0, 3);
    g->addWidget(data, 1, 3);
    g->addWidget(new QLabel(u"Departamento"_s, this), 0, 4);
    g->addWidget(dep, 1, 4);
    v->addLayout(g);

    rb = new QGroupBox(u"Motivo"_s, this);
    rb->setObjectName(u"rb"_s);
    motivos = new QButtonGroup(this);
    // The layout attaches itself to rb through its parent argument. montarMotivos fetches it later
    // with rb->layout() and casts it to this type without a check.
    new QGridLayout(rb);
    v->addWidget(rb);

    auto *opcoes = new QHBoxLayout;
    CheckBox1 = new QCheckBox(u"Transferência"_s, this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    painelDestino = new QWidget(this);
    painelDestino->setObjectName(u"painelDestino"_s);
    auto *pd = new QHBoxLayout(painelDestino);
    pd->setContentsMargins(0, 0, 0, 0);
    ComboBox2 = new QComboBox(painelDestino);
    ComboBox2->setObjectName(u"ComboBox2"_s);
    tipoDestino = new QComboBox(painelDestino);
    tipoDestino->setObjectName(u"tipoDestino"_s);
    tipoDestino->addItem(u"ENTRADA"_s);
    tipoDestino->setEnabled(false);
    pd->addWidget(new QLabel(u"Destino"_s, painelDestino));
    pd->addWidget(ComboBox2, 1);
    pd->addWidget(tipoDestino);
    painelDestino->hide();
    ChkDataSld = new QCheckBox(u"Atualizar Data e Saldo de Entrada"_s, this);
    ChkDataSld->setObjectName(u"ChkDataSld"_s);
    CheckBox2 = new QCheckBox(u"Imprimir Matricial"_s, this);
    CheckBox2->setObjectName(u"CheckBox2"_s);
    CheckBox2->setChecked(true);
    opcoes->addWidget(CheckBox1);
    opcoes->addWidget(painelDestino, 1);
    opcoes->addWidget(ChkDataSld);
    opcoes->addWidget(CheckBox2);
    v->addLayout(opcoes);

    auto *pesquisa = new QHBoxLayout;
    edtItem = new QLineEdit(this);
    edtItem->setObjectName(u"edtItem"_s);
    edtItem->setPlaceholderText(u"Pesquisar item"_s);
    btMais = new QPushButton(u"+"_s, this);
    btMenos = new QPushButton(u"-"_s, this);
    pesquisa->addWidget(new QLabel(u"Pesquisar item"_s, this));
    pesquisa->addWidget(edtItem, 1);
    pesquisa->addWidget(btMais);
    pesquisa->addWidget(btMenos);
    v->addLayout(pesquisa);

    grade = new QTableWidget(0, cTotalDeColunas, this);
    grade->setObjectName(u"grade"_s);
    grade->setHorizontalHeaderLabels({u"Código"_s, u"Qtde"_s, u"Und"_s, u"Qtd Emb"_s, u"Descrição"_s, u"Fabricante"_s,
                                      u"Saldo Local"_s, u"Preço"_s});
    grade->horizontalHeader()->setSectionResizeMode(cDescricao, QHeaderView::Stretch);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed opens a cell's editor as soon as something is typed, so eventFilter has to
    // catch the grid's command keys before the table sees them.
    grade->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    ui::TeclasDaTela::de(this).colunasDecimais(grade, {cQtde, cPreco});
    v->addWidget(grade, 1);
    lblRef = new QLabel(u"Ref.: "_s, this);
    lblRef->setObjectName(u"lblRef"_s);
    v->addWidget(lblRef);
    obs = new QPlainTextEdit(this);
    obs->setObjectName(u"obs"_s);
    obs->setMaximumHeight(60);
    v->addWidget(new QLabel(u"Observação"_s, this));
    v->addWidget(obs);

    auto *barra = new QHBoxLayout;
    barra->addStretch();
    btConcluir = new QPushButton(u"Concluir"_s, this);
    btConcluir->setObjectName(u"btConcluir"_s);
    btConsultar = new QPushButton(u"Consultar"_s, this);
    btConsultar->setObjectName(u"btConsultar"_s);
    btFechar = new QPushButton(u"&Fechar"_s, this);
    barra->addWidget(btConsultar);
    barra->addWidget(btConcluir);
    barra->addWidget(btFechar);
    v->addLayout(barra);
    // Push buttons in a QDialog are auto-default, so an Enter in a field could press one of them.
    // Here Enter has its own meaning in each field, set up below.
    for (QPushButton *b : {btMais, btMenos, btConcluir, btConsultar, btFechar})
        b->setAutoDefault(false);

    grade->installEventFilter(this);
    ComboBox2->installEventFilter(this);
    data->installEventFilter(this);
    // The line editor inside the date field is watched too, because focus events may be reported
    // for it instead of the QDateEdit. eventFilter recognises it by its parent.
    if (auto *campoDaData = data->findChild<QLineEdit *>())
        campoDaData->installEventFilter(this);
    // Enter goes along the header, from the date back to the document's
    // number; in the search box it adds what it finds and stays there.
    ui::TeclasDaTela::de(this)
        .enterAvanca({edtNumDoc, tipo, cbemp, dep, ComboBox2, tipoDestino})
        .enterFaz(data,
                  [this] {
                      edtNumDoc->setFocus();
                      return false;
                  })
        .enterFaz(edtItem, [this] {
            edtItemEnter();
            return false;
        });
    connect(tipo, &QComboBox::currentIndexChanged, this, [this] { tipoChange(); });
    // Choosing a direction, the same one again included, starts from its
    // first reason.
    connect(tipo, &QComboBox::activated, this, [this] {
        if (QAbstractButton *primeiro = motivos->button(0))
            primeiro->setChecked(true);
    });
    // clicked comes from the user and not from setChecked, so CheckBox1Click and tipoChange can
    // untick the box without starting this handler again.
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(ComboBox2, &QComboBox::activated, this, [this] { conferirDestino(); });
    connect(btMais, &QPushButton::clicked, this, [this] { Mais(); });
    connect(btMenos, &QPushButton::clicked, this, [this] { Menos(); });
    connect(btConcluir, &QPushButton::clicked, this, [this] { Concluir(); });
    connect(btConsultar, &QPushButton::clicked, this, [this] { Consultar(); });
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(grade, &QTableWidget::cellChanged, this, [this](int l, int c) { celulaAlterada(l, c); });
    // The row is -1 when no cell is current, and m_lista changes before the grid is redrawn, so
    // the row is checked against the list. Outside it the label shows the bare prefix.
    connect(grade, &QTableWidget::currentCellChanged, this, [this](int l) {
        lblRef->setText(u"Ref.: "_s + (l >= 0 && l < m_lista.size() ? m_lista.at(l).referencia : QString()));
    });
    connect(edtNumDoc, &QLineEdit::editingFinished, this, [this] {
        // "Produção": the number is a sales order whose items enter now.
        if (motivo() != u"Produção" || edtNumDoc->text().trimmed().isEmpty())
            return;
        try {
            const auto itens = ItensDaProducao(m_contexto.DM().Conexao(), edtNumDoc->text().trimmed().toLongLong());
            for (const LinhaDoMovimento &l : itens) {
                Linha linha;
                linha.movimento = l;
                m_lista << linha;
                postarLinha(int(m_lista.size()) - 1);
            }
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
        mostrarLista();
    });
}

void Tf_MovEst::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!ui::AberturaDaJanela(event))
        return;
    if (!m_aberta) {
        // The flag goes up before abrir runs, so a failure there is reported once and not tried
        // again at the next showing. It also keeps a list already typed when the same window is
        // hidden and shown again, since abrir would clear it.
        m_aberta = true;
        try {
            abrir();
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    }
}

// Puts the window in its starting state: an exit, dated today, with an empty list. The two company
// combos differ: ComboBox2 gets the user's companies, while cbemp gets them just with the right
// tested below and otherwise holds the logged-in company alone.
void Tf_MovEst::abrir()
{
    Session &s = m_contexto.DM().Conexao();
    const TT_EMP &logada = m_contexto.EmpresaAtual();
    QStringList empresas;
    for (const CodigoEDescricao &e : ListasDoEstoque(s).EmpresasDoUsuario(m_contexto.UsuarioAtual().CDUSU()))
        empresas << TextoDaEmpresa(e.codigo, e.descricao);
    cbemp->clear();
    if (m_contexto.Direitos().possui(u"AutorizTransfLojaseDep") && !empresas.isEmpty())
        cbemp->addItems(empresas);
    else
        cbemp->addItem(TextoDaEmpresa(logada.CDEMP(), logada.APELIDO()));
    cbemp->setCurrentIndex(0);
    ComboBox2->clear();
    ComboBox2->addItems(empresas);
    m_lista.clear();
    mostrarLista();
    {
        // The signal is held back because montarMotivos is called by hand below. Relying on the
        // signal would not do: if index 1 is already current, setCurrentIndex emits nothing and
        // the reasons would not be built.
        const QSignalBlocker b(tipo);
        tipo->setCurrentIndex(1);
    }
    montarMotivos();
    data->setDate(m_contexto.Relogio().today());
    dep->clear();
    for (const CodigoEDescricao &d : ListasDoEstoque(s).Subdepositos())
        dep->addItem(TextoDaEmpresa(d.codigo, d.descricao));
    CheckBox1->setEnabled(m_contexto.ItemHabilitado(u"Transferenciaentrelojas1"_s));
    edtItem->setFocus();
}

DirecaoDoMovimento Tf_MovEst::direcao() const
{
    return tipo->currentIndex() == 0 ? DirecaoDoMovimento::Entrada : DirecaoDoMovimento::Saida;
}

// Gives the caption of the checked button, or an empty text when none is checked. The caption
// itself goes into the document and is compared with "Produção" in the constructor, so renaming a
// reason changes behaviour.
QString Tf_MovEst::motivo() const
{
    QAbstractButton *b = motivos->checkedButton();
    return b ? b->text() : QString();
}

qint64 Tf_MovEst::empresa() const
{
    return CodigoDoTexto(cbemp->currentText());
}

// No value means no transfer. The destination is read just while the box is ticked, so a company
// still selected in the hidden ComboBox2 does not reach the document.
std::optional<qint64> Tf_MovEst::destino() const
{
    if (!CheckBox1->isChecked())
        return std::nullopt;
    return CodigoDoTexto(ComboBox2->currentText());
}

// Replaces the radio buttons by those of the current direction, which must therefore be set before
// the call. The ids run from 0 in list order, so button(0) is the first reason here and in the
// handler on tipo. MotivosDoMovimento has to give at least one reason, since button(0) is used
// below without a null test.
void Tf_MovEst::montarMotivos()
{
    // buttons() hands over a copy of the group's list, so removing inside the loop does not
    // disturb the walk. Deleting a button also takes it out of rb's layout, which frees its cell
    // for a new one.
    for (QAbstractButton *b : motivos->buttons()) {
        motivos->removeButton(b);
        delete b;
    }
    auto *layout = static_cast<QGridLayout *>(rb->layout());
    int i = 0;
    for (const MotivoDoMovimento &m : MotivosDoMovimento(direcao())) {
        auto *r = new QRadioButton(m.nome, rb);
        r->setObjectName(u"rb%1"_s.arg(i));
        motivos->addButton(r, i);
        layout->addWidget(r, 0, i);
        ++i;
    }
    motivos->button(0)->setChecked(true);
}

// A transfer leaves this company and enters another, so choosing an entry cancels it. setChecked
// raises no click, so CheckBox1Click does not run and the panel has to be hidden here.
void Tf_MovEst::tipoChange()
{
    montarMotivos();
    if (direcao() == DirecaoDoMovimento::Entrada && CheckBox1->isChecked()) {
        CheckBox1->setChecked(false);
        painelDestino->hide();
    }
}

// Runs after the box has taken its new state. Ticking it needs a second company: with a count of 0
// or 1 the user is told so and the box is unticked before the panel was ever shown.
void Tf_MovEst::CheckBox1Click()
{
    if (!CheckBox1->isChecked()) {
        painelDestino->hide();
        return;
    }
    const int empresas = ListasDoEstoque(m_contexto.DM().Conexao()).QuantidadeDeEmpresas();
    if (empresas <= 1) {
        MensagemOK(u"Não se pode fazer transferência com a mesma Empresa!"_s);
        CheckBox1->setChecked(false);
        return;
    }
    {
        // The direction becomes an exit without rebuilding the reasons.
        const QSignalBlocker b(tipo);
        tipo->setCurrentIndex(1);
    }
    painelDestino->show();
    ComboBox2->setFocus();
}

// Compares the whole texts of the combos, code and name together. It runs when a company is chosen
// and also when the field is left, so a destination that was preselected and never touched is
// checked as well.
void Tf_MovEst::conferirDestino()
{
    if (CheckBox1->isChecked() && ComboBox2->currentText() == cbemp->currentText()) {
        MensagemOK(u"A entrada não pode ser feita para mesma Empresa!"_s);
        ComboBox2->setFocus();
    }
}

// postar decides the unit value. With false the product's custo stays as the price if it is above
// zero; with true the price is emptied so that postarLinha sets it by the direction. A custo of
// 12.50 thus stays 12.50 after a search by code, while the same product found by bar code gets
// ValorPadraoDaLinha.
void Tf_MovEst::acrescentarItem(const ItemDoMovimento &item, bool postar)
{
    Linha l;
    l.movimento.cditem = item.cditem;
    l.movimento.empitem = item.empitem;
    l.movimento.deitem = item.deitem;
    l.movimento.undven = item.undven;
    l.movimento.preco = item.custo;
    l.movimento.mrcitem = item.mrcitem;
    l.referencia = item.referencia;
    l.movimento.qtembitem = item.qtembitem;
    l.saldoLocal = item.saldoLocal;
    if (postar)
        l.movimento.preco = Currency();
    m_lista << l;
    postarLinha(int(m_lista.size()) - 1);
}

// Each way of adding a product ends here, with its line already in m_lista. The product is read by
// its code, so cditem is what must be right beforehand; quantity, note and a positive price
// survive. The line may be gone on return, so callers must not go on using its index or a
// reference to it.
void Tf_MovEst::postarLinha(int i)
{
    if (i < 0 || i >= m_lista.size())
        return;
    Linha &l = m_lista[i];
    // The product's data and balance are read for the logged-in company, whichever company cbemp
    // shows.
    const auto item = BuscarItemPorCodigo(m_contexto.DM().Conexao(), l.movimento.cditem, m_contexto.EmpresaAtual().CDEMP());
    if (!item) {
        MensagemOK(u"Produto não encontrado!"_s);
        m_lista.removeAt(i);
        mostrarLista();
        return;
    }
    l.movimento.deitem = item->deitem;
    l.movimento.undven = item->undven;
    l.movimento.empitem = item->empitem;
    l.saldoLocal = item->saldoLocal;
    l.movimento.qtembitem = item->qtembitem;
    l.movimento.mrcitem = item->mrcitem;
    l.referencia = item->referencia;
    // A price of zero or less counts as not given and is replaced by the default for the current
    // direction. A positive one, such as an imported value or a custo, is left alone.
    if (l.movimento.preco <= Currency())
        l.movimento.preco = ValorPadraoDaLinha(*item, direcao());
    QList<LinhaDoMovimento> movimentos;
    for (const Linha &x : std::as_const(m_lista))
        movimentos << x.movimento;
    const int anterior = LinhaRepetida(movimentos, l.movimento.cditem, i);
    if (anterior >= 0) {
        MensagemOK(u"Este item ja encontra-se na lista."_s);
        m_lista.removeAt(std::max(anterior, i));
        mostrarLista(std::min(anterior, i));
        return;
    }
    mostrarLista(i);
}

// The product is looked up before its line exists because the custo it brings becomes the line's
// price. postarLinha then reads the same product again.
void Tf_MovEst::pesquisarPorCodigo(qint64 codigo)
{
    const auto item = BuscarItemPorCodigo(m_contexto.DM().Conexao(), codigo, m_contexto.EmpresaAtual().CDEMP());
    if (!item) {
        MensagemOK(u"Produto não encontrado!"_s);
        return;
    }
    acrescentarItem(*item, false);
}

std::optional<qint64> Tf_MovEst::escolherItem(const QString &t)
{
    shell::PedidoDeConsulta p;
    p.campos = {u"Deitem"_s, u"mrcitem"_s, u"undVen"_s, u"Qtembitem"_s, u"Referencia"_s, u"cditem"_s};
    p.titulos = {u"Descrição"_s, u"Fabricante"_s, u"Und"_s, u"Embalagem"_s, u"Referência"_s, u"Código"_s};
    if (!t.isEmpty()) {
        // Position 5 places the balance between the reference and the code. Fields and headings
        // run in parallel, so both lists need the insertion at the same index.
        p.campos.insert(5, u"SaldoLocal"_s);
        p.titulos.insert(5, u"Saldo"_s);
        p.termo = t;
        p.textoInicial = t;
        p.executar = true;
    }
    p.tabela = u"ViewSaldoEstPorEmp"_s;
    p.campoRetorno = u"cditem"_s;
    p.filtros = {{u"empsaldo"_s, shell::FiltroDaConsulta::Operador::Igual, m_contexto.EmpresaAtual().CDEMP()}};
    const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
    if (!r.escolhido())
        return std::nullopt;
    return r.valor.toLongLong();
}

void Tf_MovEst::edtItemEnter()
{
    QString t = edtItem->text().trimmed();
    // DescAnt keeps the last search that had a letter in it, and Enter in the empty box repeats
    // it. After "PARAFUSO" and then "1234", an empty Enter searches "PARAFUSO" again, because
    // digits alone do not replace it.
    if (TemLetra(t))
        DescAnt = t;
    else if (t.isEmpty())
        t = DescAnt;
    // t already holds its own copy of the text, so the box can be emptied before the search and is
    // ready for the next reading even if the search fails.
    edtItem->clear();
    edtItem->setFocus();
    try {
        switch (ClassificarPesquisa(t)) {
        case TipoDePesquisa::Nenhuma:
            break;
        case TipoDePesquisa::Descricao:
            // A chosen product goes on as a search by its code.
            if (const auto codigo = escolherItem(t))
                pesquisarPorCodigo(*codigo);
            break;
        case TipoDePesquisa::Codigo:
            pesquisarPorCodigo(t.toLongLong());
            break;
        case TipoDePesquisa::CodigoDeBarras: {
            const auto itens =
                BuscarItensPorCodigoDeBarras(m_contexto.DM().Conexao(), t, m_contexto.EmpresaAtual().CDEMP());
            if (itens.isEmpty())
                MensagemOK(u"Produto não encontrado!"_s);
            // One bar code may bring several products, and each gets a line of its own. Passing
            // true drops the custo, so the price follows the direction.
            for (const ItemDoMovimento &i : itens)
                acrescentarItem(i, true);
            break;
        }
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    edtItem->setFocus();
}

void Tf_MovEst::Mais()
{
    try {
        // The chosen code goes into a line of its own, which the posting
        // rule then fills, its unit value by the direction.
        const auto codigo = escolherItem({});
        if (!codigo)
            return;
        Linha l;
        l.movimento.cditem = *codigo;
        m_lista << l;
        postarLinha(int(m_lista.size()) - 1);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_MovEst::Menos()
{
    if (m_lista.isEmpty()) {
        MensagemOK(u"Nenhum registro encontrado!"_s);
        return;
    }
    const int r = grade->currentRow();
    if (r < 0 || r >= m_lista.size())
        return;
    m_lista.removeAt(r);
    // The selection stays on the same row number, or moves up when the last row went. Removing row
    // 2 of three selects row 1; removing the single row gives -1, which selects nothing.
    mostrarLista(std::min(r, int(m_lista.size()) - 1));
}

// Carries a typed cell back into its line. cellChanged also fires for the cells mostrarLista
// writes, and m_mostrando keeps those out; without it a redraw would be taken for typing. The text
// is copied first because mostrarLista replaces the table's items, the edited one included.
void Tf_MovEst::celulaAlterada(int linha, int coluna)
{
    if (m_mostrando || linha < 0)
        return;
    const QString t = grade->item(linha, coluna) ? grade->item(linha, coluna)->text() : QString();
    if (linha >= m_lista.size()) {
        mostrarLista();
        return;
    }
    Linha &l = m_lista[linha];
    if (coluna == cCodigo) {
        bool ok = false;
        const qint64 codigo = t.trimmed().toLongLong(&ok);
        if (!ok) {
            MensagemOK(u"Informe somente números!"_s);
            mostrarLista(linha);
            return;
        }
        // A new code keeps the line's quantity and note but drops its price, so that postarLinha
        // gives the new product its own default instead of the old product's value.
        l.movimento.cditem = codigo;
        l.movimento.preco = Currency();
        postarLinha(linha);
        return;
    }
    if (coluna == cQtde || coluna == cPreco) {
        const auto n = NumeroDigitado(t);
        // Text that is not a number leaves the line untouched, and the redraw below puts the old
        // value back in the cell. A zero typed as the price stays zero, since postarLinha is not
        // called here.
        if (!n) {
            MensagemOK(u"\"%1\" não é um número."_s.arg(t));
        } else if (coluna == cQtde) {
            l.movimento.qtde = *n;
        } else {
            l.movimento.preco = *n;
        }
        mostrarLista(linha);
    }
}

void Tf_MovEst::editarNota()
{
    const int r = grade->currentRow();
    if (r < 0 || r >= m_lista.size())
        return;
    TF_InfDetProd nota(this);
    nota.setTag(1);
    nota.setWindowTitle(u"Observações do Item"_s);
    nota.setLimite(100);
    nota.setSomenteLeitura(false);
    nota.execute(m_lista.at(r).movimento.obsit);
    // The limit of 100 characters is applied again on reading, so obsit never receives more from
    // here whatever the editor holds.
    m_lista[r].movimento.obsit = nota.Memo1->toPlainText().left(100);
}

// Rebuilds the rows from m_lista. An atual outside the list, such as the default -1, leaves the
// selection as the table has it, so callers need not test for an empty list. The table owns the
// new items and deletes those they replace.
void Tf_MovEst::mostrarLista(int atual)
{
    m_mostrando = true;
    grade->setRowCount(int(m_lista.size()));
    for (int r = 0; r < m_lista.size(); ++r) {
        const Linha &l = m_lista.at(r);
        const QStringList celulas{QString::number(l.movimento.cditem),
                                  texto::quantidade(l.movimento.qtde, 4),
                                  l.movimento.undven,
                                  texto::quantidade(l.movimento.qtembitem, 2),
                                  l.movimento.deitem,
                                  l.movimento.mrcitem,
                                  texto::quantidade(l.saldoLocal, 2),
                                  l.movimento.preco.toString(2)};
        for (int c = 0; c < celulas.size(); ++c) {
            auto *item = new QTableWidgetItem(celulas.at(c));
            // Code, quantity and price are the columns celulaAlterada takes in. The others come
            // from the product and are locked.
            if (c != cCodigo && c != cQtde && c != cPreco)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            grade->setItem(r, c, item);
        }
    }
    m_mostrando = false;
    if (atual >= 0 && atual < m_lista.size())
        grade->setCurrentCell(atual, cQtde);
}

void Tf_MovEst::Concluir()
{
    if (m_lista.isEmpty() || !MensagemSimNao(u"Confirma movimentação de Estoque?"_s))
        return;
    DocumentoDoMovimento d;
    d.direcao = direcao();
    d.motivo = motivo();
    d.data = data->date();
    d.numdoc = edtNumDoc->text();
    d.empresa = empresa();
    d.destino = destino();
    d.atualizarDataESaldoDeEntrada = ChkDataSld->isChecked();
    d.observacao = obs->toPlainText();
    // Just the movement part of each line is handed over; referencia and saldoLocal serve the
    // display and stay behind.
    for (const Linha &l : std::as_const(m_lista))
        d.linhas << l.movimento;
    ContextoDoMovimento c{m_contexto.EmpresaAtual().CDEMP(), m_contexto.UsuarioAtual().CDUSU(), NomeDoComputador(),
                          IpLocal()};
    MovimentacaoConcluida r;
    try {
        r = ConcluirMovimentacao(m_contexto.DM().Conexao(), d, c, m_contexto.Relogio());
    } catch (const Error &e) {
        // Nothing was posted: the list stays for another attempt.
        MensagemDoErro(e);
        return;
    }
    // The movement is already posted at this point, so printing has its own try: a failure is
    // reported and the list is still cleared. Keeping the lines would let a second Concluir post
    // the same movement again.
    try {
        imprimir(d, r.numeroImpresso);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    m_lista.clear();
    mostrarLista();
    edtNumDoc->clear();
    tipo->setFocus();
}

void Tf_MovEst::Consultar()
{
    TF_ConsMovEstDoc consulta(m_contexto, this);
    // The callback captures this window, which outlives consulta, a local that ends with this
    // method.
    consulta.importar = [this](const QList<ItemDoDocumento> &itens) { ImportarItens(itens); };
    consulta.exec();
}

void Tf_MovEst::ImportarItens(const QList<ItemDoDocumento> &itens)
{
    // Each item is posted as a typed line: the posting rule fills it and
    // refuses a product already listed.
    for (const ItemDoDocumento &i : itens) {
        Linha l;
        l.movimento.cditem = i.cditem;
        l.movimento.empitem = i.empitem;
        l.movimento.qtde = i.qtde;
        // A positive value from the document is kept as the price, and a zero gets the default of
        // the current direction. If a product comes twice with quantities 3 and 2, the line with 3
        // stays and the other is dropped.
        l.movimento.preco = i.valor;
        m_lista << l;
        postarLinha(int(m_lista.size()) - 1);
    }
    mostrarLista(0);
}

void Tf_MovEst::imprimir(const DocumentoDoMovimento &d, const QString &numero)
{
    // The destination and company texts are read from the combos and not from d, so imprimir has
    // to run before those fields change.
    const QString destinoTexto = CheckBox1->isChecked() ? ComboBox2->currentText() : QString();
    if (CheckBox2->isChecked()) {
        const CabecalhoImpresso cab{cbemp->currentText(), destinoTexto, numero, m_contexto.Relogio().now()};
        // The comparison is exact: any other mode text gives the 46-column layout.
        const QStringList linhas = shell::ImpressaoMatricial::ModoDeImpressao() == u"MODO TEXTO 80 cols"
                                       ? ImpressaoDoMovimento80(d, cab)
                                       : ImpressaoDoMovimento46(d, cab);
        m_contexto.Dialogos().Imprimir(linhas, u"Selecione a Impressora"_s);
        return;
    }
    DadosDoRelatorioDoMovimento dados{d, cbemp->currentText(), destinoTexto, m_contexto.UsuarioAtual().CDUSU(),
                                      IpLocal(), m_contexto.Relogio().now()};
    // The page shows the number as typed: the printed number made of the
    // last posting belongs to the text printouts alone.
    auto relatorio = RelatorioDoMovimento(dados);
    AbrirArquivoGravado(report::GravarRelatorioNaHome(relatorio->build()));
}

// Serves the three kinds of watched widget: the destination combo, the date field with its inner
// editor, and the grid. Returning true swallows a key, and false lets the grid handle it.
bool Tf_MovEst::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the destination checks it as choosing it does.
    if (watched == ComboBox2 && SaiuDoCampo(event))
        conferirDestino();
    // Leaving the date by Tab or by a click elsewhere goes back to the
    // document's number, as Enter in it does; once the focus has settled
    // where it was going, so that it stays there.
    if ((watched == data || watched->parent() == data) && event->type() == QEvent::FocusOut) {
        // Other reasons are left out, such as a popup opening or the window losing activation, so
        // that using the calendar or switching windows does not move the focus.
        const Qt::FocusReason r = static_cast<QFocusEvent *>(event)->reason();
        if (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason)
            QMetaObject::invokeMethod(
                edtNumDoc, [numero = edtNumDoc] { numero->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *k = static_cast<QKeyEvent *>(event);
    const bool enter = ui::controles::ehEnter(k);
    if (watched == grade) {
        // A key the cell editor let through (Enter ending a typed value)
        // belongs to the editing, not to the grid.
        if (QApplication::focusWidget() != grade)
            return false;
        // The typed text is tested beside the key code so that plus and minus work from the main
        // keys and the numeric pad alike.
        const QString t = k->text();
        if (k->key() == Qt::Key_F2 || t == u"+") {
            Mais();
            return true;
        }
        if (k->key() == Qt::Key_Delete || t == u"-") {
            Menos();
            return true;
        }
        if (!m_lista.isEmpty() && (t == u"D" || t == u"d")) {
            editarNota();
            return true;
        }
        if (enter && grade->currentRow() >= 0 && grade->currentRow() < m_lista.size()) {
            // "Informações sobre o corrente item".
            const LinhaDoMovimento &l = m_lista.at(grade->currentRow()).movimento;
            TF_PropItens saldos(m_contexto, this);
            saldos.Execute(l.cditem, l.empitem);
            return true;
        }
        // Keys not used here go on to the table, where a digit, for instance, opens the cell's
        // editor.
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vx::stock
