#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::registers {

// One piece of a customer's equipment (T_EQUIP), as the register edits it:
// the text columns by name, the dates apart (invalid: none).
struct EquipamentoDoCliente
{
    int autocod = 0; // 0: new
    int idCliente = 0;
    int empcli = 0;
    QHash<QString, QString> textos; // DESCEQUIP, CODIGO_FAB, NUMERO_SERIAL, … by column name
    QHash<QString, QDate> datas;    // DATA_INSTALA, FILTRO_ATUAL, PROX_FILTRO, …

    QString texto(const QString &coluna) const { return textos.value(coluna); }
};

struct LinhaDeEquipamento
{
    int autocod = 0;
    QString descEquip;
    QString codigoFab;
    QString numeroSerial;
};

// The equipment one customer owns, serviced at fixed periods.
class EquipamentosDoCliente
{
public:
    explicit EquipamentosDoCliente(Session &session) : m_session(session) {}

    static const QStringList &ColunasDeTexto();
    static const QStringList &ColunasDeData();

    QList<LinhaDeEquipamento> Lista(int cdcli);
    std::optional<EquipamentoDoCliente> Carregar(int autocod);
    // Inserts (no key) or updates the piece for the customer; a blank date
    // of a stored piece keeps its stored date; the CEP keeps its digits only.
    // Returns the key, the one the insert returned.
    int Salvar(EquipamentoDoCliente &equipamento, const QString &hostname, const QString &usuario);
    // Refused while a service order, a complaint, a follow-up or a route names it.
    void Excluir(int autocod);

private:
    Session &m_session;
};

} // namespace vx::registers
