// ISSFortaleza against a stand-in on 127.0.0.1: every operation element
// declaring the environment's service namespace, the version-3 header and
// the message escaped in their elements (no header in the cancellation),
// signatures checked by xmlsec1; the version-2 cancellation and its short
// reply.
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/ISSFortaleza/ProvedorISSFortaleza.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/AbrasfStandIn.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include "tests/fiscal/nfse/MensagensDeTeste.h"
#include "tests/fiscal/nfse/providers/MembroABRASFv1DeTeste.h"

#include "tests/fiscal/nfse/providers/ServicoQueConfere.h"

#include <gtest/gtest.h>

#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QXmlStreamReader>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::nfse::test::erros;

namespace {

const QString kPasta = QStringLiteral(VX_NFSE_PROVIDERS_DATA "/ISSFortaleza/");
const QString kRaiz = u"http://www.ginfes.com.br"_s;
const QString kServico = u"http://homologacao.issfortaleza.com.br"_s;

// Answers each SOAP request and checks it in the same step. What is wrong goes into falhas as
// text, because the handler has no assertion of its own; the test must look at that list at the
// end or a bad request goes unnoticed.
struct Servico : vx::test::ServicoQueConfere
{
    Servico()
        : ServicoQueConfere([this](const vx::test::StandInRequest &r) {
            // A header holding just a pair of quotes counts as empty here, since the quotes are
            // removed first.
            if (!r.header("SOAPAction").replace('"', "").isEmpty())
                falhas << u"ação não vazia"_s;
            QXmlStreamReader x(r.body);
            QString nome, cabecalho, mensagem;
            while (!x.atEnd()) {
                x.readNext();
                if (!x.isStartElement())
                    continue;
                // The first element in the homologation namespace names the operation. A call
                // declaring another namespace leaves nome empty and is recorded as a failure
                // below.
                if (x.namespaceUri() == kServico && nome.isEmpty())
                    nome = x.name().toString();
                else if (x.name() == u"Cabecalho"_s)
                    cabecalho = x.readElementText();
                else if (!nome.isEmpty() && x.name().endsWith(u"Envio"_s)) {
                    // readElementText undoes one level of escaping and stops with an error on
                    // child elements, so a message sent as raw XML yields no signed text and fails
                    // the signature check.
                    mensagem = x.readElementText();
                    break;
                }
            }
            operacoes << nome;
            mensagens << mensagem;
            if (nome.isEmpty())
                falhas << u"sem operação no namespace do serviço: "_s + QString::fromUtf8(r.body);
            const bool cancelamento = nome == u"CancelarNfse"_s;
            // Fails in both directions: a cancellation that has a header, or another operation
            // that lacks one. Other operations must also state data version 3 in it.
            if (cancelamento != cabecalho.isEmpty() ||
                (!cancelamento && !cabecalho.contains(u"<versaoDados>3</versaoDados>"_s)))
                falhas << nome + u": cabeçalho: "_s + cabecalho;
            if (!mensagem.contains(u"SignatureValue"_s))
                falhas << nome + u": sem assinatura"_s;
            else if (const QString e = vx::test::VerificarComXmlsec1(
                         mensagem.toUtf8(), {kRaiz + u"/servico_enviar_lote_rps_envio_v03.xsd:LoteRps"_s,
                                             kRaiz + u"/tipos_v03.xsd:InfRps"_s});
                     !e.isEmpty())
                falhas << nome + u": assinatura: "_s + e;
            // "RecepcionarLoteRpsV3" loses its "V3" and is answered as "EnviarLoteRpsResposta";
            // any other name just gains "Resposta". The reply text is still looked up under the
            // full name, "V3" included.
            const QString resposta = nome.endsWith(u"V3"_s) ? nome.chopped(2) : nome;
            const QString elemento = resposta == u"RecepcionarLoteRps"_s ? u"EnviarLoteRpsResposta"_s
                                     : resposta == u"CancelarNfse"_s     ? u"CancelarNfseResposta"_s
                                                                          : resposta + u"Resposta"_s;
            return (u"<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><ns1:"_s +
                      elemento + u" xmlns:ns1=\""_s + kServico + u"\">"_s + respostas.value(nome).toHtmlEscaped() +
                      u"</ns1:"_s + elemento + u"></soap:Body></soap:Envelope>"_s)
                         .toUtf8();
        })
    {
    }
};

// Members are built in this order: nfse is constructed with ssl, so ssl has to stay above it, and
// servico must exist before the constructor body asks for its URL.
struct CidadeFortaleza
{
    vx::test::ScopedHome home;
    Servico servico;
    vx::dfe::TDFeSSL ssl;
    TVIVoNFSeX nfse{ssl};

