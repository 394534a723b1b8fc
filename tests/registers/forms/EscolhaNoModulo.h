#pragma once

#include "registers/forms/Tf_consultaModuloOrdemServico.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <functional>

namespace vx::test {

// The service orders' lookup as a screen test answers it: `termo` typed
// (none: every row), Enter, exactly one row found whose first column is
// `esperado`, and that row chosen.
inline std::function<void(QWidget *)> EscolherNoModulo(const QString &termo, const QString &esperado)
{
    return [termo, esperado](QWidget *w) {
        auto *lookup = qobject_cast<registers::Tf_consultaModuloOrdemServico *>(w);
        ASSERT_TRUE(lookup) << w->metaObject()->className();
        if (!termo.isEmpty())
            QTest::keyClicks(lookup->edPesquisa, termo);
        QTest::keyClick(lookup->edPesquisa, Qt::Key_Return);
        ASSERT_EQ(lookup->gResult->rowCount(), 1);
        EXPECT_EQ(lookup->gResult->item(0, 0)->text(), esperado);
        lookup->accept();
    };
}

} // namespace vx::test
