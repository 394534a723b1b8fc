/*
 * Answers the tax authority's NF-e and NFC-e web services for tests, with certificates issued on
 * the spot and replies built from what earlier requests left behind. A request enters through the
 * server's handler into Estado::atender, and processar records it, gives way to a queued answer if
 * there is one, then checks transport, SOAP envelope, schema and signature before the service's
 * own method writes the reply. Authorised keys, receipts, events, voided ranges and distributed
 * documents live in one Estado, so a later consultation sees the effect of an earlier request. One
 * mutex guards that state: the public methods and processar take it, while Estado's other helpers
 * expect it to be held already. A refusal reaches the client as a SOAP fault and is also kept in
 * problemas for the test to read.
 */
#include "tests/support/SefazStandIn.h"

#include "tests/support/NFeAssinadaDeTeste.h"
#include "tests/support/TestIcpBrasil.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <zlib.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>

#ifndef VX_SEFAZ_CSTAT
#error "VX_SEFAZ_CSTAT must name the stand-in's table of status codes (tests/support/data/cstat.tsv)"
#endif
#ifndef VX_NFE_SCHEMAS
#error "VX_NFE_SCHEMAS must name the folder of the published schemas"
#endif

namespace vx::test {

namespace {

const QString kNFe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
// Ends in a slash because the service's WSDL name is appended directly, for the body's namespace
// as well as for the SOAP action.
const QString kWsdl = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/");
const QString kSoap12 = QStringLiteral("http://www.w3.org/2003/05/soap-envelope");
const QString kCnpjDeTeste = QStringLiteral("11222333000181");
// In bytes. processar applies it to the message as sent, and gunzip lets a compressed batch unpack
// to eight times this, 4,096,000 bytes.
constexpr qsizetype kLimiteDaMensagem = 512000;

// ------------------------------------------------------------ certificates

struct Chave
{
    // Owned: the destructor frees it, so a copy of this struct would free the same key twice. Null
    // is allowed, since EVP_PKEY_free ignores it.
    EVP_PKEY *k = nullptr;
    ~Chave() { EVP_PKEY_free(k); }
};
struct Certificado
{
    // Owned in the same way as the key in Chave; emitir leaves it null when the certificate is
    // issued by itself.
    X509 *x = nullptr;
    ~Certificado() { X509_free(x); }
};

// Never returns. Callers rely on the exception and go on without a return of their own after a
// failed step.
void falhou(const char *what)
{
    throw std::runtime_error(std::string("certificado de teste: ") + what);
}

// The caller owns the key that comes back; emitir hands it to a Chave at once.
EVP_PKEY *novaChaveRsa()
{
    EVP_PKEY_CTX *c = EVP_PKEY_CTX_new_id(EVP_PKEY_RSA, nullptr);
    EVP_PKEY *k = nullptr;
    if (!c || EVP_PKEY_keygen_init(c) <= 0 || EVP_PKEY_CTX_set_rsa_keygen_bits(c, 2048) <= 0 ||
        EVP_PKEY_keygen(c, &k) <= 0)
        falhou("chave RSA");
    EVP_PKEY_CTX_free(c);
    return k;
}

// `reader` is one of OpenSSL's PEM_read_bio functions, which share this order of parameters, so
// one template reads both the authority's certificate and its key. The result is never null and
// belongs to the caller.
template <typename T, typename F> T lerPem(const QString &file, F reader)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        falhou("arquivo da AC");
    const QByteArray pem = f.readAll();
    // The BIO reads straight from the memory of `pem` without copying it, so `pem` has to live
    // until BIO_free.
    BIO *b = BIO_new_mem_buf(pem.constData(), int(pem.size()));
    T out = reader(b, nullptr, nullptr, nullptr);
    BIO_free(b);
    if (!out)
        falhou("PEM da AC");
    return out;
}

// Adds one extension written in OpenSSL's configuration syntax, such as "critical,CA:FALSE". The
// context names issuer and subject for values that are derived from them; for a self-issued
// certificate both are the same object.
void extensao(X509 *x, X509 *emissor, int nid, const char *valor)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, emissor, x, nullptr, nullptr, 0);
    X509_EXTENSION *e = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor);
    // Position -1 appends. X509_add_ext stores a copy, which is why the extension is still freed
    // here.
    if (!e || !X509_add_ext(x, e, -1))
        falhou("extensão");
    X509_EXTENSION_free(e);
}

// An RSA key and its certificate, issued by the test CA or by itself, from
// `inicio` to `fim` seconds around now, exported as PKCS#12.
CertificadoDeTeste emitir(bool pelaAc, long inicio, long fim, long serial)
{
    // Lets one thread at a time issue a certificate, whichever of the SefazPki methods asked for
    // it.
    static std::mutex lock;
    std::lock_guard g(lock);
    const TestPki &pki = TestPki::instance();
    Chave chave{novaChaveRsa()};
    Certificado cert{X509_new()};
    X509 *x = cert.x;
    // The field counts from zero, so 2 means X.509 version 3, the version that allows the
    // extensions added below.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), serial);
    // Both limits are offsets in seconds from the present moment, and a negative one lies in the
    // past: -3600 starts the validity an hour ago, which leaves room for clocks that differ a
    // little.
    X509_gmtime_adj(X509_getm_notBefore(x), inicio);
    X509_gmtime_adj(X509_getm_notAfter(x), fim);
    X509_set_pubkey(x, chave.k);
    X509_NAME *nome = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(nome, "C", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("BR"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(nome, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("ICP-Brasil"), -1, -1, 0);
    // The common name is the company's name, a colon and the CNPJ, so the CNPJ can be read out of
    // the certificate itself.
    const QByteArray cn = "LOJA TESTE LTDA:" + kCnpjDeTeste.toLatin1();
    X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>(cn.constData()), -1, -1,
                               0);
    Certificado ac;
    Chave chaveDaAc;
    if (pelaAc) {
        ac.x = lerPem<X509 *>(pki.caFile(), PEM_read_bio_X509);
        chaveDaAc.k = lerPem<EVP_PKEY *>(pki.folder() + QStringLiteral("/ca.key"), PEM_read_bio_PrivateKey);
        X509_set_issuer_name(x, X509_get_subject_name(ac.x));
    } else {
        // Issuer equal to subject makes the certificate self-issued, so no path leads from it to
        // the test authority.
        X509_set_issuer_name(x, nome);
    }
    X509 *emissor = pelaAc ? ac.x : x;
    extensao(x, emissor, NID_basic_constraints, "critical,CA:FALSE");
    extensao(x, emissor, NID_key_usage, "critical,digitalSignature,nonRepudiation,keyEncipherment");
    extensao(x, emissor, NID_ext_key_usage, "clientAuth,emailProtection");
    // Has to follow every other change to the certificate: the signature covers the names, dates,
    // key and extensions, and a field set afterwards would invalidate it.
    if (!X509_sign(x, pelaAc ? chaveDaAc.k : chave.k, EVP_sha256()))
        falhou("assinatura");
    CertificadoDeTeste out;
    out.cnpj = kCnpjDeTeste;
    out.senha = "senha-do-a1";
    // The null argument means that no authority certificate goes into the file, so whoever checks
    // the chain needs the test CA from elsewhere. The zeros choose OpenSSL's default algorithms
    // and iteration counts.
    PKCS12 *p12 = PKCS12_create(out.senha.constData(), "a1", chave.k, x, nullptr, 0, 0, 0, 0, 0);
    if (!p12)
        falhou("PKCS#12");
    // Starting from null makes i2d_PKCS12 allocate the buffer itself, which then has to be
    // released with OPENSSL_free.
    unsigned char *der = nullptr;
    const int n = i2d_PKCS12(p12, &der);
    out.pkcs12 = QByteArray(reinterpret_cast<const char *>(der), n);
    OPENSSL_free(der);
    PKCS12_free(p12);
    return out;
}

// ------------------------------------------------------------ XML

const xmlChar *X(const char *s) { return reinterpret_cast<const xmlChar *>(s); }

// Frees the whole tree at the end of its scope. Every xmlNodePtr taken from the document points
// into that tree and must not be used after it.
struct Doc
{
    xmlDocPtr d = nullptr;
    ~Doc() { xmlFreeDoc(d); }
};

// Returns a tree the caller must free, or null with the reason in `erro`; on success `erro` is
// left as it was.
xmlDocPtr analisar(const QByteArray &bytes, QString &erro)
{
    // Looks at the raw bytes before any parsing, so no entity is ever expanded. The match is
    // textual and also refuses these words inside a comment or a CDATA section.
    if (bytes.contains("<!DOCTYPE") || bytes.contains("<!ENTITY")) {
        erro = QStringLiteral("declaração de DOCTYPE ou entidade não é aceita");
        return nullptr;
    }
    xmlDocPtr d = xmlReadMemory(bytes.constData(), int(bytes.size()), "pedido.xml", "UTF-8",
                                XML_PARSE_NONET);
    if (!d)
        erro = QStringLiteral("XML malformado");
    return d;
}

// The name without its prefix, so that soap:Body and env:Body compare equal. Where the namespace
// matters it is compared separately through espaco.
QString nomeLocal(xmlNodePtr n) { return QString::fromUtf8(reinterpret_cast<const char *>(n->name)); }
QString espaco(xmlNodePtr n)
{
    return n->ns && n->ns->href ? QString::fromUtf8(reinterpret_cast<const char *>(n->ns->href)) : QString();
}

// Element children only, so the whitespace between tags does not count. A null node gives an empty
// list, which lets filho and texto be chained over elements that may be absent.
QList<xmlNodePtr> filhos(xmlNodePtr n)
{
    QList<xmlNodePtr> out;
    for (xmlNodePtr c = n ? n->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            out << c;
    return out;
}

xmlNodePtr filho(xmlNodePtr n, const char *nome)
{
    for (xmlNodePtr c : filhos(n))
        if (nomeLocal(c) == QLatin1String(nome))
            return c;
    return nullptr;
}

// Descendants at any depth in document order, without `n` itself. The order matters: autorizacao
// and eventos match the i-th element found to the i-th entry of the script.
QList<xmlNodePtr> todos(xmlNodePtr n, const char *nome)
{
    QList<xmlNodePtr> out;
    for (xmlNodePtr c : filhos(n)) {
        if (nomeLocal(c) == QLatin1String(nome))
            out << c;
        out << todos(c, nome);
    }
    return out;
}

// Text of the node and everything below it, trimmed. An absent node gives an empty string, so
// callers cannot tell it from an empty element.
QString texto(xmlNodePtr n)
{
    if (!n)
        return {};
    xmlChar *c = xmlNodeGetContent(n);
    const QString s = QString::fromUtf8(reinterpret_cast<const char *>(c)).trimmed();
    xmlFree(c);
    return s;
}

QString texto(xmlNodePtr n, const char *filhoNome) { return texto(filho(n, filhoNome)); }

// An absent attribute yields a null QString, which compares equal to an empty one in the checks
// made here.
QString atributo(xmlNodePtr n, const char *nome)
{
    xmlChar *v = n ? xmlGetProp(n, X(nome)) : nullptr;
    const QString s = v ? QString::fromUtf8(reinterpret_cast<const char *>(v)) : QString();
    xmlFree(v);
    return s;
}

// The element as a document of its own, carrying only the namespaces it uses
// (the envelope's declarations would change its canonical form).
QByteArray sozinho(xmlNodePtr n)
{
    // The node is copied and the original tree stays untouched. The bytes returned begin with an
    // XML declaration, which a caller has to strip before placing them inside another document, as
    // eventos does.
    Doc d{xmlNewDoc(X("1.0"))};
    xmlNodePtr copia = xmlDocCopyNode(n, d.d, 1);
    xmlDocSetRootElement(d.d, copia);
    // The namespace declarations the copy needs are put in order within the copy itself, since the
    // ancestors that held them are not part of the new document.
    xmlDOMWrapReconcileNamespaces(nullptr, copia, 0);
    xmlChar *mem = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(d.d, &mem, &size, "UTF-8");
    const QByteArray out(reinterpret_cast<const char *>(mem), size);
    xmlFree(mem);
    return out;
}

QString esc(const QString &s)
{
    QString o = s;
    // The ampersand goes first. Replaced last, it would also hit the entities just written and
    // turn "&lt;" into "&amp;lt;".
    o.replace(u'&', QStringLiteral("&amp;")).replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;"));
    return o;
}

QString el(const char *tag, const QString &valor)
{
    // Both values go in through a single arg() call, which substitutes in one pass, so a text that
    // happens to contain "%1" is not expanded again.
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag), esc(valor));
}

