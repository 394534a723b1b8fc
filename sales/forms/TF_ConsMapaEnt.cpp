/*
 * Lists orders on two tabs, the delivery map and all pre-sales, and shows details, prints or
 * exports from what is listed. Each tab's button turns its boxes into a filter, runs the query,
 * keeps the result in m_resultados under the tab's index and has mostrar fill the grid of that
 * index. The detail buttons find their order through atual, which pairs the grid's current row
 * with the stored line, so grid and result must be replaced together. On the map a change of row
 * also decides whether the "REF (F3)" button shows.
 */
#include "sales/forms/TF_ConsMapaEnt.h"

#include "core/ui/TeclasDaTela.h"
#include "sales/cash/ListasDasVendas.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/ListaAoAbrir.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "registers/forms/Controles.h"
#include "sales/forms/ComunsDaExpedicao.h"
#include "sales/forms/TelasDaExpedicao.h"
#include "sales/orders/expedition/CargasDeEntrega.h"
#include "sales/orders/expedition/PortariaDeCargas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vx::sales {

using namespace relatorios;

namespace {

// mostrar fills a grid with the same columns the constructor built it with, so both must keep
// taking them from these two lists.
const QList<ColunaDaLista> &colunas(int aba)
{
    return aba == TF_ConsMapaEnt::Mapa ? ColunasDoMapa() : ColunasDasPreVendas();
}

// The map's colours by delivery state; a cancelled order grey over any.
QColor corDoMapa(const QVariantMap &l)
{
    // Tested before the delivery state, so a cancelled order whose tpent is "C" comes out grey and
    // not red.
    if (l.value(u"status_v"_s).toString() == u"C")
        return QColor(0x80, 0x80, 0x80);
    const QString tp = l.value(u"tpent"_s).toString();
    if (tp == u"C")
        return QColor(Qt::red);
    if (tp == u"O")
        return QColor(0, 0x80, 0);
    // The highlight colour comes from the application's palette, as it does in the legend under
    // the grid. A colour changed here has to be changed there too.
    if (tp == u"V" || tp == u"E" || tp == u"F")
        return QApplication::palette().color(QPalette::Highlight);
    return QColor(Qt::black);
}

// The order of the items matters to the callers: BitBtn3Click turns the index of several of these
// boxes into an enum value.
QComboBox *lista(QWidget *dono, const char *nome, const QStringList &itens)
{
    auto *c = new QComboBox(dono);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(itens);
    return c;
}

// The first entry is blank and carries 0, so a box left on it hands company 0 to the filter. The
// others carry the company number as data, which is what the constructor's findData looks for.
void empresas(QComboBox *c, Session &s)
{
    c->addItem(QString(), 0);
    for (int e : ListasDasVendas(s).Empresas())
        c->addItem(QString::number(e), e);
}

} // namespace

