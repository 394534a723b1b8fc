/*
 * Runs a receivables screen with filters above, seven tabs below (the title list, titles with
 * cheques, and five summaries) and buttons that act on the titles. BitBtn1Click is its hub:
 * filtro() reads the boxes, consultarAba() loads the tab in front, and the actions that change
 * titles end by calling it again to show the new state. m_linhas mirrors DBGrid1 row by row, so a
 * grid row is also an index into it; it is read a page at a time, while the totals come from a
 * query of their own. Loading another tab empties that list. Receipts are made on the screen's
 * thread and mailed on a worker.
 */
#include "finance/forms/Tf_ConsRelCtaRec.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_RECIBO.h"
#include "core/entities/TT_USERS.h"
#include "core/report/Renderer.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/shell/TelaComDireito.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/forms/ReciboPreenchido.h"
#include "core/shell/BoletosDaNota.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "core/util/SecretBox.h"
#include "core/util/VendrixHome.h"
#include "devices/forms/ReciboEmRelatorio.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/forms/LancamentoDeTitulo.h"
#include "finance/forms/Tf_CancelCtRec.h"
#include "finance/receivables/BaixaEmLote.h"
#include "finance/receivables/ListasDaFinanca.h"
#include "finance/receivables/RecibosDaConsulta.h"
#include "finance/receivables/RelatoriosDeReceber.h"
#include "finance/receivables/HoraDoServidor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QRadioButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QtConcurrent/QtConcurrentRun>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

