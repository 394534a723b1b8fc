#pragma once

#include "core/util/VendrixForward.h"
#include "sales/cash/comandas/TDMComanda.h"

#include <optional>

namespace vx::sales {

// An appointment of the agenda with the service it schedules.
struct AgendamentoDeServico
{
    NovoAgendamento agendamento;
    AutorDoAgendamento autor;
    int cditemServico = 0; // 0: no service, no tab
};

// The appointment, and when it schedules a service, the customer's open tab
// (numbered by the customer's name cut to 20 characters; an open one of that
// number is reused) with the service as its item: all in one transaction, so
// that a failure leaves none of them. A call without reason is refused with
// "Informe o motivo da chamada!", one without a customer's name with
// "Informe o cliente do agendamento!".
AgendamentoGravado GravarAgendamentoDeServico(Session &session, const AgendamentoDeServico &a, const Clock &clock);

// The tab holding the appointment's service item; none when it has none.
std::optional<Comanda> ComandaDoAgendamento(Session &session, int agendamento, const Clock &clock);

} // namespace vx::sales
