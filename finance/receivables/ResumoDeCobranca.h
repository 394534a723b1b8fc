#pragma once

#include "finance/receivables/TitulosAReceber.h"
#include "finance/receivables/ValorDevido.h"

#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

// The collection desk: the customers with open titles in a period, one
// customer's titles with what each owes at its base date, the customer's
// settlements, and the few columns the desk may change.
namespace vx::finance {

struct FiltroDaCobranca
{
    QString cliente;            // as typed: blank every customer but 0, "0" customer 0 too, else that code
    int empresaDoCadastro = 0;  // "Empresa Cad:": the company of the typed customer's record
    std::optional<QDate> ini, fin;  // due dates; a blank end sets no bound
    std::optional<int> empresa;     // the titles' company
    std::optional<int> portador;    // the titles' carrier
    QString cidade, uf;             // the customer's city and state; blank: any
    bool somenteEntregues = false;  // the sale of the title was delivered ("O")
    bool porNomeFantasia = false;
    enum class Ordem { Cliente, CidadeBairro, Total } ordem = Ordem::Cliente;
};

struct ClienteEmCobranca
{
    int cdemp = 0, cdcli = 0;
    QString decli;  // the name, or the trade name when asked
    int codbloq = 0;
    QString bloqueio;
    // The billing address, the main one's street, district and city when
    // the billing city is blank.
    QString endcob, baicob, cidcob, cepcob, estcob, refcob, compcob;
    QString dddcli, fonecli, celcli, emailcli, cnpjcpf, inscrg;
    int qtdeTit = 0;
    Currency credito, debito, saldo;
};

// The customers of the filter, each with the count, principal, paid part
// and balance of his open titles, in the order asked ("Total": by the paid
// part, largest first).
QList<ClienteEmCobranca> ResumoDeCobranca(Session &session, const FiltroDaCobranca &filtro);

struct TotaisDoResumo
{
    int clientes = 0, titulos = 0;
    Currency principal;
};
TotaisDoResumo TotalizarResumo(const QList<ClienteEmCobranca> &clientes);

// "Cidade": the city and state (" - " between) of the customers with an
// open title of their own company due in the period.
QStringList CidadesEmCobranca(Session &session, const std::optional<QDate> &ini, const std::optional<QDate> &fin);
// An entry of that list put into the filter: the city is all before the
// last " - ", so a city with a hyphen in its name ("EMBU-GUACU") is found.
void EscolherCidadeDaCobranca(FiltroDaCobranca &filtro, const QString &entrada);

struct TituloEmCobranca
{
    int autocod = 0, codemp = 0, empcli = 0, codcli = 0, nrtit = 0, seqtit = 0;
    QDate dtreg, ventit;
    QDate base;  // where the charges run to: the stored base date, or today when none or before the due date
    Currency valtit, jurdia, mulven, pctit, vldesc, custas;
    QString statit, numnf, jurosPorPeriodo, deban, deven;
    int codpor = 0, vencli = 0, periodo = 0;
    qint64 dias = 0;       // days late at the base date (0 before it is due)
    ValorDevido devido;    // fine, interest and balance by the settlement's own rule

    TituloDevido comoDevido() const;
    // The charges worked out again after a change of rates, costs or base date.
    void recalcular();
};

// The open titles ("Q" and "C" left out) of the customer, under the
// filter's customer-0, delivery and due-date rules, by due date.
QList<TituloEmCobranca> TitulosEmCobranca(Session &session, const FiltroDaCobranca &filtro, int cdcli, int empcli,
                                          const QDate &hoje);
// The titles of these ids (marked on the screen), by due date.
QList<TituloEmCobranca> TitulosMarcados(Session &session, const QSet<int> &ids, const QDate &hoje);

struct TotaisDosTitulos
{
    Currency principal, juros, multas, saldo, pago, custas, descontos;
};
TotaisDosTitulos TotalizarTitulos(const QList<TituloEmCobranca> &titulos);

struct BaixaDoCliente
{
    int nrtit = 0, seqtit = 0;
    QDate dtreg, ventit, dtbai;
    Currency valtit, valor;
    QString detpg, decta, codusu, deven;
    qint64 dias = 0;  // settlement date minus due date (negative when paid early)
};
// The customer's settlements above 0, newest first.
QList<BaixaDoCliente> BaixasDoCliente(Session &session, int cdcli, int empcli);

// What the user changed on a title row; only those columns are written,
// with the status moment.
struct AlteracaoDoTitulo
{
    std::optional<Currency> mulven, custas;
    std::optional<QDate> dtbase;
    bool vazia() const { return !mulven && !custas && !dtbase; }
};
void GravarAlteracaoDoTitulo(Session &session, const ChaveDoTitulo &titulo, const AlteracaoDoTitulo &alteracao);
// The base date of these titles, in one transaction.
void GravarDataBase(Session &session, const QList<int> &ids, const QDate &base);
// The customer's blocking code, with the server's moment of the change.
void GravarBloqueio(Session &session, int cdcli, int cdemp, int codbloq);
// The collection costs of the titles, in one transaction.
void AlterarCustasDosTitulos(Session &session, const QList<ChaveDoTitulo> &titulos, Currency custas);

// The marks of the title grid: a set of title ids; a second toggle takes
// the title out again.
class MarcasDeTitulos
{
public:
    bool alternar(int id);  // true when the title is marked afterwards
    bool marcado(int id) const { return m_ids.contains(id); }
    bool vazia() const { return m_ids.isEmpty(); }
    void limpar() { m_ids.clear(); }
    const QSet<int> &ids() const { return m_ids; }
    // "%1, %2, " as the interest and cost dialogs take them, in ascending order.
    QString comoLista() const;

private:
    QSet<int> m_ids;
};

} // namespace vx::finance
