/*
 * Runs the two profitability queries behind a cancellable wait and hands each finished report to
 * the menu's preview, and asks for the order and columns of the customer report. Both prints take
 * the same path: the options of the current company and configuration are read, the query fills a
 * local result, and the report is built from it with the menu's clock. The settings dialog has its
 * own execute, which lends the caller's filter to the dialog while it is open. Its answer is
 * therefore the filter itself, changed or left alone, and the dialog's result code is not passed
 * on.
 */
#include "sales/forms/TF_RelRentabilidade.h"
#include "sales/forms/ConsultaCancelavel.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "sales/reports/Rentabilidade.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

using namespace relatorios;

namespace {

// Read anew for each print, so a change of company between two prints is seen. A flag is on for
// exactly "S" once trimmed: "S " counts, while "s", "N" and an empty field do not.
OpcoesDaRentabilidade opcoesDe(shell::IContextoDoMenu &c)
{
    OpcoesDaRentabilidade o;
    o.ComPorAtd = c.EmpresaAtual().COMPORATD().trimmed() == u"S";
    o.FaturamentoPorNF = c.EmpresaAtual().FaturamentoPorNF().trimmed() == u"S";
    o.CODPGSCOM = int(c.ConfigAtual().CODPGSCOM());
    return o;
}

} // namespace

TF_RelRentabilidade::TF_RelRentabilidade(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QWidget(parent), m_contexto(contexto)
{
    setObjectName(u"F_RelRentabilidade"_s);
    setWindowTitle(u"Relatorios de Rentabilidade"_s);
}

void TF_RelRentabilidade::execute(const TFiltroCliente &filtro)
{
    // The options are taken before the wait starts, so the query works on plain values and does
    // not touch the menu's context. A false result of the wait ends the print without a preview.
    const auto opcoes = opcoesDe(m_contexto);
    std::shared_ptr<vx::report::TableDataSource> linhas;
    if (!ExecutarConsultaCancelavel(this, m_contexto.DM().ConexaoDeConsulta().info(), u"Preparando o relatório…"_s,
                                    [&](Session &s) { linhas = ConsultaDeClientes(s, filtro, opcoes); }))
        return;
    m_contexto.Dialogos().Visualizar(RelatorioDeClientes(filtro, linhas, m_contexto.Relogio().now()));
}

void TF_RelRentabilidade::execute(const TFiltroVendedor &filtro, const CabecalhoDoVendedor &cabecalho)
{
    const auto opcoes = opcoesDe(m_contexto);
    DadosDoVendedor dados;
    if (!ExecutarConsultaCancelavel(this, m_contexto.DM().ConexaoDeConsulta().info(), u"Preparando o relatório…"_s,
                                    [&](Session &s) { dados = ConsultaDeVendedores(s, filtro, opcoes); }))
        return;
    m_contexto.Dialogos().Visualizar(RelatorioDeVendedores(filtro, cabecalho, dados, m_contexto.Relogio().now()));
}

TF_ConfigRelatorio::TF_ConfigRelatorio(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"F_ConfigRelatorio"_s);
    setWindowTitle(u"Configurações do relatório"_s);
    // Without a frame there is no title bar, so the bold label built below shows the caption
    // inside the dialog.
    setWindowFlag(Qt::FramelessWindowHint);
    auto *raiz = new QVBoxLayout(this);
    auto *titulo = new QLabel(u"Configurações do relatório"_s, this);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    raiz->addWidget(titulo);
    // The pointer comes by reference, so the helper sets the member itself. Adding the button to
    // the group's layout makes the group box its parent. Radio buttons exclude each other among
    // siblings, so the order and the mode are two independent choices.
    const auto radio = [this](QRadioButton *&r, const char *nome, const QString &texto, QLayout *l) {
        r = new QRadioButton(texto, this);
        r->setObjectName(QString::fromLatin1(nome));
        l->addWidget(r);
    };
    const auto caixa = [this](QCheckBox *&c, const char *nome, const QString &texto, bool marcada, QLayout *l) {
        c = new QCheckBox(texto, this);
        c->setObjectName(QString::fromLatin1(nome));
        c->setChecked(marcada);
        l->addWidget(c);
    };
    auto *ordem = new QGroupBox(u"Ordenar por:"_s, this);
    auto *lo = new QVBoxLayout(ordem);
    radio(rbTotalVenda, "rbTotalVenda", u"Total de Vendas"_s, lo);
    radio(rbMarkup, "rbMarkup", u"Markup %"_s, lo);
    radio(rbPerctroca, "rbPerctroca", u"Percentual de Troca"_s, lo);
    radio(rbQtdPedidos, "rbQtdPedidos", u"Qtde Pedidos"_s, lo);
    radio(rbQtdItens, "rbQtdItens", u"Qtde Itens"_s, lo);
    rbTotalVenda->setChecked(true);
    auto *modo = new QGroupBox(u"Modo"_s, this);
    auto *lm = new QVBoxLayout(modo);
    radio(rdCresc, "rdCresc", u"Crescente"_s, lm);
    radio(rbDecresc, "rbDecresc", u"Decrescente"_s, lm);
    rdCresc->setChecked(true);
    auto *colunas = new QGroupBox(u"Mostrar Colunas"_s, this);
    auto *lc = new QVBoxLayout(colunas);
    caixa(chkCusto, "chkCusto", u"Custo"_s, true, lc);
    caixa(chkTotalVen, "chkTotalVen", u"Total de Vendas"_s, true, lc);
    caixa(chkMarkup, "chkMarkup", u"Markup"_s, true, lc);
    caixa(chkTotalTroca, "chkTotalTroca", u"Total de Trocas"_s, false, lc);
    caixa(chkPercTroca, "chkPercTroca", u"Percentual de Trocas"_s, false, lc);
    auto *grupos = new QHBoxLayout;
    grupos->addWidget(ordem);
    grupos->addWidget(modo);
    grupos->addWidget(colunas);
    raiz->addLayout(grupos);
    auto *botoes = new QHBoxLayout;
    BitBtn1 = new QPushButton(u"Confirmar"_s, this);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn2 = new QPushButton(u"Cancelar"_s, this);
    BitBtn2->setObjectName(u"BitBtn2"_s);
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    raiz->addLayout(botoes);
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        Gravar();
        accept();
    });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// The boxes are hidden but still take part: execute unchecks them and Gravar then writes "N" for
