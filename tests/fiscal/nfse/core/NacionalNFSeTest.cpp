#include "core/util/Zlib.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/core/TransporteNacionalNFSe.h"
#include "tests/support/TestEnv.h"
#include "tests/support/TestIcpBrasil.h"
#include "tests/support/nfse/AbrasfStandIn.h"
#include "tests/support/nfse/CasosDeResposta.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"
#include "tests/support/nfse/MembroNacionalDeTesteNFSe.h"
#include "tests/support/nfse/NacionalStandIn.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTimeZone>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::test::MembroNacionalDeTesteNFSe;
using vx::test::NacionalStandIn;

namespace {

// The national test member on its city, its endpoint at the stand-in.
struct MontagemNacional
{
    // Members are built in this order and destroyed in reverse. The provider is made from
    // references to cfg and ssl, so it must stay below both of them.
    vx::test::ScopedHome home;
    NacionalStandIn api;
    TConfiguracoesNFSe cfg;
    vx::dfe::TDFeSSL ssl;
    QTemporaryDir salvos;
    std::unique_ptr<TVIVoNFSeXProvider> provedor;
    // The statuses the provider reported, in order. Tests compare the whole sequence, so a skipped
    // or repeated step fails even when the final status is right.
    std::vector<TStatusVIVoNFSe> status;

    // The city is prepared first, then its code is selected and the save folders are set. The
    // provider comes last, because it is created from the configuration.
    MontagemNacional()
    {
        MembroNacionalDeTesteNFSe::PrepararNaCidadeDeTeste(cfg, ssl, api.url());
        cfg.Geral().setCodigoMunicipio(9990002);
        cfg.Arquivos().setPathSalvar(salvos.path());
        cfg.Arquivos().PathNFSe = salvos.path() + u"/notas"_s;
        provedor = FabricaDeProvedores::Criar(cfg, ssl, vx::IniFile::fromText(MembroNacionalDeTesteNFSe::DefinicaoPadrao()));
        // The callback holds this, so the object must stay where it was built; a moved copy would
        // leave the callback writing into the old one. It is attached after Criar, so statuses are
        // recorded from the first call a test makes.
        provedor->AoMudarStatus = [this](TStatusVIVoNFSe s) { status.push_back(s); };
    }
    // A cast to a reference throws std::bad_cast when the factory made another class, so a wrong
    // registration ends the test instead of giving a null pointer.
    MembroNacionalDeTesteNFSe &membro() { return dynamic_cast<MembroNacionalDeTesteNFSe &>(*provedor); }
};

using S = TStatusVIVoNFSe;
using Caso = NacionalStandIn::Caso;

// Fifty characters, the length the emission test also expects of idNota, beginning with the test
// city's code 9990002.
const QString kChave = u"99900022112223330001810000100000000000000100000001"_s;

// Feeds the input to a Python program and returns its standard output. The check is an EXPECT
// because an ASSERT cannot be used in a function that returns a value; after an error the caller
// goes on with what came out, so its own comparison usually fails too.
QByteArray python(const QString &programa, const QByteArray &entrada)
{
    QString erro;
    const QByteArray saida = vx::test::ExecutarComEntrada(u"python3"_s, {u"-c"_s, programa}, entrada, &erro);
    EXPECT_EQ(erro, QString());
    return saida;
}

} // namespace

