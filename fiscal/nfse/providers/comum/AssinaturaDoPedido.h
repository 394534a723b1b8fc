#pragma once

#include <QString>

#include <functional>

namespace vx::nfse {

class TVIVoNFSeXProvider;
struct TNFSeWebserviceResponse;

// The provider's signing step (its AssinarXml), handed in by the provider.
using AssinarComOProvedor = std::function<QString(const QString &xml, const QString &elemento, const QString &inf)>;

// A request that carries no id, signed over the whole of it (reference ""):
// the signature goes into `elemento` (the root when it is the root's name)
// over `inf` (the element itself when empty). The provider's choice of
// reference is restored afterwards. A failure is the response's X801; a
// response without a request, or one that already holds an error, is left
// as it is.
void AssinarPedidoInteiro(TVIVoNFSeXProvider &provedor, TNFSeWebserviceResponse &r, const QString &elemento,
                          const QString &inf, const AssinarComOProvedor &assinar);

// The text `assinar` makes with the certificate's key (a signature or a
// digest) into `destino`; false, with the response's X801, when it fails:
// the send's error, reported with the others, never an exception.
bool AssinarNaResposta(TNFSeWebserviceResponse &r, QString &destino, const std::function<QString()> &assinar);

// Runs `validar` over the request without the signature its root element
// carries (the system's addition to a message whose published schema has no
// room for it); the request itself is kept as signed.
void ValidarSemAssinaturaDoPedido(TNFSeWebserviceResponse &r, const std::function<void()> &validar);
// The same for the RPS query ("ConsultarNFSeRps"); any other message is
// validated as it stands.
void ValidarConsultaRpsSemAssinatura(TNFSeWebserviceResponse &r, const QString &mensagem,
                                     const std::function<void()> &validar);
// The same for every query of the layout (batch, RPS, range, services
// rendered and taken).
void ValidarConsultaSemAssinatura(TNFSeWebserviceResponse &r, const QString &mensagem,
                                  const std::function<void()> &validar);

} // namespace vx::nfse
