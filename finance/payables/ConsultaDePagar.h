#pragma once

#include "finance/payables/TitulosAPagar.h"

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

// The filters of "Consulta de Contas a Pagar"; an empty one adds nothing.
struct FiltroDePagar
{
    std::optional<int> cdemp;
    std::optional<int> cdfor;
    int empcad = 0;            // company of the supplier's register row
    QString nota, titulo, obs; // "Geral": contained; the summaries: invoice and title equal
    // The account chosen in "Despesa": "Geral" takes it with every account
    // under it (codcta prefix), the summaries the account alone.
    int codred = 0;
    QString codcta;
    std::optional<QDate> ini, fin;
    bool porRegistro = false;  // the period applies to REGISTRO, else to VENTIT
    bool semChegada = false;
    bool quitados = false, cancelados = false;
    enum class Ordem { Emissao, Vencimento, Banco, Fornecedor, Registro, Titulo } ordem = Ordem::Vencimento;
    // The bar-code search: only the open titles with that bar code; a blank
    // code asked for finds the open titles that carry none.
    std::optional<QString> codigoDeBarras;
};

// One row of the title list, with what is still to pay at the base date.
struct LinhaDePagar
{
    int autocod = 0, cdemp = 0, cdfor = 0, empfor = 0, codred = 0;
    QDate dtreg, ventit, dtche;
    QDateTime registro;
    QString cdtit, seqtit, defor, dddfor, fonefor, cdpor, obstit, numnf, usuSta, statit, stareq;
    Currency valtit, jurdia, mulven, vloficio, outdesp, pctit, vldesc, totjuros;
    // Dias, totjurosX and Saldo of the grid: the settlement's own charges
    // of an open title; a paid or cancelled one owes nothing.
    EncargosAPagar encargos;
    Currency saldo() const { return encargos.total; }
};

inline constexpr int TamanhoDaPaginaDePagar = 200;

// Dias, interest and balance of the row from its own figures at the base
// date, as the settlement charges them (also after the row was typed over).
void CalcularEncargosDaLinha(LinhaDePagar &linha, const QDate &base);

// One page of the list in the chosen order.
QList<LinhaDePagar> ListarTitulosAPagar(Session &session, const FiltroDePagar &filtro, const QDate &base,
                                        int limite, int deslocamento = 0);

struct TotaisDePagar
{
    qint64 titulos = 0;
    Currency principal, pago, saldo;
    TotaisDePagar menos(const TotaisDePagar &outros) const;
};
// By one aggregate statement grouped by what the charges read, so the
// totals are the sums of the rows' own figures.
TotaisDePagar TotalizarTitulosAPagar(Session &session, const FiltroDePagar &filtro, const QDate &base);
TotaisDePagar TotalizarLinhasDePagar(const QList<LinhaDePagar> &linhas);

struct ResumoDeFornecedor
{
    int cdfor = 0;
    QString defor, dddfor, fonefor;
    Currency principal;
    qint64 qtde = 0;
    // The supplier register company of its titles; 0 when they come from
    // more than one.
    int empfor = 0;
};
QList<ResumoDeFornecedor> ResumirPorFornecedor(Session &session, const FiltroDePagar &filtro);

struct ResumoDoDia
{
    QDate ventit;
    Currency principal;
    qint64 qtde = 0;
};
// The open titles only, whatever the status boxes say.
QList<ResumoDoDia> ResumirPorDia(Session &session, const FiltroDePagar &filtro);

// The three columns the grid stores: instalment, account and invoice. Only
// the one typed over is written, so the other two keep what the title holds
// (an empty account or invoice, or what another terminal wrote since the
// list was read). An account typed over must be one of the chart; the one
// the title already carries is written back as it is.
enum class ColunaGravadaDePagar { Parcela, Conta, Nota };
void GravarColunasDoTituloAPagar(Session &session, const LinhaDePagar &linha, ColunaGravadaDePagar coluna);

// "Excluir": needs the right "Contas a Pagar - Cancelamento"; a title with
// payments is refused; its payment rows (none) and the title go in one
// transaction.
void ExcluirTituloAPagar(Session &session, int autocod, int cdemp, bool podeCancelar);

// The entry invoice of a title (number, supplier, supplier company).
struct NotaDoTituloAPagar
{
    int nrreq = 0;
    int cdemp = 0;
    Currency totnf;
};
std::optional<NotaDoTituloAPagar> NotaDoTitulo(Session &session, const LinhaDePagar &linha);

} // namespace vx::finance
