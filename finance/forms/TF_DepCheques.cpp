/*
 * Lists the cheques that match a filter, lets the user tick them and deposits the ticked ones into
 * the chosen carrier. The OK button fills m_cheques, m_marcas and the grid in one go, and position
 * ties them together: row r, cheque r and mark r are the same cheque. Ticks change the mark and
 * the "S"/"N" cell, while the total and the deposit read the marks and never the cells. Confirming
 * gathers the ticked cheques, records the deposit, shows the guide if asked and closes the dialog.
 */
#include "finance/forms/TF_DepCheques.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TStyles.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/payables/GuiaDeDeposito.h"
#include "finance/receivables/ListasDaFinanca.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

// Dates, companies and carriers are not loaded here but in showEvent, when the window opens.
TF_DepCheques::TF_DepCheques(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"TF_DepCheques"_s);
    setWindowTitle(u"Depositar Cheques"_s);
    ini = CaixaDeData(this, "ini");
    fin = CaixaDeData(this, "fin");
    cbemp = new QComboBox(this);
    cbemp->setObjectName(u"cbemp"_s);
    cbemp->setEditable(true);
    codcli = Caixa(this, "codcli");
    SpeedButton1 = Botao(this, "SpeedButton1", u"F2"_s);
    auto *cliente = new QWidget(this);
    auto *hc = new QHBoxLayout(cliente);
    hc->setContentsMargins(0, 0, 0, 0);
    hc->addWidget(codcli);
    hc->addWidget(SpeedButton1);
    decli = Caixa(this, "decli");
    cheque = Caixa(this, "cheque");
    banco = new QComboBox(this);
    banco->setObjectName(u"banco"_s);
    obs = Caixa(this, "obs", 40);
    data = CaixaDeData(this, "data");
    DBCtrlGrid1 =
        Grade(this, "DBCtrlGrid1", {u""_s, u"Cheque"_s, u"Banco"_s, u"Valor"_s, u"Vencto"_s, u"Cliente do cheque"_s});
    // Space and loss of focus on the grid are handled in eventFilter, which sees nothing without
    // this.
    DBCtrlGrid1->installEventFilter(this);
    totche = new QLabel(u"0,00"_s, this);
    totche->setObjectName(u"totche"_s);
    CheckBox1 = new QCheckBox(u"Imprimir Guia de Depósito"_s, this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox1->setChecked(true);
    CheckBox2 = new QCheckBox(u"Todos Marcados"_s, this);
    CheckBox2->setObjectName(u"CheckBox2"_s);
    CheckBox2->setChecked(true);
    BitBtn3 = Botao(this, "BitBtn3", u"Ok"_s);
    BitBtn1 = Botao(this, "BitBtn1", u"Confirma"_s);
    BitBtn2 = Botao(this, "BitBtn2", u"Cancela"_s);
    auto *g = new QGridLayout;
    // The column counter: the six filters take columns 0 to 5, label in row 0 and box in row 1,
    // which leaves c at 6 for the OK button.
    int c = 0;
    for (const auto &[texto, w] : {std::pair<QString, QWidget *>{u"Vencto de"_s, ini}, {u"até"_s, fin},
                                  {u"Empresa"_s, cbemp}, {u"Nosso Cliente"_s, cliente},
                                  {u"Cliente do Cheque"_s, decli}, {u"Nº"_s, cheque}}) {
        g->addWidget(new QLabel(texto, this), 0, c);
        g->addWidget(w, 1, c++);
    }
    g->addWidget(BitBtn3, 1, c);
    auto *d = new QHBoxLayout;
    d->addWidget(new QLabel(u"Depositar"_s, this));
    d->addWidget(banco);
    d->addWidget(new QLabel(u"Obs"_s, this));
    d->addWidget(obs);
    d->addWidget(new QLabel(u"Data Depósito"_s, this));
    d->addWidget(data);
    auto *t = new QHBoxLayout;
    t->addWidget(CheckBox1);
    t->addWidget(CheckBox2);
    t->addStretch();
    t->addWidget(new QLabel(u"Total de Cheques"_s, this));
    t->addWidget(totche);
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(BitBtn1);
    b->addWidget(BitBtn2);
    auto *l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addWidget(DBCtrlGrid1);
    l->addLayout(t);
    l->addLayout(d);
    l->addLayout(b);
    connect(BitBtn3, &QPushButton::clicked, this, &TF_DepCheques::BitBtn3Click);
    // Shared by the button and by F2 on the customer box, so both behave alike.
    auto pesquisar = [this] {
        QString c;
        try {
            c = PesquisarCliente(m_contexto);
        } catch (const Error &e) {
            MensagemDoErro(e);
            return;
        }
        // An empty answer leaves the code already typed in place.
        if (c.isEmpty())
            return;
        codcli->setText(c);
        codcli->setFocus();
    };
    connect(SpeedButton1, &QPushButton::clicked, this, pesquisar);
    F2Pesquisa(codcli, pesquisar);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_DepCheques::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Writes the mark and its cell together, as Marcar does, to keep the screen and the deposit in
    // agreement. Before a list is read m_marcas is empty and nothing happens.
    connect(CheckBox2, &QCheckBox::toggled, this, [this](bool todos) {
        for (int r = 0; r < m_marcas.size(); ++r) {
            m_marcas[r] = todos;
            DBCtrlGrid1->item(r, 0)->setText(todos ? u"S"_s : u"N"_s);
        }
    });
    // Read again on every drop-down, the blank entry chosen.
    EncherAoAbrir(cbemp, [this] { encherEmpresas(); });
    // The deposit's own boxes move on as the filters do.
    ui::TeclasDaTela::de(this)
        .enterAvanca({ini, fin, cbemp, codcli, decli, cheque, banco, obs, data})
        .enterPassa({SpeedButton1});
    // The theme: its background, and its title style on the grid.
    ui::controles::pintarFundo(this, m_contexto.EstiloAtual().BackgroundColor);
    AplicaEstiloNasGrades(this);
}

