// The DANFE reprint screen on both engines: the note found by its order and
// number within the company and model, its authorised file read from the
// model's sent folder, and what each model's DANFE carries of the terminal's
// and the company's settings, read from the report as it goes out.
#include "EventosDeTeste.h"
#include "ServicoFixture.h"

#include "core/db/ConnectionFile.h"
#include "core/report/DisplayList.h"
#include "core/shell/ConfiguracaoFiscal.h"
#include "fiscal/nfe/NotasFiscais.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFeRL.h"
#include "fiscal/nfe/envio/ReimpressaoDoDanfe.h"
#include "fiscal/nfe/forms/TfrmReimprimirDanfe.h"
#include "fiscal/nfe/model/NFe.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/TestEnv.h"

#include <QApplication>
#include <QButtonGroup>
#include <algorithm>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QListView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QSignalSpy>
#include <QTimer>

using namespace vx;
using namespace vx::nfe;
using namespace Qt::StringLiterals;

namespace {

// Each report as it went out: the text of every control by its name, the named
// images that carry a picture, and how it went (shown or printed).
class SaidaLida final : public TSaidaDANFe
{
public:
    // One record per document, not per page. The defaults let the reader fold items in without
    // treating the first one specially.
    struct Relatorio
    {
        bool visto = false;
        QMap<QString, QString> textos;
        QSet<QString> imagens;
        double esquerda = 1e9, direita = 0; // the page's outermost items, in millimetres
    };
    // Both ways out feed the same reader and differ only in the flag, so no window opens and no
    // printer is used. The options passed along are ignored.
    void Visualizar(const vx::report::Document &doc, const Opcoes &) override { ler(doc, true); }
    void Imprimir(const vx::report::Document &doc, const Opcoes &) override { ler(doc, false); }
    QList<Relatorio> saidos;
    // The screen's status text while a report goes out, and whether the busy cursor showed.
    const QLabel *status = nullptr;
    // Gains one entry per report, and none while status is null, so a test can compare the whole
    // list to see both the text and the number of reports.
    QStringList statusVistos;
    // Overwritten by each report, so it tells only about the last one read.
    bool ocupado = false;

private:
    // Runs inside the screen's own call to show or print. That is why the status text and cursor
    // can be caught in their "busy" state here, before the screen sets them back.
    void ler(const vx::report::Document &doc, bool visto)
    {
        if (status)
            statusVistos << status->text();
        // Qt returns null here when no override cursor is set, so the pointer itself answers
        // whether the busy cursor is on.
        ocupado = QApplication::overrideCursor() != nullptr;
        // All pages fold into this one record: a control that appears again, on the same page or a
        // later one, has its text appended to what is already there. A startsWith check therefore
        // looks at its first appearance.
        Relatorio r;
        r.visto = visto;
        for (const vx::report::DisplayPage &p : doc.pages)
            for (const vx::report::DisplayItem &it : p.items) {
                // Ruled lines and empty rectangles are left out of the edge measurement, but an
                // item with an empty rectangle still goes on to the text and image checks below.
                if (it.kind != vx::report::DisplayItem::Kind::Line && !it.rect.isEmpty()) {
                    // The 1e9 start value makes the first measured item replace it. With no
                    // measured item it stays at 1e9.
                    r.esquerda = std::min(r.esquerda, it.rect.left());
                    r.direita = std::max(r.direita, p.sizeMm.width() - it.rect.right());
                }
                // Unnamed texts gather under an empty name.
                if (it.kind == vx::report::DisplayItem::Kind::Text)
                    r.textos.insert(it.control, r.textos.value(it.control) + it.text());
                else if (it.kind == vx::report::DisplayItem::Kind::Image && !it.image.isNull() && !it.control.isEmpty())
                    r.imagens.insert(it.control);
            }
        saidos << r;
    }
};

// Gives each test a database with notes of two companies, the signed files of company 1's two
// notes, and a screen whose report output, component and file question are all replaced by test
// doubles.
class ReimpressaoScreenTest : public vx::nfe::test::BancoComServicos
{
protected:
    void SetUp() override
    {
        BancoComServicos::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so this one
        // has to stop by itself before it touches the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        vx::test::ConectarComoCaixa(contexto, info());
        // The folders come before the notes and the screen because gravarNota writes below them
        // and the tests later compare the screen's paths with them.
        contexto.sessao.CaminhoNFC = ambiente.home.path() + u"/NFCe"_s;
        contexto.sessao.CaminhoNFE = ambiente.home.path() + u"/NFe"_s;
        // One document of each model, stored as the send leaves it.
        chaveNFCe = gravarNota(TpcnModeloDF::moNFCe, 801, contexto.sessao.CaminhoNFC);
        // The same number as the NFC-e on purpose: only the model tells the two notes apart, so a
        // lookup that ignored it would show the wrong key.
        chaveNFe = gravarNota(TpcnModeloDF::moNFe, 801, contexto.sessao.CaminhoNFE);
        // The rows are built to collide. Order 55 exists in company 1 (note 801) and company 2
        // (note 990), number 801 with model 65 exists in both companies, and order 57 belongs to
        // company 2 alone. A query that drops the company filter finds a wrong note instead of
        // none.
        db().command(u"INSERT INTO T_NFS (AUTOCOD, CDEMP, NUMNF, SERIE, MODELO, TIPONF, IDNOTA, NRVEN, EMPVEN, ST) VALUES "
                     "(70, 1, 801, '1', '65', 'NFC', ?, 55, 1, 'A'), (71, 1, 801, '1', '55', 'NFE', ?, 56, 1, 'A'), "
                     "(72, 2, 801, '1', '65', 'NFC', '35250311222333000181650010000009991000009990', 57, 2, 'A'), "
                     "(73, 2, 990, '1', '65', 'NFC', '35250311222333000181650010000009901000009901', 55, 2, 'A')"_s,
                     {chaveNFCe, chaveNFe});
        // Real pictures, since the reader counts an image only when it is not null. The name
        // nenhum.png used further down is deliberately not among them.
        for (const char *nome : {"logo-terminal.png", "logo-empresa.png", "logo-configuracao.png"}) {
            QImage logo(40, 20, QImage::Format_RGB32);
            logo.fill(Qt::darkBlue);
            ASSERT_TRUE(logo.save(ambiente.home.path() + u'/' + QString::fromLatin1(nome)));
        }
        tela = std::make_unique<TfrmReimprimirDanfe>(contexto);
        // The component stays owned by ambiente, so the shared_ptr gets a deleter that does
        // nothing; the default one would delete it a second time. Each call also sets the
        // component up for the model asked.
        tela->setFabricaDeComponente([this](const TT_EMP &, TpcnModeloDF modelo) {
            ambiente.configurar(modelo);
            return std::shared_ptr<TVIVoNFe>(ambiente.nfe.get(), [](TVIVoNFe *) {});
        });
        tela->setSaidaDoDanfe(&saida);
        saida.status = tela->status;
        // Answers the file question with an empty path instead of opening a modal dialog, which
        // would block the run. The dialog test builds its own screen without this replacement.
        tela->setEscolhaDeArquivo([](const QString &) { return QString(); });
        tela->show();
        // Keyboard focus belongs to the active window, so the focus check and the typing helpers
        // need the screen to be active.
        QApplication::setActiveWindow(tela.get());
    }
    void TearDown() override
    {
        // The screen goes first, while the context, the output and the component it was given
        // still exist.
        tela.reset();
        EsquecerConfiguracaoDeConexao();
        BancoComServicos::TearDown();
    }
    // Builds and signs one note, stores it as enviados/<key>-nfe.xml below the given folder and
    // returns the key, which the caller puts in IDNOTA so that the row and the file match.
    QString gravarNota(TpcnModeloDF modelo, int numero, const QString &pasta,
                       TVIVoTipoEmissao emissao = TVIVoTipoEmissao::teNormal)
    {
        ambiente.configurar(modelo);
        // The component is shared by all notes of the test, so the list is emptied before and
        // after: the file holds this note alone and the screen later starts with none loaded.
        ambiente.nfe->NotasFiscais().Clear();
        NotaFiscal &n = ambiente.adicionarNota(numero);
        // Set before signing because the emission type is part of the access key; the DPEC test
        // checks that digit in the key returned here.
        n.NFe().Ide.tpEmis = emissao;
        // The XML and the key are copied out before the second Clear, after which the reference n
        // must not be used.
        const QString xml = n.XMLAssinado();
        const QString chave = n.NumID();
        ambiente.nfe->NotasFiscais().Clear();
        QDir().mkpath(pasta + u"/enviados"_s);
        QFile f(pasta + u"/enviados/"_s + chave + u"-nfe.xml"_s);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be
        // used in a function that returns a QString.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml.toUtf8());
        return chave;
    }
    // Selecting everything first makes the typed text replace the old content instead of being
    // added to it. The Return key is what sets off the screen's lookup.
    void digitar(QLineEdit *e, const QString &texto)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // The option is the button's id in the group: 0 prints, 1 writes the PDF, 2 shows the report.
    void reimprimir(int opcao)
    {
        tela->rdgOpcoesDanfe->button(opcao)->click();
        // Called directly so the button's state is brought up to date at once, without waiting for
        // the timer to fire.
        tela->Timer1Timer();
        // A fatal failure here leaves only this helper. The calling test goes on, and its own
        // checks of the status and the reports then fail too.
        ASSERT_TRUE(tela->btnSituacaoNFe->isEnabled());
        QTest::mouseClick(tela->btnSituacaoNFe, Qt::LeftButton);
    }
    // Returns the tool's error text instead of failing, so the caller's check for an expected text
    // fails and prints the reason.
    QString pdf(const QString &arquivo)
    {
        QProcess p;
        p.start(u"pdftotext"_s, {u"-layout"_s, arquivo, u"-"_s});
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            return u"pdftotext: "_s + QString::fromUtf8(p.readAllStandardError());
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    vx::test::DialogSink caixas;
    vx::test::ContextoDeTeste contexto{relogio};
    // Declared before the screen that keeps a pointer to it, so it is destroyed after the screen.
    SaidaLida saida;
    std::unique_ptr<TfrmReimprimirDanfe> tela;
    QString chaveNFCe, chaveNFe;
};

// The order finds the current company's note number; the number finds the
// key of the model chosen within the company; an order without a note says so.
TEST_P(ReimpressaoScreenTest, PedidoNumeroEModeloDaEmpresa)
{
    // Lets the pending show and focus events run; before that the focus widget may not be settled.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), tela->Edit1) << "the order box first";
    EXPECT_EQ(tela->windowTitle(), u"Consultar NF-e"_s);
    EXPECT_EQ(tela->status->text(), u"Reimprimir DANFE"_s);
    EXPECT_TRUE(tela->rbNFCe->isChecked());
    EXPECT_EQ(tela->rdgOpcoesDanfe->checkedId(), 2) << "Visualizar selected at start";
    EXPECT_EQ(tela->EditQtdDanfe->text(), u"1"_s);
    tela->Timer1Timer();
    EXPECT_FALSE(tela->btnSituacaoNFe->isEnabled()) << "no key yet";

    digitar(tela->Edit1, u"55"_s);
    EXPECT_EQ(tela->edNota->text(), u"801"_s) << "company 1's note of order 55, not company 2's 990";
    EXPECT_EQ(tela->EditNFeSituacao->text(), chaveNFCe);
    // The number stays in its box, so changing the model alone has to run the lookup again and
    // replace the key.
    QTest::mouseClick(tela->rbNFe, Qt::LeftButton);
    EXPECT_EQ(tela->EditNFeSituacao->text(), chaveNFe) << "the NF-e of that number";
    QTest::mouseClick(tela->rbNFCe, Qt::LeftButton);
    EXPECT_EQ(tela->EditNFeSituacao->text(), chaveNFCe) << "company 1's NFC-e, not company 2's";
    // Number 990 exists only in company 2. The old key must be cleared too, or the button would
    // stay enabled and reprint the previous note.
    digitar(tela->edNota, u"990"_s);
    EXPECT_TRUE(tela->EditNFeSituacao->text().isEmpty()) << "company 2's note";
    tela->Timer1Timer();
    EXPECT_FALSE(tela->btnSituacaoNFe->isEnabled());

    // The answer is queued before typing because the message box is modal and opens during the key
    // press.
    caixas.answer(u"OK"_s);
    digitar(tela->Edit1, u"57"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"Pedido não encontrado"_s}) << "order 57 is company 2's";
}

// An NFC-e of a terminal in graphic mode: its system line names the
// program, the receipt template, margins and logo of the terminal; shown
// for "Visualizar", printed for "Imprimir", and written as PDF in the
// NFC-e folder's sent files for "Gerar PDF".
TEST_P(ReimpressaoScreenTest, NFCeComOsAjustesDoTerminal)
{
    contexto.camposFiscais.DanfePor = 0;
    contexto.camposFiscais.ArquivoDanfe = ambiente.home.path() + u"/DANFeNFCe5_00.fr3"_s;
    contexto.camposFiscais.DanfeMargEsq = u"4,5"_s;
    contexto.camposFiscais.DanfeMargDir = u"3"_s;
    contexto.camposFiscais.Logodanfe = ambiente.home.path() + u"/logo-terminal.png"_s;
    shell::ConfiguracaoFiscal::Gravar(u"KorvisnfC/Email"_s, u"SiteDoFabricante"_s, u"www.fabricante.com.br"_s);
    digitar(tela->edNota, u"801"_s);
    ASSERT_EQ(tela->EditNFeSituacao->text(), chaveNFCe);
    struct Caso
    {
        const char *nome;
        int opcao;
        bool visto;
    };
    for (const Caso &c : {Caso{"Visualizar", 2, true}, Caso{"Imprimir", 0, false}}) {
        SCOPED_TRACE(c.nome);
        saida.saidos.clear();
        // The status list grows with each report, so without this the second case would see two
        // entries.
        saida.statusVistos.clear();
        reimprimir(c.opcao);
        EXPECT_EQ(saida.statusVistos, QStringList{u"Gerando DANFE, aguarde..."_s});
        EXPECT_TRUE(saida.ocupado) << "the busy cursor while it prints";
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "and the normal one after";
        EXPECT_EQ(tela->status->text(), u"DANFE Gerado."_s) << caixas.texts().join(u" | "_s).toStdString();
        ASSERT_EQ(saida.saidos.size(), 1);
        const SaidaLida::Relatorio &r = saida.saidos.first();
        EXPECT_EQ(r.visto, c.visto);
        EXPECT_TRUE(r.textos.value(u"Sistema"_s).startsWith(u"Vendrix -"_s)) << r.textos.value(u"Sistema"_s).toStdString();
        EXPECT_TRUE(r.imagens.contains(u"ImgLogo"_s)) << "the terminal's logo";
        EXPECT_TRUE(QStringList(r.textos.values()).join(u' ').contains(u"www.fabricante.com.br"_s))
            << "the maker's site";
    }
    // The margins as the terminal keeps them, with the decimal comma: the
    // receipt moves in from either edge by what they add to the report's own 2 mm.
    const SaidaLida::Relatorio comMargens = saida.saidos.first();
    // The record with margins was taken as a copy, since the list it came from is cleared next.
    // Printing again with zero margins gives the base to measure against.
    contexto.camposFiscais.DanfeMargEsq = u"0"_s;
    contexto.camposFiscais.DanfeMargDir = u"0"_s;
    saida.saidos.clear();
    reimprimir(0);
    ASSERT_EQ(saida.saidos.size(), 1);
    // 4.5 mm against the report's 2 mm leaves 2.5, and 3 against 2 leaves 1. A reading that
    // stopped at the comma would give 4 and a difference of 2, well outside the tolerance.
    EXPECT_NEAR(comMargens.esquerda - saida.saidos.first().esquerda, 2.5, 0.01) << "\"4,5\" read as 4.5 mm";
    EXPECT_NEAR(comMargens.direita - saida.saidos.first().direita, 1.0, 0.01) << "\"3\" read as 3 mm";

    saida.saidos.clear();
    reimprimir(1);
    EXPECT_EQ(tela->status->text(), u"DANFE Gerado."_s) << caixas.texts().join(u" | "_s).toStdString();
    ASSERT_FALSE(tela->UltimoPdf().isEmpty());
    EXPECT_TRUE(tela->UltimoPdf().startsWith(contexto.sessao.CaminhoNFC + u"/enviados/"_s)) << tela->UltimoPdf().toStdString();
    const QString texto = pdf(tela->UltimoPdf());
    EXPECT_TRUE(texto.contains(u"Vendrix -"_s)) << texto.toStdString();
    // The key may be printed in groups or broken over lines. simplified() turns line breaks into
    // spaces and the removal then joins the digits, so the 44 can be found in one piece.
    EXPECT_TRUE(texto.simplified().remove(u' ').contains(chaveNFCe)) << texto.toStdString();
    EXPECT_EQ(ambiente.sefaz->quantidade(u"NFeConsultaProtocolo4"_s), 0) << "a normal note asks nothing";
}

// An NFC-e of a terminal that prints its receipts as text prints with the
// report's own settings, and its PDF gets the graphic-mode settings first.
TEST_P(ReimpressaoScreenTest, NFCeDeTerminalEmModoTexto)
{
    // Text mode, yet the template and the logo are still filled in, so their absence from the
    // printed report shows that the mode decides and not empty settings.
    contexto.camposFiscais.DanfePor = 1;
    contexto.camposFiscais.ArquivoDanfe = ambiente.home.path() + u"/DANFeNFCe5_00.fr3"_s;
    contexto.camposFiscais.Logodanfe = ambiente.home.path() + u"/logo-terminal.png"_s;
    digitar(tela->edNota, u"801"_s);
    saida.saidos.clear();
    caixas.answer(u"OK"_s);
    reimprimir(0);
    EXPECT_EQ(tela->status->text(), u"DANFE Gerado."_s) << caixas.texts().join(u" | "_s).toStdString();
    ASSERT_EQ(saida.saidos.size(), 1);
    EXPECT_FALSE(saida.saidos.first().textos.value(u"Sistema"_s).startsWith(u"Vendrix -"_s))
        << "the report's own system line";
    EXPECT_FALSE(saida.saidos.first().imagens.contains(u"ImgLogo"_s));

    // "Gerar PDF": printed as it holds, then the PDF with the graphic mode's settings.
    saida.saidos.clear();
    reimprimir(1);
    EXPECT_EQ(tela->status->text(), u"DANFE Gerado."_s) << caixas.texts().join(u" | "_s).toStdString();
    // This option gives two results in text mode: one report through the output with its own
    // system line, and a PDF whose text carries the terminal's.
    ASSERT_EQ(saida.saidos.size(), 1);
    EXPECT_FALSE(saida.saidos.first().textos.value(u"Sistema"_s).startsWith(u"Vendrix -"_s));
    ASSERT_FALSE(tela->UltimoPdf().isEmpty());
    EXPECT_TRUE(tela->UltimoPdf().startsWith(contexto.sessao.CaminhoNFC + u"/enviados/"_s)) << tela->UltimoPdf().toStdString();
    const QString texto = pdf(tela->UltimoPdf());
    EXPECT_TRUE(texto.contains(u"Vendrix -"_s)) << texto.toStdString();
}

// An NF-e: the company's site and e-mail, its own NF-e logo when it keeps
// one, else the fiscal settings' logo, either only when its file exists.
TEST_P(ReimpressaoScreenTest, NFeComOsDadosDaEmpresa)
{
    contexto.empresa.SetWWWEMP(u"  www.loja.com.br "_s);
    contexto.empresa.SetEMAILEMP(u" contato@loja.com.br "_s);
    shell::ConfiguracaoFiscal::Gravar(u"KorvisnfC/Email"_s, u"LinhaDoFabricante"_s,
                                      u"Vendrix - o sistema da sua loja - suporte 0800"_s);
    QTest::mouseClick(tela->rbNFe, Qt::LeftButton);
    digitar(tela->edNota, u"801"_s);
    ASSERT_EQ(tela->EditNFeSituacao->text(), chaveNFe);
    const QString home = ambiente.home.path();
    // The locallogo value "S" says the company keeps its own logo, at the path in logonfe;
    // configuracao is the path in the fiscal settings. The logo flag is whether a picture is
    // expected.
    struct Caso
    {
        const char *regra;
        QString locallogo, logonfe, configuracao, expandida;
        bool logo;
    };
    // The second case is the telling one: the company's file is missing while the settings' file
    // exists, and still no logo is expected. The settings' logo serves only a company without its
    // own, not as a second try.
    const Caso casos[] = {
        {"the company's own logo", u"S"_s, home + u"/logo-empresa.png"_s, QString(), u"S"_s, true},
        {"the company's logo file gone", u"S"_s, home + u"/nenhum.png"_s, home + u"/logo-configuracao.png"_s, u"N"_s,
         false},
        {"no own logo: the settings' logo", QString(), QString(), home + u"/logo-configuracao.png"_s, u"N"_s, true},
        {"no own logo and no settings' file", QString(), QString(), home + u"/nenhum.png"_s, u"N"_s, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        // Every field is written in each pass, since the company and the settings are shared and a
        // value from the previous case would otherwise remain. The same screen is used throughout,
        // so it has to read them at each reprint.
        contexto.empresa.SetLOCALLOGO(c.locallogo);
        contexto.empresa.SetLOGONFE(c.logonfe);
        contexto.empresa.SetLOGOEXPANDIDASN(c.expandida);
        shell::ConfiguracaoFiscal::Gravar(u"KorvisnfC"_s, u"DanfeLogo"_s, c.configuracao);
        saida.saidos.clear();
        reimprimir(2);
        EXPECT_EQ(tela->status->text(), u"DANFE Gerado."_s) << caixas.texts().join(u" | "_s).toStdString();
        ASSERT_EQ(saida.saidos.size(), 1);
        const SaidaLida::Relatorio &r = saida.saidos.first();
        EXPECT_TRUE(r.visto);
        EXPECT_EQ(r.imagens.contains(u"rliLogo"_s), c.logo);
        EXPECT_EQ(r.textos.value(u"rllSistema"_s), u"Vendrix - o sistema da sua loja - suporte 0800"_s)
            << "the maker's line";
        // An expanded logo takes the issuer's block, its lines included.
        const QString tudo = QStringList(r.textos.values()).join(u' ');
        // Only the first case uses "S", so the site is expected to be missing there and present in
        // the other three.
        EXPECT_EQ(tudo.contains(u"www.loja.com.br"_s), c.expandida != u"S") << tudo.toStdString();
        EXPECT_EQ(tudo.contains(u"contato@loja.com.br"_s), c.expandida != u"S") << tudo.toStdString();
    }
}

// The authorised file gone from the sent folder: the program's own dialog
// "Selecione a NFE" opens there with its filters, the clerk picks the file
// elsewhere by typing its name and Enter, the reason the sent folder's file
// failed is shown, and the pick prints.
TEST_P(ReimpressaoScreenTest, ArquivoEscolhidoNoDialogoQuandoFaltaNaPasta)
{
    const QString enviados = contexto.sessao.CaminhoNFE + u"/enviados"_s;
    const QString guardado = ambiente.home.path() + u"/guardado/"_s + chaveNFe + u"-nfe.xml"_s;
    ASSERT_TRUE(QDir().mkpath(ambiente.home.path() + u"/guardado"_s));
    // The database row is untouched, so the screen still finds the key and only reading the file
    // fails.
    ASSERT_TRUE(QFile::rename(enviados + u'/' + chaveNFe + u"-nfe.xml"_s, guardado));
    // A separate screen, because the fixture's one has the file question replaced. Note that
    // saida.status still points at the other screen's label, so the status is read from propria
    // directly.
    TfrmReimprimirDanfe propria(contexto);
    propria.setFabricaDeComponente([this](const TT_EMP &, TpcnModeloDF modelo) {
        ambiente.configurar(modelo);
        return std::shared_ptr<TVIVoNFe>(ambiente.nfe.get(), [](TVIVoNFe *) {});
    });
    propria.setSaidaDoDanfe(&saida);
    propria.show();
    QApplication::setActiveWindow(&propria);
    QTest::mouseClick(propria.rbNFe, Qt::LeftButton);
    digitar(propria.edNota, u"801"_s);
    ASSERT_EQ(propria.EditNFeSituacao->text(), chaveNFe);

    QString titulo, pasta;
    QStringList filtros;
    bool visto = false;
    // Returns false while no file dialog is the active modal widget, which keeps the timer trying,
    // and true once the dialog has been dealt with.
    const auto escolher = [&] {
        auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!d)
            return false;
        visto = true;
        titulo = d->windowTitle();
        pasta = d->directory().absolutePath();
        filtros = d->nameFilters();
        auto *nome = d->findChild<QLineEdit *>(u"fileNameEdit"_s);
        // Without its name box the dialog could not be answered; rejecting it ends the modal loop
        // so the test fails instead of hanging.
        if (!nome) {
            d->reject();
            return true;
        }
        QApplication::setActiveWindow(d);
        nome->setFocus();
        // The full path is typed, so the dialog need not be moved out of the sent folder first.
        QTest::keyClicks(nome, guardado);
        QTest::keyClick(nome, Qt::Key_Return);
        return true;
    };
    // The click on the button does not return until the dialog closes, so the answer has to come
    // from inside the dialog's own event loop. The timer must be running before the click.
    QTimer relogioDoDialogo;
    relogioDoDialogo.setInterval(20);
    QObject::connect(&relogioDoDialogo, &QTimer::timeout, &relogioDoDialogo, [&] {
        if (escolher())
            relogioDoDialogo.stop();
    });
    relogioDoDialogo.start();
    saida.saidos.clear();
    caixas.answer(u"OK"_s);
    propria.rdgOpcoesDanfe->button(2)->click();
    propria.Timer1Timer();
    QTest::mouseClick(propria.btnSituacaoNFe, Qt::LeftButton);
    ASSERT_TRUE(visto) << "the dialog was not shown";
    EXPECT_EQ(titulo, u"Selecione a NFE"_s);
    EXPECT_EQ(pasta, QDir(enviados).absolutePath());
    EXPECT_EQ(filtros, (QStringList{u"Arquivos NFE (*-nfe.XML)"_s, u"Arquivos XML (*.XML)"_s,
                                    u"Todos os Arquivos (*.*)"_s}));
    ASSERT_EQ(caixas.texts().size(), 1) << caixas.texts().join(u" | "_s).toStdString();
    // This prefix is "Error: ", while the failed protocol query in the DPEC test is reported with
    // "Erro: ". The two texts are not interchangeable.
    EXPECT_TRUE(caixas.texts().first().startsWith(u"Error: "_s)) << caixas.texts().first().toStdString();
    EXPECT_EQ(propria.status->text(), u"DANFE Gerado."_s);
    ASSERT_EQ(saida.saidos.size(), 1);
    EXPECT_TRUE(saida.saidos.first().visto);
}

// The program's files end in "-nfe.xml": the dialog's first filter lists
// them though it is written in capitals.
TEST(DialogoDoArquivoDaReimpressao, OFiltroDaNFeTomaOsNomesDoPrograma)
{
    vx::test::ScopedHome home;
    // One name for each outcome: the program's lower-case ending that must be listed, an XML file
    // without "-nfe" and a text file that must both be hidden.
    for (const char *nome : {"35250311222333000181550010000008011000000010-nfe.xml", "outra.XML", "leia.txt"}) {
        QFile f(home.path() + u'/' + QString::fromLatin1(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const auto d = TfrmReimprimirDanfe::DialogoDoArquivo(nullptr, home.path());
    d->show();
    auto *lista = d->findChild<QListView *>(u"listView"_s);
    ASSERT_TRUE(lista);
    // Qt's file model reads the folder in the background, so the rows appear some time after
    // show().
    EXPECT_TRUE(QTest::qWaitFor([lista] { return lista->model()->rowCount(lista->rootIndex()) > 0; }, 10000));
    QStringList vistos;
    // Rows are counted below the view's root index, which is the opened folder; the model's own
    // root is the top of the file system.
    for (int i = 0; i < lista->model()->rowCount(lista->rootIndex()); ++i)
        vistos << lista->model()->index(i, 0, lista->rootIndex()).data().toString();
    vistos.sort();
    EXPECT_EQ(vistos, QStringList{u"35250311222333000181550010000008011000000010-nfe.xml"_s});
    d->reject();
}

// The layout box, the configured layout, a DPEC note's protocol text and
// the copies asked.
TEST(RegrasDaReimpressao, LeiauteProtocoloECopias)
{
    using namespace vx::nfe::reimpressao;
    // The layout box always yields a version: spaces around the text are ignored and unknown text
    // falls back to 2.00. With a comma, "4,00" is unknown text.
    EXPECT_EQ(VersaoDaTela(u"3.10"_s), TpcnVersaoDF::ve310);
    EXPECT_EQ(VersaoDaTela(u" 4.00 "_s), TpcnVersaoDF::ve400);
    EXPECT_EQ(VersaoDaTela(u"2.00"_s), TpcnVersaoDF::ve200);
    EXPECT_EQ(VersaoDaTela(u"4,00"_s), TpcnVersaoDF::ve200) << "any other text";
    EXPECT_EQ(VersaoDaConfiguracao(u"3.10"_s), std::optional(TpcnVersaoDF::ve310));
    EXPECT_EQ(VersaoDaConfiguracao(u"4.00"_s), std::optional(TpcnVersaoDF::ve400));
    // Unlike the layout box, the configuration has no fallback: even "2.00" gives no value, so the
    // caller can tell "nothing to change" from a version.
    EXPECT_EQ(VersaoDaConfiguracao(u"2.00"_s), std::nullopt) << "leaves the version as it is";
    EXPECT_EQ(VersaoDaConfiguracao(QString()), std::nullopt);
    // The protocol is trimmed and followed by day, month and year and a 24-hour time, all padded
    // with zeros: 9:05:07 becomes 09:05:07.
    EXPECT_EQ(ProtocoloDpec(u" 135250000000123 "_s, QDateTime(QDate(2025, 3, 11), QTime(9, 5, 7))),
              u"135250000000123 11/03/2025 09:05:07"_s);
    // Zero and text that is not a number both give no value, so a caller never receives a count of
    // 0 from these inputs.
    EXPECT_EQ(Copias(u"2"_s), std::optional(2));
    EXPECT_EQ(Copias(u"0"_s), std::nullopt);
    EXPECT_EQ(Copias(u"x"_s), std::nullopt);
}

// A DPEC note asks the authority for its protocol; when the query fails its
// error is said and the DANFE still goes out.
TEST_P(ReimpressaoScreenTest, NotaDpecSemRespostaDaAutoridadeAindaImprime)
{
    const QString dpec = gravarNota(TpcnModeloDF::moNFe, 805, contexto.sessao.CaminhoNFE, TVIVoTipoEmissao::teDPEC);
    db().command(u"INSERT INTO T_NFS (AUTOCOD, CDEMP, NUMNF, SERIE, MODELO, TIPONF, IDNOTA, ST) VALUES "
                 "(75, 1, 805, '1', '55', 'NFE', ?, 'A')"_s,
                 {dpec});
    // Index 34 is the 35th of the key's 44 digits, the emission type. The check makes sure the
    // note really is a DPEC one before the query is expected.
    ASSERT_EQ(dpec.mid(34, 1), u"4"_s) << "a DPEC key";
    QTest::mouseClick(tela->rbNFe, Qt::LeftButton);
    digitar(tela->edNota, u"805"_s);
    ASSERT_EQ(tela->EditNFeSituacao->text(), dpec);
    // Set before the reprint, as it applies to the next request, which is the protocol query.
    ambiente.sefaz->falharProxima(vx::test::SefazStandIn::Falha::Http500);
    saida.saidos.clear();
    caixas.answer(u"OK"_s);
    // The spy is connected before the click, so a signal sent during the click is counted. The
    // check below looks at the count first, because wait() would only see a later signal.
    QSignalSpy fim(tela.get(), &TfrmReimprimirDanfe::reimpressaoConcluida);
    reimprimir(2);
    ASSERT_TRUE(fim.count() > 0 || fim.wait(120000));
    EXPECT_EQ(ambiente.sefaz->quantidade(u"NFeConsultaProtocolo4"_s), 1) << "only the DPEC note asks";
    ASSERT_EQ(caixas.texts().size(), 1) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(caixas.texts().first().startsWith(u"Erro: "_s)) << caixas.texts().first().toStdString();
    EXPECT_EQ(tela->status->text(), u"DANFE Gerado."_s);
    ASSERT_EQ(saida.saidos.size(), 1);
    EXPECT_TRUE(saida.saidos.first().visto);
}

// The screen in the theme's colours, its status panel in the secondary one.
TEST_P(ReimpressaoScreenTest, CoresDoTema)
{
    // The colours are set before a new screen is built; the fixture's own was created in SetUp
    // with the earlier ones.
    contexto.estilo.BackgroundColor = QColor(u"#f0e8d8"_s);
    contexto.estilo.SecondaryColor = QColor(u"#204080"_s);
    TfrmReimprimirDanfe outra(contexto);
    EXPECT_EQ(outra.palette().color(QPalette::Window), QColor(u"#f0e8d8"_s));
    // A label does not paint its Window colour unless this is on, so the palette alone would not
    // show the panel in colour.
    EXPECT_TRUE(outra.status->autoFillBackground());
    EXPECT_EQ(outra.status->palette().color(QPalette::Window), QColor(u"#204080"_s));
}

// Parameterised tests run only when their suite is instantiated. The two plain TEST cases above do
// not depend on this and use no database.
VX_DB_TEST_SUITE(ReimpressaoScreenTest);

} // namespace
