#pragma once

// The production board: the sales orders with manufactured goods (a
// recorded formula or an item made by formula), not cancelled, by their
// production state ("S" separation, "P" production, "N" on delivery, "E"
// delivered), with their filters and counters; and the representative
// printout of an order's second copy.

#include "core/db/CodigoEDescricao.h"
#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vx {
class Session;
}

namespace vx::stock {

struct FiltroDaProducao
{
    QString empresa; // blank: every company
    std::optional<QDate> inicio, fim;
    bool porEfetivacao = false; // the period applies to the effected date instead of the issue date
    QString pedido, referencia;
    QString situacao; // " ", "SEPARAÇAO", "PRODUCAO", "NA ENTREGA", "FINALIZADO", "ENTREGUE"
    QString vendedor, tipo, condicao; // "001 - NOME": the code is the first three characters
    QString cidade;                   // "CIDADE - UF"
    QString cliente;
    qint64 empresaCad = 1; // register company of the customer code
    QString item;
    QString ordem; // "Pedido", "Cliente", "Vendedor"
    bool mostrarEntregues = false;
};

// What the day and month rights do to the period: with the day right (not
// an administrator) the period is today; with the month right and an order
// number it starts no earlier than the first of the month; an administrator
// looking for an order number has no period.
struct DireitosDoQuadro
{
    bool administrador = false, doDia = false, doMes = false;
};
void AplicarDireitosAoPeriodo(FiltroDaProducao &filtro, const DireitosDoQuadro &direitos, const QDate &hoje);

struct OrdemDeProducao
{
    qint64 autocod = 0, cdemp = 0, nrven = 0, cdcli = 0, empcli = 0, cdven = 0, cdfpg = 0, cdtpg = 0;
    QDateTime emisven, dtstat, dtefetiv, emisnf;
    QString horaven, decli, deven, defpg, detpg, status, stprod, codusu, nrpedcli, obsven, nrnfven, codcx, tpent,
        trocreq, obsagrup, pgcaixa;
    // The grouping note, else the order's own notes.
    QString observacao() const { return obsagrup.isEmpty() ? obsven : obsagrup; }
};

struct QuadroDeProducao
{
    QList<OrdemDeProducao> ordens;
    int separacao = 0, producao = 0, entrega = 0; // by STProd "S", "P", "N"
};
QuadroDeProducao ConsultarProducao(Session &session, const FiltroDaProducao &filtro);

struct ItemDaProducao
{
    qint64 cditem = 0, registro = 0, empitem = 0;
    QString deitem, degru, undven, marca, numserie, obs, obs2;
    Currency qtde;
};
// The order's items that are no raw-material lines, in line order.
QList<ItemDaProducao> ItensDaOrdem(Session &session, qint64 nrven, qint64 cdemp);

// The salespeople the board's list offers, by name: with both ends of the
// period, those with an order issued in it (of that company when one is
// given); otherwise every salesperson whose name is not blank.
QList<CodigoEDescricao> VendedoresDaProducao(Session &session, const std::optional<QDate> &inicio,
                                             const std::optional<QDate> &fim, const std::optional<qint64> &empresa);

// "CIDADE - UF" of the customers with orders in the period.
QStringList CidadesDaProducao(Session &session, const std::optional<QDate> &inicio, const std::optional<QDate> &fim);

// Where an order goes, each part trimmed.
struct EnderecoDaEntrega
{
    QString endereco, complemento, bairro, cep, cidade, uf, referencia;

    bool operator==(const EnderecoDaEntrega &) const = default;
};
// The order's own delivery address, else its customer's delivery address in
// the customer register; none when neither is recorded.
std::optional<EnderecoDaEntrega> EnderecoDeEntregaDaOrdem(Session &session, const OrdemDeProducao &ordem);

// The second copy of a company that is no representative: graphic when the
// terminal's print mode begins with "MODO GRÁFICO" (the report itself only
// for "MODO GRÁFICO" and "MODO GRÁFICO 2 COLUNAS", nothing for any other
// graphic mode), else the exchange voucher for an exchange ("S" in trocReq)
// and the order printout for any other order.
enum class SegundaViaDoQuadro { Grafica, Troca, Pedido, Nenhuma };
SegundaViaDoQuadro FormaDaSegundaVia(const QString &modoDeImpressao, const QString &trocReq);

// The representative printout of an order.
struct ParcelaDoPedido
{
    QDate vencimento;
    Currency valor;
};
struct ItemDoRepresentante
{
    qint64 cditem = 0;
    QString deitem, undven, marca, degru, codDoFab;
    Currency qtde, preco, peso;
    qint64 caixas = 0, pallets = 0;
};
// A party the order names beside the customer: its carrier or consignee,
// with the freight, transport and place of delivery the order holds for it.
struct ParteDoPedido
{
    QString nome, documento, frete, transporte, local;
    bool existe() const { return !nome.isEmpty(); }
};
// A tax whose discount the order grants: its name, percentage and amount.
struct DescontoFiscal
{
    QString imposto;
    Currency percentual, valor;
};
struct PedidoDoRepresentante
{
    qint64 nrven = 0, cdemp = 0;
    QDateTime emissao;
    QString empresa, cliente, documentoDoCliente, vendedor, condicao, tipo, fornecedor, documentoDoFornecedor;
    ParteDoPedido transportadora, consignatario;
    QString obra; // the work site's description and address, empty without one
    QList<DescontoFiscal> descontosFiscais; // IPI, ICMS, PIS, COFINS above 0 %
    Currency percentualDosDescontos, valorDosDescontos;
    Currency totpro, desconto, total;
    QList<ItemDoRepresentante> itens;
    Currency peso;
    qint64 caixas = 0, pallets = 0;
    QList<ParcelaDoPedido> parcelas; // every instalment; the printout shows ten
};
// "12.345.678/0001-90" for 14 characters, "123.456.789-01" for 11, else empty.
QString DocumentoFormatado(const QString &documento);
// Whether the company prints orders as a sales representative.
bool EmpresaRepresentante(Session &session, qint64 cdemp);
// The carrier, work site and consignee are those the order records (the
// work site's register row of `empresaDaObra`, the logged company).
PedidoDoRepresentante LerPedidoDoRepresentante(Session &session, qint64 nrven, qint64 cdemp,
                                               bool considerarEntrega, qint64 empresaDaObra);
// Laid out into a PDF at `arquivo`, the logo from `logotipo` ("logorep.bmp"
// of the home). Raises vx::Error when the logo is missing.
void ImprimirPedidoDoRepresentante(const PedidoDoRepresentante &pedido, const QString &logotipo,
                                   const QString &arquivo);

} // namespace vx::stock
