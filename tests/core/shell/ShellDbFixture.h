#pragma once

#include "core/migration/AtualizacaoDoBanco.h"
#include "core/util/Clock.h"
#include "tests/support/DbFixture.h"

namespace vx::test {

// The cities of the shell's test companies, by their IBGE codes.
constexpr int IbgeManaus = 1302603;
constexpr int IbgeBelem = 1501402;

// 2 June 2025, 09:30: the moment of the shell's database tests.
class RelogioDoShell final : public Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2025, 6, 2), QTime(9, 30)); }
};

// A test database with the program's schema, on both engines.
class ShellDbTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        AtualizarEstruturaDoBanco(db());
    }
    int count(const QString &sql, const QVariantList &valores = {}) { return db().scalar(sql, valores).toInt(); }

    RelogioDoShell m_relogio;
};

} // namespace vx::test
