// BHISS against a stand-in on 127.0.0.1: the header and message in CDATA in
// the system's request elements under its actions; the unit send with its
// small batch (each RPS and the batch signed, checked by xmlsec1), answered
// at once with its notes; the range query; the checks that stop before
// anything is sent.
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/BHISS/ProvedorBHISS.h"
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

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::nfse::test::erros;

namespace {

// The macro has to expand to a string literal, since it is joined to "/BHISS/" at compile time;
// the closing slash lets the tests append names such as "gerar/pedido.xml".
const QString kPasta = QStringLiteral(VX_NFSE_PROVIDERS_DATA "/BHISS/");
// Serves both as the prefix of each SOAPAction and as the namespace bound to "ws:". It has no
// closing slash, so the handler adds one when it tests and cuts the action.
const QString kRaiz = u"http://ws.bhiss.pbh.gov.br"_s;
const QString kNs = u"http://www.abrasf.org.br/nfse.xsd"_s;

// One note of a reply, tied to its RPS by number. The first argument fills three places:
// nota("1001", "31") gives Id "n1001", number 1001 and verification code "BH1001", all for RPS 31
// of series A.
QString nota(const QString &nfse, const QString &rps)
{
    return u"<CompNfse><Nfse><InfNfse Id=\"n%1\"><Numero>%1</Numero><CodigoVerificacao>BH%1</CodigoVerificacao>"
           u"<DataEmissao>2026-12-30T10:00:00</DataEmissao><IdentificacaoRps><Numero>%2</Numero><Serie>A</Serie>"
           u"<Tipo>1</Tipo></IdentificacaoRps></InfNfse></Nfse></CompNfse>"_s.arg(nfse, rps);
}

// Answers by operation and collects what it finds wrong in falhas instead of asserting, so a bad
// request still gets a reply; a test learns of it by checking that falhas is empty after the call.
struct Servico : vx::test::ServicoQueConfere
{
    // The operations by the name these tests give them.
    QStringList &acoes = operacoes;
    // The handler goes to the base constructor before the reference acoes is bound. That holds
    // because its body runs when a request arrives, by which time the whole object exists.
    Servico()
        : ServicoQueConfere([this](const vx::test::StandInRequest &r) {
            // SOAP 1.1 sends the action in quotes, which are stripped before comparing.
            QString acao = QString::fromUtf8(r.header("SOAPAction")).remove(u'"');
            if (!acao.startsWith(kRaiz + u'/'))
                falhas << u"ação: "_s + acao;
            acao = acao.mid(kRaiz.size() + 1);
            acoes << acao;
            const QString corpo = QString::fromUtf8(r.body);
            if (!corpo.contains(u"xmlns:ws=\""_s + kRaiz + u'"'))
                falhas << u"namespace ws: "_s + corpo.left(300);
            // The \1 makes the closing tag repeat the operation of the opening one. The header's
            // CDATA is matched lazily and the message's greedily, up to the last "]]>" before
            // nfseDadosMsg closes; the dot must also match line breaks, as a message may span
            // lines.
            static const QRegularExpression par(
                u"<ws:(\\w+)Request><nfseCabecMsg><!\\[CDATA\\[(.*?)\\]\\]></nfseCabecMsg><nfseDadosMsg><!\\[CDATA\\[(.*)"
                u"\\]\\]></nfseDadosMsg></ws:\\1Request>"_s,
                QRegularExpression::DotMatchesEverythingOption);
            const QRegularExpressionMatch m = par.match(corpo);
            if (!m.hasMatch() || !m.captured(2).contains(u"cabecalho"_s))
                falhas << u"corpo: "_s + corpo;
            // When the pattern did not match, this is empty and is still stored, so mensagens
            // stays in step with acoes.
            const QString mensagem = m.captured(3);
            mensagens << mensagem;
            if (acao == u"GerarNfse"_s) {
                if (mensagem.count(u"SignatureValue"_s) < 2)
                    falhas << u"RPS e lote sem assinatura"_s;
                else if (const QString e = vx::test::VerificarComXmlsec1(
                             mensagem.toUtf8(), {kNs + u":LoteRps"_s, kNs + u":InfRps"_s});
                         !e.isEmpty())
                    falhas << u"assinatura: "_s + e;
            }
            // The reply is named after the action, GerarNfse giving ns2:GerarNfseResponse, and the
            // message is escaped so that outputXML holds it as text rather than as child elements.
            return (u"<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><ns2:"_s +
                      acao + u"Response xmlns:ns2=\""_s + kRaiz + u"\"><outputXML>"_s +
                      respostas.value(acao).toHtmlEscaped() + u"</outputXML></ns2:"_s + acao +
                      u"Response></soap:Body></soap:Envelope>"_s)
                         .toUtf8();
        })
    {
    }
};

struct CidadeBHISS
{
    vx::test::ScopedHome home;
    Servico servico;
    vx::dfe::TDFeSSL ssl;
    TVIVoNFSeX nfse{ssl};

