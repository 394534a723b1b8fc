/*
 * Assembles the fiscal note from plain invoice data and checks the result field by field, without
 * a database or a city. dados() returns one complete, consistent set of data; a test changes the
 * few fields it is about, calls MontarNFSe and compares the note. Parameterized tables cover what
 * differs by provider system and by special tax regime, while the helper functions for taker type,
 * street type and document code are also called directly. One test carries an assembled note on to
 * the printed PDF and reads its text back.
 */
#include "fiscal/nfse/emissao/MontagemDaNFSe.h"

#include "core/util/Error.h"
#include "fiscal/nfse/print/VIVoNFSeXDANFSeRL.h"
#include "tests/fiscal/nfse/NFSeFixtures.h"
#include "tests/support/TestEnv.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::nfse {
namespace {

// The text uses a point as decimal separator whatever the machine's locale. The parse result is
// dereferenced unchecked, so pass only literals that are valid amounts.
Currency v(const char *texto) { return *Currency::parseInvariant(QString::fromLatin1(texto)); }

// The amounts agree with one another: 180 of services less discounts of 10 and 5 gives the note's
// 165, and 5% of 180 gives the 9 of ISS. Each of the two lines is 2 x 45 = 90 with 4.5 of ISS, so
// the lines add up to the note. Keep that balance when changing a value here, because several
// tests compare against these totals.
DadosDaMontagem dados()
{
    DadosDaMontagem d;
    d.numero = u"000123"_s;
    d.lote = u"7"_s;
    d.nota.vlServ = v("180");
    d.nota.descInc = v("10");
    d.nota.descCond = v("5");
    d.nota.base = v("180");
    d.nota.aliqNfs = v("5");
    d.nota.vlrIss = v("9");
    d.nota.vlnf = v("165");
    // Both lines carry the same service code, since two different codes are refused unless the
    // system is known to accept several.
    for (const char *codigo : {"7.02", "7.02"}) {
        LinhaDaNFSe l;
        l.item.codserv = QString::fromLatin1(codigo);
        l.item.deitem = u"INSTALACAO"_s;
        l.item.qtde = v("2");
        l.item.preco = v("45");
        l.item.vlrIss = v("4.5");
        l.item.baseCalculo = v("90");
        l.item.aliqIss = v("5");
        l.cnae = u"4321500"_s;
        l.defat = u"SERVICOS DE INSTALACAO"_s;
        d.linhas.push_back(l);
    }
    // Masks and surrounding spaces are part of the data: the note must come out with digits only
    // and trimmed text, for example "11.222.333/0001-81" as 11222333000181 and "SP " still
    // recognized as a state.
    d.tomador.cnpjCpf = u"12.345.678/0001-95"_s;
    d.tomador.decli = u" OFICINA LTDA "_s;
    d.tomador.estcli = u"SP"_s;
    d.empresa.cnpj = u"11.222.333/0001-81"_s;
    d.empresa.estado = u"SP "_s;
    d.empresa.razao = u" SERVICOS LTDA "_s;
    d.empresa.ibge = u"3550308"_s;
    d.empresa.regFisc = u"LP"_s;
    d.cidadeDoServico = u"3550308"_s;
    d.destIbge = u"3550308"_s;
    d.provedor = TnfseProvedor::proISSNet;
    d.agora = QDateTime(QDate(2026, 12, 30), QTime(10, 0));
    // A fixed draw makes the document code predictable. It must differ from the note's number,
    // because a draw equal to the number is rejected and drawn again.
    d.sorteio = [] { return 12345678; };
    return d;
}

// One row per system and environment: the input is the provider and the production flag, and the
// remaining fields are what the note must carry.
struct CasoDeSistema
{
    const char *nome;
    TnfseProvedor provedor;
    bool producao;
    const char *serieRps;
    const char *seriePrestacao;
    const char *cnae;     // "" = the line's service code
    const char *codTrib;
    TnfseNaturezaOperacao natureza;
    // GoogleTest finds this by argument lookup and prints the case name in failures instead of the
    // raw bytes of the struct.
    friend void PrintTo(const CasoDeSistema &c, std::ostream *os) { *os << c.nome; }
};

class SistemaNaMontagem : public ::testing::TestWithParam<CasoDeSistema> {};

TEST_P(SistemaNaMontagem, SeriesECodigosDoSistema)
{
    const CasoDeSistema &c = GetParam();
    // Only the provider and the environment vary, so any difference between two rows of the table
    // comes from the system's own rules.
    DadosDaMontagem d = dados();
    d.provedor = c.provedor;
    d.producao = c.producao;
    const TNFSe n = MontarNFSe(d);
    EXPECT_EQ(n.IdentificacaoRps.Serie, QString::fromLatin1(c.serieRps));
    EXPECT_EQ(n.SeriePrestacao, QString::fromLatin1(c.seriePrestacao));
    EXPECT_EQ(n.Servico.CodigoCnae, QString::fromLatin1(c.cnae));
    EXPECT_EQ(n.Servico.CodigoTributacaoMunicipio, QString::fromLatin1(c.codTrib));
    EXPECT_EQ(n.NaturezaOperacao, c.natureza);
    EXPECT_EQ(n.Producao, c.producao ? TnfseSimNao::snSim : TnfseSimNao::snNao);
}

// ISSNet appears twice because its RPS series depends on the environment: "1" in production, "8"
// outside it. Ginfes shows the result for a system with no rule of its own: series 85, service
// series 1 and the service code in both code fields. The lines' cnae is 4321500, yet no row
// expects it in CodigoCnae. The case name becomes part of the test name, so it must be unique and
// use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, SistemaNaMontagem,
    ::testing::Values(
        CasoDeSistema{"issnet_producao", TnfseProvedor::proISSNet, true, "1", "1", "7.02", "7.02",
                      TnfseNaturezaOperacao::no1},
        CasoDeSistema{"issnet_homologacao", TnfseProvedor::proISSNet, false, "8", "1", "7.02", "7.02",
                      TnfseNaturezaOperacao::no1},
        CasoDeSistema{"sudoeste", TnfseProvedor::proSudoeste, true, "E", "1", "7.02", "7.02",
                      TnfseNaturezaOperacao::no1},
        CasoDeSistema{"sistema_sem_linha_propria", TnfseProvedor::proGinfes, true, "85", "1", "7.02", "7.02",
                      TnfseNaturezaOperacao::no1},
        CasoDeSistema{"issdsf", TnfseProvedor::proISSDSF, true, "NF", "99", "452000200", "7.02",
                      TnfseNaturezaOperacao::no1},
        CasoDeSistema{"ipm_sem_codigo_de_tributacao", TnfseProvedor::proIPM, true, "85", "1", "7.02", "",
                      TnfseNaturezaOperacao::no1},
        CasoDeSistema{"agili", TnfseProvedor::proAgili, true, "85", "1", "452000200", "7.02",
                      TnfseNaturezaOperacao::no1},
        CasoDeSistema{"thema", TnfseProvedor::proThema, false, "85", "1", "7.02", "7.02",
                      TnfseNaturezaOperacao::no51}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(MontagemDaNFSe, CamposDaNotaDoPrestadorEDoTomador)
{
    const TNFSe n = MontarNFSe(dados());
    EXPECT_EQ(n.Numero, u"000123"_s);
    // The RPS number loses its leading zeros, "000123" becoming "123", while the note's own Numero
    // keeps the text as given.
    EXPECT_EQ(n.IdentificacaoRps.Numero, u"123"_s);
    EXPECT_EQ(n.NumeroLote, u"7"_s);
    EXPECT_EQ(n.cNFSe, 12345678);
    EXPECT_EQ(n.Prestador.IdentificacaoPrestador.CpfCnpj, u"11222333000181"_s);
    EXPECT_EQ(n.Prestador.RazaoSocial, u"SERVICOS LTDA"_s);
    EXPECT_EQ(n.Prestador.cUF, 35);
    EXPECT_EQ(n.Tomador.RazaoSocial, u"OFICINA LTDA"_s);
    // The document has 14 digits and the taker's city code is the same as the company's, which
    // makes this a company of the municipality.
    EXPECT_EQ(n.Tomador.IdentificacaoTomador.Tipo, TTipoPessoa::tpPJdoMunicipio);
    EXPECT_EQ(n.Servico.Valores.ValorTotalNotaFiscal, Decimal::fromCurrency(v("165")));
    EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse, Decimal::fromCurrency(v("165")));
    EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stNormal);
    EXPECT_EQ(n.Servico.ResponsavelRetencao, TnfseResponsavelRetencao::rtPrestador);
    // Lines with the same service code stay separate items; they are not merged into one of 180.
    ASSERT_EQ(n.Servico.ItemServico.Count(), 2);
    EXPECT_EQ(n.Servico.ItemServico.Items(0).ValorTotal, Decimal::fromCurrency(v("90")));
    // The two lines carry the same description, and the note shows it once, not repeated per line.
    EXPECT_EQ(n.Servico.Discriminacao, u"SERVICOS DE INSTALACAO"_s);
    EXPECT_EQ(n.Servico.MunicipioIncidencia, 3550308);
    ASSERT_EQ(n.CondicaoPagamento.Parcelas.Count(), 1);
    // A single instalment for the whole net value, due 30 days after the note's date: 30 December
    // 2026 plus 30 days is 29 January 2027.
    EXPECT_EQ(n.CondicaoPagamento.Parcelas.Items(0).DataVencimento.date(), QDate(2027, 1, 29));
    EXPECT_EQ(n.CondicaoPagamento.Parcelas.Items(0).Valor, Decimal::fromCurrency(v("165")));
}

