/*
 * Loads, saves and deletes districts in t_bai. Salvar checks name and city before touching the
 * database, then builds one value list that serves both the update and the insert. A positive
 * autocod selects the update; otherwise the insert puts its new key into the caller's record, so
 * saving that record again updates it.
 */
#include "registers/customers/CadastroDeBairros.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "core/util/TextFold.h"

using namespace Qt::StringLiterals;

namespace vx::registers {

std::optional<Bairro> CadastroDeBairros::Carregar(int autocod)
{
    QSqlQuery q = m_session.exec(u"SELECT autocod, codcid, debai, cep, codzona FROM t_bai WHERE autocod = ?"_s, {autocod});
    if (!q.next())
        return std::nullopt;
    Bairro b{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString().trimmed(), q.value(3).toString().trimmed(),
             q.value(4).toInt()};
    q.finish();
    return b;
}

int CadastroDeBairros::Salvar(Bairro &b)
{
    if (b.debai.trimmed().isEmpty())
        throw Error(u"Informe o nome do Bairro!"_s);
    if (b.codcid <= 0)
        throw Error(u"Informe a Cidade do Bairro!"_s);
    // The order must match the columns of both statements below; the update appends the key for
    // its WHERE. " centro " with zone 0 and "69.000-000" is stored as CENTRO, zone 1, 69000000.
    const QVariantList dados{b.codcid, b.debai.trimmed().toUpper(), b.codzona > 0 ? b.codzona : 1,
                             TextFold::digitsOnly(b.cep)};
    if (b.autocod > 0) {
        m_session.command(u"UPDATE t_bai SET codcid = ?, debai = ?, codzona = ?, cep = ? WHERE autocod = ?"_s,
                          dados + QVariantList{b.autocod});
        return b.autocod;
    }
    b.autocod = m_session.scalar(u"INSERT INTO t_bai (codcid, debai, codzona, cep) VALUES (?, ?, ?, ?) RETURNING autocod"_s,
                                 dados)
                    .toInt();
    return b.autocod;
}

void CadastroDeBairros::Excluir(int autocod)
{
    m_session.command(u"DELETE FROM t_bai WHERE autocod = ?"_s, {autocod});
}

} // namespace vx::registers
