/*
 * Collects cheques one at a time into an EntradaDeCheques, which holds the list, the amount to
 * receive and the balance, while the dialog moves text between it and the boxes. The mode given at
 * construction decides which boxes are locked, where the customer and purchase value come from,
 * and what confirming does. Each "+" builds a ChequeRecebido from the boxes, adds it and prepares
 * them for the next one through novaLinha. Callers set the public inputs before the dialog is
 * shown, because opening it already copies them into the boxes.
 */
#include "finance/forms/Tf_IncCheq.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/receivables/ListasDaFinanca.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

// The mode is fixed for the dialog's life, so all locking is done once here. What depends on the
// caller's fields waits for showEvent, since those are assigned only after construction.
Tf_IncCheq::Tf_IncCheq(shell::IContextoDoMenu &contexto, EntradaDeCheques::Modo modo, Currency aReceber,
                       QWidget *parent)
    : QDialog(parent), m_contexto(contexto), m_entrada(modo, aReceber)
{
    setObjectName(u"Tf_IncCheq"_s);
    setWindowTitle(u"Inclusão de Cheques"_s);
    // The boxes hold what their columns hold.
    cdcli = Caixa(this, "cdcli", 9);
    cbempcad = new QComboBox(this);
    cbempcad->setObjectName(u"cbempcad"_s);
    nome = Caixa(this, "nome", 100);
    cgc = Caixa(this, "cgc", 20);
    ddd = Caixa(this, "ddd", 20);
    fone = Caixa(this, "fone", 20);
    banco = Caixa(this, "banco", 4);
    agencia = Caixa(this, "agencia", 20);
    conta = Caixa(this, "conta", 20);
    cheque = Caixa(this, "cheque", 20);
    emis = CaixaDeData(this, "emis");
    vencimento = CaixaDeData(this, "vencimento");
    valor = Caixa(this, "valor");
    pedido = Caixa(this, "pedido", 60);
    codred = Caixa(this, "codred", 9);
    St_ctacred = new QLabel(this);
    St_ctacred->setObjectName(u"St_ctacred"_s);
    DBEdit3 = Caixa(this, "DBEdit3");
    DBEdit4 = Caixa(this, "DBEdit4", 500);
    rbTitulo = new QRadioButton(u"Título"_s, this);
    rbVenda = new QRadioButton(u"Venda"_s, this);
    rbTitulo->setChecked(true);
    Edit1 = Caixa(this, "Edit1");
    Edit1->setReadOnly(true);
    DBGrid1 = Grade(this, "DBGrid1", {u"Cliente"_s, u"Cheque"_s, u"Banco"_s, u"Conta"_s, u"Emissão"_s, u"Valor "_s,
                                      u"Vencto"_s, u"Pedido"_s, u"CodRed"_s});
    BitBtn1 = Botao(this, "BitBtn1", u"+"_s);
    BitBtn3 = Botao(this, "BitBtn3", u"-"_s);
    BitBtn4 = Botao(this, "BitBtn4", u"Confirmar"_s);
    // Nothing can be confirmed while the list is empty: BitBtn1Click enables the button after a
    // cheque is accepted, and BitBtn3Click disables it again when the last one is removed.
    BitBtn4->setEnabled(false);
    BitBtn2 = Botao(this, "BitBtn2", u"Voltar"_s);
    SpeedButton1 = Botao(this, "SpeedButton1", u"F2"_s);
    SpeedButton2 = Botao(this, "SpeedButton2", u"F2"_s);
    const auto comBotao = [this](QLineEdit *caixa, QPushButton *botao) {
        auto *linha = new QHBoxLayout;
        linha->addWidget(caixa);
        linha->addWidget(botao);
        return linha;
    };

    auto *f = new QFormLayout;
    f->addRow(u"Cliente"_s, comBotao(cdcli, SpeedButton1));
    f->addRow(u"Empresa Cad:"_s, cbempcad);
    f->addRow(u"do cheque"_s, nome);
    f->addRow(u"CPF - CNPJ"_s, cgc);
    f->addRow(u"DDD"_s, ddd);
    f->addRow(u"Fones"_s, fone);
    f->addRow(u"Banco"_s, banco);
    f->addRow(u"Agencia"_s, agencia);
    f->addRow(u"Conta"_s, conta);
    f->addRow(u"Cheque"_s, cheque);
    f->addRow(u"Emissão Ch"_s, emis);
    f->addRow(u"Vencto"_s, vencimento);
    f->addRow(u"Valor"_s, valor);
    f->addRow(u"Título/Venda"_s, pedido);
    f->addRow(u"Conta Crédito"_s, comBotao(codred, SpeedButton2));
    f->addRow(QString(), St_ctacred);
    f->addRow(u"Valor da Compra"_s, DBEdit3);
    f->addRow(u"Observações"_s, DBEdit4);
    auto *tipo = new QHBoxLayout;
    tipo->addWidget(rbTitulo);
    tipo->addWidget(rbVenda);
    f->addRow(u"Cheque usado para pagar um(a) ..."_s, tipo);
    f->addRow(u"Valor a Receber:"_s, Edit1);
    auto *b = new QHBoxLayout;
    for (QPushButton *x : {BitBtn1, BitBtn3, BitBtn4, BitBtn2})
        b->addWidget(x);
    auto *l = new QVBoxLayout(this);
    l->addLayout(f);
    l->addWidget(DBGrid1);
    l->addLayout(b);

    connect(BitBtn1, &QPushButton::clicked, this, &Tf_IncCheq::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &Tf_IncCheq::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &Tf_IncCheq::BitBtn4Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tf_IncCheq::BitBtn2Click);
    connect(cdcli, &QLineEdit::editingFinished, this, &Tf_IncCheq::cdcliExit);
    connect(codred, &QLineEdit::editingFinished, this, &Tf_IncCheq::codredExit);
    connect(SpeedButton1, &QPushButton::clicked, this, &Tf_IncCheq::pesquisarCliente);
    connect(SpeedButton2, &QPushButton::clicked, this, &Tf_IncCheq::pesquisarConta);
    F2Pesquisa(cdcli, [this] { pesquisarCliente(); });
    F2Pesquisa(codred, [this] { pesquisarConta(); });
    // The batch's purchase value is its total; the sale's is the counter's.
    if (modo == EntradaDeCheques::Modo::Lote)
        f->setRowVisible(DBEdit3, false);
    // For one title the box stays editable: novaLinha proposes the amount to receive and
    // BitBtn1Click reads back whatever the text then says. For a batch or a sale the text is only
    // shown, and the cheque takes the held amount.
    DBEdit3->setReadOnly(modo == EntradaDeCheques::Modo::Lote || modo == EntradaDeCheques::Modo::Venda);
    // Enter goes on from every field, past the lookup buttons. The value is
    // typed with its comma (a point is refused, not taken for it); one
    // order or title per cheque, so the order takes digits only.
    ui::TeclasDaTela &teclas = ui::TeclasDaTela::de(this)
                                   .enterAvanca({cdcli, cbempcad, nome, cgc, ddd, fone, banco, agencia, conta, cheque,
                                                 emis, vencimento, valor, pedido, codred, DBEdit3, DBEdit4})
                                   .enterPassa({SpeedButton1, SpeedButton2})
                                   .somenteDigitos(valor, u"\rInforme somente números ou a vírgula!"_s, u","_s)
                                   .decimal(DBEdit3);
    // The settlements give the order themselves, read-only.
    if (modo == EntradaDeCheques::Modo::Livre)
        teclas.somenteDigitos(pedido, u"\rInforme somente um Pedido ou Título, para mais de um Pedido ou Título "
                                      "faça um agrupamento!!!"_s);
    // The choice is made before the buttons are locked below, and it is what gives the sale's
    // cheques type "V" in BitBtn1Click.
    if (modo == EntradaDeCheques::Modo::Venda)
        rbVenda->setChecked(true);
    // Outside free entry the customer and the order belong to what is being paid, so the user may
    // not change them here.
    if (modo != EntradaDeCheques::Modo::Livre) {
        rbTitulo->setEnabled(false);
        rbVenda->setEnabled(false);
        pedido->setReadOnly(true);
        cdcli->setReadOnly(true);
        SpeedButton1->setEnabled(false);
    }
}

