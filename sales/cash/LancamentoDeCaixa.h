#pragma once

#include "core/util/Currency.h"
#include "core/util/VendrixForward.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vx::finance {
struct DadosDoRecibo;
}

namespace vx::sales {

// One open payment order that may be paid or received at the register.
struct OrdemDePagamento
{
    int SEQ = 0;
    QString NRDOC;
    int CDEMP = 0;
    QDateTime EMISSAO;
    int CODIGO = 0;    // supplier or customer
    QString HISTO;     // name, upper case
    Currency VALOR;    // what is due now, two decimals
    QString ST;
    QString TIPO;      // "CL" collection, "PG" payable, "RC" receivable
    int CODRED = 0;
    int CDTPG = 0;
    int CDBAN = 0;
    QString CDUSU;
    QString HOSTNAME;
    QString HORA;      // "hh:mm"
};

// The two ways the entries screen runs.
enum class ModoDoLancamento {
    Geral = 0,   // the main menu: no register, the entry carries -1
    Balcao = 2,  // the counter's register
};

struct ContaAnalitica
{
    int codred = 0;
    QString decta;
    QString debcre; // "D" money out, "C" money in
};

// One register entry as the screen confirms it.
struct EntradaDeCaixa
{
    ModoDoLancamento modo = ModoDoLancamento::Geral;
    int codabe = 0;        // the counter's register (mode 2)
    QString nrdoc;
    int codred = 0;
    QString histo;
    Currency valor;
    int cdtpg = 0;
    int cdban = 0;
    std::optional<OrdemDePagamento> ordem; // the order picked for this entry
    int registro() const { return modo == ModoDoLancamento::Balcao ? codabe : -1; }
};

struct OperadorDoLancamento
{
    int cdemp = 0;
    QString cdusu;
    QString computador;
};

// Supplies, withdrawals and payment orders settled at the register.
class LancamentoDeCaixa
{
public:
    LancamentoDeCaixa(Session &session, const Clock &clock);

    // The open orders, newest first: collections of the last 5 days,
    // payables released for the register (with interest and fine when
    // overdue) and receivables released for the register (their open
    // balance), less the card administrators'.
    QList<OrdemDePagamento> CarregarOrdens(int coddin, int codcarteira);

    std::optional<ContaAnalitica> LerConta(int codred);
    std::optional<QString> NomeDoTipo(int cdtpg);
    // An active bank; when the user has a PORTADOR, only the one that it names.
    std::optional<QString> NomeDoPortador(int cdban, const QString &portadorDoUsuario);

    // The value limits of a picked order; throws vx::Error with the message.
    static void ConferirLimites(const EntradaDeCaixa &entrada);

    // Writes the entry, settles its order and raises SALSAI for a debit, all
    // in one transaction; returns the entry number.
    int Gravar(const EntradaDeCaixa &entrada, const OperadorDoLancamento &operador);

private:
    void quitarColeta(const EntradaDeCaixa &e);
    void quitarReceber(const EntradaDeCaixa &e, const OperadorDoLancamento &o);
    void quitarPagar(const EntradaDeCaixa &e, const OperadorDoLancamento &o);

    Session &m_session;
    const Clock &m_clock;
};

// The one an entry is made out to ("Em nome de"): a supplier, or a
// customer for an entry of nature "C".
struct Destinatario
{
    QString nomefor, fantfor, endfor, baifor, cidfor, estfor, cepfor, cpffor, iefor;
};
std::optional<Destinatario> LerDestinatario(Session &session, bool cliente, int codigo, int matriz);

// What the loose receipt of an entry is made of.
struct EntradaDoRecibo
{
    QString debcre;        // nature of the account last entered ("" when none was)
    QString emNomeDe;
    QString historico;
    Currency valor;
    QString fantasiaDaEmpresa, cnpjDaEmpresa;
    Destinatario destinatario;
};
// Money out ("D") is a receipt the company's payee signs; anything else one
// the company signs as "EMITENTE".
finance::DadosDoRecibo PreencherRecibo(const EntradaDoRecibo &e);

// What the withdrawal printout shows.
struct DadosDaRetirada
{
    QString conta;          // account name
    QString cnpj, fantasia, endereco, numero, bairro, cidade, estado;
    int nrlan = 0;
    Currency valor;
    QString historico;
    QString emNomeDe;
    int registro = 0;       // -1 outside a register
    QDateTime registradoEm;
};

// The withdrawal printout, line by line, with the receipt-printer tags.
QStringList LinhasDaRetirada(const DadosDaRetirada &d);
// A register number as "0000000" ("-0000001" for -1).
QString NumeroDoCaixa(int registro);

} // namespace vx::sales
