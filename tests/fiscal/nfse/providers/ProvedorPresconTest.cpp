// Prescon: the JSON note (keys in order, read by Python's json), the reply
// codes, and every call against a stand-in of the city on 127.0.0.1 from the
// case folders of tests/fiscal/nfse/providers/data/prescon/<case>/.
#include "fiscal/nfse/providers/Prescon/ProvedorPrescon.h"
#include "tests/fiscal/nfse/providers/CidadeComToken.h"
#include "tests/fiscal/nfse/providers/CidadePropriaDeTeste.h"
#include "tests/support/GoldenFolder.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace vx::test::nfse;
using namespace Qt::StringLiterals;

namespace {

// Every Pro address has a Hom twin with the same path, so the tests give the same result whichever
// environment the component is set to. %1 stands where the host goes, and %CodVerif% is where the
// verification code ends up in the note's link, as the link check on the returned note shows.
const QString kLinha = u"Nome=Cidade Prescon\nUF=SP\nProvedor=Prescon\n"
                       u"ProRecepcionar=%1/cidade/Servidor.php\nHomRecepcionar=%1/cidade/Servidor.php\n"
                       u"ProConsultarNFSeRps=%1/usuario/nNotaFiscal/notaXml/nota_fiscal_xml.php\n"
                       u"HomConsultarNFSeRps=%1/usuario/nNotaFiscal/notaXml/nota_fiscal_xml.php\n"
                       u"ProLinkURL=%1/usuario/nNotaFiscal/notaFiscalPdf.php?codigo=%CodVerif%&exibir=1\n"
                       u"HomLinkURL=%1/usuario/nNotaFiscal/notaFiscalPdf.php?codigo=%CodVerif%&exibir=1\n"_s;

// Asks the provider for the note's text directly, with no web service operation around it. A
// failed GerarXml is recorded but does not stop the test, so the caller may go on with an empty or
// partial text. The alerts are dropped.
QString jsonDe(CidadeComToken &c, const TNFSe &n)
{
    QString json, alertas;
    EXPECT_TRUE(c.nfse.Provider()->GerarXml(n, json, alertas));
    return json;
}

// The note travels as an array, and this takes its first element. Text that is not valid JSON ends
// as an empty object without any error here, so the caller notices it through value() giving
// undefined or through the key count.
QJsonObject objetoDe(const QString &json)
{
    return QJsonDocument::fromJson(json.toUtf8()).array().first().toObject();
}

// Runs one operation by name with the case's parameters; the response.
const TNFSeWebserviceResponse &executar(CidadeComToken &c, const vx::IniFile &caso)
{
    // Parameters are read from the [Caso] section. Several refusal cases work by leaving a key
    // out, such as Codigo or Motivo, so a missing key must not be treated as a mistake of the
    // case.
    auto v = [&](const char16_t *k) { return caso.value(u"Caso"_s, QString::fromUtf16(k)); };
    const QString op = v(u"Operacao");
    // Every return below refers to a response held by this object, which belongs to c. The result
    // is therefore valid only while c lives, and a later operation of the same kind on c may
    // change it.
    auto &ws = c.nfse.WebService();
    // The three Sem... switches blank a credential that the city fixture has already filled in, so
    // they must run before the operation. Only the exact value 1 turns them on.
    if (caso.value(u"Caso"_s, u"SemToken"_s) == u"1"_s)
        c.nfse.Configuracoes().Geral().Emitente.setWSChaveAutoriz({});
    if (caso.value(u"Caso"_s, u"SemSenha"_s) == u"1"_s)
        c.nfse.Configuracoes().Geral().Emitente.setWSSenha({});
    if (caso.value(u"Caso"_s, u"SemInscricao"_s) == u"1"_s)
        c.nfse.Configuracoes().Geral().Emitente.InscMun.clear();
    if (op == u"token"_s) {
        c.nfse.GerarToken();
        return ws.GerarToken;
    }
    if (op == u"proximo"_s) {
        c.nfse.ConsultarNFSePorFaixa(u"1"_s, u"1"_s);
        return ws.ConsultaNFSe;
    }
    if (op == u"emitir"_s || op == u"emitir-unitario"_s) {
        // Splitting an empty text still gives one empty element, so "Numeros=" creates one note
        // without a number rather than no note at all. "5,6A" creates two notes, RPS 1 with number
        // 5 and RPS 2 with number 6A.
        const QStringList numeros = v(u"Numeros").split(u',');
        for (int i = 0; i < numeros.size(); ++i)
            c.nota(QString::number(i + 1)).Numero = numeros.at(i);
        c.nfse.Emitir(u"1"_s, op == u"emitir"_s ? TmodoEnvio::meLoteSincrono : TmodoEnvio::meUnitario, false);
        return ws.Emite;
    }
    if (op == u"consultar-codigo"_s) {
        // The note has to be loaded before the query, under the same RPS number that is asked for.
        // The NotaLida check of the folder cases later looks up RPS 123 to see what the reply
        // filled in.
        c.nota(u"123"_s);
        c.nfse.ConsultarNFSeporRps(u"123"_s, u"1"_s, u"1"_s, v(u"Codigo"));
        return ws.ConsultaNFSeporRps;
    }
    if (op == u"cancelar"_s) {
        TInfCancelamento p;
        p.NumeroNFSe = v(u"Numero");
        p.MotCancelamento = v(u"Motivo");
        // The cancellation code is fixed, so a case can vary only the number and the reason.
        p.CodCancelamento = u"1"_s;
        c.nfse.CancelarNFSe(p);
        return ws.CancelaNFSe;
    }
    // A misspelled operation in a case must fail loudly. The return after it is there only because
    // the function has to give back some response.
    ADD_FAILURE() << "operação desconhecida no caso: " << op.toStdString();
    return ws.Emite;
}

// VX_NFSE_PROVIDERS_DATA has to be defined by the build as a string literal, since QStringLiteral
// accepts nothing else.
const QString kRaiz = QStringLiteral(VX_NFSE_PROVIDERS_DATA) + u"/prescon"_s;

// The parameter is the name of a case folder below kRaiz, not a full path.
class CasosPrescon : public ::testing::TestWithParam<QString>
{};

} // namespace

