/*
 * Runs the open-tabs screen of the counter as three stacked pages: the list of tabs, one tab with
 * its payment panel, and item entry. mostrarPagina moves between them and reloads the page it
 * enters. The tab in hand is m_comanda, which stays empty for a new number until its first launch;
 * typed rows wait in m_entrada and the row being typed in m_pendente. Payments gather in
 * m_pagamento until finalizar writes the sale and depoisDoFechamento runs the printing and fiscal
 * steps. A timer reads the idle list again on a worker thread, and eventFilter turns keys into
 * these same actions.
 */
#include "sales/forms/Tf_comanda.h"

#include "core/ui/AberturaDaJanela.h"
#include "sales/cash/ListasDasVendas.h"
#include "sales/counter/NotaDoCupom.h"

#include "sales/cash/TCaixaRecPix.h"
#include "sales/cash/comandas/DepoisDoFechamento.h"
#include "sales/cash/comandas/FechamentoDaComanda.h"
#include "sales/cash/comandas/ImpressoesDaComanda.h"
#include "sales/cash/comandas/LancamentoDaComanda.h"
#include "sales/counter/ConfigLocal.h"
#include "sales/counter/ConsultasDoPdv.h"
#include "sales/counter/RegraDePreco.h"
#include "registers/forms/Tf_consFone.h"
#include "sales/forms/DialogosDaComanda.h"
#include "sales/forms/TFrmSelecionarItens.h"
#include "sales/forms/TF_AvalAtend.h"
#include "sales/forms/DialogosDePagamento.h"
#include "sales/forms/ImpressoesDoPDV.h"
#include "sales/forms/TF_CancItemOuCupom.h"
#include "sales/forms/TF_CaixaRecPIX.h"
#include "sales/forms/TelasDoCaixa.h"

#include "core/ui/TeclasDaTela.h"
#include "core/db/Session.h"
#include "core/dm/GravacaoDaVenda.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/AtualizacaoAutomatica.h"
#include "core/shell/AtualizacaoDoPrograma.h"
#include "core/shell/ContatosDoFabricante.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/forms/ReciboPreenchido.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/orm/SimpleDAO.h"
#include "core/entities/TT_VENDAS.h"
#include "core/shell/LiberacaoDeSupervisor.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/JanelaDentroDaTela.h"
#include "core/ui/TStyles.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/SystemInfo.h"
#include "core/util/TLog.h"

#include <QApplication>
#include <cmath>
#include <QComboBox>
#include <QtConcurrent/QtConcurrentRun>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPalette>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QKeySequence>
#include <QPushButton>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

namespace {

// Makes a read-only grid where one whole row is selected at a time, since the handlers work from
// the current row. The owner passed in deletes it. The last column stretches unless the caller
// turns that off, as the item grid does.
QTableWidget *grade(const QStringList &titulos, QWidget *dono)
{
    auto *g = new QTableWidget(0, int(titulos.size()), dono);
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setStretchLastSection(true);
    g->verticalHeader()->hide();
    return g;
}

// Appends a row at the end. With fewer texts than columns the remaining cells have no item at all,
// so item() gives null there; product search results fill three of the five entry columns this
// way.
void linha(QTableWidget *g, const QStringList &celulas)
{
    const int r = g->rowCount();
    g->insertRow(r);
    for (int c = 0; c < celulas.size(); ++c)
        g->setItem(r, c, new QTableWidgetItem(celulas.at(c)));
}

// An amount as the panel shows it: "." groups thousands, "," the decimals.
Currency lerValor(const QString &texto)
{
    // Grouping dots go first: "1.234,50" becomes "1234,50" before it is parsed. An empty or blank
    // text counts as zero, while other unreadable text raises an Error that quotes what was typed.
    QString t = texto.trimmed();
    t.remove(u'.');
    if (t.isEmpty())
        return {};
    const std::optional<Currency> v = Currency::parse(t);
    if (!v)
        throw Error(u"\"%1\" não é um valor válido: informe o valor com vírgula, por exemplo 12,50."_s.arg(texto));
    return *v;
}

QLabel *rotulo(const QString &texto, QWidget *dono)
{
    return new QLabel(texto, dono);
}

// A trace line of the screen in the application log; a log that cannot be
// written never stops the cashier.
void rastro(const QString &linha)
{
    try {
        TLog::Logar(u"F_Comanda"_s, linha);
    } catch (const Error &) {
    }
}

// The form was drawn to fill an 800 x 600 screen: the height it is scaled
// from, and its client area inside that screen's frame and title bar (so
// that, scaled, its frame still fits the screen it opens on).
constexpr int kAlturaDaTelaDeProjeto = 600;
constexpr QSize kTamanhoDeProjeto(792, 568);

} // namespace

