// ISSDSF and the systems on its layout: the RPS field table both ways, the
// RPS digest rebuilt by Python's hashlib, the batch header, the signed
// messages verified by xmlsec1, and every operation against a stand-in of the
// city on 127.0.0.1 from tests/fiscal/nfse/providers/data/issdsf/<case>/.
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/FormasDoFio.h"
#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"
#include "fiscal/nfse/providers/ISSCambe/ProvedorISSCambe.h"
#include "fiscal/nfse/providers/ISSCampinas/ProvedorISSCampinas.h"
#include "fiscal/nfse/providers/ISSLencois/ProvedorISSLencois.h"
#include "fiscal/nfse/providers/ISSMap/ProvedorISSMap.h"
#include "fiscal/nfse/providers/ISSSaoPaulo/ProvedorISSSaoPaulo.h"
#include "fiscal/nfse/providers/ISSCampinas/ProvedorISSCampinas203.h"
#include "fiscal/nfse/providers/ISSDSF/ProvedorISSDSF.h"
#include "fiscal/nfse/providers/Siat/ProvedorSiat.h"
#include "fiscal/nfse/providers/ProvedoresProprios.h"
#include "tests/fiscal/nfse/providers/CamposLidos.h"
#include "tests/fiscal/nfse/providers/CidadeNoStandIn.h"
#include "tests/fiscal/nfse/providers/ConferenciaDoCaso.h"
#include "tests/fiscal/nfse/providers/CidadePropriaDeTeste.h"
#include "tests/fiscal/nfse/providers/OperacoesDoCaso.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/AbrasfStandIn.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace Qt::StringLiterals;

namespace {

// The macro has to expand to a string literal, because QStringLiteral pastes the UTF-16 prefix
// onto it at compile time. Each folder below this root is one case of the parameterized suite, and
// several single tests borrow the reply or the case file of one of those folders.
const QString kRaizDsf = QStringLiteral(VX_NFSE_PROVIDERS_DATA) + u"/issdsf"_s;
// Campinas: a city the four-digit city table knows.
constexpr int kCidade = 3509502;

// The text of the first element named `nome` of a request, as a parser reads it.
QString textoDoElemento(const QByteArray &xml, const QString &nome)
{
    // The search goes by local name, so a prefixed element such as apl2:xml is found as xml.
    // Reading the text undoes one level of escaping or unwraps a CDATA section, which gives the
    // inner document exactly as the receiver would get it. It suits elements that hold only text,
    // such as mensagemXml, MensagemXML or X509Certificate.
    QXmlStreamReader x(xml);
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == nome)
            return x.readElementText();
    // An absent element, or a document that stops parsing before it is reached, gives a null
    // string, so the callers' checks on the content then fail instead of matching by accident.
    return {};
}

// The message without its XML-DSig signatures, whose bytes follow the test
// certificate of the run.
QString semAssinaturas(QString xml)
{
    // The character after the name keeps SignatureValue and SignatureMethod from matching as a
    // start. The lazy match ends at the first closing tag; a greedy one would swallow everything
    // between the first signature and the last. The dot option is needed because a signature may
    // span lines. Nothing is left in the place of the signature, unlike the overload further down,
    // which leaves an empty element.
    static const QRegularExpression assinatura(u"<Signature[ >].*?</Signature>"_s,
                                               QRegularExpression::DotMatchesEverythingOption);
    return xml.remove(assinatura);
}

using vx::test::CodigosDe;

// Runs a program with the given bytes on its standard input and returns what it printed, standard
// output first and standard error after it. A checker that is silent on success, such as xmllint
// with --noout, therefore compares equal to an empty string, and any complaint ends up in the
// failure message of the test.
QString rodar(const QString &programa, const QStringList &args, const QByteArray &entrada)
{
    QProcess p;
    p.start(programa, args);
    p.write(entrada);
    // Closing the channel gives the program its end of input. Python's stdin.read() and xmllint
    // reading from "-" would otherwise wait for more until the timeout of thirty seconds.
    p.closeWriteChannel();
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
}

// Python's hashlib over every RPS of a batch: the eleven pieces rebuilt from
// the RPS's own elements (the services total from its items, the deductions
// from its deductions), "ok" or what differs, one line per RPS.
QString digestsPeloPython(const QByteArray &mensagem)
{
    // The script is a second implementation of the digest, fed only by what was written in the
    // message. TipoRecolhimento R becomes S and A becomes N, and amounts turn into cents padded to
    // 15 digits: items of 150.50 without deductions give 000000000015050 and fifteen zeros. It
    // compares its SHA-1 with the Assinatura element, so a batch of two good RPS prints "ok" on
    // two lines, and a message with no RPS prints nothing, which no caller accepts.
    return rodar(u"python3"_s,
                 {u"-c"_s, u"import sys,hashlib,re,xml.etree.ElementTree as ET\n"
                           u"root=ET.fromstring(sys.stdin.buffer.read())\n"
                           u"def t(e,n):\n"
                           u"  c=e.find(n)\n"
                           u"  return (c.text or '') if c is not None else ''\n"
                           u"def d(s): return re.sub('[^0-9]','',s)\n"
                           u"def cents(v): return int(round(v*100))\n"
                           u"for r in root.iter('RPS'):\n"
                           u"  serv=sum(float(t(i,'ValorTotal') or 0) for i in r.iter('Item'))\n"
                           u"  ded=sum(float(t(i,'ValorDeduzir') or 0) for i in r.iter('Deducao'))\n"
                           u"  ret={'R':'S','A':'N'}.get(t(r,'TipoRecolhimento'),'')\n"
                           u"  s=(t(r,'InscricaoMunicipalPrestador').strip().rjust(11,'0')[:11]\n"
                           u"     +t(r,'SerieRPS').ljust(5)[:5]+t(r,'NumeroRPS').strip().rjust(12,'0')[:12]\n"
                           u"     +t(r,'DataEmissaoRPS')[:10].replace('-','')+t(r,'Tributacao')+' '+t(r,'SituacaoRPS')+ret\n"
                           u"     +str(cents(serv-ded)).rjust(15,'0')+str(cents(ded)).rjust(15,'0')\n"
                           u"     +d(t(r,'CodigoAtividade')).rjust(10,'0')+d(t(r,'CPFCNPJTomador')).rjust(14,'0'))\n"
                           u"  h=hashlib.sha1(s.encode('cp1252')).hexdigest()\n"
                           u"  print('ok' if h==t(r,'Assinatura') else 'diferente: '+s+' '+h+' '+t(r,'Assinatura'))\n"_s},
                 mensagem);
}

// A city of ISSDSF on the stand-in: every operation at one address.
struct CidadeDsf : vx::test::CidadeNoStandIn
{
    // The handler reads this when a request arrives, not when the fixture is built, so a test may
    // set it at any time before the operation it runs. Left alone it is an empty body with status
    // 200.
    vx::test::StandInResponse resposta = vx::test::StandInResponse::text(200, "");
    // The answers of the requests after the first (an asynchronous send is
    // followed by its batch query).
    QList<vx::test::StandInResponse> seguintes;

    // The handler captures the object while its base is being built, before the two reply members
    // exist. That works because it only runs once a request comes in, and no request is made
    // during construction. The number of requests recorded so far chooses between the first reply
    // and the later ones.
    explicit CidadeDsf(const QString &provedor = u"ISSDSF"_s, const QString &extra = {})
        : CidadeNoStandIn([this](const vx::test::StandInRequest &) { return vx::test::RespostaNaOrdem(pedidos.size(), resposta, seguintes); })
    {
        // The city table is written as INI text with one section named by the city code.
        // Production and homologation share one address, so a test reaches the local server in
        // either environment. The extra text goes last and so lands in the same section, which is
        // how a test adds Versao or Params to the row.
        TConfiguracoesNFSe &c = nfse.Configuracoes();
        c.setCidades(TabelaDeCidadesNFSe::DoTexto(
            u"[%1]\nNome=Campinas\nUF=SP\nProvedor=%2\nProRecepcionar=%3\nHomRecepcionar=%3\n"_s
                .arg(kCidade)
                .arg(provedor, servidor.url(u"/WsNFe2/LoteRps.jws"_s)) +
            (provedor == u"ISSCambe"_s     ? u"ProNameSpace=http://nfse.cambe.test\nHomNameSpace=http://nfse.cambe.test\n"_s
             : provedor == u"ISSMap"_s || provedor == u"ISSSaoPaulo"_s ? QString()
             : provedor == u"ISSLencois"_s ? u"ProNameSpace=http://nfse.lencois.test/\nHomNameSpace=http://nfse.lencois.test/\n"_s
                                       : u"ProNameSpace=http://dsf.cidade.test/WsNFe2/LoteRps.jws\n"
                                         u"HomNameSpace=http://dsf.cidade.test/WsNFe2/LoteRps.jws\n"_s) +
            extra));
        // This runs first because the lines after it overwrite parts of the issuer it prepares.
        // The requests checked below show what is left from it: registration 12345 and CNPJ
        // 11222333000181, along with the certificate held in ssl that the signatures are made
        // with.
        vx::test::MembroDeTesteNFSe::PrepararEmissorDeTeste(c, ssl);
        // The accents and the ampersand are there on purpose: the batch header test expects this
        // name without accents and escaped once, as "Loja Sao Joao &amp; Filhos".
        c.Geral().Emitente.RazSocial = u"Loja São João & Filhos"_s;
        c.Geral().Emitente.WSUser = u"loja.centro"_s;
        // The two markup characters prove that the password is escaped wherever it travels as XML
        // text, and the word after them is what tests search for to prove that the saved request
        // does not show it.
        c.Geral().Emitente.setWSSenha(u"senha<&secreta"_s);
        c.Geral().Emitente.setWSChaveAcesso(u"CHAVE-123"_s);
        // ISSMap uses this as its cipher key. At 15 bytes it is one short of a 16-byte key, so the
        // default already goes through the zero filling.
        c.Geral().Emitente.setWSChaveAutoriz(u"autoriz-secreta"_s);
        // The city is chosen last, with its row already in the table. For a row whose version has
        // no provider the construction as a whole throws, and the layout version test of
        // ISSCampinas depends on that.
        c.Geral().setCodigoMunicipio(kCidade);
    }
    // Adds a note to the component's own list and returns it for the test to adjust. The list owns
    // the note, so the reference is for use while the fixture lives. The defaults are chosen to
    // show normalisation: punctuation in the tax number, the phone and the postal code, and markup
    // characters in the names.
    TNFSe &nota(const QString &numero, const QString &nome = u"Cliente & Filhos \"ME\""_s)
    {
        TNFSe &n = nfse.NotasFiscais().New().NFSe();
        n.IdentificacaoRps.Numero = numero;
        n.IdentificacaoRps.Serie = u"A"_s;
        // This date is the source of 20261230 in the digest texts and of 2026-12-30T09:15:00 in
        // the ISSMap values. Both dates are set alike, so a test that changes one usually has to
        // change the other.
        n.DataEmissao = QDateTime(QDate(2026, 12, 30), QTime(9, 15, 0));
        n.DataEmissaoRps = n.DataEmissao;
        n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = u"12345"_s;
        n.Prestador.RazaoSocial = u"Loja & Cia"_s;
        n.Prestador.Contato.Telefone = u"(19) 3456-7890"_s;
        n.Prestador.Endereco.xMunicipio = u"Campinas"_s;
        n.Tomador.RazaoSocial = nome;
        n.Tomador.IdentificacaoTomador.CpfCnpj = u"123.456.789-09"_s;
        n.Tomador.Endereco.Endereco = u"Rua A & B"_s;
        n.Tomador.Endereco.Numero = u"10"_s;
        n.Tomador.Endereco.Bairro = u"Centro"_s;
        n.Tomador.Endereco.CodigoMunicipio = QString::number(kCidade);
        n.Tomador.Endereco.xMunicipio = u"Campinas"_s;
        n.Tomador.Endereco.CEP = u"13010-000"_s;
        n.Servico.CodigoMunicipio = QString::number(kCidade);
        // Seven digits on purpose: the layout writes the activity as 620150100, filled with zeros
        // on the right to nine digits, and the digest pads that on the left to 0620150100.
        n.Servico.CodigoCnae = u"6201501"_s;
        n.Servico.Tributacao = TTributacao::ttTributavel;
        // The rate is a percentage here, five per cent. The layouts that send a fraction have to
        // convert it, and tests that start from a fraction overwrite it.
        n.Servico.Valores.Aliquota = *Decimal::parse(u"5");
        n.Servico.Valores.ValorServicos = *Decimal::parse(u"150.50");
        n.OutrasInformacoes = u"Pedido 7"_s;
        // The item total has to equal ValorServicos. The C++ digest takes the service amount of
        // the note, while the Python check adds up the items written in the message, so a test
        // that changes one without the other gets a digest that differs.
        auto &i = n.Servico.ItemServico.New();
        i.Descricao = u"Serviço & \"manutenção\""_s;
        i.Quantidade = *Decimal::parse(u"1");
        i.ValorUnitario = *Decimal::parse(u"150.50");
        i.ValorTotal = *Decimal::parse(u"150.50");
        return n;
    }
};

// Runs one operation of a case; the response.
const TNFSeWebserviceResponse &executar(CidadeDsf &c, const vx::IniFile &caso)
{
    using vx::test::ValoresDoCaso;
    // Maps the operation name of a case to the code that runs it, so the same case text serves the
    // golden cases, the refusal tables and the Siat tests. The reference returned is the response
    // kept inside the component's web service object, so the fixture must outlive it.
    return vx::test::ExecutarOperacaoDoCaso<CidadeDsf>(
        c, caso,
        {{u"emitir",
          [](CidadeDsf &c, const ValoresDoCaso &v) -> const TNFSeWebserviceResponse & {
              const int notas = vx::test::NotasDoCaso(v, 2);
              // Dates pair with notes by position and are read as yyyy-MM-dd. Empty parts are
              // dropped, so a case without Datas gives an empty list and the notes keep the date
              // from nota(). With fewer dates than notes, the remaining notes keep that date too.
              const QStringList datas = v(u"Datas").split(u',', Qt::SkipEmptyParts);
              for (int i = 0; i < notas; ++i) {
                  TNFSe &n = c.nota(QString::number(i + 1));
                  if (i < datas.size())
                      n.DataEmissao = n.DataEmissaoRps = QDateTime(QDate::fromString(datas.at(i), u"yyyy-MM-dd"_s), QTime(8, 0));
              }
              // Only two words are recognised. Any other value, including a missing key, means the
              // synchronous batch.
              const QString modo = v(u"Modo");
              c.nfse.Emitir(v(u"Lote"),
                            modo == u"assincrono"_s ? TmodoEnvio::meLoteAssincrono
                            : modo == u"teste"_s    ? TmodoEnvio::meTeste
                                                    : TmodoEnvio::meLoteSincrono,
                            false);
              return c.nfse.WebService().Emite;
          }},
         {u"consultar-lote", vx::test::ConsultarLoteDoCaso<CidadeDsf>},
         {u"consultar-rps",
          [](CidadeDsf &c, const ValoresDoCaso &v) -> const TNFSeWebserviceResponse & {
              // The list holds RPS 1 before the query runs, as it would in a shop that asks about
              // an RPS it still holds.
              c.nota(u"1"_s);
              c.nfse.ConsultarNFSeporRps(v(u"NumeroRps"), v(u"SerieRps"), {});
              return c.nfse.WebService().ConsultaNFSeporRps;
          }},
         {u"consultar-periodo",
          [](CidadeDsf &c, const ValoresDoCaso &v) -> const TNFSeWebserviceResponse & {
              // The lambda fills only the query fields that differ. A start or end missing from
              // the case leaves the date invalid, and that is what the provider reports as X115 or
              // X116, so the two conditions must not be replaced by parsing an empty text into
              // some default day.
              return vx::test::ConsultarPorNumeroCom(c, [&](TInfConsultaNFSe &i) {
                  i.NumeroIniNFSe = v(u"Numero");
                  if (!v(u"Inicio").isEmpty())
                      i.DataInicial = QDateTime(QDate::fromString(v(u"Inicio"), u"yyyy-MM-dd"_s), QTime(0, 0));
                  if (!v(u"Fim").isEmpty())
                      i.DataFinal = QDateTime(QDate::fromString(v(u"Fim"), u"yyyy-MM-dd"_s), QTime(0, 0));
              });
          }},
         {u"cancelar",
          [](CidadeDsf &c, const ValoresDoCaso &v) -> const TNFSeWebserviceResponse & {
              // Every field is copied even when the case leaves it out, so a missing number, code
              // or reason reaches the provider as an empty text and meets its own check there.
              TInfCancelamento p;
              p.NumeroNFSe = v(u"Numero");
              p.CodVerificacao = v(u"Codigo");
              p.MotCancelamento = v(u"Motivo");
              return vx::test::CancelarComPedido(c, p);
          }},
         {u"consultar-seq", [](CidadeDsf &c, const ValoresDoCaso &) -> const TNFSeWebserviceResponse & {
              // This operation takes nothing from the case: what it sends comes from the issuer's
              // configuration.
              c.nfse.ConsultarSeqRps();
              return c.nfse.WebService().ConsultarSeqRps;
          }}});
}

// The parameter is the name of a case folder below kRaizDsf. An alias class of its own keeps the
// parameterized test separate from the plain ones named ProvedorISSDSF.
class CasosISSDSF : public ::testing::TestWithParam<QString>
{};

} // namespace

// Proves the chain from the Provedor text of the city row to the provider object. The cast would
// accept a derived class as well, so this shows the family of the provider. It is asserted first
// because the next line uses the same pointer.
TEST(ProvedorISSDSF, TheCityRowGetsItsClass)
{
    CidadeDsf c;
    ASSERT_NE(dynamic_cast<TVIVoNFSeProviderISSDSF *>(c.nfse.Provider()), nullptr);
    EXPECT_EQ(c.nfse.Provider()->ConfigGeral().Layout, TLayout::loProprio);
}

TEST(ProvedorISSDSF, TheRpsRoundTripsThroughItsFieldTableWithMarkupInEveryText)
{
    CidadeDsf c;
    // Holds all five characters that XML has an entity for, so a field that skips escaping breaks
    // the document, and one that escapes twice reads back different from this text.
    const QString marcado = u"A & B <c> \"d\" 'e'"_s;
    TNFSe &n = c.nota(u"17"_s, marcado);
    n.Prestador.RazaoSocial = marcado;
    n.Tomador.Endereco.Endereco = marcado;
    n.Tomador.Endereco.Complemento = marcado;
    n.Tomador.Endereco.Bairro = marcado;
    n.Tomador.Endereco.TipoLogradouro = u"R&a"_s;
    n.Tomador.Contato.Email = u"a&b@c.com"_s;
    // Eleven digits, two of area and nine of number, chosen because the layout's two phone fields
    // split them in an uneven way, as the check further down shows.
    n.Tomador.Contato.Telefone = u"(19) 99876-5432"_s;
    n.OutrasInformacoes = marcado;
    n.MotivoCancelamento = marcado;
    // This and the following fields move away from the defaults, so that the read-back proves a
    // value was carried. A field left at its default would compare equal even if the table had
    // forgotten it.
    n.StatusRps = TStatusRPS::srCancelado;
    n.SeriePrestacao = u"12"_s;
    n.RpsSubstituido.Numero = u"9"_s;
    n.RpsSubstituido.Serie = u"B"_s;
    n.NfseSubstituida = u"9"_s;
    n.Servico.Operacao = TOperacao::toComDeducaoMateriais;
    n.Servico.Tributacao = TTributacao::ttTributavelSN;
    n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
    n.Servico.Valores.ValorPis = *Decimal::parse(u"1.25");
    n.Servico.Valores.AliquotaCsll = *Decimal::parse(u"0.65");
    n.Intermediario.Identificacao.CpfCnpj = u"11222333000181"_s;
    n.Servico.ItemServico.Items(0).Descricao = marcado;
    n.Servico.ItemServico.Items(0).Tributavel = TnfseSimNao::snNao;
    // One deduction given by value. Its kind is the one with more than one spelling in the
    // system's texts, and its tax number carries punctuation that has to be gone on the way back.
    auto &d = n.Servico.Deducao.New();
    d.DeducaoPor = TDeducaoPor::dpValor;
    d.TipoDeducao = TTipoDeducao::tdSubEmpreitada;
    d.CpfCnpjReferencia = u"11.222.333/0001-81"_s;
    d.NumeroNFReferencia = u"55"_s;
    d.ValorDeduzir = *Decimal::parse(u"20.50");
    // The note total must follow the single deduction, 20.50, because the digest is made from the
    // total while the message lists the deduction itself.
    n.Servico.Valores.ValorDeducoes = d.ValorDeduzir;

    QString xml, alertas;
    ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
    vx::test::writeArtifact(u"nfse/issdsf"_s, u"rps-marcado.xml"_s, xml.toUtf8());
    EXPECT_EQ(rodar(u"xmllint"_s, {u"--noout"_s, u"-"_s}, xml.toUtf8()), QString());
    // The sequence would appear if a text were escaped in the field table and then again by the
    // XML writer.
    EXPECT_FALSE(xml.contains(u"&amp;amp;"_s)) << "escaped once: " << xml.toStdString();
    // The digest has to be the first child of the RPS, and the Id is built from the RPS number,
    // here 17. The expected digest comes from the same note, so this checks its place; its value
    // is checked against Python in other tests.
    EXPECT_TRUE(xml.contains(u"<RPS Id=\"Rps_17\"><Assinatura>"_s + TVIVoNFSeProviderISSDSF::AssinaturaRps(n) +
                             u"</Assinatura>"_s))
        << xml.toStdString();
    // The digits of the phone are 19998765432. The last eight, 98765432, go to the number and what
    // is left, 199, goes to the area code field. Reading joins the two again, so the uneven split
    // does no harm to the round trip.
    EXPECT_TRUE(xml.contains(u"<DDDTomador>199</DDDTomador><TelefoneTomador>98765432</TelefoneTomador>"_s));
    EXPECT_TRUE(xml.contains(u"<TipoDeducao>Despesas com Subempreitada</TipoDeducao>"_s));

    TNFSe lido;
    // Reads into a fresh note, so every value compared below comes from the XML. The comparisons
    // use the original where the value survives as it was and a literal where the layout
    // normalises it.
    ASSERT_TRUE(vx::test::LerRpsDeVolta(*c.nfse.Provider(), xml, lido));
    EXPECT_EQ(lido.IdentificacaoRps.Numero, n.IdentificacaoRps.Numero);
    EXPECT_EQ(lido.IdentificacaoRps.Serie, n.IdentificacaoRps.Serie);
    EXPECT_EQ(lido.DataEmissaoRps, n.DataEmissaoRps);
    EXPECT_EQ(lido.StatusRps, n.StatusRps);
    EXPECT_EQ(lido.MotivoCancelamento, marcado);
    EXPECT_EQ(lido.SeriePrestacao, n.SeriePrestacao);
    EXPECT_EQ(lido.RpsSubstituido.Numero, n.RpsSubstituido.Numero);
    EXPECT_EQ(lido.RpsSubstituido.Serie, n.RpsSubstituido.Serie);
    EXPECT_EQ(lido.NfseSubstituida, n.NfseSubstituida);
    EXPECT_EQ(lido.Prestador.RazaoSocial, marcado);
    EXPECT_EQ(lido.Prestador.IdentificacaoPrestador.InscricaoMunicipal, u"12345"_s);
    // Digits only come back, and the same goes for the tax numbers, the postal code and the other
    // phone below. Comparing with the original would fail on the punctuation, not on a lost value.
    EXPECT_EQ(lido.Prestador.Contato.Telefone, u"1934567890"_s);
    EXPECT_EQ(lido.Tomador.RazaoSocial, marcado);
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.CpfCnpj, u"12345678909"_s);
    EXPECT_EQ(lido.Tomador.Endereco.Endereco, marcado);
    EXPECT_EQ(lido.Tomador.Endereco.Complemento, marcado);
    EXPECT_EQ(lido.Tomador.Endereco.Bairro, marcado);
    EXPECT_EQ(lido.Tomador.Endereco.TipoLogradouro, n.Tomador.Endereco.TipoLogradouro);
    EXPECT_EQ(lido.Tomador.Endereco.CodigoMunicipio, n.Tomador.Endereco.CodigoMunicipio);
    EXPECT_EQ(lido.Tomador.Endereco.CEP, u"13010000"_s);
    EXPECT_EQ(lido.Tomador.Contato.Email, n.Tomador.Contato.Email);
    // The two phone fields joined again: 199 followed by 98765432.
    EXPECT_EQ(lido.Tomador.Contato.Telefone, u"19998765432"_s);
    EXPECT_EQ(lido.OutrasInformacoes, marcado);
    // The activity reads back as it was written, with two zeros added on the right, so it is not
    // the 6201501 that went in.
    EXPECT_EQ(lido.Servico.CodigoCnae, u"620150100"_s);
    EXPECT_EQ(lido.Servico.CodigoMunicipio, n.Servico.CodigoMunicipio);
    EXPECT_EQ(lido.Servico.Operacao, n.Servico.Operacao);
    EXPECT_EQ(lido.Servico.Tributacao, n.Servico.Tributacao);
    EXPECT_EQ(lido.Servico.Valores.IssRetido, n.Servico.Valores.IssRetido);
    EXPECT_EQ(lido.Servico.Valores.Aliquota, n.Servico.Valores.Aliquota);
    EXPECT_EQ(lido.Servico.Valores.ValorPis, n.Servico.Valores.ValorPis);
    EXPECT_EQ(lido.Servico.Valores.AliquotaCsll, n.Servico.Valores.AliquotaCsll);
    EXPECT_EQ(lido.Servico.Valores.ValorServicos, n.Servico.Valores.ValorServicos);
    EXPECT_EQ(lido.Servico.Valores.ValorDeducoes, n.Servico.Valores.ValorDeducoes);
    EXPECT_EQ(lido.Intermediario.Identificacao.CpfCnpj, n.Intermediario.Identificacao.CpfCnpj);
    // The count is asserted before the item is touched, since a missing item would otherwise be an
    // access out of range and not a readable failure. The deductions below are guarded in the same
    // way.
    ASSERT_EQ(lido.Servico.ItemServico.Count(), 1);
    EXPECT_EQ(lido.Servico.ItemServico.Items(0).Descricao, marcado);
    EXPECT_EQ(lido.Servico.ItemServico.Items(0).Quantidade, n.Servico.ItemServico.Items(0).Quantidade);
    EXPECT_EQ(lido.Servico.ItemServico.Items(0).ValorUnitario, n.Servico.ItemServico.Items(0).ValorUnitario);
    EXPECT_EQ(lido.Servico.ItemServico.Items(0).Tributavel, TnfseSimNao::snNao);
    ASSERT_EQ(lido.Servico.Deducao.Count(), 1);
    // The subcontracting deduction the writer names reads back as itself.
    EXPECT_EQ(lido.Servico.Deducao.Items(0).TipoDeducao, TTipoDeducao::tdSubEmpreitada);
    EXPECT_EQ(lido.Servico.Deducao.Items(0).DeducaoPor, TDeducaoPor::dpValor);
    EXPECT_EQ(lido.Servico.Deducao.Items(0).CpfCnpjReferencia, u"11222333000181"_s);
    EXPECT_EQ(lido.Servico.Deducao.Items(0).NumeroNFReferencia, d.NumeroNFReferencia);
    EXPECT_EQ(lido.Servico.Deducao.Items(0).ValorDeduzir, d.ValorDeduzir);
}

