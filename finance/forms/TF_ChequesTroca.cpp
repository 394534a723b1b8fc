/*
 * Drives a two-page dialog that replaces a customer's existing cheques with new ones. The first
 * page loads the cheques for the typed customer code and lets the user tick some; moving on turns
 * the ticks into the m_marcados codes and opens the entry page. There, each new cheque is read
 * from the boxes, validated and collected in m_novos, which lives in memory until the final step
 * passes both lists to SubstituirCheques. The pages must be used in that order, because the entry
 * page relies on the customer code, name and ticks taken from the first.
 */
#include "finance/forms/TF_ChequesTroca.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/receivables/ListasDaFinanca.h"

#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

TF_ChequesTroca::TF_ChequesTroca(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"TF_ChequesTroca"_s);
    setWindowTitle(u".:: Substituição de Cheques"_s);
    Notebook1 = new QStackedWidget(this);
    auto *padrao = new QWidget(Notebook1);
    Edit1 = Caixa(padrao, "Edit1", 9);
    SpeedButton1 = Botao(padrao, "SpeedButton1", u"F2"_s);
    Label2 = new QLabel(u"..."_s, padrao);
    Label2->setObjectName(u"Label2"_s);
    CheckListBox1 = new QListWidget(padrao);
    CheckListBox1->setObjectName(u"CheckListBox1"_s);
    CheckListBox1->setFont(QFont(u"Courier New"_s));
    BitBtn1 = Botao(padrao, "BitBtn1", u">>"_s);
    auto *lp = new QVBoxLayout(padrao);
    auto *cli = new QHBoxLayout;
    cli->addWidget(new QLabel(u"Cliente"_s, padrao));
    cli->addWidget(Edit1);
    cli->addWidget(SpeedButton1);
    cli->addWidget(Label2);
    lp->addLayout(cli);
    lp->addWidget(new QLabel(u"Cheque          Bco   Valor        Vencto    ST"_s, padrao));
    lp->addWidget(CheckListBox1);
    lp->addWidget(BitBtn1);

    auto *novo = new QWidget(Notebook1);
    auto *f = new QFormLayout;
    // Date boxes come from CaixaDeData, which takes no length, so the 0 passed with them is
    // ignored.
    auto caixa = [novo, f](const char *nome, const QString &rotulo, int tamanho, bool data = false) {
        QLineEdit *e = data ? CaixaDeData(novo, nome) : Caixa(novo, nome, tamanho);
        f->addRow(rotulo, e);
        return e;
    };
    DBEdit2 = caixa("DBEdit2", u"Emissão"_s, 0, true);
    DBEdit4 = caixa("DBEdit4", u"Nr. Cheque"_s, 20);
    DBEdit5 = caixa("DBEdit5", u"Banco"_s, 20);
    DBEdit6 = caixa("DBEdit6", u"Agencia"_s, 20);
    DBEdit3 = caixa("DBEdit3", u"DDD + Fones"_s, 20);
    // No label of its own: it continues the row above. atual() reads DBEdit3 into ddd and this box
    // into fone.
    DBEdit7 = caixa("DBEdit7", QString(), 20);
    DBEdit8 = caixa("DBEdit8", u"Conta"_s, 20);
    DBEdit9 = caixa("DBEdit9", u"Valor"_s, 0);
    DBEdit10 = caixa("DBEdit10", u"Vencto"_s, 0, true);
    DBEdit11 = caixa("DBEdit11", u"Valor Compra"_s, 0);
    DBEdit12 = caixa("DBEdit12", u"Valor Recebido"_s, 0);
    DBEdit13 = caixa("DBEdit13", u"CNPJ/CPF"_s, 20);
    DBEdit14 = caixa("DBEdit14", u"Observações"_s, 500);
    DBEdit15 = caixa("DBEdit15", u"Cliente do Cheque"_s, 100);
    DBEdit16 = caixa("DBEdit16", u"Pedidos"_s, 60);
    novos = Grade(novo, "novos", {u"Nr. Cheque"_s, u"Banco"_s, u"Valor"_s, u"Vencto"_s});
    BitBtn2 = Botao(novo, "BitBtn2", u"+"_s);
    BitBtn4 = Botao(novo, "BitBtn4", u"Concluir"_s);
    BitBtn5 = Botao(novo, "BitBtn5", u"<<"_s);
    auto *ln = new QVBoxLayout(novo);
    ln->addLayout(f);
    ln->addWidget(novos);
    auto *bn = new QHBoxLayout;
    for (QPushButton *b : {BitBtn5, BitBtn2, BitBtn4})
        bn->addWidget(b);
    ln->addLayout(bn);
    // The order of insertion fixes the page numbers used elsewhere: 0 is the selection page, 1 the
    // entry page.
    Notebook1->addWidget(padrao);
    Notebook1->addWidget(novo);
    BitBtn3 = Botao(this, "BitBtn3", u"Fechar"_s);
    auto *l = new QVBoxLayout(this);
    l->addWidget(Notebook1);
    l->addWidget(BitBtn3);

    connect(Edit1, &QLineEdit::editingFinished, this, &TF_ChequesTroca::Edit1Exit);
    // The customer by name: F2 in its box or the button beside it.
    const auto pesquisar = [this] {
        // An Error must not escape from a slot into Qt's event loop, so it is shown here.
        try {
            const QString v = PesquisarCliente(m_contexto, ColunasDoCliente::SemFones);
            if (!v.isEmpty()) {
                Edit1->setText(v);
                // setText() does not emit editingFinished, so the list has to be reloaded by hand.
                Edit1Exit();
            }
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    };
    connect(SpeedButton1, &QPushButton::clicked, this, pesquisar);
    F2Pesquisa(Edit1, pesquisar);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_ChequesTroca::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TF_ChequesTroca::BitBtn2Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TF_ChequesTroca::BitBtn4Click);
    // Going back keeps the ticks, but pressing ">>" again empties m_novos, so cheques already
    // added have to be entered again.
    connect(BitBtn5, &QPushButton::clicked, this, [this] { Notebook1->setCurrentIndex(0); });
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    TeclasDosCamposDoCheque(this, SpeedButton1, {DBEdit9, DBEdit11, DBEdit12});
}

