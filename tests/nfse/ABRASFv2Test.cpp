// The ABRASF 2.0x RPS: written from its field table, valid under the schema
// of each version in a batch, signed and verified by xmlsec1, read back into
// the same note, and the alerts of broken field rules.
#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/LeitorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

#include "tests/nfse/NotaABRASFDeTeste.h"
#include "tests/nfse/providers/CidadeDoSistema.h"

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::nfse::test::erros;
using vx::nfse::test::mensagemDe;
using vx::test::MembroDeTesteNFSe;

namespace {

// Serves three ends: the definitions write it as the xmlns of the RPS, the substitution case
// expects it on the message root, and joined as "namespace:Element" it tells the signature checker
// which element carries the Id a signature refers to.
const QString kNs = QStringLiteral("http://www.abrasf.org.br/nfse.xsd");

// A city of the ABRASF 2.0x layout with nothing of its own: the base's
// writer names the 2.04 taker "TomadorServico" by itself.
class ProvedorDeTeste : public TVIVoNFSeProviderABRASFv2
{
public:
    using TVIVoNFSeProviderABRASFv2::TVIVoNFSeProviderABRASFv2;
};

// A provider built by hand, without the component around it. Members are destroyed in reverse
// order, so the provider goes before the settings and the TLS object it was built with. It reads
// the settings live: a test that changes cfg after construction sees the change in the next batch.
struct Cidade
{
    // Declared first, so it is in place before the settings and the TLS object are built and
    // outlives them.
    vx::test::ScopedHome home;
    TConfiguracoesNFSe cfg;
    vx::dfe::TDFeSSL ssl;
    std::unique_ptr<ProvedorDeTeste> provedor;

