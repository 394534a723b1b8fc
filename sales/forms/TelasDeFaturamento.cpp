/*
 * Builds the sales report windows and runs their queries. Each constructor lays out the controls,
 * fills the lists, sets any opening dates and connects the signals; lists are mostly filled before
 * their signals are connected, so that filling them starts no query. A consultation copies the
 * controls into a filter and hands it to a query function. The ranking and the supplier report
 * keep the result in a member and copy it to a table, while the other reports load a paged model.
 * Printing and exporting work from those loaded rows, and the paged screens go through LerTudo
 * first.
 */
#include "sales/forms/TelasDosRelatoriosDeVendas.h"

#include "core/ui/AberturaDaJanela.h"
#include "core/ui/TeclasDaTela.h"
#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/TelaComDireito.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/PainelDoRelatorio.h"
#include "core/ui/TeclasDaTela.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "sales/forms/ComunsDaExpedicao.h"
#include "sales/forms/ComunsDosRelatoriosDeVendas.h"
#include "sales/forms/TelasDaExpedicao.h"
#include "sales/forms/Tf_CancelVendas.h"
#include "sales/orders/expedition/CargasDeEntrega.h"
#include "sales/orders/expedition/ItensDaVenda.h"
#include "sales/reports/ConsultasDeFaturamento.h"
#include "sales/reports/FaturamentoPorCliente.h"
#include "sales/reports/PedidosDesbloqueados.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

using namespace relatorios;
namespace fat = relatorios::faturamento;
using F = vx::FormatoDaColuna;

namespace {

using telas::Botao;
using telas::Nomeado;

// One row of captioned controls.
QGridLayout *linha(const QList<std::pair<QString, QWidget *>> &campos)
{
    // The number of pairs is passed as the column count, so four fields ask for four columns and
    // stay on one row.
    return ui::RotulosAcima(campos, int(campos.size()));
}

// The filters of a report window: one row of captioned controls.
void linha(ui::PainelDoRelatorio *painel, const QList<std::pair<QString, QWidget *>> &campos)
{
    painel->cabecalho()->addLayout(linha(campos));
}

// Makes an empty, read-only table that selects whole rows. The headings fix the number and order
// of the columns, so the texts later given to celulas must follow the same order.
QTableWidget *tabela(QWidget *dono, const char *nome, const QStringList &titulos)
{
    auto *t = new QTableWidget(0, int(titulos.size()), dono);
    t->setObjectName(QString::fromLatin1(nome));
    t->setHorizontalHeaderLabels(titulos);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    return t;
}

// Appends one row to a table made by tabela. The list direita holds zero-based column indexes to
// align right: {1, 2} moves the second and third columns and leaves the first on the left.
void celulas(QTableWidget *t, const QStringList &textos, const QList<int> &direita = {})
{
    // The count is read before the insertion because it is also the index of the new last row:
    // with 3 rows present, the new one is row 3.
    const int r = t->rowCount();
    t->insertRow(r);
    for (int c = 0; c < textos.size(); ++c)
        t->setItem(r, c, CelulaDaGrade(textos[c], direita.contains(c) ? Qt::AlignRight | Qt::AlignVCenter
                                                                      : Qt::AlignLeft | Qt::AlignVCenter));
}

QString titulo(shell::IContextoDoMenu &c, const QString &t)
{
    // Trimming matters when the system has no name: an empty name plus the separating space would
    // otherwise leave the title starting with a blank.
    return (c.NomeDoSistema() + u" "_s + t).trimmed();
}

// A period that opens on today at both ends, Enter moving on from either
// date; the screen's keys are given back for the boxes that follow.
ui::TeclasDaTela &periodoDeHoje(QWidget *tela, shell::IContextoDoMenu &contexto, QLineEdit *de, QLineEdit *ate)
{
    // The clock is read once for both boxes, so the two ends agree even if midnight passes while
    // the window is opening.
    const QDate hoje = contexto.Relogio().today();
    PorNaCaixa(de, hoje);
    PorNaCaixa(ate, hoje);
    return ui::TeclasDaTela::de(tela).enterAvanca({de, ate});
}

} // namespace

// ---- ranking ----

TF_Ranking::TF_Ranking(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    auto *raiz = telas::PrepararTela(this, contexto, u"TF_Ranking"_s, titulo(contexto, u"Ranking de Vendas"_s));
    auto *painel = new ui::PainelDoRelatorio(this);
    raiz->addWidget(painel, 1);
    edDe = CaixaDeData(this, "edDe");
    edAte = CaixaDeData(this, "edAte");
    cbLoja = Nomeado<QComboBox>(this, "cbLoja");
    btOk = Botao(this, "btOk", u"Ok"_s);
    rbAmbos = Nomeado<QRadioButton>(this, "rbAmbos", u"Ambos"_s);
    rbInterno = Nomeado<QRadioButton>(this, "rbInterno", u"Interno"_s);
    rbExterno = Nomeado<QRadioButton>(this, "rbExterno", u"Externo"_s);
    // Checking a button from code emits toggled but not clicked, and the connections below listen
    // to clicked, so this default does not start a query.
    rbAmbos->setChecked(true);
    linha(painel, {{u"Período de "_s, edDe}, {u"à"_s, edAte}, {QString(), btOk}, {u"Loja -->"_s, cbLoja},
                   {QString(), rbAmbos}, {QString(), rbInterno}, {QString(), rbExterno}});
    grade = tabela(this, "grade", {u"Consultor de Vendas"_s, u"Total "_s, u"%"_s});
    painel->corpo()->addWidget(grade, 1);
    lbTotal = Nomeado<QLabel>(this, "lbTotal", u"0,00 "_s);
    painel->aEsquerda(u"Total -->"_s);
    painel->aEsquerda(lbTotal);
    btGrafico = painel->botao("btGrafico", u"Gráfico"_s, [this] { Grafico(); });
    btImprimir = painel->botao("btImprimir", u"Imprimir"_s, [this] { Imprimir(); });
    btFechar = painel->botao("btFechar", u"Fechar"_s, [this] { reject(); });
    // The blank first entry carries 0, and Consultar copies that 0 into the filter. The entries
    // after it carry the company code as an integer.
    cbLoja->addItem(QString(), 0);
    try {
        for (const ItemDaLista &e :
             ListasDasVendas(contexto.DM().Conexao()).ApelidosDasEmpresasDoUsuario(contexto.Sessao().usuario))
            cbLoja->addItem(e.texto, e.codigo.toInt());
    } catch (const Error &e) {
        // A failure to read the companies is shown and the window still opens, with just the blank
        // entry in the list.
        MensagemDoErro(e);
    }
    periodoDeHoje(this, contexto, edDe, edAte);
    connect(btOk, &QPushButton::clicked, this, &TF_Ranking::Consultar);
    // The activated signal comes from the user's choice and not from changes made by code, so
    // filling the list above queries nothing.
    connect(cbLoja, &QComboBox::activated, this, &TF_Ranking::Consultar);
    for (QRadioButton *r : {rbAmbos, rbInterno, rbExterno})
        connect(r, &QRadioButton::clicked, this, &TF_Ranking::Consultar);
}

// Reads the filter from the controls, runs the query and redraws the grid. "Ok", the company list
// and the three type buttons all lead here, so any of them repeats the whole consultation with the
// current dates.
void TF_Ranking::Consultar()
{
    FiltroDoRanking f;
    f.de = DataDaCaixa(edDe);
    f.ate = DataDaCaixa(edAte);
    f.loja = cbLoja->currentData().toInt();
    // Only two buttons are tested; when neither is checked the type falls to Ambos, which is also
    // the opening choice.
    f.tipo = rbInterno->isChecked() ? FiltroDoRanking::Tipo::Interno
             : rbExterno->isChecked() ? FiltroDoRanking::Tipo::Externo : FiltroDoRanking::Tipo::Ambos;
    RankingDeVendas r;
    // The query fills a local result through the session handed to the lambda. When the call
    // reports false the method leaves at once, so the previous ranking stays both in the member
    // and on the grid.
    if (!telas::ConsultarComProgresso(this, m_contexto.DM().ConexaoDeConsulta().info(), u"Consultando o ranking…"_s,
                                      [&](Session &s) { r = ConsultarRanking(s, f); }))
        return;
    // The member is replaced only after a successful query, because the chart and the printed
    // report are drawn from it and must agree with the grid.
    m_ranking = std::move(r);
    // celulas only appends, so without emptying the table first the new ranking would be added
    // below the old one.
    grade->setRowCount(0);
    for (const LinhaDoRanking &l : m_ranking.linhas)
        celulas(grade, {l.deven, l.efetivas.toString(2), PercentualExibido(l.perc)}, {1, 2});
    lbTotal->setText(m_ranking.total.toString(2) + u" "_s);
}

