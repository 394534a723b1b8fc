/*
 * Loads, saves and caches the connection settings, kept on disk as an ini text packed in one zlib
 * stream. Loading unpacks the stream into the ini, reads section CNX_BD and packs the ini again;
 * saving does the same with new values and then drops the cache, so that the next load reads the
 * file. Both pick the file pair through locate(), while CompactarArquivoDeConexao and
 * DescompactarArquivoDeConexao work on the NFC pair alone.
 */
#include "core/db/ConnectionFile.h"

#include "core/db/ConnectionInfo.h"
#include "core/util/Error.h"
#include "core/util/IniFile.h"
#include "core/util/VendrixHome.h"
#include "core/util/Zlib.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>

namespace vx {

namespace {

// Both paths are empty when no pair was found, which callers detect by testing zip alone. A filled
// path does not mean that this file exists, only that one of the two does.
struct Located
{
    QString zip;
    QString ini;
};

Located locate()
{
    const Located nfc{VendrixHome::file(QStringLiteral("NFC/Conexao_Local.zip")),
                      VendrixHome::file(QStringLiteral("NFC/Conexao_Local.ini"))};
    // One file is enough to choose the pair: an ini alone in NFC wins over a zip in the home
    // itself.
    if (QFileInfo::exists(nfc.zip) || QFileInfo::exists(nfc.ini))
        return nfc;
    const Located root{VendrixHome::file(QStringLiteral("conexao_local.zip")),
                       VendrixHome::file(QStringLiteral("conexao_local.ini"))};
    if (QFileInfo::exists(root.zip) || QFileInfo::exists(root.ini))
        return root;
    return {};
}

QByteArray readAll(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Falha de conexao: nao foi possivel ler %1.").arg(fileName));
    return f.readAll();
}

void writeAll(const QString &fileName, const QByteArray &bytes)
{
    QFile f(fileName);
    // A short write counts as a failure too, so pack never swaps in a truncated file.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw Error(QStringLiteral("Falha de conexao: nao foi possivel atualizar o arquivo compactado."));
}

// The order protects the settings: the new stream is complete in the temporary file before the old
// zip goes, and the ini is removed last. If a step before that throws, the ini is still there for
// the next load.
void pack(const Located &where)
{
    const QString tmp = where.zip + QStringLiteral(".tmp");
    writeAll(tmp, Zlib::compress(readAll(where.ini), 9));
    // QFile::rename does not overwrite, so the old zip must be gone first.
    QFile::remove(where.zip);
    if (!QFile::rename(tmp, where.zip)) {
        QFile::remove(tmp);
        throw Error(QStringLiteral("Falha de conexao: nao foi possivel atualizar o arquivo compactado."));
    }
    QFile::remove(where.ini);
}

} // namespace

QString ArquivoIniDeConexao()
{
    return VendrixHome::file(QStringLiteral("NFC/Conexao_Local.ini"));
}

QString ArquivoZipDeConexao()
{
    return VendrixHome::file(QStringLiteral("NFC/Conexao_Local.zip"));
}

void CompactarArquivoDeConexao()
{
    const QString ini = ArquivoIniDeConexao();
    const QString zip = ArquivoZipDeConexao();
    QByteArray plain;
    {
        // An ini that cannot be opened leaves plain empty and ends in the same error as an empty
        // one.
        QFile f(ini);
        if (f.open(QIODevice::ReadOnly))
            plain = f.readAll();
    }
    if (plain.isEmpty())
        throw Error(QStringLiteral("Arquivo de conexao vazio: ") + QFileInfo(ini).absoluteFilePath());
    const QString tmp = zip + QStringLiteral(".tmp");
    // A leftover temporary file would pass the size check below if the new one could not be
    // opened.
    QFile::remove(tmp);
    {
        const QByteArray packed = Zlib::compress(plain, 9);
        // The block closes the file, so its bytes are written out before the size is read and the
        // file renamed.
        QFile f(tmp);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(packed);
    }
    if (QFileInfo(tmp).size() == 0)
        throw Error(QStringLiteral("Falha ao gerar o ZIP de conexao."));
    QFile::remove(zip);
    if (!QFile::rename(tmp, zip))
        throw Error(QStringLiteral("Nao foi possivel atualizar o arquivo compactado de conexao."));
}

void DescompactarArquivoDeConexao()
{
    const QString ini = ArquivoIniDeConexao();
    const QString zip = ArquivoZipDeConexao();
    if (!QFileInfo::exists(zip))
        return;
    const QString tmp = ini + QStringLiteral(".tmp");
    QFile::remove(tmp);
    {
        const QByteArray plain = Zlib::decompress(readAll(zip), 1024 * 1024);
        QFile f(tmp);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(plain) != plain.size())
            throw Error(QStringLiteral("Nao foi possivel atualizar o arquivo de conexao descompactado."));
    }
    if (QFileInfo(tmp).size() == 0)
        throw Error(QStringLiteral("O arquivo Conexao_Local.ini foi gerado vazio."));
    {
        // Checked on the temporary file, while the present ini is still untouched. Both keys are
        // required here, whatever the driver.
        const IniFile check = IniFile::load(tmp);
        const QString section = QStringLiteral("CNX_BD");
        if (check.value(section, QStringLiteral("SERVIDOR")).trimmed().isEmpty()
            || check.value(section, QStringLiteral("DATABASE")).trimmed().isEmpty())
            throw Error(QStringLiteral("O arquivo Conexao_Local.ini foi gerado invalido."));
    }
    QFile::remove(ini);
    if (!QFile::rename(tmp, ini))
        throw Error(QStringLiteral("Nao foi possivel atualizar o arquivo de conexao descompactado."));
}

QString UsuarioPadraoDaConexao()
{
    return QStringLiteral("webuser");
}

