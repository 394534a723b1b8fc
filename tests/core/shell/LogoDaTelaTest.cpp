#include "core/shell/AtualizacaoAutomatica.h"
#include "core/shell/forms/LogoDaTela.h"
#include "core/ui/TStyles.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/RelogiosDeTeste.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class LogoDaTelaTest : public GuiTest
{
protected:
    // Members are built in this order: the home of its own stands before the context, and the
    // context takes the clock, which therefore must come before it.
    ScopedHome home;
    RelogioFixo relogio{QDateTime(QDate(2026, 3, 10), QTime(9, 0))};
    ContextoDeTeste contexto{relogio};
};

// The screens' logo is the theme's picture; one not there yet is asked of
// the maker's picture address and shows from the next showing on.
TEST_F(LogoDaTelaTest, TheThemesLogoShowsAndAMissingOneIsFetchedForTheNextShowing)
{
    // The odd size of 9 by 7 identifies this very picture when the label's pixmap is measured at
    // the end.
    QImage figura(9, 7, QImage::Format_RGB32);
    figura.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && figura.save(&buffer, "PNG"));
    StandInServer imagens;
    const QString nome = QFileInfo(contexto.EstiloAtual().LogoImage).fileName();
    imagens.route("GET", "/imagens/" + nome.toUtf8(), StandInResponse::bytes("image/png", png));
    qputenv("VENDRIX_IMAGES_URL", imagens.url(u"/imagens/"_s).toUtf8());
    auto download = std::make_shared<shell::TDownload>(relogio);
    download->caAdicional = TestPki::instance().caFile();
    // The factory hands out this one object, so the spy below watches the same download that the
    // context supplies.
    contexto.telas.registrarServico<shell::TDownload>([download](shell::IContextoDoMenu &) { return download; });
    ASSERT_FALSE(QFileInfo::exists(contexto.EstiloAtual().LogoImage));
    {
        // The spy has to be listening before the logo is asked for; its wait() then runs an event
        // loop until the signal comes.
        QSignalSpy fim(download.get(), &shell::TDownload::DownloadTerminado);
        QLabel imagem;
        shell::carregaicone(&imagem, contexto);
        EXPECT_TRUE(imagem.pixmap().isNull()) << "not there yet: nothing shown, nothing raised";
        // A local download takes well under a second; the limit only guards a hang.
        ASSERT_TRUE(fim.wait(60000)) << "the logo's download did not end; requests the stand-in saw: "
                                     << imagens.requestCount();
    }
    qunsetenv("VENDRIX_IMAGES_URL");
    EXPECT_EQ(imagens.requestCount(), 1);
    QLabel imagem;
    shell::carregaicone(&imagem, contexto);
    EXPECT_EQ(imagem.pixmap().size(), QSize(9, 7));
    EXPECT_EQ(imagens.requestCount(), 1) << "a logo that is there is not fetched again";
}

} // namespace
} // namespace vx::test