// Unpacks a whole gzip stream. On failure `erro` is set and the bytes unpacked so far may still be
// returned, so the caller has to test `erro`, which must be empty on entry, and not the result.
QByteArray gunzip(const QByteArray &in, QString &erro)
{
    z_stream s{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer and reject a bare
    // zlib stream.
    if (inflateInit2(&s, 16 + MAX_WBITS) != Z_OK) {
        erro = QStringLiteral("gzip");
        return {};
    }
    QByteArray out;
    s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
    s.avail_in = uInt(in.size());
    char buf[65536];
    int rc = Z_OK;
    while (rc == Z_OK) {
        s.next_out = reinterpret_cast<Bytef *>(buf);
        s.avail_out = sizeof buf;
        rc = inflate(&s, Z_NO_FLUSH);
        out.append(buf, qsizetype(sizeof buf - s.avail_out));
        // Stops a small input from growing without bound. Setting an error code ends the loop and
        // also overrides a stream that finished in this very step.
        if (out.size() > 8 * kLimiteDaMensagem)
            rc = Z_DATA_ERROR;
    }
    inflateEnd(&s);
    // Anything but a clean end of stream is an error. Truncated input arrives here too, because
    // inflate then reports Z_BUF_ERROR instead of Z_STREAM_END.
    if (rc != Z_STREAM_END)
        erro = QStringLiteral("lote compactado inválido (gzip)");
    return out;
}

// ------------------------------------------------------------ services

struct Servico
{
    // Last segment of the request's path, by which servicoDe finds the entry.
    const char *nome;
    // Last part of the expected SOAP action; a compressed batch adds "ZIP" to it.
    const char *metodo;
    // Root element the message must have, in the NF-e namespace.
    const char *raiz;
    // Schema files, for the request here and for the reply in the next field, by name within the
    // VX_NFE_SCHEMAS folder.
    const char *esquema;
    const char *esquemaResposta;
    // Value demanded of the root's versao attribute.
    const char *versao = "4.00";
    // The WSDL name of the body's namespace and action, when not `nome`.
    const char *wsdl = nullptr;
    // The body element: the data message itself, or the operation that holds it.
    const char *corpo = "nfeDadosMsg";

    // Differs from `nome` for RecepcaoEPEC alone, which has an address of its own but speaks with
    // the names of NFeRecepcaoEvento4.
    QString nomeWsdl() const { return QLatin1String(wsdl ? wsdl : nome); }
    // Told by the body element: this service wraps its data message in the operation, which
    // changes how the request is unpacked and how the reply is wrapped.
    bool distribuicao() const { return QLatin1String(corpo) == u"nfeDistDFeInteresse"; }
};

// A service added here also needs a branch at the end of processar, where whatever is not
// recognised earlier is answered by consulta, and an entry in kChaves to appear in the endpoint
// table.
constexpr Servico kServicos[] = {
    {"NFeStatusServico4", "nfeStatusServicoNF", "consStatServ", "consStatServ_v4.00.xsd", "retConsStatServ_v4.00.xsd"},
    {"NFeAutorizacao4", "nfeAutorizacaoLote", "enviNFe", "enviNFe_v4.00.xsd", "retEnviNFe_v4.00.xsd"},
    {"NFeRetAutorizacao4", "nfeRetAutorizacaoLote", "consReciNFe", "consReciNFe_v4.00.xsd", "retConsReciNFe_v4.00.xsd"},
    {"NFeConsultaProtocolo4", "nfeConsultaNF", "consSitNFe", "consSitNFe_v4.00.xsd", "retConsSitNFe_v4.00.xsd"},
    {"NFeInutilizacao4", "nfeInutilizacaoNF", "inutNFe", "inutNFe_v4.00.xsd", "retInutNFe_v4.00.xsd"},
    {"NFeRecepcaoEvento4", "nfeRecepcaoEvento", "envEvento", "envEvento_v1.00.xsd", "retEnvEvento_v1.00.xsd", "1.00"},
    // São Paulo's EPEC of NFC-e: its own address, the event service's names.
    {"RecepcaoEPEC", "nfeRecepcaoEvento", "envEvento", "eventoEPEC_v1.00.xsd", "retEnvEvento_v1.00.xsd", "1.00",
     "NFeRecepcaoEvento4"},
    {"NFeDistribuicaoDFe", "nfeDistDFeInteresse", "distDFeInt", "distDFeInt_v1.01.xsd", "retDistDFeInt_v1.01.xsd",
     "1.01", nullptr, "nfeDistDFeInteresse"},
};

// Endpoint-table keys of each service.
constexpr std::pair<const char *, const char *> kChaves[] = {
    {"NfeStatusServico_4.00", "NFeStatusServico4"},       {"NfeAutorizacao_4.00", "NFeAutorizacao4"},
    {"NfeRetAutorizacao_4.00", "NFeRetAutorizacao4"},     {"NfeConsultaProtocolo_4.00", "NFeConsultaProtocolo4"},
    {"NfeInutilizacao_4.00", "NFeInutilizacao4"},         {"RecepcaoEvento_1.00", "NFeRecepcaoEvento4"},
    {"NfeDistribuicaoDFe_1.01", "NFeDistribuicaoDFe"},    {"EventoEPEC_4.00", "RecepcaoEPEC"},
};

// The services whose address carries the place of the section ("AN",
// "SVRS", "SP" ...), so that a test sees where each request went.
bool porLugar(const char *servico)
{
    // Written as a list of exceptions, so a service added to the table gets the place in its
    // address unless it is named here.
    return QLatin1String(servico) != u"NFeStatusServico4" && QLatin1String(servico) != u"NFeAutorizacao4" &&
           QLatin1String(servico) != u"NFeRetAutorizacao4" && QLatin1String(servico) != u"NFeConsultaProtocolo4" &&
           QLatin1String(servico) != u"NFeInutilizacao4";
}

// Points into the constant table, so the result stays valid for good; null for an unknown name.
// The comparison is case sensitive.
const Servico *servicoDe(const QString &nome)
{
    for (const Servico &s : kServicos)
        if (nome == QLatin1String(s.nome))
            return &s;
    return nullptr;
}

QByteArray gzip(const QByteArray &in)
{
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("gzip");
    QByteArray out;
    // deflateBound gives the largest size the result can take, so the single deflate call with
    // Z_FINISH below completes without a loop. The buffer is then cut to what was really written.
    out.resize(qsizetype(deflateBound(&z, uLong(in.size()))) + 32);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
    z.avail_in = uInt(in.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

// NSU as the replies carry it, with leading zeros: 42 becomes "000000000000042".
QString quinze(qint64 n) { return QString::number(n).rightJustified(15, u'0'); }

QMap<int, QString> lerCstat()
{
    // The published codes, converted into a table of the tree's own so that
    // every checkout has it (tests/support/data/gerar-cstat rebuilds it).
    QFile f(QStringLiteral(VX_SEFAZ_CSTAT));
    // Throws instead of going on with an empty table, because every reply takes its xMotivo from
    // here. As Estado reads it while being built, the error surfaces in the constructor of
    // SefazStandIn.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("tabela de cStat não encontrada: " VX_SEFAZ_CSTAT);
    QMap<int, QString> out;
    while (!f.atEnd()) {
        QString linha = QString::fromUtf8(f.readLine());
        if (linha.endsWith(u'\n'))
            linha.chop(1);
        const qsizetype tab = linha.indexOf(u'\t');
        // One entry per line, code and text separated by the first tab. A line without a tab, or
        // starting with one, is skipped; when a code is repeated the later line wins.
        if (tab > 0)
            out.insert(linha.left(tab).toInt(), linha.mid(tab + 1));
    }
    if (out.isEmpty())
        throw std::runtime_error("tabela de cStat vazia: " VX_SEFAZ_CSTAT);
    return out;
}

QString agora()
{
    // Computed from UTC with a fixed offset, so the machine's time zone has no influence: 15:00
    // UTC is written as 12:00:00-03:00.
    return QDateTime::currentDateTimeUtc().addSecs(-3 * 3600).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
           QStringLiteral("-03:00");
}

} // namespace

// ------------------------------------------------------------ PKI

// The A1 every process of a run (and every stand-in program started from the
// same build) is given: kept beside the test authority that issued it, so the
// SEFAZ and the NFS-e stand-ins hand a person one certificate and one file of
// authorities. Made anew with the authority (which lasts a day) or when none
// is there yet; the others wait for it and read it.
const CertificadoDeTeste &SefazPki::a1()
{
    // The static runs this once per process even with several threads; the lock file below does
    // the same job between processes. If it throws, the next call tries again.
    static const CertificadoDeTeste c = [] {
        const TestPki &pki = TestPki::instance();
        const QString arquivo = pki.folder() + QStringLiteral("/a1-de-teste.p12");
        // Held until the lambda returns, so that checking, issuing and writing form one step for
        // the other processes. Without it two of them could each issue an A1 and end up using
        // different ones.
        QLockFile trava(arquivo + QStringLiteral(".trava"));
        if (!trava.lock())
            falhou("trava do A1 de teste");
        const QFileInfo guardado(arquivo);
        const QFileInfo ca(pki.caFile());
        // A file older than the authority's was issued by a previous authority and would no longer
        // chain to the current one, so it is ignored and replaced.
        if (guardado.exists() && guardado.lastModified() >= ca.lastModified()) {
            QFile f(arquivo);
            if (f.open(QIODevice::ReadOnly)) {
                CertificadoDeTeste lido;
                lido.cnpj = kCnpjDeTeste;
                lido.senha = "senha-do-a1";
                lido.pkcs12 = f.readAll();
                if (!lido.pkcs12.isEmpty())
                    return lido;
            }
        }
        // Valid from an hour ago until two days from now, longer than the day its authority lasts.
        CertificadoDeTeste novo = emitir(true, -3600, 2 * 86400, 1001);
        // QSaveFile writes to a temporary file and renames it on commit, so a process that dies
        // midway leaves no half-written A1 for the next one to read.
        QSaveFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly) || f.write(novo.pkcs12) != novo.pkcs12.size() || !f.commit())
            falhou("gravação do A1 de teste");
        return novo;
    }();
    return c;
}

