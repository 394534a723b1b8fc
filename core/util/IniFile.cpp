/*
 * Holds INI text as an ordered list of sections, each with an ordered list of key and value
 * entries. Loading decodes the bytes to text and parses it line by line; saving joins the entries
 * back into text, encodes it and replaces the file through QSaveFile. Order and the spelling of
 * names survive the round trip, but comments and unrecognised lines are not stored and disappear
 * on save. Lookups scan the lists in order, ignoring case.
 */
#include "core/util/IniFile.h"

#include "core/util/Error.h"
#include "core/util/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace vx {

IniFile IniFile::fromText(const QString &text)
{
    IniFile ini;
    // Points into m_sections, whose append may move the elements, so it is set again right after
    // each append.
    Section *current = nullptr;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        // Trimming also removes the CR left over from splitting CR LF text at the LF.
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            // A section header that appears again continues the first section of that name instead
            // of opening a second one.
            current = ini.find(name);
            if (!current) {
                ini.m_sections.append({name, {}});
                current = &ini.m_sections.last();
            }
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Skips lines without "=", lines with nothing before it, and entries that come before the
        // first section header.
        if (eq <= 0 || !current)
            continue;
        // Only the first "=" splits the line: "A=b=c" gives key "A" and value "b=c".
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        bool replaced = false;
        // For a repeated key the last value wins, but the entry keeps its first position and
        // spelling.
        for (Entry &e : current->entries) {
            if (e.key.compare(key, Qt::CaseInsensitive) == 0) {
                e.value = value;
                replaced = true;
            }
        }
        if (!replaced)
            current->entries.append({key, value});
    }
    return ini;
}

IniFile IniFile::load(const QString &fileName, const char *encoding)
{
    return fromText(readText(fileName, encoding));
}

QString IniFile::readText(const QString &fileName, const char *encoding)
{
    QFile f(fileName);
    if (!f.exists())
        return {};
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(fileName, f.errorString()));
    QByteArray bytes = f.readAll();
    // The three bytes of the mark are cut off; left in, they would become part of the first line
    // and hide its section header.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    QStringDecoder decoder(encoding);
    // An encoding name Qt does not know makes the decoder invalid, and the bytes are then read as
    // UTF-8.
    return decoder.isValid() ? QString(decoder.decode(bytes)) : QString::fromUtf8(bytes);
}

// The pointer is good only until m_sections grows or is otherwise changed.
IniFile::Section *IniFile::find(const QString &section)
{
    for (Section &s : m_sections)
        if (s.name.compare(section, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

const IniFile::Section *IniFile::find(const QString &section) const
{
    for (const Section &s : m_sections)
        if (s.name.compare(section, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

// The fallback stands for a missing section or key only; a key stored with an empty value returns
// that empty text. Use contains to tell the cases apart.
QString IniFile::value(const QString &section, const QString &key, const QString &fallback) const
{
    if (const Section *s = find(section))
        for (const Entry &e : s->entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0)
                return e.value;
    return fallback;
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    if (const Section *s = find(section))
        for (const Entry &e : s->entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    Section *s = find(section);
    // A missing section is added at the end under the spelling given here; an existing section or
    // key keeps the spelling it already has.
    if (!s) {
        m_sections.append({section, {}});
        s = &m_sections.last();
    }
    for (Entry &e : s->entries) {
        if (e.key.compare(key, Qt::CaseInsensitive) == 0) {
            e.value = value;
            return;
        }
    }
    s->entries.append({key, value});
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (const Section &s : m_sections)
        names << s.name;
    return names;
}

// An unknown section gives an empty list, the same as a section without entries.
QStringList IniFile::keys(const QString &section) const
{
    QStringList names;
    if (const Section *s = find(section))
        for (const Entry &e : s->entries)
            names << e.key;
    return names;
}

QString IniFile::toText() const
{
    QStringList lines;
    for (const Section &s : m_sections) {
        // Puts a blank line between sections but none before the first; fromText skips it when
        // reading back.
        if (!lines.isEmpty())
            lines << QString();
        lines << u'[' + s.name + u']';
        for (const Entry &e : s.entries)
            lines << e.key + u'=' + e.value;
    }
    return TextFile::joinLines(lines);
}

void IniFile::save(const QString &fileName, const char *encoding) const
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QSaveFile f(fileName);
    const QByteArray bytes = TextFile::encode(toText(), encoding);
    // The tests run in order, so commit is reached only after a complete write; on a short write
    // the temporary file is dropped and the old file stays.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(fileName, f.errorString()));
}

} // namespace vx