// Rebuilds the list from scratch each time editing of the code ends, so earlier ticks are lost.
// The old contents go first, which means an empty code or a failed query leaves no cheques of the
// previous customer on show.
void TF_ChequesTroca::Edit1Exit()
{
    CheckListBox1->clear();
    cods.clear();
    Label2->setText(u"..."_s);
    if (Edit1->text().trimmed().isEmpty())
        return;
    try {
        Session &s = m_contexto.DM().Conexao();
        const int codigo = LerInteiro(Edit1->text(), u"Cliente"_s).value_or(0);
        for (const ChequeRecebido &c : ChequesSubstituiveis(s, codigo)) {
            // cods runs parallel to the list rows: row i shows the cheque whose code is cods[i].
            // Add to both or to neither, and do not sort the widget alone.
            cods << c.autocod;
            // Fixed widths line the columns up in the monospaced font: 15 + 6 + 12 + 9 characters,
            // a blank, then the status. Number and bank are cut when too long; a value of 7
            // characters gets 5 leading blanks. Passing the list as parent inserts the item and
            // gives the list ownership.
            auto *i = new QListWidgetItem(c.nrcheque.leftJustified(15, u' ', true) + c.banco.leftJustified(6, u' ', true)
                                              + c.valor.toString(2).rightJustified(12) + DiaCurto(c.vencto).rightJustified(9)
                                              + u" "_s + c.status,
                                          CheckListBox1);
            i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
            // Qt draws the check box only once the item has a check state.
            i->setCheckState(Qt::Unchecked);
        }
        Label2->setText(ListasDaFinanca(s).NomeDoClientePorCodigo(codigo));
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    CheckListBox1->setFocus();
}

// Prepares the boxes for another cheque. The issue date is set to today instead of being cleared.
// With comNome the customer's name is proposed, unless the label still holds its "..."
// placeholder; without it the name box stays empty.
void TF_ChequesTroca::limparNovo(bool comNome)
{
    for (QLineEdit *e : {DBEdit3, DBEdit4, DBEdit5, DBEdit6, DBEdit7, DBEdit8, DBEdit9, DBEdit10, DBEdit11, DBEdit12,
                         DBEdit13, DBEdit14, DBEdit15, DBEdit16})
        e->clear();
    DBEdit2->setText(m_contexto.Relogio().now().date().toString(u"dd/MM/yyyy"_s));
    if (comNome)
        DBEdit15->setText(Label2->text() == u"..."_s ? QString() : Label2->text());
    DBEdit2->setFocus();
}

void TF_ChequesTroca::BitBtn1Click()
{
    m_marcados.clear();
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (CheckListBox1->item(i)->checkState() == Qt::Checked)
            m_marcados << cods[i];
    if (m_marcados.isEmpty()) {
        MensagemOK(u"Não há cheques selecionados!"_s);
        CheckListBox1->setFocus();
        return;
    }
    m_novos.clear();
    novos->setRowCount(0);
    // Several new cheques are allowed only against a single old one. With 1 ticked the "+" button
    // works; with 3 ticked it is disabled, leaving just the cheque in the boxes.
    BitBtn2->setEnabled(m_marcados.size() == 1);
    Notebook1->setCurrentIndex(1);
    limparNovo(true);
}

std::optional<ChequeRecebido> TF_ChequesTroca::atual() const
{
    // Only number and value decide whether a cheque is being typed. The date and perhaps the name
    // are prefilled, so they cannot count as input.
    if (DBEdit4->text().trimmed().isEmpty() && DBEdit9->text().trimmed().isEmpty())
        return std::nullopt;
    ChequeRecebido c;
    c.cdcli = Edit1->text().trimmed().toInt();
    // Absent dates and amounts become a null QDate or a default Currency, and ValidarCheque judges
    // the filled record at the end.
    c.emissao = LerData(DBEdit2->text(), u"Emissão"_s).value_or(QDate());
    c.nrcheque = DBEdit4->text().trimmed();
    c.banco = DBEdit5->text().trimmed();
    c.agencia = DBEdit6->text().trimmed();
    c.ddd = DBEdit3->text().trimmed();
    c.fone = DBEdit7->text().trimmed();
    c.conta = DBEdit8->text().trimmed();
    c.valor = LerDinheiro(DBEdit9->text(), u"Valor"_s).value_or(Currency());
    c.vencto = LerData(DBEdit10->text(), u"Vencto"_s).value_or(QDate());
    c.vlcompra = LerDinheiro(DBEdit11->text(), u"Valor Compra"_s).value_or(Currency());
    c.pgconta = LerDinheiro(DBEdit12->text(), u"Valor Recebido"_s).value_or(Currency());
    c.cgccpf = DBEdit13->text().trimmed();
    c.obs = DBEdit14->text().trimmed();
    c.nomecli = DBEdit15->text().trimmed();
    c.nrven = DBEdit16->text().trimmed();
    // The cheque goes to the portfolio's account of the cheque payment type.
    c.codred = LerConfiguracaoDosCheques(m_contexto.DM().Conexao()).codredDoCheque;
    EntradaDeCheques::ValidarCheque(c);
    return c;
}

void TF_ChequesTroca::BitBtn2Click()
{
    try {
        const auto c = atual();
        if (!c)
            throw Error(u"Informe o cheque novo antes de incluir outro."_s);
        // The cheque joins m_novos only after atual() has accepted it, and the grid row follows in
        // the same order.
        m_novos << *c;
        mostrarNovo(*c);
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    // Reached only on success, so after an error the typed boxes stay as they were for correction.
    limparNovo(false);
}

void TF_ChequesTroca::mostrarNovo(const ChequeRecebido &c)
{
    const int r = novos->rowCount();
    novos->setRowCount(r + 1);
    const QStringList t{c.nrcheque, c.banco, c.valor.toString(2), DiaCurto(c.vencto)};
    for (int col = 0; col < t.size(); ++col)
        novos->setItem(r, col, Celula(t[col]));
}

void TF_ChequesTroca::BitBtn4Click()
{
    try {
        // Works on a copy: if the replacement fails, m_novos is unchanged and a second attempt
        // does not add the typed cheque twice.
        QList<ChequeRecebido> lista = m_novos;
        // A cheque still in the boxes counts without pressing "+": two added plus one typed gives
        // three, while empty boxes give two.
        if (const auto c = atual())
            lista << *c;
        Session &s = m_contexto.DM().Conexao();
        SubstituirCheques(s, m_marcados, lista, LerConfiguracaoDosCheques(s),
                          {m_contexto.EmpresaAtual().CDEMP(), m_contexto.UsuarioAtual().CDUSU(),
                           m_contexto.Relogio().now()});
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    // The dialog closes as accepted only when SubstituirCheques returned without an Error;
    // otherwise it stays open with its data.
    accept();
}

} // namespace vx::finance::forms
