#include "core/dm/PrecoDeTabela.h"

#include "core/util/Rounding.h"

#include <algorithm>
#include <limits>

namespace vx {

Currency PrecoDeTabela(Currency base, Currency taxa, bool acrescimo)
{
    using Wide = __int128;
    // The rate's ten-thousandths of a percent are millionths of the factor,
    // so base × factor is in 10^-10 and a single division brings it to cents:
    // rounding the share first and the sum again could move a half cent.
    constexpr Wide Milionesimos = 1'000'000;
    constexpr Wide ProdutoPorCentavo = Wide(Currency::Scale) * Milionesimos / 100;
    const Wide fator = Milionesimos + (acrescimo ? Wide(taxa.raw()) : -Wide(taxa.raw()));
    const Wide centavos = rounding::divHalfAway<Wide>(Wide(base.raw()) * fator, ProdutoPorCentavo);
    const Wide limitado = std::clamp<Wide>(centavos, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
    // Back to ten-thousandths through Currency, which raises when it does not fit.
    return Currency::fromRaw(qint64(limitado)) * 100;
}

bool TaxaDeAcrescimo(const QString &tptaxa)
{
    return tptaxa.trimmed().compare(u"A", Qt::CaseInsensitive) == 0;
}

} // namespace vx
