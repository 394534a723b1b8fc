// Abaco (1.00, 1.01, 2.04) and WebISS (1.00, 2.02) against a stand-in on
// 127.0.0.1: each system's body, action and reply wrapping, its ids and
// writer switches, the 2.0x messages valid against the published schemas
// (xmllint), the batch signatures checked by xmlsec1 and a real "&" of a
// reply coming back as "&".
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/RegistroDeProvedores.h"
#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"
#include "fiscal/nfse/providers/Abaco/ProvedorAbaco.h"
#include "fiscal/nfse/providers/ProvedoresProprios.h"
#include "fiscal/nfse/providers/WebISS/ProvedorWebISS.h"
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
#include <QMutexLocker>
#include <QRegularExpression>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::nfse::test::erros;

namespace {

// The macro and the path after it are joined as adjacent literals at compile time, so each macro
// must expand to a string literal. The folder keeps its final slash because the golden names are
// appended to it directly.
const QString kPasta = QStringLiteral(VX_NFSE_PROVIDERS_DATA "/");
const QString kSchema202 = QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-2/2.02/nfse_v2_02.xsd");
const QString kSchema204 = QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-2/2.04/nfse_v2-04.xsd");
// Namespace of the 2.04 and 2.02 replies below. The WebISS 1.00 test uses a different one, without
// the ".xsd" ending, so the two must not be swapped.
const QString kAbrasf2 = u"http://www.abrasf.org.br/nfse.xsd"_s;

using Chamada = vx::test::ChamadaSoap;

struct NaCidade : vx::test::ComponenteComServico<vx::test::ServicoSoapDeTeste>
{
    NaCidade(const QString &sistema, const QString &versao, const QString &params = {})
    {
        RegistrarProvedoresProprios();
        vx::test::PrepararCidadeDoSistema(nfse, ssl, sistema, versao, params, servico.server.url(u"/ws"_s), u"PR"_s);
    }

    // Adds a test note with the given number and returns a reference to it, so a test can go on
    // changing fields before sending. The competence is set equal to the issue date.
    TNotaFiscal &nota(const QString &numero)
    {
        TNotaFiscal &n = vx::test::NotaABRASFv1DeTeste(nfse, numero);
        n.NFSe().Competencia = n.NFSe().DataEmissao;
        return n;
    }
    // The header and message of the first call, as the system reads them.
    void partes(const QString &cabecalho, const QString &dados, QString &c, QString &m) const
    {
        // value(0) gives an empty call when nothing was received, so the caller gets a failed
        // expectation, not an out-of-range access. Later calls are never read here; tests that
        // need them go to chamadas directly.
        const QString corpo = servico.chamadas.value(0).corpo;
        c = vx::test::TextoNoCorpo(corpo, cabecalho);
        m = vx::test::TextoNoCorpo(corpo, dados);
    }
};

QString em(const QString &raiz, const QString &ns, const QString &corpo) { return vx::test::MensagemEm(raiz, ns, corpo); }

// Inner part of a successful batch reply, without a root, so each test can wrap it in the root and
// namespace its version expects. AB12 is the protocol the tests then look for in the response.
const QString kRecebido = u"<NumeroLote>12</NumeroLote><DataRecebimento>2026-12-30T10:00:00</DataRecebimento>"
                          u"<Protocolo>AB12</Protocolo>"_s;

// One issued note, number 3001, for RPS 45. The "&amp;" is the escape of the inner document; the
// reply is escaped once more inside the envelope, so reading must undo both levels to reach "Pão &
// café". One level too few would leave "&amp;" in the text.
const QString kNota = u"<CompNfse><Nfse><InfNfse><Numero>3001</Numero><CodigoVerificacao>AB9</CodigoVerificacao>"
                      u"<DataEmissao>2026-12-30T10:00:00</DataEmissao><IdentificacaoRps><Numero>45</Numero>"
                      u"<Serie>UN</Serie><Tipo>1</Tipo></IdentificacaoRps><Servico><Discriminacao>Pão &amp; café"
                      u"</Discriminacao></Servico></InfNfse></Nfse></CompNfse>"_s;

} // namespace

