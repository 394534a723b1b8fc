// DSF 1.00 against a stand-in on 127.0.0.1: the fixed header of version "3"
// and the message, each in CDATA as "arg0" and "arg1" of the "V3"
// operations, without action; the message's namespace on the wire in the
// system's one-slash form, every occurrence of it; the batch signed (xmlsec1
// over the message as signed, which the component saves); every request a
// golden file.
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/RegistroDeProvedores.h"
#include "fiscal/nfse/providers/DSF/ProvedorDSF.h"
#include "fiscal/nfse/providers/DSF/ProvedorDSF100.h"
#include "fiscal/nfse/providers/ProvedoresProprios.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/AbrasfStandIn.h"

#include "tests/fiscal/nfse/MensagensDeTeste.h"
#include "tests/fiscal/nfse/providers/ComponenteComServico.h"
#include "tests/fiscal/nfse/providers/DesviosDoABRASFv1.h"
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

const QString kPasta = QStringLiteral(VX_NFSE_PROVIDERS_DATA "/DSF/");
// Both spellings are needed. The envelope and the signed batch keep the two slashes, while the
// header and the message on the wire have one. Neither text contains the other ("http:/" is
// followed by "w" in one and by "/" in the other), so counting one never picks up the other.
const QString kDuasBarras = u"http://www.abrasf.org.br/nfse.xsd"_s;
const QString kUmaBarra = u"http:/www.abrasf.org.br/nfse.xsd"_s;

// Mismatches are collected in falhas and not asserted inside the handler, so a wrong request still
// gets its reply and the round goes on. The test has to look at falhas at the end, or a bad
// request goes unnoticed.
struct Servico : vx::test::ServicoQueConfere
{
    Servico()
        : ServicoQueConfere([this](const vx::test::StandInRequest &r) {
            const QString corpo = QString::fromUtf8(r.body);
            // A SOAPAction of two quotes alone counts as empty too, since the quotes are dropped
            // before the check.
            if (!r.header("SOAPAction").replace('"', "").isEmpty())
                falhas << u"ação não vazia"_s;
            // The nfse prefix of the envelope keeps the two-slash form, unlike the message inside
            // it. The failure text is cut at 300 characters.
            if (!corpo.contains(u"xmlns:nfse=\""_s + kDuasBarras + u'"'))
                falhas << u"namespace do envelope: "_s + corpo.left(300);
            // The back reference \1 makes the closing tag name the same operation as the opening
            // one. For RecepcionarLoteRpsV3 group 1 is RecepcionarLoteRps, without the suffix, and
            // groups 2 and 3 are the header and the message without their CDATA marks. The dot has
            // to match line breaks because a message may span lines.
            static const QRegularExpression op(
                u"<nfse:(\\w+)V3><arg0><!\\[CDATA\\[(.*)\\]\\]></arg0><arg1><!\\[CDATA\\[(.*)\\]\\]></arg1></nfse:\\1V3>"_s,
                QRegularExpression::DotMatchesEverythingOption);
            // 1 and 3 are the groups of the operation name and of the message in the expression
            // above, so they must change together with it.
            const QRegularExpressionMatch m = lerOperacao(op, corpo, 1, 3);
            const QString nome = m.captured(1), cabecalho = m.captured(2), mensagem = m.captured(3);
            // Compared as a whole text: another attribute order, a space or an XML declaration in
            // the header is a failure.
            if (cabecalho != u"<ns2:cabecalho versao=\"3\" xmlns:ns2=\""_s + kUmaBarra +
                                 u"\"><versaoDados>3</versaoDados></ns2:cabecalho>"_s)
                falhas << u"cabeçalho: "_s + cabecalho;
            // A single two-slash occurrence left anywhere in the message is enough to fail, not
            // just one on the root element.
            if (mensagem.contains(kDuasBarras))
                falhas << u"namespace de duas barras na mensagem: "_s + nome;
            // The reply is looked up by the operation name without "V3" and goes as escaped text
            // in the return element, so the component has to unescape it before reading. A name
            // with no entry gets an empty return.
            return (u"<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><ns1:"_s +
                      nome + u"V3Response xmlns:ns1=\""_s + kDuasBarras + u"\"><return>"_s +
                      respostas.value(nome).toHtmlEscaped() + u"</return></ns1:"_s + nome +
                      u"V3Response></soap:Body></soap:Envelope>"_s)
                         .toUtf8();
        })
    {
    }
};