TEST(ProvedorPrescon, TheCityRowGetsTheSystemsClass)
{
    CidadeComToken c(kLinha);
    // The cast gives null for any other provider class, so this proves that the Provedor value of
    // the row chose the class.
    EXPECT_NE(dynamic_cast<TVIVoNFSeProviderPrescon *>(c.nfse.Provider()), nullptr);
}

TEST(ProvedorPrescon, TheJsonNoteKeepsEveryKeyInOrderWithItsType)
{
    CidadeComToken c(kLinha);
    TNFSe &n = c.nota();
    n.Numero = u"125"_s;
    const QString json = jsonDe(c, n);
    // The JSON is saved before it is compared, so the text is there to look at when the comparison
    // fails. The golden check goes through Python because QJsonObject does not keep the order of
    // the keys, and order is part of what is tested here.
    vx::test::writeArtifact(u"nfse/prescon"_s, u"nota.json"_s, json.toUtf8());
    vx::test::compareWithGolden(kRaiz + u"/tipos-da-nota.txt"_s, tiposPeloPython(json.toUtf8()).toUtf8());
    EXPECT_TRUE(json.startsWith(u"[{\"im\":\"12345\",\"NumeroNota\":\"125\",\"DataEmissao\":\"2026-12-30\""_s))
        << json.toStdString();
    EXPECT_FALSE(json.contains(u'\n')) << "one compact line";

    // A note without taker data still sends every taker key, empty.
    TNFSe vazia;
    // A default note has no valid date either, so DataEmissao is among the keys that must come out
    // as empty text. The count of 46 catches a key that is dropped instead of sent empty.
    const QJsonObject o = objetoDe(jsonDe(c, vazia));
    EXPECT_EQ(o.size(), 46);
    // A missing key reads as undefined, which differs from an empty string value, so this
    // comparison also proves that the key is present.
    for (const char *k : {"NomeTomador", "documentoTomador", "logradouroTomador", "CEPTomador", "DataEmissao"})
        EXPECT_EQ(o.value(QLatin1StringView(k)), QJsonValue(QString())) << k;
    // An amount without a value goes out as the number 0, not as an empty text like the taker's
    // keys.
    EXPECT_EQ(o.value(u"valor"_s), QJsonValue(0));
}

