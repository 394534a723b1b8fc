#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::stock {

// The code and description under which a customer knows a product (t_itcli).
struct VinculoItemCliente
{
    int autocod = 0; // 0: not saved yet
    int cdcli = 0, empcli = 0;
    QString decli; // the customer's name, shown
    int cditcli = 0;
    QString deitcli;
    int cdemp = 0; // the company that recorded it
};

struct ClienteDoVinculo
{
    int cdcli = 0, cdemp = 0;
    QString decli;
};

class IntegracaoItemCliente
{
public:
    explicit IntegracaoItemCliente(Session &session);

    QList<VinculoItemCliente> Listar(int cditem, int empitem);
    // The customer of a code in a company.
    std::optional<ClienteDoVinculo> Cliente(int cdcli, int empresa);

    // The list written in one transaction: a link of the same customer and
    // product already stored is updated when it was recorded by the logged
    // company and its description or code differs (another company's link
    // is left alone); a new one is inserted; the links in `removidos` go,
    // when the logged company recorded them. A failure writes nothing.
    void Salvar(int cditem, int empitem, const QList<VinculoItemCliente> &vinculos,
                const QList<VinculoItemCliente> &removidos, int empresaLogada);

private:
    Session &m_session;
};

} // namespace vx::stock
