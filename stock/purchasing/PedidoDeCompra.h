#pragma once

#include "core/util/Clock.h"
#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::stock {

// One line of a purchase order as the buyer keys it.
struct LinhaDoPedido
{
    int registro = 0; // the stored line (T_ITPEDCMP.REGISTRO); 0 for a line not recorded yet
    int cditem = 0;
    int empitem = 1;
    Currency qtdeSol;   // ordered
    Currency qtdeAte;   // received so far (stored lines only)
    QString unditem;
    Currency embitem;   // units per package
    QString deitem;
    Currency pesoUnit;  // kg per unit
    Currency valcmp;    // purchase price
    Currency descipi;   // IPI percentage
    Currency estoque;   // stock over every company
    std::optional<Currency> precpra; // previous purchase price, given by the callers that fill lines
    QString codDoFab, obsitem, marca;
    Currency precmin;
    Currency giro;      // average monthly sales of the last 180 days
    QDateTime ultVen;   // latest sale
    Currency saldoUltEnt;
    QDateTime dataUltEnt;

    // IPI value of the line: percentage of quantity times price.
    Currency vlIpi() const;
    // Quantity times price plus IPI.
    Currency totalPro() const;
    Currency pesoTotal() const { return qtdeSol * pesoUnit; }
    // Packages: quantity over the packing quantity (1 when it is 0).
    Currency embalagens() const;
};

struct CabecalhoDoPedido
{
    int nrreq = 0;  // 0 for a new order
    int cdemp = 0;  // company of a stored order
    QDateTime dtReq, prvEnt;
    int codFor = 0, codTrs = 0, fPgto = 0;
    int empfor = 0;  // company of the supplier's register row
    int empfat = 0;  // "Faturar para empresa"
    int emprec = 0;  // company of the lines of a stored order
    Currency vlFre, totpro, vlDesc, pesobr, vlIPI;
    QString obscmp, obs2, obs3;
    QString tpFre;
    QString stareq;

    Currency totalDoPedido() const { return totpro - vlDesc; }
};

// The parts of the name of the order file an order was imported from.
struct OrigemDoPedido
{
    QString cnpj;
    qint64 nrven = 0, empven = 0, cdven = 0;
};

struct PedidoDeCompra
{
    CabecalhoDoPedido cabecalho;
    QList<LinhaDoPedido> linhas;
    std::optional<OrigemDoPedido> importado;
};

// The header's totals from the lines: products with IPI, IPI, weight.
void RecalcularTotais(PedidoDeCompra &pedido);

// Whether the lines hold `cditem` more than once: the index of the second
// line that holds it, or -1.
int LinhaRepetida(const PedidoDeCompra &pedido, int cditem);

// The product's data for a line of the order: register values of product
// `cditem` in company `empresa`, stock over every company, latest sale and
// the average monthly sales of the last 180 days by the server's clock.
// Without the product nothing.
std::optional<LinhaDoPedido> ProdutoDoPedido(Session &session, int cditem, int empresa);

// Fills `linha` from the product found, keeping its code, quantity and,
// with `manterPreco`, the price it was given.
void CompletarLinha(LinhaDoPedido &linha, const LinhaDoPedido &produto, bool manterPreco);

enum class ResultadoDaLinha { Gravada, Repetida, CodigoInvalido };

// A line posted onto the order, at `indice` (an edited line) or appended
// (-1). A line whose product differs from the one that stood there (or, when
// appended, from the last line's) takes the product's data from the
// register of company `empresa`, and its purchase price too unless in fill
// mode (`preenchimento`), where the caller's price stays. Outside fill mode
// a product already on the order is refused ("Repetida"), an unknown one too
// ("CodigoInvalido"); neither is kept, and the totals are recomputed. A
// line with a packing quantity above 0 writes it to its product at once.
ResultadoDaLinha PostarLinha(Session &session, PedidoDeCompra &pedido, LinhaDoPedido linha, int empresa,
                             bool preenchimento, int indice = -1);

// The supplier as the order's header reads it, in register company
// `empresa`.
struct FornecedorDoPedido
{
    int cdfor = 0, cdemp = 0;
    QString defor;
};
std::optional<FornecedorDoPedido> BuscarFornecedorDoPedido(Session &session, int cdfor, int empresa);

// The information line after the supplier: its three latest effected
// orders with their payment condition, or that this is the first.
QString UltimosPedidosDoFornecedor(Session &session, int cdfor, int empfor);

// The checks of "F9 - Concluir" before the confirmation.
std::optional<QString> VerificarPedido(const PedidoDeCompra &pedido);

struct AmbienteDoPedido
{
    QString usuario;
    int empresaLogada = 1;
    int empresaCadastro = 1; // "EmpresaCad:"
    const Clock *relogio = &SystemClock::instance();
};

// "F9 - Concluir": the order written in one transaction of its own: the
// origin of an imported order, the header (a new order numbered by the
// database, a stored one updated), the lines (stored ones updated in place,
// keeping what was received; new ones inserted; removed ones deleted, which
// is refused for a line of which something was received), and on each
// product its packing quantity, expected arrival, quantity expected and IPI
// rate. A quantity below what was received is refused. Returns the order's
// number; the order then holds its keys. On failure nothing is written,
// the order is left as it was and an Error says why.
int GravarPedidoDeCompra(Session &session, PedidoDeCompra &pedido, const AmbienteDoPedido &ambiente);

// A stored order of company `cdemp` with every line, ordered and received
// quantities as stored, for "Alterar". Throws when it does not exist.
PedidoDeCompra CarregarPedidoDeCompra(Session &session, int nrreq, int cdemp);

// "Excluir": the order and its lines in one transaction, whatever its status
// and whatever of it was received.
void ExcluirPedidoDeCompra(Session &session, int nrreq, int cdemp);

// "Pedidos de Compra": the open orders ("N", "P") and those with a line
// still pending, newest first.
struct FiltroDosPedidos
{
    int fornecedor = 0;      // 0: every supplier
    int empresaCadastro = 1; // "Cadastro da Empresa:"
    std::optional<QDate> de, ate;
};
struct PedidoListado
{
    int nrreq = 0, cdemp = 0, empfat = 0, empfor = 0, codfor = 0;
    QDateTime dtreq;
    QString defor, defpg, ususta, stareq;
    Currency totnf, titPagar, totPend;
    // The list's colour rule: blue when nothing is pending or the order was
    // effected, grey when cancelled, black otherwise.
    enum class Cor { Preto, Azul, Cinza };
    Cor cor() const;
};
QList<PedidoListado> ListarPedidosDeCompra(Session &session, const FiltroDosPedidos &filtro);

// "ITENS DO PEDIDO DE COMPRA": the lines of order `nrreq` of company `emprec`.
struct ItemDoPedidoListado
{
    int cditem = 0, empitem = 0;
    QString deitem;
    Currency qtsol, qtate, valcmp, valant;
    Currency falta() const { return qtsol - qtate; }
    Currency total() const { return qtsol * valcmp; }
    Currency totalPendente() const { return falta() * valcmp; }
};
QList<ItemDoPedidoListado> ItensDoPedidoDeCompra(Session &session, int nrreq, int emprec);

namespace MensagensDoPedido {
inline const QString SemFornecedor = QStringLiteral("Informar o Fornecedor!");
inline const QString SemCondicao = QStringLiteral("Informar Condição de Pagamento!");
inline const QString ItemRepetido = QStringLiteral("Este item ja encontra-se na lista.");
inline const QString CodigoInvalido = QStringLiteral("Código Inválido!");
} // namespace MensagensDoPedido

} // namespace vx::stock
