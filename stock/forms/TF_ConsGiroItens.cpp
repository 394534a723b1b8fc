/*
 * Queries stock turnover and inactive items page by page into two tabs, and prints or exports the
 * result. Ok() is the start of each query: it empties both lists, freezes the screen's filter in
 * m_filtro and asks MaisUmaPagina() for the first page of the current tab. Scrolling to the bottom
 * asks for the next page until m_fimDaLista is set, and Imprimir() runs the same step in a loop to
 * get the whole list. m_geral and m_inativos keep the loaded rows beside the grids, because the
 * reports are made from them and the last inactive item marks where its next page begins.
 */
#include "stock/forms/TF_ConsGiroItens.h"

#include "core/report/RelatorioNaHome.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TeclasDaTela.h"
#include "stock/forms/CamposDoEstoque.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/ArquivoGravado.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/util/Error.h"
#include "stock/inventory/RelatoriosDoEstoque.h"
#include "stock/inventory/TextoDoEstoque.h"
#include "stock/products/ListasDoEstoque.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

// The row has to exist before setItem(), which can't place a cell outside the grid. The grid takes
// ownership of the new items.
void acrescentarLinha(QTableWidget *g, const QStringList &celulas)
{
    const int r = g->rowCount();
    g->insertRow(r);
    for (int c = 0; c < celulas.size(); ++c)
        g->setItem(r, c, new QTableWidgetItem(celulas.at(c)));
}

// A blank box gives no value, meaning no filter on that field, so it differs from a typed 0. " 15
// " gives 15; "12a" or a number too large for 64 bits throws an Error that names the field.
std::optional<qint64> numero(const QString &t, const QString &campo)
{
    if (t.trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 n = t.trimmed().toLongLong(&ok);
    if (!ok)
        throw Error(u"Informe somente números em %1."_s.arg(campo));
    return n;
}

// The period's dates are both needed.
QDate dataDoPeriodo(const QLineEdit *e, const QString &campo)
{
    const std::optional<QDate> d = DataDaCaixa(e, campo);
    if (!d)
        throw Error(u"Informe a data de %1 do período."_s.arg(campo));
    return *d;
}

} // namespace

