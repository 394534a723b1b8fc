/*
 * Runs the query screen for settled titles, received or paid, with one class steered by a constant
 * table of captions, names, places and options. The constructor creates and wires the boxes, and
 * aoAbrir() fills the lists and sets the period to today. A query turns the boxes into a filter,
 * loads the rows into m_recebidas or m_pagas and draws them in DBGrid1. A grid row and its list
 * entry share the same index, so both must be changed together. Editing, reversing, printing and
 * exporting start from those lists, and m_enchendo keeps the screen's own writes to the grid from
 * being taken for typing.
 */
#include "finance/forms/ConsultaDeBaixas.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/ListaAoAbrir.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/PainelDoRelatorio.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/ExecucaoComMensagem.h"
#include "core/util/Exibicao.h"
#include "finance/forms/ClassificacaoContabil.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/forms/ConsultaDeConta.h"
#include "finance/receivables/AnaliseFinanceira.h"
#include "finance/receivables/ListasDaFinanca.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

namespace {

// The columns of the received list.
enum ColunaRecebida { rEmp, rBaixa, rCliente, rTitulo, rSeq, rValor, rVencto, rDias, rValTit, rPortador, rNota, rPagto,
                      rObs, rUsuario, rVendedor };
// The columns of the paid list.
enum ColunaPaga { pBaixa, pTitulo, pSeq, pValTit, pValor, pNota, pVencto, pFornecedor, pConta, pChegada, pPagamento,
                  pPortador, pObs, pObs2, pUsuario };

using Feicao = FeicaoDaConsultaDeBaixas;

// `colunas` follows the order of ColunaRecebida, and celulas() fills the cells in that order too,
// so a column is added in all three places. The names in `cabecalho`, `totais` and `ordemDoFoco`
// are looked up as object names and must match those the constructor and montarRecebidas() give.
const Feicao kRecebidas{
    .lado = Feicao::Lado::Recebidas,
    .objeto = u"f_ConsRelCtaRecebidas"_s,
    .titulo = u".:: Contas Recebidas"_s,
    .tabelaDasBaixas = u"T_RECB"_s,
    .direito = u"ContasRecebidasAlterarObservao1"_s,
    .perguntaDoEstorno = u"Deseja estornar esta baixa?"_s,
    .rotuloDoPeriodo = u"Período:"_s,
    .empresaEditavel = true,
    .larguraDaPessoa = 9,
    .larguraDaObs = 40,
    .larguraDoTitulo = 9,
    .larguraDaNota = 10,
    .maiusculasNoTitulo = false,
    .tituloSempreVaiAConsulta = true,
    .nomeDaNota = "nota",
    .nomeDoTipo = "tipo",
    .nomeDoPortador = "portador",
    .nomeDoResumo = "GDTpg",
    .nomeDoTotal = "StaticText1",
    .nomeDaQtde = "StaticText2",
    .marca = u"Agrupar"_s,
    .dicaDaMarca = u"Agrupar por Cliente"_s,
    .consulta = {&ConsultaDeBaixas::BitBtn2, "BitBtn2", u"OK"_s, {}},
    .estorno = {&ConsultaDeBaixas::BitBtn3, "BitBtn3", u"Estornar"_s, {}},
    .fecha = {&ConsultaDeBaixas::BitBtn4, "BitBtn4", u"Fechar"_s, {}},
    .barra = "ixef",
    .colunas = {u"Emp"_s, u"Baixa"_s, u"Cliente"_s, u"Título"_s, u"Seq"_s, u"Valor Baixa"_s, u"Vencto"_s, u"Dias"_s,
                u"Valor Tít."_s, u"Portador"_s, u"Nota"_s, u"Pagto"_s, u"Obs"_s, u"Usuário"_s, u"Vendedor"_s},
    .abaDaLista = u"Titulos"_s,
    .abaDoResumo = u"Tipos de Pagamento"_s,
    .colunasDoResumo = {u"Código"_s, u"Tipo de pagamento"_s, u"Total"_s},
    .corDoTituloEmAberto = QColor(Qt::red),
    .cabecalho = {{u"Empresa"_s, nullptr, 0, 0},
                  {{}, "cbemp", 0, 1},
                  {u"Usuário"_s, nullptr, 0, 2},
                  {{}, "cbusu", 0, 3},
                  {u"Cliente"_s, nullptr, 0, 4},
                  {{}, "Edit1", 0, 5},
                  {{}, "SpeedButton1", 0, 6},
                  {u"Empresa Cad:"_s, nullptr, 0, 7},
                  {{}, "cbempcad", 0, 8},
                  {u"Obs:"_s, nullptr, 1, 0},
                  {{}, "obs", 1, 1, 3},
                  {u"Vendedor"_s, nullptr, 1, 4},
                  {{}, "cbven", 1, 5, 2},
                  {u"Título"_s, nullptr, 1, 7},
                  {{}, "tit", 1, 8},
                  {u"NF"_s, nullptr, 2, 0},
                  {{}, "nota", 2, 1},
                  {u"Período:"_s, nullptr, 2, 2},
                  {{}, "ini", 2, 3},
                  {u"até"_s, nullptr, 2, 4},
                  {{}, "fin", 2, 5},
                  {{}, "CheckBox4", 2, 6},
                  {{}, "CheckBox1", 2, 7},
                  {u"Pagto"_s, nullptr, 3, 0},
                  {{}, "cond", 3, 1},
                  {u"Tipo"_s, nullptr, 3, 2},
                  {{}, "tipo", 3, 3},
                  {u"Portador"_s, nullptr, 3, 4},
                  {{}, "portador", 3, 5, 2},
                  {{}, "CheckBox3", 3, 7},
                  {{}, "chkAgruparDtBaixa", 4, 0, 2},
                  {{}, "CheckBox2", 4, 2, 2},
                  {{}, "ordem", 4, 4, 2},
                  {u"Dias de Atraso:"_s, nullptr, 4, 6},
                  {{}, "Edit2", 4, 7},
                  {{}, "cktotalizador", 5, 0, 2},
                  {{}, "BitBtn2", 5, 8}},
    .totais = {{u"Total"_s, "StaticText1"}, {u"Qtde Baixas"_s, "StaticText2"}, {u"Juros a Receber"_s, "JurRebr"}},
    .ordemDoFoco = {"cbemp", "cbusu", "cbempcad", "cbven", "cond", "tipo", "portador", "Edit1", "obs", "tit", "nota",
                    "Edit2", "ini", "fin", "SpeedButton1", "CheckBox4", "CheckBox1", "CheckBox3", "chkAgruparDtBaixa",
                    "CheckBox2", "cktotalizador", "ordemNota", "ordemCliente", "BitBtn2"},
};

// The same member names serve other roles here: BitBtn3 runs the query and BitBtn2 closes, while
// on the received side BitBtn2 runs it and BitBtn3 reverses. Shared code should go through
// m_consultar and m_estornar. `colunas` follows the order of ColunaPaga.
const Feicao kPagas{
    .lado = Feicao::Lado::Pagas,
    .objeto = u"f_ConsRelPagas"_s,
    .titulo = u"Consulta de Contas Pagas"_s,
    .tabelaDasBaixas = u"T_PAGB"_s,
    .direito = u"ContasPagasExtornar1"_s,
    .perguntaDoEstorno = u"Deseja Estornar Pagamento?"_s,
    .rotuloDoPeriodo = u"Período"_s,
    .empresaEditavel = false,
    .larguraDaPessoa = 4,
    .larguraDaObs = 35,
    .larguraDoTitulo = 0,
    .larguraDaNota = 6,
    .maiusculasNoTitulo = true,
    .tituloSempreVaiAConsulta = false,
    .nomeDaNota = "nf",
    .nomeDoTipo = "cbpg",
    .nomeDoPortador = "cbban",
    .nomeDoResumo = "DBGrid2",
    .nomeDoTotal = "total",
    .nomeDaQtde = "qtde",
    .marca = u"Sem DT Chegada"_s,
    .dicaDaMarca = {},
    .consulta = {&ConsultaDeBaixas::BitBtn3, "BitBtn3", u"Consulta"_s, {}},
    .estorno = {&ConsultaDeBaixas::BitBtn5, "BitBtn5", u"Estornar"_s, u"Extornar Baixa de Pagamentos"_s},
    .fecha = {&ConsultaDeBaixas::BitBtn2, "BitBtn2", u"Fechar"_s, {}},
    .barra = "iexf",
    .colunas = {u"Baixa"_s, u"Título"_s, u"Seq"_s, u"Vl. Titulo"_s, u"Vl. Recebido"_s, u"Nota Fiscal"_s, u"Vencto"_s,
                u"Fornecedor"_s, u"Conta"_s, u"Chegada"_s, u"Pagamento"_s, u"Banco ou Portador"_s, u"Obs"_s,
                u"Obs 2"_s, u"Usuário"_s},
    .abaDaLista = u"Geral"_s,
    .abaDoResumo = u"Classificação Contábil"_s,
    .colunasDoResumo = {u"Código"_s, u"Conta"_s, u"Descrição"_s, u"Valor"_s, u"Tipo"_s},
    .corDoTituloEmAberto = QColor(64, 128, 128),
    .cabecalho = {{u"Empresa"_s, nullptr, 0, 0},
                  {{}, "cbemp", 0, 1},
                  {{}, "lbEmp1", 0, 2, 2},
                  {u"Fornec"_s, nullptr, 0, 4},
                  {{}, "Edit1", 0, 5},
                  {{}, "SpeedButton1", 0, 6},
                  {u"Empresa Cad:"_s, nullptr, 0, 7},
                  {{}, "cbempcad", 0, 8},
                  {u"Conta"_s, nullptr, 1, 0},
                  {{}, "cbcta", 1, 1, 3},
                  {u"Pagto"_s, nullptr, 1, 4},
                  {{}, "cbpg", 1, 5, 2},
                  {u"Portador"_s, nullptr, 1, 7},
                  {{}, "cbban", 1, 8},
                  {u"Período:"_s, nullptr, 2, 0},
                  {{}, "ini", 2, 1},
                  {u"até"_s, nullptr, 2, 2},
                  {{}, "fin", 2, 3},
                  {u"Considerar"_s, nullptr, 2, 4},
                  {{}, "considerar", 2, 5, 4},
                  {u"Título"_s, nullptr, 3, 0},
                  {{}, "tit", 3, 1},
                  {u"NF"_s, nullptr, 3, 2},
                  {{}, "nf", 3, 3},
                  {u"Usuário"_s, nullptr, 3, 4},
                  {{}, "cbusu", 3, 5, 2},
                  {u"Obs"_s, nullptr, 3, 7},
                  {{}, "obs", 3, 8},
                  {{}, "CheckBox1", 4, 0, 2},
                  {u" Ordenar por: "_s, nullptr, 4, 2},
                  {{}, "ordem", 4, 3, 4},
                  {{}, "BitBtn3", 4, 8}},
    .totais = {{u"Qtde Doc."_s, "qtde"}, {u"Total Pago"_s, "total"}},
    .ordemDoFoco = {"cbemp", "cbempcad", "cbcta", "cbpg", "cbban", "cbusu", "Edit1", "obs", "tit", "nf", "ini", "fin",
                    "SpeedButton1", "RadioButton1", "RadioButton2", "RadioButton3", "ordBaixa", "ordVencto",
                    "ordFornecedor", "CheckBox1", "BitBtn3"},
};

// Shows zero as blank, so 0 gives "" and 12 gives "12". The title shortcut relies on it too: a
// settlement without a title number leaves the title box empty instead of searching for title 0.
QString numero(int n)
{
    return n == 0 ? QString() : QString::number(n);
}

// The code of a pick-list entry "003 - NAME" or "003-NAME": the text before its first "-".
int codigoDaEntrada(const QComboBox *c)
{
    // Only the part before the first dash counts, so dashes inside the name do no harm:
    // "003-ANA-MARIA" gives 3. A blank entry gives 0.
    return c->currentText().section(u'-', 0, 0).trimmed().toInt();
}

QRadioButton *Opcao(QWidget *dono, const char *nome, const QString &texto)
{
    auto *r = new QRadioButton(texto, dono);
    // The object name is how the header table and the focus order find the button later.
    r->setObjectName(QString::fromLatin1(nome));
    return r;
}

QCheckBox *Marca(QWidget *dono, const char *nome, const QString &texto, bool marcada = false)
{
    auto *c = new QCheckBox(texto, dono);
    c->setObjectName(QString::fromLatin1(nome));
    c->setChecked(marcada);
    return c;
}

// A pick list that can read its entries again as it drops down.
ui::ListaAoAbrir *ListaRelida(QWidget *dono, const char *nome, bool editavel = false)
{
    // The box comes without its `antes` hook: listaDaConsulta() sets it for the paid side and
    // ligar() for the received one.
    auto *c = new ui::ListaAoAbrir(dono);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(editavel);
    return c;
}

// The list filled again by `encher`, the entry chosen (or the text typed
// into an editable list) kept when it is still there.
void ReencherMantendo(QComboBox *c, const std::function<void()> &encher)
{
    // The text is remembered rather than the index, because a new record can shift the positions:
    // an entry that was third may come back fifth. It has to be read before `encher` clears the
    // box.
    const QString texto = c->currentText();
    encher();
    if (const int i = c->findText(texto); i >= 0)
        c->setCurrentIndex(i);
    else if (c->isEditable())
        c->setEditText(texto);
    else
        c->setCurrentIndex(0);
}

// The received side offers each company as five digits ("00001").
void EncherEmpresasDasRecebidas(Session &s, QComboBox *empresas)
{
    empresas->clear();
    empresas->addItem(QString(), 0);
    // The padded text is for show and the plain number goes into the item data. The filter reads
    // the text all the same, because this box can also be typed into.
    for (int cdemp : ListasDaFinanca(s).Empresas())
        empresas->addItem(u"%1"_s.arg(cdemp, 5, 10, QChar(u'0')), cdemp);
}

// A row of widgets side by side, named for the header's table.
QWidget *Faixa(QWidget *dono, const char *nome, const QList<QWidget *> &partes)
{
    auto *faixa = new QWidget(dono);
    faixa->setObjectName(QString::fromLatin1(nome));
    auto *h = new QHBoxLayout(faixa);
    for (QWidget *w : partes) {
        // Radio buttons exclude one another among children of the same parent. Moving them under
        // the strip makes each strip a group of its own, so choosing an order does not undo the
        // choice of date.
        w->setParent(faixa);
        h->addWidget(w);
    }
    return faixa;
}

} // namespace

