#pragma once

#include "fiscal/nfse/core/FormasDoFio.h"

#include <QString>
#include <QStringList>

#include <functional>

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

// Posts `dados` as a SOAP 1.1 text/xml request, its reply into `retorno`;
// `envio` gets the copy to be saved, each of `segredos` masked in it.
void PostarSoap11(vx::dfe::TDFeSSL &ssl, DadosDoFio dados, const QString &url, QString &envio, QString &retorno,
                  const QStringList &segredos = {});

// Posts `dados` in the SOAP form `forma` and gives the content of the
// reply's body; `envio` gets the copy to be saved with the text of the
// element `elemento` (the password `senha`) masked, `retorno` the reply,
// left empty when the post fails.
QString PostarComSenhaMascarada(vx::dfe::TDFeSSL &ssl, TFormaDoFio forma, const DadosDoFio &dados, const QString &url,
                                const QString &elemento, const QString &senha, QString &envio, QString &retorno);

// The first element named `nome` at any depth from `raiz` (itself included).
const vx::dfe::TVIVoXmlNode *ElementoEmQualquerNivel(const vx::dfe::TVIVoXmlNode *raiz, const QString &nome);

// Whether the element holds child elements (markup) rather than escaped text.
bool TemElementos(const vx::dfe::TVIVoXmlNode &no);

struct TNFSeWebserviceResponse;

// Reads a reply of an own-layout system: an empty one is "X201", and any
// failure while `ler` reads the parsed root is "X999" with its message, so a
// reply that cannot be read is never a success.
void LerRespostaProprio(TNFSeWebserviceResponse &r, const std::function<void(const vx::dfe::TVIVoXmlNode &raiz)> &ler);

} // namespace vx::nfse
