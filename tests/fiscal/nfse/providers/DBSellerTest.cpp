// DBSeller 1.00 and Contass against a stand-in on 127.0.0.1: every message
// in CDATA inside "xml" under the operation element of the namespace made of
// the URL's scheme, host and port and the environment, with no action;
// every message valid against the published 1.00 schema (xmllint), the
// batch's signature checked by xmlsec1; the web-service error read as an
// error, with or without its text; Contass's requests equal DBSeller's.
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/DBSeller/ProvedorDBSeller.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/AbrasfStandIn.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include "tests/fiscal/nfse/MensagensDeTeste.h"
#include "tests/fiscal/nfse/providers/ComponenteComServico.h"
#include "tests/fiscal/nfse/providers/MembroABRASFv1DeTeste.h"

#include "tests/fiscal/nfse/providers/ServicoQueConfere.h"

#include <gtest/gtest.h>

#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::nfse::test::erros;

namespace {

const QString kPasta = QStringLiteral(VX_NFSE_PROVIDERS_DATA "/DBSeller/");
const QString kSchema = QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-1/1.00/nfse.xsd");
const QString kAbrasf = u"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd"_s;

// The base receives the handler and provides the server, the canned replies and the lists of
// operations and failures. Failures are only recorded, and percorrer checks them at the end of its
// round.
struct Servico : vx::test::ServicoQueConfere
{
    // Last segment of the namespace the handler expects. It is initialised after the base, which
    // already holds the lambda, so it may be read only when a request arrives.
    QString ambiente = u"homologacao"_s;

    Servico()
        : ServicoQueConfere([this](const vx::test::StandInRequest &r) {
            const QString corpo = QString::fromUtf8(r.body);
            // A missing header and one holding just a pair of quotes both count as no action,
            // since the quotes are stripped before the test.
            if (!r.header("SOAPAction").replace('"', "").isEmpty())
                falhas << u"ação não vazia"_s;
            const QString ns = server.url(QString()).section(u'/', 0, 2) + u"/webservice/index/"_s + ambiente;
            if (!corpo.contains(u"xmlns:e=\""_s + ns + u'"'))
                falhas << u"namespace: "_s + corpo.left(300);
            // Matches the raw body because an XML reader would return the same text for CDATA and
            // for escaped content, and this test must tell them apart. The back-reference requires
            // the closing tag to repeat the operation's name, and the dot option lets the message
            // span lines.
            static const QRegularExpression op(u"<e:(\\w+)><xml><!\\[CDATA\\[(.*)\\]\\]></xml></e:\\1>"_s,
                                               QRegularExpression::DotMatchesEverythingOption);
            const QRegularExpressionMatch m = lerOperacao(op, corpo);
            const QString nome = m.captured(1), mensagem = m.captured(2);
            if (const QString e = vx::test::ValidarComXmllint(mensagem.toUtf8(), kSchema); !e.isEmpty())
                falhas << nome + u": "_s + e;
            // Only the batch has its signature checked; the other operations, the cancellation
            // included, are held to the schema alone.
            if (nome == u"RecepcionarLoteRps"_s) {
                if (!mensagem.contains(u"SignatureValue"_s))
                    falhas << u"lote sem assinatura"_s;
                else if (const QString e = vx::test::VerificarComXmlsec1(mensagem.toUtf8(), {}); !e.isEmpty())
                    falhas << u"assinatura: "_s + e;
            }
            // An operation with no canned reply gets an empty "return", so a test must fill
            // respostas before it calls the component.
            return (u"<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
                      u"<ns1:"_s + nome + u"Response xmlns:ns1=\""_s + ns + u"\"><return>"_s +
                      respostas.value(nome).toHtmlEscaped() + u"</return></ns1:"_s + nome +
                      u"Response></SOAP-ENV:Body></SOAP-ENV:Envelope>"_s)
                         .toUtf8();
        })
    {
    }
};

// One city served by either system. The registry's Contass line names DBSeller's class in its last
// field, and that is the only class registered here, so both systems end up with a
// TVIVoNFSeProviderDBSeller.
struct NaCidade : vx::test::ComponenteComServico<Servico>
{
    RegistroDeProvedores registro;

