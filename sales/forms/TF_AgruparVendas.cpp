/*
 * Lists a customer's open orders, lets the user tick some of them and turns the ticked ones into
 * one new sale. The first window searches orders into a checkable list, reads the ticked orders'
 * items into an editable grid and keeps the running totals; the second asks for payment and
 * observation, records the sale and prints it. Order numbers are always read back from the text of
 * the ticked lines, so that list is the one record of the selection. In destination mode the
 * customer box holds the work site's customer, while the orders' own customer is kept apart in cli
 * and empcli. Flags mark changes made by the code itself, so that Qt's change signals are not
 * taken for the user's.
 */
#include "sales/forms/TF_AgruparVendas.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TStyles.h"
#include "core/util/Error.h"
#include "core/util/SystemInfo.h"
#include "sales/counter/TitulosParaBaixar.h"

#include "core/ui/ControlesNomeados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

namespace {

using namespace ui::controles;

// Reads the code at the head of a combo entry from its first three characters only: "12 X" gives
// "12 ", trimmed to 12. An empty or non-numeric start gives 0, which the callers treat as nothing
// chosen, so the lists must keep the code within those three places.
int codigoDaEntrada(const QString &entrada)
{
    return entrada.left(3).trimmed().toInt();
}

const QString MaisDeUmDestino = u"Existem mais de um Destino para os  Pedidos Selecionados, Por Favor Selecione "
                                "Pedidos do mesmo Destino!"_s;

} // namespace

// Only builds the widgets; the lists that need the database are filled by FormShow on the first
// showing, where a failed read can be reported in a message.
TF_AgruparVendas::TF_AgruparVendas(shell::IContextoDoMenu &contexto, QWidget *parent)
    // A window of its title, system menu and minimise button.
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_contexto(contexto), m_regras(contexto.DM().Conexao(), &contexto.Tentativas())
{
    setObjectName(u"F_AgruparVendas"_s);
    setWindowTitle(u"Agrupar Pendências"_s);
    montarTela();
    // Room for a whole order line of the list and the customer's name, in a
    // window of a fixed size.
    setFixedSize(720, 560);
}

