#pragma once

#include "core/dm/Servicos.h"
#include "core/migration/TAtualizacaoDoBanco.h"

#include <functional>

namespace vx {

// The connect hook's migration: one run of the schema migration engine over
// the version blocks the registry gives, on the main connection.
class TAtualizadorDaMigracao final : public IAtualizadorDoBanco
{
public:
    using Blocos = std::function<QList<BlocoDeAtualizacao>()>;
    explicit TAtualizadorDaMigracao(Blocos blocos, OpcoesDaAtualizacao opcoes = {})
        : m_blocos(std::move(blocos)), m_opcoes(std::move(opcoes)) {}

    void AtualizarBanco(Session &conexao) override;

private:
    Blocos m_blocos;
    OpcoesDaAtualizacao m_opcoes;
};

} // namespace vx