    explicit NaCidade(const QString &sistema, const QString &caminho = u"/webservice/index/homologacao"_s)
        : registro(RegistroDeProvedores::DoTexto(
              u"DBSeller;1.00;*;TVIVoNFSeProviderDBSeller;abrasf1;\n"
              u"Contass;*;*;TVIVoNFSeProviderContass;abrasf1;TVIVoNFSeProviderDBSeller\n"_s))
    {
        TVIVoNFSeProviderDBSeller::Registrar();
        vx::test::PrepararCidadeABRASFv1(nfse, ssl, registro, sistema, u"RS"_s, servico.server.url(caminho),
                                         u"[Geral]\n"_s);
    }
    ~NaCidade() { FabricaDeProvedores::Remover(u"TVIVoNFSeProviderDBSeller"_s); }

    TNotaFiscal &nota(const QString &numero) { return vx::test::NotaABRASFv1DeTeste(nfse, numero); }
};

// Removes the signature, whose value depends on the key, so that comparisons rest on the content
// of the message.
QString semAssinatura(const QString &xml) { return vx::test::SemAssinaturas(xml); }

QString em(const QString &raiz, const QString &corpo) { return vx::test::MensagemEm(raiz, kAbrasf, corpo); }

// Number 1001 and RPS 31, series A, type 1 have to agree with what percorrer sends and expects;
// changing one side alone breaks its checks.
const QString kNota = u"<CompNfse><Nfse><InfNfse><Numero>1001</Numero><CodigoVerificacao>DB12</CodigoVerificacao>"
                      u"<DataEmissao>2026-12-30T10:00:00</DataEmissao><IdentificacaoRps><Numero>31</Numero>"
                      u"<Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps></InfNfse></Nfse></CompNfse>"_s;

// Every operation of one system; the requests as sent, signatures aside.
QStringList percorrer(NaCidade &c)
{
    auto &r = c.servico.respostas;
    // The replies go in before the first call, with D9 as the protocol that the later queries pass
    // on.
    r.insert(vx::test::RespostasDaRodadaABRASFv1(kAbrasf, u"D9"_s, kNota));
    c.nota(u"31"_s);
    QStringList pedidos;
    c.nfse.Emitir(u"9"_s, TmodoEnvio::meLoteAssincrono, false);
    const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
    EXPECT_TRUE(e.Erros.isEmpty()) << erros(e).toStdString();
    EXPECT_EQ(e.Protocolo, u"D9"_s);
    pedidos << semAssinatura(e.ArquivoEnvio);
    c.nfse.ConsultarSituacao(u"D9"_s);
    EXPECT_EQ(c.nfse.WebService().ConsultaSituacao.Situacao, u"4"_s);
    pedidos << c.nfse.WebService().ConsultaSituacao.ArquivoEnvio;
    c.nfse.ConsultarLoteRps(u"D9"_s);
    // The note was added with only its RPS number; 1001 comes from the batch query's reply.
    EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"1001"_s);
    pedidos << c.nfse.WebService().ConsultaLoteRps.ArquivoEnvio;
    c.nfse.ConsultarNFSeporRps(u"31"_s, u"A"_s, u"1"_s);
    EXPECT_EQ(c.nfse.WebService().ConsultaNFSeporRps.NumeroNota, u"1001"_s);
    pedidos << c.nfse.WebService().ConsultaNFSeporRps.ArquivoEnvio;
    c.nfse.ConsultarNFSePorNumero(u"1001"_s);
    EXPECT_TRUE(c.nfse.WebService().ConsultaNFSe.Erros.isEmpty()) << erros(c.nfse.WebService().ConsultaNFSe).toStdString();
    pedidos << c.nfse.WebService().ConsultaNFSe.ArquivoEnvio;
    const TNFSeCancelaNFSeResponse &k = vx::test::CancelarNota1001ABRASFv1(c.nfse);
    pedidos << semAssinatura(k.ArquivoEnvio);
    // Compares the complete list in order, so an extra automatic query, a missing call or a
    // changed sequence fails as well.
    EXPECT_EQ(c.servico.operacoes, (QStringList{u"RecepcionarLoteRps"_s, u"ConsultarSituacaoLoteRps"_s,
                                                u"ConsultarLoteRps"_s, u"ConsultarNfsePorRps"_s, u"ConsultarNfse"_s,
                                                u"CancelarNfse"_s}));
    EXPECT_TRUE(c.servico.falhas.isEmpty()) << c.servico.falhas.join(u'\n').toStdString();
    return pedidos;
}

} // namespace