namespace {

// The columns of the title list; those marked are written back when typed.
struct ColunaDaLista
{
    const char16_t *titulo;
    bool gravada = false;
};
// The order is shared by three places: these numbers, the Colunas table and the text array in
// mostrarLinhas(). CPedido, for instance, is 5, the sixth entry of Colunas and the sixth text of a
// row. A new column goes in at the same place in all three; an entry forgotten at the end of
// Colunas would still compile and leave a null title. NColunas stays last, because it is the size
// of both arrays.
enum Col {
    CTitulo, CSeq, CEmissao, CValor, CVencto, CPedido, CLoja, CNota, CSerie, CMod, CCliente, CFone, CCelular, CDias,
    CJuros, CMulta, CRecebido, CConta, CClassificacao, CCustas, CDesconto, CSaldo, CCdpor, CPortador, CTpgto,
    CPagamento, CNossoNumero, CVendedor, CTipoNF, COrig, CEmp, CTitulos, NColunas
};
// The nine columns marked true are the nine cases of the switch in editarCelula(). A column marked
// here without a case there would open for typing, but its text would never reach the database.
const ColunaDaLista Colunas[NColunas] = {
    {u"Título"},        {u"Seq"},          {u"Emissão"},        {u"Valor"},       {u"Vencto"},
    {u"Pedido", true},  {u"Loja", true},   {u"Nota Fiscal", true}, {u"Serie", true}, {u"Mod", true},
    {u"Cliente"},       {u"Fone"},         {u"Celular"},        {u"dias"},        {u"Juros (+)"},
    {u"Multa (+)"},     {u"Recebido (-)"}, {u"Conta", true},    {u"Classificação"}, {u"Custas (+)"},
    {u"Desconto (-)"},  {u"Saldo (=)"},    {u"CDPOR", true},    {u"Portador"},    {u"TPGTO", true},
    {u"Pagamento"},     {u"Nosso Número", true}, {u"Vendedor"}, {u"TipoNF"},     {u"Orig"},
    {u"Emp"},           {u"Títulos"},
};

// The two-digit year is for the grids: 5 March 2024 gives "05/03/24". The filter boxes are filled
// with the four-digit format instead. An invalid date gives an empty text, so a title without that
// date shows a blank cell.
QString dia(const QDate &d, const QString &formato = u"dd/MM/yy"_s)
{
    return d.isValid() ? d.toString(formato) : QString();
}

// A combo of codes with their names: a blank item, then "code - name".
// Codes without a text show the bare code.
void encher(QComboBox *combo, const QList<ItemDaLista> &itens, int digitos, bool branco = true)
{
    combo->clear();
    if (branco)
        combo->addItem(QString(), 0);
    // The number is kept as the item's data, and filtro() reads that data rather than the text.
    // The blank item carries 0, which is also what a combo with nothing chosen gives through
    // toInt().
    for (const ItemDaLista &i : itens) {
        const int codigo = i.codigo.toInt();
        const QString &nome = i.texto;
        // With four digits, code 7 named "Caixa" becomes "0007 - Caixa". The bare number appears
        // only when the name is empty and `digitos` is 0, as for the company combos: company 3 is
        // simply "3". With digits asked for, an empty name still gives "0007 - ".
        combo->addItem(nome.isEmpty() && digitos == 0
                           ? QString::number(codigo)
                           : u"%1 - %2"_s.arg(codigo, digitos, 10, QChar(u'0')).arg(nome),
                       codigo);
    }
}

QTableWidget *grade(QWidget *dono, const char *nome, const QStringList &titulos)
{
    QTableWidget *g = Grade(dono, nome, titulos);
    // Grids start read-only and mark whole rows. The title list turns editing on again for itself
    // in the constructor, with the F2 key as its only trigger.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    return g;
}

QLabel *valor(QWidget *dono, const char *nome)
{
    auto *l = new QLabel(u"0,00"_s, dono);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// The order of the tests decides when several hold. Cancelled comes first, then settled, then an
// open title marked postponed, and last a monthly title with three or fewer in titavencer. An
// open, postponed monthly title with two left is therefore red, not green.
QColor corDoTexto(const LinhaDaConsulta &l)
{
    if (l.statit == u"C"_s)
        return Qt::gray;
    if (l.statit == u"Q"_s)
        return Qt::blue;
    if (l.prg == u"S"_s && l.statit == u"A"_s)
        return Qt::red;
    if (l.mensalSN == u"S"_s && l.titavencer <= 3)
        return Qt::darkGreen;
    return Qt::black;
}

} // namespace

Tf_ConsRelCtaRec::~Tf_ConsRelCtaRec()
{
    // Destroying the screen during a receipt run blocks until the worker has tried its last mail.
    // When no run was started the future is a default one, already finished, and the call returns
    // at once.
    m_envioDosRecibos.waitForFinished();
}

Tf_ConsRelCtaRec::Tf_ConsRelCtaRec(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto),
      m_paginas(
          m_linhas, [this] { return m_totaisDaConsulta.titulos; }, [this] { return m_removidas.titulos; },
          [this](int lidas) {
              // Later pages are read with m_filtroDaLista and m_base, the copies taken when the
              // list was loaded, not with the boxes or m_filtro. Page two thus continues the query
              // of page one even if the user has changed a filter in between; otherwise the offset
              // in `lidas` would count rows of a different result.
              return ListarTitulosDaConsulta(m_contexto.DM().Conexao(), m_filtroDaLista, m_base, TamanhoDaPagina, lidas);
          },
          [this](int desde) { mostrarLinhas(desde); })
{
    setObjectName(u"Tf_ConsRelCtaRec"_s);
    setWindowTitle(u"Contas a Receber"_s);
    const auto combo = [this](const char *nome) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    };
    const auto marca = [this](const char *nome, const QString &texto) {
        auto *c = new QCheckBox(texto, this);
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    };
    cbemp = combo("cbemp");
    cbempcad = combo("cbempcad");
    cbven = combo("cbven");
    cbconta = combo("cbconta");
    cdtpg = combo("cdtpg");
    cbban = combo("cbban");
    _ord = combo("_ord");
    _ord->addItems({u"Vencto"_s, u"Emissão"_s, u"Cliente"_s, u"Portador"_s});
    editobs = Caixa(this, "editobs", 120);
    ini = CaixaDeData(this, "ini");
    fin = CaixaDeData(this, "fin");
    vlini = Caixa(this, "vlini", 15);
    vlfin = Caixa(this, "vlfin", 15);
    vlini->setText(u"0,00"_s);
    vlfin->setText(u"9999999,00"_s);
    // The value range is a number: a point is its comma, and any other key
    // but a digit and the comma goes unheard.
    for (QLineEdit *valor : {vlini, vlfin})
        valor->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9,]*"_s), valor));
    nosso = Caixa(this, "nosso", 60);
    tit = Caixa(this, "tit", 10);
    nota = Caixa(this, "nota", 60);
    edtPedido = Caixa(this, "edtPedido", 10);
    Edit1 = Caixa(this, "Edit1", 20);
    CheckBox1 = marca("CheckBox1", u"Por emissão..."_s);
    CheckBox6 = marca("CheckBox6", QString());
    CheckBox6->setToolTip(u"Matricula"_s);
    fat = marca("fat", u"Notas"_s);
    ped = marca("ped", u"Pedidos"_s);
    fat->setChecked(true);
    ped->setChecked(true);
    quitados = marca("quitados", u"Quitados"_s);
    cancelados = marca("cancelados", u"Cancelados"_s);
    cbentregue = marca("cbentregue", u"Somente Entregues"_s);
    chkNaoEnviados = marca("chkNaoEnviados", u"Não Enviados"_s);
    // The boleto screen lists the title's parcels due on the same day as one.
    CheckBox5 = marca("CheckBox5", u"Boleto único"_s);
    CheckBox4 = marca("CheckBox4", u"Por Nome Fantasia"_s);
    detalhe = marca("detalhe", u"Mostrar Detalhado"_s);
    chkAgrupaVencimento = marca("chkAgrupaVencimento", u"Agrupar por Vencimento"_s);
    chkImprimerecibo = marca("chkImprimerecibo", u"Recibo"_s);
    chkMostrarQuitados = marca("chkMostrarQuitados", u"Mostrar quitados"_s);
    RadioButton1 = new QRadioButton(u"Hoje"_s, this);
    RadioButton2 = new QRadioButton(u"Esse Mês"_s, this);
    RadioButton1->setObjectName(u"RadioButton1"_s);
    RadioButton2->setObjectName(u"RadioButton2"_s);

    BitBtn1 = Botao(this, "BitBtn1", u"Consultar"_s);
    BitBtn5 = Botao(this, "BitBtn5", u"Baixar"_s);
    BitBtn6 = Botao(this, "BitBtn6", u"Prorrogar"_s);
    BitBtn7 = Botao(this, "BitBtn7", u"Alterar"_s);
    btncancelar = Botao(this, "btncancelar", u"Cancelar"_s);
    BitBtn4 = Botao(this, "BitBtn4", u"Imprimir"_s);
    BitBtn4->setToolTip(u"Relatório Detalhado"_s);
    BitBtn9 = Botao(this, "BitBtn9", u"Excel"_s);
    Boletos = Botao(this, "Boletos", u"Boletos"_s);
    ItsNFS = Botao(this, "ItsNFS", u"Itens NFS"_s);
    SpeedButton3 = Botao(this, "SpeedButton3", u"<"_s);
    SpeedButton2 = Botao(this, "SpeedButton2", u">"_s);
    SpeedButton4 = Botao(this, "SpeedButton4", u"-"_s);
    Fechar = Botao(this, "Fechar", u"Fechar"_s);
    // In a QDialog, Enter presses an auto-default button. Here Enter has to walk through the
    // filters, as declararTeclas() sets it up, and settle a title on the grids, so these buttons
    // give that up.
    for (QPushButton *b : {BitBtn1, BitBtn5, BitBtn6, BitBtn7, btncancelar, BitBtn4, BitBtn9, Boletos, ItsNFS,
                           SpeedButton2, SpeedButton3, SpeedButton4, Fechar})
        b->setAutoDefault(false);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    QStringList titulos;
    // The headers come straight from Colunas, which keeps each grid column at its Col number.
    for (const ColunaDaLista &c : Colunas)
        titulos << QString::fromUtf16(c.titulo);
    DBGrid1 = grade(this, "DBGrid1", titulos);
    // Several rows can be marked together. Changing values, cancelling and printing boletos treat
    // two or more marked rows as a batch, and fewer as a single title, taken from the current row.
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // F2 opens a cell of a column written back (letters search, a double
    // click opens the customer); the cells of the others never open.
    DBGrid1->setEditTriggers(QAbstractItemView::EditKeyPressed);
    // The selection model forgets the order rows were marked in; the boleto
    // run prints in that order, so it is kept here.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection &marcadas, const QItemSelection &desmarcadas) {
                // Gives 0 for a row that m_linhas no longer has, as happens when the list is
                // cleared before its grid. Removing 0 changes nothing, so a mark can outlive its
                // row in m_ordemDasMarcas; marcasNaOrdem() checks the order against the rows
                // marked at that moment for this reason.
                const auto autocod = [this](int r) { return r >= 0 && r < m_linhas.size() ? m_linhas[r].autocod : 0; };
                // Whole rows are marked, so the model reports one index per cell; looking at
                // column 0 alone handles each row once. A row unmarked and marked again goes to
                // the end of the order.
                for (const QModelIndex &i : desmarcadas.indexes())
                    if (i.column() == 0)
                        m_ordemDasMarcas.removeAll(autocod(i.row()));
                for (const QModelIndex &i : marcadas.indexes())
                    if (i.column() == 0 && autocod(i.row()) && !m_ordemDasMarcas.contains(autocod(i.row())))
                        m_ordemDasMarcas << autocod(i.row());
            });
    // eventFilter() jumps to "Cliente" in this grid by its number, 7, and the rows are filled by
    // position in consultarTitulosECheques(). Moving a column means changing both.
    gridTC = grade(this, "gridTC", {u"Documento"_s, u"Seq"_s, u"Emissão"_s, u"Valor "_s, u"Vencto"_s, u"Porconta"_s,
                                    u"Saldo "_s, u"Cliente"_s, u"Portador"_s, u"ST"_s});
    gridVen = grade(this, "gridVen", {u"Vendedor"_s, u"Nome"_s, u"Qtde Doc."_s, u"Total Principal"_s, u"+ Antigo"_s});
    gridMes = grade(this, "gridMes", {u"Mês"_s, u"Ano"_s, u"Qtde Doc"_s, u"Total"_s});
    gridDia = grade(this, "gridDia", {u"Data"_s, u"Dia"_s, u"Total"_s, u"Qtde Doc."_s, u"Nº Clientes"_s});
    gridCli = grade(this, "gridCli", {u"Código"_s, u"Cliente"_s, u"Total"_s, u"Qtde"_s});
    gridPor = grade(this, "gridPor", {u"Código"_s, u"Descrição"_s, u"Total "_s, u"Qtde Docs."_s});
    azs = Botao(this, "azs", u"Gráfico"_s);
    BitBtn10 = Botao(this, "BitBtn10", u"Gráfico"_s);
    azs->setToolTip(u"Arquivo de Propostas"_s);
    BitBtn10->setToolTip(u"Arquivo de Propostas"_s);

    lbNormal = valor(this, "lbNormal");
    lbPorConta = valor(this, "lbPorConta");
    lbCalculado = valor(this, "lbCalculado");
    lbTitulos = valor(this, "lbTitulos");
    lbCancelados = valor(this, "lbCancelados");
    lbRecebido = valor(this, "lbRecebido");
    lbTCReceber = valor(this, "lbTCReceber");
    lbTCRecebido = valor(this, "lbTCRecebido");
    lbTCCheques = valor(this, "lbTCCheques");
    lbResumoTitulos = valor(this, "lbResumoTitulos");
    lbResumoNormal = valor(this, "lbResumoNormal");
    lbResumoClientes = valor(this, "lbResumoClientes");
    lbdatabase = new QLabel(this);
    lbdata = new QLabel(this);
    lbmctit = new QLabel(this);
    lbmctit->setObjectName(u"lbmctit"_s);
    lbCancelamento = new QLabel(u"<Space> Mostra dados do Cancelamento"_s, this);
    lbReajuste = new QLabel(u"F3 - Reajustar %    F4 - Reajustar $"_s, this);
    progresso = new QProgressBar(this);
    progresso->setObjectName(u"progresso"_s);
    progresso->hide();

    // Layout: filters above, the tabs below.
    auto *filtros = new QGridLayout;
    int n = 0;
    // Places label and control side by side, five pairs to a row. The seventh pair (n = 6) lands
    // in row 1, with its label in column 2 and its control in column 3. The order of the calls
    // below is therefore the order on the screen.
    const auto par = [&](const QString &rotulo, QWidget *w) {
        filtros->addWidget(new QLabel(rotulo, this), n / 5, (n % 5) * 2);
        filtros->addWidget(w, n / 5, (n % 5) * 2 + 1);
        ++n;
    };
    par(u"Empresa"_s, cbemp);
    par(u"Cadastro"_s, cbempcad);
    par(u"Vendedor"_s, cbven);
    par(u"Conta"_s, cbconta);
    par(u"Tipo Pgto"_s, cdtpg);
    par(u"Portador"_s, cbban);
    par(u"Obs.:"_s, editobs);
    par(u"Período de"_s, ini);
    par(u"até"_s, fin);
    par(QString(), CheckBox1);
    par(u"Valor entre"_s, vlini);
    par(u"e"_s, vlfin);
    par(u"Nosso Núm"_s, nosso);
    par(u"Título"_s, tit);
    par(u"Nota Fiscal"_s, nota);
    par(u"Pedido"_s, edtPedido);
    par(u"Cliente"_s, Edit1);
    par(QString(), CheckBox6);
    par(u"Ordem"_s, _ord);
    par(QString(), fat);
    par(QString(), ped);
    par(QString(), RadioButton1);
    par(QString(), RadioButton2);
    par(QString(), SpeedButton3);
    par(QString(), SpeedButton2);
    auto *legenda = new QHBoxLayout;
    for (auto [texto, cor] : {std::pair{u"Em aberto"_s, u"black"_s}, {u"Quitado"_s, u"lightblue"_s},
                              {u"Cancelado"_s, u"silver"_s}, {u"Prorrogado"_s, u"red"_s}, {u"A Renovar"_s, u"lime"_s}}) {
        auto *l = new QLabel(u"■ "_s + texto, this);
        l->setStyleSheet(u"color: %1"_s.arg(cor));
        legenda->addWidget(l);
    }
    legenda->addStretch();
    legenda->addWidget(lbdatabase);
    legenda->addWidget(lbdata);
    auto *botoes = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{BitBtn1, BitBtn5, BitBtn6, BitBtn7, btncancelar, Boletos, ItsNFS,
                                                       BitBtn4, BitBtn9, Fechar})
        botoes->addWidget(w);
    botoes->addStretch();
    // The check boxes on a line of their own under the buttons: on one line
    // with them the bar is wider than a 1366-pixel screen.
    auto *marcas = new QHBoxLayout;
    for (QCheckBox *c :
         {chkAgrupaVencimento, chkImprimerecibo, detalhe, CheckBox4, cbentregue, chkNaoEnviados, CheckBox5})
        marcas->addWidget(c);
    marcas->addStretch();

    auto *aba0 = new QWidget(this);
    auto *l0 = new QVBoxLayout(aba0);
    l0->addWidget(lbmctit);
    l0->addWidget(DBGrid1);
    auto *totais = new QHBoxLayout;
    for (auto [texto, rotulo] : {std::pair{u"Normal"_s, lbNormal}, {u"Por Conta"_s, lbPorConta},
                                 {u"Calculado"_s, lbCalculado}, {u"Títulos"_s, lbTitulos},
                                 {u"Cancelados"_s, lbCancelados}, {u"Recebido"_s, lbRecebido}}) {
        totais->addWidget(new QLabel(texto, this));
        totais->addWidget(rotulo);
    }
    totais->addWidget(SpeedButton4);
    totais->addWidget(quitados);
    totais->addWidget(cancelados);
    totais->addWidget(lbCancelamento);
    totais->addWidget(lbReajuste);
    l0->addLayout(totais);
    PageControl1->addTab(aba0, u"Geral Títulos"_s);

    auto *aba1 = new QWidget(this);
    auto *l1 = new QVBoxLayout(aba1);
    l1->addWidget(gridTC);
    auto *t1 = new QHBoxLayout;
    for (auto [texto, rotulo] : {std::pair{u"Cta Receber"_s, lbTCReceber}, {u"Cta Recebido"_s, lbTCRecebido},
                                 {u"Cheques"_s, lbTCCheques}}) {
        t1->addWidget(new QLabel(texto, this));
        t1->addWidget(rotulo);
    }
    t1->addWidget(chkMostrarQuitados);
    l1->addLayout(t1);
    PageControl1->addTab(aba1, u"Títulos e Cheques"_s);
    const auto abaDeResumo = [&](QTableWidget *g, const QString &titulo, QPushButton *grafico) {
        auto *w = new QWidget(this);
        auto *l = new QVBoxLayout(w);
        l->addWidget(g);
        if (grafico)
            l->addWidget(grafico);
        PageControl1->addTab(w, titulo);
    };
    // These become tabs 2 to 6, and their position has a meaning: consultarAba() turns the tab
    // number less 2 into a TipoDeResumo, and gradeDaAba() picks the grid by the same number. A tab
    // added or moved here has to be followed in both, and in Grafico(), which knows tabs 2 and 3.
    abaDeResumo(gridVen, u"Vendedor"_s, azs);
    abaDeResumo(gridMes, u"Mensal"_s, BitBtn10);
    abaDeResumo(gridDia, u"Diário"_s, nullptr);
    abaDeResumo(gridCli, u"Clientes"_s, nullptr);
    abaDeResumo(gridPor, u"Portador"_s, nullptr);
    auto *resumo = new QHBoxLayout;
    lblResumoClientes = new QLabel(u"Clientes"_s, this);
    lblResumoTitulos = new QLabel(u"Títulos"_s, this);
    resumo->addWidget(lblResumoClientes);
    resumo->addWidget(lbResumoClientes);
    resumo->addWidget(lblResumoTitulos);
    resumo->addWidget(lbResumoTitulos);
    lblResumoClientes->hide(); // until the customers' tab is loaded
    lbResumoClientes->hide();
    resumo->addWidget(new QLabel(u"Normal"_s, this));
    resumo->addWidget(lbResumoNormal);
    resumo->addStretch();
    resumo->addWidget(progresso);

    auto *l = new QVBoxLayout(this);
    l->addLayout(filtros);
    l->addLayout(legenda);
    l->addLayout(botoes);
    l->addLayout(marcas);
    l->addWidget(PageControl1, 1);
    l->addLayout(resumo);

    connect(BitBtn1, &QPushButton::clicked, this, &Tf_ConsRelCtaRec::BitBtn1Click);
    connect(BitBtn5, &QPushButton::clicked, this, &Tf_ConsRelCtaRec::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &Tf_ConsRelCtaRec::BitBtn6Click);
    connect(BitBtn7, &QPushButton::clicked, this, &Tf_ConsRelCtaRec::BitBtn7Click);
    connect(btncancelar, &QPushButton::clicked, this, &Tf_ConsRelCtaRec::btncancelarClick);
    connect(BitBtn4, &QPushButton::clicked, this, &Tf_ConsRelCtaRec::BitBtn4Click);
    connect(BitBtn9, &QPushButton::clicked, this, &Tf_ConsRelCtaRec::BitBtn9Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &Tf_ConsRelCtaRec::SpeedButton4Click);
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { DeslocarMes(1); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { DeslocarMes(-1); });
    connect(ItsNFS, &QPushButton::clicked, this, &Tf_ConsRelCtaRec::ItsNFSClick);
    connect(azs, &QPushButton::clicked, this, &Tf_ConsRelCtaRec::Grafico);
    connect(BitBtn10, &QPushButton::clicked, this, &Tf_ConsRelCtaRec::Grafico);
    // Embedded in another widget, the screen is closed as a plain widget. As a window of its own
    // it is rejected, which also ends an exec() that is waiting for it.
    connect(Fechar, &QPushButton::clicked, this, [this] {
        if (parentWidget() && !isWindow())
            close();
        else
            reject();
    });
    connect(Boletos, &QPushButton::clicked, this, [this] {
        if (!m_contexto.Telas().existe(shell::TelaDeBoletos())) {
            MensagemOK(shell::MensagemSemEmissaoDeBoletos());
            return;
        }
        const QList<int> marcas = marcasNaOrdem();
        // Two or more marked rows are printed together, in the order they were marked. With one
        // mark or none the current row is used instead, and its fields are handed over one by one
        // below.
        if (marcas.size() >= 2) {
            std::unique_ptr<QWidget> w(m_contexto.Telas().criar(shell::TelaDeBoletos(), m_contexto, this));
            // The registry hands back a plain QWidget, so the screen is recognised by the
            // interface it implements. A null widget and a screen without that interface both end
            // in the same message.
            if (auto *tela = dynamic_cast<shell::IBoletosMarcados *>(w.get()))
                tela->ImprimirBoletosMarcados({marcas});
            else
                MensagemOK(shell::MensagemSemEmissaoDeBoletos());
            BitBtn1Click();
            return;
        }
        const int r = linhaCorrente();
        if (r < 0) {
            MensagemOK(u"Não existem títulos na consulta! "_s);
            return;
        }
        // The boleto screen in the mode of one receivable title.
        shell::BoletosDaNota b;
        b.tipo = u"C"_s;
        b.autocod = m_linhas[r].autocod;
        b.codtit = QString::number(m_linhas[r].nrtit);
        b.seqtit = m_linhas[r].seqtit;
        b.ventit = m_linhas[r].ventit;
        b.cdcli = QString::number(m_linhas[r].codcli);
        b.empcli = QString::number(m_linhas[r].empcli);
        b.codemp = QString::number(m_linhas[r].codemp);
        b.empven = QString::number(m_linhas[r].empven);
        if (CheckBox5->isChecked())
            b.agrupada = true;
        std::unique_ptr<QWidget> w(m_contexto.Telas().criar(shell::TelaDeBoletos(), m_contexto, this));
        if (auto *tela = dynamic_cast<shell::IBoletosDaNota *>(w.get()))
            tela->EmitirBoletos(b);
        else
            MensagemOK(shell::MensagemSemEmissaoDeBoletos());
        BitBtn1Click();
    });
    // Changing tabs is itself a query: the tab that comes to the front is loaded with the present
    // filters. Code that moves to a tab without wanting a query has to block the signal, as
    // showEvent() does.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { BitBtn1Click(); });
    // Tied to clicked rather than toggled, so setChecked() from the code does not start a query.
    // The boxes fat, ped, CheckBox1, CheckBox6 and chkNaoEnviados are not in this list; they take
    // effect at the next query.
    for (QCheckBox *c : {quitados, cancelados, detalhe, cbentregue, CheckBox4, chkMostrarQuitados})
        connect(c, &QCheckBox::clicked, this, &Tf_ConsRelCtaRec::BitBtn1Click);
    connect(RadioButton1, &QRadioButton::clicked, this, [this] {
        const QDate hoje = m_contexto.Relogio().now().date();
        ini->setText(dia(hoje, u"dd/MM/yyyy"_s));
        fin->setText(dia(hoje, u"dd/MM/yyyy"_s));
        // The radio button serves as a push button: it fills the dates and is then released. Qt
        // does not let the checked button of an exclusive group be unchecked, so exclusivity is
        // switched off for that one call; without this the button would stay marked.
        RadioButton1->setAutoExclusive(false);
        RadioButton1->setChecked(false);
        RadioButton1->setAutoExclusive(true);
        ini->setFocus();
    });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] {
        const QDate hoje = m_contexto.Relogio().now().date();
        // From the first of the month up to today, not to the month's end: on the 17th the period
        // is 01 to 17.
        ini->setText(dia(QDate(hoje.year(), hoje.month(), 1), u"dd/MM/yyyy"_s));
        fin->setText(dia(hoje, u"dd/MM/yyyy"_s));
        RadioButton2->setAutoExclusive(false);
        RadioButton2->setChecked(false);
        RadioButton2->setAutoExclusive(true);
        ini->setFocus();
    });
    // Leaving a number box that names one title clears what would narrow it further.
    const auto limpar = [this](QLineEdit *caixa, std::initializer_list<QLineEdit *> outras, bool datas) {
        // Typing 123 in "Título" and leaving the box empties customer, invoice and "Nosso Núm",
        // the two dates and "Por emissão", then puts the focus on "Consultar". A box left blank
        // changes nothing. clear() does not raise editingFinished, so emptying one box does not
        // set off the handler of another, nor the query tied to the customer box.
        connect(caixa, &QLineEdit::editingFinished, this, [this, caixa, outras, datas] {
            if (caixa->text().trimmed().isEmpty())
                return;
            for (QLineEdit *o : outras)
                o->clear();
            if (datas) {
                ini->clear();
                fin->clear();
                CheckBox1->setChecked(false);
            }
            BitBtn1->setFocus();
        });
    };
    limpar(tit, {Edit1, nota, nosso}, true);
    limpar(nosso, {Edit1, nota, tit}, false);
    limpar(nota, {Edit1, tit, nosso}, false);
    limpar(edtPedido, {Edit1, tit, nosso}, false);
    // codcta is worked out from the chosen account and is worthless once another is chosen;
    // consultarAba() looks up the new one.
    connect(cbconta, &QComboBox::currentIndexChanged, this, [this] { m_filtro.codcta.clear(); });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { linhaAtual(); });
    // cellChanged also fires when the code fills the grid. editarCelula() tells the two apart by
    // m_preenchendo.
    connect(DBGrid1, &QTableWidget::cellChanged, this, &Tf_ConsRelCtaRec::editarCelula);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] {
        const int r = linhaCorrente();
        if (r < 0)
            return;
        abrirTela(u"Tf_cadcli"_s, u"Cadastro de Clientes"_s,
                  {{u"cod"_s, m_linhas[r].codcli},
                   {u"cdemp"_s, m_linhas[r].empcli},
                   {u"Tag"_s, 1},
                   {u"alterarDadosPrincipais"_s, m_contexto.ItemHabilitado(u"ClientesAlterarDadosPrincipais1"_s)}});
    });
    m_paginas.paginarAoRolar(DBGrid1, this);
    DBGrid1->installEventFilter(this);
    gridTC->installEventFilter(this);
    for (QTableWidget *g : {gridVen, gridMes, gridDia, gridCli, gridPor})
        g->installEventFilter(this);
    Edit1->installEventFilter(this);
    // Leaving "Cliente" with a code runs the query.
    connect(Edit1, &QLineEdit::editingFinished, this, [this] {
        // A second editingFinished raised while the query is still running finds the flag set and
        // starts nothing. The flag is cleared afterwards without a guard object, which is enough
        // for an Error, since BitBtn1Click catches those itself.
        if (!Edit1->text().isEmpty() && !m_consultandoCliente) {
            m_consultandoCliente = true;
            BitBtn1Click();
            m_consultandoCliente = false;
        }
    });
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { MenuDaGrade()->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    declararTeclas();
    // The questions that need a typed answer go through this member, which returns an optional
    // text. No value means that the question was not answered; an empty text is an answer, and the
    // callers treat the two differently.
    perguntar = PerguntaPadrao(this);
}

