/*
 * Builds the order consultation screen in code, turns its controls into a query clause and shows
 * the matching orders page by page, with totals, details and actions for the selected row. A
 * search goes from a control or quick filter to consultar, which resets the state and hands the
 * clause to m_modelo; the answers come back through the signals PaginaLida, TotaisLidos and
 * Falhou. Many row actions refuse to run until m_paginaLida is set. Work that needs rows not read
 * yet (export, report, letter jump, reselection) is parked in a member and taken up again as each
 * page arrives. Row actions read their keys from the model by column name.
 */
#include "sales/forms/Tf_ConsFaturamento.h"

#include "core/ui/FormHelpers.h"
#include "core/ui/ListaAoAbrir.h"
#include "core/ui/TeclasDaTela.h"
#include "core/util/Exibicao.h"
#include "sales/forms/ComunsDaExpedicao.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/Numbers.h"
#include "core/db/ConnectionInfo.h"
#include "core/shell/BoletosDaNota.h"
#include "core/shell/ConfiguracaoFiscal.h"
#include "fiscal/dfe/component/TarefaDFe.h"
#include "fiscal/nfe/envio/EnvioDaNotaFiscal.h"
#include "fiscal/nfe/envio/NotaDoPedidoJson.h"
#include "fiscal/nfe/forms/ConfiguracaoDaTela.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "sales/orders/consultation/ListasDaConsulta.h"
#include "sales/orders/consultation/PagamentosDoPedido.h"
#include "sales/orders/consultation/PedidoJSON.h"
#include "sales/reports/ResumoDaCarga.h"
#include "sales/orders/expedition/CargasDeEntrega.h"
#include "sales/orders/expedition/EquipeDaExpedicao.h"
#include "sales/reports/RelatorioGeralDePedidos.h"
#include "core/report/Report.h"
#include "core/shell/ImpressaoDeTexto.h"
#include "sales/orders/printouts/OrcamentoDeRepresentante.h"
#include "sales/orders/printouts/AmbienteDeImpressao.h"
#include "sales/orders/printouts/RelatorioDoPedido.h"
#include "sales/orders/printouts/PedidoGrafico.h"
#include "sales/forms/Tf_relatorio.h"
#include "sales/orders/printouts/SeparacaoERequisicao.h"
#include "core/shell/LiberacaoDeSupervisor.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/util/SystemInfo.h"
#include "sales/cash/comandas/TDMComanda.h"
#include "sales/forms/DialogosDaComanda.h"
#include "sales/forms/DialogosDePagamentoDoPedido.h"
#include "sales/forms/TelasDaExpedicao.h"
#include "sales/forms/Tf_CadOCVeic.h"
#include "sales/orders/consultation/ReferenciaDoPedido.h"
#include "sales/orders/consultation/AcoesDoPedido.h"
#include "sales/forms/ModeloDaConsultaDePedidos.h"
#include "sales/orders/consultation/ExportacaoDoPedido.h"
#include "sales/orders/consultation/ResumoDeVendas.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>
#include <tuple>
#include <utility>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace vx::sales {

using namespace consulta;

namespace {

// Serves both as the first text of the money figures and as the text zerarFiguras puts back, so a
// search under way looks like a screen not yet used.
const QString SemValor = u"0,00"_s;
// The progress window's title while a consultation loads.
const QString EtapaDaConsulta = u"Consulta de faturamento"_s;

// ",0.##" followed by "%".
QString percentual(double v)
{
    QString t = Currency::fromDouble(v).roundedHalfAwayFromZero(2).toString(2, true);
    // The ",00" test must come first: "33,00" has to lose three characters and become "33%", while
    // the second test alone would leave "33,0%". With one zero at the end, "12,50" becomes
    // "12,5%", and "0,05" is kept whole as "0,05%".
    if (t.endsWith(u",00"_s))
        t.chop(3);
    else if (t.endsWith(u'0'))
        t.chop(1);
    return t + u"%"_s;
}

// Writes a code the way the lists show it: 2 becomes "002". Longer codes are not cut, so 1234
// stays "1234", and a null value counts as 0 and gives "000". The quick filters and
// preencherCodigos must both use it, because they find each other's entries by this text.
QString codigo3(const QVariant &v)
{
    return QString::number(v.toLongLong()).rightJustified(3, u'0');
}

void corDoTexto(QWidget *w, const QColor &cor)
{
    // Works on a copy of the widget's palette, so the other colours stay as they were. Both text
    // roles are set because labels draw with WindowText and push buttons with ButtonText, and
    // callers pass either kind.
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, cor);
    p.setColor(QPalette::ButtonText, cor);
    w->setPalette(p);
}

} // namespace

