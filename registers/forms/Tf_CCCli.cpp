/*
 * Keeps the customer account screens: a tabbed window that lists a customer's movements, city
 * balances and the movements of a period, and a modal dialog that edits one movement. Clicks and
 * focus moves fetch rows through a ContasDeClientes into a member list, and a grid is filled from
 * it in the same order. The handlers then use the grid's current row as an index into that list,
 * so list and grid must change together. Reports are built from the lists already loaded, not from
 * a new query. Errors thrown while loading, saving or printing are caught in the handlers and
 * shown as messages.
 */
#include "registers/forms/Tf_CCCli.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/report/RelatorioNaHome.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/DialogService.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "registers/forms/Controles.h"
#include "registers/forms/TF_ListasDeClientes.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// Writes one cell, replacing what was there; the grid takes ownership of the new item. An invalid
// `cor`, the default, leaves the grid's own text colour, so callers can pass QColor() for rows
// without a special colour.
void celula(QTableWidget *g, int linha, int coluna, const QString &texto, const QColor &cor = {}, bool direita = false)
{
    auto *item = new QTableWidgetItem(texto);
    if (cor.isValid())
        item->setForeground(cor);
    if (direita)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->setItem(linha, coluna, item);
}

// The label starts empty; its text comes later from the load methods. `dono` owns it, and `nome`
// must be plain Latin-1.
QLabel *rotulo(QWidget *dono, const char *nome)
{
    auto *l = new QLabel(dono);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

} // namespace

// The movement dialog.

