#include "core/migration/ModeloDoBanco.h"

#include "core/db/ConnectionInfo.h"
#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/migration/DadosIniciais.h"
#include "core/migration/SchemaVersion.h"
#include "core/migration/TAtualizacaoDoBanco.h"
#include "core/util/TLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vx::ModeloDoBanco {

namespace {

TVendrixDbConnectionInfo conexaoDoArquivo(const QString &arquivo)
{
    TVendrixDbConnectionInfo info;
    info.Driver = tddSQLite;
    info.DriverID = QStringLiteral("SQLite");
    info.Database = arquivo;
    return info;
}

void removerComLog(const QString &arquivo)
{
    for (const QString &sufixo : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        QFile::remove(arquivo + sufixo);
}

// The template's bytes into a new file: written, not copied with its mode,
// so the copy gets the home's file mask (the template is the system's,
// read-only and readable by all).
bool copiarBytes(const QString &de, const QString &para)
{
    QFile origem(de);
    if (!origem.open(QIODevice::ReadOnly))
        return false;
    QFile copia(para);
    if (!copia.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    constexpr qint64 Bloco = 1 << 20;
    while (!origem.atEnd()) {
        const QByteArray parte = origem.read(Bloco);
        if (parte.isEmpty() || copia.write(parte) != parte.size())
            return false;
    }
    return copia.flush() && origem.error() == QFileDevice::NoError;
}

// True when the copy is a database of this program's version; the rows the
// environment gives are written into it then, as the creation writes them.
bool prepararCopia(const QString &arquivo)
{
    Session session;
    ConfiguraFDConnection(conexaoDoArquivo(arquivo), &session);
    session.open();
    const QString versao = session.scalar(QStringLiteral("SELECT VERSAO_DB FROM T_CONFIG")).toString();
    if (SchemaVersion::NormalizarVersaoDoBanco(versao) != SchemaVersion::VersaoDoExecutavel())
        return false;
    ContextoDireto ctx(session);
    DadosIniciais::Plataforma(ctx);
    session.command(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    session.close();
    return true;
}

} // namespace

QString Arquivo()
{
    if (!QCoreApplication::instance())
        return {};
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/vendrix/vendrix-modelo.db"));
}

void Criar(const QString &arquivo)
{
    removerComLog(arquivo);
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    {
        Session session;
        ConfiguraFDConnection(conexaoDoArquivo(arquivo), &session);
        AtualizarEstruturaDoBanco(session);
        // Everything into the file itself: a copy of it alone is the whole
        // database.
        session.command(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        session.close();
    }
    QFile::remove(arquivo + QStringLiteral("-wal"));
    QFile::remove(arquivo + QStringLiteral("-shm"));
}

bool Copiar(const QString &modelo, const QString &destino)
{
    if (modelo.isEmpty() || !QFileInfo(modelo).isFile())
        return false;
    const QString novo = destino + QStringLiteral(".novo");
    removerComLog(novo);
    bool pronto = false;
    try {
        pronto = copiarBytes(modelo, novo) && prepararCopia(novo);
    } catch (const Error &e) {
        TLog::Logar(QStringLiteral("Vendrix"),
                    QStringLiteral("O modelo do banco de dados %1 não pôde ser usado: %2")
                        .arg(QDir::toNativeSeparators(modelo), e.message()));
    }
    if (pronto) {
        QFile::remove(novo + QStringLiteral("-wal"));
        QFile::remove(novo + QStringLiteral("-shm"));
        // A file of no bytes stands where the database goes (made by hand or
        // by a start that stopped): it is no database and gives way.
        if (QFileInfo(destino).exists() && QFileInfo(destino).size() == 0)
            QFile::remove(destino);
        pronto = QFile::rename(novo, destino);
    }
    if (!pronto)
        removerComLog(novo);
    return pronto;
}

} // namespace vx::ModeloDoBanco
