/*
 * Shows an order's delivery address in seven fields that start read-only, and lets an authorised
 * user change it. "Alterar" unlocks the fields; "Salvar" asks for a supervisor's release, stores
 * the address and locks them again. Two checks apply: the user's own right decides in the
 * constructor whether the buttons are enabled, and the release is asked again at each save.
 */
#include "sales/forms/Tf_EndeEntPed.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/LiberacaoDeSupervisor.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "sales/forms/ComunsDaExpedicao.h"
#include "sales/orders/expedition/DialogosDaEntrega.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx::sales {

using namespace Qt::StringLiterals;
using namespace expedicao;

namespace {

// This is the key handed to ItemHabilitado, not text for the user; another spelling would ask
// about a different right.
const QString DireitoDeAlterar = u"FaturamentoAlteraroEndereodeEntregadoPedido1"_s;
// The release mode whose holder may save a delivery address.
constexpr int ModoDoEndereco = 10;

} // namespace

Tf_EndeEntPed::Tf_EndeEntPed(shell::IContextoDoMenu &contexto, const ChaveDoPedido &pedido, int cdcli, int empcli,
                             QWidget *parent)
    : QDialog(parent), m_contexto(contexto), m_pedido(pedido), m_cdcli(cdcli), m_empcli(empcli)
{
    setObjectName(u"f_EndeEntPed"_s);
    setWindowTitle(u"Endereço de Entrega do Pedido"_s);
    AplicarFundoDoTema(this, contexto);
    auto *raiz = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    raiz->addLayout(form);
    // Each field gets the dialog as event filter because key presses go first to the focused
    // field, and eventFilter has to see Escape there.
    const auto campo = [&](const char *nome, const QString &rotulo, int tamanho) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(tamanho);
        e->setReadOnly(true);
        e->installEventFilter(this);
        form->addRow(rotulo, e);
        return e;
    };
    DBEdit1 = campo("DBEdit1", u"Endereço"_s, 100);
    DBEdit2 = campo("DBEdit2", u"Complemento"_s, 100);
    DBEdit3 = campo("DBEdit3", u"Bairro"_s, 100);
    DBEdit4 = campo("DBEdit4", u"CEP"_s, 10);
    DBEdit5 = campo("DBEdit5", u"Cidade"_s, 100);
    DBEdit6 = campo("DBEdit6", u"UF"_s, 2);
    DBEdit7 = campo("DBEdit7", u"Ponto de Referência"_s, 100);
    ui::TeclasDaTela::de(this).enterAvanca({DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5, DBEdit6, DBEdit7});
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btAlterar = new QPushButton(u"Alterar"_s, this);
    btAlterar->setObjectName(u"btAlterar"_s);
    btSalvar = new QPushButton(u"Salvar"_s, this);
    btSalvar->setObjectName(u"btSalvar"_s);
    for (QPushButton *b : {btAlterar, btSalvar}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    raiz->addLayout(botoes);
    connect(btAlterar, &QPushButton::clicked, this, &Tf_EndeEntPed::AlterarClick);
    connect(btSalvar, &QPushButton::clicked, this, &Tf_EndeEntPed::SalvarClick);
    // Without the right both buttons stay disabled and the fields are never unlocked, so the
    // dialog only displays the address.
    const bool pode = contexto.ItemHabilitado(DireitoDeAlterar);
    btAlterar->setEnabled(pode);
    btSalvar->setEnabled(pode);
    // When no address comes back for the order, value_or supplies an empty one and the fields open
    // blank instead of failing.
    const EnderecoDeEntrega e = EnderecoDoPedido(contexto.DM().Conexao(), pedido).value_or(EnderecoDeEntrega{});
    DBEdit1->setText(e.rua);
    DBEdit2->setText(e.complemento);
    DBEdit3->setText(e.bairro);
    DBEdit4->setText(e.cep);
    DBEdit5->setText(e.cidade);
    DBEdit6->setText(e.uf);
    DBEdit7->setText(e.referencia);
}

// Shared by AlterarClick and SalvarClick, so the fields unlocked and those locked again are the
// same set; a new field must be added here too.
QList<QLineEdit *> Tf_EndeEntPed::campos() const { return {DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5, DBEdit6, DBEdit7}; }

void Tf_EndeEntPed::AlterarClick()
{
    for (QLineEdit *e : campos()) {
        e->setReadOnly(false);
        e->setBackgroundRole(QPalette::Base);
    }
    DBEdit1->setFocus();
}

void Tf_EndeEntPed::SalvarClick()
{
    // The release is asked for on saving, not on unlocking. A refusal returns before anything is
    // written and leaves the fields as typed, so the user can press "Salvar" again.
    shell::PedidoDeLiberacao pedido;
    pedido.modo = ModoDoEndereco;
    pedido.titulo = u"Peça Autorização para alterar o endereço desta Pré-Venda "_s;
    pedido.grupoInformado = u"Senha de Autorizado"_s;
    pedido.esconderInformado = true;
    pedido.larguraDosCampos = 180;
    if (!m_contexto.Dialogos().LiberaDesconto(pedido).ok) {
        MensagemOK(u"Alteração não permitida!"_s);
        return;
    }
    // The authorised edits are stored (the order's own row updated, or one
    // added when they differ from the customer's delivery address).
    const EnderecoDeEntrega e{DBEdit1->text(), DBEdit2->text(), DBEdit3->text(), DBEdit4->text(),
                              DBEdit5->text(), DBEdit6->text(), DBEdit7->text()};
    // The address above is filled by position, so its order must follow the members of
    // EnderecoDeEntrega: swapping two text members there would still compile and store, say, the
    // district as the complement.
    try {
        GravarEnderecoDeEntrega(m_contexto.DM().Conexao(), m_pedido, m_cdcli, m_empcli, e);
    } catch (const Error &erro) {
        // A failed write leaves the fields editable with the typed text in place, ready for
        // another try.
        MensagemDoErro(erro);
        return;
    }
    // Reached only after the address was stored; a further change has to start with "Alterar"
    // again.
    for (QLineEdit *c : campos())
        c->setReadOnly(true);
}

bool Tf_EndeEntPed::eventFilter(QObject *o, QEvent *e)
{
    // Escape in a field closes the dialog as rejected, dropping edits not yet saved. Returning
    // true keeps the key from the field; other events go on to QDialog.
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(e)->key();
        if (tecla == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

} // namespace vx::sales