    // Builds in a fixed order: settings and city code, then the finished definition, then the
    // provider. The definition has to be complete by then, because it is handed over in the
    // constructor call.
    explicit Cidade(TVersaoNFSe versao = TVersaoNFSe::ve204)
    {
        // The tests on this struct only write, sign, batch and read text, so nothing has to answer
        // at this address.
        MembroDeTesteNFSe::PrepararNaCidadeDeTeste(cfg, ssl, u"http://127.0.0.1:9/"_s);
        cfg.Geral().setCodigoMunicipio(9990001);
        // Written after the city code, so the version asked for is the one that stands even if
        // choosing the city puts one of its own here.
        cfg.Geral().Versao = versao;
        // The city's RPS carries the layout's namespace, so its signature holds
        // inside any batch.
        vx::IniFile definicao = vx::IniFile::fromText(MembroDeTesteNFSe::DefinicaoPadrao());
        definicao.setValue(u"XmlRps"_s, u"xmlns"_s, kNs);
        // DocElemento names the root of the RPS and InfElemento the element whose signature the
        // tests verify, so both must match the names the writer produces.
        definicao.setValue(u"XmlRps"_s, u"DocElemento"_s, u"Rps"_s);
        definicao.setValue(u"XmlRps"_s, u"InfElemento"_s, u"InfDeclaracaoPrestacaoServico"_s);
        // Only 2.04 wraps the provider's id in the batch: there "<NumeroLote>77</NumeroLote>" is
        // followed by "<Prestador><CpfCnpj>", while 2.01 to 2.03 go straight to "<CpfCnpj>".
        // Asking for the wrapper in those versions would break the exact text the batch test
        // expects.
        if (versao == TVersaoNFSe::ve204)
            definicao.setValue(u"Geral"_s, u"GerarPrestadorLoteRps"_s, u"1"_s);
        // Linha() is dereferenced without a check, so the city code must already have selected a
        // row of the registry.
        provedor = std::make_unique<ProvedorDeTeste>(*cfg.Geral().Linha(), cfg, ssl, definicao);
        // VersaoDados belongs to the provider, so it can be set only once that exists. The batch
        // test expects this same text in the versao attribute of LoteRps.
        provedor->ConfigWebServices.VersaoDados = versaoDados(versao);
    }
    // Any version other than 2.01, 2.02 and 2.03 falls to "2.04". A new version in the loop below
    // needs its own case here and in schemaDe, or it would be tested under the 2.04 label and
    // schema.
    static QString versaoDados(TVersaoNFSe v)
    {
        switch (v) {
        case TVersaoNFSe::ve201: return u"2.01"_s;
        case TVersaoNFSe::ve202: return u"2.02"_s;
        case TVersaoNFSe::ve203: return u"2.03"_s;
        default: return u"2.04"_s;
        }
    }
    // Pass a list to collect the field-rule alerts of the writing; leave it null when just the
    // text matters.
    QString rps(const TNFSe &n, QStringList *alertas = nullptr)
    {
        return vx::nfse::test::rpsDoProvedor(*provedor, n, alertas);
    }
    // The optional tipo receives which kind of document the reader recognised, an RPS or an issued
    // NFS-e.
    TNFSe ler(const QString &xml, TtpXML *tipo = nullptr) { return vx::nfse::test::lidaPeloProvedor(*provedor, xml, tipo); }
};

// The one valid note the cases start from. It comes back by value, so a case can break a field
// without touching the others.
TNFSe nota()
{
    TNFSe n = vx::nfse::test::notaABRASFDeTeste(u"Suporte ao sistema de caixa da loja"_s);
    // Both issue dates get the same moment, so it makes no difference to the expected text which
    // of them the writer takes.
    n.DataEmissao = n.DataEmissaoRps = QDateTime(QDate(2026, 12, 29), QTime(0, 0));
    n.Competencia = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
    // The read-back test compares this number as literal text, so the two have to change together.
    n.Servico.MunicipioIncidencia = 3550308;
    return n;
}

// The declaration of a written RPS, without the root around it.
QString declaracao(const QString &rps)
{
    // Cuts from the opening tag up to, and without, the root's closing tag. The search text has no
    // ">", so attributes such as Id may follow. The last "</Rps>" is needed because the
    // declaration holds an inner Rps element of its own; the first one would cut it short. With
    // the opening at 60 and the last closing at 1500, 1440 characters are taken.
    const qsizetype inicio = rps.indexOf(u"<InfDeclaracaoPrestacaoServico"_s);
    return rps.mid(inicio, rps.lastIndexOf(u"</Rps>"_s) - inicio);
}

// The file names can't be built from versaoDados: 2.01 and 2.02 have an underscore before the
// number, 2.03 and 2.04 have "v2-03" and "v2-04".
QString schemaDe(TVersaoNFSe v)
{
    // VX_NFSE_SCHEMAS must be defined as a string literal, since it is joined to the next literal
    // while compiling.
    const QString base = QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-2/");
    switch (v) {
    case TVersaoNFSe::ve201: return base + u"2.01/nfse_v2_01.xsd"_s;
    case TVersaoNFSe::ve202: return base + u"2.02/nfse_v2_02.xsd"_s;
    case TVersaoNFSe::ve203: return base + u"2.03/nfse_v2-03.xsd"_s;
    default: return base + u"2.04/nfse_v2-04.xsd"_s;
    }
}

} // namespace