TEST(ProvedorISSDSF, TheDeductionKindsReadBackFromEitherSpelling)
{
    // The table stores its codes as plain integers, which is why the enum values are cast on every
    // comparison in this test.
    const TabelaDeCodigos &t = TVIVoNFSeProviderISSDSF::TabelaTipoDeducao();
    struct Caso
    {
        QString texto;
        TTipoDeducao tipo;
    } casos[] = {
        {u"Despesas com Materiais"_s, TTipoDeducao::tdMateriais},
        {u"Despesas com Subempreitada"_s, TTipoDeducao::tdSubEmpreitada},
        {u"Despesas com Sub-empreitada"_s, TTipoDeducao::tdSubEmpreitada},
        {u"deducao de valor"_s, TTipoDeducao::tdValor},
        {u"Servicos de Veiculacao e Divulgacao"_s, TTipoDeducao::tdVeiculacao},
        {u"outra"_s, TTipoDeducao::tdNenhum},
        {u""_s, TTipoDeducao::tdNenhum},
    };
    // Unknown text and empty text both fall back to the "none" kind, so an unexpected word in a
    // reply costs the kind and not the whole note. The two spellings of subcontracting lead to one
    // value.
    for (const Caso &k : casos)
        EXPECT_EQ(t.Valor(k.texto), int(k.tipo)) << k.texto.toStdString();
    // The other direction: whatever the writer puts in the message for a kind must lead back to
    // the same kind. The "none" kind is left out of this loop and checked on its own, because its
    // text is empty.
    for (TTipoDeducao v : {TTipoDeducao::tdMateriais, TTipoDeducao::tdSubEmpreitada, TTipoDeducao::tdValor,
                           TTipoDeducao::tdVeiculacao})
        EXPECT_EQ(t.Valor(t.Texto(int(v))), int(v)) << t.Texto(int(v)).toStdString();
    EXPECT_EQ(t.Texto(int(TTipoDeducao::tdNenhum)), QString());
}

