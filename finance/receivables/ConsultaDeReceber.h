#pragma once

#include "core/util/Currency.h"
#include "core/util/VendrixForward.h"
#include "finance/receivables/CondicoesSql.h"
#include "finance/receivables/ValorDevido.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

namespace vx::finance {

// The filter panel of "Contas a Receber". An empty text or a zero code adds
// no condition; every value reaches the database as a bound parameter.
struct FiltroDaConsulta
{
    enum class Ordem { Vencto, Emissao, Cliente, Portador };

    int cdemp = 0;                 // "Empresa"
    int vendedor = 0;              // "Vendedor"
    QString codcta;                // "Conta": the chosen account's CODCTA, its subtree listed
    int codred = 0;                // "Conta" as the reduced code (the cheque and summary tabs take it exact)
    int cdtpg = 0;                 // "Tipo Pgto"
    int codpor = 0;                // "Portador"
    QString obs;                   // "Obs.:" (also the start of the boleto bar code)
    std::optional<QDate> ini, fin; // "Período de", "até"
    bool porEmissao = false;       // the period applies to the issue date
    std::optional<Currency> vlini, vlfin;
    QString nossoNumero, titulo, nota, pedido;
    QString cliente;               // the code, or the registration number with porMatricula
    bool porMatricula = false;
    bool notas = true, pedidos = true;
    Ordem ordem = Ordem::Vencto;
    bool quitados = false, cancelados = false;
    bool somenteEntregues = false, naoEnviados = false;
    bool porFantasia = false;
};

// Which filters a statement takes: the title list takes all; the summary
// tabs only the period, company, customer, carrier, exact account, value
// range and the invoice choice.
enum class AlcanceDoFiltro { Lista, Resumo };
// The conditions over T_REC A (with T_CLI B, T_VENDAS V joined for the
// list), each starting with " AND ". Text that must be a number and is not
// raises vx::Error with a message naming the box.
// The whole number typed in a filter box; anything else stops the query with
// a message naming the box.
int NumeroDaCaixa(const QString &texto, const QString &caixa);

CondicoesSql CondicoesDaConsulta(const Dialect &dialect, const FiltroDaConsulta &filtro, AlcanceDoFiltro alcance);
// The status condition of the list (" AND A.STATIT IN (…)").
QString CondicaoDeStatus(const FiltroDaConsulta &filtro);

// One row of the title list with what it owes at the server's date.
struct LinhaDaConsulta
{
    int autocod = 0, codemp = 0, nrtit = 0, seqtit = 0, nrven = 0, empven = 0, codcli = 0, empcli = 0;
    int codred = 0, codpor = 0, cdtpg = 0, periodo = 0, codnf = 0, empnf = 0, titavencer = 0;
    QDateTime dtreg, dtsta;
    QDate ventit;
    Currency valtit, pctit, custas, vldesc, jurdia, mulven;
    QString numnf, serienf, modnf, cliente, decli, fonecli, celcli, emailcli, decta, deban, detpg, nossonum, deven;
    QString tiponf, geradopor, statit, ususta, obstit, cnpjcpf, mensalSN, prg, tpent, modelo, jurosPorPeriodo;
    // Computed: days from the due date to the base date (negative before
    // it), fine, interest and the balance.
    qint64 dias = 0;
    Currency valorMulta, valorJuros, saldo;
    Currency jurMul() const { return valorMulta + valorJuros; }
    QString titulo() const { return QString::number(nrtit) + u'/' + QString::number(seqtit); }
};

// Fine, interest and balance of a row at `base` by the amount-due rule:
// settled and cancelled titles carry neither interest nor fine; the balance
// is value + interest + fine + costs − received − discount.
void CalcularFigurasDaLinha(LinhaDaConsulta &linha, const QDate &base);

// One page of the title list in the chosen order, its figures computed.
QList<LinhaDaConsulta> ListarTitulosDaConsulta(Session &session, const FiltroDaConsulta &filtro, const QDate &base,
                                               int limite, int deslocamento = 0);

// The row typed into the grid written back: account, own number, order and
// its company, invoice number, series and model, payment type and carrier,
// with the database server's moment of the change; the title addressed by its key.
void GravarColunasDaLinha(Session &session, const LinhaDaConsulta &linha);

// The totals under the list.
struct TotaisDaConsulta
{
    qint64 titulos = 0;     // c: every listed row
    qint64 cancelados = 0;  // tc
    Currency normal;        // t: value of the open titles
    Currency calculado;     // calc: balance of the open titles
    Currency quitado;       // tq: value of the settled titles
    Currency porConta;      // pc: positive received of the open titles
    Currency valorListado;  // every listed title's value (the detailed report's column total)
    Currency custas, descontos, juros, multas; // positive amounts over all rows
    Currency recebido() const { return quitado + porConta; }
    // These totals less those of rows taken out of the list.
    TotaisDaConsulta menos(const TotaisDaConsulta &outros) const;
};
// By one aggregate statement over the same filters: the rows are grouped by
// what the amount-due rule reads, and each group's fine and interest are
// the rule's figures for one title times the group's count, so the totals
// equal the sum of the rows' own figures.
TotaisDaConsulta TotalizarConsulta(Session &session, const FiltroDaConsulta &filtro, const QDate &base);
// The same totals over rows in memory (after a row was taken out of the list).
TotaisDaConsulta TotalizarLinhas(const QList<LinhaDaConsulta> &linhas);

// The period moved a month forward (+1) or back (−1): the start keeps its
// day (28 at most into February, the last day of a shorter month); the end
// becomes the last day of the target month when it was the last day of its
// own, else keeps its day under the same two rules.
struct Periodo
{
    QDate ini, fin;
};
Periodo DeslocarPeriodo(const QDate &ini, const QDate &fin, int meses);

} // namespace vx::finance
