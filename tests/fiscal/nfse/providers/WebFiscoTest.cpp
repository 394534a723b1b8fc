// WebFisco and the systems that speak its layout (Facundo, FGMaiss, PriMax,
// Sam): the EnvNfe field table, the reader's kind decision, and every
// operation against a stand-in city on 127.0.0.1 (TLS verified), from the
// case folders of tests/fiscal/nfse/providers/data/webfisco/<case>/.
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"
#include "fiscal/nfse/providers/ProvedoresProprios.h"
#include "fiscal/nfse/providers/PriMax/ProvedorPriMax.h"
#include "fiscal/nfse/providers/Sam/ProvedorSam.h"
#include "fiscal/nfse/providers/WebFisco/ProvedorWebFisco.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"
#include "tests/fiscal/nfse/providers/CidadePropriaDeTeste.h"
#include "tests/fiscal/nfse/providers/OperacoesDoCaso.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace Qt::StringLiterals;

namespace {

// Six characters each: what the system's fields hold.
const QString kUsuario = u"loja01"_s;
// The ampersand and the less-than sign force XML escaping, so a search on the wire has to use the
// escaped form while a search in saved files has to try both.
const QString kSenha = u"Se&r<1"_s;

// A SOAP reply of the system: the item under return, as its services answer.
QByteArray respostaSoap(const QByteArray &item)
{
    // The item goes in as real child elements, not as escaped text, so the caller must pass
    // well-formed XML or nothing. The fault test renames the return element in this text, and a
    // change to that tag must be carried over there.
    return "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><SOAP-ENV:Body><ns1:Resposta "
           "xmlns:ns1=\"urn:wsnfe\"><return xsi:type=\"ns1:Retorno\">" +
           item + "</return></ns1:Resposta></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// A city of one of the systems on the stand-in.
struct Cidade : teste::CidadePropria
{
    // Builds the city's section from the address of the local server and adds the extra lines
    // last, so they land in the same section. The last argument selects the environment that the
    // component starts in.
    explicit Cidade(const QString &provedor = u"WebFisco"_s, const QString &extra = {}, bool homologacao = false)
        : CidadePropria(
              [&](const QString &base) {
                  QString cidade =
                      u"[9990005]\nNome=Cidade WebFisco\nUF=MG\nProvedor=%1\nProRecepcionar=*\nHomRecepcionar=*\n"_s.arg(provedor);
                  // Gives each service its own path, so the recorded request shows which address
                  // was used; the two queries share one. Homologation gets an address for emission
                  // only, and BadInputStopsBeforeAnythingIsSent uses that gap to test an operation
                  // without an address.
                  for (auto [servico, caminho] :
                       {std::pair{u"ProGerarNFSe"_s, u"envia"_s}, {u"HomGerarNFSe"_s, u"homologa"_s},
                        {u"ProConsultarNFSeRps"_s, u"consulta"_s}, {u"ProConsultarNFSe"_s, u"consulta"_s},
                        {u"ProCancelarNFSe"_s, u"cancela"_s}})
                      cidade += u"%1=%2/%3\n"_s.arg(servico, base, caminho);
                  return cidade + extra;
              },
              9990005, homologacao)
    {
        // The provider refuses operations that lack the user, the password or the city hall's
        // CNPJ. They are set here so that a test has to clear one on purpose to see the refusal.
        TConfiguracoesNFSe &c = nfse.Configuracoes();
        c.Geral().Emitente.WSUser = kUsuario;
        c.Geral().Emitente.setWSSenha(kSenha);
        c.Geral().CNPJPrefeitura = u"18338178000102"_s;
    }
    // The starting note for the tests, with figures that agree: 5% of 150.00 is 7.50. Names and
    // address hold characters that need escaping. The reference points into the component's list,
    // so it must not be used after the city is gone.
    TNFSe &nota(const QString &numero)
    {
        TNFSe &n = nfse.NotasFiscais().New().NFSe();
        n.IdentificacaoRps.Numero = numero;
        n.DataEmissao = QDateTime(QDate(2026, 12, 30), QTime(9, 15));
        n.Prestador.IdentificacaoPrestador.CpfCnpj = nfse.Configuracoes().Geral().Emitente.CNPJ;
        n.Prestador.Endereco.CodigoMunicipio = u"3106200"_s;
        n.Tomador.RazaoSocial = u"Cliente & Filhos <Ltda>"_s;
        n.Tomador.IdentificacaoTomador.CpfCnpj = u"12345678909"_s;
        n.Tomador.Endereco.Endereco = u"Rua A & B"_s;
        n.Tomador.Endereco.Numero = u"10"_s;
        n.Tomador.Endereco.xMunicipio = u"Belo Horizonte"_s;
        n.Tomador.Endereco.UF = u"MG"_s;
        n.Tomador.Endereco.CEP = u"30110000"_s;
        // The same city as the service's below. When the two agree, the writer puts 0000 in the
        // loc slot; only a different city of incidence makes it write a code.
        n.Servico.MunicipioIncidencia = 3106200;
        n.Servico.CodigoMunicipio = u"3106200"_s;
        n.Servico.Valores.ValorServicos = *Decimal::parse(u"150.00");
        n.Servico.Valores.ValorIss = *Decimal::parse(u"7.50");
        auto &i = n.Servico.ItemServico.New();
        i.ItemListaServico = u"14.01"_s;
        // The accent and the quotes are deliberate: the round trip expects the accent to be
        // dropped and the quotes to be kept.
        i.Descricao = u"Revisão \"geral\""_s;
        i.Aliquota = *Decimal::parse(u"5");
        i.ValorUnitario = *Decimal::parse(u"150.00");
        return n;
    }
};

// The note as a Simples Nacional issuer's in annex III, with the gross
// revenue `receita` as the test writes it.
void optanteDoSimples(TNFSe &n, const QString &receita)
{
    n.OptanteSimplesNacional = TnfseSimNao::snSim;
    // Written without the dot, unlike the 14.01 of the note's line. The two go to different slots,
    // iteser1 and item1, and both are expected unchanged.
    n.Servico.ItemListaServico = u"1401"_s;
    n.Servico.Valores.Aliquota = *Decimal::parse(u"2.5");
    n.Prestador.ValorReceitaBruta = *Decimal::parse(receita);
    n.Prestador.Anexo = u"III"_s;
    n.Prestador.DataInicioAtividade = QDateTime(QDate(2019, 3, 1), QTime(0, 0));
}

// `quantas` instalments of 75.00, due on the 10th of each month from
// January 2027.
void parcelasMensais(TNFSe &n, int quantas)
{
    // The counter is also the month of the due date, so the count must not go above 12; QDate has
    // no month 13 and would give an invalid date. Zero adds nothing.
    for (int k = 1; k <= quantas; ++k) {
        auto &p = n.CondicaoPagamento.Parcelas.New();
        p.Parcela = QString::number(k);
        p.DataVencimento = QDateTime(QDate(2027, k, 10), QTime(0, 0));
        p.Valor = *Decimal::parse(u"75.00");
    }
}

// Runs one operation of a case; the response.
const TNFSeWebserviceResponse &executar(Cidade &c, const vx::IniFile &caso)
{
    using vx::test::ValoresDoCaso;
    // Picks the handler by the operation named in the case, so the folder cases and the inline
    // cases of the tests share one path. The result is a reference, not a copy; for an emission it
    // points into the component, so the city has to outlive it.
    return vx::test::ExecutarOperacaoDoCaso<Cidade>(
        c, caso,
        {{u"emitir",
          [](Cidade &c, const ValoresDoCaso &v) -> const TNFSeWebserviceResponse & {
              // A case that gives no RPS number emits number 31, the same number that the query
              // handler puts in the component.
              TNFSe &n = c.nota(v(u"NumeroRps").isEmpty() ? u"31"_s : v(u"NumeroRps"));
              // An absent key gives an empty text, which converts to 0, so a case without Parcelas
              // emits a note without instalments.
              const int parcelas = v(u"Parcelas").toInt();
              parcelasMensais(n, parcelas);
              if (v(u"Simples") == u"1"_s)
                  optanteDoSimples(n, u"120000"_s);
              c.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
              return c.nfse.WebService().Emite;
          }},
         {u"consultar-rps",
          [](Cidade &c, const ValoresDoCaso &v) -> const TNFSeWebserviceResponse & {
              // Only an explicit 0 leaves the component empty. A case that does not mention the
              // key is run with note 31 loaded, so the reply has a note to be matched with.
              if (v(u"NotaNoComponente") != u"0"_s)
                  c.nota(u"31"_s);
              return vx::test::ConsultarRpsDoCaso(c, v);
          }},
         {u"consultar-numero",
          [](Cidade &c, const ValoresDoCaso &v) -> const TNFSeWebserviceResponse & {
              return vx::test::ConsultarPorNumeroCom(c, [&](TInfConsultaNFSe &i) { i.NumeroIniNFSe = v(u"Numero"); });
          }},
         {u"cancelar", [](Cidade &c, const ValoresDoCaso &v) -> const TNFSeWebserviceResponse & {
              TInfCancelamento p;
              // An absent RPS number becomes 0, while an absent note number stays an empty text.
              // The refusal cases rely on this to cancel with neither.
              p.NumeroRps = v(u"NumeroRps").toInt();
              p.NumeroNFSe = v(u"Numero");
              p.MotCancelamento = v(u"Motivo");
              return vx::test::CancelarComPedido(c, p);
          }}});
}

// The wire with the login put back as the saved copies carry it.
QByteArray mascarado(QByteArray corpo)
{
    // Matching the angle brackets on both sides replaces only an element whose whole text is the
    // user, not the same letters inside another value. The body is taken by value, so the recorded
    // request keeps its content.
    corpo.replace(">" + kUsuario.toUtf8() + "<", ">********<");
    // The password is matched in its escaped form, since that is how it stands in the XML.
    corpo.replace(">Se&amp;r&lt;1<", ">********<");
    return corpo;
}

// Each folder below this path is one case, with its settings, the reply to serve and the expected
// request.
const QString kRaiz = QStringLiteral(VX_NFSE_PROVIDERS_DATA) + u"/webfisco"_s;

// The parameter is the name of a case folder. The test joins it to kRaiz to find the files and
// also uses it to name the request it writes out.
class CasosWebFisco : public ::testing::TestWithParam<QString>
{};

} // namespace

// WebFisco is compared by exact type, so a derived class would not pass for it, while the other
// rows accept their class or one derived from it.
TEST(ProvedorWebFisco, EachRowGetsItsClass)
{
    struct Caso
    {
        QString provedor;
        std::function<bool(TVIVoNFSeXProvider *)> certo;
    } casos[] = {
        {u"WebFisco"_s, [](TVIVoNFSeXProvider *p) { return typeid(*p) == typeid(TVIVoNFSeProviderWebFisco); }},
        {u"Facundo"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderFacundo *>(p) != nullptr; }},
        {u"FGMaiss"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderFGMaiss *>(p) != nullptr; }},
        {u"PriMax"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderPriMax *>(p) != nullptr; }},
        {u"Sam"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderSam *>(p) != nullptr; }},
    };
    for (const Caso &k : casos) {
        Cidade c(k.provedor);
        TVIVoNFSeXProvider *p = c.nfse.Provider();
        // Has to end the test on null, because the WebFisco predicate applies typeid to the
        // dereferenced pointer and the failure message reads the provider's row.
        ASSERT_NE(p, nullptr) << k.provedor.toStdString();
        EXPECT_TRUE(k.certo(p)) << k.provedor.toStdString() << ": " << p->Linha().Classe.toStdString();
        // The five systems must share these settings: a layout of their own, one note per request
        // and no client certificate on the connection.
        EXPECT_EQ(p->ConfigGeral().Layout, TLayout::loProprio);
        EXPECT_EQ(p->ConfigGeral().ModoEnvio, TmodoEnvio::meUnitario);
        EXPECT_FALSE(p->ConfigGeral().UseCertificateHTTP);
    }
}

