/*
 * Writes log entries to a file per program and day. Logar() takes the lock, reads the clock once,
 * gets the file name from ArquivoDoDia() and the text from FormatarLinha(), then appends both text
 * and line end in one write. The file is opened anew for each entry, so the change of day needs no
 * extra step.
 */
#include "core/util/TLog.h"

#include "core/util/Error.h"
#include "core/util/TextFile.h"
#include "core/util/VendrixHome.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <cstdio>

namespace vx {

namespace {
QMutex &logLock()
{
    static QMutex lock;
    return lock;
}
} // namespace

QString TLog::FormatarLinha(const QString &AFormName, const QTime &time, const QString &ALog, int ALinhaCodigo)
{
    // The three-text arg() substitutes in a single pass, so a "%1" inside the logged text stays as
    // it is.
    QString line = QStringLiteral("#>_ %1 - %2|%3").arg(AFormName, time.toString(QStringLiteral("HH:mm:ss")), ALog);
    if (ALinhaCodigo != 0)
        line += QStringLiteral(" Linha: %1").arg(ALinhaCodigo);
    return line;
}

QString TLog::ArquivoDoDia(const QDate &date)
{
    return VendrixHome::file(QStringLiteral("Log/%1_%2.log")
                                 .arg(VendrixHome::programName(), date.toString(QStringLiteral("yyyy-MM-dd"))));
}

void TLog::Logar(const QString &AFormName, const QString &ALog, bool Gravar, int ALinhaCodigo)
{
    if (!Gravar)
        return;
    QMutexLocker locker(&logLock());
    // Read under the lock, so entries of this process stand in time order; one reading serves file
    // name and line, which therefore agree at midnight.
    const QDateTime now = QDateTime::currentDateTime();
    const QString fileName = ArquivoDoDia(now.date());
    const QString folder = QFileInfo(fileName).absolutePath();
    if (!QDir().mkpath(folder))
        throw Error(QStringLiteral("Não foi possível criar a pasta de log %1.").arg(folder));
    QFile file(fileName);
    // Asked before open(), which creates the file; afterwards a new log could not be told from an
    // old one.
    const bool novo = !file.exists();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw Error(QStringLiteral("Não foi possível abrir o arquivo de log %1: %2").arg(fileName, file.errorString()));
    // The log names users and terminals: no other account reads it.
    if (novo)
        VendrixHome::SomenteDoDono(fileName);
    const QByteArray bytes =
        TextFile::encodeLog(FormatarLinha(AFormName, now.time(), ALog, ALinhaCodigo) + TextFile::logLineEnd());
    if (file.write(bytes) != bytes.size()) {
        const QByteArray msg = (QStringLiteral("Erro ao escrever no arquivo de log: ") + file.errorString()).toUtf8();
        std::fprintf(stdout, "%s\n", msg.constData());
    }
}

} // namespace vx