// Creates the controls and their connections first, then applies theme, rights and default values
// to them. No search runs here: the screen opens with an empty grid, today's date in both period
// fields and the focus on the company.
Tf_ConsFaturamento::Tf_ConsFaturamento(shell::IContextoDoMenu &contexto, QWidget *dono)
    : QWidget(dono), m_contexto(contexto)
{
    setObjectName(u"f_ConsFaturamento"_s);
    setWindowTitle(u"Consulta Geral de Pedidos"_s);
    // Closing the form also destroys it, so the destructor's clean-up runs at that moment and no
    // pointer to the form may be kept after close().
    setAttribute(Qt::WA_DeleteOnClose);
    auto *raiz = new QVBoxLayout(this);

    // Filter bar.
    auto *barra = new QGridLayout;
    raiz->addLayout(barra);
    int coluna = 0, linha = 0;
    QLabel *ultimoRotulo = nullptr;
    // Puts an optional caption and its control in the next cells of the bar. The wrap is tested
    // only after the control, so the two never part: with the caption in column 13 the control
    // goes to 14, and then a new row starts. The event filter installed here is what lets
    // eventFilter see the focus changes and the F2 key of these fields.
    auto rotulo = [&](const QString &texto, QWidget *w) {
        ultimoRotulo = nullptr;
        if (!texto.isEmpty()) {
            ultimoRotulo = new QLabel(texto, this);
            barra->addWidget(ultimoRotulo, linha, coluna++);
        }
        barra->addWidget(w, linha, coluna++);
        if (coluna >= 14) {
            coluna = 0;
            ++linha;
        }
        w->installEventFilter(this);
    };
    auto edit = [&](const char *nome, const QString &legenda, bool maiusculas = false) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        if (maiusculas)
            connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
                // setText moves the cursor to the end, so its position is saved and put back;
                // otherwise typing in the middle of a word would jump. The slot hangs on
                // textEdited, which setText does not emit, so it does not call itself.
                const int pos = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(pos);
            });
        rotulo(legenda, e);
        return e;
    };
    auto lista = [&](const char *nome, const QString &legenda, const QStringList &itens = {}) {
        auto *c = new ui::ListaAoAbrir(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->addItems(itens);
        rotulo(legenda, c);
        return c;
    };
    cbemp = lista("cbemp", u"Empresa"_s);
    ini = edit("ini", u"Período"_s);
    fin = edit("fin", u"até"_s);
    // With a mask, a cleared date field still returns its slashes from text(), so isEmpty() is no
    // test for a missing date. The code that needs a date lets LerData decide.
    for (QLineEdit *d : {ini, fin})
        d->setInputMask(u"99/99/9999; "_s);
    tipoData = lista("tipoData", QString(), {u"Emissão"_s, u"Efetivado"_s});
    ped = edit("ped", u"Pedido"_s);
    CheckBox4 = new QCheckBox(this);
    CheckBox4->setObjectName(u"CheckBox4"_s);
    CheckBox4->setToolTip(u"Pedidos oriundos de Vendas Externas"_s);
    rotulo(QString(), CheckBox4);
    // The blank entry must stay first, since the quick filters clear the status by choosing index
    // 0. Readers trim the text before they compare it.
    st = lista("st", u"ST"_s, {u" "_s, u"A"_s, u"C"_s, u"E"_s});
    st->setToolTip(u"Se escolhida a opção (C) a data de pesquisa será pela cancelamento"_s);
    cbindic = lista("cbindic", u"Ind.Por:"_s, {QString()});
    ordcomp = edit("ordcomp", u"Ref.:"_s, true);
    Edit1 = edit("Edit1", u"Cliente"_s);
    SpeedButton1 = new QPushButton(u"F2"_s, this);
    SpeedButton1->setObjectName(u"SpeedButton1"_s);
    rotulo(QString(), SpeedButton1);
    connect(SpeedButton1, &QPushButton::clicked, this, &Tf_ConsFaturamento::ConsultarCliente);
    lb_cli = new QLabel(this);
    lb_cli->setObjectName(u"lb_cli"_s);
    rotulo(QString(), lb_cli);
    cdobra = edit("cdobra", u"Obra"_s, true);
    // Must follow the creation of cdobra directly, because the next call of rotulo overwrites
    // ultimoRotulo. The caption is kept so that it can be renamed for some companies at the end of
    // the constructor.
    Label21 = ultimoRotulo;
    cond = lista("cond", u"Pagto"_s, {QString()});
    cbcidade = lista("cbcidade", u"Cidade"_s, {QString()});
    cbent = lista("cbent", u"Ent.:"_s, {u" "_s, u"I"_s, u"E"_s, u"V"_s, u"D"_s, u"F"_s});
    item = edit("item", u"Item"_s, true);
    cbven = lista("cbven", u"Consultor"_s, {QString()});
    tipo = lista("tipo", u"Tipo"_s, {QString()});
    // The scores 0 to 5 in these texts are the same numbers that mostrarTotais and the chart use
    // to pick a rating, 0 being the orders without an opinion.
    cbatend = lista("cbatend", u"ATD.:"_s,
                    {u"< Todos >"_s, u"0 - Não opinaram"_s, u"1 - Ruim"_s, u"2 - Regular"_s, u"3 - Bom"_s,
                     u"4 - Muito bom"_s, u"5 - Excelente"_s});
    edtMotorista = edit("edtMotorista", u"Motoboy"_s);
    SpeedButton4 = new QPushButton(u"F2"_s, this);
    SpeedButton4->setObjectName(u"SpeedButton4"_s);
    rotulo(QString(), SpeedButton4);
    connect(SpeedButton4, &QPushButton::clicked, this, &Tf_ConsFaturamento::ConsultarMotorista);
    BitBtn1 = new QPushButton(u"Consultar"_s, this);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    QFont negrito = BitBtn1->font();
    negrito.setBold(true);
    BitBtn1->setFont(negrito);
    rotulo(QString(), BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &Tf_ConsFaturamento::BitBtn1Click);

    // Enter walks the filters; from the driver it goes to "Consultar". The
    // number fields take digits only, and say so of any other key.
    const QString soNumeros = u"\nInforme somente números!"_s;
    ui::TeclasDaTela::de(this)
        .enterAvanca({cbemp, st, ini, fin, ped, ordcomp, item, cdobra, cbven, cond, tipo, Edit1, cbcidade, cbindic,
                      cbatend, tipoData})
        .enterFaz(edtMotorista,
                  [this] {
                      BitBtn1->setFocus(Qt::TabFocusReason);
                      return false;
                  })
        .somenteDigitos(ped, soNumeros)
        .somenteDigitos(edtMotorista, soNumeros)
        .somenteDigitos(Edit1, soNumeros);

    // The lists whose items depend on the period are filled as they open.
    auto aoAbrir = [this](QComboBox *c, void (Tf_ConsFaturamento::*preencher)()) {
        // The cast holds because the boxes passed here all come from lista(), which creates a
        // ListaAoAbrir. A plain QComboBox handed to aoAbrir would compile and then be undefined
        // behaviour.
        static_cast<ui::ListaAoAbrir *>(c)->antes = [this, preencher] { (this->*preencher)(); };
    };
    aoAbrir(cbven, &Tf_ConsFaturamento::preencherVendedores);
    aoAbrir(cond, &Tf_ConsFaturamento::preencherCondicoes);
    aoAbrir(cbcidade, &Tf_ConsFaturamento::preencherCidades);
    aoAbrir(tipo, &Tf_ConsFaturamento::preencherTiposDePagamento);
    aoAbrir(cbindic, &Tf_ConsFaturamento::preencherIndicadores);

    // Grid.
    m_modelo = new ModeloDaConsultaDePedidos(m_contexto.DM().Conexao().info(), TamanhoDaPagina, this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setModel(m_modelo);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    new PintorDeLinhas(DBGrid1, [this](int linha, bool selecionada) { return m_modelo->CoresDaSelecao(linha, selecionada); });
    DBGrid1->verticalHeader()->setDefaultSectionSize(20);
    DBGrid1->setToolTip(u"F1 - Alterar o Endereço de Entrega da Venda  F3 - Dados da Ordem de Serviço da Venda "
                        "F4 - Motivo do cancelamento F5 - Itens da Venda  F6 - Alterar o Indicador"_s);
    // The filter sees the grid's keys before the grid does, so the function keys, Enter and
    // letters can act on the selected order instead of moving or searching in the table.
    DBGrid1->installEventFilter(this);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    raiz->addWidget(DBGrid1, 1);
    // setModel created this selection model, so the connection has to come after it. Another
    // setModel later would bring a new selection model, and linhaMudou would no longer be called.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &Tf_ConsFaturamento::linhaMudou);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        // The grid's own column, not the list's: the grid shows fewer.
        if (!m_paginaLida || !i.isValid() || i.column() >= ModeloDaConsultaDePedidos::ColunasDaGrade().size() ||
            ModeloDaConsultaDePedidos::ColunasDaGrade()[i.column()].first != u"codcx"_s)
            return;
        const QVariant caixa = m_modelo->valor(i.row(), u"codcx"_s);
        if (caixa.isNull() || caixa.toString().trimmed().isEmpty())
            return;
        // Narrows the search to the cash register of the clicked row. The three members are set by
        // hand and consultar is called directly, because BitBtn1Click would clear m_caixa again
        // before the clause is built.
        m_romaneio.reset();
        m_semRomaneio = false;
        m_caixa = caixa.toLongLong();
        consultar();
    });
    connect(m_modelo, &ModeloDaConsultaDePedidos::PaginaLida, this, [this] {
        // Remembers whether this is the first page of the search, as m_paginaLida is set further
        // down and the progress message still needs to know.
        const bool primeira = !m_paginaLida;
        // After an invoice or a load the row of that order is selected
        // again, reading on through the pages when it lies further down.
        const int reselecionada = linhaReselecionada();
        // On the first page some row is always chosen: the one to be reselected, or row 0 when
        // linhaReselecionada answers -1. On later pages the selection moves only when the wanted
        // order has turned up, so that reading on does not pull the user away from the current
        // row.
        if (!m_paginaLida && m_modelo->rowCount() > 0) {
            DBGrid1->setCurrentIndex(m_modelo->index(std::max(reselecionada, 0), 0));
            DBGrid1->setFocus();
        } else if (reselecionada >= 0) {
            DBGrid1->setCurrentIndex(m_modelo->index(reselecionada, 0));
        }
        // The flag must be set before linhaMudou, which returns at once while it is false. The
        // setCurrentIndex above also triggers linhaMudou, but on the first page too early to do
        // anything, so this call is the one that fills the details.
        m_paginaLida = true;
        linhaMudou();
        // The pending letter is emptied before the call, since irParaALetra may store it again
        // when the customer is not on this page either.
        if (!m_letraPendente.isEmpty())
            irParaALetra(std::exchange(m_letraPendente, QString()));
        if (primeira && !m_totaisLidos)
            mostrarProgresso(u"Calculando os totalizadores da tela..."_s);
        // Reads the remaining pages one after another: each fetchMore ends in this same handler.
        // If Excel is asked for with one of three pages loaded, the handler runs twice more and
        // exports on the second run. The exchange calls clear the requests, so each is served
        // once.
        if (m_exportarAoCompletar || m_relatorioAoCompletar) {
            if (m_modelo->canFetchMore({})) {
                m_modelo->fetchMore({});
            } else {
                if (std::exchange(m_exportarAoCompletar, false))
                    m_contexto.Dialogos().ParaExcel(*DBGrid1);
                if (std::exchange(m_relatorioAoCompletar, false))
                    imprimirLista();
            }
        }
    });
    connect(m_modelo, &ModeloDaConsultaDePedidos::TotaisLidos, this, [this](const TotaisDaConsulta &t) {
        // The progress window waits for the totals and not just for the first page. Its message
        // changes in between, so the user can already see rows while the sums are being worked
        // out.
        m_totaisLidos = true;
        ocultarProgresso();
        mostrarTotais(t);
    });
    connect(m_modelo, &ModeloDaConsultaDePedidos::Falhou, this, [this](const QString &m) {
        // A failed search counts as finished. Without these flags the screen would look as if it
        // were still loading, and the progress window is taken down before the message box opens.
        m_paginaLida = m_totaisLidos = true;
        ocultarProgresso();
        MensagemOK(m);
    });

    pm = new QMenu(this);
    pm->setObjectName(u"pm"_s);
    const std::pair<const char *, FiltroRapido> rapidos[] = {
        {"De hoje", FiltroRapido::DeHoje},          {"Do Motorista", FiltroRapido::DoMotorista},
        {"Do Cliente", FiltroRapido::DoCliente},    {"Do Vendedor", FiltroRapido::DoVendedor},
        {"Da Cond Pagto", FiltroRapido::DaCondPagto}, {"Do Tipo Pagto", FiltroRapido::DoTipoPagto},
        {"Do Romaneio", FiltroRapido::DoRomaneio},    {"Sem Romaneio", FiltroRapido::SemRomaneio}};
    for (const auto &[texto, f] : rapidos) {
        if (f == FiltroRapido::DoMotorista || f == FiltroRapido::DoCliente || f == FiltroRapido::DoRomaneio)
            pm->addSeparator();
        QAction *a = pm->addAction(QString::fromUtf8(texto));
        // The init capture copies the filter value into the lambda; the loop variable is gone by
        // the time the menu entry is clicked.
        connect(a, &QAction::triggered, this, [this, f = f] { AplicarFiltroRapido(f); });
    }
    pm->addSeparator();
    miGerarNotaFiscalPedido = pm->addAction(u"Gerar Nota Fiscal"_s);
    miGerarNotaFiscalPedido->setObjectName(u"miGerarNotaFiscalPedido"_s);
    connect(miGerarNotaFiscalPedido, &QAction::triggered, this, &Tf_ConsFaturamento::GerarNotaFiscalDoPedidoClick);
    // For a scroll area such as the table, Qt gives this position in viewport coordinates, so it
    // is mapped from the viewport. Mapping from the grid itself would shift the menu by the size
    // of the headers.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { pm->popup(DBGrid1->viewport()->mapToGlobal(p)); });

    // Options: each runs the consultation again.
    auto *opcoes = new QHBoxLayout;
    raiz->addLayout(opcoes);
    // Creates one set of exclusive options and hands each button back through its pointer. The
    // group box is the parent that keeps the sets apart, since Qt makes radio buttons exclusive
    // among siblings. The first button of the list starts marked, which is why filtro() can treat
    // it as the default case.
    auto grupo = [&](const QString &titulo, std::initializer_list<std::pair<QRadioButton **, QString>> botoes) {
        auto *g = new QGroupBox(titulo, this);
        auto *l = new QHBoxLayout(g);
        for (const auto &[ptr, texto] : botoes) {
            *ptr = new QRadioButton(texto, g);
            l->addWidget(*ptr);
            // clicked and not toggled: setChecked below then starts no search, and a change of
            // option starts one search, where toggled would fire for the button losing the mark as
            // well.
            connect(*ptr, &QRadioButton::clicked, this, &Tf_ConsFaturamento::BitBtn1Click);
        }
        (*botoes.begin()->first)->setChecked(true);
        opcoes->addWidget(g);
    };
    grupo(u"Ordem"_s, {{&ordemPedido, u"Pedido"_s}, {&ordemCliente, u"Cliente"_s}, {&ordemVendedor, u"Vendedor"_s}});
    grupo(u"Tipo"_s, {{&tipoAmbas, u"Ambas"_s}, {&tipoVendas, u"Vendas"_s}, {&tipoTrocas, u"Trocas"_s}});
    grupo(QString(), {{&RadioButton1, u"Todos"_s}, {&RadioButton2, u"Com Desconto"_s}, {&RadioButton3, u"Sem Desconto"_s}});
    RadioButton1->setObjectName(u"RadioButton1"_s);
    RadioButton2->setObjectName(u"RadioButton2"_s);
    RadioButton3->setObjectName(u"RadioButton3"_s);
    // These boxes also listen to clicked, so the constructor can preset one of them with
    // setChecked without starting a search.
    auto marca = [&](const char *nome, const QString &texto, bool consulta = true) {
        auto *c = new QCheckBox(texto, this);
        c->setObjectName(QString::fromLatin1(nome));
        opcoes->addWidget(c);
        if (consulta)
            connect(c, &QCheckBox::clicked, this, &Tf_ConsFaturamento::BitBtn1Click);
        return c;
    };
    Ncomissionados = marca("Ncomissionados", u"Ocultar não Comissionados"_s);
    cbcupon = marca("cbcupon", u"Listar apenas c/ Cupon Fiscal"_s);
    cbnfs = marca("cbnfs", u"Listar apenas c/ Nota Fiscal"_s);
    cbentregue = marca("cbentregue", u"Mostrar Somente Entregues"_s);
    CheckBox5 = marca("CheckBox5", u"Mostrar apenas com DRC > 0"_s);
    CheckBox7 = marca("CheckBox7", u"Não Autorizados"_s);
    chkPorNomeDaComanda = marca("chkPorNomeDaComanda", u"Por Nome da Comanda"_s);
    chkSomarVendedorLoja = marca("chkSomarVendedorLoja", u"Somar com Vendedor Loja"_s);

    // Figures and details.
    auto *figuras = new QGridLayout;
    raiz->addLayout(figuras);
    int fc = 0;
    // Adds a caption and its value side by side, eight pairs to a row. fc counts cells and grows
    // by two: the ninth pair has fc 16 and lands in row 1, column 0. It has to stay even, or a
    // value would slip into the caption column of the next pair.
    auto figura = [&](const char *nome, const QString &legenda, const QString &inicial = SemValor) {
        auto *l = new QLabel(inicial, this);
        l->setObjectName(QString::fromLatin1(nome));
        auto *r = new QLabel(legenda, this);
        figuras->addWidget(r, fc / 16, fc % 16);
        figuras->addWidget(l, fc / 16, fc % 16 + 1);
        fc += 2;
        return std::pair{r, l};
    };
    nrpeds = figura("nrpeds", u"Pedidos"_s, u"0"_s).second;
    StaticText2 = figura("StaticText2", u"Em aberto"_s).second;
    StaticText3 = figura("StaticText3", u"Efetivados"_s).second;
    StaticText4 = figura("StaticText4", u"Cancelados"_s).second;
    {
        // A caption among the figures, with no figure of its own.
        auto *troca = new QLabel(u"Troca"_s, this);
        troca->setObjectName(u"StaticText5"_s);
        figuras->addWidget(troca, fc / 16, fc % 16);
        fc += 2;
    }
    StaticText6 = figura("StaticText6", u"Desc. Agrup."_s).second;
    StaticText1 = figura("StaticText1", u"Total"_s).second;
    // Here the caption is kept too, since StLucroRealClick writes the percentage into it and the
    // constructor hides it together with the figure.
    std::tie(Label19, StLucroReal) = figura("StLucroReal", u"LR"_s);
    StTckMed = figura("StTckMed", u"Tck.Médio"_s).second;
    std::tie(Label23, StaticText8) = figura("StaticText8", u"Total Sem Descontos: "_s);
    std::tie(drc, TotalDRC) = figura("TotalDRC", u"DRC% :"_s);
    drc->setToolTip(u"Desconto Real Concedido"_s);
    LbRuim = figura("LbRuim", u"Ruim:"_s, u"0 %"_s).second;
    LbRegular = figura("LbRegular", u"Regular:"_s, u"0 %"_s).second;
    LbBom = figura("LbBom", u"Bom:"_s, u"0 %"_s).second;
    LBMuitoBom = figura("LBMuitoBom", u"Muito bom:"_s, u"0 %"_s).second;
    LbExcelente = figura("LbExcelente", u"Excelente:"_s, u"0 %"_s).second;
    LbNaoOp = figura("LbNaoOp", u"Não opinaram:"_s, u"0 %"_s).second;
    stSubTotal = new QLabel(SemValor, this);
    stTotalDesc = new QLabel(SemValor, this);
    stTotalDrc = new QLabel(SemValor, this);
    for (QLabel *l : {stSubTotal, stTotalDesc, stTotalDrc})
        l->hide(); // the hidden strip of sub-totals
    // The company a customer is registered under. Customer codes are looked up together with it,
    // so it has a different meaning from cbemp, which filters by the company of the order.
    cbempcad = new QComboBox(this);
    cbempcad->setObjectName(u"cbempcad"_s);
    figuras->addWidget(new QLabel(u"Empresa Cad:"_s, this), fc / 16, fc % 16);
    figuras->addWidget(cbempcad, fc / 16, fc % 16 + 1);

    auto *detalhe = new QHBoxLayout;
    raiz->addLayout(detalhe);
    auto rotuloDeDetalhe = [&](const char *nome) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        detalhe->addWidget(l);
        return l;
    };
    lbobs = rotuloDeDetalhe("lbobs");
    Label15 = rotuloDeDetalhe("Label15");
    corDoTexto(Label15, Qt::red);
    auto *endereco = new QGroupBox(u"Endereço"_s, this);
    endereco->setObjectName(u"GroupBoxEndereco"_s);
    auto *linhasDoEndereco = new QGridLayout(endereco);
    const auto linhaDoEndereco = [&](const QString &legenda, const char *nome, int linha) {
        linhasDoEndereco->addWidget(new QLabel(legenda, endereco), linha, 0);
        auto *l = new QLabel(endereco);
        l->setObjectName(QString::fromLatin1(nome));
        linhasDoEndereco->addWidget(l, linha, 1);
        return l;
    };
    lbend = linhaDoEndereco(u"End.:"_s, "lbend", 0);
    lbref = linhaDoEndereco(u"P.Ref.:"_s, "lbref", 1);
    detalhe->addWidget(endereco);
    StaticText7 = rotuloDeDetalhe("StaticText7");
    StaticText7->setText(u"Itens Pendentes"_s);
    corDoTexto(StaticText7, Qt::red);
    StaticText7->hide();
    auto botao = [&](const char *nome, const QString &texto, const QString &dica = {}) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(dica);
        detalhe->addWidget(b);
        return b;
    };
    SpeedButton3 = botao("SpeedButton3", u"Pagamentos"_s);
    connect(SpeedButton3, &QPushButton::clicked, this, [this] {
        const int l = linhaAtual();
        if (l < 0)
            return;
        // A modal dialog on the stack: it lives until exec returns, and the order number has to go
        // with its company, as the two together identify an order.
        Tf_pagamentos pagamentos(m_contexto.DM().Conexao(), this);
        AplicarFundoDoTema(&pagamentos, m_contexto);
        // What the customer owes: the order total and its delivery fee.
        pagamentos.Carregar(m_modelo->valor(l, u"nrven_v"_s).toLongLong(), m_modelo->valor(l, u"cdemp_v"_s).toLongLong(),
                            Currency::fromVariant(m_modelo->valor(l, u"totven_v"_s)) +
                                Currency::fromVariant(m_modelo->valor(l, u"vlr_Acresc"_s)));
        pagamentos.exec();
    });
    btnMotorista = botao("btnMotorista", u"Entregador"_s, u"Definir Entregador"_s);
    connect(btnMotorista, &QPushButton::clicked, this, &Tf_ConsFaturamento::DefinirEntregador);
    BitBtn3 = botao("BitBtn3", u"F5 - Itens"_s);
    connect(BitBtn3, &QPushButton::clicked, this, &Tf_ConsFaturamento::MostrarItens);
    BitBtn10 = botao("BitBtn10", u"F6"_s, u"Clique aqui para alterar a pessoa que indicou a venda (RT)"_s);
    connect(BitBtn10, &QPushButton::clicked, this, &Tf_ConsFaturamento::AlterarIndicador);
    BitBtn12 = botao("BitBtn12", u"Pós-Venda"_s, u"Agendar Pós-Venda"_s);
    connect(BitBtn12, &QPushButton::clicked, this, &Tf_ConsFaturamento::AgendarPosVenda);
    // Does not start a search. BitBtn4Click reads it when it picks the layout of the second copy.
    chkImpOs = new QCheckBox(this);
    chkImpOs->setObjectName(u"chkImpOs"_s);
    chkImpOs->setToolTip(u"Ordem de serviço"_s);
    detalhe->addWidget(chkImpOs);
    BitBtn4 = botao("BitBtn4", u"2ª &Via"_s);
    connect(BitBtn4, &QPushButton::clicked, this, &Tf_ConsFaturamento::BitBtn4Click);
    BitBtn8 = botao("BitBtn8", u"Separação"_s, u"Imprimir Separação"_s);
    connect(BitBtn8, &QPushButton::clicked, this, &Tf_ConsFaturamento::BitBtn8Click);
    BitBtn9 = botao("BitBtn9", u"REF (F3)"_s, u"Dados da Ordem de Serviço da Venda"_s);
    BitBtn9->hide();
    connect(BitBtn9, &QPushButton::clicked, this, &Tf_ConsFaturamento::BitBtn9Click);
    SpeedButton2 = botao("SpeedButton2", u"Gráfico"_s, u"Gráfico de Atendimentos"_s);
    connect(SpeedButton2, &QPushButton::clicked, this, &Tf_ConsFaturamento::SpeedButton2Click);
    // A QLabel has no clicked signal, so eventFilter watches for the mouse release on these labels
    // and treats it as a click.
    StLucroReal->installEventFilter(this);
    stTotalDrc->installEventFilter(this);
    btnRomaneio = botao("btnRomaneio", u"Romaneio"_s, u"Imprimir Romaneio Simples"_s);
    connect(btnRomaneio, &QPushButton::clicked, this, &Tf_ConsFaturamento::btnRomaneioClick);
    BitBtn5 = botao("BitBtn5", u"&Boleto"_s);
    connect(BitBtn5, &QPushButton::clicked, this, &Tf_ConsFaturamento::EmitirBoleto);
    SpeedButton10 = botao("SpeedButton10", u"Equipamento"_s, u"Cadastro de Equipamentos do Cliente"_s);
    connect(SpeedButton10, &QPushButton::clicked, this, [this] {
        if (!Edit1->text().trimmed().isEmpty())
            abrirPeloNome(u"TFRMEquipamento"_s, u"Cadastro de Equipamentos"_s);
    });
    StaticText7->installEventFilter(this);
    StaticText7->setCursor(Qt::PointingHandCursor);
    BitBtn11 = botao("BitBtn11", u"F8"_s);
    BitBtn11->hide();
    BitBtn11->setEnabled(false);
    CheckBox3 = new QCheckBox(this);
    CheckBox3->setObjectName(u"CheckBox3"_s);
    CheckBox3->setToolTip(u"Gerar com preços de Compra,Custo, Venda e Preço Mínimo"_s);
    detalhe->addWidget(CheckBox3);
    btngerar = botao("btngerar", u"Gerar"_s);
    connect(btngerar, &QPushButton::clicked, this, &Tf_ConsFaturamento::btngerarClick);
    chkRes = new QCheckBox(u"Res."_s, this);
    chkRes->setObjectName(u"chkRes"_s);
    chkRes->setToolTip(u"Imprimir Resumido"_s);
    detalhe->addWidget(chkRes);
    BitBtn6 = botao("BitBtn6", u"&Relatório"_s);
    connect(BitBtn6, &QPushButton::clicked, this, &Tf_ConsFaturamento::BitBtn6Click);
    BitBtn2 = botao("BitBtn2", u"&Excel"_s);
    connect(BitBtn2, &QPushButton::clicked, this, &Tf_ConsFaturamento::BitBtn2Click);
    BitBtn7 = botao("BitBtn7", u"&Fechar"_s);
    connect(BitBtn7, &QPushButton::clicked, this, &Tf_ConsFaturamento::BitBtn7Click);

    // The theme's background and grid titles; the layouts follow the
    // window, and the wide screens the form was drawn for get its scaling.
    AplicarFundoDoTema(this, contexto);
    AplicaEstiloNasGrades(this);
    if (const QScreen *tela = QGuiApplication::primaryScreen()) {
        const QSize t = tela->size();
        // Only 1280 by 800 is matched by both sides; 1440 and 1366 are matched by the width alone.
        // A 1280 by 1024 screen, like other sizes, keeps the sizes given by the layouts.
        if (t == QSize(1280, 800))
            EscalaFormulario1420(this, t.width());
        else if (t.width() == 1440)
            EscalaFormulario1600(this, t.width());
        else if (t.width() == 1366)
            EscalaFormulario1366(this, t.width());
    }

    // Showing the screen: rights, lists and defaults.
    const shell::SessaoDoMenu &sessao = m_contexto.Sessao();
    const TT_EMP &empresa = m_contexto.EmpresaAtual();
    btnMotorista->setVisible(empresa.field(u"PEDIRTXDEENTREGA").toString() == u"S"_s);
    // The rights of the buttons follow those of menu items: a button is hidden or disabled when
    // the menu item of the same name is. Renaming a menu item therefore needs the same change
    // here.
    BitBtn10->setVisible(m_contexto.ItemVisivel(u"ConsultadePedidosAlteraroindicadordavenda1"_s));
    BitBtn5->setEnabled(m_contexto.ItemHabilitado(u"OutrosImprimirBoletoBancario1"_s));
    BitBtn4->setEnabled(m_contexto.ItemHabilitado(u"ReimpressoManutenoPedidodeVenda1"_s));
    BitBtn8->setVisible(m_contexto.ItemVisivel(u"ReimprimirSeparacao1"_s));
    for (QWidget *w : {static_cast<QWidget *>(StLucroReal), static_cast<QWidget *>(Label19)})
        w->setVisible(sessao.administrador);
    // This is a position in the grid and not a column name, so it has to be adjusted when the
    // order of the grid's columns changes. Otherwise the wrong column would be hidden from users
    // who are not administrators.
    const int colunaLR = 10;
    DBGrid1->setColumnHidden(colunaLR, !sessao.administrador);
    const UsuarioDaConsulta u = usuario();
    // The day right works as a limit: when its menu item is enabled, a user who is not an
    // administrator cannot edit the period, which the lines below set to today.
    if (u.doDia && !u.administrador) {
        ini->setEnabled(false);
        fin->setEnabled(false);
    }
    // This list has no blank entry, unlike cbemp, because a customer code needs a company to be
    // looked up.
    for (int e : ListasDasVendas(m_contexto.DM().Conexao()).Empresas())
        cbempcad->addItem(QString::number(e));
    if (empresa.field(u"REVINSREC").toString() == u"S"_s) {
        // Only the wording changes. The entry keeps index 1, and filtro() goes by the index, so
        // the search is not affected by the new text.
        tipoData->setItemText(1, u"Coleta"_s);
        Label21->setText(u"Dest."_s);
    }
    ini->setText(TextoDaData(u.hoje));
    fin->setText(TextoDaData(u.hoje));
    preencherEmpresas();
    // Needs the list filled just before. When the current company is not among those the user may
    // consult, index 0 is chosen, which is the blank entry.
    const int logada = cbemp->findText(QString::number(empresa.CDEMP()));
    cbemp->setCurrentIndex(logada >= 0 ? logada : 0);
    CheckBox3->setEnabled(m_contexto.ItemHabilitado(u"ExportarVendascomPreosOriginais1"_s));
    chkPorNomeDaComanda->setChecked(empresa.field(u"CONSPEDPORNRCOMAN").toString() == u"S"_s);
    cbemp->setFocus();
}

