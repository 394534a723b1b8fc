// Ginfes against its stand-in: each operation's request byte for byte
// (signatures aside) as the case folders under data/Ginfes hold it, the
// replies with the system's prefixes read back, the cancellation without
// prefixes and Id, and the checks that stop before anything is sent.
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/Ginfes/CamposGinfes.h"
#include "fiscal/nfse/providers/Ginfes/ProvedorGinfes.h"
#include "tests/fiscal/nfse/providers/MembroABRASFv1DeTeste.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/GinfesStandIn.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include "tests/fiscal/nfse/MensagensDeTeste.h"
#include "tests/fiscal/nfse/providers/RpsIdaEVolta.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::nfse::test::erros;

namespace {

// Ends in a slash, so the tests append "envio/pedido.xml" or "grupos/" without a leading one.
const QString kPasta = QStringLiteral(VX_NFSE_PROVIDERS_DATA "/Ginfes/");

struct CidadeGinfes
{
    vx::test::ScopedHome home;
    vx::test::GinfesStandIn cidade{u"http://homologacao.ginfes.com.br"_s};
    vx::dfe::TDFeSSL ssl;
    TVIVoNFSeX nfse{ssl};

    CidadeGinfes()
    {
        // Parsed once, by the first fixture of the process, and shared by the later ones. Being
        // static, it outlives each fixture whose configuration uses it. The class name in this row
        // must be the same text that the destructor hands to Remover.
        static const RegistroDeProvedores registro =
            RegistroDeProvedores::DoTexto(u"Ginfes;*;*;TVIVoNFSeProviderGinfes;abrasf1;\n"_s);
        // Registration goes through a static function and not through nfse, so it would outlast
        // this object. The destructor takes it back.
        TVIVoNFSeProviderGinfes::Registrar();
        TConfiguracoesNFSe &cfg = nfse.Configuracoes();
        vx::test::MembroDeTesteNFSe::PrepararEmissorDeTeste(cfg, ssl);
        cfg.setRegistro(registro);
        cfg.setCidades(TabelaDeCidadesNFSe::DoTexto(
            u"[9990001]\nNome=Cidade de Teste\nUF=SP\nProvedor=Ginfes\nVersao=1.00\nProRecepcionar=%1\nHomRecepcionar=%1\n"_s
                .arg(cidade.url())));
        // Supplies the provider's definition from text, whatever row it is asked about, so the
        // test does not depend on an installed definition.
        nfse.DefinicaoDoProvedor = [](const LinhaDoProvedor &) {
            return vx::IniFile::fromText(u"[Geral]\nIdentificador=Id\n[Assinar]\nIncluirURI=1\n"_s);
        };
        cfg.WebServices().Ambiente = vx::dfe::TVIVoTipoAmbiente::taHomologacao;
        cfg.Geral().Versao = TVersaoNFSe::ve100;
        // Has to be the section name of the city table set above. The registry, the table and the
        // definition are all in place before the city is chosen here.
        cfg.Geral().setCodigoMunicipio(9990001);
        // With the follow-up query off, the operation list of the first test ends at
        // CancelarNfseV3.
        cfg.Geral().ConsultaAposCancelar = false;
    }
    ~CidadeGinfes() { FabricaDeProvedores::Remover(u"TVIVoNFSeProviderGinfes"_s); }

