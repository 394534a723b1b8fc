#include "sales/forms/ImpressaoDaOrdemDaColeta.h"

#include "core/dm/TDM.h"
#include "core/report/Renderer.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/DialogService.h"
#include "core/util/Error.h"
#include "sales/cash/TF_RelColeta.h"
#include "sales/forms/SalesScreens.h"
#include "sales/forms/TelasDoCaixa.h"

#include <QPrinter>

namespace vx::sales {

TF_RelColetaDaOrdem::TF_RelColetaDaOrdem(shell::IContextoDoMenu &contexto, QWidget *dono)
    : QWidget(dono), m_contexto(contexto)
{
    setObjectName(QStringLiteral("TF_RelColeta"));
    hide();
}

bool TF_RelColetaDaOrdem::ImprimirOrdem(qlonglong cdcoleta)
{
    try {
        const report::Document documento =
            TF_RelColeta::RLReport1(TF_RelColeta::OrdemDaColeta(m_contexto.DM().Conectar(), cdcoleta))->build();
        const QString destino = property("destino").toString();
        if (destino.endsWith(u".pdf", Qt::CaseInsensitive)) {
            report::writePdf(documento, destino);
            return true;
        }
        QPrinter impressora;
        if (!destino.isEmpty())
            impressora.setPrinterName(destino);
        if (!impressora.isValid())
            throw Error(QStringLiteral("Nenhuma impressora disponível para a ordem de pagamento."));
        report::print(documento, impressora);
        return true;
    } catch (const Error &e) {
        MensagemOK(e.message());
        return false;
    }
}

TF_VerificaCaixa::TF_VerificaCaixa(shell::IContextoDoMenu &contexto, QWidget *dono)
    : QWidget(dono), m_contexto(contexto)
{
    setObjectName(QStringLiteral("VerificarCaixaDoOperador"));
    hide();
}

int TF_VerificaCaixa::Verificar()
{
    int codabe = 0;
    return VerificarCaixaDoOperador(m_contexto, parentWidget(), &codabe) ? codabe : -1;
}

int TF_VerificaCaixa::Parcelas(const QString &cartao, const QString &valor)
{
    TFormQtdeParcelas f(parentWidget());
    f.lblCartao->setText(cartao);
    f.lblValor->setText(valor);
    TConfirmaCartao c;
    f.execute(c);
    return c.Confirmou && c.Parcelas > 0 ? c.Parcelas : 0;
}

void setupOrdemDaColetaScreens(shell::RegistroDeTelas &registry)
{
    registry.registrar(QStringLiteral("VerificarCaixaDoOperador"),
                       [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * { return new TF_VerificaCaixa(c, dono); });
    registry.registrar(QStringLiteral("TF_RelColeta"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_RelColetaDaOrdem(c, dono);
    });
}

} // namespace vx::sales
