#pragma once

#include "app/TF_Menu.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include <QTemporaryDir>

#include <memory>

namespace vx {
class Session;
}

namespace vx::test {

// The main form over the embedded database of a temporary home, connected
// as the login leaves it, in company 1: the context the shared dialogs are
// opened from.
class MenuTest : public GuiTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    Session &db();

    QTemporaryDir m_settings;
    ScopedHome m_home;
    std::unique_ptr<app::TF_Menu> m_menu;
};

} // namespace vx::test