// Its validity ran from three days ago to one day ago. The test authority issued it like the good
// one, so a refusal comes from the dates and not from the chain. Issued anew in each process.
const CertificadoDeTeste &SefazPki::a1Vencido()
{
    static const CertificadoDeTeste c = emitir(true, -3 * 86400, -86400, 1002);
    return c;
}

// Current dates but issued by itself, so what fails is the path to the test authority and not the
// validity.
const CertificadoDeTeste &SefazPki::a1DeOutraAC()
{
    static const CertificadoDeTeste c = emitir(false, -3600, 2 * 86400, 1003);
    return c;
}

// The identity with which protocolo signs infProt when the options ask for signed protocols.
const TestCertificate &SefazPki::autoridade()
{
    TestIcpBrasil::Pedido p;
    p.cnpj = QStringLiteral("46377222000129");
    p.nome = QStringLiteral("SECRETARIA DA FAZENDA DO ESTADO DE SAO PAULO");
    return TestIcpBrasil::instance().certificado(p);
}

// ------------------------------------------------------------ state

struct SefazStandIn::Estado
{
    // Set by the constructor before the server exists and only read afterwards.
    Opcoes opcoes;
    // Not recursive. processar holds it for a whole request, including the run of xmlsec1, so
    // requests are served one after another; a helper that locked it again would block forever.
    mutable QMutex lock;
    Roteiro roteiro;
    // The answers of the next requests, in order; an entry marked by
    // kProcessarECair lets its request be processed in full and then drops
    // the connection instead of answering.
    QList<StandInResponse> proximas;
    static constexpr int kProcessarECair = -1;
    QList<Pedido> pedidos;
    QStringList problemas;
    QMap<int, QString> cstat = lerCstat();
    // Holds the files handed to xmlsec1 and disappears together with the state.
    QTemporaryDir pasta;
    // Parsed schemas by file name, filled by validar on first use and freed by the destructor.
    QMap<QString, xmlSchemaPtr> esquemas;
    // One counter for protocol numbers, receipt numbers and the names of the signature files. It
    // only grows, so numbers do not repeat, but consecutive protocols may have gaps between them.
    qint64 sequencia = 0;

    // What consulta knows about a key. An entry appears when a note is authorised with 100 or
    // through autorizarDeOutroEmitente.
    struct Autorizada
    {
        QString protocolo; // protNFe element
        QString nProt;
        int cUF = 0;
        bool cancelada = false;
        QString evento; // procEventoNFe of the cancellation
        // The environment it was authorised in ("1", "2"); empty: any. An
        // authority knows a key only in its own environment.
        QString tpAmb;
    };
    QMap<QString, Autorizada> autorizadas;
    // A batch answered with a receipt. The protocols are ready from the start; `pendentes` counts
    // how many more times recibo says that it is still processing.
    struct Lote
    {
        QStringList protocolos;
        int pendentes = 0;
        int cUF = 0;
    };
    QMap<QString, Lote> lotes;
    // Voided ranges, written as CNPJ|mod|serie|nNFIni|nNFFin.
    QSet<QString> inutilizadas;
    // Events registered, by key, type and sequence.
    QSet<QString> eventosRegistrados;
    // The distribution: each CNPJ's documents under their NSU (docZip
    // text), and until when a CNPJ that reached its end may not ask again.
    struct Distribuido
    {
        qint64 nsu = 0;
        QString schema;
        QString docZip;
    };
    // Each list is in ascending NSU, because documents are only appended and under a growing
    // number; distribuicao relies on this to take the last one as the maximum.
    QMap<QString, QList<Distribuido>> distribuidos;
    // Shared by every CNPJ, so the NSUs of a single company may have gaps.
    qint64 ultimoNSU = 0;
    QMap<QString, QDateTime> bloqueadoAte;
    int consumosIndevidos = 0;

    ~Estado()
    {
        // A schema that failed to load leaves a null entry behind, which xmlSchemaFree accepts.
        for (xmlSchemaPtr s : std::as_const(esquemas))
            xmlSchemaFree(s);
    }

    // A code missing from the table still gets a text, because the replies always carry an
    // xMotivo.
    QString motivo(int c) const { return cstat.value(c, QStringLiteral("Rejeição: Erro não catalogado")); }

