/*
 * Runs the purchase order entry screen, in which the widgets are a view of the order held in
 * m_pedido. A typed grid cell travels by a queued call through celulaAlterada and postar to
 * PostarLinha, and mostrarItens then rebuilds the grid and the totals from the order. The supplier
 * and the discount reach the order when their fields are left; lerCabecalho reads the whole header
 * back, and Email and Concluir call it before they use it. Novo and Carregar replace the order
 * outright. The import dialog at the end writes into the same order by reference, and the screen
 * redraws when that dialog finishes.
 */
#include "stock/forms/TF_PedComp.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ArquivoGravado.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TStyles.h"
#include "core/ui/TeclasDaTela.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "stock/forms/CamposDoEstoque.h"
#include "stock/forms/TF_EstMinSug.h"
#include "stock/forms/TF_PedsComp.h"
#include "stock/forms/TF_PropItens.h"
#include "stock/forms/TF_ReqItVE.h"
#include "core/report/Report.h"
#include "core/util/VendrixHome.h"
#include "core/report/Renderer.h"
#include "stock/inventory/RelatoriosDoEstoque.h"
#include "stock/purchasing/ImportacaoDoPedido.h"
#include "stock/purchasing/ImpressaoDoPedidoDeCompra.h"

#include "stock/inventory/TextoDoEstoque.h"
#include "stock/products/ListasDoEstoque.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

// The order of these values is the order of the header labels and of the texts mostrarItens
// builds, so the three change together. cTotalDeColunas stays last: with cCodigo at 0 and cEstq at
// 10 it is 11, the column count of the grid.
enum Coluna {
    cCodigo, cQtde, cUnd, cEmb, cDescricao, cPeso, cCompra, cIpi, cTotal, cPesoTotal, cEstq, cTotalDeColunas
};

// celulaAlterada handles the same five columns. It names four of them and takes whatever is left
// as the IPI, so a sixth editable column needs a branch of its own there or its value lands in
// descipi.
bool editavel(int coluna)
{
    return coluna == cCodigo || coluna == cQtde || coluna == cEmb || coluna == cCompra || coluna == cIpi;
}



// A date of the screen; the "no date" of the product register (1900) and
// an empty one blank.
QString dataCurta(const QDateTime &d)
{
    // The year has to be above 1900, so a date in 1899 is blank as well, and 1901 is the first
    // year that shows.
    return d.isValid() && d.date().year() > 1900 ? d.toString(u"dd/MM/yyyy"_s) : QString();
}

} // namespace

