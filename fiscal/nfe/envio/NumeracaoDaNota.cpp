/*
 * Takes an invoice number from the higher of two recorded numbers and then moves the company's own
 * last number up to it.
 */
#include "fiscal/nfe/envio/NumeracaoDaNota.h"

#include "core/db/Counters.h"
#include "core/db/Session.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vx::nfe::NumeracaoDaNota {

qint64 Proximo(Session &session, int cdemp, int modelo, const QString &serie, qint64 ultimaDaEmpresa)
{
    RequireTransaction(session, "A numeração da nota fiscal");
    const QString nome = u"T_NFS.%1.%2.%3"_s.arg(modelo).arg(cdemp).arg(serie.trimmed());
    // MAX over no rows is NULL and reads as 0, so the first invoice of a series needs no special
    // case.
    const qint64 guardada =
        session
            .scalar(u"SELECT MAX(NUMNF) FROM T_NFS WHERE CDEMP = ? AND MODELO = ? AND SERIE = ?"_s,
                    {cdemp, QString::number(modelo), serie.trimmed()})
            .toLongLong();
    // With 120 on the company and 118 stored, the floor is 120.
    const qint64 piso = std::max<qint64>({ultimaDaEmpresa, guardada, 0});
    return Counters::nextAbove(session, nome, piso);
}

void AtualizarUltimaDaEmpresa(Session &session, int cdemp, int modelo, qint64 numero)
{
    // The WHERE makes a lower number match no row: with 120 recorded, 119 changes nothing.
    session.command(modelo == 65 ? u"UPDATE T_EMP SET ULTNFC = ? WHERE CDEMP = ? AND COALESCE(ULTNFC, 0) < ?"_s
                                 : u"UPDATE T_EMP SET ULTNFEMP = ? WHERE CDEMP = ? AND COALESCE(ULTNFEMP, 0) < ?"_s,
                    {numero, cdemp, numero});
}

} // namespace vx::nfe::NumeracaoDaNota
