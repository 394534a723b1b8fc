#pragma once

#include <QString>

namespace vx {
class TT_CONFIG;
class TT_EMP;
}

namespace vx::nfe {
class TVIVoNFe;
}

namespace vx::sales {

// "STATUS DA SEFAZ" of the counter: the service-status query of the NFC-e
// authority of the company's state, in the environment of the configuration
// ("P" production, anything else homologation), with the layout version it
// names ("3.10" or "4.00", else the component's own), QR code 2.00 and the
// company's A1 certificate file. The text to show: the authority's answer,
// or "Status do Serviço não validado! Erro :" with the reason when the
// query failed or the service is not operating.
QString ConsultarStatusDaSefaz(nfe::TVIVoNFe &componente, const TT_EMP &empresa, const TT_CONFIG &config);

} // namespace vx::sales