TEST(Abaco, Version100BatchIdsHeaderAndAction)
{
    NaCidade c(u"Abaco"_s, u"1.00"_s);
    // The cast gives null for any other provider class, and ASSERT ends the test there, since the
    // checks below describe this provider alone.
    ASSERT_NE(dynamic_cast<TVIVoNFSeProviderAbaco *>(c.nfse.Provider()), nullptr);
    // %1 stands in both the opening and the closing tag so that they match, and %2 is where the
    // reply goes. The envelope has to be set before the call is made.
    c.servico.envoltorio = u"<e:%1Response xmlns:e=\"http://www.e-nfs.com.br\"><e:Outputxml>%2</e:Outputxml></e:%1Response>"_s;
    c.servico.responder(u"ARECEPCIONARLOTERPS.Execute"_s, em(u"EnviarLoteRpsResposta"_s, kNameSpaceAbaco, kRecebido));
    TNotaFiscal &n = c.nota(u"0045"_s);
    // The series is fixed because the RPS id is built from number and series: 0045 and UN give
    // "0045UN", with the leading zeros kept.
    n.NFSe().IdentificacaoRps.Serie = u"UN"_s;
    // The rate is given as a percentage: 5 is divided by 100 and written with four decimals, as
    // 0.0500.
    n.NFSe().Servico.Valores.Aliquota = *Decimal::parse(u"5"_s);
    c.nfse.Emitir(u"12"_s, TmodoEnvio::meLoteAssincrono, false);
    const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
    ASSERT_TRUE(e.Erros.isEmpty()) << erros(e).toStdString();
    EXPECT_EQ(e.Protocolo, u"AB12"_s);
    ASSERT_EQ(c.servico.chamadas.size(), 1);
    // The namespace and "action/" are joined with no slash between them. The comparison is exact,
    // so adding one would fail here.
    EXPECT_EQ(c.servico.chamadas.first().acao, u"http://www.e-nfs.com.braction/ARECEPCIONARLOTERPS.Execute"_s);
    EXPECT_TRUE(c.servico.chamadas.first().corpo.contains(u"<e:RecepcionarLoteRPS.Execute"_s));
    QString cabecalho, mensagem;
    c.partes(u"e:Nfsecabecmsg"_s, u"e:Nfsedadosmsg"_s, cabecalho, mensagem);
    EXPECT_TRUE(cabecalho.contains(u"versao=\"201001\""_s)) << cabecalho.toStdString();
    EXPECT_TRUE(cabecalho.contains(u"V2010"_s)) << cabecalho.toStdString();
    EXPECT_TRUE(cabecalho.contains(kNameSpaceAbaco)) << cabecalho.toStdString();
    EXPECT_TRUE(mensagem.startsWith(u"<EnviarLoteRpsEnvio xmlns=\""_s + kNameSpaceAbaco + u"\">"_s)) << mensagem.toStdString();
    // The batch id is the letter L followed by the batch number passed to Emitir, here 12.
    EXPECT_TRUE(mensagem.contains(u"<LoteRps id=\"L12\""_s)) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(u"<InfRps id=\"0045UN\">"_s)) << mensagem.toStdString();
    // Rate as a fraction; item without format and leading zero; no taker country.
    EXPECT_TRUE(mensagem.contains(u"<Aliquota>0.0500</Aliquota>"_s)) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(u"<ItemListaServico>107</ItemListaServico>"_s)) << mensagem.toStdString();
    // The checker returns a text that is empty on success, so comparing it with "" prints the
    // reason when it fails.
    EXPECT_EQ(vx::test::VerificarAssinaturaPorPosicao(mensagem.toUtf8(), 1, {}).toStdString(), "");
    // The signatures were checked just above and are taken out here, so the golden file covers
    // only the rest of the message. The artifact written next keeps them.
    vx::test::compareWithGolden(kPasta + u"Abaco/1.00-lote/pedido.xml"_s, vx::test::SemAssinaturas(mensagem).toUtf8());
    vx::test::writeArtifact(u"nfse"_s, u"abaco-lote.xml"_s, mensagem.toUtf8());
}

TEST(Abaco, CityParameterKeepsTheRateWhole)
{
    // Same rate of 5 as in the batch test, but with this parameter the division by 100 is skipped
    // and 5.0000 is written. The XML is generated directly, so no reply has to be prepared.
    NaCidade c(u"Abaco"_s, u"1.00"_s, u"NaoDividir100"_s);
    TNotaFiscal &n = c.nota(u"1"_s);
    n.NFSe().Servico.Valores.Aliquota = *Decimal::parse(u"5"_s);
    const QString xml = n.GerarXML();
    EXPECT_TRUE(xml.contains(u"<Aliquota>5.0000</Aliquota>"_s)) << xml.toStdString();
}