TF_ConsGiroItens::TF_ConsGiroItens(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"TF_ConsGiroItens"_s);
    setWindowTitle(u"Consulta Giro de Estoque"_s);
    auto *v = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    cbemp = ui::controles::campoObservado(this, "cbemp");
    forn = ui::controles::campoObservado(this, "forn");
    Edit1 = ui::controles::campoObservado(this, "Edit1");
    Edit2 = ui::controles::campoObservado(this, "Edit2");
    ini = ui::controles::campoObservado(this, "ini");
    fin = ui::controles::campoObservado(this, "fin");
    cbgru = new QComboBox(this);
    cbgru->setObjectName(u"cbgru"_s);
    cbsubgru = new QComboBox(this);
    cbsubgru->setObjectName(u"cbsubgru"_s);
    cdfab = new QComboBox(this);
    cdfab->setObjectName(u"cdfab"_s);
    // Lets eventFilter() stop the subgroup list from being used before a group is chosen.
    cbsubgru->installEventFilter(this);
    // The order of this list sets the place in the grid, the Tab order and the path of Enter, so a
    // new filter needs only an entry here.
    const QList<std::pair<QString, QWidget *>> campos{
        {u"Empresa"_s, cbemp},   {u"Grupo"_s, cbgru},     {u"SubGrupo"_s, cbsubgru},      {u"Fornecedor"_s, forn},
        {u"Fabricante"_s, cdfab}, {u"Descrição"_s, Edit2}, {u"Produto"_s, Edit1},          {u"Período de: "_s, ini},
        {u"Até"_s, fin}};
    for (int i = 0; i < campos.size(); ++i) {
        // Four fields to a band, and each band takes two grid rows, labels above fields. For i = 5
        // (Descrição), 5 / 4 * 2 = 2 and 5 % 4 = 1, so the label sits in row 2 and the field in
        // row 3, both in column 1.
        g->addWidget(new QLabel(campos.at(i).first, this), i / 4 * 2, i % 4);
        g->addWidget(campos.at(i).second, i / 4 * 2 + 1, i % 4);
        // Enter and Tab walk the filters in the order they are shown.
        if (i > 0)
            setTabOrder(campos.at(i - 1).second, campos.at(i).second);
    }
    v->addLayout(g);
    QList<QWidget *> filtros;
    for (const auto &[rotulo, w] : campos)
        filtros << w;
    ui::TeclasDaTela::de(this).enterAvanca(filtros);
    auto *opcoes = new QHBoxLayout;
    // The pointer is taken by reference so that the new box is stored in the member itself.
    auto caixa = [this, opcoes](QCheckBox *&c, const QString &texto, bool marcada) {
        c = new QCheckBox(texto, this);
        c->setChecked(marcada);
        opcoes->addWidget(c);
    };
    caixa(chkSemSaldo, u"Mostrar itens sem saldos"_s, true);
    caixa(chkSemMovimento, u"Itens sem movimentação"_s, true);
    caixa(chkVendedorEspecial, u"Considerar Vendedor Especial"_s, false);
    caixa(chkDesativados, u"Mostrar itens desativados"_s, false);
    caixa(chkIndisponiveis, u"Mostrar não disponiveis p/ venda"_s, true);
    caixa(chkResumido, u"Relatório Resumido"_s, false);
    caixa(chkZebrado, u"Relatório Zebrado"_s, false);
    chkZebrado->setObjectName(u"chkZebrado"_s);
    v->addLayout(opcoes);
    PageControl1 = new QTabWidget(this);
    gradeGeral = GradeDoEstoque(PageControl1, "gradeGeral",
                           {u"Código"_s, u"Descrição"_s, u"Und"_s, u"DTUlt Ent"_s, u"QtdeUltEnt"_s, u"Compra"_s,
                            u"Custo"_s, u"Preço"_s, u"Markup%"_s, u"Entradas"_s, u"Saidas"_s, u"Saldo"_s,
                            u"Fabricante"_s});
    gradeInativos = GradeDoEstoque(PageControl1, "gradeInativos",
                              {u"Descrição"_s, u"Und"_s, u"> Saída"_s, u"Compra"_s, u"Custo"_s, u"Preço"_s,
                               u"Markup"_s, u"Saldo"_s, u"> Entrada"_s, u"Fabricante"_s, u"Código"_s});
    PageControl1->addTab(gradeGeral, u"Geral"_s);
    PageControl1->addTab(gradeInativos, u"Inativos"_s);
    v->addWidget(PageControl1, 1);
    auto *barra = new QHBoxLayout;
    btOk = new QPushButton(u"OK"_s, this);
    btImprimir = new QPushButton(u"Imprimir"_s, this);
    btExcel = new QPushButton(u"Excel"_s, this);
    btExcluir = new QPushButton(u"Excluir"_s, this);
    btExcluir->setObjectName(u"btExcluir"_s);
    btExcluir->setToolTip(u"Excluir da lista de impressão"_s);
    btFechar = new QPushButton(u"Fechar"_s, this);
    barra->addStretch();
    for (QPushButton *b : {btOk, btImprimir, btExcel, btExcluir, btFechar}) {
        // In a QDialog, push buttons are auto-default and Enter in a field would click one of
        // them; here Enter has to move to the next filter.
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    v->addLayout(barra);
    connect(btOk, &QPushButton::clicked, this, [this] { Ok(); });
    connect(cbemp, &QLineEdit::editingFinished, this, [this] { conferirCodigo(cbemp); });
    connect(forn, &QLineEdit::editingFinished, this, [this] { conferirCodigo(forn); });
    connect(btImprimir, &QPushButton::clicked, this, [this] { Imprimir(); });
    connect(btExcel, &QPushButton::clicked, this, [this] { Excel(); });
    connect(btExcluir, &QPushButton::clicked, this, [this] { Excel(); });
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    // Connected after the tabs were added, since adding the first one changes the current index
    // and would start a query during construction. Changing tabs queries again because Ok()
    // empties both lists and loads just the visible one.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { Ok(); });
    // These two boxes query again at once. The other filter boxes count from the next Ok(), and
    // the two report boxes are read when printing.
    connect(chkSemMovimento, &QCheckBox::clicked, this, [this] { Ok(); });
    connect(chkVendedorEspecial, &QCheckBox::clicked, this, [this] { Ok(); });
    for (QTableWidget *grade : {gradeGeral, gradeInativos})
        grade->installEventFilter(this);
    // Reaching the end of the scroll bar loads one more page. The added rows raise the maximum, so
    // the next page waits for the user to scroll down again.
    for (QTableWidget *grade : {gradeGeral, gradeInativos})
        connect(grade->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, grade](int valor) {
            if (valor == grade->verticalScrollBar()->maximum())
                MaisUmaPagina();
        });
}

