/*
 * Cancels a sales order found by its number, after the user's password, a reason and a
 * confirmation. Leaving the number box runs Edit1Exit, which opens the order through the rules
 * object and keeps it in m_pedido, with its details in the labels. BitBtn2Click acts on m_pedido
 * and not on the typed text, which is why editing the number discards the opened order at once.
 * The cancellation slip is offered only after the cancel has gone through.
 */
#include "sales/forms/Tf_CancelVendas.h"

#include "core/ui/AberturaDaJanela.h"
#include "core/ui/TeclasDaTela.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/Autenticador.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/ImpressaoDeTexto.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/SystemInfo.h"
#include "finance/forms/ComponentesDaFinanca.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

using finance::forms::Botao;
using finance::forms::Caixa;
using finance::forms::MaiusculasAoDigitar;

Tf_CancelVendas::Tf_CancelVendas(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"Tf_CancelVendas"_s);
    setWindowTitle(u"Cancelamento de Vendas"_s);
    Edit1 = Caixa(this, "Edit1", 80);
    auto *tipo = new QGroupBox(u"Tipo Pedido"_s, this);
    Label8 = new QLabel(u"Normal"_s, tipo);
    Label8->setObjectName(u"Label8"_s);
    (new QHBoxLayout(tipo))->addWidget(Label8);

    auto *f = new QFormLayout;
    f->addRow(u"Pedido......."_s, Edit1);
    // Adds one read-only detail row and stores its label in the member passed by reference. A
    // label added here also belongs in the list limparDetalhes clears, or it would keep the
    // previous order's text.
    auto detalhe = [this, f](QLabel *&l, const char *nome, const QString &rotulo) {
        l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        f->addRow(rotulo, l);
    };
    detalhe(data, "data", u"Data..............."_s);
    detalhe(emp, "emp", u"Empresa........."_s);
    detalhe(cli, "cli", u"Cliente............"_s);
    detalhe(vend, "vend", u"Vendedor......."_s);
    detalhe(pg, "pg", u"Pagamento....."_s);
    detalhe(obs, "obs", u"Observações.."_s);
    detalhe(total, "total", u"Total..............."_s);

    auto *motivo = new QGroupBox(u"Motivo do Cancelamento"_s, this);
    Edit4 = Caixa(motivo, "Edit4");
    Edit4->setMaxLength(60);
    MaiusculasAoDigitar(Edit4);
    (new QHBoxLayout(motivo))->addWidget(Edit4);
    Edit3 = Caixa(this, "Edit3", 120);
    Edit3->setEchoMode(QLineEdit::Password);

    BitBtn2 = Botao(this, "BitBtn2", u"Confirma"_s);
    BitBtn3 = Botao(this, "BitBtn3", u"Fechar"_s);
    auto *senha = new QFormLayout;
    senha->addRow(u"Confirme a Senha"_s, Edit3);
    auto *b = new QHBoxLayout;
    b->addLayout(senha);
    b->addStretch();
    b->addWidget(BitBtn2);
    b->addWidget(BitBtn3);
    auto *l = new QVBoxLayout(this);
    l->addLayout(f);
    l->addWidget(tipo);
    l->addWidget(motivo);
    l->addLayout(b);
    // Has to follow the layouts, which determine sizeHint. The width is at least 460: a hint of
    // 400 by 300 gives 460 by 300, while one of 520 by 300 stays as it is.
    setFixedSize(sizeHint().expandedTo(QSize(460, 0)));

    // textEdited fires for the user's typing but not for clear() or setText(), so code that
    // empties the box must call limparDetalhes itself.
    connect(Edit1, &QLineEdit::textEdited, this, [this] { limparDetalhes(); });
    // editingFinished comes on Enter and on losing the focus, possibly twice for one number;
    // Edit1Exit ignores the repeat.
    connect(Edit1, &QLineEdit::editingFinished, this, &Tf_CancelVendas::Edit1Exit);
    // Enter walks number, reason and password, on to "Confirma" without
    // pressing it.
    ui::TeclasDaTela::de(this).enterAvanca({Edit1, Edit4, Edit3});
    connect(BitBtn2, &QPushButton::clicked, this, &Tf_CancelVendas::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
}

