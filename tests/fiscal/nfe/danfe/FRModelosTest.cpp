// The template prints: the choice of the built-in layout by the template
// names and its messages, the PDF names, the runs over documents and
// events, and the layouts' display lists.
#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFEFR.h"
#include "tests/fiscal/nfe/danfe/DANFeFixtures.h"
#include "tests/fiscal/nfe/NFeFixtures.h"
#include "tests/support/TestEnv.h"
#include "tests/support/FusoDoProcesso.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace vx::nfe;
using namespace vx::nfe::test;
using namespace Qt::StringLiterals;

namespace {

// Shared set-up in which PDFs go to a temporary folder and printed jobs are collected in saida,
// where tests read the pages back. Only danfe gets a component here; tests of danfce attach one of
// their own first. Preview is off unless a test turns it on.
class ModelosFR : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The element type is spelled out because the two addresses have different types, from
        // which the loop could deduce no common one.
        for (TVIVoDFeDANFeReport *d : std::initializer_list<TVIVoDFeDANFeReport *>{&danfe, &danfce}) {
            d->SetRelogio(relogio);
            d->SetPathPDF(pasta.path());
            d->Sistema = u"Vendrix Loja"_s;
            d->MostraPreview = false;
        }
        danfe.SetVIVoNFe(&componente);
        danfe.SetSaida(&saida);
        danfce.SetSaida(&saida);
    }

    // The number becomes part of the access key, so notes with different numbers also get
    // different PDF names.
    TNFe &nota(int numero)
    {
        TNFe &n = componente.AdicionarNota();
        preencherNFe(n, numero, 2);
        return n;
    }

    // Adds correction letters with sequence 1 to quantos to componente, for whichever note is
    // passed. That note need not belong to the component; two tests below rely on this.
    void eventos(const TNFe &n, int quantos)
    {
        for (int i = 1; i <= quantos; ++i) {
            auto &e = componente.Eventos.New();
            e.InfEvento.tpEvento = TVIVoTipoEvento::teCCe;
            e.InfEvento.chNFe = chaveDe(n);
            e.InfEvento.nSeqEvento = i;
            // The sequence is padded to two digits at the end of the id, and the event's PDF takes
            // its name from the id without the leading ID.
            e.InfEvento.id = u"ID110110"_s + chaveDe(n) + u"%1"_s.arg(i, 2, 10, QLatin1Char('0'));
            e.InfEvento.detEvento.xCorrecao = u"Correção número %1"_s.arg(i);
            e.RetInfEvento.cStat = 135;
            // A single digit completes the 15 of a protocol number, so up to nine events keep that
            // length.
            e.RetInfEvento.nProt = u"13526000000000%1"_s.arg(i);
        }
    }

    vx::test::ScopedHome home;
    // QTemporaryDir removes the folder and the PDFs in it when the fixture is destroyed.
    QTemporaryDir pasta;
    RelogioFixo relogio;
    ComponenteDeTeste componente;
    SaidaDeTeste saida;
    TVIVoNFeDANFEFR danfe;
    TVIVoNFeDANFCEFR danfce;
};

// Turns an outcome into text, so that success and refusal fit in the same table: the message of a
// vx::Error, or <nada> when nothing was thrown. Any other exception passes through and fails the
// test.
QString mensagemDe(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const vx::Error &e) {
        return e.message();
    }
    return u"<nada>"_s;
}