TEST(DBSeller, EveryOperationValidatesAndContassSendsTheSameRequests)
{
    // The ?wsdl suffix must not reach the namespace, which the handler builds without it; Contass
    // below uses an unrelated path for the same reason.
    NaCidade db(u"DBSeller"_s, u"/webservice/index/homologacao?wsdl"_s);
    ASSERT_NE(dynamic_cast<TVIVoNFSeProviderDBSeller *>(db.nfse.Provider()), nullptr);
    const QStringList deDBSeller = percorrer(db);
    // The batch is the first request percorrer collects, already without its signature; the
    // artifact written next keeps the signed form.
    vx::test::compareWithGolden(kPasta + u"envio/pedido.xml"_s, deDBSeller.first().toUtf8());
    vx::test::writeArtifact(u"nfse"_s, u"dbseller-lote.xml"_s, db.nfse.WebService().Emite.ArquivoEnvio.toUtf8());

    NaCidade contass(u"Contass"_s, u"/outro/caminho"_s);
    ASSERT_NE(dynamic_cast<TVIVoNFSeProviderDBSeller *>(contass.nfse.Provider()), nullptr);
    // Both servers are alive at once, so their ports and namespaces differ. The lists can still be
    // equal because ArquivoEnvio holds the message without its envelope.
    EXPECT_EQ(percorrer(contass), deDBSeller);
}

// Uses the status query, which needs no note. Each reply must give exactly one error with the
// service's own code, whether it comes as ErroWebServiceResposta or as the ABRASF list.
TEST(DBSeller, WebServiceErrorsAreErrorsWithOrWithoutText)
{
    const struct
    {
        const char *nome;
        QString resposta, codigo;
        bool comTexto;
    } casos[] = {
        {"erro com texto", u"<ErroWebServiceResposta><CodigoErro>E10</CodigoErro><MensagemErro>Lote inválido"
                           u"</MensagemErro></ErroWebServiceResposta>"_s,
         u"E10"_s, true},
        {"erro sem texto", u"<ErroWebServiceResposta><CodigoErro>E11</CodigoErro><MensagemErro/>"
                           u"</ErroWebServiceResposta>"_s,
         u"E11"_s, false},
        {"lista ABRASF", em(u"ConsultarSituacaoLoteRpsResposta"_s,
                            u"<ListaMensagemRetorno><MensagemRetorno><Codigo>E4</Codigo><Mensagem>Protocolo "
                            u"inexistente</Mensagem></MensagemRetorno></ListaMensagemRetorno>"_s),
         u"E4"_s, true},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        NaCidade c(u"DBSeller"_s);
        c.servico.respostas.insert(u"ConsultarSituacaoLoteRps"_s, k.resposta);
        c.nfse.ConsultarSituacao(u"D9"_s);
        const TNFSeConsultaSituacaoResponse &r = c.nfse.WebService().ConsultaSituacao;
        ASSERT_EQ(r.Erros.size(), 1U) << erros(r).toStdString();
        EXPECT_EQ(r.Erros.first().Codigo, k.codigo);
        // This also holds for E11, whose MensagemErro is empty: the text must then come from the
        // component.
        EXPECT_FALSE(r.Erros.first().Descricao.isEmpty());
        // 4 is the status the successful round obtains, so a refusal must not be reported with it.
        EXPECT_NE(r.Situacao, u"4"_s);
    }
}
