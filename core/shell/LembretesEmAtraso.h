#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace vx {
class Session;
}

namespace vx::shell {

// One due customer call ("A", t_ligcli) or contact ("L", t_contato) of the
// overdue reminders, in the columns the reminder window reads.
struct LembreteEmAtraso
{
    int autocod = 0;
    int cdemp = 0;
    QString decli, usuario, assunto, assunto2, assunto3, st;
    QString retorno; // dd/MM/yyyy
    QString hrAgend;
    QString motivo;
    QString ag; // yyyy-MM-dd hh:mm, the order
    QString contato, operador, tp, fonecli, dddcli;
    QDateTime agendado; // the scheduled moment

    // The area code (its second and third characters when longer than two)
    // and the number, with a blank between them unless the number has
    // exactly nine characters.
    QString Telefone() const;
    // The three subject lines in capitals, as the window's memo shows them.
    QString Texto() const;
};

// Whose reminders a user sees: every one, those of the own sector, or the
// own (as user or operator).
struct LeitorDaAgenda
{
    enum class Alcance : std::uint8_t { Todas, MesmoSetor, Proprias };
    bool administrador = false;
    Alcance alcance = Alcance::Proprias;
    QString usuario;  // status panel 5
    QString operador;
    QString setor;
};

// The overdue reminders ("Visualizar Agendamentos em atraso"): calls and
// contacts not in state "R" whose postponed moment (NVHora) has come, or,
// without one, whose scheduled moment is at most 30 minutes away; nothing
// for a user who is not an administrator. In the order of `ag`.
class LembretesEmAtraso
{
public:
    static constexpr int MargemEmMinutos = 30;

    static QList<LembreteEmAtraso> Listar(Session &conexao, const LeitorDaAgenda &leitor, const QDateTime &agora);
    // The scheduled moment of a date and an hour text ("hh:mm"; blank or not
    // an hour: the date's own hour when `horaDaData`, else 00:00).
    static QDateTime Agendado(const QDateTime &data, const QString &hora, bool horaDaData);
};

} // namespace vx::shell
