#pragma once

#include "core/entities/TT_EMP.h"
#include "core/entities/TT_ITSVEN.h"
#include "core/entities/TT_VENDAS.h"
#include "core/util/Clock.h"
#include "fiscal/nfe/emissao/CadastrosDaNota.h"
#include "fiscal/nfe/emissao/ItemDaNota.h"
#include "fiscal/nfe/emissao/PendenciasDaNota.h"

#include <functional>
#include <optional>
#include <vector>

namespace vx::nfe {

// What the item rules need to know of the screen around them.
struct EstadoDaTela
{
    // 0 normal editing; 1 a bulk pass of the screen's own (item rules and
    // totals after a post are skipped); 2 items handed in by the transfer
    // dialog (the row's own company is not used to find the item).
    int tagItens = 0;
    // 0 opened from the menu or the fiscal-document choice, 2 from the
    // counter's menu, 1 once the recording has shown the due dates.
    int tagTela = 0;
    bool carregandoANota = false;
    bool transf = false;
    bool abaterBC = false;          // "Abater da BC"
    bool pisCofins = false;         // "Pis/Cofins"
    bool notaConsultada = false;
    bool totalDigitado = false;     // the user typed "Total NF"
    QString edit1;                  // the order field ("NF" + number for a reopened invoice)
    int empresaDoPedido = 0;        // the number in "Empresa do Pedido:"
    bool itensDeEntradaDaTroca = false;
    QString parcelamento;           // the payment plan shown when the order was typed
    QString campoAlteradoManualmente; // "CFOP" or "CST"
    Currency vlfrete;               // freight added to the item ICMS bases
    Currency pdesc;                 // discount percentage of the loaded order
    Currency valipi;                // header IPI when its edit was entered
    QString reg;                    // order-item reference of the loaders
};

// What the customer box shows.
struct QuadroDoCliente
{
    QString stcli, stcgc, stie, stUF, stend, stcid, stbai;
};

enum class TributoDescontado { ICMS, PIS, COFINS };

// The rules of the invoice being prepared: items and their taxes, the
// invoice discounts and totals, the recipient's pass and the invoice built
// from an order. The screen holds one and turns its events into these calls;
// nothing here touches a widget.
class RegrasDaNota
{
public:
    explicit RegrasDaNota(CadastrosDaNota &cadastros) : pendencias(cadastros), m_cadastros(cadastros) {}

    CadastrosDaNota &cadastros() { return m_cadastros; }

    const Clock *relogio = &SystemClock::instance();

    // The invoice.
    CabecalhoDaNota cab;
    std::vector<ItemDaNota> itens;
    EstadoDaTela estado;
    TotaisIBSCBS totaisIBSCBS;

    // Current records.
    TT_EMP empresa;
    TT_CLI cliente;
    TT_ENDENT entrega;
    TT_CID cidadeDoCliente, cidadeDaEntrega;
    TT_CFOP cfop;
    TT_CST cst;
    TT_CLASFIS clasfis;
    TT_ITENS item;
    TT_BCO banco;
    TT_VENDAS venda;
    int vendedor = 0;
    Currency totalDoPedido;   // "lbtotalped"
    QString entradaDoBanco;   // the cbpor entry the customer's bank selects
    Currency icmsPartConfig;
    int consumidorConfig = 0;
    int eventosSuspensos = 0;

    // Recipient fields the customer pass and the order builder fill.
    QuadroDoCliente quadro;
    QString suframa, tipocli, incentivado = QStringLiteral("N"), portadorCliente = QStringLiteral("0"), cnpj;
    Currency aliqintcli;
    bool zonaFranca = false;
    int codcidcli = 0, ibgeCidEnt = 0;

    // Corrections of the product register and of stored rows, registered
    // by the posts of edited rows; the register's are written after every
    // post on the main connection (when one is given).
    PendenciasDaNota pendencias;
    Session *principal = nullptr;
    // Notices the rules give on their way (the SUFRAMA notice).
    std::function<void(const QString &)> avisar;

