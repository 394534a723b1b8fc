#pragma once

#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::registers {

// One district of a city (t_bai).
struct Bairro
{
    int autocod = 0; // 0: not saved yet
    int codcid = 0;
    QString debai;
    QString cep;     // as typed; stored as its digits
    int codzona = 0; // 0: none chosen, stored as zone 1
};

// The district register's reads and writes.
class CadastroDeBairros
{
public:
    explicit CadastroDeBairros(Session &session) : m_session(session) {}

    std::optional<Bairro> Carregar(int autocod);
    // Inserts (key read back) or updates the district; refused with
    // "Informe o nome do Bairro!" or "Informe a Cidade do Bairro!" when the
    // name or the city is missing, so no nameless district reaches the
    // address boxes. Returns the key.
    int Salvar(Bairro &bairro);
    void Excluir(int autocod);

private:
    Session &m_session;
};

} // namespace vx::registers
