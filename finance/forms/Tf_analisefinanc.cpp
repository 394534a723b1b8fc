/*
 * Shows a dialog with three pages, a trial balance, an account statement and a cash flow, and lets
 * the user query, page by month, export and print them. A query reads the page's boxes, stores its
 * result in a member (m_balancete, m_extrato or m_fluxo) and only then fills the grid and totals,
 * so a failed query leaves the last result in place. Printing and the statement's spreadsheet work
 * from those stored results, while the other two exports take the grid's model. The constructor
 * builds the widgets and connects them last, and showEvent fills the lists and resets the dates of
 * the first two pages. Errors are caught and shown inside each handler that talks to the database,
 * because an exception must not pass through Qt's event loop.
 */
#include "finance/forms/Tf_analisefinanc.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/report/Report.h"
#include "core/report/RelatorioNaHome.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/PlanilhaXlsx.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/forms/Tf_inffinanc.h"
#include "finance/receivables/ConsultaDeReceber.h"
#include "finance/receivables/ListasDaFinanca.h"
#include "finance/receivables/RelatoriosDaAnalise.h"
#include "finance/receivables/HoraDoServidor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

namespace {

// The object name is set to the same text as the member, so the widget can be found by name with
// findChild or matched in a style sheet. `nome` must be Latin-1.
QLabel *rotulo(QWidget *dono, const char *nome, const QString &texto = {})
{
    auto *l = new QLabel(texto, dono);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

QComboBox *combo(QWidget *dono, const char *nome)
{
    auto *c = new QComboBox(dono);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

// The cells only mirror a stored result, so editing is off: a typed value would be shown and
// exported but never reach that result. Whole rows are selected.
QTableWidget *grade(QWidget *dono, const char *nome, const QStringList &titulos)
{
    QTableWidget *g = Grade(dono, nome, titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    return g;
}

// `nome` is the caption of the box and goes to LerData along with the text. An empty optional
// means there is no date to use, and the callers decide whether that is acceptable: the statement
// passes it on, the other two pages refuse it.
std::optional<QDate> dataDa(QLineEdit *caixa, const QString &nome)
{
    return LerData(caixa->text(), nome);
}

// Company 0 is the blank first entry of the lists, so zero and below give an empty text without a
// query. A code that has no nickname gives an empty text as well.
QString apelido(Session &s, int cdemp)
{
    return cdemp <= 0 ? QString()
                      : ListasDaFinanca(s).ApelidoDaEmpresa(cdemp).value_or(QString());
}

// Shares the columns again whenever the grid changes size.
class ColunasAoRedimensionar final : public QObject
{
public:
    // `tamanhos`: the declared length of each column's text field (0: a
    // number or a date), by which the spare width is shared.
    ColunasAoRedimensionar(QTableWidget *g, const QList<int> &tamanhos) : QObject(g), m_grade(g)
    {
        // The lengths are kept in the grid's own header model, where RepartirColunasPeloTamanho
        // can read them at each resize. The double bound lets the list be shorter or longer than
        // the columns without touching a column that does not exist.
        for (int c = 0; c < tamanhos.size() && c < g->columnCount(); ++c)
            g->model()->setHeaderData(c, Qt::Horizontal, tamanhos[c], FieldSizeRole);
        // The viewport is the grid's client area, sized after the grid.
        g->viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The filter is installed on the viewport only, and of its events only a resize matters;
        // reacting to paint or mouse events would recompute the widths for nothing.
        if (o == m_grade->viewport() && e->type() == QEvent::Resize)
            RepartirColunasPeloTamanho(m_grade, u"A"_s);
        // False lets the event go on to the viewport, which still has to do its own layout for the
        // new size.
        return false;
    }

private:
    // Not owned. The grid is this object's parent and deletes it, so the filter needs no other
    // owner and can be created with a bare new.
    QTableWidget *m_grade;
};

} // namespace

// The widgets are first made as children of the dialog and move to their page when the page's
// layout takes them in. Signals are connected after the pages are complete, since adding the first
// tab to a QTabWidget already emits currentChanged.
Tf_analisefinanc::Tf_analisefinanc(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"Tf_analisefinanc"_s);
    // The trim removes the leading blank that would remain when the system name is empty.
    setWindowTitle((m_contexto.NomeDoSistema() + u" Análise Financeira"_s).trimmed());
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);

    // Trial balance.
    cbEmpresaBal = combo(this, "cbEmpresaBal");
    cbContaBal = combo(this, "cbContaBal");
    cbContaBal->setMaxVisibleItems(15);
    lbEmpresaBal = rotulo(this, "lbEmpresaBal");
    lbCustoOperacional = rotulo(this, "lbCustoOperacional", u"R$ 0,00"_s);
    // This text stays for a user without the right checked in btnOkBalClick, and it is also what
    // the printed trial balance takes over.
    lbContaRestrita = rotulo(this, "lbContaRestrita", u"R$ 0,00"_s);
    iniBal = CaixaDeData(this, "iniBal");
    finBal = CaixaDeData(this, "finBal");
    btnOkBal = Botao(this, "btnOkBal", u"OK"_s);
    btnExcelBal = Botao(this, "btnExcelBal", u"Excel"_s);
    btnImprimirBal = Botao(this, "btnImprimirBal", u"Imprimir"_s);
    btnFecharBal = Botao(this, "btnFecharBal", u"Fechar"_s);
    btnAntBal = Botao(this, "btnAntBal", u"<"_s);
    btnProxBal = Botao(this, "btnProxBal", u">"_s);
    // The order of these headings is the order of the texts built in btnOkBalClick and of the
    // lengths given to ColunasAoRedimensionar below. A new column has to be added in all three
    // places.
    gridBal = grade(this, "gridBal", {u"Código"_s, u"Conta"_s, u"Descrição"_s, u"Total"_s, u"Tipo"_s});
    {
        auto *w = new QWidget(this);
        auto *g = new QGridLayout;
        g->addWidget(new QLabel(u"Empresa"_s, w), 0, 0);
        g->addWidget(cbEmpresaBal, 0, 1);
        g->addWidget(lbEmpresaBal, 0, 2);
        g->addWidget(new QLabel(u"Conta"_s, w), 0, 3);
        g->addWidget(cbContaBal, 0, 4);
        g->addWidget(new QLabel(u"Período de"_s, w), 1, 0);
        g->addWidget(iniBal, 1, 1);
        g->addWidget(new QLabel(u"até"_s, w), 1, 2);
        g->addWidget(finBal, 1, 3);
        auto *b = new QHBoxLayout;
        for (QPushButton *x : {btnAntBal, btnProxBal, btnOkBal, btnExcelBal, btnImprimirBal, btnFecharBal})
            b->addWidget(x);
        auto *t = new QHBoxLayout;
        t->addWidget(new QLabel(u"Custo Operacional: "_s, w));
        t->addWidget(lbCustoOperacional);
        t->addWidget(new QLabel(u"Conta Restrita: "_s, w));
        t->addWidget(lbContaRestrita);
        t->addStretch();
        auto *l = new QVBoxLayout(w);
        l->addLayout(g);
        l->addLayout(b);
        l->addWidget(gridBal, 1);
        l->addLayout(t);
        PageControl1->addTab(w, u" Balancete de Contas "_s);
    }

    // Statement.
    cbEmpresaExt = combo(this, "cbEmpresaExt");
    cbPortador = combo(this, "cbPortador");
    lbEmpresaExt = rotulo(this, "lbEmpresaExt");
    lbConta = rotulo(this, "lbConta");
    lbLancamentos = rotulo(this, "lbLancamentos", u"0"_s);
    lbCreditos = rotulo(this, "lbCreditos", u"0,00"_s);
    lbDebitos = rotulo(this, "lbDebitos", u"0,00"_s);
    lbSaldo = rotulo(this, "lbSaldo", u"0,00"_s);
    edtConta = Caixa(this, "edtConta", 9);
    iniExt = CaixaDeData(this, "iniExt");
    finExt = CaixaDeData(this, "finExt");
    edtDocumento = Caixa(this, "edtDocumento", 60);
    edtHistorico = Caixa(this, "edtHistorico", 100);
    MaiusculasAoDigitar(edtHistorico);
    btnConta = Botao(this, "btnConta", u"F2"_s);
    btnConsultarExt = Botao(this, "btnConsultarExt", u"Consultar"_s);
    btnExcelExt = Botao(this, "btnExcelExt", u"Excel"_s);
    btnImprimirExt = Botao(this, "btnImprimirExt", u"Imprimir"_s);
    btnFecharExt = Botao(this, "btnFecharExt", u"Fechar"_s);
    btnAntExt = Botao(this, "btnAntExt", u"<"_s);
    btnProxExt = Botao(this, "btnProxExt", u">"_s);
    gridExt = grade(this, "gridExt", {u"Data"_s, u"Documento"_s, u"Histórico"_s, u"Valor"_s, u"Portador"_s,
                                      u"Pagamento"_s, u"Usuário"_s});
    {
        auto *w = new QWidget(this);
        auto *g = new QGridLayout;
        int n = 0;
        // Places caption and widget side by side, four pairs to a row, counted by n. The fifth
        // pair, n = 4, goes to row 1, columns 0 and 1; the eighth, n = 7, to row 1, columns 6 and
        // 7. Inserting a pair therefore shifts all that follow.
        const auto par = [&](const QString &r, QWidget *x) {
            g->addWidget(new QLabel(r, w), n / 4, (n % 4) * 2);
            g->addWidget(x, n / 4, (n % 4) * 2 + 1);
            ++n;
        };
        par(u"Empresa"_s, cbEmpresaExt);
        par(QString(), lbEmpresaExt);
        par(u"Conta"_s, edtConta);
        par(QString(), btnConta);
        par(QString(), lbConta);
        par(u"Período de"_s, iniExt);
        par(u"até"_s, finExt);
        par(u"Documento"_s, edtDocumento);
        par(u"Histórico"_s, edtHistorico);
        par(u"Portador: "_s, cbPortador);
        auto *b = new QHBoxLayout;
        for (QPushButton *x : {btnAntExt, btnProxExt, btnConsultarExt, btnExcelExt, btnImprimirExt, btnFecharExt})
            b->addWidget(x);
        auto *t = new QHBoxLayout;
        for (auto [texto, r] : {std::pair{u"Lançamentos"_s, lbLancamentos}, {u"Créditos"_s, lbCreditos},
                                {u"Débitos"_s, lbDebitos}, {u"Saldo"_s, lbSaldo}}) {
            t->addWidget(new QLabel(texto, w));
            t->addWidget(r);
        }
        auto *l = new QVBoxLayout(w);
        l->addLayout(g);
        l->addLayout(b);
        l->addWidget(gridExt, 1);
        l->addLayout(t);
        PageControl1->addTab(w, u" Extrato de Contas D/C "_s);
    }

    // Cash flow.
    iniFlx = CaixaDeData(this, "iniFlx");
    finFlx = CaixaDeData(this, "finFlx");
    cbEmpresaFlx = combo(this, "cbEmpresaFlx");
    ckConsolidado = new QCheckBox(u"Consolidado"_s, this);
    ckConsolidado->setObjectName(u"ckConsolidado"_s);
    ckConsolidado->setChecked(true);
    btnConsultarFlx = Botao(this, "btnConsultarFlx", u"Consultar"_s);
    btnSairFlx = Botao(this, "btnSairFlx", u"Sair"_s);
    btnImprimirFlx = Botao(this, "btnImprimirFlx", u"Imprimir"_s);
    btnExcelFlx = Botao(this, "btnExcelFlx", u"Excel"_s);
    btnAntFlx = Botao(this, "btnAntFlx", u"<"_s);
    btnProxFlx = Botao(this, "btnProxFlx", u">"_s);
    pgFluxo = new QTabWidget(this);
    gridDiario = grade(this, "gridDiario", {u"Vencimento"_s, u"Recebidas"_s, u"Pagas"_s, u"Avulso"_s, u"Saldo Dia"_s,
                                            u"Acumulado"_s});
    gridMensal = grade(this, "gridMensal", {u"Ano"_s, u"Mes"_s, u"Recebidas"_s, u"Pagas"_s, u"Avulso"_s, u"Saldo"_s,
                                            u"Acumulado"_s});
    for (QTableWidget *g : {gridExt, gridDiario, gridMensal})
        SelecaoDaGradeSombreada(g);
    // The tab order carries meaning: btnConsultarFlxClick takes index 1 as the monthly view, so
    // the daily grid has to be added first.
    pgFluxo->addTab(gridDiario, u"Diario"_s);
    pgFluxo->addTab(gridMensal, u"Mensal"_s);
    lbCreditosFlx = rotulo(this, "lbCreditosFlx", u"0,00"_s);
    lbDebitosFlx = rotulo(this, "lbDebitosFlx", u"0,00"_s);
    lbSaldoFlx = rotulo(this, "lbSaldoFlx", u"0,00"_s);
    // A label does not paint its background by default; without this the color that
    // btnConsultarFlxClick sets for the balance would not show.
    lbSaldoFlx->setAutoFillBackground(true);
    {
        auto *w = new QWidget(this);
        auto *g = new QHBoxLayout;
        for (auto [texto, x] : {std::pair<QString, QWidget *>{u"De:"_s, iniFlx}, {u"até"_s, finFlx},
                                {u"Empresa:"_s, cbEmpresaFlx}}) {
            g->addWidget(new QLabel(texto, w));
            g->addWidget(x);
        }
        g->addWidget(ckConsolidado);
        for (QPushButton *x : {btnAntFlx, btnProxFlx, btnConsultarFlx, btnImprimirFlx, btnExcelFlx, btnSairFlx})
            g->addWidget(x);
        auto *t = new QHBoxLayout;
        for (auto [texto, r] : {std::pair{u"Créditos: "_s, lbCreditosFlx}, {u"Débitos:"_s, lbDebitosFlx},
                                {u"Saldo:"_s, lbSaldoFlx}}) {
            t->addWidget(new QLabel(texto, w));
            t->addWidget(r);
        }
        auto *l = new QVBoxLayout(w);
        l->addLayout(g);
        l->addWidget(pgFluxo, 1);
        l->addLayout(t);
        PageControl1->addTab(w, u" Fluxo de Caixa "_s);
    }
    auto *l = new QVBoxLayout(this);
    l->addWidget(PageControl1);

    // The cash flow's dates are set once, here. showEvent resets the dates of the other two pages
    // but not these, so the chosen period survives closing and reopening the same dialog.
    const QDate hoje = m_contexto.Relogio().now().date();
    iniFlx->setText(DiaLongo(hoje));
    finFlx->setText(DiaLongo(hoje));

    connect(btnOkBal, &QPushButton::clicked, this, &Tf_analisefinanc::btnOkBalClick);
    connect(btnConsultarExt, &QPushButton::clicked, this, &Tf_analisefinanc::btnConsultarExtClick);
    connect(btnConsultarFlx, &QPushButton::clicked, this, &Tf_analisefinanc::btnConsultarFlxClick);
    connect(btnExcelExt, &QPushButton::clicked, this, &Tf_analisefinanc::btnExcelExtClick);
    for (QPushButton *b : {btnImprimirBal, btnImprimirExt, btnImprimirFlx})
        connect(b, &QPushButton::clicked, this, &Tf_analisefinanc::btnImprimirClick);
    for (QPushButton *b : {btnFecharBal, btnFecharExt, btnSairFlx})
        connect(b, &QPushButton::clicked, this, &QDialog::reject);
    // Exports what the grid shows, all five columns by index, rather than m_balancete itself.
    connect(btnExcelBal, &QPushButton::clicked, this, [this] {
        QList<int> c{0, 1, 2, 3, 4};
        m_contexto.Dialogos().ExportarDados(*gridBal->model(), c);
    });
    connect(btnExcelFlx, &QPushButton::clicked, this, [this] {
        // m_mensal is updated at the start of each cash flow query, and changing the inner tab
        // starts one, so it points to the grid last asked for.
        const QTableWidget *g = m_mensal ? gridMensal : gridDiario;
        QList<int> c;
        for (int i = 0; i < g->columnCount(); ++i)
            c << i;
        m_contexto.Dialogos().ExportarDados(*g->model(), c);
    });
    // The arrows shift both dates by one month and rerun the page's query. The query is handed
    // over as a function so that deslocar can serve the three pages.
    connect(btnAntBal, &QPushButton::clicked, this, [this] { deslocar(iniBal, finBal, -1, [this] { btnOkBalClick(); }); });
    connect(btnProxBal, &QPushButton::clicked, this, [this] { deslocar(iniBal, finBal, 1, [this] { btnOkBalClick(); }); });
    connect(btnAntExt, &QPushButton::clicked, this,
            [this] { deslocar(iniExt, finExt, -1, [this] { btnConsultarExtClick(); }); });
    connect(btnProxExt, &QPushButton::clicked, this,
            [this] { deslocar(iniExt, finExt, 1, [this] { btnConsultarExtClick(); }); });
    connect(btnAntFlx, &QPushButton::clicked, this,
            [this] { deslocar(iniFlx, finFlx, -1, [this] { btnConsultarFlxClick(); }); });
    connect(btnProxFlx, &QPushButton::clicked, this,
            [this] { deslocar(iniFlx, finFlx, 1, [this] { btnConsultarFlxClick(); }); });
    // `clicked` comes from the user and not from setChecked, so code may set the box without
    // starting a query.
    connect(ckConsolidado, &QCheckBox::clicked, this, &Tf_analisefinanc::btnConsultarFlxClick);
    // Daily and monthly figures are separate queries that share m_fluxo, so switching the view has
    // to query again. Connected before the addTab calls above, this would already query during
    // construction.
    connect(pgFluxo, &QTabWidget::currentChanged, this, &Tf_analisefinanc::btnConsultarFlxClick);
    // `activated` fires only on a choice by the user, so refilling the list in showEvent runs no
    // query. With a date box still empty the choice is accepted silently; running the query would
    // only bring up its message about missing dates.
    connect(cbEmpresaFlx, &QComboBox::activated, this, [this] {
        if (!iniFlx->text().trimmed().isEmpty() && !finFlx->text().trimmed().isEmpty())
            btnConsultarFlxClick();
    });
    connect(gridDiario, &QTableWidget::cellDoubleClicked, this, &Tf_analisefinanc::DetalharDia);
    // Emitted on Enter and when the box loses focus, so the account's name is looked up once the
    // code is complete and not at each key.
    connect(edtConta, &QLineEdit::editingFinished, this, &Tf_analisefinanc::contaDoExtrato);
    // Shared by the button and the F2 key. Field names and titles are paired by position, and the
    // code, not the name, is what comes back.
    const auto pesquisarConta = [this] {
        shell::PedidoDeConsulta p;
        p.tabela = u"t_placon"_s;
        p.campos = {u"decta"_s, u"codred"_s};
        p.titulos = {u"Nome"_s, u"Código"_s};
        p.campoRetorno = u"codred"_s;
        try {
            const QString v = m_contexto.Dialogos().Consultar(p).valor.trimmed();
            // An empty answer leaves the account already typed untouched. setText does not emit
            // editingFinished, so the name has to be looked up explicitly.
            if (!v.isEmpty()) {
                edtConta->setText(v);
                contaDoExtrato();
                edtConta->setFocus();
            }
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    };
    connect(btnConta, &QPushButton::clicked, this, pesquisarConta);
    F2Pesquisa(edtConta, pesquisarConta);
    // In the statement's list Esc closes the screen and Enter goes to "Imprimir".
    GradeDoRelatorio(gridExt, this, btnImprimirExt);
    const auto apelidoDe = [this](QComboBox *c, QLabel *l) {
        // Choosing the blank entry gives company 0, for which apelido returns an empty text, so
        // the label clears itself.
        connect(c, &QComboBox::currentIndexChanged, this, [this, c, l] {
            try {
                l->setText(apelido(m_contexto.DM().Conexao(), c->currentData().toInt()));
            } catch (const Error &e) {
                MensagemDoErro(e);
            }
        });
    };
    apelidoDe(cbEmpresaBal, lbEmpresaBal);
    apelidoDe(cbEmpresaExt, lbEmpresaExt);
    // DetalharDia shows its dialog through this function and reads the outcome as soon as it
    // returns, so whatever is put here must block until the dialog is done, as exec does.
    mostrarDetalhe = [](Tf_inffinanc &d) { d.exec(); };
    connect(PageControl1, &QTabWidget::currentChanged, this, &Tf_analisefinanc::paginaMudou);
    // The declared sizes of the fields behind each column (0: number or date).
    new ColunasAoRedimensionar(gridBal, {0, 13, 30, 0, 1});
    new ColunasAoRedimensionar(gridExt, {0, 10, 40, 0, 30, 30, 10});
    new ColunasAoRedimensionar(gridDiario, {0, 0, 0, 0, 0, 0});
    new ColunasAoRedimensionar(gridMensal, {0, 3, 0, 0, 0, 0, 0});
    declararTeclas();
}

// Each page takes the focus where work goes on: the trial balance and the
// cash flow on their grid once computed, else on the start date; the
// statement the other way round, on the account once listed, else on its list.
void Tf_analisefinanc::paginaMudou(int pagina)
{
    // The flags are set by a successful query and no method here clears them, so a page once
    // computed keeps its later focus. The casts give both branches the common type QWidget, which
    // the conditional operator cannot find by itself between a grid and a line edit.
    switch (pagina) {
    case 0:
        (m_balanceteAberto ? static_cast<QWidget *>(gridBal) : iniBal)->setFocus();
        break;
    case 1:
        (m_extratoAberto ? static_cast<QWidget *>(edtConta) : gridExt)->setFocus();
        break;
    default:
        (m_fluxoAberto ? static_cast<QWidget *>(m_mensal ? gridMensal : gridDiario) : iniFlx)->setFocus();
        break;
    }
}

void Tf_analisefinanc::declararTeclas()
{
    // The statement's filters in the order they are laid out, which Enter
    // and Tab follow; Enter passes the account's lookup button, and the
    // document box keeps Enter to itself.
    const QList<QWidget *> extrato{cbEmpresaExt, edtConta,     btnConta,     iniExt,         finExt,
                                   edtDocumento, edtHistorico, cbPortador, btnConsultarExt};
    // setTabOrder links two widgets at a time, so nine widgets take eight calls. It runs at the
    // end of the constructor because the widgets must already be in the same window.
    for (qsizetype i = 0; i + 1 < extrato.size(); ++i)
        setTabOrder(extrato[i], extrato[i + 1]);
    ui::TeclasDaTela::de(this)
        .enterAvanca({iniBal, finBal, iniFlx, finFlx})
        .enterAvanca({cbEmpresaExt, edtConta, iniExt, finExt, edtHistorico, cbPortador})
        .enterPassa({btnConta});
}

void Tf_analisefinanc::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Show events that AberturaDaJanela does not accept as an opening stop here; otherwise they
    // would reload the lists and overwrite the user's filters and dates.
    if (!ui::AberturaDaJanela(e))
        return;
    try {
        Session &s = m_contexto.DM().Conexao();
        for (QComboBox *c : {cbEmpresaBal, cbEmpresaExt, cbEmpresaFlx}) {
            // Clearing and refilling would emit currentIndexChanged and send the nickname lookup
            // to the database in the middle of loading. Since the blocked signals cannot update
            // the labels either, they are cleared by hand further down.
            c->blockSignals(true);
            c->clear();
            // The blank entry carries 0 as its data, and currentData().toInt() also gives 0 when
            // nothing is selected, so the queries see both cases alike.
            c->addItem(QString(), 0);
        }
        const ListasDaFinanca listas(s);
        for (const ItemDaLista &e : listas.ApelidosDasEmpresas()) {
            const int cdemp = e.codigo.toInt();
            cbEmpresaBal->addItem(QString::number(cdemp), cdemp);
            cbEmpresaExt->addItem(QString::number(cdemp), cdemp);
            // The code is padded to three digits: company 7 appears as "007 - " and its nickname.
            // This text is also handed to the cash flow report as the company, while the query
            // uses the number kept as data.
            cbEmpresaFlx->addItem(u"%1 - %2"_s.arg(cdemp, 3, 10, QChar(u'0')).arg(e.texto), cdemp);
        }
        for (QComboBox *c : {cbEmpresaBal, cbEmpresaExt, cbEmpresaFlx})
            c->blockSignals(false);
        cbPortador->clear();
        cbPortador->addItem(QString(), 0);
        // The code is trimmed for display and for the number: "12 " with the name "X" gives the
        // entry "12-X" with data 12.
        for (const ItemDaLista &b : listas.Bancos(FiltroDeBancos::Todos, OrdemDaLista::PorCodigo))
            cbPortador->addItem(b.codigo.toString().trimmed() + u"-"_s + b.texto, b.codigo.toString().trimmed().toInt());
        cbContaBal->clear();
        cbContaBal->addItem(QString(), 0);
        for (const ItemDaLista &c : listas.Contas({.nome = NomeDaLinha::Preenchido}))
            cbContaBal->addItem(c.texto, c.codigo.toInt());
    } catch (const Error &erro) {
        // After a failed load the dialog still opens, and the labels, dates and first page below
        // are set as usual.
        MensagemDoErro(erro);
    }
    lbEmpresaBal->clear();
    lbEmpresaExt->clear();
    lbConta->clear();
    const QDate hoje = m_contexto.Relogio().now().date();
    iniBal->setText(DiaLongo(hoje));
    finBal->setText(DiaLongo(hoje));
    // The statement starts 30 days back, not one calendar month: opened on 31 March it begins on 1
    // March.
    iniExt->setText(DiaLongo(hoje.addDays(-30)));
    finExt->setText(DiaLongo(hoje));
    PageControl1->setCurrentIndex(0);
}

void Tf_analisefinanc::deslocar(QLineEdit *a, QLineEdit *b, int meses, const std::function<void()> &depois)
{
    // The follow-up query runs only when the helper reports that it moved the dates.
    if (DeslocarMesDoPeriodo(a, b, meses))
        depois();
}

void Tf_analisefinanc::btnOkBalClick()
{
    try {
        const std::optional<QDate> a = dataDa(iniBal, u"Período de"_s), b = dataDa(finBal, u"até"_s);
        // Both dates are required. The check comes before the query, so the grid and the stored
        // result stay as they were and the focus returns to the start date.
        if (!a || !b) {
            MensagemOK(u"É necessário informar a data inicial e data final para a pesquisa!"_s);
            iniBal->setFocus();
            return;
        }
        m_balancete = STP_RELCONTA(m_contexto.DM().Conexao(), cbEmpresaBal->currentData().toInt(), u"A"_s,
                                   cbContaBal->currentData().toInt(), *a, *b);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // The row count comes first because setItem ignores cells outside the grid. Shrinking drops
    // surplus rows of the previous result, and setItem takes ownership of the new cell and deletes
    // the one it replaces.
    gridBal->setRowCount(int(m_balancete.linhas.size()));
    for (int r = 0; r < m_balancete.linhas.size(); ++r) {
        const LinhaDoBalancete &l = m_balancete.linhas[r];
        const QStringList t{QString::number(l.codred), l.codcta, l.decta, l.valor.toString(2), l.tipo};
        for (int c = 0; c < t.size(); ++c) {
            QTableWidgetItem *i = Celula(t[c]);
            // Rows of type "S" are set in bold across all their cells. The font is copied from the
            // cell and changed, so its family and size stay.
            if (l.tipo == u"S"_s) {
                QFont f = i->font();
                f.setBold(true);
                i->setFont(f);
            }
            gridBal->setItem(r, c, i);
        }
    }
    m_balanceteAberto = true;
    lbCustoOperacional->setText(TextoDoCustoOperacional(m_balancete));
    const shell::DireitosDoUsuario &d = m_contexto.Direitos();
    // The restricted total is written only for an administrator or a holder of this right. For
    // others the label keeps its text, and as the report copies the label, the same rule reaches
    // the printout.
    if (d.administrador() || d.possui(u"VizualizaContasRestritasNoFluxo1"))
        lbContaRestrita->setText(TextoDaContaRestrita(m_balancete));
    gridBal->setFocus();
}

void Tf_analisefinanc::contaDoExtrato()
{
    const QString t = edtConta->text().trimmed();
    // Cleared before anything else, so that neither an empty box nor a failed lookup leaves the
    // name of the previous account beside the new code.
    lbConta->clear();
    if (t.isEmpty())
        return;
    try {
        lbConta->setText(ListasDaFinanca(m_contexto.DM().Conexao()).NomeDaConta(t.toInt()).value_or(QString()));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_analisefinanc::btnConsultarExtClick()
{
    try {
        FiltroDoExtrato f;
        f.cdemp = cbEmpresaExt->currentData().toInt();
        // Without a number in the box the filter keeps its own default for the account, instead of
        // a 0 written here.
        if (const std::optional<int> c = LerInteiro(edtConta->text(), u"Conta"_s))
            f.conta = *c;
        // Unlike on the other two pages, a missing date is not refused here; the filter takes the
        // optional as it is.
        f.ini = dataDa(iniExt, u"Período de"_s);
        f.fin = dataDa(finExt, u"até"_s);
        f.documento = edtDocumento->text();
        f.historico = edtHistorico->text();
        f.codpor = cbPortador->currentData().toInt();
        m_extrato = ConsultarExtrato(m_contexto.DM().Conexao(), f);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    m_extratoAberto = true;
    gridExt->setRowCount(int(m_extrato.linhas.size()));
    for (int r = 0; r < m_extrato.linhas.size(); ++r) {
        const LinhaDoExtrato &l = m_extrato.linhas[r];
        // The seven texts follow the order of gridExt's headings.
        LinhaSombreada(gridExt, r, {DiaLongo(l.datalan.date()), l.numdoc, l.histo, l.valor.toString(2), l.deban, l.detpg, l.codusu});
    }
    // The entry count is written with Brazilian digit grouping, so 1234 entries appear as "1.234".
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    lbLancamentos->setText(br.toString(m_extrato.linhas.size()));
    lbCreditos->setText(m_extrato.creditos.toString(2));
    lbDebitos->setText(m_extrato.debitos.toString(2));
    lbSaldo->setText(m_extrato.saldo().toString(2));
    gridExt->setFocus();
}

void Tf_analisefinanc::btnExcelExtClick()
{
    const QString arquivo = DialogService::current().chooseSaveFile(u"Exportar o Extrato de Contas D/C"_s,
                                                                    u"Extrato.xlsx"_s, u"Planilha (*.xlsx)"_s);
    // An empty name means that no file was chosen, so nothing is written.
    if (arquivo.isEmpty())
        return;
    try {
        // Written from the stored result rather than from the cells, so the file holds the last
        // successful query even if the filters have been edited since.
        PlanilhaXlsx::gravar(arquivo, TabelaDoExtrato(m_extrato), u"Extrato"_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_analisefinanc::btnConsultarFlxClick()
{
    // The view and the consolidated choice are recorded with the query, because drawing,
    // exporting, printing and the day's details read these members later and not the controls.
    m_mensal = pgFluxo->currentIndex() == 1;
    m_consolidado = ckConsolidado->isChecked();
    try {
        const std::optional<QDate> a = dataDa(iniFlx, u"De:"_s), b = dataDa(finFlx, u"até"_s);
        // Thrown to the handler just below, so a missing date follows the same path as a database
        // error: a message, and the previous flow stays.
        if (!a || !b)
            throw Error(u"Informe as datas inicial e final do fluxo de caixa."_s);
        Session &s = m_contexto.DM().Conexao();
        const FiltroDoFluxo f{cbEmpresaFlx->currentData().toInt(), *a, *b, m_consolidado, DataDoServidor(s)};
        m_fluxo = m_mensal ? FluxoMensal(s, f) : FluxoDiario(s, f);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    m_fluxoAberto = true;
    QTableWidget *g = m_mensal ? gridMensal : gridDiario;
    MostrarFluxoNaGrade(g, m_fluxo, m_mensal, m_consolidado);
    if (!m_mensal) {
        // Credits of 100,00 and debits of 150,00 give -50,00 on a reddish background. A balance of
        // exactly zero is not negative and gets the blue one.
        const Currency saldo = m_fluxo.creditos() - m_fluxo.debitos();
        lbCreditosFlx->setText(m_fluxo.creditos().toString(2));
        lbDebitosFlx->setText(m_fluxo.debitos().toString(2));
        lbSaldoFlx->setText(saldo.toString(2));
        QPalette p = lbSaldoFlx->palette();
        p.setColor(QPalette::Window, saldo.isNegative() ? QColor(0xFF, 0x80, 0x80) : QColor(0xA6, 0xCA, 0xF0));
        lbSaldoFlx->setPalette(p);
    }
    g->setFocus();
}

void Tf_analisefinanc::DetalharDia(int r, int coluna)
{
    // A month's row has no single day to open. The range check covers a double click on a row with
    // no flow line behind it.
    if (m_mensal || r < 0 || r >= m_fluxo.linhas.size())
        return;
    const QDate d = m_fluxo.linhas[r].data;
    // Today counts as still to come. With today the 10th, column 1 opens RVencer for the 10th and
    // RQuitados for the 9th; column 2 chooses between PVencer and PQuitadas the same way.
    const bool futuro = d >= m_contexto.Relogio().now().date();
    ModoDoDetalhe modo;
    switch (coluna) {
    case 1:
        modo = futuro ? ModoDoDetalhe::RVencer : ModoDoDetalhe::RQuitados;
        break;
    case 2:
        modo = futuro ? ModoDoDetalhe::PVencer : ModoDoDetalhe::PQuitadas;
        break;
    case 3:
        modo = ModoDoDetalhe::Avulso;
        break;
    // The date, the day's balance and the accumulated balance have no list of their own, so a
    // double click there does nothing.
    default:
        return;
    }
    Tf_inffinanc detalhe(m_contexto, this);
    detalhe.Preparar(d, modo);
    mostrarDetalhe(detalhe);
    // The figures are read again only if something was changed in the details. The query replaces
    // m_fluxo, so the row index must not be used after it.
    if (detalhe.alterou())
        btnConsultarFlxClick();
}

// Prints the page in view from its stored result, without a new query. One handler serves the
// three buttons, because a button can only be clicked on the page that is showing.
void Tf_analisefinanc::btnImprimirClick()
{
    try {
        std::unique_ptr<report::Report> r;
        const QDate hoje = m_contexto.Relogio().now().date();
        switch (PageControl1->currentIndex()) {
        case 0: {
            CabecalhoDoBalancete c{iniBal->text() + u" à "_s + finBal->text(), lbCustoOperacional->text(),
                                   lbContaRestrita->text(), {}};
            const QString logo = m_contexto.EmpresaAtual().LOCALLOGO().trimmed();
            // The logo is optional: with no path, or a path to a file that does not exist, the
            // heading keeps its default empty logo and the report is still made.
            if (!logo.isEmpty() && QFile::exists(logo))
                c.logo.load(logo);
            r = MontarRelatorioDoBalancete(m_balancete, c);
            break;
        }
        case 1:
            r = MontarRazonete(m_extrato, u"Período de "_s + iniExt->text() + u" à "_s + finExt->text(), windowTitle(),
                               hoje);
            break;
        default: {
            // The heading takes the view and the consolidated choice from the members set by the
            // query, so it describes the figures printed even if the check box were set by code
            // afterwards.
            r = MontarRelatorioDoFluxo(m_fluxo, CabecalhoDaAnaliseDaTela(cbEmpresaFlx->currentText(), iniFlx->text(),
                                                                  finFlx->text(), hoje, m_consolidado, m_mensal));
            break;
        }
        }
        // Previewed as "Relatorio.pdf" of the home in the desktop's PDF viewer.
        report::AbrirRelatorioNaHome(r->build());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::finance::forms
