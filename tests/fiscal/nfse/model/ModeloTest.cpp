/*
 * Checks the NFS-e document as a plain value: what a new one holds, how its lists and parts
 * behave, and how it is cleared, copied and compared. One helper builds a filled document, which
 * the clearing and copying tests set against a new or copied one through operator==. The rest
 * covers LinkNFSe, which turns a URL template into the note's link; a table of cases runs each
 * placeholder through it, and a last test shows that it also writes missing values back into the
 * caller's parameters.
 */
#include "fiscal/nfse/model/NFSe.h"

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::dfe::Decimal;

namespace {
// Dereferences the parse result unchecked, so the text must be a valid number with a point as
// decimal separator, such as 150.25.
Decimal dec(const char16_t *s) { return *Decimal::parse(QStringView(s)); }

// A document with something in every part the old Clear kept.
TNFSe documentoCheio()
{
    // Enumerated values are chosen to differ from the start values, for example trCupom against
    // trRPS and Producao snNao against snSim. A field that Clear left alone would therefore show
    // up in the comparison with a new document.
    TNFSe n;
    n.IdentificacaoRps.Numero = u"15"_s;
    n.IdentificacaoRps.Serie = u"A"_s;
    n.IdentificacaoRps.Tipo = TTipoRPS::trCupom;
    n.Numero = u"202400000000123"_s;
    n.NaturezaOperacao = TnfseNaturezaOperacao::no2;
    n.Tomador.RazaoSocial = u"Cliente Anterior Ltda"_s;
    n.Tomador.Contato.Telefone = u"1133334444"_s;
    n.Tomador.TomadorExterior = TnfseSimNao::snSim;
    n.Prestador.RazaoSocial = u"Oficina"_s;
    n.Servico.Valores.ValorServicos = dec(u"150.25");
    // New appends an item and returns a reference to it, so the item is filled in place.
    n.Servico.ItemServico.New().Descricao = u"Revisão"_s;
    n.Servico.Deducao.New();
    n.Servico.Imposto.New().Valor = dec(u"3.5");
    n.Servico.Valores.DocDeducao.New();
    n.CondicaoPagamento.Parcelas.New();
    n.CondicaoPagamento.QtdParcela = 3;
    n.Quartos.New();
    n.email.New().emailCC = u"a@b.com"_s;
    n.Despesa.New();
    n.Genericos.New();
    n.IBSCBS.gRefNFSe.New().refNFSe = u"chave"_s;
    n.infNFSe.ID = u"NFS35"_s;
    n.Producao = TnfseSimNao::snNao;
    n.Link = u"https://exemplo/x"_s;
    return n;
}
} // namespace