// The length of the document decides first, with the mask ignored: 11 digits are a person, 14 a
// company, none an unidentified person. The two city codes matter only for companies, and an empty
// code counts as a different city, so the taker is then treated as from outside.
TEST(MontagemDaNFSe, TipoDoTomadorPeloDocumentoEPelaCidade)
{
    EXPECT_EQ(TipoDoTomador(u"123.456.789-09"_s, u"3550308"_s, u"3550308"_s), TTipoPessoa::tpPF);
    EXPECT_EQ(TipoDoTomador(u"12345678000195"_s, u"3550308"_s, u"3550308"_s), TTipoPessoa::tpPJdoMunicipio);
    EXPECT_EQ(TipoDoTomador(u"12345678000195"_s, u"3304557"_s, u"3550308"_s), TTipoPessoa::tpPJforaMunicipio);
    EXPECT_EQ(TipoDoTomador(u"12345678000195"_s, QString(), u"3550308"_s), TTipoPessoa::tpPJforaMunicipio);
    EXPECT_EQ(TipoDoTomador(QString(), u"3550308"_s, u"3550308"_s), TTipoPessoa::tpPFNaoIdentificada);
}

// The taker's street type is the one its address names, in full: an
// avenue is not sent as a street; an address that names none is a "RUA".
TEST(MontagemDaNFSe, TipoDoLogradouroPeloEnderecoDoTomador)
{
    // The first word decides, compared as a whole and without regard to case, accents or an
    // abbreviation's point. "AVENIDAS" is therefore not an avenue, and "VIADUTO", which has no
    // type of its own here, falls back to "RUA" like an empty address. The types come out without
    // accents, "PRAÇA" giving "PRACA".
    const struct
    {
        const char *endereco, *tipo;
    } casos[] = {
        {"AVENIDA BRASIL", "AVENIDA"},
        {" avenida Paulista ", "AVENIDA"},
        {"AV. PAULISTA", "AVENIDA"},
        {"Av Sete de Setembro", "AVENIDA"},
        {"RUA DAS FLORES", "RUA"},
        {"R. DAS FLORES", "RUA"},
        {"TRAVESSA DA PAZ", "TRAVESSA"},
        {"TV DA PAZ", "TRAVESSA"},
        {"ALAMEDA SANTOS", "ALAMEDA"},
        {"PRAÇA DA SÉ", "PRACA"},
        {"ROD. SP-330", "RODOVIA"},
        {"ESTRADA VELHA", "ESTRADA"},
        {"LARGO DO AROUCHE", "LARGO"},
        {"VIADUTO DO CHA", "RUA"},
        {"AVENIDAS", "RUA"},
        {"BRASIL", "RUA"},
        {"", "RUA"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TipoDoLogradouro(QString::fromUtf8(c.endereco)), QString::fromLatin1(c.tipo)) << c.endereco;

    // The same rule seen through the whole assembly: the type is filled in as a separate field,
    // and the address loses only its outer spaces, still starting with "AVENIDA".
    DadosDaMontagem d = dados();
    d.tomador.endcli = u" AVENIDA BRASIL "_s;
    const TNFSe n = MontarNFSe(d);
    EXPECT_EQ(n.Tomador.Endereco.TipoLogradouro, u"AVENIDA"_s);
    EXPECT_EQ(n.Tomador.Endereco.Endereco, u"AVENIDA BRASIL"_s) << "the address goes as registered";
    EXPECT_EQ(n.Tomador.Endereco.TipoBairro, u"BAIRRO"_s);
}

TEST(MontagemDaNFSe, SimplesNacionalLidoSemEspacosEMaiusculas)
{
    for (const char *r : {"SN", "sn", "SN ", " Sn"}) {
        DadosDaMontagem d = dados();
        d.empresa.regFisc = QString::fromLatin1(r);
        EXPECT_EQ(MontarNFSe(d).OptanteSimplesNacional, TnfseSimNao::snSim) << r;
    }
    // The counterpart: the unchanged data has the regime "LP", and any note built from it must not
    // claim the Simples Nacional.
    DadosDaMontagem d = dados();
    EXPECT_EQ(MontarNFSe(d).OptanteSimplesNacional, TnfseSimNao::snNao);
}

// Input and outcome of one translation. A row with esperado set ignores mensagem; a row without it
// must throw exactly the text in mensagem.
struct CasoDeRegimeEspecial
{
    const char *nome;
    const char *codigo;
    int versaoPadraoNacional;
    bool comProvedor;
    std::optional<TnfseRegimeEspecialTributacao> esperado; // none: refused
    const char *mensagem;
    friend void PrintTo(const CasoDeRegimeEspecial &c, std::ostream *os) { *os << c.nome; }
};

class RegimeEspecial : public ::testing::TestWithParam<CasoDeRegimeEspecial> {};

TEST_P(RegimeEspecial, TraduzidoOuRecusado)
{
    const CasoDeRegimeEspecial &c = GetParam();
    // Left empty when the case has no provider. An empty function is a valid argument and means
    // that no provider translation is consulted.
    std::function<QString(TnfseRegimeEspecialTributacao)> provedor;
    if (c.comProvedor)
        provedor = [](TnfseRegimeEspecialTributacao r) {
            // This provider knows a single regime, retEstimativa, and answers a blank for the
            // others. A blank answer counts as "not supported", which is why code 2 passes and
            // code 4 is refused when this function is given.
            return r == TnfseRegimeEspecialTributacao::retEstimativa ? u"2"_s : u" "_s;
        };
    if (c.esperado) {
        EXPECT_EQ(RegimeEspecialDaEmpresa(QString::fromLatin1(c.codigo), provedor, c.versaoPadraoNacional), *c.esperado);
        return;
    }
    try {
        RegimeEspecialDaEmpresa(QString::fromLatin1(c.codigo), provedor, c.versaoPadraoNacional);
        // Reached only if nothing was thrown. ADD_FAILURE records the failure without throwing, so
        // the handler below does not hide it.
        ADD_FAILURE() << "accepted";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem));
    }
}

