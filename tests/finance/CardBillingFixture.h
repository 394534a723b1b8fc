#pragma once

#include "core/db/ConnectionInfo.h"
#include "core/db/Session.h"

#include <QDate>
#include <QString>

namespace vx::test {

// The card sales of the other sales system, in a SQLite file of their own
// (nothing of it is in this system's database), and the sales and payment
// types of this system they refer to. Their days are counted back from the
// database server's date (`hoje`), which is what "the last 30 days" of the
// billing are counted from:
//   5001: 3 × 100,00 VISA (type 7: 3 %, 30 days, operator customer 30,
//         carrier 341, account 500), sold 15 days ago, coupon 9876;
//   5002: 2 × 25,00 DEBITO (type 8: no fee, 0 days), sold 5 days ago;
//   5003: 40,00 on type 9, which is not integrated into receivables;
//   5004: 80,00 VISA sold 31 days ago, out of the billing's window;
//   5005: 60,00 VISA of 4 days ago whose sale is not in this system.
struct VendasDeCartao
{
    explicit VendasDeCartao(const QString &pasta) : arquivo(pasta + QStringLiteral("/outro.db")) {}

    // Writes the other system's file and this system's rows.
    void montar(Session &nossa);
    TVendrixDbConnectionInfo conexao() const;

    // The day `dias` days before the server's date, as the screen's date
    // fields take it typed ("ddMMyyyy").
    QString digitado(int dias) const;

    QString arquivo;
    QDate hoje;  // the server's date, read by montar()
};

} // namespace vx::test