TEST(ModeloNFSe, NewDocumentStartValues)
{
    // Start values are part of the contract and do not all mean "no" or "none". Several flags
    // begin as snSim, so code that fills a document has to set snNao explicitly where it applies.
    const TNFSe n;
    EXPECT_EQ(n.NaturezaOperacao, TnfseNaturezaOperacao::no1);
    EXPECT_EQ(n.OptanteSimplesNacional, TnfseSimNao::snNao);
    EXPECT_EQ(n.OptanteMEISimei, TnfseSimNao::snNao);
    EXPECT_EQ(n.IncentivadorCultural, TnfseSimNao::snNao);
    EXPECT_EQ(n.EmpreitadaGlobal, TEmpreitadaGlobal::EgOutros);
    EXPECT_EQ(n.Producao, TnfseSimNao::snSim);
    EXPECT_EQ(n.DeducaoMateriais, TnfseSimNao::snSim);
    EXPECT_EQ(n.infAdicAT, TnfseSimNao::snSim);
    EXPECT_EQ(n.Transacao, TnfseSimNao::snSim);
    EXPECT_EQ(n.LogradouLocalPrestacaoServico, TLogradouroLocalPrestacaoServico::llpTomador);
    EXPECT_EQ(n.IdentificacaoRps.Tipo, TTipoRPS::trRPS);
    EXPECT_FALSE(n.DataEmissao.isValid());
    // Parties.
    EXPECT_EQ(n.Tomador.TomadorExterior, TnfseSimNao::snNao);
    EXPECT_EQ(n.Tomador.AtualizaTomador, TnfseSimNao::snSim);
    EXPECT_EQ(n.Tomador.TomadorSubstitutoTributario, TnfseSimNao::snSim);
    // The intermediary starts with retention, while the service values further down start with
    // stNormal for the field of the same name.
    EXPECT_EQ(n.Intermediario.IssRetido, TnfseSituacaoTributaria::stRetencao);
    EXPECT_EQ(n.ConstrucaoCivil.ReformaCivil, TnfseSimNao::snSim);
    EXPECT_EQ(n.ConstrucaoCivil.Tipo, 0);
    EXPECT_EQ(n.Tomador.Endereco.EnderecoInformado, TnfseSimNaoOpc::snoSim);
    EXPECT_EQ(n.Tomador.Endereco.CodigoPais, 0);
    // Service.
    EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stNormal);
    EXPECT_EQ(n.Servico.Valores.RetidoPis, TnfseSimNao::snSim);
    EXPECT_EQ(n.Servico.Valores.RetidoCpp, TnfseSimNao::snSim);
    EXPECT_EQ(n.Servico.Valores.TipoDeducao, TTipoDeducao::tdNenhum);
    EXPECT_EQ(n.Servico.Tributacao, TTributacao::ttIsentaISS);
    EXPECT_EQ(n.Servico.ExigibilidadeISS, TnfseExigibilidadeISS::exiExigivel);
    EXPECT_EQ(n.Servico.LocalPrestacao, TLocalPrestacao::lpMunicipio);
    EXPECT_FALSE(n.Servico.PrestadoEmViasPublicas);
    EXPECT_TRUE(n.Servico.Valores.ValorServicos.isZero());
    EXPECT_EQ(n.Servico.Valores.tribFed.tpRetPisCofins, TtpRetPisCofins::trpcRetido);
    EXPECT_EQ(n.Servico.Valores.tribMun.tpRetISSQN, TtpRetISSQN::trNaoRetido);
    // Counts cannot be negative, so a sum of zero shows that each of the four lists is empty.
    EXPECT_EQ(n.Servico.ItemServico.Count() + n.Servico.Deducao.Count() + n.Servico.Imposto.Count()
                  + n.Servico.Valores.DocDeducao.Count(),
              0);
    // National groups.
    EXPECT_EQ(n.IBSCBS.finNFSe, TfinNFSe::fnfsRegular);
    EXPECT_EQ(n.IBSCBS.indFinal, TindFinal::ifSim);
    EXPECT_EQ(n.IBSCBS.tpOper, TtpOperGovNFSe::togNenhum);
    EXPECT_EQ(n.IBSCBS.tpEnteGov, vx::dfe::TtpEnteGov::tcgNenhum);
    EXPECT_EQ(n.IBSCBS.OperExterior, vx::dfe::TIndicador::tiSim);
    EXPECT_EQ(n.IBSCBS.valores.trib.gIBSCBS.CST, vx::dfe::TCSTIBSCBS::cstNenhum);
    EXPECT_EQ(n.infNFSe.ambGer, TambGer::agPrefeitura);
    EXPECT_EQ(n.infNFSe.tpEmis, TtpEmis::tePadraoNacional);
    EXPECT_EQ(n.infNFSe.procEmi, TprocEmi::peWebService);
    EXPECT_EQ(n.infNFSe.cStat, 0);
}

