#pragma once

#include "core/db/Session.h"
#include "tests/support/DbFixture.h"
#include "tests/support/TestEnv.h"

#include <functional>

namespace vx::test {

// The rows of the issuing tests, on a database of the current schema: the
// company 1 (CNPJ 11222333000181), the customer 10 (a person, CPF
// 12345678909) and 20 (a company), the account "237" of Bradesco (NRBOLETO
// 41, REMESSA 7, CNAB 400) and "104" of Caixa (wallet RG, CNAB 240), and
// five open titles of customer 10 (AUTOCOD 1 to 5, sale 55) without own
// numbers.
void SemearEmissao(Session &s);

// A database test with those rows.
class EmissaoTest : public DbTest
{
protected:
    void SetUp() override;
    int contar(const QString &sql, const QVariantList &v = {}) { return db().scalar(sql, v).toInt(); }
    QString texto(const QString &sql, const QVariantList &v = {}) { return db().scalar(sql, v).toString().trimmed(); }

    int codConta(const QString &cdban) { return contar(QStringLiteral("SELECT COD FROM T_BCO WHERE CDBAN = ?"), {cdban}); }

    // Twenty more open titles of document 2000 on Bradesco (AUTOCOD 6 to
    // 25) numbered by two stations at once, each on its own connection and
    // taking every other title; `numerar` numbers one title. The count of
    // attempts that failed comes back, and `distintos` is the count of
    // different own numbers the titles hold afterwards.
    int numerarEmDuasEstacoes(const std::function<void(Session &, int autocod)> &numerar, int &distintos);

    ScopedHome home;
};

} // namespace vx::test