// Done in the body because the child boxes are deleted later, by the QWidget base, when m_pedido
// no longer exists.
Tf_CancelVendas::~Tf_CancelVendas()
{
    finance::forms::DesligarCaixas(this);
}

void Tf_CancelVendas::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!ui::AberturaDaJanela(e))
        return;
    Edit1->setFocus();
}

void Tf_CancelVendas::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Builds a new rules object at each call, so the company, the rights and the session are those of
// that moment. The dialog only collects the rights; applying them is left to CancelamentoDoPedido.
pedidos::CancelamentoDoPedido Tf_CancelVendas::regras() const
{
    const shell::DireitosDoUsuario &d = m_contexto.Direitos();
    pedidos::DireitosDoCancelamento direitos;
    direitos.empresaAtual = m_contexto.EmpresaAtual().CDEMP();
    direitos.todasAsEmpresas = d.possui(u"Pré-Venda - Cancelar de Todas as Empresas");
    direitos.datasAnteriores = d.possui(u"Cancelar Pedidos de Data Anterior");
    direitos.representacao = m_contexto.Sessao().RepreSN;
    return pedidos::CancelamentoDoPedido(m_contexto.DM().Conexao(), direitos, m_contexto.Relogio());
}

// Drops the opened order and its display together, so the labels never describe an order that
// BitBtn2Click wouldn't cancel. Edit1 is left alone, as this runs while the user types in it.
void Tf_CancelVendas::limparDetalhes()
{
    m_pedido.reset();
    for (QLabel *l : {data, emp, cli, vend, pg, obs, total})
        l->clear();
    Label8->setText(u"Normal"_s);
}

void Tf_CancelVendas::recusarNumero(const QString &mensagem)
{
    MensagemOK(mensagem);
    Edit1->clear();
    limparDetalhes();
    Edit1->setFocus();
}

// Opens the typed order. m_pedido ends up set only if the number is valid, a company is settled
// and Abrir accepts the order; on any refusal it stays empty.
void Tf_CancelVendas::Edit1Exit()
{
    const QString numero = Edit1->text().trimmed();
    // The comparison is by text: with order 45 open, "45" is skipped, while "0045" is looked up
    // again.
    if (numero.isEmpty() || (m_pedido && QString::number(m_pedido->nrven) == numero))
        return;
    limparDetalhes();
    bool ok = false;
    const qint64 nrven = numero.toLongLong(&ok);
    try {
        // Letters, a number too large for qint64, zero and negatives are all thrown as an Error,
        // so they end in recusarNumero like a refusal from the rules.
        if (!ok || nrven <= 0)
            throw Error(u"Pedido inválido, já cancelado, emitido por outra empresa ou nota Fiscal já emitida!!!"_s);
        const pedidos::CancelamentoDoPedido c = regras();
        const QList<pedidos::OrdemNaEmpresa> empresas = c.Empresas(nrven);
        // One number in several companies: the user says which one he means.
        qint64 escolhida = empresas.first().cdemp;
        if (empresas.size() > 1) {
            // Zero stands for no company chosen yet. The companies are offered one at a time, with
            // the code padded to three digits (7 shows as 007), and the first yes ends the
            // questions.
            escolhida = 0;
            for (const pedidos::OrdemNaEmpresa &o : empresas) {
                if (MensagemSimNao(u"O pedido %1 existe em mais de uma empresa. Cancelar o da empresa %2 - %3?"_s
                                       .arg(nrven)
                                       .arg(o.cdemp, 3, 10, QLatin1Char('0'))
                                       .arg(o.empresa))
                    == 1) {
                    escolhida = o.cdemp;
                    break;
                }
            }
            // Every company was declined: the number is cleared without a message, and no order is
            // open.
            if (escolhida == 0) {
                Edit1->clear();
                Edit1->setFocus();
                return;
            }
        }
        const pedidos::PedidoACancelar p = c.Abrir(nrven, escolhida);
        // Assigned only after Abrir has returned, so an order it refuses never becomes the current
        // one.
        m_pedido = p;
        data->setText(p.emissao.date().toString(u"dd/MM/yyyy"_s));
        emp->setText(p.empresa);
        cli->setText(p.cliente);
        vend->setText(p.vendedor);
        pg->setText(p.pagamento);
        obs->setText(p.obs);
        total->setText(p.total.toString(2));
        Label8->setText(p.troca() ? u"Troca"_s : u"Normal"_s);
    } catch (const Error &e) {
        recusarNumero(e.message());
    }
}

