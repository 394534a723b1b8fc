/*
 * Queries rental contracts and rentable properties on two tabs, and settles, cancels or prints the
 * selected contract. Each grid mirrors a member list row by row (m_linhas and m_propriedades), so
 * a grid row number is the index of its record and both must be refilled together. A settlement
 * starts in IniciaQuitacao(), which checks the operator's cash register and creates m_painel;
 * edtValorEnter() then adds payments until nothing is due and records them. SairDoPainel() is the
 * way out by Escape, and both endings pass through fecharPainel(), which unlocks the grid and
 * queries again. While the panel is open, m_caixa and m_contratoDoPainel hold the data it was
 * opened with.
 */
#include "registers/forms/TF_ConsultaLocacao.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CLI.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_LOCACAO.h"
#include "core/entities/TT_USERS.h"
#include "core/orm/SimpleDAO.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/TelaComDireito.h"
#include "core/shell/LiberacaoDeSupervisor.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ListaAoAbrir.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/util/Dates.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "core/util/VendrixHome.h"
#include "core/ui/TeclasDaTela.h"
#include "registers/forms/Controles.h"
#include "registers/forms/TF_Locacao.h"
#include "registers/rentals/ConsultasDaLocacao.h"
#include "registers/rentals/DocumentoDoContrato.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

using namespace vx::registers::rentals;

// Tells an empty date from a wrong one. The mask leaves only the slashes in an untouched box, so
// "//" becomes empty and gives nullopt, meaning no limit. "05/03/2024" gives a date, while
// "31/02/2024" or a half-typed date throws, so callers must catch Error.
std::optional<QDate> dataDoCampo(const QLineEdit *e)
{
    QString t = e->text();
    if (t.remove(u'/').trimmed().isEmpty())
        return std::nullopt;
    const QDate d = QDate::fromString(e->text().trimmed(), u"dd/MM/yyyy"_s);
    if (!d.isValid())
        throw Error(u"'%1' não é uma data válida."_s.arg(e->text()));
    return d;
}

// Text colour for a row in either grid, without regard to case. Q and L share blue; an empty or
// unlisted status falls through to black.
QColor corDoStatus(const QString &st)
{
    const QString s = st.toUpper();
    if (s == u"C")
        return Qt::gray;
    if (s == u"Q" || s == u"L")
        return Qt::blue;
    if (s == u"P")
        return Qt::darkGreen;
    return Qt::black;
}

} // namespace

