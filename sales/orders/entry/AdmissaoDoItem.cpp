/*
 * Screens a looked-up item against the order, then turns the same lookup result into the order row
 * and the details panel. The refusal checks read the order through a reference, so the order must
 * outlive the object; the builders are static and depend on their arguments alone.
 * PainelDoItem::de needs the row that linha built, because it shows that row's minimum price,
 * balance and purchase value next to the item's own data.
 */
#include "sales/orders/entry/AdmissaoDoItem.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vx::sales::pedidos {

namespace {
const QString JaNaLista = u"Este item ja encontra-se na lista."_s;
}

QString AdmissaoDoItem::recusa(const ItemDaConsulta &q) const
{
    // A service moves no stock: it is sold without a balance.
    const bool semEstoque = q.negativoDoItem.trimmed() == u"S" || q.servicoDoItem.trimmed() == u"S";
    if (!semEstoque && !(q.qtdeSol > Decimal()) && !m_orcamento)
        return u"Não existe saldo em estoque!"_s;
    // An item that asks for a complement passes here even when its code is on the order, since two
    // complements make two different rows; recusaDoComplemento looks for the duplicate once the
    // text is known.
    if (!pedeComplemento(q) && !m_permiteDuplicar && m_pedido.contemItem(q.cditem))
        return JaNaLista;
    return {};
}

int AdmissaoDoItem::maximoDoComplemento(const QString &deitem)
{
    // The 59 leaves one letter for the blank between the two texts: a description of 50 letters
    // allows 9 more, and 50 + 1 + 9 is 60. A description of 59 or more leaves room for none.
    return std::max(0, 59 - int(deitem.trimmed().size()));
}

QString AdmissaoDoItem::complementoAceito(const QString &digitado, const QString &deitem)
{
    return digitado.toUpper().trimmed().left(maximoDoComplemento(deitem));
}

QString AdmissaoDoItem::recusaDoComplemento(const QString &deitem, const QString &complemento) const
{
    if (!m_permiteDuplicar && m_pedido.contemDescricao(deitem.trimmed() + u' ' + complemento))
        return JaNaLista;
    return {};
}

std::optional<Decimal> AdmissaoDoItem::pesoDoCodigo(const QString &qtde)
{
    if (qtde == u"0,00")
        return std::nullopt;
    // Text that can't be read as a number counts as zero and so gives no weight, the same as a
    // negative one.
    const Decimal peso = LerNumeroDigitado(qtde).value_or(Decimal());
    if (!(peso > Decimal()))
        return std::nullopt;
    return peso;
}

