// SoftPlan: the two documents and the returned note through their field
// tables, the OAuth password grant against a stand-in city on 127.0.0.1
// (the Basic header and the query string checked there, the token kept and
// renewed on a 401), every signed document verified by xmlsec1 (the
// cancellation after a substitution included), the checks before sending,
// the reply faults, no credential or token in what is saved, and the case
// folders of tests/fiscal/nfse/providers/data/softplan/<case>/.
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/providers/SoftPlan/ProvedorSoftPlan.h"
#include "tests/fiscal/nfse/providers/CamposLidos.h"
#include "tests/fiscal/nfse/providers/CidadeComToken.h"
#include "tests/fiscal/nfse/providers/CidadePropriaDeTeste.h"
#include "tests/support/GoldenFolder.h"

#include <QRegularExpression>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::test::StandInRequest;
using vx::test::StandInResponse;
using vx::test::CodigosDe;

namespace {

const QString kCliente = u"cliente-loja"_s;
// The space, slash, plus, ampersand and equals sign all have a meaning in a form body. Sent
// unencoded, the ampersand would end the field early and the city would refuse the login.
const QString kSegredo = u"segredo do cliente/+&="_s;
const QString kAedf = u"123456"_s;
// The two tokens share no prefix beyond "tok", so a request or a saved file shows which of them it
// holds.
const QByteArray kTokenA = "tokA-9f8e7d6c5b4a39281706f5e4d3c2b1a0";
const QByteArray kTokenB = "tokB-0a1b2c3d4e5f60718293a4b5c6d7e8f9";

// Both environments lead to the same path under /api/v1, so every address checked in these tests
// starts there.
const QString kLinha = u"Nome=Florianopolis\nUF=SC\nProvedor=SoftPlan\nProRecepcionar=%1/api/v1\nHomRecepcionar=%1/api/v1\n"_s;

// The note the city returns for an RPS.
QByteArray notaDevolvida(const QByteArray &numero, const QByteArray &rps, const QByteArray &extra = {})
{
    // The verification code is derived from the number: 5001 gives CV5001. The RPS number goes
    // back in identificacao, which is what ties the reply to a loaded note. The extra text is
    // inserted as raw XML just before the closing tag.
    return "<xmlNfpse><numeroSerie>" + numero + "</numeroSerie><codigoVerificacao>CV" + numero +
           "</codigoVerificacao><dataEmissao>2026-12-30</dataEmissao><identificacao>" + rps +
           "</identificacao><razaoSocialTomador>Cliente</razaoSocialTomador><valorTotalServicos>100.00</valorTotalServicos>"
           "<valorISSQN>2.50</valorISSQN><homologacao>true</homologacao>" + extra + "</xmlNfpse>";
}

// A plain byte search for the first tag without attributes, with no unescaping. The brackets are
// part of the search, so "identificacao" does not match "identificacaoTomador". For
// <identificacao>77</identificacao> at position 0 the text starts at 13 + 2 = 15 and has 17 - 0 -
// 13 - 2 = 2 bytes. When either tag is absent the result is empty.
QByteArray textoDe(const QByteArray &xml, const QByteArray &elemento)
{
    const qsizetype i = xml.indexOf("<" + elemento + ">");
    const qsizetype f = xml.indexOf("</" + elemento + ">");
    return i < 0 || f < 0 ? QByteArray() : xml.mid(i + elemento.size() + 2, f - i - elemento.size() - 2);
}

// A city that answers like SoftPlan: the token for the client's Basic
// header and the shop's login, every other call only with a token in force.
struct Cidade : vx::test::nfse::CidadeComToken
{
    // Tokens in the order the city hands them out. The last one repeats when the list runs out.
    QList<QByteArray> tokensValidos{kTokenA};
    // Counts the tokens granted and is also the index of the next one, so a refused login changes
    // neither.
    int tokensDados = 0;
    // The one token the city takes: the last it gave, for this many seconds.
    QByteArray emVigor;
    // Goes into expires_in, in seconds. The city itself never expires a token; only the provider
    // acts on this value.
    int validade = 3600;
    // The answer of the next calls that are no token request, when set.
    std::function<StandInResponse(const StandInRequest &)> operacao;