void Tf_ConsRelCtaRec::declararTeclas()
{
    // Enter follows the filter panel in the order it is read; the invoice
    // and the order both lead to the customer, and the customer, once left,
    // runs the query.
    ui::TeclasDaTela &teclas = ui::TeclasDaTela::de(this);
    const std::pair<QWidget *, QWidget *> caminho[] = {
        {cbemp, cbven},   {CheckBox1, cbven}, {fat, cbven},    {ped, cbven},     {cbven, cbconta},
        {cbconta, cdtpg}, {cdtpg, cbban},     {cbban, editobs}, {editobs, ini},  {ini, fin},
        {fin, vlini},     {vlini, vlfin},     {vlfin, nosso},  {nosso, tit},     {tit, nota},
        {nota, Edit1},    {edtPedido, Edit1}, {Edit1, BitBtn1},
    };
    // The target pointer is captured by value, because the loop variables are gone by the time
    // Enter is pressed. Boxes off the main path, such as "Por emissão" and "Notas", join it at the
    // seller; a new filter needs its own pair in the table.
    for (const auto &[de, para] : caminho)
        teclas.enterFaz(de, [para] {
            para->setFocus(Qt::TabFocusReason);
            return false;
        });
    teclas.decimal(vlini).decimal(vlfin);
}

void Tf_ConsRelCtaRec::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The set-up below refills the combos and resets the period, so it runs only for a show event
    // that AberturaDaJanela() accepts. For the others the filters and the rows are left as the
    // user had them.
    if (!ui::AberturaDaJanela(e))
        return;
    m_imprimindo = false;
    // More than a hint: reajuste() tests whether this label is visible before it does anything, so
    // hiding the label also switches off F3 and F4.
    lbReajuste->setVisible(m_contexto.Direitos().possui(DireitosDaConsulta::Reajustar));
    try {
        const ListasDaFinanca listas(m_contexto.DM().Conexao());
        // Companies are listed without names, and with 0 digits encher() shows the bare number.
        // ImprimirRecibo() depends on that: it turns the text of cbempcad into an integer, which a
        // "3 - name" item would make fail.
        const auto soCodigos = [](const QList<int> &codigos) {
            QList<ItemDaLista> itens;
            for (int c : codigos)
                itens << ItemDaLista{c, QString()};
            return itens;
        };
        // No blank item here: a receipt needs one definite company for its customers, so the first
        // one is chosen from the start. cbemp, on the next line, has a blank item, with which the
        // reports are headed as covering all companies.
        encher(cbempcad, soCodigos(listas.Empresas()), 0, false);
        encher(cbemp, soCodigos(listas.Empresas(true)), 0);
        encher(cbven, listas.Vendedores({}, OrdemDaLista::PorNome), 4);
        encher(cbconta, listas.Contas({.natureza = FiltroDeContas::Natureza::Credito, .nome = NomeDaLinha::Gravado}),
               5);
        encher(cdtpg, listas.TiposDePagamento(FiltroDeTipos::Todos, OrdemDaLista::PorNome), 5);
        encher(cbban, listas.Bancos(FiltroDeBancos::ComNome, OrdemDaLista::PorNome), 5);
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
    // Going back to the first tab would otherwise raise currentChanged and run a query before the
    // filters below are set.
    PageControl1->blockSignals(true);
    PageControl1->setCurrentIndex(0);
    PageControl1->blockSignals(false);
    Edit1->clear();
    // findData() gives -1 when the present company is not in the combo; the floor of 0 then
    // selects the blank item instead of leaving nothing chosen.
    cbemp->setCurrentIndex(std::max(0, cbemp->findData(m_contexto.EmpresaAtual().CDEMP())));
    lbCancelamento->hide();
    habilitarPelosDireitos();
    // An opener that sets Tag to 5 and "titulo" before showing the screen gets that one title at
    // once, settled ones included, and no period is filled in. Opened otherwise, the screen
    // proposes today for both dates and waits for the user to ask for the query.
    if (property("Tag").toInt() == 5) {
        tit->setText(property("titulo").toString());
        quitados->setChecked(true);
        BitBtn1Click();
    } else {
        const QDate hoje = m_contexto.Relogio().now().date();
        ini->setText(dia(hoje, u"dd/MM/yyyy"_s));
        fin->setText(dia(hoje, u"dd/MM/yyyy"_s));
        ini->setFocus();
    }
}