TEST_F(ModelosFR, EscolhaDoModeloEMensagens)
{
    TNFe &n = nota(1);
    eventos(n, 1);
    // Without this id the disablement would be refused as not assigned before its template rows
    // could show anything, as the next test demonstrates.
    componente.Inutilizacao.ID = u"ID35261122233300018155001000000010000000020"_s;
    // This file exists on disk and Outro.FR3 below does not. That parts the two messages: an
    // existing file that is no built-in layout is reported as a FastReport template, a missing one
    // as an invalid path.
    QFile estrangeiro(pasta.filePath(u"Meu.fr3"_s));
    ASSERT_TRUE(estrangeiro.open(QIODevice::WriteOnly));
    estrangeiro.write("<?xml version=\"1.0\"?><TfrxReport/>");
    estrangeiro.close();
    const QString faltando = pasta.filePath(u"Outro.FR3"_s);

    struct Caso
    {
        const char *nome;
        TTipoModeloFR tipo;
        QString modelo;
        // The ending tells the two uses apart. Messages close with a full stop, even the one that
        // ends by listing DANFePaisagem.fr3, so only a layout name ends in .fr3 itself.
        QString esperado; // the built-in layout's file, or the message
    };
    // A built-in layout is found by its bare name, whatever the folder, the letter case or a
    // missing extension: /opt/loja/danfenfce5_00.FR3 gives DANFeNFCe5_00.fr3 though no such folder
    // is created here. The name must also suit the kind of print, so the event layout is refused
    // for a DANFE.
    const QList<Caso> casos{
        {"vazio", TTipoModeloFR::DANFE, u""_s, u"Caminho do arquivo de impressão do DANFE não assinalado."_s},
        {"brancos", TTipoModeloFR::DANFE, u"   "_s, u"Caminho do arquivo de impressão do DANFE não assinalado."_s},
        {"fr3 desconhecido", TTipoModeloFR::DANFE, faltando,
         u"Caminho do arquivo de impressão do DANFE \"%1\" inválido."_s.arg(faltando)},
        {"embutido em qualquer caixa e pasta", TTipoModeloFR::DANFE, u"/opt/loja/danfenfce5_00.FR3"_s,
         u"DANFeNFCe5_00.fr3"_s},
        {"embutido sem pasta", TTipoModeloFR::DANFE, u"DANFE.fr3"_s, u"DANFe.fr3"_s},
        {"nome de modelo", TTipoModeloFR::DANFE, u"danfepaisagem"_s, u"DANFePaisagem.fr3"_s},
        {"texto que não é modelo", TTipoModeloFR::DANFE, u"<TfrxReport/>"_s,
         u"Caminho do arquivo de impressão do DANFE \"<TfrxReport/>\" inválido."_s},
        {"arquivo fr3 estrangeiro", TTipoModeloFR::DANFE, pasta.filePath(u"Meu.fr3"_s),
         u"O arquivo \"%1\" é um modelo do FastReport, que este programa não lê. Modelos disponíveis: "
         u"DANFeNFCe5_00.fr3, DANFeNFCe.fr3, DANFe.fr3, DANFePaisagem.fr3."_s.arg(pasta.filePath(u"Meu.fr3"_s))},
        {"modelo de outro tipo", TTipoModeloFR::DANFE, u"DANFeEvento.fr3"_s,
         u"Caminho do arquivo de impressão do DANFE \"DANFeEvento.fr3\" inválido."_s},
        {"evento vazio", TTipoModeloFR::Evento, u""_s, u"Caminho do arquivo de impressão do EVENTO não assinalado."_s},
        {"evento desconhecido", TTipoModeloFR::Evento, faltando,
         u"Caminho do arquivo de impressão do EVENTO \"%1\" inválido."_s.arg(faltando)},
        {"evento embutido", TTipoModeloFR::Evento, u"danfeevento.fr3"_s, u"DANFeEvento.fr3"_s},
        {"inutilização vazia", TTipoModeloFR::Inutilizacao, u""_s,
         u"Caminho do arquivo de impressão de INUTILIZAÇÃO não assinalado."_s},
        {"inutilização desconhecida", TTipoModeloFR::Inutilizacao, faltando,
         u"Caminho do arquivo de impressão de INUTILIZAÇÃO \"%1\" inválido."_s.arg(faltando)},
        {"inutilização embutida", TTipoModeloFR::Inutilizacao, u"DANFeInutilizacao"_s, u"DANFeInutilizacao.fr3"_s},
    };
    // One module serves all rows, so each row also shows that the template just set replaces the
    // one of the row before.
    TVIVoNFeFRClass &dm = danfe.DataModule();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString msg = mensagemDe([&] {
            // Each kind has its own template property and its own prepare call, and the property
            // is set first. The disablement call takes no note, since its data stand on the
            // component.
            switch (c.tipo) {
            case TTipoModeloFR::DANFE: danfe.SetFastFile(c.modelo); dm.PrepareReport(&n); break;
            case TTipoModeloFR::Evento: danfe.SetFastFileEvento(c.modelo); dm.PrepareReportEvento(&n); break;
            case TTipoModeloFR::Inutilizacao:
                danfe.SetFastFileInutilizacao(c.modelo);
                dm.PrepareReportInutilizacao();
                break;
            }
        });
        if (c.esperado.endsWith(u".fr3"_s)) {
            EXPECT_EQ(msg, u"<nada>"_s);
            // Has to stop the test when null, because the next line dereferences it.
            ASSERT_NE(dm.ModeloCarregado(), nullptr);
            EXPECT_EQ(dm.ModeloCarregado()->Arquivo, c.esperado);
            // At least one page shows that the layout was run over the data and not merely found.
            EXPECT_GT(dm.Preparado().pageCount(), 0);
        } else {
            EXPECT_EQ(msg, c.esperado);
        }
    }
}

