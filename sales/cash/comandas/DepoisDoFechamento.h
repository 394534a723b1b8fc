#pragma once

#include <QDateTime>
#include <QString>

namespace vx {
class Session;
}

namespace vx::sales {

// The CPF typed at a tab's closing in order mode: 11 digits are a CPF, 14 a
// CNPJ (points, dashes and slashes ignored); anything else, or nothing, is
// the anonymous consumer "00000000000".
QString CpfDaComanda(const QString &digitado);

// Writes the consumer's CPF on the sale row (by its key), for the fiscal
// document issued next.
void GravarCpfDaVenda(Session &session, qint64 autocodVenda, int cdempVenda, const QString &cpf);

// The sale as the closing left it, for the fiscal document and the links
// below.
struct VendaFechada
{
    qint64 nrven = 0;
    int cdemp = 0;
    QString nrnfven;     // NRNFVEN_V: the invoice number issued for it ("" none)
    QDateTime emisnf;    // EMISNF_V
};

// After the fiscal document: the sale's receivables registered on the
// invoice's day get that invoice (the t_nfs row of this computer with the
// sale's invoice number and issue day; record, number, model and series;
// `empresaLogada` as the invoice's company). Nothing when the sale has no
// invoice or the invoice row is not found. One transaction; the number of
// titles linked.
int VincularTitulosANota(Session &session, const VendaFechada &venda, int empresaLogada, const QString &hostname);

} // namespace vx::sales
