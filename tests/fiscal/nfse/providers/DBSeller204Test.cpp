// DBSeller 2.04 against a stand-in on 127.0.0.1: the message escaped in
// "xml" under the operation element of the city's service namespace; a city
// whose table gives no namespace stops before anything is sent, naming the
// setting.
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/DBSeller/ProvedorDBSeller204.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/AbrasfStandIn.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include "tests/fiscal/nfse/MensagensDeTeste.h"

#include <gtest/gtest.h>

#include <functional>

#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QXmlStreamReader>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::nfse::test::erros;

namespace {

const QString kNsServico = u"http://nfse.cidade.test/webservice/index/homologacao"_s;

// Plays the city's web service. The handler never rejects a request: it writes what it finds wrong
// into falhas and still replies, so a test has to check falhas itself after the call returns.
struct Servico
{
    vx::test::StandInServer server{vx::test::StandInServer::Options{}};
    // Held for the whole handler, so the lists and the parsing of one request cannot mix with
    // another's. The tests read the lists without it, after the component's call has returned.
    QMutex mutex;
    // operacoes and mensagens gain one entry per request, even an empty one, so the same index
    // means the same request and an empty operacoes means nothing arrived. falhas grows only when
    // a check fails.
    QStringList falhas, operacoes, mensagens;
    // The reply inside "return" for an operation; the batch's receipt
    // without one. The queries go unsigned.
    std::function<QString(const QString &operacao)> resposta;
    // A test that sends queries must set this to false before its first call, or each query is
    // recorded as a batch without a signature.
    bool exigirAssinatura = true;

