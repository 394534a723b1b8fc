/*
 * Builds the cash-flow dialog and runs its query. The constructor lays out the filters, the two
 * tabbed grids and the buttons, and ties the Consultar button, the check box, a tab change and,
 * when both dates are filled, a company choice to the same Consultar. That method snapshots the
 * filters, reads the flow into m_fluxo and fills the active grid. Printing then works from m_fluxo
 * and the snapshot, while the export reads the active grid's model.
 */
#include "finance/forms/Tfrmanalisefinanceiro.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/report/Report.h"
#include "core/report/RelatorioNaHome.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/receivables/ConsultaDeReceber.h"
#include "finance/receivables/ListasDaFinanca.h"
#include "finance/receivables/RelatoriosDaAnalise.h"
#include "finance/receivables/HoraDoServidor.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

namespace {

// Cells are read-only and selected by whole row: the figures come from a query, and nothing on
// this screen writes them back.
QTableWidget *gradeDoFluxo(QWidget *dono, const char *nome, const QStringList &titulos)
{
    QTableWidget *g = Grade(dono, nome, titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    SelecaoDaGradeSombreada(g);
    return g;
}

} // namespace

Tfrmanalisefinanceiro::Tfrmanalisefinanceiro(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"Tfrmanalisefinanceiro"_s);
    // The system's name goes before the caption, as on the other screens.
    setWindowTitle((contexto.NomeDoSistema() + u" Análise Financeiro"_s).trimmed());
    cbemp = Combo(this, "cbemp");
    // The blank entry with code 0 is there before the list is first filled, so a query made
    // without opening the drop-down sends 0 as the company.
    cbemp->addItem(QString(), 0);
    ini = CaixaDeData(this, "ini");
    fin = CaixaDeData(this, "fin");
    const QString hoje = contexto.Relogio().today().toString(u"dd/MM/yyyy"_s);
    ini->setText(hoje);
    fin->setText(hoje);
    // The snapshot starts equal to the boxes, so a print made before any query still has a period
    // for its heading.
    m_iniConsultado = m_finConsultado = hoje;
    CheckBox1 = new QCheckBox(u"Consolidado"_s, this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox1->setChecked(true);
    PageControl1 = new QTabWidget(this);
    gridDiario = gradeDoFluxo(this, "gridDiario", {u"Vencimento"_s, u"Recebidas"_s, u"Pagas"_s, u"Avulso"_s,
                                                   u"Saldo Dia"_s, u"Acumulado"_s});
    gridMensal = gradeDoFluxo(this, "gridMensal", {u"Ano"_s, u"Mes"_s, u"Recebidas"_s, u"Pagas"_s, u"Avulso"_s,
                                                   u"Saldo"_s, u"Acumulado"_s});
    PageControl1->addTab(gridDiario, u"Diario"_s);
    PageControl1->addTab(gridMensal, u"Mensal"_s);
    BitBtn1 = Botao(this, "BitBtn1", u"Consultar"_s);
    BitBtn3 = Botao(this, "BitBtn3", u"Imprimir"_s);
    BitBtn4 = Botao(this, "BitBtn4", u"Excel"_s);
    BitBtn2 = Botao(this, "BitBtn2", u"Sair"_s);

    auto *filtros = new QHBoxLayout;
    filtros->addWidget(new QLabel(u"Empresa:"_s, this));
    filtros->addWidget(cbemp, 1);
    filtros->addWidget(new QLabel(u"De:"_s, this));
    filtros->addWidget(ini);
    filtros->addWidget(new QLabel(u"até"_s, this));
    filtros->addWidget(fin);
    filtros->addWidget(CheckBox1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton *b : {BitBtn1, BitBtn3, BitBtn4, BitBtn2})
        botoes->addWidget(b);
    auto *l = new QVBoxLayout(this);
    l->addLayout(filtros);
    l->addWidget(PageControl1, 1);
    l->addLayout(botoes);
    // The theme's background, as on every screen, and its grid titles.
    CoresDoTema(this, contexto);
    ui::TeclasDaTela::de(this).enterAvanca({ini, fin});
    EncherAoAbrir(cbemp, [this] { EncherEmpresas(); });

    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmanalisefinanceiro::Consultar);
    connect(BitBtn3, &QPushButton::clicked, this, &Tfrmanalisefinanceiro::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &Tfrmanalisefinanceiro::BitBtn4Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // clicked fires for the user's action only, so setChecked from code does not start a query.
    connect(CheckBox1, &QCheckBox::clicked, this, &Tfrmanalisefinanceiro::Consultar);
    // Connected after both tabs were added, because adding the first tab changes the current index
    // and would run a query while the dialog is still being built.
    connect(PageControl1, &QTabWidget::currentChanged, this, &Tfrmanalisefinanceiro::Consultar);
    connect(cbemp, &QComboBox::activated, this, [this] {
        // The slashes are stripped from a copy of the text, so a box holding nothing but its
        // separators counts as blank, and choosing a company then does not raise the missing-date
        // message.
        if (!ini->text().remove(u'/').trimmed().isEmpty() && !fin->text().remove(u'/').trimmed().isEmpty())
            Consultar();
    });
}

Tfrmanalisefinanceiro::~Tfrmanalisefinanceiro()
{
    // Runs here because the child boxes still exist at this point; the base class destroys them
    // after this body ends.
    DesligarCaixas(this);
}

void Tfrmanalisefinanceiro::EncherEmpresas()
{
    // The chosen code is kept aside, since refilling the list may move the company to another row.
    const QVariant atual = cbemp->currentData();
    try {
        QSignalBlocker bloqueio(cbemp);
        EncherComboComCodigo(cbemp, ListasDaFinanca(m_contexto.DM().Conexao()).ApelidosDasEmpresas());
        // findData gives -1 when the company has left the list; qMax turns that into row 0 instead
        // of clearing the selection.
        cbemp->setCurrentIndex(qMax(0, cbemp->findData(atual)));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

bool Tfrmanalisefinanceiro::mensal() const
{
    // Index 1 is the monthly grid only because the constructor adds gridDiario first; keep the two
    // in step.
    return PageControl1->currentIndex() == 1;
}

QTableWidget *Tfrmanalisefinanceiro::gradeAtiva() const
{
    return mensal() ? gridMensal : gridDiario;
}

void Tfrmanalisefinanceiro::Consultar()
{
    // Taken before the dates are checked, so a failed query replaces the snapshot too; the flow is
    // emptied in that case, and heading and rows still belong together.
    m_consolidado = CheckBox1->isChecked();
    m_empresaConsultada = cbemp->currentText();
    m_iniConsultado = ini->text();
    m_finConsultado = fin->text();
    try {
        const std::optional<QDate> a = LerData(ini->text(), u"De:"_s), b = LerData(fin->text(), u"até"_s);
        // This throw lands in the handler below, so a missing date clears the result just as a
        // failed query does.
        if (!a || !b)
            throw Error(u"Informe as datas inicial e final da análise."_s);
        Session &s = m_contexto.DM().Conexao();
        const FiltroDoFluxo f{cbemp->currentData().toInt(), *a, *b, m_consolidado, DataDoServidor(s), true, true};
        m_fluxo = mensal() ? FluxoMensal(s, f) : FluxoDiario(s, f);
    } catch (const Error &e) {
        // Both the flow and the visible rows are dropped, otherwise a print would still show the
        // previous period's figures.
        m_fluxo = {};
        gradeAtiva()->setRowCount(0);
        MensagemDoErro(e);
        return;
    }
    MostrarFluxoNaGrade(gradeAtiva(), m_fluxo, mensal(), m_consolidado, &m_zebrado);
    gradeAtiva()->setFocus();
}

void Tfrmanalisefinanceiro::BitBtn3Click()
{
    try {
        CabecalhoDaAnalise c = CabecalhoDaAnaliseDaTela(m_empresaConsultada, m_iniConsultado, m_finConsultado,
                                                    m_contexto.Relogio().today(), m_consolidado, mensal());
        c.primeiraPrateada = m_prateada;
        const report::Document d = MontarRelatorioDoFluxo(m_fluxo, c)->build();
        // Colours alternate by row, so only an odd count changes where the next print starts: five
        // rows beginning plain end plain, and the next print begins silver. An even count leaves
        // the switch as it was.
        if (m_fluxo.linhas.size() % 2 != 0)
            m_prateada = !m_prateada;
        // Previewed as "Relatorio.pdf" of the home in the desktop's PDF viewer.
        report::AbrirRelatorioNaHome(d);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tfrmanalisefinanceiro::BitBtn4Click()
{
    // Exports the columns in grid order from what is on screen, without a new query.
    const QTableWidget *g = gradeAtiva();
    QList<int> colunas;
    for (int i = 0; i < g->columnCount(); ++i)
        colunas << i;
    m_contexto.Dialogos().ExportarDados(*g->model(), colunas);
}

} // namespace vx::finance::forms
