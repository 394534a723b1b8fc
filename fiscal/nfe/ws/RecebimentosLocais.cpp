/*
 * Reads purchase receipts that carry an NF-e key, with their items, from the local database. One
 * shared SELECT serves the filtered list and the search by key, and ler turns its rows into
 * records by column position. The functions only query; nothing is written.
 */
#include "fiscal/nfe/ws/RecebimentosLocais.h"

#include "core/db/Dialect.h"
#include "core/db/Session.h"
#include "core/util/TextFold.h"

#include <QSqlQuery>

namespace vx::nfe {

using namespace Qt::StringLiterals;

namespace {

// The column order is a contract with ler: change both together. The text ends inside its WHERE,
// so callers append conditions with AND, and its one parameter, cdemp, must be bound first. The
// inner join drops a purchase whose supplier row is absent. A null or blank nrNFC gives way to
// NUMNF.
const QString kSelecao =
    u"SELECT p.nrreq, p.emprec, p.CodFor, CASE WHEN COALESCE(TRIM(p.nrNFC), '') = '' THEN p.NUMNF ELSE p.nrNFC END, "
    "f.DEFOR, p.StaReq, p.idnfe, p.DTEMI, p.totnf FROM T_PDC p INNER JOIN T_FOR f ON f.CDFOR = p.CodFor AND "
    "f.CDEMP = p.empfor WHERE p.cdemp = ? AND COALESCE(TRIM(p.idnfe), '') <> '' AND p.modelo = '55'"_s;

RecebimentoLocal ler(const QSqlQuery &q)
{
    RecebimentoLocal r;
    r.nrreq = q.value(0).toInt();
    r.emprec = q.value(1).toInt();
    r.codfor = q.value(2).toInt();
    r.nrnfc = q.value(3).toString().trimmed();
    r.defor = q.value(4).toString();
    r.stareq = q.value(5).toString();
    r.chave = q.value(6).toString().trimmed();
    r.dtemi = q.value(7).toDateTime();
    r.totnf = vx::Currency::fromVariant(q.value(8));
    return r;
}

} // namespace

QList<RecebimentoLocal> ListarRecebimentos(vx::Session &db, int cdemp, const FiltroDosRecebimentos &f)
{
    QString sql = kSelecao;
    QVariantList valores{cdemp};
    // Each condition adds its placeholder and its value in the same step, which keeps the two
    // lists in the same order. Zero or less means any supplier.
    if (f.fornecedor > 0) {
        sql += u" AND p.CodFor = ?"_s;
        valores << f.fornecedor;
    }
    if (!f.numero.trimmed().isEmpty()) {
        // Repeats the expression of the SELECT, so the filter compares the number that the list
        // shows.
        sql += u" AND CASE WHEN COALESCE(TRIM(p.nrNFC), '') = '' THEN p.NUMNF ELSE p.nrNFC END = ?"_s;
        valores << f.numero.trimmed();
    }
    // SQLite keeps the status date as text, as a date alone or with a blank
    // or a "T" before the time; compared as text, a date alone sorts before
    // its own midnight. Through datetime() every form compares as a moment.
    const bool sqlite = db.dialect().isSQLite();
    const QString dtsta = sqlite ? u"datetime(p.DtSta)"_s : u"p.DtSta"_s;
    const auto momento = [sqlite](const QDate &dia) {
        const QDateTime d(dia, QTime(0, 0));
        // Written in the format datetime() returns, so that comparing the texts orders them by
        // time.
        return sqlite ? QVariant(d.toString(u"yyyy-MM-dd hh:mm:ss"_s)) : QVariant(d);
    };
    if (f.de.isValid()) {
        sql += u" AND "_s + dtsta + u" >= ?"_s;
        valores << momento(f.de);
    }
    if (f.ate.isValid()) {
        // The end date's whole day, whatever time of it was stored.
        sql += u" AND "_s + dtsta + u" < ?"_s;
        // With an end date of 10 March the bound is below 11 March 00:00, which takes in 23:59:59
        // on the 10th. Rows with a null status date drop out as soon as either bound is set.
        valores << momento(f.ate.addDays(1));
    }
    sql += u" ORDER BY p.nrreq DESC"_s;
    QList<RecebimentoLocal> out;
    QSqlQuery q = db.exec(sql, valores);
    while (q.next())
        out << ler(q);
    return out;
}

// A receipt is identified by number and company together. The left join keeps items that have no
// row in T_ITENS; their NCM comes back empty, as do the description and unit when the receipt
// holds none of its own.
QList<ItemDoRecebimento> ItensDoRecebimento(vx::Session &db, int nrreq, int emprec)
{
    QList<ItemDoRecebimento> out;
    QSqlQuery q = db.exec(
        u"SELECT i.CDITEM, i.CDITEMNF, CASE WHEN COALESCE(TRIM(i.DEITEMCMP), '') = '' THEN t.DEITEM ELSE i.DEITEMCMP "
        "END, CASE WHEN COALESCE(TRIM(i.UNDCMP), '') = '' THEN t.UNDVEN ELSE i.UNDCMP END, i.QTSOL, i.VALCMP, i.CFOP, "
        "CASE WHEN COALESCE(TRIM(i.CST), '') = '' THEN i.CSTCMP ELSE i.CST END, t.CLASFIS FROM T_ITPDC i LEFT JOIN "
        "T_ITENS t ON t.CDITEM = i.CDITEM AND t.CDEMP = i.EMPITEM WHERE i.NRREQ = ? AND i.EMPREC = ? ORDER BY "
        "i.REGISTRO"_s,
        {nrreq, emprec});
    while (q.next()) {
        ItemDoRecebimento i;
        i.cditem = q.value(0).toInt();
        i.cditemnf = q.value(1).toString();
        i.deitem = q.value(2).toString();
        i.und = q.value(3).toString();
        i.qtde = vx::Currency::fromVariant(q.value(4));
        i.preco = vx::Currency::fromVariant(q.value(5));
        i.cfop = q.value(6).toString();
        i.cst = q.value(7).toString();
        i.ncm = q.value(8).toString();
        out << i;
    }
    return out;
}

std::optional<RecebimentoLocal> RecebimentoDaChave(vx::Session &db, int cdemp, const QString &chave)
{
    const QString k = vx::TextFold::digitsOnly(chave);
    // An access key has 44 digits; anything else returns without a query.
    if (k.size() != 44)
        return std::nullopt;
    // When several receipts carry the same key, the descending order makes the one with the
    // highest number the result.
    QSqlQuery q = db.exec(kSelecao + u" AND p.idnfe = ? ORDER BY p.nrreq DESC"_s, {cdemp, k});
    if (!q.next())
        return std::nullopt;
    return ler(q);
}

} // namespace vx::nfe
