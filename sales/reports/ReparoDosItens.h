#pragma once

#include "core/util/Currency.h"

#include <QString>

namespace vx {
class Session;
}

// Before a pending NFC-e is sent again, the tax fields of its items and of
// their products are put right so the authority does not refuse it.
namespace vx::sales::relatorios::notas {

struct ItemParaReparo
{
    QString codcst, cfop, und;
    Currency picms, base, vICMS;
    bool cstCadastrado = true; // the item's CST is a code of t_cst
};

struct ProdutoParaReparo
{
    QString codcst, barcodeit, cest, undven;
};

// How the invoice is sent: alone, or in a batch of several; whether the
// customer is in the company's state; whether the company is an industry
// (in a batch an industry keeps its CST 010 and 020).
struct CasoDoReparo
{
    bool lote = false;
    bool mesmoEstado = true;
    bool industria = false;
};

// What the repair changed, so only those rows are written; `recalcular`:
// the bases and ICMS value are worked out again from the net amount,
// `zerar`: they all become 0.
struct ReparoFeito
{
    bool item = false, produto = false, recalcular = false, zerar = false;
};

// The rules in their order (CST missing or short, 010, 020, 041, 070, 040
// with 5405, short barcode, short CEST in a batch, empty units, empty CFOP
// by CST, and the ICMS amounts by rate).
ReparoFeito RepararItem(ItemParaReparo &item, ProdutoParaReparo &produto, const CasoDoReparo &caso);

// Every item of invoice `autocod` of `cdemp` and its product, repaired and
// written in one transaction; the customer's and the company's states and
// the industry flag come from the invoice's rows.
void RepararItensDaNota(Session &sessao, int autocod, int cdemp, bool lote);

} // namespace vx::sales::relatorios::notas
