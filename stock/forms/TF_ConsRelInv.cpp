/*
 * Runs the stock inventory screen, with a filtered, paged listing on one tab and the movements of
 * a period on the other. Consultar() and ConsultarMovimentado() turn the controls into a filter
 * and load it into the models qinv and qmov, whose signals then update totals, balances and error
 * messages. Printing and exporting repeat the consultation first and do their work in the callback
 * of LerTudo(). Prices pass through two gates: permitidos() holds the user's rights, and precos()
 * narrows them to the ticked boxes.
 */
#include "stock/forms/TF_ConsRelInv.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TStyles.h"
#include "core/util/Clock.h"
#include "core/util/Documents.h"
#include "core/util/Error.h"
#include "stock/forms/CamposDeCodigo.h"
#include "stock/forms/CamposDoEstoque.h"
#include "stock/inventory/ImpressosDaConsulta.h"
#include "stock/inventory/RelatoriosDoEstoque.h"
#include "stock/products/ConsultasDoCadastroDeProdutos.h"
#include "stock/products/ListasDoEstoque.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

// The rights behind the four prices. permitidos() asks for them to choose columns and sums, and
// showEvent() to enable the matching boxes.
const QString TF_ConsRelInv::DireitoCompra = u"InventarioGerencialVerPrecoCompra1"_s;
const QString TF_ConsRelInv::DireitoCusto = u"InventarioGerencialVerPrecoCusto1"_s;
const QString TF_ConsRelInv::DireitoMinimo = u"InventarioGerencialVerPrecoMinimo1"_s;
const QString TF_ConsRelInv::DireitoVenda = u"InventarioGerencialVerPrecoVenda1"_s;
// Rows per page for both models. It is read when the constructor creates them, so a new value only
// reaches screens built afterwards.
int TF_ConsRelInv::TamanhoDaPagina = 200;

