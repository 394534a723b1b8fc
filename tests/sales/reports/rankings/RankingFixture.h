#pragma once

#include "tests/support/DbFixture.h"

namespace vx::test {

// A small shop's January 2026 on a new database, worked out by hand:
// companies 1 (LOJA) and 2 (FILIAL); suppliers ALFA (1) and BETA (2), an
// item without supplier; sellers ANA (5, 10 % commission) and CAIO (6);
// customers JOAO (7, SAO PAULO-SP, ANA's), MARIA (8, CAMPINAS-SP) and
// PEDRO (9, CAMPINAS-MG, who bought nothing).
//   sale 100 (LOJA, JOAO, ANA, type 1): ARROZ 2 × 10,00 sold (cost 4, ICMS
//       1,00; CFOP 5102 on a live invoice), FEIJAO 1 × 15,50 (cost 6,
//       operating cost 0,30; CFOP 5949), ARROZ 1 × 10,00 returned (cost 4,
//       ICMS 0,50)
//   sale 101 (LOJA, MARIA, CAIO, type 2, 31/01 at 23:59:30): SUCO D'UVA
//       100% 3 × 5,00 (cost 2; its invoice cancelled), CAFE 1 × 8,00 (no cost,
//       no supplier)
//   sale 102 (FILIAL, JOAO, ANA, type 1): ARROZ 1 × 10,00 (cost 4; CFOP 5401)
//   sale 103 on 01/02 and the cancelled sale 104 do not count.
// Paid: sale 100 15,50 in type 1 and 10,00 in type 2, sale 101 23,00 in
// type 2, sale 102 10,00 in type 1 (no fees).
// January: total 58,50, returns 10,00, cost 20,00, commission 3,55,
// operating cost 0,30, ICMS 0,50.
class RankingTest : public DbTest
{
protected:
    void SetUp() override;
};

} // namespace vx::test
