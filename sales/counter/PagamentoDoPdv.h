#pragma once

#include "core/util/Currency.h"

#include <QString>

#include <optional>

namespace vx::sales {

class VendaDoPdv;

// A payment type (t_tpgto) as the payment entry and the save use it.
struct TipoDePagamento
{
    int cdtpg = 0;
    QString detpg;
    QString TIPO;            // "Débito", "Crédito" or "Nenhum" (empty = "Nenhum")
    QString PIX, TEF;        // both "S": paid through the PIX window
    QString PEDESENHA;       // "S": a supervisor authorises
    QString QUITPG;
    QString DUP_POR_PARCCND; // QUITPG "S" with "C": a card, with titles per instalment
    QString COMPLCHEQ;       // "S": ask the instalments
    QString FORTAXA;         // bank or carrier account
    Currency TAXA_ADM;       // card fee, percent
    QString CODRED;          // account
    QString CDCLICART;       // the customer standing for the card administrator
    int INTDIASCART = 30;    // days between instalments

    bool ehPix() const { return PIX == u"S" && TEF == u"S"; }
    // Entered as a card: instalments, one payment line per payment.
    bool ehCartao() const;
    // Gives receivable titles owed by the card administrator.
    bool geraTitulos() const { return QUITPG == u"S" && DUP_POR_PARCCND == u"C"; }
    // "000-DESCRIÇÃO": the entry of the payment type list.
    QString entradaDaLista() const;
};

// The settings the payment entry follows.
struct RegrasDoPagamento
{
    int CODDIN = 0;         // the cash payment type
    int CODPGSALDO = 0;     // the payment type that spends customer credit
    bool recebimentoParcial = false; // RECEBIMENTOPARCIALNOCAIXA "S"
};

// What the payment entry asks of the screen: the supervisor, the number of
// instalments, the PIX window.
class DialogosDoPagamento
{
public:
    virtual ~DialogosDoPagamento() = default;
    virtual bool LiberarTipoDePagamento(const TipoDePagamento &tipo) = 0;
    // None when the cashier gave up.
    virtual std::optional<int> QuantidadeDeParcelas(const TipoDePagamento &tipo, Currency valor) = 0;
    // The amount the PIX window confirmed; 0 when it was not.
    virtual Currency ReceberPix(const TipoDePagamento &tipo, Currency valor) = 0;
};

// The payment entry of a sale: each Enter in the amount box is one step.
class PagamentoDoPdv
{
public:
    enum class Proximo {
        Tipo,       // back to the payment type list
        Valor,      // stay in the amount box
        Finalizar,  // the total is covered: save the sale
    };
    struct Passo
    {
        Proximo proximo = Proximo::Tipo;
        QString mensagem;          // to show, when not empty
        Currency valorNaCaixa;     // what the amount box shows now
    };

    PagamentoDoPdv(VendaDoPdv &venda, RegrasDoPagamento regras, DialogosDoPagamento &dialogos);

    // F1: the payments start over. Refused with a message (vx::Error)
    // without an open register or with nothing to pay.
    void Abrir(int caixaAberto, Currency saldoDoCliente);
    // Enter in the amount box with the chosen type.
    Passo Entrar(const TipoDePagamento &tipo, Currency valor);

    // The amount box after it was left empty or at zero: what is still to pay.
    Currency ValorAoSair(Currency valorNaCaixa) const;
    // Esc may offer to keep what was received as a partial receipt.
    bool PodeReceberParcial(bool consumidorPadrao) const;
    // The payment types offered: the credit type only to a customer with credit.
    bool TipoOferecido(int cdtpg) const { return cdtpg != m_regras.CODPGSALDO || m_saldo > Currency(); }

    Currency totalAPagar() const;
    Currency TotalRecebido() const { return m_totalRecebido; }
    Currency PagoEmDinheiro() const { return m_pagoEmDinheiro; }
    Currency diferenca() const { return m_diferenca; }
    Currency troco() const { return m_troco; }
    Currency saldo() const { return m_saldo; }
    // The type of the last payment line entered.
    int ultimoTipo() const { return m_ultimoTipo; }

private:
    VendaDoPdv &m_venda;
    RegrasDoPagamento m_regras;
    DialogosDoPagamento &m_dialogos;
    Currency m_totalRecebido;
    Currency m_pagoEmDinheiro;
    Currency m_diferenca;
    Currency m_troco;
    Currency m_saldo;
    int m_ultimoTipo = 0;
};

} // namespace vx::sales
