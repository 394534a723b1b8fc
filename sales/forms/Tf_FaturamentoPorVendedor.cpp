/*
 * Ranks today's sales by salesperson and shows a commission balance to whoever types the password
 * of the current row's salesperson. Opening the window leads to Abrir, which decides what the user
 * may see, fills m_linhas and has mostrar draw it, so grid row r is element r of m_linhas.
 * linhaAtual follows the current row and keeps m_cdven and m_deven, which the commission button
 * then works on. Both queries go through ExecutarConsultaCancelavel, and their results are used
 * only when it returns true.
 */
#include "sales/forms/Tf_FaturamentoPorVendedor.h"
#include "core/ui/AberturaDaJanela.h"
#include "sales/forms/ConsultaCancelavel.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ConfirmacaoDeAcesso.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "sales/reports/DesempenhoDeVendas.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

namespace Desempenho = relatorios::DesempenhoDeVendas;

Tf_FaturamentoPorVendedor::Tf_FaturamentoPorVendedor(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"Tf_FaturamentoPorVendedor"_s);
    setWindowTitle(u"Desempenho de Vendas"_s);
    auto *raiz = new QVBoxLayout(this);
    DBGrid1 = new QTableWidget(0, 3, this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setHorizontalHeaderLabels({u"Vendedor"_s, u"Vendas Efetivas"_s, u"%"_s});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    DBGrid1->verticalHeader()->hide();
    raiz->addWidget(DBGrid1, 1);

    auto *comissao = new QHBoxLayout;
    raiz->addLayout(comissao);
    comissao->addWidget(new QLabel(u"Sua Comissão"_s, this));
    lbVendedor = new QLabel(this);
    lbVendedor->setObjectName(u"lbVendedor"_s);
    comissao->addWidget(lbVendedor);
    edtSenha = new QLineEdit(this);
    edtSenha->setObjectName(u"edtSenha"_s);
    edtSenha->setEchoMode(QLineEdit::Password);
    comissao->addWidget(edtSenha);
    btnComissao = new QPushButton(u"Confirmar"_s, this);
    btnComissao->setObjectName(u"btnComissao"_s);
    // With auto-default on, Enter in the password box could also press a button of the dialog, on
    // top of the returnPressed connection below.
    btnComissao->setAutoDefault(false);
    comissao->addWidget(btnComissao);

    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    botoes->addStretch(1);
    btnGrafico = new QPushButton(u"Gráfico"_s, this);
    btnGrafico->setObjectName(u"btnGrafico"_s);
    btnFechar = new QPushButton(u"Fechar"_s, this);
    btnFechar->setObjectName(u"btnFechar"_s);
    for (QPushButton *b : {btnGrafico, btnFechar}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    connect(edtSenha, &QLineEdit::returnPressed, this, &Tf_FaturamentoPorVendedor::btnComissaoClick);
    connect(btnComissao, &QPushButton::clicked, this, &Tf_FaturamentoPorVendedor::btnComissaoClick);
    connect(btnGrafico, &QPushButton::clicked, this, &Tf_FaturamentoPorVendedor::btnGraficoClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // Mouse, arrow keys and the setCurrentCell in mostrar all end up here, so the label and the
    // balance follow the row however it changes.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { linhaAtual(); });
}

void Tf_FaturamentoPorVendedor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (ui::AberturaDaJanela(event))
        Abrir();
}

void Tf_FaturamentoPorVendedor::Abrir()
{
    // Everything from an earlier opening goes first, so a refused confirmation or a cancelled
    // query leaves an empty grid and not the rows of whoever looked before.
    PassouSenha = false;
    vendedor.clear();
    tipoven = 0;
    m_linhas.clear();
    const QDate hoje = m_contexto.Relogio().today();
    const auto consultar = [&](int empresa, int tipo) {
        QList<procedures::VendasDoVendedorLinha> linhas;
        if (!ExecutarConsultaCancelavel(this, m_contexto.DM().ConexaoDeConsulta().info(), u"Consultando as vendas…"_s,
                                        [&](Session &s) { linhas = Desempenho::DoDia(s, empresa, hoje, tipo); }))
            return false;
        // The rows are collected in a local list and moved over only after a complete run.
        m_linhas = std::move(linhas);
        return true;
    };
    try {
        if (m_contexto.Direitos().administrador() || m_contexto.Direitos().possui(u"Pedido de Vendas - Ver Ranking Total")) {
            // Zero for company and type asks for the ranking across all companies.
            consultar(0, 0);
        } else if (const auto quem = m_contexto.Dialogos().ConfirmarVendedor()) {
            PassouSenha = true;
            vendedor = quem->deven;
            tipoven = quem->tipoven;
            // The query brings the company's rows for that type of salesperson, so the others are
            // removed here, by code and not by name, before anything is drawn. Perc stays as the
            // query gave it and is not worked out again for the rows left.
            if (consultar(int(m_contexto.EmpresaAtual().CDEMP()), tipoven))
                m_linhas.removeIf([&](const procedures::VendasDoVendedorLinha &l) { return l.cdven != quem->cdven; });
        }
    } catch (const Error &e) {
        m_linhas.clear();
        MensagemDoErro(e);
    }
    mostrar();
}

void Tf_FaturamentoPorVendedor::mostrar()
{
    DBGrid1->setRowCount(int(m_linhas.size()));
    for (int r = 0; r < m_linhas.size(); ++r) {
        const procedures::VendasDoVendedorLinha &l = m_linhas.at(r);
        const QStringList c{l.deven, l.Efetivas.toString(2), l.Perc.toString(2)};
        for (int col = 0; col < c.size(); ++col) {
            auto *item = new QTableWidgetItem(c.at(col));
            if (col > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(r, col, item);
        }
    }
    if (!m_linhas.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
    // Needed besides the signal: currentCellChanged stays silent when cell 0,0 was already current
    // or the list is empty, yet the salesperson at that row may have changed.
    linhaAtual();
}

void Tf_FaturamentoPorVendedor::linhaAtual()
{
    const int r = DBGrid1->currentRow();
    const bool ha = r >= 0 && r < m_linhas.size();
    const qint64 cdven = ha ? m_linhas.at(r).cdven : 0;
    // Comparing the code and not the row keeps the balance and the typed password while the user
    // only moves between columns of one row.
    if (cdven != m_cdven) {
        // Another salesperson: the balance shown was not his.
        btnComissao->setText(u"Confirmar"_s);
        edtSenha->clear();
    }
    m_cdven = cdven;
    m_deven = ha ? m_linhas.at(r).deven.trimmed() : QString();
    lbVendedor->setText(m_deven);
}

void Tf_FaturamentoPorVendedor::btnComissaoClick()
{
    // linhaAtual leaves the code at 0 when no row is current, so there is nobody to confirm.
    if (m_cdven == 0 || m_deven.isEmpty())
        return;
    try {
        shell::ConfirmacaoDeAcesso confirmacao(m_contexto.DM().Conexao(), m_contexto.Tentativas());
        // The password asked for is that of the current row's salesperson, not of the logged user,
        // so seeing the whole ranking does not by itself open anyone's balance.
        confirmacao.Localizar(shell::ConfirmacaoDeAcesso::Quem::Vendedor, QString::number(m_cdven));
        if (!confirmacao.Conferir(edtSenha->text())) {
            MensagemOK(u"Senha Inválida!"_s);
            edtSenha->setFocus();
            edtSenha->selectAll();
            return;
        }
        const int empresa = int(m_contexto.EmpresaAtual().CDEMP());
        const qint64 cdven = m_cdven;
        Currency saldo;
        if (!ExecutarConsultaCancelavel(this, m_contexto.DM().ConexaoDeConsulta().info(), u"Atualizando Valores..."_s,
                                        [&](Session &s) { saldo = Desempenho::AtualizarSaldo(s, empresa, int(cdven)); }))
            return;
        // The button itself displays the balance; linhaAtual puts "Confirmar" back when another
        // salesperson becomes current.
        btnComissao->setText(u"R$ "_s + saldo.toString(2));
    } catch (const Error &e) {
        MensagemDoErro(e);
        edtSenha->setFocus();
    }
}

void Tf_FaturamentoPorVendedor::btnGraficoClick()
{
    if (m_linhas.isEmpty())
        return;
    const QString hoje = m_contexto.Relogio().today().toString(u"dd/MM/yyyy"_s);
    shell::GraficoDemonstrativo g;
    g.titulos = {u"Vendas por Vendedor"_s, u"Período de "_s + hoje + u" a "_s + hoje};
    for (const procedures::VendasDoVendedorLinha &l : m_linhas) {
        // The counter moves before it is used, so colours run from 1 to 26: the point drawn with
        // 26 sets it back to 0 and the next one takes 1. A first chart of 5 salespeople leaves it
        // at 5, and the following chart starts at 6.
        ++m_cores;
        g.pontos << shell::PontoDoGrafico{l.deven.trimmed(), l.Efetivas.toDouble(), shell::cor(m_cores)};
        if (m_cores > 25)
            m_cores = 0;
    }
    m_contexto.Dialogos().MostrarGrafico(g);
}

} // namespace vx::sales
