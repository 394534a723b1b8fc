/*
 * Drives the DANFE print component from its public calls to the jobs and PDF files that come out.
 * Fake notes, events and number voidings are put into a test component, the DANFE reads them from
 * there, and the finished pages land in a recording output, where the tests look up texts, sheet
 * numbers and printer options. PDF calls write into a temporary home or a buffer instead. The
 * DANFE must be linked to its output and component before printing, which the fixture does; the
 * tests for failing or missing parts change those links themselves.
 */
#include "fiscal/nfe/codes/NFeErrors.h"
#include "fiscal/nfe/danfe/frlDANFeRLRetrato.h"
#include "tests/fiscal/nfe/danfe/DANFeFixtures.h"
#include "tests/fiscal/nfe/NFeFixtures.h"
#include "tests/support/TestEnv.h"

#include "core/util/Error.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>

using namespace vx::nfe;
using namespace vx::nfe::test;
using namespace Qt::StringLiterals;
using vx::report::Document;

namespace {

// Gives each test a fresh DANFE joined to a fake component, a fixed clock and a recording output,
// so no printer is needed.
class Componente : public ::testing::Test
{
protected:
    void SetUp() override
    {
        danfe.SetRelogio(relogio);
        danfe.SetSaida(&saida);
        danfe.SetVIVoNFe(&componente);
        danfe.SetPathPDF(home.path() + u"/saida"_s);
    }
    // The returned reference stays valid when more notes are added, because the component holds
    // each note in its own allocation.
    TNFe &nota(int numero, int itens = 2)
    {
        TNFe &n = componente.AdicionarNota();
        preencherNFe(n, numero, itens);
        return n;
    }
    // Adds a cancellation event. With a note, the event carries that note's access key and can be
    // matched to it; with null it gets a fixed key that belongs to none of the notes loaded by the
    // tests.
    vx::dfe::TInfEventoCollectionItem &evento(const TNFe *nfe, const QString &id)
    {
        auto &e = componente.Eventos.New();
        e.InfEvento.id = id;
        e.InfEvento.chNFe = nfe ? chaveDe(*nfe) : u"35260311222333000181550010000099991123456780"_s;
        e.InfEvento.tpEvento = vx::dfe::TVIVoTipoEvento::teCancelamento;
        e.InfEvento.detEvento.xJust = u"Pedido cancelado pelo cliente"_s;
        return e;
    }

