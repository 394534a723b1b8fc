// The SEFAZ panel of the import and manifest screens, by its buttons, against
// the stand-in on both engines: the exchanges run on a worker and the panel
// reports when they end.
#include "DistribuicaoDeTeste.h"
#include "EventosDeTeste.h"
#include "FechamentoDeTeste.h"
#include "ServicoFixture.h"

#include "core/db/ConnectionFile.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "core/shell/ImportacaoDeNFe.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TStyles.h"
#include "fiscal/nfe/forms/PainelSefaz.h"
#include "fiscal/nfe/forms/TF_ManifestoDestinatario.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DbFixture.h"
#include "tests/support/DialogSink.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/NFeAssinadaDeTeste.h"
#include "tests/support/TestIcpBrasil.h"

#include <QComboBox>
#include <QFile>
#include <QInputDialog>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QContextMenuEvent>
#include <QApplication>
#include "vx_source_dir.h"

#include <functional>
#include <tuple>

using namespace vx;
using namespace vx::nfe;
using namespace Qt::StringLiterals;
using vx::dfe::test::chave;
using vx::dfe::test::kCnpjDestinatario;

namespace {

// Goods receipt's import as the manifest screen finds it in the registry:
// it records an entry note with the key, as the real one does.
class ImportacaoDeTeste final : public QWidget, public vx::shell::IImportacaoDeNFe
{
public:
    ImportacaoDeTeste(Session &db, QStringList &chaves) : m_db(db), m_chaves(chaves) {}
    int ImportarXmlDaSefaz(const QString &xml) override
    {
        const QString k = xml.mid(xml.indexOf(u"Id=\"NFe"_s) + 7, 44);
        m_chaves << k;
        return m_db
            .scalar(u"INSERT INTO T_PDC (cdemp, emprec, CodFor, empfor, nrNFC, modelo, idnfe, StaReq, DtSta, totnf) "
                    "VALUES (1, 1, 7, 1, '12345', '55', ?, 'A', ?, 1581.6) RETURNING NrReq"_s,
                    {k, QDateTime(QDate(2025, 3, 11), QTime(10, 0))})
            .toInt();
    }

private:
    Session &m_db;
    QStringList &m_chaves;
};

// Goods receipt's import refusing the note, as it does a note it cannot take.
class ImportacaoQueRecusa final : public QWidget, public vx::shell::IImportacaoDeNFe
{
public:
    int ImportarXmlDaSefaz(const QString &) override
    {
        throw vx::Error(u"O fornecedor da nota não está cadastrado."_s);
    }
};

// Goods receipt as the manifest screen hands it an imported note.
class RecebimentoDeTeste final : public QWidget, public vx::shell::IRecebimentoDaNFe
{
public:
    explicit RecebimentoDeTeste(QList<std::pair<int, int>> &notas) : m_notas(notas) {}
    void AbrirNotaImportada(int nrreq, int cdemp) override { m_notas << std::pair{nrreq, cdemp}; }

private:
    QList<std::pair<int, int>> &m_notas;
};

class PainelSefazTest : public vx::nfe::test::BancoComServicos
{
protected:
    void SetUp() override
    {
        BancoComServicos::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().command(u"INSERT INTO T_EMP (CDEMP, APELIDO, CNPJEMP) VALUES (1, 'LOJA', '11.444.777/0001-61')"_s);
        vx::test::ConectarComoCaixa(contexto, info());
        contexto.empresa.SetCNPJEMP(u"11.444.777/0001-61"_s);
        painel = std::make_unique<PainelSefaz>(contexto);
        painel->setComponente(std::shared_ptr<TVIVoNFe>(ambiente.nfe.get(), [](TVIVoNFe *) {}));
        lerComoOPrograma(*painel);
        painel->AoCarregarNota = [this](const QString &k, const QString &xml) {
            carregadas << k;
            ultimoXml = xml;
        };
        painel->show();
    }
    void TearDown() override
    {
        painel.reset();
        EsquecerConfiguracaoDeConexao();
        BancoComServicos::TearDown();
    }
    // The manifest screen on the stand-in's component, shown and active.
    void abrir(TF_ManifestoDestinatario &tela)
    {
        tela.pnlSefaz->setComponente(std::shared_ptr<TVIVoNFe>(ambiente.nfe.get(), [](TVIVoNFe *) {}));
        tela.resize(1300, 740);
        tela.show();
        QApplication::setActiveWindow(&tela);
    }
    // The distribution's summary of each note, and a receipt of supplier 7
    // for some of them (number, note number, key), a minute apart.
    void distribuirERegistrar(const QStringList &resumos, const QList<std::tuple<int, QString, QString>> &recebimentos)
    {
        db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (7, 1, 'DISTRIBUIDORA PAULISTA')"_s);
        for (const QString &k : resumos)
            ambiente.sefaz->distribuir(kCnpjDestinatario, u"resNFe_v1.01.xsd"_s, vx::dfe::test::resNFe(k));
        int minuto = 0;
        for (const auto &[nrreq, nota, k] : recebimentos)
            db().command(u"INSERT INTO T_PDC (NrReq, cdemp, emprec, CodFor, empfor, nrNFC, modelo, idnfe, StaReq, "
                         "DtSta, totnf) VALUES (?, 1, 1, 7, 1, ?, '55', ?, 'A', ?, ?)"_s,
                         {nrreq, nota, k, QDateTime(QDate(2025, 3, 10), QTime(10, minuto++)), 10 * minuto});
    }
    // Full documents read with the published schemas and the test roots.
    static void lerComoOPrograma(PainelSefaz &p)
    {
        TConfiguracaoNotasFiscais leitura;
        leitura.PathSchemas = QStringLiteral(VX_NFE_SCHEMAS);
        leitura.ArquivoRaizesICPBrasil = vx::test::TestIcpBrasil::instance().caFile();
        p.setConfiguracaoDeLeitura(leitura);
    }
    // An hour on, the distribution offers the supplier's full note.
    void liberarOXmlCompletoUmaHoraDepois()
    {
        relogio.agora = relogio.agora.addSecs(3601);
        ambiente.sefaz->esquecerConsultasDaDistribuicao();
        ambiente.sefaz->distribuir(kCnpjDestinatario, u"procNFe_v4.00.xsd"_s, genuina().toUtf8());
    }
    // Presses the button and waits for the worker's end.
    void executar(QPushButton *botao)
    {
        QSignalSpy fim(painel.get(), &PainelSefaz::trabalhoConcluido);
        QTest::mouseClick(botao, Qt::LeftButton);
        ASSERT_TRUE(fim.wait(120000)) << "the exchange did not end";
    }
    // "Consultar pendentes" on the manifest screen's panel, to its end.
    static void consultarNaTela(TF_ManifestoDestinatario &tela)
    {
        QSignalSpy fim(tela.pnlSefaz, &PainelSefaz::trabalhoConcluido);
        QTest::mouseClick(tela.pnlSefaz->btnConsultarSefaz, Qt::LeftButton);
        ASSERT_TRUE(fim.wait(120000)) << "the consultation did not end";
    }
    // The manifest screen's "Enviar manifesto das marcadas", to its end.
    static void manifestarNaTela(TF_ManifestoDestinatario &tela)
    {
        QSignalSpy fim(tela.pnlSefaz, &PainelSefaz::trabalhoConcluido);
        QTest::mouseClick(tela.pnlSefaz->btnManifestarSefaz, Qt::LeftButton);
        ASSERT_TRUE(fim.wait(120000)) << "the manifest did not end";
    }
    // The row of the grid holding `k` in any column (-1: none).
    static int linhaComTexto(const QTableWidget *g, const QString &k)
    {
        for (int l = 0; l < g->rowCount(); ++l)
            for (int c = 0; c < g->columnCount(); ++c)
                if (g->item(l, c) && g->item(l, c)->text() == k)
                    return l;
        return -1;
    }
    int linhaDa(const QString &k) const
    {
        for (int l = 0; l < painel->grdSefaz->rowCount(); ++l)
            if (painel->grdSefaz->item(l, 5)->text() == k)
                return l;
        return -1;
    }
    void clicarCelula(int linha, int coluna)
    {
        QTableWidget *g = painel->grdSefaz;
        const QRect r = g->visualRect(g->model()->index(linha, coluna));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }
    QString genuina()
    {
        QFile fonte(QStringLiteral(VX_SOURCE_DIR "/tests/fiscal/nfe/data/fornecedor-4.00-nfeproc.xml"));
        EXPECT_TRUE(fonte.open(QIODevice::ReadOnly));
        return vx::test::NFeProcAssinada(QString::fromUtf8(fonte.readAll()).trimmed(),
                                         vx::test::TestIcpBrasil::instance().certificado({}));
    }

