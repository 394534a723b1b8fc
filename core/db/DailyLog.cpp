/*
 * Appends failure blocks to a text file named for the day. GravaLogDiario takes the time once,
 * picks the file from it, drops a stale file of that name and appends the block that
 * FormatarBlocoDoLogDiario lays out. GravaLogDiarioSeguro wraps it for callers that must not fail
 * because of logging.
 */
#include "core/db/DailyLog.h"

#include "core/util/Error.h"
#include "core/util/TextFile.h"
#include "core/util/VendrixHome.h"

#include <QFile>
#include <QFileInfo>

#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

namespace vx {

QString ArquivoDoLogDiario(const QDate &date)
{
    return VendrixHome::file(QStringLiteral("log_%1.txt").arg(date.toString(QStringLiteral("yyyy-MM-dd"))));
}

QString NomeDaClasse(const std::exception &e)
{
    const char *raw = typeid(e).name();
    int status = 0;
    char *demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    // The name is that of the object's dynamic type; if demangling fails, the raw name is kept.
    // The buffer comes from malloc, hence free, which accepts null.
    QString name = QString::fromLatin1(status == 0 && demangled ? demangled : raw);
    std::free(demangled);
    return name;
}

QString MensagemDe(const std::exception &e)
{
    // The program's own errors give their message directly; for others the bytes of what() are
    // read as UTF-8.
    if (const auto *vxe = dynamic_cast<const Error *>(&e))
        return vxe->message();
    return QString::fromUtf8(e.what());
}

QString FormatarBlocoDoLogDiario(const QDateTime &when, const QString &procedimento, const QString &detalhes,
                                 const std::exception *erro)
{
    const QString rule(28, u'-');
    QStringList lines{rule,
                      QStringLiteral("Data/Hora   : ") + when.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                      QStringLiteral("Procedimento: ") + procedimento,
                      QStringLiteral("Detalhes    : ") + detalhes};
    if (erro) {
        // The text form of an exception: its message, its technical detail (a
        // driver's text), then the messages of the exceptions nested in it,
        // one per line.
        QString trace = MensagemDe(*erro);
        if (const auto *vxe = dynamic_cast<const Error *>(erro); vxe && !vxe->detail().trimmed().isEmpty())
            trace += TextFile::logLineEnd() + vxe->detail().trimmed();
        try {
            // Throws only when erro carries a nested exception, so the handlers are the way to
            // reach it; one not derived from std::exception adds no line.
            std::rethrow_if_nested(*erro);
        } catch (const std::exception &inner) {
            trace += TextFile::logLineEnd() + MensagemDe(inner);
        } catch (...) {
        }
        lines << QStringLiteral("Erro        : ") + NomeDaClasse(*erro)
              << QStringLiteral("Mensagem    : ") + MensagemDe(*erro)
              << QStringLiteral("StackTrace  : ") + trace;
    }
    lines << rule;
    return TextFile::joinLogLines(lines);
}

void GravaLogDiario(const QString &procedimento, const QString &detalhes, const std::exception *erro)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QString fileName = ArquivoDoLogDiario(now.date());
    const QFileInfo existing(fileName);
    // A file with today's name last changed on another day is deleted, so the block starts a new
    // one.
    if (existing.exists() && existing.lastModified().date() != now.date())
        QFile::remove(fileName);
    TextFile::append(fileName, TextFile::encodeLog(FormatarBlocoDoLogDiario(now, procedimento, detalhes, erro)));
}

void GravaLogDiarioSeguro(const QString &procedimento, const QString &detalhes, const std::exception *erro) noexcept
{
    // The function is noexcept: an exception leaving it would end the program.
    try {
        GravaLogDiario(procedimento, detalhes, erro);
    } catch (...) {
    }
}

} // namespace vx
