// The simplified DANFE (with its label mode) and the label-size DANFE, read
// from their display lists.
#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFeRL.h"
#include "tests/fiscal/nfe/danfe/DANFeFixtures.h"
#include "tests/fiscal/nfe/NFeFixtures.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

using namespace vx::nfe;
using namespace vx::nfe::test;
using namespace Qt::StringLiterals;

namespace {

// Tests print through imprimir and then read the recorded page from saida. danfe is declared last,
// so it is destroyed first, while the clock, the output and the component it was wired to still
// exist.
class Simplificado : public ::testing::Test
{
protected:
    void SetUp() override
    {
        danfe.SetRelogio(relogio);
        danfe.SetSaida(&saida);
        danfe.SetVIVoNFe(&componente);
        danfe.MostraPreview = true;
    }

    // The note is added to the component, filled with the standard data and then handed back by
    // reference. A test overrides single fields before it prints; filling the note again would mix
    // its changes with the standard ones.
    TNFe &nota(int numero, int itens = 2)
    {
        TNFe &n = componente.AdicionarNota();
        preencherNFe(n, numero, itens);
        return n;
    }

    // The type and the label flag are set before each print because both choose the layout:
    // tiSimplificado gives the 90 mm page, with or without label mode, and tiRetrato with the flag
    // gives the 110 mm label. The result is a reference into the last recorded job, so read it
    // before printing again.
    const vx::report::Document &imprimir(TVIVoTipoImpressao tipo, bool etiqueta, const TNFe &n)
    {
        danfe.SetTipoDANFE(tipo);
        danfe.Etiqueta = etiqueta;
        danfe.ImprimirDANFE(&n);
        EXPECT_FALSE(saida.trabalhos.isEmpty());
        return saida.trabalhos.last().doc;
    }

