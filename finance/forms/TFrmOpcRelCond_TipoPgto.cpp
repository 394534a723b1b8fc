/*
 * Asks for a company, a seller and a period and shows the sales report by payment condition and
 * type. The constructor builds the boxes and their F2 lookups; btimprimirClick turns the boxes
 * into a filter, runs the query and hands the built report to the menu's viewer. Nothing is kept
 * between two prints: each one reads the boxes again.
 */
#include "finance/forms/TFrmOpcRelCond_TipoPgto.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/payables/FaturamentoPorTipo.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

TFrmOpcRelCond_TipoPgto::TFrmOpcRelCond_TipoPgto(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"TFrmOpcRelCond_TipoPgto"_s);
    // After the program's name, as the menu's report screens are captioned.
    setWindowTitle(contexto.NomeDoSistema() + u" Faturamento por Condição e Tipo de Pagto"_s);
    cbemp = Caixa(this, "cbemp", 9);
    // Starts with the current company; the user may type another or empty the box.
    cbemp->setText(QString::number(contexto.EmpresaAtual().CDEMP()));
    edtven = Caixa(this, "edtven", 9);
    // Has to come before the layout and the Enter order below, which use the ini and fin boxes it
    // sets.
    QHBoxLayout *periodo = PeriodoDeHoje(this, contexto, ini, fin);
    btimprimir = Botao(this, "btimprimir", u"Imprimir..."_s);
    btfechar = Botao(this, "btfechar", u"Fechar"_s);
    F2PesquisaDoCodigo(cbemp, m_contexto, u"t_emp"_s, u"deemp"_s, u"cdemp"_s);
    F2PesquisaDoCodigo(edtven, m_contexto, u"t_vende"_s, u"deven"_s, u"cdven"_s);

    auto *f = new QFormLayout;
    f->addRow(u"Empresa"_s, cbemp);
    f->addRow(u"Vendedor"_s, edtven);
    f->addRow(u"Período de"_s, periodo);
    f->addRow(QString(), new QLabel(u"Obs.: Somente Pedidos Efetivado(s) pelo(s) Caixa(s)."_s, this));
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btimprimir);
    b->addWidget(btfechar);
    auto *l = new QVBoxLayout(this);
    l->addLayout(f);
    l->addLayout(b);
    ui::TeclasDaTela::de(this).enterAvanca({cbemp, edtven, ini, fin});
    connect(btimprimir, &QPushButton::clicked, this, &TFrmOpcRelCond_TipoPgto::btimprimirClick);
    connect(btfechar, &QPushButton::clicked, this, &QDialog::reject);
}

TFrmOpcRelCond_TipoPgto::~TFrmOpcRelCond_TipoPgto()
{
    DesligarCaixas(this);
}

// Reading, query and report share one try, so an Error in any of them shows its message and leaves
// the window open with the boxes as typed.
void TFrmOpcRelCond_TipoPgto::btimprimirClick()
{
    try {
        FiltroDoFaturamentoPorCondicao f;
        // An empty box leaves its filter field as constructed, instead of reading it as company 0;
        // the seller below works the same way.
        if (const QString t = cbemp->text().trimmed(); !t.isEmpty())
            f.cdemp = LerInteiro(t, u"Empresa"_s);
        if (const QString t = edtven->text().trimmed(); !t.isEmpty())
            f.vendedor = LerInteiro(t, u"Vendedor"_s);
        f.de = LerData(ini->text(), u"Período de"_s);
        f.ate = LerData(fin->text(), u"até"_s);
        const QList<FaturamentoDaCondicao> linhas = FaturamentoPorCondicaoETipo(m_contexto.DM().Conexao(), f);
        // The rows come from the parsed filter, while the report is given the box texts, so it
        // receives the period, company and seller as the user typed them.
        m_contexto.Dialogos().Visualizar(RelatorioDoFaturamentoPorCondicao(linhas, ini->text(), fin->text(),
                                                                           cbemp->text().trimmed(),
                                                                           edtven->text().trimmed(),
                                                                           m_contexto.Relogio().now())
                                             ->build(),
                                         u"Relatório de Faturamento por Condição e Tipo de Pagto"_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::finance::forms