QString UsuarioDaConfiguracao(const ConfiguracaoDeConexao &settings)
{
    const QString usuario = settings.Usuario.trimmed();
    return usuario.isEmpty() ? UsuarioPadraoDaConexao() : usuario;
}

ConfiguracaoDeConexao &ConfiguracaoDeConexaoAtual()
{
    static ConfiguracaoDeConexao settings;
    return settings;
}

QString PortaDaConfiguracao(const ConfiguracaoDeConexao &settings)
{
    // With "srv,5433" the result is empty and PORTA is ignored; with "srv" it is the trimmed
    // PORTA.
    return settings.Servidor.contains(u',') ? QString() : settings.Porta.trimmed();
}

void EsquecerConfiguracaoDeConexao()
{
    ConfiguracaoDeConexaoAtual() = {};
}

bool SemArquivoDeConexao()
{
    return locate().zip.isEmpty();
}

ConfiguracaoDeConexao ConfiguracaoSemArquivo()
{
    ConfiguracaoDeConexao s;
    s.Banco = VendrixHome::file(QStringLiteral("vendrix.db"));
    s.Driver = QStringLiteral("SQLite");
    // Set here because the loader returns right after copying these settings, before its own
    // assignment.
    s.Carregada = true;
    return s;
}

void CarregarConfiguracaoDeConexao()
{
    ConfiguracaoDeConexao &s = ConfiguracaoDeConexaoAtual();
    // Loaded settings are kept while they name a database and, except for SQLite, a server.
    if (s.Carregada && !s.Banco.trimmed().isEmpty()
        && (!s.Servidor.trimmed().isEmpty() || DriverDoTexto(s.Driver) == tddSQLite))
        return;
    // Cleared first, so that a load that throws leaves no values of an earlier one behind.
    s = {};

    const Located where = locate();
    if (where.zip.isEmpty()) {
        s = ConfiguracaoSemArquivo();
        return;
    }
    // The zip wins: an ini lying beside it is overwritten, and edits made there by hand are lost.
    if (QFileInfo::exists(where.zip)) {
        const QByteArray plain = Zlib::decompress(readAll(where.zip), 1024 * 1024);
        writeAll(where.ini, plain);
    }
    // The size is 0 for a missing file as well as for an empty one.
    if (QFileInfo(where.ini).size() == 0) {
        QFile::remove(where.ini);
        throw Error(QStringLiteral("Falha de conexao: arquivo ini vazio."));
    }
    {
        const IniFile ini = IniFile::load(where.ini);
        const QString section = QStringLiteral("CNX_BD");
        s.Servidor = ini.value(section, QStringLiteral("SERVIDOR")).trimmed();
        s.Banco = ini.value(section, QStringLiteral("DATABASE")).trimmed();
        s.Driver = ini.value(section, QStringLiteral("DRIVER")).trimmed();
        s.Usuario = ini.value(section, QStringLiteral("USUARIO")).trimmed();
        // A port in the server text comes before PORTA: "srv, 5433" gives "5433". Servidor keeps
        // its whole text, which PortaDaConfiguracao relies on.
        const qsizetype comma = s.Servidor.indexOf(u',');
        s.Porta = comma >= 0 ? s.Servidor.mid(comma + 1).trimmed()
                             : ini.value(section, QStringLiteral("PORTA")).trimmed();
    }
    // Packing comes before the completeness check, so a file refused below is still left packed.
    pack(where);

    TVendrixDbDriver kind = DriverDoTexto(s.Driver);
    if (s.Driver.isEmpty())
        kind = DriverPadraoDaConfiguracao(s.Servidor, s.Banco);
    // A relative SQLite path is taken from the Vendrix home, so it does not depend on the working
    // directory.
    if (kind == tddSQLite && !s.Banco.isEmpty() && QFileInfo(s.Banco).isRelative())
        s.Banco = VendrixHome::file(s.Banco);
    const bool complete = !s.Banco.isEmpty() && (kind == tddSQLite || !s.Servidor.isEmpty());
    if (!complete) {
        s = {};
        throw Error(QStringLiteral("Falha de conexao: configuracoes invalidas no arquivo local."));
    }
    // Set last: when anything above throws, the next call reads the file again.
    s.Carregada = true;
}

void GravarConfiguracaoDeConexao(const ConfiguracaoDeConexao &settings)
{
    Located where = locate();
    if (where.zip.isEmpty())
        where = {VendrixHome::file(QStringLiteral("NFC/Conexao_Local.zip")),
                 VendrixHome::file(QStringLiteral("NFC/Conexao_Local.ini"))};
    // Opening a file for writing does not create its folder, which may be absent on a first save.
    QDir().mkpath(QFileInfo(where.zip).absolutePath());
    // The stored ini is unpacked first, so that the new values are set over the existing ones and
    // a login not given here survives.
    if (QFileInfo::exists(where.zip))
        writeAll(where.ini, Zlib::decompress(readAll(where.zip), 1024 * 1024));
    {
        IniFile ini = IniFile::load(where.ini);
        const QString section = QStringLiteral("CNX_BD");
        ini.setValue(section, QStringLiteral("SERVIDOR"), settings.Servidor);
        ini.setValue(section, QStringLiteral("DATABASE"), settings.Banco);
        ini.setValue(section, QStringLiteral("DRIVER"), settings.Driver);
        ini.setValue(section, QStringLiteral("PORTA"), settings.Porta);
        if (!settings.Usuario.trimmed().isEmpty())
            ini.setValue(section, QStringLiteral("USUARIO"), settings.Usuario.trimmed());
        ini.save(where.ini);
    }
    pack(where);
    // Reached only once the file is packed; a failed save leaves the loaded settings in use.
    EsquecerConfiguracaoDeConexao();
}

} // namespace vx
