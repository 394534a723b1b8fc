#pragma once

#include <QList>
#include <QString>

namespace vx::test {

// The configuration's NF-e environment flags a screen or a send is tried
// with, and whether each issues in production: the one rule every label and
// every send of the NF-e and the NFC-e reads.
struct FlagDoAmbiente
{
    const char *regra;
    QString modonfe;
    bool producao;
};

// `doBancoNovo`: the flag a new database's configuration row holds.
inline QList<FlagDoAmbiente> FlagsDoAmbiente(const QString &doBancoNovo)
{
    return {
        {"the new database's flag", doBancoNovo, false},
        {"a blank flag", QString(), false},
        {"an unknown flag", QStringLiteral("X"), false},
        {"homologation", QStringLiteral("H"), false},
        {"production in any case, blanks around", QStringLiteral(" p "), true},
        {"production", QStringLiteral("P"), true},
    };
}

} // namespace vx::test