    // Fills the emitter with what the SoftPlan login and documents need, on top of what
    // CidadeComToken sets, and routes every request to responder.
    Cidade() : CidadeComToken(kLinha)
    {
        auto &e = nfse.Configuracoes().Geral().Emitente;
        // The generic emitter fields take SoftPlan's own values here: WSChaveAutoriz is the AEDF
        // number written to numeroAEDF, WSChaveAcesso is the client_id and WSFraseSecr the
        // client_secret.
        e.setWSChaveAutoriz(kAedf);
        e.setWSChaveAcesso(kCliente);
        e.setWSFraseSecr(kSegredo);
        // Written with punctuation on purpose of the query test, where the address must end in the
        // bare digits 445567.
        e.InscMun = u"44.556-7"_s;
        // The handler captures this object, so a Cidade has to stay at the same address for as
        // long as it answers requests.
        atender = [this](const StandInRequest &r) { return responder(r); };
    }
    // The order matters. The token path is answered first because it comes with a Basic header;
    // everything after it needs the token in force; only then comes the test's own answer, and
    // last the default replies.
    StandInResponse responder(const StandInRequest &r)
    {
        const QByteArray caminho = r.path;
        if (caminho.endsWith("/autenticacao/oauth/token")) {
            // The Basic header is the Base64 of "client:secret" with the raw secret, unlike the
            // form body, where the same secret is percent-encoded.
            const QByteArray esperado =
                "Basic " + (kCliente + u':' + kSegredo).toLatin1().toBase64();
            // The grant is the form body; the address carries no credential.
            const QUrlQuery f(QString::fromUtf8(r.body));
            // Full decoding turns the percent sequences back into the original characters, so the
            // values below are compared as they were configured.
            auto v = [&f](const QString &nome) { return f.queryItemValue(nome, QUrl::FullyDecoded); };
            // The password is compared with the current configuration, but the client and the
            // secret with the constants. A test can therefore change the password and still log
            // in, while changing the secret makes the city refuse.
            if (r.header("Authorization") != esperado || !r.query.isEmpty() || v(u"grant_type"_s) != u"password"_s ||
                v(u"username"_s) != u"loja.centro"_s || v(u"password"_s) != nfse.Configuracoes().Geral().Emitente.WSSenha() ||
                v(u"client_id"_s) != kCliente || v(u"client_secret"_s) != kSegredo)
                return StandInResponse::json(401, R"({"error":"unauthorized","error_description":"Credenciais inválidas"})");
            // The index stops at the last entry: with tokens A and B, the first request gives A,
            // the second B and the third B again.
            const QByteArray token = tokensValidos.value(std::min<qsizetype>(tokensDados, tokensValidos.size() - 1));
            ++tokensDados;
            // A new token replaces the previous one, which is refused from then on.
            emVigor = token;
            return StandInResponse::json(200, "{\"access_token\":\"" + token +
                                                  "\",\"token_type\":\"bearer\",\"expires_in\":" + QByteArray::number(validade) + "}");
        }
        // The token is what follows the seven characters of "Bearer ". The check for an empty
        // token is needed because emVigor is also empty until the first grant, and a header
        // without a token would otherwise match it.
        const QByteArray bearer = r.header("Authorization");
        const QByteArray token = bearer.mid(7);
        if (!bearer.startsWith("Bearer ") || token.isEmpty() || token != emVigor)
            return StandInResponse::json(401, R"({"error":"invalid_token","error_description":"Token expirado"})");
        // The test's answer comes after the token check, so even a simulated fault is only reached
        // by an authorized request.
        if (operacao)
            return operacao(r);
        // Sends back the RPS number found in the request as note 5001. The path ending in
        // "processa-substituta" does not end in "/processamento/notas/processa", so the two tests
        // cannot be confused.
        if (caminho.endsWith("/processamento/notas/processa"))
            return StandInResponse::bytes("application/xml", notaDevolvida("5001", textoDe(r.body, "identificacao")));
        if (caminho.endsWith("/processamento/notas/processa-substituta"))
            return StandInResponse::bytes("application/xml", notaDevolvida("5002", textoDe(r.body, "identificacao")));
        // The reply repeats the note number that was asked for, taken from nuNotaFiscal, and adds
        // the date and motive that mark it as cancelled.
        if (caminho.endsWith("/cancelamento/notas/cancela"))
            return StandInResponse::bytes("application/xml",
                                          notaDevolvida(textoDe(r.body, "nuNotaFiscal"), "1",
                                                        "<dataCancelamento>2026-12-31</dataCancelamento>"
                                                        "<motivoCancelamento>Erro</motivoCancelamento>"));
        return StandInResponse::text(404, "");
    }
    // Gives copies of the requests whose path ends with the given text, in order of arrival. The
    // list is read under the server's mutex, and the copies stay valid after it is released.
    QList<StandInRequest> pedidosPara(const QByteArray &fim)
    {
        QMutexLocker l(&mutex);
        QList<StandInRequest> p;
        for (const StandInRequest &r : pedidos)
            if (r.path.endsWith(fim))
                p << r;
        return p;
    }
    // Null when the configuration row has created a provider of another class, so a caller has to
    // check it before use.
    TVIVoNFSeProviderSoftPlan *provedor() { return dynamic_cast<TVIVoNFSeProviderSoftPlan *>(nfse.Provider()); }
    // Returns the note held by the component, not a copy: changes made through the reference are
    // part of what is later sent. It completes the common note with the fields the SoftPlan layout
    // reads.
    TNFSe &notaDaCidade(const QString &rps = u"1"_s)
    {
        TNFSe &n = nota(rps);
        n.Servico.CFPS = u"9201"_s;
        // The model holds the rate as a percentage. The document carries a fraction, so 5 becomes
        // 0.0500.
        n.Servico.Valores.Aliquota = *vx::nfse::Decimal::parse(u"5");
        auto &i = n.Servico.ItemServico.Items(0);
        i.Aliquota = *vx::nfse::Decimal::parse(u"5");
        i.BaseCalculo = *vx::nfse::Decimal::parse(u"100.00");
        // In this layout CodServ is written to cst and CodigoCnae to idCNAE.
        i.CodServ = u"1"_s;
        i.CodigoCnae = u"9511"_s;
        return n;
    }
};

// Replaces each signature with an empty mark, so a golden file does not depend on the certificate.
// The space after "<Signature" keeps the match off SignatureValue and the like, and the lazy match
// stops at the first closing tag. The dot does not cross a line break, so a signature spread over
// several lines would stay in place.
QString semAssinatura(const QByteArray &corpo)
{
    return QString::fromUtf8(corpo).replace(QRegularExpression(u"<Signature .*?</Signature>"_s), u"<Signature/>"_s);
}

const QString kRaiz = QStringLiteral(VX_NFSE_PROVIDERS_DATA) + u"/softplan"_s;

// The parameter is the name of a case folder under kRaiz.
class CasosSoftPlan : public ::testing::TestWithParam<QString>
{};

} // namespace

TEST(ProvedorSoftPlan, TheRowGetsItsClassAndTheTokenBodyEncodesEveryValue)
{
    Cidade c;
    TVIVoNFSeProviderSoftPlan *p = c.provedor();
    // An assert, since the provider pointer is used throughout the test.
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->ConfigGeral().ModoEnvio, TmodoEnvio::meUnitario);
    struct Caso
    {
        // Each pair tries another way to break the form body. The secret "&client_id=x" would add
        // a second client_id if it went raw, and a password containing "%20" would come back with
        // a space unless its percent sign were encoded too.
        QString senha, segredo;
    } casos[] = {{u"simples"_s, u"abc"_s}, {u"com espaço & e=igual"_s, u"a/b+c ?d#e"_s}, {u"ção%20"_s, u"&client_id=x"_s}};
    for (const Caso &k : casos) {
        auto &e = c.nfse.Configuracoes().Geral().Emitente;
        e.setWSSenha(k.senha);
        e.setWSFraseSecr(k.segredo);
        EXPECT_EQ(TVIVoNFSeProviderSoftPlan::CaminhoDoToken(), u"/autenticacao/oauth/token"_s);
        // The argument chooses between the body that is sent (false) and the masked one (true).
        const QString corpo = p->CorpoDoToken(false);
        const QUrlQuery q(corpo);
        EXPECT_EQ(q.queryItemValue(u"grant_type"_s, QUrl::FullyDecoded), u"password"_s) << corpo.toStdString();
        EXPECT_EQ(q.queryItemValue(u"password"_s, QUrl::FullyDecoded), k.senha) << corpo.toStdString();
        EXPECT_EQ(q.queryItemValue(u"client_secret"_s, QUrl::FullyDecoded), k.segredo) << corpo.toStdString();
        // Five fields: grant_type, username, password, client_id and client_secret. An ampersand
        // left raw inside a value would raise the count.
        EXPECT_EQ(q.queryItems().size(), 5) << corpo.toStdString();
        const QString mascarado = p->CorpoDoToken(true);
        // The password is looked for in its percent-encoded form, the one it would have in this
        // body.
        EXPECT_FALSE(mascarado.contains(QString::fromLatin1(QUrl::toPercentEncoding(k.senha)))) << mascarado.toStdString();
        EXPECT_FALSE(mascarado.contains(kCliente));
        EXPECT_TRUE(mascarado.contains(u"&password=********&client_id=********&client_secret=********"_s));
    }
}

