#pragma once

#include <QString>
#include <QStringList>

namespace vx {

// The plain INI files of the original (connection file, terminal settings):
// "[SECTION]" and "KEY=value" lines, names compared without case, values
// taken literally (no quoting, no escapes: "host\inst,1433" stays whole),
// written back with CR LF. QSettings is not used for them because it reads
// commas as lists and backslashes as escapes.
class IniFile
{
public:
    IniFile() = default;
    static IniFile fromText(const QString &text);
    // A missing file gives an empty IniFile; an unreadable one raises vx::Error.
    static IniFile load(const QString &fileName, const char *encoding = "windows-1252");
    // The file's text as load reads it (a UTF-8 mark wins over the encoding),
    // for readers that report a line number; missing gives an empty text.
    static QString readText(const QString &fileName, const char *encoding = "windows-1252");

    QString value(const QString &section, const QString &key, const QString &fallback = {}) const;
    bool contains(const QString &section, const QString &key) const;
    void setValue(const QString &section, const QString &key, const QString &value);
    QStringList sections() const;
    QStringList keys(const QString &section) const;

    QString toText() const;
    void save(const QString &fileName, const char *encoding = "windows-1252") const;

private:
    struct Entry
    {
        QString key;
        QString value;
    };
    struct Section
    {
        QString name;
        QList<Entry> entries;
    };
    Section *find(const QString &section);
    const Section *find(const QString &section) const;
    QList<Section> m_sections;
};

} // namespace vx
