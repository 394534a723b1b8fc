/*
 * Links a closed sale's receivables to its invoice in two steps inside one transaction: find the
 * invoice row, then copy its keys onto the titles. Both steps match sale, company and the
 * invoice's issue day; the lookup also needs the invoice number and computer name.
 */
#include "sales/counter/VinculoDosTitulos.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::sales {

int VincularTitulosANota(Session &session, const VendaFechada &venda, int empresaLogada, const QString &hostname)
{
    bool ok = false;
    const qint64 numero = venda.nrnfven.trimmed().toLongLong(&ok);
    if (!ok || numero <= 0 || !venda.emisnf.isValid())
        return 0;
    const QDate dia = venda.emisnf.date();
    // A half-open range: an invoice issued at 14:20 covers that day's start up to, but not
    // including, the next day's, so any time of day matches.
    const QVariant inicio = procedures::sql::bind(dia.startOfDay()), fim = procedures::sql::bind(dia.addDays(1).startOfDay());

    Transaction t(session);
    // The last matching invoice row counts, as several sends of one number may
    // have left rows behind.
    QSqlQuery nota = session.exec(u"SELECT AUTOCOD, MODELO, SERIE FROM T_NFS WHERE NUMNF = ? AND NRVEN = ? "
                                  "AND HOSTNAME = ? AND EMPVEN = ? AND EMIS >= ? AND EMIS < ? "
                                  "ORDER BY AUTOCOD DESC"_s,
                                  {numero, venda.nrven, hostname, venda.cdemp, inicio, fim});
    if (!nota.next())
        return 0;
    const qint64 autocod = nota.value(0).toLongLong();
    const QString modelo = nota.value(1).toString(), serie = nota.value(2).toString();
    // Ends the SELECT before the UPDATE runs on the same session; its values are already copied.
    nota.finish();
    const int n = session.command(u"UPDATE T_REC SET CODNF = ?, NUMNF = ?, EMPNF = ?, MODNF = ?, SERIENF = ? "
                                  "WHERE NRVEN = ? AND EMPVEN = ? AND DTREG >= ? AND DTREG < ?"_s,
                                  {autocod, venda.nrnfven.trimmed(), empresaLogada, modelo, serie, venda.nrven,
                                   venda.cdemp, inicio, fim});
    t.commit();
    return n;
}

} // namespace vx::sales
