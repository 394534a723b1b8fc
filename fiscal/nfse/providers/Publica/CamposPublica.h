#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"

namespace vx::nfse {

class TVIVoNFSeXProvider;

// The groups Publica adds to the ABRASF 1.0 RPS, one table each that the
// writer writes from and the reader reads back through.

// Below "Servico": the place of the service and the NBS code.
const TabelaDeCampos &ServicoPublica();
// Below "Valores": the unit of the service, the federal taxes
// ("TributosFederais"/"PisCofins") and the municipal immunity ("tribMun").
const TabelaDeCampos &ValoresPublica();
// Below "InfRps", after the intermediary, in this order: the tax reform's
// addressee ("Destinatario") and property ("Imovel"), the instalments
// ("CondicaoPagamento") and the system's construction site
// ("ConstrucaoCivil", types 1 and 2).
TabelaDeCampos GruposFinaisPublica(const TVIVoNFSeXProvider &provedor);

} // namespace vx::nfse
