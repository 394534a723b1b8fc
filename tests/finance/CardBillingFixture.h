#pragma once

#include "core/db/ConnectionInfo.h"
#include "core/db/Session.h"

#include <QDate>
#include <QString>

namespace vx::test {

// The card sales of the other sales system, in a SQLite file of their own
// (nothing of it is in this system's database), and the sales and payment
// types of this system they refer to. Today is 25/03/2024.
//   5001: 3 × 100,00 VISA (type 7: 3 %, 30 days, operator customer 30,
//         carrier 341, account 500), sold on 10/03, coupon 9876;
//   5002: 2 × 25,00 DEBITO (type 8: no fee, 0 days), sold on 20/03;
//   5003: 40,00 on type 9, which is not integrated into receivables;
//   5004: 80,00 VISA of 14/02, more than 30 days ago;
//   5005: 60,00 VISA of 21/03 whose sale is not in this system.
struct VendasDeCartao
{
    explicit VendasDeCartao(const QString &pasta) : arquivo(pasta + QStringLiteral("/outro.db")) {}

    // Writes the other system's file and this system's rows.
    void montar(Session &nossa);
    TVendrixDbConnectionInfo conexao() const;

    QString arquivo;
};

} // namespace vx::test
