/*
 * Shows a customer's register, orders, titles, cheques and balance entries in a tabbed dialog, and
 * lets the caller take one order back for import. The customer comes either through execute or
 * through dynamic properties read by exec; both load the register before the window opens, and
 * showEvent then finishes the setup and lists today's orders. The order list is reloaded by "OK",
 * by a header click or by the 60-day question, while the three later pages are read together
 * whenever one of them is entered. The grids mirror the lists kept in the members row by row, so
 * actions find their order by the current row. Accepting or rejecting ends in done, which settles
 * unsaved edits of the register first.
 */
#include "sales/forms/TF_Info_cli.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/report/Context.h"
#include "core/report/DataSource.h"
#include "core/report/Fonte.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/ImpressaoDeTexto.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "sales/forms/ComunsDaExpedicao.h"
#include "sales/forms/DialogosDePagamentoDoPedido.h"
#include "sales/forms/TelasDaExpedicao.h"
#include "sales/forms/Tf_EndeEntPed.h"
#include "sales/orders/printouts/PedidoGrafico.h"
#include "sales/orders/printouts/SegundaViaTroca.h"
#include "sales/orders/printouts/TextoDasImpressoes.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextStream>
#include <QVBoxLayout>

namespace vx::sales {

using namespace Qt::StringLiterals;
using namespace pedidos;

namespace {

// The rights are asked for by these exact texts in showEvent, so their spelling must stay as it
// is.
const QString DireitoDeReimpressao = u"PedidodeVendasReimpressao1"_s;
const QString DireitoDeAlterarEndereco = u"AlteraroendereodoCliente1"_s;

// Two-digit year for the grids: 5 March 2024 gives "05/03/24". An invalid date gives an empty
// cell.
QString dataCurta(const QDateTime &d) { return d.isValid() ? d.toString(u"dd/MM/yy"_s) : QString(); }
QString dataLonga(const QDateTime &d) { return d.isValid() ? d.toString(u"dd/MM/yyyy"_s) : QString(); }

// A date box: empty, or a date "dd/mm/aaaa".
QLineEdit *caixaDeData(QWidget *dono, const char *nome)
{
    auto *e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    e->setPlaceholderText(u"dd/mm/aaaa"_s);
    e->setMaxLength(10);
    return e;
}

// Empty: no bound; a text that is not a date raises the conversion error.
QDate dataDaCaixa(const QLineEdit *e)
{
    const QString t = e->text().trimmed();
    if (t.isEmpty())
        return {};
    // A well-formed date that does not exist, such as "31/02/2024", is refused too. Callers run
    // this inside a try, so the user sees the text that failed.
    const QDate d = QDate::fromString(t, u"dd/MM/yyyy"_s);
    if (!d.isValid())
        throw Error(u"'%1' não é uma data válida"_s.arg(t));
    return d;
}

// Must run after preencher, since cells without an item are skipped. An invalid colour, the
// default QColor(), leaves the text in the grid's own colour.
void pintarLinha(QTableWidget *g, int linha, const QColor &cor, bool negrito)
{
    for (int c = 0; c < g->columnCount(); ++c)
        if (QTableWidgetItem *i = g->item(linha, c)) {
            if (cor.isValid())
                i->setForeground(cor);
            QFont f = i->font();
            f.setBold(negrito);
            i->setFont(f);
        }
}

// The values go to columns 0, 1, 2 and so on, so their order must match the grid's titles;
// aDireita holds the column indexes to align right. setItem replaces and deletes the former item,
// so a reload carries over no old colour or bold.
void preencher(QTableWidget *g, int linha, const QStringList &valores, const QList<int> &aDireita = {})
{
    for (int c = 0; c < valores.size(); ++c)
        g->setItem(linha, c, CelulaDaGrade(valores[c], aDireita.contains(c) ? Qt::AlignRight | Qt::AlignVCenter
                                                                           : Qt::AlignLeft | Qt::AlignVCenter));
}

QLabel *rotuloDeValor(QWidget *dono, const char *nome)
{
    auto *l = new QLabel(u"0,00"_s, dono);
    l->setObjectName(QString::fromLatin1(nome));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// A row of captioned totals under a grid, each starting at "0,00".
QList<QLabel *> linhaDeTotais(QWidget *dono, QBoxLayout *raiz, const QList<std::pair<const char *, QString>> &totais)
{
    // The labels come back in the order of totais, and the callers pick them by index, so a total
    // inserted in the middle shifts the ones after it.
    auto *linha = new QHBoxLayout;
    QList<QLabel *> rotulos;
    for (const auto &[nome, titulo] : totais) {
        linha->addWidget(new QLabel(titulo, dono));
        rotulos << rotuloDeValor(dono, nome);
        linha->addWidget(rotulos.last());
    }
    raiz->addLayout(linha);
    return rotulos;
}

// The colour is only a sample of the one the rows get; it has to be kept equal to the colours set
// where the grid is filled.
QLabel *legenda(QWidget *dono, const QString &texto, const QColor &cor)
{
    auto *l = new QLabel(texto, dono);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
    return l;
}

// The orders grid's columns and the field each sorts by.
struct ColunaDosPedidos
{
    // titulo is read as UTF-8 because of its accents; campo is plain ASCII. An empty campo marks a
    // column that cannot be sorted by.
    const char *titulo, *campo;
};
// The position here is the grid column: it is the index a header click delivers and the order in
// which preencherPedidos lists its values. Change the three together.
const ColunaDosPedidos ColunasDosPedidos[] = {
    {"Emp", ""},          {"Emissão", "emisven_v"}, {"Pedido", "nrven_v"},   {"Nota", "nrnfven_v"},
    {"Total Prod.", "totpro_v"}, {"Desconto", "vdesc_v"}, {"Total", "totven_v"}, {"Pagamento", "defpg"},
    {"ST", "status_v"},   {"Dta Status", "dtstat_v"}, {"Usuário", "codusu_v"}, {"Vendedor", "deven"},
};

} // namespace

TF_Info_cli::TF_Info_cli(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"F_Info_cli"_s);
    setWindowTitle(u"Informações Gerais"_s);
    AplicarFundoDoTema(this, contexto);
    auto *raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    raiz->addWidget(PageControl1, 1);
    const auto pagina = [this](const QString &titulo) {
        auto *w = new QWidget(PageControl1);
        PageControl1->addTab(w, titulo);
        return w;
    };
    // The order of the pages is relied on elsewhere: showEvent selects 0 or 1, paginaMudou loads
    // for indexes above 1, and eventFilter recognises the register's fields by page 0.
    montarCadastro(pagina(u"Dados Cadastrais"_s));
    montarPedidos(pagina(u"Pedidos"_s));
    montarTitulos(pagina(u"Títulos"_s));
    montarCheques(pagina(u"Cheques"_s));
    montarSaldos(pagina(u"Saldos"_s));
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    btFechar = new QPushButton(u"Fechar"_s, this);
    btFechar->setObjectName(u"btFechar"_s);
    // Push buttons in a QDialog are auto-default, so without this Enter in a field could press one
    // of them.
    btFechar->setAutoDefault(false);
    rodape->addWidget(btFechar);
    raiz->addLayout(rodape);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    // Connected after the pages exist, because adding the first tab already emits currentChanged.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TF_Info_cli::paginaMudou);
    resize(900, 560);
}

TF_Info_cli::~TF_Info_cli() = default;

void TF_Info_cli::montarCadastro(QWidget *w)
{
    auto *grade = new QGridLayout(w);
    // Each logical column takes two grid columns, caption and field: coluna 2 puts the caption in
    // 4 and the field in 5. largura counts grid columns, so a field at coluna 0 with largura 3
    // covers 1 to 3 and leaves 4 and 5 free for another pair.
    const auto campo = [&](const char *nome, const QString &rotulo, int linha, int coluna, int largura = 1) {
        auto *e = new QLineEdit(w);
        e->setObjectName(QString::fromLatin1(nome));
        // Fields start read-only; showEvent opens the ones that can be stored when the user has
        // the right.
        e->setReadOnly(true);
        grade->addWidget(new QLabel(rotulo, w), linha, coluna * 2);
        grade->addWidget(e, linha, coluna * 2 + 1, 1, largura);
        // Needed for Esc in these fields, which eventFilter handles itself.
        e->installEventFilter(this);
        // Enter in the register's fields moves to the next field.
        ui::TeclasDaTela::de(this).enterAvanca({e});
        return e;
    };
    DBEdit2 = campo("DBEdit2", u"Endereço"_s, 0, 0, 3);
    DBEdit17 = campo("DBEdit17", u"Número"_s, 0, 2);
    DBEdit3 = campo("DBEdit3", u"Bairro"_s, 1, 0);
    DBEdit4 = campo("DBEdit4", u"CEP"_s, 1, 1);
    DBEdit5 = campo("DBEdit5", u"Cidade"_s, 2, 0);
    DBEdit6 = campo("DBEdit6", u"UF"_s, 2, 1);
    DBEdit7 = campo("DBEdit7", u"DDD"_s, 3, 0);
    DBEdit8 = campo("DBEdit8", u"Fone"_s, 3, 1);
    DBEdit9 = campo("DBEdit9", u"Fax"_s, 3, 2);
    DBEdit10 = campo("DBEdit10", u"E-mail"_s, 4, 0, 3);
    DBEdit11 = campo("DBEdit11", u"CNPJ/CPF"_s, 5, 0);
    DBEdit12 = campo("DBEdit12", u"I.E/RG"_s, 5, 1);
    DBEdit18 = campo("DBEdit18", u"Obs. 1"_s, 6, 0, 5);
    DBEdit19 = campo("DBEdit19", u"Obs. 2"_s, 7, 0, 5);
    DBEdit20 = campo("DBEdit20", u"Obs. 3"_s, 8, 0, 5);
    DBEdit13 = campo("DBEdit13", u"Obs. 4"_s, 9, 0, 5);
    DBEdit14 = campo("DBEdit14", u"Obs. 5"_s, 10, 0, 5);
    // Kept for the layout's numbering; the register has no further field here.
    DBEdit15 = new QLineEdit(w);
    DBEdit15->hide();
    DBEdit16 = new QLineEdit(w);
    DBEdit16->hide();
    BitBtnSalvar = new QPushButton(u"Salvar"_s, w);
    BitBtnSalvar->setObjectName(u"BitBtnSalvar"_s);
    BitBtnSalvar->setAutoDefault(false);
    grade->addWidget(BitBtnSalvar, 11, 5);
    grade->setRowStretch(12, 1);
    connect(BitBtnSalvar, &QPushButton::clicked, this, &TF_Info_cli::BitBtnSalvarClick);
}

void TF_Info_cli::montarPedidos(QWidget *w)
{
    auto *raiz = new QVBoxLayout(w);
    auto *periodo = new QHBoxLayout;
    pedini = caixaDeData(w, "pedini");
    pedfim = caixaDeData(w, "pedfim");
    nrped = new QLineEdit(w);
    nrped->setObjectName(u"nrped"_s);
    btOk = new QPushButton(u"OK"_s, w);
    btOk->setObjectName(u"btOk"_s);
    btOk->setAutoDefault(false);
    periodo->addWidget(new QLabel(u"Período"_s, w));
    periodo->addWidget(pedini);
    periodo->addWidget(new QLabel(u"até"_s, w));
    periodo->addWidget(pedfim);
    periodo->addWidget(new QLabel(u"Pedido Nº"_s, w));
    periodo->addWidget(nrped);
    periodo->addWidget(btOk);
    periodo->addStretch();
    raiz->addLayout(periodo);
    // eventFilter watches the focus of these boxes: leaving an empty initial date asks about the
    // period, entering the number clears both dates, and entering "OK" drops the chosen order.
    for (QWidget *c : {static_cast<QWidget *>(pedini), static_cast<QWidget *>(pedfim), static_cast<QWidget *>(nrped),
                       static_cast<QWidget *>(btOk)})
        c->installEventFilter(this);
    connect(btOk, &QPushButton::clicked, this, &TF_Info_cli::CarregarPedidos);
    // Enter in the period moves on; from the final date to "OK", on "OK" it loads.
    ui::TeclasDaTela::de(this)
        .enterAvanca({pedini, nrped})
        .enterFaz(pedfim,
                  [this] {
                      // The order number is jumped over on purpose, because the focus entering it
                      // would clear the period just typed.
                      btOk->setFocus();
                      return false;
                  })
        .enterFaz(btOk, [this] {
            CarregarPedidos();
            return false;
        });

    QStringList titulos;
    for (const ColunaDosPedidos &c : ColunasDosPedidos)
        titulos << QString::fromUtf8(c.titulo);
    DBGrid1 = GradeDaExpedicao(w, "DBGrid1", titulos);
    DBGrid1->installEventFilter(this);
    raiz->addWidget(DBGrid1, 1);
    // Sorting is done by a new query, not inside the grid, so that row r keeps showing
    // m_pedidos[r].
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        const QString campo = QString::fromLatin1(ColunasDosPedidos[coluna].campo);
        if (campo.isEmpty())
            return;
        OrdemConsulta = campo;
        CarregarPedidos();
    });
    // Follows the mouse and the keyboard alike, so the details below the grid belong to the
    // current order.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { linhaMudou(); });

    auto *detalhe = new QGridLayout;
    // The same pairing as on the register page: caption in coluna * 2, value in the column after
    // it.
    const auto rotulo = [&](const char *nome, const QString &titulo, int linha, int coluna) {
        auto *l = new QLabel(w);
        l->setObjectName(QString::fromLatin1(nome));
        detalhe->addWidget(new QLabel(titulo, w), linha, coluna * 2);
        detalhe->addWidget(l, linha, coluna * 2 + 1);
        return l;
    };
    lbNota = rotulo("lbNota", u"Nota Fiscal:"_s, 0, 0);
    lbTipoNf = rotulo("lbTipoNf", u"Tipo:"_s, 0, 1);
    lbCarga = rotulo("lbCarga", u"Carga:"_s, 0, 2);
    lbSaida = rotulo("lbSaida", u"Saída:"_s, 1, 0);
    lbConferente = rotulo("lbConferente", u"Conferente:"_s, 1, 1);
    lbMotorista = rotulo("lbMotorista", u"Motorista:"_s, 1, 2);
    ImgNota = new QLabel(u"NF"_s, w);
    ImgNota->setObjectName(u"ImgNota"_s);
    ImgNota->hide();
    detalhe->addWidget(ImgNota, 0, 6);
    raiz->addLayout(detalhe);

    auto *botoes = new QHBoxLayout;
    const auto botao = [&](const char *nome, const QString &texto) {
        auto *b = new QPushButton(texto, w);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        botoes->addWidget(b);
        return b;
    };
    btItens = botao("btItens", u"Itens"_s);
    btImportar = botao("btImportar", u"Importar para a venda..."_s);
    btReimpressao = botao("btReimpressao", u"Reimpressão"_s);
    btImprimir = botao("btImprimir", u"Imprimir"_s);
    btEndereco = botao("btEndereco", u"E"_s);
    btEndereco->setToolTip(u"Endereço de Entrega"_s);
    btPagamentos = botao("btPagamentos", u"Pagamentos Parciais"_s);
    cbOS = new QCheckBox(u"Ordem de Serviço"_s, w);
    cbOS->setObjectName(u"cbOS"_s);
    botoes->addWidget(cbOS);
    botoes->addStretch();
    // These colours repeat the ones in preencherPedidos. "Troca" is shown in black because an
    // exchange is told by bold text, not by a colour.
    botoes->addWidget(legenda(w, u"Aberto"_s, QColor(0, 128, 128)));
    botoes->addWidget(legenda(w, u"Normal (E)"_s, QColor(Qt::black)));
    botoes->addWidget(legenda(w, u"Cancelado"_s, QColor(Qt::gray)));
    botoes->addWidget(legenda(w, u"Agrupamento"_s, QColor(Qt::darkGreen)));
    botoes->addWidget(legenda(w, u"Troca"_s, QColor(Qt::black)));
    raiz->addLayout(botoes);
    connect(btItens, &QPushButton::clicked, this, &TF_Info_cli::ItensClick);
    connect(btImportar, &QPushButton::clicked, this, &TF_Info_cli::ImportarClick);
    connect(btReimpressao, &QPushButton::clicked, this, &TF_Info_cli::ReimpressaoClick);
    connect(btImprimir, &QPushButton::clicked, this, &TF_Info_cli::ImprimirClick);
    connect(btEndereco, &QPushButton::clicked, this, &TF_Info_cli::EnderecoClick);
    connect(btPagamentos, &QPushButton::clicked, this, &TF_Info_cli::PagamentosClick);
}

