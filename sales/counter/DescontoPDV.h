#pragma once

#include "core/util/Currency.h"

#include <QString>

namespace vx {
class TT_VENDAS;
}

namespace vx::sales {

// The discount on the whole sale at the counter, as value or percentage.
//
// A discount is free while the discounted total stays at or above the
// sale's minimum-price total less the cashier's own maximum discount; beyond
// that the cashier needs the right to sell below the minimum price, or an
// authoriser whose own maximum discount covers it.
class DescontoPDV
{
public:
    enum class Tipo { Valor, Percentual };

    // The sale as the counter hands it over.
    struct Venda
    {
        Currency TOTPRO_V;     // subtotal of the items
        Currency TOTNF_V;      // minimum-price total of the items
        Currency VLR_ACRESC;   // delivery fee
        Currency ValordaVenda; // the subtotal shown, base of the percentage
    };

    // What the discount writes into the sale.
    struct Resultado
    {
        Currency PDESC_V;    // percent
        Currency VDESC_V;    // amount
        Currency DESCONTOCX; // the same amount, as given at the register
        Currency TOTVEN_V;   // total to pay
    };

    DescontoPDV(const Venda &venda, Tipo tipo, Currency descmaxDoCaixa, bool podeVenderAbaixoDoMinimo);

    // The typed value: decimal comma, "." grouping thousands. A text that
    // is not a number, a negative value, a percentage above 100 or an
    // amount above the subtotal raise vx::Error with the message to show.
    static Currency LerValor(const QString &texto);
    void ConferirValor(Currency D) const;

    // The total after the discount, unrounded.
    Currency TotalPedido(Currency D) const;
    // The cashier's floor: TOTNF_V less his maximum discount.
    Currency PisoDoCaixa() const;
    // The discount needs a supervisor's release (mode 6).
    bool PrecisaDeAutorizacao(Currency D) const;
    // The authoriser's limit: the new total, in cents, not below TOTNF_V
    // less his maximum discount (100 for an administrator), in cents.
    bool DentroDoLimiteDoAutorizador(Currency D, double descmaxDoAutorizador) const;
    // The amounts the discount writes.
    Resultado Calcular(Currency D) const;
    // The amount shown to the authoriser ("R$ 5,00").
    QString TextoSolicitado(Currency D) const;

    static void Aplicar(const Resultado &r, TT_VENDAS &venda);

    static constexpr const char *MensagemLimiteUltrapassado = "O Desconto máximo permitido foi ultrapassado!!!";

private:
    Venda m_venda;
    Tipo m_tipo;
    Currency m_descmaxDoCaixa;
    bool m_podeAbaixoDoMinimo;
};

} // namespace vx::sales
