#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::registers {

// A customer's complaint about one piece of equipment.
struct Reclamacao
{
    int autocod = 0; // 0: new
    int cdcli = 0;
    int cdemp = 0;
    int cdEquip = 0;
    int cdMarca = 0;
    int cdModelo = 0;
    QString descRecla;
    QDateTime dataCadastro;
};

struct ProcedimentoDaReclamacao
{
    int autocod = 0;
    QString descProc;
};

struct ReclamacaoListada
{
    int autocod = 0;
    QString descRecla;
    QDateTime dataCadastro;
    QString decli;
};

// The opening of service orders: complaints with their procedures.
class ReclamacoesDoCliente
{
public:
    explicit ReclamacoesDoCliente(Session &session) : m_session(session) {}

    // The refusal of a complaint text longer than its column.
    static QString MensagemDoTextoLongo();

    // The complaints of a customer, for the choice dialog.
    QList<ReclamacaoListada> DoCliente(int cdcli);
    std::optional<Reclamacao> Carregar(int autocod);
    // The procedures linked to the complaint.
    QList<ProcedimentoDaReclamacao> Procedimentos(int autocod);
    std::optional<ProcedimentoDaReclamacao> Procedimento(int cdProc);
    // Checks the customer, the equipment and the procedures, then stores the
    // complaint and its procedure links in one transaction (a new one dated
    // `hoje`); returns its number.
    int Salvar(Reclamacao &reclamacao, const QList<int> &procedimentos, const QDateTime &hoje);
    // "-" on a stored complaint: its link goes at once.
    void RemoverProcedimento(int cdRecl, int cdProc);
    // Refused while a service order names the complaint.
    void Excluir(int autocod);

private:
    Session &m_session;
};

} // namespace vx::registers
