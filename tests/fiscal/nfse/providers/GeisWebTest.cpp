// GeisWeb: the "Rps" field table, the regime codes, the reader, each RPS
// signed and verified by xmlsec1, and every operation against a stand-in
// city on 127.0.0.1 from the case folders of
// tests/fiscal/nfse/providers/data/geisweb/<case>/ (the reply there is the inner
// message; the stand-in escapes it into the operation's string).
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/providers/GeisWeb/ProvedorGeisWeb.h"
#include "tests/fiscal/nfse/providers/CidadePropriaDeTeste.h"
#include "tests/fiscal/nfse/providers/OperacoesDoCaso.h"
#include "tests/support/GoldenFolder.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace Qt::StringLiterals;

namespace {

using R = TnfseRegimeEspecialTributacao;

// A test city served by GeisWeb, with production as the default environment. The alias is a
// constructor argument because it feeds the SOAP action, and an empty one leaves the Params line
// out altogether, which is how the refusals with X140 are provoked.
struct Cidade : teste::CidadePropria
{
    explicit Cidade(const QString &alias = u"tiete"_s, bool homologacao = false)
        : CidadePropria(
              [&](const QString &base) {
                  // The single argument fills both %1 marks, so production and homologation share
                  // one address and only the SOAP action tells them apart.
                  QString cidade = u"[9990007]\nNome=Tietê\nUF=SP\nProvedor=GeisWeb\nProRecepcionar=%1/geis\nHomRecepcionar=%1/geis\n"_s.arg(base);
                  if (!alias.isEmpty())
                      cidade += u"Params=AliasCidade:"_s + alias + u"\n"_s;
                  return cidade;
              },
              9990007, homologacao)
    {
    }
    // Adds a new note to the component on each call and returns a reference to it, so a test can
    // adjust the fields before generating. The issuer's CNPJ comes from the configuration. The
    // taker's name holds markup characters and the description an accent and a line break, so
    // escaping and text cleaning are exercised by default.
    TNFSe &nota(const QString &numero)
    {
        TNFSe &n = nfse.NotasFiscais().New().NFSe();
        n.IdentificacaoRps.Numero = numero;
        n.DataEmissao = QDateTime(QDate(2026, 12, 30), QTime(10, 0));
        n.Prestador.IdentificacaoPrestador.CpfCnpj = nfse.Configuracoes().Geral().Emitente.CNPJ;
        n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = u"4455"_s;
        n.Prestador.Endereco.CodigoMunicipio = u"3554508"_s;
        n.Prestador.Endereco.UF = u"SP"_s;
        n.RegimeEspecialTributacao = R::retSimplesNacional;
        n.Tomador.IdentificacaoTomador.CpfCnpj = u"12345678909"_s;
        n.Tomador.RazaoSocial = u"Cliente & Filhos <Ltda>"_s;
        n.Tomador.Endereco.Endereco = u"Rua A"_s;
        n.Tomador.Endereco.Numero = u"10"_s;
        n.Tomador.Endereco.Bairro = u"Centro"_s;
        n.Tomador.Endereco.CodigoMunicipio = u"3554508"_s;
        n.Tomador.Endereco.UF = u"SP"_s;
        n.Tomador.Endereco.CEP = u"18530000"_s;
        n.Servico.ItemListaServico = u"01.07"_s;
        n.Servico.Discriminacao = u"Suporte técnico\nmensal"_s;
        n.Servico.MunicipioPrestacaoServico = u"3554508"_s;
        n.Servico.Valores.ValorServicos = *Decimal::parse(u"200.00");
        n.Servico.Valores.BaseCalculo = *Decimal::parse(u"200.00");
        n.Servico.Valores.Aliquota = *Decimal::parse(u"2");
        return n;
    }
};

// The reply as the system sends it: the inner message escaped into the
// operation's string.
QByteArray soap(const QString &operacao, const QByteArray &mensagem)
{
    // The ampersand has to be replaced first. Done last, it would also hit the entities just
    // written and turn "&lt;" into "&amp;lt;", which no longer decodes to a tag.
    QByteArray escapado = mensagem;
    escapado.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;");
    // The same name serves the outer element and the string inside it: for CancelaNfse both are
    // CancelaNfseResposta, the outer one with the ns1 prefix.
    const QByteArray op = operacao.toUtf8() + "Resposta";
    return "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><SOAP-ENV:Body><ns1:" + op +
           " xmlns:ns1=\"urn:geisweb\"><" + op + " xsi:type=\"xsd:string\">" + escapado + "</" + op + "></ns1:" + op +
           "></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// The message a request carries: the operation's string, unescaped once.
QString mensagemDo(const QByteArray &corpo)
{
    // Walks from Body to the operation and from there to its first parameter, going by position so
    // that neither name has to be known. A missing level gives an empty string instead of a crash.
    vx::dfe::TVIVoXmlDocument doc;
    doc.LoadFromXml(QString::fromUtf8(corpo));
    const vx::dfe::TVIVoXmlNode *body = doc.Root() ? doc.Root()->Childrens().FindAnyNs(u"Body"_s) : nullptr;
    // Accepts null and returns null for a node with no children, which is what allows the two
    // calls below to be nested unchecked.
    auto primeiro = [](const vx::dfe::TVIVoXmlNode *n) -> const vx::dfe::TVIVoXmlNode * {
        return n && n->Childrens().Count() > 0 ? n->Childrens().Items(0) : nullptr;
    };
    const vx::dfe::TVIVoXmlNode *s = primeiro(primeiro(body));
    return s ? s->Content() : QString();
}

// Every Rps of a batch message, as its own document.
QList<QByteArray> rpsDoLote(const QString &mensagem)
{
    // Takes only the Rps elements directly under the root. Each becomes a document of its own
    // because each is signed on its own. A message with no root or no Rps, such as a query, gives
    // an empty list.
    QList<QByteArray> l;
    vx::dfe::TVIVoXmlDocument doc;
    doc.LoadFromXml(mensagem);
    if (doc.Root())
        for (const vx::dfe::TVIVoXmlNode *r : doc.Root()->Childrens().FindAllAnyNs(u"Rps"_s))
            l << r->OuterXml().toUtf8();
    return l;
}

// Turns a case's "Operacao" into the matching call on the component and returns that operation's
// response. The case folders and the tests with inline cases both go through here, so they
// exercise the same calls. The reference points into c.nfse and is valid only while the city
// lives.
const TNFSeWebserviceResponse &executar(Cidade &c, const vx::IniFile &caso)
{
    using vx::test::ValoresDoCaso;
    return vx::test::ExecutarOperacaoDoCaso<Cidade>(
        c, caso,
        {{u"emitir",
          [](Cidade &c, const ValoresDoCaso &v) -> const TNFSeWebserviceResponse & {
              // Without "Lote" the batch number is 8, and without a count one note is issued.
              // Numbering starts at 101, so two notes are RPS 101 and 102.
              return vx::test::EmitirNotasNumeradas(c, vx::test::NotasDoCaso(v, 1), 101,
                                                    v(u"Lote").isEmpty() ? u"8"_s : v(u"Lote"), TmodoEnvio::meLoteSincrono);
          }},
         {u"consultar-lote",
          [](Cidade &c, const ValoresDoCaso &v) -> const TNFSeWebserviceResponse & {
              // The query needs a loaded note that the returned one can be matched to; it has the
              // number the issuing case gives its first note.
              c.nota(u"101"_s);
              return vx::test::ConsultarLoteDoCaso(c, v);
          }},
         {u"consultar-numero",
          [](Cidade &c, const ValoresDoCaso &v) -> const TNFSeWebserviceResponse & {
              // Fields absent from the case stay empty, and an absent page becomes 0 because toInt
              // returns 0 for text that is no number.
              return vx::test::ConsultarPorNumeroCom(c, [&](TInfConsultaNFSe &i) {
                  i.NumeroIniNFSe = v(u"Inicial");
                  i.NumeroFinNFSe = v(u"Final");
                  i.Pagina = v(u"Pagina").toInt();
              });
          }},
         {u"consultar-link",
          [](Cidade &c, const ValoresDoCaso &v) -> const TNFSeWebserviceResponse & {
              TInfConsultaLinkNFSe i;
              i.NumeroNFSe = v(u"Numero");
              i.CnpjCpfToma = v(u"Tomador");
              c.nfse.ConsultarLinkNFSe(i);
              return c.nfse.WebService().ConsultaLinkNFSe;
          }},
         {u"cancelar", vx::test::CancelarComMotivoDoCaso<Cidade>}});
}

const QString kRaiz = QStringLiteral(VX_NFSE_PROVIDERS_DATA) + u"/geisweb"_s;

// The parameter is the name of a case folder under kRaiz.
class CasosGeisWeb : public ::testing::TestWithParam<QString>
{};

} // namespace

TEST(ProvedorGeisWeb, TheRowGetsItsClassAndTheRegimeCodes)
{
    Cidade c;
    auto *p = dynamic_cast<TVIVoNFSeProviderGeisWeb *>(c.nfse.Provider());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->ConfigGeral().ModoEnvio, TmodoEnvio::meLoteSincrono);
    struct Caso
    {
        QString texto;
        R valor;
        bool achou;
    } casos[] = {
        {u"1"_s, R::retSimplesNacional, true}, {u"2"_s, R::retMicroempresarioIndividual, true},
        {u"4"_s, R::retImune, true},          {u"6"_s, R::retOutros, true},
        {u"3"_s, R::retNenhum, false},        {u"X"_s, R::retNenhum, false},
    };
    for (const Caso &k : casos) {
        // Starts as the opposite of the expected result, so the check fails if the conversion
        // leaves the flag untouched.
        bool ok = !k.achou;
        EXPECT_EQ(p->StrToRegimeEspecialTributacao(ok, k.texto), k.valor) << k.texto.toStdString();
        EXPECT_EQ(ok, k.achou) << k.texto.toStdString();
        if (k.achou)
            EXPECT_EQ(p->RegimeEspecialTributacaoToStr(k.valor), k.texto);
    }
    // A regime the system has no code for gives empty text, not a neighbouring code; the same
    // holds for its description below.
    EXPECT_EQ(p->RegimeEspecialTributacaoToStr(R::retCooperativa), QString());
    EXPECT_EQ(p->RegimeEspecialTributacaoDescricao(R::retMicroempresarioIndividual),
              u"2 - Microempresário Individual (MEI)"_s);
    EXPECT_EQ(p->RegimeEspecialTributacaoDescricao(R::retEstimativa), QString());
}