void Tf_IncCheq::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // When AberturaDaJanela declines the event, the boxes are left alone; running on would clear a
    // cheque half typed.
    if (!ui::AberturaDaJanela(e))
        return;
    try {
        Session &s = m_contexto.DM().Conexao();
        cbempcad->clear();
        for (int cdemp : ListasDaFinanca(s).Empresas())
            cbempcad->addItem(QString::number(cdemp));
        // The result is dropped on purpose of the check alone: an Error in the configuration is
        // shown on opening, before any cheque is typed. BitBtn4Click reads it again when it
        // stores.
        LerConfiguracaoDosCheques(s);
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
    novaLinha();
    Edit1->setText(m_entrada.saldo().toString(2));
}

// Resets only what changes from one cheque to the next: issue date, due date, value, purchase
// value and notes. Bank, branch, account, cheque number and order are not touched, so a caller
// wanting them empty must clear them itself, as BitBtn1Click does. In free entry the customer and
// credit account stay as typed.
void Tf_IncCheq::novaLinha()
{
    emis->setText(m_contexto.Relogio().now().date().toString(u"dd/MM/yyyy"_s));
    if (m_entrada.modo() != EntradaDeCheques::Modo::Livre) {
        // Setting the text from code does not emit editingFinished, so the lookups are called
        // directly. This also puts the customer's registered name and phone back over any typed
        // for the previous cheque. mostrarConta is used rather than codredExit so that an unknown
        // account raises no question on each new line.
        cdcli->setText(codcli);
        codred->setText(codconta);
        cdcliExit();
        mostrarConta();
    }
    vencimento->clear();
    valor->clear();
    // The purchase value a cheque pays: typed in free entry, the amount to
    // settle when a title or a batch is paid, the sale's at the counter.
    switch (m_entrada.modo()) {
    case EntradaDeCheques::Modo::Livre:
        DBEdit3->clear();
        break;
    case EntradaDeCheques::Modo::UmTitulo:
    case EntradaDeCheques::Modo::Lote:
        DBEdit3->setText(m_entrada.aReceber().toString(2));
        break;
    case EntradaDeCheques::Modo::Venda:
        DBEdit3->setText(valorcompra.toString(2));
        break;
    }
    DBEdit4->clear();
}