void TF_AgruparVendas::montarTela()
{
    ui::controles::pintarFundo(this, m_contexto.EstiloAtual().BackgroundColor);
    auto *lay = new QVBoxLayout(this);
    auto *filtros = new QFormLayout;
    edcli = campo(this, "edcli");
    SpeedButton1 = botao(this, "SpeedButton1", u"F2"_s);
    st_cli = rotulo(this, "st_cli");
    CheckBox1 = new QCheckBox(this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox1->setToolTip(u"Pelo Código do Cliente da Obra"_s);
    CheckBox1->hide();
    auto *linhaCli = new QHBoxLayout;
    linhaCli->addWidget(edcli);
    linhaCli->addWidget(CheckBox1);
    linhaCli->addWidget(SpeedButton1);
    linhaCli->addWidget(st_cli, 1);
    filtros->addRow(u"Cliente"_s, linhaCli);
    ini = campo(this, "ini");
    fin = campo(this, "fin");
    // With "_" as the mask's blank, Qt drops the unfilled places from text(), so an untouched box
    // yields "//" and not an empty string. DataDaCaixa receives that text in the search.
    for (QLineEdit *d : {ini, fin})
        d->setInputMask(u"99/99/9999;_"_s);
    auto *datas = new QHBoxLayout;
    datas->addWidget(ini);
    datas->addWidget(new QLabel(u"até"_s, this));
    datas->addWidget(fin);
    filtros->addRow(u"De"_s, datas);
    cond = new QComboBox(this);
    cond->setObjectName(u"cond"_s);
    filtros->addRow(u"Cond.Pagto"_s, cond);
    cbvend = new QComboBox(this);
    cbvend->setObjectName(u"cbvend"_s);
    filtros->addRow(u"Vendedor:"_s, cbvend);
    senha = campo(this, "senha");
    senha->setEchoMode(QLineEdit::Password);
    // The password shows as "+" signs.
    senha->setStyleSheet(u"lineedit-password-character: 43;"_s);
    filtros->addRow(u"Senha:"_s, senha);
    cdobra = campo(this, "cdobra");
    ckcliobra = new QCheckBox(this);
    ckcliobra->setObjectName(u"ckcliobra"_s);
    ckcliobra->setToolTip(u"Gerar Contas a Receber para o Destino "_s);
    ckcliobra->hide();
    lbObra = new QLabel(u"Obra"_s, this);
    lbObra->setObjectName(u"lbObra"_s);
    auto *linhaObra = new QHBoxLayout;
    linhaObra->addWidget(cdobra);
    linhaObra->addWidget(ckcliobra);
    filtros->addRow(lbObra, linhaObra);
    Pedido = campo(this, "Pedido");
    CKOS = new QCheckBox(this);
    CKOS->setObjectName(u"CKOS"_s);
    CKOS->setToolTip(u"Pelo Número da Requisição"_s);
    auto *linhaPed = new QHBoxLayout;
    linhaPed->addWidget(Pedido);
    linhaPed->addWidget(CKOS);
    // By the customer's requisition number the box is "Nr.Req.".
    auto *lbPedido = new QLabel(u"Pedido"_s, this);
    lbPedido->setObjectName(u"lbPedido"_s);
    connect(CKOS, &QCheckBox::toggled, lbPedido,
            [lbPedido](bool requisicao) { lbPedido->setText(requisicao ? u"Nr.Req."_s : u"Pedido"_s); });
    filtros->addRow(lbPedido, linhaPed);
    cbempcad = new QComboBox(this);
    cbempcad->setObjectName(u"cbempcad"_s);
    filtros->addRow(u"Empresa Cad:"_s, cbempcad);
    lay->addLayout(filtros);

    auto *botoes = new QHBoxLayout;
    BitBtn1 = botao(this, "BitBtn1", u"OK"_s);
    BitBtn3 = botao(this, "BitBtn3", u"Agrupar"_s);
    BitBtn2 = botao(this, "BitBtn2", u"Fechar"_s);
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn3);
    botoes->addWidget(BitBtn2);
    lay->addLayout(botoes);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    auto *paginaVendas = new QWidget(PageControl1);
    auto *vendas = new QVBoxLayout(paginaVendas);
    vendas->setContentsMargins(0, 0, 0, 0);
    vendas->setSpacing(0);
    // The headings over the list's fixed columns.
    HeaderControl1 = new QHeaderView(Qt::Horizontal, paginaVendas);
    HeaderControl1->setObjectName(u"HeaderControl1"_s);
    auto *secoes = new QStandardItemModel(0, 6, HeaderControl1);
    secoes->setHorizontalHeaderLabels({u"Pedido"_s, u"Data"_s, u"Vendedor"_s, u"Pagamento"_s, u"Valor"_s, u"Empven"_s});
    HeaderControl1->setModel(secoes);
    HeaderControl1->setSectionResizeMode(QHeaderView::Fixed);
    HeaderControl1->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Widths in pixels, one for each of the six headings. They stand over the text columns that
    // LinhaDaCautela writes, so a change to that line's layout needs a change here too.
    const int larguras[] = {70, 70, 160, 170, 92, 70};
    for (int i = 0; i < 6; ++i)
        HeaderControl1->resizeSection(i, larguras[i]);
    vendas->addWidget(HeaderControl1);
    ck = new QListWidget(paginaVendas);
    ck->setObjectName(u"ck"_s);
    // The lines are plain text laid out in columns, so they only line up under the headings in a
    // fixed-pitch font.
    ck->setFont(QFont(u"Courier New"_s));
    vendas->addWidget(ck, 1);
    PageControl1->addTab(paginaVendas, u"Vendas"_s);
    DBGrid1 = new QTableWidget(0, 6, PageControl1);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setHorizontalHeaderLabels({u"Pedido"_s, u"Código"_s, u"Descrição"_s, u"Und"_s, u"Qtde"_s, u"Valor"_s});
    // The description, quantity and value of a line may be corrected here;
    // the order, code and unit name the line and stay as they are.
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    DBGrid1->verticalHeader()->hide();
    PageControl1->addTab(DBGrid1, u"Itens agrupados"_s);
    lay->addWidget(PageControl1, 1);

    auto *totais = new QHBoxLayout;
    stitens = rotulo(this, "stitens", u"0,00"_s);
    stdesc = rotulo(this, "stdesc", u"0,00"_s);
    sttot = rotulo(this, "sttot", u"0,00"_s);
    stcom = rotulo(this, "stcom", u"0,00"_s);
    for (const auto &[titulo, l] : {std::pair{u"Total Itens"_s, stitens}, {u"Desconto"_s, stdesc},
                                    {u"Total"_s, sttot}, {u"Comissão"_s, stcom}}) {
        totais->addWidget(new QLabel(titulo, this));
        totais->addWidget(l);
    }
    lay->addLayout(totais);
    lay->addWidget(new QLabel(u"Somente pedidos baixados no estoque!!!"_s, this));
    AplicaEstiloNasGrades(this);

    connect(BitBtn1, &QPushButton::clicked, this, &TF_AgruparVendas::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TF_AgruparVendas::BitBtn3Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        shell::PedidoDeConsulta p;
        p.tabela = u"t_cli"_s;
        p.campos = {u"decli"_s, u"cnpj_cpfcli"_s, u"insc_rgcli"_s, u"cdcli"_s, u"endcli"_s, u"baicli"_s,
                    u"cidcli"_s, u"empcli"_s};
        p.titulos = {u"Nome/razão"_s, u"CNPJ/CPF"_s, u"I.E/RG"_s, u"Código"_s, u"Endereço"_s, u"Bairro"_s,
                     u"Cidade"_s, u"Empresa"_s};
        p.campoRetorno = u"cdcli"_s;
        try {
            const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
            if (r.escolhido())
                edcli->setText(r.valor);
        } catch (const Error &e) {
            MensagemOK(e.message());
        }
        edcli->setFocus();
    });
    // Connected to clicked and not to toggled: setChecked called from the code, as when a
    // destination is refused, must not run the handler again.
    connect(ckcliobra, &QCheckBox::clicked, this, &TF_AgruparVendas::ckcliobraClick);
    // itemChanged also fires when the code adds a line or takes back a tick; m_marcando is raised
    // around those changes so that only the user's own ticks reach ckClickCheck.
    connect(ck, &QListWidget::itemChanged, this, [this](QListWidgetItem *i) {
        if (!m_marcando)
            ckClickCheck(ck->row(i));
    });
    // Opening the items page reads the items of the orders ticked at that moment; going back to
    // the orders page saves the line still being edited.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (pagina == 1)
            mostrarItens();
        else
            gravarItemEditado();
    });
    // Remembers only which row was touched. The saving waits until the current cell moves to
    // another row, so several cells of one line go to the database together.
    connect(DBGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *i) {
        if (!m_preenchendoItens)
            m_linhaEditada = i->row();
    });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int linha, int, int anterior, int) {
        if (linha != anterior && anterior == m_linhaEditada)
            gravarItemEditado();
    });
    for (QWidget *w : {static_cast<QWidget *>(edcli), static_cast<QWidget *>(ini), static_cast<QWidget *>(fin),
                       static_cast<QWidget *>(cond), static_cast<QWidget *>(cbvend)})
        w->installEventFilter(this);
    // Enter in the customer checks it before it moves on; in the password,
    // the work site and the order number it checks the seller's password.
    auto &teclas = ui::TeclasDaTela::de(this)
                       .enterAvanca({ini, fin, cond, cbvend, senha, cdobra, Pedido})
                       .enterFaz(edcli, [this] {
                           if (edcliExit())
                               ini->setFocus();
                           return false;
                       });
    for (QLineEdit *e : {senha, cdobra, Pedido})
        teclas.enterFaz(e, [this] { return senhaConfere(); });
}

