/*
 * Reads the balance of accounts for one company, account and period through STP_RELCONTA and
 * shows, exports and prints the result. aoAbrir fills the lists and dates, then the OK button
 * checks the dates and stores the answer in m_balancete, from which the grid, the totals and the
 * printout are made. m_periodo goes with it and is set only after a successful reading. When a
 * reading cannot be made or fails, esvaziar clears both members, the grid and the totals together,
 * so they never describe different periods.
 */
#include "finance/forms/TF_ConsRelRecPag.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/report/Report.h"
#include "core/report/RelatorioNaHome.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/ui/PainelDoRelatorio.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/receivables/ListasDaFinanca.h"
#include "finance/receivables/RelatoriosDaAnalise.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <tuple>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

// The company and account lists and the dates are left for aoAbrir; here the widgets are only
// created, placed and connected.
TF_ConsRelRecPag::TF_ConsRelRecPag(shell::IContextoDoMenu &contexto, QWidget *parent)
    : TelaDaFinanca(contexto, parent)
{
    setObjectName(u"TF_ConsRelRecPag"_s);
    setWindowTitle(u"Balancete - Receitas e Despesas"_s);
    cbemp = new QComboBox(this);
    cbemp->setObjectName(u"cbemp"_s);
    cbcta = new QComboBox(this);
    cbcta->setObjectName(u"cbcta"_s);
    lbEmp1 = Rotulo(this, "lbEmp1");
    LbTotalCO = Rotulo(this, "LbTotalCO");
    LbTotalRest = Rotulo(this, "LbTotalRest");
    ini = CaixaDeData(this, "ini");
    fin = CaixaDeData(this, "fin");
    BitBtn4 = Botao(this, "BitBtn4", u"OK"_s);
    DBGrid1 = Grade(this, "DBGrid1", {u"Código"_s, u"Conta"_s, u"Descrição"_s, u"Total"_s, u"Tipo"_s});
    auto *g = new QGridLayout;
    g->addWidget(new QLabel(u"Empresa"_s, this), 0, 0);
    g->addWidget(cbemp, 0, 1);
    g->addWidget(lbEmp1, 0, 2);
    g->addWidget(new QLabel(u"Conta"_s, this), 1, 0);
    g->addWidget(cbcta, 1, 1, 1, 2);
    g->addWidget(new QLabel(u"Período"_s, this), 2, 0);
    g->addWidget(ini, 2, 1);
    g->addWidget(fin, 2, 2);
    g->addWidget(BitBtn4, 2, 3);
    auto *painel = new ui::PainelDoRelatorio(this);
    painel->cabecalho()->addLayout(g);
    painel->corpo()->addWidget(DBGrid1);
    painel->aEsquerda(u"Custo Operacional: "_s);
    painel->aEsquerda(LbTotalCO);
    painel->aEsquerda(u"Conta Restrita: "_s);
    painel->aEsquerda(LbTotalRest);
    btImprimir = painel->botao("btImprimir", u"Imprimir"_s, [this] { btImprimirClick(); });
    // The export dialog over the rows read, every column the grid shows.
    BitBtn3 = painel->botao("BitBtn3", u"Excel"_s,
                            [this] { m_contexto.Dialogos().ExportarDados(*DBGrid1->model(), {0, 1, 2, 3, 4}); });
    BitBtn2 = painel->botao("BitBtn2", u"Fechar"_s, [this] { reject(); });
    // The grid helper receives the print button itself, so btImprimir must already have been
    // created by the panel above.
    GradeDoRelatorio(DBGrid1, this, btImprimir);
    auto *v = new QVBoxLayout(this);
    v->addWidget(painel);
    connect(BitBtn4, &QPushButton::clicked, this, &TF_ConsRelRecPag::BitBtn4Click);
    MostrarApelidoDaEmpresa(m_contexto, cbemp, lbEmp1);
    ui::TeclasDaTela::de(this).enterAvanca({cbemp, cbcta, ini, fin});
    CoresDoTema(this, m_contexto);
}

