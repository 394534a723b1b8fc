/*
 * Runs the service order screen and the small search window that adds an item to one of its
 * services. The header on screen lives in members such as m_numero, m_cdcli and m_cdModelo, while
 * services and items are work rows that m_ordem keeps for the session and finds by customer and
 * equipment. A new customer or equipment leads to RecarregarServicos, then RecarregarItens, then
 * Totalizar, so the grids and totals follow the choice. Grid edits go straight to the work rows,
 * and BitBtn2Click saves the order, shows its print and starts a blank one. m_preenchendo marks
 * the form's own filling, so that its signals are not taken for the user's edits.
 */
#include "registers/forms/Tf_ordemServico.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/report/DisplayList.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "core/util/SystemInfo.h"
#include "registers/forms/Controles.h"
#include "registers/forms/ControlesDaOS.h"
#include "registers/service/DistribuicaoDeServicos.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace vx::registers {

// The user's code and the computer's name, cut to 60 characters, identify the work rows. The same
// user on the same computer gets the same pair again, which is how a later opening can clear what
// an earlier run left.
SessaoDeTrabalho SessaoDoTerminal(shell::IContextoDoMenu &contexto)
{
    return {contexto.UsuarioAtual().CDUSU().trimmed(), NomeDoComputador().left(60)};
}

// ---- Tf_PesquisaItemOS ----

Tf_PesquisaItemOS::Tf_PesquisaItemOS(OrdemDeServico &ordem, QWidget *dono) : QDialog(dono), m_ordem(ordem)
{
    setObjectName(u"f_PesquisaItemOS"_s);
    setWindowTitle(u"Pesquisar Item Para OS"_s);
    auto *raiz = new QVBoxLayout(this);
    auto *linha = new QHBoxLayout;
    raiz->addLayout(linha);
    linha->addWidget(new QLabel(u"Procurar..."_s, this));
    edPesquisa = CaixaDoCadastro(this, "edPesquisa", 200);
    EmMaiusculas(edPesquisa);
    linha->addWidget(edPesquisa);
    btPesquisar = BotaoDaBarra(this, linha, "btPesquisar", u"Pesquisar"_s);
    gResult = GradeDaOS(this, "gResult", {u"Descrição Item"_s});
    // The grid's keys are watched so that Enter in it chooses the row; eventFilter does this.
    gResult->installEventFilter(this);
    raiz->addWidget(gResult);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    // Choosing and closing are two buttons: a dialog whose only way out adds
    // the row under the cursor cannot be left once an item was added.
    btAdicionar = BotaoDaBarra(this, botoes, "btAdicionar", u"Adicionar"_s);
    // There is nothing to add before a search has found something; btPesquisarClick decides this
    // again after each search.
    btAdicionar->setEnabled(false);
    btFechar = BotaoDaBarra(this, botoes, "btFechar", u"Fechar"_s);
    connect(btPesquisar, &QPushButton::clicked, this, &Tf_PesquisaItemOS::btPesquisarClick);
    connect(btAdicionar, &QPushButton::clicked, this, &Tf_PesquisaItemOS::Escolher);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(gResult, &QTableWidget::cellDoubleClicked, this, [this] { Escolher(); });
    // The search makes the first result current and the focus goes to the grid, so Enter pressed
    // twice adds the first item found.
    ui::TeclasDaTela::de(this).enterFaz(edPesquisa, [this] {
        btPesquisarClick();
        gResult->setFocus(Qt::TabFocusReason);
        return false;
    });
}

// m_produtos and the grid are filled in the same order, one row for each product, because Escolher
// uses the grid's row as the index into m_produtos. Any change that sorts or filters just one of
// them would add the wrong item.
void Tf_PesquisaItemOS::btPesquisarClick()
{
    m_produtos = m_ordem.ItensParaAOS(m_dados.getCdServico(), edPesquisa->text());
    gResult->setRowCount(0);
    for (const ProdutoDoServico &p : m_produtos) {
        const int r = gResult->rowCount();
        gResult->insertRow(r);
        gResult->setItem(r, 0, CelulaDaOS(p.deItem));
    }
    if (!m_produtos.isEmpty())
        gResult->setCurrentCell(0, 0);
    btAdicionar->setEnabled(!m_produtos.isEmpty());
}

