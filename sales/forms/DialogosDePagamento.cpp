/*
 * Runs the payment-line dialogs on the stack and turns each outcome into a return value, so
 * nothing is kept between calls.
 */
#include "sales/forms/DialogosDePagamento.h"

#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "sales/cash/TCaixaRecPix.h"
#include "sales/counter/PagamentoDoPdv.h"
#include "sales/forms/TF_CaixaRecPIX.h"
#include "sales/forms/TF_CpfNFC.h"
#include "sales/forms/TelasDoCaixa.h"

#include <QLabel>

namespace vx::sales {

std::optional<int> PerguntarParcelas(QWidget *dono, const TipoDePagamento &tipo, Currency valor)
{
    TFormQtdeParcelas d(dono);
    d.lblCartao->setText(tipo.entradaDaLista());
    d.lblValor->setText(valor.toString(2));
    TConfirmaCartao c;
    d.execute(c);
    // Parcelas is read only after Confirmou, so giving up never looks like a number of
    // instalments.
    if (!c.Confirmou)
        return std::nullopt;
    return c.Parcelas;
}

Currency ReceberPixNoCaixa(shell::IContextoDoMenu &contexto, QWidget *dono, const TipoDePagamento &tipo,
                           Currency valor)
{
    try {
        // The dialog holds a pointer to rec and the answer is read back from it, so rec is
        // declared first and outlives the dialog.
        TCaixaRecPix rec;
        rec.CDTPG = tipo.cdtpg;
        rec.VLRECEBER = valor.toDouble();
        TF_CaixaRecPIX d(contexto, dono);
        d.ConfiguracaoCaixaRecPix = &rec;
        d.exec();
        return rec.confirmou ? Currency::fromDouble(rec.VLRECEBIDO) : Currency();
    } catch (const Error &e) {
        MensagemOK(e.message());
        return {};
    }
}

std::optional<QString> PerguntarCpfNaNota(QWidget *dono)
{
    TF_CpfNFC d(dono);
    const QString digitado = d.execute();
    // Leaving by Esc or any result but Accepted gives nullopt; an accepted entry is returned as
    // execute gave it, even if empty.
    if (d.TeclouEsc || d.result() != QDialog::Accepted)
        return std::nullopt;
    return digitado;
}

} // namespace vx::sales
