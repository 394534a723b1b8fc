#pragma once

#include <QString>

namespace vx {

// Version texts of the schema and of the program: decimal numbers separated
// by dots ("1.0.3.289"), compared number by number.
namespace SchemaVersion {

// True when A is lower than B: compared part by part from the left for as
// many parts as the longer one has; a missing part or one that is not an
// integer counts as 0; equal versions are not lower.
bool VersaoMenor(const QString &A, const QString &B);

// The stored version as the engine reads it: '1.0.0.0' (the column's default,
// a database never migrated) and a blank text mean "0.0.0.0".
QString NormalizarVersaoDoBanco(const QString &stored);

// The running program's version, "major.minor.release.build"; "0.0.0.0"
// when the build carries none.
QString VersaoDoExecutavel();

inline constexpr const char *VersaoZero = "0.0.0.0";

} // namespace SchemaVersion
} // namespace vx
