#pragma once

#include <QString>

namespace vx::shell {

// The customer financial detail ("TF_InforVendas" of the registry): a
// screen with a credit panel finds it on the screen the registry made and
// shows one of its views modally, for a customer code (as typed): his rows
// under every customer company, the one given narrowing nothing. The modes: "Vencer" (open titles falling due),
// "Vencidos" (overdue titles), "Cheques" (cheques received), "Pendencias"
// (held orders not yet titles) and "Saldo" (balance-account entries).
class IDetalheFinanceiroDoCliente
{
public:
    virtual ~IDetalheFinanceiroDoCliente() = default;
    virtual int execute(const QString &cdcli, qint64 empcli, const QString &modo) = 0;
};

} // namespace vx::shell
