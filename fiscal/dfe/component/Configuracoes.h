#pragma once

#include "fiscal/dfe/FusoHorario.h"
#include "fiscal/dfe/codes/DFeTypes.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace vx::dfe {

class TDFeSSL;
class TVIVoDFe;
class TConfiguracoes;

// The names of the security libraries of the original. One stack (OpenSSL,
// libcurl, xmlsec1) serves every value here; the values stay so that stored
// settings and forms keep their meaning.
enum class TSSLLib : std::uint8_t { libNone, libOpenSSL, libCapicom, libCapicomDelphiSoap, libWinCrypt, libCustom };
enum class TSSLCryptLib : std::uint8_t { cryNone, cryOpenSSL, cryCapicom, cryWinCrypt };
enum class TSSLHttpLib : std::uint8_t { httpNone, httpWinINet, httpWinHttp, httpOpenSSL, httpIndy };
enum class TSSLXmlSignLib : std::uint8_t { xsNone, xsXmlSec, xsMsXml, xsMsXmlCapicom, xsLibXml2 };
// The TLS protocol asked for; TLS 1.2 is the floor whatever is chosen.
enum class TSSLType : std::uint8_t { LT_all, LT_SSLv2, LT_SSLv3, LT_TLSv1, LT_TLSv1_1, LT_TLSv1_2, LT_TLSv1_3, LT_SSHv2 };
enum class TTagOrdenacaoPath : std::uint8_t { opNenhum, opCNPJ, opModelo, opData, opLiteral, opIE };

// The general settings of a fiscal document.
class TGeralConf
{
public:
    explicit TGeralConf(TConfiguracoes &configuracoes);
    virtual ~TGeralConf();
    // Every setting of `outra`; this one stays in its own tree.
    void Assign(const TGeralConf &outra);

    TSSLLib SSLLib() const { return m_sslLib; }
    void setSSLLib(TSSLLib v);
    TSSLCryptLib SSLCryptLib() const { return m_cryptLib; }
    void setSSLCryptLib(TSSLCryptLib v);
    TSSLHttpLib SSLHttpLib() const { return m_httpLib; }
    void setSSLHttpLib(TSSLHttpLib v);
    TSSLXmlSignLib SSLXmlSignLib() const { return m_xmlSignLib; }
    void setSSLXmlSignLib(TSSLXmlSignLib v);

    TVIVoTipoEmissao FormaEmissao = TVIVoTipoEmissao::teNormal;
    int FormaEmissaoCodigo() const;
    // The web-service calls write their request and reply messages to files.
    bool Salvar = true;
    bool ExibirErroSchema = true;
    // The stored format when it holds a placeholder, else the default one.
    QString FormatoAlerta() const;
    void setFormatoAlerta(const QString &v) { m_formatoAlerta = v; }
    bool RetirarAcentos = true;
    bool RetirarEspacos = true;
    bool IdentarXML = false;
    // The replies' protocol digest is compared with the document's.
    bool ValidarDigest = true;

private:
    void recalcularSSLLib();
    TConfiguracoes &m_configuracoes;
    TSSLLib m_sslLib = TSSLLib::libNone;
    TSSLCryptLib m_cryptLib = TSSLCryptLib::cryNone;
    TSSLHttpLib m_httpLib = TSSLHttpLib::httpNone;
    TSSLXmlSignLib m_xmlSignLib = TSSLXmlSignLib::xsNone;
    bool m_recalcular = true;
    QString m_formatoAlerta;
};

class TWebServicesConf
{
public:
    explicit TWebServicesConf(TConfiguracoes &configuracoes);
    // Every setting of `outra`; those the security layer holds reach this
    // tree's owner, as their setters do.
    void Assign(const TWebServicesConf &outra);

    // Accepted only as one of the 27 abbreviations in upper case; anything
    // else leaves UF and UFCodigo as they were.
    QString UF() const { return m_uf; }
    void setUF(const QString &v);
    int UFCodigo() const { return m_ufCodigo; }
    TVIVoTipoAmbiente Ambiente = TVIVoTipoAmbiente::taHomologacao;
    int AmbienteCodigo() const;
    bool Visualizar = false;

