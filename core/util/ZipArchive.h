#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vx {

// Zip archives (deflate), read and written with minizip.
class ZipArchive
{
public:
    struct Entry
    {
        Entry(const QString &entryName, const QByteArray &contents = {}, bool link = false,
              const QDateTime &when = {})
            : name(entryName), data(contents), isLink(link), modified(when) {}
        QString name;         // relative, "/" between folders; a trailing "/" makes a folder
        QByteArray data;      // the contents; for a link, the path it points to
        bool isLink = false;
        QDateTime modified;   // invalid: now
        bool stored = false;  // written without compression (an OpenDocument's "mimetype")
    };

    // Writes a new archive (an existing file is replaced once the whole
    // archive is written). Raises vx::Error when it cannot be written.
    static void write(const QString &zipFile, const QList<Entry> &entries);

    // Extracts every entry below `folder` with its relative path and returns
    // the paths written. An archive whose names would land outside the folder
    // (absolute names, drive letters, "..", links pointing outside) is
    // refused as a whole before anything is written, as is one that unpacks
    // to more than `maxTotalBytes`. A damaged archive raises vx::Error.
    // Every file entry in the archive's order, read into memory (folders and
    // links left out); more than `maxTotalBytes` unpacked, or a damaged
    // archive, raises vx::Error.
    static QList<Entry> read(const QString &zipFile, qint64 maxTotalBytes = qint64(256) * 1024 * 1024);

    static QStringList extract(const QString &zipFile, const QString &folder,
                               qint64 maxTotalBytes = qint64(4) * 1024 * 1024 * 1024);

    // The contents of the entry named `name` (exact, "/" between folders);
    // none when the archive has no such entry. An entry that unpacks to more
    // than `maxBytes` (whatever its header declares) or a damaged archive
    // raises vx::Error.
    static std::optional<QByteArray> readEntry(const QString &zipFile, const QString &name, qint64 maxBytes);
};

} // namespace vx
