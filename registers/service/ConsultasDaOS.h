#pragma once

#include "core/db/CodigoEDescricao.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace vx {
class Session;
}

namespace vx::registers {

// The customer an order is opened for: the first company that holds the code.
struct ClienteDaOS
{
    int cdemp = 0;
    QString decli;

    bool operator==(const ClienteDaOS &) const = default;
};

// What the service-order screens read from their registers to fill boxes and
// labels: statuses, services, brands, models, equipment, complaints,
// technicians and customers. Every value is bound; a name of a row that does
// not exist is empty. Nothing here writes.
class ConsultasDaOS
{
public:
    // The registers a screen can open to create a row, so that it can tell
    // which key the new row took.
    enum class Cadastro { Marcas, Modelos, Equipamentos, Servicos };

    explicit ConsultasDaOS(Session &session) : m_session(session) {}

    // Each list in the order of its description.
    QList<CodigoEDescricao> Status();
    QList<CodigoEDescricao> Servicos();
    QList<CodigoEDescricao> Marcas();
    QList<CodigoEDescricao> ModelosDaMarca(int cdMarca);
    QList<CodigoEDescricao> Equipamentos(int cdMarca, int cdModelo);

    // The greatest key of a register; 0 when it is empty.
    int UltimoCodigo(Cadastro cadastro);

    // The brand of a model; 0 when the model does not exist.
    int MarcaDoModelo(int cdModelo);
    // The brand and model of a piece of equipment.
    std::optional<std::pair<int, int>> MarcaEModeloDoEquipamento(int cdEquip);

    QString NomeDaReclamacao(int autocod);
    QString NomeDaMarca(int autocod);
    QString NomeDoModelo(int autocod);
    QString NomeDoTecnico(int autocod);

    // The customer in the lowest company that holds the code.
    std::optional<ClienteDaOS> Cliente(int cdcli);
    // The customer's name in one company; none when that company does not
    // hold the code.
    std::optional<QString> NomeDoCliente(int cdcli, int cdemp);

private:
    QList<CodigoEDescricao> lista(const QString &sql, const QVariantList &valores = {});
    QString nome(const QString &sql, int codigo);

    Session &m_session;
};

} // namespace vx::registers
