#include "core/shell/PreenchimentoDoRecibo.h"

namespace vx::shell {

QString CaptionDoRecibo() { return QStringLiteral("Emissão de Recibo Avulso"); }

} // namespace vx::shell