TEST(ProvedorPrescon, TheValueRulesOfTheNote)
{
    // Each row changes a complete note in one respect and names the single key to look at. The
    // expected value carries its JSON type: the text "0" and the number 0 are different results.
    struct Caso
    {
        const char *nome;
        std::function<void(TNFSe &)> mudar;
        QString chave;
        QJsonValue esperado;
    } casos[] = {
        {"pessoa física", [](TNFSe &n) { n.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPF; }, u"tipoDocTomador"_s, u"F"_s},
        {"exterior", [](TNFSe &n) { n.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPJforaPais; }, u"tipoDocTomador"_s, u"E"_s},
        {"não identificada", [](TNFSe &n) { n.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPFNaoIdentificada; },
         u"tipoDocTomador"_s, u"J"_s},
        {"não retido", [](TNFSe &n) { n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNormal; }, u"devidoNoLocal"_s, u"0"_s},
        {"retido pelo tomador de fora",
         [](TNFSe &n) {
             // devidoNoLocal depends on three things together. Tax withheld by a taker from
             // another city (3550308) gives 0, while a taker left in the fixture's city gives 1.
             // When the provider is the one responsible, the taker's city no longer matters and
             // the result is 1 again. Without withholding it is 0.
             n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
             n.Servico.ResponsavelRetencao = TnfseResponsavelRetencao::rtTomador;
             n.Tomador.Endereco.CodigoMunicipio = u"3550308"_s;
         },
         u"devidoNoLocal"_s, u"0"_s},
        {"retido pelo tomador da cidade",
         [](TNFSe &n) {
             n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
             n.Servico.ResponsavelRetencao = TnfseResponsavelRetencao::rtTomador;
         },
         u"devidoNoLocal"_s, u"1"_s},
        {"retido pelo prestador",
         [](TNFSe &n) {
             n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
             n.Servico.ResponsavelRetencao = TnfseResponsavelRetencao::rtPrestador;
             n.Tomador.Endereco.CodigoMunicipio = u"3550308"_s;
         },
         u"devidoNoLocal"_s, u"1"_s},
        {"retido marca issRetido", [](TNFSe &n) { n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao; },
         u"issRetido"_s, u"1"_s},
        {"simples", [](TNFSe &n) { n.OptanteSimplesNacional = TnfseSimNao::snSim; }, u"tipoEnquadramento"_s, u"N"_s},
        {"MEI",
         [](TNFSe &n) {
             // Simples is switched off explicitly so that the E can come only from the MEI flag.
             // No row covers a note with both flags on.
             n.OptanteSimplesNacional = TnfseSimNao::snNao;
             n.OptanteMEISimei = TnfseSimNao::snSim;
         },
         u"tipoEnquadramento"_s, u"E"_s},
        {"nem simples nem MEI", [](TNFSe &n) { n.OptanteSimplesNacional = TnfseSimNao::snNao; }, u"tipoEnquadramento"_s, u""_s},
        {"01.07", [](TNFSe &n) { n.Servico.ItemListaServico = u"01.07"_s; }, u"atividade"_s, u"107"_s},
        {"14.01", [](TNFSe &n) { n.Servico.ItemListaServico = u"14.01"_s; }, u"atividade"_s, u"1401"_s},
        {"fixo mensal", [](TNFSe &n) { n.FrmRec = TFrmRec::frmFixoMensal; }, u"tipoIss"_s, u"M"_s},
        {"fixo anual", [](TNFSe &n) { n.FrmRec = TFrmRec::frmFixoAnual; }, u"tipoIss"_s, u"F"_s},
        {"materiais deduzidos",
         [](TNFSe &n) {
             n.DeducaoMateriais = TnfseSimNao::snSim;
             // An item of another type is put first, so the amount must be found by its type and
             // not by its position. The 12.34 comes from the second item and is expected as a
             // number.
             n.Servico.Deducao.New().TipoDeducao = TTipoDeducao::tdValor;
             auto &d = n.Servico.Deducao.New();
             d.TipoDeducao = TTipoDeducao::tdMateriais;
             d.ValorDeduzir = *Decimal::parse(u"12.34");
         },
         u"deducaoMaterial"_s, 12.34},
        {"materiais não deduzidos",
         [](TNFSe &n) {
             // The same material item is present as in the row above, but the flag of the note
             // says no, so the flag wins and 0 is sent.
             n.DeducaoMateriais = TnfseSimNao::snNao;
             auto &d = n.Servico.Deducao.New();
             d.TipoDeducao = TTipoDeducao::tdMateriais;
             d.ValorDeduzir = *Decimal::parse(u"12.34");
         },
         u"deducaoMaterial"_s, 0},
        {"endereço do serviço",
         [](TNFSe &n) {
             // Street type and street share one key, joined by a blank: "Av." and "Brasil" give
             // "Av. Brasil". The next row makes sure that no blank is left in front when the type
             // is empty.
             n.ConstrucaoCivil.Endereco.TipoLogradouro = u"Av."_s;
             n.ConstrucaoCivil.Endereco.Endereco = u"Brasil"_s;
         },
         u"logradouroServico"_s, u"Av. Brasil"_s},
        {"sem tipo de logradouro", [](TNFSe &n) { n.ConstrucaoCivil.Endereco.Endereco = u"Brasil"_s; }, u"logradouroServico"_s,
         u"Brasil"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // A new city and note for every row keeps the change of one row from reaching the next.
        CidadeComToken c(kLinha);
        TNFSe &n = c.nota();
        k.mudar(n);
        EXPECT_EQ(objetoDe(jsonDe(c, n)).value(k.chave), k.esperado);
    }
}

TEST(ProvedorPrescon, TheJsonNoteRoundTripsThroughItsFieldTable)
{
    CidadeComToken c(kLinha);
    // This text mixes the characters that JSON or XML must escape with a line break of two
    // characters. It is put in four free text fields, and each must come back unchanged.
    const QString marcado = u"A & B <c> \"d\" \\ 'e'\r\nlinha 2"_s;
    TNFSe &n = c.nota();
    n.Numero = u"77"_s;
    n.Tomador.RazaoSocial = marcado;
    // Where a street type exists it may be written into the same value as the street. Without one,
    // the street read back can be compared directly with Endereco.
    n.Tomador.Endereco.TipoLogradouro.clear();
    n.Tomador.Endereco.Complemento = marcado;
    n.Tomador.IdentificacaoTomador.InscricaoEstadual = u"ISENTO"_s;
    n.Tomador.Endereco.xPais = u"Brasil"_s;
    n.ConstrucaoCivil.Endereco.Endereco = u"Obra"_s;
    n.ConstrucaoCivil.Endereco.CEP = u"14800-001"_s;
    n.OutrasInformacoes = marcado;
    n.Servico.Discriminacao = marcado;
    n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
    // Every tax gets a different amount, so two fields swapped in the writing or the reading would
    // show up as a difference.
    n.Servico.Valores.ValorInss = *Decimal::parse(u"1.11");
    n.Servico.Valores.ValorIr = *Decimal::parse(u"2.22");
    n.Servico.Valores.ValorCsll = *Decimal::parse(u"3.33");
    n.Servico.Valores.ValorCofins = *Decimal::parse(u"4.44");
    n.Servico.Valores.ValorPis = *Decimal::parse(u"5.55");
    n.Servico.Valores.DescontoCondicionado = *Decimal::parse(u"0.5");
    n.Servico.Valores.DescontoIncondicionado = *Decimal::parse(u"0.25");
    n.Servico.Valores.ValorDeducoes = *Decimal::parse(u"7");
    n.OptanteSimplesNacional = TnfseSimNao::snSim;
    n.FrmRec = TFrmRec::frmFixoMensal;
    auto &d = n.Servico.Deducao.New();
    d.TipoDeducao = TTipoDeducao::tdMateriais;
    d.ValorDeduzir = *Decimal::parse(u"9.9");
    const QString json = jsonDe(c, n);
    // The three counts must add up to all 46 keys, which leaves no room for a null, a boolean or a
    // nested value in the note.
    EXPECT_EQ(tiposPeloPython(json.toUtf8()).count(u":str"_s) + tiposPeloPython(json.toUtf8()).count(u":int"_s) +
                  tiposPeloPython(json.toUtf8()).count(u":float"_s),
              46);

    TNFSe lido;
    ASSERT_TRUE(vx::test::LerRpsDeVolta(*c.nfse.Provider(), json, lido));
    EXPECT_EQ(lido.Numero, n.Numero);
    // Only the date is compared because the JSON carries DataEmissao as 2026-12-30, without a
    // time.
    EXPECT_EQ(lido.DataEmissao.date(), n.DataEmissao.date());
    EXPECT_EQ(lido.Prestador.IdentificacaoPrestador.InscricaoMunicipal, n.Prestador.IdentificacaoPrestador.InscricaoMunicipal);
    EXPECT_EQ(lido.Tomador.RazaoSocial, marcado);
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.Tipo, n.Tomador.IdentificacaoTomador.Tipo);
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.CpfCnpj, n.Tomador.IdentificacaoTomador.CpfCnpj);
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.InscricaoEstadual, u"ISENTO"_s);
    EXPECT_EQ(lido.Tomador.Endereco.Endereco, n.Tomador.Endereco.Endereco);
    EXPECT_EQ(lido.Tomador.Endereco.Numero, n.Tomador.Endereco.Numero);
    EXPECT_EQ(lido.Tomador.Endereco.Complemento, marcado);
    EXPECT_EQ(lido.Tomador.Endereco.Bairro, n.Tomador.Endereco.Bairro);
    EXPECT_EQ(lido.Tomador.Endereco.xMunicipio, n.Tomador.Endereco.xMunicipio);
    EXPECT_EQ(lido.Tomador.Endereco.UF, n.Tomador.Endereco.UF);
    EXPECT_EQ(lido.Tomador.Endereco.xPais, n.Tomador.Endereco.xPais);
    EXPECT_EQ(lido.Tomador.Endereco.CEP, n.Tomador.Endereco.CEP);
    EXPECT_EQ(lido.Tomador.Contato.Email, n.Tomador.Contato.Email);
    EXPECT_EQ(lido.ConstrucaoCivil.Endereco.Endereco, n.ConstrucaoCivil.Endereco.Endereco);
    EXPECT_EQ(lido.ConstrucaoCivil.Endereco.CEP, n.ConstrucaoCivil.Endereco.CEP);
    EXPECT_EQ(lido.OutrasInformacoes, marcado);
    EXPECT_EQ(lido.Servico.Discriminacao, marcado);
    EXPECT_EQ(lido.Servico.Valores.IssRetido, n.Servico.Valores.IssRetido);
    // The service code is sent without its dot, 14.01 as 1401, and reading does not put the dot
    // back. That is why the expected value is written out here instead of being taken from n.
    EXPECT_EQ(lido.Servico.ItemListaServico, u"1401"_s);
    // The list also holds amounts this test does not set, such as ValorServicos and Aliquota. They
    // keep the fixture's values and must survive the trip as well.
    for (auto campo : {&TValores::ValorInss, &TValores::ValorIr, &TValores::ValorCsll, &TValores::ValorCofins,
                       &TValores::ValorPis, &TValores::ValorServicos, &TValores::Aliquota, &TValores::DescontoCondicionado,
                       &TValores::DescontoIncondicionado, &TValores::ValorDeducoes, &TValores::BaseCalculo,
                       &TValores::ValorIss, &TValores::ValorLiquidoNfse})
        EXPECT_EQ(lido.Servico.Valores.*campo, n.Servico.Valores.*campo);
    EXPECT_EQ(lido.OptanteSimplesNacional, TnfseSimNao::snSim);
    EXPECT_EQ(lido.FrmRec, TFrmRec::frmFixoMensal);
    // The count has to stop the test when it is wrong, because the next line reads item 0.
    ASSERT_EQ(lido.Servico.Deducao.Count(), 1);
    EXPECT_EQ(lido.Servico.Deducao.Items(0).ValorDeduzir, d.ValorDeduzir);
}