TEST(NacionalNFSe, DocumentsArePackedAsGzipInBase64)
{
    // The accented letters expose a wrong character set and the entity exposes an unwanted
    // unescape: either one would change the bytes that come back.
    const QString xml = u"<DPS xmlns=\"http://www.sped.fazenda.gov.br/nfse\">Serviço &amp; análise</DPS>"_s;
    // Python's gzip and base64 read what we pack, byte for byte.
    const QByteArray lido = python(
        u"import sys,base64,gzip; sys.stdout.buffer.write(gzip.decompress(base64.b64decode(sys.stdin.read())))"_s,
        TransporteNacionalNFSe::Empacotar(xml).toLatin1());
    EXPECT_EQ(lido, xml.toUtf8());
    // And we read what they pack.
    const QByteArray deles = python(
        u"import sys,base64,gzip; sys.stdout.write(base64.b64encode(gzip.compress(sys.stdin.buffer.read())).decode())"_s,
        xml.toUtf8());
    // The unpacked texts are compared, not the packed ones. Two gzip writers may give different
    // bytes for the same content, for example through the time stamp in the header.
    EXPECT_EQ(TransporteNacionalNFSe::Desempacotar(QString::fromLatin1(deles)), xml);

    // The entries fail at successive stages: no text at all, text outside the Base64 alphabet,
    // good Base64 whose bytes are no gzip stream, and a good stream that inflates to 20 * 1024 *
    // 1024 = 20971520 bytes.
    struct Ruim
    {
        const char *nome;
        QString texto;
    } ruins[] = {
        {"vazio", QString()},
        {"não Base64", u"não é base64!"_s},
        {"não gzip", QString::fromLatin1(QByteArray("apenas texto").toBase64())},
        // 20 MB of zeros pack into a few kilobytes: refused before they are all inflated.
        {"bomba", QString::fromLatin1(vx::Zlib::gzip(QByteArray(20 * 1024 * 1024, '\0')).toBase64())},
    };
    for (const Ruim &r : ruins) {
        SCOPED_TRACE(r.nome);
        // Another exception type escaping from the decoder would fail here too, so callers can
        // rely on catching this one.
        EXPECT_THROW(TransporteNacionalNFSe::Desempacotar(r.texto), EVIVoNFSeException);
    }
}

TEST(NacionalNFSe, RepliesOfTheApi)
{
    // The first error spells its members with capitals and the second in lower case, so the reader
    // must accept both. Complemento of the reply ends up in Correcao, and the second error shows
    // that it may be absent.
    const RetornoNacional erros = TransporteNacionalNFSe::LerRetorno(
        u"{\"erros\":[{\"Codigo\":\"E0014\",\"Descricao\":\"DPS já existe.\",\"Complemento\":\"Use outro número.\"},"
        u"{\"codigo\":\"E0200\",\"descricao\":\"Outro.\"}]}"_s);
    // An ASSERT, because the lines below index the list and would read past its end if it were
    // shorter.
    ASSERT_EQ(erros.Erros.size(), 2);
    EXPECT_EQ(erros.Erros[0].Codigo, u"E0014"_s);
    EXPECT_EQ(erros.Erros[0].Descricao, u"DPS já existe."_s);
    EXPECT_EQ(erros.Erros[0].Correcao, u"Use outro número."_s);
    EXPECT_EQ(erros.Erros[1].Codigo, u"E0200"_s);
    EXPECT_TRUE(erros.Xml.isEmpty());

    // The document travels packed inside the JSON and Xml holds it unpacked. Alerts have a list of
    // their own, so a reply with alerts still counts as one without errors.
    const RetornoNacional nota = TransporteNacionalNFSe::LerRetorno(
        u"{\"chaveAcesso\":\"%1\",\"idDps\":\"DPS1\",\"nfseXmlGZipB64\":\"%2\",\"alertas\":[{\"codigo\":\"A1\","
        u"\"descricao\":\"Atenção.\"}]}"_s.arg(kChave, TransporteNacionalNFSe::Empacotar(u"<NFSe/>"_s)));
    EXPECT_EQ(nota.ChaveAcesso, kChave);
    EXPECT_EQ(nota.IdDps, u"DPS1"_s);
    EXPECT_EQ(nota.Xml, u"<NFSe/>"_s);
    ASSERT_EQ(nota.Alertas.size(), 1);
    EXPECT_EQ(nota.Alertas[0].Codigo, u"A1"_s);
    EXPECT_TRUE(nota.Erros.isEmpty());

    // The last text is well-formed JSON: being parseable is not enough, the root has to be an
    // object.
    for (const QString &ruim : {u""_s, u"<html/>"_s, u"[1,2]"_s})
        EXPECT_THROW(TransporteNacionalNFSe::LerRetorno(ruim), EVIVoNFSeException) << ruim.toStdString();
}

