#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace vx {
class Session;
}

namespace vx::registers {

// Whose agenda a user sees: everyone's, the sector's, or only his own.
struct VisaoDaAgenda
{
    bool todas = false;       // "Visualizar Todas as Tarefas Agendadas"
    bool mesmoSetor = false;  // "Gerenciar Agenda de Todos do Mesmo Setor"
    QString usuario;          // login code
    QString operador;         // the user's operator name
    QString setor;
};

// One telemarketing contact as the phone attendance saves it.
struct ContatoTelefonico
{
    QString decont, dddcont, fonecont, emailcont, celular, loja;
    QString cidade; // "NAME-UF"
    QString obscont, motivo, operador, hrAgend, status, midia, grupocli;
    QDate dtRetorno;
    bool porNos = true;
    int nrorc = 0, emporc = 0;
};

struct NomeDoTelefone
{
    QString nome, email;
};

// The free return hours of a day: the suggestion and the half hours nobody
// holds.
struct HorasDoRetorno
{
    QString sugestao;
    QStringList livres;
};

class AtendimentoTelefonico
{
public:
    explicit AtendimentoTelefonico(Session &session) : m_session(session) {}

    // An earlier contact of that phone (hyphens ignored) and area code, else
    // a customer other than the generic consumer.
    std::optional<NomeDoTelefone> PeloTelefone(const QString &ddd, const QString &fone, int codcons);
    // The technicians the user may schedule for, by name.
    QStringList Operadores(const VisaoDaAgenda &visao);
    // "NAME-UF" of every distinct city, by name.
    QStringList Cidades();
    // The name before the last three characters must be a registered city.
    bool CidadeCadastrada(const QString &cidadeComUf);
    // A city given by its name alone (as a quote's customer has it) with
    // the state of the one registered city of that name; any other text as
    // it came, left to the check above.
    QString CompletarCidade(const QString &cidade);

    // One query of the day's taken hours: an hour held in t_ligcli by any
    // operator, or in t_contato by this operator, is taken; hours not later
    // than `agora` are past.
    HorasDoRetorno HorasLivres(QDate dia, const QString &operador, const QDateTime &agora);
    // "09:30" → "10:00", "09:00" → "09:30", "23:30" → "00:00", none → "08:00".
    static QString Sugestao(const QString &maiorHora);

    // Inserts the contact and, when `remarcado` names one, marks that contact
    // rescheduled ("R"), in one transaction. Returns the new key.
    int Salvar(ContatoTelefonico c, int cdemp, const QString &usuario, const QDateTime &agora, int remarcado = 0);

private:
    Session &m_session;
};

} // namespace vx::registers
