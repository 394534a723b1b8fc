// The batch query of Betha 2.02, Abaco 2.04, WebISS 2.02 and ISSNet 2.04,
// ISSNet 2.04's queries inside "Pedido", and a send whose reply lacks the
// send's answer, against a stand-in on 127.0.0.1. The messages are checked
// against the published 2.0x schemas with xmllint (ISSNet's "Pedido" taken
// out, the system's only departure from them).
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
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

#include <functional>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::nfse::test::erros;

namespace {

// The macro must expand to a string literal, since it is joined to "/" at compile time. Paths
// below are appended without a slash of their own.
const QString kPasta = QStringLiteral(VX_NFSE_PROVIDERS_DATA "/");
// Reply bodies in the tests are written in this namespace and moved to the system's own with
// replace(kAbrasf2, s.ns); noPadrao goes the other way for xmllint. The xmlns literals in the
// reply tables must therefore stay identical to this text, or the replace finds nothing.
const QString kAbrasf2 = u"http://www.abrasf.org.br/nfse.xsd"_s;
const QString kBetha = u"http://www.betha.com.br/e-nota-contribuinte-ws"_s;
const QString kSchema202 = QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-2/2.02/nfse_v2_02.xsd");
const QString kSchema204 = QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-2/2.04/nfse_v2-04.xsd");

// It declares no namespace and no prefix, so it takes the default namespace of whatever reply it
// is put into. The tests rely on its number 3001; its RPS is 45, series UN, type 1.
const QString kNota = u"<CompNfse><Nfse><InfNfse><Numero>3001</Numero><CodigoVerificacao>AB9</CodigoVerificacao>"
                      u"<DataEmissao>2026-12-30T10:00:00</DataEmissao><IdentificacaoRps><Numero>45</Numero>"
                      u"<Serie>UN</Serie><Tipo>1</Tipo></IdentificacaoRps></InfNfse></Nfse></CompNfse>"_s;

struct Sistema
{
    const char *nome;
    // `dados` is the element of the SOAP body that holds the message, `ns` the namespace the
    // message declares, and `schema` the file it is validated against. The rows fill these by
    // position and they are all QString, so two swapped values would still compile.
    QString sistema, versao, envoltorio, dados, ns, schema;
    // The last part of each operation's action, as the stand-in keys it.
    QString lote, envio;
};

// Tests pick rows by index (0, 2 and 3), so a new system belongs at the end; reordering would
// silently change what they cover. The rows copy kBetha, kAbrasf2 and the schema paths during
// static initialisation, which runs top to bottom within a source file, so those constants have to
// stay above.
const Sistema kSistemas[] = {
    {"Betha 2.02", u"Betha"_s, u"2.02"_s,
     u"<ns2:%1Response xmlns:ns2=\"http://www.betha.com.br/e-nota-contribuinte-ws\"><return>%2</return></ns2:%1Response>"_s,
     u"nfseDadosMsg"_s, kBetha, kSchema202, u"ConsultarLoteRpsEnvio"_s, u"RecepcionarLoteRpsEnvio"_s},
    {"Abaco 2.04", u"Abaco"_s, u"2.04"_s,
     u"<e:%1Response xmlns:e=\"http://www.e-nfs.com.br\"><e:Outputxml>%2</e:Outputxml></e:%1Response>"_s,
     u"e:Nfsedadosmsg"_s, kAbrasf2, kSchema204, u"AA24_CONSULTARLOTERPS.Execute"_s,
     u"AA24_RECEPCIONARLOTERPS.Execute"_s},
    {"WebISS 2.02", u"WebISS"_s, u"2.02"_s,
     u"<ns2:%1Response xmlns:ns2=\"http://nfse.abrasf.org.br\"><outputXML>%2</outputXML></ns2:%1Response>"_s,
     u"nfseDadosMsg"_s, kAbrasf2, kSchema202, u"ConsultarLoteRps"_s, u"RecepcionarLoteRps"_s},
    {"ISSNet 2.04", u"ISSNet"_s, u"2.04"_s, u"<%1Response xmlns=\"http://nfse.abrasf.org.br\">%2</%1Response>"_s,
     u"nfseDadosMsg"_s, kAbrasf2, kSchema204, u"ConsultarLoteRps"_s, u"RecepcionarLoteRps"_s},
};

struct NaCidade : vx::test::ComponenteComServico<vx::test::ServicoSoapDeTeste>
{
    NaCidade(const Sistema &s, const QString &params = {})
    {
        // This runs with each NaCidade, hence many times in one process. It comes before the city
        // is prepared so that the system's provider is already registered when the component is
        // configured with it.
        RegistrarProvedoresProprios();
        vx::test::PrepararCidadeDoSistema(nfse, ssl, s.sistema, s.versao, params, servico.server.url(u"/ws"_s), u"PR"_s);
        // The wrapper has to match the system before the first operation is called, as the
        // component unwraps the reply by that system's rules.
        servico.envoltorio = s.envoltorio;
    }
    // Gives the message sent in call `i`, taken out of its SOAP body; `s` must be the system this
    // object was built with, since it names the element to look in. value(i) yields an empty call
    // when there is none at `i`, so a missing call shows as a failed text check and not as an
    // out-of-range access.
    QString mensagem(int i, const Sistema &s) const
    {
        return vx::test::TextoNoCorpo(servico.chamadas.value(i).corpo, s.dados);
    }
};

// The message in the published schema's namespace, for xmllint.
QString noPadrao(QString xml, const Sistema &s) { return xml.replace(s.ns, kAbrasf2); }

} // namespace

