/*
 * Handles the references attached to a document: loading them from t_veiculos, picking the latest,
 * and keeping an in-memory list with one entry per plate. It also splits a typed city text into
 * city and state. Loading only reads the database, and the list function changes just the list it
 * is given.
 */
#include "sales/orders/consultation/ReferenciaDoPedido.h"

#include "core/db/Session.h"
#include "sales/orders/consultation/FiltroDaConsulta.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::sales::consulta {

std::pair<QString, QString> CidadeEUF(const QString &texto)
{
    const QString t = texto.trimmed().toUpper();
    // The last hyphen is the one that counts, so a hyphenated city survives: "Embu-Mirim - sp"
    // gives "EMBU-MIRIM" and "SP".
    const qsizetype traco = t.lastIndexOf(u'-');
    if (traco < 0)
        return {QString(), t.left(2)};
    return {t.left(traco).trimmed(), t.mid(traco + 1).trimmed().left(2)};
}

QList<TT_VEICULOS> ReferenciasDoDocumento(Session &session, qint64 numdoc, qint64 empdoc, const QString &td)
{
    // ReferenciaDoDocumento takes the last element, so this ordering decides which reference it
    // returns: the one with the highest cdveic.
    QSqlQuery q = session.exec(u"SELECT cdveic, placa, modelo, marcaveic, anofab, anomod, autrepet, idchassi, cidorig, "
                               "uforig, ciddest, ufdest, datanasc FROM t_veiculos WHERE numdoc = ? AND empdoc = ? AND td = ? "
                               "ORDER BY cdveic"_s,
                               {numdoc, empdoc, td});
    QList<TT_VEICULOS> lista;
    while (q.next()) {
        const auto t = [&q](int i) { return q.value(i).toString().trimmed(); };
        TT_VEICULOS v;
        v.SetCDVEIC(q.value(0).toInt());
        v.SetPLACA(t(1));
        v.SetMODELO(t(2));
        v.SetMARCAVEIC(t(3));
        v.SetANOFAB(t(4));
        v.SetANOMOD(t(5));
        v.SetAUTREPET(t(6));
        v.SetIDCHASSI(t(7));
        v.SetCIDORIG(t(8));
        v.SetUFORIG(t(9));
        v.SetCIDDEST(t(10));
        v.SetUFDEST(t(11));
        v.SetDATANASC(MomentoDoBanco(q.value(12)));
        // Number, company and kind are not selected; they equal the filter values, so the
        // arguments fill them.
        v.SetNUMDOC(int(numdoc));
        v.SetEMPDOC(int(empdoc));
        v.SetTD(td);
        lista << v;
    }
    return lista;
}

TT_VEICULOS ReferenciaDoDocumento(Session &session, qint64 numdoc, qint64 empdoc, const QString &td)
{
    const QList<TT_VEICULOS> lista = ReferenciasDoDocumento(session, numdoc, empdoc, td);
    return lista.isEmpty() ? TT_VEICULOS() : lista.last();
}

// The match ignores blanks around the plate but not letter case. A replaced entry keeps its
// position, and two references with a blank plate count as the same one.
void GuardarNaLista(QList<TT_VEICULOS> &lista, const TT_VEICULOS &referencia)
{
    const QString placa = referencia.PLACA().trimmed();
    for (TT_VEICULOS &v : lista)
        if (v.PLACA().trimmed() == placa) {
            v = referencia;
            return;
        }
    lista << referencia;
}

} // namespace vx::sales::consulta