    QString numero(int cUF, char tipo)
    {
        // nProt: 1 + cUF + yy + 10 digits; nRec: cUF + 1 + 13 digits (both 15 digits).
        ++sequencia;
        // With cUF 35, a year ending in 25 and sequence 7 the protocol is 135250000000007. A
        // receipt with the same values is 351000000000007.
        if (tipo == 'p')
            return QStringLiteral("1%1%2%3")
                .arg(cUF, 2, 10, QLatin1Char('0'))
                .arg(QDate::currentDate().year() % 100, 2, 10, QLatin1Char('0'))
                .arg(sequencia, 10, 10, QLatin1Char('0'));
        return QStringLiteral("%1%2%3").arg(cUF, 2, 10, QLatin1Char('0')).arg(1).arg(sequencia, 12, 10, QLatin1Char('0'));
    }

    // Checks the bytes against one of the published schemas. `erro` is written only on failure, so
    // callers can pass the same string through several checks.
    bool validar(const QByteArray &xml, const char *esquema, QString &erro)
    {
        // A reference into the map, so the parse below fills the cache. If it fails the entry
        // stays null and the next call tries again.
        xmlSchemaPtr &s = esquemas[QString::fromLatin1(esquema)];
        if (!s) {
            const QByteArray path = QByteArray(VX_NFE_SCHEMAS "/") + esquema;
            xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(path.constData());
            s = xmlSchemaParse(pc);
            xmlSchemaFreeParserCtxt(pc);
            if (!s) {
                erro = QStringLiteral("esquema %1 não carregado").arg(QLatin1String(esquema));
                return false;
            }
        }
        QString msg;
        // Parsed from the bytes instead of taking a node, so that the element is judged as a
        // document of its own and not with what its old surroundings declared.
        Doc d{xmlReadMemory(xml.constData(), int(xml.size()), "x.xml", "UTF-8", XML_PARSE_NONET)};
        if (!d.d) {
            erro = QStringLiteral("XML malformado");
            return false;
        }
        xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(s);
        xmlSchemaSetValidStructuredErrors(
            vc,
            [](void *ctx, xmlErrorPtr e) {
                auto *m = static_cast<QString *>(ctx);
                // Stops collecting once 2000 characters are reached, which keeps one badly broken
                // message from filling the report. The text may exceed that by the last message
                // added.
                if (m->size() < 2000)
                    *m += QString::fromUtf8(e->message).trimmed() + u' ';
            },
            &msg);
        // Zero means valid. A positive value marks schema errors and a negative one a failure of
        // the validator itself; both count as invalid.
        const int rc = xmlSchemaValidateDoc(vc, d.d);
        xmlSchemaFreeValidCtxt(vc);
        if (rc != 0)
            erro = QStringLiteral("não confere com %1: %2").arg(QLatin1String(esquema), msg.trimmed());
        return rc == 0;
    }

    // Hands the element to the external program xmlsec1, which must be on the path: if it cannot
    // start or takes longer than 30 seconds, the signature counts as refused.
    bool assinaturaValida(const QByteArray &elemento, const char *idDoElemento, QString &erro)
    {
        if (!opcoes.verificarAssinaturas)
            return true;
        const QString arquivo = pasta.filePath(QStringLiteral("assinado-%1.xml").arg(++sequencia));
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        f.write(elemento);
        f.close();
        QProcess p;
        // The signature's reference points to an Id, and without a DTD nothing tells the parser
        // that this attribute is an identifier; --id-attr declares it for the named element. The
        // signer's certificate has to chain to the test CA.
        p.start(QStringLiteral("xmlsec1"),
                {QStringLiteral("--verify"), QStringLiteral("--trusted-pem"), TestPki::instance().caFile(),
                 QStringLiteral("--id-attr:Id"), QString::fromLatin1(idDoElemento), arquivo});
        const bool ok = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (!ok)
            erro = QStringLiteral("assinatura recusada pelo xmlsec1: %1")
                       .arg(QString::fromUtf8(p.readAllStandardError()).simplified().left(400));
        // With VX_SEFAZ_DEBUG set to a file name the refused document is kept there. QFile::copy
        // does not overwrite, so the first refusal stays until that file is removed.
        if (!ok && !qEnvironmentVariableIsEmpty("VX_SEFAZ_DEBUG"))
            QFile::copy(arquivo, qEnvironmentVariable("VX_SEFAZ_DEBUG"));
        QFile::remove(arquivo);
        return ok;
    }

    // Wraps a service's answer in the SOAP envelope. The answer is first checked against its own
    // schema; a mismatch goes into problemas, but the reply is still sent.
    StandInResponse resposta(const Servico &s, const QString &corpo)
    {
        const QByteArray xml = corpo.toUtf8();
        QString erro;
        if (!validar(xml, s.esquemaResposta, erro))
            problemas << QStringLiteral("resposta do stand-in: ") + erro;
        // The distribution answers in its operation's response element, the
        // others in nfeResultMsg.
        const QByteArray ns = (kWsdl + s.nomeWsdl()).toUtf8();
        const QByteArray resultado =
            s.distribuicao()
                ? "<nfeDistDFeInteresseResponse xmlns=\"" + ns + "\"><nfeDistDFeInteresseResult>" + xml +
                      "</nfeDistDFeInteresseResult></nfeDistDFeInteresseResponse>"
                : "<nfeResultMsg xmlns=\"" + ns + "\">" + xml + "</nfeResultMsg>";
        const QByteArray envelope =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"" + kSoap12.toUtf8() +
            "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
            "<soap:Body>" + resultado + "</soap:Body></soap:Envelope>";
        return {200, {{"Content-Type", "application/soap+xml; charset=utf-8"}}, envelope};
    }

    // Static and free of locking, so that both the refusals in processar and falharProxima can
    // build it. It always goes out with HTTP status 500.
    static StandInResponse falhaSoap(const QString &razao)
    {
        const QByteArray body =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"" + kSoap12.toUtf8() +
            "\"><soap:Body><soap:Fault><soap:Code><soap:Value>soap:Receiver</soap:Value></soap:Code><soap:Reason>"
            "<soap:Text xml:lang=\"pt-BR\">" + esc(razao).toUtf8() +
            "</soap:Text></soap:Reason></soap:Fault></soap:Body></soap:Envelope>";
        return {500, {{"Content-Type", "application/soap+xml; charset=utf-8"}}, body};
    }

    // Builds the protNFe of one note. The digest is the one passed in, so the caller decides
    // whether it matches the note's own.
    QString protocolo(const QString &chave, int cUF, const QString &digVal, int cStat, QString &nProt)
    {
        // Only an authorisation gets a number. For any other code `nProt` comes back empty, and
        // with it infProt has neither nProt nor Id.
        nProt = cStat == 100 ? numero(cUF, 'p') : QString();
        QString inf = el("tpAmb", QStringLiteral("2")) + el("verAplic", QStringLiteral("VX_SEFAZ_4.00")) +
                      el("chNFe", chave) + el("dhRecbto", agora());
        if (!nProt.isEmpty())
            inf += el("nProt", nProt);
        inf += el("digVal", digVal) + el("cStat", QString::number(cStat)) + el("xMotivo", motivo(cStat));
        const QString id = nProt.isEmpty() ? QString() : QStringLiteral(" Id=\"ID%1\"").arg(nProt);
        // The unsigned form declares no namespace and takes it from the reply it is placed in. A
        // refusal is never signed, as it has no Id for a signature to refer to.
        if (!opcoes.assinarProtocolos || nProt.isEmpty())
            return QStringLiteral("<protNFe versao=\"4.00\"><infProt%1>%2</infProt></protNFe>").arg(id, inf);
        // Signed in the namespace it will sit in, so that its canonical form
        // is the same inside the reply and inside the issuer's nfeProc.
        QString assinado = AssinarElemento(
            QStringLiteral("<protNFe xmlns=\"%1\" versao=\"4.00\"><infProt%2>%3</infProt></protNFe>").arg(kNFe, id, inf),
            QStringLiteral("infProt"), SefazPki::autoridade());
        // The element goes inside another document, where an XML declaration is not allowed.
        if (assinado.startsWith(QStringLiteral("<?xml")))
            assinado = assinado.mid(assinado.indexOf(QStringLiteral("?>")) + 2).trimmed();
        return assinado;
    }

    // ---------------------------------------------------------------- replies

    QString status(xmlNodePtr pedido)
    {
        // Comes from the script, so a test can announce a service that is paused. The average time
        // tMed is given only with 107.
        const int c = roteiro.cStatStatus;
        QString r = el("tpAmb", texto(pedido, "tpAmb")) + el("verAplic", QStringLiteral("VX_SEFAZ_4.00")) +
                    el("cStat", QString::number(c)) + el("xMotivo", motivo(c)) + el("cUF", texto(pedido, "cUF")) +
                    el("dhRecbto", agora());
        if (c == 107)
            r += el("tMed", QString::number(roteiro.tMed));
        return QStringLiteral("<retConsStatServ versao=\"4.00\" xmlns=\"%1\">%2</retConsStatServ>").arg(kNFe, r);
    }