TEST(ConsultaDeLoteABRASFv2, EachSystemQueriesTheBatchByItsProtocol)
{
    for (const Sistema &s : kSistemas) {
        // Names the system in a failure. An ASSERT that fails inside the loop ends the whole test,
        // so the systems after it do not run.
        SCOPED_TRACE(s.nome);
        NaCidade c(s);
        // The answer is keyed by the system's own action and written in the system's own
        // namespace. Status 4 with a filled list is the combination that must read as one note and
        // no error.
        c.servico.responder(s.lote, vx::test::MensagemEm(u"ConsultarLoteRpsResposta"_s, s.ns,
                                                         u"<Situacao>4</Situacao><ListaNfse>"_s + kNota + u"</ListaNfse>"_s));
        c.nfse.ConsultarLoteRps(u"AB12"_s);
        const TNFSeConsultaLoteRpsResponse &r = c.nfse.WebService().ConsultaLoteRps;
        ASSERT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
        ASSERT_EQ(c.servico.chamadas.size(), 1);
        EXPECT_EQ(c.servico.chamadas.first().acao.section(u'/', -1), s.lote);
        EXPECT_EQ(r.Situacao, u"4"_s);
        // The reply carries just the number 4; the text comes from the component.
        EXPECT_EQ(r.DescSituacao, u"Lote Processado com Sucesso"_s);
        ASSERT_EQ(c.nfse.NotasFiscais().Count(), 1);
        EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"3001"_s);
        const QString m = c.mensagem(0, s);
        // The namespace must be declared on the root itself, and it must be the system's own,
        // which is not the published one for the first row.
        EXPECT_TRUE(m.startsWith(u"<ConsultarLoteRpsEnvio xmlns=\""_s + s.ns + u'"')) << m.toStdString();
        EXPECT_TRUE(m.contains(u"<Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"_s)) << m.toStdString();
        // The closing tag right after the protocol shows that no batch number goes along when the
        // city does not ask for it.
        EXPECT_TRUE(m.contains(u"<Protocolo>AB12</Protocolo></ConsultarLoteRpsEnvio>"_s)) << m.toStdString();
        // The schema accepts elements of its own target namespace, so the message is moved there
        // first; where the system already uses it, the replace changes nothing. The empty string
        // means that xmllint had no complaint, and toStdString makes its words readable in a
        // failure.
        EXPECT_EQ(vx::test::ValidarComXmllint(noPadrao(m, s).toUtf8(), s.schema).toStdString(), "");
        // Written before the golden comparison, so the message that was sent is on disk when that
        // comparison fails. System and version are in the name to keep the rows from overwriting
        // one another.
        vx::test::writeArtifact(u"nfse"_s, u"consulta-lote-"_s + s.sistema + u'-' + s.versao + u".xml"_s, m.toUtf8());
        vx::test::compareWithGolden(kPasta + s.sistema + u'/' + s.versao + u"-consulta-lote/pedido.xml"_s, m.toUtf8());

        // Without a protocol nothing goes.
        c.nfse.ConsultarLoteRps(QString());
        const TNFSeConsultaLoteRpsResponse &vazio = c.nfse.WebService().ConsultaLoteRps;
        ASSERT_EQ(vazio.Erros.size(), 1);
        EXPECT_EQ(vazio.Erros.first().Codigo, u"X101"_s);
        // Still the one call of the first query: the empty protocol was refused with X101 before a
        // request was made.
        EXPECT_EQ(c.servico.chamadas.size(), 1);
    }
}

// With the flag on, a protocol alone is no longer enough: the first query stops with X111, and the
// second, on the same component, gives batch 12 and goes through.
TEST(ISSNet204, BatchQueryCarriesTheBatchNumberWhereTheCityAsks)
{
    const Sistema &s = kSistemas[3];
    NaCidade c(s);
    // Status 2 is a batch not yet processed, so the reply needs no list of notes to read without
    // errors.
    c.servico.responder(s.lote, vx::test::MensagemEm(u"ConsultarLoteRpsResposta"_s, s.ns, u"<Situacao>2</Situacao>"_s));
    // Set on the provider after the city is prepared and before the query, which reads it when it
    // checks its arguments and writes the message.
    c.nfse.Provider()->ConfigMsgDados.UsarNumLoteConsLote = true;
    c.nfse.ConsultarLoteRps(u"AB12"_s);
    const TNFSeConsultaLoteRpsResponse &sem = c.nfse.WebService().ConsultaLoteRps;
    ASSERT_EQ(sem.Erros.size(), 1);
    EXPECT_EQ(sem.Erros.first().Codigo, u"X111"_s);
    EXPECT_TRUE(c.servico.chamadas.isEmpty());
    c.nfse.ConsultarLoteRps(u"AB12"_s, u"12"_s);
    const TNFSeConsultaLoteRpsResponse &r = c.nfse.WebService().ConsultaLoteRps;
    ASSERT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
    EXPECT_EQ(r.Situacao, u"2"_s);
    ASSERT_EQ(c.servico.chamadas.size(), 1);
    // endsWith fixes the order too: the number comes after the protocol and is the last element of
    // the message.
    EXPECT_TRUE(c.mensagem(0, s).endsWith(u"<Protocolo>AB12</Protocolo><NumeroLote>12</NumeroLote></ConsultarLoteRpsEnvio>"_s))
        << c.mensagem(0, s).toStdString();
}