    CidadeBHISS()
    {
        // A registry of one line that maps BHISS to its provider class and the abrasf1 layout.
        // Being static, it is built once and outlives each fixture that is given it.
        static const RegistroDeProvedores registro =
            RegistroDeProvedores::DoTexto(u"BHISS;*;*;TVIVoNFSeProviderBHISS;abrasf1;\n"_s);
        TVIVoNFSeProviderBHISS::Registrar();
        vx::test::PrepararCidadeABRASFv1(nfse, ssl, registro, u"BHISS"_s, u"MG"_s,
                                         servico.server.url(u"/bhiss-ws/nfse"_s),
                                         u"[Geral]\nIdentificador=Id\n[Assinar]\nIncluirURI=1\n"_s);
        nfse.Configuracoes().Geral().Emitente.InscMun = u"12.345-A"_s;
    }
    // Undoes the constructor's Registrar, so the class stays in the factory just as long as the
    // fixture lives and the next fixture registers it afresh.
    ~CidadeBHISS() { FabricaDeProvedores::Remover(u"TVIVoNFSeProviderBHISS"_s); }
};

} // namespace

TEST(BHISS, UnitSendCarriesASignedBatchAndAttachesItsNotes)
{
    // Each case starts with notes 31, 32 and 33. The first reply brings RPS 31 and 32, which are
    // matched, and 99, which is not and is added: 3 + 1 = 4. An empty list and a missing list are
    // told apart by code, X203 against X202, and add nothing.
    const struct
    {
        const char *caso;
        QString resposta, erro;
        int notas; // the component's notes afterwards
    } casos[] = {
        {"três notas, uma sem RPS do lote",
         u"<Protocolo>B7</Protocolo><DataRecebimento>2026-12-30T10:00:00</DataRecebimento>"
         u"<CodigoVerificacao>CV7</CodigoVerificacao><ListaNfse>"_s +
             nota(u"1001"_s, u"31"_s) + nota(u"1002"_s, u"32"_s) + nota(u"1003"_s, u"99"_s) + u"</ListaNfse>"_s,
         QString(), 4},
        {"lista vazia", u"<Protocolo>B7</Protocolo><DataRecebimento>2026-12-30T10:00:00</DataRecebimento><ListaNfse/>"_s,
         u"X203"_s, 3},
        {"sem lista", u"<Protocolo>B7</Protocolo><DataRecebimento>2026-12-30T10:00:00</DataRecebimento>"_s, u"X202"_s, 3},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso);
        CidadeBHISS c;
        c.servico.respostas.insert(u"GerarNfse"_s, vx::test::MensagemEm(u"GerarNfseResposta"_s, kNs, k.resposta));
        for (const QString &n : {u"31"_s, u"32"_s, u"33"_s})
            vx::test::NotaABRASFv1DeTeste(c.nfse, n);
        c.nfse.Emitir(u"7"_s, TmodoEnvio::meUnitario, false);
        const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
        // One action exactly: the unit send brings its notes in its own reply, with no later query
        // of the batch.
        EXPECT_EQ(c.servico.acoes, QStringList{u"GerarNfse"_s});
        EXPECT_TRUE(c.servico.falhas.isEmpty()) << c.servico.falhas.join(u'\n').toStdString();
        vx::test::compareWithGolden(kPasta + u"gerar/pedido.xml"_s, vx::test::SemAssinaturas(e.ArquivoEnvio).toUtf8());
        // Checked before the cases split, because the protocol and the date must be read even when
        // the list is empty or missing.
        EXPECT_EQ(e.Protocolo, u"B7"_s);
        EXPECT_EQ(e.Data, QDateTime(QDate(2026, 12, 30), QTime(10, 0)));
        EXPECT_EQ(c.nfse.NotasFiscais().Count(), k.notas);
        if (k.erro.isEmpty()) {
            EXPECT_TRUE(e.Erros.isEmpty()) << erros(e).toStdString();
            EXPECT_EQ(e.CodigoVerificacao, u"CV7"_s);
            EXPECT_EQ(c.nfse.NotasFiscais().FindByRps(u"32"_s)->NFSe().Numero, u"1002"_s);
            // RPS 33 was sent but is absent from the reply, so its note must stay without a
            // number.
            EXPECT_TRUE(c.nfse.NotasFiscais().FindByRps(u"33"_s)->NFSe().Numero.isEmpty());
        } else {
            // Stops the case here if there is no error, since first() on an empty list is not
            // allowed.
            ASSERT_FALSE(e.Erros.isEmpty());
            EXPECT_EQ(e.Erros.first().Codigo, k.erro);
        }
    }
}

