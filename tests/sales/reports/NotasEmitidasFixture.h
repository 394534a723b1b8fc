#pragma once

#include "tests/sales/reports/RelatoriosFixture.h"

#include <QString>

namespace vx::test {

// A valid access key (its last digit worked out by hand over the first 43).
inline const QString ChaveValida = QStringLiteral("41260512345678000190550010000001001123456783");

// Seven issued invoices over the shop's May (company 1 in PR, customers
// JOAO with an 11-character CPF in PR, MARIA with an 18-character CNPJ in SC,
// PEDRO with a 13-character document in PR):
//   1 (1/100, NF-e, 04/05, JOAO, sale 200 delivered, authorised, user ANA, A VISTA)  110,00
//   6 (2/100, NFC-e, 05/05 08:00, MARIA, sale 201 of BIA, env null)                   45,00
//   2 (1/101, NFC-e, 05/05 09:00, MARIA, sale 202, st null, A PRAZO, items 30 and 20)  45,50
//   3 (1/102, NF-e, 05/05 23:59:59, PEDRO, cancelled)                                   30,00
//   5 (1/104, NF-e, 06/05 08:00, MARIA, entry CFOP 2102, cancelled)                     12,00
//   4 (1/103, NF-e, 06/05 10:00, JOAO, entry CFOP 1202, carrier 77)                      8,25
//   7 (1/105, NFC-e, 07/05, PEDRO, sale 204, sent, item CFOP 5405)                      10,00
// Titles: 1 (sale 202, invoice 1/101 NFC-e, 40,00), 2 (sale 204 but on invoice
// 1/101, 10,00), 3 and 4 (sale 200, 55,00 each, bearer 341).
// Invoiced quantities: sale line 5 (of 5 sold) 5, sale line 4 (of 1) 1.
void InserirNotasEmitidas(Session &s);

class NotasEmitidasTest : public RelatoriosTest
{
protected:
    void SetUp() override;
    // nrrecibo|nrprotocol|idnota|cpfnfc|env of an invoice.
    QString linha(int autocod);
    // The invoiced quantities of sale lines 5 and 4.
    QString faturado();
    // The status of titles 1 and 2.
    QString titulos();
};

} // namespace vx::test
