// SigISSWeb: the notafiscal document, and login, bearer token, send, query
// by RPS and cancellation against a stand-in of the city's REST service on
// 127.0.0.1 that checks the login and answers 401 to a stale token.
#include "fiscal/nfse/providers/SigISSWeb/ProvedorSigISSWeb.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "tests/fiscal/nfse/providers/CidadeComToken.h"
#include "tests/support/GoldenFolder.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace vx::test::nfse;
using namespace Qt::StringLiterals;

namespace {

// Production and homologation share one address, so the tests do not depend on the environment
// selected. The operations' paths, such as rest/login, are added to it, which is why it ends in a
// slash.
const QString kLinha = u"Nome=Cidade SigISSWeb\nUF=SP\nProvedor=SigISSWeb\nProRecepcionar=%1/\nHomRecepcionar=%1/\n"_s;
const QString kRaiz = QStringLiteral(VX_NFSE_PROVIDERS_DATA) + u"/sigissweb"_s;
// Holds the word Bearer as well as the token, because the city hands out the whole text and
// expects it back unchanged in the Authorization header.
const QByteArray kBearer = "Bearer eyJhbGciOi.c2lnaXNz.d2Vi";

// Builds the error list the city answers with. A successful login uses the same shape, so tests
// call this for the token too.
QByteArray erro(const QByteArray &codigo, const QByteArray &descricao)
{
    return "<a><erros><erro><codigo>" + codigo + "</codigo><descricao>" + descricao + "</descricao><correcao/></erro></erros></a>";
}

// The city: rest/login takes the digits of the user and the password and
// gives the token; every other path wants that token, else 401.
struct CidadeSigISSWeb : CidadeComToken
{
    // The handler reads this at each request, not once. A test can log in, change it, and so turn
    // the token the component already holds into a stale one.
    QByteArray tokenValido = kBearer;
    // A successful note also brings an erros list, whose only item has code 0 and the success text
    // with spaces around it. Reading that list without comparing the text would turn every good
    // reply into an error.
    QByteArray notaDaCidade = "<notafiscal><codigo>AB12</codigo><numero_nf>901</numero_nf><serie>U</serie><rps>1</rps>"
                      "<serie_rps>1</serie_rps><data_emissao>30/12/2026</data_emissao>"
                      "<razao_social_destinatario>Conceição &amp; Irmãos</razao_social_destinatario>"
                      "<erros><erro><codigo>0</codigo><descricao>  Operação concluída com sucesso </descricao></erro></erros></notafiscal>";
    QByteArray cancelamento = "<a><protocolo>P-77</protocolo><codigoStatus>200</codigoStatus>"
                              "<erros><erro><codigo>0</codigo><descricao>Operação concluída com sucesso</descricao></erro></erros></a>";
    CidadeSigISSWeb() : CidadeComToken(kLinha)
    {
        // The user is set with punctuation while the handler compares bare digits, so a login
        // passes only if the component removes the dots and the dash.
        nfse.Configuracoes().Geral().Emitente.WSUser = u"123.456.789-09"_s;
        // Login is answered before the token check because it is the call that has no token yet.
        // The handler keeps a pointer to this object, so a city must stay where it was built and
        // not be copied.
        atender = [this](const vx::test::StandInRequest &r) {
            if (r.path == "/ws/rest/login") {
                // A body that is not valid JSON gives an empty object, whose empty fields match
                // neither the user nor the password; it is refused like a wrong login.
                const QJsonObject o = QJsonDocument::fromJson(r.body).object();
                if (o.value(u"login"_s).toString() != u"12345678909"_s || o.value(u"senha"_s).toString() != kSenha)
                    return vx::test::StandInResponse::bytes("text/xml", erro("L1", "Usuário ou senha inválidos"));
                // The token travels as the description of an item with an empty code, so the
                // component has to tell it from the L1 item above, which has the same structure.
                return vx::test::StandInResponse::bytes("text/xml", erro("", tokenValido));
            }
            // A missing header fails this comparison just like an old token, so a request sent
            // without logging in gets 401 as well.
            if (r.header("Authorization") != tokenValido)
                return vx::test::StandInResponse::text(401, "Unauthorized");
            if (r.path.startsWith("/ws/rest/nfes/cancela/"))
                return vx::test::StandInResponse::bytes("text/xml", cancelamento);
            // Sending a note and querying it get the same answer. The text is UTF-8 in this source
            // and must be converted, or the accents would not match the declared charset.
            return vx::test::StandInResponse::bytes("text/xml; charset=ISO-8859-1", QString::fromUtf8(notaDaCidade).toLatin1());
        };
    }
    TVIVoNFSeProviderSigISSWeb &provedor() { return dynamic_cast<TVIVoNFSeProviderSigISSWeb &>(*nfse.Provider()); }
};

} // namespace

