/*
 * Compares the SQL text each dialect builds for upserts and case-insensitive matching; no database
 * is opened.
 */
#include "core/db/Dialect.h"

#include <gtest/gtest.h>

using vx::Dialect;

namespace {

TEST(Dialect, UpsertUpdatesEveryColumnButTheKeys)
{
    // A is the conflict key, so it is missing from the SET list, while B and C take the values of
    // the row that was refused.
    EXPECT_EQ(Dialect::postgresql().upsert(QStringLiteral("T_X"), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
                                           {QStringLiteral("A")}),
              QStringLiteral("INSERT INTO T_X (A, B, C) VALUES (?, ?, ?) ON CONFLICT (A) DO UPDATE SET B = excluded.B, "
                             "C = excluded.C"));
    // With the key as the only column there is nothing left to set, and an empty SET list would be
    // invalid SQL, hence DO NOTHING.
    EXPECT_EQ(Dialect::sqlite().upsert(QStringLiteral("T_X"), {QStringLiteral("A")}, {QStringLiteral("A")}),
              QStringLiteral("INSERT INTO T_X (A) VALUES (?) ON CONFLICT (A) DO NOTHING"));
}

TEST(Dialect, CaseInsensitiveForms)
{
    EXPECT_EQ(Dialect::sqlite().ciLike(QStringLiteral("NOMCLI"), QStringLiteral("?")),
              QStringLiteral("vx_fold(NOMCLI) LIKE vx_fold(?)"));
    EXPECT_EQ(Dialect::postgresql().ciLike(QStringLiteral("NOMCLI"), QStringLiteral("?")),
              QStringLiteral("NOMCLI ILIKE ?"));
    EXPECT_EQ(Dialect::postgresql().ciEquals(QStringLiteral("A"), QStringLiteral("?")),
              QStringLiteral("lower(A) = lower(?)"));
}

} // namespace
