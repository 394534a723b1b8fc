// ISSNet on ABRASF 1.00 and 2.04 against a stand-in on 127.0.0.1. 1.00: the
// message with its XML declaration escaped inside "xml", each message in the
// namespace of its schema and its elements under "tc", the provider in
// "tc:CpfCnpj" (also without municipal registration) under a signature that
// holds (xmlsec1), the cancellation rooted at "p1:CancelarNfseEnvio", the
// RPS's own element names, a real "&" of a reply kept. 2.04: header and
// message as they are in the "nfse:" operation, the batch valid against the
// published 2.04 schema (xmllint).
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/RegistroDeProvedores.h"
#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"
#include "fiscal/nfse/providers/ISSNet/ProvedorISSNet.h"
#include "fiscal/nfse/providers/ISSNet/ProvedorISSNet204.h"
#include "fiscal/nfse/providers/ProvedoresProprios.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/AbrasfStandIn.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include "tests/fiscal/nfse/MensagensDeTeste.h"
#include "tests/fiscal/nfse/providers/ComponenteComServico.h"
#include "tests/fiscal/nfse/providers/AssinaturaPorPosicao.h"
#include "tests/fiscal/nfse/providers/MembroABRASFv1DeTeste.h"
#include "tests/fiscal/nfse/providers/ServicoSoapDeTeste.h"

#include <gtest/gtest.h>

#include <QMutex>
#include <functional>
#include <QMutexLocker>
#include <QRegularExpression>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::nfse::test::erros;

namespace {

const QString kPasta = QStringLiteral(VX_NFSE_PROVIDERS_DATA "/ISSNet/");
const QString kSchema204 = QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-2/2.04/nfse_v2-04.xsd");
// Namespace of the 1.00 service, also the prefix of its SOAPAction: the operation name follows
// after a slash.
const QString kServico = u"http://www.issnetonline.com.br/webservice/nfd"_s;

struct NaCidade : vx::test::ComponenteComServico<vx::test::ServicoSoapDeTeste>
{
    NaCidade(const QString &versao, const QString &params = {})
    {
        // The provider classes have to be registered before the city is prepared, because
        // preparing it creates the provider.
        RegistrarProvedoresProprios();
        vx::test::PrepararCidadeDoSistema(nfse, ssl, u"ISSNet"_s, versao, params,
                                          servico.server.url(u"/webservicenfse/nfse.asmx"_s), u"MS"_s);
        // %1 is the operation and %2 the reply, so RecepcionarLoteRps is answered inside
        // RecepcionarLoteRpsResponse and RecepcionarLoteRpsResult. This is the 1.00 shape; tests
        // of 2.04 that read a reply replace it after construction.
        servico.envoltorio = u"<%1Response xmlns=\""_s + kServico + u"\"><%1Result>%2</%1Result></%1Response>"_s;
    }

    // Adds a test RPS to the component and sets its competence to the issue date. The returned
    // reference lets a test change the note before it is sent.
    TNotaFiscal &nota(const QString &numero)
    {
        TNotaFiscal &n = vx::test::NotaABRASFv1DeTeste(nfse, numero);
        n.NFSe().Competencia = n.NFSe().DataEmissao;
        return n;
    }
    // The message of a 1.00 call as the system reads it.
    QString mensagem(int i) const { return vx::test::TextoNoCorpo(servico.chamadas.value(i).corpo, u"xml"_s); }
};

// Builds a 1.00 reply whose namespace is the address of its schema file, formed from the common
// folder and the file name. Each kind of reply therefore has its own namespace.
QString emVsd(const QString &raiz, const QString &arquivo, const QString &corpo)
{
    return vx::test::MensagemEm(raiz, kPastaISSNet + arquivo, corpo);
}

// One issued note, number 81 for RPS 5 of series A. It declares the "tc" prefix itself, so it can
// be placed inside any reply. The "&amp;" in the description is the point of the ampersand test:
// unescaping the reply once too often would leave a bare "&" and the XML could no longer be
// parsed.
const QString kNota = u"<tc:CompNfse xmlns:tc=\"http://www.issnetonline.com.br/webserviceabrasf/vsd/tipos_complexos.xsd\">"
                      u"<tc:Nfse><tc:InfNfse><tc:Numero>81</tc:Numero><tc:CodigoVerificacao>IS81</tc:CodigoVerificacao>"
                      u"<tc:DataEmissao>2026-12-30T10:00:00</tc:DataEmissao><tc:IdentificacaoRps><tc:Numero>5</tc:Numero>"
                      u"<tc:Serie>A</tc:Serie><tc:Tipo>1</tc:Tipo></tc:IdentificacaoRps><tc:Servico><tc:Discriminacao>"
                      u"Peças &amp; serviço</tc:Discriminacao></tc:Servico></tc:InfNfse></tc:Nfse></tc:CompNfse>"_s;

} // namespace