TEST(ModeloNFSe, ListItemsStartValuesAndRange)
{
    TNFSe n;
    auto &item = n.Servico.ItemServico.New();
    EXPECT_EQ(item.Unidade, u"UN"_s);
    EXPECT_EQ(item.TipoUnidade, TUnidade::tuHora);
    EXPECT_EQ(item.Tributavel, TnfseSimNao::snSim);
    EXPECT_EQ(item.TribMunPrestador, TnfseSimNao::snSim);
    EXPECT_EQ(item.DadosDeducao.TipoDeducao, TTipoDeducao::tdNenhum);
    EXPECT_TRUE(item.DadosProfissionalParceiro.IdentificacaoParceiro.CpfCnpj.isEmpty());
    // Add appends just as New does. The address checks below show that growing the list leaves
    // earlier items in place, so the reference taken before this call still refers to item 0.
    auto &segundo = n.Servico.ItemServico.Add();
    EXPECT_EQ(n.Servico.ItemServico.Count(), 2);
    EXPECT_EQ(&n.Servico.ItemServico.Items(0), &item);
    EXPECT_EQ(&n.Servico.ItemServico.Items(1), &segundo);
    // With two items the valid indexes are 0 and 1. The first index past the end and a negative
    // one both throw instead of returning a default item.
    EXPECT_THROW((void)n.Servico.ItemServico.Items(2), std::out_of_range);
    EXPECT_THROW((void)n.Servico.ItemServico.Items(-1), std::out_of_range);

    const auto &doc = n.Servico.Valores.DocDeducao.New();
    EXPECT_EQ(doc.tpDedRed, TtpDedRed::drAlimentacao);
    EXPECT_FALSE(doc.dtEmiDoc.isValid());
    const auto &ree = n.IBSCBS.valores.gReeRepRes.documentos.New();
    EXPECT_EQ(ree.dFeNacional.tipoChaveDFe, TtipoChaveDFe::tcNFSe);
    EXPECT_EQ(ree.tpReeRepRes, TtpReeRepRes::trrr01);
    EXPECT_EQ(ree.fornec.cNaoNIF, TNaoNIF::tnnNaoInformado);
    // Adding items changes no total.
    EXPECT_TRUE(n.Servico.Valores.ValorServicos.isZero());
}

TEST(ModeloNFSe, PartsAreIndependentObjects)
{
    // Parts that share field names must not share storage: each write goes to one part and the
    // matching field of its sibling is then read, expecting it to be untouched.
    TNFSe n;
    n.Prestador.RazaoSocial = u"Prestador"_s;
    EXPECT_TRUE(n.Emitente.RazaoSocial.isEmpty());
    n.IBSCBS.dest.ender.endExt.cPais = 1058;
    EXPECT_EQ(n.IBSCBS.imovel.ender.endExt.cPais, 0);
    n.infNFSe.valores.ValorIss = dec(u"1");
    EXPECT_TRUE(n.ValoresNfse.ValorIss.isZero());
    // Cnpj is a second name of CpfCnpj.
    n.Prestador.IdentificacaoPrestador.setCnpj(u"11.222.333/0001-81"_s);
    // The text is stored as given, punctuation included. The next two lines write through CpfCnpj
    // and read through Cnpj, so both directions are covered.
    EXPECT_EQ(n.Prestador.IdentificacaoPrestador.CpfCnpj, u"11.222.333/0001-81"_s);
    n.Prestador.IdentificacaoPrestador.CpfCnpj = u"1"_s;
    EXPECT_EQ(n.Prestador.IdentificacaoPrestador.Cnpj(), u"1"_s);
}

TEST(ModeloNFSe, ClearGivesTheStateOfANewDocument)
{
    TNFSe n = documentoCheio();
    // Without this the comparison after Clear would prove nothing, since a document that already
    // equalled a new one would pass.
    ASSERT_FALSE(n == TNFSe());
    n.Clear();
    // Covers whatever operator== compares. The single checks after it do not depend on that
    // operator and point to the part that failed.
    EXPECT_TRUE(n == TNFSe());
    // The parts the old Clear kept are new as well: no stale taker or RPS.
    EXPECT_TRUE(n.Tomador.RazaoSocial.isEmpty());
    EXPECT_TRUE(n.Tomador.Contato.Telefone.isEmpty());
    EXPECT_TRUE(n.IdentificacaoRps.Numero.isEmpty());
    EXPECT_EQ(n.IdentificacaoRps.Tipo, TTipoRPS::trRPS);
    EXPECT_EQ(n.Servico.Imposto.Count(), 0);
    EXPECT_EQ(n.IBSCBS.gRefNFSe.Count(), 0);
    EXPECT_TRUE(n.infNFSe.ID.isEmpty());
    EXPECT_EQ(n.CondicaoPagamento.QtdParcela, 0);
}

