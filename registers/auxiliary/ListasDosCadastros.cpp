/*
 * Reads the short lists and the names by code that fill the register screens. The lists of texts
 * go through textos, the names by a numeric key through texto, and the lookups whose table varies
 * through NomeNaTabela, which accepts table and column names only from a fixed set. An empty
 * optional means that no row was found, which callers can tell apart from a row with an empty
 * name.
 */
#include "registers/auxiliary/ListasDosCadastros.h"

#include "core/db/Session.h"
#include "core/orm/Record.h"
#include "core/util/Error.h"
#include "registers/customers/LeituraDeTextos.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::registers {

// Keeps a reference, so the session must outlive this object.
ListasDosCadastros::ListasDosCadastros(Session &session) : m_session(session) {}

QStringList ListasDosCadastros::Ufs()
{
    return textos(u"SELECT uf FROM t_uf ORDER BY uf"_s);
}

QStringList ListasDosCadastros::Cidades()
{
    return textos(u"SELECT decid FROM t_cid ORDER BY decid"_s);
}

QStringList ListasDosCadastros::Bairros()
{
    return textos(u"SELECT debai FROM t_bai ORDER BY debai"_s);
}

// A NULL code reads as 0 and a NULL description as an empty text; such zones stay in the list.
QList<QPair<int, QString>> ListasDosCadastros::Zonas()
{
    QList<QPair<int, QString>> zonas;
    QSqlQuery q = m_session.exec(u"SELECT codzona, desczona FROM t_zona ORDER BY desczona"_s);
    while (q.next())
        zonas.append({q.value(0).toInt(), q.value(1).toString().trimmed()});
    return zonas;
}

std::optional<QString> ListasDosCadastros::NomeDaConta(int codred)
{
    QSqlQuery q = m_session.exec(u"SELECT decta FROM t_placon WHERE codred = ?"_s, {codred});
    // A NULL description counts as no account name here, whereas texto would give an empty string
    // for it.
    if (!q.next() || q.value(0).isNull())
        return std::nullopt;
    return q.value(0).toString().trimmed();
}

std::optional<QString> ListasDosCadastros::NomeDoCliente(qint64 cdcli)
{
    return texto(u"SELECT decli FROM t_cli WHERE cdcli = ?"_s, cdcli);
}

std::optional<QString> ListasDosCadastros::NomeDaCidade(qint64 autocod)
{
    return texto(u"SELECT decid FROM t_cid WHERE autocod = ?"_s, autocod);
}

std::optional<QString> ListasDosCadastros::NomeDoBairro(qint64 autocod)
{
    return texto(u"SELECT debai FROM t_bai WHERE autocod = ?"_s, autocod);
}

std::optional<QString> ListasDosCadastros::NomeDoGrupoDeClientes(qint64 codigo)
{
    return texto(u"SELECT grc_nom FROM t_gruc WHERE grc_cod = ?"_s, codigo);
}

QStringList ListasDosCadastros::textos(const QString &sql)
{
    return LerTextos(m_session, sql);
}

// Takes the first row alone. A row whose column is NULL still counts as found and gives an empty
// string.
std::optional<QString> ListasDosCadastros::texto(const QString &sql, qint64 chave)
{
    QSqlQuery q = m_session.exec(sql, {chave});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString().trimmed();
}

QDateTime ListasDosCadastros::AgoraNoServidor()
{
    // The dialect supplies the engine's own expression for the current time. SQLite has no date
    // type, so the result is converted before it is read as a QDateTime.
    return orm::convertTo(orm::ValueType::DateTime, m_session.scalar(u"SELECT "_s + m_session.dialect().now()))
        .toDateTime();
}

std::optional<QString> ListasDosCadastros::NomeDoBanco(int cdban)
{
    // The number is bound as text, 7 as "7", unlike the company and position lookups below, which
    // bind the integer itself.
    return NomeNaTabela(u"t_bco"_s, u"deban"_s, u"cdban"_s, QString::number(cdban));
}

std::optional<QString> ListasDosCadastros::ContaDoBanco(int cdban)
{
    return NomeNaTabela(u"t_bco"_s, u"conta"_s, u"cdban"_s, QString::number(cdban));
}

std::optional<QString> ListasDosCadastros::AgenciaDoBanco(int cdban)
{
    return NomeNaTabela(u"t_bco"_s, u"agencia"_s, u"cdban"_s, QString::number(cdban));
}

std::optional<QString> ListasDosCadastros::NomeDaEmpresa(int cdemp)
{
    return NomeNaTabela(u"t_emp"_s, u"deemp"_s, u"cdemp"_s, cdemp);
}

std::optional<QString> ListasDosCadastros::NomeDoCargo(int autocod)
{
    return NomeNaTabela(u"t_cargo"_s, u"descCargo"_s, u"autocod"_s, autocod);
}

std::optional<QString> ListasDosCadastros::NomeNaTabela(const QString &tabela, const QString &coluna,
                                                        const QString &chave, const QVariant &codigo)
{
    // Names of tables and columns cannot be bound: only these go into the text.
    static const QStringList conhecidas = {
        u"t_bai debai autocod"_s,  u"t_bco deban cdban"_s,   u"t_bco conta cdban"_s, u"t_bco agencia cdban"_s,
        u"t_cargo descCargo autocod"_s,
        u"t_emp deemp cdemp"_s,    u"t_placon decta codred"_s, u"t_cli decli cdcli"_s,
    };
    // The three names are joined and compared exactly, case included: t_bco, conta and cdban give
    // "t_bco conta cdban", which is in the list. A new lookup must be added there first, or it
    // throws before reaching the database.
    if (!conhecidas.contains(tabela + u' ' + coluna + u' ' + chave))
        throw Error(u"Consulta de nome desconhecida: %1.%2"_s.arg(tabela, coluna));
    QSqlQuery q = m_session.exec(u"SELECT %1 FROM %2 WHERE %3 = ?"_s.arg(coluna, tabela, chave), {codigo});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString().trimmed();
}

} // namespace vx::registers