TF_ConsMapaEnt::TF_ConsMapaEnt(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"F_ConsMapaEnt"_s);
    setWindowTitle(u"Mapa de Entregas"_s);
    AplicarFundoDoTema(this, contexto);
    Session &s = contexto.DM().Conexao();
    auto *raiz = new QVBoxLayout(this);
    abas = new QTabWidget(this);
    abas->setObjectName(u"abas"_s);
    raiz->addWidget(abas);

    auto *pMapa = new QWidget(abas);
    auto *vMapa = new QVBoxLayout(pMapa);
    auto *fMapa = new QGridLayout;
    vMapa->addLayout(fMapa);
    edit1 = registers::CaixaDoCadastro(pMapa, "edit1", 10);
    cbemp = new QComboBox(pMapa);
    cbemp->setObjectName(u"cbemp"_s);
    empresas(cbemp, s);
    const int logada = cbemp->findData(contexto.EmpresaAtual().CDEMP());
    // A logged company that is not in the list gives -1, and the box then falls back to the blank
    // entry.
    cbemp->setCurrentIndex(logada < 0 ? 0 : logada);
    edRomaneio = registers::CaixaDoCadastro(pMapa, "edRomaneio", 10);
    // "Expedidor": the dispatching users as they stand each time it drops down.
    auto *expedidores = new ui::ListaAoAbrir(pMapa);
    expedidores->setObjectName(u"ComboBox1"_s);
    expedidores->addItems(Expedidores(s));
    // Refilling the list loses the selection, so the chosen name is kept and looked up again. If
    // that user is no longer there, findText gives -1 and the first entry is selected.
    expedidores->antes = [this, expedidores] {
        const QString atual = expedidores->currentText();
        expedidores->clear();
        expedidores->addItems(Expedidores(m_contexto.DM().Conexao()));
        expedidores->setCurrentIndex(std::max(0, expedidores->findText(atual)));
    };
    ComboBox1 = expedidores;
    edReferencia = registers::CaixaDoCadastro(pMapa, "edReferencia", 30);
    registers::EmMaiusculas(edReferencia);
    edDe = CaixaDeData(pMapa, "edDe");
    edAte = CaixaDeData(pMapa, "edAte");
    // Positions here, in cbSep and in cbOrdem are cast straight to the filter's enums. An entry
    // inserted or moved without the same change in FiltroDoMapa would silently pick another
    // meaning.
    cbPeriodo = lista(pMapa, "cbPeriodo", {u"PRAZO DE ENTREGA"_s, u"EMISSÃO PED"_s, u"SAÍDA ROMANEIO"_s, u"BAIXA ROMANEIO"_s});
    cbSep = lista(pMapa, "cbSep",
                  {QString(), u"EM ANDAMENTO"_s, u"ENTREGUES"_s, u"RETORNOS"_s, u"VEM BUSCAR"_s, u"NO AGUARDO"_s});
    cbOrdem = lista(pMapa, "cbOrdem", {u"PEDIDO"_s, u"NOTA/CUPOM"_s, u"EMISSÃO PED"_s, u"ROMANEIO"_s, u"BAIRRO"_s});
    BitBtn3 = new QPushButton(u"Consultar"_s, pMapa);
    BitBtn3->setObjectName(u"BitBtn3"_s);
    const QList<QPair<QString, QWidget *>> campos{
        {u"Pedido"_s, edit1},        {u"Empresa"_s, cbemp},        {u"Romaneio"_s, edRomaneio},
        {u"Expedidor"_s, ComboBox1}, {u"Ref./Placa/O.C.:"_s, edReferencia}, {u"Período por"_s, cbPeriodo},
        {u"De"_s, edDe},             {u"até"_s, edAte},            {u"Sep"_s, cbSep},
        {u"Ordenar por"_s, cbOrdem}};
    // Five fields to a row, each with a label and a box. Field 7, "até", lands in row 1 with its
    // label in column 4 and its box in column 5.
    for (int i = 0; i < campos.size(); ++i) {
        fMapa->addWidget(new QLabel(campos[i].first, pMapa), i / 5, (i % 5) * 2);
        fMapa->addWidget(campos[i].second, i / 5, (i % 5) * 2 + 1);
    }
    // Row 2 is the first free one below the ten fields, and column 9 is that of the last boxes.
    fMapa->addWidget(BitBtn3, 2, 9);
    grades[Mapa] = GradeDasColunas(pMapa, "gradeMapa", ColunasDoMapa());
    vMapa->addWidget(grades[Mapa]);
    auto *legenda = new QHBoxLayout;
    // Repeats the colours of corDoMapa, where the rows get them. The grey of cancelled orders has
    // no entry here.
    for (const auto &[texto, cor] : {std::pair{u"NO AGUARDO"_s, QApplication::palette().color(QPalette::Highlight)},
                                     std::pair{u"ANDAMENTO"_s, QColor(Qt::black)}, std::pair{u"ENTREGUES"_s, QColor(0, 0x80, 0)},
                                     std::pair{u"RETORNADOS"_s, QColor(Qt::red)}}) {
        auto *l = new QLabel(texto, pMapa);
        l->setStyleSheet(u"color: %1"_s.arg(cor.name()));
        legenda->addWidget(l);
    }
    vMapa->addLayout(legenda);
    abas->addTab(pMapa, u"Romaneios"_s);

    auto *pTodas = new QWidget(abas);
    auto *vTodas = new QVBoxLayout(pTodas);
    auto *fTodas = new QHBoxLayout;
    vTodas->addLayout(fTodas);
    edDeTodas = CaixaDeData(pTodas, "edDeTodas");
    edAteTodas = CaixaDeData(pTodas, "edAteTodas");
    edPedidoTodas = registers::CaixaDoCadastro(pTodas, "edPedidoTodas", 10);
    cdcli = registers::CaixaDoCadastro(pTodas, "cdcli", 10);
    cbempTodas = new QComboBox(pTodas);
    cbempTodas->setObjectName(u"cbempTodas"_s);
    empresas(cbempTodas, s);
    // Unlike the map's boxes, this one reaches the filter as text, so the wording of the entries
    // is part of the query and not just a label.
    cbTipo = lista(pTodas, "cbTipo",
                   {QString(), u"IMEDIATA"_s, u"ENTREGAR"_s, u"VEM BUSCAR"_s, u"ENTREGUE"_s, u"RETORNADO"_s, u"IMPRIMIR ROM"_s});
    BitBtn7 = new QPushButton(u"OK"_s, pTodas);
    BitBtn7->setObjectName(u"BitBtn7"_s);
    // The customer's code with its lookup, by the button or F2 in the code.
    SpeedButton1 = new QPushButton(u"F2"_s, pTodas);
    SpeedButton1->setObjectName(u"SpeedButton1"_s);
    SpeedButton1->setAutoDefault(false);
    // Clicking the button leaves the focus where it was, so the lookup does not take the user out
    // of the field being typed.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    // The first list names the columns searched and the second their headings. They are matched by
    // position, so both need the same length and order.
    auto *consultaDoCliente = new ConsultaNoF2(
        contexto, cdcli,
        {u"decli"_s, u"fantcli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s, u"estcli"_s, u"cnpj_cpfcli"_s, u"insc_rgcli"_s,
         u"cdcli"_s},
        {u"Nome"_s, u"Fantasia"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"CNPJ/CPF"_s, u"I.E/RG"_s, u"Código"_s},
        u"t_cli"_s, u"cdcli"_s);
    connect(SpeedButton1, &QPushButton::clicked, consultaDoCliente, &ConsultaNoF2::Abrir);
    for (const auto &[rotulo, w] : std::initializer_list<std::pair<QString, QWidget *>>{
             {u"De"_s, edDeTodas}, {u"até"_s, edAteTodas}, {u"Pedido"_s, edPedidoTodas}, {u"Cliente"_s, cdcli},
             {QString(), SpeedButton1}, {u"Empresa"_s, cbempTodas}, {u"Tipo"_s, cbTipo}}) {
        if (!rotulo.isEmpty())
            fTodas->addWidget(new QLabel(rotulo, pTodas));
        fTodas->addWidget(w);
    }
    fTodas->addWidget(BitBtn7);
    grades[Todas] = GradeDasColunas(pTodas, "gradeTodas", ColunasDasPreVendas());
    vTodas->addWidget(grades[Todas]);
    abas->addTab(pTodas, u"Todos as pré-vendas"_s);

    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    CheckBox1 = new QCheckBox(u"Mostrar cancelados"_s, this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    // The bottom buttons are kept from becoming the dialog's default, because Enter is used to
    // move through the fields. BitBtn3 and BitBtn7 are not made here and get the same setting
    // below.
    const auto botao = [this, botoes](const QString &texto, const char *nome) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        botoes->addWidget(b);
        return b;
    };
    BitBtn6 = botao(u"Itens"_s, "BitBtn6");
    botoes->addWidget(CheckBox1);
    BitBtn5 = botao(u"Motivo Retorno"_s, "BitBtn5");
    BitBtn9 = botao(u"REF (F3)"_s, "BitBtn9");
    BitBtn4 = botao(u"Excel"_s, "BitBtn4");
    BitBtn1 = botao(u"Imprimir"_s, "BitBtn1");
    BitBtn2 = botao(u"Fechar"_s, "BitBtn2");
    BitBtn3->setAutoDefault(false);
    BitBtn7->setAutoDefault(false);
    // Hidden until linhaDoMapa finds an order that has references.
    BitBtn9->setVisible(false);
    ui::TeclasDaTela::de(this).enterAvanca({edit1, cbemp, edRomaneio, ComboBox1, edReferencia, cbPeriodo, edDe, edAte,
                                            cbSep, cbOrdem, edDeTodas, edAteTodas, edPedidoTodas, cdcli, cbempTodas,
                                            cbTipo});
    grades[Mapa]->installEventFilter(this);
    // The selected order white on navy, over its state's colour.
    new PintorDeLinhas(grades[Mapa], [](int, bool selecionada) {
        return selecionada ? CoresDaLinha{QColor(Qt::darkBlue), QColor(Qt::white), {}} : CoresDaLinha{};
    });

    connect(BitBtn3, &QPushButton::clicked, this, &TF_ConsMapaEnt::BitBtn3Click);
    // clicked comes from the user and not from setChecked. The box lies below both tabs, but what
    // it runs again is the map's query.
    connect(CheckBox1, &QCheckBox::clicked, this, &TF_ConsMapaEnt::BitBtn3Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TF_ConsMapaEnt::BitBtn7Click);
    // editingFinished comes on Enter as well as on leaving the box, so the other filters are
    // already cleared when the user reaches the button.
    connect(edit1, &QLineEdit::editingFinished, this, &TF_ConsMapaEnt::edit1Exit);
    connect(BitBtn5, &QPushButton::clicked, this, &TF_ConsMapaEnt::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TF_ConsMapaEnt::BitBtn6Click);
    connect(BitBtn9, &QPushButton::clicked, this, &TF_ConsMapaEnt::BitBtn9Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_ConsMapaEnt::BitBtn1Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TF_ConsMapaEnt::BitBtn4Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(grades[Mapa], &QTableWidget::currentCellChanged, this, &TF_ConsMapaEnt::linhaDoMapa);

    // The four dates start at today. No query runs here: the grids stay empty until a button is
    // pressed.
    const QDate hoje = contexto.Relogio().today();
    for (QLineEdit *d : {edDe, edAte, edDeTodas, edAteTodas})
        PorNaCaixa(d, hoje);
}

