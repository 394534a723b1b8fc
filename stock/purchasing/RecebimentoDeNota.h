#pragma once

#include "core/util/Clock.h"
#include "stock/purchasing/NotaDeEntrada.h"

#include <QDateTime>

#include <optional>

namespace vx {
class Session;
}

namespace vx::stock {

// Who receives and where: the logged user and company, the company chosen
// in "Cadastro da Empresa:", the cities of the head office and the logged
// company, the terminal.
struct AmbienteDoRecebimento
{
    QString usuario;
    int empresaLogada = 1;
    int empresaCadastro = 1;
    int ibgematriz = 0;
    int ibgeemplog = 0;
    QString hostname;
    QString ip;
    const Clock *relogio = &SystemClock::instance();

    bool outraCidade() const { return ibgematriz != ibgeemplog; }
};

// The screen's check boxes that the conclusion reads.
struct OpcoesDaConclusao
{
    bool preRecebimento = false;
    bool matUsoConsumo = false;
    bool atualizarDataSaldo = true;
    bool compraECusto = false, venda = false, margemLucro = false, precoAtacado = false, margemAtacado = false;
    bool desconsiderarTitulos = false;
    // Taken over from another store's transfer invoice (T_NFS key).
    bool transferida = false;
    int transfAutocod = 0, transfEmpresa = 0;
    QString conta;    // "Conta"
    QString portador; // first four characters of "Banco / Portador:"
};

struct FalhaDaVerificacao
{
    QString mensagem;
    QString campo; // the header column whose field takes the focus
};

// The checks of "Concluir" in order, before the confirmation.
std::optional<FalhaDaVerificacao> VerificarConclusao(const CabecalhoDaNota &h, bool baseCalcInformada,
                                                     bool bcOutrasInformada);

// The supplier's tax profile the note leaves in T_FOR.
struct PerfilDoFornecedor
{
    Currency DescIcms, DescPisCof, sufram, PercNotif, PercSubtrib, PercIPI;
};
PerfilDoFornecedor PerfilDaNota(const CabecalhoDaNota &h);

// The ICMS bases of the note over its lines: lines whose CST is neither
// "060" nor "040" add to vBC, the others to vBCST when the company's state
// differs from the supplier's; each adds its quantity times its unit value
// less its own discount percentage.
struct BasesDaNota
{
    Currency vBC, vBCST;
};
BasesDaNota BasesDoIcms(const NotaDeEntrada &nota, const QString &ufEmpresa, const QString &ufFornecedor);
// What a line adds to the products value: quantity times unit value less
// its discount percentage.
Currency ValorDosProdutos(const LinhaDaNota &l);

// "Concluir": the note written in one transaction of its own (the supplier's
// profile, the transfer mark, the header, earlier payables stamped, the
// lines with their stock and the reversal of an earlier entry, the
// products' values, the price history and its pass-on to finished products,
// and the payables). On success the note holds its stored key and status;
// on failure nothing is written, the note keeps what it had (a new note
// stays new) and an Error with the message for the user is thrown.
void ConcluirNota(Session &session, NotaDeEntrada &nota, const OpcoesDaConclusao &opcoes,
                  const AmbienteDoRecebimento &ambiente);

// The supplier as the header exit reads it.
struct FornecedorDaNota
{
    int cdfor = 0;
    int cdemp = 0;
    QString defor, estfor, cnpj, ie;
    bool exigePedido = false;
    int codred = 0, portfor = 0;
    Currency multa;
    Currency icmsDoEstado;
};
std::optional<FornecedorDaNota> BuscarFornecedor(Session &session, int cdfor, int empresa);

// A stored note of this supplier and register company with the same
// number, model and series (any status).
struct NotaEncontrada
{
    int NrReq = 0;
    int cdemp = 0;
    QString StaReq;
};
std::optional<NotaEncontrada> NotaJaLancada(Session &session, const CabecalhoDaNota &h, int empresaDoFornecedor);
// A stored note of this supplier and register company with the header's
// number only (model and series are typed after it) and, when `pedcmp` is
// above 0, taken in for that purchase order; an entered one first.
std::optional<NotaEncontrada> NotaDoNumero(Session &session, const CabecalhoDaNota &h, int empresaDoFornecedor,
                                           int pedcmp = 0);

// The register data edited on a posted line (CST, NCM, CEST, the maker's
// code without leading zeros) written to its product at once, stamped.
void GravarCadastroDaLinha(Session &session, const LinhaDaNota &linha, const AmbienteDoRecebimento &ambiente);

// A product found for a line: by code and company, else by the supplier's
// code without leading zeros, else without the company. In another city
// than the head office the prices come from the city's row when there is
// one; otherwise from the register, and the line is marked.
std::optional<LinhaDaNota> BuscarProduto(Session &session, int cditem, const QString &cditemnf, int empresa,
                                         const AmbienteDoRecebimento &ambiente);
// A product found by bar code (seven characters or more) or code; in
// another city only products with a row of the city are found.
std::optional<LinhaDaNota> BuscarPorCodigoDeBarras(Session &session, const QString &codigo,
                                                   const AmbienteDoRecebimento &ambiente);
// A new line from a product found: the register's values and the note's
// rates for it.
void PreencherNovaLinha(const CabecalhoDaNota &h, LinhaDaNota &l, const LinhaDaNota &produto, bool daImportacao);

// The purchase order's pending lines for the note ("Pedido Compra" left).
struct PedidoCarregado
{
    NotaDeEntrada nota;
    QString aviso; // shown but the loading goes on
};
PedidoCarregado CarregarPedido(Session &session, int pedido, int empresa, const AmbienteDoRecebimento &ambiente);

// A stored note with its lines, as the screen shows it to be concluded.
// A note still pre-received comes with the instalments of its supplier's
// XML as its proposed payables.
NotaDeEntrada CarregarNota(Session &session, int nrreq, int cdemp);
// The instalments an imported XML left for note `nrreq`, as payables of
// title `numnf` ("1/3", "2/3", … in the document's order, its own number in
// the note), due and valued as the supplier wrote them.
QList<ParcelaDaNota> DuplicatasPropostas(Session &session, int nrreq, const QString &numnf);

// The "Entradas" page.
struct FiltroDasEntradas
{
    int fornecedor = 0;
    QDate de, ate;
    QString nf, conhecimento;
    QString st; // "", "NF" or "PR"
    enum class Ordem { Emissao, Cliente, Nota } ordem = Ordem::Emissao;
};
struct EntradaListada
{
    int empent = 0, pedcmp = 0, nrreq = 0, cdemp = 0, emprec = 0, CodFor = 0, empfor = 0;
    QString nrnfc, defor, confre, obscmp, ususta, stareq;
    QDateTime prvFat, dtche, dtreq;
    Currency totnf;
};
// Only notes of the companies the user may work in (every company for an
// administrator).
QList<EntradaListada> ListarEntradas(Session &session, const FiltroDasEntradas &filtro, const QString &usuario,
                                     bool administrador, int empresaLogada);
// Deletes a pre-received note with its lines, in one transaction; an
// entered note is refused.
void ExcluirPreRecebida(Session &session, int nrreq, int emprec, const Clock &relogio = SystemClock::instance());

// Another store's invoices to the logged company (its CNPJ as their
// customer's) that goods receipt may take over: numbered and open. One
// received already is listed too; its conclusion refuses it a second time.
struct FiltroDasNotasDeOutraLoja
{
    int cliente = 0;
    QDate de, ate;
    QString nf;
};
struct TransferenciaListada
{
    int autocod = 0, cdemp = 0, cdcli = 0, empcli = 0, nrven = 0;
    QString numnf, decli, st, serie, modelo, idnota, cdusu, obsnota;
    QDateTime emis, dtsai;
    Currency vlnf;
};
QList<TransferenciaListada> ListarTransferencias(Session &session, const QString &cnpjDaEmpresa,
                                                 const FiltroDasNotasDeOutraLoja &filtro);
// The invoice `autocod` of store `cdemp` as a new entry note of the logged
// company: the issuing store's supplier row (same CNPJ and state
// registration), the invoice's number, model, series, total and date, its
// lines at the invoice's prices, descriptions and tax situations with the
// products' values.
NotaDeEntrada CarregarTransferencia(Session &session, int autocod, int cdemp, const AmbienteDoRecebimento &ambiente);
// The receipt takes that invoice over: its supplier, number, model, series,
// totals without a discount, dates, companies, access key and lines. The
// rest of the receipt stays as typed or loaded (the purchase order, the CFOP,
// the notes, the freight, and the stored note a reopened one is), so that
// choosing a transfer loses none of it.
void AssumirTransferencia(NotaDeEntrada &nota, NotaDeEntrada transferencia);
// The lines of that invoice as its items window lists them, in their order:
// the product's fiscal class, unit, description and maker, the quantity,
// the line's cost and the ICMS rate of the product's tax situation.
struct ItemDaNotaDeOutraLoja
{
    int cditem = 0;
    QString ncm, und, deitem, mrcitem;
    Currency qtde, custo, icms;
};
QList<ItemDaNotaDeOutraLoja> ItensDaNotaDeOutraLoja(Session &session, int autocod, int cdemp);

// An existing payable of "VENCIMENTOS DO DIA" edited by its key.
void AtualizarTituloExistente(Session &session, int autocod, int cdemp, const QString &numnf, const QString &seqtit,
                              const QDate &dtche);

} // namespace vx::stock
