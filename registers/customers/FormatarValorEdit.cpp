#include "registers/customers/FormatarValorEdit.h"

#include "core/util/Currency.h"
#include "core/util/Texts.h"

namespace vx::registers {

QString FormatarValorEdit(const QString &texto)
{
    const std::optional<Currency> valor = Currency::parse(TiraPontuacao(texto));
    if (!valor)
        return QStringLiteral("0,00");
    // "#,0.00###": thousands grouped, two decimals at least, more only when
    // they are not zero.
    QString t = valor->toString(Currency::Decimals, true);
    while (t.endsWith(u'0') && t.size() - t.indexOf(u',') > 3)
        t.chop(1);
    return t;
}

} // namespace vx::registers