// A failure while reading the lists is reported and the opening goes on: the dates are still set
// below, and a combo not yet reached keeps what it had.
void TF_ConsRelRecPag::aoAbrir()
{
    try {
        Session &s = m_contexto.DM().Conexao();
        const ListasDaFinanca listas(s);
        EncherCombo(cbemp, ItensDosCodigos(listas.Empresas()), true);
        EncherCombo(cbcta, listas.Contas({.nome = NomeDaLinha::Preenchido}), true);
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
    const QString hoje = m_contexto.Relogio().now().date().toString(u"dd/MM/yyyy"_s);
    ini->setText(hoje);
    fin->setText(hoje);
    // Cleared after the combo is filled, so whatever the filling may have put beside it does not
    // remain.
    lbEmp1->clear();
}

// Works in two passes: both boxes are read first, then the outcome is judged, so the message does
// not depend on which box holds the problem. With the first box blank and "abc" in the second,
// both conditions are noted and the request for the missing date wins.
void TF_ConsRelRecPag::BitBtn4Click()
{
    // A blank date is asked for first, whatever the other one holds, and
    // the figures shown stay.
    std::optional<QDate> i, f;
    // Holds the first unreadable date only; when both boxes are unreadable, the message is about
    // the initial one.
    std::optional<Error> ilegivel;
    bool emBranco = false;
    for (const auto &[caixa, nome, data] : {std::tuple{ini, u"Período"_s, &i}, {fin, u"até"_s, &f}}) {
        try {
            *data = LerData(caixa->text(), nome);
            // The test is on the optional, not on the date in it: an empty optional is what counts
            // as a blank box.
            emBranco = emBranco || !*data;
        } catch (const Error &e) {
            if (!ilegivel)
                ilegivel = e;
        }
    }
    if (emBranco) {
        MensagemOK(u"É necessário informar a data inicial e data final para a pesquisa!"_s);
        ini->setFocus();
        return;
    }
    if (ilegivel) {
        // A date that cannot be read leaves no figures of an earlier period
        // on the grid, nor for "Imprimir".
        esvaziar();
        MensagemDoErro(*ilegivel);
        ini->setFocus();
        return;
    }
    // Both optionals hold a date from here on, because the two checks above have returned
    // otherwise; the dereferences below rely on that. A combo entry without a code is passed as 0,
    // which is what toInt gives for it.
    try {
        m_balancete =
            STP_RELCONTA(m_contexto.DM().Conexao(), cbemp->currentData().toInt(), u"A"_s, cbcta->currentData().toInt(), *i, *f);
    } catch (const Error &e) {
        // Nor does a reading that failed.
        esvaziar();
        MensagemDoErro(e);
        return;
    }
    // An empty m_periodo is also how btImprimirClick knows that no figures are held.
    m_periodo = ini->text() + u" à "_s + fin->text();
    // The rows must exist before the cells are set, since setItem does not create them. Items of
    // an earlier reading are replaced and deleted by the table.
    DBGrid1->setRowCount(int(m_balancete.linhas.size()));
    for (int r = 0; r < m_balancete.linhas.size(); ++r) {
        const LinhaDoBalancete &l = m_balancete.linhas[r];
        // The name as the chart holds it; the printout indents it by level.
        const QStringList c{QString::number(l.codred), l.codcta, l.decta, l.valor.toString(2, true), l.tipo};
        // The order of the values in c has to match the headings given to the grid in the
        // constructor, and the export picks its columns by the same positions, 0 to 4.
        for (int j = 0; j < c.size(); ++j)
            DBGrid1->setItem(r, j, Celula(c[j]));
    }
    mostrarTotais();
    DBGrid1->setFocus();
}

void TF_ConsRelRecPag::mostrarTotais()
{
    // With no revenue the cost shows without a share of it.
    LbTotalCO->setText(TextoDoCustoOperacional(m_balancete));
    // Without this menu right the label is left untouched, and the printout follows suit because
    // it copies the label's text.
    if (m_contexto.ItemHabilitado(u"VizualizaContasRestritasNoFluxo1"_s))
        LbTotalRest->setText(TextoDaContaRestrita(m_balancete));
}

void TF_ConsRelRecPag::esvaziar()
{
    // Emptied before mostrarTotais runs, as the totals are worked out from this member.
    m_balancete = {};
    m_periodo.clear();
    DBGrid1->setRowCount(0);
    // The totals beside the grid, and on the page, are those of no figures.
    mostrarTotais();
}

// Prints what is in memory without querying again, so the page agrees with the grid.
void TF_ConsRelRecPag::btImprimirClick()
{
    try {
        // Until a period has been read the heading falls back on the dates in the boxes.
        CabecalhoDoBalancete c{m_periodo.isEmpty() ? ini->text() + u" à "_s + fin->text() : m_periodo, LbTotalCO->text(), LbTotalRest->text(), {},
                               m_contexto.Relogio().now()};
        const QString logo = m_contexto.EmpresaAtual().LOCALLOGO().trimmed();
        // A path that is blank or names no existing file leaves the logo empty and the report is
        // built all the same.
        if (!logo.isEmpty() && QFile::exists(logo))
            c.logo.load(logo);
        // Previewed as "Relatorio.pdf" of the home in the desktop's PDF viewer.
        report::AbrirRelatorioNaHome(MontarRelatorioDoBalancete(m_balancete, c)->build());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::finance::forms