    QString autorizacao(xmlNodePtr pedido)
    {
        const QList<xmlNodePtr> notas = todos(pedido, "NFe");
        // The protocol comes straight away only when the client asked for it, the batch has a
        // single note and the script does not force a receipt. Otherwise the client has to come
        // back with the receipt number.
        const bool sincrono = texto(pedido, "indSinc") == u"1" && notas.size() == 1 && !roteiro.processarDepois;
        int cUF = 35;
        QStringList protocolos;
        for (qsizetype i = 0; i < notas.size(); ++i) {
            xmlNodePtr inf = filho(notas[i], "infNFe");
            // The Id is "NFe" followed by the 44 digits of the access key.
            QString chave = atributo(inf, "Id").mid(3);
            // Read before a forced key can replace the real one, so the state code always comes
            // from the note. With several notes the last one sets it for the whole batch.
            cUF = chave.left(2).toInt();
            QString digVal = texto(filho(filho(filho(filho(notas[i], "Signature"), "SignedInfo"), "Reference"),
                                         "DigestValue"));
            if (!roteiro.digValForcado.isEmpty())
                digVal = roteiro.digValForcado;
            if (!roteiro.chaveForcada.isEmpty())
                chave = roteiro.chaveForcada;
            // The code is chosen by note number first, then by the note's place in the batch, and
            // is 100 when the script says nothing. The note number sits in the nine digits from
            // index 25 of the key.
            const int c = roteiro.protocoloPorNumero.value(
                chave.mid(25, 9).toInt(), i < roteiro.protocolos.size() ? roteiro.protocolos[i] : 100);
            QString nProt;
            protocolos << protocolo(chave, cUF, digVal, c, nProt);
            // Recorded here, not when the receipt is fetched, so consulta finds the key even while
            // recibo still answers 105. The environment stays empty, which matches any.
            if (c == 100)
                autorizadas.insert(chave, {protocolos.last(), nProt, cUF, false, {}});
        }
        auto cabeca = [&](int c) {
            return el("tpAmb", QStringLiteral("2")) + el("verAplic", QStringLiteral("VX_SEFAZ_4.00")) +
                   el("cStat", QString::number(c)) + el("xMotivo", motivo(c)) + el("cUF", QString::number(cUF)) +
                   el("dhRecbto", agora());
        };
        QString r;
        // Replaces only the head of the reply. The notes were already handled above, so those
        // given 100 remain known to consulta.
        if (roteiro.cStatLote) {
            r = cabeca(roteiro.cStatLote);
        } else if (sincrono) {
            r = cabeca(104) + protocolos.value(0);
        } else {
            const QString nRec = numero(cUF, 'r');
            lotes.insert(nRec, {protocolos, roteiro.emProcessamento, cUF});
            r = cabeca(103) + QStringLiteral("<infRec>%1%2</infRec>").arg(el("nRec", nRec),
                                                                      el("tMed", QString::number(roteiro.tMed)));
        }
        return QStringLiteral("<retEnviNFe versao=\"4.00\" xmlns=\"%1\">%2</retEnviNFe>").arg(kNFe, r);
    }

    // Answers 106 for an unknown receipt, 105 while the batch is pending and 104 with the
    // protocols afterwards.
    QString recibo(xmlNodePtr pedido)
    {
        const QString nRec = texto(pedido, "nRec");
        auto it = lotes.find(nRec);
        const int c = it == lotes.end() ? 106 : it->pendentes > 0 ? 105 : 104;
        const int cUF = it == lotes.end() ? nRec.left(2).toInt() : it->cUF;
        QString r = el("tpAmb", texto(pedido, "tpAmb")) + el("verAplic", QStringLiteral("VX_SEFAZ_4.00")) +
                    el("nRec", nRec) + el("cStat", QString::number(c)) + el("xMotivo", motivo(c)) +
                    el("cUF", QString::number(cUF ? cUF : 35)) + el("dhRecbto", agora());
        // Reduced after the code was chosen: with emProcessamento 2 the client gets 105, 105 and
        // then 104. The batch is not removed, so the same receipt can be asked for again.
        if (c == 105)
            --it->pendentes;
        if (c == 104)
            r += it->protocolos.join(QString());
        return QStringLiteral("<retConsReciNFe versao=\"4.00\" xmlns=\"%1\">%2</retConsReciNFe>").arg(kNFe, r);
    }

    QString consulta(xmlNodePtr pedido)
    {
        const QString chave = texto(pedido, "chNFe");
        auto it = autorizadas.find(chave);
        // A key authorised in the other environment is treated as unknown and answers 217.
        if (it != autorizadas.end() && !it->tpAmb.isEmpty() && it->tpAmb != texto(pedido, "tpAmb"))
            it = autorizadas.end();
        const int c = it == autorizadas.end() ? 217 : it->cancelada ? 101 : 100;
        QString r = el("tpAmb", texto(pedido, "tpAmb")) + el("verAplic", QStringLiteral("VX_SEFAZ_4.00")) +
                    el("cStat", QString::number(c)) + el("xMotivo", motivo(c)) +
                    el("cUF", QString::number(chave.left(2).toInt())) + el("dhRecbto", agora()) + el("chNFe", chave);
        // The protocol comes back exactly as it was first issued. The event part is empty until
        // the note is cancelled, when the code also changes from 100 to 101.
        if (it != autorizadas.end())
            r += it->protocolo + it->evento;
        return QStringLiteral("<retConsSitNFe versao=\"4.00\" xmlns=\"%1\">%2</retConsSitNFe>").arg(kNFe, r);
    }

    QString inutilizacao(xmlNodePtr pedido)
    {
        xmlNodePtr inf = filho(pedido, "infInut");
        // Only an identical range counts as a repetition: 1 to 10 asked twice answers 102 and then
        // 563, while 5 to 12 after it is a different range.
        const QString faixa = QStringList{texto(inf, "CNPJ"), texto(inf, "mod"), texto(inf, "serie"),
                                          texto(inf, "nNFIni"), texto(inf, "nNFFin")}
                                  .join(u'|');
        const int c = inutilizadas.contains(faixa) ? 563 : 102;
        inutilizadas.insert(faixa);
        const int cUF = texto(inf, "cUF").toInt();
        QString r = el("tpAmb", texto(inf, "tpAmb")) + el("verAplic", QStringLiteral("VX_SEFAZ_4.00")) +
                    el("cStat", QString::number(c)) + el("xMotivo", motivo(c)) + el("cUF", QString::number(cUF)) +
                    el("ano", texto(inf, "ano")) + el("CNPJ", texto(inf, "CNPJ")) + el("mod", texto(inf, "mod")) +
                    el("serie", texto(inf, "serie")) + el("nNFIni", texto(inf, "nNFIni")) +
                    el("nNFFin", texto(inf, "nNFFin")) + el("dhRecbto", agora());
        QString id;
        // Only a new voiding receives a protocol number and the Id made from it.
        if (c == 102) {
            const QString nProt = numero(cUF, 'p');
            r += el("nProt", nProt);
            id = QStringLiteral(" Id=\"ID%1\"").arg(nProt);
        }
        return QStringLiteral("<retInutNFe versao=\"4.00\" xmlns=\"%1\"><infInut%2>%3</infInut></retInutNFe>")
            .arg(kNFe, id, r);
    }

    // The evento's detail on its own, against the schema of its type.
    bool detalheValido(xmlNodePtr det, const QString &codigo, const QString &chave, QString &erro)
    {
        // The detail of event 110140 has one schema per model, and the model is the two digits at
        // index 20 of the key: "65" is NFC-e.
        const QString modelo = codigo == u"110140" ? (chave.mid(20, 2) == u"65" ? QStringLiteral("NFCe")
                                                                                  : QStringLiteral("NFe"))
                                                    : QString();
        // Code 110111 gives e110111_v1.00.xsd; 110140 for an NFC-e gives e110140NFCe_v1.00.xsd.
        const QByteArray esquema = (u'e' + codigo + modelo + QStringLiteral("_v1.00.xsd")).toLatin1();
        if (!det) {
            erro = QStringLiteral("evento %1 sem detEvento").arg(codigo);
            return false;
        }
        return validar(sozinho(det), esquema.constData(), erro);
    }

