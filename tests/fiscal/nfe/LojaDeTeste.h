#pragma once

namespace vx {
class Session;
}

namespace vx::test {

// A shop in São Paulo under the normal regime with one counter sale (501) to
// the anonymous consumer and its recorded NFC-e row (t_nfs 7, number 1234):
// two sale items and an exchanged one, cash and card payments and a payment
// of another sale. The schema must be in place.
void criarVendaDoBalcao(Session &session);

} // namespace vx::test
