#pragma once

#include "core/util/Currency.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace vx::devices {

// One row of the scale's items list, as the product query fills it and the
// user edits the validity.
struct ItemMGV
{
    qint64 Codigo = 0;
    QString Descricao;
    Currency Preco;
    int Grupo = 0;
    QString UND;
    QString Validade; // days, typed; blank counts as 0
};

namespace ItensMGV {
constexpr int LimiteDaImpressora = 1000;
inline constexpr char16_t Aviso[] = u"ATENÇÃO: A impressora suporta apenas 1000 itens";
inline constexpr char16_t NomeDoArquivo[] = u"ITENSMGV.txt";
} // namespace ItensMGV

// The item's 68-character line (without the CR LF), in Windows-1252.
// A value the fixed width cannot hold (code above 999999, price of 10000,00
// or more, validity outside 0-999) is refused naming the product: the
// scale would read a lengthened line as the wrong fields.
QByteArray LinhaItensMGV(const ItemMGV &item);
// Writes every line, in order, to `arquivo`: all rows are checked first and
// the file is replaced whole, so a refused row leaves the old file intact.
void GerarArquivoItensMGV(const QList<ItemMGV> &itens, const QString &arquivo);
// Where the file goes: the Vendrix home.
QString CaminhoItensMGV();

} // namespace vx::devices
