/*
 * Opens a blocked sales order by number, shows its money and its customer's credit, and releases
 * it once the signed-in user confirms a password. Leaving Edit1 loads the order into m_pedido,
 * which the other handlers treat as the sign that an order is open. The discount handlers keep
 * m_vdesc and m_pdesc in step, and the boxes only display them. mostrarPainel fills the credit
 * labels, whose text BitBtn1Click later hands to the release along with the edited fields. The
 * order rules themselves, from opening to concluding, are delegated to
 * pedidos::DesbloqueioDoPedido.
 */
#include "sales/forms/Tf_AlteraVenda.h"

#include "core/ui/AberturaDaJanela.h"
#include "core/ui/TeclasDaTela.h"
#include "sales/cash/ListasDasVendas.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/Autenticador.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DetalheFinanceiroDoCliente.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Calculadora.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "core/util/Setting.h"
#include "core/ui/FormHelpers.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "registers/forms/Controles.h"
#include "sales/forms/TelasDaExpedicao.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace vx::sales {

using finance::forms::Botao;
using finance::forms::Caixa;

namespace {

// One text for two cases: the error raised when the typed number does not convert, and the notice
// given when an effective order does open.
QString PedidoJaEfetivado()
{
    return u"  Pedido já está efetivado, Cancelado ou Nota Fiscal ja Emitida!!! "_s;
}

} // namespace

