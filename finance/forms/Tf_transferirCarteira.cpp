/*
 * Collects a debit side and a credit side and passes them to Transferir as one transfer. The first
 * real opening asks whether the transfer leaves the configured CODCARTEIRA carrier, and the answer
 * decides which carriers can be debited. m_portadores, loaded at that moment, feeds both carrier
 * boxes and is where escolhido finds the chosen one. Changing or leaving the debit box rebuilds
 * the credit box, so the debited carrier is not offered there. Most checks on the data come back
 * from Transferir as errors, whose text decides where the focus goes.
 */
#include "finance/forms/Tf_transferirCarteira.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/forms/ConsultaDeConta.h"
#include "finance/receivables/ListasDaFinanca.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

Tf_transferirCarteira::Tf_transferirCarteira(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"Tf_transferirCarteira"_s);
    setWindowTitle(u"Transferência Entre Portadores"_s);
    auto combo = [this](const char *nome) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    };
    cbemp = combo("cbemp");
    stDescProtador = combo("stDescProtador");
    cbEmpCred = combo("cbEmpCred");
    cbban = combo("cbban");
    DBEdit3 = Caixa(this, "DBEdit3");
    DBEdit1 = Caixa(this, "DBEdit1");
    DBEdit2 = Caixa(this, "DBEdit2", 15);
    MaiusculasAoDigitar(DBEdit2);
    st_conta = new QLabel(this);
    st_conta->setObjectName(u"st_conta"_s);
    SpeedButton1 = Botao(this, "SpeedButton1", u"F2"_s);
    auto *debito = new QGroupBox(u"Debitar em"_s, this);
    auto *df = new QFormLayout(debito);
    df->addRow(u"Empresa"_s, cbemp);
    df->addRow(u"Portador"_s, stDescProtador);
    df->addRow(u"Valor"_s, DBEdit3);
    auto *credito = new QGroupBox(u"Creditar em"_s, this);
    auto *cf = new QFormLayout(credito);
    cf->addRow(u"Empresa"_s, cbEmpCred);
    cf->addRow(u"Portador"_s, cbban);
    auto *conta = new QHBoxLayout;
    conta->addWidget(DBEdit1);
    conta->addWidget(SpeedButton1);
    conta->addWidget(st_conta);
    cf->addRow(u"Conta"_s, conta);
    cf->addRow(u"Documento"_s, DBEdit2);
    BitBtn1 = Botao(this, "BitBtn1", u"Confirmar"_s);
    BitBtn2 = Botao(this, "BitBtn2", u"Fechar"_s);
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(BitBtn1);
    b->addWidget(BitBtn2);
    auto *l = new QVBoxLayout(this);
    l->addWidget(debito);
    l->addWidget(credito);
    l->addLayout(b);
    // activated is raised by the user's choice alone, so filling the box in showEvent does not
    // trigger a rebuild of the credit list.
    connect(stDescProtador, &QComboBox::activated, this, &Tf_transferirCarteira::stDescProtadorExit);
    connect(DBEdit1, &QLineEdit::editingFinished, this, &Tf_transferirCarteira::DBEdit1Exit);
    connect(BitBtn1, &QPushButton::clicked, this, &Tf_transferirCarteira::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton1, &QPushButton::clicked, this, &Tf_transferirCarteira::pesquisarConta);
    F2Pesquisa(DBEdit1, [this] { pesquisarConta(); });
    DBEdit1->installEventFilter(this);
    stDescProtador->installEventFilter(this);
    // Kept as a replaceable function, so the answer can be supplied without showing a message; it
    // must be set before the window is first shown.
    perguntaDaCarteira = [] {
        return MensagemSimNaoComTitulo(u"Deseja Fazer Transferência De Carteira???"_s, u"Atenção"_s) == 1;
    };
    ui::TeclasDaTela::de(this)
        .enterAvanca({cbemp, stDescProtador, cbEmpCred, cbban, DBEdit3, DBEdit1, DBEdit2})
        .enterPassa({SpeedButton1})
        .decimal(DBEdit3);
    CoresDoTema(this, m_contexto);
}

