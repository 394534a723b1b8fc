#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

namespace vx {

class Session;

// One row of a code table as a box or a list shows it: its code and its
// description. The code is as wide as the widest key a table has.
struct CodigoEDescricao
{
    qint64 codigo = 0;
    QString descricao;

    bool operator==(const CodigoEDescricao &) const = default;
};

// Whether a description is read as the column stores it (a CHAR column
// keeps its padding, a blank description its blanks) or without the blanks
// around it.
enum class DescricaoLida { ComoGravada, Aparada };

// The rows of a program-written query whose first column is the code and
// the second the description, in the query's order; a null description
// reads as an empty text.
QList<CodigoEDescricao> LerCodigosEDescricoes(Session &session, const QString &sql, const QVariantList &valores,
                                              DescricaoLida descricao);

} // namespace vx