namespace {

using F = FormatoDaColuna;


// The leading digits of a list entry ("003 - LOJA"); none for the blank one.
std::optional<qint64> codigo(const QComboBox *c)
{
    // "003 - LOJA" is cut at the first blank to "003" and gives 3. The blank entry gives an empty
    // text, which fails to parse and means no filter, whereas "00000 - ..." gives a real code 0.
    bool ok = false;
    const qint64 n = c->currentText().section(u' ', 0, 0).toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// Rebuilds a list as a blank entry, then the fixed entries of `primeiros`, then the rows read. The
// blank one has to stay at index 0, because an index above 0 is taken as "something chosen" when
// printing. Code 3 with three digits and the description "LOJA " becomes "003 - LOJA", the shape
// codigo() parses.
void preencher(QComboBox *c, const QList<CodigoEDescricao> &linhas, int digitos, const QStringList &primeiros = {})
{
    c->clear();
    c->addItem(QString());
    c->addItems(primeiros);
    for (const CodigoEDescricao &l : linhas)
        c->addItem(u"%1 - %2"_s.arg(l.codigo, digitos, 10, QChar(u'0')).arg(l.descricao.trimmed()));
}

QString dinheiro(const QVariant &v)
{
    return ModeloPaginado::Formatar(v, F::Dinheiro);
}

} // namespace

// Builds both tabs, then the connections, then the keyboard order. The models have to exist before
// they are connected, and each grid gets its model first because setModel() also gives the view a
// new selection model.
TF_ConsRelInv::TF_ConsRelInv(shell::IContextoDoMenu &contexto, QWidget *parent) : QWidget(parent), m_contexto(contexto)
{
    setObjectName(u"TF_ConsRelInv"_s);
    setWindowTitle(u"Inventário de Estoque"_s);
    auto *raiz = new QVBoxLayout(this);
    PageControl1 = Nomeado<QTabWidget>(this, "PageControl1");
    raiz->addWidget(PageControl1);

    // "Geral".
    auto *geral = new QWidget;
    auto *v = new QVBoxLayout(geral);
    // The theme: the screen in its background colour, the filters' panel
    // and the totals' one in its secondary colour.
    const TStyles &tema = contexto.EstiloAtual();
    ui::controles::pintarFundo(this, tema.BackgroundColor);
    QFrame *Panel1 = ui::controles::faixa(geral, "Panel1", tema.SecondaryColor);
    QFrame *Panel2 = ui::controles::faixa(geral, "Panel2", tema.SecondaryColor);
    // Their captions in white, to be read on the theme's dark colour.
    if (tema.SecondaryColor.isValid())
        for (QFrame *painel : {Panel1, Panel2}) {
            QPalette p = painel->palette();
            p.setColor(QPalette::WindowText, Qt::white);
            painel->setPalette(p);
        }
    auto *filtrosDoPainel = new QVBoxLayout(Panel1);
    v->addWidget(Panel1);
    edtcod = Nomeado<QLineEdit>(geral, "edtcod");
    edtdesc = Nomeado<QLineEdit>(geral, "edtdesc");
    cbemp = Nomeado<QComboBox>(geral, "cbemp");
    cbfab = Nomeado<QComboBox>(geral, "cbfab");
    cbgru = Nomeado<QComboBox>(geral, "cbgru");
    cbfor = Nomeado<QComboBox>(geral, "cbfor");
    CbSubGru = Nomeado<QComboBox>(geral, "CbSubGru");
    CbFamilia = Nomeado<QComboBox>(geral, "CbFamilia");
    auto *g = new QGridLayout;
    const QList<std::pair<QString, QWidget *>> campos{
        {u"Código"_s, edtcod},      {u"Descrição"_s, edtdesc}, {u"Empresa"_s, cbemp},      {u"Fabricante"_s, cbfab},
        {u"Grupo"_s, cbgru},        {u"Sub Grupo"_s, CbSubGru}, {u"Familia"_s, CbFamilia}, {u"Fornecedor"_s, cbfor}};
    btF2Codigo = new QPushButton(u"F2"_s, geral);
    btF2Codigo->setObjectName(u"btF2Codigo"_s);
    // Without a focus policy a click on the button leaves the focus where it was, so using it does
    // not count as leaving the code box.
    btF2Codigo->setFocusPolicy(Qt::NoFocus);
    for (int i = 0; i < campos.size(); ++i) {
        // Four filters to a line, each line taking two grid rows, caption above box. The sixth
        // filter (i = 5) has its caption at row 2, column 1 and its box at row 3, column 1.
        g->addWidget(new QLabel(campos.at(i).first), i / 4 * 2, i % 4);
        if (campos.at(i).second == edtcod) {
            auto *codigoComBotao = new QHBoxLayout;
            codigoComBotao->addWidget(edtcod, 1);
            codigoComBotao->addWidget(btF2Codigo);
            g->addLayout(codigoComBotao, i / 4 * 2 + 1, i % 4);
        } else {
            g->addWidget(campos.at(i).second, i / 4 * 2 + 1, i % 4);
        }
    }
    filtrosDoPainel->addLayout(g);
    auto *opcoes = new QHBoxLayout;
    opcoes->addWidget(new QLabel(u" Mostrar: "_s));
    // Takes the member pointer by reference, so the new box is stored in the member itself; the
    // name is what findChild() can look it up by.
    auto caixa = [geral, opcoes](QCheckBox *&c, const char *nome, const QString &texto) {
        c = new QCheckBox(texto, geral);
        c->setObjectName(QString::fromLatin1(nome));
        opcoes->addWidget(c);
    };
    caixa(compra, "compra", u"Preço de Compra"_s);
    caixa(custo, "custo", u"Preço de Custo"_s);
    caixa(venda, "venda", u"Preço de Venda"_s);
    caixa(minimo, "minimo", u"Preço Mínimo"_s);
    for (const auto &[nome, t] : {std::pair{"rbComSaldo", u"Com Saldo"_s}, std::pair{"rbSemSaldo", u"Sem Saldo"_s},
                                  std::pair{"rbAmbos", u"Ambos"_s}, std::pair{"rbEstoqueMinimo", u"Estoque Mínimo"_s},
                                  std::pair{"rbSaldoNegativo", u"Saldo Negativo"_s}}) {
        auto *r = new QRadioButton(t, geral);
        r->setObjectName(QString::fromLatin1(nome));
        // The position in this list is the value: Consultar() casts it to inventario::Saldos and
        // totais() indexes it by that enum. A button added or moved here needs the same change
        // there.
        saldos << r;
        opcoes->addWidget(r);
    }
    // The buttons share one parent and so exclude each other. One is checked from the start, so
    // that the loop in Consultar() always finds a choice.
    saldos.first()->setChecked(true);
    filtrosDoPainel->addLayout(opcoes);
    auto *opcoes2 = new QHBoxLayout;
    auto caixa2 = [geral, opcoes2](QCheckBox *&c, const char *nome, const QString &texto) {
        c = new QCheckBox(texto, geral);
        c->setObjectName(QString::fromLatin1(nome));
        opcoes2->addWidget(c);
    };
    caixa2(CheckBox1, "CheckBox1", u"Mostrar itens desativados"_s);
    caixa2(CheckBox2, "CheckBox2", u"Itens somente desta empresa"_s);
    caixa2(CheckBox3, "CheckBox3", u"Mostrar somente desativados"_s);
    lbSaldoTotal = Nomeado<QLabel>(geral, "lbSaldoTotal");
    lbSaldoLocal = Nomeado<QLabel>(geral, "lbSaldoLocal");
    opcoes2->addStretch();
    opcoes2->addWidget(new QLabel(u"Saldo Total:"_s));
    opcoes2->addWidget(lbSaldoTotal);
    opcoes2->addWidget(new QLabel(u"Saldo Local:"_s));
    opcoes2->addWidget(lbSaldoLocal);
    filtrosDoPainel->addLayout(opcoes2);
    grade = GradeDeConsulta(geral, "grade");
    // The first text of each entry is the field name, by which the rest of the class finds a
    // column to hide, print or export. Positions are not used for this model, so columns can be
    // reordered, but a renamed field has to be renamed in those places too.
    qinv = new ModeloPaginado(
        contexto.DM().Conexao().info(),
        // The columns in the listing's own order.
        {{u"CODIGO"_s, u"Código"_s, F::Inteiro},
         {u"DESCRICAO"_s, u"Descrição"_s},
         {u"UND"_s, u"Und"_s},
         {u"MARCA"_s, u"Marca"_s},
         {u"CDFOR"_s, u"Fornecedor"_s, F::Inteiro},
         {u"DEFOR"_s, u"Nome do Fornecedor"_s},
         {u"EMINITEM"_s, u"Est. Min."_s, F::Quantidade},
         {u"DATAULTENT"_s, u"Última Entrada"_s, F::DataLonga},
         {u"CUSTO"_s, u"Custo"_s, F::Dinheiro},
         {u"PRECO"_s, u"Preço"_s, F::Dinheiro},
         {u"SALDOEMP"_s, u"Saldo"_s, F::Dinheiro},
         {u"TOTALCMP"_s, u"Total Compra"_s, F::Dinheiro},
         {u"TOTALCUS"_s, u"Total Custo"_s, F::Dinheiro},
         {u"TOTALMIN"_s, u"Total Mínimo"_s, F::Dinheiro},
         {u"TOTALVEN"_s, u"Total Venda"_s, F::Dinheiro},
         {u"COD_DO_FAB"_s, u"Referência"_s},
         {u"ATIVOPROD"_s, u"Ativo"_s},
         {u"SLDATUAL"_s, u"Saldo Total"_s, F::Quantidade},
         {u"VALCMP"_s, u"Compra"_s, F::Dinheiro},
         {u"PRECOMIN"_s, u"Mínimo"_s, F::Dinheiro}},
        TamanhoDaPagina, this);
    grade->setModel(qinv);
    v->addWidget(grade, 1);
    auto *rodape = new QHBoxLayout;
    auto total = [geral, rodape](QLabel *&l, const char *nome, const QString &titulo) {
        rodape->addWidget(new QLabel(titulo));
        l = Nomeado<QLabel>(geral, nome);
        rodape->addWidget(l);
    };
    total(lbItens, "lbItens", u"Itens: "_s);
    total(lbCompra, "lbCompra", u"Total Compra: "_s);
    total(lbCusto, "lbCusto", u"Total Custo: "_s);
    total(lbMinimo, "lbMinimo", u"Total Mínimo: "_s);
    total(lbVenda, "lbVenda", u"Total Venda: "_s);
    total(lbSaldo, "lbSaldo", u"Saldo Total: "_s);
    rodape->addStretch();
    btConsultar = new QPushButton(u"Consultar"_s, geral);
    btImprimir = new QPushButton(u"Imprimir"_s, geral);
    btImprimir->setToolTip(u"Imprimir"_s);
    btExcel = new QPushButton(u"Excel"_s, geral);
    btExcel->setToolTip(u"Exportar para o excel"_s);
    btSair = new QPushButton(u"Sair"_s, geral);
    btSair->setToolTip(u"Sair"_s);
    for (QPushButton *b : {btConsultar, btImprimir, btExcel, btSair})
        rodape->addWidget(b);
    auto *totaisDoPainel = new QVBoxLayout(Panel2);
    totaisDoPainel->addLayout(rodape);
    v->addWidget(Panel2);
    PageControl1->addTab(geral, u"Geral"_s);

    // "Movimentado".
    auto *mov = new QWidget;
    auto *vm = new QVBoxLayout(mov);
    edtEmpMov = Nomeado<QLineEdit>(mov, "edtEmpMov");
    iniMov = Nomeado<QLineEdit>(mov, "iniMov");
    fimMov = Nomeado<QLineEdit>(mov, "fimMov");
    iniMov->setInputMask(u"99/99/9999"_s);
    fimMov->setInputMask(u"99/99/9999"_s);
    cbOrdem = Nomeado<QComboBox>(mov, "cbOrdem");
    // The index of the entry is cast to the filter's Ordem in ConsultarMovimentado(), so the order
    // of these texts carries meaning.
    cbOrdem->addItems({u"Data"_s, u"Status"_s, u"Qtde"_s});
    auto *gm = new QGridLayout;
    const QList<std::pair<QString, QWidget *>> camposMov{
        {u"Empresa"_s, edtEmpMov}, {u"Período de"_s, iniMov}, {u"até"_s, fimMov}, {u"Ordem"_s, cbOrdem}};
    for (int i = 0; i < camposMov.size(); ++i) {
        gm->addWidget(new QLabel(camposMov.at(i).first), 0, i);
        gm->addWidget(camposMov.at(i).second, 1, i);
    }
    vm->addLayout(gm);
    gradeMov = GradeDeConsulta(mov, "gradeMov");
    // This model is also read by position: the printed report takes columns 0, 1, 3, 4 and 5, and
    // the export lists 0 to 6. Inserting or moving a column means adjusting both.
    qmov = new ModeloPaginado(contexto.DM().Conexao().info(),
                              {{u"CDEMP"_s, u"Emp"_s, F::Inteiro}, {u"CDITEM"_s, u"Código"_s, F::Inteiro},
                               {u"DEITEM"_s, u"Descrição"_s}, {u"ENTRADAS"_s, u"Entradas"_s, F::Quantidade},
                               {u"SAIDAS"_s, u"Saidas"_s, F::Quantidade}, {u"DATA"_s, u"Data"_s, F::Data},
                               {u"CUSTO"_s, u"Custo"_s, F::Dinheiro}},
                              TamanhoDaPagina, this);
    gradeMov->setModel(qmov);
    vm->addWidget(gradeMov, 1);
    btVisualizar = new QPushButton(u"Visualizar"_s, mov);
    btExcelMov = new QPushButton(u"Excel"_s, mov);
    auto *bm = new QHBoxLayout;
    bm->addStretch();
    bm->addWidget(btVisualizar);
    bm->addWidget(btExcelMov);
    vm->addLayout(bm);
    PageControl1->addTab(mov, u"Movimentado"_s);

    connect(btConsultar, &QPushButton::clicked, this, [this] { Consultar(); });
    connect(btF2Codigo, &QPushButton::clicked, this, [this] { consultarProduto(); });
    connect(btImprimir, &QPushButton::clicked, this, [this] { Imprimir(); });
    connect(btExcel, &QPushButton::clicked, this, [this] { Exportar(); });
    connect(btSair, &QPushButton::clicked, this, [this] {
        close();
    });
    connect(btVisualizar, &QPushButton::clicked, this, [this] { VisualizarMovimentado(); });
    connect(btExcelMov, &QPushButton::clicked, this, [this] { ExportarMovimentado(); });
    connect(qinv, &ModeloPaginado::TotaisLidos, this, [this](const QVariantList &t) { totais(t); });
    for (ModeloPaginado *m : {qinv, qmov})
        connect(m, &ModeloPaginado::Falhou, this, [](const QString &texto) { MensagemOK(texto); });
    // Shows the balances of the current row. With no current row the index is -1 and both labels
    // are emptied.
    auto saldosDaLinha = [this] {
        const int l = grade->currentIndex().row();
        auto saldo = [&](const QString &campo) {
            return l < 0 ? QString() : ModeloPaginado::Formatar(qinv->valor(l, campo), F::Quantidade);
        };
        lbSaldoTotal->setText(saldo(u"SLDATUAL"_s));
        lbSaldoLocal->setText(saldo(u"SALDOEMP"_s));
    };
    // Connected after setModel(), which replaced the selection model; a connection made earlier
    // would listen to the old one.
    connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, saldosDaLinha);
    // A new listing starts on its first product, whose balances the labels
    // show; until it is read, and when it is empty, they show none.
    connect(qinv, &QAbstractItemModel::modelReset, this, saldosDaLinha);
    // Selects the first row only while nothing is current, so pages read later while scrolling do
    // not pull the user back to the top.
    connect(qinv, &ModeloPaginado::PaginaLida, this, [this] {
        if (!grade->currentIndex().isValid() && qinv->rowCount() > 0)
            grade->setCurrentIndex(qinv->index(0, 0));
    });
    // Sub group and family depend on the group, so a new group empties both; eventFilter() fills
    // them again when they are entered.
    connect(cbgru, &QComboBox::currentIndexChanged, this, [this] {
        CbSubGru->clear();
        CbFamilia->clear();
    });
    connect(CbSubGru, &QComboBox::currentIndexChanged, this, [this] { CbFamilia->clear(); });
    // These lists are refilled on focus by eventFilter(); the code box is watched for F2.
    for (QComboBox *c : {cbgru, cbfor, CbSubGru, CbFamilia})
        c->installEventFilter(this);
    edtcod->installEventFilter(this);
    // Runs on Enter or on leaving the box. An empty code is ignored and leaves the description
    // alone; a text that is no number is looked up as 0, since toLongLong() returns 0 for it.
    connect(edtcod, &QLineEdit::editingFinished, this, [this] {
        const QString t = edtcod->text().trimmed();
        if (t.isEmpty())
            return;
        try {
            const std::optional<QString> d =
                ListasDoEstoque(m_contexto.DM().Conexao()).DescricaoDoProduto(t.toLongLong());
            if (!d)
                MensagemSimNao(u"  Código Inválido !! "_s);
            else
                edtdesc->setText(d->trimmed());
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    });
    // Tab, and Enter in every filter, follow the filters as they are laid
    // out: the lists row by row, then the boxes of what is shown.
    QList<QWidget *> filtros{edtcod, edtdesc, cbemp, cbfab, cbgru, CbSubGru, CbFamilia, cbfor, compra, custo, venda,
                             minimo};
    for (QRadioButton *r : std::as_const(saldos))
        filtros << r;
    filtros << CheckBox1 << CheckBox2 << CheckBox3;
    // Chains each filter to the one before it, because setTabOrder() only ties two widgets at a
    // time.
    for (int i = 1; i < filtros.size(); ++i)
        QWidget::setTabOrder(filtros.at(i - 1), filtros.at(i));
    // Added after the tab chain was made: the boxes of the second tab take part in the Enter order
    // only, and keep the Tab order of their creation.
    filtros << edtEmpMov << iniMov << fimMov << cbOrdem;
    ui::TeclasDaTela::de(this).enterAvanca(filtros);
    AplicaEstiloNasGrades(this);
}

TF_ConsRelInv::~TF_ConsRelInv()
{
    // Done in the destructor's body, while the members still exist. The child widgets are deleted
    // later, by the QWidget destructor, when a signal from one of them could reach a lambda that
    // uses members already gone.
    DesligarCamposAoDestruir(this);
}

void TF_ConsRelInv::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Rights and lists are set up once, at the first real opening, so showing the screen again
    // keeps the filters the user left.
    if (!ui::AberturaDaJanela(event) || m_aberta)
        return;
    // Set before the lists are read: a failed read gives its message once and is not repeated at
    // each later show.
    m_aberta = true;
    const shell::DireitosDoUsuario &d = m_contexto.Direitos();
    // This only enables or disables the boxes. What is shown does not rely on it, as precos()
    // checks the right together with the tick.
    compra->setEnabled(d.possui(DireitoCompra));
    custo->setEnabled(d.possui(DireitoCusto));
    minimo->setEnabled(d.possui(DireitoMinimo));
    venda->setEnabled(d.possui(DireitoVenda));
    preencherListas();
}