void TF_Info_cli::montarTitulos(QWidget *w)
{
    auto *raiz = new QVBoxLayout(w);
    DBGrid2 = GradeDaExpedicao(w, "DBGrid2",
                               {u"Portador"_s, u"Emp"_s, u"Título"_s, u"Seq"_s, u"Registro"_s, u"Valor"_s,
                                u"Vencimento"_s, u"Pago"_s, u"ST"_s, u"Dta Status"_s, u"Usuário"_s, u"NF"_s,
                                u"Dias"_s, u"Juros"_s, u"Multa"_s, u"Total"_s});
    DBGrid2->installEventFilter(this);
    raiz->addWidget(DBGrid2, 1);
    // The five labels are assigned by position just below; CarregarTitulosChequesESaldos fills
    // them.
    const QList<QLabel *> t = linhaDeTotais(w, raiz, {{"lbAVencer", u"A Vencer"_s}, {"lbVencidos", u"Vencidos"_s},
                                                      {"lbQuitados", u"Quitados"_s}, {"lbJurMul", u"Jur+Mul"_s},
                                                      {"lbTotal", u"Total"_s}});
    lbAVencer = t[0];
    lbVencidos = t[1];
    lbQuitados = t[2];
    lbJurMul = t[3];
    lbTotal = t[4];
}