// Takes one note through write, sign, batch, schema check and signature check in each version,
// then changes a value to show that the signature check can fail.
TEST(ABRASFv2, EachVersionsSignedBatchValidatesAndVerifies)
{
    for (TVersaoNFSe v : {TVersaoNFSe::ve201, TVersaoNFSe::ve202, TVersaoNFSe::ve203, TVersaoNFSe::ve204}) {
        const QString rotulo = Cidade::versaoDados(v);
        SCOPED_TRACE(rotulo.toStdString());
        // A new city for each version: the version goes into the definition and the provider at
        // construction and isn't switched afterwards.
        Cidade c(v);
        QStringList alertas;
        const QString rps = c.rps(nota(), &alertas);
        // The base note must break no field rule in any version; otherwise the alert cases further
        // down could pass on an alert that was there from the start.
        EXPECT_TRUE(alertas.isEmpty()) << alertas.join(u'\n').toStdString();
        // The RPS is signed before it enters the batch, so the batch must embed it without
        // altering the signed element.
        const QString assinado = c.provedor->AssinarRps(rps);
        const QByteArray lote = c.provedor->GerarLoteRps(u"77"_s, {assinado}).toUtf8();
        // Saved before the checks, so the batch can be opened when one of them fails.
        vx::test::writeArtifact(u"nfse"_s, u"abrasf2-lote-"_s + rotulo + u".xml"_s, lote);
        // Both checkers return a text with the problem; an empty one means the document passed.
        // Comparing with QString() prints that text on failure.
        EXPECT_EQ(vx::test::ValidarComXmllint(lote, schemaDe(v)), QString());
        // xmlsec1 doesn't know by itself which attribute is an XML Id, so the element that carries
        // it has to be named.
        EXPECT_EQ(vx::test::VerificarComXmlsec1(lote, {kNs + u":InfDeclaracaoPrestacaoServico"_s}), QString());
        // The taker's element changes name in 2.04. The closing ">" matters: "<Tomador" alone
        // would also match "<TomadorServico>".
        EXPECT_TRUE(lote.contains(v == TVersaoNFSe::ve204 ? "<TomadorServico>" : "<Tomador>"));
        // One unbroken string fixes the order as well as the content: batch id built from the
        // number, versao, number, then the provider. For 2.03 it reads versao="2.03", NumeroLote
        // 77 and directly CpfCnpj.
        EXPECT_EQ(lote.contains("<LoteRps Id=\"Lote_77\" versao=\"" + rotulo.toLatin1() + "\"><NumeroLote>77</NumeroLote>"
                                + QByteArray(v == TVersaoNFSe::ve204 ? "<Prestador>" : "") + "<CpfCnpj>"),
                  true)
            << lote.toStdString();

        // A changed value no longer matches its signature.
        QByteArray alterado = lote;
        alterado.replace("<ValorServicos>1500.00</ValorServicos>", "<ValorServicos>1600.00</ValorServicos>");
        // Proves that the replacement found its text. If the writer formatted the value in another
        // way, the batch would stay intact and the next check would fail for a misleading reason.
        ASSERT_NE(alterado, lote);
        // Here the result must not be empty: the digest was taken over 1500.00 and the declaration
        // now says 1600.00.
        EXPECT_NE(vx::test::VerificarComXmlsec1(alterado, {kNs + u":InfDeclaracaoPrestacaoServico"_s}), QString());
    }
}

TEST(ABRASFv2, TheRpsReadsBackIntoTheSameNoteAndWritesTheSameText)
{
    Cidade c;
    const TNFSe original = nota();
    const QString primeiro = c.rps(original);
    vx::test::writeArtifact(u"nfse"_s, u"abrasf2-rps.xml"_s, primeiro.toUtf8());
    // Starts as the wrong answer, so the check below passes only if the reader really sets it.
    TtpXML tipo = TtpXML::txmlNFSe;
    TNFSe lida = c.ler(primeiro, &tipo);
    EXPECT_EQ(tipo, TtpXML::txmlRPS);
    // The strongest check here: a field lost or changed by the reader would alter the second text,
    // even one the table below doesn't list.
    EXPECT_EQ(c.rps(lida), primeiro);

    // Rewriting alone would miss two fields swapped alike by the writer and the reader, so single
    // values are compared too. The decimals are compared with literals at a fixed scale, for
    // example the rate as "5.0000" and the discount as "10.50", and not with the original note.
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
    // tipo still holds txmlRPS from the first reading, so the reader has to overwrite it for the
    // next check to pass.
    TNFSe emitida = c.ler(comp, &tipo);
    EXPECT_EQ(tipo, TtpXML::txmlNFSe) << comp.toStdString();
    // The document has Numero in the note and again in the RPS identification inside the
    // declaration. 880 must come from the first and 1024 from the second, which shows that the
    // reader goes by the path and not by the bare tag name.
    EXPECT_EQ(emitida.Numero, u"880"_s);
    EXPECT_EQ(emitida.CodigoVerificacao, u"X9Y8"_s);
    EXPECT_EQ(emitida.IdentificacaoRps.Numero, u"1024"_s);
}

// A broken rule is reported and the value still goes into the XML whole, so the writer neither
// throws nor shortens what the user typed.
TEST(ABRASFv2, BrokenFieldRulesAreAlertsAndNothingIsCut)
{
    struct Caso
    {
        const char *nome;
        // Breaks a single field of a fresh, valid note, so the alert found can be put down to that
        // change.
        std::function<void(TNFSe &)> mudar;
        QString trecho;  // part of an alert
        // Matched with its tags, which shows that nothing was cut: all sixteen digits stay in
        // Numero, and 12.5 becomes "12.5000" with both integer digits kept.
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
        // The alerts are joined because their number and order don't matter here; one of them has
        // to contain the expected part.
        EXPECT_TRUE(alertas.join(u'\n').contains(k.trecho)) << alertas.join(u'\n').toStdString();
        EXPECT_TRUE(xml.contains(k.escrito)) << xml.toStdString();
    }
}