// The button, a double click and Enter in the grid all end here. A refused item shows its message
// and leaves the window open for another choice; the window is accepted after the item was added
// and not before.
void Tf_PesquisaItemOS::Escolher()
{
    const int r = gResult->currentRow();
    if (r < 0 || r >= m_produtos.size())
        return;
    try {
        m_ordem.AdicionarItem(m_dados, m_produtos[r]);
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    accept();
}

bool Tf_PesquisaItemOS::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(evento)->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && objeto == gResult) {
            Escolher();
            // The key stops here. Passed on, it could reach the dialog, where Qt gives Enter to
            // the default button.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// ---- Tf_ordemServico ----

namespace {
// The order is that of the titles given to dbgItens in the constructor. ColQuant, ColValor and
// ColMaoObra must stay next to each other, because the cellChanged handler tests them as a range,
// 2 to 4.
enum ColunaDoItem { ColDescricao, ColStatus, ColQuant, ColValor, ColMaoObra, ColTotal };
}

Tf_ordemServico::Tf_ordemServico(shell::IContextoDoMenu &contexto, QWidget *dono)
    : QDialog(dono), m_contexto(contexto), m_ordem(contexto.DM().Conexao(), SessaoDoTerminal(contexto))
{
    setObjectName(u"f_ordemServico"_s);
    setWindowTitle(u"Cadastro Ordem Serviço"_s);
    auto *raiz = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    raiz->addLayout(campos);
    dbCodOs = CaixaDoCadastro(this, "dbCodOs", 10);
    dbCodOs->installEventFilter(this);
    campos->addRow(u"Num. OS"_s, dbCodOs);

    // Builds one lookup row: a box that cannot be typed in, its "F2" button and a label for the
    // description. The widgets go out through the references into the form's members, and the
    // layout is returned so that a "Novo" button can be put at its end. The label is named after
    // the box: "dbCdMarca" gives "dbCdMarcaDescricao".
    auto linhaDeConsulta = [&](const char *nome, const char *botao, const QString &rotulo, QLineEdit *&caixa,
                               QPushButton *&bt, QLabel *&descricao) {
        auto *l = new QHBoxLayout;
        caixa = CaixaDoCadastro(this, nome, 10);
        caixa->setReadOnly(true);
        l->addWidget(caixa);
        bt = BotaoDaBarra(this, l, botao, u"F2"_s);
        descricao = new QLabel(this);
        descricao->setObjectName(QString::fromLatin1(nome) + u"Descricao"_s);
        l->addWidget(descricao, 1);
        campos->addRow(rotulo, l);
        return l;
    };
    linhaDeConsulta("dbCdCliente", "btCliente", u"Cliente"_s, dbCdCliente, btCliente, lbCliente);
    // The customer's code may be typed as well as chosen by "F2": Enter
    // (or leaving the box) shows the customer, an unknown code is said.
    dbCdCliente->setReadOnly(false);
    ConsultaNoF2(dbCdCliente, [this] { btCliente->click(); });
    dbCdCliente->installEventFilter(this);
    linhaDeConsulta("dbcdRecl", "btRecl", u"Recl Cliente"_s, dbcdRecl, btRecl, lbRecl);
    QHBoxLayout *marca = linhaDeConsulta("dbCdMarca", "btMarca", u"Marca"_s, dbCdMarca, btMarca, lbMarca);
    // A new shop has no brand, model, equipment or service yet: each row
    // opens its register, and what is recorded there comes back chosen.
    auto novo = [this](QBoxLayout *linha, const char *nome) {
        QPushButton *b = BotaoDaBarra(this, linha, nome, u"Novo"_s);
        b->setToolTip(u"Cadastrar"_s);
        return b;
    };
    btNovaMarca = novo(marca, "btNovaMarca");
    btNovoModelo = novo(linhaDeConsulta("dbCdModelo", "btModelo", u"Modelo"_s, dbCdModelo, btModelo, lbModelo),
                        "btNovoModelo");
    // The key named on each lookup button works in its field as well.
    ConsultaNoF2(dbcdRecl, [this] { btRecl->click(); });
    ConsultaNoF2(dbCdMarca, [this] { btMarca->click(); });
    ConsultaNoF2(dbCdModelo, [this] { btModelo->click(); });
    auto *equipamento = new QHBoxLayout;
    dblEquip = new QComboBox(this);
    dblEquip->setObjectName(u"dblEquip"_s);
    equipamento->addWidget(dblEquip, 1);
    btNovoEquip = novo(equipamento, "btNovoEquip");
    campos->addRow(u"Equipamento"_s, equipamento);
    auto *servico = new QHBoxLayout;
    dblServico = new QComboBox(this);
    dblServico->setObjectName(u"dblServico"_s);
    servico->addWidget(dblServico, 1);
    btCarregarServico = BotaoDaBarra(this, servico, "btCarregarServico", u"Adicionar"_s);
    btNovoServico = novo(servico, "btNovoServico");
    campos->addRow(u"Serviço"_s, servico);

    auto *grades = new QHBoxLayout;
    raiz->addLayout(grades, 1);
    dgServico = GradeDaOS(this, "dgServico", {u"Serviço"_s});
    grades->addWidget(dgServico, 1);
    auto *itens = new QVBoxLayout;
    grades->addLayout(itens, 3);
    dbgItens = GradeDaOS(this, "dbgItens",
                     {u"Descrição Item"_s, u"Status"_s, u"Quant"_s, u"Valor Item"_s, u"Valor Mão-Obra"_s, u"Total Item"_s},
                         true);
    itens->addWidget(dbgItens, 1);
    auto *acoes = new QHBoxLayout;
    itens->addLayout(acoes);
    btMenos = BotaoDaBarra(this, acoes, "btMenos", u"-"_s);
    btMais = BotaoDaBarra(this, acoes, "btMais", u"+"_s);
    acoes->addWidget(new QLabel(u"Aplicar Status a Todos Itens"_s, this));
    dbStatus = new QComboBox(this);
    dbStatus->setObjectName(u"dbStatus"_s);
    acoes->addWidget(dbStatus, 1);

    auto *totais = new QHBoxLayout;
    raiz->addLayout(totais);
    auto total = [&](const char *nome, const QString &rotulo) {
        totais->addWidget(new QLabel(rotulo, this));
        auto *l = new QLabel(u"0,00"_s, this);
        l->setObjectName(QString::fromLatin1(nome));
        totais->addWidget(l);
        return l;
    };
    lbValorMO = total("lbValorMO", u"Valor M.O"_s);
    lbValorItens = total("lbValorItens", u"Valor Item(ns)"_s);
    lbTotal = total("lbTotal", u"= Total"_s);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    BitBtn1 = BotaoDaBarra(this, botoes, "BitBtn1", u"&Novo"_s);
    BitBtn2 = BotaoDaBarra(this, botoes, "BitBtn2", u"&Salvar"_s);
    BitBtn3 = BotaoDaBarra(this, botoes, "BitBtn3", u"&Fechar"_s);
    // Enter moves from field to field, past the lookup and register buttons
    // beside them; in the number it loads the order first.
    ui::TeclasDaTela::de(this)
        .enterFaz(dbCodOs,
                  [this] {
                      CarregarOS();
                      return false;
                  })
        .somenteDigitos(dbCodOs, u"\rInforme somente números!"_s)
        .somenteDigitos(dbCdCliente, u"\rInforme somente números!"_s)
        .enterAvanca({dbCdCliente, dbcdRecl, dbCdMarca, dbCdModelo, dblEquip, dblServico, dbStatus})
        .enterPassa({btCliente, btRecl, btMarca, btNovaMarca, btModelo, btNovoModelo, btNovoEquip})
        .colunasDecimais(dbgItens, {ColValor, ColMaoObra});

    connect(BitBtn1, &QPushButton::clicked, this, &Tf_ordemServico::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tf_ordemServico::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    connect(btCliente, &QPushButton::clicked, this, [this] {
        const int c = consultar(u"t_cli"_s, {u"decli"_s}, {u"Cliente"_s}, u"cdcli"_s);
        if (c > 0)
            EscolherCliente(c);
    });
    // The lookup lists the complaints of one customer, so a customer must have been chosen first.
    connect(btRecl, &QPushButton::clicked, this, [this] {
        if (m_cdcli <= 0) {
            MensagemOK(u"Campo Cliente Obrigatório..."_s);
            dbCdCliente->setFocus();
            return;
        }
        const int r = consultar(u"t_reclaCli"_s, {u"descRecla"_s, u"dataCadastro"_s},
                                {u"Descrição Reclamação"_s, u"Data"_s}, u"autocod"_s,
                                {{u"cdcli"_s, shell::FiltroDaConsulta::Operador::Igual, m_cdcli}});
        if (r > 0)
            EscolherReclamacao(r);
    });
    connect(btMarca, &QPushButton::clicked, this, [this] {
        const int m = consultar(u"t_marca"_s, {u"descMarca"_s}, {u"Descrição Marca"_s}, u"autocod"_s);
        if (m > 0)
            EscolherMarca(m);
    });
    connect(btModelo, &QPushButton::clicked, this, [this] {
        const int m = consultar(u"t_modelo"_s, {u"descModelo"_s}, {u"Descrição Modelo"_s}, u"autocod"_s,
                                {{u"cdMarca"_s, shell::FiltroDaConsulta::Operador::Igual, m_cdMarca}});
        if (m > 0)
            EscolherModelo(m);
    });
    connect(btNovaMarca, &QPushButton::clicked, this, [this] {
        if (const int m = Cadastrar(u"Tf_marca"_s, ConsultasDaOS::Cadastro::Marcas); m > 0)
            EscolherMarca(m);
    });
    connect(btNovoModelo, &QPushButton::clicked, this, [this] {
        if (const int m = Cadastrar(u"Tf_modelo"_s, ConsultasDaOS::Cadastro::Modelos); m > 0) {
            // The brand goes first because EscolherModelo lists the equipment by m_cdMarca and
            // m_cdModelo together; with the old brand still set the list would be for the wrong
            // pair.
            EscolherMarca(consultas().MarcaDoModelo(m));
            EscolherModelo(m);
        }
    });
    connect(btNovoEquip, &QPushButton::clicked, this, [this] {
        const int e = Cadastrar(u"Tf_equipamento"_s, ConsultasDaOS::Cadastro::Equipamentos);
        // Nothing new was recorded, so the brand, model and equipment on screen stay as they were.
        if (e <= 0)
            return;
        const auto marcaEModelo = consultas().MarcaEModeloDoEquipamento(e);
        if (!marcaEModelo)
            return;
        EscolherMarca(marcaEModelo->first);
        EscolherModelo(marcaEModelo->second);
        // EscolherModelo has just listed the equipment with none chosen; this second listing
        // chooses the new one. It works because brand and model were first set to those of the
        // equipment.
        ListarEquipamentos(e);
    });
    connect(btNovoServico, &QPushButton::clicked, this, [this] {
        const int s = Cadastrar(u"Tf_servico"_s, ConsultasDaOS::Cadastro::Servicos);
        // The list is read again even when nothing was added, so other changes made in the
        // register show as well. It ends with no service chosen, so a new one is selected after
        // it.
        ListarServicos();
        if (s > 0)
            dblServico->setCurrentIndex(dblServico->findData(s));
    });
    connect(btCarregarServico, &QPushButton::clicked, this, &Tf_ordemServico::btCarregarServicoClick);
    connect(btMenos, &QPushButton::clicked, this, &Tf_ordemServico::btMenosClick);
    connect(btMais, &QPushButton::clicked, this, &Tf_ordemServico::btMaisClick);
    // `activated` comes from the user's choice alone. The currentIndexChanged signal would also
    // come when BitBtn1Click fills the list, and would apply a status nobody chose.
    connect(dbStatus, &QComboBox::activated, this, [this] { AplicarStatusATodos(); });
    // The grids show the work rows of the customer and equipment shown: a
    // value typed after another equipment was chosen goes to its rows.
    connect(dblEquip, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_preenchendo)
            RecarregarServicos();
    });
    connect(dgServico, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_preenchendo)
            RecarregarItens();
    });
    // Just the quantity and the two values are taken from cells. The total is calculated, and the
    // status is a combo box in the cell with a connection of its own, made in RecarregarItens.
    connect(dbgItens, &QTableWidget::cellChanged, this, [this](int linha, int coluna) {
        if (!m_preenchendo && coluna >= ColQuant && coluna <= ColMaoObra)
            GravarLinha(linha);
    });
}

