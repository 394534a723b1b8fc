/*
 * Exercises the provider registry, the parameter string, the endpoint loader and the code tables,
 * mostly by running a table of cases through one call and comparing the outcome. The registry
 * tests only read the default registry, which they take by reference, while the bad-row test feeds
 * its own text to the loader that fills one. The parameter and endpoint tests build their objects
 * from literal text, so no test depends on what another left behind. The code-table test covers
 * both directions, text to value and value to text, because ties between rows are settled
 * differently in each.
 */
#include "core/util/Error.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/ParametrosDoProvedor.h"
#include "fiscal/nfse/core/RegistroDeProvedores.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace vx::nfse;
using namespace Qt::StringLiterals;

// A row is found by system, version and the own-interface flag together. Betha 2.01 shows why all
// three matter: without the own interface there is no row, with it the row is
// TVIVoNFSeProviderBethaAPIPropria.
TEST(RegistroDeProvedores, ClassBySystemVersionAndOwnInterface)
{
    struct Caso
    {
        TnfseProvedor provedor;
        TVersaoNFSe versao;
        bool api;
        const char *classe; // empty: no provider
        // Left as {} in the cases that expect no row, where it is not compared.
        TFamiliaDoLeiaute familia;
    } casos[] = {
        {TnfseProvedor::proBetha, TVersaoNFSe::ve202, false, "TVIVoNFSeProviderBetha202", TFamiliaDoLeiaute::faABRASF2},
        {TnfseProvedor::proBetha, TVersaoNFSe::ve100, false, "TVIVoNFSeProviderBetha", TFamiliaDoLeiaute::faABRASF1},
        {TnfseProvedor::proBetha, TVersaoNFSe::ve201, false, "", {}},
        {TnfseProvedor::proBetha, TVersaoNFSe::ve201, true, "TVIVoNFSeProviderBethaAPIPropria", TFamiliaDoLeiaute::faProprio},
        {TnfseProvedor::proBetha, TVersaoNFSe::ve202, true, "TVIVoNFSeProviderBethaAPIPropria", TFamiliaDoLeiaute::faProprio},
        {TnfseProvedor::proTinus, TVersaoNFSe::ve100, false, "TVIVoNFSeProviderTinus", TFamiliaDoLeiaute::faABRASF1},
        {TnfseProvedor::proTinus, TVersaoNFSe::ve101, false, "TVIVoNFSeProviderTinus", TFamiliaDoLeiaute::faABRASF1},
        {TnfseProvedor::proTinus, TVersaoNFSe::ve102, false, "TVIVoNFSeProviderTinus102", TFamiliaDoLeiaute::faABRASF1},
        {TnfseProvedor::proActcon, TVersaoNFSe::ve100, false, "", {}},
        {TnfseProvedor::proActcon, TVersaoNFSe::ve202, false, "TVIVoNFSeProviderActcon202", TFamiliaDoLeiaute::faABRASF2},
        {TnfseProvedor::proAbaco, TVersaoNFSe::ve101, true, "TVIVoNFSeProviderAbaco101", TFamiliaDoLeiaute::faABRASF1},
        {TnfseProvedor::proAbaco, TVersaoNFSe::ve204, true, "TVIVoNFSeProviderAbaco204", TFamiliaDoLeiaute::faABRASF2},
        {TnfseProvedor::proAbaco, TVersaoNFSe::ve203, false, "", {}},
        {TnfseProvedor::proPadraoNacional, TVersaoNFSe::ve100, false, "TVIVoNFSeProviderPadraoNacional", TFamiliaDoLeiaute::faNacional},
        {TnfseProvedor::proPadraoNacional, TVersaoNFSe::ve204, true, "TVIVoNFSeProviderPadraoNacional", TFamiliaDoLeiaute::faNacional},
        {TnfseProvedor::proNenhum, TVersaoNFSe::ve100, false, "", {}},
        {TnfseProvedor::proCitta, TVersaoNFSe::ve203, false, "TVIVoNFSeProviderCitta203", TFamiliaDoLeiaute::faABRASF2},
        {TnfseProvedor::proCitta, TVersaoNFSe::ve100, true, "TVIVoNFSeProviderCittaAPIPropria", TFamiliaDoLeiaute::faNacional},
    };
    const RegistroDeProvedores &r = RegistroDeProvedores::Padrao();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.classe);
        // Several cases have an empty class name, so the system's number is traced as well to tell
        // them apart in a failure.
        SCOPED_TRACE(int(c.provedor));
        const LinhaDoProvedor *l = r.Procurar(c.provedor, c.versao, c.api);
        // An empty class name means the lookup must give null. The case ends here, before anything
        // reads through the pointer.
        if (!*c.classe) {
            EXPECT_EQ(l, nullptr);
            continue;
        }
        // ASSERT rather than EXPECT, since the next lines dereference the pointer. A missing row
        // therefore ends the whole test and the later cases do not run.
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->Classe, QString::fromUtf8(c.classe));
        EXPECT_EQ(l->Familia, c.familia);
    }
}

