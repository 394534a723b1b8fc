/*
 * Reads, saves and deletes sales terminals in t_pdv and looks up salespeople in t_vende. Rows
 * become Pdv values by column position, and helpers carry empty dates and numbers to the database
 * as NULL and back. Changes run in a transaction committed at the end, so an exception leaves
 * before the commit.
 */
#include "devices/scale/CadastroDePdv.h"

#include "core/db/Session.h"
#include "core/util/Error.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::devices {

namespace {

// lerLinha reads these by position, so a column added or moved here must be changed there too.
const QString colunas =
    u"autocod, cdemp, nomepdv, Data_atualizar, data_atualizado, cdven, obs, ultCarga, usucarga, caminhodir"_s;

QVariant data(const QDate &d)
{
    // The null variant keeps its type, so the driver binds a NULL date rather than an untyped
    // value.
    return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
}

QVariant inteiro(const std::optional<int> &v)
{
    return v ? QVariant(*v) : QVariant(QMetaType::fromType<int>());
}

QDate lerData(const QVariant &v)
{
    if (v.isNull())
        return {};
    // Some drivers return dates as text; the first ten characters hold the ISO date, and any time
    // after them is dropped.
    if (v.metaType().id() == QMetaType::QString)
        return QDate::fromString(v.toString().left(10), Qt::ISODate);
    return v.toDate();
}

// The query must already stand on a row. NULL company and salesperson stay empty, since toInt
// would turn them into 0, a possible code.
Pdv lerLinha(const QSqlQuery &q)
{
    Pdv p;
    p.autocod = q.value(0).toLongLong();
    if (!q.value(1).isNull())
        p.cdemp = q.value(1).toInt();
    p.nomepdv = q.value(2).toString();
    p.Data_atualizar = lerData(q.value(3));
    p.data_atualizado = lerData(q.value(4));
    if (!q.value(5).isNull())
        p.cdven = q.value(5).toInt();
    p.obs = q.value(6).toString();
    p.ultCarga = lerData(q.value(7));
    p.usucarga = q.value(8).toString();
    p.caminhodir = q.value(9).toString();
    return p;
}

void caber(const QString &texto, int largura, const QString &campo)
{
    // Counts UTF-16 units, and a text of exactly the width passes.
    if (texto.size() > largura)
        throw Error(u"O campo \"%1\" aceita até %2 caracteres."_s.arg(campo).arg(largura));
}

} // namespace

std::optional<Pdv> CadastroDePdv::Ler(qint64 autocod)
{
    QSqlQuery q = m_s.exec(u"SELECT "_s + colunas + u" FROM t_pdv WHERE autocod = ?"_s, {autocod});
    if (!q.next())
        return std::nullopt;
    return lerLinha(q);
}

qint64 CadastroDePdv::Salvar(const Pdv &p)
{
    caber(p.nomepdv, 50, u"PDV"_s);
    caber(p.obs, 60, u"Observação"_s);
    caber(p.usucarga, 10, u"Último usuário"_s);
    caber(p.caminhodir, 50, u"Diretório"_s);
    const int cdemp = p.cdemp.value_or(m_empresa);
    // Both statements below bind this list, so its order must match their first eight
    // placeholders. The INSERT adds the company as the ninth; the UPDATE adds the key and the
    // company for its WHERE.
    const QVariantList valores{data(p.Data_atualizar), data(p.data_atualizado), inteiro(p.cdven), p.obs,
                               data(p.ultCarga),       p.usucarga,             p.caminhodir,     p.nomepdv};
    Transaction tx(m_s);
    qint64 chave = p.autocod;
    if (p.autocod == 0) {
        // RETURNING hands back the new key from the INSERT itself, with no second query.
        const QVariant novo = m_s.scalar(u"INSERT INTO t_pdv (Data_atualizar, data_atualizado, cdven, obs, ultCarga, usucarga, "
                               "caminhodir, nomepdv, cdemp) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING autocod"_s,
                               QVariantList(valores) << cdemp);
        if (!novo.isValid())
            throw Error(u"O terminal não foi gravado."_s);
        chave = novo.toLongLong();
    } else {
        const int n = m_s.command(u"UPDATE t_pdv SET Data_atualizar = ?, data_atualizado = ?, cdven = ?, obs = ?, "
                                  "ultCarga = ?, usucarga = ?, caminhodir = ?, nomepdv = ? "
                                  "WHERE autocod = ? AND cdemp = ?"_s,
                                  QVariantList(valores) << p.autocod << cdemp);
        // The company filters the row and is not itself updated. A key that is gone or belongs to
        // another company matches 0 rows and is refused before the commit.
        if (n != 1)
            throw Error(u"O terminal %1 não existe mais na empresa %2; nada foi gravado."_s.arg(p.autocod).arg(cdemp));
    }
    tx.commit();
    return chave;
}

void CadastroDePdv::Excluir(qint64 autocod)
{
    Transaction tx(m_s);
    // The row count is not looked at, so a key with no row raises nothing here, unlike in Salvar.
    m_s.command(u"DELETE FROM t_pdv WHERE autocod = ?"_s, {autocod});
    tx.commit();
}

QString CadastroDePdv::NomeDoVendedor(const QString &codigo)
{
    if (codigo.trimmed().isEmpty())
        return u"<Nenhum>"_s;
    bool ok = false;
    const int cdven = codigo.trimmed().toInt(&ok);
    // Text that is not a whole number is refused before the query, with the same message as an
    // unknown code.
    if (!ok)
        throw Error(u"Código Inválido!"_s);
    QSqlQuery q = m_s.exec(u"SELECT deven FROM t_vende WHERE cdven = ?"_s, {cdven});
    if (!q.next())
        throw Error(u"Código Inválido!"_s);
    return q.value(0).toString();
}

} // namespace vx::devices
