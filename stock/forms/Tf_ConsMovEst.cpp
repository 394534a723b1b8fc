/*
 * Lets the user query stock positions and movements on seven tabs, with filters, a paged grid,
 * totals and actions. A tab's query method builds a filter from its fields and hands it to
 * carregar, which loads the grid's ModeloPaginado; signals from the model then fill totals and
 * current-row labels. Headings kept in m_cabecalhos tie some prints to the rows as queried, and
 * m_filtroDaDetalhada does the same for recomputing balances. The constructor builds the tabs,
 * while rights, lists and code lookups wait for the first opening. Prints and exports read the
 * remaining pages first.
 */
#include "stock/forms/Tf_ConsMovEst.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/PainelDoRelatorio.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "stock/forms/CamposDeCodigo.h"
#include "stock/forms/CamposDoEstoque.h"
#include "stock/forms/Tfrmitenstransf.h"
#include "stock/inventory/ImpressosDaConsulta.h"
#include "stock/inventory/RelatoriosDoEstoque.h"
#include "stock/products/ListasDoEstoque.h"

#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace cs = consulta;

// These three names are passed to possui when tabs are shown or hidden and when the OK button of
// the sales tab is enabled. An administrator passes without them.
const QString Tf_ConsMovEst::DireitoPosicaoAtual = u"ConsultaEstoquePosicaoAtual1"_s;
const QString Tf_ConsMovEst::DireitoEntradaPorNota = u"ConsultaEstoqueEntradaporNota1"_s;
const QString Tf_ConsMovEst::DireitoSaidaPorVenda = u"ConsultaMovEstoqueSaidaPorVenda1"_s;
// novaGrade reads this value when it builds a model, so a different page size has to be set before
// the window is constructed to reach the grids of the tabs.
int Tf_ConsMovEst::TamanhoDaPagina = 200;

namespace {

using F = FormatoDaColuna;
using ui::RotulosAcima;

QLineEdit *caixa(QWidget *dono, const char *nome, bool data = false)
{
    auto *e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    // With a mask set, text() keeps the slashes even when nothing is typed, so a blank date field
    // reads "//" and a plain isEmpty() test does not detect it.
    if (data)
        e->setInputMask(u"99/99/9999"_s);
    return e;
}

QComboBox *combo(QWidget *dono, const char *nome, bool editavel = false)
{
    auto *c = new QComboBox(dono);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(editavel);
    return c;
}

// A list whose entries are read again every time it is opened.
class ListaRefeita : public QComboBox
{
public:
    ListaRefeita(QWidget *dono, const char *nome, std::function<void(QComboBox *)> refazer)
        : QComboBox(dono), m_refazer(std::move(refazer))
    {
        setObjectName(QString::fromLatin1(nome));
        setEditable(true);
    }
    void showPopup() override
    {
        // The entries are read again before the base class opens the list, so the popup is laid
        // out with the new ones.
        m_refazer(this);
        QComboBox::showPopup();
    }

private:
    std::function<void(QComboBox *)> m_refazer;
};

QLabel *rotulo(QWidget *dono, const char *nome)
{
    auto *l = new QLabel(dono);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

QCheckBox *marca(QWidget *dono, const char *nome, const QString &texto, bool marcada = false)
{
    auto *c = new QCheckBox(texto, dono);
    c->setObjectName(QString::fromLatin1(nome));
    c->setChecked(marcada);
    return c;
}

QPushButton *botao(QWidget *dono, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, dono);
    b->setObjectName(QString::fromLatin1(nome));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field would
    // then press one of them. Here Enter is used to walk from field to field.
    b->setAutoDefault(false);
    return b;
}

QHBoxLayout *barra(const QList<QWidget *> &widgets)
{
    auto *h = new QHBoxLayout;
    for (QWidget *w : widgets)
        h->addWidget(w);
    h->addStretch();
    return h;
}

std::optional<QDate> dataDa(const QLineEdit *e, const QString &nome)
{
    return DataDaCaixa(e, nome);
}

// Today's date comes from the context's clock, in the form the date mask expects: 5 March 2024
// becomes "05/03/2024", with day and month padded to two digits.
QString hoje(const shell::IContextoDoMenu &c)
{
    return c.Relogio().today().toString(u"dd/MM/yyyy"_s);
}

Currency moeda(const QVariantList &t, int i)
{
    // value(i) gives an empty QVariant when the totals list is shorter than expected, where at(i)
    // would break; quantidade and dinheiro rely on the same behaviour.
    return Currency::fromVariant(t.value(i));
}

QString quantidade(const QVariantList &t, int i)
{
    return ModeloPaginado::Formatar(t.value(i), F::Quantidade);
}

QString dinheiro(const QVariantList &t, int i)
{
    return ModeloPaginado::Formatar(t.value(i), F::Dinheiro);
}

// The company of one product's movements: none when the field is empty. A
// text that is no whole number (pasted, say) stops the consultation and the
// recomputation, which would otherwise read and rewrite the balances of
// every company while the grid shows one company's.
std::optional<qint64> empresaDosMovimentos(const QLineEdit *emp)
{
    const QString t = emp->text().trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Empty text has already returned above, so a missing code here means that something was typed
    // which is not a code. The Error thrown for it is shown by carregar or by RecalcularSaldos,
    // whichever asked.
    const std::optional<qint64> codigo = CamposDeCodigo::Codigo(emp);
    if (!codigo)
        throw Error(u"'%1' não é um valor inteiro válido."_s.arg(t));
    return codigo;
}

// A consultation's grid stands on its first row once that row is read, so
// what follows the current row (the observations, F9) is the first row's,
// never a row of the list the consultation replaced.
void NaPrimeiraLinha(QTableView *grade, ModeloPaginado *modelo)
{
    QObject::connect(modelo, &ModeloPaginado::PaginaLida, grade, [grade, modelo] {
        // The signal comes again for later pages. By then the grid has a current row, so the
        // user's place in the list is not moved back to the top.
        if (!grade->currentIndex().isValid() && modelo->rowCount() > 0)
            grade->setCurrentIndex(modelo->index(0, 0));
    });
}

// The movements grid's property that tells whether its consultation was
// of one company.
constexpr const char *SaldosDaEmpresa = "saldosDaEmpresa";

// A count as the totals show it (",0"): "1.234".
QString contagem(const QVariant &v)
{
    return Currency::fromVariant(v).toString(0, true);
}

QString periodoDoTexto(const QLineEdit *de, const QLineEdit *ate, const QString &separador)
{
    return de->text() + separador + ate->text();
}

} // namespace

Tf_ConsMovEst::Tf_ConsMovEst(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"f_ConsMovEst"_s);
    setWindowTitle(u"Movimentação de Estoque"_s);
    // Closing the window hides it and keeps the object, so its fields and the m_aberta flag
    // survive until it is shown again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_campos = new CamposDeCodigo(contexto, this);
    auto *v = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    v->addWidget(PageControl1);
    // The tabs are added in the order of the Aba values. setCurrentIndex, setTabVisible, the
    // switch in aoTrocarDeAba and the modelos arrays in Imprimir and Exportar use those values as
    // positions, so a tab moved here has to be moved in the enum and in both arrays too.
    criarPosicaoAtual();
    criarDetalhada();
    criarEntradasPorNota();
    criarSaidas();
    criarEntradasESaidas();
    criarTransferencias();
    criarPosicaoDiaria();
    // Walks over fields from several tabs, so it has to follow the creation of all of them.
    botoesDePesquisa();
    // Connected after the tabs are in place, because adding the first page to a QTabWidget already
    // emits currentChanged. Connected earlier, aoTrocarDeAba would run while the later tabs and
    // their fields did not exist yet.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int aba) { aoTrocarDeAba(aba); });
    // Holds the tab last seen by aoTrocarDeAba. eventFilter compares it with the current index to
    // recognise a focus that returns merely because the tab is being shown.
    m_abaVista = PageControl1->currentIndex();
    const QString dia = hoje(contexto);
    // These eight dates start at today. The transfer dates start blank, and those of the daily
    // position are filled when the window opens or its tab is entered.
    for (QLineEdit *e : {ini, ini2, ini3, fin, fin2, fin3, MaskEdit1, MaskEdit2})
        e->setText(dia);
    FundoDoTema(this, contexto);
    // Comes after the tabs are built, so that the grids to be styled exist.
    AplicaEstiloNasGrades(this);
    resize(1100, 700);
}

Tf_ConsMovEst::~Tf_ConsMovEst() = default;

ModeloPaginado *Tf_ConsMovEst::novaGrade(QTableView *&grade, QList<ColunaDaGrade> colunas, int visiveis)
{
    grade = GradeDeConsulta(this, "grade");
    auto *modelo = new ModeloPaginado(m_contexto.DM().Conexao().info(), colunas, TamanhoDaPagina, this);
    grade->setModel(modelo);
    // A negative visiveis shows all columns; otherwise the columns from that position on are
    // hidden. With 14 columns and visiveis 10, columns 10 to 13 are hidden. They stay in the
    // model, where prints, exports and valor can still read them.
    for (int c = visiveis < 0 ? int(colunas.size()) : visiveis; c < colunas.size(); ++c)
        grade->setColumnHidden(c, true);
    // Sends the grid's key presses through eventFilter, which handles the jump by letter and F9.
    grade->installEventFilter(this);
    // Reports failures that the model signals by itself, for instance ones that do not reach the
    // catch in carregar because they do not travel as an exception.
    connect(modelo, &ModeloPaginado::Falhou, this, [](const QString &m) { MensagemOK(m); });
    return modelo;
}

void Tf_ConsMovEst::carregar(ModeloPaginado *modelo, const std::function<ConsultaPaginada()> &consulta)
{
    try {
        // consulta() is called inside the try on purpose: it reads the fields and builds the
        // filter, so an Error about a badly typed value is reported in the same way as one from
        // the database.
        modelo->Carregar(consulta());
    } catch (const Error &e) {
        // The previous rows are dropped when a query fails, so the grid does not show an old list
        // under the new filter values.
        modelo->Limpar();
        MensagemDoErro(e);
    }
}

void Tf_ConsMovEst::botoesDoRelatorio(ui::PainelDoRelatorio *aba, Aba qual, const BotoesDoRelatorio &nomes,
                                      const std::function<void()> &consultar, QPushButton *&ok, QPushButton *&imprimir,
                                      QPushButton **excel)
{
    // The created buttons are handed back through the reference parameters, because callers need
    // them later, as when showEvent enables BitBtn5. The close button is not handed back.
    ok = aba->botao(nomes.ok, u"OK"_s, consultar);
    imprimir = aba->botao(nomes.imprimir, u"Imprimir"_s, [this, qual] { Imprimir(qual); });
    // The Excel button needs both a place to store it and a name. The detailed tab passes a null
    // name and no pointer, and so gets OK, print and close only.
    if (excel && nomes.excel)
        *excel = aba->botao(nomes.excel, u"Excel"_s, [this, qual] { Exportar(qual); });
    aba->botao(nomes.fechar, u"Fechar"_s, [this] { close(); });
}

// Beside every code field its button "F2" opens the field's lookup (the
// only way into it for the transfer's companies, which have no F2 key).
// Enter goes past the buttons; Tab stops at each after its field.
void Tf_ConsMovEst::botoesDePesquisa()
{
    auto &teclas = ui::TeclasDaTela::de(this);
    for (QLineEdit *campo : {edtcditem, emp, emp2, forn, cbemp2, cdfor, Edit10, cbemp3, cli, tpg, Edit1, Edit2,
                             Edit8, Edit4, edtCliES, EdtVenES, Edit13, Edit5, Edit6, Edit7, cdfor2}) {
        QWidget *aba = campo->parentWidget();
        // The field may sit in any grid layout under its parent widget, so each is asked for it;
        // indexOf answers -1 when the field is not there.
        for (QGridLayout *g : aba->findChildren<QGridLayout *>()) {
            const int i = g->indexOf(campo);
            if (i < 0)
                continue;
            int linha = 0, coluna = 0, linhas = 0, colunas = 0;
            // Row, column and spans are read before removeWidget, since the index i no longer
            // stands for this field once it has been taken out.
            g->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
            // Taking the field out of the layout leaves it alive and on the same tab. The box with
            // the field and its button then goes into the same cell with the same spans, so the
            // captions above stay aligned.
            g->removeWidget(campo);
            auto *h = new QHBoxLayout;
            h->setSpacing(2);
            h->addWidget(campo, 1);
            // The button's object name derives from the field's: for emp it is "btF2emp".
            QPushButton *f2 = botao(aba, ("btF2" + campo->objectName().toLatin1()).constData(), u"F2"_s);
            f2->setFixedWidth(f2->fontMetrics().horizontalAdvance(u"F2"_s) + 16);
            h->addWidget(f2);
            g->addLayout(h, linha, coluna, linhas, colunas);
            QWidget::setTabOrder(campo, f2);
            teclas.enterPassa({f2});
            // The pointer is captured by value, so each button keeps its own field after the loop
            // has gone on to the next one.
            connect(f2, &QPushButton::clicked, this, [this, campo] { m_campos->Pesquisar(campo); });
            break;
        }
    }
}

// ---- "Posição Atual" -------------------------------------------------------