// Sends the same batch with and without a municipal registration. The provider block must come out
// the same in both, since here the CNPJ alone identifies the provider.
TEST(ISSNet, Version100BatchInTypedSchemasWithTheProviderInCpfCnpj)
{
    const struct
    {
        const char *nome;
        QString inscricao;
    } casos[] = {{"com inscrição municipal", u"12345"_s}, {"sem inscrição municipal", QString()}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        NaCidade c(u"1.00"_s);
        ASSERT_NE(dynamic_cast<TVIVoNFSeProviderISSNet *>(c.nfse.Provider()), nullptr);
        // The registration is held by the configured issuer and again by the note's provider
        // further down. Both are set, so that the empty case really has none left to write.
        c.nfse.Configuracoes().Geral().Emitente.InscMun = k.inscricao;
        c.servico.responder(u"RecepcionarLoteRps"_s,
                                   emVsd(u"EnviarLoteRpsResposta"_s, u"servico_enviar_lote_rps_envio_resposta.xsd"_s,
                                         u"<NumeroLote>3</NumeroLote><DataRecebimento>2026-12-30T10:00:00"
                                         u"</DataRecebimento><Protocolo>IS3</Protocolo>"_s));
        TNotaFiscal &n = c.nota(u"5"_s);
        n.NFSe().Prestador.IdentificacaoPrestador.InscricaoMunicipal = k.inscricao;
        n.NFSe().Tomador.RazaoSocial = u"Cliente"_s;
        n.NFSe().Tomador.IdentificacaoTomador.CpfCnpj = u"52998224725"_s;
        n.NFSe().Tomador.Endereco.CodigoMunicipio = u"5002704"_s;
        n.NFSe().Tomador.Endereco.UF = u"MS"_s;
        c.nfse.Emitir(u"3"_s, TmodoEnvio::meLoteAssincrono, false);
        const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
        ASSERT_TRUE(e.Erros.isEmpty()) << erros(e).toStdString();
        EXPECT_EQ(e.Protocolo, u"IS3"_s);
        ASSERT_EQ(c.servico.chamadas.size(), 1);
        EXPECT_EQ(c.servico.chamadas.first().acao, kServico + u"/RecepcionarLoteRps"_s);
        // The declaration must appear as "&lt;?xml": the message travels as text inside the "xml"
        // element, not as child elements of it.
        EXPECT_TRUE(c.servico.chamadas.first().corpo.contains(u"<RecepcionarLoteRps xmlns=\""_s + kServico + u"\"><xml>&lt;?xml"_s));
        const QString m = c.mensagem(0);
        // Checks the very start of the message: declaration, root in the namespace of its own
        // schema, "tc" bound to the complex types, and LoteRps still without a prefix.
        EXPECT_TRUE(m.startsWith(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><EnviarLoteRpsEnvio xmlns=\""_s + kPastaISSNet +
                                 u"servico_enviar_lote_rps_envio.xsd\" xmlns:tc=\""_s + kPastaISSNet +
                                 u"tipos_complexos.xsd\"><LoteRps>"_s))
            << m.left(300).toStdString();
        // The batch's provider, signed as sent.
        EXPECT_TRUE(m.contains(u"</tc:NumeroLote><tc:CpfCnpj><tc:Cnpj>11222333000181</tc:Cnpj></tc:CpfCnpj>"_s))
            << m.toStdString();
        // An empty result means that the signature holds. It is computed over the text as
        // received, so a change to signed content after signing, such as rewriting the provider
        // block, would show up here.
        EXPECT_EQ(vx::test::VerificarAssinaturaPorPosicao(m.toUtf8(), 1, {}).toStdString(), "");
        // The RPS's own element names, every tax value written.
        EXPECT_TRUE(m.contains(u"<tc:Prestador><tc:CpfCnpj><tc:Cnpj>11222333000181</tc:Cnpj></tc:CpfCnpj>"_s)) << m.toStdString();
        EXPECT_TRUE(m.contains(u"<tc:MunicipioPrestacaoServico>9990001</tc:MunicipioPrestacaoServico>"_s));
        // The taker's city and state go out as "Cidade" and "Estado", while the place of service
        // above keeps the code of the configured city, 9990001.
        EXPECT_TRUE(m.contains(u"<tc:Cidade>5002704</tc:Cidade><tc:Estado>MS</tc:Estado>"_s)) << m.toStdString();
        EXPECT_TRUE(m.contains(u"<tc:ValorPis>0.00</tc:ValorPis>"_s));
        // Item 01.07 is written as 107, without the dot and the leading zero.
        EXPECT_TRUE(m.contains(u"<tc:ItemListaServico>107</tc:ItemListaServico>"_s));
        EXPECT_FALSE(m.contains(u"<tc:CodigoPais>"_s));
        // The golden file describes the message with a registration, so the other case is left
        // out. The artifact keeps the signatures that the comparison removes.
        if (!k.inscricao.isEmpty()) {
            vx::test::compareWithGolden(kPasta + u"1.00-lote/pedido.xml"_s, vx::test::SemAssinaturas(m).toUtf8());
            vx::test::writeArtifact(u"nfse"_s, u"issnet-lote.xml"_s, m.toUtf8());
        }
    }
}

