/*
 * Copies the database to a file and puts such a file back, by one route for SQLite and another for
 * PostgreSQL. Both backup routes write to a provisional name beside the target, check what was
 * written and rename it last, so a failure before the rename leaves an earlier backup untouched.
 * Restaurar checks the file's type first, then its content, and closes the session just before the
 * data is replaced. The PostgreSQL tools run through executar, which turns a failed exit into an
 * Error.
 */
#include "registers/auxiliary/CopiaDeSeguranca.h"

#include "core/db/Session.h"
#include "core/migration/SchemaVersion.h"
#include "core/util/Error.h"
#include "core/util/VendrixHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// The length is given because the sixteenth byte is a NUL, which would be lost if the literal were
// read as a plain C string.
const QByteArray CabecalhoSQLite("SQLite format 3\0", 16);
const QByteArray CabecalhoDump("PGDMP", 5);

QString nomeDe(const QString &arquivo)
{
    return QDir::toNativeSeparators(arquivo);
}

// Replaces `destino` with `origem` in one step (both in one folder).
void trocar(const QString &origem, const QString &destino)
{
    // The overload with an error code does not throw, so a failure can be reported with the file's
    // name. Unlike QFile::rename, this rename replaces an existing target.
    std::error_code erro;
    std::filesystem::rename(std::filesystem::path(origem.toStdU16String()),
                            std::filesystem::path(destino.toStdU16String()), erro);
    if (erro)
        throw Error(u"Não foi possível gravar %1: %2"_s.arg(nomeDe(destino), QString::fromLocal8Bit(erro.message())));
}

// Clears what an interrupted run left under the provisional name: VACUUM INTO refuses a file with
// content, and QFile::copy does not overwrite.
QString provisorio(const QString &alvo, const char *sufixo)
{
    const QString p = alvo + QString::fromLatin1(sufixo);
    QFile::remove(p);
    return p;
}

QString versaoDe(Session &s)
{
    // A table without rows gives an empty version, normalized like the others. The query is
    // finished before returning because SQLite refuses VACUUM, which Backup runs next, while
    // another statement is active.
    QSqlQuery q = s.exec(u"SELECT VERSAO_DB FROM T_CONFIG"_s + s.dialect().limit(1));
    const QString v = q.next() ? q.value(0).toString() : QString();
    q.finish();
    return SchemaVersion::NormalizarVersaoDoBanco(v);
}

// The copy's own check: the engine's integrity check and a Vendrix schema;
// returns its version.
QString conferirSQLite(const QString &arquivo)
{
    if (TipoDoArquivo(arquivo) != TipoDeCopia::SQLite)
        throw Error(u"O arquivo %1 não é uma cópia de um banco SQLite."_s.arg(nomeDe(arquivo)));
    TVendrixDbConnectionInfo info;
    info.Driver = tddSQLite;
    info.DriverID = u"SQLite"_s;
    info.Database = arquivo;
    QString versao;
    {
        // The block ends the session's life before the function returns, since the callers go on
        // to rename this file.
        Session copia(info);
        try {
            copia.open();
            QSqlQuery q = copia.exec(u"PRAGMA integrity_check"_s);
            QStringList respostas;
            while (q.next())
                respostas << q.value(0).toString();
            q.finish();
            // A sound file answers with the single row "ok" and a damaged one with a row per
            // problem, so the whole list is compared; no answer at all fails too. The message
            // keeps the first 300 characters.
            if (respostas != QStringList{u"ok"_s})
                throw Error(u"A cópia %1 está danificada: %2"_s.arg(nomeDe(arquivo), respostas.join(u"; "_s).left(300)));
            if (!copia.scalar(u"SELECT 1 FROM sqlite_master WHERE type = 'table' AND upper(name) = 'T_CONFIG'"_s).isValid())
                throw Error(u"O arquivo %1 não é uma cópia do banco do Vendrix."_s.arg(nomeDe(arquivo)));
            versao = versaoDe(copia);
        } catch (const DbError &e) {
            throw Error(u"A cópia %1 está danificada ou não pode ser lida."_s.arg(nomeDe(arquivo)), e.detail());
        }
        copia.close();
    }
    return versao;
}

