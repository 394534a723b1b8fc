/*
 * Maps the fiscal layer's document kinds onto those of the shared validator and passes its error
 * text through unchanged.
 */
#include "fiscal/dfe/codes/DocumentChecks.h"

#include "core/util/DocumentValidator.h"

namespace vx::dfe {

QString ValidarDocumento(TipoDocumento tipo, const QString &documento, const QString &uf)
{
    using V = vx::Validador::TipoDocto;
    switch (tipo) {
    case TipoDocumento::CPF: return vx::Validador::Validar(V::CPF, documento);
    case TipoDocumento::CNPJ: return vx::Validador::Validar(V::CNPJ, documento);
    // The state registration is checked against its state, so this branch alone forwards uf.
    case TipoDocumento::InscEstadual: return vx::Validador::Validar(V::InscEstadual, documento, uf);
    case TipoDocumento::GTIN: return vx::Validador::Validar(V::GTIN, documento);
    case TipoDocumento::PrefixoGTIN: return vx::Validador::Validar(V::PrefixoGTIN, documento);
    }
    return {};
}

} // namespace vx::dfe
