/*
 * Asks the cashier for a discount on the whole sale, as an amount or a percentage, and hands back
 * the computed result or nothing. preparar copies the sale and clears the last answer, exec shows
 * the dialog, and BitBtn1Click does the work. The click reads the text, lets DescontoPDV check it,
 * asks for a release where the rule demands one, and stores the result. m_resultado carries the
 * outcome, not the dialog's return code, so preparar has to run before the dialog is shown.
 */
#include "sales/forms/TF_DescontoPDV.h"

#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/TStyles.h"
#include "core/util/Error.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vx::sales {

namespace {

using ui::controles::faixa;

} // namespace

TF_DescontoPDV::TF_DescontoPDV(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(QStringLiteral("F_DescontoPDV"));
    setWindowTitle(QStringLiteral("Desconto"));
    const TStyles &estilo = contexto.EstiloAtual();
    ui::controles::pintarFundo(this, estilo.BackgroundColor);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    panel2 = faixa(this, "panel2", estilo.SecondaryColor);
    auto *topo = new QHBoxLayout(panel2);
    auto *titulo = new QLabel(QStringLiteral("DESCONTO DO ATENDIMENTO"), panel2);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    topo->addWidget(titulo);
    raiz->addWidget(panel2);

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(12, 8, 12, 8);
    Label1 = new QLabel(QStringLiteral("Valor do Desconto"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    EdtDesconto = new QLineEdit(this);
    EdtDesconto->setObjectName(QStringLiteral("EdtDesconto"));
    QFont grande = EdtDesconto->font();
    grande.setBold(true);
    grande.setPointSize(grande.pointSize() + 8);
    EdtDesconto->setFont(grande);
    rbValor = new QRadioButton(QStringLiteral("Valor (R$)"), this);
    rbValor->setObjectName(QStringLiteral("rbValor"));
    // Both radio buttons share this parent, so Qt keeps them exclusive; starting with one checked
    // lets BitBtn1Click decide the kind by testing rbValor alone.
    rbValor->setChecked(true);
    rbPercentual = new QRadioButton(QStringLiteral("Percentual (%)"), this);
    rbPercentual->setObjectName(QStringLiteral("rbPercentual"));
    corpo->addWidget(Label1);
    corpo->addWidget(EdtDesconto);
    auto *tipos = new QHBoxLayout;
    tipos->addWidget(rbValor);
    tipos->addWidget(rbPercentual);
    corpo->addLayout(tipos);
    raiz->addLayout(corpo);

    Panel1 = faixa(this, "Panel1", estilo.SecondaryColor);
    auto *base = new QHBoxLayout(Panel1);
    BitBtn1 = new QPushButton(QStringLiteral("Confirmar"), Panel1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Without auto-default the button leaves Enter to the dialog, and keyPressEvent turns it into
    // the click.
    BitBtn1->setAutoDefault(false);
    base->addStretch();
    base->addWidget(BitBtn1);
    raiz->addWidget(Panel1);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_DescontoPDV::BitBtn1Click);
    // Enter in the value leads to "Confirmar": the cashier sees what he
    // typed before a second Enter grants it.
    ui::TeclasDaTela::de(this).enterFaz(EdtDesconto, [this] {
        BitBtn1->setFocus();
        return false;
    });
}

void TF_DescontoPDV::preparar(const DescontoPDV::Venda &T_VENDAS)
{
    // A copy, because the base of the percentage may be replaced below: with 80,00 in the field
    // and 100,00 in the sale, the rule works on 80,00.
    m_venda = T_VENDAS;
    // The base of the percentage: the field when the counter set it, else
    // the value handed over with the sale.
    if (!ValordaVenda.isZero())
        m_venda.ValordaVenda = ValordaVenda;
    else
        ValordaVenda = m_venda.ValordaVenda;
    m_resultado.reset();
    m_autorizador.clear();
    AutDesconto = false;
}

std::optional<DescontoPDV::Resultado> TF_DescontoPDV::execute(const DescontoPDV::Venda &T_VENDAS)
{
    preparar(T_VENDAS);
    // The return code is not needed: after Esc or a refused release m_resultado is still as empty
    // as preparar left it.
    exec();
    return m_resultado;
}

void TF_DescontoPDV::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!ui::AberturaDaJanela(event))
        return;
    EdtDesconto->clear();
    EdtDesconto->setFocus();
}

void TF_DescontoPDV::BitBtn1Click()
{
    AutDesconto = false;
    const DescontoPDV::Tipo tipo = rbValor->isChecked() ? DescontoPDV::Tipo::Valor : DescontoPDV::Tipo::Percentual;
    const shell::SessaoDoMenu &sessao = m_contexto.Sessao();
    DescontoPDV regra(m_venda, tipo, sessao.descmaximo, m_contexto.ItemHabilitado(QStringLiteral("Venderabaixodopreomnimo1")));
    Currency D;
    // An Error from reading or from checking keeps the dialog open with the text selected, so the
    // next key typed replaces it.
    try {
        D = DescontoPDV::LerValor(EdtDesconto->text());
        regra.ConferirValor(D);
    } catch (const Error &erro) {
        MensagemOK(erro.message());
        EdtDesconto->setFocus();
        EdtDesconto->selectAll();
        return;
    }
    QString autorizador;
    if (regra.PrecisaDeAutorizacao(D)) {
        shell::PedidoDeLiberacao pedido;
        pedido.modo = shell::ModoDescontoNoPDV;
        pedido.titulo = QStringLiteral("Liberar Desconto no PDV");
        pedido.grupoInformado = QStringLiteral("Desconto Solicitado");
        pedido.textoInformado = regra.TextoSolicitado(D);
        shell::RespostaDaLiberacao resposta;
        // A release that fails with an Error leaves the dialog open and AutDesconto false, with
        // nothing stored.
        try {
            resposta = m_contexto.Dialogos().LiberaDesconto(pedido);
        } catch (const Error &erro) {
            MensagemOK(erro.message());
            return;
        }
        AutDesconto = resposta.ok;
        // A granted release still has to fit the authorizer's own limit; beyond it the dialog
        // stays open for a smaller value or another authorizer.
        if (AutDesconto && !regra.DentroDoLimiteDoAutorizador(D, resposta.descmax)) {
            MensagemOK(QString::fromUtf8(DescontoPDV::MensagemLimiteUltrapassado));
            AutDesconto = false;
            EdtDesconto->setFocus();
            return;
        }
        autorizador = resposta.autorizador;
    } else {
        AutDesconto = true;
    }
    // Result and authorizer are stored together, so a name is never kept without its discount. A
    // refused release skips this and still closes the dialog, which execute reports as nothing.
    if (AutDesconto) {
        m_resultado = regra.Calcular(D);
        m_autorizador = autorizador;
    }
    accept();
}

void TF_DescontoPDV::keyPressEvent(QKeyEvent *event)
{
    // Enter on "Confirmar" (or on the kind of the discount) confirms: the
    // cashier's hands stay on the keys.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Going through click() gives the keyboard the same path as the mouse; other keys, Esc
        // among them, go on to QDialog.
        BitBtn1->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace vx::sales