void Tf_ConsMovEst::criarPosicaoAtual()
{
    // The panel starts without a parent and is handed to PageControl1 by the addTab at the end;
    // the other tabs are built in the same way.
    auto *aba = new ui::PainelDoRelatorio(nullptr);
    QVBoxLayout *v = aba->corpo();
    QVBoxLayout *topo = aba->cabecalho();
    emp2 = caixa(aba, "emp2");
    forn = caixa(aba, "forn");
    fab = caixa(aba, "fab");
    cbempcad1 = combo(aba, "cbempcad1");
    cbgru = combo(aba, "cbgru");
    lbemp = rotulo(aba, "lbemp");
    lbfor = rotulo(aba, "lbfor");
    CheckBox1 = marca(aba, "CheckBox1", u"Imprimir na Matricial"_s);
    topo->addLayout(RotulosAcima({{u"Empresa"_s, emp2}, {QString(), lbemp}, {u"Fornecedor"_s, forn}, {QString(), lbfor},
                                  {u"Empresa Cad:"_s, cbempcad1}, {u"Grupo"_s, cbgru}, {u"Fabricante"_s, fab}}));
    // The matrix print in Imprimir reads columns 0 to 8 of this list by position, such as 5 for
    // SALDO and 3 for UNDVEN. A column inserted or moved among them has to be followed there. The
    // last four are hidden from the grid.
    qpos = novaGrade(DBGrid4,
                     {{u"CDITEM"_s, u"Código"_s, F::Inteiro}, {u"DEITEM"_s, u"Descrição"_s},
                      {u"MRCITEM"_s, u"Fabricante"_s}, {u"UNDVEN"_s, u"Und"_s},
                      {u"PESOBR"_s, u"Peso Kg"_s, F::Quantidade}, {u"SALDO"_s, u"Saldo Est"_s, F::Quantidade},
                      {u"VALCMP"_s, u"Valor"_s, F::Dinheiro}, {u"CUSTO"_s, u"Custo"_s, F::Dinheiro},
                      {u"PRECO"_s, u"Preço"_s, F::Dinheiro}, {u"PESOTOTAL"_s, u"Peso Total"_s, F::Quantidade},
                      {u"ULTIMAMOV"_s, u"Última Mov."_s, F::DataLonga},
                      {u"SALDOANTDATA"_s, u"Saldo Ant."_s, F::Quantidade}, {u"CDFOR"_s, u"Fornecedor"_s},
                      {u"CDGRUIT"_s, u"Grupo"_s}},
                     10);
    // PESOTOTAL is worked out per row from the balance and the unit weight: a balance of 12 at 2.5
    // kg gives 30.
    qpos->DefinirCalculada(u"PESOTOTAL"_s, [](const ModeloPaginado &m, int l) {
        return (Currency::fromVariant(m.valor(l, u"SALDO"_s)) * Currency::fromVariant(m.valor(l, u"PESOBR"_s)))
            .toVariant();
    });
    v->addWidget(DBGrid4, 1);
    lbPeso = rotulo(aba, "lbPeso");
    lbCompra = rotulo(aba, "lbCompra");
    lbCusto = rotulo(aba, "lbCusto");
    lbVenda = rotulo(aba, "lbVenda");
    lbItens = rotulo(aba, "lbItens");
    v->addLayout(RotulosAcima({{u"PesoKg Total"_s, lbPeso}, {u"Compra"_s, lbCompra}, {u"Custo"_s, lbCusto},
                               {u"Venda"_s, lbVenda}, {u"Qt. Itens"_s, lbItens}},
                              5));
    botoesDoRelatorio(aba, PosicaoAtual, {"BitBtn7", "BitBtn8", "BitBtn9", "BitBtnFechar0"},
                      [this] { ConsultarPosicao(); }, BitBtn7, BitBtn8, &BitBtn9);
    aba->aEsquerda(CheckBox1);
    // The positions in t are set by the query: weight, purchase, cost, sale and number of items.
    // The print takes the same figures from these labels.
    connect(qpos, &ModeloPaginado::TotaisLidos, this, [this](const QVariantList &t) {
        lbPeso->setText(quantidade(t, 0));
        lbCompra->setText(quantidade(t, 1));
        lbCusto->setText(quantidade(t, 2));
        lbVenda->setText(quantidade(t, 3));
        lbItens->setText(contagem(t.value(4)));
    });
    PageControl1->addTab(aba, u"Posição Atual"_s);
}

void Tf_ConsMovEst::ConsultarPosicao()
{
    // The filter is built inside the function given to carregar, not before it, so that an Error
    // while reading a field is caught there. The other query methods follow the same pattern.
    carregar(qpos, [this] {
        cs::FiltroPosicaoAtual f;
        f.empresa = CamposDeCodigo::Codigo(emp2);
        f.fornecedor = CamposDeCodigo::Codigo(forn);
        // An empty combo gives 0 here, because toLongLong returns 0 for text that is no number.
        f.empresaDoFornecedor = cbempcad1->currentText().toLongLong();
        // Position 0 is the blank entry and means no group filter. The other positions match those
        // in m_codigosDosGrupos, which preencherListas fills in parallel, so the code is found by
        // position and the displayed name does not have to be unique.
        if (cbgru->currentIndex() > 0)
            f.grupo = m_codigosDosGrupos.value(cbgru->currentIndex()).toLongLong();
        f.fabricante = fab->text();
        return cs::PosicaoAtual(m_contexto.DM().Conexao(), f);
    });
}

// ---- "Movimentação Detalhada" ------------------------------------------------

void Tf_ConsMovEst::criarDetalhada()
{
    auto *aba = new ui::PainelDoRelatorio(nullptr);
    QVBoxLayout *v = aba->corpo();
    QVBoxLayout *topo = aba->cabecalho();
    edtcditem = caixa(aba, "edtcditem");
    emp = caixa(aba, "emp");
    ini = caixa(aba, "ini", true);
    fin = caixa(aba, "fin", true);
    edobsit = caixa(aba, "edobsit");
    cbempcad = combo(aba, "cbempcad");
    opc = combo(aba, "opc");
    // ConsultarDetalhada casts the chosen index to FiltroDetalhado::Base, so these entries have to
    // stay in the order of that enum.
    opc->addItems({u"Lançamento"_s, u"Data Mov"_s, u"Data Doc"_s});
    lbprod = rotulo(aba, "lbprod");
    lbemp2 = rotulo(aba, "lbemp2");
    topo->addLayout(RotulosAcima({{u"Produto"_s, edtcditem}, {QString(), lbprod}, {u"Empresa Cad:"_s, cbempcad},
                                  {u"Empresa"_s, emp}, {QString(), lbemp2}, {u"Consultar por"_s, opc}, {u"De"_s, ini},
                                  {u"até"_s, fin}, {u"S/N:"_s, edobsit}},
                                 5));
    // ANTERIOR, ENTRADA, SAIDA, SALDOFINAL and NOMEESP are calculated by the functions set below.
    // Those functions ask valor for fields such as ST, QTDE and SLDANTEMP, which are not columns
    // of this grid and are found by name.
    qview = novaGrade(DBGrid1,
                      {{u"CDEMP"_s, u"Emp"_s, F::Inteiro}, {u"DATA"_s, u"Data Mov"_s, F::Data},
                       {u"NUMDOC"_s, u"numdoc"_s, F::Inteiro}, {u"DATADOC"_s, u"Data Doc"_s, F::Data},
                       {u"ANTERIOR"_s, u"Saldo Anterior"_s, F::Quantidade},
                       {u"ENTRADA"_s, u"Entrada"_s, F::Quantidade}, {u"SAIDA"_s, u"Saída"_s, F::Quantidade},
                       {u"SALDOFINAL"_s, u"Saldo"_s, F::Quantidade}, {u"NOMEESP"_s, u"Tipo"_s},
                       {u"PARTE"_s, u"Cliente / Fornecedor"_s}, {u"CODUSU"_s, u"Usuário"_s},
                       {u"DEVEN"_s, u"Vendedor"_s}});
    // With a company the balances are the company's, else the group's: as
    // the consultation was made, whatever the field holds since.
    auto anterior = [this](const ModeloPaginado &m, int l) {
        return Currency::fromVariant(
            m.valor(l, qview->property(SaldosDaEmpresa).toBool() ? u"SLDANTEMP"_s : u"SALDOANT"_s));
    };
    // Gives the quantity when the movement has the wanted ST, and an empty value otherwise, so
    // that the cell stays blank instead of showing a zero.
    auto movido = [](const ModeloPaginado &m, int l, const QString &st) {
        return m.valor(l, u"ST"_s).toString().trimmed() == st ? m.valor(l, u"QTDE"_s) : QVariant();
    };
    qview->DefinirCalculada(u"ANTERIOR"_s, [anterior](const ModeloPaginado &m, int l) { return anterior(m, l).toVariant(); });
    qview->DefinirCalculada(u"ENTRADA"_s, [movido](const ModeloPaginado &m, int l) { return movido(m, l, u"E"_s); });
    // Whatever is not "E" counts as an output, also a blank ST. SALDOFINAL subtracts by the same
    // test, so the column in which a quantity appears agrees with the balance.
    qview->DefinirCalculada(u"SAIDA"_s, [movido](const ModeloPaginado &m, int l) {
        return m.valor(l, u"ST"_s).toString().trimmed() != u"E"_s ? m.valor(l, u"QTDE"_s) : QVariant();
    });
    // Adds an entry to the previous balance and subtracts anything else: with 10 before and a
    // quantity of 3, an "E" row shows 13 and an "S" row 7.
    qview->DefinirCalculada(u"SALDOFINAL"_s, [anterior](const ModeloPaginado &m, int l) {
        const Currency q = Currency::fromVariant(m.valor(l, u"QTDE"_s));
        const bool entrada = m.valor(l, u"ST"_s).toString().trimmed() == u"E"_s;
        return (anterior(m, l) + (entrada ? q : -q)).toVariant();
    });
    qview->DefinirCalculada(u"NOMEESP"_s, [](const ModeloPaginado &m, int l) {
        return QVariant(cs::NomeEsp(m.valor(l, u"ESPECIE"_s).toString(), m.valor(l, u"ST"_s).toString()));
    });
    v->addWidget(DBGrid1, 1);
    lbobs = rotulo(aba, "lbobs");
    lbobsit = rotulo(aba, "lbobsit");
    SLDANT = rotulo(aba, "SLDANT");
    ent = rotulo(aba, "ent");
    sai = rotulo(aba, "sai");
    sal = rotulo(aba, "sal");
    // Leaving the date basis by Tab goes on to the start date, as Enter does.
    opc->installEventFilter(this);
    v->addLayout(RotulosAcima({{u"Obs."_s, lbobs}, {u"Obs. Item"_s, lbobsit}, {u"Anterior"_s, SLDANT},
                               {u"Entradas"_s, ent}, {u"Saídas"_s, sai}, {u"Disponível"_s, sal}},
                              6));
    botoesDoRelatorio(aba, Detalhada, {"BitBtn4", "BitBtn1", nullptr, "BitBtnFechar1"},
                      [this] { ConsultarDetalhada(); }, BitBtn4, BitBtn1);
    auto totais = [this] {
        // The summary needs the totals and the first page together, since the opening balance is
        // taken from row 0. Until both have been read the labels keep the zeros that lerDetalhada
        // set.
        if (!qview->primeiraPaginaLida() || qview->totais().isEmpty())
            return;
        const Currency anteriorDoPrimeiro =
            qview->rowCount() ? Currency::fromVariant(qview->valor(0, u"ANTERIOR"_s)) : Currency();
        const QVariantList &t = qview->totais();
        SLDANT->setText(ModeloPaginado::Formatar(anteriorDoPrimeiro.toVariant(), F::Quantidade));
        ent->setText(quantidade(t, 0));
        sai->setText(quantidade(t, 1));
        // Available stock is the opening balance plus entries minus outputs over the whole list,
        // not just the pages read: 10 before, 5 in and 3 out give 12. An empty list opens at zero.
        sal->setText(ModeloPaginado::Formatar((anteriorDoPrimeiro + moeda(t, 0) - moeda(t, 1)).toVariant(),
                                              F::Quantidade));
    };
    connect(qview, &ModeloPaginado::TotaisLidos, this, totais);
    // The selection model belongs to the model now set on the grid. A later setModel would give
    // the grid a new one and leave this connection behind.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) {
                const int l = atual.row();
                lbobs->setText(qview->valor(l, u"OBS"_s).toString());
                lbobsit->setText(qview->valor(l, u"OBSIT"_s).toString());
            });
    // A new consultation drops the rows, and with them the current one.
    connect(qview, &QAbstractItemModel::modelReset, this, [this] {
        lbobs->clear();
        lbobsit->clear();
    });
    NaPrimeiraLinha(DBGrid1, qview);
    PageControl1->addTab(aba, u"Movimentação Detalhada"_s);
}

void Tf_ConsMovEst::ConsultarDetalhada()
{
    // Tested before lerDetalhada is called, so that a missing product code leaves the current
    // rows, totals and filter untouched.
    if (edtcditem->text().trimmed().isEmpty()) {
        MensagemOK(u"Informar o código do produto!"_s);
        edtcditem->setFocus();
        return;
    }
    lerDetalhada([this] {
        // The heading is taken at the moment of the query, so a later print describes the rows
        // that were read even if the user has changed the fields since. ConsultarSaidas and
        // ConsultarEntradasESaidas keep theirs in the same way.
        m_cabecalhos[Detalhada] = cabecalhoDosCampos(Detalhada);
        cs::FiltroDetalhado f;
        // Text that gives no product code is searched as 0.
        f.cditem = CamposDeCodigo::Codigo(edtcditem).value_or(0);
        f.empcad = cbempcad->currentText().toLongLong();
        // Unlike the other codes on this tab, a company that cannot be read throws, and the query
        // ends there instead of running over all companies.
        f.empresa = empresaDosMovimentos(emp);
        // currentIndex is -1 when nothing is selected; max turns that into the first basis before
        // the cast.
        f.base = static_cast<cs::FiltroDetalhado::Base>(std::max(0, opc->currentIndex()));
        f.periodo = {dataDa(ini, u"De"_s), dataDa(fin, u"até"_s)};
        f.serie = edobsit->text();
        return f;
    });
}

