#include "registers/service/DatasDoEquipamento.h"

namespace vx::registers {

QDate ProximaDataDoEquipamento(const QString &periodo, const QDate &atual, UnidadeDoPeriodo unidade)
{
    if (!atual.isValid())
        return {};
    QString digitos;
    for (const QChar c : periodo)
        if (c.isDigit())
            digitos += c;
    // Digits that overflow a whole number read as 0, like an empty period.
    const int n = digitos.toInt();
    return unidade == UnidadeDoPeriodo::Dias ? atual.addDays(n) : atual.addMonths(n);
}

} // namespace vx::registers
