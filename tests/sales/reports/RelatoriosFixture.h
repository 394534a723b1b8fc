#pragma once

#include "core/report/DisplayList.h"
#include "core/util/Clock.h"
#include "core/util/Currency.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/DbFixture.h"

#include <QDateTime>
#include <QString>

namespace vx::test {

class RelogioDoTeste final : public Clock
{
public:
    explicit RelogioDoTeste(QDateTime at) : m_at(std::move(at)) {}
    QDateTime now() const override { return m_at; }

private:
    QDateTime m_at;
};

// A shop's May on a new database: companies 1 and 2; groups 1 GRAOS and 2
// LIMPEZA; products 10 ARROZ and 30 FEIJAO (GRAOS, brand TIO) and 20 SABAO
// (LIMPEZA, brand OMO); salespeople 5 ANA and 6 BIA; customers 7 JOAO,
// 8 MARIA and 9 PEDRO; ANA internal ("I", retaining 10 %), BIA external.
// ARROZ weighs 5 kg, SABAO 0,5 and FEIJAO 1.
//   sale 200 (store 1, 04/05, ANA, JOAO): 2 ARROZ at 50, 1 SABAO at 10
//   sale 201 (store 2, 05/05, BIA, MARIA, paid by exchange 9): 1 ARROZ at 50 less 10 %
//   sale 202 (store 1, 05/05, ANA, JOAO): 1 FEIJAO returned at 8
//   sale 203 (store 1, 01/04, ANA, JOAO): 5 ARROZ, outside May
//   sale 204 (store 1, 06/05, ANA, PEDRO): 3 SABAO at 10 with no cost
// with each line's group, cost, ICMS, operating cost, federal taxes, ICMS credit
// and PIS/COFINS as recorded at the sale.
class RelatoriosTest : public BancoAtualizadoTest
{
protected:
    void semear() override;
    static Currency money(const char *t) { return *Currency::parseInvariant(QString::fromLatin1(t)); }
};

// The text pdftotext reads from the laid-out document (also kept as an artifact).
QString TextoDoPdf(const QString &nome, const report::Document &documento);

} // namespace vx::test