    // Answers each event of a batch separately. `lugar` is the place taken from the address, and a
    // non-empty `erro` means that the whole request must be refused and the returned text ignored.
    QString eventos(xmlNodePtr pedido, const QString &lugar, QString &erro)
    {
        const QList<xmlNodePtr> lista = todos(pedido, "evento");
        const QString tpAmb = texto(filho(lista.value(0), "infEvento"), "tpAmb");
        // The national environment answers as 91. Anywhere else the head repeats the cOrgao of the
        // first event.
        int cOrgaoLote = lugar == u"AN" ? 91 : 0;
        QStringList respostas;
        for (qsizetype i = 0; i < lista.size(); ++i) {
            xmlNodePtr inf = filho(lista[i], "infEvento");
            if (!assinaturaValida(sozinho(lista[i]), "infEvento", erro))
                return {};
            const QString chave = texto(inf, "chNFe");
            const QString codigo = texto(inf, "tpEvento");
            const int seq = texto(inf, "nSeqEvento").toInt();
            const int cOrgao = texto(inf, "cOrgao").toInt();
            if (!cOrgaoLote)
                cOrgaoLote = cOrgao;
            xmlNodePtr det = filho(inf, "detEvento");
            // The scripted code is a starting point: the checks below can still change it to 493,
            // 572 or 573, and the last one that applies wins.
            int c = i < roteiro.eventos.size() ? roteiro.eventos[i] : 135;
            QString erroDetalhe;
            if (!detalheValido(det, codigo, chave, erroDetalhe)) {
                problemas << QStringLiteral("detalhe do evento %1: %2").arg(codigo, erroDetalhe);
                c = 493;
            }
            // "ID", six digits of type, 44 of key and two of sequence, for example ID110111
            // followed by the key and 01: 54 characters in all.
            const QString idEsperado = QStringLiteral("ID%1%2%3").arg(codigo, chave).arg(seq, 2, 10, QLatin1Char('0'));
            if (atributo(inf, "Id") != idEsperado)
                c = 572;
            const QString registro = chave + u'|' + codigo + u'|' + QString::number(seq);
            // Duplicates matter only for codes that would register the event. A scripted rejection
            // therefore keeps its own code and leaves no trace, and the same event can be sent
            // again.
            const bool registrado = c == 135 || c == 136 || c == 155;
            if (registrado && eventosRegistrados.contains(registro))
                c = 573;
            const int cUF = chave.left(2).toInt();
            QString nProt;
            // Tested anew instead of using `registrado`, because a repetition has just turned the
            // code into 573 and must not get a second protocol.
            if (c == 135 || c == 136 || c == 155) {
                eventosRegistrados.insert(registro);
                nProt = numero(cUF ? cUF : 91, 'p');
            }
            const QString quando = agora();
            // A forced key changes only what the client reads back; the registration above uses
            // the real one. Cutting the description to 49 characters keeps xEvento within 60 once
            // " registrado" is added.
            QString inf2 = el("tpAmb", tpAmb) + el("verAplic", QStringLiteral("VX_SEFAZ_4.00")) +
                           el("cOrgao", QString::number(cOrgao)) + el("cStat", QString::number(c)) +
                           el("xMotivo", motivo(c)) +
                           el("chNFe", roteiro.chaveDoEventoForcada.isEmpty() ? chave : roteiro.chaveDoEventoForcada) +
                           el("tpEvento", codigo) + el("xEvento", (texto(det, "descEvento").left(49) + QStringLiteral(" registrado"))) +
                           el("nSeqEvento", QString::number(seq)) + el("dhRegEvento", quando);
            if (!nProt.isEmpty())
                inf2 += el("nProt", nProt);
            const QString retEvento =
                QStringLiteral("<retEvento versao=\"1.00\"><infEvento%1>%2</infEvento></retEvento>")
                    .arg(nProt.isEmpty() ? QString() : QStringLiteral(" Id=\"ID%1\"").arg(nProt), inf2);
            respostas << retEvento;
            // A registered cancellation of a key the stand-in authorised is
            // what the consultation answers from then on.
            auto autorizada = autorizadas.find(chave);
            if (codigo == u"110111" && !nProt.isEmpty() && autorizada != autorizadas.end()) {
                autorizada->cancelada = true;
                // section() from the first '>' on drops the XML declaration that sozinho writes,
                // leaving the evento element to be embedded.
                autorizada->evento = QStringLiteral("<procEventoNFe versao=\"1.00\">") +
                                     QString::fromUtf8(sozinho(lista[i])).section(u'>', 1).trimmed() + retEvento +
                                     QStringLiteral("</procEventoNFe>");
            }
        }
        // 128 speaks of the batch as processed, whatever became of each event; the client has to
        // read the individual cStat values.
        const QString head = el("idLote", texto(pedido, "idLote")) + el("tpAmb", tpAmb) +
                             el("verAplic", QStringLiteral("VX_SEFAZ_4.00")) +
                             el("cOrgao", QString::number(cOrgaoLote ? cOrgaoLote : 91)) + el("cStat", QStringLiteral("128")) +
                             el("xMotivo", motivo(128));
        // Lets a test show that the client pairs answers with events by key and not by position.
        if (roteiro.inverterRespostas)
            std::reverse(respostas.begin(), respostas.end());
        return QStringLiteral("<retEnvEvento versao=\"1.00\" xmlns=\"%1\">%2%3</retEnvEvento>")
            .arg(kNFe, head, respostas.join(QString()));
    }

    // Hands out the documents of one CNPJ or CPF page by page and applies the waiting time that
    // follows the end of the queue.
    QString distribuicao(xmlNodePtr pedido)
    {
        const QString cnpj = texto(pedido, "CNPJ").isEmpty() ? texto(pedido, "CPF") : texto(pedido, "CNPJ");
        const QList<Distribuido> &docs = distribuidos[cnpj];
        const qint64 maximo = docs.isEmpty() ? 0 : docs.last().nsu;
        const QDateTime agoraUtc = QDateTime::currentDateTimeUtc();
        qint64 ult = texto(filho(pedido, "distNSU"), "ultNSU").toLongLong();
        int c = 0;
        QList<Distribuido> pagina;
        // Applies to one request only and is then cleared, unlike the rest of the script, so
        // roteiro() reads zero afterwards. A scripted 656 also has the blocking effects below.
        if (roteiro.cStatDistribuicao) {
            c = roteiro.cStatDistribuicao;
            roteiro.cStatDistribuicao = 0;
        } else if (bloqueadoAte.value(cnpj) > agoraUtc) {
            // Asked again within the hour after the end: the authority
            // refuses and keeps the company waiting another hour.
            c = 656;
        } else if (xmlNodePtr cons = filho(pedido, "consNSU")) {
            // Asks for one document by its exact NSU. It does not move the client's position and
            // starts no waiting time, yet it is refused like the others while a wait is running.
            const qint64 nsu = texto(cons, "NSU").toLongLong();
            for (const Distribuido &d : docs)
                if (d.nsu == nsu)
                    pagina << d;
            ult = nsu;
        } else if (!filho(pedido, "consChNFe")) {
            // The next page after the client's ultNSU. A request by consChNFe does not come
            // through here, finds nothing and ends as 137.
            for (const Distribuido &d : docs)
                if (d.nsu > ult && pagina.size() < roteiro.documentosPorPagina)
                    pagina << d;
        }
        if (c == 656) {
            ++consumosIndevidos;
            bloqueadoAte[cnpj] = agoraUtc.addSecs(3600);
        } else if (!c) {
            c = pagina.isEmpty() ? 137 : 138;
        }
        // The position moves to the last document handed out. When nothing was found it moves to
        // the maximum, but never back behind what the client sent.
        if (!pagina.isEmpty() && !filho(pedido, "consNSU"))
            ult = pagina.last().nsu;
        else if (c == 137 && !filho(pedido, "consNSU"))
            ult = std::max(ult, maximo);
        // Reaching the end starts the hour of waiting. With documents 1 to 3 and two per page,
        // ultNSU 0 returns 1 and 2 without a block, ultNSU 2 returns 3 and blocks, and a third
        // request gets 656.
        if ((c == 137 || (c == 138 && ult >= maximo)) && !filho(pedido, "consNSU"))
            bloqueadoAte[cnpj] = agoraUtc.addSecs(3600);
        QString r = el("tpAmb", texto(pedido, "tpAmb")) + el("verAplic", QStringLiteral("VX_SEFAZ_1.01")) +
                    el("cStat", QString::number(c)) + el("xMotivo", motivo(c)) + el("dhResp", agora()) +
                    el("ultNSU", quinze(ult)) + el("maxNSU", quinze(maximo));
        if (!pagina.isEmpty()) {
            r += QStringLiteral("<loteDistDFeInt>");
            // The text of docZip goes in as stored, without escaping, since distribuir supplies
            // Base64.
            for (const Distribuido &d : std::as_const(pagina))
                r += QStringLiteral("<docZip NSU=\"%1\" schema=\"%2\">%3</docZip>")
                         .arg(quinze(d.nsu), esc(d.schema), d.docZip);
            r += QStringLiteral("</loteDistDFeInt>");
        }
        return QStringLiteral("<retDistDFeInt versao=\"1.01\" xmlns=\"%1\">%2</retDistDFeInt>").arg(kNFe, r);
    }

    // ---------------------------------------------------------------- requests

    StandInResponse atender(const StandInRequest &req)
    {
        // Whether the connection is to fall is decided under the lock, which is released before
        // processar takes it again. The marker is removed here so that it is not sent as an
        // answer.
        bool cair = false;
        {
            QMutexLocker l(&lock);
            cair = !proximas.isEmpty() && proximas.front().status == kProcessarECair;
            if (cair)
                proximas.removeFirst();
        }
        // With the marker in force the rest of the queue is left alone: this request must really
        // be processed, and the answers behind it belong to the following ones.
        StandInResponse r = processar(req, !cair);
        // The state has already changed at this point; the client loses only the reply and can
        // find out through a consultation.
        if (cair)
            r.dropConnection = true;
        return r;
    }

