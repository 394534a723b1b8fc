#pragma once

#include <QString>

namespace vx {
class Session;
}
namespace vx::shell {
class TDMLiberaDesconto;
}

namespace vx::sales::expedicao {

// The rights item an immediate delivery's cancellation accepts besides an
// administrator, and the one of its second copy.
inline const QString DireitoDeCancelarEntrega = QStringLiteral("CancelarEntregaImediata1");
inline const QString DireitoDeReimprimirEntrega = QStringLiteral("ReimprimiriEntregaImediata1");

// The supervisor release in mode 13 for one of the rights above.
bool AutorizarNaEntrega(shell::TDMLiberaDesconto &liberacao, const QString &usuario, const QString &senha,
                        const QString &direito);

// "Cancelar", in one transaction: the delivery "C", its separation rows "C",
// and the order lines it handed over back to not delivered (immediate
// lines), so they can be handed over again. A delivery that does not exist or
// is already cancelled is refused with a message.
void CancelarEntregaImediata(Session &s, int codent);

} // namespace vx::sales::expedicao
