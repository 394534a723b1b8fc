/*
 * Reads and writes the small tables that products refer to, through free functions that keep no
 * state between calls. Reads fill each struct by column position, so the SELECT lists and the
 * field order must change together. Saves check the required fields, normalise the texts, and
 * choose between an UPDATE by key and an INSERT that returns the new key. No transaction is opened
 * here, so a caller that needs several writes to succeed together must provide one.
 */
#include "stock/products/RegistrosDoEstoque.h"

#include "core/db/Session.h"
#include "core/util/Celulas.h"
#include "core/util/Error.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::stock {

QList<UnidadeDeMedida> UnidadesDeMedida(Session &s)
{
    QSqlQuery q = s.exec(u"SELECT CDUND, CDUNDMED, DEUNDMED, COMPSN, CDITEM, FATOR, DIVISOR FROM T_UNDMED ORDER BY CDUND"_s);
    QList<UnidadeDeMedida> r;
    while (q.next())
        r << UnidadeDeMedida{q.value(0).toInt(), TextoDaCelula(q.value(1)), TextoDaCelula(q.value(2)), TextoDaCelula(q.value(3)),
                             q.value(4).toInt(), ValorDaCelula(q.value(5)), ValorDaCelula(q.value(6))};
    return r;
}

// CDITEM, FATOR and DIVISOR are loaded by UnidadesDeMedida but not written here, so an update
// leaves their stored values as they are.
void GravarUnidade(Session &s, UnidadeDeMedida &u)
{
    // Code "CX" with a description of spaces counts as blank. A stored unit is then deleted, and
    // one without a key touches no table.
    if (u.vazia()) {
        if (u.cdund > 0)
            ExcluirUnidade(s, u.cdund);
        // With the key cleared, saving the same object again after it is filled in inserts a new
        // row instead of updating the deleted one.
        u.cdund = 0;
        return;
    }
    const QVariantList valores{u.cdundmed.trimmed(), u.deundmed.trimmed(), u.compSN.trimmed().toUpper()};
    if (u.cdund > 0) {
        s.command(u"UPDATE T_UNDMED SET CDUNDMED = ?, DEUNDMED = ?, COMPSN = ? WHERE CDUND = ?"_s,
                  valores + QVariantList{u.cdund});
        return;
    }
    // The key goes back into `u`, so that the next save of this object is an update and not a
    // second insert.
    u.cdund = s.scalar(u"INSERT INTO T_UNDMED (CDUNDMED, DEUNDMED, COMPSN) VALUES (?, ?, ?) RETURNING CDUND"_s, valores)
                  .toInt();
}

void ExcluirUnidade(Session &s, int cdund)
{
    s.command(u"DELETE FROM T_UNDMED WHERE CDUND = ?"_s, {cdund});
}

std::optional<SubGrupo> LerSubGrupo(Session &s, int cdsub)
{
    QSqlQuery q = s.exec(u"SELECT CDSUB, CDGRU, DESUB FROM T_SUBGR WHERE CDSUB = ?"_s, {cdsub});
    if (!q.next())
        return std::nullopt;
    return SubGrupo{q.value(0).toInt(), q.value(1).toInt(), TextoDaCelula(q.value(2))};
}

int GravarSubGrupo(Session &s, const SubGrupo &g, const QDateTime &agora)
{
    if (g.cdgru <= 0)
        throw Error(u"Informar o grupo"_s);
    const QVariantList valores{g.cdgru, g.desub.trimmed().toUpper(), agora};
    // A positive code whose row no longer exists falls through to the insert, which takes a new
    // code from the database. Saving 12 after it was deleted may therefore return another number,
    // so callers should go by the returned code.
    if (g.cdsub > 0 && LerSubGrupo(s, g.cdsub)) {
        s.command(u"UPDATE T_SUBGR SET CDGRU = ?, DESUB = ?, DTALTSUB = ? WHERE CDSUB = ?"_s, valores + QVariantList{g.cdsub});
        return g.cdsub;
    }
    return s.scalar(u"INSERT INTO T_SUBGR (CDGRU, DESUB, DTALTSUB) VALUES (?, ?, ?) RETURNING CDSUB"_s, valores).toInt();
}

void ExcluirSubGrupo(Session &s, int cdsub)
{
    s.command(u"DELETE FROM T_SUBGR WHERE CDSUB = ?"_s, {cdsub});
}

std::optional<GrupoDoCadastro> LerGrupoDoCadastro(Session &s, int cdgru)
{
    QSqlQuery q = s.exec(u"SELECT CDGRU, DEGRU, PERCCOMGRU, COMLINHA, ATIVO, GERACTAPAG, IMPRESSORADASEPARACAO FROM "
                         "T_GRITENS WHERE CDGRU = ?"_s,
                         {cdgru});
    if (!q.next())
        return std::nullopt;
    // Exactly "S" turns the flag on; "N", an empty cell or other text reads as false.
    return GrupoDoCadastro{q.value(0).toInt(),  TextoDaCelula(q.value(1)),        ValorDaCelula(q.value(2)), ValorDaCelula(q.value(3)),
                           TextoDaCelula(q.value(4)),   TextoDaCelula(q.value(5)) == u"S", TextoDaCelula(q.value(6))};
}