void TF_Ranking::Grafico()
{
    shell::GraficoDemonstrativo g;
    g.tamanhoDaFonte = 14;
    g.titulos = {u"Vendas por Vendedor"_s, u"Período de "_s + edDe->text() + u" a "_s + edAte->text()};
    // The counter is incremented before use, so the first salesperson takes colour number 1, the
    // second 2, and so on in ranking order.
    int n = 0;
    for (const LinhaDoRanking &l : m_ranking.linhas)
        g.pontos << shell::PontoDoGrafico{l.deven, l.efetivas.toDouble(), shell::cor(NumeroDaCor(++n))};
    m_contexto.Dialogos().MostrarGrafico(g);
}

void TF_Ranking::Imprimir()
{
    imprimir(ImprimirRanking(m_ranking, edDe->text(), edAte->text(), m_contexto.Relogio().now()));
}

// ---- billing by supplier ----

TF_RelFatFor::TF_RelFatFor(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    auto *raiz = telas::PrepararTela(this, contexto, u"TF_RelFatFor"_s, titulo(contexto, u"Faturamento por Fornecedor"_s));
    auto *painel = new ui::PainelDoRelatorio(this);
    raiz->addWidget(painel, 1);
    cbEmpresa = Nomeado<QComboBox>(this, "cbEmpresa");
    cbEmpresa->setEditable(true);
    // The box is editable, so Consultar goes by the text in it and not by the data of the chosen
    // entry.
    telas::PreencherEmpresas(cbEmpresa, contexto);
    edDe = CaixaDeData(this, "edDe");
    edAte = CaixaDeData(this, "edAte");
    btOk = Botao(this, "btOk", u"OK"_s);
    linha(painel, {{u"Empresa"_s, cbEmpresa}, {u"Período de"_s, edDe}, {u"até"_s, edAte}, {QString(), btOk}});
    grade = tabela(this, "grade", {u"Codigo"_s, u"Fornecedor"_s, u"DDD"_s, u"Fone"_s, u"Contato"_s, u"Total Venda"_s,
                                   u"Total Custo"_s, u"Markup%"_s});
    painel->corpo()->addWidget(grade, 1);
    painel->corpo()->addWidget(new QLabel(u"Não estão inclusas as trocas e inclusas somente vendas efetivadas"_s));
    // Each tuple holds the address of a label member, so the loop can create the label and store
    // it in the right field. A new figure in the footer needs one more tuple here and a line in
    // Consultar to fill it.
    for (auto [l, nome, rotulo] : {std::tuple{&lbFornecedores, "lbFornecedores", u"Fornecedores"_s},
                                   std::tuple{&lbVendas, "lbVendas", u"Total Vendas"_s},
                                   std::tuple{&lbDevolucoes, "lbDevolucoes", u"Devoluções"_s},
                                   std::tuple{&lbFinal, "lbFinal", u"Total Final"_s}}) {
        // The caption goes in before its figure, since the footer receives its widgets in the
        // order in which they are added.
        painel->aEsquerda(rotulo);
        *l = Nomeado<QLabel>(this, nome);
        painel->aEsquerda(*l);
    }
    btImprimir = painel->botao("btImprimir", u"Imprimir"_s, [this] { Imprimir(); });
    btFechar = painel->botao("btFechar", u"Fechar"_s, [this] { reject(); });
    periodoDeHoje(this, contexto, edDe, edAte);
    connect(btOk, &QPushButton::clicked, this, &TF_RelFatFor::Consultar);
}

void TF_RelFatFor::Consultar()
{
    FiltroPorFornecedor f;
    f.de = DataDaCaixa(edDe);
    f.ate = DataDaCaixa(edAte);
    bool ok = false;
    // The conversion yields 0 on failure, which is why ok is tested before the company is set. The
    // text " 3 " gives company 3; a blank box or text that is not a number leaves the filter's
    // company untouched.
    const int e = cbEmpresa->currentText().trimmed().toInt(&ok);
    if (ok)
        f.empresa = e;
    FaturamentoPorFornecedor r;
    // As in the ranking, the result arrives in a local first, and a consultation that does not
    // complete leaves the member, the grid and the totals as they were.
    if (!telas::ConsultarComProgresso(this, m_contexto.DM().ConexaoDeConsulta().info(), u"Consultando o faturamento…"_s,
                                      [&](Session &s) { r = ConsultarPorFornecedor(s, f); }))
        return;
    m_resultado = std::move(r);
    grade->setRowCount(0);
    // The supplier code and the markup are optional. A missing value becomes an empty cell, which
    // keeps it distinct from a real zero.
    for (const LinhaDoFornecedor &l : m_resultado.linhas)
        celulas(grade, {l.codigo ? QString::number(*l.codigo) : QString(), l.fornecedor, l.ddd, l.fone, l.contato,
                        l.total.toString(2), l.custo.toString(2), l.mark ? PercentualExibido(*l.mark) : QString()},
                {5, 6, 7});
    lbFornecedores->setText(TextoDaContagem(m_resultado.linhas.size()));
    lbVendas->setText(m_resultado.totalVendas.toString(2));
    lbDevolucoes->setText(m_resultado.devolucoes.toString(2));
    lbFinal->setText(m_resultado.totalFinal().toString(2));
}

void TF_RelFatFor::Imprimir()
{
    // Prints the result kept by the last completed consultation; no new query is run here.
    m_contexto.Dialogos().Visualizar(ImprimirPorFornecedor(m_resultado, m_contexto.Relogio().now()),
                                     u"FATURAMENTO POR FORNECEDOR"_s);
}

// ---- unblocked orders ----

Tf_ConsDesb::Tf_ConsDesb(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    auto *raiz = telas::PrepararTela(this, contexto, u"Tf_ConsDesb"_s, u"Pedidos desbloqueados"_s);
    auto *painel = new ui::PainelDoRelatorio(this);
    raiz->addWidget(painel, 1);
    emp = Nomeado<QComboBox>(this, "emp");
    lbEmp1 = Nomeado<QLabel>(this, "lbEmp1");
    Edit1 = Nomeado<QLineEdit>(this, "Edit1");
    ini = CaixaDeData(this, "ini");
    fin = CaixaDeData(this, "fin");
    BitBtn2 = Botao(this, "BitBtn2", u"Ok"_s);
    linha(painel, {{u"Empresa"_s, emp}, {QString(), lbEmp1}, {u"Pedido:"_s, Edit1}, {u"Período de"_s, ini},
                   {u"até"_s, fin}, {QString(), BitBtn2}});
    PageControl1 = Nomeado<QTabWidget>(this, "PageControl1");
    painel->corpo()->addWidget(PageControl1, 1);
    // The page index ties these arrays together: 0 is the unblocked orders and 1 the authorised
    // discounts, for columns, titles, models and grids alike. The other methods choose their
    // query, field names and report by the same index, so the order must change everywhere or
    // nowhere.
    const QList<ColunaDaGrade> *colunas[] = {&ColunasDosDesbloqueados(), &ColunasDosDescontos()};
    const QString nomes[] = {u"Pedidos desbloqueados"_s, u"Descontos autorizados na venda"_s};
    for (int p = 0; p < 2; ++p) {
        consultas[p] = telas::ModeloDoRelatorio(contexto, *colunas[p], this);
        grades[p] = telas::GradeDoRelatorio(this, p == 0 ? "grade0" : "grade1", consultas[p]);
        PageControl1->addTab(grades[p], nomes[p]);
        // The signal's cell index is dropped because Itens takes no argument; it works from the
        // grid's current row, so the button and the double click share one path.
        connect(grades[p], &QTableView::doubleClicked, this, &Tf_ConsDesb::Itens);
    }
    btItens = painel->botao("btItens", u"&Ítens"_s, [this] { Itens(); });
    btImp = painel->botao("btImp", u"Im&primir"_s, [this] { Imprimir(); });
    btExcel = painel->botao("btExcel", u"&Excel"_s, [this] { Exportar(); });
    btFechar = painel->botao("btFechar", u"&Fechar"_s, [this] { reject(); });
    emp->addItem(QString());
    try {
        for (int e : ListasDasVendas(contexto.DM().Conexao()).Empresas())
            emp->addItem(QString::number(e));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    const QDate hoje = contexto.Relogio().today();
    PorNaCaixa(ini, hoje);
    PorNaCaixa(fin, hoje);
    ui::TeclasDaTela::de(this).enterAvanca({emp, ini, fin});
    // Connected after the list is filled, so adding the entries looks nothing up. A blank entry or
    // an unknown company clears the label, and a known one shows its short name.
    connect(emp, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        std::optional<DadosDaEmpresa> e;
        if (!t.trimmed().isEmpty())
            e = ListasDasVendas(m_contexto.DM().Conexao()).Empresa(t.toInt());
        lbEmp1->setText(e ? e->apelido : QString());
    });
    connect(BitBtn2, &QPushButton::clicked, this, &Tf_ConsDesb::Ok);
    // The page is chosen before currentChanged is connected and then loaded explicitly. With the
    // connection made first, the discounts would be queried twice on opening.
    PageControl1->setCurrentIndex(1);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int p) { consultar(p, false); });
    consultar(1, false);
}