void TF_ConsGiroItens::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_aberta limits the setup to the first opening; a second pass would add the groups and
    // manufacturers to their lists again and reset the typed filter.
    if (!ui::AberturaDaJanela(event) || m_aberta)
        return;
    m_aberta = true;
    cbemp->setText(QString::number(m_contexto.EmpresaAtual().CDEMP()));
    PeriodoDeHoje(m_contexto, ini, fin);
    try {
        ListasDoEstoque listas(m_contexto.DM().Conexao());
        // The blank first entry carries no data, which filtro() reads as no group filter, and its
        // index 0 is what eventFilter() takes as no group chosen.
        cbgru->addItem(QString());
        for (const CodigoEDescricao &g : listas.GruposComDescricao())
            cbgru->addItem(g.descricao, g.codigo);
        cdfab->addItem(QString());
        cdfab->addItems(listas.Fabricantes());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Reads the screen without changing it. Throws an Error for a code that isn't a number or a period
// date that is missing, so the caller must catch it.
FiltroDoGiro TF_ConsGiroItens::filtro() const
{
    FiltroDoGiro f;
    f.empresa = numero(cbemp->text(), u"Empresa"_s);
    f.fornecedor = numero(forn->text(), u"Fornecedor"_s);
    f.produto = numero(Edit1->text(), u"Produto"_s);
    if (cbgru->currentData().isValid())
        f.grupo = cbgru->currentData().toLongLong();
    f.fabricante = cdfab->currentText();
    f.descricao = Edit2->text();
    f.inicio = dataDoPeriodo(ini, u"início"_s);
    f.fim = dataDoPeriodo(fin, u"fim"_s);
    f.mostrarSemSaldo = chkSemSaldo->isChecked();
    f.semMovimentacao = chkSemMovimento->isChecked();
    f.vendedorEspecial = chkVendedorEspecial->isChecked();
    f.mostrarDesativados = chkDesativados->isChecked();
    f.mostrarIndisponiveis = chkIndisponiveis->isChecked();
    return f;
}

void TF_ConsGiroItens::Ok()
{
    // Both tabs are emptied together with the paging state, so rows of an old filter can't be
    // mixed with pages of the new one.
    m_geral.clear();
    m_inativos.clear();
    gradeGeral->setRowCount(0);
    gradeInativos->setRowCount(0);
    m_fimDaLista = false;
    m_chaveGeral.reset();
    try {
        // Later pages use this stored copy and not the screen, so editing a field after the query
        // doesn't change the list being scrolled.
        m_filtro = filtro();
    } catch (const Error &e) {
        // With no usable filter the list counts as finished, which stops both the scroll handler
        // and the loop in Imprimir() from asking for pages.
        m_fimDaLista = true;
        MensagemDoErro(e);
        return;
    }
    MaisUmaPagina();
}

// Loads the page that follows the last one, by key and not by row count. It handles its own
// errors, so callers learn of a failure through m_fimDaLista alone.
void TF_ConsGiroItens::MaisUmaPagina()
{
    if (m_fimDaLista)
        return;
    PaginaDoGiro p;
    p.quantidade = tamanhoDaPagina;
    try {
        Session &s = m_contexto.DM().Conexao();
        if (PageControl1->currentIndex() == 0) {
            p.depoisDe = m_chaveGeral;
            PaginaDoGiro seguinte;
            // The query reports through seguinte where the next page starts and whether the list
            // has ended; both are kept for the next call. The key is empty for the first page, as
            // Ok() reset it.
            acrescentarGeral(GiroDosProdutos(s, m_filtro, p, &seguinte));
            m_chaveGeral = seguinte.depoisDe;
            m_fimDaLista = seguinte.fim;
        } else {
            // Here the key is the description and code of the last loaded row, so m_inativos must
            // keep the order in which the pages came.
            if (!m_inativos.isEmpty())
                p.depoisDe = qMakePair(m_inativos.last().deitem, m_inativos.last().cditem);
            const auto itens = ItensInativos(s, m_filtro, p);
            // A short page is the last one. If the page size were 100, 37 rows would end the list;
            // exactly 100 would leave it open, and an empty next page would end it, since 0 < 100.
            m_fimDaLista = itens.size() < p.quantidade;
            acrescentarInativos(itens);
        }
    } catch (const Error &e) {
        // Without this, a failing query would make the loop in Imprimir() try again without end.
        m_fimDaLista = true;
        MensagemDoErro(e);
    }
}

void TF_ConsGiroItens::acrescentarGeral(const QList<LinhaDoGiro> &linhas)
{
    for (const LinhaDoGiro &l : linhas) {
        m_geral << l;
        // The cells follow the headings of gradeGeral by position, so a column must be added in
        // both places.
        acrescentarLinha(gradeGeral, {QString::number(l.cditem), l.deitem, l.undven, l.ultimaEntrada,
                                      texto::quantidade(l.saldoUltEnt, 2), l.compra.toString(2), l.custo.toString(2),
                                      l.preco.toString(2), l.markup.toString(2), texto::quantidade(l.entradas, 2),
                                      texto::quantidade(l.saidas, 2), texto::quantidade(l.saldo, 2), l.mrcitem});
    }
}

void TF_ConsGiroItens::acrescentarInativos(const QList<ItemInativo> &itens)
{
    for (const ItemInativo &i : itens) {
        // Stored as well as shown: the report reads this list, and its last entry is the key for
        // the next page.
        m_inativos << i;
        acrescentarLinha(gradeInativos,
                         {i.deitem, i.undven, i.ultimaVenda.toString(u"dd/MM/yyyy"_s), i.valcmp.toString(2),
                          i.custo.toString(2), i.preco.toString(2), i.markup.toString(2),
                          texto::quantidade(i.sldAtual, 2), i.dataUltEnt.toString(u"dd/MM/yyyy"_s), i.mrcitem,
                          QString::number(i.cditem)});
    }
}

// Picks the table and the returned column by comparing the field's pointer; a field without a
// lookup returns before the search is opened.
void TF_ConsGiroItens::Procurar(QLineEdit *campo)
{
    shell::PedidoDeConsulta p;
    if (campo == cbemp) {
        p.tabela = u"t_emp"_s;
        p.campos = {u"deemp"_s, u"cdemp"_s};
        p.titulos = {u"Empresa"_s, u"Código"_s};
        p.campoRetorno = u"cdemp"_s;
    } else if (campo == forn) {
        p = ConsultaDeFornecedores();
    } else if (campo == Edit1) {
        p.tabela = u"t_itens"_s;
        p.campos = {u"deitem"_s, u"mrcitem"_s, u"cditem"_s};
        p.titulos = {u"Nome"_s, u"Fabricante"_s, u"Código"_s};
        p.campoRetorno = u"cditem"_s;
    } else {
        return;
    }
    EscolherNaConsulta(m_contexto, p, campo);
}

// Checks the company or supplier code when its field is left. Text that isn't a number and a code
// whose name is missing or blank both lead to the offer to search; a blank field is accepted, as
// it means no filter.
void TF_ConsGiroItens::conferirCodigo(QLineEdit *campo)
{
    const QString t = campo->text().trimmed();
    if (t.isEmpty() || m_conferindo)
        return;
    const bool loja = campo == cbemp;
    bool existe = false;
    try {
        bool ok = false;
        const qint64 codigo = t.toLongLong(&ok);
        if (ok) {
            ListasDoEstoque listas(m_contexto.DM().Conexao());
            const std::optional<QString> nome = loja ? listas.NomeDaEmpresa(codigo) : listas.NomeDoFornecedor(codigo);
            existe = !nome.value_or(QString()).trimmed().isEmpty();
        }
    } catch (const Error &e) {
        // When the database can't answer, the code is neither accepted nor refused: the error is
        // shown and the question is skipped.
        MensagemDoErro(e);
        return;
    }
    if (existe)
        return;
    // Asked once per leave: the lookup and the focus coming back end the
    // edit again.
    m_conferindo = true;
    if (MensagemSimNao(loja ? u"Código da empresa inválido! Pesquisar o correto? "_s
                            : u"Código do fornecedor inválido! Pesquisar o correto?"_s) == 1)
        Procurar(campo);
    // The focus returns to the field whatever the answer was, and the flag is lowered only after
    // that.
    campo->setFocus();
    m_conferindo = false;
}

bool TF_ConsGiroItens::eventFilter(QObject *watched, QEvent *event)
{
    const bool grade = watched == gradeGeral || watched == gradeInativos;
    // An index of 0 is the blank entry and -1 an empty list; both mean no group. Consuming the
    // event keeps the list from opening on a click, and the focus goes to the group instead.
    if (watched == cbsubgru && (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) &&
        cbgru->currentIndex() <= 0) {
        MensagemOK(u"É preciso escolher um grupo para depois escolher um subgrupo!"_s);
        cbgru->setFocus();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *k = static_cast<QKeyEvent *>(event);
    // The three watched objects named here are line edits, which is what makes the cast below
    // valid.
    if (k->key() == Qt::Key_F2 && (watched == cbemp || watched == forn || watched == Edit1)) {
        Procurar(static_cast<QLineEdit *>(watched));
        return true;
    }
    // Delete in a grid exports it, like "Excel" and "Excluir".
    if (grade && k->key() == Qt::Key_Delete) {
        Excel();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TF_ConsGiroItens::Imprimir()
{
    try {
        // The report takes the whole list, not only the pages shown.
        while (!m_fimDaLista)
            MaisUmaPagina();
        CabecalhoDoGiro c{m_filtro.inicio, m_filtro.fim, cbgru->currentText(), cbemp->text(), forn->text()};
        // The report follows the visible tab and uses the stored rows, not the cells. The summary
        // option applies to the general list alone.
        std::unique_ptr<report::Report> r = PageControl1->currentIndex() == 0
                                                ? RelatorioDoGiro(c, m_geral, chkResumido->isChecked(), chkZebrado->isChecked())
                                                : RelatorioDosInativos(c, m_inativos, chkZebrado->isChecked());
        AbrirArquivoGravado(report::GravarRelatorioNaHome(r->build()));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Hands over the visible tab's grid with the pages loaded so far; unlike Imprimir(), it doesn't
// fetch the remaining ones first.
void TF_ConsGiroItens::Excel()
{
    m_contexto.Dialogos().ParaExcel(PageControl1->currentIndex() == 0 ? *gradeGeral : *gradeInativos);
}

} // namespace vx::stock