using R = TnfseRegimeEspecialTributacao;
// A blank code means no special regime and is accepted even though the provider would answer a
// blank for it. "07" is read as the number 7. Refusals come in two kinds: a code that is not in
// the table at all, such as 15 or X, quoted without its spaces, and a valid code that the provider
// or the national layout does not take. With no provider and version 2, code 4 is accepted and
// code 5 is not.
INSTANTIATE_TEST_SUITE_P(
    Casos, RegimeEspecial,
    ::testing::Values(
        CasoDeRegimeEspecial{"vazio", "  ", 2, true, R::retNenhum, ""},
        CasoDeRegimeEspecial{"zero_a_esquerda", "07", 0, false, R::retTribFaturamentoVariavel, ""},
        CasoDeRegimeEspecial{"quinze_fora_da_tabela", "15", 0, false, std::nullopt,
                             "Regime especial de tributação \"15\" inválido no cadastro da empresa."},
        CasoDeRegimeEspecial{"texto", " X ", 0, false, std::nullopt,
                             "Regime especial de tributação \"X\" inválido no cadastro da empresa."},
        CasoDeRegimeEspecial{"nacional_sem_provedor_recusa_5", "5", 2, false, std::nullopt,
                             "O regime especial \"5\" do cadastro da empresa não é compatível com o "
                             "provedor/layout da NFS-e configurado."},
        CasoDeRegimeEspecial{"nacional_sem_provedor_aceita_4", "4", 2, false, R::retCooperativa, ""},
        CasoDeRegimeEspecial{"provedor_com_texto", "2", 2, true, R::retEstimativa, ""},
        CasoDeRegimeEspecial{"provedor_sem_texto", "4", 0, true, std::nullopt,
                             "O regime especial \"4\" do cadastro da empresa não é compatível com o "
                             "provedor/layout da NFS-e configurado."}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(MontagemDaNFSe, RecusasQueNaoDeixamDocumentoErrado)
{
    DadosDaMontagem d = dados();
    // Only the second line changes, so the note now has two different service codes. The error
    // must name both in line order, so that the user can find the lines to correct.
    d.linhas[1].item.codserv = u"14.01"_s;
    try {
        MontarNFSe(d);
        ADD_FAILURE() << "built with two service codes";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(u"7.02 e 14.01"_s)) << e.message().toStdString();
    }
    // Starts again from good data, otherwise the two codes above would cause the refusal and the
    // bad number "12A" would go untested.
    d = dados();
    d.numero = u"12A"_s;
    EXPECT_THROW(MontarNFSe(d), Error);
}

// A system whose definition takes several services gets each line under
// its own code; one that does not, or a system without a word on it, refuses.
TEST(MontagemDaNFSe, VariosCodigosDeServicoSoOndeOSistemaAceita)
{
    // Three states, not two: a system that says nothing about several services is treated like one
    // that says no.
    const struct
    {
        std::optional<bool> aceita;
        bool monta;
    } casos[] = {{std::nullopt, false}, {false, false}, {true, true}};
    for (const auto &c : casos) {
        DadosDaMontagem d = dados();
        d.linhas[1].item.codserv = u"14.01"_s;
        // The code under which each line goes out, CodServ, is taken from the line's cnae. The
        // first line keeps 4321500, so the two items can be told apart in the checks below.
        d.linhas[1].cnae = u"14.01"_s;
        d.variosServicos = c.aceita;
        if (!c.monta) {
            EXPECT_THROW(MontarNFSe(d), Error) << c.aceita.value_or(false);
            continue;
        }
        const TNFSe n = MontarNFSe(d);
        ASSERT_EQ(n.Servico.ItemServico.Count(), 2);
        EXPECT_EQ(n.Servico.ItemServico.Items(0).CodServ, d.linhas[0].cnae);
        EXPECT_EQ(n.Servico.ItemServico.Items(1).CodServ, u"14.01"_s);
    }
}

// The product's "Código do Serviço" is the service-list code of each item
// and of the service; the item's text describes it. A line stored without
// a code of its own takes its product's.
TEST(MontagemDaNFSe, OCodigoDoServicoDoProdutoEOItemDaLista)
{
    DadosDaMontagem d = dados();
    TNFSe n = MontarNFSe(d);
    EXPECT_EQ(n.Servico.ItemListaServico, u"7.02"_s);
    ASSERT_EQ(n.Servico.ItemServico.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(n.Servico.ItemServico.Items(i).ItemListaServico, u"7.02"_s);
        EXPECT_EQ(n.Servico.ItemServico.Items(i).xItemListaServico, u"INSTALACAO"_s);
        EXPECT_EQ(n.Servico.ItemServico.Items(i).Descricao, u"INSTALACAO"_s);
    }
    // "0" counts as no code on the line, so the product's code, here in cnae with spaces around
    // it, takes its place. Both lines are changed together, since otherwise the note would hold
    // two codes and be refused.
    for (LinhaDaNFSe &l : d.linhas) {
        l.item.codserv = u"0"_s;
        l.cnae = u" 14.01 "_s;
    }
    n = MontarNFSe(d);
    EXPECT_EQ(n.Servico.ItemListaServico, u"14.01"_s);
    EXPECT_EQ(n.Servico.ItemServico.Items(0).ItemListaServico, u"14.01"_s);
}

// The moment of the note is the shop's: a machine on UTC sending for a São
// Paulo shop dates the RPS and prints the time as São Paulo's clock shows
// it, and after 21:00 there the date is still the shop's day.
TEST(MontagemDaNFSe, OMomentoDaNotaEODoEstadoDaLoja)
{
    // Each row gives the same instant in UTC and on the shop's clock. For São Paulo, 00:30 UTC on
    // the 31st less three hours is 21:30 on the 30th; for Amazonas, 03:10 less four hours is 23:10
    // on the 30th. In both the local day is one behind the UTC day, which is where a date taken
    // from UTC would go wrong.
    const struct
    {
        const char *estado;
        QDateTime utc;
        QDate data;
        QTime hora;
        int offset;
    } casos[] = {
        {"SP ", QDateTime(QDate(2026, 12, 30), QTime(23, 57, 13), QTimeZone::utc()), QDate(2026, 12, 30),
         QTime(20, 57, 13), -3 * 3600},
        {"SP", QDateTime(QDate(2026, 12, 31), QTime(0, 30), QTimeZone::utc()), QDate(2026, 12, 30), QTime(21, 30),
         -3 * 3600},
        {"AM", QDateTime(QDate(2026, 12, 31), QTime(3, 10), QTimeZone::utc()), QDate(2026, 12, 30), QTime(23, 10),
         -4 * 3600},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.estado);
        DadosDaMontagem d = dados();
        d.empresa.estado = QString::fromLatin1(k.estado);
        d.agora = k.utc;
        const TNFSe n = MontarNFSe(d);
        // Issue date, RPS date and accrual month all come from the one moment. Date, time and
        // offset are checked separately from the instant, because two QDateTime values in
        // different zones compare equal when they mark the same instant.
        for (const QDateTime &m : {n.DataEmissao, n.DataEmissaoRps, n.Competencia}) {
            EXPECT_EQ(m.date(), k.data);
            EXPECT_EQ(m.time(), k.hora);
            EXPECT_EQ(m.offsetFromUtc(), k.offset);
            EXPECT_EQ(m.toUTC(), k.utc);
        }
        // The due date also counts from the shop's day: 29 January in these rows, not 30 January
        // as counting from a UTC date of the 31st would give.
        EXPECT_EQ(n.CondicaoPagamento.Parcelas.Items(0).DataVencimento.date(), k.data.addDays(30));
    }
}