    vx::test::DialogSink caixas;
    vx::test::ContextoDeTeste contexto{relogio};
    std::unique_ptr<PainelSefaz> painel;
    QStringList carregadas;
    QString ultimoXml;
};

TEST_P(PainelSefazTest, ConsultaCarregaEManifestaPelosBotoes)
{
    const QString a = chave(55, 401), b = chave(55, 402);
    const QString k = u"35240511222333000181550010000123451123456786"_s;
    auto &sefaz = *ambiente.sefaz;
    sefaz.distribuir(kCnpjDestinatario, u"resNFe_v1.01.xsd"_s, vx::dfe::test::resNFe(a));
    sefaz.distribuir(kCnpjDestinatario, u"resNFe_v1.01.xsd"_s, vx::dfe::test::resNFe(b));
    sefaz.distribuir(kCnpjDestinatario, u"resEvento_v1.01.xsd"_s, vx::dfe::test::resEvento(b, u"210200"_s));
    sefaz.distribuir(kCnpjDestinatario, u"procNFe_v4.00.xsd"_s, genuina().toUtf8());
    // As the manifest screen has it: the distribution's account, the justification's field.
    painel->setUso(PainelSefaz::Uso::Manifesto);

    EXPECT_EQ(painel->edtUltNSUSefaz->text(), u"Completa"_s);
    EXPECT_FALSE(painel->edtUltNSUSefaz->isEnabled());
    executar(painel->btnConsultarSefaz);
    ASSERT_EQ(painel->grdSefaz->rowCount(), 2) << painel->lblRetornoSefaz->text().toStdString();
    EXPECT_GE(linhaDa(a), 0);
    EXPECT_EQ(linhaDa(b), -1) << "confirmed already";
    ASSERT_GE(linhaDa(k), 0);
    EXPECT_EQ(painel->grdSefaz->item(linhaDa(k), 6)->text(), u"S"_s) << "full XML at hand";
    // The company's first walk: from NSU 0 to the end, each page logged.
    EXPECT_EQ(painel->edtUltNSUSefaz->text(), u"Completa"_s);
    const QString distribuicao = painel->lblRetornoSefaz->text();
    EXPECT_TRUE(distribuicao.startsWith(u"Consulta completa da distribuição a partir do NSU 0.\n"_s))
        << distribuicao.toStdString();
    EXPECT_TRUE(distribuicao.contains(u"\nA grade exibe apenas NF-e pendentes de manifestação.\n"
                                      u"Pendentes encontradas: 2\n\nPágina 1: cStat 138 - "_s))
        << distribuicao.toStdString();
    EXPECT_TRUE(distribuicao.contains(u" | ultNSU 000000000000004 | maxNSU 000000000000004 | docs 4"_s))
        << distribuicao.toStdString();

    // A summary cannot be loaded; the full document is checked, kept and handed over.
    painel->grdSefaz->setCurrentCell(linhaDa(a), 2);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(painel->btnCarregarSefaz, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Manifeste a NF-e e consulte novamente para baixar o XML completo."_s);
    painel->grdSefaz->setCurrentCell(linhaDa(k), 2);
    QTest::mouseClick(painel->btnCarregarSefaz, Qt::LeftButton);
    EXPECT_EQ(carregadas, QStringList{k});
    EXPECT_TRUE(QFile::exists(ambiente.home.path() + u"/XML/ManifestoDestinatario/11444777000161/"_s + k +
                              u"-procNFe.xml"_s));

    // Operation not performed with a short justification: nothing is sent.
    clicarCelula(linhaDa(a), 0);
    EXPECT_EQ(painel->grdSefaz->item(linhaDa(a), 0)->checkState(), Qt::Checked);
    painel->cbManifestoSefaz->setCurrentIndex(3);
    painel->edtJustificativaSefaz->setText(u"curta demais!"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(painel->btnManifestarSefaz, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Informe uma justificativa com pelo menos 15 caracteres."_s);
    EXPECT_EQ(sefaz.quantidade(u"NFeRecepcaoEvento4"_s), 0);

    // Acknowledgement of the marked note: registered; the distribution may
    // not be asked again within the hour, so its XML is not there yet.
    painel->cbManifestoSefaz->setCurrentIndex(0);
    caixas.answer(u"OK"_s);
    executar(painel->btnManifestarSefaz);
    const QString resumo = caixas.last().text;
    EXPECT_TRUE(resumo.startsWith(u"Manifesto escolhido: Ciencia da operacao\nNotas processadas: 1\n\n"_s + a +
                                  u" - 135 - "_s))
        << resumo.toStdString();
    EXPECT_TRUE(resumo.contains(a + u": manifesto registrado, mas o XML completo ainda não foi disponibilizado na "
                                    u"distribuição."_s))
        << resumo.toStdString();
    EXPECT_TRUE(resumo.endsWith(u"\n\nManifesto enviado: Ciencia da operacao\nSucesso: 1 de 1"_s))
        << resumo.toStdString();
    EXPECT_EQ(linhaDa(a), -1) << "manifested: no longer pending";
    EXPECT_EQ(sefaz.quantidade(u"NFeRecepcaoEvento4"_s), 1);
    EXPECT_EQ(sefaz.eventosRegistrados(), QStringList{a + u"|210210|1"_s});
    EXPECT_EQ(sefaz.consumosIndevidos(), 0);
    EXPECT_TRUE(ambiente.semProblemas());
}

// As the goods-receipt import has it: "Pendentes na SEFAZ: n", the "Ok"
// column a check box one click switches, and the justification asked in the
// input box "Manifestacao" when a manifest needs one.
TEST_P(PainelSefazTest, NaImportacaoOStatusAMarcaEAJustificativaDaTela)
{
    const QString a = chave(55, 411), b = chave(55, 412), c = chave(55, 413);
    auto &sefaz = *ambiente.sefaz;
    for (const QString &k : {a, b, c})
        sefaz.distribuir(kCnpjDestinatario, u"resNFe_v1.01.xsd"_s, vx::dfe::test::resNFe(k));
    sefaz.distribuir(kCnpjDestinatario, u"resEvento_v1.01.xsd"_s, vx::dfe::test::resEvento(c, u"210210"_s));
    ASSERT_EQ(painel->uso(), PainelSefaz::Uso::Importacao) << "the import's is the panel's own";
    EXPECT_FALSE(painel->edtJustificativaSefaz->isVisible());
    executar(painel->btnConsultarSefaz);
    ASSERT_EQ(painel->grdSefaz->rowCount(), 2);
    EXPECT_EQ(painel->lblRetornoSefaz->text(), u"Pendentes na SEFAZ: 2"_s);

    const int la = linhaDa(a);
    ASSERT_GE(la, 0);
    QTableWidgetItem *ok = painel->grdSefaz->item(la, 0);
    EXPECT_EQ(ok->text(), QString());
    EXPECT_EQ(ok->checkState(), Qt::Unchecked);
    clicarCelula(la, 0);
    EXPECT_EQ(ok->checkState(), Qt::Checked);
    clicarCelula(la, 0);
    EXPECT_EQ(painel->grdSefaz->item(la, 0)->checkState(), Qt::Unchecked) << "two clicks leave it as it was";
    // The box is drawn in the cell's middle, 8 pixels off its sides, and shows the mark.
    const auto pedaco = [&](bool meio) {
        QTableWidget *g = painel->grdSefaz;
        const QRect r = g->visualRect(g->model()->index(la, 0));
        return g->viewport()
            ->grab(meio ? QRect(r.center() - QPoint(6, 4), QSize(12, 8)) : QRect(r.left() + 1, r.top() + 2, 6, r.height() - 4))
            .toImage();
    };
    const QImage meioDesmarcado = pedaco(true), ladoDesmarcado = pedaco(false);
    clicarCelula(la, 0);
    EXPECT_EQ(painel->ChavesMarcadas(), QStringList{a});
    EXPECT_NE(pedaco(true), meioDesmarcado) << "the tick shows in the middle of the cell";
    EXPECT_EQ(pedaco(false), ladoDesmarcado) << "nothing of the box at the cell's side";

    vx::test::ModalGuard modais;
    QString titulo, pergunta;
    const auto responder = [&](const QString &texto, bool aceitar) {
        modais.expect([&, texto, aceitar](QWidget *w) {
            auto *d = qobject_cast<QInputDialog *>(w);
            ASSERT_NE(d, nullptr);
            titulo = d->windowTitle();
            pergunta = d->labelText();
            d->setTextValue(texto);
            aceitar ? d->accept() : d->reject();
        });
    };
    // Operation not performed: asked; 14 characters are refused before anything is sent.
    painel->cbManifestoSefaz->setCurrentIndex(3);
    responder(u"quatorze letra"_s, true);
    caixas.answer(u"OK"_s);
    const qsizetype antes = caixas.texts().size();
    QTest::mouseClick(painel->btnManifestarSefaz, Qt::LeftButton);
    EXPECT_EQ(titulo, u"Manifestacao"_s);
    EXPECT_EQ(pergunta, u"Informe a justificativa da operacao nao realizada:"_s);
    ASSERT_EQ(caixas.texts().size(), antes + 1);
    EXPECT_EQ(caixas.last().text, u"Informe uma justificativa com pelo menos 15 caracteres."_s);
    // Given up in the box: nothing is sent, nothing more is said.
    responder(QString(), false);
    QTest::mouseClick(painel->btnManifestarSefaz, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().size(), antes + 1);
    EXPECT_EQ(sefaz.quantidade(u"NFeRecepcaoEvento4"_s), 0);

    // Non-recognition: the justification is optional; sent without one.
    painel->cbManifestoSefaz->setCurrentIndex(2);
    responder(QString(), true);
    caixas.answer(u"OK"_s);
    executar(painel->btnManifestarSefaz);
    EXPECT_EQ(pergunta, u"Justificativa opcional para desconhecimento:"_s);
    EXPECT_EQ(sefaz.eventosRegistrados(), QStringList{a + u"|210220|1"_s});
    EXPECT_EQ(painel->lblRetornoSefaz->text(), u"Pendentes na SEFAZ: 1"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
    EXPECT_TRUE(ambiente.semProblemas());
}

// The fiscal manifest screen: a note acknowledged, its full XML released by
// the next query an hour later, checked, kept and imported into goods
// receipt once; the local receipts list then shows it.
TEST_P(PainelSefazTest, ManifestoDoDestinatarioImportaONotaNoRecebimento)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (7, 1, 'DISTRIBUIDORA PAULISTA')"_s);
    QStringList importadas;
    contexto.telas.registrar(u"TF_ImpXmlNFEnt"_s, [this, &importadas](vx::shell::IContextoDoMenu &, QWidget *) -> QWidget * {
        return new ImportacaoDeTeste(db(), importadas);
    });
    QList<std::pair<int, int>> entregues;
    int recebimentosAbertos = 0;
    contexto.telas.registrar(u"TF_RecMat"_s,
                             [&entregues, &recebimentosAbertos](vx::shell::IContextoDoMenu &, QWidget *) -> QWidget * {
                                 ++recebimentosAbertos;
                                 return new RecebimentoDeTeste(entregues);
                             });
    const QString k = u"35240511222333000181550010000123451123456786"_s;
    auto &sefaz = *ambiente.sefaz;
    sefaz.distribuir(kCnpjDestinatario, u"resNFe_v1.01.xsd"_s, vx::dfe::test::resNFe(k));

    TF_ManifestoDestinatario tela(contexto);
    tela.pnlSefaz->setComponente(std::shared_ptr<TVIVoNFe>(ambiente.nfe.get(), [](TVIVoNFe *) {}));
    lerComoOPrograma(*tela.pnlSefaz);
    tela.show();
    EXPECT_EQ(tela.edtDataInicial->text(), u"01/03/2025"_s);
    EXPECT_EQ(tela.grdNotas->rowCount(), 0);

    {
        QSignalSpy fim(tela.pnlSefaz, &PainelSefaz::trabalhoConcluido);
        QTest::mouseClick(tela.pnlSefaz->btnConsultarSefaz, Qt::LeftButton);
        ASSERT_TRUE(fim.wait(120000));
    }
    ASSERT_EQ(tela.pnlSefaz->grdSefaz->rowCount(), 1);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela.btnLocalizarSefaz, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text,
              u"A NF-e selecionada foi localizada na SEFAZ, mas ainda não está cadastrada no recebimento local."_s);

    liberarOXmlCompletoUmaHoraDepois();
    tela.pnlSefaz->grdSefaz->setCurrentCell(0, 2);
    tela.pnlSefaz->cbManifestoSefaz->setCurrentIndex(1);
    caixas.answer(u"OK"_s);
    {
        QSignalSpy fim(tela.pnlSefaz, &PainelSefaz::trabalhoConcluido);
        QTest::mouseClick(tela.pnlSefaz->btnManifestarSefaz, Qt::LeftButton);
        ASSERT_TRUE(fim.wait(120000));
    }
    const QString resumo = caixas.last().text;
    EXPECT_TRUE(resumo.contains(k + u" - 135 - "_s)) << resumo.toStdString();
    EXPECT_TRUE(resumo.contains(k + u": XML baixado, salvo e importado no recebimento local. Req "_s))
        << resumo.toStdString();
    EXPECT_TRUE(resumo.startsWith(u"Manifesto escolhido: Confirmacao da operacao\nNotas processadas: 1\n"_s))
        << resumo.toStdString();
    EXPECT_TRUE(resumo.endsWith(u"Manifesto enviado: Confirmacao da operacao\nSucesso: 1 de 1"_s))
        << resumo.toStdString();
    EXPECT_EQ(tela.memResumo->toPlainText(), resumo);
    // The distribution asked again for the XML resumed where the first walk stopped.
    EXPECT_TRUE(tela.pnlSefaz->lblRetornoSefaz->text().startsWith(
        u"Consulta completa da distribuição a partir do NSU 1.\n"_s))
        << tela.pnlSefaz->lblRetornoSefaz->text().toStdString();
    EXPECT_TRUE(tela.pnlSefaz->lblRetornoSefaz->text().contains(u"Pendentes encontradas: 0"_s));
    EXPECT_EQ(importadas, QStringList{k});
    EXPECT_EQ(sefaz.eventosRegistrados(), QStringList{k + u"|210200|1"_s});
    EXPECT_TRUE(QFile::exists(ambiente.home.path() + u"/XML/ManifestoDestinatario/11444777000161/"_s + k +
                              u"-procNFe.xml"_s));
    ASSERT_EQ(tela.grdNotas->rowCount(), 1) << "the receipt is listed";
    EXPECT_EQ(tela.grdNotas->item(0, 6)->text(), k);
    EXPECT_EQ(tela.pnlSefaz->grdSefaz->rowCount(), 0) << "confirmed: no longer pending";
    // The note recorded is on the goods-receipt screen, shown for its conclusion.
    const int nrreq = db().scalar(u"SELECT NrReq FROM T_PDC WHERE idnfe = ?"_s, {k}).toInt();
    EXPECT_TRUE(resumo.split(u'\n').contains(k + u": XML baixado, salvo e importado no recebimento local. Req "_s +
                                              QString::number(nrreq)))
        << resumo.toStdString();
    ASSERT_EQ(entregues, (QList<std::pair<int, int>>{{nrreq, 1}}));
    ASSERT_NE(tela.Recebimento(), nullptr);
    EXPECT_TRUE(tela.Recebimento()->isVisible());

    // Imported once: a second hand-over finds the receipt, and opens nothing.
    EXPECT_EQ(tela.ImportarNoRecebimento(k, genuina(), {}),
              k + u": XML baixado, salvo e importado no recebimento local. Req "_s + QString::number(nrreq))
        << "the receipt there is";
    EXPECT_EQ(importadas, QStringList{k});
    EXPECT_EQ(entregues.size(), 1);
    // A later import goes to the same goods-receipt screen.
    db().command(u"DELETE FROM T_PDC"_s);
    tela.ImportarNoRecebimento(k, genuina(), {});
    EXPECT_EQ(entregues.size(), 2);
    EXPECT_EQ(recebimentosAbertos, 1);
    delete tela.Recebimento();
    EXPECT_TRUE(ambiente.semProblemas());
}

// An import that goods receipt refuses after a confirmação: its message is
// shown and the result text is not; the event stays registered and the XML
// saved.
TEST_P(PainelSefazTest, ImportacaoRecusadaDepoisDoManifestoSoMostraOMotivo)
{
    contexto.telas.registrar(u"TF_ImpXmlNFEnt"_s, [](vx::shell::IContextoDoMenu &, QWidget *) -> QWidget * {
        return new ImportacaoQueRecusa;
    });
    const QString k = u"35240511222333000181550010000123451123456786"_s;
    auto &sefaz = *ambiente.sefaz;
    distribuirERegistrar({k}, {});
    TF_ManifestoDestinatario tela(contexto);
    lerComoOPrograma(*tela.pnlSefaz);
    abrir(tela);
    consultarNaTela(tela);
    if (HasFatalFailure())
        return;
    liberarOXmlCompletoUmaHoraDepois();
    ASSERT_EQ(tela.pnlSefaz->grdSefaz->rowCount(), 1);
    tela.pnlSefaz->grdSefaz->setCurrentCell(0, 2);
    tela.pnlSefaz->cbManifestoSefaz->setCurrentIndex(1);
    caixas.clear();
    caixas.answer(u"OK"_s);
    manifestarNaTela(tela);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(caixas.texts(), QStringList{u"O fornecedor da nota não está cadastrado."_s});
    EXPECT_EQ(tela.memResumo->toPlainText(), QString()) << "no result text";
    EXPECT_EQ(sefaz.eventosRegistrados(), QStringList{k + u"|210200|1"_s});
    EXPECT_TRUE(QFile::exists(ambiente.home.path() + u"/XML/ManifestoDestinatario/11444777000161/"_s + k +
                              u"-procNFe.xml"_s));
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_PDC"_s).toInt(), 0);
}

// The manifest screen's context menu on both grids, the colour legend, the
// raw answer of the distribution and the area toggle.
TEST_P(PainelSefazTest, MenuDeContextoLegendaERetornoWS)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (7, 1, 'DISTRIBUIDORA PAULISTA')"_s);
    const QString k = u"35240511222333000181550010000123451123456786"_s;
    ambiente.sefaz->distribuir(kCnpjDestinatario, u"resNFe_v1.01.xsd"_s, vx::dfe::test::resNFe(k));
    TF_ManifestoDestinatario tela(contexto);
    tela.pnlSefaz->setComponente(std::shared_ptr<TVIVoNFe>(ambiente.nfe.get(), [](TVIVoNFe *) {}));
    tela.show();

    // The theme's colours: the form, the filter strip and its labels.
    EXPECT_EQ(tela.palette().color(QPalette::Window), TStyles::atual().BackgroundColor);
    EXPECT_EQ(tela.pnlFiltros->palette().color(QPalette::Window), TStyles::atual().SecondaryColor);
    for (QLabel *l : tela.pnlFiltros->findChildren<QLabel *>())
        EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(Qt::white)) << l->text().toStdString();
    EXPECT_EQ(tela.pnlFiltros->findChildren<QLabel *>().size(), 4);

    QStringList legenda;
    for (QLabel *l : tela.pnlSefaz->findChild<QWidget *>(u"pnlLegenda"_s)->findChildren<QLabel *>())
        if (!l->text().isEmpty())
            legenda << l->text();
    EXPECT_EQ(legenda, (QStringList{u"Ciência"_s, u"Confirmação"_s, u"Desconhecimento"_s, u"Oper. não realizada"_s}));
    ASSERT_EQ(tela.pnlSefaz->pgRetorno->count(), 2);
    EXPECT_EQ(tela.pnlSefaz->pgRetorno->tabText(1), u"Retorno WS"_s);
    {
        QSignalSpy fim(tela.pnlSefaz, &PainelSefaz::trabalhoConcluido);
        QTest::mouseClick(tela.pnlSefaz->btnConsultarSefaz, Qt::LeftButton);
        ASSERT_TRUE(fim.wait(120000));
    }
    EXPECT_TRUE(tela.pnlSefaz->memoRetornoWS->toPlainText().contains(u"retDistDFeInt"_s))
        << tela.pnlSefaz->memoRetornoWS->toPlainText().toStdString();
    ASSERT_EQ(tela.pnlSefaz->grdSefaz->rowCount(), 1);
    tela.pnlSefaz->grdSefaz->setCurrentCell(0, 2);
    EXPECT_EQ(tela.pnlSefaz->btnManifestarSefaz->text(), u"Enviar manifesto das marcadas"_s);
    {
        // The justification says which manifests it is for.
        auto *rotulo = tela.pnlSefaz->findChild<QLabel *>(u"lblJustificativaSefaz"_s);
        ASSERT_NE(rotulo, nullptr);
        EXPECT_EQ(rotulo->text(), u"Justificativa para desconhecimento/operação não realizada"_s);
        EXPECT_EQ(rotulo->buddy(), tela.pnlSefaz->edtJustificativaSefaz);
        EXPECT_TRUE(rotulo->isVisible());
    }
    // The pending grid tells, after "Ok", whether the note has its receipt here.
    QTableWidget *pendentes = tela.pnlSefaz->grdSefaz;
    QStringList titulos;
    for (int visual = 0; visual < pendentes->columnCount(); ++visual)
        titulos << pendentes->horizontalHeaderItem(pendentes->horizontalHeader()->logicalIndex(visual))->text();
    EXPECT_EQ(titulos, (QStringList{u"Ok"_s, u"Local"_s, u"Req"_s, u"Status"_s, u"NSU"_s, u"Tipo"_s, u"Emissão"_s,
                                    u"Fornecedor"_s, u"Valor"_s, u"Manifestação"_s, u"Chave NFe"_s, u"XML"_s}));
    const auto pendente = [pendentes](const char *titulo) {
        for (int c = 0; c < pendentes->columnCount(); ++c)
            if (pendentes->horizontalHeaderItem(c)->text() == QString::fromUtf8(titulo))
                return pendentes->item(0, c)->text();
        return u"?"_s;
    };
    EXPECT_EQ(pendente("Local"), u"N"_s);
    EXPECT_EQ(pendente("Req"), QString());
    EXPECT_EQ(pendente("Tipo"), u"NF-e"_s);

    const auto acao = [&tela](QMenu *m, const char *nome) {
        QAction *a = m->findChild<QAction *>(QString::fromLatin1(nome));
        EXPECT_TRUE(a) << nome;
        return a;
    };
    // From the pending grid, a note with no local receipt: found, not opened, not manifested from here.
    QMenu *m = tela.MenuDe(tela.pnlSefaz->grdSefaz);
    EXPECT_TRUE(acao(m, "mnuLocalizarDocumento")->isVisible());
    EXPECT_TRUE(acao(m, "mnuLocalizarDocumento")->isEnabled());
    EXPECT_TRUE(acao(m, "mnuAbrirNotaLocal")->isVisible());
    EXPECT_FALSE(acao(m, "mnuAbrirNotaLocal")->isEnabled());
    EXPECT_FALSE(acao(m, "mnuManifestarSelecionada")->isEnabled());
    // From the receipts grid: only what concerns a receipt, and none is listed.
    m = tela.MenuDe(tela.grdNotas);
    EXPECT_FALSE(acao(m, "mnuLocalizarDocumento")->isVisible());
    EXPECT_FALSE(acao(m, "mnuEnviarMarcadas")->isVisible());
    EXPECT_TRUE(acao(m, "mnuConsultarSefaz")->isVisible());
    EXPECT_FALSE(acao(m, "mnuManifestarSelecionada")->isEnabled());

    // With its receipt recorded, the pending note is manifested on its own key.
    db().command(u"INSERT INTO T_PDC (cdemp, emprec, CodFor, empfor, nrNFC, modelo, idnfe, StaReq, DtSta, totnf) "
                 "VALUES (1, 1, 7, 1, '12345', '55', ?, 'A', ?, 1581.6)"_s,
                 {k, QDateTime(QDate(2025, 3, 11), QTime(10, 0))});
    QTest::mouseClick(tela.btnPesquisar, Qt::LeftButton);
    EXPECT_EQ(pendente("Local"), u"S"_s);
    EXPECT_EQ(pendente("Req"), db().scalar(u"SELECT NrReq FROM T_PDC WHERE idnfe = ?"_s, {k}).toString());
    EXPECT_EQ(pendente("Status"), u"A"_s);
    m = tela.MenuDe(tela.pnlSefaz->grdSefaz);
    EXPECT_TRUE(acao(m, "mnuAbrirNotaLocal")->isEnabled());
    ASSERT_TRUE(acao(m, "mnuCiencia")->isEnabled());
    caixas.clear();
    caixas.answer(u"OK"_s);
    {
        QSignalSpy fim(tela.pnlSefaz, &PainelSefaz::trabalhoConcluido);
        acao(m, "mnuCiencia")->trigger();
        ASSERT_TRUE(fim.wait(120000));
    }
    EXPECT_EQ(ambiente.sefaz->eventosRegistrados(), QStringList{k + u"|210210|1"_s});

    tela.resize(1100, 760);
    auto *divisao = tela.findChild<QSplitter *>(u"splSefaz"_s);
    ASSERT_NE(divisao, nullptr);
    divisao->setSizes({200, 150, 300});
    const int aberto = divisao->sizes().at(2);
    tela.AlternarAreaSefaz();
    EXPECT_EQ(tela.btnAlternarAreaSefaz->text(), u"> Area SEFAZ"_s);
    EXPECT_FALSE(tela.pnlSefaz->pgRetorno->isVisible());
    EXPECT_EQ(divisao->sizes().at(2), 110) << "the panel shrinks to its buttons";
    tela.AlternarAreaSefaz();
    EXPECT_EQ(tela.btnAlternarAreaSefaz->text(), u"v Area SEFAZ"_s);
    EXPECT_TRUE(tela.pnlSefaz->pgRetorno->isVisible());
    EXPECT_EQ(divisao->sizes().at(2), aberto) << "the height it had comes back";
}

// "Manifestar nota selecionada" from the context menu: the note is judged on
// the grid the menu came from, and nothing goes to the authority for a
// receipt without a valid key or a pending note whose receipt is gone.
TEST_P(PainelSefazTest, ManifestoPeloMenuExigeANotaDaGrade)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (7, 1, 'DISTRIBUIDORA PAULISTA')"_s);
    const QString k = u"35240511222333000181550010000123451123456786"_s;
    ambiente.sefaz->distribuir(kCnpjDestinatario, u"resNFe_v1.01.xsd"_s, vx::dfe::test::resNFe(k));
    TF_ManifestoDestinatario tela(contexto);
    tela.pnlSefaz->setComponente(std::shared_ptr<TVIVoNFe>(ambiente.nfe.get(), [](TVIVoNFe *) {}));
    tela.show();
    const auto motivo = [&tela] {
        try {
            tela.ValidarManifestoPeloMenu();
        } catch (const vx::Error &e) {
            return e.message();
        }
        return QString();
    };
    const auto acao = [](QMenu *m, const char *nome) { return m->findChild<QAction *>(QString::fromLatin1(nome)); };

