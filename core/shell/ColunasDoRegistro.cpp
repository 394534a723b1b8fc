#include "core/shell/ColunasDoRegistro.h"

#include "core/orm/SimpleDAO.h"
#include "core/util/Error.h"

namespace vx::shell {

using namespace Qt::StringLiterals;

void ColunasDoRegistro::add(const QString &coluna, const QVariant &valor)
{
    const int i = m_def.indexOf(coluna);
    if (i < 0)
        throw Error(u"A coluna %1 não existe em %2."_s.arg(coluna, m_def.tableName()));
    const orm::ColumnDef &c = m_def.columns[size_t(i)];
    m_nomes << c.columnName();
    m_valores << orm::DaoCore::toParameter(c, valor);
}

void ColunasDoRegistro::trocar(const QString &coluna, const QVariant &valor)
{
    const int i = m_def.indexOf(coluna);
    const qsizetype j = i < 0 ? -1 : m_nomes.indexOf(m_def.columns[size_t(i)].columnName());
    if (j < 0)
        throw Error(u"A coluna %1 não existe em %2."_s.arg(coluna, m_def.tableName()));
    m_valores[j] = orm::DaoCore::toParameter(m_def.columns[size_t(i)], valor);
}

QString ColunasDoRegistro::atribuicoes() const
{
    QStringList s;
    for (const QString &n : m_nomes)
        s << n + u" = ?"_s;
    return s.join(u", "_s);
}

QString ColunasDoRegistro::marcadores() const
{
    QStringList s;
    for (qsizetype i = 0; i < m_nomes.size(); ++i)
        s << u"?"_s;
    return s.join(u", "_s);
}

} // namespace vx::shell