void Tf_IncCheq::cdcliExit()
{
    if (cdcli->text().trimmed().isEmpty()) {
        nome->clear();
        return;
    }
    try {
        // A customer is looked up by code and company together. Free entry takes the company from
        // cbempcad; the other modes use the caller's empcli and ignore that box.
        const int empresa = m_entrada.modo() != EntradaDeCheques::Modo::Livre ? empcli : cbempcad->currentText().toInt();
        if (const std::optional<ClienteDoDocumento> c = ListasDaFinanca(m_contexto.DM().Conexao()).ClienteParaCheque(cdcli->text().trimmed().toInt(), empresa)) {
            nome->setText(c->decli);
            cgc->setText(c->cnpjCpf);
            fone->setText(c->fone);
            ddd->setText(c->ddd);
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// True means "no need to ask", not "account found": an empty box and a failed query also return
// true. That way codredExit offers the lookup only when the query ran and found no credit account
// with the code. The label is cleared first, so it never keeps the name of a previous code.
bool Tf_IncCheq::mostrarConta()
{
    St_ctacred->clear();
    const QString t = codred->text().trimmed();
    if (t.isEmpty())
        return true;
    try {
        FiltroDeContas credito;
        credito.natureza = FiltroDeContas::Natureza::Credito;
        if (const std::optional<QString> n = ListasDaFinanca(m_contexto.DM().Conexao()).NomeDaConta(t.toInt(), credito)) {
            St_ctacred->setText(*n);
            return true;
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
        return true;
    }
    return false;
}

void Tf_IncCheq::codredExit()
{
    if (!mostrarConta() && MensagemSimNao(u"Código Inválido, Pesquisar o correto?"_s) == 1)
        pesquisarConta();
}

void Tf_IncCheq::pesquisarCliente()
{
    // Disabling SpeedButton1 does not stop F2, which reaches this method straight from the cdcli
    // box; this test keeps the customer fixed in the settlement and sale modes.
    if (cdcli->isReadOnly())
        return;
    shell::PedidoDeConsulta p;
    // Fields and titles are paired by position, ten of each, so a column added to one list needs
    // its title at the same place in the other.
    p.campos = {u"decli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s, u"estcli"_s, u"cnpj_cpfcli"_s, u"insc_rgcli"_s,
                u"fonecli"_s, u"faxcli"_s, u"cdcli"_s};
    p.titulos = {u"Nome"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"CNPJ/CPF"_s, u"I.E/RG"_s,
                 u"Fone"_s, u"Fax"_s, u"Código"_s};
    p.tabela = u"t_cli"_s;
    p.campoRetorno = u"cdcli"_s;
    try {
        // An empty answer leaves the current customer untouched. A chosen code is followed by
        // cdcliExit because setText alone would not load the name and documents.
        if (const QString c = m_contexto.Dialogos().Consultar(p).valor.trimmed(); !c.isEmpty()) {
            cdcli->setText(c);
            cdcliExit();
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    cdcli->setFocus();
}

void Tf_IncCheq::pesquisarConta()
{
    using Op = shell::FiltroDaConsulta::Operador;
    shell::PedidoDeConsulta p;
    p.campos = {u"decta"_s, u"codred"_s};
    p.titulos = {u"Nome"_s, u"Código"_s};
    p.tabela = u"t_placon"_s;
    p.campoRetorno = u"codred"_s;
    // Restricting the choice to credit accounts agrees with the filter in mostrarConta, which
    // would not find the name of a debit account.
    p.filtros = {{u"debcre"_s, Op::Igual, u"C"_s}, {u"tipo"_s, Op::Igual, u"A"_s}};
    try {
        if (const QString c = m_contexto.Dialogos().Consultar(p).valor.trimmed(); !c.isEmpty()) {
            codred->setText(c);
            mostrarConta();
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    codred->setFocus();
}

// Nothing on screen changes until Adicionar has accepted the cheque. If reading a box or adding
// fails, the message is shown and the boxes keep their text for correction.
void Tf_IncCheq::BitBtn1Click()
{
    try {
        ChequeRecebido c;
        c.cdcli = cdcli->text().trimmed().toInt();
        c.empcli = m_entrada.modo() != EntradaDeCheques::Modo::Livre ? empcli : cbempcad->currentText().toInt();
        c.nomecli = nome->text().trimmed();
        c.cgccpf = cgc->text().trimmed();
        c.ddd = ddd->text().trimmed();
        c.fone = fone->text().trimmed();
        c.banco = banco->text().trimmed();
        c.agencia = agencia->text().trimmed();
        c.conta = conta->text().trimmed();
        c.nrcheque = cheque->text().trimmed();
        // Empty dates are treated differently: the issue date falls back to today, while the due
        // date becomes an invalid QDate and a missing value becomes zero, both passed on to
        // Adicionar as they are.
        c.emissao = LerData(emis->text(), u"Emissão Ch"_s).value_or(m_contexto.Relogio().now().date());
        c.vencto = LerData(vencimento->text(), u"Vencto"_s).value_or(QDate());
        c.valor = LerDinheiro(valor->text(), u"Valor"_s).value_or(Currency());
        c.nrven = pedido->text().trimmed();
        c.codred = codred->text().trimmed().toInt();
        c.obs = DBEdit4->text().trimmed();
        c.tipo = m_entrada.modo() == EntradaDeCheques::Modo::Lote ? u"P"_s
                 : rbVenda->isChecked()                          ? u"V"_s
                                                                 : u"T"_s;
        // This must run before Adicionar, while the list still lacks the current cheque. Three
        // cheques entered in a row for a batch therefore get "T", "P" and "P".
        if (m_entrada.modo() == EntradaDeCheques::Modo::Lote && m_entrada.cheques().isEmpty())
            c.tipo = u"T"_s;
        c.vlcompra = m_entrada.modo() == EntradaDeCheques::Modo::Lote    ? m_entrada.aReceber()
                     : m_entrada.modo() == EntradaDeCheques::Modo::Venda ? valorcompra
                                                                         : LerDinheiro(DBEdit3->text(), u"Valor da Compra"_s)
                                                                               .value_or(Currency());
        c.empven = m_entrada.modo() == EntradaDeCheques::Modo::Venda ? empven : 0;
        m_entrada.Adicionar(c);
    } catch (const ErroNoCheque &e) {
        MensagemOK(e.message());
        return;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    mostrarLista();
    BitBtn4->setEnabled(true);
    Edit1->setText(m_entrada.saldo().toString(2));
    // Once the balance is zero there is nothing left to receive, so the question about another
    // cheque is skipped and the focus goes to "Confirmar".
    if (m_entrada.saldo().isZero()) {
        novaLinha();
        BitBtn4->setFocus();
        return;
    }
    // "Yes" keeps the bank, branch, account and number on screen, so a run of cheques from one
    // account needs few changes. "No" empties those four boxes and moves on to confirming.
    if (MensagemSimNao(u"Deseja cadastrar outro cheque do mesmo cliente?"_s) == 1) {
        novaLinha();
        nome->setFocus();
    } else {
        for (QLineEdit *e : {banco, agencia, conta, cheque})
            e->clear();
        novaLinha();
        BitBtn4->setFocus();
    }
}

// Rebuilds the grid from the list in list order, so that a row number is also the cheque's index;
// BitBtn3Click passes the current row to Remover relying on this. The table owns its items and
// deletes the one that setItem replaces.
void Tf_IncCheq::mostrarLista()
{
    const auto &lista = m_entrada.cheques();
    DBGrid1->setRowCount(int(lista.size()));
    for (int r = 0; r < lista.size(); ++r) {
        const ChequeRecebido &c = lista[r];
        const QStringList celulas{QString::number(c.cdcli), c.nrcheque, c.banco, c.conta,
                                  c.emissao.toString(u"dd/MM/yyyy"_s), c.valor.toString(2),
                                  c.vencto.toString(u"dd/MM/yyyy"_s), c.nrven, QString::number(c.codred)};
        for (int col = 0; col < celulas.size(); ++col)
            DBGrid1->setItem(r, col, Celula(celulas[col]));
    }
}

void Tf_IncCheq::BitBtn3Click()
{
    // currentRow is -1 when no cell is current, and no cheque is removed then.
    const int r = DBGrid1->currentRow();
    if (r < 0)
        return;
    m_entrada.Remover(r);
    mostrarLista();
    BitBtn4->setEnabled(!m_entrada.cheques().isEmpty());
    Edit1->setText(m_entrada.saldo().toString(2));
}

// Free entry and sale store the cheques here and close. The settlement modes only check the amount
// and set m_passou, leaving the list for the caller to fetch through cheques().
void Tf_IncCheq::BitBtn4Click()
{
    if (m_entrada.cheques().isEmpty())
        return;
    if (m_entrada.modo() == EntradaDeCheques::Modo::Livre || m_entrada.modo() == EntradaDeCheques::Modo::Venda) {
        const bool venda = m_entrada.modo() == EntradaDeCheques::Modo::Venda;
        try {
            Session &s = m_contexto.DM().Conexao();
            const ConfiguracaoDosCheques config = LerConfiguracaoDosCheques(s);
            // GravarCheques works on a copy, so after an Error the entry still holds the cheques
            // as they were added, and the user can try again.
            QList<ChequeRecebido> lista = m_entrada.cheques();
            Transaction tx(s);
            GravarCheques(s, lista, config,
                          {m_contexto.EmpresaAtual().CDEMP(), m_contexto.UsuarioAtual().CDUSU(),
                           m_contexto.Relogio().now()},
                          !venda);
            tx.commit();
        } catch (const Error &e) {
            MensagemDoErro(e);
            return;
        }
        // Only a sale reports true through passou(); free entry has no caller waiting for cheques
        // and leaves it false even though they were stored.
        m_passou = venda;
        accept();
        return;
    }
    // A batch has to be covered and is sent back otherwise. For one title the user decides: "yes"
    // returns to the entry for another cheque, anything else accepts the smaller sum.
    if (!m_entrada.cobre()) {
        if (m_entrada.modo() == EntradaDeCheques::Modo::Lote) {
            MensagemOK(u"Valor da Soma dos Cheques deve ser igual ao valor total a receber!!!"_s);
            return;
        }
        if (MensagemSimNao(u"Valor do(s) cheques é inferior ao valor a receber!Deseja cadastrar outro cheque do "
                           "mesmo cliente?"_s)
            == 1)
            return;
        // One title may be settled for what the cheques cover.
    }
    m_passou = true;
    accept();
}

// Leaves without asking when no cheque would be lost. Otherwise the added cheques are dropped only
// after a "yes", and m_passou stays false so that a settlement's caller does not take the list.
void Tf_IncCheq::BitBtn2Click()
{
    if (m_entrada.cheques().isEmpty()) {
        reject();
        return;
    }
    if (MensagemSimNao(u"Deseja sair da Inclusão de cheques, sem Salvar!"_s) == 1) {
        m_passou = false;
        reject();
    }
}

} // namespace vx::finance::forms
