// FISSLex against a stand-in on 127.0.0.1: one "Execute" per service under
// its action; the batch and the cancellation escaped whole (valid against
// the 1.00 schema, signed), the queries with only their root's content; the
// replies' lower-case wrappers looked through.
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/FISSLex/ProvedorFISSLex.h"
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

const QString kPasta = QStringLiteral(VX_NFSE_PROVIDERS_DATA "/FISSLex/");
const QString kSchema = QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-1/1.00/nfse.xsd");
// Used both as the namespace of the replies built here and, joined to the element name, to tell
// xmlsec1 which node carries the signed id.
const QString kAbrasf = u"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd"_s;

// The note all three query replies return. Its RPS number 31 and series A are those of the note
// the test issues, and the Id "n1001" is what the test later expects in idNota. The extra
// tcCompNfse level between CompNfse and Nfse is part of what the reader has to get through.
const QString kNota = u"<CompNfse><tcCompNfse><Nfse><InfNfse Id=\"n1001\"><Numero>1001</Numero>"
                      u"<CodigoVerificacao>FL12</CodigoVerificacao><DataEmissao>2026-12-30T10:00:00</DataEmissao>"
                      u"<IdentificacaoRps><Numero>31</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps>"
                      u"</InfNfse></Nfse></tcCompNfse></CompNfse>"_s;

// Plays the city: it checks each request as it arrives, keeps the unescaped message and answers
// with the reply stored under the action's name. Problems are collected in falhas instead of being
// asserted in the handler, so a test must check that list at the end or they pass unnoticed.
struct Servico : vx::test::ServicoQueConfere
{
    // The operations by the name these tests give them.
    QStringList &acoes = operacoes;
    // The handler captures this before the object is complete, as the base is built before acoes
    // is bound. That works because the handler runs only when a request comes in, and the tests
    // send none until the city is fully built.
    Servico()
        : ServicoQueConfere([this](const vx::test::StandInRequest &r) {
            QString acao = QString::fromUtf8(r.header("SOAPAction")).remove(u'"');
            if (!acao.startsWith(u"FISS-LEXaction/AWS_"_s) || !acao.endsWith(u".Execute"_s))
                falhas << u"ação: "_s + acao;
            // Cuts the 19 characters of "FISS-LEXaction/AWS_" and the 8 of ".Execute":
            // "FISS-LEXaction/AWS_CANCELARNFSE.Execute" becomes "CANCELARNFSE", which is also the
            // key for respostas.
            acoes << acao.mid(19).chopped(8);
            const QString corpo = QString::fromUtf8(r.body);
            if (!corpo.contains(u"xmlns:fiss=\"FISS-LEX\""_s))
                falhas << u"namespace fiss: "_s + corpo.left(200);
            // The back references make the closing tags match the opening ones, so group 3 is the
            // whole content of the single parameter. The dot has to match line breaks too, because
            // a message may span lines. Being static, the expression is compiled once for all
            // requests.
            static const QRegularExpression op(u"<fiss:(WS_\\w+)\\.Execute><fiss:(\\w+)>(.*)</fiss:\\2></fiss:\\1\\.Execute>"_s,
                                               QRegularExpression::DotMatchesEverythingOption);
            const QRegularExpressionMatch m = op.match(corpo);
            if (!m.hasMatch())
                falhas << u"corpo: "_s + corpo;
            QString mensagem = m.captured(3);
            // Escaped content marks a message sent whole, as a string; anything else is taken as a
            // query whose elements travel inline. The two kinds are held to different rules below.
            const bool escapada = mensagem.startsWith(u"&lt;"_s);
            if (escapada) {
                // The temporary m element lets the XML reader undo the escaping exactly once. The
                // reader has to stand on that start element before readElementText can return its
                // text.
                QXmlStreamReader x(u"<m>"_s + mensagem + u"</m>"_s);
                x.readNextStartElement();
                mensagem = x.readElementText();
                if (const QString e = vx::test::ValidarComXmllint(mensagem.toUtf8(), kSchema); !e.isEmpty())
                    falhas << acoes.last() + u": "_s + e;
                // FISSLex signs its batch and nothing else.
                const bool lote = mensagem.contains(u"EnviarLoteRpsEnvio"_s);
                // The signature must be present on the batch and absent from the other escaped
                // messages, so a missing one and an unexpected one both count as failures. Only a
                // batch that has its signature goes on to xmlsec1, which needs the name of the id
                // attribute, lower-case here, to find the signed LoteRps.
                if (mensagem.contains(u"<Signature"_s) != lote)
                    falhas << acoes.last() + (lote ? u": sem assinatura"_s : u": assinada"_s);
                else if (const QString e = lote ? vx::test::VerificarComXmlsec1(mensagem.toUtf8(), {kAbrasf + u":LoteRps"_s}, u"id"_s)
                                                : QString();
                         !e.isEmpty())
                    falhas << acoes.last() + u": assinatura: "_s + e;
            } else if (mensagem.contains(u"Envio"_s) || mensagem.contains(u"xmlns"_s)) {
                // Either word means the root element came along: the request roots end in "Envio"
                // and carry the namespace declaration, and a query must bring neither.
                falhas << u"consulta com a raiz: "_s + mensagem;
            }
            mensagens << mensagem;
            // An action with no stored reply gets an envelope with an empty Body.
            return (u"<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"_s +
                      respostas.value(acoes.last()) + u"</SOAP-ENV:Body></SOAP-ENV:Envelope>"_s)
                         .toUtf8();
        })
    {
    }
};