Tf_CCCMnt::Tf_CCCMnt(shell::IContextoDoMenu &contexto, const MovimentoDaConta &movimento, bool podeAlterarData,
                     QWidget *dono)
    : QDialog(dono), m_contexto(contexto), m_movimento(movimento), m_statusAnterior(movimento.status)
{
    setObjectName(u"f_CCCMnt"_s);
    setWindowTitle(u"Manutenção Conta de Clientes"_s);
    auto *teclas = new TeclasDoCadastro(this);
    auto *raiz = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    raiz->addLayout(campos);
    edData = CaixaDoCadastro(this, "edData", 0);
    // With this mask a box left blank still reads as "//", because Qt drops the blanks but keeps
    // the separators. The text must therefore be interpreted as a date and not just tested for
    // being empty.
    edData->setInputMask(u"99/99/9999;_"_s);
    edData->setText(movimento.datapg.date().toString(u"dd/MM/yyyy"_s));
    // Without the right to change the date the box still shows it, and SalvarClick reads it back
    // like any other field.
    edData->setReadOnly(!podeAlterarData);
    teclas->Avancar(edData);
    campos->addRow(u"Data"_s, edData);
    edHistorico = CaixaDoCadastro(this, "edHistorico", 500);
    EmMaiusculas(edHistorico);
    edHistorico->setText(movimento.histo);
    teclas->Avancar(edHistorico);
    campos->addRow(u"Histórico"_s, edHistorico);
    edValor = CaixaDoCadastro(this, "edValor", 20);
    // Every decimal the amount was stored with (two at least): the box saves
    // what it shows, and a change of situation alone must not round it.
    edValor->setText(movimento.valor.isZero() ? QString() : NumeroExibido(movimento.valor, Currency::Decimals, 2));
    teclas->Avancar(edValor);
    ui::TeclasDaTela::de(this).decimal(edValor, u"\rInforme somente números!"_s);
    campos->addRow(u"Valor"_s, edValor);
    // Status "D" checks rbDebito, "B" checks rbBloqueado and anything else falls to rbCredito, so
    // one of the three is checked from the start. SalvarClick relies on the same order when it
    // turns the buttons back into a letter.
    auto *situacao = new QGroupBox(u" Situação "_s, this);
    auto *ls = new QHBoxLayout(situacao);
    rbCredito = new QRadioButton(u"&Crédito"_s, situacao);
    rbBloqueado = new QRadioButton(u"&Bloqueado"_s, situacao);
    rbDebito = new QRadioButton(u"&Débito"_s, situacao);
    for (auto *r : {rbCredito, rbBloqueado, rbDebito})
        ls->addWidget(r);
    rbCredito->setObjectName(u"rbCredito"_s);
    rbBloqueado->setObjectName(u"rbBloqueado"_s);
    rbDebito->setObjectName(u"rbDebito"_s);
    (movimento.status == u"D" ? rbDebito : movimento.status == u"B" ? rbBloqueado : rbCredito)->setChecked(true);
    raiz->addWidget(situacao);
    // Radio buttons exclude each other only among siblings. The separate group box as parent is
    // what lets the commission choice stand beside the situation choice without unchecking it.
    auto *comissao = new QGroupBox(u" Gerar Comissão "_s, this);
    auto *lc = new QHBoxLayout(comissao);
    rbSim = new QRadioButton(u"&Sim"_s, comissao);
    rbNao = new QRadioButton(u"&Não"_s, comissao);
    lc->addWidget(rbSim);
    lc->addWidget(rbNao);
    rbSim->setObjectName(u"rbSim"_s);
    rbNao->setObjectName(u"rbNao"_s);
    // Enter moves on from the situation and the commission as from the fields.
    ui::TeclasDaTela::de(this).enterAvanca({rbCredito, rbBloqueado, rbDebito, rbSim, rbNao});
    (movimento.geracom == u"N" ? rbNao : rbSim)->setChecked(true);
    raiz->addWidget(comissao);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btSalvar = BotaoDaBarra(this, botoes, "btSalvar", u"Salvar"_s);
    btFechar = BotaoDaBarra(this, botoes, "btFechar", u"Fechar"_s);
    connect(btSalvar, &QPushButton::clicked, this, &Tf_CCCMnt::SalvarClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
}

// Runs while this is still a complete Tf_CCCMnt; the child widgets are destroyed only afterwards,
// by the base class.
Tf_CCCMnt::~Tf_CCCMnt()
{
    DesligarDoFormulario(this);
}

// Reads the boxes into a copy, checks the rights, asks for confirmation, saves and then prints if
// the kind of movement calls for it. The dialog closes as accepted only when all of this went
// through; an Error or a refused confirmation leaves it open with the typed text in place.
void Tf_CCCMnt::SalvarClick()
{
    // Read once, so that the rights check, the save and the printed document agree on the day even
    // if midnight passes while the question is open.
    const QDate hoje = m_contexto.Relogio().today();
    // m_movimento stays as it was until Salvar returns, so a refused or failed attempt leaves
    // nothing half edited behind.
    MovimentoDaConta m = m_movimento;
    try {
        // Two different failures: text that is no date is reported by DataDaCaixa with the given
        // prefix, while a blank box comes back as an empty result and is refused here.
        const auto data = DataDaCaixa(edData, u"Data inválida: "_s);
        if (!data)
            throw Error(u"Informe a data do lançamento!"_s);
        // An unchanged day keeps the QDateTime the dialog was given, with its time. A newly typed
        // day starts at midnight: 05/03/2024 becomes 05/03/2024 00:00.
        m.datapg = *data == m_movimento.datapg.date() ? m_movimento.datapg : QDateTime(*data, QTime(0, 0));
        m.histo = edHistorico->text();
        m.valor = ValorDaCaixa(edValor, u"Valor"_s);
        m.status = rbDebito->isChecked() ? u"D"_s : rbBloqueado->isChecked() ? u"B"_s : u"C"_s;
        m.geracom = rbNao->isChecked() ? u"N"_s : u"S"_s;
        m.codusu = m_contexto.UsuarioAtual().CDUSU();
        ContasDeClientes contas(m_contexto.DM().Conexao(), m_contexto.Direitos());
        // Done before the question, so the user is not asked to confirm something that is then
        // refused. No result is looked at here: a refusal stops the save by throwing. The status
        // the dialog opened with goes along, because the change from one status to another matters
        // and not only the new one.
        contas.ConferirDireitos(m, m_statusAnterior, hoje);
        if (MensagemSimNao(u"Confirma Lançamento?"_s) != 1)
            return;
        // A movement without a positive nrlan counts as new. This is settled before the save, so
        // the choice to print does not depend on what the save does to `m`.
        const bool novo = m.nrlan <= 0;
        numdoccre = contas.Salvar(m, m_statusAnterior, hoje);
        m_movimento = m;
        // The printout follows the commit: a failed print never undoes the movement.
        if (ContasDeClientes::ImprimeDocumento(novo, m.status)) {
            const QStringList linhas =
                contas.DocumentoDeCredito(numdoccre, m_contexto.Sessao().empresa, m_contexto.UsuarioAtual().CDUSU(), hoje);
            m_contexto.Dialogos().Imprimir(linhas, u"Documento de Crédito: "_s + QString::number(numdoccre));
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    accept();
}

// The window.

Tf_CCCli::Tf_CCCli(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"f_CCCli"_s);
    setWindowTitle(u"Controle de Saldos de Clientes"_s);
    // Must exist before the boxes below, which register their key handling with it as they are
    // created.
    m_teclas = new TeclasDoCadastro(this);
    auto *raiz = new QVBoxLayout(this);
    pgc = new QTabWidget(this);
    raiz->addWidget(pgc);

    auto *movimento = new QWidget(pgc);
    auto *lm = new QVBoxLayout(movimento);
    auto *topo = new QHBoxLayout;
    lm->addLayout(topo);
    topo->addWidget(new QLabel(u"Empresa Cad:"_s, movimento));
    cbEmpresa = new QComboBox(movimento);
    cbEmpresa->setObjectName(u"cbEmpresa"_s);
    topo->addWidget(cbEmpresa);
    topo->addWidget(new QLabel(u"Cliente:"_s, movimento));
    edCliente = CaixaDoCadastro(movimento, "edCliente", 9);
    m_teclas->SomenteNumeros(edCliente);
    topo->addWidget(edCliente);
    btF2 = new QPushButton(u"F2"_s, movimento);
    btF2->setObjectName(u"btF2"_s);
    // Push buttons in a QDialog are auto-default, so Enter in a field could otherwise press this
    // one and open the lookup.
    btF2->setAutoDefault(false);
    ui::TeclasDaTela::de(this).enterPassa({btF2});
    topo->addWidget(btF2);
    lbNome = rotulo(movimento, "lbNome");
    topo->addWidget(lbNome, 1);
    grdMovimento = GradeDoCadastro(movimento, "grdMovimento", {u"Data"_s, u"Usuário"_s, u"Histórico"_s, u"Valor"_s, u"Comissão"_s});
    lm->addWidget(grdMovimento, 1);
    auto *totais = new QFormLayout;
    lm->addLayout(totais);
    lbCredito = rotulo(movimento, "lbCredito");
    lbDebito = rotulo(movimento, "lbDebito");
    lbBloqueado = rotulo(movimento, "lbBloqueado");
    lbSaldo = rotulo(movimento, "lbSaldo");
    lbComComissao = rotulo(movimento, "lbComComissao");
    lbSemComissao = rotulo(movimento, "lbSemComissao");
    totais->addRow(u"Crédito"_s, lbCredito);
    totais->addRow(u"Débito"_s, lbDebito);
    totais->addRow(u"Bloqueado"_s, lbBloqueado);
    totais->addRow(u"Saldo"_s, lbSaldo);
    totais->addRow(u"Com Comissão"_s, lbComComissao);
    totais->addRow(u"Sem Comissão"_s, lbSemComissao);
    auto *bm = new QHBoxLayout;
    lm->addLayout(bm);
    btIncluir = BotaoDaBarra(movimento, bm, "btIncluir", u"Incluir"_s);
    btAlterar = BotaoDaBarra(movimento, bm, "btAlterar", u"Alterar"_s);
    btExcluir = BotaoDaBarra(movimento, bm, "btExcluir", u"Excluir"_s);
    btExtrato = BotaoDaBarra(movimento, bm, "btExtrato", u"Extrato"_s);
    pgc->addTab(movimento, u"Movimento"_s);

    auto *geral = new QWidget(pgc);
    auto *lg = new QVBoxLayout(geral);
    auto *fg = new QHBoxLayout;
    lg->addLayout(fg);
    fg->addWidget(new QLabel(u"Cidade"_s, geral));
    cbCidade = new QComboBox(geral);
    cbCidade->setObjectName(u"cbCidade"_s);
    fg->addWidget(cbCidade, 1);
    btOkGeral = BotaoDaBarra(geral, fg, "btOkGeral", u"OK"_s);
    grdGeral = GradeDoCadastro(geral, "grdGeral", {u"Código"_s, u"Nome"_s, u"DDD"_s, u"Fone"_s, u"Saldo"_s});
    // Lets eventFilter handle letters and Enter in this grid.
    grdGeral->installEventFilter(this);
    lg->addWidget(grdGeral, 1);
    auto *rg = new QHBoxLayout;
    lg->addLayout(rg);
    lbClientes = rotulo(geral, "lbClientes");
    lbSaldoGeral = rotulo(geral, "lbSaldoGeral");
    rg->addWidget(lbClientes);
    rg->addWidget(lbSaldoGeral);
    btImprimirGeral = BotaoDaBarra(geral, rg, "btImprimirGeral", u"Imprimir"_s);
    pgc->addTab(geral, u"Consulta Geral"_s);

    auto *creditos = new QWidget(pgc);
    auto *lc = new QVBoxLayout(creditos);
    auto *fc = new QHBoxLayout;
    lc->addLayout(fc);
    fc->addWidget(new QLabel(u"Período"_s, creditos));
    edInicio = CaixaDoCadastro(creditos, "edInicio", 0);
    edFim = CaixaDoCadastro(creditos, "edFim", 0);
    for (QLineEdit *e : {edInicio, edFim}) {
        e->setInputMask(u"99/99/9999;_"_s);
        m_teclas->Avancar(e);
        fc->addWidget(e);
    }
    fc->addWidget(new QLabel(u"Usuario"_s, creditos));
    cbUsuario = new QComboBox(creditos);
    cbUsuario->setObjectName(u"cbUsuario"_s);
    fc->addWidget(cbUsuario);
    fc->addWidget(new QLabel(u"D/C"_s, creditos));
    cbDC = new QComboBox(creditos);
    cbDC->setObjectName(u"cbDC"_s);
    // The first, empty entry stands for no choice; the current text goes into the filter's status
    // as it is.
    cbDC->addItems({QString(), u"D"_s, u"C"_s});
    fc->addWidget(cbDC);
    btOkCreditos = BotaoDaBarra(creditos, fc, "btOkCreditos", u"OK"_s);
    grdCreditos = GradeDoCadastro(creditos, "grdCreditos",
                        {u"Código"_s, u"Razão Social"_s, u"Data"_s, u"Valor"_s, u"ST"_s, u"Usuário"_s, u"Histórico"_s});
    lc->addWidget(grdCreditos, 1);
    auto *bc = new QHBoxLayout;
    lc->addLayout(bc);
    btImprimirCreditos = BotaoDaBarra(creditos, bc, "btImprimirCreditos", u"Imprimir"_s);
    btExcel = BotaoDaBarra(creditos, bc, "btExcel", u"Excel"_s);
    pgc->addTab(creditos, u"Créditos Gerados"_s);

    connect(btIncluir, &QPushButton::clicked, this, &Tf_CCCli::IncluirClick);
    connect(btAlterar, &QPushButton::clicked, this, &Tf_CCCli::AlterarClick);
    connect(btExcluir, &QPushButton::clicked, this, &Tf_CCCli::ExcluirClick);
    connect(btExtrato, &QPushButton::clicked, this, &Tf_CCCli::ExtratoClick);
    connect(btOkGeral, &QPushButton::clicked, this, &Tf_CCCli::ConsultaGeralClick);
    connect(btImprimirGeral, &QPushButton::clicked, this, &Tf_CCCli::ImprimirGeralClick);
    connect(btOkCreditos, &QPushButton::clicked, this, &Tf_CCCli::CreditosClick);
    connect(btImprimirCreditos, &QPushButton::clicked, this, &Tf_CCCli::ImprimirCreditosClick);
    connect(btExcel, &QPushButton::clicked, this, &Tf_CCCli::ExcelClick);
    // Entering and leaving the code are its focus moves (see eventFilter).
    edCliente->installEventFilter(this);
    // Shared by the F2 key and the button. An empty result means that nothing was chosen, and the
    // field keeps its code. After a choice CodigoExit is called directly, because the focus
    // returning from the lookup window is ignored by eventFilter and would not load the customer.
    const auto consulta = [this] {
        const QString codigo = ConsultarCodigoNaTabela(
            m_contexto, u"t_cli"_s,
            {u"decli"_s, u"fantcli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s, u"estcli"_s, u"cnpj_cpfcli"_s,
             u"insc_rgcli"_s, u"fonecli"_s, u"faxcli"_s, u"cdcli"_s},
            {u"Nome"_s, u"Fantasia"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"CNPJ/CPF"_s, u"I.E/RG"_s,
             u"Fone"_s, u"Fax"_s, u"Código"_s},
            u"cdcli"_s);
        if (!codigo.isEmpty()) {
            edCliente->setText(codigo);
            CodigoExit();
        }
    };
    m_teclas->AoF2(edCliente, consulta);
    connect(btF2, &QPushButton::clicked, this, consulta);
    resize(760, 520);
}

// This window filters the events of edCliente and grdGeral, which outlive this body: they are its
// children and are destroyed later by the base class.
Tf_CCCli::~Tf_CCCli()
{
    DesligarDoFormulario(this);
}

// Builds a new object for each use from the current connection and rights; the window holds on to
// none of them.
ContasDeClientes Tf_CCCli::contas()
{
    return ContasDeClientes(m_contexto.DM().Conexao(), m_contexto.Direitos());
}

// Relies on the combo text being the bare company number: "3" gives 3, while an empty or
// non-numeric text gives 0. carregar treats 0 as no company and runs no query.
int Tf_CCCli::empresa() const
{
    return cbEmpresa->currentText().trimmed().toInt();
}

// The lists are loaded on the first opening and not in the constructor, so a failure can be shown
// over a visible window.
void Tf_CCCli::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!ui::AberturaDaJanela(evento) || !m_primeiraVez)
        return;
    // The combos are filled by appending, so a second pass would double their entries. Cleared
    // before the loading starts, the flag also means that a failed load is not repeated on a later
    // show.
    m_primeiraVez = false;
    try {
        Session &s = m_contexto.DM().Conexao();
        PreencherEmpresas(cbEmpresa, s);
        const QStringList cidades = contas().CidadesComMovimento();
        cbCidade->addItem(QString());
        cbCidade->addItems(cidades);
        cbUsuario->addItem(QString());
        cbUsuario->addItems(contas().UsuariosAtivos());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // This part runs even when a list failed to load, so the period still opens on today and the
    // right to include is still applied.
    const QString hoje = m_contexto.Relogio().today().toString(u"dd/MM/yyyy"_s);
    edInicio->setText(hoje);
    edFim->setText(hoje);
    btIncluir->setEnabled(m_contexto.Direitos().possui(DireitosDaConta::Incluir));
    CodigoEnter();
    edCliente->setFocus();
}

// Turns focus moves of the customer code into CodigoEnter and CodigoExit, and gives the balance
// grid a jump by letter and an Enter that opens the row's account.
bool Tf_CCCli::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edCliente && (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut)) {
        // Leaving always loads, the code changed or not (an unchanged code
        // would otherwise leave the list it cleared on entering empty); a
        // window opening over this one, or this one coming back (the lookup,
        // a message), is no visit of the field.
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) {
            if (evento->type() == QEvent::FocusIn)
                CodigoEnter();
            else
                CodigoExit();
        }
    }
    if (objeto == grdGeral && evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        const QString t = k->text();
        // Selects the first name starting with the typed letter, ignoring case: "m" stops at the
        // first "Maria" or "MARCOS". The key is consumed even without a match, which keeps the
        // grid's own keyboard search from moving the row. Accented letters are not ASCII and go on
        // to the grid.
        if (t.size() == 1 && t[0].isLetter() && t[0].unicode() < 128) {
            for (int i = 0; i < int(m_saldos.size()); ++i)
                if (m_saldos[i].nome.startsWith(t, Qt::CaseInsensitive)) {
                    grdGeral->selectRow(i);
                    break;
                }
            return true;
        }
        // Accepts the main and the keypad Enter. The row is checked against m_saldos because it is
        // used as an index into it; on an empty grid currentRow is -1 and the key passes on.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && grdGeral->currentRow() >= 0
            && grdGeral->currentRow() < m_saldos.size()) {
            const SaldoDoCliente &s = m_saldos[grdGeral->currentRow()];
            // The row's account: its customer under its own company.
            if (const int i = cbEmpresa->findData(s.empcli); i >= 0)
                cbEmpresa->setCurrentIndex(i);
            // Setting the text does not load anything, and the focus was on the other tab, so
            // CodigoExit is called by hand. The company has to be set before it, since the load
            // reads both. Returning true then keeps Enter from reaching the dialog, where it could
            // press a default button.
            edCliente->setText(QString::number(s.cdcli));
            pgc->setCurrentIndex(0);
            CodigoExit();
            grdMovimento->setFocus();
            return true;
        }
    }
    // Focus events of the code field also end here: they are only observed, and the line edit must
    // still receive them to show its cursor and selection.
    return QDialog::eventFilter(objeto, evento);
}