// Loads one page from the filters. The order number counts only when comPedido is true, which "Ok"
// passes; opening the window and changing tabs pass false and so list the period whatever the
// order box holds.
void Tf_ConsDesb::consultar(int pagina, bool comPedido)
{
    FiltroDosDesbloqueios f;
    bool ok = false;
    const int e = emp->currentText().trimmed().toInt(&ok);
    if (ok)
        f.empresa = e;
    f.de = DataDaCaixa(ini);
    f.ate = DataDaCaixa(fin);
    if (comPedido && !Edit1->text().trimmed().isEmpty()) {
        const qint64 n = Edit1->text().trimmed().toLongLong(&ok);
        // An order typed as "12a" fails the conversion: the user is told and the page keeps its
        // present rows. A blank box does not reach this test and sets no order filter.
        if (!ok) {
            MensagemOK(u"Informe somente números!"_s);
            return;
        }
        f.pedido = n;
    }
    Session &s = m_contexto.DM().Conexao();
    consultas[pagina]->Carregar(pagina == 0 ? PedidosDesbloqueados(s, f) : DescontosAutorizados(s, f));
}

void Tf_ConsDesb::Ok()
{
    // Only the visible page is read again; the other one is reloaded when its tab is next
    // selected.
    consultar(PageControl1->currentIndex(), true);
    grades[PageControl1->currentIndex()]->setFocus();
}

void Tf_ConsDesb::Itens()
{
    const int p = PageControl1->currentIndex();
    const QModelIndex i = grades[p]->currentIndex();
    // An empty page has no order to open, so the request ends without a message.
    if (consultas[p]->rowCount() == 0)
        return;
    // With rows present but none current the row index is -1, and max turns it into 0, so the
    // first order is opened.
    const int l = std::max(0, i.row());
    // The two queries name their key fields differently: nrven and empven on page 0, nrven_v and
    // cdemp_v on page 1. Order number and company together identify the sale.
    const qint64 pedido = consultas[p]->valor(l, p == 0 ? u"nrven"_s : u"nrven_v"_s).toLongLong();
    const int empresa = consultas[p]->valor(l, p == 0 ? u"empven"_s : u"cdemp_v"_s).toInt();
    TFrmItensPedBloq itens(m_contexto, pedido, empresa, this);
    itens.exec();
}

void Tf_ConsDesb::Imprimir()
{
    const int p = PageControl1->currentIndex();
    if (consultas[p]->rowCount() == 0)
        return;
    // The report is built inside the callback because the model is paged and the print must cover
    // the whole list, not just the rows read so far. The page index is captured by value, so the
    // callback keeps to the page on which printing began.
    consultas[p]->LerTudo([this, p] {
        CabecalhoDosDesbloqueios c;
        c.empresa = emp->currentText() + u" - "_s + lbEmp1->text();
        c.periodo = ini->text() + u" - "_s + fin->text();
        c.emissao = m_contexto.Relogio().now();
        const QList<QVariantMap> linhas = telas::LinhasDoModelo(*consultas[p]);
        if (p == 0)
            m_contexto.Dialogos().Visualizar(ImprimirPedidosDesbloqueados(linhas, c), u"Relatório de Pedidos desbloqueados"_s);
        else
            m_contexto.Dialogos().Visualizar(ImprimirDescontosAutorizados(linhas, c),
                                             u"Relatório de Pedidos desbloqueados pelo Gerente"_s);
    });
}

namespace {

// A page's rows under the headings of its export.
class TitulosDaExportacao final : public QIdentityProxyModel
{
public:
    // Wraps a model without owning it: only the headings given here are replaced, and rows and
    // cells come straight from the source. The source must outlive the proxy. The hash is keyed by
    // column index in the source, not by position in the export.
    TitulosDaExportacao(QAbstractItemModel &dados, QHash<int, QString> titulos) : m_titulos(std::move(titulos))
    {
        setSourceModel(&dados);
    }
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override
    {
        // Columns absent from the hash, vertical headers and other roles fall through to the
        // source model's own answer.
        if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && m_titulos.contains(secao))
            return m_titulos.value(secao);
        return QIdentityProxyModel::headerData(secao, orientacao, papel);
    }

private:
    QHash<int, QString> m_titulos;
};

} // namespace

void Tf_ConsDesb::Exportar()
{
    const int p = PageControl1->currentIndex();
    if (consultas[p]->rowCount() == 0)
        return;
    consultas[p]->LerTudo([this, p] {
        const QList<ColunaDaGrade> &grade = p == 0 ? ColunasDosDesbloqueados() : ColunasDosDescontos();
        QList<int> colunas;
        QHash<int, QString> titulos;
        // The export list is the outer loop, so it sets the order of the exported columns. If its
        // first two fields stand at grid columns 3 and 0, colunas becomes {3, 0}. A field that the
        // grid does not have matches nothing and is left out.
        for (const ColunaDaExportacao &e : p == 0 ? ExportacaoDosDesbloqueados() : ExportacaoDosDescontos())
            for (int i = 0; i < grade.size(); ++i)
                if (grade[i].campo == e.campo) {
                    colunas << i;
                    titulos.insert(i, e.titulo);
                }
        // The proxy lives on the stack and is gone when the callback ends, so it serves just this
        // one export; the grid keeps its own headings.
        const TitulosDaExportacao dados(*consultas[p], titulos);
        m_contexto.Dialogos().ExportarDados(dados, colunas);
    });
}