TEST(ProvedorISSDSF, TheRpsDigestTextHasItsElevenFixedWidthPieces)
{
    // The widths are 11 for the registration, 5 for the series, 12 for the number, 8 for the date,
    // 2 for the taxation, 1 each for the status and the retention, 15 and 15 for the amounts, 10
    // for the activity and 14 for the taker's document, which add up to 94.
    struct Caso
    {
        const char *nome;
        std::function<void(TNFSe &)> ajustar;
        QString texto;
    } casos[] = {
        {"serviço de 1000 com 200 deduzidos",
         [](TNFSe &n) {
             // The service amount goes into the text net of the deductions: 1000 less 200 is
             // 800.00, or 80000 cents, padded to 000000000080000. The deductions follow as 20000
             // cents. Only the note totals are set, since the text is made from those and not from
             // the items.
             n.Servico.Valores.ValorServicos = *Decimal::parse(u"1000");
             n.Servico.Valores.ValorDeducoes = *Decimal::parse(u"200");
         },
         u"00000012345A    00000000001720261230T NN" u"000000000080000" u"000000000020000" u"0620150100" u"00012345678909"_s},
        {"série vazia: cinco brancos",
         [](TNFSe &n) { n.IdentificacaoRps.Serie.clear(); },
         u"00000012345     00000000001720261230T NN" u"000000000015050" u"000000000000000" u"0620150100" u"00012345678909"_s},
        {"retido, cancelado, CNPJ",
         [](TNFSe &n) {
             // The four changes turn the letters in the middle into "F CS": the letter for immune,
             // a blank, C for cancelled and S for retained. The status comes before the retention,
             // and swapping them would still give 94 characters, so the length alone would not
             // show it.
             n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
             n.StatusRps = TStatusRPS::srCancelado;
             n.Tomador.IdentificacaoTomador.CpfCnpj = u"11.222.333/0001-81"_s;
             n.Servico.Tributacao = TTributacao::ttImune;
         },
         u"00000012345A    00000000001720261230F CS" u"000000000015050" u"000000000000000" u"0620150100" u"11222333000181"_s},
        {"número e inscrição longos ficam nos seus tamanhos",
         [](TNFSe &n) {
             // Values longer than their piece are cut on the right, not on the left:
             // 123456789012345 becomes 12345678901, ABCDEFG becomes ABCDE and 12345678901234
             // becomes 123456789012. Without the cut every later piece would shift.
             n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = u"123456789012345"_s;
             n.IdentificacaoRps.Numero = u"12345678901234"_s;
             n.IdentificacaoRps.Serie = u"ABCDEFG"_s;
         },
         u"12345678901ABCDE12345678901220261230T NN" u"000000000015050" u"000000000000000" u"0620150100" u"00012345678909"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // A new fixture for each row, because the rows change the note and one row's change must
        // not reach the next.
        CidadeDsf c;
        TNFSe &n = c.nota(u"17"_s);
        k.ajustar(n);
        const QString texto = TVIVoNFSeProviderISSDSF::TextoDaAssinaturaRps(n);
        // Compared as std::string so that a mismatch prints both texts, which matters when the
        // difference is a blank.
        EXPECT_EQ(texto.toStdString(), k.texto.toStdString());
        // Fixed width means the total is the same for short, empty and overlong values. The four
        // rows cover each of these.
        EXPECT_EQ(texto.size(), 94);
        // Published SHA-1 of the same bytes, by Python.
        const QString python = rodar(u"python3"_s,
                                     {u"-c"_s, u"import sys,hashlib;print(hashlib.sha1(sys.stdin.buffer.read()).hexdigest())"_s},
                                     texto.toLatin1()).trimmed();
        // The digest of the C++ side must be the lower-case hexadecimal form, the way hashlib
        // prints it. The call to trimmed() above drops the line end that print adds.
        EXPECT_EQ(TVIVoNFSeProviderISSDSF::AssinaturaRps(n), python);
    }
}

TEST(ProvedorISSDSF, TheBatchHeaderTotalsTheItemsAndSpansTheDatesWhateverTheOrder)
{
    CidadeDsf c;
    c.resposta = vx::test::StandInResponse::bytes("text/xml", vx::test::readFile(kRaizDsf + u"/emitir/resposta.xml"_s));
    // The first date is neither the earliest nor the latest, so a header that took the first and
    // last note of the batch would give 5 March to 9 March instead of 1 March to 9 March.
    const QDate datas[] = {QDate(2024, 3, 5), QDate(2024, 3, 1), QDate(2024, 3, 9)};
    for (int i = 0; i < 3; ++i) {
        TNFSe &n = c.nota(QString::number(i + 1));
        n.DataEmissao = n.DataEmissaoRps = QDateTime(datas[i], QTime(10, 0));
        // Only the first of the three notes says no, and the header is expected to say false, so
        // neither the last note nor the majority decides the transaction flag.
        n.Transacao = i == 0 ? TnfseSimNao::snNao : TnfseSimNao::snSim;
        // The expected totals come from these: 1000 plus 250.25 plus 250.25 is 1500.50 of
        // services, and three times 0.5 is 1.50 of deductions.
        n.Servico.ItemServico.Items(0).ValorTotal = *Decimal::parse(i == 0 ? u"1000" : u"250.25");
        // Keeps the note total in step with its item; without it the digest check at the end would
        // fail for a reason that has nothing to do with the header.
        n.Servico.Valores.ValorServicos = n.Servico.ItemServico.Items(0).ValorTotal;
        // This deduction belongs to the item and feeds the header total. It is not one of the
        // note's Deducao entries, so both the C++ digest and the Python one still count zero
        // deductions.
        n.Servico.ItemServico.Items(0).ValorDeducoes = *Decimal::parse(u"0.5");
    }
    c.nfse.Emitir(u"8"_s, TmodoEnvio::meLoteSincrono, false);
    // The count is asserted before the first request is read, since an empty list has no first
    // element.
    ASSERT_EQ(c.quantos(), 1);
    // The message travels inside another XML element, so it has to be taken out before its
    // elements can be searched.
    const QString m = textoDoElemento(c.pedidos.first().body, u"mensagemXml"_s);
    EXPECT_TRUE(m.contains(u"<RazaoSocialRemetente>Loja Sao Joao &amp; Filhos</RazaoSocialRemetente><transacao>false</transacao>"
                           u"<dtInicio>2024-03-01</dtInicio><dtFim>2024-03-09</dtFim><QtdRPS>3</QtdRPS>"
                           u"<ValorTotalServicos>1500.50</ValorTotalServicos><ValorTotalDeducoes>1.50</ValorTotalDeducoes>"_s))
        << m.toStdString();
    EXPECT_EQ(digestsPeloPython(m.toUtf8()), u"ok\nok\nok\n"_s);
}

TEST(ProvedorISSDSF, EveryRpsDigestAndEverySignatureCheckOutIndependently)
{
    // Each row names the element the signature refers to and a piece inside it. Three operations
    // sign the Lote element, the period query signs its Cabecalho, and naming the wrong one would
    // leave xmlsec1 unable to resolve the reference.
    struct Caso
    {
        const char *caso;
        QString elementoAssinado;
        QByteArray trecho, mudado; // a piece of the signed element, and one byte of it changed
    } casos[] = {
        {"emitir", u"Lote"_s, "<NumeroRPS>1</NumeroRPS>", "<NumeroRPS>7</NumeroRPS>"},
        {"consultar-rps", u"Lote"_s, "<NumeroRPS>1</NumeroRPS>", "<NumeroRPS>7</NumeroRPS>"},
        {"consultar-periodo", u"Cabecalho"_s, "<Versao>1</Versao>", "<Versao>2</Versao>"},
        {"cancelar", u"Lote"_s, "<NumeroNota>901</NumeroNota>", "<NumeroNota>907</NumeroNota>"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.caso);
        const QString pasta = kRaizDsf + u"/"_s + QString::fromUtf8(k.caso);
        CidadeDsf c;
        c.resposta = vx::test::StandInResponse::bytes("text/xml", vx::test::readFile(pasta + u"/resposta.xml"_s));
        // The reply and the parameters come from the golden folder of the same operation, so the
        // signed message examined here is of the same kind as the one the golden test keeps
        // without its signature.
        executar(c, vx::IniFile::fromText(QString::fromUtf8(vx::test::readGoldenFile(pasta + u"/caso.ini"_s))));
        ASSERT_EQ(c.quantos(), 1);
        const QByteArray mensagem = textoDoElemento(c.pedidos.first().body, u"mensagemXml"_s).toUtf8();
        vx::test::writeArtifact(u"nfse/issdsf"_s, QString::fromUtf8(k.caso) + u"-assinado.xml"_s, mensagem);
        // An empty result means that the signature verifies. The element name tells the tool where
        // the Id attribute is found, because without a schema it cannot know which attribute is an
        // identifier.
        EXPECT_EQ(vx::test::VerificarComXmlsec1(mensagem, {k.elementoAssinado}), QString());
        // Only the send carries full RPS with a digest, two in this case. The other messages have
        // no RPS element of that kind to recompute.
        if (QString::fromUtf8(k.caso) == u"emitir"_s)
            EXPECT_EQ(digestsPeloPython(mensagem), u"ok\nok\n"_s);
        // One changed byte of the signed content fails.
        QByteArray mudado = mensagem;
        const qsizetype p = mudado.indexOf(k.trecho);
        // The piece has to be there. Without this check a renamed element would leave the message
        // unchanged, and the test would then blame the signature for accepting it.
        ASSERT_GE(p, 0);
        mudado.replace(p, k.trecho.size(), k.mudado);
        // The counterpart of the check above: it proves that the tool really covers this element
        // and does not accept every document.
        EXPECT_NE(vx::test::VerificarComXmlsec1(mudado, {k.elementoAssinado}), QString());
    }
}

TEST(ProvedorISSDSF, ACertificateThatCannotSignIsAnErrorOfTheSend)
{
    CidadeDsf c;
    // Replaces the certificate after the fixture was built, so everything up to the signing step
    // is in order and only the signing can fail.
    c.ssl.setDadosPFX("isto não é um certificado");
    c.nota(u"1"_s);
    // The failure must come back as code X801 in the response, with the message not sent. A caller
    // of Emitir does not expect an exception for a bad certificate.
    EXPECT_NO_THROW(c.nfse.Emitir(u"1"_s, TmodoEnvio::meLoteSincrono, false));
    const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
    EXPECT_FALSE(r.Sucesso);
    EXPECT_TRUE(CodigosDe(r).contains(u"X801"_s)) << CodigosDe(r).join(u',').toStdString();
    EXPECT_EQ(c.quantos(), 0);
}

TEST(ProvedorISSDSF, BadInputStopsBeforeAnythingIsSent)
{
    // Each row leaves out one thing or goes one past a limit, so the single code expected points
    // to that check. The limits for a batch are tried on both sides, with no RPS and with 51. In
    // the period row with a number, the number does not make up for the missing start.
    const vx::nfse::teste::RecusaSemEnvio casos[] = {
        {"lote sem RPS", u"Operacao=emitir\nLote=1\nNotas=0\n"_s, u"X002"_s},
        {"51 RPS", u"Operacao=emitir\nLote=1\nNotas=51\n"_s, u"X003"_s},
        {"consulta de lote sem número", u"Operacao=consultar-lote\nProtocolo=9\n"_s, u"X111"_s},
        {"consulta sem RPS", u"Operacao=consultar-rps\nSerieRps=A\n"_s, u"X102"_s},
        {"consulta sem série", u"Operacao=consultar-rps\nNumeroRps=1\n"_s, u"X103"_s},
        {"período sem início, com número", u"Operacao=consultar-periodo\nNumero=5\nFim=2026-12-30\n"_s, u"X115"_s},
        {"período sem fim", u"Operacao=consultar-periodo\nInicio=2026-12-01\n"_s, u"X116"_s},
        {"cancelamento sem número", u"Operacao=cancelar\nCodigo=ab\nMotivo=m\n"_s, u"X108"_s},
        {"cancelamento sem código", u"Operacao=cancelar\nNumero=1\nMotivo=m\n"_s, u"X117"_s},
        {"cancelamento sem motivo", u"Operacao=cancelar\nNumero=1\nCodigo=ab\n"_s, u"X110"_s},
    };
    // The helper gets a factory and not an object, so every row starts from a fixture with no
    // notes and no earlier errors.
    vx::nfse::teste::EsperarRecusasSemEnvio(
        casos, [](const vx::nfse::teste::RecusaSemEnvio &) { return std::make_unique<CidadeDsf>(); },
        executar);
    // The maximum and the count are in the message.
    CidadeDsf c;
    const TNFSeWebserviceResponse &r = executar(c, vx::IniFile::fromText(u"[Caso]\nOperacao=emitir\nLote=1\nNotas=51\n"_s));
    // The text has both the limit and the actual count, which is what lets a user see how many
    // notes to take out of the batch.
    EXPECT_EQ(r.Erros.value(0).Descricao, u"Conjunto de RPS transmitidos (máximo de 50 RPS) excedido. Quantidade atual: 51"_s);
    // The issuer's registration and tax number, for the sequence query.
    CidadeDsf s;
    // Clearing the registration alone is enough for X129. It is done after construction, because
    // the fixture fills the issuer in.
    s.nfse.Configuracoes().Geral().Emitente.InscMun.clear();
    const TNFSeWebserviceResponse &q = executar(s, vx::IniFile::fromText(u"[Caso]\nOperacao=consultar-seq\n"_s));
    EXPECT_EQ(CodigosDe(q).join(u','), u"X129"_s);
    EXPECT_EQ(s.quantos(), 0);
}

TEST(ProvedorISSDSF, ReplyFaultsNeverReadAsSuccess)
{
    // Wraps a return text in the answer of the cancellation. The text is inserted as it is, so a
    // caller that wants a document in it must pass it already escaped, as the rows with &lt; do.
    auto envelope = [](const QByteArray &retorno) {
        return vx::test::StandInResponse::bytes(
            "text/xml", "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>"
                        "<ns1:cancelarResponse xmlns:ns1=\"http://dsf.cidade.test\"><cancelarReturn>" +
                            retorno + "</cancelarReturn></ns1:cancelarResponse></soapenv:Body></soapenv:Envelope>");
    };
    // The rows go from the outside in: faults of the transport, then an envelope whose return is
    // empty, holds another element or is plain text, and last a well-formed answer that reports an
    // error. An empty return has its own code, X201. The last row has no code because the system
    // gave only a text, and an empty code here switches the check to the description.
    const vx::test::FalhaComCodigo casos[] = {
        {"vazia", vx::test::StandInResponse::text(200, ""), u"X999"_s},
        {"não é XML", vx::test::StandInResponse::text(200, "protocolo 123"), u"X999"_s},
        {"HTTP 500", vx::test::StandInResponse::text(500, "Internal Server Error"), u"X999"_s},
        {"derrubada", vx::test::StandInResponse{.dropConnection = true}, u"X999"_s},
        {"retorno vazio", envelope(""), u"X201"_s},
        {"retorno sem o elemento", envelope("&lt;Outro/&gt;"), u"X999"_s},
        {"retorno que não é XML", envelope("falhou &amp; saiu"), u"X999"_s},
        {"erro só com texto", envelope("&lt;RetornoCancelamentoNFSe&gt;&lt;Erros&gt;&lt;Erro&gt;Nota inexistente&lt;/Erro&gt;"
                                       "&lt;/Erros&gt;&lt;/RetornoCancelamentoNFSe&gt;"),
         u""_s},
    };
    for (const vx::test::FalhaComCodigo &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeDsf c;
        c.resposta = k.resposta;
        const TNFSeWebserviceResponse &r =
            executar(c, vx::IniFile::fromText(u"[Caso]\nOperacao=cancelar\nNumero=1\nCodigo=ab\nMotivo=m\n"_s));
        // One request for every kind of fault, the dropped connection included: a cancellation is
        // not repeated on its own, which matters because the city may have carried out the first
        // one.
        EXPECT_EQ(c.quantos(), 1);
        EXPECT_FALSE(r.Sucesso);
        // An error given as bare text in the Erro element has no code to compare, so the
        // description is what must survive.
        if (!k.codigo.isEmpty())
            EXPECT_TRUE(CodigosDe(r).contains(k.codigo)) << CodigosDe(r).join(u',').toStdString();
        else
            EXPECT_EQ(r.Erros.value(0).Descricao, u"Nota inexistente"_s);
    }
}

namespace {

// A schema file `arquivo` whose one root element `raiz` in `ns` takes any
// content (`aceita`), or a schema whose only root is another element.
void instalarSchema(const QString &pasta, const QString &arquivo, const QString &ns, const QString &raiz, bool aceita)
{
    // The helper returns void because ASSERT_TRUE leaves the function with a plain return. It ends
    // only this helper, and the calling test goes on with the failure recorded.
    QFile f(pasta + u'/' + arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The wildcards with processContents set to skip accept any children and attributes,
    // signatures included, so the only thing this schema decides is the name and namespace of the
    // root. A refusal is made by declaring another root: the message's own root then has no
    // declaration and the validation fails.
    f.write((u"<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\""_s + ns +
             u"\" elementFormDefault=\"unqualified\"><xs:element name=\""_s + (aceita ? raiz : u"OutraRaiz"_s) +
             u"\"><xs:complexType><xs:sequence><xs:any processContents=\"skip\" minOccurs=\"0\" maxOccurs=\"unbounded\"/>"
             u"</xs:sequence><xs:anyAttribute processContents=\"skip\"/></xs:complexType></xs:element></xs:schema>"_s)
                .toUtf8());
}

// The ISSDSF layout's schema set as a shop installs it, each file taking its
// message whole.
void instalarSchemasDsf(const QString &pasta)
{
    // The target namespace must be the one the messages of this layout declare on their root,
    // otherwise the root would not match even with the right name.
    const QString ns = u"http://localhost:8080/WsNFe2/lote"_s;
    // File and root are paired by hand because they must agree both with the name the provider
    // looks for and with the root the message has. Each of the six operations has its own file, so
    // the golden cases validate every kind of message.
    for (const auto &[arquivo, raiz] : {std::pair{u"ReqEnvioLoteRPS.xsd"_s, u"ReqEnvioLoteRPS"_s},
                                        {u"ReqConsultaLote.xsd"_s, u"ReqConsultaLote"_s},
                                        {u"ReqConsultaNFSeRPS.xsd"_s, u"ReqConsultaNFSeRPS"_s},
                                        {u"ReqConsultaNotas.xsd"_s, u"ReqConsultaNotas"_s},
                                        {u"ReqCancelamentoNFSe.xsd"_s, u"ReqCancelamentoNFSe"_s},
                                        {u"ConsultaSeqRps.xsd"_s, u"ConsultaSeqRps"_s}})
        instalarSchema(pasta, arquivo, ns, raiz, true);
}

} // namespace

// ISSDSF's and Lençóis's messages are checked against the layout's schema
// when the shop installed it: a message the schema refuses is not sent; with
// no schema there, the message goes with an alert that says so.
TEST(ProvedoresComSchemaInstalado, EachMessageIsCheckedAgainstItsSchemaWhenInstalled)
{
    // Three states are tried for ISSDSF and ISSLencois: no file gives an alert and the message
    // still goes, an accepting file gives neither error nor alert, and a refusing file stops the
    // send with an error. The same code X800 is used for the alert and for the error, so the two
    // lists have to be checked apart. Siat has only the refusing row, enough to show that it
    // validates as well.
    struct Caso
    {
        QString provedor, arquivo, ns, raiz;
        int instalado; // 0 none, 1 one that takes the message, 2 one that refuses it
        bool enviado;
        QString erro, alerta;
    } casos[] = {
        {u"ISSDSF"_s, u"ReqEnvioLoteRPS.xsd"_s, u"http://localhost:8080/WsNFe2/lote"_s, u"ReqEnvioLoteRPS"_s, 0, true, {}, u"X800"_s},
        {u"ISSDSF"_s, u"ReqEnvioLoteRPS.xsd"_s, u"http://localhost:8080/WsNFe2/lote"_s, u"ReqEnvioLoteRPS"_s, 1, true, {}, {}},
        {u"ISSDSF"_s, u"ReqEnvioLoteRPS.xsd"_s, u"http://localhost:8080/WsNFe2/lote"_s, u"ReqEnvioLoteRPS"_s, 2, false, u"X800"_s, {}},
        {u"Siat"_s, u"ReqEnvioLoteRPS.xsd"_s, u"http://localhost:8080/WsNFe2/lote"_s, u"ReqEnvioLoteRPS"_s, 2, false, u"X800"_s, {}},
        {u"ISSLencois"_s, u"NotaFiscal-Geracao.xsd"_s, u"NotaFiscal-Geracao.xsd"_s, u"Nota"_s, 0, true, {}, u"X800"_s},
        {u"ISSLencois"_s, u"NotaFiscal-Geracao.xsd"_s, u"NotaFiscal-Geracao.xsd"_s, u"Nota"_s, 1, true, {}, {}},
        {u"ISSLencois"_s, u"NotaFiscal-Geracao.xsd"_s, u"NotaFiscal-Geracao.xsd"_s, u"Nota"_s, 2, false, u"X800"_s, {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE((k.provedor + u' ' + QString::number(k.instalado)).toStdString());
        CidadeDsf c(k.provedor);
        // The folder is deleted when this object goes, so it has to live until the send is over.
        // It is declared outside the condition because the row without a schema needs a real but
        // empty folder.
        const QTemporaryDir schemas;
        if (k.instalado)
            instalarSchema(schemas.path(), k.arquivo, k.ns, k.raiz, k.instalado == 1);
        // Set after construction and before the send, for every row, so that the case without a
        // schema looks in the empty folder and not in whatever path the configuration had.
        c.nfse.Configuracoes().Arquivos().setPathSchemas(schemas.path());
        // The empty reply makes the send end in an error of its own, which is why the checks below
        // look only for X800 and say nothing about success.
        c.resposta = vx::test::StandInResponse::text(200, "");
        c.nota(u"1"_s);
        c.nfse.Emitir(u"1"_s, TmodoEnvio::meAutomatico, false);
        const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
        EXPECT_EQ(c.quantos(), k.enviado ? 1 : 0);
        // Both sides are booleans: X800 must be among the errors exactly when the row names an
        // error. Other codes may be present and do not matter here.
        EXPECT_EQ(k.erro.isEmpty(), !CodigosDe(r).contains(u"X800"_s)) << CodigosDe(r).join(u',').toStdString();
        QStringList alertas;
        for (const auto &a : r.Alertas)
            alertas << a.Codigo;
        // The same test on the alerts, so a row that expects silence fails if an alert shows up.
        EXPECT_EQ(alertas.contains(u"X800"_s), !k.alerta.isEmpty()) << alertas.join(u',').toStdString();
    }
}

// Each case, tests/fiscal/nfse/providers/data/issdsf/<case>/: caso.ini (the
// operation, its parameters and the expected outcome), resposta.xml (the
// city's SOAP reply) and mensagem.xml (the message of mensagemXml as the
// stand-in read it, signatures left out).
TEST_P(CasosISSDSF, RunsAgainstTheStandIn)
{
    // One body serves every case folder. The parts that differ come from caso.ini, and an expected
    // value is compared only when the file has its key, so a case states just what matters to it.
    const QString pasta = kRaizDsf + u"/"_s + GetParam();
    const vx::IniFile caso = vx::test::CasoDaPasta(pasta);
    CidadeDsf c;
    // The layout's schemas installed: every message is checked against its file.
    const QTemporaryDir schemas;
    // Installed before the operation runs. A message whose root or namespace drifted away from the
    // layout would be refused here with X800, so the golden cases guard the validation step as
    // well.
    instalarSchemasDsf(schemas.path());
    c.nfse.Configuracoes().Arquivos().setPathSchemas(schemas.path());
    c.resposta = vx::test::StandInResponse::bytes("text/xml", vx::test::readFile(pasta + u"/resposta.xml"_s));
    // The second reply is optional. It is for operations that make a further request, such as an
    // asynchronous send followed by the query of its batch; without it the case is answered by
    // resposta.xml alone.
    if (QFileInfo::exists(pasta + u"/resposta-2.xml"_s))
        c.seguintes.append(vx::test::StandInResponse::bytes("text/xml", vx::test::readFile(pasta + u"/resposta-2.xml"_s)));
    const TNFSeWebserviceResponse &r = executar(c, caso);
    const QString e = u"Esperado"_s;
    // Success and the error codes come from the Esperado section. The provider fields after it are
    // compared by the names used in that section.
    vx::test::ConferirSucessoEErros(r, caso);
    vx::test::ConferirValoresDoCaso(caso, {{u"Protocolo"_s, r.Protocolo}, {u"NumeroRps"_s, r.NumeroRps},
                                           {u"NumeroNota"_s, r.NumeroNota}, {u"CodigoVerificacao"_s, r.CodigoVerificacao}});
    // A missing key means the alerts are not checked, while a key present and empty means there
    // must be none. The codes are joined with commas in the order in which they were raised, so
    // the order is part of the expectation.
    if (caso.contains(e, u"Alertas"_s)) {
        QStringList a;
        for (const auto &x : r.Alertas)
            a << x.Codigo;
        EXPECT_EQ(a.join(u','), caso.value(e, u"Alertas"_s));
    }
    // Lists the notes that received a document from the city, each as the RPS number, a colon and
    // the note number. Notes without a returned document are left out, so the text also shows
    // which notes stayed as they were.
    if (caso.contains(e, u"NotasComNfse"_s)) {
        QStringList com;
        for (int i = 0; i < c.nfse.NotasFiscais().Count(); ++i)
            if (!c.nfse.NotasFiscais().Items(i).XmlNfse().isEmpty())
                com << c.nfse.NotasFiscais().Items(i).NFSe().IdentificacaoRps.Numero + u':' +
                           c.nfse.NotasFiscais().Items(i).NFSe().Numero;
        EXPECT_EQ(com.join(u','), caso.value(e, u"NotasComNfse"_s));
    }
    // One request is the rule and a case with more says so under Pedidos. It is an assertion
    // because the lines after it read the first request.
    ASSERT_EQ(c.quantos(), caso.value(e, u"Pedidos"_s, u"1"_s).toInt());
    const vx::test::StandInRequest pedido = c.pedidos.first();
    EXPECT_EQ(QString::fromUtf8(pedido.path), u"/WsNFe2/LoteRps.jws"_s);
    EXPECT_TRUE(pedido.header("Content-Type").startsWith("text/xml"));
    EXPECT_EQ(rodar(u"xmllint"_s, {u"--noout"_s, u"-"_s}, pedido.body), QString());
    const QString operacao = caso.value(e, u"Operacao"_s);
    // In this layout the message travels in a CDATA section below an element named after the
    // operation. Siat, tested further down, escapes it instead, and this line is what keeps the
    // two apart.
    EXPECT_TRUE(pedido.body.contains("<lot:" + operacao.toUtf8() + "><mensagemXml><![CDATA[")) << pedido.body.toStdString();
    EXPECT_TRUE(pedido.body.contains("xmlns:lot=\"http://dsf.cidade.test/WsNFe2/LoteRps.jws\""));
    // Both documents are checked for being well formed: the envelope first, and then the message
    // taken out of it. An envelope can be in order while the text inside its CDATA section is not.
    const QString mensagem = textoDoElemento(pedido.body, u"mensagemXml"_s);
    EXPECT_EQ(rodar(u"xmllint"_s, {u"--noout"_s, u"-"_s}, mensagem.toUtf8()), QString());
    vx::test::writeArtifact(u"nfse/issdsf"_s, GetParam() + u"-pedido.xml"_s, pedido.body);
    // Signatures are taken out because their bytes follow the certificate made for the run. A line
    // end is added because the golden file ends with one.
    vx::test::compareWithGolden(pasta + u"/mensagem.xml"_s, semAssinaturas(mensagem).toUtf8() + "\n");
}

// The cases are the folders found on disk, so adding a folder with its files adds a test without
// any change to this code. The name generator turns a folder name into a name that gtest accepts.
INSTANTIATE_TEST_SUITE_P(ISSDSF, CasosISSDSF, ::testing::ValuesIn(vx::test::PastasDosCasos(kRaizDsf)),
                         vx::test::NomeDoTesteDoCaso());

// ---------------------------------------------------------------- ISSCampinas and Siat

TEST(ProvedorISSCampinas, TheLayoutVersionPicksTheProvider)
{
    // The version is given as a line of the city row, so an empty text stands for a row without
    // the Versao key. It must give the same provider as 1.00, or cities set up without a version
    // would change layout.
    struct Caso
    {
        const char *nome;
        QString versao;
        const char *classe; // null: none
    } casos[] = {
        {"sem versão: o leiaute próprio", u""_s, "TVIVoNFSeProviderISSCampinas"},
        {"1.00: o leiaute próprio", u"Versao=1.00\n"_s, "TVIVoNFSeProviderISSCampinas"},
        {"2.03: ABRASF", u"Versao=2.03\n"_s, "TVIVoNFSeProviderISSCampinas203"},
        {"1.01: nenhum", u"Versao=1.01\n"_s, nullptr},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // With no provider for the version, the exception comes out of the fixture's constructor,
        // so the whole construction sits inside the try and the row ends there. The text must name
        // the version, so that the user can see what to correct in the city row.
        if (!k.classe) {
            // The city's version without a provider is refused by name.
            try {
                CidadeDsf c(u"ISSCampinas"_s, k.versao);
                ADD_FAILURE() << "sem provedor, esperava a exceção";
            } catch (const std::exception &e) {
                EXPECT_TRUE(QString::fromUtf8(e.what()).contains(u"não tem provedor para a versão 1.01"_s)) << e.what();
            }
            continue;
        }
        CidadeDsf c(u"ISSCampinas"_s, k.versao);
        TVIVoNFSeXProvider *p = c.nfse.Provider();
        ASSERT_NE(p, nullptr);
        // The class name comes from the provider's registry line and is compared for both kinds;
        // the cast after it is a second proof for the city's own layout only.
        EXPECT_EQ(p->Linha().Classe, QString::fromUtf8(k.classe));
        if (QByteArray(k.classe) == "TVIVoNFSeProviderISSCampinas")
            EXPECT_NE(dynamic_cast<TVIVoNFSeProviderISSCampinas *>(p), nullptr);
    }
}

TEST(ProvedorISSCampinas, TheNoteDigestNamesTheTaxationKindAndTheTakersNumberKind)
{
    // The last piece begins with a digit for the kind of document: 2 for a CNPJ, 1 for a CPF and 3
    // when there is none. The 14 digits after it are padded with zeros, so a CPF gives 1, then
    // 000, then its eleven digits, and a missing document gives 3 and fourteen zeros.
    struct Caso
    {
        const char *nome;
        TTipoTributacaoRPS tipo;
        QString documento, quinta, decima;
    } casos[] = {
        {"CNPJ", TTipoTributacaoRPS::ttTribnoMun, u"11.222.333/0001-81"_s, u"T "_s, u"211222333000181"_s},
        {"CPF", TTipoTributacaoRPS::ttTribforaMun, u"123.456.789-09"_s, u"F "_s, u"100012345678909"_s},
        {"sem documento, Simples Nacional", TTipoTributacaoRPS::ttSimplesNacional, u""_s, u"  "_s, u"300000000000000"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeDsf c(u"ISSCampinas"_s);
        auto *p = dynamic_cast<TVIVoNFSeProviderISSCampinas *>(c.nfse.Provider());
        ASSERT_NE(p, nullptr);
        TNFSe &n = c.nota(u"3"_s);
        // This layout takes the taxation letter from TipoTributacaoRPS, not from the Tributacao of
        // the service as ISSDSF does. For the Simples Nacional kind the piece is two blanks.
        n.TipoTributacaoRPS = k.tipo;
        n.Tomador.IdentificacaoTomador.CpfCnpj = k.documento;
        const QString texto = p->TextoDaAssinaturaNota(n);
        // One more than the RPS digest text, which is the digit for the kind of document.
        EXPECT_EQ(texto.size(), 95);
        // The pieces before the taxation take 11, 5, 12 and 8 characters, so it starts at offset
        // 36 and is two characters wide.
        EXPECT_EQ(texto.mid(36, 2), k.quinta);
        EXPECT_EQ(texto.right(15), k.decima);
        // The RPS's own digest is ISSDSF's.
        EXPECT_EQ(TVIVoNFSeProviderISSDSF::TextoDaAssinaturaRps(n).size(), 94);
    }
}

TEST(ProvedorISSCampinas, TheBatchTransactionIsTheCollectionsAndBareTextErrorsAreKept)
{
    CidadeDsf c(u"ISSCampinas"_s);
    // An error element with text straight inside it and no code or description below. The provider
    // must keep that text as the description, or the user would see a refusal without a reason.
    c.resposta = vx::test::StandInResponse::bytes(
        "text/xml", "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>"
                    "<ns1:enviarSincronoResponse xmlns:ns1=\"x\"><enviarSincronoReturn>&lt;RetornoEnvioLoteRPS&gt;"
                    "&lt;Erros&gt;&lt;Erro&gt;Lote recusado&lt;/Erro&gt;&lt;/Erros&gt;&lt;/RetornoEnvioLoteRPS&gt;"
                    "</enviarSincronoReturn></ns1:enviarSincronoResponse></soapenv:Body></soapenv:Envelope>");
    // The note says no and the collection says yes, and the header must follow the collection.
    // With both set alike the test could not tell which of them was read.
    c.nota(u"1"_s).Transacao = TnfseSimNao::snNao;
    c.nfse.NotasFiscais().Transacao = true;
    c.nfse.Emitir(u"4"_s, TmodoEnvio::meLoteSincrono, false);
    ASSERT_EQ(c.quantos(), 1);
    const QString m = textoDoElemento(c.pedidos.first().body, u"mensagemXml"_s);
    EXPECT_TRUE(m.contains(u"<transacao>true</transacao>"_s)) << m.toStdString();
    // The digest inside each RPS of this layout is the same as that of ISSDSF, so the same Python
    // check applies, with one RPS and one line.
    EXPECT_EQ(digestsPeloPython(m.toUtf8()), u"ok\n"_s);
    EXPECT_EQ(vx::test::VerificarComXmlsec1(m.toUtf8(), {u"Lote"_s}), QString());
    const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
    EXPECT_FALSE(r.Sucesso);
    ASSERT_EQ(r.Erros.size(), 1);
    EXPECT_EQ(r.Erros.first().Descricao, u"Lote recusado"_s);
}

TEST(ProvedorSiat, SendsAsynchronouslyWithTheMessageEscapedWhole)
{
    // The send leaves with its lot number as the protocol, and the component then queries the
    // batch, so this test prepares two replies: one that only acknowledges lot 77 and the one from
    // the batch query case of ISSDSF.
    CidadeDsf c(u"Siat"_s);
    ASSERT_NE(dynamic_cast<TVIVoNFSeProviderSiat *>(c.nfse.Provider()), nullptr);
    c.resposta = vx::test::StandInResponse::bytes(
        "text/xml", "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>"
                    "<ns1:enviarResponse xmlns:ns1=\"x\"><enviarReturn>&lt;RetornoEnvioLoteRPS&gt;&lt;Cabecalho&gt;"
                    "&lt;Sucesso&gt;true&lt;/Sucesso&gt;&lt;NumeroLote&gt;77&lt;/NumeroLote&gt;&lt;/Cabecalho&gt;"
                    "&lt;/RetornoEnvioLoteRPS&gt;</enviarReturn></ns1:enviarResponse></soapenv:Body></soapenv:Envelope>");
    c.seguintes.append(vx::test::StandInResponse::bytes("text/xml", vx::test::readFile(kRaizDsf + u"/consultar-lote/resposta.xml"_s)));
    // The name already contains the five characters of an entity as plain text. A provider that
    // unescaped or escaped by replacing text would change it, whereas correct handling carries it
    // through untouched.
    c.nota(u"1"_s, u"Pão &amp; Cia"_s);
    c.nfse.Emitir(u"5"_s, TmodoEnvio::meAutomatico, false);
    // At least one, because the batch query follows the send. Only the first request, the send
    // itself, is examined.
    ASSERT_GE(c.quantos(), 1);
    const QByteArray corpo = c.pedidos.first().body;
    vx::test::writeArtifact(u"nfse/issdsf"_s, u"siat-enviar.xml"_s, corpo);
    // The whole message is text of the element, so even its first angle bracket is escaped.
    EXPECT_TRUE(corpo.contains("<lot:enviar><mensagemXml>&lt;ns1:ReqEnvioLoteRPS")) << corpo.left(600).toStdString();
    EXPECT_FALSE(corpo.contains("CDATA"));
    EXPECT_EQ(rodar(u"xmllint"_s, {u"--noout"_s, u"-"_s}, corpo), QString());
    // What the server reads is the message as written: the name's "&amp;"
    // is the text "&amp;", escaped once more inside the document.
    const QString m = textoDoElemento(corpo, u"mensagemXml"_s);
    // The ampersand is escaped once for the document and once more for the envelope. Reading the
    // envelope takes off the second layer, and what remains here is the document as it was signed,
    // which is why the signature and the digest can be checked on this text.
    EXPECT_TRUE(m.contains(u"<RazaoSocialTomador>Pão &amp;amp; Cia</RazaoSocialTomador>"_s)) << m.toStdString();
    EXPECT_EQ(rodar(u"xmllint"_s, {u"--noout"_s, u"-"_s}, m.toUtf8()), QString());
    EXPECT_EQ(vx::test::VerificarComXmlsec1(m.toUtf8(), {u"Lote"_s}), QString());
    EXPECT_EQ(digestsPeloPython(m.toUtf8()), u"ok\n"_s);
    // The protocol is the NumeroLote of the first reply, while the success is the state after the
    // query has been read too.
    EXPECT_EQ(c.nfse.WebService().Emite.Protocolo, u"77"_s);
    EXPECT_TRUE(c.nfse.WebService().Emite.Sucesso) << CodigosDe(c.nfse.WebService().Emite).join(u',').toStdString();
}

// Siat's replies hand the reader the answer element itself (its paths end
// in RetornoConsultaNotas and RetornoCancelamentoNFSe): the period query and
// the cancellation read their notes all the same.
TEST(ProvedorSiat, ThePeriodQueryAndTheCancellationReadTheAnswerElementItself)
{
    // Each row reuses a golden case of ISSDSF, with its parameters and its reply, and names a note
    // number that occurs in the reply.
    struct Caso
    {
        const char *pasta;
        QString operacao, numero;
    } casos[] = {{"consultar-periodo", u"lot:consultarNota"_s, u"903"_s}, {"cancelar", u"lot:cancelar"_s, u"901"_s}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.pasta);
        CidadeDsf c(u"Siat"_s);
        const QString pasta = kRaizDsf + u'/' + QString::fromLatin1(k.pasta);
        c.resposta = vx::test::StandInResponse::bytes("text/xml", vx::test::readFile(pasta + u"/resposta.xml"_s));
        const TNFSeWebserviceResponse &r =
            executar(c, vx::IniFile::fromText(QString::fromUtf8(vx::test::readGoldenFile(pasta + u"/caso.ini"_s))));
        ASSERT_EQ(c.quantos(), 1);
        const QByteArray corpo = c.pedidos.first().body;
        EXPECT_TRUE(corpo.contains("<" + k.operacao.toUtf8() + "><mensagemXml>&lt;ns1:")) << corpo.left(300).toStdString();
        EXPECT_TRUE(r.Sucesso) << CodigosDe(r).join(u',').toStdString() << ' ' << r.Erros.value(0).Descricao.toStdString();
        // The list may also hold notes the test case itself created, so it is searched as a whole.
        // A note counts only with both the right number and a document attached: the number alone
        // would not show that the XML was kept.
        bool lida = false;
        for (int i = 0; i < c.nfse.NotasFiscais().Count(); ++i)
            lida = lida || (c.nfse.NotasFiscais().Items(i).NFSe().Numero == k.numero &&
                            !c.nfse.NotasFiscais().Items(i).XmlNfse().isEmpty());
        EXPECT_TRUE(lida) << "the note " << k.numero.toStdString() << " of the reply was not read";
    }
}

TEST(ProvedorSiat, OffersOnlyItsFourOperations)
{
    // Both calls go through one fixture, so the count at the end covers both. X001 is the code for
    // an operation the provider does not have, and it must come before any request.
    CidadeDsf c(u"Siat"_s);
    const TNFSeWebserviceResponse &r =
        executar(c, vx::IniFile::fromText(u"[Caso]\nOperacao=consultar-rps\nNumeroRps=1\nSerieRps=A\n"_s));
    EXPECT_FALSE(r.Sucesso);
    EXPECT_EQ(CodigosDe(r).join(u','), u"X001"_s);
    const TNFSeWebserviceResponse &s = executar(c, vx::IniFile::fromText(u"[Caso]\nOperacao=consultar-seq\n"_s));
    EXPECT_EQ(CodigosDe(s).join(u','), u"X001"_s);
    EXPECT_EQ(c.quantos(), 0);
}

namespace {

// A test-side transform: every element without a namespace moved into the
// ABRASF one, so the city's namespace-less batch can meet the 2.03 schema.
QByteArray noNamespaceAbrasf(const QByteArray &xml)
{
    // The signature elements already have a namespace and are left alone. Moving the others
    // changes the canonical form of the signed content, so the result is only good for the schema
    // check; signatures have to be verified on the original bytes. Messages from Python are part
    // of the returned text, so a failed transform shows up as a failed validation.
    return rodar(u"python3"_s,
                 {u"-c"_s, u"import sys,xml.etree.ElementTree as ET\n"
                           u"ns='http://www.abrasf.org.br/nfse.xsd'\n"
                           u"ET.register_namespace('', ns)\n"
                           u"ET.register_namespace('ds', 'http://www.w3.org/2000/09/xmldsig#')\n"
                           u"r=ET.fromstring(sys.stdin.buffer.read())\n"
                           u"for e in r.iter():\n"
                           u"  if not e.tag.startswith('{'): e.tag='{'+ns+'}'+e.tag\n"
                           u"sys.stdout.write(ET.tostring(r,encoding='unicode'))\n"_s},
                 xml)
        .toUtf8();
}

// The schema comes from the folder of schemas given at build time and not from a configured path,
// so the check does not depend on what a shop installed.
const QString kSchema203 = QStringLiteral(VX_NFSE_SCHEMAS) + u"/abrasf-2/2.03/nfse_v2-03.xsd"_s;

} // namespace

TEST(ProvedorISSCampinas203, TheSynchronousBatchGoesInsideItsOperationWithoutNamespaceAndSigned)
{
    CidadeDsf c(u"ISSCampinas"_s, u"Versao=2.03\n"_s);
    ASSERT_NE(dynamic_cast<TVIVoNFSeProviderISSCampinas203 *>(c.nfse.Provider()), nullptr);
    // The layout version is set in the configuration as well as in the city row: the row picks the
    // provider class, and this picks the version the component works with.
    c.nfse.Configuracoes().Geral().Versao = TVersaoNFSe::ve203;
    c.resposta = vx::test::StandInResponse::bytes(
        "text/xml", "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                    "<nfse:RecepcionarLoteRpsSincronoResponse xmlns:nfse=\"http://nfse.abrasf.org.br\">"
                    "<nfse:EnviarLoteRpsSincronoResposta><nfse:NumeroLote>3</nfse:NumeroLote>"
                    "<nfse:DataRecebimento>2026-12-30T10:00:00</nfse:DataRecebimento><nfse:Protocolo>CPS-77</nfse:Protocolo>"
                    "</nfse:EnviarLoteRpsSincronoResposta></nfse:RecepcionarLoteRpsSincronoResponse></soap:Body></soap:Envelope>");
    c.nfse.Configuracoes().Geral().Emitente.RazSocial = u"Loja"_s;
    // Two notes, so that the batch has two signed RPS and its own signature on top. The fields
    // filled here are those the ABRASF layout needs beyond the defaults of nota(), as the schema
    // check at the end would report any that are missing.
    for (const QString numero : {u"1"_s, u"2"_s}) {
        TNFSe &n = c.nota(numero);
        // The provider of the service has to be the issuer, so its number is copied from the
        // configuration and not written again.
        n.Prestador.IdentificacaoPrestador.CpfCnpj = c.nfse.Configuracoes().Geral().Emitente.CNPJ;
        n.Competencia = n.DataEmissao;
        n.Servico.ItemListaServico = u"14.01"_s;
        n.Servico.Discriminacao = u"Manutenção & \"revisão\""_s;
        n.Servico.CodigoTributacaoMunicipio = u"1401"_s;
        n.Servico.MunicipioIncidencia = kCidade;
        n.Servico.Valores.Aliquota = *Decimal::parse(u"2.5");
        n.Tomador.Endereco.UF = u"SP"_s;
        n.Tomador.Endereco.CodigoPais = 1058;
    }
    c.nfse.Emitir(u"3"_s, TmodoEnvio::meAutomatico, false);
    const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
    // The error texts are part of the message, because a send stopped by a check would otherwise
    // show only a count of zero.
    ASSERT_EQ(c.quantos(), 1) << CodigosDe(r).join(u',').toStdString() << ' ' << r.Erros.value(0).Descricao.toStdString();
    EXPECT_TRUE(r.Sucesso) << CodigosDe(r).join(u',').toStdString() << ' ' << r.Erros.value(0).Descricao.toStdString();
    EXPECT_EQ(r.Protocolo, u"CPS-77"_s);
    const QByteArray corpo = c.pedidos.first().body;
    vx::test::writeArtifact(u"nfse/issdsf"_s, u"campinas203-envio.xml"_s, corpo);
    // The batch follows the operation element directly, without a wrapper for the message, without
    // CDATA and without escaping. It is real markup within the envelope, so the signed content
    // must bear being moved there.
    EXPECT_TRUE(corpo.contains("<nfse:RecepcionarLoteRpsSincrono><EnviarLoteRpsSincronoEnvio>")) << corpo.left(700).toStdString();
    EXPECT_FALSE(corpo.contains("abrasf.org.br/nfse.xsd")) << "no message in the ABRASF namespace";
    EXPECT_FALSE(corpo.contains("cabecalho"));
    // The rate is written as a percentage with two decimals, so 2.5 becomes 2.50. The changed copy
    // further down replaces exactly this text.
    EXPECT_TRUE(corpo.contains("<Aliquota>2.50</Aliquota>")) << corpo.toStdString();
    // The batch as the server takes it out of the operation element.
    const qsizetype i = corpo.indexOf("<EnviarLoteRpsSincronoEnvio>");
    const qsizetype f = corpo.indexOf("</EnviarLoteRpsSincronoEnvio>");
    // Both tags must be found, and in this order, before the cut. A result of -1 for either would
    // otherwise produce a piece of the envelope that makes no sense.
    ASSERT_TRUE(i > 0 && f > i);
    // The length runs from the opening tag to the end of the closing one, so its own length is
    // added. The bytes are cut and not parsed and written again, since any rewriting could change
    // what was signed.
    const QByteArray lote = corpo.mid(i, f - i + qsizetype(strlen("</EnviarLoteRpsSincronoEnvio>")));
    EXPECT_EQ(vx::test::VerificarComXmlsec1(lote, {u"LoteRps"_s, u"InfDeclaracaoPrestacaoServico"_s}), QString());
    // Each RPS is signed on its own and the batch is signed around them.
    EXPECT_EQ(lote.count("</Signature>"), 3) << "two RPS and the batch";
    QByteArray mudado = lote;
    // Replaces the rate in both RPS, because the call changes every match.
    mudado.replace("<Aliquota>2.50</Aliquota>", "<Aliquota>2.60</Aliquota>");
    EXPECT_NE(vx::test::VerificarComXmlsec1(mudado, {u"LoteRps"_s, u"InfDeclaracaoPrestacaoServico"_s}), QString());
    const QByteArray transformado = noNamespaceAbrasf(lote);
    vx::test::writeArtifact(u"nfse/issdsf"_s, u"campinas203-lote-abrasf.xml"_s, transformado);
    // The schema check comes last and on the transformed copy. The city's message has no
    // namespace, so the schema would refuse even the root of the original.
    EXPECT_EQ(vx::test::ValidarComXmllint(transformado, kSchema203), QString()) << transformado.toStdString();
}

// ---------------------------------------------------------------- ISSCambe

namespace {

QByteArray respostaCambe(const QByteArray &conteudo)
{
    // The namespace is the city row's address with the path of the service's schema added, the
    // same that the request is expected to declare. The content must already use the ns2 prefix,
    // which is declared only here.
    return "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>"
           "<ns2:GeracaoNFSeResponse xmlns:ns2=\"http://nfse.cambe.test/nfse-ws/xmlschema/v1_0\">" +
           conteudo + "</ns2:GeracaoNFSeResponse></soapenv:Body></soapenv:Envelope>";
}

QByteArray notaCambe(const QByteArray &demais)
{
    // The caller supplies only the city elements, which is the part that changes between the
    // tests: both cities, a city that is not a number, or none. The ampersand of the link is
    // escaped twice, as the link text itself holds an entity, and must still come out as one plain
    // ampersand. The rate is a fraction, 0.05, to be read as 5.
    return "<ns2:ListaDadosNFSeInfo><ns2:DadosNFSe><ns2:EspelhoXML><ns2:NFSe><ns2:identificacaoNFSe><ns2:numero>321</ns2:numero>"
           "<ns2:codigoVerificacao>XYZ9</ns2:codigoVerificacao><ns2:linkImpressao>https://nfse.cambe.test/i?n=321&amp;amp;c=XYZ9"
           "</ns2:linkImpressao><ns2:dataEmissao>2026-12-30T10:00:00</ns2:dataEmissao><ns2:anoCompetencia>2026</ns2:anoCompetencia>"
           "<ns2:mesCompetencia>12</ns2:mesCompetencia><ns2:statusNFSe>ATIVA</ns2:statusNFSe></ns2:identificacaoNFSe>"
           "<ns2:dadosNFSe><ns2:dadosTomador><ns2:tipoTomador>3</ns2:tipoTomador><ns2:tomadorRazaoSocial>Cliente &amp; Filhos"
           "</ns2:tomadorRazaoSocial></ns2:dadosTomador></ns2:dadosNFSe><ns2:demaisDados>" +
           demais + "<ns2:servicoValor>150.50</ns2:servicoValor><ns2:aliquota>0.05</ns2:aliquota><ns2:ISSRetido>false</ns2:ISSRetido>"
                    "</ns2:demaisDados></ns2:NFSe></ns2:EspelhoXML></ns2:DadosNFSe></ns2:ListaDadosNFSeInfo>";
}

} // namespace

TEST(ProvedorISSCambe, TheDeclarationRoundTripsThroughItsFieldTableWithMarkupInEveryText)
{
    CidadeDsf c(u"ISSCambe"_s);
    ASSERT_NE(dynamic_cast<TVIVoNFSeProviderISSCambe *>(c.nfse.Provider()), nullptr);
    // Double quotes, angle brackets and an ampersand. The same text goes into several fields, so
    // one field written without escaping is enough to break the document.
    const QString marcado = u"A & B <c> \"d\""_s;
    TNFSe &n = c.nota(u"12"_s, marcado);
    n.Tomador.Endereco.Complemento = marcado;
    n.Tomador.Endereco.Bairro = marcado;
    n.Tomador.Endereco.UF = u"PR"_s;
    n.Tomador.Endereco.CodigoPais = 1058;
    n.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPF;
    // The line break must survive in this layout: the read-back is compared with the original
    // including both characters. São Paulo's layout changes it into a bar.
    n.Servico.Discriminacao = marcado + u"\r\nsegunda linha"_s;
    n.Servico.ItemListaServico = u"14.01"_s;
    n.OptanteSimplesNacional = TnfseSimNao::snSim;
    n.SituacaoTrib = TSituacaoTrib::tsFixo;
    // Given as a fraction to show the conversion: 0.05 is written as 5.0000 and reads back as 5,
    // so the comparison below is with 5 and not with the original.
    n.Servico.Valores.Aliquota = *Decimal::parse(u"0.05");
    n.Servico.Valores.ValorIr = *Decimal::parse(u"1.5");
    QString xml, alertas;
    ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
    vx::test::writeArtifact(u"nfse/issdsf"_s, u"cambe-rps-marcado.xml"_s, xml.toUtf8());
    EXPECT_EQ(rodar(u"xmllint"_s, {u"--noout"_s, u"-"_s}, xml.toUtf8()), QString());
    // The RPS group holds the number and a date without time, which is why only the date part of
    // the emission is compared after reading.
    EXPECT_TRUE(xml.startsWith(u"<declaracaoPrestacaoServico><RPS><RPSNumero>12</RPSNumero><RPSDataEmissao>2026-12-30</RPSDataEmissao></RPS>"_s))
        << xml.toStdString();
    // The fixed-tax situation set above is written as 2 in ISSDevido, and the boolean fields are
    // the words true and false. The order of the elements is part of the expectation.
    EXPECT_TRUE(xml.contains(u"<incentivoFiscal>false</incentivoFiscal><optanteSimplesNacional>true</optanteSimplesNacional>"
                             u"<aliquota>5.0000</aliquota><ISSDevido>2</ISSDevido>"_s))
        << xml.toStdString();
    TNFSe lido;
    ASSERT_TRUE(vx::test::LerRpsDeVolta(*c.nfse.Provider(), xml, lido));
    EXPECT_EQ(lido.IdentificacaoRps.Numero, n.IdentificacaoRps.Numero);
    EXPECT_EQ(lido.DataEmissao.date(), n.DataEmissao.date());
    EXPECT_EQ(lido.Prestador.IdentificacaoPrestador.InscricaoMunicipal, n.Prestador.IdentificacaoPrestador.InscricaoMunicipal);
    EXPECT_EQ(lido.Tomador.RazaoSocial, marcado);
    EXPECT_EQ(lido.Tomador.Endereco.Complemento, marcado);
    EXPECT_EQ(lido.Tomador.Endereco.Bairro, marcado);
    EXPECT_EQ(lido.Tomador.Endereco.CEP, u"13010000"_s);
    EXPECT_EQ(lido.Tomador.Endereco.UF, n.Tomador.Endereco.UF);
    EXPECT_EQ(lido.Tomador.Endereco.CodigoPais, 1058);
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.Tipo, TTipoPessoa::tpPF);
    EXPECT_EQ(lido.Servico.Discriminacao, n.Servico.Discriminacao);
    EXPECT_EQ(lido.OptanteSimplesNacional, TnfseSimNao::snSim);
    EXPECT_EQ(lido.SituacaoTrib, TSituacaoTrib::tsFixo);
    EXPECT_EQ(lido.Servico.Valores.Aliquota, *Decimal::parse(u"5"));
    EXPECT_EQ(lido.Servico.Valores.ValorIr, n.Servico.Valores.ValorIr);
    EXPECT_EQ(lido.Servico.Valores.ValorServicos, n.Servico.Valores.ValorServicos);
}

TEST(ProvedorISSCambe, TheRateGoesAsAPercentageOrWithDividir100AsAFraction)
{
    // Without the option, a fraction is raised to a percentage and a percentage stays: 0.05 and 5
    // both give 5, and 2.5 stays 2.5. With it, both give 0.05. Zero stays zero. A caller may
    // therefore hold the rate in either form, and the same row of the table shows what goes out.
    struct Caso
    {
        QString aliquota;
        bool dividir100;
        QString esperado;
    } casos[] = {
        {u"0.05"_s, false, u"5"_s}, {u"5"_s, false, u"5"_s}, {u"0.05"_s, true, u"0.05"_s},
        {u"5"_s, true, u"0.05"_s},  {u"0"_s, false, u"0"_s}, {u"2.5"_s, false, u"2.5"_s},
    };
    for (const Caso &k : casos)
        EXPECT_EQ(TVIVoNFSeProviderISSCambe::AliquotaDoSistema(*Decimal::parse(k.aliquota), k.dividir100),
                  *Decimal::parse(k.esperado))
            << k.aliquota.toStdString() << " " << k.dividir100;
    // The loop above calls the function directly. This part proves that the Params line of the
    // city row really reaches it, and that the fraction is written with four decimals.
    CidadeDsf c(u"ISSCambe"_s, u"Params=Dividir100\n"_s);
    TNFSe &n = c.nota(u"1"_s);
    n.Servico.Valores.Aliquota = *Decimal::parse(u"5");
    QString xml, alertas;
    ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
    EXPECT_TRUE(xml.contains(u"<aliquota>0.0500</aliquota>"_s)) << xml.toStdString();
}

TEST(ProvedorISSCambe, TheUnitSendCarriesTheLoginInTheHeaderAndAttachesTheReturnedNote)
{
    CidadeDsf c(u"ISSCambe"_s);
    // The returned note gives the city as 4103701 in both places. The rest of the note comes from
    // the helper: number 321, the link and a taker with an ampersand in the name.
    c.resposta = vx::test::StandInResponse::bytes(
        "text/xml", respostaCambe(notaCambe("<ns2:municipioPrestacao>4103701</ns2:municipioPrestacao>"
                                            "<ns2:municipioIncidencia>4103701</ns2:municipioIncidencia>")));
    c.nota(u"1"_s);
    c.nfse.Emitir(u"1"_s, TmodoEnvio::meAutomatico, false);
    const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
    ASSERT_EQ(c.quantos(), 1);
    EXPECT_TRUE(r.Sucesso) << CodigosDe(r).join(u',').toStdString() << ' ' << r.Erros.value(0).Descricao.toStdString();
    // The number and the link come from inside the returned note, since this reply has no fields
    // of its own for them.
    EXPECT_EQ(r.NumeroNota, u"321"_s);
    // One plain ampersand is left of the two levels of escaping in the reply, so the link can be
    // opened as it is.
    EXPECT_EQ(r.Link, u"https://nfse.cambe.test/i?n=321&c=XYZ9"_s);
    const QByteArray corpo = c.pedidos.first().body;
    vx::test::writeArtifact(u"nfse/issdsf"_s, u"cambe-gerar.xml"_s, corpo);
    EXPECT_EQ(rodar(u"xmllint"_s, {u"--noout"_s, u"-"_s}, corpo), QString());
    // The login goes in the SOAP header under a security namespace built from the city's address.
    // The password shows its two markup characters escaped, and the CNPJ is the issuer's, digits
    // only.
    EXPECT_TRUE(corpo.contains("<soapenv:Header><auth:authentication xmlns:auth=\"http://nfse.cambe.test/nfse-ws/security\">"
                               "<auth:username>loja.centro</auth:username><auth:password>senha&lt;&amp;secreta</auth:password>"
                               "<auth:CNPJ>11222333000181</auth:CNPJ></auth:authentication>"))
        << corpo.toStdString();
    EXPECT_TRUE(corpo.contains("<GeracaoNFSeRequest xmlns=\"http://nfse.cambe.test/nfse-ws/xmlschema/v1_0\"><declaracaoPrestacaoServico>"));
    // The request on the wire must have the password and the copy kept in the response must not,
    // because that copy may be saved to a file.
    EXPECT_FALSE(r.EnvelopeEnvio.contains(u"secreta"_s)) << "the saved request keeps the password out";
    // The list has no note of that number yet: the returned one joins it.
    ASSERT_EQ(c.nfse.NotasFiscais().Count(), 2);
    const TNotaFiscal &nota = c.nfse.NotasFiscais().Items(1);
    // The second note is the one that came back. The first is still the RPS that was sent, so the
    // index matters for all the checks that follow.
    EXPECT_FALSE(nota.XmlNfse().isEmpty());
    EXPECT_EQ(nota.NFSe().Numero, u"321"_s);
    // The fraction 0.05 of the reply is held as a percentage, and the word false for the retention
    // becomes the normal situation.
    EXPECT_EQ(nota.NFSe().Servico.Valores.Aliquota, *Decimal::parse(u"5"));
    EXPECT_EQ(nota.NFSe().Servico.Valores.IssRetido, TnfseSituacaoTributaria::stNormal);
    EXPECT_EQ(nota.NFSe().Tomador.RazaoSocial, u"Cliente & Filhos"_s);
}

TEST(ProvedorISSCambe, ANoteThatCannotBeReadLeavesTheResponseAndTheListAsTheyWere)
{
    CidadeDsf c(u"ISSCambe"_s);
    // The reply is well formed and has a number and a link, but its incidence city is a name where
    // a number belongs, so reading the note fails part of the way through.
    c.resposta = vx::test::StandInResponse::bytes(
        "text/xml", respostaCambe(notaCambe("<ns2:municipioIncidencia>Cambé</ns2:municipioIncidencia>")));
    c.nota(u"1"_s);
    c.nfse.Emitir(u"1"_s, TmodoEnvio::meAutomatico, false);
    const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
    EXPECT_FALSE(r.Sucesso);
    EXPECT_TRUE(CodigosDe(r).contains(u"X999"_s)) << CodigosDe(r).join(u',').toStdString();
    // Number and link must stay empty although the reply had both. Setting them before the note is
    // read in full would leave a response that reports an error and still names a note.
    EXPECT_TRUE(r.NumeroNota.isEmpty());
    EXPECT_TRUE(r.Link.isEmpty());
    EXPECT_TRUE(c.nfse.NotasFiscais().Items(0).XmlNfse().isEmpty());
}

// The city issued the note: without its incidence city it is read, kept
// and saved all the same, with no incidence city.
TEST(ProvedorISSCambe, AReturnedNoteWithoutItsIncidenceCityIsStillReadAndSaved)
{
    CidadeDsf c(u"ISSCambe"_s);
    // The empty argument leaves both city elements out. An absent element and one that cannot be
    // read are treated differently: the absence gives zero and the note is kept, while the text in
    // the test above is an error.
    c.resposta = vx::test::StandInResponse::bytes("text/xml", respostaCambe(notaCambe("")));
    c.nota(u"1"_s);
    c.nfse.Emitir(u"1"_s, TmodoEnvio::meAutomatico, false);
    const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
    ASSERT_EQ(c.quantos(), 1);
    EXPECT_TRUE(r.Sucesso) << CodigosDe(r).join(u',').toStdString() << ' ' << r.Erros.value(0).Descricao.toStdString();
    EXPECT_EQ(r.NumeroNota, u"321"_s);
    ASSERT_EQ(c.nfse.NotasFiscais().Count(), 2);
    const TNotaFiscal &nota = c.nfse.NotasFiscais().Items(1);
    EXPECT_FALSE(nota.XmlNfse().isEmpty());
    // Confirmed, with its document and its amounts, even though the incidence city is zero.
    // Dropping it would lose a note that already exists at the city.
    EXPECT_TRUE(nota.Confirmada);
    EXPECT_EQ(nota.NFSe().Numero, u"321"_s);
    EXPECT_EQ(nota.NFSe().Servico.MunicipioIncidencia, 0);
    EXPECT_EQ(nota.NFSe().Servico.Valores.ValorServicos, *Decimal::parse(u"150.50"));
}

TEST(ProvedorISSCambe, RangeQueriesAndTheirChecks)
{
    // A range needs both ends, and each missing end has its own code: X105 and X106 for numbers,
    // X115 and X116 for dates. The two complete rows give the exact content of the request, where
    // the number range and the date range are different groups with the same closing elements.
    struct Caso
    {
        const char *nome;
        QString numeroIni, numeroFim, inicio, fim;
        TtpConsulta tipo;
        QString erro;     // empty: sent
        QString mensagem; // the request's content
    } casos[] = {
        {"faixa de números", u"10"_s, u"20"_s, {}, {}, TtpConsulta::tcPorFaixa, {},
         u"<servicosTomados>2</servicosTomados><faixaNumero><numeroInicial>10</numeroInicial><numeroFinal>20</numeroFinal>"
         u"<tipoFaixa>1</tipoFaixa></faixaNumero><dadosPrestador><prestadorCMC>12345</prestadorCMC></dadosPrestador>"_s},
        {"faixa sem início", {}, u"20"_s, {}, {}, TtpConsulta::tcPorFaixa, u"X105"_s, {}},
        {"faixa sem fim", u"10"_s, {}, {}, {}, TtpConsulta::tcPorFaixa, u"X106"_s, {}},
        {"período", {}, {}, u"2026-12-01"_s, u"2026-12-30"_s, TtpConsulta::tcPorPeriodo, {},
         u"<servicosTomados>2</servicosTomados><faixaData><dataInicial>2026-12-01</dataInicial><dataFinal>2026-12-30</dataFinal>"
         u"<tipoFaixa>1</tipoFaixa></faixaData><dadosPrestador><prestadorCMC>12345</prestadorCMC></dadosPrestador>"_s},
        {"período só com início", {}, {}, u"2026-12-01"_s, {}, TtpConsulta::tcPorPeriodo, u"X116"_s, {}},
        {"período só com fim", {}, {}, {}, u"2026-12-30"_s, TtpConsulta::tcPorPeriodo, u"X115"_s, {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeDsf c(u"ISSCambe"_s);
        c.resposta = vx::test::StandInResponse::bytes("text/xml", respostaCambe("<ns2:ListaMensagemRetorno/>"));
        auto &ws = c.nfse.WebService();
        // The query is filled in the response object directly, so it is cleared and its parameters
        // reset first. The alias below refers to the object inside the web service, and assigning
        // to it fills the real query.
        ws.ConsultaNFSe.Clear();
        TInfConsultaNFSe &i = ws.ConsultaNFSe.InfConsultaNFSe;
        i = TInfConsultaNFSe();
        i.tpConsulta = k.tipo;
        i.NumeroIniNFSe = k.numeroIni;
        i.NumeroFinNFSe = k.numeroFim;
        // A date the row leaves empty stays invalid, since that is how the provider tells that it
        // was not given.
        if (!k.inicio.isEmpty())
            i.DataInicial = QDateTime(QDate::fromString(k.inicio, u"yyyy-MM-dd"_s), QTime(0, 0));
        if (!k.fim.isEmpty())
            i.DataFinal = QDateTime(QDate::fromString(k.fim, u"yyyy-MM-dd"_s), QTime(0, 0));
        c.nfse.ConsultarNFSe();
        const TNFSeConsultaNFSeResponse &r = ws.ConsultaNFSe;
        if (!k.erro.isEmpty()) {
            // Compared as the whole joined list, so a second code raised by a later check would
            // fail as well.
            EXPECT_EQ(CodigosDe(r).join(u','), k.erro);
            EXPECT_FALSE(r.Erros.value(0).Descricao.isEmpty());
            EXPECT_FALSE(r.Sucesso);
            EXPECT_EQ(c.quantos(), 0);
            continue;
        }
        ASSERT_EQ(c.quantos(), 1);
        // The reply is an empty list of messages: with no error in it, the query counts as a
        // success even though no note came.
        EXPECT_TRUE(r.Sucesso) << CodigosDe(r).join(u',').toStdString() << ' ' << r.Erros.value(0).Descricao.toStdString();
        // The opening and closing tags are part of the text, so the request must hold this content
        // and nothing more.
        EXPECT_TRUE(c.pedidos.first().body.contains("<ConsultarNFSeRequest xmlns=\"http://nfse.cambe.test/nfse-ws/xmlschema/v1_0\">" +
                                                    k.mensagem.toUtf8() + "</ConsultarNFSeRequest>"))
            << c.pedidos.first().body.toStdString();
    }
}

// ---------------------------------------------------------------- ISSLencois

namespace {

QByteArray respostaLencois(const QString &operacao, const QString &documento)
{
    // The ampersand has to be replaced first. Done last, it would escape the ampersands that the
    // other two replacements bring in, so that "<" would end up as "&amp;lt;". The copy is needed
    // because replace() changes the string it is called on.
    const QString escapado = QString(documento).replace(u'&', u"&amp;"_s).replace(u'<', u"&lt;"_s).replace(u'>', u"&gt;"_s);
    return (u"<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><"_s + operacao +
            u"Response xmlns=\"http://nfse.lencois.test/\"><"_s + operacao + u"Result>"_s + escapado + u"</"_s + operacao +
            u"Result></"_s + operacao + u"Response></soap:Body></soap:Envelope>"_s)
        .toUtf8();
}

// The retained amounts are picked so that the sums can be followed: 1.50, 0.98, 4.52 and 1.51 add
// up to 8.51, which leaves 141.99 of 150.50. The INSS is there with 0.00, to separate "given as
// zero" from "retained". The RPS number in the PAS group is 1, the number of the note the test
// sends.
const QString kNotaLencois =
    u"<Nota xmlns=\"NotaFiscal-Geracao.xsd\"><Situacao>1</Situacao><Numero>555</Numero><EmissaoData>2026-12-30</EmissaoData>"
    u"<CodigoValidacao>VAL9</CodigoValidacao><Prestador><Inscricao>11222333000181</Inscricao><RazaoSocial>Loja &amp; Cia</RazaoSocial>"
    u"<SuperSimples>0</SuperSimples><Endereco><CidadeIBGE>3527207</CidadeIBGE><Estado>SP</Estado></Endereco></Prestador>"
    u"<PAS><Numero>1</Numero><DataGeracao>2026-12-30</DataGeracao></PAS><Descricao>Serviço</Descricao>"
    u"<Tomador><Inscricao>12345678909</Inscricao><Nome>Cliente &amp; \"Filhos\"</Nome><Endereco><CidadeIBGE>3527207</CidadeIBGE>"
    u"<TipoPessoa>1</TipoPessoa></Endereco></Tomador><ValorTotal>150.50</ValorTotal><Aliquota>2.5</Aliquota>"
    u"<RetencaoIRRF>1.50</RetencaoIRRF><RetencaoINSS>0.00</RetencaoINSS><RetencaoPIS>0.98</RetencaoPIS>"
    u"<RetencaoCOFINS>4.52</RetencaoCOFINS><RetencaoCSLL>1.51</RetencaoCSLL></Nota>"_s;

} // namespace

TEST(ProvedorISSLencois, TheNotaRoundTripsThroughItsFieldTableAndItsEdgeCases)
{
    CidadeDsf c(u"ISSLencois"_s);
    ASSERT_NE(dynamic_cast<TVIVoNFSeProviderISSLencois *>(c.nfse.Provider()), nullptr);
    const QString marcado = u"A & B <c> \"d\""_s;
    TNFSe &n = c.nota(u"3"_s, marcado);
    n.Numero = u"77"_s;
    n.Prestador.IdentificacaoPrestador.CpfCnpj = u"11222333000181"_s;
    n.Tomador.Endereco.Complemento = marcado;
    n.Tomador.Endereco.Bairro = marcado;
    n.Tomador.Contato.Email = u"a&b@c.com"_s;
    n.Servico.Discriminacao = marcado;
    // Another city than that of the note, which makes the layout write the group for tax due
    // elsewhere. The edge cases below take this field away again to see the group disappear.
    n.Servico.MunicipioIncidencia = 3527207;
    // The taker as the one who retains is written as Obrigacao 1 and must come back as the same
    // value.
    n.Servico.ResponsavelRetencao = TnfseResponsavelRetencao::rtTomador;
    n.Servico.Valores.Aliquota = *Decimal::parse(u"2.5");
    n.Servico.Valores.ValorIr = *Decimal::parse(u"1.5");
    QString xml, alertas;
    ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
    vx::test::writeArtifact(u"nfse/issdsf"_s, u"lencois-rps-marcado.xml"_s, xml.toUtf8());
    // The warnings are turned off because the namespace of this layout, a bare file name, is a
    // relative one and xmllint remarks on it. Errors are still printed.
    EXPECT_EQ(rodar(u"xmllint"_s, {u"--noout"_s, u"--nowarning"_s, u"-"_s}, xml.toUtf8()), QString());
    EXPECT_TRUE(xml.startsWith(u"<Nota xmlns=\"NotaFiscal-Geracao.xsd\"><Versao>1.1</Versao>"_s)) << xml.toStdString();
    // The provider of the service has a CNPJ, so it is not marked as a private person. The second
    // edge case gives it a CPF and expects 1.
    EXPECT_TRUE(xml.contains(u"<Particular>0</Particular>"_s));
    // The rate appears with six decimals in this group: 2.5 becomes 2.500000.
    EXPECT_TRUE(xml.contains(u"<RecolhimentoFora><Aliquota>2.500000</Aliquota><Obrigacao>1</Obrigacao></RecolhimentoFora>"_s))
        << xml.toStdString();
    TNFSe lido;
    ASSERT_TRUE(vx::test::LerRpsDeVolta(*c.nfse.Provider(), xml, lido));
    EXPECT_EQ(lido.Numero, n.Numero);
    // The document has only the day, so the time of the original cannot be compared.
    EXPECT_EQ(lido.DataEmissao.date(), n.DataEmissao.date());
    EXPECT_EQ(lido.Tomador.RazaoSocial, marcado);
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.CpfCnpj, u"12345678909"_s);
    EXPECT_EQ(lido.Tomador.Endereco.Complemento, marcado);
    EXPECT_EQ(lido.Tomador.Endereco.Bairro, marcado);
    EXPECT_EQ(lido.Tomador.Endereco.CodigoMunicipio, n.Tomador.Endereco.CodigoMunicipio);
    EXPECT_EQ(lido.Tomador.Contato.Email, n.Tomador.Contato.Email);
    EXPECT_EQ(lido.Servico.Discriminacao, marcado);
    EXPECT_EQ(lido.Servico.Valores.ValorServicos, n.Servico.Valores.ValorServicos);
    EXPECT_EQ(lido.Servico.Valores.Aliquota, n.Servico.Valores.Aliquota);
    EXPECT_EQ(lido.Servico.Valores.ValorIr, n.Servico.Valores.ValorIr);
    EXPECT_EQ(lido.Servico.ResponsavelRetencao, TnfseResponsavelRetencao::rtTomador);

    // Each row says what must be in the note and what must not. A taker without any data leaves
    // the element there but empty. A foreign one, marked by the state EX, goes without a tax
    // number. Without an incidence city the tax group is gone and the note ends with TributacaoISS
    // 0.
    struct Caso
    {
        const char *nome;
        std::function<void(TNFSe &)> ajustar;
        QString contem, naoContem;
    } casos[] = {
        {"tomador sem nada",
         [](TNFSe &t) {
             t.Tomador = TDadosTomador();
         },
         u"<Tomador></Tomador>"_s, u"<CPF_CNPJ>"_s},
        {"tomador do exterior, prestador com CPF",
         [](TNFSe &t) {
             t.Tomador.Endereco.UF = u"EX"_s;
             t.Prestador.IdentificacaoPrestador.CpfCnpj = u"12345678909"_s;
         },
         u"<Particular>1</Particular>"_s, u"<CPF_CNPJ>"_s},
        {"sem município de incidência", [](TNFSe &t) { t.Servico.MunicipioIncidencia = 0; }, u"<TributacaoISS>0</TributacaoISS></Nota>"_s,
         u"RecolhimentoFora"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // A copy for each row, so that all of them start from the same complete note and the note
        // checked above is not changed.
        TNFSe copia = n;
        k.ajustar(copia);
        QString x, a;
        ASSERT_TRUE(c.nfse.Provider()->GerarXml(copia, x, a));
        EXPECT_TRUE(x.contains(k.contem)) << x.toStdString();
        EXPECT_FALSE(x.contains(k.naoContem)) << x.toStdString();
    }
}

TEST(ProvedorISSLencois, TheNoteGoesFullyEscapedOverSoap12AndTheRetainedAmountsComeBack)
{
    CidadeDsf c(u"ISSLencois"_s);
    // The answer holds a link beside the note, and its ampersand is escaped once for the document
    // and once again by the helper for the envelope.
    c.resposta = vx::test::StandInResponse::bytes(
        "application/soap+xml",
        respostaLencois(u"GerarNotaFiscal"_s, u"<?xml version=\"1.0\"?><Retorno><url>https://nfse.lencois.test/n?a=1&amp;b=2</url>"_s +
                                                  kNotaLencois + u"</Retorno>"_s));
    c.nota(u"1"_s, u"Pão &amp; \"Cia\""_s);
    c.nfse.Emitir(u"1"_s, TmodoEnvio::meAutomatico, false);
    const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
    ASSERT_EQ(c.quantos(), 1);
    EXPECT_TRUE(r.Sucesso) << CodigosDe(r).join(u',').toStdString() << ' ' << r.Erros.value(0).Descricao.toStdString();
    const vx::test::StandInRequest pedido = c.pedidos.first();
    vx::test::writeArtifact(u"nfse/issdsf"_s, u"lencois-gerar.xml"_s, pedido.body);
    // SOAP 1.2 has its own media type and carries the action as a parameter of Content-Type, where
    // SOAP 1.1 uses text/xml and a separate SOAPAction header.
    EXPECT_TRUE(pedido.header("Content-Type").startsWith("application/soap+xml")) << pedido.header("Content-Type").toStdString();
    EXPECT_TRUE(pedido.header("Content-Type").contains("GerarNotaFiscal")) << pedido.header("Content-Type").toStdString();
    EXPECT_TRUE(pedido.body.contains("http://www.w3.org/2003/05/soap-envelope"));
    EXPECT_EQ(rodar(u"xmllint"_s, {u"--noout"_s, u"--nowarning"_s, u"-"_s}, pedido.body), QString());
    // The login of this system is the municipal registration together with the password in the
    // validacao element. The note follows as escaped text, which is why the check ends in the
    // middle of its first tag.
    EXPECT_TRUE(pedido.body.contains("<apl2:GerarNotaFiscal><apl2:inscricaoMunicipal>12345</apl2:inscricaoMunicipal>"
                                     "<apl2:validacao>senha&lt;&amp;secreta</apl2:validacao><apl2:xml>&lt;Nota"))
        << pedido.body.left(800).toStdString();
    EXPECT_FALSE(r.EnvelopeEnvio.contains(u"secreta"_s));
    // What the server reads out of apl2:xml is the note as written: its
    // "&amp;" and quotes arrive as they were.
    const QString nota = textoDoElemento(pedido.body, u"xml"_s);
    EXPECT_EQ(rodar(u"xmllint"_s, {u"--noout"_s, u"--nowarning"_s, u"-"_s}, nota.toUtf8()), QString());
    // The name was given with an entity as plain text, so its ampersand is escaped once more in
    // the document. The double quotes stay plain, as element text does not need them escaped.
    EXPECT_TRUE(nota.contains(u"<Nome>Pão &amp;amp; \"Cia\"</Nome>"_s)) << nota.toStdString();
    EXPECT_EQ(r.NumeroNota, u"555"_s);
    EXPECT_EQ(r.Link, u"https://nfse.lencois.test/n?a=1&b=2"_s);
    EXPECT_EQ(r.NumeroRps, u"1"_s);
    // The returned note goes into the note that was sent, which has the same RPS number. In
    // ISSCambe, whose reply names no RPS, it joins the list as a new one.
    const TNFSe &n = c.nfse.NotasFiscais().Items(0).NFSe();
    EXPECT_EQ(n.Tomador.RazaoSocial, u"Cliente & \"Filhos\""_s);
    // TipoPessoa 1 of the reply is a company of the same city, even though the document in the
    // reply has eleven digits: the kind follows the field and not the length.
    EXPECT_EQ(n.Tomador.IdentificacaoTomador.Tipo, TTipoPessoa::tpPJdoMunicipio);
    EXPECT_EQ(n.Servico.Valores.ValorIr, *Decimal::parse(u"1.50"));
    EXPECT_EQ(n.Servico.Valores.ValorCsll, *Decimal::parse(u"1.51"));
    EXPECT_EQ(n.Servico.Valores.ValorCofins, *Decimal::parse(u"4.52"));
    // An amount above zero counts as retained, and the INSS given as 0.00 does not.
    EXPECT_EQ(n.Servico.Valores.RetidoIr, TnfseSimNao::snSim);
    EXPECT_EQ(n.Servico.Valores.RetidoInss, TnfseSimNao::snNao);
    // The sum of the four amounts above zero: 1.50 plus 0.98 plus 4.52 plus 1.51.
    EXPECT_EQ(n.Servico.Valores.RetencoesFederais, *Decimal::parse(u"8.51"));
    // The service amount less the federal retentions: 150.50 less 8.51.
    EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse, *Decimal::parse(u"141.99"));
}

// Cambé's, Lençóis's and Smart4's service namespaces are the city's own:
// a city row without one stops the call before anything goes out, as a
// missing address does, in either environment; with one, the request is in
// the row's namespace and Lençóis's SOAP action is built on it.
TEST(ProvedoresComNameSpaceDaCidade, WithoutTheCitysNamespaceNothingIsSent)
{
    // Each provider is tried with more than one operation, and in the send also with both
    // environments, because the error has to name the environment whose key is missing. A query by
    // range is tried only for ISSCambe, and the cancellation for the other two.
    struct Caso
    {
        QString provedor, operacao;
        bool homologacao;
        QString erro;
    } casos[] = {
        {u"ISSCambe"_s, u"emitir"_s, false, u"Não informado o NameSpace de Produção"_s},
        {u"ISSCambe"_s, u"emitir"_s, true, u"Não informado o NameSpace de Homologação"_s},
        {u"ISSCambe"_s, u"consultar-faixa"_s, false, u"Não informado o NameSpace de Produção"_s},
        {u"ISSLencois"_s, u"emitir"_s, false, u"Não informado o NameSpace de Produção"_s},
        {u"ISSLencois"_s, u"emitir"_s, true, u"Não informado o NameSpace de Homologação"_s},
        {u"ISSLencois"_s, u"cancelar"_s, false, u"Não informado o NameSpace de Produção"_s},
        {u"Smart4"_s, u"emitir"_s, false, u"Não informado o NameSpace de Produção"_s},
        {u"Smart4"_s, u"emitir"_s, true, u"Não informado o NameSpace de Homologação"_s},
        {u"Smart4"_s, u"cancelar"_s, false, u"Não informado o NameSpace de Produção"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE((k.provedor + u' ' + k.operacao + (k.homologacao ? u" hom"_s : u" pro"_s)).toStdString());
        CidadeDsf c(k.provedor);
        // Puts a row without any namespace in place of the one the fixture made, with an address
        // that does work, so the namespace is the only thing missing. Both keys would have to be
        // present for both environments to send.
        c.nfse.Configuracoes().setCidades(TabelaDeCidadesNFSe::DoTexto(
            u"[%1]\nNome=Cidade\nUF=PR\nProvedor=%2\nProRecepcionar=%3\nHomRecepcionar=%3\n"_s.arg(kCidade).arg(
                k.provedor, c.servidor.url(u"/ws"_s))));
        // The city is set again so that the component takes up the new row.
        c.nfse.Configuracoes().Geral().setCodigoMunicipio(kCidade);
        c.nfse.Configuracoes().WebServices().Ambiente =
            k.homologacao ? vx::dfe::TVIVoTipoAmbiente::taHomologacao : vx::dfe::TVIVoTipoAmbiente::taProducao;
        // A pointer, because each branch leaves its result in a different response object and a
        // reference could not be bound later.
        const TNFSeWebserviceResponse *r = nullptr;
        if (k.operacao == u"emitir"_s) {
            c.nota(u"1"_s);
            c.nfse.Emitir(u"1"_s, TmodoEnvio::meAutomatico, false);
            r = &c.nfse.WebService().Emite;
        } else if (k.operacao == u"cancelar"_s) {
            // Filled with everything the providers ask of a cancellation, so that none of their
            // own checks stops the call before the namespace is looked for.
            TInfCancelamento p;
            p.NumeroNFSe = u"555"_s;
            p.NumeroRps = 1;
            p.DataEmissaoNFSe = QDateTime(QDate(2026, 12, 30), QTime(10, 0));
            p.MotCancelamento = u"Erro"_s;
            p.CodCancelamento = u"1"_s;
            p.CodVerificacao = u"AB12"_s;
            p.NumeroLote = u"1"_s;
            c.nfse.CancelarNFSe(p);
            r = &c.nfse.WebService().CancelaNFSe;
        } else {
            auto &ws = c.nfse.WebService();
            ws.ConsultaNFSe.Clear();
            ws.ConsultaNFSe.InfConsultaNFSe = TInfConsultaNFSe();
            ws.ConsultaNFSe.InfConsultaNFSe.tpConsulta = TtpConsulta::tcPorFaixa;
            ws.ConsultaNFSe.InfConsultaNFSe.NumeroIniNFSe = u"1"_s;
            ws.ConsultaNFSe.InfConsultaNFSe.NumeroFinNFSe = u"9"_s;
            c.nfse.ConsultarNFSe();
            r = &ws.ConsultaNFSe;
        }
        EXPECT_EQ(c.quantos(), 0);
        EXPECT_FALSE(r->Sucesso);
        // The list must not be empty before its first entry is read.
        ASSERT_FALSE(r->Erros.isEmpty());
        EXPECT_EQ(r->Erros.first().Codigo, u"X999"_s);
        EXPECT_TRUE(r->Erros.first().Descricao.contains(k.erro)) << r->Erros.first().Descricao.toStdString();
    }
    // With the row's namespace (the fixture's city has one).
    CidadeDsf c(u"ISSLencois"_s);
    // The reply is empty on purpose: this part looks only at the request. The action is the
    // namespace of the row with the operation name joined straight to it, so the slash at the end
    // of the namespace matters.
    c.resposta = vx::test::StandInResponse::bytes("application/soap+xml", "");
    c.nota(u"1"_s);
    c.nfse.Emitir(u"1"_s, TmodoEnvio::meAutomatico, false);
    ASSERT_EQ(c.quantos(), 1);
    EXPECT_TRUE(c.pedidos.first().header("Content-Type").contains("action=\"http://nfse.lencois.test/GerarNotaFiscal\""))
        << c.pedidos.first().header("Content-Type").toStdString();
    EXPECT_TRUE(c.pedidos.first().body.contains("xmlns:apl2=\"http://nfse.lencois.test/\""));
}

// The returned note names itself as its file is named: by its number, or
// by the long key when the shop names its notes so.
TEST(ProvedorISSLencois, TheReturnedNoteCarriesTheNameOfItsFile)
{
    for (const bool longo : {false, true}) {
        SCOPED_TRACE(longo ? "long key" : "short key");
        CidadeDsf c(u"ISSLencois"_s);
        // Has to be set before the send, because the returned note is saved and named while the
        // reply is being read.
        c.nfse.Configuracoes().Arquivos().NomeLongoNFSe = longo;
        c.resposta = vx::test::StandInResponse::bytes(
            "application/soap+xml", respostaLencois(u"GerarNotaFiscal"_s, u"<Retorno>"_s + kNotaLencois + u"</Retorno>"_s));
        c.nota(u"1"_s);
        c.nfse.Emitir(u"1"_s, TmodoEnvio::meAutomatico, false);
        ASSERT_TRUE(c.nfse.WebService().Emite.Sucesso) << CodigosDe(c.nfse.WebService().Emite).join(u',').toStdString();
        const TNotaFiscal &nota = c.nfse.NotasFiscais().Items(0);
        // Makes sure the note was read from the reply. A wrong file name after this point is then
        // a matter of the naming alone.
        ASSERT_EQ(nota.NFSe().Numero, u"555"_s);
        const QString arquivo = QFileInfo(nota.NomeArq).fileName();
        // UF, year and month, CNPJ, model and number: 37 characters.
        if (longo)
            EXPECT_EQ(arquivo.size(), 37 + 9) << arquivo.toStdString();
        else
            EXPECT_EQ(arquivo, u"555-nfse.xml"_s);
        // The name kept in the note has no folder, while the one in the list entry may have a
        // path, so only the last part is compared.
        EXPECT_EQ(nota.NFSe().NomeArq, arquivo);
    }
}

TEST(ProvedorISSLencois, CancellationChecksRepliesAndMissingGroups)
{
    // Six rows with one field missing in each. The number of the RPS is an integer, so zero stands
    // for missing, and the date has a flag because it is built in the lambda.
    struct Caso
    {
        const char *nome;
        QString numero, codigo, motivo, verificacao;
        int rps;
        bool data;
        QString erro;
    } casos[] = {
        {"sem número", {}, u"1"_s, u"m"_s, u"v"_s, 1, true, u"X108"_s},
        {"sem RPS", u"555"_s, u"1"_s, u"m"_s, u"v"_s, 0, true, u"X102"_s},
        {"sem data", u"555"_s, u"1"_s, u"m"_s, u"v"_s, 1, false, u"X122"_s},
        {"sem motivo", u"555"_s, u"1"_s, {}, u"v"_s, 1, true, u"X110"_s},
        {"sem código", u"555"_s, {}, u"m"_s, u"v"_s, 1, true, u"X109"_s},
        {"sem verificação", u"555"_s, u"1"_s, u"m"_s, {}, 1, true, u"X117"_s},
    };
    // Shared by the checks and by the replies below, so a complete request and an incomplete one
    // take the same path.
    auto cancelar = [](CidadeDsf &c, const Caso &k) -> const TNFSeCancelaNFSeResponse & {
        TInfCancelamento p;
        p.NumeroNFSe = k.numero;
        p.CodCancelamento = k.codigo;
        p.MotCancelamento = k.motivo;
        p.CodVerificacao = k.verificacao;
        p.NumeroRps = k.rps;
        // Without the flag the date stays invalid, which the provider reports as X122.
        if (k.data)
            p.DataEmissaoNFSe = QDateTime(QDate(2026, 12, 30), QTime(0, 0));
        c.nfse.CancelarNFSe(p);
        return c.nfse.WebService().CancelaNFSe;
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeDsf c(u"ISSLencois"_s);
        const TNFSeCancelaNFSeResponse &r = cancelar(c, k);
        EXPECT_EQ(CodigosDe(r).join(u','), k.erro);
        EXPECT_FALSE(r.Sucesso);
        EXPECT_EQ(c.quantos(), 0);
    }
    // The complete request. Its number and verification code are the ones the successful reply
    // repeats, and the reason has an ampersand to be escaped.
    const Caso certo{"certo", u"555"_s, u"1"_s, u"Erro & acerto"_s, u"VAL9"_s, 1, true, {}};
    // The expected codes are the joined list, empty for success. A note in the reply without its
    // cancellation group is not taken as cancelled and gives X209. An error of the system keeps
    // its own code, 12, and is followed by X201, as there is no note to read either. A SOAP 1.2
    // fault is reported as X999.
    struct Resposta
    {
        const char *nome;
        vx::test::StandInResponse resposta;
        QString erros;
    } respostas[] = {
        {"cancelada", vx::test::StandInResponse::bytes(
                          "application/soap+xml",
                          respostaLencois(u"CancelarNotaFiscal"_s,
                                          u"<Retorno><Nota><Numero>555</Numero><CodigoValidacao>VAL9</CodigoValidacao>"
                                          u"<Situacao>0</Situacao><Cancelamento><DataCancelamento>2026-12-30</DataCancelamento>"
                                          u"<PAS><DataGeracao>2026-12-30</DataGeracao></PAS></Cancelamento></Nota></Retorno>"_s)),
         u""_s},
        {"sem Cancelamento, Prestador nem Tomador",
         vx::test::StandInResponse::bytes(
             "application/soap+xml",
             respostaLencois(u"CancelarNotaFiscal"_s, u"<Retorno><Nota><Numero>555</Numero></Nota></Retorno>"_s)),
         u"X209"_s},
        {"erro do sistema", vx::test::StandInResponse::bytes(
                                "application/soap+xml",
                                respostaLencois(u"CancelarNotaFiscal"_s,
                                                u"<Erros><Erro><Codigo>12</Codigo><Descricao>Nota já cancelada</Descricao>"
                                                u"</Erro></Erros>"_s)),
         u"12,X201"_s},
        {"falha SOAP 1.2",
         vx::test::StandInResponse::bytes(
             "application/soap+xml",
             "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><soap:Fault><soap:Code><soap:Value>"
             "soap:Receiver</soap:Value></soap:Code><soap:Reason><soap:Text xml:lang=\"pt\">Falha interna</soap:Text></soap:Reason>"
             "</soap:Fault></soap:Body></soap:Envelope>"),
         u"X999"_s},
    };
    for (const Resposta &k : respostas) {
        SCOPED_TRACE(k.nome);
        CidadeDsf c(u"ISSLencois"_s);
        // The list has a note so that the effect on it can be seen after a successful
        // cancellation.
        c.nota(u"1"_s);
        c.resposta = k.resposta;
        const TNFSeCancelaNFSeResponse &r = cancelar(c, certo);
        ASSERT_EQ(c.quantos(), 1);
        EXPECT_EQ(CodigosDe(r).join(u','), k.erros) << r.Erros.value(0).Descricao.toStdString();
        EXPECT_EQ(r.Sucesso, k.erros.isEmpty());
        if (k.erros.isEmpty()) {
            EXPECT_EQ(r.RetCancelamento.Situacao, u"Nota Cancelada"_s);
            // The note held by the shop changes its state as well; the response alone would leave
            // the list saying that the note is valid.
            EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().SituacaoNfse, TStatusNFSe::snCancelado);
            // The reason is looked for in the message after one level of escaping has been
            // removed, so the single entity seen here is the document's own.
            const QString msg = textoDoElemento(c.pedidos.first().body, u"xml"_s);
            EXPECT_TRUE(msg.contains(u"<DescricaoCancelamento>Erro &amp; acerto</DescricaoCancelamento>"_s)) << msg.toStdString();
            EXPECT_EQ(rodar(u"xmllint"_s, {u"--noout"_s, u"--nowarning"_s, u"-"_s}, msg.toUtf8()), QString());
        }
    }
}

// ---------------------------------------------------------------- ISSMap

namespace {

// OpenSSL's own command decrypts a value: AES-ECB without padding under the
// zero-filled key, the trailing zero bytes dropped.
QString decifrarPeloOpenssl(const QString &base64, const QString &chave)
{
    // The key is cut at 32 bytes, then filled with zero bytes up to the next size AES knows. So 15
    // bytes become a 16-byte key, 20 become 24, 30 become 32, and a key of 41 characters is used
    // only up to its 32nd.
    QByteArray k = chave.toLatin1().left(32);
    const int tamanho = k.size() <= 16 ? 16 : k.size() <= 24 ? 24 : 32;
    k.append(QByteArray(tamanho - k.size(), '\0'));
    QProcess p;
    // The tool takes the key in hexadecimal and the size as part of the cipher name. Its own
    // padding is turned off because the values are filled with zero bytes and not with the padding
    // it expects; it would reject them otherwise. The base64 comes as a single line.
    p.start(u"openssl"_s, {u"enc"_s, u"-aes-%1-ecb"_s.arg(tamanho * 8), u"-nopad"_s, u"-d"_s, u"-a"_s, u"-A"_s, u"-K"_s,
                           QString::fromLatin1(k.toHex())});
    p.write(base64.toLatin1() + "\n");
    p.closeWriteChannel();
    if (!p.waitForFinished(60000))
        return u"falhou: openssl não terminou"_s;
    QByteArray saida = p.readAllStandardOutput();
    // Takes off the filling of the last block. A value that fills its block has no zero bytes and
    // is left as it is.
    while (saida.endsWith('\0'))
        saida.chop(1);
    // The bytes are turned into characters one by one, and the expected values in the test go
    // through the same conversion from Windows-1252, so accents compare equal. On a failure the
    // text of the tool is returned, which cannot be mistaken for a value.
    return p.exitCode() == 0 ? QString::fromLatin1(saida) : u"falhou: "_s + QString::fromUtf8(p.readAllStandardError());
}

QMap<QString, QString> filhosDe(const QByteArray &xml)
{
    // Collects the direct children of the root by name. Reading the text of a child also consumes
    // its end tag, so the loop never sees that end and the level is taken back by hand. The level
    // only rises on a start tag, because the first half of the condition guards the increment. If
    // a name occurs twice, the later value is kept.
    QMap<QString, QString> m;
    QXmlStreamReader x(xml);
    int nivel = 0;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement && ++nivel == 2)
            m.insert(x.name().toString(), x.readElementText()), --nivel;
        else if (t == QXmlStreamReader::EndElement)
            --nivel;
    }
    return m;
}

} // namespace

TEST(ProvedorISSMap, EveryValueDecryptsBackWithOpensslUnderEveryKeySize)
{
    // The lengths are 15, 16, 20, 30 and 41 characters, which covers a filled key of each of the
    // three sizes, one that fits exactly and one that is cut.
    for (const QString &chave : {u"autoriz-secreta"_s, u"0123456789abcdef"_s, u"chave-de-vinte-bytes"_s,
                                 u"uma chave de trinta bytes 1234"_s, u"uma chave de mais de trinta e dois bytes!"_s}) {
        SCOPED_TRACE(chave.toStdString());
        CidadeDsf c(u"ISSMap"_s, u"Params=CodigoCidade:47\n"_s);
        ASSERT_NE(dynamic_cast<TVIVoNFSeProviderISSMap *>(c.nfse.Provider()), nullptr);
        // Replaces the key of the fixture before anything is encrypted.
        c.nfse.Configuracoes().Geral().Emitente.setWSChaveAutoriz(chave);
        // Longer than the 16 bytes of a block, with accents, quotes and an ampersand, so that the
        // cipher has to chain over several blocks and the text is escaped only outside the
        // encrypted value.
        TNFSe &n = c.nota(u"41"_s, u"Cliente & \"Filhos\" Comércio de Longos Nomes"_s);
        n.Numero = u"901"_s;
        n.NumeroLote = u"7"_s;
        n.Servico.Valores.Aliquota = *Decimal::parse(u"2.5");
        n.Servico.Valores.BaseCalculo = *Decimal::parse(u"1234.5");
        // Below one, to show the odd form this system gets: the amount is written without the zero
        // before the point.
        n.Servico.Valores.ValorIss = *Decimal::parse(u"0.5");
        n.Servico.Valores.ValorLiquidoNfse = *Decimal::parse(u"150.50");
        n.Servico.Discriminacao = u"Manutenção"_s;
        n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
        QString xml, alertas;
        ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
        vx::test::writeArtifact(u"nfse/issdsf"_s, u"issmap-rps-%1.xml"_s.arg(chave.size()), xml.toUtf8());
        const QMap<QString, QString> v = filhosDe(xml.toUtf8());
        EXPECT_EQ(v.value(u"Key"_s), u"CHAVE-123"_s) << "the access key goes in clear";
        // The amounts have two decimals and no leading zero, so 0.5 is .50 and zero is .00. The
        // tax number keeps its punctuation here, unlike in the other layouts. The note number is
        // sent under two names that differ only in case, and the lot number under resposta.
        const QMap<QString, QString> esperado{
            {u"aliquota"_s, u"2.50"_s},          {u"status"_s, u"normal"_s},
            {u"valorBaseCalculo"_s, u"1234.50"_s}, {u"valorIss"_s, u".50"_s},
            {u"valorNota"_s, u"150.50"_s},       {u"valorDeducoes"_s, u".00"_s},
            {u"valorCredito"_s, u".00"_s},       {u"numeroRPS"_s, u"41"_s},
            {u"numeroNfse"_s, u"901"_s},         {u"numeroNFSE"_s, u"901"_s},
            {u"resposta"_s, u"7"_s},             {u"retidoNaFonte"_s, u"S"_s},
            {u"dataHoraEmissao"_s, u"2026-12-30T09:15:00"_s}, {u"dataHoraEmissaoRPS"_s, u"2026-12-30T09:15:00"_s},
            {u"cpfCnpjTomador"_s, u"123.456.789-09"_s},
            // Longer than a block: whole, block by block.
            {u"nomeRazaoTomador"_s, u"Cliente & \"Filhos\" Comércio de Longos Nomes"_s},
            {u"descServico"_s, u"Manutenção"_s},
        };
        for (auto it = esperado.cbegin(); it != esperado.cend(); ++it) {
            SCOPED_TRACE(it.key().toStdString());
            const QString cifrado = v.value(it.key());
            ASSERT_FALSE(cifrado.isEmpty());
            // Ciphertext without an extra header or padding block is a whole number of 16-byte
            // blocks.
            EXPECT_EQ(QByteArray::fromBase64(cifrado.toLatin1()).size() % 16, 0);
            // Sixteen bytes make 24 characters of base64. A value that fits in one block must
            // therefore have exactly this length, which shows that no further block of padding is
            // added. The size is taken in Windows-1252, where an accented letter is one byte.
            if (ParaWindows1252(it.value()).size() <= 16)
                EXPECT_EQ(cifrado.size(), 24) << "one block";
            EXPECT_NE(cifrado, it.value());
            // Decrypted by a separate program, so an error shared by the encrypting and decrypting
            // code of the component could not hide.
            EXPECT_EQ(decifrarPeloOpenssl(cifrado, chave), QString::fromLatin1(ParaWindows1252(it.value())));
        }
        EXPECT_FALSE(v.contains(u"emailTomador"_s)) << "an empty optional value is left out";
    }
}

TEST(ProvedorISSMap, OperationsGoToTheirPathsWithTheCityNumber)
{
    // This system has no SOAP envelope. The operation, the environment, the city number and, for
    // the queries, the parameters are all parts of the path.
    struct Caso
    {
        const char *nome;
        std::function<const TNFSeWebserviceResponse &(CidadeDsf &)> executar;
        QByteArray metodo;
        QString caminho;
    } casos[] = {
        {"envio em produção",
         [](CidadeDsf &c) -> const TNFSeWebserviceResponse & {
             // The environment chooses between the path with novo and the one with teste. The
             // address in the city row is the same for both.
             c.nfse.Configuracoes().WebServices().Ambiente = vx::dfe::TVIVoTipoAmbiente::taProducao;
             c.nota(u"1"_s);
             c.nfse.Emitir(u"1"_s, TmodoEnvio::meAutomatico, false);
             return c.nfse.WebService().Emite;
         },
         "POST", u"/ws/rps/novo/enviar/47"_s},
        {"envio em homologação",
         [](CidadeDsf &c) -> const TNFSeWebserviceResponse & {
             c.nfse.Configuracoes().WebServices().Ambiente = vx::dfe::TVIVoTipoAmbiente::taHomologacao;
             c.nota(u"1"_s);
             c.nfse.Emitir(u"1"_s, TmodoEnvio::meAutomatico, false);
             return c.nfse.WebService().Emite;
         },
         "POST", u"/ws/rps/teste/enviar/47"_s},
        {"consulta por RPS",
         [](CidadeDsf &c) -> const TNFSeWebserviceResponse & {
             // The path of this query is the city number, the issuer, the taker and the RPS, in
             // this order. The taker's number is therefore required, and its absence has a check
             // in the next test.
             c.nfse.ConsultarNFSeporRps(u"41"_s, {}, {}, {}, u"12345678909"_s);
             return c.nfse.WebService().ConsultaNFSeporRps;
         },
         "GET", u"/ws/rps/consulta/47/11222333000181/12345678909/41"_s},
        {"link",
         [](CidadeDsf &c) -> const TNFSeWebserviceResponse & {
             TInfConsultaLinkNFSe i;
             i.NumeroRps = 41;
             c.nfse.ConsultarLinkNFSe(i);
             return c.nfse.WebService().ConsultaLinkNFSe;
         },
         "GET", u"/ws/rps/QRCode/47/11222333000181/41"_s},
        {"cancelamento",
         [](CidadeDsf &c) -> const TNFSeWebserviceResponse & {
             TInfCancelamento p;
             // The city number and the reason are sent in the body as XML, with every value but
             // the access key encrypted.
             p.NumeroRps = 41;
             p.CNPJCPFTomador = u"12345678909"_s;
             p.MotCancelamento = u"Erro & acerto"_s;
             c.nfse.CancelarNFSe(p);
             return c.nfse.WebService().CancelaNFSe;
         },
         "POST", u"/ws/rps/cancela/47"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeDsf c(u"ISSMap"_s, u"Params=CodigoCidade:47\n"_s);
        // Takes the place of the fixture's row so that the address ends in /ws/rps, the base under
        // which the paths of the operations are formed. The params line has to be repeated because
        // the whole table is replaced.
        c.nfse.Configuracoes().setCidades(TabelaDeCidadesNFSe::DoTexto(
            u"[%1]\nNome=Campinas\nUF=SP\nProvedor=ISSMap\nParams=CodigoCidade:47\nProRecepcionar=%2\nHomRecepcionar=%2\n"_s.arg(kCidade).arg(
                c.servidor.url(u"/ws/rps"_s))));
        c.nfse.Configuracoes().Geral().setCodigoMunicipio(kCidade);
        // Code 100 is the answer for success, and it serves all five operations since none of them
        // needs more from the reply here.
        c.resposta = vx::test::StandInResponse::bytes("application/xml", "<?xml version=\"1.0\"?><retorno><codigo>100</codigo></retorno>");
        const TNFSeWebserviceResponse &r = k.executar(c);
        ASSERT_EQ(c.quantos(), 1) << CodigosDe(r).join(u',').toStdString() << ' ' << r.Erros.value(0).Descricao.toStdString();
        const vx::test::StandInRequest pedido = c.pedidos.first();
        EXPECT_EQ(pedido.method, k.metodo);
        EXPECT_EQ(QString::fromUtf8(pedido.path), k.caminho);
        // A query has nothing in its body and a send has something, so both sides of the
        // comparison change together.
        EXPECT_EQ(pedido.body.isEmpty(), k.metodo == "GET");
        EXPECT_TRUE(r.Sucesso) << CodigosDe(r).join(u',').toStdString();
        EXPECT_EQ(r.DescSituacao, u"Processo concluído com sucesso"_s);
        // Only the cancellation is opened, as the values of the send are covered by the encryption
        // test. The password must not be readable in the body, yet it has to decrypt to the
        // original with its markup characters intact.
        if (QByteArray(k.nome) == "cancelamento") {
            vx::test::writeArtifact(u"nfse/issdsf"_s, u"issmap-cancelamento.xml"_s, pedido.body);
            const QMap<QString, QString> v = filhosDe(pedido.body);
            EXPECT_EQ(v.value(u"Key"_s), u"CHAVE-123"_s);
            EXPECT_FALSE(pedido.body.contains("secreta"));
            EXPECT_EQ(decifrarPeloOpenssl(v.value(u"pass"_s), u"autoriz-secreta"_s), u"senha<&secreta"_s);
            EXPECT_EQ(decifrarPeloOpenssl(v.value(u"num_RPS"_s), u"autoriz-secreta"_s), u"41"_s);
            EXPECT_EQ(decifrarPeloOpenssl(v.value(u"motivoCancelamento"_s), u"autoriz-secreta"_s), u"Erro & acerto"_s);
            EXPECT_EQ(decifrarPeloOpenssl(v.value(u"cpf_cnpj_pre"_s), u"autoriz-secreta"_s), u"11222333000181"_s);
        }
    }
}

TEST(ProvedorISSMap, ChecksRepliesAndACityWithoutItsNumber)
{
    // The system answers with a number only, and the provider supplies the text. A reply without a
    // code is still an error, with an empty code and the text for an unknown one, so it cannot
    // pass as success.
    struct Resposta
    {
        const char *nome;
        QByteArray corpo;
        QString codigo, texto;
    } respostas[] = {
        {"senha", "<retorno><codigo>205</codigo></retorno>", u"205"_s, u"Senha Incorreta ou Inválida"_s},
        {"campo do tomador", "<retorno><codigo>255</codigo></retorno>", u"255"_s,
         u"Erro na validação do campo Inscrição Municipal do Tomador"_s},
        {"sem código", "<retorno/>", u""_s, u"Código de erro não catalogado"_s},
    };
    for (const Resposta &k : respostas) {
        SCOPED_TRACE(k.nome);
        CidadeDsf c(u"ISSMap"_s, u"Params=CodigoCidade:47\n"_s);
        // The reply is a bare document, not wrapped in an envelope.
        c.resposta = vx::test::StandInResponse::bytes("application/xml", k.corpo);
        c.nota(u"1"_s);
        c.nfse.Emitir(u"1"_s, TmodoEnvio::meAutomatico, false);
        const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
        EXPECT_FALSE(r.Sucesso);
        ASSERT_EQ(r.Erros.size(), 1);
        EXPECT_EQ(r.Erros.first().Codigo, k.codigo);
        EXPECT_EQ(r.Erros.first().Descricao, k.texto);
    }
    // All of these stop before a request. The limit is one RPS per send, so two give X003. The
    // city without CodigoCidade in its params gives X999, because the path could not be formed.
    // The remaining rows each leave out one field of a query or a cancellation.
    struct Checagem
    {
        const char *nome;
        QString params;
        std::function<const TNFSeWebserviceResponse &(CidadeDsf &)> executar;
        QString codigo;
    } checagens[] = {
        {"dois RPS", u"Params=CodigoCidade:47\n"_s,
         [](CidadeDsf &c) -> const TNFSeWebserviceResponse & {
             c.nota(u"1"_s);
             c.nota(u"2"_s);
             c.nfse.Emitir(u"1"_s, TmodoEnvio::meAutomatico, false);
             return c.nfse.WebService().Emite;
         },
         u"X003"_s},
        {"cidade sem número", u""_s,
         [](CidadeDsf &c) -> const TNFSeWebserviceResponse & {
             c.nota(u"1"_s);
             c.nfse.Emitir(u"1"_s, TmodoEnvio::meAutomatico, false);
             return c.nfse.WebService().Emite;
         },
         u"X999"_s},
        {"consulta sem tomador", u"Params=CodigoCidade:47\n"_s,
         [](CidadeDsf &c) -> const TNFSeWebserviceResponse & {
             c.nfse.ConsultarNFSeporRps(u"41"_s, {}, {});
             return c.nfse.WebService().ConsultaNFSeporRps;
         },
         u"X127"_s},
        {"cancelamento sem RPS", u"Params=CodigoCidade:47\n"_s,
         [](CidadeDsf &c) -> const TNFSeWebserviceResponse & {
             TInfCancelamento p;
             p.CNPJCPFTomador = u"1"_s;
             p.MotCancelamento = u"m"_s;
             c.nfse.CancelarNFSe(p);
             return c.nfse.WebService().CancelaNFSe;
         },
         u"X102"_s},
        {"cancelamento sem motivo", u"Params=CodigoCidade:47\n"_s,
         [](CidadeDsf &c) -> const TNFSeWebserviceResponse & {
             TInfCancelamento p;
             p.NumeroRps = 1;
             p.CNPJCPFTomador = u"1"_s;
             c.nfse.CancelarNFSe(p);
             return c.nfse.WebService().CancelaNFSe;
         },
         u"X110"_s},
    };
    for (const Checagem &k : checagens) {
        SCOPED_TRACE(k.nome);
        CidadeDsf c(u"ISSMap"_s, k.params);
        // The response belongs to the fixture of this pass, so it is read before the pass ends.
        const TNFSeWebserviceResponse &r = k.executar(c);
        EXPECT_EQ(CodigosDe(r).join(u','), k.codigo) << r.Erros.value(0).Descricao.toStdString();
        EXPECT_FALSE(r.Sucesso);
        EXPECT_EQ(c.quantos(), 0);
    }
}

// ---------------------------------------------------------------- ISSSaoPaulo

namespace {

QByteArray respostaSP(const QString &documento)
{
    // The ampersand goes first here as well, so that the entities made for the angle brackets are
    // not escaped again.
    QString escapado = documento;
    escapado.replace(u'&', u"&amp;"_s).replace(u'<', u"&lt;"_s).replace(u'>', u"&gt;"_s);
    return (u"<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><RespostaResponse "
            u"xmlns=\"http://www.prefeitura.sp.gov.br/nfe\"><RetornoXML>"_s +
            escapado + u"</RetornoXML></RespostaResponse></soap:Body></soap:Envelope>"_s)
        .toUtf8();
}

// OpenSSL verifies an RSA-SHA1 signature over `texto` with the public key
// of the certificate the signed message carries.
QString verificarPeloOpenssl(const QByteArray &texto, const QString &assinatura, const QByteArray &mensagemAssinada)
{
    // The tool needs the certificate as PEM, and the base64 in the message may be broken into
    // lines, so all white space is removed and the text is cut again into lines of 64 characters.
    const QString certificado = textoDoElemento(mensagemAssinada, u"X509Certificate"_s).remove(QRegularExpression(u"\\s"_s));
    QTemporaryDir dir;
    // The file is closed when the lambda returns, which also writes out its buffer. The programs
    // started later would otherwise read a file that is not complete.
    auto escrever = [&](const QString &nome, const QByteArray &dados) {
        QFile f(dir.filePath(nome));
        f.open(QIODevice::WriteOnly);
        f.write(dados);
    };
    QByteArray pem = "-----BEGIN CERTIFICATE-----\n";
    for (int i = 0; i < certificado.size(); i += 64)
        pem += certificado.mid(i, 64).toLatin1() + "\n";
    escrever(u"cert.pem"_s, pem + "-----END CERTIFICATE-----\n");
    escrever(u"texto.txt"_s, texto);
    escrever(u"assinatura.bin"_s, QByteArray::fromBase64(assinatura.toLatin1()));
    QProcess chave;
    // The public key is taken from the certificate that travels with the message, so the check
    // proves that each RPS was signed with the same key as the message. It is written to a file
    // because the verifying command takes it from there.
    chave.start(u"openssl"_s, {u"x509"_s, u"-in"_s, dir.filePath(u"cert.pem"_s), u"-pubkey"_s, u"-noout"_s});
    chave.waitForFinished(60000);
    escrever(u"pub.pem"_s, chave.readAllStandardOutput());
    QProcess p;
    p.start(u"openssl"_s, {u"dgst"_s, u"-sha1"_s, u"-verify"_s, dir.filePath(u"pub.pem"_s), u"-signature"_s,
                           dir.filePath(u"assinatura.bin"_s), dir.filePath(u"texto.txt"_s)});
    p.waitForFinished(60000);
    // The command prints "Verified OK" on success, and the callers compare with exactly this text,
    // so an error of either step is a failure of the check and not a silent pass.
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
}

// Python rebuilds each RPS's signed text from the RPS's own elements.
QStringList textosPeloPython(const QByteArray &mensagem, int larguraInscricao)
{
    // One line per RPS: the signature, a blank and the rebuilt text. Base64 has no blanks, so the
    // first one separates the two, even though the text has blanks of its own where the series is
    // padded. The amount is taken from whichever of the three elements the layout uses, and the
    // width of the registration is passed in because it differs between the layouts.
    const QString saida = rodar(
        u"python3"_s,
        {u"-c"_s, u"import sys,re,xml.etree.ElementTree as ET\n"
                  u"w=int(sys.argv[1])\n"
                  u"r=ET.fromstring(sys.stdin.buffer.read())\n"
                  u"def t(e,n):\n"
                  u"  c=e.find(n)\n"
                  u"  return (c.text or '') if c is not None else ''\n"
                  u"def cents(v): return str(int(round(float(v or 0)*100))).rjust(15,'0')\n"
                  u"for p in r.iter('RPS'):\n"
                  u"  k=p.find('ChaveRPS')\n"
                  u"  doc=re.sub('[^0-9]','',t(p.find('CPFCNPJTomador'),'CNPJ') or t(p.find('CPFCNPJTomador'),'CPF')) if p.find('CPFCNPJTomador') is not None else ''\n"
                  u"  ind='3' if not doc else ('1' if len(doc)<=11 else '2')\n"
                  u"  v=t(p,'ValorServicos') or t(p,'ValorInicialCobrado') or t(p,'ValorFinalCobrado')\n"
                  u"  s=(t(k,'InscricaoPrestador').rjust(w,'0')[:w]+t(k,'SerieRPS').ljust(5)[:5]+t(k,'NumeroRPS').rjust(12,'0')\n"
                  u"     +t(p,'DataEmissao').replace('-','')+t(p,'TributacaoRPS')+t(p,'StatusRPS')\n"
                  u"     +{'true':'S','false':'N'}.get(t(p,'ISSRetido'),'')+cents(v)+cents(t(p,'ValorDeducoes'))\n"
                  u"     +t(p,'CodigoServico').rjust(5,'0')+ind+doc.rjust(14,'0'))\n"
                  u"  print(t(p,'Assinatura')+' '+s)\n"_s,
         QString::number(larguraInscricao)},
        mensagem);
    return saida.split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

TEST(ProvedorISSSaoPaulo, EveryRpsSignatureAndTheMessageSignatureCheckOutInLayouts1And2)
{
    // The same three notes go through both layouts, and the version changes only in the
    // expectations, so whatever is not tied to the flag below must be alike in the two.
    for (const bool versao2 : {false, true}) {
        SCOPED_TRACE(versao2 ? "layout 2" : "layout 1");
        CidadeDsf c(u"ISSSaoPaulo"_s, versao2 ? u"Versao=2.00\n"_s : QString());
        auto *p = dynamic_cast<TVIVoNFSeProviderISSSaoPaulo *>(c.nfse.Provider());
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->VersaoDFe(), versao2 ? u"2"_s : u"1"_s);
        c.resposta = vx::test::StandInResponse::bytes(
            "text/xml", respostaSP(u"<RetornoEnvioLoteRPS xmlns=\"http://www.prefeitura.sp.gov.br/nfe\"><Cabecalho xmlns=\"\" Versao=\"1\">"
                                   u"<Sucesso>true</Sucesso><InformacoesLote><NumeroLote>880</NumeroLote></InformacoesLote>"
                                   u"</Cabecalho></RetornoEnvioLoteRPS>"_s));
        // The asynchronous send is followed by a query, which gets the same answer. One reply does
        // for both, since only the first request is examined.
        c.seguintes.append(c.resposta);
        // The first note is neither the earliest nor the latest, to show that the header looks for
        // the smallest and largest date.
        const QDate datas[] = {QDate(2024, 3, 5), QDate(2024, 3, 1), QDate(2024, 3, 9)};
        for (int i = 0; i < 3; ++i) {
            TNFSe &n = c.nota(QString::number(i + 1));
            n.DataEmissao = QDateTime(datas[i], QTime(10, 0));
            n.Servico.ItemListaServico = u"02919"_s;
            // The sum is 1234.50 plus 150 plus 150, or 1534.50, the total expected in the header
            // of layout 1.
            n.Servico.Valores.ValorServicos = *Decimal::parse(i == 0 ? u"1234.5" : u"150");
            n.Servico.Valores.Aliquota = *Decimal::parse(u"2.75");
            n.Servico.Discriminacao = u"Linha 1\r\nLinha & 2"_s;
            n.TipoTributacaoRPS = TTipoTributacaoRPS::ttTribnoMun;
        }
        // Together with the CPF of the first note, the second with a CNPJ and the third without a
        // document cover the three values of the digit for the kind of document.
        c.nfse.NotasFiscais().Items(1).NFSe().Tomador.IdentificacaoTomador.CpfCnpj = u"11.222.333/0001-81"_s;
        c.nfse.NotasFiscais().Items(2).NFSe().Tomador.IdentificacaoTomador.CpfCnpj.clear();
        c.nfse.Emitir(u"4"_s, TmodoEnvio::meLoteAssincrono, false);
        const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
        ASSERT_GE(c.quantos(), 1) << CodigosDe(r).join(u',').toStdString() << ' ' << r.Erros.value(0).Descricao.toStdString();
        EXPECT_TRUE(r.Sucesso) << CodigosDe(r).join(u',').toStdString() << ' ' << r.Erros.value(0).Descricao.toStdString();
        EXPECT_EQ(r.NumeroLote, u"880"_s);
        const vx::test::StandInRequest pedido = c.pedidos.first();
        // The quotes that SOAP 1.1 puts around the action are taken off before comparing.
        EXPECT_EQ(QString::fromUtf8(pedido.header("SOAPAction")).remove(u'"'), u"http://www.prefeitura.sp.gov.br/nfe/ws/envioLoteRPS"_s);
        EXPECT_TRUE(pedido.body.contains("<nfe:EnvioLoteRPSRequest><nfe:VersaoSchema>" + p->VersaoDFe().toUtf8() + "</nfe:VersaoSchema>"));
        const QByteArray mensagem = textoDoElemento(pedido.body, u"MensagemXML"_s).toUtf8();
        vx::test::writeArtifact(u"nfse/issdsf"_s, versao2 ? u"saopaulo-lote-v2.xml"_s : u"saopaulo-lote-v1.xml"_s, mensagem);
        // No element is named here, since the signature refers to the whole document and not to an
        // Id.
        EXPECT_EQ(vx::test::VerificarComXmlsec1(mensagem, {}), QString()) << mensagem.toStdString();
        QByteArray mudado = mensagem;
        // A number in the header is changed to prove that the header is covered by the signature.
        mudado.replace("<QtdRPS>3</QtdRPS>", "<QtdRPS>4</QtdRPS>");
        EXPECT_NE(vx::test::VerificarComXmlsec1(mudado, {}), QString());
        const QString m = QString::fromUtf8(mensagem);
        EXPECT_TRUE(m.contains(u"<dtInicio>2024-03-01</dtInicio><dtFim>2024-03-09</dtFim><QtdRPS>3</QtdRPS>"_s)) << m.toStdString();
        // Layout 2 has no total in its header and names the amount of each RPS
        // ValorInicialCobrado. Each comparison therefore also says that the element of the other
        // layout must be absent.
        EXPECT_EQ(m.contains(u"<ValorTotalServicos>1534.50</ValorTotalServicos>"_s), !versao2);
        EXPECT_EQ(m.contains(u"<ValorServicos>1234.50</ValorServicos>"_s), !versao2);
        EXPECT_EQ(m.contains(u"<ValorInicialCobrado>1234.50</ValorInicialCobrado>"_s), versao2);
        // The rate goes as a fraction with four decimals, so 2.75 becomes 0.0275.
        EXPECT_TRUE(m.contains(u"<AliquotaServicos>0.0275</AliquotaServicos>"_s));
        // A line break is written as a single bar, and the reader turns the bar back into a line
        // break.
        EXPECT_TRUE(m.contains(u"<Discriminacao>Linha 1|Linha &amp; 2</Discriminacao>"_s)) << m.toStdString();
        // The registration takes 8 positions in the signed text of layout 1 and 12 in that of
        // layout 2.
        const QStringList textos = textosPeloPython(mensagem, versao2 ? 12 : 8);
        ASSERT_EQ(textos.size(), 3) << textos.join(u'\n').toStdString();
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i + 1);
            // Everything after the first blank is the text, including the blanks inside it.
            const QString assinatura = textos.at(i).section(u' ', 0, 0), texto = textos.at(i).section(u' ', 1);
            // Two independent ways to the same text: the provider builds it from the note and
            // Python from the message. The signature is then checked over the text from the
            // message.
            EXPECT_EQ(texto, p->TextoDaAssinaturaRps(c.nfse.NotasFiscais().Items(i).NFSe()));
            EXPECT_EQ(verificarPeloOpenssl(texto.toLatin1(), assinatura, mensagem), u"Verified OK"_s);
            // One more character must break it, which shows that the tool really compares the
            // text.
            EXPECT_NE(verificarPeloOpenssl(texto.toLatin1() + "0", assinatura, mensagem), u"Verified OK"_s);
        }
        EXPECT_TRUE(textos.at(2).endsWith(u"300000000000000"_s)) << "no taker document";
    }
}

TEST(ProvedorISSSaoPaulo, TheCancellationSignatureAndTheQueriesWithTheirChecks)
{
    CidadeDsf c(u"ISSSaoPaulo"_s);
    c.resposta = vx::test::StandInResponse::bytes(
        "text/xml", respostaSP(u"<RetornoCancelamentoNFe><Cabecalho Versao=\"1\"><Sucesso>TRUE</Sucesso></Cabecalho>"
                               u"</RetornoCancelamentoNFe>"_s));
    TInfCancelamento p;
    // Zeros in front and a hyphen: the message is expected to drop the hyphen and keep the zeros,
    // as 001234.
    p.NumeroNFSe = u"00-1234"_s;
    c.nfse.CancelarNFSe(p);
    const TNFSeCancelaNFSeResponse &r = c.nfse.WebService().CancelaNFSe;
    // The component may follow a cancellation with a query of the note; the
    // first request is the cancellation.
    ASSERT_GE(c.quantos(), 1);
    EXPECT_TRUE(c.pedidos.first().body.contains("<nfe:CancelamentoNFeRequest>"));
    EXPECT_TRUE(r.Sucesso) << CodigosDe(r).join(u',').toStdString();
    const QByteArray mensagem = textoDoElemento(c.pedidos.first().body, u"MensagemXML"_s).toUtf8();
    vx::test::writeArtifact(u"nfse/issdsf"_s, u"saopaulo-cancelamento.xml"_s, mensagem);
    EXPECT_TRUE(mensagem.contains("<NumeroNFe>001234</NumeroNFe>")) << mensagem.toStdString();
    EXPECT_EQ(vx::test::VerificarComXmlsec1(mensagem, {}), QString());
    const QString assinatura = textoDoElemento(mensagem, u"AssinaturaCancelamento"_s);
    // The registration is padded to 8 positions and the number to 12: 12345 gives 00012345 and
    // 00-1234 gives 000000001234. The text has no separator, so the widths are what keeps the two
    // apart.
    EXPECT_EQ(TVIVoNFSeProviderISSSaoPaulo::TextoDaAssinaturaCancelamento(u"12345"_s, u"00-1234"_s), u"00012345000000001234"_s);
    // The signature is over this short text and stands apart from the signature of the whole
    // message, checked above. Both have to hold.
    EXPECT_EQ(verificarPeloOpenssl("00012345000000001234", assinatura, mensagem), u"Verified OK"_s);

    // The synchronous send is refused as an operation this system does not have, with X001. The
    // other rows each lack one value the message cannot do without.
    struct Caso
    {
        const char *nome;
        std::function<const TNFSeWebserviceResponse &(CidadeDsf &)> executar;
        QString erros;
    } casos[] = {
        {"lote síncrono",
         [](CidadeDsf &k) -> const TNFSeWebserviceResponse & {
             k.nota(u"1"_s);
             k.nfse.Emitir(u"1"_s, TmodoEnvio::meLoteSincrono, false);
             return k.nfse.WebService().Emite;
         },
         u"X001"_s},
        {"situação sem lote",
         [](CidadeDsf &k) -> const TNFSeWebserviceResponse & {
             k.nfse.ConsultarSituacao(u"1"_s, {});
             return k.nfse.WebService().ConsultaSituacao;
         },
         u"X111"_s},
        {"RPS sem série",
         [](CidadeDsf &k) -> const TNFSeWebserviceResponse & {
             k.nfse.ConsultarNFSeporRps(u"1"_s, {}, {});
             return k.nfse.WebService().ConsultaNFSeporRps;
         },
         u"X103"_s},
        {"cancelamento sem número",
         [](CidadeDsf &k) -> const TNFSeWebserviceResponse & {
             k.nfse.CancelarNFSe(TInfCancelamento());
             return k.nfse.WebService().CancelaNFSe;
         },
         u"X108"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeDsf s(u"ISSSaoPaulo"_s);
        const TNFSeWebserviceResponse &q = k.executar(s);
        EXPECT_EQ(CodigosDe(q).join(u','), k.erros);
        EXPECT_EQ(s.quantos(), 0);
    }
}

TEST(ProvedorISSSaoPaulo, OnlyASucessoOfTrueIsAProcessedRequest)
{
    // The word is compared without regard to case, and nothing else counts: an empty text, another
    // word or "false" all give X204. The lot number is in the reply each time, so its presence
    // must not be taken for success.
    struct Caso
    {
        QString sucesso, erros;
        bool ok;
    } casos[] = {
        {u"true"_s, u""_s, true}, {u"TRUE"_s, u""_s, true}, {u""_s, u"X204"_s, false},
        {u"false"_s, u"X204"_s, false}, {u"sim"_s, u"X204"_s, false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.sucesso.toStdString());
        CidadeDsf c(u"ISSSaoPaulo"_s);
        c.resposta = vx::test::StandInResponse::bytes(
            "text/xml", respostaSP(u"<RetornoInformacoesLote><Cabecalho Versao=\"1\"><Sucesso>"_s + k.sucesso +
                                   u"</Sucesso><InformacoesLote><NumeroLote>5</NumeroLote></InformacoesLote></Cabecalho>"
                                   u"</RetornoInformacoesLote>"_s));
        c.nfse.ConsultarSituacao(u"P"_s, u"5"_s);
        const TNFSeConsultaSituacaoResponse &r = c.nfse.WebService().ConsultaSituacao;
        ASSERT_EQ(c.quantos(), 1) << CodigosDe(r).join(u',').toStdString();
        EXPECT_EQ(r.Sucesso, k.ok);
        EXPECT_EQ(CodigosDe(r).join(u','), k.erros);
        // The text for the user follows the same decision as the success flag, so the two cannot
        // contradict each other.
        EXPECT_EQ(r.DescSituacao, k.ok ? u"Lote Processado com Sucesso"_s : u"Lote Processado com Erro"_s);
    }
    // The note of an RPS comes back attached, read by the layout's reader.
    CidadeDsf c(u"ISSSaoPaulo"_s);
    // The reply names RPS 1 of series A, the one held in the list, so the note is filled in place
    // and the count stays at one. The values show each conversion: status C is cancelled, the
    // fraction 0.05 is 5 per cent, and the bar is a line break.
    c.resposta = vx::test::StandInResponse::bytes(
        "text/xml",
        respostaSP(u"<RetornoConsulta><Cabecalho Versao=\"1\"><Sucesso>true</Sucesso></Cabecalho><NFe><ChaveNFe>"
                   u"<InscricaoPrestador>12345</InscricaoPrestador><NumeroNFe>77</NumeroNFe><CodigoVerificacao>AB12</CodigoVerificacao>"
                   u"</ChaveNFe><ChaveRPS><NumeroRPS>1</NumeroRPS><SerieRPS>A</SerieRPS></ChaveRPS><StatusNFe>C</StatusNFe>"
                   u"<DataCancelamento>2026-12-30</DataCancelamento><AliquotaServicos>0.05</AliquotaServicos>"
                   u"<RazaoSocialTomador>Cliente &amp; Filhos</RazaoSocialTomador><Discriminacao>a|b</Discriminacao></NFe>"
                   u"</RetornoConsulta>"_s));
    c.nota(u"1"_s);
    c.nfse.ConsultarNFSeporRps(u"1"_s, u"A"_s, {});
    const TNFSeConsultaNFSeporRpsResponse &r = c.nfse.WebService().ConsultaNFSeporRps;
    EXPECT_TRUE(r.Sucesso) << CodigosDe(r).join(u',').toStdString() << ' ' << r.Erros.value(0).Descricao.toStdString();
    ASSERT_EQ(c.nfse.NotasFiscais().Count(), 1);
    const TNFSe &n = c.nfse.NotasFiscais().Items(0).NFSe();
    EXPECT_EQ(n.Numero, u"77"_s);
    EXPECT_EQ(n.SituacaoNfse, TStatusNFSe::snCancelado);
    EXPECT_EQ(n.Servico.Valores.Aliquota, *Decimal::parse(u"5"));
    EXPECT_EQ(n.Tomador.RazaoSocial, u"Cliente & Filhos"_s);
    EXPECT_EQ(n.Servico.Discriminacao, u"a\r\nb"_s);
}

TEST(ProvedorISSSaoPaulo, Layout2ClosesTheRpsWithTheTaxReformGroupWhenTheNoteHasOne)
{
    // Any one of three things brings the group in: a tax situation code, a recipient or a
    // property. It belongs to layout 2 alone, so the same code set in layout 1 must leave no
    // trace.
    struct Caso
    {
        const char *nome;
        bool versao2;
        std::function<void(TNFSe &)> mudar;
        bool grupo;
    } casos[] = {
        {"layout 2 com CST", true, [](TNFSe &n) { n.IBSCBS.valores.trib.gIBSCBS.CST = vx::dfe::TCSTIBSCBS::cst000; }, true},
        {"layout 2 com destinatário", true, [](TNFSe &n) { n.IBSCBS.dest.xNome = u"Destino & Cia"_s; }, true},
        {"layout 2 com imóvel", true, [](TNFSe &n) { n.IBSCBS.imovel.ender.CEP = u"01001000"_s; }, true},
        {"layout 2 sem nada da reforma", true, [](TNFSe &) {}, false},
        {"layout 1 com CST", false, [](TNFSe &n) { n.IBSCBS.valores.trib.gIBSCBS.CST = vx::dfe::TCSTIBSCBS::cst000; }, false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeDsf c(u"ISSSaoPaulo"_s, k.versao2 ? u"Versao=2.00\n"_s : QString());
        auto *p = dynamic_cast<TVIVoNFSeProviderISSSaoPaulo *>(c.nfse.Provider());
        ASSERT_NE(p, nullptr);
        c.resposta = vx::test::StandInResponse::bytes(
            "text/xml", respostaSP(u"<RetornoEnvioLoteRPS xmlns=\"http://www.prefeitura.sp.gov.br/nfe\"><Cabecalho xmlns=\"\" Versao=\"1\">"
                                   u"<Sucesso>true</Sucesso><InformacoesLote><NumeroLote>881</NumeroLote></InformacoesLote>"
                                   u"</Cabecalho></RetornoEnvioLoteRPS>"_s));
        c.seguintes.append(c.resposta);
        TNFSe &n = c.nota(u"7"_s);
        n.Servico.ItemListaServico = u"02919"_s;
        n.Servico.Valores.ValorServicos = *Decimal::parse(u"100");
        // Set for every row before the row's own change. The row with nothing else shows that this
        // classification alone does not bring the group in.
        n.IBSCBS.valores.trib.gIBSCBS.cClassTrib = u"000001"_s;
        k.mudar(n);
        c.nfse.Emitir(u"5"_s, TmodoEnvio::meLoteAssincrono, false);
        const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
        ASSERT_GE(c.quantos(), 1) << CodigosDe(r).join(u',').toStdString() << ' ' << r.Erros.value(0).Descricao.toStdString();
        const QByteArray mensagem = textoDoElemento(c.pedidos.first().body, u"MensagemXML"_s).toUtf8();
        vx::test::writeArtifact(u"nfse/issdsf"_s, u"saopaulo-ibscbs-"_s + QString::fromUtf8(vx::test::goldenTestName(QString::fromUtf8(k.nome))) + u".xml"_s,
                                mensagem);
        const QString m = QString::fromUtf8(mensagem);
        EXPECT_EQ(m.contains(u"<IBSCBS>"_s), k.grupo) << m.toStdString();
        if (k.grupo) {
            // The group closes the RPS and carries none of the elements the city leaves out.
            EXPECT_TRUE(m.contains(u"</IBSCBS></RPS>"_s)) << m.toStdString();
            // Cuts out the inside of the group, because an element such as CST is only forbidden
            // there. The first cut drops what comes before the opening tag, the second what comes
            // after the closing one.
            const QString grupo = m.section(u"<IBSCBS>"_s, 1).section(u"</IBSCBS>"_s, 0, 0);
            for (const QString &fora : {u"<CST>"_s, u"<cCredPres>"_s, u"<CSTReg>"_s, u"<gDif>"_s})
                EXPECT_FALSE(grupo.contains(fora)) << fora.toStdString();
            EXPECT_TRUE(grupo.contains(u"<cClassTrib>000001</cClassTrib>"_s)) << grupo.toStdString();
        }
        // The signature of the message covers the group like everything else, so it is checked in
        // all rows, with and without it.
        EXPECT_EQ(vx::test::VerificarComXmlsec1(mensagem, {}), QString()) << mensagem.toStdString();
        // The RPS signature does not cover the group: it still verifies.
        const QStringList textos = textosPeloPython(mensagem, k.versao2 ? 12 : 8);
        // There is one RPS, so there must be one line. An error text from Python would most likely
        // change this count and is caught before the line is split.
        ASSERT_EQ(textos.size(), 1);
        EXPECT_EQ(verificarPeloOpenssl(textos.first().section(u' ', 1).toLatin1(), textos.first().section(u' ', 0, 0), mensagem),
                  u"Verified OK"_s);
    }
}

TEST(ProvedorISSSaoPaulo, PeriodQueriesOfNotesIssuedAndReceived)
{
    // The second note has only its key, to show that a note with little in it does not stop the
    // reading or the one before it.
    const QString retorno = u"<RetornoConsulta><Cabecalho Versao=\"1\"><Sucesso>true</Sucesso></Cabecalho>"
                            u"<NFe><ChaveNFe><InscricaoPrestador>12345</InscricaoPrestador><NumeroNFe>81</NumeroNFe>"
                            u"<CodigoVerificacao>C81</CodigoVerificacao></ChaveNFe><RazaoSocialTomador>Um &amp; Dois</RazaoSocialTomador></NFe>"
                            u"<NFe><ChaveNFe><InscricaoPrestador>12345</InscricaoPrestador><NumeroNFe>82</NumeroNFe>"
                            u"<CodigoVerificacao>C82</CodigoVerificacao></ChaveNFe></NFe></RetornoConsulta>"_s;
    // A query of notes issued needs the provider's number and a query of notes received needs the
    // taker's, each with its own code when missing. The number may be a CNPJ or a CPF, and its
    // length decides the element it is sent in. The punctuation given in the first two rows must
    // be gone.
    struct Caso
    {
        const char *nome;
        TtpConsulta tipo;
        QString prestador, tomador;
        QDateTime inicio, fim;
        QString erros, acao, documento;
    } casos[] = {
        {"emitidas", TtpConsulta::tcServicoPrestado, u"11.222.333/0001-81"_s, {}, QDateTime(QDate(2026, 12, 1), QTime(0, 0)),
         QDateTime(QDate(2026, 12, 31), QTime(0, 0)), {}, u"/ws/consultaNFeEmitidas"_s, u"<CNPJ>11222333000181</CNPJ>"_s},
        {"recebidas", TtpConsulta::tcServicoTomado, {}, u"123.456.789-09"_s, QDateTime(QDate(2026, 12, 1), QTime(0, 0)),
         QDateTime(QDate(2026, 12, 31), QTime(0, 0)), {}, u"/ws/consultaNFeRecebidas"_s, u"<CPF>12345678909</CPF>"_s},
        {"emitidas sem prestador", TtpConsulta::tcServicoPrestado, {}, {}, QDateTime(QDate(2026, 12, 1), QTime(0, 0)),
         QDateTime(QDate(2026, 12, 31), QTime(0, 0)), u"X137"_s, {}, {}},
        {"recebidas sem tomador", TtpConsulta::tcServicoTomado, {}, {}, QDateTime(QDate(2026, 12, 1), QTime(0, 0)),
         QDateTime(QDate(2026, 12, 31), QTime(0, 0)), u"X127"_s, {}, {}},
        {"sem data inicial", TtpConsulta::tcServicoPrestado, u"11222333000181"_s, {}, {}, QDateTime(QDate(2026, 12, 31), QTime(0, 0)),
         u"X115"_s, {}, {}},
        {"sem data final", TtpConsulta::tcServicoTomado, {}, u"11222333000181"_s, QDateTime(QDate(2026, 12, 1), QTime(0, 0)), {},
         u"X116"_s, {}, {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeDsf c(u"ISSSaoPaulo"_s);
        c.resposta = vx::test::StandInResponse::bytes("text/xml", respostaSP(retorno));
        TInfConsultaNFSe i;
        i.tpConsulta = k.tipo;
        i.CNPJPrestador = k.prestador;
        i.CNPJTomador = k.tomador;
        i.DataInicial = k.inicio;
        i.DataFinal = k.fim;
        // A page other than the first, so that a fixed 1 in the message would be noticed.
        i.Pagina = 2;
        c.nfse.ConsultarNFSeGenerico(i);
        const TNFSeConsultaNFSeResponse &r = c.nfse.WebService().ConsultaNFSe;
        EXPECT_EQ(CodigosDe(r).join(u','), k.erros) << r.Erros.value(0).Descricao.toStdString();
        if (!k.erros.isEmpty()) {
            EXPECT_FALSE(r.Sucesso);
            EXPECT_EQ(c.quantos(), 0);
            continue;
        }
        EXPECT_TRUE(r.Sucesso);
        ASSERT_EQ(c.quantos(), 1);
        const vx::test::StandInRequest pedido = c.pedidos.first();
        // The two kinds of query go to the same address and differ in the action.
        EXPECT_EQ(QString::fromUtf8(pedido.header("SOAPAction")).remove(u'"'), u"http://www.prefeitura.sp.gov.br/nfe"_s + k.acao);
        const QByteArray mensagem = textoDoElemento(pedido.body, u"MensagemXML"_s).toUtf8();
        vx::test::writeArtifact(u"nfse/issdsf"_s, u"saopaulo-periodo-"_s + QString::fromUtf8(vx::test::goldenTestName(QString::fromUtf8(k.nome))) + u".xml"_s,
                                mensagem);
        {
            // The signature is kept as an empty element, so the golden file still shows where it
            // belongs. Its value depends on the certificate of the run.
            static const QRegularExpression assinatura(u"<Signature\\b.*?</Signature>"_s, QRegularExpression::DotMatchesEverythingOption);
            vx::test::compareWithGolden(QStringLiteral(VX_NFSE_PROVIDERS_DATA) + u"/saopaulo/periodo-"_s +
                                            QString::fromUtf8(vx::test::goldenTestName(QString::fromUtf8(k.nome))) + u"/mensagem.xml"_s,
                                        QString::fromUtf8(mensagem).replace(assinatura, u"<Signature/>"_s).toUtf8() + "\n");
        }
        const QString m = QString::fromUtf8(mensagem);
        EXPECT_TRUE(m.contains(u"<CPFCNPJ>"_s + k.documento + u"</CPFCNPJ><dtInicio>2026-12-01</dtInicio><dtFim>2026-12-31</dtFim>"
                               u"<NumeroPagina>2</NumeroPagina></Cabecalho>"_s))
            << m.toStdString();
        // The root is in the city's namespace and the header leaves it again with an empty
        // declaration. Dropping that would put the header into the namespace, which changes the
        // signed document too.
        EXPECT_TRUE(m.startsWith(u"<PedidoConsultaNFePeriodo xmlns=\"http://www.prefeitura.sp.gov.br/nfe\"><Cabecalho xmlns=\"\" Versao=\"1\">"_s))
            << m.toStdString();
        EXPECT_EQ(vx::test::VerificarComXmlsec1(mensagem, {}), QString()) << m.toStdString();
        QByteArray mudado = mensagem;
        // The page number is covered by the signature like the rest, so changing it must be
        // noticed.
        mudado.replace("<NumeroPagina>2<", "<NumeroPagina>3<");
        EXPECT_NE(vx::test::VerificarComXmlsec1(mudado, {}), QString());
        QStringList notas;
        // The list was empty at the start, so both notes come from the reply, in the order it has
        // them.
        for (int n = 0; n < c.nfse.NotasFiscais().Count(); ++n)
            notas << c.nfse.NotasFiscais().Items(n).NFSe().Numero;
        EXPECT_EQ(notas.join(u','), u"81,82"_s);
    }
}

namespace {

// The message a Campinas 2.03 request carries inside its operation element.
QByteArray mensagemCampinas(const QByteArray &corpo, const QByteArray &raiz)
{
    // Cuts the message out by its tags and leaves the bytes as they are, so its signature can
    // still be verified. The opening tag must have no attributes. The 3 added to the length stands
    // for the two characters before the name and the one after it in the closing tag. If either
    // tag is missing the result is empty.
    const qsizetype i = corpo.indexOf("<" + raiz + ">");
    const qsizetype f = corpo.indexOf("</" + raiz + ">");
    return i < 0 || f < i ? QByteArray() : corpo.mid(i, f - i + raiz.size() + 3);
}

QByteArray respostaCampinas(const QByteArray &operacao, const QByteArray &resposta, const QByteArray &conteudo)
{
    // Operation and answer are given apart because their names do not follow one from the other:
    // ConsultarNfsePorRps answers with ConsultarNfseRpsResposta.
    return "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><nfse:" + operacao +
           "Response xmlns:nfse=\"http://nfse.abrasf.org.br\"><nfse:" + resposta + ">" + conteudo + "</nfse:" + resposta +
           "></nfse:" + operacao + "Response></soap:Body></soap:Envelope>";
}

QByteArray compNfseCampinas(const QByteArray &numero, const QByteArray &rps)
{
    // The smallest note the reader needs: number, verification code, date and the RPS it was made
    // from. The series and type are fixed, so a note is matched by its RPS number alone in these
    // tests. Both arguments are used more than once, so two notes with different numbers also get
    // different Ids.
    return "<nfse:CompNfse><nfse:Nfse versao=\"2.03\"><nfse:InfNfse Id=\"N" + numero + "\"><nfse:Numero>" + numero +
           "</nfse:Numero><nfse:CodigoVerificacao>CV" + numero + "</nfse:CodigoVerificacao><nfse:DataEmissao>2026-12-30T10:00:00"
           "</nfse:DataEmissao><nfse:DeclaracaoPrestacaoServico><nfse:InfDeclaracaoPrestacaoServico><nfse:Rps><nfse:IdentificacaoRps>"
           "<nfse:Numero>" + rps + "</nfse:Numero><nfse:Serie>A</nfse:Serie><nfse:Tipo>1</nfse:Tipo></nfse:IdentificacaoRps>"
           "</nfse:Rps></nfse:InfDeclaracaoPrestacaoServico></nfse:DeclaracaoPrestacaoServico></nfse:InfNfse></nfse:Nfse></nfse:CompNfse>";
}

// A signed message as its golden file keeps it: each signature (whose value
// changes with the test certificate) reduced to its element.
QByteArray semAssinaturas(const QByteArray &xml)
{
    // The word boundary keeps elements whose names merely begin with Signature from matching. It
    // also adds the line end of the golden files, so callers pass the result on as it is.
    static const QRegularExpression assinatura(u"<Signature\\b.*?</Signature>"_s, QRegularExpression::DotMatchesEverythingOption);
    return QString::fromUtf8(xml).replace(assinatura, u"<Signature/>"_s).toUtf8() + "\n";
}

// The golden messages of this layout have a folder of their own, because the layout has nothing in
// common with the files of ISSDSF.
const QString kRaizCampinas203 = QStringLiteral(VX_NFSE_PROVIDERS_DATA) + u"/campinas203"_s;

// xmlsec1 over the n-th signature of a document (it checks only the first
// one it meets unless told which): empty when that signature verifies.
QString assinaturaNumero(const QByteArray &xml, int n, const QStringList &ids)
{
    // Both the document and the folder it is in exist only for this call. The file is closed
    // before the tool is started, so that it reads all of it.
    QTemporaryDir dir;
    QFile f(dir.filePath(u"doc.xml"_s));
    if (!f.open(QIODevice::WriteOnly))
        return u"não gravou"_s;
    f.write(xml);
    f.close();
    // The certificate of the signature has to lead to the authority made for the tests. The
    // brackets in the path make the number count over the whole document; without them it would
    // count among the children of each parent, and every signature could be the first.
    QStringList args{u"--verify"_s, u"--trusted-pem"_s, vx::test::TestPki::instance().caFile(), u"--node-xpath"_s,
                     u"(//*[local-name()='Signature'])[%1]"_s.arg(n)};
    // One option for each element that has an Id, because the signatures refer to different
    // elements and the tool resolves the references by these names.
    for (const QString &e : ids)
        args << u"--id-attr:Id"_s << e;
    args << f.fileName();
    QProcess p;
    p.start(u"xmlsec1"_s, args);
    // One that never ends says so: its exit code would still read 0.
    if (!p.waitForFinished(60000))
        return u"xmlsec1 não terminou"_s;
    // The result is decided by the exit code. The code is added to the text of the error, so a
    // failure is not empty even when the tool printed nothing.
    return p.exitCode() == 0 ? QString() : QString::fromUtf8(p.readAllStandardError()) + u"(saída %1)"_s.arg(p.exitCode());
}

} // namespace

TEST(ProvedorISSCampinas203, RangePeriodAndRpsQueriesGoSignedWithoutNamespace)
{
    const QDateTime inicio(QDate(2026, 12, 1), QTime(0, 0)), fim(QDate(2026, 12, 31), QTime(0, 0));
    // The names of the operation, of its answer and of the root of its message are listed one by
    // one, as they differ in more than their endings. The name of the row is also the golden
    // folder, so changing it means moving the file.
    struct Caso
    {
        const char *nome;
        std::function<const TNFSeWebserviceResponse &(CidadeDsf &)> executar;
        QByteArray operacao, resposta, raiz;
        QStringList contem;
    } casos[] = {
        {"faixa",
         [](CidadeDsf &c) -> const TNFSeWebserviceResponse & {
             c.nfse.ConsultarNFSePorFaixa(u"10"_s, u"12"_s, 2);
             return c.nfse.WebService().ConsultaNFSe;
         },
         "ConsultarNfseFaixa", "ConsultarNfseFaixaResposta", "ConsultarNfseFaixaEnvio",
         {u"<Faixa><NumeroNfseInicial>10</NumeroNfseInicial><NumeroNfseFinal>12</NumeroNfseFinal></Faixa><Pagina>2</Pagina>"_s}},
        {"prestados no periodo",
         [&](CidadeDsf &c) -> const TNFSeWebserviceResponse & {
             c.nfse.ConsultarNFSeServicoPrestadoPorTomador(u"11.222.333/0001-81"_s, u"998"_s, 1, inicio, fim);
             return c.nfse.WebService().ConsultaNFSe;
         },
         "ConsultarNfseServicoPrestado", "ConsultarNfseServicoPrestadoResposta", "ConsultarNfseServicoPrestadoEnvio",
         {u"<PeriodoEmissao><DataInicial>2026-12-01</DataInicial><DataFinal>2026-12-31</DataFinal></PeriodoEmissao>"
          u"<Tomador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>998</InscricaoMunicipal></Tomador>"
          u"<Pagina>1</Pagina>"_s}},
        {"tomados na competencia",
         [&](CidadeDsf &c) -> const TNFSeWebserviceResponse & {
             c.nfse.ConsultarNFSeServicoTomadoPorPeriodo(inicio, fim, 3, TtpPeriodo::tpCompetencia);
             return c.nfse.WebService().ConsultaNFSe;
         },
         "ConsultarNfseServicoTomado", "ConsultarNfseServicoTomadoResposta", "ConsultarNfseServicoTomadoEnvio",
         {u"<ConsultarNfseServicoTomadoEnvio><Consulente><CpfCnpj>"_s,
          u"<PeriodoCompetencia><DataInicial>2026-12-01</DataInicial><DataFinal>2026-12-31</DataFinal></PeriodoCompetencia>"
          u"<Pagina>3</Pagina>"_s}},
        {"rps",
         [](CidadeDsf &c) -> const TNFSeWebserviceResponse & {
             c.nfse.ConsultarNFSeporRps(u"1"_s, u"A"_s, u"1"_s);
             return c.nfse.WebService().ConsultaNFSeporRps;
         },
         "ConsultarNfsePorRps", "ConsultarNfseRpsResposta", "ConsultarNfseRpsEnvio",
         {u"<IdentificacaoRps><Numero>1</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps>"_s}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeDsf c(u"ISSCampinas"_s, u"Versao=2.03\n"_s);
        // The version is set before the first query, in addition to the city row that picks the
        // class.
        c.nfse.Configuracoes().Geral().Versao = TVersaoNFSe::ve203;
        ASSERT_NE(dynamic_cast<TVIVoNFSeProviderISSCampinas203 *>(c.nfse.Provider()), nullptr);
        // One held note with RPS 1. The reply has notes for RPS 1 and 2, which shows both ways a
        // returned note can enter the list.
        c.nota(u"1"_s);
        c.resposta = vx::test::StandInResponse::bytes(
            "text/xml", respostaCampinas(k.operacao, k.resposta,
                                         "<nfse:ListaNfse>" + compNfseCampinas("10", "1") + compNfseCampinas("11", "2") +
                                             "</nfse:ListaNfse>"));
        const TNFSeWebserviceResponse &r = k.executar(c);
        ASSERT_EQ(c.quantos(), 1) << CodigosDe(r).join(u',').toStdString() << ' ' << r.Erros.value(0).Descricao.toStdString();
        EXPECT_TRUE(r.Sucesso) << CodigosDe(r).join(u',').toStdString() << ' ' << r.Erros.value(0).Descricao.toStdString();
        const QByteArray corpo = c.pedidos.first().body;
        // The message stands directly inside the operation element, as in the send.
        EXPECT_TRUE(corpo.contains("<nfse:" + k.operacao + "><" + k.raiz + ">")) << corpo.toStdString();
        EXPECT_FALSE(corpo.contains("abrasf.org.br/nfse.xsd")) << "no message in the ABRASF namespace";
        const QByteArray mensagem = mensagemCampinas(corpo, k.raiz);
        vx::test::writeArtifact(u"nfse/issdsf"_s, u"campinas203-"_s + QString::fromLatin1(k.operacao) + u".xml"_s, mensagem);
        vx::test::compareWithGolden(kRaizCampinas203 + u"/"_s + QString::fromUtf8(vx::test::goldenTestName(QString::fromUtf8(k.nome))) +
                                        u"/mensagem.xml"_s,
                                    semAssinaturas(mensagem));
        // The golden comparison covers the whole message; these pieces say which part of it
        // belongs to the parameters of the row.
        for (const QString &t : k.contem)
            EXPECT_TRUE(QString::fromUtf8(mensagem).contains(t)) << t.toStdString() << '\n' << mensagem.toStdString();
        // Signed whole: xmlsec1 accepts it and a changed byte breaks it.
        EXPECT_EQ(vx::test::VerificarComXmlsec1(mensagem, {}), QString()) << mensagem.toStdString();
        QByteArray mudado = mensagem;
        // The issuer's number occurs in each of these messages, so changing its last digit works
        // as the tampered copy for all four queries.
        mudado.replace("11222333000181", "11222333000182");
        EXPECT_NE(vx::test::VerificarComXmlsec1(mudado, {}), QString());
        // The held note takes its number; the other comes in as a new note.
        QStringList notas;
        for (int n = 0; n < c.nfse.NotasFiscais().Count(); ++n)
            notas << c.nfse.NotasFiscais().Items(n).NFSe().IdentificacaoRps.Numero + u':' +
                         c.nfse.NotasFiscais().Items(n).NFSe().Numero;
        // Number of the RPS and of the note: the held one became 10, and the one for RPS 2 was
        // added as 11.
        EXPECT_EQ(notas.join(u','), u"1:10,2:11"_s);
    }
}

TEST(ProvedorISSCampinas203, QueryChecksStopBeforeAnythingIsSent)
{
    const QDateTime dia(QDate(2026, 12, 1), QTime(0, 0));
    // The range reports both missing ends in one go, so the user can correct them together. In the
    // period queries one date without the other asks for the missing one, and with neither date
    // the start is asked for.
    struct Caso
    {
        const char *nome;
        std::function<void(TVIVoNFSeX &)> executar;
        QString erros;
    } casos[] = {
        {"faixa sem números", [](TVIVoNFSeX &n) { n.ConsultarNFSePorFaixa({}, {}); }, u"X105,X106"_s},
        {"faixa sem o final", [](TVIVoNFSeX &n) { n.ConsultarNFSePorFaixa(u"3"_s, {}); }, u"X106"_s},
        {"prestados com só a data inicial", [&](TVIVoNFSeX &n) { n.ConsultarNFSeServicoPrestadoPorPeriodo(dia, {}); }, u"X116"_s},
        {"tomados com só a data final", [&](TVIVoNFSeX &n) { n.ConsultarNFSeServicoTomadoPorPeriodo({}, dia); }, u"X115"_s},
        {"prestados sem período nem número", [](TVIVoNFSeX &n) { n.ConsultarNFSeServicoPrestadoPorPeriodo({}, {}); }, u"X115"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeDsf c(u"ISSCampinas"_s, u"Versao=2.03\n"_s);
        c.nfse.Configuracoes().Geral().Versao = TVersaoNFSe::ve203;
        // These rows take the component and not the fixture, because nothing but the call itself
        // is needed.
        k.executar(c.nfse);
        const TNFSeConsultaNFSeResponse &r = c.nfse.WebService().ConsultaNFSe;
        EXPECT_EQ(CodigosDe(r).join(u','), k.erros);
        EXPECT_FALSE(r.Sucesso);
        EXPECT_EQ(c.quantos(), 0);
    }
}

TEST(ProvedorISSCampinas203, TheSubstitutionCarriesTheSignedCancellationAndTheSignedRps)
{
    CidadeDsf c(u"ISSCampinas"_s, u"Versao=2.03\n"_s);
    c.nfse.Configuracoes().Geral().Versao = TVersaoNFSe::ve203;
    c.nfse.Configuracoes().Geral().Emitente.RazSocial = u"Loja"_s;
    // The reply gives both notes, the replaced one with number 20 and the new one with number 21
    // for RPS 5, the RPS sent here.
    c.resposta = vx::test::StandInResponse::bytes(
        "text/xml", respostaCampinas("SubstituirNfse", "SubstituirNfseResposta",
                                     "<nfse:RetSubstituicao><nfse:NfseSubstituida>" + compNfseCampinas("20", "4") +
                                         "</nfse:NfseSubstituida><nfse:NfseSubstituidora>" + compNfseCampinas("21", "5") +
                                         "</nfse:NfseSubstituidora></nfse:RetSubstituicao>"));
    // The new note is prepared like those of the batch test, because the RPS within the
    // substitution has to meet the same schema.
    TNFSe &n = c.nota(u"5"_s);
    n.Prestador.IdentificacaoPrestador.CpfCnpj = c.nfse.Configuracoes().Geral().Emitente.CNPJ;
    n.Competencia = n.DataEmissao;
    n.Servico.ItemListaServico = u"14.01"_s;
    n.Servico.Discriminacao = u"Troca & \"revisão\""_s;
    n.Servico.CodigoTributacaoMunicipio = u"1401"_s;
    n.Servico.MunicipioIncidencia = kCidade;
    n.Servico.Valores.Aliquota = *Decimal::parse(u"2.5");
    n.Tomador.Endereco.UF = u"SP"_s;
    n.Tomador.Endereco.CodigoPais = 1058;
    c.nfse.SubstituirNFSe(u"20"_s, {}, u"2"_s, u"Dados errados"_s);
    const TNFSeSubstituiNFSeResponse &r = c.nfse.WebService().SubstituiNFSe;
    // At least one: the substitution is the first request, and this test says nothing about what
    // may come after it.
    ASSERT_GE(c.quantos(), 1) << CodigosDe(r).join(u',').toStdString() << ' ' << r.Erros.value(0).Descricao.toStdString();
    EXPECT_TRUE(r.Sucesso) << CodigosDe(r).join(u',').toStdString() << ' ' << r.Erros.value(0).Descricao.toStdString();
    const QByteArray corpo = c.pedidos.first().body;
    // The Id is formed with the number of the new RPS, 5. The order is fixed: the request for the
    // cancellation first, then the RPS.
    EXPECT_TRUE(corpo.contains("<nfse:SubstituirNfse><SubstituirNfseEnvio><SubstituicaoNfse Id=\"Sub_5\"><Pedido>"))
        << corpo.toStdString();
    EXPECT_FALSE(corpo.contains("abrasf.org.br/nfse.xsd"));
    const QByteArray mensagem = mensagemCampinas(corpo, "SubstituirNfseEnvio");
    vx::test::writeArtifact(u"nfse/issdsf"_s, u"campinas203-substituicao.xml"_s, mensagem);
    vx::test::compareWithGolden(kRaizCampinas203 + u"/substituicao/mensagem.xml"_s, semAssinaturas(mensagem));
    // The three elements that have an Id and a signature that refers to it. All three are passed
    // every time, whichever signature is being checked.
    const QStringList ids{u"SubstituicaoNfse"_s, u"InfPedidoCancelamento"_s, u"InfDeclaracaoPrestacaoServico"_s};
    ASSERT_EQ(mensagem.count("</Signature>"), 3) << "the cancellation, the RPS and the substitution";
    QByteArray mudado = mensagem;
    mudado.replace("<Aliquota>2.50</Aliquota>", "<Aliquota>2.60</Aliquota>");
    // Makes sure that the replacement found the rate. If it had not, the expected failures below
    // would not come, for a reason that is hard to see.
    ASSERT_NE(mudado, mensagem);
    // Counted from 1, as XPath does. In the document the cancellation's signature comes first, the
    // one of the RPS second and that of the whole substitution last.
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(assinaturaNumero(mensagem, i, ids), QString()) << mensagem.toStdString();
    }
    // The rate is inside the RPS: its signature and the substitution's break,
    // the cancellation's does not cover it.
    EXPECT_EQ(assinaturaNumero(mudado, 1, ids), QString());
    EXPECT_NE(assinaturaNumero(mudado, 2, ids), QString());
    EXPECT_NE(assinaturaNumero(mudado, 3, ids), QString());
    // As in the batch test, the namespace is added only after the signatures have been checked,
    // since it would break them.
    const QByteArray transformado = noNamespaceAbrasf(mensagem);
    vx::test::writeArtifact(u"nfse/issdsf"_s, u"campinas203-substituicao-abrasf.xml"_s, transformado);
    EXPECT_EQ(vx::test::ValidarComXmllint(transformado, kSchema203), QString()) << transformado.toStdString();
}

// A note São Paulo's system returns, read back field by field, as issued
// and as cancelled: a loaded note prints what the city issued.
TEST(ProvedorISSSaoPaulo, EveryFieldOfAReturnedNoteReadsBackCancelledAndNormal)
{
    // The reply is the same but for two letters, the status and the taxation, so any other
    // difference between the two rows is made by the reader. The letters are UTF-16 text because
    // they are put into a template of that kind.
    const struct
    {
        const char *nome;
        const char16_t *status, *tributacao;
        bool cancelada, noMunicipio;
    } casos[] = {
        {"normal, tributada no município", u"N", u"T", false, true},
        {"cancelada, tributada fora", u"C", u"F", true, false},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeDsf c(u"ISSSaoPaulo"_s);
        const QString xml =
            u"<NFe xmlns=\"http://www.prefeitura.sp.gov.br/nfe\"><Assinatura>x</Assinatura><ChaveNFe>"
            u"<InscricaoPrestador>39616924</InscricaoPrestador><NumeroNFe>4105</NumeroNFe>"
            u"<CodigoVerificacao>QWE9RTY1</CodigoVerificacao></ChaveNFe><DataEmissaoNFe>2026-12-30T10:11:12</DataEmissaoNFe>"
            u"<NumeroLote>77</NumeroLote><ChaveRPS><InscricaoPrestador>39616924</InscricaoPrestador><SerieRPS>A</SerieRPS>"
            u"<NumeroRPS>15</NumeroRPS></ChaveRPS><TipoRPS>RPS</TipoRPS><DataEmissaoRPS>2026-12-29</DataEmissaoRPS>"
            u"<CPFCNPJPrestador><CNPJ>11222333000181</CNPJ></CPFCNPJPrestador>"
            u"<RazaoSocialPrestador>Serviços &amp; Cia</RazaoSocialPrestador><EnderecoPrestador><TipoLogradouro>R</TipoLogradouro>"
            u"<Logradouro>Rua A</Logradouro><NumeroEndereco>10</NumeroEndereco><ComplementoEndereco>Loja</ComplementoEndereco>"
            u"<Bairro>Centro</Bairro><Cidade>3550308</Cidade><UF>SP</UF><CEP>1001000</CEP></EnderecoPrestador>"
            u"<EmailPrestador>loja@example.com</EmailPrestador><StatusNFe>%1</StatusNFe>"
            u"<DataCancelamento>2026-12-31T09:00:00</DataCancelamento><TributacaoNFe>%2</TributacaoNFe>"
            u"<OpcaoSimples>0</OpcaoSimples><ValorServicos>120.00</ValorServicos><CodigoServico>0107</CodigoServico>"
            u"<AliquotaServicos>0.05</AliquotaServicos><ValorISS>6.00</ValorISS><ValorCredito>0</ValorCredito>"
            u"<ISSRetido>false</ISSRetido><ValorPIS>0.78</ValorPIS><ValorCOFINS>3.60</ValorCOFINS><ValorINSS>1.00</ValorINSS>"
            u"<ValorIR>1.80</ValorIR><ValorCSLL>1.20</ValorCSLL><CPFCNPJTomador><CPF>12345678909</CPF></CPFCNPJTomador>"
            u"<RazaoSocialTomador>Cliente Final</RazaoSocialTomador><EnderecoTomador><TipoLogradouro>AV</TipoLogradouro>"
            u"<Logradouro>Avenida B</Logradouro><NumeroEndereco>20</NumeroEndereco><ComplementoEndereco>Sala 2</ComplementoEndereco>"
            u"<Bairro>Jardim</Bairro><Cidade>3509502</Cidade><UF>SP</UF><CEP>13010000</CEP></EnderecoTomador>"
            u"<EmailTomador>cliente@example.com</EmailTomador><Discriminacao>Instalação|em loja</Discriminacao>"
            u"<NumeroEncapsulamento>ENC1</NumeroEncapsulamento><ValorTotalRecebido>118.00</ValorTotalRecebido></NFe>"_s
                .arg(QStringView(k.status).toString(), QStringView(k.tributacao).toString());
        // Everything is read into an empty note, and the type found must say that the document is
        // a note and not an RPS.
        TNFSe n;
        TtpXML tipo{};
        QString tratado;
        ASSERT_TRUE(c.nfse.Provider()->LerXML(xml, n, tipo, tratado));
        EXPECT_EQ(tipo, TtpXML::txmlNFSe);
        EXPECT_EQ(n.SituacaoNfse, k.cancelada ? TStatusNFSe::snCancelado : TStatusNFSe::snNormal);
        // Joins the parts of an address with slashes, so one comparison covers all of them and an
        // empty part is seen as two slashes in a row.
        auto endereco = [](const TEndereco &e) {
            return e.TipoLogradouro + u' ' + e.Endereco + u'/' + e.Numero + u'/' + e.Complemento + u'/' + e.Bairro + u'/' +
                   e.CodigoMunicipio + u'/' + e.xMunicipio + u'/' + e.UF + u'/' + e.CEP;
        };
        // The cancellation date is in the document in both rows, but it may only be taken over
        // when the status says cancelled. The accrual date has no element of its own and follows
        // the emission. The description of the service item is only reported as read or empty,
        // because its wording comes from a list outside the note.
        const std::pair<const char *, QString> campos[] = {
            {"Numero", n.Numero},
            {"CodigoVerificacao", n.CodigoVerificacao},
            {"NumeroLote", n.NumeroLote},
            {"DataEmissao", n.DataEmissao.toString(Qt::ISODate)},
            {"DataEmissaoRps", n.DataEmissaoRps.date().toString(Qt::ISODate)},
            {"Competencia", n.Competencia.toString(Qt::ISODate)},
            {"Cancelamento", n.NfseCancelamento.DataHora.isValid() ? n.NfseCancelamento.DataHora.toString(Qt::ISODate) : QString()},
            {"Rps", n.IdentificacaoRps.Numero + u'/' + n.IdentificacaoRps.Serie},
            {"Prestador", n.Prestador.RazaoSocial + u'/' + n.Prestador.IdentificacaoPrestador.CpfCnpj + u'/' +
                              n.Prestador.IdentificacaoPrestador.InscricaoMunicipal + u'/' + n.Prestador.Contato.Email},
            {"Prestador.Endereco", endereco(n.Prestador.Endereco)},
            {"Tomador", n.Tomador.RazaoSocial + u'/' + n.Tomador.IdentificacaoTomador.CpfCnpj + u'/' + n.Tomador.Contato.Email},
            {"Tomador.Endereco", endereco(n.Tomador.Endereco)},
            {"Servico", n.Servico.ItemListaServico + u'/' + n.Servico.Discriminacao + u'/' + n.Servico.CodigoMunicipio},
            {"xItemListaServico", n.Servico.xItemListaServico.isEmpty() ? u"vazio"_s : u"lido"_s},
            {"MunicipioIncidencia", QString::number(n.Servico.MunicipioIncidencia)},
            {"NumeroEncapsulamento", n.ConstrucaoCivil.nNumeroEncapsulamento},
        };
        // The incidence city follows the taxation letter: T leads to the city of the provider of
        // the service, 3550308, and F to that of the taker, 3509502. The service code 0107 is
        // shown as item 001.07, and the bar in the description is a line break.
        const std::pair<const char *, QString> esperados[] = {
            {"Numero", u"4105"_s},
            {"CodigoVerificacao", u"QWE9RTY1"_s},
            {"NumeroLote", u"77"_s},
            {"DataEmissao", u"2026-12-30T10:11:12"_s},
            {"DataEmissaoRps", u"2026-12-29"_s},
            {"Competencia", u"2026-12-30T10:11:12"_s},
            {"Cancelamento", k.cancelada ? u"2026-12-31T09:00:00"_s : QString()},
            {"Rps", u"15/A"_s},
            {"Prestador", u"Serviços & Cia/11222333000181/39616924/loja@example.com"_s},
            // The city's name comes from the city table, which holds only the test city.
            {"Prestador.Endereco", u"R Rua A/10/Loja/Centro/3550308//SP/1001000"_s},
            {"Tomador", u"Cliente Final/12345678909/cliente@example.com"_s},
            {"Tomador.Endereco", u"AV Avenida B/20/Sala 2/Jardim/3509502/Campinas/SP/13010000"_s},
            // The list's item behind the city's leading zero.
            {"Servico", u"001.07/Instalação\r\nem loja/3550308"_s},
            {"xItemListaServico", u"lido"_s},
            {"MunicipioIncidencia", k.noMunicipio ? u"3550308"_s : u"3509502"_s},
            {"NumeroEncapsulamento", u"ENC1"_s},
        };
        vx::test::ConferirCampos(campos, esperados);
        EXPECT_EQ(n.OptanteSimplesNacional, TnfseSimNao::snNao);
        EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stNormal);
        const TValores &v = n.Servico.Valores;
        // The retentions are 0.78 plus 3.60 plus 1.00 plus 1.80 plus 1.20, which is 8.38, and the
        // net amount is 120 less that, 111.62. The tax of 6.00 is not taken off, because the note
        // says it was not retained. The reply has no element for the net amount or the base, so
        // both are worked out, and the same results must also be in ValoresNfse.
        const std::pair<Decimal, const char16_t *> valores[] = {
            {v.ValorServicos, u"120"},       {v.BaseCalculo, u"120"},        {v.Aliquota, u"5"},
            {v.ValorIss, u"6"},              {v.ValorPis, u"0.78"},          {v.ValorCofins, u"3.6"},
            {v.ValorInss, u"1"},             {v.ValorIr, u"1.8"},            {v.ValorCsll, u"1.2"},
            {v.RetencoesFederais, u"8.38"},  {v.ValorLiquidoNfse, u"111.62"}, {v.ValorTotalNotaFiscal, u"120"},
            {n.ValoresNfse.ValorLiquidoNfse, u"111.62"}, {n.ValoresNfse.BaseCalculo, u"120"},
            {n.ValoresNfse.Aliquota, u"5"},  {n.ValoresNfse.ValorIss, u"6"}, {n.Servico.ValorTotalRecebido, u"118"},
        };
        vx::test::ConferirValores(valores);
    }
}
