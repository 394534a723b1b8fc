/*
 * Handles the receiving, dispatch and consultation of boxes by lot, one tab each. The first two
 * tabs share their code: caixaDaAba turns the typed fields into a box, acrescentar adds it to the
 * tab's list, and mostrar redraws grid and totals; the boxes are recorded only by Receber or
 * Enviar. The consult tab fills m_consulta, from which Baixar and the two lists by lot take the
 * current row. All tabs share the last product read (m_produtoAtual with its description and
 * cost), so code that relies on it must check that it belongs to its own tab.
 */
#include "stock/forms/Tf_lotes.h"

#include "core/report/DisplayList.h"
#include "core/report/Report.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/util/Exibicao.h"
#include "stock/forms/TF_ConfEmailLotes.h"
#include "stock/inventory/RelacaoDosEnviados.h"

#include "core/dm/TDM.h"
#include "registers/customers/FormatarValorEdit.h"
#include "stock/products/ListasDoEstoque.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TeclasDaTela.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/SystemInfo.h"
#include "core/util/VendrixHome.h"
#include "stock/forms/CamposDeCodigo.h"
#include "stock/forms/CamposDoEstoque.h"
#include "stock/inventory/ImpressosDaConsulta.h"
#include "stock/inventory/TextoDoEstoque.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

// The product lookup shared by the three product fields. The second and third lists pair up by
// position: each column of the table with its heading.
const DefinicaoDoCampo Produto{u"t_itens"_s,
                               {u"deitem"_s, u"mrcitem"_s, u"undven"_s, u"barcodeit"_s, u"cditem"_s},
                               {u"Descrição"_s, u"Marca"_s, u"UND"_s, u"Código de Barras"_s, u"Código"_s},
                               u"cditem"_s, QString(), QString(), QString(), true, false};