    // Nothing on either grid.
    tela.MenuDe(tela.grdNotas);
    EXPECT_EQ(motivo(), u"Selecione uma NF-e de entrada."_s);
    tela.MenuDe(tela.pnlSefaz->grdSefaz);
    EXPECT_EQ(motivo(), u"Selecione um documento retornado pela SEFAZ."_s);

    {
        QSignalSpy fim(tela.pnlSefaz, &PainelSefaz::trabalhoConcluido);
        QTest::mouseClick(tela.pnlSefaz->btnConsultarSefaz, Qt::LeftButton);
        ASSERT_TRUE(fim.wait(120000));
    }
    ASSERT_EQ(tela.pnlSefaz->grdSefaz->rowCount(), 1);
    tela.pnlSefaz->grdSefaz->setCurrentCell(0, 2);
    QMenu *m = tela.MenuDe(tela.pnlSefaz->grdSefaz);
    EXPECT_FALSE(acao(m, "mnuCiencia")->isEnabled());
    EXPECT_EQ(motivo(), u"A NF-e selecionada ainda não foi localizada no recebimento local. Localize ou importe a "
                        u"nota antes de manifestar."_s);

    // A receipt whose key was typed wrong: the menu offers it, the sub-item refuses it.
    db().command(u"INSERT INTO T_PDC (cdemp, emprec, CodFor, empfor, nrNFC, modelo, idnfe, StaReq, DtSta, totnf) "
                 "VALUES (1, 1, 7, 1, '999', '55', '3524051122233300018155001', 'A', ?, 10)"_s,
                 {QDateTime(QDate(2025, 3, 11), QTime(9, 0))});
    QTest::mouseClick(tela.btnPesquisar, Qt::LeftButton);
    ASSERT_EQ(tela.grdNotas->rowCount(), 1);
    m = tela.MenuDe(tela.grdNotas);
    ASSERT_TRUE(acao(m, "mnuCiencia")->isEnabled());
    caixas.clear();
    caixas.answer(u"OK"_s);
    acao(m, "mnuCiencia")->trigger();
    EXPECT_EQ(caixas.texts().value(0), u"A chave da NF-e selecionada está inválida."_s);