ItemDoPedido AdmissaoDoItem::linha(const ItemDaConsulta &q, const RegrasDaLinha &regras)
{
    ItemDoPedido l;
    l.cditem_iv = q.cditem;
    l.cdemp_iv = regras.empresaLogada;
    l.empitem = q.empitem > 0 ? q.empitem : 1;
    l.deitem_iv = q.deitem.trimmed().left(60);
    l.unditem_iv = q.unditem;
    // The search results show a dash where the manufacturer is not to be
    // seen, and a row taken from them carries that text.
    if (regras.verFabricante)
        l.marca_iv = q.marca.trimmed();
    else if (regras.daPesquisa)
        l.marca_iv = u" - "_s;
    // The names cross here: embitem_iv takes the item's percom, while its package quantity goes to
    // qtdemb.
    l.embitem_iv = q.percom;
    l.qtdemb = q.embitem;
    l.PComPrcMin = q.PComPrcMin;
    l.VendMultEmb = q.VendMultEmb.trimmed();
    l.AutVendAbxQteEmb = regras.abaixoDaEmbalagem ? u"S"_s : u"N"_s;
    l.qtdeSol_iv = Decimal::fromInt(1);
    l.Precomin = q.precomin;
    // The wholesale price is capped at the minimum price: 12 against a minimum of 10 becomes 10.
    l.precoatac = q.precoatac > q.precomin ? q.precomin : q.precoatac;
    // An item with no minimum price gets 0.01 as its floor. Otherwise the lower of offered and
    // minimum applies, so an offered price of 9 under a minimum of 10 lowers the floor to 9.
    l.precmin_iv = q.precomin.isZero() ? *Decimal::parse(u"0.01") : (q.preco_iv < q.precomin ? q.preco_iv : q.precomin);
    l.precven_iv = q.preco;
    l.oldpreco = q.preco;
    l.precopromo = q.Precopromo;
    // An offered price of 10 at a factor of 0.95 gives 9.5, and a promotional price of 9 then
    // replaces it. A promotional price of zero means no promotion and must not win the comparison.
    l.precpra_iv = (q.preco_iv * regras.fatorDaTabela).rounded(4);
    if (l.precopromo > Decimal() && l.precopromo < l.precpra_iv)
        l.precpra_iv = l.precopromo;
    // Negative when the offered price is below the list price: 8 offered against 10 gives -2.
    l.precopig = q.preco_iv - q.preco;
    l.oldprecopig = l.precopig;
    l.compra_iv = q.valcmp;
    l.custo_iv = q.custo;
    l.custo_l = q.custlq;
    l.IcmsNtf = q.notifica_p;
    l.QtdeAte_iv = q.pesobr;
    l.comgru_iv = q.perccomgru;
    l.comgru2_iv = q.comlinha;
    l.cdgru_iv = q.cdgru;
    l.codcst_iv = q.codcst;
    l.persubstrib = q.persubstrib;
    l.aliqicms = q.aliqicms;
    l.Status_iv = q.negativo;
    l.servico = q.servicoDoItem.trimmed() == u"S";
    l.saldogeral = l.saldolocal = q.qtdeSol;
    l.endest = q.endest;
    l.clasfis = q.clasfis;
    l.pagimp = q.pagimp.trimmed();
    l.itprodSN = q.ItProdSN.trimmed();
    l.FixaForm = q.FixaForm.trimmed();
    l.MatPrima = q.MatPrima.trimmed();
    l.CompSN = q.CompSN.trimmed();
    l.ICMS_L = q.icms_l;
    l.rest_icms = q.rest_icms;
    l.RecPrcForm = q.RecPrcForm;
    l.NaoBaixarMP = q.NaobaixarMp;
    l.GeraCtaPag = q.GeraCtaPag;
    l.pedcomplSN = q.pedcomplSN;
    l.liberadoComSenha = q.liberadoComSenha;
    if (regras.observacaoNaVenda)
        l.obsitem = q.obsitem.trimmed();
    l.defat = q.defat.trimmed();
    l.barcodeit = q.barcodeit;
    // Has to come after the prices above are settled, since the originals it keeps are those of
    // the row at this point.
    l.GuardarPrecosOriginais();
    return l;
}

namespace {

// A date of the register; the register's empty date (up to 01/01/1900) is none.
bool dataDoCadastro(const QDateTime &d) { return d.isValid() && d.date() > QDate(1900, 1, 1); }

QString ouTraco(const QString &texto) { return texto.trimmed().isEmpty() ? u" - "_s : texto.trimmed(); }

} // namespace

PainelDoItem PainelDoItem::de(const ItemDoPedido &linha, const ItemDaConsulta &q)
{
    PainelDoItem p;
    const QString formato = u"dd/MM/yyyy"_s;
    p.dataEntrada = dataDoCadastro(q.DataUltEnt) ? q.DataUltEnt.toString(formato) : u" - "_s;
    p.saldoEntrada = FormatarQuantidade(q.SaldoUltEnt);
    p.ultAltPreco = dataDoCadastro(q.datalt) ? q.datalt.toString(formato) : u" - "_s;
    // The dashes stay unless the last receipt is more than seven days before the expected arrival:
    // for an arrival on the 20th, a receipt on the 12th shows it and one on the 13th at the same
    // hour does not.
    p.prvChe = p.qtdChe = u" - "_s;
    // A product never received counts its last receipt as the earliest day.
    if (q.prvCheg.isValid() && (!q.DataUltEnt.isValid() || q.DataUltEnt < q.prvCheg.addDays(-7))) {
        p.prvChe = q.prvCheg.toString(formato);
        p.qtdChe = FormatarQuantidade(q.QtdePrvChe);
    }
    p.barras = ouTraco(q.barcodeit);
    p.clasfis = ouTraco(q.clasfis);
    p.codDoFab = ouTraco(q.cod_do_fab);
    p.defat = ouTraco(q.defat);
    p.peso = FormatarNumero(q.pesobr, 3);
    p.precomin = FormatarNumero(linha.precmin_iv);
    p.precoven = FormatarNumero(q.preco);
    p.saldo = FormatarNumero(linha.saldogeral);
    p.precopromo = FormatarNumero(q.Precopromo);
    p.custo = FormatarNumero(q.custo);
    p.atacado = FormatarNumero(q.precoatac);
    p.entrada = FormatarNumero(linha.compra_iv);
    p.obs = q.obsitem;
    if (q.datalt.isValid() && q.datalt.date() > QDate(1900, 1, 1))
        p.alteracao = u"Alteração de preço"_s;
    return p;
}

} // namespace vx::sales::pedidos