// The batch writes the provider's id from the settings, so a wrong length is refused with an
// exception and doesn't become an alert as a broken field of the note does.
TEST(ABRASFv2, ABatchRefusesAProviderIdOfAnotherLength)
{
    Cidade c;
    c.cfg.Geral().Emitente.CNPJ = u"1122233300018"_s; // 13 digits
    try {
        c.provedor->GerarLoteRps(u"1"_s, {c.rps(nota())});
        // Reached only if no exception came. FAIL records the failure and returns, so the catch
        // below doesn't take it for the refusal.
        FAIL() << "um lote com CPF/CNPJ de 13 dígitos foi gerado";
    } catch (const EVIVoNFSeException &e) {
        // The message has to state the length found, so a refusal for some other reason doesn't
        // pass as this one.
        EXPECT_TRUE(e.message().contains(u"13 dígitos"_s)) << e.message().toStdString();
    }
}

namespace {

// The test provider's definition: the RPS in the layout's namespace, the
// synchronous batch and the queries offered.
vx::IniFile definicaoDeTeste()
{
    // The helpers add their sections first and the single values follow, so the values written
    // here are the ones that stand.
    vx::IniFile d = vx::IniFile::fromText(MembroDeTesteNFSe::DefinicaoPadrao());
    MembroDeTesteNFSe::OferecerLoteSincrono(d);
    MembroDeTesteNFSe::OferecerAssincronoEConsultas(d);
    d.setValue(u"XmlRps"_s, u"xmlns"_s, kNs);
    d.setValue(u"XmlRps"_s, u"DocElemento"_s, u"Rps"_s);
    d.setValue(u"XmlRps"_s, u"InfElemento"_s, u"InfDeclaracaoPrestacaoServico"_s);
    // The unit send carries the signed RPS as it is; the batch is
    // signed whole, over RPS signed one by one.
    d.setValue(u"GerarNFSe"_s, u"DocElemento"_s, u"GerarNfseEnvio"_s);
    // Off for the message as a whole: the RPS inside is already signed through RpsGerarNFSe, and
    // the unit message carries that signature and no second one.
    d.setValue(u"GerarNFSe"_s, u"Assinar"_s, u"0"_s);
    // The RPS of a batch and the RPS of the unit send have separate switches; the two modes of the
    // sending test need one each.
    d.setValue(u"Assinar"_s, u"Rps"_s, u"1"_s);
    d.setValue(u"Assinar"_s, u"RpsGerarNFSe"_s, u"1"_s);
    // This component writes 2.04, whose batch names the provider inside a Prestador element.
    d.setValue(u"Geral"_s, u"GerarPrestadorLoteRps"_s, u"1"_s);
    return d;
}

// Built on the first call and kept until the program ends, so the reference stays valid for each
// component that receives it.
const RegistroDeProvedores &registroDeTeste()
{
    // The row reads system, version, "*", class and layout family. The class name must be the same
    // text the constructor of EmissaoABRASFv2 passes, or the row would lead to a class nobody
    // registered.
    static const RegistroDeProvedores registro =
        RegistroDeProvedores::DoTexto(MembroDeTesteNFSe::SistemaDeTeste() + u";2.03;*;ProvedorABRASFv2DeTeste;abrasf2;\n"_s);
    return registro;
}

// The component on the test city with this layout's provider, against the
// city stand-in, which checks every message against the 2.04 schema and
// every signature with xmlsec1.
struct EmissaoABRASFv2 : vx::nfse::test::CidadeDoLeiauteDeTeste<ProvedorDeTeste>
{
    // Passes the definition as a function and not as a text, so it is built anew when a provider
    // is created; the substitution case relies on this to wrap and replace it.
    EmissaoABRASFv2()
        : CidadeDoLeiauteDeTeste(u"ProvedorABRASFv2DeTeste"_s, registroDeTeste(), definicaoDeTeste, TVersaoNFSe::ve204)
    {
    }
};

} // namespace

