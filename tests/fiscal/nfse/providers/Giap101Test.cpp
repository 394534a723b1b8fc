// Giap in layout 1.01: the ABRASF 1.0 batch in the v03 namespaces with the
// signed LoteRps (xmlsec1), posted through the Giap wire to a stand-in on
// 127.0.0.1, the accepted notes rebuilt as CompNfse, and the system's reply
// messages, from tests/fiscal/nfse/providers/data/giap101/<case>/.
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/providers/Giap/ProvedorGiap101.h"
#include "tests/fiscal/nfse/providers/CidadeDoSistema.h"
#include "tests/fiscal/nfse/providers/CidadePropriaDeTeste.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/nfse/AbrasfStandIn.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace Qt::StringLiterals;

namespace {

// Goes in as the issuer's key and comes out in the Authorization header, where it follows the
// registration and a hyphen: 12.345-6-chave-giap101-7a1.
const QString kChave = u"chave-giap101-7a1"_s;
const QString kRaiz = QStringLiteral(VX_NFSE_PROVIDERS_DATA) + u"/giap101"_s;

struct Cidade : teste::CidadePropria
{
    explicit Cidade(const QString &params = {})
        : CidadePropria(
              [&](const QString &base) {
                  // The section number has to match the 9990012 handed to the base class below.
                  QString c = u"[9990012]\nNome=Cidade Giap 101\nUF=SP\nProvedor=Giap\nVersao=1.01\n"_s;
                  // No Params line is written for empty params, so the default city runs with the
                  // provider's own defaults.
                  if (!params.isEmpty())
                      c += u"Params="_s + params + u"\n"_s;
                  for (auto [s, p] : {std::pair{u"Recepcionar"_s, u"nfe"_s}, {u"ConsultarNFSeRps"_s, u"consulta"_s},
                                      {u"CancelarNFSe"_s, u"cancela"_s}})
                      c += u"Pro%1=%2/%3\nHom%1=%2/%3\n"_s.arg(s, base, p);
                  return c;
              },
              9990012, false)
    {
        // The section above says Versao=1.01 and the settings have to name the same version.
        nfse.Configuracoes().Geral().Versao = TVersaoNFSe::ve101;
        // The punctuation is kept on purpose: the Authorization header is expected to carry it as
        // typed, while the note itself uses the bare digits 123456.
        nfse.Configuracoes().Geral().Emitente.InscMun = u"12.345-6"_s;
        nfse.Configuracoes().Geral().Emitente.setWSChaveAutoriz(kChave);
    }
    // Adds a note to the city's own collection and returns a reference into it, so a test can
    // alter the note in place before GerarXml or Emitir reads it.
    TNFSe &nota(const QString &numero)
    {
        TNFSe &n = nfse.NotasFiscais().New().NFSe();
        n.IdentificacaoRps.Numero = numero;
        n.IdentificacaoRps.Serie = u"A"_s;
        // One moment for the three dates; the CompNfse test relies on it when it compares
        // DataEmissaoRps with DataEmissao.
        n.DataEmissaoRps = n.DataEmissao = n.Competencia = QDateTime(QDate(2025, 11, 3), QTime(9, 30, 0));
        n.Prestador.IdentificacaoPrestador.CpfCnpj = nfse.Configuracoes().Geral().Emitente.CNPJ;
        n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = u"123456"_s;
        n.Prestador.RazaoSocial = u"Prestadora & Cia"_s;
        n.Servico.ItemListaServico = u"07.02"_s;
        n.Servico.CodigoMunicipio = u"3550308"_s;
        // The quotes and the ampersand force the writer to escape the text; Xmllint would reject a
        // bare ampersand.
        n.Servico.Discriminacao = u"Obra \"civil\" & reforma"_s;
        // The amounts agree with one another: 5 percent of 300 is the 15 given as ValorIss. The
        // parse results are dereferenced unchecked, which holds for these fixed literals.
        n.Servico.Valores.Aliquota = *Decimal::parse(u"5");
        n.Servico.Valores.ValorServicos = *Decimal::parse(u"300");
        n.Servico.Valores.BaseCalculo = *Decimal::parse(u"300");
        n.Servico.Valores.ValorIss = *Decimal::parse(u"15");
        n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNormal;
        // comByteTrocado looks for this name in its escaped form, so a change here has to be made
        // there too.
        n.Tomador.RazaoSocial = u"Cliente & Filhos"_s;
        n.Tomador.IdentificacaoTomador.CpfCnpj = u"11222333000181"_s;
        return n;
    }
};

// Empties the signature so that the golden file does not depend on digest and signature values.
// The match needs a Signature tag with attributes and runs to the last closing tag; the dot option
// lets it cross line breaks. Text without a signature comes back unchanged.
QString semAssinatura(QString xml)
{
    static const QRegularExpression assinatura(u"<Signature .*</Signature>"_s, QRegularExpression::DotMatchesEverythingOption);
    return xml.replace(assinatura, u"<Signature/>"_s);
}

// Turns Cliente into Kliente in the escaped customer name: same length and still well-formed, so a
// failed verification comes from the signature and not from the parser. If the name is missing the
// body comes back intact, it verifies, and the caller's EXPECT_NE fails.
QByteArray comByteTrocado(QByteArray xml)
{
    const qsizetype i = xml.indexOf("Cliente &amp; Filhos");
    if (i >= 0)
        xml[i] = 'K';
    return xml;
}

// The parameter is the name of a case folder under kRaiz. The fixture holds no state, as the test
// builds its own city.
class CasosGiap101 : public ::testing::TestWithParam<QString>
{};

} // namespace