// Checks the written text first and then the values read back. Some differ on purpose between the
// two, so the second half compares with fixed values where the note's own would be wrong.
TEST(ProvedorSigISSWeb, TheNoteRoundTripsThroughItsFieldTable)
{
    CidadeSigISSWeb c;
    const QString marcado = u"A & B <c> \"d\""_s;
    TNFSe &n = c.nota(u"41"_s);
    n.Tomador.RazaoSocial = marcado;
    n.Tomador.Endereco.Complemento = marcado;
    n.Tomador.Endereco.CEP = u"14800000"_s;
    n.Tomador.Endereco.xPais = u"Brasil"_s;
    n.Tomador.Contato.Telefone = u"1633334444"_s;
    n.Servico.Discriminacao = u"linha 1;linha 2"_s;
    n.Servico.xFormaPagamento = u"PIX"_s;
    // Value and deduction are chosen to tell gross from net: 1000 less 100 is written as 900,00 in
    // valor_servico. Reading has to add the deduction again, so ValorServicos returns as 1000
    // while ValorLiquidoNfse is 900.
    n.Servico.Valores.ValorServicos = *Decimal::parse(u"1000");
    n.Servico.Valores.ValorDeducoes = *Decimal::parse(u"100");
    n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
    n.Servico.Valores.ValorPis = *Decimal::parse(u"6.5");
    n.Servico.Valores.AliquotaPis = *Decimal::parse(u"0.65");
    n.Servico.CodigoPais = 1058;
    n.verAplic = u"Vendrix"_s;
    n.ConstrucaoCivil.Endereco.Endereco = u"Rua da Obra"_s;
    n.ConstrucaoCivil.Endereco.CEP = u"14800-001"_s;
    n.ConstrucaoCivil.CodigoObra = u"CNO1"_s;
    QString xml, alertas;
    ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
    vx::test::writeArtifact(u"nfse/sigissweb"_s, u"notafiscal.xml"_s, xml.toUtf8());
    EXPECT_EQ(XmllintNoout(xml.toUtf8()), QString());
    EXPECT_TRUE(xml.contains(u"<valor_servico>900,00</valor_servico>"_s)) << xml.toStdString();
    EXPECT_TRUE(xml.contains(u"<descricao>linha 1|linha 2</descricao>"_s));
    // The service item is written with its dot, unlike the plain 1401 that the SigISS reader
    // returns.
    EXPECT_TRUE(xml.contains(u"<id_codigo_servico>14.01</id_codigo_servico>"_s));
    EXPECT_TRUE(xml.contains(u"<pessoa_destinatario>F</pessoa_destinatario>"_s));
    // A note with country code 1058 counts as a service not performed abroad, and the 0 is written
    // out instead of leaving the element away.
    EXPECT_TRUE(xml.contains(u"<exterior_prestacao_servico>0</exterior_prestacao_servico>"_s));
    // Elements without a value are still present; either spelling of an empty one will do.
    EXPECT_TRUE(xml.contains(u"<cidade_exterior_obra></cidade_exterior_obra>"_s) || xml.contains(u"<cidade_exterior_obra/>"_s));
    EXPECT_FALSE(xml.contains(u"intermediario"_s)) << "no intermediary without its CPF/CNPJ";

    TNFSe lido;
    ASSERT_TRUE(vx::test::LerRpsDeVolta(*c.nfse.Provider(), xml, lido));
    EXPECT_EQ(lido.IdentificacaoRps.Numero, u"41"_s);
    EXPECT_EQ(lido.IdentificacaoRps.Serie, n.IdentificacaoRps.Serie);
    EXPECT_EQ(lido.DataEmissao.date(), n.DataEmissao.date());
    EXPECT_EQ(lido.Tomador.RazaoSocial, marcado);
    EXPECT_EQ(lido.Tomador.Endereco.Complemento, marcado);
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.CpfCnpj, n.Tomador.IdentificacaoTomador.CpfCnpj);
    // The type was not set by this test; it has to come back from the F written in
    // pessoa_destinatario.
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.Tipo, TTipoPessoa::tpPF);
    EXPECT_EQ(lido.Tomador.Contato.Telefone, n.Tomador.Contato.Telefone);
    EXPECT_EQ(lido.Tomador.Endereco.xPais, u"Brasil"_s);
    // The ";" of the note went out as "|" and must return as CR LF, the same three forms as in
    // SigISS.
    EXPECT_EQ(lido.Servico.Discriminacao, u"linha 1\r\nlinha 2"_s);
    EXPECT_EQ(lido.Servico.xFormaPagamento, u"PIX"_s);
    EXPECT_EQ(lido.Servico.ItemListaServico, u"14.01"_s);
    EXPECT_EQ(lido.Servico.Valores.ValorServicos, n.Servico.Valores.ValorServicos);
    EXPECT_EQ(lido.Servico.Valores.ValorDeducoes, n.Servico.Valores.ValorDeducoes);
    EXPECT_EQ(lido.Servico.Valores.ValorLiquidoNfse, *Decimal::parse(u"900"));
    EXPECT_EQ(lido.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
    EXPECT_EQ(lido.Servico.Valores.ValorPis, n.Servico.Valores.ValorPis);
    EXPECT_EQ(lido.Servico.Valores.AliquotaPis, n.Servico.Valores.AliquotaPis);
    EXPECT_EQ(lido.Servico.Valores.BaseCalculo, n.Servico.Valores.BaseCalculo);
    EXPECT_EQ(lido.verAplic, u"Vendrix"_s);
    EXPECT_EQ(lido.ConstrucaoCivil.Endereco.Endereco, u"Rua da Obra"_s);
    EXPECT_EQ(lido.ConstrucaoCivil.CodigoObra, u"CNO1"_s);
}