// Runs the three replies against each system. What counts as an answer to an asynchronous send is
// the protocol: a reply of the right name that has just the batch number gives the same X216 as an
// unrelated element.
TEST(ConsultaDeLoteABRASFv2, ASendReplyWithoutItsAnswerIsAnError)
{
    const struct
    {
        const char *nome;
        QString corpo;
        // Empty means that the send must succeed.
        QString codigo;
    } respostas[] = {
        {"outro elemento", u"<Outro>nada</Outro>"_s, u"X216"_s},
        {"resposta sem protocolo", u"<EnviarLoteRpsResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\">"
                                   u"<NumeroLote>12</NumeroLote></EnviarLoteRpsResposta>"_s, u"X216"_s},
        {"protocolo", u"<EnviarLoteRpsResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><NumeroLote>12</NumeroLote>"
                      u"<DataRecebimento>2026-12-30T10:00:00</DataRecebimento><Protocolo>AB12</Protocolo>"
                      u"</EnviarLoteRpsResposta>"_s, QString()},
    };
    for (const Sistema &s : kSistemas) {
        for (const auto &k : respostas) {
            SCOPED_TRACE(std::string(s.nome) + " / " + k.nome);
            NaCidade c(s);
            // The table is const and replace() changes the string in place, so it works on a copy.
            // The row without a namespace passes through unchanged.
            c.servico.responder(s.envio, QString(k.corpo).replace(kAbrasf2, s.ns));
            TNotaFiscal &n = vx::test::NotaABRASFv1DeTeste(c.nfse, u"45"_s);
            // The 2.0x layout has a Competencia in the declaration of the service, so the note is
            // given one, equal to its issue date. `n` is a reference to the note in the component,
            // so the change reaches the message.
            n.NFSe().Competencia = n.NFSe().DataEmissao;
            c.nfse.Emitir(u"12"_s, TmodoEnvio::meLoteAssincrono, false);
            const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
            // Checked first because a note refused before sending would also leave errors; one
            // recorded call proves that the errors below come from the reply.
            ASSERT_EQ(c.servico.chamadas.size(), 1) << erros(e).toStdString();
            if (k.codigo.isEmpty()) {
                EXPECT_TRUE(e.Erros.isEmpty()) << erros(e).toStdString();
                EXPECT_EQ(e.Protocolo, u"AB12"_s);
                EXPECT_TRUE(e.Sucesso);
            } else {
                ASSERT_EQ(e.Erros.size(), 1) << erros(e).toStdString();
                EXPECT_EQ(e.Erros.first().Codigo, k.codigo);
                EXPECT_FALSE(e.Sucesso);
            }
        }
    }
}

