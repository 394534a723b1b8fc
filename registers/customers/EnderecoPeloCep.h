#pragma once

#include <QString>

#include <optional>

namespace vx {
class IConsultaCep;
class Session;
}

namespace vx::registers {

// The address of a postal code for the quick registration.
struct EnderecoPeloCepAchado
{
    QString endereco, complemento, bairro, cidade, uf;
    bool comComplemento = false;  // only the service gives a complement
};

// The postal-code chain: the service (which also registers the state, city
// and neighbourhood it returns), else the postal-code table, else the
// address of the first customer registered with that code (the street up to
// its first comma). None when all three know nothing. A failing service
// is not an error here: the chain goes on.
std::optional<EnderecoPeloCepAchado> EnderecoPeloCep(Session &session, IConsultaCep *servico, const QString &cep);

} // namespace vx::registers
