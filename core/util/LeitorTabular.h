#pragma once

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

namespace vx {

// Reads a table that arrives as a file: separated values (any separator,
// fields in double quotes may hold the separator, line breaks and doubled
// quotes) or the first sheet of an Excel workbook (.xlsx). Text files are
// decoded by their byte-order mark (UTF-8, UTF-16), else as UTF-8 when they
// are valid UTF-8, else as Windows-1252. Every limit is checked before the
// rows are handed out, so a file past one is refused whole with a message.
class LeitorTabular
{
public:
    struct Limites
    {
        qint64 bytes = qint64(64) * 1024 * 1024; // the file, and each part of a workbook once unpacked
        int linhas = 1'000'000;
        int caracteresPorLinha = 64 * 1024;
    };
    struct Opcoes
    {
        QChar separador = u';';
        bool aspas = true; // double quotes enclose fields
        Limites limites;
    };
    // One record with the number of the line it starts on (from 1); for a
    // workbook, the row's number.
    struct Linha
    {
        int numero = 0;
        QStringList campos;
    };

    // The file's rows; blank lines are left out. A workbook is known by its
    // contents, whatever its name. Throws vx::Error (Portuguese) when the file
    // cannot be read, is damaged or passes a limit.
    static QList<Linha> ler(const QString &arquivo, const Opcoes &opcoes);
    static QList<Linha> ler(const QString &arquivo) { return ler(arquivo, Opcoes{}); }

    // The same for bytes already read (a text file's contents).
    static QString decodificar(const QByteArray &bytes);
    static QList<Linha> lerTexto(const QString &texto, const Opcoes &opcoes);
};

} // namespace vx