TEST(ProvedorPrescon, TheReturnedNoteReadsUnderEitherHeaderName)
{
    for (const QString cabecalho : {u"NfeCabecario"_s, u"NfeCabecalho"_s}) {
        SCOPED_TRACE(cabecalho.toStdString());
        CidadeComToken c(kLinha);
        // This page belongs to the consultar-codigo case as well, so a change to that file also
        // changes the values expected below.
        QString pagina = QString::fromUtf8(vx::test::readFile(kRaiz + u"/consultar-codigo/resposta.xml"_s));
        // The replacement covers the opening and the closing tag together. For the name already in
        // the file it changes nothing, so that round reads the page as saved.
        pagina.replace(u"NfeCabecalho"_s, cabecalho);
        TNFSe n;
        // Starts at the opposite kind, so the check for txmlNFSe proves that LerXML set it.
        TtpXML tipo = TtpXML::txmlRPS;
        QString tratado;
        ASSERT_TRUE(c.nfse.Provider()->LerXML(pagina, n, tipo, tratado));
        EXPECT_EQ(tipo, TtpXML::txmlNFSe);
        EXPECT_EQ(n.Numero, u"123"_s);
        EXPECT_EQ(n.DataEmissao.date(), QDate(2026, 12, 30));
        // The reply's issue date also serves as the period of the note.
        EXPECT_EQ(n.Competencia, n.DataEmissao);
        EXPECT_EQ(n.CodigoVerificacao, u"AB12CD"_s);
        EXPECT_EQ(n.SituacaoNfse, TStatusNFSe::snCancelado);
        EXPECT_EQ(n.Prestador.RazaoSocial, u"Oficina & Cia"_s);
        EXPECT_EQ(n.Prestador.NomeFantasia, u"Oficina & Cia"_s);
        EXPECT_EQ(n.Prestador.Contato.Telefone, u"1633334444"_s);
        EXPECT_EQ(n.Tomador.RazaoSocial, u"Conceição & Irmãos"_s);
        EXPECT_EQ(n.Tomador.IdentificacaoTomador.InscricaoEstadual, u"ISENTO"_s);
        EXPECT_EQ(n.Tomador.Endereco.xMunicipio, u"Araraquara"_s);
        EXPECT_EQ(n.ConstrucaoCivil.Endereco.Endereco, u"Rua da Obra"_s);
        EXPECT_EQ(n.ConstrucaoCivil.Endereco.xPais, u"Brasil"_s);
        EXPECT_EQ(n.Servico.ItemListaServico, u"1401"_s);
        EXPECT_EQ(n.Servico.Discriminacao, u"linha 1\r\nlinha 2"_s);
        EXPECT_EQ(n.Servico.Valores.ValorServicos, *Decimal::parse(u"100.00"));
        EXPECT_EQ(n.Servico.Valores.Aliquota, *Decimal::parse(u"5"));
        EXPECT_EQ(n.Servico.Valores.RetencoesFederais, *Decimal::parse(u"3.00"));
        // An absent issretido counts as withheld. The rate test below has the tag with 0 and
        // expects stNormal.
        EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao) << "issretido is missing";
        EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse, *Decimal::parse(u"97.00"));
        EXPECT_EQ(n.Servico.Deducao.Count(), 0) << "deducaoMaterial 0 adds no item";
        EXPECT_TRUE(n.Link.endsWith(u"/usuario/nNotaFiscal/notaFiscalPdf.php?codigo=AB12CD&exibir=1"_s)) << n.Link.toStdString();
    }
}