// The member order matters: nfse is built from ssl, so ssl has to be declared first and is
// destroyed after it.
struct CidadeFISSLex
{
    vx::test::ScopedHome home;
    Servico servico;
    vx::dfe::TDFeSSL ssl;
    TVIVoNFSeX nfse{ssl};

    CidadeFISSLex()
    {
        // Static, so the registry is parsed once and outlives each city that is given it.
        static const RegistroDeProvedores registro =
            RegistroDeProvedores::DoTexto(u"FISSLex;*;*;TVIVoNFSeProviderFISSLex;abrasf1;\n"_s);
        // The registry row refers to the provider by class name, so the class has to be in the
        // factory before the city is prepared.
        TVIVoNFSeProviderFISSLex::Registrar();
        vx::test::PrepararCidadeABRASFv1(nfse, ssl, registro, u"FISSLex"_s, u"MT"_s, servico.server.url(u"/fiss-lex/servlet/aws"_s),
                                         u"[Geral]\n[Assinar]\nIncluirURI=1\n"_s);
    }
    // The factory is shared by the whole process; taking the class out again keeps this
    // registration from reaching other tests.
    ~CidadeFISSLex() { FabricaDeProvedores::Remover(u"TVIVoNFSeProviderFISSLex"_s); }
};

// Wraps corpo in the operation's response element, with FISS-LEX as default namespace. Elements in
// corpo that declare no namespace of their own fall into that one, as the lower-case wrappers do.
QString resposta(const QString &operacao, const QString &corpo)
{
    return u"<"_s + operacao + u".ExecuteResponse xmlns=\"FISS-LEX\">"_s + corpo + u"</"_s + operacao +
           u".ExecuteResponse>"_s;
}

} // namespace

