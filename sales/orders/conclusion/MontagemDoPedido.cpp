/*
 * Converts the order on the screen to and from the structures that are checked, recorded, kept in
 * work files or loaded from quotes and earlier orders. EntradaDaChecagemDoPedido prepares the
 * check, whose result MontarPedidoParaGravar takes in to build the record; CarregarVendedor and
 * AplicarRepresentacao then complete that record, and OrcamentoDoPedido can turn it into a quote.
 * LinhasDeTrabalho and RestaurarNoPedido write and read the rows through the same field tables. A
 * row's `item` number ties its raw materials to it throughout, so each loader renumbers both
 * together. The SQL written here only reads.
 */
#include "sales/orders/conclusion/MontagemDoPedido.h"

#include "core/util/Celulas.h"
#include "registers/customers/TFPgto.h"

#include "core/db/Session.h"
#include "sales/orders/entry/ConsultaDeItensDoPedido.h"
#include "sales/orders/entry/TotaisDoPedido.h"
#include "core/util/Error.h"

#include <QHash>
#include <QSqlQuery>

namespace vx::sales::pedidos {

namespace {

using namespace Qt::StringLiterals;

// Null and blank cells count as not marked; " s " counts as marked.
bool marcado(const QVariant &x)
{
    return x.toString().trimmed().toUpper() == u"S";
}

Currency moeda(Decimal d)
{
    return ParaMoeda(d);
}

// "?, ?, ?" for `n` values: the text depends only on how many there are.
QString marcadores(qsizetype n)
{
    QStringList m;
    for (qsizetype k = 0; k < n; ++k)
        m << u"?"_s;
    return m.join(u", "_s);
}

// Two rows of the same product give one code, so the IN list has one marker per product and the
// count of markers matches the values bound.
QVariantList codigosDosItens(const PedidoEmDigitacao &pedido)
{
    QVariantList codigos;
    for (const ItemDoPedido &i : pedido.itens())
        if (!codigos.contains(i.cditem_iv))
            codigos << i.cditem_iv;
    return codigos;
}

// The product register's figures of the rows.
struct ProdutoDaLinha
{
    // produtosDasLinhas fills these by position from columns 1 to 4 of its SELECT, so the order
    // here and the order there must change together.
    Currency PRECO, PERCOM, CUSTO, PRECOMIN;
};

// The group's commissions, none for a group of no row.
void comissoesDoGrupo(Session &s, CachesDaTela &caches, int cdgru, Currency &perccomgru, Currency &comlinha)
{
    const TT_GRITENS *g = caches.ObterGrupoEmCache(s, cdgru);
    perccomgru = g ? g->PERCCOMGRU() : Currency();
    comlinha = g ? g->COMLINHA() : Currency();
}

QHash<int, ProdutoDaLinha> produtosDasLinhas(Session &s, const PedidoEmDigitacao &pedido)
{
    QHash<int, ProdutoDaLinha> r;
    const QVariantList codigos = codigosDosItens(pedido);
    // With no rows the IN list would be empty, which standard SQL does not accept.
    if (codigos.isEmpty())
        return r;
    QSqlQuery q = s.exec(u"SELECT I.CDITEM, I.PRECO, I.PERCOM, I.CUSTO, I.PRECOMIN FROM T_ITENS I "
                         "WHERE I.CDITEM IN (%1)"_s.arg(marcadores(codigos.size())),
                         codigos);
    // A product that is gone from the register gets no entry; the callers use value(), which then
    // gives a default ProdutoDaLinha.
    while (q.next())
        r.insert(q.value(0).toInt(), {ValorDaCelula(q.value(1)), ValorDaCelula(q.value(2)), ValorDaCelula(q.value(3)),
                                      ValorDaCelula(q.value(4))});
    return r;
}

// A raw material of a composite row with its stock.
struct MateriaDaFormula
{
    int item = 0;                     // the row's `item`
    MateriaPrimaDoPedido mp;
    // The product's NEGATIVO mark, handed to the check beside the balance.
    bool negativo = false;
    // The sum of the product's balances over the stock rows whose EMPITEM is the product's own
    // company, whatever store they are in.
    Currency saldoGeral;
};

// Texts are trimmed and the years, typed as text, become numbers. A blank or non-numeric year
// becomes 0, which referenciaDoOrcamento turns back into an empty text.
VeiculoDoPedido veiculoParaGravar(const TT_VEICULOS &v)
{
    VeiculoDoPedido g;
    g.CDVEIC = v.CDVEIC();
    g.placa = v.PLACA().trimmed();
    g.modelo = v.MODELO().trimmed();
    g.marcaveic = v.MARCAVEIC().trimmed();
    g.idchassi = v.IDCHASSI().trimmed();
    g.cidorig = v.CIDORIG().trimmed();
    g.uforig = v.UFORIG().trimmed();
    g.ciddest = v.CIDDEST().trimmed();
    g.ufdest = v.UFDEST().trimmed();
    g.autrepet = v.AUTREPET().trimmed();
    g.anofab = v.ANOFAB().trimmed().toInt();
    g.anomod = v.ANOMOD().trimmed().toInt();
    g.DataNasc = v.DATANASC().date();
    return g;
}

// The way back from veiculoParaGravar, for the list of references. CDVEIC and DataNasc are not
// carried over. A year of 0 shows as blank rather than "0".
TT_VEICULOS referenciaDoOrcamento(const VeiculoDoPedido &g)
{
    TT_VEICULOS v;
    v.SetPLACA(g.placa.trimmed());
    v.SetMODELO(g.modelo.trimmed());
    v.SetMARCAVEIC(g.marcaveic.trimmed());
    v.SetIDCHASSI(g.idchassi.trimmed());
    v.SetCIDORIG(g.cidorig.trimmed());
    v.SetUFORIG(g.uforig.trimmed());
    v.SetCIDDEST(g.ciddest.trimmed());
    v.SetUFDEST(g.ufdest.trimmed());
    v.SetAUTREPET(g.autrepet);
    v.SetANOFAB(g.anofab > 0 ? QString::number(g.anofab) : QString());
    v.SetANOMOD(g.anomod > 0 ? QString::number(g.anomod) : QString());
    return v;
}

bool composto(const ItemDoPedido &i)
{
    return i.itprodSN.trimmed().toUpper() == u"S";
}

bool formulaFixa(const ItemDoPedido &i)
{
    return i.FixaForm.trimmed().toUpper() == u"S";
}

// The raw materials of the composite rows: a fixed formula from the
// register (its code and description), any other from the row's own raw
// materials; each with its product row, group, CST and stock, read for all
// of them in one statement.
QList<MateriaDaFormula> materiasDasLinhas(Session &s, const PedidoEmDigitacao &pedido, CachesDaTela &caches)
{
    QList<MateriaDaFormula> r;
    // Products with a fixed formula, each once, so that the register is asked a single time even
    // when several rows sell the same one.
    QVariantList fixos;
    for (const ItemDoPedido &i : pedido.itens())
        if (composto(i) && formulaFixa(i) && !fixos.contains(i.cditem_iv))
            fixos << i.cditem_iv;
    struct Linha
    {
        int produto;
        QString descricao;
        int matprima, cdemp;
        Currency qtde;
    };
    QList<Linha> doCadastro;
    if (!fixos.isEmpty()) {
        QSqlQuery q = s.exec(u"SELECT CDITEM, DEITEM_IV, MATPRIMA, CDEMP, QTDEMP FROM T_FORMULAS WHERE CDITEM IN (%1) "
                             "ORDER BY CDITEM, AUTOCOD"_s.arg(marcadores(fixos.size())),
                             fixos);
        while (q.next())
            doCadastro << Linha{q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toInt(),
                                q.value(3).toInt(), ValorDaCelula(q.value(4))};
    }
    for (const ItemDoPedido &i : pedido.itens()) {
        if (!composto(i))
            continue;
        if (formulaFixa(i)) {
            // The product's code alone does not pick the formula: the description must match the
            // row's too, both trimmed. Two rows of the same product and description each get their
            // own copy, marked with their own `item`.
            for (const Linha &l : doCadastro)
                if (l.produto == i.cditem_iv && l.descricao == i.deitem_iv.trimmed()) {
                    // PRECO is left at zero here, which lets the register's price stand when the
                    // figures are merged below.
                    MateriaDaFormula m;
                    m.item = i.item;
                    m.mp.MATPRIMA = l.matprima;
                    m.mp.CDEMP = l.cdemp;
                    m.mp.QTDEMP = l.qtde;
                    r << m;
                }
            continue;
        }
        // A formulated row's raw materials are recorded and written off in
        // the row's own stock company, whichever company formulated them.
        for (const MateriaPrimaDaLinha &l : pedido.materiasPrimasDoItem(i.item)) {
            MateriaDaFormula m;
            m.item = i.item;
            m.mp.MATPRIMA = l.cditem;
            m.mp.CDEMP = i.cdemp_iv;
            m.mp.QTDEMP = moeda(l.qtde);
            m.mp.PRECO = moeda(l.preco);
            r << m;
        }
    }
    // The products of all raw materials, each once, for the single statement below.
    QVariantList codigos;
    for (const MateriaDaFormula &m : r)
        if (!codigos.contains(m.mp.MATPRIMA))
            codigos << m.mp.MATPRIMA;
    if (codigos.isEmpty())
        return r;
    // What the register says of a product, apart from the rows: several raw materials can share
    // one entry, each keeping its own quantity and company.
    struct Figuras
    {
        MateriaPrimaDoPedido mp;
        bool negativo = false;
        Currency saldo;
    };
    QHash<int, Figuras> figuras;
    // The cells are read by position below, so a column put in the middle shifts the indexes after
    // it. The COALESCE makes a product without stock rows come out with a balance of 0 instead of
    // null.
    QSqlQuery q = s.exec(
        u"SELECT M.CDITEM, M.DEITEM, M.UNDVEN, M.MRCITEM, M.CODCST, M.CDGRUIT, M.CDEMP, M.PRECOMIN, M.PRECO, M.PESOBR, "
        "M.VALCMP, M.CUSTO, M.RESTICMS, M.NEGATIVO, "
        "(SELECT COALESCE(SUM(S.SALDO), 0) FROM T_SALDOIT S WHERE S.CDITEM = M.CDITEM AND S.EMPITEM = M.CDEMP) "
        "FROM T_ITENS M WHERE M.CDITEM IN (%1)"_s.arg(marcadores(codigos.size())),
        codigos);
    while (q.next()) {
        Figuras f;
        f.mp.DEITEM = q.value(1).toString();
        f.mp.UNDVEN = q.value(2).toString();
        f.mp.MRCITEM = q.value(3).toString();
        f.mp.CODCST = q.value(4).toString();
        f.mp.CDGRUIT = q.value(5).toInt();
        f.mp.CDEMPMP = q.value(6).toInt();
        f.mp.PRECOMIN = ValorDaCelula(q.value(7));
        f.mp.PRECO = ValorDaCelula(q.value(8));
        f.mp.PESOBR = ValorDaCelula(q.value(9));
        f.mp.VALCMP = ValorDaCelula(q.value(10));
        f.mp.CUSTO = ValorDaCelula(q.value(11));
        f.mp.RESTICMS = ValorDaCelula(q.value(12));
        f.negativo = marcado(q.value(13));
        f.saldo = ValorDaCelula(q.value(14));
        figuras.insert(q.value(0).toInt(), f);
    }
    // The result is closed before the cache calls below, which are given the same session.
    q.finish();
    // An empty or unknown CST is the "000" one.
    for (Figuras &f : figuras) {
        comissoesDoGrupo(s, caches, f.mp.CDGRUIT, f.mp.PERCCOMGRU, f.mp.COMLINHA);
        const TT_CST &cst = caches.ObterCSTEmCache(s, f.mp.CODCST);
        f.mp.ICMS_L = cst.ICMS_L();
        f.mp.PAGIMP = marcado(cst.PAGIMP());
    }
    QList<MateriaDaFormula> completas;
    // Taken by value, since each raw material is rebuilt with the register's figures before it
    // joins the result.
    for (MateriaDaFormula m : r) {
        const auto f = figuras.constFind(m.mp.MATPRIMA);
        if (f == figuras.constEnd())
            continue; // gone from the register
        // The next assignment overwrites the whole of m.mp, so the row's own values are set aside
        // first and then put back. With 12.50 in the row and 11.00 in the register, the price ends
        // as 12.50; with 0 in the row, it ends as 11.00.
        const MateriaPrimaDoPedido propria = m.mp;
        m.mp = f->mp;
        m.mp.MATPRIMA = propria.MATPRIMA;
        m.mp.CDEMP = propria.CDEMP;
        m.mp.QTDEMP = propria.QTDEMP;
        if (propria.PRECO != Currency())
            m.mp.PRECO = propria.PRECO; // the price the row was formulated with
        m.negativo = f->negativo;
        m.saldoGeral = f->saldo;
        completas << m;
    }
    return completas;
}

} // namespace

ClienteDoPedido LerClienteDoPedido(Session &s, int cdcli, int empcli, int codcons)
{
    ClienteDoPedido c;
    // The customer is looked up by code and company together. The cells are read by position
    // below, so the column order must stay in step with the indexes.
    QSqlQuery q = s.exec(u"SELECT DECLI, CDEMP, OCSN, AVAL_CLI, USOEXCLU, CODVENCLI, CONV, PORTCLI, ENDENT, COMENT, "
                         "BAIENT, CEPENT, CIDENT, ESTENT, PREFCLI, RESPCLI, EMAILCLI, LMTCREDCLI, PERCOMRESP FROM T_CLI "
                         "WHERE CDCLI = ? AND CDEMP = ?"_s,
                         {cdcli, empcli});
    // Set before the row is looked at, so the consumer customer is recognised even when no row is
    // found.
    c.conclusao.consumidorFinal = cdcli == codcons;
    if (!q.next())
        return c;
    c.encontrado = true;
    c.DECLI = q.value(0).toString().trimmed();
    c.CDEMP = q.value(1).toInt();
    c.exigeOC = marcado(q.value(2));
    c.avaliado = marcado(q.value(3));
    // CODVENCLI counts only while USOEXCLU is marked; 0 means that no seller has the customer to
    // himself.
    c.vendedorExclusivo = marcado(q.value(4)) ? q.value(5).toInt() : 0;
    c.CONV = q.value(6).toInt();
    c.PORTCLI = q.value(7).toInt();
    ClienteDaConclusao &d = c.conclusao;
    d.ENDENT = q.value(8).toString();
    d.COMENT = q.value(9).toString();
    d.BAIENT = q.value(10).toString();
    d.CEPENT = q.value(11).toString();
    d.CIDENT = q.value(12).toString();
    d.ESTENT = q.value(13).toString();
    d.PREFCLI = q.value(14).toString();
    d.RESPCLI = q.value(15).toString();
    d.EMAILCLI = q.value(16).toString();
    c.limite = ValorDaCelula(q.value(17));
    c.comissaoDoComprador = ValorDaCelula(q.value(18));
    return c;
}

// Flattens the rows, header, screen state, session and customer into one structure for the check.
// The products, raw materials and payment condition are read from the database on the way. The
// screen's Decimal figures become Currency, the type the record made by MontarPedidoParaGravar
// also uses.
EntradaDaChecagem EntradaDaChecagemDoPedido(Session &s, const PedidoEmDigitacao &pedido, const SituacaoDaTela &tela,
                                            const SessaoDaConclusao &sessao, const ClienteDoPedido &cliente,
                                            CachesDaTela &caches)
{
    EntradaDaChecagem e;
    const QHash<int, ProdutoDaLinha> produtos = produtosDasLinhas(s, pedido);
    for (const ItemDoPedido &i : pedido.itens()) {
        LinhaDaChecagem l;
        l.item = i.item;
        l.cditem = i.cditem_iv;
        l.deitem = i.deitem_iv;
        l.qtde = moeda(i.qtdeSol_iv);
        l.precpra = moeda(i.precpra_iv);
        l.precmin = moeda(i.precmin_iv);
        l.precoatac = moeda(i.precoatac);
        l.precopromo = moeda(i.precopromo);
        l.perdes = moeda(i.perdes_iv);
        // The register's price as it is now, not the list price the row was entered with; a
        // product no longer registered gives the default.
        l.precoDeLista = produtos.value(i.cditem_iv).PRECO;
        l.materiaPrima = i.materiaPrima();
        e.itens << l;
    }
    e.temLinhaGravada = !pedido.vazio();
    // Each raw material goes with the `item` of its row, so the check can tell which row a
    // shortage belongs to.
    for (const MateriaDaFormula &m : materiasDasLinhas(s, pedido, caches))
        e.materiasPrimas << MateriaPrimaDaChecagem{m.item, m.mp.MATPRIMA, m.saldoGeral, m.negativo};
    const CabecalhoDoPedido &c = pedido.cabecalho();
    e.totpro_V = c.totpro_V;
    e.pdesc_v = moeda(c.pdesc_v);
    e.vdesc_v = c.vdesc_v;
    e.descicms_v = c.descicms_v;
    e.descipi_v = c.descipi_v;
    e.descpis_v = c.descpis_v;
    e.desccofins_v = c.desccofins_v;
    e.codigoDoCliente = tela.codigoDoCliente;
    e.cdcli = c.cdcli_v;
    e.empcli = c.empcli;
    e.nrpedcli_v = c.nrpedcli_v;
    e.condicaoDePagamento = tela.condicaoDePagamento;
    e.cdfpg = tela.cdfpg;
    e.cdtpg = tela.cdtpg;
    // Without such a payment condition, the restriction and the number of boleto instalments keep
    // their defaults.
    if (const auto fpg = registers::CarregarFormaPagamento(s, tela.cdfpg)) {
        e.restricaoDaCondicao = fpg->getRestrv();
        e.parcelasBoleto = fpg->getParcelasBoleto();
    }
    e.fpgtoPodeVenderBloq = tela.fpgtoPodeVenderBloq;
    e.cartao = tela.cartao;
    e.dataValida = tela.dataValida;
    e.representante = sessao.representante;
    e.administrador = sessao.administrador;
    e.podeVenderBloqueados = sessao.podeVenderBloqueados;
    e.orcamento = tela.orcamento;
    e.exigeOC = cliente.exigeOC;
    e.atacadista = tela.atacadista;
    e.saldoComprar = tela.saldoComprar;
    e.LMTDESC = sessao.LMTDESC;
    e.MAXVENDBALCAO = sessao.MAXVENDBALCAO;
    e.CODCONS = sessao.CODCONS;
    e.descmaxDoUsuario = sessao.descmaxDoUsuario;
    e.cdemp = sessao.cdemp;
    e.usuario = sessao.usuario;
    return e;
}

// Builds the record from the order, the screen, the session, the customer and the result of the
// check, in that state of things: a later change on the screen does not reach it. It throws when
// the session's company is not registered. Of the seller it sets only the code, and it leaves
// `representacao` alone; CarregarVendedor and AplicarRepresentacao carry on from there.
PedidoParaGravar MontarPedidoParaGravar(Session &s, const PedidoEmDigitacao &pedido, const SituacaoDaTela &tela,
                                        const SessaoDaConclusao &sessao, const ClienteDoPedido &cliente,
                                        const ResultadoDaChecagem &checagem, CachesDaTela &caches)
{
    PedidoParaGravar p;
    p.empresa.CDEMP = sessao.cdemp;
    p.representante = sessao.representante;
    {
        QSqlQuery q = s.exec(u"SELECT REPRESN, GERTITNAVEND, COMISSAOPORMARKUP, CUSTOPER, IMPSTVEN, PISCOFINS "
                             "FROM T_EMP WHERE CDEMP = ?"_s,
                             {sessao.cdemp});
        // The commission and tax settings come from this row; stopping here keeps an order from
        // being built with those figures at zero.
        if (!q.next())
            throw Error(u"A empresa %1 não está cadastrada."_s.arg(sessao.cdemp));
        p.empresa.REPRESN = marcado(q.value(0));
        p.empresa.GERTITNAVEND = marcado(q.value(1));
        p.empresa.COMISSAOPORMARKUP = marcado(q.value(2));
        p.empresa.CUSTOPER = ValorDaCelula(q.value(3));
        p.empresa.TRIBFED = ValorDaCelula(q.value(4));
        p.empresa.PISCOFINS = ValorDaCelula(q.value(5));
    }
    {
        // Read in rising MAKUP, so `faixas` holds the bands from the lowest markup up. A company
        // without bands leaves it empty.
        QSqlQuery q = s.exec(u"SELECT MAKUP, COMISSAO FROM T_COMISSAOPORMAKUP WHERE CDEMP = ? ORDER BY MAKUP"_s,
                             {sessao.cdemp});
        while (q.next())
            p.faixas << FaixaDeComissao{ValorDaCelula(q.value(0)), ValorDaCelula(q.value(1))};
    }
    const CabecalhoDoPedido &h = pedido.cabecalho();
    CabecalhoParaGravar &c = p.cabecalho;
    c.cdcli_v = h.cdcli_v;
    c.empcli = h.empcli;
    // The company in the customer's own row comes first. When none above 0 was read, as for a
    // customer not found, the header's stands.
    c.cdemp = cliente.CDEMP > 0 ? cliente.CDEMP : h.empcli;
    c.nomeDoCliente = cliente.DECLI;
    c.conv = cliente.CONV;
    c.portcli = cliente.PORTCLI;
    c.nrpedcli_v = h.nrpedcli_v.trimmed();
    c.obsven_v = h.obsven_v;
    c.status_v = u"A"_s;
    c.restringe_v = h.restringe_v;
    // The delivery starts as the session's date at midnight, with no time of day.
    c.przent_v = QDateTime(sessao.agora.date(), QTime(0, 0));
    // The dialog preselects by the header's letter of the default kind.
    c.tipoDeEntrega = sessao.entregaPadrao.trimmed().left(1).toUpper();
    c.totpro_V = h.totpro_V;
    c.pdesc_v = moeda(h.pdesc_v);
    c.vdesc_v = h.vdesc_v;
    c.descicms_v = h.descicms_v;
    c.descipi_v = h.descipi_v;
    c.descpis_v = h.descpis_v;
    c.desccofins_v = h.desccofins_v;
    c.pdescicms_v = moeda(h.pdescicms_v);
    c.pdescipi_v = moeda(h.pdescipi_v);
    c.pdescpis_v = moeda(h.pdescpis_v);
    c.pdesccofins_v = moeda(h.pdesccofins_v);
    c.cdtpg_v = tela.cdtpg;
    c.cdfpg_v = tela.cdfpg;
    c.codtab = h.codtab;
    c.tpgnaogeracomis = tela.tpgnaogeracomis;
    c.comcli_v = cliente.comissaoDoComprador;
    {
        // The seller's commission totals by group, line and item, as the
        // order's totals pass keeps them; the header's commission of kinds
        // "G", "L" and "I" is taken from them.
        PedidoEmDigitacao copia = pedido;
        // The totals are worked out on a copy, so whatever the pass writes into the order's rows
        // or header does not show on the screen.
        const TotaisDeTrabalho t = CalcularTotais(copia, {});
        c.comven_g = moeda(t.comven_g);
        c.comven_l = moeda(t.comven_l);
        c.comven_i = moeda(t.comven_i);
    }
    // The user who authorised a discount in this check comes first; when the check names nobody,
    // the one already in the header is kept.
    c.UsuAutDesc = !checagem.UsuAutDesc.isEmpty() ? checagem.UsuAutDesc : h.UsuAutDesc;
    c.GERAUTDESC = checagem.GERAUTDESC;
    c.txfin_v = moeda(h.txfin_v);
    // Despite its name, QtdeAte_iv holds the weight of one unit. Three units of 0.5 and two of
    // 1.25 give 1.5 + 2.5 = 4. The sum stays in Decimal and is converted once, so the rows are not
    // rounded one by one.
    Decimal peso;
    for (const ItemDoPedido &i : pedido.itens())
        peso = peso + i.qtdeSol_iv * i.QtdeAte_iv;
    c.pesovol_v = moeda(peso);
    c.TROCREQ = u"N"_s;

    if (const auto fpg = registers::CarregarFormaPagamento(s, tela.cdfpg)) {
        c.restricaoDaCondicao = fpg->getRestrv();
        p.pagamento.parcelasBoleto = fpg->getParcelasBoleto();
    }
    {
        QSqlQuery q = s.exec(u"SELECT QUITPG, COMPLCHEQ, FORTAXA FROM T_TPGTO WHERE CDTPG = ?"_s, {tela.cdtpg});
        if (q.next()) {
            // Both marks decide: QUITPG "S" with COMPLCHEQ blank settles at once, while "S" in
            // both does not.
            p.pagamento.quitaNaHora = marcado(q.value(0)) && !marcado(q.value(1));
            p.pagamento.FORTAXA = q.value(2).toInt();
        }
    }

    const QHash<int, ProdutoDaLinha> produtos = produtosDasLinhas(s, pedido);
    // Worked out once for the whole order; the loop below hands each row those that bear its
    // `item`.
    const QList<MateriaDaFormula> formulas = materiasDasLinhas(s, pedido, caches);
    for (const ItemDoPedido &i : pedido.itens()) {
        ItemParaGravar g;
        g.item = i.item;
        // A row with no stock company of its own is taken from the session's company. The
        // product's company, two lines below, falls back to 1 instead.
        g.cdemp_iv = i.cdemp_iv > 0 ? i.cdemp_iv : sessao.cdemp;
        g.cditem_iv = i.cditem_iv;
        g.empitem = i.empitem > 0 ? i.empitem : 1;
        g.nrlista = i.nrlista;
        g.emplista = i.emplista;
        g.PedAutSN = i.PedAutSN;
        g.deitem_iv = i.deitem_iv;
        g.unditem_iv = i.unditem_iv;
        g.marca_iv = i.marca_iv;
        g.codcst_iv = i.codcst_iv;
        g.locEst_iv = u"0"_s; // the stock address is no location number
        g.cdgru_iv = i.cdgru_iv;
        g.precmin_iv = moeda(i.precmin_iv);
        g.precven_iv = moeda(i.precven_iv);
        g.precpra_iv = moeda(i.precpra_iv);
        g.precopromo = moeda(i.precopromo);
        g.qtdeSol_iv = moeda(i.qtdeSol_iv);
        // The names mislead in these two lines: QtdeAte_iv is the unit's gross weight and
        // embitem_iv the commission percentage. CarregarOrcamentoNoPedido and
        // CarregarItensCopiadosNoPedido fill them with the same meaning.
        g.pesoBruto = moeda(i.QtdeAte_iv);
        g.percentualDeComissao = moeda(i.embitem_iv);
        g.qtdepend = moeda(i.qtdepend);
        g.compra_iv = moeda(i.compra_iv);
        g.custo_iv = moeda(i.custo_iv);
        g.custo_l = moeda(i.custo_l);
        g.IcmsNtf = moeda(i.IcmsNtf);
        g.perdes_iv = moeda(i.perdes_iv);
        g.PComPrcMin = moeda(i.PComPrcMin);
        g.ICMS_L = moeda(i.ICMS_L);
        g.rest_icms = moeda(i.rest_icms);
        g.Fator = moeda(i.Fator);
        g.saldolocal = moeda(i.saldolocal);
        g.entimed_sn = i.entimed_sn.trimmed().isEmpty() ? u"N"_s : i.entimed_sn;
        g.obs = i.obs;
        g.obs2 = i.obs2;
        g.NumSerie = i.NumSerie;
        g.itprodSN = i.itprodSN;
        g.seqDoOrcamento = i.seqDoOrcamento;
        g.GeraCtaPag = marcado(i.GeraCtaPag);
        g.servico = i.servico;
        // These three come from the register as it is now, whereas custo_iv and precmin_iv above
        // are what the row holds. An unregistered product leaves them at their defaults.
        const ProdutoDaLinha produto = produtos.value(i.cditem_iv);
        g.PERCOM = produto.PERCOM;
        g.CUSTO = produto.CUSTO;
        g.PRECOMIN = produto.PRECOMIN;
        // The commissions of the group the row is recorded with.
        comissoesDoGrupo(s, caches, i.cdgru_iv, g.PERCCOMGRU, g.COMLINHA);
        for (const MateriaDaFormula &m : formulas)
            if (m.item == i.item) {
                MateriaPrimaDoPedido mp = m.mp;
                // A raw material without a company takes the one its row was given above, which
                // may itself be the session's. A row in company 2 thus sends a material with CDEMP
                // 0 to company 2.
                if (mp.CDEMP <= 0)
                    mp.CDEMP = g.cdemp_iv;
                g.materiasPrimas << mp;
            }
        p.itens << g;
    }
    p.caixas = tela.caixas;
    p.nrorcam = tela.nrorcam;
    p.emporc = tela.emporc;
    p.agenda = tela.agenda;
    p.empAgenda = tela.empAgenda;
    p.consumidor = sessao.CODCONS;
    p.usuario = sessao.usuario;
    p.hostname = sessao.hostname;
    p.ip = sessao.ip;
    // The date of work chosen on the screen may differ from the clock's; without a valid one, the
    // session's date is used.
    p.dataDeTrabalho = tela.dataDeTrabalho.isValid() ? tela.dataDeTrabalho : sessao.agora.date();
    p.agora = sessao.agora;
    // Only the code is known here; the commission terms are filled in by CarregarVendedor.
    p.vendedor.CDVEN = h.cdven_v;
    // The vehicle goes with the order only once it has a model.
    if (!pedido.veiculo().MODELO().trimmed().isEmpty())
        p.veiculo = veiculoParaGravar(pedido.veiculo());
    for (const TT_VEICULOS &r : pedido.referencias())
        p.referencias << veiculoParaGravar(r);
    return p;
}

// Fills in the commission terms of the seller whose code is already in `p`, so it must run again
// whenever that code changes, or the former seller's terms stay. The commission kind is written
// twice, to the seller and to the header, and the two must agree. A code with no seller leaves `p`
// untouched.
void CarregarVendedor(Session &s, PedidoParaGravar &p, CachesDaTela &caches)
{
    const TT_VENDE *v = caches.ObterVendedorEmCache(s, p.vendedor.CDVEN);
    if (!v)
        return;
    p.vendedor.TPCOMVEN = v->TPCOMVEN().trimmed();
    p.vendedor.PCOMVEN = Currency::fromDouble(v->PCOMVEN());
    p.vendedor.NAOSOMAFAT = marcado(v->NAOSOMAFAT());
    p.cabecalho.tipocomissao = p.vendedor.TPCOMVEN;
}

// Finds who is billed when the sale is made as a representative: the customer record of the
// supplier of the products. It needs the rows and the kind of sale to be in `p` already.
void AplicarRepresentacao(Session &s, PedidoParaGravar &p)
{
    // Cleared before any test, so a second call after the rows or the kind of sale changed leaves
    // nothing of the first result behind.
    p.clienteDoRepresentado = p.empresaDoRepresentado = 0;
    p.comissaoDoRepresentado = Currency();
    if (!p.representante || p.itens.isEmpty())
        return;
    // The first row decides the supplier for the whole order; the rows after it are not looked at.
    const ItemParaGravar &primeiro = p.itens.first();
    QSqlQuery q = s.exec(u"SELECT f.CADCLI, f.CDEMP, f.COMISSAO, f.COMDIST FROM T_ITENS i JOIN T_FOR f ON f.CDFOR = i.CDFOR "
                         "WHERE i.CDITEM = ? AND i.CDEMP = ?"_s,
                         {primeiro.cditem_iv, primeiro.empitem});
    // A supplier with no customer record (CADCLI null or 0) leaves the fields cleared, the same as
    // a product without a supplier.
    if (!q.next() || q.value(0).toInt() <= 0)
        return;
    p.clienteDoRepresentado = q.value(0).toInt();
    // The order stays its customer's; only the billing goes to the supplier's record.
    p.empresaDoRepresentado = q.value(1).toInt();
    // A direct sale takes COMISSAO (column 2), any other kind COMDIST (column 3). The text is
    // compared in capitals, so the screen must supply it exactly so, apart from spaces around it.
    const bool vendaDireta = p.representacao.tipoDeVenda.trimmed() == u"VENDA DIRETA";
    p.comissaoDoRepresentado = Currency::fromVariant(q.value(vendaDireta ? 2 : 3));
}

// Derives the quote from the finished record rather than from the screen, so both carry the same
// figures. Fields MontarPedidoParaGravar does not set, such as cdobra, cdtrsp_v, obslongped,
// vlr_acresc and those of `representacao`, must be in `p` before the call or go into the quote
// with their defaults.
OrcamentoParaGravar OrcamentoDoPedido(const PedidoParaGravar &p)
{
    const CabecalhoParaGravar &c = p.cabecalho;
    OrcamentoParaGravar o;
    o.cdemp = p.empresa.CDEMP;
    // A quote made before a customer is chosen is put under the consumer's code.
    o.cdcli = c.cdcli_v > 0 ? c.cdcli_v : p.consumidor;
    o.empcli = c.empcli;
    o.nomcli = c.nomeDoCliente;
    o.NomeCx = c.NomeIdCx;
    o.cdven = p.vendedor.CDVEN;
    o.tpg = c.cdtpg_v;
    o.fpg = c.cdfpg_v;
    o.codtab = c.codtab;
    o.data = p.dataDeTrabalho;
    o.entrega = c.przent_v;
    o.usuario = p.usuario;
    o.tipoDeEntrega = c.tipoDeEntrega;
    o.obsven = c.obsven_v;
    o.obslongorc = c.obslongped;
    o.ip = p.ip;
    o.cdobra = c.cdobra;
    o.cdtrsp = c.cdtrsp_v;
    o.vencimentoPelaEntrega = p.pagamento.considerarDataDeEntrega;
    const RepresentacaoDoPedido &r = p.representacao;
    o.fretetransp = r.freteTransp;
    o.tipotransporte = r.transporte;
    o.localentregatransp = r.localEntregaTransp;
    // The consignee is kept as text in the order and as a code in the quote; a blank or
    // non-numeric text gives 0.
    o.codconsig = r.consignataria.trimmed().toInt();
    o.freteconsig = r.freteConsig;
    o.tipotransporteconsig = r.transporteConsig;
    o.localentregaconsig = r.localEntregaConsig;
    o.totpro = c.totpro_V;
    o.vdesc = c.vdesc_v;
    o.descicms = c.descicms_v;
    o.descpis = c.descpis_v;
    o.desccofins = c.desccofins_v;
    o.descipi = c.descipi_v;
    o.pdescicms = c.pdescicms_v;
    o.pdescpis = c.pdescpis_v;
    o.pdesccofins = c.pdesccofins_v;
    o.pdescipi = c.pdescipi_v;
    o.pesobr = c.pesovol_v;
    o.txfin = c.txfin_v;
    o.txEntrega = c.vlr_acresc;
    for (const ItemParaGravar &i : p.itens) {
        LinhaDoOrcamento l;
        l.cdemp_iv = i.cdemp_iv;
        l.cditem_iv = i.cditem_iv;
        l.empitem = i.empitem;
        l.cdgru_iv = i.cdgru_iv;
        l.deitem_iv = i.deitem_iv;
        l.marca_iv = i.marca_iv;
        l.unditem_iv = i.unditem_iv;
        l.codcst_iv = i.codcst_iv;
        l.NumSerie = i.NumSerie;
        l.obs = i.obs;
        l.obs2 = i.obs2;
        l.itprodSN = i.itprodSN;
        l.pesoBruto = i.pesoBruto;
        l.qtdeSol_iv = i.qtdeSol_iv;
        l.precpra_iv = i.precpra_iv;
        l.precmin_iv = i.precmin_iv;
        l.precven_iv = i.precven_iv;
        for (const MateriaPrimaDoPedido &mp : i.materiasPrimas) {
            MateriaPrimaDoOrcamento m;
            // Two companies travel with a raw material: CDEMP, the one it is taken from, and
            // CDEMPMP, the one its product is registered in, which becomes `empitem` below.
            m.cdemp = mp.CDEMP;
            m.cditem = mp.MATPRIMA;
            m.qtde = mp.QTDEMP;
            // This and m.PRECO further down receive the same value: the price the row was
            // formulated with where it had one, otherwise the register's.
            m.preco = mp.PRECO;
            m.empitem = mp.CDEMPMP;
            m.DEITEM = mp.DEITEM;
            m.MRCITEM = mp.MRCITEM;
            m.UNDVEN = mp.UNDVEN;
            m.CODCST = mp.CODCST;
            m.CDGRUIT = mp.CDGRUIT;
            m.PESOBR = mp.PESOBR;
            m.PRECOMIN = mp.PRECOMIN;
            m.PRECO = mp.PRECO;
            m.CUSTO = mp.CUSTO;
            l.materiasPrimas << m;
        }
        o.linhas << l;
    }
    // The quote's vehicles are the order's references; the order's own vehicle, p.veiculo, is not
    // among them.
    o.veiculos = p.referencias;
    return o;
}

namespace {

// The item-file fields by the row's member each one holds; one table
// serves the writer and the reader.
struct CampoDecimal
{
    // The key the value has in the work file. Renaming it makes the reader miss the values of
    // files written before, which then come back as zero or empty.
    const char *nome;
    Decimal ItemDoPedido::*membro;
};
struct CampoInteiro
{
    const char *nome;
    int ItemDoPedido::*membro;
};
struct CampoTexto
{
    const char *nome;
    QString ItemDoPedido::*membro;
};

// A field added here is written by LinhasDeTrabalho and read by RestaurarNoPedido with no other
// change. The writer converts these values to Currency, so a Decimal with finer precision does not
// come back exactly.
const CampoDecimal CamposDecimais[] = {
    {"embitem_iv", &ItemDoPedido::embitem_iv},
    {"comgru_iv", &ItemDoPedido::comgru_iv},
    {"comgru2_iv", &ItemDoPedido::comgru2_iv},
    {"precven_iv", &ItemDoPedido::precven_iv},
    {"precmin_iv", &ItemDoPedido::precmin_iv},
    {"precoatac", &ItemDoPedido::precoatac},
    {"saldogeral", &ItemDoPedido::saldogeral},
    {"saldolocal", &ItemDoPedido::saldolocal},
    {"qtdeSol_iv", &ItemDoPedido::qtdeSol_iv},
    {"precpra_iv", &ItemDoPedido::precpra_iv},
    {"QtdeAte_iv", &ItemDoPedido::QtdeAte_iv},
    {"precopig", &ItemDoPedido::precopig},
    {"precopromo", &ItemDoPedido::precopromo},
    {"ICMS_L", &ItemDoPedido::ICMS_L},
    {"rest_icms", &ItemDoPedido::rest_icms},
    {"compra_iv", &ItemDoPedido::compra_iv},
    {"custo_iv", &ItemDoPedido::custo_iv},
    {"Fator", &ItemDoPedido::Fator},
    {"precven_ivoriginal", &ItemDoPedido::precven_ivoriginal},
    {"precmin_ivOriginal", &ItemDoPedido::precmin_ivOriginal},
    {"precoatacoriginal", &ItemDoPedido::precoatacoriginal},
    {"precopromooriginal", &ItemDoPedido::precopromooriginal},
    {"custo_ivoriginal", &ItemDoPedido::custo_ivoriginal},
    {"precpra_ivoriginal", &ItemDoPedido::precpra_ivoriginal},
    {"custo_l", &ItemDoPedido::custo_l},
    {"IcmsNtf", &ItemDoPedido::IcmsNtf},
    {"qtdemb", &ItemDoPedido::qtdemb},
};
// `item` is written as the link between a row and its raw materials. On reading, it serves to
// match them and is then replaced by the screen's own number.
const CampoInteiro CamposInteiros[] = {
    {"cdemp_iv", &ItemDoPedido::cdemp_iv}, {"cdgru_iv", &ItemDoPedido::cdgru_iv},
    {"cditem_iv", &ItemDoPedido::cditem_iv}, {"empitem", &ItemDoPedido::empitem},
    {"item", &ItemDoPedido::item},
};
// The flags in this list and NumSerie are first written as they stand, then rewritten by the
// writer with a default or a cut.
const CampoTexto CamposDeTexto[] = {
    {"deitem_iv", &ItemDoPedido::deitem_iv}, {"marca_iv", &ItemDoPedido::marca_iv},
    {"unditem_iv", &ItemDoPedido::unditem_iv}, {"NumSerie", &ItemDoPedido::NumSerie},
    {"Status_iv", &ItemDoPedido::Status_iv}, {"codcst_iv", &ItemDoPedido::codcst_iv},
    {"itprodSN", &ItemDoPedido::itprodSN}, {"MatPrima", &ItemDoPedido::MatPrima},
    {"pagimp", &ItemDoPedido::pagimp}, {"FixaForm", &ItemDoPedido::FixaForm},
};

} // namespace

// Gives one map per row, in the rows' order, which LinhasDosArquivosDeTrabalho relies on to reach
// a row's map by its index. The tables fill the map first and the special cases overwrite some
// keys afterwards, so the loops must stay ahead of them.
QList<CamposDaLinha> LinhasDeTrabalho(const PedidoEmDigitacao &pedido)
{
    QList<CamposDaLinha> linhas;
    for (const ItemDoPedido &i : pedido.itens()) {
        CamposDaLinha l;
        for (const CampoDecimal &c : CamposDecimais)
            l.insert(QString::fromLatin1(c.nome), moeda(i.*c.membro).toVariant());
        for (const CampoInteiro &c : CamposInteiros)
            l.insert(QString::fromLatin1(c.nome), i.*c.membro);
        for (const CampoTexto &c : CamposDeTexto)
            l.insert(QString::fromLatin1(c.nome), i.*c.membro);
        // A blank flag is written as its default: "S" for the negative-stock
        // flag, "N" for the others.
        const auto marca = [&l](const char *nome, const QString &valor, const QString &vazio) {
            l.insert(QString::fromLatin1(nome), valor.trimmed().isEmpty() ? vazio : valor.trimmed());
        };
        marca("Status_iv", i.Status_iv, u"S"_s);
        // Takes the value the text loop has just put in the map; an empty one becomes "N" and any
        // other is stored trimmed.
        for (const char *nome : {"itprodSN", "MatPrima", "pagimp", "FixaForm"})
            marca(nome, l.value(QString::fromLatin1(nome)).toString(), u"N"_s);
        // Replaces the value from the table: trimmed first, then cut to 50 characters, so leading
        // spaces do not use up the width.
        l.insert(u"NumSerie"_s, i.NumSerie.trimmed().left(50));
        // Worked out anew instead of taken from the row's precopig: a row sold at 95 with a list
        // price of 100 writes -5.
        l.insert(u"precopig"_s, moeda(i.precpra_iv - i.precven_iv).toVariant());
        // A balance below 0 (a product sold beyond its stock) is kept as 0;
        // the reader takes today's balances from the register anyway.
        for (const char *nome : {"saldogeral", "saldolocal"}) {
            // Runs on what the decimal loop stored: -3 becomes 0, while 0 and above stay as they
            // are.
            const Currency saldo = Currency::fromVariant(l.value(QString::fromLatin1(nome)));
            if (saldo < Currency())
                l.insert(QString::fromLatin1(nome), Currency().toVariant());
        }
        linhas << l;
    }
    return linhas;
}

// Completes the maps of LinhasDeTrabalho with what only the register knows, and builds one further
// map for each raw material of each row. `hoje` is the date the promotional price must be in force
// on.
LinhasDeTrabalhoDoPedido LinhasDosArquivosDeTrabalho(Session &s, CachesDaTela &caches, const PedidoEmDigitacao &pedido,
                                                     const QDate &hoje)
{
    LinhasDeTrabalhoDoPedido r;
    r.itens = LinhasDeTrabalho(pedido);
    // The balances in the raw materials' file follow the rule of the rows: -2 is written as 0.
    const auto positivo = [](const QVariant &v) {
        const Currency c = ValorDaCelula(v);
        return (c < Currency() ? Currency() : c).toVariant();
    };
    for (int k = 0; k < pedido.quantidade(); ++k) {
        const ItemDoPedido &i = pedido.item(k);
        // A reference into the list, so the keys below land in the row's own map. Nothing is added
        // to r.itens inside the loop, which keeps the reference valid.
        CamposDaLinha &l = r.itens[k];
        l.insert(u"cod_do_fab"_s, s.scalar(u"SELECT COD_DO_FAB FROM T_ITENS WHERE CDITEM = ? AND CDEMP = ?"_s,
                                           {i.cditem_iv, i.empitem})
                                      .toString()
                                      .trimmed());
        // cdemp_iv, the company whose stock the row uses, is the one looked up here; the product's
        // own company, empitem, serves for the maker's code above. An unknown company leaves both
        // keys out of the map.
        QSqlQuery e = s.exec(u"SELECT CEPEMP, NUMEMP FROM T_EMP WHERE CDEMP = ?"_s, {i.cdemp_iv});
        if (e.next()) {
            l.insert(u"_cepemp"_s, e.value(0).toString().trimmed());
            l.insert(u"_numemp"_s, e.value(1).toString().trimmed());
        }
        e.finish();
        for (const MateriaPrimaDaLinha &m : pedido.materiasPrimasDoItem(i.item)) {
            // A single row is read from this result: where the code is registered in several
            // companies, the ORDER BY makes it the one with the lowest CDEMP. The first balance
            // adds up every store's; the second is the largest single balance in the row's stock
            // company.
            QSqlQuery q = s.exec(
                u"SELECT M.QTEMBITEM, M.CDGRUIT, M.PRECOMIN, M.PRECOATAC, M.CDITEM, M.DEITEM, M.COD_DO_FAB, M.MRCITEM, "
                "M.UNDVEN, M.CODCST, M.CDEMP, M.PRECO, M.ITPRODSN, M.VALCMP, M.CUSTO, M.OBSITEM, M.CLASFIS, "
                "(SELECT COALESCE(SUM(S.SALDO), 0) FROM T_SALDOIT S WHERE S.CDITEM = M.CDITEM), "
                "(SELECT MAX(S.SALDO) FROM T_SALDOIT S WHERE S.CDITEM = M.CDITEM AND S.CDEMP = ?) "
                "FROM T_ITENS M WHERE M.CDITEM = ? ORDER BY M.CDEMP"_s,
                {i.cdemp_iv, m.cditem});
            if (!q.next())
                continue; // gone from the register
            // These texts are copied out of the result because they are needed after it is closed,
            // or more than once.
            const QString fabricante = q.value(6).toString();
            const QString cst = q.value(9).toString().trimmed();
            const QString clasfis = q.value(16).toString().trimmed();
            const QString obs = q.value(15).toString().trimmed();
            const Currency preco = moeda(m.preco);
            const Currency qtde = moeda(m.qtde);
            // Price and quantity are each written under two keys with the same value. The price
            // difference is the row's price less the register's: 12.00 against 10.00 gives 2.00.
            // `item` is the row's number, by which RestaurarNoPedido finds the row again.
            CamposDaLinha f{{u"cdemp"_s, m.cdemp},
                            {u"QTEMBITEM"_s, ValorDaCelula(q.value(0)).toVariant()},
                            {u"CDGRUIT"_s, q.value(1).toInt()},
                            {u"preco"_s, preco.toVariant()},
                            {u"PRECOMIN"_s, ValorDaCelula(q.value(2)).toVariant()},
                            {u"PRECOATAC"_s, ValorDaCelula(q.value(3)).toVariant()},
                            {u"cditem"_s, q.value(4).toInt()},
                            {u"deitem"_s, q.value(5).toString()},
                            {u"COD_DO_FAB"_s, fabricante},
                            {u"MRCITEM"_s, q.value(7).toString()},
                            {u"UNDVEN"_s, q.value(8).toString()},
                            {u"saldoTotal"_s, positivo(q.value(17))},
                            {u"saldoLocal"_s, positivo(q.value(18))},
                            {u"qtde"_s, qtde.toVariant()},
                            {u"codigoDoFabricante"_s, fabricante.trimmed().left(50)},
                            {u"composto"_s, u"S"_s},
                            {u"precoDaLinha"_s, preco.toVariant()},
                            {u"qtdeDaLinha"_s, qtde.toVariant()},
                            {u"CODCST"_s, q.value(9).toString()},
                            {u"CDEMPMP"_s, q.value(10).toInt()},
                            {u"diferencaDePreco"_s, (preco - ValorDaCelula(q.value(11))).toVariant()},
                            {u"precoPromocional"_s,
                             moeda(PrecoPromocionalVigente(s, q.value(4).toInt(), q.value(10).toInt(), hoje)).toVariant()},
                            {u"ITPRODSN"_s, q.value(12).toString().trimmed()},
                            {u"materiaPrima"_s, u"N"_s},
                            {u"VALCMP"_s, ValorDaCelula(q.value(13)).toVariant()},
                            {u"CUSTO"_s, ValorDaCelula(q.value(14)).toVariant()},
                            {u"descricao"_s, q.value(5).toString()},
                            {u"OBSITEM"_s, obs.isEmpty() ? u"N"_s : obs},
                            {u"item"_s, m.item}};
            // Closed after the last cell is read and before the cache calls, which are given the
            // same session.
            q.finish();
            Currency perccomgru, comlinha;
            comissoesDoGrupo(s, caches, f.value(u"CDGRUIT"_s).toInt(), perccomgru, comlinha);
            f.insert(u"PERCCOMGRU"_s, perccomgru.toVariant());
            f.insert(u"COMLINHA"_s, comlinha.toVariant());
            // Without a CST the rate is 0 and nothing is paid as tax.
            const TT_CST *c = cst.isEmpty() ? nullptr : &caches.ObterCSTEmCache(s, cst);
            const QString pagimp = c ? c->PAGIMP().trimmed() : QString();
            f.insert(u"ICMS_L"_s, (c ? c->ICMS_L() : Currency()).toVariant());
            f.insert(u"PAGIMP"_s, pagimp.isEmpty() ? u"N"_s : pagimp);
            // A blank fiscal class is not looked up at all; its rate is written as 0.
            f.insert(u"REST_ICMS"_s,
                     (clasfis.isEmpty() ? Currency() : caches.ObterClasFisEmCache(s, clasfis).REST_ICMS()).toVariant());
            r.formulas << f;
        }
    }
    return r;
}

// Appends the rows and raw materials of a work file to the order. Rows already on the screen stay,
// so the caller decides whether the order starts empty. The rows must be restored first, since
// they fill the map of numbers the raw materials are placed by.
void RestaurarNoPedido(const PedidoRestaurado &r, PedidoEmDigitacao &pedido)
{
    QHash<int, int> numeros; // the row number in the file → on the screen
    for (const CamposDaLinha &l : r.itens) {
        ItemDoPedido &i = pedido.novoItem();
        // The integer loop below writes the file's `item` over the number novoItem gave, so both
        // numbers are set aside here and put back after the loops. A row saved as 5 and restored
        // as the second on the screen ends as 2, and its raw materials follow through `numeros`.
        const int registro = i.registro;
        const int numero = i.item;
        // A row whose link number could not be read has no raw materials.
        if (l.contains(u"item"_s))
            numeros.insert(l.value(u"item"_s).toInt(), numero);
        for (const CampoDecimal &c : CamposDecimais) {
            const QVariant v = l.value(QString::fromLatin1(c.nome));
            // A key that is missing or null gives zero; the integer and text loops below likewise
            // end in 0 and an empty text.
            i.*c.membro = v.isValid() && !v.isNull() ? DeMoeda(Currency::fromVariant(v)) : Decimal();
        }
        for (const CampoInteiro &c : CamposInteiros)
            i.*c.membro = l.value(QString::fromLatin1(c.nome)).toInt();
        for (const CampoTexto &c : CamposDeTexto)
            i.*c.membro = l.value(QString::fromLatin1(c.nome)).toString().trimmed();
        // The screen numbers its rows anew; today's register values come with the line.
        i.registro = registro;
        i.item = numero;
        // This key and the three after it are not in the field tables, so LinhasDeTrabalho does
        // not write them; they have to be added to the map before this call. Without Precomin, the
        // minimum saved with the row is used.
        const QVariant minimo = l.value(u"Precomin"_s);
        i.Precomin = minimo.isValid() ? DeMoeda(Currency::fromVariant(minimo)) : i.precmin_iv;
        i.VendMultEmb = l.value(u"VendMultEmb"_s).toString().trimmed();
        i.RecPrcForm = l.value(u"RecPrcForm"_s).toString().trimmed();
        i.servico = l.value(u"servicosn"_s).toString().trimmed() == u"S";
        // Covers a missing factor, read as zero, as well as a negative one; the row goes on with a
        // neutral factor of 1.
        if (!(i.Fator > Decimal()))
            i.Fator = Decimal::fromInt(1);
    }
    for (const CamposDaLinha &f : r.formulas) {
        const auto numero = numeros.constFind(f.value(u"item"_s).toInt());
        // The key itself is tested because a missing one reads as 0, which could match a row saved
        // under that number.
        if (!f.contains(u"item"_s) || numero == numeros.constEnd())
            continue; // its row was not restored
        MateriaPrimaDaLinha m;
        m.cdemp = f.value(u"cdemp"_s).toInt();
        m.cditem = f.value(u"cditem"_s).toInt();
        m.deitem = f.value(u"deitem"_s).toString().trimmed();
        m.qtde = DeMoeda(Currency::fromVariant(f.value(u"qtde"_s)));
        m.preco = DeMoeda(Currency::fromVariant(f.value(u"preco"_s)));
        m.item = *numero;
        pedido.materiasPrimas() << m;
    }
}

// Adds a quote's references and rows to the order and overwrites the header fields named below.
// Rows and references already in the order remain.
void CarregarOrcamentoNoPedido(const OrcamentoCarregado &o, PedidoEmDigitacao &pedido)
{
    // The quote's references join the list, one per plate.
    for (const VeiculoDoPedido &v : o.veiculos) {
        QList<TT_VEICULOS> &lista = pedido.referencias();
        const TT_VEICULOS r = referenciaDoOrcamento(v);
        // The quote's version replaces the one with the same plate and goes to the end of the
        // list. The plate of `r` was trimmed when it was built, so only the list's side is trimmed
        // here.
        lista.removeIf([&r](const TT_VEICULOS &x) { return x.PLACA().trimmed() == r.PLACA(); });
        lista << r;
    }
    // Percentages are Decimal on the screen and need converting; the discounts in money are
    // Currency on both sides and are copied as they are.
    CabecalhoDoPedido &c = pedido.cabecalho();
    c.cdcli_v = o.cdcli;
    c.empcli = o.empcli;
    c.cdven_v = o.cdven;
    c.cdfpg_v = o.fpg;
    c.cdtpg_v = o.tpg;
    c.codtab = o.codtab;
    c.nrpedcli_v = o.nrpedcli;
    c.pdesc_v = DeMoeda(o.pdesc);
    c.vdesc_v = o.vdesc;
    c.descicms_v = o.descicms;
    c.descipi_v = o.descipi;
    c.descpis_v = o.descpis;
    c.desccofins_v = o.desccofins;
    c.pdescicms_v = DeMoeda(o.pdescicms);
    c.pdescipi_v = DeMoeda(o.pdescipi);
    c.pdescpis_v = DeMoeda(o.pdescpis);
    c.pdesccofins_v = DeMoeda(o.pdesccofins);
    for (const LinhaCarregada &l : o.linhas) {
        // novoItem numbers the new row, and that number, not the quote's `seq`, is what the raw
        // materials below are linked by. `seq` is kept apart in seqDoOrcamento.
        ItemDoPedido &i = pedido.novoItem();
        i.cdemp_iv = l.cdemp;
        i.cditem_iv = l.cditem;
        i.empitem = l.empitem;
        i.cdgru_iv = l.cdgruit;
        i.deitem_iv = l.deitem.trimmed();
        i.unditem_iv = l.und.trimmed();
        i.marca_iv = l.marca.trimmed();
        i.codcst_iv = l.codcst.trimmed();
        i.NumSerie = l.NumSerie;
        i.obs = l.obs;
        i.obs2 = l.obs2;
        i.itprodSN = l.itprodSN;
        i.seqDoOrcamento = l.seq;
        i.QtdeAte_iv = DeMoeda(l.pesobr);
        i.qtdeSol_iv = DeMoeda(l.qtde);
        i.precpra_iv = DeMoeda(l.preco);
        i.precopig = DeMoeda(l.precopig);
        // Two minimum prices are kept: precmin_iv is the quote line's and Precomin the product's
        // own.
        i.precmin_iv = DeMoeda(l.precomin);
        i.Precomin = DeMoeda(l.precoMinimoDoProduto);
        i.precoatac = DeMoeda(l.precoatac);
        i.precven_iv = DeMoeda(l.precoDeLista);
        // embitem_iv carries the commission percentage, as MontarPedidoParaGravar reads it.
        i.embitem_iv = DeMoeda(l.percom);
        i.PComPrcMin = DeMoeda(l.pcomprcmin);
        i.comgru_iv = DeMoeda(l.perccomgru);
        i.comgru2_iv = DeMoeda(l.comlinha);
        i.compra_iv = DeMoeda(l.valcmp);
        i.custo_iv = DeMoeda(l.custo);
        i.qtdemb = DeMoeda(l.qtembitem);
        // The stock of every store is the row's general balance; its own
        // store's, the local one its pending quantity is counted from.
        i.saldogeral = DeMoeda(l.sldAtual);
        i.saldolocal = DeMoeda(l.saldo);
        i.Status_iv = l.negativo ? u"S"_s : u"N"_s;
        i.servico = l.servico;
        i.FixaForm = l.fixaFormula ? u"S"_s : u"N"_s;
        i.RecPrcForm = l.precoSegueFormula ? u"S"_s : u"N"_s;
        // The raw materials the quote kept for a produced line go with its
        // row, at today's register price, from the company the quote took
        // them from (the recording reads a fixed formula from the register).
        // The row keeps the prices it was quoted at, also when its price
        // follows its formula: a quote is loaded as it was offered.
        for (const MateriaPrimaDoOrcamento &mp : l.materiasPrimas) {
            MateriaPrimaDaLinha m;
            m.cdemp = mp.cdemp;
            m.cditem = mp.cditem;
            m.deitem = mp.DEITEM.trimmed();
            m.qtde = DeMoeda(mp.qtde);
            // The field in capitals is meant: mp.PRECO is the register's price, while mp.preco is
            // the one the quote recorded. Swapping them changes the raw material's price without
            // any error.
            m.preco = DeMoeda(mp.PRECO);
            m.item = i.item;
            pedido.materiasPrimas() << m;
        }
        // Comes last, once the prices of the row have been set.
        i.GuardarPrecosOriginais();
    }
}

// Works in two passes: the first adds the rows and notes their new numbers, the second adds the
// raw materials under those numbers.
void CarregarItensCopiadosNoPedido(const ItensCopiados &copiados, PedidoEmDigitacao &pedido)
{
    QHash<int, int> numeros; // the copied row's number → its number on the screen
    for (const ItemCopiado &l : copiados.itens) {
        ItemDoPedido &i = pedido.novoItem();
        numeros.insert(l.item, i.item);
        i.cdemp_iv = l.cdemp_iv;
        i.cditem_iv = l.cditem_iv;
        i.empitem = l.empitem;
        i.cdgru_iv = l.cdgru_iv;
        i.deitem_iv = l.deitem_iv.trimmed();
        i.unditem_iv = l.unditem_iv.trimmed();
        i.marca_iv = l.marca_iv.trimmed();
        i.codcst_iv = l.codcst_iv.trimmed();
        i.obs = l.obs;
        i.obs2 = l.obs2;
        i.NumSerie = l.NumSerie;
        i.VendMultEmb = l.VendMultEmb.trimmed();
        i.AutVendAbxQteEmb = l.abaixoDaEmbalagem ? u"S"_s : u"N"_s;
        i.pedcomplSN = l.pedcomplSN.trimmed();
        // A fixed formula is the register's, written off with the row as a
        // typed row's is; any other comes with the earlier order's rows.
        i.FixaForm = l.formulaFixa ? u"S"_s : u"N"_s;
        // A fixed composite counts as composite even with no raw materials copied; any other needs
        // at least one. So a composite whose formula is not fixed and that comes without raw
        // materials is entered as a plain row, "N".
        i.itprodSN = (l.composto && l.formulaFixa) || !l.formulas.isEmpty() ? u"S"_s : u"N"_s;
        i.qtdeSol_iv = DeMoeda(l.qtdeSol_iv);
        i.precpra_iv = DeMoeda(l.precpra_iv);
        i.precven_iv = DeMoeda(l.precven_iv);
        i.oldpreco = DeMoeda(l.oldpreco);
        i.precmin_iv = DeMoeda(l.precmin_iv);
        // The copied row brings a single minimum price, so it serves both as the row's and as the
        // product's.
        i.Precomin = DeMoeda(l.precmin_iv);
        i.precoatac = DeMoeda(l.precoatac);
        i.precopromo = DeMoeda(l.precopromo);
        i.precopig = DeMoeda(l.precopig);
        // Copied from the value just converted, so the line above must run first; both start
        // equal.
        i.oldprecopig = i.precopig;
        i.ICMS_L = DeMoeda(l.ICMS_L);
        i.embitem_iv = DeMoeda(l.percentualDeComissao);
        i.PComPrcMin = DeMoeda(l.PComPrcMin);
        i.qtdemb = DeMoeda(l.qtdemb);
        i.compra_iv = DeMoeda(l.compra_iv);
        i.custo_iv = DeMoeda(l.custo_iv);
        i.comgru_iv = DeMoeda(l.comgru_iv);
        i.comgru2_iv = DeMoeda(l.comgru2_iv);
        i.saldolocal = DeMoeda(l.saldolocal);
        i.saldogeral = DeMoeda(l.saldogeral);
        i.QtdeAte_iv = DeMoeda(l.pesoBruto);
        i.Status_iv = l.negativo ? u"S"_s : u"N"_s;
        i.servico = l.servico;
        i.GuardarPrecosOriginais();
    }
    // A separate pass because a raw material's own `item` may name a row other than the one it is
    // listed under, and the map is complete only after the first loop.
    for (const ItemCopiado &l : copiados.itens)
        for (const FormulaCopiada &f : l.formulas) {
            MateriaPrimaDaLinha m;
            m.cdemp = f.cdemp;
            m.cditem = f.cditem;
            m.deitem = f.deitem.trimmed();
            m.qtde = DeMoeda(f.qtde);
            m.preco = DeMoeda(f.preco);
            // If row 4 was copied to row 7, a raw material marked 4 goes to 7. One marked with an
            // unknown 9 and listed under row 4 falls back to the number of that row, again 7.
            m.item = numeros.value(f.item, numeros.value(l.item));
            pedido.materiasPrimas() << m;
        }
}

} // namespace vx::sales::pedidos