Tf_transferirCarteira::~Tf_transferirCarteira()
{
    // Freed while shown, the account box loses the focus in the base
    // destructor: its end of editing must not reach a screen half gone.
    disconnect(DBEdit1, nullptr, this, nullptr);
    // Leaving this box would otherwise still be handled by this screen while it is being taken
    // apart, and the handler uses m_portadores and the credit box.
    stDescProtador->removeEventFilter(this);
}

// Loads the boxes once, at the first show event that counts as an opening; later ones return early
// and keep what the user has chosen.
void Tf_transferirCarteira::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!ui::AberturaDaJanela(e) || m_mostrado)
        return;
    // Set before the question, because a message runs its own event loop and another show event
    // during it must not ask again.
    m_mostrado = true;
    m_daCarteira = perguntaDaCarteira();
    Session &s = m_contexto.DM().Conexao();
    const PortadoresPermitidos permitidos(m_contexto.Sessao().administrador, m_contexto.Direitos().nomes());
    m_portadores = permitidos.ativos(s);
    const int carteira = m_contexto.ConfigAtual().CODCARTEIRA();
    stDescProtador->clear();
    // If CODCARTEIRA is 7, "yes" leaves only carrier 7 to debit, and "no" offers the permitted
    // active carriers except 7.
    for (const Portador &p : m_portadores)
        if (m_daCarteira ? p.codigo() == carteira : p.codigo() != carteira)
            stDescProtador->addItem(p.rotulo(5), p.codigo());
    // After "yes" the debit carrier is fixed, so the box is locked.
    stDescProtador->setEnabled(!m_daCarteira);
    encherCredito(carteira);
    for (QComboBox *c : {cbemp, cbEmpCred}) {
        c->clear();
        // The blank first entry carries 0, so a company not chosen reaches the transfer as 0.
        c->addItem(QString(), 0);
        for (int cdemp : ListasDaFinanca(s).Empresas())
            c->addItem(QString::number(cdemp), cdemp);
        c->setCurrentIndex(0);
    }
}

// Refills the credit box without one carrier. Clearing loses the selection and the first carrier
// added becomes current, so a caller that wants to keep the choice has to save it beforehand.
void Tf_transferirCarteira::encherCredito(int exceto)
{
    cbban->clear();
    for (const Portador &p : m_portadores)
        if (p.codigo() != exceto)
            cbban->addItem(p.rotulo(5), p.codigo());
}

void Tf_transferirCarteira::stDescProtadorExit()
{
    // The credit carrier chosen stays chosen while it is still offered: the
    // box left for "Confirmar" must not send the money to another carrier.
    const QVariant credito = cbban->currentData();
    encherCredito(stDescProtador->currentData().toInt());
    // If 5 was to be credited and the debit changes to 5, findData returns -1 and the first
    // carrier left becomes the choice. If the debit changes to 3, carrier 5 is selected again.
    if (const int i = cbban->findData(credito); credito.isValid() && i >= 0)
        cbban->setCurrentIndex(i);
}

// Turns the selected code back into the full carrier from m_portadores. The index test matters for
// an empty box: its data converts to 0, which must not match a carrier that has code 0.
std::optional<Portador> Tf_transferirCarteira::escolhido(QComboBox *combo) const
{
    const int codigo = combo->currentData().toInt();
    for (const Portador &p : m_portadores)
        if (p.codigo() == codigo && combo->currentIndex() >= 0)
            return p;
    return std::nullopt;
}

bool Tf_transferirCarteira::eventFilter(QObject *objeto, QEvent *evento)
{
    // Leaving the debit carrier for another control, changed or not, offers
    // the other carriers to credit; a popup or a message taking the focus is
    // not leaving it.
    if (objeto == stDescProtador && evento->type() == QEvent::FocusOut) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            stDescProtadorExit();
    }
    // Moving on from a blank account is refused at once, not only at
    // "Confirmar". The buttons stay reachable, and a window losing the focus
    // (a lookup, a message) leaves the box without a word.
    if (objeto == DBEdit1 && evento->type() == QEvent::FocusOut && !m_avisandoConta &&
        DBEdit1->text().trimmed().isEmpty()) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
        // When the box receives FocusOut, focusWidget() already names the control taking the
        // focus, so it tells where the user is going.
        QWidget *destino = focusWidget();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason && destino &&
            destino != DBEdit1 && destino != BitBtn1 && destino != BitBtn2 && destino != SpeedButton1) {
            // The message and the return of the focus can cause further focus events on this box;
            // the flag keeps them from opening a second message.
            m_avisandoConta = true;
            MensagemOK(u"Informar o Conta"_s);
            DBEdit1->setFocus();
            m_avisandoConta = false;
        }
    }
    // The event is passed on in both cases, so the boxes still do their own handling of losing the
    // focus.
    return QDialog::eventFilter(objeto, evento);
}

