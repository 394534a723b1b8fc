// The ABRASF city systems write what their layouts say: the ISS rate keeps
// its value (written as the layout holds it, a fraction or a percent, read
// back from the RPS and from the NFS-e the city returns by the same rule),
// and each system writes the elements of its own that its layout turns on.
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"
#include "fiscal/nfse/emissao/MontagemDaNFSe.h"
#include "core/util/TextFold.h"
#include "tests/fiscal/nfse/providers/CidadeDoSistema.h"
#include "tests/fiscal/nfse/providers/NotaABRASFv2DeTeste.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace Qt::StringLiterals;

namespace {

// One row of the tests' tables. Only nome, versao and params reach the city's configuration;
// fracao is the expectation the rate test compares against, so a wrong fracao makes its row fail
// and changes nothing in what the component writes.
struct Sistema
{
    // Both are plain Latin-1 text that goes into the city's entry. The first character of versao
    // also picks the shape of the reply built by nfseDevolvida: "1.01" gives the flat form, "2.02"
    // the wrapped one.
    const char *nome, *versao;
    // The city's parameters ("Params=" line), empty for none.
    const char *params;
    // Whether the layout holds the rate as a fraction.
    bool fracao;
};

struct CidadeDoSistemaDeTeste : vx::test::CidadeNoStandIn
{
    // The base class is built first, so servidor, ssl and nfse already exist when the body runs.
    // The body then goes from the city's text to the table, the issuer and the municipality, and
    // calls SetProvider last, once the configuration is complete. The tests check the provider for
    // null afterwards, since the constructor reports nothing itself.
    CidadeDoSistemaDeTeste(const Sistema &s)
        : CidadeNoStandIn([](const vx::test::StandInRequest &) { return vx::test::StandInResponse::text(500, "sem resposta"); })
    {
        QString cidade = vx::test::EntradaDaCidadeDeTeste(
            QString::fromLatin1(s.nome), QString::fromLatin1(s.versao),
            {u"Recepcionar"_s, u"RecepcionarSincrono"_s, u"GerarNFSe"_s, u"ConsultarLote"_s, u"ConsultarNFSeRps"_s,
             u"ConsultarNFSe"_s, u"CancelarNFSe"_s},
            servidor.url(u"/ws"_s));
        // Every namespace and address a system may ask of its city.
        cidade += u"ProNameSpace=http://pro.cidade.example/ws\nHomNameSpace=http://hom.cidade.example/ws\n"_s;
        // Looks at the first character, so params must point to a string, even an empty one, and
        // not be null. With "Dividir100:" the entry gains the line "Params=Dividir100:"; with ""
        // it gains no such line and the system's default rule applies.
        if (*s.params)
            cidade += u"Params="_s + QString::fromLatin1(s.params) + u'\n';
        // A reference to the component's own configuration: the settings below act on nfse
        // directly.
        TConfiguracoesNFSe &c = nfse.Configuracoes();
        c.setCidades(TabelaDeCidadesNFSe::DoTexto(cidade));
        vx::test::MembroDeTesteNFSe::PrepararEmissorDeTeste(c, ssl);
        c.Geral().setCodigoMunicipio(9990004);
        nfse.SetProvider();
    }
};

// The decimal value of the first element `nome` of `xml`.
Decimal valorDe(const QString &xml, const QString &nome)
{
    // An absent element comes back from TextoDoElemento as "(ausente)", which does not parse and
    // so turns into a default Decimal. The rate test therefore checks for absence separately
    // before it relies on this value.
    return Decimal::parse(vx::test::TextoDoElemento(xml, nome).trimmed()).value_or(Decimal());
}

// Reads an RPS or an NFS-e through the system's own reader. The type passed in starts as txmlRPS
// for both, so the caller gives no hint that a document is an NFS-e. The result of LerXML is not
// looked at: a failed read shows up as fields that differ from the expected ones.
TNFSe lida(TVIVoNFSeX &nfse, const QString &xml)
{
    TNFSe n;
    TtpXML tipo = TtpXML::txmlRPS;
    QString tratado;
    nfse.Provider()->LerXML(xml, n, tipo, tratado);
    return n;
}

// The NFS-e a city returns for the note, its rate as written in the RPS.
QString nfseDevolvida(const Sistema &s, const QString &aliquota)
{
    // The rate goes in as text, exactly as the writer formatted it, so that the reader meets the
    // same "0.02" or "2.00" a city would echo and not a number formatted anew by the test.
    const QString valores = u"<Valores><ValorServicos>1500.00</ValorServicos><Aliquota>"_s + aliquota
                            + u"</Aliquota></Valores>"_s;
    const QString servico = u"<Servico>"_s + valores + u"<ItemListaServico>01.07</ItemListaServico></Servico>"_s;
    // Version 1 replies hold Servico directly under InfNfse, while the later ones place it inside
    // the declaration groups. "1.00" and "1.01" take the first form; "2.04" takes the second.
    const bool v1 = QByteArray(s.versao).startsWith('1');
    const QString corpo = v1 ? servico
                             : u"<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico>"_s + servico
                                   + u"</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico>"_s;
    return u"<CompNfse xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Nfse><InfNfse><Numero>77</Numero>"
           u"<CodigoVerificacao>AB12</CodigoVerificacao>"_s
           + corpo + u"</InfNfse></Nfse></CompNfse>"_s;
}

// Each row runs on its own in the rate test. A parameter is written as a name, a colon and a
// value, so "NaoDividir100:" is a name with an empty value. Systems listed twice show both sides
// of the rule: Ginfes writes a rate of 2 as 0.02 by default and as 2 with "NaoDividir100:", while
// Giss does the reverse with "Dividir100:".
const Sistema kSistemas[] = {
    // The systems whose layout holds the rate as a fraction, and their
    // cities that say otherwise.
    {"Ginfes", "1.00", "", true},
    {"Ginfes", "1.00", "NaoDividir100:", false},
    {"Thema", "1.00", "", true},
    {"Thema", "1.00", "NaoDividir100:", false},
    {"Publica", "1.00", "", true},
    {"Publica", "1.00", "NaoDividir100:", false},
    {"BHISS", "1.00", "", true},
    {"BHISS", "1.00", "NaoDividir100:", false},
    {"ISSRecife", "1.00", "", true},
    {"ISSRio", "1.00", "", true},
    {"ISSIntel", "1.00", "", true},
    {"ISSIntel", "1.00", "NaoDividir100:", false},
    {"ISSNatal", "1.00", "", true},
    {"ISSFortaleza", "1.00", "", true},
    {"ISSCuritiba", "1.00", "", true},
    {"MetropolisWeb", "1.00", "", true},
    {"MetropolisWeb", "1.00", "NaoDividir100:", false},
    {"ISSSJP", "1.00", "", true},
    {"ISSSalvador", "1.00", "", true},
    {"Abaco", "1.00", "", true},
    {"Abaco", "1.00", "NaoDividir100:", false},
    {"WebISS", "1.00", "", true},
    {"WebISS", "1.00", "NaoDividir100:", false},
    {"ISSNet", "1.00", "", true},
    {"ISSNet", "1.00", "NaoDividir100:", false},
    {"Giap", "1.01", "", true},
    {"Giap", "1.01", "NaoDividir100:", false},
    {"Tinus", "1.00", "", true},
    {"Tinus", "1.00", "NaoDividir100:", false},
    {"GovDigital", "2.00", "", true},
    {"GovDigital", "2.00", "NaoDividir100:", false},
    {"Actcon", "2.02", "", true},
    {"Actcon", "2.02", "NaoDividir100:", false},
    // Percent by default; a fraction where the city says "Dividir100".
    {"Giss", "2.04", "", false},
    {"Giss", "2.04", "Dividir100:", true},
    {"Tiplan", "2.03", "", false},
    {"Tiplan", "2.03", "Dividir100:", true},
    {"Betha", "2.02", "", false},
    {"Fiorilli", "2.00", "", false},
    {"Fiorilli", "2.00", "Dividir100:", true},
    {"Coplan", "2.01", "", false},
    {"Elmar", "2.02", "", false},
    {"Citta", "2.03", "", false},
    {"Asten", "2.02", "", false},
};

} // namespace