// Builds the widgets first, then the signals, then the key rules. limpar() has to come last
// because it touches nearly every box, label and button created here.
Tf_AlteraVenda::Tf_AlteraVenda(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"Tf_AlteraVenda"_s);
    setWindowTitle(u"Desbloqueio de Pedidos de Venda"_s);
    const auto rotulo = [this](const char *nome) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    Edit1 = Caixa(this, "Edit1", 80);
    DBEdit1 = Caixa(this, "DBEdit1", 70);
    DBEdit10 = Caixa(this, "DBEdit10", 50);
    lbCliente = rotulo("lbCliente");
    lbVendedor = rotulo("lbVendedor");
    CheckBox1 = new QCheckBox(u"Avaliar resultados"_s, this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    DBEdit3 = Caixa(this, "DBEdit3", 90);
    DBEdit3->setReadOnly(true);
    DBEdit4 = Caixa(this, "DBEdit4", 90);
    DBEdit5 = Caixa(this, "DBEdit5", 60);
    DBEdit6 = Caixa(this, "DBEdit6", 90);
    DBEdit6->setReadOnly(true);
    DBEdit7 = Caixa(this, "DBEdit7", 50);
    DBEdit8 = Caixa(this, "DBEdit8", 50);
    lbCondicao = rotulo("lbCondicao");
    lbTipo = rotulo("lbTipo");
    DBEdit9 = Caixa(this, "DBEdit9");
    DBEdit11 = Caixa(this, "DBEdit11", 90);
    DBEdit11->setMaxLength(10);
    rbImediata = new QRadioButton(u"Imediata"_s, this);
    rbEntregar = new QRadioButton(u"Entregar"_s, this);
    rbVemBuscar = new QRadioButton(u"Vem Buscar"_s, this);

    auto *pedido = new QFormLayout;
    pedido->addRow(u"No. Pedido"_s, Edit1);
    // Builds one code row: the box, its F2 button and the label for the name. The button pointer
    // is taken by reference, so the call itself fills the member (btCliente, btVendedor and so
    // on), while the click handler keeps its own copy of the box pointer.
    auto linha = [this](QLineEdit *e, QLabel *l, QPushButton *&consulta, const char *nome) {
        consulta = new QPushButton(u"F2"_s, this);
        consulta->setObjectName(QString::fromLatin1(nome));
        // Not an auto-default button, so Enter in a box cannot press it; it also refuses focus, so
        // clicking it does not take the focus out of the box being edited.
        consulta->setAutoDefault(false);
        consulta->setFocusPolicy(Qt::NoFocus);
        connect(consulta, &QPushButton::clicked, this, [this, e] { consultar(e); });
        auto *h = new QHBoxLayout;
        h->addWidget(e);
        h->addWidget(consulta);
        h->addWidget(l, 1);
        return h;
    };
    pedido->addRow(u"Cliente"_s, linha(DBEdit1, lbCliente, btCliente, "btCliente"));
    pedido->addRow(u"Vendedor"_s, linha(DBEdit10, lbVendedor, btVendedor, "btVendedor"));
    pedido->addRow(QString(), CheckBox1);
    pedido->addRow(u"Produtos"_s, DBEdit3);
    pedido->addRow(u"Desconto R$"_s, DBEdit4);
    pedido->addRow(u"%"_s, DBEdit5);
    pedido->addRow(u"Total da Venda"_s, DBEdit6);
    pedido->addRow(u"Condição Pagto"_s, linha(DBEdit7, lbCondicao, btCondicao, "btCondicao"));
    pedido->addRow(u"Tipo Pagto"_s, linha(DBEdit8, lbTipo, btTipo, "btTipo"));
    pedido->addRow(u"Observações"_s, DBEdit9);
    pedido->addRow(u"O.C"_s, DBEdit11);
    auto *separacao = new QGroupBox(u"Separação"_s, this);
    auto *rs = new QHBoxLayout(separacao);
    // Adding the buttons to this layout makes the group box their parent. Auto-exclusive buttons
    // exclude one another only among siblings, so the three form one choice.
    for (QRadioButton *r : {rbImediata, rbEntregar, rbVemBuscar})
        rs->addWidget(r);
    pedido->addRow(separacao);

    auto *painel = new QGroupBox(this);
    auto *g = new QGridLayout(painel);
    int n = 0;
    // Places one title and value pair in a grid of three pairs per row, so the order of the calls
    // below decides the position. The fifth call, lbVencidos, has n = 4: row 4 / 3 = 1, title in
    // column (4 % 3) * 2 = 2 and value in column 3. When a button pointer is passed, the title
    // becomes a button that can open the detail.
    const auto valor = [&](QLabel *&l, const char *nome, const QString &titulo, QPushButton **detalhe = nullptr) {
        l = rotulo(nome);
        if (detalhe) {
            *detalhe = new QPushButton(titulo, painel);
            (*detalhe)->setAutoDefault(false);
            g->addWidget(*detalhe, n / 3, (n % 3) * 2);
        } else {
            g->addWidget(new QLabel(titulo, painel), n / 3, (n % 3) * 2);
        }
        g->addWidget(l, n / 3, (n % 3) * 2 + 1);
        ++n;
    };
    valor(lbTotalDeVendas, "lbTotalDeVendas", u"Total de Vendas"_s);
    valor(lbAVencer, "lbAVencer", u"Titulos a Vencer"_s);
    valor(lbPrimeiro, "lbPrimeiro", u"Primeiro Pedido"_s);
    valor(lbLimite, "lbLimite", u"Limite Crédito"_s);
    valor(lbVencidos, "lbVencidos", u"Títulos Vencidos"_s, &btVencidos);
    valor(lbUltimo, "lbUltimo", u"Último Pedido"_s);
    valor(lbUsado, "lbUsado", u"Limite Usado"_s);
    valor(lbChequesDev, "lbChequesDev", u"Cheques Dev"_s, &btChequesDev);
    valor(lbUltimoVencimento, "lbUltimoVencimento", u"Último Vencto"_s);
    valor(lbDisponivel, "lbDisponivel", u"Limite Disponível"_s);
    valor(lbChequesAbertos, "lbChequesAbertos", u"Cheques Aberto"_s);
    valor(lbAtraso, "lbAtraso", u"Maior atraso"_s);
    valor(lbPendentes, "lbPendentes", u"Pedidos Pendentes"_s, &btPendentes);
    valor(lbOutros, "lbOutros", u"Outros"_s);
    valor(lbCustoTotal, "lbCustoTotal", u"Custo Total"_s);
    valor(lbDescontoMaximo, "lbDescontoMaximo", u"Desconto Máximo"_s);
    valor(lbComisVendedor, "lbComisVendedor", u"Comis Vendedor"_s);
    valor(lbComisComprador, "lbComisComprador", u"Comis Comprador"_s);

    Edit2 = Caixa(this, "Edit2", 120);
    MascararSenha(Edit2);
    BitBtn1 = Botao(this, "BitBtn1", u"Concluir"_s);
    BitBtn2 = Botao(this, "BitBtn2", u"Itens"_s);
    BitBtn3 = Botao(this, "BitBtn3", u"Calculadora"_s);
    BitBtn4 = Botao(this, "BitBtn4", u"Fechar"_s);
    auto *acoes = new QHBoxLayout;
    acoes->addWidget(new QLabel(u"Confirme sua Senha"_s, this));
    acoes->addWidget(Edit2);
    acoes->addStretch();
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4})
        acoes->addWidget(b);
    auto *l = new QVBoxLayout(this);
    auto *h = new QHBoxLayout;
    h->addLayout(pedido);
    h->addWidget(painel);
    l->addLayout(h);
    l->addLayout(acoes);

    connect(Edit1, &QLineEdit::editingFinished, this, &Tf_AlteraVenda::Edit1Exit);
    // textEdited fires for the user's typing but not for setText, so touching the number closes
    // the open order at once, and "Concluir" cannot release the old order under a new number.
    // Edit1Exit can put the refused number back without setting this off.
    connect(Edit1, &QLineEdit::textEdited, this, [this] { m_pedido.reset(); });
    connect(DBEdit1, &QLineEdit::editingFinished, this, &Tf_AlteraVenda::DBEdit1Exit);
    // The customer's box has its own handler because changing the customer means reading the
    // credit again; these three only need their names refreshed.
    for (QLineEdit *codigo : {DBEdit10, DBEdit7, DBEdit8})
        connect(codigo, &QLineEdit::editingFinished, this, &Tf_AlteraVenda::mostrarNomes);
    // Needed for F2 to work from the keyboard: eventFilter sees the keys of these four boxes
    // before they do.
    for (QLineEdit *codigo : {DBEdit1, DBEdit10, DBEdit7, DBEdit8})
        codigo->installEventFilter(this);
    connect(DBEdit4, &QLineEdit::editingFinished, this, &Tf_AlteraVenda::DescontoValorExit);
    connect(DBEdit5, &QLineEdit::editingFinished, this, &Tf_AlteraVenda::DescontoPercentualExit);
    connect(BitBtn1, &QPushButton::clicked, this, &Tf_AlteraVenda::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        if (!m_pedido) {
            MensagemOK(u"Nenhum pedido selecionado!"_s);
            return;
        }
        MostrarItensDoPedido(m_contexto, {m_pedido->nrven, int(m_pedido->cdemp)}, false, this);
    });
    connect(btVencidos, &QPushButton::clicked, this, [this] { DetalheDoCredito(u"Vencidos"_s); });
    connect(btPendentes, &QPushButton::clicked, this, [this] { DetalheDoCredito(u"Pendencias"_s); });
    connect(btChequesDev, &QPushButton::clicked, this, [this] { DetalheDoCredito(u"Cheques"_s); });
    connect(BitBtn3, &QPushButton::clicked, this, &Tf_AlteraVenda::CalculadoraClick);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    // Enter moves on everywhere; the codes take digits only, the discounts
    // a point as their comma.
    ui::TeclasDaTela::de(this)
        .enterAvanca({Edit1, DBEdit1, DBEdit10, CheckBox1, DBEdit3, DBEdit4, DBEdit5, DBEdit6, DBEdit7, DBEdit8, DBEdit9,
                      DBEdit11, rbImediata, rbEntregar, rbVemBuscar, Edit2})
        .decimal(DBEdit4)
        .decimal(DBEdit5)
        .somenteDigitos(Edit1)
        .somenteDigitos(DBEdit1)
        .somenteDigitos(DBEdit10)
        .somenteDigitos(DBEdit7)
        .somenteDigitos(DBEdit8);
    limpar();
}