int GravarGrupo(Session &s, const GrupoDoCadastro &g, const QDateTime &agora)
{
    // Checked before any statement runs, so a group without a status leaves the table untouched.
    if (g.ativo.trimmed().isEmpty())
        throw Error(u"Informar status!"_s);
    // The moments of creation and change are the database's own (its trigger).
    const QVariantList valores{g.degru.trimmed().toUpper(), g.perccomgru.toVariant(), g.ativo.trimmed().toUpper(),
                               g.comlinha.toVariant(),       g.geraCtaPag ? u"S"_s : u"N"_s, agora,
                               g.impressora.trimmed()};
    if (g.cdgru > 0 && LerGrupoDoCadastro(s, g.cdgru)) {
        // In `valores` ATIVO comes before COMLINHA, the reverse of the struct; both statements
        // follow the order of the list.
        s.command(u"UPDATE T_GRITENS SET DEGRU = ?, PERCCOMGRU = ?, ATIVO = ?, COMLINHA = ?, GERACTAPAG = ?, DTALTGRI = ?, "
                  "IMPRESSORADASEPARACAO = ? WHERE CDGRU = ?"_s,
                  valores + QVariantList{g.cdgru});
        return g.cdgru;
    }
    return s.scalar(u"INSERT INTO T_GRITENS (DEGRU, PERCCOMGRU, ATIVO, COMLINHA, GERACTAPAG, DTALTGRI, "
                    "IMPRESSORADASEPARACAO) VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING CDGRU"_s,
                    valores)
        .toInt();
}

std::optional<SituacaoTributaria> LerSituacaoTributaria(Session &s, const QString &codcst)
{
    // The ascending sort is what makes "last" mean the highest key: of rows 3 and 8 with the same
    // code, 8 is returned. With no match the result stays empty.
    QSqlQuery q = s.exec(u"SELECT AUTOCST, CODCST, DECST, TXTL1, TXTL2, PAGIMP, CODECF, CFOPINT, CFOPEXT, ICMS_L, ICMS_F, "
                         "PERSUBSTRIB, REDUZBC FROM T_CST WHERE CODCST = ? ORDER BY AUTOCST"_s,
                         {codcst.trimmed()});
    std::optional<SituacaoTributaria> r;
    // Of two rows of one code the last one is the register's.
    while (q.next())
        r = SituacaoTributaria{q.value(0).toInt(),   TextoDaCelula(q.value(1)),  TextoDaCelula(q.value(2)),  TextoDaCelula(q.value(3)),
                               TextoDaCelula(q.value(4)),    TextoDaCelula(q.value(5)),  TextoDaCelula(q.value(6)),  TextoDaCelula(q.value(7)),
                               TextoDaCelula(q.value(8)),    ValorDaCelula(q.value(9)), ValorDaCelula(q.value(10)), ValorDaCelula(q.value(11)),
                               TextoDaCelula(q.value(12)) == u"S"};
    return r;
}

int GravarSituacaoTributaria(Session &s, const SituacaoTributaria &c, const QDateTime &agora)
{
    if (c.codcst.trimmed().isEmpty())
        throw Error(u"Informe o código da situação tributária."_s);
    // CODCST is trimmed here just as in the lookup and the deletion check, which compare it by
    // equality. CODECF and the two CFOP codes are trimmed but keep their case, and the ICMS rates
    // stand before CODECF, unlike in the struct.
    const QVariantList valores{c.codcst.trimmed(),         c.decst.trimmed().toUpper(),  c.txtl1.trimmed().toUpper(),
                               c.txtl2.trimmed().toUpper(), c.pagimp.trimmed().toUpper(), c.icmsL.toVariant(),
                               c.icmsF.toVariant(),         c.codecf.trimmed(),           c.cfopint.trimmed(),
                               c.cfopext.trimmed(),         c.persubstrib.toVariant(),    c.reduzBC ? u"S"_s : u"N"_s,
                               agora};
    // The key alone decides, with no search for the code. A new record with a code already in use
    // adds a second row, and LerSituacaoTributaria then picks between them by key.
    if (c.autocst > 0) {
        s.command(u"UPDATE T_CST SET CODCST = ?, DECST = ?, TXTL1 = ?, TXTL2 = ?, PAGIMP = ?, ICMS_L = ?, ICMS_F = ?, "
                  "CODECF = ?, CFOPINT = ?, CFOPEXT = ?, PERSUBSTRIB = ?, REDUZBC = ?, DTALTCST = ? WHERE AUTOCST = ?"_s,
                  valores + QVariantList{c.autocst});
        return c.autocst;
    }
    return s.scalar(u"INSERT INTO T_CST (CODCST, DECST, TXTL1, TXTL2, PAGIMP, ICMS_L, ICMS_F, CODECF, CFOPINT, CFOPEXT, "
                    "PERSUBSTRIB, REDUZBC, DTALTCST) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING AUTOCST"_s,
                    valores)
        .toInt();
}

void ExcluirSituacaoTributaria(Session &s, const SituacaoTributaria &c)
{
    // Products refer to the code and not to the key, so a row cannot be deleted while an item uses
    // its code, even when another row has the same code.
    if (s.scalar(u"SELECT COUNT(*) FROM T_ITENS WHERE CODCST = ?"_s, {c.codcst.trimmed()}).toInt() > 0)
        throw Error(u"Existem itens cadastrados com este CST, por favor altere estes itens antes desta exclusão!"_s);
    // A record that was not saved yet has no row to delete and ends here without an error.
    if (c.autocst > 0)
        s.command(u"DELETE FROM T_CST WHERE AUTOCST = ?"_s, {c.autocst});
}

} // namespace vx::stock
