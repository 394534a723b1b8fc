#pragma once

#include "core/util/Currency.h"
#include "core/util/VendrixForward.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace vx::shell {
class DireitosDoUsuario;
}

namespace vx::registers {

// One movement of a customer's store balance (t_debcrecli).
struct MovimentoDaConta
{
    int nrlan = 0; // 0: a new one
    int cdemp = 0, cdcli = 0, empcli = 0;
    QDateTime datapg;
    QString histo;
    Currency valor;
    QString status = QStringLiteral("C"); // "C" credit, "D" debit, "B" blocked credit
    QString codusu;
    QString geracom = QStringLiteral("S");

    bool debito() const { return status == u"D"; }
    // The statement's two columns: a blocked credit counts as a credit there.
    Currency credito() const { return debito() ? Currency() : valor; }
    Currency valorDebito() const { return debito() ? valor : Currency(); }
};

// What the movement tab shows under the list.
struct TotaisDaConta
{
    Currency credito, debito, bloqueado;
    Currency saldo; // credits − debits; blocked credits are apart
    Currency comComissao, semComissao;
};

// A row of the general list: one customer with anything on its account.
struct SaldoDoCliente
{
    int cdcli = 0, empcli = 0; // the account: customer code and its company
    QString nome, ddd, fone;
    Currency credito, debito, bloqueado, saldo;
};

// A row of the movements entered in a period.
struct CreditoGerado
{
    int cdcli = 0;
    QString decli;
    QDateTime datapg;
    QString histo;
    Currency valor;
    QString status, codusu;
};

struct FiltroDosCreditos
{
    QDate inicio, fim; // either may be empty
    QString usuario, status;
};

TotaisDaConta TotalizarConta(const QList<MovimentoDaConta> &movimentos);

namespace DireitosDaConta {
inline constexpr char16_t Incluir[] = u"Controle de Saldos - Incluir";
inline constexpr char16_t AlterarData[] = u"Financeiro - Saldos de Clientes Alterar Data";
inline constexpr char16_t Alterar[] = u"Controle de Saldos - Alterar";
inline constexpr char16_t Desbloquear[] = u"Controle de Saldos - Desbloquear";
} // namespace DireitosDaConta

// The back office's control of the customers' balance accounts: the
// movements of one customer, the general list, the period's movements, the
// hand-entered movement and its credit document.
class ContasDeClientes
{
public:
    ContasDeClientes(Session &session, const shell::DireitosDoUsuario &direitos) : m_session(session), m_direitos(direitos) {}

    QString NomeDoCliente(int cdcli, int empcli);
    // Ordered by date, then number.
    QList<MovimentoDaConta> Movimentos(int cdcli, int empcli);

    // Checks the rights first (a new movement, a date other than the one it
    // had or today, a debit or a blocked credit turned into a credit), then
    // inserts (the number read back) or updates by number and the
    // movement's own company, stamping the change with the server's clock.
    // `statusAnterior` is the status the movement had when the dialog
    // opened; `hoje` the terminal's date. Returns the movement's number.
    int Salvar(MovimentoDaConta &m, const QString &statusAnterior, QDate hoje);
    // The rights part of Salvar: vx::Error with the message of the first
    // right missing.
    void ConferirDireitos(const MovimentoDaConta &m, const QString &statusAnterior, QDate hoje) const;
    // Whether the save prints a credit document: every new movement, and a
    // changed one whose status is not a debit.
    static bool ImprimeDocumento(bool novo, const QString &status) { return novo || status != u"D"; }

    void Excluir(int nrlan, int cdemp);

    QStringList CidadesComMovimento();
    QList<SaldoDoCliente> ConsultaGeral(const QString &cidade);
    QList<CreditoGerado> CreditosGerados(const FiltroDosCreditos &filtro);
    QStringList UsuariosAtivos();

    // The 80-column credit document of movement `nrlan` as the text
    // printer's lines, control characters included.
    QStringList DocumentoDeCredito(int nrlan, const QString &empresa, const QString &usuario, QDate hoje);

private:
    Session &m_session;
    const shell::DireitosDoUsuario &m_direitos;
};

// The printouts (A4): the customer's statement "CONTA CORRENTE DE CLIENTES"
// with its running balance, "RELATÓRIO - SALDOS DE CLIENTES" and
// "Relatório de Saldos de Clientes" of a period.
std::unique_ptr<report::Report> ExtratoDaConta(const QString &cliente, const QList<MovimentoDaConta> &movimentos,
                                               const QDateTime &emissao);
std::unique_ptr<report::Report> RelatorioDeSaldos(const QList<SaldoDoCliente> &saldos, const QDateTime &emissao);
std::unique_ptr<report::Report> RelatorioDosCreditos(const QList<CreditoGerado> &creditos, const FiltroDosCreditos &filtro,
                                                     const QString &empresa, const QDateTime &emissao);

} // namespace vx::registers
