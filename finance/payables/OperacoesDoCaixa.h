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

// Who writes an operation of the cash book.
struct AutorDoCaixa
{
    int cdemp = 0;
    QString usuario;
    bool administrador = false;
};

// ---- Transfer between carriers ----

struct Transferencia
{
    bool daCarteira = false; // the origin is the configured portfolio
    int empresaDebito = 0;
    int empresaCredito = 0;
    std::optional<Portador> debito;
    std::optional<Portador> credito;
    Currency valor;
    int codred = 0;
    QString numdoc;
};

// The debit on the origin and the credit on the destination, both dated
// `hoje` and marked as a transfer, in one transaction; returns their
// numbers. Refused in the screen's order: no debit company ("Informar a
// Empresa que Recebera o  Debito"), no credit company, a value of 0 or less
// ("Informar o Valor"), no account ("Informar o Conta"), no document
// ("Informar o Documento"), a missing carrier or one the user may not use.
QList<qint64> Transferir(Session &session, const Transferencia &transferencia, const PortadoresPermitidos &portadores,
                         const AutorDoCaixa &autor, const QDate &hoje);

// ---- Import of the day's settlements ----

struct BaixaParaImportar
{
    QChar tipo;       // 'C' a receivable's settlement, 'D' a payable's
    qint64 id = 0;    // t_recb or t_pagb autocod
    int codemp = 0;
    QDateTime registro;
    QString doc;
    QDateTime baixa;
    QString nome;
    Currency valor;
    int codred = 0;
    int codpor = 0;
    int cdtpg = 0;
    QString usuario;
    bool importada = false;
};

// The settlements registered on the day for the title's company: the
// receivables first, then the payables.
QList<BaixaParaImportar> BaixasDoDia(Session &session, const QDate &dia, int cdemp);
// One entry per settlement dated `data`, each settlement marked imported,
// all in one transaction. Returns the entries' numbers.
QList<qint64> ImportarBaixas(Session &session, const QList<BaixaParaImportar> &marcadas, const QDate &data,
                             const AutorDoCaixa &autor);

// ---- Cheque deposit ----

struct FiltroDoDeposito
{
    std::optional<QDate> ini, fin;
    std::optional<int> cdemp;
    std::optional<int> cdcli;
    QString nome;
    QString numero;
};

struct ChequeParaDepositar
{
    qint64 autocod = 0;
    int cdemp = 0;
    QString nrcheque;
    QString banco;
    QString portador; // the carrier's name
    Currency valor;
    QDate vencto;
    QString cliente;  // the first 35 characters of the name on it
};

// The cheques that may be deposited (status other than "Q", "S" or "C";
// none without a status), by due date.
QList<ChequeParaDepositar> ChequesParaDepositar(Session &session, const FiltroDoDeposito &filtro);

struct Deposito
{
    QList<ChequeParaDepositar> cheques;
    std::optional<Portador> banco;
    QDate data;
    QString obs;
};

// Per cheque, a debit on the portfolio and a credit on the bank on the
// clearing account, and the cheque deposited ("Q"), in one transaction.
// Returns the deposited cheques' keys.
QList<qint64> DepositarCheques(Session &session, const Deposito &deposito, const AutorDoCaixa &autor);

// ---- Summaries ----

struct LinhaDoResumo
{
    int codigo = 0;
    QString nome;
    QString status;
    Currency total;
};

struct ResumoDoCaixa
{
    QList<LinhaDoResumo> porPortador;
    QList<LinhaDoResumo> porTipo;
    QList<LinhaDoResumo> porConta;
};

// "Resumo Dia": the day's sums of one carrier per status.
ResumoDoCaixa ResumoDoDia(Session &session, int codpor, const QDate &dia);
// "Resumo Geral": the balances ("C" less "D") up to the end of the day, by
// payment type (of the carrier when chosen) and by carrier (always all).
ResumoDoCaixa ResumoGeral(Session &session, const QDate &dia, std::optional<int> codpor);

// ---- Cash-flow report ----

struct FiltroDoFluxoDoCaixa
{
    std::optional<QDate> ini, fin;
    std::optional<int> cdemp;
    std::optional<int> codpor;
    QString codcta;   // the account's hierarchical code: it and its sub-accounts
    QString codusu;
    QString historico; // a leading blank: anywhere in the history
};

struct LinhaDoFluxoDoCaixa
{
    QDateTime datalan;
    QString decta, histo, detpg, numdoc, deban;
    Currency debito, credito;
};

struct DiaDoFluxoDoCaixa
{
    QDate dia;
    QList<LinhaDoFluxoDoCaixa> linhas;
    Currency saldo() const;
};

struct FluxoDoLivroCaixa
{
    QList<DiaDoFluxoDoCaixa> dias;
    Currency anterior;
    Currency creditos, debitos;
    Currency final() const { return anterior + creditos - debitos; }
    bool vazio() const { return dias.isEmpty(); }
};

// The entries of the period grouped by day; the opening balance is every
// entry before the first day by the one balance rule (transfers count on
// both sides).
FluxoDoLivroCaixa MontarFluxoDeCaixa(Session &session, const FiltroDoFluxoDoCaixa &filtro, const PortadoresPermitidos &portadores);

// The cash-flow list as the export hands it on: every column of the entry
// (as the database names it, in lower case), the payment type, account and
// carrier names, and the computed "credito", "Debito" and "sldant" (the
// opening balance), one text per cell.
struct ListaDoFluxoParaExportar
{
    QStringList colunas;
    QList<QStringList> linhas;
};
ListaDoFluxoParaExportar ExportarFluxoDeCaixa(Session &session, const FiltroDoFluxoDoCaixa &filtro,
                                              const PortadoresPermitidos &portadores);

} // namespace vx::finance
