#pragma once

#include "core/report/ReportForward.h"

#include <QDateTime>

#include <memory>

namespace vx::finance {

// "RELAÇÃO DE BANCO E PORTADORES": every carrier by name with its
// collection data (portfolio, assignor, agency, account and their digits).
std::unique_ptr<report::Report> MontarRelacaoDeBancos(Session &session);

// "Relatório de Plano de Contas": every account ordered by its code with
// the dots removed.
std::unique_ptr<report::Report> MontarRelacaoDoPlanoDeContas(Session &session, const QDateTime &emissao);

} // namespace vx::finance
