/*
 * Runs the exchange of products in two steps. Tf_troca collects returned and taken lines through a
 * trocas::ListaDaTroca, which holds the lines and applies the rules; the grids are redrawn from it
 * after each change. Concluding opens Tf_FinalizaTroca, which asks for customer, payment, seller
 * and delivery, and reads lines, order number and discounts back from the exchange screen through
 * its reference. It then records the exchange with trocas::GravarTroca, prints the note and
 * accepts, and that acceptance closes the exchange screen too. The discounts live in the text
 * boxes themselves, so the totals must be recalculated after an edit.
 */
#include "sales/forms/Tf_troca.h"

#include "core/ui/ControlesNomeados.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TStyles.h"
#include "core/ui/TeclasDaTela.h"
#include "sales/cash/ListasDasVendas.h"

#include "sales/forms/ComunsDaExpedicao.h"
#include "sales/forms/TF_SepaMnt.h"
#include "sales/forms/Tf_relatorio.h"
#include "sales/orders/exchange/TiposDaTroca.h"
#include "sales/orders/printouts/SegundaViaTroca.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/ImpressaoDeTexto.h"
#include "core/shell/LiberacaoDeSupervisor.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/SystemInfo.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "registers/customers/FormatarValorEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QCompleter>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

using finance::forms::Botao;
using finance::forms::Caixa;
using finance::forms::DinheiroDaCaixa;

