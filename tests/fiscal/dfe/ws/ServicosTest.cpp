#include "SefazFixture.h"
#include "tests/fiscal/nfe/NFeFixtures.h"
#include "tests/support/GoldenFolder.h"
#include "tests/core/util/QtPrinters.h"

#include "fiscal/nfe/codes/NFeErrors.h"

#include "fiscal/nfe/model/NFe.h"
#include "fiscal/nfe/component/ConferenciaDaAutorizacao.h"
#include "tests/support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include "vx_source_dir.h"

using namespace vx::nfe;
using namespace vx::nfe::test;
using namespace Qt::StringLiterals;
using Situacao = TResultadoEnvio::Situacao;

namespace {

// The envelope a service sent, as tests/fiscal/dfe/ws/data/<caso>/envelope.xml holds it.
QString golden(const QString &caso)
{
    // Built on the source folder, so the result does not depend on where the test program is
    // started.
    return QStringLiteral(VX_SOURCE_DIR "/tests/fiscal/dfe/ws/data/") + caso + u"/envelope.xml"_s;
}

} // namespace

// Adds nothing to the fixture; it names the suite and is the base of the parameterised refusals
// further down.
class Servicos : public ComponenteFixture
{
};

TEST_F(Servicos, StatusEmOperacaoEParalisado)
{
    configurar(TpcnModeloDF::moNFe);
    TNFeStatusServico &st = nfe->WebServices().StatusServico;
    EXPECT_TRUE(st.Executar());
    EXPECT_EQ(st.cStat(), 107);
    EXPECT_EQ(st.xMotivo(), u"Serviço em Operação"_s);
    EXPECT_EQ(st.cUF(), 35);
    EXPECT_EQ(st.TMed(), 1);
    ASSERT_EQ(sefaz->pedidos().size(), 1);
    // The recorded envelope has no line break at its end while the golden file does, hence the
    // added one.
    vx::test::compareWithGolden(golden(u"status"_s), sefaz->pedidos().first().envelope + '\n');
    // The name comes from the client certificate of the connection, so this shows that the
    // configured A1 was presented.
    EXPECT_EQ(sefaz->pedidos().first().clienteCertificado, u"LOJA TESTE LTDA:11222333000181"_s);

    // With this switch on, the status answer sets the wait before the receipt query. A paused
    // service sends no tMed, and the wait must then be 0 and not a value left from before.
    nfe->Configuracoes().WebServices().AjustaAguardaConsultaRet = true;
    for (const auto &[cStat, texto] : {std::pair{108, u"Serviço Paralisado Momentaneamente (curto prazo)"_s},
                                       std::pair{109, u"Serviço Paralisado sem Previsão"_s}}) {
        auto r = sefaz->roteiro();
        r.cStatStatus = cStat;
        sefaz->setRoteiro(r);
        // A paused service is an ordinary answer: Executar returns false and does not throw, and
        // the reason is in cStat and Msg.
        EXPECT_FALSE(st.Executar());
        EXPECT_EQ(st.cStat(), cStat);
        EXPECT_EQ(st.Msg(), texto + u"\r\n"_s);
        EXPECT_EQ(nfe->Configuracoes().WebServices().AguardarConsultaRet, 0u) << "tMed absent: no wait";
    }
    EXPECT_TRUE(semProblemas());
    EXPECT_EQ(sefaz->conexoes(), 1) << "the second call reuses the connection";
}