// Writes a note with the optional fields filled in, reads the XML into an empty note and compares
// the two field by field. A field written to one slot and read from another shows up here.
TEST(ProvedorWebFisco, TheRpsRoundTripsThroughItsFieldTable)
{
    Cidade c;
    TNFSe &n = c.nota(u"77"_s);
    // The leading zeros prove that the registration is handled as text; a trip through a number
    // would return 12345.
    n.Tomador.IdentificacaoTomador.InscricaoEstadual = u"0012345"_s;
    n.Tomador.IdentificacaoTomador.InscricaoMunicipal = u"998"_s;
    n.Tomador.Endereco.Complemento = u"Sala <2>"_s;
    n.Tomador.Endereco.Bairro = u"Centro & Sul"_s;
    n.Tomador.Contato.Telefone = u"3133334444"_s;
    n.Tomador.Contato.Email = u"a&b@c.com"_s;
    n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
    n.Servico.Valores.ValorIssRetido = *Decimal::parse(u"7.50");
    // The discounts, INSS, PIS, COFINS and other discounts all have different amounts, so two
    // swapped slots cannot cancel out.
    n.Servico.Valores.DescontoIncondicionado = *Decimal::parse(u"1.25");
    n.Servico.Valores.DescontoCondicionado = *Decimal::parse(u"2.00");
    n.Servico.Valores.ValorInss = *Decimal::parse(u"3.30");
    n.Servico.Valores.ValorPis = *Decimal::parse(u"0.98");
    n.Servico.Valores.ValorCofins = *Decimal::parse(u"4.50");
    n.Servico.Valores.OutrosDescontos = *Decimal::parse(u"0.50");
    optanteDoSimples(n, u"120000.00"_s);
    parcelasMensais(n, 2);
    // A second line without a description or a total of its own, to show that the numbered slots
    // are filled in order and read back as two lines.
    auto &segundo = n.Servico.ItemServico.New();
    segundo.ItemListaServico = u"17.01"_s;
    segundo.Aliquota = *Decimal::parse(u"3");
    segundo.ValorUnitario = *Decimal::parse(u"20.00");

    QString xml, alertas;
    ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
    vx::test::writeArtifact(u"nfse/webfisco"_s, u"rps-ida-e-volta.xml"_s, xml.toUtf8());
    EXPECT_EQ(teste::Xmllint(xml.toUtf8()), QString()) << xml.toStdString();
    // An ampersand escaped twice would appear in this form, and the reader would then return the
    // entity instead of the character.
    EXPECT_FALSE(xml.contains(u"&amp;amp;"_s)) << "escaped once";
    EXPECT_FALSE(xml.contains(kUsuario)) << "the kept RPS masks the login";
    // Together with the check above, this shows that the user is masked and not simply left out:
    // the element must exist and hold the asterisks.
    EXPECT_TRUE(xml.contains(u"<usuario xsi:type=\"xsd:string\">********</usuario>"_s)) << xml.toStdString();

    TNFSe lido;
    ASSERT_TRUE(vx::test::LerRpsDeVolta(*c.nfse.Provider(), xml, lido));
    EXPECT_EQ(lido.IdentificacaoRps.Numero, u"77"_s);
    // Only the date is compared. The layout writes it as day, month and year, so the 09:15 of the
    // original does not survive the trip.
    EXPECT_EQ(lido.DataEmissao.date(), n.DataEmissao.date());
    EXPECT_EQ(lido.Prestador.IdentificacaoPrestador.CpfCnpj, n.Prestador.IdentificacaoPrestador.CpfCnpj);
    EXPECT_EQ(lido.Tomador.RazaoSocial, n.Tomador.RazaoSocial);
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.CpfCnpj, n.Tomador.IdentificacaoTomador.CpfCnpj);
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.InscricaoEstadual, u"0012345"_s);
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.InscricaoMunicipal, u"998"_s);
    EXPECT_EQ(lido.Tomador.Endereco.Endereco, n.Tomador.Endereco.Endereco);
    EXPECT_EQ(lido.Tomador.Endereco.Numero, n.Tomador.Endereco.Numero);
    EXPECT_EQ(lido.Tomador.Endereco.Complemento, n.Tomador.Endereco.Complemento);
    EXPECT_EQ(lido.Tomador.Endereco.Bairro, n.Tomador.Endereco.Bairro);
    EXPECT_EQ(lido.Tomador.Endereco.xMunicipio, n.Tomador.Endereco.xMunicipio);
    EXPECT_EQ(lido.Tomador.Endereco.UF, n.Tomador.Endereco.UF);
    EXPECT_EQ(lido.Tomador.Endereco.CEP, n.Tomador.Endereco.CEP);
    EXPECT_EQ(lido.Tomador.Contato.Telefone, n.Tomador.Contato.Telefone);
    EXPECT_EQ(lido.Tomador.Contato.Email, n.Tomador.Contato.Email);
    // This field does not come back as it was written. Both cities are 3106200, so the writer puts
    // 0000 in the slot and the reader returns that text instead of the code.
    EXPECT_EQ(lido.Servico.CodigoMunicipio, u"0000"_s) << "provider city = city of incidence";
    EXPECT_EQ(lido.Servico.ItemListaServico, u"1401"_s);
    // Here a is the note that was written and b the one read back.
    const TValores &a = n.Servico.Valores, &b = lido.Servico.Valores;
    EXPECT_EQ(b.IssRetido, a.IssRetido);
    EXPECT_EQ(b.ValorServicos, a.ValorServicos);
    EXPECT_EQ(b.ValorIss, a.ValorIss);
    EXPECT_EQ(b.ValorIssRetido, a.ValorIssRetido);
    EXPECT_EQ(b.DescontoIncondicionado, a.DescontoIncondicionado);
    EXPECT_EQ(b.DescontoCondicionado, a.DescontoCondicionado);
    EXPECT_EQ(b.ValorInss, a.ValorInss);
    EXPECT_EQ(b.ValorPis, a.ValorPis);
    EXPECT_EQ(b.ValorCofins, a.ValorCofins);
    EXPECT_EQ(b.OutrosDescontos, a.OutrosDescontos);
    EXPECT_EQ(b.Aliquota, a.Aliquota);
    EXPECT_EQ(lido.Prestador.ValorReceitaBruta, n.Prestador.ValorReceitaBruta);
    EXPECT_EQ(lido.Prestador.Anexo, n.Prestador.Anexo);
    EXPECT_EQ(lido.Prestador.DataInicioAtividade.date(), n.Prestador.DataInicioAtividade.date());
    // The count has to stop the test when it is wrong, because the loop below indexes both lists
    // up to 2.
    ASSERT_EQ(lido.CondicaoPagamento.Parcelas.Count(), 2);
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(lido.CondicaoPagamento.Parcelas.Items(k), n.CondicaoPagamento.Parcelas.Items(k)) << k;
    ASSERT_EQ(lido.Servico.ItemServico.Count(), 2);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(lido.Servico.ItemServico.Items(k).ItemListaServico, n.Servico.ItemServico.Items(k).ItemListaServico);
        EXPECT_EQ(lido.Servico.ItemServico.Items(k).Aliquota, n.Servico.ItemServico.Items(k).Aliquota);
        EXPECT_EQ(lido.Servico.ItemServico.Items(k).ValorUnitario, n.Servico.ItemServico.Items(k).ValorUnitario);
    }
    // The first line comes back as Revisao, without its accent but with its quotes. Only this line
    // is checked because the second was given no description.
    EXPECT_EQ(lido.Servico.ItemServico.Items(0).Descricao, u"Revisao \"geral\""_s);
}