Tf_ConsRelPagas::Tf_ConsRelPagas(shell::IContextoDoMenu &contexto, QWidget *parent)
    : ConsultaDeBaixas(kPagas, contexto, parent)
{
}

Tf_ConsRelCtaRecebidas::Tf_ConsRelCtaRecebidas(shell::IContextoDoMenu &contexto, QWidget *parent)
    : ConsultaDeBaixas(kRecebidas, contexto, parent)
{
}

// The steps depend on one another: the shared boxes come first, then those of the side, then the
// grids, and only then the header and the focus order, which find the widgets by object name. The
// wiring and the Enter rules come last, when everything they refer to exists.
ConsultaDeBaixas::ConsultaDeBaixas(const FeicaoDaConsultaDeBaixas &feicao, shell::IContextoDoMenu &contexto,
                                   QWidget *parent)
    : TelaDaFinanca(contexto, parent), m_feicao(feicao)
{
    const Feicao &f = m_feicao;
    setObjectName(f.objeto);
    setWindowTitle(f.titulo);
    cbemp = listaDaConsulta("cbemp", f.empresaEditavel, [this] { relerEmpresas(); });
    cbempcad = Combo(this, "cbempcad", true);
    cbusu = listaDaConsulta("cbusu", false, [this] {
        EncherUsuariosDasBaixas(cbusu, m_contexto.DM().Conexao(), m_feicao.tabelaDasBaixas);
    });
    tipo = listaDaConsulta(f.nomeDoTipo, false, [this] {
        EncherComboComCodigo(cbpg, ListasDaFinanca(m_contexto.DM().Conexao())
                                       .TiposDePagamento(FiltroDeTipos::ComNome, OrdemDaLista::PorNome));
    });
    portador = Combo(this, f.nomeDoPortador);
    Edit1 = Caixa(this, "Edit1", f.larguraDaPessoa);
    LimitarAoDigitar(Edit1);
    obs = Caixa(this, "obs", f.larguraDaObs);
    tit = Caixa(this, "tit", f.larguraDoTitulo);
    nota = Caixa(this, f.nomeDaNota, f.larguraDaNota);
    MaiusculasAoDigitar(obs);
    if (f.maiusculasNoTitulo)
        for (QLineEdit *e : {tit, nota})
            MaiusculasAoDigitar(e);
    ini = CaixaDeData(this, "ini");
    fin = CaixaDeData(this, "fin");
    SpeedButton1 = Botao(this, "SpeedButton1", u"F2"_s);
    CheckBox1 = Marca(this, "CheckBox1", f.marca);
    if (!f.dicaDaMarca.isEmpty())
        CheckBox1->setToolTip(f.dicaDaMarca);
    StaticText1 = Rotulo(this, f.nomeDoTotal);
    StaticText2 = Rotulo(this, f.nomeDaQtde);
    m_consultar = Botao(this, f.consulta.nome, f.consulta.texto);
    // The query button is stored twice: in m_consultar for the shared code, and in the member the
    // table names, which differs between the sides.
    this->*f.consulta.membro = m_consultar;
    if (pagas())
        montarPagas();
    else
        montarRecebidas();

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    DBGrid1 = Grade(this, "DBGrid1", f.colunas);
    // Says how editing starts. Whether a given cell accepts it is decided for each item in
    // mostrarLista().
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    GDTpg = Grade(this, f.nomeDoResumo, f.colunasDoResumo);
    PageControl1->addTab(DBGrid1, f.abaDaLista);
    PageControl1->addTab(GDTpg, f.abaDoResumo);

    auto *painel = new ui::PainelDoRelatorio(this);
    painel->cabecalho()->addLayout(GradeDosLugares(this, f.cabecalho));
    QWidget *anterior = nullptr;
    // Tab order is chained pair by pair: on the paid side cbemp leads to cbempcad, then cbempcad
    // to cbcta, and so on. The assertion stops a debug build when the table names a widget that
    // was not created.
    for (const char *nome : f.ordemDoFoco) {
        QWidget *w = findChild<QWidget *>(QString::fromLatin1(nome));
        Q_ASSERT(w);
        if (anterior)
            setTabOrder(anterior, w);
        anterior = w;
    }
    painel->corpo()->addWidget(PageControl1);
    // Only montarRecebidas() creates this label, so the paid side shows no remark below the grid.
    if (lbobs)
        painel->corpo()->addWidget(lbobs);
    for (const auto &[texto, nome] : f.totais) {
        painel->aEsquerda(texto);
        painel->aEsquerda(findChild<QLabel *>(QString::fromLatin1(nome)));
    }
    // Makes a button from its table entry and stores it in the member the entry points to. The
    // query button does not pass through here, since the header needs it earlier.
    auto botao = [&](const Feicao::Botao &b, std::function<void()> acao) {
        QPushButton *p = painel->botao(b.nome, b.texto, std::move(acao));
        if (!b.dica.isEmpty())
            p->setToolTip(b.dica);
        this->*b.membro = p;
        return p;
    };
    // Each letter adds one button, in the order of the string: "ixef" gives print, Excel, reverse
    // and close, while "iexf" puts the reversal before Excel. A letter without a case is skipped,
    // and without 'e' m_estornar would not be set although linhaAtual() uses it.
    for (const char *c = f.barra; *c; ++c) {
        switch (*c) {
        case 'i': BitBtn1 = painel->botao("BitBtn1", u"Imprimir"_s, [this] { imprimir(); }); break;
        case 'x': Button1 = painel->botao("Button1", u"Excel"_s, [this] { exportar(); }); break;
        case 'e': m_estornar = botao(f.estorno, [this] { estornar(); }); break;
        case 'f': botao(f.fecha, [this] { reject(); }); break;
        }
    }
    auto *v = new QVBoxLayout(this);
    v->addWidget(painel);
    // The paid side wears the theme: its background, and the common title
    // style on both grids.
    if (pagas())
        CoresDoTema(this, m_contexto);
    // Comes after the button bar because the handlers wired here reach BitBtn1 and m_estornar
    // through linhaAtual().
    ligar();
    // Enter goes through the filters in their order, past the "F2" button;
    // the marks and choices after them are clicked.
    QList<QWidget *> filtros;
    // Walks the focus order again and keeps text boxes, combos and check boxes; push buttons and
    // radio buttons drop out through the casts.
    for (const char *nome : f.ordemDoFoco) {
        QWidget *w = findChild<QWidget *>(QString::fromLatin1(nome));
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QCheckBox *>(w))
            filtros << w;
    }
    ui::TeclasDaTela::de(this).enterAvanca(filtros).enterPassa({SpeedButton1});
    // Enter leaves a title or an invoice number as leaving it does, even
    // when it was not typed over: where that goes to the query, it stays.
    for (QLineEdit *chave : {tit, nota})
        ui::TeclasDaTela::de(this).enterFaz(chave, [this, chave] {
            chaveDigitada(chave);
            return chave->hasFocus();
        });
    // Edit2, the days overdue, is created for the received side only.
    if (Edit2)
        ui::TeclasDaTela::de(this).somenteDigitos(Edit2, u"\nInforme somente números!"_s);
    // The paid list's amounts typed over (kept for its printout) take "." as
    // the decimal comma, as every amount does.
    if (pagas())
        ui::TeclasDaTela::de(this).colunasDecimais(DBGrid1, {pValTit, pValor});
}