// Offers only accounts whose tipo is "A". Setting the text by code does not raise editingFinished,
// so the name is looked up by calling DBEdit1Exit directly; closing the search with no choice
// leaves the box as it was.
void Tf_transferirCarteira::pesquisarConta()
{
    const QString codigo = PesquisarConta(m_contexto, {{u"tipo"_s, shell::FiltroDaConsulta::Operador::Igual, u"A"_s}});
    if (codigo.isEmpty())
        return;
    DBEdit1->setText(codigo);
    DBEdit1Exit();
}

void Tf_transferirCarteira::DBEdit1Exit()
{
    if (DBEdit1->text().trimmed().isEmpty()) {
        st_conta->clear();
        return;
    }
    // Text that is not a number converts to 0 and is looked up as account 0.
    const std::optional<QString> nome = ListasDaFinanca(m_contexto.DM().Conexao()).NomeDaConta(DBEdit1->text().trimmed().toInt());
    st_conta->setText(nome.value_or(QString()));
    // Answering yes opens the search, which ends in this method again, so a code picked there goes
    // through the same check.
    if (!nome && MensagemSimNao(u"Código Inválido, pesquisar o correto?"_s) == 1)
        SpeedButton1->click();
}

// Gathers both sides and confirms the transfer. The permitted carriers are worked out again from
// the session and rights at this moment, not taken from the opening. On error the method returns
// before clearing, so the typed data stays for correction.
void Tf_transferirCarteira::BitBtn1Click()
{
    Transferencia t;
    t.daCarteira = m_daCarteira;
    t.empresaDebito = cbemp->currentData().toInt();
    t.empresaCredito = cbEmpCred->currentData().toInt();
    t.debito = escolhido(stDescProtador);
    t.credito = escolhido(cbban);
    QString valor = DBEdit3->text().trimmed();
    // Thousands points are dropped before parsing: "1.234,56" is parsed as "1234,56". Text that
    // cannot be parsed becomes a default amount.
    valor.remove(u'.');
    t.valor = Currency::parse(valor).value_or(Currency());
    t.codred = DBEdit1->text().trimmed().toInt();
    t.numdoc = DBEdit2->text();
    const PortadoresPermitidos permitidos(m_contexto.Sessao().administrador, m_contexto.Direitos().nomes());
    try {
        Transferir(m_contexto.DM().Conexao(), t, permitidos,
                   {m_contexto.EmpresaAtual().CDEMP(), m_contexto.UsuarioAtual().CDUSU().trimmed().toUpper(),
                    m_contexto.Sessao().administrador},
                   m_contexto.Relogio().now().date());
    } catch (const Error &e) {
        MensagemDoErro(e);
        const QString m = e.message();
        // The focus follows words in the error text, so rewording a message can change where it
        // lands. Order matters too: a text with both "Debito" and "Conta" goes to the debit
        // company, because that test comes first.
        if (m.contains(u"Debito"_s))
            cbemp->setFocus();
        else if (m.contains(u"Credito"_s))
            cbEmpCred->setFocus();
        else if (m == u"Informar o Valor"_s)
            DBEdit3->setFocus();
        else if (m.contains(u"Conta"_s) || m.contains(u"conta"_s))
            DBEdit1->setFocus();
        else if (m.contains(u"Documento"_s))
            DBEdit2->setFocus();
        return;
    }
    MensagemOK(u"Lançamento Realizado Com Sucesso"_s);
    DBEdit3->clear();
    DBEdit1->clear();
    DBEdit2->clear();
    st_conta->clear();
    // Index 0 is the blank company, so the next transfer needs both companies chosen again; the
    // carriers keep their selection.
    cbemp->setCurrentIndex(0);
    cbEmpCred->setCurrentIndex(0);
}

} // namespace vx::finance::forms