// One note is filled in three steps and written after each: bare, with a classification, and with
// a recipient added. The steps build on each other, so their order matters: the first check holds
// only while nothing has been set.
TEST(ProvedorSigISSWeb, TheTaxReformGroupGoesOnlyWithARecipientOrAClassification)
{
    CidadeSigISSWeb c;
    // Every document written here is also checked for being well-formed, so each step covers that
    // without repeating it.
    auto escrever = [&](const TNFSe &n) {
        QString xml, alertas;
        EXPECT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
        EXPECT_EQ(XmllintNoout(xml.toUtf8()), QString());
        return xml;
    };
    TNFSe &n = c.nota(u"42"_s);
    EXPECT_FALSE(escrever(n).contains(u"c_classtrib"_s)) << "no group without recipient or classification";

    n.IBSCBS.valores.trib.gIBSCBS.cClassTrib = u"000001"_s;
    n.IBSCBS.cIndOp = u"100301"_s;
    n.IBSCBS.OperExterior = TIndicador::tiNao;
    n.IBSCBS.OperUF = u"SP"_s;
    n.IBSCBS.OperxCidade = u"Cidade SigISSWeb"_s;
    const QString soClassificacao = escrever(n);
    // consumo_pessoal is expected although this test does not set it. The exterior_op element
    // shows that tiNao is written as 0.
    for (const QString &trecho : {u"<c_classtrib>000001</c_classtrib>"_s, u"<ind_op>100301</ind_op>"_s,
                                  u"<exterior_op>0</exterior_op>"_s, u"<uf_local_op>SP</uf_local_op>"_s,
                                  u"<consumo_pessoal>1</consumo_pessoal>"_s})
        EXPECT_TRUE(soClassificacao.contains(trecho)) << trecho.toStdString() << "\n" << soClassificacao.toStdString();
    EXPECT_FALSE(soClassificacao.contains(u"destinatario_cbsibs"_s)) << "the recipient's fields go only with its name";

    n.IBSCBS.dest.xNome = u"Destino & Cia"_s;
    n.IBSCBS.dest.CNPJCPF = u"11222333000181"_s;
    n.IBSCBS.dest.email = u"fiscal@destino.com.br"_s;
    n.IBSCBS.dest.ender.xLgr = u"Rua B"_s;
    n.IBSCBS.dest.ender.endNac.CEP = u"14800000"_s;
    // Only the city's code is given for the recipient. Its name and state must be looked up from
    // that code, and the checks below expect Cidade SigISSWeb and SP.
    n.IBSCBS.dest.ender.endNac.cMun = 9990005;
    const QString comDestinatario = escrever(n);
    // The 14-digit CNPJ makes the recipient a J, and the "&" in the name must be escaped. These
    // elements appear only now that xNome is filled.
    for (const QString &trecho : {u"<pessoa_destinatario_cbsibs>J</pessoa_destinatario_cbsibs>"_s,
                                  u"<cnpj_cpf_destinatario_cbsibs>11222333000181</cnpj_cpf_destinatario_cbsibs>"_s,
                                  u"<razao_social_destinatario_cbsibs>Destino &amp; Cia</razao_social_destinatario_cbsibs>"_s,
                                  u"<cidade_destinatario_cbsibs>Cidade SigISSWeb</cidade_destinatario_cbsibs>"_s,
                                  u"<uf_destinatario_cbsibs>SP</uf_destinatario_cbsibs>"_s})
        EXPECT_TRUE(comDestinatario.contains(trecho)) << trecho.toStdString() << "\n" << comDestinatario.toStdString();

    TNFSe lido;
    TtpXML tipo = TtpXML::txmlNFSe;
    QString tratado;
    ASSERT_TRUE(c.nfse.Provider()->LerXML(comDestinatario, lido, tipo, tratado));
    EXPECT_EQ(lido.IBSCBS.valores.trib.gIBSCBS.cClassTrib, u"000001"_s);
    EXPECT_EQ(lido.IBSCBS.cIndOp, u"100301"_s);
    EXPECT_EQ(lido.IBSCBS.OperExterior, TIndicador::tiNao);
    EXPECT_EQ(lido.IBSCBS.dest.xNome, u"Destino & Cia"_s);
    EXPECT_EQ(lido.IBSCBS.dest.CNPJCPF, u"11222333000181"_s);
    EXPECT_EQ(lido.IBSCBS.dest.email, u"fiscal@destino.com.br"_s);
}

