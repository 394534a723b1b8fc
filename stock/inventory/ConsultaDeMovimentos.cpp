/*
 * Groups the movements of T_MOVEST into stock documents and reads the lines of a chosen one. A
 * movement's counterpart code can point to a customer, a supplier or a sub-department, so the
 * listing fetches all three names and the label table decides by direction and kind which one is
 * shown. A listed document is later passed back to fetch its items, which is why its number and
 * counterpart keep their nulls.
 */
#include "stock/inventory/ConsultaDeMovimentos.h"

#include "core/db/Session.h"
#include "core/util/Celulas.h"
#include "stock/inventory/DatasNoBanco.h"

#include <QDateTime>
#include <QSet>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

// Kind letter → the label of each tab and whose name is the counterpart.
enum class Destino : std::uint8_t { Fornecedor, Cliente, Departamento };
struct Rotulo
{
    const char *st;
    const char *especie;
    const char *tipo;
    Destino destino;
};
// The key is the pair of direction and kind, since one letter changes meaning with the direction:
// C is a purchase coming in and consumption going out. No pair repeats, so the first match is the
// only one.
constexpr Rotulo Rotulos[] = {
    {"E", "C", "COMPRA", Destino::Fornecedor},        {"E", "R", "RETORNO", Destino::Fornecedor},
    {"E", "I", "INVETARIO", Destino::Departamento},   {"E", "F", "TRANSFERENCIA", Destino::Departamento},
    {"E", "T", "TROCA", Destino::Cliente},            {"E", "V", "DEVOLUCAO", Destino::Cliente},
    {"S", "C", "CONSUMO", Destino::Departamento},     {"S", "O", "ORD PRODUCAO", Destino::Departamento},
    {"S", "I", "INVETARIO", Destino::Departamento},   {"S", "T", "TROCA", Destino::Cliente},
    {"S", "V", "VENDA", Destino::Cliente},
};

} // namespace

RotuloDoDocumento RotuloDaEspecie(const QString &st, const QString &especie, const QString &decli,
                                  const QString &defor, const QString &desbdep)
{
    for (const Rotulo &r : Rotulos) {
        if (st != QLatin1String(r.st) || especie != QLatin1String(r.especie))
            continue;
        QString destino;
        switch (r.destino) {
        case Destino::Fornecedor: destino = defor; break;
        case Destino::Cliente: destino = decli; break;
        // The prefix takes 13 of the 50 characters kept below, leaving 37 for the department's
        // name. It is shown even when that name is empty.
        case Destino::Departamento: destino = u"DEPARTAMENTO "_s + desbdep; break;
        }
        return {QString::fromLatin1(r.tipo).left(15), destino.left(50)};
    }
    return {};
}

