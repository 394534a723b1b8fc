/*
 * Reads and writes equipment descriptions in t_equip together with their accessory links in
 * t_acessEquip, and lists the brands, models and accessories to choose from. An Equipamento holds
 * its accessory set in memory, where adding and removing touch no table; Salvar later brings the
 * stored links in line with that set. DesligarAcessorio is the exception, deleting a stored link
 * directly. Saving and deleting each run in one transaction, so equipment and links change
 * together.
 */
#include "registers/customers/CadastroDeEquipamentos.h"

#include "core/db/Session.h"
#include "core/dm/Referencias.h"
#include "core/util/Error.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

QList<ItemDeLista> lista(Session &s, const QString &sql, const QVariantList &v = {})
{
    // Any statement passed here must select the integer code first and the text second, as the
    // columns are read by position.
    QSqlQuery q = s.exec(sql, v);
    QList<ItemDeLista> l;
    while (q.next())
        l << ItemDeLista{q.value(0).toInt(), q.value(1).toString().trimmed()};
    q.finish();
    return l;
}

} // namespace

bool Equipamento::AdicionarAcessorio(const ItemDeLista &acessorio)
{
    // Only the code decides: with codes 3 and 7 in the set, another 7 is refused even under a
    // different description. Salvar relies on codes to tell which links to keep.
    if (std::any_of(acessorios.cbegin(), acessorios.cend(), [&](const ItemDeLista &a) { return a.codigo == acessorio.codigo; }))
        return false;
    acessorios << acessorio;
    return true;
}

void Equipamento::RemoverAcessorio(int codigo)
{
    acessorios.removeIf([codigo](const ItemDeLista &a) { return a.codigo == codigo; });
}

QList<ItemDeLista> CadastroDeEquipamentos::Marcas()
{
    return lista(m_session, u"SELECT autocod, descmarca FROM t_marca ORDER BY descmarca"_s);
}

QList<ItemDeLista> CadastroDeEquipamentos::Modelos(int cdMarca)
{
    return lista(m_session, u"SELECT autocod, descmodelo FROM t_modelo WHERE cdmarca = ? ORDER BY descmodelo"_s, {cdMarca});
}

std::optional<ItemDeLista> CadastroDeEquipamentos::Acessorio(int autocod)
{
    const auto l = lista(m_session, u"SELECT autocod, descacess FROM t_acessorio WHERE autocod = ?"_s, {autocod});
    if (l.isEmpty())
        return std::nullopt;
    return l.first();
}

std::optional<Equipamento> CadastroDeEquipamentos::Carregar(int autocod)
{
    QSqlQuery q = m_session.exec(u"SELECT autocod, descequip, cdmarca, cdmodelo FROM t_equip WHERE autocod = ?"_s, {autocod});
    if (!q.next())
        return std::nullopt;
    Equipamento e;
    e.autocod = q.value(0).toInt();
    e.descricao = q.value(1).toString().trimmed();
    e.cdMarca = q.value(2).toInt();
    e.cdModelo = q.value(3).toInt();
    q.finish();
    // Ordering by the link's own key shows accessories in the order they were linked. The inner
    // join leaves out a link whose accessory is gone, so a later Salvar of this set deletes that
    // link.
    e.acessorios = lista(m_session,
                         u"SELECT a.autocod, a.descacess FROM t_acessEquip l JOIN t_acessorio a ON a.autocod = l.cdacess "
                         "WHERE l.cdequip = ? ORDER BY l.autocod"_s,
                         {autocod});
    return e;
}