void exigirVersaoConhecida(const QString &versao)
{
    const QString programa = SchemaVersion::VersaoDoExecutavel();
    // A program at VersaoZero skips the comparison. Otherwise only a newer copy is refused:
    // program 2.0 rejects a copy from 3.0 and accepts one from 2.0 or 1.0.
    if (programa != QLatin1StringView(SchemaVersion::VersaoZero) && SchemaVersion::VersaoMenor(programa, versao))
        throw Error(u"A cópia é de um banco da versão %1, mais nova que este programa (%2): atualize o programa antes "
                    "de restaurá-la."_s.arg(versao, programa));
}

QString escaparSenha(QString campo)
{
    // Colon and backslash are special in a password file. The backslash goes first, or those added
    // before colons would be doubled: a:b\c becomes a:b\\c, then a\:b\\c.
    return campo.replace(u"\\"_s, u"\\\\"_s).replace(u":"_s, u"\\:"_s);
}

} // namespace

TipoDeCopia TipoDoArquivo(const QString &arquivo)
{
    QFile f(arquivo);
    // A file that cannot be opened counts as unknown, so callers report it as not being a copy
    // instead of an access error.
    if (!f.open(QIODevice::ReadOnly))
        return TipoDeCopia::Desconhecido;
    const QByteArray inicio = f.read(16);
    if (inicio == CabecalhoSQLite)
        return TipoDeCopia::SQLite;
    if (inicio.startsWith(CabecalhoDump))
        return TipoDeCopia::PostgreSQL;
    return TipoDeCopia::Desconhecido;
}

QString PastaPadraoDeBackup()
{
    return VendrixHome::file(u"backup"_s);
}

CopiaDeSeguranca::CopiaDeSeguranca(QString pastaDosProgramas) : m_pasta(std::move(pastaDosProgramas)) {}

