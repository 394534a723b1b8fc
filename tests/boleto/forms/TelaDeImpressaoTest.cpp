// The boleto's screens: the preview the printing components open, the
// spooler they print on (the private CUPS queue of scripts/test, whose
// device is a printer stand-in on 127.0.0.1) and the printer dialog.
#include "boleto/engine/print/BoletoFCFR.h"
#include "boleto/engine/print/BoletoFCFortes.h"
#include "boleto/forms/TelaDeImpressaoPadrao.h"
#include "core/report/widgets/ReportPreview.h"
#include "core/util/Error.h"
#include "tests/boleto/BoletoDeTeste.h"
#include "tests/core/report/ReportTestSupport.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/PrinterStandIn.h"
#include "tests/support/TestEnv.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

using namespace vx::boleto;
using namespace Qt::StringLiterals;

namespace {

// The screen as the program installs it, or one on a system without printers.
class TelaSemImpressoras final : public TelaDeImpressaoPadrao
{
protected:
    QStringList ImpressorasInstaladas() const override { return {}; }
    QString ImpressoraPadrao() const override { return {}; }
};

class TelaDeImpressaoTest : public vx::test::GuiTest
{
protected:
    void SetUp() override
    {
        m_antes = telaDeImpressao();
        TelaDeImpressaoPadrao::Instalar();
    }
    void TearDown() override { instalarTelaDeImpressao(m_antes); }

    // The text pdftotext reads from PDF bytes.
    QString textoDoPdf(const QByteArray &pdf)
    {
        const QString arquivo = m_tmp.filePath(u"lido-%1.pdf"_s.arg(++m_lidos));
        vx::test::writeFile(arquivo, pdf);
        bool ok = false;
        const QString texto = vx::test::runTool(u"pdftotext"_s, {u"-layout"_s, arquivo, u"-"_s}, &ok);
        EXPECT_TRUE(ok) << "pdftotext não leu o PDF";
        return texto;
    }