Tf_ordemServico::~Tf_ordemServico()
{
    DesligarDoFormulario(this);
}

// Gives the chosen row's key as a number. Leaving without a choice, a failure (already shown) and
// a key that is not a number all give 0, so callers go on with a result above 0 and otherwise
// change nothing.
int Tf_ordemServico::consultar(const QString &tabela, const QStringList &campos, const QStringList &titulos,
                               const QString &retorno, const QList<shell::FiltroDaConsulta> &filtros)
{
    try {
        shell::PedidoDeConsulta p;
        p.tabela = tabela;
        p.campos = campos;
        p.titulos = titulos;
        p.campoRetorno = retorno;
        p.filtros = filtros;
        const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
        return r.escolhido() ? r.valor.trimmed().toInt() : 0;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return 0;
    }
}

bool Tf_ordemServico::eventFilter(QObject *objeto, QEvent *evento)
{
    // The box is left when the focus goes to another control of the order:
    // not when a window takes it (the lookup its F2 opens, a message) or a
    // list drops down, which would say a code half typed is unknown and
    // clear it under the lookup.
    // Only Enter loads an order: a number typed and left without it (Tab, a
    // click) gives the box back the number of the order shown, so the box
    // never names an order other than the one the screen holds and saves.
    if ((objeto == dbCdCliente || objeto == dbCodOs) && evento->type() == QEvent::FocusOut) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) {
            if (objeto == dbCdCliente)
                ClienteDigitado();
            else if (NumeroDigitadoEOutro())
                dbCodOs->setText(NumeroMostrado());
        }
    }
    // The focus event is just watched, not consumed, so the box still does its own work on losing
    // the focus.
    return QDialog::eventFilter(objeto, evento);
}

