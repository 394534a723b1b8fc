/*
 * Runs one query per tab and keeps each result in m_resultados, from which the grid of that tab
 * and the totals below are filled. Tab, grid, result and column set are all found by the same
 * number, the enum Aba. The boxes on top are gathered into one filter when Consultar runs;
 * changing the tab alone does not query. On the list tab the current row gives the delivery
 * number, and the items grid, the cancelling and the reprinting all work on that number. Both of
 * these actions ask for confirmation and then for a release before they touch anything.
 */
#include "sales/forms/Tfrmconsimediata.h"

#include "sales/cash/ListasDasVendas.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "registers/forms/Controles.h"
#include "sales/forms/ComunsDaExpedicao.h"
#include "sales/forms/Tf_relatorio.h"
#include "sales/orders/expedition/CancelamentoDaEntrega.h"
#include "sales/reports/RelatoriosDaExpedicao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

using namespace relatorios;

namespace {

// Called when a grid is built and again when it is filled, so the cells match the headers. Lista
// is served by the default branch, as would be a number outside the enum.
const QList<ColunaDaLista> &colunas(int aba)
{
    switch (aba) {
    case Tfrmconsimediata::Pedidos: return ColunasPorPedido();
    case Tfrmconsimediata::Clientes: return ColunasPorCliente();
    case Tfrmconsimediata::Produtos: return ColunasPorProduto();
    default: return ColunasDaListaDeEntregas();
    }
}

// Alternating rows; a cancelled delivery in grey.
void pintar(QTableWidgetItem *i, const QVariantMap &linha, int l)
{
    i->setBackground(l % 2 ? QColor(0xEF, 0xEF, 0xEF) : QColor(Qt::white));
    // A row without "st" gives an empty text here and keeps the normal text colour. The items grid
    // is painted by this function too.
    if (linha.value(u"st"_s).toString() == u"C")
        i->setForeground(QColor(0x80, 0x80, 0x80));
}

// Capitals are applied just to the boxes that ask for them, here EdProd and EdConf.
QLineEdit *caixa(QWidget *dono, const char *nome, int tamanho, bool maiusculas = false)
{
    QLineEdit *e = registers::CaixaDoCadastro(dono, nome, tamanho);
    if (maiusculas)
        registers::EmMaiusculas(e);
    return e;
}

} // namespace

