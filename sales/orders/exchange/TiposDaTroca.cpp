/*
 * Builds the list of payment types that suit a payment condition in an exchange. One read of
 * T_FPGTO decides whether the condition is a card one, a count in T_FPGTO2 whether it has
 * instalments, and the two answers select the SQL conditions of the final query.
 */
#include "sales/orders/exchange/TiposDaTroca.h"

#include "core/db/Session.h"

#include <QSqlQuery>

namespace vx::sales::trocas {

using namespace Qt::StringLiterals;

std::optional<QList<TipoDePagamento>> TiposDaCondicao(Session &s, qint64 cdfpg, qint64 tipoAtual, qint64 tipoDoSaldo)
{
    QSqlQuery c = s.exec(u"SELECT DEFPG, RESTRV, DISPVEN FROM T_FPGTO WHERE CDFPG = ?"_s, {cdfpg});
    bool cartao = false;
    if (c.next()) {
        const QString d = c.value(0).toString().trimmed();
        // "3X LOJA" passes the description test and "X3" does not; a condition without a row stays
        // a non-card one.
        cartao = d.contains(u'X', Qt::CaseInsensitive) && !d.isEmpty() && d.at(0).isDigit()
                 && c.value(1).toString().trimmed().toUpper() == u"S" && c.value(2).toString().trimmed().toUpper() == u"N";
    }
    c.finish();
    const bool parcelas = s.scalar(u"SELECT COUNT(*) FROM T_FPGTO2 WHERE CDFPGTO = ?"_s, {cdfpg}).toInt() > 0;
    // The COALESCE calls keep this expression from being null, so NOT in front of it also keeps
    // the types with null columns.
    const auto porParcela = u"(UPPER(COALESCE(DUP_POR_PARCCND, '')) = 'P' AND UPPER(COALESCE(QUITPG, '')) = 'S')"_s;
    if (parcelas && s.scalar(u"SELECT COUNT(*) FROM T_TPGTO WHERE CDTPG = ? AND %1"_s.arg(porParcela), {tipoAtual}).toInt() > 0)
        return std::nullopt;
    QString sql = u"SELECT CDTPG, DETPG FROM T_TPGTO WHERE COALESCE(ATIVOSN, 'S') <> 'N' AND CDTPG <> ?"_s;
    sql += parcelas ? u" AND %1"_s.arg(porParcela) : u" AND NOT %1"_s.arg(porParcela);
    sql += cartao ? u" AND UPPER(COALESCE(CODIMPFISCAL, '')) = 'CARTAO'"_s
                  : u" AND UPPER(COALESCE(CODIMPFISCAL, '')) <> 'CARTAO'"_s;
    sql += u" ORDER BY DETPG"_s;
    QSqlQuery q = s.exec(sql, {tipoDoSaldo});
    QList<TipoDePagamento> r;
    while (q.next())
        r << TipoDePagamento{q.value(0).toLongLong(), q.value(1).toString().trimmed()};
    return r;
}

} // namespace vx::sales::trocas