// The start values are set once per dialog. A later show must not pass the guard: it would
// overwrite the dates typed and append every carrier to the combo a second time, since that combo
// is not cleared.
void TF_DepCheques::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!ui::AberturaDaJanela(e) || m_mostrado)
        return;
    m_mostrado = true;
    const QDate hoje = m_contexto.Relogio().now().date();
    data->setText(hoje.toString(u"dd/MM/yyyy"_s));
    // The due dates open on yesterday and today, two days in all.
    ini->setText(hoje.addDays(-1).toString(u"dd/MM/yyyy"_s));
    fin->setText(hoje.toString(u"dd/MM/yyyy"_s));
    encherEmpresas();
    // Has to follow encherEmpresas, which clears the combo and its text with it.
    cbemp->setEditText(QString::number(m_contexto.EmpresaAtual().CDEMP()));
    // Deposits go to any active carrier: the cashier who keeps the cheques
    // in the wallet hands them to a bank their carrier rights need not name.
    m_bancos = PortadoresPermitidos(true, {}).ativos(m_contexto.DM().Conexao());
    // In the order of the names shown (trimmed, capitals or not), the same on
    // every engine: the stored spelling does not move a carrier out of place.
    std::stable_sort(m_bancos.begin(), m_bancos.end(), [](const Portador &a, const Portador &b) {
        // Names differing only in capitals compare as equal, and the stable sort keeps them in the
        // order read: "ALFA" and "alfa" do not swap places.
        return a.deban.compare(b.deban, Qt::CaseInsensitive) < 0;
    });
    // The item carries the carrier's code as its data; BitBtn1Click finds the carrier in m_bancos
    // again by that code, not by the name or position.
    for (const Portador &p : m_bancos)
        banco->addItem(p.deban, p.codigo());
}

// Clearing first lets this run again at each drop-down without repeating entries.
void TF_DepCheques::encherEmpresas()
{
    cbemp->clear();
    cbemp->addItem(QString());
    for (int cdemp : ListasDaFinanca(m_contexto.DM().Conexao()).Empresas())
        cbemp->addItem(QString::number(cdemp));
}

