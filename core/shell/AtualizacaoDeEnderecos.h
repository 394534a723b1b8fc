#pragma once

#include <QString>

#include <atomic>
#include <functional>

namespace vx {
class Clock;
class IConsultaCep;
class Session;
}

namespace vx::shell {

struct ResultadoDaAtualizacaoDeEnderecos
{
    int atualizados = 0;
    int ignorados = 0; // invalid postal code, or an address without a street
    int falhas = 0;    // the lookup or the write failed
    bool interrompida = false;
    QString ultimaFalha; // the last failure's message, for the summary

    // "Endereços atualizados: …" with the three counts.
    QString Resumo() const;
};

// "Endereços de Clientes pelo CEP": every customer whose postal code is
// neither blank nor "69000000", in code order, gets the main and delivery
// street, the delivery district, city and state of the first address the
// postal-code service gives. A customer whose code is invalid or whose
// address has no street is left as it is; a failing lookup is counted and
// the next customer follows. Each customer is written in a transaction of
// its own (the lookups take their time on the network), so an interruption
// keeps those done.
class AtualizacaoDeEnderecos
{
public:
    AtualizacaoDeEnderecos(Session &conexao, IConsultaCep &servico, const Clock &relogio);

    // `progresso` hears (customers done, total) after each one; `parar`
    // turning true stops before the next customer.
    ResultadoDaAtualizacaoDeEnderecos Executar(const std::function<void(int, int)> &progresso,
                                              const std::atomic_bool &parar);

private:
    Session &m_conexao;
    IConsultaCep &m_servico;
    const Clock &m_relogio;
};

} // namespace vx::shell