    QTemporaryDir m_tmp;

private:
    TelaDeImpressao *m_antes = nullptr;
    int m_lidos = 0;
};

// What the preview showed when it opened.
struct Visto
{
    QString classe, titulo;
    int paginas = -1;
};

std::function<void(QWidget *)> verEFechar(Visto &visto)
{
    return [&visto](QWidget *w) {
        visto.classe = QString::fromLatin1(w->metaObject()->className());
        if (auto *p = qobject_cast<vx::report::ReportPreview *>(w)) {
            visto.titulo = p->windowTitle();
            visto.paginas = p->pageCount();
        }
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
        else
            w->close();
    };
}

TEST_F(TelaDeImpressaoTest, aVisualizacaoMostraAsPaginasDeCadaComponente)
{
    const struct
    {
        const char *regra;
        bool modelo; // the template component, else the banded one
        BolLayOut layout;
        int titulos, paginas;
        QString tituloPreview, janela;
    } casos[] = {
        {"página inteira: uma por título", false, BolLayOut::lPadrao, 3, 3, {}, {}},
        {"carnê: três por página", false, BolLayOut::lCarne, 7, 3, u"Carnê do cliente"_s, u"Carnê do cliente"_s},
        {"recibo no topo: dois por página", false, BolLayOut::lReciboTopo, 3, 2, {}, {}},
        {"modelo BoletoPIX.fr3", true, BolLayOut::lPadrao, 2, 2, u"Boletos PIX"_s, u"Boletos PIX"_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        auto run = vx::test::runDoCasoDeImpressao(u"padrao-bradesco"_s, c.titulos);
        Visto visto;
        modals().expect(verEFechar(visto));
        if (c.modelo) {
            BoletoFCFR fr;
            fr.setVIVoBoleto(run.boleto.get());
            fr.FastReportFile = u"BoletoPIX.fr3"_s;
            fr.TituloPreview = c.tituloPreview;
            EXPECT_NO_THROW(fr.Imprimir());
        } else {
            BoletoFCFortes fc;
            fc.setVIVoBoleto(run.boleto.get());
            fc.LayOut = c.layout;
            fc.TituloPreview = c.tituloPreview;
            EXPECT_NO_THROW(fc.Imprimir());
            if (c.janela.isEmpty()) {
                EXPECT_EQ(visto.titulo, fc.TituloRelatorio());
            }
        }
        EXPECT_EQ(visto.classe, u"vx::report::ReportPreview"_s);
        EXPECT_EQ(visto.paginas, c.paginas);
        if (!c.janela.isEmpty()) {
            EXPECT_EQ(visto.titulo, c.janela);
        }
    }
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

// The PDF saved from the preview is the boleto, under the run's password
// when the template component has one.
TEST_F(TelaDeImpressaoTest, oPdfSalvoNaVisualizacaoLevaASenhaDoComponente)
{
    const struct
    {
        const char *regra;
        QString senha;
    } casos[] = {{"sem senha", {}}, {"com senha", u"s3gredo"_s}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        auto run = vx::test::runDoCasoDeImpressao(u"padrao-bradesco"_s, 2);
        const QString arquivo = m_tmp.filePath(u"%1.pdf"_s.arg(c.senha.isEmpty() ? u"aberto"_s : u"fechado"_s));
        modals().expect([&](QWidget *w) {
            auto *p = qobject_cast<vx::report::ReportPreview *>(w);
            ASSERT_NE(p, nullptr) << w->metaObject()->className();
            p->savePdfTo(arquivo);
            p->reject();
        });
        BoletoFCFR fr;
        fr.setVIVoBoleto(run.boleto.get());
        fr.FastReportFile = u"BoletoPIX.fr3"_s;
        fr.PdfSenha = c.senha;
        EXPECT_NO_THROW(fr.Imprimir());
        ASSERT_TRUE(QFile::exists(arquivo));
        bool ok = false;
        QString lido = arquivo;
        if (!c.senha.isEmpty()) {
            vx::test::runTool(u"qpdf"_s, {u"--check"_s, arquivo}, &ok);
            EXPECT_FALSE(ok) << "o PDF abriu sem a senha";
            lido = m_tmp.filePath(u"decifrado.pdf"_s);
            vx::test::runTool(u"qpdf"_s, {u"--password="_s + c.senha, u"--decrypt"_s, arquivo, lido}, &ok);
            EXPECT_TRUE(ok) << "o PDF não abriu com a senha";
        }
        vx::test::writeArtifact(u"boleto"_s, u"print/visualizacao-"_s + QFileInfo(arquivo).fileName(),
                                vx::test::readFile(arquivo));
        const QString texto = textoDoPdf(vx::test::readFile(lido));
        EXPECT_EQ(texto.count(u'\f'), 2);
        EXPECT_TRUE(texto.contains(run.boleto->titulo(0).sacado.NomeSacado)) << texto.left(400).toStdString();
    }
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

TEST_F(TelaDeImpressaoTest, semImpressoraImprimirMostraAVisualizacao)
{
    TelaSemImpressoras semImpressoras;
    instalarTelaDeImpressao(&semImpressoras);
    auto run = vx::test::runDoCasoDeImpressao(u"padrao-bradesco"_s, 2);
    BoletoFCFortes fc;
    fc.setVIVoBoleto(run.boleto.get());
    fc.MostrarPreview = false;
    fc.MostrarSetup = false;
    fc.setNomeArquivo(m_tmp.filePath(u"lote.txt"_s));
    Visto visto;
    const QString salvo = m_tmp.filePath(u"salvo-sem-impressora.pdf"_s);
    modals().expect([&](QWidget *w) {
        auto *p = qobject_cast<vx::report::ReportPreview *>(w);
        ASSERT_NE(p, nullptr) << w->metaObject()->className();
        // Its print button says why nothing prints; its PDF is the way out.
        dialogs().answer(u"OK"_s);
        p->printDocument();
        dialogs().chooseFile(salvo);
        p->saveAsPdf();
        verEFechar(visto)(w);
    });
    EXPECT_NO_THROW(fc.Imprimir());
    EXPECT_EQ(visto.paginas, 2);
    EXPECT_TRUE(visto.titulo.contains(u"nenhuma impressora instalada"_s)) << visto.titulo.toStdString();
    EXPECT_EQ(dialogs().texts(), QStringList{u"Nenhuma impressora instalada: salve o boleto em PDF."_s});
    const QByteArray pdf = vx::test::readFile(salvo);
    vx::test::writeArtifact(u"boleto"_s, u"print/visualizacao-sem-impressora.pdf"_s, pdf);
    EXPECT_EQ(textoDoPdf(pdf).count(u'\f'), 2);
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

// Unattended (a worker thread): no window ever opens; without a printer the
// run fails with the reason instead of waiting for a user who is not there.
TEST_F(TelaDeImpressaoTest, numaThreadNenhumaJanelaAbre)
{
    TelaSemImpressoras semImpressoras;
    instalarTelaDeImpressao(&semImpressoras);
    auto run = vx::test::runDoCasoDeImpressao(u"padrao-bradesco"_s, 1);
    const vx::report::Document doc = [&] {
        BoletoFCFortes fc;
        fc.setVIVoBoleto(run.boleto.get());
        return fc.Preparar();
    }();
    const struct
    {
        const char *regra;
        std::function<void()> trabalho;
    } casos[] = {
        {"impressão com diálogo", [&] { semImpressoras.imprimir(doc, {{}, true, true, false}); }},
        {"visualização", [&] { semImpressoras.visualizar(doc, u"Boleto"_s, {}, {}); }},
    };
    for (const auto &c : casos) {
        QString erro;
        std::unique_ptr<QThread> t(QThread::create([&] { erro = vx::test::MensagemDoErro(c.trabalho); }));
        t->start();
        // The limit only guards a hang: the work fails at once.
        ASSERT_TRUE(waitUntil([&] { return t->isFinished(); }, 60000)) << c.regra << ": the work did not end";
        EXPECT_FALSE(erro.isEmpty()) << c.regra;
        EXPECT_TRUE(erro.contains(u"PDF"_s)) << c.regra << ": " << erro.toStdString();
    }
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

// The template component in unattended mode, on a worker thread as it is
// meant to run (or called from the screen's thread all the same): the PDF is
// written, and a print with every switch on opens no window (without a
// printer it fails with the reason).
TEST_F(TelaDeImpressaoTest, modeloDesacompanhadoNumaThread)
{
    TelaSemImpressoras semImpressoras;
    instalarTelaDeImpressao(&semImpressoras);
    const QString arquivo = m_tmp.filePath(u"desacompanhado.pdf"_s);
    const struct
    {
        const char *regra;
        bool pdf, naThread;
        QString erro;
    } casos[] = {
        {"PDF", true, true, {}},
        {"impressão com visualização e diálogo pedidos", false, true,
         u"Nenhuma impressora instalada: salve o boleto em PDF."_s},
        {"a mesma impressão chamada da tela", false, false, u"Nenhuma impressora instalada: salve o boleto em PDF."_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        auto run = vx::test::runDoCasoDeImpressao(u"padrao-bradesco"_s, 2);
        BoletoFCFR fr;
        fr.setVIVoBoleto(run.boleto.get());
        fr.FastReportFile = u"BoletoPIX.fr3"_s;
        fr.ModoThread = true;
        fr.MostrarPreview = fr.MostrarSetup = fr.MostrarProgresso = true;
        fr.CalcularNomeArquivoPDFIndividual = false;
        fr.setNomeArquivo(arquivo);
        QString erro;
        auto trabalho = [&] {
            erro = vx::test::MensagemDoErro([&] {
                if (c.pdf)
                    fr.GerarPDF();
                else
                    fr.Imprimir();
            });
        };
        if (c.naThread) {
            std::unique_ptr<QThread> t(QThread::create(trabalho));
            t->start();
            ASSERT_TRUE(waitUntil([&] { return t->isFinished(); }, 60000)) << "the print on a thread did not end";
        } else {
            trabalho();
        }
        EXPECT_EQ(erro, c.erro);
        if (c.pdf) {
            EXPECT_EQ(textoDoPdf(vx::test::readFile(arquivo)).count(u'\f'), 2);
        }
    }
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

// ------------------------------------------------------------------ the CUPS queue

class ImpressaoNaFilaTest : public TelaDeImpressaoTest
{
protected:
    void SetUp() override
    {
        TelaDeImpressaoTest::SetUp();
        if (vx::test::HaCupsDeTeste())
            m_fila.emplace();
    }

    // The run of `titulos` boletos sent to the queue, with the setup and
    // progress switches given; the error it raised (empty: none).
    QString imprimir(int titulos, bool setup, bool progresso = false)
    {
        m_run = vx::test::runDoCasoDeImpressao(u"padrao-bradesco"_s, titulos);
        BoletoFCFortes fc;
        fc.setVIVoBoleto(m_run.boleto.get());
        fc.MostrarPreview = false;
        fc.MostrarSetup = setup;
        fc.MostrarProgresso = progresso;
        fc.PrinterName = m_fila->nome();
        return vx::test::MensagemDoErro([&] { fc.Imprimir(); });
    }

    // The first job the printer received whole (a PDF, as the raw queue passes it on).
    QByteArray trabalhoRecebido()
    {
        const bool inteiro = waitUntil(
            [&] {
                const auto t = m_fila->impressora().trabalhos();
                return !t.isEmpty() && t.first().trimmed().endsWith("%%EOF");
            },
            30000);
        EXPECT_TRUE(inteiro) << "a impressora não recebeu o trabalho inteiro";
        const auto t = m_fila->impressora().trabalhos();
        return t.isEmpty() ? QByteArray() : t.first();
    }

    vx::test::RunDeTeste m_run;
    std::optional<vx::test::FilaCupsDeTeste> m_fila;
};

TEST_F(ImpressaoNaFilaTest, semDialogoVaiDiretoParaAFila)
{
    EXPECT_EQ(imprimir(2, false), QString());
    const QByteArray pdf = trabalhoRecebido();
    EXPECT_TRUE(pdf.startsWith("%PDF")) << pdf.left(40).toStdString();
    vx::test::writeArtifact(u"boleto"_s, u"print/fila-cups.pdf"_s, pdf);
    const QString texto = textoDoPdf(pdf);
    EXPECT_EQ(texto.count(u'\f'), 2);
    EXPECT_TRUE(texto.contains(u"Ficha de Compensação"_s)) << texto.left(400).toStdString();
    EXPECT_TRUE(texto.contains(m_run.boleto->titulo(1).NumeroDocumento)) << texto.left(400).toStdString();
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

// With the setup switch the printer dialog comes first: accepted, the job
// reaches the queue it shows; cancelled, nothing is printed (the next job
// is the first the printer ever gets).
TEST_F(ImpressaoNaFilaTest, oDialogoDaImpressoraAceitoOuCancelado)
{
    QString impressoraDoDialogo;
    modals().expect([&](QWidget *w) {
        auto *d = qobject_cast<QPrintDialog *>(w);
        ASSERT_NE(d, nullptr) << w->metaObject()->className();
        d->reject();
    });
    EXPECT_EQ(imprimir(3, true), QString());
    processEvents(1500);
    EXPECT_TRUE(m_fila->impressora().trabalhos().isEmpty()) << "o cancelamento imprimiu";

    modals().expect([&](QWidget *w) {
        auto *d = qobject_cast<QPrintDialog *>(w);
        ASSERT_NE(d, nullptr) << w->metaObject()->className();
        impressoraDoDialogo = d->printer()->printerName();
        d->accept();
    });
    EXPECT_EQ(imprimir(2, true), QString());
    EXPECT_EQ(impressoraDoDialogo, m_fila->nome());
    const QString texto = textoDoPdf(trabalhoRecebido());
    EXPECT_EQ(texto.count(u'\f'), 2) << "o trabalho cancelado (3 páginas) chegou à impressora";
    EXPECT_EQ(m_fila->impressora().trabalhos().size(), 1);
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

// Calls `aoMostrar` with every window the moment it is shown.
class OlhoNaJanela : public QObject
{
public:
    explicit OlhoNaJanela(std::function<void(QWidget *)> aoMostrar)
        : m_aoMostrar(std::move(aoMostrar))
    {
        qApp->installEventFilter(this);
    }
    ~OlhoNaJanela() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget *>(o)->isWindow())
            m_aoMostrar(static_cast<QWidget *>(o));
        return false;
    }

private:
    std::function<void(QWidget *)> m_aoMostrar;
};

// What the user picks in the printer dialog is where the job goes, not the
// printer the run asked for: here the dialog's own "print to file".
TEST_F(ImpressaoNaFilaTest, aEscolhaFeitaNoDialogoVale)
{
    const QString arquivo = m_tmp.filePath(u"escolhido-no-dialogo.pdf"_s);
    bool escolheu = false;
    modals().expect([&](QWidget *w) {
        auto *d = qobject_cast<QPrintDialog *>(w);
        ASSERT_NE(d, nullptr) << w->metaObject()->className();
        auto *impressoras = d->findChild<QComboBox *>(u"printers"_s);
        auto *nome = d->findChild<QLineEdit *>(u"filename"_s);
        if (impressoras && nome) {
            // The file entry is the combo's last one, after the system's printers.
            impressoras->setCurrentIndex(impressoras->count() - 1);
            nome->setText(arquivo);
            escolheu = d->printer()->outputFormat() == QPrinter::PdfFormat || impressoras->currentIndex() > 0;
        }
        d->accept();
    });
    EXPECT_EQ(imprimir(2, true), QString());
    ASSERT_TRUE(escolheu) << "o diálogo não ofereceu a impressão em arquivo";
    const QString texto = textoDoPdf(vx::test::readFile(arquivo));
    EXPECT_EQ(texto.count(u'\f'), 2);
    processEvents(1500);
    EXPECT_TRUE(m_fila->impressora().trabalhos().isEmpty()) << "o trabalho foi à fila pedida e não à escolhida";
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

// The progress switch: a window follows the pages as they are printed and
// closes with the job; without the switch none opens.
TEST_F(ImpressaoNaFilaTest, aJanelaDeProgressoAcompanhaAsPaginas)
{
    modals().allow("QProgressDialog");
    const struct
    {
        const char *regra;
        bool progresso;
        int titulos;
    } casos[] = {{"com a janela", true, 3}, {"sem a janela", false, 2}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        int maximo = -1, ultima = -1;
        // The window as it opens (the show event comes at once), and every
        // value its bar takes afterwards.
        OlhoNaJanela olho([&](QWidget *w) {
            auto *p = qobject_cast<QProgressDialog *>(w);
            auto *barra = p ? p->findChild<QProgressBar *>() : nullptr;
            if (!barra || p->objectName() != u"progressoDaImpressao"_s)
                return;
            maximo = barra->maximum();
            ultima = barra->value();
            QObject::connect(barra, &QProgressBar::valueChanged, barra, [&, barra](int v) {
                maximo = barra->maximum();
                ultima = v;
            });
        });
        EXPECT_EQ(imprimir(c.titulos, false, c.progresso), QString());
        EXPECT_EQ(maximo, c.progresso ? c.titulos : -1);
        EXPECT_EQ(ultima, c.progresso ? c.titulos : -1);
        const QString texto = textoDoPdf(trabalhoRecebido());
        EXPECT_EQ(texto.count(u'\f'), c.titulos);
        for (QWidget *w : QApplication::topLevelWidgets())
            EXPECT_FALSE(qobject_cast<QProgressDialog *>(w) && w->isVisible()) << "a janela de progresso ficou aberta";
        // A fresh queue and printer for the next case.
        m_fila.reset();
        m_fila.emplace();
    }
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

// The preview's print button asks for the printer and prints there.
TEST_F(ImpressaoNaFilaTest, aVisualizacaoImprimeNaImpressoraEscolhida)
{
    auto run = vx::test::runDoCasoDeImpressao(u"padrao-bradesco"_s, 2);
    QString impressoraDoDialogo;
    modals().expect([&](QWidget *w) {
        auto *p = qobject_cast<vx::report::ReportPreview *>(w);
        ASSERT_NE(p, nullptr) << w->metaObject()->className();
        // Pressed from the preview's own loop, where the guard sees the
        // printer dialog it opens.
        QTimer::singleShot(0, p, [p] {
            p->printDocument();
            p->reject();
        });
    });
    modals().expect([&](QWidget *w) {
        auto *d = qobject_cast<QPrintDialog *>(w);
        ASSERT_NE(d, nullptr) << w->metaObject()->className();
        impressoraDoDialogo = d->printer()->printerName();
        d->accept();
    });
    // The run names no printer: the dialog offers the system's default, here
    // the test's queue as a user names it in LPDEST (the scheduler's own
    // default is a queue of whichever test ran first).
    qputenv("LPDEST", m_fila->nome().toLocal8Bit());
    const auto semPadrao = qScopeGuard([] { qunsetenv("LPDEST"); });
    BoletoFCFortes fc;
    fc.setVIVoBoleto(run.boleto.get());
    EXPECT_NO_THROW(fc.Imprimir());
    EXPECT_EQ(impressoraDoDialogo, m_fila->nome());
    const QString texto = textoDoPdf(trabalhoRecebido());
    EXPECT_EQ(texto.count(u'\f'), 2);
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

} // namespace