TEST_F(Servicos, NFCeAutorizadaNaHoraViraNfeProc)
{
    NotaFiscal &n = adicionarNota(101);
    // The arguments are the batch number, whether to print, whether to ask for a synchronous
    // answer and whether to compress. The batch number also names the files: 1 gives 1-env-lot.xml
    // and 1-pro-lot.xml.
    ASSERT_TRUE(nfe->Enviar(1, false, true, false));
    EXPECT_TRUE(semProblemas());
    EXPECT_EQ(nfe->WebServices().UltimoEnvio().situacao, Situacao::Autorizado);
    EXPECT_EQ(nfe->WebServices().UltimoEnvio().cStat, 100);
    EXPECT_TRUE(n.Confirmada());
    EXPECT_EQ(n.NFe().procNFe.cStat, 100);
    EXPECT_EQ(n.NFe().procNFe.nProt.size(), 15);
    // The protocol is tied to this very document by its digest; a protocol with another one must
    // not confirm it.
    EXPECT_EQ(n.NFe().procNFe.digVal, n.NFe().signature.DigestValue);
    EXPECT_EQ(nfe->WebServices().Enviar.Protocolo(), n.NFe().procNFe.nProt);
    EXPECT_EQ(sefaz->quantidade(u"NFeAutorizacao4"_s), 1);
    EXPECT_EQ(sefaz->quantidade(u"NFeRetAutorizacao4"_s), 0) << "one exchange only";
    EXPECT_TRUE(n.XMLOriginal().contains(u"<nfeProc"_s));
    EXPECT_TRUE(n.XMLOriginal().contains(u"<protNFe"_s));
    // The batch carries the signed document exactly as signed.
    const QString msg = QString::fromUtf8(sefaz->pedidos().first().mensagem);
    EXPECT_TRUE(msg.contains(u"<indSinc>1</indSinc>"_s));
    // Whatever stands before the NFe element is cut, because the batch holds the element alone.
    // The first 400 characters are compared.
    QString assinada = n.XMLAssinado();
    assinada = assinada.mid(assinada.indexOf(u"<NFe"_s));
    EXPECT_TRUE(msg.contains(assinada.trimmed().left(400)));
    // The files of the exchange and the document.
    const QString docs = pasta(u"Docs"_s);
    const QStringList salvos = arquivosDaPasta(docs);
    EXPECT_TRUE(salvos.contains(u"1-env-lot.xml"_s)) << salvos.join(u' ').toStdString();
    EXPECT_TRUE(salvos.contains(u"1-pro-lot.xml"_s)) << salvos.join(u' ').toStdString();
    // The saved document is looked up by its key and must already hold the protocol, not just the
    // signed text.
    EXPECT_TRUE(lerArquivo(docs + u'/' + n.NumID() + u"-nfe.xml"_s).contains(u"<protNFe"_s));
    vx::test::writeArtifact(u"dfews"_s, u"nfce-autorizada-procNFe.xml"_s, n.XMLOriginal().toUtf8());
    QFile ca(vx::test::TestPki::instance().caFile());
    ca.open(QIODevice::ReadOnly);
    // The test CA is stored under the same folder name as the authorised document, so the two can
    // be examined together.
    vx::test::writeArtifact(u"dfews"_s, u"ac-de-teste.pem"_s, ca.readAll());
}

TEST_F(Servicos, NFCeRejeitadaNaoEAutorizada)
{
    // The text expected for 204 is also the start of the text for 539, so the message alone would
    // not tell them apart; the cStat check below does.
    for (const auto &[cStat, inicio] : {std::pair{539, u"Duplicidade de NF-e com diferença na Chave de Acesso"_s},
                                        std::pair{204, u"Duplicidade de NF-e"_s}}) {
        SCOPED_TRACE(cStat);
        auto r = sefaz->roteiro();
        // The codes are given to the documents by their position in the batch.
        r.protocolos = {cStat};
        sefaz->setRoteiro(r);
        // A batch of NFC-e holds one document, so the one from the previous round has to go.
        // References to it are not used after this point.
        nfe->NotasFiscais().Clear();
        NotaFiscal &n = adicionarNota(102);
        try {
            nfe->Enviar(1, false, true, false);
            ADD_FAILURE() << "a rejection raises";
        } catch (const vx::dfe::EVIVoDFeException &e) {
            EXPECT_TRUE(e.message().startsWith(inicio)) << e.message().toStdString();
        }
        // The outcome stays readable after the exception, so a caller can tell a rejection from a
        // batch whose fate is unknown.
        const TResultadoEnvio u = nfe->WebServices().UltimoEnvio();
        EXPECT_EQ(u.situacao, Situacao::Rejeitado);
        EXPECT_EQ(u.cStat, cStat);
        EXPECT_FALSE(n.Confirmada());
        EXPECT_FALSE(n.XMLOriginal().contains(u"<nfeProc"_s));
    }
    EXPECT_TRUE(semProblemas());
}

