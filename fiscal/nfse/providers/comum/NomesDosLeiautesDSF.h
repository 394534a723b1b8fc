#pragma once

// The names the DSF layouts' providers (ISSDSF, ISSCambe, ISSLencois,
// ISSSaoPaulo) read and write their flat documents with: the field kinds,
// the nodes, and the by-name readers of a node's children.
#include "fiscal/dfe/xml/CamposPorNome.h"
#include "fiscal/dfe/xml/XmlDocument.h"

namespace vx::nfse {

using vx::dfe::TVIVoTipoCampo;
using vx::dfe::TVIVoXmlNode;
namespace campos = vx::dfe::campos;

} // namespace vx::nfse