// Three rules hold over the full table: the systems from 1 up to proXTRTecnologia are known, a
// class name belongs to one system, and a base class named by a row exists with the same family.
// The loop's upper bound is a named member, so a system added after it is not visited until the
// bound moves.
TEST(RegistroDeProvedores, EverySystemHasARowAndEveryClassOneSystem)
{
    const RegistroDeProvedores &r = RegistroDeProvedores::Padrao();
    // proNenhum is the only member without a row.
    for (int i = 1; i <= int(TnfseProvedor::proXTRTecnologia); ++i)
        EXPECT_TRUE(r.Conhece(TnfseProvedor(i))) << ProvedorToNome(TnfseProvedor(i)).toStdString();
    EXPECT_FALSE(r.Conhece(TnfseProvedor::proNenhum));
    // Maps a class to the system that uses it. A class may fill several rows, for instance one per
    // version, as long as they share the system.
    QHash<QString, TnfseProvedor> dono;
    for (const LinhaDoProvedor &l : r.Linhas()) {
        // Must run before the insert below, which overwrites the entry and would leave the row
        // compared with itself.
        if (dono.contains(l.Classe))
            EXPECT_EQ(dono.value(l.Classe), l.Provedor) << l.Classe.toStdString();
        dono.insert(l.Classe, l.Provedor);
        // A class that takes another's layout takes its family too.
        if (!l.ClasseBase.isEmpty()) {
            // The scan does not stop at the first match, because the base class may itself have
            // several rows and the family has to agree with each of them.
            bool achou = false;
            for (const LinhaDoProvedor &b : r.Linhas())
                if (b.Classe == l.ClasseBase) {
                    achou = true;
                    EXPECT_EQ(b.Familia, l.Familia) << l.Classe.toStdString();
                }
            EXPECT_TRUE(achou) << l.ClasseBase.toStdString();
        }
    }
    // Counts distinct classes, not rows, since inserting a repeated name replaces its entry.
    // Adding or removing a class in the default table means changing this number.
    EXPECT_EQ(dono.size(), 189);
}

TEST(RegistroDeProvedores, ABadRowNamesItsLine)
{
    const struct
    {
        const char *texto;
        // Only a fragment of the message, as the check looks for it inside the full text.
        const char *erro;
    } casos[] = {
        {"Betha;*;*;X;abrasf2;\nNaoExiste;*;*;Y;abrasf2;", "linha 2: sistema desconhecido"},
        {"Betha;2.05;*;X;abrasf2;", "linha 1: versão desconhecida"},
        {"# comentário\nBetha;*;2;X;abrasf2;", "linha 2: a interface própria é 0, 1 ou *"},
        {"Betha;*;*;X;abrasf3;", "linha 1: família de leiaute desconhecida"},
        {"Betha;*;*;X", "linha 1: são esperadas seis colunas"},
    };
    for (const auto &c : casos) {
        // Stays empty when nothing is thrown, and an empty string contains none of the expected
        // fragments, so an accepted bad row fails the case.
        QString erro;
        try {
            (void)RegistroDeProvedores::DoTexto(QString::fromUtf8(c.texto));
        } catch (const vx::Error &e) {
            erro = e.message();
        }
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.erro))) << erro.toStdString();
    }
}

