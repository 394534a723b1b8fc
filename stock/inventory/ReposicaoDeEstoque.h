#pragma once

// The replenishment query (each product's balance per store side by side)
// and the barcode list of the product rows.

#include "core/dm/ModeloPaginado.h"

namespace vx {
class Session;
}

namespace vx::stock::reposicao {

// A store's column: named in the statement by the store's code ("S1"),
// titled with its short name trimmed in upper case, or "EMPRESA <code>"
// when the short name is blank or taken by an earlier store.
struct ColunaDaLoja
{
    qint64 cdemp = 0;
    QString campo, titulo;
};
QList<ColunaDaLoja> ColunasDasLojas(Session &s);

struct FiltroDaReposicao
{
    QString descricao, unidade, fabricante;
    bool mostrarSemSaldo = false, apenasDisponiveis = false, apenasIndisponiveis = false;
};
ConsultaPaginada Reposicao(const QList<ColunaDaLoja> &lojas, const FiltroDaReposicao &f);

// Every product row, of one company (`empit`) or of all, in code or
// description order. Totals: rows.
ConsultaPaginada CodigosDeBarra(const QStringList &colunas, std::optional<qint64> empresa, bool porCodigo);
// The columns of the product table, as the database names them.
QStringList ColunasDosProdutos(Session &s);

} // namespace vx::stock::reposicao