// Each value has to stay a single path segment. The text is encoded as UTF-8 bytes, so "ç" becomes
// %C3%A7, a space becomes %20 and not "+", and "/" becomes %2F.
TEST(ProvedorSigISSWeb, PathValuesAreEncodedWhole)
{
    struct Caso
    {
        QString valor, esperado;
    } casos[] = {{u"Valor errado"_s, u"Valor%20errado"_s},
                 {u"serviço 1/2"_s, u"servi%C3%A7o%201%2F2"_s},
                 {u"a ?b#c&d"_s, u"a%20%3Fb%23c%26d"_s},
                 {u"../x"_s, u"..%2Fx"_s}};
    for (const Caso &k : casos)
        EXPECT_EQ(TVIVoNFSeProviderSigISSWeb::Segmento(k.valor), k.esperado) << k.valor.toStdString();
}

// The comparison ignores spaces at the ends but not case: "operação" with a small o is an error.
// So is an empty description, which means an item the city left blank does not pass as success.
TEST(ProvedorSigISSWeb, OnlyTheSuccessTextIsNoError)
{
    struct Caso
    {
        QString descricao, erros;
    } casos[] = {{u"Operação concluída com sucesso"_s, u""_s},
                 {u"  Operação concluída com sucesso  "_s, u""_s},
                 {u"operação concluída com sucesso"_s, u"E"_s},
                 {u"Nota já cancelada"_s, u"E"_s},
                 {u""_s, u"E"_s}};
    for (const Caso &k : casos) {
        vx::dfe::TVIVoXmlDocument doc;
        doc.LoadFromXml(u"<a><erros><erro><codigo>E</codigo><descricao>"_s + k.descricao + u"</descricao></erro></erros></a>"_s);
        TNFSeWebserviceResponse r;
        TVIVoNFSeProviderSigISSWeb::LerMensagens(*doc.Root(), r);
        EXPECT_EQ(CodigosDe(r).join(u','), k.erros) << k.descricao.toStdString();
        // The empty description is the row that matters here: the reader has to put some text of
        // its own in the error, so that the user does not see a blank message.
        for (const auto &e : r.Erros)
            EXPECT_FALSE(e.Descricao.isEmpty());
    }
}

