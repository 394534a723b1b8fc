/*
 * Holds the settings of a fiscal component in four groups, owned by TConfiguracoes, each with a
 * reference back to it. Setters for the connection and the certificate store their value and pass
 * it on to the owner's TDFeSSL; without an owner the value is just stored. Assign copies one group
 * into another and forwards those same settings, so the security layer follows. The folder getters
 * fill in a default on first use and remember it, and GetPath builds and creates the folders from
 * them.
 */
#include "fiscal/dfe/component/Configuracoes.h"

#include "core/util/LibCrypto.h"
#include "core/util/SecretBox.h"
#include "core/util/TextFold.h"
#include "core/util/VendrixHome.h"

#include "fiscal/dfe/component/VIVoDFe.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/ws/TabelaDeServicos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <array>
#include "vx_source_dir.h"

namespace vx::dfe {

using namespace Qt::StringLiterals;

namespace {

// Used by FormatoAlerta when the configured text holds none of the known markers.
const QString kFormatoAlertaPadrao = u"TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%."_s;

struct CodigoUF
{
    const char16_t *uf;
    int codigo;
};
// Holds the 26 states and the Federal District. No row uses 0, which leaves it free as the "not
// found" answer of UFParaCodigo.
constexpr CodigoUF kUFs[] = {
    {u"AC", 12}, {u"AL", 27}, {u"AP", 16}, {u"AM", 13}, {u"BA", 29}, {u"CE", 23}, {u"DF", 53},
    {u"ES", 32}, {u"GO", 52}, {u"MA", 21}, {u"MT", 51}, {u"MS", 50}, {u"MG", 31}, {u"PA", 15},
    {u"PB", 25}, {u"PR", 41}, {u"PE", 26}, {u"PI", 22}, {u"RJ", 33}, {u"RN", 24}, {u"RS", 43},
    {u"RO", 11}, {u"RR", 14}, {u"SC", 42}, {u"SP", 35}, {u"SE", 28}, {u"TO", 17},
};

struct LinhaSSL
{
    TSSLLib lib;
    TSSLCryptLib crypt;
    TSSLHttpLib http;
    TSSLXmlSignLib sign;
};
// Each row ties a library preset to the three parts it stands for. It is read both ways, by
// setSSLLib from preset to parts and by recalcularSSLLib from parts to preset, so two rows must
// not share the same three parts. libCustom has no row, so choosing it leaves the parts as they
// are.
constexpr LinhaSSL kSSL[] = {
    {TSSLLib::libNone, TSSLCryptLib::cryNone, TSSLHttpLib::httpNone, TSSLXmlSignLib::xsNone},
    {TSSLLib::libOpenSSL, TSSLCryptLib::cryOpenSSL, TSSLHttpLib::httpOpenSSL, TSSLXmlSignLib::xsLibXml2},
    {TSSLLib::libCapicom, TSSLCryptLib::cryCapicom, TSSLHttpLib::httpWinINet, TSSLXmlSignLib::xsMsXmlCapicom},
    {TSSLLib::libCapicomDelphiSoap, TSSLCryptLib::cryCapicom, TSSLHttpLib::httpIndy, TSSLXmlSignLib::xsMsXmlCapicom},
    {TSSLLib::libWinCrypt, TSSLCryptLib::cryWinCrypt, TSSLHttpLib::httpWinHttp, TSSLXmlSignLib::xsLibXml2},
};

// Ends a folder with a separator, accepting either kind: "docs" becomes "docs/" and "docs\" stays.
// Empty text stays empty, since adding the slash would turn it into the root folder.
QString comBarra(QString p)
{
    p = p.trimmed();
    if (!p.isEmpty() && !p.endsWith(u'/') && !p.endsWith(u'\\'))
        p += u'/';
    return p;
}

// Appends one level in place and leaves no separator after it: "docs" with "55" becomes "docs/55".
void nivel(QString &pasta, const QString &texto)
{
    pasta = comBarra(pasta) + texto;
}

// Schemas shipped with the program: beside an installed binary, else in the
// source tree the program was built from.
QString schemasDoPrograma()
{
    const QString instalado = QDir(QCoreApplication::applicationDirPath()).filePath(u"../share/vendrix/schemas"_s);
    // This one schema file serves as the sign of an installed copy; the folder's mere existence is
    // not enough.
    if (QFileInfo::exists(instalado + u"/nfe_v4.00.xsd"_s))
        return QDir::cleanPath(instalado);
    // The path is fixed when the program is built, so it fits the machine that holds the source
    // tree.
    return QStringLiteral(VX_SOURCE_DIR "/fiscal/dfe/schemas/PL_010_V1.30");
}

} // namespace

QString PastaSchemasDoPrograma()
{
    return schemasDoPrograma();
}

int UFParaCodigo(const QString &uf)
{
    // The match is exact and case-sensitive: "SP" gives 35, while "sp" falls through to 0.
    for (const CodigoUF &c : kUFs)
        if (uf == QStringView(c.uf))
            return c.codigo;
    return 0;
}

// ------------------------------------------------------------------ TGeralConf

TGeralConf::TGeralConf(TConfiguracoes &configuracoes) : m_configuracoes(configuracoes) {}
TGeralConf::~TGeralConf() = default;

void TGeralConf::setSSLLib(TSSLLib v)
{
    // The three setters below each recalculate the preset. Holding that back keeps a half-changed
    // set of parts from being looked up.
    m_recalcular = false;
    for (const LinhaSSL &l : kSSL)
        if (l.lib == v) {
            setSSLCryptLib(l.crypt);
            setSSLHttpLib(l.http);
            setSSLXmlSignLib(l.sign);
        }
    m_recalcular = true;
    // Stored directly, not derived, so the preset asked for is kept even when it has no row in the
    // table.
    m_sslLib = v;
}

void TGeralConf::setSSLCryptLib(TSSLCryptLib v)
{
    m_cryptLib = v;
    recalcularSSLLib();
}

void TGeralConf::setSSLHttpLib(TSSLHttpLib v)
{
    m_httpLib = v;
    recalcularSSLLib();
}

void TGeralConf::setSSLXmlSignLib(TSSLXmlSignLib v)
{
    m_xmlSignLib = v;
    recalcularSSLLib();
}

void TGeralConf::recalcularSSLLib()
{
    if (!m_recalcular)
        return;
    // Starts from libCustom and changes it only on a full match. For instance, cryOpenSSL and
    // xsLibXml2 with httpWinHttp match no row and stay libCustom.
    m_sslLib = TSSLLib::libCustom;
    for (const LinhaSSL &l : kSSL)
        if (l.crypt == m_cryptLib && l.http == m_httpLib && l.sign == m_xmlSignLib)
            m_sslLib = l.lib;
}

void TGeralConf::Assign(const TGeralConf &o)
{
    if (&o == this)
        return;
    // The preset and its parts are copied as they stand, without the setters, so nothing is
    // recalculated. The reference to the owning configuration is not copied; this group keeps its
    // own.
    m_sslLib = o.m_sslLib;
    m_cryptLib = o.m_cryptLib;
    m_httpLib = o.m_httpLib;
    m_xmlSignLib = o.m_xmlSignLib;
    FormaEmissao = o.FormaEmissao;
    Salvar = o.Salvar;
    ExibirErroSchema = o.ExibirErroSchema;
    m_formatoAlerta = o.m_formatoAlerta;
    RetirarAcentos = o.RetirarAcentos;
    RetirarEspacos = o.RetirarEspacos;
    IdentarXML = o.IdentarXML;
    ValidarDigest = o.ValidarDigest;
}

// The number comes from the code table's text, not from the ordinal of the member.
int TGeralConf::FormaEmissaoCodigo() const { return TpEmisToStr(FormaEmissao).toInt(); }

QString TGeralConf::FormatoAlerta() const
{
    // One marker is enough to accept the configured format. Without any, each alert would read the
    // same, so the default takes over. The comparison is case-sensitive.
    static const char16_t *const marcas[] = {u"%TAGNIVEL%", u"%TAG%", u"%ID%", u"%MSG%", u"%DESCRICAO%"};
    for (const char16_t *m : marcas)
        if (m_formatoAlerta.contains(QStringView(m)))
            return m_formatoAlerta;
    return kFormatoAlertaPadrao;
}

// ------------------------------------------------------------ TWebServicesConf

TWebServicesConf::TWebServicesConf(TConfiguracoes &configuracoes) : m_configuracoes(configuracoes) {}

void TWebServicesConf::Assign(const TWebServicesConf &o)
{
    if (&o == this)
        return;
    m_uf = o.m_uf;
    m_ufCodigo = o.m_ufCodigo;
    Ambiente = o.Ambiente;
    Visualizar = o.Visualizar;
    m_proxyHost = o.m_proxyHost;
    m_proxyPort = o.m_proxyPort;
    m_proxyUser = o.m_proxyUser;
    m_proxyPassCifrada = o.m_proxyPassCifrada;
    // The proxy is forwarded once, after its four fields are in place, so the security layer does
    // not see a mixture of old and new values.
    if (TDFeSSL *ssl = m_configuracoes.SSL())
        ssl->setProxy(m_proxyHost, m_proxyPort, m_proxyUser, m_proxyPassCifrada);
    AguardarConsultaRet = o.AguardarConsultaRet;
    m_tentativas = o.m_tentativas;
    m_intervalo = o.m_intervalo;
    AjustaAguardaConsultaRet = o.AjustaAguardaConsultaRet;
    Salvar = o.Salvar;
    Params = o.Params;
    // Goes through the setter while m_timeOut still has the old value, because the setter compares
    // the two to decide whether to forward it.
    setTimeOut(o.m_timeOut);
    m_timeOutPorThread = o.m_timeOutPorThread;
    QuebradeLinha = o.QuebradeLinha;
    TimeZoneConf = o.TimeZoneConf;
    setSSLType(o.m_sslType);
    setArquivoCA(o.m_arquivoCA);
    m_recurso = o.m_recurso;
}

void TWebServicesConf::setUF(const QString &v)
{
    const int codigo = UFParaCodigo(v);
    // An unknown state is ignored without an error, keeping the former name and code together:
    // after "SP", setting "XX" leaves "SP" and 35.
    if (codigo == 0)
        return;
    m_uf = v;
    m_ufCodigo = codigo;
}

int TWebServicesConf::AmbienteCodigo() const { return TpAmbToStr(Ambiente).toInt(); }

namespace {
// Passes the whole proxy set even if one field changed. The last argument is the encrypted
// password, never the plain text.
void copiarProxy(TConfiguracoes &c, const QString &h, const QString &p, const QString &u, const QString &s)
{
    if (TDFeSSL *ssl = c.SSL())
        ssl->setProxy(h, p, u, s);
}
} // namespace

void TWebServicesConf::setProxyHost(const QString &v)
{
    if (v == m_proxyHost)
        return;
    m_proxyHost = v;
    copiarProxy(m_configuracoes, m_proxyHost, m_proxyPort, m_proxyUser, m_proxyPassCifrada);
}

void TWebServicesConf::setProxyPort(const QString &v)
{
    if (v == m_proxyPort)
        return;
    m_proxyPort = v;
    copiarProxy(m_configuracoes, m_proxyHost, m_proxyPort, m_proxyUser, m_proxyPassCifrada);
}

void TWebServicesConf::setProxyUser(const QString &v)
{
    if (v == m_proxyUser)
        return;
    m_proxyUser = v;
    copiarProxy(m_configuracoes, m_proxyHost, m_proxyPort, m_proxyUser, m_proxyPassCifrada);
}

void TWebServicesConf::setProxyPass(const QString &plain)
{
    // Encrypted before it is stored. Unlike the other proxy setters, this one does not compare
    // first, so each call is forwarded.
    m_proxyPassCifrada = vx::SecretBox::encrypt(plain);
    copiarProxy(m_configuracoes, m_proxyHost, m_proxyPort, m_proxyUser, m_proxyPassCifrada);
}

void TWebServicesConf::LerParams()
{
    const QString arquivo = m_configuracoes.Arquivos().IniServicos().trimmed();
    // A configured path that names an existing file wins; otherwise the table built into the
    // program is used. Reading IniServicos can itself fill in the default path.
    const QString texto = !arquivo.isEmpty() && QFileInfo(arquivo).isFile() ? TTabelaDeServicos::LerArquivo(arquivo)
                                                                              : TTabelaDeServicos::TextoEmbutido();
    // Split on line feeds, then rid of one carriage return each, so both line-ending styles give
    // equal lines. A line feed at the end of the text leaves an empty last entry.
    Params = texto.split(u'\n');
    for (QString &l : Params)
        if (l.endsWith(u'\r'))
            l.chop(1);
}

void TWebServicesConf::setTimeOut(int ms)
{
    if (ms == m_timeOut)
        return;
    m_timeOut = ms;
    if (TDFeSSL *ssl = m_configuracoes.SSL())
        ssl->setTimeOut(ms);
}

void TWebServicesConf::setTimeOutPorThread(bool v)
{
    // The exchange always runs on the caller's (worker) thread; kept as a setting only.
    m_timeOutPorThread = v;
}

void TWebServicesConf::setSSLType(TSSLType v)
{
    m_sslType = v;
    // The security layer learns just whether TLS 1.3 was chosen; the other types all arrive as
    // false.
    if (TDFeSSL *ssl = m_configuracoes.SSL())
        ssl->setTLS13(v == TSSLType::LT_TLSv1_3);
}

void TWebServicesConf::setArquivoCA(const QString &v)
{
    m_arquivoCA = v;
    if (TDFeSSL *ssl = m_configuracoes.SSL())
        ssl->setArquivoCA(v);
}

// ----------------------------------------------------------- TCertificadosConf

TCertificadosConf::TCertificadosConf(TConfiguracoes &configuracoes) : m_configuracoes(configuracoes) {}

void TCertificadosConf::Assign(const TCertificadosConf &o)
{
    if (&o == this)
        return;
    // These go through the setters, so a source that differs also reaches the security layer,
    // while an equal one is skipped.
    setNumeroSerie(o.m_numeroSerie);
    setArquivoPFX(o.m_arquivoPFX);
    setURLPFX(o.m_urlPFX);
    setDadosPFX(o.m_dadosPFX);
    // The encrypted text is compared and copied as it is, so the password is not decrypted for the
    // copy.
    if (m_senhaCifrada != o.m_senhaCifrada) {
        m_senhaCifrada = o.m_senhaCifrada;
        if (TDFeSSL *ssl = m_configuracoes.SSL())
            ssl->setSenhaCifrada(m_senhaCifrada);
    }
    VerificarValidade = o.VerificarValidade;
}

void TCertificadosConf::setNumeroSerie(const QString &v)
{
    if (v == m_numeroSerie)
        return;
    // Blanks are removed and letters raised, so a serial copied as "12 ab 3f" is stored and
    // forwarded as "12AB3F".
    QString s = v;
    s.remove(u' ');
    s = s.toUpper().trimmed();
    m_numeroSerie = s;
    if (TDFeSSL *ssl = m_configuracoes.SSL())
        ssl->setNumeroSerie(s);
}

void TCertificadosConf::setArquivoPFX(const QString &v)
{
    if (v == m_arquivoPFX)
        return;
    m_arquivoPFX = v;
    if (TDFeSSL *ssl = m_configuracoes.SSL())
        ssl->setArquivoPFX(v);
}

void TCertificadosConf::setURLPFX(const QString &v)
{
    if (v == m_urlPFX)
        return;
    m_urlPFX = v;
    if (TDFeSSL *ssl = m_configuracoes.SSL())
        ssl->setURLPFX(v);
}

void TCertificadosConf::setDadosPFX(const QByteArray &v)
{
    if (v == m_dadosPFX)
        return;
    m_dadosPFX = v;
    if (TDFeSSL *ssl = m_configuracoes.SSL())
        ssl->setDadosPFX(v);
}

void TCertificadosConf::setSenha(QByteArray &plain)
{
    const QString texto = QString::fromUtf8(plain);
    // The bytes are overwritten before clear(), which would release them without wiping. The
    // caller's array is empty on return.
    libcrypto().OPENSSL_cleanse(plain.data(), size_t(plain.size()));
    plain.clear();
    setSenha(texto);
}

// With nothing stored yet there is nothing to compare, so the first call stores its value even
// when the password is empty.
void TCertificadosConf::setSenha(const QString &plain)
{
    // The same password again changes nothing (the security layer keeps its
    // open certificate).
    if (!m_senhaCifrada.isEmpty() && vx::SecretBox::decrypt(m_senhaCifrada) == plain)
        return;
    m_senhaCifrada = vx::SecretBox::encrypt(plain);
    if (TDFeSSL *ssl = m_configuracoes.SSL())
        ssl->setSenhaCifrada(m_senhaCifrada);
}

bool TCertificadosConf::Configurado() const
{
    // One certificate source of the four is enough. The password plays no part, and nothing is
    // opened to test the source.
    return !m_numeroSerie.isEmpty() || !m_dadosPFX.isEmpty() || !m_arquivoPFX.isEmpty() || !m_urlPFX.isEmpty();
}

// --------------------------------------------------------------- TArquivosConf

TArquivosConf::TArquivosConf(TConfiguracoes &configuracoes) : m_configuracoes(configuracoes) {}
TArquivosConf::~TArquivosConf() = default;

void TArquivosConf::Assign(const TArquivosConf &o)
{
    if (&o == this)
        return;
    // The raw fields are copied, not the getters' results, so a path still blank in the source
    // stays blank here and gets its default on first use.
    m_pathSalvar = o.m_pathSalvar;
    m_pathSchemas = o.m_pathSchemas;
    m_iniServicos = o.m_iniServicos;
    Salvar = o.Salvar;
    AdicionarLiteral = o.AdicionarLiteral;
    SepararPorCNPJ = o.SepararPorCNPJ;
    SepararPorIE = o.SepararPorIE;
    SepararPorModelo = o.SepararPorModelo;
    SepararPorAno = o.SepararPorAno;
    m_porMes = o.m_porMes;
    m_porDia = o.m_porDia;
    OrdenacaoPath = o.OrdenacaoPath;
    DownloadDFe = o.DownloadDFe;
}

QString TArquivosConf::PathSalvar()
{
    // A blank setting is replaced by the default and remembered, so later calls return the same
    // folder, ending in a separator.
    if (m_pathSalvar.trimmed().isEmpty())
        m_pathSalvar = vx::VendrixHome::file(u"Docs"_s);
    m_pathSalvar = comBarra(m_pathSalvar);
    return m_pathSalvar;
}

QString TArquivosConf::PathSchemas()
{
    if (m_pathSchemas.trimmed().isEmpty())
        m_pathSchemas = schemasDoPrograma();
    m_pathSchemas = comBarra(m_pathSchemas);
    return m_pathSchemas;
}

QString TArquivosConf::IniServicos()
{
    // The default name is built from the resource name and needs an owner; without one a blank
    // path stays blank. Once filled, it no longer follows a change of resource.
    if (m_iniServicos.trimmed().isEmpty() && m_configuracoes.Owner())
        m_iniServicos = vx::VendrixHome::file(m_configuracoes.WebServices().NomeRecurso() + u".ini"_s);
    return m_iniServicos;
}

void TArquivosConf::setSepararPorMes(bool v)
{
    m_porMes = v;
    // A day level exists only inside a month level, so switching months off switches days off too.
    // setSepararPorDia keeps the same rule from the other side.
    if (!v)
        m_porDia = false;
}

void TArquivosConf::setSepararPorDia(bool v)
{
    m_porDia = v;
    // Switching days off leaves the month setting alone.
    if (v)
        m_porMes = true;
}

QString TArquivosConf::GetPath(const QString &aPath, const QString &aLiteral, const QString &cnpj,
                               const QString &ie, const QDateTime &data, const QString &modeloDescr)
{
    QString pasta = aPath.trimmed().isEmpty() ? PathSalvar() : aPath.trimmed();
    // An order that is already set wins. Otherwise the flags give the order CNPJ, IE, model, date,
    // literal, which is then kept for later calls.
    if (OrdenacaoPath.empty()) {
        if (SepararPorCNPJ)
            OrdenacaoPath.push_back(TTagOrdenacaoPath::opCNPJ);
        if (SepararPorIE)
            OrdenacaoPath.push_back(TTagOrdenacaoPath::opIE);
        if (SepararPorModelo)
            OrdenacaoPath.push_back(TTagOrdenacaoPath::opModelo);
        if (SepararPorAno || m_porMes || m_porDia)
            OrdenacaoPath.push_back(TTagOrdenacaoPath::opData);
        if (AdicionarLiteral)
            OrdenacaoPath.push_back(TTagOrdenacaoPath::opLiteral);
    }
    // Levels are added in list order. With a base of "/d/", year and month separation and the
    // literal "Down", a document of March 2024 goes to "/d/2024/03/Down".
    for (TTagOrdenacaoPath item : OrdenacaoPath) {
        switch (item) {
        case TTagOrdenacaoPath::opCNPJ: {
            // Only the digits are used, because the slash in a formatted CNPJ would open another
            // folder level. When the caller gives none, the certificate's own number is tried.
            QString d = vx::TextFold::digitsOnly(cnpj);
            if (d.isEmpty() && m_configuracoes.SSL() && m_configuracoes.SSL()->CertificadoConfigurado()) {
                try {
                    d = vx::TextFold::digitsOnly(m_configuracoes.SSL()->CertCNPJ());
                } catch (const EVIVoDFeException &) {
                    // Without a readable certificate the level is left out.
                }
            }
            if (!d.isEmpty())
                nivel(pasta, d);
            break;
        }
        case TTagOrdenacaoPath::opIE: {
            const QString d = vx::TextFold::digitsOnly(ie);
            if (!d.isEmpty())
                nivel(pasta, d);
            break;
        }
        case TTagOrdenacaoPath::opModelo: {
            QString m = modeloDescr;
            // An empty description falls back to the owner's model name, which is what the
            // download paths rely on since they pass none.
            if (m.isEmpty() && m_configuracoes.Owner())
                m = m_configuracoes.Owner()->GetNomeModeloDFe();
            nivel(pasta, m);
            break;
        }
        case TTagOrdenacaoPath::opData: {
            // A missing or invalid date files the document under today.
            const QDate d = data.isValid() ? data.date() : QDate::currentDate();
            if (SepararPorAno)
                nivel(pasta, d.toString(u"yyyy"_s));
            if (m_porMes) {
                // Below a year folder the month is "03"; without one it is "202403", which keeps
                // the same month of different years apart.
                nivel(pasta, SepararPorAno ? d.toString(u"MM"_s) : d.toString(u"yyyyMM"_s));
                if (m_porDia)
                    nivel(pasta, d.toString(u"dd"_s));
            }
            break;
        }
        case TTagOrdenacaoPath::opLiteral: {
            // Trailing separators are removed for the comparison, so a base that already ends in
            // the literal, such as "/d/Down/", does not become "/d/Down/Down".
            QString semBarra = pasta;
            while (semBarra.endsWith(u'/') || semBarra.endsWith(u'\\'))
                semBarra.chop(1);
            if (!aLiteral.isEmpty() && !semBarra.endsWith(aLiteral))
                nivel(pasta, aLiteral);
            break;
        }
        case TTagOrdenacaoPath::opNenhum:
            break;
        }
    }
    // Creates the folder with its parents, so even a call made just to learn the path writes to
    // disk.
    QDir().mkpath(pasta);
    return pasta;
}

QString TArquivosConf::baseDownload(const QString &xNome)
{
    if (DownloadDFe.PathDownload.isEmpty())
        DownloadDFe.PathDownload = PathSalvar();
    if (!DownloadDFe.SepararPorNome || xNome.isEmpty())
        return DownloadDFe.PathDownload;
    QString nome;
    // Keeps letters and digits alone, so "Loja A/B" becomes "LojaAB" and a separator in the name
    // cannot open another level.
    for (QChar c : xNome)
        if (c.isLetterOrNumber())
            nome += c;
    return comBarra(DownloadDFe.PathDownload) + nome;
}

QString TArquivosConf::GetPathDownload(const QString &xNome, const QString &cnpj, const QString &ie,
                                       const QDateTime &data)
{
    // "Down" is a level only when the order contains the literal; the empty last argument leaves
    // the model name to GetPath.
    return GetPath(baseDownload(xNome), u"Down"_s, cnpj, ie, data, {});
}

QString TArquivosConf::GetPathDownloadEvento(TVIVoTipoEvento tipoEvento, const QString &xNome, const QString &cnpj,
                                             const QString &ie, const QDateTime &data)
{
    QString pasta = GetPath(baseDownload(xNome), u"Evento"_s, cnpj, ie, data, {});
    // The event's name goes below the "Evento" level and follows the same flag as the literals.
    if (AdicionarLiteral)
        nivel(pasta, TpEventoToNome(tipoEvento));
    // GetPath created the folder before the event level was added, so the longer path needs its
    // own call.
    QDir().mkpath(pasta);
    return pasta;
}

// -------------------------------------------------------------- TConfiguracoes

TConfiguracoes::TConfiguracoes(TVIVoDFe *owner)
    : m_owner(owner), m_geral(std::make_unique<TGeralConf>(*this)),
      m_webServices(std::make_unique<TWebServicesConf>(*this)),
      m_certificados(std::make_unique<TCertificadosConf>(*this)),
      m_arquivos(std::make_unique<TArquivosConf>(*this))
{
}

TConfiguracoes::~TConfiguracoes() = default;

// Null without an owner, which is why the groups test the pointer before forwarding a setting.
TDFeSSL *TConfiguracoes::SSL() const { return m_owner ? &m_owner->SSL() : nullptr; }

} // namespace vx::dfe