    vx::test::ScopedHome home;
    RelogioFixo relogio;
    SaidaDeTeste saida;
    ComponenteDeTeste componente;
    TVIVoNFeDANFeRL danfe;
};

TEST_F(Simplificado, PaginaDe90mmComTodasAsDuplicatas)
{
    TNFe &n = nota(10, 3);
    // Bills fall due a week apart: the first on 8 April 2026 (1 April plus 7 days), the twentieth
    // on 19 August (plus 140 days).
    for (int i = 1; i <= 20; ++i) {
        TDupCollectionItem &d = n.Cobr.Dup.Add();
        d.nDup = u"%1"_s.arg(i, 3, 10, QLatin1Char('0'));
        d.dVenc = QDateTime(QDate(2026, 4, 1).addDays(i * 7), QTime());
        d.vDup = R("1.20");
    }
    const vx::report::Document &doc = imprimir(TVIVoTipoImpressao::tiSimplificado, false, n);
    ASSERT_EQ(doc.pageCount(), 1) << "the page grows with its content";
    const vx::report::DisplayPage &p = doc.pages[0];
    EXPECT_NEAR(p.sizeMm.width(), 90, 0.01);
    for (int i = 1; i <= 20; ++i) {
        // Each bill has its own numbered pair of controls, so bill 7 is read from rllFatNum7 as
        // "007" and from rllFatValor7.
        EXPECT_EQ(textoDe(p, u"rllFatNum%1"_s.arg(i)), u"%1"_s.arg(i, 3, 10, QLatin1Char('0')));
        EXPECT_EQ(textoDe(p, u"rllFatValor%1"_s.arg(i)), u"1,20"_s);
    }
    EXPECT_EQ(textoDe(p, u"rllTituloDANFE"_s), u"DANFE Simplificado da NF-e"_s);
    // One detail band is drawn per item, and the note was made with three.
    EXPECT_EQ(bandas(p).count(u"rlb05b_Desc_Itens"_s), 3);
    EXPECT_EQ(textoDe(p, u"rllNumeroSerie"_s), u"Número: 000.000.010 - Série: 001"_s);
    EXPECT_EQ(textoDe(p, u"rllTipoEmissao"_s), u"Protocolo de Autorização"_s);
    EXPECT_EQ(textoDe(p, u"rllProtocolo"_s), u"135260000123456 16/03/2026 10:31:02"_s);
    EXPECT_EQ(textoDe(p, u"rllMsgTipoEmissao"_s), u"HOMOLOGAÇÃO - SEM VALOR FISCAL"_s);
    EXPECT_TRUE(textoDe(p, u"rllTributos"_s).startsWith(u"Valor aprox. dos tributos: "_s));
}

TEST_F(Simplificado, ModoEtiquetaSemItensFaturaNemTributos)
{
    TNFe &n = nota(11, 3);
    // A bill and an invoice number are filled in so that the missing invoice bands below come from
    // label mode and not from a note without billing data.
    n.Cobr.Dup.Add().nDup = u"001"_s;
    n.Cobr.Fat.nFat = u"11"_s;
    const vx::report::DisplayPage &p = imprimir(TVIVoTipoImpressao::tiSimplificado, true, n).pages[0];
    EXPECT_EQ(textoDe(p, u"rllTituloDANFE"_s), u"DANFE Simplificado - Etiqueta"_s);
    const QStringList b = bandas(p);
    for (const char *ausente : {"rlb05a_Cab_Itens", "rlb05b_Desc_Itens", "rlbFaturaReal", "rlbFatura",
                                "rlb06b_Tributos", "rlb06a_Totais"})
        EXPECT_FALSE(b.contains(QString::fromLatin1(ausente))) << ausente;
    // Label mode draws its total in a band of its own, which is why rlb06a_Totais is among the
    // absent ones above.
    EXPECT_TRUE(b.contains(u"rlb06a_Totais_Etiqueta"_s));
    EXPECT_EQ(textoDe(p, u"rlLabel20"_s), u"VALOR TOTAL DA NOTA FISCAL:"_s);
}

// One status situation, printed in both layouts. With cancelar set the note goes through
// ImprimirDANFECancelado while its own status stays 100, so the mark comes from the call; the
// other cancelled case gets it from status 101.
struct CasoStatus
{
    const char *nome;
    int cStat;
    bool cancelar;
    TVIVoTipoEmissao tpEmis;
    const char16_t *mensagem;
};

TEST_F(Simplificado, MensagemDeStatusNosDoisLayouts)
{
    const CasoStatus casos[] = {
        {"homologação", 100, false, TVIVoTipoEmissao::teNormal, u"HOMOLOGAÇÃO - SEM VALOR FISCAL"},
        {"cancelada pelo componente", 100, true, TVIVoTipoEmissao::teNormal, u"NF-e CANCELADA"},
        {"denegada", 110, false, TVIVoTipoEmissao::teNormal, u"NF-e DENEGADA"},
        {"rejeitada", 204, false, TVIVoTipoEmissao::teNormal, u"Rejeição: Duplicidade de NF-e"},
        {"contingência", 0, false, TVIVoTipoEmissao::teFSDA,
         u"DANFE em Contingencia - impresso em decorrencia de problemas tecnicos"},
        // The mark of a cancelled document stays beside the contingency sentence.
        {"cancelada em contingência", 101, false, TVIVoTipoEmissao::teFSDA,
         u"NF-e CANCELADA\nDANFE em Contingencia - impresso em decorrencia de problemas tecnicos"},
    };
    // The counter is raised before use, so the six cases in two layouts print notes 21 to 32.
    int numero = 20;
    for (const CasoStatus &c : casos) {
        for (bool etiqueta : {false, true}) {
            SCOPED_TRACE(std::string(c.nome) + (etiqueta ? " etiqueta" : " simplificado"));
            TNFe &n = nota(++numero);
            n.procNFe.cStat = c.cStat;
            // Every case carries this reason, yet it is expected on the page just for status 204;
            // the other situations have fixed sentences.
            n.procNFe.xMotivo = u"Rejeição: Duplicidade de NF-e"_s;
            n.Ide.tpEmis = c.tpEmis;
            danfe.SetTipoDANFE(etiqueta ? TVIVoTipoImpressao::tiRetrato : TVIVoTipoImpressao::tiSimplificado);
            danfe.Etiqueta = etiqueta;
            if (c.cancelar)
                danfe.ImprimirDANFECancelado(&n);
            else
                danfe.ImprimirDANFE(&n);
            const vx::report::DisplayPage &p = saida.trabalhos.last().doc.pages[0];
            // The memo wraps the sentence at its width: compare the words.
            EXPECT_EQ(textoDe(p, u"rllMsgTipoEmissao"_s).simplified(), QString::fromUtf16(c.mensagem).simplified());
            // simplified() above turned the line break into a blank, so the break between the two
            // sentences needs this check on the raw text.
            if (c.cStat == 101)
                EXPECT_TRUE(textoDe(p, u"rllMsgTipoEmissao"_s).startsWith(u"NF-e CANCELADA\n"_s));
            // The emission text follows tpEmis and not the status: a cancelled FS-DA note still
            // reads as contingency.
            const bool fsda = c.tpEmis == TVIVoTipoEmissao::teFSDA;
            EXPECT_EQ(textoDe(p, u"rllTipoEmissaoNFe"_s), fsda ? u"CONTINGENCIA FS-DA"_s : u"EMISSÃO NORMAL"_s);
        }
    }
}

TEST_F(Simplificado, EtiquetaDe110mmComEmitenteAntesDaChave)
{
    TNFe &n = nota(40);
    // A street number of "0" is left out of the address, hence "Avenida Paulista, Bela Vista"
    // below with no number between.
    n.Emit.EnderEmit.nro = u"0"_s;
    n.InfAdic.infCpl = u"Entregar no balcão"_s;
    const vx::report::Document &doc = imprimir(TVIVoTipoImpressao::tiRetrato, true, n);
    ASSERT_EQ(doc.pageCount(), 1);
    const vx::report::DisplayPage &p = doc.pages[0];
    EXPECT_NEAR(p.sizeMm.width(), 110, 0.01);
    // 160 mm is a minimum height, not a fixed one. The small allowance absorbs floating-point
    // rounding.
    EXPECT_GE(p.sizeMm.height(), 160 - 0.01);
    const QStringList b = bandas(p);
    EXPECT_LT(b.indexOf(u"rlb02_Emitente"_s), b.indexOf(u"rlb01_Chave"_s));
    EXPECT_EQ(textoDe(p, u"rllTituloDANFE"_s), u"DANFE Etiqueta"_s);
    EXPECT_EQ(textoDe(p, u"rllChave"_s), vx::dfe::FormatarChaveAcesso(chaveDe(n)));
    const QString emitente = textoDe(p, u"rlmEmitente"_s);
    EXPECT_TRUE(emitente.contains(u"Avenida Paulista, Bela Vista, São Paulo/ SP"_s)) << emitente.toStdString();
    EXPECT_EQ(textoDe(p, u"rlmDadosAdicionais"_s), u"Informações Adicionais:\nEntregar no balcão"_s);
    // No logo size set: no logo drawn, even with a logo file.
    EXPECT_EQ(controle(p, u"RLiLogo"_s), nullptr);
}

TEST_F(Simplificado, FaturaPorVersao)
{
    TNFe &v4 = nota(50);
    const vx::report::DisplayPage &p4 = imprimir(TVIVoTipoImpressao::tiSimplificado, false, v4).pages[0];
    EXPECT_FALSE(bandas(p4).contains(u"rlbFaturaReal"_s)) << "4.00 without bill number";

    TNFe &v3 = nota(51);
    // Version 3.10 with payment on sight draws the band even without billing data, whereas the
    // 4.00 note above leaves it out. Just the first text is filled; the second and its title stay
    // empty.
    v3.infNFe.Versao = 3.10;
    v3.Ide.indPag = TpcnIndicadorPagamento::ipVista;
    const vx::report::DisplayPage &p3 = imprimir(TVIVoTipoImpressao::tiSimplificado, false, v3).pages[0];
    ASSERT_TRUE(bandas(p3).contains(u"rlbFaturaReal"_s));
    EXPECT_EQ(textoDe(p3, u"rllFatura1"_s), u"PAGAMENTO A VISTA"_s);
    EXPECT_EQ(textoDe(p3, u"rllFatura2"_s), QString());
    EXPECT_EQ(textoDe(p3, u"rllFaturaTitulo2"_s), QString());
}

} // namespace