// Follows one good login from the exact request to the files it leaves, then a refused one.
TEST(ProvedorSigISSWeb, TheLoginGivesTheBearerTokenAndKeepsItOutOfTheFiles)
{
    CidadeSigISSWeb c;
    c.nfse.GerarToken();
    const auto &r = c.nfse.WebService().GerarToken;
    EXPECT_TRUE(r.Sucesso) << CodigosDe(r).join(u',').toStdString();
    EXPECT_EQ(r.Token, QString::fromLatin1(kBearer));
    ASSERT_EQ(c.quantos(), 1);
    EXPECT_EQ(c.pedidos.first().path, "/ws/rest/login");
    // The login has to go out without an Authorization header, since there is no token to send
    // yet.
    EXPECT_TRUE(c.pedidos.first().header("Authorization").isEmpty());
    // The whole body is compared, so it fixes the order of the two keys, the absence of spaces and
    // the user reduced to digits.
    EXPECT_EQ(c.pedidos.first().body, "{\"login\":\"12345678909\",\"senha\":\"" + kSenha.toUtf8() + "\"}");
    const QByteArray salvos = c.salvosJuntos();
    // Without this check the two below would also pass if nothing had been saved at all.
    EXPECT_FALSE(salvos.isEmpty());
    EXPECT_FALSE(salvos.contains(kSenha.toUtf8()));
    EXPECT_FALSE(salvos.contains("eyJhbGciOi")) << "the token is never saved";

    // A wrong password: the city's message, no token.
    CidadeSigISSWeb errada;
    // Uses a second city, so that no token or response from the good login can hide the failure.
    errada.nfse.Configuracoes().Geral().Emitente.setWSSenha(u"outra"_s);
    errada.nfse.GerarToken();
    EXPECT_FALSE(errada.nfse.WebService().GerarToken.Sucesso);
    EXPECT_EQ(CodigosDe(errada.nfse.WebService().GerarToken).join(u','), u"L1"_s);
    EXPECT_TRUE(errada.nfse.WebService().GerarToken.Token.isEmpty());
}

