#pragma once

#include "core/util/Currency.h"
#include "core/util/Error.h"
#include "core/util/VendrixForward.h"
#include "registers/service/ErroNoCampo.h"

#include <QList>
#include <QString>

#include <optional>

namespace vx::registers {

struct EspecialidadeDoTecnico
{
    int cdEsp = 0;
    QString descEsp;
};

struct Tecnico
{
    int autocod = 0;
    QString nome;
    QString endereco;
    QString telCelular;
    QString telConv;
    QString comissao; // as typed; stored as a value
    QString email;
    bool ativo = true;
    bool temSenha = false; // a password is stored
    QList<EspecialidadeDoTecnico> especialidades;
};

// The technicians who carry out order items, their specialities and the
// password with which each confirms the closing of his items. Passwords are
// kept as salted hashes only, and every check goes through the attempt brake.
class CadastroDeTecnicos
{
public:
    CadastroDeTecnicos(Session &session, ControleDeTentativas &tentativas)
        : m_session(session), m_tentativas(tentativas) {}

    std::optional<Tecnico> Carregar(int autocod);
    // The typed password against the stored hash. While the brake holds the
    // technician back it throws the waiting message; a failure counts.
    bool ConferirSenha(int autocod, const QString &digitada);
    // Checks the fields in the screen's order (ErroNoCampo), then stores the
    // technician and his specialities in one transaction. `novaSenha`, when
    // not empty, replaces the password; empty keeps the stored one.
    int Salvar(Tecnico &tecnico, const QString &novaSenha);
    // Refused while an order item names the technician.
    void Excluir(int autocod);
    // "-" on a stored technician's speciality: at once.
    void RemoverEspecialidade(int autocod, int cdEsp);
    std::optional<EspecialidadeDoTecnico> Especialidade(int cdEsp);

private:
    Session &m_session;
    ControleDeTentativas &m_tentativas;
};

} // namespace vx::registers