// Writes a note, reads the XML into an empty one and compares the two, first in the normal form
// and then in the substitute form. Where the layout loses or moves something, the expected value
// is written out instead of taken from the source note.
TEST(ProvedorSoftPlan, TheDocumentsRoundTripThroughTheirFieldTables)
{
    Cidade c;
    TNFSe &n = c.notaDaCidade(u"77"_s);
    n.OutrasInformacoes = u"Linha 1\r\nLinha 2"_s;
    // Loses its punctuation on the way out, so the read-back value is 4832220000 and not this
    // text.
    n.Tomador.Contato.Telefone = u"(48) 3222-0000"_s;
    n.Tomador.Endereco.CodigoPais = 1058;
    n.Tomador.IdentificacaoTomador.InscricaoMunicipal = u"889"_s;
    QString xml, alertas;
    ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
    vx::test::writeArtifact(u"nfse/softplan"_s, u"nota-ida-e-volta.xml"_s, xml.toUtf8());
    EXPECT_EQ(vx::test::XmllintNoout(xml.toUtf8()), QString()) << xml.toStdString();
    // Each fragment is searched for separately: inside one the order and the number of decimals
    // are fixed, between two of them nothing is. The document totals have two decimals (100.00),
    // while the item's money values have four (100.0000) and its quantity two (1.00).
    for (const QString &t : {u"<xmlProcessamentoNfpse><bairroTomador>Centro</bairroTomador><baseCalculo>100.00</baseCalculo>"
                             u"<cfps>9201</cfps><codigoMunicipioTomador>9990005</codigoMunicipioTomador>"
                             u"<codigoPostalTomador>14800000</codigoPostalTomador>"_s,
                             u"<dataEmissao>2026-12-30</dataEmissao>"_s, u"<identificacao>77</identificacao>"_s,
                             u"<identificacaoTomador>12345678909</identificacaoTomador>"_s,
                             u"<itemServico><aliquota>0.0500</aliquota><baseCalculo>100.0000</baseCalculo><cst>1</cst>"
                             u"<descricaoServico>Conserto de máquina</descricaoServico><idCNAE>9511</idCNAE>"
                             u"<quantidade>1.00</quantidade><valorTotal>100.0000</valorTotal><valorUnitario>100.0000</valorUnitario>"
                             u"</itemServico>"_s,
                             u"<numeroAEDF>123456</numeroAEDF>"_s, u"<paisTomador>1058</paisTomador>"_s,
                             u"<telefoneTomador>4832220000</telefoneTomador>"_s,
                             u"<valorISSQN>2.50</valorISSQN><valorTotalServicos>100.00</valorTotalServicos></xmlProcessamentoNfpse>"_s})
        EXPECT_TRUE(xml.contains(t)) << t.toStdString() << "\n" << xml.toStdString();
    EXPECT_FALSE(xml.contains(u"Substituicao"_s)) << "the zero substitution values are never written";

    TNFSe lido;
    ASSERT_TRUE(vx::test::LerRpsDeVolta(*c.nfse.Provider(), xml, lido));
    EXPECT_EQ(lido.IdentificacaoRps.Numero, u"77"_s);
    // Only the date is compared, because the layout writes 2026-12-30 without a time.
    EXPECT_EQ(lido.DataEmissao.date(), n.DataEmissao.date());
    EXPECT_EQ(lido.Servico.CFPS, n.Servico.CFPS);
    EXPECT_EQ(lido.OutrasInformacoes, n.OutrasInformacoes);
    EXPECT_EQ(lido.Tomador.RazaoSocial, n.Tomador.RazaoSocial);
    EXPECT_EQ(lido.Tomador.Contato.Email, n.Tomador.Contato.Email);
    EXPECT_EQ(lido.Tomador.Contato.Telefone, u"4832220000"_s);
    EXPECT_EQ(lido.Tomador.Endereco.CodigoPais, 1058);
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.InscricaoMunicipal, u"889"_s);
    // Pointers to members let one line compare the same text field of both notes; the loop after
    // it does so for the amounts.
    for (auto campo : {&TEndereco::Endereco, &TEndereco::Bairro, &TEndereco::CodigoMunicipio, &TEndereco::xMunicipio,
                       &TEndereco::Numero, &TEndereco::UF})
        EXPECT_EQ(lido.Tomador.Endereco.*campo, n.Tomador.Endereco.*campo);
    for (auto campo : {&TValores::BaseCalculo, &TValores::ValorIss, &TValores::ValorServicos})
        EXPECT_EQ(lido.Servico.Valores.*campo, n.Servico.Valores.*campo);
    ASSERT_EQ(lido.Servico.ItemServico.Count(), 1);
    const auto &i = lido.Servico.ItemServico.Items(0);
    const auto &o = n.Servico.ItemServico.Items(0);
    EXPECT_EQ(i.Aliquota, o.Aliquota) << "the fraction the layout carries is the model's percent again";
    for (auto campo : {&TItemServicoCollectionItem::BaseCalculo, &TItemServicoCollectionItem::Quantidade,
                       &TItemServicoCollectionItem::ValorTotal, &TItemServicoCollectionItem::ValorUnitario})
        EXPECT_EQ(i.*campo, o.*campo);
    EXPECT_EQ(i.Descricao, o.Descricao);
    EXPECT_EQ(i.CodServ, o.CodServ);
    // The CNAE changes field on the way: it is written from CodigoCnae into idCNAE and read back
    // into idCnae.
    EXPECT_EQ(i.idCnae, o.CodigoCnae);

    // The substitute form: only the taker, the texts and the replaced number.
    n.NfseSubstituida = u"12"_s;
    // Filling NfseSubstituida is enough to change the root element and drop most of the fields.
    // The same string is used again, and the check on its start shows that the new document
    // replaces the old one.
    ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
    EXPECT_EQ(vx::test::XmllintNoout(xml.toUtf8()), QString());
    EXPECT_TRUE(xml.startsWith(u"<xmlProcessamentoNfpseSubstituta><bairroTomador>"_s)) << xml.toStdString();
    // The item of a substitute keeps only its description; amounts, rate and CNAE are left out.
    EXPECT_TRUE(xml.contains(u"<itensServico><itemServico><descricaoServico>Conserto de máquina</descricaoServico></itemServico>"
                             u"</itensServico>"_s))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(u"<nuNotaFiscal>12</nuNotaFiscal>"_s));
    EXPECT_FALSE(xml.contains(u"<cfps>"_s));
    // A new note, so that the replaced number can only have come from the XML.
    TNFSe substituta;
    ASSERT_TRUE(vx::test::LerRpsDeVolta(*c.nfse.Provider(), xml, substituta));
    EXPECT_EQ(substituta.NfseSubstituida, u"12"_s);
}