void Tf_ConsMovEst::lerDetalhada(const std::function<cs::FiltroDetalhado()> &filtro)
{
    // The summary is zeroed before reading, so that it does not show the previous list's figures
    // if the new query fails.
    for (QLabel *l : {SLDANT, ent, sai, sal})
        l->setText(u"0"_s);
    // Dropped before the new filter is built. If filtro() throws, the member stays empty and
    // RecalcularSaldos returns at once, so balances are not rewritten under a filter whose rows
    // are gone.
    m_filtroDaDetalhada.reset();
    carregar(qview, [this, &filtro] {
        const cs::FiltroDetalhado f = filtro();
        // Set before the model loads, because the calculated balance columns read this property to
        // choose between SLDANTEMP and SALDOANT.
        qview->setProperty(SaldosDaEmpresa, f.empresa.has_value());
        m_filtroDaDetalhada = f;
        return cs::MovimentacaoDetalhada(m_contexto.DM().Conexao(), f);
    });
}

void Tf_ConsMovEst::RecalcularSaldos()
{
    // The movement chosen is the grid's current row, and the balances
    // rewritten are those of the list it belongs to: all companies' or the
    // one company's it was read for, whatever the fields hold since. A
    // company typed since over the rows of another would get that other's
    // balances.
    const int l = DBGrid1->currentIndex().row();
    // row() is -1 when the grid has no current row. The stored filter is tested as well, since
    // without it there is no telling which list the row came from.
    if (l < 0 || l >= qview->rowCount() || !m_filtroDaDetalhada)
        return;
    // Copied, because lerDetalhada resets m_filtroDaDetalhada before it calls the function that
    // supplies the filter. A reference would point at an emptied value by then.
    const cs::FiltroDetalhado lista = *m_filtroDaDetalhada;
    try {
        // A company text that is no number still stops the action before
        // anything is written.
        empresaDosMovimentos(emp);
        // The movement, product and item company come from the grid row, while the company of the
        // balances comes from the stored filter. When that filter has no company, the call
        // receives none either.
        cs::RecalcularSaldoAnterior(m_contexto.DM().Conexao(), qview->valor(l, u"NRLAN"_s).toLongLong(),
                                    qview->valor(l, u"CDITEM"_s).toLongLong(),
                                    qview->valor(l, u"EMPITEM"_s).toLongLong(), lista.empresa);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // The rewritten balances are shown at once, in the same list.
    lerDetalhada([lista] { return lista; });
}

// ---- "Entradas por Nota" ----------------------------------------------------

void Tf_ConsMovEst::criarEntradasPorNota()
{
    auto *aba = new ui::PainelDoRelatorio(nullptr);
    QVBoxLayout *v = aba->corpo();
    QVBoxLayout *topo = aba->cabecalho();
    ini2 = caixa(aba, "ini2", true);
    fin2 = caixa(aba, "fin2", true);
    nota = caixa(aba, "nota");
    cdfor = caixa(aba, "cdfor");
    cbemp2 = caixa(aba, "cbemp2");
    Edit10 = caixa(aba, "Edit10");
    cbempcad2 = combo(aba, "cbempcad2");
    fabEntNota = combo(aba, "fabEntNota");
    grupo = combo(aba, "grupo");
    lbemp3 = rotulo(aba, "lbemp3");
    Label37 = rotulo(aba, "Label37");
    topo->addLayout(RotulosAcima({{u"De"_s, ini2}, {u"até"_s, fin2}, {u"Nota:"_s, nota}, {u"Fornecedor"_s, cdfor},
                                  {QString(), Label37}, {u"Empresa Cad:"_s, cbempcad2}, {u"Fabricante:"_s, fabEntNota},
                                  {u"Empresa"_s, cbemp2}, {QString(), lbemp3}, {u"Grupo"_s, grupo}, {u"Cód.:"_s, Edit10}},
                                 6));
    // Here the full list of columns is visible, as no count is passed to novaGrade.
    qent = novaGrade(DBGrid2, {{u"CDITEM"_s, u"Código"_s, F::Inteiro}, {u"DEITEM"_s, u"Descrição"_s},
                               {u"UNDVEN"_s, u"Und"_s}, {u"MRCITEM"_s, u"Fabricante"_s},
                               {u"PESOBR"_s, u"Peso Kg"_s, F::Quantidade}, {u"QTDE"_s, u"Qtde"_s, F::Quantidade},
                               {u"PESOTOTAL"_s, u"Peso Total"_s, F::Quantidade}, {u"TOTAL"_s, u"Total"_s, F::Dinheiro}});
    v->addWidget(DBGrid2, 1);
    StaticText6 = rotulo(aba, "StaticText6");
    StaticText8 = rotulo(aba, "StaticText8");
    v->addLayout(RotulosAcima({{u"PesoKg Total"_s, StaticText6}, {u"Total Comprado"_s, StaticText8}}, 2));
    botoesDoRelatorio(aba, EntradasPorNota, {"BitBtn3", "BitBtn10", "BitBtn11", "BitBtn18"},
                      [this] { ConsultarEntradasPorNota(); }, BitBtn3, BitBtn10, &BitBtn11);
    // t holds the total weight at 0 and the purchased total at 1. The print also reads position 2,
    // the quantity.
    connect(qent, &ModeloPaginado::TotaisLidos, this, [this](const QVariantList &t) {
        StaticText6->setText(quantidade(t, 0));
        StaticText8->setText(quantidade(t, 1));
    });
    PageControl1->addTab(aba, u"Entradas por Nota"_s);
}

void Tf_ConsMovEst::ConsultarEntradasPorNota()
{
    // The supplier is passed with the company chosen in cbempcad2, the one that the lookup of
    // cdfor is wired to in preencherListas, so the name beside the field and the filter speak of
    // the same supplier.
    carregar(qent, [this] {
        cs::FiltroEntradasPorNota f;
        f.periodo = {dataDa(ini2, u"De"_s), dataDa(fin2, u"até"_s)};
        f.nota = nota->text();
        f.fornecedor = CamposDeCodigo::Codigo(cdfor);
        f.empresaDoFornecedor = cbempcad2->currentText().toLongLong();
        f.fabricante = fabEntNota->currentText();
        f.empresa = CamposDeCodigo::Codigo(cbemp2);
        // As in ConsultarPosicao, position 0 is the blank entry, and the other positions lead to
        // the code in m_codigosDosGrupos.
        if (grupo->currentIndex() > 0)
            f.grupo = m_codigosDosGrupos.value(grupo->currentIndex()).toLongLong();
        f.produto = CamposDeCodigo::Codigo(Edit10);
        return cs::EntradasPorNota(m_contexto.DM().Conexao(), f);
    });
}

// ---- "Saídas por Venda" -----------------------------------------------------

void Tf_ConsMovEst::criarSaidas()
{
    auto *aba = new ui::PainelDoRelatorio(nullptr);
    QVBoxLayout *v = aba->corpo();
    QVBoxLayout *topo = aba->cabecalho();
    ini3 = caixa(aba, "ini3", true);
    fin3 = caixa(aba, "fin3", true);
    cbemp3 = caixa(aba, "cbemp3");
    Edit2 = caixa(aba, "Edit2");
    tpg = caixa(aba, "tpg");
    cli = caixa(aba, "cli");
    Edit8 = caixa(aba, "Edit8");
    Edit1 = caixa(aba, "Edit1");
    Edit3 = caixa(aba, "Edit3");
    editfab = caixa(aba, "editfab");
    Edit11 = caixa(aba, "Edit11");
    cbempcad3 = combo(aba, "cbempcad3");
    lbemp4 = rotulo(aba, "lbemp4");
    lbven = rotulo(aba, "lbven");
    StCli = rotulo(aba, "StCli");
    StFor = rotulo(aba, "StFor");
    StaticText1 = rotulo(aba, "StaticText1");
    CheckBox2 = marca(aba, "CheckBox2", u"Período de Efetivação"_s);
    // The box starts ticked, unlike CheckBox8 on the tab of entries and outputs, which offers the
    // same choice.
    CheckBox7 = marca(aba, "CheckBox7", u"Mostrar ProdSN"_s, true);
    CheckBox3 = marca(aba, "CheckBox3", u"Com NF"_s);
    CheckBox4 = marca(aba, "CheckBox4", u"Saldo"_s);
    CheckBox5 = marca(aba, "CheckBox5", u"Preço Mínimo"_s);
    CheckBox6 = marca(aba, "CheckBox6", u"Preço Médio"_s);
    topo->addLayout(RotulosAcima({{u"Período"_s, ini3}, {u"até"_s, fin3}, {u"Empresa"_s, cbemp3}, {QString(), lbemp4},
                                  {u"Vendedor"_s, Edit2}, {QString(), lbven}, {u"Pagto"_s, tpg}, {u"Empresa Cad:"_s, cbempcad3},
                                  {u"Cliente"_s, cli}, {QString(), StCli}, {u"Grupo:"_s, Edit8}, {QString(), StaticText1},
                                  {u"Fornecedor"_s, Edit1}, {QString(), StFor}, {u"Produto"_s, Edit3},
                                  {u"Fabricante"_s, editfab}, {u"Cód.:"_s, Edit11}},
                                 6));
    topo->addLayout(barra({CheckBox2, CheckBox7, CheckBox3, CheckBox4, CheckBox5, CheckBox6}));
    // Columns 0 to 3 identify the product, 4 to 12 are its figures and 13 to 15 are kept for
    // reading only. The loop below divides them between two grids by these numbers, so they have
    // to be adjusted together with this list.
    qsai = novaGrade(DBGrid3,
                     {{u"CDITEM_IV"_s, u"Código"_s, F::Inteiro}, {u"DEITEM"_s, u"Descrição"_s}, {u"UNDVEN"_s, u"Und"_s},
                      {u"MRCITEM"_s, u"Fabricante"_s}, {u"PESOTOTAL"_s, u"Peso Total"_s, F::Dinheiro},
                      {u"SALDO"_s, u"Saldo"_s, F::Dinheiro}, {u"QTDE"_s, u"Qtde"_s, F::Dinheiro},
                      {u"NROVEN"_s, u"Pedidos"_s, F::Quantidade}, {u"PRECOMIN"_s, u"Preço Min."_s, F::Dinheiro},
                      {u"PRECO"_s, u"Preço Méd"_s, F::Dinheiro}, {u"PRECOTOTAL"_s, u"Total"_s, F::Dinheiro},
                      {u"CUSTO"_s, u"Custo"_s, F::Dinheiro}, {u"_MARGEM"_s, u"Margem(Lucro)"_s, F::Dinheiro},
                      {u"PESOBR"_s, u"Peso"_s, F::Quantidade}, {u"CDFOR"_s, u"Fornecedor"_s},
                      {u"COMPRA"_s, u"Compra"_s, F::Dinheiro}},
                     13);
    // The ratio is the sales total over quantity times cost: 10 units at a cost of 10 sold for 150
    // give 150 / 100 = 1.5. A base of zero or less gives 0, which also avoids a division by zero.
    qsai->DefinirCalculada(u"_MARGEM"_s, [](const ModeloPaginado &m, int l) {
        const Currency base = Currency::fromVariant(m.valor(l, u"QTDE"_s)) * Currency::fromVariant(m.valor(l, u"CUSTO"_s));
        if (base <= Currency())
            return Currency().toVariant();
        return Currency::fromDouble(Currency::fromVariant(m.valor(l, u"PRECOTOTAL"_s)).toDouble() / base.toDouble())
            .toVariant();
    });
    // The figures of the same rows in a grid of their own below, at the same
    // row and scrolled along.
    DBGrid8 = GradeDeConsulta(this, "DBGrid8");
    DBGrid8->setModel(qsai);
    // Both grids show the same model and share one selection, so choosing a row in either one
    // chooses it in the other.
    DBGrid8->setSelectionModel(DBGrid3->selectionModel());
    // This replaces the hiding done by novaGrade: DBGrid3 keeps columns 0 to 3, DBGrid8 shows 4 to
    // 12, and 13 to 15 are hidden in both.
    for (int c = 0; c < qsai->columnCount(); ++c) {
        const bool figura = c >= 4 && c < 13;
        DBGrid3->setColumnHidden(c, figura || c >= 13);
        DBGrid8->setColumnHidden(c, !figura);
    }
    // novaGrade put the event filter on DBGrid3 alone; the jump by letter needs it on this grid
    // too.
    DBGrid8->installEventFilter(this);
    // The two scroll bars drive each other without looping, because setValue emits nothing when
    // the value is already the same.
    connect(DBGrid3->verticalScrollBar(), &QScrollBar::valueChanged, DBGrid8->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(DBGrid8->verticalScrollBar(), &QScrollBar::valueChanged, DBGrid3->verticalScrollBar(),
            &QScrollBar::setValue);
    // One call serves both grids, since they share the selection model.
    NaPrimeiraLinha(DBGrid3, qsai);
    v->addWidget(DBGrid3, 1);
    v->addWidget(DBGrid8, 1);
    lblItens = rotulo(aba, "lblItens");
    lbltot = rotulo(aba, "lbltot");
    lbdev = rotulo(aba, "lbdev");
    StaticText10 = rotulo(aba, "StaticText10");
    StaticText12 = rotulo(aba, "StaticText12");
    v->addLayout(RotulosAcima({{u"Itens :"_s, lblItens}, {u"Total (R$):"_s, lbltot}, {u"Devoluções (R$) :"_s, lbdev},
                               {u"PesoKg Total"_s, StaticText10}, {u"Pedidos"_s, StaticText12}},
                              5));
    botoesDoRelatorio(aba, SaidasPorVenda, {"BitBtn5", "BitBtn6", "BitBtn12", "BitBtn19"},
                      [this] { ConsultarSaidas(); }, BitBtn5, BitBtn6, &BitBtn12);
    // A click runs the query again only while the OK button is enabled, so the box does not open a
    // way round the right that showEvent checks for that button.
    connect(CheckBox7, &QCheckBox::clicked, this, [this] {
        if (BitBtn5->isEnabled())
            ConsultarSaidas();
    });
    // Position 0 is the number of items, 2 the returns, 3 the total, 4 the weight and 5 the number
    // of orders. The print takes its item count and total from positions 0 and 3 as well.
    connect(qsai, &ModeloPaginado::TotaisLidos, this, [this](const QVariantList &t) {
        lblItens->setText(contagem(t.value(0)));
        lbltot->setText(dinheiro(t, 3));
        lbdev->setText(dinheiro(t, 2));
        StaticText10->setText(quantidade(t, 4));
        StaticText12->setText(quantidade(t, 5));
    });
    PageControl1->addTab(aba, u"Saídas por Venda"_s);
}

void Tf_ConsMovEst::ConsultarSaidas()
{
    // The summary of the list this one replaces is gone with it, also when
    // the new one cannot be read.
    for (QLabel *l : {lblItens, StaticText10, StaticText12})
        l->setText(u"0"_s);
    for (QLabel *l : {lbltot, lbdev})
        l->setText(u"0,00"_s);
    carregar(qsai, [this] {
        m_cabecalhos[SaidasPorVenda] = cabecalhoDosCampos(SaidasPorVenda);
        cs::FiltroSaidasPorVenda f;
        // The dates are read one by one first, so an Error about a badly typed date comes before
        // the message about a missing one.
        const std::optional<QDate> de = dataDa(ini3, u"Período"_s), ate = dataDa(fin3, u"até"_s);
        // The summary needs both dates.
        if (!de || !ate)
            throw Error(u"Informe as duas datas do período."_s);
        f.periodo = {de, ate};
        f.periodoDeEfetivacao = CheckBox2->isChecked();
        f.mostrarProdSN = CheckBox7->isChecked();
        f.comNF = CheckBox3->isChecked();
        f.empresa = CamposDeCodigo::Codigo(cbemp3);
        f.vendedor = CamposDeCodigo::Codigo(Edit2);
        f.tipoDePagamento = CamposDeCodigo::Codigo(tpg);
        f.cliente = CamposDeCodigo::Codigo(cli);
        // Goes with the client's code: the lookup of cli is wired to this same combo.
        f.empresaDoCliente = cbempcad3->currentText().toLongLong();
        f.grupo = CamposDeCodigo::Codigo(Edit8);
        f.fornecedor = CamposDeCodigo::Codigo(Edit1);
        f.descricao = Edit3->text();
        f.fabricante = editfab->text();
        f.produto = CamposDeCodigo::Codigo(Edit11);
        return cs::SaidasPorVenda(m_contexto.DM().Conexao(), f);
    });
}

// ---- "Entradas e Saídas" ----------------------------------------------------

void Tf_ConsMovEst::criarEntradasESaidas()
{
    auto *aba = new ui::PainelDoRelatorio(nullptr);
    QVBoxLayout *v = aba->corpo();
    QVBoxLayout *topo = aba->cabecalho();
    MaskEdit1 = caixa(aba, "MaskEdit1", true);
    MaskEdit2 = caixa(aba, "MaskEdit2", true);
    Edit4 = caixa(aba, "Edit4");
    doc = caixa(aba, "doc");
    Edit12 = caixa(aba, "Edit12");
    Edit13 = caixa(aba, "Edit13");
    edtCliES = caixa(aba, "edtCliES");
    EdtVenES = caixa(aba, "EdtVenES");
    combusu = combo(aba, "combusu");
    CombTipo = combo(aba, "CombTipo");
    cbst = combo(aba, "cbst");
    cbst->addItems({QString(), u"E"_s, u"S"_s});
    Label23 = rotulo(aba, "Label23");
    CheckBox8 = marca(aba, "CheckBox8", u"Mostrar ProdSN"_s);
    chkAgrupPorProd = marca(aba, "chkAgrupPorProd", u"Agrupar por produto"_s);
    RadioButton1 = new QRadioButton(u"Nome"_s, aba);
    RadioButton1->setObjectName(u"RadioButton1"_s);
    RadioButton2 = new QRadioButton(u"Documento"_s, aba);
    RadioButton2->setObjectName(u"RadioButton2"_s);
    // Ordering by document is the starting choice, and aoTrocarDeAba returns to it whenever this
    // tab is entered.
    RadioButton2->setChecked(true);
    topo->addLayout(RotulosAcima({{u"De"_s, MaskEdit1}, {u"até"_s, MaskEdit2}, {u"Empresa"_s, Edit4}, {QString(), Label23},
                                  {u"Usuário:"_s, combusu}, {u"Tipo:"_s, CombTipo}, {u"Documento:"_s, doc}, {u"ST:"_s, cbst},
                                  {u"Produto"_s, Edit12}, {u"Fornecedor"_s, Edit13}, {u"Cliente"_s, edtCliES},
                                  {u"Vendedor"_s, EdtVenES}},
                                 6));
    topo->addLayout(barra({CheckBox8, chkAgrupPorProd, new QLabel(u"Ordenar Por:"_s), RadioButton1, RadioButton2}));
    // The first 15 columns are visible. ESPECIE, ENTRADA and SAIDA stay hidden in the grid, but
    // the print reads all three, and the export takes ESPECIE.
    qentsai = novaGrade(DBGrid5,
                        {{u"CDEMP"_s, u"Emp"_s, F::Inteiro}, {u"DATA"_s, u"Data"_s, F::Data},
                         {u"DATALAN"_s, u"Hora"_s, F::Hora}, {u"NUMDOC"_s, u"Documento"_s, F::Inteiro},
                         {u"CDITEM"_s, u"Código"_s, F::Codigo5}, {u"DEITEM"_s, u"Descrição"_s},
                         {u"SALDOANT"_s, u"Anterior"_s, F::Dinheiro}, {u"QTDE"_s, u"Qtde"_s, F::Dinheiro},
                         {u"ST"_s, u"ST"_s}, {u"RESULTADO"_s, u"Resultado"_s, F::Dinheiro}, {u"UNDVEN"_s, u"Und"_s},
                         {u"VALOR"_s, u"Preço"_s, F::Dinheiro}, {u"QTEMBITEM"_s, u"Qtd Emb"_s, F::Quantidade4},
                         {u"MRCITEM"_s, u"Fabricante"_s}, {u"CODUSU"_s, u"Usuário"_s}, {u"ESPECIE"_s, u"Espécie"_s},
                         {u"ENTRADA"_s, u"Entrada"_s, F::Dinheiro}, {u"SAIDA"_s, u"Saída"_s, F::Dinheiro}},
                        15);
    // The balance after the movement: with 20 before and a quantity of 5, an "E" row shows 25 and
    // any other row 15.
    qentsai->DefinirCalculada(u"RESULTADO"_s, [](const ModeloPaginado &m, int l) {
        const Currency antes = Currency::fromVariant(m.valor(l, u"SALDOANT"_s));
        const Currency q = Currency::fromVariant(m.valor(l, u"QTDE"_s));
        return (m.valor(l, u"ST"_s).toString().trimmed() == u"E"_s ? antes + q : antes - q).toVariant();
    });
    // The packaging shows the decimals it has, up to four (",0.####").
    qentsai->DefinirPapel([](const ModeloPaginado &m, int l, int coluna, int papel) -> QVariant {
        if (papel != Qt::DisplayRole || m.Colunas().at(coluna).campo != u"QTEMBITEM"_s)
            return {};
        const QVariant v = m.valor(l, u"QTEMBITEM"_s);
        // A missing packaging quantity is shown as blank text and not as zero.
        return v.isNull() ? QVariant(QString()) : QVariant(NumeroExibido(Currency::fromVariant(v), 4));
    });
    NaPrimeiraLinha(DBGrid5, qentsai);
    v->addWidget(DBGrid5, 1);
    lbTotalEntSaiCompraENT = rotulo(aba, "lbTotalEntSaiCompraENT");
    lbTotalEntSaiCustoENT = rotulo(aba, "lbTotalEntSaiCustoENT");
    lbTotalEntSaiVendaENT = rotulo(aba, "lbTotalEntSaiVendaENT");
    lbTotalEntSaiCompraSAI = rotulo(aba, "lbTotalEntSaiCompraSAI");
    lbTotalEntSaiCustoSAI = rotulo(aba, "lbTotalEntSaiCustoSAI");
    lbTotalEntSaiVendaSAI = rotulo(aba, "lbTotalEntSaiVendaSAI");
    v->addLayout(RotulosAcima({{u"Compra (E):  R$"_s, lbTotalEntSaiCompraENT},
                               {u"Custo (E):  R$"_s, lbTotalEntSaiCustoENT},
                               {u"Venda (E):  R$"_s, lbTotalEntSaiVendaENT},
                               {u"Compra (S):  R$"_s, lbTotalEntSaiCompraSAI},
                               {u"Custo (S):  R$"_s, lbTotalEntSaiCustoSAI},
                               {u"Venda (S):  R$"_s, lbTotalEntSaiVendaSAI}},
                              6));
    botoesDoRelatorio(aba, EntradasESaidas, {"BitBtn13", "BitBtn15", "BitBtn14", "BitBtn20"},
                      [this] { ConsultarEntradasESaidas(); }, BitBtn13, BitBtn15, &BitBtn14);
    // These two boxes run the query at once when clicked, while the other filters wait for the OK
    // button. The signal is clicked and not toggled, so a change made by code does not start a
    // query.
    connect(chkAgrupPorProd, &QCheckBox::clicked, this, [this] { ConsultarEntradasESaidas(); });
    connect(CheckBox8, &QCheckBox::clicked, this, [this] { ConsultarEntradasESaidas(); });
    connect(qentsai, &ModeloPaginado::TotaisLidos, this, [this](const QVariantList &t) {
        const QList<QLabel *> rotulos{lbTotalEntSaiCompraENT, lbTotalEntSaiCustoENT, lbTotalEntSaiVendaENT,
                                      lbTotalEntSaiCompraSAI, lbTotalEntSaiCustoSAI, lbTotalEntSaiVendaSAI};
        // The labels are listed in the order of the totals: purchase, cost and sale of the entries
        // at 0 to 2, then the same three for the outputs at 3 to 5.
        for (int i = 0; i < rotulos.size(); ++i)
            rotulos.at(i)->setText(dinheiro(t, i));
    });
    // Both lists are filled afresh from the period each time they are entered.
    combusu->installEventFilter(this);
    CombTipo->installEventFilter(this);
    PageControl1->addTab(aba, u"Entradas e Saídas"_s);
}

void Tf_ConsMovEst::ConsultarEntradasESaidas()
{
    // Zeroed before the query, so that a failed one does not leave the money totals of the list it
    // replaced.
    for (QLabel *l : {lbTotalEntSaiCompraENT, lbTotalEntSaiCustoENT, lbTotalEntSaiVendaENT, lbTotalEntSaiCompraSAI,
                      lbTotalEntSaiCustoSAI, lbTotalEntSaiVendaSAI})
        l->setText(u"0,00"_s);
    carregar(qentsai, [this] {
        m_cabecalhos[EntradasESaidas] = cabecalhoDosCampos(EntradasESaidas);
        cs::FiltroEntradasESaidas f;
        f.periodo = {dataDa(MaskEdit1, u"De"_s), dataDa(MaskEdit2, u"até"_s)};
        f.mostrarProdSN = CheckBox8->isChecked();
        f.empresa = CamposDeCodigo::Codigo(Edit4);
        f.usuario = combusu->currentText();
        f.especie = CombTipo->currentText();
        // A blank document means no filter. Text without a usable number has to stop the query,
        // because documento would otherwise stay unset and the list would look as if no document
        // had been asked for.
        if (!doc->text().trimmed().isEmpty()) {
            f.documento = CamposDeCodigo::Codigo(doc);
            if (!f.documento)
                throw Error(u"Informe somente números no documento."_s);
        }
        f.st = cbst->currentText();
        f.produto = Edit12->text();
        f.fornecedor = CamposDeCodigo::Codigo(Edit13);
        f.cliente = CamposDeCodigo::Codigo(edtCliES);
        f.vendedor = CamposDeCodigo::Codigo(EdtVenES);
        f.agruparPorProduto = chkAgrupPorProd->isChecked();
        f.ordenarPorNome = RadioButton1->isChecked();
        // The moment of the query comes from the context's clock, as do the dates and times in the
        // rest of this window.
        f.agora = m_contexto.Relogio().now();
        return cs::EntradasESaidas(m_contexto.DM().Conexao(), f);
    });
}

// ---- "Transferências" -------------------------------------------------------

void Tf_ConsMovEst::criarTransferencias()
{
    auto *aba = new ui::PainelDoRelatorio(nullptr);
    QVBoxLayout *v = aba->corpo();
    QVBoxLayout *topo = aba->cabecalho();
    iniTransf = caixa(aba, "iniTransf", true);
    FinTransf = caixa(aba, "FinTransf", true);
    Edit5 = caixa(aba, "Edit5");
    Edit6 = caixa(aba, "Edit6");
    cbstatus = combo(aba, "cbstatus");
    // The first entry stands for no status filter; filtroDasTransferencias passes on the text of
    // the others as it is.
    cbstatus->addItems({u"---"_s, u"A - Abertas"_s, u"C - Cancelada"_s, u"E - Efetivado"_s});
    // Both user lists are refilled when opened, by this callback, and also when they receive the
    // focus, through eventFilter.
    cbEnviado = new ListaRefeita(aba, "cbEnviado", [this](QComboBox *c) { refazerUsuarios(c); });
    cbRecebido = new ListaRefeita(aba, "cbRecebido", [this](QComboBox *c) { refazerUsuarios(c); });
    lbempsai = rotulo(aba, "lbempsai");
    lbempent = rotulo(aba, "lbempent");
    topo->addLayout(RotulosAcima({{u"Período de:"_s, iniTransf}, {u"Até"_s, FinTransf}, {u"Saiu da Empresa: "_s, Edit5},
                                  {QString(), lbempsai}, {u"Entrou na Empresa: "_s, Edit6}, {QString(), lbempent},
                                  {u"Status da Transferência"_s, cbstatus}, {u"Enviado por"_s, cbEnviado},
                                  {u"Recebido por"_s, cbRecebido}},
                                 6));
    // OBSERVACAO and CDEMP are hidden from the grid; the second copy of a transfer reads the
    // observation from here.
    qview2 = novaGrade(DBGrid6,
                       {{u"CODTRANSF"_s, u"Nº Transfe"_s, F::Inteiro}, {u"CDEMPSAIDA"_s, u"Saida"_s, F::Inteiro},
                        {u"CDEMPENTRADA"_s, u"Entrada"_s, F::Inteiro},
                        {u"DATAHORATRANSF"_s, u"Enviada"_s, F::DataHora},
                        {u"DATAHORAREC"_s, u"Recebida"_s, F::DataHora}, {u"STATUSTRANSF"_s, u"Status"_s},
                        {u"CODUSU_TRANSF"_s, u"Enviou"_s}, {u"CODUSU_REC"_s, u"Recebeu"_s},
                        {u"OBSERVACAO"_s, u"Observação"_s}, {u"CDEMP"_s, u"Empresa"_s, F::Inteiro}},
                       8);
    // The status colours the whole row, since the column is ignored: "C", listed as "Cancelada",
    // is grey and "E", listed as "Efetivado", is blue. Other rows keep the usual colour. The
    // status is trimmed before the comparison, so trailing blanks do not matter.
    qview2->DefinirPapel([](const ModeloPaginado &m, int l, int, int papel) -> QVariant {
        if (papel != Qt::ForegroundRole)
            return {};
        const QString st = m.valor(l, u"STATUSTRANSF"_s).toString().trimmed();
        if (st == u"C"_s)
            return QBrush(QColor(128, 128, 128));
        if (st == u"E"_s)
            return QBrush(QColor(0, 0, 255));
        return {};
    });
    v->addWidget(DBGrid6, 1);
    lbsaida = rotulo(aba, "lbsaida");
    lbentrada = rotulo(aba, "lbentrada");
    v->addLayout(RotulosAcima({{u"Saida:"_s, lbsaida}, {u"Entrada:"_s, lbentrada}}, 2));
    // This tab does not use botoesDoRelatorio, because its actions differ: it opens items and
    // issues a second copy, and Imprimir has no layout for it.
    BitBtn23 = aba->botao("BitBtn23", u"Consultar"_s, [this] { ConsultarTransferencias(); });
    Itens = aba->botao("Itens", u"&Itens"_s, [this] { AbrirItensDaTransferencia(); });
    btnreimprimir = aba->botao("btnreimprimir", u"2ª - Via"_s, [this] { SegundaVia(); });
    BitBtn24 = aba->botao("BitBtn24", u"Excel"_s, [this] { Exportar(Transferencias); });
    BitBtn25 = aba->botao("BitBtn25", u"Itens - Excel"_s, [this] { ExportarItensDasTransferencias(); });
    aba->botao("BitBtn16", u"Fechar"_s, [this] { close(); });
    connect(DBGrid6->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { linhaAtualDaTransferencia(); });
    // A new list starts on its first transfer, whose companies the labels
    // show and whose items and second copy the buttons take; until it is
    // read, and when it is empty, the labels name no transfer.
    connect(qview2, &QAbstractItemModel::modelReset, this, [this] { linhaAtualDaTransferencia(); });
    connect(qview2, &ModeloPaginado::PaginaLida, this, [this] {
        if (!DBGrid6->currentIndex().isValid() && qview2->rowCount() > 0)
            DBGrid6->setCurrentIndex(qview2->index(0, 0));
    });
    cbEnviado->installEventFilter(this);
    cbRecebido->installEventFilter(this);
    PageControl1->addTab(aba, u"Transferências"_s);
}

void Tf_ConsMovEst::refazerUsuarios(QComboBox *lista)
{
    // The typed text is the filter: it stays over the entries read again.
    const QString texto = lista->currentText();
    // Read into a local list first, so that on a failure the combo keeps the entries and the text
    // it had.
    QStringList usuarios;
    try {
        // The flag chooses the list: true for the users who received, false for those who sent.
        // Any combo other than cbRecebido gets the senders.
        usuarios = cs::UsuariosDasTransferencias(m_contexto.DM().Conexao(), lista == cbRecebido);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    lista->clear();
    lista->addItems(usuarios);
    // This has to come last: clear empties the editor and addItems selects the first entry, and
    // either would replace the typed text.
    lista->setEditText(texto);
}

void Tf_ConsMovEst::ConsultarTransferencias()
{
    carregar(qview2, [this] { return cs::Transferencias(m_contexto.DM().Conexao(), filtroDasTransferencias()); });
}

// Serves the transfer list and the export of its items, so both follow the same fields. It is
// called from inside the functions given to carregar, where an Error raised while reading a field
// is caught and shown.
cs::FiltroTransferencias Tf_ConsMovEst::filtroDasTransferencias() const
{
    cs::FiltroTransferencias f;
    f.periodo = {dataDa(iniTransf, u"Período de:"_s), dataDa(FinTransf, u"Até"_s)};
    f.saida = CamposDeCodigo::Codigo(Edit5);
    f.entrada = CamposDeCodigo::Codigo(Edit6);
    // Position 0 is "---" and leaves the status unset. The others pass their whole text, such as
    // "A - Abertas".
    if (cbstatus->currentIndex() > 0)
        f.status = cbstatus->currentText();
    f.enviadoPor = cbEnviado->currentText();
    f.recebidoPor = cbRecebido->currentText();
    return f;
}

void Tf_ConsMovEst::linhaAtualDaTransferencia()
{
    // The current row is taken from the grid and not from the signal, because this method also
    // runs after a model reset, when no row is passed.
    const int l = DBGrid6->currentIndex().row();
    auto empresa = [this, l](const char *codigo, const char *apelido) {
        const QVariant c = qview2->valor(l, QString::fromLatin1(codigo));
        if (c.isNull())
            return QString();
        // The company code is padded to three digits and followed by the short name: code 7 with
        // "LOJA" gives "007 LOJA". A null code gives an empty label.
        return u"%1 %2"_s.arg(c.toLongLong(), 3, 10, QChar(u'0')).arg(qview2->valor(l, QString::fromLatin1(apelido)).toString().trimmed());
    };
    lbsaida->setText(empresa("CDEMPSAIDA", "APELIDOSAIDA"));
    lbentrada->setText(empresa("CDEMPENTRADA", "APELIDOENTRADA"));
}

void Tf_ConsMovEst::AbrirItensDaTransferencia()
{
    const int l = DBGrid6->currentIndex().row();
    if (l < 0)
        return;
    try {
        // The dialog lives on the stack and runs modally, so it is gone before this method
        // returns. Its construction is inside the try because an Error may already be thrown
        // there.
        Tfrmitenstransf d(m_contexto, qview2->valor(l, u"CODTRANSF"_s).toLongLong(), this);
        d.exec();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_ConsMovEst::SegundaVia()
{
    const int l = DBGrid6->currentIndex().row();
    if (l < 0)
        return;
    try {
        cs::SegundaViaDaTransferencia t;
        t.codtransf = qview2->valor(l, u"CODTRANSF"_s).toLongLong();
        // Both companies are taken from the labels, which linhaAtualDaTransferencia keeps in step
        // with the current row that the number and the observation are read from.
        t.de = lbsaida->text();
        t.para = lbentrada->text();
        t.observacao = qview2->valor(l, u"OBSERVACAO"_s).toString();
        // The items are read from the database at this point, since the grid holds the transfers
        // and not their items.
        for (const ItemDaTransferencia &i : ListasDoEstoque(m_contexto.DM().Conexao()).ItensDaTransferencia(t.codtransf))
            t.itens << cs::ItemDaSegundaVia{i.cditem, i.descricao, i.unidade, i.quantidade, i.preco};
        m_contexto.Dialogos().Imprimir(cs::LinhasDaSegundaVia(t, m_contexto.Relogio().now()));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_ConsMovEst::ExportarItensDasTransferencias()
{
    // A model of its own, dropped when the export is done.
    QTableView *grade = nullptr;
    // novaGrade always builds a grid with its model. The grid has no use here beyond that and is
    // hidden.
    auto *modelo = novaGrade(grade, {{u"TRANSFERENCIA"_s, u"Transferencia"_s, F::Inteiro},
                                     {u"CODIGO"_s, u"Codigo"_s, F::Inteiro},
                                     {u"QTDE"_s, u"Qtde"_s, F::Quantidade},
                                     {u"DESCRICAO"_s, u"Descricao"_s},
                                     {u"CDITEMTRANSF"_s, u"cditemtransf"_s, F::Inteiro}});
    grade->hide();
    // The items' query reads the period, the companies and the status only.
    carregar(modelo, [this] {
        return cs::ItensDasTransferencias(m_contexto.DM().Conexao(), filtroDasTransferencias());
    });
    // The export waits until the remaining pages are read. The function captures the two local
    // pointers by value, because this method may have returned by the time it runs.
    modelo->LerTudo([this, modelo, grade] {
        // Column 4, CDITEMTRANSF, is left out of the exported data.
        m_contexto.Dialogos().ExportarDados(*modelo, {0, 1, 2, 3});
        // deleteLater is used instead of delete because this function is called by the model
        // itself, which must still exist when the call returns to it.
        grade->deleteLater();
        modelo->deleteLater();
    });
}

// ---- "Posição Diária" -------------------------------------------------------

void Tf_ConsMovEst::criarPosicaoDiaria()
{
    auto *aba = new ui::PainelDoRelatorio(nullptr);
    QVBoxLayout *v = aba->corpo();
    QVBoxLayout *topo = aba->cabecalho();
    Edit7 = caixa(aba, "Edit7");
    MaskEdit3 = caixa(aba, "MaskEdit3", true);
    MaskEdit4 = caixa(aba, "MaskEdit4", true);
    cdfor2 = caixa(aba, "cdfor2");
    Edit9 = caixa(aba, "Edit9");
    cbFabPos = combo(aba, "cbFabPos");
    Label32 = rotulo(aba, "Label32");
    LbforPos = rotulo(aba, "LbforPos");
    chkMovimentado = marca(aba, "chkMovimentado", u"Somente com Movimento"_s);
    chsaldo = marca(aba, "chsaldo", u"Saldo negativo"_s);
    topo->addLayout(RotulosAcima({{u"Empresa"_s, Edit7}, {QString(), Label32}, {u"De"_s, MaskEdit3}, {u"até"_s, MaskEdit4},
                                  {u"Fornecedor"_s, cdfor2}, {QString(), LbforPos}, {u"Fabricante:"_s, cbFabPos},
                                  {u"Produto"_s, Edit9}},
                                 4));
    topo->addLayout(barra({chkMovimentado, chsaldo}));
    // The filter is what lets F2 in either date open the company lookup.
    MaskEdit3->installEventFilter(this);
    MaskEdit4->installEventFilter(this);
    QPosDia = novaGrade(DBGrid7, {{u"CDITEM"_s, u"Código"_s, F::Codigo6}, {u"DEITEM"_s, u"Descrição"_s},
                                  {u"MRCITEM"_s, u"Fabricante"_s}, {u"SALDOANT"_s, u"Saldo Ant"_s, F::Quantidade4},
                                  {u"ENTRADA"_s, u"Entrada"_s, F::Quantidade4}, {u"SAIDA"_s, u"Saída"_s, F::Quantidade4},
                                  {u"SALDO"_s, u"Saldo"_s, F::Quantidade4}});
    v->addWidget(DBGrid7, 1);
    botoesDoRelatorio(aba, PosicaoDiaria, {"BitBtn17", "Button1", "BitBtn22", "BitBtn21"},
                      [this] { ConsultarPosicaoDiaria(); }, BitBtn17, Button1, &BitBtn22);
    // As on the tab of entries and outputs, these boxes run the query at once; without both dates
    // the query answers with its message instead.
    connect(chkMovimentado, &QCheckBox::clicked, this, [this] { ConsultarPosicaoDiaria(); });
    connect(chsaldo, &QCheckBox::clicked, this, [this] { ConsultarPosicaoDiaria(); });
    PageControl1->addTab(aba, u"Posição Diária"_s);
}

void Tf_ConsMovEst::ConsultarPosicaoDiaria()
{
    // The mask leaves the slashes in the text, so they are removed before testing for a blank:
    // "//" becomes "". A half-typed date such as "12//" passes this test and is left to dataDa.
    if (MaskEdit3->text().remove(u'/').trimmed().isEmpty() || MaskEdit4->text().remove(u'/').trimmed().isEmpty()) {
        MensagemOK(u"Data Inicial e Final da Pesquisa precisam ser informadas! "_s);
        return;
    }
    carregar(QPosDia, [this] {
        cs::FiltroPosicaoDiaria f;
        f.empresa = CamposDeCodigo::Codigo(Edit7);
        // A field that yields no date is passed as an invalid QDate, since inicio and fim are
        // plain dates here and not a Periodo.
        f.inicio = dataDa(MaskEdit3, u"De"_s).value_or(QDate());
        f.fim = dataDa(MaskEdit4, u"até"_s).value_or(QDate());
        f.fornecedor = CamposDeCodigo::Codigo(cdfor2);
        f.fabricante = cbFabPos->currentText();
        f.produto = Edit9->text();
        f.somenteComMovimento = chkMovimentado->isChecked();
        f.saldoNegativo = chsaldo->isChecked();
        return cs::PosicaoDiaria(m_contexto.DM().Conexao(), f);
    });
}

// ---- opening, rights, lists ---------------------------------------------------

void Tf_ConsMovEst::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // What follows is done once, at the first opening. The window object survives closing, so
    // without m_aberta a reopening would reset the tab, the dates and the labels.
    if (!ui::AberturaDaJanela(event) || m_aberta)
        return;
    m_aberta = true;
    MaskEdit4->setText(hoje(m_contexto));
    // The window opens on the detailed tab. The index changes from the first tab, so aoTrocarDeAba
    // runs here as well.
    PageControl1->setCurrentIndex(Detalhada);
    // The sales tab is not hidden from a user without the right; its OK button is disabled
    // instead, and CheckBox7 looks at that button.
    BitBtn5->setEnabled(m_contexto.Direitos().administrador() || m_contexto.Direitos().possui(DireitoSaidaPorVenda));
    aplicarDireitos();
    // Comes before the labels are blanked and the focus is set, as it also wires the code fields
    // to those labels.
    preencherListas();
    for (QLabel *l : {lbemp, lbemp2, lbemp3, lbemp4, StCli, lbven, StFor, lbfor, lbprod})
        l->setText(u" "_s);
    edtcditem->setFocus();
}

void Tf_ConsMovEst::aplicarDireitos()
{
    // Called at the opening and again at each change of tab, so a right given or withdrawn in
    // between takes effect at the next change.
    const shell::DireitosDoUsuario &d = m_contexto.Direitos();
    const bool adm = d.administrador();
    PageControl1->setTabVisible(PosicaoAtual, adm || d.possui(DireitoPosicaoAtual));
    PageControl1->setTabVisible(EntradasPorNota, adm || d.possui(DireitoEntradaPorNota));
}

void Tf_ConsMovEst::preencherListas()
{
    try {
        Session &s = m_contexto.DM().Conexao();
        // The companies are read once and then copied to the four combos, each of which starts on
        // the first one.
        QStringList empresas;
        for (qint64 cdemp : ListasDoEstoque(s).CodigosDasEmpresas())
            empresas << QString::number(cdemp);
        for (QComboBox *c : {cbempcad, cbempcad1, cbempcad2, cbempcad3}) {
            c->clear();
            c->addItems(empresas);
            c->setCurrentIndex(0);
        }
        // Both lists begin with a blank entry, so that position i in the combos and position i in
        // m_codigosDosGrupos mean the same group. They have to grow together: with groups 5 and 8
        // the codes are "", "5", "8", and choosing position 2 filters by 8.
        QStringList nomes{QString()};
        m_codigosDosGrupos = {QString()};
        for (const CodigoEDescricao &g : ListasDoEstoque(s).GruposAparados()) {
            m_codigosDosGrupos << QString::number(g.codigo);
            nomes << g.descricao;
        }
        for (QComboBox *c : {grupo, cbgru}) {
            c->clear();
            c->addItems(nomes);
        }
        // The blank first entry lets the user choose no manufacturer.
        QStringList fabricantes{QString()};
        fabricantes << ListasDoEstoque(s).FabricantesAparados();
        for (QComboBox *c : {fabEntNota, cbFabPos}) {
            c->clear();
            c->addItems(fabricantes);
        }
    } catch (const Error &e) {
        // An Error ends the filling of the lists, but the wiring below still takes place, so the
        // code fields work even when the lists could not be read.
        MensagemDoErro(e);
    }

    // Returns a function that reads the combo when it is called and not now, so a lookup uses the
    // company chosen at that moment.
    auto empresaCad = [](QComboBox *c) { return [c] { return c->currentText().toLongLong(); }; };
    // In these definitions the list of fields and the list of titles run in parallel, title i
    // heading field i. A copy that changes one has to change the other to the same length, as the
    // adapted definitions below do.
    const DefinicaoDoCampo empresa{u"t_emp"_s,   {u"deemp"_s, u"cdemp"_s}, {u"Empresa"_s, u"Código"_s},
                                   u"cdemp"_s,   u"apelido"_s,            u"<Todas>"_s,
                                   u"Código da empresa inválido! Pesquisar o correto? "_s};
    // Takes the definition by value, so the change stays in the returned copy and the shared
    // definition is not altered for the other fields.
    auto comPergunta = [](DefinicaoDoCampo d, const QString &pergunta) {
        d.pergunta = pergunta;
        return d;
    };
    // Drops both the question asked about a wrong code and the text shown for an empty field.
    // Passing false also turns off the F2 key.
    auto semPergunta = [](DefinicaoDoCampo d, bool f2 = true) {
        d.pergunta.clear();
        d.vazio.clear();
        d.teclaF2 = f2;
        return d;
    };
    const DefinicaoDoCampo produto{u"t_itens"_s, {u"deitem"_s, u"mrcitem"_s, u"cditem"_s},
                                   {u"Descrição"_s, u"Marca"_s, u"Código"_s}, u"cditem"_s, u"deitem"_s, u"<Todos>"_s,
                                   u"Código do produto inválido! Pesquisar o correto?"_s, true, true};
    const DefinicaoDoCampo fornecedor{u"t_for"_s, {u"defor"_s, u"cdfor"_s}, {u"Fornecedor"_s, u"Código"_s},
                                      u"cdfor"_s, u"defor"_s, u"<Todos>"_s,
                                      u"Código do fornecedor inválido! Pesquisar o correto?"_s, true, true};
    const DefinicaoDoCampo cliente{u"t_cli"_s,
                                   {u"decli"_s, u"fantcli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s, u"estcli"_s,
                                    u"cnpj_cpfcli"_s, u"insc_rgcli"_s, u"fonecli"_s, u"faxcli"_s, u"cdcli"_s},
                                   {u"Nome"_s, u"Fantasia"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s,
                                    u"CNPJ/CPF"_s, u"I.E/RG"_s, u"Fone"_s, u"Fax"_s, u"Código"_s},
                                   u"cdcli"_s, u"decli"_s, u"<Todos>"_s,
                                   u"Código do cliente inválido! Pesquisar o correto?"_s, true, true};
    const DefinicaoDoCampo vendedor{u"t_vende"_s, {u"deven"_s, u"cdven"_s}, {u"Vendedor"_s, u"Código"_s}, u"cdven"_s,
                                    u"deven"_s, u"<Todos>"_s,
                                    u"Código do vendedor inválido! Pesquisar o correto? "_s};
    const DefinicaoDoCampo pagamento{u"t_tpgto"_s, {u"detpg"_s, u"cdtpg"_s}, {u"Descrição"_s, u"Código"_s}, u"cdtpg"_s,
                                     u"detpg"_s, QString(), u"Código do Pagamento Inválido! Pesquisar o correto?"_s};
    const DefinicaoDoCampo grupoDef{u"t_gritens"_s, {u"degru"_s, u"cdgru"_s}, {u"Grupo"_s, u"Código"_s}, u"cdgru"_s,
                                    u"degru"_s, u"<Todos>"_s, u"Código do grupo inválido! Pesquisar o correto? "_s};
    // The property records that the fields are already wired. A repeated call refreshes the lists
    // and stops here, so no field is connected twice.
    if (property("camposLigados").toBool())
        return;
    setProperty("camposLigados", true);
    m_campos->ConferirACadaSaida(true);
    m_campos->Ligar(edtcditem, lbprod, produto, empresaCad(cbempcad));
    m_campos->Ligar(emp, lbemp2, empresa);
    m_campos->Ligar(emp2, lbemp, empresa);
    m_campos->Ligar(forn, lbfor, fornecedor, empresaCad(cbempcad1));
    m_campos->Ligar(cbemp2, lbemp3, comPergunta(empresa, u"Código da Empresa inválido! Pesquisar o correto? "_s));
    DefinicaoDoCampo fornecedorDaNota = fornecedor;
    fornecedorDaNota.titulos = {u"Descrição"_s, u"Código"_s};
    fornecedorDaNota.vazio = u"<Todas>"_s;
    fornecedorDaNota.pergunta = u"Fornecedor inválido! Pesquisar o correto? "_s;
    m_campos->Ligar(cdfor, Label37, fornecedorDaNota, empresaCad(cbempcad2));
    DefinicaoDoCampo produtoDaNota = semPergunta(produto);
    produtoDaNota.campos = {u"deitem"_s, u"cditem"_s};
    produtoDaNota.titulos = {u"Descrição"_s, u"Código"_s};
    // This field has no label beside it, as the null passed to Ligar shows, so there is no name to
    // look up. The definitions for edtCliES, EdtVenES and Edit13 clear it for the same reason.
    produtoDaNota.nome.clear();
    produtoDaNota.porEmpresa = false;
    m_campos->Ligar(Edit10, nullptr, produtoDaNota);
    m_campos->Ligar(cbemp3, lbemp4, empresa);
    m_campos->Ligar(cli, StCli, cliente, empresaCad(cbempcad3));
    m_campos->Ligar(tpg, nullptr, pagamento);
    DefinicaoDoCampo fornecedorDaVenda = fornecedor;
    fornecedorDaVenda.campos = {u"defor"_s, u"endfor"_s, u"baifor"_s, u"cidfor"_s, u"estfor"_s, u"cnpj_cpffor"_s,
                                u"cdfor"_s};
    fornecedorDaVenda.titulos = {u"Nome"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"CNPJ/CPF"_s,
                                 u"Código"_s};
    fornecedorDaVenda.pergunta = u"Código Inválido, Pesquisar o correto?"_s;
    fornecedorDaVenda.focoDeVolta = false;
    m_campos->Ligar(Edit1, StFor, fornecedorDaVenda, empresaCad(cbempcad3));
    m_campos->Ligar(Edit2, lbven, vendedor);
    m_campos->Ligar(Edit8, StaticText1, grupoDef);
    m_campos->Ligar(Edit4, Label23, empresa);
    DefinicaoDoCampo clienteES = semPergunta(cliente);
    clienteES.campos = {u"decli"_s, u"fantcli"_s, u"cnpj_cpfcli"_s, u"Insc_RGCli"_s, u"FoneCli"_s, u"Baicli"_s,
                        u"cdcli"_s};
    clienteES.titulos = {u"Nome"_s, u"Fantasia"_s, u"CNPJ/CPF"_s, u"IE/RG"_s, u"Fone"_s, u"Bairro"_s, u"Código"_s};
    clienteES.nome.clear();
    clienteES.porEmpresa = false;
    m_campos->Ligar(edtCliES, nullptr, clienteES);
    DefinicaoDoCampo vendedorES = semPergunta(vendedor);
    vendedorES.titulos = {u"Nome"_s, u"Código"_s};
    vendedorES.nome.clear();
    m_campos->Ligar(EdtVenES, nullptr, vendedorES);
    // Built from fornecedorDaVenda and not from fornecedor, so it keeps that definition's wider
    // set of columns and its focoDeVolta setting.
    DefinicaoDoCampo fornecedorES = semPergunta(fornecedorDaVenda);
    fornecedorES.nome.clear();
    fornecedorES.porEmpresa = false;
    m_campos->Ligar(Edit13, nullptr, fornecedorES);
    // The transfer companies have no F2 key, hence the false; their buttons from botoesDePesquisa
    // still open the lookup.
    m_campos->Ligar(Edit5, lbempsai, semPergunta(empresa, false));
    m_campos->Ligar(Edit6, lbempent, semPergunta(empresa, false));
    m_campos->Ligar(Edit7, Label32, semPergunta(empresa));
    DefinicaoDoCampo fornecedorDaPosicao = fornecedor;
    fornecedorDaPosicao.titulos = {u"Descrição"_s, u"Código"_s};
    fornecedorDaPosicao.pergunta = u"Fornecedor inválido! Pesquisar o correto? "_s;
    // Cleared because this field is wired without a company combo, in contrast to the supplier
    // fields of the other report tabs.
    fornecedorDaPosicao.porEmpresa = false;
    m_campos->Ligar(cdfor2, LbforPos, fornecedorDaPosicao);
    // Given to the two transfer companies, so that they answer a wrong character with this text;
    // the fields in the loop below get no text.
    const QString soNumeros = u"\nInforme somente números!"_s;
    auto &teclas = ui::TeclasDaTela::de(this)
                       .enterAvanca({fab, cbgru, edobsit, grupo, fabEntNota, Edit3, editfab, MaskEdit1, MaskEdit2, doc,
                                     cbst, CombTipo, combusu, Edit12, MaskEdit3, MaskEdit4, cbFabPos, Edit9, ini, fin,
                                     ini2, fin2, ini3, fin3, nota, Edit11})
                       .enterFaz(opc,
                                 [this] {
                                     ini->setFocus();
                                     return false;
                                 })
                       .somenteDigitos(Edit5, soNumeros)
                       .somenteDigitos(Edit6, soNumeros);
    // The invoice number, the product code of the sales output and the
    // dates take digits only, dropping the rest without a word. The product
    // code is no salesperson's: leaving it looks nothing up, so the
    // salesperson's name beside "Vendedor" (and in the print) stays its own.
    for (QLineEdit *e : {nota, ini, fin, ini2, fin2, ini3, fin3, Edit11})
        teclas.somenteDigitos(e);
}

void Tf_ConsMovEst::aoTrocarDeAba(int aba)
{
    // Updated at the tab change itself. A focus event that arrives earlier still sees the old
    // value, which is how eventFilter tells a returning focus from a real entry.
    m_abaVista = aba;
    aplicarDireitos();
    switch (aba) {
    case EntradasESaidas:
        RadioButton2->setChecked(true);
        break;
    case Detalhada:
        edtcditem->setFocus();
        break;
    // Each visit starts without a status filter and with the names beside both companies cleared,
    // and with the focus on the company the goods left.
    case Transferencias:
        lbempsai->clear();
        lbempent->clear();
        cbstatus->setCurrentIndex(0);
        Edit5->setFocus();
        break;
    // Each visit sets the period to yesterday and today, replacing dates typed before. addDays
    // crosses month ends: on 1 May the start is 30/04.
    case PosicaoDiaria: {
        const QDate dia = m_contexto.Relogio().today();
        MaskEdit3->setText(dia.addDays(-1).toString(u"dd/MM/yyyy"_s));
        MaskEdit4->setText(dia.toString(u"dd/MM/yyyy"_s));
        break;
    }
    default:
        break;
    }
}

bool Tf_ConsMovEst::eventFilter(QObject *objeto, QEvent *evento)
{
    // Leaving the date basis, by Tab or by a click on another control, goes
    // on to the start date (its own list opening is no leaving), unless the
    // click chose another tab: the start date is then out of sight, and the
    // focus stays where the user took it.
    if (objeto == opc && evento->type() == QEvent::FocusOut) {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(evento)->reason();
        // The move is put off with a zero timer, because the focus change and the click are still
        // being handled at this point. By the time the timer fires, a click on another tab has
        // hidden the start date, and the visibility test sees that.
        if (r == Qt::TabFocusReason || r == Qt::MouseFocusReason)
            QTimer::singleShot(0, ini, [this] {
                if (ini->isVisible())
                    ini->setFocus(Qt::TabFocusReason);
            });
    }
    // Coming back from a list's own drop-down, from another window or from
    // another tab is no entering: rebuilding the list then would drop the
    // entry just chosen. (The tab being shown is not yet the one last seen
    // when its focus comes back.)
    const bool deVolta = evento->type() == QEvent::FocusIn && (objeto == combusu || objeto == CombTipo) &&
                         (static_cast<QFocusEvent *>(evento)->reason() == Qt::PopupFocusReason ||
                          static_cast<QFocusEvent *>(evento)->reason() == Qt::ActiveWindowFocusReason ||
                          PageControl1->currentIndex() != m_abaVista);
    if (evento->type() == QEvent::FocusIn && !deVolta) {
        // An Error must not escape into Qt's event loop, so it is caught here and shown.
        try {
            Session &s = m_contexto.DM().Conexao();
            if (objeto == combusu || objeto == CombTipo) {
                const cs::Periodo p{dataDa(MaskEdit1, u"De"_s), dataDa(MaskEdit2, u"até"_s)};
                // The cast is sound because objeto has just been compared with the two combos.
                // Rebuilding drops the earlier choice and goes back to the first entry.
                auto *c = static_cast<QComboBox *>(objeto);
                c->clear();
                c->addItems(objeto == combusu ? cs::UsuariosDoPeriodo(s, p) : cs::EspeciesDoPeriodo(s, p));
                c->setCurrentIndex(0);
            } else if (objeto == cbEnviado || objeto == cbRecebido) {
                refazerUsuarios(static_cast<QComboBox *>(objeto));
            }
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    }
    if (evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        if (objeto == DBGrid1 && k->key() == Qt::Key_F9) {
            RecalcularSaldos();
            return true;
        }
        // The daily position's dates open the lookup of its company.
        if ((objeto == MaskEdit3 || objeto == MaskEdit4) && k->key() == Qt::Key_F2) {
            m_campos->Pesquisar(Edit7);
            return true;
        }
        // A letter jumps to the first product whose description starts with it.
        const QString t = k->text();
        // Accepts a single unaccented letter. Digits, accented letters and control characters go
        // on to the base class, and so does a shortcut such as Ctrl+A, whose text is not a letter.
        if (t.size() == 1 && t.at(0).isLetter() && t.at(0).unicode() < 128) {
            // DBGrid1 and DBGrid6 are not in the list because their columns include no DEITEM.
            // DBGrid3 and DBGrid8 stand on the same model, so a jump in one moves the other. The
            // true returned below keeps the grid's own keyboard search from handling the letter as
            // well.
            for (auto [grade, modelo] : {std::pair{DBGrid2, qent}, std::pair{DBGrid3, qsai}, std::pair{DBGrid8, qsai}, std::pair{DBGrid4, qpos},
                                         std::pair{DBGrid5, qentsai}, std::pair{DBGrid7, QPosDia}})
                if (objeto == grade) {
                    irParaInicial(grade, modelo, t.at(0));
                    return true;
                }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void Tf_ConsMovEst::irParaInicial(QTableView *grade, ModeloPaginado *modelo, QChar letra)
{
    // Cancels a jump still waiting for the rest of the list. If "A" and then "B" are typed while
    // pages are being read, only the jump to "B" takes place.
    QObject::disconnect(m_inicialPendente);
    // Tries the jump on the rows read so far and tells whether a row was found, so the same
    // function serves now and after the full read.
    const auto ir = [grade, modelo, letra] {
        const int l = modelo->LinhaPelaInicial(u"DEITEM"_s, letra);
        if (l >= 0)
            grade->setCurrentIndex(modelo->index(l, 0));
        return l >= 0;
    };
    // The first such description may lie past the pages read so far: the
    // rest of the list is read before it is looked for there.
    if (ir() || modelo->fim())
        return;
    // Connected before LerTudo is called, so the signal is not missed if the reading ends at once.
    // The connection removes itself after its first use, and the handle is kept so that the next
    // letter can cancel it.
    m_inicialPendente = connect(modelo, &ModeloPaginado::TudoLido, grade, ir, Qt::SingleShotConnection);
    modelo->LerTudo();
}

void Tf_ConsMovEst::closeEvent(QCloseEvent *event)
{
    // The window object outlives its closing, so these two lists are emptied by hand; the other
    // five models keep their rows until their next query.
    for (ModeloPaginado *m : {qview, qent})
        m->Limpar();
    QDialog::closeEvent(event);
}

// ---- prints and exports ------------------------------------------------------

namespace {

// Reads the values by field name, so a print may use hidden and calculated columns and put them in
// its own order. Callers must have the whole list read first, because only the rows already in the
// model are taken.
QList<QStringList> linhasDe(const ModeloPaginado &m, const QList<std::pair<QString, F>> &colunas)
{
    QList<QStringList> r;
    for (int l = 0; l < m.rowCount(); ++l) {
        QStringList linha;
        for (const auto &[campo, formato] : colunas)
            linha << ModeloPaginado::Formatar(m.valor(l, campo), formato);
        r << linha;
    }
    return r;
}

QString ouTodos(const QString &t)
{
    // Text of blanks alone counts as no filter, because the labels are set to a single blank when
    // the window opens.
    return t.trimmed().isEmpty() ? u"<Todos>"_s : t.trimmed();
}

} // namespace

Tf_ConsMovEst::CabecalhoDoImpresso Tf_ConsMovEst::cabecalhoDosCampos(Aba aba) const
{
    CabecalhoDoImpresso c;
    switch (aba) {
    case Detalhada:
        // The product code is padded to five digits: 42 with the name "PARAFUSO" gives "00042 -
        // PARAFUSO".
        c.subtitulo =
            u"%1 - %2"_s.arg(edtcditem->text().trimmed().toLongLong(), 5, 10, QChar(u'0')).arg(lbprod->text());
        c.filtros = {u"Período "_s + periodoDoTexto(ini, fin, u" a "_s)};
        break;
    case SaidasPorVenda:
        // The vehicle layout names the salesperson a consultant.
        c.filtros = {u"Período de "_s + periodoDoTexto(ini3, fin3, u" à "_s),
                     u"Cliente: "_s + ouTodos(cli->text().isEmpty() ? QString() : StCli->text()),
                     (m_contexto.Sessao().PedCadOS ? u"Consultor: "_s : u"Vendedor: "_s) +
                         ouTodos(Edit2->text().isEmpty() ? QString() : lbven->text()),
                     u"Fornecedor: "_s + ouTodos(Edit1->text().isEmpty() ? QString() : StFor->text()),
                     u"Fabricante: "_s + ouTodos(editfab->text()),
                     u"Empresa: "_s + ouTodos(cbemp3->text().isEmpty() ? QString() : lbemp4->text()),
                     u"Grupo: "_s + ouTodos(Edit8->text().isEmpty() ? QString() : StaticText1->text())};
        break;
    case EntradasESaidas:
        c.filtros = {u"Período de "_s + periodoDoTexto(MaskEdit1, MaskEdit2, u" à "_s)};
        // Remembers whether the query was for the inventory type; the print uses this to choose
        // which totals go into its footer. The comparison is with the entry's full text.
        c.inventario = CombTipo->currentText().trimmed() == u"I-Inventário"_s;
        break;
    // The remaining tabs keep no heading here; their prints build one from the fields.
    default:
        break;
    }
    return c;
}

void Tf_ConsMovEst::Imprimir(Aba aba)
{
    // Indexed by Aba, so the models stand in the order of the tabs; Exportar has the same array.
    ModeloPaginado *const modelos[] = {qpos, qview, qent, qsai, qentsai, qview2, QPosDia};
    ModeloPaginado *modelo = modelos[aba];
    // Uses the heading stored by the last query of this tab. A tab that stores none, or has not
    // been queried yet, gets the heading from its present fields.
    const CabecalhoDoImpresso cabecalho = m_cabecalhos[aba].value_or(cabecalhoDosCampos(aba));
    // The report is built once all pages are in the model. The heading is captured by value, so a
    // query started meanwhile does not change it.
    modelo->LerTudo([this, aba, modelo, cabecalho] {
        cs::RelatorioEmColunas r;
        r.emissao = m_contexto.Relogio().now();
        const QVariantList &t = modelo->totais();
        switch (aba) {
        case PosicaoAtual: {
            // With the box ticked the position goes out as lines for a matrix printer, and the
            // return skips the report opened at the end.
            if (CheckBox1->isChecked()) {
                QList<cs::LinhaDaPosicao> linhas;
                for (int l = 0; l < modelo->rowCount(); ++l)
                    linhas << cs::LinhaDaPosicao{modelo->texto(l, 0), modelo->texto(l, 5), modelo->texto(l, 3),
                                                 modelo->texto(l, 1), modelo->texto(l, 2), modelo->texto(l, 4),
                                                 modelo->texto(l, 6), modelo->texto(l, 7), modelo->texto(l, 8)};
                m_contexto.Dialogos().Imprimir(cs::PosicaoMatricial(linhas, m_contexto.Relogio().today(),
                                                                    lbPeso->text(), lbCompra->text(),
                                                                    lbCusto->text(), lbVenda->text()));
                return;
            }
            r.titulo = u"SALDO DE ESTOQUE "_s +
                       (emp2->text().trimmed().isEmpty() ? QString() : u" EMPRESA "_s + emp2->text().trimmed());
            r.filtros = {m_contexto.Sessao().empresa};
            r.colunas = {{u"CODIGO"_s, 14}, {u"DESCRICAO"_s, 60}, {u"UND"_s, 10}, {u"FABRICANTE"_s, 30},
                         {u"PESO kg"_s, 14, true}, {u"COMPRA"_s, 16, true}, {u"VENDA"_s, 16, true},
                         {u"SALDO"_s, 16, true}, {u"PESO TOTAL"_s, 18, true}};
            r.linhas = linhasDe(*modelo, {{u"CDITEM"_s, F::Inteiro}, {u"DEITEM"_s, F::Texto}, {u"UNDVEN"_s, F::Texto},
                                          {u"MRCITEM"_s, F::Texto}, {u"PESOBR"_s, F::Quantidade},
                                          {u"VALCMP"_s, F::Dinheiro}, {u"PRECO"_s, F::Dinheiro},
                                          {u"SALDO"_s, F::Quantidade}, {u"PESOTOTAL"_s, F::Quantidade}});
            // Counts the rows of the list, which by now is complete, and shows the count with its
            // thousands separated.
            r.resumo = {u"ITENS "_s + contagem(modelo->rowCount()),
                        u"Peso kg %1   COMPRA %2   CUSTO %3   VENDA %4"_s.arg(lbPeso->text(), lbCompra->text(),
                                                                            lbCusto->text(), lbVenda->text())};
            break;
        }
        case Detalhada: {
            r.titulo = u"MOVIMENTAÇÃO DE ESTOQUE"_s;
            r.subtitulo = cabecalho.subtitulo;
            r.filtros = cabecalho.filtros;
            r.colunas = {{u"Data"_s, 16}, {u"EMP"_s, 8}, {u"DOC"_s, 14}, {u"ENTRADA"_s, 16, true},
                         {u"SAÍDA"_s, 16, true}, {u"TIPO"_s, 16}, {u"CLIENTE - FORNECEDOR"_s, 44},
                         {u"SALDO ANT"_s, 16, true}, {u"SALDO"_s, 16, true}, {u"USUÁRIO"_s, 18}};
            // The fields have to stand in the order of the columns above, as a row is matched to
            // its headings by position; this holds for all the layouts.
            r.linhas = linhasDe(*modelo, {{u"DATA"_s, F::Data}, {u"CDEMP"_s, F::Inteiro}, {u"NUMDOC"_s, F::Inteiro},
                                          {u"ENTRADA"_s, F::Quantidade}, {u"SAIDA"_s, F::Quantidade},
                                          {u"NOMEESP"_s, F::Texto}, {u"PARTE"_s, F::Texto},
                                          {u"ANTERIOR"_s, F::Quantidade}, {u"SALDOFINAL"_s, F::Quantidade},
                                          {u"CODUSU"_s, F::Texto}});
            break;
        }
        case EntradasPorNota: {
            r.titulo = u"RELATÓRIO DE ENTRADAS POR NOTA"_s;
            r.filtros = {u"Empresa: "_s + ouTodos(lbemp3->text()), u"Grupo: "_s + ouTodos(grupo->currentText()),
                         u"PERÍODO: "_s + periodoDoTexto(ini2, fin2, u" - "_s),
                         u"Fornecedor: "_s + ouTodos(cdfor->text().isEmpty() ? QString() : Label37->text()),
                         u"Fabricante: "_s + ouTodos(fabEntNota->currentText())};
            r.colunas = {{u"CÓDIGO"_s, 14}, {u"QTDE"_s, 14, true}, {u"UND"_s, 10}, {u"DESCRIÇÃO"_s, 70},
                         {u"FABRICANTE"_s, 30}, {u"PESO kG"_s, 14, true}, {u"PESO TOTAL"_s, 18, true}};
            r.linhas = linhasDe(*modelo, {{u"CDITEM"_s, F::Inteiro}, {u"QTDE"_s, F::Quantidade}, {u"UNDVEN"_s, F::Texto},
                                          {u"DEITEM"_s, F::Texto}, {u"MRCITEM"_s, F::Texto},
                                          {u"PESOBR"_s, F::Quantidade}, {u"PESOTOTAL"_s, F::Quantidade}});
            // Position 2 of the totals is the quantity and position 0 the weight, the one also
            // shown in StaticText6.
            r.resumo = {u"Qtde: %1   Itens: %2   Peso Total: %3"_s.arg(dinheiro(t, 2)).arg(modelo->rowCount()).arg(dinheiro(t, 0))};
            break;
        }
        case SaidasPorVenda: {
            // The vehicle layout leaves the optional columns out.
            const bool veiculos = m_contexto.Sessao().PedCadOS;
            r.titulo = u"RELATÓRIO DE SAÍDA POR VENDA"_s;
            r.filtros = cabecalho.filtros;
            // Filled side by side with r.colunas, one field for one column. If one of them gets an
            // entry that the other lacks, the values after it print under the wrong heading.
            QList<std::pair<QString, F>> campos;
            if (veiculos) {
                // The list carries no vehicle brand: its column stays blank.
                r.colunas = {{u"CÓDIGO"_s, 14}, {u"DESCRIÇÃO"_s, 60}, {u"UND"_s, 10}, {u"QTDE"_s, 14, true},
                             {u"MARCA"_s, 20}, {u"PREÇO"_s, 16, true}, {u"VALOR TOTAL"_s, 18, true}};
                campos = {{u"CDITEM_IV"_s, F::Inteiro}, {u"DEITEM"_s, F::Texto},     {u"UNDVEN"_s, F::Texto},
                          {u"QTDE"_s, F::Dinheiro},     {u"MARCA"_s, F::Texto},      {u"PRECO"_s, F::Dinheiro},
                          {u"PRECOTOTAL"_s, F::Dinheiro}};
            } else {
                r.colunas = {{u"CÓDIGO"_s, 14}, {u"DESCRIÇÃO"_s, 64}, {u"UND"_s, 10}, {u"QTDE"_s, 14, true},
                             {u"PESO TOTAL"_s, 16, true}, {u"VALOR TOTAL"_s, 18, true}};
                campos = {{u"CDITEM_IV"_s, F::Inteiro}, {u"DEITEM"_s, F::Texto},        {u"UNDVEN"_s, F::Texto},
                          {u"QTDE"_s, F::Dinheiro},     {u"PESOTOTAL"_s, F::Dinheiro}, {u"PRECOTOTAL"_s, F::Dinheiro}};
                // Each optional column prints only when its box is ticked.
                for (auto [caixa, titulo, campo] :
                     {std::tuple{CheckBox4, u"Saldo"_s, u"SALDO"_s}, std::tuple{CheckBox5, u"PRÇ MIN"_s, u"PRECOMIN"_s},
                      std::tuple{CheckBox6, u"PRÇ MED"_s, u"PRECO"_s}})
                    if (caixa->isChecked()) {
                        // Column and field are appended together, so both lists stay the same
                        // length whichever boxes are ticked.
                        r.colunas << cs::ColunaDoRelatorio{titulo, 16, true};
                        campos << std::pair{campo, F::Dinheiro};
                    }
            }
            r.linhas = linhasDe(*modelo, campos);
            // The quantity is added up from the rows, which is right only because the whole list
            // has been read.
            Currency q;
            for (int l = 0; l < modelo->rowCount(); ++l)
                q += Currency::fromVariant(modelo->valor(l, u"QTDE"_s));
            // "Itens:" counts every product sold in the period, as the
            // summary does, also one whose returns cancel its sales out.
            r.rotuloDaPagina = u"Página# "_s;
            r.resumo = {u"Itens: %1   Quantidade: %2   Total: %3"_s.arg(contagem(t.value(0)),
                                                                      q.toString(2, true), dinheiro(t, 3))};
            break;
        }
        case EntradasESaidas: {
            r.titulo = u"MOVIMENTAÇÃO DE ESTOQUE"_s;
            r.subtitulo = u"HISTÓRICO DE ENTRADAS E SAÍDAS"_s;
            r.rotuloDaPagina = u"Página# "_s;
            r.filtros = cabecalho.filtros;
            r.colunas = {{u"EMP"_s, 8},       {u"CÓDIGO"_s, 12},     {u"UN"_s, 8},        {u"DESCRIÇÃO"_s, 50},
                         {u"FABRICANTE"_s, 24}, {u"Entrada"_s, 14, true}, {u"Usuário"_s, 14}, {u"TP"_s, 6},
                         {u"Doc"_s, 12},       {u"Anterior"_s, 14, true}, {u"Saída"_s, 14, true},
                         {u"Resultado"_s, 16, true}};
            r.linhas = linhasDe(*modelo, {{u"CDEMP"_s, F::Inteiro}, {u"CDITEM"_s, F::Codigo5}, {u"UNDVEN"_s, F::Texto},
                                          {u"DEITEM"_s, F::Texto}, {u"MRCITEM"_s, F::Texto},
                                          {u"ENTRADA"_s, F::Dinheiro}, {u"CODUSU"_s, F::Texto},
                                          {u"ESPECIE"_s, F::Texto}, {u"NUMDOC"_s, F::Inteiro},
                                          {u"SALDOANT"_s, F::Dinheiro}, {u"SAIDA"_s, F::Dinheiro},
                                          {u"RESULTADO"_s, F::Dinheiro}});
            // An inventory print values the footer; the slot after its
            // caption shows the previous stock's value the rows add up to.
            const bool inventario = cabecalho.inventario;
            // An inventory takes its entry and output from positions 8 and 9 of the totals, other
            // queries from 6 and 7. The result is the difference: an entry of 50 and an output of
            // 20 give 30.
            const Currency entrada = moeda(t, inventario ? 8 : 6), saida = moeda(t, inventario ? 9 : 7);
            r.resumo = {(inventario ? u"Valor Estoque Anterior: "_s + dinheiro(t, 10) + u"   "_s : QString()) +
                        u"Entrada: %1   Saída: %2   Resultado: %3"_s.arg(entrada.toString(2, true),
                                                                          saida.toString(2, true),
                                                                          (entrada - saida).toString(2, true))};
            break;
        }
        case Transferencias:
            // Transfers have no report here; their print is the second copy made by SegundaVia.
            return;
        case PosicaoDiaria: {
            r.titulo = u"Movimentação Resumida de Produtos"_s;
            r.filtros = {u"De: "_s + MaskEdit3->text() + u" até "_s + MaskEdit4->text(),
                         u"Empresa: "_s + Label32->text(),
                         u"Fornecedor: "_s + ouTodos(cdfor2->text().isEmpty() ? QString() : LbforPos->text()),
                         u"Fabricante: "_s + ouTodos(cbFabPos->currentText())};
            r.colunas = {{u"Codigo"_s, 14}, {u"Descrição"_s, 60}, {u"Fabricante"_s, 30}, {u"Sld. Ant."_s, 16, true},
                         {u"Entrada"_s, 16, true}, {u"Saida"_s, 16, true}, {u"Saldo"_s, 16, true}};
            r.linhas = linhasDe(*modelo, {{u"CDITEM"_s, F::Codigo6}, {u"DEITEM"_s, F::Texto}, {u"MRCITEM"_s, F::Texto},
                                          {u"SALDOANT"_s, F::Quantidade4}, {u"ENTRADA"_s, F::Quantidade4},
                                          {u"SAIDA"_s, F::Quantidade4}, {u"SALDO"_s, F::Quantidade4}});
            // The four totals follow the order of the last four columns.
            r.resumo = {u"Itens: %1   Totais: %2   %3   %4   %5"_s.arg(modelo->rowCount())
                            .arg(dinheiro(t, 0), dinheiro(t, 1), dinheiro(t, 2), dinheiro(t, 3))};
            break;
        }
        }
        // Reached by the layouts that leave the switch with break; the matrix print and the
        // transfers have returned before.
        AbrirRelatorioPdfDaHome(r);
    });
}

void Tf_ConsMovEst::Exportar(Aba aba)
{
    ModeloPaginado *const modelos[] = {qpos, qview, qent, qsai, qentsai, qview2, QPosDia};
    ModeloPaginado *modelo = modelos[aba];
    QList<int> colunas;
    // Collects the positions of the named fields. They come out in the order of the model's
    // columns, so the order of the names passed in has no effect, and a name without a column is
    // skipped.
    auto porCampo = [&](const QStringList &campos) {
        for (int i = 0; i < modelo->Colunas().size(); ++i)
            if (campos.contains(modelo->Colunas().at(i).campo))
                colunas << i;
    };
    switch (aba) {
    case SaidasPorVenda:
        // Everything but the calculated margin is exported, including the columns hidden in both
        // grids.
        for (int i = 0; i < modelo->Colunas().size(); ++i)
            if (modelo->Colunas().at(i).campo != u"_MARGEM"_s)
                colunas << i;
        break;
    case EntradasESaidas:
        porCampo({u"CDEMP"_s, u"CDITEM"_s, u"DEITEM"_s, u"UNDVEN"_s, u"MRCITEM"_s, u"ST"_s, u"QTDE"_s,
                  u"QTEMBITEM"_s, u"NUMDOC"_s, u"ESPECIE"_s, u"CODUSU"_s});
        break;
    case PosicaoDiaria:
        // The closing balance, SALDO, is not exported.
        porCampo({u"CDITEM"_s, u"DEITEM"_s, u"MRCITEM"_s, u"SALDOANT"_s, u"ENTRADA"_s, u"SAIDA"_s});
        break;
    default:
        // The other tabs export all their columns, hidden ones included.
        for (int i = 0; i < modelo->Colunas().size(); ++i)
            colunas << i;
    }
    // The chosen positions are captured by value, since the export may run after this method has
    // returned, when the remaining pages are in.
    modelo->LerTudo([this, modelo, colunas] { m_contexto.Dialogos().ExportarDados(*modelo, colunas); });
}

} // namespace vx::stock
