#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <utility>

// The one runner of the golden folders. A case is a folder of
// tests/<area>/data/ holding its input and its expected files; each case is a
// test of its own, named after its folder, and a mismatch prints a unified
// diff that names the expected file.
//
// Rewriting the expected files is a deliberate step: with
// VENDRIX_GOLDEN_REWRITE=1 a case writes what it produced over its expected
// file and prints the diff of what it changed. That diff is read line by
// line before the new files are committed.
namespace vx::test {

// The case folders below `root` whose names match `pattern` and (when given)
// that hold `requiredFile`, sorted. None is a failure of the suite, so a
// moved folder cannot leave a suite silently empty.
QStringList goldenCases(const QString &root, const QString &pattern = QStringLiteral("*"),
                        const QString &requiredFile = {});

// A test name made of the case folder's name ("danfce-troco" → "danfce_troco").
std::string goldenTestName(const QString &caseName);

// The unified diff from `expected` to `produced`, line by line, bytes that are
// not printable shown as \xNN; `label` names both sides. Empty when equal.
QString goldenDiff(const QByteArray &expected, const QByteArray &produced, const QString &label);

// Compares `produced` with the expected file; a missing or different file is
// a failure whose message holds the diff (or, under the rewrite switch, the
// file is written and the diff printed).
void compareWithGolden(const QString &expectedFile, const QByteArray &produced);

// The same for an expected file that holds placeholders (such as "@NR@") for
// what changes from run to run, each filled in with its value before the
// comparison. Such a file is never rewritten, since the produced bytes no
// longer say where a placeholder stood: a mismatch prints the diff and the
// file is mended by hand.
void compareWithGolden(const QString &expectedFile, const QByteArray &produced,
                       const QList<std::pair<QByteArray, QByteArray>> &placeholders);

// The whole file; a file that cannot be read fails the test.
QByteArray readGoldenFile(const QString &file);

} // namespace vx::test

// Instantiates a TEST_P suite over QString case names, one test per folder.
#define VX_GOLDEN_CASES(Suite, root, ...)                                                                          \
    INSTANTIATE_TEST_SUITE_P(Casos, Suite, ::testing::ValuesIn(::vx::test::goldenCases(root, ##__VA_ARGS__)),      \
                             [](const ::testing::TestParamInfo<QString> &info) {                                    \
                                 return ::vx::test::goldenTestName(info.param);                                     \
                             })