TEST_F(ModelosFR, ComponenteListaDeEventosEInutilizacaoAusentes)
{
    TNFe &n = nota(2);
    // All three templates are valid names, so the messages that follow can come only from the
    // missing data.
    danfe.SetFastFile(u"DANFe.fr3"_s);
    danfe.SetFastFileEvento(u"DANFeEvento.fr3"_s);
    danfe.SetFastFileInutilizacao(u"DANFeInutilizacao.fr3"_s);
    EXPECT_EQ(mensagemDe([&] { danfe.ImprimirEVENTO(&n); }), u"Evento não foi assinalado."_s);
    EXPECT_EQ(mensagemDe([&] { danfe.ImprimirINUTILIZACAO(); }), u"INUTILIZAÇÃO não foi assinalada."_s);
    // This print never gets a component. Printing and PDF export must both stop with the same
    // message, whatever the kind of document.
    TVIVoNFeDANFEFR solto;
    solto.SetFastFile(u"DANFe.fr3"_s);
    solto.SetFastFileEvento(u"DANFeEvento.fr3"_s);
    solto.SetFastFileInutilizacao(u"DANFeInutilizacao.fr3"_s);
    const QString sem = u"Propriedade VIVoNFe não assinalada."_s;
    EXPECT_EQ(mensagemDe([&] { solto.ImprimirDANFE(); }), sem);
    EXPECT_EQ(mensagemDe([&] { solto.ImprimirDANFEPDF(); }), sem);
    EXPECT_EQ(mensagemDe([&] { solto.ImprimirEVENTO(); }), sem);
    EXPECT_EQ(mensagemDe([&] { solto.ImprimirINUTILIZACAOPDF(); }), sem);
    // A document given prints without the component.
    EXPECT_EQ(mensagemDe([&] { solto.ImprimirDANFEPDF(&n); }), u"<nada>"_s);
    // No PDF folder was set on this print, so the file is looked for where ArquivoPDF says it
    // went.
    EXPECT_TRUE(QFile::exists(solto.ArquivoPDF()));
    // A blank template gives no prepared report and no error.
    danfe.SetFastFile({});
    // PreparedReport answers null for the blank name, where PrepareReport in the table above
    // raises the message that no path is assigned.
    EXPECT_EQ(danfe.PreparedReport(), nullptr);
    EXPECT_TRUE(saida.trabalhos.isEmpty());
}

