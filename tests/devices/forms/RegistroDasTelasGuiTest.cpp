// Every device screen the main menu names is registered and opens from its
// menu item's class.

#include "tests/devices/forms/TelasFixture.h"

#include "core/shell/CatalogoDoMenu.h"
#include "devices/forms/DevicesScreens.h"

#include <gtest/gtest.h>

#include <QDialog>

#include <memory>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// Follows the path from a main menu item to an open screen: the item's name gives a class name,
// and the registry filled by setupDevicesScreens creates the widget for it. Each created screen
// must be a dialog with the expected title.
class RegistroDasTelasTest : public TelasTest
{
};

TEST_P(RegistroDasTelasTest, EachMenuItemOpensItsScreen)
{
    shell::RegistroDeTelas registro;
    devices::setupDevicesScreens(registro);
    struct Caso
    {
        const char *item, *classe, *titulo;
    };
    const Caso casos[] = {
        {"EtiquetadeProdutos1", "TF_EtiqItens", "Etiquetas de Produtos"},
        {"ConfigurarBalanaPrix1", "TF_ConfigurarBalancaPrix", "Configurar Balança Prix"},
        {"GerarArquivoElginL42DT1", "TF_GerarArqivo", "Gerar Arquivos para Elgin L42-DT"},
        {"ConfiguraesdePDV1", "Tf_confpdv", "Configurações de PDV..."},
        {"TestarECF1", "Tf_TestaECF", "ECF"},
    };
    for (const Caso &c : casos) {
        const shell::ItemDoMenu *item = shell::ItemDoMenuPorNome(QString::fromLatin1(c.item));
        ASSERT_NE(item, nullptr) << c.item;
        EXPECT_EQ(item->tela, QString::fromLatin1(c.classe));
        // The screen is created without a parent, so the unique_ptr owns it and destroys it before
        // the next case.
        std::unique_ptr<QWidget> tela(registro.criar(item->tela, contexto, nullptr));
        ASSERT_NE(tela, nullptr) << c.classe;
        EXPECT_NE(qobject_cast<QDialog *>(tela.get()), nullptr) << c.classe;
        EXPECT_EQ(tela->windowTitle(), QString::fromUtf8(c.titulo));
    }
    // The count ties the registry to the table above: a sixth registered screen fails here until
    // it gets a case.
    EXPECT_EQ(registro.classes().size(), 5);
}

VX_DB_TEST_SUITE(RegistroDasTelasTest);

} // namespace
} // namespace vx::test