    // The pending note had its receipt when the menu opened; it went before the choice.
    db().command(u"INSERT INTO T_PDC (cdemp, emprec, CodFor, empfor, nrNFC, modelo, idnfe, StaReq, DtSta, totnf) "
                 "VALUES (1, 1, 7, 1, '12345', '55', ?, 'A', ?, 1581.6)"_s,
                 {k, QDateTime(QDate(2025, 3, 11), QTime(10, 0))});
    m = tela.MenuDe(tela.pnlSefaz->grdSefaz);
    ASSERT_TRUE(acao(m, "mnuConfirmacao")->isEnabled());
    db().command(u"DELETE FROM T_PDC WHERE idnfe = ?"_s, {k});
    caixas.clear();
    caixas.answer(u"OK"_s);
    acao(m, "mnuConfirmacao")->trigger();
    EXPECT_EQ(caixas.texts().value(0), u"Não foi possível localizar a NF-e selecionada no recebimento local."_s);
    EXPECT_EQ(ambiente.sefaz->quantidade(u"NFeRecepcaoEvento4"_s), 0);
    EXPECT_TRUE(ambiente.sefaz->eventosRegistrados().isEmpty());
}

// Nothing pending on the grid (no consultation yet): the manifest goes to
// the local receipt chosen in the receipts grid.
TEST_P(PainelSefazTest, SemPendentesOManifestoVaiParaORecebimentoAtual)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (7, 1, 'DISTRIBUIDORA PAULISTA')"_s);
    const QString k = u"35240511222333000181550010000123451123456786"_s;
    db().command(u"INSERT INTO T_PDC (cdemp, emprec, CodFor, empfor, nrNFC, modelo, idnfe, StaReq, DtSta, totnf) "
                 "VALUES (1, 1, 7, 1, '12345', '55', ?, 'A', ?, 1581.6)"_s,
                 {k, QDateTime(QDate(2025, 3, 11), QTime(10, 0))});
    TF_ManifestoDestinatario tela(contexto);
    tela.pnlSefaz->setComponente(std::shared_ptr<TVIVoNFe>(ambiente.nfe.get(), [](TVIVoNFe *) {}));
    tela.show();
    ASSERT_EQ(tela.grdNotas->rowCount(), 1);
    ASSERT_EQ(tela.pnlSefaz->grdSefaz->rowCount(), 0);
    EXPECT_EQ(tela.pnlSefaz->ChavesMarcadas(), QStringList{k});
    caixas.answer(u"OK"_s);
    {
        QSignalSpy fim(tela.pnlSefaz, &PainelSefaz::trabalhoConcluido);
        QTest::mouseClick(tela.pnlSefaz->btnManifestarSefaz, Qt::LeftButton);
        ASSERT_TRUE(fim.wait(120000));
    }
    EXPECT_EQ(ambiente.sefaz->eventosRegistrados(), QStringList{k + u"|210210|1"_s});
    EXPECT_TRUE(tela.memResumo->toPlainText().endsWith(u"Sucesso: 1 de 1"_s)) << tela.memResumo->toPlainText().toStdString();
}

// The manifest screen's own texts: its caption, the filter strip's labels and
// buttons in their order, the date boxes' mask, the items grid's titles, the
// answer tabs and the NSU box; "Fechar" closes it.
TEST_P(PainelSefazTest, TextosDaTelaDoManifesto)
{
    TF_ManifestoDestinatario tela(contexto);
    tela.pnlSefaz->setComponente(std::shared_ptr<TVIVoNFe>(ambiente.nfe.get(), [](TVIVoNFe *) {}));
    tela.show();
    EXPECT_EQ(tela.windowTitle(), u"Manifesto do Destinatário"_s);
    QStringList filtros;
    for (int i = 0; i < tela.pnlFiltros->layout()->count(); ++i) {
        QWidget *w = tela.pnlFiltros->layout()->itemAt(i)->widget();
        if (auto *l = qobject_cast<QLabel *>(w))
            filtros << l->text();
        else if (auto *b = qobject_cast<QPushButton *>(w))
            filtros << u"["_s + b->text() + u"]"_s;
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            filtros << u"<"_s + e->objectName() + u">"_s;
    }
    EXPECT_EQ(filtros.join(u' '), u"Código fornecedor <edtFornecedor> Número NF <edtNumero> Data inicial "
                                  u"<edtDataInicial> Data final <edtDataFinal> [Pesquisar] [Abrir recebimento local] "
                                  u"[v Area SEFAZ] [Fechar]"_s);
    for (QLineEdit *e : {tela.edtDataInicial, tela.edtDataFinal}) {
        EXPECT_EQ(e->inputMask(), u"99/99/9999"_s) << e->objectName().toStdString();
        e->clear();
        EXPECT_EQ(e->text(), u"//"_s) << "an empty box is the bare mask";
    }
    QStringList itens;
    for (int c = 0; c < tela.grdItens->columnCount(); ++c)
        itens << tela.grdItens->horizontalHeaderItem(c)->text() + u" "_s +
                     QString::number(tela.grdItens->columnWidth(c));
    EXPECT_EQ(itens, (QStringList{u"Item 70"_s, u"Cód. NF 90"_s, u"Descrição 280"_s, u"Und 50"_s, u"Qtde 80"_s,
                                  u"Preço 80"_s, u"CFOP 65"_s, u"CST 55"_s, u"NCM 90"_s}));
    QStringList notas;
    for (int c = 0; c < tela.grdNotas->columnCount(); ++c)
        notas << QString::number(tela.grdNotas->columnWidth(c));
    EXPECT_EQ(notas.join(u' '), u"60 90 110 240 90 70 230"_s);
    EXPECT_EQ((QStringList{tela.pnlSefaz->pgRetorno->tabText(0), tela.pnlSefaz->pgRetorno->tabText(1)}),
              (QStringList{u"Pendências SEFAZ"_s, u"Retorno WS"_s}));
    EXPECT_EQ(tela.pnlSefaz->btnConsultarSefaz->text(), u"Consultar pendentes"_s);
    EXPECT_GE(tela.pnlSefaz->btnManifestarSefaz->minimumWidth(), 230);
    EXPECT_EQ(tela.pnlSefaz->edtUltNSUSefaz->text(), u"Completa"_s);
    EXPECT_TRUE(tela.pnlSefaz->edtUltNSUSefaz->isReadOnly());
    EXPECT_FALSE(tela.pnlSefaz->edtUltNSUSefaz->isEnabled());
    EXPECT_TRUE(tela.memResumo->isReadOnly());
    QTest::mouseClick(tela.btnFechar, Qt::LeftButton);
    EXPECT_FALSE(tela.isVisible());
}

