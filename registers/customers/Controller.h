#pragma once

#include "core/entities/TT_CEP.h"
#include "core/entities/TT_CLI.h"
#include "core/entities/TT_ITENS.h"
#include "core/orm/ServicoGenerico.h"

#include <memory>

namespace vx::registers {

// The controller of the postal-code, product and customer access path: one
// query wrapper on the session and one data-transfer object per table, each
// made on its first request and the same one afterwards.
class TController
{
public:
    explicit TController(Session &session) : m_session(session) {}

    orm::TSimpleQuery &conexao()
    {
        if (!m_conexao)
            m_conexao = orm::TSimpleQuery::New(m_session);
        return *m_conexao;
    }
    orm::TDto<TT_CEP> &T_CEP() { return obter(m_cep); }
    orm::TDto<TT_ITENS> &T_ITENS() { return obter(m_itens); }
    orm::TDto<TT_CLI> &T_Cli() { return obter(m_cli); }

private:
    template<typename T>
    orm::TDto<T> &obter(std::unique_ptr<orm::TDto<T>> &dto)
    {
        if (!dto)
            dto = std::make_unique<orm::TDto<T>>(m_session);
        return *dto;
    }

    Session &m_session;
    std::shared_ptr<orm::TSimpleQuery> m_conexao;
    std::unique_ptr<orm::TDto<::vx::TT_CEP>> m_cep;
    std::unique_ptr<orm::TDto<::vx::TT_ITENS>> m_itens;
    std::unique_ptr<orm::TDto<::vx::TT_CLI>> m_cli;
};

} // namespace vx::registers
