// Smart4: the NOTA of the system, ExecuteRequest with the operation number,
// the user and the MD5 of the password, against a stand-in on 127.0.0.1 at
// the addresses the installation configures.
#include "fiscal/nfse/providers/Smart4/ProvedorSmart4.h"
#include "tests/fiscal/nfse/providers/CidadeComToken.h"
#include "tests/support/GoldenFolder.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace vx::test::nfse;
using namespace Qt::StringLiterals;

namespace {

const QString kLinha = u"Nome=Cidade Smart4\nUF=MG\nProvedor=Smart4\nProRecepcionar=%1/smart4\nHomRecepcionar=%1/smart4\n"
                       u"ProNameSpace=http://nfse.smart4.test\nHomNameSpace=http://nfse.smart4.test\n"_s;
const QString kRaiz = QStringLiteral(VX_NFSE_PROVIDERS_DATA) + u"/smart4"_s;

// The message goes in as it is, with no escaping. A caller that wants a document carried as text
// inside Mensagem must escape it beforehand, otherwise its tags become real elements of the
// envelope.
QByteArray resposta(const QByteArray &mensagem)
{
    return "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><ExecuteResponse>" + mensagem +
           "</ExecuteResponse></soap:Body></soap:Envelope>";
}

// Finds the first element by local name, so a namespace prefix does not matter. Reading the text
// undoes one level of escaping, which is how an escaped Webxml comes back as markup. A missing
// element or a malformed envelope ends the loop and gives a null string, so a comparison with a
// non-empty value fails.
QString campo(const QByteArray &envelope, const QString &nome)
{
    QXmlStreamReader x(envelope);
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == nome)
            return x.readElementText();
    return {};
}

} // namespace

TEST(ProvedorSmart4, TheNotaRoundTripsThroughItsFieldTable)
{
    CidadeComToken c(kLinha);
    // Holds the characters XML must escape. The same text goes into the taker, the service
    // description and the item, so each of the three fields has to escape and restore it.
    const QString marcado = u"A & B <c> \"d\""_s;
    TNFSe &n = c.nota(u"8"_s);
    n.NumeroLote = u"4"_s;
    // Day and month differ and so do hour, minute and second, so a swapped or dropped part shows
    // up. The layout splits this value in two: 05/03/2024 and 09:08:07.
    n.DataEmissao = QDateTime(QDate(2024, 3, 5), QTime(9, 8, 7));
    n.Tomador.RazaoSocial = marcado;
    n.Servico.Discriminacao = marcado;
    n.Servico.CodigoMunicipio = u"3106200"_s;
    n.Servico.MunicipioIncidencia = 3106200;
    n.Servico.CodigoCnae = u"6201501"_s;
    n.Servico.Valores.ValorPis = *Decimal::parse(u"1.5");
    n.Servico.ItemServico.Items(0).Descricao = marcado;
    QString xml, alertas;
    ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
    EXPECT_EQ(XmllintNoout(xml.toUtf8()), QString());
    // The prefix stops at the opening SITUACAO tag: it fixes the order and format of the head and
    // leaves the status value open.
    EXPECT_TRUE(xml.startsWith(u"<NOTA><RPS>8</RPS><LOTE>4</LOTE><DATAEMISSAO>05/03/2024</DATAEMISSAO><HORAEMISSAO>09:08:07</HORAEMISSAO><LOCAL>D</LOCAL><SITUACAO>"_s))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(u"<NATUREZA>F</NATUREZA>"_s));
    // Reading goes into an empty note, so a match below can only come from the XML.
    TNFSe lido;
    ASSERT_TRUE(vx::test::LerRpsDeVolta(*c.nfse.Provider(), xml, lido));
    EXPECT_EQ(lido.IdentificacaoRps.Numero, u"8"_s);
    EXPECT_EQ(lido.NumeroLote, u"4"_s);
    EXPECT_EQ(lido.DataEmissao, n.DataEmissao);
    EXPECT_EQ(lido.Tomador.RazaoSocial, marcado);
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.CpfCnpj, n.Tomador.IdentificacaoTomador.CpfCnpj);
    EXPECT_EQ(lido.Servico.Discriminacao, marcado);
    EXPECT_EQ(lido.Servico.CodigoCnae, n.Servico.CodigoCnae);
    EXPECT_EQ(lido.Servico.Valores.ValorPis, n.Servico.Valores.ValorPis);
    // An assert, because the item is read by index on the next lines.
    ASSERT_EQ(lido.Servico.ItemServico.Count(), 1);
    EXPECT_EQ(lido.Servico.ItemServico.Items(0).Descricao, marcado);
    EXPECT_EQ(lido.Servico.ItemServico.Items(0).ValorUnitario, n.Servico.ItemServico.Items(0).ValorUnitario);
}

