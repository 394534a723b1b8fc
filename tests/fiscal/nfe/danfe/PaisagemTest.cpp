// The A4 landscape DANFE of the banded component, read from its display list.
#include "fiscal/nfe/danfe/VIVoNFeDANFeRL.h"
#include "tests/fiscal/nfe/danfe/DANFeFixtures.h"
#include "tests/fiscal/nfe/NFeFixtures.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

using namespace vx::nfe;
using namespace vx::nfe::test;
using namespace Qt::StringLiterals;

namespace {

class Paisagem : public ::testing::Test
{
protected:
    void SetUp() override
    {
        danfe.SetRelogio(relogio);
        danfe.SetSaida(&saida);
        danfe.SetVIVoNFe(&componente);
        danfe.SetTipoDANFE(TVIVoTipoImpressao::tiPaisagem);
    }

    const vx::report::Document &imprimir(int itens)
    {
        TNFe &n = componente.AdicionarNota();
        preencherNFe(n, 700 + itens, itens);
        nfe = &n;
        preparar(n);
        danfe.ImprimirDANFE(&n);
        EXPECT_FALSE(saida.trabalhos.isEmpty());
        return saida.trabalhos.last().doc;
    }

    std::function<void(TNFe &)> preparar = [](TNFe &) {};
    vx::test::ScopedHome home;
    RelogioFixo relogio;
    SaidaDeTeste saida;
    ComponenteDeTeste componente;
    TVIVoNFeDANFeRL danfe;
    TNFe *nfe = nullptr;
};

const vx::report::DisplayItem &item(const vx::report::DisplayPage &p, const QString &nome)
{
    static const vx::report::DisplayItem nenhum;
    const vx::report::DisplayItem *it = controle(p, nome);
    EXPECT_NE(it, nullptr) << nome.toStdString();
    return it ? *it : nenhum;
}

TEST_F(Paisagem, CanhotoSoNaPrimeiraPaginaECaixasAlargadasNaSegunda)
{
    const vx::report::Document &doc = imprimir(90);
    ASSERT_GE(doc.pageCount(), 2);
    const vx::report::DisplayPage &p1 = doc.pages[0];
    const vx::report::DisplayPage &p2 = doc.pages[1];
    EXPECT_NEAR(p1.sizeMm.width(), 297, 0.01);
    ASSERT_NE(controle(p1, u"CanhotoNumero"_s), nullptr);
    EXPECT_EQ(controle(p1, u"CanhotoNumero"_s)->rotation, 90);
    EXPECT_EQ(textoDe(p1, u"CanhotoNumero"_s), u"NF-e Nº 000.000.790 SÉRIE 1"_s);
    EXPECT_EQ(controle(p2, u"CanhotoNumero"_s), nullptr) << "the strip prints on page 1 only";
    // The header's boxes stand right of the strip on page 1 and take its room on page 2.
    const QRectF natureza1 = item(p1, u"NatOp"_s).rect, natureza2 = item(p2, u"NatOp"_s).rect;
    EXPECT_GT(natureza1.left(), item(p1, u"CanhotoNumero"_s).rect.right());
    EXPECT_LT(natureza2.left(), natureza1.left());
    EXPECT_GT(natureza2.width(), natureza1.width());
    const QRectF descricao1 = item(p1, u"ItemDescricaoProduto"_s).rect;
    const QRectF descricao2 = item(p2, u"ItemDescricaoProduto"_s).rect;
    EXPECT_GT(descricao2.width(), descricao1.width());
    // Box titles stand rotated in their column.
    const vx::report::DisplayItem &titulo = item(p1, u"TituloDESTINATÁRIO/REMETENTE"_s);
    EXPECT_EQ(titulo.rotation, 90);
}

TEST_F(Paisagem, CanhotoNoRodapeFicaADireita)
{
    danfe.PosCanhoto = TPosRecibo::prRodape;
    const vx::report::DisplayPage &p = imprimir(3).pages[0];
    EXPECT_GT(item(p, u"CanhotoNumero"_s).rect.left(), p.sizeMm.width() / 2);
    EXPECT_LT(item(p, u"NatOp"_s).rect.left(), item(p, u"CanhotoNumero"_s).rect.left());
}

TEST_F(Paisagem, OnzeDuplicatasEmTresLinhasDeCinco)
{
    preparar = [](TNFe &n) {
        for (int i = 1; i <= 11; ++i) {
            TDupCollectionItem &d = n.Cobr.Dup.Add();
            d.nDup = u"%1"_s.arg(i, 3, 10, QLatin1Char('0'));
            d.dVenc = QDateTime(QDate(2026, 4, 1).addMonths(i), QTime());
            d.vDup = R("2.50");
        }
    };
    const vx::report::DisplayPage &p = imprimir(2).pages[0];
    auto topo = [&](int slot) { return item(p, u"Dup0_%1"_s.arg(slot)).rect.top(); };
    EXPECT_DOUBLE_EQ(topo(1), topo(5));
    EXPECT_GT(topo(6), topo(5));
    EXPECT_DOUBLE_EQ(topo(6), topo(10));
    EXPECT_GT(topo(11), topo(10));
    for (int i = 1; i <= 11; ++i)
        EXPECT_EQ(textoDe(p, u"Dup0_%1"_s.arg(i)), u"%1"_s.arg(i, 3, 10, QLatin1Char('0')));
    EXPECT_EQ(controle(p, u"Dup0_16"_s), nullptr);
}

struct CasoColunas
{
    const char *nome;
    bool percentual;
    bool liquido;
    const char16_t *total;
    const char16_t *desconto;
};

TEST_F(Paisagem, TitulosDeTotalEDescontoEColunasExtras)
{
    const CasoColunas casos[] = {
        {"valor", false, false, u"VALOR TOTAL", u"VALOR DESCONTO"},
        {"total líquido", false, true, u"VALOR DESCONTO", u"VALOR LÍQUIDO"},
        {"percentual", true, false, u"VALOR TOTAL", u"PERC.(%) DESCONTO"},
        // A percentage never shows the net total, for this print only.
        {"percentual e líquido", true, true, u"VALOR TOTAL", u"PERC.(%) DESCONTO"},
    };
    danfe.SetExibeEAN(true);
    for (const CasoColunas &c : casos) {
        SCOPED_TRACE(c.nome);
        danfe.ImprimeDescPorPercentual = c.percentual;
        danfe.ImprimeTotalLiquido = c.liquido;
        const vx::report::DisplayPage &p = imprimir(1).pages[0];
        // Headings wrap in their narrow columns: compare their words.
        QStringList t;
        for (const QString &titulo : textosDaBanda(p, u"CabecalhoItens"_s))
            t << titulo.simplified();
        EXPECT_TRUE(t.contains(QString::fromUtf16(c.total))) << t.join(u'|').toStdString();
        EXPECT_TRUE(t.contains(QString::fromUtf16(c.desconto))) << t.join(u'|').toStdString();
        EXPECT_TRUE(t.contains(u"EAN"_s));
        EXPECT_TRUE(t.contains(u"BASE CALC ICMS S.T."_s));
        EXPECT_TRUE(t.contains(u"VALOR ICMS S.T."_s));
        EXPECT_EQ(danfe.ImprimeTotalLiquido, c.liquido) << "the setting is the shop's, left as it was";
    }
}

} // namespace