// Reads a batch query reply into the component's notes and checks how the request names the
// provider.
TEST(ISSNet, Version100QueriesNameTheProviderInCpfCnpjAndKeepARealAmpersand)
{
    NaCidade c(u"1.00"_s);
    c.servico.responder(u"ConsultarLoteRps"_s,
                               emVsd(u"ConsultarLoteRpsResposta"_s, u"servico_consultar_lote_rps_resposta.xsd"_s,
                                     u"<ListaNfse>"_s + kNota + u"</ListaNfse>"_s));
    // RPS 5 is loaded before the query, the same RPS that the returned note refers to.
    c.nota(u"5"_s);
    c.nfse.ConsultarLoteRps(u"IS3"_s);
    const TNFSeConsultaLoteRpsResponse &r = c.nfse.WebService().ConsultaLoteRps;
    EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
    // At least one note is required before item 0 is read; that item must then carry the returned
    // number 81.
    ASSERT_GE(c.nfse.NotasFiscais().Count(), 1);
    EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"81"_s);
    // The description must hold a single real "&", neither "&amp;" nor a cut text.
    EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Servico.Discriminacao, u"Peças & serviço"_s);
    ASSERT_EQ(c.servico.chamadas.size(), 1);
    const QString m = c.mensagem(0);
    // The registration comes directly after the wrapped CNPJ, so the order is checked along with
    // the content.
    EXPECT_TRUE(m.contains(u"<tc:CpfCnpj><tc:Cnpj>11222333000181</tc:Cnpj></tc:CpfCnpj><tc:InscricaoMunicipal>"_s))
        << m.toStdString();
    EXPECT_EQ(c.servico.chamadas.first().acao, kServico + u"/ConsultarLoteRps"_s);
}