    // Members are destroyed in reverse order, so danfe goes first and the clock, output and
    // component it points to are still alive then. Keep it declared last.
    vx::test::ScopedHome home;
    RelogioFixo relogio;
    SaidaDeTeste saida;
    ComponenteDeTeste componente;
    TVIVoNFeDANFeRL danfe;
};

TEST_F(Componente, EscolhaDoLayout)
{
    // These four kinds have no layout of their own to select and all end up in portrait.
    for (TVIVoTipoImpressao tipo : {TVIVoTipoImpressao::tiRetrato, TVIVoTipoImpressao::tiNFCe,
                                    TVIVoTipoImpressao::tiMsgEletronica, TVIVoTipoImpressao::tiSemGeracao}) {
        danfe.SetTipoDANFE(tipo);
        EXPECT_EQ(danfe.LayoutEscolhido(), TLayoutDANFe::Retrato);
    }
    // The label flag replaces portrait only. Landscape and simplified, chosen below while the flag
    // is still set, win over it.
    danfe.Etiqueta = true;
    EXPECT_EQ(danfe.LayoutEscolhido(), TLayoutDANFe::Etiqueta);
    danfe.SetTipoDANFE(TVIVoTipoImpressao::tiPaisagem);
    EXPECT_EQ(danfe.LayoutEscolhido(), TLayoutDANFe::Paisagem);
    danfe.SetTipoDANFE(TVIVoTipoImpressao::tiSimplificado);
    EXPECT_EQ(danfe.LayoutEscolhido(), TLayoutDANFe::Simplificado);
    // Every kind is built in: each prints a job on its own paper.
    nota(1);
    const std::pair<TVIVoTipoImpressao, double> larguras[] = {{TVIVoTipoImpressao::tiRetrato, 210},
                                                              {TVIVoTipoImpressao::tiPaisagem, 297},
                                                              {TVIVoTipoImpressao::tiSimplificado, 90}};
    // Cleared so that tiRetrato prints the 210 mm portrait sheet and not the label.
    danfe.Etiqueta = false;
    for (const auto &[tipo, largura] : larguras) {
        danfe.SetTipoDANFE(tipo);
        danfe.ImprimirDANFE();
        // Fatal on purpose: last() on an empty list is undefined, so the width can't be read
        // without a job.
        ASSERT_FALSE(saida.trabalhos.isEmpty());
        EXPECT_NEAR(saida.trabalhos.last().doc.pages[0].sizeMm.width(), largura, 0.01);
    }
    saida.trabalhos.clear();
    EXPECT_TRUE(saida.trabalhos.isEmpty());
}

TEST_F(Componente, ColunaGTINNaoExisteNoRetrato)
{
    // In the starting layout the request is dropped at once and is not remembered: the flag has to
    // be set again after the change to landscape.
    danfe.SetExibeEAN(true);
    EXPECT_FALSE(danfe.ExibeEAN());
    danfe.SetTipoDANFE(TVIVoTipoImpressao::tiPaisagem);
    danfe.SetExibeEAN(true);
    EXPECT_TRUE(danfe.ExibeEAN());
    // Choosing the same kind again keeps the flag; the change to portrait further down clears it.
    danfe.SetTipoDANFE(TVIVoTipoImpressao::tiPaisagem);
    EXPECT_TRUE(danfe.ExibeEAN());
    danfe.SetTipoDANFE(TVIVoTipoImpressao::tiRetrato);
    EXPECT_FALSE(danfe.ExibeEAN());
}

TEST_F(Componente, TresNotasNumTrabalhoCadaUmaComSuasFolhas)
{
    // Eighty items need two sheets and one item needs one, so the three notes make 2 + 1 + 2 = 5
    // pages in a single job.
    nota(1, 80);
    nota(2, 1);
    nota(3, 80);
    danfe.Impressora = u"Laser do escritório"_s;
    danfe.NumCopias = 2;
    danfe.ImprimirDANFE();
    ASSERT_EQ(saida.trabalhos.size(), 1);
    const SaidaDeTeste::Trabalho &t = saida.trabalhos.first();
    EXPECT_TRUE(t.visualizado);
    EXPECT_EQ(t.opcoes.impressora.printerName, u"Laser do escritório"_s);
    EXPECT_EQ(t.opcoes.impressora.copies, 2);
    // A job with several notes is named after the access key of the first.
    EXPECT_EQ(t.opcoes.impressora.jobName, chaveDe(componente.Nota(0)));
    EXPECT_FALSE(t.opcoes.mostraSetup);
    ASSERT_EQ(t.doc.pageCount(), 5);
    // One entry per page. The fourth page, index 3, belongs to document 2 and is sheet 1 of 2:
    // numbering and totals start again with each note instead of running through the job.
    const QList<int> documentos{0, 0, 1, 2, 2}, folhas{1, 2, 1, 1, 2}, totais{2, 2, 1, 2, 2};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(t.doc.pages[i].documentIndex, documentos[i]);
        EXPECT_EQ(textoDe(t.doc.pages[i], u"rllPageNumber"_s), u"fl. "_s + QString::number(folhas[i]));
        EXPECT_EQ(textoDe(t.doc.pages[i], u"rllLastPage"_s), u"/"_s + QString::number(totais[i]));
    }
    EXPECT_EQ(textoDe(t.doc.pages[2], u"rllNumNF1"_s), u"Nº 000.000.002"_s);

    // Without the preview the job goes through Imprimir, which the recording output marks as not
    // viewed.
    danfe.MostraPreview = false;
    danfe.MostraSetup = true;
    // With zero copies in this run, the options leave without a printer name too, although
    // Impressora still holds the one set above.
    danfe.NumCopias = 0;
    danfe.ImprimirDANFE(&componente.Nota(1));
    ASSERT_EQ(saida.trabalhos.size(), 2);
    EXPECT_FALSE(saida.trabalhos.last().visualizado);
    EXPECT_TRUE(saida.trabalhos.last().opcoes.mostraSetup);
    EXPECT_EQ(saida.trabalhos.last().opcoes.impressora.copies, 0) << "printer and copies untouched";
    EXPECT_TRUE(saida.trabalhos.last().opcoes.impressora.printerName.isEmpty());
    EXPECT_EQ(saida.trabalhos.last().doc.pageCount(), 1);
}

TEST_F(Componente, CanceladaSoDuranteAImpressaoMesmoQuandoElaFalha)
{
    // Fails in Visualizar because the preview is on by default, so that is the path the cancelled
    // print takes.
    struct SaidaQueFalha : TSaidaDANFe
    {
        void Visualizar(const Document &, const Opcoes &) override { throw vx::Error(u"sem impressora"_s); }
        void Imprimir(const Document &, const Opcoes &) override {}
    } falha;
    nota(1);
    danfe.SetSaida(&falha);
    EXPECT_THROW(danfe.ImprimirDANFECancelado(), vx::Error);
    // The cancelled mark is set only for the length of the call and must be taken back when an
    // exception leaves it; otherwise the next ordinary print would come out as cancelled.
    EXPECT_FALSE(danfe.Cancelada);
    // falha is local to this test while danfe lives longer, so the output is switched back before
    // anything else prints.
    danfe.SetSaida(&saida);
    danfe.ImprimirDANFE();
    EXPECT_FALSE(textos(saida.trabalhos.last().doc).contains(u"NF-e CANCELADA"_s));
    danfe.ImprimirDANFECancelado();
    EXPECT_TRUE(textos(saida.trabalhos.last().doc).contains(u"NF-e CANCELADA"_s));
}