TEST(ProvedorWebFisco, TheWriterFillsEverySlotAsTheLayoutSays)
{
    // Each case: a change to the note, then elements and the text each holds.
    struct Caso
    {
        const char *nome;
        bool homologacao;
        // Runs on the starting note just before the XML is written, so each row states only how it
        // differs from that note.
        std::function<void(TNFSe &)> mudar;
        // An empty text here means that the element must exist and be empty. An element that must
        // not exist at all belongs in the next list.
        QList<QPair<QString, QString>> esperado;
        QStringList ausentes;
    } casos[] = {
        {"produção", false, [](TNFSe &) {},
         {{u"usuario"_s, u"********"_s}, {u"pass"_s, u"********"_s}, {u"prf"_s, u"18.338.178/0001-02"_s},
          {u"cnpj"_s, u"123.456.789-09"_s}, {u"loc"_s, u"0000"_s}, {u"ret"_s, u"NAO"_s}, {u"dat"_s, u"30/12/2026"_s},
          {u"item1"_s, u"14.01"_s}, {u"aliq1"_s, u"5.00"_s}, {u"val1"_s, u"150.00"_s}, {u"item2"_s, {}}, {u"aliq2"_s, u"0.00"_s},
          {u"val3"_s, u"0.00"_s}, {u"valtrib"_s, u"150.00"_s}, {u"iteser1"_s, {}}, {u"alqser1"_s, u"0.00"_s},
          {u"valser1"_s, u"0.00"_s}, {u"ssrecbr"_s, u"0.00"_s}, {u"ssdtini"_s, {}}, {u"sslimite"_s, u"NAO"_s},
          {u"descoutros"_s, {}}, {u"f1n"_s, {}}, {u"f12v"_s, {}}, {u"itemsat5"_s, {}}, {u"val8"_s, u"0.00"_s}},
         {}},
        {"homologação: sem login", true, [](TNFSe &) {}, {{u"prf"_s, u"18.338.178/0001-02"_s}}, {u"usuario"_s, u"pass"_s}},
        {"duas parcelas, a segunda sem vencimento", false,
         [](TNFSe &n) {
             // The second instalment gets no due date, and its f2d slot must be written empty
             // while its number and amount are still filled.
             for (int k = 1; k <= 2; ++k) {
                 auto &p = n.CondicaoPagamento.Parcelas.New();
                 p.Parcela = u"P"_s + QString::number(k);
                 p.Valor = *Decimal::parse(u"75");
                 if (k == 1)
                     p.DataVencimento = QDateTime(QDate(2027, 1, 10), QTime(0, 0));
             }
         },
         {{u"f1n"_s, u"P1"_s}, {u"f1d"_s, u"10/01/2027"_s}, {u"f1v"_s, u"75.00"_s}, {u"f2n"_s, u"P2"_s}, {u"f2d"_s, {}},
          {u"f2v"_s, u"75.00"_s}, {u"f3n"_s, {}}, {u"f6v"_s, {}}, {u"f7n"_s, {}}},
         {}},
        {"cidade de incidência diferente", false, [](TNFSe &n) { n.Servico.MunicipioIncidencia = 3550308; },
         {{u"loc"_s, u"3106200"_s}}, {}},
        {"retenção e CNPJ do tomador", false,
         [](TNFSe &n) {
             // With 14 digits the document takes the CNPJ punctuation. The starting note has 11
             // digits and gets that of a CPF, and the next row shows that any other length is
             // written without punctuation.
             n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
             n.Tomador.IdentificacaoTomador.CpfCnpj = u"11222333000181"_s;
         },
         {{u"ret"_s, u"SIM"_s}, {u"cnpj"_s, u"11.222.333/0001-81"_s}}, {}},
        {"documento de outro tamanho fica como está", false,
         [](TNFSe &n) { n.Tomador.IdentificacaoTomador.CpfCnpj = u"12345"_s; }, {{u"cnpj"_s, u"12345"_s}}, {}},
        {"Simples Nacional", false,
         [](TNFSe &n) {
             n.OptanteSimplesNacional = TnfseSimNao::snSim;
             n.Servico.ItemListaServico = u"1401"_s;
             n.Servico.Valores.Aliquota = *Decimal::parse(u"2.5");
             n.Prestador.ValorReceitaBruta = *Decimal::parse(u"120000");
             n.Prestador.Anexo = u"III"_s;
             n.Prestador.DataInicioAtividade = QDateTime(QDate(2019, 3, 1), QTime(0, 0));
         },
         {{u"iteser1"_s, u"1401"_s}, {u"alqser1"_s, u"2.50"_s}, {u"valser1"_s, u"150.00"_s}, {u"iteser2"_s, {}},
          {u"ssrecbr"_s, u"120000.00"_s}, {u"ssanexo"_s, u"III"_s}, {u"ssdtini"_s, u"01/03/2019"_s}},
         {}},
    };
    // Builds a new city for each row, because the environment is fixed when the city is created
    // and decides whether the login elements are written.
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c(u"WebFisco"_s, {}, k.homologacao);
        TNFSe &n = c.nota(u"5"_s);
        k.mudar(n);
        QString xml, alertas;
        ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
        EXPECT_EQ(teste::Xmllint(xml.toUtf8()), QString());
        vx::dfe::TVIVoXmlDocument doc;
        doc.LoadFromXml(xml);
        ASSERT_NE(doc.Root(), nullptr);
        EXPECT_EQ(doc.Root()->LocalName(), u"EnvNfe"_s);
        QStringList nomes;
        // Keeps element nodes only, so text between the tags would not be counted as a slot.
        for (const auto &f : doc.Root()->Childrens())
            if (f->NodeType() == vx::dfe::TVIVoXmlNodeType::ntElement)
                nomes << f->LocalName();
        // Every child, and only they, typed as a string.
        EXPECT_EQ(xml.count(u" xsi:type=\"xsd:string\">"_s), nomes.size());
        EXPECT_EQ(nomes.first(), k.homologacao ? u"prf"_s : u"usuario"_s);
        // The two environments differ by the user and pass elements alone, hence 154 with the
        // login and 152 without it.
        EXPECT_EQ(nomes.size(), k.homologacao ? 152 : 154);
        // removeDuplicates returns how many names it removed, so 0 means that none was repeated.
        // It changes the list, which is why the checks of its first name and size come earlier.
        EXPECT_EQ(nomes.removeDuplicates(), 0) << "every slot has its own name";
        // Looks slots up by name only, so the rows do not depend on the position of an element.
        for (const auto &[elemento, texto] : k.esperado) {
            const vx::dfe::TVIVoXmlNode *e = doc.Root()->Childrens().FindAnyNs(elemento);
            ASSERT_NE(e, nullptr) << elemento.toStdString();
            EXPECT_EQ(e->Content(), texto) << elemento.toStdString();
        }
        for (const QString &elemento : k.ausentes)
            EXPECT_EQ(doc.Root()->Childrens().FindAnyNs(elemento), nullptr) << elemento.toStdString();
        // The seven digits of 3106200 exceed the length accepted for the slot. The writer still
        // puts the code in and returns true, and reports the excess through the alerts, so a
        // caller that ignores them would not notice.
        if (QString(k.nome) == u"cidade de incidência diferente"_s)
            EXPECT_TRUE(alertas.contains(u"loc"_s) && alertas.contains(u"Tamanho maior"_s)) << alertas.toStdString();
    }
}