// What the DANFSe prints of the parties' cities and the provider's state
// registration is on the note: the names of the taker's, the provider's and
// the incidence's cities, and the provider's IE.
TEST(MontagemDaNFSe, CidadesEInscricaoEstadualNaNota)
{
    DadosDaMontagem d = dados();
    d.empresa.inscEst = u" 110042490114 "_s;
    // Only the taker's city moves to Campinas. The city of incidence follows it, although
    // cidadeDoServico still holds the São Paulo code.
    d.destIbge = u"3509502"_s;
    TNFSe n = MontarNFSe(d);
    EXPECT_EQ(n.Prestador.Endereco.xMunicipio, u"São Paulo"_s);
    EXPECT_EQ(n.Prestador.IdentificacaoPrestador.InscricaoEstadual, u"110042490114"_s);
    EXPECT_EQ(n.Tomador.Endereco.xMunicipio, u"Campinas"_s);
    EXPECT_EQ(n.Servico.MunicipioIncidencia, 3509502);
    EXPECT_EQ(n.Servico.xMunicipioIncidencia, u"Campinas"_s);
    // The customer's own city name is the one kept.
    d.tomador.cidcli = u" CAMPINAS "_s;
    n = MontarNFSe(d);
    EXPECT_EQ(n.Tomador.Endereco.xMunicipio, u"CAMPINAS"_s);
    // A code the table does not hold names nothing.
    d.destIbge = u"9999999"_s;
    // The registered name has to be cleared, because it takes precedence over the table and would
    // hide the missing code. The result is an empty name, not an error: the note is still
    // assembled.
    d.tomador.cidcli.clear();
    n = MontarNFSe(d);
    EXPECT_EQ(n.Tomador.Endereco.xMunicipio, QString());
    EXPECT_EQ(n.Servico.xMunicipioIncidencia, QString());
}

