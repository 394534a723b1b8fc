#pragma once

#include "finance/receivables/ConsultaDeReceber.h"

namespace vx::finance {

// The summary tabs of "Contas a Receber": open titles (status "A") added up
// by one key; Total is the open principal (value less received).
enum class TipoDeResumo { Vendedor, Mensal, Diario, Clientes, Portador };

struct LinhaDeResumo
{
    QString codigo, nome;  // salesperson, customer or carrier
    int mes = 0, ano = 0;  // "Mensal"
    QDate data;            // "Diário"; the oldest due date on "Vendedor"
    Currency total;
    qint64 qtde = 0;
    qint64 clientes = 0;   // "Diário": distinct customers
};

struct TabelaDeResumo
{
    TipoDeResumo tipo = TipoDeResumo::Vendedor;
    QList<LinhaDeResumo> linhas;
    qint64 titulos = 0; // sum of qtde
    Currency normal;    // sum of total
};

// The tab's one statement with the filters it honours (period, company,
// customer, carrier, exact account, value range, invoice choice).
TabelaDeResumo ResumirTitulos(Session &session, TipoDeResumo tipo, const FiltroDaConsulta &filtro);

// "Janeiro" … "Dezembro".
QString NomeDoMesPorExtenso(int mes);

// "Títulos e Cheques": open and cancelled titles (every status with
// "Mostrar quitados") and the received cheques, merged in the chosen order.
struct LinhaTituloCheque
{
    QString documento;   // the title number, or "Ch " and the cheque number
    int sequencia = 0;
    int codcli = 0;
    QString decli, banco, status, prg;
    QDateTime emissao;
    QDate vencimento;
    Currency valor, porConta;
    bool cheque() const { return documento.startsWith(u"Ch"); }
    Currency saldo() const { return valor - porConta; }
};
struct TitulosECheques
{
    QList<LinhaTituloCheque> linhas;
    qint64 abertos = 0, quitados = 0;       // c, t
    Currency aReceber, recebido;            // ti, tq
    Currency chequesAbertos, devolvidos;    // cha, chd
    Currency cheques() const { return chequesAbertos + devolvidos; }
};
TitulosECheques ConsultarTitulosECheques(Session &session, const FiltroDaConsulta &filtro, bool mostrarQuitados);

// The simplified report's open value per carrier (the value with interest
// where the title adds it to its value), largest first; an empty carrier
// name is "SEM PORTADOR"; past the fifth carrier "OUTROS..." holds the rest.
// Its titles are filtered as those of "Títulos e Cheques" (salesperson, own
// number and title number included), all but the order number.
struct TotalPorPortador
{
    QString banco;
    Currency total;
};
QList<TotalPorPortador> TotaisPorPortador(Session &session, const FiltroDaConsulta &filtro, const QDate &hoje);

} // namespace vx::finance
