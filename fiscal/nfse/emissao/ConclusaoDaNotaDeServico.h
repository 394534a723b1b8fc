#pragma once

#include "core/util/Error.h"
#include "fiscal/nfse/emissao/TotaisDaNotaDeServico.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace vx {
class Clock;
class Session;
} // namespace vx

namespace vx::nfse {

// Where the user is sent back to when an invoice cannot be concluded.
enum class CampoDaRecusa { Itens, Cliente, CondicaoDePagamento, Grade };

// An invoice that may not be concluded as it stands; nothing was written.
class ConclusaoRecusada : public Error
{
public:
    ConclusaoRecusada(const QString &mensagem, CampoDaRecusa campo) : Error(mensagem), m_campo(campo) {}
    CampoDaRecusa campo() const { return m_campo; }

private:
    CampoDaRecusa m_campo;
};

// What the conclusion needs besides the invoice itself.
struct PedidoDeConclusao
{
    QString pedido;         // the order field as typed: blank or "0" for an invoice without sale
    int cdemp = 0;          // the current company
    int empven = 0;         // company of the loaded sale
    int empcli = 0;         // company of the sale's customer
    QString usuario;        // the logged user's code
    QString computador;     // this computer's name
    bool efetivaPedNaNF = false; // the configuration closes the sale on invoicing
    // The user was told the city already holds an invoice of this sale and
    // chose to issue another one.
    bool outraNotaConfirmada = false;
};

struct NotaDeServicoConcluida
{
    int numero = 0;
    int autocod = 0;
    int linhas = 0;
};

// Whether the titles of a concluded invoice are offered as boletos: the
// company issues boletos with its invoices, the payment type shows due
// dates (its instalments are not the card's) and the payment condition has
// instalments.
bool OferecerBoletos(Session &session, int cdemp, int cdfpg, int cdtpg);

// The checks of the screen before anything is asked or written, in this
// order: lines, customer, payment condition, a negative total (0 passes).
void VerificarConclusao(const CabecalhoDaNotaDeServico &cab, const std::vector<ItemDaNotaDeServico> &itens);

// The sale number of the order field: 0 when blank or not a number.
int NumeroDaVenda(const QString &pedido);

// The question the screen asks before invoicing again a sale of which the
// city already holds an invoice not cancelled; empty when it holds none
// (or there is no sale).
QString PerguntaDePedidoJaFaturado(Session &session, const PedidoDeConclusao &pedido);

// The next number of a company's service invoices, from its counter inside
// the writing transaction: never below the register's last number
// (T_EMP.ULTNFSV) nor below the highest number already stored, so a number
// typed into the register or stored by another path is not handed out
// again; a rollback gives it back. The unique key on (CDEMP, NUMNF) of
// T_NFSV is the backstop.
int ProximoNumeroDaNotaDeServico(Session &session, int cdemp);

// Stores the invoice: number, header, lines, the sale's marks (closing
// data, separation rows, transferred lines, served quantities grown by the
// invoiced ones) and the register's last number, all in one transaction; a
// failure anywhere leaves nothing. The sale's titles are left as they are.
// A sale the city already holds an invoice of is refused (ConclusaoRecusada)
// unless `outraNotaConfirmada`. Fills cab.numnf with the number given.
NotaDeServicoConcluida ConcluirNotaDeServico(Session &session, CabecalhoDaNotaDeServico &cab,
                                             const std::vector<ItemDaNotaDeServico> &itens,
                                             const PedidoDeConclusao &pedido, const Clock &relogio);

} // namespace vx::nfse
