/*
 * Takes the payments of a tab one at a time and tells the screen through Passo where to go next,
 * with a message and the amount to show. Entrar settles refusals and dialogs first and changes the
 * running totals only afterwards, so an abandoned entry leaves nothing recorded.
 */
#include "sales/cash/comandas/PagamentoDaComanda.h"

#include "core/util/Numbers.h"

namespace vx::sales {

namespace {

// Comparisons are made in whole cents, so fractions below a cent cannot keep a paid tab open.
Currency r2(Currency v)
{
    return Arredonda(v, 2);
}

bool semTipo(const TipoDePagamento &t)
{
    const QString tipo = t.TIPO.trimmed();
    return tipo.isEmpty() || tipo == u"Nenhum";
}

} // namespace

PagamentoDaComanda::PagamentoDaComanda(Currency totalFinal, Currency recebidoSalvo, int coddin,
                                       DialogosDoPagamento &dialogos)
    : m_total(totalFinal), m_salvo(recebidoSalvo), m_coddin(coddin), m_dialogos(dialogos)
{
    m_diferenca = devido();
}

// A typed amount stands; a zero one becomes the rest. With a total of 50 and 20 received it gives
// 30.
Currency PagamentoDaComanda::ValorAoSair(Currency valorNaCaixa) const
{
    return valorNaCaixa.isZero() ? m_total - m_totalRecebido : valorNaCaixa;
}

PagamentoDaComanda::Passo PagamentoDaComanda::Entrar(const TipoDePagamento &tipo, Currency valor)
{
    const Currency devido = this->devido();
    if (m_totalRecebido.isZero())
        m_diferenca = devido;
    // A tab already paid (by this panel or by receipts kept earlier) is
    // finished from an empty amount; any further amount changes nothing.
    if (m_totalRecebido >= r2(devido))
        return valor.isZero() ? Passo{Proximo::Finalizar, {}, Currency()} : Passo{Proximo::Nada, {}, valor};
    if (valor <= Currency())
        return {Proximo::Nada, {}, valor};

    // Only the cash type may exceed the rest. With 30.00 left, 50.00 in another type is refused
    // and 30.00 is proposed.
    if (r2(valor) > r2(m_diferenca) && tipo.cdtpg != m_coddin && m_diferenca > Currency())
        return {Proximo::Valor,
                QStringLiteral("Valor máximo para este tipo de pagamento: R$ %1").arg(m_diferenca.toString(2, false)),
                r2(m_diferenca)};
    if (tipo.PEDESENHA == u"S" && !m_dialogos.LiberarTipoDePagamento(tipo))
        return {Proximo::Valor, QStringLiteral("\rÉ provável que o seu usuário ou senha estejão incorretos!"), valor};

    const bool cartao = tipo.ehCartao();
    int parcelas = 0;
    if (cartao) {
        const std::optional<int> n = m_dialogos.QuantidadeDeParcelas(tipo, valor);
        if (!n || *n < 1)
            return {Proximo::Tipo, {}, valor};
        parcelas = *n;
    }
    // The amount reported by ReceberPix replaces the typed one in everything that follows.
    Currency recebido = valor;
    if (tipo.TEF == u"S") {
        recebido = m_dialogos.ReceberPix(tipo, valor);
        if (recebido <= Currency())
            return {Proximo::Nada, {}, valor};
    }

    if (cartao)
        m_linhas << LinhaDePagamento{tipo.cdtpg, tipo.detpg, recebido, parcelas};
    if (tipo.cdtpg == m_coddin)
        m_pagoEmDinheiro += recebido;
    m_totalRecebido += r2(recebido);
    // What exceeds the rest is change, not a payment.
    if (!cartao && semTipo(tipo))
        m_linhas << LinhaDePagamento{tipo.cdtpg, tipo.detpg, m_diferenca >= recebido ? recebido : m_diferenca, 0};

    // Must follow the payment line above, which is capped by the old difference. With 80 due and
    // 100 received, the difference becomes 0 and the change 20.
    if (m_totalRecebido > r2(devido)) {
        m_diferenca = {};
        m_troco = m_totalRecebido - r2(devido);
    } else {
        m_diferenca = r2(devido) - r2(m_totalRecebido);
    }
    if (m_diferenca > Currency())
        return {Proximo::Tipo, {}, m_diferenca};
    return {Proximo::Finalizar, {}, Currency()};
}

} // namespace vx::sales
