// SigISS: the GerarNota document of each version (decimal commas, the RPS
// group by type), the reply items, the reader's kind by the root, and each
// operation against a stand-in of the city from the case folders of
// tests/fiscal/nfse/providers/data/sigiss/<case>/.
#include "fiscal/nfse/providers/SigISS/ProvedorSigISS.h"
#include "tests/fiscal/nfse/providers/CidadeComToken.h"
#include "fiscal/nfse/providers/comum/TransporteSoapProprio.h"
#include "tests/support/GoldenFolder.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/xml/XmlDocument.h"

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace vx::test::nfse;
using namespace Qt::StringLiterals;

namespace {

QString linha(const QString &versao)
{
    return u"Nome=Cidade SigISS\nUF=SP\nProvedor=SigISS\n"_s + (versao.isEmpty() ? QString() : u"Versao="_s + versao + u"\n"_s) +
           u"ProRecepcionar=%1/sigiss\nHomRecepcionar=%1/sigiss\nProSoapAction=urn:sigiss_ws\nHomSoapAction=urn:sigiss_ws\n"_s;
}

// Writes one note through the provider the city's configuration selected. It returns a value, so
// it cannot use ASSERT: after a failed GerarXml the test goes on with whatever is in xml, and the
// caller's own checks fail too.
QString xmlDe(CidadeComToken &c, const TNFSe &n, QString *alertas = nullptr)
{
    QString xml, a;
    EXPECT_TRUE(c.nfse.Provider()->GerarXml(n, xml, a));
    if (alertas)
        *alertas = a;
    return xml;
}

// Runs the operation a case asks for and returns the response object of that operation. The
// reference points into c, so it is valid only while that city lives; the case itself may be a
// temporary.
const TNFSeWebserviceResponse &executar(CidadeComToken &c, const vx::IniFile &caso)
{
    // Reads a key of the [Caso] section. The bad-input cases simply leave a key out and count on
    // an empty text here, so a missing Numero reaches the component as an empty number.
    auto v = [&](const char16_t *k) { return caso.value(u"Caso"_s, QString::fromUtf16(k)); };
    const QString op = v(u"Operacao");
    auto &ws = c.nfse.WebService();
    auto &e = c.nfse.Configuracoes().Geral().Emitente;
    // The fixture supplies a user and a password, so a case that needs them missing has to take
    // them out, and that must happen before the operation runs.
    if (v(u"SemUsuario") == u"1"_s)
        e.WSUser.clear();
    if (v(u"SemSenha") == u"1"_s)
        e.setWSSenha({});
    if (op == u"emitir"_s) {
        // The note has to be in the component's list before Emitir. The reference then lets the
        // series be changed in place, so the RPS goes out as number 123, series A.
        TNFSe &n = c.nota(u"123"_s);
        n.IdentificacaoRps.Serie = u"A"_s;
        c.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
        return ws.Emite;
    }
    if (op == u"consultar-numero"_s) {
        // The query runs with a note already loaded, RPS 123 unless the case names another. A case
        // can so choose which RPS the returned note finds in the list.
        c.nota(v(u"Rps").isEmpty() ? u"123"_s : v(u"Rps"));
        c.nfse.ConsultarNFSePorNumero(v(u"Numero"));
        return ws.ConsultaNFSe;
    }
    if (op == u"cancelar"_s) {
        // Every field comes straight from the case, with no default filled in. The cancellation
        // tests depend on this: without Motivo the component receives an empty reason and must
        // refuse it.
        TInfCancelamento p;
        p.NumeroNFSe = v(u"Numero");
        p.MotCancelamento = v(u"Motivo");
        p.CodCancelamento = v(u"Codigo");
        p.email = v(u"Email");
        c.nfse.CancelarNFSe(p);
        return ws.CancelaNFSe;
    }
    // A misspelt operation has to fail the test. The return after it only gives the caller a valid
    // reference, to a response that no operation has filled.
    ADD_FAILURE() << "operação desconhecida no caso: " << op.toStdString();
    return ws.Emite;
}

// Root of the golden documents and of the case folders. The path comes from a macro set by the
// build, so the tests do not depend on the directory they are started from.
const QString kRaiz = QStringLiteral(VX_NFSE_PROVIDERS_DATA) + u"/sigiss"_s;

// The parameter is the name of one case folder, not a full path: the test puts kRaiz in front of
// it and also uses it to name the request it writes out as an artifact.
class CasosSigISS : public ::testing::TestWithParam<QString>
{};

} // namespace

