/*
 * Finds a plugin file by name in an ordered list of folders and returns its root object. The list
 * is fixed at construction, and the first folder that holds the file decides the result, whether
 * or not it loads.
 */
#include "core/util/CarregadorDeModulos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace vx {

namespace {

QStringList pastasPadrao()
{
    QStringList pastas;
    // Placed first, so a module here takes precedence over the installed one of the same name.
    const QString daVariavel = qEnvironmentVariable("VENDRIX_MODULOS");
    if (!daVariavel.isEmpty())
        pastas << daVariavel;
    pastas << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../lib/vendrix"));
    return pastas;
}

} // namespace

CarregadorDeModulos::CarregadorDeModulos() : m_pastas(pastasPadrao()) {}

CarregadorDeModulos::CarregadorDeModulos(QStringList pastas) : m_pastas(std::move(pastas)) {}

QObject *CarregadorDeModulos::carregar(const QString &nome, QString *erro) const
{
    const QString arquivo = nome + QStringLiteral(".so");
    for (const QString &pasta : m_pastas) {
        const QFileInfo caminho(QDir(pasta).filePath(arquivo));
        if (!caminho.isFile())
            continue;
        // Destroying this local loader does not unload the library; only an explicit unload()
        // could, so the returned root stays valid.
        QPluginLoader carregador(caminho.canonicalFilePath());
        if (QObject *raiz = carregador.instance())
            return raiz;
        // A file that fails to load ends the search, which keeps Qt's own reason in `erro`.
        if (erro)
            *erro = carregador.errorString();
        return nullptr;
    }
    if (erro)
        *erro = QStringLiteral("%1 não está em %2").arg(arquivo, m_pastas.join(QStringLiteral(", ")));
    return nullptr;
}

} // namespace vx