void TF_Info_cli::montarCheques(QWidget *w)
{
    auto *raiz = new QVBoxLayout(w);
    DBGrid3 = GradeDaExpedicao(w, "DBGrid3",
                               {u"Emp"_s, u"Nome"_s, u"Pedido"_s, u"Emissão"_s, u"Banco"_s, u"Agência"_s,
                                u"Cheque"_s, u"Valor"_s, u"Vencimento"_s, u"ST"_s, u"Dias"_s});
    DBGrid3->installEventFilter(this);
    raiz->addWidget(DBGrid3, 1);
    auto *legendas = new QHBoxLayout;
    // Same colours as the status tests in CarregarTitulosChequesESaldos; a cheque with another
    // status keeps the default text colour.
    legendas->addWidget(legenda(w, u"Em Aberto"_s, QColor(Qt::black)));
    legendas->addWidget(legenda(w, u"Devolvidos"_s, QColor(Qt::red)));
    legendas->addWidget(legenda(w, u"Substituídos"_s, QColor(Qt::gray)));
    legendas->addWidget(legenda(w, u"Quitados"_s, QColor(Qt::blue)));
    legendas->addStretch();
    raiz->addLayout(legendas);
}

void TF_Info_cli::montarSaldos(QWidget *w)
{
    auto *raiz = new QVBoxLayout(w);
    DBGrid4 = GradeDaExpedicao(w, "DBGrid4", {u"Data"_s, u"Histórico"_s, u"Débito"_s, u"Crédito"_s, u"Bloqueado"_s,
                                              u"ST"_s, u"Usuário"_s});
    DBGrid4->installEventFilter(this);
    raiz->addWidget(DBGrid4, 1);
    const QList<QLabel *> t = linhaDeTotais(w, raiz, {{"lbDebitos", u"Débitos"_s}, {"lbCreditos", u"Créditos"_s},
                                                      {"lbSaldo", u"Saldo"_s}, {"lbBloqueado", u"Bloqueado"_s}});
    lbDebitos = t[0];
    lbCreditos = t[1];
    lbSaldo = t[2];
    lbBloqueado = t[3];
}

