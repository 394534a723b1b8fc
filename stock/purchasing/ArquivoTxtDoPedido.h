#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace vx::stock {

// The fixed-width order file that one store writes for one sales order and
// another reads into a purchase order: records "001" (the customer), "002"
// suppliers, "003" groups, "004" sub-groups, "005" families, "006" tax
// situations, "007" NCM classes and "008" the order's lines, one record a
// line, fields by position with no separator.
namespace ArquivoTxtDoPedido {

enum class Tipo {
    Registro,  // the record type itself
    Codigo,    // six digits with leading zeros
    Texto,     // blanks around removed, cut to the width, filled with blanks
    Numero,    // decimal comma, no thousands separator, left-aligned
    Indicador, // one character as stored
    Cest,      // the first seven characters, then blanks to the width
};

struct Campo
{
    const char *registro;
    const char *nome; // the column it takes its value from
    int posicao;      // first column, counted from 1, in the form with prices
    int largura;
    Tipo tipo;
    bool cortaAntes;  // cut to the width before the blanks are removed
    bool soComPrecos; // present only in the "008" line written with prices
};

// Every field of every record, in line order: the one description writer
// and reader share.
const QList<Campo> &Campos();

// The fields of one record as a line of that form holds them, positions
// counted again when the price fields are left out.
QList<Campo> CamposDoRegistro(const QString &registro, bool comPrecos);

// One line from the values by field name (a missing or null value writes
// blanks, or zeros for a code). A number wider than its field loses the
// decimals past the width. Throws vx::Error naming the record and the field
// when a code is above 999999 or negative, or a number's whole part does not
// fit its width: a longer field would shift the rest of the line, a cut one
// read as another number. Control characters, line breaks included, become
// blanks.
QString Linha(const QString &registro, const QVariantMap &valores, bool comPrecos = true);

// The fields of a line back, each trimmed, by name, with "registro" holding
// the record type. The form of an "008" line is told by its length. Throws
// vx::Error for a line of unknown type or of the wrong length.
QVariantMap LerLinha(const QString &linha);

// The file name without its folder: the sender's CNPJ digits, the order
// number in 8 digits, the order's company in 8 and the salesperson in 6,
// then ".txt". Throws vx::Error when a number does not fit its digits.
QString NomeDoArquivo(const QString &cnpj, qint64 nrven, qint64 empresa, qint64 vendedor);

// The lines in Windows-1252 with CR LF after each, written to a temporary
// file that then takes the name, so a reader never sees half a file.
void Gravar(const QString &caminho, const QStringList &linhas);

} // namespace ArquivoTxtDoPedido
} // namespace vx::stock