TEST_F(Componente, PDFDeCadaNotaComONomeDaChave)
{
    const TNFe &a = nota(1);
    const TNFe &b = nota(2);
    danfe.ImprimirDANFEPDF();
    const QString pasta = home.path() + u"/saida/"_s;
    const QStringList esperados{pasta + chaveDe(a) + u"-nfe.pdf"_s, pasta + chaveDe(b) + u"-nfe.pdf"_s};
    // The paths of one run are kept in note order, joined by CR LF with none at the end.
    EXPECT_EQ(danfe.ArquivoPDF(), esperados.join(u"\r\n"_s));
    // The index walks through the notes during the run and is back at 0 afterwards.
    EXPECT_EQ(danfe.FIndexImpressaoIndividual, 0);
    for (const QString &f : esperados) {
        QFile arquivo(f);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << f.toStdString();
        EXPECT_TRUE(arquivo.read(5) == "%PDF-");
    }
    danfe.ImprimirDANFEPDF(&b);
    // A new run replaces the list of paths; it does not add to it.
    EXPECT_EQ(danfe.ArquivoPDF(), esperados[1]);

    // Each document in the folder of its own issuer, by the individual index.
    componente.AdicionarNota();
    preencherNFe(const_cast<TNFe &>(componente.Nota(2)), 3, 1);
    // Changed after preencherNFe has built the access key, so the key still holds the former CNPJ.
    // The folder expected below follows the issuer's field, not the key.
    const_cast<TNFe &>(componente.Nota(2)).Emit.CNPJCPF = u"99888777000166"_s;
    danfe.UsaSeparadorPathPDF = true;
    danfe.ImprimirDANFEPDF();
    const QStringList nomes = danfe.ArquivoPDF().split(u"\r\n"_s);
    ASSERT_EQ(nomes.size(), 3);
    // Below the base folder come the issuer's CNPJ and the year and month of the note, 202603 for
    // March 2026.
    EXPECT_TRUE(nomes[0].startsWith(pasta + u"11222333000181/202603/"_s)) << nomes[0].toStdString();
    EXPECT_TRUE(nomes[2].startsWith(pasta + u"99888777000166/202603/"_s)) << nomes[2].toStdString();
    EXPECT_TRUE(QFile::exists(nomes[2]));

    danfe.UsaSeparadorPathPDF = false;
    danfe.SetNomeDocumento(u"danfe-do-dia"_s);
    danfe.ImprimirDANFEPDF();
    // A fixed name is not made unique: the three notes give three entries with the same path.
    EXPECT_EQ(danfe.ArquivoPDF().split(u"\r\n"_s), QStringList(3, pasta + u"danfe-do-dia.pdf"_s));
}

TEST_F(Componente, FalhaAoGravarDevolveOIndiceEExplica)
{
    nota(1);
    nota(2);
    // A plain file takes the place where a folder would have to be, so creating the subfolder
    // below it fails on every platform and for every user.
    QFile bloqueio(home.path() + u"/arquivo"_s);
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    danfe.SetPathPDF(home.path() + u"/arquivo/sub"_s);
    try {
        danfe.ImprimirDANFEPDF();
        FAIL() << "the folder cannot exist";
    } catch (const vx::Error &e) {
        EXPECT_TRUE(e.message().startsWith(u"Erro ao gerar PDF. Diretório: "_s)) << e.message().toStdString();
        EXPECT_TRUE(e.message().endsWith(u" não pode ser criado"_s));
    }
    EXPECT_EQ(danfe.FIndexImpressaoIndividual, 0);
}

TEST_F(Componente, PDFEmStream)
{
    const TNFe &a = nota(1);
    nota(2);
    try {
        // The stream is checked even though a valid note is given.
        danfe.ImprimirDANFEPDF(nullptr, &a);
        FAIL();
    } catch (const EVIVoNFeException &e) {
        EXPECT_EQ(e.message(), u"AStream precisa estar definido"_s);
    }
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    // Far more old content than fits a small document, with the position left at the end. Merely
    // rewinding or appending would leave these bytes in the buffer.
    buffer.write(QByteArray(200000, 'x'));
    // No note is named, so both are written to the same stream, and each one replaces what was
    // there.
    danfe.ImprimirDANFEPDF(&buffer);
    const QByteArray pdf = buffer.data();
    EXPECT_TRUE(pdf.startsWith("%PDF-")) << "the old content was emptied";
    EXPECT_EQ(pdf.count("%PDF-"), 1) << "the stream holds the last document only";
    // Counts page objects. The character after /Page is part of the search so that the page tree's
    // /Pages entry is not counted; three endings are tried because the separator may differ.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 1);
}

