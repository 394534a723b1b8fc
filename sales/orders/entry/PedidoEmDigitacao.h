#pragma once

#include "core/entities/TT_VEICULOS.h"
#include "core/util/Currency.h"
#include "fiscal/dfe/Decimal.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace vx::sales::pedidos {

using Decimal = dfe::Decimal;

// Unit prices keep six places; quantities, rates and factors keep what the
// exact decimal holds. Money totals are Currency, cut to cents by the rules.
namespace Constants {
constexpr int CasasDoPreco = 6;
}

// A number typed in the Brazilian form ("1.234,5", "12,50", "3"): thousand
// points removed, the comma read as the decimal separator. Anything else
// (letters, two commas, a blank inside) gives nothing.
std::optional<Decimal> LerNumeroDigitado(const QString &texto);
// "1.234,56": rounded half away from zero to `casas`, grouped by thousands.
QString FormatarNumero(Decimal valor, int casas = 2);
// ",0.##": at most two places, the trailing zeros dropped ("2", "2,5").
QString FormatarQuantidade(Decimal valor);
Decimal DeMoeda(Currency valor);
// A value read from a query: text and integers exactly, binary floating
// point (SQLite's REAL) by its shortest text; null gives zero.
Decimal DecimalDoBanco(const QVariant &valor);
// A moment as both engines store and compare it: "yyyy-MM-dd HH:mm:ss".
QVariant MomentoParaOBanco(const QDateTime &momento);
// The money value of an exact product or price, halves away from zero to
// the four places of Currency.
Currency ParaMoeda(Decimal valor);

// One row of the order (the item-row dataset of the screen). Prices are
// unit prices; `qtdeSol_iv` is the quantity ordered.
struct ItemDoPedido
{
    int item = 0;      // row number
    int registro = 0;  // row sequence of the screen
    int cdemp_iv = 0;  // stock company the row is sold from ("DEP")
    int cditem_iv = 0;
    int empitem = 0;   // company of the product
    int cdgru_iv = 0;
    qint64 seqDoOrcamento = 0; // the quote line the row was loaded from (its SEQ); 0 when typed
    QString deitem_iv, unditem_iv, marca_iv, codcst_iv, clasfis, defat, obsitem, endest, barcodeit;
    QString NumSerie;  // free complement; receives the package count and the unit note
    QString obs;
    QString obs2;      // the observation's second part (characters 201 to 400)
    QString Status_iv;           // "N": never beyond the balance
    QString VendMultEmb;         // "S": sold only in whole packages
    QString AutVendAbxQteEmb;    // "S": may be sold below a package
    bool PedAutSN = true;        // false: asked of a store that sells here only with an authorisation
    bool servico = false;        // a service: it holds no stock
    QString pedcomplSN, itprodSN, CompSN, FixaForm, MatPrima, RecPrcForm, NaoBaixarMP, GeraCtaPag, pagimp;
    QString liberadoComSenha;
    QString entimed_sn;

    Decimal qtdeSol_iv;   // quantity
    Decimal qtdemb;       // units per package
    Decimal QtdeAte_iv;   // unit weight
    Decimal qtdepend;     // what the store's balance cannot serve
    Decimal saldogeral, saldolocal;

    Decimal precpra_iv;   // price charged
    Decimal precven_iv;   // table price
    Decimal precmin_iv;   // minimum price of the row
    Decimal Precomin;     // registered minimum price
    Decimal precoatac;    // wholesale price, never above Precomin
    Decimal precopromo;   // promotional price, 0 when none
    Decimal oldpreco;
    Decimal precopig, oldprecopig; // increment over the table price and its first value
    Decimal custo_iv, compra_iv, custo_l;
    Decimal IcmsNtf;   // the product's invoice ICMS rate: the credit of its net cost
    Decimal perdes_iv;    // row discount, percent
    Decimal embitem_iv;   // the item's commission, percent
    Decimal PComPrcMin;   // commission at or below the minimum price, percent
    Decimal comgru_iv, comgru2_iv;
    Decimal ICMS_L, rest_icms, persubstrib;
    Decimal aliqicms;     // the group's ICMS rate
    Decimal Fator = Decimal::fromInt(1); // conversion factor of the unit typed
    Decimal _PrcMinAut;
    int nrlista = 0, emplista = 0; // the indication list the row was suggested by