// Builds the widgets, connections and default dialogs, and leaves data to showEvent. The page
// order matters, since pagina() and mostrarPagina use the indexes 0, 1 and 2. EscolherCliente,
// EscolherComplementos and PedirObservacao are replaceable functions that their callers test for
// null; Impressora is dereferenced without a test and must stay set.
Tf_comanda::Tf_comanda(shell::IContextoDoMenu &contexto, QWidget *parent)
    // A framed window with its title bar and buttons, owned by the screen
    // that opened it, though it takes the whole screen.
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint),
      m_contexto(contexto)
{
    setObjectName(u"Tf_comanda"_s);
    setWindowTitle(u"Comandas em aberto"_s);
    m_paginas = new QStackedWidget(this);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(m_paginas);

    // Page 0: the open tabs.
    auto *p0 = new QWidget(m_paginas);
    auto *l0 = new QVBoxLayout(p0);
    edtPesqCom = new QLineEdit(p0);
    edtPesqCom->setObjectName(u"edtPesqCom"_s);
    // Tab numbers are kept in capitals: shown as they are stored.
    connect(edtPesqCom, &QLineEdit::textEdited, this, [this](const QString &t) {
        // textEdited answers typing and not setText, so the rewrite below does not call this
        // handler again. The cursor is put back because setText moves it to the end, which would
        // disturb typing in the middle of the number.
        if (t == t.toUpper())
            return;
        const int cursor = edtPesqCom->cursorPosition();
        edtPesqCom->setText(t.toUpper());
        edtPesqCom->setCursorPosition(cursor);
    });
    l0->addWidget(rotulo(u"Comanda Nro: "_s, p0));
    SpeedButton1 = new QPushButton(u"&Pesquisar"_s, p0);
    SpeedButton1->setObjectName(u"SpeedButton1"_s);
    auto *busca = new QHBoxLayout;
    busca->addWidget(edtPesqCom, 1);
    busca->addWidget(SpeedButton1);
    l0->addLayout(busca);
    DBGrid2 = grade({u"COMANDA"_s, u"CLIENTE"_s, u"ITENS"_s, u"TOTAL"_s}, p0);
    DBGrid2->setObjectName(u"DBGrid2"_s);
    for (int c : {2, 3})
        DBGrid2->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l0->addWidget(DBGrid2);
    LbTotCom = rotulo({}, p0);
    auto *contagem = new QHBoxLayout;
    contagem->addWidget(rotulo(u"Comandas: "_s, p0));
    contagem->addWidget(LbTotCom, 1);
    l0->addLayout(contagem);
    abertura = rotulo({}, p0);
    motorista = rotulo({}, p0);
    bairro = rotulo({}, p0);
    saida = rotulo({}, p0);
    obs = rotulo({}, p0);
    for (QLabel *l : {abertura, motorista, bairro, saida, obs})
        l0->addWidget(l);
    btnComanda = new QPushButton(u"&Abrir Comanda"_s, p0);
    btnComanda->setObjectName(u"btnComanda"_s);
    SpeedButton4 = new QPushButton(u"A&genda"_s, p0);
    SpeedButton4->setObjectName(u"SpeedButton4"_s);
    auto *comandos = new QHBoxLayout;
    comandos->addWidget(btnComanda);
    comandos->addWidget(SpeedButton4);
    comandos->addStretch();
    l0->addLayout(comandos);
    // What the selected tab has received and still owes, shown only while
    // the list has tabs.
    pnValores = new QWidget(p0);
    auto *valores = new QHBoxLayout(pnValores);
    valores->setContentsMargins(0, 0, 0, 0);
    pnRecebido = rotulo({}, pnValores);
    pnPendente = rotulo({}, pnValores);
    valores->addWidget(rotulo(u"Recebido: R$"_s, pnValores));
    valores->addWidget(pnRecebido);
    valores->addWidget(rotulo(u"Pendente: R$"_s, pnValores));
    valores->addWidget(pnPendente);
    valores->addStretch();
    pnValores->hide();
    l0->addWidget(pnValores);
    m_paginas->addWidget(p0);

    // Page 1: one tab.
    auto *p1 = new QWidget(m_paginas);
    auto *l1 = new QVBoxLayout(p1);
    lbcli = rotulo({}, p1);
    lbcli->setObjectName(u"lbcli"_s);
    lbNrComan = rotulo({}, p1);
    auto *cliente = new QHBoxLayout;
    cliente->addWidget(rotulo(u"Cliente:"_s, p1));
    cliente->addWidget(lbcli, 1);
    l1->addLayout(cliente);
    l1->addWidget(lbNrComan);
    DBGrid3 = grade({u"DESCRIÇÃO"_s, u"QTDE"_s, u"PREÇO"_s, u"TOTAL"_s}, p1);
    DBGrid3->setObjectName(u"DBGrid3"_s);
    for (int c = 0; c < DBGrid3->columnCount(); ++c)
        DBGrid3->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignCenter);
    // The columns are sized by the screen and by the grid's panel: the last
    // one keeps the width it is given.
    DBGrid3->horizontalHeader()->setStretchLastSection(false);
    // The grid's panel, with the payment panel at its right when that is open.
    auto *corpo = new QHBoxLayout;
    pnlItens = new QWidget(p1);
    pnlItens->setObjectName(u"pnlItens"_s);
    auto *itens = new QVBoxLayout(pnlItens);
    itens->setContentsMargins(0, 0, 0, 0);
    itens->addWidget(DBGrid3);
    corpo->addWidget(pnlItens, 1);
    l1->addLayout(corpo, 1);
    // The note and the attendant of the item the grid points at.
    DBText1 = rotulo({}, p1);
    DBText1->setObjectName(u"DBText1"_s);
    l1->addWidget(DBText1);
    auto *atendente = new QHBoxLayout;
    DBText3 = rotulo({}, p1);
    DBText3->setObjectName(u"DBText3"_s);
    atendente->addWidget(rotulo(u"Atendente:"_s, p1));
    atendente->addWidget(DBText3, 1);
    l1->addLayout(atendente);
    auto *totais = new QHBoxLayout;
    lbtotal = rotulo(u"0,00"_s, p1);
    lbTxEntrega = rotulo(u"0,00"_s, p1);
    lbTotalFinal = rotulo(u"0,00"_s, p1);
    lbitcom = rotulo(u"0"_s, p1);
    for (auto [texto, l] : {std::pair{u"Subtotal:"_s, lbtotal}, std::pair{u"Tx de Entrega"_s, lbTxEntrega},
                            std::pair{u"Total:"_s, lbTotalFinal}, std::pair{u"Itens:"_s, lbitcom}}) {
        totais->addWidget(rotulo(texto, p1));
        totais->addWidget(l);
    }
    Panel30 = new QWidget(p1);
    Panel30->setObjectName(u"Panel30"_s);
    auto *troco = new QHBoxLayout(Panel30);
    troco->setContentsMargins(0, 0, 0, 0);
    lbtroco = rotulo(u"0,00"_s, Panel30);
    troco->addWidget(rotulo(u"Troco:"_s, Panel30));
    troco->addWidget(lbtroco);
    totais->addWidget(Panel30);
    l1->addLayout(totais);
    auto *botoes = new QHBoxLayout;
    BitBtn1 = new QPushButton(u"&Adicionar Itens"_s, p1);
    btnFechar = new QPushButton(u"&Fechar"_s, p1);
    btnImprimir = new QPushButton(u"&Imprimir"_s, p1);
    btnVoltar = new QPushButton(u"&Voltar"_s, p1);
    btnexcluir = new QPushButton(u"&Excluir Item"_s, p1);
    btnexcluir->setObjectName(u"btnexcluir"_s);
    for (QPushButton *b : {BitBtn1, btnexcluir, btnFechar, btnImprimir, btnVoltar})
        botoes->addWidget(b);
    l1->addLayout(botoes);
    pnlPagto = new QWidget(p1);
    pnlPagto->setObjectName(u"pnlPagto"_s);
    auto *lp = new QVBoxLayout(pnlPagto);
    lbRecebido = rotulo(u"0,00"_s, pnlPagto);
    cmbModalidade = new QComboBox(pnlPagto);
    cmbModalidade->setObjectName(u"cmbModalidade"_s);
    edtValor = new QLineEdit(u"0,00"_s, pnlPagto);
    edtValor->setObjectName(u"edtValor"_s);
    edtValor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    scbPgComanda = grade({u"PAGAMENTO"_s, u"PARCELAS"_s, u"VALOR"_s}, pnlPagto);
    pnlValorDoTroco = rotulo(u"0,00"_s, pnlPagto);
    QLabel *tituloRecebido = rotulo(u"Recebido"_s, pnlPagto);
    // m_coresDoModo gathers the captions that take the colour of the current mode;
    // AplicaCoresDoModo paints them together with the grid headers. A new caption that should
    // follow the mode has to be added here as well.
    m_coresDoModo << tituloRecebido;
    lp->addWidget(tituloRecebido);
    lp->addWidget(lbRecebido);
    lp->addWidget(rotulo(u"Modalidade"_s, pnlPagto));
    lp->addWidget(cmbModalidade);
    QLabel *tituloValor = rotulo(u"Valor"_s, pnlPagto);
    m_coresDoModo << tituloValor;
    lp->addWidget(tituloValor);
    lp->addWidget(edtValor);
    lp->addWidget(scbPgComanda);
    QLabel *tituloTroco = rotulo(u"Troco"_s, pnlPagto);
    m_coresDoModo << tituloTroco;
    lp->addWidget(tituloTroco);
    lp->addWidget(pnlValorDoTroco);
    Image1 = new QLabel(pnlPagto);
    Image1->setObjectName(u"Image1"_s);
    Image1->setAlignment(Qt::AlignCenter);
    lp->addWidget(Image1);
    pnlPagto->hide();
    corpo->addWidget(pnlPagto);
    m_paginas->addWidget(p1);

    // Page 2: item entry.
    auto *p2 = new QWidget(m_paginas);
    auto *l2 = new QVBoxLayout(p2);
    auto *entrada = new QGridLayout;
    edtpesq = new QLineEdit(p2);
    edtpesq->setObjectName(u"edtpesq"_s);
    DBEdit1 = new QLineEdit(p2);
    DBEdit1->setObjectName(u"DBEdit1"_s);
    DBEdit2 = new QLineEdit(p2);
    DBEdit2->setObjectName(u"DBEdit2"_s);
    CBAtende = new QComboBox(p2);
    CBAtende->setObjectName(u"CBAtende"_s);
    lbTotIt = rotulo({}, p2);
    lbTotIt->setObjectName(u"lbTotIt"_s);
    // The entry row under its captions: description, quantity, price, the
    // row's total and the attendant.
    const QStringList titulosDaEntrada{u"Descrição"_s, u"Quantidade"_s, u"Preço"_s, u"Total"_s, u"Atendente"_s};
    // Runs parallel to titulosDaEntrada: the same index gives the caption in row 0 and its field
    // in row 1. The two lists must keep equal length and order.
    const QList<QWidget *> camposDaEntrada{edtpesq, DBEdit1, DBEdit2, lbTotIt, CBAtende};
    for (int c = 0; c < camposDaEntrada.size(); ++c) {
        QLabel *titulo = rotulo(titulosDaEntrada.at(c), p2);
        m_coresDoModo << titulo;
        entrada->addWidget(titulo, 0, c);
        entrada->addWidget(camposDaEntrada.at(c), 1, c);
    }
    entrada->setColumnStretch(0, 1);
    l2->addLayout(entrada);
    DBGrid1 = grade({u"Descrição"_s, u"Quantidade"_s, u"Preço"_s, u"Total"_s, u"Atendente"_s}, p2);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    l2->addWidget(DBGrid1);
    DBText2 = rotulo({}, p2);
    DBText2->setObjectName(u"DBText2"_s);
    l2->addWidget(DBText2);
    lbitens = rotulo(u"0"_s, p2);
    btnConfirmar = new QPushButton(u" &Confirmar (F4)"_s, p2);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(rotulo(u"Itens:"_s, p2));
    rodape->addWidget(lbitens);
    rodape->addStretch();
    rodape->addWidget(btnConfirmar);
    l2->addLayout(rodape);
    m_paginas->addWidget(p2);

    stb_menu = new QStatusBar(this);
    stb_menu->setObjectName(u"stb_menu"_s);
    stb_menu->setSizeGripEnabled(false);
    // Ten panels alternate caption and value: even positions keep their natural width and odd ones
    // stretch. showEvent writes its ten texts in this same order, so a panel added here needs its
    // text there.
    for (int i = 0; i < 10; ++i) {
        auto *painel = new QLabel(stb_menu);
        painel->setObjectName(u"painel%1"_s.arg(i));
        stb_menu->addWidget(painel, i % 2 == 1 ? 1 : 0);
    }
    raiz->addWidget(stb_menu);

    // eventFilter compares its object with these widgets, so a key rule for another widget has no
    // effect until that widget is listed here.
    for (QWidget *w : std::initializer_list<QWidget *>{edtPesqCom, DBGrid2, DBGrid3, edtpesq, DBEdit1, DBEdit2,
                                                       CBAtende, DBGrid1, edtValor, cmbModalidade, BitBtn1})
        w->installEventFilter(this);
    // Enter along the entry (the search first, the attendant completes the
    // row) and the payment (the amount is taken); a key's work that fails
    // is told to the cashier.
    const auto avisando = [this](void (Tf_comanda::*trabalho)()) {
        // Wraps a member function so that an Error it raises becomes a message here and does not
        // escape into the event loop from the key handler.
        return [this, trabalho] {
            try {
                (this->*trabalho)();
            } catch (const Error &err) {
                MensagemOK(err.message());
            }
            return false;
        };
    };
    ui::TeclasDaTela::de(this)
        .enterFaz(edtpesq, avisando(&Tf_comanda::pesquisarProduto))
        .acimaVolta({edtpesq})
        .enterFaz(DBEdit1,
                  [this] {
                      (DBEdit2->isReadOnly() ? static_cast<QWidget *>(CBAtende) : DBEdit2)->setFocus();
                      return false;
                  })
        .enterFaz(DBEdit2,
                  [this] {
                      CBAtende->setFocus();
                      return false;
                  })
        .enterFaz(CBAtende, avisando(&Tf_comanda::completarLinha))
        .enterFaz(cmbModalidade,
                  [this] {
                      edtValor->setFocus();
                      return false;
                  })
        .enterFaz(edtValor, avisando(&Tf_comanda::entrarValor));
    connect(BitBtn1, &QPushButton::clicked, this, &Tf_comanda::BitBtn1Click);
    connect(btnFechar, &QPushButton::clicked, this, &Tf_comanda::btnFecharClick);
    connect(btnImprimir, &QPushButton::clicked, this, &Tf_comanda::btnImprimirClick);
    connect(btnVoltar, &QPushButton::clicked, this, &Tf_comanda::btnVoltarClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &Tf_comanda::SpeedButton1Click);
    connect(btnComanda, &QPushButton::clicked, this, &Tf_comanda::btnComandaClick);
    connect(btnexcluir, &QPushButton::clicked, this, &Tf_comanda::btnexcluirClick);
    connect(SpeedButton4, &QPushButton::clicked, this, &Tf_comanda::SpeedButton4Click);
    // The screen's pop-up menu: the mode (also Ctrl+S anywhere) and the
    // CPF on the invoice of the tab's sale.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    QAction *modo = PopupMenu1->addAction(u"COMANDA"_s, this, &Tf_comanda::Comanta1Click);
    modo->setObjectName(u"Comanta1"_s);
    // Ctrl+S anywhere in the window.
    modo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    modo->setShortcutContext(Qt::WindowShortcut);
    // The action must belong to the window itself too; held just by the menu, its shortcut would
    // not answer while the menu is closed.
    addAction(modo);
    QAction *cpf = PopupMenu1->addAction(u"CPF NA NOTA"_s, this, &Tf_comanda::CPFNANOTA1Click);
    cpf->setObjectName(u"CPFNANOTA1"_s);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(mapToGlobal(p)); });
    connect(btnConfirmar, &QPushButton::clicked, this, &Tf_comanda::btnConfirmarClick);
    connect(DBGrid2, &QTableWidget::currentCellChanged, this, [this] { selecionarNaLista(); });
    // The total of the row being typed, and the note of the entered row in hand.
    connect(DBEdit1, &QLineEdit::textChanged, this, &Tf_comanda::totalDaLinhaPendente);
    connect(DBEdit2, &QLineEdit::textChanged, this, &Tf_comanda::totalDaLinhaPendente);
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int r) {
        // The grid also shows product search results, whose row numbers have nothing to do with
        // m_entrada. The "pesquisa" property tells the two apart, so a note is looked up just for
        // entered rows.
        const bool linhaEntrada = !DBGrid1->property("pesquisa").toBool() && r >= 0 && r < m_entrada.quantidade();
        DBText2->setText(linhaEntrada ? m_entrada.linhas().at(r).obsitem : QString());
    });
    // The note and the attendant of the item the tab page points at.
    connect(DBGrid3, &QTableWidget::currentCellChanged, this, [this](int r) {
        // carregarItensDaComanda stores the attendant and the note as extra data on the first cell
        // of the row. When the grid is emptied the current row becomes -1 and both labels go
        // blank.
        const QTableWidgetItem *i = r >= 0 ? DBGrid3->item(r, 0) : nullptr;
        DBText1->setText(i ? i->data(Qt::UserRole + 2).toString() : QString());
        DBText3->setText(i ? i->data(Qt::UserRole + 1).toString() : QString());
    });

    m_timer = new QTimer(this);
    // Ticks once a second; Timer1Timer counts five ticks before it considers a refresh.
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &Tf_comanda::Timer1Timer);
    // One thread keeps the refresh's connection for the screen's life.
    m_poolDaAtualizacao.setMaxThreadCount(1);
    m_poolDaAtualizacao.setExpiryTimeout(-1);
    connect(&m_atualizacao, &QFutureWatcher<AtualizacaoDaLista>::finished, this, &Tf_comanda::atualizacaoConcluida);
    // Laid out for an 800 x 600 screen and scaled to the one it opens on.
    resize(kTamanhoDeProjeto);
    if (const QScreen *tela = ui::TelaDaJanela(this))
        AjustaFormATela(tela->size());
    // The tabs are the counter's working screen: it takes the whole screen.
    setWindowState(windowState() | Qt::WindowMaximized);
    m_dm = std::make_unique<TDMComanda>(sessao(), m_contexto.Relogio());
    EscolherCliente = [this](int atual) {
        // Starts the lookup at the customer in hand. Leaving it without a choice gives zero or
        // less, and the configured CODCONS customer is used in that case.
        registers::Tf_consFone d(m_contexto, this);
        const int escolhido = d.execute(atual);
        return escolhido > 0 ? escolhido : m_contexto.ConfigAtual().CODCONS();
    };
    Impressora = std::make_shared<ImpressoraDaEstacao>();
    EscolherComplementos = [this](const LinhaDaEntrada &l) {
        QList<ComplementoDaEntrada> out;
        // Items that are unknown or do not open a composition return an empty list without showing
        // the picker. completarLinha calls this after the line has entered m_entrada, so the
        // itemIndex sent below is the row count with that line included.
        const std::optional<DadosDoItem> item = ListasDasVendas(sessao()).ItemPorCodigo(l.cditem);
        if (!item || !item->abreComposicao)
            return out;
        const QJsonObject pedido{{u"itemIndex"_s, m_entrada.quantidade()}, {u"cditem"_s, l.cditem},
                                 {u"deitem"_s, l.deitem},                 {u"grupo"_s, item->grupoDaComposicao},
                                 {u"maxcomp"_s, item->maximoDaComposicao}};
        TFrmSelecionarItens picker(sessao(), this);
        for (const QJsonValue v : picker.execute(pedido))
            out << ComplementoDaEntrada{v[u"cdcomp"_s].toInt(), v[u"descricao"_s].toString()};
        return out;
    };
    PedirObservacao = [this] {
        Tf_obsitem d(this);
        return d.execute();
    };
}

