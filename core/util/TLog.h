#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace vx {

// The application log shared by the whole program: one line per entry in
// Log/<program>_<yyyy-mm-dd>.log below the Vendrix home, in UTF-8 with the
// platform's line end. Nothing secret goes in here: callers pass what a
// support technician may read.
class TLog
{
public:
    // Appends "#>_ <form> - <hh:mm:ss>|<text>" (+ " Linha: <n>" when n != 0)
    // under one process-wide lock. With Gravar false nothing happens. A
    // failure to create the folder or open the file reaches the caller; a
    // failure while writing is reported on the console only.
    static void Logar(const QString &AFormName, const QString &ALog, bool Gravar = true, int ALinhaCodigo = 0);

    static QString FormatarLinha(const QString &AFormName, const QTime &time, const QString &ALog, int ALinhaCodigo);
    static QString ArquivoDoDia(const QDate &date);
};

} // namespace vx
