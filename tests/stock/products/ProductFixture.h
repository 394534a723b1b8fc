#pragma once

#include "tests/support/RelogiosDeTeste.h"
#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/util/Clock.h"
#include "stock/products/GravacaoDoProduto.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/DbFixture.h"

namespace vx::test {

// An exact amount written as the databases write it ("8.5").
inline Currency c(const char *texto)
{
    return *Currency::parseInvariant(QString::fromLatin1(texto));
}

// Three stores: 1 (head office) and 2 in Manaus, 3 in Manacapuru; two tax
// situations; a raw material (10) and a product made of it (20).
class ProductDbTest : public BancoAtualizadoTest
{
protected:
    static constexpr int Manaus = 1302603;
    static constexpr int Manacapuru = 1302504;

    void semear() override;

    int contar(const QString &sql, const QVariantList &v = {}) { return db().scalar(sql, v).toInt(); }
    Currency valor(const QString &sql, const QVariantList &v = {})
    {
        return Currency::fromVariant(db().scalar(sql, v)).roundedHalfAwayFromZero(4);
    }
    stock::ContextoDaGravacao contexto(int empresa = 1) const;
    // A record with valid prices: purchase 4, cost 5, retail 10, minimum 9, wholesale 8.
    static stock::RegistroDoProduto registro(const QString &descricao);

    RelogioParado relogio{QDateTime(QDate(2026, 5, 4), QTime(10, 30))};
};

} // namespace vx::test
