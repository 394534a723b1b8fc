/*
 * Settles how much of a row may be sold and at what price, from the balances, package size,
 * promotions and the user's rights. Functions that change a row edit the ItemDoPedido in place,
 * and where a limit can be lifted they ask ILiberacaoDoItem and act on its answer.
 * RegrasAntesDeGravar settles the price first, then whole packages, then the balance, so that the
 * balance is checked on the rounded quantity. Balances count the item's own unit, so a row with
 * another Fator is converted before it is compared with them.
 */
#include "sales/orders/entry/RegrasDePrecoDoPedido.h"
#include "core/util/Celulas.h"

using namespace Qt::StringLiterals;

namespace vx::sales::pedidos {

namespace {

const Decimal Zero;
const Decimal Cem = Decimal::fromInt(100);

Decimal inteiro(Decimal valor) { return valor.truncated(0); }

// The whole packages of a quantity, rounded up, with the note.
void paraEmbalagens(ItemDoPedido &item, Decimal quantidade)
{
    // The caller must have checked that qtdemb is above zero. With packages of 12, a quantity of
    // 30 gives 2.5, so 3 packages and 36 units; the note replaces whatever NumSerie held.
    const Decimal n = quantidade / item.qtdemb;
    Decimal pacotes = inteiro(n);
    if (!n.isWhole())
        pacotes = pacotes + Decimal::fromInt(1);
    item.qtdeSol_iv = item.qtdemb * pacotes;
    item.NumSerie = FormatarQuantidade(pacotes) + u" Embalagens"_s;
}

// The release in mode 3 of a quantity beyond a balance.
PedidoDeLiberacaoDoItem liberacaoDeSaldo(Decimal falta)
{
    PedidoDeLiberacaoDoItem p;
    p.modo = 3;
    p.titulo = u"Autorização de Venda "_s;
    p.grupo = u"Saldo Autorizado"_s;
    p.figura = FormatarNumero(falta);
    p.verSaldo = true;
    return p;
}

QString figura(Decimal valor, Decimal preco)
{
    // A zero price shows 0 % instead of dividing by zero; 15 on a price of 60 shows 25 %.
    const Decimal percentual = preco.isZero() ? Zero : valor / preco * Cem;
    return u"R$ "_s + FormatarNumero(valor) + u" => "_s + FormatarNumero(percentual) + u" %"_s;
}

} // namespace

bool RegraDeEmbalagemAplica(const ItemDoPedido &item)
{
    // The test on qtdemb also protects the division in paraEmbalagens.
    return !MarcaSimMaiuscula(item.AutVendAbxQteEmb) && MarcaSimMaiuscula(item.VendMultEmb) && item.qtdemb > Zero;
}

bool ArredondarParaEmbalagens(ItemDoPedido &item)
{
    if (!RegraDeEmbalagemAplica(item))
        return false;
    paraEmbalagens(item, item.qtdeSol_iv);
    return true;
}

ResultadoDoSaldo AplicarLimitesDeSaldo(ItemDoPedido &item, const CondicoesDeVenda &c, ILiberacaoDoItem &liberacao)
{
    ResultadoDoSaldo r;
    // A service holds no stock: no balance limits it.
    const bool semNegativo = item.Status_iv.trimmed() == u"N" && !item.servico;
    // This limit and the next exclude each other through c.pedsenger: without it the general
    // balance caps the quantity outright, with it the store's balance does unless a release is
    // given.
    if (item.qtdeSol_iv > item.saldogeral && semNegativo && !c.pedsenger && !c.orcamento) {
        // Without any balance the quantity is not kept: the row goes.
        item.qtdeSol_iv = item.saldogeral > Zero ? item.saldogeral : Zero;
        r.mensagem = Mensagens::AbaixoDoSaldo + FormatarQuantidade(item.saldogeral);
        if (item.qtdeSol_iv <= Zero) {
            r.removerLinha = true;
            return r;
        }
    }
    if (item.qtdeSol_iv > item.saldolocal && semNegativo && c.pedsenger && !c.orcamento) {
        // A negative store balance covers nothing, so the whole quantity is asked for: 10 against
        // 4 lacks 6, but 10 against -2 lacks 10.
        const Decimal falta = item.saldolocal >= Zero ? item.qtdeSol_iv - item.saldolocal : item.qtdeSol_iv;
        if (liberacao.liberar(liberacaoDeSaldo(falta))) {
            // A release lifts the store's limit, not the general one. For a row under the package
            // rule, a general balance smaller than one package leaves nothing: 20 left with
            // packages of 24 gives 0.
            if (item.qtdeSol_iv > item.saldogeral) {
                item.qtdeSol_iv = item.saldogeral;
                if (RegraDeEmbalagemAplica(item) && item.qtdeSol_iv < item.qtdemb)
                    item.qtdeSol_iv = Zero;
                r.mensagem = Mensagens::AbaixoDoSaldo + FormatarQuantidade(item.saldogeral);
            }
        } else {
            item.qtdeSol_iv = item.saldolocal > Zero ? item.saldolocal : Zero;
        }
    }
    return r;
}

ResultadoDoSaldo AplicarLimitesDeSaldoNaUnidade(ItemDoPedido &item, const CondicoesDeVenda &c,
                                                ILiberacaoDoItem &liberacao)
{
    const Decimal um = Decimal::fromInt(1);
    // In the item's own unit the quantity exit held it already.
    if (!(item.Fator > Zero) || item.Fator == um)
        return {};
    // The limits run on a copy whose balances are converted, and just the quantity is brought
    // back, so the row's own balances stay in the item's unit. A balance of 50 with Fator 12
    // becomes 4.16; cutting instead of rounding keeps 4.16 x 12 = 49.92 within the 50.
    ItemDoPedido naUnidade = item;
    naUnidade.saldogeral = (item.saldogeral / item.Fator).truncated(2);
    naUnidade.saldolocal = (item.saldolocal / item.Fator).truncated(2);
    const ResultadoDoSaldo r = AplicarLimitesDeSaldo(naUnidade, c, liberacao);
    item.qtdeSol_iv = naUnidade.qtdeSol_iv;
    return r;
}

void AplicarPisoNaSaidaDoPreco(ItemDoPedido &item, const CondicoesDeVenda &c)
{
    if (c.avaliarDescontoNoItem || c.abaixoDoMinimo || !(item.precpra_iv < item.precmin_iv))
        return;
    const Decimal promocao = item.precopromo;
    // For wholesale the floor is precoatac, or a promotion no higher than it, and it holds from
    // one package upwards; a smaller quantity keeps the typed price.
    if (c.atacado()) {
        if (item.qtdeSol_iv >= item.qtdemb && item.precpra_iv < item.precoatac)
            item.precpra_iv = promocao > Zero && promocao <= item.precoatac ? promocao : item.precoatac;
        return;
    }
    // A running promotion below the minimum lowers the floor. With a minimum of 80 and a promotion
    // of 70, a typed 75 stays and a typed 65 becomes 70.
    const Decimal piso = promocao > Zero && promocao < item.precmin_iv ? promocao : item.precmin_iv;
    if (item.precpra_iv <= piso && !c.clienteAtacado && !c.administrador)
        item.precpra_iv = piso;
}

void CalcularPendente(ItemDoPedido &item)
{
    // The store's balance is in the item's own unit, as the stock is written
    // off: a row in another unit asks for the units it takes.
    const Decimal fator = item.Fator > Zero ? item.Fator : Decimal::fromInt(1);
    // Three units with Fator 12 take 36; a store balance of 20 leaves 16 pending.
    const Decimal quantidade = item.qtdeSol_iv * fator;
    // Nothing of a service is asked of a store.
    item.qtdepend = !item.servico && quantidade > item.saldolocal ? quantidade - item.saldolocal : Zero;
}

namespace {

// Each price holds its first-loaded value 'de' times: it is made to hold it
// 'para' times, a change made to the price kept.
void trocarFatorDosPrecos(ItemDoPedido &item, Decimal de, Decimal para)
{
    // The difference from the original times 'de' is the change made to the price, and it is
    // carried over unscaled. An original of 10 changed to 11 becomes 1 + 120 = 121 with factor 12,
    // and going back gives 121 - 120 + 10 = 11.
    auto trocar = [de, para](Decimal atual, Decimal original) {
        return ((atual - original * de) + original * para).rounded(Constants::CasasDoPreco);
    };
    item.precpra_iv = trocar(item.precpra_iv, item.precpra_ivoriginal);
    item.precven_iv = trocar(item.precven_iv, item.precven_ivoriginal);
    item.precmin_iv = trocar(item.precmin_iv, item.precmin_ivOriginal);
    item.precoatac = trocar(item.precoatac, item.precoatacoriginal);
    item.custo_iv = trocar(item.custo_iv, item.custo_ivoriginal);
    if (item.precoatac > item.Precomin)
        item.precoatac = item.Precomin;
}

} // namespace

void AplicarFatorDeUnidade(ItemDoPedido &item, Decimal fator, const QString &unidade, const QString &unidadeDoItem,
                           const QString &fatorDigitado)
{
    // The prices must still be in the item's own unit, since the factor they hold is taken as 1.
    // On a row already converted, the earlier factor's part would be carried over as if it were a
    // typed change, so VoltarAUnidadeDoItem has to come first.
    trocarFatorDosPrecos(item, Decimal::fromInt(1), fator);
    item.unditem_iv = unidade;
    if (unidade != unidadeDoItem)
        item.NumSerie = (item.NumSerie + u' ' + unidade + u" COM "_s + fatorDigitado + u' ' + unidadeDoItem).trimmed();
    item.Fator = unidade == unidadeDoItem ? Decimal::fromInt(1) : fator;
}

void VoltarAUnidadeDoItem(ItemDoPedido &item, const QString &unidadeDoItem)
{
    const QString unidade = item.unditem_iv.trimmed();
    if (unidadeDoItem.isEmpty() || (unidade == unidadeDoItem && item.Fator == Decimal::fromInt(1)))
        return;
    // Read before Fator is reset below, because the prices can only be undone with the factor they
    // were converted by.
    const Decimal fator = item.Fator > Zero ? item.Fator : Decimal::fromInt(1);
    trocarFatorDosPrecos(item, fator, Decimal::fromInt(1));
    // The note the factor left ends the complement: the unit, " COM ", the
    // factor and the item's unit.
    const int nota = item.NumSerie.lastIndexOf(unidade + u" COM "_s);
    // The note is cut only while it still ends the complement: "azul CX COM 12 UN" goes back to
    // "azul", but if text was typed after the note the whole complement stays.
    if (unidade != unidadeDoItem && nota >= 0 && item.NumSerie.trimmed().endsWith(u' ' + unidadeDoItem))
        item.NumSerie = item.NumSerie.left(nota).trimmed();
    item.unditem_iv = unidadeDoItem;
    item.Fator = Decimal::fromInt(1);
}

Decimal AplicarRegraDePrecoDoItem(const PrecosDoProduto &produto, const CondicoesDeVenda &c, Decimal quantidade,
                                  Decimal preco)
{
    if (produto.precomin > preco) {
        if (c.administrador || c.abaixoDoMinimo)
            return preco;
        // Without a promotion this falls back to the price itself, which makes the next test fail.
        // A price of 75 under a minimum of 80 becomes 70 with a promotion of 70, and 80 with none,
        // unless the wholesale case applies.
        const Decimal promocao = produto.menorPromocao > Zero ? produto.menorPromocao : preco;
        if (promocao < preco)
            return promocao;
        if (c.empresaAtacadista && c.clienteAtacado && c.direitoAtacado && produto.qtembitem <= quantidade)
            return produto.precoatac > Zero && produto.precoatac > preco ? produto.precoatac : preco;
        return produto.precomin;
    }
    if (c.alterarPrecosPraCima && preco < produto.preco)
        return produto.preco;
    return preco;
}

Decimal PisoDoPrecoMinimo(const PrecosDoProduto &produto, const CondicoesDeVenda &c, Decimal quantidade)
{
    // The wholesale price counts only when it is set and lower, so the floor never rises above
    // precomin.
    const Decimal base =
        produto.precoatac > Zero && produto.precoatac < produto.precomin ? produto.precoatac : produto.precomin;
    const bool atacado =
        c.clienteAtacado && c.empresaAtacadista && produto.qtembitem <= quantidade && c.abaixoDoMinimo;
    return atacado ? base : produto.precomin;
}

bool VerificarPrecoMinimoComLiberacao(const PrecosDoProduto &produto, const ItemDoPedido &item,
                                      const CondicoesDeVenda &c, ILiberacaoDoItem &liberacao)
{
    if (c.representante || c.administrador)
        return true;
    const Decimal piso = PisoDoPrecoMinimo(produto, c, item.qtdeSol_iv);
    if (piso <= item.precpra_iv)
        return true;
    PedidoDeLiberacaoDoItem p;
    p.modo = 0;
    // The first figure is the discount the floor allows, the second the one being asked. With a
    // price of 100, a floor of 80 and 75 typed, they are 20 (20 %) and 25 (25 %).
    p.figura = figura(produto.preco - piso, produto.preco);
    const Decimal dado = produto.preco - item.precpra_iv;
    p.figura2 = figura(dado > Zero ? dado : Zero, produto.preco);
    return liberacao.liberar(p);
}

QString RegrasAntesDeGravar(ItemDoPedido &item, const PrecosDoProduto &produto, const CondicoesDeVenda &c,
                            ILiberacaoDoItem &liberacao)
{
    QString mensagem;
    if (item.precpra_iv > Zero && item.precpra_iv > item.precven_iv) {
        // precopig follows the current excess over precven_iv, while oldprecopig keeps the first
        // one recorded.
        item.precopig = item.precpra_iv - item.precven_iv;
        if (item.oldprecopig.isZero())
            item.oldprecopig = item.precopig;
    }
    if (!c.empresaAtacadista)
        item.precoatac = item.precmin_iv;
    // An administrator's row leaves here, so neither the price rules nor the package and balance
    // steps below touch it.
    if (c.administrador)
        return mensagem;

    if (c.avaliarDescontoNoItem) {
        if (VerificarPrecoMinimoComLiberacao(produto, item, c, liberacao)) {
            // A price accepted below the minimum records the minimum less the user's largest
            // discount: 80 with 10 % gives 72.
            item._PrcMinAut = item.precpra_iv < item.precmin_iv
                                  ? (item.precmin_iv * (Decimal::fromInt(1) - c.descmaxUsuario / Cem))
                                        .rounded(Constants::CasasDoPreco)
                                  : item.precpra_iv;
        } else {
            item.precpra_iv = PisoDoPrecoMinimo(produto, c, item.qtdeSol_iv);
            item._PrcMinAut = item.precmin_iv;
        }
        // This comes after the release, so a lower promotion replaces even a price just accepted.
        if (item.precopromo > Zero && item.precopromo < item.precpra_iv)
            item.precpra_iv = item.precopromo;
        if (item.precopromo > Zero && item.precpra_iv == item.precopromo && c.vendaNaPromocaoComSenha) {
            PedidoDeLiberacaoDoItem p;
            p.modo = 4;
            p.titulo = u"VENDA NA PROMOÇÃO SOMENTE COM AUTORIZAÇÃO"_s;
            // A refusal only sets the message; the promotional price stays and the steps below
            // still run.
            if (!liberacao.liberar(p))
                mensagem = Mensagens::PromocaoNaoAutorizada;
        }
    } else {
        item.precpra_iv = AplicarRegraDePrecoDoItem(produto, c, item.qtdeSol_iv, item.precpra_iv);
    }

    ArredondarParaEmbalagens(item);

    // The balance counts the item's own unit: a row sold in another unit is
    // held to it as the units it writes off, and given back in its unit.
    const Decimal fator = item.Fator > Zero ? item.Fator : Decimal::fromInt(1);
    const Decimal naUnidade = item.qtdeSol_iv;
    item.qtdeSol_iv = naUnidade * fator;
    const Decimal naUnidadeDoItem = item.qtdeSol_iv;
    if (!c.orcamento && !item.servico && item.qtdeSol_iv > item.saldogeral) {
        const bool autorizaAbaixo = item.AutVendAbxQteEmb.trimmed() == u"S";
        const bool porEmbalagem = item.VendMultEmb.trimmed() == u"S" && item.qtdemb > Zero;
        auto limitar = [&] {
            if (autorizaAbaixo)
                return;
            if (porEmbalagem)
                paraEmbalagens(item, item.saldogeral > Zero ? item.saldogeral : Zero);
            else
                item.qtdeSol_iv = item.saldogeral > Zero ? item.saldogeral : Zero;
        };
        if (item.Status_iv.trimmed() == u"N") {
            // An item that may never go negative keeps no more than its
            // balance: whole packages are counted down, not up.
            item.qtdeSol_iv = item.saldogeral > Zero ? item.saldogeral : Zero;
            if (item.qtdeSol_iv < item.qtdemb)
                item.qtdeSol_iv = Zero;
            if (!autorizaAbaixo) {
                // Whole packages within the balance: 30 left with packages of 12 gives 2 packages,
                // 24 units.
                if (porEmbalagem && !item.qtdeSol_iv.isZero()) {
                    const Decimal pacotes = (item.qtdeSol_iv / item.qtdemb).truncated(0);
                    item.qtdeSol_iv = item.qtdemb * pacotes;
                    item.NumSerie = FormatarQuantidade(pacotes) + u" Embalagens"_s;
                } else if (!porEmbalagem) {
                    // Restores the balance after the comparison with qtdemb, which may have zeroed
                    // a row not sold by package.
                    item.qtdeSol_iv = item.saldogeral > Zero ? item.saldogeral : Zero;
                }
            }
        } else if (c.pedsenger) {
            // Reached by items whose status is not "N"; without c.pedsenger they keep a quantity
            // beyond the balance.
            const Decimal falta = item.qtdeSol_iv >= Zero ? item.qtdeSol_iv - item.saldogeral : item.qtdeSol_iv;
            if (!liberacao.liberar(liberacaoDeSaldo(falta)))
                limitar();
        }
    }
    // An untouched quantity returns exactly as it was, since dividing and cutting would turn 2.125
    // into 2.12. One held to 50 with Fator 12 comes back as 4.16.
    if (item.qtdeSol_iv == naUnidadeDoItem)
        item.qtdeSol_iv = naUnidade;
    else if (fator != Decimal::fromInt(1))
        item.qtdeSol_iv = (item.qtdeSol_iv / fator).truncated(2);
    return mensagem;
}

} // namespace vx::sales::pedidos
