/*
 * Shows one row per store and keeps the quantity asked of each in the `sol` field of m_lojas; the
 * grid is redrawn from that list. An edit in the quantity column passes through DigitarQuantidade,
 * which checks the balance, then the right to ask that store, then what is still pending of the
 * order line. The opener and the tag change those steps, so they must be known before the dialog
 * is shown. The answer stays in m_lojas after closing, which is why Sair sets the quantities to
 * zero.
 */
#include "stock/forms/TF_ReqVendas.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/LiberacaoDeSupervisor.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "stock/forms/CamposDoEstoque.h"
#include "stock/inventory/TextoDoEstoque.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

// Used as plain column numbers, so the order must match the header labels and the cell texts in
// mostrar().
enum Coluna { cEmpresa, cSaldo, cQuantidade };

// ",0.00##".
} // namespace

// Defined here and not in the header, which gives the interface's virtual table a single home.
ITelaDoPedidoDaRequisicao::~ITelaDoPedidoDaRequisicao() = default;

// Loads at the very end, because Carregar draws into widgets and fires signals that must already
// be set up.
TF_ReqVendas::TF_ReqVendas(shell::IContextoDoMenu &contexto, qint64 cditem, qint64 empitem, qint64 cdemp,
                           QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"TF_ReqVendas"_s);
    auto *v = new QVBoxLayout(this);
    Label2 = new QLabel(this);
    Label2->setObjectName(u"Label2"_s);
    Qtde = new QLabel(this);
    Qtde->setObjectName(u"Qtde"_s);
    // Stays hidden until there is a pending quantity to show.
    Qtde->hide();
    v->addWidget(Label2);
    v->addWidget(Qtde);
    grade = new QTableWidget(0, 3, this);
    grade->setObjectName(u"grade"_s);
    grade->setHorizontalHeaderLabels({u"Empresa"_s, u"Saldo"_s, u"Quantidade"_s});
    grade->horizontalHeader()->setSectionResizeMode(cEmpresa, QHeaderView::Stretch);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    v->addWidget(grade, 1);
    lblAviso = new QLabel(u"-"_s, this);
    lblAviso->setObjectName(u"lblAviso"_s);
    v->addWidget(lblAviso);
    auto *barra = new QHBoxLayout;
    btOk = new QPushButton(u"OK"_s, this);
    btSair = new QPushButton(u"&Sair"_s, this);
    barra->addStretch();
    barra->addWidget(btOk);
    barra->addWidget(btSair);
    v->addLayout(barra);
    // Keeps Enter from pressing a button by default; eventFilter decides what Enter does in the
    // grid.
    btOk->setAutoDefault(false);
    btSair->setAutoDefault(false);
    connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btSair, &QPushButton::clicked, this, [this] { Sair(); });
    grade->installEventFilter(this);
    connect(grade, &QTableWidget::currentCellChanged, this, [this](int l) { linhaAtual(l); });
    // cellChanged also fires when mostrar() places items. Without the m_mostrando test, each drawn
    // quantity would come back as if the user had typed it.
    connect(grade, &QTableWidget::cellChanged, this, [this](int l, int c) {
        if (!m_mostrando && c == cQuantidade && grade->item(l, c))
            DigitarQuantidade(l, grade->item(l, c)->text());
    });
    Carregar(cditem, empitem, cdemp);
}

// Builds the dialog with item 0, which runs no query, and leaves the loading to showEvent. The
// flag has to be cleared in the body, since the delegated constructor sets it through Carregar.
TF_ReqVendas::TF_ReqVendas(shell::IContextoDoMenu &contexto, QWidget *parent) : TF_ReqVendas(contexto, 0, 0, 0, parent)
{
    m_carregado = false;
}