TEST(ProvedorSigISS, EachVersionGetsItsClassAndAnyOtherNone)
{
    struct Caso
    {
        QString versao;
        int esperado; // 0: no provider
    } casos[] = {{u""_s, 100}, {u"1.00"_s, 100}, {u"1.01"_s, 101}, {u"1.03"_s, 103}, {u"1.02"_s, 0}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.versao.toStdString());
        // The message can only arrive through an exception. If none is thrown, erro stays empty
        // and the check after the try fails, so a silent null provider does not pass either.
        if (k.esperado == 0) {
            QString erro;
            try {
                CidadeComToken c(linha(k.versao));
                EXPECT_EQ(c.nfse.Provider(), nullptr);
            } catch (const std::exception &e) {
                erro = QString::fromUtf8(e.what());
            }
            EXPECT_TRUE(erro.contains(u"não tem provedor para a versão 1.02"_s)) << erro.toStdString();
            continue;
        }
        CidadeComToken c(linha(k.versao));
        // The cast to the base class must succeed for all three versions, and the ASSERT keeps a
        // null pointer from being used below. The two comparisons then work in both directions:
        // 101 and 103 must be their own class, and 100 must be neither.
        auto *p = dynamic_cast<TVIVoNFSeProviderSigISS *>(c.nfse.Provider());
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Versao(), k.esperado);
        EXPECT_EQ(k.esperado == 101, dynamic_cast<TVIVoNFSeProviderSigISS101 *>(p) != nullptr);
        EXPECT_EQ(k.esperado == 103, dynamic_cast<TVIVoNFSeProviderSigISS103 *>(p) != nullptr);
    }
}

// Writes the same note in each version and compares it with that version's golden file. The
// separate checks after the comparison name the rules that a regenerated golden file could lose
// unnoticed.
TEST(ProvedorSigISS, TheRpsDocumentOfEachVersion)
{
    for (const QString versao : {u"1.00"_s, u"1.01"_s, u"1.03"_s}) {
        SCOPED_TRACE(versao.toStdString());
        CidadeComToken c(linha(versao));
        TNFSe &n = c.nota(u"123"_s);
        n.IdentificacaoRps.Serie = u"A"_s;
        // One decimal place goes in and four come out: 1500.5 has to be written as 1500,5000, with
        // a comma and no thousands separator.
        n.Servico.Valores.ValorServicos = *Decimal::parse(u"1500.5");
        n.Servico.Valores.Aliquota = *Decimal::parse(u"2");
        // The text carries both conversions at once. The semicolon becomes "|", and "&", "<" and
        // ">" must be escaped, so "linha 2 & <3>" is written as "linha 2 &amp; &lt;3&gt;".
        n.Servico.Discriminacao = u"linha 1;linha 2 & <3>"_s;
        n.Servico.CodigoPais = 1058;
        n.id_sis_legado = 42;
        QString alertas;
        const QString xml = xmlDe(c, n, &alertas);
        vx::test::writeArtifact(u"nfse/sigiss"_s, u"rps-"_s + versao + u".xml"_s, xml.toUtf8());
        EXPECT_EQ(XmllintNoout(xml.toUtf8()), QString());
        // The newline is added because the writer's text has none at its end while the golden file
        // does; the comparison covers the whole document.
        vx::test::compareWithGolden(kRaiz + u"/rps-"_s + versao + u".xml"_s, xml.toUtf8() + "\n");
        EXPECT_TRUE(xml.contains(u"<valor>1500,5000</valor>"_s)) << xml.toStdString();
        EXPECT_TRUE(xml.contains(u"<descricaoNF>linha 1|linha 2 &amp; &lt;3&gt;</descricaoNF>"_s)) << xml.toStdString();
        // An empty element is still written, and both of its XML spellings are accepted because
        // they mean the same to a parser.
        EXPECT_TRUE(xml.contains(u"<rps_substituido></rps_substituido>"_s) || xml.contains(u"<rps_substituido/>"_s));
        // GerarXml returns true and still reports this alert. An alert therefore does not stop the
        // document, and a caller that wants to know about it must read the third argument.
        EXPECT_TRUE(alertas.contains(u"Nenhum valor informado"_s)) << alertas.toStdString();
        EXPECT_FALSE(xml.contains(kSenha)) << "the kept RPS never holds the password";
        // The versions differ in both directions: the rate goes out only in 1.03, and the legacy
        // id only in the other two. Each comparison of two booleans checks presence and absence in
        // one line.
        EXPECT_EQ(xml.contains(u"<aliquota>2,00</aliquota>"_s), versao == u"1.03"_s);
        EXPECT_EQ(xml.contains(u"<id_sis_legado>42</id_sis_legado>"_s), versao != u"1.03"_s);
    }
}

