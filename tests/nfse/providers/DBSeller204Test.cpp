// DBSeller 2.04 against a stand-in on 127.0.0.1: the message escaped in
// "xml" under the operation element of the city's service namespace; a city
// whose table gives no namespace stops before anything is sent, naming the
// setting.
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/DBSeller/ProvedorDBSeller204.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/AbrasfStandIn.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include "tests/nfse/MensagensDeTeste.h"

#include <gtest/gtest.h>

#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QXmlStreamReader>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::nfse::test::erros;

namespace {

const QString kNsServico = u"http://nfse.cidade.test/webservice/index/homologacao"_s;

// Plays the city's web service. The handler asserts nothing itself: it notes each problem as text
// in falhas, which the sending test checks at its end.
struct Servico
{
    vx::test::StandInServer server{vx::test::StandInServer::Options{}};
    QMutex mutex;
    // operacoes and mensagens gain one entry per request, at the same index; falhas grows only
    // when something is wrong.
    QStringList falhas, operacoes, mensagens;

    Servico()
    {
        server.setHandler([this](const vx::test::StandInRequest &r) {
            QMutexLocker l(&mutex);
            QXmlStreamReader x(r.body);
            QString nome, mensagem;
            // Malformed XML also ends this loop, since the reader reports its end on an error; the
            // operation name may then stay empty and is noted as a failure.
            while (!x.atEnd()) {
                x.readNext();
                // Only the first element in the service namespace counts as the operation. The
                // SOAP envelope and body are in another namespace and are passed over.
                if (x.isStartElement() && x.namespaceUri() == kNsServico && nome.isEmpty())
                    nome = x.name().toString();
                if (x.isStartElement() && x.name() == u"xml"_s) {
                    // Reading the element's text undoes one level of escaping, so mensagem is
                    // again the XML document that was signed.
                    mensagem = x.readElementText();
                    break;
                }
            }
            if (nome.isEmpty())
                falhas << u"sem operação no namespace do serviço: "_s + QString::fromUtf8(r.body);
            // Added even when no name was found, so an empty list proves that no request arrived.
            operacoes << nome;
            mensagens << mensagem;
            // A missing signature gets its own message before xmlsec1 is asked. This applies to
            // every request, so a test that sends an unsigned query here would leave an entry in
            // falhas.
            if (!mensagem.contains(u"SignatureValue"_s))
                falhas << u"lote sem assinatura"_s;
            else if (const QString e = vx::test::VerificarComXmlsec1(mensagem.toUtf8(), {}); !e.isEmpty())
                falhas << u"assinatura: "_s + e;
            vx::test::StandInResponse s;
            s.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/xml; charset=utf-8")));
            // The protocol DB204 is the value the sending test expects to find in the response
            // object.
            const QString resposta =
                u"<EnviarLoteRpsResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><NumeroLote>9</NumeroLote>"
                u"<DataRecebimento>2026-12-30T10:00:00</DataRecebimento><Protocolo>DB204</Protocolo>"
                u"</EnviarLoteRpsResposta>"_s;
            // The answer's element is named after the request: RecepcionarLoteRps is answered by
            // RecepcionarLoteRpsResponse. The result travels as escaped text inside return, so the
            // component has to unescape it before reading the protocol.
            s.body = (u"<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
                      u"<ns1:"_s + nome + u"Response xmlns:ns1=\""_s + kNsServico + u"\"><return>"_s +
                      resposta.toHtmlEscaped() + u"</return></ns1:"_s + nome + u"Response></SOAP-ENV:Body></SOAP-ENV:Envelope>"_s)
                         .toUtf8();
            return s;
        });
    }
};

struct Cidade204
{
    vx::test::ScopedHome home;
    Servico servico;
    vx::dfe::TDFeSSL ssl;
    TVIVoNFSeX nfse{ssl};

    explicit Cidade204(const QString &nameSpace)
    {
        static const RegistroDeProvedores registro =
            RegistroDeProvedores::DoTexto(u"DBSeller;2.04;*;TVIVoNFSeProviderDBSeller204;abrasf2;\n"_s);
        TVIVoNFSeProviderDBSeller204::Registrar();
        TConfiguracoesNFSe &cfg = nfse.Configuracoes();
        vx::test::MembroDeTesteNFSe::PrepararEmissorDeTeste(cfg, ssl);
        cfg.setRegistro(registro);
        QString cidade = u"[9990001]\nNome=Cidade de Teste\nUF=RS\nProvedor=DBSeller\nVersao=2.04\nProRecepcionar=%1\n"
                         u"HomRecepcionar=%1\n"_s.arg(servico.server.url(u"/webservice/index/homologacao"_s));
        // With no namespace the key is left out altogether, not written empty. Only the Hom key is
        // given, the same name the refusal must mention.
        if (!nameSpace.isEmpty())
            cidade += u"HomNameSpace="_s + nameSpace + u'\n';
        cfg.setCidades(TabelaDeCidadesNFSe::DoTexto(cidade));
        nfse.DefinicaoDoProvedor = [](const LinhaDoProvedor &) {
            vx::IniFile d = vx::IniFile::fromText(vx::test::MembroDeTesteNFSe::DefinicaoPadrao());
            vx::test::MembroDeTesteNFSe::OferecerAssincronoEConsultas(d);
            // These two are set after the standard definition is loaded, so they replace whatever
            // it holds under the same keys.
            d.setValue(u"XmlRps"_s, u"DocElemento"_s, u"Rps"_s);
            d.setValue(u"XmlRps"_s, u"InfElemento"_s, u"InfDeclaracaoPrestacaoServico"_s);
            return d;
        };
        cfg.Geral().Versao = TVersaoNFSe::ve204;
        cfg.Geral().setCodigoMunicipio(9990001);
        // With the follow-up queries off, one Emitir makes one request, which the exact comparison
        // of operacoes relies on.
        cfg.Geral().ConsultaAposCancelar = false;
        cfg.Geral().ConsultaLoteAposEnvio = false;
    }
    // The factory's registrations are shared by the whole process, so the class is taken out again
    // for the tests that follow. Two of these objects alive at once would disturb each other: the
    // first to go unregisters the class for both.
    ~Cidade204() { FabricaDeProvedores::Remover(u"TVIVoNFSeProviderDBSeller204"_s); }

