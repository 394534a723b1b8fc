/*
 * Finds golden case folders, compares produced bytes with an expected file and words a mismatch as
 * a unified diff. Bytes are compared whole first; only a difference reaches goldenDiff, which
 * splits both sides into lines, turns them into a script of kept, removed and added lines, and
 * cuts that script into hunks. The outcome is a GoogleTest failure or, without placeholders and
 * with the rewrite switch at 1, a new expected file and a printed diff.
 */
#include "tests/support/GoldenFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <iostream>
#include <vector>

namespace vx::test {
namespace {

constexpr char kRewriteSwitch[] = "VENDRIX_GOLDEN_REWRITE";
// Lines of context around each change, as diff -u gives.
constexpr int kContext = 3;
// Above this many cells the line table is not built: the diff then shows the
// first differing line and its neighbours only.
constexpr qsizetype kMaxCells = 4'000'000;

// A line as the diff shows it: printable text as it is, the rest as \xNN, so
// that receipt streams (escape codes, code pages) diff like text.
QString shown(const QByteArray &line)
{
    // Invalid UTF-8 decodes to replacement characters, so encoding it back gives other bytes and
    // the whole line counts as raw. A lone E7 then shows as \xe7, while the pair C3 A7 stays the
    // letter ç.
    const QString asText = QString::fromUtf8(line);
    const bool utf8 = asText.toUtf8() == line;
    QString out;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const auto b = static_cast<unsigned char>(line[i]);
        if (b == '\t' || (b >= 0x20 && b < 0x7F))
            out += QLatin1Char(char(b));
        else if (b >= 0x80 && utf8)
            out += QLatin1Char(char(b)); // re-decoded below
        else
            out += QStringLiteral("\\x%1").arg(b, 2, 16, QLatin1Char('0'));
    }
    // Multi-byte UTF-8 letters were copied byte by byte: decode them back.
    return utf8 ? QString::fromUtf8(out.toLatin1()) : out;
}

QList<QByteArray> linesOf(const QByteArray &bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    // A final line feed ends the last line rather than opening an empty one.
    if (!lines.isEmpty() && lines.last().isEmpty() && bytes.endsWith('\n'))
        lines.removeLast();
    return lines;
}

// Both indices are set in every edit. The side that lacks the line holds the position reached
// there, which may equal its line count, so a line is fetched only through the index that op
// selects.
struct Edit
{
    char op; // ' ', '-', '+'
    qsizetype a, b; // line indices in expected / produced
};

std::vector<Edit> editScript(const QList<QByteArray> &a, const QList<QByteArray> &b)
{
    const qsizetype n = a.size(), m = b.size();
    std::vector<Edit> out;
    // With 1999 lines a side the table has 2000 x 2000 cells and is still built; with 2000 it
    // would have 4,004,001. Past the limit everything after the common beginning is listed as
    // removed, then as added, even lines that match further down.
    if ((n + 1) * (m + 1) > kMaxCells) {
        qsizetype i = 0;
        while (i < n && i < m && a[i] == b[i])
            out.push_back({' ', i, i}), ++i;
        for (qsizetype k = i; k < n; ++k)
            out.push_back({'-', k, i});
        for (qsizetype k = i; k < m; ++k)
            out.push_back({'+', n, k});
        return out;
    }
    // Longest common subsequence from the ends, then walked from the start.
    std::vector<int> lcs(size_t((n + 1) * (m + 1)), 0);
    // Cell (i, j) holds the longest common subsequence of a from i and b from j. The extra last
    // row and column stay 0, for a side used up, and the loops run backwards because each cell
    // reads its lower, right and diagonal neighbours.
    auto at = [&](qsizetype i, qsizetype j) -> int & { return lcs[size_t(i * (m + 1) + j)]; };
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            at(i, j) = a[i] == b[j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
    qsizetype i = 0, j = 0;
    // A tie removes first, so a changed line reads as '-' then '+'. With a = x, y and b = y, at(1,
    // 0) is 1 and at(0, 1) is 0: x is removed, then y kept.
    while (i < n || j < m) {
        if (i < n && j < m && a[i] == b[j])
            out.push_back({' ', i++, j++});
        else if (i < n && (j == m || at(i + 1, j) >= at(i, j + 1)))
            out.push_back({'-', i++, j});
        else
            out.push_back({'+', i, j++});
    }
    return out;
}

} // namespace

QStringList goldenCases(const QString &root, const QString &pattern, const QString &requiredFile)
{
    const QDir dir(root);
    QStringList cases;
    for (const QString &d : dir.entryList({pattern}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (requiredFile.isEmpty() || QFile::exists(dir.filePath(d + u'/' + requiredFile)))
            cases << d;
    return cases;
}

// GoogleTest wants unique parameter names of ASCII letters, digits and underscores. The limit of
// 128 is needed because isLetterOrNumber also accepts ç. Folders "a-b" and "a_b" would collide, so
// a suite cannot hold both.
std::string goldenTestName(const QString &caseName)
{
    std::string name;
    for (QChar c : caseName)
        name += (c.isLetterOrNumber() && c.unicode() < 128) ? char(c.unicode()) : '_';
    return name;
}

QString goldenDiff(const QByteArray &expected, const QByteArray &produced, const QString &label)
{
    if (expected == produced)
        return {};
    const QList<QByteArray> a = linesOf(expected), b = linesOf(produced);
    const std::vector<Edit> edits = editScript(a, b);
    QString out = QStringLiteral("--- %1 (expected)\n+++ %1 (produced)\n").arg(label);
    if (a == b) // only the final line feed differs
        return out + QStringLiteral("@@ the final line feed differs @@\n");
    const auto count = qsizetype(edits.size());
    std::vector<qsizetype> changes;
    for (qsizetype t = 0; t < count; ++t)
        if (edits[size_t(t)].op != ' ')
            changes.push_back(t);
    // Changes closer than twice the context share one hunk.
    for (size_t c = 0; c < changes.size();) {
        size_t last = c;
        // Changes at 10 and 17 have six unchanged lines between them, exactly the context of both,
        // and merge. With 10 and 18 the first hunk ends at 13 and the second starts at 15, so no
        // line is printed twice.
        while (last + 1 < changes.size() && changes[last + 1] - changes[last] <= 2 * kContext + 1)
            ++last;
        const qsizetype from = std::max<qsizetype>(0, changes[c] - kContext);
        const qsizetype to = std::min(count, changes[last] + kContext + 1);
        qsizetype aLines = 0, bLines = 0;
        for (qsizetype t = from; t < to; ++t) {
            aLines += edits[size_t(t)].op != '+';
            bLines += edits[size_t(t)].op != '-';
        }
        out += QStringLiteral("@@ -%1,%2 +%3,%4 @@\n")
                   .arg(edits[size_t(from)].a + (aLines ? 1 : 0))
                   .arg(aLines)
                   .arg(edits[size_t(from)].b + (bLines ? 1 : 0))
                   .arg(bLines);
        for (qsizetype t = from; t < to; ++t) {
            const Edit &e = edits[size_t(t)];
            out += QLatin1Char(e.op) + shown(e.op == '+' ? b[e.b] : a[e.a]) + u'\n';
        }
        c = last + 1;
    }
    return out;
}

QByteArray readGoldenFile(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read the golden file " << file.toStdString() << ": " << f.errorString().toStdString();
        return {};
    }
    return f.readAll();
}

void compareWithGolden(const QString &expectedFile, const QByteArray &produced)
{
    // Existence is kept apart from content, so a missing file is not taken as equal when the
    // produced bytes are empty.
    const bool exists = QFileInfo::exists(expectedFile);
    QByteArray expected;
    if (exists) {
        QFile f(expectedFile);
        if (f.open(QIODevice::ReadOnly))
            expected = f.readAll();
    }
    if (exists && expected == produced)
        return;
    const QString diff = goldenDiff(expected, produced, QDir::cleanPath(expectedFile));
    if (qEnvironmentVariableIntValue(kRewriteSwitch) == 1) {
        // QSaveFile replaces the target only at commit, so a failed write leaves the old expected
        // file whole. After a successful rewrite the comparison adds no failure.
        QSaveFile out(expectedFile);
        if (!out.open(QIODevice::WriteOnly) || out.write(produced) != produced.size() || !out.commit()) {
            ADD_FAILURE() << "cannot rewrite " << expectedFile.toStdString() << ": " << out.errorString().toStdString();
            return;
        }
        std::cout << "golden file " << (exists ? "rewritten" : "created") << ": " << expectedFile.toStdString()
                  << "\n" << diff.toStdString() << std::flush;
        return;
    }
    if (!exists)
        ADD_FAILURE() << "missing golden file " << expectedFile.toStdString() << " (" << kRewriteSwitch
                      << "=1 writes it; read it before committing)";
    else
        ADD_FAILURE() << "differs from its golden file " << expectedFile.toStdString() << "\n" << diff.toStdString();
}

void compareWithGolden(const QString &expectedFile, const QByteArray &produced,
                       const QList<std::pair<QByteArray, QByteArray>> &placeholders)
{
    if (!QFileInfo::exists(expectedFile)) {
        ADD_FAILURE() << "missing golden file " << expectedFile.toStdString()
                      << " (it holds placeholders: write it by hand)";
        return;
    }
    QByteArray expected = readGoldenFile(expectedFile);
    // Pairs are applied in list order, each over the result of the one before, so a value
    // containing a later placeholder has that replaced too.
    for (const auto &[placeholder, value] : placeholders)
        expected.replace(placeholder, value);
    if (expected == produced)
        return;
    ADD_FAILURE() << "differs from its golden file " << expectedFile.toStdString()
                  << " (placeholders filled in; the file is mended by hand)\n"
                  << goldenDiff(expected, produced, QDir::cleanPath(expectedFile)).toStdString();
}

} // namespace vx::test
