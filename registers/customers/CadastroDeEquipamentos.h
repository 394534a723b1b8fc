#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::registers {

struct ItemDeLista
{
    int codigo = 0;
    QString descricao;
    bool operator==(const ItemDeLista &) const = default;
};

// An equipment description of the service orders (t_equip) with its
// accessories (t_acessEquip).
struct Equipamento
{
    int autocod = 0; // 0: a new one
    QString descricao;
    int cdMarca = 0, cdModelo = 0;
    QList<ItemDeLista> acessorios; // in the grid's order, each at most once

    // False when the accessory is already in the set.
    bool AdicionarAcessorio(const ItemDeLista &acessorio);
    void RemoverAcessorio(int codigo);
};

// Reads and writes of the equipment register.
class CadastroDeEquipamentos
{
public:
    explicit CadastroDeEquipamentos(Session &session) : m_session(session) {}

    QList<ItemDeLista> Marcas();
    QList<ItemDeLista> Modelos(int cdMarca);
    std::optional<ItemDeLista> Acessorio(int autocod);
    std::optional<Equipamento> Carregar(int autocod);

    // The checks in the screen's order with its messages, then the equipment
    // and its whole accessory set in one transaction: links no longer in the
    // set are removed, new ones added, and an accessory that no longer
    // exists undoes all of it. Returns the key (read back for a new one).
    int Salvar(Equipamento &e);
    // Refused while another register names the equipment (a service order,
    // a customer's equipment, a call).
    void Excluir(int autocod);
    // "-" on a stored equipment: its link to the accessory goes at once,
    // whether or not the equipment is saved afterwards.
    void DesligarAcessorio(int cdequip, int cdacess);

private:
    Session &m_session;
};

} // namespace vx::registers
