#include "stock/products/ListasDoEstoque.h"

#include "core/db/Session.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::stock {

ListasDoEstoque::ListasDoEstoque(Session &session) : m_session(session) {}

QList<qint64> ListasDoEstoque::CodigosDasEmpresas()
{
    QList<qint64> codigos;
    QSqlQuery q = m_session.exec(u"SELECT CDEMP FROM T_EMP ORDER BY CDEMP"_s);
    while (q.next())
        codigos << q.value(0).toLongLong();
    return codigos;
}

QList<CodigoEDescricao> ListasDoEstoque::EmpresasComNome()
{
    return codigosEDescricoes(u"SELECT CDEMP, DEEMP FROM T_EMP ORDER BY CDEMP"_s);
}

QList<CodigoEDescricao> ListasDoEstoque::EmpresasComApelido()
{
    return codigosEDescricoes(u"SELECT CDEMP, APELIDO FROM T_EMP ORDER BY CDEMP"_s);
}

QList<CodigoEDescricao> ListasDoEstoque::GruposComDescricao()
{
    return codigosEDescricoes(u"SELECT CDGRU, DEGRU FROM T_GRITENS WHERE TRIM(DEGRU) <> '' ORDER BY DEGRU"_s);
}

QList<CodigoEDescricao> ListasDoEstoque::SubgruposDoGrupo(qint64 cdgru)
{
    return codigosEDescricoes(u"SELECT CDSUB, DESUB FROM T_SUBGR WHERE CDGRU = ? ORDER BY DESUB"_s, {cdgru});
}

QStringList ListasDoEstoque::Fabricantes()
{
    return textos(u"SELECT DISTINCT MRCITEM FROM T_ITENS WHERE TRIM(MRCITEM) <> '' ORDER BY MRCITEM"_s);
}

QStringList ListasDoEstoque::FabricantesAparados()
{
    return textos(u"SELECT DISTINCT TRIM(MRCITEM) FROM T_ITENS WHERE TRIM(MRCITEM) <> '' ORDER BY 1"_s);
}

std::optional<QString> ListasDoEstoque::DescricaoDoProduto(qint64 cditem)
{
    return texto(u"SELECT DEITEM FROM T_ITENS WHERE CDITEM = ? ORDER BY CDEMP"_s, {cditem});
}

std::optional<QString> ListasDoEstoque::NomeDoFornecedor(qint64 cdfor)
{
    return texto(u"SELECT DEFOR FROM T_FOR WHERE CDFOR = ? AND TRIM(DEFOR) <> '' ORDER BY DEFOR"_s, {cdfor});
}

std::optional<QString> ListasDoEstoque::NomeDaEmpresa(qint64 cdemp)
{
    return texto(u"SELECT DEEMP FROM T_EMP WHERE CDEMP = ?"_s, {cdemp});
}

std::optional<QString> ListasDoEstoque::ApelidoDaEmpresa(qint64 cdemp)
{
    return texto(u"SELECT APELIDO FROM T_EMP WHERE CDEMP = ?"_s, {cdemp});
}

QString ListasDoEstoque::AtacadistaDaEmpresa(qint64 cdemp)
{
    return texto(u"SELECT ATACADISTA FROM T_EMP WHERE CDEMP = ?"_s, {cdemp}).value_or(QString()).trimmed();
}

QStringList ListasDoEstoque::textos(const QString &sql)
{
    QStringList linhas;
    QSqlQuery q = m_session.exec(sql);
    while (q.next())
        linhas << q.value(0).toString();
    return linhas;
}

QList<CodigoEDescricao> ListasDoEstoque::codigosEDescricoes(const QString &sql, const QVariantList &valores)
{
    QList<CodigoEDescricao> linhas;
    QSqlQuery q = m_session.exec(sql, valores);
    while (q.next())
        linhas << CodigoEDescricao{q.value(0).toLongLong(), q.value(1).toString()};
    return linhas;
}

std::optional<QString> ListasDoEstoque::texto(const QString &sql, const QVariantList &valores)
{
    QSqlQuery q = m_session.exec(sql, valores);
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

} // namespace vx::stock
