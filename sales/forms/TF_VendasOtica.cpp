#include "sales/forms/TF_VendasOtica.h"

#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/JanelaDentroDaTela.h"
#include "core/ui/TStyles.h"
#include "core/ui/TeclasDaTela.h"

#include "sales/cash/ListasDasVendas.h"
#include "core/util/Exibicao.h"
#include "core/util/Texts.h"
#include "sales/cash/comandas/TDMComanda.h"

#include "sales/forms/ComunsDaExpedicao.h"
#include "sales/forms/CondicoesDaTelaDePedido.h"
#include "sales/forms/DialogosOticos.h"
#include "sales/forms/Tf_CancelVendasOtica.h"
#include "sales/forms/ConsultaDosPedidosOticos.h"
#include "core/shell/RegistroDeTelas.h"
#include "sales/forms/TelasDaExpedicao.h"
#include "sales/optical/ConsultasOticas.h"

#include "sales/counter/ColunasDeTexto.h"
#include "sales/optical/CancelamentoOtico.h"
#include "sales/optical/FolhasDaLoja.h"
#include "sales/optical/GravacaoOtica.h"
#include "sales/optical/ImportacaoOtica.h"
#include "sales/optical/ImpressaoOtica.h"
#include "sales/orders/printouts/TextoDasImpressoes.h"
#include "stock/forms/TF_PropItens.h"
#include "stock/forms/TF_ReqVendas.h"
#include "registers/forms/Controles.h"

#include "core/db/Session.h"
#include "core/report/Report.h"
#include "core/dm/GravacaoDaVenda.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/ImpressaoDeTexto.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/shell/Senhas.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "core/util/Numbers.h"
#include "core/util/SystemInfo.h"
#include "core/util/VendrixHome.h"

#include <QApplication>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QCursor>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QToolTip>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>
#include <tuple>

using namespace Qt::StringLiterals;