TEST(NacionalNFSe, TheDpsThroughTheNationalApi)
{
    struct CasoDps
    {
        Caso caso;
        bool sucesso;
        const char *codigo;  // of the first error; empty: none
        const char *contem;  // in its text
        int alertas;
    } casos[] = {
        {Caso::Sucesso, true, "", "", 0},
        {Caso::Alertas, true, "", "", 1},
        // The API's refusal is the city's answer, not a failure of the call.
        {Caso::Erros, false, "E0014", "Série e Número da DPS já existe", 0},
        {Caso::Falha, false, "X999", "503: Serviço indisponível no momento", 0},
        {Caso::Http500, false, "X999", "500: Internal Server Error", 0},
        {Caso::Vazio, false, "X999", "sem conteúdo", 0},
        {Caso::Atrasado, false, "X999", "Tempo de espera esgotado", 0},
        {Caso::Derrubado, false, "X999", "Erro de Conexão: ", 0},
        // A maintenance page with HTTP 200 is no reply of the API.
        {Caso::Pagina, false, "X999", "não é um objeto JSON: Manutenção Sistema em manutenção", 0},
    };
    for (const CasoDps &c : casos) {
        SCOPED_TRACE(NacionalStandIn::NomeDoCaso(c.caso).toStdString());
        MontagemNacional m;
        m.api.setCaso(c.caso);
        // The delayed case alone replaces the timeout; the other rows keep the one already
        // configured.
        if (c.caso == Caso::Atrasado)
            m.ssl.setTimeOut(vx::test::MembroDeTesteNFSe::EsperaDoAtraso);
        TNFSeEmiteResponse r;
        r.NumeroLote = u"1"_s;
        r.ModoEnvio = TmodoEnvio::meUnitario;
        // No exception is expected here, even for a dropped connection. Failures have to come back
        // as entries in r.Erros, and one that escaped would fail the test.
        m.provedor->Emite(r);
        EXPECT_EQ(r.Sucesso, c.sucesso);
        // The pointer refers to a literal in every row, so reading its first character is valid,
        // and an empty literal means that no error is expected.
        if (*c.codigo) {
            ASSERT_FALSE(r.Erros.isEmpty());
            EXPECT_EQ(r.Erros.first().Codigo, QString::fromUtf8(c.codigo));
            EXPECT_TRUE(r.Erros.first().Descricao.contains(QString::fromUtf8(c.contem)))
                << r.Erros.first().Descricao.toStdString();
        } else {
            EXPECT_TRUE(r.Erros.isEmpty()) << r.Erros.value(0).Descricao.toStdString();
        }
        EXPECT_EQ(r.Alertas.size(), c.alertas);
        EXPECT_TRUE(m.api.Falhas().isEmpty()) << m.api.Falhas().join(u'\n').toStdString();
        // One request in every row, the failed ones included: an emission that fails is not sent
        // again by itself.
        EXPECT_EQ(m.api.Pedidos(), 1);
        EXPECT_EQ(m.provedor->Status(), S::stNFSeIdle);
        EXPECT_EQ(m.api.Caminhos(), QStringList{u"/SefinNacional/nfse"_s});
        // A reply that was read adds stNFSeAguardaProcesso; a call that ended in X999 goes
        // straight back to idle. So E0014 gives four statuses and an HTTP 500 gives three. On
        // success value(0) returns a default entry with an empty code, which selects the longer
        // sequence.
        const std::vector<S> esperado = r.Erros.value(0).Codigo == u"X999"
                                            ? std::vector<S>{S::stNFSeRecepcao, S::stNFSeEnvioWebService, S::stNFSeIdle}
                                            : std::vector<S>{S::stNFSeRecepcao, S::stNFSeEnvioWebService,
                                                             S::stNFSeAguardaProcesso, S::stNFSeIdle};
        EXPECT_EQ(m.status, esperado);
        if (c.sucesso) {
            EXPECT_EQ(r.idNota.size(), 50);
            EXPECT_EQ(r.NumeroNota, u"1"_s);
            // The note's id is the document's Id without its prefix: the attribute reads NFS
            // followed by the 50 characters of idNota.
            EXPECT_TRUE(m.membro().DocumentoRecebido.contains(u"<infNFSe Id=\"NFS"_s + r.idNota + u'"'));
        }
        if (c.caso == Caso::Sucesso) {
            // The DPS as it reached the API, checked here once more.
            ASSERT_EQ(m.api.Documentos().size(), 1);
            const QByteArray dps = m.api.Documentos().first().toUtf8();
            vx::test::writeArtifact(u"nfse"_s, u"dps-nacional.xml"_s, dps);
            EXPECT_EQ(vx::test::ValidarComXmllint(dps, QStringLiteral(VX_NFSE_SCHEMAS "/nacional/1.01/DPS_v1.01.xsd")),
                      QString());
            // The name given is the signed element as namespace and local name. Without a DTD a
            // verifier does not know which attribute is an ID, so it has to be told where the
            // signature's reference leads.
            EXPECT_EQ(vx::test::VerificarComXmlsec1(dps, {u"http://www.sped.fazenda.gov.br/nfse:infDPS"_s}), QString());
            EXPECT_TRUE(r.EnvelopeEnvio.startsWith(u"{\"dpsXmlGZipB64\":\""_s)) << r.EnvelopeEnvio.toStdString();
        }
    }
}

