#pragma once

#include "core/shell/IComandasDaAgenda.h"

#include <memory>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

class IImpressoraDaEstacao;

// The order tabs as the appointment agenda books services into them, on
// the main connection of the logged company and user.
class ComandasDaAgenda final : public shell::IComandasDaAgenda
{
public:
    // Without a printer, the station's receipt printer.
    explicit ComandasDaAgenda(shell::IContextoDoMenu &contexto, std::shared_ptr<IImpressoraDaEstacao> impressora = {});
    ~ComandasDaAgenda() override;

    QStringList Vendedores() override;
    int GravarAgendamento(const shell::AgendamentoDaAgenda &agendamento) override;
    void ImprimirComandaDoAgendamento(int agendamento) override;

private:
    shell::IContextoDoMenu &m_contexto;
    std::shared_ptr<IImpressoraDaEstacao> m_impressora;
};

} // namespace vx::sales
