#pragma once

#include "core/util/Currency.h"
#include "core/util/VendrixForward.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace vx::registers {

// Whose follow-ups a user sees and may hand to an operator: everybody's
// with "Visualizar Todas as Tarefas Agendadas", the sector's with
// "Gerenciar Agenda de Todos do Mesmo Setor", else only the user's own.
struct AlcanceDaAgenda
{
    enum class Tipo { Todos, Setor, Proprio };
    Tipo tipo = Tipo::Proprio;
    QString usuario;  // the logged user's code
    QString operador; // the logged user's operator name
    QString setor;

    static AlcanceDaAgenda DoUsuario(const shell::DireitosDoUsuario &direitos, const QString &usuario,
                                     const QString &operador, const QString &setor);
};

// One line of a customer's contacts log (t_ligcli) as the log shows it.
struct LigacaoDoCliente
{
    int autocod = 0;
    int cdemp = 0;
    QDateTime data;
    QString usuario;
    QString sistema;
    QString contato;
    QString assunto;
    QString operador;
    QDate retorno;
    QString tiporet;
    QString st; // "A" open (also when empty), "R" resolved, "C" cancelled
};

// The customer as the log shows and corrects it: the billing address and
// the phones.
struct ClienteDoContato
{
    int cdcli = 0;
    QString decli, cnpj, ie;
    QString endereco, bairro, cidade, uf, cep;
    QString ddd, fone1, fone2, fone3;
};

// A reason for calling (t_motcham), shown as "007 - DESCRIÇÃO".
struct MotivoDaChamada
{
    int codigo = 0;
    QString descricao;
    QString texto() const;
};

// The contact being saved, as typed.
struct NovoContato
{
    QString sistema;  // origin: "SUPORTE", "COBRANÇA", "TELEMARKETING", "Pós-Venda"
    QString assunto;
    QString contato;  // whom the attendant spoke to
    QString tiporet;  // "C" the customer calls back, "N" the shop does; empty reads as "N"
    QString operador;
    QString motivo;   // the reason box's text, its code first
    QString horario;  // the time box's text
    std::optional<QDate> retorno; // the day the follow-up is due, when ticked
    bool resolvido = false;
    int nrped = 0, empped = 0;  // the sales order the contact belongs to
    int remarcado = 0, empRemarcado = 0; // the line this contact reschedules
};

// Who writes a line, and from where.
struct AutorDaLigacao
{
    QString usuario;  // the logged user's code
    QString hostname;
    QString ip;
    int empresa = 1;  // the logged company
};

// The three figures of a customer that the log appends to a subject.
enum class FiguraDoCliente { TotalDeVendas, TotalAVencer, TotalVencido, ChequesEmAberto };

// The times an operator is still free on a day: the slot after the last
// one taken (or "08:00") and every half hour neither taken nor past.
struct HorariosDoDia
{
    QString sugestao;
    QStringList livres;
};

// The contacts log of one customer: its lines, the customer's address and
// phones, the free times of an operator and the contact being saved.
class LigacoesDoCliente
{
public:
    // The characters a line's subject (ASSUNTO) holds.
    static constexpr int TamanhoDoAssunto = 254;

    // An empty `empcli` reads as company 1.
    LigacoesDoCliente(Session &session, int cdcli, int empcli) : m_session(session), m_cdcli(cdcli), m_empcli(empcli ? empcli : 1) {}

    std::optional<ClienteDoContato> Cliente();
    // Every line of the customer code, of any company, oldest first.
    QList<LigacaoDoCliente> Linhas();

    static QList<MotivoDaChamada> Motivos(Session &session);
    // The active technicians' names, by name.
    static QStringList TecnicosAtivos(Session &session);
    // The active technicians the user may hand a follow-up to.
    static QStringList OperadoresPermitidos(Session &session, const AlcanceDaAgenda &alcance);
    // The operator as the log stores him: his first 20 characters, trimmed,
    // in capitals.
    static QString OperadorGravado(const QString &operador);
    // The lines of the log are taken by the operator as they were stored, so
    // a name typed in small letters or longer than the column finds them.
    static HorariosDoDia Horarios(Session &session, const QString &operador, const QDate &dia, const QDateTime &agora);
    // The half hour after `ultimo` ("09:00" gives "09:30", "09:30" gives
    // "10:00", "23:30" gives "00:00"); "08:00" when there is none.
    static QString HorarioSeguinte(const QString &ultimo);

    Currency Figura(FiguraDoCliente figura, const QDateTime &agora);

    // The customer's corrected billing address and phones, written alone:
    // what the attendant typed there is kept even when the contact itself
    // is refused.
    void GravarCliente(const ClienteDoContato &endereco, const QDateTime &agora);
    // The customer's address and phones, the new line and the rescheduled
    // line resolved, all in one transaction. A contact without whom was
    // spoken to is refused ("Informar com quem você tratou este assunto.")
    // after the address and phones were stored, and adds no line.
    // Returns the new line's key.
    int Gravar(const ClienteDoContato &endereco, const NovoContato &contato, const AutorDaLigacao &autor,
               const QDateTime &agora);

private:
    Session &m_session;
    int m_cdcli;
    int m_empcli;
};

} // namespace vx::registers
