/*
 * Checks that vx::IniFile takes values literally, finds sections and keys in either case, and
 * writes text that it can read back.
 */
#include "core/util/IniFile.h"

#include <gtest/gtest.h>

namespace {

TEST(IniFile, ValuesAreLiteral)
{
    const vx::IniFile ini = vx::IniFile::fromText(QStringLiteral(
        "[CNX_BD]\r\nSERVIDOR=host\\SQLEXPRESS,1433\r\ndatabase = Vendrix \r\n; comment\r\n[Outra]\r\nX=1\r\n"));
    // The backslash and the comma must come through untouched, neither as an escape nor as a list
    // separator.
    EXPECT_EQ(ini.value(QStringLiteral("cnx_bd"), QStringLiteral("servidor")), QStringLiteral("host\\SQLEXPRESS,1433"));
    EXPECT_EQ(ini.value(QStringLiteral("CNX_BD"), QStringLiteral("DATABASE")), QStringLiteral("Vendrix"));
    // The key is absent, so the third argument comes back.
    EXPECT_EQ(ini.value(QStringLiteral("CNX_BD"), QStringLiteral("DRIVER"), QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_EQ(ini.sections(), (QStringList{QStringLiteral("CNX_BD"), QStringLiteral("Outra")}));
}

TEST(IniFile, RoundTripKeepsOrderAndReplacesValues)
{
    vx::IniFile ini;
    ini.setValue(QStringLiteral("CONFIG"), QStringLiteral("PORTA"), QStringLiteral("COM1"));
    ini.setValue(QStringLiteral("CONFIG"), QStringLiteral("VELOC"), QStringLiteral("9600"));
    // Differs only in case, so it replaces COM1 in place: the output keeps the first spelling,
    // PORTA, and its position before VELOC.
    ini.setValue(QStringLiteral("config"), QStringLiteral("porta"), QStringLiteral("COM2"));
    EXPECT_EQ(ini.toText(), QStringLiteral("[CONFIG]\r\nPORTA=COM2\r\nVELOC=9600\r\n"));
    EXPECT_EQ(vx::IniFile::fromText(ini.toText()).value(QStringLiteral("CONFIG"), QStringLiteral("VELOC")),
              QStringLiteral("9600"));
}

} // namespace