bool ConsultaDeBaixas::pagas() const
{
    return m_feicao.lado == Feicao::Lado::Pagas;
}

// Creates what only the received side has. It must run before the header is laid out, since the
// header's table names these widgets.
void ConsultaDeBaixas::montarRecebidas()
{
    cbven = ListaRelida(this, "cbven");
    cond = Combo(this, "cond");
    Edit2 = Caixa(this, "Edit2", 5);
    CheckBox4 = Marca(this, "CheckBox4", u"Vencimento"_s);
    CheckBox4->setToolTip(u"Por Data de Vencimento"_s);
    CheckBox3 = Marca(this, "CheckBox3", u"Com N.F."_s);
    chkAgruparDtBaixa = Marca(this, "chkAgruparDtBaixa", u"Agrupar por Data de Baixa"_s);
    // Checked from the start, so the first query applies the period to the movement date until
    // another mark is chosen.
    CheckBox2 = Marca(this, "CheckBox2", u"Por data do Movimento"_s, true);
    cktotalizador = Marca(this, "cktotalizador", u"Totalizador em cada dia"_s, true);
    ordemNota = Opcao(this, "ordemNota", u"Nota Fiscal"_s);
    ordemCliente = Opcao(this, "ordemCliente", u"Cliente"_s);
    ordemCliente->setChecked(true);
    Faixa(this, "ordem", {new QLabel(u"Ordem"_s, this), ordemNota, ordemCliente});
    JurRebr = Rotulo(this, "JurRebr");
    lbobs = Rotulo(this, "lbobs");
    // Only built here; ligar() opens it on a right click over the grid.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    connect(PopupMenu1->addAction(u"Pelo Título"_s), &QAction::triggered, this, &ConsultaDeBaixas::Ttulo1Click);
    connect(PopupMenu1->addAction(u"Pela Nota"_s), &QAction::triggered, this, &ConsultaDeBaixas::Nota1Click);
    connect(PopupMenu1->addAction(u"Pelo Cliente"_s), &QAction::triggered, this, &ConsultaDeBaixas::Fornecedor1Click);
    connect(PopupMenu1->addAction(u"De Hoje"_s), &QAction::triggered, this, &ConsultaDeBaixas::DeHoje1Click);
}

QComboBox *ConsultaDeBaixas::listaDaConsulta(const char *nome, bool editavel, std::function<void()> reler)
{
    // Both sides read their lists again as they drop down, so that what
    // another terminal registered meanwhile can be chosen: the paid side
    // here, the received side as it wires its boxes.
    auto *c = ListaRelida(this, nome, editavel);
    if (!pagas())
        return c;
    // The refill function is moved into the hook because the hook runs long after this method has
    // returned. An Error is caught inside it, since it is called while the list is dropping down
    // and an exception should not travel through Qt's event handling.
    c->antes = [reler = std::move(reler)] {
        try {
            reler();
        } catch (const Error &erro) {
            MensagemDoErro(erro);
        }
    };
    return c;
}

void ConsultaDeBaixas::relerEmpresas()
{
    // The company chosen stays chosen while it is still registered.
    const QString escolhida = cbemp->currentText();
    cbemp->clear();
    cbemp->addItem(QString(), 0);
    for (int cdemp : ListasDaFinanca(m_contexto.DM().Conexao()).Empresas())
        cbemp->addItem(QString::number(cdemp), cdemp);
    // findText() gives -1 when the company is gone, and max() turns that into 0, the blank entry.
    // On the paid side the index changes made here also refresh the trade name in lbEmp1 through
    // the connection in ligar().
    cbemp->setCurrentIndex(std::max(0, cbemp->findText(escolhida)));
}

// Counterpart of montarRecebidas() for the paid side, under the same condition: its widgets must
// exist before the header table looks for them.
void ConsultaDeBaixas::montarPagas()
{
    cbcta = listaDaConsulta("cbcta", false, [this] {
        EncherComboComCodigo(cbcta, ListasDaFinanca(m_contexto.DM().Conexao()).Contas());
    });
    lbEmp1 = Rotulo(this, "lbEmp1");
    RadioButton1 = Opcao(this, "RadioButton1", u"Baixa"_s);
    RadioButton2 = Opcao(this, "RadioButton2", u"Movimento"_s);
    RadioButton3 = Opcao(this, "RadioButton3", u"Vencimento"_s);
    RadioButton2->setChecked(true);
    Faixa(this, "considerar", {RadioButton1, RadioButton2, RadioButton3});
    // The positions matter: filtroDasPagas() reads index 1 as order by due date, index 2 as order
    // by supplier, and anything else as order by settlement.
    _ord = {Opcao(this, "ordBaixa", u"Baixa"_s), Opcao(this, "ordVencto", u"Vencto"_s),
            Opcao(this, "ordFornecedor", u"Fornecedor"_s)};
    Faixa(this, "ordem", {_ord[0], _ord[1], _ord[2]});
    _ord[0]->setChecked(true);
}

