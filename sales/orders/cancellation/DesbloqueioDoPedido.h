#pragma once

#include "core/util/Clock.h"
#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace vx {
class Session;
}

namespace vx::sales::pedidos {

// The order held by the customer's credit, as the release screen edits it.
struct PedidoADesbloquear
{
    qint64 autocod = 0, nrven = 0, cdemp = 0, cdcli = 0, empcli = 0, cdven = 0, cdfpg = 0, cdtpg = 0;
    QString status, tpent, obs, nrpedcli;
    Currency totpro, vdesc, pdesc, totven, comven, comcli;
    QDateTime emissao, dtbairom;
    bool efetivado() const { return status == u"E"; }
};

// The customer's credit panel: every open amount by customer code and
// customer company. A title due today is not overdue.
struct CreditoDoDesbloqueio
{
    QString nome, bloqueio;
    qint64 portador = 0;
    Currency limite, totalDeVendas, aVencer, vencidos, pendentes, chequesDevolvidos, chequesAbertos;
    QDate primeiroPedido, ultimoPedido, ultimoVencimento;
    int maiorAtraso = 0;            // days since the oldest open overdue title fell due
    bool vencidosEmProtesto = false; // open titles overdue longer than the protest term
    Currency usado() const { return aVencer + vencidos + pendentes + chequesDevolvidos + chequesAbertos; }
    Currency disponivel() const { return limite - usado(); }
};

struct MargensDoPedido
{
    Currency custoTotal, descontoMaximo, comissaoDoVendedor, comissaoDoComprador;
};

// What the user confirms, with the panel's texts as displayed.
struct AlteracaoDoDesbloqueio
{
    qint64 cdcli = 0, cdven = 0, cdfpg = 0, cdtpg = 0;
    Currency vdesc, pdesc;
    QString obs, nrpedcli;
    QString tpent; // "I", "E" or "V"
    QString limite, aVencer, vencidos, maiorAtraso, chequesDevolvidos;
};

// One instalment of the rebuilt receivables.
struct ParcelaDoDesbloqueio
{
    int seq = 0;
    int dias = 0;
    Currency valor;
};

class DesbloqueioDoPedido
{
public:
    DesbloqueioDoPedido(Session &session, qint64 empresa, bool administrador,
                        const Clock &clock = SystemClock::instance());

    // The order of the current company by number, not cancelled, without an
    // active invoice unless the user is an administrator. An effective
    // order opens for administrators only (with its money locked). A
    // refusal raises vx::Error with the screen's message.
    PedidoADesbloquear Abrir(qint64 nrven) const;

    CreditoDoDesbloqueio Painel(qint64 cdcli, qint64 empcli) const;
    MargensDoPedido Margens(const PedidoADesbloquear &pedido) const;

    // The discount typed in R$ fixes the percentage; a typed percentage
    // recomputes the amount (truncated to cents) only when the amount held
    // differs from it by more than a cent. The total is the products less
    // the discount truncated to cents.
    static Currency PercentualDoValor(Currency totpro, Currency vdesc);
    static Currency ValorDoPercentual(Currency totpro, Currency pdesc, Currency vdescAtual);
    static Currency TotalDaVenda(Currency totpro, Currency vdesc);

    // The instalments of `total` over the plan of payment condition `cdfpg`:
    // one per plan row in due order, each its percentage of the total to
    // cents, the last taking what the others left.
    QList<ParcelaDoDesbloqueio> Parcelas(qint64 cdfpg, Currency total) const;

    // The release, in one transaction: items and header rewritten with
    // their costs, taxes and result, the commission recomputed, the release
    // recorded, the sale's titles cancelled and, for a payment type that
    // splits by the condition's instalments and settles on payment, rebuilt
    // under a new title number. Refused when a title of the order was
    // received or its product total is 0. Returns the new title number (0
    // when none was made).
    qint64 Concluir(const PedidoADesbloquear &pedido, const AlteracaoDoDesbloqueio &alteracao,
                    const QString &usuario) const;

private:
    Session &m_session;
    qint64 m_empresa;
    bool m_administrador;
    const Clock &m_clock;
};

} // namespace vx::sales::pedidos