// "Retorno WS" holds what the authority answered to the consultation just
// made: a consultation that the hour keeps from asking anything shows no
// answer, neither the last manifest's nor the earlier consultation's.
TEST_P(PainelSefazTest, RetornoWSSoDaConsultaFeita)
{
    distribuirERegistrar({chave(55, 921)}, {});
    TF_ManifestoDestinatario tela(contexto);
    abrir(tela);
    consultarNaTela(tela);
    if (HasFatalFailure())
        return;
    QPlainTextEdit *bruto = tela.pnlSefaz->memoRetornoWS;
    EXPECT_TRUE(bruto->toPlainText().contains(u"retDistDFeInt"_s)) << bruto->toPlainText().toStdString();
    ASSERT_EQ(tela.pnlSefaz->grdSefaz->rowCount(), 1);
    tela.pnlSefaz->grdSefaz->setCurrentCell(0, 2);
    tela.pnlSefaz->cbManifestoSefaz->setCurrentIndex(2);
    caixas.answer(u"OK"_s);
    manifestarNaTela(tela);
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(bruto->toPlainText().contains(u"retEnvEvento"_s)) << bruto->toPlainText().toStdString();

    // Within the hour: nothing asked, so no answer shown.
    const int antes = ambiente.sefaz->quantidade(u"NFeDistribuicaoDFe"_s);
    consultarNaTela(tela);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(ambiente.sefaz->quantidade(u"NFeDistribuicaoDFe"_s), antes) << "the hour keeps it from asking";
    EXPECT_EQ(bruto->toPlainText(), QString());
}

// "Manifestar nota selecionada" goes to the note the menu was opened on, and
// only to it: from the receipts grid the receipt chosen there, while the
// pending grid has other notes, one of them marked and another current; from
// the pending grid its current row, past a row marked beside it.
TEST_P(PainelSefazTest, ManifestoPeloMenuVaiSoParaANotaDoMenu)
{
    const QString recebida = chave(55, 911), marcada = chave(55, 912), atual = chave(55, 913),
                  outraRecebida = chave(55, 914);
    distribuirERegistrar({marcada, atual, outraRecebida}, {{41, u"911"_s, recebida}, {42, u"914"_s, outraRecebida}});
    TF_ManifestoDestinatario tela(contexto);
    abrir(tela);
    consultarNaTela(tela);
    if (HasFatalFailure())
        return;
    QTableWidget *g = tela.pnlSefaz->grdSefaz;
    ASSERT_EQ(g->rowCount(), 3);
    // One row marked by its "Ok" cell, another current.
    const QRect ok = g->visualRect(g->model()->index(linhaComTexto(g, marcada), 0));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, ok.center());
    ASSERT_EQ(tela.pnlSefaz->ChavesMarcadas(), QStringList{marcada});
    g->setCurrentCell(linhaComTexto(g, atual), 2);
    const auto acao = [](QMenu *m, const char *nome) { return m->findChild<QAction *>(QString::fromLatin1(nome)); };
    const auto manifestar = [&](QMenu *m) {
        caixas.clear();
        caixas.answer(u"OK"_s);
        QSignalSpy fim(tela.pnlSefaz, &PainelSefaz::trabalhoConcluido);
        acao(m, "mnuCiencia")->trigger();
        ASSERT_TRUE(fim.wait(120000)) << caixas.texts().join(u'|').toStdString();
    };

    // From the receipts grid, the receipt chosen there.
    ASSERT_EQ(tela.grdNotas->rowCount(), 2);
    tela.grdNotas->setCurrentCell(linhaComTexto(tela.grdNotas, recebida), 0);
    manifestar(tela.MenuDe(tela.grdNotas));
    if (HasFatalFailure())
        return;
    EXPECT_EQ(ambiente.sefaz->eventosRegistrados(), QStringList{recebida + u"|210210|1"_s});

    // From the pending grid, its current row with a receipt, the marked one left.
    relogio.agora = relogio.agora.addSecs(3601);
    ambiente.sefaz->esquecerConsultasDaDistribuicao();
    consultarNaTela(tela);
    if (HasFatalFailure())
        return;
    g->setCurrentCell(linhaComTexto(g, outraRecebida), 2);
    QMenu *m = tela.MenuDe(g);
    ASSERT_TRUE(acao(m, "mnuCiencia")->isEnabled());
    manifestar(m);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(ambiente.sefaz->eventosRegistrados(),
              (QStringList{recebida + u"|210210|1"_s, outraRecebida + u"|210210|1"_s}));
    EXPECT_EQ(ambiente.sefaz->quantidade(u"NFeRecepcaoEvento4"_s), 2);
}

// Each of the four manifests sent from the manifest screen on a receipt of
// its own, read in the message as the authority got it: its code, the
// company's CNPJ, the national organ, the key, the first sequence, and the
// justification only where the event takes one; the justification rules
// refused on the screen before anything goes; the summary of each run; and
// after a ciência with no full XML in the distribution, the line that says so.
TEST_P(PainelSefazTest, CadaManifestoComoChegaAAutoridade)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (7, 1, 'DISTRIBUIDORA PAULISTA')"_s);
    struct Caso
    {
        int indice;
        const char *texto, *codigo, *justificativa, *enviada;
    };
    const Caso casos[] = {
        {0, "Ciencia da operacao", "210210", "Texto que a ciencia nao leva", nullptr},
        {1, "Confirmacao da operacao", "210200", "", nullptr},
        {2, "Desconhecimento da operacao", "210220", "", nullptr},
        {3, "Operacao nao realizada", "210240", "  Mercadoria devolvida ao transportador  ",
         "Mercadoria devolvida ao transportador"},
    };
    QStringList chaves;
    for (int i = 0; i < 4; ++i) {
        chaves << chave(55, 801 + i);
        db().command(u"INSERT INTO T_PDC (NrReq, cdemp, emprec, CodFor, empfor, nrNFC, modelo, idnfe, StaReq, DtSta, "
                     "totnf) VALUES (?, 1, 1, 7, 1, ?, '55', ?, 'A', '2025-03-10 10:00:00', 10)"_s,
                     {21 + i, QString::number(801 + i), chaves.last()});
    }
    TF_ManifestoDestinatario tela(contexto);
    tela.pnlSefaz->setComponente(std::shared_ptr<TVIVoNFe>(ambiente.nfe.get(), [](TVIVoNFe *) {}));
    tela.show();
    ASSERT_EQ(tela.grdNotas->rowCount(), 4);
    // The manifest choice: its four items, list only, the first chosen.
    QComboBox *escolha = tela.pnlSefaz->cbManifestoSefaz;
    QStringList opcoes;
    for (int i = 0; i < escolha->count(); ++i)
        opcoes << escolha->itemText(i);
    EXPECT_EQ(opcoes, (QStringList{u"Ciência da operação"_s, u"Confirmação da operação"_s,
                                   u"Desconhecimento da operação"_s, u"Operação não realizada"_s}));
    EXPECT_FALSE(escolha->isEditable());
    EXPECT_EQ(escolha->currentIndex(), 0);
    const auto linhaDoRecebimento = [&tela](const QString &k) {
        for (int r = 0; r < tela.grdNotas->rowCount(); ++r)
            if (tela.grdNotas->item(r, 6)->text() == k)
                return r;
        return -1;
    };
    auto &sefaz = *ambiente.sefaz;

    // The justification's rules, on the screen: nothing goes out.
    const struct
    {
        int indice;
        const char *texto, *mensagem;
    } recusas[] = {
        {3, "", "Informe uma justificativa com pelo menos 15 caracteres."},
        {3, "  quatorze letr  ", "Informe uma justificativa com pelo menos 15 caracteres."},
        {2, "curta demais", "Quando informada, a justificativa deve ter pelo menos 15 caracteres."},
    };
    tela.grdNotas->setCurrentCell(0, 0);
    for (const auto &r : recusas) {
        tela.pnlSefaz->cbManifestoSefaz->setCurrentIndex(r.indice);
        tela.pnlSefaz->edtJustificativaSefaz->setText(QString::fromUtf8(r.texto));
        caixas.clear();
        caixas.answer(u"OK"_s);
        QTest::mouseClick(tela.pnlSefaz->btnManifestarSefaz, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8(r.mensagem)}) << r.texto;
    }
    EXPECT_EQ(sefaz.quantidade(u"NFeRecepcaoEvento4"_s), 0);

    for (const Caso &c : casos) {
        const QString k = chaves.at(c.indice);
        QTest::mouseClick(tela.btnPesquisar, Qt::LeftButton);
        ASSERT_EQ(tela.grdNotas->rowCount(), 4);
        tela.grdNotas->setCurrentCell(linhaDoRecebimento(k), 0);
        tela.pnlSefaz->cbManifestoSefaz->setCurrentIndex(c.indice);
        tela.pnlSefaz->edtJustificativaSefaz->setText(QString::fromUtf8(c.justificativa));
        caixas.clear();
        caixas.answer(u"OK"_s);
        QSignalSpy fim(tela.pnlSefaz, &PainelSefaz::trabalhoConcluido);
        QTest::mouseClick(tela.pnlSefaz->btnManifestarSefaz, Qt::LeftButton);
        ASSERT_TRUE(fim.wait(120000)) << c.texto;
        const QString texto = QString::fromUtf8(c.texto);
        const QString resumo = tela.memResumo->toPlainText();
        EXPECT_TRUE(resumo.startsWith(u"Manifesto escolhido: "_s + texto + u"\nNotas processadas: 1\n\n"_s + k +
                                      u" - 135 - "_s))
            << resumo.toStdString();
        EXPECT_TRUE(resumo.endsWith(u"\n\nManifesto enviado: "_s + texto + u"\nSucesso: 1 de 1"_s)) << resumo.toStdString();
        const bool baixa = c.indice <= 1;
        EXPECT_EQ(resumo.contains(k + u": manifesto registrado, mas o XML completo ainda não foi disponibilizado na "
                                      u"distribuição."_s),
                  baixa)
            << resumo.toStdString();
        // The raw-answer box: this run's answer, and only it.
        const QString bruto = tela.pnlSefaz->memoRetornoWS->toPlainText();
        EXPECT_TRUE(bruto.contains(u"retEnvEvento"_s) && bruto.contains(k)) << bruto.toStdString();
        for (const QString &outra : chaves)
            if (outra != k)
                EXPECT_FALSE(bruto.contains(outra)) << c.texto;
        // After a ciência or confirmação the receipts grid shows that note.
        if (baixa) {
            ASSERT_EQ(tela.grdNotas->rowCount(), 1) << c.texto;
            EXPECT_EQ(tela.grdNotas->item(0, 6)->text(), k);
        } else {
            EXPECT_EQ(tela.grdNotas->rowCount(), 4) << c.texto;
        }
    }

    // The messages as they came, one batch each, in the order sent.
    QStringList mensagens;
    for (const auto &p : sefaz.pedidos())
        if (p.servico == u"NFeRecepcaoEvento4") {
            EXPECT_EQ(p.lugar, u"AN"_s);
            mensagens << QString::fromUtf8(p.mensagem);
        }
    ASSERT_EQ(mensagens.size(), 4);
    const auto elemento = [](const QString &xml, const char *nome) {
        const QRegularExpression re(u"<%1>([^<]*)</%1>"_s.arg(QString::fromLatin1(nome)));
        const auto m = re.match(xml);
        return m.hasMatch() ? m.captured(1) : u"(none)"_s;
    };
    for (const Caso &c : casos) {
        const QString &xml = mensagens.at(c.indice);
        EXPECT_EQ((QStringList{elemento(xml, "cOrgao"), elemento(xml, "CNPJ"), elemento(xml, "chNFe"),
                               elemento(xml, "tpEvento"), elemento(xml, "nSeqEvento"), elemento(xml, "xJust")}),
                  (QStringList{u"91"_s, u"11444777000161"_s, chaves.at(c.indice), QString::fromLatin1(c.codigo),
                               u"1"_s, c.enviada ? QString::fromUtf8(c.enviada) : u"(none)"_s}))
            << c.texto;
    }
    QStringList registrados;
    for (const Caso &c : casos)
        registrados << chaves.at(c.indice) + u"|"_s + QString::fromLatin1(c.codigo) + u"|1"_s;
    registrados.sort();
    EXPECT_EQ(sefaz.eventosRegistrados(), registrados);

    // "Consultar pendentes" (an hour later) and the menu's "Consultar SEFAZ":
    // the last manifest's summary goes, the pending tab comes to the front.
    relogio.agora = relogio.agora.addSecs(3601);
    sefaz.esquecerConsultasDaDistribuicao();
    for (int vez = 0; vez < 2; ++vez) {
        ASSERT_FALSE(tela.memResumo->toPlainText().isEmpty());
        tela.pnlSefaz->pgRetorno->setCurrentIndex(1);
        QSignalSpy fim(tela.pnlSefaz, &PainelSefaz::trabalhoConcluido);
        if (vez == 0)
            QTest::mouseClick(tela.pnlSefaz->btnConsultarSefaz, Qt::LeftButton);
        else
            tela.MenuDe(tela.grdNotas)->findChild<QAction *>(u"mnuConsultarSefaz"_s)->trigger();
        EXPECT_TRUE(tela.memResumo->toPlainText().isEmpty()) << vez;
        ASSERT_TRUE(fim.wait(120000));
        EXPECT_EQ(tela.pnlSefaz->pgRetorno->currentIndex(), 0) << vez;
        EXPECT_TRUE(tela.pnlSefaz->memoRetornoWS->toPlainText().contains(u"retDistDFeInt"_s)) << vez;
        tela.memResumo->setPlainText(u"resumo anterior"_s);
        relogio.agora = relogio.agora.addSecs(3601);
        sefaz.esquecerConsultasDaDistribuicao();
    }
    EXPECT_TRUE(ambiente.semProblemas());
}