void ConsultaDeBaixas::ligar()
{
    connect(m_consultar, &QPushButton::clicked, this, &ConsultaDeBaixas::consultar);
    // One search shared by the "F2" button and the F2 key. For suppliers the two lists are matched
    // by position, each field with its heading, "defor" with "Nome", so they must stay the same
    // length.
    auto pesquisar = [this] {
        const QString c =
            pagas() ? PesquisarFornecedor(m_contexto,
                                          {u"defor"_s, u"endfor"_s, u"baifor"_s, u"cidfor"_s, u"estfor"_s,
                                           u"cnpj_cpffor"_s, u"insc_rgfor"_s, u"fonefor"_s, u"faxfor"_s, u"cdfor"_s},
                                          {u"Nome"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"CNPJ/CPF"_s,
                                           u"I.E/RG"_s, u"Fone"_s, u"Fax"_s, u"Código"_s})
                    : PesquisarCliente(m_contexto);
        // An empty code means nothing was picked, and the box keeps what it had.
        if (!c.isEmpty()) {
            PorNaCaixa(Edit1, c);
            Edit1->setFocus();
        }
    };
    connect(SpeedButton1, &QPushButton::clicked, this, pesquisar);
    // The paid side clears the period each time its title or invoice box is
    // left holding a number, also when it was not typed over since it was
    // last left (the period typed back meanwhile): the line edit's own end
    // of editing comes only after a change. A screen being closed leaves
    // nothing to clear.
    for (QLineEdit *e : {tit, nota}) {
        if (pagas())
            AoSairParaOutroControle(e, [this, e] {
                if (isVisible())
                    chaveDigitada(e);
            });
        else
            connect(e, &QLineEdit::editingFinished, this, [this, e] { chaveDigitada(e); });
    }
    // This signal also fires when the program itself writes a cell. Every such write has to be
    // made with m_enchendo set, or it would be handled as typing and could reach the database.
    connect(DBGrid1, &QTableWidget::cellChanged, this, &ConsultaDeBaixas::gravarCelula);
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { linhaAtual(); });
    if (pagas()) {
        // Needed for Enter on a row, which eventFilter() turns into a change of account, type or
        // carrier.
        DBGrid1->installEventFilter(this);
        // Changing pages runs the query again, because a paid query loads only the page that is
        // open.
        connect(PageControl1, &QTabWidget::currentChanged, this, &ConsultaDeBaixas::consultar);
        connect(cbemp, &QComboBox::currentIndexChanged, this, [this] {
            // Without a company there is no name to look up, and the old one must not remain
            // beside an empty box.
            if (cbemp->currentText().trimmed().isEmpty()) {
                lbEmp1->clear();
                return;
            }
            lbEmp1->setText(
                ListasDaFinanca(m_contexto.DM().Conexao()).FantasiaDaEmpresa(cbemp->currentText().trimmed().toInt()));
        });
        F2Pesquisa(Edit1, pesquisar);
        // What follows belongs to the received side; some of its widgets, such as CheckBox2 and
        // Edit2, do not exist on the paid one.
        return;
    }
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area the requested point is relative to the viewport, so it is the viewport
    // that maps it to the screen; mapping from the grid would shift the menu by the size of the
    // headers.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    // F2 works from any of these boxes, but the code found always goes into Edit1.
    for (QWidget *e : std::initializer_list<QWidget *>{Edit1, ini, fin, tit, nota, Edit2, cbemp, cbven, cbusu})
        F2Pesquisa(e, pesquisar);
    // "Por data do Movimento" and "Por Data de Vencimento" exclude each other.
    connect(CheckBox2, &QCheckBox::toggled, this, [this](bool on) {
        // Acts only when the mark is switched on. The switch-off it causes in the other box does
        // nothing further, so the two handlers do not chase each other, and both marks may be off
        // at once; the period then applies to the settlement date.
        if (on)
            CheckBox4->setChecked(false);
    });
    connect(CheckBox4, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            CheckBox2->setChecked(false);
    });
    connect(CheckBox3, &QCheckBox::toggled, this, [this] {
        if (aberta())
            consultar();
    });
    // Leaving the days box leads straight to the query button.
    connect(Edit2, &QLineEdit::editingFinished, this, [this] { m_consultar->setFocus(); });
    // The lists are read again as they drop down, or as their box is
    // entered, so that what was registered meanwhile (on this or another
    // terminal) can be chosen; the entry chosen stays chosen.
    const auto reler = [this](QComboBox *c, std::function<void(Session &)> encher) {
        // Wraps each refill so that an Error is shown instead of leaving the event that caused it,
        // and so that the current choice survives through ReencherMantendo().
        ExecutarMostrandoErro([&] {
            Session &s = m_contexto.DM().Conexao();
            ReencherMantendo(c, [&] { encher(s); });
        });
    };
    // The cast holds because listaDaConsulta() made this box through ListaRelida(); the same goes
    // for cbusu, and cbven comes from ListaRelida() directly.
    static_cast<ui::ListaAoAbrir *>(cbemp)->antes = [this, reler] {
        reler(cbemp, [this](Session &s) { EncherEmpresasDasRecebidas(s, cbemp); });
    };
    static_cast<ui::ListaAoAbrir *>(cbven)->antes = [this, reler] {
        reler(cbven, [this](Session &) { encherVendedores(); });
    };
    // The users' list drops down with its blank entry chosen, from which
    // the user is picked again.
    static_cast<ui::ListaAoAbrir *>(cbusu)->antes = [this] {
        // Refilled without ReencherMantendo(), unlike the other lists, because here the earlier
        // choice is meant to be dropped.
        ExecutarMostrandoErro([this] {
            EncherUsuariosDasBaixas(cbusu, m_contexto.DM().Conexao(), m_feicao.tabelaDasBaixas);
        });
        cbusu->setCurrentIndex(0);
    };
    // The signal covers the whole application, so it comes for every change of focus in any window
    // and the handler must first find out whether it concerns these boxes. Passing `this` as
    // context ends the connection when the screen is destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this, reler](QWidget *, QWidget *agora) {
        // True when the focus went to the box itself or to a widget inside it. `agora` is null
        // when no widget of the application has the focus.
        const auto em = [agora](const QWidget *w) { return agora && (agora == w || w->isAncestorOf(agora)); };
        if (em(cond))
            reler(cond, [this](Session &s) { EncherComboComCodigo(cond, ListasDaFinanca(s).CondicoesComNome()); });
        else if (em(tipo) || em(portador))
            reler(tipo, [this](Session &s) {
                EncherComboComCodigo(
                    tipo, ListasDaFinanca(s).TiposDePagamento(FiltroDeTipos::ComNome, OrdemDaLista::PorNome));
            });
    });
}

void ConsultaDeBaixas::chaveDigitada(QLineEdit *chave)
{
    // A title or an invoice number names the settlements by itself: the
    // period, the other number and the person go.
    if (!chave->text().trimmed().isEmpty()) {
        ini->clear();
        fin->clear();
        (chave == tit ? nota : tit)->clear();
        Edit1->clear();
        // The seller box is missing on the paid side, hence the test.
        if (cbven)
            cbven->setCurrentIndex(0);
        // Moving the focus on also tells the Enter handler set in the constructor that the box was
        // left, since that handler returns whether the box still has it.
        m_consultar->setFocus();
    } else if (chave == tit && m_feicao.tituloSempreVaiAConsulta) {
        // An empty title box goes on to the query on the received side only, and there it leaves
        // the period and the other filters as they are.
        m_consultar->setFocus();
    }
}