// Gives no value for blank text, for anything but a whole number and for one beyond 64 bits, so
// the caller can tell these from a typed 0. "12" gives 12; "12,5" gives nothing.
std::optional<qint64> inteiroDigitado(const QLineEdit *e)
{
    bool ok = false;
    const qint64 n = e->text().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

const QString SomenteNumeros = u"\rInforme somente números!"_s;

// The "F2" beside a code field: the same lookup as the key. It takes no
// focus, so the field is not left (and checked) before the lookup opens.
QPushButton *BotaoDePesquisa(QWidget *dono, const char *nome)
{
    auto *b = new QPushButton(u"F2"_s, dono);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

// Builds the receive tab or the dispatch tab and hands back pointers to its widgets, which belong
// to the page through Qt. The page is not yet in the tab bar: showEvent adds or hides it. m_campos
// must exist before the call, as the product field is bound to it here.
AbaDeCaixas Tf_lotes::montarAba(const QString &titulo, bool recebimento)
{
    AbaDeCaixas a;
    a.pagina = new QWidget(this);
    a.pagina->setObjectName(titulo);
    auto *v = new QVBoxLayout(a.pagina);
    auto *g = new QGridLayout;
    // The object names differ by this suffix, as in "edtLoteRec" and "edtLoteEnv", so the same
    // field can be told apart in the two tabs.
    const QString sufixo = recebimento ? u"Rec"_s : u"Env"_s;
    // Takes the pointer by reference, so the field created lands in the member of a. The label
    // goes in the given column and the field in the next one.
    const auto campo = [&](QLineEdit *&e, const QString &nome, const QString &rotulo, int linha, int coluna) {
        e = new QLineEdit(a.pagina);
        e->setObjectName(nome);
        g->addWidget(new QLabel(rotulo, a.pagina), linha, coluna);
        g->addWidget(e, linha, coluna + 1);
    };
    campo(a.produto, u"edtProduto"_s + sufixo, u"Produto:"_s, 0, 0);
    a.pesquisar = BotaoDePesquisa(a.pagina, recebimento ? "btnPesqProdRec" : "btnPesqProdEnv");
    g->addWidget(a.pesquisar, 0, 2);
    a.descricao = new QLabel(u"..."_s, a.pagina);
    a.descricao->setObjectName(u"stProduto"_s + sufixo);
    g->addWidget(a.descricao, 0, 3, 1, 3);
    campo(a.unidades, u"edtUnidades"_s + sufixo, u"Unidades:"_s, 1, 0);
    campo(a.caixa, u"edtCaixa"_s + sufixo, u"Caixa:"_s, 1, 2);
    campo(a.lote, u"edtLote"_s + sufixo, u"Lote:"_s, 1, 4);
    a.fabricacao = new QDateEdit(a.pagina);
    a.validade = new QDateEdit(a.pagina);
    a.fabricacao->setObjectName(recebimento ? u"dtFabricacao"_s : u"dtFabricEnv"_s);
    a.validade->setObjectName(recebimento ? u"dtValidade"_s : u"dtValidEnv"_s);
    for (QDateEdit *d : {a.fabricacao, a.validade}) {
        d->setDisplayFormat(u"dd/MM/yyyy"_s);
        d->setCalendarPopup(true);
    }
    g->addWidget(new QLabel(u"Fabricação:"_s, a.pagina), 2, 0);
    g->addWidget(a.fabricacao, 2, 1);
    g->addWidget(new QLabel(u"Validade:"_s, a.pagina), 2, 2);
    g->addWidget(a.validade, 2, 3);
    campo(a.preco, u"edtPreco"_s + sufixo, u"Preço:"_s, 3, 0);
    campo(a.peso, u"edtPeso"_s + sufixo, u"Peso:"_s, 3, 2);
    a.adicionar = new QPushButton(u"+"_s, a.pagina);
    a.adicionar->setObjectName(u"btnAdd"_s + sufixo);
    a.adicionar->setAutoDefault(false);
    g->addWidget(a.adicionar, 3, 5);
    v->addLayout(g);
    // The order of these titles is the order of the cells in mostrar.
    a.grade = GradeDoEstoque(a.pagina, recebimento ? "dbgReceber" : "DBGrid1",
                             {u"Código"_s, u"Descrição"_s, u"Lote"_s, u"Fabricação"_s, u"Validade"_s, u"Unidades"_s,
                              u"Caixa"_s, u"Peso"_s, u"Preço"_s, u"Total"_s, u"Obs"_s},
                             1);
    a.grade->installEventFilter(this);
    v->addWidget(a.grade, 1);
    auto *b = new QHBoxLayout;
    a.excluir = BotaoNaBarra(a.pagina, b, recebimento ? "btnExcluirItem" : "btnExcluirItemEnv", u"-"_s);
    a.excluir->setToolTip(u"Excluir Item selecionado"_s);
    b->addWidget(new QLabel(u"Peso Total:"_s, a.pagina));
    a.pesoTotal = Nomeado<QLabel>(a.pagina, recebimento ? "lbPesoTotalRec" : "lbPesoTotalEnv");
    b->addWidget(a.pesoTotal);
    b->addWidget(new QLabel(u"Preço Total: R$"_s, a.pagina));
    a.precoTotal = Nomeado<QLabel>(a.pagina, recebimento ? "lbPrecoTotalRec" : "lbPrecoTotalEnv");
    b->addWidget(a.precoTotal);
    b->addStretch();
    // Each tab creates one button that the other lacks, so both members are set only after both
    // tabs have been built; the constructor connects them later.
    if (recebimento)
        btnLerArquivo = BotaoNaBarra(a.pagina, b, "btnLerArquivo", u"&Ler Arquivo"_s);
    else
        btnConfEmail = BotaoNaBarra(a.pagina, b, "btnConfEmail", u"Configurar E-mail"_s);
    a.cancelar = BotaoNaBarra(a.pagina, b, recebimento ? "btnCancelar" : "btnCancEnv",
                       recebimento ? u"&Cancelar"_s : u"Cancelar"_s);
    a.confirmar = BotaoNaBarra(a.pagina, b, recebimento ? "btnReceber" : "btnEnviar",
                        recebimento ? u"&Receber"_s : u"Enviar"_s);
    v->addLayout(b);
    m_campos->Ligar(a.produto, nullptr, Produto);
    auto &teclas = ui::TeclasDaTela::de(this);
    teclas.enterAvanca({a.produto, a.unidades, a.caixa, a.lote, a.fabricacao, a.validade, a.preco, a.peso});
    for (QLineEdit *e : {a.produto, a.unidades, a.caixa, a.lote, a.preco, a.peso})
        teclas.decimal(e, SomenteNumeros);
    return a;
}

Tf_lotes::Tf_lotes(shell::IContextoDoMenu &contexto, QWidget *parent) : QWidget(parent), m_contexto(contexto)
{
    setObjectName(u"Tf_lotes"_s);
    setWindowTitle(u"Controle de Lotes"_s);
    m_campos = new CamposDeCodigo(contexto, this);
    auto *v = new QVBoxLayout(this);
    LbTitulo = Nomeado<QLabel>(this, "LbTitulo");
    LbTitulo->setAlignment(Qt::AlignCenter);
    v->addWidget(LbTitulo);
    abas = Nomeado<QTabWidget>(this, "abas");
    abas->setTabPosition(QTabWidget::South);
    v->addWidget(abas, 1);
    receber = montarAba(u"Receber"_s, true);
    enviar = montarAba(u"Enviar"_s, false);

    paginaConsultar = new QWidget(this);
    paginaConsultar->setObjectName(u"Consultar"_s);
    auto *c = new QVBoxLayout(paginaConsultar);
    auto *f1 = new QHBoxLayout, *f2 = new QHBoxLayout, *f3 = new QHBoxLayout;
    edtProdCons = CampoDoFiltro(paginaConsultar, f1, "edtProdCons", u"Produto:"_s, false, this);
    btnPesqProdCons = BotaoDePesquisa(paginaConsultar, "btnPesqProdCons");
    f1->addWidget(btnPesqProdCons);
    Prodini = CampoDoFiltro(paginaConsultar, f1, "Prodini", u"Fabricação:"_s, true, this);
    Prodfin = CampoDoFiltro(paginaConsultar, f1, "Prodfin", u"e"_s, true, this);
    edtUnidConsIni = CampoDoFiltro(paginaConsultar, f1, "edtUnidConsIni", u"Unidades >="_s, false, this);
    edtUnidConsFin = CampoDoFiltro(paginaConsultar, f1, "edtUnidConsFin", u"e <="_s, false, this);
    edtLoteCons = CampoDoFiltro(paginaConsultar, f2, "edtLoteCons", u"Lote:"_s, false, this);
    ValIni = CampoDoFiltro(paginaConsultar, f2, "ValIni", u"Validade:"_s, true, this);
    ValFin = CampoDoFiltro(paginaConsultar, f2, "ValFin", u"e"_s, true, this);
    edtCxCons = CampoDoFiltro(paginaConsultar, f2, "edtCxCons", u"Caixa:"_s, false, this);
    edtPedido = CampoDoFiltro(paginaConsultar, f2, "edtPedido", u"Pedido:"_s, false, this);
    edtCliente = CampoDoFiltro(paginaConsultar, f3, "edtCliente", u"Cliente:"_s, false, this);
    btnPesqCliente = BotaoDePesquisa(paginaConsultar, "btnPesqCliente");
    f3->addWidget(btnPesqCliente);
    ChegIni = CampoDoFiltro(paginaConsultar, f3, "ChegIni", u"Chegada:"_s, true, this);
    ChegFin = CampoDoFiltro(paginaConsultar, f3, "ChegFin", u"e"_s, true, this);
    edtini = CampoDoFiltro(paginaConsultar, f3, "edtini", u"Período:"_s, true, this);
    edtfin = CampoDoFiltro(paginaConsultar, f3, "edtfin", u"e"_s, true, this);
    f3->addWidget(new QLabel(u"ST"_s, paginaConsultar));
    cbStatus = Nomeado<QComboBox>(paginaConsultar, "cbStatus");
    cbStatus->addItems({QString(), u"E"_s, u"N"_s});
    f3->addWidget(cbStatus);
    btnConsultar = BotaoNaBarra(paginaConsultar, f3, "btnConsultar", u"Consultar"_s);
    for (QBoxLayout *l : {f1, f2, f3})
        c->addLayout(l);
    DBGrid2 = GradeDoEstoque(paginaConsultar, "DBGrid2",
                             {u"Chegada"_s, u"Código"_s, u"Descrição"_s, u"Lote"_s, u"Fabricação"_s, u"Validade"_s,
                              u"Caixa"_s, u"Peso"_s, u"Preço"_s, u"Total"_s, u"Obs"_s, u"NRLAN"_s, u"Entregue"_s},
                             2);
    // The boxes already taken are blue (`mostrarConsulta`); the selection
    // stands out from them in navy with white letters.
    CoresDaSelecao(DBGrid2, QColor(0, 0, 128), Qt::white);
    c->addWidget(DBGrid2, 1);
    auto *b = new QHBoxLayout;
    lbtotalpeso = Nomeado<QLabel>(paginaConsultar, "lbtotalpeso");
    lbprecoTotal = Nomeado<QLabel>(paginaConsultar, "lbprecoTotal");
    lbcli = Nomeado<QLabel>(paginaConsultar, "lbcli");
    lbcli->setText(u".:"_s);
    b->addWidget(new QLabel(u"Peso Total:"_s, paginaConsultar));
    b->addWidget(lbtotalpeso);
    b->addWidget(new QLabel(u"Preço Total: R$"_s, paginaConsultar));
    b->addWidget(lbprecoTotal);
    b->addWidget(lbcli, 1);
    btnBaixar = BotaoNaBarra(paginaConsultar, b, "btnBaixar", u"Baixar"_s);
    btnPedidos = BotaoNaBarra(paginaConsultar, b, "btnPedidos", u"&Pedidos"_s);
    btnClientes = BotaoNaBarra(paginaConsultar, b, "btnClientes", u"&Clientes"_s);
    c->addLayout(b);
    m_campos->Ligar(edtProdCons, nullptr, Produto);
    m_campos->Ligar(edtCliente, nullptr,
                    DefinicaoDoCampo{u"t_cli"_s,
                                     {u"decli"_s, u"endcli"_s, u"numcli"_s, u"baicli"_s, u"fonecli"_s, u"cdcli"_s},
                                     {u"Cliente"_s, u"Endereço"_s, u"Numcli"_s, u"Bairro"_s, u"Telefone"_s,
                                      u"Código"_s},
                                     u"cdcli"_s, QString(), QString(), QString(), true, false});

    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    btnSair = BotaoNaBarra(this, rodape, "btnSair", u"&Sair"_s);
    v->addLayout(rodape);

    // a points to a member of the window and is captured by value, so the handlers stay valid
    // after the loop ends.
    for (AbaDeCaixas *a : {&receber, &enviar}) {
        connect(a->produto, &QLineEdit::editingFinished, this, [this, a] { produtoDigitado(*a); });
        connect(a->excluir, &QPushButton::clicked, this, [this, a] { excluir(*a); });
        connect(a->pesquisar, &QPushButton::clicked, this, [this, a] { m_campos->Pesquisar(a->produto); });
        connect(a->cancelar, &QPushButton::clicked, this, [this, a] { cancelar(*a); });
        for (QLineEdit *e : {a->preco, a->peso})
            connect(e, &QLineEdit::editingFinished, this, [e] { e->setText(registers::FormatarValorEdit(e->text())); });
    }
    connect(edtProdCons, &QLineEdit::editingFinished, this, [this] { produtoDaConsultaDigitado(); });
    connect(edtCliente, &QLineEdit::editingFinished, this, [this] { clienteDaConsultaDigitado(); });
    connect(receber.adicionar, &QPushButton::clicked, this, [this] { AdicionarRecebida(); });
    connect(enviar.adicionar, &QPushButton::clicked, this, [this] { AdicionarEnvio(); });
    connect(receber.confirmar, &QPushButton::clicked, this, [this] { Receber(); });
    connect(enviar.confirmar, &QPushButton::clicked, this, [this] { Enviar(); });
    connect(btnLerArquivo, &QPushButton::clicked, this, [this] {
        // Only the answer 1 goes on to the file dialog, and an empty path means that it was
        // cancelled.
        if (MensagemSimNaoComTitulo(u"Tem certeza que Deseja continuar a importação ?"_s, u"Confirmação"_s) != 1)
            return;
        const QString arquivo =
            QFileDialog::getOpenFileName(this, u"Selecione o arquivo para a importação"_s, VendrixHome::path(),
                                         u"Arquivos CSV (*.CSV *.csv)"_s);
        if (!arquivo.isEmpty())
            LerArquivo(arquivo);
    });
    connect(btnPesqProdCons, &QPushButton::clicked, this, [this] { m_campos->Pesquisar(edtProdCons); });
    connect(btnPesqCliente, &QPushButton::clicked, this, [this] { m_campos->Pesquisar(edtCliente); });
    connect(btnConsultar, &QPushButton::clicked, this, [this] { ExecutarConsulta(); });
    connect(btnBaixar, &QPushButton::clicked, this, [this] { Baixar(); });
    connect(DBGrid2, &QTableWidget::currentCellChanged, this, [this] { linhaDaConsulta(); });
    // Opens the orders or the customers of the current row's lot. Without a valid row the lot text
    // stays blank, and execute then opens an empty list without asking the database.
    const auto listaDoLote = [this](bool pedidos) {
        const int r = DBGrid2->currentRow();
        const CaixaRecebida x = r >= 0 && r < m_consulta.size() ? m_consulta.at(r) : CaixaRecebida{};
        const QString lote = r >= 0 && r < m_consulta.size() ? QString::number(x.lote) : QString();
        if (pedidos) {
            TF_PedidosDoLote d(m_contexto, this);
            d.execute(lote, x.deitem, x.cditem);
        } else {
            TF_ClientesDoLote d(m_contexto, this);
            d.execute(lote, x.deitem, x.cditem);
        }
    };
    connect(btnPedidos, &QPushButton::clicked, this, [listaDoLote] { listaDoLote(true); });
    connect(btnClientes, &QPushButton::clicked, this, [listaDoLote] { listaDoLote(false); });
    connect(abas, &QTabWidget::currentChanged, this, [this](int i) { abaMudou(i); });
    connect(btnSair, &QPushButton::clicked, this, [this] { close(); });
    connect(btnConfEmail, &QPushButton::clicked, this, [this] {
        TF_ConfEmailLotes d(m_contexto, this);
        d.exec();
    });
    auto &teclas = ui::TeclasDaTela::de(this);
    teclas.enterAvanca({edtProdCons, Prodini, Prodfin, edtUnidConsIni, edtUnidConsFin, edtLoteCons, ValIni, ValFin,
                        edtCxCons, edtPedido, edtCliente, ChegIni, ChegFin, edtini, edtfin, cbStatus});
    for (QLineEdit *e : {edtProdCons, edtUnidConsIni, edtUnidConsFin, edtLoteCons, edtCxCons, edtPedido, edtCliente})
        teclas.decimal(e, SomenteNumeros);
    FundoDoTema(this, contexto);
    FundoSecundarioDoTema(LbTitulo, contexto);
    AplicaEstiloNasGrades(this);
}

void Tf_lotes::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The consult tab is added in all cases, so a count above zero means that the window was set
    // up before; showing it again then keeps the boxes and the fields.
    if (!ui::AberturaDaJanela(event) || abas->count() > 0)
        return;
    // A tab without its menu item is left out. Its page is still a child of this window and would
    // be drawn over it if it were not hidden.
    if (m_contexto.ItemVisivel(u"LotesReceber1"_s))
        abas->addTab(receber.pagina, u"Receber"_s);
    else
        receber.pagina->hide();
    if (m_contexto.ItemVisivel(u"LotesEnviar1"_s))
        abas->addTab(enviar.pagina, u"Enviar"_s);
    else
        enviar.pagina->hide();
    abas->addTab(paginaConsultar, u"Consultar"_s);
    btnBaixar->setEnabled(m_contexto.ItemHabilitado(u"EstoqueBaixarCXnoControleLotes"_s));
    try {
        // Kept for contextoDoLote, which passes it on with each recording. A failed read is shown
        // and the window still opens.
        m_proprio = ClienteDaEmpresa(m_contexto.DM().Conexao(), m_contexto.EmpresaAtual().DEEMP());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    limparCampos();
    const QDate hoje = m_contexto.Relogio().today();
    for (QDateEdit *d : {receber.fabricacao, receber.validade, enviar.fabricacao, enviar.validade})
        d->setDate(hoje);
    for (AbaDeCaixas *a : {&receber, &enviar}) {
        a->caixas.clear();
        mostrar(*a);
    }
    abas->setCurrentIndex(0);
    // setCurrentIndex(0) emits nothing when the first tab is already current, so the title and the
    // focus are set by hand.
    abaMudou(0);
}

void Tf_lotes::abaMudou(int i)
{
    // Compared by page and not by number, since the numbers shift when a tab is left out: without
    // the receive tab, the dispatch tab is number 0.
    QWidget *p = abas->widget(i);
    if (p == receber.pagina) {
        LbTitulo->setText(u"Controle de Lotes - Receber"_s);
        receber.produto->setFocus();
    } else if (p == enviar.pagina) {
        LbTitulo->setText(u"Controle de Lotes - Enviar"_s);
        enviar.produto->setFocus();
    } else {
        LbTitulo->setText(u"Controle de Lotes - Consultar"_s);
        edtProdCons->setFocus();
    }
}

bool Tf_lotes::eventFilter(QObject *watched, QEvent *event)
{
    // Delete removes the current box when pressed; F2 acts below on release. Both return true, so
    // the grid does not get the key.
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        for (AbaDeCaixas *a : {&receber, &enviar})
            if (watched == a->grade && k->key() == Qt::Key_Delete) {
                excluir(*a);
                return true;
            }
    }
    // F2 in a boxes grid looks up the product of its tab.
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2)
        for (AbaDeCaixas *a : {&receber, &enviar})
            if (watched == a->grade) {
                m_campos->Pesquisar(a->produto);
                return true;
            }
    return QWidget::eventFilter(watched, event);
}

