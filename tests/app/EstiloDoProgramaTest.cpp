/*
 * Compares the icons EstiloDoPrograma hands out with those of a second style created from the same
 * key, which serves as the reference. Both tests take the key from the running application's
 * style, so the expectation follows the platform and no sizes or pictures are fixed here.
 * Extension arrows are compared by size and pixel, the other icons by size.
 */
#include "app/EstiloDoPrograma.h"
#include "tests/support/GuiFixture.h"

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOption>

#include <memory>

namespace vx::app {
namespace {

class EstiloDoProgramaTest : public test::GuiTest
{
};

struct CasoDeSeta
{
    QStyle::StandardPixmap pixmap;
    Qt::LayoutDirection direcao;
};

// The arrows come out as the platform style draws them: the same sizes, the
// same pixels, mirrored for a right-to-left layout as it mirrors them.
TEST_F(EstiloDoProgramaTest, ExtensionArrowsAreTheBaseStylesPictures)
{
    const QString chave = QApplication::style()->name();
    const std::unique_ptr<QStyle> base(QStyleFactory::create(chave));
    // The factory returns null for a key it does not know, and the loop below dereferences the
    // reference style.
    ASSERT_TRUE(base);
    EstiloDoPrograma estilo(chave);
    const CasoDeSeta casos[] = {
        {QStyle::SP_ToolBarHorizontalExtensionButton, Qt::LeftToRight},
        {QStyle::SP_ToolBarHorizontalExtensionButton, Qt::RightToLeft},
        {QStyle::SP_ToolBarVerticalExtensionButton, Qt::LeftToRight},
    };
    for (const CasoDeSeta &caso : casos) {
        QStyleOption opcao;
        opcao.direction = caso.direcao;
        const QIcon esperado = base->standardIcon(caso.pixmap, &opcao);
        const QIcon obtido = estilo.standardIcon(caso.pixmap, &opcao);
        // The direction becomes the last digit, 0 for left-to-right and 1 for right-to-left, so a
        // failure tells the two horizontal cases apart.
        SCOPED_TRACE(int(caso.pixmap) * 10 + int(caso.direcao));
        ASSERT_FALSE(obtido.isNull());
        const QList<QSize> tamanhos = esperado.availableSizes();
        // With no sizes the pixel loop would run zero times and the case would pass without
        // comparing a picture.
        ASSERT_FALSE(tamanhos.isEmpty());
        EXPECT_EQ(obtido.availableSizes(), tamanhos);
        for (const QSize &tamanho : tamanhos)
            EXPECT_EQ(obtido.pixmap(tamanho).toImage().convertToFormat(QImage::Format_ARGB32),
                      esperado.pixmap(tamanho).toImage().convertToFormat(QImage::Format_ARGB32))
                << tamanho.width() << 'x' << tamanho.height();
    }
}

// Every other picture is the base style's own.
TEST_F(EstiloDoProgramaTest, OtherStandardIconsAreLeftToTheBaseStyle)
{
    const QString chave = QApplication::style()->name();
    const std::unique_ptr<QStyle> base(QStyleFactory::create(chave));
    EstiloDoPrograma estilo(chave);
    for (const QStyle::StandardPixmap pixmap : {QStyle::SP_DialogOkButton, QStyle::SP_ArrowUp, QStyle::SP_TitleBarCloseButton}) {
        const QIcon esperado = base->standardIcon(pixmap);
        const QIcon obtido = estilo.standardIcon(pixmap);
        EXPECT_EQ(obtido.availableSizes(), esperado.availableSizes()) << int(pixmap);
    }
}

} // namespace
} // namespace vx::app
