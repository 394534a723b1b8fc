#pragma once

#include "boleto/issue/fixed/ImpressaoDoBoletoFixo.h"
#include "core/report/DisplayList.h"

#include <vector>

namespace vx::boleto::fixo {

// The program's own boleto page, one A4 page per boleto: the delivery
// receipt, the payer's receipt with its instructions and the compensation
// slip with the typeable line and the Interleaved 2 of 5 barcode. The bank's
// logo comes from "Boleto/Logos/<bank>.png" (or .jpg/.bmp) under the Vendrix
// home, the bank's name standing where there is none; the company's small
// logo "logopeq.jpg" from the home, left out when it cannot be read.
report::Document DocumentoDosBoletos(const std::vector<BoletoFixoPronto> &boletos);

// Bradesco's "Código de Baixa" of the payer's receipt: "009/00000000125-5".
QString FormatarCodigoDeBaixaBradesco(const BoletoFixoPronto &p);

} // namespace vx::boleto::fixo
