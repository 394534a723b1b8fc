#include "core/procedures/ReceiptLines.h"

#include "core/db/Session.h"
#include "core/entities/TT_ITPDC.h"
#include "core/orm/SimpleDAO.h"
#include "core/procedures/SqlSupport.h"
#include "core/procedures/StockLedger.h"

namespace vx::procedures {

namespace {

struct Header
{
    bool found = false;
    qint64 invoice = 0;
    QVariant supplier;
    QVariant purchaseOrder;
    QString status;
    QVariant cfop;
};

Header header(Session &s, const QVariant &nrreq, const QVariant &emprec)
{
    Header h;
    QSqlQuery q = s.exec(QStringLiteral("SELECT nrNFC, CodFor, pedcmp, StaReq, CFOP FROM T_PDC "
                                        "WHERE NrReq = ? AND cdemp = ?"),
                         {nrreq, emprec});
    if (q.next()) {
        h.found = true;
        h.invoice = q.value(0).toString().trimmed().toLongLong();
        h.supplier = q.value(1);
        h.purchaseOrder = q.value(2);
        h.status = q.value(3).toString();
        h.cfop = q.value(4);
    }
    q.finish();
    return h;
}

} // namespace

int GravarItemDoRecebimento(Session &s, TT_ITPDC &line)
{
    RequireTransaction(s, "A gravação do item do recebimento");
    Transaction unit(s);
    orm::TSimpleDAO<TT_ITPDC> dao(orm::TSimpleQuery::New(s));
    dao.Insert(line);
    if (line.STATUS() == u"E") {
        const QVariant order = s.scalar(QStringLiteral("SELECT pedcmp FROM T_PDC WHERE cdemp = ? AND NrReq = ?"),
                                        {line.EMPREC(), line.NRREQ()});
        s.command(QStringLiteral("UPDATE T_ITPEDCMP SET QTATE = ROUND(COALESCE(QTATE, 0) + ?, 4) "
                                 "WHERE NRREQ = ? AND CDITEM = ? AND EMPITEM = ? AND EMPREC = ?"),
                  {sql::bind(QVariant::fromValue(Currency::fromDouble(line.QTSOL()))), sql::bind(order), line.CDITEM(),
                   line.EMPITEM(), line.EMPREC()});
    }
    unit.commit();
    return line.REGISTRO();
}

void ExcluirItemDoRecebimento(Session &s, int registro, const Clock &clock)
{
    RequireTransaction(s, "A exclusão do item do recebimento");
    Transaction unit(s);
    QSqlQuery q = s.exec(QStringLiteral("SELECT CDITEM, EMPITEM, EMPREC, QTSOL, CDEMP, NRREQ FROM T_ITPDC "
                                        "WHERE REGISTRO = ?") +
                             sql::forUpdate(s),
                         {registro});
    if (!q.next())
        throw Error(QStringLiteral("O item %1 do recebimento não foi encontrado.").arg(registro));
    const int cditem = q.value(0).toInt();
    const QVariant empitem = q.value(1);
    const QVariant emprec = q.value(2);
    const Currency qtsol = sql::money(q.value(3));
    const int cdemp = q.value(4).toInt();
    const QVariant nrreq = q.value(5);
    q.finish();

    const Header h = header(s, nrreq, emprec);
    QVariant stockFlag;
    if (h.found) {
        QSqlQuery f = s.exec(QStringLiteral("SELECT COALESCE(MOVSN, 'N') FROM T_CFOP WHERE CDCFOP = ? ORDER BY AUTOCOD") +
                                 s.dialect().limit(1),
                             {sql::bind(h.cfop)});
        if (f.next())
            stockFlag = f.value(0);
        f.finish();
    }

    if (h.invoice != 0 && h.status == u"E" && stockFlag.toString() == u"N") {
        const QDateTime now = clock.now();
        // The total before the return is the product's own stock total.
        const Currency total = sql::money(
            s.scalar(QStringLiteral("SELECT SLDATUAL FROM T_ITENS WHERE CDITEM = ? AND CDEMP = ?"), {cditem, empitem}));
        s.command(QStringLiteral("UPDATE T_ITENS SET updatedAt = ?, SLDATUAL = ROUND(COALESCE(SLDATUAL, 0) - ?, 4) "
                                 "WHERE CDITEM = ? AND CDEMP = ?"),
                  {sql::bind(QVariant(now)), sql::bind(QVariant::fromValue(qtsol)), cditem, empitem});
        s.command(QStringLiteral("UPDATE T_ITPEDCMP SET QTATE = ROUND(COALESCE(QTATE, 0) - ?, 4) "
                                 "WHERE NRREQ = ? AND CDITEM = ? AND EMPITEM = ? AND EMPREC = ?"),
                  {sql::bind(QVariant::fromValue(qtsol)), sql::bind(h.purchaseOrder), cditem, empitem, emprec});
        StockMovement m;
        m.cdemp = cdemp;
        m.cditem = cditem;
        m.empitem = empitem.isNull() ? 1 : empitem.toInt();
        m.qtde = qtsol;
        m.st = QStringLiteral("S");
        m.especie = QStringLiteral("D");
        m.numdoc = h.invoice;
        m.clifor = h.supplier;
        m.data = now;
        m.datadoc = now;
        m.empmov = emprec;
        m.saldoant = total;
        StockLedger::post(s, m);
    }
    s.command(QStringLiteral("DELETE FROM T_ITPDC WHERE REGISTRO = ?"), {registro});
    unit.commit();
}

} // namespace vx::procedures