TEST(AliquotaDosSistemas, TheRateReadsBackAsItWasWrittenOnEverySystem)
{
    // The two accepted forms of one rate, 2 percent. Parsing yields an optional, and dereferencing
    // it is fine here because the literals are valid numbers.
    const Decimal dois = *Decimal::parse(u"2"_s);
    const Decimal fracao = *Decimal::parse(u"0.02"_s);
    for (const Sistema &s : kSistemas) {
        SCOPED_TRACE(std::string(s.nome) + " " + s.versao + " " + s.params);
        // A new city for each row keeps the parameters and notes of one system out of the next.
        // The ASSERT checks below end the whole test, so the rows after a failing one do not run;
        // the trace names the row that stopped it.
        CidadeDoSistemaDeTeste c(s);
        ASSERT_NE(c.nfse.Provider(), nullptr);
        TNFSe n;
        vx::test::nfse::PreencherNotaABRASFv2(n, u"15"_s, c.nfse.Configuracoes().Geral().Emitente.CNPJ,
                                              u"Suporte ao caixa"_s);
        // Set after the filler so that the rate is 2 whatever the filler put there. The note holds
        // the rate as a percent on all systems; only the XML may hold a fraction.
        n.Servico.Valores.Aliquota = dois;
        const QString rps = vx::test::RpsDoProvedor(c.nfse, n);
        ASSERT_FALSE(rps.isEmpty());
        const QString escrita = vx::test::TextoDoElemento(rps, u"Aliquota"_s);
        ASSERT_NE(escrita, u"(ausente)"_s) << rps.toStdString();
        // The written value is checked on its own because a round trip cannot prove it: a writer
        // and a reader that both forgot to convert would still agree on 2. A fraction row must
        // hold 0.02 here and a percent row 2.
        EXPECT_EQ(valorDe(rps, u"Aliquota"_s), s.fracao ? fracao : dois) << rps.toStdString();

        // The reader has to undo what the writer did: 0.02 becomes 2 again on a fraction row, and
        // 2 stays 2 on a percent row.
        EXPECT_EQ(lida(c.nfse, rps).Servico.Valores.Aliquota, dois) << rps.toStdString();
        const QString devolvida = nfseDevolvida(s, escrita);
        const TNFSe daCidade = lida(c.nfse, devolvida);
        // The number exists only in the city's reply, so finding 77 shows that the NFS-e was
        // really read before its rate is judged.
        EXPECT_EQ(daCidade.Numero, u"77"_s) << devolvida.toStdString();
        EXPECT_EQ(daCidade.Servico.Valores.Aliquota, dois) << devolvida.toStdString();
    }
}