namespace vx::sales {

namespace {

// The columns of the order's rows, in the grid's order.
enum ColunaDaLista { cEmp, cCodigo, cDescricao, cMarca, cUnd, cEmbalag, cPeso, cQtde, cPreco, cTotal, cPrecoComDesconto,
                     cDesconto };

// A number as typed ("." the thousands, "," the decimals); an empty text is
// 0, a text that is no number none.
std::optional<Currency> numeroDigitado(const QString &texto)
{
    QString t = texto.trimmed();
    t.remove(u'.');
    t.replace(u',', u'.');
    if (t.isEmpty())
        return Currency();
    return Currency::parseInvariant(t);
}

Currency numero(const QString &texto)
{
    return numeroDigitado(texto).value_or(Currency());
}

// A key held with Ctrl, Alt or Meta is a shortcut (Ctrl+V, Ctrl+A), not a
// letter typed.
bool letraDigitada(const QKeyEvent *k)
{
    return !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && !k->text().isEmpty()
        && k->text().at(0).isLower();
}

// A box, a list or another window coming up over a control, and the focus
// given back when it closes, are neither leaving the control nor entering it.
bool porOutraJanela(Qt::FocusReason r)
{
    return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason;
}

} // namespace

TF_VendasOtica::TF_VendasOtica(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QWidget(parent), m_contexto(contexto)
{
    setObjectName(u"TF_VendasOtica"_s);
    setWindowTitle(u".:: Pedidos de Venda"_s);
    const TT_CONFIG &cfg = contexto.ConfigAtual();
    const TT_EMP &emp = contexto.EmpresaAtual();
    m_itemcomple = cfg.ITEMCOMPLE_IV().trimmed() == u"S";
    m_imprimirSeparacao = cfg.IMPSOMENTEREQ().trimmed() != u"S";
    m_reqVenda = cfg.REQVENDASN().trimmed() == u"S";
    m_mensfinalped = otica::MensagemFinal(cfg.MENSFINALPED());
    m_staImpExp = emp.STIMPEXP();
    m_caminho = emp.IMPEXPED();
    m_impImed = emp.IMPIMEDI();
    criarTela();
    ui::controles::pintarFundo(this, contexto.EstiloAtual().BackgroundColor);
    AplicaEstiloNasGrades(this);
    if (const QScreen *t = ui::TelaDaJanela(this))
        AjustaFormATela(t->size());
    m_entregaPadrao = DbSep->findText(cfg.ENTREGAPADRAO().trimmed());
    DBEdit190->setReadOnly(m_reqVenda);
    FormShow();
}

TF_VendasOtica::~TF_VendasOtica() = default;

void TF_VendasOtica::AjustaFormATela(QSize tela)
{
    // Drawn for a screen 600 pixels high; a 1024 x 768 screen keeps the
    // layout of its own width.
    EscalaFormularioATela(this, tela, 600, 1024);
}

Session &TF_VendasOtica::conexao()
{
    return m_contexto.DM().Conexao();
}

bool TF_VendasOtica::direito(const char *componente) const
{
    const QString nome = QString::fromLatin1(componente);
    return m_contexto.Sessao().administrador || m_contexto.ItemHabilitado(nome) || m_contexto.Direitos().possui(nome);
}

void TF_VendasOtica::criarTela()
{
    auto *raiz = new QVBoxLayout(this);
    n_princ = new QStackedWidget(this);
    n_princ->setObjectName(u"n_princ"_s);
    raiz->addWidget(n_princ, 1);
    TabSet1 = new QTabBar(this);
    TabSet1->setObjectName(u"TabSet1"_s);
    raiz->addWidget(TabSet1);

    auto *vendas = new QWidget(n_princ);
    vendas->setObjectName(u"Vendas"_s);
    n_princ->addWidget(vendas);
    auto *v = new QVBoxLayout(vendas);
    const auto edit = [&](const char *nome, QWidget *dono) {
        auto *e = new QLineEdit(dono);
        e->setObjectName(QString::fromLatin1(nome));
        e->installEventFilter(this);
        return e;
    };
    const auto combo = [&](const char *nome, QWidget *dono) {
        auto *c = new QComboBox(dono);
        c->setObjectName(QString::fromLatin1(nome));
        c->installEventFilter(this);
        return c;
    };

    auto *cab = new QGridLayout;
    v->addLayout(cab);
    DBEdit180 = edit("DBEdit180", vendas);
    DBEdit180->setToolTip(u"CTRL + Enter - Passar para o nome do cliente"_s);
    nomecli = edit("nomecli", vendas);
    nomecli->setReadOnly(true);
    SpeedButton14 = new QPushButton(u"F2"_s, vendas);
    SpeedButton14->setObjectName(u"SpeedButton14"_s);
    SpeedButton14->setToolTip(u"F2"_s);
    // Like F2, a click on the button opens the search without leaving the code.
    SpeedButton14->setFocusPolicy(Qt::NoFocus);
    dbprazo = combo("dbprazo", vendas);
    dbtipo = combo("dbtipo", vendas);
    DBEdit4 = edit("DBEdit4", vendas);
    cbvende = combo("cbvende", vendas);
    rbPedido = new QRadioButton(u"Ped"_s, vendas);
    rbPedido->setObjectName(u"rbPedido"_s);
    rbOrcamento = new QRadioButton(u"Orç"_s, vendas);
    rbOrcamento->setObjectName(u"rbOrcamento"_s);
    rbPedido->setChecked(true);
    DBEdit3 = edit("DBEdit3", vendas);
    DBEdit3->setToolTip(u"Pedido de Compra do Cliente"_s);
    // Recorded as the integer prescription number and as the customer's
    // order number (ten characters): nine digits fit both.
    DBEdit3->setMaxLength(9);
    SpeedButton1 = new QPushButton(u"..."_s, vendas);
    SpeedButton1->setObjectName(u"SpeedButton1"_s);
    DBEditOBS = edit("DBEditOBS", vendas);
    // The order records 60 characters of its note: the box takes no more
    // than are kept, so the note shown is the note recorded.
    DBEditOBS->setMaxLength(60);
    // Upper case whatever is put in, pasted (Ctrl+V, "Colar") as typed.
    registers::EmMaiusculas(DBEditOBS);
    DbSep = combo("DbSep", vendas);
    DbSep->addItems({u"IMEDIATA"_s, u"ENTREGAR"_s, u"VEM BUSCAR"_s});
    SpeedButton8 = new QPushButton(u"..."_s, vendas);
    SpeedButton8->setObjectName(u"SpeedButton8"_s);
    SpeedButton8->setToolTip(u"Programação de entrega"_s);
    SpeedButton8->setFocusPolicy(Qt::NoFocus);
    przEnt = new QDateEdit(vendas);
    przEnt->setObjectName(u"przEnt"_s);
    przEnt->setDisplayFormat(u"dd/MM/yyyy"_s);
    przEnt->installEventFilter(this);
    prop = edit("prop", vendas);
    prop->setToolTip(u"Importar dados da proposta"_s);
    auto *ordem = new QGroupBox(u"Ordenar Por:"_s, vendas);
    auto *ol = new QHBoxLayout(ordem);
    rbSaldo = new QRadioButton(u"Saldo"_s, ordem);
    rbSaldo->setObjectName(u"rbSaldo"_s);
    rbDescricao = new QRadioButton(u"Descrição"_s, ordem);
    rbDescricao->setObjectName(u"rbDescricao"_s);
    rbDescricao->setChecked(true);
    ol->addWidget(rbSaldo);
    ol->addWidget(rbDescricao);
    SpeedButton2 = new QPushButton(u"Limpar"_s, vendas);
    SpeedButton2->setObjectName(u"SpeedButton2"_s);
    SpeedButton2->setToolTip(u"Limpar a tela"_s);
    SpeedButton5 = new QPushButton(u"Preço normal"_s, vendas);
    SpeedButton5->setObjectName(u"SpeedButton5"_s);
    SpeedButton5->setToolTip(u"Voltar ao preço normal"_s);
    int col = 0;
    const auto par = [&](int linha, const QString &rotulo, QWidget *w, int largura = 1) {
        if (linha == 0 && col == 0) {
        }
        cab->addWidget(new QLabel(rotulo, vendas), linha, col);
        cab->addWidget(w, linha, col + 1, 1, largura);
        col += 1 + largura;
    };
    par(0, u"Cliente"_s, DBEdit180);
    cab->addWidget(nomecli, 0, col++, 1, 3);
    col += 2;
    cab->addWidget(SpeedButton14, 0, col++);
    par(0, u"Prazo"_s, dbprazo);
    par(0, u"Tipo"_s, dbtipo);
    col = 0;
    par(1, u"Vendedor"_s, DBEdit4);
    cab->addWidget(cbvende, 1, col++, 1, 2);
    col++;
    cab->addWidget(rbPedido, 1, col++);
    cab->addWidget(rbOrcamento, 1, col++);
    par(1, u"Receita"_s, DBEdit3);
    cab->addWidget(SpeedButton1, 1, col++);
    col = 0;
    par(2, u"OBS"_s, DBEditOBS, 3);
    par(2, u"Separar"_s, DbSep);
    par(2, u"Entregar"_s, przEnt);
    cab->addWidget(SpeedButton8, 2, col++);
    par(2, u"Importar Nº"_s, prop);
    cab->addWidget(ordem, 3, 0, 1, 4);
    cab->addWidget(SpeedButton2, 3, 4);
    cab->addWidget(SpeedButton5, 3, 5);

    GroupBox1 = new QGroupBox(u"Dados da Receita"_s, vendas);
    GroupBox1->setObjectName(u"GroupBox1"_s);
    auto *g = new QGridLayout(GroupBox1);
    const QStringList titulos{u"ESFÉR"_s, u"CILIND"_s, u"EIXO"_s, u"D N P"_s, u"A C O"_s};
    for (int bloco = 0; bloco < 2; ++bloco) {
        const int c0 = bloco * 6;
        g->addWidget(new QLabel(bloco == 0 ? u"LONGE"_s : u"PERTO"_s, GroupBox1), 0, c0);
        for (int k = 0; k < 5; ++k)
            g->addWidget(new QLabel(titulos.at(k), GroupBox1), 0, c0 + 1 + k);
        for (int olho = 0; olho < 2; ++olho) {
            g->addWidget(new QLabel(olho == 0 ? u"O D"_s : u"O E"_s, GroupBox1), 1 + olho, c0);
            for (int k = 0; k < 5; ++k) {
                auto *l = new QLabel(GroupBox1);
                l->setObjectName(u"lente%1%2"_s.arg(bloco * 2 + olho).arg(k));
                lentes[bloco * 2 + olho][k] = l;
                g->addWidget(l, 1 + olho, c0 + 1 + k);
            }
        }
    }
    receitaLoja = new QLabel(GroupBox1);
    receitaDoutor = new QLabel(GroupBox1);
    receitaObs = new QLabel(GroupBox1);
    g->addWidget(new QLabel(u"Loja"_s, GroupBox1), 3, 0);
    g->addWidget(receitaLoja, 3, 1);
    g->addWidget(new QLabel(u"Doutor"_s, GroupBox1), 3, 2);
    g->addWidget(receitaDoutor, 3, 3, 1, 4);
    g->addWidget(new QLabel(u"OBS"_s, GroupBox1), 3, 7);
    g->addWidget(receitaObs, 3, 8, 1, 4);
    v->addWidget(GroupBox1);

    auto *item = new QHBoxLayout;
    v->addLayout(item);
    DBEdit1 = edit("DBEdit1", vendas);
    DBEdit1->setAlignment(Qt::AlignCenter);
    DBEdit187 = edit("DBEdit187", vendas);
    registers::EmMaiusculas(DBEdit187);
    DBEdit190 = edit("DBEdit190", vendas);
    DBEdit191 = edit("DBEdit191", vendas);
    Panel7 = new QLabel(vendas);
    Panel7->setObjectName(u"Panel7"_s);
    Panel7->setAutoFillBackground(true);
    Panel7->setCursor(Qt::PointingHandCursor);
    Panel7->installEventFilter(this);
    item->addWidget(new QLabel(u"Código"_s, vendas));
    item->addWidget(DBEdit1);
    item->addWidget(new QLabel(u"Descrição"_s, vendas));
    item->addWidget(DBEdit187, 3);
    item->addWidget(new QLabel(u"Qtde"_s, vendas));
    item->addWidget(DBEdit190);
    item->addWidget(new QLabel(u"Preço"_s, vendas));
    item->addWidget(DBEdit191);
    item->addWidget(Panel7, 2);

    dbgven = new QTableView(vendas);
    dbgven->setObjectName(u"dbgven"_s);
    dbgven->installEventFilter(this);
    dbtipo->view()->installEventFilter(this);
    dbgven->viewport()->installEventFilter(this);
    dbgven->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgven->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The columns fill the grid whatever its width.
    dbgven->horizontalHeader()->setStretchLastSection(true);
    {
        // A selected cell: white on navy.
        QPalette p = dbgven->palette();
        p.setColor(QPalette::Highlight, QColor(0, 0, 128));
        p.setColor(QPalette::HighlightedText, Qt::white);
        dbgven->setPalette(p);
    }
    m_modelo = new QStandardItemModel(this);
    dbgven->setModel(m_modelo);
    v->addWidget(dbgven, 1);
    // A value typed in a cell is taken once the cell's editor has put it
    // down and closed: taking it may rebuild the rows or show a message.
    connect(m_modelo, &QStandardItemModel::itemChanged, this, [this](QStandardItem *celula) {
        if (m_modoPesq)
            return;
        QMetaObject::invokeMethod(
            this, [this, linha = celula->row(), coluna = celula->column(), texto = celula->text()] {
                celulaEditada(linha, coluna, texto);
            },
            Qt::QueuedConnection);
    });
    connect(dbgven->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TF_VendasOtica::mostrarPainel);

    Panel1 = new QWidget(vendas);
    Panel1->setObjectName(u"Panel1"_s);
    auto *info = new QHBoxLayout(Panel1);
    for (auto [rotulo, l, nome] : {std::tuple{u"Mínimo:"_s, &infoMinimo, "infoMinimo"},
                                   std::tuple{u"Compra:"_s, &infoCompra, "infoCompra"},
                                   std::tuple{u"Custo:"_s, &infoCusto, "infoCusto"},
                                   std::tuple{u"ICMS%"_s, &infoIcms, "infoIcms"},
                                   std::tuple{u"Saldo Geral"_s, &infoSaldo, "infoSaldo"},
                                   std::tuple{u"Preço R$"_s, &infoPreco, "infoPreco"}}) {
        auto *titulo = new QLabel(rotulo, Panel1);
        *l = new QLabel(Panel1);
        (*l)->setObjectName(QString::fromLatin1(nome));
        if (*l == infoCompra)
            lbCompra = titulo;
        info->addWidget(titulo);
        info->addWidget(*l);
    }
    Panel1->hide();
    v->addWidget(Panel1);

    auto *Panel2 = new QHBoxLayout;
    v->addLayout(Panel2);
    totpro_V = new QLabel(vendas);
    totpro_V->setObjectName(u"totpro_V"_s);
    DBEdit7 = edit("DBEdit7", vendas);
    DBEdit8 = edit("DBEdit8", vendas);
    DBEdit6 = edit("DBEdit6", vendas);
    DBEdit5 = edit("DBEdit5", vendas);
    _TotalGeral = new QLabel(vendas);
    _TotalGeral->setObjectName(u"_TotalGeral"_s);
    qtditem = new QLabel(u"00"_s, vendas);
    qtditem->setObjectName(u"qtditem"_s);
    lbSenha = new QLabel(u"Senha:"_s, vendas);
    wsenha = edit("wsenha", vendas);
    MascararSenha(wsenha);
    bt_Concluir = new QPushButton(u"Confirma"_s, vendas);
    bt_Concluir->setObjectName(u"bt_Concluir"_s);
    bt_Concluir->installEventFilter(this);
    for (auto [rotulo, w] : {std::pair<QString, QWidget *>{u"Subtotal"_s, totpro_V}, {u"Desc R$"_s, DBEdit7},
                             {u"Desc%"_s, DBEdit8}, {u"Acréscimo:"_s, DBEdit6}, {u"Entrada"_s, DBEdit5},
                             {u"Total"_s, _TotalGeral}, {u"Itens"_s, qtditem}}) {
        Panel2->addWidget(new QLabel(rotulo, vendas));
        Panel2->addWidget(w);
    }
    Panel2->addWidget(lbSenha);
    Panel2->addWidget(wsenha);
    Panel2->addWidget(bt_Concluir);

    // F2 reaches the customer search from anywhere on the page, also from
    // the choices and the buttons that take the focus.
    for (QWidget *w : std::initializer_list<QWidget *>{rbPedido, rbOrcamento, rbSaldo, rbDescricao, SpeedButton2,
                                                       SpeedButton5, SpeedButton1})
        w->installEventFilter(this);

    auto *consulta = new QWidget(n_princ);
    consulta->setObjectName(u"Consultar"_s);
    n_princ->addWidget(consulta);
    criarConsulta(consulta);

    // The header: Enter moves on in the order the counter works, past the
    // read-only name and the search button; a payment choice is taken up
    // first. The item's code looks the item up (a blank code goes to the
    // description) and the description searches.
    const auto irPara = [](QWidget *destino) {
        return [destino] {
            destino->setFocus();
            return false;
        };
    };
    ui::TeclasDaTela::de(this)
        .enterAvanca({DBEdit180, dbprazo, dbtipo, DBEdit4, DBEditOBS, DbSep})
        .enterPassa({nomecli, SpeedButton14})
        .enterFaz(dbprazo,
                  [this] {
                      // The types of the condition are offered at once, their list dropped down.
                      carregatpagamento();
                      dbtipo->setFocus();
                      dbtipo->showPopup();
                      return false;
                  })
        .enterFaz(dbtipo,
                  [this] {
                      tipoSaiu();
                      return true;
                  })
        .enterFaz(cbvende, irPara(prop))
        .enterFaz(prop, irPara(DBEditOBS))
        .enterFaz(DBEdit3, irPara(DBEdit187))
        .enterFaz(rbPedido, irPara(DBEdit3))
        .enterFaz(przEnt, irPara(DBEdit1))
        .enterFaz(DBEdit187,
                  [this] {
                      pesquisar();
                      return false;
                  })
        .enterFaz(dbgven,
                  [this] {
                      // A found item is taken into the order; the order's
                      // rows go back to the item code.
                      if (m_modoPesq)
                          incluirDaPesquisa();
                      else
                          DBEdit1->setFocus();
                      return false;
                  })
        .enterFaz(DBEdit1, [this] {
            if (DBEdit1->text().trimmed().isEmpty())
                DBEdit187->setFocus();
            else
                Sistema();
            return false;
        });
    // The item's quantity and price and the order's amounts: Enter moves on
    // (the price first appends a row; the discounts derive each other as
    // they are left, the percentage going to "Concluir"); a point typed in
    // the quantity, price, discounts and surcharge is the comma; any other key
    // but a digit is refused aloud (a letter taken would be read as no
    // amount, a quantity of nothing removing the row).
    const QString naoValido = u"Este valor não é válido!"_s;
    const QString somenteNumeros = u"\rInforme somente números!"_s;
    ui::TeclasDaTela::de(this)
        .enterAvanca({DBEdit190, DBEdit7, DBEdit6, DBEdit5})
        .enterFaz(DBEdit191,
                  [this] {
                      precoSaiu();
                      DBEdit1->setFocus();
                      return false;
                  })
        .enterFaz(DBEdit8,
                  [this] {
                      descontoPercentualSaiu();
                      return false;
                  })
        .decimal(DBEdit190, naoValido)
        .decimal(DBEdit191, naoValido)
        .colunasDecimais(dbgven, {cEmbalag, cPeso, cQtde, cPreco, cDesconto}, naoValido)
        .decimal(DBEdit7, naoValido)
        .decimal(DBEdit8, naoValido)
        .decimal(DBEdit6, naoValido)
        .decimal(DBEdit5, naoValido)
        // The customer, the prescription, the seller and the order to import
        // are chosen by their numbers: anything but a digit, typed or
        // pasted, would open no customer, link no prescription or no seller
        // and find no order, while the box still showed the number.
        .somenteDigitos(DBEdit180, somenteNumeros)
        .somenteDigitos(DBEdit3, somenteNumeros)
        .somenteDigitos(DBEdit4, somenteNumeros)
        .somenteDigitos(prop, somenteNumeros);
    connect(SpeedButton2, &QPushButton::clicked, this, &TF_VendasOtica::FormShow);
    connect(SpeedButton5, &QPushButton::clicked, this, &TF_VendasOtica::SpeedButton5Click);
    connect(SpeedButton14, &QPushButton::clicked, this, &TF_VendasOtica::clienteF2);
    connect(SpeedButton1, &QPushButton::clicked, this, &TF_VendasOtica::receitaF2);
    connect(SpeedButton8, &QPushButton::clicked, this, &TF_VendasOtica::SpeedButton8Click);
    connect(bt_Concluir, &QPushButton::clicked, this, &TF_VendasOtica::bt_ConcluirClick);
    // Each entry carries its seller's code: two sellers may share a name, and
    // an inactive namesake, absent from the list, is never the one chosen.
    // The blank entry keeps the code as it was.
    connect(cbvende, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (const QVariant codigo = cbvende->itemData(i); codigo.isValid())
            DBEdit4->setText(QString::number(codigo.toInt()));
    });
    const auto abrirAba = [this](int i) {
        if (i < 0)
            return;
        n_princ->setCurrentIndex(TabSet1->tabData(i).toInt());
        if (n_princ->currentIndex() == 1)
            m_paginaDaConsulta->Iniciar();
    };
    connect(TabSet1, &QTabBar::currentChanged, this, abrirAba);
    // The only tab is the current one without being chosen (a user who
    // consults but takes no orders): a click on it opens its page.
    connect(TabSet1, &QTabBar::tabBarClicked, this, [this, abrirAba](int i) {
        if (i >= 0 && i == TabSet1->currentIndex() && n_princ->currentIndex() != TabSet1->tabData(i).toInt())
            abrirAba(i);
    });
}

void TF_VendasOtica::criarConsulta(QWidget *pagina)
{
    auto *v = new QVBoxLayout(pagina);
    v->setContentsMargins(0, 0, 0, 0);
    m_paginaDaConsulta = new ConsultaDosPedidosOticos(m_contexto, pagina);
    m_paginaDaConsulta->fechar = [this] { close(); };
    v->addWidget(m_paginaDaConsulta);
}

void TF_VendasOtica::showEvent(QShowEvent *ev)
{
    QWidget::showEvent(ev);
    if (!ui::AberturaDaJanela(ev))
        return;
    DBEdit180->setFocus();
}

void TF_VendasOtica::carregarVendedores()
{
    const QSignalBlocker b(cbvende);
    cbvende->clear();
    cbvende->addItem(QString());
    for (const ItemDaLista &v : ListasDasVendas(conexao()).VendedoresAtivos())
        cbvende->addItem(v.texto, v.codigo.toInt());
}

void TF_VendasOtica::FormShow()
{
    const shell::SessaoDoMenu &sessao = m_contexto.Sessao();
    carregarVendedores();
    lbSenha->setVisible(!sessao.administrador);
    wsenha->setVisible(!sessao.administrador);
    wsenha->clear();
    // The right itself, never the menu item's state: "Pré-venda cancelar"
    // owns the cancellation.
    m_paginaDaConsulta->BitBtn8->setEnabled(m_contexto.Direitos().possui(u"CancelamentodeVendas1"));
    const bool alteraPreco = direito("PedidodeVendasAlterarPreos1");
    DBEdit191->setReadOnly(!alteraPreco);
    montarAbas();
    aplicarDireitosDoPainel();
    // The item's panel goes with the item being entered, and a new order has none.
    Panel1->hide();
    for (QLabel *l : {infoMinimo, infoCompra, infoCusto, infoIcms, infoSaldo, infoPreco})
        l->clear();
    DBEditOBS->clear();
    prop->clear();
    // The configuration's delivery kind, never the one the former order went
    // out with (an unknown setting leaves none chosen).
    DbSep->setCurrentIndex(m_entregaPadrao);
    const QDate hoje = m_contexto.Relogio().now().date();
    // Never before the day the session works on.
    przEnt->setMinimumDate(diaDeTrabalho());
    przEnt->setDate(hoje.addDays(m_contexto.ConfigAtual().PRZMINENT()));
    m_pedido.limpar();
    m_resultados.clear();
    m_modoPesq = false;
    m_bloqueado = false;
    m_receita.reset();
    m_cliente = {};
    m_tpgnaogeracomis.clear();
    m_imprimirExp.clear();
    m_restringe = u"N"_s;
    m_idTerminal = NovoIdDeVenda();
    m_nrpedcliImportado.reset();
    m_ipDoCabecalho = IpLocal();
    setWindowTitle(u".:: Pedidos de Venda"_s);
    DBEdit187->clear();
    DBEdit1->clear();
    DBEdit190->clear();
    DBEdit191->clear();
    DBEdit3->clear();
    // A new order has no seller yet: the code goes with the combo's choice.
    DBEdit4->clear();
    // Nor a payment: the conditions and types are offered for its customer
    // as its code is left, from their first entries, the former order's
    // choice (and the restriction and print rule that went with it) gone.
    dbprazo->clear();
    dbtipo->clear();
    DBEdit7->setText(u"0,00"_s);
    DBEdit8->setText(u"0,00"_s);
    DBEdit6->setText(u"0,00"_s);
    DBEdit5->setText(u"0,00"_s);
    m_descricaoAnt.clear();
    rbPedido->setChecked(true);
    // The consumer customer; its credit is read when the code is left.
    const int consumidor = m_contexto.ConfigAtual().CODCONS();
    DBEdit180->setText(consumidor ? QString::number(consumidor) : QString());
    nomecli->setText(consumidor ? ListasDasVendas(conexao()).NomeDoCliente(consumidor) : QString());
    limparPainelDoCredito();
    mostrarReceita();
    mostrarLinhas();
    n_princ->setCurrentIndex(0);
    DBEdit180->setFocus();
}

QDate TF_VendasOtica::diaDeTrabalho() const
{
    // The session's working day; today when the session has none.
    const QDate dia = m_contexto.Sessao().dataDeTrabalho;
    return dia.isValid() ? dia : m_contexto.Relogio().now().date();
}

void TF_VendasOtica::montarAbas()
{
    // "Pedido" for who may use "Pré-venda Nova", "Consultar" for who sees
    // "Pré-venda consultar" in the menu.
    const bool pedido = direito("Vendas1");
    const QString consulta = u"FaturamentoPorvenda1"_s;
    const bool consultar = m_contexto.Sessao().administrador || m_contexto.ItemVisivel(consulta) ||
                           m_contexto.Direitos().possui(consulta);
    const QSignalBlocker b(TabSet1);
    while (TabSet1->count())
        TabSet1->removeTab(0);
    if (pedido)
        TabSet1->setTabData(TabSet1->addTab(u"Pedido"_s), 0);
    if (consultar)
        TabSet1->setTabData(TabSet1->addTab(u"Consultar"_s), 1);
    if (pedido)
        TabSet1->setCurrentIndex(0);
}

bool TF_VendasOtica::verCusto() const
{
    return direito("Pedido de Vendas - Ver custo e compra");
}

void TF_VendasOtica::aplicarDireitosDoPainel()
{
    // Without "Ver custo e compra" neither value is shown (the purchase
    // field stays, empty); the purchase field only for who registers products.
    infoCusto->setVisible(verCusto());
    const bool cadastro = direito("Itens1");
    lbCompra->setVisible(cadastro);
    infoCompra->setVisible(cadastro);
}

void TF_VendasOtica::mostrarPainel()
{
    aplicarDireitosDoPainel();
    const bool custo = verCusto();
    const int r = dbgven->currentIndex().row();
    if (m_modoPesq) {
        if (r < 0 || r >= m_resultados.size())
            return;
        const otica::ItemDaPesquisa &item = m_resultados.at(r);
        infoMinimo->setText(DinheiroExibido(item.precoMinimo));
        infoPreco->setText(DinheiroExibido(item.precoDoCliente));
        infoSaldo->setText(NumeroExibido(item.saldoGeral, 2));
        infoCusto->setText(custo ? DinheiroExibido(item.custo) : QString());
        // The purchase value is the order row's, and no row is being typed.
        infoCompra->clear();
        // The rate only once the item was received and its price set since.
        const QDate hoje = m_contexto.Relogio().now().date();
        const bool recebido = !item.dataUltEnt.isValid() || hoje >= item.dataUltEnt;
        infoIcms->setText(recebido && item.datalt > QDate(1980, 1, 1) ? NumeroExibido(item.aliq, 2, 2) : QString());
        // The quantity shows the local stock of the result.
        DBEdit190->setText(NumeroExibido(item.saldoLocal, 2));
        return;
    }
    if (r < 0 || r >= m_pedido.linhas().size())
        return;
    const otica::LinhaOtica &l = m_pedido.linhas().at(r);
    infoMinimo->setText(DinheiroExibido(l.precmin));
    infoPreco->setText(DinheiroExibido(l.precpra));
    infoSaldo->setText(NumeroExibido(l.quantidade, 2));
    infoCompra->setText(custo ? DinheiroExibido(l.valcmp) : QString());
}

void TF_VendasOtica::gradeEditavel()
{
    const bool lista = !m_modoPesq;
    dbgven->setEditTriggers(lista ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                        QAbstractItemView::AnyKeyPressed
                                  : QAbstractItemView::NoEditTriggers);
    // The price and the weight only with "Alterar Preços"; the first five
    // columns, the total and the discounted price never.
    const bool alteraPreco = direito("PedidodeVendasAlterarPreos1");
    const QSignalBlocker b(m_modelo);
    for (int linha = 0; linha < m_modelo->rowCount(); ++linha)
        for (int coluna = 0; coluna < m_modelo->columnCount(); ++coluna) {
            QStandardItem *celula = m_modelo->item(linha, coluna);
            if (!celula)
                continue;
            const bool editavel = lista && (coluna == cEmbalag || coluna == cQtde || coluna == cDesconto ||
                                            ((coluna == cPeso || coluna == cPreco) && alteraPreco));
            celula->setEditable(editavel);
        }
}

void TF_VendasOtica::celulaEditada(int linha, int coluna, const QString &texto)
{
    if (m_modoPesq || linha < 0 || linha >= m_pedido.linhas().size())
        return;
    const std::optional<Currency> valor = numeroDigitado(texto);
    if (!valor || *valor < Currency()) {
        // A value that is no number changes nothing.
        MensagemOK(u"Este valor não é válido!"_s);
        mostrarLinhas();
        dbgven->setCurrentIndex(m_modelo->index(linha, coluna));
        return;
    }
    if (precoApagado(linha, coluna, texto))
        return;
    if (coluna != cEmbalag && coluna != cPeso && coluna != cQtde && coluna != cPreco && coluna != cDesconto)
        return;
    const int antes = int(m_pedido.linhas().size());
    QString aviso;
    const bool aceito = mudarPedido([&] {
        switch (coluna) {
        case cEmbalag:
            m_pedido.definirEmbalagem(linha, *valor);
            break;
        case cPeso:
            m_pedido.definirPeso(linha, *valor);
            break;
        case cQtde:
            aviso = m_pedido.definirQuantidade(linha, *valor);
            break;
        case cPreco:
            definirPrecoComPiso(linha, *valor);
            break;
        default:
            m_pedido.definirDescontoDaLinha(linha, *valor);
            break;
        }
        m_pedido.recalcular();
    });
    if (!aceito) {
        mostrarLinhas();
        dbgven->setCurrentIndex(m_modelo->index(linha, coluna));
        return;
    }
    if (coluna == cQtde) {
        if (!aviso.isEmpty())
            MensagemOK(aviso);
        // A row cut to nothing is gone; one that stays is checked against the stock.
        if (int(m_pedido.linhas().size()) == antes)
            analisarSaldo(linha);
    }
    mostrarLinhas();
    const int linhas = int(m_pedido.linhas().size());
    if (linhas > 0)
        dbgven->setCurrentIndex(m_modelo->index(qMin(linha, linhas - 1), coluna));
    mostrarCaixasDaLinha();
}

void TF_VendasOtica::mostrarCaixasDaLinha()
{
    const bool vazio = m_pedido.linhas().isEmpty();
    DBEdit190->setText(vazio ? QString() : NumeroExibido(m_pedido.linhas().last().quantidade, 2));
    DBEdit191->setText(vazio ? QString() : DinheiroExibido(m_pedido.linhas().last().precpra));
}

bool TF_VendasOtica::precoApagado(int linha, int coluna, const QString &texto)
{
    // An emptied price cell keeps the row's price, as the price edit does: an
    // empty text is no price, and read as 0 it would give the item away to a
    // user who may sell below the minimum.
    if (coluna != cPreco || !texto.trimmed().isEmpty())
        return false;
    mostrarLinhas();
    dbgven->setCurrentIndex(m_modelo->index(linha, coluna));
    return true;
}

void TF_VendasOtica::clienteSaiu(Qt::FocusReason razao)
{
    // A window opened over the code (the customer search F2 opens, a box) is
    // no leaving: the code is taken when the user really leaves it, so one
    // F2 opens one search.
    if (!porOutraJanela(razao))
        DBEdit180Exit();
}

void TF_VendasOtica::limparPainelDoCredito()
{
    // No credit state until a customer is read: the former customer's
    // colour goes with its text.
    Panel7->clear();
    Panel7->setPalette(QPalette());
}

void TF_VendasOtica::DBEdit180Exit()
{
    m_bloqueado = false;
    m_cliente.exigeOC = false;
    m_cliente.vendedorPadrao = 0;
    limparPainelDoCredito();
    if (DBEdit180->text().trimmed().isEmpty())
        return;
    m_cliente = otica::CarregarClienteOtico(conexao(), DBEdit180->text().trimmed().toLongLong(), m_contexto.Relogio().now());
    nomecli->setText(m_cliente.decli);
    setWindowTitle(m_cliente.titulo());
    if (!m_cliente.encontrado) {
        if (MensagemSimNao(u"Código inválido, para procurar click OK"_s) == 1)
            clienteF2();
        return;
    }
    if (!m_cliente.aviso().isEmpty())
        MensagemOK(m_cliente.aviso());
    m_bloqueado = m_cliente.bloqueado;
    QPalette p = Panel7->palette();
    if (m_bloqueado) {
        p.setColor(QPalette::Window, Qt::red);
        p.setColor(QPalette::WindowText, Qt::white);
        Panel7->setText(u"Bloqueado Para Faturamento"_s);
    } else {
        p.setColor(QPalette::Window, QColor(128, 255, 128));
        p.setColor(QPalette::WindowText, Qt::black);
        Panel7->setText(u"Liberado Para Faturamento"_s);
    }
    Panel7->setPalette(p);
    dbprazoEnter();
}

void TF_VendasOtica::dbprazoEnter()
{
    const bool liberado = direito("Venderaclientesbloqueados1") || m_contexto.Sessao().RepreSN;
    const QString atual = dbprazo->currentText();
    const QSignalBlocker b(dbprazo);
    dbprazo->clear();
    for (const otica::OpcaoDePagamento &o : otica::CondicoesDePagamento(conexao(), m_bloqueado, liberado))
        dbprazo->addItem(o.texto, o.codigo);
    const int i = dbprazo->findText(atual);
    dbprazo->setCurrentIndex(i >= 0 ? i : 0);
    carregatpagamento();
}

void TF_VendasOtica::carregatpagamento()
{
    const int cdfpg = otica::CodigoDaOpcao(dbprazo->currentText(), 3);
    const bool soInadimplentes = m_bloqueado && m_cliente.avaliado && !m_contexto.Sessao().administrador;
    const QString atual = dbtipo->currentText();
    const QSignalBlocker b(dbtipo);
    dbtipo->clear();
    // The store credit the customer has under its own company.
    const qint64 cdcli = DBEdit180->text().trimmed().toLongLong();
    const int empcli = m_cliente.empcli ? m_cliente.empcli : m_contexto.Sessao().matriz;
    const Currency saldo = cdcli ? otica::SaldoNaEmpresa(conexao(), cdcli, empcli) : Currency();
    for (const otica::OpcaoDePagamento &o : otica::TiposDePagamento(conexao(), cdfpg, saldo, soInadimplentes))
        dbtipo->addItem(o.texto, o.codigo);
    const int i = dbtipo->findText(atual);
    dbtipo->setCurrentIndex(i >= 0 ? i : 0);
    const otica::PrazoOtico prazo = otica::LerPrazo(conexao(), cdfpg);
    m_restringe = prazo.restringe.isEmpty() ? u"N"_s : prazo.restringe;
    m_imprimirExp = prazo.impExp;
    tipoSaiu();
}

void TF_VendasOtica::tipoSaiu()
{
    m_tpgnaogeracomis = otica::TipoSemComissao(conexao(), otica::CodigoDaOpcao(dbtipo->currentText(), 2));
}

void TF_VendasOtica::DBEdit3Exit()
{
    if (DBEdit180->text().trimmed().isEmpty())
        return;
    const qint64 numero = DBEdit3->text().trimmed().toLongLong();
    m_receita = numero ? otica::LerReceita(conexao(), numero) : std::nullopt;
    mostrarReceita();
}

void TF_VendasOtica::mostrarReceita()
{
    for (int olho = 0; olho < 4; ++olho)
        for (int k = 0; k < 5; ++k)
            lentes[olho][k]->setText(m_receita ? otica::ValorDaLente(m_receita->valores[olho][k]) : QString());
    receitaLoja->setText(m_receita ? u"%1"_s.arg(m_receita->loja, 2, 10, QChar(u'0')) : QString());
    receitaDoutor->setText(m_receita ? m_receita->doutor : QString());
    receitaObs->setText(m_receita ? m_receita->obs : QString());
}

void TF_VendasOtica::receitaF2()
{
    shell::PedidoDeConsulta p;
    p.tabela = u"t_receitas"_s;
    p.campos = {u"autocod"_s, u"datamov"_s, u"horamov"_s, u"numloja"_s};
    p.titulos = {u"Receita No."_s, u"Data"_s, u"Hora"_s, u"Loja"_s};
    // Both are kept as moments: the day of the one and the time of the other.
    p.formatos = {QString(), u"dd/MM/yyyy"_s, u"hh:mm:ss"_s};
    p.campoRetorno = u"autocod"_s;
    // The customer's own prescriptions. A blank customer code is no
    // customer: the lookup lists none, not those filed under customer 0.
    const QString cliente = DBEdit180->text().trimmed();
    if (cliente.isEmpty())
        p.filtros << shell::FiltroDaConsulta{u"codcli"_s, shell::FiltroDaConsulta::Operador::Em, QVariantList()};
    else
        p.filtros << shell::FiltroDaConsulta{u"codcli"_s, shell::FiltroDaConsulta::Operador::Igual,
                                            cliente.toLongLong()};
    try {
        const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
        if (r.escolhido())
            DBEdit3->setText(r.valor);
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
    DBEdit3->setFocus();
}

void TF_VendasOtica::clienteF2()
{
    QWidget *antes = focusWidget();
    // F2 in the import number leaves it for the customer code, as the search
    // opens over it (which is no leaving): the order the box shows comes in
    // first, as leaving it brings. Left unimported it would come in over the
    // rows typed since, whenever the box was passed again. An order whose
    // customer is no longer found has offered the search already; a number
    // refused keeps the box, emptied, for the number to be typed again.
    // An item code typed is looked up as leaving it looks it up.
    if (antes == prop) {
        const Importacao i = propExit();
        if (i == Importacao::Recusada || (i == Importacao::Importada && !m_cliente.encontrado))
            return;
        antes = focusWidget();
    } else if (antes == DBEdit1 && !DBEdit1->text().trimmed().isEmpty()) {
        Sistema();
    }
    TF_PesquisaCliente d(conexao(), this);
    AplicarFundoDoTema(&d, m_contexto);
    d.exec();
    if (d.codigo != 0)
        DBEdit180->setText(QString::number(d.codigo));
    DBEdit180->setFocus();
    // The field F2 was pressed in is left for the customer code while the
    // search still holds the window, so no leaving reaches it: the quantity's
    // stock cap, the typed price, the discount typed, the condition's types
    // and rules, the type's commission mark and the end of the search run here.
    if (antes == dbprazo)
        carregatpagamento();
    else if (antes == dbtipo)
        tipoSaiu();
    else if (antes == DBEdit190)
        quantidadeSaiu();
    else if (antes == DBEdit191 && DBEdit191->isModified())
        precoSaiu();
    else if (antes == DBEdit7)
        descontoValorSaiu();
    else if (antes == DBEdit8)
        descontoPercentualSaiu(false);
    else if (antes == DBEdit6)
        acrescimoSaiu();
    else if (antes == DBEdit5)
        entradaSaiu();
    else if (antes && (antes == dbgven || dbgven->isAncestorOf(antes)))
        dbgvenExit();
}

static otica::RegrasDaInclusao regras(const TF_VendasOtica &, int empresa, bool fabricante, bool saldos, bool complementos)
{
    otica::RegrasDaInclusao r;
    r.empresa = empresa;
    r.verFabricante = fabricante;
    r.verTodosOsSaldos = saldos;
    r.complementos = complementos;
    return r;
}

void TF_VendasOtica::Sistema()
{
    const QString codigo = DBEdit1->text().trimmed();
    if (codigo.isEmpty())
        return;
    const QList<otica::ItemDaPesquisa> achados = otica::ItemPeloCodigo(
        conexao(), codigo, m_contexto.EmpresaAtual().CDEMP(), m_cliente.tabcli, m_contexto.Relogio().now().date());
    if (achados.isEmpty()) {
        MensagemOK(u"Produto não cadastrado ou não está disponível pra venda!"_s);
        DBEdit1->clear();
        return;
    }
    const otica::RegrasDaInclusao r = regras(*this, m_contexto.EmpresaAtual().CDEMP(), direito("PedidodeVendasVerfabricante1"),
                                             direito(DireitosDoPedido::VerTodosOsSaldos), m_itemcomple);
    const otica::ItemDaPesquisa &item = achados.first();
    if (recusadoAntesDaRequisicao(item, r, false)) {
        DBEdit1->setFocus();
        return;
    }
    if (m_reqVenda) {
        pedirRequisicao(item, r, false);
    } else if (const QString recusa = m_pedido.incluirPeloCodigo(item, r); !recusa.isEmpty()) {
        MensagemOK(recusa);
        DBEdit1->setFocus();
        return;
    }
    if (!m_reqVenda)
        analisarSaldo(int(m_pedido.linhas().size()) - 1);
    DBEdit1->clear();
    // The item line shows the row its boxes edit: the new one, or the row
    // before it when the stock check took the new one out.
    DBEdit187->setText(m_pedido.linhas().isEmpty() ? QString() : m_pedido.linhas().last().deitem);
    Panel1->show();
    mostrarLinhas();
    dbgven->selectRow(int(m_pedido.linhas().size()) - 1);
    // After the row's own values: the item's general stock and, to those
    // who may see it, its cost.
    infoSaldo->setText(DinheiroExibido(item.saldoGeral));
    infoCusto->setText(verCusto() ? DinheiroExibido(item.custo) : QString());
    DBEdit190->setText(NumeroExibido(m_pedido.linhas().isEmpty() ? Currency() : m_pedido.linhas().last().quantidade, 2));
    DBEdit191->setText(m_pedido.linhas().isEmpty() ? QString() : DinheiroExibido(m_pedido.linhas().last().precpra));
    DBEdit190->setFocus();
}

void TF_VendasOtica::pedirRequisicao(const otica::ItemDaPesquisa &item, const otica::RegrasDaInclusao &r, bool daPesquisa,
                                     const QString &complemento)
{
    // The user splits the quantity over the stores; "Sair" asks nothing of any.
    stock::TF_ReqVendas req(m_contexto, item.cditem, item.empitem, m_contexto.EmpresaAtual().CDEMP(), this);
    req.exec();
    QList<otica::SolicitacaoDaLoja> lojas;
    for (const stock::LojaDaRequisicao &l : req.Lojas())
        lojas << otica::SolicitacaoDaLoja{l.cdemp, l.saldo, l.sol, l.precoatac};
    const int antes = int(m_pedido.linhas().size());
    m_pedido.incluirRequisicao(item, lojas, r, daPesquisa, complemento);
    for (int linha = int(m_pedido.linhas().size()) - 1; linha >= antes; --linha)
        analisarSaldo(linha);
}

bool TF_VendasOtica::recusadoAntesDaRequisicao(const otica::ItemDaPesquisa &item, const otica::RegrasDaInclusao &r,
                                               bool daPesquisa, const QString &complemento)
{
    // An item already on the order, or without the stock it needs, is refused
    // before the stores are asked for it, as it is when no requisition is made.
    if (!m_reqVenda)
        return false;
    const QString recusa = m_pedido.recusaDaInclusao(item, r, daPesquisa, complemento);
    if (recusa.isEmpty())
        return false;
    MensagemOK(recusa);
    return true;
}

void TF_VendasOtica::pesquisar()
{
    if (DBEdit187->text().isEmpty())
        DBEdit187->setText(m_descricaoAnt);
    m_descricaoAnt = DBEdit187->text();
    if (m_descricaoAnt.trimmed().isEmpty())
        return;
    otica::PedidoDePesquisa p;
    p.texto = m_descricaoAnt;
    p.empresa = m_contexto.EmpresaAtual().CDEMP();
    p.tabcli = m_cliente.tabcli;
    p.hoje = m_contexto.Relogio().now().date();
    p.ordem = rbSaldo->isChecked() ? otica::OrdemDaPesquisa::Saldo : otica::OrdemDaPesquisa::Descricao;
    p.complementos = m_itemcomple;
    m_resultados = otica::PesquisarItens(conexao(), p);
    if (m_resultados.isEmpty()) {
        MensagemOK(u"Produto não encontrado! Pode está inativo ou indisponível para venda.\nVerifique o Cadastro!"_s);
        DBEdit187->setFocus();
        return;
    }
    m_modoPesq = true;
    Panel1->show();
    mostrarPesquisa();
    dbgven->setFocus();
    dbgven->selectRow(0);
}

void TF_VendasOtica::mostrarPesquisa()
{
    m_modelo->clear();
    // The local stock twice, as the shops know this list.
    m_modelo->setHorizontalHeaderLabels({u"Emp"_s, u"Código"_s, u"Descrição"_s, u"Marca"_s, u"Und"_s, u"Embalag"_s,
                                         u"Preço"_s, u"Saldo Loc"_s, u"Saldo Loc"_s, u"Qtd Cheg"_s, u"Em Ped"_s,
                                         u"Disp Local"_s});
    dbgven->setColumnHidden(cPrecoComDesconto, false);
    dbgven->setColumnHidden(cDesconto, false);
    const bool fabricante = direito("PedidodeVendasVerfabricante1");
    const QDate hoje = m_contexto.Relogio().now().date();
    for (int i = 0; i < m_resultados.size(); ++i) {
        const otica::ItemDaPesquisa &r = m_resultados.at(i);
        QList<QStandardItem *> linha;
        for (const QString &t : {QString(), QString::number(r.cditem), r.deitem, fabricante ? r.marca : u" - "_s,
                                 r.unditem, NumeroExibido(r.embalagem, 2), DinheiroExibido(r.precoDoCliente), NumeroExibido(r.saldoLocal, 2),
                                 NumeroExibido(r.saldoLocal, 2), r.prvCheg > hoje ? NumeroExibido(r.qtdePrvChe, 2) : QString(), NumeroExibido(r.reservado, 2),
                                 NumeroExibido(r.disponivelLocal(), 2)})
            linha << new QStandardItem(t);
        // Stripes by the row counter, which starts at 1 and is raised before
        // each row: an odd count (the second row, the fourth…) is white.
        // Red without general stock, green on promotion.
        const QColor fundo = i % 2 == 1 ? QColor(Qt::white) : QColor(192, 192, 192);
        const QColor texto = r.saldoGeral <= Currency() ? QColor(Qt::red)
                             : otica::EmPromocao(r.precos, hoje) ? QColor(Qt::darkGreen)
                                                                 : QColor(Qt::black);
        for (QStandardItem *it : linha) {
            it->setBackground(fundo);
            it->setForeground(texto);
        }
        m_modelo->appendRow(linha);
    }
    gradeEditavel();
}

void TF_VendasOtica::mostrarLinhas()
{
    m_modelo->clear();
    // Once the grid has been left the list has the captions it gets back
    // then, its price "Unitário", without the discounted price and the
    // row's discount.
    m_modelo->setHorizontalHeaderLabels({u"Emp"_s, u"Código"_s, u"Descrição"_s, u"Marca"_s, u"Und"_s, u"Embalag"_s,
                                         u"Peso Kg"_s, u"Qtde"_s, u"Preço"_s, u"Total"_s, u"Prç C/ Desc"_s, u"% Desc"_s});
    legendasDaLista();
    for (const otica::LinhaOtica &l : m_pedido.linhas()) {
        QList<QStandardItem *> linha;
        const Currency comDesconto = (Currency::fromInt(1) - l.perdes / 100) * l.precpra;
        for (const QString &t : {QString::number(l.cdemp), QString::number(l.cditem), l.deitem, l.marca, l.unditem,
                                 NumeroExibido(l.embalagem, 2), NumeroExibido(l.pesobr, 2), NumeroExibido(l.quantidade, 2), DinheiroExibido(l.precpra),
                                 DinheiroExibido(l.total()), DinheiroExibido(comDesconto), NumeroExibido(l.perdes, 2)})
            linha << new QStandardItem(t);
        // Below its minimum after the discount: red.
        if (comDesconto < l.precmin)
            for (QStandardItem *it : linha)
                it->setForeground(Qt::red);
        m_modelo->appendRow(linha);
    }
    gradeEditavel();
    mostrarTotais();
}

void TF_VendasOtica::legendasDaLista()
{
    if (!m_gradeDeixada)
        return;
    m_modelo->setHeaderData(cPreco, Qt::Horizontal, u"Unitário"_s);
    m_modelo->setHeaderData(cPrecoComDesconto, Qt::Horizontal, u"Prç C/Des"_s);
    dbgven->setColumnHidden(cPrecoComDesconto, true);
    dbgven->setColumnHidden(cDesconto, true);
}

void TF_VendasOtica::mostrarTotais()
{
    const otica::TotaisOticos &t = m_pedido.totais();
    totpro_V->setText(DinheiroExibido(t.totpro));
    _TotalGeral->setText(DinheiroExibido(t.total));
    if (!DBEdit7->hasFocus())
        DBEdit7->setText(DinheiroExibido(t.vdesc));
    if (!DBEdit8->hasFocus())
        DBEdit8->setText(DinheiroExibido(t.pdesc));
    qtditem->setText(u"%1"_s.arg(m_pedido.linhas().size(), 2, 10, QChar(u'0')));
}

void TF_VendasOtica::incluirDaPesquisa()
{
    const int i = dbgven->currentIndex().row();
    if (i < 0 || i >= m_resultados.size())
        return;
    const otica::RegrasDaInclusao r = regras(*this, m_contexto.EmpresaAtual().CDEMP(), direito("PedidodeVendasVerfabricante1"),
                                             direito(DireitosDoPedido::VerTodosOsSaldos), m_itemcomple);
    const QModelIndexList selecionadas = dbgven->selectionModel()->selectedRows();
    if (selecionadas.size() > 1) {
        QList<otica::ItemDaPesquisa> itens;
        for (const QModelIndex &m : selecionadas)
            itens << m_resultados.value(m.row());
        const int antes = int(m_pedido.linhas().size());
        m_pedido.incluirVarios(itens, r);
        // Each new row is checked against the stock; a row cut to nothing goes.
        for (int linha = int(m_pedido.linhas().size()) - 1; linha >= antes; --linha)
            analisarSaldo(linha);
        sairDaPesquisa();
        mostrarUltimaLinha();
        return;
    }
    const otica::ItemDaPesquisa item = m_resultados.at(i);
    QString complemento;
    if (item.pedcomplSN.trimmed() == u"S") {
        bool ok = false;
        complemento = QInputDialog::getText(this, u"Complemento do Item"_s,
                                            u"Máximo %1 letras"_s.arg(otica::PedidoOtico::EspacoDoComplemento(item.deitem)),
                                            QLineEdit::Normal, u" "_s, &ok);
        if (!ok)
            return;
    }
    if (recusadoAntesDaRequisicao(item, r, true, complemento))
        return;
    if (m_reqVenda) {
        pedirRequisicao(item, r, true, complemento);
    } else if (const QString recusa = m_pedido.incluirDaPesquisa(item, r, complemento); !recusa.isEmpty()) {
        MensagemOK(recusa);
        return;
    } else {
        analisarSaldo(int(m_pedido.linhas().size()) - 1);
    }
    sairDaPesquisa();
    mostrarUltimaLinha();
}

// The last row stays open for editing: its description, quantity and price
// in the boxes that edit it, the quantity taking the focus.
void TF_VendasOtica::mostrarUltimaLinha()
{
    DBEdit187->setText(m_pedido.linhas().isEmpty() ? QString() : m_pedido.linhas().last().deitem);
    dbgven->selectRow(int(m_pedido.linhas().size()) - 1);
    DBEdit190->setText(NumeroExibido(m_pedido.linhas().isEmpty() ? Currency() : m_pedido.linhas().last().quantidade, 2));
    DBEdit191->setText(m_pedido.linhas().isEmpty() ? QString() : DinheiroExibido(m_pedido.linhas().last().precpra));
    DBEdit190->setFocus();
}

void TF_VendasOtica::camposDaUltimaLinha()
{
    // Left or entered by Enter, the fields set the last row: showing the
    // replaced row's values they would set the imported row with them.
    const bool vazio = m_pedido.linhas().isEmpty();
    if (!m_modoPesq)
        DBEdit190->setText(vazio ? QString() : NumeroExibido(m_pedido.linhas().last().quantidade, 2));
    DBEdit191->setText(vazio ? QString() : DinheiroExibido(m_pedido.linhas().last().precpra));
}

void TF_VendasOtica::sairDaPesquisa()
{
    m_modoPesq = false;
    Panel1->hide();
    mostrarLinhas();
    // The quantity field is the last row's again, no longer a result's stock.
    DBEdit190->setText(m_pedido.linhas().isEmpty() ? QString() : NumeroExibido(m_pedido.linhas().last().quantidade, 2));
}

void TF_VendasOtica::quantidadeSaiu()
{
    const int linha = int(m_pedido.linhas().size()) - 1;
    // In search mode the field shows the result's stock, no quantity of a row.
    // Passed through without typing, it changes nothing: the row may have
    // been changed in the grid since.
    if (m_modoPesq || linha < 0 || DBEdit190->text().trimmed().isEmpty() || !DBEdit190->isModified())
        return;
    DBEdit190->setModified(false);
    QString aviso;
    const std::optional<Currency> quantidade = valorDaCaixa(DBEdit190);
    if (!quantidade || !mudarPedido([&] { aviso = m_pedido.definirQuantidade(linha, *quantidade); })) {
        // Refused: the box shows the row's quantity again.
        DBEdit190->setText(NumeroExibido(m_pedido.linhas().value(linha).quantidade, 2));
        return;
    }
    if (!aviso.isEmpty())
        MensagemOK(aviso);
    if (analisarSaldo(linha) || !aviso.isEmpty())
        DBEdit190->setText(NumeroExibido(m_pedido.linhas().value(linha).quantidade, 2));
    mostrarLinhas();
}

bool TF_VendasOtica::mudarPedido(const std::function<void()> &mudanca)
{
    const otica::PedidoOtico antes = m_pedido;
    try {
        mudanca();
        return true;
    } catch (const Error &) {
        m_pedido = antes;
        MensagemOK(u"Este valor não é válido!"_s);
        return false;
    }
}

void TF_VendasOtica::acrescimoSaiu()
{
    const std::optional<Currency> acrescimo = valorDaCaixa(DBEdit6);
    if (!acrescimo || !mudarPedido([&] { m_pedido.definirAcrescimo(*acrescimo); }))
        DBEdit6->setText(DinheiroExibido(m_pedido.totais().acresc));
    mostrarLinhas();
}

void TF_VendasOtica::entradaSaiu()
{
    if (const std::optional<Currency> entrada = valorDaCaixa(DBEdit5))
        m_pedido.definirEntrada(*entrada);
    else
        DBEdit5->setText(DinheiroExibido(m_pedido.totais().entrada));
}

std::optional<Currency> TF_VendasOtica::valorDaCaixa(const QLineEdit *caixa)
{
    const std::optional<Currency> valor = numeroDigitado(caixa->text());
    if (!valor)
        MensagemOK(u"Este valor não é válido!"_s);
    return valor;
}

bool TF_VendasOtica::analisarSaldo(int linha)
{
    // Representation sells without stock; a quote reserves nothing.
    if (m_contexto.Sessao().RepreSN || rbOrcamento->isChecked() || linha < 0 || linha >= m_pedido.linhas().size())
        return false;
    const otica::LinhaOtica l = m_pedido.linhas().at(linha);
    RegraDoSaldo regra;
    regra.ReqVEndaSN = m_reqVenda;
    regra.vercd = m_contexto.EmpresaAtual().VERCD().trimmed() == u"S";
    try {
        const SaldoDisponivel saldo = TDMComanda(conexao(), m_contexto.Relogio())
                                          .analizasaldoIt(int(l.cditem), int(l.empitem), int(l.cdemp), l.quantidade, regra);
        if (saldo.mensagem.isEmpty())
            return false;
        MensagemOK(saldo.mensagem);
        // Cut to what may be sold; nothing left removes the row.
        m_pedido.definirQuantidade(linha, saldo.quantidade);
        return true;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
}

void TF_VendasOtica::precoSaiu()
{
    const int linha = int(m_pedido.linhas().size()) - 1;
    // Only a price typed changes the row: passed through, the box may show a
    // price the row no longer has.
    if (linha >= 0 && !DBEdit191->isReadOnly() && DBEdit191->isModified() && !DBEdit191->text().trimmed().isEmpty()) {
        if (const std::optional<Currency> preco = valorDaCaixa(DBEdit191))
            mudarPedido([&] { definirPrecoComPiso(linha, *preco); });
        // The edit shows the price the row took (or kept).
        DBEdit191->setText(DinheiroExibido(m_pedido.linhas().at(linha).precpra));
    }
    DBEdit191->setModified(false);
    DbSepExit();
}

void TF_VendasOtica::definirPrecoComPiso(int linha, Currency preco)
{
    // Below the minimum less the user's extra discount the price goes up to
    // that floor, unless the user may sell below the minimum. The price edit
    // and the grid's price column both come here.
    const otica::LinhaOtica &l = m_pedido.linhas().at(linha);
    const bool liberado = m_contexto.Sessao().administrador || direito("Venderabaixodopreomnimo1");
    m_pedido.definirPreco(linha, otica::PrecoComPiso(preco, l.precmin, m_contexto.UsuarioAtual().DESCMAX(), liberado));
}

void TF_VendasOtica::SpeedButton5Click()
{
    // Each row gets back the price it had when added and is posted with the
    // price floor, as any row is; the cursor goes to the first row and the
    // next item is typed by its description.
    m_pedido.voltarAoPrecoNormal();
    for (int linha = 0; linha < m_pedido.linhas().size(); ++linha)
        definirPrecoComPiso(linha, m_pedido.linhas().at(linha).precpra);
    mostrarLinhas();
    mostrarCaixasDaLinha();
    if (!m_pedido.linhas().isEmpty())
        dbgven->setCurrentIndex(m_modelo->index(0, cPreco));
    DBEdit187->setFocus();
}

void TF_VendasOtica::dbgvenExit()
{
    // The grid shows the order's rows again and the totals follow them.
    m_gradeDeixada = true;
    if (m_modoPesq)
        sairDaPesquisa();
    else
        legendasDaLista();
    m_pedido.recalcular();
    mostrarTotais();
}

void TF_VendasOtica::DbSepExit()
{
    m_pedido.recalcular();
    mostrarLinhas();
}

void TF_VendasOtica::descontoValorSaiu()
{
    // Passed through without typing in it, the edit shows the discount to
    // the cent: read back, it would move a discount given as a percentage.
    if (!DBEdit7->isModified()) {
        DBEdit7->setText(DinheiroExibido(m_pedido.totais().vdesc));
        return;
    }
    if (const std::optional<Currency> valor = valorDaCaixa(DBEdit7))
        mudarPedido([&] { m_pedido.descontoPorValor(*valor, linhaDoDesconto()); });
    DBEdit7->setText(DinheiroExibido(m_pedido.totais().vdesc));
    DBEdit8->setText(DinheiroExibido(m_pedido.totais().pdesc));
    mostrarLinhas();
}

int TF_VendasOtica::linhaDoDesconto() const
{
    // The current row of the list; with no current row, the row typed last.
    const int linha = dbgven->currentIndex().row();
    if (m_modoPesq || linha < 0 || linha >= m_pedido.linhas().size())
        return int(m_pedido.linhas().size()) - 1;
    return linha;
}

void TF_VendasOtica::descontoPercentualSaiu(bool seguir)
{
    // Passed through without typing in it (Enter from the value comes this
    // way), the percentage shown to two decimals is not read back: that
    // would change the value typed. The limit is checked all the same.
    const Currency limite = m_contexto.ConfigAtual().LMTDESC();
    const bool administrador = m_contexto.Sessao().administrador;
    const bool digitado = DBEdit8->isModified();
    QString recusa;
    bool aceito = true;
    if (digitado) {
        const std::optional<Currency> percentual = valorDaCaixa(DBEdit8);
        aceito = percentual && mudarPedido([&] {
            recusa = m_pedido.descontoPorPercentual(*percentual, limite, administrador);
        });
    }
    if (!digitado || !aceito)
        recusa = m_pedido.recusaDoDesconto(limite, administrador);
    // No discount left: the row that took the value's percentage gives it up.
    if (digitado && aceito && m_pedido.totais().pdesc.isZero())
        m_pedido.definirDescontoDaLinha(linhaDoDesconto(), Currency());
    DBEdit7->setText(DinheiroExibido(m_pedido.totais().vdesc));
    DBEdit8->setText(DinheiroExibido(m_pedido.totais().pdesc));
    mostrarLinhas();
    // A percentage above the limit is refused again at "Confirma".
    if (!seguir)
        return;
    if (!aceito) {
        DBEdit8->setFocus();
    } else if (!recusa.isEmpty()) {
        MensagemOK(recusa);
        DBEdit8->setFocus();
    } else {
        bt_Concluir->setFocus();
    }
}

bool TF_VendasOtica::descontoRecusado()
{
    // A percentage above the limit is not recorded, however "Confirma" is
    // reached. Left by a click on it, the edit has just said so and holds the
    // focus again; the message is not shown twice.
    const QString recusa = m_pedido.recusaDoDesconto(m_contexto.ConfigAtual().LMTDESC(), m_contexto.Sessao().administrador);
    if (recusa.isEmpty())
        return false;
    if (focusWidget() != DBEdit8) {
        MensagemOK(recusa);
        DBEdit8->setFocus();
    }
    return true;
}

TF_VendasOtica::Importacao TF_VendasOtica::propExit()
{
    // The note typed is replaced only by the note of the order imported;
    // passing the empty field or a refused number keeps it. A number already
    // taken in is passed over unchanged: the lines and note changed since
    // are the user's, and only a number typed anew imports again.
    if (prop->text().trimmed().isEmpty() || !prop->isModified())
        return Importacao::Nenhuma;
    prop->setModified(false);
    otica::PedidoImportado i;
    try {
        // The refusals end with the user's code as the status bar shows it.
        i = otica::LerPedidoParaImportar(conexao(), prop->text().trimmed().toLongLong(),
                                         m_contexto.UsuarioAtual().CDUSU().toUpper());
    } catch (const Error &e) {
        MensagemOK(e.message());
        prop->clear();
        prop->setFocus();
        return Importacao::Recusada;
    }
    DBEdit180->setText(QString::number(i.cdcli));
    DBEdit180Exit();
    DBEdit4->setText(QString::number(i.cdven));
    {
        // The combo shows the entry of the order's own seller, never that of
        // another seller bearing the same name. An inactive seller has none:
        // the combo shows no seller and the order waits for one to be chosen
        // rather than being recorded under a seller the screen does not name.
        const QSignalBlocker b(cbvende);
        const int entrada = cbvende->findData(int(i.cdven));
        cbvende->setCurrentIndex(entrada >= 0 ? entrada : cbvende->findText(QString()));
    }
    dbprazo->setCurrentIndex(dbprazo->findData(i.cdfpg));
    carregatpagamento();
    dbtipo->setCurrentIndex(dbtipo->findData(i.cdtpg));
    // The type's own exit check: whether it pays commission.
    m_tpgnaogeracomis = otica::TipoSemComissao(conexao(), otica::CodigoDaOpcao(dbtipo->currentText(), 2));
    DBEdit3->setText(i.nrreceita ? QString::number(i.nrreceita) : QString());
    DBEdit5->setText(DinheiroExibido(i.entrada));
    m_pedido.definirEntrada(i.entrada);
    m_nrpedcliImportado = i.nrpedcli.trimmed();
    // An order stored without an address takes this station's, not that of
    // an order imported before it.
    m_ipDoCabecalho = i.ip.trimmed().isEmpty() ? IpLocal() : i.ip.trimmed();
    (i.orcamento ? rbOrcamento : rbPedido)->setChecked(true);
    DbSep->setCurrentIndex(DbSep->findText(i.entrega()));
    m_pedido.substituirLinhas(otica::ItensDoPedidoGravado(conexao(), i.nrven, m_itemcomple));
    DBEditOBS->setText(i.obs);
    DBEdit3Exit();
    mostrarLinhas();
    camposDaUltimaLinha();
    dbgven->setFocus();
    return Importacao::Importada;
}

void TF_VendasOtica::removerLinhaAtual()
{
    // No confirmation; the cursor stays on the row that came after it.
    const int linha = dbgven->currentIndex().row();
    m_pedido.removerLinha(linha);
    mostrarLinhas();
    mostrarCaixasDaLinha();
    dbgven->selectRow(qMin(linha, int(m_pedido.linhas().size()) - 1));
}

void TF_VendasOtica::focar(const QString &nome)
{
    if (auto *w = findChild<QWidget *>(nome))
        w->setFocus();
}

void TF_VendasOtica::bt_ConcluirClick()
{
    // A price typed and not yet left is the row's before anything is checked.
    if (DBEdit191->isModified())
        precoSaiu();
    if (descontoRecusado())
        return;
    // Refused before any question or release: the discount is what to change.
    if (const QString recusa = m_pedido.recusaDoTotal(); !recusa.isEmpty()) {
        MensagemOK(recusa);
        DBEdit7->setFocus();
        return;
    }
    Session &s = conexao();
    const shell::SessaoDoMenu &sessao = m_contexto.Sessao();
    try {
        const otica::ItensDoPedido itens = otica::LerItensDoPedido(s, m_pedido.linhas());
        const otica::ChecagemDoMinimo minimo = otica::analizamin(m_pedido.linhas(), itens, m_cliente.estado);
        // Who released the prices below the minimum goes with the order.
        QString usuAutDesc;
        if (!minimo.aprovado) {
            shell::PedidoDeLiberacao pedido;
            pedido.titulo = u"Liberar Desconto"_s;
            pedido.textoInformado = minimo.label3();
            pedido.textoConcedido = minimo.label4();
            const shell::RespostaDaLiberacao liberacao = m_contexto.Dialogos().LiberaDesconto(pedido);
            if (!liberacao.ok)
                return;
            usuAutDesc = liberacao.autorizador;
        }
        otica::ConclusaoNaTela t;
        t.vendedor = cbvende->currentText();
        t.tipo = dbtipo->currentText();
        t.prazo = dbprazo->currentText();
        if (const otica::RecusaDaConclusao r = otica::ChecarCabecalho(t)) {
            MensagemOK(r.mensagem);
            focar(r.foco);
            return;
        }
        if (MensagemSimNao(u"Confirma "_s + (rbOrcamento->isChecked() ? u"Orçamento ?"_s : u"Pedido ?"_s)) != 1)
            return;
        const int cdven = DBEdit4->text().trimmed().toInt();
        const otica::VendedorOtico vendedor = otica::LerVendedor(s, cdven);
        if (!sessao.administrador) {
            const QString chave = u"vendedor:%1"_s.arg(cdven);
            shell::ExigirAcessoLiberado(m_contexto.Tentativas(), chave, u"vendedor %1"_s.arg(cdven), objectName());
            if (!vendedor.encontrado || !shell::VerificarSenha(wsenha->text(), vendedor.senha)) {
                shell::RegistrarFalhaDeAcesso(m_contexto.Tentativas(), chave, u"vendedor %1"_s.arg(cdven), objectName());
                MensagemOK(u"Senha Inválida!"_s);
                wsenha->setFocus();
                return;
            }
            m_contexto.Tentativas().registrarSucesso(chave);
        }
        m_foneven = vendedor.ramal;
        t.cliente = DBEdit180->text();
        t.itens = int(m_pedido.linhas().size());
        t.exigeOC = m_cliente.exigeOC;
        t.receita = DBEdit3->text();
        if (const otica::RecusaDaConclusao r = otica::ChecarPedido(t)) {
            MensagemOK(r.mensagem);
            focar(r.foco);
            return;
        }
        m_pedido.recalcular();
        otica::PedidoOticoParaGravar p;
        p.idTerminal = m_idTerminal;
        p.orcamento = rbOrcamento->isChecked();
        p.cdemp = m_contexto.EmpresaAtual().CDEMP();
        p.cdcli = DBEdit180->text().trimmed().toInt();
        p.empcli = m_cliente.empcli ? m_cliente.empcli : sessao.matriz;
        p.cdfpg = otica::CodigoDaOpcao(dbprazo->currentText(), 3);
        p.cdtpg = otica::CodigoDaOpcao(dbtipo->currentText(), 2);
        p.cdven = cdven;
        p.vendedorPadrao = m_cliente.vendedorPadrao;
        p.restringe = p.orcamento ? u"N"_s : m_restringe;
        p.nrpedcli = m_nrpedcliImportado.value_or(DBEdit3->text().trimmed());
        p.obs = DBEditOBS->text().left(80);
        p.usuario = m_contexto.UsuarioAtual().CDUSU();
        p.usuAutDesc = usuAutDesc.left(10);
        p.hostname = NomeDoComputador();
        p.entrega = DbSep->currentText();
        p.przent = przEnt->date().startOfDay();
        // The rows are dated with the session's working day (today when the session has none).
        p.dataDeTrabalho = diaDeTrabalho();
        p.ip = m_ipDoCabecalho;
        p.nrreceita = DBEdit3->text().trimmed().toInt();
        p.comcli = m_cliente.comcli;
        p.linhas = m_pedido.linhas();
        otica::TotaisOticos totais = m_pedido.totais();
        totais.acresc = numero(DBEdit6->text());
        totais.entrada = numero(DBEdit5->text());
        totais.total = totais.totpro - totais.vdesc + totais.acresc;
        p.totais = totais;
        p.tipocomissao = vendedor.tipocomissao;
        p.comissaoVendedor = vendedor.comissao;
        p.tpgnaogeracomis = m_tpgnaogeracomis;
        p.estadoDoCliente = m_cliente.estado;
        p.estadoDaEmpresa = m_contexto.EmpresaAtual().ESTEMP();
        // The company's cost percentages go into each row's costs and profit.
        p.custoper = m_contexto.EmpresaAtual().CUSTOPER();
        p.tribFed = m_contexto.EmpresaAtual().IMPSTVEN();
        p.pisCofins = m_contexto.EmpresaAtual().PISCOFINS();
        p.itens = itens;
        const otica::PedidoOticoGravado g = otica::GravarPedidoOtico(s, p, m_contexto.Relogio());
        m_ultimoPedido = g.nrven;
        otica::RemoverArquivoDeTrabalho(otica::PastaDeTrabalho({}));
        imprimir(g.nrven, p);
    } catch (const Error &e) {
        // The order stays on the screen so that it can be recorded again.
        MensagemOK(e.message());
        return;
    }
    FormShow();
}

void TF_VendasOtica::imprimir(qint64 nrven, const otica::PedidoOticoParaGravar &p)
{
    Session &s = conexao();
    const std::optional<otica::PedidoParaImprimir> lido = otica::LerPedidoParaImprimir(s, nrven);
    if (!lido)
        return;
    otica::TelaDaImpressao t;
    t.orcamento = p.orcamento;
    t.prazo = dbprazo->currentText();
    t.observacao = DBEditOBS->text();
    t.tipoDePagamento = dbtipo->currentText().mid(3);
    t.foneDoVendedor = m_foneven;
    t.mensagemFinal = m_mensfinalped;
    t.ultimaPesquisa = m_descricaoAnt;
    t.entregarAte = przEnt->date();
    t.totalGeral = p.totais.total;
    const QString modo = shell::ImpressaoMatricial::ModoDeImpressao();
    const QDateTime agora = m_contexto.Relogio().now();
    if (modo == impressos::Modo80 || modo == impressos::Modo40) {
        const QStringList linhas = modo == impressos::Modo80 ? otica::Linhas80(*lido, t, agora)
                                                             : otica::Linhas40(*lido, t, agora);
        if (m_contexto.Dialogos().Imprimir(linhas, u"Impressão Pré-Venda Nº "_s + QString::number(nrven)))
            otica::ContarImpressao(s, nrven, agora);
        if (m_imprimirExp.trimmed().toUpper() == u"P") {
            otica::DadosDasFolhas d = otica::LerFolhas(s, nrven, p.cdemp, p.cdcli, agora);
            d.entrega = p.entrega;
            d.vendedor = cbvende->currentText();
            d.titulo = windowTitle();
            d.observacao = DBEditOBS->text();
            d.terminal = NomeDoComputador();
            otica::ImprimirFolhas(d, {m_caminho, m_impImed, m_staImpExp, m_imprimirSeparacao},
                                  m_contexto.Dialogos().PortaDeImpressao(), [](const QString &m) { MensagemOK(m); });
        }
        return;
    }
    if (MensagemSimNao(u"Nº %1\n\nDeseja Imprimir "_s.arg(nrven) + (p.orcamento ? u"Orçamento"_s : u"Pedido"_s)) != 1)
        return;
    const std::optional<otica::PedidoDoRelatorio> folha = otica::LerPedidoDoRelatorio(s, nrven, p.cdemp);
    if (!folha)
        return;
    otica::CabecalhoDoRelatorio c;
    c.titulo = p.orcamento ? u"Orçamento Nº "_s : u"Pedido Nº "_s;
    c.impressao = agora;
    // The prescription printed is the one recorded with the order: the group
    // may still show one whose number was emptied while no customer was set.
    std::optional<otica::ReceitaOtica> receita = m_receita;
    if (!receita || receita->autocod != p.nrreceita)
        receita = p.nrreceita > 0 ? otica::LerReceita(s, p.nrreceita) : std::nullopt;
    const auto relatorio = otica::RelatorioDoPedidoOtico(*folha, c, receita);
    m_contexto.Dialogos().Visualizar(relatorio->build(), u"Relatório..."_s);
}

void TF_VendasOtica::SpeedButton8Click()
{
    // The orders to deliver on the chosen delivery day.
    try {
        TF_PrevEntrega previsao(m_contexto, przEnt->date(), this);
        previsao.exec();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_VendasOtica::Panel7Click()
{
    if (DBEdit180->text().trimmed().isEmpty())
        return;
    // A code typed and not yet left (the panel takes no focus) is taken as
    // leaving it would, so the information is of that customer's company.
    if (!m_cliente.encontrado || DBEdit180->text().trimmed() != QString::number(m_cliente.cdcli)) {
        DBEdit180Exit();
        if (!m_cliente.encontrado || DBEdit180->text().trimmed() != QString::number(m_cliente.cdcli))
            return;
    }
    std::unique_ptr<QWidget> info(m_contexto.Telas().criar(u"TF_Info_cli"_s, m_contexto, this));
    auto *dialogo = qobject_cast<QDialog *>(info.get());
    if (!dialogo) {
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(u"Informações Gerais"_s));
        return;
    }
    dialogo->setAttribute(Qt::WA_DeleteOnClose, false);
    dialogo->setProperty("cdcli", DBEdit180->text().trimmed().toInt());
    dialogo->setProperty("cdemp", m_cliente.empcli);
    dialogo->setProperty("importar", true);
    dialogo->exec();
    if (!dialogo->property("imp").toBool())
        return;
    // importar_itens: the chosen order's items take the place of the rows.
    try {
        m_pedido.substituirLinhas(
            otica::ItensDoPedidoGravado(conexao(), dialogo->property("nrvenImportado").toLongLong(), m_itemcomple));
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // The panel takes no focus: a grid listing the search's results goes on
    // listing them, as Enter takes in the result it shows; the rows imported
    // are shown when it is left.
    if (m_modoPesq)
        mostrarTotais();
    else
        mostrarLinhas();
    camposDaUltimaLinha();
}

void TF_VendasOtica::dbgvenMouseUp()
{
    const int r = dbgven->currentIndex().row();
    qint64 cditem = 0;
    if (m_modoPesq && r >= 0 && r < m_resultados.size())
        cditem = m_resultados.at(r).cditem;
    else if (!m_modoPesq && r >= 0 && r < m_pedido.linhas().size())
        cditem = m_pedido.linhas().at(r).cditem;
    if (cditem == 0)
        return;
    try {
        dbgven->setToolTip(otica::DicaDoItem(conexao(), cditem));
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // The hint comes at once (a pause of 3 ms) on aqua, for this grid alone;
    // the rule joins the program's grid style the grid already carries.
    const QString dica = u"QToolTip { background-color: aqua; color: black; }"_s;
    if (!dbgven->styleSheet().contains(dica))
        dbgven->setStyleSheet(dbgven->styleSheet() + dica);
    QToolTip::showText(QCursor::pos(), dbgven->toolTip(), dbgven);
}

bool TF_VendasOtica::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() == QEvent::MouseButtonRelease) {
        if (obj == Panel7)
            Panel7Click();
        else if (obj == dbgven->viewport())
            dbgvenMouseUp();
        return false;
    }
    if (ev->type() == QEvent::FocusIn && (obj == dbprazo || obj == dbtipo)) {
        // Entering either combo rebuilds its list for the customer and the
        // condition as they are now; a list dropped or a box closed over it
        // is no entering.
        const Qt::FocusReason r = static_cast<QFocusEvent *>(ev)->reason();
        if (porOutraJanela(r))
            return false;
        if (obj == dbprazo)
            dbprazoEnter();
        else
            carregatpagamento();
        return false;
    }
    if (ev->type() == QEvent::FocusIn && obj == dbgven) {
        // Entering the grid (the search's results or the order's rows)
        // empties the description: typing now goes to the grid. A box shown
        // over it giving the focus back is no entering.
        const Qt::FocusReason r = static_cast<QFocusEvent *>(ev)->reason();
        if (!porOutraJanela(r))
            DBEdit187->clear();
        return false;
    }
    if (ev->type() == QEvent::FocusIn && obj == DBEdit7) {
        // Entering the discount value shows it without its thousands points
        // (and without "-" or "/"), so that what is typed reads as it is seen.
        const Qt::FocusReason r = static_cast<QFocusEvent *>(ev)->reason();
        if (!porOutraJanela(r))
            DBEdit7->setText(TiraPontuacao(DBEdit7->text()));
        return false;
    }
    if (ev->type() == QEvent::FocusIn && (obj == DBEdit1 || obj == DBEdit187)) {
        // Entering the item line starts the next item: the description is
        // emptied (Right puts the last search back). A box closed over the
        // field gives the focus back, which is no entering.
        const Qt::FocusReason r = static_cast<QFocusEvent *>(ev)->reason();
        if (!porOutraJanela(r))
            DBEdit187->clear();
        return false;
    }
    if (ev->type() == QEvent::FocusOut) {
        if (obj == DBEdit180)
            clienteSaiu(static_cast<QFocusEvent *>(ev)->reason());
        else if (obj == DBEdit3) {
            // A box or a window (the prescriptions' lookup) over the number
            // is no leaving: the number may be typed in part.
            const Qt::FocusReason r = static_cast<QFocusEvent *>(ev)->reason();
            if (!porOutraJanela(r))
                DBEdit3Exit();
        }
        else if (obj == prop) {
            // A box or another window over the import number is no leaving:
            // the number may be typed in part.
            const Qt::FocusReason r = static_cast<QFocusEvent *>(ev)->reason();
            if (!porOutraJanela(r))
                propExit();
        }
        else if (obj == DBEdit190) {
            // A box or a search opened over the quantity is no leaving: the
            // stock cap comes when the focus moves on from it.
            const Qt::FocusReason r = static_cast<QFocusEvent *>(ev)->reason();
            if (!porOutraJanela(r))
                quantidadeSaiu();
        }
        else if (obj == DBEdit1) {
            // Leaving the code by Tab or a click looks the item up as Enter
            // does; a box shown over it is no leaving.
            const Qt::FocusReason r = static_cast<QFocusEvent *>(ev)->reason();
            if (!porOutraJanela(r) && !DBEdit1->text().trimmed().isEmpty())
                Sistema();
        } else if (obj == dbprazo || obj == dbtipo) {
            // Leaving the condition takes its types, restriction and print
            // rule; leaving the type its commission mark. A chosen entry
            // counts however it was chosen.
            const Qt::FocusReason r = static_cast<QFocusEvent *>(ev)->reason();
            if (porOutraJanela(r))
                return false;
            if (obj == dbprazo)
                carregatpagamento();
            else
                tipoSaiu();
        } else if (obj == DBEdit191) {
            // Left by Tab or a click as by Enter: the row takes the typed
            // price and the item code is next. A box over the field is no leaving.
            const Qt::FocusReason r = static_cast<QFocusEvent *>(ev)->reason();
            if (!porOutraJanela(r) && DBEdit191->isModified()) {
                precoSaiu();
                DBEdit1->setFocus();
            }
        }
        else if (obj == dbgven) {
            // A box or a dialog opened over the grid, or a cell's editor, is no leaving.
            const Qt::FocusReason r = static_cast<QFocusEvent *>(ev)->reason();
            QWidget *destino = QApplication::focusWidget();
            if (!porOutraJanela(r)
                && !(destino && dbgven->isAncestorOf(destino)))
                dbgvenExit();
        }
        else if (obj == DBEdit7 || obj == DBEdit8) {
            // Left by Tab or a click as by Enter: the order takes the
            // discount the screen shows. A box or a list opened over the
            // field is no leaving.
            const Qt::FocusReason r = static_cast<QFocusEvent *>(ev)->reason();
            if (porOutraJanela(r))
                return false;
            if (obj == DBEdit7)
                descontoValorSaiu();
            else
                descontoPercentualSaiu();
        }
        else if (obj == DBEdit6 || obj == DBEdit5) {
            // A box or another window over the amount is no leaving: a comma
            // typed without its cents is no amount yet.
            const Qt::FocusReason r = static_cast<QFocusEvent *>(ev)->reason();
            if (porOutraJanela(r))
                return false;
            if (obj == DBEdit6)
                acrescimoSaiu();
            else
                entradaSaiu();
        }
        else if (obj == DBEdit4) {
            // The combo lists the active sellers, each entry with its code: a
            // code of none of them (unknown, or inactive even when an active
            // seller bears the same name) leaves it on no seller, never on the
            // one chosen before. An emptied code is no seller either: the
            // order records the code, not the name the combo shows.
            const QString codigo = DBEdit4->text().trimmed();
            const int i = codigo.isEmpty() ? -1 : cbvende->findData(codigo.toInt());
            const QSignalBlocker b(cbvende);
            cbvende->setCurrentIndex(i >= 0 ? i : cbvende->findText(QString()));
        }
        return false;
    }
    if (ev->type() != QEvent::KeyPress)
        return false;
    auto *k = static_cast<QKeyEvent *>(ev);
    const int key = k->key();
    if ((obj == dbtipo->view() || (obj == dbtipo && dbtipo->view()->isVisible()))
        && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        // Enter in the types' list takes the type and moves on, as Enter in
        // the type does, once the list has closed.
        if (obj == dbtipo)
            dbtipo->hidePopup();
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (dbtipo->view()->isVisible())
                    return;
                tipoSaiu();
                DBEdit4->setFocus();
            },
            Qt::QueuedConnection);
        return false;
    }
    // One key press opens one dialog: F2 in the prescription number is its lookup.
    if (key == Qt::Key_F2) {
        if (obj == DBEdit3)
            receitaF2();
        else
            clienteF2();
        return true;
    }
    if (key == Qt::Key_F5) {
        // The import number is reached from the fields and "Confirma", not
        // from the choices and buttons F2 is taken from.
        if (obj != bt_Concluir && qobject_cast<QAbstractButton *>(obj))
            return false;
        prop->setFocus();
        return true;
    }
    if (obj == bt_Concluir) {
        // Any key concludes; F3 goes to the item code and Delete removes the
        // grid's row, as they do in the grid.
        if (key == Qt::Key_F3) {
            DBEdit1->setFocus();
            return true;
        }
        if (key == Qt::Key_Delete) {
            if (!m_modoPesq)
                removerLinhaAtual();
            return true;
        }
        // Tab still moves on.
        if (!k->text().isEmpty() && key != Qt::Key_Tab && key != Qt::Key_Backtab && !k->isAutoRepeat()) {
            bt_ConcluirClick();
            return true;
        }
        return false;
    }
    if (obj == DBEditOBS && letraDigitada(k)) {
        DBEditOBS->insert(k->text().toUpper());
        return true;
    }
    if (obj == DBEdit187) {
        if (key == Qt::Key_F4) {
            przEnt->setFocus();
            return true;
        }
        if (key == Qt::Key_F6) {
            DBEdit7->setFocus();
            return true;
        }
        if (key == Qt::Key_Right && DBEdit187->text().isEmpty()) {
            DBEdit187->setText(m_descricaoAnt);
            DBEdit187->selectAll();
            return true;
        }
        if (key == Qt::Key_Down) {
            pesquisar();
            return true;
        }
        if (letraDigitada(k)) {
            DBEdit187->insert(k->text().toUpper());
            return true;
        }
    }
    if (obj == DBEdit1) {
        if (key == Qt::Key_F4) {
            DBEdit5->setFocus();
            return true;
        }
        if (key == Qt::Key_F6) {
            DBEdit7->setFocus();
            return true;
        }
        if (key == Qt::Key_Down) {
            DBEdit1->clear();
            dbgven->setFocus();
            return true;
        }
    }
    if (obj == DBEdit190 && key == Qt::Key_F6) {
        DBEdit7->setFocus();
        return true;
    }
    if (obj == dbgven) {
        // F3 and F6 hold over the search's results as over the order's rows;
        // leaving the grid ends the search.
        if (key == Qt::Key_F3 || key == Qt::Key_F6) {
            (key == Qt::Key_F3 ? DBEdit1 : DBEdit7)->setFocus();
            return true;
        }
        if (m_modoPesq) {
            if (key == Qt::Key_Escape) {
                sairDaPesquisa();
                DBEdit1->setFocus();
                return true;
            }
            const int linha = dbgven->currentIndex().row();
            if (linha < 0 || linha >= m_resultados.size())
                return false;
            const otica::ItemDaPesquisa &item = m_resultados.at(linha);
            const QString t = k->text().toUpper();
            if (t == u"R"_s) {
                TF_ReservaDaOtica d(conexao(), item.cditem, item.saldoGeral, this);
                AplicarFundoDoTema(&d, m_contexto);
                d.exec();
                return true;
            }
            if (t == u"E"_s) {
                TFrmItensEntrePedidos d(conexao(), item.cditem, item.deitem, this);
                AplicarFundoDoTema(&d, m_contexto);
                d.exec();
                return true;
            }
            if (key == Qt::Key_Space) {
                stock::TF_PropItens(m_contexto, this).Execute(item.cditem, 1);
                return true;
            }
            return false;
        }
        if (key == Qt::Key_Delete) {
            removerLinhaAtual();
            return true;
        }
        // Esc leaves the order's rows for the item code, as it leaves the results.
        if (key == Qt::Key_Escape || k->text() == u"+"_s) {
            DBEdit1->setFocus();
            return true;
        }
    }
    return false;
}

} // namespace vx::sales
