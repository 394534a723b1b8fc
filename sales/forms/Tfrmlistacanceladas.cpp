/*
 * Lists what was cancelled in a period on four tabs (orders, issued invoices, receivables and
 * payables), prints the list in front and reopens a cancelled order. ConsultarAba is the common
 * path: it builds the filter, runs the query of the tab, stores the result in m_resultados and has
 * mostrar fill grid, count and total. Selecting a row then shows its reason below the grid through
 * linhaAtual. Consultar goes to the orders, and the other tabs query when they are opened.
 * Reopening and printing work from the stored results, not from a new query.
 */
#include "sales/forms/Tfrmlistacanceladas.h"

#include "sales/cash/ListasDasVendas.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/SystemInfo.h"
#include "sales/forms/ComunsDaExpedicao.h"
#include "sales/orders/expedition/ReaberturaDoPedido.h"
#include "sales/reports/ImpressosDosCancelamentos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

using namespace relatorios;

namespace {

// Serves both the building and the filling of a grid, so headers and cells agree. Pagar is the
// default branch.
const QList<ColunaDaLista> &colunas(int aba)
{
    switch (aba) {
    case Tfrmlistacanceladas::Pedido: return ColunasDosPedidos();
    case Tfrmlistacanceladas::NotaFiscal: return ColunasDasNotas();
    case Tfrmlistacanceladas::Receber: return ColunasDoReceber();
    default: return ColunasDoPagar();
    }
}

} // namespace

// Sets both dates to today and loads the companies of the user, but runs no query: the grids stay
// empty until "Consultar" or another tab is chosen.
Tfrmlistacanceladas::Tfrmlistacanceladas(shell::IContextoDoMenu &contexto, QWidget *dono)
    : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"frmlistacanceladas"_s);
    setWindowTitle(u"Lista de Tudo que foi Cancelado no Sistema"_s);
    AplicarFundoDoTema(this, contexto);
    auto *raiz = new QVBoxLayout(this);
    auto *filtros = new QHBoxLayout;
    raiz->addLayout(filtros);
    edDe = CaixaDeData(this, "edDe");
    edAte = CaixaDeData(this, "edAte");
    cbEmpresa = new QComboBox(this);
    cbEmpresa->setObjectName(u"cbEmpresa"_s);
    btConsultar = new QPushButton(u"Consultar"_s, this);
    btConsultar->setObjectName(u"btConsultar"_s);
    filtros->addWidget(new QLabel(u"Período"_s, this));
    filtros->addWidget(edDe);
    filtros->addWidget(new QLabel(u"até"_s, this));
    filtros->addWidget(edAte);
    filtros->addWidget(new QLabel(u"Empresa"_s, this));
    filtros->addWidget(cbEmpresa);
    filtros->addWidget(btConsultar);

    abas = new QTabWidget(this);
    abas->setObjectName(u"abas"_s);
    raiz->addWidget(abas);
    const QStringList nomes{u"Pedido"_s, u"Nota Fiscal Emitida"_s, u"Consta a Receber"_s, u"Contas a Pagar"_s};
    // Created before the loop because the pages of the orders and the receivables take them in;
    // the layout of each page then becomes responsible for their place.
    ckPedidosAutomaticos = new QCheckBox(u"Mostrar as Canceladas Automaticamente"_s, this);
    ckPedidosAutomaticos->setObjectName(u"ckPedidosAutomaticos"_s);
    ckTitulosAutomaticos = new QCheckBox(u"Mostrar as Canceladas Automaticamente"_s, this);
    ckTitulosAutomaticos->setObjectName(u"ckTitulosAutomaticos"_s);
    // The enum value is the index of the tab, its name, grid, labels and result alike, so the
    // order of nomes and of the enum must stay the same.
    for (int a = Pedido; a <= Pagar; ++a) {
        auto *pagina = new QWidget(abas);
        auto *v = new QVBoxLayout(pagina);
        if (a == Pedido)
            v->addWidget(ckPedidosAutomaticos);
        if (a == Receber)
            v->addWidget(ckTitulosAutomaticos);
        grades[a] = GradeDasColunas(pagina, QByteArray("grade" + QByteArray::number(a)).constData(), colunas(a));
        v->addWidget(grades[a]);
        auto *rodape = new QHBoxLayout;
        motivos[a] = new QLabel(pagina);
        quantidades[a] = new QLabel(pagina);
        totais[a] = new QLabel(pagina);
        rodape->addWidget(motivos[a], 1);
        rodape->addWidget(quantidades[a]);
        rodape->addWidget(totais[a]);
        v->addLayout(rodape);
        abas->addTab(pagina, nomes[a]);
        // The number of the tab is captured by value, so each grid goes on reporting its own tab
        // after the loop has moved on.
        connect(grades[a], &QTableWidget::currentCellChanged, this, [this, a] { linhaAtual(a); });
    }

    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btReativar = new QPushButton(u"Reativar"_s, this);
    btReativar->setObjectName(u"btReativar"_s);
    btImprimir = new QPushButton(u"Imprimir"_s, this);
    btImprimir->setObjectName(u"btImprimir"_s);
    btSair = new QPushButton(u"Sair"_s, this);
    btSair->setObjectName(u"btSair"_s);
    botoes->addStretch();
    // Enter is used to move between the filter boxes; an auto-default button of the dialog would
    // be pressed by it.
    for (QPushButton *b : {btConsultar, btReativar, btImprimir, btSair})
        b->setAutoDefault(false);
    botoes->addWidget(btReativar);
    botoes->addWidget(btImprimir);
    botoes->addWidget(btSair);
    ui::TeclasDaTela::de(this).enterAvanca({edDe, edAte, cbEmpresa});

    connect(btConsultar, &QPushButton::clicked, this, &Tfrmlistacanceladas::Consultar);
    connect(btReativar, &QPushButton::clicked, this, &Tfrmlistacanceladas::ReabrirPedido);
    connect(btImprimir, &QPushButton::clicked, this, &Tfrmlistacanceladas::BitBtn3Click);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    // clicked comes from the user and not from setChecked, so setting a box in code would not
    // start a query.
    connect(ckPedidosAutomaticos, &QCheckBox::clicked, this, [this] { ConsultarAba(Pedido); });
    connect(ckTitulosAutomaticos, &QCheckBox::clicked, this, [this] { ConsultarAba(Receber); });
    // The orders are left out because Consultar moves to that tab and then queries it itself;
    // without the test a search started from another tab would run twice. Going back to the orders
    // by hand shows the result already loaded.
    connect(abas, &QTabWidget::currentChanged, this, [this](int aba) {
        if (aba != Pedido)
            ConsultarAba(aba);
    });

    const QDate hoje = contexto.Relogio().today();
    PorNaCaixa(edDe, hoje);
    PorNaCaixa(edAte, hoje);
    // The blank entry carries 0, which BitBtn3Click takes as no company chosen.
    cbEmpresa->addItem(QString(), 0);
    for (int e : ListasDasVendas(contexto.DM().Conexao()).EmpresasDoUsuario(contexto.Sessao().usuario.trimmed()))
        cbEmpresa->addItem(QString::number(e), e);
}