    // Adds a note to nfse's own list and returns a reference to it. Callers can ignore the result,
    // as the sending test does, or go on changing the note, as the group tests do.
    TNotaFiscal &nota(const QString &numero, QDate emissao = QDate(2026, 12, 29))
    {
        // The shared helper fills the note; the lines below replace what these tests depend on.
        // The issue date decides whether the NBS code is written, and the code is given with dots
        // on purpose, since the RPS must carry it as 115021000.
        TNotaFiscal &n = vx::test::NotaABRASFv1DeTeste(nfse, numero);
        n.NFSe().DataEmissao = QDateTime(emissao, QTime(8, 15, 0));
        n.NFSe().Servico.CodigoNBS = u"1.1502.10.00"_s;
        return n;
    }
};

// The request with its signatures taken out, which change with the test
// certificate of each run.
QByteArray semAssinatura(const QString &xml)
{
    // remove() changes the string in place, so it works on a copy.
    QString t = xml;
    // The lazy ".*?" stops at the first closing tag. A greedy one would also swallow everything
    // between the signature of the first RPS and that of the batch. The "[ >]" keeps elements such
    // as SignatureValue from starting a match, and the dot option lets a match run across line
    // breaks.
    t.remove(QRegularExpression(u"<Signature[ >].*?</Signature>"_s, QRegularExpression::DotMatchesEverythingOption));
    return t.toUtf8();
}

} // namespace