// A batch-query or substitution reply that returns no note says so: an
// empty answer, a batch "processed with success" without its list, a list
// without notes, a substitution without its groups. A batch not yet
// processed, or one the city refused in its own words, is told by the
// reply itself.
TEST(ConsultaDeLoteABRASFv2, AReplyThatReturnsNoNoteSaysSo)
{
    // The same text as kAbrasf2, which is what lets the replace further down move these replies to
    // the system's namespace.
    const QString ns = u"http://www.abrasf.org.br/nfse.xsd"_s;
    const auto lote = [&](const QString &dentro) {
        return u"<ConsultarLoteRpsResposta xmlns=\""_s + ns + u"\">"_s + dentro + u"</ConsultarLoteRpsResposta>"_s;
    };
    // The codes tell how far the reader got: X201 for an answer with nothing in it, X202 when
    // there is no list, X203 when the list is there but holds no note. Status 4 alone gives X202,
    // and status 4 with an empty list X203. Status 3 without a message also gives X202, while 1
    // and 2 are valid answers with no note yet.
    const struct
    {
        const char *nome;
        QString corpo;
        QString codigos;
    } consultas[] = {
        {"resposta vazia", lote({}), u"X201"_s},
        {"sem a situação", lote(u"<Outro/>"_s), u"X202"_s},
        {"processado sem lista", lote(u"<Situacao>4</Situacao>"_s), u"X202"_s},
        {"lista sem notas", lote(u"<Situacao>4</Situacao><ListaNfse></ListaNfse>"_s), u"X203"_s},
        {"não processado", lote(u"<Situacao>2</Situacao>"_s), QString()},
        {"não recebido", lote(u"<Situacao>1</Situacao>"_s), QString()},
        {"processado com erro que não diz", lote(u"<Situacao>3</Situacao>"_s), u"X202"_s},
        {"recusado pela cidade",
         lote(u"<ListaMensagemRetorno><MensagemRetorno><Codigo>E92</Codigo><Mensagem>Lote em processamento</Mensagem>"
              u"</MensagemRetorno></ListaMensagemRetorno>"_s),
         u"E92"_s},
        {"com a nota", lote(u"<Situacao>4</Situacao><ListaNfse>"_s + QString(kNota) + u"</ListaNfse>"_s), QString()},
    };
    for (const Sistema &s : kSistemas) {
        for (const auto &k : consultas) {
            SCOPED_TRACE(std::string(s.nome) + " / " + k.nome);
            NaCidade c(s);
            c.servico.responder(s.lote, QString(k.corpo).replace(kAbrasf2, s.ns));
            c.nfse.ConsultarLoteRps(u"AB12"_s, u"12"_s);
            const TNFSeConsultaLoteRpsResponse &r = c.nfse.WebService().ConsultaLoteRps;
            ASSERT_EQ(c.servico.chamadas.size(), 1) << erros(r).toStdString();
            // Joining the codes checks their number and order at once. For the refused batch the
            // result must be exactly "E92": an X202 added for the missing list would fail the
            // test.
            QStringList codigos;
            for (const auto &e : r.Erros)
                codigos << e.Codigo;
            EXPECT_EQ(codigos.join(u','), k.codigos) << erros(r).toStdString();
        }
    }
    const auto substituicao = [&](const QString &dentro) {
        return u"<SubstituirNfseResposta xmlns=\""_s + ns + u"\">"_s + dentro + u"</SubstituirNfseResposta>"_s;
    };
    const QString nota = QString(kNota);
    // The reader goes through the groups in order and stops at the first that fails: the return
    // (X205), the replaced note's group (X206), a note inside it (X203), the substitute's group
    // (X207). The row with an empty NfseSubstituida shows the stop: it lacks the substitute as
    // well, yet X203 is the one code expected.
    const struct
    {
        const char *nome;
        QString corpo;
        QString codigos;
    } substituicoes[] = {
        {"resposta vazia", substituicao({}), u"X201"_s},
        {"sem o retorno", substituicao(u"<Outro/>"_s), u"X205"_s},
        {"sem a substituída", substituicao(u"<RetSubstituicao><NfseSubstituidora>"_s + nota +
                                           u"</NfseSubstituidora></RetSubstituicao>"_s),
         u"X206"_s},
        {"substituída sem nota", substituicao(u"<RetSubstituicao><NfseSubstituida></NfseSubstituida></RetSubstituicao>"_s),
         u"X203"_s},
        {"sem a substituidora",
         substituicao(u"<RetSubstituicao><NfseSubstituida>"_s + nota + u"</NfseSubstituida></RetSubstituicao>"_s), u"X207"_s},
        {"as duas", substituicao(u"<RetSubstituicao><NfseSubstituida>"_s + nota + u"</NfseSubstituida><NfseSubstituidora>"_s +
                                 nota + u"</NfseSubstituidora></RetSubstituicao>"_s),
         QString()},
    };
    // Substitution is tried on the third system alone. Its namespace is already the published one,
    // so the replace below leaves the replies as they are.
    const Sistema &s = kSistemas[2];
    for (const auto &k : substituicoes) {
        SCOPED_TRACE(std::string(s.nome) + " / substituição / " + k.nome);
        NaCidade c(s);
        c.servico.responder(u"SubstituirNfseEnvio"_s, QString(k.corpo).replace(kAbrasf2, s.ns));
        TNotaFiscal &n = vx::test::NotaABRASFv1DeTeste(c.nfse, u"45"_s);
        n.NFSe().Competencia = n.NFSe().DataEmissao;
        c.nfse.SubstituirNFSe(u"1001"_s, QString(), u"2"_s, u"Dados errados"_s);
        const TNFSeSubstituiNFSeResponse &r = c.nfse.WebService().SubstituiNFSe;
        ASSERT_EQ(c.servico.chamadas.size(), 1) << erros(r).toStdString();
        QStringList codigos;
        for (const auto &e : r.Erros)
            codigos << e.Codigo;
        EXPECT_EQ(codigos.join(u','), k.codigos) << erros(r).toStdString();
        // Success and errors must agree: true exactly for the row that expects no code.
        EXPECT_EQ(r.Sucesso, k.codigos.isEmpty());
    }
}