Tf_ConsFaturamento::~Tf_ConsFaturamento()
{
    // Closed while a consultation loads: its progress window goes too.
    ocultarProgresso();
    // Done in the destructor so that the menu item comes back whichever way the form goes: its own
    // button, the tab or the owner.
    m_contexto.HabilitarItem(u"FaturamentoPorvenda1"_s, true);
}

UsuarioDaConsulta Tf_ConsFaturamento::usuario() const
{
    // Built anew on each call, so rights and date are those of the moment. A screen left open past
    // midnight searches with the new day, because the date comes from the context's clock and is
    // not stored.
    UsuarioDaConsulta u;
    u.codigo = m_contexto.Sessao().usuario;
    u.administrador = m_contexto.Sessao().administrador;
    u.todasAsEmpresas = m_contexto.ItemHabilitado(u"PrVendaConsultardeTodasasEmpresas1"_s);
    u.doMes = m_contexto.ItemHabilitado(u"FaturamentoPrvendaconsultardoms1"_s);
    u.doDia = m_contexto.ItemHabilitado(u"FaturamentoConsultaGeraldePedidosdoDia1"_s);
    u.reciclaveis = m_contexto.EmpresaAtual().field(u"REVINSREC").toString() == u"S"_s;
    u.hoje = m_contexto.Relogio().now().date();
    return u;
}