// The boxes are detached here, while this object is still whole. The base class deletes the child
// widgets after this class's members are gone, and a late signal from a box would reach handlers
// that read m_pedido.
Tf_AlteraVenda::~Tf_AlteraVenda()
{
    finance::forms::DesligarCaixas(this);
}

// Opens the customer's financial detail in the given mode, for the customer now in the box, who
// may differ from the order's. The company is the order's empcli, or the current company when no
// order is open.
void Tf_AlteraVenda::DetalheDoCredito(const QString &modo)
{
    if (DBEdit1->text().trimmed().isEmpty())
        return;
    // The pointer owns the widget although it also has a parent: deleting it takes it off the
    // parent's list, so it is not deleted twice. It lives only until this method returns.
    std::unique_ptr<QWidget> w(m_contexto.Telas().criar(u"TF_InforVendas"_s, m_contexto, this));
    // The cast gives null both when no widget was created and when the widget lacks this
    // interface, so one test covers the two cases.
    auto *detalhe = dynamic_cast<shell::IDetalheFinanceiroDoCliente *>(w.get());
    if (!detalhe) {
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(u"Detalhe Financeiro do Cliente"_s));
        return;
    }
    detalhe->execute(DBEdit1->text(), m_pedido ? m_pedido->empcli : m_contexto.EmpresaAtual().CDEMP(), modo);
}

