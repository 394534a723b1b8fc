/*
 * Sends a register's report to the shared preview when the form is shown, then accepts the dialog.
 * The base class holds the show, error and close steps, while the derived classes supply
 * visualizar, which builds a report and hands it over with a title.
 */
#include "finance/forms/TF_RelBco.h"

#include "core/dm/TDM.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "finance/payables/RelatoriosDeCadastros.h"

#include <QTimer>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

RelacaoDoCadastro::RelacaoDoCadastro(shell::IContextoDoMenu &contexto, const char *nome, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(QString::fromLatin1(nome));
}

void RelacaoDoCadastro::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!ui::AberturaDaJanela(e) || m_mostrado)
        return;
    // Set before visualizar, so another show event, even one arriving during the preview, does not
    // produce the report twice.
    m_mostrado = true;
    try {
        visualizar();
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
    // Closing waits for the event loop because the window is still being shown at this point; it
    // happens after an error too.
    QTimer::singleShot(0, this, &QDialog::accept);
}

TF_RelBco::TF_RelBco(shell::IContextoDoMenu &contexto, QWidget *parent)
    : RelacaoDoCadastro(contexto, "F_RelBco", parent)
{
}

void TF_RelBco::visualizar()
{
    m_contexto.Dialogos().Visualizar(MontarRelacaoDeBancos(m_contexto.DM().Conexao())->build(), u"Relatório..."_s);
}

TFrmRelPlanoContas::TFrmRelPlanoContas(shell::IContextoDoMenu &contexto, QWidget *parent)
    : RelacaoDoCadastro(contexto, "FrmRelPlanoContas", parent)
{
}

void TFrmRelPlanoContas::visualizar()
{
    m_contexto.Dialogos().Visualizar(
        MontarRelacaoDoPlanoDeContas(m_contexto.DM().Conexao(), m_contexto.Relogio().now())->build(),
        u"Relatório Plano de Contas"_s);
}

} // namespace vx::finance::forms