int CadastroDeEquipamentos::Salvar(Equipamento &e)
{
    // The description is normalised before it is tested, so one made only of blanks counts as
    // missing.
    e.descricao = e.descricao.trimmed().toUpper();
    if (e.descricao.isEmpty())
        throw Error(u"Campo Descrição Obrigatório"_s);
    if (e.cdMarca <= 0)
        throw Error(u"Campo Marca Obrigatório"_s);
    if (e.cdModelo <= 0)
        throw Error(u"Campo Modelo Obrigatório"_s);
    if (e.acessorios.isEmpty())
        throw Error(u"Selecionar Acessório(s)"_s);
    Transaction tx(m_session);
    // Brand and model arrive as separate codes; this keeps a model of one brand from being stored
    // under another, for instance when the brand was changed after the model was chosen.
    if (!m_session.scalar(u"SELECT 1 FROM t_modelo WHERE autocod = ? AND cdmarca = ?"_s, {e.cdModelo, e.cdMarca}).isValid())
        throw Error(u"O modelo escolhido não é desta marca."_s);
    // The key stays in a local until the commit. If a later step throws, a new equipment still has
    // autocod 0 and the next attempt inserts it rather than updating a row that was undone.
    int chave = e.autocod;
    if (chave > 0) {
        if (m_session.command(u"UPDATE t_equip SET cdmodelo = ?, cdmarca = ?, descequip = ? WHERE autocod = ?"_s,
                              {e.cdModelo, e.cdMarca, e.descricao, chave})
            != 1)
            throw Error(u"O equipamento %1 não existe mais."_s.arg(chave));
    } else {
        chave = m_session
                    .scalar(u"INSERT INTO t_equip (cdmodelo, cdmarca, descequip) VALUES (?, ?, ?) RETURNING autocod"_s,
                            {e.cdModelo, e.cdMarca, e.descricao})
                    .toInt();
    }
    // One placeholder per accessory, with the equipment key ahead of the codes: key 12 with
    // accessories 3 and 7 gives "NOT IN (?, ?)" and the values 12, 3, 7. The earlier check for an
    // empty set guarantees that the list has at least one entry.
    QStringList marcas;
    QVariantList codigos{chave};
    for (const ItemDeLista &a : e.acessorios) {
        marcas << u"?"_s;
        codigos << a.codigo;
    }
    m_session.command(u"DELETE FROM t_acessEquip WHERE cdequip = ? AND cdacess NOT IN (%1)"_s.arg(marcas.join(u", "_s)),
                      codigos);
    for (const ItemDeLista &a : e.acessorios) {
        if (!m_session.scalar(u"SELECT 1 FROM t_acessorio WHERE autocod = ?"_s, {a.codigo}).isValid())
            throw Error(u"O acessório %1 (%2) não está mais cadastrado; nada foi gravado."_s.arg(a.codigo).arg(a.descricao));
        // Links already stored are left alone instead of being deleted and written again, which
        // keeps their keys and with them the order Carregar returns.
        if (!m_session.scalar(u"SELECT 1 FROM t_acessEquip WHERE cdequip = ? AND cdacess = ?"_s, {chave, a.codigo}).isValid())
            m_session.command(u"INSERT INTO t_acessEquip (cdacess, cdequip) VALUES (?, ?)"_s, {a.codigo, chave});
    }
    tx.commit();
    e.autocod = chave;
    return chave;
}

void CadastroDeEquipamentos::Excluir(int autocod)
{
    Transaction tx(m_session);
    // The equipment's own accessory links are named as the exception, since they are deleted right
    // below and must not block the removal. They go before the equipment row so that no link is
    // left without it.
    ExigirRegistroSemUso(m_session, u"T_EQUIP", u"AUTOCOD", autocod, {orm::ColumnRef{u"t_acessEquip"_s, u"cdEquip"_s}});
    m_session.command(u"DELETE FROM t_acessEquip WHERE cdequip = ?"_s, {autocod});
    m_session.command(u"DELETE FROM t_equip WHERE autocod = ?"_s, {autocod});
    tx.commit();
}

void CadastroDeEquipamentos::DesligarAcessorio(int cdequip, int cdacess)
{
    m_session.command(u"DELETE FROM t_acessEquip WHERE cdacess = ? AND cdequip = ?"_s, {cdacess, cdequip});
}

} // namespace vx::registers
