#pragma once

namespace vx::sales {

// The PIX hand-over between a payment screen and the PIX collection dialog:
// the screen sets the payment type and the amount, the dialog says what was
// received. Lives as long as the payment screen that made it.
struct TCaixaRecPix
{
    int CDTPG = 0;
    double VLRECEBER = 0;
    double VLRECEBIDO = 0;
    bool confirmou = false;

    // What the payment screen does before it opens the dialog.
    void Preparar(int cdtpg, double valor)
    {
        CDTPG = cdtpg;
        VLRECEBER = valor;
        VLRECEBIDO = 0;
        confirmou = false;
    }
    // The amount the payment screen takes after the dialog: nothing unless confirmed.
    double Recebido()
    {
        if (!confirmou)
            VLRECEBIDO = 0;
        return VLRECEBIDO;
    }
};

// The operator's confirmation of a card payment and its instalments.
struct TConfirmaCartao
{
    int Parcelas = 0;
    bool Confirmou = false;
};

} // namespace vx::sales