// Follows a cancellation to the wire and checks its unusual root, then shows that an incomplete
// one never gets there.
TEST(ISSNet, Version100CancellationIsRootedAtP1AfterSigning)
{
    NaCidade c(u"1.00"_s);
    c.servico.responder(u"CancelarNfse"_s,
                               emVsd(u"CancelarNfseResposta"_s, u"servico_cancelar_nfse_envio.xsd"_s,
                                     u"<Cancelamento><Confirmacao><DataHoraCancelamento>2026-12-30T11:00:00"
                                     u"</DataHoraCancelamento></Confirmacao></Cancelamento>"_s));
    TInfCancelamento p;
    p.NumeroNFSe = u"81"_s;
    p.CodCancelamento = u"2"_s;
    c.nfse.CancelarNFSe(p);
    const TNFSeCancelaNFSeResponse &k = c.nfse.WebService().CancelaNFSe;
    EXPECT_TRUE(k.Erros.isEmpty()) << erros(k).toStdString();
    ASSERT_EQ(c.servico.chamadas.size(), 1);
    const QString m = c.mensagem(0);
    // The root carries the prefix and the declarations that the provider class itself supplies,
    // while Pedido stays without a prefix and its content uses "tc".
    EXPECT_TRUE(m.contains(u"><p1:CancelarNfseEnvio"_s + TVIVoNFSeProviderISSNet::NameSpacesDoCancelamento() +
                           u"><Pedido><tc:InfPedidoCancelamento>"_s))
        << m.toStdString();
    // Exactly one declaration of the prefix: a repeated one on the same element would make the
    // message malformed.
    EXPECT_EQ(m.count(u"xmlns:p1="_s), 1);
    // Here the CNPJ stands directly after the note number, without the CpfCnpj wrapper that the
    // batch and the query use.
    EXPECT_TRUE(m.contains(u"<tc:Numero>81</tc:Numero><tc:Cnpj>11222333000181</tc:Cnpj>"_s)) << m.toStdString();
    EXPECT_TRUE(m.contains(u"SignatureValue"_s));
    EXPECT_EQ(c.servico.chamadas.first().acao, kServico + u"/CancelarNfse"_s);
    // Nothing is sent without the number or the code.
    TInfCancelamento sem;
    // The number is given but the code is not, which must yield X109.
    sem.NumeroNFSe = u"81"_s;
    c.nfse.CancelarNFSe(sem);
    // value(0) returns an empty entry when there are no errors, so a missing error fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(c.nfse.WebService().CancelaNFSe.Erros.value(0).Codigo, u"X109"_s);
    // Still one call, the complete cancellation from above.
    EXPECT_EQ(c.servico.chamadas.size(), 1);
}

// Compares the writer's default with two city switches, each changing one value only.
TEST(ISSNet, Version100WriterSwitchesByCityParameter)
{
    // By default a rate of 2 percent is divided by 100 and written as 0.0200, and item 01.07
    // becomes 107. NaoDividir100 writes 2.0000 and leaves the item alone; NaoFormatarItemServico
    // keeps 01.07 and leaves the rate alone.
    const struct
    {
        const char *nome;
        QString params, item, aliquota;
    } casos[] = {
        {"padrão", QString(), u"107"_s, u"0.0200"_s},
        {"NaoFormatarItemServico", u"NaoFormatarItemServico"_s, u"01.07"_s, u"0.0200"_s},
        {"NaoDividir100", u"NaoDividir100"_s, u"107"_s, u"2.0000"_s},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        NaCidade c(u"1.00"_s, k.params);
        // The XML is generated directly from the note, so no request is involved.
        const QString xml = c.nota(u"5"_s).GerarXML();
        EXPECT_TRUE(xml.contains(u"<tc:ItemListaServico>"_s + k.item + u"</tc:ItemListaServico>"_s)) << xml.toStdString();
        EXPECT_TRUE(xml.contains(u"<tc:Aliquota>"_s + k.aliquota + u"</tc:Aliquota>"_s)) << xml.toStdString();
    }
}