    // Everything a request has to pass, in order, each check relying on the ones before it. The
    // first failure ends the request.
    StandInResponse processar(const StandInRequest &req, bool usarProximas)
    {
        QMutexLocker l(&lock);
        Pedido p;
        p.envelope = req.body;
        p.clienteCertificado = req.clientCertificate;
        // "/ws/AN/NFeRecepcaoEvento4" gives that service and the place "AN". Without a place the
        // segment before the service is "ws" itself, which is cleared below.
        p.servico = QString::fromUtf8(req.path).section(u'/', -1);
        p.lugar = QString::fromUtf8(req.path).section(u'/', -2, -2);
        if (p.lugar == u"ws")
            p.lugar.clear();
        const QByteArray tipo = req.header("Content-Type");
        // The action travels as a parameter of Content-Type, with or without quotes.
        static const QRegularExpression acao(QStringLiteral("action=\"?([^\";]+)\"?"));
        p.acao = acao.match(QString::fromUtf8(tipo)).captured(1);
        // Recorded before any check, so a test also sees requests that were refused or met by a
        // queued answer. For those stopped early `mensagem` stays empty.
        pedidos << p;
        if (usarProximas && !proximas.isEmpty())
            return proximas.takeFirst();

        auto recusar = [&](const QString &razao) {
            problemas << QStringLiteral("%1: %2").arg(p.servico, razao);
            return falhaSoap(razao);
        };
        const Servico *s = servicoDe(p.servico);
        if (!s || !req.path.startsWith("/ws/"))
            return recusar(QStringLiteral("serviço desconhecido %1").arg(QString::fromUtf8(req.path)));
        if (req.method != "POST")
            return recusar(QStringLiteral("método %1").arg(QString::fromLatin1(req.method)));
        if (!tipo.toLower().startsWith("application/soap+xml") || !tipo.toLower().contains("charset=utf-8"))
            return recusar(QStringLiteral("Content-Type %1").arg(QString::fromLatin1(tipo)));

        // Stays empty until something fails; the tests of `erro` after gunzip and eventos depend
        // on it.
        QString erro;
        // Owns the tree that `pedido` points into later, or msgDoc does for a compressed batch;
        // both live to the end of the method.
        Doc env{analisar(req.body, erro)};
        if (!env.d)
            return recusar(QStringLiteral("envelope: ") + erro);
        xmlNodePtr raiz = xmlDocGetRootElement(env.d);
        if (nomeLocal(raiz) != u"Envelope" || espaco(raiz) != kSoap12)
            return recusar(QStringLiteral("o envelope não é SOAP 1.2"));
        if (filho(raiz, "Header"))
            return recusar(QStringLiteral("cabeçalho SOAP na versão 4.00"));
        xmlNodePtr corpo = filho(raiz, "Body");
        const QList<xmlNodePtr> noCorpo = filhos(corpo);
        if (noCorpo.size() != 1)
            return recusar(QStringLiteral("o corpo SOAP deve ter um elemento"));
        xmlNodePtr dados = noCorpo.first();
        const bool zip = nomeLocal(dados) == u"nfeDadosMsgZip";
        // The compressed body is accepted by the authorisation service only.
        if (nomeLocal(dados) != QLatin1String(s->corpo) && !(zip && p.servico == u"NFeAutorizacao4"))
            return recusar(QStringLiteral("elemento do corpo %1").arg(nomeLocal(dados)));
        if (espaco(dados) != kWsdl + s->nomeWsdl())
            return recusar(QStringLiteral("namespace do corpo %1").arg(espaco(dados)));
        // For a compressed batch, for instance, the action ends in
        // NFeAutorizacao4/nfeAutorizacaoLoteZIP, although the namespace remains that of the
        // service.
        const QString esperada = kWsdl + s->nomeWsdl() + u'/' + QLatin1String(s->metodo) +
                                 (zip ? QStringLiteral("ZIP") : QString());
        if (p.acao != esperada)
            return recusar(QStringLiteral("ação SOAP \"%1\", esperada \"%2\"").arg(p.acao, esperada));

        QByteArray mensagem;
        Doc msgDoc;
        xmlNodePtr pedido = nullptr;
        if (zip) {
            mensagem = gunzip(QByteArray::fromBase64(texto(dados).toLatin1()), erro);
            if (!erro.isEmpty())
                return recusar(erro);
            msgDoc.d = analisar(mensagem, erro);
            if (!msgDoc.d)
                return recusar(QStringLiteral("lote compactado: ") + erro);
            pedido = xmlDocGetRootElement(msgDoc.d);
        } else {
            // The distribution has one level more, with nfeDadosMsg inside the operation's
            // element, so `dados` steps down before the message is taken.
            if (s->distribuicao()) {
                const QList<xmlNodePtr> operacao = filhos(dados);
                if (operacao.size() != 1 || nomeLocal(operacao.first()) != u"nfeDadosMsg")
                    return recusar(QStringLiteral("nfeDistDFeInteresse sem nfeDadosMsg"));
                dados = operacao.first();
            }
            const QList<xmlNodePtr> msg = filhos(dados);
            if (msg.size() != 1)
                return recusar(QStringLiteral("a mensagem deve ter um elemento"));
            pedido = msg.first();
            // Taken out of the envelope, so that schema and signature are checked on the message
            // alone.
            mensagem = sozinho(pedido);
        }
        // The last entry is still this request, because the lock has been held since it was
        // appended.
        pedidos.last().mensagem = mensagem;
        if (nomeLocal(pedido) != QLatin1String(s->raiz) || espaco(pedido) != kNFe)
            return recusar(QStringLiteral("raiz %1 {%2}").arg(nomeLocal(pedido), espaco(pedido)));
        if (atributo(pedido, "versao") != QLatin1String(s->versao))
            return recusar(QStringLiteral("versão %1").arg(atributo(pedido, "versao")));
        // For a compressed batch the Base64 text counts, as it travels, and not the XML unpacked
        // from it.
        const qsizetype tamanho = zip ? texto(dados).toUtf8().size() : mensagem.size();
        if (tamanho > kLimiteDaMensagem)
            return recusar(QStringLiteral("mensagem de %1 bytes").arg(tamanho));
        // The service methods below read elements without checking that they exist; it is this
        // validation that lets them.
        if (!validar(mensagem, s->esquema, erro))
            return recusar(erro);

        if (p.servico == u"NFeAutorizacao4") {
            // Every signature of the batch is checked before autorizacao records anything, so one
            // bad note leaves none of them authorised.
            for (xmlNodePtr nfe : todos(pedido, "NFe"))
                if (!assinaturaValida(sozinho(nfe), "infNFe", erro))
                    return recusar(erro);
            return resposta(*s, autorizacao(pedido));
        }
        if (p.servico == u"NFeInutilizacao4") {
            if (!assinaturaValida(mensagem, "infInut", erro))
                return recusar(erro);
            return resposta(*s, inutilizacao(pedido));
        }
        if (p.servico == u"NFeRecepcaoEvento4" || p.servico == u"RecepcaoEPEC") {
            const QString r = eventos(pedido, p.lugar, erro);
            if (!erro.isEmpty())
                return recusar(erro);
            return resposta(*s, r);
        }
        if (s->distribuicao())
            return resposta(*s, distribuicao(pedido));
        if (p.servico == u"NFeStatusServico4")
            return resposta(*s, status(pedido));
        if (p.servico == u"NFeRetAutorizacao4")
            return resposta(*s, recibo(pedido));
        // What is left is NFeConsultaProtocolo4, the one table entry without a branch above.
        return resposta(*s, consulta(pedido));
    }
};

// ------------------------------------------------------------ server

SefazStandIn::SefazStandIn() : SefazStandIn(Opcoes{}) {}

SefazStandIn::SefazStandIn(const Opcoes &opcoes) : m_estado(std::make_shared<Estado>())
{
    // The options go in before the server exists, so the first request already finds them.
    m_estado->opcoes = opcoes;
    StandInServer::Options o;
    o.tls = opcoes.tls;
    o.port = opcoes.porta;
    o.certificate = opcoes.certificado;
    o.requireClientCert = opcoes.exigirCertificadoDoCliente;
    o.keepAlive = true;
    m_servidor = std::make_unique<StandInServer>(o);
    // The handler does not keep the state alive. A request that arrives once the state is gone
    // gets 503 instead of touching freed memory.
    std::weak_ptr<Estado> estado = m_estado;
    m_servidor->setHandler([estado](const StandInRequest &r) {
        auto e = estado.lock();
        return e ? e->atender(r) : StandInResponse::text(503, "encerrado");
    });
}

SefazStandIn::~SefazStandIn() = default;

QString SefazStandIn::url(const QString &servico) const { return m_servidor->url(QStringLiteral("/ws/") + servico); }