TFrmItensPedBloq::TFrmItensPedBloq(shell::IContextoDoMenu &contexto, qint64 pedido, int empresa, QWidget *dono)
    : QDialog(dono)
{
    setObjectName(u"TFrmItensPedBloq"_s);
    // The order number is padded with zeros to six digits: 123 shows as 000123. A longer number is
    // shown in full.
    setWindowTitle(u"Ítens da Venda: "_s + u"%1"_s.arg(pedido, 6, 10, QChar(u'0')));
    auto *raiz = new QVBoxLayout(this);
    grade = tabela(this, "grade", {u"Código"_s, u"Descrição"_s, u"Qtde"_s, u"PrTabela"_s, u"Pr. Praticado"_s,
                                   u"Pr. normal"_s, u"Pr. mínimo"_s, u"Pr. vendido"_s, u"Vlr Perca R$"_s, u"Tabela"_s});
    raiz->addWidget(grade, 1);
    auto *b = new QHBoxLayout;
    raiz->addLayout(b);
    lbQtde = Nomeado<QLabel>(this, "lbQtde");
    btFechar = Botao(this, "btFechar", u"Fechar"_s);
    b->addWidget(new QLabel(u"Qtde de Ítens"_s));
    b->addWidget(lbQtde);
    b->addStretch();
    b->addWidget(btFechar);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::accept);
    // Enter in the items goes to "Fechar", whose Enter closes.
    ui::TeclasDaTela::de(this).enterFaz(grade, [this] {
        btFechar->setFocus();
        return false;
    });
    QList<ItemDoPedidoBloqueado> itens;
    // The items are read during construction. On an error the message appears and the list stays
    // empty, so the window still opens, with no rows.
    try {
        itens = ItensDoPedidoBloqueado(contexto.DM().Conexao(), pedido, empresa);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // The table price is optional and leaves its cell empty when absent. The values follow the ten
    // headings above in order, and columns 2 to 8, the quantity and the amounts, are aligned
    // right.
    for (const ItemDoPedidoBloqueado &i : itens)
        celulas(grade, {QString::number(i.cditem), i.deitem, i.qtde.toString(2), i.prTabela ? i.prTabela->toString(2) : QString(),
                        i.precpra.toString(2), i.precven.toString(2), i.precmin.toString(2), i.vendido.toString(2),
                        i.valorDesc.toString(2), i.detab},
                {2, 3, 4, 5, 6, 7, 8});
    lbQtde->setText(TextoDaContagem(itens.size()));
    grade->setFocus();
}

// ---- products by customer ----

Tfrmprodcliente::Tfrmprodcliente(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    auto *raiz = telas::PrepararTela(this, contexto, u"Tfrmprodcliente"_s, titulo(contexto, u"Vendas do Item"_s));
    auto *painel = new ui::PainelDoRelatorio(this);
    raiz->addWidget(painel, 1);
    edDe = CaixaDeData(this, "edDe");
    edAte = CaixaDeData(this, "edAte");
    edtcditem = Nomeado<QLineEdit>(this, "edtcditem");
    lbDescricao = Nomeado<QLabel>(this, "lbDescricao", u"<Todos>"_s);
    btConsultar = Botao(this, "btConsultar", u"Consultar"_s);
    // The lookup's button beside the code; it takes no focus, so pressing it
    // is no leaving of the code.
    btProduto = Botao(this, "btProduto", u"F2"_s);
    btProduto->setFocusPolicy(Qt::NoFocus);
    linha(painel, {{u"Período"_s, edDe}, {u"até"_s, edAte}, {u"Produto"_s, edtcditem}, {QString(), btProduto},
                   {QString(), lbDescricao}, {QString(), btConsultar}});
    qview = telas::ModeloDoRelatorio(contexto, {{u"decli"_s, u"Cliente"_s}, {u"quantidade"_s, u"Quantidade"_s, F::Dinheiro, Qt::AlignRight}},
                                     this);
    grade = telas::GradeDoRelatorio(this, "grade", qview);
    painel->corpo()->addWidget(grade, 1);
    btImprimir = painel->botao("btImprimir", u"Imprimir"_s, [this] { Imprimir(); });
    btFechar = painel->botao("btFechar", u"Fechar"_s, [this] { reject(); });
    // The lookup serves the code box and the button beside it. ProdutoInformado opens one with the
    // same fields, headings, table and key, so a change to these arguments belongs in both places.
    auto *consulta = new ConsultaNoF2(contexto, edtcditem, {u"deitem"_s, u"mrcitem"_s, u"cditem"_s},
                                      {u"Descrição"_s, u"Marca"_s, u"Código"_s}, u"t_itens"_s, u"cditem"_s);
    connect(btProduto, &QPushButton::clicked, consulta, &ConsultaNoF2::Abrir);
    // The three boxes drop every key but the digits, without a word.
    ui::TeclasDaTela &teclas = periodoDeHoje(this, contexto, edDe, edAte).enterAvanca({edtcditem});
    for (QLineEdit *e : {edDe, edAte, edtcditem})
        teclas.somenteDigitos(e);
    // The signal comes when Enter is pressed or the box loses the focus, so the code is checked
    // once it is complete and not at each digit.
    connect(edtcditem, &QLineEdit::editingFinished, this, &Tfrmprodcliente::ProdutoInformado);
    connect(btConsultar, &QPushButton::clicked, this, &Tfrmprodcliente::Consultar);
}

Tfrmprodcliente::~Tfrmprodcliente()
{
    // The product's box losing the focus while the window goes away looks
    // nothing up: the screen is no longer whole.
    edtcditem->disconnect(this);
}

// Turns the typed code into the description beside it. A blank code stands for every product and
// needs no query; a known one shows its description and stores its unit for the printed report.
void Tfrmprodcliente::ProdutoInformado()
{
    const QString t = edtcditem->text().trimmed();
    if (t.isEmpty()) {
        lbDescricao->setText(u"<Todos>"_s);
        return;
    }
    const std::optional<DadosDoItem> item = ListasDasVendas(m_contexto.DM().Conexao()).ItemPorCodigo(t.toLongLong());
    // An unknown code offers the lookup. Whatever the answer, the focus goes back to the code box
    // and the method ends there, leaving the description and the unit as they were.
    if (!item) {
        if (MensagemSimNao(u"Código do produto inválido! Pesquisar o correto?"_s))
            ConsultaNoF2(m_contexto, edtcditem, {u"deitem"_s, u"mrcitem"_s, u"cditem"_s},
                         {u"Descrição"_s, u"Marca"_s, u"Código"_s}, u"t_itens"_s, u"cditem"_s)
                .Abrir();
        edtcditem->setFocus();
        return;
    }
    lbDescricao->setText(item->deitem);
    m_unidade = item->undven;
}

void Tfrmprodcliente::Consultar()
{
    try {
        // The code goes to the query as text, next to the two dates. Problems with any of the
        // three come back as an Error, which the handler shows before choosing a box to focus.
        qview->Carregar(ProdutosPorCliente(m_contexto.DM().Conexao(), {edtcditem->text(), DataDaCaixa(edDe), DataDaCaixa(edAte)}));
    } catch (const Error &e) {
        MensagemOK(e.message());
        // The box to correct is picked by how the message begins: "Produto" leads to the code,
        // "Data inicial" to the first date, and anything else to the second date. Rewording those
        // messages where they are raised would move the focus elsewhere.
        QLineEdit *foco = e.message().startsWith(u"Produto") ? edtcditem
                          : e.message().startsWith(u"Data inicial") ? edDe : edAte;
        foco->setFocus();
    }
}

void Tfrmprodcliente::Imprimir()
{
    // The heading and the rows are put together in the callback, once the paged model has been
    // asked for its whole list.
    qview->LerTudo([this] {
        m_contexto.Dialogos().Visualizar(
            ImprimirProdutosPorCliente(telas::LinhasDoModelo(*qview), u"Produto: "_s + edtcditem->text() + u" "_s + lbDescricao->text(),
                                       u"Período de  "_s + edDe->text() + u" até "_s + edAte->text(), m_unidade,
                                       m_contexto.Relogio().now()),
            u"Produtos x Clientes"_s);
    });
}

// ---- billing by customer ----

