#pragma once

#include "finance/payables/PortadoresPermitidos.h"
#include "finance/receivables/LivroCaixa.h"

#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::finance {

// What the cash book shows: one day, and optionally one company, one user
// and one carrier (none = "< Todos >").
struct FiltroDoCaixa
{
    QDate dia;
    std::optional<int> cdemp;
    QString codusu;
    std::optional<int> codpor;
};

// One row of the day's list.
struct LinhaDoCaixa
{
    qint64 nrlan = 0;
    int cdemp = 0;
    QString codusu;
    QDateTime datalan;
    QString numdoc;
    int codred = 0;
    QString deconta;
    int cdtpg = 0;
    QString tipo;
    QString histo;
    Currency valor;
    QString status;
    int codpor = 0;
    QString portador;
    QString transfSN;
    QString fechamov;
};

// The cash and cheque figures of a cash wallet.
struct DivisaoDaCarteira
{
    Currency dinheiroAnterior, chequeAnterior;
    Currency dinheiroCredito, chequeCredito;
    Currency dinheiroDebito, chequeDebito;
    Currency dinheiroAtual() const { return dinheiroAnterior + dinheiroCredito - dinheiroDebito; }
    Currency chequeAtual() const { return chequeAnterior + chequeCredito - chequeDebito; }
};

// A balance is the "C" entries less the "D" entries; no other row counts.
struct VisaoDoCaixa
{
    Currency anterior;
    Currency creditos;
    Currency debitos;
    QList<LinhaDoCaixa> linhas;
    // Only for a single carrier whose name holds "CARTEIRA".
    std::optional<DivisaoDaCarteira> carteira;
    // A single carrier's day holds an entry marked closed.
    bool fechado = false;
    Currency doDia() const { return creditos - debitos; }
    Currency atual() const { return anterior + creditos - debitos; }
};

// The columns the day's list may be ordered by, as the grid names them.
inline constexpr const char *ColunasDeOrdem[] = {"nrlan", "cdemp", "numdoc", "histo", "valor", "tipo",
                                                 "status", "portador", "deconta", "codusu"};

// The column that F5, F6 and F7 change on several entries at once.
enum class ColunaEmLote { Conta, TipoDePagamento, Portador };

// The cash book of one user: the day's view and the changes the screen
// makes. Every period runs from its first day at 00:00 to the next day's
// 00:00, exclusive, so entries stored with a time of day belong to their day.
class LivroCaixaDoDia
{
public:
    LivroCaixaDoDia(Session &session, PortadoresPermitidos portadores, QString usuario);

    // `ordem` is one of ColunasDeOrdem (anything else orders by nrlan).
    VisaoDoCaixa Ler(const FiltroDoCaixa &filtro, const QString &ordem = {}) const;
    // The users with entries (of active users), for the user list.
    QStringList Usuarios(const FiltroDoCaixa &filtro) const;

    // "Fechar Mov": marks every entry of the day (its whole day) of the
    // carrier and company when chosen. Returns the rows marked.
    int FecharMovimento(const FiltroDoCaixa &filtro);

    // F5, F6, F7: one column of every chosen entry in one transaction.
    // Fewer than two entries: "Selecione mais de 01 registro...". An entry
    // of a closed day is refused to a non-administrator.
    void AlterarEmLote(const QList<qint64> &nrlans, ColunaEmLote coluna, int valor);

    // A new entry (nrlan 0) or a change of entry `nrlan`, checked as the
    // entry form checks it, in one transaction; returns the number.
    // `podeCreditar`: the user holds the credit right (or is an
    // administrator); without it a new entry can only be a debit.
    qint64 Gravar(qint64 nrlan, LancamentoNoCaixa lancamento, bool podeCreditar, const QDate &hoje);

    // Removes the entry and writes the log line the question promises.
    void Excluir(qint64 nrlan);

private:
    QString condicoes(const FiltroDoCaixa &filtro, QVariantList &valores, bool comUsuario = true) const;
    LancamentoNoCaixa lancamento(qint64 nrlan) const;

    Session &m_session;
    PortadoresPermitidos m_portadores;
    QString m_usuario;
};

// The checks of the entry form, in its order; the first that fails throws
// its message. Unknown companies and accounts, and values of 0 or less, are
// refused: the cash book would book money that does not exist.
void ValidarLancamento(Session &session, const LancamentoNoCaixa &lancamento, const QDate &hoje);

} // namespace vx::finance