    void nota()
    {
        TNFSe &f = nfse.NotasFiscais().New().NFSe();
        f.IdentificacaoRps.Numero = u"31"_s;
        f.IdentificacaoRps.Serie = u"A"_s;
        f.DataEmissao = QDateTime(QDate(2026, 12, 29), QTime(8, 15, 0));
        f.Competencia = f.DataEmissao;
        f.Servico.Valores.ValorServicos = *Decimal::parse(u"250.00"_s);
        f.Servico.Valores.Aliquota = *Decimal::parse(u"2"_s);
        f.Servico.ItemListaServico = u"01.07"_s;
        // The ampersand is escaped twice on its way: &amp; in the message, then &amp;amp; once the
        // message itself becomes text in the envelope. One unescape too many or too few would show
        // up as a broken message or signature.
        f.Servico.Discriminacao = u"Caixa & balança"_s;
        f.Servico.CodigoMunicipio = u"9990001"_s;
        f.Prestador.IdentificacaoPrestador.CpfCnpj = nfse.Configuracoes().Geral().Emitente.CNPJ;
    }
};

} // namespace

TEST(DBSeller204, TheBatchGoesEscapedUnderTheCitysServiceNamespace)
{
    Cidade204 c(kNsServico);
    // Shows that the registry row led to this class before anything is sent through it.
    ASSERT_NE(dynamic_cast<TVIVoNFSeProviderDBSeller204 *>(c.nfse.Provider()), nullptr);
    c.nota();
    c.nfse.Emitir(u"9"_s, TmodoEnvio::meLoteAssincrono, false);
    const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
    EXPECT_TRUE(e.Erros.isEmpty()) << erros(e).toStdString();
    EXPECT_EQ(e.Protocolo, u"DB204"_s);
    EXPECT_EQ(c.servico.operacoes, QStringList{u"RecepcionarLoteRps"_s});
    // An ASSERT, because the lines below call first(), which needs an entry.
    ASSERT_EQ(c.servico.mensagens.size(), 1);
    EXPECT_TRUE(c.servico.mensagens.first().startsWith(u"<EnviarLoteRpsEnvio"_s)) << c.servico.mensagens.first().toStdString();
    // The text the service unescaped must equal the stored message character for character, as a
    // change on the way could invalidate the signature.
    EXPECT_EQ(c.servico.mensagens.first(), e.ArquivoEnvio);
    EXPECT_TRUE(e.EnvelopeEnvio.contains(u"xmlns:e=\""_s + kNsServico + u'"'));
    // Checks the wire form itself: the operation carries the service prefix, xml has none, and the
    // message inside starts with an escaped bracket.
    EXPECT_TRUE(e.EnvelopeEnvio.contains(u"<e:RecepcionarLoteRps><xml>&lt;EnviarLoteRpsEnvio"_s)) << e.EnvelopeEnvio.toStdString();
    EXPECT_TRUE(c.servico.falhas.isEmpty()) << c.servico.falhas.join(u'\n').toStdString();
}

TEST(DBSeller204, ACityWithoutTheServiceNamespaceStopsNamingTheSetting)
{
    const struct
    {
        const char *nome;
        // Returns a reference into the component, valid while the Cidade204 lives. The lambdas
        // spell out this return type because without it they would return a copy, and the
        // reference would point to a temporary.
        std::function<const TNFSeWebserviceResponse &(Cidade204 &)> executar;
    } casos[] = {
        {"envio",
         [](Cidade204 &c) -> const TNFSeWebserviceResponse & {
             c.nota();
             c.nfse.Emitir(u"9"_s, TmodoEnvio::meLoteAssincrono, false);
             return c.nfse.WebService().Emite;
         }},
        {"consulta por RPS",
         [](Cidade204 &c) -> const TNFSeWebserviceResponse & {
             c.nfse.ConsultarNFSeporRps(u"31"_s, u"A"_s, u"1"_s);
             return c.nfse.WebService().ConsultaNFSeporRps;
         }},
        {"cancelamento",
         [](Cidade204 &c) -> const TNFSeWebserviceResponse & {
             TInfCancelamento p;
             p.NumeroNFSe = u"1001"_s;
             p.CodCancelamento = u"1"_s;
             c.nfse.CancelarNFSe(p);
             return c.nfse.WebService().CancelaNFSe;
         }},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        // A new city for each case, so an error or request left by one cannot count for the next.
        // The braces matter: with round brackets this line would declare a function.
        Cidade204 c{QString()};
        const TNFSeWebserviceResponse &r = k.executar(c);
        ASSERT_FALSE(r.Erros.isEmpty());
        EXPECT_EQ(r.Erros.first().Codigo, u"X128"_s);
        EXPECT_TRUE(r.Erros.first().Descricao.contains(u"HomNameSpace"_s)) << erros(r).toStdString();
        EXPECT_TRUE(c.servico.operacoes.isEmpty());
    }
}
