#pragma once

#include "core/entities/TT_VEICULOS.h"
#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::sales::pedidos {

// The register row of one customer as "Informações Gerais" shows it.
struct CadastroDoCliente
{
    int cdcli = 0, cdemp = 0;
    QString decli, tipocli, fantcli;
    // What the register page may change ("Salvar" writes these).
    QString endcli, baicli, cidcli, estcli, dddcli, fonecli, faxcli, obs1, obs2, obs3;
    // Shown only.
    QString cepcli, emailcli, cnpj, insc, obs4, obs5, numcli;

    // The edits "Salvar" stores differ from this stored row.
    bool alteradoEm(const CadastroDoCliente &outro) const;
};

std::optional<CadastroDoCliente> LerCadastroDoCliente(Session &session, int cdcli, int cdemp);
// The editable columns and the change stamps, trimmed, keyed by the
// customer's code and company.
void SalvarCadastroDoCliente(Session &session, const CadastroDoCliente &cadastro);

// The order list's sort: only the columns the grid shows, by their field.
enum class OrdemDosPedidos { Padrao, Emissao, Pedido, NotaFiscal, TotalProdutos, Desconto, Total, Pagamento, Status,
                             DataStatus, Usuario, Vendedor };
OrdemDosPedidos OrdemPeloCampo(const QString &campo);

struct FiltroDosPedidos
{
    int cdcli = 0, empcli = 0;
    qint64 nrped = 0;   // typed: only this order, whatever the period
    QDate inicio, fim;  // empty: unbounded on that side
    OrdemDosPedidos ordem = OrdemDosPedidos::Padrao;
};

// One order of the customer with its invoice, load and people.
struct PedidoDoCliente
{
    qint64 autocod = 0, nrven = 0, newnrven = 0, nrcarga = 0;
    int cdemp = 0, empcli = 0, empcarga = 0, empnf = 0, volumes = 0;
    QDateTime emissao, dtstatus, dtbaixa, saida;
    QString trocreq, nrnfven, defpg, status, usuario, deven, restringe, tpent, obs, motcancnf, motcancven, conferente,
        tiponf, numnf, stnf, motorista, hrsaida;
    Currency totpro, vdesc, totven;

    bool troca() const { return trocreq.trimmed().toUpper() == u"S"; }
    bool entregaNoEndereco() const { return tpent.trimmed().toUpper() == u"E"; }
    // The invoice indicator shows for a number other than empty or "0".
    bool temNota() const;
};

// The orders without a successor of the customer (code and company).
QList<PedidoDoCliente> ListarPedidosDoCliente(Session &session, const FiltroDosPedidos &filtro);

// One receivable title with its interest and fine as of `agora`.
struct TituloDoCliente
{
    QString banco, status, usuario, numnf;
    int codemp = 0, seqtit = 0;
    qint64 nrtit = 0;
    QDateTime registro, vencimento, dtstatus, baixa;
    Currency valor, pago, jurdia, multa;
    int dias = 0;
    Currency valJuros, valMulta, total;
};

// Days, interest and fine of a title: an open title counts from its due
// date to now, a settled one to its settlement; negative days are 0.
void CalcularTitulo(TituloDoCliente &t, const QDateTime &agora);

struct TotaisDosTitulos
{
    Currency aVencer, vencidos, quitados, jurosEMulta;
    Currency total() const { return aVencer + vencidos + jurosEMulta; }
};
// A title due today is overdue.
TotaisDosTitulos TotalizarTitulos(const QList<TituloDoCliente> &titulos, const QDate &hoje);

// The consumer customer (`codcons`) lists no title.
QList<TituloDoCliente> TitulosDoCliente(Session &session, int cdcli, int empcli, int codcons, const QDateTime &agora);

struct ChequeDoCliente
{
    int cdemp = 0, dias = 0;
    QString nome, nrven, banco, agencia, nrcheque, status;
    QDateTime emissao, vencimento;
    Currency valor;
};
QList<ChequeDoCliente> ChequesDoCliente(Session &session, int cdcli, int empcli, const QDate &hoje);

struct LancamentoDoCliente
{
    QDateTime data;
    QString historico, status, usuario;
    Currency valor;
    Currency debito() const;
    Currency credito() const;
    Currency bloqueado() const;
};
struct TotaisDosSaldos
{
    Currency debitos, creditos, bloqueado;
    Currency saldo() const { return creditos - debitos; }
};
QList<LancamentoDoCliente> SaldosDoCliente(Session &session, int cdcli, int empcli);
TotaisDosSaldos TotalizarSaldos(const QList<LancamentoDoCliente> &lancamentos);

// The customer's orders that carry this purchase-order number (a
// company that takes purchase orders warns about a repeated one).
struct PedidoDaOrdemDeCompra
{
    qint64 nrven = 0;
    QDateTime emissao;
};
QList<PedidoDaOrdemDeCompra> PedidosDaOrdemDeCompra(Session &session, int cdcli, int empcli, const QString &nrpedcli);

// The registered vehicle of a plate typed in the purchase-order field of a
// company that takes vehicles (or animals): dashes and outer blanks count
// on neither side; the last registered wins. With `doCliente` only that
// customer's (a pet shop's animals are its customers'). Nothing for an
// empty plate or when none matches.
struct ClienteDoVeiculo
{
    int cdcli = 0, empcli = 0;
};
std::optional<TT_VEICULOS> VeiculoDaPlaca(Session &session, const QString &placa,
                                          std::optional<ClienteDoVeiculo> doCliente = std::nullopt);

// The open titles of the order of that number and company, by sequence,
// for the due dates of the reprint.
struct VencimentoDoPedido
{
    int seqtit = 0;
    QDate vencimento;
    Currency valor;
};
QList<VencimentoDoPedido> VencimentosEmAbertoDoPedido(Session &session, qint64 nrven, int cdemp);

} // namespace vx::sales::pedidos