TEST(NacionalNFSe, AnEventThroughThePipeline)
{
    // Here the expected statuses stand in the table. A reply that was read passes through
    // stNFSeAguardaProcesso, a dropped connection skips it, and a refused key goes from
    // stNFSeGerarToken directly to idle.
    struct CasoEvento
    {
        const char *nome;
        QString chave;
        Caso caso;
        bool sucesso;
        const char *codigo;
        int pedidos;
        std::vector<S> status;
    } casos[] = {
        {"sucesso", kChave, Caso::Sucesso, true, "", 1,
         {S::stNFSeGerarToken, S::stNFSeEnvioWebService, S::stNFSeAguardaProcesso, S::stNFSeIdle}},
        {"recusado", kChave, Caso::Erros, false, "E0014", 1,
         {S::stNFSeGerarToken, S::stNFSeEnvioWebService, S::stNFSeAguardaProcesso, S::stNFSeIdle}},
        {"conexão derrubada", kChave, Caso::Derrubado, false, "X999", 1,
         {S::stNFSeGerarToken, S::stNFSeEnvioWebService, S::stNFSeIdle}},
        // A key that is no key stops at the preparation: nothing is sent.
        {"chave inválida", u"../../nfse"_s, Caso::Sucesso, false, "X103", 0, {S::stNFSeGerarToken, S::stNFSeIdle}},
    };
    for (const CasoEvento &c : casos) {
        SCOPED_TRACE(c.nome);
        MontagemNacional m;
        m.api.setCaso(c.caso);
        TNFSeEnviarEventoResponse r;
        // A reference into the response: the request is filled in there before the call, and what
        // the preparation adds, such as the ID, is read back through p afterwards.
        TpedRegEvento &p = r.InfEvento.pedRegEvento;
        p.chNFSe = c.chave;
        p.tpEvento = TtpEvento::teCancelamento;
        p.cMotivo = 1;
        p.xMotivo = u"Erro na emissão: valor do serviço"_s;
        // A fixed offset of -3 * 3600 = -10800 seconds, so the moment does not depend on the time
        // zone of the machine.
        p.dhEvento = QDateTime(QDate(2026, 12, 30), QTime(10, 0), QTimeZone(-3 * 3600));
        m.provedor->EnviarEvento(r);
        EXPECT_EQ(r.Sucesso, c.sucesso) << r.Erros.value(0).Descricao.toStdString();
        if (*c.codigo) {
            ASSERT_FALSE(r.Erros.isEmpty());
            EXPECT_EQ(r.Erros.first().Codigo, QString::fromUtf8(c.codigo)) << r.Erros.first().Descricao.toStdString();
        } else {
            EXPECT_TRUE(r.Erros.isEmpty()) << r.Erros.value(0).Descricao.toStdString();
        }
        EXPECT_EQ(m.status, c.status);
        EXPECT_EQ(m.api.Pedidos(), c.pedidos);
        EXPECT_TRUE(m.api.Falhas().isEmpty()) << m.api.Falhas().join(u'\n').toStdString();
        // With the key refused there is no path, file or document to look at, and
        // Documentos().first() further down would have nothing to return.
        if (c.pedidos == 0)
            continue;
        EXPECT_EQ(m.api.Caminhos(), QStringList{u"/SefinNacional/nfse/"_s + kChave + u"/eventos"_s});
        // The test left ID unset; preparing the event composed it from PRE, the 50 characters of
        // the key and 101101, 59 characters in total.
        EXPECT_EQ(p.ID, u"PRE"_s + kChave + u"101101"_s);
        // The files of the call sit in the issuer's event folder, named by the request's ID.
        const QString pasta = m.cfg.Arquivos().GetPathEvento({}, m.cfg.Geral().Emitente.CNPJ, {});
        const QStringList arquivos = QDir(pasta).entryList(QDir::Files);
        EXPECT_TRUE(arquivos.contains(p.ID + u"-env-eve.xml"_s)) << arquivos.join(u' ').toStdString();
        // QDir::Files leaves folders out, so subfolders may exist here; what must not happen is a
        // file of the event landing directly in the general folder.
        EXPECT_TRUE(QDir(m.salvos.path()).entryList(QDir::Files).isEmpty());
        if (c.caso == Caso::Sucesso) {
            // The registered event has its own ID, with EVT in place of PRE and three more digits
            // at the end. It must not be confused with p.ID, which names the request.
            EXPECT_EQ(r.InfEvento.ID, u"EVT"_s + kChave + u"101101001"_s);
            EXPECT_EQ(r.InfEvento.verAplic, u"SefinNac_Teste"_s);
            EXPECT_EQ(r.InfEvento.ambGer, 2);
            EXPECT_EQ(r.InfEvento.nSeqEvento, 1);
            EXPECT_EQ(r.InfEvento.nDFe, u"1"_s);
            // As the fiscal layer reads a moment: the time written, the offset dropped.
            EXPECT_EQ(r.InfEvento.dhProc.date(), QDate(2026, 12, 30));
            EXPECT_EQ(r.InfEvento.dhProc.time(), QTime(10, 0, 2));
            // The request's own fields stay as they were sent.
            EXPECT_EQ(r.InfEvento.pedRegEvento.chNFSe, kChave);
            const QByteArray pedido = m.api.Documentos().first().toUtf8();
            vx::test::writeArtifact(u"nfse"_s, u"evento-nacional.xml"_s, pedido);
            EXPECT_EQ(vx::test::ValidarComXmllint(
                          pedido, QStringLiteral(VX_NFSE_SCHEMAS "/nacional/1.01/pedRegEvento_v1.01.xsd")),
                      QString());
            EXPECT_EQ(vx::test::VerificarComXmlsec1(pedido, {u"http://www.sped.fazenda.gov.br/nfse:infPedReg"_s}),
                      QString());
            // The signature has to refer to the ID the preparation composed; a signature over
            // another element would fail here even if it verified by itself.
            EXPECT_TRUE(pedido.contains("<Reference URI=\"#" + p.ID.toLatin1() + "\">"));
        }
    }
}

