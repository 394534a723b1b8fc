// The ABRASF 1.0 layout: the RPS written from its field table and read back,
// batches valid under the 1.00 schema and signed, the asynchronous send, the
// queries and the cancellation through the city stand-in, the reply tables,
// and the factory serving a family's rows without a class of their own.
//
// The 1.00 schema names the identifier attribute "id" (lower case): the city
// here sets that identifier. It also names the civil-construction group
// "ContrucaoCivil", while the layout writes "ConstrucaoCivil"; the notes
// below carry no construction, so that difference never reaches xmllint.
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/layouts/abrasf1/EscritorABRASFv1.h"
#include "fiscal/nfse/layouts/abrasf1/ProvedorABRASFv1.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

#include "tests/fiscal/nfse/CodigosDaResposta.h"
#include "tests/fiscal/nfse/NotaABRASFDeTeste.h"
#include "tests/fiscal/nfse/providers/CidadeDoSistema.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QHash>

#include <map>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::nfse::test::codigosDe;
using vx::nfse::test::erros;
using vx::test::MembroDeTesteNFSe;

namespace {

// Serves in two roles: as the default namespace of the envelopes the tests build by hand, and as
// the prefix in names such as kNs1 + ":LoteRps", which tell the signature check which elements
// carry an identifier. Both have to match the namespace the layout writes, so it is taken from the
// layout's own constant and not typed again here.
const QString kNs1 = kNameSpaceABRASFv1;
// VX_NFSE_SCHEMAS must expand to a string literal, because it is joined to the path at compile
// time inside QStringLiteral. A macro without quotes would not compile.
const QString kSchema1 = QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-1/1.00/nfse.xsd");

// A city of the ABRASF 1.0 layout with nothing of its own.
class ProvedorDeTeste : public TVIVoNFSeProviderABRASFv1
{
public:
    using TVIVoNFSeProviderABRASFv1::TVIVoNFSeProviderABRASFv1;
    using TVIVoNFSeProviderABRASFv1::TratarRetornoCancelaNFSe;
    using TVIVoNFSeProviderABRASFv1::TratarRetornoConsultaLoteRps;
    using TVIVoNFSeProviderABRASFv1::TratarRetornoConsultaSituacao;
    using TVIVoNFSeProviderABRASFv1::TratarRetornoEmitir;
};

// The definition of the test city: the layout's messages with the stand-in's
// operations and actions; namespaces, roots and signed elements are the
// layout's own.
vx::IniFile definicao()
{
    // Identificador=id reaches the output directly: the tests look for id="Rps_1024A1" and
    // id="Lote_5", and pass "id" to the signature check as the name of the identifier attribute.
    // Changing it here means changing those expectations too. Rps=1 makes the single RPS signed as
    // well, which is why the batch test looks for signatures on both LoteRps and InfRps.
    vx::IniFile d = vx::IniFile::fromText(u"[Geral]\nIdentificador=id\nPastaSchemas=abrasf-1/1.00\n"
                                          u"[Assinar]\nIncluirURI=1\nRps=1\n"_s);
    // The left name is the section the component looks up for a message; the right one is the
    // operation the city knows it by. The tests that check c.cidade.Operacoes() compare against
    // the right-hand names, so a renamed operation has to be changed in both places.
    const std::pair<QString, QString> mensagens[] = {
        {u"Recepcionar"_s, u"RecepcionarLoteRps"_s},         {u"ConsultarSituacao"_s, u"ConsultarSituacaoLoteRps"_s},
        {u"ConsultarLote"_s, u"ConsultarLoteRps"_s},         {u"ConsultarNFSeRps"_s, u"ConsultarNfsePorRps"_s},
        {u"ConsultarNFSe"_s, u"ConsultarNfse"_s},            {u"CancelarNFSe"_s, u"CancelarNfse"_s},
    };
    // Each section gets its operation, an action made of one fixed prefix followed by that
    // operation, and the same schema file. A message added to the table above therefore needs no
    // further lines here unless it is to be signed.
    for (const auto &[secao, operacao] : mensagens) {
        d.setValue(secao, u"Operacao"_s, operacao);
        d.setValue(secao, u"SoapAction"_s, u"http://nfse.abrasf.org.br/"_s + operacao);
        d.setValue(secao, u"Schema"_s, u"nfse.xsd"_s);
    }
    // This city signs its batches and cancellations; the layout alone signs nothing.
    d.setValue(u"Recepcionar"_s, u"Assinar"_s, u"1"_s);
    d.setValue(u"CancelarNFSe"_s, u"Assinar"_s, u"1"_s);
    return d;
}

// Starts from the shared test note and sets what the 1.0 tests assert on. It returns a new value
// on each call, so a test may change its copy freely. The description holds an ampersand on
// purpose: the writer has to turn it into &amp; and the reader has to turn it back.
TNFSe nota()
{
    TNFSe n = vx::nfse::test::notaABRASFDeTeste(u"Suporte ao sistema de caixa & balanca"_s);
    n.DataEmissao = QDateTime(QDate(2026, 12, 29), QTime(14, 30, 5));
    n.NaturezaOperacao = TnfseNaturezaOperacao::no1;
    n.IncentivadorCultural = TnfseSimNao::snNao;
    // Decimal::parse gives a result that is dereferenced unchecked here, so the literals must stay
    // well-formed numbers. The base of 1400.00 and the net value of 1490.25 differ from the
    // 1500.00 of the services, so a reader that mixed up these three elements would be caught.
    n.Servico.Valores.BaseCalculo = *Decimal::parse(u"1400.00"_s);
    n.Servico.Valores.ValorLiquidoNfse = *Decimal::parse(u"1490.25"_s);
    return n;
}

// The component on the test city with this layout's base, against the
// stand-in, which validates every 1.0 message against the 1.00 schema and
// verifies every signature with xmlsec1.
const RegistroDeProvedores &registroDeTeste()
{
    // Static because the settings keep the table by reference: it has to outlive every Cidade1
    // that points to it. The row names the class ProvedorABRASFv1DeTeste and the family abrasf1,
    // and that class name must be the one the Cidade1 constructor passes.
    static const RegistroDeProvedores registro =
        RegistroDeProvedores::DoTexto(MembroDeTesteNFSe::SistemaDeTeste() + u";*;*;ProvedorABRASFv1DeTeste;abrasf1;\n"_s);
    return registro;
}

struct Cidade1 : vx::nfse::test::CidadeDoLeiauteDeTeste<ProvedorDeTeste>
{
    // The definition goes in as a function that builds it when called, not as a finished object.
    // The class name must equal the one in the row of registroDeTeste(); otherwise the provider
    // may not be a ProvedorDeTeste, and the cast in provedor() relies on it being one.
    Cidade1()
        : CidadeDoLeiauteDeTeste(u"ProvedorABRASFv1DeTeste"_s, registroDeTeste(), [] { return definicao(); },
                                 TVersaoNFSe::ve100)
    {
    }

    // The cast is unchecked: it holds only while the active provider was created as a
    // ProvedorDeTeste. The provider is asked for again on each call and not stored, so a later
    // SetProvider() leaves no old reference behind in this struct.
    ProvedorDeTeste &provedor() { return *static_cast<ProvedorDeTeste *>(nfse.Provider()); }
    QString rps(const TNFSe &n, QStringList *alertas = nullptr)
    {
        return vx::nfse::test::rpsDoProvedor(provedor(), n, alertas);
    }
    TNFSe ler(const QString &xml, TtpXML *tipo = nullptr) { return vx::nfse::test::lidaPeloProvedor(provedor(), xml, tipo); }
    // Adds a note to the component's own list and returns a reference into it, so callers can go
    // on changing it, as the query test does with the series. The whole note is assigned first and
    // the number and issuer afterwards; in the other order the assignment would wipe them. The
    // issuer is copied from the settings at this moment, so a test that changes the issuer must do
    // it before calling this.
    TNotaFiscal &novaNota(const QString &numero)
    {
        TNotaFiscal &n = nfse.NotasFiscais().New();
        n.NFSe() = nota();
        n.NFSe().IdentificacaoRps.Numero = numero;
        n.NFSe().Prestador.IdentificacaoPrestador.CpfCnpj = nfse.Configuracoes().Geral().Emitente.CNPJ;
        return n;
    }
};

} // namespace

