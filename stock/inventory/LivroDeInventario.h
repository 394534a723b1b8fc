#pragma once

// The inventory book of the tax law (model P7), printed from the inventory
// a company declares: numbered sheets that go on from the number the book
// is at, the firm's identification on every sheet and the inventory's total
// at the end.

#include "core/util/VendrixForward.h"
#include "stock/inventory/InventarioFiscal.h"

#include <memory>

namespace vx::stock::inventario {

struct FirmaDoLivro
{
    QString deemp, cnpj, ie;
};

struct DadosDoLivro
{
    FirmaDoLivro firma;
    QString estoqueEm;    // the reference date as typed ("31/12/2026")
    int primeiraFolha = 1; // the number of the first sheet
};

// "nn.nnn.nnn/nnnn-nn" for a CNPJ stored as its 14 digits; any other text as it is.
QString CnpjDoLivro(const QString &cnpj);

// One line per row, in the rows' order. The column titled "CLASSIFICAÇÃO
// FISCAL" carries the product code, as the company's books always had it.
std::unique_ptr<report::Report> LivroDeInventario(const QList<LinhaDoInventario> &linhas, const DadosDoLivro &dados);

} // namespace vx::stock::inventario
