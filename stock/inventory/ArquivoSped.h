#pragma once

// The inventory a company declared in its fiscal bookkeeping file (EFD
// ICMS/IPI: one record a line, fields between "|", ISO 8859-1): read into
// products and inventory rows, and the inventory block written back from an
// inventory.

#include "stock/inventory/InventarioFiscal.h"

#include <QByteArray>
#include <QStringList>

namespace vx::stock::inventario {

// One line of the file. campo(1) is the record type, campo(2) the field
// after it, as the layout numbers them; a field past the line is empty.
struct RegistroSped
{
    int linha = 0; // 1 for the file's first line
    QString tipo;
    QStringList campos; // campos[0] is field 1
    QString campo(int n) const { return n >= 1 && n <= campos.size() ? campos.at(n - 1) : QString(); }
};

// The records of the file in order. The type is the text before the first
// "|", or between the first and the second when that is blank; a line
// whose type is blank keeps the type of the line before.
QList<RegistroSped> LerRegistrosSped(const QByteArray &arquivo);

struct ContextoDaImportacao
{
    QDate data;          // the inventory date of the rows
    int matriz = 1;      // company of the products the import creates
    QString computador;  // the station's name, kept on the products it creates
    QString usuario;     // the logged user's code
};

struct ResultadoDaImportacao
{
    QList<LinhaDoInventario> linhas; // one per product an inventory record names
    int vinculados = 0, criados = 0;
};

// The item records (0200) link each item to the products of the same
// description, creating the ones missing; the inventory records (H010)
// become rows and set the products' cost and prices. Whole, in one
// transaction: a line that cannot be read names its number and leaves
// nothing. The item links of an earlier import are cleared first.
ResultadoDaImportacao ImportarSped(Session &s, const QByteArray &arquivo, const ContextoDaImportacao &contexto,
                                   const Clock &relogio);

// The new cost and prices a product takes from an inventory record's unit
// value (at four decimals): the purchase price rises to the cost when it is
// below a third of it; a sale price below the cost becomes twice the cost;
// a minimum below the cost becomes the sale price.
struct PrecosDoProduto
{
    Currency valcmp, custo, preco, precomin;
};
PrecosDoProduto PrecosPeloSped(PrecosDoProduto atuais, Currency valorUnitario);

// The inventory block (H001, H005, one H010 per row, H990) of the
// inventory at `data`, for the end of the period, in the file's character
// set with CRLF line ends. The authority's validation program has not
// checked these files.
QByteArray BlocoH(const QList<LinhaDoInventario> &linhas, const QDate &data);

} // namespace vx::stock::inventario