FiltroDeCancelamentos Tfrmlistacanceladas::filtro(int aba) const
{
    FiltroDeCancelamentos f;
    f.de = DataDaCaixa(edDe);
    f.ate = DataDaCaixa(edAte);
    f.empresa = cbEmpresa->currentData().toInt();
    f.usuario = m_contexto.Sessao().usuario;
    // The orders have a check box of their own; the other tabs all read the one on the receivables
    // page.
    f.mostrarAutomaticas = aba == Pedido ? ckPedidosAutomaticos->isChecked() : ckTitulosAutomaticos->isChecked();
    f.hoje = m_contexto.Relogio().today();
    return f;
}

void Tfrmlistacanceladas::Consultar()
{
    // The tab is changed first. If the orders are already in front this sends no signal, so the
    // query below has to be called in either case.
    abas->setCurrentIndex(Pedido);
    ConsultarAba(Pedido);
}

// If the query throws, nothing is assigned and the method returns before mostrar, so the tab keeps
// its former result and grid.
void Tfrmlistacanceladas::ConsultarAba(int aba)
{
    Session &s = m_contexto.DM().Conexao();
    const FiltroDeCancelamentos f = filtro(aba);
    try {
        switch (aba) {
        case Pedido: m_resultados[aba] = PedidosCancelados(s, f); break;
        case NotaFiscal: m_resultados[aba] = NotasCanceladas(s, f); break;
        case Receber: m_resultados[aba] = ReceberCancelados(s, f); break;
        default: m_resultados[aba] = PagarCancelados(s, f); break;
        }
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    mostrar(aba);
}

// Expects the new result to be in m_resultados already, because the selection made at the end
// calls linhaAtual, which reads it.
void Tfrmlistacanceladas::mostrar(int aba)
{
    QTableWidget *g = grades[aba];
    const ListaDeCancelados &r = m_resultados[aba];
    // Cancelled orders and payables in grey, the orders on the button face.
    const bool cinza = aba == Pedido || aba == Pagar;
    const QColor face = g->palette().color(QPalette::Button);
    PreencherGrade(g, colunas(aba), r.linhas, [cinza, aba, face](QTableWidgetItem *i, const QVariantMap &linha, int) {
        // The fields of orders and of payables are tested together: a key the row does not have
        // gives an empty text, so just the one that belongs to the tab can match.
        if (cinza && (linha.value(u"status_v"_s).toString() == u"C" || linha.value(u"statit"_s).toString() == u"C")) {
            i->setForeground(QColor(0x80, 0x80, 0x80));
            if (aba == Pedido)
                i->setBackground(face);
        }
    });
    // The titles' tabs count with two decimals; the payables sum without any.
    const bool titulos = aba == Receber || aba == Pagar;
    quantidades[aba]->setText(titulos ? Currency::fromInt(r.linhas.size()).toString(2) : TextoDaContagem(r.linhas.size()));
    totais[aba]->setText(r.total.toString(aba == Pagar ? 0 : 2));
    // Cleared before the selection, so an empty list does not keep the reason of a row that is
    // gone. With rows, selecting the first one writes its reason here.
    motivos[aba]->clear();
    if (!r.linhas.isEmpty())
        g->setCurrentCell(0, 0);
}

void Tfrmlistacanceladas::linhaAtual(int aba)
{
    const int l = grades[aba]->currentRow();
    const ListaDeCancelados &r = m_resultados[aba];
    // The signal also comes while a grid is being emptied or filled, when the current row can be
    // -1 or beyond the stored lines. With 2 lines, rows 0 and 1 are read and others clear the
    // label.
    if (l < 0 || l >= r.linhas.size()) {
        motivos[aba]->clear();
        return;
    }
    // Orders and invoices keep the reason in "motivocanc"; for receivables and payables the text
    // of "obstit" is shown.
    const QString campo = aba == Pedido || aba == NotaFiscal ? u"motivocanc"_s : u"obstit"_s;
    motivos[aba]->setText(r.linhas[l].value(campo).toString());
}

// Works on the current row of the orders grid, whichever tab is in front, as the button stands
// below all of them. The steps go from cheap to final: a valid row, its status, the confirmation,
// the release and then the reopening.
void Tfrmlistacanceladas::ReabrirPedido()
{
    const int l = grades[Pedido]->currentRow();
    const ListaDeCancelados &r = m_resultados[Pedido];
    if (l < 0 || l >= r.linhas.size())
        return;
    const QVariantMap &linha = r.linhas[l];
    // Rows with a status other than "C" stop here, before the user is asked to confirm or to
    // authenticate.
    if (linha.value(u"status_v"_s).toString() != u"C") {
        MensagemOK(u"Este pedido não está cancelado."_s);
        return;
    }
    if (!MensagemSimNao(u"Confirma a REABERTURA deste pedido?"_s))
        return;
    shell::PedidoDeLiberacao p;
    p.modo = 13;
    p.titulo = u"Reativar Pedido"_s;
    p.grupoInformado = u"Numero"_s;
    p.textoInformado = linha.value(u"nrven_v"_s).toString();
    // A closed or refused release ends the method before the order is touched.
    if (!m_contexto.Dialogos().LiberaDesconto(p).ok) {
        MensagemOK(u"Autenticação inválida!"_s);
        return;
    }
    try {
        // Number and company together name the order; user, machine address and time go along with
        // the request. An Error leads to its message and skips the notice of success.
        expedicao::ReabrirPedido(m_contexto.DM().Conexao(),
                                 {linha.value(u"nrven_v"_s).toLongLong(), linha.value(u"cdemp_v"_s).toInt(),
                                  m_contexto.Sessao().usuario, IpLocal(), m_contexto.Relogio().now()});
    } catch (const Error &e) {
        MostraMensagem(e.message());
        return;
    }
    MensagemOK(u"Pedido reaberto com sucesso."_s);
}

// Prints the stored result of the tab in front, so the paper shows the rows last queried there and
// no query of the list is made.
void Tfrmlistacanceladas::BitBtn3Click()
{
    const int aba = abas->currentIndex();
    CabecalhoDosCancelamentos c;
    const int empresa = cbEmpresa->currentData().toInt();
    // With the blank company (0) the name in the heading is left at its initial value and no
    // lookup is made.
    if (empresa > 0)
        c.empresa = ListasDasVendas(m_contexto.DM().Conexao()).RazaoDaEmpresa(empresa);
    c.de = edDe->text();
    c.ate = edAte->text();
    // Taken from the orders tab whichever list is printed, so on the other three it is the total
    // of the last order query.
    c.cancelados = m_resultados[Pedido].total;
    c.emissao = m_contexto.Relogio().now();
    const ListaDeCancelados &r = m_resultados[aba];
    switch (aba) {
    case Pedido: m_contexto.Dialogos().Visualizar(ImprimirPedidosCancelados(r, c)); break;
    case NotaFiscal: m_contexto.Dialogos().Visualizar(ImprimirNotasCanceladas(r, c)); break;
    case Receber: m_contexto.Dialogos().Visualizar(ImprimirReceberCancelados(r, c)); break;
    default: m_contexto.Dialogos().Visualizar(ImprimirPagarCancelados(r, c)); break;
    }
}

} // namespace vx::sales