void Tf_AlteraVenda::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!ui::AberturaDaJanela(e))
        return;
    Edit1->setFocus();
}

// Esc leaves by the same reject() as "Fechar". Edits not yet concluded are dropped, since only
// BitBtn1Click passes them on.
void Tf_AlteraVenda::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

// F2 in a code box does the same as the button beside it. Returning true consumes the key; a box
// locked by travarDinheiro is passed over and the event goes on to QDialog.
bool Tf_AlteraVenda::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F2) {
        for (QLineEdit *codigo : {DBEdit1, DBEdit10, DBEdit7, DBEdit8})
            if (objeto == codigo && codigo->isEnabled()) {
                consultar(codigo);
                return true;
            }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Chooses the lookup table by the box it was called from; the last branch serves DBEdit8. Column
// names and headings are matched by position, so a column added to one list needs its heading at
// the same place in the other. An empty answer leaves the box as it was.
void Tf_AlteraVenda::consultar(QLineEdit *campo)
{
    QString codigo;
    if (campo == DBEdit1)
        codigo = registers::ConsultarCodigoNaTabela(
            m_contexto, u"t_cli"_s,
            {u"decli"_s, u"fantcli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s, u"estcli"_s, u"cnpj_cpfcli"_s,
             u"insc_rgcli"_s, u"fonecli"_s, u"faxcli"_s, u"cdcli"_s, u"cdemp"_s},
            {u"Nome"_s, u"Fantasia"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"CNPJ/CPF"_s, u"I.E/RG"_s,
             u"Fone"_s, u"Fax"_s, u"Código"_s, u"Empresa"_s},
            u"cdcli"_s);
    else if (campo == DBEdit10)
        codigo = registers::ConsultarCodigoNaTabela(m_contexto, u"t_vende"_s, {u"deven"_s}, {u"Nome"_s}, u"cdven"_s);
    else if (campo == DBEdit7)
        codigo = registers::ConsultarCodigoNaTabela(m_contexto, u"t_fpgto"_s, {u"defpg"_s, u"cdfpg"_s},
                                                    {u"Nome"_s, u"Código"_s}, u"cdfpg"_s);
    else
        codigo = registers::ConsultarCodigoNaTabela(m_contexto, u"t_tpgto"_s, {u"detpg"_s, u"cdtpg"_s},
                                                    {u"Nome"_s, u"Código"_s}, u"cdtpg"_s);
    // The code chosen is taken as typed: leaving the field shows its name.
    if (!codigo.isEmpty())
        campo->setText(codigo);
    campo->setFocus();
}

// Refreshes the names of salesperson, payment condition and payment type from the codes now in the
// boxes. An empty box converts to 0 and is looked up as code 0. The customer's name is not set
// here but in mostrarPainel.
void Tf_AlteraVenda::mostrarNomes()
{
    if (!m_pedido)
        return;
    try {
        const ListasDasVendas listas(m_contexto.DM().Conexao());
        lbVendedor->setText(listas.NomeDoVendedor(DBEdit10->text().trimmed().toInt()));
        lbCondicao->setText(listas.NomeDaCondicao(DBEdit7->text().trimmed().toInt()));
        lbTipo->setText(listas.NomeDoTipo(DBEdit8->text().trimmed().toInt()));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Built anew for each call, so the rules work with the company, administrator flag and connection
// in force at that moment rather than those of when the screen opened.
pedidos::DesbloqueioDoPedido Tf_AlteraVenda::regras() const
{
    return pedidos::DesbloqueioDoPedido(m_contexto.DM().Conexao(), m_contexto.EmpresaAtual().CDEMP(),
                                        m_contexto.Sessao().administrador, m_contexto.Relogio());
}

// Returns the screen to having no order. It empties Edit1 and enables "Concluir" too, so a caller
// that wants another state must set it afterwards, as Edit1Exit does for a refused number.
void Tf_AlteraVenda::limpar()
{
    m_pedido.reset();
    m_valorDigitado = false;
    limparAvaliacao();
    for (QLabel *l : {lbLimite, lbCustoTotal, lbDescontoMaximo, lbComisVendedor, lbComisComprador})
        l->setText(u"0,00"_s);
    for (QLabel *l : {lbOutros, lbCondicao, lbTipo, lbCliente, lbVendedor})
        l->clear();
    for (QLineEdit *e : {Edit1, DBEdit1, DBEdit10, DBEdit3, DBEdit4, DBEdit5, DBEdit6, DBEdit7, DBEdit8, DBEdit9, DBEdit11, Edit2})
        e->clear();
    CheckBox1->setChecked(true);
    travarDinheiro(false);
    marcarEntrega(QString());
    for (QRadioButton *r : {rbImediata, rbEntregar, rbVemBuscar})
        r->setEnabled(true);
    DBEdit10->setEnabled(true);
    BitBtn1->setEnabled(true);
}

// Blanks only the figures that depend on the evaluation. The limit and the block text are left
// alone because mostrarPainel has just filled them when it calls this; limpar resets those itself.
void Tf_AlteraVenda::limparAvaliacao()
{
    for (QLabel *l : {lbTotalDeVendas, lbAVencer, lbVencidos, lbUsado, lbChequesDev, lbDisponivel, lbChequesAbertos,
                      lbPendentes})
        l->setText(u"0,00"_s);
    for (QLabel *l : {lbPrimeiro, lbUltimo, lbUltimoVencimento, lbAtraso})
        l->clear();
    for (QLabel *l : {lbVencidos, lbChequesDev, lbDisponivel})
        l->setStyleSheet(QString());
}

void Tf_AlteraVenda::marcarEntrega(const QString &tpent)
{
    // An exclusive button that is ticked cannot be unticked by itself: a
    // kind none of the three ("D", "J", "F", "O") would keep the one shown
    // before and be released as that.
    const std::pair<QRadioButton *, const char16_t *> botoes[] = {
        {rbImediata, u"I"}, {rbEntregar, u"E"}, {rbVemBuscar, u"V"}};
    // With "I" ticked and "E" coming in, the first turn unticks rbImediata and the second ticks
    // rbEntregar. With "D" each comparison fails and all three end unticked, which BitBtn1Click
    // then sends as an empty kind.
    for (const auto &[botao, letra] : botoes) {
        botao->setAutoExclusive(false);
        botao->setChecked(tpent == QStringView(letra));
        botao->setAutoExclusive(true);
    }
}

// Locks what changes the money of the order: customer, discounts, payment condition and payment
// type, with their F2 buttons. Salesperson, notes, "O.C" and the separation stay outside this
// lock.
void Tf_AlteraVenda::travarDinheiro(bool travar)
{
    // The list's type is spelled out because it mixes line edits and buttons, from which the
    // compiler could not deduce a common type.
    for (QWidget *w : std::initializer_list<QWidget *>{DBEdit1, btCliente, DBEdit4, DBEdit5, DBEdit7, btCondicao,
                                                       DBEdit8, btTipo})
        w->setEnabled(!travar);
}

// Loads the order whose number was typed. editingFinished can fire twice for one entry, on Enter
// and again when the focus leaves; with order 1500 already open, a second "1500" returns at once
// and the edits made since are kept.
void Tf_AlteraVenda::Edit1Exit()
{
    const QString numero = Edit1->text().trimmed();
    if (numero.isEmpty() || (m_pedido && QString::number(m_pedido->nrven) == numero))
        return;
    // The box takes digits only, but a number too long for 64 bits still fails to convert; it is
    // then refused through the same path as an order that the rules reject.
    bool ok = false;
    const qint64 nrven = numero.toLongLong(&ok);
    const bool admin = m_contexto.Sessao().administrador;
    try {
        if (!ok)
            throw Error(PedidoJaEfetivado());
        const pedidos::PedidoADesbloquear p = regras().Abrir(nrven);
        m_pedido = p;
    } catch (const Error &e) {
        MensagemOK(e.message());
        // limpar() empties the box, so the number is saved first and put back for correction.
        // "Concluir" is set after limpar() for the same reason, as limpar() would enable it again.
        const QString typed = Edit1->text();
        limpar();
        Edit1->setText(typed);
        BitBtn1->setEnabled(admin);
        Edit1->setFocus();
        return;
    }
    const pedidos::PedidoADesbloquear &p = *m_pedido;
    // A number refused before left "Concluir" disabled; an order opened
    // can be released. An amount typed in the order shown before marks
    // nothing in this one: its percentage typed is applied.
    BitBtn1->setEnabled(true);
    m_valorDigitado = false;
    // Only an administrator gets this far with an effective order: he is
    // told, and confirms it with its money locked.
    if (p.efetivado())
        MensagemOK(PedidoJaEfetivado());
    // Taken from the order itself, so concluding without touching either discount box sends the
    // order's own values.
    m_vdesc = p.vdesc;
    m_pdesc = p.pdesc;
    // An order for the customer set as CODCONS in the configuration starts without the credit
    // evaluation. This has to happen before mostrarPainel, which reads the box.
    if (p.cdcli == m_contexto.ConfigAtual().CODCONS())
        CheckBox1->setChecked(false);
    travarDinheiro(p.efetivado());
    DBEdit1->setText(QString::number(p.cdcli));
    DBEdit10->setText(QString::number(p.cdven));
    DBEdit3->setText(DinheiroExibido(p.totpro));
    DBEdit4->setText(DinheiroExibido(p.vdesc));
    DBEdit5->setText(DinheiroExibido(p.pdesc));
    DBEdit6->setText(DinheiroExibido(pedidos::DesbloqueioDoPedido::TotalDaVenda(p.totpro, p.vdesc)));
    DBEdit7->setText(QString::number(p.cdfpg));
    DBEdit8->setText(QString::number(p.cdtpg));
    DBEdit9->setText(p.obs);
    DBEdit11->setText(p.nrpedcli);
    marcarEntrega(p.tpent);
    // Both conditions count: kind "I" with a valid dtbairom locks the separation, while "I"
    // without that date, or "E" with it, can still be changed.
    const bool baixado = p.tpent == u"I" && p.dtbairom.isValid();
    for (QRadioButton *r : {rbImediata, rbEntregar, rbVemBuscar})
        r->setEnabled(!baixado);
    // The order is already open by now. If a name, the margins or the credit cannot be read, the
    // message is shown and m_pedido stays set.
    try {
        const ListasDasVendas listas(m_contexto.DM().Conexao());
        lbVendedor->setText(listas.NomeDoVendedor(p.cdven));
        lbCondicao->setText(listas.NomeDaCondicao(p.cdfpg));
        lbTipo->setText(listas.NomeDoTipo(p.cdtpg));
        const pedidos::MargensDoPedido m = regras().Margens(p);
        lbCustoTotal->setText(DinheiroExibido(m.custoTotal));
        lbDescontoMaximo->setText(DinheiroExibido(m.descontoMaximo));
        lbComisVendedor->setText(DinheiroExibido(m.comissaoDoVendedor));
        lbComisComprador->setText(DinheiroExibido(m.comissaoDoComprador));
        mostrarPainel();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    if (!p.efetivado() && !p.status.isEmpty())
        DBEdit5->setFocus();
}

// Shows the credit of the customer now in the box, so the figures follow a change of customer
// before the release.
void Tf_AlteraVenda::DBEdit1Exit()
{
    if (m_pedido)
        mostrarPainel();
}

// Needs an open order: m_pedido is read without a test, and the callers make sure of it. The
// customer comes from the box but the company from the order's empcli. Name, limit and block text
// are shown even when "Avaliar resultados" is unticked; the other figures only when it is ticked.
void Tf_AlteraVenda::mostrarPainel()
{
    const qint64 cdcli = DBEdit1->text().trimmed().toLongLong();
    const pedidos::CreditoDoDesbloqueio c = regras().Painel(cdcli, m_pedido->empcli);
    lbCliente->setText(c.nome);
    lbLimite->setText(DinheiroExibido(c.limite));
    lbOutros->setText(c.bloqueio);
    if (!CheckBox1->isChecked()) {
        // Not evaluated: as at the showing, never the customer shown before.
        limparAvaliacao();
        return;
    }
    // A customer without the date in question gets an empty label.
    const auto data = [](const QDate &d) { return d.isValid() ? d.toString(u"dd/MM/yyyy"_s) : QString(); };
    lbTotalDeVendas->setText(DinheiroExibido(c.totalDeVendas));
    lbPrimeiro->setText(data(c.primeiroPedido));
    lbUltimo->setText(data(c.ultimoPedido));
    lbUltimoVencimento->setText(data(c.ultimoVencimento));
    // Whole days, thousands grouped ("1.200"), as the release record keeps it.
    lbAtraso->setText(NumeroExibido(Currency::fromInt(c.maiorAtraso), 0));
    lbAVencer->setText(DinheiroExibido(c.aVencer));
    lbVencidos->setText(DinheiroExibido(c.vencidos));
    lbVencidos->setStyleSheet(c.vencidosEmProtesto ? u"color: red"_s : QString());
    lbPendentes->setText(DinheiroExibido(c.pendentes));
    lbChequesDev->setText(DinheiroExibido(c.chequesDevolvidos));
    lbChequesDev->setStyleSheet(c.chequesDevolvidos > Currency() ? u"color: red"_s : QString());
    lbChequesAbertos->setText(DinheiroExibido(c.chequesAbertos));
    lbUsado->setText(DinheiroExibido(c.usado()));
    lbDisponivel->setText(DinheiroExibido(c.disponivel()));
    lbDisponivel->setAutoFillBackground(true);
    // Exactly zero counts as nothing available: 0,01 shows blue, while 0,00 and anything below
    // show red.
    lbDisponivel->setStyleSheet(c.disponivel() > Currency() ? u"background: rgb(0, 128, 255); color: black"_s
                                                            : u"background: red; color: white"_s);
}

// The amount typed rules: it is kept as it is and the percentage is derived from it. The flag then
// protects it from the percentage box, usually the next one left.
void Tf_AlteraVenda::DescontoValorExit()
{
    if (!m_pedido)
        return;
    m_vdesc = finance::forms::DinheiroDaCaixa(DBEdit4);
    DBEdit4->setText(DinheiroExibido(m_vdesc));
    m_pdesc = pedidos::DesbloqueioDoPedido::PercentualDoValor(m_pedido->totpro, m_vdesc);
    DBEdit5->setText(m_pdesc.toString(4, false));
    m_valorDigitado = true;
    atualizarTotal();
}

// After an amount was typed, the first exit from this box only clears the flag. With 10,00 typed
// in DBEdit4, that exit keeps m_vdesc at 10,00 instead of working it out again from a derived
// percentage that may be rounded. The exit after that reads the percentage and recalculates the
// amount.
void Tf_AlteraVenda::DescontoPercentualExit()
{
    if (!m_pedido)
        return;
    if (m_valorDigitado) {
        m_valorDigitado = false;
        return;
    }
    m_pdesc = finance::forms::DinheiroDaCaixa(DBEdit5);
    m_vdesc = pedidos::DesbloqueioDoPedido::ValorDoPercentual(m_pedido->totpro, m_pdesc,
                                                             finance::forms::DinheiroDaCaixa(DBEdit4));
    DBEdit4->setText(DinheiroExibido(m_vdesc));
    atualizarTotal();
}

// Uses the order's product total and m_vdesc, so m_vdesc must be updated before the call and an
// order must be open.
void Tf_AlteraVenda::atualizarTotal()
{
    DBEdit6->setText(DinheiroExibido(pedidos::DesbloqueioDoPedido::TotalDaVenda(m_pedido->totpro, m_vdesc)));
}

// Releases the open order. The password is checked first, and a wrong one clears only its own box,
// leaving the order and its edits in place. An error from the rules also keeps everything on
// screen for another try.
void Tf_AlteraVenda::BitBtn1Click()
{
    if (Edit1->text().trimmed().isEmpty() || !m_pedido)
        return;
    const QString usuario = m_contexto.UsuarioAtual().CDUSU();
    try {
        shell::Autenticador autenticador(m_contexto.DM().Conexao(), m_contexto.Tentativas());
        if (!autenticador.ValidarUsuario(usuario, Edit2->text().trimmed())) {
            MensagemOK(u"\rSenha não confere!"_s);
            Edit2->clear();
            Edit2->setFocus();
            return;
        }
        pedidos::AlteracaoDoDesbloqueio a;
        a.cdcli = DBEdit1->text().trimmed().toLongLong();
        a.cdven = DBEdit10->text().trimmed().toLongLong();
        a.cdfpg = DBEdit7->text().trimmed().toLongLong();
        a.cdtpg = DBEdit8->text().trimmed().toLongLong();
        // The discounts come from the members and not from the boxes, whose text is formatted for
        // display.
        a.vdesc = m_vdesc;
        a.pdesc = m_pdesc;
        a.obs = DBEdit9->text().trimmed();
        a.nrpedcli = DBEdit11->text().trimmed();
        a.tpent = rbImediata->isChecked() ? u"I"_s : rbEntregar->isChecked() ? u"E"_s : rbVemBuscar->isChecked() ? u"V"_s : QString();
        // The credit figures go as the text on the labels, so the release receives what the user
        // was looking at. With "Avaliar resultados" unticked when the panel was filled, that means
        // "0,00" for the amounts due, overdue and in returned cheques, and an empty longest delay;
        // the limit is still the real one.
        a.limite = lbLimite->text();
        a.aVencer = lbAVencer->text();
        a.vencidos = lbVencidos->text();
        a.maiorAtraso = lbAtraso->text();
        a.chequesDevolvidos = lbChequesDev->text();
        regras().Concluir(*m_pedido, a, usuario);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // Copied because limpar() resets m_pedido, and the reprint below still needs the order's
    // number and company. The screen is cleared before the reprint, so a failure there cannot
    // leave a released order open for a second "Concluir".
    const pedidos::PedidoADesbloquear p = *m_pedido;
    limpar();
    try {
        m_contexto.Dialogos().SegundaViaPed(int(p.nrven), int(p.cdemp));
    } catch (const Error &e) {
        // The release is done; only its reprint failed.
        MensagemDoErro(e);
    }
    Edit1->setFocus();
}

// The calculator reports back by text: an empty answer needs no message, and anything else is
// shown to the user.
void Tf_AlteraVenda::CalculadoraClick()
{
    const QString mensagem = Calculadora().Abrir();
    if (!mensagem.isEmpty())
        MensagemOK(mensagem);
}

} // namespace vx::sales