TF_ConsultaLocacao::TF_ConsultaLocacao(shell::IContextoDoMenu &contexto, QWidget *dono)
    : QWidget(dono), m_contexto(contexto)
{
    setObjectName(u"TF_ConsultaLocacao"_s);
    setWindowTitle(u"Locação"_s);
    auto *raiz = new QVBoxLayout(this);
    // A page of the main window: scrolled, never wider than the window.
    pgc = new QTabWidget;
    pgc->setObjectName(u"pgc"_s);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(ComRolagem(pgc, Qt::Horizontal | Qt::Vertical));
    auto *teclas = new TeclasDoCadastro(this);

    auto *contratos = new QWidget(this);
    auto *cl = new QVBoxLayout(contratos);
    cl->addWidget(new QLabel(u"CONSULTA DE CONTRATOS DE LOCAÇÃO"_s, contratos));
    auto *filtros = new QGridLayout;
    int coluna = 0;
    // Places the filters eight to a line, each label above its control, so one line of filters
    // takes two grid rows. The tenth control has coluna 9: its label goes to row (9/8)*2 = 2,
    // column 1, and the control to row 3. The order of the calls is therefore the order on screen.
    auto campo = [&](const QString &rotulo, QWidget *w) {
        filtros->addWidget(new QLabel(rotulo, contratos), (coluna / 8) * 2, coluna % 8);
        filtros->addWidget(w, (coluna / 8) * 2 + 1, coluna % 8);
        ++coluna;
        teclas->Avancar(w);
    };
    auto caixa = [&](const char *nome) { return CaixaDoCadastro(contratos, nome, 20); };
    // A code box with its "F2" button beside it (the button runs the box's
    // lookup and takes no Tab stop).
    QHash<QLineEdit *, QPushButton *> botoesF2;
    // Wraps box and button in one widget so that campo() can place the pair in a single grid cell.
    // The button is remembered by its box, which lets aoF2 connect both later.
    auto comF2 = [&](QLineEdit *e, const char *nomeDoBotao) {
        auto *w = new QWidget(contratos);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(2);
        e->setParent(w);
        h->addWidget(e, 1);
        QPushButton *b = BotaoDaBarra(w, h, nomeDoBotao, u"F2"_s);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMaximumWidth(b->fontMetrics().horizontalAdvance(u"F2"_s) + 16);
        botoesF2.insert(e, b);
        return w;
    };
    auto lista = [&](const char *nome, const QStringList &itens, bool editavel) {
        auto *c = new QComboBox(contratos);
        c->setObjectName(QString::fromLatin1(nome));
        c->addItems(itens);
        c->setEditable(editavel);
        return c;
    };
    cbempresa = caixa("cbempresa");
    campo(u"Empresa"_s, cbempresa);
    // The order of these items matters: filtro() casts the index straight to
    // FiltroDeContratos::Data.
    cbtipoconsulta = lista("cbtipoconsulta", {u"Início"_s, u"Encerramento"_s, u"Emissão"_s}, false);
    campo(u"Período de"_s, cbtipoconsulta);
    edtini = caixa("edtini");
    edtini->setInputMask(u"99/99/9999"_s);
    campo(QString(), edtini);
    edtfin = caixa("edtfin");
    edtfin->setInputMask(u"99/99/9999"_s);
    campo(u"até"_s, edtfin);
    edtLocatario = caixa("edtLocatario");
    campo(u"Locatário"_s, comF2(edtLocatario, "btnConsultaLocatario"));
    edtLocador = caixa("edtLocador");
    campo(u"Locador"_s, comF2(edtLocador, "btnPesquisarLocador"));
    cbTipo = lista("cbTipo", {QString(), u"IMÓVEL"_s, u"AUTOMÓVEL"_s, u"EQUIPAMENTO"_s}, false);
    campo(u"Tipo"_s, cbTipo);
    // Created empty; showEvent() supplies its items when the page first opens.
    cbModelo = lista("cbModelo", {}, false);
    campo(u"Modelo"_s, cbModelo);
    // Editable, so a status outside the three offered can be typed, such as the Q that
    // IniciaQuitacao() tests for.
    cbST = lista("cbST", {QString(), u"A"_s, u"F"_s, u"C"_s}, true);
    campo(u"ST"_s, cbST);
    edtAtendente = caixa("edtAtendente");
    campo(u"Atendente"_s, comF2(edtAtendente, "btnConsultaAtendente"));
    edtFiador = caixa("edtFiador");
    campo(u"Fiador"_s, comF2(edtFiador, "btnConsultaFiador"));
    edtPropriedade = caixa("edtPropriedade");
    campo(u"Prop."_s, comF2(edtPropriedade, "btnConsultaPropriedade"));
    edtContrato = caixa("edtContrato");
    campo(u"Contrato"_s, edtContrato);
    // Both lists are read again whenever they drop down, by mouse or key.
    auto local = [&](const char *nome, bool bairros) {
        auto *c = new ui::ListaAoAbrir(contratos);
        c->setObjectName(QString::fromLatin1(nome));
        // The combo itself is captured, so one loader serves both lists; the flag chooses between
        // cities and districts. The dates are read at drop-down time, not now.
        c->antes = [this, c, bairros] { carregarLocais(c, bairros); };
        return c;
    };
    cbcidade = local("cbcidade", false);
    campo(u"Cidade"_s, cbcidade);
    cbBairro = local("cbBairro", true);
    campo(u"Bairro"_s, cbBairro);
    cl->addLayout(filtros);
    for (QLineEdit *e : {edtLocatario, edtLocador, edtAtendente, edtFiador, edtPropriedade, edtContrato, edtini, edtfin})
        teclas->SomenteNumeros(e, u"/"_s);
    // Runs a lookup and writes the returned code into the given box. An empty result leaves the
    // box and the focus as they were. It captures only this, because copies of it live on in the
    // F2 handlers after the constructor has returned.
    auto consultar = [this](QLineEdit *destino, const QString &tabela, const QStringList &campos,
                            const QStringList &titulos, const QString &retorno) {
        const QString v = ConsultarCodigoNaTabela(m_contexto, tabela, campos, titulos, retorno);
        if (!v.isEmpty()) {
            destino->setText(v);
            destino->setFocus();
        }
    };
    const QStringList camposDoCliente{u"decli"_s,  u"fantcli"_s,     u"endcli"_s,     u"baicli"_s, u"cidcli"_s,
                                      u"estcli"_s, u"cnpj_cpfcli"_s, u"insc_rgcli"_s, u"cdcli"_s,  u"cdemp"_s};
    const QStringList titulosDoCliente{u"Nome"_s, u"Fantasia"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s,
                                       u"UF"_s,   u"CNPJ/CPF"_s, u"I.E/RG"_s,   u"Código"_s, u"Emp"_s};
    // Gives the F2 key and the F2 button the same action. The references it captures are used only
    // during construction; the handler passed in must capture by value, as those below do.
    const auto aoF2 = [&](QLineEdit *e, std::function<void()> consulta) {
        // Connected first because this line copies the handler and the next one moves it away; in
        // the other order the button would get an empty function.
        connect(botoesF2.value(e), &QPushButton::clicked, this, consulta);
        teclas->AoF2(e, std::move(consulta));
    };
    aoF2(edtLocatario, [=, this] {
        consultar(edtLocatario, u"t_for"_s,
                  {u"defor"_s, u"Fant"_s, u"cnpj_cpffor"_s, u"insc_rgfor"_s, u"cdfor"_s, u"cdemp"_s},
                  {u"Nome"_s, u"Nome Fantasia"_s, u"CNPJ/CPF"_s, u"RG/I.E"_s, u"Código"_s, u"Cdemp"_s}, u"cdfor"_s);
    });
    aoF2(edtLocador, [=, this] { consultar(edtLocador, u"t_cli"_s, camposDoCliente, titulosDoCliente, u"cdcli"_s); });
    // The guarantor is a customer: its own lookup fills "Fiador".
    aoF2(edtFiador, [=, this] { consultar(edtFiador, u"t_cli"_s, camposDoCliente, titulosDoCliente, u"cdcli"_s); });
    aoF2(edtAtendente, [=, this] {
        consultar(edtAtendente, u"t_vende"_s, {u"deven"_s, u"cdven"_s}, {u"Nome"_s, u"Código"_s}, u"cdven"_s);
    });
    // The table searched depends on the type chosen in cbTipo, read when F2 is pressed. With no
    // type chosen none of the branches match and nothing happens.
    aoF2(edtPropriedade, [=, this] {
        const QString t = cbTipo->currentText();
        if (t == u"IMÓVEL")
            consultar(edtPropriedade, u"T_IMOVEL"_s,
                      {u"DESCRICAO"_s, u"TIPO"_s, u"MODELO"_s, u"CEP"_s, u"ENDERECO"_s, u"BAIRRO"_s, u"CIDADE"_s, u"ESTADO"_s},
                      {u"DESCRICAO"_s, u"TIPO"_s, u"MODELO"_s, u"CEP"_s, u"ENDERECO"_s, u"BAIRRO"_s, u"CIDADE"_s, u"ESTADO"_s},
                      u"CODIGO"_s);
        else if (t == u"AUTOMÓVEL")
            consultar(edtPropriedade, u"T_AUTOMOVEL"_s, {u"DESCRICAO"_s, u"TIPO"_s, u"MODELO"_s, u"MARCA"_s, u"PLACA"_s},
                      {u"DESCRICAO"_s, u"TIPO"_s, u"MODELO"_s, u"MARCA"_s, u"PLACA"_s}, u"CODIGO"_s);
        else if (t == u"EQUIPAMENTO")
            consultar(edtPropriedade, u"T_EQUIPAMENTO"_s,
                      {u"DESCRICAO"_s, u"TIPO"_s, u"MODELO"_s, u"MARCA"_s, u"NUMSERIE"_s},
                      {u"DESCRICAO"_s, u"TIPO"_s, u"MODELO"_s, u"MARCA"_s, u"SERIE"_s}, u"CODIGO"_s);
    });

    auto *centro = new QHBoxLayout;
    // The headers must keep the order of the cells built in btnConsultarClick(), which are placed
    // by position.
    DBGrid1 = GradeDoCadastro(contratos, "DBGrid1",
                              {u"CONTRATO"_s, u"CODIGO"_s, u"CLIENTE"_s, u"PROPRIETARIO"_s, u"PROPRIEDADE"_s,
                               u"DESCRICAO"_s, u"INICIO"_s, u"TIPO"_s, u"QTD"_s, u"FINAL"_s, u"QUITAÇÃO"_s, u"PRECO"_s,
                               u"Total"_s, u"ST"_s, u"ATENDENTE"_s});
    // A selected cell is navy with white text in both lists.
    CoresDaSelecao(DBGrid1, QColor(0x00, 0x00, 0x80), Qt::white);
    centro->addWidget(DBGrid1, 1);
    pnlPagto = new QGroupBox(u"Quitação"_s, contratos);
    pnlPagto->setObjectName(u"pnlPagto"_s);
    auto *pl = new QVBoxLayout(pnlPagto);
    pl->addWidget(new QLabel(u"Recebido"_s, pnlPagto));
    lbRecebido = new QLabel(u"0,00"_s, pnlPagto);
    lbRecebido->setObjectName(u"lbRecebido"_s);
    pl->addWidget(lbRecebido);
    pl->addWidget(new QLabel(u"Modalidade"_s, pnlPagto));
    cmbModalidade = new QComboBox(pnlPagto);
    cmbModalidade->setObjectName(u"cmbModalidade"_s);
    cmbModalidade->setEditable(true);
    // Lets eventFilter() see Escape here and in edtValor, the two controls from which the
    // settlement is left.
    cmbModalidade->installEventFilter(this);
    pl->addWidget(cmbModalidade);
    scbPgComanda = new QListWidget(pnlPagto);
    scbPgComanda->setObjectName(u"scbPgComanda"_s);
    pl->addWidget(scbPgComanda);
    pl->addWidget(new QLabel(u"Troco"_s, pnlPagto));
    pnlValorDoTroco = new QLabel(u"0,00"_s, pnlPagto);
    pnlValorDoTroco->setObjectName(u"pnlValorDoTroco"_s);
    pl->addWidget(pnlValorDoTroco);
    pl->addWidget(new QLabel(u"Valor"_s, pnlPagto));
    edtValor = CaixaDoCadastro(pnlPagto, "edtValor", 20);
    edtValor->setText(u"0,00"_s);
    edtValor->installEventFilter(this);
    pl->addWidget(edtValor);
    // Enter in the payment type goes to the amount, where it enters the
    // payment; a point typed in the amount is its comma.
    // Enter on the contract list starts the settlement, as "Quitar" does.
    ui::TeclasDaTela::de(this)
        .enterFaz(DBGrid1,
                  [this] {
                      IniciaQuitacao();
                      return false;
                  })
        .enterFaz(cmbModalidade,
                  [this] {
                      edtValor->setFocus(Qt::TabFocusReason);
                      return false;
                  })
        .enterFaz(edtValor,
                  [this] {
                      edtValorEnter();
                      return false;
                  })
        .decimal(edtValor);
    // Hidden until a settlement starts. IniciaQuitacao() also takes a visible panel as the sign
    // that one is already running.
    pnlPagto->hide();
    centro->addWidget(pnlPagto);
    cl->addLayout(centro, 1);

    auto *totais = new QHBoxLayout;
    // Adds a caption with its value label and stores the label through the reference, so the
    // member pointer is set by the call itself.
    auto total = [&](const QString &rotulo, const char *nome, QLabel *&l) {
        totais->addWidget(new QLabel(rotulo, contratos));
        l = new QLabel(u"0,00"_s, contratos);
        l->setObjectName(QString::fromLatin1(nome));
        totais->addWidget(l);
    };
    total(u"Locações "_s, "stLocacoes", stLocacoes);
    total(u"Ativas"_s, "stTotalAtivas", stTotalAtivas);
    total(u"Recebidas"_s, "stTotalFinalizadas", stTotalFinalizadas);
    total(u"Canceladas"_s, "stTotalCanceladas", stTotalCanceladas);
    total(u"Total"_s, "stTotal", stTotal);
    stTotalFinalizadas->setStyleSheet(u"color: blue;"_s);
    stTotalCanceladas->setStyleSheet(u"color: gray;"_s);
    cl->addLayout(totais);
    auto *botoes = new QHBoxLayout;
    btnConsultar = BotaoDaBarra(contratos, botoes, "btnConsultar", u"Consultar"_s);
    btnQuitar = BotaoDaBarra(contratos, botoes, "btnQuitar", u"Quitar"_s);
    btnQuitar->setToolTip(u"Quitar Locação"_s);
    btnCancelar = BotaoDaBarra(contratos, botoes, "btnCancelar", u"Cancelar"_s);
    btnCancelar->setToolTip(u"Cancelar o Contrato"_s);
    btnContrato = BotaoDaBarra(contratos, botoes, "btnContrato", u"Contrato"_s);
    btnContrato->setToolTip(u"Imprimir Contrato"_s);
    btnSair = BotaoDaBarra(contratos, botoes, "btnSair", u"&Sair"_s);
    cl->addLayout(botoes);
    pgc->addTab(contratos, u"Contratos"_s);

    auto *propriedades = new QWidget(this);
    auto *prl = new QVBoxLayout(propriedades);
    prl->addWidget(new QLabel(u"CONSULTA DE PROPRIEDADES"_s, propriedades));
    // Same rule as the contract grid: the header order must match the cells built in
    // Button1Click().
    DBGrid2 = GradeDoCadastro(propriedades, "DBGrid2",
                              {u"CÓDIGO"_s, u"DESCRIÇÃO"_s, u"TIPO"_s, u"MARCA"_s, u"MODELO"_s, u"NUMSERIE"_s,
                               u"FABRICAÇÃO"_s, u"MANUTENCAO"_s, u"MENSAL"_s, u"DIÁRIA"_s, u"CONTRATOS"_s,
                               u"INÍCIO"_s, u"FINAL"_s, u"ST"_s});
    CoresDaSelecao(DBGrid2, QColor(0x00, 0x00, 0x80), Qt::white);
    prl->addWidget(DBGrid2, 1);
    lbObs = new QLabel(propriedades);
    lbObs->setObjectName(u"lbObs"_s);
    prl->addWidget(lbObs);
    auto *pb = new QHBoxLayout;
    Button1 = BotaoDaBarra(propriedades, pb, "Button1", u"Consultar"_s);
    BitBtn1 = BotaoDaBarra(propriedades, pb, "BitBtn1", u"Alugar"_s);
    BitBtn2 = BotaoDaBarra(propriedades, pb, "BitBtn2", u"&Sair"_s);
    prl->addLayout(pb);
    pgc->addTab(propriedades, u"Propriedades"_s);
    AplicaEstiloNasGrades(this);

    connect(btnConsultar, &QPushButton::clicked, this, &TF_ConsultaLocacao::btnConsultarClick);
    connect(btnQuitar, &QPushButton::clicked, this, &TF_ConsultaLocacao::IniciaQuitacao);
    connect(btnCancelar, &QPushButton::clicked, this, &TF_ConsultaLocacao::btnCancelarClick);
    connect(btnContrato, &QPushButton::clicked, this, &TF_ConsultaLocacao::btnContratoClick);
    connect(btnSair, &QPushButton::clicked, this, &QWidget::close);
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);
    connect(Button1, &QPushButton::clicked, this, &TF_ConsultaLocacao::Button1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_ConsultaLocacao::BitBtn1Click);
    // Renting is the right of "Locação", not of this query.
    BitBtn1->setEnabled(m_contexto.Direitos().podeAbrir(u"TF_Locacao"));
    // Shows the note of the selected property. The row can be -1 when the grid loses its current
    // cell, or can disagree with the list while the grid is being refilled, hence the test on both
    // ends.
    connect(DBGrid2, &QTableWidget::currentCellChanged, this, [this](int linha) {
        lbObs->setText(linha >= 0 && linha < m_propriedades.size() ? m_propriedades.at(linha).obs : QString());
    });
    // The lists of places are filled when they drop down.
}