// F3 counts on release, and only while the button is visible, so the key does nothing on an order
// without references.
bool TF_ConsMapaEnt::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == grades[Mapa] && evento->type() == QEvent::KeyRelease
        && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F3 && BitBtn9->isVisible()) {
        BitBtn9Click();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

TF_ConsMapaEnt::~TF_ConsMapaEnt()
{
    // The order box leaving as the window goes must not clear the filters of
    // the part of the screen already destroyed.
    registers::DesligarDoFormulario(this);
}

void TF_ConsMapaEnt::edit1Exit()
{
    // One order is found whatever its company and period.
    if (edit1->text().trimmed().isEmpty())
        return;
    // With today's dates still in the boxes, an order issued last month would not be found. The
    // boxes themselves are changed, not just the filter, so they stay clear after the number is
    // erased.
    cbemp->setCurrentIndex(0);
    cbSep->setCurrentIndex(0);
    ComboBox1->setCurrentIndex(0);
    edRomaneio->clear();
    PorNaCaixa(edDe, {});
    PorNaCaixa(edAte, {});
}

// Blank or unreadable numbers become 0: " 152 " gives 152, an empty box gives 0. The result is
// stored before mostrar is called, because mostrar and the later actions read it from
// m_resultados.
void TF_ConsMapaEnt::BitBtn3Click()
{
    FiltroDoMapa f;
    f.mostrarCancelados = CheckBox1->isChecked();
    f.pedido = edit1->text().trimmed().toLongLong();
    f.empresa = cbemp->currentData().toInt();
    f.romaneio = edRomaneio->text().trimmed().toInt();
    f.expedidor = ComboBox1->currentText();
    f.referencia = edReferencia->text();
    f.de = DataDaCaixa(edDe);
    f.ate = DataDaCaixa(edAte);
    f.periodoPor = FiltroDoMapa::PeriodoPor(cbPeriodo->currentIndex());
    f.situacao = FiltroDoMapa::Situacao(cbSep->currentIndex());
    f.ordem = FiltroDoMapa::Ordem(cbOrdem->currentIndex());
    m_resultados[Mapa] = MapaDeEntregas(m_contexto.DM().Conexao(), f);
    mostrar(Mapa);
}

// The same path as the map's query, for the second tab. Its boxes are separate ones, so neither
// search changes the other's filters or result.
void TF_ConsMapaEnt::BitBtn7Click()
{
    FiltroDasPreVendas f;
    f.de = DataDaCaixa(edDeTodas);
    f.ate = DataDaCaixa(edAteTodas);
    f.pedido = edPedidoTodas->text().trimmed().toLongLong();
    f.cliente = cdcli->text().trimmed().toInt();
    f.empresa = cbempTodas->currentData().toInt();
    f.tipo = cbTipo->currentText();
    m_resultados[Todas] = TodasAsPreVendas(m_contexto.DM().Conexao(), f);
    mostrar(Todas);
}

// Fills the tab's grid from its stored result. On the map the colour goes on each cell of the
// line; the other tab keeps the default colours.
void TF_ConsMapaEnt::mostrar(int aba)
{
    QTableWidget *g = grades[aba];
    const QList<QVariantMap> &linhas = m_resultados[aba].linhas;
    PreencherGrade(g, colunas(aba), linhas, [aba](QTableWidgetItem *i, const QVariantMap &linha, int) {
        if (aba == Mapa)
            i->setForeground(corDoMapa(linha));
    });
    if (!linhas.isEmpty())
        g->setCurrentCell(0, 0);
    // Called outright because the signal is not enough: a new listing may leave the current cell
    // where it was, and an empty one selects nothing, yet the button must still match the new
    // rows.
    if (aba == Mapa)
        linhaDoMapa();
}

// Relies on grid row n showing linhas[n]. Sorting the grid by itself would make the buttons act on
// a different order from the one selected. An empty grid has current row -1 and gives nothing.
std::optional<QVariantMap> TF_ConsMapaEnt::atual(int aba) const
{
    const int l = grades[aba]->currentRow();
    if (l < 0 || l >= m_resultados[aba].linhas.size())
        return std::nullopt;
    return m_resultados[aba].linhas[l];
}

// Queries the database at each change of row, looking the order up by its number and company
// together. With no current row the query is skipped and the button hidden.
void TF_ConsMapaEnt::linhaDoMapa()
{
    const auto l = atual(Mapa);
    const bool temReferencia =
        l && !expedicao::ReferenciasDoPedido(m_contexto.DM().Conexao(),
                                             {l->value(u"nrven_v"_s).toLongLong(), l->value(u"cdemp_v"_s).toInt()})
                  .isEmpty();
    BitBtn9->setVisible(temReferencia);
}

// Works on the map's current order, even when the other tab is in front.
void TF_ConsMapaEnt::BitBtn5Click()
{
    const auto l = atual(Mapa);
    if (!l)
        return;
    MostraMensagem(expedicao::MotivosDoRetorno(m_contexto.DM().Conexao(),
                                               {l->value(u"nrven_v"_s).toLongLong(), l->value(u"cdemp_v"_s).toInt()}));
}

void TF_ConsMapaEnt::BitBtn6Click()
{
    const int aba = abas->currentIndex();
    // With no order listed the viewer still opens, on no order: no rows.
    const QVariantMap l = atual(aba).value_or(QVariantMap());
    // On the map an order on a load shows what was separated for that load;
    // otherwise what is still to separate without a load.
    const int nrrom = l.value(u"nrrom_v"_s).toInt();
    // An order on load 15 opens with the quantities separated for that load. The same order seen
    // from the other tab, or one with nrrom_v 0, opens with what is pending without a load.
    const bool noRomaneio = aba == Mapa && nrrom > 0;
    Tf_itensVen d(m_contexto, {l.value(u"nrven_v"_s).toLongLong(), l.value(u"cdemp_v"_s).toInt()},
                  noRomaneio ? expedicao::QuantidadeDoItem::SeparadaNoRomaneio
                             : expedicao::QuantidadeDoItem::PendenteSemRomaneio,
                  nrrom, l.value(u"emprom"_s).toInt(), this);
    // An empty map means no line was current, and the title is then set without an order number.
    if (l.isEmpty())
        d.setWindowTitle(u"Venda Nº "_s);
    d.exec();
}

void TF_ConsMapaEnt::BitBtn9Click()
{
    const auto l = atual(Mapa);
    if (!l)
        return;
    TF_VeiculosOS d(m_contexto, {l->value(u"nrven_v"_s).toLongLong(), l->value(u"cdemp_v"_s).toInt()}, this);
    // The window is used here for an order's references, so its title is replaced before it opens.
    d.setWindowTitle(u"Referências do Pedido / Ordem de Serviço No. "_s + l->value(u"nrven_v"_s).toString());
    d.exec();
}

// Prints the tab in front. The rows are those of its last listing, while the period line takes the
// text of the date boxes as they stand at this moment; empty boxes leave the dates out of it.
void TF_ConsMapaEnt::BitBtn1Click()
{
    const int aba = abas->currentIndex();
    const QLineEdit *de = aba == Mapa ? edDe : edDeTodas;
    const QLineEdit *ate = aba == Mapa ? edAte : edAteTodas;
    m_contexto.Dialogos().Visualizar(ImprimirMapaDeEntregas(
        m_resultados[aba], aba == Mapa ? u"Mapa de Entregas"_s : u"Mapa de Entregas -  Todas as Pré-Vendas"_s,
        u"PERIODO DE: "_s + de->text() + u" A "_s + ate->text(), m_contexto.EmpresaAtual().FANTEMP().trimmed(),
        m_contexto.Relogio().now()));
}

// Hands over the grid of the tab in front rather than the stored result, so the export starts from
// what is on screen.
void TF_ConsMapaEnt::BitBtn4Click()
{
    m_contexto.Dialogos().ParaExcel(*grades[abas->currentIndex()]);
}

} // namespace vx::sales
