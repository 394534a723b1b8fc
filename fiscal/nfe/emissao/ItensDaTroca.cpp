#include "fiscal/nfe/emissao/ItensDaTroca.h"

#include "core/db/Session.h"
#include "core/util/Celulas.h"
#include "core/util/Numbers.h"
#include "fiscal/nfe/emissao/Aritmetica.h"
#include "fiscal/nfe/emissao/CarregamentoDoPedido.h"
#include "fiscal/nfe/emissao/RegrasDaNota.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::nfe {

using namespace aritmetica;

namespace {

// One source row: an order item of the exchange, or a movement of the goods
// that came back.
struct Fonte
{
    int registro = 0;  // the order item (0 for a movement)
    int seq = 0;
    int cditem = 0, empitem = 0;
    QString deitem, und, codcst, obs, obs2, numserie, imed;
    Currency solicitada, atendida, custo;
    Decimal preco;
};

// The description of an invoice row: the order's text up to the word
// "lote", and the row's observation unless it only repeats the fiscal
// description; at most 60 characters with single blanks.
QString descricaoDaLinha(const QString &descricao, const QString &obs, const QString &defat)
{
    QString d = descricao.trimmed();
    const qsizetype lote = d.indexOf(u"lote"_s, 0, Qt::CaseInsensitive);
    if (lote >= 0)
        d = d.left(lote).trimmed();
    const QString o = obs.trimmed();
    QString texto = d + u' ';
    if (o.left(30) != defat.left(30))
        texto += o;
    texto = texto.left(60).trimmed();
    for (int i = 0; i < 3; ++i)
        texto.replace(u"  "_s, u" "_s);
    return texto.trimmed();
}

// A cost as the screen shows it ("0.00####"): at most six places.
Decimal custoComoPreco(Currency custo) { return Decimal::fromCurrency(custo).rounded(6); }

QList<Fonte> entradasDaTroca(Session &s, qint64 pedido, int empresa)
{
    QList<Fonte> out;
    QSqlQuery q = s.exec(u"SELECT NRLAN, CDITEM, EMPITEM, QTDE, VALOR, OBSIT FROM T_MOVEST "
                         "WHERE NUMDOC = ? AND EMPVEN = ? AND ST = 'E' ORDER BY NRLAN"_s,
                         {pedido, empresa});
    while (q.next()) {
        Fonte f;
        f.seq = q.value(0).toInt();
        f.cditem = q.value(1).toInt();
        f.empitem = q.value(2).toInt();
        f.solicitada = Currency::fromVariant(q.value(3));
        f.preco = dec(Currency::fromVariant(q.value(4)));
        f.numserie = q.value(5).toString().trimmed();
        f.imed = u"S"_s;
        out << f;
    }
    return out;
}

// The columns of an order row a source needs, in the order fonteDaLinha reads them.
constexpr auto colunasDaLinha = u"i.REGISTRO, i.CDITEM_IV, i.EMPITEM, i.DEITEM_IV, i.UNDITEM_IV, i.QTDESOL_IV, "
                                "COALESCE(i.QTDEATE_IV, 0), i.PRECPRA_IV, i.CODCST_IV, i.OBS, i.OBS2, i.NUMSERIE, "
                                "i.ENTIMED_SN, i.CUSTO_IV ";
// The goods of an order line, and what a load leaves out.
constexpr auto linhasDeMercadoria = u"COALESCE(i.ST, 'S') = 'S' AND COALESCE(i.MP, 'N') <> 'S' "
                                    "AND i.CDITEM_IV NOT IN (SELECT CDITEM FROM T_ITENS WHERE SERVICOSN = 'S') ";

Fonte fonteDaLinha(const QSqlQuery &q)
{
    Fonte f;
    f.registro = q.value(0).toInt();
    f.seq = f.registro;
    f.cditem = q.value(1).toInt();
    f.empitem = q.value(2).toInt();
    f.deitem = q.value(3).toString();
    f.und = q.value(4).toString().trimmed();
    f.solicitada = Currency::fromVariant(q.value(5));
    f.atendida = Currency::fromVariant(q.value(6));
    f.preco = dec(Currency::fromVariant(q.value(7)));
    f.codcst = q.value(8).toString().trimmed();
    f.obs = q.value(9).toString().trimmed();
    f.obs2 = q.value(10).toString().trimmed();
    f.numserie = q.value(11).toString().trimmed();
    f.imed = q.value(12).toString().trimmed();
    f.custo = Currency::fromVariant(q.value(13));
    return f;
}

QList<Fonte> itensVendidos(Session &s, qint64 pedido, int empresa)
{
    QList<Fonte> out;
    QSqlQuery q = s.exec(u"SELECT "_s + QString::fromUtf16(colunasDaLinha)
                             + u"FROM T_ITSVEN i WHERE i.NRVEN_IV = ? AND i.EMPVEN = ? AND "_s
                             + QString::fromUtf16(linhasDeMercadoria) + u"ORDER BY i.REGISTRO"_s,
                         {pedido, empresa});
    while (q.next())
        out << fonteDaLinha(q);
    q.finish();
    // A row without its own texts takes those of the first invoice that
    // carried it.
    for (Fonte &f : out) {
        if (!f.obs.isEmpty() && !f.obs2.isEmpty())
            continue;
        QSqlQuery t = s.exec(u"SELECT MAX(INFOADIC), MAX(INFOADIC2) FROM T_ITNFS WHERE REGITSVEN = ? AND NUMNF = "
                             "(SELECT MIN(NUMNF) FROM T_ITNFS WHERE REGITSVEN = ?)"_s,
                             {f.registro, f.registro});
        if (t.next()) {
            if (f.obs.isEmpty())
                f.obs = t.value(0).toString().trimmed();
            if (f.obs2.isEmpty())
                f.obs2 = t.value(1).toString().trimmed();
        }
    }
    return out;
}

// What is separated of an order item and not invoiced yet.
Currency separadaSemNota(Session &s, qint64 pedido, int empresa, const Fonte &f)
{
    return Currency::fromVariant(s.scalar(u"SELECT COALESCE(SUM(QTDESEP), 0) FROM T_ITSEP WHERE NRVEN = ? AND EMPVEN = ? "
                                          "AND CDITEM = ? AND EMPITEM = ? AND SEQITSVEN = ? AND NF IS NULL "
                                          "AND COALESCE(STSEP, 'A') <> 'C'"_s,
                                          {pedido, empresa, f.cditem, f.empitem, f.registro}));
}

// The invoice row of a source: the product's register data, its tax
// situation for the customer and the source's texts; quantity and price are
// the caller's.
ItemDaNota linhaDaFonte(RegrasDaNota &r, const Fonte &f, const TT_ITENS &item, const QString &codcst,
                        const QString &descricao, const QString &defat)
{
    ItemDaNota it;
    it.cditem = f.cditem;
    it.empitem = f.empitem;
    it.custo = f.custo.isZero() ? item.CUSTO() : f.custo;
    const TT_CST cst = r.EscolherCSTDoItem(codcst.isEmpty() ? item.CODCST() : codcst, r.cliente.ESTCLI(),
                                           r.empresa.CSTReducaoBC().trimmed());
    it.codcst = cst.CODCST();
    it.cfop = r.CFOPDaCSTPeloDestino(cst);
    const TT_CFOP &registro = r.cadastros().BuscarCFOP(it.cfop);
    it.cfop1 = registro.CFOP1();
    it.cfop2 = registro.CFOP2();
    it.cfop3 = registro.CFOP3();
    const Currency aliquota = r.AliquotaDaCSTPeloDestino(cst);
    it.picms = aliquota > Currency() ? aliquota : Currency();
    const TT_CLASFIS clasfis = r.cadastros().BuscarClasfis(item.CODNCM().trimmed());
    it.restIcms = MarcaSim(cst.REDUZBC()) ? clasfis.REST_ICMS() : Currency();
    it.cest = item.CEST();
    it.cclasstrib = item.CCLASSTRIB();
    it.peso = item.PESOBR();
    it.clasfis = item.CLASFIS().trimmed();
    it.codcla = it.clasfis;
    it.seq = f.seq;
    it.imedSN = f.imed;
    it.infoAdic = f.obs;
    it.infoAdic2 = f.obs2;
    it.obs = f.numserie;
    it.subtribP = item.SUBTRIB_P();
    it.deitem = descricaoDaLinha(descricao, f.obs, defat);
    it.barcodeit = item.BARCODEIT().trimmed().isEmpty() ? u"0"_s : item.BARCODEIT().trimmed();
    it.cdemp = r.empresa.CDEMP();
    it.serie = r.empresa.SERIENFE();
    it.modelo = r.empresa.MODELO();
    it.st = u"S"_s;
    return it;
}

// What the exchange way takes for the header besides the order's own:
// salesperson, payment condition and type, bank, and the customer's note.
void cabecalhoDaTroca(Session &s, RegrasDaNota &r, const TT_VENDAS &pedido, ResultadoDoPedido &out)
{
    // A customer served only by its own salesperson is that one's.
    int vendedor = pedido.CDVEN_V();
    if (r.cliente.CODVENCLI() > 0 && MarcaSim(r.cliente.USOEXCLU()))
        vendedor = r.cliente.CODVENCLI();
    r.vendedor = vendedor;
    // The observation names who made the sale: the order's salesperson.
    const QString nome =
        s.scalar(u"SELECT DEVEN FROM T_VENDE WHERE CDVEN = ?"_s, {pedido.CDVEN_V()}).toString().trimmed();
    out.observacao = u"PV: "_s + QString::number(pedido.NRVEN_V()) + u" Vendedor: "_s + nome;

    if (pedido.CDFPG_V() <= 0 && !r.estado.parcelamento.trimmed().isEmpty())
        r.cab.cdfpg = s.scalar(u"SELECT MIN(CDFPG) FROM T_FPGTO WHERE TRIM(DEFPG) = ?"_s,
                               {r.estado.parcelamento.trimmed()})
                          .toInt();
    int tipo = pedido.CDTPG_V();
    if (tipo <= 0) {
        // The first bank payment type, whatever the case it was written in.
        tipo = s.scalar(u"SELECT MIN(CDTPG) FROM T_TPGTO WHERE UPPER(DETPG) LIKE '%BANC%'"_s).toInt();
        r.venda.SetCDTPG_V(tipo);
    }
    out.semBancoDoCliente = r.cliente.PORTCLI() <= 0;
    if (out.semBancoDoCliente) {
        const int portador = s.scalar(u"SELECT FORTAXA FROM T_TPGTO WHERE CDTPG = ?"_s, {tipo}).toInt();
        if (portador > 0) {
            r.banco = r.cadastros().BuscarBancoPeloNumero(portador);
            if (r.banco.COD() > 0)
                r.entradaDoBanco = r.banco.CDBAN() + u'-' + r.banco.DEBAN();
        }
    }
    const QString nota = r.cliente.MSNVEND().trimmed();
    if (!nota.isEmpty())
        out.avisoAoVendedor = u"\rAVISO AO VENDEDOR\r\r"_s + nota;
}

} // namespace

