#pragma once

#include "fiscal/nfse/emissao/TotaisDaNotaDeServico.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace vx {
class Session;
}

namespace vx::nfse {

// A text as the invoice lines keep it: trimmed, each run of two blanks
// made one three times over, trimmed again.
QString LimparTexto(const QString &texto);

// The description of a sale item on the invoice: the text before the word
// "lote" (in any letter case) when there is one, then a blank and the
// item's remark, at most 60 characters, cleaned.
QString DescricaoDoItemDaVenda(const QString &deitem, const QString &obs);

// The nature of the operation of a customer: its own CFOP, else 6102 for a
// customer of another state than the issuer's and 5102 for one of the same.
QString CfopDoCliente(const QString &cfopcli, const QString &ufCliente, const QString &ufEmitente);

// The sale an invoice comes from, as the order field reads it.
struct PedidoDaNota
{
    int nrven = 0;
    int cdemp = 0;
    int cdcli = 0;
    int empcli = 0;
    int cdfpg = 0;
    int cdtpg = 0;
    int cdven = 0;
    QString deven, obsven, nrpedcli, cfopcli, msnVend, detpg, estcli;
    Currency vdesc, pdesc, aliqIntCli;
    bool transf = false;
    bool quitpg = false;
    bool dupPorParcCnd = false;
    bool mostraVencto = true;
    bool prRural = false;
    QString cfop; // the customer's CFOP, or 5102/6102 by state
};

// Reads sale `pedido` of company `empresa` with its customer (registered
// under the sale's customer company), seller, payment type and the
// customer's CFOP. A sale without that customer: "Pedido Inválido ou de
// outra empresa!"; a missing or cancelled sale, or with `somenteEfetivados`
// one not closed at the cash desk: "*** Pedido Inválido, não Efetivado ou
// Cancelado ***". Both are vx::Error.
PedidoDaNota LerPedidoDaNota(Session &session, const QString &pedido, int empresa, bool somenteEfetivados,
                             const QString &ufEmitente);

// The sale's service lines (status "S" or none, product flagged as a
// service) in the order of the sale, each calculated; none: "Pedido Inválido!".
std::vector<ItemDaNotaDeServico> CarregarItensDoPedido(Session &session, const QString &pedido, int empven,
                                                       const AliquotasDaNotaDeServico &aliquotas, bool retemIss);

// The sale's unconditional discount on the invoice: its value when it was
// given as a percentage, else nothing.
Currency DescontoDoPedido(const PedidoDaNota &p);

// A stored invoice of a sale: its number and whether the city has it.
struct NotaDoPedido
{
    int numero = 0;
    bool enviada = false;
    bool operator==(const NotaDoPedido &) const = default;
};

// Every stored invoice of a sale that is not cancelled, sent or not, by
// number; an invoice number stored twice is listed once, as sent when
// any of its rows was.
QList<NotaDoPedido> NotasDoPedido(Session &session, int nrven, int empven);

// The list the order field shows for a sale with invoices:
// "Existe nota(s) de Serviço para este pedido: ", a carriage return and
// "Nº " with each number and two blanks; empty for none.
QString AvisoDeNotasDoPedido(const QList<NotaDoPedido> &notas);

// The numbers of the invoices of `notas` the city already has.
QList<int> NotasEnviadas(const QList<NotaDoPedido> &notas);

// Where the services of a sale are delivered: the sale's own delivery
// address (T_ENDENT) when it has one, else the customer's delivery columns;
// `ibge` is the lowest IBGE code of the city named.
struct EnderecoDeEntrega
{
    QString endent, baient, cident, estent, pref, coment, ibge;
    bool operator==(const EnderecoDeEntrega &) const = default;
};

// The taker as the customer field reads it.
struct ClienteDaNota
{
    int cdcli = 0;
    int cdemp = 0;
    QString decli, fantcli, endcli, numcli, compcli, baicli, cidcli, estcli, cepcli, fonecli, cnpjCpf, inscRg, inscmun,
        tipocli, suframa, incentiv, cfopcli, emailcli, ibge;
    // The customer's own delivery columns (ENDENT, BAIENT, CIDENT, ESTENT,
    // PREFCLI, COMENT) and the IBGE code of its delivery city.
    EnderecoDeEntrega entrega;
    int portcli = 0;
    bool pessoaFisica = false;
    bool retIss = false;
    bool prRural = false;
    // "ISENTO" for a person who is not a rural producer.
    QString InscricaoMostrada() const;
};

// Customer `cdcli` of company `empresa`, else of company 1; neither:
// "Cliente não encontrado!".
ClienteDaNota LerClienteDaNota(Session &session, int cdcli, int empresa);

// An incentivised customer on a company that may not print for one:
// "Empresa não estar configurada para imprimir Nota Fiscal para cliente incentivado!".
void VerificarClienteIncentivado(Session &session, const ClienteDaNota &cliente, int cdemp);

// A stored invoice found by its number in a company, whatever emission type
// code it carries, with its lines in their order.
struct NotaGuardada
{
    int autocod = 0;
    CabecalhoDaNotaDeServico cab;
    std::vector<ItemDaNotaDeServico> itens;
    bool enviada = false;
    // "N": stored and never sent; a null mark is neither, and is not sent.
    bool naoEnviada = false;
    QString xml, idNota, nrProtocolo, nrRecibo, codigoVerificacao;
    int empcli = 0;
    int nrven = 0;
    int empven = 0;
};
std::optional<NotaGuardada> ProcurarNota(Session &session, int numero, int cdemp);

// The additional description of a line as its two stored texts hold it:
// characters 1 to 254 and 255 to 500, each cleaned.
struct DescricaoAdicional
{
    QString infoAdic, infoAdic2;
};
DescricaoAdicional PartesDaDescricao(const QString &texto);
// Writes a stored line's additional description; the line must exist.
void GravarDescricaoDoItem(Session &session, int cditem, int cdemp, int seq, int numnf, const QString &texto);

// The banks a service invoice's titles may go to, ordered by name: the
// active ones (ATIVO "S" or blank; a null ATIVO is not listed), each as its
// code with four digits, a blank and its name ("0033 SANTANDER").
QStringList BancosDaNota(Session &session);
// Whether a production order numbered `numof` (as typed, "0000/0000") exists.
bool OrdemDeFabricacaoExiste(Session &session, const QString &numof);
// The payment condition of an invoice typed without a sale: the lowest
// code whose name holds "A Vista" (any letter case); 0 when there is none.
int CondicaoAVista(Session &session);
// The company codes of the register, in order.
QList<int> CodigosDasEmpresas(Session &session);

// A service line added by its product code (the "+" of the line grid):
// the product's description (its first 60 characters, cleaned), sale unit,
// tax and service codes (service code "0" when it has none), cost, and
// price (the cost in cents for a transfer), one unit at the company's ISS
// rate, calculated. A product of no company is looked up under `cdemp`. No
// code: "Favor informar o item de serviço!"; no product: "Item de serviço
// não encontrado!" (both vx::Error).
ItemDaNotaDeServico ItemDeServicoDoProduto(Session &session, int cditem, int empitem, int cdemp, bool transf,
                                           const AliquotasDaNotaDeServico &aliquotas, bool retemIss);

// Every line posted again, as a change of customer does: each takes the
// company's ISS rate and is calculated anew.
void RepostarItens(std::vector<ItemDaNotaDeServico> &itens, const AliquotasDaNotaDeServico &aliquotas,
                   bool retemIss);

// The customer's incentive on the lines, which are posted again: "S" puts
// the tax code 051 on every line; "N" gives each line its product's tax code
// back; any other flag leaves the codes as they are.
void AplicarIncentivoAosItens(Session &session, std::vector<ItemDaNotaDeServico> &itens, const QString &incentiv,
                              const AliquotasDaNotaDeServico &aliquotas, bool retemIss);

// The delivery address of sale `pedido` of company `empven`, else the
// customer's own.
EnderecoDeEntrega LerEnderecoDeEntrega(Session &session, const QString &pedido, int empven,
                                       const ClienteDaNota &cliente);

// The notices the order and the customer fields show without stopping: the
// sale's note to the seller, the customer's SUFRAMA registration; empty
// when there is nothing to tell.
QString AvisoAoVendedor(const QString &msnVend);
QString AvisoDeSuframa(const QString &suframa);
// The SUFRAMA registration an invoice keeps: the customer's when its state
// is not the issuer's, else none.
QString SuframaDaNota(const ClienteDaNota &cliente, const QString &ufEmitente);

// The number of a stored invoice typed into the order field as "NF" and
// digits (any letter case); empty when the text is not such a search.
std::optional<int> NotaProcurada(const QString &campoDoPedido);

} // namespace vx::nfse