TEST_F(Servicos, LoteAssincronoConsultaORecibo)
{
    configurar(TpcnModeloDF::moNFe);
    nfe->Configuracoes().WebServices().AguardarConsultaRet = 2000;
    auto r = sefaz->roteiro();
    // The first two receipt queries answer 105 (still processing) and the third answers 104 with
    // the protocols: 100 for document 201 and 225 for document 202.
    r.emProcessamento = 2;
    r.protocolos = {100, 225};
    sefaz->setRoteiro(r);
    NotaFiscal &a = adicionarNota(201);
    NotaFiscal &b = adicionarNota(202);
    // The call succeeds although one document was rejected, because the batch itself was
    // processed. Callers have to look at the documents or at UltimoEnvio for the rest.
    EXPECT_TRUE(nfe->Enviar(7, false, false, false));
    EXPECT_TRUE(semProblemas());
    EXPECT_EQ(sefaz->quantidade(u"NFeRetAutorizacao4"_s), 3) << "105, 105, then 104";
    // One wait goes before each query: AguardarConsultaRet sets the first, 2000, and the interval
    // between attempts sets the other two.
    EXPECT_EQ(espera->esperas, (QList<int>{2000, 1000, 1000}));
    EXPECT_TRUE(a.Confirmada());
    EXPECT_FALSE(b.Confirmada());
    EXPECT_EQ(b.cStat(), 225);
    EXPECT_TRUE(a.XMLOriginal().contains(u"<nfeProc"_s));
    EXPECT_FALSE(b.XMLOriginal().contains(u"<nfeProc"_s));
    // Lists the documents that failed as number->code-reason, one to a line; document 201 passed
    // and is absent.
    EXPECT_EQ(nfe->WebServices().Retorno.Msg(),
              u"Nota(s) não confirmadas:\r\n202->225-Rejeição: Falha no Schema XML do lote de NFe\r\n"_s);
    EXPECT_EQ(nfe->WebServices().UltimoEnvio().situacao, Situacao::Rejeitado) << "not every document passed";
    // The receipt number names the files of the query, while the batch number 7 names those of the
    // sending.
    const QString recibo = nfe->WebServices().Retorno.Recibo();
    EXPECT_EQ(recibo.size(), 15);
    const QStringList salvos = arquivosDaPasta(pasta(u"Docs"_s));
    EXPECT_TRUE(salvos.contains(u"7-env-lot.xml"_s));
    EXPECT_TRUE(salvos.contains(u"7-rec.xml"_s));
    EXPECT_TRUE(salvos.contains(recibo + u"-ped-rec.xml"_s));
    EXPECT_TRUE(salvos.contains(recibo + u"-pro-rec.xml"_s));
    // Starting the next call withdraws the rejection's protocol fields, never
    // the authorisation of the confirmed document.
    nfe->WebServices().Retorno.Clear();
    EXPECT_TRUE(a.Confirmada());
    EXPECT_FALSE(a.NFe().procNFe.nProt.isEmpty());
    EXPECT_EQ(b.cStat(), 0);
}

TEST_F(Servicos, PedidoSincronoRecebidoParaDepoisEConsultadoComORecibo)
{
    auto r = sefaz->roteiro();
    r.processarDepois = true;
    sefaz->setRoteiro(r);
    NotaFiscal &n = adicionarNota(103);
    EXPECT_TRUE(nfe->Enviar(1, false, true, false));
    EXPECT_TRUE(semProblemas());
    EXPECT_EQ(sefaz->quantidade(u"NFeAutorizacao4"_s), 1) << "the NFC-e is never sent a second time";
    EXPECT_EQ(sefaz->quantidade(u"NFeRetAutorizacao4"_s), 2);
    EXPECT_TRUE(n.Confirmada());
    EXPECT_EQ(nfe->WebServices().UltimoEnvio().situacao, Situacao::Autorizado);
}

TEST_F(Servicos, ConsultaDoReciboContadaAteOLimite)
{
    configurar(TpcnModeloDF::moNFe);
    nfe->Configuracoes().WebServices().setTentativas(5);
    nfe->Configuracoes().WebServices().setIntervaloTentativas(500);
    auto r = sefaz->roteiro();
    // Far more than the queries allowed, so the batch is still being processed when the component
    // gives up.
    r.emProcessamento = 1000;
    sefaz->setRoteiro(r);
    adicionarNota(301);
    EXPECT_THROW(nfe->Enviar(9, false, false, false), vx::dfe::EVIVoDFeException);
    EXPECT_EQ(sefaz->quantidade(u"NFeRetAutorizacao4"_s), 6) << "Tentativas + 1 queries";
    // No opening wait is configured here, so there are five waits between six queries and none
    // after the last one.
    EXPECT_EQ(espera->esperas, (QList<int>{1000, 1000, 1000, 1000, 1000})) << "500 ms is raised to 1000";
    const TResultadoEnvio u = nfe->WebServices().UltimoEnvio();
    // Giving up is not a rejection: the batch was received and may still be authorised. The
    // receipt is kept so that it can be queried later.
    EXPECT_EQ(u.situacao, Situacao::PossivelmenteRecebido);
    EXPECT_EQ(u.Recibo.size(), 15);
}

