/*
 * Points user-scope settings at a temporary directory before the main form is constructed, then
 * gives that form a current company whose code is 1; teardown destroys the form before the
 * connection configuration is forgotten.
 */
#include "tests/app/forms/MenuFixture.h"

#include "core/migration/AtualizacaoDoBanco.h"
#include "core/db/ConnectionFile.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"

#include <QSettings>

namespace vx::test {

void MenuTest::SetUp()
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    EsquecerConfiguracaoDeConexao();
    GarantirBancoEmbutido();
    m_menu = std::make_unique<app::TF_Menu>();
    m_menu->DM().AutorizarConexaoPorLogin();
    auto empresa = std::make_unique<TT_EMP>();
    empresa->SetCDEMP(1);
    m_menu->DefinirEmpresaAtual(std::move(empresa));
}

void MenuTest::TearDown()
{
    m_menu.reset();
    EsquecerConfiguracaoDeConexao();
}

Session &MenuTest::db()
{
    return m_menu->DM().Conexao();
}

} // namespace vx::test