QList<DocumentoDeEstoque> DocumentosDeEstoque(Session &s, const FiltroDeDocumentos &f)
{
    // The three joins use the same CLIFOR, and one code may exist in more than one register; the
    // name is chosen later by kind. They are left joins so that movements without a known
    // counterpart are still listed.
    QString sql = u"SELECT DISTINCT M.CDEMP, M.DATA, M.NUMDOC, M.ESPECIE, M.CLIFOR, M.ST, M.NUMOF, "
                  "C.DECLI, F.DEFOR, D.DESBDEP FROM T_MOVEST M LEFT JOIN T_CLI C ON C.CDCLI = M.CLIFOR LEFT JOIN "
                  "T_FOR F ON F.CDFOR = M.CLIFOR LEFT JOIN T_SUBDEP D ON D.CDSBDEP = M.CLIFOR WHERE M.ST = ?"_s;
    QVariantList v{f.st};
    // Both limits are inclusive: the first day counts from midnight and the last to 23:59:59, so
    // the same day in both covers that whole day.
    if (f.inicio) {
        sql += u" AND "_s + colunaDeData(s, u"M.DATA"_s) + u" >= ?"_s;
        v << valorDeData(s, QDateTime(*f.inicio, QTime(0, 0)));
    }
    if (f.fim) {
        sql += u" AND "_s + colunaDeData(s, u"M.DATA"_s) + u" <= ?"_s;
        v << valorDeData(s, QDateTime(*f.fim, QTime(23, 59, 59)));
    }
    if (f.empresa) {
        sql += u" AND M.CDEMP = ?"_s;
        v << *f.empresa;
    }
    sql += u" ORDER BY M.NUMDOC DESC, M.CDEMP"_s;
    QSqlQuery q = s.exec(sql, v);
    QList<DocumentoDeEstoque> r;
    // One row per document and day: its lines may carry different times.
    QSet<QString> vistos;
    while (q.next()) {
        DocumentoDeEstoque d;
        d.cdemp = q.value(0).toLongLong();
        d.data = q.value(1).toDateTime().date().toString(u"dd/MM/yyyy"_s);
        // DISTINCT compares full timestamps, so lines of one document at 08:00 and 09:00 arrive as
        // two rows. The key carries the day without the time, and the second row is skipped.
        const QString chave = QStringList{q.value(0).toString(), d.data, q.value(2).toString(), q.value(3).toString(),
                                          q.value(4).toString(), q.value(5).toString(), q.value(6).toString()}
                                  .join(u'|');
        if (vistos.contains(chave))
            continue;
        vistos.insert(chave);
        // Kept as a variant, like the counterpart, because a number type would turn null into 0
        // and ItensDoDocumento could not tell them apart.
        d.numdoc = q.value(2);
        d.especie = q.value(3).toString();
        d.clifor = q.value(4);
        d.st = q.value(5).toString();
        d.numof = q.value(6).toString();
        const RotuloDoDocumento rot =
            RotuloDaEspecie(d.st, d.especie, q.value(7).toString(), q.value(8).toString(), q.value(9).toString());
        d.tipo = rot.tipo;
        d.destino = rot.destino;
        r << d;
    }
    return r;
}

QList<ItemDoDocumento> ItensDoDocumento(Session &s, const DocumentoDeEstoque &d)
{
    // A document without number or counterpart lists the rows that have none.
    QString sql = u"SELECT M.CDITEM, M.EMPITEM, I.DEITEM, I.MRCITEM, M.QTDE, M.VALOR, M.SALDOANT FROM T_MOVEST M "
                  "LEFT JOIN T_ITENS I ON I.CDITEM = M.CDITEM AND I.CDEMP = M.EMPITEM WHERE M.CDEMP = ? AND "
                  "M.ST = ? AND M.ESPECIE = ?"_s;
    QVariantList v{d.cdemp, d.st, d.especie};
    // In SQL "= NULL" is never true, so a null is tested with IS NULL and adds no value to the
    // list, which keeps the remaining "?" aligned.
    for (const auto &[coluna, valor] : {std::pair{u"M.NUMDOC"_s, d.numdoc}, std::pair{u"M.CLIFOR"_s, d.clifor}}) {
        if (valor.isNull()) {
            sql += u" AND "_s + coluna + u" IS NULL"_s;
        } else {
            sql += u" AND "_s + coluna + u" = ?"_s;
            v << valor.toLongLong();
        }
    }
    QSqlQuery q = s.exec(sql + u" ORDER BY M.NRLAN"_s, v);
    QList<ItemDoDocumento> r;
    // A line without owner company is reported under company 1, the default of the struct. The
    // join still compares the stored null, so such a line comes without description or
    // manufacturer.
    while (q.next())
        r << ItemDoDocumento{q.value(0).toLongLong(), q.value(1).isNull() ? 1 : q.value(1).toLongLong(),
                             q.value(2).toString(),   q.value(3).toString(),
                             ValorDaCelula(q.value(4)),        ValorDaCelula(q.value(5)),
                             ValorDaCelula(q.value(6))};
    return r;
}

} // namespace vx::stock