// Checks one send from three sides: the envelope, the document carried as text in Webxml, and the
// files kept on disk.
TEST(ProvedorSmart4, TheSendGoesInsideExecuteRequestWithTheDigestOfThePassword)
{
    CidadeComToken c(kLinha);
    c.respostas = {vx::test::StandInResponse::bytes("text/xml", resposta("<Mensagem>991</Mensagem>"))};
    // Only the first note is moved to March 2024. The heading expected below, MESCOMP 03 and
    // ANOCOMP 2024, therefore follows the first note of the batch.
    c.nota(u"8"_s).DataEmissao = QDateTime(QDate(2024, 3, 5), QTime(10, 0));
    c.nota(u"9"_s);
    c.nfse.Emitir(u"4"_s, TmodoEnvio::meLoteSincrono, false);
    const auto &r = c.nfse.WebService().Emite;
    EXPECT_TRUE(r.Sucesso) << CodigosDe(r).join(u',').toStdString();
    EXPECT_EQ(r.Protocolo, u"991"_s);
    ASSERT_EQ(c.quantos(), 1);
    const QByteArray corpo = c.pedidos.first().body;
    EXPECT_EQ(XmllintNoout(corpo), QString());
    EXPECT_EQ(campo(corpo, u"Operacao"_s), u"1"_s);
    EXPECT_EQ(campo(corpo, u"Usuario"_s), u"loja.centro"_s);
    // The expected digest comes from SenhaDoSistema itself, so this line fixes which value travels
    // in Senha and not how the digest is computed.
    EXPECT_EQ(campo(corpo, u"Senha"_s), TVIVoNFSeProviderAssessorPublico::SenhaDoSistema(kSenha));
    EXPECT_FALSE(corpo.contains(kSenha.toUtf8()));
    // campo has already undone the envelope's escaping, so what is checked from here on is the
    // inner document, which must be well formed by itself.
    const QString webxml = campo(corpo, u"Webxml"_s);
    EXPECT_EQ(XmllintNoout(webxml.toUtf8()), QString()) << webxml.toStdString();
    EXPECT_TRUE(webxml.startsWith(u"<NFSE><IDENTIFICACAO><MESCOMP>03</MESCOMP><ANOCOMP>2024</ANOCOMP><INSCRICAO>12345</INSCRICAO>"_s))
        << webxml.toStdString();
    EXPECT_EQ(webxml.count(u"<NOTA>"_s), 2);
    const QByteArray salvos = c.salvosJuntos();
    EXPECT_FALSE(salvos.contains(TVIVoNFSeProviderAssessorPublico::SenhaDoSistema(kSenha).toUtf8())) << "the digest opens the account too";
    // The digest is masked in a copy before the comparison, so the golden file holds asterisks in
    // its place. The user, the operation number and the rest of the envelope are compared byte by
    // byte.
    QByteArray mascarado = corpo;
    mascarado.replace(TVIVoNFSeProviderAssessorPublico::SenhaDoSistema(kSenha).toUtf8(), "********");
    vx::test::compareWithGolden(kRaiz + u"/emitir-pedido.xml"_s, mascarado + "\n");
}

TEST(ProvedorSmart4, QueriesAndCancellation)
{
    // The inner document is escaped once for the envelope and its ampersand twice. Reading the
    // envelope turns "&amp;amp;" into "&amp;" and "&#231;" into "ç"; reading the inner document
    // then gives "Conceição & Irmãos".
    const QByteArray notas = "<Mensagem>&lt;NFSE&gt;&lt;NOTA&gt;&lt;COD&gt;501&lt;/COD&gt;&lt;SEQUENCIA&gt;8&lt;/SEQUENCIA&gt;"
                             "&lt;TOMNOMERAZAO&gt;Concei&#231;&#227;o &amp;amp; Irm&#227;os&lt;/TOMNOMERAZAO&gt;&lt;PRESTCPFCNPJ&gt;11222333000181&lt;/PRESTCPFCNPJ&gt;"
                             "&lt;/NOTA&gt;&lt;/NFSE&gt;</Mensagem>";
    {
        CidadeComToken c(kLinha);
        c.respostas = {vx::test::StandInResponse::bytes("text/xml", resposta(notas))};
        // The last argument is the lot. Series A and type 1 are passed too, but the expected
        // Webxml carries only the registration, the lot and the RPS number.
        c.nfse.ConsultarNFSeporRps(u"8"_s, u"A"_s, u"1"_s, {}, {}, u"4"_s);
        const auto &r = c.nfse.WebService().ConsultaNFSeporRps;
        EXPECT_TRUE(r.Sucesso) << CodigosDe(r).join(u',').toStdString();
        // No note was added to this city beforehand, so the one counted here was created from the
        // reply.
        ASSERT_EQ(c.nfse.NotasFiscais().Count(), 1);
        EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"501"_s);
        EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Tomador.RazaoSocial, u"Conceição & Irmãos"_s);
        const QByteArray corpo = c.pedidos.first().body;
        EXPECT_EQ(campo(corpo, u"Operacao"_s), u"3"_s);
        EXPECT_EQ(campo(corpo, u"Webxml"_s), u"<NFSE><IDENTIFICACAO><INSCRICAO>12345</INSCRICAO><LOTE>4</LOTE><RPS>8</RPS></IDENTIFICACAO></NFSE>"_s);
    }
    {
        CidadeComToken c(kLinha);
        // An empty NFSE with no inconsistency inside is the accepted answer to a cancellation.
        c.respostas = {vx::test::StandInResponse::bytes("text/xml", resposta("<Mensagem>&lt;NFSE&gt;&lt;/NFSE&gt;</Mensagem>"))};
        TInfCancelamento p;
        p.NumeroRps = 8;
        p.NumeroLote = u"4"_s;
        p.MotCancelamento = u"não vai"_s;
        c.nfse.CancelarNFSe(p);
        EXPECT_TRUE(c.nfse.WebService().CancelaNFSe.Sucesso) << CodigosDe(c.nfse.WebService().CancelaNFSe).join(u',').toStdString();
        const QByteArray corpo = c.pedidos.first().body;
        EXPECT_EQ(campo(corpo, u"Operacao"_s), u"2"_s);
        EXPECT_EQ(campo(corpo, u"Webxml"_s), u"<NFSE><IDENTIFICACAO><INSCRICAO>12345</INSCRICAO><LOTE>4</LOTE><RPS>8</RPS></IDENTIFICACAO></NFSE>"_s)
            << "no motive is sent";
    }
}

