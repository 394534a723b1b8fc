#pragma once

#include "fiscal/nfse/providers/comum/DefinicaoDaCidadeABRASFv2.h"

namespace vx::nfse {

// The services of an ABRASF 2.0x city system that offers the whole layout:
// both batches, the unit send, the batch, RPS and range queries, the
// services given and taken, the cancellation and the substitution.
inline const QString &TodosOsServicosABRASFv2()
{
    static const QString servicos =
        QStringLiteral("EnviarLoteAssincrono,EnviarLoteSincrono,EnviarUnitario,ConsultarLote,ConsultarRps,"
                       "ConsultarFaixaNfse,ConsultarServicoPrestado,ConsultarServicoTomado,CancelarNfse,SubstituirNfse");
    return servicos;
}

// The definition of such a system in its version, schema folder and schema
// file; the caller sets only what its system does otherwise.
inline DefinicaoDaCidadeABRASFv2 DefinicaoComTodosOsServicos(const QString &versao, const QString &pasta,
                                                             const QString &schema)
{
    DefinicaoDaCidadeABRASFv2 d;
    d.Versao = versao;
    d.PastaSchemas = pasta;
    d.Schema = schema;
    d.Servicos = TodosOsServicosABRASFv2();
    return d;
}

} // namespace vx::nfse
