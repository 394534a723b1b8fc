/*
 * Runs the payment entry of a counter sale as a small state machine. Abrir checks that there is
 * something to receive and resets the running totals; after that each call to Entrar takes one
 * amount, records it in the VendaDoPdv and answers with the next place for the cursor. The amounts
 * received, the change and the rest live in this object, while the payment lines live in the sale,
 * so both are cleared together in Abrir. Questions to the cashier go out through
 * DialogosDoPagamento.
 */
#include "sales/counter/PagamentoDoPdv.h"

#include "sales/counter/VendaDoPdv.h"

#include "core/util/Error.h"
#include "core/util/Numbers.h"

namespace vx::sales {

namespace {

Currency r2(Currency v)
{
    return Arredonda(v, 2);
}

// Gives the comparisons below one spelling for a type without TIPO, blank or only spaces.
QString tipoEfetivo(const TipoDePagamento &t)
{
    const QString tipo = t.TIPO.trimmed();
    return tipo.isEmpty() ? QStringLiteral("Nenhum") : tipo;
}

} // namespace

bool TipoDePagamento::ehCartao() const
{
    const QString tipo = tipoEfetivo(*this);
    return geraTitulos() || tipo == u"Crédito" || tipo == u"Débito";
}

// Type 7 named "PIX" gives "007-PIX"; a code of more than three digits is shown whole.
QString TipoDePagamento::entradaDaLista() const
{
    return QStringLiteral("%1-%2").arg(cdtpg, 3, 10, QChar(u'0')).arg(detpg.trimmed());
}

PagamentoDoPdv::PagamentoDoPdv(VendaDoPdv &venda, RegrasDoPagamento regras, DialogosDoPagamento &dialogos)
    : m_venda(venda), m_regras(regras), m_dialogos(dialogos)
{
}

Currency PagamentoDoPdv::totalAPagar() const
{
    return m_venda.totalAPagar();
}

// The state is reset only after the checks pass, so a refused opening leaves the earlier payments
// as they were. A sale with neither items nor a title returns silently, without an error.
void PagamentoDoPdv::Abrir(int caixaAberto, Currency saldoDoCliente)
{
    if (!m_venda.temItens() && !m_venda.temTitulo())
        return;
    if (caixaAberto <= 0)
        throw Error(QStringLiteral("Não há caixa aberto para este usuário: abra o caixa antes de finalizar a venda."));
    if (m_venda.temTitulo() || m_venda.pedidoImportado()) {
        if (m_venda.totalAPagar() <= Currency())
            throw Error(QStringLiteral("Não há valor a receber: o valor a pagar é %1.")
                            .arg(VendaDoPdv::Formato(m_venda.totalAPagar())));
    } else if (m_venda.subtotal() <= Currency()) {
        throw Error(QStringLiteral("A venda não tem valor a receber: todos os itens estão cancelados ou sem preço."));
    }
    m_venda.LimparPagamentos();
    m_totalRecebido = {};
    m_pagoEmDinheiro = {};
    m_troco = {};
    m_ultimoTipo = 0;
    m_saldo = saldoDoCliente;
    m_diferenca = totalAPagar();
}

// With 100 to pay and 60 received, a box at zero becomes 40; a typed amount comes back unchanged.
Currency PagamentoDoPdv::ValorAoSair(Currency valorNaCaixa) const
{
    return valorNaCaixa.isZero() ? totalAPagar() - m_totalRecebido : valorNaCaixa;
}

bool PagamentoDoPdv::PodeReceberParcial(bool consumidorPadrao) const
{
    return m_regras.recebimentoParcial && !consumidorPadrao && m_venda.cabecalho().CODCOMAN == 0
           && m_totalRecebido < totalAPagar();
}

// Refusals return before a total or a payment line changes, so the cashier can try again from the
// same state. For example, 150 in cash of type "Nenhum" against 100 to pay records a payment line
// of 100, keeps 150 as received and as cash, sets the change to 50 and answers Finalizar.
PagamentoDoPdv::Passo PagamentoDoPdv::Entrar(const TipoDePagamento &tipo, Currency valor)
{
    const Currency aReceber = totalAPagar();
    Currency diferenca = m_totalRecebido.isZero() ? aReceber : aReceber - m_totalRecebido;
    Currency recebido = valor;

    // The confirmed amount replaces the typed one. An unconfirmed PIX gives 0, so the next test
    // sends the cashier back to the box with the amount typed before.
    if (tipo.ehPix())
        recebido = m_dialogos.ReceberPix(tipo, recebido);
    if (recebido <= Currency())
        return {Proximo::Valor, {}, valor};

    // Captures by reference, so it sees the totals as they stand when called: before the entry in
    // the early exit, after it at the end. Comparing in whole cents keeps a fraction of a cent
    // from holding the sale open.
    const auto fim = [&]() -> Passo {
        if (r2(m_totalRecebido) < r2(aReceber))
            return {Proximo::Tipo, {}, m_diferenca};
        return {Proximo::Finalizar, {}, m_diferenca};
    };
    if (!(r2(aReceber) > r2(m_totalRecebido)))
        return fim();

    // Only the cash type may exceed the rest, because only cash gives change. With 60 left, 80 on
    // another type is refused and the box shows 60.
    if (r2(recebido) > r2(diferenca) && tipo.cdtpg != m_regras.CODDIN && diferenca > Currency())
        return {Proximo::Valor,
                QStringLiteral("Valor máximo para este tipo de pagamento: R$ %1").arg(diferenca.toString(2, false)),
                r2(diferenca)};

    // fromRaw(100) is a small margin over the credit. With some credit the box offers that amount;
    // with none the cashier must choose another type.
    if (tipo.cdtpg == m_regras.CODPGSALDO && recebido > m_saldo + Currency::fromRaw(100)) {
        const QString msg = QStringLiteral("Saldo Insuficiente para o Tipo de Pagamento Escolhido!");
        if (m_saldo > Currency())
            return {Proximo::Valor, msg, m_saldo};
        return {Proximo::Tipo, msg, valor};
    }

    // Asked after the amount limits, so no supervisor is called for an amount that would be
    // refused anyway.
    if (tipo.PEDESENHA == u"S" && !m_dialogos.LiberarTipoDePagamento(tipo))
        return {Proximo::Valor, QStringLiteral("\nÉ provável que o seu usuário ou senha estejão incorretos!"), valor};

    const bool cartao = tipo.ehCartao();
    if (cartao) {
        int parcelas = 1;
        // Asked before the payment is added, so giving up leaves nothing to undo. A type that does
        // not ask counts as one instalment.
        if (tipo.COMPLCHEQ == u"S") {
            const std::optional<int> n = m_dialogos.QuantidadeDeParcelas(tipo, recebido);
            if (!n || *n < 1)
                return {Proximo::Tipo, {}, Currency()};
            parcelas = *n;
        }
        m_venda.AdicionarPagamento(tipo.cdtpg, tipo.detpg, recebido, parcelas);
        m_ultimoTipo = tipo.cdtpg;
    }
    if (tipo.cdtpg == m_regras.CODDIN)
        m_pagoEmDinheiro += recebido;
    m_totalRecebido += r2(recebido);
    if (!cartao && tipoEfetivo(tipo) == u"Nenhum") {
        // What exceeds the rest is change, not a payment.
        m_venda.AdicionarPagamento(tipo.cdtpg, tipo.detpg, recebido > diferenca ? diferenca : recebido, 0);
        m_ultimoTipo = tipo.cdtpg;
    }

    // Stops at zero when more than the total came in; the excess goes to m_troco instead.
    m_diferenca = r2(m_totalRecebido) > r2(aReceber) ? Currency() : aReceber - m_totalRecebido;
    if (m_totalRecebido > aReceber)
        m_troco = r2(m_totalRecebido) - r2(aReceber);
    return fim();
}

} // namespace vx::sales