// Writes a note, reads the text back, then writes what was read. Equal texts show that the reader
// lost nothing the writer needs. That alone would not notice an element missing from both texts,
// so the fields are also compared one by one with expected values.
TEST(ABRASFv1, TheRpsReadsBackIntoTheSameNoteAndWritesTheSameText)
{
    Cidade1 c;
    // Confirms that the factory chose this layout before anything is concluded from the text it
    // writes.
    ASSERT_NE(dynamic_cast<TVIVoNFSeProviderABRASFv1 *>(c.nfse.Provider()), nullptr);
    const TNFSe original = nota();
    QStringList alertas;
    const QString primeiro = c.rps(original, &alertas);
    EXPECT_TRUE(alertas.isEmpty()) << alertas.join(u'\n').toStdString();
    vx::test::writeArtifact(u"nfse"_s, u"abrasf1-rps.xml"_s, primeiro.toUtf8());
    EXPECT_TRUE(primeiro.contains(u"<InfRps id=\"Rps_1024A1\"><IdentificacaoRps><Numero>1024</Numero>"_s))
        << primeiro.toStdString();
    EXPECT_TRUE(primeiro.contains(u"<DataEmissao>2026-12-29T14:30:05</DataEmissao>"_s)) << primeiro.toStdString();
    EXPECT_TRUE(primeiro.contains(u"<Prestador><Cnpj>11222333000181</Cnpj><InscricaoMunicipal>12345"_s));
    EXPECT_TRUE(primeiro.contains(u"caixa &amp; balanca"_s));
    // Starts as the other document type on purpose: the assertion below can only pass if the
    // reader recognised the text as an RPS and set the variable itself.
    TtpXML tipo = TtpXML::txmlNFSe;
    const TNFSe lida = c.ler(primeiro, &tipo);
    EXPECT_EQ(tipo, TtpXML::txmlRPS);
    EXPECT_EQ(c.rps(lida), primeiro);

    // Most expectations are literals and not fields of the original, so an error shared by writer
    // and reader still shows. The postal code and the telephone are expected as digits only. The
    // rate is printed with four places, hence 5.0000, and the amounts with two.
    const vx::nfse::test::CampoLido campos[] = {
        {"numero", lida.IdentificacaoRps.Numero, u"1024"_s},
        {"serie", lida.IdentificacaoRps.Serie, u"A1"_s},
        {"emissao", lida.DataEmissao.toString(Qt::ISODate), u"2026-12-29T14:30:05"_s},
        {"natureza", QString::number(int(lida.NaturezaOperacao)), QString::number(int(TnfseNaturezaOperacao::no1))},
        {"valor", lida.Servico.Valores.ValorServicos.toString(2), u"1500.00"_s},
        {"base", lida.Servico.Valores.BaseCalculo.toString(2), u"1400.00"_s},
        {"liquido", lida.Servico.Valores.ValorLiquidoNfse.toString(2), u"1490.25"_s},
        {"aliquota", lida.Servico.Valores.Aliquota.toString(4), u"5.0000"_s},
        {"item", lida.Servico.ItemListaServico, u"01.07"_s},
        {"discriminacao", lida.Servico.Discriminacao, original.Servico.Discriminacao},
        {"prestador", lida.Prestador.IdentificacaoPrestador.CpfCnpj, u"11222333000181"_s},
        {"tomador", lida.Tomador.IdentificacaoTomador.CpfCnpj, u"52998224725"_s},
        {"razao", lida.Tomador.RazaoSocial, original.Tomador.RazaoSocial},
        {"cep", lida.Tomador.Endereco.CEP, u"01001000"_s},
        {"telefone", lida.Tomador.Contato.Telefone, u"1133334444"_s},
        {"incentivo", QString::number(int(lida.IncentivadorCultural)), QString::number(int(TnfseSimNao::snNao))},
    };
    for (const auto &k : campos)
        EXPECT_EQ(k.lido, k.esperado) << k.nome;
}

// Two similar element names point in opposite directions. Note 55 carries NfseSubstituida 54, the
// note it replaced, and that leaves its own status alone. Only NfseSubstituidora 56, the note that
// replaced it, turns the status from cancelled to replaced. Both cases carry 54 and the same
// cancellation, so the difference in status comes from the added block alone.
TEST(ABRASFv1, AReturnedNoteNamingItsSubstituteIsAReplacedNote)
{
    const QString nota =
        u"<CompNfse xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\"><Nfse><InfNfse><Numero>55</Numero>"
        u"<CodigoVerificacao>CV55</CodigoVerificacao><DataEmissao>2026-12-30T09:00:00</DataEmissao>"
        u"<NfseSubstituida>54</NfseSubstituida><ValorCredito>3.50</ValorCredito>"
        u"<OutrasInformacoes>Veja https://nfse.cidade.test/n/55 no portal</OutrasInformacoes></InfNfse></Nfse>"
        u"<NfseCancelamento><Confirmacao><DataHoraCancelamento>2026-12-31T08:00:00</DataHoraCancelamento></Confirmacao>"
        u"</NfseCancelamento>%1</CompNfse>"_s;
    // The field depois is put in place of %1, after the cancellation block and just before the
    // closing CompNfse. A null string leaves nothing there, which gives the plain cancelled note;
    // the expected substitute number is then empty as well.
    struct Caso
    {
        const char *nome;
        QString depois;
        TStatusNFSe situacao;
        QString substituidora;
    } casos[] = {
        {"só cancelada", QString(), TStatusNFSe::snCancelado, QString()},
        {"cancelada por substituição",
         u"<NfseSubstituicao><SubstituicaoNfse><NfseSubstituidora>56</NfseSubstituidora></SubstituicaoNfse>"
         u"</NfseSubstituicao>"_s,
         TStatusNFSe::snSubstituido, u"56"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade1 c;
        const TNFSe lida = c.ler(nota.arg(k.depois));
        EXPECT_EQ(lida.Numero, u"55"_s);
        EXPECT_EQ(lida.NfseCancelamento.DataHora, QDateTime(QDate(2026, 12, 31), QTime(8, 0)));
        // Compared as integers so that a failure prints readable numbers for the two states.
        EXPECT_EQ(int(lida.SituacaoNfse), int(k.situacao));
        EXPECT_EQ(lida.NfseSubstituidora, k.substituidora);
        EXPECT_EQ(lida.NfseSubstituida, u"54"_s);
        EXPECT_EQ(lida.ValorCredito, *Decimal::parse(u"3.50"_s));
        // The link is not an element of its own: it is picked out of the free text in
        // OutrasInformacoes. It has to stop at the space, so "no portal" must not become part of
        // it.
        EXPECT_EQ(lida.Link, u"https://nfse.cidade.test/n/55"_s);
    }
}

// Each case changes one thing in the standard note and looks for a piece of text that spans
// neighbouring elements. This proves the position as well as the presence: finding
// </Prestador></InfRps> shows that nothing at all was written where the taker would stand. The
// second half sets switches on the writer itself, where the first half only changes the data.
TEST(ABRASFv1, WriterSwitchesMoveAndDropElements)
{
    struct Caso
    {
        const char *nome;
        std::function<void(TNFSe &)> mudar;
        // An empty ausente means that the case has nothing to forbid. The check is skipped then,
        // because every string contains the empty string and the assertion would fail each time.
        QString presente, ausente;
        // The 1.00 schema has no "CodigoPais" in the taker's address: a
        // foreign taker's RPS is the layout's, not the schema's.
        bool noSchema = true;
    } casos[] = {
        {"sem regime especial", [](TNFSe &n) { n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retNenhum; },
         u"<NaturezaOperacao>1</NaturezaOperacao><OptanteSimplesNacional>"_s, u"<RegimeEspecialTributacao>"_s},
        {"sem tomador", [](TNFSe &n) { n.Tomador = {}; }, u"</Prestador></InfRps>"_s, u"<Tomador"_s},
        {"tomador no exterior",
         [](TNFSe &n) {
             // The two codes are set together, and the country is then expected between Uf and
             // Cep. The case also sets noSchema to false, so it is compared as text only.
             n.Tomador.Endereco.CodigoMunicipio = u"9999999"_s;
             n.Tomador.Endereco.CodigoPais = 1058;
         },
         u"<Uf>SP</Uf><CodigoPais>1058</CodigoPais><Cep>"_s, QString(), false},
        {"intermediário", [](TNFSe &n) {
             // The intermediary's number is wrapped in CpfCnpj, while the provider's Cnpj stands
             // directly under Prestador. The expected text fixes that difference, along with the
             // name coming before the identification.
             n.Intermediario.RazaoSocial = u"Atelie Ltda"_s;
             n.Intermediario.Identificacao.CpfCnpj = u"11222333000181"_s;
         },
         u"<IntermediarioServico><RazaoSocial>Atelie Ltda</RazaoSocial><CpfCnpj><Cnpj>11222333000181</Cnpj>"_s,
         QString()},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade1 c;
        TNFSe n = nota();
        k.mudar(n);
        const QString xml = c.rps(n);
        EXPECT_TRUE(xml.contains(k.presente)) << xml.toStdString();
        if (!k.ausente.isEmpty())
            EXPECT_FALSE(xml.contains(k.ausente)) << xml.toStdString();
        // Every other case stays a valid 1.0 RPS inside a batch.
        if (k.noSchema)
            EXPECT_EQ(vx::test::ValidarComXmllint(
                      (u"<EnviarLoteRpsEnvio xmlns=\""_s + kNs1 + u"\"><LoteRps><NumeroLote>1</NumeroLote>"
                       u"<Cnpj>11222333000181</Cnpj><InscricaoMunicipal>12345</InscricaoMunicipal><QuantidadeRps>1</QuantidadeRps><ListaRps>"_s
                       + c.provedor().PrepararRpsParaLote(RemoverDeclaracaoXml(xml))
                       + u"</ListaRps></LoteRps></EnviarLoteRpsEnvio>"_s)
                          .toUtf8(),
                      kSchema1)
                      .toStdString(),
                  std::string());
    }

    // A writer that takes the empty taker element and the second place of
    // the withheld ISS.
    Cidade1 c;
    // The withheld ISS gets a value because its place in the text is what the second check looks
    // at.
    TNFSe semTomador = nota();
    semTomador.Tomador = {};
    semTomador.Servico.Valores.ValorIssRetido = *Decimal::parse(u"7.00"_s);
    auto w = c.provedor().CriarEscritor(semTomador);
    auto *v1 = dynamic_cast<TNFSeW_ABRASFv1 *>(w.get());
    ASSERT_NE(v1, nullptr);
    // The switches must be set before GerarXml(), which builds the text from them. With -1 the
    // first place is turned off and with 0 the second is on, so 7.00 is expected right after
    // ValorLiquidoNfse. In the usual order of the layout it stands between ValorIss and
    // OutrasRetencoes.
    v1->GerarTagTomadorMesmoVazia = true;
    v1->NrOcorrValorISSRetido_1 = -1;
    v1->NrOcorrValorISSRetido_2 = 0;
    v1->GerarXml();
    const QString xml = v1->Document().Xml();
    // An empty element has two equal spellings in XML, and either one is accepted, so the test
    // does not depend on how the document is serialised.
    EXPECT_TRUE(xml.contains(u"</Prestador><Tomador/>"_s) || xml.contains(u"</Prestador><Tomador></Tomador>"_s))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(u"<ValorLiquidoNfse>1490.25</ValorLiquidoNfse><ValorIssRetido>7.00</ValorIssRetido>"_s))
        << xml.toStdString();
}