Tf_comanda::~Tf_comanda() = default;

// Scales in two steps: first by height from the 600 design, then by the width variant, which is
// chosen from the size the first step produced. On a screen 768 high the first factor is 768 / 600
// = 1.28. Swapping the steps would hand EscalaPorLargura a different size. A height of zero or of
// exactly 600 skips the first step.
void Tf_comanda::AjustaFormATela(QSize tela)
{
    // Resizing drops a maximised state: the form keeps the one it had.
    const Qt::WindowStates estado = windowState();
    if (tela.height() > 0 && tela.height() != kAlturaDaTelaDeProjeto)
        EscalaFormulario(this, kAlturaDaTelaDeProjeto, tela.height());
    // The width variants: 1280 × 800, any screen 1440 wide, and 1024 wide
    // only at 768 high (the counter's rule takes every 1024-wide screen).
    const std::optional<EscalaDaTela> variante =
        tela.width() == 1024 && tela.height() != 768 ? std::nullopt : EscalaPorLargura(tela, size());
    if (variante) {
        // The fonts and the absolutely placed controls by the percentage;
        // the form's sides exactly, halves to the even neighbour.
        EscalaFormulario(this, variante->larguraDeProjeto, tela.width());
        // Comes after EscalaFormulario so that the variant's exact size has the last word over the
        // scaled one.
        resize(variante->tamanho);
        setProperty("vxEscala", variante->percentual);
    }
    setWindowState(estado);
}

// Keeps the caller's cash register for showEvent, which prefers it when it is above zero, and then
// runs the window modally. A standard exception that gets out of exec() is reported to the caller
// as Rejected.
int Tf_comanda::execute(int caixa)
{
    rastro(u"vT_CXABE := T_CXABE"_s);
    m_caixaDoChamador = caixa;
    try {
        return exec();
    } catch (const std::exception &) {
        return QDialog::Rejected;
    }
}

int Tf_comanda::exec()
{
    rastro(u"self.showmodal"_s);
    return QDialog::exec();
}

Session &Tf_comanda::sessao()
{
    return m_contexto.DM().Conexao();
}

int Tf_comanda::pagina() const
{
    return m_paginas->currentIndex();
}

// Loads what the window needs when it opens: attendants, payment types, register, default customer
// and status texts. Show events that AberturaDaJanela does not take as an opening stop at the
// guard, so they do not send the cashier back to page 0 in the middle of a tab.
void Tf_comanda::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!ui::AberturaDaJanela(e))
        return;
    rastro(u"F_Comanda.Free"_s);
    CBAtende->clear();
    CBAtende->addItems(m_dm->GetVendedores());
    rastro(u"F_Comanda.Free"_s);
    const int empresa = m_contexto.EmpresaAtual().CDEMP();
    ConsultasDoPdv consultas(sessao(), empresa, m_contexto.Relogio().now());
    // Payment types without the CODPGSALDO one. btnFecharClick fills the combo from this list in
    // order, and entrarValor uses the combo's index to read it, so neither may be sorted or
    // filtered alone.
    m_tipos.clear();
    for (const TipoDePagamento &t : consultas.TiposDePagamento())
        if (t.cdtpg != m_contexto.ConfigAtual().CODPGSALDO())
            m_tipos << t;
    // The caller's register wins; without one, the register open for the logged user is looked up.
    // contextoDoFechamento passes the result on to the closing.
    m_caixa = m_caixaDoChamador > 0 ? m_caixaDoChamador : consultas.CaixaAberto(m_contexto.UsuarioAtual().CDUSU());
    m_codcli = m_contexto.ConfigAtual().CODCONS();
    try {
        const std::optional<DadosDoCliente> consumidor = ListasDasVendas(sessao()).ClientePorCodigo(m_codcli);
        m_nomecli = consumidor ? consumidor->decli.trimmed() : QString();
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
    // The code is padded to seven digits, so customer 1 reads "0000001 - " followed by the name.
    lbcli->setText(u"%1 - %2"_s.arg(m_codcli, 7, 10, QChar(u'0')).arg(m_nomecli));
    Panel30->setVisible(m_contexto.EmpresaAtual().CONTROLASAIDADACOMANDA().trimmed() == u"S");
    m_intervalo = 0;
    const QStringList paineis{u"Empresa"_s,
                              m_contexto.EmpresaAtual().APELIDO().trimmed(),
                              u"Data"_s,
                              m_contexto.Relogio().now().date().toString(u"dd/MM/yyyy"_s),
                              u"Usuário"_s,
                              m_contexto.UsuarioAtual().CDUSU().trimmed().toUpper(),
                              u"Terminal"_s,
                              NomeDoComputador(),
                              u"Versão"_s,
                              shell::TextoDaVersao()};
    // The direct child labels come in the order the constructor made them, which pairs panel i
    // with text i; the bound on both lists tolerates a difference in length.
    const QList<QLabel *> rotulos = stb_menu->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    for (int i = 0; i < rotulos.size() && i < paineis.size(); ++i)
        rotulos[i]->setText(paineis[i]);
    // A missing picture is fetched in the background and shows from a later opening on.
    const QString figura = shell::ImagemDaTela(m_contexto, m_contexto.EstiloAtual().logoTelaComanda);
    Image1->setPixmap(figura.isEmpty() ? QPixmap() : QPixmap(figura));
    const QString icone = shell::ImagemDaTela(m_contexto, m_contexto.EstiloAtual().Icone);
    if (!icone.isEmpty())
        setWindowIcon(QIcon(icone));
    // While open, the caption tells the attendant where to call for help.
    setWindowTitle(shell::BannerDeSuporte());
    // Repaints with the mode already in force, so an opening takes the current theme's colours
    // without changing the mode.
    AplicaCoresDoModo(Pedido);
    rastro(u"F_Comanda.Free"_s);
    mostrarPagina(0);
    rastro(u"F_Comanda.Free"_s);
    // Started last, when page 0 is filled and the register and company are known to the refresh.
    m_timer->start();
}