void TF_ReqVendas::Carregar(qint64 cditem, qint64 empitem, qint64 cdemp)
{
    m_carregado = true;
    // Emptied before the query, so after an error the dialog shows no stores rather than those of
    // an earlier item.
    m_lojas.clear();
    if (cditem > 0) {
        try {
            m_lojas = LojasDaRequisicao(m_contexto.DM().Conexao(), cditem, empitem, cdemp);
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    }
    // Item 45 described as "CABO" gives "Requisição, Item: 45-CABO"; with no store found the title
    // ends at the dash.
    setWindowTitle(u"Requisição, Item: "_s + QString::number(cditem) + u'-' +
                   (m_lojas.isEmpty() ? QString() : m_lojas.first().deitem.trimmed()));
    mostrar();
}

// To be called before the dialog is shown, because showEvent acts on both values. `pedido` is not
// owned and has to outlive the dialog.
void TF_ReqVendas::setTag(int tag, ITelaDoPedidoDaRequisicao *pedido)
{
    m_tag = tag;
    m_pedido = pedido;
}

void TF_ReqVendas::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!ui::AberturaDaJanela(event))
        return;
    // Opened by its registered name: the item from the properties, the
    // order screen that opened it (with Tag 3) through its interface.
    if (!m_carregado) {
        // A property that was not set reads as 0, and item 0 loads nothing. Only `cdemp` has a
        // fallback.
        Carregar(property("cditem").toLongLong(), property("empitem").toLongLong(),
                 property("cdemp").isValid() ? property("cdemp").toLongLong() : m_contexto.EmpresaAtual().CDEMP());
        // The cast gives null when the parent is not such a screen, so later uses of m_pedido test
        // it first.
        if (property("Tag").isValid())
            setTag(property("Tag").toInt(), dynamic_cast<ITelaDoPedidoDaRequisicao *>(parentWidget()));
    }
    const bool estLoc = m_contexto.EmpresaAtual().ESTLOCSN() == u"S";
    // Proposes the whole wanted quantity on the first row: for an order line of 10, that row
    // starts with 10 and the label shows 10 pending. Lines entered by code get no proposal.
    if (m_tag == 3 && m_pedido && estLoc && !m_pedido->PeloCodigo() && !m_lojas.isEmpty()) {
        const Currency pedida = m_pedido->QTDSolicitada();
        if (pedida > Currency()) {
            m_lojas.first().sol = pedida;
            m_qtdePend = pedida;
            Qtde->setText(u"Pendente: "_s + pedida.toString(2));
            Qtde->show();
            mostrar();
            // Puts the cursor on the proposed quantity, so the user can type over it at once.
            grade->setCurrentCell(0, cQuantidade);
        }
    }
}

void TF_ReqVendas::linhaAtual(int l)
{
    if (l < 0 || l >= m_lojas.size())
        return;
    // A `replica` store is listed for its balance but cannot be asked for anything.
    lblAviso->setText(m_lojas.at(l).replica ? u"Você não pode solicitar item desta empresa!"_s : u"-"_s);
    // Redrawing also moves the cursor to the quantity column, which can fire this signal once
    // more; it ends there because the cell is then already current.
    mostrar();
}

void TF_ReqVendas::mostrar()
{
    m_mostrando = true;
    const int atual = grade->currentRow();
    grade->setRowCount(int(m_lojas.size()));
    for (int r = 0; r < m_lojas.size(); ++r) {
        const LojaDaRequisicao &l = m_lojas.at(r);
        const QStringList celulas{l.apelido, l.saldo.toString(2), NumeroExibido(l.sol, 4, 2)};
        for (int c = 0; c < celulas.size(); ++c) {
            auto *item = new QTableWidgetItem(celulas.at(c));
            // Only the quantity of a store that may be asked is editable.
            if (c != cQuantidade || l.replica)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            grade->setItem(r, c, item);
        }
    }
    if (atual >= 0 && atual < m_lojas.size())
        grade->setCurrentCell(atual, cQuantidade);
    m_mostrando = false;
}

