#pragma once

#include "core/dm/Servicos.h"
#include "core/migration/TAtualizacaoDoBanco.h"

#include <functional>

namespace vx {

// The connect hook's migration on the main connection: the program's own
// (an empty database gets the baseline, any other its version blocks), or
// one run of the engine over the blocks a caller gives.
class TAtualizadorDaMigracao final : public IAtualizadorDoBanco
{
public:
    using Blocos = std::function<QList<BlocoDeAtualizacao>()>;
    explicit TAtualizadorDaMigracao(Blocos blocos = {}, OpcoesDaAtualizacao opcoes = {})
        : m_blocos(std::move(blocos)), m_opcoes(std::move(opcoes)) {}

    void AtualizarBanco(Session &conexao) override;
    void DefinirConferencia(const ConferenciaDoEsquema *conferida) override { m_conferida = conferida; }
    void DefinirProgresso(iProgressoDaAtualizacao *progresso) override { m_opcoes.progresso = progresso; }
    QStringList Avisos() const override { return m_avisos; }

private:
    Blocos m_blocos;
    OpcoesDaAtualizacao m_opcoes;
    QStringList m_avisos;
    const ConferenciaDoEsquema *m_conferida = nullptr;
};

} // namespace vx