TEST(BHISS, RangeQueryAndTheChecksThatStopBeforeSending)
{
    {
        // The enclosing block ends this fixture, and with it the factory registration, before the
        // refused cases below build their own.
        CidadeBHISS c;
        c.servico.respostas.insert(
            u"ConsultarNfse"_s,
            vx::test::MensagemEm(u"ConsultarNfseFaixaResposta"_s, kNs, u"<ListaNfse>"_s + nota(u"1001"_s, u"31"_s) +
                                                                          u"</ListaNfse>"_s));
        // With no final number the request must leave NumeroNfseFinal out altogether, which is
        // checked below.
        c.nfse.ConsultarNFSePorFaixa(u"1001"_s, QString());
        const TNFSeConsultaNFSeResponse &r = c.nfse.WebService().ConsultaNFSe;
        EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
        EXPECT_EQ(c.servico.acoes, QStringList{u"ConsultarNfse"_s});
        vx::test::compareWithGolden(kPasta + u"consulta-faixa/pedido.xml"_s, r.ArquivoEnvio.toUtf8());
        EXPECT_FALSE(r.ArquivoEnvio.contains(u"NumeroNfseFinal"_s));
        EXPECT_TRUE(c.servico.falhas.isEmpty()) << c.servico.falhas.join(u'\n').toStdString();
    }
    const struct
    {
        const char *nome;
        // The lambdas spell out a reference return type. Without it they would return a copy of
        // the response, and the reference handed back through std::function would dangle.
        std::function<const TNFSeWebserviceResponse &(CidadeBHISS &)> executar;
        QString codigo, texto;
    } casos[] = {
        {"quatro notas no envio unitário",
         [](CidadeBHISS &c) -> const TNFSeWebserviceResponse & {
             // Four notes, one above the limit of three; the error text must report both numbers.
             for (const QString &n : {u"31"_s, u"32"_s, u"33"_s, u"34"_s})
                 vx::test::NotaABRASFv1DeTeste(c.nfse, n);
             c.nfse.Emitir(u"7"_s, TmodoEnvio::meUnitario, false);
             return c.nfse.WebService().Emite;
         },
         u"X003"_s, u"máximo de 3 RPS) excedido. Quantidade atual: 4"_s},
        {"consulta por período",
         [](CidadeBHISS &c) -> const TNFSeWebserviceResponse & {
             c.nfse.ConsultarNFSePorPeriodo(QDateTime(QDate(2026, 12, 1), QTime()), QDateTime(QDate(2026, 12, 30), QTime()));
             return c.nfse.WebService().ConsultaNFSe;
         },
         u"X001"_s, QString()},
        {"faixa sem número inicial",
         [](CidadeBHISS &c) -> const TNFSeWebserviceResponse & {
             c.nfse.ConsultarNFSePorFaixa(QString(), u"20"_s);
             return c.nfse.WebService().ConsultaNFSe;
         },
         u"X105"_s, QString()},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeBHISS c;
        // r refers to a response held by the component inside c, so it is valid only while this
        // round's fixture lives.
        const TNFSeWebserviceResponse &r = k.executar(c);
        ASSERT_FALSE(r.Erros.isEmpty());
        EXPECT_EQ(r.Erros.first().Codigo, k.codigo) << erros(r).toStdString();
        EXPECT_TRUE(r.Erros.first().Descricao.contains(k.texto)) << erros(r).toStdString();
        EXPECT_TRUE(c.servico.acoes.isEmpty());
    }
}

TEST(BHISS, AStrayAmpersandBeforeATagReadsAsABlank)
{
    CidadeBHISS c;
    // The "&" followed by ">" starts no entity, so this text is not well-formed XML as it stands,
    // yet loading must succeed and yield one note.
    const QString xml = u"<CompNfse><Nfse><InfNfse Id=\"n1\"><Numero>1001</Numero><CodigoVerificacao>BH1</CodigoVerificacao>"
                        u"<IdentificacaoRps><Numero>31</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps>"
                        u"<Servico><Discriminacao>Caixa &> balança</Discriminacao></Servico></InfNfse></Nfse></CompNfse>"_s;
    ASSERT_TRUE(c.nfse.NotasFiscais().LoadFromString(xml, false));
    ASSERT_EQ(c.nfse.NotasFiscais().Count(), 1);
    EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"1001"_s);
    // simplified() folds runs of blanks into one, so the test fixes that the two words remain
    // apart, not how many blanks lie between them.
    EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Servico.Discriminacao.simplified(), u"Caixa balança"_s);
}