TEST(ModeloNFSe, CopiesAreDeepAndCompareByValue)
{
    TNFSe a = documentoCheio();
    TNFSe b = a;
    EXPECT_TRUE(a == b);
    // Changes an item inside a list, where a shallow copy would also alter a. The inequality then
    // shows that comparison looks into list items.
    b.Servico.ItemServico.Items(0).Descricao = u"Outra"_s;
    EXPECT_EQ(a.Servico.ItemServico.Items(0).Descricao, u"Revisão"_s);
    EXPECT_FALSE(a == b);
    // Makes both equal again, so the next inequality can come only from SetItem.
    b = a;
    // Replaces the whole item with a newly built one. The filled document had set just Descricao
    // on it, so the inequality shows that this text is gone.
    b.Servico.ItemServico.SetItem(0, TItemServicoCollectionItem());
    EXPECT_EQ(b.Servico.ItemServico.Items(0).Unidade, u"UN"_s);
    EXPECT_FALSE(a == b);
}

namespace {
// One row of the link table. The name in caso becomes part of the test name, so it must be unique
// and hold only letters, digits and underscores. An ambiente of 2 selects the homologation URL and
// 0 the production one.
struct CasoLink
{
    const char *caso;
    int ambiente;
    const char16_t *modelo;
    const char16_t *cnpj;
    const char16_t *municipio;
    const char16_t *esperado;
};

class LinkDaNota : public ::testing::TestWithParam<CasoLink>
{
};
} // namespace

TEST_P(LinkDaNota, ReplacesThePlaceholders)
{
    const CasoLink &c = GetParam();
    TNFSe n;
    n.Numero = u"123"_s;
    // The dash and the dot tell the two code placeholders apart: %CodVerif% gives AB-12.c and
    // %CodVerifSoAlfanum% gives AB12c.
    n.CodigoVerificacao = u"AB-12.c"_s;
    n.ChaveAcesso = u"CHAVE"_s;
    // Written with a decimal comma and no padding to two places, so 150.5 becomes 150,5.
    n.Servico.Valores.ValorLiquidoNfse = dec(u"150.5");
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = u"998877"_s;
    n.infNFSe.ID = u"NFS1"_s;
    // The time is set to show that it is dropped: hh:nn yields 00:00, not 14:30. In a pattern mm
    // is the month and nn the minutes, so yyyy-mm-dd gives 2024-03-05. With nothing after the
    // colon the date comes out as 05/03/2024, and a placeholder without its closing percent sign
    // stays as it is.
    n.DataEmissao = QDateTime(QDate(2024, 3, 5), QTime(14, 30));
    TLinkNFSeParam p;
    p.Ambiente = c.ambiente;
    // Both URLs get the same template under different prefixes, so the first letter of the result
    // tells which one was used.
    p.ProLinkURL = u"P:"_s + QString::fromUtf16(c.modelo);
    p.HomLinkURL = u"H:"_s + QString::fromUtf16(c.modelo);
    // The mask follows the length: 14 characters, letters allowed, are punctuated as a CNPJ, an
    // already punctuated CPF comes out the same, and nine digits pass unchanged.
    p.CNPJ = QString::fromUtf16(c.cnpj);
    // The city name goes into the link in lower case without accents or spaces, so São Paulo
    // becomes saopaulo.
    p.xMunicipio = QString::fromUtf16(c.municipio);
    EXPECT_EQ(n.LinkNFSe(&p), QString::fromUtf16(c.esperado));
}