// Follows one batch through its whole life. Two notes go out as batch 5, the city answers with the
// protocol PROT-5, the situation is asked by that protocol, and the batch query brings the issued
// notes back into the same component. The order matters: the queries need the batch the city
// received, and the last assertions need the notes loaded at the start.
TEST(ABRASFv1, TheAsynchronousSendQueriesItsBatchAndAttachesTheNotes)
{
    Cidade1 c;
    c.novaNota(u"15"_s);
    c.novaNota(u"16"_s);
    c.nfse.Emitir(u"5"_s, TmodoEnvio::meLoteAssincrono, false);
    const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
    EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
    EXPECT_TRUE(c.cidade.Falhas().isEmpty()) << c.cidade.Falhas().join(u'\n').toStdString();
    // Stops the test if nothing was sent, because first() on an empty list is not allowed.
    ASSERT_FALSE(c.cidade.Operacoes().isEmpty());
    EXPECT_EQ(c.cidade.Operacoes().first(), u"RecepcionarLoteRps"_s);
    EXPECT_EQ(r.Protocolo, u"PROT-5"_s);
    // Taken once as bytes and used for the file, the schema and the signatures, so all three
    // checks look at exactly the same text.
    const QByteArray lote = r.ArquivoEnvio.toUtf8();
    vx::test::writeArtifact(u"nfse"_s, u"abrasf1-lote.xml"_s, lote);
    // Only the identifier on the batch: no version attribute in 1.0.
    EXPECT_TRUE(lote.startsWith("<EnviarLoteRpsEnvio xmlns=\"" + kNs1.toUtf8() + "\"><LoteRps id=\"Lote_5\">"
                                "<NumeroLote>5</NumeroLote><Cnpj>"))
        << lote.toStdString();
    EXPECT_EQ(vx::test::ValidarComXmllint(lote, kSchema1), QString());
    // The verifier has no schema to learn which attribute is an identifier, so it is told the
    // element names and the attribute "id". Without that it could not resolve a reference such as
    // #Lote_5 to its element.
    EXPECT_EQ(vx::test::VerificarComXmlsec1(lote, {kNs1 + u":LoteRps"_s, kNs1 + u":InfRps"_s}, u"id"_s), QString());
    // The counter-proof: the same batch with its service value raised from 1500.00 to 1600.00 must
    // fail, which shows that the signatures cover the amounts. The ASSERT_NE makes sure the
    // replacement found its text; with unchanged bytes the last check would say nothing about
    // tampering.
    QByteArray alterado = lote;
    alterado.replace("<ValorServicos>1500.00</ValorServicos>", "<ValorServicos>1600.00</ValorServicos>");
    ASSERT_NE(alterado, lote);
    EXPECT_NE(vx::test::VerificarComXmlsec1(alterado, {kNs1 + u":LoteRps"_s, kNs1 + u":InfRps"_s}, u"id"_s), QString());

    // The situation and the batch are queried by the protocol the city gave.
    c.nfse.ConsultarSituacao(u"PROT-5"_s);
    // A reference to the response kept by the component, not a copy. The request that was sent can
    // be read from it as well as the result.
    const TNFSeConsultaSituacaoResponse &s = c.nfse.WebService().ConsultaSituacao;
    EXPECT_TRUE(s.Erros.isEmpty()) << erros(s).toStdString();
    EXPECT_EQ(s.Situacao, u"4"_s);
    EXPECT_EQ(s.DescSituacao, u"Lote Processado com Sucesso"_s);
    EXPECT_TRUE(s.ArquivoEnvio.contains(u"<Prestador><Cnpj>"_s)) << s.ArquivoEnvio.toStdString();

    c.nfse.ConsultarLoteRps(u"PROT-5"_s);
    const TNFSeConsultaLoteRpsResponse &l = c.nfse.WebService().ConsultaLoteRps;
    EXPECT_TRUE(l.Erros.isEmpty()) << erros(l).toStdString();
    EXPECT_TRUE(c.cidade.Falhas().isEmpty()) << c.cidade.Falhas().join(u'\n').toStdString();
    EXPECT_EQ(l.Situacao, u"4"_s);
    // Still two notes: the query filled in the loaded ones and added none. They are matched by RPS
    // number, so RPS 15 becomes note 1001 with code CV1001 and RPS 16 becomes note 1002. The
    // assertion stops the test on a wrong count because the results of FindByRps are dereferenced
    // next.
    ASSERT_EQ(c.nfse.NotasFiscais().Count(), 2);
    EXPECT_EQ(c.nfse.NotasFiscais().FindByRps(u"16"_s)->NFSe().Numero, u"1002"_s);
    EXPECT_EQ(c.nfse.NotasFiscais().FindByRps(u"15"_s)->NFSe().CodigoVerificacao, u"CV1001"_s);
    vx::test::writeArtifact(u"nfse"_s, u"abrasf1-consulta-lote.xml"_s, l.ArquivoEnvio.toUtf8());
}

