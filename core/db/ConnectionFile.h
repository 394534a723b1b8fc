#pragma once

#include <QString>

namespace vx {

// The process-wide connection settings of the connection file
// (ConexaoServidor, ConexaoBanco, ConexaoPorta, ConexaoDriver), owned by the
// start-up code and read by the connections.
struct ConfiguracaoDeConexao
{
    QString Servidor;  // may carry ",port"
    QString Banco;
    QString Porta;
    QString Driver;    // as written in the file; blank: see DriverPadraoDaConfiguracao
    // The server's login of this shop's database ("USUARIO"): each shop on a
    // shared server has its own, which reaches its database alone. Blank in
    // a file written before the key existed; see UsuarioDaConfiguracao.
    QString Usuario;
    bool Carregada = false;
};

// The login of every installation made before each shop had its own.
QString UsuarioPadraoDaConexao();
// The login the connections use: the file's, else UsuarioPadraoDaConexao().
QString UsuarioDaConfiguracao(const ConfiguracaoDeConexao &settings);

ConfiguracaoDeConexao &ConfiguracaoDeConexaoAtual();

// The port a connection takes from the settings: "PORTA" when "SERVIDOR"
// names none; empty when the server text carries its own (",port"), which
// the connection splits off itself.
QString PortaDaConfiguracao(const ConfiguracaoDeConexao &settings);

// Loads the settings once per process (again only while the server or the
// database is still blank). The file is "NFC/Conexao_Local.zip" (or ".ini")
// in the Vendrix home, else "conexao_local.zip"/".ini" there; the packed form
// is one zlib stream. After reading, the ".ini" is packed again and removed,
// so the settings never lie in the clear beside the program.
// No file at all means the embedded database "vendrix.db" in the home.
// Raises the file's own messages when it is empty, incomplete or cannot be
// repacked.
void CarregarConfiguracaoDeConexao();
// True when the home holds no connection file at all (neither pair above):
// the settings are then ConfiguracaoSemArquivo(), the embedded database's.
bool SemArquivoDeConexao();
ConfiguracaoDeConexao ConfiguracaoSemArquivo();

// Writes section CNX_BD of the connection file and packs it; a blank
// `Usuario` leaves the file's login as it was.
void GravarConfiguracaoDeConexao(const ConfiguracaoDeConexao &settings);

// The file pair "NFC/Conexao_Local.ini" and "NFC/Conexao_Local.zip" in the
// Vendrix home, as the settings writer and the main data module repack it.
QString ArquivoIniDeConexao();
QString ArquivoZipDeConexao();

// Packs the ".ini" into the ".zip" (one zlib stream at maximum compression,
// through "Conexao_Local.zip.tmp") and keeps the ".ini".
void CompactarArquivoDeConexao();
// Unpacks the ".zip" into the ".ini" (through "Conexao_Local.ini.tmp") when
// the packed file exists; a result without server or database leaves the
// ".ini" as it was.
void DescompactarArquivoDeConexao();

// Forgets the loaded settings; for tests and for a change of the file.
void EsquecerConfiguracaoDeConexao();

} // namespace vx
