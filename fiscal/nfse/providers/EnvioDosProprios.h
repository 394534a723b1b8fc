#pragma once

#include "fiscal/nfse/core/FormasDoFio.h"

#include <QString>

namespace vx::dfe {
class TDFeSSL;
class TVIVoXmlNode;
} // namespace vx::dfe

namespace vx::nfse {

// Posts a prepared request of an own-layout system with its headers and
// returns the reply: a failing HTTP status raises with the reason of the
// body, and an empty reply raises too, so no reader ever takes silence for
// an answer.
QString EnviarPedidoProprio(vx::dfe::TDFeSSL &ssl, const PedidoNoFio &pedido, const QString &url);

// The first element named `nome` at any depth from `raiz` (itself included).
const vx::dfe::TVIVoXmlNode *ElementoEmQualquerNivel(const vx::dfe::TVIVoXmlNode *raiz, const QString &nome);

// Whether the element holds child elements (markup) rather than escaped text.
bool TemElementos(const vx::dfe::TVIVoXmlNode &no);

} // namespace vx::nfse
