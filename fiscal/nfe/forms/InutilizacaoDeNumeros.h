#pragma once

#include <QString>

namespace vx {
class Session;
}

namespace vx::nfe {

class TVIVoNFe;

// A range of numbers of one model and series to disable at the authority.
struct FaixaParaInutilizar
{
    int cdemp = 0, modelo = 55, serie = 0, ano = 0, inicial = 0, final = 0;
    QString cnpj, justificativa;
};

// Before anything is sent: first ≤ last, and no invoice of that company,
// model and series recorded inside the range (a number that was issued can
// never be disabled). Raises with the Portuguese message.
void VerificarInutilizacao(Session &db, const FaixaParaInutilizar &faixa);

// Sends the request (off the UI thread: no database); the authority's
// protocol when it homologated the range (102). Refusals raise.
QString EnviarInutilizacao(TVIVoNFe &componente, const FaixaParaInutilizar &faixa);

// After a homologated range: when it holds the next number of its series,
// that series' counter (and the company's, for the company's own series of
// the model) moves past it, so the numbers are never issued. A range ahead
// of the next number leaves the numbering as it is.
void AvancarNumeracaoAposInutilizar(Session &db, const FaixaParaInutilizar &faixa);

} // namespace vx::nfe
