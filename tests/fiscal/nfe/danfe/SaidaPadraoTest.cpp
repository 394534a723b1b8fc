// Where a DANFE sent to print goes: the printer asked for, else the
// system's default, and on a system without any printer the preview (with
// its PDF export) instead of a failure naming an empty printer.
#include "core/report/Renderer.h"
#include "core/report/widgets/ReportPreview.h"
#include "fiscal/nfe/forms/SaidaDANFePadrao.h"
#include "fiscal/nfe/codes/NFeErrors.h"
#include "tests/fiscal/nfe/danfe/DANFeFixtures.h"
#include "tests/core/report/ReportTestSupport.h"
#include "tests/support/GuiFixture.h"

#include <gtest/gtest.h>

#include <QDialog>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

TEST(ImpressoraDoTrabalho, OAskedOneTheDefaultOrNone)
{
    const struct
    {
        const char *regra;
        QString pedida;
        QStringList instaladas;
        QString padrao, esperada;
    } casos[] = {
        {"the printer asked for", u"EPSON"_s, {u"HP"_s, u"EPSON"_s}, u"HP"_s, u"EPSON"_s},
        {"one not installed: the default", u"EPSON"_s, {u"HP"_s}, u"HP"_s, u"HP"_s},
        {"none asked: the default", {}, {u"HP"_s, u"EPSON"_s}, u"EPSON"_s, u"EPSON"_s},
        {"printers but no default: the first", {}, {u"HP"_s}, {}, u"HP"_s},
        {"no printer on the system", u"EPSON"_s, {}, {}, {}},
        {"nothing asked and nothing installed", {}, {}, {}, {}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(vx::report::printerForJob(c.pedida, c.instaladas, c.padrao), c.esperada) << c.regra;
}

class SemImpressoras final : public vx::nfe::TSaidaDANFePadrao
{
protected:
    QStringList ImpressorasInstaladas() const override { return {}; }
    QString ImpressoraPadrao() const override { return {}; }
};

TEST(SaidaPadraoDoDanfe, SemImpressoraMostraAVisualizacaoEmVezDeFalhar)
{
    const vx::report::Document doc = vx::test::salesListing(3)->build();
    ASSERT_GE(doc.pageCount(), 1);
    vx::test::ModalGuard modais;
    QString titulo, pdf;
    modais.expect([&](QWidget *w) {
        auto *preview = qobject_cast<vx::report::ReportPreview *>(w);
        ASSERT_NE(preview, nullptr) << w->metaObject()->className();
        titulo = preview->windowTitle();
        preview->reject();
    });
    SemImpressoras saida;
    vx::nfe::TSaidaDANFe::Opcoes opcoes;
    opcoes.nomePDF = u"nfce.pdf"_s;
    EXPECT_NO_THROW(saida.Imprimir(doc, opcoes));
    EXPECT_EQ(modais.unexpectedCount(), 0);
    EXPECT_TRUE(titulo.contains(u"nenhuma impressora instalada"_s)) << titulo.toStdString();
    EXPECT_TRUE(titulo.contains(u"PDF"_s)) << titulo.toStdString();
}

// The preview is titled by the job: the NF-e's "DANFe" unless the printer
// names its own document (the service invoice's "DANFSe").
TEST(SaidaPadraoDoDanfe, AVisualizacaoLevaOTituloDoDocumento)
{
    const vx::report::Document doc = vx::test::salesListing(1)->build();
    const struct
    {
        QString titulo;
        QString esperado;
    } casos[] = {{{}, u"DANFe"_s}, {u"DANFSe"_s, u"DANFSe"_s}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.esperado.toStdString());
        vx::test::ModalGuard modais;
        QString titulo;
        modais.expect([&](QWidget *w) {
            auto *preview = qobject_cast<vx::report::ReportPreview *>(w);
            ASSERT_NE(preview, nullptr) << w->metaObject()->className();
            titulo = preview->windowTitle();
            preview->reject();
        });
        SemImpressoras saida;
        vx::nfe::TSaidaDANFe::Opcoes opcoes;
        if (!k.titulo.isEmpty())
            opcoes.titulo = k.titulo;
        saida.Visualizar(doc, opcoes);
        EXPECT_EQ(modais.unexpectedCount(), 0);
        EXPECT_EQ(titulo, k.esperado);
    }
}

// Before the program installs its output a DANFE has nowhere to go: the job
// says so instead of vanishing, and the one installed takes every later job.
TEST(SaidaPadraoDoDanfe, SemSaidaInstaladaOTrabalhoFalhaEmVezDeSumir)
{
    using vx::nfe::TSaidaDANFe;
    const vx::report::Document doc = vx::test::salesListing(1)->build();
    TSaidaDANFe *antes = TSaidaDANFe::DefinirPadrao(nullptr);
    const struct
    {
        const char *regra;
        std::function<void()> trabalho;
    } casos[] = {
        {"a print", [&] { TSaidaDANFe::Padrao().Imprimir(doc, {}); }},
        {"a preview", [&] { TSaidaDANFe::Padrao().Visualizar(doc, {}); }},
    };
    for (const auto &c : casos)
        EXPECT_THROW(c.trabalho(), vx::nfe::EVIVoNFeException) << c.regra;

    vx::nfe::test::SaidaDeTeste guardada;
    EXPECT_EQ(TSaidaDANFe::DefinirPadrao(&guardada), nullptr);
    for (const auto &c : casos)
        EXPECT_NO_THROW(c.trabalho()) << c.regra;
    EXPECT_EQ(guardada.trabalhos.size(), 2);
    TSaidaDANFe::DefinirPadrao(antes);
}

} // namespace