// The rows put the misleading word inside the content: an RPS whose customer and text mention Nfe,
// and a note whose customer and text mention RPS. Only the root, EnvNfe or item, may decide.
TEST(ProvedorWebFisco, TheDocumentKindComesFromTheRootNotFromAWordInside)
{
    Cidade c;
    struct Caso
    {
        const char *nome;
        QString xml;
        TtpXML tipo;
        QString numeroRps, numeroNota, tomador;
    } casos[] = {
        {"RPS com Nfe na descrição",
         u"<EnvNfe><ctr>12</ctr><cnpjn>Nfe Servicos</cnpjn><item1>14.01</item1><txt>Nfe;RPS</txt></EnvNfe>"_s,
         TtpXML::txmlRPS, u"12"_s, {}, u"Nfe Servicos"_s},
        {"nota com RPS na descrição",
         u"<item><nfenumero>900</nfenumero><nfenumerorps>12</nfenumerorps><destinatariorsocial>RPS Ltda</destinatariorsocial>"
         u"<nfedescricaoservicos>RPS</nfedescricaoservicos></item>"_s,
         TtpXML::txmlNFSe, u"12"_s, u"900"_s, u"RPS Ltda"_s},
        {"nota sem nenhuma das palavras", u"<item><nfenumero>901</nfenumero></item>"_s, TtpXML::txmlNFSe, {}, u"901"_s, {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        TNFSe lido;
        // Passes the kind that the reader is expected to report, so a wrong decision fails here
        // before any field is compared.
        ASSERT_TRUE(vx::test::LerComoTipo(*c.nfse.Provider(), k.xml, lido, k.tipo));
        EXPECT_EQ(lido.IdentificacaoRps.Numero, k.numeroRps);
        EXPECT_EQ(lido.Numero, k.numeroNota);
        // The row that has no customer leaves this text empty, and the comparison is skipped for
        // it.
        if (!k.tomador.isEmpty())
            EXPECT_EQ(lido.Tomador.RazaoSocial, k.tomador);
    }
}

TEST(ProvedorWebFisco, TheReturnedNoteIsReadWithItsInstalmentsLinesAndStatus)
{
    Cidade c;
    // Several elements are there for their edge cases: the link is escaped twice, the second
    // instalment has no date, the third is present but empty, and the service line has no
    // quantity.
    const QString xml =
        u"<item><okk>OK</okk><nfenumero>1234</nfenumero><nfedata>2026-12-30</nfedata><nfehora>14:05:09</nfehora>"
        u"<nfeautenticacao>AB12CD</nfeautenticacao><nfestatus>sim</nfestatus><nfecontrole>777</nfecontrole>"
        u"<nfenumerorps>31</nfenumerorps><nfelink>https://nfe.cidade/ver?a=1&amp;amp;b=2</nfelink>"
        u"<destinatariorsocial>Cliente</destinatariorsocial><destinatariocnpj>12345678909</destinatariocnpj>"
        u"<nfenumfatura1>1</nfenumfatura1><nfedatfatura1>10/01/2027</nfedatfatura1><nfevalfatura1>75.00</nfevalfatura1>"
        u"<nfenumfatura2>2</nfenumfatura2><nfevalfatura2>75.00</nfevalfatura2><nfenumfatura3></nfenumfatura3>"
        u"<nfevalor>150.00</nfevalor><nfevaliss>7.50</nfevaliss><nfevaldescincondicional>1.00</nfevaldescincondicional>"
        u"<nfevaldescoutros>2.00</nfevaldescoutros><nfevalpis>1.00</nfevalpis><nfevalcofins>2.00</nfevalcofins>"
        u"<nfevalinss>3.00</nfevalinss><nfevalirrf>4.00</nfevalirrf><nfevalcsll>5.00</nfevalcsll>"
        u"<nfeitemserv1>14.01</nfeitemserv1><nfealiqserv1>5.00</nfealiqserv1><nfevalserv1>150.00</nfevalserv1>"
        u"<nfedescricaoservicos>Linha 1;Linha 2</nfedescricaoservicos></item>"_s;
    TNFSe n;
    // Starts as the wrong kind on purpose, so the check below proves that LerXML sets it and did
    // not just leave the caller's value.
    TtpXML tipo = TtpXML::txmlRPS;
    QString tratado;
    ASSERT_TRUE(c.nfse.Provider()->LerXML(xml, n, tipo, tratado));
    EXPECT_EQ(tipo, TtpXML::txmlNFSe);
    EXPECT_EQ(n.Numero, u"1234"_s);
    // The date and the time come in two separate elements and must be joined into one value.
    EXPECT_EQ(n.DataEmissao, QDateTime(QDate(2026, 12, 30), QTime(14, 5, 9)));
    EXPECT_EQ(n.CodigoVerificacao, u"AB12CD"_s);
    EXPECT_EQ(n.SituacaoNfse, TStatusNFSe::snCancelado) << "\"sim\" in any case";
    EXPECT_EQ(n.InfID.ID, u"777"_s);
    // Parsing the XML undoes one level of escaping and leaves an entity in the address. The reader
    // must undo the second level too, or the link would not open with its parameters.
    EXPECT_EQ(n.Link, u"https://nfe.cidade/ver?a=1&b=2"_s);
    // The third instalment has an empty number and no amount, so it must not be added to the list.
    ASSERT_EQ(n.CondicaoPagamento.Parcelas.Count(), 2);
    EXPECT_EQ(n.CondicaoPagamento.Parcelas.Items(0).DataVencimento.date(), QDate(2027, 1, 10));
    EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse, *Decimal::parse(u"150"));
    // The sum of the five federal amounts in the reply: 1 for PIS, 2 for COFINS, 3 for INSS, 4 for
    // IRRF and 5 for CSLL give 15.
    EXPECT_EQ(n.Servico.Valores.RetencoesFederais, *Decimal::parse(u"15"));
    // The value of 150 less the discounts of 1 and 2 gives 147. The federal withholdings do not
    // enter this total.
    EXPECT_EQ(n.Servico.Valores.ValorTotalNotaFiscal, *Decimal::parse(u"147"));
    ASSERT_EQ(n.Servico.ItemServico.Count(), 1);
    // The reply has no quantity, so a line is read as one unit and its total equals its value of
    // 150.
    EXPECT_EQ(n.Servico.ItemServico.Items(0).Quantidade, *Decimal::parse(u"1"));
    EXPECT_EQ(n.Servico.ItemServico.Items(0).ValorTotal, *Decimal::parse(u"150"));
    // The system sends the lines of the description in one text split by semicolons, and the
    // reader turns each semicolon into a line break.
    EXPECT_EQ(n.Servico.ItemServico.Items(0).Descricao, u"Linha 1\r\nLinha 2"_s);
}

TEST(ProvedorWebFisco, BadInputStopsBeforeAnythingIsSent)
{
    // Extends the shared refusal row with an optional change to the settings. The default lets the
    // rows that test only the request leave it out.
    struct Caso : teste::RecusaSemEnvio
    {
        std::function<void(TConfiguracoesNFSe &)> mudar = {};
    } casos[] = {
        {"consulta sem RPS", u"Operacao=consultar-rps\n"_s, u"X102"_s},
        {"consulta sem número", u"Operacao=consultar-numero\n"_s, u"X108"_s},
        {"cancelamento sem número", u"Operacao=cancelar\nMotivo=m\n"_s, u"X134"_s},
        {"cancelamento sem motivo", u"Operacao=cancelar\nNumero=9\n"_s, u"X110"_s},
        {"sem CNPJ", u"Operacao=consultar-rps\nNumeroRps=31\n"_s, u"X130"_s,
         [](TConfiguracoesNFSe &c) { c.Geral().Emitente.CNPJ.clear(); }},
        {"sem usuário", u"Operacao=consultar-numero\nNumero=9\n"_s, u"X119"_s,
         [](TConfiguracoesNFSe &c) { c.Geral().Emitente.WSUser.clear(); }},
        {"sem senha", u"Operacao=cancelar\nNumero=9\nMotivo=m\n"_s, u"X120"_s,
         [](TConfiguracoesNFSe &c) { c.Geral().Emitente.setWSSenha({}); }},
        {"sem CNPJ da prefeitura", u"Operacao=cancelar\nNumeroRps=4\nMotivo=m\n"_s, u"X133"_s,
         [](TConfiguracoesNFSe &c) { c.Geral().CNPJPrefeitura.clear(); }},
    };
    // The helper receives the rows, a way to build the city for a row and the function that runs
    // the operation, so the same executar serves the refusals and the real runs.
    teste::EsperarRecusasSemEnvio(
        casos,
        [](const Caso &k) {
            auto c = std::make_unique<Cidade>();
            // Rows without a change hold an empty function, and calling one would throw, so it is
            // tested first.
            if (k.mudar)
                k.mudar(c->nfse.Configuracoes());
            return c;
        },
        executar);
    // No address for the operation in the environment: nothing is sent.
    Cidade semEndereco(u"WebFisco"_s, {}, true);
    // This city is in homologation, where only emission has an address. The cancellation itself is
    // complete, with a number and a reason, so the address is the only thing left to refuse it.
    const auto &r = executar(semEndereco, vx::IniFile::fromText(u"[Caso]\nOperacao=cancelar\nNumero=9\nMotivo=m\n"_s));
    EXPECT_FALSE(r.Sucesso);
    ASSERT_FALSE(r.Erros.isEmpty());
    EXPECT_TRUE(r.Erros.first().Descricao.contains(u"Não informado a URL de Homologação"_s)) << r.Erros.first().Descricao.toStdString();
    EXPECT_EQ(semEndereco.quantos(), 0);
}

// Runs the four operations against the eight faults, 32 runs in all, and expects failure from
// each, including the replies that arrive with status 200.
TEST(ProvedorWebFisco, ReplyFaultsNeverReadAsSuccess)
{
    // The last row differs from the others: the reply is well formed and its okk element holds the
    // system's own message instead of OK. Its expected code is empty, whereas the faults of
    // transport and structure give X999.
    const vx::test::FalhaComCodigo casos[] = {
        {"vazia", vx::test::StandInResponse::text(200, ""), u"X999"_s},
        {"não é XML", vx::test::StandInResponse::text(200, "Unauthorized"), u"X999"_s},
        {"HTTP 401", vx::test::StandInResponse::text(401, "Unauthorized"), u"X999"_s},
        {"HTTP 500", vx::test::StandInResponse::text(500, "Internal Server Error"), u"X999"_s},
        {"derrubada", vx::test::StandInResponse{.dropConnection = true}, u"X999"_s},
        {"sem return/item", vx::test::StandInResponse::bytes("text/xml", respostaSoap({}).replace("<return", "<outro").replace("</return>", "</outro>")), u"X999"_s},
        {"item sem okk", vx::test::StandInResponse::bytes("text/xml", respostaSoap("<item><nada/></item>")), u"X999"_s},
        {"okk com erro", vx::test::StandInResponse::bytes("text/xml", respostaSoap("<item><okk>Senha invalida</okk></item>")), u""_s},
    };
    const QString operacoes[] = {
        u"Operacao=emitir\n"_s,
        u"Operacao=consultar-rps\nNumeroRps=31\n"_s,
        u"Operacao=consultar-numero\nNumero=9\n"_s,
        u"Operacao=cancelar\nNumero=9\nMotivo=m\n"_s,
    };
    for (const QString &operacao : operacoes)
        for (const vx::test::FalhaComCodigo &k : casos) {
            SCOPED_TRACE(operacao.toStdString() + k.nome);
            // A new city for each run, so the request count passed to the check below belongs to
            // that run alone.
            Cidade c;
            c.resposta = k.resposta;
            const TNFSeWebserviceResponse &r = executar(c, vx::IniFile::fromText(u"[Caso]\n"_s + operacao));
            teste::EsperarFalhaDaResposta(r, k.codigo, c.quantos());
        }
}

// The login has to reach the system but must not remain in files, in the response's copies or in
// the notes. The test checks the wire first, so that a missing login is not mistaken for a masked
// one.
TEST(ProvedorWebFisco, SavedFilesAndTheKeptRpsMaskTheLogin)
{
    const QString operacoes[] = {u"Operacao=emitir\n"_s, u"Operacao=consultar-rps\nNumeroRps=31\n"_s,
                                 u"Operacao=cancelar\nNumero=9\nMotivo=m\n"_s};
    for (const QString &operacao : operacoes) {
        SCOPED_TRACE(operacao.toStdString());
        Cidade c;
        // Two separate switches control what is saved, and both are turned on to get as many kinds
        // of file as possible.
        c.nfse.Configuracoes().Geral().Salvar = true;
        c.nfse.Configuracoes().Arquivos().Salvar = true;
        // A refusal is enough here, because the files and copies under test are expected whether
        // or not the system accepts the request.
        c.resposta = vx::test::StandInResponse::bytes("text/xml", respostaSoap("<item><okk>Recusado</okk></item>"));
        const TNFSeWebserviceResponse &r = executar(c, vx::IniFile::fromText(u"[Caso]\n"_s + operacao));
        ASSERT_EQ(c.quantos(), 1);
        // The wire carries the login, as the system demands.
        EXPECT_TRUE(c.pedidos.first().body.contains(">" + kUsuario.toUtf8() + "<"));
        EXPECT_TRUE(c.pedidos.first().body.contains(">Se&amp;r&lt;1<"));
        int arquivos = 0;
        QDirIterator it(c.salvos.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QByteArray conteudo = vx::test::readFile(it.next());
            ++arquivos;
            // The password is searched in its plain and its escaped form, because a file that
            // holds XML would contain only the second.
            for (const QByteArray &segredo : {kUsuario.toUtf8(), kSenha.toUtf8(), QByteArray("Se&amp;r&lt;1")})
                EXPECT_FALSE(conteudo.contains(segredo)) << it.filePath().toStdString();
        }
        // Guards the loop above: with no files it would check nothing and still pass.
        EXPECT_GT(arquivos, 0);
        for (const QString &texto : {r.ArquivoEnvio, r.EnvelopeEnvio})
            EXPECT_FALSE(texto.contains(kUsuario)) << texto.toStdString();
        // The notes keep their own RPS text, apart from the request, so it has to be checked
        // separately. The list may be empty after a cancellation, and the loop then does nothing.
        for (int i = 0; i < c.nfse.NotasFiscais().Count(); ++i)
            EXPECT_FALSE(c.nfse.NotasFiscais().Items(i).XmlRps.contains(kUsuario));
    }
}

// Sends the same operation through WebFisco and through each member, then requires identical
// bodies and actions that differ only in their base.
TEST(ProvedorWebFisco, EveryMemberSendsTheSameMessagesOnItsOwnSoapActionBase)
{
    struct Caso
    {
        // The extra line tries to set the base of the action. Sam must ignore it. PriMax must
        // follow it, but in production only, and falls back to its built-in base in homologation
        // or when the line is absent.
        QString provedor, extra;
        bool homologacao;
        QString base; // empty: the built-in one of the member, which differs from WebFisco's
    } casos[] = {
        {u"Facundo"_s, {}, false, {}},
        {u"FGMaiss"_s, {}, false, {}},
        {u"Sam"_s, u"ProSoapAction=https://ignorado/\n"_s, false, {}},
        {u"PriMax"_s, u"ProSoapAction=https://primax.cidade/ws/\n"_s, false, u"https://primax.cidade/ws/"_s},
        {u"PriMax"_s, u"ProSoapAction=https://primax.cidade/ws/\n"_s, true, {}},
        {u"PriMax"_s, {}, false, {}},
    };
    const QString operacoes[] = {u"Operacao=emitir\nParcelas=2\n"_s, u"Operacao=consultar-rps\nNumeroRps=31\n"_s,
                                 u"Operacao=cancelar\nNumeroRps=31\nNumero=9\nMotivo=m\n"_s};
    for (const QString &operacao : operacoes) {
        const vx::IniFile caso = vx::IniFile::fromText(u"[Caso]\n"_s + operacao);
        for (const Caso &k : casos) {
            // The test city gives homologation the address only.
            if (k.homologacao && !operacao.startsWith(u"Operacao=emitir"_s))
                continue;
            SCOPED_TRACE(k.provedor.toStdString() + " " + k.extra.toStdString() + operacao.toStdString());
            // One city at a time: each keeps its secrets under its own home.
            auto enviar = [&](const QString &provedor, const QString &extra) {
                // The city lives only inside this lambda, so the second one is created after the
                // first is gone.
                Cidade c(provedor, extra, k.homologacao);
                c.resposta = vx::test::StandInResponse::bytes("text/xml", respostaSoap("<item><okk>OK</okk></item>"));
                const auto &r = executar(c, caso);
                // Cannot be a fatal assertion, since that returns without a value and this lambda
                // returns a pair. An unexpected count yields an empty pair, which the caller's
                // assertion then catches.
                EXPECT_EQ(c.quantos(), 1) << (r.Erros.isEmpty() ? std::string() : r.Erros.first().Descricao.toStdString());
                return c.quantos() == 1 ? std::pair{c.pedidos.first().body,
                                                    QString::fromUtf8(c.pedidos.first().header("SOAPAction")).remove(u'"')}
                                        : std::pair<QByteArray, QString>{};
            };
            // Sent again for each row, in the same environment as the member, so the comparison
            // does not mix production with homologation.
            const auto [corpoReferencia, acaoReferencia] = enviar(u"WebFisco"_s, {});
            const auto [corpo, acao] = enviar(k.provedor, k.extra);
            ASSERT_FALSE(corpo.isEmpty());
            // The bodies must match byte for byte. Any difference between the systems belongs in
            // the action or the address.
            EXPECT_EQ(corpo, corpoReferencia);
            // The marker is 16 characters long, so this keeps what follows it, which is the part
            // of the action that names the operation. That part must be the same for all members.
            const QString caminho = acaoReferencia.mid(acaoReferencia.indexOf(u"/issqn/wservice/"_s) + 16);
            EXPECT_TRUE(acao.endsWith(caminho)) << acao.toStdString();
            EXPECT_NE(acao, acaoReferencia);
            if (!k.base.isEmpty())
                EXPECT_EQ(acao, k.base + caminho);
            else
                EXPECT_TRUE(acao.contains(u"/issqn/wservice/"_s)) << acao.toStdString();
            // FGMaiss writes the port in its action even though 443 is the default for https. The
            // action is compared as text, so the port must not be normalised away.
            if (k.provedor == u"FGMaiss"_s)
                EXPECT_TRUE(acao.contains(u":443/"_s)) << acao.toStdString();
        }
    }
}

// The general test for the folder cases: it serves the stored reply, runs the operation and
// compares the response, the notes and the request with what the folder says.
TEST_P(CasosWebFisco, RunsAgainstTheStandIn)
{
    const QString pasta = kRaiz + u"/"_s + GetParam();
    const vx::IniFile caso = vx::test::CasoDaPasta(pasta);
    const QString esperado = u"Esperado"_s;
    // A case runs in production unless it sets Homologacao to 1.
    Cidade c(u"WebFisco"_s, {}, caso.value(u"Caso"_s, u"Homologacao"_s) == u"1"_s);
    c.resposta = vx::test::StandInResponse::bytes("text/xml; charset=utf-8", vx::test::readFile(pasta + u"/resposta.xml"_s));
    const TNFSeWebserviceResponse &r = executar(c, caso);
    vx::test::ConferirSucessoEErros(r, caso);
    // The description is compared only when the case gives one, so a case may state that an
    // operation fails without fixing the wording.
    if (caso.contains(esperado, u"Descricao"_s)) {
        ASSERT_FALSE(r.Erros.isEmpty());
        EXPECT_EQ(r.Erros.first().Descricao, caso.value(esperado, u"Descricao"_s));
    }
    vx::test::ConferirValoresDoCaso(caso, {{u"Situacao"_s, r.Situacao}, {u"NumeroRps"_s, r.NumeroRps},
                                           {u"NumeroNota"_s, r.NumeroNota}, {u"CodigoVerificacao"_s, r.CodigoVerificacao},
                                           {u"DescSituacao"_s, r.DescSituacao}, {u"Link"_s, r.Link}});
    // The operation returns a reference to the common base. The pointer cast gives null for
    // anything but a cancellation, and the block is then skipped.
    if (const auto *canc = dynamic_cast<const TNFSeCancelaNFSeResponse *>(&r); canc && caso.contains(esperado, u"Cancelada"_s)) {
        EXPECT_EQ(canc->RetCancelamento.Sucesso, caso.value(esperado, u"Cancelada"_s));
        EXPECT_EQ(canc->RetCancelamento.Link, caso.value(esperado, u"LinkCancelamento"_s));
    }
    vx::test::ConferirNotasDoCaso(caso, c.nfse, vx::test::RpsENotaLida);
    // Has to stop the test when nothing was sent, as the next line copies the first request.
    ASSERT_EQ(c.quantos(), 1);
    const vx::test::StandInRequest pedido = c.pedidos.first();
    EXPECT_EQ(pedido.method, QByteArray("POST"));
    // The path shows that the operation used its own configured address, such as /cancela for a
    // cancellation in production.
    EXPECT_EQ(QString::fromUtf8(pedido.path), caso.value(esperado, u"Caminho"_s));
    EXPECT_TRUE(pedido.header("Content-Type").startsWith("text/xml")) << pedido.header("Content-Type").toStdString();
    EXPECT_EQ(QString::fromUtf8(pedido.header("SOAPAction")).remove(u'"'), caso.value(esperado, u"SOAPAction"_s));
    vx::test::writeArtifact(u"nfse/webfisco"_s, GetParam() + u"-pedido.xml"_s, pedido.body);
    EXPECT_EQ(teste::Xmllint(pedido.body), QString());
    // The stored request holds asterisks in place of the login and ends with a newline, so both
    // are applied to the body before the comparison.
    vx::test::compareWithGolden(pasta + u"/pedido.xml"_s, mascarado(pedido.body) + "\n");
}

// The cases are found by listing the folders, so a new folder becomes a test without a change
// here.
INSTANTIATE_TEST_SUITE_P(WebFisco, CasosWebFisco, ::testing::ValuesIn(vx::test::PastasDosCasos(kRaiz)),
                         vx::test::NomeDoTesteDoCaso());