// Runs at opening and after each successful load. It only sets what can be clicked: the handlers
// of "Baixar", "Alterar" and "Cancelar" ask for the right again, and "Prorrogar", which is not
// dimmed here, asks for it in its handler.
void Tf_ConsRelCtaRec::habilitarPelosDireitos()
{
    BitBtn5->setEnabled(m_contexto.Direitos().possui(DireitosDaConsulta::Baixar));
    BitBtn7->setEnabled(m_contexto.Direitos().possui(DireitosDaConsulta::Alterar));
    btncancelar->setEnabled(m_contexto.Direitos().possui(DireitosDaConsulta::Cancelar));
    Boletos->setEnabled(m_contexto.Direitos().possui(DireitosDaConsulta::Boletos));
}

// Reads the boxes without touching any member, so text that cannot be read raises its Error before
// m_filtro is replaced. codcta is left unset here, because finding it takes a database read;
// consultarAba() adds it.
FiltroDaConsulta Tf_ConsRelCtaRec::filtro() const
{
    FiltroDaConsulta f;
    f.cdemp = cbemp->currentData().toInt();
    f.vendedor = cbven->currentData().toInt();
    f.codred = cbconta->currentData().toInt();
    f.cdtpg = cdtpg->currentData().toInt();
    f.codpor = cbban->currentData().toInt();
    f.obs = editobs->text();
    f.ini = LerData(ini->text(), u"Período de"_s);
    f.fin = LerData(fin->text(), u"até"_s);
    f.porEmissao = CheckBox1->isChecked();
    f.vlini = LerDinheiro(vlini->text(), u"Valor entre"_s);
    f.vlfin = LerDinheiro(vlfin->text(), u"e"_s);
    f.nossoNumero = nosso->text();
    f.titulo = tit->text();
    f.nota = nota->text();
    f.pedido = edtPedido->text();
    f.cliente = Edit1->text();
    f.porMatricula = CheckBox6->isChecked();
    f.notas = fat->isChecked();
    f.pedidos = ped->isChecked();
    // The position in the combo is cast straight to the enum, so the items added in the
    // constructor must keep the order of FiltroDaConsulta::Ordem. The floor of 0 turns "nothing
    // chosen" (-1) into the first order.
    f.ordem = FiltroDaConsulta::Ordem(std::max(0, _ord->currentIndex()));
    f.quitados = quitados->isChecked();
    f.cancelados = cancelados->isChecked();
    f.somenteEntregues = cbentregue->isChecked();
    f.naoEnviados = chkNaoEnviados->isChecked();
    f.porFantasia = CheckBox4->isChecked();
    return f;
}

// Catches the Error itself, so it can be called at the end of an action or from a signal without a
// try around it. The tab is emptied before the message is shown, so the old rows are not left
// standing behind it.
void Tf_ConsRelCtaRec::BitBtn1Click()
{
    try {
        consultarAba();
    } catch (const Error &e) {
        // What the tab showed belongs to the filters before the ones that
        // failed: nothing of it stays to be read or acted upon.
        esvaziarAba();
        MensagemDoErro(e);
    }
}

void Tf_ConsRelCtaRec::esvaziarAba()
{
    // Done for whichever tab is in front, since the title list was loaded under earlier filters
    // too.
    fecharLista();
    switch (PageControl1->currentIndex()) {
    case 0:
        break; // the list is all tab 0 shows
    case 1:
        m_tc = {};
        gridTC->setRowCount(0);
        for (QLabel *l : {lbTCReceber, lbTCRecebido, lbTCCheques})
            l->clear();
        break;
    default:
        // The five summary tabs share one m_resumo, so clearing it covers them all, while the grid
        // and the labels are cleared for the tab in front. Printing and the chart work from
        // m_resumo, not from the grid.
        m_resumo = {};
        gradeDaAba()->setRowCount(0);
        for (QLabel *l : {lbResumoTitulos, lbResumoNormal, lbResumoClientes})
            l->clear();
        break;
    }
}

// The rows go before the grid is emptied, so handlers that fire while the grid shrinks already
// find an empty list. The totals are zeroed along with them: the pager takes its count from
// m_totaisDaConsulta, and with 0 titles it has no further page to expect.
void Tf_ConsRelCtaRec::fecharLista()
{
    m_linhas.clear();
    m_totais = m_totaisDaConsulta = m_removidas = {};
    m_tiradas.clear();
    DBGrid1->setRowCount(0);
    mostrarTotais();
    linhaAtual();
}

void Tf_ConsRelCtaRec::consultarAba()
{
    // The filter is completed in a local and stored only when it is whole. If a box or the account
    // lookup fails, m_filtro keeps its former value.
    FiltroDaConsulta f = filtro();
    if (f.codred > 0) {
        // The account chosen and every account below it, by its code.
        f.codcta = ListasDaFinanca(m_contexto.DM().Conexao()).CodigoDaConta(f.codred);
        if (f.codcta.isEmpty())
            f.codcta = u"-"_s; // an account without its place in the chart lists nothing
    }
    m_filtro = f;
    // The invoice items are opened from a row of the title list, so the button stays off until
    // consultarTitulos() has read that list without an error.
    ItsNFS->setEnabled(false);
    // The title list belongs to the former filters and is hidden behind the
    // other tabs: none of its rows stays to be changed or cancelled from there.
    if (PageControl1->currentIndex() != 0)
        fecharLista();
    switch (PageControl1->currentIndex()) {
    case 0:
        consultarTitulos();
        break;
    case 1:
        consultarTitulosECheques();
        break;
    default:
        consultarResumo(TipoDeResumo(PageControl1->currentIndex() - 2));
        break;
    }
    habilitarPelosDireitos();
}

// Reads the first page and, in a separate query, the totals of the whole result, so the labels are
// complete before the user has scrolled. If the totals fail after the rows were replaced, the
// Error reaches BitBtn1Click, and esvaziarAba() clears both so that they never stay mismatched.
void Tf_ConsRelCtaRec::consultarTitulos()
{
    Session &s = m_contexto.DM().Conexao();
    // The base date is read once from the server and kept for the totals and for every later page.
    // Reading it anew for each page could give rows of one list different dates if the screen
    // stayed open past midnight.
    m_base = DataDoServidor(s);
    m_filtroDaLista = m_filtro;
    m_linhas = ListarTitulosDaConsulta(s, m_filtro, m_base, TamanhoDaPagina, 0);
    m_totaisDaConsulta = TotalizarConsulta(s, m_filtro, m_base);
    // A new query brings back the rows the user had taken off by hand, so their sum and their list
    // start again from nothing.
    m_removidas = {};
    m_tiradas.clear();
    m_totais = m_totaisDaConsulta;
    DBGrid1->setRowCount(0);
    mostrarLinhas(0);
    mostrarTotais();
    ItsNFS->setEnabled(true);
    // Choosing the first cell already leads to linhaAtual() through the grid's signal. The
    // explicit call after it serves the empty list, where no cell is chosen and the labels still
    // have to be reset.
    if (!m_linhas.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
    linhaAtual();
}

void Tf_ConsRelCtaRec::CarregarMaisLinhas()
{
    m_paginas.carregarMais();
}

// Paints from row `desde` to the end and leaves the rows above alone. With 200 rows painted and
// 100 more read, the pager passes 200 and rows 200 to 299 are filled. 0 repaints everything, and
// editarCelula() passes the row whose typed text has to be undone.
void Tf_ConsRelCtaRec::mostrarLinhas(int desde)
{
    // While this is set editarCelula() ignores cellChanged; without it, filling the list would
    // write titles back to the database.
    m_preenchendo = true;
    const bool editavel = m_contexto.Direitos().possui(DireitosDaConsulta::Alterar);
    DBGrid1->setRowCount(int(m_linhas.size()));
    for (int r = desde; r < m_linhas.size(); ++r) {
        const LinhaDaConsulta &l = m_linhas[r];
        // In the order of the Col enum. Order and shop numbers of 0 are shown as blank, and
        // editarCelula() reads a blank back as 0, so the two agree. The carrier is padded to three
        // digits, 7 as "007", which still reads back as 7.
        const QString texto[NColunas] = {
            QString::number(l.nrtit), QString::number(l.seqtit), dia(l.dtreg.date()), DinheiroExibido(l.valtit),
            dia(l.ventit), l.nrven ? QString::number(l.nrven) : QString(), l.empven ? QString::number(l.empven) : QString(),
            l.numnf, l.serienf, l.modnf, l.cliente, l.fonecli, l.celcli, QString::number(l.dias),
            DinheiroExibido(l.valorJuros), DinheiroExibido(l.valorMulta), DinheiroExibido(l.pctit), QString::number(l.codred), l.decta,
            DinheiroExibido(l.custas), DinheiroExibido(l.vldesc), DinheiroExibido(l.saldo), u"%1"_s.arg(l.codpor, 3, 10, QChar(u'0')),
            l.deban, QString::number(l.cdtpg), l.detpg, l.nossonum, l.deven, l.tiponf, l.geradopor,
            QString::number(l.codemp), QString::number(l.titavencer)};
        const QColor fundo = r % 2 == 0 ? QColor(Qt::white) : QColor(0xEF, 0xEF, 0xEF);
        // A cell can be opened when its column is marked in Colunas and the user holds the right
        // to alter. The right is read once per call, so it is not asked again for each cell.
        LinhaDaListaDeTitulos(
            DBGrid1, r, QStringList(std::begin(texto), std::end(texto)),
            [editavel](int c) { return editavel && Colunas[c].gravada; }, corDoTexto(l), fundo);
    }
    m_preenchendo = false;
}

void Tf_ConsRelCtaRec::mostrarTotais()
{
    lbNormal->setText(DinheiroExibido(m_totais.normal));
    lbPorConta->setText(DinheiroExibido(m_totais.porConta));
    lbCalculado->setText(DinheiroExibido(m_totais.calculado));
    lbTitulos->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(m_totais.titulos));
    lbCancelados->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(m_totais.cancelados));
    lbRecebido->setText(DinheiroExibido(m_totais.recebido()));
}

// The index of the current row in m_linhas, negative when there is none. Callers have to test for
// that before indexing, since the list may be empty or closed.
int Tf_ConsRelCtaRec::linhaCorrente() const
{
    return LinhaAtualDaLista(DBGrid1, m_linhas.size());
}

// Refreshes what depends on the current row: the cancel button's caption, the cancellation hint,
// the base date and the note. It does nothing while m_imprimindo is set, which printing and the
// rebuild in SpeedButton4Click use to keep passing rows from being shown.
void Tf_ConsRelCtaRec::linhaAtual()
{
    if (m_imprimindo)
        return;
    lbdatabase->clear();
    lbdata->clear();
    const int r = linhaCorrente();
    const bool cancelado = r >= 0 && m_linhas[r].statit == u"C"_s;
    // The caption is also the mode: btncancelarClick() compares it with "Ativar" to decide what to
    // do. Changing the word here without changing it there would make the button cancel where it
    // offers to reactivate.
    btncancelar->setText(cancelado ? u"Ativar"_s : u"Cancelar"_s);
    lbCancelamento->setVisible(cancelado);
    // The base date is read with the rows: no row, no date to show.
    if (r >= 0 && m_base.isValid()) {
        lbdatabase->setText(u"Data Base: "_s);
        lbdata->setText(dia(m_base, u"dd/MM/yyyy"_s));
        lbdatabase->setStyleSheet(u"color: red"_s);
        lbdata->setStyleSheet(u"color: red"_s);
    }
    lbmctit->setText(r >= 0 ? m_linhas[r].obstit : QString());
}

