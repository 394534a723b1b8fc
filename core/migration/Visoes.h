#pragma once

#include "core/db/Dialect.h"

#include <QList>
#include <QString>

namespace vx {

// A view of the schema: one definition, written for both engines.
struct DefinicaoDeVisao
{
    QString nome;
    QString (*texto)(const Dialect &);  // the SELECT the view stands for
};

// Every view in creation order (a view comes after the views it reads).
const QList<DefinicaoDeVisao> &VisoesDoEsquema();

// "CREATE VIEW name AS select" for the engine; dropping comes first.
QString CriarVisao(const DefinicaoDeVisao &visao, const Dialect &dialect);
QString RemoverVisao(const DefinicaoDeVisao &visao, const Dialect &dialect);

} // namespace vx