TEST(ProvedorGeisWeb, TheSoapActionPathComesFromTheCityAlias)
{
    // In homologation the path always has "modelo" where the city would stand, so the alias is
    // ignored and may even be empty. In production the alias itself is that part: "pirassununga"
    // gives /producao/pirassununga/.
    struct Caso
    {
        QString alias;
        bool homologacao;
        QString caminho;
    } casos[] = {
        {u"tiete"_s, false, u"/producao/tiete/webservice/GeisWebServiceImpl.php#"_s},
        {u"tiete"_s, true, u"/homologacao/modelo/webservice/GeisWebServiceImpl.php#"_s},
        {u"pirassununga"_s, false, u"/producao/pirassununga/webservice/GeisWebServiceImpl.php#"_s},
        {{}, true, u"/homologacao/modelo/webservice/GeisWebServiceImpl.php#"_s},
    };
    for (const Caso &k : casos) {
        Cidade c(k.alias, k.homologacao);
        auto *p = dynamic_cast<TVIVoNFSeProviderGeisWeb *>(c.nfse.Provider());
        ASSERT_NE(p, nullptr);
        // Only the scheme and the path are compared, which leaves the host out of the test.
        EXPECT_TRUE(p->SoapAction().startsWith(u"urn:https://"_s)) << p->SoapAction().toStdString();
        EXPECT_TRUE(p->SoapAction().endsWith(k.caminho)) << p->SoapAction().toStdString();
        EXPECT_EQ(p->NameSpace() + u'#', p->SoapAction());
    }
}

