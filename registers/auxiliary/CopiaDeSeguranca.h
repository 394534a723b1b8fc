#pragma once

#include "core/db/ConnectionInfo.h"

#include <QString>

#include <functional>

namespace vx {
class Session;
}

namespace vx::registers {

// What a backup file holds, by its first bytes.
enum class TipoDeCopia { Desconhecido, SQLite, PostgreSQL };
TipoDeCopia TipoDoArquivo(const QString &arquivo);

// "backup" in the Vendrix home: where the screen's dialogs start.
QString PastaPadraoDeBackup();

// Backups of the database the connection names, and their restore.
//
// SQLite: VACUUM INTO a file beside the target, checked (integrity, a
// Vendrix schema of the same version) and only then put in the target's
// place. PostgreSQL: pg_dump in its custom format, checked by pg_restore
// --list, the same way. The tools run as child processes with their
// arguments as a list; the password goes to them in a password file that
// only this user can read, never on the command line or in the environment.
//
// A restore refuses the other engine's file, a file failing its check, a
// database newer than the program and, on PostgreSQL, a database with other
// sessions connected. On SQLite the current file stays until the restored
// copy is checked in its folder, then takes its place in one rename. The
// session is closed before the restore: the program ends after it.
class CopiaDeSeguranca
{
public:
    // `pastaDosProgramas`: where pg_dump and pg_restore are; empty looks them
    // up in the path and then in the newest PostgreSQL installed.
    explicit CopiaDeSeguranca(QString pastaDosProgramas = {});

    void Backup(Session &session, const QString &destino);
    void Restaurar(Session &session, const QString &origem);

    // Called with the process id of each tool once it runs (for checks).
    void AoIniciarProcesso(std::function<void(qint64 pid)> f) { m_aoIniciar = std::move(f); }

private:
    QString programa(const QString &nome) const;
    // Runs the tool; throws vx::Error with `falha` and the tool's message
    // when it fails. Returns its standard output.
    QByteArray executar(const TVendrixDbConnectionInfo &info, const QString &nome, QStringList argumentos,
                        const QString &falha) const;
    void conferirDump(const TVendrixDbConnectionInfo &info, const QString &arquivo) const;

    QString m_pasta;
    std::function<void(qint64)> m_aoIniciar;
};

} // namespace vx::registers