// The whole send: the note is written, signed and posted, and the reply's number and code must
// land on the note that was sent.
TEST(ABRASFv2, SendsThroughTheCityStandInAndAttachesTheReturnedNotes)
{
    struct Caso
    {
        const char *nome;
        TmodoEnvio modo;
        // raiz has no closing ">", since the root also carries attributes such as xmlns.
        QString operacao, raiz;
    } casos[] = {
        {"lote síncrono", TmodoEnvio::meLoteSincrono, u"RecepcionarLoteRpsSincrono"_s, u"<EnviarLoteRpsSincronoEnvio"_s},
        {"unitário", TmodoEnvio::meUnitario, u"GerarNfse"_s, u"<GerarNfseEnvio"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        EmissaoABRASFv2 e;
        // Confirms that the registry and the definition led to this layout before anything is
        // sent; with another provider the failures below would point to the wrong place.
        ASSERT_NE(dynamic_cast<TVIVoNFSeProviderABRASFv2 *>(e.nfse.Provider()), nullptr);
        TNotaFiscal &n = e.nfse.NotasFiscais().New();
        n.NFSe() = nota();
        n.NFSe().IdentificacaoRps.Numero = u"15"_s;
        // Taken from the settings, because the batch writes the provider's id from there and both
        // should name the same company.
        n.NFSe().Prestador.IdentificacaoPrestador.CpfCnpj = e.nfse.Configuracoes().Geral().Emitente.CNPJ;
        e.nfse.Emitir(u"40"_s, k.modo, false);
        const TNFSeEmiteResponse &r = e.nfse.WebService().Emite;
        EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
        EXPECT_TRUE(e.cidade.Falhas().isEmpty()) << e.cidade.Falhas().join(u'\n').toStdString();
        // Compares the whole list: one call of the mode's own operation, with no query after it.
        EXPECT_EQ(e.cidade.Operacoes(), QStringList{k.operacao});
        EXPECT_TRUE(r.ArquivoEnvio.startsWith(k.raiz)) << r.ArquivoEnvio.toStdString();
        EXPECT_TRUE(r.ArquivoEnvio.contains(u"<TomadorServico>"_s));
        const QByteArray enviado = r.ArquivoEnvio.toUtf8();
        EXPECT_EQ(vx::test::ValidarComXmllint(enviado, schemaDe(TVersaoNFSe::ve204)), QString());
        // Both elements are named for either mode. In the batch the LoteRps has a signature over
        // RPS already signed; in the unit send only the declaration has one.
        EXPECT_EQ(vx::test::VerificarComXmlsec1(enviado, {kNs + u":InfDeclaracaoPrestacaoServico"_s, kNs + u":LoteRps"_s}),
                  QString());
        vx::test::writeArtifact(u"nfse"_s, u"abrasf2-"_s + k.operacao + u"-env.xml"_s, enviado);
        ASSERT_EQ(e.nfse.NotasFiscais().Count(), 1); // attached to its note, none added
        const TNotaFiscal &volta = e.nfse.NotasFiscais().Items(0);
        EXPECT_TRUE(volta.Confirmada);
        // 1001 and CV1001 appear nowhere in the note that was sent, so they can only have come
        // from the reply.
        EXPECT_EQ(volta.NFSe().Numero, u"1001"_s);
        EXPECT_EQ(volta.NFSe().CodigoVerificacao, u"CV1001"_s);
    }
}

// Feeds ready replies straight to the reply handling and looks at where each code ends up; no
// request is made.
TEST(ABRASFv2, RepliesSortAlertsFromErrors)
{
    EmissaoABRASFv2 e;
    struct Caso
    {
        const char *nome;
        QString retorno;
        // The expected codes, in order. L000 comes in the ordinary message list and is still an
        // alert; E9 has an empty Mensagem and appears in neither list; a reply of one space gives
        // X201; what comes in ListaMensagemAlertaRetorno is an alert.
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
        {"vazio", u" "_s, {u"X201"_s}, {}},
    };
    // The using-declaration makes TratarRetornoEmitir public here, so that it can be called with a
    // prepared response.
    class Aberto : public ProvedorDeTeste
    {
    public:
        using ProvedorDeTeste::ProvedorDeTeste;
        using ProvedorDeTeste::TratarRetornoEmitir;
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // New for each case, so codes of the previous reply can't add up.
        TNFSeEmiteResponse r;
        r.ArquivoRetorno = k.retorno;
        static_cast<Aberto *>(static_cast<ProvedorDeTeste *>(e.nfse.Provider()))->TratarRetornoEmitir(r);
        QStringList erros, alertas;
        for (const auto &m : r.Erros)
            erros << m.Codigo;
        for (const auto &m : r.Alertas)
            alertas << m.Codigo;
        EXPECT_EQ(erros, k.erros);
        EXPECT_EQ(alertas, k.alertas);
    }
}

// The required fields are checked before anything is sent. Number and code are asked for in each
// case; series, reason and verification code just when the provider's settings switch them on.
TEST(ABRASFv2, CancellationChecksItsFieldsThenSendsTheSignedRequest)
{
    struct Caso
    {
        const char *nome;
        // May be empty, as in the complete case; calling an empty std::function would throw, hence
        // the test before the call.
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
        // Switched off so that the cancellation is the one operation the city receives, which the
        // list compared below depends on.
        e.nfse.Configuracoes().Geral().ConsultaAposCancelar = false;
        TInfCancelamento pedido;
        pedido.NumeroNFSe = u"77"_s;
        pedido.CodCancelamento = u"2"_s;
        // The switches are changed on the provider's own ConfigGeral, so this has to come after
        // the provider exists and before CancelarNFSe. The request leaves the series, reason and
        // verification code unset, so turning on a switch is enough to make its field missing.
        if (k.ajustar)
            k.ajustar(pedido, e.nfse.Provider()->ConfigGeral());
        e.nfse.CancelarNFSe(pedido);
        const TNFSeCancelaNFSeResponse &c = e.nfse.WebService().CancelaNFSe;
        if (!k.codigo.isEmpty()) {
            ASSERT_FALSE(c.Erros.isEmpty());
            // Each case lacks a single field, so the first error has to be the one for that field.
            EXPECT_EQ(c.Erros.first().Codigo, k.codigo);
            EXPECT_TRUE(e.cidade.Operacoes().isEmpty()); // nothing went out
            continue;
        }
        EXPECT_TRUE(c.Erros.isEmpty()) << erros(c).toStdString();
        EXPECT_TRUE(e.cidade.Falhas().isEmpty()) << e.cidade.Falhas().join(u'\n').toStdString();
        EXPECT_EQ(e.cidade.Operacoes(), QStringList{u"CancelarNfse"_s});
        const QByteArray enviado = c.ArquivoEnvio.toUtf8();
        // The Id is "Canc_" plus the provider's fourteen digits, then 12345, then the note's
        // number 77. The two adjacent literals are one string to the compiler.
        EXPECT_TRUE(enviado.contains("<InfPedidoCancelamento Id=\"Canc_1122233300018112345" "77\">")) << enviado.toStdString();
        EXPECT_EQ(vx::test::VerificarComXmlsec1(enviado, {kNs + u":InfPedidoCancelamento"_s}), QString());
        // The date and time come from the city's reply and not from the request.
        EXPECT_EQ(c.RetCancelamento.DataHora, QDateTime(QDate(2026, 12, 30), QTime(10, 0)));
        vx::test::writeArtifact(u"nfse"_s, u"abrasf2-cancelamento.xml"_s, enviado);
    }
}

TEST(ABRASFv2, TheQueryByRpsNamesTheRpsAndTheProviderAndAttachesTheNote)
{
    EmissaoABRASFv2 e;
    // The list already holds the RPS being asked about, so the count at the end shows whether the
    // answer was attached to it or added.
    TNotaFiscal &n = e.nfse.NotasFiscais().New();
    n.NFSe().IdentificacaoRps.Numero = u"15"_s;
    n.NFSe().IdentificacaoRps.Serie = u"B"_s;
    e.nfse.ConsultarNFSeporRps(u"15"_s, u"B"_s, u"1"_s);
    const TNFSeConsultaNFSeporRpsResponse &r = e.nfse.WebService().ConsultaNFSeporRps;
    EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
    EXPECT_TRUE(e.cidade.Falhas().isEmpty()) << e.cidade.Falhas().join(u'\n').toStdString();
    EXPECT_EQ(e.cidade.Operacoes(), QStringList{u"ConsultarNfsePorRps"_s});
    // One string across the two elements fixes their order too: the RPS identification first, the
    // provider right after it.
    EXPECT_TRUE(r.ArquivoEnvio.contains(u"<IdentificacaoRps><Numero>15</Numero><Serie>B</Serie><Tipo>1</Tipo>"
                                        u"</IdentificacaoRps><Prestador><CpfCnpj><Cnpj>"_s))
        << r.ArquivoEnvio.toStdString();
    vx::test::writeArtifact(u"nfse"_s, u"abrasf2-consulta-rps.xml"_s, r.ArquivoEnvio.toUtf8());
    // This city's reply names no RPS: the note goes by its own number, a new
    // one of the list, and the queried RPS stays as it was.
    TNotaFiscal *volta = e.nfse.NotasFiscais().FindByNFSe(u"321"_s);
    // Stops the test here, since the next line dereferences the pointer.
    ASSERT_NE(volta, nullptr);
    EXPECT_EQ(volta->NFSe().CodigoVerificacao, u"AB12CD"_s);
    // Two: the RPS 15/B placed above and the note 321 added by the reply.
    EXPECT_EQ(e.nfse.NotasFiscais().Count(), 2);

    // Without a number nothing goes out.
    EmissaoABRASFv2 vazio;
    // On a component of its own, so that its list of operations starts empty and the check below
    // speaks of this call alone.
    vazio.nfse.ConsultarNFSeporRps(QString(), u"B"_s, u"1"_s);
    const TNFSeConsultaNFSeporRpsResponse &v = vazio.nfse.WebService().ConsultaNFSeporRps;
    ASSERT_FALSE(v.Erros.isEmpty());
    EXPECT_EQ(v.Erros.first().Codigo, u"X102"_s);
    EXPECT_TRUE(vazio.cidade.Operacoes().isEmpty());
}

TEST(ABRASFv2, SubstitutionCarriesTheSignedCancellationAndTheSignedRps)
{
    EmissaoABRASFv2 e;
    TNotaFiscal &n = e.nfse.NotasFiscais().New();
    n.NFSe() = nota();
    n.NFSe().IdentificacaoRps.Numero = u"16"_s;
    // The city's substitution section: the RPS signed on its own, the
    // message as it is.
    e.nfse.DefinicaoDoProvedor = [old = e.nfse.DefinicaoDoProvedor](const LinhaDoProvedor &l) {
        // old was copied into the lambda before the assignment, so this calls the previous
        // function and not the lambda itself. The sections of the base definition stay and only
        // the substitution is added.
        vx::IniFile d = old(l);
        d.setValue(u"SubstituirNFSe"_s, u"xmlns"_s, kNs);
        d.setValue(u"SubstituirNFSe"_s, u"DocElemento"_s, u"SubstituirNfseEnvio"_s);
        d.setValue(u"SubstituirNFSe"_s, u"Operacao"_s, u"SubstituirNfse"_s);
        d.setValue(u"Assinar"_s, u"RpsSubstituirNFSe"_s, u"1"_s);
        return d;
    };
    // The existing provider was built from the previous definition; it has to be chosen again for
    // the new section to be read.
    e.nfse.SetProvider();
    e.nfse.SubstituirNFSe(u"77"_s, {}, u"2"_s, u"Valor errado"_s);
    const TNFSeSubstituiNFSeResponse &r = e.nfse.WebService().SubstituiNFSe;
    // Checks that a message was written and shows the errors if not. The rest of the test looks at
    // that message and makes no claim about the city's reply.
    ASSERT_FALSE(r.ArquivoEnvio.isEmpty()) << erros(r).toStdString();
    const QByteArray enviado = r.ArquivoEnvio.toUtf8();
    vx::test::writeArtifact(u"nfse"_s, u"abrasf2-substituicao.xml"_s, enviado);
    // The Id is "Sub_" plus the number of the new RPS, 16, and not that of the note being
    // replaced, 77.
    EXPECT_TRUE(enviado.startsWith("<SubstituirNfseEnvio xmlns=\"" + kNs.toUtf8() + "\"><SubstituicaoNfse Id=\"Sub_16\">"))
        << enviado.toStdString();
    EXPECT_EQ(vx::test::ValidarComXmllint(enviado, schemaDe(TVersaoNFSe::ve204)), QString());
    // Both signatures hold inside the message: the cancellation's first.
    EXPECT_EQ(vx::test::VerificarComXmlsec1(enviado, {kNs + u":InfPedidoCancelamento"_s}), QString());
    // The RPS enters the message as a bare "<Rps>" in the message's own
    // namespace; on its own it is verified in that namespace.
    const qsizetype rps = enviado.indexOf("<Rps><InfDeclaracaoPrestacaoServico");
    // indexOf gives -1 when the text is missing, and 0 is impossible because the message root
    // comes first; either would make the cut below meaningless.
    ASSERT_GT(rps, 0) << enviado.toStdString();
    // The 6 is the length of "</Rps>", which keeps the closing tag. With the opening at 2000 and
    // the last closing at 3500, 1506 bytes are taken. The last one is the outer element's, as the
    // declaration has an inner Rps.
    QByteArray soRps = enviado.mid(rps, enviado.lastIndexOf("</Rps>") + 6 - rps);
    // The first 5 bytes are the bare "<Rps>". Cut out of the message it would lose the inherited
    // namespace, and the signed content would no longer be the same to the checker, so the
    // namespace is declared again here.
    soRps.replace(0, 5, "<Rps xmlns=\"" + kNs.toUtf8() + "\">");
    EXPECT_EQ(vx::test::VerificarComXmlsec1(soRps, {kNs + u":InfDeclaracaoPrestacaoServico"_s}), QString());
}

// What a user types reaches the XML escaped and comes back unchanged, both in a query and in a
// signed cancellation.
TEST(ABRASFv2, TypedValuesOfTheQueryAndTheCancellationAreEscapedWhole)
{
    for (const vx::nfse::test::ValorDigitado &k : vx::nfse::test::kValoresDigitados) {
        SCOPED_TRACE(k.nome);
        EmissaoABRASFv2 e;
        e.nfse.ConsultarNFSeporRps(u"15"_s, k.valor, u"1"_s);
        const TNFSeConsultaNFSeporRpsResponse &r = e.nfse.WebService().ConsultaNFSeporRps;
        // Two sides of the same rule: the raw text must hold the escaped form, and parsing it must
        // give back exactly what was typed. The first alone would accept a wrong expectation, the
        // second alone another way of writing.
        EXPECT_TRUE(r.ArquivoEnvio.contains(u"<Serie>"_s + k.escrito + u"</Serie>"_s)) << r.ArquivoEnvio.toStdString();
        EXPECT_EQ(vx::test::TextoDoElemento(r.ArquivoEnvio, u"Serie"_s), k.valor);
        // The city's schema takes the series as any text: the request is whole.
        EXPECT_TRUE(e.cidade.Falhas().isEmpty()) << e.cidade.Falhas().join(u'\n').toStdString();

        EmissaoABRASFv2 c;
        c.nfse.Configuracoes().Geral().ConsultaAposCancelar = false;
        // A reference, so the switches set below reach the provider itself; a copy would leave it
        // unchanged.
        TConfigGeral &g = c.nfse.Provider()->ConfigGeral();
        // With the three switches on, the provider takes the series, the reason and the
        // verification code into the request, so all four typed fields can be checked in one
        // message.
        g.CancPreencherSerieNfse = g.CancPreencherMotivo = g.CancPreencherCodVerificacao = true;
        TInfCancelamento pedido;
        pedido.NumeroNFSe = u"77"_s;
        pedido.CodCancelamento = pedido.SerieNFSe = pedido.MotCancelamento = pedido.CodVerificacao = k.valor;
        c.nfse.CancelarNFSe(pedido);
        const TNFSeCancelaNFSeResponse &canc = c.nfse.WebService().CancelaNFSe;
        const QString &enviado = canc.ArquivoEnvio;
        for (const QString &campo : {u"CodigoCancelamento"_s, u"Serie"_s, u"MotivoCancelamento"_s, u"CodigoVerificacao"_s}) {
            // Nested in the trace of the value, so a failure names both the typed value and the
            // element.
            SCOPED_TRACE(campo.toStdString());
            EXPECT_TRUE(enviado.contains(u'<' + campo + u'>' + k.escrito + u"</"_s + campo + u'>')) << enviado.toStdString();
            EXPECT_EQ(vx::test::TextoDoElemento(enviado, campo), k.valor);
        }
        // Signed over the text it carries, and xmlsec1 reads it as XML.
        EXPECT_EQ(vx::test::VerificarComXmlsec1(enviado.toUtf8(), {kNs + u":InfPedidoCancelamento"_s}), QString());
    }
}
