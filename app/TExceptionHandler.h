#pragma once

#include <QDate>
#include <QString>

#include <exception>
#include <mutex>

namespace vx::app {

// The process-wide handler of exceptions that no screen caught: each one
// becomes a six-line block appended to "<program>.log" in the Vendrix home.
// Nothing is shown to the user and the program goes on.
class TExceptionHandler
{
public:
    TExceptionHandler();
    ~TExceptionHandler();
    TExceptionHandler(const TExceptionHandler &) = delete;
    TExceptionHandler &operator=(const TExceptionHandler &) = delete;

    // The one installed, or null.
    static TExceptionHandler *instancia();

    // Builds the block for the exception (the active window and focused
    // widget as form and component) and appends it; a failure to write is
    // swallowed.
    void TratarExcecao(const std::exception_ptr &excecao);
    void TratarExcecao(const QString &classe, const QString &mensagem);

    // Appends the bytes to the file, creating its folder; false on failure.
    static bool GravarLog(const QByteArray &linhas, const QString &arquivo);

    QString FLogFile;
    QDate FExeDate;

private:
    std::mutex FCriticalSection;
    std::terminate_handler m_terminateAnterior = nullptr;
};

} // namespace vx::app
