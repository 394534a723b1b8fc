/*
 * Loads a small text file into a list of lines, gives access to them by number, and writes the
 * list back. The numbering update runs the whole path: load, check the line count, replace two
 * entries, save. Nothing is written until gravar() is called.
 */
#include "core/util/CflSys.h"

#include "core/util/Error.h"
#include "core/util/TextFile.h"
#include "core/util/VendrixHome.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace vx {

QString TCflSys::arquivo()
{
    return VendrixHome::file(QStringLiteral("cfl.sys"));
}

TCflSys TCflSys::carregar(const QString &fileName)
{
    TCflSys cfl;
    QFile f(fileName);
    if (!f.exists())
        return cfl;
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(fileName, f.errorString()));
    QStringDecoder decoder("windows-1252");
    const QString text = decoder.decode(f.readAll());
    // A line ends at CR LF, LF or a lone CR; a last line without an end still counts.
    QString current;
    // Tells an unfinished last line from the end of the file: "a\n" gives one line, "a\nb" two,
    // and "a\n\nb" three with an empty one in the middle.
    bool pending = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            cfl.m_lines << current;
            current.clear();
            pending = false;
            // Skips the LF of a CR LF pair, which would otherwise add an empty line and shift
            // every number after it.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            current += c;
            pending = true;
        }
    }
    if (pending)
        cfl.m_lines << current;
    return cfl;
}

QString TCflSys::linha(int numero) const
{
    return numero >= 1 && numero <= m_lines.size() ? m_lines.at(numero - 1) : QString();
}

void TCflSys::gravar(const QString &fileName) const
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(); leaving
    // before that keeps the old file.
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(fileName, f.errorString()));
    f.write(TextFile::encode(TextFile::joinLines(m_lines), "windows-1252"));
    // commit() also fails when an earlier write did, so this one test covers both.
    if (!f.commit())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(fileName, f.errorString()));
}

void GravaNumeracaoNFCeNoCflSys(const QString &ultimoNumero, const QString &serie, const QString &fileName)
{
    TCflSys cfl = TCflSys::carregar(fileName);
    // Checked before any change. A missing file loads as zero lines and is refused here too.
    if (cfl.quantidadeDeLinhas() < 16)
        throw Error(QStringLiteral("O arquivo cfl.sys tem %1 linhas; são necessárias 16 para gravar a numeração da NFC-e.")
                        .arg(cfl.quantidadeDeLinhas()));
    QStringList lines = cfl.linhas().mid(0, 16);
    lines[8] = ultimoNumero;
    lines[9] = serie;
    cfl.setLinhas(lines);
    cfl.gravar(fileName);
}

} // namespace vx