void TF_AgruparVendas::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!ui::AberturaDaJanela(e))
        return;
    // FormShow runs once for each window object; a later showing keeps the lists, the filters and
    // the ticks as they were.
    if (!m_mostrado)
        FormShow();
}

bool TF_AgruparVendas::administrador() const
{
    return m_contexto.Direitos().administrador();
}

// Sets the layout for the company's mode and fills the lists. REVINSREC equal to "S" turns on the
// collection mode, which shows the two extra check boxes and narrows the customer box to make
// room. A failed read is reported and leaves the lists after it empty.
void TF_AgruparVendas::FormShow()
{
    m_mostrado = true;
    edcli->setFocus();
    m_revInsRec = m_contexto.EmpresaAtual().REVINSREC().trimmed().toUpper() == u"S"_s;
    lbObra->setText(m_revInsRec ? u"Dest."_s : u"Obra"_s);
    CheckBox1->setVisible(m_revInsRec);
    ckcliobra->setVisible(m_revInsRec);
    edcli->setFixedWidth(m_revInsRec ? 57 : 69);
    try {
        cbempcad->clear();
        for (int e : m_regras.Empresas())
            cbempcad->addItem(QString::number(e));
        MensagemOK(u"ATENÇÃO: Você nao poderá agrupar pedidos com Notas Fiscais já emitidas ou que sejam "
                   "AGRUPAMENTOS DE OUTROS PEDIDOS!!!"_s);
        cond->clear();
        // The blank first entry means no payment filter: its text gives code 0 in the search.
        cond->addItem(QString());
        cond->addItems(m_regras.Condicoes());
        cond->setCurrentIndex(0);
        carregarVendedores(true);
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

// Fills the seller box with every seller, or with the single one in TextoVend when that is set.
// The box is cleared before the read, so an error passed on to the caller leaves it empty, and
// vendedorEscolhido then gives 0.
void TF_AgruparVendas::carregarVendedores(bool primeiroEscolhido)
{
    const QSignalBlocker bloqueio(cbvend);
    cbvend->clear();
    if (TextoVend.isEmpty())
        cbvend->addItems(m_regras.Vendedores());
    else
        cbvend->addItem(TextoVend);
    // The counter's one salesperson stays chosen.
    cbvend->setCurrentIndex((primeiroEscolhido || !TextoVend.isEmpty()) && cbvend->count() > 0 ? 0 : -1);
}

// Checks the customer box and, only on success, takes over the customer's company, bearer and
// name. A refusal returns false and leaves cdemp, PortadorCliente and st_cli with their earlier
// values. Text that is no number, such as "12a", never reaches the database and is reported as an
// invalid customer.
bool TF_AgruparVendas::edcliExit()
{
    if (edcli->text().trimmed().isEmpty()) {
        MensagemOK(u"É obrigatório escolher o cliente neste tela!"_s);
        edcli->setFocus();
        return false;
    }
    // A grouped sale needs the salesperson set in the general configuration, so without one no
    // customer is accepted at all.
    if (m_contexto.ConfigAtual().VENDAGRUP() <= 0) {
        MensagemOK(u"Não foi encontrado o Vendedor Para vendas agrupadas, informe nas Configurações Gerais!"_s);
        edcli->clear();
        edcli->setFocus();
        return false;
    }
    bool ok = false;
    const int cdcli = edcli->text().trimmed().toInt(&ok);
    std::optional<ClienteDoAgrupamento> c;
    try {
        if (ok)
            c = m_regras.Cliente(cdcli);
    } catch (const Error &e) {
        MensagemOK(e.message());
        return false;
    }
    if (!c) {
        MensagemOK(u"Cliente Inválido!"_s);
        edcli->setFocus();
        return false;
    }
    cdemp = c->cdemp;
    PortadorCliente = c->portador;
    st_cli->setText(c->nome);
    return true;
}

// The code of the seller chosen, or 0 when the box has no current entry.
int TF_AgruparVendas::vendedorEscolhido() const
{
    return cbvend->currentIndex() >= 0 ? codigoDaEntrada(cbvend->currentText()) : 0;
}

// Nothing is asked of an administrator or when no seller is chosen. Otherwise a wrong password, or
// a failed read, puts the focus back in the password box and returns false.
bool TF_AgruparVendas::senhaConfere()
{
    const int cdven = vendedorEscolhido();
    if (cdven <= 0 || administrador())
        return true;
    try {
        if (m_regras.SenhaDoVendedor(cdven, senha->text()))
            return true;
        MensagemOK(u"Senha Inválida!!!"_s);
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
    senha->setFocus();
    return false;
}

// The numbers of the ticked orders, in the order of the list. They are parsed from the visible
// text by PedidoDaLinha, which has to stay in step with LinhaDaCautela.
QList<int> TF_AgruparVendas::marcados() const
{
    QList<int> out;
    for (int r = 0; r < ck->count(); ++r)
        if (ck->item(r)->checkState() == Qt::Checked)
            out << PedidoDaLinha(ck->item(r)->text());
    return out;
}

// Searches the orders in one of two ways. With a number typed, the result is added to the list and
// the ticks stay; with the box empty, the list is emptied first and destination mode is left. The
// filters are checked before the list is touched, so a bad date or number loses nothing.
void TF_AgruparVendas::BitBtn1Click()
{
    const QString numero = Pedido->text().trimmed();
    if (!numero.isEmpty()) {
        // An order already listed must not be added again, since each ticked line puts its number
        // into the selection and a repeated line would put it there twice.
        for (int r = 0; r < ck->count(); ++r)
            if (PedidoDaLinha(ck->item(r)->text()) == numero.toInt()) {
                MensagemOK(u"Este Pedido já se encontra na lista!"_s);
                Pedido->clear();
                Pedido->setFocus();
                return;
            }
    }
    FiltroDoAgrupamento f;
    bool ok = false;
    f.cdcli = edcli->text().trimmed().toInt(&ok);
    // edcliExit is called here for its message and its focus, as it refuses an empty or
    // non-numeric customer by itself.
    if (!ok) {
        edcliExit();
        return;
    }
    f.cdemp = cdemp;
    f.porClienteDaObra = m_revInsRec && CheckBox1->isChecked();
    try {
        f.de = DataDaCaixa(ini->text(), u"De"_s);
        f.ate = DataDaCaixa(fin->text(), u"até"_s);
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    // 0 when the blank condition is chosen.
    f.cdfpg = codigoDaEntrada(cond->currentText());
    f.cdobra = cdobra->text().trimmed();
    if (!numero.isEmpty()) {
        bool numeroOk = false;
        f.pedido = numero.toInt(&numeroOk);
        if (!numeroOk) {
            MensagemOK(u"Informe somente números no pedido: \"%1\" não é um número."_s.arg(numero));
            return;
        }
        f.porRequisicao = CKOS->isChecked();
    }
    const int cdven = vendedorEscolhido();
    m_marcando = true;
    if (numero.isEmpty()) {
        ck->clear();
        // A new list has no destination yet; the box keeps the customer searched.
        sairDoDestino(false);
    }
    m_marcando = false;
    totais = {};
    QList<PedidoAgrupavel> pedidos;
    try {
        // A seller's orders only with the seller's password, checked by the
        // program's password check, never by the search.
        bool liberado = true;
        // Only a common user's search is limited to the seller chosen. For an administrator
        // f.vendedor is left unset, so the seller picked does not narrow the list and no password
        // is read.
        if (!administrador() && cdven > 0) {
            f.vendedor = cdven;
            liberado = m_regras.SenhaDoVendedor(cdven, senha->text());
        }
        if (liberado)
            pedidos = m_regras.Pedidos(f);
        // Tells the user that other sellers also have open orders for this customer; it is only a
        // notice, and the orders found are still listed.
        if (!pedidos.isEmpty() && cdven > 0 && m_regras.PedidosDeOutrosVendedores(f.cdcli, cdven) > 0)
            MensagemOK(u"ATENÇÃO! Existem pedidos em aberto para este cliente de outro(s) vendedor(es)!"_s);
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    // A refused password also arrives here, because the search was then skipped and the list of
    // results is still empty. One message therefore covers both cases.
    if (pedidos.isEmpty()) {
        MensagemOK(u"Sua senha está incorreta ou não existem pedidos em aberto!"_s);
    } else {
        m_marcando = true;
        for (const PedidoAgrupavel &p : pedidos) {
            // Giving ck as parent inserts the line at once, so the flag and tick calls below
            // already fire itemChanged; m_marcando keeps them from being handled as ticks.
            auto *i = new QListWidgetItem(LinhaDaCautela(p), ck);
            i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
            i->setCheckState(Qt::Unchecked);
        }
        m_marcando = false;
    }
    mostrarTotais();
    ck->setFocus();
}

// Runs after each tick or untick by the user. The tick is first checked against the limit, which
// administrators are free of, and then against the destination; a refused tick is undone and the
// selection read again, so that peds and the totals match what remains ticked.
void TF_AgruparVendas::ckClickCheck(int linha)
{
    QList<int> lista = marcados();
    if (!administrador() && lista.size() > MaximoDeCautelas) {
        MensagemOK(u"Você só poderá agrupar até 30 cautelas"_s);
        m_marcando = true;
        ck->item(linha)->setCheckState(Qt::Unchecked);
        m_marcando = false;
        lista = marcados();
    }
    if (destino() && linha >= 0 && ck->item(linha)->checkState() == Qt::Checked) {
        // One destination per grouping: a tick that brings in another
        // customer or work site is taken back.
        std::pair<int, int> dono;
        ObraDoAgrupamento obra;
        QString conflito = conflitoDoDestino(lista, dono, obra);
        // The orders may agree among themselves and still differ from the destination taken. If it
        // was taken for customer 10, all ticks are then removed and an order of customer 20 is
        // ticked, the list holds one order and no conflict, but its owner is no longer the one in
        // cli and empcli.
        if (conflito.isEmpty() && (dono != std::pair{cli, empcli} || QString::number(obra.cdcli) != edcli->text().trimmed()))
            conflito = MaisDeUmDestino;
        if (!conflito.isEmpty()) {
            MensagemOK(conflito);
            m_marcando = true;
            ck->item(linha)->setCheckState(Qt::Unchecked);
            m_marcando = false;
            lista = marcados();
        }
    }
    peds = ListaDePedidos(lista);
    calcularTotais(lista);
    // Moves on to the next line, so that a run of orders can be ticked from the keyboard; the last
    // line stays current.
    if (linha >= 0 && linha < ck->count() - 1)
        ck->setCurrentRow(linha + 1);
    ck->setFocus();
}

// The check box counts only in collection mode, as it is hidden outside it.
bool TF_AgruparVendas::destino() const
{
    return m_revInsRec && ckcliobra->isChecked();
}

// The customer the ticked orders belong to, which in destination mode is not the one in the box.
// With orders of customer 10 for a work site of customer 25, the box shows 25 and this returns 10.
// empresaDosPedidos makes the same choice for the company, and the two must be used together.
int TF_AgruparVendas::clienteDosPedidos() const
{
    return destino() ? cli : edcli->text().trimmed().toInt();
}

int TF_AgruparVendas::empresaDosPedidos() const
{
    return destino() ? empcli : cdemp;
}

// Adds up the orders under their own customer. If the read fails, the totals of the last
// successful one are kept and shown again.
void TF_AgruparVendas::calcularTotais(const QList<int> &lista)
{
    try {
        totais = m_regras.Totais(lista, clienteDosPedidos(), empresaDosPedidos(), destino());
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
    mostrarTotais();
}

// Checks that the orders share one customer and one work site, and that this site has a customer
// of its own. Returns an empty text when they do, and only then fills dono and obra; otherwise the
// text is the message to show, a database error included.
QString TF_AgruparVendas::conflitoDoDestino(const QList<int> &lista, std::pair<int, int> &dono, ObraDoAgrupamento &obra)
{
    if (lista.isEmpty())
        return u"Selecione os pedidos do Destino antes de gerar as contas a receber para ele!"_s;
    DestinoDosPedidos d;
    try {
        d = m_regras.Destino(lista);
    } catch (const Error &e) {
        return e.message();
    }
    if (d.clientes.size() > 1)
        return u"Existem mais de um Cliente para os Pedidos Selecionados, Por Favor Selecione Pedidos do mesmo "
               "Cliente!"_s;
    if (d.obras.size() > 1)
        return MaisDeUmDestino;
    // Both emptiness tests come before first(), which must not be called on an empty list.
    if (d.clientes.isEmpty() || d.obras.isEmpty() || d.obras.first().cdobra.isEmpty())
        return u"Os Pedidos Selecionados não têm Destino!"_s;
    if (d.obras.first().cdcli <= 0)
        return u"O Destino %1 dos Pedidos Selecionados não tem cliente cadastrado!"_s.arg(d.obras.first().cdobra);
    dono = d.clientes.first();
    obra = d.obras.first();
    return {};
}

// Switches destination mode on or off. Turning it on needs ticked orders with one valid
// destination; the site's customer then goes into the customer box and is checked like a typed
// one. The mode counts as taken only after that check, and a refusal puts back everything shown
// before.
void TF_AgruparVendas::ckcliobraClick()
{
    if (!m_revInsRec)
        return;
    if (!ckcliobra->isChecked()) {
        sairDoDestino(true);
        calcularTotais(marcados());
        return;
    }
    const QList<int> lista = marcados();
    std::pair<int, int> dono;
    ObraDoAgrupamento obra;
    const QString conflito = conflitoDoDestino(lista, dono, obra);
    if (!conflito.isEmpty()) {
        MensagemOK(conflito);
        ckcliobra->setChecked(false);
        return;
    }
    // Kept before edcliExit runs, since that call can clear the box or replace the customer's
    // data. sairDoDestino needs this text later to return to the customer searched.
    m_caixaAntesDoDestino = edcli->text();
    const int empresaAntes = cdemp;
    const QString portadorAntes = PortadorCliente, nomeAntes = st_cli->text();
    edcli->setText(QString::number(obra.cdcli));
    if (!edcliExit()) {
        edcli->setText(m_caixaAntesDoDestino);
        cdemp = empresaAntes;
        PortadorCliente = portadorAntes;
        st_cli->setText(nomeAntes);
        ckcliobra->setChecked(false);
        return;
    }
    // From here on the box names the site's customer, so the orders' owner has to be held
    // separately for reading items and totals and for recording the sale.
    cli = dono.first;
    empcli = dono.second;
    m_destinoTomado = true;
    // The ticks stay: the totals of the same orders, now at list price.
    peds = ListaDePedidos(lista);
    calcularTotais(lista);
}

// Leaves destination mode. With restaurar the customer from before is put back and checked again,
// which also reloads the company, bearer and name; without it the box stays as it is. The
// restoring happens only if the mode had really been taken, as otherwise no earlier text was kept.
void TF_AgruparVendas::sairDoDestino(bool restaurar)
{
    const bool estava = m_destinoTomado;
    m_destinoTomado = false;
    {
        const QSignalBlocker b(ckcliobra);
        ckcliobra->setChecked(false);
    }
    if (estava && restaurar) {
        edcli->setText(m_caixaAntesDoDestino);
        edcliExit();
    }
    cli = empcli = 0;
}

void TF_AgruparVendas::mostrarTotais()
{
    stitens->setText(totais.itens.toString(2));
    stdesc->setText(totais.desconto.toString(2));
    sttot->setText(totais.total.toString(2));
    stcom->setText(totais.comven.toString(2));
}

// Reads the items of the ticked orders into qitens and the grid. Row r of the grid is always
// qitens[r], which the saving of an edited line relies on. If the read fails, both keep their
// earlier content.
void TF_AgruparVendas::mostrarItens()
{
    // Saves the pending line first, because the new read replaces qitens and the cells and would
    // lose the edit.
    gravarItemEditado();
    if (edcli->text().trimmed().isEmpty()) {
        MensagemOK(u"Você deve escolher um cliente primeiro!"_s);
        return;
    }
    try {
        qitens = m_regras.Itens(marcados(), clienteDosPedidos(), empresaDosPedidos());
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    // Filling the cells fires itemChanged as typing does; without the flag the last row filled
    // would pass for an edited one.
    m_preenchendoItens = true;
    DBGrid1->setRowCount(int(qitens.size()));
    for (int r = 0; r < qitens.size(); ++r) {
        const ItemAgrupado &i = qitens.at(r);
        const QStringList c{QString::number(i.nrven), QString::number(i.cditem), i.descricao, i.und,
                            i.qtde.toString(2), i.precpra.toString(2)};
        for (int k = 0; k < c.size(); ++k) {
            auto *celula = new QTableWidgetItem(c.at(k));
            // Columns 2, 4 and 5 are the ones gravarItemEditado reads back, so the two places must
            // change together.
            if (k != 2 && k != 4 && k != 5)
                celula->setFlags(celula->flags() & ~Qt::ItemIsEditable);
            DBGrid1->setItem(r, k, celula);
        }
    }
    m_preenchendoItens = false;
    m_linhaEditada = -1;
}

// Saves the edited row to the database and then to qitens. Returns true when it saved or had
// nothing to save, false when a value or the write was refused, in which case the row shows its
// former values again.
bool TF_AgruparVendas::gravarItemEditado()
{
    const int r = m_linhaEditada;
    // Cleared before anything else, so that a call arriving while the message is open finds no
    // pending row and does not save or complain twice.
    m_linhaEditada = -1;
    if (r < 0 || r >= qitens.size() || r >= DBGrid1->rowCount())
        return true;
    const auto texto = [&](int c) { return DBGrid1->item(r, c) ? DBGrid1->item(r, c)->text().trimmed() : QString(); };
    const auto valor = [&](int c, const QString &nome) {
        QString t = texto(c);
        // The dot is taken as a thousands mark and dropped: "1.234,50" goes to the parser as
        // "1234,50", and "2.50" as "250".
        t.remove(u'.');
        const std::optional<Currency> v = Currency::parse(t);
        if (!v)
            throw Error(u"%1 \"%2\" não é um número válido: use a vírgula para os decimais, por exemplo 2,50."_s
                            .arg(nome, texto(c)));
        return *v;
    };
    // Works on a copy, so qitens still holds the old line if the write fails, and the cells can be
    // put back from it.
    ItemAgrupado item = qitens.at(r);
    try {
        item.descricao = texto(2);
        item.qtde = valor(4, u"A quantidade"_s);
        item.precpra = valor(5, u"O valor"_s);
        m_regras.GravarItem(item);
    } catch (const Error &e) {
        MensagemOK(e.message());
        item = qitens.at(r);
        m_preenchendoItens = true;
        DBGrid1->item(r, 2)->setText(item.descricao);
        DBGrid1->item(r, 4)->setText(item.qtde.toString(2));
        DBGrid1->item(r, 5)->setText(item.precpra.toString(2));
        m_preenchendoItens = false;
        return false;
    }
    // The new sale takes the line as it now stands.
    item.descricao = item.descricao.left(60);
    // The row's own fields are updated as well, since qitens is what goes on to the new sale.
    item.linha.set(u"deitem_iv"_s, item.descricao);
    item.linha.set(u"qtdeSol_iv"_s, item.qtde.toVariant());
    item.linha.set(u"precpra_iv"_s, item.precpra.toVariant());
    qitens[r] = item;
    m_preenchendoItens = true;
    DBGrid1->item(r, 2)->setText(item.descricao);
    DBGrid1->item(r, 4)->setText(item.qtde.toString(2));
    DBGrid1->item(r, 5)->setText(item.precpra.toString(2));
    m_preenchendoItens = false;
    // A new quantity or price changes the sums of the orders ticked.
    calcularTotais(marcados());
    return true;
}

// Asks for confirmation of the new sale once there is a seller, at least one tick and, in
// destination mode, a destination that still holds for all the orders ticked.
void TF_AgruparVendas::BitBtn3Click()
{
    if (vendedorEscolhido() <= 0) {
        MensagemOK(u"Você precisa definir o vendedor da Nova Venda!"_s);
        cbvend->setFocus();
        return;
    }
    if (marcados().isEmpty()) {
        MensagemOK(u"Não existe item selecionado para agrupar!"_s);
        return;
    }
    if (destino()) {
        std::pair<int, int> dono;
        ObraDoAgrupamento obra;
        const QString conflito = conflitoDoDestino(marcados(), dono, obra);
        if (!conflito.isEmpty()) {
            MensagemOK(conflito);
            return;
        }
    }
    PageControl1->setCurrentIndex(1);
    // Changing the page reads the items through its signal, but no signal comes when that page is
    // already open. This call makes sure qitens belongs to the present ticks before the sale is
    // confirmed.
    mostrarItens();
    TF_FinalizaPend F_FinalizaPend(m_contexto, *this, this);
    // Must be set before exec, as the confirmation falls back on it when the logged user has no
    // salesperson.
    F_FinalizaPend.cdven = vendedorEscolhido();
    F_FinalizaPend.exec();
}

bool TF_AgruparVendas::eventFilter(QObject *o, QEvent *e)
{
    // Entering the seller box reads the sellers again with none chosen: the
    // seller of the new sale is picked each time. Its own list closing, or the
    // window coming back after a message, is no entering.
    if (o == cbvend && e->type() == QEvent::FocusIn) {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
        if (r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason) {
            try {
                carregarVendedores(false);
            } catch (const Error &err) {
                MensagemOK(err.message());
            }
        }
        return QDialog::eventFilter(o, e);
    }
    // Leaving the customer box by Tab checks it as Enter does; when it is
    // refused the box keeps the focus.
    if (o == edcli && e->type() == QEvent::FocusOut) {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
        if (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason)
            edcliExit();
        return QDialog::eventFilter(o, e);
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto *k = static_cast<QKeyEvent *>(e);
    // F2 opens the customer search from any of these four boxes, not only from the customer's.
    // Returning true keeps the key from the box itself.
    if (k->key() == Qt::Key_F2 && (o == edcli || o == ini || o == fin || o == cond)) {
        SpeedButton1->click();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// Keeps a reference to the grouping window and reads the selection, items and totals straight from
// it on confirming, so that window must outlive this one.
TF_FinalizaPend::TF_FinalizaPend(shell::IContextoDoMenu &contexto, TF_AgruparVendas &agrupamento, QWidget *parent)
    : QDialog(parent), m_contexto(contexto), m_agrupamento(agrupamento)
{
    setObjectName(u"F_FinalizaPend"_s);
    setWindowTitle(u"Confirmar nova venda"_s);
    auto *lay = new QFormLayout(this);
    cond = new QComboBox(this);
    cond->setObjectName(u"cond"_s);
    cbtipo = new QComboBox(this);
    cbtipo->setObjectName(u"cbtipo"_s);
    mobservacao = new QPlainTextEdit(this);
    mobservacao->setObjectName(u"mobservacao"_s);
    lay->addRow(u"Pagamento"_s, cond);
    lay->addRow(u"Tipo"_s, cbtipo);
    lay->addRow(u"Observação:"_s, mobservacao);
    BitBtn1 = botao(this, "BitBtn1", u"Confirmar"_s);
    BitBtn3 = botao(this, "BitBtn3", u"Voltar"_s);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn3);
    lay->addRow(botoes);
    ui::TeclasDaTela::de(this).enterAvanca({cond, cbtipo});
    connect(BitBtn1, &QPushButton::clicked, this, &TF_FinalizaPend::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    // At most 80 characters of observation.
    connect(mobservacao, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = mobservacao->toPlainText();
        // Setting the shortened text fires textChanged once more; that second pass finds 80
        // characters and stops. A pasted text of 200 is cut to its first 80.
        if (t.size() > 80) {
            mobservacao->setPlainText(t.left(80));
            mobservacao->moveCursor(QTextCursor::End);
        }
    });
}

void TF_FinalizaPend::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!ui::AberturaDaJanela(e))
        return;
    if (!m_mostrado)
        FormShow();
}

void TF_FinalizaPend::FormShow()
{
    m_mostrado = true;
    try {
        // A rules object of its own, without the password attempts counter, as only the two lists
        // are read here.
        AgrupamentoDeVendas regras(m_contexto.DM().Conexao(), nullptr);
        cond->clear();
        cond->addItems(regras.Condicoes());
        cbtipo->clear();
        cbtipo->addItems(regras.TiposDePagamento());
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
    // There is no blank entry in this window: the first condition and the first type are chosen
    // from the start, and an empty list leaves code 0.
    cond->setCurrentIndex(cond->count() > 0 ? 0 : -1);
    cbtipo->setCurrentIndex(cbtipo->count() > 0 ? 0 : -1);
    cond->setFocus();
}

// Gathers the sale from both windows, records it, prints it and only then empties the grouping
// window. If the recording fails, the dialog stays open with the selection untouched, so the user
// can try again.
void TF_FinalizaPend::BitBtn1Click()
{
    TF_AgruparVendas &a = m_agrupamento;
    if (a.edcli->text().trimmed().isEmpty())
        return;
    const TT_EMP &emp = m_contexto.EmpresaAtual();
    NovaVendaAgrupada n;
    n.empresa = emp.CDEMP();
    n.cdcli = a.edcli->text().trimmed().toInt();
    n.empcli = a.cdemp;
    // In destination the sale and its titles are the work site's customer's,
    // and the orders cancelled are those of their own customer.
    n.destino = a.destino();
    n.cliDosPedidos = a.clienteDosPedidos();
    n.empcliDosPedidos = a.empresaDosPedidos();
    n.cdfpg = codigoDaEntrada(cond->currentText());
    n.cdtpg = codigoDaEntrada(cbtipo->currentText());
    // The logged user's own salesperson records the sale, whoever was chosen.
    n.cdven = m_contexto.UsuarioAtual().CDVEN() > 0 ? m_contexto.UsuarioAtual().CDVEN() : cdven;
    n.observacao = mobservacao->toPlainText().left(80);
    // The totals are those last calculated by the grouping window; they are not added up again
    // here.
    n.totais = a.totais;
    n.codusu = m_contexto.UsuarioAtual().CDUSU();
    n.usuarioDoStatus = m_contexto.Sessao().usuario;
    n.hostname = NomeDoComputador().left(20);
    n.ip = IpLocal();
    n.portador = a.PortadorCliente;
    n.pedidos = a.marcados();
    n.itens = a.qitens;
    n.agora = m_contexto.Relogio().now();
    VendaAgrupada v;
    try {
        v = GravarVendaAgrupada(m_contexto.DM().Conexao(), n, m_contexto.Relogio());
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    m_nrven = v.nrven;
    // The printout after the commit: a printer that fails loses no sale.
    ImpressaoDoAgrupamento d;
    d.empresa = m_contexto.Sessao().empresa;
    d.nrven = v.nrven;
    d.cdcli = n.cdcli;
    d.nomeDoCliente = a.st_cli->text();
    d.condicao = cond->currentText();
    d.listaDePedidos = ListaDePedidos(n.pedidos);
    // The lines are copied as shown, and this has to happen before the list is cleared below.
    for (int r = 0; r < a.ck->count(); ++r)
        if (a.ck->item(r)->checkState() == Qt::Checked)
            d.linhasDosPedidos << a.ck->item(r)->text();
    d.itens = n.itens;
    d.subtotal = a.stitens->text();
    d.desconto = a.stdesc->text();
    d.total = a.sttot->text();
    // A printing error is only reported; the clearing below still has to run, because the sale is
    // already recorded.
    try {
        m_contexto.Dialogos().Imprimir(LinhasDaImpressaoDoAgrupamento(d),
                                       u":: Venda Agrupada Nº %1"_s.arg(v.nrven));
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
    // The orders just grouped leave the screen, so they cannot be confirmed a second time from the
    // old list.
    a.ck->clear();
    a.qitens.clear();
    a.totais = {};
    a.sairDoDestino(false);
    // The page change calls gravarItemEditado; with qitens already empty it finds no row to save.
    a.PageControl1->setCurrentIndex(0);
    accept();
}

} // namespace vx::sales
