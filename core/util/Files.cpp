/*
 * Gathers small file-system helpers and a dotted version comparison as free functions that share
 * no state. Expected negatives come back as false or 0, while a write that breaks midway or a
 * refused name raises Error. Both functions that write file contents go through QSaveFile, so the
 * bytes land in a temporary file and take the target's name at commit. Archive extraction first
 * runs the recursive folder creation, and names from outside are filtered and checked against the
 * folder before a path is returned.
 */
#include "core/util/Files.h"

#include "core/util/Error.h"
#include "core/util/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStringEncoder>

#include <unistd.h>

namespace vx {

namespace {

// toInt accepts a part only as a whole, so "3b" counts 0 rather than 3, as does a number too large
// for int.
int versionPart(const QStringList &parts, int i)
{
    if (i >= parts.size())
        return 0;
    bool ok = false;
    const int v = parts[i].trimmed().toInt(&ok);
    return ok ? v : 0;
}

} // namespace

// The first differing part decides: 1.2 against 1.1.9 stops at the second part (2 > 1) and the 9
// is not looked at. Comparing numbers rather than text is what puts 9 below 10.
bool VersaoMenor(const QString &versaoA, const QString &versaoB)
{
    const QStringList a = versaoA.split(u'.');
    const QStringList b = versaoB.split(u'.');
    // Running to the longer list lets versionPart fill the shorter one with zeros, so 1.0 is lower
    // than 1.0.1.
    const int n = int(qMax(a.size(), b.size()));
    for (int i = 0; i < n; ++i) {
        const int x = versionPart(a, i);
        const int y = versionPart(b, i);
        if (x < y)
            return true;
        if (x > y)
            return false;
    }
    return false;
}

// A folder also gives 0, so the result alone does not tell an empty file from a missing one.
qint64 TamanhoDoArquivo(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    return info.exists() && info.isFile() ? info.size() : 0;
}

void ExtraiZip(const QString &arquivoZip, const QString &pasta)
{
    // Checked before the folder is made, so a wrong archive name leaves no empty folder behind.
    if (!QFileInfo(arquivoZip).isFile())
        throw Error(QStringLiteral("Arquivo ZIP não encontrado: ") + arquivoZip);
    if (!ForcaDiretorio(pasta))
        throw Error(QStringLiteral("Não foi possível criar a pasta %1.").arg(pasta));
    ZipArchive::extract(arquivoZip, pasta);
}

bool ForcaDiretorio(const QString &pasta)
{
    if (pasta.isEmpty())
        throw Error(QStringLiteral("Cannot create directory. Directory name is empty."));
    QString dir = pasta;
    dir.replace(u'\\', u'/');
    // Stops at one character so that the root "/" survives.
    while (dir.size() > 1 && dir.endsWith(u'/'))
        dir.chop(1);
    if (QFileInfo(dir).isDir())
        return true;
    // Parents are made first: "/a/b/c" recurses to "/a/b", then "/a", until a folder exists, and
    // each level is created on the way back. Names under three characters go straight to mkdir,
    // and the parent != dir test ends the recursion where a path is its own parent.
    if (dir.size() >= 3) {
        const QString parent = QFileInfo(dir).path();
        if (parent != dir && !ForcaDiretorio(parent))
            return false;
    }
    // mkdir also reports false for a folder that already exists, so the second test accepts one
    // that another process made in the meantime.
    return QDir().mkdir(dir) || QFileInfo(dir).isDir();
}

bool CopiaArquivo(const QString &origem, const QString &destino)
{
    if (origem == destino)
        return false;
    QFile source(origem);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QSaveFile target(destino);
    if (!target.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(destino, target.errorString()));
    char buffer[2048];
    for (;;) {
        const qint64 n = source.read(buffer, sizeof buffer);
        // Throwing before commit discards the temporary file, which is how the old target stays
        // intact.
        if (n < 0)
            throw Error(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(origem, source.errorString()));
        if (n == 0)
            break;
        if (target.write(buffer, n) != n)
            throw Error(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(destino, target.errorString()));
    }
    if (!target.commit())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(destino, target.errorString()));
    // Both are read from the source here but applied after commit, when the new file already
    // carries the target's name.
    const QDateTime modified = source.fileTime(QFileDevice::FileModificationTime);
    const QFileDevice::Permissions permissions = source.permissions();
    source.close();
    QFile copy(destino);
    // ReadWrite opens without truncating the new copy, and setFileTime needs an open file.
    // Permissions come last because a read-only source would otherwise make this open fail.
    if (copy.open(QIODevice::ReadWrite)) {
        copy.setFileTime(modified, QFileDevice::FileModificationTime);
        copy.close();
    }
    copy.setPermissions(permissions);
    return true;
}

