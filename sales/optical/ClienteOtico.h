#pragma once

#include "core/util/Currency.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace vx {
class Session;
}

namespace vx::sales::otica {

// The customer of the order with its credit state, read in one statement.
struct ClienteOtico
{
    bool encontrado = false;
    qint64 cdcli = 0;
    QString decli, tabcli, msnVend, estado;
    int empcli = 0;
    bool exigeOC = false;
    int vendedorPadrao = 0;       // the seller of an exclusive customer
    Currency comcli, limite;
    Currency saldo;               // store credit over every company
    bool avaliado = false;        // the credit was evaluated (not a customer marked "S")
    bool bloqueado = false;
    Currency vencidos, chequesDevolvidos;
    // The screen's caption: the name, and the store credit when there is any.
    QString titulo() const;
    // "AVISO AO VENDEDOR" with the note to sellers; empty without one.
    QString aviso() const;
};

// A customer with a blank name counts as not found; overdue titles (due
// before `agora`), a limit of zero or less or a returned cheque block a
// customer whose register does not mark it as evaluated.
ClienteOtico CarregarClienteOtico(Session &s, qint64 cdcli, const QDateTime &agora);

// The customer's store-credit balance under its company `empcli` (credits
// less debits), which decides whether the store-credit type is offered.
Currency SaldoNaEmpresa(Session &s, qint64 cdcli, int empcli);

// One entry of the condition or type combo: the code formatted ("000 - ",
// "00-") before the description.
struct OpcaoDePagamento
{
    int codigo = 0;
    QString texto;
};
// The code at the start of a combo text; 0 when none.
int CodigoDaOpcao(const QString &texto, int digitos);

// The payment conditions offered: every one not hidden from orders, or for
// a blocked customer (without the right, outside representative mode) the
// ones allowed to blocked customers and those without instalment plan.
QList<OpcaoDePagamento> CondicoesDePagamento(Session &s, bool bloqueado, bool liberado);
// The payment types of condition `cdfpg`: with an instalment plan only the
// types that go with plans, without one only the others; the store-credit
// type only when the customer has credit; a blocked, evaluated customer of
// a non-administrator only the types allowed to defaulters.
QList<OpcaoDePagamento> TiposDePagamento(Session &s, int cdfpg, Currency saldo, bool soInadimplentes);

// What the recording reads of the chosen seller and payment type.
struct VendedorOtico
{
    bool encontrado = false;
    QString tipocomissao, senha, ramal;
    Currency comissao;
};
VendedorOtico LerVendedor(Session &s, int cdven);
struct PrazoOtico
{
    QString restringe, impExp;
};
PrazoOtico LerPrazo(Session &s, int cdfpg);
QString TipoSemComissao(Session &s, int cdtpg);

} // namespace vx::sales::otica