// Builds the widgets and the connections; the payment conditions, the billing companies and the
// blank order come later, from showEvent. The small lambdas take the member pointer by reference,
// create the widget into it and give it its object name.
TF_PedComp::TF_PedComp(shell::IContextoDoMenu &contexto, QWidget *parent) : QWidget(parent), m_contexto(contexto)
{
    setObjectName(u"TF_PedComp"_s);
    setWindowTitle(u"Pedido de Compra"_s);
    auto *v = new QVBoxLayout(this);
    auto *cab = new QGridLayout;
    // Installing the event filter is what makes F2 and the function keys work while the field has
    // the focus, so a field created without this helper has to install it itself. The pointer is
    // returned so that the call can sit inside addWidget.
    const auto campo = [this](QLineEdit *&e, const char *nome, const QString &mascara = {}) {
        e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        if (!mascara.isEmpty())
            e->setInputMask(mascara);
        e->installEventFilter(this);
        return e;
    };
    const auto rotulo = [this](QLabel *&l, const char *nome, const QString &texto) {
        l = new QLabel(texto, this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    cab->addWidget(new QLabel(u"EmpresaCad:"_s, this), 0, 0);
    cbempcad = new QComboBox(this);
    cbempcad->setObjectName(u"cbempcad"_s);
    cab->addWidget(cbempcad, 0, 1);
    cab->addWidget(new QLabel(u"Faturar para empresa"_s, this), 0, 2);
    CBEMP = new QComboBox(this);
    CBEMP->setObjectName(u"CBEMP"_s);
    CBEMP->installEventFilter(this);
    cab->addWidget(CBEMP, 0, 3);
    const auto pequeno = [this](QPushButton *&b, const char *nome, const QString &texto, const QString &dica) {
        b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        b->setToolTip(dica);
        b->installEventFilter(this);
        return b;
    };
    // One cell of the header grid holds the code, its F2 button and the button to the register.
    // The three pointers are filled here, so the connections to these buttons have to come after
    // this call.
    const auto codigo = [&](QLineEdit *&e, const char *nome, QPushButton *&f2, const char *nomeF2, QPushButton *&cad,
                            const char *nomeCad) {
        auto *h = new QHBoxLayout;
        h->addWidget(campo(e, nome));
        h->addWidget(pequeno(f2, nomeF2, u"F2"_s, u"Pesquisar"_s));
        h->addWidget(pequeno(cad, nomeCad, u"..."_s, u"Cadastro de Fornecedores"_s));
        return h;
    };
    cab->addWidget(new QLabel(u"Fornecedor"_s, this), 1, 0);
    cab->addLayout(codigo(CodFor, "CodFor", btF2Fornecedor, "btF2Fornecedor", btCadFornecedor, "btCadFornecedor"), 1, 1);
    cab->addWidget(rotulo(lbFor, "lbFor", u"..."_s), 1, 2, 1, 2);
    cab->addWidget(new QLabel(u"Transportadora"_s, this), 2, 0);
    cab->addLayout(codigo(CodTrs, "CodTrs", btF2Transportadora, "btF2Transportadora", btCadTransportadora,
                          "btCadTransportadora"),
                   2, 1);
    cab->addWidget(rotulo(lbTrs, "lbTrs", u"..."_s), 2, 2, 1, 2);
    cab->addWidget(new QLabel(u"Data Pedido"_s, this), 3, 0);
    cab->addWidget(campo(dtReq, "dtReq", u"99/99/9999"_s), 3, 1);
    cab->addWidget(new QLabel(u"Prazo de Pagto"_s, this), 3, 2);
    fPgto = new QComboBox(this);
    fPgto->setObjectName(u"fPgto"_s);
    fPgto->installEventFilter(this);
    // Wide enough for a condition such as "30/60/90 DIAS BOLETO" whole.
    fPgto->setMinimumContentsLength(22);
    cab->addWidget(fPgto, 3, 3);
    cab->addWidget(new QLabel(u"Vlr Frete"_s, this), 4, 0);
    cab->addWidget(campo(vlFre, "vlFre"), 4, 1);
    cif = new QRadioButton(u"CIF"_s, this);
    cif->setObjectName(u"cif"_s);
    FOB = new QRadioButton(u"FOB"_s, this);
    FOB->setObjectName(u"FOB"_s);
    // The two radio buttons share a parent, so Qt keeps them exclusive. With one checked from the
    // start there is always a freight term, and lerCabecalho can look at FOB alone and take CIF
    // for the other case.
    FOB->setChecked(true);
    auto *frete = new QHBoxLayout;
    frete->addWidget(cif);
    frete->addWidget(FOB);
    cab->addLayout(frete, 4, 2);
    auto *numero = new QHBoxLayout;
    numero->addWidget(new QLabel(u"Nº Pedido"_s, this));
    NrReq = new QLineEdit(this);
    NrReq->setObjectName(u"NrReq"_s);
    // The number is not typed: Carregar shows that of a recorded order and Novo blanks it. Without
    // focus the field also stays out of the Tab order.
    NrReq->setReadOnly(true);
    NrReq->setFocusPolicy(Qt::NoFocus);
    numero->addWidget(NrReq);
    cab->addLayout(numero, 4, 3);
    cab->addWidget(new QLabel(u"Obs."_s, this), 5, 0);
    cab->addWidget(campo(obscmp, "obscmp"), 5, 1, 1, 3);
    cab->addWidget(campo(obs2, "obs2"), 6, 1, 1, 3);
    cab->addWidget(campo(obs3, "obs3"), 7, 1, 1, 3);
    cab->addWidget(new QLabel(u"Previsão Chegada"_s, this), 8, 0);
    cab->addWidget(campo(prvEnt, "prvEnt", u"99/99/9999"_s), 8, 1);
    v->addLayout(cab);
    auto *info = new QHBoxLayout;
    info->addWidget(rotulo(lbInfo, "lbInfo", u"_ _ _"_s), 1);
    // The supplier's last three orders can be longer than the screen is wide.
    lbInfo->setWordWrap(true);
    info->addWidget(new QLabel(u"Giro (F5)"_s, this));
    btGiro = new QPushButton(u"0"_s, this);
    btGiro->setObjectName(u"btGiro"_s);
    btGiro->setAutoDefault(false);
    btGiro->setToolTip(u"Vendas mensais do item"_s);
    info->addWidget(btGiro);
    v->addLayout(info);

    qit = new QTableWidget(0, cTotalDeColunas, this);
    qit->setObjectName(u"qit"_s);
    qit->setHorizontalHeaderLabels({u"Código"_s, u"Qtde"_s, u"Und"_s, u"Emb"_s, u"Descrição"_s, u"Peso Kg"_s,
                                    u"Compra"_s, u"IPI%"_s, u"Total"_s, u"Peso Total"_s, u"Estq Geral"_s});
    qit->horizontalHeader()->setSectionResizeMode(cDescricao, QHeaderView::Stretch);
    // Columns as wide as their values, so that every one of them shows
    // without scrolling the grid in a window that fits the screen.
    for (const auto &[coluna, largura] : {std::pair{cCodigo, 70}, {cQtde, 70}, {cUnd, 45}, {cEmb, 55}, {cPeso, 70},
                                          {cCompra, 85}, {cIpi, 55}, {cTotal, 90}, {cPesoTotal, 80}, {cEstq, 80}})
        qit->setColumnWidth(coluna, largura);
    qit->installEventFilter(this);
    v->addWidget(qit, 1);

    auto *totais = new QHBoxLayout;
    const auto total = [&](QLabel *&l, const char *nome, const QString &texto) {
        totais->addWidget(new QLabel(texto, this));
        totais->addWidget(rotulo(l, nome, u"0,00"_s));
    };
    totais->addWidget(rotulo(contitem, "contitem", u"Itens: 0"_s));
    total(totpro, "totpro", u"Total dos Produtos"_s);
    totais->addWidget(new QLabel(u"Desconto"_s, this));
    totais->addWidget(campo(vlDesc, "vlDesc"));
    total(Ca_totped, "Ca_totped", u"Total do Pedido"_s);
    total(vlIPI, "vlIPI", u"Valor IPI R$:"_s);
    total(pesobr, "pesobr", u"Total Kg"_s);
    v->addLayout(totais);

    // The buttons in two rows, the item's and the order's, so that the
    // whole screen fits the 1366-pixel screens of the shops, on the bottom
    // panel in the theme's secondary colour.
    const TStyles &tema = m_contexto.EstiloAtual();
    ui::controles::pintarFundo(this, tema.BackgroundColor);
    QFrame *rodape = ui::controles::faixa(this, "pnlBotoes", tema.SecondaryColor);
    auto *linhasDoRodape = new QVBoxLayout(rodape);
    QHBoxLayout *botoes = nullptr;
    // The lambda adds to whichever row botoes points to at the moment of the call, since it
    // captures the pointer by reference. botoes therefore has to be given a layout before the
    // first button, and assigning a new one starts the second row.
    const auto botao = [&](QPushButton *&b, const char *nome, const QString &texto) {
        b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        b->installEventFilter(this);
        botoes->addWidget(b);
    };
    botoes = new QHBoxLayout;
    botao(btMais, "btMais", u"+"_s);
    botao(btMenos, "btMenos", u"-"_s);
    botao(btSaldos, "btSaldos", u"F4-Saldos"_s);
    botoes->addStretch();
    botao(btEstoque, "btEstoque", u"&Estoque"_s);
    botao(btProduto, "btProduto", u"Produto"_s);
    botao(btAnalise, "btAnalise", u"Analise Financeira"_s);
    botao(btRequisicoes, "btRequisicoes", u"Requisições"_s);
    botao(btImportar, "btImportar", u"Importar"_s);
    botao(btEmail, "btEmail", u"e-mail"_s);
    linhasDoRodape->addLayout(botoes);
    botoes = new QHBoxLayout;
    chkCodFab = new QCheckBox(u"Mostrar Código de Fabricante"_s, this);
    chkCodFab->setObjectName(u"chkCodFab"_s);
    // The check box sits on the panel painted in the secondary colour, so its caption turns white
    // there. A theme without a valid secondary colour keeps the normal text colour.
    if (tema.SecondaryColor.isValid()) {
        QPalette claro = chkCodFab->palette();
        claro.setColor(QPalette::WindowText, Qt::white);
        chkCodFab->setPalette(claro);
    }
    botoes->addWidget(chkCodFab);
    botoes->addStretch();
    botao(btCotacao, "btCotacao", u"F8 - Cotação"_s);
    botao(btPedidos, "btPedidos", u"F10 - Pedidos"_s);
    botao(btNovo, "btNovo", u"F7 - Novo"_s);
    botao(btConcluir, "btConcluir", u"F9 - Concluir"_s);
    botao(btFechar, "btFechar", u"Fechar"_s);
    linhasDoRodape->addLayout(botoes);
    v->addWidget(rodape);
    AplicaEstiloNasGrades(this);

    // Opened at a size that shows the whole header, the grid's columns and
    // every button; the window adjuster keeps it within a smaller screen.
    // (Its size asked for no hint: that would polish it before its owner
    // made it a window on its screen.)
    resize(1180, 660);

    connect(btMais, &QPushButton::clicked, this, [this] { AdicionarItem(); });
    connect(btMenos, &QPushButton::clicked, this, [this] { RemoverItem(); });
    connect(btImportar, &QPushButton::clicked, this, [this] { Importar(); });
    connect(btEmail, &QPushButton::clicked, this, [this] { Email(); });
    connect(btNovo, &QPushButton::clicked, this, [this] { Novo(); });
    connect(btCotacao, &QPushButton::clicked, this, [this] { Cotacao(); });
    connect(btPedidos, &QPushButton::clicked, this, [this] { Pedidos(); });
    connect(btRequisicoes, &QPushButton::clicked, this, [this] { Requisicoes(); });
    connect(btEstoque, &QPushButton::clicked, this, [this] { Estoque(); });
    // The Giro and Saldos buttons go through teclaDeFuncao, so a click and the key act on the same
    // current row under the same conditions.
    connect(btGiro, &QPushButton::clicked, this, [this] { teclaDeFuncao(Qt::Key_F5); });
    connect(btSaldos, &QPushButton::clicked, this, [this] { teclaDeFuncao(Qt::Key_F4); });
    connect(btProduto, &QPushButton::clicked, this,
            [this] { AbrirTelaModal(m_contexto, this, u"Tf_CadPro"_s, u"Cadastro de Produtos"_s); });
    for (QPushButton *b : {btCadFornecedor, btCadTransportadora})
        connect(b, &QPushButton::clicked, this,
                [this] { AbrirTelaModal(m_contexto, this, u"TF_CadFor"_s, u"Fornecedores"_s); });
    connect(btF2Fornecedor, &QPushButton::clicked, this, [this] { ProcurarFornecedor(CodFor); });
    connect(btF2Transportadora, &QPushButton::clicked, this, [this] { ProcurarTransportadora(); });
    connect(btAnalise, &QPushButton::clicked, this, [this] { AnaliseFinanceira(); });
    connect(btConcluir, &QPushButton::clicked, this, [this] { Concluir(); });
    connect(btFechar, &QPushButton::clicked, this, &QWidget::close);
    // The line is posted once the editor has closed: posting rebuilds the
    // grid, whose items the editor's commit is still using.
    connect(qit, &QTableWidget::cellChanged, this, [this](int l, int c) {
        // mostrarItens fills the grid with setItem, which emits cellChanged as typing does.
        // Without this test each redraw would queue a posting for the cells it had just written.
        if (m_mostrando)
            return;
        // The text is taken now and carried by value, because a redraw that runs before the queued
        // call would replace this item.
        const QString t = qit->item(l, c)->text().trimmed();
        QMetaObject::invokeMethod(this, [this, l, c, t] { celulaAlterada(l, c, t); }, Qt::QueuedConnection);
    });
    connect(qit, &QTableWidget::currentCellChanged, this, [this](int l) {
        // The row is -1 when the grid has no current cell, and the blank last row has no line in
        // the order. In both cases the labels keep what they showed.
        if (l < 0 || l >= m_pedido.linhas.size())
            return;
        const LinhaDoPedido &i = m_pedido.linhas.at(l);
        lbInfo->setText(u"Ultima Compra: %1 %2   Ultima Venda %3"_s.arg(i.saldoUltEnt.toString(2, false),
                                                                           dataCurta(i.dataUltEnt), dataCurta(i.ultVen)));
        btGiro->setText(i.giro.toString(2));
    });
    // The small buttons beside the codes are for the mouse (F2 does the
    // same from the field), so Enter goes from a code to the next field.
    // Every edit field takes a "." as the decimal comma, the dates excepted.
    for (QPushButton *b : {btF2Fornecedor, btCadFornecedor, btF2Transportadora, btCadTransportadora})
        b->setFocusPolicy(Qt::NoFocus);
    ui::TeclasDaTela::de(this)
        .enterAvanca({CodFor, CodTrs, dtReq, fPgto, vlFre, obscmp, obs2, obs3, vlDesc})
        .enterFaz(prvEnt,
                  [this] {
                      // The number of lines is also the row of the blank line: with three products
                      // in rows 0 to 2, the cursor goes to the code cell of row 3.
                      qit->setFocus();
                      qit->setCurrentCell(int(m_pedido.linhas.size()), cCodigo);
                      return false;
                  })
        .colunasDecimais(qit, {cQtde, cEmb, cCompra, cIpi});
    for (QLineEdit *e : {CodFor, CodTrs, vlFre, obscmp, obs2, obs3, vlDesc})
        ui::TeclasDaTela::de(this).decimal(e);
    connect(CodFor, &QLineEdit::editingFinished, this, [this] { sairDoFornecedor(); });
    connect(CodTrs, &QLineEdit::editingFinished, this, [this] { sairDaTransportadora(); });
    connect(vlDesc, &QLineEdit::editingFinished, this, [this] {
        // A discount that is blank or not a number counts as zero. It goes into the order as soon
        // as the field is left, so the totals follow at once instead of waiting for lerCabecalho.
        const std::optional<Currency> d = NumeroDigitado(vlDesc->text());
        m_pedido.cabecalho.vlDesc = d.value_or(Currency());
        mostrarTotais();
    });
}

void TF_PedComp::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Novo, at the end, throws away the order on the screen, so a show event that AberturaDaJanela
    // does not accept has to stop here.
    if (!ui::AberturaDaJanela(event))
        return;
    Session &s = m_contexto.DM().Conexao();
    preencherEmpresas(m_contexto.EmpresaAtual().CDEMP());
    try {
        fPgto->clear();
        // The empty first entry, with code 0, stands for no condition. Novo selects it by index,
        // Carregar falls back to it, and lerCabecalho stores its 0 in the header.
        fPgto->addItem(QString(), 0);
        for (const CodigoEDescricao &f : ListasDoEstoque(s).FormasDePagamento())
            fPgto->addItem(f.descricao.trimmed(), static_cast<int>(f.codigo));
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
    // Novo runs after the list is filled because it selects the entry at index 0. It also runs
    // when loading the conditions failed, so the screen still starts with a blank order.
    Novo();
}

// Fills CBEMP and selects the company given. The entries carry no data: the code is part of the
// text and CodigoDoTexto gets it back, so the text has to keep the form TextoDaEmpresa gives it.
// When no company matches, Qt leaves the first entry selected.
void TF_PedComp::preencherEmpresas(int selecionar)
{
    try {
        // The list is fetched before the box is cleared, so an error in the query leaves the old
        // entries and the choice in place.
        const QList<CodigoEDescricao> empresas = ListasDoEstoque(m_contexto.DM().Conexao()).EmpresasComApelido();
        CBEMP->clear();
        for (const CodigoEDescricao &e : empresas) {
            CBEMP->addItem(TextoDaEmpresa(e.codigo, e.descricao.trimmed()));
            if (e.codigo == selecionar)
                CBEMP->setCurrentIndex(CBEMP->count() - 1);
        }
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
}

int TF_PedComp::empresaCadastro() const
{
    // Text that is empty or not a number converts to 0, and the logged company is used instead;
    // "3" gives company 3.
    const int e = cbempcad->currentText().toInt();
    return e > 0 ? e : m_contexto.EmpresaAtual().CDEMP();
}

void TF_PedComp::Novo()
{
    Session &s = m_contexto.DM().Conexao();
    CodigosDasEmpresas(s, cbempcad);
    // The import marks stay until an order is recorded.
    const std::optional<OrigemDoPedido> importado = m_pedido.importado;
    // The order is emptied in place: lines, header and number go, but m_pedido remains the same
    // object, to which an import dialog may hold a reference.
    m_pedido = {};
    m_pedido.importado = importado;
    const QString hoje = m_contexto.Relogio().now().date().toString(u"dd/MM/yyyy"_s);
    dtReq->setText(hoje);
    prvEnt->setText(hoje);
    for (QLineEdit *e : {NrReq, CodFor, CodTrs, vlFre, vlDesc, obscmp, obs2, obs3})
        e->clear();
    fPgto->setCurrentIndex(0);
    // The shortcuts to the registers follow the menu: a user whose menu item is disabled cannot
    // reach the same screen through this one. This is looked up again for each new order.
    btProduto->setEnabled(m_contexto.ItemHabilitado(u"Itens1"_s));
    for (QPushButton *b : {btCadFornecedor, btCadTransportadora})
        b->setEnabled(m_contexto.ItemHabilitado(u"Fornecedores1"_s));
    lbFor->setText(u"..."_s);
    lbTrs->setText(u"..."_s);
    // With no lines left this draws the single blank row in which the first code is typed, and
    // refreshes the totals.
    mostrarItens();
    CodFor->setFocus();
}

// Takes a copy of the order and fills the screen from it, so later edits do not touch the caller's
// object. SegundaVia relies on this and prints from m_pedido afterwards.
void TF_PedComp::Carregar(const PedidoDeCompra &pedido)
{
    m_pedido = pedido;
    const CabecalhoDoPedido &h = pedido.cabecalho;
    // Recorded numbers show with seven digits, so 123 becomes 0000123. Zero means the order has no
    // number yet and shows blank, as it does for the two codes below.
    NrReq->setText(h.nrreq > 0 ? QString::number(h.nrreq).rightJustified(7, u'0') : QString());
    CodFor->setText(h.codFor > 0 ? QString::number(h.codFor) : QString());
    CodTrs->setText(h.codTrs > 0 ? QString::number(h.codTrs) : QString());
    dtReq->setText(dataCurta(h.dtReq));
    prvEnt->setText(dataCurta(h.prvEnt));
    vlFre->setText(h.vlFre.toString(2, false));
    vlDesc->setText(h.vlDesc.toString(2, false));
    obscmp->setText(h.obscmp);
    obs2->setText(h.obs2);
    obs3->setText(h.obs3);
    // findData gives -1 when the condition of the order is no longer in the list; max turns that
    // into index 0, the empty entry.
    fPgto->setCurrentIndex(std::max(0, fPgto->findData(h.fPgto)));
    (h.tpFre == u"F" ? FOB : cif)->setChecked(true);
    QString apelido;
    try {
        for (const CodigoEDescricao &e : ListasDoEstoque(m_contexto.DM().Conexao()).EmpresasComApelido())
            if (e.codigo == h.empfat)
                apelido = e.descricao.trimmed();
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
    // The box is cut down to the billing company of this order. If its short name was not found,
    // the text still carries the code, which is what lerCabecalho reads. The full list returns
    // when the field gets the focus.
    CBEMP->clear();
    CBEMP->addItem(TextoDaEmpresa(h.empfat, apelido));
    CBEMP->setCurrentIndex(0);
    // The supplier is looked up in the register company stored with the order, not in the one
    // selected on the screen, as the two can differ.
    if (const auto f = BuscarFornecedorDoPedido(m_contexto.DM().Conexao(), h.codFor, h.empfor))
        lbFor->setText(f->defor);
    mostrarItens();
    CodFor->setFocus();
}

// Redraws the whole grid from the order, with one row more than there are lines: two products give
// three rows, the last one blank. Row and line index are thus the same number, which RemoverItem,
// celulaAlterada and the function keys depend on; sorting the grid would break that.
void TF_PedComp::mostrarItens()
{
    // Stays set while the cells are written, so that the cellChanged handler ignores them. It has
    // to be cleared again below, or typed values would no longer be posted.
    m_mostrando = true;
    const int n = int(m_pedido.linhas.size());
    qit->setRowCount(n + 1);
    for (int r = 0; r <= n; ++r) {
        QStringList celulas;
        if (r < n) {
            const LinhaDoPedido &l = m_pedido.linhas.at(r);
            celulas = {QString::number(l.cditem), texto::quantidade(l.qtdeSol, 2),  l.unditem,
                       texto::quantidade(l.embitem, 2),     l.deitem,               texto::quantidade(l.pesoUnit, 2),
                       NumeroExibido(l.valcmp, 4, 2), texto::quantidade(l.descipi, 2),  l.totalPro().toString(2),
                       texto::quantidade(l.pesoTotal(), 2), texto::quantidade(l.estoque, 2)};
        } else {
            for (int c = 0; c < cTotalDeColunas; ++c)
                celulas << QString();
        }
        for (int c = 0; c < cTotalDeColunas; ++c) {
            // The table takes ownership of the item and deletes the one it replaces, so a pointer
            // to an item must not be kept across a redraw.
            auto *item = new QTableWidgetItem(celulas.at(c));
            // The empty last line takes a new product's code.
            if (!editavel(c) || (r == n && c != cCodigo))
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            qit->setItem(r, c, item);
        }
    }
    m_mostrando = false;
    contitem->setText(u"Itens: %1"_s.arg(n));
    mostrarTotais();
}

// Shows sums and does not work them out: product total, IPI and weight are as they were last
// stored in the header. Code that changes the lines directly calls RecalcularTotais first, as
// RemoverItem does. The order total is asked for afresh on each call.
void TF_PedComp::mostrarTotais()
{
    const CabecalhoDoPedido &h = m_pedido.cabecalho;
    totpro->setText(h.totpro.toString(2));
    vlIPI->setText(h.vlIPI.toString(2));
    pesobr->setText(texto::quantidade(h.pesobr, 2));
    Ca_totped->setText(h.totalDoPedido().toString(2));
}

// Posts one line and shows the outcome. An index below zero adds a line, any other replaces the
// line at that row. The grid is redrawn before a message appears, so the user already sees the
// order as it stands behind the box. Error is not caught here; celulaAlterada, AdicionarItem and
// ReceberDaPosicao each do that.
void TF_PedComp::postar(LinhaDoPedido linha, int indice)
{
    const ResultadoDaLinha r = PostarLinha(m_contexto.DM().Conexao(), m_pedido, linha, empresaCadastro(), false, indice);
    mostrarItens();
    if (r == ResultadoDaLinha::Repetida)
        MensagemOK(MensagensDoPedido::ItemRepetido);
    else if (r == ResultadoDaLinha::CodigoInvalido)
        MensagemOK(MensagensDoPedido::CodigoInvalido);
    // The line is found again by its product code, since posting may have changed the list. After
    // a new product the cursor goes to its quantity, the next value to type; after an edit it
    // stays in the same column.
    for (int i = 0; i < m_pedido.linhas.size(); ++i)
        if (m_pedido.linhas.at(i).cditem == linha.cditem)
            qit->setCurrentCell(i, indice < 0 ? cQtde : qit->currentColumn());
}

void TF_PedComp::celulaAlterada(int linha, int coluna, const QString &t)
{
    // This runs from the event queue, after the edit, and the order may have become shorter
    // meanwhile. A row equal to the number of lines is valid: it is the blank one, and it starts a
    // new line.
    if (linha < 0 || linha > m_pedido.linhas.size())
        return;
    const bool nova = linha >= m_pedido.linhas.size();
    // The change is made on a copy, so the order keeps its old values until PostarLinha is called,
    // and a rejected entry has nothing to undo.
    LinhaDoPedido l = nova ? LinhaDoPedido{} : m_pedido.linhas.at(linha);
    try {
        if (coluna == cCodigo) {
            bool ok = false;
            const int codigo = t.toInt(&ok);
            // Clearing a code brings the old one back without a message, while "abc" or "0" is
            // first reported. The redraw is what restores the cell, because the grid still shows
            // the typed text.
            if (!ok || codigo <= 0) {
                if (!t.isEmpty())
                    MensagemOK(u"\nInforme somente números!"_s);
                mostrarItens();
                return;
            }
            l.cditem = codigo;
        } else {
            // Text that is not a number is reported and the stored value drawn again. Otherwise
            // the number goes into the one field its column stands for: typed under Compra it
            // changes valcmp and leaves the rest of the line alone.
            const std::optional<Currency> v = NumeroDigitado(t);
            if (!v) {
                MensagemOK(u"\"%1\" não é um número."_s.arg(t));
                mostrarItens();
                return;
            }
            (coluna == cQtde ? l.qtdeSol : coluna == cEmb ? l.embitem : coluna == cCompra ? l.valcmp : l.descipi) = *v;
        }
        postar(l, nova ? -1 : linha);
    } catch (const Error &e) {
        // The redraw comes before the message, so the cell shows the stored value again and not
        // the one that failed.
        mostrarItens();
        MensagemDoErro(e);
    }
}

// With a product code it posts that product directly; without one, as from the "+" button and key,
// it first opens the product lookup.
void TF_PedComp::AdicionarItem(int cditem)
{
    if (cditem <= 0) {
        shell::PedidoDeConsulta p;
        p.tabela = u"t_itens"_s;
        p.campos = {u"Deitem"_s, u"cod_do_fab"_s, u"mrcitem"_s, u"cditem"_s};
        p.titulos = {u"Descrição"_s, u"Cód Fabric."_s, u"Fabricante"_s, u"Código"_s};
        p.campoRetorno = u"cditem"_s;
        try {
            // A lookup closed without a choice gives no usable number, toInt returns 0, and the
            // method ends below without adding a line.
            cditem = m_contexto.Dialogos().Consultar(p).valor.toInt();
        } catch (const Error &e) {
            MensagemDoErro(e);
            return;
        }
        if (cditem <= 0)
            return;
    }
    LinhaDoPedido l;
    l.cditem = cditem;
    try {
        postar(l, -1);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_PedComp::RemoverItem()
{
    const int r = qit->currentRow();
    // The blank last row is not part of the order and cannot be removed, nor is there anything to
    // remove when no cell is current.
    if (r < 0 || r >= m_pedido.linhas.size())
        return;
    if (MensagemSimNao(u"Confirma a exclusão do item no pedido de compras?"_s) != 1)
        return;
    m_pedido.linhas.removeAt(r);
    // The header still holds the sums with the removed line in them, and mostrarItens merely
    // displays those, so they are worked out again first.
    RecalcularTotais(m_pedido);
    mostrarItens();
}

// Looks up the typed supplier and stores it in the order. After an invalid code the user may pick
// another, and the method calls itself to look that one up too; this ends with a code that is
// found, an empty field, a "no" or a cancelled lookup. It returns false when no supplier was
// accepted.
bool TF_PedComp::sairDoFornecedor()
{
    const QString t = CodFor->text().trimmed();
    if (t.isEmpty())
        return true;
    Session &s = m_contexto.DM().Conexao();
    const std::optional<FornecedorDoPedido> f = BuscarFornecedorDoPedido(s, t.toInt(), empresaCadastro());
    if (!f) {
        lbFor->setText(u"..."_s);
        if (MensagemSimNao(u"Código Inválido, Pesquisar o correto?"_s) == 1 && ProcurarFornecedor(CodFor))
            return sairDoFornecedor();
        return false;
    }
    // The company under which the supplier was found is stored with the code. lerCabecalho keeps
    // this value and fills in the selected register company just when none is set.
    m_pedido.cabecalho.codFor = f->cdfor;
    m_pedido.cabecalho.empfor = f->cdemp;
    lbFor->setText(f->defor);
    lbInfo->setText(UltimosPedidosDoFornecedor(s, f->cdfor, f->cdemp));
    return true;
}

// Works as for the supplier, against the same register, but shows just the name; the code itself
// enters the order in lerCabecalho.
bool TF_PedComp::sairDaTransportadora()
{
    const QString t = CodTrs->text().trimmed();
    if (t.isEmpty())
        return true;
    const auto f = BuscarFornecedorDoPedido(m_contexto.DM().Conexao(), t.toInt(), empresaCadastro());
    if (!f) {
        lbTrs->setText(u"..."_s);
        if (MensagemSimNao(u"Código Inválido, Pesquisar o correto?"_s) == 1 && ProcurarFornecedor(CodTrs))
            return sairDaTransportadora();
        return false;
    }
    lbTrs->setText(f->defor);
    return true;
}

bool TF_PedComp::ProcurarFornecedor(QLineEdit *destino)
{
    return EscolherNaConsulta(m_contexto, ConsultaDeFornecedores(), destino);
}

// Serves the button beside the carrier's code. Carriers are rows of t_for like suppliers, so this
// lookup lists that table by name and code; F2 in the field opens the supplier lookup instead.
bool TF_PedComp::ProcurarTransportadora()
{
    shell::PedidoDeConsulta p;
    p.tabela = u"t_for"_s;
    p.campos = {u"defor"_s, u"cdfor"_s};
    p.titulos = {u"Nome"_s, u"Código"_s};
    p.campoRetorno = u"cdfor"_s;
    return EscolherNaConsulta(m_contexto, p, CodTrs);
}

// The payment condition is taken from the box and not from the header, because the header gets it
// only when lerCabecalho runs, and this screen can be opened before that.
void TF_PedComp::AnaliseFinanceira()
{
    AbrirTelaModal(m_contexto, this, u"TF_PrevFpgto"_s, u"Previsão de faturamento"_s,
                   {{u"ST"_s, u"C"_s},
                    {u"Valor"_s, m_pedido.cabecalho.totalDoPedido().toString(2, false)},
                    {u"fpgto"_s, fPgto->currentData().toInt()}});
}

// Copies the header fields into the order. The dates come last because they alone can fail: the
// error is shown and false returned, with the other fields already stored. Callers have to stop on
// false, since the dates in the order are then not those on the screen.
bool TF_PedComp::lerCabecalho()
{
    CabecalhoDoPedido &h = m_pedido.cabecalho;
    h.codFor = CodFor->text().trimmed().toInt();
    if (h.codFor > 0 && h.empfor <= 0)
        h.empfor = empresaCadastro();
    h.codTrs = CodTrs->text().trimmed().toInt();
    h.fPgto = fPgto->currentData().toInt();
    h.empfat = int(CodigoDoTexto(CBEMP->currentText()));
    // An amount that is blank or cannot be read becomes zero without a message; the discount below
    // follows the same rule.
    h.vlFre = NumeroDigitado(vlFre->text()).value_or(Currency());
    h.vlDesc = NumeroDigitado(vlDesc->text()).value_or(Currency());
    h.obscmp = obscmp->text();
    h.obs2 = obs2->text();
    h.obs3 = obs3->text();
    h.tpFre = FOB->isChecked() ? u"F"_s : u"C"_s;
    try {
        const std::optional<QDate> pedido = DataDaCaixa(dtReq, u"Data Pedido"_s);
        const std::optional<QDate> chegada = DataDaCaixa(prvEnt, u"Previsão Chegada"_s);
        // A date left empty becomes an invalid QDateTime, which dataCurta shows as blank; a given
        // one is stored at midnight.
        h.dtReq = pedido ? QDateTime(*pedido, QTime(0, 0)) : QDateTime();
        h.prvEnt = chegada ? QDateTime(*chegada, QTime(0, 0)) : QDateTime();
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
    return true;
}

// The options come from the screen at the moment of printing. For a second copy Carregar has
// already set the freight buttons from the recorded order, so its own freight term is printed.
OpcoesDoPedidoImpresso TF_PedComp::opcoesDaImpressao() const
{
    OpcoesDoPedidoImpresso o;
    o.cif = cif->isChecked();
    o.codigoDoFabricante = chkCodFab->isChecked();
    return o;
}

void TF_PedComp::Email()
{
    if (!lerCabecalho())
        return;
    QString aviso;
    try {
        // The report is made from the order as it stands on the screen, so it does not have to be
        // recorded first. A notice left in aviso is shown before the PDF is written.
        const auto r = RelatorioDoPedidoDeCompra(m_contexto.DM().Conexao(), m_pedido, m_pedido.cabecalho.empfat,
                                                 opcoesDaImpressao(), &aviso);
        if (!aviso.isEmpty())
            MensagemOK(aviso);
        // The PDF to attach, in a folder of its own that is then opened; the
        // terminal's printers are left as they are.
        const QString pasta = VendrixHome::file(u"PedidosDeCompra"_s);
        QDir().mkpath(pasta);
        // The number is padded to seven digits: order 42 gives PedidoDeCompra0000042.pdf.
        const QString arquivo =
            QDir(pasta).filePath(u"PedidoDeCompra%1.pdf"_s.arg(m_pedido.cabecalho.nrreq, 7, 10, QChar(u'0')));
        report::writePdf(r->build(), arquivo);
        DialogService::current().openExternally(pasta);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Reads the header, verifies the order, asks for confirmation, records, prints and starts a new
// order, in that sequence. Until it is recorded, each failure or refusal returns with the order
// still on the screen, ready to be corrected.
void TF_PedComp::Concluir()
{
    CabecalhoDoPedido &h = m_pedido.cabecalho;
    if (!lerCabecalho())
        return;
    // VerificarPedido returns the text of what is missing, or nothing when the order can be
    // recorded. The focus then goes to the supplier if there is none, and otherwise to the payment
    // condition.
    if (const std::optional<QString> falta = VerificarPedido(m_pedido)) {
        MensagemOK(*falta);
        (h.codFor <= 0 ? static_cast<QWidget *>(CodFor) : fPgto)->setFocus();
        return;
    }
    if (MensagemSimNao(u"Deseja Concluir Pedido de Compra?"_s) != 1)
        return;
    // The logged company and the register company are passed separately because they differ when
    // another one is selected in cbempcad.
    AmbienteDoPedido a;
    a.usuario = m_contexto.UsuarioAtual().CDUSU();
    a.empresaLogada = m_contexto.EmpresaAtual().CDEMP();
    a.empresaCadastro = empresaCadastro();
    a.relogio = &m_contexto.Relogio();
    int nrreq = 0;
    try {
        nrreq = GravarPedidoDeCompra(m_contexto.DM().Conexao(), m_pedido, a);
    } catch (const Error &e) {
        MensagemDoErro(e);
        // Leaving here skips Novo, so an order that could not be recorded stays on the screen for
        // another attempt.
        return;
    }
    // The printout after the commit: a failure to print leaves the order
    // recorded.
    try {
        QString aviso;
        // This call asks for the order by the number just returned, so the printout is made from
        // the recorded order; Email passes the order object itself.
        const auto r = RelatorioDoPedidoDeCompra(m_contexto.DM().Conexao(), nrreq, m_pedido.cabecalho.cdemp,
                                                 m_pedido.cabecalho.empfat, opcoesDaImpressao(), &aviso);
        if (!aviso.isEmpty())
            MensagemOK(aviso);
        AbrirArquivoGravado(ExportarRelatorioDoEstoque(*r));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    lbFor->setText(u"..."_s);
    lbTrs->setText(u"..."_s);
    lbInfo->setText(u"_ _ _"_s);
    // Reached even when the printout failed, because the order is recorded by then; left on the
    // screen, it could be concluded a second time.
    Novo();
}

// Borrows the screen to reprint a recorded order: loads it, shows it, prints it and goes back to a
// blank one. What was being typed is replaced, and Novo runs after an error as well.
void TF_PedComp::SegundaVia(int nrreq, int cdemp, bool quarentaColunas)
{
    try {
        {
            // The inner block ends the processing notice before printing starts, so it is gone
            // when a message or the document opens.
            const JanelaDeProcessamento processando(this);
            PedidoDeCompra p = CarregarPedidoDeCompra(m_contexto.DM().Conexao(), nrreq, cdemp);
            // The copy is the order the supplier received: every line as
            // recorded, its price too, and the totals of those lines.
            RecalcularTotais(p);
            Carregar(p);
        }
        ImprimirSegundaVia(m_contexto, m_pedido, opcoesDaImpressao(), quarentaColunas);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    lbInfo->setText(u"_ _ _"_s);
    Novo();
}

// Works from its arguments alone and touches no widget, so it can print an order that is not on
// the screen.
void TF_PedComp::ImprimirSegundaVia(shell::IContextoDoMenu &contexto, const PedidoDeCompra &p,
                                    const OpcoesDoPedidoImpresso &opcoes, bool quarentaColunas)
{
    Session &s = contexto.DM().Conexao();
    const int nrreq = p.cabecalho.nrreq, cdemp = p.cabecalho.cdemp;
    // The narrow copy is plain text made from the number and company of the order and sent to the
    // print dialog; the printing options apply to the full-size report below.
    if (quarentaColunas) {
        contexto.Dialogos().Imprimir(TextoDoPedido40Colunas(s, nrreq, cdemp),
                                     u"Pedido de Compra No "_s + QString::number(nrreq));
        return;
    }
    QString aviso;
    const auto r = RelatorioDoPedidoDeCompra(s, p, cdemp, opcoes, &aviso);
    if (!aviso.isEmpty())
        MensagemOK(aviso);
    AbrirArquivoGravado(ExportarRelatorioDoEstoque(*r));
}

// The header is neither read nor verified here, so a quotation can be made before a supplier is
// chosen. Supplier and payment condition go in as the texts shown, and the "..." that stands for
// no supplier becomes an empty name.
void TF_PedComp::Cotacao()
{
    try {
        const auto r = RelatorioDaCotacao(m_contexto.DM().Conexao(), m_pedido, m_contexto.EmpresaAtual().CDEMP(),
                                          lbFor->text() == u"..." ? QString() : lbFor->text(), fPgto->currentText());
        AbrirArquivoGravado(ExportarRelatorioDoEstoque(*r));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_PedComp::Pedidos()
{
    // open returns at once, so the dialog has to live on the heap, and WA_DeleteOnClose frees it
    // when it closes. The two dialogs below that use open follow the same pattern.
    auto *d = new TF_PedsComp(m_contexto, this, this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->open();
}

void TF_PedComp::Requisicoes()
{
    auto *d = new TF_ReqItVE(m_contexto, this, this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    // The grid is redrawn however the dialog ends, so that it matches the order if lines came in
    // meanwhile.
    connect(d, &QDialog::finished, this, [this] { mostrarItens(); });
    d->open();
}

void TF_PedComp::Estoque()
{
    // exec returns only when the dialog has closed, which is why this one can live on the stack.
    TF_EstMinSug posicao(m_contexto, this, 0, this);
    posicao.exec();
}

void TF_PedComp::ReceberDaPosicao(const QList<LinhaDaPosicao> &marcadas)
{
    for (const LinhaDaPosicao &l : marcadas) {
        // The try is inside the loop, so a product that fails is reported and the ones after it
        // are still posted.
        try {
            postar(LinhaDoPedidoDaPosicao(l), -1);
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    }
}

// Adds a batch of lines and draws the grid once at the end, where postar would redraw and report
// for each line.
void TF_PedComp::AcrescentarLinhas(const QList<LinhaDoPedido> &linhas)
{
    Session &s = m_contexto.DM().Conexao();
    for (const LinhaDoPedido &l : linhas)
        PostarLinha(s, m_pedido, l, empresaCadastro(), true);
    // The one check after the hand-over: the first line posted again, so a
    // second line of its product leaves.
    const int repetida = m_pedido.linhas.isEmpty() ? -1 : LinhaRepetida(m_pedido, m_pedido.linhas.first().cditem);
    // The repeated line leaves before the totals are worked out, so it is not counted in them, and
    // the message waits until the grid already shows the result.
    if (repetida >= 0)
        m_pedido.linhas.removeAt(repetida);
    RecalcularTotais(m_pedido);
    mostrarItens();
    if (repetida >= 0)
        MensagemOK(MensagensDoPedido::ItemRepetido);
}

void TF_PedComp::Importar()
{
    // The dialog gets the order by reference and adds lines straight to it, without passing
    // through postar; that is why the grid has to be redrawn on finished. The register company is
    // fixed at the moment of opening.
    auto *d = new TF_ImpSintegra(m_contexto, m_pedido, empresaCadastro(), this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    connect(d, &QDialog::finished, this, [this] { mostrarItens(); });
    d->open();
}

// Shared by the keyboard and two of the buttons. True means the key was used, and eventFilter then
// keeps it from the widget. F4 and F5 return true even without a product on the current row: in a
// combo box Qt would otherwise take F4 to open the list.
bool TF_PedComp::teclaDeFuncao(int tecla)
{
    switch (tecla) {

    case Qt::Key_F7:
        Novo();
        return true;
    case Qt::Key_F8:
        Cotacao();
        return true;
    case Qt::Key_F9:
        Concluir();
        return true;
    case Qt::Key_F10:
        Pedidos();
        return true;
    case Qt::Key_F5: {
        const int r = qit->currentRow();
        if (r >= 0 && r < m_pedido.linhas.size())
            AbrirVendasMensais(m_contexto, this, m_pedido.linhas.at(r).cditem, m_pedido.linhas.at(r).empitem,
                               m_pedido.linhas.at(r).deitem);
        return true;
    }
    case Qt::Key_F4: {
        const int r = qit->currentRow();
        if (r >= 0 && r < m_pedido.linhas.size()) {
            TF_PropItens saldos(m_contexto, this);
            saldos.Execute(m_pedido.linhas.at(r).cditem, m_pedido.linhas.at(r).empitem);
        }
        return true;
    }
    default:
        return false;
    }
}

// Installed on the fields, the buttons and the grid, so the keys work wherever the focus is. Focus
// returning from a closed popup list does not reload the companies, because that is no new entry
// into the field. Focus events are watched and passed on; only key presses are consumed here.
bool TF_PedComp::eventFilter(QObject *watched, QEvent *event)
{
    // Entering "Faturar para empresa" lists every company again (an order
    // of the list leaves its billing company alone there), the chosen one
    // kept.
    if (watched == CBEMP && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
        preencherEmpresas(int(CodigoDoTexto(CBEMP->currentText())));
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *k = static_cast<QKeyEvent *>(event);
    // F2 in a header field: the supplier lookup, into the carrier's code
    // from there. In the grid F2 edits the cell.
    if (k->key() == Qt::Key_F2 && qobject_cast<QLineEdit *>(watched)) {
        ProcurarFornecedor(watched == CodTrs ? CodTrs : CodFor);
        return true;
    }
    if (teclaDeFuncao(k->key()))
        return true;
    if (watched == qit) {
        // The grid gets this key just while no cell is being edited, since an open editor has the
        // focus and receives the keys itself. "+" and "-" therefore act on lines here and stay
        // ordinary characters inside a cell.
        if (k->key() == Qt::Key_Plus) {
            AdicionarItem();
            return true;
        }
        if (k->key() == Qt::Key_Minus) {
            RemoverItem();
            return true;
        }
        // Enter goes to the next column; from the last one to the code of
        // the empty line at the end, for the next product.
        if (ui::controles::ehEnter(k)) {
            // From column 9 Enter moves to column 10, the last. There 10 + 1 is no longer below
            // 11, so the cursor jumps to the code of the blank row, as it also does when no cell
            // is current.
            const int linha = qit->currentRow(), coluna = qit->currentColumn();
            if (coluna + 1 < cTotalDeColunas && linha >= 0)
                qit->setCurrentCell(linha, coluna + 1);
            else
                qit->setCurrentCell(int(m_pedido.linhas.size()), cCodigo);
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    return QWidget::eventFilter(watched, event);
}

// Keeps a reference to the order of the calling screen, so that order has to outlive the dialog.
// Lines are added to it directly, and there is no separate result to hand back.
TF_ImpSintegra::TF_ImpSintegra(shell::IContextoDoMenu &contexto, PedidoDeCompra &pedido, int empresa, QWidget *parent)
    : QDialog(parent), m_contexto(contexto), m_pedido(pedido), m_empresa(empresa)
{
    setObjectName(u"TF_ImpSintegra"_s);
    setWindowTitle(u"Importar Pedido de Compra do Arquivo txt"_s);
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(u"Caminho do Arquivo:"_s, this));
    auto *h = new QHBoxLayout;
    caminho = new QLineEdit(this);
    caminho->setObjectName(u"caminho"_s);
    h->addWidget(caminho, 1);
    btArquivo = new QPushButton(u"..."_s, this);
    btArquivo->setObjectName(u"btArquivo"_s);
    h->addWidget(btArquivo);
    v->addLayout(h);
    precos = new QCheckBox(u"Preços originais"_s, this);
    precos->setObjectName(u"precos"_s);
    precos->setToolTip(u"Importar com Preços de Compra, Custo, Venda, Mínimo e Atacado Originais"_s);
    v->addWidget(precos);
    btImportar = new QPushButton(u"Importar"_s, this);
    btImportar->setObjectName(u"btImportar"_s);
    // Keeps Enter in the path field from starting the import, since Qt would otherwise let this
    // button act as a default button of the dialog.
    btImportar->setAutoDefault(false);
    v->addWidget(btImportar);
    connect(btArquivo, &QPushButton::clicked, this, [this] {
        // A cancelled file dialog gives an empty name, and the path already typed is then kept.
        const QString f = QFileDialog::getOpenFileName(this, windowTitle(), caminho->text(), u"*.txt"_s);
        if (!f.isEmpty())
            caminho->setText(f);
    });
    connect(btImportar, &QPushButton::clicked, this, [this] { Importar(); });
    FundoDoTema(this, m_contexto);
    AplicaEstiloNasGrades(this);
}

// Reads the file into a list of products and adds them to the order. The button is disabled while
// this runs, so a second import cannot be started, and both ways out restore it. Success closes
// the dialog, whose finished signal makes the order screen redraw.
void TF_ImpSintegra::Importar()
{
    btImportar->setText(u"Importando"_s);
    btImportar->setEnabled(false);
    try {
        const PedidoImportado p = ImportarArquivoDoPedido(m_contexto.DM().Conexao(), caminho->text().trimmed(),
                                                          precos->isChecked(), m_contexto.Relogio());
        // Repeated and refused products come back in lists and give one message each: two repeated
        // and one invalid show three messages, followed by the one that the process is complete.
        const LinhasAcrescentadas a = AcrescentarAoPedido(m_contexto.DM().Conexao(), m_pedido, p, m_empresa);
        m_acrescentadas = a.acrescentadas;
        for (qsizetype i = 0; i < a.repetidas.size(); ++i)
            MensagemOK(MensagensDoPedido::ItemRepetido);
        // A product the register company of the order does not hold is
        // refused as a typed code is, never dropped unseen.
        for (qsizetype i = 0; i < a.invalidas.size(); ++i)
            MensagemOK(MensagensDoPedido::CodigoInvalido);
    } catch (const Error &e) {
        btImportar->setText(u"Importar"_s);
        btImportar->setEnabled(true);
        MensagemDoErro(e);
        // The dialog stays open after an error, so the path can be corrected and the import tried
        // again.
        return;
    }
    btImportar->setText(u"Importar"_s);
    btImportar->setEnabled(true);
    MensagemOK(u"Processo concluído com sucesso!!!"_s);
    accept();
}

} // namespace vx::stock