// Each case does one thing the component has to refuse and expects exactly one error code. An
// operation the layout does not offer gives X001, both for the synchronous send and for the query
// by range; a missing or unfit value gives a code of its own. A new check before sending should
// get a row here.
TEST(ABRASFv1, BadInputStopsBeforeAnythingIsSent)
{
    struct Caso
    {
        const char *nome;
        std::function<void(Cidade1 &)> executar;
        // The response is fetched by a second function, after the action has run, since each
        // operation leaves its errors in a different object. The lambdas must spell out the
        // reference return type: a plain lambda would return a copy, and the reference handed on
        // by std::function would then refer to a temporary.
        std::function<const TNFSeWebserviceResponse &(Cidade1 &)> resposta;
        QStringList codigos;
    } casos[] = {
        {"lote síncrono", [](Cidade1 &c) { c.novaNota(u"1"_s); c.nfse.Emitir(u"5"_s, TmodoEnvio::meLoteSincrono, false); },
         [](Cidade1 &c) -> const TNFSeWebserviceResponse & { return c.nfse.WebService().Emite; }, {u"X001"_s}},
        {"emitente com CPF",
         [](Cidade1 &c) {
             // The order counts. The issuer is changed first, then the provider is set again under
             // the new settings, and only then is the note added, because novaNota() copies the
             // issuer into it. Note and settings therefore agree, and the kind of number is the
             // only thing wrong.
             c.nfse.Configuracoes().Geral().Emitente.CNPJ = u"52998224725"_s;
             c.nfse.SetProvider();
             c.novaNota(u"1"_s);
             c.nfse.Emitir(u"5"_s, TmodoEnvio::meLoteAssincrono, false);
         },
         [](Cidade1 &c) -> const TNFSeWebserviceResponse & { return c.nfse.WebService().Emite; }, {u"X113"_s}},
        {"situação sem protocolo", [](Cidade1 &c) { c.nfse.ConsultarSituacao(QString()); },
         [](Cidade1 &c) -> const TNFSeWebserviceResponse & { return c.nfse.WebService().ConsultaSituacao; }, {u"X101"_s}},
        {"lote sem protocolo", [](Cidade1 &c) { c.nfse.ConsultarLoteRps(QString()); },
         [](Cidade1 &c) -> const TNFSeWebserviceResponse & { return c.nfse.WebService().ConsultaLoteRps; }, {u"X101"_s}},
        {"RPS sem número", [](Cidade1 &c) { c.nfse.ConsultarNFSeporRps(QString(), u"A"_s, u"1"_s); },
         [](Cidade1 &c) -> const TNFSeWebserviceResponse & { return c.nfse.WebService().ConsultaNFSeporRps; }, {u"X102"_s}},
        {"cancelamento sem número",
         [](Cidade1 &c) {
             // This request has a code and no note number, and the next case has a number and no
             // code. Each leaves out one value only, so X108 and X109 can be told apart.
             TInfCancelamento p;
             p.CodCancelamento = u"1"_s;
             c.nfse.CancelarNFSe(p);
         },
         [](Cidade1 &c) -> const TNFSeWebserviceResponse & { return c.nfse.WebService().CancelaNFSe; }, {u"X108"_s}},
        {"cancelamento sem código",
         [](Cidade1 &c) {
             TInfCancelamento p;
             p.NumeroNFSe = u"77"_s;
             c.nfse.CancelarNFSe(p);
         },
         [](Cidade1 &c) -> const TNFSeWebserviceResponse & { return c.nfse.WebService().CancelaNFSe; }, {u"X109"_s}},
        {"consulta por faixa", [](Cidade1 &c) { c.nfse.ConsultarNFSePorFaixa(u"1"_s, u"9"_s); },
         [](Cidade1 &c) -> const TNFSeWebserviceResponse & { return c.nfse.WebService().ConsultaNFSe; }, {u"X001"_s}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade1 c;
        // Set for all cases although it only concerns the cancellations: no query should follow
        // one and add to the requests or to the errors.
        c.nfse.Configuracoes().Geral().ConsultaAposCancelar = false;
        k.executar(c);
        const TNFSeWebserviceResponse &r = k.resposta(c);
        // Compares the whole list, so a second error beside the expected one also fails the case.
        EXPECT_EQ(codigosDe(r.Erros), k.codigos) << erros(r).toStdString();
        for (const auto &e : r.Erros)
            EXPECT_FALSE(e.Descricao.isEmpty());
        EXPECT_EQ(c.cidade.Pedidos(), 0); // nothing went out
    }
}

// Sends the queries by RPS, by number and by period and then a cancellation through one component.
// Each check reads the request as it was sent, then the reply as it was understood. The responses
// are held by reference, and num and per name the same ConsultaNFSe object, so everything about
// the query by number has to be checked before the query by period runs.
TEST(ABRASFv1, QueriesAndCancellationGoThroughTheCity)
{
    Cidade1 c;
    c.nfse.Configuracoes().Geral().ConsultaAposCancelar = false;
    // The note is loaded with series B so that it matches the RPS asked for in the next line.
    c.novaNota(u"15"_s).NFSe().IdentificacaoRps.Serie = u"B"_s;
    c.nfse.ConsultarNFSeporRps(u"15"_s, u"B"_s, u"1"_s);
    const TNFSeConsultaNFSeporRpsResponse &rps = c.nfse.WebService().ConsultaNFSeporRps;
    EXPECT_TRUE(rps.Erros.isEmpty()) << erros(rps).toStdString();
    EXPECT_TRUE(rps.ArquivoEnvio.contains(u"<IdentificacaoRps><Numero>15</Numero><Serie>B</Serie><Tipo>1</Tipo>"
                                          u"</IdentificacaoRps><Prestador><Cnpj>"_s))
        << rps.ArquivoEnvio.toStdString();
    EXPECT_EQ(rps.NumeroNota, u"501"_s);
    EXPECT_EQ(rps.CodigoVerificacao, u"CV501"_s);
    vx::test::writeArtifact(u"nfse"_s, u"abrasf1-consulta-rps.xml"_s, rps.ArquivoEnvio.toUtf8());

    c.nfse.ConsultarNFSePorNumero(u"880"_s);
    const TNFSeConsultaNFSeResponse &num = c.nfse.WebService().ConsultaNFSe;
    EXPECT_TRUE(num.Erros.isEmpty()) << erros(num).toStdString();
    EXPECT_TRUE(num.ArquivoEnvio.contains(u"</Prestador><NumeroNfse>880</NumeroNfse></ConsultarNfseEnvio>"_s))
        << num.ArquivoEnvio.toStdString();
    // The list already held the note of RPS 15. It now has one entry, numbered 880, so the result
    // of this query was not simply appended to what was there.
    ASSERT_EQ(c.nfse.NotasFiscais().Count(), 1);
    EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"880"_s);

    // The arguments carry a time of day, but the request must contain dates only: midnight on the
    // first of the month is written as 2026-12-01.
    c.nfse.ConsultarNFSePorPeriodo(QDateTime(QDate(2026, 12, 1), QTime(0, 0)), QDateTime(QDate(2026, 12, 30), QTime(0, 0)));
    const TNFSeConsultaNFSeResponse &per = c.nfse.WebService().ConsultaNFSe;
    EXPECT_TRUE(per.Erros.isEmpty()) << erros(per).toStdString();
    EXPECT_TRUE(per.ArquivoEnvio.contains(u"<PeriodoEmissao><DataInicial>2026-12-01</DataInicial>"
                                          u"<DataFinal>2026-12-30</DataFinal></PeriodoEmissao>"_s))
        << per.ArquivoEnvio.toStdString();

    // Only the number and the code are given. The provider's data, the municipality and the
    // identifier of the request have to be filled in by the component, and the checks below look
    // for them.
    TInfCancelamento pedido;
    pedido.NumeroNFSe = u"77"_s;
    pedido.CodCancelamento = u"2"_s;
    c.nfse.CancelarNFSe(pedido);
    const TNFSeCancelaNFSeResponse &canc = c.nfse.WebService().CancelaNFSe;
    EXPECT_TRUE(canc.Erros.isEmpty()) << erros(canc).toStdString();
    EXPECT_TRUE(c.cidade.Falhas().isEmpty()) << c.cidade.Falhas().join(u'\n').toStdString();
    const QByteArray enviado = canc.ArquivoEnvio.toUtf8();
    // The identifier is "Canc_", the issuer's CNPJ, the municipal registration 12345 and the note
    // number 77, run together without separators. It is also what the signature refers to, so its
    // form matters beyond appearance.
    EXPECT_TRUE(enviado.contains("<InfPedidoCancelamento id=\"Canc_" + c.nfse.Configuracoes().Geral().Emitente.CNPJ.toUtf8()
                                 + "1234577\"><IdentificacaoNfse><Numero>77</Numero><Cnpj>"))
        << enviado.toStdString();
    EXPECT_TRUE(enviado.contains("<CodigoMunicipio>9990001</CodigoMunicipio>"));
    EXPECT_EQ(vx::test::ValidarComXmllint(enviado, kSchema1), QString());
    EXPECT_EQ(vx::test::VerificarComXmlsec1(enviado, {kNs1 + u":InfPedidoCancelamento"_s}, u"id"_s), QString());
    // The moment of cancellation comes from the city's reply and the state from the confirmation
    // in it; neither was set in the request.
    EXPECT_EQ(canc.RetCancelamento.DataHora, QDateTime(QDate(2026, 12, 30), QTime(10, 0)));
    EXPECT_EQ(canc.RetCancelamento.Situacao, u"Cancelado"_s);
    vx::test::writeArtifact(u"nfse"_s, u"abrasf1-cancelamento.xml"_s, enviado);
    // The complete list in the order of the calls. The queries by number and by period share one
    // operation and differ only in their content, hence ConsultarNfse twice. Equality also shows
    // that no further query followed the cancellation.
    EXPECT_EQ(c.cidade.Operacoes(), (QStringList{u"ConsultarNfsePorRps"_s, u"ConsultarNfse"_s, u"ConsultarNfse"_s,
                                                 u"CancelarNfse"_s}));
}

