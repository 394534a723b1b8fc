// Governa: the "tcInfRps" field table of layouts 1.00 and 1.01, the
// computed values of a read RPS, and every operation against a stand-in city
// on 127.0.0.1 from the case folders of tests/fiscal/nfse/providers/data/governa/<case>/
// (the reply there is the inner document; the stand-in escapes it into the
// operation's result).
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/providers/Governa/ProvedorGoverna.h"
#include "tests/fiscal/nfse/providers/CamposLidos.h"
#include "tests/fiscal/nfse/providers/CidadePropriaDeTeste.h"
#include "tests/fiscal/nfse/providers/OperacoesDoCaso.h"
#include "tests/support/GoldenFolder.h"

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace Qt::StringLiterals;

namespace {

struct Cidade : teste::CidadePropria
{
    // The second argument becomes the city's Params line. Its VersaoImpressao:5 is what the RPS
    // shows as tsVrsImp. The function below captures params by reference, so it must not be called
    // after this constructor has ended.
    explicit Cidade(TVersaoNFSe versao = TVersaoNFSe::ve101, const QString &params = u"VersaoArquivo:4|VersaoImpressao:5"_s)
        : CidadePropria(
              [&](const QString &base) {
                  // The two-argument arg() fills both markers in one pass: %1 is the address, used
                  // for production and homologation alike, and %2 is the parameters, although %2
                  // comes first in the text.
                  return u"[9990009]\nNome=Cidade Governa\nUF=MG\nProvedor=Governa\nParams=%2\nProRecepcionar=%1/governa\nHomRecepcionar=%1/governa\n"_s
                      .arg(base, params);
              },
              9990009, false)
    {
        // The base class has already been built at this point; the version, the municipal
        // registration and the access key are then set on its configuration.
        nfse.Configuracoes().Geral().Versao = versao;
        nfse.Configuracoes().Geral().Emitente.InscMun = u"54.321-0"_s;
        nfse.Configuracoes().Geral().Emitente.setWSChaveAcesso(u"CHAVE-GOV-1"_s);
    }
    // Adds a note to the component's list and returns a reference for the tests to change. The
    // service's own city and state are left unset, which one of the writer's cases relies on.
    TNFSe &nota(const QString &numero)
    {
        TNFSe &n = nfse.NotasFiscais().New().NFSe();
        n.IdentificacaoRps.Numero = numero;
        n.CodigoVerificacao = u"AB12"_s;
        n.DataEmissao = QDateTime(QDate(2026, 12, 30), QTime(8, 0));
        // The accrual month is a field of its own. The first of December 2026 is written as month
        // 12 and year 2026, apart from the issue date of the 30th.
        n.Competencia = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
        n.Tomador.IdentificacaoTomador.CpfCnpj = u"12345678909"_s;
        n.Tomador.IdentificacaoTomador.InscricaoEstadual = u"ISENTO"_s;
        n.Tomador.IdentificacaoTomador.InscricaoMunicipal = u"778"_s;
        n.Tomador.Contato.Telefone = u"3133334444"_s;
        n.Tomador.Contato.Email = u"cliente@exemplo.com.br"_s;
        n.Tomador.RazaoSocial = u"Cliente & Filhos"_s;
        n.Tomador.Endereco.Endereco = u"Rua das Flores"_s;
        n.Tomador.Endereco.Bairro = u"Centro"_s;
        n.Tomador.Endereco.xMunicipio = u"Ouro Preto"_s;
        n.Tomador.Endereco.UF = u"MG"_s;
        n.Tomador.Endereco.CEP = u"35400000"_s;
        n.Tomador.Endereco.CodigoMunicipio = u"3146107"_s;
        n.Servico.CodigoTributacaoMunicipio = u"010701"_s;
        n.Servico.Valores.Aliquota = *Decimal::parse(u"2");
        // Having a receipt regime selects one of the two forms of the tax fields; a writer's case
        // resets it to regNenhum to get the other.
        n.RegRec = TRegRec::regMovimento;
        n.FrmRec = TFrmRec::frmNormal;
        n.TipoRecolhimento = u"A"_s;
        n.OutrasInformacoes = u"Obs"_s;
        // Two lines without a quantity, worth 100 and 50, from which the expected total of 150
        // follows. The first element spells out std::pair so that the braces of the second can
        // take its type. The accents are deliberate: "Peças" is expected back as "Pecas".
        for (auto [d, v] : {std::pair{u"Manutenção"_s, u"100.00"_s}, {u"Peças"_s, u"50.00"_s}}) {
            auto &i = n.Servico.ItemServico.New();
            i.Descricao = d;
            i.ValorUnitario = *Decimal::parse(v);
        }
        return n;
    }
};

// The reply as the .NET service sends it: the document as the result's text.
QByteArray soap(const QString &operacao, const QByteArray &documento)
{
    // The ampersand has to be escaped first. Done last, it would also hit the entities just made,
    // turning "<" into "&amp;lt;", and the reader would get text instead of a document.
    QByteArray escapado = documento;
    escapado.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;");
    const QByteArray op = operacao.toUtf8();
    // Both wrapper elements take their names from the operation, giving for example XResponse
    // around XResult for an operation X. An empty document produces an empty result element, which
    // the failure cases use.
    return "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><" + op +
           "Response xmlns=\"http://tempuri.org/\"><" + op + "Result>" + escapado + "</" + op + "Result></" + op +
           "Response></soap:Body></soap:Envelope>";
}

// Gets the inner document out of a request: the first child of Body is taken as the operation,
// whatever its name, and pArquivoXML below it holds the document as text. A missing level gives an
// empty string instead of a crash, and the comparison with the golden file then fails.
QString mensagemDo(const QByteArray &corpo)
{
    vx::dfe::TVIVoXmlDocument doc;
    doc.LoadFromXml(QString::fromUtf8(corpo));
    const vx::dfe::TVIVoXmlNode *body = doc.Root() ? doc.Root()->Childrens().FindAnyNs(u"Body"_s) : nullptr;
    const vx::dfe::TVIVoXmlNode *op = body && body->Childrens().Count() > 0 ? body->Childrens().Items(0) : nullptr;
    const vx::dfe::TVIVoXmlNode *p = op ? op->Childrens().FindAnyNs(u"pArquivoXML"_s) : nullptr;
    return p ? p->Content() : QString();
}

// Runs the operation that a case names under Operacao. The case folders, the refusals and the
// failure cases all go through here, so an operation is added in this one table. It returns a
// reference to a response, so the caller must keep the city alive while reading it.
const TNFSeWebserviceResponse &executar(Cidade &c, const vx::IniFile &caso)
{
    using vx::test::ValoresDoCaso;
    return vx::test::ExecutarOperacaoDoCaso<Cidade>(
        c, caso,
        {vx::test::EmitirNotasDoCaso<Cidade>(u"emitir", 41, u"5"_s, TmodoEnvio::meLoteAssincrono),
         {u"consultar-rps", vx::test::ConsultarRpsComCodigoDoCaso<Cidade>},
         {u"cancelar", [](Cidade &c, const ValoresDoCaso &v) -> const TNFSeWebserviceResponse & {
              // These three values are what the provider demands for a cancellation. A case that
              // leaves one out must end in that field's own error: X108 for the number, X117 for
              // the code, X110 for the reason.
              TInfCancelamento p;
              p.NumeroNFSe = v(u"Numero");
              p.CodVerificacao = v(u"Codigo");
              p.MotCancelamento = v(u"Motivo");
              return vx::test::CancelarComPedido(c, p);
          }}});
}

// Has no trailing slash, so the one before a case's name is added where the path is built. The
// same root is searched for the list of cases.
const QString kRaiz = QStringLiteral(VX_NFSE_PROVIDERS_DATA) + u"/governa"_s;

// The parameter is the name of a case folder. The class holds no city, because the version and the
// parameters of the city are known only once the case has been read.
class CasosGoverna : public ::testing::TestWithParam<QString>
{};

} // namespace