    Servico()
    {
        server.setHandler([this](const vx::test::StandInRequest &r) {
            QMutexLocker l(&mutex);
            QXmlStreamReader x(r.body);
            QString nome, mensagem;
            // Malformed XML also ends the loop, because atEnd() turns true on a reader error; nome
            // may then still be empty, which is recorded below as a failure.
            while (!x.atEnd()) {
                x.readNext();
                // Only the first element in the service namespace gives the operation's name;
                // later elements of that namespace, nested in it, must not overwrite it.
                if (x.isStartElement() && x.namespaceUri() == kNsServico && nome.isEmpty())
                    nome = x.name().toString();
                if (x.isStartElement() && x.name() == u"xml"_s) {
                    // Reading the text undoes one level of escaping, so mensagem is the XML
                    // document as it was before it went into the envelope. Had the message been
                    // sent as real child elements, the reader would raise an error here and
                    // mensagem would hold no markup.
                    mensagem = x.readElementText();
                    break;
                }
            }
            if (nome.isEmpty())
                falhas << u"sem operação no namespace do serviço: "_s + QString::fromUtf8(r.body);
            operacoes << nome;
            mensagens << mensagem;
            // The presence of a signature is tested before xmlsec1 runs, so an unsigned batch gets
            // its own plain failure. The verifier returns an empty string on success and its
            // complaint otherwise.
            if (!exigirAssinatura)
                ;
            else if (!mensagem.contains(u"SignatureValue"_s))
                falhas << u"lote sem assinatura"_s;
            else if (const QString e = vx::test::VerificarComXmlsec1(mensagem.toUtf8(), {}); !e.isEmpty())
                falhas << u"assinatura: "_s + e;
            vx::test::StandInResponse s;
            s.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/xml; charset=utf-8")));
            // An unset std::function tests as false and selects the receipt, whose protocol DB204
            // is the value the batch test expects back.
            const QString retorno = resposta ? resposta(nome) :
                u"<EnviarLoteRpsResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><NumeroLote>9</NumeroLote>"
                u"<DataRecebimento>2026-12-30T10:00:00</DataRecebimento><Protocolo>DB204</Protocolo>"
                u"</EnviarLoteRpsResposta>"_s;
            // The reply mirrors the request: RecepcionarLoteRps is answered by
            // RecepcionarLoteRpsResponse. The inner document is escaped because it travels as text
            // inside "return", not as child elements.
            s.body = (u"<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
                      u"<ns1:"_s + nome + u"Response xmlns:ns1=\""_s + kNsServico + u"\"><return>"_s +
                      retorno.toHtmlEscaped() + u"</return></ns1:"_s + nome + u"Response></SOAP-ENV:Body></SOAP-ENV:Envelope>"_s)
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
        // Parsed once and shared by the objects of this type. The class name in the line is the
        // same one the destructor removes from the factory, so the two must change together.
        static const RegistroDeProvedores registro =
            RegistroDeProvedores::DoTexto(u"DBSeller;2.04;*;TVIVoNFSeProviderDBSeller204;abrasf2;\n"_s);
        TVIVoNFSeProviderDBSeller204::Registrar();
        TConfiguracoesNFSe &cfg = nfse.Configuracoes();
        vx::test::MembroDeTesteNFSe::PrepararEmissorDeTeste(cfg, ssl);
        cfg.setRegistro(registro);
        QString cidade = u"[9990001]\nNome=Cidade de Teste\nUF=RS\nProvedor=DBSeller\nVersao=2.04\nProRecepcionar=%1\n"
                         u"HomRecepcionar=%1\n"_s.arg(servico.server.url(u"/webservice/index/homologacao"_s));
        // With an empty argument the key is left out altogether rather than written without a
        // value; this is how the tests get a city with no namespace.
        if (!nameSpace.isEmpty())
            cidade += u"HomNameSpace="_s + nameSpace + u'\n';
        cfg.setCidades(TabelaDeCidadesNFSe::DoTexto(cidade));
        // Supplies the provider's definition from code. The two XmlRps values are set after the
        // shared defaults, so they decide which elements form the RPS:
        // InfDeclaracaoPrestacaoServico inside Rps.
        nfse.DefinicaoDoProvedor = [](const LinhaDoProvedor &) {
            vx::IniFile d = vx::IniFile::fromText(vx::test::MembroDeTesteNFSe::DefinicaoPadrao());
            vx::test::MembroDeTesteNFSe::OferecerAssincronoEConsultas(d);
            d.setValue(u"XmlRps"_s, u"DocElemento"_s, u"Rps"_s);
            d.setValue(u"XmlRps"_s, u"InfElemento"_s, u"InfDeclaracaoPrestacaoServico"_s);
            return d;
        };
        cfg.Geral().Versao = TVersaoNFSe::ve204;
        cfg.Geral().setCodigoMunicipio(9990001);
        // Both follow-up queries are switched off so that one call to the component means one
        // request; the batch test compares the whole list of operations with a single name.
        cfg.Geral().ConsultaAposCancelar = false;
        cfg.Geral().ConsultaLoteAposEnvio = false;
    }
    ~Cidade204() { FabricaDeProvedores::Remover(u"TVIVoNFSeProviderDBSeller204"_s); }

    // Adds one complete RPS, 31 of series A, to the component's list. It has to be called before
    // Emitir, and a second call would add another note with the same number.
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
        // The ampersand needs escaping in the message and once more when the message becomes the
        // text of "xml".
        f.Servico.Discriminacao = u"Caixa & balança"_s;
        f.Servico.CodigoMunicipio = u"9990001"_s;
        f.Prestador.IdentificacaoPrestador.CpfCnpj = nfse.Configuracoes().Geral().Emitente.CNPJ;
    }
};

} // namespace

TEST(DBSeller204, TheBatchGoesEscapedUnderTheCitysServiceNamespace)
{
    Cidade204 c(kNsServico);
    // Shows that the city's Provedor and Versao led through the registry to this class; the checks
    // that follow would mean little with another provider.
    ASSERT_NE(dynamic_cast<TVIVoNFSeProviderDBSeller204 *>(c.nfse.Provider()), nullptr);
    c.nota();
    c.nfse.Emitir(u"9"_s, TmodoEnvio::meLoteAssincrono, false);
    const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
    EXPECT_TRUE(e.Erros.isEmpty()) << erros(e).toStdString();
    EXPECT_EQ(e.Protocolo, u"DB204"_s);
    EXPECT_EQ(c.servico.operacoes, QStringList{u"RecepcionarLoteRps"_s});
    // A fatal check, since first() below requires a non-empty list.
    ASSERT_EQ(c.servico.mensagens.size(), 1);
    EXPECT_TRUE(c.servico.mensagens.first().startsWith(u"<EnviarLoteRpsEnvio"_s)) << c.servico.mensagens.first().toStdString();
    // The handler has already removed the envelope's escaping, so equality here proves the message
    // arrived exactly as the component reports having sent it.
    EXPECT_EQ(c.servico.mensagens.first(), e.ArquivoEnvio);
    EXPECT_TRUE(e.EnvelopeEnvio.contains(u"xmlns:e=\""_s + kNsServico + u'"'));
    EXPECT_TRUE(e.EnvelopeEnvio.contains(u"<e:RecepcionarLoteRps><xml>&lt;EnviarLoteRpsEnvio"_s)) << e.EnvelopeEnvio.toStdString();
    EXPECT_TRUE(c.servico.falhas.isEmpty()) << c.servico.falhas.join(u'\n').toStdString();
}

// Runs sending, query by RPS and cancellation, because each reaches the service by its own method
// and each must meet the missing namespace before it connects.
TEST(DBSeller204, ACityWithoutTheServiceNamespaceStopsNamingTheSetting)
{
    const struct
    {
        const char *nome;
        // The explicit reference return matters: the lambdas return different response types
        // through their common base, and a deduced return type would copy the response and leave
        // the reference bound to a temporary. The response belongs to the Cidade204, which must
        // outlive it.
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
        // A new city per case keeps errors and recorded requests of one case out of the next.
        Cidade204 c{QString()};
        const TNFSeWebserviceResponse &r = k.executar(c);
        ASSERT_FALSE(r.Erros.isEmpty());
        EXPECT_EQ(r.Erros.first().Codigo, u"X128"_s);
        EXPECT_TRUE(r.Erros.first().Descricao.contains(u"HomNameSpace"_s)) << erros(r).toStdString();
        EXPECT_TRUE(c.servico.operacoes.isEmpty());
    }
}

namespace {

// An issued note as the ABRASF 2.04 layout returns it.
QString notaDevolvida(const QString &numero, const QString &rps)
{
    // The two-argument arg() replaces both marks in one pass. With 2001 and 31 the note gets Id
    // n2001, number 2001, verification code V2001 and RPS 31.
    return u"<CompNfse><Nfse versao=\"2.04\"><InfNfse Id=\"n%1\"><Numero>%1</Numero><CodigoVerificacao>V%1</CodigoVerificacao>"
           u"<DataEmissao>2026-12-29T09:00:00</DataEmissao><DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico>"
           u"<Rps><IdentificacaoRps><Numero>%2</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps></Rps>"
           u"<Competencia>2026-12-29</Competencia><Servico><Valores><ValorServicos>250.00</ValorServicos></Valores>"
           u"<ItemListaServico>01.07</ItemListaServico><Discriminacao>Caixa</Discriminacao></Servico>"
           u"</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>"_s.arg(numero, rps);
}

} // namespace

TEST(DBSeller204, TheServicesProvidedQueryGoesAsItsCaseFolderHoldsAndReadsTheNotes)
{
    Cidade204 c(kNsServico);
    c.servico.exigirAssinatura = false;
    c.servico.resposta = [](const QString &) {
        return u"<ConsultarNfseServicoPrestadoResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><ListaNfse>"_s +
               notaDevolvida(u"2001"_s, u"31"_s) + notaDevolvida(u"2002"_s, u"32"_s) +
               u"</ListaNfse></ConsultarNfseServicoPrestadoResposta>"_s;
    };
    // No note is added beforehand, so the two notes counted at the end can only come from the
    // reply.
    c.nfse.ConsultarNFSeServicoPrestadoPorTomador(u"11.444.777/0001-61"_s, u"77"_s, 1, QDateTime(QDate(2026, 12, 1), QTime()),
                                                  QDateTime(QDate(2026, 12, 29), QTime()));
    const TNFSeConsultaNFSeResponse &r = c.nfse.WebService().ConsultaNFSe;
    EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
    EXPECT_EQ(c.servico.operacoes, QStringList{u"ConsultarNfseServicoPrestado"_s});
    vx::test::compareWithGolden(QStringLiteral(VX_NFSE_PROVIDERS_DATA "/DBSeller/204-servico-prestado/pedido.xml"),
                                r.ArquivoEnvio.toUtf8());
    vx::test::writeArtifact(u"nfse"_s, u"dbseller204-servico-prestado.xml"_s, r.ArquivoEnvio.toUtf8());
    // The query sits inside the unprefixed ConsultarNfseEnvio, without a page.
    EXPECT_FALSE(r.ArquivoEnvio.contains(u"Pagina"_s));
    EXPECT_TRUE(r.EnvelopeEnvio.contains(u"<e:ConsultarNfseServicoPrestado><xml>&lt;ConsultarNfseServicoPrestadoEnvio"_s))
        << r.EnvelopeEnvio.toStdString();
    ASSERT_EQ(c.nfse.NotasFiscais().Count(), 2);
    // The second note is the one examined, so a reader that stopped after the first, or mixed the
    // RPS of the two, would be noticed.
    EXPECT_EQ(c.nfse.NotasFiscais().Items(1).NFSe().Numero, u"2002"_s);
    EXPECT_EQ(c.nfse.NotasFiscais().Items(1).NFSe().IdentificacaoRps.Numero, u"32"_s);
    EXPECT_TRUE(c.servico.falhas.isEmpty()) << c.servico.falhas.join(u'\n').toStdString();
}

// An invalid QDateTime stands for a missing date. X115 is the code when the start is missing and
// X116 when only the end is; with both missing the start is reported first, hence X115 in the last
// case.
TEST(DBSeller204, AServicesQueryWithoutItsPeriodStopsBeforeSending)
{
    const struct
    {
        const char *nome;
        QDateTime inicial, final_;
        QString codigo;
    } casos[] = {
        {"só a data inicial", QDateTime(QDate(2026, 12, 1), QTime()), QDateTime(), u"X116"_s},
        {"só a data final", QDateTime(), QDateTime(QDate(2026, 12, 29), QTime()), u"X115"_s},
        {"nem período nem número", QDateTime(), QDateTime(), u"X115"_s},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade204 c(kNsServico);
        c.nfse.ConsultarNFSeServicoPrestadoPorPeriodo(k.inicial, k.final_);
        const TNFSeConsultaNFSeResponse &r = c.nfse.WebService().ConsultaNFSe;
        ASSERT_FALSE(r.Erros.isEmpty());
        EXPECT_EQ(r.Erros.first().Codigo, k.codigo);
        EXPECT_TRUE(c.servico.operacoes.isEmpty());
    }
}

// Covers three forms of refusal. An empty MensagemErro still yields an error, with a fixed text in
// place of the reason. When the ABRASF list and ErroWebServiceResposta come together, only the
// list's E160 is kept, so "repetido" must not appear as a second error.
TEST(DBSeller204, TheSystemsWebServiceErrorIsAnErrorAlsoWithoutText)
{
    const struct
    {
        const char *nome;
        QString resposta, codigo, descricao;
    } casos[] = {
        {"erro com texto",
         u"<ErroWebServiceResposta><CodigoErro>E12</CodigoErro><MensagemErro>Lote inválido</MensagemErro></ErroWebServiceResposta>"_s,
         u"E12"_s, u"Lote inválido"_s},
        {"erro sem texto", u"<ErroWebServiceResposta><CodigoErro>E99</CodigoErro><MensagemErro/></ErroWebServiceResposta>"_s,
         u"E99"_s, u"O webservice recusou o pedido sem dizer o motivo (ErroWebServiceResposta)."_s},
        {"lista da ABRASF",
         u"<EnviarLoteRpsResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E160</Codigo><Mensagem>RPS já informado"
         u"</Mensagem></MensagemRetorno></ListaMensagemRetorno><ErroWebServiceResposta><MensagemErro>repetido</MensagemErro>"
         u"</ErroWebServiceResposta></EnviarLoteRpsResposta>"_s,
         u"E160"_s, u"RPS já informado"_s},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade204 c(kNsServico);
        const QString resposta = k.resposta;
        // The lambda holds its own copy of the text because the handler calls it later, when the
        // request arrives.
        c.servico.resposta = [resposta](const QString &) { return resposta; };
        c.nota();
        c.nfse.Emitir(u"9"_s, TmodoEnvio::meLoteAssincrono, false);
        const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
        ASSERT_EQ(e.Erros.size(), 1) << erros(e).toStdString();
        EXPECT_EQ(e.Erros.first().Codigo, k.codigo);
        EXPECT_EQ(e.Erros.first().Descricao, k.descricao);
        // A refused batch must not leave a protocol behind that could be taken for a receipt.
        EXPECT_TRUE(e.Protocolo.isEmpty());
    }
}
