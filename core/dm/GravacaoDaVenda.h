#pragma once

#include "core/procedures/Parameters.h"
#include "core/procedures/SaleInputs.h"
#include "core/util/Clock.h"
#include "core/util/Currency.h"
#include "core/util/Error.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <optional>

namespace vx {

class Dialect;
class Session;
namespace procedures::sql {
class Batch;
}
namespace orm {
class Record;
}

// The inputs of a procedure taken from a record's properties of the same
// names (ignoring case), in the order given.
procedures::Parameters ParametrosDoRegistro(const orm::Record &registro, std::initializer_list<const char *> nomes);

// The commission a sale earns, from the header record's figures: with
// r = vdesc_v rounded to three decimals / totpro_V, type "G", "L" and "I"
// give (1 − r) × their amount, "V" (1 − r) × the salesperson's percentage of
// totpro_V; without a positive totpro_V type "I" gives 0 and the others keep
// comven_v, as any other type does; a payment type that earns no commission
// ("S") gives 0. A missing percentage or amount counts as 0.
struct RegraDeComissao
{
    QString tipocomissao;
    Currency comven_v;
    Currency vdesc_v;
    Currency totpro_V;
    Currency comven_g;
    Currency comven_l;
    Currency comven_i;
    Currency comissaovendedor;
    QString tpgnaogeracomis;
};
Currency ComissaoDaVenda(const RegraDeComissao &regra);

// One sold line with what hangs on it: the item (StpGravaItem's inputs as
// the item record holds them), its stock write-off, the raw materials of a
// composite product with their write-offs, and the formula lines that point
// at the item's row.
struct ItemDaVendaCompleta
{
    procedures::Parameters item;
    std::optional<procedures::Parameters> baixa;
    // The same inputs in the procedures' own types, as the counter has
    // them: when set, taken instead of `item` (and of `baixa`), with the
    // same rules.
    std::optional<procedures::SaleItemInputs> entradasDoItem;
    std::optional<procedures::RequisitionInputs> entradasDaBaixa;
    QList<procedures::Parameters> materiasPrimas;
    QList<procedures::Parameters> baixasDasMateriasPrimas;
    QList<procedures::Parameters> formulas;
    // Values of the item's own row that its writer does not take (the
    // line's share of the discount, its commission, taxes), set on that row
    // in the same round trip.
    QList<QPair<QString, QVariant>> valoresDaLinha;
    // The same for each raw material's row, in the order of materiasPrimas.
    QList<QList<QPair<QString, QVariant>>> valoresDasMateriasPrimas;
};

// An update of another table that belongs to the sale (a customer's
// follow-up dates): only the columns named, on the row of the key given.
struct AtualizacaoDaVenda
{
    QString tabela;
    QList<QPair<QString, QVariant>> colunas;
    QList<QPair<QString, QVariant>> chave;
    // Columns that take the new sale's number (rows of a tab or of a
    // partial receipt that become the sale's).
    QStringList colunasComONumero = {};
    // Amounts added to what the columns hold (a quantity ordered from a
    // quote's line): the column becomes its value, 0 when NULL, plus the amount.
    QList<QPair<QString, Currency>> somas = {};
    // Key columns that hold the new sale's number (the sale's own rows of
    // another table, the address of this order).
    QStringList chavesComONumero = {};
};

// A row of another table written with the sale (a requisition to another
// store, the order's vehicle, a payable): the columns named in
// `colunasComONumero` take the new sale's number.
struct LinhaDaVenda
{
    QString tabela;
    QList<QPair<QString, QVariant>> colunas;
    QStringList colunasComONumero = {};
};

// A row the sale takes only while nobody has taken it (a lot box): `marca`
// becomes "S" on the row of `chave` where it is not "S" yet, and the columns
// of `colunasComONumero` take the sale's number. When another sale took the
// row first, the whole sale is refused with `recusa` and nothing is written.
struct ReservaDaVenda
{
    QString tabela;
    QList<QPair<QString, QVariant>> chave;
    QString marca;
    QStringList colunasComONumero;
    QString recusa;
};

// A card payment's receivables owed by the card administrator.
struct CartaoDoPagamento
{
    QVariant cliente;         // the customer standing for the administrator
    Currency taxaAdm;         // fee, percent
    int intervaloDias = 30;   // days between instalments
    QVariant codred;          // account
    QVariant codpor;          // bearer
    qint64 vendedor = 0;      // current salesperson
    QString usuario;          // logged-in user
    QString observacao;       // "PED.:" + customer + "-" + name
    QString geradoPor = QStringLiteral("VE");  // GERADOPOR of the titles: "VE" a sale, "CO" a tab
};

// One payment line of the register, as the counter fills it.
struct PagamentoDaVenda
{
    qint64 cdtpg = 0;
    Currency valor;
    int parcelas = 1;
    QString cdusu;       // user of the open register
    qint64 nrcx = 0;     // the open register
    QString codpor;      // FORTAXA of the payment type
    Currency taxa;       // TAXA_ADM of the payment type
    std::optional<CartaoDoPagamento> cartao;
};

// Customer credit used as payment.
struct DebitoDoCredito
{
    Currency valor;
    QString usuario;
    QVariant tipopg;
};

// A value spread as a discount over the sale's open receivables of one
// customer (material the customer sold back with the sale): the open
// instalments of each title number keep what they add up to less the
// value, shared alike and cut to cents, the last instalment taking what the
// cut leaves, so that they add up to the exact difference.
struct DescontoNosTitulos
{
    Currency valor;
    qint64 cliente = 0;
    qint64 empresaDoCliente = 0;
};

// A whole counter sale written by one call. `idTerminal` is the id the
// terminal gave the sale (NovoIdDeVenda) and keeps for every retry of it.
struct VendaCompleta
{
    QString idTerminal;
    procedures::Parameters cabecalho;  // stpCabVenda's inputs (the header record)
    QList<ItemDaVendaCompleta> itens;
    std::optional<procedures::Parameters> endereco; // Stp_endent's inputs; the order is the sale
    std::optional<procedures::Parameters> titulos;  // stp_insTitPorVend's inputs
    QList<PagamentoDaVenda> pagamentos;
    QList<DebitoDoCredito> debitos;
    QList<QPair<QString, QVariant>> atualizacaoFinal; // last values of the sale row, by column
    // Spread right after the receivables, before the updates and rows below.
    std::optional<DescontoNosTitulos> descontoNosTitulos;
    QList<AtualizacaoDaVenda> atualizacoes;
    QList<LinhaDaVenda> linhas;
    QList<ReservaDaVenda> reservas;
    // The item rows carry the sale row's AUTOCOD_V.
    bool ligarItensAVenda = false;
    // The counter the sale's ticket number ("ficha") comes from; none when empty.
    QString contadorDaFicha;
};

struct VendaGravada
{
    qint64 nrven = 0;
    bool jaGravada = false;  // a retry: the sale was written before; nothing was written now
    QList<qint64> itens;     // register numbers of the item rows, raw materials included, in order
    qint64 nrtit = 0;        // title number of the sale's receivables
    qint64 ficha = 0;        // the ticket number taken, 0 when none
};

// The register rows of the sale's payments with their card titles, and the
// customer credit it spends, added to a batch for sale `nrven` (a number, or
// the batch's expression of it) of the header's company (cdemp_v; cdcli_v,
// empcli and cdfpg_v are read too).
void PagamentosDaVenda(const Dialect &dialeto, procedures::sql::Batch &batch, const VendaCompleta &venda,
                       const QVariant &nrven, const QDateTime &agora);

// The counter of a company's tickets of one day.
QString ContadorDaFicha(qint64 empresa, const QDate &dia);

// A fresh id for a sale about to be written.
QString NovoIdDeVenda();

// The connection to the server went while a sale was written and the sale
// is not in the database: certainly not (`incerta` false: the server was
// asked once the cut connection's work had ended), or not known (`incerta`:
// the server could not be asked). The message says which and is complete
// as it stands; the detail holds the server's code for the log.
class QuedaNaGravacaoDaVenda : public Error
{
public:
    QuedaNaGravacaoDaVenda(const QString &message, const QString &detail, bool incerta)
        : Error(message, detail), m_incerta(incerta)
    {
    }
    bool incerta() const { return m_incerta; }

private:
    bool m_incerta;
};

// Writes the whole sale in one transaction of its own, and refuses to start
// inside an open one (its number would be handed out before anyone knew
// whether the caller commits): header, items, raw materials, formulas, write-offs and
// their stock, receivables, delivery address, payment rows, card titles,
// credit debits, the rows and reservations of other tables that belong to
// it and the final values of the sale row, all or nothing. On
// PostgreSQL three round trips with BEGIN and COMMIT. A sale whose id was
// written before is not written again: its number comes back. After a
// failure the outcome is settled before the call returns: when the
// connection was cut, the id is looked up once the server has ended the
// cut connection's work, and a sale found there is answered as written;
// otherwise QuedaNaGravacaoDaVenda says it was not written or not known.
// Once a call could not learn whether its sale landed, the session keeps
// the id as unsettled: every later call with it says "pode ter sido
// gravada" while the server cannot be asked, until a lookup answers.
// A sale that does not add up is refused before anything is sent, with a
// message that ends "nada foi gravado": a header whose products total is
// not what its lines come to (within one centavo for the whole sale), or
// whose total is not that less its discounts (with or without the delivery
// fee); a negative price, discount, delivery fee, payment or credit used;
// payments beyond what is to pay; a write-off of another product than its
// line's; a company or salesperson of the header or of a line (or of a
// line's product), a product, a customer or a payment type not registered;
// and a settled sale (status "E") whose
// payment lines fall short of its total and that has no receivables of its
// terms, as the counter refuses it (an order for payment later is not).
VendaGravada GravarVendaCompleta(Session &session, const VendaCompleta &venda,
                                 const Clock &clock = SystemClock::instance());

// The inputs the sale writers send for a record, with their rules: the
// header's status date is the day of the call; an item's gross weight is
// its QtdeAte_iv, its packaging and delivered quantity 0 and its margin
// precpra − precven.
procedures::Parameters ParametrosDoCabecalho(procedures::Parameters cabecalho, const Clock &clock);
procedures::Parameters ParametrosDoItem(procedures::Parameters item);
procedures::SaleItemInputs ParametrosDoItem(procedures::SaleItemInputs item);

// The sale writers one row at a time, in the caller's transaction, with the
// rules above. The header returns the new sale number; an item or a raw
// material its row's register number. A write-off that fails raises like
// every other writer, so the caller's sale is rolled back instead of going on
// without its stock.
int GravaCabecalhoDaVenda(Session &session, const procedures::Parameters &cabecalho,
                          const Clock &clock = SystemClock::instance());
int GravaItensDaVenda(Session &session, const procedures::Parameters &item);
int GravaMateriaPrimaDoItem(Session &session, const procedures::Parameters &materiaPrima);
void GravarFormulaDoPedido(Session &session, const procedures::Parameters &formula);
void BaixaEstoqueDaVenda(Session &session, const procedures::Parameters &baixa,
                         const Clock &clock = SystemClock::instance());
void BaixaEstoqueDaMateriaPrima(Session &session, const procedures::Parameters &baixa,
                                const Clock &clock = SystemClock::instance());
void GravarEnderecoDoPedido(Session &session, const procedures::Parameters &endereco);
// The receivables of sale (stp_insTitPorVend's inputs); returns the title number.
int GravaContasReceber(Session &session, const procedures::Parameters &titulos);
// A row, an update, a reservation (refused with its `recusa` when another
// sale took the row) and a spread over the receivables of sale `nrven`,
// each as the whole-sale writer puts it in its batch.
void GravarLinhaDaVenda(Session &session, const LinhaDaVenda &linha, qint64 nrven);
void AtualizarParaAVenda(Session &session, const AtualizacaoDaVenda &atualizacao, qint64 nrven);
void ReservarParaAVenda(Session &session, const ReservaDaVenda &reserva, qint64 nrven);
void DescontarNosTitulos(Session &session, const DescontoNosTitulos &desconto, qint64 empresa, qint64 nrven,
                         const QDateTime &agora);
// The sale's delivery address, when it has one, and the last values of its
// row, each as the step-by-step writers put them.
void GravarEnderecoDaVenda(Session &session, const VendaCompleta &venda, qint64 nrven, qint64 empresa);
void GravarValoresFinaisDaVenda(Session &session, const VendaCompleta &venda, qint64 nrven, qint64 empresa);
// The register rows, card titles and credit spent of the sale's payments.
void GravarPagamentosDaVenda(Session &session, const VendaCompleta &venda, qint64 nrven, const QDateTime &agora);

// A step of a sale's writing as the user is told of its failure: its own
// message and, where the failure is a writer's, the writer's name before
// the writer's error.
struct PassoDaGravacao
{
    QString mensagem;
    QString escritor;
};

// "<message> Nada foi gravado. <writer><error>"; a step without a message
// of its own gives "<writer><error> Nada foi gravado.".
QString FalhaNoPasso(const PassoDaGravacao &passo, const QString &erro);

// The step running now, named by each step before it writes.
using PassoAtual = const PassoDaGravacao *;

// A whole sale is written in one round of statements, which tells that it
// failed but not where. Once it has given everything back, `passos` writes
// the same rows again one step at a time in a transaction that is always
// rolled back, so that the failure names the step that fails. Returns the
// failure as FalhaNoPasso words it; none when every step passes alone (a
// refusal of the sale as a whole) or when nothing was named yet. Nothing of
// it stays. `falhou`, when given, receives the step that failed.
std::optional<QString> PassoQueFalha(Session &session, const std::function<void(PassoAtual &passo)> &passos,
                                     PassoAtual *falhou = nullptr);

// The steps of one sold line as the user is told of them.
struct PassosDoItem
{
    PassoDaGravacao item, estoque, dados, materiaPrima, dadosDaMateriaPrima, estoqueDaMateriaPrima, formulas;
};

// One line of sale `nrven` written step by step, naming each step in
// `passo`: the item row, its write-off, its own values, `depoisDaLinha`
// (rows of the caller's that hang on the line), then each raw material with
// its values, write-off and formula line. Returns the item's register.
qint64 GravarItemPorPassos(Session &session, const ItemDaVendaCompleta &item, qint64 nrven, qint64 empresa,
                           const PassosDoItem &passos, PassoAtual &passo,
                           const std::function<void(qint64 registro)> &depoisDaLinha = {},
                           const Clock &clock = SystemClock::instance());

} // namespace vx