// Items are separated by "|" and a name from its value by ":". Names match without regard to case
// or to surrounding spaces, in the stored text as well as in the question.
TEST(ParametrosDoProvedor, ParamsItems)
{
    TVIVoNFSeXConfigParams p;
    p.setAsString(u"  Aliquota2Casas:|CodigoCidade:23|Assinar:AssRpsGerarNfse,AssCancelarNfse|URLProducao:https://x.example/ws  "_s);
    struct Caso
    {
        const char *chave;
        // Needed because an empty value is ambiguous: Aliquota2Casas is present with no value and
        // NaoGerarTag is absent, yet both read as "".
        bool tem;
        const char *valor;
    } casos[] = {
        {"Aliquota2Casas", true, ""},
        {"aliquota2casas", true, ""},
        {" CodigoCidade ", true, "23"},
        {"Assinar", true, "AssRpsGerarNfse,AssCancelarNfse"},
        // A value cannot keep a colon of its own.
        {"URLProducao", true, "https=//x.example/ws"},
        {"NaoGerarTag", false, ""},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(p.TemParametro(QString::fromUtf8(c.chave)), c.tem) << c.chave;
        EXPECT_EQ(p.ValorParametro(QString::fromUtf8(c.chave)), QString::fromUtf8(c.valor)) << c.chave;
    }
    // The value is treated as a comma-separated list and one entry is matched, ignoring case, so
    // the second entry of Assinar is found.
    EXPECT_TRUE(p.ParamTemValor(u"Assinar"_s, u"asscancelarnfse"_s));
    EXPECT_FALSE(p.ParamTemValor(u"Assinar"_s, u"NaoAssinar"_s));
    // The same text again leaves the items as they were; another replaces them.
    p.setAsString(p.AsString());
    EXPECT_EQ(p.ValorParametro(u"CodigoCidade"_s), u"23"_s);
    // A colon with nothing after it still creates the item, and the earlier items are gone.
    p.setAsString(u"APIPropria:"_s);
    EXPECT_FALSE(p.TemParametro(u"CodigoCidade"_s));
    EXPECT_TRUE(p.TemParametro(u"APIPropria"_s));
}

TEST(ParametrosDoProvedor, EndpointsDefaultToRecepcionar)
{
    const vx::IniFile ini = vx::IniFile::fromText(
        u"[A]\nProRecepcionar=https://a.example/ws\nProCancelarNFSe=https://a.example/canc\nHomLinkURL=https://h.example/%NumeroNFSe%\n"
        "[B]\nProConsultarLote=https://b.example/lote\n"_s);
    // The first two read the same section under different prefixes, and the third reads a section
    // that has no ProRecepcionar.
    TWebserviceInfo pro, hom, b;
    pro.CarregarURLs(ini, u"A"_s, u"Pro"_s);
    hom.CarregarURLs(ini, u"A"_s, u"Hom"_s);
    hom.CarregarTextos(ini, u"A"_s, u"Hom"_s);
    b.CarregarURLs(ini, u"B"_s, u"Pro"_s);
    EXPECT_EQ(pro.Recepcionar, u"https://a.example/ws"_s);
    EXPECT_EQ(pro.ConsultarSeqRps, u"https://a.example/ws"_s);
    EXPECT_EQ(pro.ConsultarNFSeServicoTomado, u"https://a.example/ws"_s);
    EXPECT_EQ(pro.CancelarNFSe, u"https://a.example/canc"_s);
    // The endpoint can also be asked for by name, here in lower case.
    EXPECT_EQ(pro.Endpoint(u"cancelarnfse"), u"https://a.example/canc"_s);
    // Section A has no HomRecepcionar, so these stay empty instead of borrowing the addresses of
    // the Pro prefix.
    EXPECT_EQ(hom.Recepcionar, QString());
    EXPECT_EQ(hom.ObterDANFSE, QString());
    // The placeholder comes through loading unreplaced.
    EXPECT_EQ(hom.LinkURL, u"https://h.example/%NumeroNFSe%"_s);
    // The default runs one way only: the address given for ConsultarLote reaches neither
    // Recepcionar nor ConsultarNFSe.
    EXPECT_EQ(b.Recepcionar, QString());
    EXPECT_EQ(b.ConsultarLote, u"https://b.example/lote"_s);
    EXPECT_EQ(b.ConsultarNFSe, QString());
}