TEST(ProvedorPrescon, TheRateOfTheNoteIsReadWithOrWithoutItsSigns)
{
    struct Caso
    {
        // A percent sign and a decimal comma are both accepted: "5.00%" reads as 5 and "2,5" as
        // 2.5. Text without a number and an empty tag give 0, and the page as a whole must still
        // read successfully.
        QString texto, esperado;
    } casos[] = {{u"5.00%"_s, u"5"_s}, {u"2,5"_s, u"2.5"_s}, {u"sem"_s, u"0"_s}, {u""_s, u"0"_s}};
    for (const Caso &k : casos) {
        CidadeComToken c(kLinha);
        const QString pagina = u"<nota><NfeCabecario><numeroNota>1</numeroNota></NfeCabecario><DetalhesServico><aliquota>"_s +
                               k.texto + u"</aliquota><issretido>0</issretido></DetalhesServico></nota>"_s;
        TNFSe n;
        TtpXML tipo;
        QString tratado;
        ASSERT_TRUE(c.nfse.Provider()->LerXML(pagina, n, tipo, tratado));
        EXPECT_EQ(n.Servico.Valores.Aliquota, *Decimal::parse(k.esperado)) << k.texto.toStdString();
        EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stNormal);
    }
}

TEST(ProvedorPrescon, TheReplyCodesGiveTheSystemsMessages)
{
    struct Caso
    {
        // The description depends on the start of the reply: "S003 - faltou a data" gives the same
        // text as S003. For NF and DT the digits that follow are put into the message, so DT7-x
        // speaks of note 7. The 12 of ATV-12 does not appear. S024, S036, 0 and the lower case
        // s003 have no description. Texts are compared letter for letter, blanks included.
        QString codigo, descricao;
    } casos[] = {
        {u"S003"_s, u"Campo DataEmissao não encontrado no arquivo JSON"_s},
        {u"S003 - faltou a data"_s, u"Campo DataEmissao não encontrado no arquivo JSON"_s},
        {u"S025"_s, u"Campo observação não encontrado no arquivo JSON"_s},
        {u"S037"_s, u"Campo deducaoMaterial não encontrado no arquivo JSON"_s},
        {u"S024"_s, u""_s},
        {u"S036"_s, u""_s},
        {u"S000"_s, u"Erro na estrutura do JSON"_s},
        {u"NF125"_s, u"Erro na sequência das Notas Fiscais onde 125 é o número da NF. Verificar com o responsável pela "
                     u"geração do  arquivo JSON se a numeração das notas fiscais estão de forma sequencial."_s},
        {u"DT7-x"_s, u"Erro na sequência das Data onde 7 é o número da NF. Verificar com o responsável pela geração do "
                     u"arquivo JSON se data de emissão está de forma sequencial."_s},
        {u"ATV-12"_s, u"Consta no arquivo enviado notas onde o código de atividade mencionada não pertence a empresa. "
                      u"Verificar as atividades que podem ser utilizadas no envio, no menu->Relatórios->Minhas "
                      u"Atividades, do sistema Web."_s},
        {u"erro"_s, u"Ocorreu um erro no provedor, sem retorno do motivo. Entre em contato com o provedor."_s},
        {u"L002"_s, u"Erro interno. Entrar em contato com o suporte da Prescon Informática.(suporte@prescon.com.br)"_s},
        {u"0"_s, u""_s},
        {u"s003"_s, u""_s},
    };
    for (const Caso &k : casos)
        EXPECT_EQ(TVIVoNFSeProviderPrescon::DescricaoDoErro(k.codigo), k.descricao) << k.codigo.toStdString();
}

