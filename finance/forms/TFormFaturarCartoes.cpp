/*
 * Lists the card sales of another sales system and bills them as receivables. Button3Click checks
 * the company, builds a filter from the boxes and fills the grid; Button1Click runs the billing
 * and reports what was and was not billed. Both work through faturamento(), which joins this
 * program's connection, the other system's source and the current user. That source is created by
 * outro() on first use and then kept in m_outro. The company field is also checked on leaving it,
 * through the event filter.
 */
#include "finance/forms/TFormFaturarCartoes.h"

#include "core/db/ConnectionInfo.h"
#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TStyles.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/util/Error.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/receivables/ListasDaFinanca.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

TFormFaturarCartoes::TFormFaturarCartoes(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"FormFaturarCartoes"_s);
    setWindowTitle(u"Faturar para Contas a Receber"_s);
    // Only the recipe is stored here, so opening the window does not connect to the other system.
    // A replacement has to be set before the first query or billing, since outro() calls it once
    // and keeps the result.
    fonte = [] { return std::make_unique<VendasDoOutroSistemaNoBanco>(ConexaoDoOutroSistema()); };
    edtEmpresa = Caixa(this, "edtEmpresa", 9);
    lbemp = Rotulo(this, "lbemp");
    edtDataInicial = CaixaDeData(this, "edtDataInicial");
    edtDataFinal = CaixaDeData(this, "edtDataFinal");
    Edit1 = Caixa(this, "Edit1", 12);
    Button3 = Botao(this, "Button3", u"Consultar"_s);
    grade = Grade(this, "grade", {u"PEDIDO"_s, u"TOTAL"_s, u"PARCELAS"_s, u"TIPO"_s});
    lblTotal = Rotulo(this, "lblTotal");
    lblTotal->setText(u"0000"_s);
    Button1 = Botao(this, "Button1", u"Faturar"_s);
    Button2 = Botao(this, "Button2", u"Fechar"_s);

    ui::TeclasDaTela::de(this)
        .enterAvanca({edtEmpresa, edtDataInicial, edtDataFinal, Edit1})
        .somenteDigitos(edtEmpresa, u"\rInforme somente números!"_s)
        .somenteDigitos(Edit1, u"\rInforme somente números!"_s);

    auto *empresa = new QHBoxLayout;
    empresa->addWidget(edtEmpresa);
    empresa->addWidget(lbemp, 1);
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(edtDataInicial);
    periodo->addWidget(new QLabel(u"à"_s, this));
    periodo->addWidget(edtDataFinal);
    periodo->addStretch();
    auto *f = new QFormLayout;
    f->addRow(u"Empresa:"_s, empresa);
    f->addRow(u"Período de:"_s, periodo);
    f->addRow(u"Pedido:"_s, Edit1);
    auto *total = new QHBoxLayout;
    total->addWidget(new QLabel(u"TOTAL DE PEDIDOS A TRANSFERIR: "_s, this));
    total->addWidget(lblTotal);
    total->addStretch();
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Button1);
    botoes->addWidget(Button2);
    auto *l = new QVBoxLayout(this);
    l->addLayout(f);
    l->addWidget(Button3, 0, Qt::AlignLeft);
    l->addWidget(grade);
    l->addLayout(total);
    l->addLayout(botoes);
    ui::controles::pintarFundo(this, m_contexto.EstiloAtual().BackgroundColor);
    AplicaEstiloNasGrades(this);

    // Leaving the company field is judged on every focus change, not only
    // when its text changed: the empty field it opens with, or a code
    // refused once and left again as it was, is refused each time.
    edtEmpresa->installEventFilter(this);
    connect(Button3, &QPushButton::clicked, this, &TFormFaturarCartoes::Button3Click);
    connect(Button1, &QPushButton::clicked, this, &TFormFaturarCartoes::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    edtEmpresa->setFocus();
}

// The boxes are child widgets, destroyed by the base class after this body has run. A focus loss
// at that moment would otherwise call edtEmpresaExit on a window whose own members are already
// gone.
TFormFaturarCartoes::~TFormFaturarCartoes()
{
    edtEmpresa->removeEventFilter(this);
    DesligarCaixas(this);
}

