/*
 * Turns uncaught exceptions into log blocks. Constructing the handler publishes it in g_handler
 * and installs aoTerminar as the terminate handler; other code can reach it through instancia().
 * The exception_ptr form of TratarExcecao works out class and message for the text form, which
 * builds the block under FCriticalSection and hands it to GravarLog.
 */
#include "app/TExceptionHandler.h"

#include "core/util/Error.h"
#include "core/util/ExceptionBlock.h"
#include "core/util/VendrixHome.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <cxxabi.h>
#include <typeinfo>

namespace vx::app {

namespace {

TExceptionHandler *g_handler = nullptr;

// Gives a readable type name, such as vx::Error for N2vx5ErrorE, or the raw name when demangling
// fails. The buffer comes from malloc, hence std::free.
QString nomeDaClasse(const std::type_info &tipo)
{
    int status = 0;
    char *nome = abi::__cxa_demangle(tipo.name(), nullptr, nullptr, &status);
    const QString texto = QString::fromLatin1(status == 0 && nome ? nome : tipo.name());
    std::free(nome);
    return texto;
}

// Logs what it can and then aborts, as a terminate handler may not return. Without a current
// exception, for example when a joinable std::thread is destroyed, a fixed text is logged.
void aoTerminar()
{
    if (g_handler) {
        if (std::exception_ptr atual = std::current_exception())
            g_handler->TratarExcecao(atual);
        else
            g_handler->TratarExcecao(QStringLiteral("std::terminate"), QStringLiteral("término anormal do programa"));
    }
    std::abort();
}

QString nomeDoObjeto(const QObject *o)
{
    if (!o)
        return {};
    return o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
}

} // namespace

TExceptionHandler *TExceptionHandler::instancia()
{
    return g_handler;
}

TExceptionHandler::TExceptionHandler()
{
    FLogFile = VendrixHome::file(VendrixHome::programName() + QStringLiteral(".log"));
    // The file path needs an application object; without one, or without the file, today's date
    // stands in.
    const QString exe = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    const QFileInfo info(exe);
    FExeDate = !exe.isEmpty() && info.exists() ? info.lastModified().date() : QDate::currentDate();
    g_handler = this;
    m_terminateAnterior = std::set_terminate(aoTerminar);
}

TExceptionHandler::~TExceptionHandler()
{
    std::set_terminate(m_terminateAnterior);
    if (g_handler == this)
        g_handler = nullptr;
}

void TExceptionHandler::TratarExcecao(const std::exception_ptr &excecao)
{
    // Rethrowing recovers the type behind the pointer. Error comes first so that its message() is
    // used.
    try {
        std::rethrow_exception(excecao);
    } catch (const Error &e) {
        TratarExcecao(nomeDaClasse(typeid(e)), e.message());
    } catch (const std::exception &e) {
        TratarExcecao(nomeDaClasse(typeid(e)), QString::fromUtf8(e.what()));
    } catch (...) {
        TratarExcecao(QStringLiteral("desconhecida"), QStringLiteral("exceção sem mensagem"));
    }
}

void TExceptionHandler::TratarExcecao(const QString &classe, const QString &mensagem)
{
    std::lock_guard lock(FCriticalSection);
    try {
        ExceptionBlock bloco;
        bloco.when = QDateTime::currentDateTime();
        bloco.exeDate = FExeDate;
        bloco.className = classe;
        bloco.message = mensagem;
        // Active window and focus exist only under a QApplication; otherwise both names stay as
        // ExceptionBlock made them.
        if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
            bloco.formName = nomeDoObjeto(QApplication::activeWindow());
            bloco.componentName = nomeDoObjeto(QApplication::focusWidget());
        }
        GravarLog(bloco.toUtf8(), FLogFile);
    } catch (...) {
        // A block that cannot be written is lost; the program goes on.
    }
}

bool TExceptionHandler::GravarLog(const QByteArray &linhas, const QString &arquivo)
{
    if (!QDir().mkpath(QFileInfo(arquivo).absolutePath()))
        return false;
    QFile f(arquivo);
    // Looked up before open(), which creates the file; only a new one goes through SomenteDoDono.
    const bool novo = !f.exists();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    if (novo)
        VendrixHome::SomenteDoDono(arquivo);
    return f.write(linhas) == linhas.size();
}

} // namespace vx::app