// A unit send is answered with the note itself and not with a protocol, so a reply without one is
// an error even though the request went through. The codes are those of the batch query: X202
// without a list, X203 with an empty one.
TEST(ConsultaDeLoteABRASFv2, AUnitSendReplyWithoutANoteIsAnError)
{
    const struct
    {
        // Points into kSistemas, which outlives the test, so the row is not copied.
        const Sistema *sistema;
        QString acao;
    } sistemas[] = {{&kSistemas[0], u"GerarNfseEnvio"_s}, {&kSistemas[2], u"GerarNfse"_s}};
    const struct
    {
        const char *nome;
        QString corpo;
        QString erro; // empty: a success
    } respostas[] = {
        {"outro elemento", u"<Outro>nada</Outro>"_s, u"X202"_s},
        {"lista sem nota", u"<GerarNfseResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><ListaNfse/>"
                           u"</GerarNfseResposta>"_s, u"X203"_s},
        {"nota", u"<GerarNfseResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><ListaNfse>"_s + kNota +
                     u"</ListaNfse></GerarNfseResposta>"_s, QString()},
    };
    for (const auto &s : sistemas) {
        for (const auto &k : respostas) {
            SCOPED_TRACE(std::string(s.sistema->nome) + " / " + k.nome);
            NaCidade c(*s.sistema);
            // Needed for the first system, whose replies come in its own namespace; for the other
            // it changes nothing.
            c.servico.responder(s.acao, QString(k.corpo).replace(kAbrasf2, s.sistema->ns));
            TNotaFiscal &n = vx::test::NotaABRASFv1DeTeste(c.nfse, u"45"_s);
            n.NFSe().Competencia = n.NFSe().DataEmissao;
            c.nfse.Emitir(u"12"_s, TmodoEnvio::meUnitario, false);
            const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
            ASSERT_EQ(c.servico.chamadas.size(), 1) << erros(e).toStdString();
            if (!k.erro.isEmpty()) {
                ASSERT_EQ(e.Erros.size(), 1) << erros(e).toStdString();
                EXPECT_EQ(e.Erros.first().Codigo, k.erro);
            } else {
                EXPECT_TRUE(e.Erros.isEmpty()) << erros(e).toStdString();
            }
        }
    }
}

// Each case goes through the same steps: answer with a prefixed note, run the query, verify the
// signature on the message as sent, take the signature off, check the "Pedido" wrapper, and
// validate what remains once the wrapper is out.
TEST(ISSNet204, QueriesGoInsidePedido)
{
    const Sistema &s = kSistemas[3];
    const struct
    {
        const char *nome;
        std::function<void(TVIVoNFSeX &)> consultar;
        // `acao` is the last part of the SOAP action and `raiz` the root element of the message,
        // which differ: ConsultarNfsePorRps sends a ConsultarNfseRpsEnvio. `esperado` is a
        // fragment, and the golden file in `pasta` covers the rest. In the range case the missing
        // end is filled with the start, so 3001 and nothing go as 3001 to 3001.
        QString acao, raiz, esperado, pasta;
    } casos[] = {
        {"por RPS", [](TVIVoNFSeX &n) { n.ConsultarNFSeporRps(u"45"_s, u"UN"_s, u"1"_s); }, u"ConsultarNfsePorRps"_s,
         u"ConsultarNfseRpsEnvio"_s,
         u"<Pedido><IdentificacaoRps><Numero>45</Numero><Serie>UN</Serie><Tipo>1</Tipo></IdentificacaoRps>"
         u"<Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"_s, u"2.04-consulta-rps"_s},
        {"por faixa de uma nota", [](TVIVoNFSeX &n) { n.ConsultarNFSePorFaixa(u"3001"_s, QString(), 2); },
         u"ConsultarNfsePorFaixa"_s, u"ConsultarNfseFaixaEnvio"_s,
         u"</Prestador><Faixa><NumeroNfseInicial>3001</NumeroNfseInicial><NumeroNfseFinal>3001</NumeroNfseFinal>"
         u"</Faixa><Pagina>2</Pagina></Pedido>"_s, u"2.04-consulta-faixa"_s},
        {"serviços prestados",
         [](TVIVoNFSeX &n) {
             // A null QTime with a valid date makes a QDateTime at midnight, so the period is
             // given by its dates. No page is passed here, unlike in the next case.
             n.ConsultarNFSeServicoPrestadoPorPeriodo(QDateTime(QDate(2026, 12, 1), QTime()),
                                                      QDateTime(QDate(2026, 12, 30), QTime()));
         },
         u"ConsultarNfseServicoPrestado"_s, u"ConsultarNfseServicoPrestadoEnvio"_s,
         u"<Pedido><Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"_s, u"2.04-servicos-prestados"_s},
        {"serviços tomados",
         [](TVIVoNFSeX &n) {
             // For services taken, the city's own company goes as "Consulente", not as
             // "Prestador"; the last argument is the page.
             n.ConsultarNFSeServicoTomadoPorPeriodo(QDateTime(QDate(2026, 12, 1), QTime()),
                                                    QDateTime(QDate(2026, 12, 30), QTime()), 3);
         },
         u"ConsultarNfseServicoTomado"_s, u"ConsultarNfseServicoTomadoEnvio"_s,
         u"<Pedido><Consulente><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"_s, u"2.04-servicos-tomados"_s},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        // In the reply below the order of the two replaces matters. The first turns "</Numero>"
        // into "<ns3:/Numero>", and the second mends that to "</ns3:Numero>". The root is a plain
        // "Resposta" for the four queries, so reading the note does not depend on the root's name.
        NaCidade c(s);
        // The reply's elements under a prefix the reader takes off.
        c.servico.responder(k.acao, u"<ns3:Resposta xmlns:ns3=\"http://www.abrasf.org.br/nfse.xsd\"><ns3:ListaNfse>"_s +
                                        QString(kNota).replace(u"<"_s, u"<ns3:"_s).replace(u"<ns3:/"_s, u"</ns3:"_s) +
                                        u"</ns3:ListaNfse></ns3:Resposta>"_s);
        k.consultar(c.nfse);
        // Shows the errors of both responses, because the query by RPS fills a different one from
        // the others.
        ASSERT_EQ(c.servico.chamadas.size(), 1) << erros(c.nfse.WebService().ConsultaNFSe).toStdString() << erros(c.nfse.WebService().ConsultaNFSeporRps).toStdString();
        EXPECT_EQ(c.servico.chamadas.first().acao, u"http://nfse.abrasf.org.br/"_s + k.acao);
        const QString assinada = c.mensagem(0, s);
        // Every query goes signed whole.
        EXPECT_TRUE(assinada.contains(u"<Reference URI=\"\">"_s)) << assinada.toStdString();
        // An empty Reference URI in XML Signature means the whole document, so the signature has
        // to be verified on the text exactly as it was sent, before anything is taken out.
        EXPECT_EQ(vx::test::VerificarAssinaturaPorPosicao(assinada.toUtf8(), 1, {}).toStdString(), "");
        // From here on the checks use the message without its signature, so the golden files do
        // not hang on a key and the message ends with "Pedido" and the root.
        const QString m = vx::test::SemAssinaturas(assinada);
        EXPECT_TRUE(m.startsWith(u'<' + k.raiz + u" xmlns=\""_s + kAbrasf2 + u"\"><Pedido>"_s)) << m.toStdString();
        EXPECT_TRUE(m.contains(k.esperado)) << m.toStdString();
        EXPECT_TRUE(m.endsWith(u"</Pedido></"_s + k.raiz + u'>')) << m.toStdString();
        // Without "Pedido" the message is the published one.
        QString publicado = m;
        // Done on a copy, since remove() edits in place and `m` is still needed with its wrapper
        // for the golden file.
        publicado.remove(u"<Pedido>"_s).remove(u"</Pedido>"_s);
        EXPECT_EQ(vx::test::ValidarComXmllint(publicado.toUtf8(), kSchema204).toStdString(), "");
        vx::test::writeArtifact(u"nfse"_s, u"issnet-204-"_s + k.raiz + u".xml"_s, m.toUtf8());
        vx::test::compareWithGolden(kPasta + u"ISSNet/"_s + k.pasta + u"/pedido.xml"_s, m.toUtf8());
        ASSERT_GE(c.nfse.NotasFiscais().Count(), 1);
        // Looks at the last note of the list, so the test does not fix how many there are.
        EXPECT_EQ(c.nfse.NotasFiscais().Items(c.nfse.NotasFiscais().Count() - 1).NFSe().Numero, u"3001"_s);
    }
}