// A value outside the layout's limits does not stop the writing: GerarXml still returns true, the
// value is in the XML as it was given, and the problem appears only in the alert text.
TEST(ProvedorSoftPlan, TheWriterRaisesTheLayoutsAlerts)
{
    struct Caso
    {
        const char *nome;
        // Spoils a single field of an otherwise complete note, just before the XML is generated.
        std::function<void(TNFSe &)> mudar;
        QString contem, alerta;
    } casos[] = {
        {"e-mail vazio", [](TNFSe &n) { n.Tomador.Contato.Email.clear(); }, u"<emailTomador></emailTomador>"_s,
         u"Nenhum valor informado"_s},
        {"e-mail de quatro letras", [](TNFSe &n) { n.Tomador.Contato.Email = u"a@bc"_s; }, u"<emailTomador>a@bc</emailTomador>"_s,
         u"emailTomador"_s},
        {"CFPS de três letras", [](TNFSe &n) { n.Servico.CFPS = u"920"_s; }, u"<cfps>920</cfps>"_s, u"cfps"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c;
        TNFSe &n = c.notaDaCidade();
        k.mudar(n);
        QString xml, alertas;
        ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
        EXPECT_TRUE(xml.contains(k.contem)) << xml.toStdString();
        EXPECT_TRUE(alertas.contains(k.alerta)) << alertas.toStdString();
    }
}

// Reads the city's document, whose tags differ from those of the document sent, and checks the
// values that are derived from it and not simply copied.
TEST(ProvedorSoftPlan, TheReturnedNoteIsReadFromItsOwnTable)
{
    Cidade c;
    struct Caso
    {
        const char *nome;
        QByteArray extra;
        // Only an explicit homologacao of true makes it a test note. With the mark at false or
        // absent, the note counts as production.
        TnfseSimNao producao;
    } casos[] = {
        {"homologação", "<homologacao>true</homologacao>", TnfseSimNao::snNao},
        {"produção", "<homologacao>false</homologacao>", TnfseSimNao::snSim},
        {"sem a marca", "", TnfseSimNao::snSim},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        const QString xml = QString::fromUtf8(
            "<xmlNfpse><numeroSerie>5001</numeroSerie><codigoVerificacao>CV1</codigoVerificacao><dataEmissao>2026-12-30T10:00:00"
            "</dataEmissao><statusNFPSe>1</statusNFPSe><identificacao>9</identificacao><cnpjPrestador>11222333000181"
            "</cnpjPrestador><valorTotalServicos>100.00</valorTotalServicos><valorISSQN>5.00</valorISSQN>" +
            k.extra +
            "<itensServico><itemServico><aliquota>0.05</aliquota><codigoCNAE>9511</codigoCNAE><descricaoCNAE>Reparo</descricaoCNAE>"
            "<descricaoServico>Troca;de pe&#231;a</descricaoServico><quantidade>2</quantidade><valorUnitario>50</valorUnitario>"
            "</itemServico></itensServico><dadosAdicionais>A;B</dadosAdicionais></xmlNfpse>");
        TNFSe n;
        // An item left from earlier. The count of one further down shows that reading clears the
        // list instead of adding to it.
        n.Servico.ItemServico.New().Descricao = u"antigo"_s;
        // Starts with the wrong type, so the value checked after reading shows that the type was
        // recognized from the document.
        TtpXML tipo = TtpXML::txmlRPS;
        QString tratado;
        ASSERT_TRUE(c.nfse.Provider()->LerXML(xml, n, tipo, tratado));
        EXPECT_EQ(tipo, TtpXML::txmlNFSe);
        EXPECT_EQ(n.Producao, k.producao);
        EXPECT_EQ(n.Numero, u"5001"_s);
        EXPECT_EQ(n.IdentificacaoRps.Numero, u"9"_s);
        EXPECT_EQ(n.Situacao, 1);
        // The semicolon is the layout's line break: "A;B" becomes two lines.
        EXPECT_EQ(n.OutrasInformacoes, u"A\r\nB"_s);
        // The document has no net amount. It is worked out from the service total less the ISSQN:
        // 100.00 - 5.00 = 95.00.
        EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse, *Decimal::parse(u"95.00"));
        ASSERT_EQ(n.Servico.ItemServico.Count(), 1);
        // The CNAE code and its description become a first line in front of the service text. The
        // semicolon that closes "&#231;" is not taken for a line break, because the XML parser has
        // already turned that sequence into "ç" when the text is split.
        EXPECT_EQ(n.Servico.ItemServico.Items(0).Descricao, u"(9511 - Reparo)\r\nTroca\r\nde peça"_s);
        // The fraction 0.05 is turned into the percentage the model uses.
        EXPECT_EQ(n.Servico.ItemServico.Items(0).Aliquota, *Decimal::parse(u"5"));
    }
}

// Runs the three operations one after the other on the same city. The order matters: the note
// issued as 5001 is the one substituted, and the substitute 5002 is the one cancelled.
TEST(ProvedorSoftPlan, IssueSubstitutionThenCancellationAreSignedWithOneToken)
{
    Cidade c;
    c.notaDaCidade(u"1"_s);
    c.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
    const auto &emite = c.nfse.WebService().Emite;
    // An assert, since the later steps need an issued note. The description is only printed when
    // there is an error, because taking the first of an empty list is not allowed.
    ASSERT_TRUE(emite.Sucesso) << CodigosDe(emite).join(u',').toStdString()
                               << (emite.Erros.isEmpty() ? "" : emite.Erros.first().Descricao.toStdString());
    EXPECT_EQ(emite.NumeroNota, u"5001"_s);
    EXPECT_EQ(emite.NumeroRps, u"1"_s);
    EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"5001"_s) << "the reply finds its note by the RPS number";

    // Names the note to be replaced; the content of the substitute comes from the note already
    // loaded.
    TInfCancelamento s;
    s.NumeroNFSe = u"5001"_s;
    s.CodCancelamento = u"1"_s;
    s.MotCancelamento = u"Substituição"_s;
    c.nfse.SubstituirNFSe(s);
    const auto &sub = c.nfse.WebService().SubstituiNFSe;
    EXPECT_TRUE(sub.Sucesso) << CodigosDe(sub).join(u',').toStdString()
                             << (sub.Erros.isEmpty() ? "" : sub.Erros.first().Descricao.toStdString());

    TInfCancelamento k;
    k.NumeroNFSe = u"5002"_s;
    k.MotCancelamento = u"Erro"_s;
    k.CodVerificacao = u"CV5002"_s;
    c.nfse.CancelarNFSe(k);
    const auto &canc = c.nfse.WebService().CancelaNFSe;
    EXPECT_TRUE(canc.Sucesso) << CodigosDe(canc).join(u',').toStdString();

    EXPECT_EQ(c.tokensDados, 1) << "the token in force serves every call";
    struct Esperado
    {
        // The end of the path and the root element expected there. No ending matches the path of
        // another operation, so each must find exactly one request.
        QByteArray fim, raiz;
    } esperados[] = {{"/processamento/notas/processa", "<xmlProcessamentoNfpse>"},
                     {"/processamento/notas/processa-substituta", "<xmlProcessamentoNfpseSubstituta>"},
                     {"/cancelamento/notas/cancela", "<xmlCancelamentoNfpse>"}};
    for (const Esperado &e : esperados) {
        SCOPED_TRACE(e.fim.toStdString());
        const QList<StandInRequest> p = c.pedidosPara(e.fim);
        ASSERT_EQ(p.size(), 1);
        const StandInRequest &r = p.first();
        EXPECT_EQ(r.method, "POST");
        EXPECT_TRUE(r.header("Content-Type").startsWith("application/xml")) << r.header("Content-Type").toStdString();
        EXPECT_EQ(r.header("Authorization"), "Bearer " + kTokenA);
        EXPECT_EQ(r.header("Accept"), "*/*");
        EXPECT_TRUE(r.body.contains(e.raiz)) << r.body.toStdString();
        vx::test::writeArtifact(u"nfse/softplan"_s, QString::fromUtf8(e.fim.mid(e.fim.lastIndexOf('/') + 1)) + u"-assinado.xml"_s,
                                r.body);
        EXPECT_EQ(vx::test::XmllintNoout(r.body), QString());
        // With the space, the count takes only the Signature element itself and not the elements
        // inside it whose names start the same way.
        EXPECT_EQ(r.body.count("<Signature "), 1) << r.body.toStdString();
        // An empty result means that xmlsec1 accepted the signature.
        EXPECT_EQ(teste::Xmlsec1Verifica(r.body), QString());
        QByteArray mudado = r.body;
        // Points at the first digit of the RPS number or, in the cancellation, which has none, of
        // the note number. 15 and 14 are the lengths of the two opening tags. If neither tag
        // exists the sum is -1 + 14 = 13, and the assert below stops the test before a wrong byte
        // is changed.
        const qsizetype i = mudado.indexOf("<identificacao>") >= 0 ? mudado.indexOf("<identificacao>") + 15
                                                                   : mudado.indexOf("<nuNotaFiscal>") + 14;
        ASSERT_GT(i, 14);
        // Picks a digit different from the one there, so the document is sure to change and still
        // be well formed; only the signature can then be at fault.
        mudado[i] = mudado[i] == '7' ? '8' : '7';
        EXPECT_NE(teste::Xmlsec1Verifica(mudado), QString()) << "one changed byte must break the signature";
    }
    const QList<StandInRequest> token = c.pedidosPara("/autenticacao/oauth/token");
    ASSERT_EQ(token.size(), 1);
    EXPECT_EQ(token.first().method, "POST");
    EXPECT_TRUE(token.first().header("Content-Type").startsWith("application/x-www-form-urlencoded"));
    // The credentials go in the form body, not in the address.
    EXPECT_TRUE(token.first().target.endsWith("/api/v1/autenticacao/oauth/token")) << token.first().target.toStdString();
    EXPECT_TRUE(token.first().query.isEmpty());
    EXPECT_TRUE(token.first().body.startsWith("grant_type=password&username=")) << token.first().body.toStdString();

    // Nothing the shop keeps holds a credential or the token.
    const QByteArray salvos = c.salvosJuntos();
    // Without this check the searches below would pass even if nothing had been saved.
    EXPECT_FALSE(salvos.isEmpty());
    // The secret is looked for both raw and percent-encoded, because the Basic header is built
    // from one form and the request body from the other.
    for (const QByteArray &segredo : {vx::test::nfse::kSenha.toUtf8(), kSegredo.toUtf8(), QUrl::toPercentEncoding(kSegredo),
                                      kCliente.toUtf8(), kTokenA})
        EXPECT_FALSE(salvos.contains(segredo)) << segredo.toStdString();
}

