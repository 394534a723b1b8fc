/*
 * Reads the registers behind the service-order screens through one borrowed Session, without
 * keeping results between calls. List queries go through lista and single names through nome,
 * which trims the text. The lookups that must tell a missing row from an empty value run their own
 * query and return an optional.
 */
#include "registers/service/ConsultasDaOS.h"

#include "core/db/Session.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::registers {

QList<CodigoEDescricao> ConsultasDaOS::lista(const QString &sql, const QVariantList &valores)
{
    return LerCodigosEDescricoes(m_session, sql, valores, DescricaoLida::Aparada);
}

QString ConsultasDaOS::nome(const QString &sql, int codigo)
{
    // A missing row gives an invalid value, which toString turns into an empty string; callers
    // cannot tell it from a blank name.
    return m_session.scalar(sql, {codigo}).toString().trimmed();
}

QList<CodigoEDescricao> ConsultasDaOS::Status()
{
    return lista(u"SELECT autocod, descStatus FROM t_status ORDER BY descStatus"_s);
}

QList<CodigoEDescricao> ConsultasDaOS::Servicos()
{
    return lista(u"SELECT autocod, descServ FROM t_serv ORDER BY descServ"_s);
}

QList<CodigoEDescricao> ConsultasDaOS::Marcas()
{
    return lista(u"SELECT autocod, descMarca FROM t_marca ORDER BY descMarca"_s);
}

QList<CodigoEDescricao> ConsultasDaOS::ModelosDaMarca(int cdMarca)
{
    return lista(u"SELECT autocod, descModelo FROM t_modelo WHERE cdMarca = ? ORDER BY descModelo"_s, {cdMarca});
}

QList<CodigoEDescricao> ConsultasDaOS::Equipamentos(int cdMarca, int cdModelo)
{
    return lista(u"SELECT autocod, descEquip FROM t_equip WHERE cdMarca = ? AND cdModelo = ? ORDER BY descEquip"_s,
                 {cdMarca, cdModelo});
}

int ConsultasDaOS::UltimoCodigo(Cadastro cadastro)
{
    // The table comes from this fixed set, in the order of Cadastro, never
    // from a caller's text.
    static const char *const Tabelas[] = {"t_marca", "t_modelo", "t_equip", "t_serv"};
    // The enumerator's position picks the table: Equipamentos is 2, so it reads t_equip. A new
    // Cadastro value needs its table at the same position, or the index runs past the array. MAX
    // over an empty table is NULL, which toInt turns into 0.
    return m_session.scalar(u"SELECT MAX(autocod) FROM "_s + QLatin1StringView(Tabelas[int(cadastro)])).toInt();
}

int ConsultasDaOS::MarcaDoModelo(int cdModelo)
{
    return m_session.scalar(u"SELECT cdMarca FROM t_modelo WHERE autocod = ?"_s, {cdModelo}).toInt();
}

std::optional<std::pair<int, int>> ConsultasDaOS::MarcaEModeloDoEquipamento(int cdEquip)
{
    QSqlQuery q = m_session.exec(u"SELECT cdMarca, cdModelo FROM t_equip WHERE autocod = ?"_s, {cdEquip});
    // Here a missing row is nullopt, while a stored row with NULL columns still gives a pair, with
    // 0 in their place.
    if (!q.next())
        return std::nullopt;
    return std::pair{q.value(0).toInt(), q.value(1).toInt()};
}

QString ConsultasDaOS::NomeDaReclamacao(int autocod)
{
    return nome(u"SELECT descRecla FROM t_reclaCli WHERE autocod = ?"_s, autocod);
}

QString ConsultasDaOS::NomeDaMarca(int autocod)
{
    return nome(u"SELECT descMarca FROM t_marca WHERE autocod = ?"_s, autocod);
}

QString ConsultasDaOS::NomeDoModelo(int autocod)
{
    return nome(u"SELECT descModelo FROM t_modelo WHERE autocod = ?"_s, autocod);
}

QString ConsultasDaOS::NomeDoTecnico(int autocod)
{
    return nome(u"SELECT nome FROM t_tecnico WHERE autocod = ?"_s, autocod);
}

std::optional<ClienteDaOS> ConsultasDaOS::Cliente(int cdcli)
{
    // The same code can exist in several companies; the ordering makes the first row the lowest
    // one. With the code in companies 3 and 1, the result has cdemp 1.
    QSqlQuery q = m_session.exec(u"SELECT cdemp, decli FROM t_cli WHERE cdcli = ? ORDER BY cdemp"_s, {cdcli});
    if (!q.next())
        return std::nullopt;
    return ClienteDaOS{q.value(0).toInt(), q.value(1).toString().trimmed()};
}

std::optional<QString> ConsultasDaOS::NomeDoCliente(int cdcli, int cdemp)
{
    QSqlQuery q = m_session.exec(u"SELECT decli FROM t_cli WHERE cdcli = ? AND cdemp = ?"_s, {cdcli, cdemp});
    // An existing customer with a blank name gives an empty string, not nullopt.
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString().trimmed();
}

} // namespace vx::registers