// The checks run in a fixed order: order, password, reason, confirmation. Each one that fails
// returns before anything is changed in the database by Cancelar.
void Tf_CancelVendas::BitBtn2Click()
{
    if (!m_pedido) {
        // Nothing valid on display: the number is checked (again).
        Edit1Exit();
        if (!m_pedido)
            return;
    }
    // Keeps the button disabled while the messages below are open; the guard enables it again on
    // every return.
    BitBtn2->setEnabled(false);
    const auto reativar = qScopeGuard([this] { BitBtn2->setEnabled(true); });
    const QString usuario = m_contexto.UsuarioAtual().CDUSU();
    try {
        shell::Autenticador autenticador(m_contexto.DM().Conexao(), m_contexto.Tentativas());
        if (!autenticador.ValidarUsuario(usuario, Edit3->text().trimmed())) {
            MensagemOK(u"\rSenha não confere!"_s);
            Edit3->clear();
            Edit4->setFocus();
            return;
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
        Edit3->clear();
        return;
    }
    const QString motivo = Edit4->text().trimmed();
    // The password stays typed here, so the user only has to fill in the reason and confirm again.
    if (motivo.isEmpty()) {
        MensagemOK(u"\rPara seu maior controle, favor informe o motivo de cancelamento deste pedido!"_s);
        Edit4->setFocus();
        return;
    }
    if (MensagemSimNao(u"Confirma Cancelamento?"_s) != 1)
        return;
    // A copy, so the cancel and the slip work on the same order whatever happens to m_pedido
    // meanwhile.
    const pedidos::PedidoACancelar pedido = *m_pedido;
    try {
        regras().Cancelar(pedido, motivo, usuario, IpLocal());
    } catch (const Error &e) {
        // The number, reason and password stay in their boxes, and no slip is offered for an order
        // that wasn't cancelled.
        MensagemDoErro(e);
        return;
    }
    imprimirGuia(pedido, motivo);
    // The password goes too, so the next cancellation has to be confirmed with it again.
    Edit3->clear();
    Edit1->clear();
    Edit4->clear();
    limparDetalhes();
    Edit1->setFocus();
}

void Tf_CancelVendas::imprimirGuia(const pedidos::PedidoACancelar &pedido, const QString &motivo)
{
    const pedidos::CancelamentoDoPedido c = regras();
    const QString impressora = c.ImpressoraDaExpedicao(pedido.cdemp);
    // A company with no printer name isn't asked at all, since the empty test comes first.
    if (impressora.isEmpty() || MensagemSimNao(u"Deseja imprimir guia de cancelamento?"_s) != 1)
        return;
    try {
        const QStringList linhas =
            pedidos::CancelamentoDoPedido::Guia(pedido, m_contexto.UsuarioAtual().CDUSU(), motivo, m_contexto.Relogio().now());
        shell::IPortaDeImpressao &porta = m_contexto.Dialogos().PortaDeImpressao();
        const QByteArray bytes = pedidos::CancelamentoDoPedido::BytesDaGuia(linhas);
        // Two forms of the same slip: the text, with a line break after every line including the
        // last, is offered to the file destination first, and the prepared bytes go to the printer
        // only when that returns false.
        if (!porta.GravarDestinoEmArquivo(impressora, linhas.join(u"\r\n"_s) + u"\r\n"_s, false))
            porta.Enviar(impressora, bytes);
    } catch (const Error &) {
        // The order is already cancelled by now, so an Error here costs only the slip; the caller
        // goes on to clear the screen.
        MensagemOK(u"Impressora desligada!"_s);
    }
}

} // namespace vx::sales
