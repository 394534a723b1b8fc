#pragma once

#include "core/util/Currency.h"
#include "core/util/VendrixForward.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace vx::sales {

// Print modes of the counter's text printer (the first line of cfl.sys).
inline const QString ModoTexto80 = QStringLiteral("MODO TEXTO 80 cols");
inline const QString ModoTexto40 = QStringLiteral("MODO TEXTO 40 cols");
inline const QString ModoGrafico = QStringLiteral("MODO GRÁFICO");

// What a credit document shows.
struct DadosDoCredito
{
    int nrlan = 0;
    QString empresa;  // the company text of the status bar
    QDate hoje;
    int cdcli = 0;
    QString nome, endereco, bairro, cidade, uf;
    Currency valor;
    QString histo;
    int caixa = 0;
    QString usuario;
};

// The credit document of an exchange: two copies ("1a. via - Controle da
// Loja", "2a. via - Controle do Cliente"), in 80 columns, or in 40 for the
// 40-column and graphic modes; empty for any other mode.
QStringList DocumentoDeCreditoDaTroca(const QString &modo, const DadosDoCredito &d);
// The credit document of a sale's payments turned into credit: one copy,
// its own 40-column layout; empty outside the two text modes.
QStringList DocumentoDeCreditoDaVenda(const QString &modo, const DadosDoCredito &d);

// The credit entry of t_debcrecli with its customer, for the document.
std::optional<DadosDoCredito> LerCredito(Session &s, int nrlan);

// "Efetivar" of an exchange pre-sale: the customer's credit for the value
// of the exchange sale and the closing of that sale, in one transaction.
// The sale is closed only while it is still open, so a second press finds
// nothing to do and writes no second credit.
class EfetivacaoDaTroca
{
public:
    struct Dados
    {
        int nrven = 0;            // the exchange sale
        int cdempVenda = 0;       // its company (CDEMP_V)
        Currency totven;          // its TOTVEN_V
        int cdcli = 0;
        int empcli = 0;           // the customer's company
        QString pedidoOriginal;   // the exchanged order, may be empty
        int codabe = 0;           // the open register
        int empresaEmUso = 0;
        QString usuario;          // the logged user's code as the status bar shows it
        int codcons = 0;          // the configured consumer: no credit
    };
    struct Resultado
    {
        bool efetivada = false; // the sale was open and is now closed
        int nrlan = 0;          // the credit written; 0 when none
    };

    EfetivacaoDaTroca(Session &session, const Clock &relogio);
    // The history of the credit: "DEV/TROCA REF. AO PED." with the exchanged
    // order and " EM ABERTO " while that order is open.
    static QString Historico(const QString &pedidoOriginal, const QString &statusDoOriginal);
    Resultado Efetivar(const Dados &d);

private:
    Session &m_session;
    const Clock &m_relogio;
};

// The counter's credit and debit entries of a customer around exchanges.
class CreditoDoCliente
{
public:
    CreditoDoCliente(Session &session, const Clock &relogio);

    struct Venda
    {
        int nrven = 0;
        int cdempVenda = 0;   // CDEMP_V
        int cdcli = 0;        // CDCLI_V
        int empcli = 0;       // EMPCLI
        int empresaEmUso = 0;
        int codabe = 0;       // the open register
        Currency totalAPagar; // the total-to-pay label
        QString usuario;
        int codcons = 0;
    };
    struct Credito
    {
        int nrlan = 0;   // the document's number: the last credit written; 0 when none
        Currency totalPago;
        int creditos = 0;
    };
    // gerarCredito: every register payment of the sale becomes a credit of
    // the customer, the register's customer-credit balance grows by their
    // sum and the payments are removed, all in one transaction. Nothing is
    // written for the configured consumer (nobody would hold the credit)
    // or a total of 0.
    Credito gerarCredito(const Venda &v);

    // gerarDebitoPorDesistência: a debit of the amount for an exchanged
    // item given up, once, and only against a credit of the customer for
    // that order and amount. True when the debit was written.
    bool gerarDebitoPorDesistencia(int cdcli, int empcli, int nrven, int empven, const QString &usuario,
                                   Currency valor, int codcons, int coddin, int codvendaavista);

private:
    Session &m_session;
    const Clock &m_relogio;
};

} // namespace vx::sales