void CarregarItensDaTroca(Session &s, RegrasDaNota &r, const TT_VENDAS &pedido, const QString &usuario,
                          ResultadoDoPedido &out)
{
    r.PrepararCabecalhoDoPedido(pedido, usuario);
    const qint64 numero = pedido.NRVEN_V();
    const int empresa = pedido.CDEMP_V();
    if (!pedido.NRPEDCLI_V().trimmed().isEmpty())
        r.cab.obsnota = (r.cab.obsnota.isEmpty() ? QString() : r.cab.obsnota + u'\n') + u"ORDEM COMP: "_s
                        + pedido.NRPEDCLI_V().trimmed();

    const bool entradaDaTroca = r.estado.itensDeEntradaDaTroca;
    const bool transferencia = MarcaSim(r.cfop.TRANSF());
    const bool operacaoDeEntrada = r.cfop.ENTSAI().trimmed() == u"E"_s;
    const bool doBalcao = r.estado.tagTela == 2;
    const bool aoCusto = transferencia || MarcaSim(r.cliente.VenderPrecoCusto());

    QList<Fonte> fontes = entradaDaTroca ? entradasDaTroca(s, numero, empresa) : itensVendidos(s, numero, empresa);
    const bool separado = !entradaDaTroca
                          && s.scalar(u"SELECT COUNT(*) FROM T_ITSEP WHERE NRVEN = ? AND EMPVEN = ?"_s, {numero, empresa})
                                     .toInt()
                                 > 0;

    r.SuspenderEventosDeItens();
    const int tagAntes = r.estado.tagItens;
    r.estado.tagItens = 1;
    r.itens.clear();
    for (const Fonte &f : fontes) {
        const TT_ITENS item = r.cadastros().BuscarItem(f.cditem);
        Currency qtde;
        if (entradaDaTroca) {
            qtde = f.solicitada;
        } else {
            const Currency separada = separado ? separadaSemNota(s, numero, empresa, f) : Currency();
            if (separada > Currency())
                qtde = separada;
            else if (transferencia || operacaoDeEntrada)
                qtde = f.solicitada;
            else
                qtde = f.solicitada - (doBalcao ? Currency() : f.atendida);
        }
        // A row with nothing left to invoice is no row of the invoice.
        if (qtde <= Currency())
            continue;
        ItemDaNota it = linhaDaFonte(r, f, item, entradaDaTroca ? QString() : f.codcst,
                                     entradaDaTroca ? item.DEITEM() : f.deitem, item.DEFAT().trimmed());
        it.qtde = qtde;
        it.und = entradaDaTroca ? item.UNDVEN().trimmed() : f.und;
        if (entradaDaTroca)
            it.custo = item.CUSTO();
        it.preco = aoCusto ? custoComoPreco(it.custo) : f.preco;
        it.oldPreco = it.preco;
        // A returned good answers to no order item (its source has none): a
        // movement number is never taken for one when the invoice moves the
        // invoiced quantities.
        it.regitsven = f.registro;
        it.registro = QString::number(f.registro);
        it.nrven = int(numero);
        it.cdcli = pedido.CDCLI_V();
        it.empven = empresa;
        r.AtualizarTotalDoItem(it);
        r.itens.push_back(std::move(it));
    }

    // The goods of an exchange are invoiced at their value: neither the
    // order's discount nor a share of it on the rows.
    r.estado.pdesc = {};
    r.cab.vldes = {};
    for (ItemDaNota &it : r.itens) {
        it.perdesc = {};
        it.vDesc = {};
    }
    r.cab.vlpro = {};
    for (const ItemDaNota &it : r.itens)
        r.cab.vlpro += RegrasDaNota::CalcularTotalDoItem(it.cfop, it.preco, it.qtde);

    // The customer side, as for any invoice (incentive CST, interstate
    // rates, the PIS/COFINS discount).
    r.estado.tagItens = tagAntes == 1 ? 0 : tagAntes;
    // The order's customer removed since: the items stay as the order gave
    // them and the clerk is told to give the customer. The prices are the
    // load's: a customer sold to at cost has the order line's cost, not the
    // product's cost of today.
    const auto cliente = r.SairDoCliente(QString::number(pedido.CDCLI_V()), true).resultado;
    if (cliente == RegrasDaNota::ResultadoDoCliente::CodigoInvalido)
        out.avisoDoCliente = u"Cliente não encontrado!"_s;
    // A company not set up for incentivised customers invoices none of them.
    if (cliente == RegrasDaNota::ResultadoDoCliente::IncentivadoRecusado) {
        r.itens.clear();
        r.RetomarEventosDeItens(false);
        out.tipo = ResultadoDoPedido::Tipo::Recusado;
        out.mensagem = RegrasDaNota::MensagemIncentivadoRecusado();
        out.recomecar = true;
        return;
    }

    // The operation: the greatest the order items' tax situations give.
    QString &aviso = out.aviso;
    {
        // A row without its own tax situation has its product's.
        QSqlQuery q = s.exec(u"SELECT DISTINCT CDITEM_IV, COALESCE(TRIM(CODCST_IV), '') FROM T_ITSVEN "
                             "WHERE NRVEN_IV = ? AND EMPVEN = ?"_s,
                             {numero, empresa});
        QList<std::pair<int, QString>> linhas;
        while (q.next())
            linhas.append({q.value(0).toInt(), q.value(1).toString()});
        q.finish();
        QStringList csts;
        for (const auto &[cditem, codcst] : linhas) {
            const QString c = codcst.isEmpty() ? r.cadastros().BuscarItem(cditem).CODCST().trimmed() : codcst;
            if (!csts.contains(c))
                csts << c;
        }
        // A situation without an operation gives none; only when none
        // gives one is the operation asked for.
        QString maior;
        for (const QString &c : csts) {
            const TT_CST &registro = r.cadastros().BuscarCST(c);
            const QString codigo = (r.cliente.ESTCLI().trimmed() == r.empresa.ESTEMP().trimmed() ? registro.CFOPINT()
                                                                                              : registro.CFOPEXT())
                                       .trimmed();
            if (codigo > maior)
                maior = codigo;
        }
        if (maior.isEmpty()) {
            aviso = u"Configure a Situação Tributária no cadastro do Item!"_s;
            r.cab.cfop.clear();
        } else {
            r.cab.cfop = maior;
            r.cfop = r.cadastros().BuscarCFOP(maior);
        }
    }
    r.RetomarEventosDeItens(true);
    if (r.clienteDeOutroEstado() && r.estado.pisCofins) {
        const Decimal liquido = dec(r.cab.vlpro - r.cab.vldes);
        r.cab.vlDescPIS = cur(liquido * *Decimal::parse(u"0.03"));
        r.cab.vlDescCOFINS = cur(liquido * *Decimal::parse(u"0.0065"));
    }
    cabecalhoDaTroca(s, r, pedido, out);
}