QString Tf_ordemServico::NumeroMostrado() const
{
    // A new order has m_numero 0 and shows an empty box; order 125 shows "125".
    return m_numero > 0 ? QString::number(m_numero) : QString();
}

// An emptied box over an order shown names no order either: it is not a
// new order, which only "&Novo" starts.
bool Tf_ordemServico::NumeroDigitadoEOutro() const
{
    // The texts are compared, not the numbers: "0125" over order 125 counts as another number and
    // gives way to "125" when the box is left.
    return dbCodOs->text().trimmed() != NumeroMostrado();
}

void Tf_ordemServico::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!ui::AberturaDaJanela(evento) || m_aberta)
        return;
    // Set before anything else can fail, so the session is cleared and the blank order started
    // once in the window's life. Later showings keep the order on screen.
    m_aberta = true;
    // This is the status that btCarregarServicoClick and btMaisClick give to what they add, so the
    // screen does not go on without one.
    if (m_contexto.ConfigAtual().CDSTATUS() == 0) {
        MensagemOK(u"Status está sem configuração.."_s);
        // The close waits for the event loop: the window is still being shown here, and a modal
        // loop that has not started yet could not be ended by it.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    try {
        m_ordem.LimparSessao();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    BitBtn1Click();
}

// accept, reject and the window's close button all pass through here, so the work rows are cleared
// however the form is left. A failure must not keep the window open, so it is not shown.
void Tf_ordemServico::done(int resultado)
{
    try {
        m_ordem.LimparSessao();
    } catch (const Error &) {
        // The next start of this session removes what is left.
    }
    QDialog::done(resultado);
}