// Switches page and reloads it from its source. Entering page 2 empties m_entrada and m_pendente,
// so rows not yet launched are lost if it is called again during entry.
void Tf_comanda::mostrarPagina(int p)
{
    m_paginas->setCurrentIndex(p);
    if (p == 0) {
        // Cleared before the search so that SpeedButton1Click lists the company's open tabs
        // without a number, a case that cannot fall into its new-tab branch.
        edtPesqCom->clear();
        SpeedButton1Click();
        // The search gives the grid the focus when it finds tabs. It is taken back here because
        // listaOciosa wants the grid without focus, and the list would otherwise stop refreshing
        // itself.
        edtPesqCom->setFocus();
    } else if (p == 1) {
        carregarItensDaComanda();
        DBGrid3->setFocus();
    } else {
        m_entrada.Limpar();
        m_pendente.reset();
        atualizarEntrada();
        edtpesq->clear();
        edtpesq->setFocus();
    }
}

// Searches the open tabs by number and, when a typed number finds none, starts a new tab under it.
// A failed query returns before the grid is touched, so a database error is not mistaken for an
// unused number.
void Tf_comanda::SpeedButton1Click()
{
    const QString numero = edtPesqCom->text().trimmed().toUpper();
    QList<ComandaDaLista> lista;
    try {
        lista = ComandasEmAberto(sessao(), m_contexto.EmpresaAtual().CDEMP(), numero);
    } catch (const Error &e) {
        MensagemOK(u"Erro ao pesquisar comandas: "_s + e.message());
        return;
    }
    mostrarLista(lista);
    if (!m_lista.isEmpty()) {
        DBGrid2->setFocus();
        return;
    }
    if (numero.isEmpty())
        return;
    // A new tab: no row is written before its first launch.
    m_codcli = EscolherCliente ? EscolherCliente(m_codcli) : m_codcli;
    // The chosen customer is read again for the company and name the launch needs; a code that is
    // not found leaves company zero and an empty name.
    const std::optional<DadosDoCliente> cliente = ListasDasVendas(sessao()).ClientePorCodigo(m_codcli);
    m_empcli = cliente ? cliente->cdemp : 0;
    m_nomecli = cliente ? cliente->decli : QString();
    // An empty m_comanda marks a tab with no row in the database: printing and closing do nothing,
    // going back has nothing to delete, and the item grid shows empty. The CPF of the previous tab
    // is dropped along with it.
    m_comanda.reset();
    m_cpf.clear();
    m_nrComanda = numero;
    Panel30->hide();
    lbcli->setText(u"%1 - %2"_s.arg(m_codcli, 7, 10, QChar(u'0')).arg(m_nomecli));
    lbNrComan->setText(numero);
    m_paginas->setCurrentIndex(1);
    carregarItensDaComanda();
}

// Fills DBGrid2 and m_lista side by side, so that grid row r is m_lista.at(r); the other list
// handlers rely on it, and the grid must not be sorted alone. m_lista is emptied first, so a
// signal raised while the rows go away finds no tab to read.
void Tf_comanda::mostrarLista(const QList<ComandaDaLista> &lista)
{
    m_lista.clear();
    DBGrid2->setRowCount(0);
    for (const ComandaDaLista &l : lista) {
        linha(DBGrid2, {l.comanda.NRCOMAN, l.decli, QString::number(l.itens), l.total.toString()});
        m_lista << l.comanda;
    }
    LbTotCom->setText(QString::number(m_lista.size()));
    pnValores->setVisible(!m_lista.isEmpty());
    if (!m_lista.isEmpty()) {
        DBGrid2->selectRow(0);
        selecionarNaLista();
    }
}

// Reads the selected tab from the database again, because the list may be some seconds old. When
// the tab is no longer found, the labels keep their texts. The opening time, driver, district and
// departure are shown just for companies whose CONTROLASAIDADACOMANDA is "S".
void Tf_comanda::selecionarNaLista()
{
    const int r = DBGrid2->currentRow();
    if (r < 0 || r >= m_lista.size())
        return;
    const std::optional<ComandaAtualizada> a = m_dm->PegadadosDaComanda(m_lista.at(r));
    if (!a)
        return;
    const QDateTime agora = m_contexto.Relogio().now();
    const bool controla = m_contexto.EmpresaAtual().CONTROLASAIDADACOMANDA().trimmed() == u"S";
    abertura->setText(controla ? u"Abertura: "_s + TempoDecorrido(a->comanda.DTABERT, agora) : QString());
    motorista->setText(controla ? u"Motorista: "_s + a->comanda.MOTORISTA : QString());
    bairro->setText(controla ? u"Bairro: "_s + a->bairro : QString());
    // Without a driver the tab has not left, so the caption stands alone with no elapsed time.
    saida->setText(!controla ? QString()
                   : a->comanda.MOTORISTA.isEmpty()
                       ? u"Saída: "_s
                       : u"Saída: "_s + TempoDecorrido(a->comanda.DATADASAIDA, agora));
    obs->setText(u"Obs.: "_s + a->comanda.OBSCOMANDA);
    pnRecebido->setText(a->recebido.toString());
    // A tab totalling 50,00 with 20,00 already received shows 30,00 pending.
    pnPendente->setText((a->comanda.TOTAL - a->recebido).toString());
}

// Opens the selected tab, copying its number and customer into the fields that later launches use.
// The search field's F4 key and the grid's Enter also come here, and without a selected row
// nothing happens.
void Tf_comanda::btnComandaClick()
{
    const int r = DBGrid2->currentRow();
    if (r < 0 || r >= m_lista.size())
        return;
    m_comanda = m_lista.at(r);
    // A CPF typed for one tab must not reach the sale of the next.
    m_cpf.clear();
    m_nrComanda = m_comanda->NRCOMAN;
    m_codcli = m_comanda->CDCLI;
    m_empcli = m_comanda->EMPCLI;
    m_nomecli = m_comanda->NOMECLI;
    lbcli->setText(u"%1 - %2"_s.arg(m_codcli, 6, 10, QChar(u'0')).arg(m_nomecli));
    lbNrComan->setText(m_nrComanda);
    Panel30->show();
    // One sale id per opened tab. finalizar clears it after a successful closing, so a second
    // attempt after an error sends FecharComanda the same id.
    m_idDaVenda = NovoIdDeVenda();
    mostrarPagina(1);
}

// Redraws the tab page from the database and computes its totals from the item rows. With no
// m_comanda it shows an empty tab with zero totals, which is how a new number starts.
void Tf_comanda::carregarItensDaComanda()
{
    DBGrid3->setRowCount(0);
    DBText1->clear();
    DBText3->clear();
    Currency subtotal;
    if (m_comanda) {
        // The stored tab is read again so that the delivery fee and the change amount are current;
        // if it is not found, the copy in hand goes on being used.
        if (const auto c = m_dm->LerComanda(m_comanda->AUTOCOD))
            m_comanda = *c;
        try {
            for (const ItemLancadoNaComanda &i : m_dm->ItensDaComanda(m_comanda->AUTOCOD, m_comanda->CDEMP)) {
                subtotal += i.qtd * i.preco;
                linha(DBGrid3, {i.deitem, i.qtd.toString(2, false), i.preco.toString(), (i.qtd * i.preco).toString()});
                QTableWidgetItem *primeira = DBGrid3->item(DBGrid3->rowCount() - 1, 0);
                // The item's key travels on the first cell, where btnexcluirClick reads it to
                // cancel the item. The attendant and the note next to it feed the labels under the
                // grid.
                primeira->setData(Qt::UserRole, i.autocod);
                primeira->setData(Qt::UserRole + 1, i.vendedor);
                primeira->setData(Qt::UserRole + 2, i.obsitem);
            }
        } catch (const Error &e) {
            MensagemOK(u"Erro ao pesquisar Itens da comanda: "_s + e.message());
            return;
        }
    }
    const Currency taxa = m_comanda ? m_comanda->VlrAcresc : Currency();
    const Currency trocoPara = m_comanda ? m_comanda->TROCOPARA : Currency();
    // Change is what the customer will hand over less the items and the fee: 50,00 for items of
    // 32,00 and a fee of 5,00 leaves 13,00. A negative result, as when no amount was recorded, is
    // shown as 0,00.
    const Currency troco = trocoPara - (subtotal + taxa);
    lbtotal->setText(subtotal.toString());
    lbTxEntrega->setText(taxa.toString());
    lbTotalFinal->setText((subtotal + taxa).toString());
    lbtroco->setText(troco > Currency() ? troco.toString() : u"0,00"_s);
    lbitcom->setText(QString::number(DBGrid3->rowCount()));
    if (DBGrid3->rowCount() > 0)
        DBGrid3->selectRow(0);
    if (m_comanda)
        if (const QScreen *tela = ui::TelaDaJanela(this))
            AjustaColunasDosItens(tela->geometry().width());
}

