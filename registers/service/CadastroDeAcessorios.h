#pragma once

#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::registers {

// Why the update of an accessory deleted meanwhile stored nothing.
QString MensagemDeAcessorioExcluido();

// The accessory register (t_acessorio) that the accessory lookup's "Novo"
// opens: a description, kept in upper case.
class CadastroDeAcessorios
{
public:
    explicit CadastroDeAcessorios(Session &session) : m_session(session) {}
    // Returns the new key; an empty description is refused.
    int Incluir(const QString &descricao);
    // The description of accessory `autocod`; none when there is no such row.
    std::optional<QString> Carregar(int autocod);
    // Inserts (`autocod` 0) or updates the accessory; returns its key. An
    // accessory no longer stored is refused with MensagemDeAcessorioExcluido().
    int Salvar(int autocod, const QString &descricao);
    // Refused while an equipment description or a check list names it.
    void Excluir(int autocod);

private:
    Session &m_session;
};

} // namespace vx::registers