    // Item events: suspended while a load or a sub-dialog edits the rows.
    void SuspenderEventosDeItens() { ++eventosSuspensos; }
    bool EventosDeItensSuspensos() const { return eventosSuspensos > 0; }
    void RetomarEventosDeItens(bool recalcular);
    void IniciarAtualizacaoLeveItem() { SuspenderEventosDeItens(); }
    void FinalizarAtualizacaoLeveItem() { RetomarEventosDeItens(false); }
    void PersistirPendenciasDoItem();
    // A sub-dialog's change of one row: the row changed and posted with the
    // item events suspended (resumed also on failure), the stored invoice
    // row told, the pending changes written. Raises vx::Error; a failure
    // before the post leaves the row as it was.
    void AtualizarItemLeve(std::size_t linha, const std::function<void(ItemDaNota &)> &mudar);

    // Item arithmetic.
    static Currency CalcularTotalDoItem(const QString &cfop, Decimal preco, Currency qtde);
    static Currency BaseReduzida(Currency rest, Currency picms, Currency base);
    // A discount shared over rows of the given worths: each the discount ×
    // its worth / `base` cut to cents; what the cuts leave goes to the last
    // row worth something, what does not fit under its worth to the rows
    // before it, so the shares add up to the discount and none is above its
    // row's worth. A row worth nothing takes nothing.
    static std::vector<Currency> PartesDoDesconto(const std::vector<Currency> &valores, Currency desconto,
                                                  Currency base);
    // A value (freight, insurance) shared over rows of the given worths:
    // each the value × its worth / `base` cut to cents, the rest to the last
    // row worth something.
    static std::vector<Currency> PartesDoRateio(const std::vector<Currency> &valores, Currency total, Currency base);
    // The rows the NF-e sends (a cancelled row is not), with each one's
    // product and their sum: what its shares are taken over.
    struct ItensDoDocumento
    {
        std::vector<const ItemDaNota *> itens;
        std::vector<Currency> produtos;
        Currency base;
    };
    ItensDoDocumento ItensEnviados() const;
    // The row's share of the FOB freight that goes into its ICMS base, as
    // the NF-e shares it over the written rows: in proportion to each
    // row's product, cut to cents, the rest to the last row worth
    // something; a single row keeps the whole freight.
    Currency FreteDoItem(const ItemDaNota &it) const;
    // The discount shared into the item discounts: the commercial one, and
    // the three tax discounts with it when they are taken off the base
    // ("Abater da BC"), as the screen, the stored rows and the NF-e hold it.
    Currency DescontoRepartido() const;
    // The row's value less its share of that discount over the rows as
    // they are now (as the note stores and sends it); none without a
    // discount or for a row not on the note, and the header's rate applies.
    std::optional<Currency> LiquidoPelaParteDoDesconto(const ItemDaNota &it) const;
    void AtualizarFreteDasLinhas();
    void AtualizarBasesPelaParteDoDesconto();
    void AtualizarTotalDoItem(ItemDaNota &it) const;
    void DefinirBasesDoItem(ItemDaNota &it, Currency x) const;
    void DefinirBaseEICMSDoItem(ItemDaNota &it, Currency x) const;
    void CalcularICMSSTDoItem(ItemDaNota &it, Currency base) const;
    void CalcularCamposDoItem(ItemDaNota &it) const;
    void RecalcularItens(bool comTotais);
    bool ItensSemClassificacaoIBSCBS() const;

    // Code choices.
    TT_CST EscolherCSTDoItem(const QString &cstDoItem, const QString &ufDestino, const QString &cstForcada);
    QString CFOPDaCSTPeloDestino(const TT_CST &c) const;
    Currency AliquotaDaCSTPeloDestino(const TT_CST &c) const;
    // The ICMS rate of a row as it comes onto the invoice: the internal
    // rate for a customer of the company's state, the interstate one only
    // for a customer who calculates ICMS-ST, none in the Simples Nacional.
    Currency AliquotaDoItemNovo(const TT_CST &c) const;
    QString AjustarCFOPAoDestino(const QString &codigo) const;
    void AplicarCSTAlteradaNoItem(ItemDaNota &it);