// Emitir is called with no GerarToken before it. The component has to notice that it holds no
// token, log in and then send, all within the one call.
TEST(ProvedorSigISSWeb, ASendWithoutATokenLogsInFirst)
{
    CidadeSigISSWeb c;
    c.nota(u"1"_s);
    c.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
    const auto &r = c.nfse.WebService().Emite;
    EXPECT_TRUE(r.Sucesso) << CodigosDe(r).join(u',').toStdString();
    // These values come from the city's note, and the date has to be read from the form
    // 30/12/2026.
    EXPECT_EQ(r.NumeroNota, u"901"_s);
    EXPECT_EQ(r.CodigoVerificacao, u"AB12"_s);
    EXPECT_EQ(r.SerieNota, u"U"_s);
    EXPECT_EQ(r.Data.date(), QDate(2026, 12, 30));
    // Exactly two requests, in a fixed order: the login, then the note. ASSERT keeps the indexed
    // reads below within the list.
    ASSERT_EQ(c.quantos(), 2);
    EXPECT_EQ(c.pedidos.at(0).path, "/ws/rest/login");
    const vx::test::StandInRequest envio = c.pedidos.at(1);
    EXPECT_EQ(envio.path, "/ws/rest/nfes");
    EXPECT_EQ(envio.method, "POST");
    EXPECT_EQ(envio.header("Authorization"), kBearer);
    EXPECT_TRUE(envio.header("Content-Type").startsWith("text/xml"));
    // The declaration is followed directly by the root element. It names ISO-8859-1, so the bytes
    // of the body have to be in that encoding too.
    EXPECT_TRUE(envio.body.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><notafiscal>"));
    EXPECT_EQ(XmllintNoout(envio.body), QString());
    // 0xE1 is "á" in ISO-8859-1, where UTF-8 would use two bytes. The escape ends before the q,
    // which is not a hexadecimal digit.
    EXPECT_TRUE(envio.body.contains("<descricao>Conserto de m\xe1quina</descricao>")) << "sent in the encoding it declares";
    vx::test::writeArtifact(u"nfse/sigissweb"_s, u"envio.xml"_s, envio.body);
    // The body is compared as it was sent, without masking: the password goes only into the login,
    // and the token only into the header.
    vx::test::compareWithGolden(kRaiz + u"/emitir/pedido.xml"_s, envio.body + "\n");
    // The note in the reply must be attached to the loaded RPS 1. The customer's name there shows
    // that the reply's ISO-8859-1 text was decoded.
    TNotaFiscal *nota = c.nfse.NotasFiscais().FindByRps(u"1"_s);
    ASSERT_NE(nota, nullptr);
    EXPECT_EQ(nota->NFSe().Tomador.RazaoSocial, u"Conceição & Irmãos"_s);
    EXPECT_FALSE(c.salvosJuntos().contains("eyJhbGciOi"));

    // The token of the login serves the next call.
    c.nfse.ConsultarNFSeporRps(u"1"_s, u"1"_s, u"1"_s);
    EXPECT_TRUE(c.nfse.WebService().ConsultaNFSeporRps.Sucesso);
    // One request more and not two: the query reuses the token instead of logging in again.
    ASSERT_EQ(c.quantos(), 3);
    EXPECT_EQ(c.pedidos.at(2).target, "/ws/rest/nfes/pegaxml/1/serierps/1");
    EXPECT_EQ(c.pedidos.at(2).method, "GET");
}

// The reason is free text that becomes part of the address, so it carries a space, a slash and a
// character outside ASCII.
TEST(ProvedorSigISSWeb, TheCancellationCarriesTheReasonEncodedWhole)
{
    CidadeSigISSWeb c;
    // Logging in first makes the cancellation the second request, at index 1.
    c.nfse.GerarToken();
    TInfCancelamento p;
    p.NumeroNFSe = u"901"_s;
    p.SerieNFSe = u"U"_s;
    p.MotCancelamento = u"Valor errado / 2ª via"_s;
    p.CodCancelamento = u"1"_s;
    c.nfse.CancelarNFSe(p);
    const auto &r = c.nfse.WebService().CancelaNFSe;
    EXPECT_TRUE(r.Sucesso) << CodigosDe(r).join(u',').toStdString();
    // The protocol and the status come from elements beside the error list, whose only item is the
    // success text and must not count as an error.
    EXPECT_EQ(r.Protocolo, u"P-77"_s);
    EXPECT_EQ(r.Situacao, u"200"_s);
    ASSERT_EQ(c.quantos(), 2);
    const QByteArray alvo = c.pedidos.at(1).target;
    EXPECT_TRUE(alvo.startsWith("/ws/rest/nfes/cancela/901/serie/U/motivo/Valor%20errado%20%2F%202")) << alvo.toStdString();
    // Counts the segments: ws, rest, nfes, cancela, 901, serie, U, motivo and the reason make nine
    // slashes. A slash left bare in the reason would make ten.
    EXPECT_EQ(alvo.count('/'), 9) << "the reason stays one segment";
}

// The city stops accepting the token after a good login. The component still sends the old one,
// gets 401, and has to report an error without keeping any note.
TEST(ProvedorSigISSWeb, AStaleTokenIsNeverASuccess)
{
    CidadeSigISSWeb c;
    c.nfse.GerarToken();
    c.tokenValido = "Bearer outro";
    c.nfse.ConsultarNFSeporRps(u"1"_s, u"1"_s, u"1"_s);
    const auto &r = c.nfse.WebService().ConsultaNFSeporRps;
    EXPECT_FALSE(r.Sucesso);
    EXPECT_TRUE(CodigosDe(r).contains(u"X999"_s)) << CodigosDe(r).join(u',').toStdString();
    // The query may leave the list empty or hold a note without XML; both are accepted. The count
    // is tested first so that Items(0) is read only if there is one.
    EXPECT_TRUE(c.nfse.NotasFiscais().Count() == 0 || c.nfse.NotasFiscais().Items(0).XmlNfse().isEmpty());
}

// Each row runs one call with something missing, in a new city, so nothing carries over from the
// row before.
TEST(ProvedorSigISSWeb, BadInputStopsBeforeAnythingIsSent)
{
    struct Caso
    {
        const char *nome;
        // The rows call different operations, so each brings its own function instead of fields
        // that would fit only some of them.
        std::function<void(CidadeSigISSWeb &)> executar;
        QString codigo;
    } casos[] = {
        {"token sem usuário",
         [](CidadeSigISSWeb &c) {
             c.nfse.Configuracoes().Geral().Emitente.WSUser.clear();
             c.nfse.GerarToken();
         },
         u"X119"_s},
        {"token sem senha",
         [](CidadeSigISSWeb &c) {
             c.nfse.Configuracoes().Geral().Emitente.setWSSenha({});
             c.nfse.GerarToken();
         },
         u"X120"_s},
        {"consulta sem RPS", [](CidadeSigISSWeb &c) { c.nfse.ConsultarNFSeporRps({}, u"1"_s, u"1"_s); }, u"X102"_s},
        {"consulta sem série", [](CidadeSigISSWeb &c) { c.nfse.ConsultarNFSeporRps(u"1"_s, {}, u"1"_s); }, u"X103"_s},
        {"cancelamento sem número",
         CancelarCom<CidadeSigISSWeb>({}, u"U"_s, u"m"_s),
         u"X108"_s},
        {"cancelamento sem série",
         CancelarCom<CidadeSigISSWeb>(u"1"_s, {}, u"m"_s),
         u"X112"_s},
        {"cancelamento sem motivo",
         CancelarCom<CidadeSigISSWeb>(u"1"_s, u"U"_s, {}),
         u"X110"_s},
        {"envio sem notas", [](CidadeSigISSWeb &c) { c.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false); }, u"X002"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeSigISSWeb c;
        k.executar(c);
        const auto &ws = c.nfse.WebService();
        // The rows leave their error in different responses, so all four are read. Joining the
        // first code of each also shows that only one response reports an error: two would give a
        // text with a comma.
        const TNFSeWebserviceResponse *respostas[] = {&ws.GerarToken, &ws.ConsultaNFSeporRps, &ws.CancelaNFSe, &ws.Emite};
        QStringList codigos;
        for (const auto *r : respostas)
            if (!r->Erros.isEmpty()) {
                codigos << r->Erros.first().Codigo;
                EXPECT_FALSE(r->Erros.first().Descricao.isEmpty());
                EXPECT_FALSE(r->Sucesso);
            }
        EXPECT_EQ(codigos.join(u','), k.codigo);
        // No row gets a token, so zero requests also shows that the input is checked before the
        // login that a call without a token would start.
        EXPECT_EQ(c.quantos(), 0);
    }
}

// Faults in the reply to a query whose login went well. The plain-text row expects an error with
// an empty code, because CodigosDe gives a list and contains looks for a whole entry. A reply
// without a note and without errors has to give X203.
TEST(ProvedorSigISSWeb, ReplyFaultsNeverReadAsSuccess)
{
    const vx::test::FalhaComCodigo casos[] = {
        {"vazia", vx::test::StandInResponse::text(200, ""), u"X201"_s},
        {"texto", vx::test::StandInResponse::text(200, "Servico indisponivel"), u""_s},
        {"HTTP 500", vx::test::StandInResponse::text(500, "Internal Server Error"), u"X999"_s},
        {"lista de erros", vx::test::StandInResponse::bytes("text/xml", erro("E9", "RPS não encontrado")), u"E9"_s},
        {"sem nota", vx::test::StandInResponse::bytes("text/xml", "<a/>"), u"X203"_s},
    };
    for (const vx::test::FalhaComCodigo &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeSigISSWeb c;
        c.nfse.GerarToken();
        const vx::test::StandInResponse resposta = k.resposta;
        // The old handler is copied before it is replaced, so the new one can still pass the login
        // on to it. Without the copy, the fault would also answer the login path.
        auto anterior = c.atender;
        c.atender = [anterior, resposta](const vx::test::StandInRequest &r) {
            return r.path == "/ws/rest/login" ? anterior(r) : resposta;
        };
        // Loading a note gives the last check something to look at: after the fault it must still
        // have no XML of an issued note.
        c.nota(u"1"_s);
        c.nfse.ConsultarNFSeporRps(u"1"_s, u"1"_s, u"1"_s);
        const auto &r = c.nfse.WebService().ConsultaNFSeporRps;
        // Login and query make two requests; a third would mean that a fault is sent again.
        EXPECT_EQ(c.quantos(), 2);
        EXPECT_FALSE(r.Sucesso);
        EXPECT_TRUE(CodigosDe(r).contains(k.codigo)) << CodigosDe(r).join(u',').toStdString();
        EXPECT_TRUE(c.nfse.NotasFiscais().Items(0).XmlNfse().isEmpty());
    }
}