TEST_F(Componente, SemComponenteOuSemNotas)
{
    // Has an output but no component, unlike danfe below, which has a component without notes. The
    // two cases give different messages.
    TVIVoNFeDANFeRL solto;
    solto.SetSaida(&saida);
    try {
        solto.ImprimirDANFE();
        FAIL();
    } catch (const EVIVoNFeException &e) {
        EXPECT_EQ(e.message(), u"Componente NF-e não associado ao DANFE."_s);
    }
    EXPECT_THROW(solto.ImprimirEVENTO(), EVIVoNFeException);
    EXPECT_THROW(solto.ImprimirINUTILIZACAO(), EVIVoNFeException);
    try {
        danfe.ImprimirDANFE();
        FAIL();
    } catch (const EVIVoNFeException &e) {
        EXPECT_EQ(e.message(), u"Nenhuma NF-e carregada para imprimir."_s);
    }
    TNFe avulsa;
    preencherNFe(avulsa, 5, 1);
    solto.ImprimirDANFE(&avulsa);
    EXPECT_EQ(saida.trabalhos.size(), 1) << "a document given needs no component";
}

TEST_F(Componente, EventosComSuasNotas)
{
    const TNFe &a = nota(1);
    const TNFe &b = nota(2);
    // Carries the key of the second note, so a lookup that simply took the first one loaded would
    // show up in the job name.
    evento(&b, u"ID1101113526031122233300018155001000000002112345678001"_s);
    evento(nullptr, u"ID1101113526031122233300018155001000009999112345678001"_s);
    danfe.ImprimirEVENTO();
    // Each event is a job of its own, while several notes share one.
    ASSERT_EQ(saida.trabalhos.size(), 2);
    const QStringList primeiro = textos(saida.trabalhos[0].doc);
    EXPECT_TRUE(primeiro.contains(u"EMITENTE"_s));
    EXPECT_TRUE(primeiro.contains(u"Pedido cancelado pelo cliente"_s));
    EXPECT_EQ(saida.trabalhos[0].opcoes.impressora.jobName, chaveDe(b));
    EXPECT_FALSE(textos(saida.trabalhos[1].doc).contains(u"EMITENTE"_s)) << "no loaded document matches";

    saida.trabalhos.clear();
    danfe.ImprimirEVENTO(&a);
    ASSERT_EQ(saida.trabalhos.size(), 2);
    EXPECT_EQ(saida.trabalhos[1].opcoes.impressora.jobName, chaveDe(a)) << "every event with the document given";

    danfe.ImprimirEVENTOPDF();
    const QString pasta = home.path() + u"/saida/"_s;
    // The file name is the event's Id without its leading "ID", followed by the suffix.
    EXPECT_EQ(danfe.ArquivoPDF(), pasta + u"1101113526031122233300018155001000000002112345678001-procEventoNFe.pdf\r\n"_s
                                      + pasta + u"1101113526031122233300018155001000009999112345678001-procEventoNFe.pdf"_s);
    EXPECT_TRUE(QFile::exists(danfe.ArquivoPDF().split(u"\r\n"_s).last()));

    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    danfe.ImprimirEVENTOPDF(&buffer, &a);
    EXPECT_TRUE(buffer.data().startsWith("%PDF-")) << "no event of that document: the first one, without document";
    // The cast gives the null pointer the stream's type, so the call goes to the form that writes
    // to a stream.
    EXPECT_THROW(danfe.ImprimirEVENTOPDF(static_cast<QIODevice *>(nullptr)), EVIVoNFeException);
}

TEST_F(Componente, InutilizacaoNomeadaPeloId)
{
    // As with events, the leading "ID" is left out of the file name checked below.
    componente.Inutilizacao.ID = u"ID35261122233300018155001000000010000000015"_s;
    componente.Inutilizacao.nNFIni = 10;
    componente.Inutilizacao.nNFFin = 15;
    danfe.ImprimirINUTILIZACAO();
    ASSERT_EQ(saida.trabalhos.size(), 1);
    // The two numbers are printed as one range, first and last included.
    EXPECT_TRUE(textos(saida.trabalhos[0].doc).contains(u"10 a 15"_s));
    danfe.ImprimirINUTILIZACAOPDF();
    EXPECT_EQ(danfe.ArquivoPDF(), home.path() + u"/saida/35261122233300018155001000000010000000015-procInutNFe.pdf"_s);
    EXPECT_TRUE(QFile::exists(danfe.ArquivoPDF()));
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    danfe.ImprimirINUTILIZACAOPDF(&buffer);
    EXPECT_TRUE(buffer.data().startsWith("%PDF-"));
}

} // namespace