namespace {

// A note with the values the cities' own elements carry.
TNFSe notaComOsElementosDasCidades(const QString &cnpj)
{
    // One note feeds all the systems of the table: a system writes the fields its layout has. The
    // expected fragments in the cases repeat these values, so a value changed here must be changed
    // there too.
    TNFSe n;
    vx::test::nfse::PreencherNotaABRASFv2(n, u"15"_s, cnpj, u"Suporte ao caixa"_s);
    // Dereferences the parse result unchecked, so it is meant for valid literals such as the ones
    // below.
    const auto d = [](const char *t) { return *Decimal::parse(QString::fromLatin1(t)); };
    n.OutrasInformacoes = u"Pedido 4471"_s;
    n.DataPagamento = QDateTime(QDate(2027, 1, 10), QTime(0, 0));
    auto &v = n.Servico.Valores;
    v.AliquotaPis = d("0.65");
    v.AliquotaCpp = d("2");
    v.ValorCpp = d("30.00");
    // These two come out under other names in SystemPro's layout: 4.40 is looked for in ValorTTS,
    // and the quantity 2 in QuantDiarias, written with two decimals as 2.00.
    v.ValorTaxaTurismo = d("4.40");
    v.QtdeDiaria = d("2");
    n.Servico.InfAdicional = u"Contrato 88"_s;
    n.Tomador.IdentificacaoTomador.InscricaoEstadual = u"132465798"_s;
    n.Tomador.Endereco.TipoLogradouro = u"Rua"_s;
    n.Tomador.Contato.Telefone = u"1133334444"_s;
    n.Tomador.Contato.DDD = u"11"_s;
    n.Tomador.Contato.TipoTelefone = u"CO"_s;
    return n;
}

// Pairs a system with text its RPS must contain. A fragment with a value, such as "<Ddd>11</Ddd>",
// checks content and format; one with just an opening tag, such as "<AliquotaPis>", checks only
// that the element is there.
struct ElementosDoSistema
{
    Sistema sistema;
    // Parts of the RPS the system's layout writes for the note.
    std::vector<const char *> trechos;
};

} // namespace

