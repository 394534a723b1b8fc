/*
 * Lists payables and sums them up on four tabs: titles, suppliers, days and accounting
 * classification. filtro() turns the boxes into a FiltroDePagar and PageControl1Change runs the
 * active tab's query; titles are read a page at a time through m_paginas. The totals come from a
 * query of their own and are corrected by m_removidas and m_alteradas when rows are dropped or
 * typed over. m_enchendo has to be true while code writes cell texts in DBGrid1, or gravarCelula
 * would take them for typing. linhaAtual fits the buttons to the current row.
 */
#include "finance/forms/TF_ConsRelPagar.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/TelaComDireito.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/ListaAoAbrir.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "core/ui/PainelDoRelatorio.h"
#include "finance/forms/BaixaDeTitulo.h"
#include "finance/forms/ClassificacaoContabil.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/forms/ConsultaDeConta.h"
#include "finance/forms/LancamentoDeTitulo.h"
#include "finance/forms/Tf_CancelCtRec.h"
#include "finance/receivables/AnaliseFinanceira.h"
#include "finance/receivables/ConsultaDeReceber.h"
#include "finance/receivables/ListasDaFinanca.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPalette>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

namespace {

// Column positions in DBGrid1. The order has to match the headings given to the grid in the
// constructor and the texts returned by celulas(): cTitulo is 2, the third of each. A column put
// in one place alone shifts all that follow, including those that may be edited.
enum Coluna {
    cEmp, cEmissao, cTitulo, cParcela, cValor, cVencto, cFornecedor, cConta, cDdd, cFone, cBanco, cJurosDia, cDias,
    cTotJuros, cMulta, cOficio, cOutras, cPago, cDesconto, cSaldo, cObs, cNota, cChegada, cUsuario, cLancamento
};

// Typed over in the grid and written to the title.
bool gravada(int coluna)
{
    // A column added here also needs its own branch in gravarCelula, which picks the field to
    // change, the ColunaGravadaDePagar value to write and the text to put back after an error.
    return coluna == cParcela || coluna == cConta || coluna == cNota;
}

// Typed over in the grid and kept in the list (and its printout) only.
bool soNaLista(int coluna)
{
    // Each column listed here needs a case in alterarNaLista; its default returns without storing
    // what was typed.
    switch (coluna) {
    case cDdd: case cFone: case cBanco: case cJurosDia: case cMulta: case cOficio: case cOutras: case cPago:
    case cObs: return true;
    default: return false;
    }
}

// Builds the 25 texts of a row in the order of Coluna. The balance comes from l.saldo() and the
// interest from l.encargos, so a row has to have its charges calculated before it is drawn. A
// title without a valid registration time gets an empty last cell.
QStringList celulas(const LinhaDePagar &l)
{
    return {QString::number(l.cdemp), DiaCurto(l.dtreg), l.cdtit, l.seqtit, DinheiroExibido(l.valtit),
            DiaCurto(l.ventit), l.defor, QString::number(l.codred), l.dddfor, l.fonefor, l.cdpor,
            DinheiroExibido(l.jurdia), QString::number(l.encargos.dias), DinheiroExibido(l.encargos.juros),
            DinheiroExibido(l.mulven), DinheiroExibido(l.vloficio), DinheiroExibido(l.outdesp),
            DinheiroExibido(l.pctit), DinheiroExibido(l.vldesc), DinheiroExibido(l.saldo()), l.obstit, l.numnf,
            DiaCurto(l.dtche), l.usuSta,
            l.registro.isValid() ? l.registro.toString(u"dd/MM/yyyy"_s) : QString()};
}

// Adds a tab with a grid and a footer pushed to the right. The layouts make the new page the
// parent of the grid and the footer widgets, whatever parent they were created with.
QWidget *pagina(QTabWidget *tabs, const QString &titulo, QTableWidget *grade, const QList<QWidget *> &rodape)
{
    auto *w = new QWidget(tabs);
    auto *v = new QVBoxLayout(w);
    v->addWidget(grade);
    auto *h = new QHBoxLayout;
    h->addStretch();
    for (QWidget *x : rodape)
        h->addWidget(x);
    v->addLayout(h);
    tabs->addTab(w, titulo);
    return w;
}

} // namespace

