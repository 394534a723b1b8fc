// The cancellation screen by keys, against the stand-in on both engines.
#include "EventosDeTeste.h"
#include "ServicoFixture.h"

#include "core/db/ConnectionFile.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/forms/TFCancelamento.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DbFixture.h"
#include "tests/support/DialogSink.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace vx;
using namespace vx::nfe;
using namespace Qt::StringLiterals;
using vx::dfe::test::chave;

namespace {

class CancelamentoScreenTest : public vx::nfe::test::BancoComServicos
{
protected:
    void SetUp() override
    {
        BancoComServicos::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        k = chave(55, 601);
        db().command(u"INSERT INTO T_EMP (CDEMP, APELIDO, CAMINHONFE) VALUES (1, 'LOJA', ?)"_s,
                     {ambiente.home.path() + u"/NFe"_s});
        db().command(u"INSERT INTO T_NFS (AUTOCOD, CDEMP, NUMNF, SERIE, MODELO, NRVEN, IDNOTA, NRPROTOCOL, ST) VALUES "
                     "(41, 1, 601, '1', '55', 901, ?, '135250000000002', 'A')"_s,
                     {k});
        vx::test::ConectarComoCaixa(contexto, info());
        tela = std::make_unique<TFCancelamento>(contexto);
        tela->setFabricaDeComponente([this](const TT_EMP &, TpcnModeloDF) {
            return std::shared_ptr<TVIVoNFe>(ambiente.nfe.get(), [](TVIVoNFe *) {});
        });
        tela->show();
        QApplication::setActiveWindow(tela.get());
    }
    void TearDown() override
    {
        tela.reset();
        EsquecerConfiguracaoDeConexao();
        BancoComServicos::TearDown();
    }
    // Types into a box and leaves it, as the clerk does.
    void digitar(QLineEdit *e, const QString &texto)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }

    vx::test::DialogSink caixas;
    vx::test::ContextoDeTeste contexto{relogio};
    std::unique_ptr<TFCancelamento> tela;
    QString k;
};

TEST_P(CancelamentoScreenTest, ChaveDigitadaJustificativaEnviada)
{
    digitar(tela->EdtNumChave, k.left(10) + u" "_s + k.mid(10));
    EXPECT_EQ(tela->EdtNumChave->text(), k);
    EXPECT_EQ(tela->edtProtocolo->text(), u"135250000000002"_s);
    EXPECT_EQ(tela->EdtNumNota->text(), u"601"_s);
    EXPECT_EQ(tela->edtPedido->text(), u"901"_s);
    EXPECT_EQ(tela->lblTipoDFE->text(), u"NF-e"_s);

    // Too short a reason: refused before anything goes out.
    tela->memoJustificativa->setFocus();
    QTest::keyClicks(tela->memoJustificativa, u"curta"_s);
    EXPECT_EQ(tela->memoJustificativa->toPlainText(), u"CURTA"_s) << "typed in upper case";
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela->Button2, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"A justificativa do cancelamento deve ter no mínimo 15 caracteres."_s);
    EXPECT_EQ(ambiente.sefaz->quantidade(u"NFeRecepcaoEvento4"_s), 0);

    tela->memoJustificativa->clear();
    QTest::keyClicks(tela->memoJustificativa, u"venda desfeita pelo cliente"_s);
    QSignalSpy fim(tela.get(), &TFCancelamento::cancelamentoConcluido);
    caixas.answer(u"Sim"_s);
    QTest::mouseClick(tela->Button2, Qt::LeftButton);
    ASSERT_TRUE(fim.wait(120000));
    EXPECT_EQ(tela->lblStatus->text(), u"Cancelamento realizado com sucesso!"_s)
        << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(tela->lblStatus->isVisible()) << "the outcome is shown, whatever the phase of the blink";

    // The registered event printed beside the answer, and offered.
    EXPECT_EQ(caixas.last().text, u"Cancelamento realizado com sucesso! Deseja visualizar o evento do cancelamento?"_s);
    ASSERT_FALSE(tela->ArquivoPdf.isEmpty());
    EXPECT_TRUE(tela->ArquivoPdf.startsWith(ambiente.home.path() + u"/NFe/Cancelados/"_s)) << tela->ArquivoPdf.toStdString();
    EXPECT_EQ(caixas.opened(), QStringList{tela->ArquivoPdf}) << "shown when the clerk says Sim";
    QProcess pdftotext;
    pdftotext.start(u"pdftotext"_s, {tela->ArquivoPdf, u"-"_s});
    ASSERT_TRUE(pdftotext.waitForFinished(60000))
        << pdftotext.program().toStdString() << " did not end: " << pdftotext.readAllStandardError().toStdString();
    ASSERT_EQ(pdftotext.exitCode(), 0) << pdftotext.readAllStandardError().toStdString();
    const QString impresso = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
    EXPECT_TRUE(impresso.contains(u"Cancelamento"_s)) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains(u"VENDA DESFEITA PELO CLIENTE"_s)) << "the reason";
    EXPECT_EQ(db().scalar(u"SELECT ST FROM T_NFS WHERE AUTOCOD = 41"_s).toString(), u"C"_s);
    EXPECT_EQ(db().scalar(u"SELECT MOTIVOCANC FROM T_NFS WHERE AUTOCOD = 41"_s).toString(),
              u"VENDA DESFEITA PELO CLIENTE"_s);
    EXPECT_TRUE(tela->EdtNumChave->text().isEmpty());
    EXPECT_TRUE(QFile::exists(ambiente.home.path() + u"/NFe/Cancelados/ret-"_s + k + u"-canc.xml"_s));
    EXPECT_EQ(ambiente.sefaz->eventosRegistrados(), QStringList{k + u"|110111|1"_s});
    EXPECT_TRUE(ambiente.semProblemas());
}

VX_DB_TEST_SUITE(CancelamentoScreenTest);

} // namespace
