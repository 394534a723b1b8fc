/*
 * Appends timestamped lines to two log files in the Vendrix home. Each writer builds its path
 * through pasta(), which creates the folder when needed, and passes a finished line to
 * acrescentar, which opens, writes and closes the file under one process-wide mutex.
 */
#include "platform/mqtt/LogDaPlataforma.h"

#include "core/util/VendrixHome.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <mutex>
#include <thread>
#include <functional>

using namespace Qt::StringLiterals;

namespace vx::platform {

namespace {

std::mutex &travaDoLog()
{
    static std::mutex trava;
    return trava;
}

void acrescentar(const QString &arquivo, const QString &linha)
{
    std::lock_guard<std::mutex> guarda(travaDoLog());
    QFile f(arquivo);
    if (!f.open(QIODevice::Append | QIODevice::WriteOnly))
        return;
    // Set after open, which creates a missing file.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(linha.toUtf8());
}

} // namespace

QString LogDaPlataforma::pasta()
{
    const QString p = VendrixHome::file(u"Log"_s);
    QDir d(p);
    if (!d.exists()) {
        QDir().mkpath(p);
        QFile::setPermissions(p, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return p;
}

QString LogDaPlataforma::arquivoMqtt()
{
    return pasta() + u"/mqtt_plataforma_digital.log"_s;
}

QString LogDaPlataforma::arquivoSincronizacao()
{
    return pasta() + u"/sincronizacao_plataforma_digital.log"_s;
}

void LogDaPlataforma::mqtt(const QString &texto)
{
    // The hashed thread id is cut to at most six digits: enough to follow one thread's lines,
    // though two threads can share a number.
    const auto tid = static_cast<qulonglong>(std::hash<std::thread::id>{}(std::this_thread::get_id()) % 1000000);
    // The text goes in last, so a "%1" inside it stays as written.
    acrescentar(arquivoMqtt(), QDateTime::currentDateTime().toString(u"yyyy-MM-dd hh:mm:ss.zzz"_s)
                                   + u" [TID=%1] %2\r\n"_s.arg(tid).arg(texto));
}

void LogDaPlataforma::sincronizacao(const QString &texto)
{
    acrescentar(arquivoSincronizacao(),
                QDateTime::currentDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s) + u" - "_s + texto + u"\r\n"_s);
}

QString MascararValor(const QString &valor)
{
    return valor.trimmed().isEmpty() ? u"(vazio)"_s : u"(preenchido)"_s;
}

QString BoolParaSimNao(bool valor)
{
    return valor ? u"SIM"_s : u"NAO"_s;
}

} // namespace vx::platform