QString CopiaDeSeguranca::programa(const QString &nome) const
{
    // A folder given by the caller is used without a look at its content; a tool missing there
    // shows up when executar fails to start it.
    if (!m_pasta.isEmpty())
        return QDir(m_pasta).filePath(nome);
    const QString noCaminho = QStandardPaths::findExecutable(nome);
    if (!noCaminho.isEmpty())
        return noCaminho;
    QStringList versoes = QDir(u"/usr/lib/postgresql"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Sorted as versions, because as text "9.6" would come after "16". The loop below walks from
    // the end, newest first.
    std::sort(versoes.begin(), versoes.end(),
              [](const QString &a, const QString &b) { return SchemaVersion::VersaoMenor(a, b); });
    for (auto v = versoes.crbegin(); v != versoes.crend(); ++v) {
        const QString p = u"/usr/lib/postgresql/%1/bin/%2"_s.arg(*v, nome);
        // A version folder without this tool is passed over for the next older one.
        if (QFileInfo(p).isExecutable())
            return p;
    }
    throw Error(u"O programa %1 do PostgreSQL não foi encontrado neste computador."_s.arg(nome));
}

QByteArray CopiaDeSeguranca::executar(const TVendrixDbConnectionInfo &info, const QString &nome,
                                      QStringList argumentos, const QString &falha) const
{
    QString servidor = info.Server, porta = info.Port;
    SeparaServidorPorta(servidor, porta, tddPostgreSQL);
    // Parts left blank are not passed, so the tool falls back on its own defaults for them.
    if (!servidor.isEmpty())
        argumentos << u"--host"_s << servidor;
    if (!porta.isEmpty())
        argumentos << u"--port"_s << porta;
    if (!info.UserName.isEmpty())
        argumentos << u"--username"_s << info.UserName;
    // Makes the tool fail at once when the password is not accepted, instead of waiting at a
    // prompt nobody would see.
    argumentos << u"--no-password"_s;

    // Created readable and writable by this user alone, removed on return.
    QTemporaryFile senhas(QDir::temp().filePath(u"vendrix-pgpass-XXXXXX"_s));
    if (!senhas.open() || !senhas.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw Error(falha, u"arquivo de senha: "_s + senhas.errorString());
    // Host, port and database are wildcards, so the entry matches however the tool names the
    // server; the file serves this one run.
    senhas.write(u"*:*:*:%1:%2\n"_s.arg(escaparSenha(info.UserName), escaparSenha(info.Password)).toUtf8());
    // Without the flush the line could still sit in Qt's buffer when the child process opens the
    // file.
    senhas.flush();

    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // An inherited PGPASSWORD would take precedence over the password file.
    ambiente.remove(u"PGPASSWORD"_s);
    ambiente.insert(u"PGPASSFILE"_s, senhas.fileName());
    ambiente.insert(u"PGCONNECT_TIMEOUT"_s, u"15"_s);
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.setProgram(programa(nome));
    p.setArguments(argumentos);
    p.start();
    if (!p.waitForStarted(30000))
        throw Error(falha, p.errorString());
    if (m_aoIniciar)
        m_aoIniciar(p.processId());
    QByteArray saida;
    // Output is gathered every 250 ms while the tool runs, with no overall limit, so a long dump
    // is not cut off. waitForFinished also returns false for a process that has already ended,
    // hence the look at its state.
    while (!p.waitForFinished(250))
        if (p.state() == QProcess::NotRunning)
            break;
        else
            saida += p.readAllStandardOutput();
    saida += p.readAllStandardOutput();
    const QString erro = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    // The exit code means nothing after a crash, so the exit status is tested first. The message
    // shows the last 600 characters of the tool's errors and the detail carries them whole.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw Error(falha + (erro.isEmpty() ? QString() : u"\n"_s + erro.right(600)), erro);
    return saida;
}

void CopiaDeSeguranca::conferirDump(const TVendrixDbConnectionInfo &info, const QString &arquivo) const
{
    if (TipoDoArquivo(arquivo) != TipoDeCopia::PostgreSQL)
        throw Error(u"O arquivo %1 não é uma cópia de um banco PostgreSQL."_s.arg(nomeDe(arquivo)));
    // With --list and no --dbname, pg_restore reads the archive's table of contents and does not
    // connect to the database.
    const QString lista = QString::fromUtf8(
        executar(info, u"pg_restore"_s, {u"--list"_s, arquivo},
                 u"A cópia %1 está danificada ou incompleta."_s.arg(nomeDe(arquivo))));
    // The spaces keep a longer name that merely contains T_CONFIG from matching; case is ignored
    // because PostgreSQL folds unquoted names to lower case.
    if (!lista.contains(u" T_CONFIG "_s, Qt::CaseInsensitive))
        throw Error(u"O arquivo %1 não é uma cópia do banco do Vendrix."_s.arg(nomeDe(arquivo)));
}

void CopiaDeSeguranca::Backup(Session &s, const QString &destino)
{
    if (destino.trimmed().isEmpty())
        throw Error(u"Informe o local a ser feito o backup"_s);
    const QString alvo = QFileInfo(destino.trimmed()).absoluteFilePath();
    if (!QDir().mkpath(QFileInfo(alvo).absolutePath()))
        throw Error(u"Não foi possível criar a pasta de %1."_s.arg(nomeDe(alvo)));
    s.open();
    const QString versao = versaoDe(s);
    if (s.dialect().isSQLite()) {
        // QFileInfo compares the files, not the strings, so another spelling of the same path is
        // caught. Otherwise the final rename would put the copy over the open database.
        if (QFileInfo(alvo) == QFileInfo(s.info().Database))
            throw Error(u"Escolha para o backup um arquivo diferente do próprio banco."_s);
        const QString parcial = provisorio(alvo, ".parcial");
        try {
            s.command(u"VACUUM INTO ?"_s, {parcial});
            if (conferirSQLite(parcial) != versao)
                throw Error(u"A cópia gravada não confere com o banco: o backup não foi concluído."_s);
        } catch (...) {
            QFile::remove(parcial);
            throw;
        }
        trocar(parcial, alvo);
        return;
    }
    // A database kept in a schema of its own (beside others in one server
    // database) is dumped alone; the usual one, in "public", whole.
    const QString esquema = s.scalar(u"SELECT current_schema()"_s).toString();
    // The .parcial name must stay the same as the one provisorio gives below: pg_dump writes to
    // it, and the check and the rename use it.
    QStringList argumentos{u"--format=custom"_s, u"--file"_s, alvo + u".parcial"_s, u"--dbname"_s, s.info().Database};
    if (!esquema.isEmpty() && esquema != u"public")
        argumentos << u"--schema"_s << esquema;
    const QString parcial = provisorio(alvo, ".parcial");
    try {
        executar(s.info(), u"pg_dump"_s, argumentos, u"O backup do banco falhou."_s);
        conferirDump(s.info(), parcial);
    } catch (...) {
        QFile::remove(parcial);
        throw;
    }
    trocar(parcial, alvo);
}

void CopiaDeSeguranca::Restaurar(Session &s, const QString &origem)
{
    if (origem.trimmed().isEmpty())
        throw Error(u"Informe o arquivo a ser restaurado!"_s);
    const QString arquivo = QFileInfo(origem.trimmed()).absoluteFilePath();
    if (!QFileInfo::exists(arquivo))
        throw Error(u"O arquivo %1 não existe."_s.arg(nomeDe(arquivo)));
    const TipoDeCopia tipo = TipoDoArquivo(arquivo);
    const bool sqlite = s.dialect().isSQLite();
    // The session's engine decides which type is accepted. A PostgreSQL dump offered to a SQLite
    // session gets the message naming both engines; an unrecognized file gets the shorter one.
    if (tipo != (sqlite ? TipoDeCopia::SQLite : TipoDeCopia::PostgreSQL))
        throw Error(tipo == TipoDeCopia::Desconhecido
                        ? u"O arquivo %1 não é uma cópia do banco do Vendrix."_s.arg(nomeDe(arquivo))
                        : u"O arquivo %1 é uma cópia de um banco %2, e este programa usa um banco %3: não pode ser "
                          "restaurado aqui."_s.arg(nomeDe(arquivo), sqlite ? u"PostgreSQL"_s : u"SQLite"_s,
                                                   sqlite ? u"SQLite"_s : u"PostgreSQL"_s));
    if (sqlite) {
        const QString banco = QFileInfo(s.info().Database).absoluteFilePath();
        if (QFileInfo(arquivo) == QFileInfo(banco))
            throw Error(u"Escolha uma cópia, não o próprio banco."_s);
        // The copy is checked where it will stay, beside the database.
        const QString novo = provisorio(banco, ".restaurando");
        if (!QFile::copy(arquivo, novo))
            throw Error(u"Não foi possível copiar %1 para a pasta do banco."_s.arg(nomeDe(arquivo)));
        try {
            // Runs before the session is closed, so a refused copy is removed while the database
            // in use has not been touched.
            exigirVersaoConhecida(conferirSQLite(novo));
        } catch (...) {
            QFile::remove(novo);
            throw;
        }
        s.close();
        // These side files belong to the old database. Left behind, a journal or write-ahead log
        // could be applied to the restored file and damage it, so they go after the close and
        // before the rename.
        for (const char *resto : {"-wal", "-shm", "-journal"})
            QFile::remove(banco + QString::fromLatin1(resto));
        trocar(novo, banco);
        return;
    }

    s.open();
    // Leaves out this session and the server's own background processes, such as autovacuum, which
    // would otherwise block the restore.
    const qint64 outras = s.scalar(u"SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                                   "AND pid <> pg_backend_pid() AND backend_type = 'client backend'"_s)
                              .toLongLong();
    if (outras > 0)
        throw Error(u"Há %1 outra(s) conexão(ões) ao banco: feche o Vendrix nos outros computadores e tente de "
                    "novo."_s.arg(outras));
    conferirDump(s.info(), arquivo);
    // Copied before the close, because the restore needs the connection's details once the session
    // is gone.
    const TVendrixDbConnectionInfo info = s.info();
    s.close();
    // The single transaction is what makes the failure message true: the drops made by --clean are
    // rolled back with the rest. --if-exists keeps objects missing from the database from counting
    // as errors.
    executar(info, u"pg_restore"_s,
             {u"--clean"_s, u"--if-exists"_s, u"--single-transaction"_s, u"--exit-on-error"_s, u"--dbname"_s,
              info.Database, arquivo},
             u"A restauração falhou; o banco ficou como estava."_s);
}

} // namespace vx::registers
