#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace vx {
class Session;
}

namespace vx::sales::pedidos {

// What the credit rules read of the configuration, the company and the
// user's rights.
struct RegrasDeCredito
{
    int codcons = 0;          // the consumer customer
    int diasprot = 0;         // tolerance in days after the due date
    int recadastroem = 0;     // days since the last sale on credit that block (0: off)
    bool venderABloqueados = false; // right "Vender a clientes bloqueados"
    bool representante = false;     // the company works with representatives
    int codCautela = 0;             // the payment form of sales on approval (0: none)
    bool tirarCautelas = false;     // right "Pedido de Vendas - Tirar Cautelas"
    QDateTime agora;
};

// The customer's situation as the blocking result reads it, in one
// statement; every amount summed by the database over exact money.
struct SituacaoDoCliente
{
    bool encontrado = false;
    QString lib_opr, cndpgtocli, disp_bloq, defpg, aval_cli;
    Currency lmtcredcli;
    Currency TotalTitAberto, TotalTitVencido, TotalChequeAberto, TotalChequeDevolvido, CautelasEmAberto;
    QDate UltimaCompraAPrazo; // invalid: the customer never had a title
};

SituacaoDoCliente LerSituacaoDoCliente(Session &session, int cdcli, int empcli, const RegrasDeCredito &r);

// The blocking result: limit, overdue titles, returned cheques, the block
// code, the days since the last sale on credit; an evaluated customer or
// the right to sell to blocked customers clears it; the consumer never is.
bool ClienteBloqueado(const SituacaoDoCliente &s, int cdcli, const RegrasDeCredito &r);

// One entry of the payment-form list: "001 - A VISTA".
struct FormaDePagamentoOferecida
{
    int cdfpg = 0;
    QString defpg;
    QString entrada() const;
};

// The payment forms offered to the customer (those shown on the order
// screen, by description; a blocked customer only those usable when
// blocked or without installments; the form of sales on approval only to
// who may take goods on approval), the customer's own condition first
// when offered, else the entry shown before when still offered.
QList<FormaDePagamentoOferecida> FormasDePagamentoDoCliente(Session &session, int cdcli, const SituacaoDoCliente &s,
                                                            bool bloqueado, const QString &textoAtual,
                                                            const RegrasDeCredito &r);

// The blocking result and the payment-form list together.
struct CondicaoDePagamentoDoCliente
{
    bool bloqueado = false;
    QList<FormaDePagamentoOferecida> formas;
};
CondicaoDePagamentoDoCliente carregaCondicaoDePagamentoDoCliente(Session &session, int cdcli, int empcli,
                                                                 const QString &textoAtual, const RegrasDeCredito &r);

// The order's current payment form as this customer may use it: found, not
// the form of goods on approval without the right to take them, and usable
// when blocked for a customer held (`retido`, as below).
bool FormaValeParaOCliente(Session &session, int cdfpg, bool retido, const RegrasDeCredito &r);

// The first payment form, by description, of those the order screen offers
// (`dispven` other than "S"), leaving out the form of goods on approval for
// who may not take them and, for a customer held (`retido`: overdue titles,
// red cheques or a block code that refuses), every form not usable when
// blocked: whether it is usable for blocked customers. False when none is.
bool PrimeiraFormaPodeVenderBloqueado(Session &session, bool retido, const RegrasDeCredito &r);

// The credit panel of the header and footer.
struct PainelDeCredito
{
    Currency limite;
    Currency vencidas, vencer, pendencias, cheques;
    QString textoDosCheques; // "2 Cheque(s)", or the open count alone
    bool vencidasEmVermelho = false;
    bool chequesEmVermelho = false;
    Currency usado, livre;
    Currency saldoComprar;
    bool bloqueado = false;  // overdue titles or returned cheques
};

PainelDeCredito PainelDoCliente(Session &session, int cdcli, int empcli, Currency limite, bool avaliado,
                                const RegrasDeCredito &r);

// The conclusion test of a sale on credit: a title due DIASPROT days ago or
// earlier, or open titles and orders reaching the limit; never for an
// evaluated customer.
bool ExcedeLimiteDeCredito(Session &session, int cdcli, int empcli, Currency limite, bool avaliado,
                           const RegrasDeCredito &r);

// One entry of the payment-type list: "001-DINHEIRO".
struct TipoDePagamentoOferecido
{
    int cdtpg = 0;
    QString detpg;
    QString entrada() const;
};

// The payment types offered with a payment form, by description, and the
// customer's credit balance (credits less debits): the balance type only
// with a positive balance; a form with installments only the types split by
// the order's condition and integrated into the receivables, any other form
// the rest; card types only for a card payment. The entry shown before
// comes first when still offered.
struct TiposDePagamentoDoCliente
{
    QList<TipoDePagamentoOferecido> tipos;
    Currency saldo;
};
TiposDePagamentoDoCliente carregatpagamento(Session &session, int cdcli, int cdemp, int cdfpg, bool eCartao,
                                            int codpgsaldo, const QString &textoAtual);

} // namespace vx::sales::pedidos