// All operations run on one fixture because they build on each other: the send yields protocol G5,
// the batch query gives RPS 32 its note number 2002, and that number is then queried and
// cancelled. Each response is read from WebService() after its call. A step added or moved here
// also changes the operation list checked at the end.
TEST(Ginfes, EachOperationSendsTheRequestOfItsCaseFolderAndReadsTheReply)
{
    CidadeGinfes g;
    // An assertion and not an expectation, because with another provider loaded the rest would
    // compare the wrong messages. The cast gives null both for a missing provider and for one of
    // another class.
    ASSERT_NE(dynamic_cast<TVIVoNFSeProviderGinfes *>(g.nfse.Provider()), nullptr);
    g.nota(u"31"_s);
    // Note 31 takes the default date, 2026-12-29, and this one 2025-12-31. Of the two notes in the
    // batch only the first carries CodigoNbs, hence the count of 1 further down.
    g.nota(u"32"_s, QDate(2025, 12, 31)); // before the NBS code existed
    g.nfse.Emitir(u"5"_s, TmodoEnvio::meLoteAssincrono, false);
    const TNFSeEmiteResponse &e = g.nfse.WebService().Emite;
    EXPECT_TRUE(e.Erros.isEmpty()) << erros(e).toStdString();
    EXPECT_TRUE(g.cidade.Falhas().isEmpty()) << g.cidade.Falhas().join(u'\n').toStdString();
    // The same protocol is passed to the situation and batch queries below.
    EXPECT_EQ(e.Protocolo, u"G5"_s);
    vx::test::compareWithGolden(kPasta + u"envio/pedido.xml"_s, semAssinatura(e.ArquivoEnvio));
    // The artifact keeps the signatures that the comparison above takes out, so the message can be
    // examined exactly as it was produced.
    vx::test::writeArtifact(u"nfse"_s, u"ginfes-lote.xml"_s, e.ArquivoEnvio.toUtf8());
    // The NBS code goes by each note's own issue date.
    EXPECT_EQ(e.ArquivoEnvio.count(u"<ns4:CodigoNbs>115021000</ns4:CodigoNbs>"_s), 1) << e.ArquivoEnvio.toStdString();

    g.nfse.ConsultarSituacao(u"G5"_s);
    const TNFSeConsultaSituacaoResponse &s = g.nfse.WebService().ConsultaSituacao;
    EXPECT_TRUE(s.Erros.isEmpty()) << erros(s).toStdString();
    EXPECT_EQ(s.Situacao, u"4"_s);
    vx::test::compareWithGolden(kPasta + u"consulta-situacao/pedido.xml"_s, semAssinatura(s.ArquivoEnvio));

    g.nfse.ConsultarLoteRps(u"G5"_s);
    const TNFSeConsultaLoteRpsResponse &l = g.nfse.WebService().ConsultaLoteRps;
    EXPECT_TRUE(l.Erros.isEmpty()) << erros(l).toStdString();
    // Stops here if the note is missing, since the next line dereferences the pointer.
    ASSERT_NE(g.nfse.NotasFiscais().FindByRps(u"32"_s), nullptr);
    // Read from the component's list of notes and not from the response, which shows that the
    // reply's number reached the note itself.
    EXPECT_EQ(g.nfse.NotasFiscais().FindByRps(u"32"_s)->NFSe().Numero, u"2002"_s);
    vx::test::compareWithGolden(kPasta + u"consulta-lote/pedido.xml"_s, semAssinatura(l.ArquivoEnvio));

    // The system answers the RPS query under its note query's root.
    g.nfse.ConsultarNFSeporRps(u"31"_s, u"A"_s, u"1"_s);
    const TNFSeConsultaNFSeporRpsResponse &r = g.nfse.WebService().ConsultaNFSeporRps;
    EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
    EXPECT_EQ(r.NumeroNota, u"2101"_s);
    vx::test::compareWithGolden(kPasta + u"consulta-rps/pedido.xml"_s, semAssinatura(r.ArquivoEnvio));

    g.nfse.ConsultarNFSePorNumero(u"2002"_s);
    const TNFSeConsultaNFSeResponse &n = g.nfse.WebService().ConsultaNFSe;
    EXPECT_TRUE(n.Erros.isEmpty()) << erros(n).toStdString();
    vx::test::compareWithGolden(kPasta + u"consulta-nfse/pedido.xml"_s, semAssinatura(n.ArquivoEnvio));

    // Number and code are all this cancellation is given. The code has to be numeric, or the
    // request stops before sending, as the next test shows.
    TInfCancelamento pedido;
    pedido.NumeroNFSe = u"2002"_s;
    pedido.CodCancelamento = u"2"_s;
    g.nfse.CancelarNFSe(pedido);
    const TNFSeCancelaNFSeResponse &c = g.nfse.WebService().CancelaNFSe;
    EXPECT_TRUE(c.Erros.isEmpty()) << erros(c).toStdString();
    // Nothing in the request set this time, so a match means it was read out of the reply.
    EXPECT_EQ(c.RetCancelamento.DataHora, QDateTime(QDate(2026, 12, 30), QTime(10, 0)));
    vx::test::compareWithGolden(kPasta + u"cancelamento/pedido.xml"_s, semAssinatura(c.ArquivoEnvio));
    vx::test::writeArtifact(u"nfse"_s, u"ginfes-cancelamento.xml"_s, c.ArquivoEnvio.toUtf8());

    // The check after the send covered the requests made up to that point; this one also takes in
    // the queries and the cancellation.
    EXPECT_TRUE(g.cidade.Falhas().isEmpty()) << g.cidade.Falhas().join(u'\n').toStdString();
    // The send follows its batch up (situation, then batch) before the
    // queries of the test.
    EXPECT_EQ(g.cidade.Operacoes(),
              (QStringList{u"RecepcionarLoteRpsV3"_s, u"ConsultarSituacaoLoteRpsV3"_s, u"ConsultarLoteRpsV3"_s,
                           u"ConsultarSituacaoLoteRpsV3"_s, u"ConsultarLoteRpsV3"_s,
                           u"ConsultarNfsePorRpsV3"_s, u"ConsultarNfseV3"_s, u"CancelarNfseV3"_s}))
        << g.cidade.Operacoes().join(u' ').toStdString();
}

