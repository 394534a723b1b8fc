#pragma once

#include <QString>

namespace vx::platform {

// The platform client's log files in the folder "Log" of the Vendrix home.
// One lock per process serialises every writer of every file; a failure to
// write is swallowed, since a log line must never stop the work it records.
class LogDaPlataforma
{
public:
    // "yyyy-MM-dd hh:mm:ss.zzz [TID=n] text" in "mqtt_plataforma_digital.log".
    static void mqtt(const QString &texto);
    // "yyyy-MM-dd hh:mm:ss - text" in "sincronizacao_plataforma_digital.log".
    static void sincronizacao(const QString &texto);
    // The folder of the logs and of the copies of refused requests, created
    // owner-only when missing.
    static QString pasta();
    static QString arquivoMqtt();
    static QString arquivoSincronizacao();
};

// "(preenchido)" for a value with something besides blanks, "(vazio)"
// otherwise: how user names and passwords appear in the log.
QString MascararValor(const QString &valor);
QString BoolParaSimNao(bool valor);

} // namespace vx::platform