TEST(ElementosDosSistemas, EachSystemWritesTheElementsItsLayoutTurnsOn)
{
    // Fragments are matched as plain substrings, so they depend on XML written without spaces
    // between tags. The iiBrasil fragment that spans two elements also fixes their order. "<Id>"
    // finds an element of that name and is not satisfied by an Id attribute.
    const ElementosDoSistema casos[] = {
        {{"Coplan", "2.01", "", false}, {"<InscricaoEstadual>132465798</InscricaoEstadual>"}},
        {{"DataSmart", "2.02", "", false}, {"<OutrasInformacoes>Pedido 4471</OutrasInformacoes>"}},
        {{"EloTech", "2.03", "", false},
         {"<AliquotaPis>", "<RetidoPis>", "<AliquotaCpp>", "<ValorCpp>30.00</ValorCpp>",
          "<InscricaoEstadual>132465798</InscricaoEstadual>"}},
        {{"fintelISS", "2.00", "", false}, {"<DataPagamento>2027-01-10</DataPagamento>"}},
        {{"fintelISS", "2.02", "", false}, {"<OutrasInformacoes>Pedido 4471</OutrasInformacoes>"}},
        {{"iiBrasil", "2.04", "", false}, {"<AtualizaTomador>1</AtualizaTomador><TomadorExterior>2</TomadorExterior>", "<InfAdicional>Contrato 88</InfAdicional>"}},
        {{"ISSe", "2.01", "", false}, {"<DataPagamento>2027-01-10</DataPagamento>"}},
        {{"MegaSoft", "2.00", "", false}, {"<InfAdicional>Contrato 88</InfAdicional>"}},
        {{"PublicSoft", "2.03", "", false}, {"<Id>"}},
        {{"SiapSistemas", "2.03", "", false}, {"<Id>"}},
        {{"Sigep", "2.00", "", false},
         {"<TipoLogradouro>Rua</TipoLogradouro>", "<Logradouro>Rua das Flores</Logradouro>", "<Ddd>11</Ddd>",
          "<TipoTelefone>CO</TipoTelefone>", "<InscricaoEstadual>132465798</InscricaoEstadual>"}},
        {{"SystemPro", "2.01", "", false}, {"<ValorTTS>4.40</ValorTTS>", "<QuantDiarias>2.00</QuantDiarias>"}},
    };
    for (const ElementosDoSistema &k : casos) {
        SCOPED_TRACE(std::string(k.sistema.nome) + " " + k.sistema.versao);
        CidadeDoSistemaDeTeste c(k.sistema);
        ASSERT_NE(c.nfse.Provider(), nullptr);
        const QString rps = vx::test::RpsDoProvedor(
            c.nfse, notaComOsElementosDasCidades(c.nfse.Configuracoes().Geral().Emitente.CNPJ));
        // EXPECT rather than ASSERT, so one run reports all the missing fragments of a system
        // together with the RPS it wrote.
        for (const char *t : k.trechos)
            EXPECT_TRUE(rps.contains(QString::fromLatin1(t))) << t << "\n" << rps.toStdString();
    }
}

namespace {

// A service invoice of one line as the back office stores it: the product's
// "Código do Serviço" 14.01 copied to the line.
DadosDaMontagem notaDeUmProduto(const QString &cnpj)
{
    // The values agree with each other as a stored invoice's would: one unit at 150 with a rate of
    // 2 percent gives an ISS of 3, repeated in the header and in the line. Change one and the
    // others need to follow.
    const auto v = [](const char *t) { return *vx::Currency::parseInvariant(QString::fromLatin1(t)); };
    DadosDaMontagem d;
    d.numero = u"15"_s;
    d.lote = u"15"_s;
    d.nota.vlServ = d.nota.base = d.nota.vlnf = v("150");
    d.nota.aliqNfs = v("2");
    d.nota.vlrIss = v("3");
    LinhaDaNFSe l;
    // The code and the description sit side by side on the item, and the test below tells which of
    // the two reached the XML. The description is in capitals without accents, unlike the billing
    // text in defat, so the two can be told apart in the output.
    l.item.codserv = u"14.01"_s;
    l.item.deitem = u"CONSERTO DE BALANCA"_s;
    l.item.qtde = v("1");
    l.item.preco = l.item.baseCalculo = v("150");
    l.item.aliqIss = v("2");
    l.item.vlrIss = v("3");
    l.cnae = u"14.01"_s;
    l.defat = u"Conserto de balança"_s;
    d.linhas.push_back(l);
    d.tomador.cnpjCpf = u"12345678909"_s;
    d.tomador.decli = u"Cliente"_s;
    d.tomador.estcli = u"SP"_s;
    d.empresa.cnpj = cnpj;
    d.empresa.inscMun = u"12345"_s;
    d.empresa.razao = u"Oficina Ltda"_s;
    d.empresa.estado = u"SP"_s;
    d.empresa.ibge = d.cidadeDoServico = d.destIbge = u"3550308"_s;
    // A fixed clock and a fixed draw make the assembled note the same on each run.
    d.agora = QDateTime(QDate(2026, 12, 30), QTime(10, 0));
    d.sorteio = [] { return 12345678; };
    return d;
}

} // namespace

