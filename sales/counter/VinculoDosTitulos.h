#pragma once

#include <QDateTime>
#include <QString>

namespace vx {
class Session;
}

namespace vx::sales {

// A sale as its closing left it, for the links of its titles to the
// fiscal document issued for it.
struct VendaFechada
{
    qint64 nrven = 0;
    int cdemp = 0;
    QString nrnfven;     // NRNFVEN_V: the invoice number issued for it ("" none)
    QDateTime emisnf;    // EMISNF_V
};

// After the fiscal document (the counter's and the order tabs' sales): the
// sale's receivables registered on the invoice's day get that invoice (the
// t_nfs row of this computer with the sale's invoice number and issue day;
// record, number, model and series; `empresaLogada` as the invoice's
// company), so that cancelling the invoice with its titles finds them.
// Nothing when the sale has no invoice or the invoice row is not found. One
// transaction; the number of titles linked.
int VincularTitulosANota(Session &session, const VendaFechada &venda, int empresaLogada, const QString &hostname);

} // namespace vx::sales
