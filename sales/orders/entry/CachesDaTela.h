#pragma once

#include "core/entities/TT_CLASFIS.h"
#include "core/entities/TT_CST.h"
#include "core/entities/TT_GRITENS.h"
#include "core/entities/TT_VENDE.h"

#include <QString>

#include <map>
#include <memory>

namespace vx {
class Session;
}

namespace vx::sales::pedidos {

// The reference rows one order screen reads again and again while items are
// typed and the order is recorded: CST, fiscal classification, product
// group and salesperson. Each row is read once and kept as a private copy
// for the screen's life (a change made elsewhere is seen by a screen opened
// after it); the same key answers the same object. Database errors reach
// the caller.
class CachesDaTela
{
public:
    // The code trimmed and upper-cased.
    static QString NormalizarChave(const QString &codigo);

    // The CST of the code; an empty code is "000". An unknown code answers
    // the "000" row and is not kept, so it is looked up again each time; an
    // unknown "000" is an empty record.
    const TT_CST &ObterCSTEmCache(Session &session, const QString &codigo);
    // The classification of the code; an unknown code is kept as an empty
    // record, an empty code answers an empty record and is not kept.
    const TT_CLASFIS &ObterClasFisEmCache(Session &session, const QString &codigo);
    // The group or salesperson of the code; nullptr (not kept) when no row has it.
    const TT_GRITENS *ObterGrupoEmCache(Session &session, int codigo);
    const TT_VENDE *ObterVendedorEmCache(Session &session, int codigo);

private:
    std::map<QString, std::unique_ptr<TT_CST>> m_cst;
    std::map<QString, std::unique_ptr<TT_CLASFIS>> m_clasfis;
    std::map<int, std::unique_ptr<TT_GRITENS>> m_grupos;
    std::map<int, std::unique_ptr<TT_VENDE>> m_vendedores;
    TT_CLASFIS m_clasfisVazia;
};

} // namespace vx::sales::pedidos