// A pending note double clicked on the manifest screen opens its receipt
// here, or says it has none; the right button opens the context menu on
// each grid at the pointer, its items in their order.
TEST_P(PainelSefazTest, DuploCliqueEBotaoDireitoNasGradesDoManifesto)
{
    const QString comRecebimento = chave(55, 901), semRecebimento = chave(55, 902), outro = chave(55, 903);
    distribuirERegistrar({comRecebimento, semRecebimento}, {{31, u"901"_s, comRecebimento}, {32, u"903"_s, outro}});
    TF_ManifestoDestinatario tela(contexto);
    abrir(tela);
    ASSERT_EQ(tela.grdNotas->rowCount(), 2);
    consultarNaTela(tela);
    if (HasFatalFailure())
        return;
    QTableWidget *g = tela.pnlSefaz->grdSefaz;
    ASSERT_EQ(g->rowCount(), 2);
    const auto linhaDa = [g](const QString &k) { return linhaComTexto(g, k); };
    const auto duploClique = [g](int linha) {
        const QRect r = g->visualRect(g->model()->index(linha, 2));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
    };
    caixas.clear();
    caixas.answer(u"OK"_s);
    duploClique(linhaDa(semRecebimento));
    EXPECT_EQ(caixas.texts(),
              QStringList{u"A NF-e selecionada foi localizada na SEFAZ, mas ainda não está cadastrada no recebimento "
                          u"local."_s});
    EXPECT_EQ(tela.grdNotas->rowCount(), 0) << "the receipts searched by its key";
    caixas.clear();
    duploClique(linhaDa(comRecebimento));
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    ASSERT_EQ(tela.grdNotas->rowCount(), 1);
    EXPECT_EQ(tela.grdNotas->item(0, 0)->text(), u"31"_s);
    EXPECT_EQ(QApplication::focusWidget(), tela.grdNotas);
    EXPECT_TRUE(carregadas.isEmpty() && ambiente.sefaz->quantidade(u"NFeRecepcaoEvento4"_s) == 0)
        << "nothing loaded or sent";

    // The right button on each grid: the menu at the pointer.
    const auto itens = [](QMenu *m) {
        QStringList out;
        for (QAction *a : m->actions())
            if (a->isVisible())
                out << (a->isSeparator() ? u"-"_s : a->text());
        return out;
    };
    for (QTableWidget *grade : {g, tela.grdNotas}) {
        const QRect r = grade->visualRect(grade->model()->index(0, 1));
        QMenu *aberto = nullptr;
        QTimer::singleShot(0, &tela, [&aberto] {
            aberto = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (aberto)
                aberto->close();
        });
        QContextMenuEvent clique(QContextMenuEvent::Mouse, r.center(), grade->viewport()->mapToGlobal(r.center()));
        QApplication::sendEvent(grade->viewport(), &clique);
        QTest::qWait(50);
        ASSERT_NE(aberto, nullptr) << grade->objectName().toStdString();
        if (grade == g)
            EXPECT_EQ(itens(aberto), (QStringList{u"Consultar SEFAZ"_s, u"Localizar documento selecionado"_s,
                                                  u"Enviar manifesto das marcadas"_s, u"Abrir nota local"_s, u"-"_s,
                                                  u"Manifestar nota selecionada"_s, u"-"_s, u"Fechar"_s}));
        else
            EXPECT_EQ(itens(aberto), (QStringList{u"Consultar SEFAZ"_s, u"Manifestar nota selecionada"_s, u"-"_s,
                                                  u"Fechar"_s}));
    }
    // The legend under the distribution's text: four swatches in the rows'
    // colours, each with its caption 25 pixels to its right.
    QWidget *legenda = tela.pnlSefaz->findChild<QWidget *>(u"pnlLegenda"_s);
    ASSERT_NE(legenda, nullptr);
    EXPECT_EQ(legenda->height(), 36);
    QStringList amostras;
    for (QLabel *l : legenda->findChildren<QLabel *>())
        if (l->text().isEmpty())
            amostras << u"%1,%2 %3x%4 %5"_s.arg(l->x()).arg(l->y()).arg(l->width()).arg(l->height())
                            .arg(l->palette().color(QPalette::Window).name());
        else
            amostras << u"%1,%2 %3"_s.arg(l->x()).arg(l->y()).arg(l->text());
    EXPECT_EQ(amostras, (QStringList{u"8,9 18x18 #cdf3ff"_s, u"33,8 Ciência"_s, u"150,9 18x18 #d9f2d9"_s,
                                     u"175,8 Confirmação"_s, u"330,9 18x18 #f7ead9"_s, u"355,8 Desconhecimento"_s,
                                     u"555,9 18x18 #ffd9d9"_s, u"580,8 Oper. não realizada"_s}));
    // The rows' colour by their event's text, the first rule that holds.
    const struct
    {
        const char *evento;
        QColor cor;
    } cores[] = {{"Ciência da Operação", QColor(205, 243, 255)},  {"CONFIRMACAO DA OPERACAO", QColor(217, 242, 217)},
                 {"Desconhecimento da operacao", QColor(247, 234, 217)}, {"Operação não Realizada", QColor(255, 217, 217)},
                 {"Cancelamento", QColor()},                             {"", QColor()}};
    for (const auto &c : cores)
        EXPECT_EQ(PainelSefaz::CorDoEvento(QString::fromUtf8(c.evento)), c.cor) << c.evento;

    QMenu *m = tela.MenuDe(g);
    QMenu *sub = nullptr;
    for (QAction *a : m->actions())
        if (a->menu())
            sub = a->menu();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(itens(sub), (QStringList{u"Ciencia da operacao"_s, u"Confirmacao da operacao"_s,
                                       u"Desconhecimento da operacao"_s, u"Operacao nao realizada"_s}));
}

