/*
 * Reads, saves and deletes product families in T_FAMILIAIT and looks up the group and sub-group
 * they hang from. A save leans on the lookups: the sub-group must be found under the group, the
 * group's name words the refusal, and a read of the family decides between update and insert.
 */
#include "stock/products/FamiliasDeProdutos.h"

#include "core/db/Session.h"
#include "core/util/Error.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::stock {

std::optional<FamiliaDeProdutos> LerFamilia(Session &s, int cdfamit)
{
    QSqlQuery q = s.exec(u"SELECT CDFAMIT, CDGRUIT, CDSBGRUIT, DEFAMIT FROM T_FAMILIAIT WHERE CDFAMIT = ?"_s, {cdfamit});
    if (!q.next())
        return std::nullopt;
    return FamiliaDeProdutos{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(),
                             q.value(3).toString().trimmed()};
}

QString DescricaoDoGrupo(Session &s, int cdgru)
{
    return s.scalar(u"SELECT DEGRU FROM T_GRITENS WHERE CDGRU = ?"_s, {cdgru}).toString().trimmed();
}

// nullopt means the pair does not exist, while a registered sub-group with a blank name gives an
// empty string; the save depends on that difference.
std::optional<QString> DescricaoDoSubGrupo(Session &s, int cdsub, int cdgru)
{
    QSqlQuery q = s.exec(u"SELECT DESUB FROM T_SUBGR WHERE CDSUB = ? AND CDGRU = ?"_s, {cdsub, cdgru});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString().trimmed();
}

int GravarFamilia(Session &s, const FamiliaDeProdutos &f, const QDateTime &agora)
{
    if (f.cdgruit <= 0)
        throw Error(u"Informar o grupo"_s);
    if (f.cdsbgruit <= 0)
        throw Error(u"Informar o sub grupo"_s);
    if (!DescricaoDoSubGrupo(s, f.cdsbgruit, f.cdgruit))
        throw Error(u"sub grupo não cadastrado para o grupo "_s + DescricaoDoGrupo(s, f.cdgruit));
    const QString descricao = f.defamit.trimmed().toUpper();
    // A code above zero whose row no longer exists goes on to the insert, so the code returned can
    // differ from the one passed in.
    if (f.cdfamit > 0 && LerFamilia(s, f.cdfamit)) {
        s.command(u"UPDATE T_FAMILIAIT SET CDGRUIT = ?, CDSBGRUIT = ?, DEFAMIT = ?, DTALTFAM = ? WHERE CDFAMIT = ?"_s,
                  {f.cdgruit, f.cdsbgruit, descricao, agora, f.cdfamit});
        return f.cdfamit;
    }
    return s.scalar(u"INSERT INTO T_FAMILIAIT (CDGRUIT, CDSBGRUIT, DEFAMIT, DTALTFAM) VALUES (?, ?, ?, ?) "
                    "RETURNING CDFAMIT"_s,
                    {f.cdgruit, f.cdsbgruit, descricao, agora})
        .toInt();
}

void ExcluirFamilia(Session &s, int cdfamit)
{
    s.command(u"DELETE FROM T_FAMILIAIT WHERE CDFAMIT = ?"_s, {cdfamit});
}

} // namespace vx::stock