// A blank or non-numeric text gives 0.
int TF_Info_cli::cdcli() const { return Cliente.trimmed().toInt(); }
int TF_Info_cli::cdemp() const { return empcli.trimmed().toInt(); }

// Reads the customer named by Cliente and empcli. False means there is nothing to show: either the
// read raised an error, already displayed here, or no register was found, which is passed over in
// silence.
bool TF_Info_cli::carregarCliente()
{
    // Dropped first, so that a failed read does not leave the previous customer's register behind.
    m_cadastro.reset();
    try {
        m_cadastro = LerCadastroDoCliente(m_contexto.DM().Conexao(), cdcli(), cdemp());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
    if (!m_cadastro)
        return false;
    setWindowTitle(m_cadastro->decli);
    mostrarCadastro();
    // From here on exec does not read the properties again, and paginaMudou may load the later
    // pages.
    m_carregado = true;
    return true;
}

// The direct way in, with the customer as texts. The result tells only whether the dialog was
// shown, not how it was closed; an imported order is fetched with PedidoImportado.
bool TF_Info_cli::execute(const QString &cliente, const QString &empresa)
{
    pedini->clear();
    pedfim->clear();
    nrped->clear();
    Cliente = cliente;
    empcli = empresa;
    if (!carregarCliente())
        return false;
    // Calls the base version, as the override would be for callers that pass the customer in
    // properties.
    QDialog::exec();
    return true;
}

int TF_Info_cli::exec()
{
    // Opened by name: the caller handed the customer in the properties.
    if (!m_carregado) {
        // "importar" is turned into "tag" before the window opens, because showEvent decides by
        // "tag" whether the import button appears. Without the property an existing "tag" is left
        // alone.
        if (property("importar").isValid())
            setProperty("tag", property("importar").toBool() ? 1 : 0);
        Cliente = QString::number(property("cdcli").toInt());
        empcli = QString::number(property("cdemp").toInt());
        // The dialog is not opened at all when the customer cannot be loaded; the caller gets
        // Rejected.
        if (!carregarCliente())
            return QDialog::Rejected;
    }
    return QDialog::exec();
}

// Needs m_cadastro to hold a value. Besides the first display, done uses it to put the stored
// texts back after the user declines to save.
void TF_Info_cli::mostrarCadastro()
{
    const CadastroDoCliente &c = *m_cadastro;
    const std::pair<QLineEdit *, const QString *> campos[] = {
        {DBEdit2, &c.endcli}, {DBEdit3, &c.baicli}, {DBEdit4, &c.cepcli}, {DBEdit5, &c.cidcli},
        {DBEdit6, &c.estcli}, {DBEdit7, &c.dddcli}, {DBEdit8, &c.fonecli}, {DBEdit9, &c.faxcli},
        {DBEdit10, &c.emailcli}, {DBEdit11, &c.cnpj}, {DBEdit12, &c.insc}, {DBEdit17, &c.numcli},
        {DBEdit18, &c.obs1}, {DBEdit19, &c.obs2}, {DBEdit20, &c.obs3}, {DBEdit13, &c.obs4},
        {DBEdit14, &c.obs5}};
    for (const auto &[e, v] : campos)
        e->setText(*v);
}

// Collects what the register page would store. It needs m_cadastro to hold a value.
CadastroDoCliente TF_Info_cli::cadastroDaTela() const
{
    // Starting from the stored register keeps the fields that are not editable, such as cepcli,
    // cnpj and obs4, unchanged. The ten read below must match the ten that showEvent opens for
    // editing; a field missing here would lose its edits without notice.
    CadastroDoCliente c = *m_cadastro;
    c.endcli = DBEdit2->text();
    c.baicli = DBEdit3->text();
    c.cidcli = DBEdit5->text();
    c.estcli = DBEdit6->text();
    c.dddcli = DBEdit7->text();
    c.fonecli = DBEdit8->text();
    c.faxcli = DBEdit9->text();
    c.obs1 = DBEdit18->text();
    c.obs2 = DBEdit19->text();
    c.obs3 = DBEdit20->text();
    return c;
}

void TF_Info_cli::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!ui::AberturaDaJanela(e) || property("mostrada").toBool())
        return;
    // Marks the setup as done, so showing the same dialog object again keeps its dates, page and
    // list.
    setProperty("mostrada", true);
    ImgNota->hide();
    const int tag = property("tag").toInt();
    // Only a caller that set "tag" to 1 is offered the import.
    btImportar->setVisible(tag == 1);
    // The register page when the caller asks for it (an order import by a
    // long code), else the orders.
    PageControl1->setCurrentIndex(property("primeiraPagina").toBool() ? 0 : 1);
    btReimpressao->setEnabled(m_contexto.ItemHabilitado(DireitoDeReimpressao));
    const QString hoje = m_contexto.Relogio().now().date().toString(u"dd/MM/yyyy"_s);
    // Both dates are filled before the first listing below, which therefore covers just today's
    // orders.
    pedini->setText(hoje);
    pedfim->setText(hoje);
    // Only what "Salvar" stores may be edited, and only with the right.
    const bool altera = m_contexto.ItemHabilitado(DireitoDeAlterarEndereco) || m_contexto.ItemVisivel(DireitoDeAlterarEndereco);
    BitBtnSalvar->setEnabled(altera);
    // The same fields that cadastroDaTela reads back. Keep the two lists equal.
    for (QLineEdit *e : {DBEdit2, DBEdit3, DBEdit5, DBEdit6, DBEdit7, DBEdit8, DBEdit9, DBEdit18, DBEdit19, DBEdit20})
        e->setReadOnly(!altera);
    if (PageControl1->currentIndex() == 0 && altera && tag == 1)
        DBEdit2->setFocus();
    // Loaded explicitly, since paginaMudou does nothing for the orders page.
    if (PageControl1->currentIndex() == 1)
        CarregarPedidos();
}

