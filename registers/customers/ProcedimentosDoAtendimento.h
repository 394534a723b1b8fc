#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::registers {

struct ProcedimentoFeito
{
    int codigo = 0;
    QString descricao;
};

// The subject of an attendance line kept over its three columns.
struct PartesDoAssunto
{
    QString assunto, assunto2, assunto3;
};

// What was done in one attendance (a t_ligcli line): the procedures, the
// operator and a note appended to its subject, with its new status.
class ProcedimentosDoAtendimento
{
public:
    explicit ProcedimentosDoAtendimento(Session &session) : m_session(session) {}

    // The text split into consecutive pieces of the three columns' widths,
    // nothing dropped between them; vx::Error when it is longer than the
    // three hold.
    static PartesDoAssunto Dividir(const QString &texto);
    // The text split as it is (not trimmed) into those pieces; nothing when
    // it is longer than the three columns hold.
    static std::optional<PartesDoAssunto> Repartir(const QString &texto);
    // How many characters the three columns hold together.
    static int Capacidade();
    // The attendance's subject, ";PROCEDIMENTOS: ", the operator, each
    // procedure as ";code - description", then ";" and the note.
    static QString Texto(const QString &assunto, const QString &operador, const QList<ProcedimentoFeito> &feitos,
                         const QString &observacao);

    QString DescricaoDoProcedimento(int codigo);
    QStringList Operadores();
    // One update of the line (status "A" when still open, else "R"; the
    // server's time; the operator). Nothing happens without procedures.
    void Gravar(int autocod, int cdemp, const QList<ProcedimentoFeito> &feitos, const QString &operador,
                const QString &observacao, bool emAberto);

private:
    Session &m_session;
};

} // namespace vx::registers
