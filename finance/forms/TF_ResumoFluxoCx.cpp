/*
 * Shows cash totals in three grids, one behind each tab, all filled from a single summary read
 * when the window opens. The constructor only builds the widgets, so dia, codpor and geral must be
 * set before showing. Then showEvent uses geral to choose between the two queries and passes the
 * result to encher, grid by grid.
 */
#include "finance/forms/TF_ResumoFluxoCx.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/payables/OperacoesDoCaixa.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

namespace {

void encher(QTableWidget *g, const QList<LinhaDoResumo> &linhas)
{
    // Old rows are dropped first, so filling again on a later opening replaces the content instead
    // of adding to it.
    g->setRowCount(0);
    for (const LinhaDoResumo &l : linhas) {
        const int r = g->rowCount();
        g->insertRow(r);
        g->setItem(r, 0, Celula(QString::number(l.codigo)));
        g->setItem(r, 1, Celula(l.nome));
        g->setItem(r, 2, Celula(l.total.toString(2, true)));
        g->setItem(r, 3, Celula(l.status));
    }
}

} // namespace

TF_ResumoFluxoCx::TF_ResumoFluxoCx(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"TF_ResumoFluxoCx"_s);
    setWindowTitle(u"Resumo do Caixa"_s);
    TabSet1 = new QTabBar(this);
    TabSet1->setObjectName(u"TabSet1"_s);
    TabSet1->addTab(u"Portador"_s);
    TabSet1->addTab(u"Tipo Pagamento"_s);
    TabSet1->addTab(u"Conta"_s);
    paginas = new QStackedWidget(this);
    DBGrid1 = Grade(this, "DBGrid1", {u"Código"_s, u"Banco - Portador"_s, u"Total "_s, u"ST"_s});
    DBGrid2 = Grade(this, "DBGrid2", {u"Código"_s, u"Pagamento"_s, u"Total "_s, u"ST"_s});
    DBGrid3 = Grade(this, "DBGrid3", {u"Código"_s, u"Conta"_s, u"Total "_s, u"ST"_s});
    // Pages are added in tab order because the tab index is passed straight to the stack: tab 1,
    // "Tipo Pagamento", must find DBGrid2 at page 1.
    for (QTableWidget *g : {DBGrid1, DBGrid2, DBGrid3})
        paginas->addWidget(g);
    bt = Botao(this, "bt", u"Fechar"_s);
    auto *l = new QVBoxLayout(this);
    l->addWidget(TabSet1);
    l->addWidget(paginas);
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(bt);
    l->addLayout(b);
    connect(TabSet1, &QTabBar::currentChanged, paginas, &QStackedWidget::setCurrentIndex);
    connect(bt, &QPushButton::clicked, this, &QDialog::accept);
}

void TF_ResumoFluxoCx::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!ui::AberturaDaJanela(e))
        return;
    try {
        Session &s = m_contexto.DM().Conexao();
        // In the general summary a codpor of 0 or less means no carrier filter, so 0 gives nullopt
        // and 7 gives 7. The day's summary receives codpor unchanged. If the query throws, the
        // grids keep what they held.
        const ResumoDoCaixa r = geral ? ResumoGeral(s, dia, codpor > 0 ? std::optional<int>(codpor) : std::nullopt)
                                      : ResumoDoDia(s, codpor, dia);
        encher(DBGrid1, r.porPortador);
        encher(DBGrid2, r.porTipo);
        encher(DBGrid3, r.porConta);
        // The general summary hides the account tab; DBGrid3 stays in the stack, but no tab leads
        // to it. After the first removal the count is 2, so another opening skips this step.
        if (geral && TabSet1->count() == 3)
            TabSet1->removeTab(2);
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
}

} // namespace vx::finance::forms