// Each case leaves the provider with a different token situation and then makes the same send,
// counting the tokens granted and the sends made.
TEST(ProvedorSoftPlan, TheTokenIsAskedForFirstAndRenewedOnce)
{
    struct Caso
    {
        const char *nome;
        // Runs before the note is added and may already ask for a token, which counts in the total
        // expected.
        std::function<void(Cidade &)> preparar;
        // The tokens granted in the whole case, the one asked for in the preparation included.
        // Refused requests do not count.
        int tokens;
        bool sucesso;
        QString codigo;
        int envios = 1;
    } casos[] = {
        {"sem token: o envio pede um antes", [](Cidade &) {}, 1, true, {}},
        {"token recusado: renovado uma vez",
         [](Cidade &c) {
             // The first token is A. Changing emVigor makes the city refuse it although the
             // provider still takes it as valid, so the send gets a 401, fetches B and is
             // repeated: two tokens, two sends.
             c.nfse.GerarToken();
             c.tokensValidos = {kTokenA, kTokenB};
             c.emVigor = "revogado";
         },
         2, true, {}, 2},
        {"token vencido: um novo antes do envio",
         [](Cidade &c) {
             // With 31 seconds of validity and the margin, the token can be used for about one
             // second.
             c.validade = 31; // the provider keeps a margin of 30 seconds
             c.tokensValidos = {kTokenA, kTokenB};
             c.nfse.GerarToken();
             // Inside a lambda an assert only leaves the lambda; the test itself goes on and is
             // marked as failed.
             ASSERT_TRUE(c.nfse.WebService().GerarToken.DataExpiracao.isValid());
             // Waits past that one second. The provider then sees the token as expired and asks
             // for another beforehand, so the city gets a single send and no 401.
             QThread::msleep(1200);
         },
         2, true, {}},
        {"renovação recusada: erro, nunca sucesso",
         [](Cidade &c) {
             c.nfse.GerarToken();
             c.emVigor = "revogado";
             // The first token was granted with the right secret. The city compares with its
             // constant, so the renewal after the 401 is refused and the count of tokens stays at
             // 1.
             c.nfse.Configuracoes().Geral().Emitente.setWSFraseSecr(u"outro"_s);
         },
         1, false, u"X999"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c;
        k.preparar(c);
        c.notaDaCidade();
        c.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
        const auto &r = c.nfse.WebService().Emite;
        EXPECT_EQ(r.Sucesso, k.sucesso) << CodigosDe(r).join(u',').toStdString()
                                        << (r.Erros.isEmpty() ? "" : r.Erros.first().Descricao.toStdString());
        EXPECT_EQ(c.tokensDados, k.tokens);
        if (k.sucesso)
            EXPECT_EQ(c.pedidosPara("/processamento/notas/processa").size(), k.envios) << "a 401 repeats the send once";
        if (!k.codigo.isEmpty()) {
            ASSERT_FALSE(r.Erros.isEmpty());
            EXPECT_EQ(r.Erros.first().Codigo, k.codigo);
            // The message has to mention the token, which shows that the failure came from the
            // renewal and not from the send.
            EXPECT_TRUE(r.Erros.first().Descricao.contains(u"token"_s)) << r.Erros.first().Descricao.toStdString();
        }
        for (const StandInRequest &p : c.pedidos)
            EXPECT_NE(p.header("Authorization"), "Bearer ") << "never a bearer without its token";
    }
}

TEST(ProvedorSoftPlan, BadInputStopsBeforeAnythingIsSent)
{
    struct Caso
    {
        const char *nome;
        // Returns a reference into the city that the loop creates, so it is valid only while that
        // city exists.
        std::function<const TNFSeWebserviceResponse &(Cidade &)> rodar;
        QString codigo;
    } casos[] = {
        {"envio sem nota", [](Cidade &c) -> const TNFSeWebserviceResponse & {
             // Calls the provider directly instead of going through Emitir, so the mode and the
             // lot number are filled in by hand after the response is cleared.
             c.nfse.WebService().Emite.Clear();
             TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
             r.ModoEnvio = TmodoEnvio::meUnitario;
             r.NumeroLote = u"1"_s;
             c.nfse.Provider()->Emite(r);
             return r;
         }, u"X002"_s},
        {"duas notas", [](Cidade &c) -> const TNFSeWebserviceResponse & {
             // The provider sends one note at a time, so two loaded notes are refused instead of
             // the second being left out.
             c.notaDaCidade(u"1"_s);
             c.notaDaCidade(u"2"_s);
             c.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
             return c.nfse.WebService().Emite;
         }, u"X003"_s},
        {"cancelamento sem motivo", [](Cidade &c) -> const TNFSeWebserviceResponse & {
             // Each cancellation case leaves out one piece of data and fills the rest, so the code
             // returned belongs to the missing one. The names must follow the order in which the
             // struct declares its members.
             c.nfse.CancelarNFSe(TInfCancelamento{.NumeroNFSe = u"1"_s, .CodVerificacao = u"A"_s});
             return c.nfse.WebService().CancelaNFSe;
         }, u"X110"_s},
        {"cancelamento sem AEDF", [](Cidade &c) -> const TNFSeWebserviceResponse & {
             // The AEDF number comes from the configuration and not from the cancellation data, so
             // it is cleared there.
             c.nfse.Configuracoes().Geral().Emitente.setWSChaveAutoriz({});
             c.nfse.CancelarNFSe(TInfCancelamento{.NumeroNFSe = u"1"_s, .MotCancelamento = u"m"_s, .CodVerificacao = u"A"_s});
             return c.nfse.WebService().CancelaNFSe;
         }, u"X125"_s},
        {"cancelamento sem código", [](Cidade &c) -> const TNFSeWebserviceResponse & {
             c.nfse.CancelarNFSe(TInfCancelamento{.NumeroNFSe = u"1"_s, .MotCancelamento = u"m"_s});
             return c.nfse.WebService().CancelaNFSe;
         }, u"X117"_s},
        {"consulta sem número", [](Cidade &c) -> const TNFSeWebserviceResponse & {
             c.nfse.ConsultarNFSePorNumero({});
             return c.nfse.WebService().ConsultaNFSe;
         }, u"X108"_s},
        {"documento sem NSU", [](Cidade &c) -> const TNFSeWebserviceResponse & {
             // A negative NSU stands for none given.
             c.nfse.ConsultarDFe(-1);
             return c.nfse.WebService().ConsultarDFe;
         }, u"X128"_s},
        {"token sem usuário", [](Cidade &c) -> const TNFSeWebserviceResponse & {
             c.nfse.Configuracoes().Geral().Emitente.WSUser.clear();
             c.nfse.GerarToken();
             return c.nfse.WebService().GerarToken;
         }, u"X119"_s},
        {"token sem senha", [](Cidade &c) -> const TNFSeWebserviceResponse & {
             c.nfse.Configuracoes().Geral().Emitente.setWSSenha({});
             c.nfse.GerarToken();
             return c.nfse.WebService().GerarToken;
         }, u"X120"_s},
        {"token sem cliente", [](Cidade &c) -> const TNFSeWebserviceResponse & {
             c.nfse.Configuracoes().Geral().Emitente.setWSChaveAcesso({});
             c.nfse.GerarToken();
             return c.nfse.WebService().GerarToken;
         }, u"X124"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c;
        const TNFSeWebserviceResponse &r = k.rodar(c);
        // The request count includes token requests, so a refusal has to come before the login as
        // well.
        vx::nfse::teste::EsperarRecusaSemEnvio(r, k.codigo, c.quantos());
    }
}

// The city grants the token normally and only the answer to the send is faulty, so each error
// belongs to the send itself.
TEST(ProvedorSoftPlan, ReplyFaultsNeverReadAsSuccess)
{
    struct Caso
    {
        const char *nome;
        // The status counts as much as the body. The same error JSON gives X999 with HTTP 400, but
        // with HTTP 200 its own error and error_description become code and description. An empty
        // body gives X201, and well-formed XML without a note gives X203.
        StandInResponse resposta;
        QString codigo, descricao;
    } casos[] = {
        {"vazia", StandInResponse::text(200, ""), u"X201"_s, {}},
        {"erro em JSON", StandInResponse::json(400, R"({"error":"invalid_request","error_description":"AEDF inválida"})"),
         u"X999"_s, {}},
        {"erro em JSON com 200", StandInResponse::json(200, R"({"error":"invalid_request","error_description":"AEDF inválida"})"),
         u"invalid_request"_s, u"AEDF inválida"_s},
        {"mensagem da cidade", StandInResponse::bytes("application/xml", "<erro><message>CFPS inválido</message></erro>"), u""_s,
         u"CFPS inválido"_s},
        {"texto qualquer", StandInResponse::text(200, "Service Unavailable"), u"X999"_s, {}},
        {"HTTP 500", StandInResponse::text(500, "Internal Server Error"), u"X999"_s, {}},
        {"XML sem nota", StandInResponse::bytes("application/xml", "<resultado/>"), u"X203"_s, {}},
        {"XML quebrado", StandInResponse::bytes("application/xml", "<xmlNfpse><numeroSerie>1</xmlNfpse>"), u"X999"_s, {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c;
        // The lambda keeps a reference to the case, which outlives the city declared inside the
        // loop.
        c.operacao = [&k](const StandInRequest &) { return k.resposta; };
        c.notaDaCidade();
        c.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
        const auto &r = c.nfse.WebService().Emite;
        EXPECT_FALSE(r.Sucesso);
        ASSERT_FALSE(r.Erros.isEmpty());
        EXPECT_EQ(r.Erros.first().Codigo, k.codigo) << r.Erros.first().Descricao.toStdString();
        // The text is checked only where the city supplies one; for the other faults the code is
        // enough.
        if (!k.descricao.isEmpty())
            EXPECT_EQ(r.Erros.first().Descricao, k.descricao);
        EXPECT_EQ(c.quantos(), 2) << "the token, then the send";
    }
}

TEST(ProvedorSoftPlan, TokenRepliesAreReadAsTheSystemSendsThem)
{
    struct Caso
    {
        const char *nome;
        StandInResponse resposta;
        // The complete list of codes, compared as a whole, so an extra error fails the case. An
        // empty list means success.
        QStringList codigos;
        // Tells whether the token is kept, which does not depend on success: a reply with both a
        // token and an error keeps the token and still fails.
        bool token;
        QString correcao;
    } casos[] = {
        {"token", StandInResponse::json(200, "{\"access_token\":\"" + kTokenA + "\",\"expires_in\":3600}"), {}, true, {}},
        {"não é JSON", StandInResponse::text(200, "<html>Manutenção</html>"), {u"X212"_s}, false, u"<html>Manutenção</html>"_s},
        {"erro", StandInResponse::json(200, R"({"error":"invalid_grant","error_description":"Senha incorreta"})"), {u"X999"_s},
         false, u"Senha incorreta"_s},
        {"token e erro", StandInResponse::json(200, "{\"access_token\":\"" + kTokenA + "\",\"error\":\"aviso\"}"), {u"X999"_s},
         true, {}},
        {"JSON sem token", StandInResponse::json(200, R"({"token_type":"bearer"})"), {u"X213"_s}, false, {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c;
        // Replaces the whole handler, so the login is not checked and every request gets this
        // reply.
        c.atender = [&k](const StandInRequest &) { return k.resposta; };
        c.nfse.GerarToken();
        const auto &r = c.nfse.WebService().GerarToken;
        EXPECT_EQ(CodigosDe(r), k.codigos);
        EXPECT_EQ(r.Sucesso, k.codigos.isEmpty());
        EXPECT_EQ(r.Token, k.token ? QString::fromLatin1(kTokenA) : QString());
        // The expiry is required only of a successful reply. The one with both token and error
        // brings no expires_in, so it may leave the date invalid.
        if (k.token)
            EXPECT_TRUE(r.DataExpiracao.isValid() || !r.Sucesso);
        if (!k.correcao.isEmpty())
            EXPECT_EQ(r.Erros.first().Correcao, k.correcao);
        EXPECT_FALSE(c.salvosJuntos().contains(kTokenA)) << "the token is never saved";
        EXPECT_FALSE(c.salvosJuntos().contains(QUrl::toPercentEncoding(kSegredo)));
    }
}

// The query takes two steps: the number gives a JSON with the note's id, and the id then gives the
// XML document. The result depends on the first step; a failure in the second leaves the note
// without its document but the query still succeeds.
TEST(ProvedorSoftPlan, TheQueryByNumberFetchesTheNotesDocument)
{
    struct Caso
    {
        const char *nome;
        // The data may come inside the list of notes or, when the list is empty or absent, in the
        // object itself.
        QByteArray json;
        StandInResponse documento;
        QString numero, codigo;
        bool comDocumento;
    } casos[] = {
        {"lista de notas", R"({"notas":[{"id":77,"numero":5001,"cdVerificacao":"CV5001","dataEmissao":"2026-12-30T10:00:00"}]})",
         StandInResponse::bytes("application/xml", notaDevolvida("5001", "1")), u"5001"_s, u"CV5001"_s, true},
        {"lista vazia: o próprio objeto",
         R"({"notas":[],"id":78,"numero":5003,"cdVerificacao":"CV5003","dataEmissao":"2026-12-30T10:00:00"})",
         StandInResponse::bytes("application/xml", notaDevolvida("5003", "1")), u"5003"_s, u"CV5003"_s, true},
        {"documento que falha", R"({"id":79,"numero":5004,"cdVerificacao":"CV5004"})", StandInResponse::text(200, "nada"),
         u"5004"_s, u"CV5004"_s, false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c;
        // The documents come back for RPS 1, the number of this note. Having it loaded also means
        // there is a first note to look at in the end, even when the document fails.
        c.notaDaCidade(u"1"_s);
        // Tells the two steps apart by the path: the query by number gets the JSON, anything else
        // the document.
        c.operacao = [&k](const StandInRequest &r) {
            return r.path.contains("/consultas/notas/numero/") ? StandInResponse::json(200, k.json) : k.documento;
        };
        c.nfse.ConsultarNFSePorNumero(k.numero);
        const auto &r = c.nfse.WebService().ConsultaNFSe;
        EXPECT_TRUE(r.Sucesso) << CodigosDe(r).join(u',').toStdString();
        EXPECT_EQ(r.NumeroNota, k.numero);
        EXPECT_EQ(r.CodigoVerificacao, k.codigo);
        EXPECT_EQ(r.ArquivoRetorno.startsWith(u"<xmlNfpse>"_s), k.comDocumento) << r.ArquivoRetorno.toStdString();
        // The first address ends with the note number and the second with the municipal
        // registration, so each search finds one of the two steps.
        const QList<StandInRequest> numero = c.pedidosPara(k.numero.toUtf8());
        ASSERT_EQ(numero.size(), 1);
        EXPECT_EQ(numero.first().method, "GET");
        const QList<StandInRequest> xml = c.pedidosPara("/445567");
        ASSERT_EQ(xml.size(), 1);
        // The ids in the cases are 77, 78 and 79, so the path goes on with a 7 in all of them.
        EXPECT_TRUE(xml.first().path.contains("/consultas/notas/xml/7")) << xml.first().path.toStdString();
        EXPECT_EQ(xml.first().method, "GET");
        // The XML is stored in the note only when a real note document arrived.
        EXPECT_EQ(!c.nfse.NotasFiscais().Items(0).XmlNfse().isEmpty(), k.comDocumento);
    }
}

// Runs one case folder: its settings choose the operation, resposta.txt is what the city answers,
// and pedido.xml is the request expected.
TEST_P(CasosSoftPlan, RunsAgainstTheStandIn)
{
    const QString pasta = kRaiz + u"/"_s + GetParam();
    const vx::IniFile caso = vx::test::CasoDaPasta(pasta);
    // Short access to the two sections of the case file: v reads the input in Caso, e the results
    // in Esperado.
    auto v = [&](const char16_t *k) { return caso.value(u"Caso"_s, QString::fromUtf16(k)); };
    auto e = [&](const char16_t *k) { return caso.value(u"Esperado"_s, QString::fromUtf16(k)); };
    Cidade c;
    // Trimmed, so that a line break at the end of the file does not reach the provider, and so
    // that the first byte decides below between JSON and XML.
    const QByteArray resposta = vx::test::readFile(pasta + u"/resposta.txt"_s).trimmed();
    c.operacao = [&](const StandInRequest &) {
        return StandInResponse::bytes(resposta.startsWith('{') ? "application/json" : "application/xml", resposta);
    };
    const QString op = v(u"Operacao");
    auto &ws = c.nfse.WebService();
    // Set by the branch that runs. It stays null when the folder names an unknown operation, and
    // the assert further down then stops the test and prints the name.
    const TNFSeWebserviceResponse *r = nullptr;
    // An empty value leaves the normal form of the document; a number here turns the same note
    // into a substitute.
    c.notaDaCidade(u"1"_s).NfseSubstituida = v(u"Substituida");
    if (op == u"emitir"_s) {
        c.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
        r = &ws.Emite;
    } else if (op == u"substituir"_s) {
        TInfCancelamento s;
        s.NumeroNFSe = v(u"Numero");
        s.CodCancelamento = u"1"_s;
        c.nfse.SubstituirNFSe(s);
        r = &ws.SubstituiNFSe;
    } else if (op == u"cancelar"_s) {
        TInfCancelamento k;
        k.NumeroNFSe = v(u"Numero");
        k.MotCancelamento = v(u"Motivo");
        k.CodVerificacao = v(u"Codigo");
        c.nfse.CancelarNFSe(k);
        r = &ws.CancelaNFSe;
    } else if (op == u"consultar-dfe"_s) {
        // Text that is not a number, or no text at all, becomes 0.
        c.nfse.ConsultarDFe(v(u"NSU").toInt());
        r = &ws.ConsultarDFe;
    }
    ASSERT_NE(r, nullptr) << op.toStdString();
    EXPECT_EQ(r->Sucesso, e(u"Sucesso") == u"1"_s) << CodigosDe(*r).join(u',').toStdString();
    // The codes are joined by commas, so both their order and their number must match; an empty
    // value expects no error.
    EXPECT_EQ(CodigosDe(*r).join(u','), e(u"Erros"));
    vx::test::ConferirValoresDoCaso(caso, {{u"NumeroNota"_s, r->NumeroNota}, {u"NumeroRps"_s, r->NumeroRps},
                                           {u"CodigoVerificacao"_s, r->CodigoVerificacao}, {u"DataCanc"_s, r->DataCanc.date().toString(Qt::ISODate)}});
    // Checked only in the folders that ask for it. The last note of the list is compared as RPS
    // number and note number, in the form 1:5001.
    if (caso.contains(u"Esperado"_s, u"Nota"_s)) {
        const TNotaFiscal &n = c.nfse.NotasFiscais().Items(c.nfse.NotasFiscais().Count() - 1);
        EXPECT_EQ(n.NFSe().IdentificacaoRps.Numero + u':' + n.NFSe().Numero, e(u"Nota"));
    }
    // Sets the token request aside. Exactly one request must be left, so a repeated send fails the
    // case.
    QList<StandInRequest> operacao;
    for (const StandInRequest &p : c.pedidos)
        if (!p.path.endsWith("/oauth/token"))
            operacao << p;
    ASSERT_EQ(operacao.size(), 1);
    const StandInRequest &p = operacao.first();
    EXPECT_EQ(QString::fromUtf8(p.method + ' ' + p.path), e(u"Pedido"));
    // A query by GET has no body, so there is nothing to validate or verify.
    if (!p.body.isEmpty()) {
        EXPECT_EQ(vx::test::XmllintNoout(p.body), QString());
        EXPECT_EQ(teste::Xmlsec1Verifica(p.body), QString());
    }
    vx::test::writeArtifact(u"nfse/softplan"_s, GetParam() + u"-pedido.xml"_s, p.body);
    // Compared without the signature, which was verified above on the original body. For a request
    // without a body the golden file holds just a line break.
    vx::test::compareWithGolden(pasta + u"/pedido.xml"_s, semAssinatura(p.body).toUtf8() + "\n");
}

// Every folder found under kRaiz becomes a test, so a new case needs only its files.
INSTANTIATE_TEST_SUITE_P(SoftPlan, CasosSoftPlan, ::testing::ValuesIn(vx::test::PastasDosCasos(kRaiz)),
                         vx::test::NomeDoTesteDoCaso());

// The note the city returns read back field by field, as issued and as
// cancelled: a loaded note prints what the city issued.
TEST(ProvedorSoftPlan, EveryFieldOfAReturnedNoteReadsBackCancelledAndNormal)
{
    // Both rounds read the same document except for the cancellation date, the motive and the
    // status, so any other difference between them would be an error in reading.
    for (const bool cancelada : {false, true}) {
        SCOPED_TRACE(cancelada ? "cancelada" : "normal");
        Cidade c;
        const QString xml =
            u"<xmlNfpse><numeroSerie>5001</numeroSerie><codigoVerificacao>CV1</codigoVerificacao>"
            u"<dataEmissao>2026-12-30T10:00:00</dataEmissao>"_s +
            (cancelada ? u"<dataCancelamento>2026-12-31T09:00:00</dataCancelamento>"
                         u"<motivoCancelamento>Serviço não prestado</motivoCancelamento><statusNFPSe>2</statusNFPSe>"_s
                       : u"<statusNFPSe>1</statusNFPSe>"_s) +
            u"<cfps>9201</cfps><baseCalculo>100.00</baseCalculo><valorISSQN>5.00</valorISSQN>"
            u"<valorTotalServicos>100.00</valorTotalServicos><cnpjPrestador>11222333000181</cnpjPrestador>"
            u"<inscricaoMunicipalPrestador>12345</inscricaoMunicipalPrestador>"
            u"<razaoSocialPrestador>Serviços &amp; Cia</razaoSocialPrestador><logradouroPrestador>Rua A</logradouroPrestador>"
            u"<bairroPrestador>Centro</bairroPrestador><nomeMunicipioPrestador>Florianópolis</nomeMunicipioPrestador>"
            u"<codigoPostalPrestador>88010000</codigoPostalPrestador><ufPrestador>SC</ufPrestador>"
            u"<emailPrestador>loja@example.com</emailPrestador><telefonePrestador>4833334444</telefonePrestador>"
            u"<identificacao>9</identificacao><identificacaoTomador>12345678909</identificacaoTomador>"
            u"<inscricaoMunicipalTomador>IM9</inscricaoMunicipalTomador><razaoSocialTomador>Cliente Final</razaoSocialTomador>"
            u"<logradouroTomador>Rua B</logradouroTomador><numeroEnderecoTomador>20</numeroEnderecoTomador>"
            u"<complementoEnderecoTomador>Sala 2</complementoEnderecoTomador><bairroTomador>Jardim</bairroTomador>"
            u"<codigoMunicipioTomador>4205407</codigoMunicipioTomador><nomeMunicipioTomador>Florianópolis</nomeMunicipioTomador>"
            u"<codigoPostalTomador>88010001</codigoPostalTomador><ufTomador>SC</ufTomador><paisTomador>1058</paisTomador>"
            u"<emailTomador>cliente@example.com</emailTomador><telefoneTomador>48999998888</telefoneTomador>"
            u"<homologacao>false</homologacao><itensServico><itemServico><aliquota>0.05</aliquota>"
            u"<baseCalculo>100.00</baseCalculo><codigoCNAE>9511</codigoCNAE><cst>0</cst><descricaoCNAE>Reparo</descricaoCNAE>"
            u"<descricaoServico>Troca</descricaoServico><idCNAE>77</idCNAE><quantidade>2</quantidade>"
            u"<valorTotal>100.00</valorTotal><valorUnitario>50.00</valorUnitario></itemServico></itensServico>"
            u"<dadosAdicionais>A;B</dadosAdicionais></xmlNfpse>"_s;
        TNFSe n;
        TtpXML tipo = TtpXML::txmlRPS;
        QString tratado;
        ASSERT_TRUE(c.nfse.Provider()->LerXML(xml, n, tipo, tratado));
        EXPECT_EQ(tipo, TtpXML::txmlNFSe);
        EXPECT_EQ(n.SituacaoNfse, cancelada ? TStatusNFSe::snCancelado : TStatusNFSe::snNormal);
        EXPECT_EQ(n.Producao, TnfseSimNao::snSim);
        const TEndereco &ep = n.Prestador.Endereco, &et = n.Tomador.Endereco;
        ASSERT_EQ(n.Servico.ItemServico.Count(), 1);
        const auto &i = n.Servico.ItemServico.Items(0);
        // Related fields are joined with slashes into one text, so a value that lands in the
        // neighbouring field shows up as a difference. An invalid cancellation date counts as
        // empty, which gives "//1" for the normal note.
        const std::pair<const char *, QString> campos[] = {
            {"Numero", n.Numero + u'/' + n.CodigoVerificacao + u'/' + n.DataEmissao.toString(Qt::ISODate)},
            {"Cancelamento", (n.NfseCancelamento.DataHora.isValid() ? n.NfseCancelamento.DataHora.toString(Qt::ISODate) : QString()) +
                                 u'/' + n.MotivoCancelamento + u'/' + QString::number(n.Situacao)},
            {"CFPS", n.Servico.CFPS},
            {"Prestador", n.Prestador.IdentificacaoPrestador.CpfCnpj + u'/' + n.Prestador.IdentificacaoPrestador.InscricaoMunicipal +
                              u'/' + n.Prestador.RazaoSocial},
            {"Prestador.Endereco", ep.Endereco + u'/' + ep.Bairro + u'/' + ep.xMunicipio + u'/' + ep.CEP + u'/' + ep.UF},
            {"Prestador.Contato", n.Prestador.Contato.Email + u'/' + n.Prestador.Contato.Telefone},
            {"Rps", n.IdentificacaoRps.Numero},
            {"Tomador", n.Tomador.IdentificacaoTomador.CpfCnpj + u'/' + n.Tomador.IdentificacaoTomador.InscricaoMunicipal + u'/' +
                            n.Tomador.RazaoSocial},
            {"Tomador.Endereco", et.Endereco + u'/' + et.Numero + u'/' + et.Complemento + u'/' + et.Bairro + u'/' +
                                     et.CodigoMunicipio + u'/' + et.xMunicipio + u'/' + et.CEP + u'/' + et.UF + u'/' +
                                     QString::number(et.CodigoPais)},
            {"Tomador.Contato", n.Tomador.Contato.Email + u'/' + n.Tomador.Contato.Telefone},
            {"Item", i.CodigoCnae + u'/' + i.CodServ + u'/' + i.idCnae + u'/' + i.Descricao},
            {"OutrasInformacoes", n.OutrasInformacoes},
        };
        // In the item, codigoCNAE, cst and idCNAE go to three separate fields: 9511, 0 and 77. The
        // CNAE description has no field of its own and ends up in front of the service text.
        const std::pair<const char *, QString> esperados[] = {
            {"Numero", u"5001/CV1/2026-12-30T10:00:00"_s},
            {"Cancelamento", cancelada ? u"2026-12-31T09:00:00/Serviço não prestado/2"_s : u"//1"_s},
            {"CFPS", u"9201"_s},
            {"Prestador", u"11222333000181/12345/Serviços & Cia"_s},
            {"Prestador.Endereco", u"Rua A/Centro/Florianópolis/88010000/SC"_s},
            {"Prestador.Contato", u"loja@example.com/4833334444"_s},
            {"Rps", u"9"_s},
            {"Tomador", u"12345678909/IM9/Cliente Final"_s},
            {"Tomador.Endereco", u"Rua B/20/Sala 2/Jardim/4205407/Florianópolis/88010001/SC/1058"_s},
            {"Tomador.Contato", u"cliente@example.com/48999998888"_s},
            {"Item", u"9511/0/77/(9511 - Reparo)\r\nTroca"_s},
            {"OutrasInformacoes", u"A\r\nB"_s},
        };
        vx::test::ConferirCampos(campos, esperados);
        const TValores &v = n.Servico.Valores;
        // Some amounts are not in the document as such. The retained ISS takes the 5 of
        // valorISSQN, the net amount is 100 - 5 = 95, and the note total repeats the 100 of the
        // services.
        const std::pair<Decimal, const char16_t *> valores[] = {
            {v.BaseCalculo, u"100"},      {v.ValorIss, u"5"},       {v.ValorServicos, u"100"},
            {v.ValorIssRetido, u"5"},     {v.ValorLiquidoNfse, u"95"}, {v.ValorTotalNotaFiscal, u"100"},
            {i.BaseCalculo, u"100"},      {i.Quantidade, u"2"},     {i.ValorUnitario, u"50"},
            {i.ValorTotal, u"100"},
        };
        vx::test::ConferirValores(valores);
    }
}
