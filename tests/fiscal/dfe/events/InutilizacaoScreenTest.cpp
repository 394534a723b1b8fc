// The disablement screen against the stand-in on both engines: a range
// holding an issued note is refused, a homologated range shows its protocol
// and moves the numbering past it.
#include "EventosDeTeste.h"
#include "ServicoFixture.h"

#include "core/db/ConnectionFile.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/forms/TfrmInutilizar.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

using namespace vx;
using namespace vx::nfe;
using namespace Qt::StringLiterals;

namespace {

class InutilizacaoScreenTest : public vx::nfe::test::BancoComServicos
{
protected:
    void SetUp() override
    {
        BancoComServicos::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().command(u"INSERT INTO T_EMP (CDEMP, APELIDO, CNPJEMP, SERIENFE, ULTNFEMP) VALUES (1, 'LOJA', ?, '1', 8)"_s,
                     {vx::dfe::test::kCnpjEmitente});
        db().command(u"INSERT INTO T_NFS (AUTOCOD, CDEMP, NUMNF, SERIE, MODELO, ST) VALUES (50, 1, 5, '1', '55', 'A')"_s);
        db().command(u"INSERT INTO T_CONTADOR (NOME, VALOR) VALUES ('T_NFS.55.1.1', 9)"_s);
        vx::test::ConectarComoCaixa(contexto, info());
        contexto.empresa.SetCNPJEMP(vx::dfe::test::kCnpjEmitente);
        contexto.empresa.SetSERIENFE(u"1"_s);
        tela = std::make_unique<TfrmInutilizar>(contexto);
        tela->setFabricaDeComponente([this](const TT_EMP &, TpcnModeloDF) {
            return std::shared_ptr<TVIVoNFe>(ambiente.nfe.get(), [](TVIVoNFe *) {});
        });
        tela->show();
        QTest::mouseClick(tela->rbNFe, Qt::LeftButton);
        tela->EditJustInutilizacao->setPlainText(u"Numeros pulados por falha do sistema"_s);
    }
    void TearDown() override
    {
        tela.reset();
        EsquecerConfiguracaoDeConexao();
        BancoComServicos::TearDown();
    }
    void faixa(const QString &de, const QString &ate)
    {
        for (auto [e, t] : {std::pair{tela->EditIni, de}, std::pair{tela->EditFim, ate}}) {
            e->selectAll();
            QTest::keyClicks(e, t);
        }
    }
    int inutilizacoes() const { return ambiente.sefaz->quantidade(u"NFeInutilizacao4"_s); }

    vx::test::DialogSink caixas;
    vx::test::ContextoDeTeste contexto{relogio};
    std::unique_ptr<TfrmInutilizar> tela;
};

TEST_P(InutilizacaoScreenTest, FaixaComNotaGravadaRecusadaEFaixaAcimaMoveANumeracao)
{
    EXPECT_EQ(tela->EditAno->text(), u"2025"_s);
    struct Recusa
    {
        const char *de, *ate, *texto;
    };
    for (const Recusa &r : {Recusa{"3", "7", "contém a nota 5 já gravada"}, Recusa{"12", "10", "menor ou igual"}}) {
        SCOPED_TRACE(r.texto);
        faixa(QString::fromLatin1(r.de), QString::fromLatin1(r.ate));
        caixas.answer(u"OK"_s);
        QTest::mouseClick(tela->Button1, Qt::LeftButton);
        EXPECT_TRUE(caixas.last().text.contains(QString::fromUtf8(r.texto))) << caixas.last().text.toStdString();
    }
    EXPECT_EQ(inutilizacoes(), 0);

    faixa(u"10"_s, u"12"_s);
    QSignalSpy fim(tela.get(), &TfrmInutilizar::inutilizacaoConcluida);
    QTest::mouseClick(tela->Button1, Qt::LeftButton);
    ASSERT_TRUE(fim.wait(120000));
    EXPECT_TRUE(tela->status->text().startsWith(u"Concluído. Faixa 10 a 12 inutilizada, protocolo "_s))
        << tela->status->text().toStdString() << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(inutilizacoes(), 1);
    EXPECT_EQ(db().scalar(u"SELECT ULTNFEMP FROM T_EMP WHERE CDEMP = 1"_s).toInt(), 12);
    EXPECT_EQ(db().scalar(u"SELECT VALOR FROM T_CONTADOR WHERE NOME = 'T_NFS.55.1.1'"_s).toInt(), 12);

    // The same range again: the authority had it (563), the screen says why.
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela->Button1, Qt::LeftButton);
    ASSERT_TRUE(fim.wait(120000));
    EXPECT_TRUE(caixas.last().text.startsWith(u"Erro: "_s)) << caixas.last().text.toStdString();
    EXPECT_TRUE(ambiente.semProblemas());
}

VX_DB_TEST_SUITE(InutilizacaoScreenTest);

} // namespace