TF_ConsultaLocacao::~TF_ConsultaLocacao()
{
    DesligarDoFormulario(this);
}

// Prepares the page the first time it opens: contracts tab, today in both dates, model list
// filled. m_mostrado stops a later show from overwriting what the user has typed in the filters.
void TF_ConsultaLocacao::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    if (!ui::AberturaDaJanela(evento) || m_mostrado)
        return;
    m_mostrado = true;
    pgc->setCurrentIndex(0);
    const QString hoje = m_contexto.Relogio().today().toString(u"dd/MM/yyyy"_s);
    edtini->setText(hoje);
    edtfin->setText(hoje);
    cbModelo->clear();
    cbModelo->addItems({QString(), u"RESIDENCIAL"_s, u"COMERCIAL"_s});
    cbModelo->setCurrentIndex(0);
    cbtipoconsulta->setCurrentIndex(0);
    cbempresa->setFocus();
}

// Gathers the contract filters from the controls. An invalid date makes it throw, so it has to be
// called inside a try, as btnConsultarClick() does.
FiltroDeContratos TF_ConsultaLocacao::filtro() const
{
    FiltroDeContratos f;
    // A combo without a selection reports -1, which is turned into 0, the first kind of date,
    // before the cast.
    f.data = FiltroDeContratos::Data(cbtipoconsulta->currentIndex() < 0 ? 0 : cbtipoconsulta->currentIndex());
    f.ini = dataDoCampo(edtini);
    f.fim = dataDoCampo(edtfin);
    f.empresa = cbempresa->text();
    f.locatario = edtLocatario->text();
    f.locador = edtLocador->text();
    f.atendente = edtAtendente->text();
    f.st = cbST->currentText();
    f.tipo = cbTipo->currentText();
    f.modelo = cbModelo->currentText();
    f.fiador = edtFiador->text();
    f.propriedade = edtPropriedade->text();
    f.contrato = edtContrato->text();
    f.cidade = cbcidade->currentText();
    f.bairro = cbBairro->currentText();
    return f;
}