FiltroDaConsulta Tf_ConsFaturamento::filtro() const
{
    // Takes the texts as they stand in the controls, without checking them; AplicarPeriodo and
    // Montar deal with them later, inside the callers' try blocks. Three values have no control of
    // their own: the load, the mark for orders without a load and the cash register come from the
    // members set by the quick filters.
    FiltroDaConsulta f;
    f.empresa = cbemp->currentText();
    f.ini = ini->text();
    f.fin = fin->text();
    // Decided by position, since the text of the second entry can be changed to "Coleta" in the
    // constructor.
    f.tipoData = tipoData->currentIndex() == 0 ? DataDoPeriodo::Emissao : DataDoPeriodo::Efetivado;
    f.pedido = ped->text();
    f.vendaExterna = CheckBox4->isChecked();
    f.status = st->currentText();
    f.indicador = cbindic->currentText();
    f.referencia = ordcomp->text();
    f.cliente = Edit1->text();
    f.empresaDoCliente = cbempcad->currentText();
    f.obra = cdobra->text();
    f.condicao = cond->currentText();
    f.cidade = cbcidade->currentText();
    f.entrega = cbent->currentText();
    f.item = item->text();
    f.vendedor = cbven->currentText();
    f.tipoPagto = tipo->currentText();
    f.atendimento = cbatend->currentText();
    f.motorista = edtMotorista->text();
    f.romaneio = m_romaneio;
    f.semRomaneio = m_semRomaneio;
    f.caixa = m_caixa;
    f.tipo = tipoVendas->isChecked() ? TipoDeRegistro::Vendas
             : tipoTrocas->isChecked() ? TipoDeRegistro::Trocas
                                       : TipoDeRegistro::Ambas;
    f.desconto = RadioButton2->isChecked() ? FiltroDeDesconto::ComDesconto
                 : RadioButton3->isChecked() ? FiltroDeDesconto::SemDesconto
                                             : FiltroDeDesconto::Todos;
    f.ordem = ordemCliente->isChecked() ? OrdemDaLista::Cliente
              : ordemVendedor->isChecked() ? OrdemDaLista::Vendedor
                                           : OrdemDaLista::Pedido;
    f.naoComissionados = Ncomissionados->isChecked();
    f.soCupom = cbcupon->isChecked();
    f.soNota = cbnfs->isChecked();
    f.soEntregues = cbentregue->isChecked();
    f.soComDrc = CheckBox5->isChecked();
    f.naoAutorizados = CheckBox7->isChecked();
    f.somarVendedorLoja = chkSomarVendedorLoja->isChecked();
    return f;
}

void Tf_ConsFaturamento::zerarFiguras()
{
    // Covers the money figures and the order count. The rating percentages are not in this list
    // and keep their text until the next totals arrive.
    for (QLabel *l : {StLucroReal, StaticText1, StaticText2, StaticText3, StaticText4, StaticText6, stSubTotal,
                      stTotalDesc, stTotalDrc, StTckMed})
        l->setText(SemValor);
    nrpeds->setText(u"0"_s);
}

void Tf_ConsFaturamento::BitBtn1Click()
{
    // A consultation, whichever control runs it, drops the grid's quick
    // filters of loads and cash register: they hold until then only.
    m_romaneio.reset();
    m_caixa.reset();
    m_semRomaneio = false;
    consultar();
}

void Tf_ConsFaturamento::consultar()
{
    // From here until the first page arrives the guarded row actions find no order to work on,
    // although rows may still be visible. An export or letter jump left over from the earlier
    // search is dropped, so it cannot fire on the new rows.
    m_paginaLida = m_totaisLidos = m_exportarAoCompletar = false;
    m_letraPendente.clear();
    zerarFiguras();
    FiltroDaConsulta f = filtro();
    const UsuarioDaConsulta u = usuario();
    Clausula clausula;
    try {
        // May change the period according to the user's rights, so it must run before the clause
        // is built. The result is written back to the fields, and the user sees the period that
        // was really searched.
        AplicarPeriodo(f, u);
        ini->setText(f.ini);
        fin->setText(f.fin);
        // Has three states: empty when the status is not "C", so nothing was asked, and otherwise
        // yes or no. An answer other than 1 counts as no; it does not stop the search.
        std::optional<bool> porAgrupamento;
        if (f.status.trimmed() == u"C"_s)
            porAgrupamento = MensagemSimNao(u"Imprimir Pedidos Cancelados Por Agrupamento?"_s) == 1;
        clausula = ClausulaDaConsulta(m_contexto.DM().Conexao().dialect(), u).Montar(f, porAgrupamento);
    } catch (const Error &e) {
        // The old rows go away because they no longer belong to the filters on the screen. The
        // flags are set since no answer will come, and no progress window has been opened yet at
        // this point.
        m_modelo->Limpar();
        m_paginaLida = m_totaisLidos = true;
        MensagemOK(e.message());
        return;
    }
    m_modelo->Carregar(clausula, f.ordem, f.somarVendedorLoja);
    // Last: the window paints at once, and answers may come in meanwhile.
    mostrarProgresso(u"Carregando os dados da consulta... aguarde"_s);
}

void Tf_ConsFaturamento::mostrarProgresso(const QString &mensagem)
{
    // Records that the window belongs to this screen, which ocultarProgresso checks. Calling this
    // again while the window is up just passes on a new message.
    m_mostrandoProgresso = true;
    m_contexto.DM().ExibirStatusProcessamento(EtapaDaConsulta, mensagem);
}

void Tf_ConsFaturamento::ocultarProgresso()
{
    // Only the window this screen put up: another one stays.
    if (std::exchange(m_mostrandoProgresso, false))
        m_contexto.DM().OcultarStatusProcessamento();
}

void Tf_ConsFaturamento::mostrarTotais(const TotaisDaConsulta &t)
{
    // Kept beyond the labels: the percentage of the real profit and the ratings chart are worked
    // out from it later, without asking the database again.
    m_totais = t;
    StaticText2->setText(DinheiroExibido(t.EmAberto()));
    StaticText3->setText(DinheiroExibido(t.efe));
    StaticText4->setText(DinheiroExibido(t.canc));
    StaticText6->setText(DinheiroExibido(t.descagr));
    StaticText1->setText(DinheiroExibido(t.Total()));
    // "LR" stays "0,00" until clicked: the real profit is computed then;
    // the sum of the rows' profit percentages is no amount to show.
    StTckMed->setText(DinheiroExibido(t.TicketMedio()));
    stSubTotal->setText(DinheiroExibido(t.subTotal));
    stTotalDesc->setText(DinheiroExibido(t.descontos));
    m_drcDoPainel = Currency();
    stTotalDrc->setText(DinheiroExibido(m_drcDoPainel));
    // Pairs each label with the score it stands for, 0 being the orders nobody rated. Without any
    // orders there is no share to work out, so "0%" is written directly.
    const std::pair<QLabel *, int> notas[] = {{LbNaoOp, 0}, {LbRuim, 1},       {LbRegular, 2},
                                              {LbBom, 3},   {LBMuitoBom, 4}, {LbExcelente, 5}};
    for (const auto &[rotulo, nota] : notas)
        rotulo->setText(t.pedidos > 0 ? percentual(t.Percentual(nota)) : u"0%"_s);
    nrpeds->setText(Currency::fromInt(t.pedidos).toString(0, true));
}