TEST(FISSLex, QueriesTravelWithoutTheirRootAndRepliesAreLookedThrough)
{
    CidadeFISSLex c;
    ASSERT_NE(dynamic_cast<TVIVoNFSeProviderFISSLex *>(c.nfse.Provider()), nullptr);
    auto &r = c.servico.respostas;
    // Two reply shapes are covered on purpose: the batch and the cancellation return their message
    // escaped inside the wrapper, the queries return elements directly inside it.
    r.insert(u"RECEPCIONARLOTERPS"_s,
             resposta(u"WS_RecepcionarLoteRps"_s,
                      u"<Enviarloterpsresposta>"_s +
                          vx::test::MensagemEm(u"EnviarLoteRpsResposta"_s, kAbrasf,
                                               u"<NumeroLote>9</NumeroLote><DataRecebimento>2026-12-30T10:00:00"
                                               u"</DataRecebimento><Protocolo>F9</Protocolo>"_s)
                              .toHtmlEscaped() +
                          u"</Enviarloterpsresposta>"_s));
    r.insert(u"CONSULTARSITUACAOLOTERPS"_s,
             resposta(u"WS_ConsultarSituacaoLoteRps"_s, u"<Consultarsituacaoloterpsresposta><NumeroLote>9</NumeroLote>"
                                                        u"<Situacao>4</Situacao></Consultarsituacaoloterpsresposta>"_s));
    // The batch status stands beside the wrapper, not inside it, so looking through the wrapper
    // must not lose it: the 4 checked in l.Situacao comes from this sibling.
    r.insert(u"CONSULTALOTERPS"_s,
             resposta(u"WS_ConsultaLoteRps"_s, u"<SituacaoLoteRps>4</SituacaoLoteRps><Consultarloterpsresposta><ListaNfse>"_s +
                                                   kNota + u"</ListaNfse></Consultarloterpsresposta>"_s));
    r.insert(u"CONSULTANFSEPORRPS"_s,
             resposta(u"WS_ConsultaNfsePorRps"_s, u"<Consultarnfserpsresposta>"_s + kNota + u"</Consultarnfserpsresposta>"_s));
    r.insert(u"CONSULTANFSE"_s, resposta(u"WS_ConsultaNfse"_s, u"<Consultarnfseresposta><ListaNfse>"_s + kNota +
                                                                   u"</ListaNfse></Consultarnfseresposta>"_s));

    // Loaded before any call, since the batch query is expected to fill this same note: Items(0)
    // goes from RPS 31 to NFS-e 1001.
    vx::test::NotaABRASFv1DeTeste(c.nfse, u"31"_s);
    c.nfse.Emitir(u"9"_s, TmodoEnvio::meLoteAssincrono, false);
    EXPECT_EQ(c.nfse.WebService().Emite.Protocolo, u"F9"_s) << erros(c.nfse.WebService().Emite).toStdString();
    c.nfse.ConsultarSituacao(u"F9"_s);
    EXPECT_EQ(c.nfse.WebService().ConsultaSituacao.Situacao, u"4"_s) << erros(c.nfse.WebService().ConsultaSituacao).toStdString();
    c.nfse.ConsultarLoteRps(u"F9"_s);
    const TNFSeConsultaLoteRpsResponse &l = c.nfse.WebService().ConsultaLoteRps;
    EXPECT_TRUE(l.Erros.isEmpty()) << erros(l).toStdString();
    EXPECT_EQ(l.Situacao, u"4"_s);
    EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"1001"_s);
    // The wrapper is still in the stored reply, so looking through it must not alter what is kept
    // as received.
    EXPECT_TRUE(l.ArquivoRetorno.contains(u"Consultarloterpsresposta"_s)) << "the reply as received";
    vx::test::compareWithGolden(kPasta + u"consulta-lote/pedido.xml"_s, l.ArquivoEnvio.toUtf8());
    c.nfse.ConsultarNFSeporRps(u"31"_s, u"A"_s, u"1"_s);
    const TNFSeConsultaNFSeporRpsResponse &p = c.nfse.WebService().ConsultaNFSeporRps;
    EXPECT_EQ(p.NumeroNota, u"1001"_s) << erros(p).toStdString();
    EXPECT_EQ(p.idNota, u"n1001"_s);
    c.nfse.ConsultarNFSePorNumero(u"1001"_s);
    EXPECT_TRUE(c.nfse.WebService().ConsultaNFSe.Erros.isEmpty()) << erros(c.nfse.WebService().ConsultaNFSe).toStdString();
    r.insert(u"CANCELARNFSE"_s,
             resposta(u"WS_CancelarNfse"_s,
                      u"<Cancelarnfseresposta>"_s +
                          vx::test::MensagemEm(u"CancelarNfseResposta"_s, kAbrasf,
                                               u"<Cancelamento><Confirmacao><DataHoraCancelamento>2026-12-30T11:00:00"
                                               u"</DataHoraCancelamento></Confirmacao></Cancelamento>"_s)
                              .toHtmlEscaped() +
                          u"</Cancelarnfseresposta>"_s));
    TInfCancelamento pedido;
    pedido.NumeroNFSe = u"1001"_s;
    pedido.CodCancelamento = u"1"_s;
    c.nfse.CancelarNFSe(pedido);
    const TNFSeCancelaNFSeResponse &k = c.nfse.WebService().CancelaNFSe;
    EXPECT_TRUE(k.Erros.isEmpty()) << erros(k).toStdString();
    EXPECT_EQ(k.RetCancelamento.DataHora, QDateTime(QDate(2026, 12, 30), QTime(11, 0)));
    // Compares the full list in call order, so a repeated, missing or extra request fails as well
    // as a wrong action name.
    EXPECT_EQ(c.servico.acoes, (QStringList{u"RECEPCIONARLOTERPS"_s, u"CONSULTARSITUACAOLOTERPS"_s, u"CONSULTALOTERPS"_s,
                                            u"CONSULTANFSEPORRPS"_s, u"CONSULTANFSE"_s, u"CANCELARNFSE"_s}));
    // Brings the handler's findings into the test; without it, a bad schema, signature or query
    // body would go unreported.
    EXPECT_TRUE(c.servico.falhas.isEmpty()) << c.servico.falhas.join(u'\n').toStdString();
}

TEST(FISSLex, TheRootsContentAndTheWrapper)
{
    const QString ns = u" xmlns=\""_s + kAbrasf + u"\">"_s;
    // The root goes with its namespace and only the inner markup stays, the form the handler above
    // demands of a query.
    EXPECT_EQ(TVIVoNFSeProviderFISSLex::ConteudoDaRaiz(u"<ConsultarLoteRpsEnvio"_s + ns + u"<Protocolo>1</Protocolo></ConsultarLoteRpsEnvio>"_s,
                                                       u"ConsultarLoteRpsEnvio"_s),
              u"<Protocolo>1</Protocolo>"_s);
    // The root is matched by its plain name: with a prefix it is not recognised and the result is
    // empty, not the original text.
    EXPECT_TRUE(TVIVoNFSeProviderFISSLex::ConteudoDaRaiz(u"<ns3:ConsultarLoteRpsEnvio><Protocolo>1</Protocolo>"
                                                         u"</ns3:ConsultarLoteRpsEnvio>"_s,
                                                         u"ConsultarLoteRpsEnvio"_s)
                    .isEmpty());
    // R disappears, W becomes the root, and the sibling S moves in ahead of W's own content, so a
    // status beside the wrapper survives.
    EXPECT_EQ(TVIVoNFSeProviderFISSLex::SemEnvoltorio(u"<R><S>2</S><W><L>x</L></W></R>"_s, u"W"_s), u"<W><S>2</S><L>x</L></W>"_s);
    // With no W to look through, the text comes back unchanged.
    EXPECT_EQ(TVIVoNFSeProviderFISSLex::SemEnvoltorio(u"<R><S>2</S></R>"_s, u"W"_s), u"<R><S>2</S></R>"_s);
}