void Tf_ConsRelCtaRec::editarCelula(int r, int c)
{
    // Lets through just what the user typed into a column that is written back. Filling by code,
    // rows outside the list and unmarked columns all stop here.
    if (m_preenchendo || r < 0 || r >= m_linhas.size() || !Colunas[c].gravada)
        return;
    // The change is made on a copy, which replaces the row in m_linhas only after the database has
    // accepted it. On an Error the list still holds the old values, and mostrarLinhas() puts them
    // back in the grid.
    LinhaDaConsulta l = m_linhas[r];
    const QString t = DBGrid1->item(r, c)->text().trimmed();
    // A blank cell means 0, "12" gives 12, and "12a" raises an Error that names the column and
    // stores nothing.
    const auto numero = [&](const QString &caixa) {
        bool ok = t.isEmpty();
        const int n = t.isEmpty() ? 0 : t.toInt(&ok);
        if (!ok)
            throw Error(u"Informe somente números em \"%1\"."_s.arg(caixa));
        return n;
    };
    try {
        // The cells open only for users with this right, yet it is asked again at the moment of
        // writing, because the grid was painted earlier.
        m_contexto.Direitos().exigir(DireitosDaConsulta::Alterar, u"alterar títulos a receber"_s);
        switch (c) {
        case CPedido: l.nrven = numero(u"Pedido"_s); break;
        case CLoja: l.empven = numero(u"Loja"_s); break;
        case CNota: l.numnf = t; break;
        case CSerie: l.serienf = t; break;
        case CMod: l.modnf = t; break;
        case CConta: l.codred = numero(u"Conta"_s); break;
        case CCdpor: l.codpor = numero(u"CDPOR"_s); break;
        case CTpgto: l.cdtpg = numero(u"TPGTO"_s); break;
        case CNossoNumero: l.nossonum = t; break;
        default: return;
        }
        GravarColunasDaLinha(m_contexto.DM().Conexao(), l);
        m_linhas[r] = l;
    } catch (const Error &e) {
        MensagemDoErro(e);
        mostrarLinhas(r);
    }
}

// Takes the current row off the list and out of the totals; the title in the database is not
// touched, and the next query shows it again. With 1,000 titles in the query and one taken off,
// the label shows 999.
void Tf_ConsRelCtaRec::SpeedButton4Click()
{
    const int r = linhaCorrente();
    if (r < 0)
        return;
    // The row that will move up into the gap is remembered by its record number, as the grid is
    // rebuilt from nothing. When the last row is taken off the value is 0, and the loop below is
    // left without a row to look for.
    const int atual = r + 1 < m_linhas.size() ? m_linhas[r + 1].autocod : 0;
    m_tiradas << m_linhas.takeAt(r);
    // Recomputed from the whole list of removed rows and subtracted from the query's own totals,
    // so repeated removals do not pile up on an already reduced figure. The pager is also given
    // this count, since the rows held are now fewer than the rows read.
    m_removidas = TotalizarLinhas(m_tiradas);
    m_totais = m_totaisDaConsulta.menos(m_removidas);
    // Keeps linhaAtual() from running for each change of the current cell while the grid is
    // emptied and refilled; it is called once at the end.
    m_imprimindo = true;
    DBGrid1->setRowCount(0);
    mostrarLinhas(0);
    m_imprimindo = false;
    mostrarTotais();
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].autocod == atual)
            DBGrid1->setCurrentCell(i, 0);
    linhaAtual();
}

void Tf_ConsRelCtaRec::DeslocarMes(int meses)
{
    // The query runs only when the period could be moved; otherwise both dates and rows stay as
    // they are.
    if (DeslocarMesDoPeriodo(ini, fin, meses))
        BitBtn1Click();
}

void Tf_ConsRelCtaRec::consultarTitulosECheques()
{
    // Settled titles follow this tab's own check box here, passed apart from the filter, and not
    // just "Quitados" on the first tab.
    m_tc = ConsultarTitulosECheques(m_contexto.DM().Conexao(), m_filtro, chkMostrarQuitados->isChecked());
    gridTC->setRowCount(int(m_tc.linhas.size()));
    for (int r = 0; r < m_tc.linhas.size(); ++r) {
        const LinhaTituloCheque &l = m_tc.linhas[r];
        const QStringList t{l.documento, QString::number(l.sequencia), dia(l.emissao.date()), DinheiroExibido(l.valor),
                            dia(l.vencimento), DinheiroExibido(l.porConta), DinheiroExibido(l.saldo()), l.decli, l.banco, l.status};
        // The same precedence as corDoTexto(), settled and cancelled before postponed, but without
        // the green for renewal.
        const QColor cor = l.status == u"Q"_s ? QColor(Qt::blue)
                           : l.status == u"C"_s ? QColor(Qt::gray)
                           : l.status == u"A"_s && l.prg == u"S"_s ? QColor(Qt::red)
                                                                  : QColor(Qt::black);
        for (int c = 0; c < t.size(); ++c) {
            QTableWidgetItem *item = Celula(t[c]);
            item->setForeground(cor);
            gridTC->setItem(r, c, item);
        }
    }
    // Count and amount share one label, the count padded to two digits: 7 open titles worth 150,00
    // read "07  150,00".
    lbTCReceber->setText(u"%1  %2"_s.arg(m_tc.abertos, 2, 10, QChar(u'0')).arg(DinheiroExibido(m_tc.aReceber)));
    lbTCRecebido->setText(u"%1  %2"_s.arg(m_tc.quitados, 2, 10, QChar(u'0')).arg(DinheiroExibido(m_tc.recebido)));
    lbTCCheques->setText(DinheiroExibido(m_tc.cheques()));
}

void Tf_ConsRelCtaRec::consultarResumo(TipoDeResumo tipo)
{
    m_resumo = ResumirTitulos(m_contexto.DM().Conexao(), tipo, m_filtro);
    // Picks the grid from the tab in front, while `tipo` comes from the caller. They agree because
    // consultarAba() derives `tipo` from that same tab; a call with any other kind would fill the
    // wrong grid.
    QTableWidget *g = gradeDaAba();
    g->setRowCount(int(m_resumo.linhas.size()));
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // Counts are grouped by thousands ("1.024"), as the totals below them.
    const auto contagem = [&br](auto n) { return br.toString(n); };
    for (int r = 0; r < m_resumo.linhas.size(); ++r) {
        const LinhaDeResumo &l = m_resumo.linhas[r];
        QStringList t;
        // The cells are put in by position, so each list must follow the headers given to its grid
        // in the constructor. The daily tab, for example, is date, weekday, total, documents,
        // customers, with the weekday's short name in Portuguese whatever the system's language.
        switch (tipo) {
        case TipoDeResumo::Vendedor:
            t = {l.codigo, l.nome, contagem(l.qtde), DinheiroExibido(l.total), dia(l.data)};
            break;
        case TipoDeResumo::Mensal:
            t = {l.nome, QString::number(l.ano), contagem(l.qtde), DinheiroExibido(l.total)};
            break;
        case TipoDeResumo::Diario:
            t = {dia(l.data, u"dd/MM/yyyy"_s), br.toString(l.data, u"ddd"_s), DinheiroExibido(l.total),
                 contagem(l.qtde), contagem(l.clientes)};
            break;
        case TipoDeResumo::Clientes:
        case TipoDeResumo::Portador:
            t = {l.codigo, l.nome, DinheiroExibido(l.total), contagem(l.qtde)};
            break;
        }
        for (int c = 0; c < t.size(); ++c)
            g->setItem(r, c, Celula(t[c]));
    }
    lbResumoTitulos->setText(br.toString(m_resumo.titulos));
    lbResumoNormal->setText(DinheiroExibido(m_resumo.normal));
    lbResumoClientes->setText(tipo == TipoDeResumo::Clientes ? QString::number(m_resumo.linhas.size()) : QString());
    // Only the customers' tab counts its customers; the carriers' tab counts
    // documents.
    lblResumoClientes->setVisible(tipo == TipoDeResumo::Clientes);
    lbResumoClientes->setVisible(tipo == TipoDeResumo::Clientes);
    lblResumoTitulos->setText(tipo == TipoDeResumo::Portador ? u"Qtde Docs."_s : u"Títulos"_s);
}

QTableWidget *Tf_ConsRelCtaRec::gradeDaAba() const
{
    QTableWidget *const grades[] = {DBGrid1, gridTC, gridVen, gridMes, gridDia, gridCli, gridPor};
    // The array follows the order of the tabs. The clamp keeps the index valid even when the tab
    // widget reports -1 for no current tab.
    return grades[std::clamp(PageControl1->currentIndex(), 0, 6)];
}

void Tf_ConsRelCtaRec::Grafico()
{
    const int aba = PageControl1->currentIndex();
    if (aba != 2 && aba != 3)
        return;
    // m_resumo is shared by the summary tabs, so it may hold another kind than the tab in front.
    // In that case the tab is loaded first, rather than drawing one kind of summary under the
    // title of another.
    if (m_resumo.tipo != TipoDeResumo(aba - 2))
        BitBtn1Click();
    shell::GraficoDemonstrativo g;
    g.titulos << (aba == 2 ? u"Contas Receber - Vendedor"_s : u"Contas Receber Mensal"_s)
              << u"Período de "_s + ini->text() + u" a "_s + fin->text();
    g.tamanhoDaFonte = 14;
    int cor = 0;
    for (const LinhaDeResumo &l : std::as_const(m_resumo.linhas)) {
        ++cor;
        // A zero or negative total is left out but still takes its colour.
        if (l.total > Currency())
            g.pontos << shell::PontoDoGrafico{l.nome, l.total.toDouble(), shell::cor(cor)};
        // Colours run from 1 to 26 and then start over: the 26th row resets the counter after
        // being drawn, and the 27th takes colour 1 again.
        if (cor > 25)
            cor = 0;
    }
    m_contexto.Dialogos().MostrarGrafico(g);
}

QList<int> Tf_ConsRelCtaRec::marcasNaOrdem() const
{
    // Only rows still marked and still listed, in the order they were marked.
    QSet<int> marcadas;
    for (const QModelIndex &i : DBGrid1->selectionModel()->selectedRows())
        if (i.row() < m_linhas.size())
            marcadas.insert(m_linhas[i.row()].autocod);
    // The recorded order is filtered by the rows marked now. If 30, 10 and 20 were marked in that
    // order and 10 was unmarked later, the result is 30, 20.
    QList<int> out;
    for (int a : m_ordemDasMarcas)
        if (marcadas.contains(a))
            out << a;
    // A marked row missing from the recorded order is still printed; such rows go to the end, in
    // the order the selection model gives them.
    for (const QModelIndex &i : DBGrid1->selectionModel()->selectedRows())
        if (i.row() < m_linhas.size() && !out.contains(m_linhas[i.row()].autocod))
            out << m_linhas[i.row()].autocod;
    return out;
}

// The marked rows from top to bottom of the grid, whatever order they were clicked in, unlike
// marcasNaOrdem(). Each carries its record number together with its company, plus number, sequence
// and due date. The result is empty when nothing is marked; the current row is not put in its
// place.
QList<TituloSelecionado> Tf_ConsRelCtaRec::selecionados() const
{
    QList<TituloSelecionado> out;
    QList<int> linhas;
    for (const QModelIndex &i : DBGrid1->selectionModel()->selectedRows())
        linhas << i.row();
    std::sort(linhas.begin(), linhas.end());
    for (int r : std::as_const(linhas))
        if (r < m_linhas.size())
            out << TituloSelecionado{{m_linhas[r].autocod, m_linhas[r].codemp}, m_linhas[r].nrtit, m_linhas[r].seqtit,
                                     m_linhas[r].ventit};
    return out;
}

// Built afresh for each action, so the user, the company and above all the time are those of the
// moment the user confirmed, not those of the screen's opening.
AcoesNosTitulos Tf_ConsRelCtaRec::acoes()
{
    return AcoesNosTitulos(m_contexto.DM().Conexao(), m_contexto.Direitos(), m_contexto.Sessao().usuario,
                           m_contexto.EmpresaAtual().CDEMP(), m_contexto.Relogio().now());
}