TEST(ABRASFv1, RepliesAreReadByTheLayoutsRules)
{
    const QString ns = u" xmlns=\""_s + kNs1 + u"\""_s;
    // Both arguments are given in one call to arg(). The first replaces every %1 and the second
    // %2, so ("13", "23") gives note 13 with code C13 for RPS 23.
    const QString comp = u"<Nfse><InfNfse><Numero>%1</Numero><CodigoVerificacao>C%1</CodigoVerificacao>"
                         u"<IdentificacaoRps><Numero>%2</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps>"
                         u"</InfNfse></Nfse>"_s;
    struct Caso
    {
        const char *nome;
        QString retorno;
        // The city is passed along as well, because some cases load notes or change settings
        // before they call the handler. Cases that need neither leave the parameter unnamed.
        std::function<void(ProvedorDeTeste &, Cidade1 &, const QString &)> verificar;
    } casos[] = {
        {"situação com mensagem",
         u"<ConsultarSituacaoLoteRpsResposta"_s + ns
             + u"><ListaMensagemRetorno><MensagemRetorno><Codigo>E10</Codigo><Mensagem>Lote com erro</Mensagem>"
               u"</MensagemRetorno></ListaMensagemRetorno></ConsultarSituacaoLoteRpsResposta>"_s,
         [](ProvedorDeTeste &p, Cidade1 &, const QString &x) {
             // The reply has an error message and no situation at all. The handler has to conclude
             // "3" and its description from the error.
             TNFSeConsultaSituacaoResponse r;
             r.ArquivoRetorno = x;
             p.TratarRetornoConsultaSituacao(r);
             EXPECT_EQ(codigosDe(r.Erros), QStringList{u"E10"_s});
             EXPECT_EQ(r.Situacao, u"3"_s);
             EXPECT_EQ(r.DescSituacao, u"Lote Processado com Erro"_s);
         }},
        {"lista em minúsculas com tcMensagemRetorno",
         u"<EnviarLoteRpsResposta><Listamensagemretorno><tcMensagemRetorno><Codigo>L000</Codigo>"
         u"<Mensagem>Lote recebido</Mensagem></tcMensagemRetorno><tcMensagemRetorno><Codigo>E9</Codigo><Mensagem/>"
         u"</tcMensagemRetorno></Listamensagemretorno></EnviarLoteRpsResposta>"_s,
         [](ProvedorDeTeste &p, Cidade1 &, const QString &x) {
             // The list and its entries are spelled differently here than in the case above,
             // Listamensagemretorno with tcMensagemRetorno inside, and must be read all the same.
             TNFSeEmiteResponse r;
             r.ArquivoRetorno = x;
             p.TratarRetornoEmitir(r);
             // No alerts in 1.0: even "L000" is an error; an empty text is none.
             EXPECT_EQ(codigosDe(r.Erros), QStringList{u"L000"_s});
             EXPECT_TRUE(r.Alertas.isEmpty());
         }},
        {"nota cancelada e substituída no lote",
         u"<ConsultarLoteRpsResposta><SituacaoLoteRps>4</SituacaoLoteRps><ListaNfse><CompNfse>"_s
             + comp.arg(u"13"_s, u"23"_s)
             + u"<NfseCancelamento><Confirmacao><InfConfirmacaoCancelamento><Sucesso>true</Sucesso>"
               u"<DataHora>2026-12-31T08:00:00</DataHora></InfConfirmacaoCancelamento></Confirmacao></NfseCancelamento>"
               u"<NfseSubstituicao><SubstituicaoNfse><NfseSubstituidora>14</NfseSubstituidora></SubstituicaoNfse>"
               u"</NfseSubstituicao></CompNfse></ListaNfse></ConsultarLoteRpsResposta>"_s,
         [](ProvedorDeTeste &p, Cidade1 &c, const QString &x) {
             // Note 23 is loaded first so that the returned note has an RPS to belong to. The
             // reply gives the batch situation 4, but the description expected is that of the
             // note: being replaced counts for more here than being cancelled.
             c.novaNota(u"23"_s);
             TNFSeConsultaLoteRpsResponse r;
             r.ArquivoRetorno = x;
             p.TratarRetornoConsultaLoteRps(r);
             EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
             EXPECT_EQ(r.DataCanc, QDateTime(QDate(2026, 12, 31), QTime(8, 0)));
             EXPECT_EQ(r.NumNotaSubstituidora, u"14"_s);
             EXPECT_EQ(r.DescSituacao, u"Nota Substituida"_s);
         }},
        {"dois tcCompNfse por nó",
         u"<ConsultarLoteRpsResposta><SituacaoLoteRps>4</SituacaoLoteRps><ListaNfse><CompNfse><tcCompNfse>"_s
             + comp.arg(u"11"_s, u"21"_s) + u"</tcCompNfse><tcCompNfse>"_s + comp.arg(u"12"_s, u"22"_s)
             + u"</tcCompNfse></CompNfse></ListaNfse></ConsultarLoteRpsResposta>"_s,
         [](ProvedorDeTeste &p, Cidade1 &c, const QString &x) {
             // One CompNfse holds two notes, each in its own tcCompNfse. Reading one note for each
             // CompNfse would lose the second, so the test expects two summaries and checks that
             // RPS 22 received number 12.
             c.novaNota(u"21"_s);
             c.novaNota(u"22"_s);
             TNFSeConsultaLoteRpsResponse r;
             r.ArquivoRetorno = x;
             p.TratarRetornoConsultaLoteRps(r);
             EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
             EXPECT_EQ(r.Resumos.size(), 2);
             EXPECT_EQ(c.nfse.NotasFiscais().FindByRps(u"22"_s)->NFSe().Numero, u"12"_s);
             EXPECT_EQ(r.Situacao, u"4"_s);
         }},
        {"lote sem lista de notas", u"<ConsultarLoteRpsResposta><SituacaoLoteRps>2</SituacaoLoteRps></ConsultarLoteRpsResposta>"_s,
         [](ProvedorDeTeste &p, Cidade1 &, const QString &x) {
             // The reply does give a situation, but a batch answer without its list of notes is
             // still reported as X202.
             TNFSeConsultaLoteRpsResponse r;
             r.ArquivoRetorno = x;
             p.TratarRetornoConsultaLoteRps(r);
             EXPECT_EQ(codigosDe(r.Erros), QStringList{u"X202"_s});
         }},
        {"cancelamento com DataHora",
         u"<CancelarNfseResposta><Cancelamento><Confirmacao><DataHoraCancelamento/>"
         u"<DataHora>2026-12-30T11:12:13</DataHora></Confirmacao></Cancelamento></CancelarNfseResposta>"_s,
         [](ProvedorDeTeste &p, Cidade1 &, const QString &x) {
             // DataHoraCancelamento is present but empty. The handler must treat it like a missing
             // element and go on to DataHora, which holds the moment.
             TNFSeCancelaNFSeResponse r;
             r.ArquivoRetorno = x;
             p.TratarRetornoCancelaNFSe(r);
             EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
             EXPECT_EQ(r.RetCancelamento.DataHora, QDateTime(QDate(2026, 12, 30), QTime(11, 12, 13)));
             EXPECT_EQ(r.RetCancelamento.Situacao, u"Cancelado"_s);
         }},
        {"cancelamento confirmado guarda a prova",
         u"<CancelarNfseResposta><Cancelamento><Confirmacao><InfConfirmacaoCancelamento><Sucesso>true</Sucesso>"
         u"<DataHora>2026-12-30T11:12:13</DataHora></InfConfirmacaoCancelamento></Confirmacao></Cancelamento>"
         u"</CancelarNfseResposta>"_s,
         [](ProvedorDeTeste &p, Cidade1 &c, const QString &x) {
             // The folder is deleted with everything in it when this object goes out of scope, so
             // the saved file has to be read before the lambda ends.
             QTemporaryDir salvos;
             c.nfse.Configuracoes().Arquivos().Salvar = true;
             c.nfse.Configuracoes().Arquivos().PathCan = salvos.path();
             const QString pedido = u"<CancelarNfseEnvio xmlns=\""_s + kNs1
                                    + u"\"><Pedido><InfPedidoCancelamento id=\"Canc_77\"><IdentificacaoNfse><Numero>77"
                                      u"</Numero></IdentificacaoNfse><CodigoCancelamento>1</CodigoCancelamento>"
                                      u"</InfPedidoCancelamento></Pedido></CancelarNfseEnvio>"_s;
             // Nothing was sent in this case, so the request is filled in by hand. The proof that
             // is saved needs both halves: the Pedido from ArquivoEnvio and the
             // InfConfirmacaoCancelamento from the reply, placed together under one Cancelamento
             // element in the layout's namespace.
             TNFSeCancelaNFSeResponse r;
             r.ArquivoEnvio = pedido;
             r.ArquivoRetorno = x;
             p.TratarRetornoCancelaNFSe(r);
             EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
             EXPECT_EQ(r.RetCancelamento.Situacao, u"Cancelado"_s);
             // The file takes its name from the identifier of the request: Canc_77 gives
             // Canc_77-procCancNFSe.xml.
             EXPECT_TRUE(r.PathNome.endsWith(u"Canc_77-procCancNFSe.xml"_s)) << r.PathNome.toStdString();
             EXPECT_EQ(vx::test::readFile(r.PathNome).toStdString(),
                       (u"<Cancelamento xmlns=\""_s + kNs1
                        + u"\"><Pedido><InfPedidoCancelamento id=\"Canc_77\"><IdentificacaoNfse><Numero>77</Numero>"
                          u"</IdentificacaoNfse><CodigoCancelamento>1</CodigoCancelamento></InfPedidoCancelamento>"
                          u"</Pedido><InfConfirmacaoCancelamento><Sucesso>true</Sucesso><DataHora>2026-12-30T11:12:13"
                          u"</DataHora></InfConfirmacaoCancelamento></Cancelamento>"_s)
                           .toStdString());
         }},
        {"cancelamento devolve o pedido confirmado",
         u"<CancelarNfseResposta><Cancelamento><Confirmacao><Pedido><InfPedidoCancelamento id=\" Canc_77 \">"
         u"<IdentificacaoNfse><Numero>77</Numero><Cnpj>11222333000181</Cnpj><InscricaoMunicipal>12345</InscricaoMunicipal>"
         u"<CodigoMunicipio>9990001</CodigoMunicipio></IdentificacaoNfse><CodigoCancelamento>2</CodigoCancelamento>"
         u"</InfPedidoCancelamento></Pedido><DataHora>2026-12-30T11:12:13</DataHora></Confirmacao></Cancelamento>"
         u"</CancelarNfseResposta>"_s,
         [](ProvedorDeTeste &p, Cidade1 &, const QString &x) {
             // ArquivoEnvio stays empty here, so the data of the request can only come from the
             // reply, where the city repeats it inside Confirmacao. The identifier arrives with a
             // space on either side and has to come out trimmed.
             TNFSeCancelaNFSeResponse r;
             r.ArquivoRetorno = x;
             p.TratarRetornoCancelaNFSe(r);
             EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
             const TPedidoCancelamento &pedido = r.RetCancelamento.Pedido;
             EXPECT_EQ(pedido.InfID.ID, u"Canc_77"_s);
             EXPECT_EQ(pedido.CodigoCancelamento, u"2"_s);
             EXPECT_EQ(pedido.IdentificacaoNfse.Numero, u"77"_s);
             EXPECT_EQ(pedido.IdentificacaoNfse.Cnpj, u"11222333000181"_s);
             EXPECT_EQ(pedido.IdentificacaoNfse.InscricaoMunicipal, u"12345"_s);
             EXPECT_EQ(pedido.IdentificacaoNfse.CodigoMunicipio, u"9990001"_s);
             EXPECT_EQ(r.RetCancelamento.Situacao, u"Cancelado"_s);
         }},
        {"cancelamento sem confirmação", u"<CancelarNfseResposta><Cancelamento/></CancelarNfseResposta>"_s,
         [](ProvedorDeTeste &p, Cidade1 &, const QString &x) {
             // The Cancelamento element alone is no proof. Without a Confirmacao inside it the
             // answer counts as an error, X204.
             TNFSeCancelaNFSeResponse r;
             r.ArquivoRetorno = x;
             p.TratarRetornoCancelaNFSe(r);
             EXPECT_EQ(codigosDe(r.Erros), QStringList{u"X204"_s});
         }},
        {"resposta vazia", u"  "_s,
         [](ProvedorDeTeste &p, Cidade1 &, const QString &x) {
             // The reply is two spaces, not an empty string: blank text has to be treated as no
             // reply at all and must not reach the XML error of the next case.
             TNFSeEmiteResponse r;
             r.ArquivoRetorno = x;
             p.TratarRetornoEmitir(r);
             EXPECT_EQ(codigosDe(r.Erros), QStringList{u"X201"_s});
         }},
        {"resposta que não é XML", u"<html><body>erro"_s,
         [](ProvedorDeTeste &p, Cidade1 &, const QString &x) {
             TNFSeEmiteResponse r;
             r.ArquivoRetorno = x;
             p.TratarRetornoEmitir(r);
             // An ASSERT because first() below needs an element. It leaves only this lambda, so
             // the remaining cases still run. Only the start of the description is compared, as
             // the words after it depend on what went wrong.
             ASSERT_EQ(codigosDe(r.Erros), QStringList{u"X999"_s});
             EXPECT_TRUE(r.Erros.first().Descricao.startsWith(u"Erro de Conexão: "_s));
         }},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade1 c;
        k.verificar(c.provedor(), c, k.retorno);
    }
}