TEST(ProvedorSmart4, BadInputAndReplyFaults)
{
    struct Caso
    {
        const char *nome;
        // The reference returned points into the city's own web service, so the city must outlive
        // every use of it. The loop below declares the city before the reference.
        std::function<const TNFSeWebserviceResponse &(CidadeComToken &)> executar;
        QString codigo;
    } casos[] = {
        {"consulta sem lote",
         [](CidadeComToken &c) -> const TNFSeWebserviceResponse & {
             c.nfse.ConsultarNFSeporRps(u"8"_s, u"A"_s, u"1"_s);
             return c.nfse.WebService().ConsultaNFSeporRps;
         },
         u"X111"_s},
        {"consulta sem RPS",
         [](CidadeComToken &c) -> const TNFSeWebserviceResponse & {
             c.nfse.ConsultarNFSeporRps({}, u"A"_s, u"1"_s, {}, {}, u"4"_s);
             return c.nfse.WebService().ConsultaNFSeporRps;
         },
         u"X102"_s},
        {"cancelamento sem RPS",
         [](CidadeComToken &c) -> const TNFSeWebserviceResponse & {
             TInfCancelamento p;
             p.NumeroLote = u"4"_s;
             c.nfse.CancelarNFSe(p);
             return c.nfse.WebService().CancelaNFSe;
         },
         u"X102"_s},
        {"cancelamento sem lote",
         [](CidadeComToken &c) -> const TNFSeWebserviceResponse & {
             TInfCancelamento p;
             p.NumeroRps = 8;
             c.nfse.CancelarNFSe(p);
             return c.nfse.WebService().CancelaNFSe;
         },
         u"X111"_s},
    };
    // Each case gets its own city, so a count of zero shows that this very case was refused before
    // any request.
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeComToken c(kLinha);
        const TNFSeWebserviceResponse &r = k.executar(c);
        ASSERT_FALSE(r.Erros.isEmpty());
        EXPECT_EQ(r.Erros.first().Codigo, k.codigo);
        EXPECT_FALSE(r.Sucesso);
        EXPECT_EQ(c.quantos(), 0);
    }
    // The first three replies cannot be read as an answer and give X999. The last is a valid
    // answer that refuses the lot; it brings a text but no code, hence the empty code expected.
    const vx::test::FalhaComCodigo falhas[] = {
        {"HTTP 500", vx::test::StandInResponse::text(500, "erro"), u"X999"_s},
        {"não é XML", vx::test::StandInResponse::text(200, "ok"), u"X999"_s},
        {"sem Mensagem", vx::test::StandInResponse::bytes("text/xml", resposta("<Outra>1</Outra>")), u"X999"_s},
        {"inconsistência", vx::test::StandInResponse::bytes("text/xml", resposta("<Mensagem>&lt;NFSE&gt;&lt;INCONSISTENCIA&gt;&lt;ERRO&gt;Lote duplicado&lt;/ERRO&gt;&lt;/INCONSISTENCIA&gt;&lt;/NFSE&gt;</Mensagem>")),
         u""_s},
    };
    for (const vx::test::FalhaComCodigo &k : falhas) {
        SCOPED_TRACE(k.nome);
        CidadeComToken c(kLinha);
        c.respostas = {k.resposta};
        c.nota(u"8"_s);
        c.nota(u"9"_s);
        c.nfse.Emitir(u"4"_s, TmodoEnvio::meLoteSincrono, false);
        const auto &r = c.nfse.WebService().Emite;
        // One request and no more: none of these faults makes the send repeat.
        EXPECT_EQ(c.quantos(), 1);
        EXPECT_FALSE(r.Sucesso);
        // The code only has to be among the errors, so a reply may raise others beside it.
        EXPECT_TRUE(CodigosDe(r).contains(k.codigo)) << CodigosDe(r).join(u',').toStdString();
        EXPECT_TRUE(r.Protocolo.isEmpty());
    }
}