// Closes a batch action. Titles whose status did not allow the change are not an Error: they are
// named after the success text, parted by semicolons, and the list is then read again.
void Tf_ConsRelCtaRec::depoisDoLote(const ResultadoDoLote &r, const QString &mensagem)
{
    QString texto = mensagem;
    if (!r.ignorados.isEmpty())
        texto += u"\r\rNão alterados (status não permitia): "_s + r.ignorados.join(u"; "_s);
    MensagemOK(texto);
    BitBtn1Click();
}

// Returns false only when the registry has no such screen, after telling the user. True means that
// the screen was opened, not that anything was saved in it, so callers reload the list on true
// without knowing whether there was a change.
bool Tf_ConsRelCtaRec::abrirTela(const QString &classe, const QString &caption, const QVariantMap &propriedades,
                                 const QString &titulo)
{
    std::unique_ptr<QWidget> w(m_contexto.Telas().criar(classe, m_contexto, this));
    if (!w) {
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(caption));
        return false;
    }
    // Set before exec(), so the screen already finds them when it is shown, the way this one reads
    // "Tag" and "titulo" in its showEvent().
    for (auto it = propriedades.cbegin(); it != propriedades.cend(); ++it)
        w->setProperty(it.key().toUtf8().constData(), it.value());
    if (!titulo.isEmpty())
        w->setWindowTitle(titulo);
    if (auto *d = qobject_cast<QDialog *>(w.get()))
        d->exec();
    return true;
}

void Tf_ConsRelCtaRec::BitBtn5Click()
{
    // Enter on the other tabs' grids is sent here as well, so this message is what tells the user
    // to settle from the title list.
    if (PageControl1->currentIndex() != 0) {
        MensagemOK(u"Opção disponível para geral de títulos..."_s);
        return;
    }
    const int r = linhaCorrente();
    if (r < 0) {
        MensagemOK(u"Não existem títulos na consulta! "_s);
        return;
    }
    if (!m_contexto.Direitos().possui(DireitosDaConsulta::Baixar)) {
        MensagemOK(u"Usuário sem permissão para baixar títulos a receber."_s);
        return;
    }
    // The title is found by its record number and its company together: the
    // screen reads both, under the names it declares.
    if (abrirTela(u"TF_BaixaRec"_s, u"Baixar Título - Receber"_s,
                  {{u"autocod"_s, m_linhas[r].autocod}, {u"cdemp"_s, m_linhas[r].codemp}}, m_linhas[r].decli))
        BitBtn1Click();
}

