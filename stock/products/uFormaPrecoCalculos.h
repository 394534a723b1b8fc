#pragma once

#include "core/util/Currency.h"

#include <QString>

#include <cstdint>

namespace vx::stock {

// The arithmetic of the retail price formation, without widgets, database
// or binary floating point: values are Currency (four places), every step in
// between is exact and each rounding is named. Percentages are whole
// percents (12,5 is 12,5 %).

enum class TFormaPrecoModoLucro : std::uint8_t { fplCusto, fplMinimo };

struct TFormaPrecoEntrada
{
    Currency ValCompra;
    Currency PercIcmsEnt;
    Currency PercPisCofins;
    Currency PercSubTrib;
    Currency PercNotifica;
    Currency PercSuframa;
    Currency PercFrete;
    Currency PercIpi;
    Currency Margem;
    Currency PercMinimo;
    Currency PrecoMinimo;
    Currency PrecoVenda;
    Currency PercIpiPrazo;
    Currency CustoFixo;
    Currency TribFed;
    Currency IcmsL;
    QString PagImp;
    TFormaPrecoModoLucro ModoLucro = TFormaPrecoModoLucro::fplMinimo;
};

struct TFormaPrecoResultado
{
    Currency CustoLiq;
    Currency CustoCompra;
    Currency CustoTotal;
    Currency PrecoCalculado;
    Currency MinimoCalculado;
    Currency CredIcms;
    Currency LucroLiquido;
    Currency PercLucroLiq;
    Currency CustoFinal;
    Currency PrecoPrazo;
};

// Up to the next multiple of 0,10 (11,21 and 11,25 give 11,30; 11,20 stays).
// The whole value takes part: no 32-bit step caps it.
Currency ArredondarParaCimaEmDecimos(Currency valor);
// Rounded to `Casas` places (-20 to 20, else vx::Error), exact halves to the
// even neighbour.
Currency ArredondarCasas(int Casas, Currency valor);

// The ten results of one row. A division by zero counts as 0.
void CalcularFormacaoPreco(const TFormaPrecoEntrada &entrada, TFormaPrecoResultado &resultado);

// Brings the row in line after the user edited one value: Tipo 1 the
// margin, 2 the sale price, 3 the minimum price, anything else another
// value. `Valor` is the calculated sale price and `Base` the calculated
// total cost.
void AjustarFormacaoPreco(TFormaPrecoEntrada &entrada, std::uint8_t Tipo, Currency Valor, Currency Base);

// Tipo from the field of the grid column the cursor stands in (compared in
// upper case): MARGEM 1, PRECO 2, PRECOMIN 3, anything else 0.
std::uint8_t TipoDaColuna(const QString &campo);

} // namespace vx::stock