void Tf_ordemServico::BitBtn1Click()
{
    try {
        // First on purpose: if the clearing fails, the order on screen and its members stay as
        // they were.
        m_ordem.LimparSessao();
        m_numero = m_cdcli = m_cdemp = m_cdRecla = m_cdMarca = m_cdModelo = 0;
        // Emptying the equipment list and the grids raises their change signals, which would
        // reload services and items from a form half cleared.
        m_preenchendo = true;
        for (QLineEdit *e : {dbCodOs, dbCdCliente, dbcdRecl, dbCdMarca, dbCdModelo})
            e->clear();
        for (QLabel *l : {lbCliente, lbRecl, lbMarca, lbModelo})
            l->clear();
        dblEquip->clear();
        dgServico->setRowCount(0);
        dbgItens->setRowCount(0);
        m_itens.clear();
        ListarServicos();
        // RecarregarItens copies these entries into the status box of each item row, so they must
        // be in place before an order's items are shown.
        dbStatus->clear();
        for (const CodigoEDescricao &st : consultas().Status())
            dbStatus->addItem(st.descricao, st.codigo);
        dbStatus->setCurrentIndex(-1);
        m_preenchendo = false;
        for (QLabel *l : {lbValorMO, lbValorItens, lbTotal})
            l->setText(u"0,00"_s);
    } catch (const Error &e) {
        // Left on after a failure, the flag would make the form ignore the choices and cell edits
        // that follow.
        m_preenchendo = false;
        MensagemDoErro(e);
    }
    dbCodOs->setFocus();
}

void Tf_ordemServico::ListarServicos()
{
    dblServico->clear();
    for (const CodigoEDescricao &s : consultas().Servicos())
        dblServico->addItem(s.descricao, s.codigo);
    // addItem makes the first entry current, so the choice is taken back; otherwise "Adicionar"
    // would add a service the user never picked.
    dblServico->setCurrentIndex(-1);
}

// Opens a register and finds out what was recorded by comparing the last code before and after it.
// If the last code goes from 41 to 42 the answer is 42; if it stays at 41, or falls after a
// deletion, the answer is 0. When several records are added in one visit, the last one is given.
int Tf_ordemServico::Cadastrar(const QString &tela, ConsultasDaOS::Cadastro registro)
{
    try {
        const int antes = consultas().UltimoCodigo(registro);
        // The window has both a Qt parent and a unique_ptr. The unique_ptr deletes it at the end
        // of the block, and a QWidget leaves its parent's children when destroyed, so it is not
        // deleted twice.
        std::unique_ptr<QWidget> cadastro(m_contexto.Telas().criar(tela, m_contexto, this));
        auto *dialogo = qobject_cast<QDialog *>(cadastro.get());
        if (!dialogo)
            return 0;
        dialogo->exec();
        const int depois = consultas().UltimoCodigo(registro);
        return depois > antes ? depois : 0;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return 0;
    }
}

void Tf_ordemServico::CarregarOS()
{
    try {
        const QString numero = dbCodOs->text().trimmed();
        // The number is checked while the old order is still on screen: an Error here skips
        // BitBtn1Click and leaves that order untouched.
        NumeroDaOSCadastrada(m_contexto.DM().Conexao(), numero);
        // This empties the session, the members and the boxes, the number's box included. That is
        // why the text was copied before it and the order's data is filled in after it.
        BitBtn1Click();
        dbCodOs->setText(numero);
        const CabecalhoDaOS c = m_ordem.Carregar(numero);
        m_numero = c.numero;
        m_cdcli = c.cdcli;
        m_cdemp = c.cdemp;
        dbCdCliente->setText(QString::number(c.cdcli));
        lbCliente->setText(c.decli);
        m_cdRecla = c.cdRecla;
        // The complaint may be missing from an order: code 0 leaves the box empty instead of
        // showing "0".
        dbcdRecl->setText(c.cdRecla > 0 ? QString::number(c.cdRecla) : QString());
        lbRecl->setText(c.descRecla);
        m_cdMarca = c.cdMarca;
        dbCdMarca->setText(QString::number(c.cdMarca));
        lbMarca->setText(c.descMarca);
        m_cdModelo = c.cdModelo;
        dbCdModelo->setText(QString::number(c.cdModelo));
        lbModelo->setText(c.descModelo);
        // m_cdMarca and m_cdModelo must be set by now, as the equipment is listed by them and the
        // order's own is then chosen in that list.
        ListarEquipamentos(c.cdEquip);
        RecarregarServicos();
        dblServico->setFocus();
    } catch (const Error &e) {
        MensagemOK(e.message());
        dbCodOs->setFocus();
    }
}