TEST(Abaco, Version101SendsNoNamespaceButTheEnvelopeAndHeaderKeepAbacos)
{
    NaCidade c(u"Abaco"_s, u"1.01"_s);
    ASSERT_NE(dynamic_cast<TVIVoNFSeProviderAbaco101 *>(c.nfse.Provider()), nullptr);
    c.servico.envoltorio = u"<e:%1Response xmlns:e=\"http://www.e-nfs.com.br\"><e:Outputxml>%2</e:Outputxml></e:%1Response>"_s;
    c.servico.responder(u"ACONSULTARLOTERPS.Execute"_s,
                               u"<ConsultarLoteRpsResposta><ListaNfse>"_s + kNota + u"</ListaNfse></ConsultarLoteRpsResposta>"_s);
    c.nota(u"45"_s);
    c.nfse.ConsultarLoteRps(u"AB12"_s);
    const TNFSeConsultaLoteRpsResponse &r = c.nfse.WebService().ConsultaLoteRps;
    EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
    // A real "&" of the escaped reply comes back as "&".
    ASSERT_GE(c.nfse.NotasFiscais().Count(), 1);
    // The note added by nota() is already in the list before the query, so the count alone does
    // not show that the reply was read. The number 3001 does, as it occurs only in kNota.
    EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"3001"_s);
    EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Servico.Discriminacao, u"Pão & café"_s);
    ASSERT_EQ(c.servico.chamadas.size(), 1);
    EXPECT_TRUE(c.servico.chamadas.first().corpo.contains(u"xmlns:e=\"http://www.e-nfs.com.br\""_s));
    QString cabecalho, mensagem;
    c.partes(u"e:Nfsecabecmsg"_s, u"e:Nfsedadosmsg"_s, cabecalho, mensagem);
    EXPECT_TRUE(cabecalho.contains(kNameSpaceAbaco)) << cabecalho.toStdString();
    EXPECT_TRUE(mensagem.startsWith(u"<ConsultarLoteRpsEnvio>"_s)) << mensagem.toStdString();
    // Any xmlns in the message fails this, not just one on the root. The header is checked apart,
    // since it does carry the namespace.
    EXPECT_FALSE(mensagem.contains(u"xmlns"_s)) << mensagem.toStdString();
}

TEST(Abaco, Version204WritesTomadorServicoAndValidates)
{
    NaCidade c(u"Abaco"_s, u"2.04"_s);
    c.servico.envoltorio = u"<e:%1Response xmlns:e=\"http://www.e-nfs.com.br\"><e:Outputxml>%2</e:Outputxml></e:%1Response>"_s;
    c.servico.responder(u"AA24_RECEPCIONARLOTERPS.Execute"_s, em(u"EnviarLoteRpsResposta"_s, kAbrasf2, kRecebido));
    TNotaFiscal &n = c.nota(u"7"_s);
    n.NFSe().Tomador.RazaoSocial = u"Cliente de Curitiba"_s;
    n.NFSe().Tomador.IdentificacaoTomador.CpfCnpj = u"11222333000181"_s;
    n.NFSe().Tomador.Endereco.Endereco = u"Rua das Flores"_s;
    n.NFSe().Tomador.Endereco.Numero = u"10"_s;
    n.NFSe().Tomador.Endereco.Bairro = u"Centro"_s;
    n.NFSe().Tomador.Endereco.CodigoMunicipio = u"4106902"_s;
    n.NFSe().Tomador.Endereco.UF = u"PR"_s;
    n.NFSe().Tomador.Endereco.CEP = u"80020000"_s;
    // The country is filled in on purpose: the later check that CodigoPais is missing then shows
    // that the writer leaves it out, not that there was nothing to write.
    n.NFSe().Tomador.Endereco.CodigoPais = 1058;
    c.nfse.Emitir(u"12"_s, TmodoEnvio::meLoteAssincrono, false);
    const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
    ASSERT_TRUE(e.Erros.isEmpty()) << erros(e).toStdString();
    EXPECT_EQ(e.Protocolo, u"AB12"_s);
    ASSERT_EQ(c.servico.chamadas.size(), 1);
    EXPECT_EQ(c.servico.chamadas.first().acao, u"http://www.e-nfs.com.braction/AA24_RECEPCIONARLOTERPS.Execute"_s);
    QString cabecalho, mensagem;
    c.partes(u"e:Nfsecabecmsg"_s, u"e:Nfsedadosmsg"_s, cabecalho, mensagem);
    EXPECT_TRUE(mensagem.contains(u"<TomadorServico>"_s)) << mensagem.toStdString();
    EXPECT_FALSE(mensagem.contains(u"<CodigoPais>"_s)) << mensagem.toStdString();
    EXPECT_TRUE(cabecalho.contains(u"versao=\"201001\""_s)) << cabecalho.toStdString();
    EXPECT_EQ(vx::test::ValidarComXmllint(mensagem.toUtf8(), kSchema204).toStdString(), "");
    // A synchronous batch is not offered.
    c.nfse.NotasFiscais().Clear();
    // The list was cleared first so that only note 8 would be in the second batch. The reference n
    // belongs to the cleared list and is not used from here on.
    c.nota(u"8"_s);
    c.nfse.Emitir(u"13"_s, TmodoEnvio::meLoteSincrono, false);
    EXPECT_FALSE(c.nfse.WebService().Emite.Erros.isEmpty());
    // Still the one call of the first batch: the refusal happens in the component, before anything
    // is sent.
    EXPECT_EQ(c.servico.chamadas.size(), 1);
}

