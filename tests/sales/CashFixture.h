#pragma once

#include "tests/support/RelogiosDeTeste.h"
#include "core/util/Clock.h"
#include "core/util/Currency.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/DbFixture.h"

namespace vx::test {

// The baseline schema with a small shop: company 1 ("LOJA CENTRO"), the
// cashier CAIXA1 (password "Caixa#2026", registers in company 1), the
// supervisor GERENTE (password "Gerente#1", holds the register rights) and
// the administrator ADMIN ("Admin#2026"); payment types 1 DINHEIRO (account
// 100), 2 CARTAO (account 110) and 3 VALE (account 999, missing from the
// chart); accounts 100 and 110 ("C"), 5 RETIRADA ("D") and 6 SUPRIMENTO ("C").
class CashTest : public BancoAtualizadoTest
{
protected:
    void semear() override;
    // The rows of a test group, written after the shop (in one transaction).
    virtual void Preencher(Session &) {}

    Currency money(const QString &sql, const QVariantList &values = {});
    qint64 count(const QString &sql, const QVariantList &values = {});
    static Currency reais(const char *text) { return *Currency::parseInvariant(QString::fromLatin1(text)); }
    void inserirUsuario(const QString &codigo, const QString &senha, const QString &adm, int empcx);
    // A statement of the test's engine that makes every `event` on `table` fail.
    void injetarFalha(const QString &table, const QString &event);
    void removerFalha(const QString &table);

    RelogioFixo m_relogio{QDateTime(QDate(2024, 3, 25), QTime(10, 0))};
};

} // namespace vx::test