TEST(ProvedorPrescon, ValuesAfterAMarkEndAtABlankOrTheEndOfTheText)
{
    struct Caso
    {
        // The value starts after the mark, with or without a blank in between, and runs to the
        // next blank or the end: "Nota: 123 cod..." and "Nota:123" both give 123. A mark that is
        // not in the text gives an empty value, not an error.
        QString texto, marcador, esperado;
    } casos[] = {
        {u"Sucesso Nota: 123 cod.Autenticação: AB12 ok"_s, u"Nota:"_s, u"123"_s},
        {u"Sucesso Nota: 123 cod.Autenticação: AB12"_s, u"cod.Autenticação:"_s, u"AB12"_s},
        {u"Sucesso Nota: 123"_s, u"cod.Autenticação:"_s, u""_s},
        {u"Sucesso Nota:123"_s, u"Nota:"_s, u"123"_s},
    };
    for (const Caso &k : casos)
        EXPECT_EQ(TVIVoNFSeProviderPrescon::ValorApos(k.texto, k.marcador), k.esperado) << k.texto.toStdString();
}

TEST(ProvedorPrescon, BadInputStopsBeforeAnythingIsSent)
{
    // The expected codes also fix the order of the checks. A cancellation lacking both reason and
    // token must answer X110, so the reason is tested before the token. In "5,6A" the first note
    // is good, yet the bad second one must hold back the whole batch.
    const vx::nfse::teste::RecusaSemEnvio casos[] = {
        {"nota sem número", u"Operacao=emitir\nNumeros=\n"_s, u"X999"_s},
        {"nota com número 0", u"Operacao=emitir-unitario\nNumeros=0\n"_s, u"X999"_s},
        {"segunda nota com letras", u"Operacao=emitir\nNumeros=5,6A\n"_s, u"X999"_s},
        {"envio sem token", u"Operacao=emitir\nNumeros=5\nSemToken=1\n"_s, u"X125"_s},
        {"próximo número sem token", u"Operacao=proximo\nSemToken=1\n"_s, u"X125"_s},
        {"nota por código sem token", u"Operacao=consultar-codigo\nCodigo=AB\nSemToken=1\n"_s, u"X125"_s},
        {"nota por código sem código", u"Operacao=consultar-codigo\n"_s, u"X117"_s},
        {"cancelamento sem número", u"Operacao=cancelar\nMotivo=m\n"_s, u"X108"_s},
        {"cancelamento sem motivo, sem token", u"Operacao=cancelar\nNumero=5\nSemToken=1\n"_s, u"X110"_s},
        {"cancelamento sem token", u"Operacao=cancelar\nNumero=5\nMotivo=m\nSemToken=1\n"_s, u"X125"_s},
        {"cancelamento sem inscrição", u"Operacao=cancelar\nNumero=5\nMotivo=m\nSemInscricao=1\n"_s, u"X129"_s},
        {"token sem inscrição", u"Operacao=token\nSemInscricao=1\n"_s, u"X129"_s},
        {"token sem senha", u"Operacao=token\nSemSenha=1\n"_s, u"X120"_s},
    };
    vx::nfse::teste::EsperarRecusasSemEnvio(
        casos, [](const vx::nfse::teste::RecusaSemEnvio &) { return std::make_unique<CidadeComToken>(kLinha); },
        executar);
}