#include "fiscal/nfse/core/CodigosDoProvedor.h"

TEST(CodigosDoProvedor, DefaultTablesAndTheirTies)
{
    using namespace vx::nfse::codigos;
    // Shared by the calls below and rewritten by them, so a check of the flag has to stay right
    // after the call it belongs to.
    bool ok = false;
    // From a code: case ignored, first row wins, the first row's value without a match.
    EXPECT_EQ(TextoParaCodigo(Tributacao(), ok, u"t"), TTributacao::ttTributavel);
    EXPECT_TRUE(ok);
    // An unknown code still returns a usable value, and only the flag tells it from a real match.
    EXPECT_EQ(TextoParaCodigo(Tributacao(), ok, u"Z"), TTributacao::ttIsentaISS);
    EXPECT_FALSE(ok);
    // The empty text is a code of its own in this table. It gives the same value as the unknown
    // "15" below, but with the flag true.
    EXPECT_EQ(TextoParaCodigo(RegimeEspecialTributacao(), ok, u""), TnfseRegimeEspecialTributacao::retNenhum);
    EXPECT_TRUE(ok);
    EXPECT_EQ(TextoParaCodigo(RegimeEspecialTributacao(), ok, u"15"), TnfseRegimeEspecialTributacao::retNenhum);
    EXPECT_FALSE(ok);
    // Reading and writing are not inverse here: rtNenhum is written as empty text further down,
    // and empty text reads back as rtPrestador.
    EXPECT_EQ(TextoParaCodigo(ResponsavelRetencao(), ok, u""), TnfseResponsavelRetencao::rtPrestador);
    EXPECT_TRUE(ok);
    // Through Leitura, empty text is a recognised "no", while an unknown text falls to snSim with
    // the flag false.
    EXPECT_EQ(TextoParaCodigo(Leitura(SimNao()), ok, u""), TnfseSimNao::snNao);
    EXPECT_TRUE(ok);
    EXPECT_EQ(TextoParaCodigo(Leitura(SimNao()), ok, u"x"), TnfseSimNao::snSim);
    EXPECT_FALSE(ok);
    EXPECT_EQ(TextoParaCodigo(TipoRPS(), ok, u"0"), TTipoRPS::trNone);
    // To a code: the last row of the value; none, empty.
    const struct
    {
        // Computed while the table is being built, so the loop below only compares.
        QString produzido;
        const char16_t *esperado;
    } casos[] = {
        {CodigoParaTexto(TipoRPS(), TTipoRPS::trNone), u"0"},
        {CodigoParaTexto(TipoDeducao(), TTipoDeducao::tdPercentual), u"3"},
        {CodigoParaTexto(TipoDeducao(), TTipoDeducao::tdValor), u"4"},
        {CodigoParaTexto(TipoDeducao(), TTipoDeducao::tdSubEmpreitada), u""},
        {CodigoParaTexto(CondicaoPag(), TnfseCondicaoPagamento::cpCartaoDebito), u"4"},
        {CodigoParaTexto(CondicaoPag(), TnfseCondicaoPagamento::cpCartaoCredito), u"5"},
        {CodigoParaTexto(CondicaoPag(), TnfseCondicaoPagamento::cpPIX), u""},
        {CodigoParaTexto(ResponsavelRetencao(), TnfseResponsavelRetencao::rtPrestador), u""},
        {CodigoParaTexto(ResponsavelRetencao(), TnfseResponsavelRetencao::rtNenhum), u""},
        {CodigoParaTexto(SimNao(), TnfseSimNao::snNao), u"2"},
        {CodigoParaTexto(SituacaoTrib(), TSituacaoTrib::tsImune), u"im"},
        {CodigoParaTexto(DeducaoPor(), TDeducaoPor::dpValor), u"Valor"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(c.produzido, QString::fromUtf16(c.esperado));
}