// In 2.04 the header and the message are nested as real XML, unlike the escaped text of 1.00.
TEST(ISSNet, Version204SendsHeaderAndMessageAsTheyAre)
{
    NaCidade c(u"2.04"_s);
    // The 2.04 reply sits directly in the Response element, with no Result element between, and in
    // the ABRASF namespace.
    c.servico.envoltorio = u"<%1Response xmlns=\"http://nfse.abrasf.org.br\">%2</%1Response>"_s;
    c.servico.responder(u"RecepcionarLoteRps"_s,
                               vx::test::MensagemEm(u"EnviarLoteRpsResposta"_s, u"http://www.abrasf.org.br/nfse.xsd"_s,
                                                    u"<NumeroLote>4</NumeroLote><DataRecebimento>2026-12-30T10:00:00"
                                                    u"</DataRecebimento><Protocolo>IS4</Protocolo>"_s));
    TNotaFiscal &n = c.nota(u"6"_s);
    // An NBS code is needed for the check further down that the description follows it.
    n.NFSe().Servico.CodigoNBS = u"123456789"_s;
    n.NFSe().Tomador.RazaoSocial = u"Cliente"_s;
    n.NFSe().Tomador.IdentificacaoTomador.CpfCnpj = u"52998224725"_s;
    c.nfse.Emitir(u"4"_s, TmodoEnvio::meLoteAssincrono, false);
    ASSERT_EQ(c.servico.chamadas.size(), 1);
    EXPECT_EQ(c.servico.chamadas.first().acao, u"http://nfse.abrasf.org.br/RecepcionarLoteRps"_s);
    const QString corpo = c.servico.chamadas.first().corpo;
    // Each captured part must begin with a literal "<", so escaped content would not match. The
    // dot also matches line breaks, which lets the XML span several lines. Group 1 is the header
    // and group 2 the message.
    static const QRegularExpression forma(u"<nfse:RecepcionarLoteRps><nfseCabecMsg>(<cabecalho.*)</nfseCabecMsg>"
                                          u"<nfseDadosMsg>(<EnviarLoteRpsEnvio.*)</nfseDadosMsg></nfse:RecepcionarLoteRps>"_s,
                                          QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = forma.match(corpo);
    ASSERT_TRUE(m.hasMatch()) << corpo.toStdString();
    const QString mensagem = m.captured(2);
    // The rate stays a percentage with two decimals here, 2.00, where 1.00 writes 0.0200 by
    // default.
    EXPECT_TRUE(mensagem.contains(u"<Aliquota>2.00</Aliquota>"_s)) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(u"<TomadorServico>"_s));
    // The description and the city after the NBS code, always written.
    EXPECT_TRUE(mensagem.contains(u"</CodigoNbs><Discriminacao>"_s)) << mensagem.toStdString();
    // The validator's output is compared with an empty string, so a schema error is printed in the
    // test result.
    EXPECT_EQ(vx::test::ValidarComXmllint(mensagem.toUtf8(), kSchema204).toStdString(), "");
    const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
    EXPECT_TRUE(e.Erros.isEmpty()) << erros(e).toStdString();
    EXPECT_EQ(e.Protocolo, u"IS4"_s);
}