TEST(Ginfes, ACancellationCodeThatIsNoNumberStopsBeforeSending)
{
    // Each case has a single defect, so the first error is unambiguous. An empty code and "A1"
    // both give X109, while a missing note number with the valid code "1" gives X108.
    struct Caso
    {
        const char *nome;
        QString numero, codigo, erro;
    } casos[] = {
        {"código vazio", u"77"_s, QString(), u"X109"_s},
        {"código com letras", u"77"_s, u"A1"_s, u"X109"_s},
        {"sem número", QString(), u"1"_s, u"X108"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // A new city for each case, so its request count starts from zero.
        CidadeGinfes g;
        TInfCancelamento p;
        p.NumeroNFSe = k.numero;
        p.CodCancelamento = k.codigo;
        g.nfse.CancelarNFSe(p);
        const TNFSeCancelaNFSeResponse &c = g.nfse.WebService().CancelaNFSe;
        // Must hold before first() is called, which is not allowed on an empty list.
        ASSERT_FALSE(c.Erros.isEmpty());
        EXPECT_EQ(c.Erros.first().Codigo, k.erro);
        EXPECT_EQ(g.cidade.Pedidos(), 0);
    }
}

namespace {

// The tax reform's groups of one note, each case a few fields over the
// fixture's note.
struct CasoDosGrupos
{
    // Serves as the trace label, as the golden file's name under grupos/ and as part of the
    // artifact's name, so it has to be unique and match a file there. It is converted as Latin-1;
    // keep it to plain ASCII.
    const char *pasta;
    // Runs on a note the fixture has already filled, so it sets only what its case is about.
    std::function<void(TNFSe &)> preencher;
    // Elements the RPS must hold, and must not.
    QStringList com, sem;
};

// Both tests below walk this list, so a new case needs its golden XML for the first and must also
// survive the INI round trip of the second. Many of the expected fragments span several tags, and
// so fix the order of the elements as well as their presence.
std::vector<CasoDosGrupos> casosDosGrupos()
{
    return {
        {"comercio-exterior",
         [](TNFSe &n) {
             TComExterior &c = n.Servico.comExt;
             c.mdPrestacao = TmdPrestacao::mpTransfronteirico;
             c.vincPrest = TvincPrest::vpSemVinculo;
             c.tpMoeda = 220;
             // The result of parse is dereferenced without a check, here and in the other cases,
             // so these literals must be valid numbers. 1234.5 is expected in the XML with two
             // decimals, as 1234.50.
             c.vServMoeda = *Decimal::parse(u"1234.5"_s);
             c.mecAFComexP = TmecAFComexP::mapsNenhum;
             c.mecAFComexT = TmecAFComexT::matsNenhum;
             c.movTempBens = TMovTempBens::mtNao;
             c.nDI = u"DI-778"_s;
             c.mdic = 1;
         },
         {u"<ns4:comExt><ns4:mdPrestacao>"_s, u"<ns4:vServMoeda>1234.50</ns4:vServMoeda>"_s,
          u"<ns4:nDI>DI-778</ns4:nDI>"_s},
         {u"nRE"_s, u"<ns4:trib>"_s}},
        {"sem-valor-em-moeda",
         [](TNFSe &n) {
             // The currency is set but its amount is zero, and that is enough to leave the whole
             // comExt group out of the RPS.
             n.Servico.comExt.tpMoeda = 220;
             n.Servico.comExt.vServMoeda = Decimal();
         },
         {},
         {u"comExt"_s, u"<ns4:trib>"_s, u"IBSCBS"_s}},
        {"tributos-federais",
         [](TNFSe &n) {
             // The amounts are set by hand and agree with the rates: 0.65 % of 250 is 1.625,
             // rounded to 1.63, and 3 % of 250 is 7.50.
             TtribFed &f = n.Servico.Valores.tribFed;
             f.CST = TCST::cst01;
             f.vBCPisCofins = *Decimal::parse(u"250"_s);
             f.pAliqPis = *Decimal::parse(u"0.65"_s);
             f.pAliqCofins = *Decimal::parse(u"3"_s);
             f.vPis = *Decimal::parse(u"1.63"_s);
             f.vCofins = *Decimal::parse(u"7.5"_s);
             f.tpRetPisCofins = TtpRetPisCofins::trpcNaoRetido;
             // With this one total filled, totTrib holds pTotTribSN and none of the split
             // percentages.
             n.Servico.Valores.totTrib.pTotTribSN = *Decimal::parse(u"6.5"_s);
         },
         {u"<ns4:trib><ns4:tribFed><ns4:piscofins><ns4:CST>01</ns4:CST><ns4:vBCPisCofins>250.00</ns4:vBCPisCofins>"_s,
          u"<ns4:totTrib><ns4:pTotTribSN>6.50</ns4:pTotTribSN></ns4:totTrib>"_s},
         {u"pTotTribFed"_s}},
        {"cst04-sem-valores",
         [](TNFSe &n) {
             // No base is given, so vBCPisCofins is missing and pAliqPis comes straight after the
             // CST, even though the rate is zero. The totals are the counterpart of the previous
             // case: the split percentages are written and pTotTribSN is not.
             n.Servico.Valores.tribFed.CST = TCST::cst04;
             TtotTrib &t = n.Servico.Valores.totTrib;
             t.pTotTribFed = *Decimal::parse(u"4.2"_s);
             t.pTotTribMun = *Decimal::parse(u"2"_s);
         },
         {u"<ns4:CST>04</ns4:CST><ns4:pAliqPis>"_s, u"<ns4:pTotTrib><ns4:pTotTribFed>4.20</ns4:pTotTribFed>"_s},
         {u"vBCPisCofins"_s, u"pTotTribSN"_s}},
        {"so-cst",
         [](TNFSe &n) { n.Servico.Valores.tribFed.CST = TCST::cst08; },
         {u"<ns4:piscofins><ns4:CST>08</ns4:CST></ns4:piscofins>"_s},
         {u"pAliqPis"_s, u"tpRetPisCofins"_s}},
        {"tomador-exterior",
         [](TNFSe &n) {
             // An address abroad replaces the ordinary Endereco group with EnderecoExterior. The
             // country code changes table on the way, from 2496 to 0840, and the "&" in the name
             // needs escaping for the XML to be readable.
             TDadosTomador &t = n.Tomador;
             t.RazaoSocial = u"Harbor & Sons LLC"_s;
             t.Endereco.CodigoPais = 2496; // United States in the central bank's table
             t.Endereco.Endereco = u"200 Pier Road"_s;
             t.Endereco.CEP = u"02110"_s;
             t.Endereco.xMunicipio = u"Boston"_s;
             t.Endereco.UF = u"MA"_s;
             t.Contato.Email = u"ap@harbor.example"_s;
         },
         {u"<ns4:EnderecoExterior><ns4:CodigoPais>0840</ns4:CodigoPais>"_s,
          u"</ns4:EnderecoExterior><ns4:Contato>"_s},
         {u"<ns4:Endereco>"_s}},
        {"tomador-pais-fora-da-tabela",
         [](TNFSe &n) {
             // 9998 still makes the customer a foreign one, but no CodigoPais can be written for
             // it. The address goes out without the element, and reading it back gives 0.
             n.Tomador.RazaoSocial = u"Nowhere Ltd"_s;
             n.Tomador.Endereco.CodigoPais = 9998;
             n.Tomador.Endereco.Endereco = u"1 Unknown St"_s;
             n.Tomador.Endereco.xMunicipio = u"Somewhere"_s;
         },
         {u"<ns4:EnderecoExterior><ns4:EnderecoCompletoExterior>1 Unknown St</ns4:EnderecoCompletoExterior>"_s},
         {u"CodigoPais"_s, u"<ns4:Endereco>"_s}},
        {"tomador-brasileiro-sem-pais",
         [](TNFSe &n) {
             // No country code is set, which must count as a domestic address and not as one
             // abroad.
             n.Tomador.RazaoSocial = u"Padaria Central"_s;
             n.Tomador.Endereco.Endereco = u"Rua das Flores"_s;
             n.Tomador.Endereco.Numero = u"12"_s;
             n.Tomador.Endereco.Bairro = u"Centro"_s;
             n.Tomador.Endereco.CodigoMunicipio = u"3550308"_s;
             n.Tomador.Endereco.UF = u"SP"_s;
         },
         {u"<ns4:Endereco><ns4:Endereco>Rua das Flores</ns4:Endereco><ns4:Numero>12</ns4:Numero>"_s},
         {u"EnderecoExterior"_s}},
        {"ibscbs",
         [](TNFSe &n) {
             // Two parts of the note feed the single IBSCBS element: n.IBSCBS gives the operation
             // indicator, CST and classification, while n.infNFSe.IBSCBS gives the place, the
             // reduction and the base. The long fragment below is two adjacent literals that the
             // language joins into one entry.
             TIBSCBSDPS &g = n.IBSCBS;
             g.cIndOp = u"100301"_s;
             g.valores.trib.gIBSCBS.CST = TCSTIBSCBS::cst000;
             g.valores.trib.gIBSCBS.cClassTrib = u"000001"_s;
             n.infNFSe.IBSCBS.cLocalidadeIncid = 9990001;
             n.infNFSe.IBSCBS.pRedutor = *Decimal::parse(u"10"_s);
             n.infNFSe.IBSCBS.valores.vBC = *Decimal::parse(u"250"_s);
         },
         {u"</ns4:Aliquota><ns4:IBSCBS>"_s,
          u"</ns4:trib><ns4:cLocalidadeIncid>9990001</ns4:cLocalidadeIncid><ns4:pRedutor>10.00</ns4:pRedutor>"
          u"<ns4:vBC>250.00</ns4:vBC></ns4:valores></ns4:IBSCBS>"_s},
         {u"<ns4:trib><ns4:tribFed>"_s}},
    };
}

} // namespace

TEST(Ginfes, TaxReformGroupsAreWrittenAsTheirCaseFolderHoldsAndReadBackIntoTheSameFields)
{
    for (const CasoDosGrupos &k : casosDosGrupos()) {
        SCOPED_TRACE(k.pasta);
        CidadeGinfes g;
        TNFSe &nota = g.nota(u"41"_s).NFSe();
        k.preencher(nota);
        // The helper receives the golden path, the artifact name and both fragment lists, and
        // returns the note read from the written RPS together with a flag telling whether the
        // reading worked.
        const vx::test::RpsIdaEVolta rps = vx::test::IdaEVoltaDoRps(
            *g.nfse.Provider(), nota, kPasta + u"grupos/"_s + QString::fromLatin1(k.pasta) + u".xml"_s,
            u"ginfes-grupos-%1.xml"_s.arg(QString::fromLatin1(k.pasta)), k.com, k.sem);
        ASSERT_TRUE(rps.lido);
        const TNFSe &lida = rps.lida;
        // The fixture sets "1.1502.10.00"; the dots do not survive the trip, only the digits.
        EXPECT_EQ(lida.Servico.CodigoNBS, u"115021000"_s);
        // A zero amount leaves comExt out of the XML, so currency 220 of that case cannot come
        // back and is not compared.
        if (nota.Servico.comExt.vServMoeda > Decimal())
            EXPECT_EQ(lida.Servico.comExt, nota.Servico.comExt);
        EXPECT_EQ(lida.Servico.Valores.tribFed.CST, nota.Servico.Valores.tribFed.CST);
        // Compared field by field, without tpRetPisCofins; the INI test compares tribFed as a
        // whole.
        if (nota.Servico.Valores.tribFed.CST != TCST::cstVazio) {
            const TtribFed &a = lida.Servico.Valores.tribFed, &b = nota.Servico.Valores.tribFed;
            EXPECT_EQ(a.vBCPisCofins, b.vBCPisCofins);
            EXPECT_EQ(a.pAliqPis, b.pAliqPis);
            EXPECT_EQ(a.pAliqCofins, b.pAliqCofins);
            EXPECT_EQ(a.vPis, b.vPis);
            EXPECT_EQ(a.vCofins, b.vCofins);
            EXPECT_EQ(lida.Servico.Valores.totTrib, nota.Servico.Valores.totTrib);
        }
        // Judged on the note that was written, not the one read, so a reading that lost the
        // country cannot pick the easier branch.
        if (TomadorNoExteriorGinfes(nota)) {
            const TEndereco &a = lida.Tomador.Endereco, &b = nota.Tomador.Endereco;
            // The fields read back must hold the original code again: 2496 was written as 0840 and
            // returns as 2496. The 9998 that was left out returns as 0.
            EXPECT_EQ(a.CodigoPais, b.CodigoPais == 9998 ? 0 : b.CodigoPais);
            EXPECT_EQ(a.Endereco, b.Endereco);
            EXPECT_EQ(a.CEP, b.CEP);
            EXPECT_EQ(a.xMunicipio, b.xMunicipio);
            EXPECT_EQ(a.UF, b.UF);
        } else {
            EXPECT_EQ(lida.Tomador.Endereco.Numero, nota.Tomador.Endereco.Numero);
            EXPECT_EQ(lida.Tomador.Endereco.CodigoMunicipio, nota.Tomador.Endereco.CodigoMunicipio);
        }
        // Checked in all cases; where the group was not filled, the reading must not invent one.
        EXPECT_EQ(lida.IBSCBS.valores.trib.gIBSCBS, nota.IBSCBS.valores.trib.gIBSCBS);
        EXPECT_EQ(lida.infNFSe.IBSCBS.cLocalidadeIncid, nota.infNFSe.IBSCBS.cLocalidadeIncid);
        EXPECT_EQ(lida.infNFSe.IBSCBS.pRedutor, nota.infNFSe.IBSCBS.pRedutor);
        EXPECT_EQ(lida.infNFSe.IBSCBS.valores.vBC, nota.infNFSe.IBSCBS.valores.vBC);
    }
}

// The INI text has to hold what the note holds, so the three groups are compared whole here,
// without the exceptions the XML test makes for values its layout leaves out.
TEST(Ginfes, TheIniFormOfANoteKeepsItsForeignTradeFederalTaxesAndTotals)
{
    for (const CasoDosGrupos &k : casosDosGrupos()) {
        SCOPED_TRACE(k.pasta);
        CidadeGinfes g;
        TNFSe &nota = g.nota(u"42"_s).NFSe();
        k.preencher(nota);
        const QString ini = g.nfse.Provider()->GerarIni(nota);
        // The foreign trade comes before the values, the federal taxes and
        // totals after them.
        const qsizetype valores = ini.indexOf(u"[Valores]"_s);
        // indexOf gives -1 for a missing section, and the order checks below mean nothing without
        // this position.
        ASSERT_GE(valores, 0) << ini.toStdString();
        if (nota.Servico.comExt.vServMoeda > Decimal())
            EXPECT_LT(ini.indexOf(u"[ComercioExterior]"_s), valores) << ini.toStdString();
        // A missing section yields -1, which is not greater than valores, so this tests presence
        // as well as order.
        if (nota.Servico.Valores.tribFed.CST != TCST::cstVazio)
            EXPECT_GT(ini.indexOf(u"[tribFederal]"_s), valores) << ini.toStdString();
        EXPECT_GT(ini.indexOf(u"[totTrib]"_s), valores) << ini.toStdString();

        // Starts empty, so whatever matches below came from the INI text.
        TNFSe lida;
        ASSERT_TRUE(g.nfse.Provider()->LerIni(ini, lida));
        EXPECT_EQ(lida.Servico.comExt, nota.Servico.comExt);
        EXPECT_EQ(lida.Servico.Valores.tribFed, nota.Servico.Valores.tribFed);
        EXPECT_EQ(lida.Servico.Valores.totTrib, nota.Servico.Valores.totTrib);
        EXPECT_EQ(lida.IBSCBS.valores.trib.gIBSCBS, nota.IBSCBS.valores.trib.gIBSCBS);
    }
}
