#pragma once

#include "sales/forms/TF_CpfNFC.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

namespace vx::test {

// Answers the CPF prompt as a cashier does: F2 for a CNPJ, the digits of
// `documento` typed into the masked box, Enter. An empty document is just
// Enter.
inline void ResponderCpfNaNota(QWidget *janela, const QString &documento)
{
    auto *d = qobject_cast<sales::TF_CpfNFC *>(janela);
    ASSERT_NE(d, nullptr) << "the CPF prompt";
    QString digitos;
    for (const QChar c : documento)
        if (c.isDigit())
            digitos += c;
    if (digitos.size() > 11)
        QTest::keyClick(d->Maskedit1, Qt::Key_F2);
    QTest::keyClicks(d->Maskedit1, digitos);
    QTest::keyClick(d->Maskedit1, Qt::Key_Return);
}

} // namespace vx::test
