#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::registers::rentals {

// What a payment type of T_TPGTO tells the settlement.
struct TipoDePagamento
{
    int cdtpg = 0;
    QString detpg, quitpg, dupPorParcCnd, tipo, pedeSenha, cdcliCart;
    Currency taxaAdm;
    int codred = 0, forTaxa = 0, intDiasCart = 0;

    // Card titles follow the card's instalments.
    bool integraPorCartao() const { return quitpg == u"S" && dupPorParcCnd == u"C"; }
    bool ehCartao() const { return integraPorCartao() || tipo == u"Crédito" || tipo == u"Débito"; }
};
std::optional<TipoDePagamento> LerTipoDePagamento(Session &session, int cdtpg);
// Active types (a null ATIVOSN counts as active) except `excluido`, by description.
QList<TipoDePagamento> TiposAtivos(Session &session, int excluido);

// Number of periods of a contract as the consultation counts them: whole
// days for "DIÁRIA", whole days ÷ 30.5 rounded halves to even for "MENSAL",
// whole years of 365.25 days for "ANUAL"; empty for any other type (a type
// in lower case included).
std::optional<int> QtdDoContrato(const QString &tipoLocacao, const QDateTime &inicio, const QDateTime &fim);
// PRECO × QTD to the cent: the figure the settlement charges.
Currency TotalDaLinha(Currency preco, int qtd);

// Sum of the cash payments recorded for the contract ("L" rows).
Currency RecebidoDaLocacao(Session &session, qint64 contrato);

// The amount the settlement asks: QTD × price less what was received; when
// that is not positive, the whole days between start and end × price less
// what was received.
Currency ValorDevido(int qtd, Currency preco, Currency recebido, const QDateTime &inicio, const QDateTime &fim);

struct LinhaDePagamento
{
    int cdtpg = 0;
    QString detpg;
    int parcelas = 0;
    Currency valor;
    bool operator==(const LinhaDePagamento &) const = default;
};

// The payment panel of one contract: the amounts accepted so far against the
// amount due. The screen asks the supervisor and the instalments between
// Conferir and Aceitar.
class PainelDeQuitacao
{
public:
    PainelDeQuitacao(Currency devido, int codDinheiro, int codSaldo, Currency saldoDoCliente);

    // Why the amount cannot be taken with this type (the message, and the
    // text "Valor" takes), or nothing when it can.
    struct Recusa
    {
        QString mensagem;
        QString valor; // empty: "Valor" unchanged
    };
    std::optional<Recusa> Conferir(const TipoDePagamento &tipo, Currency valor) const;
    // Takes the amount: a card line with its instalments, or a line of the
    // rest (the cash type may pay more: the excess is change).
    void Aceitar(const TipoDePagamento &tipo, Currency valor, int parcelas);

    Currency devido() const { return m_devido; }
    Currency recebido() const { return m_totalRecebido; }
    Currency diferenca() const { return m_diferenca; }
    Currency troco() const;
    Currency saldo() const { return m_saldo; }
    bool completo() const { return m_totalRecebido >= m_devido; }
    const QList<LinhaDePagamento> &linhas() const { return m_linhas; }

private:
    Currency m_devido, m_totalRecebido, m_diferenca, m_saldo;
    int m_codDinheiro, m_codSaldo;
    QList<LinhaDePagamento> m_linhas;
};

// Who records and where.
struct CaixaDaQuitacao
{
    int cdemp = 0;         // logged company
    QString cdusu;         // logged user
    int codemp = 0;        // the register's company
    int nrcx = 0;          // the register (CODABE)
    int codSaldo = 0;      // the customer-credit type of the configuration
    int codCons = 0;       // the customer charged when a card type names none
    QDateTime agora;
};

// Records the lines as cash payments of the register and, when `quitar`,
// the card titles, the credit debits and the contract settled ("Q" with
// today as payment date) — all in one transaction: a failure leaves nothing
// and raises with its cause. Title numbers come from the counters table.
void GravarQuitacao(Session &session, const CaixaDaQuitacao &caixa, qint64 contrato,
                    const QList<LinhaDePagamento> &linhas, bool quitar);

// Cancels a contract and its receivable titles in one transaction.
void CancelarLocacao(Session &session, qint64 contrato);

// A received title that carries a rental settles that contract. Runs in the
// caller's transaction.
void quitarLocacaoDoTitulo(Session &session, qint64 locacao, const QDate &dia);

} // namespace vx::registers::rentals