Tf_RankingCli::Tf_RankingCli(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    auto *raiz = telas::PrepararTela(this, contexto, u"Tf_RankingCli"_s, titulo(contexto, u"Faturamento - Por Cliente"_s));
    auto *painel = new ui::PainelDoRelatorio(this);
    raiz->addWidget(painel, 1);
    cbven = Nomeado<QComboBox>(this, "cbven");
    cbcid = Nomeado<QComboBox>(this, "cbcid");
    cbbairro = Nomeado<QComboBox>(this, "cbbairro");
    ini = CaixaDeData(this, "ini");
    fin = CaixaDeData(this, "fin");
    btOk = Botao(this, "btOk", u" Ok"_s);
    linha(painel, {{u"Vendedor"_s, cbven}, {u"Cidade"_s, cbcid}, {u"Bairro"_s, cbbairro}, {u"Período"_s, ini},
                   {u"à"_s, fin}, {QString(), btOk}});
    abas = Nomeado<QTabWidget>(this, "abas");
    painel->corpo()->addWidget(abas, 1);
    auto *clientes = new QWidget;
    auto *vc = new QVBoxLayout(clientes);
    // The model belongs to the window and not to the tab, as it is also used by the handlers and
    // the methods outside that page.
    qview = telas::ModeloDoRelatorio(contexto, ColunasDoFaturamentoPorCliente(), this);
    grade = telas::GradeDoRelatorio(clientes, "grade", qview);
    vc->addWidget(grade, 1);
    auto *ordem = new QGroupBox(u"Ordenar por"_s, clientes);
    auto *ho = new QHBoxLayout(ordem);
    rbTotal = Nomeado<QRadioButton>(ordem, "rbTotal", u"Total"_s);
    rbQtde = Nomeado<QRadioButton>(ordem, "rbQtde", u"Qtde de Pedidos"_s);
    rbCidade = Nomeado<QRadioButton>(ordem, "rbCidade", u"Cidade"_s);
    rbBairro = Nomeado<QRadioButton>(ordem, "rbBairro", u"Bairro"_s);
    for (QRadioButton *r : {rbTotal, rbQtde, rbCidade, rbBairro})
        ho->addWidget(r);
    // No query hangs on these four buttons: a new order takes effect when "Ok" is next pressed.
    rbTotal->setChecked(true);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(ordem);
    lbClientes = Nomeado<QLabel>(clientes, "lbClientes");
    lbTotal = Nomeado<QLabel>(clientes, "lbTotal");
    rodape->addWidget(new QLabel(u"Clientes"_s));
    rodape->addWidget(lbClientes);
    rodape->addWidget(new QLabel(u"Total"_s));
    rodape->addWidget(lbTotal);
    btImprimir = Botao(clientes, "btImprimir", u"Imprimir"_s);
    btFechar = Botao(clientes, "btFechar", u"Fechar"_s);
    rodape->addStretch();
    rodape->addWidget(btImprimir);
    rodape->addWidget(btFechar);
    vc->addLayout(rodape);
    abas->addTab(clientes, u"Clientes"_s);
    auto *itens = new QWidget;
    auto *vi = new QVBoxLayout(itens);
    auto *topo = new QHBoxLayout;
    vi->addLayout(topo);
    lbCliente = Nomeado<QLabel>(itens, "lbCliente");
    lbSaldo = Nomeado<QLabel>(itens, "lbSaldo");
    lbPreco = Nomeado<QLabel>(itens, "lbPreco");
    lbUltimo = Nomeado<QLabel>(itens, "lbUltimo");
    for (auto [rotulo, l] : {std::pair{u"Cliente"_s, lbCliente}, std::pair{u"Saldo Geral"_s, lbSaldo},
                             std::pair{u"Prç Mim"_s, lbPreco}, std::pair{u"Último Ped"_s, lbUltimo}}) {
        topo->addWidget(new QLabel(rotulo));
        // The customer's name keeps the normal style; the three figures of the current product are
        // the ones in bold red.
        if (l != lbCliente)
            l->setStyleSheet(u"color: red; font-weight: bold"_s);
        topo->addWidget(l);
    }
    qit = telas::ModeloDoRelatorio(contexto, ColunasDosItensDoCliente(), this);
    gradeItens = telas::GradeDoRelatorio(itens, "gradeItens", qit);
    vi->addWidget(gradeItens, 1);
    abas->addTab(itens, u"Itens"_s);

    // The salespeople by name alone, their codes kept beside the names.
    cbven->addItem(QString());
    // The blank entry added before this has index 0 and no code, which is why Ok takes a
    // salesperson only from an index above 0.
    try {
        for (const ItemDaLista &v : ListasDasVendas(contexto.DM().Conexao()).VendedoresComNome())
            cbven->addItem(v.texto, v.codigo.toLongLong());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    telas::PreencherLista(cbcid, contexto,
                          [](const ListasDasVendas &l) { return telas::ItensDosTextos(l.CidadesDosClientes()); });
    const QDate hoje = contexto.Relogio().today();
    // The period opens thirty days back: on 31 March it runs from 1 March to 31 March.
    PorNaCaixa(ini, hoje.addDays(-30));
    PorNaCaixa(fin, hoje);
    // Connected after the cities are loaded, so the district box has no entries until a city is
    // picked, and its empty text is what goes into the filter. Each change of city rebuilds the
    // districts from that city, after a blank entry.
    connect(cbcid, &QComboBox::currentTextChanged, this, [this](const QString &c) {
        cbbairro->clear();
        cbbairro->addItem(QString());
        try {
            cbbairro->addItems(BairrosDoCadastroDeCidades(m_contexto.DM().Conexao(), c));
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    });
    connect(btOk, &QPushButton::clicked, this, &Tf_RankingCli::Ok);
    connect(btImprimir, &QPushButton::clicked, this, &Tf_RankingCli::Imprimir);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    // The selection model belongs to the model now set on the grid. Giving the grid another model
    // would create a new selection model, and this connection would have to be made again.
    connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &Tf_RankingCli::Itens);
    // Opening the items tab reads the current customer's items again, besides the reading made
    // when the current row changes.
    connect(abas, &QTabWidget::currentChanged, this, [this](int a) {
        if (a == 1)
            Itens();
    });
    // The first page makes row 0 current, which in turn fires currentRowChanged and loads that
    // customer's items. The test for a current index keeps later pages from pulling the user back
    // to the top.
    connect(qview, &ModeloPaginado::PaginaLida, this, [this] {
        if (qview->rowCount() > 0 && !grade->currentIndex().isValid())
            grade->setCurrentIndex(qview->index(0, 0));
    });
    // The totals arrive as a list by position: the customer count first, then the amount. A
    // position that is missing reads as an empty variant and not as an access out of range.
    connect(qview, &ModeloPaginado::TotaisLidos, this, [this](const QVariantList &t) {
        lbClientes->setText(TextoDaContagem(t.value(0).toLongLong()));
        // Halves are rounded away from zero at the second decimal: 10.125 becomes 10.13 and
        // -10.125 becomes -10.13.
        lbTotal->setText(Currency::fromVariant(t.value(1)).roundedHalfAwayFromZero(2).toString(2));
    });
    // The bold figures are those of the current product: a customer's items
    // read anew start on their first product, never on the last customer's.
    connect(qit, &ModeloPaginado::PaginaLida, this, [this] {
        if (qit->rowCount() > 0 && !gradeItens->currentIndex().isValid())
            gradeItens->setCurrentIndex(qit->index(0, 0));
    });
    // The figures come from fields of the current item's row, looked up by name, so they do not
    // depend on the order of the grid's columns.
    connect(gradeItens->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &i) {
        lbSaldo->setText(ModeloPaginado::Formatar(qit->valor(i.row(), u"sldatual"_s), F::Quantidade));
        lbPreco->setText(ModeloPaginado::Formatar(qit->valor(i.row(), u"precomin"_s), F::Dinheiro));
        lbUltimo->setText(ModeloPaginado::Formatar(qit->valor(i.row(), u"ultped"_s), F::DataLonga));
    });
}

namespace {

// A box with only its empty mask sets no bound; a date typed in part is
// refused, never taken as no bound (the whole history ranked in its place).
QDate DataDoPeriodo(const QLineEdit *caixa)
{
    const QString texto = caixa->text();
    // The slashes are taken from a copy, leaving the original text for the error message. "//"
    // becomes empty and gives a null date, while "12//" leaves "12" and goes on to the validity
    // check.
    if (QString(texto).remove(u'/').trimmed().isEmpty())
        return {};
    const QDate d = DataDaCaixa(caixa);
    if (!d.isValid())
        throw Error(u"\"%1\" não é uma data válida. Informe a data como dd/mm/aaaa."_s.arg(texto));
    return d;
}

} // namespace