// A run that an exchange failure stops: the note the authority accepted
// before it shows its event in its colour on both grids, the one after it
// stays pending and marked, and the message names what was registered.
TEST_P(PainelSefazTest, FalhaNoMeioDoManifestoMostraOJaAceito)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (7, 1, 'DISTRIBUIDORA PAULISTA')"_s);
    const QString a = chave(55, 951), b = chave(55, 952), modelo = chave(55, 950);
    // The authority's answer to an accepted ciência, as it came for another key.
    TManifestoDoDestinatario m(db(), *ambiente.nfe, relogio);
    ASSERT_TRUE(m.Manifestar(1, {modelo}, TipoDeManifesto::Ciencia, {}).at(0).Aceito());
    QByteArray aceita = ambiente.nfe->WebServices().EnvEvento.RetornoWS().toUtf8();
    ASSERT_TRUE(aceita.contains(modelo.toLatin1()));
    aceita.replace(modelo.toLatin1(), a.toLatin1());
    for (const QString &k : {a, b})
        ambiente.sefaz->distribuir(kCnpjDestinatario, u"resNFe_v1.01.xsd"_s, vx::dfe::test::resNFe(k));
    db().command(u"INSERT INTO T_PDC (NrReq, cdemp, emprec, CodFor, empfor, nrNFC, modelo, idnfe, StaReq, DtSta, totnf) "
                 "VALUES (41, 1, 1, 7, 1, '951', '55', ?, 'A', '2025-03-10 10:00:00', 10)"_s,
                 {a});
    TF_ManifestoDestinatario tela(contexto);
    tela.pnlSefaz->setComponente(std::shared_ptr<TVIVoNFe>(ambiente.nfe.get(), [](TVIVoNFe *) {}));
    tela.show();
    consultarNaTela(tela);
    if (HasFatalFailure())
        return;
    QTableWidget *g = tela.pnlSefaz->grdSefaz;
    ASSERT_EQ(g->rowCount(), 2);
    const auto linhaDa = [g](const QString &k) { return linhaComTexto(g, k); };
    for (const QString &k : {a, b}) {
        const QRect r = g->visualRect(g->model()->index(linhaDa(k), 0));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }
    // The summary of an earlier run, which this one must not leave standing.
    tela.memResumo->setPlainText(u"Manifesto escolhido: Ciencia da operacao\nSucesso: 1 de 1"_s);
    ambiente.sefaz->responderProxima(aceita);
    ambiente.sefaz->falharProxima(vx::test::SefazStandIn::Falha::Http500);
    caixas.clear();
    caixas.answer(u"OK"_s);
    {
        QSignalSpy fim(tela.pnlSefaz, &PainelSefaz::trabalhoConcluido);
        QTest::mouseClick(tela.pnlSefaz->btnManifestarSefaz, Qt::LeftButton);
        ASSERT_TRUE(fim.wait(120000));
    }
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts()[0].contains(u"Já registrados:\n"_s + a + u" - 135 - "_s)) << caixas.texts()[0].toStdString();
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_MANIFDEST WHERE CHAVE = ?"_s, {a}).toInt(), 1);
    EXPECT_FALSE(tela.memResumo->toPlainText().contains(u"Sucesso: 1 de 1"_s))
        << "the earlier run's summary: " << tela.memResumo->toPlainText().toStdString();
    ASSERT_EQ(g->rowCount(), 2) << "the list until the next consultation";
    const QColor ciencia(205, 243, 255);
    const int la = linhaDa(a), lb = linhaDa(b);
    QString evento;
    for (int c = 0; c < g->columnCount(); ++c)
        if (g->horizontalHeaderItem(c)->text() == u"Manifestação"_s)
            evento = g->item(la, c)->text();
    EXPECT_TRUE(EhEventoDeManifesto(evento)) << evento.toStdString();
    for (int c = 1; c < g->columnCount(); ++c) {
        EXPECT_EQ(g->item(la, c)->background().color(), ciencia) << c;
        EXPECT_EQ(g->item(lb, c)->background().style(), Qt::NoBrush) << c;
    }
    EXPECT_EQ(g->item(la, 0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(g->item(lb, 0)->checkState(), Qt::Checked) << "not sent: still marked";
    ASSERT_EQ(tela.grdNotas->rowCount(), 1);
    EXPECT_EQ(tela.grdNotas->item(0, 0)->background().color(), ciencia) << "its receipt in the same colour";
}

// The receipts the manifest screen lists: the company's NF-e of model 55
// with a key, by supplier code, by the note's number (the receipt's own, or
// the note's when that is blank) and by the status date from the first day
// to the whole last day, in whichever text form the date was kept; newest
// receipt first, and the items of the receipt chosen with the product's
// description, unit and fiscal class where the receipt left them blank.
TEST_P(PainelSefazTest, RecebimentosLocaisPelosFiltrosEItensDoEscolhido)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (7, 1, 'DISTRIBUIDORA PAULISTA'), "
                 "(8, 1, 'ATACADO MINEIRO'), (9, 2, 'FORNECEDOR DA OUTRA LOJA')"_s);
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, CLASFIS) VALUES (40, 1, 'PARAFUSO SEXTAVADO', "
                 "'CX', '73181500'), (41, 1, 'ARRUELA LISA', 'PC', '73182200')"_s);
    const QString kA = chave(55, 401), kB = chave(55, 402), kF = chave(55, 403), kG = chave(55, 404);
    struct Recebimento
    {
        int nrreq, cdemp, codfor;
        const char *nrnfc, *numnf, *modelo;
        QString idnfe;
        const char *dtsta;
        double totnf;
    };
    // The status dates in the three forms the program and the server keep:
    // a date alone, with a blank before the time, and with a "T".
    const Recebimento recebimentos[] = {
        {11, 1, 7, "12345", "", "55", kA, "2025-03-01", 1581.6},               // the first day, date alone
        {12, 1, 8, "", "777", "55", kB, "2025-03-11 18:30:00", 2345.67},       // the last day's evening
        {13, 1, 7, "555", "", "65", chave(65, 405), "2025-03-05", 10},          // NFC-e
        {14, 1, 7, "556", "", "55", QString(), "2025-03-05", 11},               // no key
        {15, 2, 9, "557", "", "55", chave(55, 406), "2025-03-05", 12},          // another company
        {16, 1, 7, "558", "", "55", kF, "2025-02-28 23:59:00", 13},             // the day before
        {17, 1, 8, "559", "", "55", kG, "2025-03-12T00:00:00", 14},             // the day after
    };
    for (const Recebimento &r : recebimentos)
        db().command(u"INSERT INTO T_PDC (NrReq, cdemp, emprec, CodFor, empfor, nrNFC, NUMNF, modelo, idnfe, StaReq, "
                     "DtSta, DTEMI, totnf) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'A', ?, ?, ?)"_s,
                     {r.nrreq, r.cdemp, r.cdemp, r.codfor, r.cdemp, QString::fromLatin1(r.nrnfc),
                      QString::fromLatin1(r.numnf), QString::fromLatin1(r.modelo), r.idnfe, QString::fromLatin1(r.dtsta),
                      QString::fromLatin1(r.dtsta), r.totnf});
    // Receipt 11: an item with its own texts, one that leaves them to the product.
    db().command(u"INSERT INTO T_ITPDC (NRREQ, EMPREC, CDEMP, REGISTRO, CDITEM, EMPITEM, CDITEMNF, DEITEMCMP, UNDCMP, "
                 "QTSOL, VALCMP, CFOP, CST, CSTCMP) VALUES (11, 1, 1, 2, 41, 1, 'F-41', '', '', 3, 1.5, '1102', '', "
                 "'60'), (11, 1, 1, 1, 40, 1, 'F-40', 'PARAFUSO 8MM', 'UN', 100, 0.25, '1403', '10', '00')"_s);
    contexto.empresa.SetDEEMP(u"LOJA MATRIZ LTDA"_s);

    TF_ManifestoDestinatario tela(contexto);
    tela.pnlSefaz->setComponente(std::shared_ptr<TVIVoNFe>(ambiente.nfe.get(), [](TVIVoNFe *) {}));
    tela.show();
    const auto linhas = [&tela] {
        QStringList out;
        for (int r = 0; r < tela.grdNotas->rowCount(); ++r) {
            QStringList celulas;
            for (int c = 0; c < tela.grdNotas->columnCount(); ++c)
                celulas << tela.grdNotas->item(r, c)->text();
            out << celulas.join(u'|');
        }
        return out;
    };
    QStringList titulos;
    for (int c = 0; c < tela.grdNotas->columnCount(); ++c)
        titulos << tela.grdNotas->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titulos, (QStringList{u"Req"_s, u"NF"_s, u"Emissão"_s, u"Fornecedor"_s, u"Total"_s, u"Status"_s,
                                    u"Chave NFe"_s}));
    const QString linhaA = u"11|12345|01/03/2025|DISTRIBUIDORA PAULISTA|1.581,60|A|"_s + kA;
    const QString linhaB = u"12|777|11/03/2025|ATACADO MINEIRO|2.345,67|A|"_s + kB;
    EXPECT_EQ(tela.edtDataInicial->text(), u"01/03/2025"_s);
    EXPECT_EQ(tela.edtDataFinal->text(), u"11/03/2025"_s);
    EXPECT_EQ(linhas(), (QStringList{linhaB, linhaA})) << "the month so far, newest first";

    const auto pesquisar = [&tela](const QString &fornecedor, const QString &numero, const QString &de,
                                   const QString &ate) {
        tela.edtFornecedor->setText(fornecedor);
        tela.edtNumero->setText(numero);
        for (auto [caixa, texto] : {std::pair{tela.edtDataInicial, de}, std::pair{tela.edtDataFinal, ate}}) {
            caixa->setFocus();
            caixa->selectAll();
            QTest::keyClick(caixa, Qt::Key_Delete);
            QTest::keyClicks(caixa, texto);
        }
        QTest::mouseClick(tela.btnPesquisar, Qt::LeftButton);
    };
    const QString linhaF = u"16|558|28/02/2025|DISTRIBUIDORA PAULISTA|13,00|A|"_s + kF;
    const QString linhaG = u"17|559|12/03/2025|ATACADO MINEIRO|14,00|A|"_s + kG;
    struct Caso
    {
        const char *nome;
        QString fornecedor, numero, de, ate;
        QStringList esperadas;
    };
    const Caso casos[] = {
        {"supplier 7", u"7"_s, {}, u"01032025"_s, u"11032025"_s, {linhaA}},
        {"supplier 8", u"8"_s, {}, u"01032025"_s, u"11032025"_s, {linhaB}},
        {"the note's number where the receipt has none", {}, u"777"_s, u"01032025"_s, u"11032025"_s, {linhaB}},
        {"the receipt's number", {}, u" 12345 "_s, u"01032025"_s, u"11032025"_s, {linhaA}},
        {"no dates: no bound", {}, {}, {}, {}, {linhaG, linhaF, linhaB, linhaA}},
        {"only a start", {}, {}, u"11032025"_s, {}, {linhaG, linhaB}},
        {"only an end", {}, {}, {}, u"28022025"_s, {linhaF}},
        {"one day, kept with its time", {}, {}, u"11032025"_s, u"11032025"_s, {linhaB}},
        {"one day, kept as a date", {}, {}, u"01032025"_s, u"01032025"_s, {linhaA}},
    };
    for (const Caso &c : casos) {
        pesquisar(c.fornecedor, c.numero, c.de, c.ate);
        EXPECT_EQ(linhas(), c.esperadas) << c.nome;
    }
    pesquisar({}, {}, u"01032025"_s, u"11032025"_s);

    // A date that is none: its message, the list as it was.
    for (auto [de, ate, mensagem] :
         {std::tuple{u"31022025"_s, u"11032025"_s, u"'31/02/2025' não é uma data válida (data inicial)."_s},
          std::tuple{u"01032025"_s, u"32032025"_s, u"'32/03/2025' não é uma data válida (data final)."_s}}) {
        caixas.clear();
        caixas.answer(u"OK"_s);
        pesquisar({}, {}, de, ate);
        EXPECT_EQ(caixas.texts(), QStringList{mensagem});
        EXPECT_EQ(linhas(), (QStringList{linhaB, linhaA})) << "the last search's";
    }

    // The receipt chosen: its summary and its items in their order.
    pesquisar({}, {}, u"01032025"_s, u"11032025"_s);
    ASSERT_EQ(tela.grdNotas->rowCount(), 2);
    tela.grdNotas->setCurrentCell(1, 0);
    EXPECT_EQ(tela.lblEmpresa->text(), u"LOJA MATRIZ LTDA"_s);
    EXPECT_EQ((QStringList{tela.lblFornecedor->text(), tela.lblNota->text(), tela.lblChave->text(),
                           tela.lblTotal->text(), tela.lblStatus->text()}),
              (QStringList{u"DISTRIBUIDORA PAULISTA"_s, u"12345"_s, kA, u"1.581,60"_s, u"A"_s}));
    QStringList itens;
    for (int r = 0; r < tela.grdItens->rowCount(); ++r) {
        QStringList celulas;
        for (int c = 0; c < tela.grdItens->columnCount(); ++c)
            celulas << tela.grdItens->item(r, c)->text();
        itens << celulas.join(u'|');
    }
    ASSERT_EQ(itens.size(), 2);
    EXPECT_TRUE(itens[0].startsWith(u"40|F-40|PARAFUSO 8MM|UN|"_s)) << itens[0].toStdString();
    EXPECT_TRUE(itens[0].endsWith(u"|1403|10|73181500"_s)) << itens[0].toStdString();
    EXPECT_TRUE(itens[1].startsWith(u"41|F-41|ARRUELA LISA|PC|"_s)) << itens[1].toStdString();
    EXPECT_TRUE(itens[1].endsWith(u"|1102|60|73182200"_s)) << itens[1].toStdString();
    // No receipt: the summary is blank and so are the items.
    pesquisar(u"9"_s, {}, {}, {});
    EXPECT_EQ(tela.grdNotas->rowCount(), 0);
    EXPECT_EQ((QStringList{tela.lblFornecedor->text(), tela.lblNota->text(), tela.lblChave->text(),
                           tela.lblTotal->text(), tela.lblStatus->text()}),
              QStringList(5, QString()));
    EXPECT_EQ(tela.grdItens->rowCount(), 0);
}