// Widgets are created first, then connected, then given their starting values, and the query comes
// last: Consultar reads the boxes, the current tab, the grids and the labels, so they must exist
// and be filled by then.
Tfrmconsimediata::Tfrmconsimediata(shell::IContextoDoMenu &contexto, QWidget *dono) : QWidget(dono), m_contexto(contexto)
{
    setObjectName(u"frmconsimediata"_s);
    setWindowTitle(contexto.NomeDoSistema() + u" Consulta Entrega Imediata"_s);
    AplicarFundoDoTema(this, contexto);
    auto *raiz = new QVBoxLayout(this);
    auto *f = new QGridLayout;
    raiz->addLayout(f);
    ini = CaixaDeData(this, "ini");
    fin = CaixaDeData(this, "fin");
    cbemp = caixa(this, "cbemp", 5);
    EdCod = caixa(this, "EdCod", 10);
    EdProd = caixa(this, "EdProd", 100, true);
    edCli = caixa(this, "edCli", 10);
    edNomeCli = caixa(this, "edNomeCli", 100);
    // Filled from the code in edCli; filtro does not read it, so the name never narrows a query.
    edNomeCli->setReadOnly(true);
    ped = caixa(this, "ped", 10);
    EdConf = caixa(this, "EdConf", 100, true);
    cbTipo = new QComboBox(this);
    cbTipo->setObjectName(u"cbTipo"_s);
    cbStatus = new QComboBox(this);
    cbStatus->setObjectName(u"cbStatus"_s);
    // filtro reads this box by position: 0 is all, 1 delivered, 2 pending. An entry inserted or
    // moved here must be changed there as well.
    cbStatus->addItems({u"<Todas>"_s, u"Entregues"_s, u"Pendentes"_s});
    ckExterna = new QCheckBox(this);
    ckExterna->setObjectName(u"ckExterna"_s);
    ckExterna->setToolTip(u"Pedidos oriundos de Vendas Externas"_s);
    // The code boxes with their F2 button beside them.
    const auto comConsulta = [this](QLineEdit *caixaDoCodigo, QPushButton *&botao, const char *nome, QStringList campos,
                                    QStringList titulos, const QString &tabela, const QString &retorno) {
        // The layout takes the code box over from the screen into this small widget, so box and
        // button fill one cell of the filter grid together.
        auto *par = new QWidget(this);
        auto *h = new QHBoxLayout(par);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(caixaDoCodigo);
        // botao is a reference to the member pointer of the caller, so this assignment is what
        // sets btEmpresa, btCodigo and btCliente.
        botao = new QPushButton(u"F2"_s, par);
        botao->setObjectName(QString::fromLatin1(nome));
        botao->setAutoDefault(false);
        // Without focus of its own the button leaves the cursor in the code box when clicked, so
        // the click itself does not end the editing and start the lookup of the code.
        botao->setFocusPolicy(Qt::NoFocus);
        h->addWidget(botao);
        auto *consulta = new ConsultaNoF2(m_contexto, caixaDoCodigo, std::move(campos), std::move(titulos), tabela, retorno);
        connect(botao, &QPushButton::clicked, consulta, &ConsultaNoF2::Abrir);
        return par;
    };
    QWidget *empresa = comConsulta(cbemp, btEmpresa, "btEmpresa", {u"apelido"_s, u"cdemp"_s},
                                   {u"Empresa"_s, u"Código"_s}, u"t_emp"_s, u"cdemp"_s);
    QWidget *codigo = comConsulta(EdCod, btCodigo, "btCodigo", {u"deitem"_s, u"undven"_s, u"mrcitem"_s, u"cditem"_s},
                                  {u"Descrição"_s, u"Und"_s, u"Fabricante"_s, u"Código"_s}, u"t_itens"_s, u"cditem"_s);
    QWidget *cliente = comConsulta(edCli, btCliente, "btCliente", {u"decli"_s, u"cdcli"_s}, {u"Cliente"_s, u"Código"_s},
                                   u"t_cli"_s, u"cdcli"_s);
    // The order of this list is the order on the screen, since the place of each field is worked
    // out from its index.
    const QList<QPair<QString, QWidget *>> campos{
        {u"Período"_s, ini}, {u"até"_s, fin},        {u"Empresa"_s, empresa},   {u"Código.:"_s, codigo},
        {u"Produto:"_s, EdProd}, {u"Cliente:"_s, cliente}, {QString(), edNomeCli}, {u"Pedido"_s, ped},
        {u"Conferente:"_s, EdConf}, {u"Tipo:"_s, cbTipo}, {u"ST"_s, cbStatus},  {u"Externas"_s, ckExterna}};
    // Four fields to a row, each taking a label column and a box column. Index 5, the customer,
    // goes to row 5 / 4 = 1, with the label in column (5 % 4) * 2 = 2 and the box in column 3.
    for (int i = 0; i < campos.size(); ++i) {
        f->addWidget(new QLabel(campos[i].first, this), i / 4, (i % 4) * 2);
        f->addWidget(campos[i].second, i / 4, (i % 4) * 2 + 1);
    }
    // A date is checked when it is left.
    for (QWidget *w : std::initializer_list<QWidget *>{ini, fin})
        w->installEventFilter(this);

    abas = new QTabWidget(this);
    abas->setObjectName(u"abas"_s);
    raiz->addWidget(abas);
    const QStringList nomes{u"PEDIDOS"_s, u"CLIENTES"_s, u"PRODUTOS"_s, u"LISTA DE ENTREGAS"_s};
    // The enum values run from 0 to 3 without a gap and serve as index for the names, the grids
    // and the tabs. A new tab needs its place in the enum, in nomes, in both arrays, in colunas
    // and in the switch of Consultar.
    for (int a = Pedidos; a <= Lista; ++a) {
        auto *pagina = new QWidget(abas);
        auto *v = new QVBoxLayout(pagina);
        grades[a] = GradeDasColunas(pagina, QByteArray("grade" + QByteArray::number(a)).constData(), colunas(a));
        v->addWidget(grades[a]);
        if (a == Lista) {
            // The second grid sits below the list and holds the items of the delivery selected
            // above.
            gradeItens = GradeDasColunas(pagina, "gradeItens", ColunasDosItensDaEntrega());
            v->addWidget(gradeItens);
        }
        abas->addTab(pagina, nomes[a]);
    }
    // A selected cell navy with white text on every grid of the screen.
    for (QTableWidget *g : {grades[Pedidos], grades[Clientes], grades[Produtos], grades[Lista], gradeItens}) {
        QPalette p = g->palette();
        // The inactive group is coloured too, so the selected row stays navy while the focus is in
        // another widget.
        for (QPalette::ColorGroup grupo : {QPalette::Active, QPalette::Inactive}) {
            p.setColor(grupo, QPalette::Highlight, QColor(0x00, 0x00, 0x80));
            p.setColor(grupo, QPalette::HighlightedText, Qt::white);
        }
        g->setPalette(p);
    }
    auto *rodape = new QHBoxLayout;
    raiz->addLayout(rodape);
    lbRegistros = new QLabel(this);
    lbTotal = new QLabel(this);
    lbQuantidade = new QLabel(this);
    rodape->addWidget(new QLabel(u"Registros:"_s, this));
    rodape->addWidget(lbRegistros);
    rodape->addWidget(new QLabel(u"Total Entrega:"_s, this));
    rodape->addWidget(lbTotal);
    rodape->addWidget(new QLabel(u"Quantidade:"_s, this));
    rodape->addWidget(lbQuantidade);
    rodape->addStretch();
    const auto botao = [this, rodape](const QString &texto, const char *nome) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        rodape->addWidget(b);
        return b;
    };
    btOk = botao(u"&OK"_s, "btOk");
    btPlanilha = botao(u"Planilha"_s, "btPlanilha");
    btCancelar = botao(u"Cancelar"_s, "btCancelar");
    btImprimir = botao(u"Imprimir 2a. via"_s, "btImprimir");
    btFechar = botao(u"Fechar"_s, "btFechar");
    const QString soNumeros = u"\nInforme somente números!"_s;
    // filtro turns these codes into integers, where a text with a letter would become 0, so
    // letters are kept out while typing. The two dates also accept the slash.
    ui::TeclasDaTela::de(this)
        .enterAvanca({ini, fin, cbemp, EdCod, EdProd, edCli, edNomeCli, ped, EdConf, cbTipo})
        .somenteDigitos(cbemp, soNumeros)
        .somenteDigitos(EdCod, soNumeros)
        .somenteDigitos(edCli, soNumeros)
        .somenteDigitos(ped, soNumeros)
        .somenteDigitos(ini, soNumeros, u"/"_s)
        .somenteDigitos(fin, soNumeros, u"/"_s);

    connect(btOk, &QPushButton::clicked, this, &Tfrmconsimediata::Consultar);
    connect(btPlanilha, &QPushButton::clicked, this, &Tfrmconsimediata::Planilha);
    connect(btCancelar, &QPushButton::clicked, this, &Tfrmconsimediata::btnCancelarClick);
    connect(btImprimir, &QPushButton::clicked, this, &Tfrmconsimediata::btnImprimirClick);
    connect(btFechar, &QPushButton::clicked, this, [this] { close(); });
    // Both buttons act on the current row of the list, so they are shown on that tab alone. The
    // connection is made after the tabs were added and does not run while they are being built.
    connect(abas, &QTabWidget::currentChanged, this, [this](int aba) {
        btCancelar->setVisible(aba == Lista);
        btImprimir->setVisible(aba == Lista);
    });
    // Moving to another row of the list, by mouse, keyboard or code, reloads the items below.
    connect(grades[Lista], &QTableWidget::currentCellChanged, this, &Tfrmconsimediata::mostrarItens);
    // The old name is cleared before the lookup, so neither an emptied nor an unknown code leaves
    // the name of another customer beside it.
    connect(edCli, &QLineEdit::editingFinished, this, [this] {
        edNomeCli->clear();
        if (edCli->text().trimmed().isEmpty())
            return;
        const std::optional<DadosDoCliente> cliente =
            ListasDasVendas(m_contexto.DM().Conexao()).ClientePorCodigo(edCli->text().trimmed().toInt());
        if (!cliente)
            MensagemOK(u"\nCliente não encontrado!"_s);
        else
            edNomeCli->setText(cliente->decli);
    });
    // A code that is found writes its description into EdProd, which is a filter too: the query
    // then receives both the code and the description. A blank or unknown code leaves EdProd as it
    // is.
    connect(EdCod, &QLineEdit::editingFinished, this, [this] {
        if (EdCod->text().trimmed().isEmpty())
            return;
        const std::optional<DadosDoItem> item =
            ListasDasVendas(m_contexto.DM().Conexao()).ItemPorCodigo(EdCod->text().trimmed().toInt());
        if (item)
            EdProd->setText(item->deitem);
    });

    // The blank first entry carries 0, so tipoPgto is 0 until a type is chosen.
    cbTipo->addItem(QString(), 0);
    for (const ItemDaLista &t : ListasDasVendas(contexto.DM().Conexao()).TiposMarcadosAtivos())
        cbTipo->addItem(TextoComCodigo(t), t.codigo.toInt());
    // With both dates on today and the customer tab in front, the query at the end shows the
    // deliveries of the day as the screen opens. The tab has to be set before it, because
    // Consultar works on the current one.
    const QDate hoje = contexto.Relogio().today();
    PorNaCaixa(ini, hoje);
    PorNaCaixa(fin, hoje);
    abas->setCurrentIndex(Clientes);
    btCancelar->setVisible(false);
    btImprimir->setVisible(false);
    Consultar();
}