    // The values as first loaded: the unit conversion and "Voltar ao preço
    // normal" start from them.
    Decimal precmin_ivOriginal, precpra_ivoriginal, precven_ivoriginal, precopromooriginal, custo_ivoriginal,
        precoatacoriginal;

    bool materiaPrima() const { return MatPrima.trimmed() == u"S"; }
    // Price × quantity cut to whole cents.
    Currency Total() const;
    // Keeps the loaded prices as the originals.
    void GuardarPrecosOriginais();
};

// A raw material of a composite row (the screen's raw-material table): per
// unit of the row, linked to it by the row's `item`.
struct MateriaPrimaDaLinha
{
    int cdemp = 0;    // the stock company it is taken from
    int cditem = 0;
    QString deitem;
    Decimal qtde;     // per unit of the composite row
    Decimal preco;    // unit price
    int item = 0;     // the row's `item`
};

// The order header (the header dataset of the screen).
struct CabecalhoDoPedido
{
    int cdcli_v = 0;
    int empcli = 0;
    int cdfpg_v = 0;
    int cdtpg_v = 0;
    int codtab = 0;
    int cdven_v = 0;
    QString nrpedcli_v;
    QString obsven_v;
    QString restringe_v;
    QString UsuAutDesc; // who released a price below the minimum
    Decimal txfin_v;

    Currency totpro_V;  // products total
    Decimal pdesc_v;    // discount, percent
    Currency vdesc_v;   // discount value, in whole cents
    Currency descicms_v, descipi_v, descpis_v, desccofins_v;
    Decimal pdescicms_v, pdescipi_v, pdescpis_v, pdesccofins_v;
    Currency _TotalGeral; // grand total
    Currency basesu, icmssu;

    Currency deducoes() const { return descicms_v + descipi_v + descpis_v + desccofins_v; }
};

// The order being typed on one order screen: its header and its rows in
// the order typed. It knows nothing of the screen or of the database; the
// recording takes it as it stands.
class PedidoEmDigitacao
{
public:
    CabecalhoDoPedido &cabecalho() { return m_cabecalho; }
    const CabecalhoDoPedido &cabecalho() const { return m_cabecalho; }

    const QList<ItemDoPedido> &itens() const { return m_itens; }
    int quantidade() const { return int(m_itens.size()); }
    bool vazio() const { return m_itens.isEmpty(); }
    ItemDoPedido &item(int indice) { return m_itens[indice]; }
    const ItemDoPedido &item(int indice) const { return m_itens.at(indice); }

    // A new row at the end: `registro` 1 for an empty order, else the
    // counter plus 1; `item` the number of rows after the append.
    ItemDoPedido &novoItem();
    // The row and its raw materials go; the rows after it are numbered
    // down, their raw materials with them, so `item` stays the row number.
    void remover(int indice);

    // The raw materials of the composite rows.
    QList<MateriaPrimaDaLinha> &materiasPrimas() { return m_materiasPrimas; }
    const QList<MateriaPrimaDaLinha> &materiasPrimas() const { return m_materiasPrimas; }
    QList<MateriaPrimaDaLinha> materiasPrimasDoItem(int item) const;
    void removerMateriasPrimas(int item);
    // The row with that sequence, or -1.
    int indiceDoRegistro(int registro) const;
    // A row of that product code is on the order already.
    bool contemItem(int cditem) const;
    bool contemDescricao(const QString &descricao) const;
    // The purchase order or vehicle the order refers to (the one recorded
    // with it when it has a model), and the order's reference list, which
    // a quote keeps whole; one row per plate.
    TT_VEICULOS &veiculo() { return m_veiculo; }
    const TT_VEICULOS &veiculo() const { return m_veiculo; }
    QList<TT_VEICULOS> &referencias() { return m_referencias; }
    const QList<TT_VEICULOS> &referencias() const { return m_referencias; }
    // A new order: no rows, a fresh header, no references, the counter at 0.
    void limpar();

private:
    CabecalhoDoPedido m_cabecalho;
    QList<ItemDoPedido> m_itens;
    QList<MateriaPrimaDaLinha> m_materiasPrimas;
    TT_VEICULOS m_veiculo;
    QList<TT_VEICULOS> m_referencias;
    int m_registro = 0;
};

} // namespace vx::sales::pedidos