int Tf_ConsFaturamento::linhaAtual() const
{
    // Gives -1 when no row is current, and callers must test for that before they read a value. No
    // sorting proxy sits between the grid and m_modelo, so the view's row number can be used in
    // valor() as it is.
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void Tf_ConsFaturamento::linhaMudou()
{
    // Runs on each change of row and once more after each page read.
    const int l = linhaAtual();
    if (!m_paginaLida || l < 0)
        return;
    const QString status = m_modelo->valor(l, u"status_v"_s).toString();
    btnMotorista->setEnabled(status != u"C"_s);
    const Currency recebido = Currency::fromVariant(m_modelo->valor(l, u"Recebido"_s));
    const Currency total = Currency::fromVariant(m_modelo->valor(l, u"totven_v"_s));
    // Shows a part payment on the button: 50,00 received of 120,00 puts that amount there in
    // green, while nothing received or the full 120,00 brings back the plain caption. Both sides
    // are rounded to cents first, so a difference smaller than that does not make a paid order
    // look open.
    if (recebido > Currency() && Arredonda(recebido, 2) < Arredonda(total, 2)) {
        SpeedButton3->setText(DinheiroExibido(recebido));
        corDoTexto(SpeedButton3, QColor(0, 128, 0));
    } else {
        SpeedButton3->setText(u"Pagamentos"_s);
        corDoTexto(SpeedButton3, Qt::black);
    }
    BitBtn11->setEnabled(!m_modelo->valor(l, u"obslongped"_s).toString().trimmed().isEmpty());
    CarregarDetalhesDoPedido();
}

void Tf_ConsFaturamento::CarregarDetalhesDoPedido()
{
    // Fills everything below the grid from the selected row and one lookup in the database. It
    // runs for each row change, so an added query here slows down moving through the list.
    // DefinirEntregador also calls it to show a new driver without a change of row.
    const int l = linhaAtual();
    if (!m_paginaLida || l < 0)
        return;
    Session &s = m_contexto.DM().Conexao();
    const QVariant nrven = m_modelo->valor(l, u"nrven_v"_s), empresa = m_modelo->valor(l, u"cdemp_v"_s);
    const QString status = m_modelo->valor(l, u"status_v"_s).toString();

    // Address: the order's delivery address for the consumer customer, the
    // customer's own for anyone else.
    lbend->clear();
    lbref->clear();
    const int cliente = m_modelo->valor(l, u"cdcli_v"_s).toInt();
    const consulta::DetalheDoPedido detalhe =
        consulta::ListasDaConsulta(s).Detalhe(nrven.toLongLong(), empresa.toInt(), cliente, m_modelo->valor(l, u"empcli"_s).toInt(),
                                              cliente == m_contexto.ConfigAtual().field(u"CODCONS").toInt());
    lbend->setText(detalhe.endereco);
    lbref->setText(detalhe.referencia);

    // Label15 has two uses: it gets the cancellation reason here, and the driver line at the end
    // of this method replaces it when the order has a driver with a known name.
    Label15->setText(status == u"C"_s ? m_modelo->valor(l, u"motivocanc"_s).toString() : QString());
    lbobs->setText(m_modelo->valor(l, u"obsven_v"_s).toString());
    if (detalhe.observacaoDoAgrupamento)
        lbobs->setText(*detalhe.observacaoDoAgrupamento);

    // The real discount against the list prices.
    StaticText8->setText(DinheiroExibido(Currency::fromVariant(m_modelo->valor(l, u"totpro_v"_s))));
    TotalDRC->setText(DinheiroExibido(Currency::fromVariant(m_modelo->valor(l, u"pdesc_v"_s))));
    const Currency lista = detalhe.precoDeLista, minimo = detalhe.precoMinimo;
    const bool troca = m_modelo->valor(l, u"TrocReq"_s).toString() == u"S"_s;
    bool mostrar = false;
    // Black until a real discount shows: the red list total of the order
    // before is no figure of this one.
    corDoTexto(drc, Qt::black);
    corDoTexto(TotalDRC, Qt::black);
    corDoTexto(StaticText8, Qt::black);
    if (!troca && status != u"C"_s) {
        const Currency total = Currency::fromVariant(m_modelo->valor(l, u"totven_v"_s));
        Currency real;
        if (lista >= total && lista > Currency()) {
            // The discount really given, as a percentage of the list price. With a list total of
            // 200,00 and an order of 170,00 it is 30 * 100 / 200 = 15, shown as "15"; a result of
            // 12,50 is shown as "12,5".
            real = ((lista - total) * Currency::fromInt(100) / lista).roundedHalfAwayFromZero(2);
            QString t = real.toString(2, false);
            if (t.endsWith(u",00"_s))
                t.chop(3);
            else if (t.endsWith(u'0'))
                t.chop(1);
            TotalDRC->setText(t);
        } else {
            // Reached when the order costs more than the list price, which counts as no discount
            // and shows "0", or when the list price is zero and the order no higher, where no
            // percentage exists and the text stays empty. In both cases real remains zero.
            TotalDRC->setText(lista >= total ? QString() : u"0"_s);
        }
        if (lista > Currency()) {
            // The largest discount that still respects the minimum price. List 200,00 and minimum
            // 160,00 allow 20 percent: an order of 170,00 gives 15 and stays black, one of 150,00
            // gives 25 and turns red.
            const Currency permitido = ((lista - minimo) * Currency::fromInt(100) / lista).roundedHalfAwayFromZero(2);
            const QColor cor = real > permitido ? Qt::red : Qt::black;
            corDoTexto(drc, cor);
            corDoTexto(TotalDRC, cor);
        }
        const Currency pdesc = Arredonda(Currency::fromVariant(m_modelo->valor(l, u"pdesc_v"_s)), 2);
        // The real discount has to pass the one stored in the order by more than a small margin,
        // so rounding alone does not bring the figures up. Real 15,00 against a stored 15,00 shows
        // nothing.
        mostrar = real > pdesc + Currency::fromRaw(100);
        if (mostrar) {
            StaticText8->setText(DinheiroExibido(lista));
            corDoTexto(StaticText8, Qt::red);
        }
    }
    // For an ordinary order these four appear only when the real discount is higher than the
    // stored one. For an exchange or a cancelled order they are visible in all cases.
    for (QWidget *w : {static_cast<QWidget *>(drc), static_cast<QWidget *>(TotalDRC), static_cast<QWidget *>(Label23),
                       static_cast<QWidget *>(StaticText8)})
        w->setVisible(mostrar || troca || status == u"C"_s);

    // The visibility is also a condition elsewhere: F3 in the grid opens the vehicles only while
    // this button can be seen.
    BitBtn9->setVisible(detalhe.temVeiculos);

    // Pending items: shown when the external-sales module left requested
    // items for the order.
    StaticText7->setVisible(detalhe.temItensPendentes);

    // Driver line: the label back in its normal style, bold only with a
    // driver's name.
    QFont normal = Label15->font();
    // The same label serves one row after another, so the bold left by the last order with a
    // driver has to be undone before this order is looked at.
    normal.setBold(false);
    Label15->setFont(normal);
    const QVariant motorista = m_modelo->valor(l, u"codconf_v"_s);
    if (!motorista.isNull()) {
        const QString nome = ListasDasVendas(s).NomeDoMotorista(motorista);
        if (!nome.isEmpty()) {
            Label15->setText(u"Motorista: "_s + nome + u"     Saída: "_s + m_modelo->valor(l, u"horconf_v"_s).toString());
            QFont f = Label15->font();
            f.setBold(true);
            Label15->setFont(f);
        }
    }
}

void Tf_ConsFaturamento::AplicarFiltroRapido(FiltroRapido rapido)
{
    // Copies values of the selected row into the filters and searches. Most care is needed with
    // the way out: the cases that break end in BitBtn1Click, which drops load and cash register,
    // while the two load filters call consultar themselves and return. "De hoje" is the one filter
    // that needs no row.
    const int l = linhaAtual();
    if (rapido != FiltroRapido::DeHoje && l < 0)
        return;
    // Leaves one blank entry in the three code lists; they are filled again when the user opens
    // them. Period and company are not touched, so the cases that want them cleared do it
    // themselves.
    auto limpar = [this] {
        Edit1->clear();
        item->clear();
        ped->clear();
        st->setCurrentIndex(0);
        for (QComboBox *c : {cond, cbven, tipo}) {
            c->clear();
            c->addItem(QString());
        }
    };
    switch (rapido) {
    case FiltroRapido::DeHoje: {
        limpar();
        cbemp->setCurrentIndex(0);
        const QString hoje = TextoDaData(usuario().hoje);
        ini->setText(hoje);
        fin->setText(hoje);
        break;
    }
    case FiltroRapido::DoMotorista: {
        const QString motorista = m_modelo->valor(l, u"codconf_v"_s).toString().trimmed();
        // This filter is added to the fields already filled in, as limpar is not called. Without a
        // driver in the row nothing changes and no search runs.
        if (motorista.isEmpty())
            return;
        edtMotorista->setText(motorista);
        break;
    }
    case FiltroRapido::DoRomaneio: {
        const QString motorista = m_modelo->valor(l, u"codconf_v"_s).toString().trimmed();
        const qint64 nrrom = m_modelo->valor(l, u"nrrom_v"_s).toLongLong();
        if (motorista.isEmpty() || nrrom == 0)
            return;
        edtMotorista->setText(motorista);
        m_caixa.reset();
        // One particular load and "no load" exclude each other, so the mark has to go before the
        // load number is set.
        m_semRomaneio = false;
        m_romaneio = nrrom;
        consultar();
        return;
    }
    case FiltroRapido::SemRomaneio:
        // Added to the quick filter already in force.
        m_semRomaneio = true;
        consultar();
        return;
    case FiltroRapido::DoCliente: {
        const QString cliente = m_modelo->valor(l, u"cdcli_v"_s).toString();
        const QString empresaDoCliente = m_modelo->valor(l, u"empcli"_s).toString();
        limpar();
        // Opens the search to the customer's whole history. consultar still passes the period
        // through AplicarPeriodo together with the user's rights.
        ini->clear();
        fin->clear();
        cbemp->setCurrentIndex(0);
        Edit1->setText(cliente);
        // The code alone does not identify a customer, so the company of registration is chosen
        // with it when the list has it.
        const int e = cbempcad->findText(empresaDoCliente);
        if (e >= 0)
            cbempcad->setCurrentIndex(e);
        break;
    }
    case FiltroRapido::DoVendedor:
    case FiltroRapido::DaCondPagto:
    case FiltroRapido::DoTipoPagto: {
        QComboBox *caixa = rapido == FiltroRapido::DoVendedor ? cbven : rapido == FiltroRapido::DaCondPagto ? cond : tipo;
        const char *coluna = rapido == FiltroRapido::DoVendedor    ? "cdven_v"
                             : rapido == FiltroRapido::DaCondPagto ? "cdfpg_v"
                                                                   : "cdtpg_v";
        const QString codigo = codigo3(m_modelo->valor(l, QString::fromLatin1(coluna)));
        limpar();
        ini->clear();
        fin->clear();
        cbemp->setCurrentIndex(0);
        // The bare code becomes the only entry, without a blank one before it: vendor 2 leaves
        // just "002". preencherCodigos matches it to "002 - name" when the list is opened, and
        // eventFilter puts a blank entry back when an order number is looked up.
        caixa->clear();
        caixa->addItem(codigo);
        caixa->setCurrentIndex(0);
        break;
    }
    }
    BitBtn1Click();
}

void Tf_ConsFaturamento::BitBtn6Click()
{
    if (!chkRes->isChecked()) {
        // The list as consulted: the pages not read yet are read first.
        if (!m_paginaLida)
            return;
        if (m_modelo->canFetchMore({}) || m_modelo->carregando()) {
            // The PaginaLida handler prints once the last page is in. If a page is already on its
            // way, its arrival will carry the reading on, so fetchMore is called only when the
            // model can start one.
            m_relatorioAoCompletar = true;
            if (m_modelo->canFetchMore({}))
                m_modelo->fetchMore({});
            return;
        }
        imprimirLista();
        return;
    }
    FiltroDaConsulta f = filtro();
    const UsuarioDaConsulta u = usuario();
    try {
        // The summary does not use the rows in the grid: it reads its own data with the present
        // filters. The period is limited on the local copy, and the date fields stay as they are.
        AplicarPeriodo(f, u);
        const QList<LinhaDoResumo> linhas = ResumoDeVendas(m_contexto.DM().Conexao()).Linhas(f, u);
        m_contexto.Dialogos().Imprimir(ResumoDeVendas::Texto(linhas, f, m_contexto.Relogio().now(),
                                                             m_contexto.NomeDoSistema()),
                                       u" RESUMO DE VENDAS"_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_ConsFaturamento::BitBtn2Click()
{
    if (m_modelo->rowCount() == 0)
        return;
    if (m_modelo->canFetchMore({}) || m_modelo->carregando()) {
        // The grid holds the pages read so far: read the rest, then export.
        m_exportarAoCompletar = true;
        if (m_modelo->canFetchMore({}))
            m_modelo->fetchMore({});
        return;
    }
    m_contexto.Dialogos().ParaExcel(*DBGrid1);
}

void Tf_ConsFaturamento::BitBtn7Click()
{
    // When the form sits in a tab page, the page is deleted and takes the form with it; closing
    // the form alone would leave an empty tab. deleteLater is needed because this code still runs
    // inside the click of a button on that page.
    QWidget *aba = parentWidget();
    if (aba && aba->objectName().endsWith(u"_aba"_s))
        aba->deleteLater();
    else
        close();
}

void Tf_ConsFaturamento::btngerarClick()
{
    const int l = linhaAtual();
    if (l < 0) {
        MensagemOK(u"Selecione o pedido a exportar."_s);
        return;
    }
    // Order and customer each carry a company of their own, cdemp_v for the order and empcli for
    // the customer's registration. The two can differ and must not be swapped.
    PedidoParaExportar p;
    p.nrven = m_modelo->valor(l, u"nrven_v"_s).toLongLong();
    p.empresa = m_modelo->valor(l, u"cdemp_v"_s).toLongLong();
    p.cliente = m_modelo->valor(l, u"cdcli_v"_s).toLongLong();
    p.empresaDoCliente = m_modelo->valor(l, u"empcli"_s).toLongLong();
    p.vendedor = m_modelo->valor(l, u"cdven_v"_s).toLongLong();
    try {
        ExportacaoDoPedido(m_contexto.DM().Conexao())
            .Gerar(p, CheckBox3->isChecked(), m_contexto.EmpresaAtual().field(u"CNPJEMP").toString());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    MensagemOK(u"Arquivo Gerado com Sucesso!"_s);
}

void Tf_ConsFaturamento::preencherEmpresas()
{
    cbemp->clear();
    // The blank entry must come first: the quick filters and the lookup by order number go back to
    // it through index 0.
    cbemp->addItem(QString());
    const ListasDasVendas listas(m_contexto.DM().Conexao());
    const UsuarioDaConsulta u = usuario();
    for (int e : u.todasAsEmpresas || u.administrador ? listas.Empresas() : listas.EmpresasDoUsuario(u.codigo))
        cbemp->addItem(QString::number(e));
}

void Tf_ConsFaturamento::preencherCodigos(QComboBox *caixa, const QList<ItemDaLista> &itens)
{
    // Remembers the choice, since clear() loses it. If neither the full text nor the bare code is
    // found in the new list, the blank entry is chosen and the filter no longer applies.
    const QString atual = caixa->currentText();
    caixa->clear();
    caixa->addItem(QString());
    for (const ItemDaLista &i : itens)
        caixa->addItem(codigo3(i.codigo) + u" - "_s + i.texto);
    int i = caixa->findText(atual);
    // A quick filter leaves the bare code ("002"): the refilled list keeps
    // that code chosen under its name.
    if (i < 0 && !atual.trimmed().isEmpty())
        i = caixa->findText(atual.left(3) + u" - "_s, Qt::MatchStartsWith);
    caixa->setCurrentIndex(i >= 0 ? i : 0);
}

void Tf_ConsFaturamento::preencherVendedores()
{
    // Vendors of the period when both dates can be read, and otherwise the general list. One bad
    // date is enough for the general list, as a and b are both required. A blank company is passed
    // on as an empty optional and not as 0.
    std::optional<QDate> a, b;
    try {
        a = LerData(ini->text());
        b = LerData(fin->text());
    } catch (const Error &) {
    }
    Session &s = m_contexto.DM().Conexao();
    if (a && b) {
        std::optional<int> empresa;
        if (!cbemp->currentText().trimmed().isEmpty())
            empresa = cbemp->currentText().trimmed().toInt();
        preencherCodigos(cbven, consulta::ListasDaConsulta(s).VendedoresDoPeriodo(empresa, *a, *b));
    } else {
        preencherCodigos(cbven, ListasDasVendas(s).VendedoresComNome());
    }
}

void Tf_ConsFaturamento::preencherCondicoes()
{
    preencherCodigos(cond, ListasDasVendas(m_contexto.DM().Conexao()).CondicoesComNome());
}

void Tf_ConsFaturamento::preencherCidades()
{
    std::optional<QDate> a, b;
    try {
        a = LerData(ini->text());
        b = LerData(fin->text());
    } catch (const Error &) {
    }
    // A date that cannot be read goes on as an invalid QDate, so opening the list never fails on a
    // half-typed period.
    const QStringList cidades =
        ListasDasVendas(m_contexto.DM().Conexao()).CidadesDasVendas(a.value_or(QDate()), b.value_or(QDate()));
    const QString atual = cbcidade->currentText();
    cbcidade->clear();
    cbcidade->addItem(QString());
    cbcidade->addItems(cidades);
    const int i = cbcidade->findText(atual);
    cbcidade->setCurrentIndex(i >= 0 ? i : 0);
}

void Tf_ConsFaturamento::preencherTiposDePagamento()
{
    try {
        FiltroDaConsulta f = filtro();
        // The list is drawn from the present search, but without its own filter. Otherwise it
        // would offer only the payment type already chosen and there would be no way to switch to
        // another.
        f.tipoPagto.clear();
        std::optional<bool> porAgrupamento;
        if (f.status.trimmed() == u"C"_s)
            porAgrupamento = MensagemSimNao(u"Imprimir Pedidos Cancelados Por Agrupamento?"_s) == 1;
        const Clausula c = ClausulaDaConsulta(m_contexto.DM().Conexao().dialect(), usuario()).Montar(f, porAgrupamento);
        preencherCodigos(tipo, consulta::ListasDaConsulta(m_contexto.DM().Conexao()).TiposDaConsulta(c));
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

void Tf_ConsFaturamento::preencherIndicadores()
{
    std::optional<QDate> a, b;
    try {
        // If the first date fails, the second is not read either, and both go on as invalid dates.
        a = LerData(ini->text());
        b = LerData(fin->text());
    } catch (const Error &) {
    }
    preencherCodigos(cbindic, consulta::ListasDaConsulta(m_contexto.DM().Conexao())
                                  .IndicadoresDoPeriodo(a.value_or(QDate()), b.value_or(QDate())));
}

void Tf_ConsFaturamento::sairDoCliente()
{
    const QString codigo = Edit1->text().trimmed();
    if (codigo.isEmpty()) {
        lb_cli->clear();
        return;
    }
    // Looks the customer up by code and company of registration. An unknown code clears the name
    // and brings a message, but the code stays in the field for correction; text that is no number
    // is looked up as 0.
    const std::optional<DadosDoCliente> nome =
        ListasDasVendas(m_contexto.DM().Conexao()).Cliente(codigo.toInt(), cbempcad->currentText().toInt());
    if (!nome) {
        lb_cli->clear();
        MensagemOK(u"  Código Inválido !! "_s);
        return;
    }
    lb_cli->setText(nome->decli);
}

bool Tf_ConsFaturamento::eventFilter(QObject *objeto, QEvent *evento)
{
    // A field is left when the focus goes to another control of the screen,
    // not when a message box or another window takes it for a while, nor
    // when another tab of the main form comes forward with its own screen
    // (the focus is already on its new widget when the old one hears).
    const QWidget *novoFoco = QApplication::focusWidget();
    // Only a new focus widget outside this form cancels the leaving. If there is no focus widget,
    // or it is still the same field, the field counts as left.
    const bool saiu = evento->type() == QEvent::FocusOut &&
                      static_cast<QFocusEvent *>(evento)->reason() != Qt::ActiveWindowFocusReason &&
                      static_cast<QFocusEvent *>(evento)->reason() != Qt::PopupFocusReason &&
                      !(novoFoco && novoFoco != objeto && !isAncestorOf(novoFoco));
    // The focus checks act and then go on without returning true, because the field must still
    // receive its own FocusOut, for instance to stop drawing the cursor.
    if (objeto == Edit1 && saiu)
        sairDoCliente();
    if (objeto == ini && saiu) {
        // A month-limited user never starts before the current month.
        const QString limitado = InicioLimitadoAoMes(ini->text(), usuario());
        if (limitado != ini->text())
            ini->setText(limitado);
    }
    if (objeto == stTotalDrc && evento->type() == QEvent::MouseButtonRelease) {
        AlternarTotalDrc();
        return true;
    }
    if (objeto == StLucroReal && evento->type() == QEvent::MouseButtonRelease) {
        StLucroRealClick();
        return true;
    }
    if (objeto == StaticText7 && evento->type() == QEvent::MouseButtonRelease && StaticText7->isVisible()) {
        // The requests of the selected order: its number in "Pré-Venda".
        const int l = linhaAtual();
        const QString pedido = l >= 0 ? m_modelo->valor(l, u"nrven_v"_s).toString() : QString();
        // The lambda may hold pedido by reference because abrirPeloNome runs it before it returns.
        // The field is found by its object name, and if the dialog has none of that name it simply
        // opens without the number.
        abrirPeloNome(u"TF_ReqItVE"_s, u"ITENS REQUISITADOS PELO MÓDULO DE VENDAS EXTERNAS"_s, [&pedido](QDialog &d) {
            if (auto *numero = d.findChild<QLineEdit *>(u"Edit4"_s))
                numero->setText(pedido);
        });
        return true;
    }
    // An order number looks the order up wherever and whenever it is.
    if ((objeto == ped || objeto == ordcomp || objeto == cdobra) && saiu &&
        !ped->text().trimmed().isEmpty() && !m_limpandoPeloPedido) {
        // Stops the block from running inside itself. Going from ped to ordcomp enters it once;
        // the setFocus below then makes ordcomp lose the focus, which would enter it again as the
        // order number is still there.
        m_limpandoPeloPedido = true;
        ini->clear();
        fin->clear();
        Edit1->clear();
        item->clear();
        cbemp->setCurrentIndex(0);
        // Their first entry is the blank one, unless a quick filter left the
        // box holding a row's code alone: that code would hide the order.
        for (QComboBox *c : {cond, cbven, tipo}) {
            if (c->count() == 0 || !c->itemText(0).trimmed().isEmpty())
                c->insertItem(0, QString());
            c->setCurrentIndex(0);
        }
        // The search itself is not started; the button only gets the focus, ready for the next
        // key.
        BitBtn1->setFocus();
        m_limpandoPeloPedido = false;
    }
    if (evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    auto *tecla = static_cast<QKeyEvent *>(evento);
    if (tecla->key() == Qt::Key_F2) {
        if (objeto == Edit1) {
            ConsultarCliente();
            return true;
        }
        if (objeto == edtMotorista) {
            ConsultarMotorista();
            return true;
        }
        for (QObject *campo : std::initializer_list<QObject *>{ini, fin, ped, ordcomp, item, cdobra, cbven, cond, tipo})
            if (objeto == campo) {
                // F2 opens the search for cdobra from all of these fields, not just from cdobra
                // itself. The customer and driver fields have searches of their own and were
                // handled above.
                ConsultarObra();
                return true;
            }
    }
    if (objeto == DBGrid1) {
        // The order's own keys come first. What TeclaNaGrade turns down may still be a letter for
        // the customer jump, limited to plain ASCII letters, and the rest, such as the arrows,
        // goes to the grid through the false below.
        if (TeclaNaGrade(tecla->key()))
            return true;
        const QString texto = tecla->text();
        if (texto.size() == 1 && texto[0].isLetter() && texto[0].unicode() < 128) {
            irParaALetra(texto);
            return true;
        }
        return false;
    }
    return QWidget::eventFilter(objeto, evento);
}

void Tf_ConsFaturamento::irParaALetra(const QString &letra)
{
    m_letraPendente.clear();
    // Starts at the top each time, so it finds the first customer with that letter and pressing
    // the key again does not move to the next one. Without a match the selection stays where it
    // is.
    for (int l = 0; l < m_modelo->rowCount(); ++l)
        if (m_modelo->valor(l, u"decli"_s).toString().startsWith(letra, Qt::CaseInsensitive)) {
            DBGrid1->setCurrentIndex(m_modelo->index(l, 0));
            return;
        }
    // The customer may lie past the rows read so far: read on and look
    // again as each page arrives.
    if (m_modelo->canFetchMore({}) || m_modelo->carregando()) {
        m_letraPendente = letra;
        if (m_modelo->canFetchMore({}))
            m_modelo->fetchMore({});
    }
}

int Tf_ConsFaturamento::linhaReselecionada()
{
    // Looks for the order stored in m_reselecionar and returns its row, or -1 when nothing is
    // pending or the row is not there yet. If it is missing, the next page is asked for, and
    // PaginaLida calls this again. The wish is dropped when found or when the pages run out, so it
    // cannot affect a later search.
    if (m_reselecionar <= 0)
        return -1;
    for (int l = 0; l < m_modelo->rowCount(); ++l)
        if (m_modelo->valor(l, u"autocod_V"_s).toLongLong() == m_reselecionar) {
            m_reselecionar = 0;
            return l;
        }
    if (m_modelo->canFetchMore({}))
        m_modelo->fetchMore({});
    else if (!m_modelo->carregando())
        m_reselecionar = 0; // no longer in the list
    return -1;
}

bool Tf_ConsFaturamento::pedidoAtual(qint64 &nrven, qint64 &cdemp) const
{
    // Hands out the key of the selected order. When it answers false, both arguments keep their
    // old values and must not be used.
    const int l = linhaAtual();
    if (!m_paginaLida || l < 0)
        return false;
    nrven = m_modelo->valor(l, u"nrven_v"_s).toLongLong();
    cdemp = m_modelo->valor(l, u"cdemp_v"_s).toLongLong();
    return true;
}

void Tf_ConsFaturamento::abrirPeloNome(const QString &classe, const QString &caption,
                                       const std::function<void(QDialog &)> &preparar)
{
    // The unique_ptr deletes the screen on return, although it also has this form as parent; a
    // child deleted first takes itself off its parent's list. The cast gives null for a missing
    // screen as well as for one that is no dialog, so both end in the same message.
    std::unique_ptr<QWidget> w(m_contexto.Telas().criar(classe, m_contexto, this));
    auto *d = qobject_cast<QDialog *>(w.get());
    if (!d) {
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(caption));
        return;
    }
    try {
        // Runs before the dialog is shown and inside the try, so an error in the preparation is
        // reported and the dialog does not open.
        if (preparar)
            preparar(*d);
        d->exec();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

bool Tf_ConsFaturamento::TeclaNaGrade(int tecla)
{
    // True means the key is used up and the grid does not see it. That also holds where nothing
    // happens, such as F1 without the right to change the address. False lets eventFilter go on
    // with the key.
    const int l = linhaAtual();
    if (!m_paginaLida || l < 0)
        return false;
    const auto valor = [&](const char *campo) { return m_modelo->valor(l, QString::fromLatin1(campo)).toString().trimmed(); };
    switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter authorises only orders still marked "N"; for the others the key is left to the
        // grid.
        if (valor("PedAutSN") != u"N"_s)
            return false;
        AutorizarVenda();
        return true;
    case Qt::Key_F1: {
        const QString tpent = valor("tpent");
        // Changing the address needs the right from the menu and an order with delivery type "E"
        // or "F".
        if (!m_contexto.ItemHabilitado(u"ConsultadePedidosAlterarEndeodeEntrega1"_s) ||
            (tpent != u"E"_s && tpent != u"F"_s))
            return true;
        TFtrocaendent d(m_contexto, {m_modelo->valor(l, u"nrven_v"_s).toLongLong(), m_modelo->valor(l, u"cdemp_v"_s).toInt()},
                        m_modelo->valor(l, u"cdcli_v"_s).toInt(), m_modelo->valor(l, u"empcli"_s).toInt(), this);
        d.exec();
        return true;
    }
    case Qt::Key_F2: {
        // The order's own reference (number, company and kind "V"), read only.
        Tf_CadOCVeic d(m_contexto, this);
        d.SomenteLeitura();
        try {
            d.execute(consulta::ReferenciaDoDocumento(m_contexto.DM().Conexao(), m_modelo->valor(l, u"nrven_v"_s).toLongLong(),
                                                      m_modelo->valor(l, u"cdemp_v"_s).toLongLong(), u"V"_s));
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
        return true;
    }
    case Qt::Key_F3:
        if (BitBtn9->isVisible())
            BitBtn9Click();
        return true;
    case Qt::Key_Space: {
        // An effective order paid in more than one way: its payments.
        if (valor("status_v") != u"E"_s)
            return false;
        const qint64 nrven = m_modelo->valor(l, u"nrven_v"_s).toLongLong();
        const qint64 cdemp = m_modelo->valor(l, u"cdemp_v"_s).toLongLong();
        try {
            // An order paid in a single way has nothing to break down, so the key is used up
            // without opening the dialog.
            if (!consulta::PagamentosDoPedido(m_contexto.DM().Conexao())
                     .Misto(nrven, cdemp, m_modelo->valor(l, u"cdtpg_v"_s).toLongLong()))
                return true;
            Tf_detpgvenda d(m_contexto.DM().Conexao(), this);
            d.setWindowTitle(u"Detalhamento Venda Nr.: %1"_s.arg(nrven));
            d.Execute(nrven, cdemp);
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
        return true;
    }
    case Qt::Key_F4:
        MensagemOK(valor("motivocanc"));
        return true;
    case Qt::Key_F5:
        MostrarItens();
        return true;
    case Qt::Key_F6:
        AlterarIndicador();
        return true;
    case Qt::Key_F8: {
        const QString nota = m_modelo->valor(l, u"obslongped"_s).toString();
        if (nota.trimmed().isEmpty())
            return true;
        m_contexto.Dialogos().EditarObservacaoDoPedido(m_modelo->valor(l, u"nrven_v"_s).toInt(),
                                                       m_modelo->valor(l, u"cdemp_v"_s).toInt(), nota,
                                                       m_contexto.ItemHabilitado(u"AutorizaRepeticaodeOCdoCliente"_s));
        return true;
    }
    default:
        return false;
    }
}

void Tf_ConsFaturamento::AlternarTotalDrc()
{
    // Between the amount and its share of the sub-total, and back.
    if (stTotalDrc->text().endsWith(u" %"_s)) {
        stTotalDrc->setText(DinheiroExibido(m_drcDoPainel));
        return;
    }
    const Currency subTotal = m_totais.subTotal;
    // A sub-total of zero or below gives 0 percent, which avoids a division by zero.
    const Currency parte = subTotal > Currency() ? m_drcDoPainel * Currency::fromInt(100) / subTotal : Currency();
    stTotalDrc->setText(DinheiroExibido(parte) + u" %"_s);
}

void Tf_ConsFaturamento::ConsultarCliente()
{
    shell::PedidoDeConsulta c;
    c.campos = {u"decli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s, u"estcli"_s, u"cdcli"_s, u"cdemp"_s};
    c.titulos = {u"Nome"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"Código"_s, u"Empresa"_s};
    c.tabela = u"t_cli"_s;
    c.campoRetorno = u"cdcli"_s;
    const shell::ResultadoDaConsulta escolha = m_contexto.Dialogos().Consultar(c);
    if (!escolha.escolhido())
        return;
    Edit1->setText(escolha.valor.trimmed());
    // The customer's name is not filled in here. With the focus in the field, leaving it makes
    // eventFilter call sairDoCliente, which looks the name up.
    Edit1->setFocus();
}

void Tf_ConsFaturamento::ConsultarMotorista()
{
    using Filtro = shell::FiltroDaConsulta;
    shell::PedidoDeConsulta c;
    c.campos = {u"desep"_s, u"cdsep"_s};
    c.titulos = {u"Nome"_s, u"Código"_s};
    c.tabela = u"t_sepcon"_s;
    c.campoRetorno = u"cdsep"_s;
    c.filtros = {Filtro{u"tpsep"_s, Filtro::Operador::Igual, u"M"_s},
                 Filtro{u"ativosn"_s, Filtro::Operador::Igual, u"S"_s}};
    const shell::ResultadoDaConsulta escolha = m_contexto.Dialogos().Consultar(c);
    if (!escolha.escolhido())
        return;
    edtMotorista->setText(escolha.valor.trimmed());
    edtMotorista->setFocus();
}

void Tf_ConsFaturamento::ConsultarObra()
{
    shell::PedidoDeConsulta c;
    c.campos = {u"deobra"_s, u"endobra"_s, u"baiobra"_s, u"cidobra"_s, u"estobra"_s};
    c.titulos = {u"Nome"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s};
    c.tabela = u"t_obras"_s;
    c.campoRetorno = u"cdobra"_s;
    const shell::ResultadoDaConsulta escolha = m_contexto.Dialogos().Consultar(c);
    // Unlike the other two searches this one leaves the focus alone, since F2 may have been
    // pressed in a different field.
    if (escolha.escolhido())
        cdobra->setText(escolha.valor.trimmed());
}

void Tf_ConsFaturamento::AutorizarVenda()
{
    qint64 nrven = 0, cdemp = 0;
    if (!pedidoAtual(nrven, cdemp))
        return;
    shell::PedidoDeLiberacao pedido;
    pedido.modo = 5;
    pedido.titulo = u"Autorização de Venda "_s;
    pedido.grupoInformado = u" "_s;
    pedido.textoInformado = u" "_s;
    pedido.esconderInformado = true;
    pedido.larguraDosCampos = 180;
    // Nothing is written unless the release dialog answers ok. After that the list is searched
    // again, so the row shows its new state.
    if (!m_contexto.Dialogos().LiberaDesconto(pedido).ok)
        return;
    try {
        consulta::AcoesDoPedido(m_contexto.DM().Conexao(), m_contexto.Relogio()).Autorizar({nrven, cdemp});
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    BitBtn1Click();
}

void Tf_ConsFaturamento::AlterarIndicador()
{
    qint64 nrven = 0, cdemp = 0;
    // The right is tested here again because F6 in the grid reaches this method even when the
    // button is hidden. Only orders with status "E" can be changed.
    if (!pedidoAtual(nrven, cdemp) || !m_contexto.ItemHabilitado(u"ConsultadePedidosAlteraroindicadordavenda1"_s) ||
        m_modelo->valor(linhaAtual(), u"status_v"_s).toString().trimmed() != u"E"_s)
        return;
    shell::PedidoDeConsulta consulta;
    consulta.campos = {u"cdindic"_s, u"deindic"_s, u"ProfIndic"_s};
    consulta.titulos = {u"Código"_s, u"Nome"_s, u"Profissão"_s};
    consulta.tabela = u"t_cadindic"_s;
    consulta.campoRetorno = u"cdindic"_s;
    const shell::ResultadoDaConsulta escolha = m_contexto.Dialogos().Consultar(consulta);
    bool numero = false;
    const qint64 cdindic = escolha.valor.trimmed().toLongLong(&numero);
    // A cancelled search and a result that is not a number both end here, before the user is asked
    // to confirm.
    if (!escolha.escolhido() || !numero)
        return;
    if (MensagemSimNao(u"Deseja alterar a pessoa que indicou esta venda?"_s) != 1)
        return;
    try {
        // The local variable named consulta does not clash with the namespace: before :: the
        // language considers only namespaces, types and templates.
        if (!consulta::AcoesDoPedido(m_contexto.DM().Conexao(), m_contexto.Relogio())
                 .TrocarIndicador({nrven, cdemp}, cdindic, m_contexto.EmpresaAtual().CDEMP(),
                                  m_contexto.UsuarioAtual().CDUSU())) {
            MensagemOK(u"Indicador não encontrado."_s);
            return;
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    MensagemOK(u"Concluído!"_s);
}

void Tf_ConsFaturamento::DefinirEntregador()
{
    const int l = linhaAtual();
    if (!m_paginaLida || l < 0)
        return;
    // The driver of an order already in a load cannot be changed one order at a time, so this is
    // refused before the dialog opens.
    if (m_modelo->valor(l, u"nrrom_v"_s).toLongLong() != 0) {
        MensagemOK(u"Você não pode alterar o motorista de um pedido que já está num romaneio!"_s);
        return;
    }
    CarregarDetalhesDoPedido();
    const qint64 nrven = m_modelo->valor(l, u"nrven_v"_s).toLongLong();
    const int cdemp = m_modelo->valor(l, u"cdemp_v"_s).toInt();
    const bool troca = m_modelo->valor(l, u"TrocReq"_s).toString().trimmed() == u"S"_s;
    try {
        Session &s = m_contexto.DM().Conexao();
        TDMComanda dm(s, m_contexto.Relogio());
        const std::optional<DadosDoCliente> cliente = ListasDasVendas(s).Cliente(
            m_modelo->valor(l, u"cdcli_v"_s).toInt(), m_modelo->valor(l, u"empcli"_s).toInt());
        const QString bairro = cliente ? cliente->bairro : QString();
        // The order's own driver, else the one the last simple load
        // printout used.
        int atual = m_modelo->valor(l, u"codconf_v"_s).toInt();
        // motoboy holds the driver text kept by btnRomaneioClick. Its first four characters are
        // read as the code, so "0007" at the start gives 7.
        if (atual <= 0 && !motoboy.trimmed().isEmpty())
            atual = motoboy.left(4).toInt();
        TFRMConfirmaMotoristaComanda d(this);
        const std::optional<int> codigo = d.executarParaVenda(dm.CarregaMotoristas(), atual, bairro);
        // An empty result means the dialog was left without a choice: nothing is written and the
        // question about printing is not asked.
        if (!codigo)
            return;
        dm.AtualizaMotoristaDaVenda(cdemp, nrven, *codigo);
        // The row shows the driver just set, as the database now holds him.
        QSqlQuery q = s.exec(u"SELECT codconf_v, horconf_v FROM t_vendas WHERE nrven_v = ? AND cdemp_v = ?"_s,
                             {nrven, cdemp});
        // Only this row is corrected in the model, so the list keeps its pages and its position,
        // which a new search would lose.
        if (q.next())
            m_modelo->AlterarNaLinha(l, {{u"codconf_v"_s, q.value(0)}, {u"horconf_v"_s, q.value(1)}});
        CarregarDetalhesDoPedido();
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (MensagemSimNao(u"Imprimir segunda via do pedido para a entrega?"_s) != 1)
        return;
    // A separate try, because the driver is already stored by now. A printing error is reported
    // without undoing that.
    try {
        // An exchange has its own voucher.
        if (troca)
            m_contexto.Dialogos().SegundaViaTroca(QString::number(nrven), QString::number(cdemp));
        else
            m_contexto.Dialogos().SegundaViaPed(int(nrven), cdemp);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_ConsFaturamento::AgendarPosVenda()
{
    qint64 nrven = 0, cdemp = 0;
    if (!pedidoAtual(nrven, cdemp)) {
        MensagemOK(u"Você precisa escolher um pedido para agendar a Pós-Venda!"_s);
        return;
    }
    CarregarDetalhesDoPedido();
    try {
        consulta::AcoesDoPedido(m_contexto.DM().Conexao(), m_contexto.Relogio())
            .AgendarPosVenda({nrven, cdemp}, {m_contexto.UsuarioAtual().CDUSU(), NomeDoComputador(), IpLocal()});
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // The call booked is told in the plain box, not under "Atenção!!!".
    MostraMensagem(u"Agendamento criado com sucesso!"_s);
}

void Tf_ConsFaturamento::MostrarItens()
{
    const int l = linhaAtual();
    if (!m_paginaLida || l < 0)
        return;
    MostrarItensDoPedido(m_contexto, {m_modelo->valor(l, u"nrven_v"_s).toLongLong(), m_modelo->valor(l, u"cdemp_v"_s).toInt()},
                         m_modelo->valor(l, u"TrocReq"_s).toString().trimmed() == u"S"_s, this);
}

void Tf_ConsFaturamento::EmitirBoleto()
{
    const int l = linhaAtual();
    if (!m_paginaLida || l < 0)
        return;
    // Asked before creating anything, so that an installation without this screen gets its own
    // message and not the general one below.
    if (!m_contexto.Telas().existe(shell::TelaDeBoletos())) {
        MensagemOK(shell::MensagemSemEmissaoDeBoletos());
        return;
    }
    std::unique_ptr<QWidget> w(m_contexto.Telas().criar(shell::TelaDeBoletos(), m_contexto, this));
    // The screen is used only through its interface, so the class behind the name can change. A
    // null widget gives a null result too, which sends a failed creation to the same message.
    auto *boletos = dynamic_cast<shell::IBoletosDaNota *>(w.get());
    if (!boletos) {
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(u"Emissão de Documentos"_s));
        return;
    }
    shell::BoletosDaNota b;
    b.tipo = u"P"_s;
    b.codtit = m_modelo->valor(l, u"nrven_v"_s).toString();
    b.empven = m_modelo->valor(l, u"cdemp_v"_s).toString();
    b.empcli = m_modelo->valor(l, u"empcli"_s).toString();
    b.cdcli = m_modelo->valor(l, u"cdcli_v"_s).toString();
    b.total = Currency::fromVariant(m_modelo->valor(l, u"totven_v"_s));
    b.lbtotal = u"Valor Total da Venda R$: "_s + b.total.toString(2, true);
    try {
        boletos->EmitirBoletos(b);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_ConsFaturamento::GerarNotaFiscalDoPedidoClick()
{
    const int l = linhaAtual();
    // m_emitindo allows one invoice at a time. It is set just before the task starts and cleared
    // in its closing handler, on success and on failure alike.
    if (!m_paginaLida || l < 0 || m_emitindo)
        return;
    const qint64 autocod = m_modelo->valor(l, u"autocod_V"_s).toLongLong();
    QString json;
    // Shared between the job and the closing handler, so the component lives until the last of the
    // two lambdas is gone, even after this method has returned.
    auto componente = std::make_shared<nfe::TVIVoNFe>();
    shell::ConfiguracaoFiscal::Campos campos;
    try {
        json = consulta::PedidoJSON(m_contexto.DM().Conexao(), autocod);
        shell::ConfiguracaoFiscal::LerCampos(campos, [](const QString &texto) { MensagemOK(texto); });
        nfe::AplicarConfiguracaoFiscal(campos, m_contexto.EmpresaAtual().CERTIFICADO().trimmed(), *componente);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // From here on the values are copied into locals, because the job captures by copy and uses no
    // member of the form. The clock is the exception: only its address is copied, so the menu
    // context has to outlive the job.
    const TVendrixDbConnectionInfo conexao = m_contexto.DM().Conexao().info();
    nfe::TerminalFiscal terminal;
    terminal.CaminhoNFE = m_contexto.Sessao().CaminhoNFE;
    terminal.CaminhoNFC = m_contexto.Sessao().CaminhoNFC;
    terminal.PastaSchemas = campos.PastaSchemas.trimmed();
    const TT_EMP empresa = m_contexto.EmpresaAtual();
    const TT_CONFIG config = m_contexto.ConfigAtual();
    const TT_USERS usuario = m_contexto.UsuarioAtual();
    const Clock *relogio = &m_contexto.Relogio();
    const QString computador = NomeDoComputador();
    m_emitindo = true;
    miGerarNotaFiscalPedido->setEnabled(false);
    dfe::TTarefaDFe::Iniciar(
        this, *componente,
        [=] {
            // The job opens a session of its own from the copied connection data. Qt allows a
            // database connection to be used only in the thread that created it, so the screen's
            // session must not be used here.
            Session sessao(conexao);
            sessao.open();
            nfe::TDMEnvioDeNotaFiscal envio(sessao, *componente, empresa, config, terminal, *relogio);
            nfe::TNotaDoPedidoJson nota(sessao, *componente, envio, empresa, usuario, config, *relogio, computador,
                                        false);
            nota.GerarNotaFiscalPorPedidoJSON(json);
        },
        [](const QString &) {},
        [this, componente, autocod](std::exception_ptr falha) {
            m_emitindo = false;
            miGerarNotaFiscalPedido->setEnabled(true);
            if (falha) {
                MensagemOK(dfe::TTarefaDFe::Mensagem(falha));
                return;
            }
            // Stored before the search, which does not clear it, so that the handler of the next
            // page can select the invoiced order again.
            m_reselecionar = autocod;
            BitBtn1Click();
        });
}

void Tf_ConsFaturamento::imprimirLista()
{
    static const char *const campos[] = {"emisven_v", "deven",      "decli",    "nrven_v",  "nrnfven_v",
                                         "defpg",     "detpg",      "nrpedcli_v", "tpven_v", "status_v",
                                         "obsven_v"};
    // Money columns are kept apart from the others: they pass through Currency and reach the
    // report as text in one fixed form, while the columns above are handed on as the model gives
    // them.
    static const char *const valores[] = {"totven_v", "totpro_v", "vdesc_v"};
    QList<QVariantMap> linhas;
    // Sees only the rows already loaded. Callers therefore have to read all the pages first, as
    // BitBtn6Click and the PaginaLida handler do.
    for (int l = 0; l < m_modelo->rowCount(); ++l) {
        QVariantMap linha;
        for (const char *c : campos)
            linha.insert(QString::fromLatin1(c), m_modelo->valor(l, QString::fromLatin1(c)));
        for (const char *c : valores)
            linha.insert(QString::fromLatin1(c),
                         Currency::fromVariant(m_modelo->valor(l, QString::fromLatin1(c))).toInvariantString());
        linhas << linha;
    }
    relatorios::CabecalhoDoRelatorioGeral c;
    c.empresa = cbemp->currentText();
    c.periodo = ini->text() + u" à "_s + fin->text();
    c.cancelados = StaticText4->text();
    c.emissao = m_contexto.Relogio().now();
    m_contexto.Dialogos().Visualizar(relatorios::ImprimirRelatorioGeralDePedidos(linhas, c),
                                     u"Relatório Geral de Pedidos"_s);
}

void Tf_ConsFaturamento::btnRomaneioClick()
{
    const int l = linhaAtual();
    if (!m_paginaLida || l < 0)
        return;
    const qint64 autocod = m_modelo->valor(l, u"autocod_V"_s).toLongLong();
    const QVariant daLinha = m_modelo->valor(l, u"codconf_v"_s);
    // The order needs a driver of its own even when another one is typed in the filter.
    if (daLinha.isNull()) {
        MensagemOK(u"Primeiro defina o motoboy!"_s);
        return;
    }
    // A driver typed in the filter goes before the order's own.
    bool numero = false;
    const QString digitado = edtMotorista->text().trimmed();
    const qint64 motorista = digitado.isEmpty() ? daLinha.toLongLong() : digitado.toLongLong(&numero);
    if (!digitado.isEmpty() && !numero) {
        MensagemOK(u"Informe somente números em Motoboy."_s);
        return;
    }
    Session &s = m_contexto.DM().Conexao();
    try {
        const QString texto = relatorios::TextoDoMotorista(s, motorista);
        if (texto.isEmpty()) {
            MensagemOK(u"Motorista %1 não cadastrado."_s.arg(motorista));
            return;
        }
        // Remembered for DefinirEntregador, which offers this driver for the next order that has
        // none.
        motoboy = texto;
        const qint64 nrrom = m_modelo->valor(l, u"nrrom_v"_s).toLongLong();
        // An order already in a load can only have that load printed again. Whatever the answer,
        // the list is searched again and no new load is put together.
        if (nrrom != 0) {
            if (MensagemSimNao(u"Imprimir romaneio Nr.: %1?"_s.arg(nrrom)) == 1)
                m_contexto.Dialogos().Imprimir(
                    relatorios::ResumoDosItensDaCarga(s, {nrrom, m_modelo->valor(l, u"emprom"_s).toLongLong()},
                                                    daLinha.toLongLong(), m_contexto.Relogio().now()),
                    u"Impressão Romaneio Nº %1"_s.arg(nrrom));
            BitBtn1Click();
            return;
        }
        const QDate hoje = m_contexto.Relogio().today();
        const expedicao::CargaDoMotorista carga = expedicao::CargaRapidaDoMotorista(s, int(motorista), hoje);
        if (!carga.mercadorias.isEmpty()) {
            // The driver text is split by position: the name starts at the sixth character, after
            // the four of the code and one more.
            TF_MontaCarga d(m_contexto, {int(motorista), texto.mid(5)}, carga, this);
            d.lbMotorista->setText(motoboy);
            d.exec();
            // A load given up changes no order; one recorded frees the
            // orders the user dropped from it.
            if (d.romaneio() > 0) {
                const QList<expedicao::ChaveDoPedido> ficaram = d.pedidos();
                QList<consulta::PedidoDaConsulta> retirados;
                // Compares the orders offered with those that stayed. If 10, 11 and 12 were
                // offered and the dialog returns 10 and 12, only 11 loses its driver.
                for (const expedicao::PedidoDaCargaRapida &p : carga.pedidos)
                    if (!ficaram.contains(p.chave))
                        retirados << consulta::PedidoDaConsulta{p.chave.nrven, p.chave.cdemp};
                consulta::AcoesDoPedido(s, m_contexto.Relogio()).RetirarMotorista(retirados, motorista, hoje);
            }
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // Reached after an error and after an empty or abandoned load as well, so the list is always
    // read again with the same order selected.
    m_reselecionar = autocod;
    BitBtn1Click();
}

void Tf_ConsFaturamento::StLucroRealClick()
{
    if (!m_contexto.Sessao().administrador || !CarregamentoFinalizado())
        return;
    Currency lr;
    try {
        // Uses the clause of the list on the screen and not the present filters. A filter changed
        // since the last search does not affect the figure, which always belongs to the rows
        // shown.
        lr = consulta::ConsultaDePedidos(m_contexto.DM().Conexao()).LucroReal(m_modelo->clausula());
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    // A label does not paint its background by itself; without this the Window colour set below
    // would have no visible effect.
    StLucroReal->setAutoFillBackground(true);
    QPalette p = StLucroReal->palette();
    p.setColor(QPalette::Window, lr.isNegative() ? QColor(255, 0, 0) : QColor(0, 255, 255));
    StLucroReal->setPalette(p);
    // The profit is set against open plus effective orders, less the grouping discounts. With
    // 400,00 open, 700,00 effective and 100,00 of discounts the base is 1.000,00, so a profit of
    // 150,00 reads "LR (15,00%)". A base of zero or less skips the division.
    const Currency base = m_totais.abe + m_totais.efe - m_totais.descagr;
    if (base > Currency())
        Label19->setText(u"LR ("_s + (lr * 100 / base).roundedHalfAwayFromZero(2).toString(2, false) + u"%)"_s);
    else
        Label19->setText(u"LR 0,00%"_s);
    StLucroReal->setText(DinheiroExibido(lr));
}

void Tf_ConsFaturamento::SpeedButton2Click()
{
    shell::GraficoDemonstrativo g;
    g.titulos << (cbven->currentText().trimmed().isEmpty()
                      ? u"Gráfico Geral de Atendimentos "_s
                      : u"Gráfico de Atendimentos: "_s + cbven->currentText().trimmed().toUpper())
              << u"Período de "_s + ini->text() + u" a "_s + fin->text();
    g.tamanhoDaFonte = 14;
    // Ratings 1 to 5, then the orders nobody rated.
    const std::tuple<const char *, int, QColor> pontos[] = {
        {"Ruim", 1, palette().color(QPalette::ToolTipBase)}, {"Regular", 2, QColor(0, 0, 0)},
        {"Bom", 3, QColor(128, 0, 0)},                       {"Muito bom", 4, QColor(0, 128, 0)},
        {"Excelente", 5, QColor(128, 128, 0)},               {"Não opinaram", 0, QColor(0, 0, 128)}};
    // The score is the index into the ratings, so the points can be drawn in another order than
    // the one they are stored in. The numbers come from the last totals received; before the first
    // search there are none to show.
    for (const auto &[rotulo, nota, cor] : pontos)
        g.pontos << shell::PontoDoGrafico{QString::fromUtf8(rotulo), double(m_totais.avaliacoes[nota]), cor};
    m_contexto.Dialogos().MostrarGrafico(g);
}

void Tf_ConsFaturamento::BitBtn9Click()
{
    const int l = linhaAtual();
    if (!m_paginaLida || l < 0)
        return;
    TF_VeiculosOS d(m_contexto, {m_modelo->valor(l, u"nrven_v"_s).toLongLong(), m_modelo->valor(l, u"cdemp_v"_s).toInt()},
                    this);
    d.exec();
}

void Tf_ConsFaturamento::BitBtn4Click()
{
    const int l = linhaAtual();
    if (!m_paginaLida || l < 0)
        return;
    CarregarDetalhesDoPedido();
    const qint64 nrven = m_modelo->valor(l, u"nrven_v"_s).toLongLong();
    const int cdemp = m_modelo->valor(l, u"cdemp_v"_s).toInt();
    const bool troca = m_modelo->valor(l, u"TrocReq"_s).toString().trimmed() == u"S"_s;
    const QString modo = shell::ImpressaoMatricial::ModoDeImpressao();
    Session &s = m_contexto.DM().Conexao();
    try {
        // The company of the order decides, not the one logged in. This case comes before the
        // print mode and the exchange test, so it applies to both.
        const std::optional<DadosDaEmpresa> e = ListasDasVendas(s).Empresa(cdemp);
        const QString represn = e ? e->represn : QString();
        if (represn == u"S"_s) {
            // The confirmation dialog is not open here: its "Considerar data de
            // entrega" starts unticked, so the due dates run from the issue date.
            impressos::DestinosDoMenu(m_contexto).abrir(impressos::GravarOrcamentoDeRepresentante(
                impressos::LerPedidoDeRepresentante(s, nrven, cdemp, false)));
            return;
        }
        // Text modes: the main form's reprints of the order or the exchange.
        if (!modo.startsWith(u"MODO GRÁFICO"_s)) {
            if (troca)
                m_contexto.Dialogos().SegundaViaTroca(QString::number(nrven), QString::number(cdemp));
            else
                m_contexto.Dialogos().SegundaViaPed(int(nrven), cdemp);
            return;
        }
        // Only the graphic modes get this far, as the text modes have returned above.
        const impressos::AmbienteDeImpressao ambiente = impressos::AmbienteDoMenu(m_contexto, modo);
        if (troca) {
            // The shared print form's exchange note, second copy.
            Tf_relatorio(m_contexto).ImprimirTroca(2, int(nrven));
            return;
        }
        // An empty result means the mode has no layout for a second copy; the method then ends
        // without printing and without a message.
        const std::optional<impressos::LayoutDoPedido> layout = impressos::LayoutDaSegundaVia(modo, chkImpOs->isChecked());
        if (!layout)
            return;
        // Three steps in a fixed order: the order is read, written out in the chosen layout and
        // then opened. An error in any of them goes to the message below.
        impressos::DestinosDoMenu(m_contexto).abrir(
            impressos::GravarPedidoGrafico(impressos::LerSegundaViaGrafica(s, ambiente, nrven, cdemp), *layout));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_ConsFaturamento::BitBtn8Click()
{
    const int l = linhaAtual();
    if (!m_paginaLida || l < 0)
        return;
    if (MensagemSimNao(u"Imprimir separação do pedido selecionado?"_s) != 1)
        return;
    try {
        // The print mode is read at each click, so a change in the printing settings takes effect
        // without reopening the screen.
        impressos::imprimir_req(m_contexto.DM().Conexao(),
                                impressos::AmbienteDoMenu(m_contexto, shell::ImpressaoMatricial::ModoDeImpressao()),
                                m_modelo->valor(l, u"nrven_v"_s).toLongLong(), m_modelo->valor(l, u"cdemp_v"_s).toInt(), 0,
                                impressos::DestinosDoMenu(m_contexto));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::sales
