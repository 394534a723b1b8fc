/*
 * Packs in-memory entries into a zip archive and unpacks archives to memory or to disk, through
 * minizip functions resolved at run time. write builds the archive in a temporary file beside the
 * target and renames it at the end. The readers walk the entries from first to last, taking each
 * header through currentInfo; minizip keeps one current entry per handle, so content is read
 * before the walk moves on. extract walks twice, checking names, links and sizes before it writes.
 * Failures are raised as vx::Error, and the handles close themselves.
 */
#include "core/util/ZipArchive.h"

#include "core/util/Error.h"
#include "core/util/OnDemandLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryFile>

#include <minizip/unzip.h>
#include <minizip/zip.h>


#include <memory>

namespace vx {

namespace {

// Unix file types in the high half of a zip entry's external attributes.
constexpr uLong UnixTypeMask = 0170000;
constexpr uLong UnixLink = 0120000;
constexpr uLong UnixRegular = 0100000;
constexpr uLong UnixFolder = 0040000;
// "Version made by": host system Unix (3), zip format version 2.0.
constexpr uLong MadeByUnix = (3u << 8) | 20u;
// General purpose flag bit 11: the name is UTF-8.
constexpr uLong Utf8Names = 1u << 11;

// minizip's functions, through the library opened when the first archive is
// read or written.
#define VX_LIBMINIZIP_FUNCTIONS(X) \
    X(unzOpen64) X(unzClose) X(unzGoToFirstFile) X(unzGoToNextFile) X(unzGetCurrentFileInfo64) \
    X(unzOpenCurrentFile) X(unzReadCurrentFile) X(unzCloseCurrentFile) X(zipOpen64) \
    X(zipOpenNewFileInZip4_64) X(zipWriteInFileInZip) X(zipCloseFileInZip) X(zipClose)

struct LibMinizip
{
    explicit LibMinizip(const OnDemandLibrary &library) { VX_LIBMINIZIP_FUNCTIONS(VX_ON_DEMAND_RESOLVE) }
    VX_LIBMINIZIP_FUNCTIONS(VX_ON_DEMAND_FUNCTION)
};

const LibMinizip &minizip()
{
    return onDemand<LibMinizip>({"libminizip", "minizip", 1, "minizip.dll"});
}

struct UnzCloser
{
    void operator()(void *f) const { minizip().unzClose(f); }
};
// Closes the half-written archive when write leaves by an exception. The success path releases the
// handle and closes it itself, since a deleter cannot report a failed close.
struct ZipCloser
{
    void operator()(void *f) const { minizip().zipClose(f, nullptr); }
};

QString damaged(const QString &zipFile)
{
    return QStringLiteral("Arquivo ZIP danificado: %1").arg(zipFile);
}

// The entry's path below the root, or an empty text when it would leave it.
QString safeRelative(const QString &name)
{
    // Both separators become one before the split; otherwise "a\..\b" would pass as a single part.
    QString n = name;
    n.replace(u'\\', u'/');
    if (n.isEmpty() || n.startsWith(u'/') || (n.size() >= 2 && n[1] == u':'))
        return {};
    QStringList kept;
    for (const QString &part : n.split(u'/')) {
        if (part.isEmpty() || part == u".")
            continue;
        // Refuses even a name that would stay below the root, such as "a/../b". Empty parts and
        // "." just drop out: "a//./b/" becomes "a/b", and "./" an empty text, which extract tells
        // apart from a refusal.
        if (part == u"..")
            return {};
        kept << part;
    }
    return kept.join(u'/');
}

// A link's target, resolved from the link's folder, stays below the root.
bool linkStaysInside(const QString &relativeLink, const QByteArray &target)
{
    QString t = QString::fromUtf8(target);
    t.replace(u'\\', u'/');
    if (t.isEmpty() || t.startsWith(u'/') || (t.size() >= 2 && t[1] == u':'))
        return false;
    // The stack holds the folders below the root, without the link's own name. Link "a/b/l" with
    // target "../c" goes from "a/b" to "a" to "a/c" and passes; link "l" with that target starts
    // empty and is refused.
    QStringList stack = relativeLink.split(u'/');
    stack.removeLast();
    for (const QString &part : t.split(u'/')) {
        if (part.isEmpty() || part == u".")
            continue;
        if (part == u"..") {
            if (stack.isEmpty())
                return false;
            stack.removeLast();
        } else {
            stack << part;
        }
    }
    return true;
}

// Asks the disk, so links along the path are resolved. canonicalFilePath is empty for a path that
// does not exist, so folders are created before the call. The added separator keeps root "/a/b"
// from matching "/a/bc".
bool isInside(const QString &canonicalRoot, const QString &path)
{
    const QString c = QFileInfo(path).canonicalFilePath();
    return !c.isEmpty() && (c == canonicalRoot || c.startsWith(canonicalRoot + u'/'));
}

// What extract's first pass learns of an entry, kept in archive order for the second. relative
// stays empty for the root folder itself; linkTarget is filled for links alone.
struct ParsedEntry
{
    QString relative;
    bool folder = false;
    bool link = false;
    QByteArray linkTarget;
    QDateTime modified;
};

QString entryName(const unz_file_info64 &info, const QByteArray &raw)
{
    if (info.flag & Utf8Names)
        return QString::fromUtf8(raw);
    // Without the UTF-8 flag the name is in the original PC code page.
    QStringDecoder decoder("IBM437");
    return decoder.isValid() ? QString(decoder.decode(raw)) : QString::fromLatin1(raw);
}

QDateTime entryTime(const unz_file_info64 &info)
{
    // minizip counts months from 0, QDate from 1. A zero DOS date becomes month 0, day 0 and so an
    // invalid QDateTime, which extract takes as no time to set.
    const QDate d(int(info.tmu_date.tm_year), int(info.tmu_date.tm_mon) + 1, int(info.tmu_date.tm_mday));
    const QTime t(int(info.tmu_date.tm_hour), int(info.tmu_date.tm_min), int(info.tmu_date.tm_sec));
    return d.isValid() && t.isValid() ? QDateTime(d, t) : QDateTime();
}

// The current entry's header and its name.
unz_file_info64 currentInfo(unzFile zip, const QString &zipFile, QString &name)
{
    unz_file_info64 info{};
    char nameBuffer[4096];
    if (minizip().unzGetCurrentFileInfo64(zip, &info, nameBuffer, sizeof nameBuffer, nullptr, 0, nullptr, 0) != UNZ_OK
        || info.size_filename >= sizeof nameBuffer)
        throw Error(damaged(zipFile));
    name = entryName(info, QByteArray(nameBuffer, int(info.size_filename)));
    return info;
}

// The Unix file type of the entry (0 when it was not made on Unix).
uLong unixType(const unz_file_info64 &info)
{
    // The high byte of version is the host system: 0x0314 gives 3, Unix. For other hosts
    // external_fa is not read as a Unix mode; they give 0, and a trailing separator is then the
    // only sign of a folder.
    return (info.version >> 8) == 3 ? ((info.external_fa >> 16) & UnixTypeMask) : 0;
}

// The unpacked bytes are counted, not the size in the header, so a false header does not get past
// the limit. Exactly limit bytes pass; at most one buffer more is held before the throw.
QByteArray readCurrent(unzFile zip, const QString &zipFile, qint64 limit)
{
    if (minizip().unzOpenCurrentFile(zip) != UNZ_OK)
        throw Error(damaged(zipFile));
    QByteArray out;
    char buffer[16384];
    int n;
    while ((n = minizip().unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) {
        out.append(buffer, n);
        if (out.size() > limit) {
            minizip().unzCloseCurrentFile(zip);
            throw Error(QStringLiteral("O arquivo ZIP é maior que o permitido: %1").arg(zipFile));
        }
    }
    // minizip compares the CRC when an entry read to its end is closed, so the close counts as
    // much as the reads. n is 0 at the end and negative on a read error.
    if (minizip().unzCloseCurrentFile(zip) != UNZ_OK || n < 0)
        throw Error(damaged(zipFile));
    return out;
}

// Streams the current entry into `out`; returns the bytes written.
qint64 copyCurrent(unzFile zip, const QString &zipFile, QFile &out, qint64 limit)
{
    if (minizip().unzOpenCurrentFile(zip) != UNZ_OK)
        throw Error(damaged(zipFile));
    qint64 total = 0;
    char buffer[65536];
    int n;
    while ((n = minizip().unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) {
        total += n;
        // Checked before the write, so the block that crosses the limit never reaches the file.
        if (total > limit) {
            minizip().unzCloseCurrentFile(zip);
            throw Error(QStringLiteral("O arquivo ZIP é maior que o permitido: %1").arg(zipFile));
        }
        if (out.write(buffer, n) != n) {
            minizip().unzCloseCurrentFile(zip);
            throw Error(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(out.fileName(), out.errorString()));
        }
    }
    if (minizip().unzCloseCurrentFile(zip) != UNZ_OK || n < 0)
        throw Error(damaged(zipFile));
    return total;
}

} // namespace

void ZipArchive::write(const QString &zipFile, const QList<Entry> &entries)
{
    // Written beside the target first, so a failure leaves any old archive whole.
    const QString folder = QFileInfo(zipFile).absolutePath();
    if (!QDir().mkpath(folder))
        throw Error(QStringLiteral("Não foi possível criar a pasta %1.").arg(folder));
    QTemporaryFile temp(folder + QStringLiteral("/.zip-XXXXXX"));
    if (!temp.open())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(zipFile, temp.errorString()));
    temp.close();
    const auto fail = [&zipFile]() {
        return Error(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(zipFile));
    };
    {
        std::unique_ptr<void, ZipCloser> zip(
            minizip().zipOpen64(QFile::encodeName(temp.fileName()).constData(), APPEND_STATUS_CREATE));
        if (!zip)
            throw fail();
        for (const Entry &e : entries) {
            const QDateTime when = e.modified.isValid() ? e.modified : QDateTime::currentDateTime();
            zip_fileinfo info{};
            info.tmz_date.tm_sec = uInt(when.time().second());
            info.tmz_date.tm_min = uInt(when.time().minute());
            info.tmz_date.tm_hour = uInt(when.time().hour());
            info.tmz_date.tm_mday = uInt(when.date().day());
            info.tmz_date.tm_mon = uInt(when.date().month() - 1);
            info.tmz_date.tm_year = uInt(when.date().year());
            const bool folderEntry = e.name.endsWith(u'/');
            // A plain file gets 0100644, shifted into the upper 16 bits where unixType looks. A
            // link keeps its type even if its name ends in a separator.
            const uLong mode = e.isLink ? (UnixLink | 0777) : folderEntry ? (UnixFolder | 0755) : (UnixRegular | 0644);
            info.external_fa = mode << 16;
            const QByteArray name = e.name.toUtf8();
            const int zip64 = e.data.size() >= 0xFFFFFFFFLL ? 1 : 0;
            const LibMinizip &mz = minizip();
            // Folders and stored entries take method 0, no compression. Negative window bits ask
            // for raw deflate, as zip keeps its own CRC and sizes.
            if (mz.zipOpenNewFileInZip4_64(zip.get(), name.constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                           (folderEntry || e.stored) ? 0 : Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0,
                                           -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, MadeByUnix,
                                           Utf8Names, zip64)
                != ZIP_OK)
                throw fail();
            if (!e.data.isEmpty()
                && minizip().zipWriteInFileInZip(zip.get(), e.data.constData(), unsigned(e.data.size())) != ZIP_OK)
                throw fail();
            if (minizip().zipCloseFileInZip(zip.get()) != ZIP_OK)
                throw fail();
        }
        // Closing writes the central directory, so its result decides whether the archive is
        // whole. release keeps the deleter from closing the handle again.
        if (minizip().zipClose(zip.release(), nullptr) != ZIP_OK)
            throw fail();
    }
    QFile::remove(zipFile);
    if (!QFile::rename(temp.fileName(), zipFile))
        throw fail();
    temp.setAutoRemove(false);
}

std::optional<QByteArray> ZipArchive::readEntry(const QString &zipFile, const QString &name, qint64 maxBytes)
{
    std::unique_ptr<void, UnzCloser> zip(minizip().unzOpen64(QFile::encodeName(zipFile).constData()));
    if (!zip)
        throw Error(damaged(zipFile));
    for (int rc = minizip().unzGoToFirstFile(zip.get()); rc == UNZ_OK; rc = minizip().unzGoToNextFile(zip.get())) {
        QString atual;
        currentInfo(zip.get(), zipFile, atual);
        // Names compare exactly after decoding, backslashes included; of duplicates the first in
        // archive order is returned.
        if (atual != name)
            continue;
        QByteArray data = readCurrent(zip.get(), zipFile, maxBytes);
        // An entry without bytes arrives as a null array; the empty one marks it as present but
        // empty.
        if (data.isNull())
            data = QByteArray("");
        return data;
    }
    return std::nullopt;
}

QList<ZipArchive::Entry> ZipArchive::read(const QString &zipFile, qint64 maxTotalBytes)
{
    std::unique_ptr<void, UnzCloser> zip(minizip().unzOpen64(QFile::encodeName(zipFile).constData()));
    if (!zip)
        throw Error(damaged(zipFile));
    QList<Entry> entries;
    qint64 total = 0;
    for (int rc = minizip().unzGoToFirstFile(zip.get()); rc == UNZ_OK; rc = minizip().unzGoToNextFile(zip.get())) {
        QString name;
        const unz_file_info64 info = currentInfo(zip.get(), zipFile, name);
        const uLong type = unixType(info);
        if (name.endsWith(u'/') || name.endsWith(u'\\') || type == UnixFolder || type == UnixLink)
            continue;
        // All files share one limit: with 100 bytes allowed and 70 read, this entry may unpack to
        // 30.
        Entry e(name, readCurrent(zip.get(), zipFile, maxTotalBytes - total), false, entryTime(info));
        e.stored = info.compression_method == 0;
        total += e.data.size();
        entries << e;
    }
    return entries;
}

QStringList ZipArchive::extract(const QString &zipFile, const QString &folder, qint64 maxTotalBytes)
{
    std::unique_ptr<void, UnzCloser> zip(minizip().unzOpen64(QFile::encodeName(zipFile).constData()));
    if (!zip)
        throw Error(damaged(zipFile));

    // First pass: every name is checked before anything is written.
    QList<ParsedEntry> parsed;
    qint64 declared = 0;
    for (int rc = minizip().unzGoToFirstFile(zip.get()); rc == UNZ_OK; rc = minizip().unzGoToNextFile(zip.get())) {
        QString name;
        const unz_file_info64 info = currentInfo(zip.get(), zipFile, name);
        const uLong type = unixType(info);
        ParsedEntry p;
        p.relative = safeRelative(name);
        p.folder = name.endsWith(u'/') || name.endsWith(u'\\') || type == UnixFolder;
        p.link = type == UnixLink;
        p.modified = entryTime(info);
        // An empty path is accepted only for a folder entry that means the root. Appending "x"
        // tells: "./" gives "x", while "../" and "/" still give an empty text and are refused.
        if (p.relative.isEmpty() && !(p.folder && safeRelative(name + QStringLiteral("x")) == u"x"))
            throw Error(QStringLiteral("O arquivo ZIP contém um caminho inválido: %1").arg(name));
        if (p.link) {
            p.linkTarget = readCurrent(zip.get(), zipFile, 4096);
            if (!linkStaysInside(p.relative, p.linkTarget))
                throw Error(QStringLiteral("O arquivo ZIP contém um atalho para fora da pasta: %1").arg(name));
        }
        // The headers' sizes are summed to refuse an oversized archive before writing; copyCurrent
        // counts the real bytes again later.
        declared += qint64(info.uncompressed_size);
        if (declared > maxTotalBytes)
            throw Error(QStringLiteral("O arquivo ZIP é maior que o permitido: %1").arg(zipFile));
        parsed << p;
    }

    if (!QDir().mkpath(folder))
        throw Error(QStringLiteral("Não foi possível criar a pasta %1.").arg(folder));
    const QString root = QFileInfo(folder).canonicalFilePath();

    QStringList written;
    qint64 total = 0;
    int index = 0;
    for (int rc = minizip().unzGoToFirstFile(zip.get()); rc == UNZ_OK;
         rc = minizip().unzGoToNextFile(zip.get()), ++index) {
        // Both passes walk in the same order, so index finds the entry's record; the loop head
        // advances it, so a continue counts too.
        const ParsedEntry &p = parsed.at(index);
        if (p.relative.isEmpty())
            continue;
        const QString target = root + u'/' + p.relative;
        const QString parent = QFileInfo(target).absolutePath();
        // The text checks cannot see links already on disk, so the parent is resolved once it
        // exists: if "a" is a link out of the root, "a/f" stops here.
        if (!QDir().mkpath(parent) || !isInside(root, parent))
            throw Error(QStringLiteral("O arquivo ZIP contém um caminho inválido: %1").arg(p.relative));
        const QFileInfo existing(target);
        // An old link is removed so that the write does not go through it. A plain file makes way
        // for a folder or link, but is just truncated for a new file.
        if (existing.isSymLink() || (existing.exists() && !existing.isDir() && (p.folder || p.link)))
            QFile::remove(target);
        if (p.folder) {
            if (!QDir().mkpath(target) || !isInside(root, target))
                throw Error(QStringLiteral("Não foi possível criar a pasta %1.").arg(target));
            continue;
        }
        if (p.link) {
            if (!QFile::link(QString::fromUtf8(p.linkTarget), target))
                throw Error(QStringLiteral("Não foi possível criar o atalho %1.").arg(target));
            written << target;
            continue;
        }
        QFile out(target);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw Error(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(target, out.errorString()));
        total += copyCurrent(zip.get(), zipFile, out, maxTotalBytes - total);
        if (p.modified.isValid())
            out.setFileTime(p.modified, QFileDevice::FileModificationTime);
        out.close();
        written << target;
    }
    return written;
}

} // namespace vx