// In 1.00 and 1.01 a trNFConjugada note replaces the RPS number and date with the date of the
// service. In 1.03 the same type changes nothing, which is why its row expects what an ordinary
// RPS gives.
TEST(ProvedorSigISS, TheRpsTypeDecidesWhichDatesAreWritten)
{
    struct Caso
    {
        QString versao;
        TTipoRPS tipo;
        // What the document must contain: rps stands for the RPS number and its date, prestacao
        // for the date of the service. Each row expects exactly one of the two.
        bool rps, prestacao;
    } casos[] = {
        {u"1.00"_s, TTipoRPS::trRPS, true, false},
        {u"1.00"_s, TTipoRPS::trNFConjugada, false, true},
        {u"1.01"_s, TTipoRPS::trNFConjugada, false, true},
        {u"1.03"_s, TTipoRPS::trNFConjugada, true, false},
    };
    for (const Caso &k : casos) {
        CidadeComToken c(linha(k.versao));
        TNFSe &n = c.nota(u"5"_s);
        n.IdentificacaoRps.Tipo = k.tipo;
        n.id_sis_legado = 0;
        const QString xml = xmlDe(c, n);
        EXPECT_EQ(xml.contains(u"<rps_num>5</rps_num>"_s), k.rps) << xml.toStdString();
        EXPECT_EQ(xml.contains(u"<rps_dia>30</rps_dia><rps_mes>12</rps_mes><rps_ano>2026</rps_ano>"_s), k.rps);
        // The text includes the closing tag of DescricaoRps, so it checks the order of day, month
        // and year and also that nothing follows them in the group.
        EXPECT_EQ(xml.contains(u"<dia_prest_servico>30</dia_prest_servico><mes_prest_servico>12</mes_prest_servico>"
                               u"<ano_prest_servico>2026</ano_prest_servico></DescricaoRps>"_s),
                  k.prestacao);
        EXPECT_FALSE(xml.contains(u"id_sis_legado"_s)) << "0 writes nothing";
    }
}