TEST_F(ModelosFR, NomesDosPDFs)
{
    TNFe &n = nota(77);
    danfe.SetFastFile(u"DANFe.fr3"_s);
    const QString base = pasta.path() + u'/';
    struct Caso
    {
        const char *nome;
        QString documento;
        QString arquivo;
    };
    const QString outraPasta = pasta.filePath(u"novas/pastas/danfe.PDF"_s);
    // An empty name becomes the access key plus -nfe.pdf. Other names are trimmed, get .pdf if
    // they lack it and fall into the PDF folder if they carry none. A name with its own folder is
    // used as given: its upper-case .PDF counts as the extension, and the folders novas/pastas,
    // which do not exist yet, are created.
    const QList<Caso> casos{
        {"sem nome", u""_s, base + chaveDe(n) + u"-nfe.pdf"_s},
        {"nome sem pasta nem extensao", u"  minha-nota  "_s, base + u"minha-nota.pdf"_s},
        {"nome com extensao", u"nota.pdf"_s, base + u"nota.pdf"_s},
        {"pasta e extensao", outraPasta, outraPasta},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        danfe.SetNomeDocumento(c.documento);
        danfe.ImprimirDANFEPDF(&n);
        // Both sides are cleaned, so doubled separators or the like make no difference to the
        // comparison.
        EXPECT_EQ(QDir::cleanPath(danfe.ArquivoPDF()), QDir::cleanPath(c.arquivo));
        QFile f(c.arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The first five bytes are the PDF signature, so an empty or half-started file does not
        // pass.
        EXPECT_TRUE(f.read(5) == "%PDF-");
    }
    // A stream export leaves the file name alone and the next file export writes its file.
    danfe.SetNomeDocumento({});
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Still the name from the last row of the table; the export to the buffer must not touch it.
    const QString antes = danfe.ArquivoPDF();
    danfe.ImprimirDANFEPDF(&buffer, &n);
    EXPECT_TRUE(buffer.data().startsWith("%PDF-"));
    EXPECT_EQ(danfe.ArquivoPDF(), antes);
    // The first row of the table already wrote this very file. Unless it is removed, the check at
    // the end would pass without a new export.
    QFile::remove(base + chaveDe(n) + u"-nfe.pdf"_s);
    danfe.ImprimirDANFEPDF(&n);
    EXPECT_TRUE(QFile::exists(base + chaveDe(n) + u"-nfe.pdf"_s));
}

TEST_F(ModelosFR, UmPDFPorDocumentoEUmTrabalhoComTodos)
{
    for (int i = 1; i <= 3; ++i)
        nota(100 + i);
    danfe.SetFastFile(u"DANFe.fr3"_s);
    // Called without a note, the export goes through all notes of the component and writes a file
    // for each; ArquivoPDF is left at the last one.
    danfe.ImprimirDANFEPDF();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(QFile::exists(pasta.filePath(chaveDe(componente.Nota(i)) + u"-nfe.pdf"_s))) << i;
    EXPECT_EQ(danfe.ArquivoPDF(), QDir(pasta.path()).filePath(chaveDe(componente.Nota(2)) + u"-nfe.pdf"_s));

    // With the index at zero and no note passed, the run covers the whole component. All three
    // notes must then arrive as one job, not three.
    danfe.FIndexImpressaoIndividual = 0;
    danfe.DataModule().ImprimirDANFEResumido(nullptr);
    ASSERT_EQ(saida.trabalhos.size(), 1);
    const vx::report::Document &doc = saida.trabalhos[0].doc;
    QStringList numeros;
    for (const vx::report::DisplayPage &p : doc.pages)
        numeros << textoDe(p, u"NumeroNF"_s);
    // Checks the order as well as the count: the pages follow the order in which the notes were
    // added. Number 101 is padded to nine digits and grouped in threes.
    EXPECT_EQ(numeros, (QStringList{u"Nº 000.000.101"_s, u"Nº 000.000.102"_s, u"Nº 000.000.103"_s}));
}

TEST_F(ModelosFR, EventosUmaVezCadaNumSoTrabalhoEUmPDFPorEvento)
{
    TNFe &n = nota(55);
    eventos(n, 3);
    danfe.SetFastFileEvento(u"DANFeEvento.fr3"_s);
    danfe.ImprimirEVENTO();
    ASSERT_EQ(saida.trabalhos.size(), 1);
    const vx::report::Document &doc = saida.trabalhos[0].doc;
    // Must hold before pages are indexed. Three pages for three events also shows that none was
    // printed twice.
    ASSERT_EQ(doc.pageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(textoDe(doc.pages[i], u"CorrecaoTexto"_s), u"Correção número %1"_s.arg(i + 1));
        EXPECT_EQ(textoDe(doc.pages[i], u"Protocolo"_s), u"13526000000000%1"_s.arg(i + 1));
        // The event's document is loaded: PossuiNFe shows issuer and recipient.
        EXPECT_EQ(textoDe(doc.pages[i], u"EmitenteNome"_s), n.Emit.xNome);
    }

    danfe.ImprimirEVENTOPDF();
    for (int i = 0; i < 3; ++i) {
        // For the first event the name is 110110, the key, 01 and then -procEventoNFe.pdf.
        const QString arquivo = pasta.filePath(u"110110"_s + chaveDe(n) + u"%1-procEventoNFe.pdf"_s.arg(i + 1, 2, 10, QLatin1Char('0')));
        EXPECT_TRUE(QFile::exists(arquivo)) << arquivo.toStdString();
    }
    EXPECT_TRUE(danfe.ArquivoPDF().endsWith(u"03-procEventoNFe.pdf"_s));
    // The export picks events one at a time through this index. It has to be back at zero
    // afterwards, or a later print would be limited to a single event.
    EXPECT_EQ(danfe.FIndexImpressaoEventosIndividual, 0);
}

TEST_F(ModelosFR, EventoSemSuaNotaNaoMostraEmitente)
{
    // This note is never added to the component, so the event's key matches none of the loaded
    // notes. The unrelated note 1 added below must not be taken for it.
    TNFe outra;
    preencherNFe(outra, 999, 1);
    eventos(outra, 1);
    nota(1);
    danfe.SetFastFileEvento(u"DANFeEvento.fr3"_s);
    danfe.ImprimirEVENTO();
    ASSERT_EQ(saida.trabalhos.size(), 1);
    EXPECT_TRUE(danfe.DataModule().PossuiNFe.isNull());
    // The control is absent from the page, not merely blank.
    EXPECT_EQ(controle(saida.trabalhos[0].doc.pages[0], u"EmitenteNome"_s), nullptr);
    // The key comes from the event, so it prints even without the note.
    EXPECT_EQ(textoDe(saida.trabalhos[0].doc.pages[0], u"ChaveAcesso"_s),
              vx::dfe::FormatarChaveAcesso(chaveDe(outra)));
}

TEST_F(ModelosFR, DANFCeDeTodasAsNotasNumPDFESemItens)
{
    ComponenteDeTeste caixa;
    caixa.QRCode = qrCodeDeTeste(2);
    danfce.SetVIVoNFe(&caixa);
    for (int i = 1; i <= 2; ++i)
        preencherNFCe(caixa.AdicionarNota(), 300 + i, 2);
    danfce.SetFastFile(u"DANFeNFCe.fr3"_s);
    danfce.ImprimirDANFEPDF();
    // Unlike the full-page DANFE, the consumer print puts all notes into one file, named after the
    // key of the last.
    EXPECT_EQ(danfce.ArquivoPDF(), QDir(pasta.path()).filePath(chaveDe(caixa.Nota(1)) + u"-nfe.pdf"_s));
    EXPECT_EQ(danfce.DataModule().Preparado().pageCount(), 2);

    danfce.ImprimeItens = false;
    danfce.ImprimirDANFE(&caixa.Nota(0));
    // The single job is that of ImprimirDANFE; the PDF export before it sent nothing to the
    // output.
    ASSERT_EQ(saida.trabalhos.size(), 1);
    const vx::report::DisplayPage &p = saida.trabalhos[0].doc.pages[0];
    // Only the item band goes away; the totals must still be printed.
    EXPECT_TRUE(textosDaBanda(p, u"Itens"_s).isEmpty());
    EXPECT_FALSE(textosDaBanda(p, u"Totais"_s).isEmpty());
    qsizetype modulos = 0;
    // The QR code is drawn as bars, a list of rectangles, so counting them tells a real symbol
    // from an empty control.
    for (const vx::report::DisplayItem &it : p.items)
        if (it.control == u"ImgQrCodeNFCe" && it.kind == vx::report::DisplayItem::Kind::Bars)
            modulos += it.bars.size();
    EXPECT_GT(modulos, 100) << "the QR code is drawn";
    EXPECT_EQ(textoDe(p, u"ChaveAcesso"_s), vx::dfe::FormatarChaveAcesso(chaveDe(caixa.Nota(0))));
}

TEST_F(ModelosFR, DANFCeComItensEmUmaLinhaEQRCodeAoLado)
{
    ComponenteDeTeste caixa;
    caixa.QRCode = qrCodeDeTeste(2);
    danfce.SetVIVoNFe(&caixa);
    TNFe &n = caixa.AdicionarNota();
    preencherNFCe(n, 808, 2);
    danfce.SetFastFile(u"DANFeNFCe.fr3"_s);
    for (bool lateral : {false, true}) {
        SCOPED_TRACE(lateral ? "lateral" : "em coluna");
        // Both options change together, so each pass checks two things: the item on one line and
        // the place of the QR code.
        danfce.ImprimeQRCodeLateral = lateral;
        danfce.SetImprimeEmUmaLinha(lateral);
        danfce.ImprimirDANFE(&n);
        // Each pass adds a job, so the page wanted is in the last one.
        const vx::report::DisplayPage &p = saida.trabalhos.last().doc.pages[0];
        // Runs of blanks and line breaks are reduced to one blank, so wrapping within the control
        // does not affect the search.
        const QString item = textoDe(p, u"ItemDescricao"_s).simplified();
        EXPECT_EQ(item.contains(u"2,00 UN X 4,15"_s), lateral) << item.toStdString();
        const vx::report::DisplayItem *qr = nullptr;
        for (const vx::report::DisplayItem &it : p.items)
            if (it.control == u"ImgQrCodeNFCe" && it.kind == vx::report::DisplayItem::Kind::Bars)
                qr = &it;
        ASSERT_NE(qr, nullptr);
        const vx::report::DisplayItem *numero = controle(p, u"NumeroNFCe"_s);
        ASSERT_NE(numero, nullptr);
        // The extent actually drawn: the union of all the bars, not the control's rectangle, which
        // may be larger than the symbol. Uniting with the null starting rectangle gives the first
        // bar itself.
        const QRectF modulos = [&] {
            QRectF r;
            for (const QRectF &b : qr->bars)
                r = r.united(b);
            return r;
        }();
        // Beside means starting to the right of the symbol and above its lower edge. The control
        // also changes band, to the one that holds the QR code.
        if (lateral) {
            EXPECT_GT(numero->rect.left(), modulos.right()) << "the texts stand beside the QR code";
            EXPECT_LT(numero->rect.top(), modulos.bottom());
            EXPECT_EQ(numero->band, u"QRCode"_s);
        } else {
            EXPECT_LT(numero->rect.bottom(), modulos.top()) << "the QR code comes after the texts";
        }
    }
}

TEST_F(ModelosFR, DANFCeImprimeAEmissaoEAAutorizacaoComoODocumentoDiz)
{
    // The terminal runs in another zone than the document's offset: the
    // moments print as dhEmi and dhRecbto state them, never in the terminal's.
    const vx::test::FusoDoProcesso fuso("Asia/Tokyo");
    ComponenteDeTeste caixa;
    caixa.QRCode = qrCodeDeTeste(2);
    danfce.SetVIVoNFe(&caixa);
    TNFe &n = caixa.AdicionarNota();
    preencherNFCe(n, 810, 2);
    // At offset -05:00 this is 15:30:15 UTC, which in Tokyo is already 00:30:15 on the 20th. A
    // conversion to the terminal's zone would therefore show in the date as well as in the hour.
    n.Ide.dEmi = QDateTime(QDate(2026, 12, 19), QTime(10, 30, 15), Qt::OffsetFromUTC, -5 * 3600);
    n.procNFe.nProt = u"135260000000810"_s;
    // Two seconds after the emission, so the two printed moments cannot be mistaken for each
    // other.
    n.procNFe.dhRecbto = QDateTime(QDate(2026, 12, 19), QTime(10, 30, 17), Qt::OffsetFromUTC, -5 * 3600);
    danfce.SetFastFile(u"DANFeNFCe.fr3"_s);
    danfce.ImprimirDANFE(&n);
    const vx::report::DisplayPage &p = saida.trabalhos.last().doc.pages[0];
    const QString numero = textoDe(p, u"NumeroNFCe"_s);
    EXPECT_TRUE(numero.contains(u"19/12/2026 10:30:15"_s)) << numero.toStdString();
    const QString protocolo = textoDe(p, u"Memo25"_s);
    EXPECT_TRUE(protocolo.contains(u"19/12/2026 10:30:17"_s)) << protocolo.toStdString();
}

TEST_F(ModelosFR, DANFCeDeUmaNotaAindaNaoLidaImprimeAHoraDoEstado)
{
    // The document just made, its emission the clock's instant in this
    // machine's local time: the DANFCe prints it as the shop's state tells
    // it (Manaus, -04:00), never in the terminal's zone.
    const vx::test::FusoDoProcesso fuso("Asia/Tokyo");
    ComponenteDeTeste caixa;
    caixa.QRCode = qrCodeDeTeste(2);
    danfce.SetVIVoNFe(&caixa);
    TNFe &n = caixa.AdicionarNota();
    preencherNFCe(n, 811, 2);
    // Code 13 is Amazonas. The state decides the hour here, because the emission below carries no
    // offset of its own.
    n.Ide.cUF = 13;
    // 14:30:15 UTC is 23:30:15 in Tokyo, which is what this value holds as local time, and
    // 10:30:15 in Manaus, which must be printed. The conversion uses the zone in force, so it has
    // to come after the zone was set.
    n.Ide.dEmi = QDateTime(QDate(2026, 12, 19), QTime(14, 30, 15), Qt::UTC).toLocalTime();
    danfce.SetFastFile(u"DANFeNFCe.fr3"_s);
    danfce.ImprimirDANFE(&n);
    const QString numero = textoDe(saida.trabalhos.last().doc.pages[0], u"NumeroNFCe"_s);
    EXPECT_TRUE(numero.contains(u"19/12/2026 10:30:15"_s)) << numero.toStdString();
}

TEST_F(ModelosFR, OPDFDaVisualizacaoDoDANFCeTemANomeDaHoraDaLoja)
{
    // A machine running in UTC for a São Paulo shop: the PDF the preview
    // proposes is named after the shop's clock, as the DANFCe tells the note.
    const vx::test::FusoDoProcesso fuso("UTC");
    ComponenteDeTeste caixa;
    caixa.QRCode = qrCodeDeTeste(2);
    danfce.SetVIVoNFe(&caixa);
    danfce.MostraPreview = true;
    TNFe &n = caixa.AdicionarNota();
    preencherNFCe(n, 812, 2);
    // A premise of the test: the expected file name holds only for a note of São Paulo, code 35.
    ASSERT_EQ(n.Ide.cUF, 35);
    danfce.SetFastFile(u"DANFeNFCe.fr3"_s);
    danfce.ImprimirDANFE(&n);
    ASSERT_FALSE(saida.trabalhos.isEmpty());
    EXPECT_TRUE(saida.trabalhos.last().visualizado);
    // The clock stands at 09:15 of this machine (UTC): 06:15 in São Paulo.
    EXPECT_EQ(QFileInfo(saida.trabalhos.last().opcoes.nomePDF).fileName(), u"DANFCe 2026-03-17 061500.pdf"_s);
}

// An event printed without its note and a disablement have no note to take
// the state from: their preview's PDF is named after the clock of the
// event's authority or of the disabled numbers' state, on a machine in UTC.
TEST_F(ModelosFR, OPDFDaVisualizacaoDoEventoEDaInutilizacaoTemANomeDaHoraDoEstado)
{
    // Held in a named object so that it lasts for the whole test; the hours expected below are
    // counted from UTC.
    const vx::test::FusoDoProcesso fuso("UTC");
    danfe.MostraPreview = true;
    // Kept out of the component, so the state has to be found without a loaded note.
    TNFe outra;
    preencherNFe(outra, 999, 1);
    ASSERT_EQ(outra.Ide.cUF, 35);
    eventos(outra, 1);
    // The id begins with the same state code that cUF states, 13 for Amazonas.
    componente.Inutilizacao.ID = u"ID13261122233300018155001000000010000000020"_s;
    componente.Inutilizacao.cUF = 13;
    danfe.SetFastFileEvento(u"DANFeEvento.fr3"_s);
    danfe.SetFastFileInutilizacao(u"DANFeInutilizacao.fr3"_s);
    struct Caso
    {
        const char *nome;
        std::function<void()> imprimir;
        QString hora; // the clock stands at 09:15 of this machine (UTC)
    };
    // From 09:15 UTC, São Paulo at -03:00 gives 061500 and Amazonas at -04:00 gives 051500.
    const QList<Caso> casos{
        {"correction letter of a São Paulo note not loaded", [&] { danfe.ImprimirEVENTO(); }, u"061500"_s},
        {"disablement in Amazonas", [&] { danfe.ImprimirINUTILIZACAO(); }, u"051500"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Emptied for each case, so that exactly one job belongs to the call just made.
        saida.trabalhos.clear();
        c.imprimir();
        ASSERT_EQ(saida.trabalhos.size(), 1);
        EXPECT_TRUE(saida.trabalhos.last().visualizado);
        const QString nome = QFileInfo(saida.trabalhos.last().opcoes.nomePDF).fileName();
        // Only the end of the name is checked; the title before the date is left open.
        EXPECT_TRUE(nome.endsWith(u" 2026-03-17 "_s + c.hora + u".pdf"_s)) << nome.toStdString();
    }
}

TEST_F(ModelosFR, PaisagemMaisLargaEDuplicatasTodas)
{
    TNFe &n = nota(9);
    // Twenty instalments, D01 to D20, are many for the invoice block of one page, and none of them
    // may be dropped.
    for (int i = 1; i <= 20; ++i) {
        TDupCollectionItem &d = n.Cobr.Dup.Add();
        d.nDup = u"D%1"_s.arg(i, 2, 10, QLatin1Char('0'));
        d.dVenc = QDateTime(QDate(2026, 4, 1).addDays(i), QTime());
        d.vDup = R("1.00");
    }
    // Filled in the order of the loop: index 0 holds the upright layout, index 1 the landscape
    // one.
    double larguras[2] = {0, 0};
    int i = 0;
    for (const char *modelo : {"DANFe.fr3", "DANFePaisagem.fr3"}) {
        danfe.SetFastFile(QString::fromLatin1(modelo));
        ASSERT_TRUE(danfe.DataModule().PrepareReport(&n));
        const vx::report::Document &doc = danfe.DataModule().Preparado();
        const vx::report::DisplayPage &p = doc.pages[0];
        larguras[i++] = p.sizeMm.width();
        // Texts are gathered from the whole document, so instalments that run on to a later page
        // count too. The full qualification is needed because the variable of the same name
        // already hides the function here.
        const QStringList textos = vx::nfe::test::textos(doc);
        for (int k = 1; k <= 20; ++k)
            EXPECT_TRUE(textos.contains(u"D%1"_s.arg(k, 2, 10, QLatin1Char('0')))) << modelo << " " << k;
        EXPECT_TRUE(textos.contains(vx::dfe::FormatarChaveAcesso(chaveDe(n)))) << modelo;
    }
    // The width of A4 upright is 210 mm and on its side 297 mm; half a millimetre is left for
    // rounding.
    EXPECT_NEAR(larguras[0], 210, 0.5);
    EXPECT_NEAR(larguras[1], 297, 0.5);
}

} // namespace