// Placeholder names are case sensitive and every occurrence is replaced:
// %NumeroNFSe%/%NumeroNFSe%/%numeronfse% gives 123/123/%numeronfse%. Several date placeholders in
// one template are each expanded with their own pattern.
INSTANTIATE_TEST_SUITE_P(
    Casos, LinkDaNota,
    ::testing::Values(
        CasoLink{"homologation", 2, u"%NumeroNFSe%", u"", u"", u"H:123"},
        CasoLink{"production", 0, u"%NumeroNFSe%", u"", u"", u"P:123"},
        CasoLink{"twice_and_lower_case_kept", 0, u"%NumeroNFSe%/%NumeroNFSe%/%numeronfse%", u"", u"",
                 u"P:123/123/%numeronfse%"},
        CasoLink{"verification_codes", 0, u"%CodVerif%|%CodVerifSoAlfanum%", u"", u"", u"P:AB-12.c|AB12c"},
        CasoLink{"cnpj_mask", 0, u"%CnpjComMascara%", u"11222333000181", u"", u"P:11.222.333/0001-81"},
        CasoLink{"cpf_mask", 0, u"%CnpjComMascara%", u"529.982.247-25", u"", u"P:529.982.247-25"},
        CasoLink{"nine_digits_unchanged", 0, u"%CnpjComMascara%", u"123456789", u"", u"P:123456789"},
        CasoLink{"alphanumeric_cnpj", 0, u"%CnpjComMascara%", u"12ABC34501DE35", u"", u"P:12.ABC.345/01DE-35"},
        CasoLink{"city_folds_accents", 0, u"%xMunicipio%", u"", u"São Paulo", u"P:saopaulo"},
        CasoLink{"value_key_id_im", 0, u"%ValorServico%;%ChaveAcesso%;%ID%;%InscMunic%", u"", u"",
                 u"P:150,5;CHAVE;NFS1;998877"},
        CasoLink{"date_iso", 0, u"%DataEmissao:yyyy-mm-dd%", u"", u"", u"P:2024-03-05"},
        CasoLink{"date_empty_pattern", 0, u"%DataEmissao:%", u"", u"", u"P:05/03/2024"},
        CasoLink{"date_time_is_midnight", 0, u"%DataEmissao:dd/mm/yyyy hh:nn%", u"", u"", u"P:05/03/2024 00:00"},
        CasoLink{"every_date_placeholder", 0, u"%DataEmissao:yyyy%-%DataEmissao:mm%-%DataEmissao:yyyy%", u"", u"",
                 u"P:2024-03-2024"},
        CasoLink{"unclosed_date_kept", 0, u"x%DataEmissao:yyyy", u"", u"", u"P:x%DataEmissao:yyyy"},
        CasoLink{"no_placeholders", 0, u"https://a/b", u"", u"", u"P:https://a/b"}),
    [](const auto &info) { return std::string(info.param.caso); });

TEST(ModeloNFSe, LinkFillsEmptyParametersFromTheDocument)
{
    TNFSe n;
    n.Numero = u"77"_s;
    n.Prestador.IdentificacaoPrestador.CpfCnpj = u"11222333000181"_s;
    TLinkNFSeParam p;
    // The parameters are input and output at once. Missing values are filled from the document
    // even when no link results, so the caller's object has changed after the call.
    EXPECT_TRUE(n.LinkNFSe(&p).isEmpty()); // empty template
    EXPECT_EQ(p.NumNFSe, u"77"_s);
    EXPECT_EQ(p.CNPJ, u"11222333000181"_s);
    EXPECT_TRUE(p.xMunicipio.isEmpty());
    // A null pointer is accepted and gives an empty link.
    EXPECT_TRUE(n.LinkNFSe(nullptr).isEmpty());
    TLinkNFSeParam dado;
    // A value the caller supplies wins over the document: the link shows 5 although the note's
    // number is 77. Ambiente is left at its start value here, which selects the production URL.
    dado.NumNFSe = u"5"_s;
    dado.ProLinkURL = u"%NumeroNFSe%"_s;
    EXPECT_EQ(n.LinkNFSe(&dado), u"5"_s);
}