// Stretches or shrinks the columns in proportion to their present widths. On a 1280 screen with a
// 16-pixel scroll bar the target is 1248; four columns of 100 get the factor 3.12 and become 312,
// and the last one then gives up 16 and ends at 296.
void Tf_comanda::AjustaColunasDosItens(int larguraDaTela)
{
    // The grid fills the screen less the room of two vertical scroll bars;
    // the last column leaves room for the grid's own.
    const int barra = DBGrid3->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, DBGrid3);
    const int colunas = DBGrid3->columnCount();
    qint64 soma = 0;
    for (int c = 0; c < colunas; ++c)
        soma += DBGrid3->columnWidth(c);
    // Without columns or width there is nothing to scale, and the division below would have a zero
    // divisor.
    if (colunas == 0 || soma <= 0)
        return;
    const double fator = double(larguraDaTela - 2 * barra) / double(soma);
    for (int c = 0; c < colunas; ++c)
        DBGrid3->setColumnWidth(c, qMax(0, int(std::llround(DBGrid3->columnWidth(c) * fator))));
    DBGrid3->setColumnWidth(colunas - 1, qMax(0, DBGrid3->columnWidth(colunas - 1) - barra));
}

// Leaves the tab for the list and drops the payment being typed without saving it; escNoPagamento
// saves first and then calls this. The deletion of a tab without items needs m_comanda, so it
// comes before the reset.
void Tf_comanda::btnVoltarClick()
{
    pnlPagto->hide();
    m_pagamento.reset();
    edtPesqCom->clear();
    if (m_comanda && DBGrid3->rowCount() == 0) {
        try {
            m_dm->ExcluirComanda(*m_comanda);
        } catch (const Error &e) {
            MensagemOK(u"Erro ao excluir a comanda vazia: "_s + e.message());
        }
    }
    m_comanda.reset();
    mostrarPagina(0);
}

void Tf_comanda::BitBtn1Click()
{
    pnlPagto->hide();
    mostrarPagina(2);
}

void Tf_comanda::Comanta1Click()
{
    AplicaCoresDoModo(!Pedido);
}

// Sets the mode and paints it. Besides the colours, Pedido decides in depoisDoFechamento whether
// the fiscal dialog opens or the order printout is offered.
void Tf_comanda::AplicaCoresDoModo(bool pedido)
{
    Pedido = pedido;
    // The theme's secondary colour marks the order (fiscal) mode, the
    // primary colour the tab mode.
    const TStyles &estilo = m_contexto.EstiloAtual();
    const QColor cor = Pedido ? estilo.SecondaryColor : estilo.PrimaryColor;
    // A copy, so the headers and amount labels appended below do not pile up in m_coresDoModo at
    // each change of mode.
    QList<QWidget *> coloridos = m_coresDoModo;
    coloridos << DBGrid2->horizontalHeader() << DBGrid3->horizontalHeader() << DBGrid1->horizontalHeader()
              << lbRecebido << pnlValorDoTroco;
    for (QWidget *w : coloridos)
        w->setStyleSheet(u"background-color: %1;"_s.arg(cor.name()));
}