// Checks how the factory picks a class for a row of the table. A class registered under the row's
// own name comes first, then the base class named in the last field, then the base of the family.
// A row of the family "proprio" with no registered class still has to produce a provider.
TEST(ABRASFv1, RowsWithoutTheirOwnClassAreServedByTheirFamilysBase)
{
    // Registration changes state shared by the whole process, so it is undone at the end of the
    // test.
    TVIVoNFSeProviderABRASFv1::Registrar();
    TVIVoNFSeProviderABRASFv2::Registrar();
    struct Caso
    {
        const char *nome;
        // The fields are separated by semicolons. The fourth is the class, the fifth the family
        // and the sixth an optional base class. Names such as ClasseSemRegistro1 are deliberately
        // not registered anywhere in this test.
        QString linha;
        std::function<bool(TVIVoNFSeXProvider *)> esperado;
    } casos[] = {
        {"abrasf1 sem classe", MembroDeTesteNFSe::SistemaDeTeste() + u";*;*;ClasseSemRegistro1;abrasf1;\n"_s,
         [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderABRASFv1 *>(p) != nullptr; }},
        {"abrasf2 sem classe", MembroDeTesteNFSe::SistemaDeTeste() + u";*;*;ClasseSemRegistro2;abrasf2;\n"_s,
         [](TVIVoNFSeXProvider *p) {
             // Also rules out the 1.0 class, so the case would fail if both families were served
             // by the same base.
             return dynamic_cast<TVIVoNFSeProviderABRASFv2 *>(p) != nullptr
                    && dynamic_cast<TVIVoNFSeProviderABRASFv1 *>(p) == nullptr;
         }},
        {"classe própria primeiro", MembroDeTesteNFSe::SistemaDeTeste() + u";*;*;MembroDeTesteNFSe;abrasf1;\n"_s,
         [](TVIVoNFSeXProvider *p) { return dynamic_cast<MembroDeTesteNFSe *>(p) != nullptr; }},
        {"classe base registrada", MembroDeTesteNFSe::SistemaDeTeste() + u";*;*;ClasseSemRegistro3;abrasf2;MembroDeTesteNFSe\n"_s,
         [](TVIVoNFSeXProvider *p) { return dynamic_cast<MembroDeTesteNFSe *>(p) != nullptr; }},
        {"própria sem classe fica na base", MembroDeTesteNFSe::SistemaDeTeste() + u";*;*;ClasseSemRegistro4;proprio;\n"_s,
         [](TVIVoNFSeXProvider *p) {
             // The pointer is tested before the cast on purpose: a dynamic_cast of a null pointer
             // gives null too, so without the first half a missing provider would pass.
             return p && dynamic_cast<TVIVoNFSeProviderProprio *>(p) == nullptr;
         }},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        vx::test::ScopedHome home;
        // Declared before the component that is built on it, so that it is destroyed after it.
        vx::dfe::TDFeSSL ssl;
        TVIVoNFSeX nfse{ssl};
        TConfiguracoesNFSe &cfg = nfse.Configuracoes();
        MembroDeTesteNFSe::PrepararNaCidadeDeTeste(cfg, ssl, u"https://127.0.0.1:9/nfse"_s);
        // The settings keep the table by reference.
        static std::map<QString, RegistroDeProvedores> registros;
        // A static std::map keeps each table alive beyond this pass of the loop, and adding
        // further entries does not move the existing ones, so references to them stay valid. A
        // container that relocates its values when it grows could not take its place.
        auto it = registros.try_emplace(k.linha, RegistroDeProvedores::DoTexto(k.linha)).first;
        cfg.setRegistro(it->second);
        // The table, the definition and the municipality all have to be in place before
        // SetProvider(), the step that chooses and creates the provider. Nothing is sent here;
        // only the choice is looked at.
        nfse.DefinicaoDoProvedor = [](const LinhaDoProvedor &) { return definicao(); };
        cfg.Geral().setCodigoMunicipio(9990001);
        nfse.SetProvider();
        EXPECT_TRUE(k.esperado(nfse.Provider()));
    }
    // Restores the factory for tests that run later in the same process. The loop above uses
    // EXPECT and not ASSERT, which matters: an early return would skip these two lines and leave
    // the families registered.
    FabricaDeProvedores::RemoverFamilia(TFamiliaDoLeiaute::faABRASF1);
    FabricaDeProvedores::RemoverFamilia(TFamiliaDoLeiaute::faABRASF2);
}