void Tf_lotes::produtoNaoEncontrado(AbaDeCaixas &a)
{
    MensagemOK(u"Item não encontrado!"_s);
    a.descricao->setText(u"..."_s);
    a.produto->setFocus();
}

// Reads a product into the three shared members. m_produtoAtual goes to 0 first and stays there
// when the code is not a number, is not found or the read fails. The description and the cost then
// keep their old values, so a caller must test m_produtoAtual before using them.
void Tf_lotes::lerProduto(const QString &codigoDigitado)
{
    m_produtoAtual = 0;
    bool ok = false;
    const qint64 codigo = codigoDigitado.toLongLong(&ok);
    if (!ok)
        return;
    try {
        if (const std::optional<ProdutoComCusto> p = ListasDoEstoque(m_contexto.DM().Conexao())
                                                         .ProdutoDaEmpresa(codigo, std::max(1, m_contexto.Sessao().matriz))) {
            m_produtoAtual = p->codigo;
            m_descricaoAtual = p->descricao;
            m_custoAtual = p->custo;
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Runs when a product code is left in the receive or dispatch tab, and fills in the description
// and, as the proposed price, the product's cost. Blank text changes nothing. It returns true only
// when a product is in place.
bool Tf_lotes::produtoDigitado(AbaDeCaixas &a)
{
    const QString t = a.produto->text().trimmed();
    if (t.isEmpty())
        return false;
    // Units and box number go away even when the code is unchanged.
    a.unidades->clear();
    a.caixa->clear();
    // The comparison is by text. With product 15 current, "15" skips the query and keeps the lot
    // and weight typed; "16" clears the fields of both tabs and reads the product.
    if (t != QString::number(m_produtoAtual)) {
        limparCampos();
        lerProduto(t);
    }
    if (m_produtoAtual <= 0) {
        produtoNaoEncontrado(a);
        return false;
    }
    a.descricao->setText(m_descricaoAtual);
    a.preco->setText(texto::dinheiro(m_custoAtual));
    return true;
}

// Checks the product of the consult tab and makes it the shared one. The receive and dispatch
// fields are not touched, which is why caixaDaAba compares the codes again. A code that is not
// found leaves the previous product in place.
void Tf_lotes::produtoDaConsultaDigitado()
{
    const QString t = edtProdCons->text().trimmed();
    if (t.isEmpty() || t == QString::number(m_produtoAtual))
        return;
    bool ok = false;
    const qint64 codigo = t.toLongLong(&ok);
    std::optional<ProdutoComCusto> p;
    if (ok && codigo > 0) {
        try {
            p = ListasDoEstoque(m_contexto.DM().Conexao()).ProdutoDaEmpresa(codigo, std::max(1, m_contexto.Sessao().matriz));
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    }
    if (!p) {
        MensagemOK(u"Item não encontrado!"_s);
        edtProdCons->setFocus();
        return;
    }
    m_produtoAtual = p->codigo;
    m_descricaoAtual = p->descricao;
    m_custoAtual = p->custo;
}

// Only tells the user whether the customer exists. Nothing is stored, and ExecutarConsulta takes
// the code from the field itself.
void Tf_lotes::clienteDaConsultaDigitado()
{
    const QString t = edtCliente->text().trimmed();
    if (t.isEmpty())
        return;
    bool ok = false;
    const qint64 codigo = t.toLongLong(&ok);
    bool existe = false;
    if (ok && codigo > 0) {
        try {
            existe = ListasDoEstoque(m_contexto.DM().Conexao()).ExisteCliente(codigo);
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    }
    if (!existe) {
        MensagemOK(u"Cliente não encontrado!"_s);
        edtCliente->setFocus();
    }
}

// Turns the fields of a tab into a box. When it gives nothing back the user has already been told
// why, so the callers just return. envio makes the box number required and shortens the
// description to 20 characters instead of 120.
std::optional<CaixaDoLote> Tf_lotes::caixaDaAba(AbaDeCaixas &a, bool envio)
{
    const auto falha = [] {
        MensagemOK(u"Falha ao adicionar este registro."_s);
        return std::nullopt;
    };
    // The consult tab may have read another product since this tab's was
    // left: the row takes this tab's product, and keeps what was typed for it.
    const QString produto = a.produto->text().trimmed();
    // When the shared product belongs to another tab, only the product is read again.
    // produtoDigitado is not used, as it would clear the units and the box number just typed.
    if (m_produtoAtual <= 0 || produto != QString::number(m_produtoAtual)) {
        lerProduto(produto);
        if (m_produtoAtual <= 0) {
            produtoNaoEncontrado(a);
            return std::nullopt;
        }
        a.descricao->setText(m_descricaoAtual);
    }
    CaixaDoLote x;
    x.cditem = m_produtoAtual;
    x.deitem = m_descricaoAtual.left(envio ? 20 : 120);
    const auto unidades = NumeroDigitado(a.unidades->text());
    const auto preco = NumeroDigitado(a.preco->text());
    const auto peso = NumeroDigitado(a.peso->text());
    if (!unidades || !preco || !peso)
        return falha();
    x.unidades = *unidades;
    x.preco = *preco;
    x.peso = *peso;
    // For a receipt a blank box number is accepted and x.caixa keeps its initial value, while a
    // text such as "A1" is refused. For a dispatch both are refused.
    if (envio || !a.caixa->text().trimmed().isEmpty()) {
        const auto n = inteiroDigitado(a.caixa);
        if (!n)
            return falha();
        x.caixa = *n;
    }
    if (!a.lote->text().trimmed().isEmpty()) {
        const auto n = inteiroDigitado(a.lote);
        if (!n)
            return falha();
        x.lote = *n;
    }
    x.fabricacao = a.fabricacao->date().startOfDay();
    x.validade = a.validade->date().startOfDay();
    return x;
}

void Tf_lotes::AdicionarRecebida()
{
    AbaDeCaixas &a = receber;
    if (a.produto->text().trimmed().isEmpty()) {
        MensagemOK(u"Informe o Produto"_s);
        a.produto->setFocus();
        return;
    }
    if (a.unidades->text().trimmed().isEmpty()) {
        MensagemOK(u"Informe a quantidade de unidades"_s);
        a.unidades->setFocus();
        return;
    }
    const auto x = caixaDaAba(a, false);
    if (!x)
        return;
    // Only a box with both its number and its lot can be told apart.
    acrescentar(a, *x, !a.caixa->text().trimmed().isEmpty() && !a.lote->text().trimmed().isEmpty());
}

void Tf_lotes::AdicionarEnvio()
{
    AbaDeCaixas &a = enviar;
    // Checked in this order, and the first blank field gets the message and the focus. The box
    // number is not listed, since caixaDaAba refuses it when blank.
    const std::pair<QLineEdit *, QString> exigidos[] = {{a.produto, u"Informe o Produto"_s},
                                                        {a.lote, u"Informe o Lote Produto"_s},
                                                        {a.unidades, u"Informe a quantidade de unidades"_s}};
    for (const auto &[campo, mensagem] : exigidos)
        if (campo->text().trimmed().isEmpty()) {
            MensagemOK(mensagem);
            campo->setFocus();
            return;
        }
    const auto x = caixaDaAba(a, true);
    if (!x)
        return;
    acrescentar(a, *x, true);
}

// Adds the box unless the check is asked for and MesmaCaixa finds it in the list, in which case
// the fields stay for correction. After adding, units and weight go back to zero while product,
// lot, price and dates remain for the next box.
void Tf_lotes::acrescentar(AbaDeCaixas &a, const CaixaDoLote &x, bool conferirRepetida)
{
    if (conferirRepetida)
        for (const CaixaDoLote &y : std::as_const(a.caixas))
            if (MesmaCaixa(x, y)) {
                MensagemOK(MensagemDeCaixaRepetida);
                return;
            }
    a.caixas << x;
    mostrar(a);
    a.unidades->setText(u"0,00"_s);
    a.peso->setText(u"0,00"_s);
    a.produto->setFocus();
}

void Tf_lotes::mostrar(AbaDeCaixas &a)
{
    // Dropping to no rows first discards all the old cells, and with them the current row; excluir
    // therefore picks a new one after calling this.
    a.grade->setRowCount(0);
    a.grade->setRowCount(int(a.caixas.size()));
    // A received box shows its numbers as ",0.00###"; one to dispatch as
    // plain numbers.
    const int minimo = &a == &receber ? 2 : 0;
    // minimo was chosen by comparing addresses, so this method has to be given the member receber
    // or enviar and never a copy.
    const auto numero = [minimo](Currency v) { return NumeroExibido(v, 4, minimo); };
    Currency unidades, total;
    for (int r = 0; r < a.caixas.size(); ++r) {
        const CaixaDoLote &x = a.caixas.at(r);
        // A weight of zero is shown as a blank cell. The totals below come from the boxes, not
        // from the cells, so this changes no sum.
        const QStringList t{QString::number(x.cditem), x.deitem,
                            QString::number(x.lote),   DiaLongo(x.fabricacao),
                            DiaLongo(x.validade),      numero(x.unidades),
                            QString::number(x.caixa),  x.peso.isZero() ? QString() : numero(x.peso),
                            numero(x.preco),           texto::dinheiro(x.total()),
                            x.obs};
        for (int c = 0; c < t.size(); ++c)
            a.grade->setItem(r, c, new QTableWidgetItem(t.at(c)));
        unidades += x.unidades;
        total += x.total();
    }
    // ",0.00##": two decimals at least, four at most.
    const QString quatro = texto::quantidade(unidades, 4);
    const qsizetype virgula = quatro.indexOf(u',');
    // Counts the characters from the comma on. "12,345" has 4, more than a comma and two decimals,
    // so it is kept; "12,3" has 2 and goes through dinheiro.
    a.pesoTotal->setText(virgula >= 0 && quatro.size() - virgula > 3 ? quatro : texto::dinheiro(unidades));
    a.precoTotal->setText(texto::dinheiro(total));
}

void Tf_lotes::excluir(AbaDeCaixas &a)
{
    const int r = a.grade->currentRow();
    if (r < 0 || r >= a.caixas.size())
        return;
    const qint64 codigo = a.caixas.at(r).cditem;
    a.caixas.removeAt(r);
    mostrar(a);
    // With one box left it becomes current; with none, row -1 leaves the grid without a current
    // row.
    if (a.caixas.size() < 2) {
        a.grade->setCurrentCell(a.caixas.isEmpty() ? -1 : 0, 0);
        return;
    }
    // The first box whose product code is one below the deleted one is preferred: after deleting a
    // box of product 15, the first of product 14 becomes current.
    for (int n = 0; n < a.caixas.size(); ++n)
        if (a.caixas.at(n).cditem == codigo - 1) {
            a.grade->setCurrentCell(n, 0);
            return;
        }
    // Otherwise the row that followed the deleted one (the one before it
    // when the last went): the grid never stays without a current row while
    // it holds rows, or Delete and the button would do nothing.
    a.grade->setCurrentCell(std::min(r, int(a.caixas.size()) - 1), 0);
}

// Empties the entry fields of both tabs at once, whichever tab asks. Product, description, dates
// and the lists of boxes are left to the caller.
void Tf_lotes::limparCampos()
{
    for (AbaDeCaixas *a : {&receber, &enviar}) {
        a->unidades->clear();
        a->caixa->clear();
        a->lote->clear();
        a->preco->setText(u"0,00"_s);
        a->peso->setText(u"0,00"_s);
    }
}

// Throws away the boxes of this tab only, though the entry fields are emptied in both.
void Tf_lotes::cancelar(AbaDeCaixas &a)
{
    a.produto->clear();
    a.descricao->setText(u"..."_s);
    limparCampos();
    a.caixas.clear();
    mostrar(a);
    a.produto->setFocus();
}

// Opens the user confirmation and returns whether it was granted; any result other than ok ends in
// the message.
bool Tf_lotes::confirmarUsuario()
{
    shell::PedidoDeLiberacao p;
    p.modo = 12;
    p.titulo = u"Confirmação do Usuário"_s;
    p.esconderInformado = true;
    p.larguraDosCampos = 180;
    if (m_contexto.Dialogos().LiberaDesconto(p).ok)
        return true;
    MensagemOK(u"\nSeu usuário ou senha estão incorretos!"_s);
    return false;
}

// Gathers who, where and for which company a recording is made. It is built anew for each call, so
// it follows the session's current company, user and working date; only the own customer comes
// from what showEvent read.
ContextoDoLote Tf_lotes::contextoDoLote() const
{
    ContextoDoLote c;
    c.empresa = m_contexto.EmpresaAtual().CDEMP();
    c.matriz = std::max(1, m_contexto.Sessao().matriz);
    c.usuario = m_contexto.UsuarioAtual().CDUSU();
    c.conferente = m_contexto.UsuarioAtual().CODIGO();
    c.clienteProprio = m_proprio.cdcli;
    c.empresaDoClienteProprio = m_proprio.cdemp;
    c.ip = IpLocal();
    c.dataDeTrabalho = m_contexto.Sessao().dataDeTrabalho;
    return c;
}

void Tf_lotes::avisarConfirmacao(const ConfirmacaoDoLote &r)
{
    for (const QString &m : r.mensagens())
        MensagemOK(m);
}

void Tf_lotes::Receber()
{
    // The empty list is tested first, so the user is not asked to confirm when there is nothing to
    // record.
    if (receber.caixas.isEmpty() || !confirmarUsuario())
        return;
    try {
        const ConfirmacaoDoLote r =
            GravarRecebimento(m_contexto.DM().Conexao(), receber.caixas, contextoDoLote(), m_contexto.Relogio());
        avisarConfirmacao(r);
    } catch (const Error &e) {
        // Nothing was written: the boxes stay on the grid for another try.
        MensagemDoErro(e);
        return;
    }
    limparCampos();
    receber.caixas.clear();
    mostrar(receber);
}

// Records the dispatch, writes its file, offers to mail it and shows the report, in that order. An
// error in the first two steps ends the method with the grid unchanged; a failed mail ends it
// before the report; a failed report is shown and the dispatch is still concluded and cleared.
void Tf_lotes::Enviar()
{
    if (enviar.caixas.isEmpty() || !confirmarUsuario())
        return;
    const QList<CaixaDoLote> caixas = enviar.caixas;
    ConfirmacaoDoLote r;
    try {
        r = GravarEnvio(m_contexto.DM().Conexao(), caixas, contextoDoLote(), m_contexto.Relogio());
        // The boxes sent before are told as the recording finds them, before
        // the file, the mail question and the printout.
        for (const QString &recusa : std::as_const(r.recusas))
            MensagemOK(recusa);
        m_arquivo = GerarArquivoDoLote(caixas, VendrixHome::path(), m_contexto.Relogio().now());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (MensagemSimNao(u"Enviar o lote gerado por email?"_s) == 1) {
        QInputDialog d(this);
        d.setObjectName(u"EmailDeDestino"_s);
        d.setWindowTitle(u"Enviar Email"_s);
        d.setLabelText(u"Email de destino"_s);
        // Cancelling or giving an address that is not valid skips the mail without a message and
        // goes on to the report.
        if (d.exec() == QDialog::Accepted && DestinoDoLoteValido(d.textValue())) {
            try {
                EnviarEmailDoLote(d.textValue(), m_contexto.UsuarioAtual().DEUSU(), m_arquivo);
                MostraMensagem(u"Email enviado com sucesso!"_s, u"Confirmação"_s);
            } catch (const Error &e) {
                // The boxes and the file are written; the grid stays as it is.
                MostraMensagem(u"Erro ao enviar e-mail.\n"_s + e.message(), u"Aviso"_s);
                MensagemOK(MensagemDeLoteConcluido);
                return;
            }
        }
    }
    // The boxes are recorded by now, so an error of the report is only shown and does not keep
    // them on the grid.
    try {
        m_contexto.Dialogos().Visualizar(
            RelacaoDosEnviados(caixas, m_contexto.Relogio().now(), m_contexto.UsuarioAtual().CDUSU())->build(),
            u"Relatório..."_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    MensagemOK(MensagemDeLoteConcluido);
    limparCampos();
    enviar.caixas.clear();
    mostrar(enviar);
}

// Adds the boxes of a CSV file to the receive tab; nothing is recorded until Receber. A file that
// cannot be opened changes nothing.
void Tf_lotes::LerArquivo(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return;
    m_arquivo = arquivo;
    // Off while the file is read and repeated boxes are reported, so a second import cannot start
    // from the button; it is enabled again near the end.
    btnLerArquivo->setEnabled(false);
    LeituraDoLote l;
    try {
        l = LerArquivoDoLote(m_contexto.DM().Conexao(), f.readAll(), m_contexto.Relogio().today(),
                             std::max(1, m_contexto.Sessao().matriz));
    } catch (const Error &e) {
        // The error's own text is replaced by the message about the format. As the assignment did
        // not happen, l has no boxes and the loop below adds none.
        l.erro = MensagemDeFormatoDoLote;
    }
    for (const CaixaDoLote &x : std::as_const(l.caixas)) {
        bool repetida = false;
        // receber.caixas grows during the outer loop, so a box is compared with those already on
        // the grid and with those accepted earlier from this file. If the file holds one box
        // twice, the second is reported and left out.
        for (const CaixaDoLote &y : std::as_const(receber.caixas))
            repetida = repetida || MesmaCaixa(x, y);
        if (repetida)
            MensagemOK(MensagemDeCaixaRepetida);
        else
            receber.caixas << x;
    }
    mostrar(receber);
    receber.unidades->clear();
    receber.peso->clear();
    receber.lote->clear();
    receber.produto->setFocus();
    btnLerArquivo->setEnabled(true);
    MensagemOK(l.erro.isEmpty() ? u"Processo concluído com sucesso!!!"_s : l.erro);
}

void Tf_lotes::ExecutarConsulta()
{
    // Emptied first, so a failed query leaves an empty grid and not the rows of the previous one.
    m_consulta.clear();
    FiltroDeCaixas f;
    f.matriz = std::max(1, m_contexto.Sessao().matriz);
    try {
        f.produto = edtProdCons->text();
        f.fabricacaoDe = DataDaCaixa(Prodini, u"Fabricação"_s);
        f.fabricacaoAte = DataDaCaixa(Prodfin, u"Fabricação"_s);
        f.unidadesDe = edtUnidConsIni->text();
        f.unidadesAte = edtUnidConsFin->text();
        f.lote = edtLoteCons->text();
        f.validadeDe = DataDaCaixa(ValIni, u"Validade"_s);
        f.validadeAte = DataDaCaixa(ValFin, u"Validade"_s);
        f.caixa = edtCxCons->text();
        f.pedido = edtPedido->text();
        f.cliente = edtCliente->text();
        f.chegadaDe = DataDaCaixa(ChegIni, u"Chegada"_s);
        f.chegadaAte = DataDaCaixa(ChegFin, u"Chegada"_s);
        f.periodoDe = DataDaCaixa(edtini, u"Período"_s);
        f.periodoAte = DataDaCaixa(edtfin, u"Período"_s);
        f.status = cbStatus->currentText();
        m_consulta = ConsultarCaixas(m_contexto.DM().Conexao(), f);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    mostrarConsulta();
}

void Tf_lotes::mostrarConsulta()
{
    // Rebuilding the grid moves the current cell, and each move would run linhaDaConsulta and its
    // query. The signals are held back and linhaDaConsulta is called once at the end.
    const QSignalBlocker b(DBGrid2);
    DBGrid2->setRowCount(0);
    DBGrid2->setRowCount(int(m_consulta.size()));
    Currency peso, total;
    for (int r = 0; r < m_consulta.size(); ++r) {
        const CaixaRecebida &x = m_consulta.at(r);
        const QStringList t{DiaLongo(x.data),           QString::number(x.cditem), x.deitem,
                            QString::number(x.lote), DiaLongo(x.fabricacao),       DiaLongo(x.validade),
                            QString::number(x.caixa), texto::dinheiro(x.peso), texto::dinheiro(x.preco),
                            texto::dinheiro(x.total()), x.obs,                QString::number(x.nrlan),
                            x.entregue};
        for (int c = 0; c < t.size(); ++c) {
            auto *i = new QTableWidgetItem(t.at(c));
            if (x.entregue == u"S")
                i->setForeground(Qt::blue);
            DBGrid2->setItem(r, c, i);
        }
        peso += x.peso;
        total += x.total();
    }
    lbtotalpeso->setText(texto::dinheiro(peso));
    lbprecoTotal->setText(texto::dinheiro(total));
    if (!m_consulta.isEmpty())
        DBGrid2->setCurrentCell(0, 0);
    linhaDaConsulta();
}

// Shows the customer of the current row. The label is reset first, so a row without a customer to
// show, or a failed read, leaves ".:" and not the name of the row before.
void Tf_lotes::linhaDaConsulta()
{
    lbcli->setText(u".:"_s);
    const int r = DBGrid2->currentRow();
    if (r < 0 || r >= m_consulta.size() || m_consulta.at(r).nrlan < 1)
        return;
    try {
        lbcli->setText(ClienteDaCaixa(m_contexto.DM().Conexao(), m_consulta.at(r).pedido));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_lotes::Baixar()
{
    const int r = DBGrid2->currentRow();
    // Nothing happens when the button is disabled, no row is current or the box is marked "S"
    // already.
    if (!btnBaixar->isEnabled() || r < 0 || r >= m_consulta.size() || m_consulta.at(r).entregue == u"S")
        return;
    // A copy, since ExecutarConsulta replaces m_consulta and a reference into it would no longer
    // be valid when the row is searched below.
    const CaixaRecebida x = m_consulta.at(r);
    // A status filter could hide the box once its state changes; with the blank one the new query
    // can still list it.
    cbStatus->setCurrentIndex(0);
    shell::PedidoDeLiberacao p;
    p.modo = 1;
    p.titulo = u"Baixar Caixa"_s;
    p.grupoInformado = u"Caixa número"_s;
    p.textoInformado = QString::number(x.caixa);
    if (!m_contexto.Dialogos().LiberaDesconto(p).ok)
        return;
    try {
        BaixarCaixa(m_contexto.DM().Conexao(), x.nrlan, contextoDoLote(), m_contexto.Relogio());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // Run after an error as well, so the grid shows what the database holds.
    ExecutarConsulta();
    // The row is found by nrlan because its position may have changed. If it is no longer listed,
    // the first row set by mostrarConsulta stays current.
    for (int n = 0; n < m_consulta.size(); ++n)
        if (m_consulta.at(n).nrlan == x.nrlan)
            DBGrid2->setCurrentCell(n, 0);
}

// Common base of the two lists by lot: a title line, a grid with the given headings and an exit
// button. The subclasses read the rows and pass them to mostrar.
ListaDoLote::ListaDoLote(shell::IContextoDoMenu &contexto, const char *nome, const QStringList &titulos,
                         QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(QString::fromLatin1(nome));
    auto *v = new QVBoxLayout(this);
    lbTitulo = Nomeado<QLabel>(this, "lbTitulo");
    v->addWidget(lbTitulo);
    // indexOf gives the place of the customer column, 3 in the order list and 1 in the customer
    // list, and would give -1 for headings without it.
    grade = GradeDoEstoque(this, "grade", titulos, titulos.indexOf(u"Cliente"_s));
    v->addWidget(grade, 1);
    auto *b = new QHBoxLayout;
    b->addStretch();
    connect(BotaoNaBarra(this, b, "btnSair", u"&Sair"_s), &QPushButton::clicked, this, &QDialog::reject);
    v->addLayout(b);
}

// Fills the grid and then runs the dialog, so it returns only when the user closes it. The cells
// of each row must follow the order of the headings.
void ListaDoLote::mostrar(const QString &titulo, const QList<QStringList> &linhas)
{
    lbTitulo->setText(titulo);
    grade->setRowCount(0);
    grade->setRowCount(int(linhas.size()));
    for (int r = 0; r < linhas.size(); ++r)
        for (int c = 0; c < linhas.at(r).size(); ++c)
            grade->setItem(r, c, new QTableWidgetItem(linhas.at(r).at(c)));
    exec();
}

TF_PedidosDoLote::TF_PedidosDoLote(shell::IContextoDoMenu &contexto, QWidget *parent)
    : ListaDoLote(contexto, "TF_PedidosDoLote",
                  {u"Pedido"_s, u"Emissão"_s, u"Código"_s, u"Cliente"_s, u"Total"_s, u"Vendedor"_s, u"Condição"_s,
                   u"Tipo"_s},
                  parent)
{
}

// A blank lot skips the query, and an error is shown; in both cases the dialog still opens, with
// no rows and the lot in its title. The rows are texts already, so mostrar does no formatting.
void TF_PedidosDoLote::execute(const QString &lote, const QString &deitem, qint64 cditem)
{
    QList<QStringList> linhas;
    try {
        if (!lote.trimmed().isEmpty())
            for (const PedidoDoLote &p : PedidosDoLote(m_contexto.DM().Conexao(), lote.toLongLong(), cditem))
                linhas << QStringList{QString::number(p.nrven), DiaLongo(p.emissao), QString::number(p.cdcli), p.decli,
                                      texto::dinheiro(p.total), p.deven,        p.defpg,                  p.detpg};
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    mostrar(u"Lista de Pedidos do "_s + deitem + u"- Lote: "_s + lote, linhas);
}

TF_ClientesDoLote::TF_ClientesDoLote(shell::IContextoDoMenu &contexto, QWidget *parent)
    : ListaDoLote(contexto, "TF_ClientesDoLote", {u"Código"_s, u"Cliente"_s, u"Pedidos"_s}, parent)
{
}

// Works as in the order list: rows are built here in the order of the three headings, and mostrar
// opens the dialog even when there are none.
void TF_ClientesDoLote::execute(const QString &lote, const QString &deitem, qint64 cditem)
{
    QList<QStringList> linhas;
    try {
        if (!lote.trimmed().isEmpty())
            for (const ClienteDoLote &c : ClientesDoLote(m_contexto.DM().Conexao(), lote.toLongLong(), cditem))
                linhas << QStringList{QString::number(c.cdcli), c.decli, QString::number(c.pedidos)};
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    mostrar(u"Lista de Clientes do "_s + deitem + u"- Lote: "_s + lote, linhas);
}

} // namespace vx::stock
