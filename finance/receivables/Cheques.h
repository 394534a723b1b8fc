#pragma once

#include "core/util/Currency.h"
#include "core/util/Error.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::finance {

// One received cheque (t_cheques).
struct ChequeRecebido
{
    int autocod = 0;
    int cdemp = 0;
    int cdcli = 0;
    int empcli = 0;
    QString nomecli, cgccpf, ddd, fone, banco, agencia, conta, nrcheque;
    QDate emissao, vencto;
    Currency valor, vlcompra, pgconta;
    QString nrven, tipo, status, obs, codusu;
    int port = 0;
    int chsubst = 0;
    int codmov = 0;
    int codred = 0;
    int empven = 0;
    QDateTime dtbaixa;
    // Read with the list of the control screen.
    QString decli, portador;
};

// What the movements read of the settings: the cheque payment type
// (t_config.codche) with its portfolio carrier (fortaxa) and account, and
// the cash payment type (coddin).
struct ConfiguracaoDosCheques
{
    int codche = 0;
    int coddin = 0;
    int portfolio = 0;
    int codredDoCheque = 0;
};
// "É preciso definir alguns parametros em configurações gerais..." when the
// cheque payment type is not configured.
ConfiguracaoDosCheques LerConfiguracaoDosCheques(Session &session);

// Who writes the movement.
struct AutorDoMovimento
{
    int cdemp = 0;
    QString usuario;
    // The terminal's moment (the cash-book date of a cheque without an issue
    // date); the cheque rows themselves take the database server's clock.
    QDateTime agora;
};

// The rules of "Inclusão de Cheques" (Tf_IncCheq) while the list is typed:
// nothing reaches the database here.
class EntradaDeCheques
{
public:
    // Venda: the cheques a counter sale is paid with (type "V", for its
    // order); the register's payments reach the cash book when it closes.
    enum class Modo { Livre = 0, UmTitulo = 2, Lote = 3, Venda = 4 };
    // `aReceber`: the amount the cheques must cover (0 in free entry).
    EntradaDeCheques(Modo modo, Currency aReceber);

    // A remainder under this counts as covered.
    static Currency Tolerancia();

    Modo modo() const { return m_modo; }
    // The checks of "+", in the screen's order; ErroNoCheque names the box.
    static void ValidarCheque(const ChequeRecebido &cheque);
    // Adds the cheque (checked) and lowers the remainder: below zero, or
    // above zero but below 0,50, it becomes 0.
    void Adicionar(const ChequeRecebido &cheque);
    void Remover(int indice);

    const QList<ChequeRecebido> &cheques() const { return m_cheques; }
    Currency saldo() const { return m_saldo; }
    Currency soma() const;
    Currency aReceber() const { return m_aReceber; }
    // The cheques cover the amount (the remainder left counts as covered
    // below 0,50).
    bool cobre() const;

private:
    Modo m_modo;
    Currency m_aReceber;
    Currency m_saldo;
    QList<ChequeRecebido> m_cheques;
};

class ErroNoCheque : public Error
{
public:
    enum class Campo { Banco, Agencia, Conta, Numero, Nome, Vencimento, Valor, ContaCredito, Nenhum };
    ErroNoCheque(Campo campo, const QString &mensagem) : Error(mensagem), m_campo(campo) {}
    Campo campo() const { return m_campo; }

private:
    Campo m_campo;
};

// Stores the cheques of one entry in the caller's transaction: status "A",
// the portfolio carrier, one movement number from the counters for all of
// them, and one cash-book credit each on the portfolio carrier (none with
// `lancarNoCaixa` false: a sale's cheques are counted with its register).
// The list is checked whole before anything is written. The keys are set
// on the cheques; returns the movement number.
int GravarCheques(Session &session, QList<ChequeRecebido> &cheques, const ConfiguracaoDosCheques &config,
                  const AutorDoMovimento &autor, bool lancarNoCaixa = true);
// The next movement number of the company, in the caller's transaction.
int ProximoMovimentoDeCheques(Session &session, int cdemp);

// The cheques of a customer that may be replaced ("A" or "D"), newest due
// date first.
QList<ChequeRecebido> ChequesSubstituiveis(Session &session, int cdcli);
// One cheque replaced by one or more, or several by exactly one, in one
// transaction; the new cheques start open in the portfolio under a movement
// number. Returns the new keys.
QList<int> SubstituirCheques(Session &session, const QList<int> &substituidos, QList<ChequeRecebido> novos,
                             const ConfiguracaoDosCheques &config, const AutorDoMovimento &autor);

// The deposited cheques that may come back.
struct FiltroDaDevolucao
{
    std::optional<QDate> ini, fin;
    QString cheque;
    std::optional<int> cdcli;
    QString nome;
};
QList<ChequeRecebido> ChequesParaDevolucao(Session &session, const FiltroDaDevolucao &filtro);
// Each cheque back from the bank: a debit on the bank it was deposited in,
// a credit on the portfolio, the cheque "D". One transaction; an account
// and a date are required.
void DevolverCheques(Session &session, const QList<int> &cheques, int contaDeDebito, const QDate &data,
                     const ConfiguracaoDosCheques &config, const AutorDoMovimento &autor);

// The control screen's list (TF_Cheques).
struct FiltroDosCheques
{
    int cdemp = 0;
    std::optional<int> port;
    std::optional<int> cdcli;
    QString nomecli;   // beginning of the issuer's name
    QString pedido;    // beginning of nrven
    enum class Data { Vencimento, Emissao, Baixa } data = Data::Vencimento;
    std::optional<QDate> ini, fin;
    QString nrcheque;
    QString status;    // one letter; empty for all
    bool semCancelados = false;
    enum class Ordem { Emissao, Vencimento, Cliente } ordem = Ordem::Vencimento;
};
struct LinhaDoCheque
{
    ChequeRecebido cheque;
    QString nome;      // ca_cli: the issuer, else our customer's name
    qint64 dias = 0;
    Currency juros;
    Currency total;
};
struct ListaDeCheques
{
    QList<LinhaDoCheque> linhas;
    int quantidade = 0;
    Currency principal, pago, total;
};
// `taxa` is the typed daily rate, empty box: none (Total = valor).
ListaDeCheques ConsultarCheques(Session &session, const FiltroDosCheques &filtro, std::optional<Currency> taxa,
                                const QDate &hoje);

// Cancels an open, returned or blank cheque: "Motivo Canc: " and up to 60
// characters of reason in obs.
void CancelarCheque(Session &session, int autocod, const QString &motivo, const AutorDoMovimento &autor);
// TF_AltCheques: the descriptive columns of one cheque.
void AlterarCheque(Session &session, const ChequeRecebido &cheque);

// The collection letter of the listed cheques, as HTML with every text
// escaped.
struct DadosDaCarta
{
    QString juros;       // the rate box as typed
    QString ddd, fax, fone;
    QString empresa;     // the company text of the status bar
    QString att;         // the issuer of the row the user stands on
};
QString CartaDeCobranca(const ListaDeCheques &lista, const DadosDaCarta &dados);

} // namespace vx::finance