// Writes a full note, checks the text where the two layouts differ, then reads it back. The
// reading has to return the fields and also work out totals that the test never set on the note.
TEST(ProvedorGoverna, TheRpsRoundTripsThroughItsFieldTableInBothVersions)
{
    for (TVersaoNFSe versao : {TVersaoNFSe::ve100, TVersaoNFSe::ve101}) {
        SCOPED_TRACE(int(versao));
        Cidade c(versao);
        ASSERT_NE(dynamic_cast<TVIVoNFSeProviderGoverna *>(c.nfse.Provider()), nullptr);
        TNFSe &n = c.nota(u"41"_s);
        // Withheld at source, so the ISS must appear as withheld tax and reduce the net value
        // checked at the end.
        n.FrmRec = TFrmRec::frmRetidoNaFonte;
        n.Servico.Valores.ValorPis = *Decimal::parse(u"1.5");
        n.Servico.Valores.ValorCofins = *Decimal::parse(u"2");
        n.Servico.Valores.ValorDeducoes = *Decimal::parse(u"3");
        n.Servico.Valores.ValorRepasse = *Decimal::parse(u"4");
        // The angle brackets must be escaped on writing and restored on reading.
        n.Servico.Valores.DescricaoOutrasRetencoes = u"Outras <x>"_s;
        // Set apart from the customer's MG and 3146107, so the values read back cannot have been
        // taken from the customer's address.
        n.Servico.UFPrestacao = u"SP"_s;
        n.Servico.CodigoMunicipio = u"3550308"_s;
        QString xml, alertas;
        // Called directly on the provider, so nothing is sent in this test.
        ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
        vx::test::writeArtifact(u"nfse/governa"_s, u"rps-%1.xml"_s.arg(int(versao)), xml.toUtf8());
        // The checker returns its complaints, so an empty string is the passing result.
        EXPECT_EQ(teste::Xmllint(xml.toUtf8()), QString()) << xml.toStdString();
        EXPECT_TRUE(xml.contains(u"<tsVrsImp>5</tsVrsImp>"_s));
        // Amounts carry a decimal comma and two places, so 1.5 becomes 1,50.
        EXPECT_TRUE(xml.contains(u"<tsVlrPIS>1,50</tsVlrPIS>"_s)) << xml.toStdString();
        // The layouts differ in names and in order: 1.01 writes month, year and then the issue
        // date, while 1.00 writes the issue date, year and month under other names. Searching for
        // one unbroken piece of text checks both.
        const QString ordem = versao == TVersaoNFSe::ve101
                                  ? u"<tsMesCmp>12</tsMesCmp><tsAnoCmp>2026</tsAnoCmp><tsDatEmsRps>20261230</tsDatEmsRps>"_s
                                  : u"<tsDatEmsRps>20261230</tsDatEmsRps><tsAnoCpt>2026</tsAnoCpt><tsMesCpt>12</tsMesCpt>"_s;
        EXPECT_TRUE(xml.contains(ordem)) << xml.toStdString();
        TNFSe lido;
        ASSERT_TRUE(vx::test::LerRpsDeVolta(*c.nfse.Provider(), xml, lido));
        EXPECT_EQ(lido.IdentificacaoRps.Numero, u"41"_s);
        EXPECT_EQ(lido.CodigoVerificacao, n.CodigoVerificacao);
        // Only the day is compared. The RPS holds 20261230, so the time of 08:00 cannot come back.
        EXPECT_EQ(lido.DataEmissao.date(), n.DataEmissao.date());
        EXPECT_EQ(lido.Tomador.IdentificacaoTomador, n.Tomador.IdentificacaoTomador);
        EXPECT_EQ(lido.Tomador.RazaoSocial, n.Tomador.RazaoSocial);
        EXPECT_EQ(lido.Tomador.Endereco.Endereco, n.Tomador.Endereco.Endereco);
        EXPECT_EQ(lido.Tomador.Endereco.Bairro, n.Tomador.Endereco.Bairro);
        EXPECT_EQ(lido.Tomador.Endereco.xMunicipio, n.Tomador.Endereco.xMunicipio);
        EXPECT_EQ(lido.Tomador.Endereco.UF, n.Tomador.Endereco.UF);
        EXPECT_EQ(lido.Tomador.Endereco.CEP, n.Tomador.Endereco.CEP);
        EXPECT_EQ(lido.Tomador.Contato.Email, n.Tomador.Contato.Email);
        EXPECT_EQ(lido.Servico.CodigoTributacaoMunicipio, n.Servico.CodigoTributacaoMunicipio);
        EXPECT_EQ(lido.Servico.UFPrestacao, u"SP"_s);
        EXPECT_EQ(lido.Servico.CodigoMunicipio, u"3550308"_s);
        EXPECT_EQ(lido.RegRec, n.RegRec);
        EXPECT_EQ(lido.FrmRec, n.FrmRec);
        EXPECT_EQ(lido.OutrasInformacoes, n.OutrasInformacoes);
        const TValores &v = lido.Servico.Valores;
        EXPECT_EQ(v.Aliquota, n.Servico.Valores.Aliquota);
        EXPECT_EQ(v.ValorPis, n.Servico.Valores.ValorPis);
        EXPECT_EQ(v.ValorCofins, n.Servico.Valores.ValorCofins);
        EXPECT_EQ(v.ValorDeducoes, n.Servico.Valores.ValorDeducoes);
        EXPECT_EQ(v.ValorRepasse, n.Servico.Valores.ValorRepasse);
        EXPECT_EQ(v.DescricaoOutrasRetencoes, n.Servico.Valores.DescricaoOutrasRetencoes);
        // Must hold before the second line is accessed.
        ASSERT_EQ(lido.Servico.ItemServico.Count(), 2);
        EXPECT_EQ(lido.Servico.ItemServico.Items(1).Descricao, u"Pecas"_s);
        // Two lines of 100,00 and 50,00 at 2,00 %, ISS withheld at source.
        EXPECT_EQ(v.ValorServicos, *Decimal::parse(u"150"));
        // The deduction of 3 does not lower the base, which stays at the full 150; 2 % of it gives
        // the ISS of 3.
        EXPECT_EQ(v.BaseCalculo, *Decimal::parse(u"150"));
        EXPECT_EQ(v.ValorIss, *Decimal::parse(u"3"));
        EXPECT_EQ(v.IssRetido, TnfseSituacaoTributaria::stRetencao);
        EXPECT_EQ(v.ValorIssRetido, *Decimal::parse(u"3"));
        // The sum of PIS 1.5 and COFINS 2.
        EXPECT_EQ(v.RetencoesFederais, *Decimal::parse(u"3.5"));
        // 150 less the withheld ISS of 3 and the federal 3.5 gives 143.5. The deduction of 3 and
        // the transfer of 4 play no part in it.
        EXPECT_EQ(v.ValorLiquidoNfse, *Decimal::parse(u"143.5"));
    }
}

