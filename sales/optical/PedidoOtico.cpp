/*
 * Holds the rows and totals of the order being typed, and applies the rules for adding, changing
 * and discounting them. Items arrive by code, from the search, several at once or split over
 * stores; these paths share linhaDoItem() for the common fields and then set their own prices.
 * Changes that affect the totals end in recalcular(), which rebuilds them from the rows and the
 * discount percentage and surcharge kept between calls. Refusals come back as message texts, empty
 * when there is none.
 */
#include "sales/optical/PedidoOtico.h"

#include "sales/counter/ColunasDeTexto.h"

#include "core/util/Numbers.h"

using namespace Qt::StringLiterals;

namespace vx::sales::otica {

namespace {

constexpr int LarguraDaDescricao = 60;
const Currency Cem = Currency::fromInt(100);

} // namespace

// Both factors are taken to the cent before the product: 1,5 × 10,004 gives 15,00.
Currency LinhaOtica::total() const
{
    return Arredonda(quantidade, 2) * Arredonda(precpra, 2);
}

QString MensagemDeSaldo(Currency saldo)
{
    return u"1-Este item não pode ser vendido abaixo do saldo de estoque!\nQuantidade Disponível: "_s
           + texto::quantidade(saldo, 2);
}

// The description has priority and the complement gets what is left of the 60 characters. A
// description of 50 leaves 60 − 1 − 50 = 9, the 1 being the space between them; one of 60 or more
// leaves nothing, and the last cut drops the excess.
QString PedidoOtico::DescricaoComComplemento(const QString &descricao, const QString &complemento)
{
    const QString base = descricao.trimmed();
    return (base + u" "_s + complemento.trimmed().left(qMax(0, EspacoDoComplemento(base)))).left(LarguraDaDescricao);
}

int PedidoOtico::EspacoDoComplemento(const QString &descricao)
{
    return LarguraDaDescricao - 1 - int(descricao.trimmed().size());
}

bool PedidoOtico::temCodigo(qint64 cditem) const
{
    for (const LinhaOtica &l : m_linhas)
        if (l.cditem == cditem)
            return true;
    return false;
}

bool PedidoOtico::temDescricao(const QString &descricao) const
{
    for (const LinhaOtica &l : m_linhas)
        if (l.deitem.trimmed() == descricao.trimmed())
            return true;
    return false;
}

// Three conditions must hold together: no local balance, an item flagged "N" for negative stock,
// and a user not allowed to see all balances.
bool PedidoOtico::semSaldo(const ItemDaPesquisa &item, const RegrasDaInclusao &r)
{
    return item.saldoLocal <= Currency() && item.negativo.trimmed() == u"N" && !r.verTodosOsSaldos;
}

// Fills what the ways of adding share, with a quantity of 1. It leaves precmin and precven unset,
// so each caller has to supply them by its own rule.
LinhaOtica PedidoOtico::linhaDoItem(const ItemDaPesquisa &item, const RegrasDaInclusao &r) const
{
    LinhaOtica l;
    l.cdemp = r.empresa;
    l.cditem = item.cditem;
    l.empitem = item.empitem;
    l.unditem = item.unditem;
    l.cdgru = item.cdgru;
    l.codcst = item.codcst;
    l.deitem = item.deitem.trimmed().left(LarguraDaDescricao);
    l.marca = r.verFabricante ? item.marca : QString();
    l.codDoFab = item.codDoFab.trimmed();
    l.embalagem = item.embalagem;
    l.percom = item.percom;
    l.quantidade = Currency::fromInt(1);
    l.comgru = item.perccomgru;
    l.comlinha = item.comlinha;
    l.status = item.negativo;
    l.precpra = item.precoDoCliente;
    l.precoatac = item.precoatac;
    l.pesobr = item.pesobr;
    l.saldoLocal = item.saldoLocal;
    l.saldoGeral = item.saldoGeral;
    l.endest = item.endest;
    if (r.complementos)
        l.obs = item.marca + u" "_s + item.codDoFab.trimmed() + u" "_s + item.obsitem;
    return l;
}

// The duplicate test comes before the stock test, so a repeated item without balance is reported
// as repeated. Typed by code, only the code counts; from the search, an item that takes a
// complement is compared by its full description alone, and other items by code or description.
QString PedidoOtico::recusaDaInclusao(const ItemDaPesquisa &item, const RegrasDaInclusao &r, bool daPesquisa,
                                      const QString &complemento) const
{
    if (!daPesquisa) {
        if (temCodigo(item.cditem))
            return u"Este item ja encontra-se na lista."_s;
    } else if (item.pedcomplSN.trimmed() == u"S") {
        // The same item again with another complement is another row.
        if (temDescricao(DescricaoComComplemento(item.deitem.trimmed(), complemento)))
            return u"Este item encontra-se na lista."_s;
    } else if (temCodigo(item.cditem) || temDescricao(item.deitem.trimmed())) {
        return u"Este item encontra-se na lista."_s;
    }
    if (semSaldo(item, r))
        return u"Este Item não pode ser vendido sem saldo no estoque!!!"_s;
    return {};
}

QString PedidoOtico::incluirPeloCodigo(const ItemDaPesquisa &item, const RegrasDaInclusao &r)
{
    if (const QString recusa = recusaDaInclusao(item, r, false); !recusa.isEmpty())
        return recusa;
    LinhaOtica l = linhaDoItem(item, r);
    const bool promocional = item.promocao.trimmed() == u"S";
    // A promotional item may not go below its promotional price, so that price becomes the
    // minimum. Otherwise an item with no minimum gets 0,01 (raw 100 at four decimals), never zero.
    l.precmin = promocional ? item.precoDoCliente : (item.precomin.isZero() ? Currency::fromRaw(100) : item.precomin);
    l.precven = Arredonda(item.precos.preco, 2);
    l.valcmp = item.valcmp;
    // Typed by its code the row carries no note; the requisition's rows do.
    l.obs.clear();
    m_linhas << l;
    recalcular();
    return {};
}

QString PedidoOtico::incluirDaPesquisa(const ItemDaPesquisa &item, const RegrasDaInclusao &r, const QString &complemento)
{
    if (const QString recusa = recusaDaInclusao(item, r, true, complemento); !recusa.isEmpty())
        return recusa;
    QString descricao = item.deitem.trimmed();
    // Must be built by the same function the refusal used, or the duplicate test would compare a
    // text different from the one stored.
    if (item.pedcomplSN.trimmed() == u"S")
        descricao = DescricaoComComplemento(descricao, complemento);
    LinhaOtica l = linhaDoItem(item, r);
    l.deitem = descricao.left(LarguraDaDescricao);
    l.marca = item.marca;
    const bool promocional = item.promocao.trimmed() == u"S";
    l.precmin = promocional ? item.precoDoCliente : item.precomin;
    // From the search the customer's price is taken to the cent, and kept so.
    l.precpra = Arredonda(item.precoDoCliente, 2);
    l.precven = l.precpra;
    l.locEst = item.locEst ? QString::number(item.locEst) : QString();
    l.prodProm = item.promocao;
    m_linhas << l;
    recalcular();
    return {};
}

// Codes already in the order are passed over without a message. Since temCodigo() also sees the
// rows just appended, a code repeated within `itens` enters once. The totals are rebuilt a single
// time, after the loop.
void PedidoOtico::incluirVarios(const QList<ItemDaPesquisa> &itens, const RegrasDaInclusao &r)
{
    for (const ItemDaPesquisa &item : itens) {
        if (temCodigo(item.cditem))
            continue;
        LinhaOtica l = linhaDoItem(item, r);
        l.valcmp = item.valcmp;
        l.precven = Arredonda(item.precos.preco, 2);
        // The item's own minimum price, as the search lists it, not the one
        // worked out from the customer's price.
        const bool promocional = item.promocao.trimmed() == u"S";
        l.precmin = promocional ? item.precoDoCliente
                                : (item.precomin.isZero() ? Currency::fromRaw(100) : item.precomin);
        // Rows taken several at a time carry no note, complements or not:
        // only a row chosen alone or split over the stores does.
        l.obs.clear();
        m_linhas << l;
    }
    recalcular();
}

// One item becomes a row per store, so its code is meant to repeat here and no duplicate test is
// made. With store 1 asked for 3 and store 2 for 0, a single row of 3 enters, carrying store 1's
// code and balance.
void PedidoOtico::incluirRequisicao(const ItemDaPesquisa &item, const QList<SolicitacaoDaLoja> &lojas,
                                    const RegrasDaInclusao &r, bool daPesquisa, const QString &complemento)
{
    // The complement typed for a found item goes to every store's row.
    const bool comComplemento = daPesquisa && item.pedcomplSN.trimmed() == u"S";
    for (const SolicitacaoDaLoja &loja : lojas) {
        // A store asked for nothing gives a row without quantity, which goes at once.
        if (loja.sol <= Currency())
            continue;
        LinhaOtica l = linhaDoItem(item, r);
        l.cdemp = loja.cdemp;
        l.quantidade = loja.sol;
        l.saldoLocal = loja.saldo;
        l.precmin = item.precomin;
        l.precven = Arredonda(item.precos.preco, 2);
        l.embalagem = Currency();
        l.precoatac = daPesquisa ? loja.precoatac : Currency();
        if (comComplemento)
            l.deitem = DescricaoComComplemento(item.deitem.trimmed(), complemento).left(LarguraDaDescricao);
        m_linhas << l;
    }
    recalcular();
}

QString PedidoOtico::definirQuantidade(int linha, Currency quantidade)
{
    if (linha < 0 || linha >= m_linhas.size())
        return {};
    LinhaOtica &l = m_linhas[linha];
    QString mensagem;
    // Only items flagged "N" are held to the local balance. With a balance of 0, asking for 2
    // lowers the quantity to 0, which removes the row below, and the message is still returned.
    if (l.status.trimmed() == u"N" && quantidade > l.saldoLocal) {
        quantidade = l.saldoLocal;
        mensagem = MensagemDeSaldo(l.saldoLocal);
    }
    l.quantidade = quantidade;
    // `l` refers into the list and is no longer valid after removeAt(), so it must not be used
    // past this point.
    if (l.quantidade <= Currency())
        m_linhas.removeAt(linha);
    recalcular();
    return mensagem;
}

void PedidoOtico::definirPreco(int linha, Currency preco)
{
    if (linha < 0 || linha >= m_linhas.size())
        return;
    m_linhas[linha].precpra = preco;
    recalcular();
}

// No recalculation is needed, as the totals do not read the packaging; the same goes for a row's
// discount and its delivery mark below.
void PedidoOtico::definirEmbalagem(int linha, Currency embalagem)
{
    if (linha >= 0 && linha < m_linhas.size())
        m_linhas[linha].embalagem = embalagem;
}

void PedidoOtico::definirPeso(int linha, Currency pesobr)
{
    if (linha < 0 || linha >= m_linhas.size())
        return;
    m_linhas[linha].pesobr = pesobr;
    recalcular();
}

void PedidoOtico::definirDescontoDaLinha(int linha, Currency perdes)
{
    if (linha >= 0 && linha < m_linhas.size())
        m_linhas[linha].perdes = perdes;
}

void PedidoOtico::definirEntrega(int linha, const QString &entimed)
{
    if (linha >= 0 && linha < m_linhas.size())
        m_linhas[linha].entimed = entimed;
}

void PedidoOtico::removerLinha(int linha)
{
    if (linha < 0 || linha >= m_linhas.size())
        return;
    m_linhas.removeAt(linha);
    recalcular();
}

// Relies on precven, which the inclusion stored: for a row chosen from the search it is the
// customer's price to the cent, for the others the list price.
void PedidoOtico::voltarAoPrecoNormal()
{
    for (LinhaOtica &l : m_linhas)
        l.precpra = l.precven;
    recalcular();
}

void PedidoOtico::substituirLinhas(const QList<LinhaOtica> &linhas)
{
    // The totals are those of the rows that came in, not of the rows replaced.
    m_linhas = linhas;
    recalcular();
}

// Unlike recalcular(), this also clears the discount percentage, the surcharge and the down
// payment, so nothing passes on to the next order.
void PedidoOtico::limpar()
{
    m_linhas.clear();
    m_totais = {};
}

// Resets only the sums derived from the rows; pdesc, acresc and entrada are inputs and survive.
// Two units at 50,00 with a 10 % discount and a surcharge of 5,00 give 100 − 10 + 5 = 95.
void PedidoOtico::recalcular()
{
    TotaisOticos &t = m_totais;
    t.totpro = t.vdesc = t.pesovol = t.comvenG = t.comvenL = t.comvenI = Currency();
    for (const LinhaOtica &l : m_linhas) {
        const Currency q = Arredonda(l.quantidade, 2);
        const Currency p = l.precpra;
        const Currency bruto = p * l.quantidade;
        t.totpro += q * p;
        t.pesovol += l.pesobr * l.quantidade;
        t.comvenG += bruto * l.comgru / Cem;
        t.comvenL += bruto * l.comlinha / Cem;
        t.comvenI += bruto * l.percom / Cem;
        t.vdesc += bruto * t.pdesc / Cem;
    }
    t.total = t.totpro - t.vdesc + t.acresc;
}

// Recalculates first because the percentage is worked out from an up-to-date totpro. The typed
// value is then put back in vdesc: 10,00 on 300,00 is 3,3333 %, which alone would return 9,9999.
void PedidoOtico::descontoPorValor(Currency valor, int linhaAtual)
{
    recalcular();
    TotaisOticos &t = m_totais;
    const Currency v = Arredonda(valor, 3);
    t.pdesc = t.totpro > Currency() && v > Currency() ? v * Cem / t.totpro : Currency();
    if (linhaAtual >= 0 && linhaAtual < m_linhas.size())
        m_linhas[linhaAtual].perdes = t.pdesc;
    t.vdesc = t.totpro > Currency() ? v : Currency();
    t.total = m_linhas.isEmpty() ? Currency() : t.totpro - t.vdesc + t.acresc;
}

// A negative percentage counts as zero. The totals already hold the new discount when a refusal is
// returned, so the caller decides what to do with it.
QString PedidoOtico::descontoPorPercentual(Currency percentual, Currency limite, bool administrador)
{
    TotaisOticos &t = m_totais;
    t.pdesc = percentual < Currency() ? Currency() : percentual;
    recalcular();
    // Multiplied before it is divided: the percentage over 100 kept to four
    // decimals would lose its third (7,125 % of 200,00 giving 14,26).
    t.vdesc = Arredonda(t.pdesc * t.totpro / Cem, 3);
    t.total = m_linhas.isEmpty() ? Currency() : t.totpro - t.vdesc + t.acresc;
    return recusaDoDesconto(limite, administrador);
}

QString PedidoOtico::recusaDoDesconto(Currency limite, bool administrador) const
{
    // A limit of zero or less means no limit, and reaching it exactly is allowed: with a limit of
    // 5, a discount of 5 passes and 5,01 is refused unless the user is an administrator.
    if (limite > Currency() && m_totais.pdesc > limite && !administrador)
        return u"Desconto não autorizado!"_s;
    return {};
}

QString PedidoOtico::recusaDoTotal() const
{
    // A discount equal to the products' total is accepted.
    if (m_totais.vdesc > m_totais.totpro)
        return u"O desconto não pode ser maior que o total dos produtos!"_s;
    return {};
}

void PedidoOtico::definirAcrescimo(Currency valor)
{
    m_totais.acresc = valor;
    recalcular();
}

void PedidoOtico::definirEntrada(Currency valor)
{
    // The down payment takes no part in the total, so nothing is recalculated.
    m_totais.entrada = valor;
}

} // namespace vx::sales::otica