TEST(ProvedorGeisWeb, TheRpsRoundTripsThroughItsFieldTable)
{
    Cidade c;
    TNFSe &n = c.nota(u"55"_s);
    // Fills the optional fields that nota leaves blank, so the comparisons below do not pass
    // merely because both sides are empty.
    n.Tomador.IdentificacaoTomador.Nif = u"NIF-778"_s;
    n.Tomador.IdentificacaoTomador.cNaoNIF = TNaoNIF::tnnDispensado;
    n.Tomador.Endereco.xPais = u"Brasil"_s;
    n.Tomador.Contato.Telefone = u"1532820000"_s;
    n.Tomador.Contato.Email = u"a&b@c.com"_s;
    n.Servico.CodigoNCM = u"84713012"_s;
    n.Servico.CodigoNBS = u"115022000"_s;
    n.Servico.TipoLancamento = TTipoLancamento::tlDevidoNoMunicTomador;
    n.Servico.Valores.ValorPis = *Decimal::parse(u"1.30");
    n.Servico.Valores.ValorCofins = *Decimal::parse(u"6.00");
    n.Servico.Valores.ValorCsll = *Decimal::parse(u"2.00");
    n.Servico.Valores.ValorIr = *Decimal::parse(u"3.00");
    n.Servico.Valores.ValorInss = *Decimal::parse(u"4.00");
    QString xml, alertas;
    ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
    vx::test::writeArtifact(u"nfse/geisweb"_s, u"rps-ida-e-volta.xml"_s, xml.toUtf8());
    EXPECT_EQ(teste::Xmllint(xml.toUtf8()), QString()) << xml.toStdString();
    // The code loses its dot in the XML, and the reader does not put it back: 01.07 is written as
    // 0107 and read as 0107.
    EXPECT_TRUE(xml.contains(u"<CodigoServico>0107</CodigoServico>"_s)) << xml.toStdString();
    // The writer drops accents and turns the line break into a semicolon. The reader turns the
    // semicolon into CR LF but cannot restore the accent, so the text read below differs from the
    // original by design of the format.
    EXPECT_TRUE(xml.contains(u"<Discriminacao>Suporte tecnico;mensal</Discriminacao>"_s)) << xml.toStdString();
    EXPECT_FALSE(xml.contains(u"IBSCBS"_s)) << "no tax-reform group without a CST";

    TNFSe lido;
    ASSERT_TRUE(vx::test::LerRpsDeVolta(*c.nfse.Provider(), xml, lido));
    EXPECT_EQ(lido.IdentificacaoRps.Numero, u"55"_s);
    // Only the day is compared, not the time.
    EXPECT_EQ(lido.DataEmissao.date(), n.DataEmissao.date());
    EXPECT_EQ(lido.Servico.ItemListaServico, u"0107"_s);
    EXPECT_EQ(lido.Servico.Discriminacao, u"Suporte tecnico\r\nmensal"_s);
    EXPECT_EQ(lido.Servico.MunicipioPrestacaoServico, n.Servico.MunicipioPrestacaoServico);
    EXPECT_EQ(lido.Servico.TipoLancamento, n.Servico.TipoLancamento);
    EXPECT_EQ(lido.Servico.CodigoNCM, n.Servico.CodigoNCM);
    EXPECT_EQ(lido.Servico.CodigoNBS, n.Servico.CodigoNBS);
    EXPECT_EQ(lido.RegimeEspecialTributacao, R::retSimplesNacional);
    EXPECT_EQ(lido.Prestador.IdentificacaoPrestador, n.Prestador.IdentificacaoPrestador);
    EXPECT_EQ(lido.Prestador.Endereco.CodigoMunicipio, n.Prestador.Endereco.CodigoMunicipio);
    EXPECT_EQ(lido.Prestador.Endereco.UF, n.Prestador.Endereco.UF);
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.CpfCnpj, n.Tomador.IdentificacaoTomador.CpfCnpj);
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.Nif, n.Tomador.IdentificacaoTomador.Nif);
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.cNaoNIF, n.Tomador.IdentificacaoTomador.cNaoNIF);
    EXPECT_EQ(lido.Tomador.RazaoSocial, n.Tomador.RazaoSocial);
    EXPECT_EQ(lido.Tomador.Endereco.Endereco, n.Tomador.Endereco.Endereco);
    EXPECT_EQ(lido.Tomador.Endereco.Numero, n.Tomador.Endereco.Numero);
    EXPECT_EQ(lido.Tomador.Endereco.Bairro, n.Tomador.Endereco.Bairro);
    EXPECT_EQ(lido.Tomador.Endereco.CodigoMunicipio, n.Tomador.Endereco.CodigoMunicipio);
    EXPECT_EQ(lido.Tomador.Endereco.UF, n.Tomador.Endereco.UF);
    EXPECT_EQ(lido.Tomador.Endereco.CEP, n.Tomador.Endereco.CEP);
    EXPECT_EQ(lido.Tomador.Endereco.xPais, n.Tomador.Endereco.xPais);
    EXPECT_EQ(lido.Tomador.Contato.Telefone, n.Tomador.Contato.Telefone);
    EXPECT_EQ(lido.Tomador.Contato.Email, n.Tomador.Contato.Email);
    // Pointers to members let one check cover all the amounts. A new amount in the field table
    // needs to be set above and listed here.
    for (auto campo : {&TValores::ValorServicos, &TValores::BaseCalculo, &TValores::Aliquota, &TValores::ValorPis,
                       &TValores::ValorCofins, &TValores::ValorCsll, &TValores::ValorIr, &TValores::ValorInss})
        EXPECT_EQ(lido.Servico.Valores.*campo, n.Servico.Valores.*campo);
}