// Each case makes one change to the standard note and looks for pieces of text that must or must
// not be in the RPS, and for warnings. Warnings do not stop the writing: GerarXml has to return
// true in each case, even with 21 lines.
TEST(ProvedorGoverna, TheWriterFollowsTheLayoutsRules)
{
    struct Caso
    {
        const char *nome;
        // The receipt regime decides which fields appear. With regNenhum the RPS has tsFrmTrb and
        // tsTipRec but no tsRegRec, tsEstServ, tsMunSvc or tsDatEmsRps. With a regime it has
        // tsRegRec and the place of service, which falls back to the customer's MG and 3146107
        // when the service names none.
        std::function<void(TNFSe &)> mudar;
        QStringList contem, naoContem, alertas;
    } casos[] = {
        {"vírgula decimal", [](TNFSe &n) { n.Servico.ItemServico.Items(0).ValorUnitario = *Decimal::parse(u"1234.5"); },
         {u"<tsVlrUnt>1234,50</tsVlrUnt>"_s, u"<tsPerAlq>2,00</tsPerAlq>"_s}, {}, {}},
        {"sem regime de recebimento", [](TNFSe &n) { n.RegRec = TRegRec::regNenhum; },
         {u"<tsFrmTrb>11</tsFrmTrb><tsTipRec>A</tsTipRec><tsVlrRep>"_s},
         {u"<tsRegRec"_s, u"<tsEstServ"_s, u"<tsMunSvc"_s, u"<tsDesOtrRtn"_s, u"<tsDatEmsRps"_s}, {}},
        {"com regime: local do serviço pelo tomador", [](TNFSe &) {},
         {u"<tsRegRec>"_s, u"<tsEstServ>MG</tsEstServ><tsMunSvc>3146107</tsMunSvc><tsDesOtrRtn></tsDesOtrRtn>"_s},
         {u"<tsFrmTrb"_s, u"<tsTipRec"_s}, {}},
        {"documento de 10 dígitos e nome de 4", [](TNFSe &n) {
             // Ten digits fit neither a CPF, which has 11, nor a CNPJ, which has 14. The warnings
             // are recognised by the field's name.
             n.Tomador.IdentificacaoTomador.CpfCnpj = u"1234567890"_s;
             n.Tomador.RazaoSocial = u"Joao"_s;
         },
         {}, {}, {u"tsNumDocTmd"_s, u"tsNomTmd"_s}},
        {"21 linhas", [](TNFSe &n) {
             // The standard note already has two lines, so the loop adds 19. The extra line is
             // still written, as item 21, along with the warning about the limit.
             while (n.Servico.ItemServico.Count() < 21) {
                 auto &i = n.Servico.ItemServico.New();
                 i.Descricao = u"Linha"_s;
                 i.ValorUnitario = *Decimal::parse(u"1");
             }
         },
         {u"<tsSeqItem>21</tsSeqItem>"_s}, {}, {u"Máximo 20"_s}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // A new city for each case, in the default layout 1.01, so no change carries over to the
        // next one.
        Cidade c;
        TNFSe &n = c.nota(u"41"_s);
        k.mudar(n);
        QString xml, alertas;
        ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
        vx::test::ConferirTrechosDaMensagem(xml, k.contem, k.naoContem);
        for (const QString &a : k.alertas)
            EXPECT_TRUE(alertas.contains(a)) << a.toStdString() << ": " << alertas.toStdString();
    }
}

// The returned note read back field by field: every element the layout
// names, its lines, and the link its remarks carry.
TEST(ProvedorGoverna, TheReturnedNoteIsReadWithItsLines)
{
    Cidade c;
    // A reply with different values in nearly all fields, so that a mix-up shows. Semicolons stand
    // for line breaks in the long texts, and the customer's name contains "tcRps" to mislead any
    // guess of the document's type based on a plain text search.
    const QString xml =
        u"<tcRetornoConsultaRPS><Nfse><NumNot>880</NumNot><CodVer>ZX9</CodVer><DtemiNfse>30/12/2026</DtemiNfse>"
        u"<TipRec>R</TipRec><Obs>Pago;veja https://governa.example/nota?880</Obs>"
        u"<NumRps>41</NumRps><RzSocialPr>Loja</RzSocialPr><CNPJPr>11222333000181</CNPJPr><IEPr>IEP</IEPr>"
        u"<CodCadBic>543210</CodCadBic><EndLogradouroPr>Rua A</EndLogradouroPr><EndNumeroPr>10</EndNumeroPr>"
        u"<EndBairroPr>Centro</EndBairroPr><EndComplPr>Loja 1</EndComplPr><EndCidadePr>Uberaba</EndCidadePr>"
        u"<EndCEPPr>38000000</EndCEPPr><EndUFPr>MG</EndUFPr><NomTmd>tcRps Cliente</NomTmd>"
        u"<NumDocTmd>12345678909</NumDocTmd><InscricaoEstadual>IE9</InscricaoEstadual><DesEndTmd>Rua B, 20</DesEndTmd>"
        u"<NomBaiTmd>Jardim</NomBaiTmd><NomCidTmd>Uberaba</NomCidTmd><CEPTmd>38000001</CEPTmd><CodEstTmd>MG</CodEstTmd>"
        u"<CodAti>9511800</CodAti><DesSvc>Linha 1;Linha 2</DesSvc><DescricaoServ>Conserto;geral</DescricaoServ>"
        u"<VlrUnt>150,00</VlrUnt><VlrPIS>1,00</VlrPIS><VlrCofins>0,50</VlrCofins><VlrINSS>2,00</VlrINSS><VlrIR>1,50</VlrIR>"
        u"<ItemNfse><DesSvc>A;a</DesSvc><QdeSvc>2,00</QdeSvc><VlrUnt>50,00</VlrUnt></ItemNfse>"
        u"<ItemNfse><DesSvc>B</DesSvc><QdeSvc>1,00</QdeSvc><VlrUnt>50,00</VlrUnt></ItemNfse></Nfse></tcRetornoConsultaRPS>"_s;
    TNFSe n;
    // Starts with the wrong type on purpose, so the check below passes only if LerXML sets it.
    TtpXML tipo = TtpXML::txmlRPS;
    QString tratado;
    ASSERT_TRUE(c.nfse.Provider()->LerXML(xml, n, tipo, tratado));
    EXPECT_EQ(tipo, TtpXML::txmlNFSe) << "\"tcRps\" in a name decides nothing";
    // Must hold before the two references below are taken.
    ASSERT_EQ(n.Servico.ItemServico.Count(), 2);
    const auto &a = n.Servico.ItemServico.Items(0);
    const auto &b = n.Servico.ItemServico.Items(1);
    // Joins an address into one string so that a single comparison covers it. Empty parts remain
    // visible as consecutive slashes: "Rua B, 20///Jardim" means that number and complement were
    // not split out of the street.
    auto endereco = [](const TEndereco &e) {
        return e.Endereco + u'/' + e.Numero + u'/' + e.Complemento + u'/' + e.Bairro + u'/' + e.xMunicipio + u'/' + e.UF +
               u'/' + e.CEP;
    };
    const TDadosPrestador &p = n.Prestador;
    const TDadosTomador &t = n.Tomador;
    // The names here must match those in the list of expected values, in the same order.
    const std::pair<const char *, QString> campos[] = {
        {"Numero", n.Numero},
        {"CodigoVerificacao", n.CodigoVerificacao},
        {"DataEmissao", n.DataEmissao.toString(Qt::ISODate)},
        {"Competencia", n.Competencia.toString(Qt::ISODate)},
        {"TipoRecolhimento", n.TipoRecolhimento},
        {"OutrasInformacoes", n.OutrasInformacoes},
        {"Rps", n.IdentificacaoRps.Numero},
        {"Prestador", p.RazaoSocial + u'/' + p.IdentificacaoPrestador.CpfCnpj + u'/' + p.IdentificacaoPrestador.InscricaoEstadual +
                          u'/' + p.IdentificacaoPrestador.InscricaoMunicipal},
        {"Prestador.Endereco", endereco(p.Endereco)},
        {"Tomador", t.RazaoSocial + u'/' + t.IdentificacaoTomador.CpfCnpj + u'/' + t.IdentificacaoTomador.InscricaoEstadual},
        {"Tomador.Endereco", endereco(t.Endereco)},
        {"Servico", n.Servico.CodigoCnae + u'/' + n.Servico.Discriminacao + u'/' + n.Servico.Descricao},
        {"Item1", a.Descricao},
        {"Item2", b.Descricao},
        {"Link", n.Link},
    };
    // Some values come from elsewhere in the reply: the accrual date repeats the issue date, since
    // the reply has none of its own, the provider's municipal registration comes from CodCadBic,
    // and the link is cut out of the remarks, which keep it too. Each semicolon turns into a
    // carriage return and line feed.
    const std::pair<const char *, QString> esperados[] = {
        {"Numero", u"880"_s},
        {"CodigoVerificacao", u"ZX9"_s},
        {"DataEmissao", u"2026-12-30T00:00:00"_s},
        {"Competencia", u"2026-12-30T00:00:00"_s},
        {"TipoRecolhimento", u"R"_s},
        {"OutrasInformacoes", u"Pago\r\nveja https://governa.example/nota?880"_s},
        {"Rps", u"41"_s},
        {"Prestador", u"Loja/11222333000181/IEP/543210"_s},
        {"Prestador.Endereco", u"Rua A/10/Loja 1/Centro/Uberaba/MG/38000000"_s},
        {"Tomador", u"tcRps Cliente/12345678909/IE9"_s},
        {"Tomador.Endereco", u"Rua B, 20///Jardim/Uberaba/MG/38000001"_s},
        {"Servico", u"9511800/Linha 1\r\nLinha 2/Conserto\r\ngeral"_s},
        {"Item1", u"A\r\na"_s},
        {"Item2", u"B"_s},
        {"Link", u"https://governa.example/nota?880"_s},
    };
    vx::test::ConferirCampos(campos, esperados);
    const TValores &v = n.Servico.Valores;
    // The withheld sum is 1 + 0.5 + 2 + 1.5 = 5, yet the net value stays at 150, unlike in the RPS
    // test, where retentions were subtracted. The first line is 2 times 50, so 100, and with the
    // second line's 50 it matches the note's 150.
    const std::pair<Decimal, const char16_t *> valores[] = {
        {v.ValorServicos, u"150"},     {v.ValorPis, u"1"},          {v.ValorCofins, u"0.5"},
        {v.ValorInss, u"2"},           {v.ValorIr, u"1.5"},         {v.RetencoesFederais, u"5"},
        {v.ValorTotalNotaFiscal, u"150"}, {v.ValorLiquidoNfse, u"150"}, {a.Quantidade, u"2"},
        {a.ValorUnitario, u"50"},      {a.ValorTotal, u"100"},      {b.ValorTotal, u"50"},
    };
    vx::test::ConferirValores(valores);
}

// Nothing may reach the city when a required value is missing.
TEST(ProvedorGoverna, BadInputStopsBeforeAnythingIsSent)
{
    // Each case leaves out exactly one value and keeps the others valid, so the code points to the
    // missing one. X117 stands for a missing verification code in both the query and the
    // cancellation.
    const teste::RecusaSemEnvio casos[] = {
        {"consulta sem RPS", u"Operacao=consultar-rps\nCodigo=AB12\n"_s, u"X102"_s},
        {"consulta sem código", u"Operacao=consultar-rps\nNumeroRps=41\n"_s, u"X117"_s},
        {"cancelamento sem número", u"Operacao=cancelar\nCodigo=AB12\nMotivo=m\n"_s, u"X108"_s},
        {"cancelamento sem código", u"Operacao=cancelar\nNumero=880\nMotivo=m\n"_s, u"X117"_s},
        {"cancelamento sem motivo", u"Operacao=cancelar\nNumero=880\nCodigo=AB12\n"_s, u"X110"_s},
    };
    // The factory builds a new city for each case, so the requests counted belong to that case
    // alone.
    teste::EsperarRecusasSemEnvio(casos, [](const teste::RecusaSemEnvio &) { return std::make_unique<Cidade>(); }, executar);
}

TEST(ProvedorGoverna, ReplyFaultsNeverReadAsSuccess)
{
    // The prepared replies must be wrapped under the name of the operation that the request below
    // triggers, or they would fail for another reason than the one tested.
    const QString cancelamento = u"RecepcionarLoteNotasCanceladas"_s;
    // The codes tell the stages apart. No usable reply or no XML gives X999, an empty result X201,
    // and a readable document without a note X203. When the city itself refuses, its own flag "E"
    // becomes the error code.
    const vx::test::FalhaComCodigo casos[] = {
        {"vazia", vx::test::StandInResponse::text(200, ""), u"X999"_s},
        {"não é XML", vx::test::StandInResponse::text(200, "Unauthorized"), u"X999"_s},
        {"HTTP 500", vx::test::StandInResponse::text(500, "Internal Server Error"), u"X999"_s},
        {"derrubada", vx::test::StandInResponse{.dropConnection = true}, u"X999"_s},
        {"resultado vazio", vx::test::StandInResponse::bytes("text/xml", soap(cancelamento, "")), u"X201"_s},
        {"resultado sem XML", vx::test::StandInResponse::bytes("text/xml", soap(cancelamento, "Unauthorized")), u"X999"_s},
        {"sem nota", vx::test::StandInResponse::bytes("text/xml", soap(cancelamento, "<tcRetornoLoteCancelamento/>")), u"X203"_s},
        {"validação recusada",
         vx::test::StandInResponse::bytes("text/xml", soap(cancelamento, "<tcRetornoLoteCancelamento><tcValidaLoteCancelamento>"
                                                                         "<tsFlgEtt>E</tsFlgEtt><tsDesOco>Chave inválida</tsDesOco>"
                                                                         "</tcValidaLoteCancelamento></tcRetornoLoteCancelamento>")),
         u"E"_s},
    };
    for (const vx::test::FalhaComCodigo &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c;
        // Has to be set before the operation runs, since the request is answered during that call.
        c.resposta = k.resposta;
        // The same complete cancellation each time, so it passes the input checks and the failure
        // can come only from the reply.
        const TNFSeWebserviceResponse &r =
            executar(c, vx::IniFile::fromText(u"[Caso]\nOperacao=cancelar\nNumero=880\nCodigo=AB12\nMotivo=m\n"_s));
        // Receives the number of requests along with the response, since here, unlike in the
        // refusals, the request does go out.
        teste::EsperarFalhaDaResposta(r, k.codigo, c.quantos());
    }
}

// Runs one case folder from end to end: caso sets up the city and names the operation,
// resposta.xml is what the city answers, and pedido.xml is the message it must have received.
TEST_P(CasosGoverna, RunsAgainstTheStandIn)
{
    const QString pasta = kRaiz + u"/"_s + GetParam();
    const vx::IniFile caso = vx::test::CasoDaPasta(pasta);
    const QString esperado = u"Esperado"_s;
    // Only the text "1.00" selects the older layout; any other value, or none, gives 1.01. The
    // fallback for Params repeats the constructor's default and should be changed together with
    // it.
    Cidade c(caso.value(u"Caso"_s, u"Versao"_s) == u"1.00"_s ? TVersaoNFSe::ve100 : TVersaoNFSe::ve101,
             caso.value(u"Caso"_s, u"Params"_s, u"VersaoArquivo:4|VersaoImpressao:5"_s));
    // The last part of the SOAPAction, after the final slash, is the operation's name. The reply
    // is built from it, so the case states the name once.
    const QString operacao = caso.value(esperado, u"SOAPAction"_s).section(u'/', -1);
    // The file's surrounding white space is trimmed so that it does not end up inside the escaped
    // result.
    c.resposta = vx::test::StandInResponse::bytes("text/xml; charset=utf-8",
                                                  soap(operacao, vx::test::readFile(pasta + u"/resposta.xml"_s).trimmed()));
    const TNFSeWebserviceResponse &r = executar(c, caso);
    vx::test::ConferirSucessoEErros(r, caso);
    // Hands over all values a case may want to check, each under the key that the case uses for
    // it.
    vx::test::ConferirValoresDoCaso(caso, {{u"NumeroRps"_s, r.NumeroRps}, {u"NumeroNota"_s, r.NumeroNota},
                                           {u"CodigoVerificacao"_s, r.CodigoVerificacao}, {u"Situacao"_s, r.Situacao},
                                           {u"DescSituacao"_s, r.DescSituacao}});
    // Compared when the case asks for it. Each summary becomes RPS:note:situation, and they are
    // joined by commas in the order they were read.
    if (caso.contains(esperado, u"Resumos"_s)) {
        QStringList l;
        for (const auto &s : r.Resumos)
            l << s.NumeroRps + u":"_s + s.NumeroNota + u":"_s + s.Situacao;
        EXPECT_EQ(l.join(u','), caso.value(esperado, u"Resumos"_s));
    }
    // Exactly one request, which also makes the first() below valid.
    ASSERT_EQ(c.quantos(), 1);
    const vx::test::StandInRequest pedido = c.pedidos.first();
    // The city table adds only "/governa" to the base address; the "/ws" before it belongs to the
    // base itself.
    EXPECT_EQ(QString::fromUtf8(pedido.path), u"/ws/governa"_s);
    // The header's value may be in quotes, which are taken off before comparing.
    EXPECT_EQ(QString::fromUtf8(pedido.header("SOAPAction")).remove(u'"'), caso.value(esperado, u"SOAPAction"_s));
    EXPECT_EQ(teste::Xmllint(pedido.body), QString());
    // Checked twice, because the message travels as text: a well-formed envelope says nothing
    // about the document escaped inside it.
    const QString mensagem = mensagemDo(pedido.body);
    EXPECT_EQ(teste::Xmllint(mensagem.toUtf8()), QString()) << mensagem.toStdString();
    // The artifact holds the whole envelope, whereas the golden file below holds just the inner
    // document.
    vx::test::writeArtifact(u"nfse/governa"_s, GetParam() + u"-pedido.xml"_s, pedido.body);
    // The line feed is added to match the one at the end of the golden file.
    vx::test::compareWithGolden(pasta + u"/pedido.xml"_s, mensagem.toUtf8() + "\n");
}

// Makes one test of each case folder found under the root, so a new folder needs no change here,
// provided that executar knows its operation.
INSTANTIATE_TEST_SUITE_P(Governa, CasosGoverna, ::testing::ValuesIn(vx::test::PastasDosCasos(kRaiz)),
                         vx::test::NomeDoTesteDoCaso());
