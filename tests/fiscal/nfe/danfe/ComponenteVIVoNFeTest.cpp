/*
 * Joins the program's real NF-e component to the DANFE printers through TComponenteVIVoNFe and
 * checks both directions. The printers read notes, settings and voiding data through the link, and
 * the component prints its own documents through whichever DANFE is linked at that moment. The
 * link wraps an existing component, and a DANFE is then attached with SetVIVoNFe, which also makes
 * it known to the component. Unlinking or destroying the parts must leave the component without a
 * DANFE.
 */
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/danfe/ComponenteVIVoNFe.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFEFR.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFeRL.h"
#include "fiscal/nfe/component/WebServices.h"
#include "tests/fiscal/nfe/danfe/DANFeFixtures.h"
#include "tests/fiscal/nfe/NFeFixtures.h"
#include "tests/support/MensagemDoErro.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace vx::nfe;
using namespace vx::nfe::test;
using namespace Qt::StringLiterals;

namespace {

// The program's NF-e component behind the prints' link.
TEST(ComponenteVIVoNFe, ODANFeLeDocumentosEConfiguracoesDoComponente)
{
    // Declared first so that the temporary home is removed last, after the component and the
    // printers.
    vx::test::ScopedHome home;
    TVIVoNFe vivo;
    // The character that stands for a line break in free text. With "#", the note's
    // "primeira#segunda" is expected as two lines parted by CR LF.
    vivo.Configuracoes().WebServices().QuebradeLinha = u"#"_s;
    vivo.Configuracoes().Arquivos().SepararPorCNPJ = true;
    TNFe &nfe = vivo.NotasFiscais().Add().NFe();
    preencherNFe(nfe, 77, 2);
    // Set after preencherNFe, so the access key was built with the former emission type. The new
    // type is what makes the contingency barcode appear in the job.
    nfe.Ide.tpEmis = TVIVoTipoEmissao::teFSDA;
    nfe.InfAdic.infCpl = u"primeira#segunda"_s;

    TComponenteVIVoNFe ligacao(vivo);
    TVIVoNFeDANFeRL danfe;
    SaidaDeTeste saida;
    danfe.SetSaida(&saida);
    danfe.SetVIVoNFe(&ligacao);
    // One SetVIVoNFe call sets both ends: the link now knows the printer too.
    EXPECT_EQ(ligacao.DANFE(), &danfe);
    EXPECT_EQ(danfe.CaractereQuebraDeLinha(), u"#"_s);
    EXPECT_TRUE(danfe.ManterInformacoesDadosAdicionais(nfe).contains(u"primeira\r\nsegunda"_s));
    EXPECT_EQ(ligacao.GerarChaveContingencia(nfe), TVIVoNFe::GerarChaveContingencia(nfe));

    danfe.ImprimirDANFE();
    ASSERT_EQ(saida.trabalhos.size(), 1);
    EXPECT_TRUE(textos(saida.trabalhos[0].doc).contains(u"Nº 000.000.077"_s));
    EXPECT_TRUE(controle(saida.trabalhos[0].doc.pages[0], u"rlbCodigoBarrasFS"_s)) << "the component's contingency data";

    danfe.SetPathPDF(home.path() + u"/pdf"_s);
    danfe.UsaSeparadorPathPDF = true;
    danfe.ImprimirDANFEPDF();
    // SepararPorCNPJ, set on the component above, shapes the folder once the DANFE asks for
    // separate paths.
    EXPECT_TRUE(danfe.ArquivoPDF().contains(u"/11222333000181/"_s)) << danfe.ArquivoPDF().toStdString();
    EXPECT_TRUE(QFile::exists(danfe.ArquivoPDF()));

    // A reference to the web service's own object, so the values set here are what the link reads
    // afterwards.
    TNFeInutilizacao &inut = vivo.WebServices().Inutilizacao;
    inut.Ano = 2026;
    inut.Serie = 3;
    inut.NumeroInicial = 10;
    inut.NumeroFinal = 15;
    inut.setJustificativa(u"Numeração pulada por falha do sistema"_s);
    const TInutilizacaoDANFe &i = ligacao.InutNFe();
    // The year is passed on with two digits: 2026 becomes 26.
    EXPECT_EQ(i.ano, 26);
    EXPECT_EQ(i.Serie, 3);
    EXPECT_EQ(i.nNFIni, 10);
    EXPECT_EQ(i.nNFFin, 15);
    EXPECT_EQ(i.xJust, u"Numeração pulada por falha do sistema"_s);
    danfe.ImprimirINUTILIZACAO();
    EXPECT_TRUE(textos(saida.trabalhos.last().doc).contains(u"10 a 15"_s));
}

// The documents of the component print through the DANFE linked to it.
TEST(ComponenteVIVoNFe, DocumentosImprimemPeloDANFeLigado)
{
    vx::test::ScopedHome home;
    TVIVoNFe vivo;
    NotaFiscal &nota = vivo.NotasFiscais().Add();
    preencherNFCe(nota.NFe(), 501, 2);
    nota.NFe().infNFeSupl.qrCode = u"https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=x|2|2|1|ABC"_s;
    // The message depends on the caller: a single NFC-e names the DANFCe, while the whole list and
    // the events name the DANFE.
    EXPECT_EQ(vx::test::MensagemDoErro([&] { nota.Imprimir(); }), u"Componente DANFCe não associado."_s);
    EXPECT_EQ(vx::test::MensagemDoErro([&] { vivo.NotasFiscais().ImprimirPDF(); }), u"Componente DANFE não associado."_s);
    EXPECT_EQ(vx::test::MensagemDoErro([&] { vivo.ImprimirEvento(); }), u"Componente DANFE não associado."_s);
    {
        // The inner block ends the life of the link and the printer while vivo and nota go on,
        // which the checks after it need. The printer is declared after the link and so is
        // destroyed before it.
        TComponenteVIVoNFe ligacao(vivo);
        TVIVoNFeDANFCEFR danfce;
        SaidaDeTeste saida;
        danfce.SetSaida(&saida);
        danfce.MostraPreview = false;
        danfce.SetFastFile(u"DANFeNFCe5_00.fr3"_s);
        danfce.SetPathPDF(home.path() + u"/pdf"_s);
        danfce.SetVIVoNFe(&ligacao);
        EXPECT_EQ(vivo.DANFE(), &danfce);

        nota.Imprimir();
        ASSERT_EQ(saida.trabalhos.size(), 1);
        EXPECT_FALSE(saida.trabalhos[0].visualizado);
        // Only the first 14 characters are compared, enough for the number and the start of the
        // series.
        EXPECT_EQ(textoDe(saida.trabalhos[0].doc.pages[0], u"NumeroNFCe"_s).left(14), u"NFC-e nº 501 S"_s);
        vivo.NotasFiscais().ImprimirPDF();
        EXPECT_TRUE(QFile::exists(danfce.ArquivoPDF())) << danfce.ArquivoPDF().toStdString();
        EXPECT_TRUE(danfce.ArquivoPDF().endsWith(nota.NumID() + u"-nfe.pdf"_s));

        // Passing null detaches the printer, and the component forgets it at once.
        danfce.SetVIVoNFe(nullptr);
        EXPECT_EQ(vivo.DANFE(), nullptr);
        // Linked again so that the end of the block destroys a printer that is still attached.
        danfce.SetVIVoNFe(&ligacao);
        EXPECT_EQ(vivo.DANFE(), &danfce);
    }
    // Both the print component and the link are gone: nothing dangles.
    EXPECT_EQ(vivo.DANFE(), nullptr);
    EXPECT_EQ(vx::test::MensagemDoErro([&] { nota.Imprimir(); }), u"Componente DANFCe não associado."_s);
}

} // namespace

// A new document takes the print type of the DANFE linked to its component;
// without one it keeps the model's own.
TEST(ComponenteVIVoNFe, NovoDocumentoLevaOTipoDoDANFeLigado)
{
    vx::test::ScopedHome home;
    TVIVoNFe vivo;
    // Compared with a freshly built TNFe instead of a fixed member, so the test holds if the
    // model's default changes.
    EXPECT_EQ(vivo.NotasFiscais().Add().NFe().Ide.tpImp, TNFe().Ide.tpImp) << "no DANFE linked";
    TComponenteVIVoNFe ligacao(vivo);
    TVIVoNFeDANFeRL danfe;
    danfe.SetVIVoNFe(&ligacao);
    // Each round adds a new note, because the type is taken when the note is added.
    for (const TVIVoTipoImpressao tipo : {TVIVoTipoImpressao::tiRetrato, TVIVoTipoImpressao::tiPaisagem}) {
        danfe.SetTipoDANFE(tipo);
        EXPECT_EQ(vivo.NotasFiscais().Add().NFe().Ide.tpImp, tipo);
    }
}