// Fills a note, writes it and reads the result into an empty one, so a value can only match if it
// went through the XML. Versions 1.00 and 1.03 are enough to cover the fields that only one of
// them carries.
TEST(ProvedorSigISS, TheRpsRoundTripsThroughItsFieldTable)
{
    for (const QString versao : {u"1.00"_s, u"1.03"_s}) {
        SCOPED_TRACE(versao.toStdString());
        CidadeComToken c(linha(versao));
        // Holds the characters that need escaping in XML. A field that is escaped twice, or not at
        // all, comes back different or makes the document unreadable.
        const QString marcado = u"A & B <c> \"d\""_s;
        TNFSe &n = c.nota(u"77"_s);
        n.IdentificacaoRps.Serie = u"B"_s;
        n.IdentificacaoRps.Tipo = TTipoRPS::trCupom;
        n.SituacaoTrib = TSituacaoTrib::tsImune;
        n.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPJforaMunicipio;
        n.Tomador.RazaoSocial = marcado;
        n.Tomador.NomeFantasia = marcado;
        n.Tomador.Endereco.Complemento = marcado;
        n.Tomador.Endereco.CEP = u"14800000"_s;
        n.Servico.Discriminacao = u"linha 1\r\nlinha 2"_s;
        // Four decimal places on purpose: written with only two, 1.2345 would come back as another
        // value and the comparison below would fail.
        n.Servico.Valores.ValorPis = *Decimal::parse(u"1.2345");
        n.Servico.Valores.ValorIssRetido = *Decimal::parse(u"3.5");
        n.Servico.Valores.Aliquota = *Decimal::parse(u"2.5");
        n.ConstrucaoCivil.CodigoObra = u"OB1"_s;
        n.RpsSubstituido.Numero = u"70"_s;
        n.Prestador.crc = u"CRC1"_s;
        n.Prestador.crc_estado = u"SP"_s;
        n.id_sis_legado = 9;
        // The writer puts the screen's line break as "|".
        n.Servico.Discriminacao = u"linha 1;linha 2"_s;
        const QString xml = xmlDe(c, n);
        TNFSe lido;
        // ASSERT, because every check below reads lido; after a failed read they would only add
        // noise.
        ASSERT_TRUE(vx::test::LerRpsDeVolta(*c.nfse.Provider(), xml, lido));
        EXPECT_EQ(lido.IdentificacaoRps.Numero, u"77"_s);
        EXPECT_EQ(lido.IdentificacaoRps.Serie, u"B"_s);
        EXPECT_EQ(lido.IdentificacaoRps.Tipo, TTipoRPS::trCupom);
        EXPECT_EQ(lido.DataEmissaoRps.date(), n.DataEmissaoRps.date());
        EXPECT_EQ(lido.SituacaoTrib, TSituacaoTrib::tsImune);
        EXPECT_EQ(lido.Tomador.IdentificacaoTomador.Tipo, TTipoPessoa::tpPJforaMunicipio);
        EXPECT_EQ(lido.Tomador.RazaoSocial, marcado);
        EXPECT_EQ(lido.Tomador.Endereco.Complemento, marcado);
        EXPECT_EQ(lido.Tomador.Endereco.CEP, u"14800000"_s);
        EXPECT_EQ(lido.Tomador.Endereco.CodigoMunicipio, n.Tomador.Endereco.CodigoMunicipio);
        EXPECT_EQ(lido.Tomador.IdentificacaoTomador.CpfCnpj, n.Tomador.IdentificacaoTomador.CpfCnpj);
        EXPECT_EQ(lido.Tomador.Contato.Email, n.Tomador.Contato.Email);
        // The provider's CNPJ is compared by its digits, since it is written without punctuation
        // whatever form the note holds.
        EXPECT_EQ(lido.Prestador.IdentificacaoPrestador.CpfCnpj, vx::TextFold::digitsOnly(n.Prestador.IdentificacaoPrestador.CpfCnpj));
        // The line break takes three forms: ";" in the note, "|" in the XML and a real CR LF after
        // reading. The value read back is therefore not equal to the one written, and must not be
        // compared with n.
        EXPECT_EQ(lido.Servico.Discriminacao, u"linha 1\r\nlinha 2"_s);
        EXPECT_EQ(lido.Servico.ItemListaServico, u"1401"_s);
        EXPECT_EQ(lido.Servico.Valores.ValorServicos, n.Servico.Valores.ValorServicos);
        EXPECT_EQ(lido.Servico.Valores.BaseCalculo, n.Servico.Valores.BaseCalculo);
        EXPECT_EQ(lido.Servico.Valores.ValorPis, n.Servico.Valores.ValorPis);
        EXPECT_EQ(lido.Servico.Valores.ValorIssRetido, n.Servico.Valores.ValorIssRetido);
        EXPECT_EQ(lido.ConstrucaoCivil.CodigoObra, u"OB1"_s);
        EXPECT_EQ(lido.RpsSubstituido.Numero, u"70"_s);
        // Only the fields the version carries can be compared. 1.03 returns the rate; the other
        // branch returns the trade name, the CRC data and the legacy id.
        if (versao == u"1.03"_s) {
            EXPECT_EQ(lido.Servico.Valores.Aliquota, n.Servico.Valores.Aliquota);
        } else {
            EXPECT_EQ(lido.Tomador.NomeFantasia, marcado);
            EXPECT_EQ(lido.Prestador.crc, u"CRC1"_s);
            EXPECT_EQ(lido.Prestador.crc_estado, u"SP"_s);
            EXPECT_EQ(lido.id_sis_legado, 9);
        }
    }
}

