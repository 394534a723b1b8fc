/*
 * Holds one process-wide pointer to the dialog service, null at first and replaced without
 * deleting the old one.
 */
#include "core/shell/ConsultaEImpressao.h"

namespace vx::shell {

namespace {
IConsultaEImpressao *g_servico = nullptr;
}

IConsultaEImpressao *ConsultaEImpressao()
{
    return g_servico;
}

IConsultaEImpressao *DefinirConsultaEImpressao(IConsultaEImpressao *servico)
{
    IConsultaEImpressao *antes = g_servico;
    g_servico = servico;
    return antes;
}

} // namespace vx::shell
