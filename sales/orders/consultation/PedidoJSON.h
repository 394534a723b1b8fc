#pragma once

#include <QString>

namespace vx {
class Session;
}

namespace vx::sales::consulta {

// The order payload the invoice issuing reads: {"venda": the order header,
// "itens": its lines by REGISTRO}, every field of the two entities in
// declaration order under its name with the first letter in lower case
// ("aUTOCOD_V", "vDesc_iv"), empty texts and zeros included; date-times as
// ISO 8601 with milliseconds and "Z", the stored value unconverted (a date
// never filled is the zero date 1899-12-30); plain ASCII, every other
// character as a \u escape. Throws vx::Error "Pedido selecionado nao foi
// encontrado." when no order has that key.
QString PedidoJSON(Session &session, qint64 autocod);

} // namespace vx::sales::consulta