// Each case has to end in exactly one error and no request, which also fixes the order in which
// the checks run.
TEST(ISSNet, Version204LinkQueryChecksStopBeforeTheWire)
{
    // The first two cases have no criterion either, yet only the issuer's error is expected, so
    // the issuer is checked first. Likewise "RPS sem série" also lacks the type but reports X103
    // alone: the series comes before the type.
    const struct
    {
        const char *nome;
        std::function<void(TConfiguracoesNFSe &, TInfConsultaLinkNFSe &)> montar;
        QString codigo;
    } casos[] = {
        {"sem CNPJ", [](TConfiguracoesNFSe &c, TInfConsultaLinkNFSe &) { c.Geral().Emitente.CNPJ.clear(); }, u"X130"_s},
        {"sem inscrição", [](TConfiguracoesNFSe &c, TInfConsultaLinkNFSe &) { c.Geral().Emitente.InscMun.clear(); }, u"X129"_s},
        {"sem critério", [](TConfiguracoesNFSe &, TInfConsultaLinkNFSe &) {}, u"X108"_s},
        {"RPS sem série", [](TConfiguracoesNFSe &, TInfConsultaLinkNFSe &i) { i.NumeroRps = 5; }, u"X103"_s},
        {"RPS sem tipo",
         [](TConfiguracoesNFSe &, TInfConsultaLinkNFSe &i) {
             i.NumeroRps = 5;
             i.SerieRps = u"A"_s;
         },
         u"X104"_s},
        {"sem página",
         [](TConfiguracoesNFSe &, TInfConsultaLinkNFSe &i) {
             i.NumeroNFSe = u"81"_s;
             // The criterion is complete in this case, leaving the page number 0 as the only thing
             // to refuse.
             i.Pagina = 0;
         },
         u"X132"_s},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        NaCidade c(u"2.04"_s);
        ASSERT_NE(dynamic_cast<TVIVoNFSeProviderISSNet204 *>(c.nfse.Provider()), nullptr);
        TInfConsultaLinkNFSe i;
        // A valid page is set before the case makes its change, so X132 appears only where the
        // case resets it.
        i.Pagina = 1;
        k.montar(c.nfse.Configuracoes(), i);
        c.nfse.ConsultarLinkNFSe(i);
        const TNFSeConsultaLinkNFSeResponse &r = c.nfse.WebService().ConsultaLinkNFSe;
        ASSERT_EQ(r.Erros.size(), 1) << erros(r).toStdString();
        EXPECT_EQ(r.Erros.first().Codigo, k.codigo);
        EXPECT_FALSE(r.Erros.first().Descricao.isEmpty());
        // The errors must come from checks made before sending, not from a reply.
        EXPECT_TRUE(c.servico.chamadas.isEmpty());
    }
}

// Tests the criterion alone, as a static function that returns XML text, without a component or a
// service.
TEST(ISSNet, Version204LinkQueryCriterion)
{
    // Today is passed in as a fixed date, so the current month case gives the same result whenever
    // the test runs.
    const QDate hoje(2026, 12, 30);
    const struct
    {
        const char *nome;
        std::function<void(TInfConsultaLinkNFSe &)> montar;
        QString esperado;
    } casos[] = {
        {"número da nota e do RPS",
         [](TInfConsultaLinkNFSe &i) {
             // With both numbers set the note number wins and the RPS is left out.
             i.NumeroNFSe = u"81"_s;
             i.NumeroRps = 5;
         },
         u"<NumeroNfse>81</NumeroNfse>"_s},
        {"RPS",
         [](TInfConsultaLinkNFSe &i) {
             // Number, series and type together form the RPS criterion; the checks before sending
             // refuse one without a series or a type.
             i.NumeroRps = 5;
             i.SerieRps = u"A"_s;
             i.TipoRps = u"1"_s;
         },
         u"<IdentificacaoRps><Numero>5</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps>"_s},
        {"dia de emissão", [](TInfConsultaLinkNFSe &i) { i.DtEmissao = QDateTime(QDate(2026, 12, 2), QTime(9, 0)); },
         u"<PeriodoEmissao><DataInicial>2026-12-02</DataInicial><DataFinal>2026-12-02</DataFinal></PeriodoEmissao>"_s},
        {"competência do mês corrente", [](TInfConsultaLinkNFSe &i) { i.Competencia = QDateTime(QDate(2026, 12, 1), QTime()); },
         u"<PeriodoCompetencia><DataInicial>2026-12-01</DataInicial><DataFinal>2026-12-30</DataFinal></PeriodoCompetencia>"_s},
        {"competência passada", [](TInfConsultaLinkNFSe &i) { i.Competencia = QDateTime(QDate(2026, 2, 10), QTime()); },
         u"<PeriodoCompetencia><DataInicial>2026-02-01</DataInicial><DataFinal>2026-02-28</DataFinal></PeriodoCompetencia>"_s},
    };
    // Dates become periods. An issue date of 2 December at 9:00 gives that day as both start and
    // end. A competence in the current month ends today, 30 December, not on the 31st. A past one
    // covers its whole month: 10 February 2026 gives the 1st to the 28th.
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        TInfConsultaLinkNFSe i;
        k.montar(i);
        EXPECT_EQ(TVIVoNFSeProviderISSNet204::CriterioDoLink(i, hoje), k.esperado);
    }
}

