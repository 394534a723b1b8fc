/*
 * Checks a user code and password against the rule of a release mode and hands the outcome to the
 * caller. The constructor copies the request into public fields, which can also be set as
 * properties before the modal call. Confirming runs the check through TDMLiberaDesconto, stores ok
 * and descmax, and tells the sales order screen when the request came from it. Cancelling clears
 * ok and, in some modes, has that screen refuse the item. Callers read the fields or resposta()
 * once the dialog has closed.
 */
#include "app/forms/TF_LiberaDesconto.h"

#include "core/ui/TeclasDaTela.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/TStyles.h"
#include "core/util/Error.h"
#include "core/ui/FormHelpers.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx::app::forms {

namespace {

using ui::controles::botao;
using ui::controles::faixa;

} // namespace

// The context is kept by reference and the order screen by plain pointer, so both must outlive the
// dialog. The order screen may be null.
TF_LiberaDesconto::TF_LiberaDesconto(shell::IContextoDoMenu &contexto, const shell::PedidoDeLiberacao &pedido,
                                     QWidget *parent)
    : QDialog(parent), m_contexto(contexto), m_telaDoPedido(pedido.telaDoPedido)
{
    setObjectName(QStringLiteral("F_LiberaDesconto"));
    setWindowTitle(QStringLiteral("Liberar Desconto"));
    setWindowFlag(Qt::FramelessWindowHint);
    ChamadoPelo = pedido.ChamadoPelo;
    rotina = pedido.rotina;
    cditem = pedido.cditem;
    empitem = pedido.empitem;
    Tag = pedido.modo;

    const TStyles &estilo = contexto.EstiloAtual();
    ui::controles::pintarFundo(this, estilo.BackgroundColor);

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    Panel5 = faixa(this, "Panel5", estilo.SecondaryColor);
    auto *topo = new QHBoxLayout(Panel5);
    Lbcaption = new QLabel(pedido.titulo.isEmpty() ? QStringLiteral("Libera desconto") : pedido.titulo, Panel5);
    Lbcaption->setObjectName(QStringLiteral("Lbcaption"));
    QFont grande = Lbcaption->font();
    grande.setBold(true);
    grande.setPointSize(grande.pointSize() + 2);
    Lbcaption->setFont(grande);
    topo->addWidget(Lbcaption);
    raiz->addWidget(Panel5);

    auto *corpo = new QGridLayout;
    corpo->setContentsMargins(12, 8, 12, 8);
    Label1 = new QLabel(QStringLiteral("Usuário......."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // setText moves the cursor to the end, so its position is put back; otherwise a letter typed
    // in the middle of the code would send the next one to the end. textEdited does not fire for
    // setText, so the handler does not call itself.
    connect(Edit1, &QLineEdit::textEdited, Edit1, [this](const QString &t) {
        const int c = Edit1->cursorPosition();
        Edit1->setText(t.toUpper());
        Edit1->setCursorPosition(c);
    });
    Label2 = new QLabel(QStringLiteral("Senha........."), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    MascararSenha(Edit2);
    // Zero or less leaves the width of both fields to the layout.
    if (pedido.larguraDosCampos > 0) {
        Edit1->setFixedWidth(pedido.larguraDosCampos);
        Edit2->setFixedWidth(pedido.larguraDosCampos);
    }
    corpo->addWidget(Label1, 0, 0);
    corpo->addWidget(Edit1, 0, 1);
    corpo->addWidget(Label2, 1, 0);
    corpo->addWidget(Edit2, 1, 1);

    GroupBox1 = new QGroupBox(pedido.grupoInformado.isEmpty() ? QStringLiteral("Desconto Permitido")
                                                              : pedido.grupoInformado,
                              this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *g1 = new QVBoxLayout(GroupBox1);
    Label3 = new QLabel(pedido.textoInformado.isEmpty() ? QStringLiteral("0,00") : pedido.textoInformado, GroupBox1);
    Label3->setObjectName(QStringLiteral("Label3"));
    QFont negrito = Label3->font();
    negrito.setBold(true);
    Label3->setFont(negrito);
    QPalette vermelho = Label3->palette();
    vermelho.setColor(QPalette::WindowText, Qt::red);
    Label3->setPalette(vermelho);
    g1->addWidget(Label3);
    GroupBox2 = new QGroupBox(QStringLiteral("Desconto Concedido"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto *g2 = new QVBoxLayout(GroupBox2);
    Label4 = new QLabel(pedido.textoConcedido.isEmpty() ? QStringLiteral("0,00") : pedido.textoConcedido, GroupBox2);
    Label4->setObjectName(QStringLiteral("Label4"));
    g2->addWidget(Label4);
    auto *grupos = new QHBoxLayout;
    grupos->addWidget(GroupBox1);
    grupos->addWidget(GroupBox2);
    corpo->addLayout(grupos, 2, 0, 1, 2);
    VerSaldo = botao(this, "VerSaldo", QStringLiteral("Ver Saldos"));
    VerSaldo->setVisible(pedido.verSaldos);
    corpo->addWidget(VerSaldo, 3, 0, 1, 2, Qt::AlignLeft);
    raiz->addLayout(corpo);
    // Runs after GroupBox2 and Label4 exist, since it changes the visibility of both.
    definirModo(Tag);
    // definirModo does not touch GroupBox1, so a later change of Tag keeps this choice.
    if (pedido.esconderInformado)
        GroupBox1->hide();

    Panel2 = faixa(this, "Panel2", estilo.SecondaryColor);
    auto *base = new QHBoxLayout(Panel2);
    BitBtn1 = botao(Panel2, "BitBtn1", QStringLiteral("Confirma"));
    BitBtn2 = botao(Panel2, "BitBtn2", QStringLiteral("Cancelar"));
    base->addStretch();
    base->addWidget(BitBtn1);
    base->addWidget(BitBtn2);
    raiz->addWidget(Panel2);

    connect(BitBtn1, &QPushButton::clicked, this, &TF_LiberaDesconto::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TF_LiberaDesconto::BitBtn2Click);
    connect(VerSaldo, &QPushButton::clicked, this, &TF_LiberaDesconto::VerSaldoClick);
    // User, password, then "Confirma": past the balances' button.
    ui::TeclasDaTela::de(this).enterAvanca({Edit1, Edit2}).enterPassa({VerSaldo});
    Edit1->setFocus();
}

// Also the setter of the Tag property, so a mode set after construction changes both the check to
// be made and what is on view.
void TF_LiberaDesconto::definirModo(int modo)
{
    Tag = modo;
    // Only mode 0 shows the granted discount beside the allowed one.
    GroupBox2->setVisible(Tag == 0);
    Label4->setVisible(Tag == 0);
}

QString TF_LiberaDesconto::titulo() const
{
    return Lbcaption->text();
}

void TF_LiberaDesconto::definirTitulo(const QString &titulo)
{
    Lbcaption->setText(titulo);
}

// Returns the ok field and not the result of exec, because the button handlers record the decision
// there.
bool TF_LiberaDesconto::execute()
{
    exec();
    return ok;
}

// The authorizer is given only with a granted release; a refused one carries an empty name.
shell::RespostaDaLiberacao TF_LiberaDesconto::resposta() const
{
    return {ok, descmax, ok ? m_autorizador : QString()};
}

// Tells whether the order screen's hooks apply. The pointer is tested together with the caller's
// name, so code behind this check can use m_telaDoPedido without testing it again.
bool TF_LiberaDesconto::doPedido() const
{
    return m_telaDoPedido && ChamadoPelo == shell::ChamadoPeloPedidoDeVendas;
}

void TF_LiberaDesconto::BitBtn1Click()
{
    const QString usuario = Edit1->text().trimmed();
    // Declared outside the try block because the decision is used after it.
    shell::TDMLiberaDesconto::Decisao d;
    try {
        const TT_USERS &logado = m_contexto.UsuarioAtual();
        shell::TDMLiberaDesconto dm(m_contexto.DM().Conexao(), &m_contexto.Tentativas());
        // The user code goes in trimmed, the password exactly as typed. The logged user's own code
        // and password go along with them.
        d = dm.Conferir(Tag, usuario, Edit2->text(), rotina, logado.CDUSU(), logado.SENHA());
    } catch (const Error &erro) {
        // The check did not run: nothing is decided and the person may try again.
        MensagemDoErro(erro);
        Edit2->clear();
        Edit2->setFocus();
        return;
    }
    ok = d.ok;
    // Stored for a refusal as well, so descmax alone does not tell that the release was granted;
    // ok does.
    descmax = d.descmax;
    if (ok) {
        m_autorizador = usuario;
        if (doPedido()) {
            const shell::ModoDaLiberacao *m = shell::TDMLiberaDesconto::Modo(Tag);
            if (m->aviso == shell::AvisoAoPedido::Autorizador)
                m_telaDoPedido->RegistrarAutorizadorDoDesconto(usuario);
            else if (m->aviso == shell::AvisoAoPedido::RequisitanteAdministrador && d.retorno.Adm)
                m_telaDoPedido->RegistrarRequisitante(usuario);
        }
        // Closes after the order screen has been told, so its record is in place when the modal
        // call returns.
        accept();
        return;
    }
    // A refusal clears the password but keeps the user code, ready for another try. The dialog
    // stays open unless the decision asks for it to close.
    Edit2->clear();
    Edit2->setFocus();
    if (d.fechar)
        reject();
}

void TF_LiberaDesconto::BitBtn2Click()
{
    // Clears a grant left from an earlier run of the same dialog object.
    ok = false;
    const shell::ModoDaLiberacao *m = shell::TDMLiberaDesconto::Modo(Tag);
    // The mode's entry may be null, so it is tested before its flag is read. The item is refused
    // only when the mode asks for it and the request came from the order screen.
    if (m && m->cancelarRecusaItem && doPedido())
        m_telaDoPedido->RecusarItem();
    reject();
}

void TF_LiberaDesconto::VerSaldoClick()
{
    int item = cditem;
    int empresa = empitem;
    // The order screen knows its current item, so its answer replaces the cditem and empitem given
    // by the caller.
    if (doPedido()) {
        item = m_telaDoPedido->ItemAtual();
        empresa = m_telaDoPedido->EmpresaDoItemAtual();
    }
    QWidget *tela = m_contexto.Telas().criar(QStringLiteral("TF_PropItens"), m_contexto, this);
    if (!tela) {
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(QStringLiteral("Consulta de Estoque")));
        return;
    }
    // Both values are set before the screen is shown, so they are there when it opens.
    tela->setProperty("cditem", item);
    tela->setProperty("empitem", empresa);
    // The two kinds of screen end differently: a dialog blocks here and is deleted on return,
    // while another widget is shown without waiting and deletes itself when closed.
    if (auto *dialogo = qobject_cast<QDialog *>(tela)) {
        dialogo->exec();
        delete dialogo;
    } else {
        tela->setAttribute(Qt::WA_DeleteOnClose);
        tela->show();
    }
}

void TF_LiberaDesconto::keyPressEvent(QKeyEvent *event)
{
    // Enter on a button presses it (the edits' Enter is declared above).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto *b = qobject_cast<QPushButton *>(focusWidget()))
            b->click();
        // Enter stops here even when no button has the focus. Passed on to QDialog, it could press
        // the default button.
        event->accept();
        return;
    }
    // Esc (QDialog's reject) closes with ok as it stands.
    QDialog::keyPressEvent(event);
}

} // namespace vx::app::forms