// Watches the two date boxes, the only widgets this filter is installed on here, and warns when
// one is left with an invalid date.
bool Tfrmconsimediata::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *e = qobject_cast<QLineEdit *>(objeto);
    if (!e)
        return QWidget::eventFilter(objeto, evento);
    const bool data = e == ini || e == fin;
    // Only the user leaving the box: a message box or another window taking
    // the focus is no leaving.
    const bool saiu = evento->type() == QEvent::FocusOut &&
                      static_cast<QFocusEvent *>(evento)->reason() != Qt::ActiveWindowFocusReason &&
                      static_cast<QFocusEvent *>(evento)->reason() != Qt::PopupFocusReason;
    // text() returns a copy, so taking out the slashes does not change the box. A box with nothing
    // but slashes counts as blank and may be left; "31/02/2024" has digits but is no valid date
    // and is reported.
    if (saiu && data && !e->text().remove(u'/').trimmed().isEmpty() && !DataDaCaixa(e).isValid()) {
        MensagemOK(u"Data inválida!!!"_s);
        // The focus is still on its way to the next widget during this event, so it is called back
        // once the event loop runs again. With the box as context, the call is dropped if the box
        // is destroyed first.
        QTimer::singleShot(0, e, [e] { e->setFocus(); });
        // The box must still receive its own FocusOut, so the event is not swallowed.
        return false;
    }
    return QWidget::eventFilter(objeto, evento);
}

