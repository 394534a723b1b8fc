/*
 * Fills a forecast of instalments from one list of rows, written into two grids that share a
 * stacked widget. Preparar does the work: it picks the visible page, reads the rows and writes
 * both grids. It is reached through Execute, which then runs the modal loop, or from showEvent
 * when the caller has only set properties on the form.
 */
#include "finance/forms/TF_PrevFpgto.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/receivables/PrevisaoDeFaturamento.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

TF_PrevFpgto::TF_PrevFpgto(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"TF_PrevFpgto"_s);
    setWindowTitle(u"Previsão de faturamento"_s);
    paginas = new QStackedWidget(this);
    gradeC = Grade(this, "gradeC",
                   {u"Vencimentos"_s, u"Valor Fatura"_s, u"Receber +"_s, u"Cheques +"_s, u"Pagar -"_s, u"Saldo ="_s});
    gradeV = Grade(this, "gradeV", {u"Vencimentos"_s, u"Valor Fatura"_s});
    paginas->addWidget(gradeC);
    paginas->addWidget(gradeV);
    BitBtn1 = Botao(this, "BitBtn1", u"OK"_s);
    auto *l = new QVBoxLayout(this);
    l->addWidget(paginas);
    l->addWidget(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

// Execute runs Preparar before the window shows, so m_preparado is already true here and the
// properties are not read. On the other route "fpgto" must be set before showing, or nothing is
// loaded; a "Valor" text that does not parse becomes a default Currency.
void TF_PrevFpgto::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!ui::AberturaDaJanela(e))
        return;
    // A caller through the registry sets the properties instead.
    if (!m_preparado && property("fpgto").isValid())
        Preparar(property("ST").toString(), Currency::parse(property("Valor").toString()).value_or(Currency()),
                 property("fpgto").toInt());
}

void TF_PrevFpgto::Preparar(const QString &ST, Currency Valor, int fpgto)
{
    m_preparado = true;
    // Any text but "V" selects the full grid, after trimming and upper-casing: " v " opens gradeV,
    // "C" opens gradeC.
    const bool completa = ST.trimmed().toUpper() != u"V"_s;
    paginas->setCurrentWidget(completa ? gradeC : gradeV);
    QList<LinhaDaPrevisao> linhas;
    try {
        // If this throws, linhas stays empty: the message appears, both grids drop to zero rows
        // and Execute still opens the dialog.
        linhas = PrevisaoDeFaturamento(m_contexto.DM().Conexao(), fpgto, Valor, m_contexto.Relogio().now().date());
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
    // Rows must exist before the loop below, as setItem only places items in cells inside the
    // table's current size.
    for (QTableWidget *g : {gradeC, gradeV})
        g->setRowCount(int(linhas.size()));
    for (int r = 0; r < linhas.size(); ++r) {
        const LinhaDaPrevisao &l = linhas[r];
        // The order follows the headers of gradeC; gradeV reuses the first two texts.
        const QStringList c{l.pagarAte.toString(u"dd/MM/yyyy"_s), l.valorFatura.toString(2), l.prReceber.toString(2),
                            l.cheques.toString(2), l.prPagar.toString(2), l.saldo.toString(2)};
        for (int col = 0; col < c.size(); ++col)
            gradeC->setItem(r, col, Celula(c[col]));
        gradeV->setItem(r, 0, Celula(c[0]));
        gradeV->setItem(r, 1, Celula(c[1]));
    }
}

int TF_PrevFpgto::Execute(const QString &ST, Currency Valor, int fpgto)
{
    Preparar(ST, Valor, fpgto);
    return exec();
}

} // namespace vx::finance::forms