TEST(ProvedorPrescon, ReplyFaultsNeverReadAsSuccess)
{
    // Each row is a reply to the token request that must not give a token. "Sucesso" in the body
    // does not help when the text is not XML or sits under a response element of another name. A
    // 31 character text is refused as a token and becomes the error code itself, while a blank one
    // gives X213.
    const vx::test::FalhaComCodigo casos[] = {
        {"vazia", vx::test::StandInResponse::text(200, ""), u"X201"_s},
        {"não é XML", vx::test::StandInResponse::text(200, "Sucesso"), u"X999"_s},
        {"HTTP 401", vx::test::StandInResponse::text(401, "Unauthorized"), u"X999"_s},
        {"HTTP 500", vx::test::StandInResponse::text(500, "Internal Server Error"), u"X999"_s},
        {"derrubada", vx::test::StandInResponse{.dropConnection = true}, u"X999"_s},
        {"outra resposta", vx::test::StandInResponse::bytes("text/xml", "<a><outraResponse><retorno>Sucesso</retorno></outraResponse></a>"),
         u"X213"_s},
        {"token de 31", vx::test::StandInResponse::bytes("text/xml", "<getTokenResponse><retorno>0123456789012345678901234567890</retorno></getTokenResponse>"),
         u"0123456789012345678901234567890"_s},
        {"token vazio", vx::test::StandInResponse::bytes("text/xml", "<getTokenResponse><retorno> </retorno></getTokenResponse>"),
         u"X213"_s},
    };
    for (const vx::test::FalhaComCodigo &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeComToken c(kLinha);
        c.respostas = {k.resposta};
        const TNFSeWebserviceResponse &r = executar(c, vx::IniFile::fromText(u"[Caso]\nOperacao=token\n"_s));
        // Exactly one request shows two things: the failure came from the reply and not from a
        // check before sending, and neither a dropped connection nor an HTTP 500 is tried again.
        EXPECT_EQ(c.quantos(), 1);
        EXPECT_FALSE(r.Sucesso);
        // The text of a refused reply must not be left behind as a token for later operations to
        // use.
        EXPECT_TRUE(c.nfse.WebService().GerarToken.Token.isEmpty());
        EXPECT_TRUE(CodigosDe(r).contains(k.codigo)) << CodigosDe(r).join(u',').toStdString();
    }
}