TEST(ISSNet204, QueryChecksStopBeforeTheWire)
{
    const struct
    {
        const char *nome;
        std::function<void(TVIVoNFSeX &)> consultar;
        // The lambdas need their explicit reference return type. Without it they would return a
        // copy, and the reference that std::function hands on would point to a temporary that is
        // already gone.
        std::function<const TNFSeWebserviceResponse &(TVIVoNFSeX &)> resposta;
        QString codigo;
    } casos[] = {
        {"RPS sem série", [](TVIVoNFSeX &n) { n.ConsultarNFSeporRps(u"45"_s, QString(), u"1"_s); },
         [](TVIVoNFSeX &n) -> const TNFSeWebserviceResponse & { return n.WebService().ConsultaNFSeporRps; }, u"X103"_s},
        {"RPS sem tipo", [](TVIVoNFSeX &n) { n.ConsultarNFSeporRps(u"45"_s, u"UN"_s, QString()); },
         [](TVIVoNFSeX &n) -> const TNFSeWebserviceResponse & { return n.WebService().ConsultaNFSeporRps; }, u"X104"_s},
        {"faixa sem início", [](TVIVoNFSeX &n) { n.ConsultarNFSePorFaixa(QString(), u"9"_s); },
         [](TVIVoNFSeX &n) -> const TNFSeWebserviceResponse & { return n.WebService().ConsultaNFSe; }, u"X105"_s},
        {"período sem fim",
         [](TVIVoNFSeX &n) { n.ConsultarNFSeServicoPrestadoPorPeriodo(QDateTime(QDate(2026, 12, 1), QTime()), {}); },
         [](TVIVoNFSeX &n) -> const TNFSeWebserviceResponse & { return n.WebService().ConsultaNFSe; }, u"X116"_s},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        NaCidade c(kSistemas[3]);
        k.consultar(c.nfse);
        const TNFSeWebserviceResponse &r = k.resposta(c.nfse);
        ASSERT_FALSE(r.Erros.isEmpty());
        // Compares the first code, so further errors after it do not fail the case.
        EXPECT_EQ(r.Erros.first().Codigo, k.codigo) << erros(r).toStdString();
        EXPECT_TRUE(c.servico.chamadas.isEmpty());
    }
}