struct NaCidade : vx::test::ComponenteComServico<Servico>
{
    NaCidade()
    {
        // Has to come before the city is prepared, because the registry passed below is where the
        // DSF classes are looked for.
        RegistrarProvedoresProprios();
        // The rows of the system as the program has them.
        vx::test::PrepararCidadeABRASFv1(nfse, ssl, RegistroDeProvedores::Padrao(), u"DSF"_s, u"SP"_s,
                                         servico.server.url(u"/WsNFe2/LoteRps.jws"_s), QString());
    }
};

QString em(const QString &raiz, const QString &corpo) { return vx::test::MensagemEm(raiz, kUmaBarra, corpo); }

// The RPS here (31, series A, type 1) is the one the test issues and later asks for, and 501 is
// the number each query expects back. Change them together.
const QString kNota = u"<CompNfse><Nfse><InfNfse><Numero>501</Numero><CodigoVerificacao>DSF1</CodigoVerificacao>"
                      u"<DataEmissao>2026-12-30T10:00:00</DataEmissao><IdentificacaoRps><Numero>31</Numero>"
                      u"<Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps></InfNfse></Nfse></CompNfse>"_s;

} // namespace

// One component goes through the whole life of a note, from batch to cancellation. The calls must
// keep this order, since both the list of operations and the golden file follow it.
TEST(DSF100, EveryOperationGoesInItsV3ArgumentsWithTheSystemsNamespace)
{
    NaCidade c;
    ASSERT_NE(dynamic_cast<TVIVoNFSeProviderDSF *>(c.nfse.Provider()), nullptr);
    auto &r = c.servico.respostas;
    // The replies have to be in place before the first call. P9 is the protocol the batch gets
    // back and the later queries use.
    r.insert(vx::test::RespostasDaRodadaABRASFv1(kUmaBarra, u"P9"_s, kNota));
    vx::test::NotaABRASFv1DeTeste(c.nfse, u"31"_s);

    c.nfse.Emitir(u"9"_s, TmodoEnvio::meLoteAssincrono, false);
    const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
    EXPECT_TRUE(e.Erros.isEmpty()) << erros(e).toStdString();
    EXPECT_EQ(e.Protocolo, u"P9"_s);
    // The batch as signed, in the layout's namespace: its signature holds.
    EXPECT_TRUE(e.ArquivoEnvio.contains(u"SignatureValue"_s));
    // The helper gives an empty text when xmlsec1 accepts the signature, and its complaint
    // otherwise. It checks ArquivoEnvio, which still has the two-slash namespace it was signed
    // with.
    EXPECT_EQ(vx::test::VerificarComXmlsec1(e.ArquivoEnvio.toUtf8(), {u"LoteRps"_s}).toStdString(), "");
    vx::test::writeArtifact(u"nfse"_s, u"dsf100-lote.xml"_s, e.ArquivoEnvio.toUtf8());
    // Every occurrence of the layout's namespace goes in the system's form.
    EXPECT_GE(e.ArquivoEnvio.count(kDuasBarras), 1);
    // Message 0 is the batch. Equal counts show that no occurrence was missed or added, and the
    // check for at least one just above keeps 0 == 0 from passing.
    EXPECT_EQ(c.servico.mensagens.value(0).count(kUmaBarra), e.ArquivoEnvio.count(kDuasBarras));
    c.nfse.ConsultarSituacao(u"P9"_s);
    EXPECT_EQ(c.nfse.WebService().ConsultaSituacao.Situacao, u"4"_s);
    c.nfse.ConsultarLoteRps(u"P9"_s);
    EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"501"_s);
    c.nfse.ConsultarNFSeporRps(u"31"_s, u"A"_s, u"1"_s);
    EXPECT_EQ(c.nfse.WebService().ConsultaNFSeporRps.NumeroNota, u"501"_s);
    c.nfse.ConsultarNFSePorNumero(u"501"_s);
    EXPECT_TRUE(c.nfse.WebService().ConsultaNFSe.Erros.isEmpty()) << erros(c.nfse.WebService().ConsultaNFSe).toStdString();
    TInfCancelamento p;
    p.NumeroNFSe = u"501"_s;
    p.CodCancelamento = u"1"_s;
    c.nfse.CancelarNFSe(p);
    const TNFSeCancelaNFSeResponse &k = c.nfse.WebService().CancelaNFSe;
    EXPECT_TRUE(k.Erros.isEmpty()) << erros(k).toStdString();
    // 11:00 is the hour of the cancellation reply. The note in kNota was issued at 10:00, so
    // taking the wrong date would show.
    EXPECT_EQ(k.RetCancelamento.DataHora, QDateTime(QDate(2026, 12, 30), QTime(11, 0)));
    EXPECT_EQ(vx::test::VerificarComXmlsec1(k.ArquivoEnvio.toUtf8(), {u"InfPedidoCancelamento"_s}).toStdString(), "");

    // The whole list is compared, so a repeated, extra or reordered request fails as well as a
    // missing one.
    EXPECT_EQ(c.servico.operacoes, (QStringList{u"RecepcionarLoteRps"_s, u"ConsultarSituacaoLoteRps"_s,
                                                u"ConsultarLoteRps"_s, u"ConsultarNfsePorRps"_s, u"ConsultarNfse"_s,
                                                u"CancelarNfse"_s}));
    EXPECT_TRUE(c.servico.falhas.isEmpty()) << c.servico.falhas.join(u'\n').toStdString();
    // The requests as they went, signatures aside.
    QStringList pedidos;
    // Messages are joined in the order they were sent, one after another, so the golden file fixes
    // their order as well as their content.
    for (const QString &m : c.servico.mensagens)
        pedidos << vx::test::SemAssinaturas(m);
    vx::test::compareWithGolden(kPasta + u"1.00-pedidos/pedidos.xml"_s, pedidos.join(u'\n').toUtf8() + '\n');
    // Under the published 1.00 set once the system's namespace (in its
    // one-slash form on the wire), the batch's version and the layout's "Id"
    // are undone: nothing else departs from it.
    for (const QString &m : c.servico.mensagens) {
        // The one-slash form is turned back first, because SemNamespaceDoV2 looks for the
        // two-slash text and would find nothing otherwise. The replacement works on a copy, as
        // replace changes the string it is called on.
        const QString desfeita = vx::test::ComIdMinusculo(
            vx::test::SemVersaoNoLote(vx::test::SemNamespaceDoV2(QString(m).replace(kUmaBarra, kDuasBarras))));
        EXPECT_EQ(vx::test::ValidarComXmllint(desfeita.toUtf8(), QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-1/1.00/nfse.xsd"))
                      .toStdString(),
                  "")
            << desfeita.toStdString();
    }
}