// Empties the list together with the grid, so that no row of the previous customer can be changed,
// deleted or printed while a code is being typed.
void Tf_CCCli::CodigoEnter()
{
    m_movimentos.clear();
    grdMovimento->setRowCount(0);
    for (QLabel *l : {lbCredito, lbDebito, lbBloqueado, lbSaldo})
        l->setText(u"0,00"_s);
}

// A blank code clears the movements and shows the notice instead of querying; any other text goes
// to carregar.
void Tf_CCCli::CodigoExit()
{
    if (edCliente->text().trimmed().isEmpty()) {
        lbNome->setText(u"<Nenhum Cliente selecionado!>"_s);
        CodigoEnter();
        return;
    }
    carregar();
}

// Reloads name, movements and totals for the code and company now on screen. It serves both
// leaving the field and returning from the movement dialog.
void Tf_CCCli::carregar()
{
    const int cdcli = edCliente->text().trimmed().toInt();
    try {
        if (empresa() <= 0) {
            lbNome->clear();
            CodigoEnter();
            return;
        }
        lbNome->setText(contas().NomeDoCliente(cdcli, empresa()));
        // If this throws, the assignment never happens: the list keeps its old rows, and so does
        // the grid, because the method returns before touching it. The two stay in step.
        m_movimentos = contas().Movimentos(cdcli, empresa());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    grdMovimento->setRowCount(int(m_movimentos.size()));
    for (int i = 0; i < int(m_movimentos.size()); ++i) {
        const MovimentoDaConta &m = m_movimentos[i];
        // Debits are red and blocked amounts grey; the invalid colour for the rest makes celula
        // keep the default.
        const QColor cor = m.status == u"D" ? QColor(Qt::red) : m.status == u"B" ? QColor(0x80, 0x80, 0x80) : QColor();
        celula(grdMovimento, i, 0, m.datapg.toString(u"dd/MM/yyyy"_s), cor);
        celula(grdMovimento, i, 1, m.codusu, cor);
        celula(grdMovimento, i, 2, m.histo, cor);
        celula(grdMovimento, i, 3, DinheiroExibido(m.valor), cor, true);
        celula(grdMovimento, i, 4, m.geracom, cor);
    }
    // Gives Alterar and Excluir, which work on the current row, something to act on right after a
    // load.
    if (!m_movimentos.isEmpty())
        grdMovimento->selectRow(0);
    mostrarTotais();
}

// Sums the rows in memory without a query, so the list must already be up to date when this is
// called.
void Tf_CCCli::mostrarTotais()
{
    const TotaisDaConta t = TotalizarConta(m_movimentos);
    lbCredito->setText(DinheiroExibido(t.credito));
    lbDebito->setText(DinheiroExibido(t.debito));
    lbBloqueado->setText(DinheiroExibido(t.bloqueado));
    lbSaldo->setText(DinheiroExibido(t.saldo));
    lbComComissao->setText(DinheiroExibido(t.comComissao));
    lbSemComissao->setText(DinheiroExibido(t.semComissao));
}

// Opens the dialog modally on a copy of the movement. Whether the date may be edited is decided
// here, from the user's rights.
void Tf_CCCli::abrirManutencao(const MovimentoDaConta &m)
{
    Tf_CCCMnt dialogo(m_contexto, m, m_contexto.Direitos().possui(DireitosDaConta::AlterarData), this);
    dialogo.numdoccre = m.nrlan;
    dialogo.exec();
    // Reloads whatever the dialog's result was: when the print fails after the save, the user can
    // only leave by closing, yet the movement is already stored.
    carregar();
}

void Tf_CCCli::IncluirClick()
{
    if (edCliente->text().trimmed().isEmpty()) {
        MensagemOK(u"Selecione o Cliente para inserção!"_s);
        edCliente->setFocus();
        return;
    }
    MovimentoDaConta m;
    m.cdcli = edCliente->text().trimmed().toInt();
    // The two companies differ: empcli is the one the customer is registered under, chosen in the
    // combo, and cdemp is the one the user is working in.
    m.empcli = empresa();
    m.cdemp = m_contexto.EmpresaAtual().CDEMP();
    m.codusu = m_contexto.UsuarioAtual().CDUSU();
    m.datapg = QDateTime(m_contexto.Relogio().today(), QTime(0, 0));
    abrirManutencao(m);
}

void Tf_CCCli::AlterarClick()
{
    if (edCliente->text().trimmed().isEmpty()) {
        MensagemOK(u"Selecione o Cliente para alteração!"_s);
        edCliente->setFocus();
        return;
    }
    const int linha = grdMovimento->currentRow();
    if (linha < 0 || linha >= m_movimentos.size()) {
        MensagemOK(u"Nenhum registro para alteração!"_s);
        edCliente->setFocus();
        return;
    }
    // A copy, so edits that are given up never reach the list. User and date are replaced by the
    // current ones, which means that the dialog opens on today and not on the stored date, and a
    // user without the date right saves with today's.
    MovimentoDaConta m = m_movimentos[linha];
    m.codusu = m_contexto.UsuarioAtual().CDUSU();
    m.datapg = QDateTime(m_contexto.Relogio().today(), QTime(0, 0));
    abrirManutencao(m);
}

void Tf_CCCli::ExcluirClick()
{
    const int linha = grdMovimento->currentRow();
    if (linha < 0 || linha >= m_movimentos.size()) {
        MensagemOK(u"Nenhum registro encontrado!"_s);
        edCliente->setFocus();
        return;
    }
    if (MensagemSimNao(u"Confirma Exclusão"_s) != 1)
        return;
    try {
        // A movement is identified by its number together with its company. The stored row goes
        // first: if that fails, list and grid are left untouched.
        contas().Excluir(m_movimentos[linha].nrlan, m_movimentos[linha].cdemp);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // Both removals use the same index, so later rows move up equally: after deleting row 2, the
    // old row 3 is row 2 in the list and in the grid.
    m_movimentos.removeAt(linha);
    grdMovimento->removeRow(linha);
    mostrarTotais();
}

// Prints the movements already on screen, headed by the name label, so a customer must have been
// loaded before.
void Tf_CCCli::ExtratoClick()
{
    if (edCliente->text().trimmed().isEmpty()) {
        MensagemOK(u"É necessário informar o Cliente!"_s);
        edCliente->setFocus();
        return;
    }
    if (m_movimentos.isEmpty()) {
        MensagemOK(u"Nenhum registro encontrado!"_s);
        return;
    }
    try {
        // The statement previews as "Relatorio.pdf" of the home, in the desktop's viewer.
        const auto doc = ExtratoDaConta(lbNome->text(), m_movimentos, m_contexto.Relogio().now())->build();
        // The path is kept so that the message can say where the report is when no viewer opens
        // it.
        const QString arquivo = report::GravarRelatorioNaHome(doc);
        if (!DialogService::current().openExternally(arquivo))
            MensagemOK(u"O relatório foi gravado em %1, mas não foi possível abri-lo."_s.arg(arquivo));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Replaces m_saldos and the grid for the chosen city; a failed query leaves both as they were. The
// footer total is added up while the rows are written.
void Tf_CCCli::ConsultaGeralClick()
{
    try {
        m_saldos = contas().ConsultaGeral(cbCidade->currentText());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    grdGeral->setRowCount(int(m_saldos.size()));
    Currency total;
    for (int i = 0; i < int(m_saldos.size()); ++i) {
        const SaldoDoCliente &s = m_saldos[i];
        celula(grdGeral, i, 0, QString::number(s.cdcli));
        celula(grdGeral, i, 1, s.nome);
        celula(grdGeral, i, 2, s.ddd);
        celula(grdGeral, i, 3, s.fone);
        celula(grdGeral, i, 4, DinheiroExibido(s.saldo), {}, true);
        total += s.saldo;
    }
    // The Brazilian locale is fixed, so 1234 customers read "1.234" on any system.
    lbClientes->setText(u"Clientes: "_s + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(int(m_saldos.size())));
    lbSaldoGeral->setText(u"Saldo -> "_s + DinheiroExibido(total));
}

// Reports the balances of the last successful query, even if another city has been picked in the
// combo since.
void Tf_CCCli::ImprimirGeralClick()
{
    try {
        const auto doc = RelatorioDeSaldos(m_saldos, m_contexto.Relogio().now())->build();
        m_contexto.Dialogos().Visualizar(doc, u"Relatório Geral de Pedidos"_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_CCCli::CreditosClick()
{
    FiltroDosCreditos f;
    try {
        // Unlike in the movement dialog, a blank date is accepted and goes into the filter as a
        // null QDate; only text that is no date stops the query.
        f.inicio = DataDaCaixa(edInicio, u"Data inicial inválida: "_s).value_or(QDate());
        f.fim = DataDaCaixa(edFim, u"Data final inválida: "_s).value_or(QDate());
        f.usuario = cbUsuario->currentText();
        f.status = cbDC->currentText();
        m_creditos = contas().CreditosGerados(f);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // Stored only after the query succeeded, so m_filtro always describes the rows in m_creditos,
    // and the printed report cannot show a period the user typed but did not run.
    m_filtro = f;
    grdCreditos->setRowCount(int(m_creditos.size()));
    for (int i = 0; i < int(m_creditos.size()); ++i) {
        const CreditoGerado &c = m_creditos[i];
        celula(grdCreditos, i, 0, QString::number(c.cdcli));
        celula(grdCreditos, i, 1, c.decli);
        celula(grdCreditos, i, 2, c.datapg.toString(u"dd/MM/yyyy"_s));
        celula(grdCreditos, i, 3, DinheiroExibido(c.valor), {}, true);
        celula(grdCreditos, i, 4, c.status);
        celula(grdCreditos, i, 5, c.codusu);
        celula(grdCreditos, i, 6, c.histo);
    }
}

void Tf_CCCli::ImprimirCreditosClick()
{
    try {
        const auto doc =
            RelatorioDosCreditos(m_creditos, m_filtro, m_contexto.Sessao().empresa, m_contexto.Relogio().now())->build();
        m_contexto.Dialogos().Visualizar(doc, u"Relatório Geral de Pedidos"_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Exports what the grid shows, so dates and amounts go out as formatted text and not as raw
// values.
void Tf_CCCli::ExcelClick()
{
    // The model lives on the stack and owns its items, so it is gone, with all of them, when this
    // method returns.
    QStandardItemModel modelo(0, grdCreditos->columnCount());
    for (int c = 0; c < grdCreditos->columnCount(); ++c)
        modelo.setHorizontalHeaderItem(c, new QStandardItem(grdCreditos->horizontalHeaderItem(c)->text()));
    for (int r = 0; r < grdCreditos->rowCount(); ++r) {
        QList<QStandardItem *> linha;
        // A cell that was never filled has no item; it becomes an empty text so that the following
        // columns keep their place.
        for (int c = 0; c < grdCreditos->columnCount(); ++c)
            linha << new QStandardItem(grdCreditos->item(r, c) ? grdCreditos->item(r, c)->text() : QString());
        modelo.appendRow(linha);
    }
    // Names every column, in grid order, so none is left out of the export.
    QList<int> colunas;
    for (int c = 0; c < grdCreditos->columnCount(); ++c)
        colunas << c;
    m_contexto.Dialogos().ExportarDados(modelo, colunas);
}

} // namespace vx::registers
