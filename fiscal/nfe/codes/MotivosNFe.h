#pragma once

#include <QString>

namespace vx::nfe {

// The published text of an NF-e status code (cStat/xMotivo of the
// taxpayer's manual) for the codes the issuing screens explain; empty for
// any other code. One table, shared by the invoice screen and the counter.
QString TextoDoStatusNFe(int codigo);
// How many codes the table holds.
int QuantidadeDeStatusNFe();

// The invoice screen's explanation of a status code: "Motivo Desconhecido"
// for 0, "Motivo: <code> -> <text>" for a code of the table, else empty.
QString fncRetornoMotivoNfe(int codigo);

} // namespace vx::nfe
