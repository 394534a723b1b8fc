// The ABRASF 2.0x RPS: written from its field table, valid under the schema
// of each version in a batch, signed and verified by xmlsec1, read back into
// the same note, and the alerts of broken field rules.
#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/LeitorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

#include "tests/fiscal/nfse/NotaABRASFDeTeste.h"
#include "tests/fiscal/nfse/providers/CidadeDoSistema.h"

#include "core/util/TextFold.h"

#include <QDir>
#include <QTemporaryDir>

#include <set>
#include <string_view>

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::nfse::test::erros;
using vx::nfse::test::mensagemDe;
using vx::test::MembroDeTesteNFSe;

namespace {

// This text does three jobs: it is the xmlns value put into the test definitions, it is part of
// the expected messages, and, followed by a colon and an element name, it tells xmlsec1 which
// element carries the signed Id. A changed value therefore moves the written text and its checks
// together.
const QString kNs = QStringLiteral("http://www.abrasf.org.br/nfse.xsd");

// A city of the ABRASF 2.0x layout with nothing of its own: the base's
// writer names the 2.04 taker "TomadorServico" by itself.
class ProvedorDeTeste : public TVIVoNFSeProviderABRASFv2
{
public:
    using TVIVoNFSeProviderABRASFv2::TVIVoNFSeProviderABRASFv2;
};

// Holds what a provider needs to write, sign and read XML without a component or a server around
// it. The tests built on it call the provider directly and send nothing. A test makes its own
// instance, so a setting changed in one case does not reach the next.
struct Cidade
{
    // Declared first, so it is constructed before the settings, the SSL object and the provider,
    // and destroyed after them. Keep it at the top: members are built in declaration order,
    // whatever the constructor body does later.
    vx::test::ScopedHome home;
    TConfiguracoesNFSe cfg;
    vx::dfe::TDFeSSL ssl;
    // A pointer, because the provider can be built only at the end of the constructor body, after
    // the settings and the definition are complete. Being the last member, it is destroyed first,
    // while cfg and ssl still exist.
    std::unique_ptr<ProvedorDeTeste> provedor;

    // The order inside matters: the helper fills the settings, the city code and version are put
    // over them, the definition is edited, and only then is the provider constructed from all of
    // these. An edit to definicao after the construction would come too late for the constructor
    // to see it.
    explicit Cidade(TVersaoNFSe versao = TVersaoNFSe::ve204)
    {
        MembroDeTesteNFSe::PrepararNaCidadeDeTeste(cfg, ssl, u"http://127.0.0.1:9/"_s);
        cfg.Geral().setCodigoMunicipio(9990001);
        cfg.Geral().Versao = versao;
        // The city's RPS carries the layout's namespace, so its signature holds
        // inside any batch.
        vx::IniFile definicao = vx::IniFile::fromText(MembroDeTesteNFSe::DefinicaoPadrao());
        // The three keys go together: the namespace, the root element and the inner element that
        // gets signed. The signature tests name the same inner element to xmlsec1, so a different
        // InfElemento here would leave those checks looking at an element that carries no
        // signature.
        definicao.setValue(u"XmlRps"_s, u"xmlns"_s, kNs);
        definicao.setValue(u"XmlRps"_s, u"DocElemento"_s, u"Rps"_s);
        definicao.setValue(u"XmlRps"_s, u"InfElemento"_s, u"InfDeclaracaoPrestacaoServico"_s);
        // Only the 2.04 batch wraps the provider's document in a Prestador group. With the key set
        // the batch reads NumeroLote, Prestador, CpfCnpj; without it, as for 2.01 to 2.03, CpfCnpj
        // follows NumeroLote directly. The schema check of each version's batch depends on this
        // choice.
        if (versao == TVersaoNFSe::ve204)
            definicao.setValue(u"Geral"_s, u"GerarPrestadorLoteRps"_s, u"1"_s);
        provedor = std::make_unique<ProvedorDeTeste>(*cfg.Geral().Linha(), cfg, ssl, definicao);
        // This text ends up in the versao attribute of LoteRps: ve201 gives versao="2.01". It is
        // set on the built provider, separately from the enumerator in the settings, so the two
        // must be kept in step; taking both from the one parameter does that.
        provedor->ConfigWebServices.VersaoDados = versaoDados(versao);
    }
    // Also used for trace labels and artifact names, so it is static and needs no city. Any
    // enumerator without a case of its own yields 2.04, as in schemaDe; a new version needs a case
    // in both functions, or it would be labelled and checked as 2.04.
    static QString versaoDados(TVersaoNFSe v)
    {
        switch (v) {
        case TVersaoNFSe::ve201: return u"2.01"_s;
        case TVersaoNFSe::ve202: return u"2.02"_s;
        case TVersaoNFSe::ve203: return u"2.03"_s;
        default: return u"2.04"_s;
        }
    }
    // Returns the RPS unsigned; a test that needs a signature passes the result to AssinarRps
    // itself. Broken field rules do not stop the writing, they only land in alertas, so a test
    // that expects a clean note has to pass a list and check that it is empty.
    QString rps(const TNFSe &n, QStringList *alertas = nullptr)
    {
        return vx::nfse::test::rpsDoProvedor(*provedor, n, alertas);
    }
    // The type found is handed back through tipo when a pointer is given. Tests that check it
    // start the variable at the opposite value, so that a reader that left it untouched would be
    // noticed.
    TNFSe ler(const QString &xml, TtpXML *tipo = nullptr) { return vx::nfse::test::lidaPeloProvedor(*provedor, xml, tipo); }
};

// The base note of most tests here: the shared ABRASF note with fixed dates and an incidence city.
// Tests rely on its values, such as services of 1500.00, RPS number 1024 and series A1, so
// changing one means changing the expected texts too.
TNFSe nota()
{
    TNFSe n = vx::nfse::test::notaABRASFDeTeste(u"Suporte ao sistema de caixa da loja"_s);
    // Midnight times, because the RPS examples here carry the emission as a plain date. The round
    // trip compares the full ISO text including the hour, so a time of day in the note would be
    // lost on the way and show as a difference.
    n.DataEmissao = n.DataEmissaoRps = QDateTime(QDate(2026, 12, 29), QTime(0, 0));
    n.Competencia = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
    // Different from the code 9990001 that the test city has in its settings, so an incidence
    // taken from the settings instead of the note would not pass the comparison.
    n.Servico.MunicipioIncidencia = 3550308;
    return n;
}

// The declaration of a written RPS, without the root around it.
QString declaracao(const QString &rps)
{
    // The declaration holds an Rps element of its own inside the outer one. Searching for the last
    // closing tag finds the outer root's; the first closing tag would cut the text off right after
    // the RPS identification. The slice keeps the complete InfDeclaracaoPrestacaoServico and drops
    // both ends of the root.
    const qsizetype inicio = rps.indexOf(u"<InfDeclaracaoPrestacaoServico"_s);
    return rps.mid(inicio, rps.lastIndexOf(u"</Rps>"_s) - inicio);
}

QString schemaDe(TVersaoNFSe v)
{
    // VX_NFSE_SCHEMAS has to be a string literal, since it is joined to the folder name by the
    // compiler. The file names below are not regular: 2.01 and 2.02 use an underscore before the
    // last number, 2.03 and 2.04 a hyphen, so they cannot be built from versaoDados.
    const QString base = QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-2/");
    switch (v) {
    case TVersaoNFSe::ve201: return base + u"2.01/nfse_v2_01.xsd"_s;
    case TVersaoNFSe::ve202: return base + u"2.02/nfse_v2_02.xsd"_s;
    case TVersaoNFSe::ve203: return base + u"2.03/nfse_v2-03.xsd"_s;
    default: return base + u"2.04/nfse_v2-04.xsd"_s;
    }
}

} // namespace

// Runs the whole outgoing path once per version: write the note, sign the RPS, wrap it in a batch,
// then check the finished bytes with xmllint and xmlsec1. Both tools see the text exactly as
// produced, so a fault of layout and a fault of signature are told apart.
TEST(ABRASFv2, EachVersionsSignedBatchValidatesAndVerifies)
{
    for (TVersaoNFSe v : {TVersaoNFSe::ve201, TVersaoNFSe::ve202, TVersaoNFSe::ve203, TVersaoNFSe::ve204}) {
        const QString rotulo = Cidade::versaoDados(v);
        SCOPED_TRACE(rotulo.toStdString());
        // A new city per version, because the version is fixed into the settings, the definition
        // and the provider while the struct is being constructed.
        Cidade c(v);
        QStringList alertas;
        const QString rps = c.rps(nota(), &alertas);
        EXPECT_TRUE(alertas.isEmpty()) << alertas.join(u'\n').toStdString();
        // Signing comes before batching: GerarLoteRps receives text that is already signed. The
        // signature therefore has to hold after the RPS has been moved under LoteRps, which is
        // what the namespace declared on the RPS makes possible.
        const QString assinado = c.provedor->AssinarRps(rps);
        const QByteArray lote = c.provedor->GerarLoteRps(u"77"_s, {assinado}).toUtf8();
        // The file name carries the version, so the four batches of the loop stand beside each
        // other instead of one replacing another. It is written before the checks, which leaves
        // the text at hand when one of them fails.
        vx::test::writeArtifact(u"nfse"_s, u"abrasf2-lote-"_s + rotulo + u".xml"_s, lote);
        // The helper returns the tool's complaint as text, so an empty string means the schema
        // accepted the batch. Comparing with an empty string, rather than testing a bool, puts the
        // complaint itself into the failure output. VerificarComXmlsec1 works the same way.
        EXPECT_EQ(vx::test::ValidarComXmllint(lote, schemaDe(v)), QString());
        // Without a DTD, xmlsec1 does not know that an attribute called Id is an identifier, so
        // the signed element is named to it as namespace, colon, local name. If the name did not
        // match, the signature's reference could not be resolved and the check would fail.
        EXPECT_EQ(vx::test::VerificarComXmlsec1(lote, {kNs + u":InfDeclaracaoPrestacaoServico"_s}), QString());
        EXPECT_TRUE(lote.contains(v == TVersaoNFSe::ve204 ? "<TomadorServico>" : "<Tomador>"));
        // Pins the batch's id, version and first elements in one piece. For number 77 under 2.03
        // the expected start is LoteRps with Id Lote_77 and versao 2.03, then NumeroLote 77, then
        // CpfCnpj; under 2.04 a Prestador tag stands between the last two.
        EXPECT_EQ(lote.contains("<LoteRps Id=\"Lote_77\" versao=\"" + rotulo.toLatin1() + "\"><NumeroLote>77</NumeroLote>"
                                + QByteArray(v == TVersaoNFSe::ve204 ? "<Prestador>" : "") + "<CpfCnpj>"),
                  true)
            << lote.toStdString();

        // A changed value no longer matches its signature.
        QByteArray alterado = lote;
        alterado.replace("<ValorServicos>1500.00</ValorServicos>", "<ValorServicos>1600.00</ValorServicos>");
        // Stops here if the replacement found nothing, for instance because the value came to be
        // written in another format. The next check would otherwise be run on the unchanged batch
        // and would say nothing about altered text.
        ASSERT_NE(alterado, lote);
        EXPECT_NE(vx::test::VerificarComXmlsec1(alterado, {kNs + u":InfDeclaracaoPrestacaoServico"_s}), QString());
    }
}

// Writes the note, reads the text back and writes what was read. The second text must equal the
// first character by character, which catches a field that is lost or changed on either side; the
// table after it then tells which field it was.
TEST(ABRASFv2, TheRpsReadsBackIntoTheSameNoteAndWritesTheSameText)
{
    Cidade c;
    const TNFSe original = nota();
    const QString primeiro = c.rps(original);
    vx::test::writeArtifact(u"nfse"_s, u"abrasf2-rps.xml"_s, primeiro.toUtf8());
    // Starts as an NFS-e so that the expected RPS type can come only from the reader. Later in the
    // test the same variable, by then an RPS, has to change back when the declaration is read
    // inside an issued note.
    TtpXML tipo = TtpXML::txmlNFSe;
    TNFSe lida = c.ler(primeiro, &tipo);
    EXPECT_EQ(tipo, TtpXML::txmlRPS);
    EXPECT_EQ(c.rps(lida), primeiro);

    // Each row is a name, the value read and the value expected. Amounts are compared as text at a
    // fixed scale against literals rather than against the original, so a value that both notes
    // had wrong in the same way would still be seen.
    const vx::nfse::test::CampoLido campos[] = {
        {"numero", lida.IdentificacaoRps.Numero, original.IdentificacaoRps.Numero},
        {"serie", lida.IdentificacaoRps.Serie, original.IdentificacaoRps.Serie},
        {"emissao", lida.DataEmissaoRps.toString(Qt::ISODate), original.DataEmissaoRps.toString(Qt::ISODate)},
        {"competencia", lida.Competencia.toString(Qt::ISODate), original.Competencia.toString(Qt::ISODate)},
        {"valor", lida.Servico.Valores.ValorServicos.toString(2), u"1500.00"_s},
        {"pis", lida.Servico.Valores.ValorPis.toString(2), u"9.75"_s},
        {"aliquota", lida.Servico.Valores.Aliquota.toString(4), u"5.0000"_s},
        {"desconto", lida.Servico.Valores.DescontoIncondicionado.toString(2), u"10.50"_s},
        {"item", lida.Servico.ItemListaServico, original.Servico.ItemListaServico},
        {"discriminacao", lida.Servico.Discriminacao, original.Servico.Discriminacao},
        {"incidencia", QString::number(lida.Servico.MunicipioIncidencia), u"3550308"_s},
        {"prestador", lida.Prestador.IdentificacaoPrestador.CpfCnpj, original.Prestador.IdentificacaoPrestador.CpfCnpj},
        {"tomador", lida.Tomador.IdentificacaoTomador.CpfCnpj, original.Tomador.IdentificacaoTomador.CpfCnpj},
        {"razao", lida.Tomador.RazaoSocial, original.Tomador.RazaoSocial},
        {"cep", lida.Tomador.Endereco.CEP, u"01001000"_s},
        {"email", lida.Tomador.Contato.Email, original.Tomador.Contato.Email},
        {"optante", QString::number(int(lida.OptanteSimplesNacional)), QString::number(int(TnfseSimNao::snSim))},
    };
    for (const auto &k : campos)
        EXPECT_EQ(k.lido, k.esperado) << k.nome;

    // Writing works on a copy: the caller's note keeps its own identifier.
    EXPECT_TRUE(original.InfID.ID.isEmpty());

    // The same declaration inside an issued note reads as an NFS-e.
    const QString comp = u"<CompNfse xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Nfse versao=\"2.04\"><InfNfse Id=\"n1\">"
                         u"<Numero>880</Numero><CodigoVerificacao>X9Y8</CodigoVerificacao>"
                         u"<DataEmissao>2026-12-30T10:11:12</DataEmissao><DeclaracaoPrestacaoServico>"_s
                         + declaracao(primeiro)
                         + u"</DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>"_s;
    // The issued note is built around the declaration written above, so one reader has to
    // recognise both roots. Number 880 comes from InfNfse, while RPS number 1024 has to be found
    // one level deeper, in the declaration.
    TNFSe emitida = c.ler(comp, &tipo);
    EXPECT_EQ(tipo, TtpXML::txmlNFSe) << comp.toStdString();
    EXPECT_EQ(emitida.Numero, u"880"_s);
    EXPECT_EQ(emitida.CodigoVerificacao, u"X9Y8"_s);
    EXPECT_EQ(emitida.IdentificacaoRps.Numero, u"1024"_s);
}