// The reply lists two links, the first with an empty address, and both must be kept.
TEST(ISSNet, Version204LinkQueryReadsEveryLink)
{
    NaCidade c(u"2.04"_s);
    c.servico.envoltorio = u"<%1Response xmlns=\"http://nfse.abrasf.org.br\">%2</%1Response>"_s;
    // The stand-in escapes the reply: the system's own carrier is the text.
    c.servico.responder(
        u"ConsultarUrlNfse"_s,
        vx::test::MensagemEm(u"ConsultarUrlNfseResposta"_s, u"http://www.abrasf.org.br/nfse.xsd"_s,
                             u"<ListaLinks><Links><IdentificacaoNfse><Numero>81</Numero></IdentificacaoNfse>"
                             u"<IdentificacaoRps><Numero>5</Numero><Serie>A</Serie></IdentificacaoRps>"
                             u"<UrlVisualizacaoNfse></UrlVisualizacaoNfse></Links><Links><IdentificacaoNfse><Numero>82"
                             u"</Numero></IdentificacaoNfse><IdentificacaoRps><Numero>6</Numero><Serie>A</Serie>"
                             u"</IdentificacaoRps><UrlVisualizacaoNfse>https://nfse.example/v?n=82&amp;c=9"
                             u"</UrlVisualizacaoNfse></Links></ListaLinks>"_s));
    TInfConsultaLinkNFSe i;
    i.NumeroNFSe = u"81"_s;
    // The RPS number is set as well, to show that the request leaves it out when a note number is
    // present.
    i.NumeroRps = 5;
    i.Pagina = 1;
    c.nfse.ConsultarLinkNFSe(i);
    const TNFSeConsultaLinkNFSeResponse &r = c.nfse.WebService().ConsultaLinkNFSe;
    ASSERT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
    // The list size is asserted before an entry is read from it.
    ASSERT_EQ(r.Resumos.size(), 2);
    EXPECT_EQ(r.Resumos.at(0).NumeroNota, u"81"_s);
    // The fields of the response itself end up with the last link read, note 82 and RPS 6,
    // although the query asked for note 81. Code that needs every link has to go through Resumos.
    EXPECT_EQ(r.NumeroNota, u"82"_s);
    EXPECT_EQ(r.NumeroRps, u"6"_s);
    // The address holds "&amp;" in the reply and has to come back with a plain "&", or the link
    // would not work.
    EXPECT_EQ(r.Link, u"https://nfse.example/v?n=82&c=9"_s);
    ASSERT_EQ(c.servico.chamadas.size(), 1);
    EXPECT_EQ(c.servico.chamadas.first().acao, u"http://nfse.abrasf.org.br/ConsultarUrlNfse"_s);
    const QString &corpo = c.servico.chamadas.first().corpo;
    // Only the NFS-e number goes; the query is signed.
    EXPECT_TRUE(corpo.contains(u"<Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>12345"
                               u"</InscricaoMunicipal></Prestador><NumeroNfse>81</NumeroNfse><Pagina>1</Pagina>"_s))
        << corpo.toStdString();
    EXPECT_FALSE(corpo.contains(u"<IdentificacaoRps>"_s));
    EXPECT_TRUE(corpo.contains(u"SignatureValue"_s));
}