// Reads the orders by number or by period, whichever the boxes give, and refills the grid. A date
// that cannot be converted raises its error before anything is read, so the list on screen stays
// as it was.
void TF_Info_cli::CarregarPedidos()
{
    FiltroDosPedidos f;
    f.cdcli = cdcli();
    f.empcli = cdemp();
    f.ordem = OrdemPeloCampo(OrdemConsulta);
    bool numero = false;
    // The whole text must be a number: "12a" or an empty box leaves numero false, and 0 or a
    // negative number fails the test below. In these cases the period is used.
    const qint64 pedido = nrped->text().trimmed().toLongLong(&numero);
    try {
        if (numero && pedido > 0) {
            f.nrped = pedido;
            // A number replaces the period, and the boxes are emptied so the screen shows which
            // filter was applied. The printed report takes its period from them too.
            pedini->clear();
            pedfim->clear();
        } else {
            // An empty box sets no limit on its side, so the period may be open at either end.
            f.inicio = dataDaCaixa(pedini);
            f.fim = dataDaCaixa(pedfim);
        }
        m_pedidos = ListarPedidosDoCliente(m_contexto.DM().Conexao(), f);
        // Titles are dropped here and read again when a later page is entered.
        m_titulos.clear();
        m_cheques = ChequesDoCliente(m_contexto.DM().Conexao(), f.cdcli, f.empcli, m_contexto.Relogio().now().date());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    preencherPedidos();
    // Puts the keyboard in the grid, where eventFilter answers F5 and Esc.
    DBGrid1->setFocus();
}

// Draws m_pedidos, one row for each order and in the same order, as pedidoAtual depends on it.
void TF_Info_cli::preencherPedidos()
{
    DBGrid1->setRowCount(int(m_pedidos.size()));
    for (int r = 0; r < m_pedidos.size(); ++r) {
        const PedidoDoCliente &p = m_pedidos[r];
        // Twelve values in the order of ColunasDosPedidos; order number, product total, discount
        // and total are aligned right.
        preencher(DBGrid1, r,
                  {QString::number(p.cdemp), dataCurta(p.emissao), QString::number(p.nrven), p.nrnfven,
                   DinheiroExibido(p.totpro), DinheiroExibido(p.vdesc), DinheiroExibido(p.totven), p.defpg, p.status,
                   dataCurta(p.dtstatus), p.usuario, p.deven},
                  {2, 4, 5, 6});
        // The later rules win.
        QColor cor;
        // Compared in upper case, so "a" counts as "A". An open order is red when restringe is "S"
        // and teal otherwise.
        const QString st = p.status.toUpper();
        if (p.restringe.toUpper() == u"S" && st == u"A")
            cor = Qt::red;
        if (st == u"C")
            cor = Qt::gray;
        if (p.restringe.toUpper() != u"S" && st == u"A")
            cor = QColor(0, 128, 128);
        // The comparison is between texts but amounts to newnrven > 0: "15" sorts after "0", "0"
        // is equal to it, and "-1" sorts before it because of the minus sign. Being last, this
        // colour covers the others, so a cancelled order with newnrven 15 is dark green, not gray.
        if (QString::number(p.newnrven) > u"0"_s)
            cor = Qt::darkGreen;
        pintarLinha(DBGrid1, r, cor, p.troca());
    }
    // Each column as wide as its title and texts, not the grid's default
    // width (twelve of them passed the dialog's and cut the longer texts).
    DBGrid1->resizeColumnsToContents();
    if (!m_pedidos.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
    // Called explicitly because currentCellChanged is not emitted when the current cell stays the
    // same, as in a reload with the first row already selected. With an empty list it blanks the
    // details.
    linhaMudou();
}

// Gives the order of the current row, or null when no row is current. The pointer leads into
// m_pedidos and is valid only until the list is loaded again.
const PedidoDoCliente *TF_Info_cli::pedidoAtual() const
{
    const int r = DBGrid1->currentRow();
    // The upper limit matters while the grid is being refilled, when its rows and the list may
    // differ in size for a moment.
    return r >= 0 && r < m_pedidos.size() ? &m_pedidos[r] : nullptr;
}

// With no current order every detail is blank and the "NF" mark is hidden.
void TF_Info_cli::linhaMudou()
{
    const PedidoDoCliente *p = pedidoAtual();
    ImgNota->setVisible(p && p->temNota());
    lbNota->setText(p ? p->numnf : QString());
    lbTipoNf->setText(p ? p->tiponf : QString());
    lbCarga->setText(p && p->nrcarga > 0 ? QString::number(p->nrcarga) : QString());
    // The hour is shown only next to a valid date; without one the whole label is blank.
    lbSaida->setText(p && p->saida.isValid() ? dataLonga(p->saida) + u" "_s + p->hrsaida : QString());
    lbConferente->setText(p ? p->conferente : QString());
    lbMotorista->setText(p ? p->motorista : QString());
}

void TF_Info_cli::paginaMudou(int pagina)
{
    // Indexes 2, 3 and 4 are titles, cheques and balances. Each change to one of them reads all
    // three again, so moving between them shows current data.
    if (pagina > 1 && m_carregado)
        CarregarTitulosChequesESaldos();
}

// All three lists are read before any grid is touched; an error in one of them shows the message
// and leaves the three grids as they were.
void TF_Info_cli::CarregarTitulosChequesESaldos()
{
    OrdemConsulta = u"2"_s;
    // One reading of the clock serves the titles, the cheques and the totals, so a load running
    // over midnight does not mix two days.
    const QDateTime agora = m_contexto.Relogio().now();
    try {
        Session &s = m_contexto.DM().Conexao();
        m_titulos = TitulosDoCliente(s, cdcli(), cdemp(), m_contexto.ConfigAtual().CODCONS(), agora);
        m_cheques = ChequesDoCliente(s, cdcli(), cdemp(), agora.date());
        m_saldos = SaldosDoCliente(s, cdcli(), cdemp());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    DBGrid2->setRowCount(int(m_titulos.size()));
    for (int r = 0; r < m_titulos.size(); ++r) {
        const TituloDoCliente &t = m_titulos[r];
        // Sixteen values in the order of the titles given in montarTitulos; the indexes on the
        // last line are the amounts and the days.
        preencher(DBGrid2, r,
                  {t.banco, QString::number(t.codemp), QString::number(t.nrtit), QString::number(t.seqtit),
                   dataCurta(t.registro), DinheiroExibido(t.valor), dataCurta(t.vencimento), DinheiroExibido(t.pago), t.status,
                   dataCurta(t.dtstatus), t.usuario, t.numnf, QString::number(t.dias), DinheiroExibido(t.valJuros),
                   DinheiroExibido(t.valMulta), DinheiroExibido(t.total)},
                  {5, 7, 12, 13, 14, 15});
        const QString st = t.status.toUpper();
        QColor cor;
        // The later tests win: a title with dias 12 and status "Q" is first red and ends blue, and
        // a cancelled one ends light gray whatever its days.
        if (t.dias > 0)
            cor = Qt::red;
        if (st == u"Q")
            cor = Qt::blue;
        if (st == u"C")
            cor = Qt::lightGray;
        pintarLinha(DBGrid2, r, cor, false);
    }
    DBGrid2->resizeColumnsToContents();
    // Uses the same day as the reading above, so the split into due and overdue agrees with the
    // rows.
    const TotaisDosTitulos tt = TotalizarTitulos(m_titulos, agora.date());
    lbAVencer->setText(DinheiroExibido(tt.aVencer));
    lbVencidos->setText(DinheiroExibido(tt.vencidos));
    lbQuitados->setText(DinheiroExibido(tt.quitados));
    lbJurMul->setText(DinheiroExibido(tt.jurosEMulta));
    lbTotal->setText(DinheiroExibido(tt.total()));

    DBGrid3->setRowCount(int(m_cheques.size()));
    for (int r = 0; r < m_cheques.size(); ++r) {
        const ChequeDoCliente &c = m_cheques[r];
        preencher(DBGrid3, r,
                  {QString::number(c.cdemp), c.nome, c.nrven, dataCurta(c.emissao), c.banco, c.agencia, c.nrcheque,
                   DinheiroExibido(c.valor), dataCurta(c.vencimento), c.status, QString::number(c.dias)},
                  {7, 10});
        const QString st = c.status.toUpper();
        QColor cor;
        // The status alone decides here; the days do not change a cheque's colour.
        if (st == u"D")
            cor = Qt::red;
        else if (st == u"Q")
            cor = Qt::blue;
        else if (st == u"S")
            cor = Qt::gray;
        pintarLinha(DBGrid3, r, cor, false);
    }
    DBGrid3->resizeColumnsToContents();

    DBGrid4->setRowCount(int(m_saldos.size()));
    for (int r = 0; r < m_saldos.size(); ++r) {
        const LancamentoDoCliente &l = m_saldos[r];
        // A zero becomes a blank cell, so each entry shows figures only in the columns where it
        // has an amount.
        const auto valor = [](Currency v) { return v.isZero() ? QString() : v.toString(2); };
        preencher(DBGrid4, r,
                  {dataCurta(l.data), l.historico, valor(l.debito()), valor(l.credito()), valor(l.bloqueado()),
                   l.status, l.usuario},
                  {2, 3, 4});
    }
    DBGrid4->resizeColumnsToContents();
    const TotaisDosSaldos ts = TotalizarSaldos(m_saldos);
    lbDebitos->setText(DinheiroExibido(ts.debitos));
    lbCreditos->setText(DinheiroExibido(ts.creditos));
    lbSaldo->setText(DinheiroExibido(ts.saldo()));
    lbBloqueado->setText(DinheiroExibido(ts.bloqueado));
}

// Runs when the focus leaves the initial date. An empty box would mean a query with no lower
// limit, so a period of 60 days is offered; a "no" leaves the box empty.
void TF_Info_cli::sairDaDataInicial()
{
    if (!pedini->text().trimmed().isEmpty() || m_perguntando)
        return;
    // The message box itself moves the focus and could bring another FocusOut to the same field;
    // the flag keeps the question from being asked again while it is open.
    m_perguntando = true;
    const bool sim = MensagemSimNao(u"Sem a data inicial, essa consulta pode sobrecarregar o seu servidor. Consultar no "
                                    "período de 60 dias?"_s) == 1;
    m_perguntando = false;
    if (!sim)
        return;
    // Counts back from the final date typed, or from today when that box is empty. A text that is
    // not a date stops here with its message.
    QDate fim;
    try {
        fim = dataDaCaixa(pedfim);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (!fim.isValid())
        fim = m_contexto.Relogio().now().date();
    // With "31/03/2024" as the final date the initial one becomes "31/01/2024". An empty final
    // date is not filled in, so the query stays open at that end.
    pedini->setText(fim.addDays(-60).toString(u"dd/MM/yyyy"_s));
    CarregarPedidos();
}

// Receives the events of the widgets that installed this filter. Returning true consumes a key, so
// neither the widget nor the dialog acts on it; the focus events are observed and passed on.
bool TF_Info_cli::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn) {
        // Number and period exclude each other, so entering the number empties both dates.
        if (o == nrped) {
            pedini->clear();
            pedfim->clear();
        } else if (o == btOk) {
            // Forgets the column chosen by a header click, so the load started from "OK" runs with
            // an empty sort field.
            OrdemConsulta.clear();
        }
    } else if (e->type() == QEvent::FocusOut) {
        if (o == pedini)
            sairDaDataInicial();
    } else if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
        const int tecla = static_cast<QKeyEvent *>(e)->key();
        const bool solta = e->type() == QEvent::KeyRelease;
        auto *campo = qobject_cast<QLineEdit *>(o);
        // True for line edits placed directly on the register page; the boxes of the orders page
        // have another parent and take the dialog's usual handling.
        const bool doCadastro = campo && campo->parentWidget() == PageControl1->widget(0);
        // Closes on the press and also swallows the release that belongs to it.
        if (tecla == Qt::Key_Escape && (doCadastro || o == DBGrid1 || o == DBGrid2)) {
            if (!solta)
                reject();
            return true;
        }
        // On the balances the dialog closes on the release. The press is consumed as well,
        // otherwise QDialog would close on it first.
        if (tecla == Qt::Key_Escape && o == DBGrid4) {
            if (solta)
                reject();
            return true;
        }
        // Leaving the final date goes to "OK": Tab would land on the order
        // number, whose entry clears the period just typed.
        if (tecla == Qt::Key_Tab && o == pedfim && static_cast<QKeyEvent *>(e)->modifiers() == Qt::NoModifier) {
            if (!solta)
                btOk->setFocus(Qt::TabFocusReason);
            return true;
        }
        // The press is consumed and the items open when the key is released.
        if (tecla == Qt::Key_F5 && o == DBGrid1) {
            if (solta)
                ItensClick();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Runs an action on the current order, does nothing without one, and shows any Error it raises.
// The action receives a reference into m_pedidos, so it must not reload the list while using it.
void TF_Info_cli::comPedido(const std::function<void(const PedidoDoCliente &)> &acao)
{
    const PedidoDoCliente *p = pedidoAtual();
    if (!p)
        return;
    try {
        acao(*p);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_Info_cli::ItensClick()
{
    comPedido([this](const PedidoDoCliente &p) { MostrarItensDoPedido(m_contexto, {p.nrven, p.cdemp}, p.troca(), this); });
}

void TF_Info_cli::EnderecoClick()
{
    comPedido([this](const PedidoDoCliente &p) {
        // An order not delivered to an address has nothing to edit, and the button then does
        // nothing.
        if (!p.entregaNoEndereco())
            return;
        Tf_EndeEntPed d(m_contexto, {p.nrven, p.cdemp}, cdcli(), p.empcli, this);
        d.exec();
    });
}

void TF_Info_cli::PagamentosClick()
{
    comPedido([this](const PedidoDoCliente &p) {
        Tf_pagamentos d(m_contexto.DM().Conexao(), this);
        AplicarFundoDoTema(&d, m_contexto);
        d.Carregar(p.nrven, p.cdemp, p.totven);
        d.exec();
    });
}

// Prints the current order again. The print mode chooses the path: outside the graphic modes an
// exchange is printed as text and another order goes through the menu's dialog; in a graphic mode
// a preview is built here.
void TF_Info_cli::ReimpressaoClick()
{
    const PedidoDoCliente *p = pedidoAtual();
    if (!p)
        return;
    try {
        const QString modo = shell::ImpressaoMatricial::ModoDeImpressao();
        Session &s = m_contexto.DM().Conexao();
        // Tested as a prefix, so the two-column variant counts as graphic too.
        if (!modo.startsWith(impressos::ModoGrafico)) {
            if (p->troca()) {
                impressos::Destinos destinos;
                // Hands the finished lines to the menu's print dialog; the destination only needs
                // a way to print and a way to warn.
                destinos.dialogo = [this](const QStringList &linhas, const QString &titulo) {
                    return m_contexto.Dialogos().Imprimir(linhas, titulo);
                };
                destinos.aviso = [](const QString &m) { MensagemOK(m); };
                impressos::SegundaViaTroca(s, impressos::AmbienteDoMenu(m_contexto, modo), QString::number(p->nrven),
                                           QString::number(p->cdemp), destinos);
            } else {
                m_contexto.Dialogos().SegundaViaPed(int(p->nrven), p->cdemp);
            }
            return;
        }
        // "MODO GRÁFICO" prints the order, or with the box the service order
        // with its total in words; "MODO GRÁFICO 2 COLUNAS" the two copies.
        const std::optional<impressos::LayoutDoPedido> layout = impressos::LayoutDaSegundaVia(modo, cbOS->isChecked());
        // No layout for this mode and box means nothing to print, and it ends without a message.
        if (!layout)
            return;
        // Loaded first, because the titles and due dates it brings are replaced below.
        impressos::DadosDoPedidoGrafico d =
            impressos::LerSegundaViaGrafica(s, impressos::AmbienteDoMenu(m_contexto, modo), p->nrven, p->cdemp);
        // Here the due dates are the order's open titles, each in the pair
        // of its sequence (1 to 10); a settled one leaves its pair blank.
        const QList<VencimentoDoPedido> abertos = VencimentosEmAbertoDoPedido(s, p->nrven, p->cdemp);
        // Counts all the open titles, including those whose sequence falls outside the ten pairs.
        d.titulos = int(abertos.size());
        d.inicioDaTerceiraLinha = 121; // its notes go on past the 121st character
        d.relatorio.vencimentos.clear();
        for (const VencimentoDoPedido &v : abertos) {
            if (v.seqtit < 1 || v.seqtit > 10)
                continue;
            // Grows the list with blank pairs up to the sequence. With only titles 1 and 3 open,
            // the first fills position 0, then two pairs are added and position 2 is filled,
            // leaving the second blank. As the sequence gives the position, the order of abertos
            // does not matter.
            while (d.relatorio.vencimentos.size() < v.seqtit)
                d.relatorio.vencimentos << impressos::Vencimento{};
            d.relatorio.vencimentos[v.seqtit - 1] = impressos::Vencimento{v.vencimento, v.valor};
        }
        m_contexto.Dialogos().Visualizar(impressos::DocumentoDoPedidoGrafico(d, *layout), u"Relatório..."_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Builds the printed list from the orders already loaded, without a new query, so it has the same
// rows in the same order as the grid.
std::unique_ptr<report::Report> TF_Info_cli::RelatorioDosPedidos() const
{
    using namespace report;
    auto r = std::make_unique<Report>(PageSetup::a4());
    r->info().title = u"Consulta Gerais de Pedidos"_s;
    // These names are what the detail band's fields refer to, and each addRow below must give its
    // values in this order.
    auto dados = std::make_shared<TableDataSource>(
        QStringList{u"nrven"_s, u"emissao"_s, u"totpro"_s, u"vdesc"_s, u"totven"_s, u"status"_s, u"pagto"_s});
    // Summed from the amounts themselves, not from the displayed texts, and over every listed
    // order whatever its status.
    Currency totpro, vdesc, totven;
    for (const PedidoDoCliente &p : m_pedidos) {
        dados->addRow({QString::number(p.nrven), dataCurta(p.emissao), DinheiroExibido(p.totpro), DinheiroExibido(p.vdesc),
                       DinheiroExibido(p.totven), p.status, p.defpg});
        totpro += p.totpro;
        vdesc += p.vdesc;
        totven += p.totven;
    }
    r->setDataSource(dados);
    const QFont titulo = report::Arial(12, true);
    const QFont corpo = report::Arial(8);
    Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 28);
    cab.addLabel({0, 0, 130, 7}, u"Consulta Gerais de Pedidos"_s).setFont(titulo);
    // A function rather than a text, because the page number comes from the context of the page
    // being produced.
    cab.addLabel({150, 0, 40, 5}, TextFn([](const Context &c) { return u"Página: "_s + QString::number(c.page()); })).setFont(corpo).setAlignment(Qt::AlignRight);
    cab.addLabel({0, 8, 190, 5}, u"Empresa: "_s + m_contexto.Sessao().empresa).setFont(corpo);
    // Takes the texts of the boxes as they stand; both are blank after a search by order number.
    cab.addLabel({0, 13, 190, 5}, u"Período de: "_s + pedini->text() + u" até "_s + pedfim->text()).setFont(corpo);
    // One table gives position and width to both the header captions and the detail fields, which
    // keeps them aligned.
    const struct
    {
        const char *titulo, *campo;
        double x, w;
        bool direita;
    } colunas[] = {{"N. Pedido", "nrven", 0, 22, true},      {"Emissão", "emissao", 25, 20, false},
                   {"Total dos Produtos", "totpro", 47, 32, true}, {"Desconto", "vdesc", 81, 25, true},
                   {"Total da Venda", "totven", 108, 30, true}, {"Status", "status", 141, 12, false},
                   {"Pagto", "pagto", 155, 35, false}};
    Band &det = r->addBand(BandKind::Detail, u"detalhe"_s, 5);
    for (const auto &c : colunas) {
        const Qt::Alignment a = c.direita ? Qt::AlignRight : Qt::AlignLeft;
        cab.addLabel({c.x, 21, c.w, 5}, QString::fromUtf8(c.titulo)).setFont(corpo).setAlignment(a);
        det.addLabel({c.x, 0, c.w, 5}, field(QString::fromLatin1(c.campo))).setFont(corpo).setAlignment(a);
    }
    Band &sum = r->addBand(BandKind::Summary, u"totais"_s, 8);
    sum.addLine({0, 1}, {190, 1});
    sum.addLabel({0, 2, 22, 5}, u"Totais"_s).setFont(corpo);
    // The three totals repeat x and width of their columns in the table above (47 and 32, 81 and
    // 25, 108 and 30); moving a column means changing them here too.
    sum.addLabel({47, 2, 32, 5}, DinheiroExibido(totpro)).setFont(corpo).setAlignment(Qt::AlignRight);
    sum.addLabel({81, 2, 25, 5}, DinheiroExibido(vdesc)).setFont(corpo).setAlignment(Qt::AlignRight);
    sum.addLabel({108, 2, 30, 5}, DinheiroExibido(totven)).setFont(corpo).setAlignment(Qt::AlignRight);
    Band &rod = r->addBand(BandKind::PageFooter, u"rodape"_s, 6);
    rod.addLabel({0, 0, 190, 5},
                 u"Impresso em: "_s + m_contexto.Relogio().now().toString(u"dd/MM/yyyy HH:mm:ss"_s) + u"   "_s +
                     m_contexto.NomeDoSistema())
        .setFont(corpo);
    return r;
}

void TF_Info_cli::ImprimirClick()
{
    // With no orders listed no preview is opened.
    if (m_pedidos.isEmpty())
        return;
    try {
        m_contexto.Dialogos().Visualizar(RelatorioDosPedidos()->build(), u"Consulta Geral de Pedidos"_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Records the current order as the result and closes the dialog as accepted. Without import mode
// or a current order it still closes, but imp stays unset.
void TF_Info_cli::ImportarClick()
{
    if (property("tag").toInt() == 1) {
        if (const PedidoDoCliente *p = pedidoAtual()) {
            // A copy, so the result does not depend on m_pedidos after the dialog closes.
            m_importado = *p;
            imp = true;
            // The same result in properties, for callers that opened the dialog by name and know
            // only a QDialog.
            setProperty("imp", true);
            setProperty("nrvenImportado", p->nrven);
            setProperty("empvenImportado", p->cdemp);
        }
    }
    accept();
}

// Empty unless an order was actually chosen, so a caller can tell an import from a plain closing.
std::optional<PedidoDoCliente> TF_Info_cli::PedidoImportado() const { return imp ? m_importado : std::nullopt; }

void TF_Info_cli::BitBtnSalvarClick()
{
    if (!m_cadastro || MensagemSimNao(u"Confirma alterações no Cadastro de Clientes?"_s) != 1)
        return;
    // Stays open when the storing fails, so the typed changes are not lost.
    if (salvarCadastro())
        accept();
}

// Stores the register page and tells whether it worked; the error, if any, has already been shown.
// Shared by "Salvar" and by the question in done.
bool TF_Info_cli::salvarCadastro()
{
    try {
        const CadastroDoCliente c = cadastroDaTela();
        SalvarCadastroDoCliente(m_contexto.DM().Conexao(), c);
        // Only after the storing succeeded does the new register become the base for comparison,
        // so done finds no difference and does not ask again.
        m_cadastro = c;
        return true;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
}

// Both accept and reject pass through here, so closing by "Fechar", Esc, import or saving meets
// the same check.
void TF_Info_cli::done(int r)
{
    // Edits of the register page not saved: a yes stores them, as "Salvar" does.
    if (m_cadastro && cadastroDaTela().alteradoEm(*m_cadastro)) {
        if (MensagemSimNao(u"Foram feitas algumas alterações no cadastro do cliente, deseja salva-las?"_s) == 1) {
            // A failed save cancels the closing, and the user can correct the fields or decline
            // the next time.
            if (!salvarCadastro())
                return;
        } else {
            // Puts the stored texts back, so discarded edits do not remain on the page and raise
            // the question again.
            mostrarCadastro();
        }
    }
    QDialog::done(r);
}

} // namespace vx::sales
