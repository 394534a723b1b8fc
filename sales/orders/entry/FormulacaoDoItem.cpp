/*
 * Builds the raw-material rows of a produced order item, checks them and hands them to the order.
 * Rows come from the standard formula, from the materials the order row already holds, or one at a
 * time from the item lookup through Tomar. Postar applies the price and balance rules by changing
 * a row in place; LinhasDasLojas calls it for its own rows, while Tomar and the formula readers
 * return rows not yet posted. Transferir then replaces the order row's materials and, when that
 * row follows the formula, its prices. Nothing is remembered between calls.
 */
#include "sales/orders/entry/FormulacaoDoItem.h"

#include "core/db/Session.h"
#include "sales/orders/entry/ConsultaDeItensDoPedido.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSqlQuery>
#include <QStringList>

namespace vx::sales::pedidos {

using namespace Qt::StringLiterals;

namespace {

bool marcado(const QString &t) { return t.trimmed().toUpper() == u"S"; }

} // namespace

// The factors are rounded before the product: 1.23456 at 2.00 becomes 1.2346 × 2 = 2.4692, and the
// total is 2.469.
Decimal LinhaDaFormula::total() const { return (qtde.rounded(4) * preco.rounded(4)).rounded(3); }

namespace {

// The standard formula's rows. The formulation dialog shows the register
// price as the promotion and the minimum price where the wholesale price is
// not above 0; an order row formulated without it takes the raw materials'
// running promotions on `promocoesDe` and their wholesale prices as they are.
QList<LinhaDaFormula> lerFormulaPadrao(Session &s, int cditem, const QString &deitem, int empresaLogada,
                                       const QDate &promocoesDe)
{
    // The description is trimmed on both sides of the comparison, so padding in the column does
    // not hide a formula.
    QSqlQuery q = s.exec(u"SELECT F.CDEMP, M.CDEMP, M.CDITEM, M.DEITEM, F.UNDMP, F.QTDEMP, M.PRECO, M.PRECOMIN, "
                         "M.CUSTO, M.PRECOATAC, M.MRCITEM FROM T_FORMULAS F JOIN T_ITENS M ON M.CDITEM = F.MATPRIMA "
                         "AND (COALESCE(F.EMPITEMMP, 0) <= 0 OR M.CDEMP = F.EMPITEMMP) WHERE F.CDITEM = ? AND TRIM(F.DEITEM_IV) = ? "
                         "ORDER BY F.AUTOCOD"_s,
                         {cditem, deitem.trimmed()});
    QList<LinhaDaFormula> out;
    while (q.next()) {
        LinhaDaFormula l;
        // The row is the logged company's, whichever company entered the formula.
        l.cdemp = empresaLogada;
        l.empitem = q.value(1).toInt();
        l.cditem = q.value(2).toInt();
        l.deitem = q.value(3).toString().trimmed();
        l.und = q.value(4).toString().trimmed();
        l.qtde = DecimalDoBanco(q.value(5));
        // The three prices start equal; the promotion is replaced below when a date is given.
        // Status and balance keep their defaults, so the balance cut in Postar does not touch
        // these rows.
        l.preco = l.precven = l.precopromo = DecimalDoBanco(q.value(6));
        l.precmin = DecimalDoBanco(q.value(7));
        l.custo = DecimalDoBanco(q.value(8));
        l.precoatac = DecimalDoBanco(q.value(9));
        // The date's validity selects the mode. With a date the promotion is looked up and the
        // wholesale price stays as read, even at 0; without one a wholesale price of 0 or less
        // takes the minimum.
        if (promocoesDe.isValid())
            l.precopromo = PrecoPromocionalVigente(s, l.cditem, l.empitem, promocoesDe);
        else if (l.precoatac <= Decimal())
            l.precoatac = l.precmin;
        l.marca = q.value(10).toString().trimmed();
        out << l;
    }
    return out;
}

} // namespace

QList<LinhaDaFormula> FormulacaoDoItem::FormulaPadrao(Session &s, int cditem, const QString &deitem, int empresaLogada)
{
    return lerFormulaPadrao(s, cditem, deitem, empresaLogada, QDate());
}

QList<LinhaDaFormula> FormulacaoDoItem::FormulaPadraoSemDialogo(Session &s, int cditem, const QString &deitem,
                                                                int empresaLogada, const QDate &hoje)
{
    // `hoje` must be a valid date: an invalid one would select the dialog's rules instead.
    return lerFormulaPadrao(s, cditem, deitem, empresaLogada, hoje);
}

QList<LinhaDaFormula> FormulacaoDoItem::FormulaDaLinha(Session &s, const PedidoEmDigitacao &pedido, int item)
{
    const QList<MateriaPrimaDaLinha> materias = pedido.materiasPrimasDoItem(item);
    QStringList marcas;
    QVariantList codigos;
    for (const MateriaPrimaDaLinha &m : materias) {
        marcas << u"?"_s;
        codigos << m.cditem;
    }
    // The register's figures of the raw materials, in one statement.
    QHash<int, LinhaDaFormula> cadastro;
    // With no raw materials the IN list would be empty, which is not valid SQL, so the query is
    // skipped.
    if (!codigos.isEmpty()) {
        QSqlQuery q = s.exec(u"SELECT CDITEM, CDEMP, UNDVEN, MRCITEM, PRECO, PRECOMIN, CUSTO, PRECOATAC FROM T_ITENS "
                             "WHERE CDITEM IN (%1) ORDER BY CDEMP DESC"_s.arg(marcas.join(u", "_s)),
                             codigos);
        while (q.next()) {
            // A code registered in several companies overwrites its own entry on each pass. As the
            // rows arrive by descending company, the lowest one stays: with companies 3 and 1, the
            // figures of 1 are kept.
            LinhaDaFormula &l = cadastro[q.value(0).toInt()];
            l.empitem = q.value(1).toInt();
            l.und = q.value(2).toString().trimmed();
            l.marca = q.value(3).toString().trimmed();
            l.precven = l.precopromo = DecimalDoBanco(q.value(4));
            l.precmin = DecimalDoBanco(q.value(5));
            l.custo = DecimalDoBanco(q.value(6));
            l.precoatac = DecimalDoBanco(q.value(7));
            if (l.precoatac <= Decimal())
                l.precoatac = l.precmin;
        }
    }
    QList<LinhaDaFormula> out;
    for (const MateriaPrimaDaLinha &m : materias) {
        // The order's own quantity and price win over the register's. A material absent from the
        // register gets a default row, whose company and list price are then filled from the
        // order.
        LinhaDaFormula l = cadastro.value(m.cditem);
        l.cdemp = m.cdemp;
        if (l.empitem <= 0)
            l.empitem = m.cdemp;
        l.cditem = m.cditem;
        l.deitem = m.deitem;
        l.qtde = m.qtde;
        l.preco = m.preco;
        if (l.precven <= Decimal())
            l.precven = m.preco;
        out << l;
    }
    return out;
}

std::variant<LinhaDaFormula, QString> FormulacaoDoItem::Tomar(const ItemDaConsulta &q,
                                                              const QList<LinhaDaFormula> &formula, int empresaLogada,
                                                              const DireitosDaFormulacao &d, Tomada tomada)
{
    static const QString NaoEncontrado =
        u"Produto não encontrado! Pode estar inativo ou indisponível para venda.\rVerifique o Cadastro!"_s;
    // The refusals run from the most basic to the most specific, and the first that applies gives
    // the message. An item that is not a raw material is reported as not found.
    if (!q.encontrado() || !marcado(q.MatPrima))
        return NaoEncontrado;
    if (q.negativo.trimmed().toUpper() == u"N" && q.qtdeSol <= Decimal())
        return u"Não existe saldo em estoque!"_s;
    // Only the code is compared, so the same material from another company is also refused.
    for (const LinhaDaFormula &l : formula)
        if (l.cditem == q.cditem)
            return u"Este item ja encontra-se na lista."_s;
    LinhaDaFormula l;
    l.cdemp = empresaLogada;
    l.empitem = q.empitem > 0 ? q.empitem : 1;
    l.cditem = q.cditem;
    l.deitem = (q.deitem.trimmed() + u' ').left(60);
    l.und = q.unditem.trimmed();
    l.marca = d.verFabricante ? q.marca.trimmed() : QString();
    l.status = q.negativo.trimmed().toUpper();
    l.saldo = q.qtdeSol;
    l.custo = q.custo;
    l.precoatac = q.precoatac;
    // `preco` is taken unrounded in each mode; the cents rounding further down applies to the list
    // and promotional prices. The quantity stays at the default of 1.
    l.preco = tomada == Tomada::DaPesquisaNoMinimo ? q.precomin : q.preco;
    if (tomada == Tomada::PeloCodigo) {
        l.precmin = q.precomin > Decimal() ? q.precomin : Decimal::fromDouble(0.01);
        l.precven = q.preco.rounded(2);
        l.precopromo = q.Precopromo.rounded(2);
    } else {
        l.precmin = q.precomin;
        l.precven = q.preco;
        l.precopromo = q.Precopromo;
    }
    return l;
}

QList<LinhaDaFormula> FormulacaoDoItem::LinhasDasLojas(const LinhaDaFormula &base, const ItemDaConsulta &q,
                                                       const QList<PedidoALoja> &lojas, bool daPesquisa,
                                                       const DireitosDaFormulacao &d, QStringList &avisos)
{
    QList<LinhaDaFormula> linhas;
    for (const PedidoALoja &loja : lojas) {
        if (!(loja.qtde > Decimal()))
            continue;
        // Each store gets its own copy of the base row. The minimum is set again from the lookup
        // because a base taken by code may carry the 0,01 floor.
        LinhaDaFormula l = base;
        l.cdemp = loja.cdemp;
        l.qtde = loja.qtde;
        l.precmin = q.precomin;
        if (daPesquisa)
            l.precoatac = loja.precoatac;
        // A row cut to its balance is still added; the message only tells the user about it.
        if (const QString aviso = Postar(l, d); !aviso.isEmpty())
            avisos << aviso;
        linhas << l;
    }
    return linhas;
}

QString FormulacaoDoItem::Postar(LinhaDaFormula &l, const DireitosDaFormulacao &d)
{
    // The rise to the list price comes first and the floor is tested on the result. An
    // administrator skips both price rules but not the balance cut below.
    if (d.soParaCima && !d.administrador && l.preco < l.precven)
        l.preco = l.precven;
    if (!d.abaixoDoMinimo && !d.administrador) {
        // With a minimum of 10 and a promotion of 8, a price of 7 rises to 8. With a promotion of
        // 0 or 12 the floor is 10.
        const Decimal piso =
            l.precopromo > Decimal() && l.precopromo < l.precmin ? l.precopromo : l.precmin;
        if (l.preco < piso)
            l.preco = piso;
    }
    // With status "N", a balance of 3 and a quantity of 5, the row keeps 3 and the message ends
    // with that balance.
    if (l.status == u"N" && l.qtde > l.saldo) {
        l.qtde = l.saldo;
        return Mensagens::AbaixoDoSaldo + FormatarQuantidade(l.saldo);
    }
    return {};
}

// Adds totals already rounded to three places, leaving cents to ValorTotal: two rows of 1.004 give
// 2.008, shown as 2.01, where rounding each to cents would give 2.00.
Decimal FormulacaoDoItem::TotalPro(const QList<LinhaDaFormula> &formula)
{
    Decimal t;
    for (const LinhaDaFormula &l : formula)
        t += l.total();
    return t;
}

void FormulacaoDoItem::Transferir(const QList<LinhaDaFormula> &formula, PedidoEmDigitacao &pedido, ItemDoPedido &linha,
                                  Atacado comoAtacado)
{
    if (formula.isEmpty())
        return;
    // The old materials must go before the new ones are appended, since both are linked by the
    // same `item` and would otherwise add up.
    pedido.removerMateriasPrimas(linha.item);
    Decimal minimo, preco, lista, promocao, custo, atacado;
    for (const LinhaDaFormula &l : formula) {
        MateriaPrimaDaLinha m;
        m.cdemp = l.cdemp;
        m.cditem = l.cditem;
        m.deitem = l.deitem.trimmed();
        m.qtde = l.qtde;
        m.preco = l.preco;
        m.item = linha.item;
        pedido.materiasPrimas() << m;
        // These sums use the unrounded quantity and price, unlike total(). Two units at 10 plus
        // half a unit at 4 make a price of 22 for one unit of the produced row.
        minimo += l.qtde * l.precmin;
        preco += l.qtde * l.preco;
        lista += l.qtde * l.precven;
        promocao += l.qtde * l.precopromo;
        custo += l.qtde * l.custo;
        atacado += l.qtde * l.precoatac;
    }
    // The row is marked as produced and its materials are stored even when its prices do not
    // follow the formula; the return below leaves those prices untouched.
    linha.itprodSN = u"S"_s;
    if (!marcado(linha.RecPrcForm))
        return;
    linha.precmin_iv = minimo;
    linha.precpra_iv = preco;
    linha.precven_iv = lista;
    linha.precopig = preco - lista;
    linha.precopromo = promocao;
    linha.custo_iv = custo;
    // With AteOMinimoDaLinha, a sum of 50 against a registered minimum of 45 gives 45; a minimum
    // of 0 or 60 leaves 50.
    linha.precoatac = comoAtacado == Atacado::AteOMinimoDaLinha && linha.Precomin > Decimal() && linha.Precomin < atacado
                          ? linha.Precomin
                          : atacado;
}

void RegistrarLogFormulacao(const QString &pasta, const QDateTime &agora, const LinhaDoLogDaFormulacao &l)
{
    const QString log = QDir(pasta).filePath(u"Log"_s);
    // mkpath also succeeds when the folder already exists, so only a real failure leaves here.
    // Append mode creates the day's file on its first line.
    if (!QDir().mkpath(log))
        return;
    QFile f(QDir(log).filePath(u"FormulacaoItem_"_s + agora.toString(u"yyyyMMdd"_s) + u".log"_s));
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return;
    const QString linha = agora.toString(u"dd/MM/yyyy HH:mm:ss"_s) + u"|origem="_s + l.origem + u"|etapa="_s + l.etapa
                          + u"|tela="_s + l.tela.trimmed() + u"|cditem="_s + QString::number(l.cditem) + u"|deitem="_s
                          + l.deitem.trimmed() + u"|ItProdSN="_s + l.ItProdSN.trimmed() + u"|FixaForm="_s
                          + l.FixaForm.trimmed() + u"|RecPrcForm="_s + (l.RecPrcForm ? u"S"_s : u"N"_s)
                          + u"|componentes="_s + QString::number(l.componentes);
    f.write((linha + u'\n').toUtf8());
}

} // namespace vx::sales::pedidos