TEST_F(Servicos, ProtocoloQueNaoConfereNaoAutoriza)
{
    struct Caso
    {
        const char *nome;
        bool digest;
        const char *mensagem;
    };
    const Caso casos[] = {{"digest diferente (só na caixa)", true, "não confere"},
                          {"protocolo de outra chave", false, "não está no lote"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Frees the single place of the NFC-e batch for the next case.
        nfe->NotasFiscais().Clear();
        NotaFiscal &n = adicionarNota(c.digest ? 401 : 402);
        auto r = sefaz->roteiro();
        // The script still holds what the previous case forced, so both values are cleared before
        // one of them is set.
        r.digValForcado.clear();
        r.chaveForcada.clear();
        if (c.digest) {
            // Signed ahead of the sending because the digest has to be known to forge its near
            // copy.
            n.Assinar();
            // Base64 is case-sensitive: the same letters in another case are another digest.
            QString d = n.NFe().signature.DigestValue;
            for (QChar &ch : d)
                if (ch.isLetter()) {
                    // Changes the case of the first letter and stops there: "1aB=" becomes "1AB=".
                    // A comparison that ignores case would take the two as equal.
                    ch = ch.isUpper() ? ch.toLower() : ch.toUpper();
                    break;
                }
            r.digValForcado = d;
        } else {
            // A well-formed key of the same issuer and model, but for number 999, while the batch
            // holds number 402.
            r.chaveForcada = u"35260311222333000181650010000009991000000017"_s;
        }
        sefaz->setRoteiro(r);
        try {
            nfe->Enviar(1, false, true, false);
            ADD_FAILURE() << "must raise";
        } catch (const vx::dfe::EVIVoDFeException &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.mensagem))) << e.message().toStdString();
        }
        EXPECT_FALSE(n.Confirmada());
        EXPECT_FALSE(n.XMLOriginal().contains(u"<protNFe"_s));
        // SEFAZ did answer with a protocol, so the document may well be registered there. It is
        // therefore not reported as rejected, yet the protocol is not attached to it either.
        EXPECT_EQ(nfe->WebServices().UltimoEnvio().situacao, Situacao::PossivelmenteRecebido);
    }
}

TEST_F(Servicos, LoteCompactado)
{
    configurar(TpcnModeloDF::moNFe);
    NotaFiscal &n = adicionarNota(501);
    // The last argument asks for compression, which changes both the SOAP action and the element
    // that carries the batch.
    EXPECT_TRUE(nfe->Enviar(3, false, true, true));
    EXPECT_TRUE(semProblemas());
    ASSERT_GE(sefaz->pedidos().size(), 1);
    const auto p = sefaz->pedidos().first();
    EXPECT_TRUE(p.acao.endsWith(u"/nfeAutorizacaoLoteZIP"_s)) << p.acao.toStdString();
    EXPECT_TRUE(p.envelope.contains("<nfeDadosMsgZip"));
    EXPECT_TRUE(n.Confirmada());
}

TEST_F(Servicos, LimitesDoLote)
{
    configurar(TpcnModeloDF::moNFe);
    // Blank documents are enough, because the count is refused with its own text before their
    // contents matter.
    for (int i = 0; i < 51; ++i)
        nfe->NotasFiscais().Add();
    try {
        nfe->Enviar(1, false, false, false);
        FAIL() << "51 documents are refused";
    } catch (const vx::dfe::EVIVoDFeException &e) {
        EXPECT_EQ(e.message(),
                  u"ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: 51"_s);
    }
    nfe->NotasFiscais().Clear();
    // An empty list is refused as well; it does not count as a send with nothing to do.
    EXPECT_THROW(nfe->Enviar(1, false, false, false), vx::dfe::EVIVoDFeException);
    // Fifty is the largest batch that passes, so this checks the limit from its inner side. The
    // numbers run from 600 to 649.
    for (int i = 0; i < 50; ++i)
        adicionarNota(600 + i, "1.00");
    EXPECT_TRUE(nfe->Enviar(8, false, false, false));
    EXPECT_TRUE(semProblemas());
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(nfe->NotasFiscais()[i].Confirmada()) << i;

    configurar(TpcnModeloDF::moNFCe);
    // The fifty NF-e are still in the list after the change of model and would be counted with the
    // NFC-e.
    nfe->NotasFiscais().Clear();
    adicionarNota(701);
    adicionarNota(702);
    try {
        nfe->Enviar(1, false, true, false);
        FAIL() << "two NFC-e are refused";
    } catch (const vx::dfe::EVIVoDFeException &e) {
        EXPECT_EQ(e.message(),
                  u"ERRO: Conjunto de NFC-e transmitidas (máximo de 1 NFC-e) excedido. Quantidade atual: 2"_s);
    }
}