TEST(NacionalNFSe, TheApiIsReachedOnlyOverVerifiedTls)
{
    struct Caso
    {
        const char *nome;
        // Applied to a finished assembly just before the call, so a row differs from a working
        // setup by a single setting.
        std::function<void(MontagemNacional &)> ajustar;
    } casos[] = {
        // The server's certificate does not chain to the authorities the shop trusts.
        {"servidor sem confiança", [](MontagemNacional &m) { m.ssl.setArquivoCA(vx::test::TestIcpBrasil::instance().caFile()); }},
        // The API takes no call without the company's certificate.
        {"sem certificado do cliente", [](MontagemNacional &m) { m.provedor->ConfigGeral().UseCertificateHTTP = false; }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        MontagemNacional m;
        c.ajustar(m);
        TNFSeEmiteResponse r;
        r.NumeroLote = u"1"_s;
        r.ModoEnvio = TmodoEnvio::meUnitario;
        m.provedor->Emite(r);
        EXPECT_FALSE(r.Sucesso);
        ASSERT_EQ(r.Erros.size(), 1);
        EXPECT_EQ(r.Erros.first().Codigo, u"X999"_s);
        EXPECT_TRUE(r.Erros.first().Descricao.startsWith(u"Erro de Conexão: "_s));
        // The prefix has 17 characters, so more than 25 means that at least nine characters of
        // actual reason follow it.
        EXPECT_GT(r.Erros.first().Descricao.size(), 25) << r.Erros.first().Descricao.toStdString();
        // Nothing reached the API as a request.
        EXPECT_EQ(m.api.Pedidos(), 0);
        EXPECT_EQ(m.provedor->Status(), S::stNFSeIdle);
    }
}

TEST(NacionalNFSe, TheRequestOnTheWire)
{
    vx::test::StandInServer api({.requireClientCert = true});
    api.setHandler([](const vx::test::StandInRequest &) {
        // The reply is a 201, so a success status other than 200 must be accepted. Its document
        // member has another name than the one in a note's reply, yet LerRetorno delivers it in
        // the same Xml field.
        return vx::test::StandInResponse::json(201, "{\"eventoXmlGZipB64\":\"" +
                                                        TransporteNacionalNFSe::Empacotar(u"<evento/>"_s).toLatin1() +
                                                        "\"}");
    });
    TConfiguracoesNFSe cfg;
    vx::dfe::TDFeSSL ssl;
    MembroNacionalDeTesteNFSe::PrepararNaCidadeDeTeste(cfg, ssl, api.url());
    struct Caso
    {
        QString chave;
        QByteArray caminho; // the endpoint and the resource, as posted
    } casos[] = {
        {u"123"_s, "/SefinNacional/nfse/123/eventos"},
        {kChave, "/SefinNacional/nfse/" + kChave.toLatin1() + "/eventos"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.chave.toStdString());
        // One server serves both rows, so the count is compared with its value before the call and
        // not with 1.
        const int antes = api.requestCount();
        TransporteNacionalNFSe t(ssl);
        ChamadaNFSe chamada;
        chamada.URL = api.url("/SefinNacional/nfse");
        // The resource brings its own leading slash and is joined to the endpoint:
        // /SefinNacional/nfse and /123/eventos give /SefinNacional/nfse/123/eventos.
        chamada.Recurso = u"/"_s + c.chave + u"/eventos"_s;
        chamada.CampoJson = u"pedidoRegistroEventoXmlGZipB64"_s;
        chamada.Mensagem = u"<pedRegEvento>Cancelamento é</pedRegEvento>"_s;
        const QString retorno = t.Enviar(chamada);
        EXPECT_EQ(TransporteNacionalNFSe::LerRetorno(retorno).Xml, u"<evento/>"_s);
        ASSERT_EQ(api.requestCount(), antes + 1);
        const vx::test::StandInRequest p = api.lastRequest();
        EXPECT_EQ(p.method, "POST");
        EXPECT_EQ(p.target, c.caminho);
        EXPECT_EQ(p.header("Content-Type"), "application/json");
        EXPECT_EQ(p.header("Accept"), "application/json");
        EXPECT_FALSE(p.clientCertificate.isEmpty());
        // One member, its value the gzip of the UTF-8 message in Base64, as Python reads it.
        const QByteArray lido = python(
            u"import sys,json,base64,gzip; o=json.loads(sys.stdin.read()); assert list(o)==['pedidoRegistroEventoXmlGZipB64'];"
            u" sys.stdout.buffer.write(gzip.decompress(base64.b64decode(o['pedidoRegistroEventoXmlGZipB64'])))"_s,
            p.body);
        // The accented letter takes two bytes in UTF-8, so packing the text in a one-byte
        // character set would not pass. The Python program also stops if the JSON has a second
        // member.
        EXPECT_EQ(lido, chamada.Mensagem.toUtf8());
        // Envio keeps the JSON body as posted, not the XML message handed to Enviar.
        EXPECT_EQ(t.Envio(), QString::fromUtf8(p.body));
        EXPECT_EQ(t.Retorno(), retorno);
    }
}

namespace {
// A member that writes whatever key it is given into its request, to show
// what the pipeline itself does with the key.
class MembroQueNaoConfereAChave : public MembroNacionalDeTesteNFSe
{
public:
    using MembroNacionalDeTesteNFSe::MembroNacionalDeTesteNFSe;

protected:
    // The base method is deliberately left uncalled: it is where a malformed key ends in X103, and
    // then no request would be made. The key in chNFSe stays as the caller gave it.
    void PrepararEnviarEvento(TNFSeEnviarEventoResponse &r) override
    {
        r.InfEvento.pedRegEvento.ID = u"PRE1"_s;
        r.ArquivoEnvio = u"<pedRegEvento/>"_s;
    }
};
} // namespace

TEST(NacionalNFSe, TheKeyNamesOnlyAResourceBelowTheEndpoint)
{
    MontagemNacional m;
    // The registry outlives this test and the new entry takes the place of the member's own under
    // that name, which is why the registration has to be restored below.
    FabricaDeProvedores::Registrar(u"MembroNacionalDeTesteNFSe"_s,
                                   [](TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &s, const vx::IniFile &d) {
                                       return std::make_unique<MembroQueNaoConfereAChave>(c, s, d);
                                   });
    vx::IniFile definicao = vx::IniFile::fromText(MembroNacionalDeTesteNFSe::DefinicaoPadrao());
    // The bare element written by the replaced preparation would not pass the schema and has
    // nothing in it to sign, so both steps are turned off in the definition.
    definicao.setValue(u"Geral"_s, u"Validar"_s, u"0"_s);
    definicao.setValue(u"EnviarEvento"_s, u"Assinar"_s, u"0"_s);
    // This provider replaces the one the assembly made and has no status callback attached, so
    // m.status records nothing in this test.
    m.provedor = FabricaDeProvedores::Criar(m.cfg, m.ssl, definicao);
    // The next test's city registers the member again.
    MembroNacionalDeTesteNFSe::PrepararNaCidadeDeTeste(m.cfg, m.ssl, m.api.url());
    // If the usual member had been created, it would refuse the key before sending, and the checks
    // below would say nothing about the pipeline.
    ASSERT_NE(dynamic_cast<MembroQueNaoConfereAChave *>(m.provedor.get()), nullptr);

    TNFSeEnviarEventoResponse r;
    r.InfEvento.pedRegEvento.chNFSe = u"1 2/../x?=y#z"_s;
    m.provedor->EnviarEvento(r);
    ASSERT_EQ(m.api.server().requestCount(), 1);
    // The blank becomes %20, each slash %2F, then %3F, %3D and %23 for the question mark, equals
    // sign and hash. The two dots remain, but between encoded slashes they are no path segment, so
    // the request stays below /SefinNacional/nfse.
    EXPECT_EQ(m.api.server().lastRequest().target, "/SefinNacional/nfse/1%202%2F..%2Fx%3F%3Dy%23z/eventos");
    // The stand-in refuses the unsigned request, and that is the reply read.
    EXPECT_FALSE(r.Sucesso);
}

// A city of the national standard takes the national addresses the table
// gives, over its own; where the table gives none, it keeps its own.
TEST(NacionalNFSe, TheTablesNationalAddressesReplaceTheCitysOwn)
{
    // An empty link means that the city's own link is expected. The national section gives a
    // reception address for production alone, so homologation keeps the city's address in both
    // rows.
    struct Caso
    {
        const char *regra;
        QString secaoNacional;
        QString producao, homologacao, link;
    } casos[] = {
        {"sem seção nacional", QString(), u"https://127.0.0.1:9/cidade"_s, u"https://127.0.0.1:9/cidade"_s, QString()},
        {"com seção nacional", u"[PadraoNacional]\nProRecepcionar=https://127.0.0.1:9/nacional\nProLinkURL=https://127.0.0.1:9/link\n"_s,
         u"https://127.0.0.1:9/nacional"_s, u"https://127.0.0.1:9/cidade"_s, u"https://127.0.0.1:9/link"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.regra);
        vx::test::ScopedHome home;
        TConfiguracoesNFSe cfg;
        vx::dfe::TDFeSSL ssl;
        MembroNacionalDeTesteNFSe::PrepararNaCidadeDeTeste(cfg, ssl, u"https://127.0.0.1:9/cidade"_s);
        // Order matters in this text: an INI key belongs to the last section opened, so ProLinkURL
        // has to follow the city directly and the national section has to come after it.
        cfg.setCidades(TabelaDeCidadesNFSe::DoTexto(
            MembroNacionalDeTesteNFSe::CidadeDeTeste(u"https://127.0.0.1:9/cidade"_s) + u"ProLinkURL=https://127.0.0.1:9/da-cidade\n"_s
            + k.secaoNacional));
        cfg.Geral().setCodigoMunicipio(9990002);
        const auto p = FabricaDeProvedores::Criar(cfg, ssl, vx::IniFile::fromText(MembroNacionalDeTesteNFSe::DefinicaoPadrao()));
        // Nothing is sent; the addresses are compared as they stand once the provider has been
        // created.
        EXPECT_EQ(p->ConfigWebServices.Producao.Recepcionar, k.producao);
        EXPECT_EQ(p->ConfigWebServices.Homologacao.Recepcionar, k.homologacao);
        EXPECT_EQ(p->ConfigWebServices.Producao.LinkURL, k.link.isEmpty() ? u"https://127.0.0.1:9/da-cidade"_s : k.link);
    }
}