void Tf_RankingCli::Ok()
{
    FiltroPorCliente f;
    // Both dates are checked before anything is stored or cleared, so a refused date leaves the
    // present ranking and its period as they were.
    try {
        f.de = DataDoPeriodo(ini);
        f.ate = DataDoPeriodo(fin);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // The period is kept in members because Itens runs later: the items must cover the dates of
    // the ranking on screen, even if the boxes have been edited since.
    m_de = f.de;
    m_ate = f.ate;
    f.cidade = cbcid->currentText();
    f.bairro = cbbairro->currentText();
    if (cbven->currentIndex() > 0)
        f.vendedor = cbven->currentData().toLongLong();
    // The buttons exclude one another, so at most one test succeeds; Total is the remaining case.
    f.ordem = rbQtde->isChecked() ? FiltroPorCliente::Ordem::Pedidos
              : rbCidade->isChecked() ? FiltroPorCliente::Ordem::Cidade
              : rbBairro->isChecked() ? FiltroPorCliente::Ordem::Bairro : FiltroPorCliente::Ordem::Total;
    // A ranking read anew has no current customer until its first page
    // makes one: nothing of the customer before stays on the items tab.
    LimparItens();
    qview->Carregar(FaturamentoPorCliente(m_contexto.DM().Conexao(), f));
}

// Empties the items tab entirely, rows and labels. It serves both a new ranking and the case of no
// current customer.
void Tf_RankingCli::LimparItens()
{
    qit->Limpar();
    for (QLabel *r : {lbCliente, lbSaldo, lbPreco, lbUltimo})
        r->clear();
}

// Shows the items of the current customer. It runs when the ranking's current row changes and when
// the items tab is opened, so it reads everything from the current row and depends on neither
// caller.
void Tf_RankingCli::Itens()
{
    const int l = grade->currentIndex().row();
    // With no current customer the row is -1, and an index from an earlier, longer list could lie
    // past the end; both cases clear the tab.
    if (l < 0 || l >= qview->rowCount()) {
        LimparItens();
        return;
    }
    lbCliente->setText(qview->valor(l, u"decli"_s).toString().trimmed());
    // The figures are cleared before loading because they are filled only when a product becomes
    // current. For a customer without items they stay blank instead of showing the previous
    // customer's values.
    for (QLabel *r : {lbSaldo, lbPreco, lbUltimo})
        r->clear();
    // A customer is identified by code and company together, so both are passed along with the
    // period of the ranking.
    qit->Carregar(ItensDoCliente(m_contexto.DM().Conexao(), qview->valor(l, u"cdcli"_s).toLongLong(),
                                 qview->valor(l, u"empcli"_s).toInt(), m_de, m_ate));
}

void Tf_RankingCli::Imprimir()
{
    qview->LerTudo([this] {
        m_contexto.Dialogos().Visualizar(ImprimirFaturamentoPorCliente(telas::LinhasDoModelo(*qview),
                                                                       ini->text() + u" - "_s + fin->text(),
                                                                       m_contexto.Relogio().now()),
                                         u"Relatório Faturamento por Cliente"_s);
    });
}

// ---- billing by district and by city ----

TF_RelFatBai::TF_RelFatBai(shell::IContextoDoMenu &contexto, bool porCidade, QWidget *dono)
    : QDialog(dono), m_contexto(contexto), m_porCidade(porCidade)
{
    // One class serves two screens. The porCidade flag, fixed at construction, selects the object
    // name, titles, filter list, columns, sort captions and later the query and the report, so a
    // change here has to be checked in both modes.
    auto *raiz = telas::PrepararTela(this, contexto, porCidade ? u"Tfrmrelcidade"_s : u"TF_RelFatBai"_s, titulo(contexto, porCidade ? u"Faturamento por Cidade"_s : u"Faturamento por Bairro"_s));
    auto *painel = new ui::PainelDoRelatorio(this);
    raiz->addWidget(painel, 1);
    cbemp = Nomeado<QComboBox>(this, "cbemp");
    telas::PreencherEmpresas(cbemp, contexto);
    // The same member lists states on the city screen and cities on the district screen; its
    // object name changes with its content.
    cbcid = Nomeado<QComboBox>(this, porCidade ? "cbuf" : "cbcid");
    telas::PreencherLista(cbcid, contexto, [porCidade](const ListasDasVendas &l) {
        return telas::ItensDosTextos(porCidade ? l.EstadosDosClientes() : l.CidadesDosClientes());
    });
    ini = CaixaDeData(this, "ini");
    fin = CaixaDeData(this, "fin");
    btOk = Botao(this, "btOk", u"OK"_s);
    linha(painel, {{u"Empresa"_s, cbemp}, {porCidade ? u"U.F"_s : u"Cidade"_s, cbcid}, {u"de"_s, ini},
                   {u"até"_s, fin}, {QString(), btOk}});
    auto *grupo = new QGroupBox(u"Ordenar"_s, this);
    auto *h = new QHBoxLayout(grupo);
    // The position of each caption matters: Ok turns the checked button's index into the sort
    // order, so the captions must keep the order of the Ordem enumeration.
    for (const QString &t : {porCidade ? u"Cidade"_s : u"Bairro"_s, u"Pedidos"_s, u"Clientes"_s, u"Total"_s}) {
        auto *r = new QRadioButton(t, grupo);
        ordem << r;
        h->addWidget(r);
        // On the district screen clicking an order consults again at once. On the city screen the
        // choice waits for "OK".
        if (!porCidade)
            connect(r, &QRadioButton::clicked, this, &TF_RelFatBai::Ok);
    }
    // Total is the opening order. Setting it from code emits no clicked signal, so the district
    // screen does not consult while it is still being built.
    ordem.last()->setChecked(true);
    painel->cabecalho()->addWidget(grupo);
    qview = telas::ModeloDoRelatorio(contexto, ColunasDoFaturamentoPorLocal(porCidade ? FiltroPorLocal::Agrupar::Cidade
                                                                                      : FiltroPorLocal::Agrupar::Bairro),
                                     this);
    grade = telas::GradeDoRelatorio(this, "grade", qview);
    painel->corpo()->addWidget(grade, 1);
    for (auto [l, nome, rotulo] : {std::tuple{&lbPedidos, "lbPedidos", u"Pedidos"_s},
                                   std::tuple{&lbClientes, "lbClientes", u"Clientes"_s},
                                   std::tuple{&lbTotal, "lbTotal", u"Total Vendas"_s}}) {
        painel->aEsquerda(rotulo);
        *l = Nomeado<QLabel>(this, nome, u"0"_s);
        painel->aEsquerda(*l);
    }
    painel->aEsquerda(u"Somente pedidos efetivados"_s);
    btCorrigir = painel->botao("btCorrigir", u"Corrigir"_s, [this] { Corrigir(); });
    btCorrigir->setToolTip(u"Corrigir cadastro do bairro"_s);
    btImprimir = painel->botao("btImprimir", u"Imprimir"_s, [this] { Imprimir(); });
    btFechar = painel->botao("btFechar", u"Fechar"_s, [this] { reject(); });
    // Corrigir asks for the new name through this callable and not through the dialog directly; an
    // empty optional in reply means that nothing is to be changed.
    pergunta = [this](const QString &ti, const QString &r) { return telas::PerguntarTexto(this, ti, r); };
    const QDate hoje = contexto.Relogio().today();
    PorNaCaixa(ini, hoje);
    PorNaCaixa(fin, hoje);
    // The city's twin leaves Enter to the boxes.
    if (!porCidade)
        ui::TeclasDaTela::de(this).enterAvanca({cbemp, cbcid, ini, fin});
    connect(btOk, &QPushButton::clicked, this, &TF_RelFatBai::Ok);
    // The three totals are read by position: orders, customers, amount. Their order must match
    // what the query of FaturamentoPorLocal delivers.
    connect(qview, &ModeloPaginado::TotaisLidos, this, [this](const QVariantList &v) {
        lbPedidos->setText(TextoDaContagem(v.value(0).toLongLong()));
        lbClientes->setText(TextoDaContagem(v.value(1).toLongLong()));
        lbTotal->setText(Currency::fromVariant(v.value(2)).roundedHalfAwayFromZero(2).toString(2));
    });
}

void TF_RelFatBai::showEvent(QShowEvent *e)
{
    // The district screen starts each showing on today; the city's twin
    // keeps the dates it was given at creation.
    if (!m_porCidade && ui::AberturaDaJanela(e)) {
        PorNaCaixa(ini, m_contexto.Relogio().today());
        // The second box copies the text of the first, so both show the same day from a single
        // reading of the clock.
        fin->setText(ini->text());
    }
    QDialog::showEvent(e);
}

// Gathers the filter and loads the list. The text of the shared box goes to the state when
// grouping by city and to the city when grouping by district, so just one of the two fields is
// set.
void TF_RelFatBai::Ok()
{
    FiltroPorLocal f;
    f.agrupar = m_porCidade ? FiltroPorLocal::Agrupar::Cidade : FiltroPorLocal::Agrupar::Bairro;
    bool ok = false;
    const int e = cbemp->currentText().trimmed().toInt(&ok);
    if (ok)
        f.empresa = e;
    (m_porCidade ? f.uf : f.cidade) = cbcid->currentText();
    f.de = DataDaCaixa(ini);
    f.ate = DataDaCaixa(fin);
    // Both ends are required here: a blank or incomplete date stops the consultation with a
    // message, and the focus goes to the first date whichever of the two is wrong.
    if (!f.de.isValid() || !f.ate.isValid()) {
        MensagemOK(u"Informe o período."_s);
        ini->setFocus();
        return;
    }
    // The sort order counts from 1 while the buttons count from 0: "Pedidos" is button 1 and gives
    // 2, "Total" is button 3 and gives 4.
    for (int i = 0; i < ordem.size(); ++i)
        if (ordem[i]->isChecked())
            f.ordem = static_cast<FiltroPorLocal::Ordem>(i + 1);
    qview->Carregar(FaturamentoPorLocal(m_contexto.DM().Conexao(), f));
}

void TF_RelFatBai::Imprimir()
{
    qview->LerTudo([this] {
        CabecalhoPorLocal c;
        c.periodo = ini->text() + u" - "_s + fin->text();
        // This takes the text of the shared box, so on the city screen the field carries the state
        // and not a city.
        c.cidade = cbcid->currentText();
        c.emissao = m_contexto.Relogio().now();
        m_contexto.Dialogos().Visualizar(
            ImprimirFaturamentoPorLocal(m_porCidade ? FiltroPorLocal::Agrupar::Cidade : FiltroPorLocal::Agrupar::Bairro,
                                        telas::LinhasDoModelo(*qview), c),
            m_porCidade ? u"FATURAMENTO POR CIDADE"_s : u"FATURAMENTO POR BAIRRO"_s);
    });
}

// Renames the district or city of the current row throughout the register. The grid is not loaded
// again here, so the row shows the old name until the next consultation.
void TF_RelFatBai::Corrigir()
{
    const int l = grade->currentIndex().row();
    if (l < 0 || l >= qview->rowCount())
        return;
    // The name is trimmed, and this trimmed form is both what the user sees in the question and
    // what the rename receives as the old name.
    const QString atual = qview->valor(l, u"local"_s).toString().trimmed();
    const std::optional<QString> nova = m_porCidade ? pergunta(u"Cidade Atual: "_s + atual, u"Nova Cidade"_s)
                                                    : pergunta(u"Bairro Atual: "_s + atual, u"Novo Bairro"_s);
    if (!nova)
        return;
    try {
        // A district is renamed together with the city now in the filter box, whereas a city is
        // renamed by its name alone.
        if (m_porCidade)
            RenomearCidadeDosClientes(m_contexto.DM().Conexao(), atual, *nova, false);
        else
            RenomearBairro(m_contexto.DM().Conexao(), cbcid->currentText(), atual, *nova);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// ---- customers and billing by salesperson ----

TF_RelCliVend::TF_RelCliVend(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    auto *raiz = telas::PrepararTela(this, contexto, u"TF_RelCliVend"_s, u"Relatório Cliente por Vendedor"_s);
    auto *painel = new ui::PainelDoRelatorio(this);
    raiz->addWidget(painel, 1);
    cbvendedor = painel->lista("cbvendedor", u"Vendedor"_s);
    abas = Nomeado<QTabWidget>(this, "abas");
    painel->corpo()->addWidget(abas, 1);

    auto *t1 = new QWidget;
    auto *v1 = new QVBoxLayout(t1);
    cbcid = Nomeado<QComboBox>(t1, "cbcid");
    cbbairro = Nomeado<QComboBox>(t1, "cbbairro");
    cbfiltro = Nomeado<QComboBox>(t1, "cbfiltro");
    // Its one entry, unchosen at first: choosing it lists the customers.
    cbfiltro->addItem(u"TODOS"_s);
    // Adding the first entry to an empty combo box selects it, so the index is set back to -1 to
    // show the box unchosen.
    cbfiltro->setCurrentIndex(-1);
    btOk1 = Botao(t1, "btOk1", u"OK"_s);
    v1->addLayout(linha({{u"Cidade"_s, cbcid}, {u"Bairro"_s, cbbairro}, {u"Filtro Cliente"_s, cbfiltro}, {QString(), btOk1}}));
    qview = telas::ModeloDoRelatorio(contexto, ColunasDosClientesDoVendedor(), this);
    grade = telas::GradeDoRelatorio(t1, "grade", qview);
    v1->addWidget(grade, 1);
    lbfiltro = Nomeado<QLabel>(t1, "lbfiltro", u"---------------"_s);
    v1->addWidget(lbfiltro);
    abas->addTab(t1, u"Clientes Por Vendedor"_s);

    auto *t2 = new QWidget;
    auto *v2 = new QVBoxLayout(t2);
    ini = CaixaDeData(t2, "ini");
    fin = CaixaDeData(t2, "fin");
    btOk2 = Botao(t2, "btOk2", u"OK"_s);
    btItens = Botao(t2, "btItens", u"F5 Itens"_s);
    btCancelarPed = Botao(t2, "btCancelarPed", u"Cancelar Ped"_s);
    auto *atacado = new QLabel(u"Atacado"_s, t2);
    // This label is the legend for the grid: teal is the same colour, 0, 128, 128, that wholesale
    // customers' rows receive below.
    atacado->setStyleSheet(u"color: teal"_s);
    v2->addLayout(linha({{u"Efetivado em"_s, ini}, {u"até"_s, fin}, {QString(), btOk2}, {QString(), atacado},
                         {QString(), btItens}, {QString(), btCancelarPed}}));
    qview2 = telas::ModeloDoRelatorio(contexto, ColunasDoFaturamentoDoVendedor(), this);
    // Answers two roles for the billing grid. The foreground is teal when the row's cliatac is
    // "S", and the edit role gives the value converted for a spreadsheet by the column's format.
    // The empty variant at the end means that this function has nothing to say for that role.
    qview2->DefinirPapel([](const ModeloPaginado &m, int l, int c, int papel) -> QVariant {
        if (papel == Qt::ForegroundRole && m.valor(l, u"cliatac"_s).toString().trimmed() == u"S")
            return QColor(0, 128, 128);
        if (papel == Qt::EditRole)
            return fat::ValorParaPlanilha(m.valor(l, m.Colunas().at(c).campo), m.Colunas().at(c).formato);
        return {};
    });
    grade2 = telas::GradeDoRelatorio(t2, "grade2", qview2);
    v2->addWidget(grade2, 1);
    abas->addTab(t2, u"Relatório de Faturamento"_s);

    btImprimir = painel->botao("btImprimir", u"Imprimir"_s, [this] { Imprimir(); });
    btSair = painel->botao("btSair", u"Sair"_s, [this] { reject(); });

    telas::PreencherVendedores(cbvendedor, contexto);
    telas::PreencherLista(cbcid, contexto,
                          [](const ListasDasVendas &l) { return telas::ItensDosTextos(l.CidadesDosClientes()); });
    ui::TeclasDaTela::de(this).enterAvanca({cbvendedor, ini, fin});
    // Choosing a city reloads the districts of the whole register, not of
    // that city alone: "OK" looks for the district's text in any city.
    connect(cbcid, &QComboBox::currentTextChanged, this, [this] {
        cbbairro->clear();
        cbbairro->addItem(QString());
        try {
            cbbairro->addItems(BairrosDosClientes(m_contexto.DM().Conexao()));
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    });
    connect(cbfiltro, &QComboBox::activated, this, [this] {
        if (cbfiltro->currentText() != u"TODOS")
            return;
        FiltroDosClientesDoVendedor f;
        if (cbvendedor->currentIndex() > 0)
            f.vendedor = cbvendedor->currentData().toLongLong();
        f.cidade = cbcid->currentText();
        f.bairro = cbbairro->currentText();
        f.exato = true;
        qview->Carregar(ClientesDoVendedor(m_contexto.DM().Conexao(), f));
    });
    // "Com%" and "Vend" are typed over in the grid and stored when the cell
    // is left; the rest only shows.
    grade2->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::DoubleClicked);
    telas::EditarComoTexto(grade2);
    // A correction always sends both values: the edited field gives the typed text and the other
    // one comes from the row. Typing 2,50 in the percentage sends "2,50" with the row's present
    // salesperson. The row's percentage is formatted as money first because CorrigirComissao
    // parses text.
    qview2->DefinirEdicao({u"pcomven"_s, u"cdven"_s}, [this](int l, const QString &campo, const QString &digitado) {
        return CorrigirComissao(l, campo == u"pcomven" ? digitado : ModeloPaginado::Formatar(qview2->valor(l, u"pcomven"_s), F::Dinheiro),
                                campo == u"cdven" ? digitado : qview2->valor(l, u"cdven"_s).toString());
    });
    // F5 reaches the grid before the dialog when the grid has the focus, so the window watches the
    // grid's events in eventFilter.
    grade2->installEventFilter(this);
    connect(btOk1, &QPushButton::clicked, this, &TF_RelCliVend::OkClientes);
    connect(btOk2, &QPushButton::clicked, this, &TF_RelCliVend::OkFaturamento);
    connect(btItens, &QPushButton::clicked, this, &TF_RelCliVend::Itens);
    connect(btCancelarPed, &QPushButton::clicked, this, &TF_RelCliVend::CancelarPedido);
    // The cancellation is a screen of its own right, not of this report's.
    btCancelarPed->setEnabled(m_contexto.Direitos().podeAbrir(u"Tf_CancelVendas"));
}

bool TF_RelCliVend::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == grade2 && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F5) {
        Itens();
        // Returning true ends the handling of F5 here; every other event goes on to the base
        // class.
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TF_RelCliVend::OkClientes()
{
    FiltroDosClientesDoVendedor f;
    // Index 0 is the blank entry and -1 means no choice; in both cases the filter's salesperson is
    // left unset and the customers are not narrowed by it.
    if (cbvendedor->currentIndex() > 0)
        f.vendedor = cbvendedor->currentData().toLongLong();
    f.cidade = cbcid->currentText();
    f.bairro = cbbairro->currentText();
    qview->Carregar(ClientesDoVendedor(m_contexto.DM().Conexao(), f));
}

void TF_RelCliVend::OkFaturamento()
{
    // Unlike the customer list, the billing query needs a salesperson, so a blank or missing
    // choice stops here with a message and the focus on that box.
    if (cbvendedor->currentIndex() <= 0) {
        MensagemOK(u"Escolha o vendedor."_s);
        cbvendedor->setFocus();
        return;
    }
    qview2->Carregar(FaturamentoDoVendedor(m_contexto.DM().Conexao(), cbvendedor->currentData().toLongLong(),
                                           DataDaCaixa(ini), DataDaCaixa(fin)));
}

// Stores an edited commission and returns the fields to change in the row, or an empty optional
// when the edit is refused. The parameter l is the row in qview2; both texts are checked before
// the database is touched.
std::optional<QVariantMap> TF_RelCliVend::CorrigirComissao(int l, const QString &percentual, const QString &vendedor)
{
    if (l < 0 || l >= qview2->rowCount())
        return std::nullopt;
    const std::optional<Currency> p = Currency::parse(percentual.trimmed());
    bool ok = false;
    const qint64 cdven = vendedor.trimmed().toLongLong(&ok);
    // Both values must parse: an empty percentage or a salesperson code with letters is refused
    // with one message, and nothing is stored.
    if (!p || !ok) {
        MensagemOK(u"Informe o percentual e o vendedor."_s);
        return std::nullopt;
    }
    Currency comissao;
    try {
        // The namespace is spelled out because this member function has the same name and would
        // hide the free one. The call stores the correction for the order and company of the row
        // and returns the recalculated commission.
        comissao = relatorios::CorrigirComissao(m_contexto.DM().Conexao(), qview2->valor(l, u"nrven_v"_s).toLongLong(),
                                                qview2->valor(l, u"cdemp_v"_s).toInt(), *p, cdven);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return std::nullopt;
    }
    // The row stays in the list as corrected, as the user left it, until the
    // next consultation.
    return QVariantMap{{u"pcomven"_s, p->toVariant()}, {u"cdven"_s, cdven}, {u"comven_v"_s, comissao.toVariant()}};
}

void TF_RelCliVend::Itens()
{
    const int l = grade2->currentIndex().row();
    // A row without an invoice number opens nothing, just like a missing current row, and no
    // message is shown.
    if (l < 0 || l >= qview2->rowCount() || qview2->valor(l, u"nrnfven_v"_s).toString().trimmed().isEmpty())
        return;
    const qint64 pedido = qview2->valor(l, u"nrven_v"_s).toLongLong();
    // The sale is identified by order number and company. The window is a local object run
    // modally, so it is gone when the method returns.
    Tf_itensVen itens(m_contexto, {pedido, qview2->valor(l, u"cdemp_v"_s).toInt()}, expedicao::QuantidadeDoItem::Solicitada,
                      0, 0, this);
    itens.setWindowTitle(u"Venda Nº "_s + QString::number(pedido));
    itens.exec();
}

void TF_RelCliVend::CancelarPedido()
{
    const int l = grade2->currentIndex().row();
    if (l < 0 || l >= qview2->rowCount())
        return;
    try {
        auto c = shell::CriarTela<Tf_CancelVendas>(m_contexto, u"Tf_CancelVendas", m_contexto, this);
        // The order number is filled in before the window runs, so the user finds the current
        // row's order already there. An Error from creating or running that window is shown by the
        // handler below.
        c->Edit1->setText(qview2->valor(l, u"nrven_v"_s).toString());
        c->exec();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_RelCliVend::Imprimir()
{
    // The time is taken when the button is pressed and copied into the callbacks, so the report
    // shows that moment and not the end of the reading.
    const QDateTime agora = m_contexto.Relogio().now();
    if (abas->currentIndex() == 1) {
        // The heading is composed before LerTudo and captured by value, so changing the boxes
        // afterwards cannot alter it.
        const QString ven = cbvendedor->currentText() + u" de: "_s + ini->text() + u" à "_s + fin->text();
        qview2->LerTudo([this, ven, agora] {
            // The field cliatac is named explicitly along with the model's rows; it is the flag
            // that colours the wholesale customers on the grid.
            telas::AbrirRelatorioNaHome(
                ImprimirFaturamentoDoVendedor(telas::LinhasDoModelo(*qview2, {u"cliatac"_s}), ven, agora));
        });
        return;
    }
    if (cbvendedor->currentIndex() > 0) {
        QString t = u"TODOS OS CLIENTES DO CONSULTOR "_s + cbvendedor->currentText();
        if (!cbcid->currentText().trimmed().isEmpty())
            t += u" DA CIDADE DE "_s + cbcid->currentText();
        if (!cbbairro->currentText().trimmed().isEmpty())
            t += u" DO BAIRRO DE "_s + cbbairro->currentText();
        lbfiltro->setText(t);
    } else if (!cbcid->currentText().trimmed().isEmpty()) {
        QString t = u"TODOS OS CLIENTES DA CIDADE DE "_s + cbcid->currentText();
        if (!cbbairro->currentText().trimmed().isEmpty())
            t += u" DO BAIRRO "_s + cbbairro->currentText();
        lbfiltro->setText(t);
    }
    // The label's text is copied before the rows are read, so the report carries the description
    // as it stood when printing was asked for.
    const QString filtro = lbfiltro->text();
    qview->LerTudo([this, filtro, agora] {
        telas::AbrirRelatorioNaHome(ImprimirClientesDoVendedor(telas::LinhasDoModelo(*qview), filtro, agora));
    });
}

} // namespace vx::sales
