/*
 * Checks the prices of an optical order and writes it. LerItensDoPedido reads the item data that
 * the minimum-price check and the tax figures both need, and MontarVendaOtica turns the order into
 * the parameter sets of the sale writer without touching the database. GravarPedidoOtico runs that
 * assembly, hands the result to GravarVendaCompleta and, on failure, may replay the same data step
 * by step to learn which step to name to the user. The Checar functions are separate guards that
 * GravarPedidoOtico does not call.
 */
#include "sales/optical/GravacaoOtica.h"

#include "sales/optical/ValoresDoBanco.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Exibicao.h"
#include "core/util/Numbers.h"
#include "core/util/VendrixHome.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QStringList>

#include <optional>

using namespace Qt::StringLiterals;

namespace vx::sales::otica {

namespace {

const Currency Cem = Currency::fromInt(100);


procedures::Parameters parametros(std::initializer_list<std::pair<const char *, QVariant>> valores)
{
    procedures::Parameters p;
    for (const auto &[nome, valor] : valores)
        p.set(QString::fromLatin1(nome), valor);
    return p;
}

QVariant codigoOuNulo(int codigo)
{
    return codigo ? QVariant(codigo) : QVariant();
}

} // namespace

ItensDoPedido LerItensDoPedido(Session &s, const QList<LinhaOtica> &linhas)
{
    ItensDoPedido out;
    // An empty IN list is a syntax error in standard SQL, so an order without lines returns before
    // the query.
    if (linhas.isEmpty())
        return out;
    QStringList marcas;
    QVariantList codigos;
    for (const LinhaOtica &l : linhas) {
        marcas << u"?"_s;
        codigos << l.cditem;
    }
    QSqlQuery q = s.exec(u"SELECT I.CDITEM, I.PRECOMIN, I.PRECO, I.VLRPROMO_LOC, I.VLRPROMO_PAR, I.VLRPROMO_RR, "
                         "I.CUSTO, I.VALCMP, I.NOTIFICA_P, I.PRODPROM, C.CODCST, C.ICMS_L, C.ICMS_F, F.CODCLA, F.REST_ICMS "
                         "FROM T_ITENS I LEFT JOIN T_CST C ON C.CODCST = I.CODCST "
                         "LEFT JOIN T_CLASFIS F ON F.CODCLA = I.CLASFIS WHERE I.CDITEM IN ("_s
                             + marcas.join(u", "_s) + u")"_s,
                         codigos);
    while (q.next()) {
        DadosDoItem d;
        d.precomin = DinheiroDoBanco(q.value(1));
        d.preco = DinheiroDoBanco(q.value(2));
        d.promoLocal = DinheiroDoBanco(q.value(3));
        d.promoPara = DinheiroDoBanco(q.value(4));
        d.promoRR = DinheiroDoBanco(q.value(5));
        d.custo = DinheiroDoBanco(q.value(6));
        d.valcmp = DinheiroDoBanco(q.value(7));
        d.notifica = DinheiroDoBanco(q.value(8));
        d.prodprom = q.value(9).toString();
        // A NULL key here means the LEFT JOIN found no tax record; cst then stays unset instead of
        // holding zero rates.
        if (!q.value(10).isNull())
            d.cst = BaseDosImpostos::Cst{DinheiroDoBanco(q.value(11)), DinheiroDoBanco(q.value(12))};
        if (!q.value(13).isNull())
            d.restIcms = DinheiroDoBanco(q.value(14));
        out.insert(q.value(0).toLongLong(), d);
    }
    return out;
}

QString ChecagemDoMinimo::label3() const
{
    return (totalDeLista - totalMinimo).toString(2, true);
}

QString ChecagemDoMinimo::label4() const
{
    Currency perc;
    // Avoids dividing by zero; the percentage then stays at its initial value. With 200 at list
    // and 180 charged, 1 - 0.9 gives 10%, shown after the difference of 20.
    if (!totalDeLista.isZero())
        perc = (Currency::fromInt(1) - totalCobrado / totalDeLista) * Cem;
    const QString p = SemZerosNoFim(perc.roundedHalfAwayFromZero(2).toString(2, true));
    return (totalDeLista - totalCobrado).toString(2, true) + u" = "_s + p + u"%"_s;
}

// Approval needs two things: the order's charged total reaches the minimum total, and no line is
// charged below its own precmin. A generous line can make up for another in the totals but not in
// the per-line test.
ChecagemDoMinimo analizamin(const QList<LinhaOtica> &linhas, const ItensDoPedido &itens, const QString &estadoDoCliente)
{
    ChecagemDoMinimo c;
    bool falhou = false;
    for (const LinhaOtica &l : linhas) {
        const DadosDoItem d = itens.value(l.cditem);
        c.totalDeLista += l.quantidade * d.preco;
        Currency piso = d.precomin;
        if (d.prodprom.trimmed() == u"S") {
            const QString uf = estadoDoCliente.trimmed().toUpper();
            // A promotional item's floor depends on the customer's state: PA and RR have their own
            // price, and another or blank state uses the local one.
            piso = uf == u"PA" ? d.promoPara : uf == u"RR" ? d.promoRR : d.promoLocal;
        }
        c.totalMinimo += l.quantidade * piso;
        // The line discount is a percentage: 100 with perdes 10 is charged at 90, which fails if
        // precmin is 95.
        const Currency cobrado = l.precpra * (Currency::fromInt(1) - l.perdes / Cem);
        c.totalCobrado += l.quantidade * cobrado;
        if (l.precmin > cobrado)
            falhou = true;
    }
    c.aprovado = c.totalMinimo <= c.totalCobrado && !falhou;
    return c;
}

Currency PrecoComPiso(Currency precpra, Currency precmin, Currency extraDesconto, bool liberado)
{
    if (liberado)
        return precpra;
    // The extra discount lowers the floor, not the price: a minimum of 100 with 5 extra gives 95,
    // so 90 is raised to 95 and 97 stays.
    const Currency piso = precmin * (Currency::fromInt(1) - extraDesconto / Cem);
    return precpra < piso ? piso : precpra;
}

Currency ComissaoDoPedido(const PedidoOticoParaGravar &p)
{
    if (p.totais.totpro <= Currency())
        return {};
    RegraDeComissao r;
    r.tipocomissao = p.tipocomissao;
    r.vdesc_v = p.totais.vdesc;
    r.totpro_V = p.totais.totpro;
    r.comven_g = p.totais.comvenG;
    r.comven_l = p.totais.comvenL;
    r.comven_i = p.totais.comvenI;
    r.comissaovendedor = p.comissaoVendedor;
    r.tpgnaogeracomis = p.tpgnaogeracomis;
    return ComissaoDaVenda(r);
}

// Works on a copy. Immediate and pick-up orders mark their lines S; ENTREGAR keeps an S already
// set on a line and turns anything else into N, so one order can mix both. Other delivery kinds
// leave the marks as they came. The store sheets pick their rows by ENTIMED_SN, so this choice
// decides where a line is printed.
QList<LinhaOtica> LinhasComEntrega(const QList<LinhaOtica> &linhas, const QString &entrega)
{
    QList<LinhaOtica> out = linhas;
    for (LinhaOtica &l : out) {
        if (entrega == u"IMEDIATA" || entrega == u"VEM BUSCAR")
            l.entimed = u"S"_s;
        else if (entrega == u"ENTREGAR" && l.entimed != u"S")
            l.entimed = u"N"_s;
    }
    return out;
}

VendaCompleta MontarVendaOtica(const PedidoOticoParaGravar &p)
{
    VendaCompleta v;
    v.idTerminal = p.idTerminal;
    const QDateTime diaDeTrabalho(p.dataDeTrabalho, QTime(0, 0));
    const TotaisOticos &t = p.totais;
    // A default seller replaces the chosen one in the header and in ID_VENDEDOR, while the rows
    // keep p.cdven.
    const int vendedor = p.vendedorPadrao ? p.vendedorPadrao : p.cdven;
    // The total is products less discount: 200 with a discount of 20 gives 180, whatever the
    // surcharge, which goes to VLR_ACRESC in the final update. The delivery kind is passed as its
    // first letter, E for ENTREGAR.
    v.cabecalho = parametros({
        {"cdemp_v", p.cdemp},
        {"cdcli_v", p.cdcli},
        {"empcli", p.empcli},
        {"cdfpg_v", p.cdfpg},
        // The optical order is never written restricted; its quote neither.
        {"restringe_v", u"N"_s},
        {"cdven_v", vendedor},
        {"nrpedcli_v", p.nrpedcli.left(10)},
        {"przent_v", p.przent},
        {"tpent", p.entrega.left(1)},
        {"cdmid", 0},
        {"totpro_V", t.totpro.toVariant()},
        {"obsven_v", p.obs.left(60)},
        {"pdesc_v", t.pdesc.toVariant()},
        {"vdesc_v", t.vdesc.toVariant()},
        // The surcharge stays out of the sale's total; it has a column of its own.
        {"totven_v", (t.totpro - t.vdesc).toVariant()},
        {"status_v", u"A"_s},
        {"codusu_v", p.usuario},
        {"pesovol_v", t.pesovol.toVariant()},
        {"comcli_v", p.comcli.toVariant()},
        {"comven_v", ComissaoDoPedido(p).toVariant()},
        {"cdtpg_v", p.cdtpg},
        {"UsuAutDesc", p.usuAutDesc},
        {"codtab", 0},
        {"hostname", p.hostname.left(20)},
        {"ip", p.ip},
    });
    const QList<LinhaOtica> linhas = LinhasComEntrega(p.linhas, p.entrega);
    for (const LinhaOtica &l : linhas) {
        const DadosDoItem d = p.itens.value(l.cditem);
        BaseDosImpostos b;
        b.cst = d.cst;
        b.restIcms = d.restIcms;
        b.estadoDoCliente = p.estadoDoCliente;
        b.estadoDaEmpresa = p.estadoDaEmpresa;
        b.custoper = p.custoper;
        b.tribFed = p.tribFed;
        b.pisCofins = p.pisCofins;
        b.custo = d.custo;
        b.notifica = d.notifica;
        const ImpostosDaLinha imp = CalcularImpostos(l.quantidade, l.precpra, t.pdesc, b);
        // A line without an item company falls back to company 1; the row and its stock movement
        // are given the same value.
        const int empitem = l.empitem ? int(l.empitem) : 1;
        ItemDaVendaCompleta item;
        item.item = parametros({
            {"cdemp_iv", l.cdemp},
            {"cditem_iv", l.cditem},
            {"deitem_iv", l.deitem.left(60)},
            {"marca_iv", l.marca.left(20)},
            {"locEst_iv", l.locEst.left(20)},
            {"cdgru_iv", l.cdgru},
            {"comgru_iv",
             ComissaoDoItem(p.tipocomissao, l.comgru, l.comlinha, l.percom, p.comissaoVendedor).toVariant()},
            {"precmin_iv", l.precmin.toVariant()},
            {"precven_iv", l.precven.toVariant()},
            {"precpra_iv", l.precpra.toVariant()},
            {"qtdeSol_iv", l.quantidade.toVariant()},
            // The writer takes the gross weight from here.
            {"QtdeAte_iv", l.pesobr.toVariant()},
            {"QtdeEnt_iv", l.valcmp.roundedHalfAwayFromZero(0).toVariant()},
            {"unditem_iv", l.unditem.left(3)},
            {"perdes_iv", t.pdesc.toVariant()},
            {"codcst_iv", l.codcst.left(3)},
            {"emisven_iv", diaDeTrabalho},
            {"Status_iv", u"A"_s},
            {"cdven_iv", p.cdven},
            {"entregar", p.entrega == u"ENTREGAR" ? u"S"_s : u"N"_s},
            {"entregue", u"N"_s},
            {"entimed_sn", l.entimed},
            {"obs", l.obs.left(200)},
            {"compra_iv", d.valcmp.toVariant()},
            {"custo_iv", d.custo.toVariant()},
            {"empitem", empitem},
            {"empven", p.cdemp},
            {"CustOp", imp.custOp.toVariant()},
            {"TribFed", imp.tribFed.toVariant()},
            {"PisCOfins", imp.pisCofins.toVariant()},
            {"icms", imp.icms.toVariant()},
            {"lr", imp.lr.toVariant()},
            {"custo_l", d.custo.toVariant()},
            {"IcmsNtf", d.notifica.toVariant()},
            {"CredIcms", imp.credIcms.toVariant()},
        });
        // The row keeps its package quantity and its margin over the list price.
        item.valoresDaLinha = {{u"EMBITEM_IV"_s, l.embalagem.toVariant()},
                               {u"PRECOPIG"_s, (l.precpra - d.preco).toVariant()}};
        // nrven_V is 0 because the number is created with the header, after this assembly. A quote
        // is passed here as N; an order passes on its own setting, although the header has N in
        // both cases.
        item.baixa = parametros({
            {"cdemp", l.cdemp},
            {"nrven_V", 0},
            {"empven", p.cdemp},
            {"cditem", l.cditem},
            {"empitem", empitem},
            {"qtde", l.quantidade.toVariant()},
            {"status_v", u"A"_s},
            {"restringe_v", p.orcamento ? u"N"_s : p.restringe},
            {"deitem_iv", l.deitem.left(60)},
        });
        v.itens << item;
    }
    if (p.nrreceita > 0) {
        // Only the order's customer's own prescription takes the order.
        v.atualizacoes << AtualizacaoDaVenda{u"T_RECEITAS"_s, {}, {{u"AUTOCOD"_s, p.nrreceita}, {u"CODCLI"_s, p.cdcli}},
                                             {u"NRVEN"_s}};
    }
    using procedures::sql::expr;
    // ORC marks a quote, which ReservasDoItem leaves out. The ID values are subqueries run by the
    // database with the update; MAX makes them return a single value, NULL when the code matches
    // no record.
    v.atualizacaoFinal = {
        {u"TPVEN_V"_s, p.orcamento ? u"ORC"_s : u"BOL"_s},
        {u"NRRECEITA"_s, codigoOuNulo(p.nrreceita)},
        {u"VLR_ENTRADA"_s, t.entrada.toVariant()},
        {u"VLR_ACRESC"_s, t.acresc.toVariant()},
        {u"ID_CLIENTE"_s, expr(u"(SELECT MAX(ID) FROM T_CLI WHERE CDCLI = ?)"_s, {p.cdcli})},
        {u"ID_FPGTO"_s, expr(u"(SELECT MAX(ID) FROM T_FPGTO WHERE CDFPG = ?)"_s, {p.cdfpg})},
        {u"ID_TPGTO"_s, expr(u"(SELECT MAX(ID) FROM T_TPGTO WHERE CDTPG = ?)"_s, {p.cdtpg})},
        {u"ID_VENDEDOR"_s, expr(u"(SELECT MAX(ID) FROM T_VENDE WHERE CDVEN = ?)"_s, {vendedor})},
        {u"ID_USUARIO"_s, expr(u"(SELECT MAX(ID) FROM T_USERS WHERE CDUSU = ?)"_s, {p.usuario})},
    };
    return v;
}

namespace {

// The order's steps tried one at a time after the whole order failed, each
// named to the seller as the optical screen names it.
std::optional<QString> passoQueFalha(Session &s, const VendaCompleta &vc, const Clock &clock)
{
    // The steps are static because passo keeps a pointer to them after being set.
    static const PassoDaGravacao Cabecalho{u"Erro ao Gravar Cabeçalho Venda!"_s, {}};
    // The entries are matched by position to the steps of PassosDoItem, so their order matters and
    // the empty ones hold a place.
    static const PassosDoItem DoItem{{u"Erro ao Gravar Itens da Venda!"_s, {}},
                                     {u"Erro ao Gravar Movimentação de Estoque da Venda!"_s, {}},
                                     {u"Erro ao Gravar Itens da Venda!"_s, {}},
                                     {},
                                     {},
                                     {},
                                     {}};
    static const PassoDaGravacao Final{{}, u"Erro no Update Final: "_s};
    const int empresa = vc.cabecalho.value(u"cdemp_v"_s).toInt();
    return PassoQueFalha(s, [&](PassoAtual &passo) {
        // passo is set before the work it describes, so when a call throws it already points at
        // the step to name.
        passo = &Cabecalho;
        const qint64 nrven = GravaCabecalhoDaVenda(s, vc.cabecalho, clock);
        // The prescription is linked with the header.
        for (const AtualizacaoDaVenda &a : vc.atualizacoes)
            AtualizarParaAVenda(s, a, nrven);
        for (const ItemDaVendaCompleta &item : vc.itens)
            GravarItemPorPassos(s, item, nrven, empresa, DoItem, passo, {}, clock);
        passo = &Final;
        GravarValoresFinaisDaVenda(s, vc, nrven, empresa);
    });
}

} // namespace

PedidoOticoGravado GravarPedidoOtico(Session &s, const PedidoOticoParaGravar &p, const Clock &clock)
{
    if (p.linhas.isEmpty())
        throw Error(u"Esta venda está Incorreta!"_s);
    const VendaCompleta vc = MontarVendaOtica(p);
    // Only an order that starts its own transaction can be tried step by
    // step after a failure (the whole-sale writer refuses to join one).
    const bool sozinho = s.transactionDepth() == 0;
    // Handlers are tried in order, so the one for QuedaNaGravacaoDaVenda stands before the general
    // Error: that exception must reach the caller unchanged and without a second attempt.
    try {
        const VendaGravada g = GravarVendaCompleta(s, vc, clock);
        return {g.nrven, g.jaGravada};
    } catch (const QuedaNaGravacaoDaVenda &) {
        // Says itself whether the order was written.
        throw;
    } catch (const Error &e) {
        // The replay runs after the first attempt failed and uses the same vc. If it names no
        // step, or the caller already had a transaction open, the original error is rethrown as it
        // was.
        const std::optional<QString> passo = sozinho ? passoQueFalha(s, vc, clock) : std::nullopt;
        if (passo)
            throw Error(*passo, e.detail());
        throw;
    }
}

// Tests run in the order seller, payment type, term, and the first blank field wins. The refusal
// carries the message and the name of the control concerned; a default one means nothing was
// refused.
RecusaDaConclusao ChecarCabecalho(const ConclusaoNaTela &t)
{
    if (t.vendedor.trimmed().isEmpty())
        return RecusaDaConclusao{u"Informe o Vendedor."_s, u"cbvende"_s};
    if (t.tipo.trimmed().isEmpty())
        return RecusaDaConclusao{u"Informe o tipo de pagamento"_s, u"dbtipo"_s};
    if (t.prazo.trimmed().isEmpty())
        return RecusaDaConclusao{u"Informe o Prazo de Pagamento"_s, u"dbprazo"_s};
    return {};
}

RecusaDaConclusao ChecarPedido(const ConclusaoNaTela &t)
{
    if (t.cliente.trimmed().isEmpty())
        return RecusaDaConclusao{u"\nInforme o Cliente!"_s, u"DBEdit180"_s};
    if (t.itens <= 0)
        return RecusaDaConclusao{u"\nEsta venda está Incorreta!"_s, u"dbgven"_s};
    if (t.exigeOC && t.receita.trimmed().isEmpty())
        return RecusaDaConclusao{u"\nÉ preciso informar a (Ordem de Compra) do cliente!"_s, u"DBEdit3"_s};
    return {};
}

QString PastaDeTrabalho(const QString &configurada)
{
    const QString c = configurada.trimmed();
    return c.isEmpty() ? VendrixHome::path() : c;
}

void RemoverArquivoDeTrabalho(const QString &pasta, int tela)
{
    // The screen number is padded to three digits, so 7 gives itens007.sys and 1234 gives
    // itens1234.sys. A file that does not exist is not an error, since the result of remove is
    // ignored.
    const QString nome = u"itens%1.sys"_s.arg(tela, 3, 10, QLatin1Char('0'));
    QFile::remove(QDir(pasta).filePath(nome));
}

} // namespace vx::sales::otica
