#pragma once

#include "sales/counter/PagamentoDoPdv.h"

#include "core/util/Currency.h"

#include <QList>
#include <QString>

namespace vx::sales {

// One payment line of a tab's payment panel.
struct LinhaDePagamento
{
    int cdtpg = 0;
    QString detpg;
    Currency valor;
    int parcelas = 0;  // card instalments; 0 for a single payment
};

// The payment entry of a tab's closing: each Enter in the amount box is one
// step. It shares the counter's payment types and dialogs (supervisor,
// instalments, PIX). Every check that can refuse an amount runs before a
// PIX charge, so money is never collected for a payment that is then not
// recorded.
class PagamentoDaComanda
{
public:
    enum class Proximo {
        Nada,       // nothing changed
        Tipo,       // back to the payment type list
        Valor,      // stay in the amount box
        Finalizar,  // the tab is paid: write the sale
    };
    struct Passo
    {
        Proximo proximo = Proximo::Nada;
        QString mensagem;       // to show, when not empty
        Currency valorNaCaixa;  // what the amount box shows now
    };

    // `totalFinal`: the tab with its fee; `recebidoSalvo`: the receipts kept
    // on the tab earlier; `coddin`: the cash payment type.
    PagamentoDaComanda(Currency totalFinal, Currency recebidoSalvo, int coddin, DialogosDoPagamento &dialogos);

    // What is still due when the panel opens.
    Currency devido() const { return m_total - m_salvo; }
    // The amount box after it was left empty or at zero.
    Currency ValorAoSair(Currency valorNaCaixa) const;
    // Enter in the amount box with the chosen type and the amount typed.
    Passo Entrar(const TipoDePagamento &tipo, Currency valor);

    const QList<LinhaDePagamento> &linhas() const { return m_linhas; }
    Currency TotalRecebido() const { return m_totalRecebido; }
    Currency PagoEmDinheiro() const { return m_pagoEmDinheiro; }
    Currency diferenca() const { return m_diferenca; }
    Currency troco() const { return m_troco; }
    Currency recebidoSalvo() const { return m_salvo; }
    // The type of the last line entered, 0 when none.
    int ultimoTipo() const { return m_linhas.isEmpty() ? 0 : m_linhas.last().cdtpg; }

private:
    Currency m_total;
    Currency m_salvo;
    int m_coddin;
    DialogosDoPagamento &m_dialogos;
    QList<LinhaDePagamento> m_linhas;
    Currency m_totalRecebido;
    Currency m_pagoEmDinheiro;
    Currency m_diferenca;
    Currency m_troco;
};

} // namespace vx::sales