// Takes a typed quantity through the number check, the balance check and the authorisation, and
// ends by redrawing, so the cell shows what was accepted and not what was typed.
void TF_ReqVendas::DigitarQuantidade(int linha, const QString &textoDigitado)
{
    if (linha < 0 || linha >= m_lojas.size() || m_lojas.at(linha).replica)
        return;
    const auto n = NumeroDigitado(textoDigitado);
    if (!n) {
        MensagemOK(u"\"%1\" não é um número."_s.arg(textoDigitado));
        // Puts the stored quantity back in place of the text that is not a number.
        mostrar();
        return;
    }
    // A reference into the list, valid throughout because nothing below adds or removes stores.
    LojaDaRequisicao &l = m_lojas[linha];
    const bool pedSenGer = m_contexto.ConfigAtual().PEDSENGER() == u"S";
    // The callback receives the excess quantity and opens the release dialog for it; its answer
    // goes back into the check, which settles the quantity in q.sol.
    const QuantidadeConferida q = ConferirQuantidadeDaLoja(l, *n, pedSenGer, [&](Currency excesso) {
        shell::PedidoDeLiberacao p;
        p.modo = 3;
        p.titulo = u"Autorização de Venda "_s;
        p.grupoInformado = u"Saldo Autorizado"_s;
        p.textoInformado = excesso.toString(2);
        p.verSaldos = true;
        p.cditem = int(l.cditem);
        p.empitem = int(l.empitem);
        return m_contexto.Dialogos().LiberaDesconto(p).ok;
    });
    if (q.saldoInsuficiente)
        MensagemOK(u"\rSaldo insuficiente!"_s);
    l.sol = q.sol;
    // A check that gives no package count leaves the previous one in place.
    if (q.embalagens)
        m_embalagens = q.embalagens;

    if (m_tag != 1) {
        // Cleared before each decision, so a mark left by an earlier quantity does not stick to
        // the order line.
        if (m_tag == 3 && m_pedido)
            m_pedido->DefinirAutorizaSN(false);
        const TT_EMP &logada = m_contexto.EmpresaAtual();
        switch (AutorizacaoParaPedir(l, logada.CDEMP(), m_contexto.Sessao().LibVenRem, logada.CEPEMP(),
                                     logada.NUMEMP())) {
        case AutorizacaoDaLoja::Dispensada: break;
        case AutorizacaoDaLoja::MarcarNaoAutorizado:
            if (m_tag == 3 && m_pedido)
                m_pedido->DefinirAutorizaSN(true);
            break;
        case AutorizacaoDaLoja::PedirSupervisor: {
            shell::PedidoDeLiberacao p;
            p.modo = 5;
            p.titulo = u"Autorização de Venda "_s;
            p.esconderInformado = true;
            if (!m_contexto.Dialogos().LiberaDesconto(p).ok) {
                // A refused release takes the quantity back to zero, which also skips the pending
                // count below.
                l.sol = Currency();
                break;
            }
            mostrar();
            return;
        }
        }
    }
    // The pending count, whoever opened the dialog: what is left to assign
    // of the wanted quantity.
    if (m_contexto.EmpresaAtual().ESTLOCSN() == u"S" && l.sol > Currency()) {
        // Added up again from all stores, so changing a quantity does not count it twice. The
        // member holds what has been assigned, not what is missing.
        m_qtdePend = Currency();
        for (const LojaDaRequisicao &x : std::as_const(m_lojas))
            m_qtdePend += x.sol;
        if (m_tag == 3 && m_pedido && m_qtdePend > Currency()) {
            // With 10 wanted and stores at 4 and 3, m_qtdePend is 7 and the label shows 3. Typing
            // 3 for another store brings it to 0, and the dialog closes as accepted.
            const Currency falta = m_pedido->QTDSolicitada() - m_qtdePend;
            Qtde->setText(u"Pendente: "_s + falta.toString(2));
            Qtde->show();
            if (falta <= Currency()) {
                mostrar();
                accept();
                return;
            }
        }
    }
    mostrar();
}

bool TF_ReqVendas::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on a store row (the quantity typed, its box no longer being
    // edited) closes as "OK" when that store has a quantity asked of it.
    if (watched == grade && event->type() == QEvent::KeyPress && QApplication::focusWidget() == grade &&
        ui::controles::ehEnter(static_cast<QKeyEvent *>(event))) {
        const int l = grade->currentRow();
        if (l >= 0 && l < m_lojas.size() && m_lojas.at(l).sol > Currency()) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The quantities are zeroed before closing, so a caller that reads Lojas() without looking at the
// result finds nothing asked.
void TF_ReqVendas::Sair()
{
    for (LojaDaRequisicao &l : m_lojas)
        l.sol = Currency();
    reject();
}

} // namespace vx::stock
