/*
 * Searches received cheques by due date, number and customer, lets the user tick some, and posts
 * their return to a debit account on a chosen date. The search fills m_cheques and the grid in the
 * same order, and confirming depends on that pairing to turn ticked rows into cheque keys. Dates
 * and accounts are loaded when the window first opens, not when it is built. An Error from a
 * search or a posting is shown and leaves the window open.
 */
#include "finance/forms/Tf_DevCheques.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/receivables/ListasDaFinanca.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

Tf_DevCheques::Tf_DevCheques(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"Tf_DevCheques"_s);
    setWindowTitle(u"Devolução de Cheques"_s);
    ini = CaixaDeData(this, "ini");
    fin = CaixaDeData(this, "fin");
    cheque = Caixa(this, "cheque", 20);
    codcli = Caixa(this, "codcli", 9);
    SpeedButton1 = Botao(this, "SpeedButton1", u"F2"_s);
    decli = Caixa(this, "decli", 100);
    BitBtn3 = Botao(this, "BitBtn3", u"Ok"_s);
    DBCtrlGrid1 = Grade(this, "DBCtrlGrid1", {QString(), u"Cheque"_s, u"Banco"_s, u"Valor"_s, u"Vencto"_s, u"Cliente"_s});
    // Turns off typing in the cells only; the tick boxes still respond, since they depend on the
    // item's own flags.
    DBCtrlGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cta = new QComboBox(this);
    cta->setObjectName(u"cta"_s);
    data = CaixaDeData(this, "data");
    BitBtn1 = Botao(this, "BitBtn1", u"Confirma"_s);
    BitBtn2 = Botao(this, "BitBtn2", u"Cancela"_s);
    auto *f = new QFormLayout;
    f->addRow(u"Vencimento de"_s, ini);
    f->addRow(u"até"_s, fin);
    f->addRow(u"Nº"_s, cheque);
    auto *cli = new QHBoxLayout;
    cli->addWidget(codcli);
    cli->addWidget(SpeedButton1);
    f->addRow(u"Nosso Cliente"_s, cli);
    f->addRow(u"Cliente do Cheque"_s, decli);
    f->addRow(QString(), BitBtn3);
    auto *baixo = new QFormLayout;
    baixo->addRow(u"Conta Débito (devolução)"_s, cta);
    baixo->addRow(u"Data"_s, data);
    QHBoxLayout *b = BotoesADireita({BitBtn1, BitBtn2});
    auto *l = new QVBoxLayout(this);
    l->addLayout(f);
    l->addWidget(DBCtrlGrid1);
    l->addLayout(baixo);
    l->addLayout(b);
    connect(BitBtn3, &QPushButton::clicked, this, &Tf_DevCheques::BitBtn3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &Tf_DevCheques::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Our customer by name: the button beside its box, or F2 in any field.
    const auto pesquisar = [this] {
        // Runs inside a Qt slot, which an exception must not leave, so the Error is caught here.
        try {
            const QString v = PesquisarCliente(m_contexto);
            // An empty result leaves the code already typed as it was.
            if (!v.isEmpty())
                codcli->setText(v);
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    };
    connect(SpeedButton1, &QPushButton::clicked, this, pesquisar);
    for (QWidget *w : std::initializer_list<QWidget *>{ini, fin, cheque, codcli, decli, cta, data})
        F2Pesquisa(w, pesquisar);
    // Enter goes along the filters, past the customer's lookup button, and
    // from the account to the date.
    ui::TeclasDaTela::de(this).enterAvanca({ini, fin, cheque, codcli, decli, cta, data}).enterPassa({SpeedButton1});
}

void Tf_DevCheques::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!ui::AberturaDaJanela(e) || m_preparado)
        return;
    // Set before the loading, so a later show neither overwrites dates the user typed nor fills
    // the combo again.
    m_preparado = true;
    // Read once so that the three dates agree even around midnight. Opened on 01/03/2024, the
    // filter runs from 29/02/2024 to 01/03/2024 and the posting date is 01/03/2024.
    const QDate hoje = m_contexto.Relogio().now().date();
    ini->setText(hoje.addDays(-1).toString(u"dd/MM/yyyy"_s));
    fin->setText(hoje.toString(u"dd/MM/yyyy"_s));
    data->setText(hoje.toString(u"dd/MM/yyyy"_s));
    try {
        EncherCombo(cta,
                    ListasDaFinanca(m_contexto.DM().Conexao()).Contas({.natureza = FiltroDeContas::Natureza::Debito}),
                    false);
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
}

void Tf_DevCheques::BitBtn3Click()
{
    try {
        FiltroDaDevolucao f;
        f.ini = LerData(ini->text(), u"Vencimento de"_s);
        f.fin = LerData(fin->text(), u"até"_s);
        f.cheque = cheque->text();
        f.cdcli = LerInteiro(codcli->text(), u"Nosso Cliente"_s);
        f.nome = decli->text();
        // Assigned only after the filters are read and the query succeeds. On an Error the old
        // list and the old rows both stay, still matching each other.
        m_cheques = ChequesParaDevolucao(m_contexto.DM().Conexao(), f);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    DBCtrlGrid1->setRowCount(int(m_cheques.size()));
    for (int r = 0; r < m_cheques.size(); ++r) {
        const ChequeRecebido &c = m_cheques[r];
        auto *marca = Celula(QString());
        marca->setFlags(marca->flags() | Qt::ItemIsUserCheckable);
        // Qt draws no box until the item has a check state. Each search makes new items, so
        // earlier ticks are lost.
        marca->setCheckState(Qt::Unchecked);
        DBCtrlGrid1->setItem(r, 0, marca);
        // Same order as the headings after the blank tick column, hence col + 1: the value, t[2],
        // lands in column 3, "Valor". The name is cut to 35 characters for display only.
        const QStringList t{c.nrcheque, c.banco, c.valor.toString(2), c.vencto.toString(u"dd/MM/yy"_s),
                            c.nomecli.left(35)};
        for (int col = 0; col < t.size(); ++col)
            DBCtrlGrid1->setItem(r, col + 1, Celula(t[col]));
    }
    DBCtrlGrid1->setFocus();
}

void Tf_DevCheques::BitBtn1Click()
{
    QList<int> marcados;
    // Row r is m_cheques[r], so the grid must not be sorted or filtered on its own. Before the
    // first search the list is empty and no item is touched.
    for (int r = 0; r < m_cheques.size(); ++r)
        if (DBCtrlGrid1->item(r, 0)->checkState() == Qt::Checked)
            marcados << m_cheques[r].autocod;
    // Confirming with nothing ticked closes the window just as "Cancela" does, and posts nothing.
    if (marcados.isEmpty()) {
        reject();
        return;
    }
    try {
        Session &s = m_contexto.DM().Conexao();
        const auto dia = LerData(data->text(), u"Data"_s);
        // The account is the combo's item data, not its text; with nothing selected it goes as 0.
        DevolverCheques(s, marcados, cta->currentData().toInt(), dia.value_or(QDate()), LerConfiguracaoDosCheques(s),
                        {m_contexto.EmpresaAtual().CDEMP(), m_contexto.UsuarioAtual().CDUSU(),
                         m_contexto.Relogio().now()});
    } catch (const Error &e) {
        // The ticks, account and date stay on screen, so the user can correct them and confirm
        // again.
        MensagemDoErro(e);
        return;
    }
    accept();
}

} // namespace vx::finance::forms