// The assembled note as the portrait DANFSe prints it, read back by pdftotext.
TEST(MontagemDaNFSe, ODANFSeDaNotaMontadaMostraCodigoHoraECidades)
{
    vx::test::ScopedHome home;
    DadosDaMontagem d = dados();
    d.empresa.inscEst = u"110042490114"_s;
    d.empresa.bairro = u"BELA VISTA"_s;
    // Given in UTC, so the printed time shows whether the conversion survives up to the paper:
    // 23:57:13 must appear as 20:57:13, and the last check makes sure the UTC time is not printed
    // anywhere.
    d.agora = QDateTime(QDate(2026, 12, 30), QTime(23, 57, 13), QTimeZone::utc());
    test::Componente c;
    c.notas = {MontarNFSe(d)};
    // Replaces the assembled "000123" after the fact, so the note is printed under the number 123.
    c.notas.front().Numero = u"123"_s;
    TVIVoNFSeXDANFSeRL danfse;
    QTemporaryDir pasta;
    c.SetDANFSE(&danfse);
    danfse.SetPathPDF(pasta.path());
    // Report and folder must be set before this call, and ArquivoPDF() is read only after it. The
    // report receives the address of the element inside c.notas, so the list must not change while
    // it prints.
    danfse.ImprimirDANFSePDF(&c.notas.front());
    const QString texto = vx::test::programOutput(u"pdftotext"_s, {danfse.ArquivoPDF(), u"-"_s})
                              .replace(QRegularExpression(u"\\s+"_s), u" "_s);
    for (const QString &t : {u"20:57:13"_s, u"Código Serviço: 7.02 - INSTALACAO"_s,
                             u"Cod/Municipio da incidencia do ISSQN: 3550308 / São Paulo"_s,
                             u"BELA VISTA - São Paulo - SP"_s, u"Município: São Paulo"_s, u"110042490114"_s})
        EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"23:57:13"_s));
}

TEST(MontagemDaNFSe, CodigoDoDocumentoDifereDoNumero)
{
    int chamadas = 0;
    // The first draw repeats the number and has to be discarded; the second differs and is
    // returned. Two calls show that it draws again exactly once here and does not adjust the
    // rejected value.
    const int c = CodigoDoDocumento(12345678, [&] { return ++chamadas == 1 ? 12345678 : 87654321; });
    EXPECT_EQ(c, 87654321);
    EXPECT_EQ(chamadas, 2);
    // The built-in draw is random, so it is sampled 50 times for its limits: eight digits, from
    // 10000000 to 99999999. The number passed lies inside that range, so a draw could hit it and
    // would have to be replaced.
    for (int i = 0; i < 50; ++i) {
        const int sorteado = CodigoDoDocumento(10000001);
        EXPECT_GE(sorteado, 10000000);
        EXPECT_LE(sorteado, 99999999);
        EXPECT_NE(sorteado, 10000001);
    }
}

} // namespace
} // namespace vx::nfse