TEST(ProvedorGeisWeb, TheWriterFollowsTheLayoutsRules)
{
    // Each case takes the standard note, applies mudar and looks for fragments that must and must
    // not appear. An empty alerta means the alerts are not examined, not that there must be none.
    struct Caso
    {
        const char *nome;
        std::function<void(TNFSe &)> mudar;
        QStringList contem, naoContem;
        QString alerta;
    } casos[] = {
        {"regime sem código", [](TNFSe &n) { n.RegimeEspecialTributacao = R::retNenhum; }, {u"<Regime></Regime>"_s}, {},
         u"Regime"_s},
        {"regime fora da tabela", [](TNFSe &n) { n.RegimeEspecialTributacao = R::retCooperativa; }, {u"<Regime></Regime>"_s},
         {}, u"Regime"_s},
        {"MEI", [](TNFSe &n) { n.RegimeEspecialTributacao = R::retMicroempresarioIndividual; }, {u"<Regime>2</Regime>"_s}, {}, {}},
        {"tomador sem NIF", [](TNFSe &) {}, {u"<IdentificacaoTomador><CnpjCpf>12345678909</CnpjCpf></IdentificacaoTomador>"_s},
         {u"<NIF"_s, u"<NaoNIF"_s}, {}},
        {"tomador com NaoNIF", [](TNFSe &n) { n.Tomador.IdentificacaoTomador.cNaoNIF = TNaoNIF::tnnNaoExigencia; },
         {u"<NaoNIF>"_s}, {u"<NIF>"_s}, {}},
        {"cidade pelo código", [](TNFSe &) {}, {u"<Cidade>3554508</Cidade>"_s}, {u"<Pais"_s, u"<Telefone"_s}, {}},
        {"grupos sempre escritos", [](TNFSe &) {},
         {u"<OrgaoGerador><CodigoMunicipio>3554508</CodigoMunicipio><Uf>SP</Uf></OrgaoGerador>"_s,
          u"<OutrosImpostos><Pis>0.00</Pis><Cofins>0.00</Cofins><Csll>0.00</Csll><Irrf>0.00</Irrf><Inss>0.00</Inss></OutrosImpostos>"_s},
         {}, {}},
        {"reforma tributária com CST",
         [](TNFSe &n) { n.IBSCBS.valores.trib.gIBSCBS.CST = TCSTIBSCBS(1); }, {u"<IBSCBS>"_s}, {u"<finNFSe>"_s, u"<indFinal>"_s}, {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c;
        TNFSe &n = c.nota(u"9"_s);
        k.mudar(n);
        QString xml, alertas;
        // Generation has to succeed even in the cases that raise an alert: a regime without a code
        // still produces the XML, with an empty Regime element, and the problem is told only
        // through alertas.
        ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
        vx::test::ConferirTrechosDaMensagem(xml, k.contem, k.naoContem);
        // Both the field's name and the message are required, so an alert about some other field
        // does not satisfy the case.
        if (!k.alerta.isEmpty())
            EXPECT_TRUE(alertas.contains(k.alerta) && alertas.contains(u"Nenhum valor informado"_s)) << alertas.toStdString();
    }
}

TEST(ProvedorGeisWeb, TheReaderTellsTheNoteFromTheRpsByTheRoot)
{
    Cidade c;
    // The service descriptions are chosen to mislead: the RPS has "Nfse" in its text and a note
    // has "RPS", so a search through the text would pick the wrong type. The notes also show that
    // Numero wins over NumeroNfse (301, not 999), that NumeroNfse serves when it stands alone,
    // that "C" means cancelled, and that an unknown regime reads as retNenhum.
    struct Caso
    {
        const char *nome;
        QString xml;
        TtpXML tipo;
        QString numero, rps;
        TStatusNFSe situacao;
        R regime;
    } casos[] = {
        {"RPS com Nfse no texto",
         u"<Rps><IdentificacaoRps><NumeroRps>7</NumeroRps></IdentificacaoRps><Servico><Discriminacao>Nfse</Discriminacao></Servico></Rps>"_s,
         TtpXML::txmlRPS, {}, u"7"_s, TStatusNFSe::snNormal, R::retNenhum},
        {"nota cancelada com o número em NumeroNfse",
         u"<Nfse><IdentificacaoNfse><NumeroNfse>300</NumeroNfse><NumeroRps>7</NumeroRps></IdentificacaoNfse><Regime>4</Regime>"
         u"<Servico><TipoLancamento>C</TipoLancamento><Discriminacao>RPS</Discriminacao></Servico></Nfse>"_s,
         TtpXML::txmlNFSe, u"300"_s, u"7"_s, TStatusNFSe::snCancelado, R::retImune},
        {"nota com Numero e regime fora da tabela",
         u"<Nfse><IdentificacaoNfse><Numero>301</Numero><NumeroNfse>999</NumeroNfse></IdentificacaoNfse><Regime>9</Regime>"
         u"<Servico><TipoLancamento>N</TipoLancamento></Servico></Nfse>"_s,
         TtpXML::txmlNFSe, u"301"_s, {}, TStatusNFSe::snNormal, R::retNenhum},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        TNFSe n;
        ASSERT_TRUE(vx::test::LerComoTipo(*c.nfse.Provider(), k.xml, n, k.tipo));
        EXPECT_EQ(n.Numero, k.numero);
        EXPECT_EQ(n.IdentificacaoRps.Numero, k.rps);
        EXPECT_EQ(n.SituacaoNfse, k.situacao);
        EXPECT_EQ(n.RegimeEspecialTributacao, k.regime);
    }
}

// A returned note's service carries its description from the services
// table, as the DANFSe prints it.
TEST(ProvedorGeisWeb, AReturnedNotesServiceCarriesItsDescription)
{
    Cidade c;
    TNFSe n;
    ASSERT_TRUE(vx::test::LerComoTipo(*c.nfse.Provider(),
                                      u"<Nfse><IdentificacaoNfse><NumeroNfse>300</NumeroNfse></IdentificacaoNfse><Servico>"
                                      u"<CodigoServico>0107</CodigoServico><TipoLancamento>N</TipoLancamento></Servico></Nfse>"_s,
                                      n, TtpXML::txmlNFSe));
    EXPECT_EQ(n.Servico.ItemListaServico, u"0107"_s);
    // Checked only for not being empty, so a change in the table's wording does not break the
    // test.
    EXPECT_FALSE(n.Servico.xItemListaServico.isEmpty());
    EXPECT_EQ(n.Servico.xCodigoTributacaoMunicipio, n.Servico.xItemListaServico);
}

TEST(ProvedorGeisWeb, EverySignedRpsVerifiesAndAChangedByteFails)
{
    Cidade c;
    // The reply carries no note, and the outcome of the operation is not checked: this test is
    // about the request that was sent.
    c.responder = [](const vx::test::StandInRequest &) {
        return vx::test::StandInResponse::bytes("text/xml", soap(u"EnviaLoteRps"_s, "<EnviaLoteRpsResposta/>"));
    };
    executar(c, vx::IniFile::fromText(u"[Caso]\nOperacao=emitir\nNotas=2\n"_s));
    // Both notes have to travel in one batch request; the two signatures are then taken out of
    // that single message.
    ASSERT_EQ(c.quantos(), 1);
    const QString mensagem = mensagemDo(c.pedidos.first().body);
    vx::test::writeArtifact(u"nfse/geisweb"_s, u"lote-assinado.xml"_s, mensagem.toUtf8());
    const QList<QByteArray> rps = rpsDoLote(mensagem);
    ASSERT_EQ(rps.size(), 2) << mensagem.toStdString();
    for (const QByteArray &r : rps) {
        EXPECT_TRUE(r.contains("<Signature")) << r.toStdString();
        // The helper returns the error text, so an empty string means the signature verified.
        EXPECT_EQ(teste::Xmlsec1Verifica(r), QString()) << r.toStdString();
        QByteArray mudado = r;
        // Alters one digit of a signed amount. The check below makes sure the text was really
        // found; otherwise an unchanged RPS would verify and the last check would mislead.
        mudado.replace("<ValorServicos>200.00<", "<ValorServicos>900.00<");
        ASSERT_NE(mudado, r);
        EXPECT_NE(teste::Xmlsec1Verifica(mudado), QString()) << "a changed value must break the signature";
    }
}

TEST(ProvedorGeisWeb, BadInputStopsBeforeAnythingIsSent)
{
    // Adds the city's alias to the shared refusal case. The rows ending in an extra {} empty it,
    // and their input is otherwise complete, so X140 can only come from the missing alias. The
    // other rows keep "tiete" and lack one required field each.
    struct Caso : teste::RecusaSemEnvio
    {
        QString alias = u"tiete"_s;
    } casos[] = {
        {"lote sem número", u"Operacao=consultar-lote\nProtocolo=1\n"_s, u"X111"_s},
        {"consulta sem número", u"Operacao=consultar-numero\n"_s, u"X108"_s},
        {"link sem número", u"Operacao=consultar-link\nTomador=12345678909\n"_s, u"X108"_s},
        {"link sem tomador", u"Operacao=consultar-link\nNumero=300\n"_s, u"X127"_s},
        {"cancelamento sem número", u"Operacao=cancelar\nMotivo=m\n"_s, u"X108"_s},
        {"produção sem AliasCidade: emissão", u"Operacao=emitir\n"_s, u"X140"_s, {}},
        {"produção sem AliasCidade: cancelamento", u"Operacao=cancelar\nNumero=300\n"_s, u"X140"_s, {}},
        {"produção sem AliasCidade: consulta", u"Operacao=consultar-numero\nInicial=300\n"_s, u"X140"_s, {}},
    };
    teste::EsperarRecusasSemEnvio(casos, [](const Caso &k) { return std::make_unique<Cidade>(k.alias); }, executar);
}

TEST(ProvedorGeisWeb, ReplyFaultsNeverReadAsSuccess)
{
    // Ordered from the outside in: no usable HTTP reply, then an envelope whose string is empty
    // (X201) or not XML (X999), then a message without a note (X203), and last an error from the
    // system itself, whose own code E12 has to come through unchanged.
    const vx::test::FalhaComCodigo casos[] = {
        {"vazia", vx::test::StandInResponse::text(200, ""), u"X999"_s},
        {"não é XML", vx::test::StandInResponse::text(200, "Unauthorized"), u"X999"_s},
        {"HTTP 500", vx::test::StandInResponse::text(500, "Internal Server Error"), u"X999"_s},
        {"derrubada", vx::test::StandInResponse{.dropConnection = true}, u"X999"_s},
        {"string vazia", vx::test::StandInResponse::bytes("text/xml", soap(u"CancelaNfse"_s, "")), u"X201"_s},
        {"string sem XML", vx::test::StandInResponse::bytes("text/xml", soap(u"CancelaNfse"_s, "Unauthorized")), u"X999"_s},
        {"sem nota", vx::test::StandInResponse::bytes("text/xml", soap(u"CancelaNfse"_s, "<CancelaNfseResposta/>")), u"X203"_s},
        {"erro do sistema",
         vx::test::StandInResponse::bytes("text/xml", soap(u"CancelaNfse"_s, "<CancelaNfseResposta><Msg><Erro>E12</Erro>"
                                                                               "<Status>Nota j&#225; cancelada</Status></Msg></CancelaNfseResposta>")),
         u"E12"_s},
    };
    for (const vx::test::FalhaComCodigo &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c;
        c.resposta = k.resposta;
        // The request is complete, with number 300 and the default alias, so it passes the local
        // checks and the failure has to come from the reply.
        const TNFSeWebserviceResponse &r = executar(c, vx::IniFile::fromText(u"[Caso]\nOperacao=cancelar\nNumero=300\n"_s));
        teste::EsperarFalhaDaResposta(r, k.codigo, c.quantos());
    }
}

TEST_P(CasosGeisWeb, RunsAgainstTheStandIn)
{
    const QString pasta = kRaiz + u"/"_s + GetParam();
    const vx::IniFile caso = vx::test::CasoDaPasta(pasta);
    const QString esperado = u"Esperado"_s;
    // A case without these keys runs as "tiete" in production; only the exact value "1" selects
    // homologation.
    Cidade c(caso.value(u"Caso"_s, u"Alias"_s, u"tiete"_s), caso.value(u"Caso"_s, u"Homologacao"_s) == u"1"_s);
    // Takes what follows the last '#' of the expected action, so one entry in the case serves both
    // to name the reply's elements here and to check the request's header below.
    const QString operacao = caso.value(esperado, u"SOAPAction"_s).section(u'#', -1);
    // Trimmed so that the file's final line break does not end up inside the escaped string.
    c.resposta = vx::test::StandInResponse::bytes("text/xml; charset=utf-8",
                                                  soap(operacao, vx::test::readFile(pasta + u"/resposta.xml"_s).trimmed()));
    const TNFSeWebserviceResponse &r = executar(c, caso);
    vx::test::ConferirSucessoEErros(r, caso);
    // Optional: a case without "Descricao" leaves the error text unchecked. The list is tested for
    // emptiness first because first() needs an element.
    if (caso.contains(esperado, u"Descricao"_s)) {
        ASSERT_FALSE(r.Erros.isEmpty());
        EXPECT_EQ(r.Erros.first().Descricao, caso.value(esperado, u"Descricao"_s)) << r.Erros.first().Descricao.toStdString();
    }
    vx::test::ConferirValoresDoCaso(caso, {{u"NumeroRps"_s, r.NumeroRps}, {u"NumeroNota"_s, r.NumeroNota},
                                           {u"CodigoVerificacao"_s, r.CodigoVerificacao}, {u"Link"_s, r.Link},
                                           {u"NumeroLote"_s, r.NumeroLote}});
    vx::test::ConferirNotasDoCaso(caso, c.nfse, vx::test::RpsENotaLida);
    ASSERT_EQ(c.quantos(), 1);
    const vx::test::StandInRequest pedido = c.pedidos.first();
    EXPECT_EQ(QString::fromUtf8(pedido.path), u"/ws/geis"_s);
    EXPECT_TRUE(pedido.header("Content-Type").startsWith("text/xml"));
    const QString acao = QString::fromUtf8(pedido.header("SOAPAction")).remove(u'"');
    // Only the end is compared, as the header also carries the scheme and host in front of the
    // path.
    EXPECT_TRUE(acao.endsWith(caso.value(esperado, u"SOAPAction"_s))) << acao.toStdString();
    EXPECT_EQ(teste::Xmllint(pedido.body), QString());
    const QString mensagem = mensagemDo(pedido.body);
    // The envelope was checked just above, but to it the message is mere text, so the message
    // needs a check of its own once unescaped.
    EXPECT_EQ(teste::Xmllint(mensagem.toUtf8()), QString()) << mensagem.toStdString();
    vx::test::writeArtifact(u"nfse/geisweb"_s, GetParam() + u"-pedido.xml"_s, pedido.body);
    // Has to happen here because the golden comparison below blanks the signatures. Operations
    // that send no Rps skip the loop.
    for (const QByteArray &rps : rpsDoLote(mensagem))
        EXPECT_EQ(teste::Xmlsec1Verifica(rps), QString());
    // With the signatures emptied, the comparison covers the content of the message and not the
    // signature values. The added line break matches the one that ends the stored file.
    vx::test::compareWithGolden(pasta + u"/pedido.xml"_s, teste::AssinaturasVazias(mensagem).toUtf8() + "\n");
}

// The cases are the folders found under kRaiz, so a new folder becomes a test without a change to
// the code.
INSTANTIATE_TEST_SUITE_P(GeisWeb, CasosGeisWeb, ::testing::ValuesIn(vx::test::PastasDosCasos(kRaiz)),
                         vx::test::NomeDoTesteDoCaso());