// The kind must come from the root element alone. The first row has the word GerarNota inside its
// description, so a reader that searched the whole text would take an issued note for an RPS.
TEST(ProvedorSigISS, TheReaderTellsTheKindByTheRoot)
{
    struct Caso
    {
        const char *nome;
        QString xml;
        TtpXML tipo;
        QString numero;
    } casos[] = {
        {"nota com GerarNota no texto",
         u"<ConsultarNotaPrestadorResponse><DadosNota><nota>55</nota><descricao>GerarNota|Nota</descricao>"
         u"<valor>10,00</valor><ISSRetido>NAO</ISSRetido></DadosNota></ConsultarNotaPrestadorResponse>"_s,
         TtpXML::txmlNFSe, u"55"_s},
        {"espelho", u"<EspelhoNfse><Nfse><IdentificacaoNfse><Numero>56</Numero><StatusNfse>1</StatusNfse></IdentificacaoNfse>"
                    u"<DadosNfse><Discriminacao>Nota</Discriminacao><ValorServicos>10.00</ValorServicos></DadosNfse></Nfse></EspelhoNfse>"_s,
         TtpXML::txmlEspelho, u"56"_s},
        {"rps", u"<GerarNota xmlns=\"urn:sigiss_ws\"><DescricaoRps><rps_num>7</rps_num></DescricaoRps></GerarNota>"_s,
         TtpXML::txmlRPS, u""_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeComToken c(linha({}));
        TNFSe n;
        ASSERT_TRUE(vx::test::LerComoTipo(*c.nfse.Provider(), k.xml, n, k.tipo));
        EXPECT_EQ(n.Numero, k.numero);
    }
    // The note's values: the base is the note's value, "OpcaoSimples" absent is an optant.
    CidadeComToken c(linha({}));
    TNFSe n;
    TtpXML tipo;
    QString tratado;
    // The note as the query attaches it: the reply's content, parsed once.
    vx::dfe::TVIVoXmlDocument resposta;
    // The returned node belongs to resposta, which must therefore live as long as the node is
    // used. The file is read as Latin-1, the encoding the case test declares when it serves the
    // same bytes; read as UTF-8, the accents in the name checked below would be lost.
    const vx::dfe::TVIVoXmlNode *conteudo = ConteudoDaResposta(
        resposta, QString::fromLatin1(vx::test::readFile(kRaiz + u"/consultar-numero/resposta.xml"_s)));
    ASSERT_NE(conteudo, nullptr);
    ASSERT_TRUE(c.nfse.Provider()->LerXML(conteudo->OuterXml(), n, tipo, tratado));
    EXPECT_EQ(n.Numero, u"5501"_s);
    // The two bases must not be mixed up: the service keeps the note's value of 100.00, while
    // ValoresNfse takes the calculation base of 90.00.
    EXPECT_EQ(n.Servico.Valores.BaseCalculo, *Decimal::parse(u"100.00"));
    EXPECT_EQ(n.ValoresNfse.BaseCalculo, *Decimal::parse(u"90.00"));
    EXPECT_EQ(n.OptanteSimplesNacional, TnfseSimNao::snSim);
    // The address is expected with a plain "&", so the escaping has to be undone completely
    // although the note was parsed as part of a reply and then again from OuterXml.
    EXPECT_EQ(n.Link, u"https://cidade.exemplo/nota?a=1&b=2"_s);
    EXPECT_EQ(n.Tomador.RazaoSocial, u"Conceição & Irmãos"_s);
    EXPECT_EQ(n.Servico.Discriminacao, u"linha 1\r\nlinha 2"_s);
}

// The rows fix how an item is sorted. An empty error text, "Sem erros" or a process text with "com
// sucesso" makes it an alert, even beside "falha" in the last row. An id with A is an alert if it
// has a process text and is dropped if it has none. The remaining rows are errors.
TEST(ProvedorSigISS, ReplyItemsBecomeErrorsOrAlerts)
{
    struct Caso
    {
        const char *nome;
        QString id, erro, processo;
        QString erros, alertas;
    } casos[] = {
        {"erro", u"E1"_s, u"CNPJ inválido"_s, u"Nota não gerada"_s, u"E1"_s, u""_s},
        {"erro sem processo", u"E2"_s, u"CNPJ inválido"_s, u""_s, u"E2"_s, u""_s},
        {"aviso A", u"A1"_s, u"CNPJ inválido"_s, u"Processado"_s, u""_s, u"A1"_s},
        {"aviso A sem processo", u"A2"_s, u"x"_s, u""_s, u""_s, u""_s},
        {"sem erros", u"1"_s, u"Sem erros"_s, u"Nota gerada com sucesso"_s, u""_s, u"1"_s},
        {"erro vazio", u"2"_s, u""_s, u"Processado"_s, u""_s, u"2"_s},
        {"processo com sucesso", u"3"_s, u"falha"_s, u"Gravado com sucesso"_s, u""_s, u"3"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        vx::dfe::TVIVoXmlDocument doc;
        doc.LoadFromXml(u"<r><DescricaoErros><item><id>"_s + k.id + u"</id><DescricaoErro>"_s + k.erro +
                        u"</DescricaoErro><DescricaoProcesso>"_s + k.processo + u"</DescricaoProcesso></item></DescricaoErros></r>"_s);
        TNFSeWebserviceResponse r;
        // LerMensagens is static and needs only a parsed node, so these rows run without a city or
        // a configuration.
        TVIVoNFSeProviderSigISS::LerMensagens(*doc.Root(), r);
        QStringList a;
        for (const auto &x : r.Alertas)
            a << x.Codigo;
        // Joining the codes lets one comparison cover content and count: an empty text means that
        // no item landed on that side.
        EXPECT_EQ(CodigosDe(r).join(u','), k.erros);
        EXPECT_EQ(a.join(u','), k.alertas);
        if (!r.Erros.isEmpty()) {
            EXPECT_FALSE(r.Erros.first().Descricao.isEmpty());
        }
    }
}

// Each row lacks something the operation needs and names the code expected for it. The second row
// lacks the number and the user and still expects X108, so the number is checked before the login
// data.
TEST(ProvedorSigISS, BadInputStopsBeforeAnythingIsSent)
{
    struct Caso
    {
        const char *nome;
        QString versao, ini, codigo;
    } casos[] = {
        {"consulta sem número", u"1.00"_s, u"Operacao=consultar-numero\n"_s, u"X108"_s},
        {"1.03: consulta sem número", u"1.03"_s, u"Operacao=consultar-numero\nSemUsuario=1\n"_s, u"X108"_s},
        {"1.03: consulta sem usuário nem senha", u"1.03"_s, u"Operacao=consultar-numero\nNumero=5\nSemUsuario=1\nSemSenha=1\n"_s,
         u"X119"_s},
        {"1.03: consulta sem senha", u"1.03"_s, u"Operacao=consultar-numero\nNumero=5\nSemSenha=1\n"_s, u"X120"_s},
        {"cancelamento sem número", u"1.00"_s, u"Operacao=cancelar\nMotivo=m\n"_s, u"X108"_s},
        {"cancelamento sem motivo", u"1.01"_s, u"Operacao=cancelar\nNumero=5\nCodigo=1\n"_s, u"X110"_s},
        {"1.03: cancelamento sem código", u"1.03"_s, u"Operacao=cancelar\nNumero=5\nMotivo=m\n"_s, u"X109"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeComToken c(linha(k.versao));
        const TNFSeWebserviceResponse &r = executar(c, vx::IniFile::fromText(u"[Caso]\n"_s + k.ini));
        ASSERT_FALSE(r.Erros.isEmpty());
        EXPECT_EQ(r.Erros.first().Codigo, k.codigo);
        // Exactly one error, so a later check must not add its own code after the first has
        // failed.
        EXPECT_EQ(r.Erros.size(), 1);
        EXPECT_FALSE(r.Sucesso);
        EXPECT_EQ(c.quantos(), 0);
    }
}

// Replies that arrive but carry no result. The last one is well-formed and has the expected
// structure, but Resultado is 0 and there is no error item; it must still end with an error, not
// with an empty failure.
TEST(ProvedorSigISS, ReplyFaultsNeverReadAsSuccess)
{
    const vx::test::FalhaComCodigo casos[] = {
        {"vazia", vx::test::StandInResponse::text(200, ""), u"X201"_s},
        {"não é XML", vx::test::StandInResponse::text(200, "ok"), u"X999"_s},
        {"HTTP 401", vx::test::StandInResponse::text(401, "Unauthorized"), u"X999"_s},
        {"HTTP 500", vx::test::StandInResponse::text(500, "Internal Server Error"), u"X999"_s},
        {"sem o retorno", vx::test::StandInResponse::bytes("text/xml", "<GerarNotaResponse/>"), u"X999"_s},
        {"resultado 0", vx::test::StandInResponse::bytes("text/xml", "<GerarNotaResponse><RetornoNota><Resultado>0</Resultado></RetornoNota></GerarNotaResponse>"),
         u"X999"_s},
    };
    for (const vx::test::FalhaComCodigo &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeComToken c(linha({}));
        c.respostas = {k.resposta};
        const TNFSeWebserviceResponse &r = executar(c, vx::IniFile::fromText(u"[Caso]\nOperacao=emitir\n"_s));
        // One request shows that the send really reached the city and that a fault, HTTP 500
        // included, is not followed by a second attempt.
        EXPECT_EQ(c.quantos(), 1);
        EXPECT_FALSE(r.Sucesso);
        // Checks that the code is among the errors, so a reply may add others beside it.
        EXPECT_TRUE(CodigosDe(r).contains(k.codigo)) << CodigosDe(r).join(u',').toStdString();
    }
}

// Each case: caso.ini (the version, the operation, the outcome, the action),
// resposta.xml and pedido.xml (the body that reached the city, the password
// masked).
TEST_P(CasosSigISS, RunsAgainstTheStandIn)
{
    const QString pasta = kRaiz + u"/"_s + GetParam();
    const vx::IniFile caso = vx::test::CasoDaPasta(pasta);
    CidadeComToken c(linha(caso.value(u"Caso"_s, u"Versao"_s)));
    // The bytes go out just as they are stored, under a header that declares ISO-8859-1; the case
    // files have to be kept in that encoding.
    c.respostas = {vx::test::StandInResponse::bytes("text/xml; charset=ISO-8859-1", vx::test::readFile(pasta + u"/resposta.xml"_s))};
    const TNFSeWebserviceResponse &r = executar(c, caso);
    const QString esperado = u"Esperado"_s;
    vx::test::ConferirSucessoEErros(r, caso);
    QStringList alertas;
    for (const auto &a : r.Alertas)
        alertas << a.Codigo;
    // Alerts are compared only if the case lists them. A case without the key passes with whatever
    // alerts come, so a new case that cares about them must write it, empty if none are expected.
    if (caso.contains(esperado, u"Alertas"_s))
        EXPECT_EQ(alertas.join(u','), caso.value(esperado, u"Alertas"_s));
    vx::test::ConferirValoresDoCaso(caso, {{u"NumeroNota"_s, r.NumeroNota}, {u"CodigoVerificacao"_s, r.CodigoVerificacao},
                                           {u"Protocolo"_s, r.Protocolo}, {u"Link"_s, r.Link}, {u"Situacao"_s, r.Situacao},
                                           {u"NumeroRps"_s, r.NumeroRps}});
    // NotaLida holds the customer's name expected in the note that was read from the reply. The
    // note is looked up by the RPS number in the response, so this also checks that the reply was
    // attached to the right one.
    if (caso.contains(esperado, u"NotaLida"_s)) {
        TNotaFiscal *nota = c.nfse.NotasFiscais().FindByRps(r.NumeroRps);
        ASSERT_NE(nota, nullptr);
        EXPECT_FALSE(nota->XmlNfse().isEmpty());
        EXPECT_EQ(nota->NFSe().Tomador.RazaoSocial, caso.value(esperado, u"NotaLida"_s));
    }
    // ASSERT, because taking the first request from an empty list is not allowed.
    ASSERT_EQ(c.quantos(), 1);
    const vx::test::StandInRequest pedido = c.pedidos.first();
    EXPECT_EQ(QString::fromUtf8(pedido.path), u"/ws/sigiss"_s);
    // Quotes around the SOAPAction value are dropped before comparing, so the case file holds the
    // bare action.
    EXPECT_EQ(QString::fromUtf8(pedido.header("SOAPAction")).remove(u'"'), caso.value(esperado, u"SOAPAction"_s));
    EXPECT_TRUE(pedido.header("Content-Type").startsWith("text/xml"));
    EXPECT_EQ(XmllintNoout(pedido.body), QString());
    vx::test::writeArtifact(u"nfse/sigiss"_s, GetParam() + u"-pedido.xml"_s, pedido.body);
    EXPECT_TRUE(pedido.body.contains("<senha>" + kSenha.toUtf8() + "</senha>")) << "the city takes the password in the message";
    // The golden file must not hold the password or depend on the address of this run. Both are
    // replaced in a copy, after the checks that need the real body.
    QByteArray mascarado = pedido.body;
    mascarado.replace(kSenha.toUtf8(), "********").replace(c.servidor.url().toUtf8(), "https://cidade");
    vx::test::compareWithGolden(pasta + u"/pedido.xml"_s, mascarado + "\n");
    EXPECT_FALSE(c.salvosJuntos().contains(kSenha.toUtf8())) << "nothing saved holds the password";
}

// Each case folder becomes a test of its own, so a new case needs only a folder with its three
// files and no change here.
INSTANTIATE_TEST_SUITE_P(SigISS, CasosSigISS, ::testing::ValuesIn(vx::test::PastasDosCasos(kRaiz)), vx::test::NomeDoTesteDoCaso());