    // A post of row `i` as the item data set runs it: the before-post rules
    // (`novo` for a row the user is inserting), the calculated columns, then
    // the after-post pass. False when the rules cancelled the post; `removida`
    // tells that the after-post pass deleted the row (quantity or price 0).
    bool GravarItem(std::size_t i, bool novo, bool *removida = nullptr);
    // A row handed in whole by a list (the product picker) posted as an
    // edited row is, for its base and taxes; the user corrected nothing of
    // the product on it, so its register and stored rows are left alone.
    bool GravarItemRecebido(std::size_t i);
    bool AntesDeGravarItem(ItemDaNota &it, bool novo);
    void CalcularCamposDaLinha(ItemDaNota &it);
    bool DepoisDeGravarItem(std::size_t i);
    void ExcluirItem(std::size_t i);

    // Invoice discounts and totals.
    void RatearDescontoNosItens();
    void CalcularTotaisDaNota();
    void CalcularCamposDoCabecalho();
    void SairDoValorDoDesconto(TributoDescontado t);
    void SairDoPercentualDoDesconto(TributoDescontado t);
    void EntrarNoIPI() { estado.valipi = cab.vlipi; }
    void SairDoIPI();
    // "Desconto geral nos itens": every unit price less `percentual`.
    void AplicarDescontoGeral(Currency percentual);
    // Fill-down of one item column, by its field name.
    void CopiarColunaParaTodos(const QString &campo, const QVariant &valor);
    // F5: the rate typed becomes every row's ICMS rate.
    void AplicarAliquotaATodos(Currency picms);

    // The recipient.
    enum class ResultadoDoCliente { Nada, Aplicado, CodigoInvalido, IncentivadoRecusado };
    struct SaidaDoCliente
    {
        ResultadoDoCliente resultado = ResultadoDoCliente::Nada;
        QString entradaDoBanco; // the cbpor entry to select, when the customer has a bank
    };
    // `precosDasLinhas`: the rows keep their unit prices through the
    // re-rating (a load that has just priced them, e.g. an exchange at its
    // order lines' cost), instead of taking those the customer sells at.
    SaidaDoCliente SairDoCliente(const QString &codigoDigitado, bool precosDasLinhas = false);
    void CarregarClienteDoPedido(const TT_CLI &c);
    // "Empresa não estar configurada para imprimir Nota Fiscal para cliente incentivado!"
    static QString MensagemIncentivadoRecusado();

    // The invoice from an order: header and items. The main connection
    // reads the order's rows and registers a missing 5108/6108.
    void GerarNotaDoPedido(Session &principal, const TT_VENDAS &pedido, const QString &usuario);
    // The header an order gives the invoice (customer, payment, freight,
    // series and model, the order's observation).
    void PrepararCabecalhoDoPedido(const TT_VENDAS &pedido, const QString &usuario);

    bool clienteDeOutroEstado() const;
    bool entregaNoEstadoDaEmpresa() const;
    bool simplesNacional() const;
    bool industria() const;
    bool calculaST() const; // the company is an industry or the customer has ICMS-ST computed

private:
    QString estemp() const { return empresa.ESTEMP().trimmed(); }
    QString estcli() const { return cliente.ESTCLI().trimmed(); }
    Currency percentualDaNota() const;
    // The row's ICMS base (over its share of the discount, with its freight
    // share) and its ICMS; `liquidoPelaTaxa` is the row's net by the
    // header's rate, for a row with no share.
    void CalcularBaseDaLinha(ItemDaNota &it, Currency liquidoPelaTaxa) const;
    void recalcularBaseDoItem(ItemDaNota &it, Currency g, bool inserindo);
    void somarBaseEICMS();
    // The header's fields that come from the customer: company, e-mail,
    // name, the species and the rates of the customer's state.
    void cabecalhoDoCliente();
    // PIS and COFINS of an interstate sale are given as discounts: 3 % and
    // 0,65 % of the net products, with the customer's SUFRAMA; none otherwise.
    void descontosDePisECofins();

    CadastrosDaNota &m_cadastros;
    bool m_itemRecebido = false;
};

// The CFOP with its first digit, the operation's reach, turned by the table
// given: `de1` becomes `para1`, `de2` becomes `para2` ("1", "5" within the
// state; "2", "6" between states).
QString TrocarPrimeiroDigito(const QString &cfop, QChar de1, QChar para1, QChar de2, QChar para2);

} // namespace vx::nfe
