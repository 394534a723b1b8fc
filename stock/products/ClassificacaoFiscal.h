#pragma once

#include "core/util/Currency.h"

#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::stock {

// One fiscal classification (an NCM code) of t_clasfis as its register
// edits it; `autocod` 0 is a record not saved yet.
struct ClassificacaoFiscal
{
    int autocod = 0;
    QString codcla;
    QString declas;
    Currency restIcms; // percent by which the ICMS rate is reduced
};

std::optional<ClassificacaoFiscal> CarregarClassificacaoFiscal(Session &session, int autocod);

// A new record is inserted (its key from the database, by RETURNING),
// one loaded is updated by its key; neither code nor description is
// checked, so two records may share a code. Returns the key.
int SalvarClassificacaoFiscal(Session &session, const ClassificacaoFiscal &c);

} // namespace vx::stock