TEST(ProvedorGiap101, Version101OfAGiapCityGetsThisProvider)
{
    Cidade c;
    auto *p = c.nfse.Provider();
    ASSERT_NE(p, nullptr);
    // typeid asks for the exact class; a provider merely derived from it would not pass.
    EXPECT_EQ(typeid(*p), typeid(TVIVoNFSeProviderGiap101));
    const auto &s = p->ConfigGeral().ServicosDisponibilizados;
    EXPECT_TRUE(s.EnviarLoteAssincrono && s.ConsultarRps && s.CancelarNfse);
    // One service wrongly on offer is enough to make the whole expression true and fail the check.
    EXPECT_FALSE(s.ConsultarSituacao || s.ConsultarLote || s.ConsultarNfse);
    EXPECT_TRUE(p->ConfigGeral().Autenticacao.RequerChaveAutorizacao);
}

// Each row builds a city with its own Params, alters the standard note and looks for fragments in
// the RPS. The standard rate of 5 is written as the fraction 0.05, and stays 5 when NaoDividir100
// is set.
TEST(ProvedorGiap101, TheRpsFollowsTheCitysRateAndSimplesRules)
{
    struct Caso
    {
        const char *nome;
        QString params;
        std::function<void(TNFSe &)> mudar;
        QStringList contem, naoContem;
    } casos[] = {
        {"fração", {}, [](TNFSe &) {}, {u"<ns4:Aliquota>0.05"_s, u"<ns4:ValorPis>"_s, u"<ns4:ValorIss>"_s}, {}},
        {"percentual com NaoDividir100", u"NaoDividir100"_s, [](TNFSe &) {}, {u"<ns4:Aliquota>5"_s}, {u"<ns4:Aliquota>0.05"_s}},
        {"Simples Nacional sempre leva a alíquota", {},
         [](TNFSe &n) {
             // With a zero rate the Aliquota element could be left out; the Simples Nacional flag
             // is what must keep it in the message.
             n.OptanteSimplesNacional = TnfseSimNao::snSim;
             n.Servico.Valores.Aliquota = Decimal();
         },
         {u"<ns4:Aliquota>"_s}, {}},
        {"sem tomador: grupo vazio", {},
         [](TNFSe &n) {
             // A default customer wipes the name and document set by nota; the group must still be
             // there, as an opening and a closing tag with nothing between.
             n.Tomador = TDadosTomador();
         },
         {u"<ns4:Tomador></ns4:Tomador>"_s}, {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c(k.params);
        TNFSe &n = c.nota(u"61"_s);
        k.mudar(n);
        QString xml, alertas;
        ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
        vx::test::ConferirTrechosDaMensagem(xml, k.contem, k.naoContem);
    }
}

TEST(ProvedorGiap101, TheAcceptedNoteIsRebuiltAsCompNfseThatAnyReaderAccepts)
{
    Cidade c;
    TNFSe &n = c.nota(u"61"_s);
    n.Numero = u"7001"_s;
    n.CodigoVerificacao = u"AB12"_s;
    // Asks the same GerarXml for the issued note instead of the RPS, which is why the root checked
    // below is CompNfse.
    n.tpXML = TtpXML::txmlNFSe;
    QString xml, alertas;
    ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
    // Written before the checks, so the document can be looked at when one of them fails.
    vx::test::writeArtifact(u"nfse/giap101"_s, u"compnfse.xml"_s, xml.toUtf8());
    EXPECT_EQ(teste::Xmllint(xml.toUtf8()), QString()) << xml.toStdString();
    vx::dfe::TVIVoXmlDocument doc;
    doc.LoadFromXml(xml);
    ASSERT_NE(doc.Root(), nullptr);
    EXPECT_EQ(doc.Root()->LocalName(), u"CompNfse"_s);
    EXPECT_TRUE(xml.contains(u"<ns4:CompNfse xmlns:ns4=\"http://www.giap.com.br/tipos_v03.xsd\""_s)) << xml.toStdString();
    EXPECT_EQ(vx::test::TextoDoElemento(xml, u"DataEmissaoRps"_s), vx::test::TextoDoElemento(xml, u"DataEmissao"_s));
    // The RPS was numbered 61, so 7001 shows that the note's own number is the one found.
    EXPECT_EQ(vx::test::TextoDoElemento(xml, u"Numero"_s), u"7001"_s);
    for (const QString &t : {u"<ns4:IdentificacaoRps>"_s, u"<ns4:Servico>"_s, u"<ns4:PrestadorServico>"_s, u"<ns4:Tomador>"_s})
        EXPECT_TRUE(xml.contains(t)) << t.toStdString();
    // No telephone or e-mail: no Contato; no issuing body: no OrgaoGerador.
    EXPECT_FALSE(xml.contains(u"<ns4:PrestadorServico><ns4:IdentificacaoPrestador>"_s) &&
                 xml.section(u"PrestadorServico"_s, 1, 1).contains(u"Contato"_s));
    EXPECT_FALSE(xml.contains(u"OrgaoGerador"_s));
    // Second pass on the same note: with an e-mail and an issuing body filled in, the two groups
    // absent above must appear. Contato then holds the e-mail alone, with no element for the
    // missing telephone.
    n.Prestador.Contato.Email = u"p@x.com"_s;
    n.OrgaoGerador.CodigoMunicipio = u"3550308"_s;
    n.OrgaoGerador.Uf = u"SP"_s;
    ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
    EXPECT_TRUE(xml.contains(u"<ns4:Contato><ns4:Email>p@x.com</ns4:Email></ns4:Contato>"_s)) << xml.toStdString();
    EXPECT_TRUE(xml.contains(u"<ns4:OrgaoGerador><ns4:CodigoMunicipio>3550308</ns4:CodigoMunicipio><ns4:Uf>SP</ns4:Uf>"_s));
}

// A cancellation is used to bring each reply in. Status 200 silences the messages; otherwise the
// form decides the code. Attributes give their own code, E1:Bad, while plain text and child
// elements take the status as code, and the children's texts run together: 400:E1Bad.
TEST(ProvedorGiap101, ReplyMessagesFollowTheStatusAndTheirForm)
{
    struct Caso
    {
        const char *nome;
        QByteArray resposta;
        // Expected errors as code:message, joined by semicolons; empty when no error may be
        // reported.
        QString erros;
    } casos[] = {
        {"texto simples", "<nfeResposta><notaFiscal><statusEmissao>400</statusEmissao><messages>Invalid</messages></notaFiscal></nfeResposta>",
         u"400:Invalid"_s},
        {"status 200", "<nfeResposta><notaFiscal><statusEmissao>200</statusEmissao><messages>Invalid</messages></notaFiscal></nfeResposta>", {}},
        {"filhos", "<nfeResposta><notaFiscal><statusEmissao>400</statusEmissao><messages><code>E1</code><message>Bad</message>"
                   "</messages></notaFiscal></nfeResposta>",
         u"400:E1Bad"_s},
        {"atributos", "<nfeResposta><notaFiscal><statusEmissao>400</statusEmissao><messages code=\"E1\" message=\"Bad\"/>"
                      "</notaFiscal></nfeResposta>",
         u"E1:Bad"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c;
        c.resposta = vx::test::StandInResponse::bytes("application/xml", k.resposta);
        TInfCancelamento p;
        p.NumeroNFSe = u"9"_s;
        p.CodCancelamento = u"2"_s;
        c.nfse.CancelarNFSe(p);
        const TNFSeWebserviceResponse &r = c.nfse.WebService().CancelaNFSe;
        QStringList erros;
        for (const auto &e : r.Erros)
            erros << e.Codigo + u":"_s + e.Descricao;
        if (k.erros.isEmpty())
            EXPECT_EQ(erros.join(u';'), QString());
        else
            EXPECT_EQ(erros.join(u';'), k.erros);
    }
}

TEST_P(CasosGiap101, RunsAgainstTheStandIn)
{
    const QString pasta = kRaiz + u"/"_s + GetParam();
    const vx::IniFile caso = vx::test::CasoDaPasta(pasta);
    const QString esperado = u"Esperado"_s;
    Cidade c;
    c.resposta = vx::test::StandInResponse::bytes("application/xml", vx::test::readFile(pasta + u"/resposta.xml"_s).trimmed());
    const QString op = caso.value(u"Caso"_s, u"Operacao"_s);
    // Both branches below set it, and it points into c, so it is valid for the rest of the test.
    const TNFSeWebserviceResponse *r = nullptr;
    if (op == u"emitir"_s) {
        // Notes are numbered from 61 upwards, one when the case gives no count: Notas=2 sends 61
        // and 62.
        for (int i = 0; i < caso.value(u"Caso"_s, u"Notas"_s, u"1"_s).toInt(); ++i)
            c.nota(QString::number(61 + i));
        c.nfse.Emitir(u"3"_s, TmodoEnvio::meLoteAssincrono, false);
        r = &c.nfse.WebService().Emite;
    } else {
        c.nfse.ConsultarNFSeporRps(u"61"_s, {}, {}, caso.value(u"Caso"_s, u"Codigo"_s));
        r = &c.nfse.WebService().ConsultaNFSeporRps;
    }
    vx::test::ConferirSucessoEErros(*r, caso);
    vx::test::ConferirValoresDoCaso(caso, {{u"NumeroNota"_s, r->NumeroNota}, {u"CodigoVerificacao"_s, r->CodigoVerificacao},
                                           {u"DescSituacao"_s, r->DescSituacao}, {u"Data"_s, r->Data.toString(Qt::ISODate)}});
    // A note may have no stored XML, but one that has it must carry the rebuilt CompNfse. The
    // returned text is what is compared with the case.
    vx::test::ConferirNotasDoCaso(caso, c.nfse, [](const TNotaFiscal &n) {
        EXPECT_TRUE(n.XmlNfse().isEmpty() || n.XmlNfse().contains(u"<ns4:CompNfse xmlns:ns4="_s)) << n.XmlNfse().toStdString();
        return vx::test::RpsENota(n);
    });
    // Stops the test here when no request arrived, because first() below needs a non-empty list.
    ASSERT_EQ(c.quantos(), 1);
    const vx::test::StandInRequest pedido = c.pedidos.first();
    EXPECT_EQ(QString::fromUtf8(pedido.path), caso.value(esperado, u"Caminho"_s));
    EXPECT_TRUE(pedido.header("Content-Type").startsWith("application/xml"));
    EXPECT_EQ(pedido.header("Authorization"), QByteArray("12.345-6-") + kChave.toUtf8());
    EXPECT_EQ(teste::Xmllint(pedido.body), QString());
    vx::test::writeArtifact(u"nfse/giap101"_s, GetParam() + u"-pedido.xml"_s, pedido.body);
    if (op == u"emitir"_s) {
        // The batch is signed: xmlsec1 accepts it, and a changed byte fails it.
        EXPECT_EQ(vx::test::VerificarComXmlsec1(pedido.body, {u"http://www.giap.com.br/servico_enviar_lote_rps_envio_v03.xsd:LoteRps"_s}), QString()) << pedido.body.toStdString();
        EXPECT_NE(vx::test::VerificarComXmlsec1(comByteTrocado(pedido.body), {u"http://www.giap.com.br/servico_enviar_lote_rps_envio_v03.xsd:LoteRps"_s}), QString());
    }
    // The signature was verified above on the bytes as sent; the golden comparison sees the body
    // with it emptied, plus the newline that ends the file.
    vx::test::compareWithGolden(pasta + u"/pedido.xml"_s, semAssinatura(QString::fromUtf8(pedido.body)).toUtf8() + "\n");
}

INSTANTIATE_TEST_SUITE_P(Giap101, CasosGiap101, ::testing::ValuesIn(vx::test::PastasDosCasos(kRaiz)),
                         vx::test::NomeDoTesteDoCaso());
