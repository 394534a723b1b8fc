#include "core/procedures/OrderProcedures.h"

#include "core/db/Session.h"
#include "core/entities/TT_PDC.h"
#include "core/orm/SimpleDAO.h"
#include "core/procedures/ProcedureSupport.h"

namespace vx::procedures {

namespace {

constexpr ParamDecl CancelaPedido[] = {
    pInt("cx"), pInt("ped"), pText("usu", 10), pText("moti", 60), pInt("empven"), pInt("autocod_V"),
};

constexpr ParamDecl InserirItemDaComanda[] = {
    pInt("autocod"), pInt("cdemp"), pText("nrcoman", 20), pInt("cditem"), pDec("qtditem", 9, 2),
    pText("obsitem", 60), pText("tipo", 1), pDec("preco", 9, 2), pInt("cdven"), pDate("dtatend"),
    pInt("codcoman"), pText("imprimiu", 1), pInt("cdagendait"), pText("st", 1), pText("mp", 1),
    pText("descricao", 70),
};

} // namespace

void Stp_CancelaPedido(Session &s, const Parameters &in, const Clock &clock)
{
    RequireTransaction(s, "Stp_CancelaPedido");
    const Arguments a("Stp_CancelaPedido", CancelaPedido, in);
    const QVariant ped = sql::bind(a["ped"]);
    const QVariant empven = sql::bind(a["empven"]);
    const QVariant now = sql::bind(QVariant(clock.now()));

    if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM T_VENDAS WHERE NRVEN_V = ? AND CDEMP_V = ?"), {ped, empven})
            .toInt() == 0)
        throw Error(QStringLiteral("A venda %1 da empresa %2 não foi encontrada: nada foi cancelado.")
                        .arg(a.toInt("ped"))
                        .arg(a.toInt("empven")));

    QString status;
    int opening = 0;
    {
        QSqlQuery q = s.exec(QStringLiteral("SELECT STATUS_V, CODCX FROM T_VENDAS WHERE NRVEN_V = ? AND CDEMP_V = ? "
                                            "AND AUTOCOD_V = ?") +
                                 sql::forUpdate(s),
                             {ped, empven, sql::bind(a["autocod_V"])});
        if (q.next()) {
            status = q.value(0).toString();
            opening = q.value(1).toInt();
        }
        q.finish();
    }

    const bool effective = status == u"E";
    if (effective) {
        QSqlQuery q = s.exec(QStringLiteral("SELECT DATABE, DATFEC FROM T_CXABE WHERE CODABE = ? AND CODEMP = ?"),
                             {opening, empven});
        QVariant openedOn;
        bool closed = false;
        if (q.next()) {
            openedOn = sql::bind(QVariant(sql::dateTime(q.value(0))));
            const QDateTime closing = sql::dateTime(q.value(1));
            closed = closing.isValid() && closing != QDateTime(QDate(1900, 1, 1), QTime(0, 0));
        }
        q.finish();
        if (closed) {
            // The takings of a closed opening are already in the cash book:
            // one debit per sale payment reverses them, dated at the opening.
            const QString history =
                QStringLiteral("Cancelamento da venda Nr. ") + QString::number(a.toInt("ped"));
            s.command(QStringLiteral("INSERT INTO T_FLUXOCX (CDEMP, CODUSU, DATALAN, NUMDOC, CODRED, CDTPG, HISTO, "
                                     "VALOR, STATUS, CODPOR, NUMOF, DATAREG, FECHAMOV, TRANSFSN) "
                                     "SELECT ?, p.CDUSU, ?, ?, (SELECT MIN(CTACANCVEND) FROM T_CONFIG), p.CDTPG, ?, "
                                     "p.VALOR, 'D', (SELECT MIN(CODCARTEIRA) FROM T_CONFIG), '', ?, 'N', 'N' "
                                     "FROM T_PGCAIXA p WHERE p.NRVEN = ? AND p.EMPVEN = ? AND p.TIPO = 'V' "
                                     "ORDER BY p.REGISTRO"),
                      {empven, openedOn, QString::number(a.toInt("ped")), history, now, ped, empven});
        }
    }

    s.command(QStringLiteral("UPDATE T_VENDAS SET STATUS_V = 'C', MOTIVOCANC = ?, CODUSU_V = ?, DTSTAT_V = ? "
                             "WHERE NRVEN_V = ? AND CDEMP_V = ?"),
              {sql::bind(sql::fit(QStringLiteral("T_VENDAS"), QStringLiteral("MOTIVOCANC"), a["moti"])),
               sql::bind(sql::fit(QStringLiteral("T_VENDAS"), QStringLiteral("CODUSU_V"), a["usu"])), now, ped, empven});
    s.command(QStringLiteral("UPDATE T_REC SET VALTIT = 0, PCTIT = 0, STATIT = 'C', DTSTA = ?, OBSTIT = ? "
                             "WHERE NRVEN = ? AND EMPVEN = ? AND GERADOPOR = 'VE'"),
              {now,
               sql::bind(sql::fit(QStringLiteral("T_REC"), QStringLiteral("OBSTIT"),
                                  QStringLiteral("VENDA CANCELADA POR ") + a.toText("usu"))),
               ped, empven});
    s.command(QStringLiteral("UPDATE T_PGCAIXA SET VALORANT = VALOR, VALOR = 0 WHERE NRVEN = ? AND EMPVEN = ? "
                             "AND TIPO = 'V'"),
              {ped, empven});

    if (effective && opening > 0) {
        const QString sum = QStringLiteral(
            "(SELECT SUM(p.VALOR) FROM T_PGCAIXA p JOIN T_VENDAS v ON v.NRVEN_V = p.NRVEN AND v.CDEMP_V = p.EMPVEN "
            "WHERE p.TIPO = 'V' AND p.NRCX = T_CXABE.CODABE AND %1)");
        s.command(QStringLiteral("UPDATE T_CXABE SET SALFCX1 = %1, SALFCX2 = %2 WHERE CODEMP = ? AND CODABE >= ?")
                      .arg(sum.arg(QStringLiteral("COALESCE(v.TPVEN_V, '') <> 'BOL'")),
                           sum.arg(QStringLiteral("v.TPVEN_V = 'BOL'"))),
                  {empven, a.toInt("cx") - 10});
    }
}

int stp_InserirItemDaComanda(Session &s, const Parameters &in)
{
    RequireTransaction(s, "stp_InserirItemDaComanda");
    const Arguments a("stp_InserirItemDaComanda", InserirItemDaComanda, in);
    return insertArguments(s, QStringLiteral("T_COMANDAIT"), a, {"autocod"}, QStringLiteral("AUTOCOD")).toInt();
}

int stp_InsertPDC(Session &s, TT_PDC &receipt)
{
    RequireTransaction(s, "stp_InsertPDC");
    orm::TSimpleDAO<TT_PDC> dao(orm::TSimpleQuery::New(s));
    dao.Insert(receipt);
    return receipt.NrReq();
}

} // namespace vx::procedures