TEST(WebISS, Version100CarriesEscapedHeaderAndMessageInTheNetNamespace)
{
    NaCidade c(u"WebISS"_s, u"1.00"_s);
    // Here the reply elements take the service namespace as the default one, with no prefix,
    // unlike the prefixed Abaco envelope.
    c.servico.envoltorio = u"<%1Response xmlns=\"http://tempuri.org/\"><%1Result>%2</%1Result></%1Response>"_s;
    c.servico.responder(u"RecepcionarLoteRps"_s,
                               em(u"EnviarLoteRpsResposta"_s, u"http://www.abrasf.org.br/nfse"_s, kRecebido));
    TNotaFiscal &n = c.nota(u"5"_s);
    // Set to zero explicitly, to exercise the case where a writer could drop the element as empty.
    n.NFSe().Servico.Valores.Aliquota = Decimal();
    c.nfse.Emitir(u"12"_s, TmodoEnvio::meLoteAssincrono, false);
    const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
    ASSERT_TRUE(e.Erros.isEmpty()) << erros(e).toStdString();
    EXPECT_EQ(e.Protocolo, u"AB12"_s);
    ASSERT_EQ(c.servico.chamadas.size(), 1);
    EXPECT_EQ(c.servico.chamadas.first().acao, u"http://tempuri.org/INfseServices/RecepcionarLoteRps"_s);
    // cabec must follow the operation element at once and without a prefix, so it inherits the
    // default namespace declared there.
    EXPECT_TRUE(c.servico.chamadas.first().corpo.contains(u"<RecepcionarLoteRps xmlns=\"http://tempuri.org/\"><cabec>"_s));
    QString cabecalho, mensagem;
    c.partes(u"cabec"_s, u"msg"_s, cabecalho, mensagem);
    EXPECT_TRUE(cabecalho.contains(u"http://www.abrasf.org.br/nfse"_s)) << cabecalho.toStdString();
    EXPECT_TRUE(mensagem.startsWith(u"<EnviarLoteRpsEnvio xmlns=\"http://www.abrasf.org.br/nfse\">"_s));
    // A rate of zero is still written.
    EXPECT_TRUE(mensagem.contains(u"<Aliquota>0.0000</Aliquota>"_s)) << mensagem.toStdString();
    // Unlike the Abaco check, which passes an empty list, this one names LoteRps as well.
    EXPECT_EQ(vx::test::VerificarAssinaturaPorPosicao(mensagem.toUtf8(), 1, {u"LoteRps"_s}).toStdString(), "");
    vx::test::compareWithGolden(kPasta + u"WebISS/1.00-lote/pedido.xml"_s, vx::test::SemAssinaturas(mensagem).toUtf8());
}

