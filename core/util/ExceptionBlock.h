#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

namespace vx {

// One block of the unhandled-exception log beside the program: six lines,
// each ended by CR LF on every platform (the log's own format, read the
// same wherever it is opened), in UTF-8 without a byte-order mark.
struct ExceptionBlock
{
    QDateTime when;
    QDate exeDate;           // the program file's date, not a version number
    QString className;
    QString message;
    QString formName;        // empty: "<nenhum>"
    QString componentName;   // empty: "<nenhum>"

    static constexpr const char *Separator = "==========================================";
    QByteArray toUtf8() const;
};

} // namespace vx