    QString ProxyHost() const { return m_proxyHost; }
    void setProxyHost(const QString &v);
    QString ProxyPort() const { return m_proxyPort; }
    void setProxyPort(const QString &v);
    QString ProxyUser() const { return m_proxyUser; }
    void setProxyUser(const QString &v);
    // The proxy password is kept encrypted (SecretBox), never in the clear.
    void setProxyPass(const QString &plain);
    bool TemProxyPass() const { return !m_proxyPassCifrada.isEmpty(); }

    // Wait before the first receipt query, in ms.
    quint32 AguardarConsultaRet = 0;
    // Receipt queries repeated at most this often (below 1: 5).
    int Tentativas() const { return m_tentativas; }
    void setTentativas(int v) { m_tentativas = v < 1 ? 5 : v; }
    // Pause between receipt queries, in ms (below 1000: 1000).
    quint32 IntervaloTentativas() const { return m_intervalo; }
    void setIntervaloTentativas(qint64 v) { m_intervalo = v < 1000 ? 1000 : quint32(v); }
    bool AjustaAguardaConsultaRet = false;
    // The web-service calls also write their SOAP envelopes to files.
    bool Salvar = false;
    // The text of the endpoint table, once read.
    QStringList Params;
    void LerParams();
    int TimeOut() const { return m_timeOut; }
    void setTimeOut(int ms);
    bool TimeOutPorThread() const { return m_timeOutPorThread; }
    void setTimeOutPorThread(bool v);
    QString QuebradeLinha = QStringLiteral("|");
    TTimeZoneConf TimeZoneConf;
    TSSLType SSLType() const { return m_sslType; }
    void setSSLType(TSSLType v);
    // PEM file with the certificate chain that signs the authorities'
    // servers (ICP-Brasil, which Debian's store lacks); added to the
    // system's trusted CAs, never in their place. Empty: the
    // "certificados/icp-brasil.pem" of the Vendrix home when present, else
    // the installation's extra CA.
    QString ArquivoCA() const { return m_arquivoCA; }
    void setArquivoCA(const QString &v);

    QString NomeRecurso() const { return m_recurso; }
    void setNomeRecurso(const QString &v) { m_recurso = v; }

private:
    TConfiguracoes &m_configuracoes;
    QString m_uf = QStringLiteral("SP");
    int m_ufCodigo = 35;
    QString m_proxyHost, m_proxyPort, m_proxyUser, m_proxyPassCifrada;
    int m_tentativas = 5;
    quint32 m_intervalo = 1000;
    int m_timeOut = 5000;
    bool m_timeOutPorThread = false;
    TSSLType m_sslType = TSSLType::LT_TLSv1_2;
    QString m_arquivoCA;
    QString m_recurso = QStringLiteral("VIVoServicos");
};

class TCertificadosConf
{
public:
    explicit TCertificadosConf(TConfiguracoes &configuracoes);
    // The certificate's sources and password (still sealed) of `outra`,
    // handed to this tree's owner.
    void Assign(const TCertificadosConf &outra);

    // Serial number of the certificate: blanks removed, upper case. The
    // PKCS#12 file of that serial is looked up in the "certificados" folder
    // of the Vendrix home (there is no system certificate store).
    QString NumeroSerie() const { return m_numeroSerie; }
    void setNumeroSerie(const QString &v);
    QString ArquivoPFX() const { return m_arquivoPFX; }
    void setArquivoPFX(const QString &v);
    // Only an https address, checked when the certificate is loaded.
    QString URLPFX() const { return m_urlPFX; }
    void setURLPFX(const QString &v);
    QByteArray DadosPFX() const { return m_dadosPFX; }
    void setDadosPFX(const QByteArray &v);
    // The password is kept encrypted (SecretBox) and only decrypted to open
    // the certificate; the plain text given is wiped.
    void setSenha(QByteArray &plain);
    void setSenha(const QString &plain);
    bool TemSenha() const { return !m_senhaCifrada.isEmpty(); }
    bool VerificarValidade = true;
    bool Configurado() const;

private:
    TConfiguracoes &m_configuracoes;
    QString m_numeroSerie, m_arquivoPFX, m_urlPFX, m_senhaCifrada;
    QByteArray m_dadosPFX;
};