void Tf_ConsRelCtaRec::BitBtn6Click()
{
    try {
        // Refused before its questions: a user without the right would
        // otherwise type a date and confirm it only to be told no.
        m_contexto.Direitos().exigir(DireitosDaConsulta::Alterar, u"prorrogar títulos a receber"_s);
        // The proposal is 30 days from today, not a calendar month: on 10 March it is 9 April. It
        // does not depend on the due dates of the marked titles.
        const QDate proposta = m_contexto.Relogio().now().date().addDays(30);
        const std::optional<QString> resposta = perguntar(
            u"Novo Vencimento?"_s, u"Informe aquí o Novo vencimento do Título: "_s, dia(proposta, u"dd/MM/yyyy"_s));
        // Without an answer the proposed date stands, and the confirmation below is where the user
        // can still stop. A blank answer is different: it gives an invalid date and ends in the
        // Error after it.
        const QDate novo = resposta ? LerData(*resposta, u"Novo Vencimento"_s).value_or(QDate()) : proposta;
        if (!novo.isValid())
            throw Error(u"Informe o novo vencimento."_s);
        if (MensagemSimNao(u"Deseja alterar o Vencimento do(s) título(s) selecionados? "_s) != 1)
            return;
        // The marked rows are used even when there is just one; the current row does not count by
        // itself. With nothing marked the list is simply read again.
        const QList<TituloSelecionado> sel = selecionados();
        if (sel.isEmpty()) {
            BitBtn1Click();
            return;
        }
        const ResultadoDoLote r = acoes().Prorrogar(sel, novo);
        // Each title that was passed over is reported in a message of its own, before the closing
        // one.
        for (const QString &m : r.ignorados)
            MensagemOK(m);
        MensagemOK(u"Concluído!"_s);
        BitBtn1Click();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_ConsRelCtaRec::BitBtn7Click()
{
    const QList<TituloSelecionado> sel = selecionados();
    try {
        m_contexto.Direitos().exigir(DireitosDaConsulta::Alterar, u"alterar títulos a receber"_s);
        // Fewer than two marked rows means editing one title in its own screen, and that title is
        // the current row, not the marked one. Two or more lead to the batch below, which gives
        // all of them the same value.
        if (sel.size() < 2) {
            const int r = linhaCorrente();
            if (r < 0)
                return;
            auto f = shell::CriarTelaDoPasso<TF_IncReceber>(m_contexto, DireitosDaConsulta::Alterar,
                                                            u"alterar títulos a receber"_s, m_contexto, this);
            f->EditarTitulo(m_linhas[r].autocod, m_linhas[r].codemp);
            // The list is read again as soon as the editor saves, while it is still open. `r` may
            // then point to another title, so nothing after this line may use it.
            connect(f.get(), &TF_IncReceber::salvo, this, &Tf_ConsRelCtaRec::BitBtn1Click);
            f->exec();
            return;
        }
        if (MensagemSimNao(u"Deseja alterar o valor de todos titulos selecionados?"_s) != 1)
            return;
        shell::PedidoDeLiberacao p;
        p.modo = 1;
        p.titulo = u"Alterar o valor dos titulos selecionados"_s;
        p.grupoInformado = u"Título"_s;
        p.textoInformado = QString::number(sel.size());
        // The steps go from confirmation to release, reason and value, and each can end the
        // action. Nothing is written before the last of them, so leaving halfway changes no title.
        if (!m_contexto.Dialogos().LiberaDesconto(p).ok)
            return;
        const std::optional<QString> motivo = perguntar(u"Motivo da alteração"_s, u"Informe aqui:"_s, QString());
        if (!motivo) {
            MensagemOK(u"\rOperação abortada pelo usuário!"_s);
            DBGrid1->setFocus();
            return;
        }
        if (motivo->trimmed().isEmpty()) {
            MensagemOK(u"\rPara seu maior controle, informe o motivo da alteração!"_s);
            DBGrid1->setFocus();
            return;
        }
        const std::optional<QString> novo =
            perguntar(u"Novo Valor?"_s, u"Informe aquí o Novo valor destes Títulos: "_s, QString());
        if (!novo)
            return;
        // The points that part thousands are dropped before reading, so "1.250,00" is read as
        // 1250,00. A blank text gives no value and ends in the Error below.
        const std::optional<Currency> valor = LerDinheiro(QString(*novo).remove(u'.'), u"Novo Valor"_s);
        if (!valor)
            throw Error(u"Informe o novo valor."_s);
        depoisDoLote(acoes().AlterarValor(sel, *valor, *motivo), u"Títulos alterados com sucesso!"_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_ConsRelCtaRec::btncancelarClick()
{
    // The mode comes from the caption that linhaAtual() set for the current row, so one row
    // decides for the whole batch. With a cancelled row current and open ones marked as well, the
    // request is to reactivate; titles whose status does not allow it come back among the ignored
    // ones.
    const bool ativar = btncancelar->text() == u"Ativar"_s;
    const QList<TituloSelecionado> sel = selecionados();
    try {
        // Asked here as well as by the button's state: the state is not the right.
        const QString oQue = ativar ? u"ativar títulos a receber"_s : u"cancelar títulos a receber"_s;
        m_contexto.Direitos().exigir(DireitosDaConsulta::Cancelar, oQue);
        if (sel.size() < 2) {
            const int r = linhaCorrente();
            if (r < 0)
                return;
            // A reference into m_linhas, good until BitBtn1Click() after the dialog replaces the
            // list. The dialog gets copies of the values, so it does not depend on the row
            // afterwards.
            const LinhaDaConsulta &l = m_linhas[r];
            // Built under this step's right, as every screen opened from here.
            const auto d = shell::CriarTelaDoPasso<Tf_CancelCtRec>(m_contexto, DireitosDaConsulta::Cancelar, oQue,
                                                                   m_contexto, this);
            d->setWindowTitle(ativar ? u"Ativar Título"_s : u"Cancelar Título"_s);
            d->autocod = l.autocod;
            d->cdemp = l.codemp;
            d->tipo = u"REC"_s;
            d->edttit->setText(QString::number(l.nrtit));
            d->edtseq->setText(QString::number(l.seqtit));
            d->edtemissao->setText(dia(l.dtreg.date(), u"dd/MM/yyyy"_s));
            d->edtven->setText(dia(l.ventit, u"dd/MM/yyyy"_s));
            d->edtvalor->setText(DinheiroExibido(l.valtit));
            d->edtcliente->setText(l.cliente);
            d->exec();
            BitBtn1Click();
            return;
        }
        if (MensagemSimNao(ativar ? u"Deseja Ativar os titulos selecionados?"_s
                                  : u"Deseja Cancelar todos titulos selecionados?"_s)
            != 1)
            return;
        shell::PedidoDeLiberacao p;
        p.modo = 1;
        p.titulo = ativar ? u"Ativar Titulos Selecionados"_s : u"Cancelar Titulos Selecionados"_s;
        p.grupoInformado = u"Título"_s;
        p.textoInformado = QString::number(sel.size());
        if (!m_contexto.Dialogos().LiberaDesconto(p).ok)
            return;
        const std::optional<QString> motivo =
            perguntar(ativar ? u"Motivo da Ativação"_s : u"Motivo de Cancelamento"_s, u"Informe aqui:"_s, QString());
        // An unanswered question and a blank reason both stop the action, each with its own
        // message: the first says that the user gave up, the second asks for a reason.
        if (!motivo || motivo->trimmed().isEmpty()) {
            MensagemOK(!motivo ? u"\rOperação abortada pelo usuário!"_s
                       : ativar ? u"\rPara seu maior controle, informe o motivo da ativação!"_s
                                : u"\rPara seu maior controle, informe o motivo do cancelamento!"_s);
            DBGrid1->setFocus();
            return;
        }
        depoisDoLote(acoes().CancelarOuAtivar(sel, ativar ? AcaoNoTitulo::Ativar : AcaoNoTitulo::Cancelar, *motivo),
                     ativar ? u"Títulos ativados com sucesso!"_s : u"Títulos cancelados com sucesso!"_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// The common path of F3 and F4: ask, confirm, apply to the marked rows, report. `acao` chooses
// between a percentage and a new amount; both are passed as Currency, which is what lets one
// pointer type serve the two.
void Tf_ConsRelCtaRec::reajuste(const QString &titulo, const QString &rotulo, const QString &caixa,
                                 ResultadoDoLote (AcoesNosTitulos::*acao)(const QList<TituloSelecionado> &, Currency))
{
    // The label stands for the right to readjust, as showEvent() sets it. isVisible() also takes
    // in the page the label sits on, so with another tab in front the keys do nothing even for a
    // user who has the right.
    if (!lbReajuste->isVisible())
        return;
    const std::optional<QString> t = perguntar(titulo, rotulo, QString());
    if (!t || t->trimmed().isEmpty())
        return;
    try {
        // The blank answer was turned away above, so `v` is read without another test. A text that
        // is no number raises an Error before the confirmation is asked.
        const std::optional<Currency> v = LerDinheiro(*t, caixa);
        if (MensagemSimNao(u"Deseja alterar todos itens selecionados para o novo valor reajustado?"_s) != 1)
            return;
        AcoesNosTitulos a = acoes();
        depoisDoLote((a.*acao)(selecionados(), *v), u"Concluído!"_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_ConsRelCtaRec::Reajustar()
{
    reajuste(u"Qual o Percentual de Reajuste?"_s, u"Informe aquí o percentual de reajuste: "_s,
             u"Percentual de Reajuste"_s, &AcoesNosTitulos::Reajustar);
}

void Tf_ConsRelCtaRec::NovoValor()
{
    reajuste(u"Qual o novo dos titulos selecionados?"_s, u"Informe aquí o novo valor: "_s, u"Novo valor"_s,
             &AcoesNosTitulos::NovoValor);
}

void Tf_ConsRelCtaRec::TrocarPortador()
{
    // Works on a batch only: with fewer than two marked rows it stops before asking anything, and
    // it does not fall back to the current row as altering and cancelling do.
    const QList<TituloSelecionado> sel = selecionados();
    if (sel.size() < 2) {
        MensagemOK(u"Selecione mais de 01 registro..."_s);
        return;
    }
    try {
        // Refused before the carrier is looked up and confirmed.
        m_contexto.Direitos().exigir(DireitosDaConsulta::Alterar, u"alterar o portador de títulos a receber"_s);
        shell::PedidoDeConsulta p;
        p.tabela = u"t_bco"_s;
        p.campos = {u"deban"_s, u"cdban"_s};
        p.titulos = {u"Descrição"_s, u"Código"_s};
        p.campoRetorno = u"cdban"_s;
        p.filtros << shell::FiltroDaConsulta{u"conta"_s, shell::FiltroDaConsulta::Operador::Diferente, u""_s};
        // Closing the search without choosing gives an empty code, and the step ends quietly
        // there; without this test toInt() would turn it into carrier 0.
        const QString escolhido = m_contexto.Dialogos().Consultar(p).valor.trimmed();
        if (escolhido.isEmpty())
            return;
        if (MensagemSimNao(u"Deseja alterar todos titulos selecionados para um determinado portador?"_s) != 1)
            return;
        depoisDoLote(acoes().TrocarPortador(sel, escolhido.toInt()), u"Concluído!"_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_ConsRelCtaRec::MostrarCancelamento()
{
    // Shows what was read with the row, without going back to the database. It checks the status
    // itself, although the Space key leads here only while the cancellation hint is visible.
    const int r = linhaCorrente();
    if (r < 0 || m_linhas[r].statit != u"C"_s)
        return;
    const LinhaDaConsulta &l = m_linhas[r];
    MensagemOK(QStringList{QString(34, u' ') + u"DADOS DO CANCELAMENTO"_s + QString(12, u' '), QString(52, u'='),
                           u"DATA....: "_s + dia(l.dtsta.date(), u"dd/MM/yyyy"_s), u"USUARIO.: "_s + l.ususta,
                           u"OBSERV..: "_s + l.obstit, u" "_s}
                   .join(u'\r'));
}

void Tf_ConsRelCtaRec::ItsNFSClick()
{
    const int r = linhaCorrente();
    if (r < 0)
        return;
    abrirTela(u"Tf_itnfs"_s, u"Itens da Nota Fiscal"_s,
              {{u"empnf"_s, m_linhas[r].empnf},
               {u"codnf"_s, m_linhas[r].codnf},
               {u"modelo"_s, m_linhas[r].modelo},
               {u"nota"_s, m_linhas[r].numnf + u" - "_s + m_linhas[r].cliente}});
}

QMenu *Tf_ConsRelCtaRec::MenuDaGrade()
{
    auto *m = new QMenu(this);
    // A new menu is built for each right click, and popup() returns at once, so the menu has to
    // delete itself when it closes. Without this one menu per click would pile up until the screen
    // is destroyed.
    m->setAttribute(Qt::WA_DeleteOnClose);
    // Starts the search over from one row. By title, its number goes into "Título" and the
    // customer is emptied; by customer, the other way round. Period, value range, invoice, "Nosso
    // Núm" and four combos are reset too, so that the remaining titles are not hidden by old
    // filters, and one query runs at the end.
    const auto porLinha = [this](bool porTitulo) {
        const int r = linhaCorrente();
        if (r < 0)
            return;
        const LinhaDaConsulta l = m_linhas[r];
        tit->setText(porTitulo ? QString::number(l.nrtit) : QString());
        Edit1->blockSignals(true);
        Edit1->setText(porTitulo ? QString() : QString::number(l.codcli));
        Edit1->blockSignals(false);
        ini->clear();
        fin->clear();
        vlini->setText(u"0,00"_s);
        vlfin->setText(u"9999999,99"_s);
        for (QLineEdit *c : {nosso, nota})
            c->clear();
        for (QComboBox *c : {cbemp, cbven, cbban, cbconta})
            c->setCurrentIndex(0);
        BitBtn1Click();
    };
    m->addAction(u"Pelo Título"_s, this, [porLinha] { porLinha(true); });
    m->addAction(u"Pelo Cliente"_s, this, [porLinha] { porLinha(false); });
    if (m_contexto.ItemVisivel(u"Clientes1"_s))
        m->addAction(u"Cadastro de Clientes"_s, this,
                     [this] { abrirTela(u"Tf_cadcli"_s, u"Cadastro de Clientes"_s, {{u"Tag"_s, 1}}); });
    // The button's state stands for the right to alter, set by habilitarPelosDireitos(); users
    // without it do not see the item. The right is passed again when the screen is created, and an
    // Error there skips the reload.
    if (BitBtn7->isEnabled())
        m->addAction(u"Incluir Título a Receber"_s, this, [this] {
            try {
                shell::CriarTelaDoPasso<TF_IncReceber>(m_contexto, DireitosDaConsulta::Alterar,
                                                       u"alterar títulos a receber"_s, m_contexto, this)
                    ->exec();
            } catch (const Error &e) {
                MensagemDoErro(e);
                return;
            }
            BitBtn1Click();
        });
    return m;
}

// Serves the customer box and the seven grids. True means that the key was dealt with and the
// widget never sees it; what is not wanted goes on to QDialog. F2 on the title list is let through
// on purpose, since that is the key that opens a cell.
bool Tf_ConsRelCtaRec::eventFilter(QObject *o, QEvent *e)
{
    if (o == Edit1 && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F2) {
        const QString c = PesquisarCliente(m_contexto);
        if (!c.isEmpty()) {
            Edit1->setText(c);
            Edit1->setFocus();
        }
        return true;
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto *k = static_cast<QKeyEvent *>(e);
    const QString letra = k->text();
    // A single letter counts as a search. Digits, arrows and function keys have no such text and
    // go on to the key tests below.
    const bool eLetra = letra.size() == 1 && letra.at(0).isLetter();
    // A letter moves to the first row of a customer starting with it, on the
    // grid it was typed on. A summary tab's load closes the title list, so a
    // summary grid moves only its own row (one with a "Cliente" column). The
    // title list is read a page at a time, so the pages not read yet are
    // searched too before giving up.
    const auto pularParaOCliente = [this, &letra](QTableWidget *grade) {
        if (grade == DBGrid1) {
            for (int r = 0;; ++r) {
                // Reaching the end of the rows read asks the pager for the next page. If the list
                // did not grow the search stops, as it would otherwise ask for ever. If it did,
                // row `r` now exists and is tested like the others. The pager also paints the new
                // rows, so the cell is there to be chosen.
                if (r == m_linhas.size()) {
                    if (!m_paginas.haMais())
                        return;
                    m_paginas.carregarMais();
                    if (r == m_linhas.size())
                        return;
                }
                if (m_linhas[r].cliente.startsWith(letra, Qt::CaseInsensitive)) {
                    DBGrid1->setCurrentCell(r, CCliente);
                    return;
                }
            }
        }
        // The column is found by its header text, which has to be exactly "Cliente". Of the
        // summary grids only the customers' one has it: "Nº Clientes" on the daily tab does not
        // match, and on the others a letter is taken but moves nothing.
        for (int c = 0; c < grade->columnCount(); ++c) {
            const QTableWidgetItem *h = grade->horizontalHeaderItem(c);
            if (!h || h->text() != u"Cliente"_s)
                continue;
            for (int r = 0; r < grade->rowCount(); ++r)
                if (const QTableWidgetItem *i = grade->item(r, c); i && i->text().startsWith(letra, Qt::CaseInsensitive)) {
                    grade->setCurrentCell(r, c);
                    return;
                }
            return;
        }
    };
    if (o == gridVen || o == gridMes || o == gridDia || o == gridCli || o == gridPor) {
        auto *grade = static_cast<QTableWidget *>(o);
        if (eLetra) {
            pularParaOCliente(grade);
            return true;
        }
        // Enter settles as on the title list, which tells the user that
        // settling is done from the titles.
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
            return QDialog::eventFilter(o, e);
        if (BitBtn5->isEnabled())
            BitBtn5Click();
        return true;
    }
    if (o != DBGrid1 && o != gridTC)
        return QDialog::eventFilter(o, e);
    // Shared by the title list and the titles-and-cheques grid. On the latter F3 and F4 stop at
    // the hidden label in reajuste(), and F8 finds no marked titles, because loading that tab
    // closed the title list.
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (BitBtn5->isEnabled())
            BitBtn5Click();
        return true;
    case Qt::Key_F3:
        Reajustar();
        return true;
    case Qt::Key_F4:
        NovoValor();
        return true;
    case Qt::Key_F8:
        TrocarPortador();
        return true;
    case Qt::Key_Space:
        // Space is taken only when the current title is cancelled, which is when the hint is
        // visible. Otherwise it goes on to the grid and keeps its usual effect there.
        if (o == DBGrid1 && lbCancelamento->isVisible()) {
            MostrarCancelamento();
            return true;
        }
        break;
    default:
        break;
    }
    if (eLetra) {
        if (o == DBGrid1) {
            pularParaOCliente(DBGrid1);
        } else {
            // Rows of m_tc and of the grid run in parallel, so the index found in one is the row
            // to go to in the other. This list was read whole, and there are no further pages to
            // fetch.
            for (int r = 0; r < m_tc.linhas.size(); ++r)
                if (m_tc.linhas[r].decli.startsWith(letra, Qt::CaseInsensitive)) {
                    gridTC->setCurrentCell(r, 7);
                    break;
                }
        }
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// ---- Printing, receipts and mail -------------------------------------

QString Tf_ConsRelCtaRec::rotuloDaEmpresa()
{
    const int cdemp = cbemp->currentData().toInt();
    if (cdemp <= 0)
        return u"< TODAS >"_s;
    return ListasDaFinanca(m_contexto.DM().Conexao()).ApelidoDaEmpresa(cdemp).value_or(QString());
}

QString Tf_ConsRelCtaRec::periodo(const QString &separador) const
{
    return ini->text() + separador + fin->text();
}

// The first match wins: on the title list, grouping by due date comes before receipts, and
// receipts before the detailed report. The other tabs ignore those boxes and print what their last
// query left in m_tc or m_resumo.
void Tf_ConsRelCtaRec::BitBtn4Click()
{
    const int aba = PageControl1->currentIndex();
    if (aba == 0 && m_linhas.isEmpty()) {
        MensagemOK(u"Não há informação na Consulta para imprimir!"_s);
        return;
    }
    try {
        if (aba == 0 && chkAgrupaVencimento->isChecked()) {
            // The list holds just the pages scrolled to so far; the rest is read first, or the
            // report would end in the middle of the result.
            m_paginas.carregarTodas();
            const auto r = MontarRelatorioPorVencimento(m_linhas, periodo(u" a "_s));
            m_contexto.Dialogos().Visualizar(r->build(), u"Relatório..."_s);
            return;
        }
        if (aba == 0 && chkImprimerecibo->isChecked()) {
            reciboEmLote();
            return;
        }
        m_imprimindo = true;
        // Clears the flag on every way out of the block, the early return and an Error included.
        // Left set, it would stop linhaAtual() from ever refreshing the labels and the cancel
        // button again.
        struct Fim
        {
            bool &b;
            ~Fim() { b = false; }
        } fim{m_imprimindo};
        CabecalhoDeReceber c{rotuloDaEmpresa(), periodo(aba <= 1 ? u" - "_s : u" à "_s), m_contexto.Relogio().now(),
                             u"Sistema "_s + m_contexto.NomeDoSistema()};
        std::unique_ptr<report::Report> r;
        if (aba == 0) {
            // The detailed report goes to "Relatorio.pdf" beside the program
            // and opens in the desktop's viewer.
            m_paginas.carregarTodas();
            // m_totais, not the query's totals: rows taken off by hand are missing from m_linhas
            // as well, so lines and totals of the report agree.
            AbrirRelatorioPdf(MontarRelatorioDetalhado(m_linhas, m_totais, m_filtro.ordem, detalhe->isChecked(), c)->build());
            return;
        }
        if (aba == 1) {
            // m_base is set only once the title list has been loaded. When it has not been, the
            // date of the clock takes its place for the totals per carrier.
            r = MontarRelatorioSimplificado(m_tc, TotaisPorPortador(m_contexto.DM().Conexao(), m_filtro, m_base.isValid() ? m_base : m_contexto.Relogio().now().date()), c);
        } else {
            r = MontarRelatorioDeResumo(m_resumo, c);
        }
        m_contexto.Dialogos().Visualizar(r->build(), u"Relatório..."_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_ConsRelCtaRec::BitBtn9Click()
{
    const QTableWidget *g = gradeDaAba();
    QList<int> colunas;
    for (int c = 0; c < g->columnCount(); ++c)
        colunas << c;
    m_contexto.Dialogos().ExportarDados(*g->model(), colunas);
}

void Tf_ConsRelCtaRec::ImprimirRecibo(const LinhaDaConsulta &l)
{
    const QDate hoje = m_contexto.Relogio().now().date();
    bool ok = false;
    // The item's text is the bare company number, as showEvent() filled it. With nothing to choose
    // from the text is empty, the conversion fails, and the Error comes before a receipt number
    // has been used up.
    const int empcad = cbempcad->currentText().toInt(&ok);
    if (!ok)
        throw Error(u"Escolha em \"Cadastro\" a empresa dos clientes."_s);
    TT_RECIBO r;
    PreencherReciboDoTitulo(r, l, m_contexto.EmpresaAtual().CDEMP(), empcad, m_contexto.UsuarioAtual().CDUSU(), hoje);
    // The number has to be in the receipt before the two steps below, because both the PDF and the
    // printed copy are made from `r`.
    r.SetRECNO(m_contexto.DM().GerarRecibo(r));
    const bool assina = m_contexto.ConfigAtual().ASSINATURADIGITAL().trimmed() == u"S"_s;
    const QStringList meses = NomesDosMeses();
    // Year, day and month are those of the title's due date; today's date went into the receipt
    // itself above.
    const auto a = quint16(l.ventit.year()), d = quint16(l.ventit.day()), m = quint16(l.ventit.month());
    // The receipt's file, one per customer and month, in "Recibos".
    const QString pasta = QDir(VendrixHome::path()).filePath(u"Recibos"_s);
    // mkpath() also succeeds when the folder already exists, so false means that it really could
    // not be made. Stopping here leaves the batch to offer the receipt by hand.
    if (!QDir().mkpath(pasta))
        throw Error(u"Não foi possível criar a pasta %1."_s.arg(pasta));
    // reciboEmLote() takes the attachment from this member after the call. If writing or printing
    // fails later on, it clears the member, so a path left here by a failed receipt is not mailed.
    m_ultimoArquivoDeRecibo = QDir(pasta).filePath(NomeDoArquivoDoRecibo(l.decli, l.ventit));
    report::writePdf(devices::TReciboEmRelatorio::Montar(m_contexto.EmpresaAtual(), false, assina, false, r, a, d, m, meses),
                     m_ultimoArquivoDeRecibo);
    m_contexto.DM().ImprimirRecibo(false, true, assina, false, r, a, d, m, meses);
}

// Works out which account sends the receipts, or gives no value when there is none to use. It runs
// on the screen's thread before the worker starts, because it reads the database and may open a
// dialog. Whatever Error occurs also ends in no value, and the caller then reports the mails as
// not sent.
std::optional<Tf_ConsRelCtaRec::ContaDosRecibos> Tf_ConsRelCtaRec::ContaDeEnvioDosRecibos()
{
    try {
        Session &s = m_contexto.DM().Conexao();
        QString emailemp, senha, apelido, deemp;
        // A company without a sender on record leaves the four texts empty, and RemetentePadrao()
        // decides from that.
        if (const std::optional<RemetenteDaEmpresa> r = ListasDaFinanca(s).Remetente(m_contexto.EmpresaAtual().CDEMP())) {
            emailemp = r->email;
            senha = SecretBox::decrypt(r->senhaCifrada);
            apelido = r->apelido;
            deemp = r->deemp;
        }
        ContaDosRecibos c;
        c.remetente = RemetentePadrao(emailemp, senha);
        if (!c.remetente.daEmpresa) {
            // No password of the company's own: the clerk may type the
            // account in "Autenticação" (mode 4); closing it keeps the default.
            QString login = emailemp, digitada;
            try {
                if (m_contexto.Dialogos().AutenticarEnvio(4, login, digitada)) {
                    c.remetente.login = login;
                    c.remetente.senha = digitada;
                }
            } catch (const Error &) {
            }
        }
        c.conta = ContaDeEnvio(c.remetente);
        // Without a server or a user no mail could leave, so this is settled once here rather than
        // failing mail by mail in the worker.
        if (c.conta.servidor.isEmpty() || c.conta.usuario.isEmpty())
            return std::nullopt;
        c.apelido = apelido;
        c.deemp = deemp;
        using C = ConfiguracaoDoEmailDeRecibos;
        c.ca = C::declaration(C::CaDoServidor).text();
        return c;
    } catch (const Error &) {
        return std::nullopt;
    }
}

// Makes a receipt for each listed title, then mails those whose customer has an address. The
// receipts come first, on the screen's thread, since they print and may open a dialog; the mails
// follow on a worker. A title that fails does not stop the others, and either way the run ends in
// concluir(), which reports the failures and emits the signal.
void Tf_ConsRelCtaRec::reciboEmLote()
{
    m_paginas.carregarTodas();
    // Two steps per title, one for the receipt and one for its mail. Titles without a mail leave
    // their second step unused: 10 titles with 6 mails end at 16 of 20, and concluir() hides the
    // bar.
    progresso->setMaximum(int(2 * m_linhas.size()));
    progresso->setValue(0);
    progresso->show();
    // Copies of the row and of its file path, so the worker does not depend on m_linhas, which a
    // new query may replace while the mails are still going out.
    struct Envio
    {
        LinhaDaConsulta linha;
        QString arquivo;
    };
    QList<Envio> envios;
    QStringList semEmail;
    const auto semEnvio = [](const LinhaDaConsulta &l) { return l.decli + u" ("_s + l.emailcli.trimmed() + u")"_s; };
    for (const LinhaDaConsulta &l : std::as_const(m_linhas)) {
        try {
            ImprimirRecibo(l);
        } catch (const Error &) {
            // The receipt by hand for this title; the run goes on.
            m_ultimoArquivoDeRecibo.clear();
            shell::DadosDoNovoRecibo dados;
            dados.decli = l.decli;
            // Title 123, sequence 2, due in March 2024, reads "REF PAGAMENTO TITULO NR. 123/2  DO
            // MÊS DE 03/2024".
            dados.ref1 = u"REF PAGAMENTO TITULO NR. %1/%2  DO MÊS DE %3/%4"_s.arg(l.nrtit)
                             .arg(l.seqtit)
                             .arg(l.ventit.month(), 2, 10, QChar(u'0'))
                             .arg(l.ventit.year());
            dados.ref2 = l.decta;
            dados.cnpjcpf = l.cnpjcpf;
            dados.valor = l.valtit;
            if (std::unique_ptr<QWidget> w = shell::NovoReciboPreenchido(m_contexto, this, dados)) {
                if (auto *d = qobject_cast<QDialog *>(w.get()))
                    d->exec();
            }
        }
        // A customer without an address is neither mailed nor counted as a failure. One with an
        // address but without a file, because the receipt had to be made by hand, is listed among
        // the mails that did not go.
        if (!l.emailcli.trimmed().isEmpty()) {
            if (m_ultimoArquivoDeRecibo.isEmpty())
                semEmail << semEnvio(l);
            else
                envios << Envio{l, m_ultimoArquivoDeRecibo};
        }
        progresso->setValue(progresso->value() + 1);
    }
    // The single ending of a run, with or without a worker: hide the bar, tell the user, emit the
    // signal. `falhas` holds the mails not sent, as "name (address)".
    const auto concluir = [this](const QStringList &falhas) {
        progresso->hide();
        QString texto = u"Processo Concluído!"_s;
        if (!falhas.isEmpty())
            texto += u"\r\r%1 e-mail(s) não puderam ser enviados: %2.\rVerifique as configurações da conta de envio."_s
                         .arg(falhas.size())
                         .arg(falhas.join(u", "_s));
        MensagemOK(texto);
        Q_EMIT reciboEmLoteConcluido();
    };
    // The account is looked up, and perhaps asked of the user, only when there is something to
    // send. Without mails or without an account no worker starts; the mails waiting are then added
    // to the failures.
    const std::optional<ContaDosRecibos> conta = envios.isEmpty() ? std::nullopt : ContaDeEnvioDosRecibos();
    if (!conta) {
        for (const Envio &e : envios)
            semEmail << semEnvio(e.linha);
        concluir(semEmail);
        return;
    }
    // The mails go on a worker: a slow server must not hold the screen.
    const QString sistema = m_contexto.NomeDoSistema();
    // The worker passes this pointer on without reading it. It is tested in the lambda that runs
    // on the screen's thread, where the widget is also destroyed, so the test and the use cannot
    // be split by its deletion.
    QPointer<Tf_ConsRelCtaRec> tela(this);
    auto *vigia = new QFutureWatcher<QStringList>(this);
    // Connected before setFuture() below, so that even a very quick run is not missed. The handler
    // runs on the screen's thread, which the message box needs, and puts the titles without a file
    // ahead of the mails that failed.
    connect(vigia, &QFutureWatcher<QStringList>::finished, this, [vigia, concluir, semEmail] {
        QStringList falhas = semEmail;
        falhas << vigia->result();
        vigia->deleteLater();
        concluir(falhas);
    });
    // Everything is captured by value: mails, account, texts and the small formatting function.
    // The worker thus reads no member of the screen, which goes on being used meanwhile.
    m_envioDosRecibos = QtConcurrent::run([envios, c = *conta, sistema, tela, semEnvio] {
        QStringList falhas;
        for (const Envio &e : envios) {
            try {
                // Each mail has its own sender and its own try, so a refused address or a dropped
                // connection costs that one mail and the loop goes on.
                TEnviadorDeEmail(c.conta, c.ca)
                    .Enviar(MensagemDoRecibo(e.linha, c.apelido, c.deemp, sistema, c.remetente.login, e.arquivo));
            } catch (const std::exception &) {
                falhas << semEnvio(e.linha);
            }
            // Widgets may be touched only from the main thread, so the step of the bar is queued
            // to the application object. It counts the mail as tried, whether or not it was sent.
            QMetaObject::invokeMethod(
                qApp,
                [tela] {
                    if (tela)
                        tela->progresso->setValue(tela->progresso->value() + 1);
                },
                Qt::QueuedConnection);
        }
        return falhas;
    });
    vigia->setFuture(m_envioDosRecibos);
}

} // namespace vx::finance::forms
