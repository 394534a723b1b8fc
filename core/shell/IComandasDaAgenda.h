#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace vx::shell {

// An appointment as the attendant's agenda books it.
struct AgendamentoDaAgenda
{
    int cdven = 0;       // the seller recorded with it
    QString atendente;   // the agenda's owner (the call's operator)
    int motivo = 0;      // the call reason (t_motcham)
    int equipamento = 0; // the customer's piece of equipment (0: none)
    QDate data;
    QString horario;     // the slot, "HH:MM"
    QString nomeCli;
    int cdcli = 0;       // the customer chosen (0: the one of that name)
    QString fone;        // area code and number, digits
    QString assunto;
    int cditemServico = 0; // the service item it schedules (0: none)
};

// What the agenda needs of the order tabs, which the main form owns: an
// appointment, and for a service the customer's open tab with the service
// as an item, stored together; the tab printed afterwards.
class IComandasDaAgenda
{
public:
    virtual ~IComandasDaAgenda();
    // The active sellers, "000 - NAME".
    virtual QStringList Vendedores() = 0;
    // One transaction: the appointment and, with a service, the tab and its
    // item. The appointment's key; vx::Error with the reason otherwise, and
    // nothing stored.
    virtual int GravarAgendamento(const AgendamentoDaAgenda &agendamento) = 0;
    // The tab holding the appointment's service, on the station's printer;
    // nothing when it has none. vx::Error when the printer fails.
    virtual void ImprimirComandaDoAgendamento(int agendamento) = 0;
};

} // namespace vx::shell