// The filter is built in a local and m_cheques is assigned last, so an unreadable box or a failed
// query leaves the earlier list, its ticks and the grid as they were.
void TF_DepCheques::BitBtn3Click()
{
    FiltroDoDeposito f;
    try {
        f.ini = LerData(ini->text(), u"Vencto de"_s);
        f.fin = LerData(fin->text(), u"até"_s);
        // A box that yields no number leaves the filter's own default for that field; the customer
        // code below works the same way.
        if (const std::optional<int> e = LerInteiro(cbemp->currentText(), u"Empresa"_s))
            f.cdemp = *e;
        if (const std::optional<int> c = LerInteiro(codcli->text(), u"Nosso Cliente"_s))
            f.cdcli = *c;
        f.nome = decli->text();
        f.numero = cheque->text();
        m_cheques = ChequesParaDepositar(m_contexto.DM().Conexao(), f);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // Resized together with m_cheques and before the total is computed, because AtualizarTotal and
    // BitBtn1Click index the marks by cheque position without checking the size.
    m_marcas = QList<bool>(m_cheques.size(), true);
    DBCtrlGrid1->setRowCount(0);
    for (const ChequeParaDepositar &c : m_cheques) {
        // Rows are added in the order of m_cheques, which makes the row number the cheque's index.
        // Sorting the grid on its own would make a tick fall on another cheque.
        const int r = DBCtrlGrid1->rowCount();
        DBCtrlGrid1->insertRow(r);
        const QStringList celulas{u"S"_s, c.nrcheque, c.banco, c.valor.toString(2, true),
                                  c.vencto.toString(u"dd/MM/yy"_s), c.cliente};
        for (int i = 0; i < celulas.size(); ++i)
            DBCtrlGrid1->setItem(r, i, Celula(celulas[i]));
    }
    AtualizarTotal();
    DBCtrlGrid1->setFocus();
    // The first row becomes current so that Space works at once; an empty list has no cell to
    // select.
    if (DBCtrlGrid1->rowCount() > 0)
        DBCtrlGrid1->setCurrentCell(0, 0);
}

// Flips one mark and steps down, so repeated Space runs through the list. With three rows, Space
// on row 0 moves to row 1, while on row 2 the test 3 < 3 fails and the cursor stays.
void TF_DepCheques::Marcar(int linha)
{
    // An empty grid reports row -1 as the current one, which ends here.
    if (linha < 0 || linha >= m_marcas.size())
        return;
    m_marcas[linha] = !m_marcas[linha];
    DBCtrlGrid1->item(linha, 0)->setText(m_marcas[linha] ? u"S"_s : u"N"_s);
    if (linha + 1 < DBCtrlGrid1->rowCount())
        DBCtrlGrid1->setCurrentCell(linha + 1, 0);
}

// Adds the amounts held in m_cheques, not the formatted cells. With 100.00 ticked, 50.00 unticked
// and 25.50 ticked, the total is 125.50.
void TF_DepCheques::AtualizarTotal()
{
    Currency total;
    for (int i = 0; i < m_cheques.size(); ++i)
        if (m_marcas[i])
            total += m_cheques[i].valor;
    totche->setText(total.toString(2, true));
}

bool TF_DepCheques::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == DBCtrlGrid1) {
        // Returning true keeps the grid from also acting on Space with its own selection or
        // editing.
        if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Space) {
            Marcar(DBCtrlGrid1->currentRow());
            return true;
        }
        // The total is brought up to date when the focus leaves the grid, not at each tick. The
        // event then goes on to the grid, which still needs it.
        if (evento->type() == QEvent::FocusOut)
            AtualizarTotal();
    }
    return QDialog::eventFilter(objeto, evento);
}

void TF_DepCheques::BitBtn1Click()
{
    if (MensagemSimNao(u"Confirma Depósito?"_s) != 1)
        return;
    Deposito d;
    for (int i = 0; i < m_cheques.size(); ++i)
        if (m_marcas[i])
            d.cheques << m_cheques[i];
    // If no carrier has the selected code, d.banco stays unset, and the guide below then prints a
    // blank carrier.
    for (const Portador &p : m_bancos)
        if (p.codigo() == banco->currentData().toInt())
            d.banco = p;
    d.obs = obs->text();
    const QDateTime agora = m_contexto.Relogio().now();
    try {
        // A blank date box goes on as a null QDate; an unreadable one throws and nothing is
        // deposited.
        d.data = LerData(data->text(), u"Data Depósito"_s).value_or(QDate());
        DepositarCheques(m_contexto.DM().Conexao(), d,
                         {m_contexto.EmpresaAtual().CDEMP(), m_contexto.UsuarioAtual().CDUSU().trimmed().toUpper(),
                          m_contexto.Sessao().administrador});
        // Comes after the deposit, so a deposit that throws shows no guide.
        if (CheckBox1->isChecked()) {
            // A copy, so that writing the carrier's name for the guide does not alter the cheques
            // of the deposit.
            QList<ChequeParaDepositar> guia = d.cheques;
            for (ChequeParaDepositar &c : guia)
                c.portador = d.banco ? d.banco->deban : QString();
            m_contexto.Dialogos().Visualizar(MontarGuiaDeDeposito(guia, agora)->build(), u"Relatório..."_s);
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // Reached only when nothing above has thrown; after a failed deposit the dialog remains open
    // with its list and ticks.
    accept();
}

} // namespace vx::finance::forms
