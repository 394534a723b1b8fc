/*
 * Shows optical orders found by a set of filters and lets the user act on the selected one:
 * reprint, bank slips, cancelling, delivery, payments and customer contacts. Filtro turns the
 * fields into a filter, SpeedButton12Click runs the query into m_pedidos and m_totais, and mostrar
 * fills the grid from them. Grid row r stands for m_pedidos[r], which is how PedidoAtual finds the
 * order the buttons work on and linhaAtual loads its items. The widgets are built once in montar;
 * Iniciar then presets company and period without consulting. A new consultation replaces
 * m_pedidos, so a pointer got from PedidoAtual must not be used after it.
 */
#include "sales/forms/ConsultaDosPedidosOticos.h"

#include "sales/cash/ListasDasVendas.h"

#include "core/util/Exibicao.h"
#include "sales/forms/ComunsDaExpedicao.h"
#include "sales/forms/ComunsDosRelatoriosDeVendas.h"
#include "sales/forms/DialogosDePagamentoDoPedido.h"
#include "core/ui/ListaAoAbrir.h"
#include "sales/forms/TelasDaExpedicao.h"
#include "sales/forms/Tf_AlteraVenda.h"
#include "sales/forms/Tf_CancelVendasOtica.h"
#include "sales/optical/ImpressaoOtica.h"
#include "sales/optical/RelatorioOtico.h"
#include "sales/orders/printouts/AmbienteDeImpressao.h"
#include "sales/orders/printouts/SegundaViaTroca.h"
#include "sales/orders/printouts/TextoDasImpressoes.h"
#include "sales/reports/ListagemDePedidos.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/report/Report.h"
#include "core/shell/BoletosDaNota.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/ImpressaoDeTexto.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/TelaComDireito.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "registers/forms/TF_LigaCli.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace vx::sales {

namespace {

// ",0.##": up to two decimals, none when whole.
QString percentual(Currency v)
{
    // The ",00" test has to come first: "12,00" becomes "12" and "12,50" becomes "12,5", while
    // "12,25" stays as it is. With the tests swapped, "12,00" would end as "12,0".
    QString t = v.toString(2, true);
    if (t.endsWith(u",00"_s))
        t.chop(3);
    else if (t.endsWith(u'0'))
        t.chop(1);
    return t;
}

// Reads a numeric filter field. Blank gives nullopt, meaning no filter, which keeps it apart from
// a typed 0. Letters and numbers too large for 64 bits both raise an Error that starts with the
// field's label, for example "Cliente: informe somente números!".
std::optional<qint64> codigo(const QLineEdit *e, const QString &campo)
{
    const QString t = e->text().trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok)
        throw Error(u"%1: informe somente números!"_s.arg(campo));
    return v;
}

// Reads a date field; a blank one gives a null QDate rather than an error.
QDate dia(const QLineEdit *e, const QString &campo)
{
    const QString t = e->text().trimmed();
    // A masked field can look empty in two ways: "/  /" is what trimming leaves of "  /  /    ",
    // and "//" is what remains once the mask's blanks are dropped.
    if (t.isEmpty() || t == u"/  /"_s || t == u"//"_s)
        return {};
    const QDate d = QDate::fromString(t, u"dd/MM/yyyy"_s);
    // A complete text can still be no date: "31/02/2024" fits the mask but is refused here.
    if (!d.isValid())
        throw Error(u"%1: data inválida (dd/mm/aaaa)."_s.arg(campo));
    return d;
}

// The codes as the grid and the listing show them: "#000000" and "##000000".
QString codigoMostrado(qint64 codigo)
{
    // The width is a minimum: 42 becomes "000042", and a code of seven digits is shown whole, not
    // cut.
    return u"%1"_s.arg(codigo, 6, 10, QChar(u'0'));
}

// The colours of the orders grid.
const QColor Prata(192, 192, 192);
// The received column keeps this background on every row, over the stripes.
const QColor AzulDoRecebido(230, 240, 251);
// Zero-based position of "Recebido" in the headers of DBGrid4 and in the list of cells that
// mostrar builds. Moving that column means changing all three together.
constexpr int ColunaDosRecebidos = 12;

} // namespace

ConsultaDosPedidosOticos::ConsultaDosPedidosOticos(shell::IContextoDoMenu &contexto, QWidget *dono)
    : QWidget(dono), m_contexto(contexto)
{
    // Construction only builds the widgets and reads no orders; the fields get their starting
    // values in Iniciar.
    setObjectName(u"Consultar"_s);
    montar();
}