    CidadeFortaleza()
    {
        static const RegistroDeProvedores registro =
            RegistroDeProvedores::DoTexto(u"ISSFortaleza;*;*;TVIVoNFSeProviderISSFortaleza;abrasf1;\n"_s);
        // The registry row refers to the provider by class name, so the class is registered before
        // the city is prepared. The destructor removes that name again to leave the factory clear
        // for other tests.
        TVIVoNFSeProviderISSFortaleza::Registrar();
        vx::test::PrepararCidadeABRASFv1(nfse, ssl, registro, u"ISSFortaleza"_s, u"CE"_s,
                                         servico.server.url(u"/ServiceGinfesImpl"_s),
                                         u"[Geral]\nIdentificador=Id\n[Assinar]\nIncluirURI=1\n"_s);
        // Selects the homologation namespace that Servico compares with; another environment would
        // make every request fail there.
        nfse.Configuracoes().WebServices().Ambiente = vx::dfe::TVIVoTipoAmbiente::taHomologacao;
    }
    ~CidadeFortaleza() { FabricaDeProvedores::Remover(u"TVIVoNFSeProviderISSFortaleza"_s); }
};

} // namespace

TEST(ISSFortaleza, TheBatchCarriesTheHeaderAndTheCancellationItsOwnMessage)
{
    CidadeFortaleza c;
    ASSERT_NE(dynamic_cast<TVIVoNFSeProviderISSFortaleza *>(c.nfse.Provider()), nullptr);
    // The suffix on the last literal covers the whole joined string, so arg also fills the %1 in
    // its first piece.
    c.servico.respostas.insert(
        u"RecepcionarLoteRpsV3"_s,
        u"<ns3:EnviarLoteRpsResposta xmlns:ns3=\"%1/servico_enviar_lote_rps_resposta_v03.xsd\"><ns3:NumeroLote>9"
        u"</ns3:NumeroLote><ns3:DataRecebimento>2026-12-30T10:00:00</ns3:DataRecebimento><ns3:Protocolo>FZ9"
        u"</ns3:Protocolo></ns3:EnviarLoteRpsResposta>"_s.arg(kRaiz));
    vx::test::NotaABRASFv1DeTeste(c.nfse, u"31"_s);
    c.nfse.Emitir(u"9"_s, TmodoEnvio::meLoteAssincrono, false);
    const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
    EXPECT_TRUE(e.Erros.isEmpty()) << erros(e).toStdString();
    EXPECT_EQ(e.Protocolo, u"FZ9"_s);
    vx::test::compareWithGolden(kPasta + u"envio/pedido.xml"_s, vx::test::SemAssinaturas(e.ArquivoEnvio).toUtf8());

    // The success flag is read as a word: "TRUE" becomes "True", while "1" becomes "False" and
    // must also produce an error.
    const struct
    {
        const char *caso;
        QString sucesso, esperado;
        bool erro;
    } casos[] = {
        {"TRUE", u"TRUE"_s, u"True"_s, false},
        {"1 não é true", u"1"_s, u"False"_s, true},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso);
        // Inserting under the same key replaces the reply of the previous case.
        c.servico.respostas.insert(u"CancelarNfse"_s, u"<CancelarNfseResposta><Sucesso>%1</Sucesso><DataHora>"
                                                      u"2026-12-30T11:00:00</DataHora></CancelarNfseResposta>"_s
                                                          .arg(k.sucesso));
        TInfCancelamento p;
        p.NumeroNFSe = u"123"_s;
        c.nfse.CancelarNFSe(p);
        const TNFSeCancelaNFSeResponse &r = c.nfse.WebService().CancelaNFSe;
        EXPECT_EQ(r.RetCancelamento.Sucesso, k.esperado);
        // The date is expected in the refused case too, so it is read whatever the flag says.
        EXPECT_EQ(r.RetCancelamento.DataHora, QDateTime(QDate(2026, 12, 30), QTime(11, 0)));
        EXPECT_EQ(r.Erros.isEmpty(), !k.erro) << erros(r).toStdString();
        // Both cases share one golden file, as the request may not depend on the reply or on an
        // earlier call.
        vx::test::compareWithGolden(kPasta + u"cancelamento/pedido.xml"_s,
                                    vx::test::SemAssinaturas(r.ArquivoEnvio).toUtf8());
    }
    EXPECT_EQ(c.servico.operacoes, (QStringList{u"RecepcionarLoteRpsV3"_s, u"CancelarNfse"_s, u"CancelarNfse"_s}));
    EXPECT_TRUE(c.servico.falhas.isEmpty()) << c.servico.falhas.join(u'\n').toStdString();

    // With no note number the component reports X108 and stops, so the count stays at the three
    // calls already made.
    TInfCancelamento vazio;
    c.nfse.CancelarNFSe(vazio);
    ASSERT_FALSE(c.nfse.WebService().CancelaNFSe.Erros.isEmpty());
    EXPECT_EQ(c.nfse.WebService().CancelaNFSe.Erros.first().Codigo, u"X108"_s);
    EXPECT_EQ(c.servico.operacoes.size(), 3);
}