TEST(DSF100, TheNamespaceIsRewrittenWhereverItStands)
{
    // The first case has the namespace in two xmlns attributes and once as plain element text, and
    // all three must change. The second shares the host but has another path, and must come out
    // untouched.
    const struct
    {
        const char *nome;
        QString entrada, esperado;
    } casos[] = {
        {"três vezes", u"<a xmlns=\""_s + kDuasBarras + u"\"><b xmlns=\""_s + kDuasBarras + u"\"/><c>"_s + kDuasBarras +
                          u"</c></a>"_s,
         u"<a xmlns=\""_s + kUmaBarra + u"\"><b xmlns=\""_s + kUmaBarra + u"\"/><c>"_s + kUmaBarra + u"</c></a>"_s},
        {"outro namespace fica", u"<a xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\"/>"_s,
         u"<a xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\"/>"_s},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        EXPECT_EQ(TVIVoNFSeProviderDSF::AlterarNameSpace(k.entrada).toStdString(), k.esperado.toStdString());
    }
}

TEST(DSF100, TheFactoryGivesEachVersionItsClass)
{
    // DSF has no row for 2.02, which proves that a version in between does not fall to a
    // neighbour's class.
    const struct
    {
        TVersaoNFSe versao;
        const char *classe; // empty: no provider
    } casos[] = {
        {TVersaoNFSe::ve100, "TVIVoNFSeProviderDSF"},
        {TVersaoNFSe::ve200, "TVIVoNFSeProviderDSF200"},
        {TVersaoNFSe::ve203, "TVIVoNFSeProviderDSF203"},
        {TVersaoNFSe::ve202, ""},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.classe);
        // Procurar gives null when there is no row. Null is turned into an empty text so that both
        // outcomes compare with the same column.
        const LinhaDoProvedor *l = RegistroDeProvedores::Padrao().Procurar(TnfseProvedor::proDSF, k.versao, false);
        EXPECT_EQ(l ? l->Classe.toStdString() : std::string(), k.classe);
    }
}