TEST(ISSNet204, OperationNatureDescriptions)
{
    NaCidade c(kSistemas[3]);
    // The component keeps the provider, so `c` has to stay alive for as long as `p` is used.
    const IProvedorNFSe &p = *c.nfse.Provider();
    // The value no3 is left out on purpose of this table: it has no text of its own in this system
    // and is checked below.
    const struct
    {
        TnfseNaturezaOperacao v;
        QString texto;
    } casos[] = {
        {TnfseNaturezaOperacao::no1, u"1 - Exigível"_s},
        {TnfseNaturezaOperacao::no2, u"2 - Não Incidência"_s},
        {TnfseNaturezaOperacao::no4, u"4 - Exportação"_s},
        {TnfseNaturezaOperacao::no5, u"5 - Imunidade"_s},
        {TnfseNaturezaOperacao::no6, u"6 - Exigibilidade Suspensa por Decisão Judicial"_s},
        {TnfseNaturezaOperacao::no7, u"7 - Exigibilidade Suspensa por Processo Administrativo"_s},
    };
    for (const auto &k : casos)
        EXPECT_EQ(p.NaturezaOperacaoDescricao(k.v), k.texto);
    // Every other value keeps the common text.
    NaCidade outro(kSistemas[2]);
    // Compared with what another system's provider answers and not with a literal, so the common
    // text can change without touching this test.
    EXPECT_EQ(p.NaturezaOperacaoDescricao(TnfseNaturezaOperacao::no3),
              outro.nfse.Provider()->NaturezaOperacaoDescricao(TnfseNaturezaOperacao::no3));
}

TEST(ISSNet204, ReaderTakesOffPrefixesAndLineBreaks)
{
    NaCidade c(kSistemas[3]);
    // Declared before the reader that fills it, so it is destroyed after the reader.
    TNFSe nfse;
    const std::unique_ptr<TNFSeRClass> leitor = c.nfse.Provider()->CriarLeitor(nfse);
    // The provider must hand out this system's own reader; a base reader would lack the
    // normalisation tested next.
    ASSERT_NE(dynamic_cast<TNFSeR_ISSNet204 *>(leitor.get()), nullptr);
    // The reader normalises the text before parsing it. A bare "&" is not valid XML, so it must
    // become "&amp;"; line breaks between elements go, and so do prefixes on opening and closing
    // tags.
    const struct
    {
        const char *nome;
        QString entrada, esperado;
    } casos[] = {
        {"prefixo", u"<ns2:Numero>81</ns2:Numero>"_s, u"<Numero>81</Numero>"_s},
        {"quebra de linha", u"<Numero>81</Numero>\n<Serie>A</Serie>"_s, u"<Numero>81</Numero><Serie>A</Serie>"_s},
        {"E comercial solto", u"<Discriminacao>Peças & serviço</Discriminacao>"_s,
         u"<Discriminacao>Peças &amp; serviço</Discriminacao>"_s},
    };
    for (const auto &k : casos)
        EXPECT_EQ(leitor->NormatizarXml(k.entrada), k.esperado) << k.nome;
    // A note read from a prefixed reply keeps its "&".
    TNotaFiscal &n = c.nfse.NotasFiscais().New();
    // Here the "&" comes already escaped. Were it escaped again, "&amp;amp;" would be parsed as
    // "&amp;" and the description would not match.
    ASSERT_TRUE(n.LerXML(u"<ns2:CompNfse xmlns:ns2=\"http://www.abrasf.org.br/nfse.xsd\"><ns2:Nfse><ns2:InfNfse>"
                         u"<ns2:Numero>81</ns2:Numero><ns2:DeclaracaoPrestacaoServico><ns2:InfDeclaracaoPrestacaoServico>"
                         u"<ns2:Servico><ns2:Discriminacao>Peças &amp; serviço</ns2:Discriminacao></ns2:Servico>"
                         u"</ns2:InfDeclaracaoPrestacaoServico></ns2:DeclaracaoPrestacaoServico></ns2:InfNfse>"
                         u"</ns2:Nfse></ns2:CompNfse>"_s));
    EXPECT_EQ(n.NFSe().Numero, u"81"_s);
    EXPECT_EQ(n.NFSe().Servico.Discriminacao, u"Peças & serviço"_s);
}