// Each case: caso.ini (the operation, its parameters, the outcome and the
// address of every request), resposta.xml (resposta-2.xml... for the
// requests after the first) and pedido.xml (pedido-2.xml...), the body that
// reached the city with the token and the password masked.
TEST_P(CasosPrescon, RunsAgainstTheStandIn)
{
    const QString pasta = kRaiz + u"/"_s + GetParam();
    const vx::IniFile caso = vx::test::CasoDaPasta(pasta);
    CidadeComToken c(kLinha);
    c.respostas = {vx::test::StandInResponse::bytes("text/xml; charset=utf-8", vx::test::readFile(pasta + u"/resposta.xml"_s))};
    // Replies are queued in number order and the search ends at the first gap: with resposta-2.xml
    // and resposta-4.xml but no third file, the fourth is not used.
    for (int i = 2; QFileInfo::exists(pasta + u"/resposta-%1.xml"_s.arg(i)); ++i)
        c.respostas.append(vx::test::StandInResponse::bytes("text/xml", vx::test::readFile(pasta + u"/resposta-%1.xml"_s.arg(i))));
    const TNFSeWebserviceResponse &r = executar(c, caso);
    const QString esperado = u"Esperado"_s;
    vx::test::ConferirSucessoEErros(r, caso);
    // This check and those for Link and NotaLida run only when the case names the key, so an
    // omitted key means not checked. An empty Descricao is met both by no errors and by a first
    // error without text.
    if (caso.contains(esperado, u"Descricao"_s))
        EXPECT_EQ(r.Erros.isEmpty() ? QString() : r.Erros.first().Descricao, caso.value(esperado, u"Descricao"_s));
    const auto &ws = c.nfse.WebService();
    vx::test::ConferirValoresDoCaso(caso, {{u"NumeroNota"_s, r.NumeroNota}, {u"CodigoVerificacao"_s, r.CodigoVerificacao},
                                           {u"Token"_s, ws.GerarToken.Token}, {u"MsgCanc"_s, ws.CancelaNFSe.RetCancelamento.MsgCanc}});
    if (caso.contains(esperado, u"Link"_s))
        EXPECT_EQ(QString(r.Link).remove(c.servidor.url(u"/ws"_s)), caso.value(esperado, u"Link"_s));
    if (caso.contains(esperado, u"NotaLida"_s)) {
        // RPS 123 is the note that executar loads for consultar-codigo, so NotaLida belongs in
        // cases of that operation. Its value is the taker's name that the reply must have put into
        // that note.
        TNotaFiscal *nota = c.nfse.NotasFiscais().FindByRps(u"123"_s);
        ASSERT_NE(nota, nullptr);
        EXPECT_FALSE(nota->XmlNfse().isEmpty());
        EXPECT_EQ(nota->NFSe().Tomador.RazaoSocial, caso.value(esperado, u"NotaLida"_s));
    }
    // Skipping empty parts makes a missing or blank Alvo mean that no request is expected, instead
    // of one request to an empty address.
    const QStringList alvos = caso.value(esperado, u"Alvo"_s).split(u',', Qt::SkipEmptyParts);
    // Must stop the test on a difference, since the loop uses the position in alvos to read
    // c.pedidos.
    ASSERT_EQ(c.quantos(), alvos.size());
    for (int i = 0; i < alvos.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const vx::test::StandInRequest pedido = c.pedidos.at(i);
        EXPECT_EQ(QString::fromUtf8(pedido.target), alvos.at(i));
        // A GET has no body and therefore no pedido file, but it still takes up a number. A POST
        // that follows one GET is compared with pedido-2.xml.
        if (pedido.method == "GET") {
            EXPECT_TRUE(pedido.body.isEmpty());
            continue;
        }
        EXPECT_EQ(pedido.method, "POST");
        EXPECT_TRUE(pedido.header("Content-Type").startsWith("text/xml")) << pedido.header("Content-Type").toStdString();
        // With the quotes removed, a missing header, an empty one and a quoted empty one all pass.
        // Any real action name fails.
        EXPECT_EQ(QString::fromUtf8(pedido.header("SOAPAction")).remove(u'"'), QString());
        EXPECT_EQ(XmllintNoout(pedido.body), QString());
        const QString nome = i == 0 ? u"pedido.xml"_s : u"pedido-%1.xml"_s.arg(i + 1);
        // Saved before the masking below, so the artifact shows the body exactly as it arrived.
        // The case name in front keeps the files of different cases apart.
        vx::test::writeArtifact(u"nfse/prescon"_s, GetParam() + u"-"_s + nome, pedido.body);
        QByteArray mascarado = pedido.body;
        // The golden files hold eight asterisks in place of both values, so they do not depend on
        // what the fixture uses for them. The line break is added because the saved files end with
        // one.
        mascarado.replace(kToken.toUtf8(), "********").replace(kSenha.toUtf8(), "********");
        vx::test::compareWithGolden(pasta + u"/"_s + nome, mascarado + "\n");
    }
    // Nothing saved holds the token or the password.
    const QByteArray salvos = c.salvosJuntos();
    EXPECT_FALSE(salvos.contains(kToken.toUtf8()));
    EXPECT_FALSE(salvos.contains(kSenha.toUtf8()));
}

// Every folder below kRaiz becomes a test of its own, so a new case needs files and no code. The
// name function is needed because GoogleTest allows only letters, digits and underscores in these
// names, and a folder such as consultar-codigo has a hyphen.
INSTANTIATE_TEST_SUITE_P(Prescon, CasosPrescon, ::testing::ValuesIn(vx::test::PastasDosCasos(kRaiz)),
                         vx::test::NomeDoTesteDoCaso());
