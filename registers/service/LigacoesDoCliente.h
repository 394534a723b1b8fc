#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace vx {
class Session;
}

namespace vx::registers {

// One line of a customer's contacts log (t_ligcli).
struct LigacaoDoCliente
{
    int autocod = 0;
    QDateTime data;
    QString sistema;
    QString assunto;
    QString operador;
    QDate retorno;
    QString st; // "A" open (also when empty), "R" resolved, "C" cancelled
};

// Who writes a line, and from where.
struct AutorDaLigacao
{
    QString usuario;  // the logged user's code
    QString operador; // the operator's name
    QString hostname;
    QString ip;
    int empresa = 1;  // the logged company
};

// The contacts log of one customer: its lines, newest first, and a new line.
class LigacoesDoCliente
{
public:
    LigacoesDoCliente(Session &session, int cdcli, int empcli) : m_session(session), m_cdcli(cdcli), m_empcli(empcli) {}

    QList<LigacaoDoCliente> Linhas();
    // A new open line for today with the subject in upper case; refused
    // with "Informe o assunto da ligação!" when the subject is blank.
    // Returns its key.
    int Adicionar(const QString &sistema, const QString &assunto, const QDate &retorno, const AutorDaLigacao &autor,
                  const QDateTime &agora);

private:
    Session &m_session;
    int m_cdcli;
    int m_empcli;
};

} // namespace vx::registers