// Checks which city code identifies the note in a cancellation for each environment.
TEST(ISSNet, Version204CancellationNamesTheTestCityInHomologation)
{
    // In homologation the code is 5002704 in place of the configured city's own 9990001, which is
    // used in production.
    const struct
    {
        const char *nome;
        vx::dfe::TVIVoTipoAmbiente ambiente;
        QString cidade;
    } casos[] = {
        {"homologação", vx::dfe::TVIVoTipoAmbiente::taHomologacao, u"5002704"_s},
        {"produção", vx::dfe::TVIVoTipoAmbiente::taProducao, u"9990001"_s},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        NaCidade c(u"2.04"_s);
        // The environment is changed after the city is prepared, so the provider has to look at it
        // when it builds the message.
        c.nfse.Configuracoes().WebServices().Ambiente = k.ambiente;
        c.servico.envoltorio = u"<%1Response xmlns=\"http://nfse.abrasf.org.br\">%2</%1Response>"_s;
        TInfCancelamento p;
        p.NumeroNFSe = u"81"_s;
        p.CodCancelamento = u"2"_s;
        c.nfse.CancelarNFSe(p);
        // No reply is registered for this operation; only the request counts here, and the errors
        // of the response are not examined.
        ASSERT_EQ(c.servico.chamadas.size(), 1);
        const QString corpo = c.servico.chamadas.first().corpo;
        EXPECT_TRUE(corpo.contains(u"<CodigoMunicipio>"_s + k.cidade + u"</CodigoMunicipio></IdentificacaoNfse>"_s))
            << corpo.toStdString();
        EXPECT_TRUE(corpo.contains(u"SignatureValue"_s));
    }
}

// Covers when the writer includes the country of the service and when it writes a rate of zero.
TEST(ISSNet, Version204WriterSwitches)
{
    // The country appears only when the taker is abroad and the ISS is marked as export; either
    // condition alone is not enough. A zero rate appears only for a Simples Nacional issuer in a
    // city with TagAliquotaObrigSN.
    const struct
    {
        const char *nome;
        QString params;
        bool exterior, simples;
        TnfseExigibilidadeISS exigibilidade;
        bool paisDoServico, aliquota;
    } casos[] = {
        {"exterior, exportação", QString(), true, false, TnfseExigibilidadeISS::exiExportacao, true, false},
        {"exterior, isenção", QString(), true, false, TnfseExigibilidadeISS::exiIsencao, false, false},
        {"no país, exportação", QString(), false, false, TnfseExigibilidadeISS::exiExportacao, false, false},
        {"Simples com TagAliquotaObrigSN", u"TagAliquotaObrigSN"_s, false, true, TnfseExigibilidadeISS::exiExigivel, false, true},
        {"Simples sem o parâmetro", QString(), false, true, TnfseExigibilidadeISS::exiExigivel, false, false},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        NaCidade c(u"2.04"_s, k.params);
        TNotaFiscal &n = c.nota(u"6"_s);
        // The rate is zero in all cases, so writing it depends on the switch and not on its value.
        n.NFSe().Servico.Valores.Aliquota = Decimal();
        n.NFSe().Servico.ExigibilidadeISS = k.exigibilidade;
        // The country is set in every case too, which makes its absence the writer's decision and
        // not missing data.
        n.NFSe().Servico.CodigoPais = 1058;
        n.NFSe().OptanteSimplesNacional = k.simples ? TnfseSimNao::snSim : TnfseSimNao::snNao;
        // City code 9999999 marks the taker as being abroad.
        if (k.exterior)
            n.NFSe().Tomador.Endereco.CodigoMunicipio = u"9999999"_s;
        const QString xml = n.GerarXML();
        // The country is looked for together with the element after it, which ties the match to
        // the service block and not to a country in an address. Comparing with the expected flag
        // checks absence as well as presence.
        EXPECT_EQ(xml.contains(u"<CodigoPais>1058</CodigoPais><ExigibilidadeISS>"_s), k.paisDoServico) << xml.toStdString();
        EXPECT_EQ(xml.contains(u"<Aliquota>0.00</Aliquota>"_s), k.aliquota) << xml.toStdString();
    }
}