bool TFormFaturarCartoes::eventFilter(QObject *objeto, QEvent *evento)
{
    // The window losing the focus (a message, another window) is no leaving
    // of the field; "Consultar" judges the company itself and "Fechar"
    // always closes.
    if (objeto == edtEmpresa && evento->type() == QEvent::FocusOut && !m_avisandoEmpresa) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
        // By the time FocusOut is delivered, the window's focusWidget() is already the control
        // receiving the focus.
        const QWidget *destino = focusWidget();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason && destino != edtEmpresa &&
            destino != Button3 && destino != Button2) {
            // The message shown by edtEmpresaExit can itself move the focus; the flag keeps that
            // from starting a second check inside the first.
            m_avisandoEmpresa = true;
            edtEmpresaExit();
            m_avisandoEmpresa = false;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Looks the company's name up and shows it. An empty box and an unknown code both end with an
// empty name, and so with the same refusal and a return of false. Text that is no number is looked
// up as 0.
bool TFormFaturarCartoes::edtEmpresaExit()
{
    QString nome;
    if (const QString codigo = edtEmpresa->text().trimmed(); !codigo.isEmpty())
        nome = ListasDaFinanca(m_contexto.DM().Conexao()).RazaoDaEmpresa(codigo.toLongLong());
    // Set before the test, so a refused code also clears the name of the company shown before.
    lbemp->setText(nome);
    if (nome.isEmpty()) {
        MensagemOK(u"Empresa não cadastrada!"_s);
        // After the focus change that ran this handler has settled.
        QTimer::singleShot(0, edtEmpresa, [e = edtEmpresa] { e->setFocus(); });
        return false;
    }
    return true;
}

// Creates the source on the first call and returns the same one afterwards. The dialog owns it, so
// the reference is good for as long as the dialog lives.
IVendasDoOutroSistema &TFormFaturarCartoes::outro()
{
    if (!m_outro)
        m_outro = fonte();
    return *m_outro;
}

// Built anew on each call, so it takes the user current at that moment; a code stored as " ana "
// is passed as "ANA".
FaturamentoDeCartoes TFormFaturarCartoes::faturamento()
{
    return FaturamentoDeCartoes(m_contexto.DM().Conexao(), outro(), m_contexto.UsuarioAtual().CDUSU().trimmed().toUpper());
}

void TFormFaturarCartoes::Button3Click()
{
    // Cleared before any check, so a refused company, a bad date or a failed query leaves no rows
    // of the previous search on screen.
    grade->setRowCount(0);
    lblTotal->setText(u"0000"_s);
    QList<PedidoDoOutroSistema> pedidos;
    try {
        // edtEmpresaExit has already told the user why, so the search just stops. It is inside the
        // try because its lookup reads the database.
        if (!edtEmpresaExit())
            return;
        FiltroDoOutroSistema filtro;
        filtro.empresa = edtEmpresa->text().trimmed().toInt();
        // Both days count in full: 01/03 to 01/03 runs from 00:00:00 to 23:59:59 of that day. When
        // LerData gives no date, that end of the filter is left as constructed.
        if (const std::optional<QDate> de = LerData(edtDataInicial->text(), u"Período de"_s))
            filtro.de = de->startOfDay();
        if (const std::optional<QDate> ate = LerData(edtDataFinal->text(), u"à"_s))
            filtro.ate = QDateTime(*ate, QTime(23, 59, 59));
        if (const QString pedido = Edit1->text().trimmed(); !pedido.isEmpty())
            filtro.pedido = pedido.toLongLong();
        pedidos = faturamento().Consultar(filtro);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    for (const PedidoDoOutroSistema &p : pedidos) {
        const int r = grade->rowCount();
        grade->insertRow(r);
        // The values follow the order of the grid's headings: PEDIDO, TOTAL, PARCELAS, TIPO.
        const QStringList c{QString::number(p.pedido), p.total.toString(2, true), QString::number(p.parcelas), p.tipo};
        for (int i = 0; i < c.size(); ++i)
            grade->setItem(r, i, Celula(c[i]));
    }
    if (pedidos.isEmpty()) {
        MensagemOK(u"Não existem registros a transferir!!!"_s);
        return;
    }
    // Padded with zeros to at least four digits: 7 orders show "0007", and 12345 would show in
    // full.
    lblTotal->setText(u"%1"_s.arg(pedidos.size(), 4, 10, QLatin1Char('0')));
}

// An Error ends the run with its message alone. Orders that could not be billed are no Error: they
// come back in naoFaturados, next to the count of those that were.
void TFormFaturarCartoes::Button1Click()
{
    ResultadoDoFaturamento r;
    try {
        r = faturamento().Faturar();
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (r.naoFaturados.isEmpty()) {
        MensagemOK(u"Processamento concluído com Êxito!\n%1 pedido(s) faturado(s)."_s.arg(r.faturados));
        return;
    }
    // The list goes in last, so a "%1" inside one of its lines is not taken for a placeholder.
    MensagemOK(u"Processamento concluído: %1 pedido(s) faturado(s).\nNão faturados:\n%2"_s.arg(r.faturados).arg(
        r.naoFaturados.join(u'\n')));
}

} // namespace vx::finance::forms