// Puts text as a user might type it into the series of a query and into the code and reason of a
// cancellation. Each value is checked twice: the raw request must contain the escaped spelling,
// and the parsed element must give back exactly what was typed. The first check would reveal a
// value escaped twice, the second one that was cut short.
TEST(ABRASFv1, TypedValuesOfTheQueryAndTheCancellationAreEscapedWhole)
{
    for (const vx::nfse::test::ValorDigitado &k : vx::nfse::test::kValoresDigitados) {
        SCOPED_TRACE(k.nome);
        Cidade1 e;
        e.nfse.ConsultarNFSeporRps(u"15"_s, k.valor, u"1"_s);
        const TNFSeConsultaNFSeporRpsResponse &r = e.nfse.WebService().ConsultaNFSeporRps;
        EXPECT_TRUE(r.ArquivoEnvio.contains(u"<Serie>"_s + k.escrito + u"</Serie>"_s)) << r.ArquivoEnvio.toStdString();
        EXPECT_EQ(vx::test::TextoDoElemento(r.ArquivoEnvio, u"Serie"_s), k.valor);
        EXPECT_TRUE(e.cidade.Falhas().isEmpty()) << e.cidade.Falhas().join(u'\n').toStdString();

        // A second city, so that the cancellation starts without anything left behind by the
        // query.
        Cidade1 c;
        c.nfse.Configuracoes().Geral().ConsultaAposCancelar = false;
        // Without this switch the reason cannot be relied on to appear in the request, and the
        // loop below checks MotivoCancelamento just as it checks the code.
        c.provedor().ConfigGeral().CancPreencherMotivo = true;
        TInfCancelamento pedido;
        pedido.NumeroNFSe = u"77"_s;
        pedido.CodCancelamento = pedido.MotCancelamento = k.valor;
        c.nfse.CancelarNFSe(pedido);
        const QString &enviado = c.nfse.WebService().CancelaNFSe.ArquivoEnvio;
        for (const QString &campo : {u"CodigoCancelamento"_s, u"MotivoCancelamento"_s}) {
            SCOPED_TRACE(campo.toStdString());
            EXPECT_TRUE(enviado.contains(u'<' + campo + u'>' + k.escrito + u"</"_s + campo + u'>')) << enviado.toStdString();
            EXPECT_EQ(vx::test::TextoDoElemento(enviado, campo), k.valor);
        }
        // Verified on the text that was sent, after escaping: a value escaped or changed once the
        // signature had been made would break it.
        EXPECT_EQ(vx::test::VerificarComXmlsec1(enviado.toUtf8(), {kNs1 + u":InfPedidoCancelamento"_s}, u"id"_s), QString());
    }
}

namespace {

// A note with every element of the 1.0 RPS set, each to a value of its own.
TNFSe notaCompleta1()
{
    TNFSe n = nota();
    // Short form for the amounts below. It dereferences the result of parse without a check, so
    // only well-formed number literals may be passed.
    const auto d = [](const char *t) { return *Decimal::parse(QString::fromLatin1(t)); };
    // These differ from what nota() sets, no3 instead of no1 and snSim instead of snNao, so the
    // comparison shows that this note's own values were written and read.
    n.NaturezaOperacao = TnfseNaturezaOperacao::no3;
    n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retEstimativa;
    n.IncentivadorCultural = TnfseSimNao::snSim;
    n.StatusRps = TStatusRPS::srNormal;
    n.OutrasInformacoes = u"Pedido 4471"_s;
    n.InformacoesComplementares = u"Entrega na loja 2"_s;
    n.RpsSubstituido.Numero = u"1023"_s;
    n.RpsSubstituido.Serie = u"A1"_s;
    auto &v = n.Servico.Valores;
    v.ValorTotalRecebido = d("1510.00");
    v.ValorCofins = d("45.00");
    v.ValorInss = d("16.50");
    v.ValorIr = d("22.50");
    v.ValorCsll = d("15.00");
    v.ValorIssRetido = d("7.00");
    v.OutrasRetencoes = d("1.25");
    v.DescontoCondicionado = d("2.50");
    n.Tomador.IdentificacaoTomador.InscricaoMunicipal = u"99887"_s;
    n.Tomador.IdentificacaoTomador.InscricaoEstadual = u"132465798"_s;
    n.Tomador.Endereco.Complemento = u"Sala 2"_s;
    n.Intermediario.RazaoSocial = u"Agencia Ponte Ltda"_s;
    n.Intermediario.Identificacao.CpfCnpj = u"04252011000110"_s;
    n.Intermediario.Identificacao.InscricaoMunicipal = u"55443"_s;
    n.ConstrucaoCivil.CodigoObra = u"OBRA-77"_s;
    n.ConstrucaoCivil.Art = u"ART-99"_s;
    return n;
}

} // namespace