FiltroDaEntregaImediata Tfrmconsimediata::filtro() const
{
    FiltroDaEntregaImediata f;
    f.de = DataDaCaixa(ini);
    f.ate = DataDaCaixa(fin);
    // Blank boxes become 0, here and for the other codes: with just customer 27 typed, cliente is
    // 27 while empresa, item and pedido are 0.
    f.empresa = cbemp->text().trimmed().toInt();
    f.item = EdCod->text().trimmed().toInt();
    f.produto = EdProd->text();
    f.cliente = edCli->text().trimmed().toInt();
    f.pedido = ped->text().trimmed().toLongLong();
    f.externa = ckExterna->isChecked();
    f.conferente = EdConf->text();
    // The payment type is compared as the number it is.
    f.tipoPgto = cbTipo->currentData().toInt();
    // Position 0 and an unselected box (-1) both end as Todas.
    f.situacao = cbStatus->currentIndex() == 1   ? FiltroDaEntregaImediata::Situacao::Entregues
                 : cbStatus->currentIndex() == 2 ? FiltroDaEntregaImediata::Situacao::Pendentes
                                                 : FiltroDaEntregaImediata::Situacao::Todas;
    return f;
}

void Tfrmconsimediata::Consultar()
{
    // Checked again here because OK or Enter can start the query without a date box having been
    // left. The first invalid date gets the focus and nothing is queried, so the former result
    // stays on the screen.
    for (QLineEdit *e : {ini, fin})
        if (!e->text().remove(u'/').trimmed().isEmpty() && !DataDaCaixa(e).isValid()) {
            MensagemOK(u"Data inválida!!!"_s);
            e->setFocus();
            return;
        }
    const int aba = abas->currentIndex();
    Session &s = m_contexto.DM().Conexao();
    const FiltroDaEntregaImediata f = filtro();
    // The result is stored before the grid is filled, as the row signals fired by filling it read
    // m_resultados through entregaAtual.
    switch (aba) {
    case Pedidos: m_resultados[aba] = EntregasPorPedido(s, f); break;
    case Clientes: m_resultados[aba] = EntregasPorCliente(s, f); break;
    case Produtos: m_resultados[aba] = EntregasPorProduto(s, f); break;
    default: m_resultados[aba] = ListaDeEntregas(s, f); break;
    }
    const ConsultaDaAba &r = m_resultados[aba];
    PreencherGrade(grades[aba], colunas(aba), r.linhas, pintar);
    lbRegistros->setText(QString::number(r.linhas.size()));
    lbTotal->setText(r.totalEntrega.toString(2));
    if (aba != Lista)
        lbQuantidade->setText(r.quantidade.toString(2));
    // Selecting the first row gives the list a current delivery, so its items appear without a
    // click.
    if (aba == Lista && !r.linhas.isEmpty())
        grades[aba]->setCurrentCell(0, 0);
    // Called directly as well, since an empty list selects no cell and the items of the former
    // delivery have to go.
    mostrarItens();
    grades[aba]->setFocus();
}