// m_paginas works directly on m_linhas and asks for its numbers through lambdas, so it sees the
// present values at each call. Rows taken out with Delete leave m_linhas but not the query, which
// is why their number is handed over beside the query's total.
TF_ConsRelPagar::TF_ConsRelPagar(shell::IContextoDoMenu &contexto, QWidget *parent)
    : TelaDaFinanca(contexto, parent),
      m_paginas(
          m_linhas, [this] { return m_totalDaConsulta; }, [this] { return m_removidas.titulos; },
          [this](int lidas) {
              // Further pages use the filter and the day of the query that is listed, not the
              // boxes as they stand now; otherwise one list would mix rows of two queries.
              return ListarTitulosAPagar(m_contexto.DM().Conexao(), m_filtroDaLista, m_base, TamanhoDaPaginaDePagar,
                                         lidas);
          },
          [this](int desde) { mostrarLinhas(desde); })
{
    setObjectName(u"F_ConsRelPagar"_s);
    setWindowTitle(u"Consulta de Contas a Pagar"_s);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto caixa = [this](const char *nome, const QString &texto) {
        auto *c = new QCheckBox(texto, this);
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    };
    // Both lists are read again as they drop down, so companies and
    // accounts registered meanwhile on another terminal can be chosen.
    auto *empresas = new ui::ListaAoAbrir(this);
    empresas->setObjectName(u"cbemp"_s);
    empresas->antes = [this] { recarregarEmpresas(); };
    cbemp = empresas;
    cbempcad = Combo(this, "cbempcad", true);
    auto *contas = new ui::ListaAoAbrir(this);
    contas->setObjectName(u"cbcta"_s);
    contas->antes = [this] { recarregarContas(); };
    cbcta = contas;
    cbfor = Caixa(this, "cbfor", 4);
    nota = Caixa(this, "nota", 6);
    tit = Caixa(this, "tit");
    obs = Caixa(this, "obs", 35);
    for (QLineEdit *e : {cbfor, nota, tit, obs})
        MaiusculasAoDigitar(e);
    LimitarAoDigitar(cbfor);
    LimitarAoDigitar(nota);
    ini = CaixaDeData(this, "ini");
    fin = CaixaDeData(this, "fin");
    lbfor = Rotulo(this, "lbfor");
    SpeedButton1 = Botao(this, "SpeedButton1", u"F2"_s);
    SpeedButton3 = Botao(this, "SpeedButton3", u"<"_s);
    SpeedButton2 = Botao(this, "SpeedButton2", u">"_s);
    CheckBox2 = caixa("CheckBox2", u"Por data de registro"_s);
    CheckBox1 = caixa("CheckBox1", u"Sem data de chegada"_s);
    CK_Quitados = caixa("CK_Quitados", u"Mostrar Quitados"_s);
    stCancel = caixa("stCancel", u"Cancelados"_s);
    stCancel->setToolTip(u"Mostrar títulos cancelados"_s);
    cbimpobs = caixa("cbimpobs", u"Imprimir Obs.:"_s);
    cbimpobs->setChecked(true);
    BitBtn1 = Botao(this, "BitBtn1", u"OK"_s);
    auto *filtros = new QGridLayout;
    // l is the row of the filter grid; the l++ in the last call of each row moves on to the next
    // one.
    int l = 0;
    filtros->addWidget(new QLabel(u"Empresa"_s, this), l, 0);
    filtros->addWidget(cbemp, l, 1);
    rotuloFornecedor = Rotulo(this, "rotuloFornecedor");
    rotuloFornecedor->setText(u"Fornecedor"_s);
    filtros->addWidget(rotuloFornecedor, l, 2);
    filtros->addWidget(cbfor, l, 3);
    filtros->addWidget(SpeedButton1, l, 4);
    filtros->addWidget(lbfor, l, 5, 1, 2);
    filtros->addWidget(new QLabel(u"Empresa Cad:"_s, this), l, 7);
    filtros->addWidget(cbempcad, l++, 8);
    filtros->addWidget(new QLabel(u"Nota Fiscal"_s, this), l, 0);
    filtros->addWidget(nota, l, 1);
    filtros->addWidget(new QLabel(u"Título"_s, this), l, 2);
    filtros->addWidget(tit, l, 3);
    rotuloDespesa = Rotulo(this, "rotuloDespesa");
    rotuloDespesa->setText(u"Despesa"_s);
    filtros->addWidget(rotuloDespesa, l, 5);
    filtros->addWidget(cbcta, l++, 6, 1, 3);
    filtros->addWidget(new QLabel(u"Período de"_s, this), l, 0);
    filtros->addWidget(ini, l, 1);
    filtros->addWidget(new QLabel(u"até"_s, this), l, 2);
    filtros->addWidget(fin, l, 3);
    filtros->addWidget(SpeedButton3, l, 4);
    filtros->addWidget(SpeedButton2, l, 5);
    filtros->addWidget(new QLabel(u"Obs"_s, this), l, 6);
    filtros->addWidget(obs, l++, 7, 1, 2);
    auto *marcas = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(CheckBox2), static_cast<QWidget *>(CheckBox1),
                       static_cast<QWidget *>(CK_Quitados), static_cast<QWidget *>(stCancel),
                       static_cast<QWidget *>(cbimpobs)})
        marcas->addWidget(w);
    marcas->addWidget(new QLabel(u"Ordem"_s, this));
    // The position of a caption is its FiltroDePagar::Ordem value: ordemMarcada converts the index
    // of the checked button directly, so the captions cannot be reordered on their own.
    const QStringList ordens{u"Emis"_s, u"Ven"_s, u"Bco"_s, u"For"_s, u"Reg"_s, u"Título"_s};
    for (int i = 0; i < ordens.size(); ++i) {
        auto *r = new QRadioButton(ordens[i], this);
        r->setObjectName(u"RadioGroup1_%1"_s.arg(i));
        RadioGroup1 << r;
        marcas->addWidget(r);
    }
    RadioGroup1[1]->setChecked(true);
    marcas->addStretch();
    marcas->addWidget(BitBtn1);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    DBGrid1 = Grade(this, "DBGrid1",
                    {u"Emp"_s, u"Emissão"_s, u"Título"_s, u"Parcela"_s, u"Valor"_s, u"Vencto"_s, u"Fornecedor"_s,
                     u"Conta"_s, u"DDD"_s, u"Fone"_s, u"Banco"_s, u"Juros dia"_s, u"Dias"_s, u"Tot. Juros"_s,
                     u"mulven"_s, u"Oficio"_s, u"Outras Desp"_s, u"Valor Pago"_s, u"Desconto"_s, u"Saldo Pagar"_s,
                     u"Observações"_s, u"Nota Fiscal"_s, u"Chegada"_s, u"Usuário"_s, u"Lançamento"_s});
    // Typing can start an edit straight away. Which cells accept it is settled cell by cell in
    // mostrarLinhas.
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    DBGrid1->installEventFilter(this);
    DBGrid2 = Grade(this, "DBGrid2", {u"Código"_s, u"Fornecedor"_s, u"DDD"_s, u"Fone"_s, u"Principal "_s, u"Qtde"_s});
    DBGrid3 = Grade(this, "DBGrid3", {u"Vencimento"_s, u"Dia"_s, u"Principal "_s, u"Qtde "_s});
    DBGrid4 = Grade(this, "DBGrid4", {u"Código"_s, u"Conta"_s, u"Descrição"_s, u"Total"_s, u"Tipo"_s});
    princ = Rotulo(this, "princ");
    pago = Rotulo(this, "pago");
    saldo = Rotulo(this, "saldo");
    lbobs = Rotulo(this, "lbobs");
    StaticText3 = Rotulo(this, "StaticText3");
    StaticText7 = Rotulo(this, "StaticText7");
    StaticText9 = Rotulo(this, "StaticText9");
    StaticText11 = Rotulo(this, "StaticText11");
    BitBtn4 = Botao(this, "BitBtn4", u"Excluir"_s);
    BitBtn9 = Botao(this, "BitBtn9", u"Cancelar"_s);
    BitBtn8 = Botao(this, "BitBtn8", u"E&xcel"_s);
    BitBtn7 = Botao(this, "BitBtn7", u"|||||"_s);
    BitBtn7->setToolTip(u"Pesquisar pelo código de barras do boleto"_s);
    // The legend names the colours of the list: open rows in the grid's
    // own, paid ones in the blue they are drawn in.
    auto *abertos = new QLabel(u"Abertos"_s, this);
    abertos->setObjectName(u"lbAbertos"_s);
    auto *quitados = new QLabel(u"Quitados"_s, this);
    quitados->setObjectName(u"lbQuitados"_s);
    QPalette azul = quitados->palette();
    azul.setColor(QPalette::WindowText, Qt::blue);
    quitados->setPalette(azul);
    {
        auto *w = new QWidget(PageControl1);
        auto *v = new QVBoxLayout(w);
        v->addWidget(DBGrid1);
        v->addWidget(lbobs);
        auto *h = new QHBoxLayout;
        h->addWidget(abertos);
        h->addWidget(quitados);
        h->addWidget(BitBtn4);
        h->addWidget(BitBtn9);
        h->addWidget(BitBtn8);
        h->addWidget(BitBtn7);
        h->addStretch();
        for (auto [texto, r] : {std::pair{u"Principal"_s, princ}, std::pair{u"Pagamentos"_s, pago},
                                std::pair{u"Saldo Pagar"_s, saldo}}) {
            h->addWidget(new QLabel(texto, w));
            h->addWidget(r);
        }
        v->addLayout(h);
        PageControl1->addTab(w, u"Geral"_s);
    }
    pagina(PageControl1, u"Fornecedor"_s, DBGrid2, {new QLabel(u"Principal"_s, this), StaticText3});
    pagina(PageControl1, u"Diário"_s, DBGrid3,
           {new QLabel(u"Principal"_s, this), StaticText9, new QLabel(u"Qtde Doc."_s, this), StaticText11});
    pagina(PageControl1, u"Classificação Contábil"_s, DBGrid4, {new QLabel(u"Principal"_s, this), StaticText7});

    auto *painel = new ui::PainelDoRelatorio(this);
    painel->cabecalho()->addLayout(filtros);
    painel->cabecalho()->addLayout(marcas);
    painel->corpo()->addWidget(PageControl1);
    BitBtn5 = painel->botao("BitBtn5", u"&Alterar"_s);
    BitBtn3 = painel->botao("BitBtn3", u"&Baixar"_s);
    BitBtn6 = painel->botao("BitBtn6", u"&Imprimir"_s);
    itnfe = painel->botao("itnfe", u"Itens &NFE"_s);
    itnfe->setToolTip(u"Itens da nota fiscal de entrada"_s);
    BitBtn2 = painel->botao("BitBtn2", u"&Fechar"_s);
    auto *v = new QVBoxLayout(this);
    v->addWidget(painel);

    // The numbers given to pelaLinha are the cases of its switch; 3 is the one entry that works
    // without a current row.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(u"Pelo Título"_s, this, [this] { pelaLinha(0); });
    PopupMenu1->addAction(u"Pela Nota"_s, this, [this] { pelaLinha(1); });
    PopupMenu1->addAction(u"Fornecedor"_s, this, [this] { pelaLinha(2); });
    PopupMenu1->addAction(u"De Hoje"_s, this, [this] { pelaLinha(3); });
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });

    // nullopt means the prompt was cancelled. OK on an empty text is a different answer: it
    // returns that text, and BitBtn7Click goes on with the search.
    capturarCodigo = [this]() -> std::optional<QString> {
        bool ok = false;
        const QString t = QInputDialog::getText(this, u"Capturar"_s, u"Código de Barras"_s, QLineEdit::Normal, {}, &ok);
        if (!ok)
            return std::nullopt;
        return t;
    };
    // The dialogs opened from this screen run through this one function. exec returns only when
    // the dialog is closed, so the handlers can query again right after it.
    mostrarTela = [](QDialog &d) { d.exec(); };

    // Changing the tab runs the new tab's query, also when code changes it: the double clicks on
    // the summary grids rely on that.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TF_ConsRelPagar::PageControl1Change);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_ConsRelPagar::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, &TF_ConsRelPagar::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TF_ConsRelPagar::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TF_ConsRelPagar::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TF_ConsRelPagar::BitBtn6Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TF_ConsRelPagar::BitBtn7Click);
    connect(BitBtn9, &QPushButton::clicked, this, &TF_ConsRelPagar::BitBtn9Click);
    // The spreadsheet takes the whole query still listed, not only the
    // rows read so far, as the printout does.
    connect(BitBtn8, &QPushButton::clicked, this, [this] {
        m_paginas.carregarTodas();
        m_contexto.Dialogos().ParaExcel(*DBGrid1);
    });
    connect(itnfe, &QPushButton::clicked, this, &TF_ConsRelPagar::itnfeClick);
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { deslocarMes(-1); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { deslocarMes(1); });
    connect(SpeedButton1, &QPushButton::clicked, this, &TF_ConsRelPagar::pesquisarFornecedor);
    // The supplier is looked up each time its box is left, under the
    // register company chosen then; its "F2" opens the lookup by itself.
    AoSairParaOutroControle(cbfor, [this] { cbforExit(); },
                            [this](Qt::FocusReason) { return QApplication::focusWidget() != SpeedButton1; });
    // The title and invoice boxes clear the other filters each time they
    // are left holding text, also when left again unchanged after the
    // period was typed back (the end of editing follows only a change).
    AoSairParaOutroControle(tit, [this] { titExit(); });
    AoSairParaOutroControle(nota, [this] { notaExit(); });
    // A page tab clicked takes the focus as the other controls do, so the
    // box it leaves is left before the page's query runs.
    PageControl1->tabBar()->setFocusPolicy(Qt::StrongFocus);
    // activated comes from a choice by the user, not from setCurrentIndex, so a reload of the list
    // does not touch m_codcta. An older value left there does no harm, since filtro() ignores it
    // while no account is chosen.
    connect(cbcta, &QComboBox::activated, this, [this] {
        const int codred = cbcta->currentData().toInt();
        if (codred > 0)
            m_codcta = ListasDaFinanca(m_contexto.DM().Conexao()).CodigoDaConta(codred);
    });
    // These three filters take effect at once. CheckBox2 and the order buttons are not connected
    // and count from the next query on. toggled also fires when code changes a box, which is why
    // pelaLinha blocks it.
    for (QCheckBox *c : {CheckBox1, CK_Quitados, stCancel})
        connect(c, &QCheckBox::toggled, this, [this] {
            if (aberta())
                PageControl1Change();
        });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { linhaAtual(); });
    // cellChanged comes for texts set by code as well as for typed ones; m_enchendo tells the two
    // apart.
    connect(DBGrid1, &QTableWidget::cellChanged, this, &TF_ConsRelPagar::gravarCelula);
    m_paginas.paginarAoRolar(DBGrid1, this);
    connect(DBGrid2, &QTableWidget::cellDoubleClicked, this, [this](int r) {
        // The grid row is used as an index into m_fornecedores, so grid and list have to keep the
        // same order.
        if (r < 0 || r >= m_fornecedores.size())
            return;
        PorNaCaixa(cbfor, QString::number(m_fornecedores[r].cdfor));
        // Supplier and company have to be in their boxes before nomearFornecedor runs, since it
        // looks the name up by both.
        escolherEmpresaCad(m_fornecedores[r].empfor);
        // The name beside the box is the new supplier's, not the one typed before.
        try {
            nomearFornecedor();
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
        // Period and supplier stay, while title, invoice and note are cleared: the list opens with
        // that supplier's titles of the same period.
        limpar(false, true, true, false, true);
        CheckBox1->setChecked(false);
        // Comes last because the change of tab runs the list's query with the boxes as they are
        // now.
        PageControl1->setCurrentIndex(0);
    });
    connect(DBGrid3, &QTableWidget::cellDoubleClicked, this, [this](int r) {
        if (r < 0 || r >= m_dias.size())
            return;
        // All but the period is cleared here, the supplier included, and the next two lines narrow
        // the period to the chosen day. Company and account are kept as filters.
        limpar(false, true, true, true, true);
        ini->setText(m_dias[r].ventit.toString(u"dd/MM/yyyy"_s));
        fin->setText(ini->text());
        CheckBox1->setChecked(false);
        PageControl1->setCurrentIndex(0);
    });
    // This one list feeds the F2 key handling, the Tab order and the Enter order, so a new filter
    // box placed here gets all three.
    const QList<QWidget *> teclados{cbemp, ini, fin, cbfor, nota, tit, cbcta, obs, CheckBox1};
    for (QWidget *w : teclados)
        w->installEventFilter(this);
    // Labels have no click signal; eventFilter watches for the mouse release on these two instead.
    rotuloFornecedor->installEventFilter(this);
    rotuloDespesa->installEventFilter(this);
    // Tab, as Enter, goes through the filters in this order, past the
    // supplier's "F2".
    for (qsizetype i = 1; i < teclados.size(); ++i)
        setTabOrder(teclados[i - 1], teclados[i]);
    ui::TeclasDaTela::de(this).enterAvanca(teclados).enterPassa({SpeedButton1});
    // The theme's background and the common title style of the four grids.
    CoresDoTema(this, m_contexto);
}