// The product's service code reaches what each system writes: the element
// that carries the service-list item holds 14.01 (in the system's format),
// never the item's description.
TEST(CodigoDoServicoDosSistemas, ANoteAssembledFromAProductWritesItsServiceCode)
{
    // The element that carries the service code depends on the system: ISSSaoPaulo uses
    // CodigoServico where the other rows use ItemListaServico. The fracao value of these rows is
    // not read by this test.
    const struct
    {
        Sistema sistema;
        const char *elemento;
    } casos[] = {
        {{"Ginfes", "1.00", "", true}, "ItemListaServico"},
        {{"ISSNet", "1.00", "", true}, "ItemListaServico"},
        {{"Betha", "2.02", "", false}, "ItemListaServico"},
        {{"Giss", "2.04", "", false}, "ItemListaServico"},
        {{"Fiorilli", "2.00", "", false}, "ItemListaServico"},
        {{"ISSSaoPaulo", "1.00", "", false}, "CodigoServico"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(std::string(k.sistema.nome) + " " + k.sistema.versao);
        CidadeDoSistemaDeTeste c(k.sistema);
        ASSERT_NE(c.nfse.Provider(), nullptr);
        DadosDaMontagem d = notaDeUmProduto(c.nfse.Configuracoes().Geral().Emitente.CNPJ);
        // The provider has to be set before MontarNFSe, which receives it with the rest of the
        // data. It is taken from the configuration so that the note is assembled for the same
        // system that writes it.
        d.provedor = c.nfse.Configuracoes().Geral().Provedor;
        const TNFSe n = MontarNFSe(d);
        const QString rps = vx::test::RpsDoProvedor(c.nfse, n);
        ASSERT_FALSE(rps.isEmpty());
        const QString codigo = vx::test::TextoDoElemento(rps, QString::fromLatin1(k.elemento));
        // Dropping the non-digits makes "14.01" and "1401" equal, and matching only the end also
        // accepts padding on the left, as in "01401". An empty or missing element fails.
        EXPECT_TRUE(vx::TextFold::digitsOnly(codigo).endsWith(u"1401"_s)) << codigo.toStdString() << "\n"
                                                                         << rps.toStdString();
        // Looks for the description right before the closing tag of the code's element, since the
        // same words may rightly appear elsewhere in the RPS.
        EXPECT_FALSE(rps.contains(u">CONSERTO DE BALANCA</"_s + QString::fromLatin1(k.elemento)))
            << rps.toStdString();
    }
}

// São Paulo's RPS carries the taker's street type beside the street: a
// taker on "AVENIDA BRASIL" goes as an avenue, the street as registered.
TEST(TipoDoLogradouroDosSistemas, ATakerOnAnAvenueGoesAsAnAvenue)
{
    CidadeDoSistemaDeTeste c({"ISSSaoPaulo", "1.00", "", false});
    ASSERT_NE(c.nfse.Provider(), nullptr);
    DadosDaMontagem d = notaDeUmProduto(c.nfse.Configuracoes().Geral().Emitente.CNPJ);
    d.provedor = c.nfse.Configuracoes().Geral().Provedor;
    // Only the street text is given, with no type beside it, so the type expected below has to be
    // derived from the first word.
    d.tomador.endcli = u"AVENIDA BRASIL"_s;
    d.tomador.numcli = u"1500"_s;
    d.tomador.cepcli = u"01430001"_s;
    const QString rps = vx::test::RpsDoProvedor(c.nfse, MontarNFSe(d));
    ASSERT_FALSE(rps.isEmpty());
    EXPECT_EQ(vx::test::TextoDoElemento(rps, u"TipoLogradouro"_s), u"AVENIDA"_s) << rps.toStdString();
    // The street keeps its first word: the type is copied out of "AVENIDA BRASIL", not cut from
    // it.
    EXPECT_EQ(vx::test::TextoDoElemento(rps, u"Logradouro"_s), u"AVENIDA BRASIL"_s) << rps.toStdString();
}
