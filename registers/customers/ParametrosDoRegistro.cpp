#include "registers/customers/ParametrosDoRegistro.h"

#include "core/orm/SimpleDAO.h"
#include "core/util/Error.h"

namespace vx::registers {

const orm::ColumnDef *ColunaDoRegistro(const orm::Record &registro, QStringView nome)
{
    for (const orm::ColumnDef &d : registro.tableDef().columns)
        if (nome.compare(d.propertyName(), Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

QVariant ParametroDoRegistro(const orm::Record &registro, const QString &nome)
{
    const orm::ColumnDef *d = ColunaDoRegistro(registro, nome);
    if (!d)
        throw Error(QStringLiteral("Coluna desconhecida: %1").arg(nome));
    return orm::DaoCore::toParameter(*d, registro.field(nome));
}

} // namespace vx::registers