TEST(ABRASFv2, BrokenFieldRulesAreAlertsAndNothingIsCut)
{
    struct Caso
    {
        const char *nome;
        // Receives a fresh note and breaks exactly one rule in it, so the alert found can be put
        // down to that change.
        std::function<void(TNFSe &)> mudar;
        // Matched as a fragment of all alerts joined together. The wording around it may change,
        // and further alerts may stand beside it, without breaking the case.
        QString trecho;  // part of an alert
        QString escrito; // written whole
    } casos[] = {
        {"número longo", [](TNFSe &n) { n.IdentificacaoRps.Numero = u"1234567890123456"_s; },
         u"Numero do RPS"_s, u"<Numero>1234567890123456</Numero>"_s},
        {"discriminação vazia", [](TNFSe &n) { n.Servico.Discriminacao.clear(); }, u"Nenhum valor informado"_s,
         u"<Discriminacao></Discriminacao>"_s},
        {"alíquota de dois dígitos", [](TNFSe &n) { n.Servico.Valores.Aliquota = *Decimal::parse(u"12.5"_s); },
         u"Tamanho maior que o máximo permitido"_s, u"<Aliquota>12.5000</Aliquota>"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c;
        TNFSe n = nota();
        k.mudar(n);
        QStringList alertas;
        const QString xml = c.rps(n, &alertas);
        EXPECT_TRUE(alertas.join(u'\n').contains(k.trecho)) << alertas.join(u'\n').toStdString();
        EXPECT_TRUE(xml.contains(k.escrito)) << xml.toStdString();
    }
}

// A provider document that is neither a CPF nor a CNPJ by length ends the batch with an exception,
// unlike the field rules of the RPS, which only give alerts. The settings are changed after the
// provider was built, so this also relies on the batch using the value as it stands at the time of
// the call.
TEST(ABRASFv2, ABatchRefusesAProviderIdOfAnotherLength)
{
    Cidade c;
    c.cfg.Geral().Emitente.CNPJ = u"1122233300018"_s; // 13 digits
    // FAIL is reached only if no exception came. Another type of exception is not caught here and
    // is reported by the test framework as a failure of its own.
    try {
        c.provedor->GerarLoteRps(u"1"_s, {c.rps(nota())});
        FAIL() << "um lote com CPF/CNPJ de 13 dígitos foi gerado";
    } catch (const EVIVoNFSeException &e) {
        // The length found has to appear in the message, which tells this refusal from another one
        // of the same exception type.
        EXPECT_TRUE(e.message().contains(u"13 dígitos"_s)) << e.message().toStdString();
    }
}

namespace {

// The test provider's definition: the RPS in the layout's namespace, the
// synchronous batch and the queries offered.
vx::IniFile definicaoDeTeste()
{
    // Unlike the definition in Cidade, which is edited for a chosen version, this one serves the
    // component: it also has to offer the services that are called. A function rather than a
    // constant, so each component receives its own copy to change.
    vx::IniFile d = vx::IniFile::fromText(MembroDeTesteNFSe::DefinicaoPadrao());
    MembroDeTesteNFSe::OferecerLoteSincrono(d);
    MembroDeTesteNFSe::OferecerAssincronoEConsultas(d);
    d.setValue(u"XmlRps"_s, u"xmlns"_s, kNs);
    d.setValue(u"XmlRps"_s, u"DocElemento"_s, u"Rps"_s);
    d.setValue(u"XmlRps"_s, u"InfElemento"_s, u"InfDeclaracaoPrestacaoServico"_s);
    // The unit send carries the signed RPS as it is; the batch is
    // signed whole, over RPS signed one by one.
    d.setValue(u"GerarNFSe"_s, u"DocElemento"_s, u"GerarNfseEnvio"_s);
    // The two levels of signing are separate keys: this one is for the unit message as a whole,
    // RpsGerarNFSe below for the RPS inside it. With 0 here and 1 there, the GerarNfseEnvio
    // message holds one signature, that of its declaration.
    d.setValue(u"GerarNFSe"_s, u"Assinar"_s, u"0"_s);
    d.setValue(u"Assinar"_s, u"Rps"_s, u"1"_s);
    d.setValue(u"Assinar"_s, u"RpsGerarNFSe"_s, u"1"_s);
    d.setValue(u"Geral"_s, u"GerarPrestadorLoteRps"_s, u"1"_s);
    return d;
}

// The provider name in the row has to equal the one the fixture passes to its base, or the
// component would not find the provider. The row says 2.03 while the fixture asks for ve204 on its
// own; the batches sent carry versao 2.04.
const RegistroDeProvedores &registroDeTeste()
{
    // A local static is built on the first call and lives until the program ends, so the reference
    // returned stays valid for each fixture made later, in whichever test runs first.
    static const RegistroDeProvedores registro =
        RegistroDeProvedores::DoTexto(MembroDeTesteNFSe::SistemaDeTeste() + u";2.03;*;ProvedorABRASFv2DeTeste;abrasf2;\n"_s);
    return registro;
}

// The component on the test city with this layout's provider, against the
// city stand-in, which checks every message against the 2.04 schema and
// every signature with xmlsec1.
struct EmissaoABRASFv2 : vx::nfse::test::CidadeDoLeiauteDeTeste<ProvedorDeTeste>
{
    EmissaoABRASFv2()
        : CidadeDoLeiauteDeTeste(u"ProvedorABRASFv2DeTeste"_s, registroDeTeste(), definicaoDeTeste, TVersaoNFSe::ve204)
    {
    }
};

} // namespace

TEST(ABRASFv2, SendsThroughTheCityStandInAndAttachesTheReturnedNotes)
{
    struct Caso
    {
        const char *nome;
        TmodoEnvio modo;
        QString operacao, raiz;
    } casos[] = {
        {"lote síncrono", TmodoEnvio::meLoteSincrono, u"RecepcionarLoteRpsSincrono"_s, u"<EnviarLoteRpsSincronoEnvio"_s},
        {"unitário", TmodoEnvio::meUnitario, u"GerarNfse"_s, u"<GerarNfseEnvio"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // New for each mode: the list of operations called, the list of failures and the notes all
        // belong to the fixture, and the checks below expect exactly one operation and one note.
        EmissaoABRASFv2 e;
        // Proves that the registry and the definition led to a provider of this layout. Stopping
        // here keeps a wrong provider from turning into a row of confusing differences further
        // down.
        ASSERT_NE(dynamic_cast<TVIVoNFSeProviderABRASFv2 *>(e.nfse.Provider()), nullptr);
        TNotaFiscal &n = e.nfse.NotasFiscais().New();
        // The whole note is assigned first and single fields are changed afterwards; the other way
        // round, the assignment would wipe out the RPS number and the provider's document.
        n.NFSe() = nota();
        n.NFSe().IdentificacaoRps.Numero = u"15"_s;
        // The shared note's provider is replaced by the issuer in the component's settings, so the
        // declaration and the batch around it name the same company.
        n.NFSe().Prestador.IdentificacaoPrestador.CpfCnpj = e.nfse.Configuracoes().Geral().Emitente.CNPJ;
        e.nfse.Emitir(u"40"_s, k.modo, false);
        const TNFSeEmiteResponse &r = e.nfse.WebService().Emite;
        EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
        EXPECT_TRUE(e.cidade.Falhas().isEmpty()) << e.cidade.Falhas().join(u'\n').toStdString();
        EXPECT_EQ(e.cidade.Operacoes(), QStringList{k.operacao});
        EXPECT_TRUE(r.ArquivoEnvio.startsWith(k.raiz)) << r.ArquivoEnvio.toStdString();
        EXPECT_TRUE(r.ArquivoEnvio.contains(u"<TomadorServico>"_s));
        const QByteArray enviado = r.ArquivoEnvio.toUtf8();
        EXPECT_EQ(vx::test::ValidarComXmllint(enviado, schemaDe(TVersaoNFSe::ve204)), QString());
        // One list serves both sends. In the batch the signed elements are the declaration and
        // LoteRps; the unit message has just the signed declaration, and the second name has
        // nothing to match there.
        EXPECT_EQ(vx::test::VerificarComXmlsec1(enviado, {kNs + u":InfDeclaracaoPrestacaoServico"_s, kNs + u":LoteRps"_s}),
                  QString());
        vx::test::writeArtifact(u"nfse"_s, u"abrasf2-"_s + k.operacao + u"-env.xml"_s, enviado);
        ASSERT_EQ(e.nfse.NotasFiscais().Count(), 1); // attached to its note, none added
        // The number and code come from the reply alone, since the note went out with an RPS
        // number and no NFS-e number. Finding them in item 0 shows that the returned note was
        // merged into the one that was sent.
        const TNotaFiscal &volta = e.nfse.NotasFiscais().Items(0);
        EXPECT_TRUE(volta.Confirmada);
        EXPECT_EQ(volta.NFSe().Numero, u"1001"_s);
        EXPECT_EQ(volta.NFSe().CodigoVerificacao, u"CV1001"_s);
    }
}

// The rules for a returned message, by example: a code that contains L000 is an alert, so L0001 is
// one too; E160 with a text is an error; E9 with neither text nor correction is dropped; E99 with
// a correction alone is still an error; a blank reply gives X201. Messages from the alert list of
// the reply go to the alerts whatever their code.
TEST(ABRASFv2, RepliesSortAlertsFromErrors)
{
    // One component for all cases: the handler is given the reply text directly and nothing is
    // sent, so the state that matters is in the response object, which is new in each round.
    EmissaoABRASFv2 e;
    struct Caso
    {
        const char *nome;
        QString retorno;
        QStringList erros, alertas;
    } casos[] = {
        {"L000 é alerta",
         u"<EnviarLoteRpsSincronoResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>L000</Codigo>"
         u"<Mensagem>Lote recebido</Mensagem></MensagemRetorno></ListaMensagemRetorno></EnviarLoteRpsSincronoResposta>"_s,
         {}, {u"L000"_s}},
        {"erro com texto",
         u"<EnviarLoteRpsSincronoResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E160</Codigo>"
         u"<Mensagem>CNPJ inválido</Mensagem></MensagemRetorno><MensagemRetorno><Codigo>E9</Codigo><Mensagem/>"
         u"</MensagemRetorno></ListaMensagemRetorno></EnviarLoteRpsSincronoResposta>"_s,
         {u"E160"_s}, {}},
        {"alertas da lista própria",
         u"<GerarNfseResposta><ListaMensagemAlertaRetorno><MensagemRetorno><Codigo>A1</Codigo><Mensagem>Atenção</Mensagem>"
         u"</MensagemRetorno></ListaMensagemAlertaRetorno></GerarNfseResposta>"_s,
         {}, {u"A1"_s}},
        {"só a correção ainda é erro",
         u"<CancelarNfseResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E99</Codigo><Mensagem/>"
         u"<Correcao>Informe o código de cancelamento</Correcao></MensagemRetorno></ListaMensagemRetorno>"
         u"</CancelarNfseResposta>"_s,
         {u"E99"_s}, {}},
        {"código que traz L000 é alerta",
         u"<EnviarLoteRpsSincronoResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>L0001</Codigo>"
         u"<Mensagem>RPS já recebido</Mensagem></MensagemRetorno></ListaMensagemRetorno></EnviarLoteRpsSincronoResposta>"_s,
         {}, {u"L0001"_s}},
        {"vazio", u" "_s, {u"X201"_s}, {}},
    };
    // Opens the handler to the test through a using declaration and adds no behaviour. The other
    // local classes of this name do the same for the handler their test needs, so each exposes one
    // method.
    class Aberto : public ProvedorDeTeste
    {
    public:
        using ProvedorDeTeste::ProvedorDeTeste;
        using ProvedorDeTeste::TratarRetornoEmitir;
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        TNFSeEmiteResponse r;
        // The handler takes the city's reply from this field, which stands in for a send. The
        // roots differ between cases, a cancellation's reply among them, and the messages are
        // still found, so the sorting does not depend on the name of the root.
        r.ArquivoRetorno = k.retorno;
        static_cast<Aberto *>(static_cast<ProvedorDeTeste *>(e.nfse.Provider()))->TratarRetornoEmitir(r);
        // From here to the end of the block the name erros means this list and hides the helper
        // function of the same name, which turns a response's errors into text. A failure message
        // that needs the helper has to use it before this line.
        QStringList erros, alertas;
        for (const auto &m : r.Erros)
            erros << m.Codigo;
        for (const auto &m : r.Alertas)
            alertas << m.Codigo;
        // The codes are compared as ordered lists, so an extra message, a missing one or a changed
        // order all fail, not just a wrong code.
        EXPECT_EQ(erros, k.erros);
        EXPECT_EQ(alertas, k.alertas);
    }
}

// Cities name the confirmation element in two ways, and both must give the same result. What makes
// the cancellation count is the date inside it: without one, success and situation stay empty, no
// error is raised and no proof is filed.
TEST(ABRASFv2, ACancellationReplyIsReadByEitherNameOfItsConfirmation)
{
    class Aberto : public ProvedorDeTeste
    {
    public:
        using ProvedorDeTeste::ProvedorDeTeste;
        using ProvedorDeTeste::TratarRetornoCancelaNFSe;
    };
    // Marker 1 is the confirmation's name and stands in both its opening and its closing tag, so
    // one argument changes the pair together. Marker 2 is its content. Both are filled by a single
    // call with two arguments, which replaces them in one pass.
    const QString resposta = u"<CancelarNfseResposta xmlns=\""_s + kNs
                             + u"\"><RetCancelamento><NfseCancelamento><%1>%2</%1></NfseCancelamento></RetCancelamento>"
                               u"</CancelarNfseResposta>"_s;
    const QString hora = u"<DataHora>2026-12-30T10:00:00</DataHora>"_s;
    struct Caso
    {
        const char *nome;
        QString retorno;
        // Also steers the checks below: an invalid date marks the case in which no proof may be
        // written.
        QDateTime dataHora;
        QString sucesso, situacao;
    } casos[] = {
        {"Confirmacao", resposta.arg(u"Confirmacao"_s, hora), QDateTime(QDate(2026, 12, 30), QTime(10, 0)), u"Sim"_s,
         u"Cancelado"_s},
        {"ConfirmacaoCancelamento", resposta.arg(u"ConfirmacaoCancelamento"_s, hora),
         QDateTime(QDate(2026, 12, 30), QTime(10, 0)), u"Sim"_s, u"Cancelado"_s},
        {"sem data", resposta.arg(u"Confirmacao"_s, QString()), QDateTime(), QString(), QString()},
    };
    // The request as a system that carries its key in it built it, for the
    // cancellation's proof.
    const QString pedido = u"<CancelarNfseEnvio xmlns=\""_s + kNs
                           + u"\"><Pedido><InfPedidoCancelamento Id=\"Canc_1122233300018112345077\"><IdentificacaoNfse>"
                             u"<Numero>77</Numero><Token>chave-da-loja-9</Token></IdentificacaoNfse>"
                             u"<CodigoCancelamento>2</CodigoCancelamento></InfPedidoCancelamento></Pedido></CancelarNfseEnvio>"_s;
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        EmissaoABRASFv2 e;
        // A folder per round, removed with its contents when the round ends. The case without a
        // date can therefore demand an empty folder without finding the proof of the round before
        // it.
        QTemporaryDir salvos;
        e.nfse.Configuracoes().Arquivos().Salvar = true;
        e.nfse.Configuracoes().Arquivos().PathCan = salvos.path();
        // The same text as the Token element in the request below the cases. The proof is compared
        // with that element masked, so the saved file must not show the key even though the
        // request carried it.
        e.nfse.Configuracoes().Geral().Emitente.setWSChaveAutoriz(u"chave-da-loja-9"_s);
        TNFSeCancelaNFSeResponse r;
        // Set by hand, since nothing was sent in this test. The handler needs the request as well
        // as the reply, because the proof is put together from both.
        r.ArquivoEnvio = pedido;
        r.ArquivoRetorno = k.retorno;
        static_cast<Aberto *>(static_cast<ProvedorDeTeste *>(e.nfse.Provider()))->TratarRetornoCancelaNFSe(r);
        // Also expected without a date: a confirmation that gives none is an incomplete answer,
        // not a refusal, so the caller has to look at the situation and not just at the absence of
        // errors.
        EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
        EXPECT_EQ(r.RetCancelamento.DataHora, k.dataHora);
        EXPECT_EQ(r.RetCancelamento.Sucesso, k.sucesso);
        EXPECT_EQ(r.RetCancelamento.Situacao, k.situacao);
        // Without the city's date there is nothing to prove, so neither a path nor a file may
        // exist. The continue skips the content checks, which would read a file that was not
        // written.
        if (!k.dataHora.isValid()) {
            EXPECT_TRUE(r.PathNome.isEmpty()) << r.PathNome.toStdString();
            EXPECT_TRUE(QDir(salvos.path()).isEmpty());
            continue;
        }
        // The proof: the request's Pedido and the city's date, in the
        // request's namespace, named by the request's id, the key masked.
        EXPECT_TRUE(r.PathNome.endsWith(u"Canc_1122233300018112345077-procCancNFSe.xml"_s)) << r.PathNome.toStdString();
        // Read back from the path the handler reported, so path and content are checked together.
        // The comparison covers the entire file: a declaration line, an extra space or a second
        // namespace would show.
        const QByteArray guardado = vx::test::readFile(r.PathNome);
        EXPECT_EQ(guardado.toStdString(),
                  (u"<Cancelamento xmlns=\""_s + kNs
                   + u"\"><Pedido><InfPedidoCancelamento Id=\"Canc_1122233300018112345077\"><IdentificacaoNfse><Numero>77"
                     u"</Numero><Token>********</Token></IdentificacaoNfse><CodigoCancelamento>2</CodigoCancelamento>"
                     u"</InfPedidoCancelamento>"
                     u"</Pedido><DataHora>2026-12-30T10:00:00</DataHora></Cancelamento>"_s)
                      .toStdString());
    }
}

// Works out the note's situation from what follows the Nfse element. A cancellation gives
// snCancelado; a replacement beside it gives snSubstituido and keeps the cancellation's date; and
// a declaration whose status is 2 is cancelled even with no cancellation group, in which case
// there is no date.
TEST(ABRASFv2, AReturnedNoteTellsWhetherItWasCancelledOrReplaced)
{
    // The marker is the status of the RPS. It is filled only when the note is built with a
    // declaration, so the case without one shows that the cancellation is read without help from
    // the RPS.
    const QString declaracao =
        u"<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>7</Numero>"
        u"<Serie>A1</Serie><Tipo>1</Tipo></IdentificacaoRps><DataEmissao>2026-12-29</DataEmissao><Status>%1</Status>"
        u"</Rps><Competencia>2026-12-01</Competencia></InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico>"_s;
    const QString cancelamento =
        u"<NfseCancelamento><Confirmacao Id=\"C77\"><Pedido><InfPedidoCancelamento Id=\"Canc_77\"><IdentificacaoNfse>"
        u"<Numero>77</Numero><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>12345</InscricaoMunicipal>"
        u"<CodigoMunicipio>3550308</CodigoMunicipio></IdentificacaoNfse><CodigoCancelamento>2</CodigoCancelamento>"
        u"</InfPedidoCancelamento></Pedido><DataHora>2026-12-31T10:15:00</DataHora></Confirmacao></NfseCancelamento>"_s;
    const QString substituicao = u"<NfseSubstituicao><SubstituicaoNfse><NfseSubstituidora>78</NfseSubstituidora>"
                                 u"</SubstituicaoNfse></NfseSubstituicao>"_s;
    // Hides the file's nota function inside this test. The text given as depois is placed after
    // Nfse and before the end of CompNfse, since the cancellation and the replacement are siblings
    // of the note and not part of it.
    const auto nota = [&](const QString &status, bool comDeclaracao, const QString &depois) {
        return u"<CompNfse xmlns=\""_s + kNs + u"\"><Nfse versao=\"2.04\"><InfNfse Id=\"N77\"><Numero>77</Numero>"
               u"<CodigoVerificacao>CV77</CodigoVerificacao><DataEmissao>2026-12-30T09:00:00</DataEmissao>"_s
               + (comDeclaracao ? declaracao.arg(status) : QString()) + u"</InfNfse></Nfse>"_s + depois + u"</CompNfse>"_s;
    };
    struct Caso
    {
        const char *nome;
        QString xml;
        TStatusNFSe situacao;
        // Left invalid where no cancellation group is expected. Two invalid QDateTime values
        // compare equal, so the same comparison also proves that no date was made up.
        QDateTime cancelada;
        QString substituidora;
    } casos[] = {
        {"normal", nota(u"1"_s, true, {}), TStatusNFSe::snNormal, {}, {}},
        {"cancelada", nota(u"1"_s, true, cancelamento), TStatusNFSe::snCancelado,
         QDateTime(QDate(2026, 12, 31), QTime(10, 15)), {}},
        {"cancelada e substituída", nota(u"1"_s, true, cancelamento + substituicao), TStatusNFSe::snSubstituido,
         QDateTime(QDate(2026, 12, 31), QTime(10, 15)), u"78"_s},
        {"RPS cancelado", nota(u"2"_s, true, {}), TStatusNFSe::snCancelado, {}, {}},
        {"sem a declaração, cancelada", nota(u"1"_s, false, cancelamento), TStatusNFSe::snCancelado,
         QDateTime(QDate(2026, 12, 31), QTime(10, 15)), {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c;
        TtpXML tipo = TtpXML::txmlRPS;
        const TNFSe lida = c.ler(k.xml, &tipo);
        EXPECT_EQ(tipo, TtpXML::txmlNFSe);
        EXPECT_EQ(lida.Numero, u"77"_s);
        // Compared as integers, so that a failure prints the two codes.
        EXPECT_EQ(int(lida.SituacaoNfse), int(k.situacao));
        EXPECT_EQ(lida.NfseCancelamento.DataHora, k.cancelada);
        EXPECT_EQ(lida.NfseSubstituidora, k.substituidora);
        // The request inside the confirmation is read in full: id, note number, document,
        // registration, city and code. Skipped where no cancellation group was sent, as the fields
        // would be empty.
        if (k.cancelada.isValid()) {
            EXPECT_EQ(lida.NfseCancelamento.ID, u"C77"_s);
            EXPECT_EQ(lida.NfseCancelamento.Pedido.IdentificacaoNfse.Numero, u"77"_s);
            EXPECT_EQ(lida.NfseCancelamento.Pedido.IdentificacaoNfse.Cnpj, u"11222333000181"_s);
            EXPECT_EQ(lida.NfseCancelamento.Pedido.IdentificacaoNfse.InscricaoMunicipal, u"12345"_s);
            EXPECT_EQ(lida.NfseCancelamento.Pedido.IdentificacaoNfse.CodigoMunicipio, u"3550308"_s);
            EXPECT_EQ(lida.NfseCancelamento.Pedido.CodigoCancelamento, u"2"_s);
        }
    }
}

// The same facts as in the reading test before it, but seen in the response of a query:
// description, replacing number, success flag and date. For a note that was both cancelled and
// replaced the description says replaced, while the flag and the date still tell of the
// cancellation.
TEST(ABRASFv2, AQueryReplyTellsTheCancellationAndTheReplacementOfItsNote)
{
    class Aberto : public ProvedorDeTeste
    {
    public:
        using ProvedorDeTeste::ProvedorDeTeste;
        using ProvedorDeTeste::TratarRetornoConsultaNFSeporRps;
    };
    const QString nota = u"<Nfse versao=\"2.04\"><InfNfse><Numero>90</Numero><CodigoVerificacao>CV90</CodigoVerificacao>"
                         u"<DataEmissao>2026-12-30T09:00:00</DataEmissao></InfNfse></Nfse>"_s;
    // Uses the longer of the two confirmation names, so the query's reading is shown to accept it
    // as the cancellation's does.
    const QString cancelamento = u"<NfseCancelamento><ConfirmacaoCancelamento><DataHora>2026-12-31T08:00:00</DataHora>"
                                 u"</ConfirmacaoCancelamento></NfseCancelamento>"_s;
    const QString substituicao = u"<NfseSubstituicao><SubstituicaoNfse><NfseSubstituidora>91</NfseSubstituidora>"
                                 u"</SubstituicaoNfse></NfseSubstituicao>"_s;
    struct Caso
    {
        const char *nome;
        QString depois, situacao, substituidora;
        bool cancelada;
    } casos[] = {
        {"normal", QString(), QString(), QString(), false},
        {"cancelada", cancelamento, u"Nota Cancelada"_s, QString(), true},
        {"cancelada e substituída", cancelamento + substituicao, u"Nota Substituida"_s, u"91"_s, true},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        EmissaoABRASFv2 e;
        TNFSeConsultaNFSeporRpsResponse r;
        // The cancellation and the replacement are put inside CompNfse, after the note. There they
        // belong to this note, which is what lets a reply with several notes keep them apart.
        r.ArquivoRetorno = u"<ConsultarNfseRpsResposta xmlns=\""_s + kNs + u"\"><CompNfse>"_s + nota + k.depois
                           + u"</CompNfse></ConsultarNfseRpsResposta>"_s;
        static_cast<Aberto *>(static_cast<ProvedorDeTeste *>(e.nfse.Provider()))->TratarRetornoConsultaNFSeporRps(r);
        EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
        EXPECT_EQ(r.DescSituacao, k.situacao);
        EXPECT_EQ(r.NumNotaSubstituidora, k.substituidora);
        EXPECT_EQ(r.SucessoCanc, k.cancelada);
        // For the normal note an invalid date is demanded, so a caller can trust that a date in
        // DataCanc goes with SucessoCanc being true.
        EXPECT_EQ(r.DataCanc, k.cancelada ? QDateTime(QDate(2026, 12, 31), QTime(8, 0)) : QDateTime());
    }
}

// The link may come under the name UrlNfse, as LinkNota, or as an address inside the free text. In
// the last case the word that starts with HTTPS, in capitals here, is taken up to the next blank,
// and the words around it are left out.
TEST(ABRASFv2, AReturnedNoteKeepsItsLinkCreditAndTheNoteItReplaces)
{
    // The link stands among the note's other elements, so a reader that lost its place on one form
    // of the link would also miss the credit or the description after it. The description's
    // element name has an accent that the field's name does not.
    const auto nota = [](const QString &link) {
        return u"<CompNfse xmlns=\""_s + kNs + u"\"><Nfse versao=\"2.04\"><InfNfse><Numero>80</Numero>"
               u"<CodigoVerificacao>CV80</CodigoVerificacao><DataEmissao>2026-12-30T09:00:00</DataEmissao>"
               u"<NfseSubstituida>79</NfseSubstituida>"_s
               + link
               + u"<DescricaoCodigoTributacaoMunicípio>Suporte técnico</DescricaoCodigoTributacaoMunicípio>"
                 u"<ValorCredito>12.34</ValorCredito></InfNfse></Nfse></CompNfse>"_s;
    };
    // The first case is escaped twice: the XML parser turns the doubled form into a single escaped
    // ampersand, and the reader must undo that one too before the address can be used. Undoing it
    // once would leave a link whose second parameter is broken.
    struct Caso
    {
        const char *nome;
        QString link, esperado;
    } casos[] = {
        {"UrlNfse", u"<UrlNfse>https://nfse.cidade.test/ver?n=80&amp;amp;c=CV80</UrlNfse>"_s,
         u"https://nfse.cidade.test/ver?n=80&c=CV80"_s},
        {"LinkNota", u"<LinkNota>https://nfse.cidade.test/nota/80</LinkNota>"_s, u"https://nfse.cidade.test/nota/80"_s},
        {"endereço nas outras informações",
         u"<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><OutrasInformacoes>Veja em "
         u"HTTPS://nfse.cidade.test/n/80 a nota</OutrasInformacoes></InfDeclaracaoPrestacaoServico>"
         u"</DeclaracaoPrestacaoServico>"_s,
         u"HTTPS://nfse.cidade.test/n/80"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c;
        const TNFSe lida = c.ler(nota(k.link));
        EXPECT_EQ(lida.Link, k.esperado);
        EXPECT_EQ(lida.NfseSubstituida, u"79"_s);
        // Compared as Decimal values parsed from text, which avoids binary rounding. The parse
        // result is dereferenced directly, which is fine for a fixed literal that is known to be a
        // number.
        EXPECT_EQ(lida.ValorCredito, *Decimal::parse(u"12.34"_s));
        EXPECT_EQ(lida.DescricaoCodigoTributacaoMunicipio, u"Suporte técnico"_s);
    }
}

// What the city worked out and tells in "InfNfse" beside the declaration:
// its id, texts, competence, retained ISS, the note's values, the provider
// as the city knows it, the issuing body, the access key, the RPS number;
// the free texts get their line breaks back where the city's marker stands.
TEST(ABRASFv2, AReturnedNoteKeepsWhatTheCityWorkedOut)
{
    // Its values differ from the note's on purpose of the checks: PIS 0.50 against 1.65, ISS 4.00
    // against 5.00, November against December, ISS not retained against retained. Each expectation
    // below therefore tells which of the two sources the reader took.
    const QString declaracao =
        u"<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico Id=\"Dec_15\"><Rps><IdentificacaoRps>"
        u"<Numero>15</Numero><Serie>A1</Serie><Tipo>1</Tipo></IdentificacaoRps><DataEmissao>2026-12-29</DataEmissao>"
        u"<Status>1</Status></Rps><Competencia>2026-11-01</Competencia><Servico><Valores>"
        u"<ValorServicos>0.00</ValorServicos><ValorPis>0.50</ValorPis><ValorIss>4.00</ValorIss></Valores>"
        u"<IssRetido>2</IssRetido><ItemListaServico>01.07</ItemListaServico>"
        u"<Discriminacao>Suporte|Instalação</Discriminacao><CodigoMunicipio>3550308</CodigoMunicipio>"
        u"<ExigibilidadeISS>1</ExigibilidadeISS></Servico><Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"
        u"</Prestador><OutrasInformacoes>Da declaração</OutrasInformacoes>"
        u"<InformacoesComplementares>Linha 1&amp;lt;br&amp;gt;Linha 2</InformacoesComplementares>"
        u"</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico>"_s;
    // Two places are left open: doRps for whatever names the RPS, and chave for the access key.
    // The rest is the same in each case, so a different result can be traced to those two texts.
    const auto nota = [&](const QString &doRps, const QString &chave) {
        return u"<CompNfse xmlns=\""_s + kNs + u"\"><Nfse versao=\"2.04\"><InfNfse Id=\"nfse80\"><Numero>80</Numero>"
               u"<CodigoVerificacao>CV80</CodigoVerificacao><DataEmissao>2026-12-30T09:00:00</DataEmissao>"
               u"<OutrasInformacoes>Primeira|Segunda</OutrasInformacoes>"
               u"<InformacoesComplementares>Obra 7|Etapa 2</InformacoesComplementares>"
               u"<Competencia>2026-12-01</Competencia><IssRetido>1</IssRetido>"
               u"<ValoresNfse><BaseCalculo>100.00</BaseCalculo><Aliquota>5.0000</Aliquota><ValorIss>5.00</ValorIss>"
               u"<ValorLiquidoNfse>90.00</ValorLiquidoNfse><ValorPis>1.65</ValorPis><AliquotaPis>1.65</AliquotaPis>"
               u"</ValoresNfse>"
               u"<PrestadorServico><IdentificacaoPrestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"
               u"<InscricaoMunicipal>12345</InscricaoMunicipal></IdentificacaoPrestador>"
               u"<RazaoSocial>Silva &amp;amp; Souza Ltda</RazaoSocial><NomeFantasia>Loja do Centro</NomeFantasia>"
               u"<Endereco><Endereco>Rua A</Endereco><Numero>10</Numero><Bairro>Centro</Bairro>"
               u"<CodigoMunicipio>3550308</CodigoMunicipio><Uf>SP</Uf><Cep>01001000</Cep></Endereco>"
               u"<Contato><Telefone>1133334444</Telefone><Email>loja@exemplo.test</Email></Contato></PrestadorServico>"
               u"<OrgaoGerador><CodigoMunicipio>3550308</CodigoMunicipio><Uf>SP</Uf></OrgaoGerador>"_s
               + doRps + chave + u"</InfNfse></Nfse></CompNfse>"_s;
    };
    struct Caso
    {
        const char *nome;
        QString doRps, chave;
        QString numeroRps, chaveLida;
        Decimal valorServicos, valorIss;
        // These two have defaults, so a case that leaves them out expects the street of the
        // provider's own group and no series. They must stay last in the struct, since the cases
        // are filled in by position.
        QString rua = u"Rua A"_s, serie = {};
    } casos[] = {
        {"com a declaração", declaracao, {}, u"15"_s, u"nfse80"_s, *Decimal::parse(u"90.00"_s), *Decimal::parse(u"5.00"_s),
         u"Rua A"_s, u"A1"_s},
        {"sem a declaração", u"<NumeroRps>16</NumeroRps>"_s, u"<ChaveAcesso>35123</ChaveAcesso>"_s, u"16"_s,
         u"35123"_s, *Decimal::parse(u"90.00"_s), *Decimal::parse(u"5.00"_s)},
        // The RPS named in "InfNfse" itself, and the provider's address in
        // a group of its own, which wins over the provider's.
        {"RPS e endereço no InfNfse",
         u"<IdentificacaoRps><Numero>17</Numero><Serie>B</Serie><Tipo>1</Tipo></IdentificacaoRps>"
         u"<EnderecoPrestadorServico><Endereco>Rua B</Endereco><Numero>20</Numero><Bairro>Centro</Bairro>"
         u"<CodigoMunicipio>3550308</CodigoMunicipio><Uf>SP</Uf><Cep>01001000</Cep></EnderecoPrestadorServico>"
         u"<NumeroRps>99</NumeroRps>"_s,
         {}, u"17"_s, u"nfse80"_s, *Decimal::parse(u"90.00"_s), *Decimal::parse(u"5.00"_s), u"Rua B"_s, u"B"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c;
        // Tells the reader which character the city uses for a line break. It is set on the
        // provider before the reading; a vertical bar in the free texts then comes out as a
        // carriage return and a line feed.
        c.provedor->ConfigGeral().QuebradeLinha = u"|"_s;
        TtpXML tipo = TtpXML::txmlRPS;
        const TNFSe lida = c.ler(nota(k.doRps, k.chave), &tipo);
        EXPECT_EQ(tipo, TtpXML::txmlNFSe);
        EXPECT_EQ(lida.infNFSe.ID, u"nfse80"_s);
        // Without a ChaveAcesso element the note's own id stands in for the key, so nfse80 is
        // expected; with the element present, its 35123 wins over the id.
        EXPECT_EQ(lida.ChaveAcesso, k.chaveLida);
        // Three sources in order of preference: the declaration gives 15, NumeroRps alone gives
        // 16, and an IdentificacaoRps in the note gives 17 even though a NumeroRps of 99 stands
        // beside it.
        EXPECT_EQ(lida.IdentificacaoRps.Numero, k.numeroRps);
        EXPECT_EQ(lida.OutrasInformacoes, u"Primeira\r\nSegunda"_s);
        EXPECT_EQ(lida.InformacoesComplementares, u"Obra 7\r\nEtapa 2"_s);
        // The note says December and the declaration November: what the city issued takes
        // precedence over what was declared.
        EXPECT_EQ(lida.Competencia, QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
        EXPECT_EQ(lida.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
        EXPECT_EQ(lida.ValoresNfse.BaseCalculo, *Decimal::parse(u"100.00"_s));
        EXPECT_EQ(lida.ValoresNfse.Aliquota, *Decimal::parse(u"5"_s));
        EXPECT_EQ(lida.ValoresNfse.ValorIss, *Decimal::parse(u"5.00"_s));
        EXPECT_EQ(lida.ValoresNfse.ValorLiquidoNfse, *Decimal::parse(u"90.00"_s));
        // The city's values stand in the service's; a declaration that
        // gives no value of the services takes the note's net value.
        EXPECT_EQ(lida.Servico.Valores.BaseCalculo, *Decimal::parse(u"100.00"_s));
        // The ISS the taker retains (the note's "IssRetido" 1) is the
        // retained ISS, never the provider's ISS owed (which stays what the
        // declaration said).
        EXPECT_EQ(lida.Servico.Valores.ValorIssRetido, k.valorIss);
        // Only the declaration names an ISS of its own, 4.00, so in the other cases this stays
        // zero. Filling it from the note's 5.00 would count the same tax both as owed by the
        // provider and as retained by the taker.
        EXPECT_EQ(lida.Servico.Valores.ValorIss, k.doRps == declaracao ? *Decimal::parse(u"4.00"_s) : Decimal());
        EXPECT_EQ(lida.Servico.Valores.ValorLiquidoNfse, *Decimal::parse(u"90.00"_s));
        // In the first case the declaration does give a value of the services, but it is 0.00, and
        // that counts as none: the net value of 90.00 is taken. The cases without a declaration
        // get the same figure.
        EXPECT_EQ(lida.Servico.Valores.ValorServicos, k.valorServicos);
        EXPECT_EQ(lida.Servico.Valores.ValorPis, *Decimal::parse(u"1.65"_s));
        EXPECT_EQ(lida.Servico.Valores.AliquotaPis, *Decimal::parse(u"1.65"_s));
        EXPECT_EQ(lida.Prestador.IdentificacaoPrestador.CpfCnpj, u"11222333000181"_s);
        EXPECT_EQ(lida.Prestador.IdentificacaoPrestador.InscricaoMunicipal, u"12345"_s);
        // Escaped twice in the reply, like the link in the test before: the parser removes one
        // layer and the reader the other, leaving a plain ampersand.
        EXPECT_EQ(lida.Prestador.RazaoSocial, u"Silva & Souza Ltda"_s);
        EXPECT_EQ(lida.Prestador.NomeFantasia, u"Loja do Centro"_s);
        EXPECT_EQ(lida.IdentificacaoRps.Serie, k.serie);
        EXPECT_EQ(lida.Prestador.Endereco.Endereco, k.rua);
        // The number has to come from the same group as the street: 10 with the first address, 20
        // with the second. A mix of the two groups would give an address that does not exist.
        EXPECT_EQ(lida.Prestador.Endereco.Numero, k.rua == u"Rua A"_s ? u"10"_s : u"20"_s);
        EXPECT_EQ(lida.Prestador.Endereco.Bairro, u"Centro"_s);
        EXPECT_EQ(lida.Prestador.Endereco.CodigoMunicipio, u"3550308"_s);
        EXPECT_EQ(lida.Prestador.Endereco.UF, u"SP"_s);
        EXPECT_EQ(lida.Prestador.Endereco.CEP, u"01001000"_s);
        EXPECT_EQ(lida.Prestador.Contato.Telefone, u"1133334444"_s);
        EXPECT_EQ(lida.Prestador.Contato.Email, u"loja@exemplo.test"_s);
        EXPECT_EQ(lida.OrgaoGerador.CodigoMunicipio, u"3550308"_s);
        EXPECT_EQ(lida.OrgaoGerador.Uf, u"SP"_s);
        // The service's description exists just in the declaration, so there is nothing to compare
        // in the other cases.
        if (k.doRps == declaracao) {
            EXPECT_EQ(lida.Servico.Discriminacao, u"Suporte\r\nInstalação"_s);
        }
    }

    // The declaration's own free texts, with "<br>" written as text for a
    // break too, when the note gives none.
    Cidade c;
    // Set again, as this is another city than those of the loop and the setting belongs to the
    // provider.
    c.provedor->ConfigGeral().QuebradeLinha = u"|"_s;
    QString semTextos = nota(declaracao, {});
    // Both texts are removed by their exact wording, so an edit to them in the lambda above has to
    // be repeated here; otherwise the note would keep its texts and the fallback would go
    // untested.
    semTextos.remove(u"<OutrasInformacoes>Primeira|Segunda</OutrasInformacoes>"_s)
        .remove(u"<InformacoesComplementares>Obra 7|Etapa 2</InformacoesComplementares>"_s);
    const TNFSe lida = c.ler(semTextos);
    EXPECT_EQ(lida.OutrasInformacoes, u"Da declaração"_s);
    // The break is written as a br tag escaped twice. The parser leaves it escaped once, the
    // reader turns that into the tag and then the tag into a line break, so this text needs no
    // marker of the city.
    EXPECT_EQ(lida.InformacoesComplementares, u"Linha 1\r\nLinha 2"_s);
}

// Missing fields are reported before anything is sent: number X108, code X109, and, only where the
// city asks for them, reason X110, series X112 and verification code X117. The complete request
// goes out, is signed and comes back with the city's date.
TEST(ABRASFv2, CancellationChecksItsFieldsThenSendsTheSignedRequest)
{
    struct Caso
    {
        const char *nome;
        // Receives the request and the provider's settings, because three of the rules apply only
        // once a setting asks for the field. The last case changes the setting alone: the request
        // has no verification code to begin with.
        std::function<void(TInfCancelamento &, TConfigGeral &)> ajustar;
        QString codigo; // empty: sent
    } casos[] = {
        {"completo", {}, {}},
        {"sem número", [](TInfCancelamento &c, TConfigGeral &) { c.NumeroNFSe.clear(); }, u"X108"_s},
        {"sem código", [](TInfCancelamento &c, TConfigGeral &) { c.CodCancelamento.clear(); }, u"X109"_s},
        {"série pedida", [](TInfCancelamento &c, TConfigGeral &g) { g.CancPreencherSerieNfse = true; c.SerieNFSe.clear(); },
         u"X112"_s},
        {"motivo pedido", [](TInfCancelamento &c, TConfigGeral &g) { g.CancPreencherMotivo = true; c.MotCancelamento.clear(); },
         u"X110"_s},
        {"código de verificação pedido",
         [](TInfCancelamento &, TConfigGeral &g) { g.CancPreencherCodVerificacao = true; }, u"X117"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        EmissaoABRASFv2 e;
        // Switches off the query that may follow a cancellation. The checks below expect
        // CancelarNfse as the single operation, and a follow-up query would add another.
        e.nfse.Configuracoes().Geral().ConsultaAposCancelar = false;
        TInfCancelamento pedido;
        pedido.NumeroNFSe = u"77"_s;
        pedido.CodCancelamento = u"2"_s;
        // The complete case has an empty function, and calling an empty std::function throws, so
        // it is tested first.
        if (k.ajustar)
            k.ajustar(pedido, e.nfse.Provider()->ConfigGeral());
        e.nfse.CancelarNFSe(pedido);
        const TNFSeCancelaNFSeResponse &c = e.nfse.WebService().CancelaNFSe;
        if (!k.codigo.isEmpty()) {
            // Asserted before first() is used, which must not be called on an empty list.
            ASSERT_FALSE(c.Erros.isEmpty());
            EXPECT_EQ(c.Erros.first().Codigo, k.codigo);
            EXPECT_TRUE(e.cidade.Operacoes().isEmpty()); // nothing went out
            continue;
        }
        EXPECT_TRUE(c.Erros.isEmpty()) << erros(c).toStdString();
        EXPECT_TRUE(e.cidade.Falhas().isEmpty()) << e.cidade.Falhas().join(u'\n').toStdString();
        EXPECT_EQ(e.cidade.Operacoes(), QStringList{u"CancelarNfse"_s});
        const QByteArray enviado = c.ArquivoEnvio.toUtf8();
        // The id is Canc_ followed by the issuer's CNPJ, the municipal registration 12345 and the
        // note number 77, without separators. The namespace is repeated on the signed element
        // itself, ahead of the Id, so the text that was signed stays the same inside the message.
        EXPECT_TRUE(enviado.contains("<InfPedidoCancelamento xmlns=\"" + kNs.toUtf8() + "\" Id=\"Canc_1122233300018112345"
                                     "77\">"))
            << enviado.toStdString();
        EXPECT_EQ(vx::test::VerificarComXmlsec1(enviado, {kNs + u":InfPedidoCancelamento"_s}), QString());
        EXPECT_EQ(c.RetCancelamento.DataHora, QDateTime(QDate(2026, 12, 30), QTime(10, 0)));
        vx::test::writeArtifact(u"nfse"_s, u"abrasf2-cancelamento.xml"_s, enviado);
    }
}

// The cancellation and the query by RPS as they go out, with and without
// the settings' message and type prefixes: the message's own elements take
// the message prefix, the type schema's the type prefix, the signed request
// repeats the message's namespace, and a note of no city names the shop's.
TEST(ABRASFv2, TheCancellationAndTheQueryByRpsTakeThePrefixesAndTheNamespace)
{
    // Each case lists fragments that must occur in the two messages. An empty list checks nothing,
    // as for the query in the case where only the note's city differs.
    struct Caso
    {
        const char *nome;
        QString prefixo, prefixoTS;
        // Zero stands for a note that names no city. The request then has to carry the code
        // 9990001 of the shop's settings; with 3550308 given, that code goes out instead.
        int municipio;
        bool valida; // the published schema takes it: the city answers
        QStringList cancelamento, consulta;
    } casos[] = {
        {"sem prefixo, nota sem cidade", {}, {}, 0, true,
         {u"<CancelarNfseEnvio xmlns=\""_s + kNs + u"\"><Pedido><InfPedidoCancelamento xmlns=\""_s + kNs
              + u"\" Id=\"Canc_"_s,
          u"</CpfCnpj><InscricaoMunicipal>12345</InscricaoMunicipal><CodigoMunicipio>9990001</CodigoMunicipio>"
          u"</IdentificacaoNfse><CodigoCancelamento>2</CodigoCancelamento></InfPedidoCancelamento>"_s},
         {u"<ConsultarNfseRpsEnvio xmlns=\""_s + kNs + u"\"><IdentificacaoRps><Numero>15</Numero>"_s}},
        {"sem prefixo, cidade da nota", {}, {}, 3550308, true,
         {u"<CodigoMunicipio>3550308</CodigoMunicipio>"_s}, {}},
        {"os dois prefixos", u"nfse"_s, u"nfse"_s, 0, true,
         {u"<nfse:CancelarNfseEnvio xmlns:nfse=\""_s + kNs + u"\"><nfse:Pedido><nfse:InfPedidoCancelamento xmlns:nfse=\""_s
              + kNs + u"\" Id=\"Canc_"_s,
          u"<nfse:IdentificacaoNfse><nfse:Numero>77</nfse:Numero><nfse:CpfCnpj><nfse:Cnpj>11222333000181</nfse:Cnpj>"
          u"</nfse:CpfCnpj><nfse:InscricaoMunicipal>12345</nfse:InscricaoMunicipal><nfse:CodigoMunicipio>9990001"
          u"</nfse:CodigoMunicipio></nfse:IdentificacaoNfse><nfse:CodigoCancelamento>2</nfse:CodigoCancelamento>"
          u"</nfse:InfPedidoCancelamento>"_s},
         {u"<nfse:ConsultarNfseRpsEnvio xmlns:nfse=\""_s + kNs + u"\"><nfse:IdentificacaoRps><nfse:Numero>15</nfse:Numero>"
          u"<nfse:Serie>B</nfse:Serie><nfse:Tipo>1</nfse:Tipo></nfse:IdentificacaoRps><nfse:Prestador><nfse:CpfCnpj>"
          u"<nfse:Cnpj>11222333000181</nfse:Cnpj></nfse:CpfCnpj><nfse:InscricaoMunicipal>12345</nfse:InscricaoMunicipal>"
          u"</nfse:Prestador></nfse:ConsultarNfseRpsEnvio>"_s}},
        // The type schema's elements without a prefix where the RPS is in the
        // message's namespace and no type prefix is set: a city whose schema
        // has its inner elements unqualified.
        {"só o prefixo da mensagem", u"nfse"_s, {}, 0, false,
         {u"<nfse:CancelarNfseEnvio xmlns:nfse=\""_s + kNs + u"\"><Pedido><InfPedidoCancelamento xmlns:nfse=\""_s + kNs
              + u"\" Id=\"Canc_"_s,
          u"\"><IdentificacaoNfse><Numero>77</Numero><CpfCnpj>"_s,
          u"</CodigoCancelamento><nfse:MotivoCancelamento>Valor errado</nfse:MotivoCancelamento></InfPedidoCancelamento>"_s,
          u"</Pedido></nfse:CancelarNfseEnvio>"_s},
         {u"<nfse:ConsultarNfseRpsEnvio xmlns:nfse=\""_s + kNs + u"\"><nfse:IdentificacaoRps><Numero>15</Numero><Serie>B"
          u"</Serie><Tipo>1</Tipo></nfse:IdentificacaoRps><nfse:Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"_s}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        EmissaoABRASFv2 e;
        e.nfse.Configuracoes().Geral().ConsultaAposCancelar = false;
        TVIVoNFSeXProvider &p = *e.nfse.Provider();
        // Set on the provider after the component was built: the prefixes are looked up when a
        // message is written, so both the cancellation and the query below take them.
        p.ConfigMsgDados.Prefixo = k.prefixo;
        p.ConfigMsgDados.PrefixoTS = k.prefixoTS;
        // The reason's element is the message's own; the published schema
        // has none, so only the request the schema cannot take carries it.
        p.ConfigGeral().CancPreencherMotivo = !k.valida;
        TInfCancelamento pedido;
        pedido.NumeroNFSe = u"77"_s;
        pedido.CodCancelamento = u"2"_s;
        // Given in each case, yet it reaches the message only where the setting above asks for the
        // reason. The cases that must satisfy the schema therefore prove as well that an unasked
        // reason is left out.
        pedido.MotCancelamento = u"Valor errado"_s;
        pedido.CodMunicipio = k.municipio;
        e.nfse.CancelarNFSe(pedido);
        const TNFSeCancelaNFSeResponse &c = e.nfse.WebService().CancelaNFSe;
        const QByteArray enviado = c.ArquivoEnvio.toUtf8();
        for (const QString &t : k.cancelamento)
            EXPECT_TRUE(c.ArquivoEnvio.contains(t)) << t.toStdString() << "\n" << enviado.toStdString();
        // Signed after every edit, the request verifies as it went out (its
        // request element in no namespace where the type prefix is missing).
        const bool semNamespace = !k.prefixo.isEmpty() && k.prefixoTS.isEmpty();
        // With the prefix nfse on the message and none on the types, the namespace is bound to
        // that prefix and no default namespace is declared. An element without a prefix is then in
        // no namespace at all, and has to be named to xmlsec1 by its local name alone.
        EXPECT_EQ(vx::test::VerificarComXmlsec1(enviado, {semNamespace ? u"InfPedidoCancelamento"_s
                                                                       : kNs + u":InfPedidoCancelamento"_s}),
                  QString());

        // Sent through the same component as the cancellation, so the operations checked below
        // must appear in this order and the prefixes are shown to hold for more than one message.
        e.nfse.ConsultarNFSeporRps(u"15"_s, u"B"_s, u"1"_s);
        const TNFSeConsultaNFSeporRpsResponse &r = e.nfse.WebService().ConsultaNFSeporRps;
        for (const QString &t : k.consulta)
            EXPECT_TRUE(r.ArquivoEnvio.contains(t)) << t.toStdString() << "\n" << r.ArquivoEnvio.toStdString();
        if (!k.valida)
            continue;
        EXPECT_EQ(vx::test::ValidarComXmllint(enviado, schemaDe(TVersaoNFSe::ve204)), QString());
        EXPECT_EQ(vx::test::ValidarComXmllint(r.ArquivoEnvio.toUtf8(), schemaDe(TVersaoNFSe::ve204)), QString());
        EXPECT_TRUE(e.cidade.Falhas().isEmpty()) << e.cidade.Falhas().join(u'\n').toStdString();
        EXPECT_EQ(e.cidade.Operacoes(), (QStringList{u"CancelarNfse"_s, u"ConsultarNfsePorRps"_s}));
        EXPECT_TRUE(c.Erros.isEmpty()) << erros(c).toStdString();
        // The city's confirmation repeats the request it took.
        EXPECT_EQ(c.RetCancelamento.Pedido.InfID.ID, u"Canc_1"_s);
        // The request said code 2 and note 77, while code 1 and number 1 are expected here. These
        // values can thus have come only from the city's confirmation and not from the request
        // still at hand.
        EXPECT_EQ(c.RetCancelamento.Pedido.CodigoCancelamento, u"1"_s);
        EXPECT_EQ(c.RetCancelamento.Pedido.IdentificacaoNfse.Numero, u"1"_s);
        EXPECT_EQ(c.RetCancelamento.Pedido.IdentificacaoNfse.Cnpj, u"11222333000181"_s);
        EXPECT_EQ(c.RetCancelamento.Pedido.IdentificacaoNfse.CodigoMunicipio, u"9990001"_s);
        // k refers to the array element itself, so subtracting the start of the array gives its
        // index. Taking k by value in the loop would break this. The index keeps the files of the
        // cases apart.
        vx::test::writeArtifact(u"nfse"_s, u"abrasf2-cancelamento-"_s + QString::number(int(&k - casos)) + u".xml"_s, enviado);
    }
}

// The batch's own elements take the message prefix, its number, provider,
// count and list the type prefix.
TEST(ABRASFv2, TheBatchTakesTheMessageAndTypePrefixes)
{
    // Both cases set the message prefix and differ in the type prefix. The expected text runs from
    // LoteRps to the first Rps, so it fixes on which side of the border each element stands:
    // LoteRps belongs to the message, NumeroLote and what follows it to the types.
    struct Caso
    {
        const char *nome;
        QString prefixoTS;
        QString trecho;
    } casos[] = {
        {"os dois prefixos", u"nfse"_s,
         u"<nfse:LoteRps Id=\"Lote_40\" versao=\"2.04\"><nfse:NumeroLote>40</nfse:NumeroLote><nfse:Prestador>"
         u"<nfse:CpfCnpj><nfse:Cnpj>11222333000181</nfse:Cnpj></nfse:CpfCnpj><nfse:InscricaoMunicipal>12345"
         u"</nfse:InscricaoMunicipal></nfse:Prestador><nfse:QuantidadeRps>1</nfse:QuantidadeRps><nfse:ListaRps><nfse:Rps>"_s},
        {"só o prefixo da mensagem", {},
         u"<nfse:LoteRps Id=\"Lote_40\" versao=\"2.04\"><NumeroLote>40</NumeroLote><Prestador><CpfCnpj><Cnpj>"
         u"11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>12345</InscricaoMunicipal></Prestador><QuantidadeRps>1"
         u"</QuantidadeRps><ListaRps><Rps>"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        EmissaoABRASFv2 e;
        TVIVoNFSeXProvider &p = *e.nfse.Provider();
        p.ConfigMsgDados.Prefixo = u"nfse"_s;
        p.ConfigMsgDados.PrefixoTS = k.prefixoTS;
        TNotaFiscal &n = e.nfse.NotasFiscais().New();
        n.NFSe() = nota();
        n.NFSe().IdentificacaoRps.Numero = u"15"_s;
        e.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteSincrono, false);
        const TNFSeEmiteResponse &r = e.nfse.WebService().Emite;
        EXPECT_TRUE(r.ArquivoEnvio.startsWith(u"<nfse:EnviarLoteRpsSincronoEnvio xmlns:nfse=\""_s + kNs + u"\">"_s))
            << r.ArquivoEnvio.toStdString();
        EXPECT_TRUE(r.ArquivoEnvio.contains(k.trecho)) << r.ArquivoEnvio.toStdString();
        // The list closes with or without the prefix, according to the case, while LoteRps closes
        // with it in both. The opening fragment above already tells which of the two forms belongs
        // to the case.
        EXPECT_TRUE(r.ArquivoEnvio.contains(u"</nfse:ListaRps></nfse:LoteRps>"_s) ||
                    r.ArquivoEnvio.contains(u"</ListaRps></nfse:LoteRps>"_s)) << r.ArquivoEnvio.toStdString();
        EXPECT_TRUE(r.ArquivoEnvio.endsWith(u"</nfse:EnviarLoteRpsSincronoEnvio>"_s));
    }
}

// What a reply to a send answered at once lacks is named; a city's refusal
// stays its own, and a protocol alone is the city still at work.
TEST(ABRASFv2, ASendAnsweredAtOnceNamesTheMissingNoteList)
{
    class Aberto : public ProvedorDeTeste
    {
    public:
        using ProvedorDeTeste::ProvedorDeTeste;
        using ProvedorDeTeste::TratarRetornoEmitir;
    };
    // The marker takes the body of the reply, so the cases differ only in what the root contains.
    const QString raiz = u"<EnviarLoteRpsSincronoResposta xmlns=\""_s + kNs + u"\">%1</EnviarLoteRpsSincronoResposta>"_s;
    struct Caso
    {
        const char *nome;
        // The handler needs the mode to judge what is missing: a reply without notes is a fault
        // for a send that is answered at once, and normal for an asynchronous batch, as the next
        // test shows.
        TmodoEnvio modo;
        QString corpo;
        // No list gives X202, a list without a note X203. A city's own refusal is reported alone,
        // without X202 added to it, and a reply with a protocol and no list gives no error, as the
        // batch may still be in process.
        QStringList erros;
    } casos[] = {
        {"síncrono sem lista", TmodoEnvio::meLoteSincrono, u"<NumeroLote>40</NumeroLote>"_s, {u"X202"_s}},
        {"unitário sem lista", TmodoEnvio::meUnitario, QString(), {u"X202"_s}},
        {"lista sem nota", TmodoEnvio::meLoteSincrono, u"<ListaNfse/>"_s, {u"X203"_s}},
        {"recusa da cidade", TmodoEnvio::meLoteSincrono,
         u"<ListaMensagemRetorno><MensagemRetorno><Codigo>E160</Codigo><Mensagem>CNPJ inválido</Mensagem>"
         u"</MensagemRetorno></ListaMensagemRetorno>"_s,
         {u"E160"_s}},
        {"só o protocolo", TmodoEnvio::meLoteSincrono,
         u"<DataRecebimento>2026-12-30T10:00:00</DataRecebimento><Protocolo>P40</Protocolo>"_s, {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        EmissaoABRASFv2 e;
        TNFSeEmiteResponse r;
        r.ModoEnvio = k.modo;
        r.ArquivoRetorno = raiz.arg(k.corpo);
        static_cast<Aberto *>(static_cast<ProvedorDeTeste *>(e.nfse.Provider()))->TratarRetornoEmitir(r);
        QStringList erros;
        for (const auto &m : r.Erros)
            erros << m.Codigo;
        EXPECT_EQ(erros, k.erros);
        // The one case without errors is the one with a protocol, so its number and date of
        // receipt are checked here.
        if (k.erros.isEmpty()) {
            EXPECT_EQ(r.Protocolo, u"P40"_s);
            EXPECT_EQ(r.Data, QDateTime(QDate(2026, 12, 30), QTime(10, 0)));
        }
    }
}

// Each note a send answered at once returns goes to its note (by its RPS,
// else by its own number) and to a summary line; the send ends with the
// last note's number, code and date. An asynchronous batch reads none.
TEST(ABRASFv2, ASendAnsweredAtOnceSummarisesEachNoteItReturned)
{
    class Aberto : public ProvedorDeTeste
    {
    public:
        using ProvedorDeTeste::ProvedorDeTeste;
        using ProvedorDeTeste::TratarRetornoEmitir;
    };
    // Builds one returned note. With an empty rps the whole Rps group is left out, not merely its
    // number, so the reader finds no RPS to match by and has to fall back on the number of the
    // note.
    const auto comp = [](const QString &numero, const QString &rps, const QString &data) {
        return u"<CompNfse><Nfse versao=\"2.04\"><InfNfse><Numero>"_s + numero + u"</Numero><CodigoVerificacao>CV"_s
               + numero + u"</CodigoVerificacao><DataEmissao>"_s + data
               + u"</DataEmissao><DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico>"_s
               + (rps.isEmpty() ? QString()
                                : u"<Rps><IdentificacaoRps><Numero>"_s + rps
                                      + u"</Numero><Serie>A1</Serie><Tipo>1</Tipo></IdentificacaoRps></Rps>"_s)
               + u"<Competencia>2026-12-01</Competencia></InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico>"
                 u"</InfNfse></Nfse></CompNfse>"_s;
    };
    for (TmodoEnvio modo : {TmodoEnvio::meLoteSincrono, TmodoEnvio::meUnitario, TmodoEnvio::meLoteAssincrono}) {
        SCOPED_TRACE(int(modo));
        EmissaoABRASFv2 e;
        // Just the RPS number is set, while the reply also names the series A1; the note is still
        // expected to be found.
        e.nfse.NotasFiscais().New().NFSe().IdentificacaoRps.Numero = u"7"_s;
        // This note has no RPS number and is known by its NFS-e number alone. It must be matched
        // to the second note of the reply and must not be left over while a third entry is added
        // to the list.
        e.nfse.NotasFiscais().New().NFSe().Numero = u"1002"_s;
        TNFSeEmiteResponse r;
        r.ModoEnvio = modo;
        // The same reply is used for the three modes, so the different outcome for the
        // asynchronous batch comes from the mode alone.
        r.ArquivoRetorno = u"<EnviarLoteRpsSincronoResposta xmlns=\""_s + kNs
                           + u"\"><NumeroLote>40</NumeroLote><DataRecebimento>2026-12-30T10:00:00</DataRecebimento>"
                             u"<Protocolo>P40</Protocolo><ListaNfse>"_s
                           + comp(u"1001"_s, u"7"_s, u"2026-12-30T10:01:00"_s)
                           + comp(u"1002"_s, QString(), u"2026-12-30T10:02:00"_s)
                           + u"</ListaNfse></EnviarLoteRpsSincronoResposta>"_s;
        static_cast<Aberto *>(static_cast<ProvedorDeTeste *>(e.nfse.Provider()))->TratarRetornoEmitir(r);
        EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
        EXPECT_EQ(r.Protocolo, u"P40"_s);
        if (modo == TmodoEnvio::meLoteAssincrono) {
            // The asynchronous batch's notes come with its query, whatever
            // its reply holds.
            EXPECT_EQ(r.Data, QDateTime(QDate(2026, 12, 30), QTime(10, 0)));
            EXPECT_TRUE(r.Resumos.isEmpty());
            EXPECT_TRUE(r.NumeroNota.isEmpty());
            EXPECT_FALSE(e.nfse.NotasFiscais().Items(0).Confirmada);
            EXPECT_TRUE(e.nfse.NotasFiscais().Items(0).NFSe().Numero.isEmpty());
            continue;
        }
        // Number, code and date come from the last note in the list. Its emission at 10:02
        // replaces the receipt at 10:00, so a caller that needs the other notes has to go through
        // Resumos.
        EXPECT_EQ(r.NumeroNota, u"1002"_s);
        EXPECT_EQ(r.CodigoVerificacao, u"CV1002"_s);
        EXPECT_EQ(r.Data, QDateTime(QDate(2026, 12, 30), QTime(10, 2)));
        // The size is asserted first, as the lines below index the list without a check.
        ASSERT_EQ(r.Resumos.size(), 2);
        EXPECT_EQ(r.Resumos[0].NumeroNota, u"1001"_s);
        EXPECT_EQ(r.Resumos[0].CodigoVerificacao, u"CV1001"_s);
        EXPECT_EQ(r.Resumos[0].NumeroRps, u"7"_s);
        EXPECT_EQ(r.Resumos[0].SerieRps, u"A1"_s);
        EXPECT_EQ(r.Resumos[1].NumeroNota, u"1002"_s);
        EXPECT_TRUE(r.Resumos[1].NumeroRps.isEmpty());
        // The second went by its own number, not by the first one's RPS.
        ASSERT_EQ(e.nfse.NotasFiscais().Count(), 2);
        EXPECT_EQ(e.nfse.NotasFiscais().Items(0).NFSe().Numero, u"1001"_s);
        EXPECT_EQ(e.nfse.NotasFiscais().Items(1).NFSe().CodigoVerificacao, u"CV1002"_s);
    }
}

// A substitution's reply gives the replaced note's number, code and date
// and the number of the note that replaces it.
TEST(ABRASFv2, ASubstitutionReplyNamesBothNotes)
{
    class Aberto : public ProvedorDeTeste
    {
    public:
        using ProvedorDeTeste::ProvedorDeTeste;
        using ProvedorDeTeste::TratarRetornoSubstituiNFSe;
    };
    // Derives the verification code from the number, CV77 for 77, so the code shows which of the
    // two notes a value was read from.
    const auto comp = [](const QString &numero) {
        return u"<CompNfse><Nfse versao=\"2.04\"><InfNfse><Numero>"_s + numero + u"</Numero><CodigoVerificacao>CV"_s
               + numero + u"</CodigoVerificacao><DataEmissao>2026-12-29T09:00:00</DataEmissao></InfNfse></Nfse></CompNfse>"_s;
    };
    EmissaoABRASFv2 e;
    TNFSeSubstituiNFSeResponse r;
    // Both notes are complete and look alike; only the wrapping elements NfseSubstituida and
    // NfseSubstituidora tell them apart. The note that was replaced comes first here.
    r.ArquivoRetorno = u"<SubstituirNfseResposta xmlns=\""_s + kNs + u"\"><RetSubstituicao><NfseSubstituida>"_s
                       + comp(u"77"_s) + u"</NfseSubstituida><NfseSubstituidora>"_s + comp(u"78"_s)
                       + u"</NfseSubstituidora></RetSubstituicao></SubstituirNfseResposta>"_s;
    static_cast<Aberto *>(static_cast<ProvedorDeTeste *>(e.nfse.Provider()))->TratarRetornoSubstituiNFSe(r);
    EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
    EXPECT_EQ(r.NumNotaSubstituida, u"77"_s);
    EXPECT_EQ(r.NumNotaSubstituidora, u"78"_s);
    // The code and the date belong to the replaced note, 77. Of the new note, only the number is
    // given in the response.
    EXPECT_EQ(r.CodigoVerificacao, u"CV77"_s);
    EXPECT_EQ(r.Data, QDateTime(QDate(2026, 12, 29), QTime(9, 0)));
}

// A cancellation reply names what it lacks, level by level, and gives back
// the request the city confirms.
TEST(ABRASFv2, ACancellationReplyNamesWhatItLacksAndTheRequestItConfirms)
{
    class Aberto : public ProvedorDeTeste
    {
    public:
        using ProvedorDeTeste::ProvedorDeTeste;
        using ProvedorDeTeste::TratarRetornoCancelaNFSe;
    };
    const QString raiz = u"<CancelarNfseResposta xmlns=\""_s + kNs + u"\">%1</CancelarNfseResposta>"_s;
    // The marker takes the provider's document, which cities write in more than one form. The id
    // has a blank on either side, and the expected Canc_9 shows that the reader trims it.
    const QString pedido = u"<InfPedidoCancelamento Id=\" Canc_9 \"><IdentificacaoNfse><Numero>9</Numero>%1"
                           u"<InscricaoMunicipal>12345</InscricaoMunicipal><CodigoMunicipio>3550308</CodigoMunicipio>"
                           u"</IdentificacaoNfse><CodigoCancelamento>2</CodigoCancelamento></InfPedidoCancelamento>"_s;
    const QString hora = u"<DataHora>2026-12-30T10:00:00</DataHora>"_s;
    struct Caso
    {
        const char *nome;
        QString corpo;
        // The codes follow the depth at which the reply ends: X209 without the cancellation's
        // return, X210 when that holds no note, X204 when the note holds no confirmation. A
        // refusal of the city, E79, is reported in place of these, not together with them.
        QStringList erros;
        // An empty id marks a case in which no request is confirmed. The document may be a CNPJ
        // inside CpfCnpj, a CPF, or a CNPJ standing free.
        QString id, documento;
    } casos[] = {
        {"sem o retorno", u"<Outro/>"_s, {u"X209"_s}, {}, {}},
        {"retorno sem a nota", u"<RetCancelamento/>"_s, {u"X210"_s}, {}, {}},
        {"nota sem a confirmação", u"<RetCancelamento><NfseCancelamento/></RetCancelamento>"_s, {u"X204"_s}, {}, {}},
        {"recusa da cidade",
         u"<ListaMensagemRetorno><MensagemRetorno><Codigo>E79</Codigo><Mensagem>Nota já cancelada</Mensagem>"
         u"</MensagemRetorno></ListaMensagemRetorno>"_s,
         {u"E79"_s}, {}, {}},
        {"pedido com CNPJ", u"<RetCancelamento><NfseCancelamento><Confirmacao><Pedido>"_s
             + pedido.arg(u"<CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"_s) + u"</Pedido>"_s + hora
             + u"</Confirmacao></NfseCancelamento></RetCancelamento>"_s,
         {}, u"Canc_9"_s, u"11222333000181"_s},
        {"retorno de outro nome, pedido de CPF", u"<RetornoCancelamento><NfseCancelamento><ConfirmacaoCancelamento>"
                                                 u"<PedidoCancelamento>"_s
             + pedido.arg(u"<CpfCnpj><Cpf>52998224725</Cpf></CpfCnpj>"_s) + u"</PedidoCancelamento>"_s + hora
             + u"</ConfirmacaoCancelamento></NfseCancelamento></RetornoCancelamento>"_s,
         {}, u"Canc_9"_s, u"52998224725"_s},
        {"pedido na própria confirmação, CNPJ solto", u"<RetCancelamento><NfseCancelamento><Confirmacao>"_s
             + pedido.arg(u"<Cnpj>11222333000181</Cnpj>"_s) + hora + u"</Confirmacao></NfseCancelamento></RetCancelamento>"_s,
         {}, u"Canc_9"_s, u"11222333000181"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        EmissaoABRASFv2 e;
        TNFSeCancelaNFSeResponse r;
        // Only the reply is given, no request, so whatever is found in Pedido below was read from
        // the confirmation.
        r.ArquivoRetorno = raiz.arg(k.corpo);
        static_cast<Aberto *>(static_cast<ProvedorDeTeste *>(e.nfse.Provider()))->TratarRetornoCancelaNFSe(r);
        QStringList erros;
        for (const auto &m : r.Erros)
            erros << m.Codigo;
        EXPECT_EQ(erros, k.erros);
        const TPedidoCancelamento &p = r.RetCancelamento.Pedido;
        EXPECT_EQ(p.InfID.ID, k.id);
        // One field takes both kinds of document: a confirmation with a CPF has it here too,
        // despite the field's name. Code that uses the value must not assume fourteen digits.
        EXPECT_EQ(p.IdentificacaoNfse.Cnpj, k.documento);
        // In the failed cases the two comparisons above have already shown that the request is
        // empty, so the rest is left out.
        if (k.id.isEmpty())
            continue;
        EXPECT_EQ(r.RetCancelamento.Situacao, u"Cancelado"_s);
        EXPECT_EQ(p.CodigoCancelamento, u"2"_s);
        EXPECT_EQ(p.IdentificacaoNfse.Numero, u"9"_s);
        EXPECT_EQ(p.IdentificacaoNfse.InscricaoMunicipal, u"12345"_s);
        EXPECT_EQ(p.IdentificacaoNfse.CodigoMunicipio, u"3550308"_s);
    }
}

// Follows the query from the call to the list of notes. It also shows that a returned note which
// names no RPS is not attached by guesswork: it is added under its own number, although the RPS
// asked for is in the list.
TEST(ABRASFv2, TheQueryByRpsNamesTheRpsAndTheProviderAndAttachesTheNote)
{
    EmissaoABRASFv2 e;
    TNotaFiscal &n = e.nfse.NotasFiscais().New();
    n.NFSe().IdentificacaoRps.Numero = u"15"_s;
    n.NFSe().IdentificacaoRps.Serie = u"B"_s;
    e.nfse.ConsultarNFSeporRps(u"15"_s, u"B"_s, u"1"_s);
    const TNFSeConsultaNFSeporRpsResponse &r = e.nfse.WebService().ConsultaNFSeporRps;
    EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
    EXPECT_TRUE(e.cidade.Falhas().isEmpty()) << e.cidade.Falhas().join(u'\n').toStdString();
    EXPECT_EQ(e.cidade.Operacoes(), QStringList{u"ConsultarNfsePorRps"_s});
    EXPECT_TRUE(r.ArquivoEnvio.contains(u"<IdentificacaoRps><Numero>15</Numero><Serie>B</Serie><Tipo>1</Tipo>"
                                        u"</IdentificacaoRps><Prestador><CpfCnpj><Cnpj>"_s))
        << r.ArquivoEnvio.toStdString();
    vx::test::writeArtifact(u"nfse"_s, u"abrasf2-consulta-rps.xml"_s, r.ArquivoEnvio.toUtf8());
    // This city's reply names no RPS: the note goes by its own number, a new
    // one of the list, and the queried RPS stays as it was.
    TNotaFiscal *volta = e.nfse.NotasFiscais().FindByNFSe(u"321"_s);
    // Asserted before the pointer is used: the search gives null when no note has the number.
    ASSERT_NE(volta, nullptr);
    EXPECT_EQ(volta->NFSe().CodigoVerificacao, u"AB12CD"_s);
    EXPECT_EQ(e.nfse.NotasFiscais().Count(), 2);

    // Without a number nothing goes out.
    EmissaoABRASFv2 vazio;
    // A second component, so its list of operations starts empty and the last check proves that
    // this call sent nothing.
    vazio.nfse.ConsultarNFSeporRps(QString(), u"B"_s, u"1"_s);
    const TNFSeConsultaNFSeporRpsResponse &v = vazio.nfse.WebService().ConsultaNFSeporRps;
    ASSERT_FALSE(v.Erros.isEmpty());
    // The check comes before the sending, as with the cancellation's missing fields, and has its
    // own code.
    EXPECT_EQ(v.Erros.first().Codigo, u"X102"_s);
    EXPECT_TRUE(vazio.cidade.Operacoes().isEmpty());
}

// The message has two signed parts, the cancellation of the old note and the RPS of the new one,
// and each must verify separately. The test looks at the text that went out; the city's reply is
// not judged.
TEST(ABRASFv2, SubstitutionCarriesTheSignedCancellationAndTheSignedRps)
{
    EmissaoABRASFv2 e;
    TNotaFiscal &n = e.nfse.NotasFiscais().New();
    n.NFSe() = nota();
    n.NFSe().IdentificacaoRps.Numero = u"16"_s;
    // The city's substitution section: the RPS signed on its own, the
    // message as it is.
    e.nfse.DefinicaoDoProvedor = [old = e.nfse.DefinicaoDoProvedor](const LinhaDoProvedor &l) {
        // The earlier definition function was captured by copy before the new one took its place.
        // It supplies the base definition here; calling the component's member instead would lead
        // back into this function without end.
        vx::IniFile d = old(l);
        d.setValue(u"SubstituirNFSe"_s, u"xmlns"_s, kNs);
        d.setValue(u"SubstituirNFSe"_s, u"DocElemento"_s, u"SubstituirNfseEnvio"_s);
        d.setValue(u"SubstituirNFSe"_s, u"Operacao"_s, u"SubstituirNfse"_s);
        // This key has the RPS signed for a substitution, separately from the keys for the batch
        // and the single send, which the base definition already sets.
        d.setValue(u"Assinar"_s, u"RpsSubstituirNFSe"_s, u"1"_s);
        return d;
    };
    // Builds the provider again, so that it is made from the extended definition. Without this
    // call the component would go on with the provider it had before, which knows no substitution
    // service.
    e.nfse.SetProvider();
    e.nfse.SubstituirNFSe(u"77"_s, {}, u"2"_s, u"Valor errado"_s);
    const TNFSeSubstituiNFSeResponse &r = e.nfse.WebService().SubstituiNFSe;
    // Asserts that there is a text to look at before it is cut up below. The errors are printed if
    // not, since they tell why no message was built.
    ASSERT_FALSE(r.ArquivoEnvio.isEmpty()) << erros(r).toStdString();
    const QByteArray enviado = r.ArquivoEnvio.toUtf8();
    vx::test::writeArtifact(u"nfse"_s, u"abrasf2-substituicao.xml"_s, enviado);
    // The id is Sub_ followed by the RPS number of the new note, 16, and not by the number 77 of
    // the note being replaced.
    EXPECT_TRUE(enviado.startsWith("<SubstituirNfseEnvio xmlns=\"" + kNs.toUtf8() + "\"><SubstituicaoNfse Id=\"Sub_16\">"))
        << enviado.toStdString();
    EXPECT_EQ(vx::test::ValidarComXmllint(enviado, schemaDe(TVersaoNFSe::ve204)), QString());
    // Both signatures hold inside the message: the cancellation's first.
    EXPECT_EQ(vx::test::VerificarComXmlsec1(enviado, {kNs + u":InfPedidoCancelamento"_s}), QString());
    // The RPS enters the message as a bare "<Rps>" in the message's own
    // namespace; on its own it is verified in that namespace.
    const qsizetype rps = enviado.indexOf("<Rps><InfDeclaracaoPrestacaoServico");
    // The search gives -1 when the element is missing, and the slice below would then be
    // meaningless, so the test stops here.
    ASSERT_GT(rps, 0) << enviado.toStdString();
    // The 6 is the length of the closing Rps tag, so that the slice includes it. The last
    // occurrence is used because the declaration has an inner Rps with a closing tag of its own.
    QByteArray soRps = enviado.mid(rps, enviado.lastIndexOf("</Rps>") + 6 - rps);
    // Replaces the five characters of the bare opening tag by one that declares the namespace. Cut
    // out of the message, the RPS loses the declaration it inherited from the root; without
    // putting it back, its elements would be in no namespace and the signature would not match.
    soRps.replace(0, 5, "<Rps xmlns=\"" + kNs.toUtf8() + "\">");
    EXPECT_EQ(vx::test::VerificarComXmlsec1(soRps, {kNs + u":InfDeclaracaoPrestacaoServico"_s}), QString());
}

// Takes each typed value through both messages and checks it twice: the raw text must hold the
// escaped form, and a parser must give back exactly what was typed. The first check alone would
// miss a value escaped twice, the second one written in an unexpected form.
TEST(ABRASFv2, TypedValuesOfTheQueryAndTheCancellationAreEscapedWhole)
{
    for (const vx::nfse::test::ValorDigitado &k : vx::nfse::test::kValoresDigitados) {
        SCOPED_TRACE(k.nome);
        EmissaoABRASFv2 e;
        e.nfse.ConsultarNFSeporRps(u"15"_s, k.valor, u"1"_s);
        const TNFSeConsultaNFSeporRpsResponse &r = e.nfse.WebService().ConsultaNFSeporRps;
        EXPECT_TRUE(r.ArquivoEnvio.contains(u"<Serie>"_s + k.escrito + u"</Serie>"_s)) << r.ArquivoEnvio.toStdString();
        EXPECT_EQ(vx::test::TextoDoElemento(r.ArquivoEnvio, u"Serie"_s), k.valor);
        // The city's schema takes the series as any text: the request is whole.
        EXPECT_TRUE(e.cidade.Falhas().isEmpty()) << e.cidade.Falhas().join(u'\n').toStdString();

        EmissaoABRASFv2 c;
        c.nfse.Configuracoes().Geral().ConsultaAposCancelar = false;
        TConfigGeral &g = c.nfse.Provider()->ConfigGeral();
        // Each of the three fields is left out of the request unless its setting is on. With all
        // of them on, the loop below finds an element for each value.
        g.CancPreencherSerieNfse = g.CancPreencherMotivo = g.CancPreencherCodVerificacao = true;
        TInfCancelamento pedido;
        pedido.NumeroNFSe = u"77"_s;
        // The note number keeps a plain value, as it becomes part of the signed element's id. The
        // four other fields all get the typed value and are told apart by their element names.
        pedido.CodCancelamento = pedido.SerieNFSe = pedido.MotCancelamento = pedido.CodVerificacao = k.valor;
        c.nfse.CancelarNFSe(pedido);
        const TNFSeCancelaNFSeResponse &canc = c.nfse.WebService().CancelaNFSe;
        const QString &enviado = canc.ArquivoEnvio;
        for (const QString &campo : {u"CodigoCancelamento"_s, u"Serie"_s, u"MotivoCancelamento"_s, u"CodigoVerificacao"_s}) {
            SCOPED_TRACE(campo.toStdString());
            EXPECT_TRUE(enviado.contains(u'<' + campo + u'>' + k.escrito + u"</"_s + campo + u'>')) << enviado.toStdString();
            EXPECT_EQ(vx::test::TextoDoElemento(enviado, campo), k.valor);
        }
        // Signed over the text it carries, and xmlsec1 reads it as XML.
        EXPECT_EQ(vx::test::VerificarComXmlsec1(enviado.toUtf8(), {kNs + u":InfPedidoCancelamento"_s}), QString());
    }
}

namespace {

// A note with every element of the declaration set, each to a value of its
// own, so a field read into another shows.
TNFSe notaCompleta()
{
    // Starts from nota, so services are 1500.00 and the RPS is 1024 of series A1, and adds the
    // rest. A field set here should also get a row in camposDe or in the city's table further
    // down, or its reading goes unchecked.
    TNFSe n = nota();
    // Dereferences the parsed value without a test, so it is meant for the number literals below;
    // a text that is no number would leave nothing to dereference.
    const auto d = [](const char *t) { return *Decimal::parse(QString::fromLatin1(t)); };
    n.NaturezaOperacao = TnfseNaturezaOperacao::no2;
    n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retMicroempresaMunicipal;
    n.IncentivadorCultural = TnfseSimNao::snSim;
    n.Producao = TnfseSimNao::snNao;
    n.OutrasInformacoes = u"Pedido 4471"_s;
    n.InformacoesComplementares = u"Entrega na loja 2"_s;
    // The shares and amounts agree with services of 1500.00: 13.45 per cent is 201.75, 5 per cent
    // is 75 and 1.5 per cent is 22.5. The writer is given both figures of each pair.
    n.PercentualCargaTributaria = d("13.45");
    n.ValorCargaTributaria = d("201.75");
    n.PercentualCargaTributariaMunicipal = d("5");
    n.ValorCargaTributariaMunicipal = d("75");
    n.PercentualCargaTributariaEstadual = d("1.5");
    n.ValorCargaTributariaEstadual = d("22.5");
    n.TipoNota = 3;
    n.SiglaUF = u"MT"_s;
    n.EspecieDocumento = 4;
    n.SerieTalonario = 5;
    n.FormaPagamento = 6;
    n.NumeroParcelas = 7;
    n.DataPagamento = QDateTime(QDate(2027, 1, 10), QTime(0, 0));
    n.RpsSubstituido.Numero = u"1023"_s;
    n.RpsSubstituido.Serie = u"A1"_s;
    n.Prestador.RazaoSocial = u"Loja de Informatica Centro Ltda"_s;
    // In the cities' layout this code goes out as IdCidade. It differs from the taker's and the
    // intermediary's city, so a mix-up between them would show.
    n.Prestador.Endereco.CodigoMunicipio = u"5103403"_s;
    auto &v = n.Servico.Valores;
    v.IrrfIndenizacao = d("3.10");
    v.BaseCalculo = d("1389.50");
    v.AliquotaPis = d("0.65");
    // Set to no, which is written as 2, while the flag for COFINS is not set here and is expected
    // as 1. The two neighbouring flags thus have different values in the text.
    v.RetidoPis = TnfseSimNao::snNao;
    // The amounts of COFINS, IR, CSLL and CPP follow from 1500.00 and the rates beside them, for
    // example 3 per cent for 45.00 and 1.5 per cent for 22.50. INSS does not follow this pattern,
    // so do not derive it when changing the services' value.
    v.ValorCofins = d("45.00");
    v.AliquotaCofins = d("3");
    v.ValorInss = d("16.50");
    v.AliquotaInss = d("11");
    v.ValorIr = d("22.50");
    v.AliquotaIr = d("1.5");
    v.RetidoIr = TnfseSimNao::snNao;
    v.ValorCsll = d("15.00");
    v.AliquotaCsll = d("1");
    v.ValorCpp = d("30.00");
    v.AliquotaCpp = d("2");
    v.OutrasRetencoes = d("1.25");
    v.ValorTotalTributos = d("201.75");
    v.ValorTaxaTurismo = d("4.40");
    v.QtdeDiaria = d("2");
    v.DescontoCondicionado = d("2.50");
    n.Servico.ResponsavelRetencao = TnfseResponsavelRetencao::rtTomador;
    // Written and compared from version 2.03 on; for 2.01 and 2.02 the writer's keys switch the
    // element off and the comparison leaves it out.
    n.Servico.CodigoNBS = u"115022000"_s;
    n.Servico.CodigoPais = 1058;
    n.Servico.NumeroProcesso = u"PROC-2026-15"_s;
    n.Servico.InfAdicional = u"Contrato 88"_s;
    n.Tomador.IdentificacaoTomador.InscricaoMunicipal = u"99887"_s;
    n.Tomador.IdentificacaoTomador.InscricaoEstadual = u"132465798"_s;
    n.Tomador.Endereco.TipoLogradouro = u"Rua"_s;
    n.Tomador.Endereco.Complemento = u"Sala 2"_s;
    n.Tomador.Contato.DDD = u"11"_s;
    n.Tomador.Contato.TipoTelefone = u"CO"_s;
    n.Tomador.AtualizaTomador = TnfseSimNao::snNao;
    n.Tomador.TomadorExterior = TnfseSimNao::snNao;
    n.Intermediario.RazaoSocial = u"Agencia Ponte Ltda"_s;
    n.Intermediario.Identificacao.CpfCnpj = u"04252011000110"_s;
    n.Intermediario.Identificacao.InscricaoMunicipal = u"55443"_s;
    n.Intermediario.CodigoMunicipio = u"3550308"_s;
    n.ConstrucaoCivil.CodigoObra = u"OBRA-77"_s;
    n.ConstrucaoCivil.Art = u"ART-99"_s;
    return n;
}

// A taker abroad: a tax number of its country instead of a CPF or CNPJ.
TNFSe notaCompletaAoExterior()
{
    TNFSe n = notaCompleta();
    // The document has to be removed, not just joined by the foreign number: the Nif takes its
    // place. The registrations and the postal code go as well, as they belong to an address in the
    // country.
    n.Tomador.IdentificacaoTomador.CpfCnpj.clear();
    n.Tomador.IdentificacaoTomador.InscricaoMunicipal.clear();
    n.Tomador.IdentificacaoTomador.InscricaoEstadual.clear();
    n.Tomador.IdentificacaoTomador.Nif = u"AR-30-71234567"_s;
    n.Tomador.Endereco.CodigoMunicipio = u"9999999"_s;
    n.Tomador.Endereco.UF = u"EX"_s;
    // The country is what leads the writer to treat the taker as foreign: the address group test
    // replaces this value by 1058 or 0, changes nothing else, and expects the ordinary address.
    n.Tomador.Endereco.CodigoPais = 32;
    n.Tomador.Endereco.CEP.clear();
    return n;
}

// The RPS of the test city's writer with a city's writer keys over it, and
// its alerts.
QString rpsComChaves(Cidade &c, const TNFSe &n, const QHash<QString, QString> &chaves, QStringList *alertas = nullptr)
{
    // The writer gets a copy, so the caller's note stays as it was for the later comparison. The
    // copy is declared before the writer and therefore outlives it.
    TNFSe copia = n;
    const auto w = c.provedor->CriarEscritor(copia);
    // Gives null if the provider made a writer of another type. The function then returns an empty
    // text instead of failing by itself, so the caller has to check for an empty result or compare
    // the content.
    auto *escritor = dynamic_cast<TNFSeW_ABRASFv2 *>(w.get());
    if (!escritor)
        return {};
    // The keys must be applied before GerarXml, as they decide which elements are written and
    // where. The alerts are fetched after it, and only if it succeeded; on failure the caller's
    // list is left as it was.
    escritor->AplicarDeltas(chaves);
    if (!escritor->GerarXml())
        return {};
    if (alertas)
        *alertas = escritor->ListaDeAlertas();
    return escritor->Document().Xml();
}

// What a city on the generic schema of each version sets: no NBS code
// before 2.03, and from 2.03 the description and the city after it, where
// that schema puts them.
QHash<QString, QString> chavesDoSchemaGenerico(TVersaoNFSe v)
{
    // The value -1 turns an element off and 1 turns it on. A name with the endings _1 and _2 has
    // two possible places: from 2.03 the first place of the description and the city is closed and
    // the second opened, which moves both elements behind the NBS code instead of writing them
    // twice.
    if (v != TVersaoNFSe::ve203 && v != TVersaoNFSe::ve204)
        return {{u"NrOcorrCodigoNBS"_s, u"-1"_s}};
    // 2.04 gives a taker abroad its own address group by itself.
    return {{u"NrOcorrDiscriminacao_1"_s, u"-1"_s}, {u"NrOcorrDiscriminacao_2"_s, u"1"_s},
            {u"NrOcorrCodigoMunic_1"_s, u"-1"_s}, {u"NrOcorrCodigoMunic_2"_s, u"1"_s}};
}

// Every field the declaration carries, as read back beside the note.
std::vector<vx::nfse::test::CampoLido> camposDe(const TNFSe &lida, const TNFSe &o)
{
    // The table holds texts, so amounts, codes and dates are all turned into strings by the same
    // rule on both sides. A failure then names the field and shows two readable values.
    const auto dec = [](const Decimal &v) { return v.toPlainString(); };
    const auto cod = [](auto e) { return QString::number(int(e)); };
    const auto &l = lida.Servico.Valores, &e = o.Servico.Valores;
    // The name in a row is also a key: the version test skips rows by it, so renaming one means
    // changing that test too. Dates are compared by day, and postal code and telephone against the
    // digits of the original, because the text holds them without punctuation.
    return {
        {"numero", lida.IdentificacaoRps.Numero, o.IdentificacaoRps.Numero},
        {"serie", lida.IdentificacaoRps.Serie, o.IdentificacaoRps.Serie},
        {"tipo", cod(lida.IdentificacaoRps.Tipo), cod(o.IdentificacaoRps.Tipo)},
        {"emissao", lida.DataEmissaoRps.date().toString(Qt::ISODate), o.DataEmissaoRps.date().toString(Qt::ISODate)},
        {"status", cod(lida.StatusRps), cod(o.StatusRps)},
        {"substituido", lida.RpsSubstituido.Numero, o.RpsSubstituido.Numero},
        {"serie substituida", lida.RpsSubstituido.Serie, o.RpsSubstituido.Serie},
        {"competencia", lida.Competencia.date().toString(Qt::ISODate), o.Competencia.date().toString(Qt::ISODate)},
        {"servicos", dec(l.ValorServicos), dec(e.ValorServicos)},
        {"deducoes", dec(l.ValorDeducoes), dec(e.ValorDeducoes)},
        {"pis", dec(l.ValorPis), dec(e.ValorPis)},
        {"cofins", dec(l.ValorCofins), dec(e.ValorCofins)},
        {"inss", dec(l.ValorInss), dec(e.ValorInss)},
        {"ir", dec(l.ValorIr), dec(e.ValorIr)},
        {"csll", dec(l.ValorCsll), dec(e.ValorCsll)},
        {"outras retencoes", dec(l.OutrasRetencoes), dec(e.OutrasRetencoes)},
        {"iss", dec(l.ValorIss), dec(e.ValorIss)},
        {"aliquota", dec(l.Aliquota), dec(e.Aliquota)},
        {"desconto incondicionado", dec(l.DescontoIncondicionado), dec(e.DescontoIncondicionado)},
        {"desconto condicionado", dec(l.DescontoCondicionado), dec(e.DescontoCondicionado)},
        {"iss retido", cod(l.IssRetido), cod(e.IssRetido)},
        {"responsavel", cod(lida.Servico.ResponsavelRetencao), cod(o.Servico.ResponsavelRetencao)},
        {"item", lida.Servico.ItemListaServico, o.Servico.ItemListaServico},
        {"cnae", lida.Servico.CodigoCnae, o.Servico.CodigoCnae},
        {"tributacao", lida.Servico.CodigoTributacaoMunicipio, o.Servico.CodigoTributacaoMunicipio},
        {"nbs", lida.Servico.CodigoNBS, o.Servico.CodigoNBS},
        {"discriminacao", lida.Servico.Discriminacao, o.Servico.Discriminacao},
        {"municipio", lida.Servico.CodigoMunicipio, o.Servico.CodigoMunicipio},
        {"pais", QString::number(lida.Servico.CodigoPais), QString::number(o.Servico.CodigoPais)},
        {"exigibilidade", cod(lida.Servico.ExigibilidadeISS), cod(o.Servico.ExigibilidadeISS)},
        {"incidencia", QString::number(lida.Servico.MunicipioIncidencia), QString::number(o.Servico.MunicipioIncidencia)},
        {"processo", lida.Servico.NumeroProcesso, o.Servico.NumeroProcesso},
        {"prestador", lida.Prestador.IdentificacaoPrestador.CpfCnpj, o.Prestador.IdentificacaoPrestador.CpfCnpj},
        {"im prestador", lida.Prestador.IdentificacaoPrestador.InscricaoMunicipal, o.Prestador.IdentificacaoPrestador.InscricaoMunicipal},
        {"tomador", lida.Tomador.IdentificacaoTomador.CpfCnpj, o.Tomador.IdentificacaoTomador.CpfCnpj},
        {"im tomador", lida.Tomador.IdentificacaoTomador.InscricaoMunicipal, o.Tomador.IdentificacaoTomador.InscricaoMunicipal},
        {"razao", lida.Tomador.RazaoSocial, o.Tomador.RazaoSocial},
        {"endereco", lida.Tomador.Endereco.Endereco, o.Tomador.Endereco.Endereco},
        {"numero endereco", lida.Tomador.Endereco.Numero, o.Tomador.Endereco.Numero},
        {"complemento", lida.Tomador.Endereco.Complemento, o.Tomador.Endereco.Complemento},
        {"bairro", lida.Tomador.Endereco.Bairro, o.Tomador.Endereco.Bairro},
        {"cidade tomador", lida.Tomador.Endereco.CodigoMunicipio, o.Tomador.Endereco.CodigoMunicipio},
        {"uf", lida.Tomador.Endereco.UF, o.Tomador.Endereco.UF},
        {"cep", lida.Tomador.Endereco.CEP, vx::TextFold::digitsOnly(o.Tomador.Endereco.CEP)},
        {"telefone", lida.Tomador.Contato.Telefone, vx::TextFold::digitsOnly(o.Tomador.Contato.Telefone)},
        {"email", lida.Tomador.Contato.Email, o.Tomador.Contato.Email},
        {"intermediario", lida.Intermediario.Identificacao.CpfCnpj, o.Intermediario.Identificacao.CpfCnpj},
        {"im intermediario", lida.Intermediario.Identificacao.InscricaoMunicipal, o.Intermediario.Identificacao.InscricaoMunicipal},
        {"razao intermediario", lida.Intermediario.RazaoSocial, o.Intermediario.RazaoSocial},
        {"obra", lida.ConstrucaoCivil.CodigoObra, o.ConstrucaoCivil.CodigoObra},
        {"art", lida.ConstrucaoCivil.Art, o.ConstrucaoCivil.Art},
        {"regime", cod(lida.RegimeEspecialTributacao), cod(o.RegimeEspecialTributacao)},
        {"optante", cod(lida.OptanteSimplesNacional), cod(o.OptanteSimplesNacional)},
        {"incentivo", cod(lida.IncentivadorCultural), cod(o.IncentivadorCultural)},
    };
}

// What a city's writer turns on beyond the generic layout: every element
// of its own, each in its first place.
QHash<QString, QString> todosOsElementosDasCidades()
{
    // The elements are switched on by the number of times they may occur, 1 for each. Names with
    // the ending _2 open a second place as well: the taker's state registration then stands both
    // in the identification and after the contact, and the other information in the declaration
    // and in the service.
    QHash<QString, QString> d;
    for (const char *s :
         {"NrOcorrID", "NrOcorrNaturezaOperacao", "NrOcorrOutrasInformacoes", "NrOcorrOutrasInformacoes_2", "NrOcorrIdCidade",
          "NrOcorrPercCargaTrib", "NrOcorrValorCargaTrib", "NrOcorrPercCargaTribMun", "NrOcorrValorCargaTribMun",
          "NrOcorrPercCargaTribEst", "NrOcorrValorCargaTribEst", "NrOcorrTipoNota", "NrOcorrSiglaUF", "NrOcorrEspDoc",
          "NrOcorrSerieTal", "NrOcorrFormaPag", "NrOcorrNumParcelas", "NrOcorrDataPagamento", "NrOcorrInfAdicional",
          "NrOcorrBaseCalcCRS", "NrOcorrIrrfInd", "NrOcorrAliquotaPis", "NrOcorrRetidoPis", "NrOcorrAliquotaCofins",
          "NrOcorrRetidoCofins", "NrOcorrAliquotaInss", "NrOcorrRetidoInss", "NrOcorrAliquotaIr", "NrOcorrRetidoIr",
          "NrOcorrAliquotaCsll", "NrOcorrRetidoCsll", "NrOcorrAliquotaCpp", "NrOcorrRetidoCpp", "NrOcorrValorCpp",
          "NrOcorrValorTTS", "NrOcorrQuantDiarias", "NrOcorrTipoLogradouro", "NrOcorrLogradouro", "NrOcorrDDD",
          "NrOcorrTipoTelefone", "NrOcorrInscEstTomador_1", "NrOcorrInscEstTomador_2", "NrOcorrAtualizaTomador",
          "NrOcorrTomadorExterior", "NrOcorrToken", "NrOcorrRazaoSocialPrest", "NrOcorrProducao",
          "NrOcorrInformacoesComplemetares", "NrOcorrValTotTrib"})
        d.insert(QString::fromLatin1(s), u"1"_s);
    // The values of the elements do not come from here. They are taken from the note and the
    // settings, so a field left empty there could still be missing from the text although its key
    // is on.
    return d;
}

} // namespace

TEST(ABRASFv2, EachVersionWritesEveryElementOfTheLayoutValidAndReadsItBack)
{
    // A taker abroad has a tax number of its country from 2.03; the 2.03
    // schema has no state for it, the 2.04 one an address group of its own.
    struct Caso
    {
        const char *nome;
        // A function rather than a note, so each round builds a fresh one and the table stays
        // short.
        TNFSe (*nota)();
        TVersaoNFSe versao;
        // False for the foreign taker under 2.03: the text is still written and read back field by
        // field, only the schema check is left out, as that schema has no place for the state sent
        // here.
        bool valida;
    } casos[] = {
        {"tomador no país", notaCompleta, TVersaoNFSe::ve201, true},
        {"tomador no país", notaCompleta, TVersaoNFSe::ve202, true},
        {"tomador no país", notaCompleta, TVersaoNFSe::ve203, true},
        {"tomador no país", notaCompleta, TVersaoNFSe::ve204, true},
        {"tomador no exterior", notaCompletaAoExterior, TVersaoNFSe::ve203, false},
        {"tomador no exterior", notaCompletaAoExterior, TVersaoNFSe::ve204, true},
    };
    for (const Caso &k : casos) {
            const TVersaoNFSe v = k.versao;
            SCOPED_TRACE(Cidade::versaoDados(v).toStdString() + " " + k.nome);
            Cidade c(v);
            const TNFSe original = k.nota();
            QStringList alertas;
            const QString rps = rpsComChaves(c, original, chavesDoSchemaGenerico(v), &alertas);
            EXPECT_TRUE(alertas.isEmpty()) << alertas.join(u'\n').toStdString();
            // The schema takes an RPS inside its batch.
            const QByteArray lote = c.provedor->GerarLoteRps(u"77"_s, {rps}).toUtf8();
            // The index is part of the name because 2.03 and 2.04 occur twice in the table, once
            // with each taker; the version alone would let the second file replace the first.
            vx::test::writeArtifact(u"nfse"_s, u"abrasf2-lote-completo-"_s + Cidade::versaoDados(v) + u"-"_s
                                                   + QString::number(int(&k - casos)) + u".xml"_s, lote);
            if (k.valida)
                EXPECT_EQ(vx::test::ValidarComXmllint(lote, schemaDe(v)).toStdString(), std::string()) << rps.toStdString();
            // Marks the versions that have the NBS code, the intermediary's city and the taker's
            // foreign number. The expectations below depend on it instead of repeating the
            // versions.
            const bool desde203 = v == TVersaoNFSe::ve203 || v == TVersaoNFSe::ve204;
            const QString inf = u"Rps/InfDeclaracaoPrestacaoServico"_s;
            const QString tomador = inf + (v == TVersaoNFSe::ve204 ? u"/TomadorServico"_s : u"/Tomador"_s);
            EXPECT_EQ(vx::nfse::test::filhosDoCaminho(rps, inf + u"/ConstrucaoCivil"_s), (QStringList{u"CodigoObra"_s, u"Art"_s}));
            // The city is set in the note for each version, so its absence before 2.03 is the
            // writer's decision. The reading further down accordingly expects an empty city there.
            EXPECT_EQ(vx::nfse::test::filhosDoCaminho(rps, inf + u"/Intermediario"_s).contains(u"CodigoMunicipio"_s), desde203);
            const bool exterior = !original.Tomador.IdentificacaoTomador.Nif.isEmpty();
            EXPECT_EQ(vx::nfse::test::filhosDoCaminho(rps, tomador).contains(u"NifTomador"_s), exterior && desde203) << rps.toStdString();

            const TNFSe lida = c.ler(rps);
            // A foreign address group holds the address as one text.
            const bool grupoExterior = exterior && v == TVersaoNFSe::ve204;
            // Holds string views, so the names are compared by their characters and not by their
            // addresses. They must be spelled as in camposDe. State and postal code are not listed
            // and stay compared even for the joined address.
            const std::set<std::string_view> doEndereco{"endereco", "numero endereco", "complemento", "bairro", "cidade tomador"};
            // Two kinds of rows are left out: the NBS code before 2.03, where it is not written,
            // and the parts of the address where they were joined into one text. Each other row
            // has to match.
            for (const auto &campo : camposDe(lida, original))
                if ((std::string_view(campo.nome) != "nbs" || desde203) && !(grupoExterior && doEndereco.contains(campo.nome)))
                    EXPECT_EQ(campo.lido, campo.esperado) << campo.nome;
            if (grupoExterior) {
                // Street, number, complement and district, joined by a comma and a blank. The
                // reader does not split them again, so the whole text is expected in the street
                // field.
                EXPECT_EQ(lida.Tomador.Endereco.Endereco, u"Rua das Flores, 100, Sala 2, Centro"_s);
                EXPECT_EQ(lida.Tomador.Endereco.CodigoPais, 32);
            }
            EXPECT_EQ(lida.Intermediario.CodigoMunicipio, desde203 ? original.Intermediario.CodigoMunicipio : QString());
            EXPECT_EQ(lida.Tomador.IdentificacaoTomador.Nif,
                      exterior && desde203 ? original.Tomador.IdentificacaoTomador.Nif : QString());
        }
}

// The foreign taker's address group is the version's: always in 2.04,
// never before 2.03 (those schemas have no such group), and in 2.03 only
// where the city's writer turns it on. A taker whose country was never
// filled is at home, whatever the version.
TEST(ABRASFv2, TheVersionDecidesWhetherATakerAbroadHasItsOwnAddressGroup)
{
    struct Caso
    {
        const char *nome;
        TVersaoNFSe versao;
        // Null and "0" are different cases: without the key the version decides alone, while "0"
        // is a city that tries to switch the group off. Under 2.04 neither has an effect; under
        // 2.03 the group needs a "1".
        const char *chave; // GerarEnderecoExterior as the city's writer sets it; null: not set
        int pais;
        bool grupoExterior;
    } casos[] = {
        {"2.01 ligado pela cidade", TVersaoNFSe::ve201, "1", 32, false},
        {"2.02 ligado pela cidade", TVersaoNFSe::ve202, "1", 32, false},
        {"2.03 sem a chave", TVersaoNFSe::ve203, nullptr, 32, false},
        {"2.03 ligado pela cidade", TVersaoNFSe::ve203, "1", 32, true},
        {"2.04 sem a chave", TVersaoNFSe::ve204, nullptr, 32, true},
        {"2.04 desligado pela cidade", TVersaoNFSe::ve204, "0", 32, true},
        {"2.04 Brasil", TVersaoNFSe::ve204, nullptr, 1058, false},
        {"2.04 sem país", TVersaoNFSe::ve204, nullptr, 0, false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c(k.versao);
        TNFSe n = notaCompletaAoExterior();
        // Overwrites the country of the foreign note. For 1058 and for 0 the taker still has no
        // document and a foreign number, and yet the ordinary address is expected: the country
        // decides, not the kind of document.
        n.Tomador.Endereco.CodigoPais = k.pais;
        QHash<QString, QString> chaves = chavesDoSchemaGenerico(k.versao);
        if (k.chave)
            chaves.insert(u"GerarEnderecoExterior"_s, QString::fromLatin1(k.chave));
        const QString rps = rpsComChaves(c, n, chaves);
        // The helper returns an empty text when the writer could not be made or failed. That text
        // has no children at all, and the checks that a group is absent would pass on it for the
        // wrong reason.
        ASSERT_FALSE(rps.isEmpty());
        const QString tomador = u"Rps/InfDeclaracaoPrestacaoServico/"_s
                                + (k.versao == TVersaoNFSe::ve204 ? u"TomadorServico"_s : u"Tomador"_s);
        const QStringList filhos = vx::nfse::test::filhosDoCaminho(rps, tomador);
        // Taken with the next check, this demands exactly one of the two address groups: a taker
        // with both, or with neither, fails.
        EXPECT_EQ(filhos.contains(u"EnderecoExterior"_s), k.grupoExterior) << rps.toStdString();
        EXPECT_EQ(filhos.contains(u"Endereco"_s), !k.grupoExterior) << rps.toStdString();
        if (k.grupoExterior) {
            EXPECT_EQ(vx::nfse::test::filhosDoCaminho(rps, tomador + u"/EnderecoExterior"_s),
                      (QStringList{u"CodigoPais"_s, u"EnderecoCompletoExterior"_s}));
        }
        // The group as it goes out is what the published 2.04 schema takes.
        if (k.versao == TVersaoNFSe::ve204 && k.grupoExterior) {
            EXPECT_EQ(vx::test::ValidarComXmllint(c.provedor->GerarLoteRps(u"78"_s, {rps}).toUtf8(), schemaDe(k.versao))
                          .toStdString(),
                      std::string())
                << rps.toStdString();
        }
    }
}

// Switches on all the cities' extra elements at once and checks the result in three ways: the
// order of the children in each group, the wording of single values, and the fields after reading
// back. The schema is not consulted, since the published one does not know these elements.
TEST(ABRASFv2, ACitysElementsGoInTheirPlacesAndReadBack)
{
    Cidade c(TVersaoNFSe::ve203);
    const TNFSe original = notaCompleta();
    TNFSe copia = original;
    // The Token element gets its value from the issuer's settings, not from the note, so it has to
    // be set before the text is written.
    c.cfg.Geral().Emitente.setWSChaveAutoriz(u"TOKEN-123"_s);
    // Here the writer is handled directly and not through rpsComChaves, so a wrong type or a
    // failed writing stops the test at the step concerned.
    const auto w = c.provedor->CriarEscritor(copia);
    auto *escritor = dynamic_cast<TNFSeW_ABRASFv2 *>(w.get());
    ASSERT_NE(escritor, nullptr);
    escritor->AplicarDeltas(todosOsElementosDasCidades());
    ASSERT_TRUE(escritor->GerarXml());
    // The element Id inside the declaration reads Dec_1024A1, from the RPS number 1024 and the
    // series A1. BaseCalculoCRS takes the note's tax base, 1389.50, and rates are written with
    // four decimals, so 0.65 becomes 0.6500.
    const QString rps = escritor->Document().Xml();
    vx::test::writeArtifact(u"nfse"_s, u"abrasf2-rps-todos-os-elementos.xml"_s, rps.toUtf8());

    // Each group's children in the layout's order.
    const QString inf = u"Rps/InfDeclaracaoPrestacaoServico"_s;
    // The lists are complete and ordered, so a new element in the writer has to be added at its
    // place here. In the list of the declaration the Rps child is the inner one, which identifies
    // the RPS.
    const struct
    {
        QString caminho;
        QStringList filhos;
    } grupos[] = {
        {inf,
         {u"Id"_s, u"Rps"_s, u"Competencia"_s, u"Servico"_s, u"Prestador"_s, u"Tomador"_s, u"Intermediario"_s,
          u"ConstrucaoCivil"_s, u"RegimeEspecialTributacao"_s, u"NaturezaOperacao"_s, u"OptanteSimplesNacional"_s,
          u"IncentivoFiscal"_s, u"PercentualCargaTributaria"_s, u"ValorCargaTributaria"_s,
          u"PercentualCargaTributariaMunicipal"_s, u"ValorCargaTributariaMunicipal"_s,
          u"PercentualCargaTributariaEstadual"_s, u"ValorCargaTributariaEstadual"_s, u"OutrasInformacoes"_s,
          u"InformacoesComplementares"_s, u"TipoNota"_s, u"SiglaUF"_s, u"IdCidade"_s, u"EspecieDocumento"_s,
          u"SerieTalonario"_s, u"FormaPagamento"_s, u"NumeroParcelas"_s, u"Producao"_s, u"DataPagamento"_s}},
        {inf + u"/Servico/Valores"_s,
         {u"BaseCalculoCRS"_s, u"IrrfIndenizacao"_s, u"ValorServicos"_s, u"ValorDeducoes"_s, u"AliquotaPis"_s,
          u"RetidoPis"_s, u"ValorPis"_s, u"AliquotaCofins"_s, u"RetidoCofins"_s, u"ValorCofins"_s, u"AliquotaInss"_s,
          u"RetidoInss"_s, u"ValorInss"_s, u"AliquotaIr"_s, u"RetidoIr"_s, u"ValorIr"_s, u"AliquotaCsll"_s,
          u"RetidoCsll"_s, u"ValorCsll"_s, u"AliquotaCpp"_s, u"RetidoCpp"_s, u"ValorCpp"_s, u"OutrasRetencoes"_s,
          u"ValTotTributos"_s, u"ValorIss"_s, u"ValorTTS"_s, u"QuantDiarias"_s, u"Aliquota"_s,
          u"DescontoIncondicionado"_s, u"DescontoCondicionado"_s}},
        {inf + u"/Servico"_s,
         {u"Valores"_s, u"IssRetido"_s, u"ResponsavelRetencao"_s, u"ItemListaServico"_s, u"CodigoCnae"_s,
          u"CodigoTributacaoMunicipio"_s, u"Discriminacao"_s, u"CodigoMunicipio"_s, u"CodigoNbs"_s, u"CodigoPais"_s,
          u"ExigibilidadeISS"_s, u"OutrasInformacoes"_s, u"MunicipioIncidencia"_s, u"NumeroProcesso"_s,
          u"InfAdicional"_s}},
        {inf + u"/Prestador"_s, {u"CpfCnpj"_s, u"RazaoSocial"_s, u"InscricaoMunicipal"_s, u"Token"_s}},
        {inf + u"/Tomador"_s,
         {u"IdentificacaoTomador"_s, u"RazaoSocial"_s, u"Endereco"_s, u"Contato"_s, u"InscricaoEstadual"_s,
          u"AtualizaTomador"_s, u"TomadorExterior"_s}},
        {inf + u"/Tomador/IdentificacaoTomador"_s, {u"CpfCnpj"_s, u"InscricaoMunicipal"_s, u"InscricaoEstadual"_s}},
        {inf + u"/Tomador/Endereco"_s,
         {u"Endereco"_s, u"TipoLogradouro"_s, u"Logradouro"_s, u"Numero"_s, u"Complemento"_s, u"Bairro"_s,
          u"CodigoMunicipio"_s, u"Uf"_s, u"Cep"_s}},
        {inf + u"/Tomador/Contato"_s, {u"Telefone"_s, u"Ddd"_s, u"TipoTelefone"_s, u"Email"_s}},
        {inf + u"/Intermediario"_s, {u"IdentificacaoIntermediario"_s, u"RazaoSocial"_s, u"CodigoMunicipio"_s}},
        {inf + u"/ConstrucaoCivil"_s, {u"CodigoObra"_s, u"Art"_s}},
    };
    // The text is searched by path, so an element such as OutrasInformacoes or InscricaoEstadual,
    // which stands in two groups, is checked in each of them separately.
    for (const auto &g : grupos)
        EXPECT_EQ(vx::nfse::test::filhosDoCaminho(rps, g.caminho), g.filhos) << g.caminho.toStdString() << "\n" << rps.toStdString();

    // The values as the layout writes them.
    for (const char *trecho :
         {"<Id>Dec_1024A1</Id>", "<NaturezaOperacao>2</NaturezaOperacao>", "<IdCidade>5103403</IdCidade>",
          "<PercentualCargaTributaria>13.45</PercentualCargaTributaria>", "<TipoNota>3</TipoNota>",
          "<DataPagamento>2027-01-10</DataPagamento>", "<BaseCalculoCRS>1389.50</BaseCalculoCRS>",
          "<AliquotaPis>0.6500</AliquotaPis>", "<RetidoPis>2</RetidoPis>", "<RetidoCofins>1</RetidoCofins>",
          "<ValorTTS>4.40</ValorTTS>", "<QuantDiarias>2.00</QuantDiarias>", "<Token>TOKEN-123</Token>",
          "<Logradouro>Rua das Flores</Logradouro>", "<TipoLogradouro>Rua</TipoLogradouro>", "<Ddd>11</Ddd>",
          "<InscricaoEstadual>132465798</InscricaoEstadual></IdentificacaoTomador>",
          "<AtualizaTomador>2</AtualizaTomador><TomadorExterior>2</TomadorExterior>",
          "<OutrasInformacoes>Pedido 4471</OutrasInformacoes><MunicipioIncidencia>",
          "<InfAdicional>Contrato 88</InfAdicional>"})
        EXPECT_TRUE(rps.contains(QString::fromLatin1(trecho))) << trecho << "\n" << rps.toStdString();

    // Read back, the city's elements among the layout's.
    const TNFSe lida = c.ler(rps);
    for (const auto &campo : camposDe(lida, original))
        EXPECT_EQ(campo.lido, campo.esperado) << campo.nome;
    const auto dec = [](const Decimal &v) { return v.toPlainString(); };
    const auto cod = [](auto e) { return QString::number(int(e)); };
    const auto &l = lida.Servico.Valores, &e = original.Servico.Valores;
    // The fields that the generic layout does not carry and camposDe therefore leaves out. The two
    // tables together cover the note as the cities' elements transmit it.
    const vx::nfse::test::CampoLido daCidade[] = {
        {"natureza", cod(lida.NaturezaOperacao), cod(original.NaturezaOperacao)},
        {"outras informacoes", lida.OutrasInformacoes, original.OutrasInformacoes},
        {"informacoes complementares", lida.InformacoesComplementares, original.InformacoesComplementares},
        {"producao", cod(lida.Producao), cod(original.Producao)},
        {"carga", dec(lida.PercentualCargaTributaria), dec(original.PercentualCargaTributaria)},
        {"valor carga", dec(lida.ValorCargaTributaria), dec(original.ValorCargaTributaria)},
        {"carga municipal", dec(lida.PercentualCargaTributariaMunicipal), dec(original.PercentualCargaTributariaMunicipal)},
        {"valor carga municipal", dec(lida.ValorCargaTributariaMunicipal), dec(original.ValorCargaTributariaMunicipal)},
        {"carga estadual", dec(lida.PercentualCargaTributariaEstadual), dec(original.PercentualCargaTributariaEstadual)},
        {"valor carga estadual", dec(lida.ValorCargaTributariaEstadual), dec(original.ValorCargaTributariaEstadual)},
        {"tipo nota", QString::number(lida.TipoNota), QString::number(original.TipoNota)},
        {"sigla uf", lida.SiglaUF, original.SiglaUF},
        {"especie", QString::number(lida.EspecieDocumento), QString::number(original.EspecieDocumento)},
        {"serie talonario", QString::number(lida.SerieTalonario), QString::number(original.SerieTalonario)},
        {"forma pagamento", QString::number(lida.FormaPagamento), QString::number(original.FormaPagamento)},
        {"parcelas", QString::number(lida.NumeroParcelas), QString::number(original.NumeroParcelas)},
        {"pagamento", lida.DataPagamento.date().toString(Qt::ISODate), original.DataPagamento.date().toString(Qt::ISODate)},
        {"razao prestador", lida.Prestador.RazaoSocial, original.Prestador.RazaoSocial},
        {"irrf indenizacao", dec(l.IrrfIndenizacao), dec(e.IrrfIndenizacao)},
        {"aliquota pis", dec(l.AliquotaPis), dec(e.AliquotaPis)},
        {"retido pis", cod(l.RetidoPis), cod(e.RetidoPis)},
        {"aliquota cofins", dec(l.AliquotaCofins), dec(e.AliquotaCofins)},
        {"aliquota inss", dec(l.AliquotaInss), dec(e.AliquotaInss)},
        {"aliquota ir", dec(l.AliquotaIr), dec(e.AliquotaIr)},
        {"retido ir", cod(l.RetidoIr), cod(e.RetidoIr)},
        {"aliquota csll", dec(l.AliquotaCsll), dec(e.AliquotaCsll)},
        {"aliquota cpp", dec(l.AliquotaCpp), dec(e.AliquotaCpp)},
        {"cpp", dec(l.ValorCpp), dec(e.ValorCpp)},
        {"total tributos", dec(l.ValorTotalTributos), dec(e.ValorTotalTributos)},
        {"taxa turismo", dec(l.ValorTaxaTurismo), dec(e.ValorTaxaTurismo)},
        {"diarias", dec(l.QtdeDiaria), dec(e.QtdeDiaria)},
        {"inf adicional", lida.Servico.InfAdicional, original.Servico.InfAdicional},
        {"tipo logradouro", lida.Tomador.Endereco.TipoLogradouro, original.Tomador.Endereco.TipoLogradouro},
        {"ddd", lida.Tomador.Contato.DDD, original.Tomador.Contato.DDD},
        {"tipo telefone", lida.Tomador.Contato.TipoTelefone, original.Tomador.Contato.TipoTelefone},
        {"ie tomador", lida.Tomador.IdentificacaoTomador.InscricaoEstadual, original.Tomador.IdentificacaoTomador.InscricaoEstadual},
        {"atualiza tomador", cod(lida.Tomador.AtualizaTomador), cod(original.Tomador.AtualizaTomador)},
        {"tomador exterior", cod(lida.Tomador.TomadorExterior), cod(original.Tomador.TomadorExterior)},
        {"municipio intermediario", lida.Intermediario.CodigoMunicipio, original.Intermediario.CodigoMunicipio},
    };
    for (const auto &campo : daCidade)
        EXPECT_EQ(campo.lido, campo.esperado) << campo.nome;
    // The provider's city of "IdCidade" does not pass for its address when
    // that is what the city sent; here it fills the address read back.
    EXPECT_EQ(lida.Prestador.Endereco.CodigoMunicipio, original.Prestador.Endereco.CodigoMunicipio);
}

// Either value is enough for the group to be written, and the missing one gives no empty element.
// With neither, the group is left out altogether, since an empty group would say there is a work
// when there is none.
TEST(ABRASFv2, TheWorkGroupGoesWithEitherOfItsValues)
{
    struct Caso
    {
        const char *nome;
        QString obra, art, esperado;
    } casos[] = {
        {"obra e ART", u"OBRA-77"_s, u"ART-99"_s, u"<ConstrucaoCivil><CodigoObra>OBRA-77</CodigoObra><Art>ART-99</Art></ConstrucaoCivil>"_s},
        {"só a obra", u"OBRA-77"_s, QString(), u"<ConstrucaoCivil><CodigoObra>OBRA-77</CodigoObra></ConstrucaoCivil>"_s},
        {"só a ART", QString(), u"ART-99"_s, u"<ConstrucaoCivil><Art>ART-99</Art></ConstrucaoCivil>"_s},
        {"nenhuma", QString(), QString(), QString()},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c(TVersaoNFSe::ve202);
        TNFSe n = nota();
        n.ConstrucaoCivil.CodigoObra = k.obra;
        n.ConstrucaoCivil.Art = k.art;
        const QString rps = c.rps(n);
        // In the case without values not even the name of the group may occur, in an empty tag or
        // otherwise.
        if (k.esperado.isEmpty())
            EXPECT_FALSE(rps.contains(u"ConstrucaoCivil"_s)) << rps.toStdString();
        else
            EXPECT_TRUE(rps.contains(k.esperado)) << rps.toStdString();
        // Reads back what was written, so a missing element has to give an empty field and must
        // not take over the value of its neighbour.
        const TNFSe lida = c.ler(rps);
        EXPECT_EQ(lida.ConstrucaoCivil.CodigoObra, k.obra);
        EXPECT_EQ(lida.ConstrucaoCivil.Art, k.art);
    }
}

// An RPS read back: a cancelled RPS is a cancelled note; a declaration
// without its service item names it by the digits of its municipal tax
// code; a date that is no date stops the reading, while one of year 0 is
// none.
TEST(ABRASFv2, AnRpsReadBackTellsItsSituationItsItemAndRefusesADateThatIsNone)
{
    // The argument item is a whole element or nothing. The municipal tax code 01.07.00 follows it
    // in each text, so there is something to fall back on when the service item is missing.
    const auto rps = [&](const QString &status, const QString &competencia, const QString &item) {
        return u"<Rps xmlns=\""_s + kNs + u"\"><InfDeclaracaoPrestacaoServico Id=\"Dec_15\"><Rps><IdentificacaoRps>"
               u"<Numero>15</Numero><Serie>A1</Serie><Tipo>1</Tipo></IdentificacaoRps><DataEmissao>2026-12-29"
               u"</DataEmissao><Status>"_s + status + u"</Status></Rps><Competencia>"_s + competencia
               + u"</Competencia><Servico><Valores><ValorServicos>100.00</ValorServicos></Valores>"
                 u"<IssRetido>2</IssRetido>"_s + item
               + u"<CodigoTributacaoMunicipio>01.07.00</CodigoTributacaoMunicipio><Discriminacao>Suporte"
                 u"</Discriminacao><CodigoMunicipio>3550308</CodigoMunicipio><ExigibilidadeISS>1</ExigibilidadeISS>"
                 u"</Servico><Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj></Prestador>"
                 u"</InfDeclaracaoPrestacaoServico></Rps>"_s;
    };
    {
        // Status 2 without a service item. The situation of the note follows from the status of
        // the RPS, and the item becomes 010700, the digits of the tax code without its points.
        Cidade c;
        TtpXML tipo = TtpXML::txmlNFSe;
        const TNFSe lida = c.ler(rps(u"2"_s, u"2026-12-01"_s, {}), &tipo);
        EXPECT_EQ(tipo, TtpXML::txmlRPS);
        EXPECT_EQ(lida.StatusRps, TStatusRPS::srCancelado);
        EXPECT_EQ(lida.SituacaoNfse, TStatusNFSe::snCancelado);
        EXPECT_EQ(lida.Servico.ItemListaServico, u"010700"_s);
        EXPECT_EQ(lida.Competencia, QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
    }
    {
        Cidade c;
        // With its own item the declaration keeps 01.07 as written, and the tax code is not
        // consulted. The competence made of zeros is read as no date and raises no error.
        const TNFSe lida = c.ler(rps(u"1"_s, u"0000-00-00"_s, u"<ItemListaServico>01.07</ItemListaServico>"_s));
        EXPECT_EQ(lida.SituacaoNfse, TStatusNFSe::snNormal);
        EXPECT_EQ(lida.Servico.ItemListaServico, u"01.07"_s);
        EXPECT_FALSE(lida.Competencia.isValid());
    }
    {
        Cidade c;
        TNFSe n;
        TtpXML t = TtpXML::txmlRPS;
        QString tratado;
        // The 30th of February has the form of a date and is none, so the reading ends with an
        // exception instead of a note with an empty competence. LerXML is called on the provider
        // itself here; the note, the type and the treated text are passed in as variables.
        EXPECT_THROW(c.provedor->LerXML(rps(u"1"_s, u"2023-02-30"_s, {}), n, t, tratado), vx::Error);
    }
}

// After reading, the note's derived amounts are worked out from what was declared and, if present,
// from the city's net value. The cases fix when the city's figure is kept and when the calculated
// one takes its place.
TEST(ABRASFv2, AReadNoteWorksOutItsRetentionsNetValueTotalAndHowItsIssIsCollected)
{
    // The RPS's values; with a net value of the city the same declaration
    // comes inside the NFS-e that tells it.
    const auto ler = [](const QString &issRetido, const QString &valores, const QString &liquidoDaNota) {
        // Carries the values and the retention flag given by the case. ISS 5.00 occurs in each
        // case, so the flag alone decides whether it counts as retained.
        const QString declaracao =
            u"<InfDeclaracaoPrestacaoServico Id=\"Dec_15\"><Rps><IdentificacaoRps><Numero>15</Numero>"
            u"<Serie>A1</Serie><Tipo>1</Tipo></IdentificacaoRps><DataEmissao>2026-12-29</DataEmissao>"
            u"<Status>1</Status></Rps><Competencia>2026-12-01</Competencia><Servico><Valores>"_s
            + valores + u"</Valores><IssRetido>"_s + issRetido
            + u"</IssRetido><ItemListaServico>01.07</ItemListaServico><Discriminacao>Suporte</Discriminacao>"
              u"<CodigoMunicipio>3550308</CodigoMunicipio><ExigibilidadeISS>1</ExigibilidadeISS></Servico>"
              u"<Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj></Prestador>"
              u"</InfDeclaracaoPrestacaoServico>"_s;
        Cidade c;
        // Without a net value the declaration is read as a bare RPS; with one it is placed inside
        // an issued note, because ValorLiquidoNfse is an element of the note and not of the
        // declaration.
        if (liquidoDaNota.isEmpty())
            return c.ler(u"<Rps xmlns=\""_s + kNs + u"\">"_s + declaracao + u"</Rps>"_s);
        return c.ler(u"<CompNfse xmlns=\""_s + kNs + u"\"><Nfse><InfNfse Id=\"nfse15\"><Numero>15</Numero>"
                                                    u"<ValoresNfse><ValorLiquidoNfse>"_s
                     + liquidoDaNota + u"</ValorLiquidoNfse></ValoresNfse><DeclaracaoPrestacaoServico>"_s + declaracao
                     + u"</DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>"_s);
    };
    // Add up to the expected 8.50: 1.65 + 3.00 + 1.00 + 1.50 + 1.00 + 0.35. The amount for CPP is
    // part of the sum, so leaving it out would give 8.15.
    const QString federais = u"<ValorPis>1.65</ValorPis><ValorCofins>3.00</ValorCofins><ValorInss>1.00</ValorInss>"
                             u"<ValorIr>1.50</ValorIr><ValorCsll>1.00</ValorCsll><ValorCpp>0.35</ValorCpp>"_s;
    struct Caso
    {
        const char *nome;
        // An empty net value means that the city told none, which also chooses the kind of
        // document that is read.
        QString issRetido, valores, liquidoDaNota;
        const char *issRetidoLido, *federaisLidas, *liquido, *total, *recolhimento;
    };
    const Caso casos[] = {
        // 100 - 8.50 federal - 2 other - 5 retained ISS - 3 - 1 discounts;
        // the total adds the tourist tax back to what the discounts leave.
        {"ISS retido, sem líquido da cidade", u"1"_s,
         u"<ValorServicos>100.00</ValorServicos>"_s + federais
             + u"<OutrasRetencoes>2.00</OutrasRetencoes><ValorIss>5.00</ValorIss><ValorTTS>4.00</ValorTTS>"
               u"<DescontoIncondicionado>3.00</DescontoIncondicionado><DescontoCondicionado>1.00</DescontoCondicionado>"_s,
         {}, "5.00", "8.50", "80.50", "100.00", "1 - Sim"},
        {"ISS do prestador, líquido menor da cidade fica", u"2"_s,
         u"<ValorServicos>100.00</ValorServicos><ValorIss>5.00</ValorIss>"_s, u"80.00"_s, "0", "0", "80.00",
         "100.00", "2 - Nao"},
        {"líquido maior da cidade é refeito", u"2"_s, u"<ValorServicos>100.00</ValorServicos><ValorIss>5.00</ValorIss>"_s,
         u"100.00"_s, "0", "0", "100.00", "100.00", "2 - Nao"},
        {"retido com líquido maior da cidade", u"1"_s,
         u"<ValorServicos>100.00</ValorServicos><ValorIss>5.00</ValorIss>"_s, u"100.00"_s, "5.00", "0", "95.00",
         "100.00", "1 - Sim"},
    };
    // Against services of 100.00, a net value of 80.00 from the city is lower than the calculated
    // one and stays. A value of 100.00 with 5.00 of ISS retained is too high and becomes 95.00.
    // With nothing retained the calculation gives 100.00 as well. The total stays 100.00 in each
    // of them, as retentions do not lower it.
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        const TNFSe lida = ler(k.issRetido, k.valores, k.liquidoDaNota);
        const TValores &v = lida.Servico.Valores;
        EXPECT_EQ(v.ValorIssRetido, *Decimal::parse(QString::fromLatin1(k.issRetidoLido)));
        // The ISS the declaration names is kept beside the retained one.
        EXPECT_EQ(v.ValorIss, *Decimal::parse(u"5.00"_s));
        EXPECT_EQ(v.RetencoesFederais, *Decimal::parse(QString::fromLatin1(k.federaisLidas)));
        EXPECT_EQ(v.ValorLiquidoNfse, *Decimal::parse(QString::fromLatin1(k.liquido)))
            << v.ValorLiquidoNfse.toPlainString().toStdString();
        EXPECT_EQ(v.ValorTotalNotaFiscal, *Decimal::parse(QString::fromLatin1(k.total)));
        // The text for the collection follows the retention flag: 1 gives the wording with yes, 2
        // the one with no. The expected texts include the code in front, so they are compared
        // whole.
        EXPECT_EQ(lida.TipoRecolhimento, QString::fromUtf8(k.recolhimento));
    }
}

// Each Servico in the list becomes an item, and the note's single service fields, which can hold
// one value, end up with those of the last one. The three services differ in city, enforceability
// and retention, so it shows which of them was taken.
TEST(ABRASFv2, AListOfServicesIsReadAsItemsAndTheNoteTakesTheCodesOfTheLast)
{
    // The value also serves as the tax base, and the tax code is the item with a T in front, so
    // most fields of an item can be traced back to the arguments of its call.
    const auto servico = [](const char *valor, const char *item, const char *descricao, const char *municipio,
                            const char *exigibilidade, const char *retido) {
        return u"<Servico><Valores><ValorServicos>"_s + QString::fromLatin1(valor)
               + u"</ValorServicos><ValorDeducoes>1.00</ValorDeducoes><ValorIss>0.50</ValorIss>"
                 u"<Aliquota>5.0000</Aliquota><BaseCalculo>"_s
               + QString::fromLatin1(valor) + u"</BaseCalculo></Valores><IssRetido>"_s + QString::fromLatin1(retido)
               + u"</IssRetido><ItemListaServico>"_s + QString::fromLatin1(item)
               + u"</ItemListaServico><CodigoCnae>6201501</CodigoCnae><CodigoTributacaoMunicipio>T"_s
               + QString::fromLatin1(item) + u"</CodigoTributacaoMunicipio><Discriminacao>"_s
               + QString::fromUtf8(descricao) + u"</Discriminacao><CodigoMunicipio>"_s + QString::fromLatin1(municipio)
               + u"</CodigoMunicipio><ExigibilidadeISS>"_s + QString::fromLatin1(exigibilidade)
               + u"</ExigibilidadeISS><MunicipioIncidencia>"_s + QString::fromLatin1(municipio)
               + u"</MunicipioIncidencia></Servico>"_s;
    };
    // The order of the three calls matters: the last has the city 3550308, enforceability 1 and
    // retained ISS, and those are the values the note itself must show at the end.
    const QString rps = u"<Rps xmlns=\""_s + kNs
                        + u"\"><InfDeclaracaoPrestacaoServico Id=\"Dec_15\"><Rps><IdentificacaoRps><Numero>15</Numero>"
                          u"<Serie>A1</Serie><Tipo>1</Tipo></IdentificacaoRps><DataEmissao>2026-12-29</DataEmissao>"
                          u"<Status>1</Status></Rps><Competencia>2026-12-01</Competencia><ListaServicos>"_s
                        + servico("10.00", "01.07", "Suporte|remoto", "3304557", "2", "2")
                        + servico("20.50", "01.05", "Licença", "3106200", "3", "2")
                        + servico("30.25", "14.01", "Manutenção", "3550308", "1", "1")
                        + u"</ListaServicos><Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj></Prestador>"
                          u"</InfDeclaracaoPrestacaoServico></Rps>"_s;
    Cidade c;
    // The first description contains the marker, so the line break is shown to be restored in the
    // items too and not only in the note's own texts.
    c.provedor->ConfigGeral().QuebradeLinha = u"|"_s;
    const TNFSe lida = c.ler(rps);
    // The count is asserted before the loop goes through the three items by index.
    ASSERT_EQ(lida.Servico.ItemServico.Count(), 3);
    const struct
    {
        const char *valor, *item, *descricao;
    } esperados[] = {{"10.00", "0107", "Suporte\r\nremoto"}, {"20.50", "0105", "Licença"}, {"30.25", "1401", "Manutenção"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TItemServicoCollectionItem &it = lida.Servico.ItemServico.Items(i);
        const Decimal valor = *Decimal::parse(QString::fromLatin1(esperados[i].valor));
        // The layout's service has a value but no quantity, so the item gets a quantity of 1 and
        // its unit value equals its total.
        EXPECT_EQ(it.Quantidade, *Decimal::parse(u"1"_s));
        EXPECT_EQ(it.ValorUnitario, valor);
        EXPECT_EQ(it.ValorTotal, valor);
        EXPECT_EQ(it.BaseCalculo, valor);
        EXPECT_EQ(it.ValorDeducoes, *Decimal::parse(u"1.00"_s));
        EXPECT_EQ(it.ValorISS, *Decimal::parse(u"0.50"_s));
        EXPECT_EQ(it.Aliquota, *Decimal::parse(u"5"_s));
        // The table gives the item as 0107. A point after the second digit makes it 01.07, and the
        // reader's own normalising then produces the form to compare with, so this check follows
        // that rule instead of fixing its result.
        EXPECT_EQ(it.ItemListaServico, TNFSeRClass::NormatizarItemListaServico(
                                           QString::fromLatin1(esperados[i].item).insert(2, u'.')));
        EXPECT_EQ(it.CodigoCnae, u"6201501"_s);
        EXPECT_EQ(it.Descricao, QString::fromUtf8(esperados[i].descricao));
    }
    // The note's service goes with the last one's codes.
    EXPECT_EQ(lida.Servico.CodigoMunicipio, u"3550308"_s);
    EXPECT_EQ(lida.Servico.MunicipioIncidencia, 3550308);
    // Kept as the city wrote it, with the T and the point: the normalising of service items does
    // not apply to the municipal tax code.
    EXPECT_EQ(lida.Servico.CodigoTributacaoMunicipio, u"T14.01"_s);
    EXPECT_EQ(lida.Servico.ExigibilidadeISS, TnfseExigibilidadeISS::exiExigivel);
    EXPECT_EQ(lida.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
}