// Reads the contracts, totals them and fills the grid. Grid and list are emptied first, so a
// failed query cannot leave rows on screen without records behind them. The slot is also called
// after a settlement closes and after the rental screen is opened.
void TF_ConsultaLocacao::btnConsultarClick()
{
    DBGrid1->setRowCount(0);
    m_linhas.clear();
    try {
        Session &s = m_contexto.DM().Conexao();
        m_linhas = ConsultarContratos(s, filtro(), m_contexto.Relogio().now());
        // The totals are worked out from the rows just read, and the labels change only after both
        // calls succeed.
        const TotaisDeContratos t = TotalizarContratos(s, m_linhas);
        stLocacoes->setText(QString::number(t.locacoes));
        stTotal->setText(t.total.toString(2, true));
        stTotalCanceladas->setText(t.canceladas.toString(2, true));
        stTotalFinalizadas->setText(t.recebidas.toString(2, true));
        stTotalAtivas->setText(t.ativas.toString(2, true));
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    // Repainting is held back while the cells are created, then switched on again once the grid is
    // complete.
    DBGrid1->setUpdatesEnabled(false);
    DBGrid1->setRowCount(int(m_linhas.size()));
    for (int r = 0; r < m_linhas.size(); ++r) {
        const LinhaDeContrato &l = m_linhas.at(r);
        // One text per column, in header order. A missing quantity is shown blank instead of as 0.
        const QStringList celulas{QString::number(l.contrato), QString::number(l.codigo), l.cliente, l.proprietario,
                                  l.propriedade, l.descricao, DiaLongo(l.inicio), l.tipo,
                                  l.qtd ? QString::number(*l.qtd) : QString(), DiaLongo(l.final), DiaLongo(l.pagamento),
                                  l.preco.toString(2, true), l.total.toString(2, true), l.st, l.atendente};
        for (int c = 0; c < celulas.size(); ++c) {
            auto *item = new QTableWidgetItem(celulas.at(c));
            item->setForeground(corDoStatus(l.st));
            DBGrid1->setItem(r, c, item);
        }
    }
    DBGrid1->setUpdatesEnabled(true);
    // Selecting the first row gives linhaAtual() a contract at once, so the buttons work without a
    // click on the grid.
    if (!m_linhas.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
}

// Returns the record of the selected row, or null when there is none. The pointer goes into
// m_linhas and becomes invalid when the list is read again, so copy the record if it must outlast
// a new query.
const LinhaDeContrato *TF_ConsultaLocacao::linhaAtual() const
{
    const int r = DBGrid1->currentRow();
    return r >= 0 && r < m_linhas.size() ? &m_linhas.at(r) : nullptr;
}

// Cancels the selected contract after a confirmation. Without a selection, or with an empty
// status, it does nothing. An Error from the cancellation is shown with its reason.
void TF_ConsultaLocacao::btnCancelarClick()
{
    const LinhaDeContrato *l = linhaAtual();
    if (!l || l->st.isEmpty())
        return;
    if (MensagemSimNao(u"Confirma o cancelamento do contrato Nr.: '%1'?"_s.arg(l->contrato)) != 1)
        return;
    try {
        CancelarLocacao(m_contexto.DM().Conexao(), l->contrato);
    } catch (const Error &e) {
        MensagemOK(u"O contrato não foi cancelado: %1"_s.arg(e.message()));
    }
}

// Writes the contract document from the stored records and not from the grid texts. The contract
// is loaded first because its LOCADOR field gives the key of the customer to load.
void TF_ConsultaLocacao::btnContratoClick()
{
    const LinhaDeContrato *l = linhaAtual();
    if (!l)
        return;
    try {
        Session &s = m_contexto.DM().Conexao();
        auto contrato = orm::TSimpleDAO<TT_LOCACAO>::New(orm::TSimpleQuery::New(s))->Find(int(l->contrato));
        auto cliente = orm::TSimpleDAO<TT_CLI>::New(orm::TSimpleQuery::New(s))->Find(contrato->LOCADOR());
        const QString arquivo = GeraContrato(s, *cliente, *contrato, m_contexto.Relogio().today(), VendrixHome::path());
        // An empty file name is how GeraContrato() reports that the model was not found; any other
        // name counts as a generated document.
        MensagemOK(arquivo.isEmpty() ? QString::fromUtf16(ModeloNaoEncontrado) : QString::fromUtf16(ContratoGerado));
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

// Opens the settlement panel for the selected contract. It stops when there is no selection, when
// the status is already Q or when a panel is open. After that it needs an available, verified cash
// register, then the amounts from the database. The panel is shown only when all of this has
// succeeded.
void TF_ConsultaLocacao::IniciaQuitacao()
{
    const LinhaDeContrato *l = linhaAtual();
    if (!l || l->st == u"Q" || pnlPagto->isVisible())
        return;
    // A copy, because linhaAtual() points into m_linhas and the contract is needed beyond the
    // register check and for as long as the panel stays open.
    const LinhaDeContrato contrato = *l;
    // The register check is created by name through the screen registry. A null result means it is
    // not available here, and the settlement ends with a message.
    std::unique_ptr<QWidget> verificacao(m_contexto.Telas().criar(u"VerificarCaixaDoOperador"_s, m_contexto, this));
    if (!verificacao) {
        MensagemOK(u"O caixa não está disponível nesta instalação: a locação não pode ser quitada aqui."_s);
        return;
    }
    // Starts negative so that a failed call and a refused check end the same way: if "Verificar"
    // cannot be invoked, codabe stays -1 and the method returns. The direct connection makes the
    // call run at once, so the value is ready on the next line.
    int codabe = -1;
    QMetaObject::invokeMethod(verificacao.get(), "Verificar", Qt::DirectConnection, Q_RETURN_ARG(int, codabe));
    if (codabe < 0)
        return;
    try {
        Session &s = m_contexto.DM().Conexao();
        const TT_CONFIG &cfg = m_contexto.ConfigAtual();
        m_caixa = {};
        m_caixa.cdemp = m_contexto.EmpresaAtual().CDEMP();
        m_caixa.cdusu = m_contexto.UsuarioAtual().CDUSU();
        m_caixa.nrcx = codabe;
        rentals::ConsultasDaLocacao consultas(s);
        m_caixa.codemp = consultas.EmpresaDoCaixa(codabe);
        // When the register yields no company, the current one is used in its place.
        if (m_caixa.codemp == 0)
            m_caixa.codemp = m_caixa.cdemp;
        m_caixa.codSaldo = cfg.CODPGSALDO();
        m_caixa.codCons = cfg.CODCONS();
        const Currency recebido = RecebidoDaLocacao(s, contrato.contrato);
        lbRecebido->setText(recebido.toString(2, true));
        // The customer's credit, so that the credit type can be offered with it.
        const Currency saldo = consultas.CreditoDoCliente(contrato.codigo);
        // The panel object holds the running state of the settlement from here on. What was
        // received earlier enters the amount due, and a missing quantity counts as 0.
        m_painel = std::make_unique<PainelDeQuitacao>(
            ValorDevido(contrato.qtd.value_or(0), contrato.preco, recebido, contrato.inicio, contrato.final),
            cfg.CODDIN(), cfg.CODPGSALDO(), saldo);
        // Recording uses this copy, so the payments go to the contract the panel was opened for
        // whatever row is current by then.
        m_contratoDoPainel = contrato;
        scbPgComanda->clear();
        pnlValorDoTroco->setText(u"0,00"_s);
        edtValor->setText(m_painel->devido().toString(2, true));
        cmbModalidade->clear();
        QList<TipoDePagamento> tipos = TiposAtivos(s, cfg.CODPGSALDO());
        // The credit type is offered only to a customer whose credit is above zero. With a credit
        // of 0,00 it is not added here.
        if (saldo > Currency())
            if (const auto credito = LerTipoDePagamento(s, cfg.CODPGSALDO()))
                tipos << *credito;
        // The code is padded to three digits because edtValorEnter() takes it back from the first
        // three characters: code 7 is listed as "007-" followed by its name.
        for (const TipoDePagamento &t : tipos)
            cmbModalidade->addItem(u"%1-%2"_s.arg(t.cdtpg, 3, 10, QLatin1Char('0')).arg(t.detpg));
    } catch (const Error &e) {
        MensagemOK(e.message());
        // Without a panel object edtValorEnter() returns at once, so a half-prepared settlement
        // cannot receive payments.
        m_painel.reset();
        return;
    }
    // The list stays on the contract the panel opened for.
    DBGrid1->setEnabled(false);
    // Shown before the focus moves and the list drops down, since a hidden combo can take neither.
    pnlPagto->show();
    cmbModalidade->setCurrentIndex(0);
    escolherModalidade();
}

// "Modalidade" takes the focus with its list dropped down, for the next type.
void TF_ConsultaLocacao::escolherModalidade()
{
    cmbModalidade->setFocus();
    cmbModalidade->showPopup();
}

// Common end of a settlement, recorded or abandoned. It unlocks the grid, discards the payments
// held in memory and queries again so that the list shows the contract's present state.
void TF_ConsultaLocacao::fecharPainel()
{
    cmbModalidade->hidePopup();
    pnlPagto->hide();
    DBGrid1->setEnabled(true);
    m_painel.reset();
    btnConsultarClick();
}

// Handles Enter in the amount box, in two stages. While something is still due, it checks the
// typed payment and adds it to the panel; once the panel is complete, it records the whole
// settlement. Each refusal returns before anything is added, so the user can correct the entry and
// press Enter again.
void TF_ConsultaLocacao::edtValorEnter()
{
    if (!m_painel)
        return;
    QString texto = edtValor->text().trimmed();
    if (texto.isEmpty())
        texto = u"0,00"_s;
    // Thousands points are dropped before parsing: "1.234,56" is read as "1234,56". Text that
    // still isn't a number is refused with a message.
    texto.remove(u'.');
    const auto valor = Currency::parse(texto);
    if (!valor) {
        MensagemOK(u"'%1' não é um valor."_s.arg(edtValor->text()));
        return;
    }
    // Skipped when the panel is already complete, which is the case after a failed recording:
    // another Enter then tries to save again without adding a payment.
    if (!m_painel->completo()) {
        if (*valor <= Currency())
            return;
        Session &s = m_contexto.DM().Conexao();
        // Takes the code back from the item's text: "007-" and a name gives "007", then 7. The
        // combo is editable, so the text may match no type; the user is then sent back to the
        // list.
        const auto tipo = LerTipoDePagamento(s, cmbModalidade->currentText().left(3).trimmed().toInt());
        if (!tipo) {
            MensagemOK(u"Escolha um tipo de pagamento da lista."_s);
            escolherModalidade();
            return;
        }
        // A refusal may bring a corrected amount. If it does, the amount goes into the box and the
        // focus stays there; if not, the payment type is the thing to change and its list opens.
        if (const auto recusa = m_painel->Conferir(*tipo, *valor)) {
            MensagemOK(recusa->mensagem);
            if (!recusa->valor.isEmpty())
                edtValor->setText(recusa->valor);
            if (recusa->valor.isEmpty())
                escolherModalidade();
            else
                edtValor->setFocus();
            return;
        }
        // Some payment types need a release before they are accepted. Without it the payment is
        // not added and the panel stays as it was.
        if (tipo->pedeSenha == u"S") {
            shell::PedidoDeLiberacao p;
            p.modo = 5;
            p.titulo = u"Autorização de Venda "_s;
            p.grupoInformado = u"Saldo Autorizado"_s;
            if (!m_contexto.Dialogos().LiberaDesconto(p).ok) {
                MensagemOK(u"\rÉ provável que o seu usuário ou senha estejão incorretos!"_s);
                return;
            }
        }
        // Stays 0 for payments other than card. A card needs at least one instalment, so a
        // cancelled question and an unavailable screen both leave 0 and lead back to the choice of
        // type.
        int parcelas = 0;
        if (tipo->ehCartao()) {
            std::unique_ptr<QWidget> caixa(m_contexto.Telas().criar(u"VerificarCaixaDoOperador"_s, m_contexto, this));
            if (caixa)
                QMetaObject::invokeMethod(caixa.get(), "Parcelas", Qt::DirectConnection, Q_RETURN_ARG(int, parcelas),
                                          Q_ARG(QString, cmbModalidade->currentText().trimmed()),
                                          Q_ARG(QString, valor->toString(2, true)));
            if (parcelas <= 0) {
                escolherModalidade();
                return;
            }
        }
        // Called only after every check above has passed. The next line reads last(), which
        // requires a non-empty list, so it relies on the accepted payment having been appended.
        m_painel->Aceitar(*tipo, *valor, parcelas);
        const LinhaDePagamento &l = m_painel->linhas().last();
        // Name and amount are replaced in a single arg() call, so a percent sign inside the name
        // is not taken for a placeholder.
        scbPgComanda->addItem(u"%1-%2   R$ %3"_s.arg(l.cdtpg, 3, 10, QLatin1Char('0')).arg(l.detpg, l.valor.toString(2, true)));
        // What is still due becomes the suggested next amount. While it is above zero the user is
        // asked for another type; otherwise the code goes on to the recording in the same Enter.
        edtValor->setText(m_painel->diferenca().toString(2, true));
        pnlValorDoTroco->setText(m_painel->troco().toString(2, true));
        if (m_painel->diferenca() > Currency()) {
            escolherModalidade();
            return;
        }
    }
    // Records only when the panel is complete and the box shows 0,00. An amount typed after
    // completion therefore blocks the recording until it is cleared.
    if (!m_painel->completo() || edtValor->text().trimmed() != u"0,00")
        return;
    try {
        // The register data is copied and stamped with the time of saving, because the panel may
        // have been open for a while. The last argument is true here, for a complete settlement,
        // and false in SairDoPainel().
        GravarQuitacao(m_contexto.DM().Conexao(), [this] {
            CaixaDaQuitacao c = m_caixa;
            c.agora = m_contexto.Relogio().now();
            return c;
        }(), m_contratoDoPainel.contrato, m_painel->linhas(), true);
    } catch (const Error &e) {
        // The panel stays open with its payments after a failure, so they need not be typed again.
        MensagemOK(u"A quitação não foi gravada: %1"_s.arg(e.message()));
        return;
    }
    fecharPainel();
}

// Leaves the settlement before it is complete. If the panel has received anything, the user may
// save it as a partial payment; a failed save keeps the panel open so that nothing typed is lost.
void TF_ConsultaLocacao::SairDoPainel()
{
    if (m_painel && m_painel->recebido() > Currency()
        && MensagemSimNao(u"Salvar recebimentos e voltar  para a tela de Locações em aberto?"_s) == 1) {
        try {
            CaixaDaQuitacao c = m_caixa;
            c.agora = m_contexto.Relogio().now();
            GravarQuitacao(m_contexto.DM().Conexao(), c, m_contratoDoPainel.contrato, m_painel->linhas(), false);
        } catch (const Error &e) {
            MensagemOK(u"Os recebimentos não foram gravados: %1"_s.arg(e.message()));
            return;
        }
    }
    // Also reached when the user declines to save or nothing was received; the payments in the
    // panel are then dropped without being recorded.
    fecharPainel();
}

// Fills the city or district list for the period typed in the filters. The query runs before the
// list is cleared, so an invalid date or a failed read shows its message and keeps the earlier
// items.
void TF_ConsultaLocacao::carregarLocais(QComboBox *lista, bool bairros)
{
    try {
        const QStringList locais = LocaisDosContratos(m_contexto.DM().Conexao(), bairros, dataDoCampo(edtini), dataDoCampo(edtfin));
        lista->clear();
        lista->addItems(locais);
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

// Reads the properties and rebuilds the second grid. The member list is assigned only if the query
// succeeds, so after an Error the old rows and their records still agree.
void TF_ConsultaLocacao::Button1Click()
{
    try {
        m_propriedades = ConsultarPropriedades(m_contexto.DM().Conexao());
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    // Row r must stay the record at index r: the note label and BitBtn1Click() both look the
    // property up by row number.
    DBGrid2->setRowCount(int(m_propriedades.size()));
    for (int r = 0; r < m_propriedades.size(); ++r) {
        const LinhaDePropriedade &p = m_propriedades.at(r);
        const QStringList celulas{QString::number(p.codigo), p.descricao, p.tipo, p.marca, p.modelo, p.numserie,
                                  p.anofab, DiaLongo(p.proxManutencao), p.prcmes.toString(2, true),
                                  p.prcdia.toString(2, true), QString::number(p.contratos), DiaLongo(p.inicio),
                                  DiaLongo(p.final), p.st};
        for (int c = 0; c < celulas.size(); ++c) {
            auto *item = new QTableWidgetItem(celulas.at(c));
            item->setForeground(corDoStatus(p.st));
            DBGrid2->setItem(r, c, item);
        }
    }
    // Gives the grid a current row, from which the note is shown and the rental takes its
    // property.
    if (!m_propriedades.isEmpty())
        DBGrid2->setCurrentCell(0, 0);
}

// Opens the rental screen, already set to the selected property when its type is recognised.
void TF_ConsultaLocacao::BitBtn1Click()
{
    const int r = DBGrid2->currentRow();
    TF_Locacao *tela = nullptr;
    try {
        // release() hands the screen over from the smart pointer. From here it belongs to Qt,
        // through its parent and the delete-on-close attribute set below.
        tela = shell::CriarTela<TF_Locacao>(m_contexto, u"TF_Locacao", m_contexto, this).release();
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    tela->setAttribute(Qt::WA_DeleteOnClose);
    // The screen has this page as its parent, so without the window flag it would be drawn inside
    // the page instead of as a window of its own.
    tela->setWindowFlag(Qt::Window);
    // No selected row, or a type code that is not recognised, gives nullopt, and the screen is
    // opened without a property.
    const auto tipo = r >= 0 && r < m_propriedades.size() ? TipoPeloCodigo(m_propriedades.at(r).tipoDePropriedade)
                                                          : std::nullopt;
    if (tipo)
        tela->execute(*tipo, m_propriedades.at(r).codigo);
    else
        tela->show();
    pgc->setCurrentIndex(0);
    btnConsultarClick();
}

// Watches the payment type and amount boxes for Escape, which leaves the settlement. Returning
// true consumes the key, so the box does not handle it as well; other keys and events go on to the
// base class.
bool TF_ConsultaLocacao::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    auto *k = static_cast<QKeyEvent *>(evento);
    if (objeto == cmbModalidade || objeto == edtValor) {
        if (k->key() == Qt::Key_Escape) {
            SairDoPainel();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

} // namespace vx::registers