// both. execute does not show them again.
void TF_ConfigRelatorio::OcultarTrocas()
{
    chkTotalTroca->hide();
    chkPercTroca->hide();
}

TFiltroCliente &TF_ConfigRelatorio::execute(TFiltroCliente &filtro)
{
    // The options are kept nowhere: every print starts from the initial choices.
    rbTotalVenda->setChecked(true);
    rdCresc->setChecked(true);
    chkCusto->setChecked(true);
    chkTotalVen->setChecked(true);
    chkMarkup->setChecked(true);
    chkTotalTroca->setChecked(false);
    chkPercTroca->setChecked(false);
    // Gravar writes through this pointer. It is set before exec and cleared after it, so a call
    // outside a showing changes nothing and no pointer to the caller's filter is kept.
    m_filtro = &filtro;
    if (parentWidget()) {
        // Its own size first: before it is shown a dialog has a default
        // size, and the move keeps Qt from placing it again.
        adjustSize();
        // Centres on the parent's window. With a window from x 100 to 1099 and a dialog 400 wide,
        // the centres are 599 and 199, so the dialog goes to x 400.
        move(parentWidget()->window()->geometry().center() - rect().center());
    }
    exec();
    m_filtro = nullptr;
    return filtro;
}

void TF_ConfigRelatorio::keyPressEvent(QKeyEvent *event)
{
    // Esc keeps the choices, as "Confirmar" does.
    if (event->key() == Qt::Key_Escape) {
        // QDialog would reject on Esc and lose the choices, hence the return before the base class
        // sees the key.
        Gravar();
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TF_ConfigRelatorio::Gravar()
{
    if (!m_filtro)
        return;
    TFiltroCliente &f = *m_filtro;
    // One button of the group is checked at a time, so the order of the tests does not matter. The
    // last value is the one left when none of the other four is checked.
    f.OrderPor = rbMarkup->isChecked()       ? u"Markup"_s
                 : rbPerctroca->isChecked()  ? u"Perctroca"_s
                 : rbQtdPedidos->isChecked() ? u"QTDPedidos"_s
                 : rbQtdItens->isChecked()   ? u"QTDItens"_s
                                             : u"TotalVenda"_s;
    f.Modo = rbDecresc->isChecked() ? u"DESC"_s : u"ASC"_s;
    // The filter keeps the columns as text. With the initial choices the first three become "S"
    // and the two for exchanges "N".
    const auto sn = [](const QCheckBox *c) { return c->isChecked() ? u"S"_s : u"N"_s; };
    f.mostrarCusto = sn(chkCusto);
    f.mostrarTotven = sn(chkTotalVen);
    f.motrarMarkup = sn(chkMarkup);
    f.mostrarTotaltroca = sn(chkTotalTroca);
    f.mostrarPerctroca = sn(chkPercTroca);
}

} // namespace vx::sales