// An unknown code changes nothing. For a known one, m_cdemp comes with the customer and goes into
// the order's header, and the grids are read again because the work rows belong to the customer
// and equipment together.
void Tf_ordemServico::EscolherCliente(int cdcli)
{
    const std::optional<ClienteDaOS> cliente = consultas().Cliente(cdcli);
    if (!cliente)
        return;
    m_cdcli = cdcli;
    m_cdemp = cliente->cdemp;
    dbCdCliente->setText(QString::number(cdcli));
    lbCliente->setText(cliente->decli);
    RecarregarServicos();
}

void Tf_ordemServico::ClienteDigitado()
{
    const QString texto = dbCdCliente->text().trimmed();
    // The box still names the customer shown, as when it is just passed through with Tab. Going on
    // would read the services again and lose the current row.
    if (texto == (m_cdcli > 0 ? QString::number(m_cdcli) : QString()))
        return;
    // Text that is not a number, or is too large for an int, gives 0 and is treated as an unknown
    // customer without a query.
    const int codigo = texto.toInt();
    std::optional<ClienteDaOS> cliente;
    try {
        if (codigo > 0)
            cliente = consultas().Cliente(codigo);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    if (cliente) {
        EscolherCliente(codigo);
        return;
    }
    // BitBtn2Click reads this 0 as the sign that the typed customer was not found, and stops the
    // save. An emptied box also ends here, but without a message.
    m_cdcli = m_cdemp = 0;
    dbCdCliente->clear();
    lbCliente->clear();
    RecarregarServicos();
    if (!texto.isEmpty()) {
        MensagemOK(u"Cliente não encontrado!"_s);
        dbCdCliente->setFocus();
    }
}

void Tf_ordemServico::EscolherReclamacao(int autocod)
{
    m_cdRecla = autocod;
    dbcdRecl->setText(QString::number(autocod));
    lbRecl->setText(consultas().NomeDaReclamacao(autocod));
}

void Tf_ordemServico::EscolherMarca(int autocod)
{
    m_cdMarca = autocod;
    dbCdMarca->setText(QString::number(autocod));
    lbMarca->setText(consultas().NomeDaMarca(autocod));
}

void Tf_ordemServico::EscolherModelo(int autocod)
{
    m_cdModelo = autocod;
    dbCdModelo->setText(QString::number(autocod));
    lbModelo->setText(consultas().NomeDoModelo(autocod));
    // The equipment chosen before belonged to the earlier listing, so none is chosen now, and the
    // grids follow with equipment 0.
    ListarEquipamentos(0);
}

void Tf_ordemServico::ListarEquipamentos(int selecionado)
{
    {
        // Filled at once: the grids follow the equipment that ends chosen.
        const QSignalBlocker bloqueio(dblEquip);
        dblEquip->clear();
        for (const CodigoEDescricao &e : consultas().Equipamentos(m_cdMarca, m_cdModelo))
            dblEquip->addItem(e.descricao, e.codigo);
        // findData gives -1 for a code that is not in the list, which leaves no equipment chosen,
        // just as `selecionado` 0 does.
        dblEquip->setCurrentIndex(selecionado > 0 ? dblEquip->findData(selecionado) : -1);
    }
    RecarregarServicos();
}

ConsultasDaOS Tf_ordemServico::consultas()
{
    return ConsultasDaOS(m_contexto.DM().Conexao());
}

int Tf_ordemServico::cdEquipamento() const
{
    return dblEquip->currentIndex() >= 0 ? dblEquip->currentData().toInt() : 0;
}

// Gives the code that RecarregarServicos stored in the row's UserRole, or 0 with no current row.
// Callers take 0 as "no service" and then read, add or change no items.
int Tf_ordemServico::servicoAtual() const
{
    const int r = dgServico->currentRow();
    return r >= 0 && dgServico->item(r, 0) ? dgServico->item(r, 0)->data(Qt::UserRole).toInt() : 0;
}

void Tf_ordemServico::RecarregarServicos()
{
    // Each inserted row or change of current cell could raise the signal that reloads the items.
    // They are read once instead, by the call at the end.
    m_preenchendo = true;
    dgServico->setRowCount(0);
    for (const ServicoDaOS &s : m_ordem.Servicos(m_cdcli, cdEquipamento())) {
        const int r = dgServico->rowCount();
        dgServico->insertRow(r);
        QTableWidgetItem *i = CelulaDaOS(s.descServico);
        i->setData(Qt::UserRole, s.cdServ);
        dgServico->setItem(r, 0, i);
    }
    // The last service becomes the current one, whichever was current before: with three rows, row
    // 2.
    if (dgServico->rowCount() > 0)
        dgServico->setCurrentCell(dgServico->rowCount() - 1, 0);
    m_preenchendo = false;
    RecarregarItens();
}

// Fills the grid and m_itens in the same order; GravarLinha and btMenosClick use the grid's row as
// the index into m_itens. With no current service the list is empty and m_ordem is not asked.
void Tf_ordemServico::RecarregarItens()
{
    m_preenchendo = true;
    dbgItens->setRowCount(0);
    m_itens = servicoAtual() > 0 ? m_ordem.Itens(m_cdcli, cdEquipamento(), servicoAtual()) : QList<ItemDaOS>();
    for (const ItemDaOS &i : m_itens) {
        const int r = dbgItens->rowCount();
        dbgItens->insertRow(r);
        dbgItens->setItem(r, ColDescricao, CelulaDaOS(i.deItem));
        auto *status = new QComboBox(dbgItens);
        for (int k = 0; k < dbStatus->count(); ++k)
            status->addItem(dbStatus->itemText(k), dbStatus->itemData(k));
        // A status code that is not among the entries gives -1 and the box stays blank;
        // GravarLinha then keeps the item's own code.
        status->setCurrentIndex(status->findData(i.cdstatus));
        dbgItens->setCellWidget(r, ColStatus, status);
        connect(status, &QComboBox::activated, this, [this, status] {
            // The row is found by looking for the box itself at the moment of the choice, so the
            // handler does not depend on a row number kept from the filling.
            for (int k = 0; k < dbgItens->rowCount(); ++k)
                if (dbgItens->cellWidget(k, ColStatus) == status)
                    GravarLinha(k);
        });
        dbgItens->setItem(r, ColQuant, CelulaDaOS(QString::number(i.quantidade), true));
        dbgItens->setItem(r, ColValor, CelulaDaOS(i.valorItem.toString(), true));
        dbgItens->setItem(r, ColMaoObra, CelulaDaOS(i.valorMaoObra.toString(), true));
        dbgItens->setItem(r, ColTotal, CelulaDaOS(i.totalItem().toString()));
    }
    m_preenchendo = false;
    Totalizar();
}

// Takes one grid row into the work rows. The changes are made on a copy, which replaces the entry
// in m_itens after GravarItem accepts it, so m_itens keeps the last accepted values. A quantity
// such as "abc" makes toInt fail, the message is shown, and the quantity and values go back to
// those in m_itens.
void Tf_ordemServico::GravarLinha(int linha)
{
    if (linha < 0 || linha >= m_itens.size())
        return;
    ItemDaOS item = m_itens[linha];
    try {
        bool ok = false;
        const int quant = dbgItens->item(linha, ColQuant)->text().trimmed().toInt(&ok);
        const std::optional<Currency> valor = Currency::parse(dbgItens->item(linha, ColValor)->text().trimmed());
        const std::optional<Currency> maoObra = Currency::parse(dbgItens->item(linha, ColMaoObra)->text().trimmed());
        if (!ok || !valor || !maoObra)
            throw Error(u"Informe números válidos na quantidade e nos valores do item."_s);
        item.quantidade = quant;
        item.valorItem = *valor;
        item.valorMaoObra = *maoObra;
        if (auto *status = qobject_cast<QComboBox *>(dbgItens->cellWidget(linha, ColStatus)))
            if (status->currentIndex() >= 0)
                item.cdstatus = status->currentData().toInt();
        m_ordem.GravarItem(m_cdcli, cdEquipamento(), item);
        m_itens[linha] = item;
        m_preenchendo = true;
        dbgItens->item(linha, ColTotal)->setText(item.totalItem().toString());
        m_preenchendo = false;
    } catch (const Error &e) {
        MensagemOK(e.message());
        // Each setText below raises cellChanged on a column that leads back here. Without the
        // flag, putting back the first cell would try to save the row while the others still hold
        // the refused text.
        m_preenchendo = true;
        dbgItens->item(linha, ColQuant)->setText(QString::number(m_itens[linha].quantidade));
        dbgItens->item(linha, ColValor)->setText(m_itens[linha].valorItem.toString());
        dbgItens->item(linha, ColMaoObra)->setText(m_itens[linha].valorMaoObra.toString());
        m_preenchendo = false;
    }
    Totalizar();
}

// The sums are asked for by customer and equipment, with no service named, so they are not limited
// to the items listed in the grid.
void Tf_ordemServico::Totalizar()
{
    const TotaisDaOS t = m_ordem.Totais(m_cdcli, cdEquipamento());
    lbValorMO->setText(t.maoDeObra.toString());
    lbValorItens->setText(t.itens.toString());
    lbTotal->setText(t.total().toString());
}

void Tf_ordemServico::btCarregarServicoClick()
{
    // A missing service, like a missing customer or equipment, goes on as 0 and is left to
    // AdicionarServico to refuse.
    const int servico = dblServico->currentIndex() >= 0 ? dblServico->currentData().toInt() : 0;
    try {
        m_ordem.AdicionarServico(m_cdcli, cdEquipamento(), servico, m_contexto.ConfigAtual().CDSTATUS());
    } catch (const Error &e) {
        MensagemOK(e.message());
        // The field to correct is chosen by the message's text. These strings must stay equal to
        // the ones m_ordem throws, or the focus falls to the service list.
        if (e.message() == u"Campo Cliente Obrigatório"_s)
            dbCdCliente->setFocus();
        else if (e.message() == u"Campo Equipamento Obrigatório"_s)
            dblEquip->setFocus();
        else
            dblServico->setFocus();
        return;
    }
    RecarregarServicos();
}

void Tf_ordemServico::btMenosClick()
{
    const int r = dbgItens->currentRow();
    // The row is tested before the question, so with no item selected nothing is asked.
    if (r < 0 || r >= m_itens.size() || !MensagemSimNao(u"Confirma Exclusão deste Item?"_s))
        return;
    try {
        m_ordem.RemoverItem(m_cdcli, cdEquipamento(), m_itens[r]);
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    RecarregarItens();
}

void Tf_ordemServico::btMaisClick()
{
    const int servico = servicoAtual();
    if (servico <= 0)
        return;
    // The search window gets the keys of the work row to add to: customer, equipment, service and
    // the starting status. It works on this form's own m_ordem by reference, so an item added
    // there is already among the rows read below.
    TDados d;
    d.setCdCliente(m_cdcli);
    d.setCdEquip(cdEquipamento());
    d.setCdStatus(m_contexto.ConfigAtual().CDSTATUS());
    d.setCdServico(servico);
    d.setDescServico(dgServico->item(dgServico->currentRow(), 0)->text());
    Tf_PesquisaItemOS dialogo(m_ordem, this);
    dialogo.setDados(d);
    dialogo.exec();
    RecarregarItens();
}

void Tf_ordemServico::AplicarStatusATodos()
{
    if (dbStatus->currentIndex() < 0 || servicoAtual() <= 0)
        return;
    // The status goes to the items of the current service, not to those of the order's other
    // services. The items are then read again so that each row's box shows it.
    m_ordem.AplicarStatus(m_cdcli, cdEquipamento(), servicoAtual(), dbStatus->currentData().toInt());
    RecarregarItens();
}

CabecalhoDaOS Tf_ordemServico::cabecalho() const
{
    CabecalhoDaOS c;
    // Number 0 stands for an order not saved yet. BitBtn2Click first brings the box back to the
    // number shown, so at the save an empty box and m_numero 0 go together.
    c.numero = dbCodOs->text().trimmed().isEmpty() ? 0 : m_numero;
    c.cdcli = m_cdcli;
    c.cdemp = m_cdemp;
    c.cdRecla = m_cdRecla;
    c.cdMarca = m_cdMarca;
    c.cdModelo = m_cdModelo;
    c.cdEquip = cdEquipamento();
    return c;
}

void Tf_ordemServico::BitBtn2Click()
{
    // The save stores the order shown. A number typed over it and saved by
    // the key without leaving the box goes back to the shown order's number,
    // as leaving the box does: what was changed on the screen is stored, not
    // dropped for another order nor copied into a new one.
    if (NumeroDigitadoEOutro())
        dbCodOs->setText(NumeroMostrado());
    // A value still in a cell's editor (saved by the key, the cell not left)
    // is taken first, as leaving the cell takes it.
    if (QWidget *foco = focusWidget(); foco && foco != dbgItens && dbgItens->isAncestorOf(foco))
        dbgItens->setFocus();
    // A customer's code typed and saved by the key without leaving its box is
    // read as leaving reads it, so the order goes to the customer the box
    // names, with that customer's services; an unknown one stops the save.
    const QString cliente = dbCdCliente->text().trimmed();
    // The same comparison as in ClienteDigitado: an unchanged code is not read again, so a plain
    // save does not reload the grids.
    if (cliente != (m_cdcli > 0 ? QString::number(m_cdcli) : QString())) {
        ClienteDigitado();
        if (m_cdcli == 0 && !cliente.isEmpty())
            return;
    }
    int numero = 0;
    try {
        numero = m_ordem.Salvar(cabecalho(), m_contexto.Relogio().now());
    } catch (const Error &e) {
        MensagemDoErro(e);
        if (e.message() == u"Selecionar um ou mais serviço(s)"_s)
            dblServico->setFocus();
        // After a refused save the screen and the work rows stay as they are, to be completed and
        // saved again.
        return;
    }
    // Printed after the commit: a printer that fails loses no order.
    try {
        ImpressaoDaOS dados;
        dados.emissao = m_contexto.Relogio().now();
        dados.logo = m_contexto.EmpresaAtual().LOCALLOGO().trimmed();
        // The print is made from the number that Salvar gave, since for a new order m_numero is
        // still 0 here.
        m_contexto.Dialogos().Visualizar(m_ordem.Impressao(numero, dados));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // Reached even when the print failed, because the order is already stored. If a new order
    // stayed on screen with m_numero 0, pressing "&Salvar" again would hand it to Salvar as new
    // once more.
    BitBtn1Click();
}

} // namespace vx::registers
