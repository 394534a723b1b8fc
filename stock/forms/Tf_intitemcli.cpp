/*
 * Edits the customer links of one product in memory and writes them only on SalvarClick. A link is
 * typed into the fields, where edtcdcliExit fills in the customer's name and company from the
 * code, and MaisClick checks the fields and moves them into m_vinculos. AlterarClick brings a link
 * back to the fields, and MenosClick moves it to m_removidos, so that the save also knows what to
 * remove. Grid row i stands for m_vinculos[i], so mostrar has to run after each change of that
 * list.
 */
#include "stock/forms/Tf_intitemcli.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "registers/forms/Controles.h"
#include "stock/forms/CamposDoEstoque.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

Tf_intitemcli::Tf_intitemcli(shell::IContextoDoMenu &contexto, int cditem, int empitem, QWidget *dono)
    : QDialog(dono), m_ctx(contexto), m_cditem(cditem), m_empitem(empitem)
{
    setObjectName(u"f_intitemcli"_s);
    setWindowTitle(u"Integração de Itens com Clientes"_s);
    auto *raiz = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    raiz->addLayout(f);
    cbempcad = new QComboBox(this);
    cbempcad->setObjectName(u"cbempcad"_s);
    f->addRow(u"Empresa Cad:"_s, cbempcad);
    edtcdcli = ui::controles::campoObservado(this, "edtcdcli");
    edtdecli = ui::controles::campoObservado(this, "edtdecli");
    edtdecli->setReadOnly(true);
    // Hidden carrier of the customer's company code: edtcdcliExit or AlterarClick fills it and
    // MaisClick stores it in the link.
    edtempcli = ui::controles::campoObservado(this, "edtempcli");
    edtempcli->hide();
    auto *cli = new QHBoxLayout;
    cli->addWidget(edtcdcli);
    sbPesquisar = registers::BotaoDaBarra(this, cli, "sbPesquisar", u"F2"_s);
    // A lookup button, not a stop of the Enter walk through the boxes.
    sbPesquisar->setFocusPolicy(Qt::NoFocus);
    cli->addWidget(edtdecli, 1);
    f->addRow(u"Cliente"_s, cli);
    Edit3 = ui::controles::campoObservado(this, "Edit3");
    registers::EmMaiusculas(Edit3);
    f->addRow(u"Descrição"_s, Edit3);
    edtcditcli = ui::controles::campoObservado(this, "edtcditcli");
    f->addRow(u"Código"_s, edtcditcli);
    auto *lista = new QHBoxLayout;
    btnMais = registers::BotaoDaBarra(this, lista, "btnMais", u"+"_s);
    btnMenos = registers::BotaoDaBarra(this, lista, "btnMenos", u"-"_s);
    btnAlterar = registers::BotaoDaBarra(this, lista, "btnAlterar", u"Alterar"_s);
    raiz->addLayout(lista);
    DBGrid1 = new QTableWidget(0, 3, this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setHorizontalHeaderLabels({u"Cliente"_s, u"Código"_s, u"Descrição"_s});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    raiz->addWidget(DBGrid1, 1);
    ui::TeclasDaTela::de(this)
        .enterAvanca({cbempcad, edtcdcli, edtdecli, Edit3, edtcditcli})
        .somenteDigitos(edtcdcli, u"\nInforme somente números!"_s);
    auto *barra = new QHBoxLayout;
    raiz->addLayout(barra);
    btnNovo = registers::BotaoDaBarra(this, barra, "btnNovo", u"&Novo"_s);
    btnSalvar = registers::BotaoDaBarra(this, barra, "btnSalvar", u"&Salvar"_s);
    btnFechar = registers::BotaoDaBarra(this, barra, "btnFechar", u"&Fechar"_s);
    connect(btnNovo, &QPushButton::clicked, this, &Tf_intitemcli::NovoClick);
    connect(btnSalvar, &QPushButton::clicked, this, &Tf_intitemcli::SalvarClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnMais, &QPushButton::clicked, this, &Tf_intitemcli::MaisClick);
    connect(btnMenos, &QPushButton::clicked, this, &Tf_intitemcli::MenosClick);
    connect(btnAlterar, &QPushButton::clicked, this, &Tf_intitemcli::AlterarClick);
    connect(sbPesquisar, &QPushButton::clicked, this, &Tf_intitemcli::pesquisar);
    // A failed read is shown and the dialog still opens, with an empty list.
    try {
        m_vinculos = IntegracaoItemCliente(m_ctx.DM().Conexao()).Listar(m_cditem, m_empitem);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    mostrar();
    NovoClick();
}

void Tf_intitemcli::mostrar()
{
    DBGrid1->setRowCount(int(m_vinculos.size()));
    for (int i = 0; i < m_vinculos.size(); ++i) {
        const VinculoItemCliente &v = m_vinculos[i];
        DBGrid1->setItem(i, 0, new QTableWidgetItem(QString::number(v.cdcli)));
        DBGrid1->setItem(i, 1, new QTableWidgetItem(QString::number(v.cditcli)));
        DBGrid1->setItem(i, 2, new QTableWidgetItem(v.deitcli));
    }
}

// Refills the company list and goes to the customer code. The other fields and the links stay as
// they are.
void Tf_intitemcli::NovoClick()
{
    cbempcad->clear();
    registers::PreencherEmpresas(cbempcad, m_ctx.DM().ConexaoDeConsulta());
    edtcdcli->setFocus();
}

void Tf_intitemcli::pesquisar()
{
    const shell::PedidoDeConsulta p = ConsultaPorDescricao(u"t_cli"_s, u"decli"_s, u"cdcli"_s);
    const shell::ResultadoDaConsulta r = m_ctx.Dialogos().Consultar(p);
    if (r.escolhido()) {
        edtcdcli->setText(r.valor);
        // setText does not leave the field, so the name is looked up here directly.
        edtcdcliExit();
    }
}

// Looks up the typed customer code in the chosen company. Name and company are cleared first, so
// after a code that is not a number or not found they stay blank and MaisClick refuses the link.
void Tf_intitemcli::edtcdcliExit()
{
    edtdecli->clear();
    edtempcli->clear();
    bool ok = false;
    const int codigo = edtcdcli->text().trimmed().toInt(&ok);
    if (ok) {
        const auto c = IntegracaoItemCliente(m_ctx.DM().ConexaoDeConsulta()).Cliente(codigo, cbempcad->currentData().toInt());
        if (c) {
            edtdecli->setText(c->decli);
            edtempcli->setText(QString::number(c->cdemp));
        }
    }
    edtdecli->setFocus();
}

void Tf_intitemcli::MaisClick()
{
    // A blank name means that no customer was found for the code, since the field is read-only and
    // filled only by the lookup or by AlterarClick.
    if (edtdecli->text().trimmed().isEmpty()) {
        MensagemOK(u"Campo Descrição do Cliente Obrigatório"_s);
        edtdecli->setFocus();
        return;
    }
    if (edtcdcli->text().trimmed().isEmpty()) {
        MensagemOK(u"Campo Código do Cliente Obrigatório"_s);
        edtcdcli->setFocus();
        return;
    }
    if (edtcditcli->text().trimmed().isEmpty()) {
        MensagemOK(u"Campo Código do Produto Obrigatório"_s);
        edtcditcli->setFocus();
        return;
    }
    bool ok = false;
    const int cditcli = edtcditcli->text().trimmed().toInt(&ok);
    // toInt also fails on a number too large for an int, so "12A" and "99999999999" both end in
    // the message.
    if (!ok) {
        MensagemOK(u"\"%1\" não é um número inteiro válido para o código do produto no cliente."_s.arg(
            edtcditcli->text().trimmed()));
        edtcditcli->setFocus();
        return;
    }
    VinculoItemCliente v;
    v.cdcli = edtcdcli->text().trimmed().toInt();
    v.empcli = edtempcli->text().trimmed().toInt();
    v.decli = edtdecli->text().trimmed();
    v.cditcli = cditcli;
    v.deitcli = Edit3->text();
    m_vinculos << v;
    mostrar();
    for (QLineEdit *e : {edtcdcli, edtdecli, edtempcli, Edit3, edtcditcli})
        e->clear();
    edtcdcli->setFocus();
}

void Tf_intitemcli::MenosClick()
{
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= m_vinculos.size())
        return;
    // Every link taken off goes here, also one added since the last save.
    m_removidos << m_vinculos.takeAt(r);
    mostrar();
}

// Takes the selected link out of the list and puts it in the fields; MaisClick adds it again, at
// the end. Unlike MenosClick it leaves m_removidos alone. The hidden company code is restored with
// the rest, as the customer is not looked up here.
void Tf_intitemcli::AlterarClick()
{
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= m_vinculos.size())
        return;
    const VinculoItemCliente v = m_vinculos.takeAt(r);
    edtcdcli->setText(QString::number(v.cdcli));
    edtdecli->setText(v.decli);
    Edit3->setText(v.deitcli);
    edtcditcli->setText(QString::number(v.cditcli));
    edtempcli->setText(QString::number(v.empcli));
    mostrar();
}

void Tf_intitemcli::SalvarClick()
{
    try {
        IntegracaoItemCliente(m_ctx.DM().Conexao())
            .Salvar(m_cditem, m_empitem, m_vinculos, m_removidos, m_ctx.EmpresaAtual().CDEMP());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // Cleared only after a save that worked: on an error the return above keeps both lists for
    // another try, and without the clearing the next save would hand over the same removals again.
    m_removidos.clear();
    NovoClick();
}

bool Tf_intitemcli::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusOut && objeto == edtcdcli) {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(evento)->reason();
        // Switching to another window or opening a popup does not count as leaving the field, and
        // a blank code has nothing to look up. The call is queued because edtcdcliExit moves the
        // focus itself, which must wait until the current focus change is over.
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && !edtcdcli->text().trimmed().isEmpty())
            QMetaObject::invokeMethod(this, [this] { edtcdcliExit(); }, Qt::QueuedConnection);
        // False lets the field handle its own loss of focus.
        return false;
    }
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    auto *k = static_cast<QKeyEvent *>(evento);
    if (objeto == edtcdcli) {
        if (k->key() == Qt::Key_F2) {
            pesquisar();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace vx::stock