// Writes the endpoint table as INI text with CRLF line ends, each listed section pointing at this
// server.
QString SefazStandIn::tabelaDeServicos(const QStringList &secoes) const
{
    QString out;
    for (const QString &secao : secoes) {
        out += u'[' + secao + QStringLiteral("]\r\n");
        // The second part of the section's name between underscores: "NFCe_SP" gives "SP". It goes
        // into the path of the services chosen by porLugar and comes back as the request's
        // `lugar`.
        const QString lugar = secao.section(u'_', 1, 1);
        for (const auto &[chave, servico] : kChaves)
            out += QLatin1String(chave) + u'=' +
                   url(porLugar(servico) ? lugar + u'/' + QLatin1String(servico) : QLatin1String(servico)) +
                   QStringLiteral("\r\n");
        if (secao.startsWith(u"NFCe_")) {
            out += QStringLiteral("URL-QRCode=https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode\r\n");
            out += QStringLiteral("URL-ConsultaNFCe=https://www.homologacao.nfce.fazenda.sp.gov.br/consulta\r\n");
        }
        out += QStringLiteral("\r\n");
    }
    return out;
}

// Replaces the whole script at once and leaves notes, receipts, events and queued answers as they
// are. To change one field, read a copy with roteiro(), alter it and set it again.
void SefazStandIn::setRoteiro(const Roteiro &roteiro)
{
    QMutexLocker l(&m_estado->lock);
    m_estado->roteiro = roteiro;
}

SefazStandIn::Roteiro SefazStandIn::roteiro() const
{
    QMutexLocker l(&m_estado->lock);
    return m_estado->roteiro;
}

// Affects one request per call, and the failures queue up in the order of the calls. `ms` matters
// only for Atraso.
void SefazStandIn::falharProxima(Falha falha, int ms)
{
    QMutexLocker l(&m_estado->lock);
    StandInResponse r;
    switch (falha) {
    case Falha::Http500:
        r = Estado::falhaSoap(QStringLiteral("Servidor indisponível para manutenção"));
        break;
    case Falha::Atraso:
        r = StandInResponse::text(200, "atrasada");
        r.delayMs = ms;
        break;
    case Falha::Queda:
        r.dropConnection = true;
        break;
    case Falha::QuedaDepoisDeAtender:
        // Not an HTTP status but the marker atender looks for; it never reaches the client.
        r.status = Estado::kProcessarECair;
        break;
    }
    m_estado->proximas << r;
}

// The body goes out exactly as given, without an envelope or a schema check, so a test can also
// send malformed answers.
void SefazStandIn::responderProxima(const QByteArray &corpo, int status)
{
    QMutexLocker l(&m_estado->lock);
    m_estado->proximas << StandInResponse{status, {{"Content-Type", "application/soap+xml; charset=utf-8"}}, corpo};
}

// Makes a key known to consulta without a note having been sent. A `tpAmb` of zero or less leaves
// the environment open, so the key is found in both.
void SefazStandIn::autorizarDeOutroEmitente(const QString &chave, const QString &digVal, int tpAmb)
{
    QMutexLocker l(&m_estado->lock);
    SefazStandIn::Estado::Autorizada a;
    a.cUF = chave.left(2).toInt();
    if (tpAmb > 0)
        a.tpAmb = QString::number(tpAmb);
    // Fills a.nProt as well, which cancelar later quotes in the event; hence the insertion comes
    // after it.
    a.protocolo = m_estado->protocolo(chave, a.cUF, digVal, 100, a.nProt);
    m_estado->autorizadas.insert(chave, a);
}

// Cancels without a request from the client, as if it had been done elsewhere. The event is not
// entered in eventosRegistrados; only what consulta answers changes.
void SefazStandIn::cancelar(const QString &chave)
{
    QMutexLocker l(&m_estado->lock);
    auto it = m_estado->autorizadas.find(chave);
    // An unknown key is a mistake in the test itself and is reported by an exception.
    if (it == m_estado->autorizadas.end())
        throw std::runtime_error("stand-in: chave não autorizada " + chave.toStdString());
    const QString quando = agora();
    const QString nProt = m_estado->numero(it->cUF, 'p');
    const QString id = QStringLiteral("ID110111") + chave + QStringLiteral("01");
    // The event's own signature is not what these tests look at: the
    // structure is the published one, the values are placeholders.
    const QString assinatura =
        QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
                       "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
                       "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>"
                       "<Reference URI=\"#%1\"><Transforms>"
                       "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
                       "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
                       "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/>"
                       "<DigestValue>AAAAAAAAAAAAAAAAAAAAAAAAAAA=</DigestValue></Reference></SignedInfo>"
                       "<SignatureValue>AAAA</SignatureValue><KeyInfo><X509Data><X509Certificate>AAAA"
                       "</X509Certificate></X509Data></KeyInfo></Signature>")
            .arg(id);
    // The issuer's CNPJ is read from the key, 14 digits from index 6, after the state code and the
    // year and month.
    const QString evento =
        QStringLiteral("<evento versao=\"1.00\"><infEvento Id=\"%1\">").arg(id) +
        el("cOrgao", QString::number(it->cUF)) + el("tpAmb", QStringLiteral("2")) + el("CNPJ", chave.mid(6, 14)) +
        el("chNFe", chave) + el("dhEvento", quando) + el("tpEvento", QStringLiteral("110111")) +
        el("nSeqEvento", QStringLiteral("1")) + el("verEvento", QStringLiteral("1.00")) +
        QStringLiteral("<detEvento versao=\"1.00\">") + el("descEvento", QStringLiteral("Cancelamento")) +
        el("nProt", it->nProt) + el("xJust", QStringLiteral("Venda desfeita a pedido do cliente")) +
        QStringLiteral("</detEvento></infEvento>") + assinatura + QStringLiteral("</evento>");
    const QString retorno =
        QStringLiteral("<retEvento versao=\"1.00\"><infEvento Id=\"ID%1\">").arg(nProt) +
        el("tpAmb", QStringLiteral("2")) + el("verAplic", QStringLiteral("VX_SEFAZ_4.00")) +
        el("cOrgao", QString::number(it->cUF)) + el("cStat", QStringLiteral("135")) +
        el("xMotivo", m_estado->motivo(135)) + el("chNFe", chave) + el("tpEvento", QStringLiteral("110111")) +
        el("xEvento", QStringLiteral("Cancelamento registrado")) + el("nSeqEvento", QStringLiteral("1")) +
        el("dhRegEvento", quando) + el("nProt", nProt) + QStringLiteral("</infEvento></retEvento>");
    it->cancelada = true;
    it->evento = QStringLiteral("<procEventoNFe versao=\"1.00\">") + evento + retorno + QStringLiteral("</procEventoNFe>");
}

// Stores the text unchanged, so a test can also distribute content that is not valid gzip or
// Base64. Returns the NSU in its 15-digit form.
QString SefazStandIn::distribuirBruto(const QString &cnpj, const QString &schema, const QString &docZip)
{
    QMutexLocker l(&m_estado->lock);
    const qint64 nsu = ++m_estado->ultimoNSU;
    m_estado->distribuidos[cnpj] << Estado::Distribuido{nsu, schema, docZip};
    return quinze(nsu);
}

QString SefazStandIn::distribuir(const QString &cnpj, const QString &schema, const QByteArray &documento)
{
    // Takes no lock here, as distribuirBruto does so itself and the mutex cannot be taken twice.
    return distribuirBruto(cnpj, schema, QString::fromLatin1(gzip(documento).toBase64()));
}

// Ends the waiting hours so that a test can ask again at once. Documents, NSUs and the count of
// refused requests stay.
void SefazStandIn::esquecerConsultasDaDistribuicao()
{
    QMutexLocker l(&m_estado->lock);
    m_estado->bloqueadoAte.clear();
}

int SefazStandIn::consumosIndevidos() const
{
    QMutexLocker l(&m_estado->lock);
    return m_estado->consumosIndevidos;
}

QStringList SefazStandIn::eventosRegistrados() const
{
    QMutexLocker l(&m_estado->lock);
    // Sorted because a QSet has no fixed order. Each entry reads key|type|sequence.
    QStringList out(m_estado->eventosRegistrados.begin(), m_estado->eventosRegistrados.end());
    out.sort();
    return out;
}

// A copy made under the lock, so the test can go through it while further requests arrive.
QList<SefazStandIn::Pedido> SefazStandIn::pedidos() const
{
    QMutexLocker l(&m_estado->lock);
    return m_estado->pedidos;
}

// Counts by service name whatever the place in the address, including requests that were refused
// or given a queued answer.
int SefazStandIn::quantidade(const QString &servico) const
{
    QMutexLocker l(&m_estado->lock);
    int n = 0;
    for (const Pedido &p : std::as_const(m_estado->pedidos))
        n += p.servico == servico;
    return n;
}

QStringList SefazStandIn::problemas() const
{
    QMutexLocker l(&m_estado->lock);
    return m_estado->problemas;
}

int SefazStandIn::conexoes() const { return m_servidor->connectionCount(); }

StandInServer &SefazStandIn::servidor() { return *m_servidor; }

} // namespace vx::test