const Setting &AcertoDesde()
{
    static const Setting s{.group = u"NFe"_s,
                           .key = u"AcertoDesde"_s,
                           .kind = Setting::Kind::Text,
                           .fallback = u"2016-11-01 00:00"_s,
                           .label = u"Itens de acerto: pedidos emitidos desde (aaaa-mm-dd hh:mm)"_s};
    return s;
}

const Setting &AcertoObservacao()
{
    static const Setting s{.group = u"NFe"_s,
                           .key = u"AcertoObservacao"_s,
                           .kind = Setting::Kind::Text,
                           .fallback = u"Por Odem de Acerto 16032017"_s,
                           .label = u"Itens de acerto: observação dos pedidos"_s};
    return s;
}

FiltroDoAcerto FiltroDoAcertoConfigurado()
{
    FiltroDoAcerto f;
    f.desde = QDateTime::fromString(AcertoDesde().text().trimmed(), u"yyyy-MM-dd HH:mm"_s);
    if (!f.desde.isValid())
        f.desde = QDateTime::fromString(AcertoDesde().fallback, u"yyyy-MM-dd HH:mm"_s);
    f.observacao = AcertoObservacao().text();
    return f;
}

int AcrescentarItensDeAcerto(Session &s, RegrasDaNota &r, int cliente, const FiltroDoAcerto &filtro,
                             const QDateTime &ate)
{
    QList<Fonte> fontes;
    {
        QSqlQuery q = s.exec(u"SELECT "_s + QString::fromUtf16(colunasDaLinha)
                                 + u"FROM T_ITSVEN i JOIN T_VENDAS v ON v.NRVEN_V = i.NRVEN_IV AND v.CDEMP_V = i.EMPVEN "
                                   "WHERE v.CDCLI_V = ? AND v.EMISVEN_V >= ? AND v.EMISVEN_V <= ? AND v.STATUS_V = 'C' "
                                   "AND v.OBSVEN_V = ? AND "_s
                                 + QString::fromUtf16(linhasDeMercadoria) + u"ORDER BY i.REGISTRO"_s,
                             {cliente, filtro.desde, ate, filtro.observacao});
        while (q.next() && fontes.size() < 200)
            fontes << fonteDaLinha(q);
    }
    if (fontes.isEmpty())
        return 0;
    const bool transferencia = MarcaSim(r.cfop.TRANSF());
    r.SuspenderEventosDeItens();
    const int tagAntes = r.estado.tagItens;
    r.estado.tagItens = 1;
    const Decimal quarto = *Decimal::parse(u"0.25");
    for (const Fonte &f : fontes) {
        const TT_ITENS item = r.cadastros().BuscarItem(f.cditem);
        ItemDaNota it = linhaDaFonte(r, f, item, f.codcst, f.deitem, QString());
        it.qtde = f.solicitada;
        it.und = f.und;
        it.preco = transferencia ? custoComoPreco(it.custo) : (f.preco * quarto).rounded(6);
        it.oldPreco = it.preco;
        // The settlement's order items belong to other orders than this invoice's.
        it.regitsven = 0;
        it.seq = f.registro;
        r.AtualizarTotalDoItem(it);
        r.itens.push_back(std::move(it));
    }
    r.estado.tagItens = tagAntes == 1 ? 0 : tagAntes;
    // The products total and the discount follow the rows.
    r.RetomarEventosDeItens(true);
    return int(fontes.size());
}

} // namespace vx::nfe