// One try covers all the lists, so an error leaves those after it unfilled. Companies get three
// digits and the other codes five; manufacturers are plain names, since the filter compares their
// text and not a code.
void TF_ConsRelInv::preencherListas()
{
    try {
        Session &s = m_contexto.DM().Conexao();
        ConsultasDoCadastroDeProdutos consultas(s);
        preencher(cbfor, consultas.FornecedoresPorNome(), 5);
        preencher(cbgru, consultas.GruposPorDescricao(), 5);
        cbfab->clear();
        cbfab->addItem(QString());
        cbfab->addItems(ListasDoEstoque(s).FabricantesAparados());
        preencher(cbemp, consultas.EmpresasPorNomeFantasia(), 3);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Handles F2 in the code box and refills the dependent lists as they receive the focus.
bool TF_ConsRelInv::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress && objeto == edtcod &&
        static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F2) {
        consultarProduto();
        // The key was used up by the lookup, so the line edit does not get it as well.
        return true;
    }
    if (evento->type() == QEvent::FocusIn) {
        try {
            ConsultasDoCadastroDeProdutos consultas(m_contexto.DM().Conexao());
            // Each list is filled afresh as it is entered; the current entry stays.
            auto refazer = [](QComboBox *c, const std::function<void()> &encher) {
                const QString atual = c->currentText();
                // Without the blocker, rebuilding the group list would fire currentIndexChanged
                // and wipe the sub group and family just because the user passed through the box.
                const QSignalBlocker b(c);
                encher();
                // findText() gives -1 for an entry that is no longer listed; the lower bound of 0
                // turns that into the blank entry.
                c->setCurrentIndex(std::max(0, c->findText(atual)));
            };
            if (objeto == cbgru)
                refazer(cbgru, [&] {
                    // The extra entry has code 0. codigo() returns it as a value, so it reaches
                    // the filter as group 0 and is not mistaken for the blank entry, which sets no
                    // filter.
                    preencher(cbgru, consultas.GruposPorDescricao(), 5, {u"00000 - ITENS SEM GRUPOS RELACIONADOS"_s});
                });
            else if (objeto == cbfor)
                refazer(cbfor, [&] {
                    preencher(cbfor, consultas.FornecedoresPorNome(), 5,
                              {u"00000 - ITENS SEM FORNECEDORES RELACIONADOS"_s});
                });
            else if (objeto == CbSubGru && codigo(cbgru))
                refazer(CbSubGru, [&] {
                    // Reached only with a group chosen, so the dereference is valid; without one
                    // the list is not refilled. The family list depends on the sub group in the
                    // same way.
                    preencher(CbSubGru, consultas.SubgruposComDescricao(*codigo(cbgru)), 5);
                });
            else if (objeto == CbFamilia && codigo(CbSubGru))
                refazer(CbFamilia, [&] {
                    preencher(CbFamilia, consultas.FamiliasComDescricao(*codigo(CbSubGru)), 5);
                });
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    }
    // Focus events are passed on even after a refill, so the combo box still handles its own
    // focus.
    return QWidget::eventFilter(objeto, evento);
}

// Opens the general lookup on t_itens and takes back the value of cditem, the return field. A
// cancelled lookup leaves code and description as they were.
void TF_ConsRelInv::consultarProduto()
{
    shell::PedidoDeConsulta p;
    p.campos = {u"deitem"_s, u"mrcitem"_s, u"cditem"_s};
    p.titulos = {u"Descrição"_s, u"Marca"_s, u"Código"_s};
    p.tabela = u"t_itens"_s;
    p.campoRetorno = u"cditem"_s;
    const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
    if (r.escolhido()) {
        // Setting the text does not by itself fetch the description; that lookup hangs on
        // editingFinished, which comes from leaving the box or pressing Enter.
        edtcod->setText(r.valor);
        edtdesc->setFocus();
    }
}

// A price counts here only when it is both ticked and permitted. Someone with the cost right but
// the box clear gets false, and so does a ticked box without the right.
inventario::PrecosVisiveis TF_ConsRelInv::precos() const
{
    const inventario::PrecosVisiveis p = permitidos();
    return {compra->isChecked() && p.compra, custo->isChecked() && p.custo, minimo->isChecked() && p.minimo,
            venda->isChecked() && p.venda};
}

inventario::PrecosVisiveis TF_ConsRelInv::permitidos() const
{
    const shell::DireitosDoUsuario &d = m_contexto.Direitos();
    // The values are matched to the members by position, in the order purchase, cost, minimum,
    // sale, which precos() has to follow too.
    return {d.possui(DireitoCompra), d.possui(DireitoCusto), d.possui(DireitoMinimo), d.possui(DireitoVenda)};
}

// Collects the filters, hides the columns the user has no right to, reads the company's documents
// and loads the listing. False means an Error was shown and callers have to stop; true means the
// query was handed to qinv.
bool TF_ConsRelInv::Consultar()
{
    inventario::FiltroDoInventario f;
    // Blank lists give no value and so no restriction. The product code is not part of the filter:
    // it acts only through the description it fills in.
    f.empresa = codigo(cbemp);
    f.grupo = codigo(cbgru);
    f.subgrupo = codigo(CbSubGru);
    f.familia = codigo(CbFamilia);
    f.fornecedor = codigo(cbfor);
    f.fabricante = cbfab->currentText();
    f.descricao = edtdesc->text();
    // The index of the checked button is the enum value, so the second button gives Saldos(1).
    for (int i = 0; i < saldos.size(); ++i)
        if (saldos.at(i)->isChecked())
            f.saldos = static_cast<inventario::Saldos>(i);
    f.mostrarDesativados = CheckBox1->isChecked();
    f.somenteDestaEmpresa = CheckBox2->isChecked();
    f.somenteDesativados = CheckBox3->isChecked();
    // Every price the user may see is listed and summed; the boxes choose
    // which sums are shown and what is printed.
    f.precos = permitidos();
    // Row k of this table belongs to visiveis[k], each row naming a price and its total. Without
    // the cost right, CUSTO and TOTALCUS are both hidden; fields outside the table are left as
    // they are.
    const QStringList ocultas[] = {{u"VALCMP"_s, u"TOTALCMP"_s}, {u"CUSTO"_s, u"TOTALCUS"_s},
                                   {u"PRECOMIN"_s, u"TOTALMIN"_s}, {u"PRECO"_s, u"TOTALVEN"_s}};
    const bool visiveis[] = {f.precos.compra, f.precos.custo, f.precos.minimo, f.precos.venda};
    for (int i = 0; i < qinv->Colunas().size(); ++i)
        for (int k = 0; k < 4; ++k)
            if (ocultas[k].contains(qinv->Colunas().at(i).campo))
                grade->setColumnHidden(i, !visiveis[k]);
    try {
        // Emptied first, so a listing of all companies, or of one without documents on record,
        // does not print the numbers of the company consulted before.
        m_cnpj.clear();
        m_ie.clear();
        if (f.empresa) {
            const std::optional<DocumentosDaEmpresa> documentos =
                ConsultasDoCadastroDeProdutos(m_contexto.DM().Conexao()).DocumentosDe(*f.empresa);
            if (documentos) {
                // Drops everything that is not a digit, so "12.345-6" becomes "123456"; the first
                // number is then formatted anew, while the second is printed as bare digits.
                auto digitos = [](QString t) { return t.remove(QRegularExpression(u"\\D"_s)); };
                m_cnpj = FormataCpfCnpj(digitos(documentos->cnpj));
                m_ie = digitos(documentos->ie);
            }
        }
        qinv->Carregar(inventario::Inventario(m_contexto.DM().Conexao(), f));
        return true;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
}

// The sums arrive by position: 0 purchase, 1 cost, 2 minimum, 3 sale, 4 balance and 5 the number
// of items. The query behind qinv has to deliver them in that order. value() gives an empty
// variant for a position that is missing, so a short list does not crash.
void TF_ConsRelInv::totais(const QVariantList &t)
{
    lbItens->setText(ModeloPaginado::Formatar(t.value(5), F::Inteiro));
    lbSaldo->setText(dinheiro(t.value(4)));
    // Uses the ticked prices, as these labels follow the boxes, unlike the grid's columns, which
    // follow the rights alone.
    const inventario::PrecosVisiveis p = precos();
    // Without stock the values are not summed: nothing to value.
    const bool semValor = saldos.at(int(inventario::Saldos::SemSaldo))->isChecked() ||
                          saldos.at(int(inventario::Saldos::SaldoNegativo))->isChecked();
    auto mostrar = [&](QLabel *l, bool visivel, int i) {
        if (visivel)
            l->setText(semValor ? u"0,00"_s : dinheiro(t.value(i)));
    };
    mostrar(lbCompra, p.compra, 0);
    mostrar(lbCusto, p.custo, 1);
    mostrar(lbMinimo, p.minimo, 2);
    mostrar(lbVenda, p.venda, 3);
}

void TF_ConsRelInv::Imprimir()
{
    // A failed consultation prints and exports nothing, not the last one.
    if (!Consultar())
        return;
    // The model may hold only the pages scrolled to so far, so the rows are walked in the callback
    // and not right after Consultar(). The labels filled by totais() are read there as well.
    qinv->LerTudo([this] {
        const inventario::PrecosVisiveis p = precos();
        consulta::RelatorioEmColunas r;
        r.titulo = u"Inventário de Estoque"_s;
        r.paisagem = true;
        r.zebra = QColor(192, 192, 192); // silver, after a white first row
        r.emissao = m_contexto.Relogio().now();
        r.filtros = {u"Empresa:  "_s + (cbemp->currentIndex() > 0 ? cbemp->currentText() : u"<Todas>"_s),
                     u"CNPJ: "_s + m_cnpj + u"   I.E: "_s + m_ie,
                     QLocale(QLocale::Portuguese, QLocale::Brazil).toString(r.emissao.date(), QLocale::LongFormat)};
        // With a company chosen the report prints its own balance; otherwise it prints the balance
        // over all. Index 0 is the blank entry, hence the test for more than 0.
        const bool porEmpresa = cbemp->currentIndex() > 0;
        // campos and r.colunas run in parallel: the n-th heading stands over the n-th field.
        // Whatever is appended to one has to be appended to the other, as the blocks below do.
        // With purchase and sale ticked and the sale right held, the 7 fixed columns grow to 10.
        QList<std::pair<QString, F>> campos{{u"CODIGO"_s, F::Inteiro},
                                            {u"DESCRICAO"_s, F::Texto},
                                            {porEmpresa ? u"SALDOEMP"_s : u"SLDATUAL"_s, F::Dinheiro},
                                            {u"UND"_s, F::Texto},
                                            {u"EMINITEM"_s, F::Quantidade},
                                            {u"MARCA"_s, F::Texto},
                                            {u"COD_DO_FAB"_s, F::Texto}};
        r.colunas = {{u"Código"_s, 14}, {u"Descrição"_s, 70},  {u"Saldo"_s, 16, true}, {u"Und"_s, 10},
                     {u"Est. Min."_s, 14, true}, {u"Fabricante"_s, 30}, {u"Referência"_s, 22}};
        // Each ticked and permitted price adds its heading and its field together, in the order
        // purchase, cost, minimum, sale.
        for (auto [visivel, titulo, campo] :
             {std::tuple{p.compra, u"Vlr-Compra"_s, u"VALCMP"_s}, std::tuple{p.custo, u"Vlr-Custo"_s, u"CUSTO"_s},
              std::tuple{p.minimo, u"Vlr-Mínimo"_s, u"PRECOMIN"_s}, std::tuple{p.venda, u"Vlr-Venda"_s, u"PRECO"_s}})
            if (visivel) {
                r.colunas << consulta::ColunaDoRelatorio{titulo, 16, true};
                campos << std::pair{campo, F::Dinheiro};
            }
        // The row's sale total is printed to whoever may see the sale price,
        // ticked or not; the boxes choose only the prices printed beside it.
        if (permitidos().venda) {
            r.colunas << consulta::ColunaDoRelatorio{u"Total Venda"_s, 18, true};
            campos << std::pair{u"TOTALVEN"_s, F::Dinheiro};
        }
        for (int l = 0; l < qinv->rowCount(); ++l) {
            QStringList linha;
            // Formats each value by the format paired with its field here, which may differ from
            // the grid's.
            for (const auto &[campo, formato] : campos)
                linha << ModeloPaginado::Formatar(qinv->valor(l, campo), formato);
            r.linhas << linha;
        }
        // The sums are taken from the labels and not added up again, so the report ends with the
        // same figures as the screen.
        QString resumo = u"Totais   Itens: %1   Saldo: %2"_s.arg(lbItens->text(), lbSaldo->text());
        if (p.compra)
            resumo += u"   Compra: "_s + lbCompra->text();
        if (p.custo)
            resumo += u"   Custo: "_s + lbCusto->text();
        if (p.minimo)
            resumo += u"   Mínimo: "_s + lbMinimo->text();
        if (p.venda)
            resumo += u"   Venda: "_s + lbVenda->text();
        r.resumo = {resumo};
        VisualizarRelatorio(m_contexto, r);
    });
}

void TF_ConsRelInv::Exportar()
{
    // A failed consultation prints and exports nothing, not the last one.
    if (!Consultar())
        return;
    qinv->LerTudo([this] {
        // The export goes by the rights alone; the price boxes play no part in it.
        const inventario::PrecosVisiveis p = permitidos();
        QList<int> colunas;
        for (int i = 0; i < qinv->Colunas().size(); ++i) {
            const QString &c = qinv->Colunas().at(i).campo;
            // Leaves out the cost, the sale price and the sale total for a user without the
            // matching right.
            if ((c == u"CUSTO"_s && !p.custo) || ((c == u"PRECO"_s || c == u"TOTALVEN"_s) && !p.venda))
                continue;
            // Only the fields named here are exported, so a column added to the model stays out
            // until it is listed. The columns come out in the model's order, not in that of this
            // list.
            if (QStringList{u"CODIGO"_s, u"DESCRICAO"_s, u"UND"_s, u"MARCA"_s, u"CUSTO"_s, u"PRECO"_s, u"SALDOEMP"_s,
                            u"TOTALVEN"_s, u"SLDATUAL"_s}
                    .contains(c))
                colunas << i;
        }
        m_contexto.Dialogos().ExportarDados(*qinv, colunas);
    });
}

// Reads the second tab's boxes into a filter and loads it into qmov. A bad company, an Error from
// reading a date and one from the query all end in the same catch, which shows the message and
// returns false.
bool TF_ConsRelInv::ConsultarMovimentado()
{
    try {
        inventario::FiltroDoMovimentado f;
        // A typed company that is no code would otherwise list every company.
        const QString empresa = edtEmpMov->text().trimmed().left(3);
        // An empty box sets no company. "003" is parsed as 3, while "abc" fails and is refused
        // before anything is queried.
        if (!empresa.isEmpty()) {
            bool ok = false;
            f.empresa = empresa.toLongLong(&ok);
            if (!ok)
                throw Error(
                    u"Empresa \"%1\" inválida: informe o código da empresa."_s.arg(edtEmpMov->text().trimmed()));
        }
        f.inicio = DataDaCaixa(iniMov, u"Período de"_s);
        f.fim = DataDaCaixa(fimMov, u"até"_s);
        // An index of -1, when no entry is current, is raised to 0, the first order, "Data".
        f.ordem = static_cast<inventario::FiltroDoMovimentado::Ordem>(std::max(0, cbOrdem->currentIndex()));
        // These two boxes stand on the "Geral" tab but apply to the movements too.
        f.mostrarDesativados = CheckBox1->isChecked();
        f.somenteDesativados = CheckBox3->isChecked();
        // Depends on the right alone, not on the cost box of the other tab.
        f.verCusto = m_contexto.Direitos().possui(DireitoCusto);
        qmov->Carregar(inventario::Movimentado(m_contexto.DM().Conexao(), f));
        return true;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
}

// Builds the movement report in one pass over the rows. A product heading is written when the
// description changes, each row adds to the group's sums and to the overall values, and the sums
// are written when the group closes.
void TF_ConsRelInv::VisualizarMovimentado()
{
    // A failed consultation prints and exports nothing, not the last one.
    if (!ConsultarMovimentado())
        return;
    qmov->LerTudo([this] {
        consulta::RelatorioEmColunas r;
        r.titulo = edtEmpMov->text().trimmed();
        r.subtitulo = u"MOVIMENTAÇÃO POR INVENTARIO"_s;
        r.rotuloDaPagina = u"Página# "_s;
        r.emissao = m_contexto.Relogio().now();
        r.filtros = {u"Período "_s + iniMov->text() + u" - "_s + fimMov->text()};
        r.colunas = {{u"Código"_s, 14}, {u"Descrição"_s, 60}, {u"Custo"_s, 16, true}, {u"Data"_s, 16},
                     {u"Emp"_s, 8},     {u"Entrada"_s, 16, true}, {u"Saída"_s, 16, true}};
        // One group per product: its line, then its movements, then its sums.
        Currency entradas, saidas, valorEntradas, valorSaidas;
        QString atual;
        // Writes the sums of the group just ended and sets the quantities back to zero. Before the
        // first product `atual` is empty and no line is written. The two value totals are not
        // reset, as they run over the whole report.
        auto fecharGrupo = [&] {
            if (!atual.isEmpty())
                r.linhas << QStringList{QString(), QString(), QString(), QString(), QString(),
                                        entradas.toString(2, true), saidas.toString(2, true)};
            entradas = saidas = Currency();
        };
        for (int l = 0; l < qmov->rowCount(); ++l) {
            const QString produto = qmov->valor(l, u"DEITEM"_s).toString();
            const Currency custo = Currency::fromVariant(qmov->valor(l, u"CUSTO"_s));
            // A group lasts while neighbouring rows carry the same description, so the grouping
            // relies on the order in which the rows arrive. The test for row 0 opens the first
            // group even if its description is empty.
            if (produto != atual || l == 0) {
                // Closed before `atual` changes, because fecharGrupo() looks at it to tell whether
                // there was a group.
                fecharGrupo();
                atual = produto;
                r.linhas << QStringList{qmov->texto(l, 1), produto, custo.toString(2, true)};
            }
            const Currency e = Currency::fromVariant(qmov->valor(l, u"ENTRADAS"_s));
            const Currency s = Currency::fromVariant(qmov->valor(l, u"SAIDAS"_s));
            entradas += e;
            saidas += s;
            // Valued row by row at that row's cost: 10 units in at 2,50 add 25,00 to the entries,
            // and 4 units out add 10,00 to the exits.
            valorEntradas += e * custo;
            valorSaidas += s * custo;
            // The empty cells keep the movement under its product heading; the numbers are model
            // positions: 5 date, 0 company, 3 entries, 4 exits.
            r.linhas << QStringList{QString(), QString(), QString(), qmov->texto(l, 5), qmov->texto(l, 0),
                                    qmov->texto(l, 3), qmov->texto(l, 4)};
        }
        // The last group has no following product to close it. With no rows at all nothing was
        // opened, and this adds no line.
        fecharGrupo();
        r.resumo = {u"Total Entradas R$ "_s + valorEntradas.toString(2, true),
                    u"Total Saídas R$ "_s + valorSaidas.toString(2, true)};
        VisualizarRelatorio(m_contexto, r);
    });
}

void TF_ConsRelInv::ExportarMovimentado()
{
    // A failed consultation prints and exports nothing, not the last one.
    if (!ConsultarMovimentado())
        return;
    // Exports the model's seven columns once LerTudo() calls back, so rows not yet scrolled to are
    // included.
    qmov->LerTudo([this] { m_contexto.Dialogos().ExportarDados(*qmov, {0, 1, 2, 3, 4, 5, 6}); });
}

} // namespace vx::stock