// Writes the fullest note twice, with the layout's own switches and with a city's, and compares
// the exact list of child elements in each group. A missing, additional or misplaced element fails
// the case. The text is then read back and compared field by field with the original.
TEST(ABRASFv1, EveryElementOfTheRpsIsWrittenInItsPlaceValidAndReadsBack)
{
    // The generic layout, and a city that turns on the three elements the
    // 1.0 layout keeps off.
    struct Caso
    {
        const char *nome;
        // Changes to the writer's switches, by name. An empty table stands for the generic layout,
        // and the rest of the test uses that as its flag: it decides whether the schema is checked
        // and which values are expected after reading.
        QHash<QString, QString> chaves;
        // Complete lists in document order, not selections. A new element in the writer has to be
        // added at its exact place, in both cases if it is on by default.
        QStringList infRps, valores, servico;
    } casos[] = {
        {"leiaute",
         {},
         {u"IdentificacaoRps"_s, u"DataEmissao"_s, u"NaturezaOperacao"_s, u"RegimeEspecialTributacao"_s,
          u"OptanteSimplesNacional"_s, u"IncentivadorCultural"_s, u"Status"_s, u"RpsSubstituido"_s, u"Servico"_s,
          u"Prestador"_s, u"Tomador"_s, u"IntermediarioServico"_s, u"ConstrucaoCivil"_s},
         {u"ValorServicos"_s, u"ValorDeducoes"_s, u"ValorPis"_s, u"ValorCofins"_s, u"ValorInss"_s, u"ValorIr"_s,
          u"ValorCsll"_s, u"IssRetido"_s, u"ValorIss"_s, u"ValorIssRetido"_s, u"OutrasRetencoes"_s, u"BaseCalculo"_s,
          u"Aliquota"_s, u"ValorLiquidoNfse"_s, u"DescontoIncondicionado"_s, u"DescontoCondicionado"_s},
         {u"Valores"_s, u"ItemListaServico"_s, u"CodigoCnae"_s, u"CodigoTributacaoMunicipio"_s, u"Discriminacao"_s,
          u"CodigoMunicipio"_s}},
        {"cidade com os elementos opcionais",
         {{u"NrOcorrOutrasInformacoes"_s, u"1"_s},
          {u"NrOcorrInformacoesComplemetares"_s, u"1"_s},
          {u"NrOcorrValorTotalRecebido"_s, u"1"_s},
          {u"NrOcorrInscEstTomador"_s, u"1"_s}},
         {u"IdentificacaoRps"_s, u"DataEmissao"_s, u"NaturezaOperacao"_s, u"RegimeEspecialTributacao"_s,
          u"OptanteSimplesNacional"_s, u"IncentivadorCultural"_s, u"Status"_s, u"OutrasInformacoes"_s,
          u"RpsSubstituido"_s, u"Servico"_s, u"Prestador"_s, u"Tomador"_s, u"IntermediarioServico"_s,
          u"ConstrucaoCivil"_s},
         {u"ValorServicos"_s, u"ValorDeducoes"_s, u"ValorTotalRecebido"_s, u"ValorPis"_s, u"ValorCofins"_s,
          u"ValorInss"_s, u"ValorIr"_s, u"ValorCsll"_s, u"IssRetido"_s, u"ValorIss"_s, u"ValorIssRetido"_s,
          u"OutrasRetencoes"_s, u"BaseCalculo"_s, u"Aliquota"_s, u"ValorLiquidoNfse"_s, u"DescontoIncondicionado"_s,
          u"DescontoCondicionado"_s},
         {u"Valores"_s, u"ItemListaServico"_s, u"CodigoCnae"_s, u"CodigoTributacaoMunicipio"_s, u"Discriminacao"_s,
          u"InformacoesComplementares"_s, u"CodigoMunicipio"_s}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade1 c;
        const TNFSe original = notaCompleta1();
        // The writer works on a copy, so the original stays untouched as the reference for the
        // comparisons at the end.
        TNFSe copia = original;
        auto w = c.provedor().CriarEscritor(copia);
        auto *v1 = dynamic_cast<TNFSeW_ABRASFv1 *>(w.get());
        ASSERT_NE(v1, nullptr);
        // Has to come before GerarXml(), since the switches decide which elements are written.
        v1->AplicarDeltas(k.chaves);
        ASSERT_TRUE(v1->GerarXml());
        EXPECT_TRUE(v1->ListaDeAlertas().isEmpty()) << v1->ListaDeAlertas().join(u'\n').toStdString();
        const QString xml = v1->Document().Xml();
        const auto filhos = [&xml](const QString &caminho) { return vx::nfse::test::filhosDoCaminho(xml, caminho); };
        EXPECT_EQ(filhos(u"Rps/InfRps"_s), k.infRps) << xml.toStdString();
        EXPECT_EQ(filhos(u"Rps/InfRps/Servico/Valores"_s), k.valores) << xml.toStdString();
        EXPECT_EQ(filhos(u"Rps/InfRps/Servico"_s), k.servico) << xml.toStdString();
        // The state registration is expected exactly when the case has switches: the layout leaves
        // it out and the city turns it on.
        EXPECT_EQ(filhos(u"Rps/InfRps/Tomador/IdentificacaoTomador"_s).contains(u"InscricaoEstadual"_s), !k.chaves.isEmpty());
        EXPECT_EQ(filhos(u"Rps/InfRps/IntermediarioServico"_s),
                  (QStringList{u"RazaoSocial"_s, u"CpfCnpj"_s, u"InscricaoMunicipal"_s}));
        EXPECT_EQ(filhos(u"Rps/InfRps/ConstrucaoCivil"_s), (QStringList{u"CodigoObra"_s, u"Art"_s}));
        // The generic layout is the schema's, whose published text spells
        // the work group "ContrucaoCivil" (the system that sends it so has
        // its own writer).
        QString paraOSchema = RemoverDeclaracaoXml(xml);
        paraOSchema.replace(u"ConstrucaoCivil>"_s, u"ContrucaoCivil>"_s);
        // Only the generic case is validated. The city's case writes additional elements and is
        // judged by the lists above alone.
        if (k.chaves.isEmpty())
            EXPECT_EQ(vx::test::ValidarComXmllint(
                          (u"<EnviarLoteRpsEnvio xmlns=\""_s + kNs1 + u"\"><LoteRps><NumeroLote>1</NumeroLote>"
                           u"<Cnpj>11222333000181</Cnpj><InscricaoMunicipal>12345</InscricaoMunicipal><QuantidadeRps>1</QuantidadeRps><ListaRps>"_s
                           + c.provedor().PrepararRpsParaLote(paraOSchema)
                           + u"</ListaRps></LoteRps></EnviarLoteRpsEnvio>"_s)
                              .toUtf8(),
                          kSchema1)
                          .toStdString(),
                      std::string());

        const TNFSe lida = c.ler(xml);
        // Elements the generic layout does not write cannot come back, so their expected value
        // changes with this flag: an empty text for the notes and the state registration, and 0
        // for the total received.
        const bool cidade = !k.chaves.isEmpty();
        // Amounts are compared as plain text without a fixed number of places; an amount that was
        // never read appears as "0".
        const auto dec = [](const Decimal &x) { return x.toPlainString(); };
        const auto cod = [](auto e) { return QString::number(int(e)); };
        // The first name is the set of values read back, the second the set that was written.
        const auto &l = lida.Servico.Valores, &e = original.Servico.Valores;
        const vx::nfse::test::CampoLido campos[] = {
            {"numero", lida.IdentificacaoRps.Numero, original.IdentificacaoRps.Numero},
            {"serie", lida.IdentificacaoRps.Serie, original.IdentificacaoRps.Serie},
            {"tipo", cod(lida.IdentificacaoRps.Tipo), cod(original.IdentificacaoRps.Tipo)},
            {"emissao", lida.DataEmissao.toString(Qt::ISODate), original.DataEmissao.toString(Qt::ISODate)},
            {"natureza", cod(lida.NaturezaOperacao), cod(original.NaturezaOperacao)},
            {"regime", cod(lida.RegimeEspecialTributacao), cod(original.RegimeEspecialTributacao)},
            {"optante", cod(lida.OptanteSimplesNacional), cod(original.OptanteSimplesNacional)},
            {"incentivo", cod(lida.IncentivadorCultural), cod(original.IncentivadorCultural)},
            {"status", cod(lida.StatusRps), cod(original.StatusRps)},
            {"outras informacoes", lida.OutrasInformacoes, cidade ? original.OutrasInformacoes : QString()},
            {"substituido", lida.RpsSubstituido.Numero, original.RpsSubstituido.Numero},
            {"serie substituida", lida.RpsSubstituido.Serie, original.RpsSubstituido.Serie},
            {"servicos", dec(l.ValorServicos), dec(e.ValorServicos)},
            {"deducoes", dec(l.ValorDeducoes), dec(e.ValorDeducoes)},
            {"total recebido", dec(l.ValorTotalRecebido), cidade ? dec(e.ValorTotalRecebido) : u"0"_s},
            {"pis", dec(l.ValorPis), dec(e.ValorPis)},
            {"cofins", dec(l.ValorCofins), dec(e.ValorCofins)},
            {"inss", dec(l.ValorInss), dec(e.ValorInss)},
            {"ir", dec(l.ValorIr), dec(e.ValorIr)},
            {"csll", dec(l.ValorCsll), dec(e.ValorCsll)},
            {"iss retido", cod(l.IssRetido), cod(e.IssRetido)},
            {"iss", dec(l.ValorIss), dec(e.ValorIss)},
            {"valor iss retido", dec(l.ValorIssRetido), dec(e.ValorIssRetido)},
            {"outras retencoes", dec(l.OutrasRetencoes), dec(e.OutrasRetencoes)},
            {"base", dec(l.BaseCalculo), dec(e.BaseCalculo)},
            {"aliquota", dec(l.Aliquota), dec(e.Aliquota)},
            {"liquido", dec(l.ValorLiquidoNfse), dec(e.ValorLiquidoNfse)},
            {"desconto incondicionado", dec(l.DescontoIncondicionado), dec(e.DescontoIncondicionado)},
            {"desconto condicionado", dec(l.DescontoCondicionado), dec(e.DescontoCondicionado)},
            {"item", lida.Servico.ItemListaServico, original.Servico.ItemListaServico},
            {"cnae", lida.Servico.CodigoCnae, original.Servico.CodigoCnae},
            {"tributacao", lida.Servico.CodigoTributacaoMunicipio, original.Servico.CodigoTributacaoMunicipio},
            {"discriminacao", lida.Servico.Discriminacao, original.Servico.Discriminacao},
            {"complementares", lida.InformacoesComplementares, cidade ? original.InformacoesComplementares : QString()},
            {"municipio", lida.Servico.CodigoMunicipio, original.Servico.CodigoMunicipio},
            {"prestador", lida.Prestador.IdentificacaoPrestador.CpfCnpj, original.Prestador.IdentificacaoPrestador.CpfCnpj},
            {"im prestador", lida.Prestador.IdentificacaoPrestador.InscricaoMunicipal, original.Prestador.IdentificacaoPrestador.InscricaoMunicipal},
            {"tomador", lida.Tomador.IdentificacaoTomador.CpfCnpj, original.Tomador.IdentificacaoTomador.CpfCnpj},
            {"im tomador", lida.Tomador.IdentificacaoTomador.InscricaoMunicipal, original.Tomador.IdentificacaoTomador.InscricaoMunicipal},
            {"ie tomador", lida.Tomador.IdentificacaoTomador.InscricaoEstadual, cidade ? original.Tomador.IdentificacaoTomador.InscricaoEstadual : QString()},
            {"razao", lida.Tomador.RazaoSocial, original.Tomador.RazaoSocial},
            {"endereco", lida.Tomador.Endereco.Endereco, original.Tomador.Endereco.Endereco},
            {"numero endereco", lida.Tomador.Endereco.Numero, original.Tomador.Endereco.Numero},
            {"complemento", lida.Tomador.Endereco.Complemento, original.Tomador.Endereco.Complemento},
            {"bairro", lida.Tomador.Endereco.Bairro, original.Tomador.Endereco.Bairro},
            {"cidade tomador", lida.Tomador.Endereco.CodigoMunicipio, original.Tomador.Endereco.CodigoMunicipio},
            {"uf", lida.Tomador.Endereco.UF, original.Tomador.Endereco.UF},
            {"cep", lida.Tomador.Endereco.CEP, u"01001000"_s},
            {"telefone", lida.Tomador.Contato.Telefone, u"1133334444"_s},
            {"email", lida.Tomador.Contato.Email, original.Tomador.Contato.Email},
            {"intermediario", lida.Intermediario.Identificacao.CpfCnpj, original.Intermediario.Identificacao.CpfCnpj},
            {"im intermediario", lida.Intermediario.Identificacao.InscricaoMunicipal, original.Intermediario.Identificacao.InscricaoMunicipal},
            {"razao intermediario", lida.Intermediario.RazaoSocial, original.Intermediario.RazaoSocial},
            {"obra", lida.ConstrucaoCivil.CodigoObra, original.ConstrucaoCivil.CodigoObra},
            {"art", lida.ConstrucaoCivil.Art, original.ConstrucaoCivil.Art},
        };
        for (const auto &campo : campos)
            EXPECT_EQ(campo.lido, campo.esperado) << campo.nome;
    }
}