// Returns 0 when there is no delivery to work on. With 3 lines, row 2 is read, while -1 (no
// current cell) and 3 give 0; this also covers the moments when grid and result differ in length
// during a refill.
int Tfrmconsimediata::entregaAtual() const
{
    const int l = grades[Lista]->currentRow();
    const ConsultaDaAba &r = m_resultados[Lista];
    return l >= 0 && l < r.linhas.size() ? r.linhas[l].value(u"entrega"_s).toInt() : 0;
}

// Without a current delivery no query is made and the grid is filled with an empty list, which
// clears it.
void Tfrmconsimediata::mostrarItens()
{
    const int codent = entregaAtual();
    PreencherGrade(gradeItens, ColunasDosItensDaEntrega(),
                   codent > 0 ? ItensDaEntrega(m_contexto.DM().Conexao(), codent).linhas : QList<QVariantMap>(), pintar);
}

// Asks for a release of the given routine, with the delivery number shown in the request. The
// refusal is reported here, so a caller has only to return on false.
bool Tfrmconsimediata::autorizar(const QString &titulo, const QString &rotina)
{
    shell::PedidoDeLiberacao p;
    p.modo = 13;
    p.titulo = titulo;
    p.grupoInformado = u"Numero"_s;
    p.textoInformado = QString::number(entregaAtual());
    p.rotina = rotina;
    if (m_contexto.Dialogos().LiberaDesconto(p).ok)
        return true;
    MensagemOK(u"Autenticação inválida!"_s);
    return false;
}

// The number is taken once, before the dialogs, and that same number is cancelled at the end.
// Stopping at the confirmation or at the release leaves the delivery untouched.
void Tfrmconsimediata::btnCancelarClick()
{
    const int codent = entregaAtual();
    if (codent <= 0 || !MensagemSimNaoComTitulo(u"Tem certeza que Deseja Cancelar a  Entrega?"_s, u"Confirmação"_s))
        return;
    // Administrators and holders of "Cancelar Entrega Imediata" pass.
    if (!autorizar(u"Cancelar Entrega"_s, expedicao::DireitoDeCancelarEntrega))
        return;
    try {
        expedicao::CancelarEntregaImediata(m_contexto.DM().Conexao(), codent);
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    MostraMensagem(u"Entrega Cancelada com Sucesso!!!"_s);
    // The button is visible on the list tab alone, so this reads the list again and shows the new
    // state of the delivery. After an error the method has already returned and the grid is
    // unchanged.
    Consultar();
}

// Same steps as the cancelling: current delivery, confirmation, release under its own right, then
// the action. Nothing is queried again, as no row of the list is altered here.
void Tfrmconsimediata::btnImprimirClick()
{
    const int codent = entregaAtual();
    if (codent <= 0 || !MensagemSimNaoComTitulo(u"Tem certeza que imprimir a 2ª via da  Entrega?"_s, u"Confirmação"_s))
        return;
    if (!autorizar(u"Imprimir 2a. via da Entrega"_s, expedicao::DireitoDeReimprimirEntrega))
        return;
    try {
        Tf_relatorio(m_contexto).ImprimirEntrega(2, codent);
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

void Tfrmconsimediata::Planilha()
{
    // Hands over the grid of the active tab as it was last filled, without a new query. On the
    // list tab that is the upper grid, not the items.
    m_contexto.Dialogos().ParaExcel(*grades[abas->currentIndex()]);
}

} // namespace vx::sales