// What each reply tells of the note it returned: the batch query and the
// note queries the note, its RPS and its link, one summary line per note;
// the query by RPS the note's number, code and date and the RPS's status.
// Messages without text tell nothing, also in the alert list.
TEST(ConsultaDeLoteABRASFv2, EachQueryTellsTheNoteItReturned)
{
    const Sistema &s = kSistemas[2];
    // Unlike kNota, this one has its RPS inside the declaration, with a status and a date of its
    // own, and a link whose "&" is escaped as XML requires; `link` below is the same address as it
    // must read after parsing.
    const QString nota =
        u"<CompNfse><Nfse><InfNfse><Numero>3001</Numero><CodigoVerificacao>AB9</CodigoVerificacao>"
        u"<DataEmissao>2026-12-30T10:00:00</DataEmissao><LinkNota>https://nfse.cidade.test/nota?n=3001&amp;c=AB9</LinkNota>"
        u"<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>45</Numero>"
        u"<Serie>UN</Serie><Tipo>1</Tipo></IdentificacaoRps><DataEmissao>2026-12-30</DataEmissao><Status>2</Status>"
        u"</Rps></InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>"_s;
    const QString link = u"https://nfse.cidade.test/nota?n=3001&c=AB9"_s;
    const QDateTime emissao(QDate(2026, 12, 30), QTime(10, 0));
    // The ASSERT inside needs a lambda that returns void, and when it fails it leaves the lambda
    // alone: the caller goes on.
    const auto conferirResumo = [&](const TNFSeWebserviceResponse &r) {
        ASSERT_EQ(r.Resumos.size(), 1);
        const TNFSeResumoCollectionItem &i = r.Resumos.first();
        EXPECT_EQ(i.NumeroNota, u"3001"_s);
        EXPECT_EQ(i.CodigoVerificacao, u"AB9"_s);
        EXPECT_EQ(i.NumeroRps, u"45"_s);
        EXPECT_EQ(i.SerieRps, u"UN"_s);
        // The note's own date at 10:00, not the RPS's, which has no time.
        EXPECT_EQ(i.Data, emissao);
        EXPECT_EQ(i.Link, link);
        EXPECT_FALSE(i.NomeArq.isEmpty());
        // The response itself repeats the data of the note, so a caller with a single note need
        // not go through the summaries.
        EXPECT_EQ(r.NumeroNota, u"3001"_s);
        EXPECT_EQ(r.NumeroRps, u"45"_s);
        EXPECT_EQ(r.SerieRps, u"UN"_s);
        EXPECT_EQ(r.Link, link);
    };
    {
        SCOPED_TRACE("lote");
        NaCidade c(s);
        // The text in Mensagem decides whether a message counts. L000 has none and must not become
        // an error; E5 has a correction but no message and is dropped as well; A1 has one and
        // stays. The note after them must still be read.
        c.servico.responder(
            s.lote, vx::test::MensagemEm(
                        u"ConsultarLoteRpsResposta"_s, s.ns,
                        u"<ListaMensagemRetorno><MensagemRetorno><Codigo>L000</Codigo><Mensagem></Mensagem>"
                        u"<Correcao></Correcao></MensagemRetorno></ListaMensagemRetorno>"
                        u"<ListaMensagemAlertaRetorno><MensagemRetorno><Codigo>E5</Codigo><Mensagem></Mensagem>"
                        u"<Correcao>Sem texto</Correcao></MensagemRetorno><MensagemRetorno><Codigo>A1</Codigo>"
                        u"<Mensagem>Nota emitida fora do prazo.</Mensagem></MensagemRetorno></ListaMensagemAlertaRetorno>"
                        u"<Situacao>4</Situacao><ListaNfse>"_s + nota + u"</ListaNfse>"_s));
        c.nfse.ConsultarLoteRps(u"AB12"_s);
        const TNFSeConsultaLoteRpsResponse &r = c.nfse.WebService().ConsultaLoteRps;
        EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
        QStringList alertas;
        for (const auto &a : r.Alertas)
            alertas << a.Codigo + u':' + a.Descricao;
        EXPECT_EQ(alertas, QStringList{u"A1:Nota emitida fora do prazo."_s});
        EXPECT_EQ(r.CodigoVerificacao, u"AB9"_s);
        conferirResumo(r);
    }
    {
        SCOPED_TRACE("faixa");
        NaCidade c(s);
        c.servico.responder(u"ConsultarNfseFaixaEnvio"_s,
                            vx::test::MensagemEm(u"ConsultarNfseFaixaResposta"_s, s.ns,
                                                 u"<ListaNfse>"_s + nota + u"</ListaNfse>"_s));
        c.nfse.ConsultarNFSePorFaixa(u"3001"_s, u"3001"_s);
        const TNFSeConsultaNFSeResponse &r = c.nfse.WebService().ConsultaNFSe;
        EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
        EXPECT_EQ(r.CodigoVerificacao, u"AB9"_s);
        conferirResumo(r);
    }
    {
        SCOPED_TRACE("por RPS");
        NaCidade c(s);
        // In this answer the note stands directly under the root, with no ListaNfse around it.
        c.servico.responder(u"ConsultarNfseRpsEnvio"_s,
                            vx::test::MensagemEm(u"ConsultarNfseRpsResposta"_s, s.ns, u"<CompNfse>"_s
                                                     + nota.mid(QStringLiteral("<CompNfse>").size())));
        c.nfse.ConsultarNFSeporRps(u"45"_s, u"UN"_s, u"1"_s);
        const TNFSeConsultaNFSeporRpsResponse &r = c.nfse.WebService().ConsultaNFSeporRps;
        EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
        EXPECT_EQ(r.NumeroNota, u"3001"_s);
        EXPECT_EQ(r.CodigoVerificacao, u"AB9"_s);
        EXPECT_EQ(r.Data, emissao);
        // Comes from the Status element of the RPS inside the declaration, read as a number.
        EXPECT_EQ(r.Status, 2);
        // This query answers in the fields of its own response and makes no summary line, so
        // conferirResumo does not apply here.
        EXPECT_TRUE(r.Resumos.isEmpty());
        // The note also goes into the component's list, where it can be found by its number.
        ASSERT_NE(c.nfse.NotasFiscais().FindByNFSe(u"3001"_s), nullptr);
    }
}