// A supplier's NF-e is taken as the authority registered it: the digest of
// its protocol there, not the one written in the file, which its issuer can
// replace after signing a changed document again.
TEST_F(Servicos, AutorizacaoConferidaPeloResumoRegistradoNaSefaz)
{
    configurar(TpcnModeloDF::moNFe);
    using S = ConferenciaDaAutorizacao::Situacao;
    const QString chave = u"35260311222333000181550010000009991000000013"_s;
    const QString outra = u"35260311222333000181550010000009981000000016"_s;
    sefaz->autorizarDeOutroEmitente(chave, u"hV0XbUQ1Jx0nwCp9wH2y4G0m3mQ="_s);
    const struct
    {
        const char *regra;
        QString chave, digVal;
        S situacao;
        const char *inicio;
        bool falhar;
    } casos[] = {
        {"the document the authority authorised", chave, u"hV0XbUQ1Jx0nwCp9wH2y4G0m3mQ="_s, S::Confere, "SEFAZ: 100", false},
        {"re-signed by its issuer with another digest", chave, u"AAAAAAAAAAAAAAAAAAAAAAAAAAA="_s, S::Recusada,
         "A SEFAZ autorizou outro documento", false},
        {"a key the authority does not know", outra, u"hV0XbUQ1Jx0nwCp9wH2y4G0m3mQ="_s, S::Recusada,
         "A SEFAZ não confirma esta NF-e (217", false},
        {"the authority out of reach: nothing listens where its services are", chave,
         u"hV0XbUQ1Jx0nwCp9wH2y4G0m3mQ="_s, S::SemResposta, "Não foi possível consultar a NF-e na SEFAZ", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        if (c.falhar) {
            sefaz->cancelar(chave);
            const ConferenciaDaAutorizacao cancelada = ConferirAutorizacao(*nfe, chave, c.digVal);
            EXPECT_EQ(cancelada.situacao, S::Recusada);
            EXPECT_TRUE(cancelada.mensagem.startsWith(u"A NF-e foi cancelada pelo emitente"_s))
                << cancelada.mensagem.toStdString();
            nfe->Configuracoes().WebServices().setTimeOut(3000);
            sefaz.reset();
        }
        const ConferenciaDaAutorizacao r = ConferirAutorizacao(*nfe, c.chave, c.digVal);
        EXPECT_EQ(r.situacao, c.situacao) << r.mensagem.toStdString();
        EXPECT_TRUE(r.mensagem.startsWith(QString::fromUtf8(c.inicio))) << r.mensagem.toStdString();
        // Just a refusal blocks the entry. When SEFAZ cannot be reached the goods may still be
        // entered, and the message says that the check did not take place.
        EXPECT_EQ(r.permiteEntrada(), c.situacao != S::Recusada);
    }
}

TEST_F(Servicos, ConsultaAutorizadaCanceladaEDesconhecida)
{
    configurar(TpcnModeloDF::moNFe);
    NotaFiscal &n = adicionarNota(801);
    ASSERT_TRUE(nfe->Enviar(1, false, true, false));
    const QString chave = n.NumID();
    TNFeConsulta &c = nfe->WebServices().Consulta;
    // Written in groups of four it is the same key.
    QString agrupada;
    // Eleven groups of four digits, in the form "1234. 5678. ". The setter keeps the digits and
    // drops the rest.
    for (int i = 0; i < 44; i += 4)
        agrupada += chave.mid(i, 4) + u". "_s;
    c.setNFeChave(agrupada);
    EXPECT_EQ(c.NFeChave(), chave);
    EXPECT_TRUE(c.Executar());
    EXPECT_EQ(c.cStat(), 100);
    EXPECT_EQ(c.Protocolo(), n.NFe().procNFe.nProt);
    EXPECT_TRUE(c.procEventoNFe().isEmpty());

    sefaz->cancelar(chave);
    // Two separate switches: ExtrairEventos makes the query take the events out of the answer, and
    // SalvarEvento is about storing them as files.
    nfe->Configuracoes().Arquivos().SalvarEvento = true;
    c.ExtrairEventos = true;
    // A cancelled document still counts as a successful query; cStat 101 is what tells it from an
    // authorised one.
    EXPECT_TRUE(c.Executar());
    EXPECT_EQ(c.cStat(), 101);
    ASSERT_EQ(c.procEventoNFe().size(), 1);
    EXPECT_EQ(c.procEventoNFe().first().InfEvento.tpEvento, TVIVoTipoEvento::teCancelamento);
    EXPECT_NE(c.Protocolo(), n.NFe().procNFe.nProt) << "the cancellation's protocol";
    // The query also updates the document of that key in the component's list. Its status changes,
    // but the XML keeps the protocol it was authorised with.
    EXPECT_EQ(n.cStat(), 101);
    EXPECT_TRUE(n.XMLOriginal().contains(u"<protNFe"_s)) << "the authorisation stays with the document";
    EXPECT_TRUE(c.RetNFeDFe().contains(u"<NFeDFe><procNFe versao=\"4.00\"><NFe"_s));
    const QStringList salvos = arquivosDaPasta(pasta(u"Docs"_s));
    // The file may lie directly in the folder or in a subfolder. The paths are relative, so the
    // end of the path is compared too.
    EXPECT_TRUE(salvos.contains(chave + u"-NFeDFe.xml"_s) ||
                std::any_of(salvos.begin(), salvos.end(),
                            [&](const QString &s) { return s.endsWith(chave + u"-NFeDFe.xml"_s); }))
        << salvos.join(u' ').toStdString();
    EXPECT_TRUE(std::any_of(salvos.begin(), salvos.end(), [&](const QString &s) {
        // The name is made of the event type 110111, the key and the sequence number 01.
        return s.endsWith(u"110111"_s + chave + u"01-procEventoNFe.xml"_s);
    })) << salvos.join(u' ').toStdString();

    c.setNFeChave(u"35260311222333000181550010000009991000000013"_s);
    EXPECT_FALSE(c.Executar());
    EXPECT_EQ(c.cStat(), 217);
    EXPECT_EQ(c.Msg(), u"Rejeição: NF-e não consta na base de dados da SEFAZ"_s);
    EXPECT_TRUE(semProblemas());
    vx::test::compareWithGolden(golden(u"consulta"_s), sefaz->pedidos().last().envelope + '\n');

    try {
        // The setter itself refuses the key, so nothing is executed or sent.
        c.setNFeChave(u"123"_s);
        FAIL() << "an invalid key is refused";
    } catch (const EVIVoNFeException &e) {
        EXPECT_EQ(e.message(), u"Chave \"123\" inválida."_s);
    }
}

TEST_F(Servicos, InutilizacaoHomologadaERepetida)
{
    configurar(TpcnModeloDF::moNFe);
    TWebServices &ws = nfe->WebServices();
    // The arguments after the reason are year, model, series, first number and last number. The
    // CNPJ is reduced to its digits, the reason is trimmed, and 2026 becomes 26 in the request.
    ws.Inutiliza(u"11.222.333/0001-81"_s, u"  Numeração pulada por falha no sistema  "_s, 2026, 55, 1, 10, 20);
    EXPECT_EQ(ws.Inutilizacao.cStat(), 102);
    // State, year, CNPJ, model, series on three digits, then both numbers on nine. The file name
    // below repeats this without the leading "ID".
    EXPECT_EQ(ws.Inutilizacao.ID(), u"ID" "35" "26" "11222333000181" "55" "001" "000000010" "000000020"_s);
    EXPECT_EQ(ws.Inutilizacao.Justificativa(), u"Numeração pulada por falha no sistema"_s);
    const QString arquivo = ws.Inutilizacao.NomeArquivo();
    EXPECT_TRUE(arquivo.endsWith(u"35261122233300018155001000000010000000020-procInutNFe.xml"_s)) << arquivo.toStdString();
    EXPECT_TRUE(lerArquivo(arquivo).contains(u"<ProcInutNFe"_s));
    vx::test::writeArtifact(u"dfews"_s, u"inutilizacao-procInutNFe.xml"_s, lerArquivo(arquivo).toUtf8());
    QFile ca(vx::test::TestPki::instance().caFile());
    ca.open(QIODevice::ReadOnly);
    vx::test::writeArtifact(u"dfews"_s, u"ac-de-teste.pem"_s, ca.readAll());
    const QString msg = QString::fromUtf8(sefaz->pedidos().last().mensagem);
    EXPECT_TRUE(msg.contains(u"<ano>26</ano>"_s));

    try {
        // The year 26 and the bare CNPJ describe the same range as the first call, so SEFAZ
        // answers 563.
        ws.Inutiliza(u"11222333000181"_s, u"Numeração pulada por falha no sistema"_s, 26, 55, 1, 10, 20);
        FAIL() << "the same range again is refused";
    } catch (const vx::dfe::EVIVoDFeException &e) {
        EXPECT_EQ(e.message(), u"Rejeição: Já existe pedido de Inutilização com a mesma faixa de inutilização"_s);
    }
    EXPECT_EQ(ws.Inutilizacao.cStat(), 563);
    EXPECT_FALSE(ws.Inutilizacao.XML_ProcInutNFe().isEmpty()) << "a 563 is kept as a document too";
    EXPECT_TRUE(semProblemas());

    EXPECT_THROW(ws.Inutiliza(u"11.222.333/0001-82"_s, u"Numeração pulada por falha no sistema"_s, 26, 55, 1, 1, 2),
                 EVIVoNFeException);
    // Twelve characters remain after trimming, which is under the minimum of 15.
    EXPECT_THROW(ws.Inutiliza(u"11222333000181"_s, u"curta demais  "_s, 26, 55, 1, 1, 2), vx::dfe::EVIVoDFeException);
    // Counted before two calls of which one is refused locally: the total may grow by one, which
    // shows that model 57 sent nothing.
    const int antes = sefaz->quantidade(u"NFeInutilizacao4"_s);
    EXPECT_THROW(ws.Inutiliza(u"11222333000181"_s, u"Justificativa com <marcas> & sinais"_s, 26, 57, 1, 1, 2),
                 EVIVoNFeException) << "model 57 is no NF-e";
    // Model 65 is accepted like 55, and the year 2000 has to keep its two digits as 00. The reason
    // has characters that XML reserves, which must arrive escaped and not as elements.
    ws.Inutiliza(u"11222333000181"_s, u"Justificativa com <marcas> & sinais"_s, 2000, 65, 2, 1, 2);
    EXPECT_EQ(sefaz->quantidade(u"NFeInutilizacao4"_s), antes + 1);
    const QString escapada = QString::fromUtf8(sefaz->pedidos().last().mensagem);
    EXPECT_TRUE(escapada.contains(u"<xJust>Justificativa com &lt;marcas&gt; &amp; sinais</xJust>"_s))
        << escapada.toStdString();
    EXPECT_TRUE(escapada.contains(u"<ano>00</ano>"_s));
    EXPECT_TRUE(semProblemas());
}

TEST(Inutilizacao, IdentificadorEAno)
{
    vx::dfe::TConfiguracoes cfg;
    struct Caso
    {
        const char *nome;
        int cUF;
        int ano;
        const char *cnpj;
        const char *id;
        const char *elemento;
    };
    // State 51 is the one that takes a CPF here: the identifier fills its 11 digits up to 14 with
    // 000, and the element is CPF. In state 35 the same 11 digits are put in as they are, under
    // the CNPJ element. Years of two and four digits give the same identifier.
    const Caso casos[] = {
        {"CNPJ em SP, ano com quatro dígitos", 35, 2026, "11222333000181", "ID" "35" "26" "11222333000181" "55" "001" "000000010" "000000020",
         "<CNPJ>11222333000181</CNPJ>"},
        {"ano com dois dígitos", 35, 26, "11222333000181", "ID" "35" "26" "11222333000181" "55" "001" "000000010" "000000020", "<ano>26</ano>"},
        {"ano 2000", 35, 2000, "11222333000181", "ID" "35" "00" "11222333000181" "55" "001" "000000010" "000000020", "<ano>00</ano>"},
        {"CPF em MT", 51, 2026, "12345678909", "ID" "51" "26" "000" "12345678909" "55" "001" "000000010" "000000020",
         "<CPF>12345678909</CPF>"},
        {"11 dígitos fora de MT", 35, 2026, "12345678909",
         "ID" "35" "26" "12345678909" "55" "001" "000000010" "000000020", "<CNPJ>12345678909</CNPJ>"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const auto p = TNFeInutilizacao::GerarXML(u"4.00"_s, TVIVoTipoAmbiente::taHomologacao, c.cUF, c.ano,
                                                  QString::fromLatin1(c.cnpj), 55, 1, 10, 20,
                                                  u"Numeração pulada por falha"_s, cfg.Geral(), u"|"_s);
        EXPECT_EQ(p.Id, QString::fromLatin1(c.id));
        EXPECT_TRUE(p.Xml.contains(QString::fromLatin1(c.elemento))) << p.Xml.toStdString();
    }
}

namespace {

// The DANFE component as the NF-e component sees it: it keeps what it was asked to print.
class DANFeDeTeste : public IImpressaoDANFe
{
public:
    // Keeps the address and not a copy, so a test can check that the very document of the list was
    // printed. The pointers hold as long as that list keeps the document.
    void ImprimirDANFE(const TNFe *ANFe) override { impressos << ANFe; }
    void ImprimirDANFEPDF(const TNFe *ANFe) override { pdfs << ANFe; }
    void ImprimirEVENTO(const TNFe *) override { ++eventos; }
    QString ArquivoPDF() const override { return {}; }
    vx::dfe::TVIVoTipoImpressao TipoDANFE() const override { return vx::dfe::TVIVoTipoImpressao::tiRetrato; }
    QList<const TNFe *> impressos;
    QList<const TNFe *> pdfs;
    int eventos = 0;
};

} // namespace

TEST_F(Servicos, EnviarComImpressaoImprimeAsConfirmadasPeloDANFe)
{
    NotaFiscal &n = adicionarNota(111);
    // Without a DANFE the send works and prints nothing.
    ASSERT_TRUE(nfe->Enviar(1, true, true, false));
    DANFeDeTeste danfe;
    nfe->SetDANFE(&danfe);
    // Takes the authorisation of the first send away, so that Confirmada() below speaks of the
    // second one.
    n.NFe().procNFe = TProcNFe();
    ASSERT_TRUE(nfe->Enviar(2, true, true, false));
    ASSERT_TRUE(n.Confirmada());
    EXPECT_EQ(danfe.impressos, (QList<const TNFe *>{&n.NFe()}));
    ASSERT_TRUE(nfe->Enviar(3, false, true, false));
    EXPECT_EQ(danfe.impressos.size(), 1) << "no print asked";
    n.ImprimirPDF();
    EXPECT_EQ(danfe.pdfs, (QList<const TNFe *>{&n.NFe()}));
    nfe->ImprimirEvento();
    EXPECT_EQ(danfe.eventos, 1);
    // The component outlives this local object, so the pointer is withdrawn before danfe goes out
    // of scope.
    nfe->SetDANFE(nullptr);
}

namespace {

// Refusals that come before anything is built or sent, each with its own text.
struct Recusa
{
    const char *nome;
    // Gets the component as its argument, because the cases are made before any fixture exists.
    std::function<void(TVIVoNFe &)> chamar;
    QString mensagem;
    // The service whose request count must stay at zero.
    QString servico;
};

// GoogleTest finds this by argument lookup and shows the case by its name instead of its raw
// bytes.
void PrintTo(const Recusa &r, std::ostream *os) { *os << r.nome; }

class RecusasAntesDeEnviar : public Servicos, public ::testing::WithParamInterface<Recusa>
{
};

TEST_P(RecusasAntesDeEnviar, TextoProprioENadaSai)
{
    const Recusa &r = GetParam();
    configurar(TpcnModeloDF::moNFe);
    // The base exception type is caught, which also takes the EVIVoNFeException that some of these
    // cases raise.
    try {
        r.chamar(*nfe);
        FAIL() << "refused";
    } catch (const vx::dfe::EVIVoDFeException &e) {
        EXPECT_EQ(e.message(), r.mensagem);
    }
    EXPECT_EQ(sefaz->quantidade(r.servico), 0);
}

const QString kJust = u"Numeração pulada por falha no sistema"_s;

// The last argument turns nome into part of the test's name, so a name may hold only letters,
// digits and underscores and must be unique in the list.
INSTANTIATE_TEST_SUITE_P(
    Servicos, RecusasAntesDeEnviar,
    ::testing::Values(
        Recusa{"ambienteDoDocumentoDiferente",
               [](TVIVoNFe &c) {
                   // Built step by step because adicionarNota belongs to the fixture and is out of
                   // reach here. The document is complete, so the environment is the one thing
                   // left to refuse.
                   NotaFiscal &n = c.NotasFiscais().Add();
                   preencherCabecalho(n.NFe(), 55, 880);
                   adicionarItem(n.NFe(), u"7891000100103"_s, u"ARROZ TIPO 1 5KG"_s, "1.0000", "12.50");
                   totalizar(n.NFe());
                   pagarEmDinheiro(n.NFe());
                   // The component is configured for homologação, and this makes the document
                   // disagree with it.
                   n.NFe().Ide.tpAmb = TVIVoTipoAmbiente::taProducao;
                   c.Enviar(1, false, false, false);
               },
               u"Ambiente do XML (tpAmb) é diferente do configurado no Componente "
               u"(Configuracoes.WebServices.Ambiente)"_s,
               u"NFeAutorizacao4"_s},
        Recusa{"justificativaVazia",
               [](TVIVoNFe &c) { c.WebServices().Inutiliza(u"11222333000181"_s, u"   "_s, 26, 55, 1, 1, 2); },
               u"Informar uma Justificativa para Inutilização de numeração da Nota Fiscal Eletronica"_s,
               u"NFeInutilizacao4"_s},
        Recusa{"justificativaCurta",
               [](TVIVoNFe &c) { c.WebServices().Inutiliza(u"11222333000181"_s, u" curta demais "_s, 26, 55, 1, 1, 2); },
               u"A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica deve ter no minimo 15 "
               u"caracteres"_s,
               u"NFeInutilizacao4"_s},
        Recusa{"cnpjComDigitoErrado",
               [](TVIVoNFe &c) { c.WebServices().Inutiliza(u"11.222.333/0001-82"_s, kJust, 26, 55, 1, 1, 2); },
               u"CNPJ: 11222333000182, inválido."_s, u"NFeInutilizacao4"_s},
        Recusa{"modeloQueNaoENFe",
               [](TVIVoNFe &c) { c.WebServices().Inutiliza(u"11222333000181"_s, kJust, 26, 57, 1, 1, 2); },
               u"Modelo Inválido: 57"_s, u"NFeInutilizacao4"_s}),
    [](const ::testing::TestParamInfo<Recusa> &i) { return std::string(i.param.nome); });

} // namespace
