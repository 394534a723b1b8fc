#pragma once

#include "stock/purchasing/NotaDeEntrada.h"

namespace vx::stock {

// a × b / c in one exact step, rounded half away from zero to four
// decimals: the cost table rounds once per step, never in between. A zero
// divisor is the caller's guard.
Currency Proporcao(Currency a, Currency b, Currency c);
// a × p / 100.
Currency Percentual(Currency a, Currency p);

// The note's discount on one unit of the line: the line's own percentage,
// or the note's commercial discount spread over the products by value, less
// what the invoice's items discount themselves (never charged twice).
Currency DescontoUnitario(const CabecalhoDaNota &h, const LinhaDaNota &l);

// The cost table of one line: net cost, averages with the stock on hand,
// final cost, prices from the margins and the real profit. Nothing is
// calculated without a products total or a unit value (the fields are then
// zero and `calculada` false); a division the rules leave open gives 0 and
// marks the line.
void CalcularLinha(const CabecalhoDaNota &h, LinhaDaNota &l, const OpcoesDoCalculo &o);

// The totals routine of the header's value fields: "Total NF", "Base Calc",
// "Vlr Outras", "Custo por KG", "Frete%" and the ICMS credit. With no
// products total nothing changes; a note from the supplier's XML keeps the
// total and the bases the invoice states.
void CalcularTotais(CabecalhoDaNota &h);
// "Mínimo%" left: the same total, even on a zero products total, then every
// line's minimum price from its sale price, and the lines recalculated.
void AplicarMinimo(NotaDeEntrada &nota, const OpcoesDoCalculo &o);
// "Frete%" left: the total again and, when the percentage changed, the
// freight value, its cost per kilogram and the ICMS credit.
void AplicarPercentualDeFrete(CabecalhoDaNota &h, Currency percentualAnterior);
// "ICMS Notificação%" left: every taxed line takes the header's rate.
void AplicarNotificacao(NotaDeEntrada &nota);

// The unit multiplier: quantity and unit value from the base the line came
// with, so that changing it again does not compound.
void AplicarMultiplicador(LinhaDaNota &l, Currency mult);
// A quantity or unit price typed on the line: what the multiplier in force
// gives, so that the values before it (OldQtde, OldCompra) follow and the
// next multiplier converts what was typed, never its own result.
void QuantidadeDigitada(LinhaDaNota &l, Currency quantidade);
void CompraDigitada(LinhaDaNota &l, Currency valor);
// The quantity and unit price the line stands for before its multiplier,
// the base a stored line comes back with.
Currency QuantidadeAntesDoMultiplicador(const LinhaDaNota &l);
Currency CompraAntesDoMultiplicador(const LinhaDaNota &l);

// What posting a line does to its prices: the minimum from the sale price,
// margins from typed prices in price mode, prices from the margins
// otherwise, and a quantity of at least 1. `vendaAtual` is the sale price
// the line had when its edit began.
void LancarPrecos(const CabecalhoDaNota &h, LinhaDaNota &l, const OpcoesDoCalculo &o, bool modoPreco,
                  Currency vendaAtual);

// Sum of the lines' totals ("Valor Total dos Itens").
Currency TotalDosItens(const NotaDeEntrada &nota);

// The instalments of the note total: `parcelas` rows `intervalo` days apart
// from `primeiro`, each the total divided in whole cents, the last taking
// what is left, so that they add up to the total exactly.
QList<ParcelaDaNota> MontarParcelas(Currency total, int parcelas, int intervalo, const QDate &primeiro,
                                    const QString &titulo, const QString &numnf, const QString &portador);

} // namespace vx::stock