// Creates every widget from top to bottom: filters, radio groups, the two grids, totals and
// buttons. The local lambdas fill the member pointers through references, so a member is valid
// only after its lambda has run for it.
void ConsultaDosPedidosOticos::montar()
{
    auto *v = new QVBoxLayout(this);
    auto *filtros = new QGridLayout;
    v->addLayout(filtros);
    // Each field made here sends its events through eventFilter, which is where Enter, F2 and
    // leaving the order number are handled. A field created without this helper would have none of
    // those.
    const auto campo = [this](QLineEdit *&e, const char *nome, const QString &dica = {}) {
        e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setToolTip(dica);
        e->installEventFilter(this);
        return e;
    };
    const auto botaoF2 = [this](QPushButton *&b, const char *nome) {
        b = new QPushButton(u"F2"_s, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(u"F2"_s);
        // Without a focus policy, a click on the button leaves the keyboard in the field it was
        // in. Clicking it from a half-typed order number therefore does not count as leaving that
        // field.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    auto *empresas = new ui::ListaAoAbrir(this);
    cbemp = empresas;
    cbemp->setObjectName(u"cbemp"_s);
    cbemp->installEventFilter(this);
    // Rebuilds the company list from the database each time it runs, with the blank entry first.
    // If the query fails, the message is shown and the list is left with just that blank entry.
    empresas->antes = [this] {
        const QString atual = cbemp->currentText();
        cbemp->clear();
        cbemp->addItem(QString());
        try {
            for (int e : ListasDasVendas(m_contexto.DM().Conexao()).Empresas())
                cbemp->addItem(QString::number(e));
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
        // Reselects the company that was chosen before the list was emptied. If it is no longer
        // there, findText gives -1 and max turns that into 0, the blank entry.
        cbemp->setCurrentIndex(std::max(0, cbemp->findText(atual)));
    };
    // Running grid column shared by the calls below. A labelled field takes two columns and a lone
    // button or check box takes one: Cliente uses 6 and 7, its F2 button 8, ChkConv 9, and Pedido
    // 10 and 11.
    int col = 0;
    const auto par = [&](int linha, const QString &rotulo, QWidget *w) {
        filtros->addWidget(new QLabel(rotulo, this), linha, col++);
        filtros->addWidget(w, linha, col++);
    };
    par(0, u"Empresa"_s, cbemp);
    par(0, u"Período"_s, campo(EdIni, "EdIni"));
    par(0, u"à"_s, campo(EdFin, "EdFin"));
    // Days only, blank as "  /  /    " when empty.
    for (QLineEdit *e : {EdIni, EdFin})
        e->setInputMask(u"99/99/9999; "_s);
    par(0, u"Cliente"_s, campo(edCli, "edCli"));
    filtros->addWidget(botaoF2(SpeedButton4, "SpeedButton4"), 0, col++);
    ChkConv = new QCheckBox(this);
    ChkConv->setObjectName(u"ChkConv"_s);
    ChkConv->setToolTip(u"Convênio"_s);
    // A filter as the fields are: Enter on it consults.
    ChkConv->installEventFilter(this);
    filtros->addWidget(ChkConv, 0, col++);
    par(0, u"Pedido"_s, campo(EdPed, "EdPed"));
    // The second row of filters starts again from the left.
    col = 0;
    par(1, u"Banco"_s, campo(EdBco, "EdBco"));
    filtros->addWidget(botaoF2(SpeedButton13, "SpeedButton13"), 1, col++);
    par(1, u"Vendedor"_s, campo(edVen, "edVen"));
    filtros->addWidget(botaoF2(SpeedButton10, "SpeedButton10"), 1, col++);
    par(1, u"Tipo Pgto"_s, campo(edPg, "edPg"));
    filtros->addWidget(botaoF2(SpeedButton11, "SpeedButton11"), 1, col++);
    SpeedButton12 = new QPushButton(u"Consultar"_s, this);
    SpeedButton12->setObjectName(u"SpeedButton12"_s);
    filtros->addWidget(SpeedButton12, 1, col++);

    auto *escolhas = new QHBoxLayout;
    v->addLayout(escolhas);
    // Makes one set of radio buttons, and a click on any of them runs the consultation at once.
    // Each entry pairs the address of the member to fill with its object name and caption.
    const auto grupo = [&](std::initializer_list<std::pair<QRadioButton **, std::pair<const char *, QString>>> botoes,
                           bool exclusivo) {
        // All the radio buttons share this widget as parent, so these groups are what keep the
        // four choices independent of each other.
        auto *g = new QButtonGroup(this);
        g->setExclusive(exclusivo);
        for (const auto &[r, def] : botoes) {
            *r = new QRadioButton(def.second, this);
            (*r)->setObjectName(QString::fromLatin1(def.first));
            (*r)->setAutoExclusive(false);
            g->addButton(*r);
            escolhas->addWidget(*r);
            // The group that starts with none chosen keeps one at a time
            // itself, before the consultation reads which one it is.
            QRadioButton *botao = *r;
            // In the open group a second click on the chosen button would switch it off; setting
            // every button by comparison with the clicked one turns it on again. So after the
            // first click there is no way back to none chosen, which Filtro reads the same way as
            // "Total".
            connect(botao, &QRadioButton::clicked, this, [this, g, botao, exclusivo] {
                if (!exclusivo)
                    for (QAbstractButton *outro : g->buttons())
                        outro->setChecked(outro == botao);
                SpeedButton12Click();
            });
        }
        escolhas->addSpacing(16);
        return g;
    };
    grupo({{&rbPedidos, {"rbPedidos", u"Pedidos"_s}}, {&rbOrcamentos, {"rbOrcamentos", u"Orçamentos"_s}},
           {&rbTodos, {"rbTodos", u"Todos"_s}}},
          true);
    // None of the statuses is chosen at first: the group starts open and
    // keeps one at a time once one is clicked.
    grupo({{&rbTotal, {"rbTotal", u"Total"_s}}, {&rbAberto, {"rbAberto", u"Em Aberto"_s}},
           {&rbEfetivados, {"rbEfetivados", u"Efetivados"_s}}, {&rbCancelados, {"rbCancelados", u"Cancelados"_s}}},
          false);
    grupo({{&rbNumero, {"rbNumero", u"Número"_s}}, {&rbEmissao, {"rbEmissao", u"Emissão"_s}},
           {&rbCliente, {"rbCliente", u"Cliente"_s}}},
          true);
    grupo({{&RadioButton4, {"RadioButton4", u"Todos"_s}}, {&RadioButton5, {"RadioButton5", u"Somente com O.S."_s}},
           {&RadioButton6, {"RadioButton6", u"Com O.S. em Aberto"_s}}},
          true);
    // Checking a button from code does not emit clicked, so these defaults run no consultation
    // while the screen is still being built.
    rbPedidos->setChecked(true);
    rbNumero->setChecked(true);
    RadioButton4->setChecked(true);
    escolhas->addStretch(1);

    // The 25 columns are filled by position in mostrar, and eventFilter also relies on column
    // numbers. A column added or moved here has to be added or moved there too.
    DBGrid4 = new QTableWidget(0, 25, this);
    DBGrid4->setObjectName(u"DBGrid4"_s);
    DBGrid4->setHorizontalHeaderLabels({u"Emp"_s, u"Código"_s, u"Nome do Cliente"_s, u"TIPO"_s, u"Número"_s, u"Emissão"_s,
                                        u"Data Efet"_s, u"Produtos"_s, u"Vlr Desc"_s, u"% Desc"_s, u"Total"_s,
                                        u"Acresc"_s, u"Recebido"_s, u"NFE"_s, u"Vendedor"_s, u"Prazo Pagamento"_s,
                                        u"Tipo Pagamento"_s, u"Ord Comp"_s, u"Nº CX"_s, u"Separador"_s,
                                        u"Conferente"_s, u"Cidade Destino"_s, u"Observação"_s, u"Usuário"_s, u"ST"_s});
    // Items of the selected order; linhaAtual fills these nine columns by position.
    DBGrid3 = new QTableWidget(0, 9, this);
    DBGrid3->setObjectName(u"DBGrid3"_s);
    DBGrid3->setHorizontalHeaderLabels({u"Emp"_s, u"Código"_s, u"Descrição"_s, u"Und"_s, u"Marca"_s, u"Qtde"_s,
                                        u"Preço"_s, u"Desc %"_s, u"Total"_s});
    for (QTableWidget *g : {DBGrid4, DBGrid3}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Whole rows, one at a time, match how the screen works: its actions apply to the order of
        // the current row.
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->verticalHeader()->hide();
        // The selected row white on navy through the palette: the program's
        // grid style, laid over every grid of a screen, replaces style sheets.
        QPalette cores = g->palette();
        cores.setColor(QPalette::Highlight, QColor(0, 0, 128));
        cores.setColor(QPalette::HighlightedText, Qt::white);
        g->setPalette(cores);
    }
    // Gives the grid its own keys in eventFilter: the arrows, F1 and Space. DBGrid3 keeps the
    // standard ones.
    DBGrid4->installEventFilter(this);
    v->addWidget(DBGrid4, 3);
    v->addWidget(DBGrid3, 1);

    auto *totais = new QHBoxLayout;
    v->addLayout(totais);
    // Money totals start as "0,00" until a consultation fills them; nrpeds is a count and is set
    // to "0" just after.
    const auto total = [&](QLabel *&l, const char *nome, const QString &rotulo) {
        totais->addWidget(new QLabel(rotulo, this));
        l = new QLabel(u"0,00"_s, this);
        l->setObjectName(QString::fromLatin1(nome));
        totais->addWidget(l);
    };
    total(nrpeds, "nrpeds", u"Pedidos"_s);
    nrpeds->setText(u"0"_s);
    total(StaticText3, "StaticText3", u"Recebido"_s);
    total(StaticText2, "StaticText2", u"Em Aberto"_s);
    total(StaticText1, "StaticText1", u"Total"_s);
    total(StaticText4, "StaticText4", u"Cancelados"_s);
    totais->addStretch(1);

    auto *botoes = new QHBoxLayout;
    v->addLayout(botoes);
    const auto botao = [&](QPushButton *&b, const char *nome, const QString &legenda) {
        b = new QPushButton(legenda, this);
        b->setObjectName(QString::fromLatin1(nome));
        // Inside a dialog, an auto-default button can be pressed by Enter, which on this screen is
        // the key for consulting.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    };
    botao(xBitBtn4, "xBitBtn4", u"Reimpressão"_s);
    botao(xBitBtn5, "xBitBtn5", u"Boletos"_s);
    botao(BitBtn4, "BitBtn4", u"Excel"_s);
    botao(BitBtn5, "BitBtn5", u"Listagem"_s);
    botao(BitBtn8, "BitBtn8", u"Cancelar Ped"_s);
    botao(BitBtn9, "BitBtn9", u"Desblo Prazo"_s);
    botao(BitBtn1, "BitBtn1", u"Info Entrega"_s);
    // Its caption follows the order chosen once a consultation has run.
    botao(BitBtn2, "BitBtn2", u"Recebidos"_s);
    botao(SpeedButton3, "SpeedButton3", u"Contatos"_s);
    SpeedButton3->setToolTip(u"Contatos com o cliente (F1)"_s);
    botoes->addStretch(1);
    botao(BitBtn7, "BitBtn7", u"Fechar"_s);

    connect(SpeedButton12, &QPushButton::clicked, this, &ConsultaDosPedidosOticos::SpeedButton12Click);
    connect(SpeedButton4, &QPushButton::clicked, this, [this] { pesquisar(edCli); });
    connect(SpeedButton10, &QPushButton::clicked, this, [this] { pesquisar(edVen); });
    connect(SpeedButton11, &QPushButton::clicked, this, [this] { pesquisar(edPg); });
    connect(SpeedButton13, &QPushButton::clicked, this, [this] { pesquisar(EdBco); });
    // The signal also comes when just the column changes, so the items are read again then as
    // well. During mostrar it is blocked.
    connect(DBGrid4, &QTableWidget::currentCellChanged, this, [this] { linhaAtual(); });
    connect(xBitBtn4, &QPushButton::clicked, this, &ConsultaDosPedidosOticos::Reimpressao);
    connect(xBitBtn5, &QPushButton::clicked, this, &ConsultaDosPedidosOticos::Boletos);
    connect(BitBtn4, &QPushButton::clicked, this, [this] { m_contexto.Dialogos().ParaExcel(*DBGrid4); });
    connect(BitBtn5, &QPushButton::clicked, this, &ConsultaDosPedidosOticos::Listagem);
    connect(BitBtn8, &QPushButton::clicked, this, &ConsultaDosPedidosOticos::CancelarPedido);
    // The dialog is given no order, so it does not depend on the selected row, and the grid is not
    // read again when it closes.
    connect(BitBtn9, &QPushButton::clicked, this, [this] {
        try {
            shell::CriarTela<Tf_AlteraVenda>(m_contexto, u"Tf_AlteraVenda", m_contexto, this)->exec();
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    });
    // "Pré-venda cancelar" and "Pré-venda desbloquear" open these two.
    BitBtn8->setEnabled(m_contexto.Direitos().podeAbrir(u"Tf_CancelVendasOtica"));
    // These rights are read once, while the screen is built; a later change of rights does not
    // reach the buttons.
    BitBtn9->setEnabled(m_contexto.Direitos().podeAbrir(u"Tf_AlteraVenda"));
    connect(BitBtn1, &QPushButton::clicked, this, &ConsultaDosPedidosOticos::InfoEntrega);
    connect(BitBtn2, &QPushButton::clicked, this, &ConsultaDosPedidosOticos::Recebidos);
    connect(SpeedButton3, &QPushButton::clicked, this, &ConsultaDosPedidosOticos::ContatosDoCliente);
    // The widget does not close itself: it calls the function its owner placed in fechar, and does
    // nothing when none was set.
    connect(BitBtn7, &QPushButton::clicked, this, [this] {
        if (fechar)
            fechar();
    });
}

// Presets the current company and today's date at both ends of the period. It runs no query, so
// the grid stays as it was until the user consults.
void ConsultaDosPedidosOticos::Iniciar()
{
    const QString empresa = QString::number(m_contexto.EmpresaAtual().CDEMP());
    // The blank entry ("every company") comes first, as the drop-down lists it.
    if (cbemp->count() == 0)
        cbemp->addItem(QString());
    // The full list may not have been loaded yet, so the current company is added when it is
    // missing. Starting from an empty list with company 3, the entries become blank and "3", and
    // index 1 is chosen.
    if (cbemp->findText(empresa) < 0)
        cbemp->addItem(empresa);
    cbemp->setCurrentIndex(cbemp->findText(empresa));
    const QString hoje = m_contexto.Relogio().today().toString(u"dd/MM/yyyy"_s);
    EdIni->setText(hoje);
    EdFin->setText(hoje);
}

// Builds the filter from what is on the screen. It raises Error on the first field that cannot be
// read, and it has a side effect: with an order number typed, other fields are emptied.
otica::FiltroDosPedidos ConsultaDosPedidosOticos::Filtro()
{
    using F = otica::FiltroDosPedidos;
    F f;
    // A typed order number finds that order in any period; one that is no
    // number is refused before the other filters are emptied.
    f.pedido = codigo(EdPed, u"Pedido"_s);
    // The emptied fields are read again below and give null dates and no codes. The company,
    // ChkConv and the radio choices are not emptied and still go into the filter.
    if (f.pedido) {
        for (QLineEdit *e : {EdIni, EdFin, edCli, edVen, edPg, EdBco})
            e->clear();
    }
    // A blank company means all of them: f.empresa then keeps its initial value.
    if (!cbemp->currentText().trimmed().isEmpty()) {
        bool ok = false;
        f.empresa = cbemp->currentText().trimmed().toInt(&ok);
        if (!ok)
            throw Error(u"Empresa: informe somente números!"_s);
    }
    f.inicio = dia(EdIni, u"Período"_s);
    f.fim = dia(EdFin, u"Período"_s);
    f.cliente = codigo(edCli, u"Cliente"_s);
    f.convenio = ChkConv->isChecked();
    // An empty code leaves the member at the value F gives it, so a filter left blank is not
    // passed on as zero.
    if (const auto b = codigo(EdBco, u"Banco"_s))
        f.banco = int(*b);
    if (const auto v = codigo(edVen, u"Vendedor"_s))
        f.vendedor = int(*v);
    if (const auto t = codigo(edPg, u"Tipo de pagamento"_s))
        f.tipoDePagamento = int(*t);
    f.tipo = rbOrcamentos->isChecked() ? F::Tipo::Orcamentos : rbTodos->isChecked() ? F::Tipo::Todos : F::Tipo::Pedidos;
    // No button of this group is checked when the screen opens, and that case falls through to
    // Total, just as rbTotal does.
    f.situacao = rbAberto->isChecked()       ? F::Situacao::EmAberto
                 : rbEfetivados->isChecked() ? F::Situacao::Efetivados
                 : rbCancelados->isChecked() ? F::Situacao::Cancelados
                                             : F::Situacao::Total;
    f.ordem = rbEmissao->isChecked() ? F::Ordem::Emissao : rbCliente->isChecked() ? F::Ordem::Cliente : F::Ordem::Numero;
    f.acompanhamento = RadioButton5->isChecked()   ? F::Acompanhamento::ComOS
                       : RadioButton6->isChecked() ? F::Acompanhamento::ComOSEmAberto
                                                   : F::Acompanhamento::Todos;
    return f;
}

// Runs the consultation for the button, the radio choices, Enter in a filter and leaving the order
// number; CancelarPedido also calls it to refresh the grid.
void ConsultaDosPedidosOticos::SpeedButton12Click()
{
    try {
        const otica::FiltroDosPedidos f = Filtro();
        // The list is replaced only when the query succeeds. After an error in a filter or in the
        // database, the earlier orders, totals and grid stay together as they were.
        m_pedidos = otica::ConsultarPedidos(m_contexto.DM().Conexao(), f);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // Kept in a member because Listagem prints the same totals later.
    m_totais = otica::TotalizarConsulta(m_pedidos);
    mostrar();
}

// Redraws the grid and totals from m_pedidos and m_totais. Rows are added in list order and must
// stay in it, since PedidoAtual uses the row number as the index into m_pedidos.
void ConsultaDosPedidosOticos::mostrar()
{
    // Changing the rows and the current cell would emit currentCellChanged and call linhaAtual in
    // the middle of the redraw, with a query for the items. Blocked until the end, the redraw
    // makes a single call of its own.
    const QSignalBlocker bloqueio(DBGrid4);
    DBGrid4->clearContents();
    DBGrid4->setRowCount(int(m_pedidos.size()));
    for (int r = 0; r < m_pedidos.size(); ++r) {
        const otica::PedidoConsultado &p = m_pedidos.at(r);
        // Same order as the headers set in montar. A zero invoice number or a zero codcx is shown
        // as an empty cell.
        const QStringList c{QString::number(p.cdemp),
                            codigoMostrado(p.cdcli),
                            p.decli,
                            p.tipoMostrado(),
                            codigoMostrado(p.nrven),
                            DiaLongo(p.emissao),
                            DiaLongo(p.efetivacao),
                            DinheiroExibido(p.totpro),
                            DinheiroExibido(p.vdesc),
                            percentual(p.pdesc),
                            DinheiroExibido(p.totven),
                            DinheiroExibido(p.acresc),
                            DinheiroExibido(p.pago),
                            p.nrnfven ? QString::number(p.nrnfven) : QString(),
                            p.deven,
                            p.defpg,
                            p.detpg,
                            p.nrpedcli,
                            p.codcx ? QString::number(p.codcx) : QString(),
                            p.separador,
                            p.conferente,
                            p.cidade,
                            p.obsven,
                            p.codusu,
                            p.status};
        // The stripe counter starts again at each consultation; the first row gets 2.
        const QColor fundo = (r + 2) % 2 == 1 ? QColor(Qt::white) : Prata;
        // Grey text marks status C, blue marks E and black the rest.
        const QColor letra = p.status == u"C" ? QColor(Qt::gray) : p.status == u"E" ? QColor(Qt::blue) : QColor(Qt::black);
        for (int col = 0; col < c.size(); ++col) {
            auto *item = new QTableWidgetItem(c.at(col));
            // The received column follows neither the stripe nor the status colour: its text is
            // blue when something has been paid and black otherwise, even on a cancelled order.
            item->setBackground(col == ColunaDosRecebidos ? AzulDoRecebido : fundo);
            item->setForeground(col == ColunaDosRecebidos ? (p.pago > Currency() ? QColor(Qt::blue) : QColor(Qt::black))
                                                          : letra);
            // The flag that puts the row in bold is also the one that makes Reimpressao take the
            // exchange route in text mode.
            if (p.trocReq == u"S") {
                QFont fonte = item->font();
                fonte.setBold(true);
                item->setFont(fonte);
            }
            // Columns 7 to 12, "Produtos" to "Recebido", hold amounts and the discount percentage,
            // so they line up on the right.
            if (col >= 7 && col <= 12)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes it when the cell is cleared or
            // replaced.
            DBGrid4->setItem(r, col, item);
        }
    }
    nrpeds->setText(relatorios::TextoDaContagem(m_totais.pedidos));
    StaticText2->setText(DinheiroExibido(m_totais.emAberto));
    StaticText3->setText(DinheiroExibido(m_totais.recebido));
    StaticText1->setText(DinheiroExibido(m_totais.total()));
    StaticText4->setText(DinheiroExibido(m_totais.cancelado));
    // Selects the first order. With no orders there is no current row, and the call below then
    // empties the items and resets the payments button.
    if (!m_pedidos.isEmpty())
        DBGrid4->setCurrentCell(0, 0);
    // Called directly because the grid's signals are still blocked here.
    linhaAtual();
}

// Gives the order of the current row, or null when there is none. The pointer goes into m_pedidos,
// so it lasts only until the next consultation.
const otica::PedidoConsultado *ConsultaDosPedidosOticos::PedidoAtual() const
{
    const int r = DBGrid4->currentRow();
    return r >= 0 && r < m_pedidos.size() ? &m_pedidos.at(r) : nullptr;
}

// Brings the parts that depend on the selected order up to date: the caption and colour of the
// payments button, then the items grid. It also runs with no order selected.
void ConsultaDosPedidosOticos::linhaAtual()
{
    const otica::PedidoConsultado *p = PedidoAtual();
    QPalette cores = BitBtn2->palette();
    // Red warns of an order paid in part; any other order, or none, gives black.
    cores.setColor(QPalette::ButtonText, p && p->pagoEmParte() ? QColor(Qt::red) : QColor(Qt::black));
    BitBtn2->setPalette(cores);
    BitBtn2->setText(p ? p->legendaDosRecebidos() : u"Pagamentos"_s);
    // Emptied before the query, so that a failure leaves no items rather than those of the order
    // selected before.
    DBGrid3->setRowCount(0);
    if (!p)
        return;
    QList<otica::ItemConsultado> itens;
    try {
        itens = otica::ItensDoPedidoConsultado(m_contexto.DM().Conexao(), p->nrven);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    DBGrid3->setRowCount(int(itens.size()));
    for (int r = 0; r < itens.size(); ++r) {
        const otica::ItemConsultado &i = itens.at(r);
        // Quantity and discount share the short format: 3 is shown as "3" and 2,50 as "2,5", while
        // price and total go through DinheiroExibido.
        const QStringList c{QString::number(i.cdemp), codigoMostrado(i.cditem), i.deitem, i.unditem,
                            i.marca, percentual(i.quantidade), DinheiroExibido(i.preco), percentual(i.perdes),
                            DinheiroExibido(i.total())};
        for (int col = 0; col < c.size(); ++col)
            DBGrid3->setItem(r, col, new QTableWidgetItem(c.at(col)));
    }
}

// Opens the lookup that belongs to the given field and writes the chosen code back into it. Which
// table is searched depends on the field alone; columns and titles are paired by position, so both
// lists must keep the same length.
void ConsultaDosPedidosOticos::pesquisar(QLineEdit *campo)
{
    shell::PedidoDeConsulta p;
    if (campo == edCli) {
        p.tabela = u"t_cli"_s;
        p.campos = {u"decli"_s, u"Cnpj_cpfcli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s, u"estcli"_s, u"dddcli"_s,
                    u"fonecli"_s, u"fone2"_s, u"cdcli"_s};
        p.titulos = {u"Nome"_s, u"CNPJ ou CPF"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"DDD"_s,
                     u"Fone 1"_s, u"Fone 2"_s, u"Código"_s};
        p.campoRetorno = u"cdcli"_s;
    } else if (campo == edVen) {
        p.tabela = u"t_vende"_s;
        p.campos = {u"deven"_s, u"cdven"_s};
        p.titulos = {u"Nome"_s, u"Código"_s};
        p.campoRetorno = u"cdven"_s;
    } else if (campo == edPg) {
        p.tabela = u"t_tpgto"_s;
        p.campos = {u"detpg"_s, u"cdtpg"_s};
        p.titulos = {u"Descrição"_s, u"Código"_s};
        p.campoRetorno = u"cdtpg"_s;
    } else {
        // Any field not tested above ends here, as EdBco does. A new field with a lookup needs its
        // own branch before this one.
        p.tabela = u"t_bco"_s;
        p.campos = {u"deban"_s, u"cdban"_s};
        p.titulos = {u"Descrição"_s, u"Código"_s};
        p.campoRetorno = u"cdban"_s;
        // An empty text, not a null one: a null would be bound as NULL, and
        // "conta <> NULL" holds for no bank.
        p.filtros << shell::FiltroDaConsulta{u"conta"_s, shell::FiltroDaConsulta::Operador::Diferente, u""_s};
    }
    // When nothing is chosen the field keeps its text; in both cases the focus goes back to it.
    const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
    if (r.escolhido())
        campo->setText(r.valor);
    campo->setFocus();
}

// Prints the selected order again by one of two routes. A text print mode uses the second copy
// printouts and returns; the graphic mode reads the order afresh, builds a report and opens it in
// the viewer.
void ConsultaDosPedidosOticos::Reimpressao()
{
    const otica::PedidoConsultado *p = PedidoAtual();
    // A cancelled order is not reprinted.
    if (!p || p->status == u"C")
        return;
    // A copy, so the values last through the dialogs opened below even if m_pedidos is replaced
    // meanwhile.
    const otica::PedidoConsultado pedido = *p;
    try {
        const QString modo = shell::ImpressaoMatricial::ModoDeImpressao();
        // Just the first 12 characters are compared, so a mode that differs from ModoGrafico after
        // them still counts as graphic.
        if (modo.left(12) != impressos::ModoGrafico.left(12)) {
            if (pedido.trocReq == u"S") {
                // The printout gets its output through these two functions: the lines go to the
                // print dialog and notices to a message box.
                impressos::Destinos destinos;
                destinos.dialogo = [this](const QStringList &linhas, const QString &titulo) {
                    return m_contexto.Dialogos().Imprimir(linhas, titulo);
                };
                destinos.aviso = [](const QString &m) { MensagemOK(m); };
                impressos::SegundaViaTroca(m_contexto.DM().Conexao(), impressos::AmbienteDoMenu(m_contexto, modo),
                                           QString::number(pedido.nrven), QString::number(pedido.cdemp), destinos);
            } else {
                m_contexto.Dialogos().SegundaViaPed(int(pedido.nrven), pedido.cdemp);
            }
            return;
        }
        Session &s = m_contexto.DM().Conexao();
        // An order that cannot be found any more gives no report and no message.
        const std::optional<otica::PedidoDoRelatorio> lido = otica::LerPedidoDoRelatorio(s, pedido.nrven, pedido.cdemp);
        if (!lido)
            return;
        otica::CabecalhoDoRelatorio c;
        c.titulo = pedido.tpven == u"ORC" ? u"Orçamento Nº "_s : u"Espelho Pedido Nº "_s;
        c.impressao = m_contexto.Relogio().now();
        // The checker is copied only together with a separator; without one, both keep the values
        // the header starts with.
        if (!pedido.separador.isEmpty()) {
            c.separador = pedido.separador;
            c.conferente = pedido.conferente;
        }
        // Listing quotes, the sheet carries no separator, checker or signatures.
        if (rbOrcamentos->isChecked())
            c.separador = c.conferente = c.assCliente = c.assVendedor = QString();
        // A zero prescription number means the order has none, so no query is made and the report
        // is built without it.
        const std::optional<otica::ReceitaOtica> receita =
            pedido.nrreceita ? otica::LerReceita(s, pedido.nrreceita) : std::nullopt;
        const auto relatorio = otica::RelatorioDoPedidoOtico(*lido, c, receita);
        m_contexto.Dialogos().Visualizar(relatorio->build(), u"Relatório..."_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Passes the order's keys as text. The order's company and the customer's company are separate
// values here, empven and empcli, and must not be swapped.
void ConsultaDosPedidosOticos::Boletos()
{
    const otica::PedidoConsultado *p = PedidoAtual();
    if (!p)
        return;
    shell::BoletosDaNota b;
    b.tipo = u"P"_s;
    b.codtit = QString::number(p->nrven);
    b.empven = QString::number(p->cdemp);
    b.empcli = QString::number(p->empcli);
    b.cdcli = QString::number(p->cdcli);
    telas::AbrirBoletos(m_contexto, this, b);
}

// Prints the orders already in m_pedidos, in the order of the grid, with the totals worked out for
// them; the orders are not queried again.
void ConsultaDosPedidosOticos::Listagem()
{
    relatorios::ListagemDePedidos c;
    // displayText keeps the slashes and blanks of the mask, so an empty date is printed as "  /  /
    // ".
    c.periodo = u"Período de: "_s + EdIni->displayText() + u" a "_s + EdFin->displayText();
    c.empresa = u"Todas"_s;
    c.cancelados = m_totais.cancelado;
    c.total = m_totais.total();
    try {
        // "Todas" stays when the company is blank. Otherwise its name is read from the database,
        // which is why this is inside the try.
        if (!cbemp->currentText().trimmed().isEmpty())
            c.empresa = ListasDasVendas(m_contexto.DM().Conexao()).RazaoDaEmpresa(cbemp->currentText().trimmed().toInt());
        // The report finds each value by its key, so the keys are part of the agreement with it.
        // Amounts go as invariant text, free of regional separators; dates go as dates, and codes
        // are already zero-filled.
        QList<QVariantMap> linhas;
        for (const otica::PedidoConsultado &p : m_pedidos)
            linhas << QVariantMap{{u"cdemp_v"_s, QString::number(p.cdemp)},
                                  {u"cdcli"_s, codigoMostrado(p.cdcli)},
                                  {u"decli"_s, p.decli},
                                  {u"tipo"_s, p.tipoMostrado()},
                                  {u"nrven_v"_s, codigoMostrado(p.nrven)},
                                  {u"emisven_v"_s, p.emissao},
                                  {u"totpro_v"_s, p.totpro.toInvariantString()},
                                  {u"vdesc_v"_s, p.vdesc.toInvariantString()},
                                  {u"pdesc_v"_s, p.pdesc.toInvariantString()},
                                  {u"totven_v"_s, p.totven.toInvariantString()},
                                  {u"nrnfven_v"_s, p.nrnfven ? QString::number(p.nrnfven) : QString()},
                                  {u"deven"_s, p.deven},
                                  {u"defpg"_s, p.defpg},
                                  {u"detpg"_s, p.detpg},
                                  {u"dtefetiv"_s, p.efetivacao},
                                  {u"status_v"_s, p.status}};
        m_contexto.Dialogos().Visualizar(relatorios::ImprimirListagemDePedidos(c, linhas, m_contexto.Relogio().now()),
                                         u"Listagem de Pedidos"_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Opens the cancelling dialog for the selected order and consults again once it closes, whatever
// was decided in it. If the dialog cannot be opened, the grid is left alone.
void ConsultaDosPedidosOticos::CancelarPedido()
{
    const otica::PedidoConsultado *p = PedidoAtual();
    if (!p)
        return;
    try {
        // The dialog receives the number and company by way of p, which is still valid here. After
        // the new consultation at the end it no longer is.
        const auto cancelar =
            shell::CriarTela<Tf_CancelVendasOtica>(m_contexto, u"Tf_CancelVendasOtica", m_contexto, p->nrven, p->cdemp, this);
        AplicarFundoDoTema(cancelar.get(), m_contexto);
        cancelar->exec();
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    SpeedButton12Click();
}

// The order is identified by number and company together; its delivery note, obsent, goes along
// from the row already read.
void ConsultaDosPedidosOticos::InfoEntrega()
{
    const otica::PedidoConsultado *p = PedidoAtual();
    if (!p)
        return;
    try {
        TF_StatusEntrega d(m_contexto, expedicao::ChaveDoPedido{p->nrven, p->cdemp}, p->obsent, this);
        d.exec();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Shows the payments of the selected order, from the button or from Space in the grid.
void ConsultaDosPedidosOticos::Recebidos()
{
    const otica::PedidoConsultado *p = PedidoAtual();
    if (!p)
        return;
    try {
        Tf_pagamentos d(m_contexto.DM().Conexao(), this);
        AplicarFundoDoTema(&d, m_contexto);
        // The amount due is the total plus the surcharge: 100,00 and 5,00 give 105,00. It is
        // loaded before exec, because exec returns only when the window closes.
        d.Carregar(p->nrven, p->cdemp, p->totven + p->acresc);
        d.exec();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Reached from the button and from F1 in the grid. The dialog's fields are filled before exec so
// that they are in place when it opens.
void ConsultaDosPedidosOticos::ContatosDoCliente()
{
    const otica::PedidoConsultado *p = PedidoAtual();
    if (!p)
        return;
    registers::TF_LigaCli d(m_contexto, this);
    d.cdcli = QString::number(p->cdcli);
    d.empcli = QString::number(p->empcli);
    d.NrPed = QString::number(p->nrven);
    d.EmpPed = QString::number(p->cdemp);
    d.Tag = 2;
    d.sistema = u"Pós-Venda"_s;
    d.exec();
}

// Handles events of the filters and of the orders grid before the widgets do. Returning true keeps
// the event from the widget; returning false lets it act as usual.
bool ConsultaDosPedidosOticos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusOut && objeto == EdPed) {
        // Leaving the order number consults; a box or another window over it
        // is no leaving, the number may be typed in part.
        const Qt::FocusReason r = static_cast<QFocusEvent *>(evento)->reason();
        // isModified is true after typing and false after setText or clear, so passing through an
        // untouched number does not consult.
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && EdPed->isModified()) {
            // Cleared before consulting: an error box raised by the consultation moves the focus
            // too, and the same number must not be consulted again for that.
            EdPed->setModified(false);
            SpeedButton12Click();
        }
        // The event goes on, since the field has its own work to do on losing focus.
        return QWidget::eventFilter(objeto, evento);
    }
    if (evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    auto *k = static_cast<QKeyEvent *>(evento);
    if (objeto == DBGrid4) {
        // The key has not been handled by the grid yet, so this is the column being left. Right on
        // column 7 hides column 6 and the grid then moves to 8; going back, Left on 7 shows 6
        // again. Columns 0 to 5 are never hidden.
        const int coluna = DBGrid4->currentColumn();
        switch (k->key()) {
        case Qt::Key_Right:
            // Beyond the seventh column the one on the left gives way.
            if (coluna > 6)
                DBGrid4->setColumnHidden(coluna - 1, true);
            // False lets the grid make the move itself; true would hide the column and leave the
            // cursor where it was.
            return false;
        case Qt::Key_Left:
            if (coluna > 6)
                DBGrid4->setColumnHidden(coluna - 1, false);
            return false;
        case Qt::Key_F1: ContatosDoCliente(); return true;
        case Qt::Key_Space: Recebidos(); return true;
        default: return false;
        }
    }
    // The cast below holds because the objects it is compared with are all line edits. For other
    // widgets F2 is left to them.
    if (k->key() == Qt::Key_F2) {
        if (objeto == edCli || objeto == edPg || objeto == EdBco) {
            pesquisar(static_cast<QLineEdit *>(objeto));
            return true;
        }
        return false;
    }
    // Return is the main key and Enter the one on the numeric keypad; both are needed.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        // Enter in any filter consults.
        SpeedButton12Click();
        // Consumed here, so the same key press does not go on to a default button of the window
        // around.
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

} // namespace vx::sales
