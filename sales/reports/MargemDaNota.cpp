/*
 * Builds the SQL expression for an invoice's margin and turns the value it yields into an optional
 * amount.
 */
#include "sales/reports/MargemDaNota.h"

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios {

QString SqlDaMargemDaNota(const QString &ligacaoDosItens)
{
    const QString custo = u"CASE WHEN COALESCE(it.custo, 0) > 0 THEN it.custo ELSE 1 END * i.qtde"_s;
    // Sales of 60 over costs of 40 give 60 * 100 / 40 - 100 = 50.
    return u"(SELECT CASE WHEN SUM(%1) > 0 THEN SUM(i.preco * i.qtde) * 100.0 / SUM(%1) - 100 END FROM t_itnfs i "
           "LEFT JOIN t_itens it ON it.cditem = i.cditem AND it.cdemp = COALESCE(i.empitem, 1) WHERE %2)"_s
        .arg(custo, ligacaoDosItens);
}

std::optional<Currency> MargemDaNota(const QVariant &valor)
{
    if (valor.isNull() || valor.toString().trimmed().isEmpty())
        return std::nullopt;
    return Currency::fromVariant(valor);
}

} // namespace vx::sales::relatorios