void ConsultaDeBaixas::aoAbrir()
{
    // The lists are read in one block, so the first that fails leaves those after it unfilled; the
    // screen opens all the same.
    try {
        Session &s = m_contexto.DM().Conexao();
        const ListasDaFinanca listas(s);
        if (pagas()) {
            EncherEmpresas(s, cbempcad, cbemp);
            EncherComboComCodigo(cbcta, listas.Contas());
            EncherComboComCodigo(cbpg, listas.TiposDePagamento(FiltroDeTipos::ComNome, OrdemDaLista::PorNome));
            EncherComboComCodigo(cbban, listas.Bancos(FiltroDeBancos::ComNome, OrdemDaLista::PorNome));
            lbEmp1->clear();
        } else {
            // The theme's background and the common title style of its grids.
            CoresDoTema(this, m_contexto);
            // The blank entry carries -1 and the others their code as a number. The text is padded
            // to three digits, so code 7 reads "007 - " and the name, while a longer code is left
            // whole.
            portador->clear();
            portador->addItem(QString(), -1);
            for (const ItemDaLista &b : listas.Bancos(FiltroDeBancos::ComNome, OrdemDaLista::PorNome)) {
                const QString codigo = b.codigo.toString().trimmed();
                portador->addItem(u"%1 - %2"_s.arg(codigo.rightJustified(3, u'0'), b.texto), codigo.toInt());
            }
            EncherEmpresas(s, cbempcad, cbemp);
            // Must come after EncherEmpresas(), which fills the same box as well; this call
            // replaces those entries with the five-digit ones.
            EncherEmpresasDasRecebidas(s, cbemp);
            // The box is editable, so the current company goes in as plain text: company 3 shows
            // "3", although the list offers it as "00003".
            cbemp->setEditText(QString::number(m_contexto.EmpresaAtual().CDEMP()));
            encherVendedores();
            EncherComboComCodigo(cond, listas.CondicoesComNome());
            EncherComboComCodigo(tipo, listas.TiposDePagamento(FiltroDeTipos::ComNome, OrdemDaLista::PorNome));
        }
        // Reads the users from the side's own settlement table, T_RECB or T_PAGB.
        EncherUsuariosDasBaixas(cbusu, s, m_feicao.tabelaDasBaixas);
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
    // The period is today's even when a list could not be read.
    const QString hoje = m_contexto.Relogio().now().date().toString(u"dd/MM/yyyy"_s);
    ini->setText(hoje);
    fin->setText(hoje);
    if (Edit2)
        Edit2->setText(u"0"_s);
    // No query has run yet, so this starts the buttons in the state for an empty list.
    linhaAtual();
}

void ConsultaDeBaixas::encherVendedores()
{
    cbven->clear();
    cbven->addItem(QString());
    // The entries carry no item data: the code exists only in the text, as in "012-NAME", and
    // codigoDaEntrada() takes it back from there. A change of this format has to be made in both
    // places.
    for (const ItemDaLista &v :
         ListasDaFinanca(m_contexto.DM().Conexao()).Vendedores({.comNome = true}, OrdemDaLista::PorNome))
        cbven->addItem(u"%1-%2"_s.arg(v.codigo.toInt(), 3, 10, QChar(u'0')).arg(v.texto));
    cbven->setCurrentIndex(0);
}

bool ConsultaDeBaixas::temDireito() const
{
    // The right differs by side: on the received one it allows changing the remark, on the paid
    // one reversing and correcting payments.
    return m_contexto.ItemHabilitado(m_feicao.direito);
}

int ConsultaDeBaixas::quantas() const
{
    return int(pagas() ? m_pagas.size() : m_recebidas.size());
}

// Reads the boxes without touching the database. It throws an Error for a number or date it cannot
// read, so it has to be called where that is caught.
FiltroDeRecebidas ConsultaDeBaixas::filtroDasRecebidas() const
{
    FiltroDeRecebidas f;
    // A company or customer code that is not a number names no one: it is
    // told, not read as company 0 or customer 0.
    f.cdemp = LerInteiro(cbemp->currentText(), u"Empresa"_s);
    f.usuario = cbusu->currentText().trimmed();
    f.codcli = LerInteiro(Edit1->text(), u"Cliente"_s);
    // The register company is read only beside a customer code. Without one its box is not even
    // parsed, so a stray text there stops no query.
    if (f.codcli)
        f.empcad = LerInteiro(cbempcad->currentText(), u"Empresa Cad:"_s).value_or(0);
    f.obs = obs->text();
    // Index 0 is the blank entry and -1 an empty list; neither sets a seller.
    if (cbven->currentIndex() > 0)
        f.vencli = codigoDaEntrada(cbven);
    if (!tit->text().trimmed().isEmpty())
        f.nrtit = LerInteiro(tit->text(), u"Título"_s);
    f.numnf = nota->text();
    f.ini = DataDaCaixa(ini, m_feicao.rotuloDoPeriodo);
    f.fin = DataDaCaixa(fin, u"até"_s);
    // The due date wins over the movement date, and with neither mark on the settlement date is
    // used.
    f.data = CheckBox4->isChecked()   ? FiltroDeRecebidas::Data::Vencimento
             : CheckBox2->isChecked() ? FiltroDeRecebidas::Data::Movimento
                                      : FiltroDeRecebidas::Data::Baixa;
    f.agruparPorCliente = CheckBox1->isChecked();
    f.cdfpg = cond->currentIndex() > 0 ? cond->currentData().toInt() : 0;
    f.cdtpg = tipo->currentIndex() > 0 ? tipo->currentData().toInt() : 0;
    // Left unset for the blank entry, whose item data is -1, so that this marker is not searched
    // for as a carrier.
    if (portador->currentIndex() > 0)
        f.portador = portador->currentData().toInt();
    f.comNF = CheckBox3->isChecked();
    f.ordem = ordemNota->isChecked() ? FiltroDeRecebidas::Ordem::NotaFiscal : FiltroDeRecebidas::Ordem::Cliente;
    // An empty box, or any text that is not a whole number, gives 0 days here without an error.
    f.diasDeAtraso = Edit2->text().trimmed().toInt();
    return f;
}

// Paid counterpart of filtroDasRecebidas(). It too throws an Error for unreadable numbers and
// dates, and consultarPagas() shows it.
FiltroDePagas ConsultaDeBaixas::filtroDasPagas() const
{
    FiltroDePagas f;
    // An entry such as "12" gives company 12. At most five characters are read, and a text that is
    // not a number within them gives 0.
    if (!cbemp->currentText().trimmed().isEmpty())
        f.cdemp = cbemp->currentText().trimmed().left(5).toInt();
    // A supplier code or register company that is not a number names no
    // one: it is told, not read as supplier 0 or company 0.
    f.cdfor = LerInteiro(Edit1->text(), u"Fornec"_s);
    if (f.cdfor)
        f.empcad = LerInteiro(cbempcad->currentText(), u"Empresa Cad:"_s).value_or(0);
    f.codred = cbcta->currentData().toInt();
    f.usuario = cbusu->currentText().trimmed();
    f.cdtpg = cbpg->currentData().toInt();
    if (cbban->currentIndex() > 0)
        f.codpor = cbban->currentData().toInt();
    f.obs = obs->text();
    f.titulo = tit->text();
    f.nf = nf->text();
    f.ini = DataDaCaixa(ini, m_feicao.rotuloDoPeriodo);
    f.fin = DataDaCaixa(fin, u"até"_s);
    // The first and third buttons are tested and the movement date is what remains, which is also
    // the choice the screen opens with.
    f.data = RadioButton1->isChecked()   ? FiltroDePagas::Data::Baixa
             : RadioButton3->isChecked() ? FiltroDePagas::Data::Vencimento
                                         : FiltroDePagas::Data::Movimento;
    f.semChegada = CheckBox1->isChecked();
    // Settlement order is the fallback and the default; the indexes are those set in
    // montarPagas().
    f.ordem = _ord[1]->isChecked()   ? FiltroDePagas::Ordem::Vencimento
              : _ord[2]->isChecked() ? FiltroDePagas::Ordem::Fornecedor
                                     : FiltroDePagas::Ordem::Baixa;
    return f;
}

void ConsultaDeBaixas::consultar()
{
    if (pagas())
        consultarPagas();
    else
        consultarRecebidas();
}

// Loads the list and the summary by payment type with one filter, whichever page is open, so
// changing pages on this side needs no new query.
void ConsultaDeBaixas::consultarRecebidas()
{
    try {
        const FiltroDeRecebidas f = filtroDasRecebidas();
        Session &s = m_contexto.DM().Conexao();
        // Both queries go into local lists and are moved to the members only after both succeeded.
        // Otherwise a failure in the second would leave a new list beside an old summary.
        QList<BaixaRecebida> lista = ListarRecebidas(s, f);
        QList<RecebidoPorTipo> tipos = ResumirRecebidasPorTipo(s, f);
        m_recebidas = std::move(lista);
        m_tipos = std::move(tipos);
    } catch (const Error &e) {
        // The lists stay closed.
        m_recebidas.clear();
        m_tipos.clear();
        mostrarLista();
        mostrarTipos();
        MensagemDoErro(e);
        return;
    }
    mostrarLista();
    mostrarTipos();
    // Totalled from the rows in memory, so the figures belong to exactly the list on screen.
    const TotaisDeRecebidas t = TotalizarRecebidas(m_recebidas);
    StaticText1->setText(DinheiroExibido(t.recebido));
    StaticText2->setText(QString::number(t.baixas));
    JurRebr->setText(DinheiroExibido(t.jurosAReceber));
    // Grouping by customer switches the totals per day off. The printing runs this query first and
    // reads the mark afterwards, so the report follows it too.
    if (CheckBox1->isChecked())
        cktotalizador->setChecked(false);
    if (!m_recebidas.isEmpty())
        DBGrid1->setCurrentCell(0, rCliente);
    // Selecting a cell already triggers this through the grid's signal; the direct call covers the
    // empty list, where no cell is selected and the buttons and remark still have to be reset.
    linhaAtual();
}

// Serves the query button, the change of page and the refresh after an Enter change. It loads only
// the open page: the list of payments on the first, the totals by account on the second.
void ConsultaDeBaixas::consultarPagas()
{
    // A page's tab takes no focus when clicked: a title or invoice box the
    // focus is still in is left here, before its filters are read, as it is
    // when left for "Consulta", not after the query ran with the period the
    // box then clears.
    for (QLineEdit *chave : {tit, nota})
        if (chave->hasFocus())
            chaveDigitada(chave);
    try {
        // Kept beyond the query because the printout takes its order from here, not from the radio
        // buttons, which may have been changed since.
        m_filtroDasPagas = filtroDasPagas();
        Session &s = m_contexto.DM().Conexao();
        if (PageControl1->currentIndex() == 0) {
            m_pagas = ListarPagamentos(s, m_filtroDasPagas);
            mostrarLista();
            qtde->setText(NumeroExibido(Currency::fromInt(m_pagas.size()), 0));
            total->setText(DinheiroExibido(TotalPago(m_pagas)));
            if (!m_pagas.isEmpty())
                DBGrid1->setCurrentCell(0, pTitulo);
            DBGrid1->setFocus();
            linhaAtual();
            return;
        }
        // The summary needs both ends of the period, and the dates are dereferenced just below. If
        // one is missing, the old summary is cleared and the user is asked for the period instead.
        if (!m_filtroDasPagas.ini || !m_filtroDasPagas.fin) {
            m_contas.clear();
            DBGrid2->setRowCount(0);
            PedirPeriodo(PageControl1, ini);
            return;
        }
        // The filter's company is optional, and the procedure receives 0 when none was chosen.
        const Balancete b = STP_RELCONTA(s, m_filtroDasPagas.cdemp.value_or(0), u"C"_s, m_filtroDasPagas.codred,
                                         *m_filtroDasPagas.ini, *m_filtroDasPagas.fin);
        // Draws the grid, refills m_contas and returns the sum; m_contas is what the printout of
        // this page uses.
        const Currency soma = MostrarClassificacaoContabil(DBGrid2, b, m_contas);
        BitBtn1->setEnabled(!m_contas.isEmpty());
        // A summary line is no payment, so there is nothing to reverse. Going back to the first
        // page runs its query again, and linhaAtual() then restores the button.
        m_estornar->setEnabled(false);
        total->setText(DinheiroExibido(soma));
        // The summary counts no documents, so the number from the list page must not stay beside
        // its total.
        qtde->setText(u"0"_s);
        DBGrid2->setFocus();
    } catch (const Error &e) {
        // A query that failed (an impossible date among them) leaves its
        // page's list closed, so no row of the previous filter is read under
        // the new one; the other page keeps what it showed.
        if (PageControl1->currentIndex() == 0) {
            m_pagas.clear();
            mostrarLista();
            linhaAtual();
        } else {
            // Nor is a summary printed for a period whose query never ran.
            m_contas.clear();
            DBGrid2->setRowCount(0);
            BitBtn1->setEnabled(false);
        }
        // The count and total beside the closed list are those of no rows,
        // not of the rows it took away.
        qtde->setText(u"0"_s);
        total->setText(DinheiroExibido(Currency()));
        MensagemDoErro(e);
    }
}

// Builds the texts of one row in the order of the column enum. That order is a contract:
// mostrarLista() places them by position, and gravarPaga() picks single ones by column. The paid
// side shows short dates and the received side long ones.
QStringList ConsultaDeBaixas::celulas(int linha) const
{
    if (pagas()) {
        const PagamentoListado &p = m_pagas[linha];
        return {DiaCurto(p.dtbai.date()), p.cdtit, p.seqtit, DinheiroExibido(p.valtit), DinheiroExibido(p.valor),
                p.numnf, DiaCurto(p.ventit), p.defor, p.decta, DiaCurto(p.dtche), p.detpg, p.deban,
                p.obstit, p.obs2, p.codusu};
    }
    const BaixaRecebida &b = m_recebidas[linha];
    return {QString::number(b.cdemp), DiaLongo(b.dtbai.date()), b.decli, numero(b.nrtit),
            numero(b.seqtit), DinheiroExibido(b.valor), DiaLongo(b.ventit),
            QString::number(b.dias()), DinheiroExibido(b.valtit), b.deban,
            b.numnf, b.detpg, b.obs, b.codusu, b.deven};
}

void ConsultaDeBaixas::mostrarLista()
{
    // Placing an item in the grid fires cellChanged. Without this flag, drawing the list would run
    // gravarCelula() for each cell and could write to the database.
    m_enchendo = true;
    // The paid list's account, type and carrier change by Enter and the rest
    // is typed over; of the received one the remark, with the right, and the seller.
    const bool obsEditavel = !pagas() && temDireito();
    auto editavel = [&](int coluna) {
        // Account, payment type and carrier are codes behind a name, so they are picked from a
        // list and not typed.
        if (pagas())
            return coluna != pConta && coluna != pPagamento && coluna != pPortador;
        return (coluna == rObs && obsEditavel) || coluna == rVendedor;
    };
    // Emptying the grid first removes the old items and the current cell, so selecting the first
    // row afterwards counts as a change and is signalled.
    DBGrid1->setRowCount(0);
    const int n = quantas();
    DBGrid1->setRowCount(n);
    for (int i = 0; i < n; ++i) {
        const QStringList c = celulas(i);
        // A status of "A" colours the whole row; the two sides keep it in fields of different
        // names.
        const bool emAberto = pagas() ? m_pagas[i].stareq == u"A"_s : m_recebidas[i].statit == u"A"_s;
        for (int j = 0; j < c.size(); ++j) {
            QTableWidgetItem *item = Celula(c[j], editavel(j));
            if (emAberto)
                item->setForeground(m_feicao.corDoTituloEmAberto);
            // The grid takes ownership of the item, so it is not deleted here.
            DBGrid1->setItem(i, j, item);
        }
    }
    m_enchendo = false;
}

void ConsultaDeBaixas::mostrarTipos()
{
    GDTpg->setRowCount(0);
    GDTpg->setRowCount(int(m_tipos.size()));
    for (int i = 0; i < m_tipos.size(); ++i) {
        const RecebidoPorTipo &t = m_tipos[i];
        // The payment type is padded to three digits, so 7 reads "007".
        const QStringList c{u"%1"_s.arg(t.cdtpg, 3, 10, QChar(u'0')), t.detpg, DinheiroExibido(t.total)};
        for (int j = 0; j < c.size(); ++j)
            GDTpg->setItem(i, j, Celula(c[j]));
    }
}

void ConsultaDeBaixas::linhaAtual()
{
    if (pagas()) {
        // Of the paid ones the reversal asks for the right.
        const bool ha = !m_pagas.isEmpty();
        // On the summary page the buttons are left alone, because consultarPagas() has set them
        // for what that page shows.
        if (PageControl1->currentIndex() == 0) {
            BitBtn1->setEnabled(ha);
            m_estornar->setEnabled(ha && temDireito());
        }
        return;
    }
    // -1 when no cell is current. The upper bound is tested as well, since the grid and the list
    // do not change at the same instant.
    const int r = DBGrid1->currentRow();
    const bool ha = r >= 0 && r < m_recebidas.size();
    lbobs->setText(ha ? m_recebidas[r].obs : QString());
    m_estornar->setEnabled(ha);
}

void ConsultaDeBaixas::gravarCelula(int linha, int coluna)
{
    // Stops changes made by the screen itself and indexes that have no entry in the list.
    if (m_enchendo || linha < 0 || linha >= quantas())
        return;
    if (pagas())
        gravarPaga(linha, coluna);
    else
        gravarRecebida(linha, coluna);
}

void ConsultaDeBaixas::gravarRecebida(int linha, int coluna)
{
    const QString valor = DBGrid1->item(linha, coluna)->text();
    if (coluna == rVendedor) {
        // Kept in the list only.
        m_recebidas[linha].deven = valor.trimmed();
        return;
    }
    // A column other than the seller or the remark writes nothing.
    if (coluna != rObs)
        return;
    BaixaRecebida &b = m_recebidas[linha];
    try {
        // The list is updated only after the database accepted the remark, so b.obs still holds
        // the old text when the write fails.
        AlterarObservacaoDaBaixa(m_contexto.DM().Conexao(), b, valor.trimmed(), temDireito());
        b.obs = valor.trimmed();
    } catch (const Error &e) {
        // Putting the old remark back is a cell change as well; unguarded, it would come back here
        // as a new edit.
        m_enchendo = true;
        DBGrid1->item(linha, coluna)->setText(b.obs);
        m_enchendo = false;
        MensagemDoErro(e);
    }
    // Brings the remark shown below the grid in line with the cell.
    linhaAtual();
}

void ConsultaDeBaixas::gravarPaga(int linha, int coluna)
{
    // Works on a copy. The entry in m_pagas changes only once the value was read and, where it
    // applies, written, so the error path can redraw the row from it.
    PagamentoListado p = m_pagas[linha];
    const QString valor = DBGrid1->item(linha, coluna)->text().trimmed();
    // A date of the list as shown ("dd/mm/aa") or typed in full.
    auto dataDaLista = [&valor](const QString &caixa) {
        // Qt places a two-digit year in the 1900s, so years before 1950 are moved up by 100:
        // "05/03/24" is read as 1924 and becomes 2024, while "05/03/75" stays 1975. A four-digit
        // year does not fit this pattern and goes on to LerData().
        const QDate curta = QDate::fromString(valor, u"dd/MM/yy"_s);
        if (curta.isValid())
            return curta.addYears(curta.year() < 1950 ? 100 : 0);
        return LerData(valor, caixa).value_or(QDate());
    };
    try {
        // What is kept in the list only: its printout shows it, the database never gets it.
        bool soNaLista = true;
        switch (coluna) {
        // Only the day comes from the cell; the time of the settlement is kept.
        case pBaixa: p.dtbai = QDateTime(dataDaLista(u"Baixa"_s), p.dtbai.time()); break;
        case pVencto: p.ventit = dataDaLista(u"Vencto"_s); break;
        case pTitulo: p.cdtit = valor; break;
        case pSeq: p.seqtit = valor; break;
        case pFornecedor: p.defor = valor; break;
        case pUsuario: p.codusu = valor; break;
        // An emptied amount is kept as zero.
        case pValTit: p.valtit = LerDinheiro(valor, u"Vl. Titulo"_s).value_or(Currency()); break;
        case pValor: p.valor = LerDinheiro(valor, u"Vl. Recebido"_s).value_or(Currency()); break;
        default: soNaLista = false;
        }
        // Leaves before any database call, so these columns live until the next query replaces the
        // list.
        if (soNaLista) {
            m_pagas[linha] = p;
            return;
        }
        // Names the single field to be written. Each case of the switch below sets it, and its
        // default returns, so it has a value when it is used.
        CorrecaoDoPagamento digitada;
        switch (coluna) {
        case pNota: p.numnf = valor; digitada = CorrecaoDoPagamento::Nota; break;
        case pObs: p.obstit = valor; digitada = CorrecaoDoPagamento::ObsDoTitulo; break;
        case pObs2: p.obs2 = valor; digitada = CorrecaoDoPagamento::Obs2; break;
        // Typed as the list shows it or in full; emptied, the stored date stays.
        case pChegada: p.dtche = dataDaLista(u"Chegada"_s); digitada = CorrecaoDoPagamento::Chegada; break;
        default: return;
        }
        // Only the cell typed is written: what the row shows of the others
        // may have been changed meanwhile on another terminal.
        GravarCorrecoesDoPagamento(m_contexto.DM().Conexao(), p, digitada);
        // Comes after the write, so a failure leaves the old entry for the redraw in the catch
        // block.
        m_pagas[linha] = p;
        // The invoice number, remark and arrival date are the title's: its
        // other rows (a title paid in parts) show them as stored, so that a
        // correction typed on one of those next does not write back the old ones.
        m_enchendo = true;
        for (int i = 0; i < m_pagas.size(); ++i) {
            PagamentoListado &outra = m_pagas[i];
            if (i == linha || outra.codpag != p.codpag || outra.emppag != p.emppag)
                continue;
            outra.numnf = p.numnf;
            outra.obstit = p.obstit;
            // An emptied arrival date is not copied to the other rows, so they go on showing the
            // one they have.
            if (p.dtche.isValid())
                outra.dtche = p.dtche;
            // Only the three columns shared by the title are redrawn. The second remark is not
            // carried over to the title's other rows.
            const QStringList c = celulas(i);
            for (int j : {int(pNota), int(pObs), int(pChegada)})
                if (QTableWidgetItem *item = DBGrid1->item(i, j))
                    item->setText(c[j]);
        }
        // Until here the guard covered the texts written to the other rows, which would otherwise
        // each be saved as a correction of their own.
        m_enchendo = false;
    } catch (const Error &e) {
        // The cell shows again what the list holds.
        m_enchendo = true;
        // The whole row is redrawn, so nothing of the refused value stays on screen.
        const QStringList c = celulas(linha);
        for (int j = 0; j < c.size(); ++j)
            if (QTableWidgetItem *item = DBGrid1->item(linha, j))
                item->setText(c[j]);
        m_enchendo = false;
        MensagemDoErro(e);
    }
}

bool ConsultaDeBaixas::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto *k = static_cast<QKeyEvent *>(e);
    // The paid list watches Enter: one that ends the typing of a cell reaches the grid too, and only ends it.
    if (o == DBGrid1 && !CelulaEmEdicao(DBGrid1) && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
        // Returning true ends the key here, so neither the grid nor the dialog acts on the same
        // Enter.
        alterarPorEnter(DBGrid1->currentColumn());
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// Replaces the account, type or carrier of the current payment with one picked from a search
// window, writes it and runs the query again.
void ConsultaDeBaixas::alterarPorEnter(int coluna)
{
    const int r = DBGrid1->currentRow();
    // Without the right, or without a current row, Enter does nothing and shows no message.
    if (!pagas() || !temDireito() || r < 0 || r >= m_pagas.size())
        return;
    // Dates and amounts get a message, while the remaining text columns fall to the default case
    // below and are passed over in silence.
    static const QList<int> naoTexto{pBaixa, pValTit, pValor, pVencto, pChegada};
    if (naoTexto.contains(coluna)) {
        MensagemOK(u"Este campo não é um campo alteravel válido!"_s);
        return;
    }
    shell::PedidoDeConsulta p;
    // Set by each case that goes on; the default returns, so it is not read without a value.
    CampoDoPagamento campo;
    switch (coluna) {
    case pConta:
        campo = CampoDoPagamento::Conta;
        p.tabela = u"t_placon"_s;
        p.campos = {u"decta"_s, u"codred"_s};
        p.campoRetorno = u"codred"_s;
        p.filtros = {{u"tipo"_s, shell::FiltroDaConsulta::Operador::Igual, u"A"_s}};
        break;
    case pPagamento:
        campo = CampoDoPagamento::Tipo;
        p.tabela = u"t_tpgto"_s;
        p.campos = {u"detpg"_s, u"cdtpg"_s};
        p.campoRetorno = u"cdtpg"_s;
        break;
    case pPortador:
        campo = CampoDoPagamento::Portador;
        p.tabela = u"t_bco"_s;
        p.campos = {u"deban"_s, u"cdban"_s};
        p.campoRetorno = u"cdban"_s;
        // Leaves out the carriers whose `ativo` is "N".
        p.filtros = {{u"ativo"_s, shell::FiltroDaConsulta::Operador::Diferente, u"N"_s}};
        break;
    default:
        return;
    }
    // The headings serve all three searches, so each `campos` above must list the description
    // first and the code second.
    p.titulos = {u"Descrição"_s, u"Código"_s};
    try {
        const QString valor = m_contexto.Dialogos().Consultar(p).valor.trimmed();
        // An empty value means that nothing was picked, and the payment stays as it is.
        if (valor.isEmpty())
            return;
        AlterarPagamento(m_contexto.DM().Conexao(), m_pagas[r], campo, valor, temDireito());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // The search returned only a code, while the list shows names, so the rows are read again.
    // Changes kept only in the list are replaced by the stored values.
    consultar();
}

void ConsultaDeBaixas::estornar()
{
    // Taken once, before the question; the same index then serves the list and the grid.
    const int r = DBGrid1->currentRow();
    // Only the first page has rows that stand for single settlements.
    if (PageControl1->currentIndex() != 0 || r < 0 || r >= quantas())
        return;
    // The question is evaluated first, so with any answer but yes the reversal does not run. When
    // it fails, the error has been shown and the row stays in the list.
    if (MensagemSimNao(m_feicao.perguntaDoEstorno) != 1 || !ExecutarMostrandoErro([&] {
            Session &s = m_contexto.DM().Conexao();
            if (pagas())
                EstornarPagamento(s, m_pagas[r], temDireito());
            else
                EstornarBaixaRecebida(s, m_recebidas[r], m_contexto.Sessao().usuario);
        }))
        return;
    // The totals stay those of the last query.
    if (pagas())
        m_pagas.removeAt(r);
    else
        m_recebidas.removeAt(r);
    // The list entry is already gone at this point. Removing the grid row can move the current
    // cell and call linhaAtual(), which then finds indexes that match again.
    TirarLinhaDaGrade(DBGrid1, r);
    linhaAtual();
}

// Empties the filters before a shortcut sets its own. It uses cbven without a test, so it is for
// the received side only, and its callers leave early on the paid one. The title box is not among
// those it clears.
void ConsultaDeBaixas::limparParaAtalho()
{
    ini->clear();
    fin->clear();
    nota->clear();
    Edit1->clear();
    cbemp->setCurrentIndex(0);
    // The box is editable, so its text is emptied as well as its index set.
    cbemp->setEditText(QString());
    cbven->setCurrentIndex(0);
    portador->setCurrentIndex(0);
}

// Common path of the three shortcuts that search by something of the current row; each passes in
// only the box it fills.
void ConsultaDeBaixas::pelaLinha(const std::function<void(const BaixaRecebida &)> &preencher)
{
    const int r = DBGrid1->currentRow();
    if (pagas() || r < 0 || r >= m_recebidas.size())
        return;
    const BaixaRecebida linha = m_recebidas[r];
    // The clearing has to come before `preencher`, or it would wipe the value just set.
    limparParaAtalho();
    preencher(linha);
    consultar();
}

void ConsultaDeBaixas::Ttulo1Click()
{
    pelaLinha([this](const BaixaRecebida &b) { tit->setText(numero(b.nrtit)); });
}

void ConsultaDeBaixas::Nota1Click()
{
    pelaLinha([this](const BaixaRecebida &b) { nota->setText(b.numnf); });
}

void ConsultaDeBaixas::Fornecedor1Click()
{
    pelaLinha([this](const BaixaRecebida &b) { Edit1->setText(QString::number(b.codcli)); });
}

void ConsultaDeBaixas::DeHoje1Click()
{
    if (pagas())
        return;
    // Switching this on also unchecks the due-date mark through the handler in ligar(), so today's
    // period applies to the movement date.
    CheckBox2->setChecked(true);
    // Cleared here because limparParaAtalho() leaves the title box alone.
    tit->clear();
    limparParaAtalho();
    const QString hoje = m_contexto.Relogio().now().date().toString(u"dd/MM/yyyy"_s);
    ini->setText(hoje);
    fin->setText(hoje);
    consultar();
}

// Takes the period and the seller as they stand in the boxes when the report is made.
CabecalhoDeRecebidas ConsultaDeBaixas::cabecalhoDasRecebidas() const
{
    CabecalhoDeRecebidas c;
    c.empresa = ApelidoParaRelatorio(m_contexto.DM().Conexao(), cbemp->currentText(), QString());
    c.fantasia = m_contexto.EmpresaAtual().FANTEMP().trimmed();
    c.ini = ini->text();
    c.fin = fin->text();
    c.vendedor = cbven->currentText();
    c.sistema = m_contexto.NomeDoSistema();
    c.emissao = m_contexto.Relogio().now();
    return c;
}

CabecalhoDePagar ConsultaDeBaixas::cabecalhoDasPagas() const
{
    // The period is printed as one text, such as "01/03/2024 à 31/03/2024".
    return {ApelidoParaRelatorio(m_contexto.DM().Conexao(), cbemp->currentText(), u"Empresa: <Todas>"_s),
            ini->text() + u" à "_s + fin->text(), m_contexto.Relogio().now()};
}

void ConsultaDeBaixas::imprimir()
{
    try {
        if (pagas())
            imprimirPagas();
        else
            imprimirRecebidas();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void ConsultaDeBaixas::imprimirRecebidas()
{
    // The summary prints from the rows of the last query, without reading them again.
    if (PageControl1->currentIndex() == 1) {
        AbrirRelatorioPdf(MontarRelatorioDeRecebidasPorTipo(m_tipos, cabecalhoDasRecebidas())->build());
        return;
    }
    // The report by settlement day also uses the rows already in memory; only the ordinary report
    // below queries first.
    if (chkAgruparDtBaixa->isChecked()) {
        AbrirRelatorioPdf(MontarRelatorioDeRecebidasPorBaixa(m_recebidas, cabecalhoDasRecebidas())->build());
        return;
    }
    // Reads the list again so that the report matches the filters in the boxes now, even if they
    // changed since the last query.
    consultar();
    // Also true when the query just above failed, because its error path empties the list.
    if (m_recebidas.isEmpty()) {
        MensagemOK(u"Não há registros a serem impressos!"_s);
        return;
    }
    AbrirRelatorioPdf(
        MontarRelatorioDeRecebidas(m_recebidas, cabecalhoDasRecebidas(), cktotalizador->isChecked())->build());
}

void ConsultaDeBaixas::imprimirPagas()
{
    // The paid list is printed from memory with no new query. Values typed over in the list only
    // are meant to appear on paper, and a query would bring the stored ones back.
    if (PageControl1->currentIndex() == 0) {
        if (m_pagas.isEmpty()) {
            MensagemOK(u"Não há registros a serem impressos!"_s);
            return;
        }
        // Uses the order of the filter that produced the rows, so the report agrees with how they
        // are sorted.
        AbrirRelatorioPdf(MontarRelatorioDeContasPagas(m_pagas, m_filtroDasPagas.ordem, cabecalhoDasPagas())->build());
        return;
    }
    AbrirRelatorioPdf(
        MontarRelatorioDeClassificacao(m_contas, cabecalhoDasPagas(), u"Contas Pagas - Classificação Contábil"_s)
            ->build());
}

// Fills the model with what the open page stands for: the totals by payment type on the second,
// the settlements on the first.
void ConsultaDeBaixas::exportarRecebidas(QStandardItemModel &modelo) const
{
    if (PageControl1->currentIndex() == 1) {
        modelo.setHorizontalHeaderLabels({u"Código"_s, u"Tipo de Pagamento"_s, u"Total"_s});
        for (const RecebidoPorTipo &t : m_tipos)
            modelo.appendRow({new QStandardItem(u"%1"_s.arg(t.cdtpg, 3, 10, QChar(u'0'))),
                              new QStandardItem(t.detpg), new QStandardItem(DinheiroExibido(t.total))});
        return;
    }
    // The exported fields with their labels as heads.
    modelo.setHorizontalHeaderLabels(
        {u"EMP"_s, u"CLIENTE"_s, u"TÍTULO"_s, u"PARCELA"_s, u"Valor do Título"_s, u"PORTADOR"_s,
         u"VALOR RECEBIDO"_s, u"NOTA FISCAL"_s, u"TIPO DE PAGTO"_s, u"OBS"_s, u"USUARIO"_s, u"DIAS"_s,
         u"VENDEDOR"_s, u"DATA DA BAIXA"_s, u"VENCIMENTO"_s, u"JUROS A RECEBER"_s, u"JUROS RECEBIDOS"_s,
         u"JUROS AO DIA"_s, u"STATUS"_s, u"CODIGO"_s, u"EMISSÃO DA NF"_s, u"VALOR DA NF"_s, u"MODELO"_s,
         u"SERIE"_s});
    // The 24 values follow the 24 headings above by position, so a field is added or moved in both
    // lists. Several of them, such as the interest and the invoice's series, are not shown in the
    // grid.
    for (const BaixaRecebida &b : m_recebidas) {
        QList<QStandardItem *> linha;
        for (const QString &t :
             {QString::number(b.codemp), b.decli, numero(b.nrtit), numero(b.seqtit), DinheiroExibido(b.valtit),
              b.deban, DinheiroExibido(b.valor), b.numnf, b.detpg, b.obs, b.codusu,
              QString::number(b.dias()), b.deven, DiaLongo(b.dtbai.date()),
              DiaLongo(b.ventit), b.jurosAReceber().toString(2), b.jurosRecebidos().toString(2),
              b.jurdia.toString(4), b.statit, QString::number(b.codcli), DiaLongo(b.emis), DinheiroExibido(b.vlnf),
              b.modelo, b.serie})
            linha << new QStandardItem(t);
        // The model takes ownership of the items, so the raw pointers in `linha` are not deleted
        // here.
        modelo.appendRow(linha);
    }
}

void ConsultaDeBaixas::exportar()
{
    // The paid lists go as the active page shows them; the received ones
    // with their labelled fields.
    QStandardItemModel modelo;
    if (!pagas())
        exportarRecebidas(modelo);
    // A reference either to the open grid's own model or to the one filled above. `modelo` is a
    // local, so the export has to finish with it before this method returns.
    const QAbstractItemModel &m =
        pagas() ? *(PageControl1->currentIndex() == 0 ? DBGrid1 : GDTpg)->model() : modelo;
    QList<int> colunas;
    // All columns are offered, in their order.
    for (int i = 0; i < m.columnCount(); ++i)
        colunas << i;
    try {
        m_contexto.Dialogos().ExportarDados(m, colunas);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::finance::forms
