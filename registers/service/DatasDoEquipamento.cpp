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
    // A next date past 31/12/9999 would show in a dd/mm/yyyy field with its
    // year cut to four digits, a wrong date that the save then stores: such
    // a period, or one past any number, has no next date.
    const QDate ultima(9999, 12, 31);
    bool lido = true;
    const qint64 n = digitos.isEmpty() ? 0 : digitos.toLongLong(&lido);
    if (!lido)
        return {};
    if (unidade == UnidadeDoPeriodo::Dias)
        return n <= atual.daysTo(ultima) ? atual.addDays(n) : QDate();
    const qint64 mesesAteOFim = qint64(ultima.year() - atual.year()) * 12 + (ultima.month() - atual.month());
    return n <= mesesAteOFim ? atual.addMonths(int(n)) : QDate();
}

} // namespace vx::registers