void TF_ConsRelPagar::aoAbrir()
{
    try {
        Session &s = m_contexto.DM().Conexao();
        EncherEmpresas(s, cbempcad, cbemp);
        // When the present company is not in the list, findText gives -1 and no entry is selected;
        // filtro() reads the empty text as no company filter.
        cbemp->setCurrentIndex(cbemp->findText(QString::number(m_contexto.EmpresaAtual().CDEMP())));
        recarregarContas();
        const QString hoje = m_contexto.Relogio().now().date().toString(u"dd/MM/yyyy"_s);
        ini->setText(hoje);
        fin->setText(hoje);
        lbfor->clear();
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
    // Outside the try, so the buttons are set for an empty list even when loading failed. No query
    // runs on opening; the list stays empty until one is asked for.
    linhaAtual();
}

void TF_ConsRelPagar::recarregarEmpresas()
{
    // Kept as text because clear() drops the choice together with the entries.
    const QString escolhida = cbemp->currentText();
    try {
        cbemp->clear();
        cbemp->addItem(QString(), 0);
        for (int cdemp : ListasDaFinanca(m_contexto.DM().Conexao()).Empresas())
            cbemp->addItem(QString::number(cdemp), cdemp);
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
    // A company no longer listed gives -1, which max turns into 0, the blank entry: the filter
    // then covers no particular company instead of a wrong one.
    cbemp->setCurrentIndex(std::max(0, cbemp->findText(escolhida)));
}

void TF_ConsRelPagar::recarregarContas()
{
    try {
        EncherComboComCodigo(cbcta, ListasDaFinanca(m_contexto.DM().Conexao()).Contas({.nome = NomeDaLinha::Preenchido}));
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
    // The earlier choice is not restored, unlike in recarregarEmpresas: after each reload the
    // first entry is the current one.
    cbcta->setCurrentIndex(0);
}

bool TF_ConsRelPagar::eventFilter(QObject *o, QEvent *e)
{
    // A click on the "Fornecedor" or "Despesa" label runs the active page's
    // query, as "OK" does.
    if ((o == rotuloFornecedor || o == rotuloDespesa) && e->type() == QEvent::MouseButtonRelease) {
        PageControl1Change();
        return true;
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto *k = static_cast<QKeyEvent *>(e);
    if (o == DBGrid1) {
        // While a cell is being edited, Enter and Delete belong to its editor; without this test
        // they would open the payment dialog or drop the row.
        if (CelulaEmEdicao(DBGrid1))
            return QDialog::eventFilter(o, e);
        // Enter acts as "&Baixar" only while that button is enabled, so a paid title or a missing
        // right leaves the key to the grid.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && BitBtn3->isEnabled() && !m_linhas.isEmpty()) {
            BitBtn3Click();
            return true;
        }
        // Takes the row out of the list alone, the title stays in the database; deleting it there
        // is BitBtn4Click's work.
        if (k->key() == Qt::Key_Delete) {
            removerLinhaDaLista();
            return true;
        }
        return QDialog::eventFilter(o, e);
    }
    // F2 opens the supplier lookup from each of the filter controls watched, not just from the
    // supplier box.
    if (o != DBGrid1 && k->key() == Qt::Key_F2) {
        pesquisarFornecedor();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

FiltroDePagar TF_ConsRelPagar::filtro() const
{
    FiltroDePagar f;
    // A blank entry leaves cdemp unset; the classification page later passes an unset company as
    // 0.
    const QString empresa = cbemp->currentText().trimmed().left(5);
    if (!empresa.isEmpty())
        f.cdemp = empresa.toInt();
    // A supplier code or register company that is not a number names no
    // one: it is told, not read as supplier 0 or company 0. The code is
    // read whole (one put in from a row may be longer than typed ones), so
    // every page lists the supplier the name beside it belongs to.
    f.cdfor = LerInteiro(cbfor->text().trimmed(), u"Fornecedor"_s);
    // The register company counts only along with a supplier code. Without one its text is not
    // read, so a wrong entry there raises no error.
    if (f.cdfor)
        f.empcad = LerInteiro(cbempcad->currentText(), u"Empresa Cad:"_s).value_or(0);
    f.nota = nota->text().trimmed();
    f.titulo = tit->text().trimmed();
    f.obs = obs->text().trimmed();
    f.codred = cbcta->currentData().toInt();
    // m_codcta belongs to the last account picked by hand, so it is passed on only while an
    // account is chosen.
    f.codcta = f.codred > 0 ? m_codcta : QString();
    // A date left empty is allowed here, as after limpar clears the period; only the
    // classification page insists on both.
    f.ini = DataDaCaixa(ini, u"Período de"_s);
    f.fin = DataDaCaixa(fin, u"até"_s);
    f.porRegistro = CheckBox2->isChecked();
    f.semChegada = CheckBox1->isChecked();
    f.quitados = CK_Quitados->isChecked();
    f.cancelados = stCancel->isChecked();
    f.ordem = ordemMarcada();
    return f;
}

FiltroDePagar::Ordem TF_ConsRelPagar::ordemMarcada() const
{
    for (int i = 0; i < RadioGroup1.size(); ++i)
        if (RadioGroup1[i]->isChecked())
            return FiltroDePagar::Ordem(i);
    // Falls back to the due date when no button is checked.
    return FiltroDePagar::Ordem::Vencimento;
}

void TF_ConsRelPagar::BitBtn1Click()
{
    PageControl1Change();
}

void TF_ConsRelPagar::PageControl1Change()
{
    // The rights are set first and then narrowed: the list through linhaAtual by its current row,
    // the summary tabs by switching "&Alterar" and "&Baixar" off.
    BitBtn9->setEnabled(m_contexto.ItemHabilitado(u"ContasaPagarCancelarConta1"_s));
    BitBtn5->setEnabled(m_contexto.ItemHabilitado(u"InclusodeContasaPagar1"_s));
    BitBtn3->setEnabled(m_contexto.ItemHabilitado(u"BaixadeContasPagar1"_s));
    try {
        // Read before any query, so an error in one box reaches the first catch, which empties the
        // page. An error in a query reaches the second one, which leaves the title list as it was.
        m_filtro = filtro();
    } catch (const Error &e) {
        // A period that is no date leaves the page without a list, not
        // showing what other filters found before.
        fecharPagina();
        // A summary page keeps "&Alterar" and "&Baixar" off, as its own
        // query does: they act on the title list's row, not shown there.
        if (PageControl1->currentIndex() != 0) {
            BitBtn5->setEnabled(false);
            BitBtn3->setEnabled(false);
        }
        MensagemDoErro(e);
        return;
    }
    try {
        Session &s = m_contexto.DM().Conexao();
        switch (PageControl1->currentIndex()) {
        case 0:
            // The title list sets its own totals and buttons, hence the return without touching
            // BitBtn6.
            consultarGeral();
            return;
        case 1: {
            BitBtn5->setEnabled(false);
            BitBtn3->setEnabled(false);
            // The rows are kept in grid order because both the double click and the printout read
            // this list, not the cells.
            m_fornecedores = ResumirPorFornecedor(s, m_filtro);
            DBGrid2->setRowCount(0);
            Currency soma;
            // The counts group their thousands, as the amounts do.
            const QLocale br(QLocale::Portuguese, QLocale::Brazil);
            for (const ResumoDeFornecedor &r : m_fornecedores) {
                const int i = DBGrid2->rowCount();
                DBGrid2->insertRow(i);
                const QStringList c{QString::number(r.cdfor), r.defor, r.dddfor, r.fonefor,
                                    DinheiroExibido(r.principal), br.toString(r.qtde)};
                for (int j = 0; j < c.size(); ++j)
                    DBGrid2->setItem(i, j, Celula(c[j]));
                soma += r.principal;
            }
            StaticText3->setText(DinheiroExibido(soma));
            // "&Imprimir" follows the rows of the tab shown, since the report is built from them.
            BitBtn6->setEnabled(!m_fornecedores.isEmpty());
            return;
        }
        case 2: {
            BitBtn5->setEnabled(false);
            BitBtn3->setEnabled(false);
            m_dias = ResumirPorDia(s, m_filtro);
            DBGrid3->setRowCount(0);
            Currency soma;
            qint64 qtde = 0;
            const QLocale br(QLocale::Portuguese, QLocale::Brazil);
            for (const ResumoDoDia &r : m_dias) {
                const int i = DBGrid3->rowCount();
                DBGrid3->insertRow(i);
                // The second column is the short weekday name in Portuguese, derived from the same
                // due date.
                const QStringList c{r.ventit.toString(u"dd/MM/yyyy"_s), br.toString(r.ventit, u"ddd"_s),
                                    DinheiroExibido(r.principal), br.toString(r.qtde)};
                for (int j = 0; j < c.size(); ++j)
                    DBGrid3->setItem(i, j, Celula(c[j]));
                soma += r.principal;
                qtde += r.qtde;
            }
            StaticText9->setText(DinheiroExibido(soma));
            StaticText11->setText(br.toString(qtde));
            BitBtn6->setEnabled(!m_dias.isEmpty());
            return;
        }
        default: {
            BitBtn5->setEnabled(false);
            BitBtn3->setEnabled(false);
            // STP_RELCONTA takes plain dates, so both must be set before they are dereferenced.
            // The page is emptied first, so it does not keep the figures of an earlier period.
            if (!m_filtro.ini || !m_filtro.fin) {
                m_contas.clear();
                DBGrid4->setRowCount(0);
                StaticText7->setText(DinheiroExibido(Currency()));
                PedirPeriodo(PageControl1, ini);
                // Back on the title list, its buttons follow its own rows,
                // not the summary page shown before.
                linhaAtual();
                return;
            }
            const Balancete b = STP_RELCONTA(s, m_filtro.cdemp.value_or(0), u"B"_s,
                                             m_filtro.codred > 0 ? m_filtro.codred : 2, *m_filtro.ini, *m_filtro.fin);
            // The call has to leave the accounts in m_contas besides filling the grid: the next
            // line and the report both depend on that list.
            StaticText7->setText(DinheiroExibido(MostrarClassificacaoContabil(DBGrid4, b, m_contas)));
            BitBtn6->setEnabled(!m_contas.isEmpty());
            return;
        }
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
        // The list keeps its rows: its buttons follow them again, not the
        // rights alone set above.
        linhaAtual();
    }
}

void TF_ConsRelPagar::fecharPagina()
{
    // The page's displays sum what it lists now: nothing, not the period
    // queried before.
    const QString nada = DinheiroExibido(Currency());
    switch (PageControl1->currentIndex()) {
    case 0:
        // Emptied before the grid: removing rows can move the current cell and so run linhaAtual,
        // which must find no title behind the old row number.
        m_linhas.clear();
        m_totalDaConsulta = 0;
        m_totaisDaConsulta = {};
        m_removidas = {};
        m_alteradas = {};
        m_totais = {};
        m_enchendo = true;
        DBGrid1->setRowCount(0);
        m_enchendo = false;
        mostrarTotais();
        // Sets BitBtn6 as well, from the empty m_linhas, so this case returns instead of going on
        // to the line at the end.
        linhaAtual();
        return;
    case 1:
        m_fornecedores.clear();
        DBGrid2->setRowCount(0);
        StaticText3->setText(nada);
        break;
    case 2:
        m_dias.clear();
        DBGrid3->setRowCount(0);
        StaticText9->setText(nada);
        StaticText11->setText(u"0"_s);
        break;
    default:
        m_contas.clear();
        DBGrid4->setRowCount(0);
        StaticText7->setText(nada);
        break;
    }
    BitBtn6->setEnabled(false);
}

void TF_ConsRelPagar::consultarGeral()
{
    Session &s = m_contexto.DM().Conexao();
    // Both statements are read before the list changes: when either fails
    // the grid, its totals and the buttons keep the rows shown before.
    const QDate base = m_contexto.Relogio().now().date();
    // Only the first page is read, starting at row 0; m_paginas brings the others when scrolling,
    // searching, printing or exporting needs them.
    QList<LinhaDePagar> linhas = ListarTitulosAPagar(s, m_filtro, base, TamanhoDaPaginaDePagar, 0);
    // Summed over the whole query, so the figures are complete although most rows may not have
    // been read yet.
    const TotaisDePagar totais = TotalizarTitulosAPagar(s, m_filtro, base);
    // The day is stored with the list. Later pages and charges recalculated after an edit use it,
    // so the rows of one list agree even when it stays open past midnight.
    m_base = base;
    m_linhas = std::move(linhas);
    m_totaisDaConsulta = totais;
    // A copy apart from m_filtro, which the other tabs overwrite with their own queries while this
    // list is still waiting to read further pages.
    m_filtroDaLista = m_filtro;
    m_totalDaConsulta = m_totaisDaConsulta.titulos;
    // Both corrections belong to the former list; carried over, they would be taken off the new
    // totals.
    m_removidas = {};
    m_alteradas = {};
    m_totais = m_totaisDaConsulta;
    m_enchendo = true;
    // Dropping all rows first removes the old cells with their colours and editors before the new
    // ones are drawn.
    DBGrid1->setRowCount(0);
    m_enchendo = false;
    mostrarLinhas(0);
    mostrarTotais();
    if (!m_linhas.isEmpty())
        DBGrid1->setCurrentCell(0, cTitulo);
    // Called even though a change of cell does the same: an empty list gets no current cell, and
    // its buttons still have to be switched off.
    linhaAtual();
}

bool TF_ConsRelPagar::haMaisLinhas() const
{
    return m_paginas.haMais();
}

void TF_ConsRelPagar::CarregarMaisLinhas()
{
    m_paginas.carregarMais();
}

// Draws the rows from desde on and leaves those above alone. With 50 rows shown and 50 more read,
// desde is 50 and the first 50 cells rows keep their state.
void TF_ConsRelPagar::mostrarLinhas(int desde)
{
    m_enchendo = true;
    DBGrid1->setRowCount(int(m_linhas.size()));
    for (int i = desde; i < m_linhas.size(); ++i) {
        const LinhaDePagar &l = m_linhas[i];
        const QStringList c = celulas(l);
        // A QColor built without values is invalid and stands for no special colour. The status is
        // tested first, so a paid or cancelled title keeps its own colour even when stareq is "A".
        QColor cor;
        if (l.statit == u"Q"_s)
            cor = Qt::blue;
        else if (l.statit == u"C"_s)
            cor = QColor(128, 128, 128);
        else if (l.stareq == u"A"_s)
            cor = QColor(64, 128, 128);
        // The lambda tells which cells accept typing: the columns written to the title and those
        // kept in the list only.
        LinhaDaListaDeTitulos(DBGrid1, i, c, [](int j) { return gravada(j) || soNaLista(j); }, cor);
    }
    m_enchendo = false;
}

void TF_ConsRelPagar::mostrarTotais()
{
    princ->setText(DinheiroExibido(m_totais.principal));
    pago->setText(DinheiroExibido(m_totais.pago));
    saldo->setText(DinheiroExibido(m_totais.saldo));
}

int TF_ConsRelPagar::linhaEscolhida() const
{
    return LinhaAtualDaLista(DBGrid1, m_linhas.size());
}

void TF_ConsRelPagar::linhaAtual()
{
    const int r = linhaEscolhida();
    const bool geral = PageControl1->currentIndex() == 0;
    const bool ha = geral && r >= 0;
    // On the summary tabs the button keeps the state their own query gave it; only the title list
    // derives it from m_linhas.
    BitBtn6->setEnabled(geral ? !m_linhas.isEmpty() : BitBtn6->isEnabled());
    if (!geral)
        return;
    BitBtn5->setEnabled(ha && m_contexto.ItemHabilitado(u"InclusodeContasaPagar1"_s));
    BitBtn3->setEnabled(ha && m_contexto.ItemHabilitado(u"BaixadeContasPagar1"_s));
    // Follows the right alone, not the row: BitBtn9Click itself returns when there is none and
    // explains why a paid or cancelled title is refused.
    BitBtn9->setEnabled(m_contexto.ItemHabilitado(u"ContasaPagarCancelarConta1"_s));
    // A paid title can be neither altered nor paid again, whatever the rights say.
    if (ha && m_linhas[r].statit == u"Q"_s) {
        BitBtn5->setEnabled(false);
        BitBtn3->setEnabled(false);
    }
    // The items are found through the invoice, so a title without an invoice number has none to
    // show.
    itnfe->setEnabled(ha && !m_linhas[r].numnf.trimmed().isEmpty());
    lbobs->setText(ha ? m_linhas[r].obstit : QString());
}

// Rewrites the whole row because one typed amount changes calculated cells too, such as interest
// and balance.
void TF_ConsRelPagar::mostrarLinha(int linha)
{
    const QStringList c = celulas(m_linhas[linha]);
    m_enchendo = true;
    for (int j = 0; j < c.size(); ++j)
        if (QTableWidgetItem *item = DBGrid1->item(linha, j))
            item->setText(c[j]);
    m_enchendo = false;
}

void TF_ConsRelPagar::alterarNaLista(int linha, int coluna)
{
    // Works on a copy: when the typed amount cannot be read, m_linhas is still unchanged and
    // mostrarLinha puts the former text back from it.
    LinhaDePagar l = m_linhas[linha];
    const QString valor = DBGrid1->item(linha, coluna)->text().trimmed();
    // The column's heading names the field in the error message.
    const QString titulo = DBGrid1->horizontalHeaderItem(coluna)->text();
    try {
        // A blank cell counts as zero, so emptying an amount is a valid edit.
        auto quantia = [&] { return LerDinheiro(valor, titulo).value_or(Currency()); };
        switch (coluna) {
        case cDdd: l.dddfor = valor; break;
        case cFone: l.fonefor = valor; break;
        case cBanco: l.cdpor = valor; break;
        case cObs: l.obstit = valor; break;
        case cJurosDia: l.jurdia = quantia(); break;
        case cMulta: l.mulven = quantia(); break;
        case cOficio: l.vloficio = quantia(); break;
        case cOutras: l.outdesp = quantia(); break;
        case cPago: l.pctit = quantia(); break;
        default: return;
        }
    } catch (const Error &e) {
        mostrarLinha(linha);
        MensagemDoErro(e);
        return;
    }
    // Has to come before the totals are compared, since interest and balance depend on the amounts
    // just changed.
    CalcularEncargosDaLinha(l, m_base);
    // The totals follow the list: what the row no longer counts comes off.
    const TotaisDePagar antes = TotalizarLinhasDePagar({m_linhas[linha]});
    const TotaisDePagar depois = TotalizarLinhasDePagar({l});
    // Holds what the edits took off, so an increase is negative. If a row's pago goes from 30,00
    // to 50,00, the field falls by 20,00, and subtracting it raises the total by 20,00. The count
    // stays 0 because no title leaves the list.
    m_alteradas = {0, m_alteradas.principal + antes.principal - depois.principal,
                   m_alteradas.pago + antes.pago - depois.pago, m_alteradas.saldo + antes.saldo - depois.saldo};
    m_linhas[linha] = l;
    // Calculated afresh from the query's totals each time, so the order in which rows are edited
    // and dropped makes no difference.
    m_totais = m_totaisDaConsulta.menos(m_removidas).menos(m_alteradas);
    mostrarLinha(linha);
    mostrarTotais();
    linhaAtual();
}

void TF_ConsRelPagar::gravarCelula(int linha, int coluna)
{
    // Stops here for texts set by code; otherwise drawing a row would write it back to the
    // database.
    if (m_enchendo || linha < 0 || linha >= m_linhas.size())
        return;
    if (soNaLista(coluna)) {
        alterarNaLista(linha, coluna);
        return;
    }
    if (!gravada(coluna))
        return;
    // The change is made in a copy and reaches m_linhas only after the database has accepted it.
    LinhaDePagar l = m_linhas[linha];
    const QString valor = DBGrid1->item(linha, coluna)->text().trimmed();
    if (coluna == cParcela)
        l.seqtit = valor;
    else if (coluna != cConta)
        l.numnf = valor;
    try {
        // Read inside the try because text that is no number throws, and the cell then needs its
        // old value back. A blank cell is passed on as -1.
        if (coluna == cConta)
            l.codred = LerInteiro(valor, u"Conta"_s).value_or(-1);
        // Names the one column to write, so the title's other stored fields are not meant to
        // change with it.
        GravarColunasDoTituloAPagar(m_contexto.DM().Conexao(), l,
                                    coluna == cParcela ? ColunaGravadaDePagar::Parcela
                                    : coluna == cConta ? ColunaGravadaDePagar::Conta
                                                       : ColunaGravadaDePagar::Nota);
        m_linhas[linha] = l;
        // "Itens &NFE" follows the invoice number the row now carries.
        linhaAtual();
    } catch (const Error &e) {
        MensagemDoErro(e);
        // m_linhas still has the accepted value, and the cell is put back from it. The flag is
        // needed: without it, restoring the text would start another write.
        const LinhaDePagar &antes = m_linhas[linha];
        m_enchendo = true;
        DBGrid1->item(linha, coluna)->setText(coluna == cParcela ? antes.seqtit
                                              : coluna == cConta ? QString::number(antes.codred)
                                                                 : antes.numnf);
        m_enchendo = false;
    }
}

void TF_ConsRelPagar::removerLinhaDaLista()
{
    const int r = linhaEscolhida();
    if (r < 0)
        return;
    const TotaisDePagar tirada = TotalizarLinhasDePagar({m_linhas[r]});
    // The row counts with its edited amounts, which fits m_alteradas: a row read with pago 30,00
    // and edited to 50,00 left -20,00 there and adds 50,00 here, so the total loses 50,00 - 20,00
    // = 30,00, just what the query had counted.
    m_removidas = {m_removidas.titulos + 1, m_removidas.principal + tirada.principal, m_removidas.pago + tirada.pago,
                   m_removidas.saldo + tirada.saldo};
    m_totais = m_totaisDaConsulta.menos(m_removidas).menos(m_alteradas);
    // The list shrinks before the grid, so a linhaAtual run by the removal already sees the new
    // number of rows.
    m_linhas.removeAt(r);
    m_enchendo = true;
    DBGrid1->removeRow(r);
    m_enchendo = false;
    mostrarTotais();
    linhaAtual();
}

void TF_ConsRelPagar::irPara(int autocod)
{
    // The list reads a page at a time: the title may lie beyond the rows
    // read again.
    const int r = m_paginas.procurar([autocod](const LinhaDePagar &l) { return l.autocod == autocod; });
    // A title that no longer meets the filter, as a paid one may not, is not found; the current
    // cell then stays where the new query put it.
    if (r >= 0)
        DBGrid1->setCurrentCell(r, cTitulo);
    DBGrid1->setFocus();
}

void TF_ConsRelPagar::BitBtn3Click()
{
    const int r = linhaEscolhida();
    // Tested again because the method can be called without a click, and a disabled button stops
    // only the mouse and the keyboard.
    if (r < 0 || !BitBtn3->isEnabled())
        return;
    // A copy, not a reference: the query after the dialog replaces m_linhas, and autocod is still
    // needed for irPara.
    const LinhaDePagar l = m_linhas[r];
    // Built under the step's own right: the button's state is not the right.
    std::unique_ptr<TF_BaixaPagar> baixa;
    try {
        baixa = shell::CriarTelaDoPasso<TF_BaixaPagar>(m_contexto, u"BaixadeContasPagar1", u"baixar contas a pagar"_s,
                                                      m_contexto, this);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // The dialog gets its title by these fields, so they must be set before it is shown.
    baixa->cod = l.autocod;
    baixa->cdemp = l.cdemp;
    baixa->setWindowTitle(l.defor);
    mostrarTela(*baixa);
    // Queries again whether or not the dialog changed anything, so the row, its colour and the
    // totals come from the database.
    PageControl1Change();
    irPara(l.autocod);
}

void TF_ConsRelPagar::BitBtn5Click()
{
    const int r = linhaEscolhida();
    if (r < 0 || !BitBtn5->isEnabled())
        return;
    // Copied for the same reason as in BitBtn3Click: the row is replaced by the query that follows
    // the dialog.
    const LinhaDePagar l = m_linhas[r];
    std::unique_ptr<Tf_IncPagar> edicao;
    try {
        edicao = shell::CriarTela<Tf_IncPagar>(m_contexto, u"Tf_IncPagar", m_contexto, this);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    edicao->Tag = 1;
    edicao->cod = l.autocod;
    edicao->emp = l.cdemp;
    mostrarTela(*edicao);
    BitBtn1Click();
    irPara(l.autocod);
}

void TF_ConsRelPagar::BitBtn9Click()
{
    const int r = linhaEscolhida();
    if (r < 0)
        return;
    const LinhaDePagar l = m_linhas[r];
    // Both refusals come before the dialog is created. They go by the status the row had when it
    // was listed.
    if (l.statit == u"C"_s) {
        MensagemOK(u"Título já Cancelado!"_s);
        return;
    }
    if (l.statit == u"Q"_s) {
        MensagemOK(u"Título já Quitado não pode ser cancelado!"_s);
        return;
    }
    std::unique_ptr<Tf_CancelCtRec> cancelar;
    try {
        cancelar = shell::CriarTelaDoPasso<Tf_CancelCtRec>(m_contexto, u"ContasaPagarCancelarConta1",
                                                           u"cancelar contas a pagar"_s, m_contexto, this);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    cancelar->autocod = l.autocod;
    cancelar->cdemp = l.cdemp;
    cancelar->tipo = u"PAG"_s;
    cancelar->edttit->setText(l.cdtit);
    cancelar->edtemissao->setText(l.dtreg.toString(u"dd/MM/yyyy"_s));
    cancelar->edtseq->setText(l.seqtit);
    cancelar->edtven->setText(l.ventit.toString(u"dd/MM/yyyy"_s));
    cancelar->edtvalor->setText(DinheiroExibido(l.valtit));
    cancelar->edtcliente->setText(l.defor);
    mostrarTela(*cancelar);
    // There is no irPara here, so after the new query the first row is the current one.
    BitBtn1Click();
}

void TF_ConsRelPagar::BitBtn4Click()
{
    const int r = linhaEscolhida();
    if (r < 0)
        return;
    // Only the answer 1 goes on; any other keeps the title.
    if (MensagemSimNao(u"Deseja excluir este documento?"_s) != 1)
        return;
    try {
        ExcluirTituloAPagar(m_contexto.DM().Conexao(), m_linhas[r].autocod, m_linhas[r].cdemp,
                            m_contexto.ItemHabilitado(u"ContasaPagarCancelarConta1"_s));
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // The title is gone from the query itself: the next rows are read
    // after one row less, and the totals shown at the next change of the
    // list count it no more (those shown now stay until then).
    m_totaisDaConsulta = m_totaisDaConsulta.menos(TotalizarLinhasDePagar({m_linhas[r]}));
    // Has to fall together with m_linhas. m_paginas compares the two, and with the old number it
    // would expect one more row than the query still has.
    m_totalDaConsulta = m_totaisDaConsulta.titulos;
    m_linhas.removeAt(r);
    TirarLinhaDaGrade(DBGrid1, r);
    linhaAtual();
}

void TF_ConsRelPagar::itnfeClick()
{
    const int r = linhaEscolhida();
    if (r < 0)
        return;
    try {
        // No value means that no invoice was found for the title; this is told and is not treated
        // as an error.
        const std::optional<NotaDoTituloAPagar> n = NotaDoTitulo(m_contexto.DM().Conexao(), m_linhas[r]);
        if (!n) {
            MensagemOK(u"Não encontrei os itens desta Nota!"_s);
            return;
        }
        // The screen is created by its registered name. unique_ptr owns it although it has a
        // parent: deleting a QObject also takes it off its parent's list, so it is not deleted
        // twice.
        std::unique_ptr<QWidget> tela(m_contexto.Telas().criar(u"Tf_ItensNFC"_s, m_contexto, this));
        if (!tela) {
            MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(u"Itens da Nota Fiscal de Entrada"_s));
            return;
        }
        // Only a QWidget is known here, so the values go in as properties by name. The compiler
        // checks neither names nor types, so a rename in that screen has to be repeated here.
        tela->setProperty("cod", n->nrreq);
        tela->setProperty("emprec", n->cdemp);
        tela->setProperty("nota", m_linhas[r].numnf + u" - "_s + m_linhas[r].defor);
        tela->setProperty("lbtotal", u"R$: "_s + DinheiroExibido(n->totnf));
        if (auto *d = qobject_cast<QDialog *>(tela.get()))
            mostrarTela(*d);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_ConsRelPagar::BitBtn7Click()
{
    const std::optional<QString> codigo = capturarCodigo();
    if (!codigo)
        return;
    {
        // The list page shows the code's titles: its own query does not run.
        const QSignalBlocker calada(PageControl1);
        PageControl1->setCurrentIndex(0);
    }
    try {
        // A fresh filter that carries the barcode alone: none of the boxes on the screen narrows
        // this search.
        FiltroDePagar f;
        f.codigoDeBarras = *codigo;
        Session &s = m_contexto.DM().Conexao();
        // Read whole before the list changes, as the page's own query.
        const QDate base = m_contexto.Relogio().now().date();
        QList<LinhaDePagar> linhas = ListarTitulosAPagar(s, f, base, TamanhoDaPaginaDePagar, 0);
        // The displays keep the earlier query's totals, but a row taken out
        // of this list later leaves the totals of the rows still listed.
        const TotaisDePagar totais = TotalizarTitulosAPagar(s, f, base);
        m_filtro = f;
        m_base = base;
        m_linhas = std::move(linhas);
        m_totaisDaConsulta = totais;
        m_totalDaConsulta = m_totaisDaConsulta.titulos;
        // Further pages of this list have to keep to the barcode too, not to the filter of the
        // list before.
        m_filtroDaLista = f;
        m_removidas = {};
        m_alteradas = {};
        m_enchendo = true;
        DBGrid1->setRowCount(0);
        m_enchendo = false;
        mostrarLinhas(0);
        if (!m_linhas.isEmpty())
            DBGrid1->setCurrentCell(0, cTitulo);
        linhaAtual();
    } catch (const Error &e) {
        MensagemDoErro(e);
        // The list page is shown with the rows it kept: its buttons follow
        // them, not the page shown before the search.
        linhaAtual();
    }
}

void TF_ConsRelPagar::deslocarMes(int meses)
{
    // The query runs only when the period was in fact moved; otherwise list and boxes stay as they
    // are.
    if (DeslocarMesDoPeriodo(ini, fin, meses))
        PageControl1Change();
}

void TF_ConsRelPagar::pesquisarFornecedor()
{
    const QString c = PesquisarFornecedor(m_contexto, {u"defor"_s, u"cnpj_cpffor"_s, u"insc_rgfor"_s, u"cdfor"_s},
                                          {u"Nome"_s, u"CNPJ/CPF"_s, u"RG/I.E"_s, u"Código"_s});
    if (c.isEmpty())
        return;
    PorNaCaixa(cbfor, c);
    // Putting the code in from here does not count as leaving the box, so the name is looked up by
    // a direct call.
    cbforExit();
}

void TF_ConsRelPagar::cbforExit()
{
    if (cbfor->text().trimmed().isEmpty()) {
        lbfor->clear();
        return;
    }
    // The two methods call each other: an invalid code offers the lookup, and the code picked
    // there is checked in the same way. It ends with a code that has a name, a "no", or a lookup
    // closed without a choice.
    if (!nomearFornecedor() && MensagemSimNao(u"Código Inválido, pesquisar o correto?"_s) == 1)
        pesquisarFornecedor();
}

bool TF_ConsRelPagar::nomearFornecedor()
{
    // The code is looked up under the register company. Text that is no number becomes 0 in either
    // box, and when no name is found the label is blanked before false is returned.
    const std::optional<QString> nome =
        ListasDaFinanca(m_contexto.DM().Conexao()).NomeDoFornecedor(cbfor->text().trimmed().toInt(), cbempcad->currentText().trimmed().toInt());
    lbfor->setText(nome.value_or(QString()));
    return nome.has_value();
}

void TF_ConsRelPagar::escolherEmpresaCad(int empfor)
{
    // Without a valid company in the row, the present choice stays.
    if (empfor <= 0)
        return;
    const QString empresa = QString::number(empfor);
    // A company missing from the list is written as free text, which filtro() and nomearFornecedor
    // read just as they read a listed entry.
    const int i = cbempcad->findText(empresa);
    if (i >= 0)
        cbempcad->setCurrentIndex(i);
    else
        cbempcad->setEditText(empresa);
}

// Each flag clears one group of boxes; the supplier's name goes with its code. Company, account,
// check boxes and order are never touched here, so they stay in force for the next query.
void TF_ConsRelPagar::limpar(bool periodo, bool titulo, bool notaFiscal, bool fornecedor, bool observacao)
{
    if (periodo) {
        ini->clear();
        fin->clear();
    }
    if (titulo)
        tit->clear();
    if (notaFiscal)
        nota->clear();
    if (fornecedor) {
        cbfor->clear();
        lbfor->clear();
    }
    if (observacao)
        obs->clear();
}

void TF_ConsRelPagar::titExit()
{
    if (tit->text().trimmed().isEmpty())
        return;
    // A title number is searched without period, invoice or supplier; only the note is kept. No
    // query runs here: the focus moves to "OK", which the user still has to press.
    limpar(true, false, true, true, false);
    BitBtn1->setFocus();
}

void TF_ConsRelPagar::notaExit()
{
    if (nota->text().trimmed().isEmpty())
        return;
    // As for the title, but the note is cleared too, so the invoice number is the only one left of
    // these boxes.
    limpar(true, true, false, true, true);
    BitBtn1->setFocus();
}

void TF_ConsRelPagar::pelaLinha(int atalho)
{
    const int r = linhaEscolhida();
    // The shortcut for today takes nothing from a row, so it also works on an empty list.
    if (r < 0 && atalho != 3)
        return;
    switch (atalho) {
    case 0:
        // Clears the period as well, so the title is found whatever its dates. The supplier is
        // kept out of the clearing because it is set just below.
        limpar(true, false, true, false, true);
        tit->setText(m_linhas[r].cdtit);
        PorNaCaixa(cbfor, QString::number(m_linhas[r].cdfor));
        break;
    case 1:
        limpar(true, true, false, false, true);
        PorNaCaixa(nota, m_linhas[r].numnf);
        PorNaCaixa(cbfor, QString::number(m_linhas[r].cdfor));
        break;
    case 2:
        limpar(true, true, true, false, true);
        PorNaCaixa(cbfor, QString::number(m_linhas[r].cdfor));
        break;
    default: {
        // Supplier, title, invoice and note are cleared, and both ends of the period become today.
        limpar(false, true, true, true, true);
        const QString hoje = m_contexto.Relogio().now().date().toString(u"dd/MM/yyyy"_s);
        ini->setText(hoje);
        fin->setText(hoje);
        break;
    }
    }
    // The name beside the supplier box is that of the row's supplier.
    if (atalho != 3) {
        // The company goes in first because the name is looked up under it. r is valid here: only
        // shortcut 3 gets this far without a row.
        escolherEmpresaCad(m_linhas[r].empfor);
        try {
            nomearFornecedor();
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    }
    // Unchecking would emit toggled and run a query just before the one below. blockSignals
    // returns the earlier state, which is put back instead of a plain false.
    const bool antes = CheckBox1->blockSignals(true);
    CheckBox1->setChecked(false);
    CheckBox1->blockSignals(antes);
    BitBtn1Click();
}

CabecalhoDePagar TF_ConsRelPagar::cabecalho() const
{
    return {ApelidoParaRelatorio(m_contexto.DM().Conexao(), cbemp->currentText(), u"< TODAS >"_s),
            ini->text() + u" à "_s + fin->text(), m_contexto.Relogio().now()};
}

void TF_ConsRelPagar::BitBtn6Click()
{
    try {
        const CabecalhoDePagar c = cabecalho();
        std::unique_ptr<report::Report> r;
        switch (PageControl1->currentIndex()) {
        case 0: {
            // Reads the pages still missing, so the report covers the whole query and not just the
            // rows scrolled to.
            m_paginas.carregarTodas();
            // A copy, so that blanking the notes for the printout leaves the list on the screen as
            // it is.
            QList<LinhaDePagar> linhas = m_linhas;
            if (!cbimpobs->isChecked())
                for (LinhaDePagar &l : linhas)
                    l.obstit.clear();
            // Registration and title order have no grouping of their own, so the group last used
            // is kept: after a printout by supplier, choosing "Título" still prints grouped by
            // supplier.
            switch (const FiltroDePagar::Ordem o = ordemMarcada()) {
            case FiltroDePagar::Ordem::Registro:
            case FiltroDePagar::Ordem::Titulo: break;
            default: m_grupoDoAnalitico = o; break;
            }
            r = MontarRelatorioAnaliticoDePagar(linhas, m_grupoDoAnalitico, c);
            break;
        }
        // The summary reports use the rows their tab last listed; no query is run again for them.
        case 1: r = MontarRelatorioPorFornecedor(m_fornecedores, c); break;
        case 2: r = MontarRelatorioDiarioDePagar(m_dias, c); break;
        default: r = MontarRelatorioDeClassificacao(m_contas, c); break;
        }
        AbrirRelatorioPdf(r->build());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::finance::forms