QString ArquivoNaPasta(const QString &pasta, const QString &nomeDeFora, const QString &sufixo)
{
    // Only builds the Error; the caller throws it. A NUL is made visible as \0 and the name is cut
    // to 80 characters to keep the message readable.
    auto recusar = [&](const QString &motivo) {
        QString mostrado = nomeDeFora;
        mostrado.replace(QChar(u'\0'), QStringLiteral("\\0"));
        return Error(QStringLiteral("Nome de arquivo recusado (%1): \"%2\".").arg(motivo, mostrado.left(80)));
    };
    if (pasta.trimmed().isEmpty())
        throw Error(QStringLiteral("Pasta não informada para gravar o arquivo \"%1\".").arg(nomeDeFora.left(80)));
    // What makes the text a path rather than a name is refused outright: a
    // cleaned "../1" would otherwise name another document's file.
    if (nomeDeFora.contains(QChar(u'\0')))
        throw recusar(QStringLiteral("contém o caractere nulo"));
    if (nomeDeFora.contains(u'/') || nomeDeFora.contains(u'\\') || nomeDeFora.contains(u':'))
        throw recusar(QStringLiteral("contém um separador de pastas"));
    if (nomeDeFora.contains(QStringLiteral("..")))
        throw recusar(QStringLiteral("contém \"..\""));
    QString nome;
    nome.reserve(nomeDeFora.size());
    // Other characters are dropped, not replaced: "NF 12#3" becomes "NF123", so different outside
    // names can give the same file name.
    for (const QChar c : nomeDeFora)
        if (c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u'.')
            nome += c;
    // Leading dots would make a hidden file; ".abc" becomes "abc".
    while (nome.startsWith(u'.'))
        nome.remove(0, 1);
    if (nome.isEmpty() && sufixo.isEmpty())
        throw recusar(QStringLiteral("não sobra nenhuma letra ou número"));
    // The suffix comes from the program, so a bad character raises an error instead of being
    // silently dropped.
    for (const QChar c : sufixo)
        if (!(c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u'.'))
            throw Error(QStringLiteral("Sufixo de arquivo inválido: \"%1\".").arg(sufixo));
    const QString raiz = QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(pasta)).absoluteFilePath());
    const QString caminho = QDir::cleanPath(raiz + u'/' + nome + sufixo);
    // The closing slash makes the prefix test respect folder borders: "/x/notas2/a" does not count
    // as inside "/x/notas". The size test below also requires something after that slash.
    const QString dentro = raiz.endsWith(u'/') ? raiz : raiz + u'/';
    if (!caminho.startsWith(dentro) || caminho.size() == dentro.size())
        throw recusar(QStringLiteral("o arquivo ficaria fora da pasta %1").arg(raiz));
    // The folder as the caller gave it: the names it keeps stay comparable.
    QString p = pasta;
    if (!p.endsWith(u'/') && !p.endsWith(u'\\'))
        p += u'/';
    return p + nome + sufixo;
}

bool ExecutaArquivo(const QString &arquivo)
{
    // No shell in between: the name reaches the opener as one argument.
    return QProcess::startDetached(QStringLiteral("xdg-open"), {arquivo});
}

void GravaArquivoSeguro(const QString &caminho, const QByteArray &bytes)
{
    // The result is not tested here; a folder that could not be made shows up as a failed open
    // below.
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Não foi possível gravar %1: %2").arg(caminho, f.errorString()));
    f.write(bytes);
    // The order matters: flush hands Qt's buffer to the system, fsync forces it to disk, and only
    // then does commit rename. An earlier failed write also surfaces here, because QSaveFile
    // remembers it and commit returns false.
    if (!f.flush() || ::fsync(f.handle()) != 0 || !f.commit())
        throw Error(QStringLiteral("Não foi possível gravar %1: %2").arg(caminho, f.errorString()));
}

QByteArray LinhasEmWindows1252(const QStringList &linhas)
{
    QStringEncoder enc("windows-1252");
    QByteArray out;
    for (const QString &l : linhas) {
        out += enc.encode(l);
        out += "\r\n";
    }
    return out;
}

} // namespace vx