struct TDownloadConf
{
    QString PathDownload;
    bool SepararPorNome = false;
};

class TArquivosConf
{
public:
    explicit TArquivosConf(TConfiguracoes &configuracoes);
    virtual ~TArquivosConf();
    void Assign(const TArquivosConf &outra);

    // Folders end with "/". An empty PathSalvar is "Docs" in the Vendrix home.
    QString PathSalvar();
    void setPathSalvar(const QString &v) { m_pathSalvar = v; }
    // An empty PathSchemas is the published schemas shipped with the program.
    QString PathSchemas();
    void setPathSchemas(const QString &v) { m_pathSchemas = v; }
    // An empty IniServicos is "<resource name>.ini" in the Vendrix home.
    QString IniServicos();
    void setIniServicos(const QString &v) { m_iniServicos = v; }
    bool Salvar = true;
    bool AdicionarLiteral = false;
    bool SepararPorCNPJ = false;
    bool SepararPorIE = false;
    bool SepararPorModelo = false;
    bool SepararPorAno = false;
    bool SepararPorMes() const { return m_porMes; }
    void setSepararPorMes(bool v);
    bool SepararPorDia() const { return m_porDia; }
    void setSepararPorDia(bool v);
    std::vector<TTagOrdenacaoPath> OrdenacaoPath;
    TDownloadConf DownloadDFe;

    // The folder of a saved file, built by OrdenacaoPath (or the separation
    // flags when it is empty) and created when missing. Data 0: now.
    virtual QString GetPath(const QString &aPath, const QString &aLiteral, const QString &cnpj = {},
                            const QString &ie = {}, const QDateTime &data = {}, const QString &modeloDescr = {});
    QString GetPathDownload(const QString &xNome = {}, const QString &cnpj = {}, const QString &ie = {},
                            const QDateTime &data = {});
    QString GetPathDownloadEvento(TVIVoTipoEvento tipoEvento, const QString &xNome = {}, const QString &cnpj = {},
                                  const QString &ie = {}, const QDateTime &data = {});

protected:
    TConfiguracoes &m_configuracoes;

private:
    QString baseDownload(const QString &xNome);
    QString m_pathSalvar, m_pathSchemas, m_iniServicos;
    bool m_porMes = false, m_porDia = false;
};

struct TRespTecConf
{
    int IdCSRT = 0;
    QString CSRT;
};

// The settings tree of a fiscal-document component. Settings that the
// security layer needs are copied into the owner's layer when they are set.
class TConfiguracoes
{
public:
    explicit TConfiguracoes(TVIVoDFe *owner = nullptr);
    virtual ~TConfiguracoes();
    TConfiguracoes(const TConfiguracoes &) = delete;
    TConfiguracoes &operator=(const TConfiguracoes &) = delete;

    TGeralConf &Geral() { return *m_geral; }
    TWebServicesConf &WebServices() { return *m_webServices; }
    TCertificadosConf &Certificados() { return *m_certificados; }
    TArquivosConf &Arquivos() { return *m_arquivos; }
    TRespTecConf &RespTec() { return m_respTec; }

    TVIVoDFe *Owner() const { return m_owner; }
    // The owner's security layer; null without an owner.
    TDFeSSL *SSL() const;

protected:
    // A derived tree gives its own general and file settings.
    void CriarGeralConf(std::unique_ptr<TGeralConf> geral) { m_geral = std::move(geral); }
    void CriarArquivosConf(std::unique_ptr<TArquivosConf> arquivos) { m_arquivos = std::move(arquivos); }

private:
    TVIVoDFe *m_owner;
    std::unique_ptr<TGeralConf> m_geral;
    std::unique_ptr<TWebServicesConf> m_webServices;
    std::unique_ptr<TCertificadosConf> m_certificados;
    std::unique_ptr<TArquivosConf> m_arquivos;
    TRespTecConf m_respTec;
};

// IBGE code of a state abbreviation (exactly as written, upper case); 0 otherwise.
int UFParaCodigo(const QString &uf);
// The published schemas shipped with the program (PathSchemas' default).
QString PastaSchemasDoPrograma();

} // namespace vx::dfe
