#pragma once

#include <QString>

namespace vx::dfe {

// The fiscal layer's view of the document validator of the shared helpers:
// each answers an error text, empty when the document is valid.
enum class TipoDocumento { CPF, CNPJ, InscEstadual, GTIN, PrefixoGTIN };
QString ValidarDocumento(TipoDocumento tipo, const QString &documento, const QString &uf = {});

} // namespace vx::dfe