void Tf_comanda::SpeedButton4Click()
{
    // The list is not refreshed under the agenda; the refresh comes back
    // when the agenda's window is gone.
    m_timer->stop();
    // Stays false when opening fails, and the timer then starts again right away.
    bool aberta = false;
    try {
        aberta = m_contexto.AbrirTela(u"TfrmAgenda"_s);
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
    // If the opened screen is still there when AbrirTela returns, it is the active modal window.
    // This dialog can be that window itself once the agenda has closed, hence the comparison with
    // this: waiting for its own destruction would leave the list without refresh.
    QWidget *agenda = aberta ? QApplication::activeModalWidget() : nullptr;
    if (agenda && agenda != this)
        connect(agenda, &QObject::destroyed, this, [this] { m_timer->start(); });
    else
        m_timer->start();
}

bool Tf_comanda::atualizacaoLigada() const
{
    return m_timer->isActive();
}

void Tf_comanda::CPFNANOTA1Click()
{
    // Cancelling keeps the CPF given before; an answer replaces it after passing through
    // CpfDaComanda. The value waits in m_cpf until the closing context takes it.
    const std::optional<QString> digitado = PerguntarCpfNaNota(this);
    if (digitado)
        m_cpf = CpfDaComanda(*digitado);
}

// ---------------------------------------------------------------- item entry

void Tf_comanda::modoDePesquisa(bool pesquisa)
{
    // This property is the single record of what DBGrid1 is showing. The keys and the note label
    // read it, so rows and mode have to change together.
    DBGrid1->setProperty("pesquisa", pesquisa);
    QPalette cores = DBGrid1->palette();
    cores.setColor(QPalette::Base, pesquisa ? QColor(200, 219, 230) : QColor(Qt::white));
    DBGrid1->setPalette(cores);
}

// Runs at each change of quantity or price: 2 and 12,50 show 25,00. It needs a pending row, so
// text typed with no product taken gives no total, and the label is cleared first so that an old
// total does not linger.
void Tf_comanda::totalDaLinhaPendente()
{
    lbTotIt->clear();
    if (!m_pendente || DBEdit1->text().trimmed().isEmpty() || DBEdit2->text().trimmed().isEmpty())
        return;
    try {
        lbTotIt->setText((lerValor(DBEdit1->text()) * lerValor(DBEdit2->text())).toString());
    } catch (const Error &) {
        // A half-typed amount shows no total yet.
    }
}

// Puts the entered rows back in the grid and leaves search mode. Paths that cancel or complete a
// row come through here, so the search results do not stay behind with the wrong key rules.
void Tf_comanda::atualizarEntrada()
{
    modoDePesquisa(false);
    DBText2->clear();
    DBGrid1->setRowCount(0);
    for (const LinhaDaEntrada &l : m_entrada.linhas())
        linha(DBGrid1, {l.deitem, l.qtde.toString(), l.preco.toString(), (l.qtde * l.preco).toString(), l.deven});
    lbitens->setText(QString::number(m_entrada.quantidade()));
}

void Tf_comanda::pesquisarProduto()
{
    // Enter on an empty field repeats the last successful search. With no earlier search either,
    // the focus goes to the grid of entered rows.
    const QString texto = edtpesq->text().isEmpty() ? m_pesqAnt : edtpesq->text().toUpper();
    if (texto.trimmed().isEmpty() && m_pesqAnt.isEmpty()) {
        DBGrid1->setFocus();
        return;
    }
    try {
        // A failed query empties the results and is then told to the cashier in the same way as a
        // product that does not exist.
        m_pesquisa = PesquisarProduto(sessao(), texto, m_contexto.EmpresaAtual().CDEMP(), m_contexto.Relogio().now());
    } catch (const Error &) {
        m_pesquisa.clear();
    }
    if (m_pesquisa.isEmpty()) {
        MensagemOK(u"Produto não encontrado"_s);
        m_pendente.reset();
        atualizarEntrada();
        edtpesq->clear();
        edtpesq->setFocus();
        return;
    }
    // Remembered just for typed text that found something, so a misspelt search does not replace
    // the one that an empty Enter repeats.
    if (!edtpesq->text().isEmpty())
        m_pesqAnt = texto;
    DBGrid1->setRowCount(0);
    for (const ProdutoPesquisado &p : m_pesquisa) {
        // The quantity column holds the stock here, while for entered rows it holds the quantity
        // sold.
        linha(DBGrid1, {p.deitem, p.qtde.toString(), p.preco.toString()});
        // A product without stock shows red among the results.
        if (p.qtde <= Currency())
            for (int c = 0; c < 3; ++c)
                DBGrid1->item(DBGrid1->rowCount() - 1, c)->setForeground(Qt::red);
    }
    // Set before a row is selected, so the note label's handler already knows these are not
    // entered rows; from here Enter in the grid takes the product.
    modoDePesquisa(true);
    DBGrid1->selectRow(0);
    DBGrid1->setFocus();
}

void Tf_comanda::tomarProduto()
{
    // Read first, because atualizarEntrada empties the grid and the current row would be lost. The
    // row number is also the index in m_pesquisa.
    const int r = DBGrid1->currentRow();
    modoDePesquisa(false);
    if (r < 0 || r >= m_pesquisa.size()) {
        m_pendente.reset();
        atualizarEntrada();
        edtpesq->setFocus();
        return;
    }
    const ProdutoPesquisado &p = m_pesquisa.at(r);
    LinhaDaEntrada l;
    l.cditem = p.cditem;
    l.deitem = p.deitem;
    l.preco = p.preco;
    // The entry proposes one unit. The stock goes to saldo and not to qtde, and completarLinha
    // checks the typed quantity against it.
    l.qtde = Currency::fromInt(1);
    l.precomin = p.precomin;
    l.precoatac = p.precoatac;
    l.saldo = p.qtde;
    l.negativo = p.negativo;
    l.empitem = p.empitem;
    // Set before the fields are filled: their change signals call totalDaLinhaPendente, which
    // shows nothing without a pending row.
    m_pendente = l;
    atualizarEntrada();
    edtpesq->setText(l.deitem);
    DBEdit1->setText(l.qtde.toString());
    DBEdit2->setText(l.preco.toString());
    // An administrator, or a user holding one of the two price rights, gets rights for
    // precoEditavel to weigh. When the price ends up read-only, Enter on the quantity skips it and
    // goes straight to the attendant.
    DireitosDePreco d;
    const shell::DireitosDoUsuario &direitos = m_contexto.Direitos();
    d.alterarPrecos = direitos.administrador() || direitos.possui(u"PedidodeVendasAlterarPreos1");
    d.alterarParaCima = direitos.administrador() || direitos.possui(u"PedidodeVendasAlterarPreos2");
    DBEdit2->setReadOnly(!d.precoEditavel());
    DBEdit1->setFocus();
    DBEdit1->selectAll();
}

// Checks the typed row and moves it into m_entrada. The work is done on a copy, so an Error leaves
// m_pendente and the fields as they were and the cashier can correct them and press Enter again.
void Tf_comanda::completarLinha()
{
    if (!m_pendente)
        return;
    try {
        LinhaDaEntrada l = *m_pendente;
        l.qtde = lerValor(DBEdit1->text());
        // Zero or a negative quantity gives the row up and returns to the search without a
        // message.
        if (l.qtde <= Currency()) {
            m_pendente.reset();
            edtpesq->clear();
            edtpesq->setFocus();
            return;
        }
        QString mensagem;
        // The stock rule may answer with a different quantity and a message explaining it. That is
        // why zero is tested a second time below: the typed amount was positive, the available one
        // may not be.
        l.qtde = QuantidadeDisponivel(l.qtde, l.saldo, l.negativo, l.cditem, l.deitem, &mensagem);
        if (!mensagem.isEmpty())
            MensagemOK(mensagem);
        if (l.qtde <= Currency()) {
            m_pendente.reset();
            edtpesq->clear();
            edtpesq->setFocus();
            return;
        }
        DireitosDePreco d;
        d.abaixoDoMinimo =
            m_contexto.Direitos().administrador() || m_contexto.Direitos().possui(u"Venderabaixodopreomnimo1");
        // The price is judged against the minimum and against the price the search offered, which
        // m_pendente still holds because the copy alone is changed.
        l.preco = PrecoAceito(lerValor(DBEdit2->text()), l.precomin, m_pendente->preco, d);
        // The list text carries a three-digit code, a separator of three characters and the name:
        // "005 - ANA" gives code 5 and name "ANA". With no attendant in the list both parts are
        // empty and the code is 0.
        const QString atendente = CBAtende->currentText();
        l.cdven = atendente.left(3).toInt();
        l.deven = atendente.mid(6).trimmed();
        if (PedirObservacao)
            l.obsitem = PedirObservacao();
        // The line enters first because its complements are attached to the number returned here;
        // a result of zero or less skips the choice of complements.
        const int item = m_entrada.Completar(l);
        if (item > 0 && EscolherComplementos) {
            const QList<ComplementoDaEntrada> c = EscolherComplementos(l);
            if (!c.isEmpty())
                m_entrada.AdicionarComplementos(item, c);
        }
        m_pendente.reset();
        atualizarEntrada();
        edtpesq->clear();
        DBEdit1->clear();
        DBEdit2->clear();
        edtpesq->setFocus();
    } catch (const Error &e) {
        MensagemOK(e.message());
        CBAtende->setFocus();
    }
}

// Launches the entered rows on the tab, prints them and goes back to the list. A row still being
// typed blocks the launch, since it is not in m_entrada and would be left out unnoticed.
void Tf_comanda::btnConfirmarClick()
{
    if (m_pendente) {
        MensagemOK(u"Conclua o item em digitação (atendente) ou tecle Esc antes de lançar a comanda."_s);
        return;
    }
    if (m_entrada.quantidade() == 0)
        return;
    // The order carries the tab's number and customer and not m_comanda, so the same path serves
    // an existing tab and a new number whose record does not exist yet.
    PedidoDeLancamento p;
    p.empresa = m_contexto.EmpresaAtual().CDEMP();
    p.nrcomanda = m_nrComanda;
    p.codcli = m_codcli;
    p.empcli = m_empcli;
    p.nomecli = m_nomecli;
    p.usuario = m_contexto.UsuarioAtual().CDUSU();
    p.ip = IpLocal();
    p.linhas = m_entrada.linhas();
    Comanda c;
    try {
        c = LancarItens(sessao(), p, m_contexto.Relogio());
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    // The rows are dropped as soon as they are written and before printing: if the printer fails,
    // they are no longer there to be launched a second time.
    m_entrada.Limpar();
    try {
        ImprimirComanda(sessao(), c, *Impressora, m_contexto.Relogio().now());
    } catch (const Error &e) {
        MensagemOK(u"Erro ao imprimir a separação da comanda: "_s + e.message());
    }
    m_comanda.reset();
    mostrarPagina(0);
}

// ---------------------------------------------------------------- tab page

void Tf_comanda::btnexcluirClick()
{
    pnlPagto->hide();
    const int r = DBGrid3->currentRow();
    if (r < 0)
        return;
    // The item's description goes along so that the person who authorises sees what is being
    // cancelled. A refusal leaves the tab unchanged.
    shell::PedidoDeLiberacao pedido;
    pedido.modo = 11;
    pedido.titulo = u"Cancelar Item da Comanda"_s;
    pedido.grupoInformado = u"Item"_s;
    pedido.textoInformado = DBGrid3->item(r, 0)->text();
    if (!m_contexto.Dialogos().LiberaDesconto(pedido).ok)
        return;
    try {
        const int restantes = CancelarItem(sessao(), DBGrid3->item(r, 0)->data(Qt::UserRole).toLongLong(),
                                           m_contexto.UsuarioAtual().CDUSU(), IpLocal(), m_contexto.Relogio());
        // Reloaded before the test so that, with no items left, btnVoltarClick finds the grid
        // empty and removes the tab as well.
        carregarItensDaComanda();
        if (restantes == 0)
            btnVoltarClick();
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

// Sends the tab out: where departures are controlled it asks in turn for the fee, the change and
// the driver, then offers the printout and returns to the list. The later steps use the fee and
// change kept in m_comanda, so their order matters.
void Tf_comanda::btnImprimirClick()
{
    pnlPagto->hide();
    if (!m_comanda)
        return;
    const TT_EMP &emp = m_contexto.EmpresaAtual();
    const bool controla = emp.CONTROLASAIDADACOMANDA().trimmed() == u"S";
    // Each step of the dispatch says what failed and lets the next one run:
    // a fee that could not be stored does not keep the driver from leaving
    // nor the tab from being printed.
    const auto passo = [](const QString &erro, const std::function<void()> &fazer) {
        try {
            fazer();
        } catch (const Error &e) {
            MensagemOK(erro + e.message());
        }
    };
    if (controla) {
        passo(u"Erro adicionar o valor de acrescimo da comanda: "_s, [&] {
            TF_taxadeentrega taxa(this);
            const Currency nova = taxa.execute(m_comanda->VlrAcresc);
            // Stored first and copied to m_comanda afterwards, so a failed write leaves the former
            // fee in the totals that follow.
            m_dm->SalvarTaxaDeEntrega(m_comanda->CDEMP, m_comanda->AUTOCOD, nova);
            m_comanda->VlrAcresc = nova;
        });
        Currency subtotal;
        passo(u"Erro na soma dos valores da comanda: "_s, [&] {
            subtotal = lerValor(lbtotal->text());
            lbTxEntrega->setText(m_comanda->VlrAcresc.toString());
            lbTotalFinal->setText((subtotal + m_comanda->VlrAcresc).toString());
        });
        // Stays empty when the dialog gives no amount or fails, and the tab's stored change is
        // then not rewritten.
        std::optional<Currency> trocoPara;
        passo(u"Erro adicionar o troco da comanda: "_s, [&] {
            TFRMTrocoComanda troco(this);
            trocoPara = troco.execute(subtotal + m_comanda->VlrAcresc, m_comanda->TROCOPARA);
        });
        if (trocoPara)
            passo(u"Erro atualizar a comanda: "_s, [&] {
                m_dm->SalvarTroco(m_comanda->CDEMP, m_comanda->AUTOCOD, *trocoPara);
                m_comanda->TROCOPARA = *trocoPara;
            });
        passo(u"Erro na soma dos valores da comanda: "_s, [&] {
            const Currency troco = m_comanda->TROCOPARA - (subtotal + m_comanda->VlrAcresc);
            lbtroco->setText(troco > Currency() ? troco.toString() : u"0,00"_s);
        });
        passo(u"Erro ao definir o motorista da comanda: "_s, [&] {
            TFRMConfirmaMotoristaComanda driver(this);
            // The departure time is recorded along with the driver; leaving the dialog without one
            // touches neither.
            if (const auto m = driver.execute(m_dm->CarregaMotoristas(), m_comanda->MOTORISTA,
                                              m_dm->encontrarbairro(*m_comanda))) {
                m_dm->AtualizaMotorista(m_comanda->CDEMP, m_comanda->AUTOCOD, *m);
                m_dm->AtualizaDataDeSaida(m_comanda->CDEMP, m_comanda->AUTOCOD);
                m_comanda->MOTORISTA = *m;
            }
        });
    }
    // Taken again from the database so that the printout carries what was stored in the steps
    // above.
    passo(u"Erro pegar os dados da comanda: "_s, [&] {
        if (const std::optional<ComandaAtualizada> a = m_dm->PegadadosDaComanda(*m_comanda))
            m_comanda = a->comanda;
    });
    if (MensagemSimNao(u"Imprimir a comanda?"_s) == 1) {
        try {
            DadosDaLoja loja;
            loja.fantasia = emp.FANTEMP();
            loja.endereco = emp.ENDEMP();
            loja.numemp = emp.NUMEMP();
            loja.bairro = emp.BAIEMP();
            loja.cidEmit = emp.CIDEMP();
            loja.ufemp = emp.ESTEMP();
            loja.foneemp = emp.FONEMP();
            loja.controlaSaidaDaComanda = controla;
            loja.CODCONS = m_contexto.ConfigAtual().CODCONS();
            TConfigLocal config;
            CarregarConfigLocal(config);
            DarSaidaNaComanda(sessao(), *m_comanda, loja, config.ImprimirCondensado().trimmed() == u"1", *Impressora,
                              m_contexto.Relogio().now());
        } catch (const Error &e) {
            MensagemOK(u"Erro ao imprimir a comanda: "_s + e.message());
        }
    }
    btnVoltarClick();
}

// ---------------------------------------------------------------- payment

void Tf_comanda::btnFecharClick()
{
    if (pnlPagto->isVisible()) {
        if (m_pagamento && m_pagamento->TotalRecebido() > Currency()
            && MensagemSimNao(u"Sair sem lançar recebimentos?"_s) != 1)
            return;
        pnlPagto->hide();
        m_pagamento.reset();
        return;
    }
    if (!m_comanda)
        return;
    const Currency recebido = m_dm->Recebido(m_comanda->AUTOCOD);
    lbRecebido->setText(recebido.toString());
    // Built from the label, so it charges the total the cashier sees, fee included. The payment
    // also receives a reference to this window, which owns it.
    m_pagamento = std::make_unique<PagamentoDaComanda>(lerValor(lbTotalFinal->text()), recebido,
                                                       m_contexto.ConfigAtual().CODDIN(), *this);
    scbPgComanda->setRowCount(0);
    pnlValorDoTroco->setText(u"0,00"_s);
    edtValor->setText(m_pagamento->devido().toString());
    cmbModalidade->clear();
    for (const TipoDePagamento &t : m_tipos)
        cmbModalidade->addItem(t.entradaDaLista(), t.cdtpg);
    // An opened tab normally brings its id from btnComandaClick; one is made here if it is empty,
    // since the closing passes it on.
    if (m_idDaVenda.isEmpty())
        m_idDaVenda = NovoIdDeVenda();
    pnlPagto->show();
    // The payment panel takes its room at the grid's right at once, and the
    // item columns are fitted to what the grid's panel keeps.
    if (QLayout *pagina = pnlItens->parentWidget()->layout())
        pagina->activate();
    AjustaColunasAoPainel(DBGrid3, pnlItens);
    cmbModalidade->setFocus();
    // The types drop down at once: the cashier picks one and goes on to the amount.
    if (cmbModalidade->count() > 0)
        cmbModalidade->showPopup();
}

// Hands the chosen type and the amount to m_pagamento and shows what it decided: a message, new
// lines, the change, the next amount in the box and the next step. The rules stay in
// PagamentoDaComanda, and this method just carries out its answer.
void Tf_comanda::entrarValor()
{
    if (!m_pagamento)
        return;
    const int i = cmbModalidade->currentIndex();
    if (i < 0 || i >= m_tipos.size())
        return;
    Currency valor;
    try {
        valor = lerValor(edtValor->text());
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    // One entry may add no line or several, so the count taken before tells which lines are new to
    // the grid.
    const qsizetype antes = m_pagamento->linhas().size();
    const PagamentoDaComanda::Passo passo = m_pagamento->Entrar(m_tipos.at(i), valor);
    if (!passo.mensagem.isEmpty())
        MensagemOK(passo.mensagem);
    for (qsizetype k = antes; k < m_pagamento->linhas().size(); ++k) {
        const LinhaDePagamento &l = m_pagamento->linhas().at(k);
        linha(scbPgComanda, {l.detpg, QString::number(l.parcelas), u"R$ "_s + l.valor.toString()});
    }
    pnlValorDoTroco->setText(m_pagamento->troco().toString());
    edtValor->setText(passo.valorNaCaixa.toString());
    // Kept as the last step because finalizar may discard m_pagamento, after which its lines and
    // change can no longer be read.
    if (passo.proximo == PagamentoDaComanda::Proximo::Finalizar)
        finalizar();
    else if (passo.proximo == PagamentoDaComanda::Proximo::Tipo)
        cmbModalidade->setFocus();
}

// Gathers the company, configuration, user and station data into one value for the closing and for
// saving receipts. The time is read once, so whatever uses this context shares the same moment.
// The markup ranges are not filled here; finalizar adds them.
ContextoDoFechamento Tf_comanda::contextoDoFechamento() const
{
    const TT_EMP &emp = m_contexto.EmpresaAtual();
    const TT_CONFIG &cfg = m_contexto.ConfigAtual();
    ContextoDoFechamento c;
    c.empresa.CDEMP = emp.CDEMP();
    c.empresa.REGFISC = emp.REGFISC();
    c.empresa.comissaoPorMarkup = emp.COMISSAOPORMARKUP().trimmed() == u"S";
    c.empresa.CUSTOPER = emp.CUSTOPER();
    c.empresa.IMPSTVEN = emp.IMPSTVEN();
    c.empresa.PISCOFINS = emp.PISCOFINS();
    for (const TipoDePagamento &t : m_tipos)
        c.tipos.insert(t.cdtpg, t);
    c.CODDIN = cfg.CODDIN();
    c.CODPGSCOM = cfg.CODPGSCOM();
    c.CODCONS = cfg.CODCONS();
    c.VENDPDV = cfg.VENDPDV();
    // A seller text that is empty or not a number turns into 0.
    c.vendedorDoUsuario = m_contexto.Sessao().vendedor.trimmed().toInt();
    c.usuario = m_contexto.UsuarioAtual().CDUSU();
    c.caixa = m_caixa;
    c.hostname = NomeDoComputador();
    c.ip = IpLocal();
    c.agora = m_contexto.Relogio().now();
    c.cpf = m_cpf;
    return c;
}

// Writes the sale with its payments. If the write fails, the payment, the tab and the sale id stay
// as they are, so the cashier can try again from the same panel.
void Tf_comanda::finalizar()
{
    if (!m_comanda || !m_pagamento)
        return;
    VendaGravada g;
    try {
        ContextoDoFechamento ctx = contextoDoFechamento();
        ConsultasDoPdv consultas(sessao(), ctx.empresa.CDEMP, ctx.agora);
        ctx.faixas = consultas.FaixasDeMarkup();
        g = FecharComanda(sessao(), *m_comanda, *m_pagamento, ctx, m_idDaVenda, m_contexto.Relogio());
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    // After the commit: the steps that fail here report and leave the sale as written.
    depoisDoFechamento(g.nrven);
    // Cleared after depoisDoFechamento, which still reads m_comanda for the customer and the total
    // label for the receipt. Emptying them earlier would dereference an empty tab there.
    m_idDaVenda.clear();
    m_pagamento.reset();
    pnlPagto->hide();
    m_comanda.reset();
    m_cpf.clear();
    mostrarPagina(0);
}

// Runs what follows a written sale: fiscal document, link of the instalments to the invoice,
// service rating, receipt, order copy and requisition. The steps catch their own errors, so one
// that fails does not hold back the next.
void Tf_comanda::depoisDoFechamento(qint64 nrven)
{
    const TT_EMP &emp = m_contexto.EmpresaAtual();
    const TT_CONFIG &cfg = m_contexto.ConfigAtual();
    const int cdemp = emp.CDEMP();
    std::optional<TT_VENDAS> venda;
    try {
        venda = VendaDaEmpresa(sessao(), nrven, cdemp);
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
    // The remaining steps work on the stored sale, so without it nothing else can be done.
    if (!venda)
        return;

    // Order mode: the fiscal document of the sale, with the walk-in
    // consumer's CPF asked first.
    if (Pedido) {
        if (m_comanda->CDCLI == cfg.CODCONS()) {
            try {
                // A cancelled question counts as an empty CPF, which is stored in the sale as
                // well, so the record and the object in hand agree before the fiscal dialog opens.
                const QString cpf = CpfDaComanda(PerguntarCpfNaNota(this).value_or(QString()));
                GravarCpfDaVenda(sessao(), venda->AUTOCOD_V(), cdemp, cpf);
                venda->SetCPFNFC(cpf);
            } catch (const Error &) {
                MensagemOK(u"Error ao voltar da tela do CPF"_s);
            }
        }
        try {
            TF_CancItemOuCupom escolha(m_contexto, this);
            // The following steps use the sale that this dialog returns, including its invoice
            // number and date.
            venda = escolha.execute(*venda);
        } catch (const Error &e) {
            MensagemOK(e.message());
        }
    }
    try {
        VendaFechada f;
        f.nrven = nrven;
        f.cdemp = cdemp;
        f.nrnfven = venda->NRNFVEN_V();
        f.emisnf = venda->EMISNF_V();
        VincularTitulosANota(sessao(), f, cdemp, NomeDoComputador());
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
    if (cfg.MOSTRATELAAVALATD().trimmed() == u"S") {
        try {
            TF_AvalAtend aval(sessao(), this);
            aval.nrven = int(nrven);
            aval.empven = cdemp;
            // The attendant to be rated is the sale's, else the configured VENDPDV, else the
            // user's own: with 0, 0 and 7 the rating goes to 7.
            aval.cdven = venda->CDVEN_V() != 0 ? venda->CDVEN_V()
                         : cfg.VENDPDV() != 0  ? cfg.VENDPDV()
                                               : m_contexto.UsuarioAtual().CDVEN();
            aval.FormShow();
            aval.exec();
        } catch (const Error &e) {
            MensagemOK(e.message());
        }
    }
    if (emp.IMPRECCX().trimmed() == u"S")
        ImprimirRecibo(*venda);
    // Offered in tab mode alone, since order mode has already gone through the fiscal dialog, and
    // not for companies with PDVMODOFICHA set to "S".
    if (!Pedido && emp.PDVMODOFICHA().trimmed() != u"S" && MensagemSimNao(u"imprimir o Pedido?"_s) == 1) {
        try {
            m_contexto.Dialogos().SegundaViaPed(int(nrven), cdemp);
        } catch (const Error &e) {
            MensagemOK(e.message());
        }
    }
    try {
        // The requisition depends on the sale's payment condition being marked "S" for printing.
        if (ListasDasVendas(sessao()).ImpressaoDaCondicao(venda->CDFPG_V()) == u"S") {
            PedidoDeRequisicao p;
            p.pedido = int(nrven);
            p.cdempVenda = cdemp;
            p.empresaEmUso = cdemp;
            p.impSomenteReq = cfg.IMPSOMENTEREQ().trimmed() == u"S";
            p.impDepRem = cfg.IMPDEPREM().trimmed() == u"S";
            p.itemComple = cfg.ITEMCOMPLE_IV().trimmed() == u"S";
            p.agora = m_contexto.Relogio().now();
            p.terminal = IpLocal();
            p.computador = NomeDoComputador();
            imprimir_req(sessao(), p, m_contexto.Dialogos().PortaDeImpressao());
        }
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

// Fills a two-copy receipt from the tab and the closed total. It reads m_comanda and lbTotalFinal,
// so it must run before finalizar resets the tab and shows the list. A failed customer lookup
// still prints, with the document number blank.
void Tf_comanda::ImprimirRecibo(const TT_VENDAS &venda)
{
    shell::DadosDoNovoRecibo d;
    d.decli = m_comanda->NOMECLI;
    try {
        const std::optional<DadosDoCliente> cliente = ListasDasVendas(sessao()).Cliente(m_comanda->CDCLI, m_comanda->EMPCLI);
        d.cnpjcpf = cliente ? cliente->cnpjCpf : QString();
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
    d.ref1 = u"REF PAGAMENTO PEDIDO NR. "_s + QString::number(venda.NRVEN_V());
    d.ref2 = u"CONSULTOR: "_s + m_contexto.UsuarioAtual().CDUSU().trimmed();
    d.valor = Currency::parse(lbTotalFinal->text().remove(u"R$"_s).trimmed()).value_or(Currency());
    d.duasVias = true;
    shell::MostrarReciboPreenchido(m_contexto, this, d);
}

// Esc in the payment panel. With nothing received the panel simply closes; otherwise the cashier
// may save the partial receipts and go back to the list, and answering no stays in the payment.
// comTitulos changes nothing but the wording of the question.
void Tf_comanda::escNoPagamento(bool comTitulos)
{
    if (!m_pagamento || m_pagamento->TotalRecebido() <= Currency()) {
        pnlPagto->hide();
        m_pagamento.reset();
        return;
    }
    const QString pergunta = comTitulos ? u"Salvar recebimentos e voltar  para a tela de comandas em aberto?"_s
                                        : u"Salvar recebimentos e voltar para a tela de comandas em aberto?"_s;
    if (MensagemSimNao(pergunta) != 1)
        return;
    try {
        SalvarRecebimentos(sessao(), *m_comanda, m_pagamento->linhas(), contextoDoFechamento(), true);
    } catch (const Error &e) {
        MensagemOK(u"Erro ao Lancar Pagamentos No Caixa: "_s + e.message());
        return;
    }
    // Ends the visit to the tab and discards m_pagamento, whose lines are now saved; keeping it
    // would allow them to be saved again.
    btnVoltarClick();
}

// Asks for a supervisor's release and answers whether it was given. The payment type is not used,
// so the request is the same whichever type is being entered.
bool Tf_comanda::LiberarTipoDePagamento(const TipoDePagamento &)
{
    shell::PedidoDeLiberacao p;
    p.modo = 5;
    p.titulo = u"Autorização de Venda "_s;
    p.esconderInformado = true;
    p.larguraDosCampos = 180;
    return m_contexto.Dialogos().LiberaDesconto(p).ok;
}

std::optional<int> Tf_comanda::QuantidadeDeParcelas(const TipoDePagamento &tipo, Currency valor)
{
    return PerguntarParcelas(this, tipo, valor);
}

Currency Tf_comanda::ReceberPix(const TipoDePagamento &tipo, Currency valor)
{
    return ReceberPixNoCaixa(m_contexto, this, tipo, valor);
}

// ---------------------------------------------------------------- keys

bool Tf_comanda::listaOciosa() const
{
    // The list counts as idle on page 0 with an empty search and the focus outside the grid. A
    // refresh rebuilds the rows and selects the first, which would take away a selection or a
    // search result the cashier is using.
    return pagina() == 0 && edtPesqCom->text().isEmpty() && !DBGrid2->hasFocus();
}

// Acts on the fifth tick of one second. The counter restarts even when the screen is busy, so the
// next attempt comes five seconds later and not at the following tick.
void Tf_comanda::Timer1Timer()
{
    if (++m_intervalo < 5)
        return;
    m_intervalo = 0;
    // One query at a time: while a slow one is still running, further rounds are skipped and do
    // not queue up behind it.
    if (!listaOciosa() || m_atualizacao.isRunning())
        return;
    // The idle list is read again on the refresh's own connection, so that a
    // slow server never holds the cashier's keys.
    TDM *dm = &m_contexto.DM();
    // Read here on the window's thread and captured by value, so the worker touches neither the
    // context nor a widget.
    const int cdemp = m_contexto.EmpresaAtual().CDEMP();
    m_atualizacao.setFuture(QtConcurrent::run(&m_poolDaAtualizacao, [dm, cdemp]() -> AtualizacaoDaLista {
        AtualizacaoDaLista r;
        try {
            r.lista = ComandasEmAberto(dm->ConexaoDeConsulta(), cdemp, {});
        } catch (const Error &e) {
            // Carried back as text, because messages may be shown on the window's thread alone;
            // atualizacaoConcluida displays it there.
            r.erro = e.message();
        }
        return r;
    }));
}

void Tf_comanda::atualizacaoConcluida()
{
    const AtualizacaoDaLista r = m_atualizacao.result();
    if (!r.erro.isEmpty()) {
        MensagemOK(u"Erro ao pesquisar comandas: "_s + r.erro);
        return;
    }
    // Typing or moving in the list since the query started holds it back.
    if (listaOciosa())
        mostrarLista(r.lista);
}

// Gives each watched widget its own keys. Returning true consumes the key; returning false lets it
// go on to the widget or to the Enter rules set in the constructor, which is why Enter is absent
// for the entry and payment fields here.
bool Tf_comanda::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    const auto *k = static_cast<QKeyEvent *>(e);
    const int tecla = k->key();
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    // Tested before the widget rules, so the mode changes from whichever watched control has the
    // focus.
    if (tecla == Qt::Key_S && k->modifiers() & Qt::ControlModifier) {
        Comanta1Click();
        return true;
    }
    try {
        if (o == edtPesqCom) {
            if (enter)
                SpeedButton1Click();
            else if (tecla == Qt::Key_F4)
                btnComandaClick();
            else if (tecla == Qt::Key_Escape)
                reject();
            else
                return false;
            return true;
        }
        if (o == DBGrid2) {
            if (enter || tecla == Qt::Key_F4)
                btnComandaClick();
            else if (tecla == Qt::Key_Escape)
                edtPesqCom->setFocus();
            else
                return false;
            return true;
        }
        if (o == DBGrid3) {
            if (enter)
                btnFechar->setFocus();
            else if (tecla == Qt::Key_Escape)
                btnVoltarClick();
            else if (tecla == Qt::Key_F4)
                btnVoltar->setFocus();
            else if (tecla == Qt::Key_Delete)
                btnexcluirClick();
            else
                return false;
            return true;
        }
        if (o == BitBtn1 && tecla == Qt::Key_Escape) {
            btnVoltarClick();
            return true;
        }
        if (o == BitBtn1 && tecla == Qt::Key_F4) {
            btnVoltar->setFocus();
            return true;
        }
        if (o == edtpesq) {
            if (tecla == Qt::Key_F4)
                btnConfirmarClick();
            else if (tecla == Qt::Key_F5 && !DBGrid1->property("pesquisa").toBool())
                DBGrid1->setFocus();
            else if (tecla == Qt::Key_Down)
                DBEdit1->setFocus();
            else if (tecla == Qt::Key_Escape) {
                // Gives up the entry and returns to the tab; rows typed but not confirmed are not
                // launched, and the next visit to page 2 starts empty.
                m_pendente.reset();
                mostrarPagina(1);
            } else
                return false;
            return true;
        }
        if (o == DBGrid1) {
            // The same grid has two sets of keys: over search results Enter takes the product and
            // Esc returns to the entered rows, while over entered rows F4 launches and Delete
            // removes.
            const bool pesquisa = DBGrid1->property("pesquisa").toBool();
            if (pesquisa && enter)
                tomarProduto();
            else if (pesquisa && tecla == Qt::Key_Escape) {
                modoDePesquisa(false);
                m_pendente.reset();
                atualizarEntrada();
                edtpesq->setFocus();
            } else if (!pesquisa && tecla == Qt::Key_F4)
                btnConfirmarClick();
            else if (!pesquisa && tecla == Qt::Key_Delete && DBGrid1->currentRow() >= 0) {
                // Outside search mode the grid row is the index in m_entrada.linhas(), but the
                // removal goes by the line's own Item number. The redraw then brings grid and list
                // back into step.
                m_entrada.Remover(m_entrada.linhas().at(DBGrid1->currentRow()).Item);
                atualizarEntrada();
            } else
                return false;
            return true;
        }
        if (o == DBEdit1 || o == DBEdit2) {
            if (tecla == Qt::Key_Escape) {
                // Esc on quantity or price drops the row being typed and keeps the ones already
                // entered.
                m_pendente.reset();
                atualizarEntrada();
                edtpesq->clear();
                edtpesq->setFocus();
            } else
                return false;
            return true;
        }
        if (o == edtValor || o == cmbModalidade) {
            if (tecla != Qt::Key_Escape)
                return false;
            // The amount box and the type list leave the payment in the same way; the flag just
            // selects the wording of the question.
            escNoPagamento(o == edtValor);
            return true;
        }
    } catch (const Error &err) {
        // An error of a key's work reaches the cashier instead of the event loop.
        MensagemOK(err.message());
        return true;
    }
    return false;
}

} // namespace vx::sales