TEST(WebISS, Version202SendsInCdataQueriesEscapedAndClosesWithIbsCbs)
{
    // Both cases run the same steps and differ only in whether the CST is set on the note. An
    // ASSERT that fails in the first case leaves the whole test, so the second is then not run.
    const struct
    {
        const char *nome;
        bool cst;
    } casos[] = {{"sem IBS/CBS", false}, {"só a situação do IBS/CBS", true}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        NaCidade c(u"WebISS"_s, u"2.02"_s);
        ASSERT_NE(dynamic_cast<TVIVoNFSeProviderWebISS202 *>(c.nfse.Provider()), nullptr);
        c.servico.envoltorio = u"<ns2:%1Response xmlns:ns2=\"http://nfse.abrasf.org.br\"><outputXML>%2</outputXML></ns2:%1Response>"_s;
        c.servico.responder(u"RecepcionarLoteRps"_s, em(u"EnviarLoteRpsResposta"_s, kAbrasf2, kRecebido));
        // The query gets an empty but well-formed answer, because the test looks only at how the
        // request is sent.
        c.servico.responder(u"ConsultarNfsePorRps"_s, em(u"ConsultarNfseRpsResposta"_s, kAbrasf2, QString()));
        TNotaFiscal &n = c.nota(u"9"_s);
        n.NFSe().OptanteSimplesNacional = TnfseSimNao::snSim;
        n.NFSe().Servico.Valores.Aliquota = Decimal();
        if (k.cst)
            n.NFSe().IBSCBS.valores.trib.gIBSCBS.CST = vx::dfe::TCSTIBSCBS::cst000;
        c.nfse.Emitir(u"12"_s, TmodoEnvio::meLoteAssincrono, false);
        const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
        ASSERT_TRUE(e.Erros.isEmpty()) << erros(e).toStdString();
        ASSERT_EQ(c.servico.chamadas.size(), 1);
        const Chamada envio = c.servico.chamadas.first();
        EXPECT_EQ(envio.acao, u"http://nfse.abrasf.org.br/RecepcionarLoteRps"_s);
        // The "<" right after the CDATA opening shows that the header goes in raw, not escaped.
        EXPECT_TRUE(envio.corpo.contains(u"<nfseCabecMsg><![CDATA[<"_s)) << envio.corpo.toStdString();
        EXPECT_TRUE(envio.corpo.contains(u"<nfseDadosMsg><![CDATA[<EnviarLoteRpsEnvio"_s));
        QString cabecalho, mensagem;
        c.partes(u"nfseCabecMsg"_s, u"nfseDadosMsg"_s, cabecalho, mensagem);
        // A Simples Nacional provider writes the rate, zero included.
        EXPECT_TRUE(mensagem.contains(u"<Aliquota>"_s)) << mensagem.toStdString();
        // With the CST set, the group must be the last child, right before the closing tag of the
        // declaration. Without it, that sequence must not appear. One comparison with k.cst covers
        // both.
        EXPECT_EQ(mensagem.contains(u"</IBSCBS></InfDeclaracaoPrestacaoServico>"_s), k.cst) << mensagem.toStdString();
        // Only the message without the group is held against the 2.02 schema.
        if (!k.cst) {
            EXPECT_EQ(vx::test::ValidarComXmllint(mensagem.toUtf8(), kSchema202).toStdString(), "");
        }
        // Read back, the group is the note's.
        TNotaFiscal &lida = c.nfse.NotasFiscais().New();
        ASSERT_TRUE(lida.LerXML(c.nfse.NotasFiscais().Items(0).XmlRps));
        EXPECT_EQ(lida.NFSe().IBSCBS.valores.trib.gIBSCBS.CST,
                  k.cst ? vx::dfe::TCSTIBSCBS::cst000 : vx::dfe::TCSTIBSCBS::cstNenhum);

        c.nfse.ConsultarNFSeporRps(u"9"_s, u"A"_s, u"1"_s);
        // Only the number of calls is asserted, and the response errors are printed if the query
        // never left. Sending the batch was call one, so the query is at index 1.
        ASSERT_EQ(c.servico.chamadas.size(), 2) << erros(c.nfse.WebService().ConsultaNFSeporRps).toStdString();
        EXPECT_EQ(c.servico.chamadas.at(1).acao, u"http://nfse.abrasf.org.br/ConsultarNfsePorRps"_s);
        // The query's message is escaped as "&lt;", while the batch above went in CDATA. Both
        // forms belong to this provider, so a change to one must leave the other as it is.
        EXPECT_TRUE(c.servico.chamadas.at(1).corpo.contains(u"<nfseDadosMsg>&lt;ConsultarNfseRpsEnvio"_s))
            << c.servico.chamadas.at(1).corpo.toStdString();
    }
}
