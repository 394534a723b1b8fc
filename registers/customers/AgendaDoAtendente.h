#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

namespace vx {
class Session;
}

namespace vx::registers {

// One slot of an attendant's day: "HH:MM" and the appointment it holds.
struct HorarioDaAgenda
{
    QString hora;
    bool marcado = false;
    QString cliente, fone, assunto;
    int autocod = 0;
    int cdcli = 0; // the appointment's customer
};

// A customer as the agenda shows it: the phone as TextoDoFone gives it.
struct ClienteDaAgenda
{
    int cdcli = 0;
    QString nome;
    QString fone;
};

// The day agenda of one attendant: the slots, the day's appointments in
// them, the phone text they show and the slot the list starts on.
namespace AgendaDoAtendente {

// "00:00" to "24:00": by half hours (49 slots, no "24:30"), or whole hours
// (25) when the company books by the hour.
QList<HorarioDaAgenda> MontarHorarios(bool porHora);
// The DDD's last two characters when it has three (two blanks when a
// number has none), then the number, a blank first unless it has nine
// digits, so both line up under the mask.
QString TextoDoFone(const QString &ddd, const QString &fone);
// Today: the first slot (the last left out) not before `agora`, else the
// first; another day: "08:00".
int PosicionarHora(const QList<HorarioDaAgenda> &horarios, bool hoje, QTime agora);
// The attendant's appointments of `dia` (cancelled ones left out) put into
// the slots of their exact hour; a later one of the same hour wins.
void CarregarAgendamentos(Session &session, QList<HorarioDaAgenda> &horarios, const QString &atendente, QDate dia);
// The subject an opened slot offers: that of the attendant's last
// appointment of `dia` at `hora`, a cancelled one included (booking the
// slot again takes its row back); none when the hour has none.
std::optional<QString> AssuntoDoHorario(Session &session, const QString &atendente, QDate dia, const QString &hora);
// The customer's own DDD and phone.
std::optional<ClienteDaAgenda> ClientePeloCodigo(Session &session, int cdcli);
// The customer of that name in any case (the highest code among
// namesakes), else, for a text of digits, of that code.
std::optional<ClienteDaAgenda> ClientePeloTexto(Session &session, const QString &texto);
// The same customers as the order pads' data module gives them to the
// lookups: a customer without a phone shows its fax, mobile or buyer's
// phone, the first it has, and one without a DDD shows "92".
std::optional<ClienteDaAgenda> EnderecoDoCliente(Session &session, int cdcli);
std::optional<ClienteDaAgenda> EnderecoDoCliente(Session &session, const QString &texto);
// The description of the service item of that code, trimmed; blank when
// there is none. The item is read by its code alone: the companies share
// the items, a branch booking those the head office registered.
QString DescricaoDoServico(Session &session, int cditem);
// An appointment edited: its customer (kept when 0 is given) and its subject,
// kept in capitals; given to another registered customer, it takes his name
// and telephone as well.
void MudarAgendamento(Session &session, int autocod, int cdcli, const QString &assunto);

} // namespace AgendaDoAtendente

} // namespace vx::registers