namespace {

// Appends without clearing, so the caller can put one entry first and add the rest after it, as
// the type box does. The code travels as the item's data and is what currentData() gives back on
// recording; the text is for reading.
void encherCombo(QComboBox *c, const QList<ItemDaLista> &itens)
{
    for (const ItemDaLista &i : itens)
        c->addItem(TextoComCodigo(i, u"-"_s), i.codigo);
}

// Builds an empty grid owned by `dono`, read-only and selecting one whole row at a time. A grid
// that allows editing must set its own triggers afterwards, as DBGrid1 does.
QTableWidget *grade(QWidget *dono, const char *nome, const QStringList &titulos)
{
    auto *g = new QTableWidget(0, int(titulos.size()), dono);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

} // namespace

// ---- the finalisation ----

Tf_FinalizaTroca::Tf_FinalizaTroca(shell::IContextoDoMenu &contexto, Tf_troca &troca, QWidget *parent)
    : QDialog(parent), m_contexto(contexto), m_troca(troca)
{
    setObjectName(u"Tf_FinalizaTroca"_s);
    setWindowTitle(u"Dados do Cliente"_s);
    edcli = Caixa(this, "edcli", 80);
    obs = Caixa(this, "obs");
    finance::forms::MaiusculasAoDigitar(obs);
    lbcont = new QLabel(u"80"_s, this);
    cbcond = new QComboBox(this);
    cbcond->setObjectName(u"cbcond"_s);
    cbtipo = new QComboBox(this);
    cbtipo->setObjectName(u"cbtipo"_s);
    cdven = Caixa(this, "cdven", 60);
    stven = new QLabel(this);
    edsenha = Caixa(this, "edsenha", 120);
    MascararSenha(edsenha);
    rbEntregar = new QRadioButton(u"Entregar"_s, this);
    rbEntregar->setObjectName(u"rbEntregar"_s);
    rbImediata = new QRadioButton(u"Imediata"_s, this);
    rbImediata->setObjectName(u"rbImediata"_s);
    rbVemBuscar = new QRadioButton(u"Vem Buscar"_s, this);
    rbVemBuscar->setObjectName(u"rbVemBuscar"_s);
    rbEntregar->setChecked(true);
    BitBtn1 = Botao(this, "BitBtn1", u"&Confirmar"_s);
    BitBtn3 = Botao(this, "BitBtn3", u"&Voltar"_s);
    SpeedButton1 = Botao(this, "SpeedButton1", u"F2"_s);
    SpeedButton2 = Botao(this, "SpeedButton2", u"F2"_s);
    // Without focus on click, the box beside the button keeps its focus, so pressing the button
    // does not fire that box's editingFinished and its validation before the search opens.
    for (QPushButton *b : {SpeedButton1, SpeedButton2})
        b->setFocusPolicy(Qt::NoFocus);
    cbempcad = new QComboBox(this);
    cbempcad->setObjectName(u"cbempcad"_s);

    auto *f = new QFormLayout;
    auto *c = new QHBoxLayout;
    c->addWidget(edcli);
    c->addWidget(SpeedButton1);
    c->addStretch();
    c->addWidget(new QLabel(u"Empresa Cad:"_s, this));
    c->addWidget(cbempcad);
    f->addRow(u"Cliente"_s, c);
    auto *o = new QHBoxLayout;
    o->addWidget(obs, 1);
    o->addWidget(new QLabel(u"Máximo:"_s, this));
    o->addWidget(lbcont);
    f->addRow(u"OBS"_s, o);
    f->addRow(u"Pagamento"_s, cbcond);
    f->addRow(u"Tipo"_s, cbtipo);
    auto *v = new QHBoxLayout;
    v->addWidget(cdven);
    v->addWidget(SpeedButton2);
    v->addWidget(stven, 1);
    f->addRow(u"Vendedor"_s, v);
    f->addRow(u"Senha"_s, edsenha);
    auto *sep = new QGroupBox(u"Separação"_s, this);
    auto *sl = new QHBoxLayout(sep);
    // Adding the buttons to this layout makes the group box their parent. Radio buttons exclude
    // one another among siblings, so another delivery choice has to go in the same box to take
    // part.
    for (QRadioButton *r : {rbEntregar, rbImediata, rbVemBuscar})
        sl->addWidget(r);
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(BitBtn1);
    b->addWidget(BitBtn3);
    auto *l = new QVBoxLayout(this);
    l->addLayout(f);
    l->addWidget(sep);
    l->addLayout(b);

    // The header keeps 80 characters: a longer text, typed or pasted, is told and cut.
    connect(obs, &QLineEdit::textChanged, this, [this] {
        // setText fires textChanged again. The inner call finds 80 characters, skips this branch
        // and updates the counter, so the cut does not loop. With 95 characters pasted, the first
        // 80 stay and the counter shows 0.
        if (obs->text().size() > 80) {
            obs->setText(obs->text().left(80));
            MensagemOK(u"O tamanho máximo da observação foi atingido!"_s);
        }
        lbcont->setText(QString::number(80 - obs->text().size()));
    });
    connect(cdven, &QLineEdit::editingFinished, this, &Tf_FinalizaTroca::cdvenExit);
    connect(edcli, &QLineEdit::editingFinished, this, &Tf_FinalizaTroca::edcliExit);
    connect(SpeedButton1, &QPushButton::clicked, this, &Tf_FinalizaTroca::ConsultarCliente);
    connect(SpeedButton2, &QPushButton::clicked, this, &Tf_FinalizaTroca::ConsultarVendedor);
    edcli->installEventFilter(this);
    cdven->installEventFilter(this);
    connect(BitBtn1, &QPushButton::clicked, this, &Tf_FinalizaTroca::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    // Enter moves on anywhere in the dialog, the lists and choices included.
    ui::TeclasDaTela::de(this).enterAvanca(
        {edcli, cbempcad, obs, cbcond, cbtipo, cdven, edsenha, rbEntregar, rbImediata, rbVemBuscar});

    // The lists are filled before cbcond's change signal is connected, so filling them does not
    // run CarregarTipos. A database error is told and the dialog still opens, with whatever had
    // been loaded by then.
    try {
        const ListasDasVendas listas(m_contexto.DM().Conexao());
        for (int e : listas.Empresas())
            cbempcad->addItem(QString::number(e));
        encherCombo(cbcond, listas.CondicoesComNome());
        // The difference uses the discounts as they stand in the exchange screen's boxes when this
        // dialog is built. That dialog is modal by default use, and a new one is built for each
        // conclusion, so a changed discount is picked up the next time.
        const trocas::Lados lados = m_troca.lista().lados();
        const Currency d = lados.diferenca(m_troca.descontoSaida(), m_troca.descontoEntrada());
        const qint64 permuta = m_contexto.ConfigAtual().CODPGSCOM();
        // Nothing to pay: the exchange-and-return type comes first.
        if (d <= Currency() && permuta > 0)
            if (const std::optional<DadosDoTipo> t = listas.Tipo(int(permuta)))
                encherCombo(cbtipo, {ItemDaLista{permuta, t->detpg}});
        encherCombo(cbtipo, listas.TiposAtivos(d <= Currency() ? int(permuta) : -1));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    if (m_contexto.ConfigAtual().ENTREGAPADRAO().trimmed().toUpper() == u"IMEDIATA")
        rbImediata->setChecked(true);
    // A condition chosen with something to pay narrows the types at once;
    // entering the type box narrows them too.
    connect(cbcond, &QComboBox::currentIndexChanged, this, [this] {
        // The difference is taken again at each change of condition. At zero or below, the types
        // loaded by the constructor stay as they are, with the exchange type first, until the type
        // box itself gets the focus.
        const trocas::Lados lados = m_troca.lista().lados();
        if (lados.diferenca(m_troca.descontoSaida(), m_troca.descontoEntrada()) > Currency())
            CarregarTipos();
    });
    cbtipo->installEventFilter(this);
}

Tf_FinalizaTroca::~Tf_FinalizaTroca()
{
    // A box that loses the focus as the dialog goes calls no handler of it.
    finance::forms::DesligarCaixas(this);
}

// Rebuilds the payment types for the chosen condition. It runs when the condition changes with
// something to pay and whenever the type box gets the focus.
void Tf_FinalizaTroca::CarregarTipos()
{
    try {
        const std::optional<QList<trocas::TipoDePagamento>> tipos =
            trocas::TiposDaCondicao(m_contexto.DM().Conexao(), cbcond->currentData().toLongLong(),
                                    cbtipo->currentData().toLongLong(), m_contexto.ConfigAtual().CODPGSALDO());
        // No value means there is nothing to narrow: the box keeps its entries and its choice.
        // This is different from an empty list, which would clear the box.
        if (!tipos)
            return;
        cbtipo->clear();
        // The code is padded to three digits in the text, so type 7 named "X" reads "007-X", while
        // the item's data keeps the plain number 7 that is recorded.
        for (const trocas::TipoDePagamento &t : *tipos)
            cbtipo->addItem(u"%1-%2"_s.arg(t.cdtpg, 3, 10, QLatin1Char('0')).arg(t.detpg), t.cdtpg);
        cbtipo->setCurrentIndex(0);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Checks the customer when the box is left and shows the name in the window's caption. An empty
// box is let through here, because BitBtn1Click demands the customer later; an unknown code brings
// the focus back and leaves the caption as it was.
void Tf_FinalizaTroca::edcliExit()
{
    const QString codigo = edcli->text().trimmed();
    if (codigo.isEmpty())
        return;
    try {
        const std::optional<DadosDoCliente> cliente =
            ListasDasVendas(m_contexto.DM().Conexao()).ClientePorCodigo(codigo.toInt());
        if (!cliente) {
            MensagemOK(u"Cliente Inválido!"_s);
            edcli->setFocus();
            return;
        }
        // The caption names the customer, as the voucher does.
        setWindowTitle(cliente->decli);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Shows the seller's name beside the code. The name is cleared for an empty or unknown code, so
// the label does not keep naming the previous seller next to a different code.
void Tf_FinalizaTroca::cdvenExit()
{
    const QString codigo = cdven->text().trimmed();
    if (codigo.isEmpty()) {
        stven->clear();
        return;
    }
    try {
        const std::optional<DadosDoVendedor> v = ListasDasVendas(m_contexto.DM().Conexao()).Vendedor(codigo.toInt());
        if (!v) {
            stven->clear();
            MensagemOK(u"Código Inválido!"_s);
            cdven->setFocus();
            return;
        }
        stven->setText(v->deven);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_FinalizaTroca::ConsultarCliente()
{
    shell::PedidoDeConsulta c;
    c.campos = {u"decli"_s, u"cnpj_cpfcli"_s, u"insc_rgcli"_s, u"cdcli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s};
    c.titulos = {u"Nome/razão"_s, u"CNPJ/CPF"_s, u"I.E/RG"_s, u"Código"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s};
    c.tabela = u"t_cli"_s;
    c.campoRetorno = u"cdcli"_s;
    const shell::ResultadoDaConsulta escolha = m_contexto.Dialogos().Consultar(c);
    if (!escolha.escolhido())
        return;
    // setText does not emit editingFinished, so the check is called by hand; otherwise the caption
    // would not follow the customer picked in the search. A cancelled search has already returned
    // and left the box untouched.
    edcli->setText(escolha.valor.trimmed());
    edcli->setFocus();
    edcliExit();
}

void Tf_FinalizaTroca::ConsultarVendedor()
{
    shell::PedidoDeConsulta c;
    c.campos = {u"deven"_s, u"cdven"_s};
    c.titulos = {u"Nome"_s, u"Código"_s};
    c.tabela = u"t_vende"_s;
    c.campoRetorno = u"cdven"_s;
    const shell::ResultadoDaConsulta escolha = m_contexto.Dialogos().Consultar(c);
    if (!escolha.escolhido())
        return;
    // As with the customer, text set by code emits no editingFinished, so cdvenExit is called
    // directly to show the chosen seller's name.
    cdven->setText(escolha.valor.trimmed());
    cdven->setFocus();
    cdvenExit();
}

bool Tf_FinalizaTroca::eventFilter(QObject *objeto, QEvent *evento)
{
    // There is no return here: the combo box must still receive its own FocusIn after the types
    // are reloaded. F2 below is different, being consumed once the search has run.
    if (objeto == cbtipo && evento->type() == QEvent::FocusIn)
        CarregarTipos();
    if ((objeto == edcli || objeto == cdven) && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F2) {
        if (objeto == edcli)
            ConsultarCliente();
        else
            ConsultarVendedor();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// Confirms the exchange in a fixed order: question, required boxes, seller's password, gathering,
// recording, printing. Each failure before the recording returns with the dialog open and the
// typing kept, apart from a wrong password, which is cleared.
void Tf_FinalizaTroca::BitBtn1Click()
{
    if (MensagemSimNao(u"\r*** Confirma Troca? ***"_s) != 1)
        return;
    if (edcli->text().trimmed().isEmpty()) {
        MensagemOK(u"Informar o cliente!"_s);
        return;
    }
    if (cdven->text().trimmed().isEmpty()) {
        MensagemOK(u"Defina o vendedor!"_s);
        cdven->setFocus();
        return;
    }
    Session &s = m_contexto.DM().Conexao();
    const qint64 vendedor = cdven->text().trimmed().toLongLong();
    try {
        // The password is checked before anything is gathered or written. A database error during
        // the check ends the confirmation just as a wrong password does, so an exchange is not
        // recorded without this check having passed.
        if (!TF_SepaMnt::SenhaDoVendedor(s, &m_contexto.Tentativas())(int(vendedor), edsenha->text())) {
            MensagemOK(u"Senha Inválida!"_s);
            edsenha->clear();
            edsenha->setFocus();
            return;
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    trocas::TrocaParaGravar t;
    try {
        const TT_EMP &emp = m_contexto.EmpresaAtual();
        t.empresa = emp.CDEMP();
        t.cdcli = edcli->text().trimmed().toLongLong();
        const ListasDasVendas listas(s);
        // The customer is read again because the check on leaving the box merely warns and returns
        // the focus; it does not stop a later confirmation. This read also supplies the customer's
        // company and the name that go into the record.
        const std::optional<DadosDoCliente> cliente = listas.ClientePorCodigo(int(t.cdcli));
        if (!cliente) {
            MensagemOK(u"Cliente Inválido!"_s);
            edcli->setFocus();
            return;
        }
        t.empcli = cliente->cdemp;
        t.nomeNoCaixa = cliente->decli;
        // A seller that is not found leaves the commission fields at the defaults of
        // TrocaParaGravar; the seller's code is recorded in either case.
        if (const std::optional<DadosDoVendedor> v = listas.Vendedor(int(vendedor))) {
            t.tipoComissao = v->tipoDeComissao;
            t.pcomven = Currency::fromVariant(v->comissao);
        }
        t.cdven = vendedor;
        t.cdfpg = cbcond->currentData().toLongLong();
        t.cdtpg = cbtipo->currentData().toLongLong();
        t.tpent = rbImediata->isChecked() ? u"I"_s : rbVemBuscar->isChecked() ? u"V"_s : u"E"_s;
        t.obs = obs->text().trimmed().left(80);
        // Two references to the source order are recorded: the order the list has open, and the
        // order number as typed in the exchange screen. They are separate values, and the second
        // can be blank.
        t.pedidoOrigem = m_troca.lista().pedido();
        t.nrpedcli = m_troca.numeroDoPedido();
        t.usuario = m_contexto.Sessao().usuario;
        t.hostname = NomeDoComputador();
        t.ip = IpLocal();
        // The login day of the status bar (today when the session has none).
        t.dataDeTrabalho = m_contexto.Sessao().dataDeTrabalho;
        t.custoper = emp.CUSTOPER();
        t.tribfed = emp.IMPSTVEN();
        t.piscofins = emp.PISCOFINS();
        t.descontoSaida = m_troca.descontoSaida();
        t.descontoEntrada = m_troca.descontoEntrada();
        t.linhas = m_troca.lista().linhas();
        // The number given by the recording is kept in a member, so it outlives this method. The
        // printing below uses it for the note and for the print title.
        pedido = trocas::GravarTroca(s, t, m_contexto.Relogio()).nrven;
    } catch (const Error &e) {
        // A header not written says so (with the writer's text under it);
        // a row not written gives the writer's message, then the row's.
        MensagemDoErro(e);
        if (e.message() != trocas::ErroAoGravarACabecalho)
            MensagemOK(u"Erro ao Gravar Item da Troca!"_s);
        // Nothing is printed and the dialog stays open with its boxes filled, so the user can
        // correct something and confirm again.
        return;
    }
    // Printed after the commit: a printer problem leaves the exchange recorded.
    try {
        // Just the start of the mode is compared: "MODO GRÁFICO" has exactly 12 characters, so
        // text after it does not matter. A mode matching neither branch prints nothing, and the
        // exchange is still accepted.
        const QString modo = shell::ImpressaoMatricial::ModoDeImpressao();
        if (modo.left(12) == u"MODO GRÁFICO"_s) {
            // The shared print form's exchange note, first copy.
            Tf_relatorio(m_contexto).ImprimirTroca(1, int(pedido));
        } else if (modo.startsWith(u"MODO TEXTO 80 cols"_s)) {
            impressos::ComprovanteDaTroca c{pedido,
                                            int(t.empresa),
                                            t.tpent == u"I" ? u"Imediata"_s : t.tpent == u"V" ? u"Vem Buscar"_s : u"Entregar"_s,
                                            t.nrpedcli,
                                            t.descontoEntrada,
                                            t.descontoSaida,
                                            m_contexto.Relogio().now().date()};
            m_contexto.Dialogos().Imprimir(impressos::LinhasDaTrocaGravada(s, c), u"Troca nr. "_s + QString::number(pedido));
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // Reached after a printing error too. The exchange is already recorded by then, and leaving
    // the dialog open would let a second confirmation record it again.
    accept();
}

// ---- the exchange screen ----

Tf_troca::Tf_troca(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"Tf_troca"_s);
    setWindowTitle(u"Troca de Produtos"_s);
    // The rules are read from the configuration and the user's rights once, when the screen opens,
    // and handed to the list. The list is created before the signals are connected because the
    // handlers, CalculaTotais among them, use it without testing for null.
    trocas::ListaDaTroca::Regras r;
    r.empresa = contexto.EmpresaAtual().CDEMP();
    r.trocaPorPedido = contexto.ConfigAtual().TROCPORPED().trimmed() == u"S";
    r.abaixoDoMinimo = contexto.Direitos().possui(u"Pedido Vendas - Abaixo prço mínimo");
    m_lista = std::make_unique<trocas::ListaDaTroca>(contexto.DM().Conexao(), r);

    numdoc = Caixa(this, "numdoc", 80);
    SpeedButton2 = Botao(this, "SpeedButton2", u"Devolver todos"_s);
    SpeedButton2->setToolTip(u"Devolver todos"_s);
    DBGrid2 = grade(this, "DBGrid2", {u"ST"_s, u"CÓDIGO"_s, u"DESCRIÇÃO"_s, u"QTDE"_s, u"PREÇO"_s, u"DEP"_s});
    tipo = new QComboBox(this);
    tipo->setObjectName(u"tipo"_s);
    tipo->addItems({u"Entrada"_s, u"Saída"_s});
    cdemp = Caixa(this, "cdemp", 50);
    EdtCodigo = Caixa(this, "EdtCodigo", 80);
    SpeedButton1 = Botao(this, "SpeedButton1", u"F2"_s);
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    edtQuantidade = Caixa(this, "edtQuantidade", 80);
    edtPreco = Caixa(this, "edtPreco", 80);
    BitBtn1 = Botao(this, "BitBtn1", u"+"_s);
    lbcusto = new QLabel(u"0,00"_s, this);
    lbcusto->setObjectName(u"lbcusto"_s);
    DBGrid1 = grade(this, "DBGrid1", {u"TIPO"_s, u"DEP"_s, u"CÓDIGO"_s, u"DESCRIÇÃO"_s, u"QTDE"_s, u"PREÇO"_s, u"TOTAL"_s});
    // Makes the five total boxes alike, starting at "0,00". The discounts are the editable ones;
    // the two side totals and the difference are written by CalculaTotais and are read-only.
    const auto total = [this](const char *nome, bool editavel) {
        QLineEdit *e = Caixa(this, nome, 90);
        e->setReadOnly(!editavel);
        e->setText(u"0,00"_s);
        return e;
    };
    edtotEnt = total("edtotEnt", false);
    desc_e = total("desc_e", true);
    edtotsai = total("edtotsai", false);
    desc_s = total("desc_s", true);
    edTotDif = total("edTotDif", false);
    BitBtn3 = Botao(this, "BitBtn3", u"-"_s);
    BitBtn4 = Botao(this, "BitBtn4", u"&Concluir"_s);
    BitBtn2 = Botao(this, "BitBtn2", u"&Fechar"_s);

    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(u"PEDIDO:"_s, this));
    topo->addWidget(numdoc);
    topo->addWidget(SpeedButton2);
    topo->addStretch();
    auto *entrada = new QHBoxLayout;
    for (const auto &[rotulo, w] : QList<QPair<QString, QWidget *>>{{u"TIPO:"_s, tipo},
                                                                   {u"EMP:"_s, cdemp},
                                                                   {u"CÓDIGO:"_s, EdtCodigo},
                                                                   {u"QUANTIDADE:"_s, edtQuantidade},
                                                                   {u"PREÇO:"_s, edtPreco}}) {
        auto *r = new QLabel(rotulo, this);
        // The label of the warehouse box is kept because clicking it adds the row. It has to be
        // set before the event filters are installed at the end of the constructor.
        if (w == cdemp)
            lbEmp = r;
        entrada->addWidget(r);
        entrada->addWidget(w);
        if (w == EdtCodigo)
            entrada->addWidget(SpeedButton1);
    }
    entrada->addWidget(BitBtn1);
    entrada->addWidget(new QLabel(u"Custo:"_s, this));
    entrada->addWidget(lbcusto);
    auto *totais = new QHBoxLayout;
    for (const auto &[rotulo, w] : QList<QPair<QString, QWidget *>>{{u"Entrada"_s, edtotEnt},
                                                                   {u"Desconto"_s, desc_e},
                                                                   {u"Saída"_s, edtotsai},
                                                                   {u"Desconto"_s, desc_s},
                                                                   {u"Receber"_s, edTotDif}}) {
        totais->addWidget(new QLabel(rotulo, this));
        totais->addWidget(w);
    }
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn3);
    botoes->addStretch();
    botoes->addWidget(new QLabel(u"Finalizar (F4)"_s, this));
    botoes->addWidget(BitBtn4);
    botoes->addWidget(BitBtn2);
    // The theme's background, the totals and buttons on a panel of its
    // secondary colour (white captions there), the lists' titles styled.
    AplicarFundoDoTema(this, contexto);
    QFrame *rodape = ui::controles::faixa(this, "pnRodape", contexto.EstiloAtual().SecondaryColor);
    QPalette claro = rodape->palette();
    claro.setColor(QPalette::WindowText, Qt::white);
    rodape->setPalette(claro);
    auto *baixo = new QVBoxLayout(rodape);
    baixo->addLayout(totais);
    baixo->addLayout(botoes);
    auto *l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addWidget(DBGrid2);
    l->addLayout(entrada);
    l->addWidget(DBGrid1, 1);
    l->addWidget(rodape);
    AplicaEstiloNasGrades(this);

    connect(EdtCodigo, &QLineEdit::editingFinished, this, &Tf_troca::EdtCodigoExit);
    connect(BitBtn1, &QPushButton::clicked, this, &Tf_troca::BitBtn1Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &Tf_troca::PesquisarProduto);
    connect(BitBtn3, &QPushButton::clicked, this, &Tf_troca::BitBtn3Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &Tf_troca::SpeedButton2Click);
    connect(BitBtn4, &QPushButton::clicked, this, &Tf_troca::BitBtn4Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(desc_e, &QLineEdit::editingFinished, this, &Tf_troca::CalculaTotais);
    connect(desc_s, &QLineEdit::editingFinished, this, &Tf_troca::CalculaTotais);
    // Enter walks the entry fields and the totals, from the difference to
    // "Concluir". The codes take digits only; quantity and price take a
    // point as typed (it is a thousands mark there); in the discounts and
    // the exit total a point is the comma.
    const QString soNumeros = u"\nInforme somente números!"_s;
    ui::TeclasDaTela::de(this)
        .enterAvanca({numdoc, tipo, cdemp, EdtCodigo, edtQuantidade, edtPreco, edtotEnt, desc_e, edtotsai, desc_s})
        .enterFaz(edTotDif,
                  [this] {
                      BitBtn4->setFocus(Qt::TabFocusReason);
                      return false;
                  })
        .somenteDigitos(numdoc, soNumeros)
        .somenteDigitos(cdemp, soNumeros)
        .somenteDigitos(EdtCodigo, soNumeros)
        .somenteDigitos(edtQuantidade, soNumeros, u",."_s)
        .somenteDigitos(edtPreco, soNumeros, u",."_s)
        .decimal(desc_e)
        .decimal(edtotsai)
        .decimal(desc_s)
        // Enter on a line of the source order or of the list brings it into
        // the entry fields, starting at the type.
        .enterFaz(DBGrid2,
                  [this] {
                      SelecionaItemDoPedido();
                      return false;
                  })
        .enterFaz(DBGrid1, [this] {
            CarregarLinha();
            return false;
        });
    // The finalisation and the note editor are called through these two members instead of
    // directly. Replacing one changes how BitBtn4Click or ObservarLinha asks the user without
    // touching their own steps.
    finalizar = [](Tf_FinalizaTroca &d) { return d.exec(); };
    observacao = [this](const QString &atual) { return SerieDoItemNoDialogo(this, 5, atual, 260); };
    // Price and warehouse are edited in the list itself.
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // cellChanged is emitted for changes made by code as well as by the user, so mostrarLista
    // raises m_preenchendo while it writes and celulaAlterada ignores those calls.
    connect(DBGrid1, &QTableWidget::cellChanged, this, &Tf_troca::celulaAlterada);
    connect(cdemp, &QLineEdit::editingFinished, this, &Tf_troca::cdempExit);
    // The model starts empty and is refilled by cdempEnter. Unfiltered completion shows the whole
    // list whatever has been typed, which suits a list of allowed warehouses better than matching
    // by prefix.
    m_depositos = new QStringListModel(this);
    auto *sugestoes = new QCompleter(m_depositos, this);
    sugestoes->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    cdemp->setCompleter(sugestoes);
    connect(edtQuantidade, &QLineEdit::editingFinished, this, &Tf_troca::edtQuantidadeExit);
    connect(edtPreco, &QLineEdit::editingFinished, this,
            [this] { edtPreco->setText(registers::FormatarValorEdit(edtPreco->text())); });
    for (QWidget *w : std::initializer_list<QWidget *>{DBGrid1, numdoc, cdemp, EdtCodigo, edtQuantidade, edtPreco, tipo,
                                                       BitBtn1, lbEmp, edtotEnt, desc_e, edtotsai, desc_s, edTotDif})
        w->installEventFilter(this);
    cdemp->setText(QString::number(contexto.EmpresaAtual().CDEMP()));
}

Tf_troca::~Tf_troca()
{
    // This must happen in the destructor's body. Members such as m_lista are destroyed after it,
    // but the child boxes go later still, with the base class; a box losing the focus then would
    // otherwise call a handler that uses the destroyed list.
    finance::forms::DesligarCaixas(this);
}

// Reads the box at each call and keeps no copy, so the finalisation sees what the screen shows at
// that moment.
Currency Tf_troca::descontoEntrada() const
{
    return DinheiroDaCaixa(desc_e);
}

Currency Tf_troca::descontoSaida() const
{
    return DinheiroDaCaixa(desc_s);
}

QString Tf_troca::numeroDoPedido() const
{
    return numdoc->text().trimmed();
}

// Opens the typed order in the list and shows its items with the quantity still left to return. It
// runs from the event filter when the order box loses the focus, not from editingFinished.
void Tf_troca::numdocExit()
{
    bool semPedido = false;
    try {
        m_lista->AbrirPedido(numdoc->text());
        // Set after AbrirPedido on purpose: if that call throws, the flag stays false and the
        // focus just returned to the order box is not moved on to the type. The grid is refilled
        // either way with the items the list holds.
        semPedido = numdoc->text().trimmed().isEmpty();
    } catch (const Error &e) {
        MensagemDoErro(e);
        numdoc->setFocus();
    }
    const QList<trocas::ItemDoPedidoDeOrigem> &itens = m_lista->itensDoPedido();
    DBGrid2->setRowCount(int(itens.size()));
    for (int r = 0; r < itens.size(); ++r) {
        const trocas::ItemDoPedidoDeOrigem &i = itens.at(r);
        const QStringList c{QString(), QString::number(i.cditem), i.deitem, i.restante.toString(2),
                            i.preco.toString(2), QString::number(i.cdemp)};
        for (int k = 0; k < c.size(); ++k)
            DBGrid2->setItem(r, k, new QTableWidgetItem(c.at(k)));
    }
    // A store that asks for requisitions in its sales and sees its
    // distribution centre keeps the warehouse chosen; any other takes the
    // logged company.
    const TT_EMP &emp = m_contexto.EmpresaAtual();
    // All three conditions are needed to keep the warehouse. With REPLICASN "N", REQVENDASN "S"
    // and VERCD "S" the typed one stays; change any one of them and the box goes back to the
    // logged company. Case and outer spaces do not matter.
    const bool manterDeposito = emp.REPLICASN().trimmed().toUpper() != u"S"
                                && m_contexto.ConfigAtual().REQVENDASN().trimmed().toUpper() == u"S"
                                && emp.VERCD().trimmed().toUpper() == u"S";
    if (!manterDeposito)
        cdemp->setText(QString::number(emp.CDEMP()));
    tipo->setCurrentIndex(0);
    // An exchange without a source order has no items to pick: the typing
    // starts at the row's type.
    if (semPedido)
        tipo->setFocus(Qt::TabFocusReason);
}

// Completes the entry from the item's code: checks that it exists, writes the suggested price for
// the current type, and fills the quantity with 1,00 if blank. An empty or zero code does nothing.
// The price is overwritten at each run, while a typed quantity is kept.
void Tf_troca::EdtCodigoExit()
{
    const qint64 cditem = EdtCodigo->text().trimmed().toLongLong();
    if (cditem <= 0)
        return;
    try {
        if (!ListasDasVendas(m_contexto.DM().Conexao()).ItemPorCodigo(cditem)) {
            EdtCodigo->setFocus();
            MensagemOK(u"Item inválido!!!"_s);
            return;
        }
        // The price is written without thousands marks. It depends on the type chosen at this
        // moment, and changing the type later does not run this method by itself.
        edtPreco->setText(m_lista->PrecoSugerido(tipo->currentText(), cditem).toString(2, false));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    if (edtQuantidade->text().trimmed().isEmpty())
        edtQuantidade->setText(u"1,00"_s);
}

// Adds the typed row to the list. The result tells BitBtn4Click whether it may go on: true also
// when there was no code to add, false when the row was refused or an error occurred, with the
// message already shown.
bool Tf_troca::BitBtn1Click()
{
    if (EdtCodigo->text().trimmed().isEmpty()) {
        limparEntrada();
        return true;
    }
    QStringList avisos;
    // Code and side are copied now because limparEntrada empties the boxes before the added row is
    // looked up further down.
    const qint64 cditem = EdtCodigo->text().trimmed().toLongLong();
    const bool devolvida = tipo->currentText().startsWith(u'E');
    try {
        avisos = m_lista->Adicionar(tipo->currentText(), cdemp->text().trimmed().toLongLong(), cditem,
                                    DinheiroDaCaixa(edtQuantidade), DinheiroDaCaixa(edtPreco));
    } catch (const trocas::RecusaDaLinha &e) {
        // The typing goes back to the field the refusal is about.
        using Campo = trocas::RecusaDaLinha::Campo;
        // The order matters: clearing comes first, so that the price sent with the refusal is not
        // wiped, and the focus is set last because limparEntrada moves it to the type.
        if (e.limpar())
            limparEntrada();
        if (e.preco())
            edtPreco->setText(e.preco()->toString(2));
        const QHash<Campo, QWidget *> campos{{Campo::Tipo, tipo},
                                             {Campo::Codigo, EdtCodigo},
                                             {Campo::Quantidade, edtQuantidade},
                                             {Campo::Preco, edtPreco},
                                             {Campo::Pedido, numdoc}};
        campos.value(e.campo())->setFocus();
        MensagemDoErro(e);
        return false;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
    limparEntrada();
    mostrarLista();
    // The row posted is the current one ("-" takes it out, "D" notes it).
    const QList<trocas::LinhaDaTroca> &linhas = m_lista->linhas();
    // The side is compared as well as the code, since the same item can be returned and taken in
    // one exchange. If several rows match, the last one becomes current. qMax covers a grid with
    // no current cell, whose column is -1.
    for (int r = 0; r < linhas.size(); ++r)
        if (linhas.at(r).cditem == cditem && linhas.at(r).devolvida() == devolvida)
            DBGrid1->setCurrentCell(r, qMax(0, DBGrid1->currentColumn()));
    // Warnings do not undo the addition. They come after the redraw, so the user reads them with
    // the new row already on the screen.
    for (const QString &a : avisos)
        MensagemOK(a);
    return true;
}

void Tf_troca::limparEntrada()
{
    EdtCodigo->clear();
    edtQuantidade->clear();
    edtPreco->clear();
    tipo->setFocus();
}

void Tf_troca::BitBtn3Click()
{
    // The grid's row number is used directly as the index into the list. This holds because
    // mostrarLista writes line r in row r and sorting is not turned on for the grid; sorting it
    // would make this remove another line.
    m_lista->Remover(DBGrid1->currentRow());
    mostrarLista();
}

void Tf_troca::SpeedButton2Click()
{
    if (MensagemSimNao(u"Confirma a devolução de todos os itens?"_s) != 1)
        return;
    QStringList avisos;
    try {
        // After an error the grid is still redrawn below, so it shows the list as the call left
        // it, and there are no warnings to tell.
        avisos = m_lista->DevolverTodos();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    mostrarLista();
    // The typing goes on in the list, at its first row.
    if (DBGrid1->rowCount() > 0)
        DBGrid1->setCurrentCell(0, 0);
    DBGrid1->setFocus();
    for (const QString &a : avisos)
        MensagemOK(a);
}

// Redraws the whole list and then the totals, so a method that changes the list has just this to
// call. Existing cells are reused and rows beyond the new count are dropped.
void Tf_troca::mostrarLista()
{
    const QList<trocas::LinhaDaTroca> &linhas = m_lista->linhas();
    // Setting text, flags or colour each reports a cell change. Without this flag every cell
    // written here would return through celulaAlterada and be taken for a user's edit. It is
    // lowered again before the totals, which do not touch the grid.
    m_preenchendo = true;
    DBGrid1->setRowCount(int(linhas.size()));
    for (int r = 0; r < linhas.size(); ++r) {
        const trocas::LinhaDaTroca &l = linhas.at(r);
        const QStringList c{l.tipo, QString::number(l.cdemp), QString::number(l.cditem), l.deitem, l.qtde.toString(2),
                            l.preco.toString(2), l.total().toString(2)};
        for (int k = 0; k < c.size(); ++k) {
            // A cell edited in place keeps its item: its change may be the one being handled.
            QTableWidgetItem *item = DBGrid1->item(r, k);
            if (!item) {
                item = new QTableWidgetItem;
                DBGrid1->setItem(r, k, item);
            }
            item->setText(c.at(k));
            // Columns 1 (warehouse) and 5 (price) are the editable ones, and celulaAlterada
            // accepts the same two. The column order, these flags and that test have to change
            // together.
            item->setFlags(k == 1 || k == 5 ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable
                                            : Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            item->setForeground(l.devolvida() ? QColor(Qt::black) : QColor(Qt::darkBlue));
        }
    }
    m_preenchendo = false;
    CalculaTotais();
}

// Takes a warehouse or price edited in the grid to the list. The list decides whether to accept
// it, and the final redraw shows its answer, so a refused value does not stay on the screen.
void Tf_troca::celulaAlterada(int linha, int coluna)
{
    if (m_preenchendo || linha < 0 || linha >= m_lista->linhas().size() || (coluna != 1 && coluna != 5))
        return;
    const trocas::LinhaDaTroca &l = m_lista->linhas().at(linha);
    try {
        if (coluna == 1) {
            bool ok = false;
            const qint64 dep = DBGrid1->item(linha, 1)->text().trimmed().toLongLong(&ok);
            // Text that is not a number goes to the list as warehouse 0, leaving the refusal to
            // the list's own rule. The line's price is passed unchanged, because Alterar takes
            // both values together.
            m_lista->Alterar(linha, l.preco, ok ? dep : 0);
        } else {
            // A point typed without a comma is the decimal comma, as in the
            // system's other lists: "2.5" is two and a half, not 25; "1.234,5" groups.
            QString digitado = DBGrid1->item(linha, 5)->text().trimmed();
            if (!digitado.contains(u','))
                digitado.replace(u'.', u',');
            // Text that cannot be read and negative prices are refused here, before the list is
            // called. Zero passes this test, so any rule about a zero price belongs to the list.
            const std::optional<Currency> preco = Currency::parse(digitado);
            if (!preco || *preco < Currency())
                throw Error(u"Valor inválido: \"%1\"."_s.arg(DBGrid1->item(linha, 5)->text().trimmed()));
            m_lista->Alterar(linha, *preco, l.cdemp);
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // The row as the list holds it: the new value, or the old one after a refusal.
    mostrarLista();
}

// Copies a line of the list into the entry fields and leaves the line where it is. Since setText
// emits no editingFinished, the line's own price is shown at first; leaving the code box
// afterwards writes the suggested one.
void Tf_troca::CarregarLinha()
{
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= m_lista->linhas().size())
        return;
    const trocas::LinhaDaTroca &l = m_lista->linhas().at(r);
    tipo->setCurrentIndex(l.devolvida() ? 0 : 1);
    cdemp->setText(QString::number(l.cdemp));
    EdtCodigo->setText(QString::number(l.cditem));
    edtQuantidade->setText(l.qtde.toString(2, false));
    edtPreco->setText(l.preco.toString(2, false));
    tipo->setFocus();
}

void Tf_troca::SelecionaItemDoPedido()
{
    // Only a line of the order typed: the list may hold an earlier order's.
    const int r = DBGrid2->currentRow();
    const QList<trocas::ItemDoPedidoDeOrigem> &itens = m_lista->itensDoPedido();
    if (numdoc->text().trimmed().isEmpty() || r < 0 || r >= itens.size())
        return;
    const trocas::ItemDoPedidoDeOrigem &i = itens.at(r);
    // The list is told which line of the order was picked by its own record, as an item's code
    // alone would not tell two lines of the same item apart.
    m_lista->EscolherLinhaDoPedido(i.registro);
    tipo->setCurrentIndex(0);
    cdemp->setText(QString::number(i.cdemp));
    edtQuantidade->setText(i.restante.toString(2, false));
    edtPreco->setText(i.preco.toString(2, false));
    EdtCodigo->setText(QString::number(i.cditem));
    // Fills in the suggested price over the line's price when the item is found. The remaining
    // quantity was set beforehand, so it is not replaced by the default 1,00.
    EdtCodigoExit();
    tipo->setFocus(Qt::TabFocusReason);
}

void Tf_troca::ObservarLinha()
{
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= m_lista->linhas().size())
        return;
    const trocas::LinhaDaTroca &l = m_lista->linhas().at(r);
    // The note is kept in two parts and edited as one text. No value means the edit was given up
    // and nothing changes; an empty text is a value, and is passed on to the list.
    const std::optional<QString> texto = observacao(l.obs + l.obs2);
    if (!texto)
        return;
    m_lista->Observar(r, *texto);
    // Moves to the next line so that several can be noted in sequence with the same key; on the
    // last line the selection stays. No redraw is needed, since the grid has no column for the
    // note.
    if (r + 1 < DBGrid1->rowCount())
        DBGrid1->setCurrentCell(r + 1, DBGrid1->currentColumn());
}

void Tf_troca::PesquisarProduto()
{
    shell::PedidoDeConsulta c;
    c.tabela = u"t_itens"_s;
    c.campos = {u"deitem"_s, u"mrcitem"_s, u"Saldo"_s, u"cditem"_s, u"barcodeit"_s};
    c.titulos = {u"Descrição"_s, u"Fabricante"_s, u"Saldo Local"_s, u"Código"_s, u"Codigo de Barras"_s};
    c.campoRetorno = u"cditem"_s;
    c.modoEmpresa = true;
    // The balances of the warehouse of the row being typed.
    c.filtros << shell::FiltroDaConsulta{u"t_saldoit.cdemp"_s, shell::FiltroDaConsulta::Operador::Igual,
                                         cdemp->text().trimmed().toLongLong()};
    const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(c);
    if (r.valor.trimmed().isEmpty())
        return;
    EdtCodigo->setText(r.valor.trimmed());
    EdtCodigoExit();
    edtQuantidade->setFocus();
}

// Checks the warehouse on leaving the box. One the list does not accept is replaced by the logged
// company before the message is shown, so the box is not left with the refused code.
void Tf_troca::cdempExit()
{
    const qint64 dep = cdemp->text().trimmed().toLongLong();
    if (m_lista->EmpresaValida(dep)) {
        lbcusto->setText(u"0,00"_s);
        return;
    }
    cdemp->setText(QString::number(m_contexto.EmpresaAtual().CDEMP()));
    cdemp->setFocus();
    MensagemOK(u"Empresa/Depósito inválido!!!"_s);
}

// Formats the quantity and, for a taken row, compares it with the balance of the chosen warehouse.
// Returned rows bring goods in, so they stop before the balance is read.
void Tf_troca::edtQuantidadeExit()
{
    const qint64 cditem = EdtCodigo->text().trimmed().toLongLong();
    if (cditem <= 0)
        return;
    // The quantity as it will be read: a point is a thousands mark.
    edtQuantidade->setText(registers::FormatarValorEdit(edtQuantidade->text()));
    if (tipo->currentIndex() != 1)
        return;
    try {
        const std::optional<DadosDoItem> item = ListasDasVendas(m_contexto.DM().Conexao()).ItemPorCodigo(cditem);
        const qint64 empitem = item ? item->cdemp : 1;
        const trocas::ListaDaTroca::Saldo saldo =
            m_lista->SaldoDisponivel(cditem, empitem, cdemp->text().trimmed().toLongLong());
        // With 3 available and 5 typed, the quantity becomes 0 and the user is told. Asking for
        // exactly 3 passes, and where a negative balance is allowed the comparison is skipped.
        if (!saldo.podeNegativo && saldo.disponivel < DinheiroDaCaixa(edtQuantidade)) {
            edtQuantidade->setText(u"0"_s);
            MensagemOK(u"Saldo insuficiente!"_s);
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_troca::pintarCaixas(QLineEdit *entrada)
{
    // The box being typed into stands out in the active caption's colour.
    const QColor marcado = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    // All the boxes are repainted each time because no colour is restored when a box loses the
    // focus: this pass is what turns the previous one white again.
    for (QLineEdit *e : {numdoc, cdemp, EdtCodigo, edtQuantidade, edtPreco, edtotEnt, desc_e, edtotsai, desc_s, edTotDif}) {
        QPalette p = e->palette();
        p.setColor(QPalette::Base, e == entrada ? marcado : QColor(Qt::white));
        e->setPalette(p);
    }
}

void Tf_troca::cdempEnter(bool listaAberta)
{
    // The warehouses this row may name, offered as the box is typed into
    // (the list dropped down offers a taken row every company, where no
    // distribution centre is seen); the first (the logged company) is taken.
    try {
        const QList<qint64> depositos = m_lista->Depositos(
            tipo->currentText(), m_contexto.Direitos().possui(u"Troca - Devolver p/ Deposito no mesmo lugar"),
            m_contexto.EmpresaAtual().VERCD().trimmed().toUpper() == u"S", listaAberta);
        QStringList codigos;
        for (qint64 d : depositos)
            codigos << QString::number(d);
        m_depositos->setStringList(codigos);
        // The first warehouse replaces what the box held, on entry and also when the list is
        // dropped down. With no warehouse to offer, the text stays.
        if (!codigos.isEmpty())
            cdemp->setText(codigos.first());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Handles what the signals do not cover: colours, the warehouse list, the click on the label,
// leaving the order box, and the shortcut keys. Focus events go on to the widget after their
// handling; the shortcuts and the label's click stop here.
bool Tf_troca::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusIn)
        if (auto *caixa = qobject_cast<QLineEdit *>(objeto))
            pintarCaixas(caixa);
    if (objeto == cdemp && evento->type() == QEvent::FocusIn)
        cdempEnter();
    // The label "EMP:" adds the row, as "+" does.
    if (objeto == lbEmp && evento->type() == QEvent::MouseButtonRelease) {
        BitBtn1Click();
        return true;
    }
    // Leaving the order number opens it, even when left blank (no source
    // order: the typing goes on at the type); a box or a list opened over
    // the screen is no leaving.
    if (objeto == numdoc && evento->type() == QEvent::FocusOut) {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(evento)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
            numdocExit();
    }
    // From here on the event is known to be a key press, which the cast below depends on. Handling
    // for other kinds of event has to come before this line.
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    auto *k = static_cast<QKeyEvent *>(evento);
    // Down drops the warehouses' list.
    if (objeto == cdemp && k->key() == Qt::Key_Down) {
        cdempEnter(true);
        cdemp->completer()->complete();
        return true;
    }
    if (objeto == DBGrid1) {
        switch (k->key()) {
        case Qt::Key_Delete:
            BitBtn3Click();
            return true;
        case Qt::Key_D:
            ObservarLinha();
            return true;
        // Where F2 is the platform's edit key, the grid would open its cell editor with it. The
        // filter sees the key first, so on the list F2 opens the product search.
        case Qt::Key_F2:
            PesquisarProduto();
            return true;
        case Qt::Key_F4:
            desc_e->setFocus();
            return true;
        default:
            return QDialog::eventFilter(objeto, evento);
        }
    }
    if (k->key() == Qt::Key_F2 && objeto == EdtCodigo) {
        PesquisarProduto();
        return true;
    }
    if (k->key() == Qt::Key_F4) {
        desc_e->setFocus();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// Recalculates both side totals and the difference from the list and the discount boxes. It runs
// after each redraw and when a discount is left; the texts it writes emit no editingFinished, so
// it does not call itself.
void Tf_troca::CalculaTotais()
{
    const trocas::Lados lados = m_lista->lados();
    // The two sides' totals as "0.00": no thousands mark.
    edtotEnt->setText(lados.totent.toString(2, false));
    edtotsai->setText(lados.totsai.toString(2, false));
    for (QLineEdit *d : {desc_e, desc_s}) {
        if (d->text().trimmed().isEmpty())
            d->setText(u"0,00"_s);
        // Each discount is read and written back in one format before the difference is taken, so
        // the difference is worked out from the same figures the user sees. A blank box has become
        // "0,00" by then.
        d->setText(DinheiroDaCaixa(d).toString(2));
    }
    edTotDif->setText(lados.diferenca(descontoSaida(), descontoEntrada()).toString(2));
}

// Concludes the exchange: balances, authorisation or pending entry, redraw, then the finalisation
// dialog. The steps run in this order because each can end the conclusion before any data is asked
// for.
void Tf_troca::BitBtn4Click()
{
    if (!m_contexto.Sessao().RepreSN) {
        try {
            // Balance messages inform the user and the conclusion goes on; an error while checking
            // ends it. A session marked RepreSN skips this check.
            for (const QString &m : m_lista->ConferirSaldos())
                MensagemOK(m);
        } catch (const Error &e) {
            MensagemDoErro(e);
            return;
        }
    }
    const bool comSenha = m_contexto.ConfigAtual().SNHTROC().trimmed() == u"S";
    if (comSenha) {
        shell::PedidoDeLiberacao p;
        p.modo = 7;
        p.titulo = u"Autorização da Troca "_s;
        p.grupoInformado = u"Saldo Autorizado"_s;
        p.esconderInformado = true;
        // A refused authorisation closes the whole exchange screen, and the list goes with it,
        // whereas the other early exits below leave the screen open.
        if (!m_contexto.Dialogos().LiberaDesconto(p).ok) {
            reject();
            return;
        }
    } else if (!EdtCodigo->text().trimmed().isEmpty() && !BitBtn1Click()) {
        // The entry still typed was refused (told, and the typing sent back): no conclusion.
        return;
    }
    // The totals are brought up to date first, because the finalisation's constructor reads the
    // list and the discount boxes to decide which payment types to offer.
    mostrarLista();
    if (m_lista->linhas().isEmpty()) {
        MensagemOK(u"\rDados Vazio!"_s);
        return;
    }
    Tf_FinalizaTroca d(m_contexto, *this, this);
    // Set after construction, so the 80-character counter follows it: the fixed text has 25
    // characters, and with a six-digit order number the counter shows 49. With no order typed, the
    // note starts empty.
    d.obs->setText(numeroDoPedido().isEmpty() ? QString() : u"DEV/TROCA REF. AO PEDIDO:"_s + numeroDoPedido());
    if (m_lista->clienteDoPedido() > 0)
        d.edcli->setText(QString::number(m_lista->clienteDoPedido()));
    // "&Voltar" keeps the list for another try; a recorded exchange closes the screen.
    if (finalizar(d) == QDialog::Accepted)
        accept();
}

} // namespace vx::sales
