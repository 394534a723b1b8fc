// The keys of the screens over issued invoices, typed by real key events on
// the offscreen platform, a row per control: Enter moves to the next
// control in the cancellation, the DANFE reprint, the service invoices
// consultation and the output invoices book. Both engines.

#include "tests/core/dm/DmFixture.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/TeclasNaTela.h"
#include "tests/support/TestEnv.h"

#include "core/db/ConnectionFile.h"
#include "core/util/Clock.h"
#include "fiscal/nfe/forms/TFCancelamento.h"
#include "fiscal/nfe/forms/Tf_livroSaida.h"
#include "fiscal/nfe/forms/TfrmReimprimirDanfe.h"
#include "fiscal/nfse/forms/TF_ConsNFSv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace vx::nfe {
namespace {

// Stopped at 16:40 on 11 March 2026, so a date or time that a screen takes from this clock is the
// same on every run.
class RelogioDasNotas final : public Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 3, 11), QTime(16, 40)); }
};

class TeclasDasNotasEmitidasTest : public test::BancoAtualizadoTest
{
protected:
    void semear() override
    {
        // The book's test types 5102 and expects this row's 18 to appear as the rate, so the two
        // must change together.
        db().command(u"INSERT INTO T_CFOP (CDCFOP, DECFOP, ICMSCFOP) VALUES ('5102', 'VENDA DE MERCADORIA', 18)"_s);
    }
    void SetUp() override
    {
        BancoAtualizadoTest::SetUp();
        // A skip or a fatal failure in the base only returns from the base's own SetUp. Without
        // this check the login would go on without a database made ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        test::ConectarComoCaixa(contexto, info());
    }
    void TearDown() override
    {
        EsquecerConfiguracaoDeConexao();
        DbTest::TearDown();
    }
    // The caller owns the screen and keeps it alive afterwards, so a test can still read what the
    // typed rows left in its controls.
    void conferir(QWidget &tela, const std::vector<test::LinhaDeTeclas> &linhas)
    {
        // Shown, and the focus it gives itself on showing given.
        tela.show();
        // Key events follow the focus, which needs an active window. The window is made active
        // explicitly, then the pending events run, so the screen's own focus changes are over
        // before the first row sets its own.
        QApplication::setActiveWindow(&tela);
        QCoreApplication::processEvents();
        test::ConferirLinhas(&tela, caixas, linhas);
    }
    static std::vector<test::LinhaDeTeclas> emOrdem(const QStringList &ordem) { return test::EnterEmOrdem(ordem); }

    test::ScopedHome home;
    test::DialogSink caixas;
    RelogioDasNotas relogio;
    // Built from the clock, so it must stay declared after it: members are constructed in order of
    // declaration and destroyed in reverse.
    test::ContextoDeTeste contexto{relogio};
};

TEST_P(TeclasDasNotasEmitidasTest, Cancelamento)
{
    TFCancelamento tela(contexto);
    auto linhas = emOrdem({u"edtPedido"_s, u"EdtNumNota"_s, u"edtSerie"_s, u"EdtNumChave"_s, u"edtProtocolo"_s,
                           u"memoJustificativa"_s});
    // Out of the two options, whichever holds the focus.
    for (const QString &opcao : {u"rbNFCe"_s, u"rbNFe"_s})
        linhas.push_back({.regra = "Enter on an option moves to the order box", .controle = opcao,
                          .foco = u"edtPedido"_s});
    conferir(tela, linhas);
}

TEST_P(TeclasDasNotasEmitidasTest, ReimpressaoDoDanfe)
{
    TfrmReimprimirDanfe tela(contexto);
    conferir(tela, emOrdem({u"Edit1"_s, u"edNota"_s}));
}

TEST_P(TeclasDasNotasEmitidasTest, ConsultaDeNotasDeServico)
{
    TF_ConsNFSv tela(contexto);
    conferir(tela,
             emOrdem({u"cbemp"_s, u"ini"_s, u"fin"_s, u"edtNota"_s, u"cbST"_s, u"edtCDCLI"_s, u"edtCodServico"_s}));
}

TEST_P(TeclasDasNotasEmitidasTest, LivroDeSaida)
{
    Tf_livroSaida tela(contexto);
    auto linhas = emOrdem({u"DBEdit1"_s, u"DBEdit2"_s, u"DBEdit3"_s, u"DBEdit4"_s, u"DBEdit5"_s, u"edtEmissao"_s,
                           u"edtSaida"_s, u"edtVcont"_s, u"edtBcalc"_s, u"edtAliq"_s, u"edtIcms"_s, u"edtBcsubs"_s,
                           u"edtIcmsubs"_s, u"edtIsentas"_s, u"edtOutros"_s, u"edtUF"_s});
    // Unlike the plain row for DBEdit5 above, this one types a code before Enter. It goes last, so
    // no later row touches the fields it fills.
    linhas.push_back({.regra = "Enter on the CFOP moves on past its F2 button and shows the operation",
                      .controle = u"DBEdit5"_s, .digitado = u"5102"_s, .foco = u"edtEmissao"_s});
    conferir(tela, linhas);
    // Read after the rows have run: the seeded 18 is shown with two decimals and a comma.
    EXPECT_EQ(tela.edtAliq->text(), u"18,00"_s);
}

VX_DB_TEST_SUITE(TeclasDasNotasEmitidasTest);

} // namespace
} // namespace vx::nfe