// The manifest screen's exchanges read whole as the authority got them: each
// page of "Consultar pendentes" (the state, the company's CNPJ, the NSU it
// goes on from), and a manifest of two marked notes chosen and sent by the
// keyboard, one batch per note in the grid's order, each its own batch id,
// its event dated now in the state's offset and signed over its Id; an hour
// later the menu's "Consultar SEFAZ" goes on from the last NSU read.
TEST_P(PainelSefazTest, MensagensDoManifestoInteirasComoChegamAAutoridade)
{
    const QString a = chave(55, 961), b = chave(55, 962), c = chave(55, 963);
    distribuirERegistrar({a, b, c}, {{61, u"961"_s, a}, {63, u"963"_s, c}});
    auto roteiro = ambiente.sefaz->roteiro();
    roteiro.documentosPorPagina = 2;
    ambiente.sefaz->setRoteiro(roteiro);
    QStringList assinados;
    const auto mensagens = [this, &assinados](const QString &servico) {
        QStringList m;
        for (const auto &p : ambiente.sefaz->pedidos())
            if (p.servico == servico) {
                EXPECT_EQ(p.lugar, u"AN"_s) << servico.toStdString();
                m << vx::dfe::test::semAssinatura(p.mensagem, &assinados);
            }
        return m;
    };
    const auto distribuicao = [](const char *ultNSU) {
        return u"<distDFeInt xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><tpAmb>2</tpAmb>"
               u"<cUFAutor>35</cUFAutor><CNPJ>11444777000161</CNPJ><distNSU><ultNSU>"_s +
               QString::fromLatin1(ultNSU) + u"</ultNSU></distNSU></distDFeInt>"_s;
    };
    TF_ManifestoDestinatario tela(contexto);
    abrir(tela);
    consultarNaTela(tela);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(mensagens(u"NFeDistribuicaoDFe"_s),
              (QStringList{distribuicao("000000000000000"), distribuicao("000000000000002")}));
    QTableWidget *g = tela.pnlSefaz->grdSefaz;
    ASSERT_EQ(g->rowCount(), 3);
    QStringList emOrdem;
    for (int l = 0; l < g->rowCount(); ++l)
        for (const QString &k : {a, c})
            if (linhaComTexto(g, k) == l) {
                const QRect ok = g->visualRect(g->model()->index(l, 0));
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, ok.center());
                emOrdem << k;
            }
    ASSERT_EQ(tela.pnlSefaz->ChavesMarcadas(), emOrdem);

    // The fourth manifest by the arrow keys, the justification typed with
    // blanks about it, the button pressed by the space bar.
    QComboBox *escolha = tela.pnlSefaz->cbManifestoSefaz;
    escolha->setFocus();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(escolha, Qt::Key_Down);
    ASSERT_EQ(escolha->currentIndex(), 3);
    QTest::keyClicks(tela.pnlSefaz->edtJustificativaSefaz, u"  Mercadoria devolvida ao transportador  "_s);
    caixas.answer(u"OK"_s);
    {
        QSignalSpy fim(tela.pnlSefaz, &PainelSefaz::trabalhoConcluido);
        tela.pnlSefaz->btnManifestarSefaz->setFocus();
        QTest::keyClick(tela.pnlSefaz->btnManifestarSefaz, Qt::Key_Space);
        ASSERT_TRUE(fim.wait(120000)) << caixas.texts().join(u'|').toStdString();
    }
    EXPECT_TRUE(caixas.last().text.endsWith(u"Manifesto enviado: Operacao nao realizada\nSucesso: 2 de 2"_s))
        << caixas.last().text.toStdString();

    assinados.clear();
    QStringList eventos = mensagens(u"NFeRecepcaoEvento4"_s);
    ASSERT_EQ(eventos.size(), 2);
    QStringList lotes, idsDosEventos;
    static const QRegularExpression lote(u"<idLote>([0-9]{1,15})</idLote>"_s);
    static const QRegularExpression data(u"<dhEvento>([^<]*)</dhEvento>"_s);
    for (int i = 0; i < eventos.size(); ++i) {
        QString &m = eventos[i];
        const auto l = lote.match(m), d = data.match(m);
        ASSERT_TRUE(l.hasMatch() && d.hasMatch()) << m.toStdString();
        lotes << l.captured(1);
        const QDateTime quando = QDateTime::fromString(d.captured(1), Qt::ISODate);
        EXPECT_EQ(quando.toUTC(), relogio.agora.toUTC()) << d.captured(1).toStdString();
        EXPECT_TRUE(d.captured(1).endsWith(u"-03:00"_s)) << d.captured(1).toStdString();
        idsDosEventos << u"ID210240"_s + emOrdem.at(i) + u"01"_s;
        m.replace(l.capturedStart(1), l.capturedLength(1), u"#"_s);
        m.replace(data, u"<dhEvento>#</dhEvento>"_s);
    }
    EXPECT_EQ(assinados, idsDosEventos) << "each signed over its own event";
    EXPECT_NE(lotes.at(0), lotes.at(1)) << "each batch its own id";
    QStringList esperados;
    for (const QString &k : emOrdem)
        esperados << u"<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>#</idLote>"
                     u"<evento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><infEvento Id=\"ID210240"_s +
                         k +
                         u"01\"><cOrgao>91</cOrgao><tpAmb>2</tpAmb><CNPJ>11444777000161</CNPJ><chNFe>"_s + k +
                         u"</chNFe><dhEvento>#</dhEvento><tpEvento>210240</tpEvento><nSeqEvento>1</nSeqEvento>"
                         u"<verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>Operacao nao Realizada"
                         u"</descEvento><xJust>Mercadoria devolvida ao transportador</xJust></detEvento></infEvento>"
                         u"<Signature/></evento></envEvento>"_s;
    EXPECT_EQ(eventos, esperados);

    // An hour on, from the menu: the distribution goes on after NSU 3.
    relogio.agora = relogio.agora.addSecs(3601);
    ambiente.sefaz->esquecerConsultasDaDistribuicao();
    {
        QSignalSpy fim(tela.pnlSefaz, &PainelSefaz::trabalhoConcluido);
        tela.MenuDe(g)->findChild<QAction *>(u"mnuConsultarSefaz"_s)->trigger();
        ASSERT_TRUE(fim.wait(120000));
    }
    EXPECT_EQ(mensagens(u"NFeDistribuicaoDFe"_s),
              (QStringList{distribuicao("000000000000000"), distribuicao("000000000000002"),
                           distribuicao("000000000000003")}));
    EXPECT_EQ(ambiente.sefaz->consumosIndevidos(), 0);
    EXPECT_TRUE(ambiente.semProblemas());
}

// The manifest screen, opened as the menu does (modal, freed when it
// closes), cannot close while the authority answers a manifest ("Fechar",
// the menu's "Fechar", the title bar): an event it got registered is always
// said so and its note shown; closed afterwards, it is freed.
TEST_P(PainelSefazTest, FechadaDuranteOManifestoEsperaEMostraOResultado)
{
    const QString k = chave(55, 971);
    distribuirERegistrar({}, {{71, u"971"_s, k}});
    auto *modal = new TF_ManifestoDestinatario(contexto);
    modal->pnlSefaz->setComponente(std::shared_ptr<TVIVoNFe>(ambiente.nfe.get(), [](TVIVoNFe *) {}));
    QPointer<TF_ManifestoDestinatario> viva(modal);
    QStringList recusados;
    bool enviado = false;
    QObject::connect(modal->pnlSefaz, &PainelSefaz::trabalhoConcluido, modal,
                     [modal] { QTimer::singleShot(0, modal, [modal] { modal->close(); }); });
    QTimer::singleShot(0, modal, [&] {
        if (modal->grdNotas->rowCount() != 1)
            return modal->close(), void();
        modal->grdNotas->setCurrentCell(0, 0);
        caixas.answer(u"OK"_s);
        QTest::mouseClick(modal->pnlSefaz->btnManifestarSefaz, Qt::LeftButton);
        enviado = modal->pnlSefaz->Ocupado();
        if (!enviado)
            return modal->close(), void();
        QAction *fecharDoMenu = modal->MenuDe(modal->grdNotas)->findChild<QAction *>(u"mnuFechar"_s);
        recusados = vx::dfe::test::FechamentosRecusados(
            modal, {{"Fechar", [modal] { modal->btnFechar->click(); }},
                    {"the menu", [fecharDoMenu] { fecharDoMenu->trigger(); }},
                    {"the title bar", [modal] { modal->close(); }}});
    });
    ExecutarTelaEDescartar(modal);
    EXPECT_TRUE(viva.isNull()) << "freed once closed";
    ASSERT_TRUE(enviado) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(recusados, (QStringList{u"Fechar"_s, u"the menu"_s, u"the title bar"_s}))
        << "closed while the authority answered";
    EXPECT_EQ(ambiente.sefaz->eventosRegistrados(), QStringList{k + u"|210210|1"_s});
    const QString resumo = caixas.texts().join(u" | "_s);
    EXPECT_TRUE(resumo.contains(u"Manifesto enviado: Ciencia da operacao\nSucesso: 1 de 1"_s)) << resumo.toStdString();
    EXPECT_TRUE(ambiente.semProblemas());
}

VX_DB_TEST_SUITE(PainelSefazTest);

} // namespace
