/*
 * Turns a recorded order into the text lines of its printouts, one layout 80 columns wide and one
 * of 40. The order is first read whole into a PedidoParaImprimir; the layouts then work from that
 * copy, the values passed in from the screen and the given time, without touching the database.
 * Counting a print is a separate call, so building the lines changes nothing recorded. The address
 * read for the letter-size report stands apart from the two text layouts.
 */
#include "sales/optical/ImpressaoOtica.h"
#include "sales/optical/RelatorioOtico.h"

#include "core/util/Exibicao.h"
#include "sales/optical/ValoresDoBanco.h"

#include "sales/counter/ColunasDeTexto.h"

#include "core/db/Session.h"
#include "core/util/Numbers.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::sales::otica {

namespace {

using texto::dir;
using texto::esq;
using texto::zeros;


QString tracos(int n, QChar c = u'-')
{
    return QString(n, c);
}


QString quando(const QDateTime &d)
{
    return d.toString(u"dd/MM/yyyy HH:mm:ss"_s);
}

} // namespace

QString TextoDaEntrega(const QString &tpent)
{
    const QString t = tpent.trimmed();
    if (t == u"E")
        return u"ENTREGA"_s;
    if (t == u"I")
        return u"IMEDIATA"_s;
    if (t == u"V")
        return u"VEM BUSCAR"_s;
    return {};
}

// Only the test for blank trims; a configured message is returned with its own spaces.
QString MensagemFinal(const QString &configurada)
{
    return configurada.trimmed().isEmpty() ? u"Obrigado e volte sempre!"_s : configurada;
}

// Reads header, items and titles in that order, because the company found in the header narrows
// the two later queries. No header means nullopt and no further query; an order without items or
// titles still comes back, with empty lists.
std::optional<PedidoParaImprimir> LerPedidoParaImprimir(Session &s, qint64 nrven)
{
    // The outer joins keep the order printable when its customer, seller, payment or company row
    // is missing; the texts from that table are then empty.
    QSqlQuery q = s.exec(
        u"SELECT V.NRVEN_V, V.CDEMP_V, V.TPENT, V.CDCLI_V, C.DECLI, VE.DEVEN, T.DETPG, F.DEFPG, V.PDESC_V, V.TOTPRO_V, "
        "V.VDESC_V, V.VLR_ACRESC, V.VLR_ENTRADA, V.TOTVEN_V, V.OBSVEN_V, E.DEEMP, E.FONEMP, E.SALTARPAGPED, C.FONECLI, C.ENDENT, "
        "C.NUMCLI, C.BAIENT, C.CIDENT, C.CEPENT, C.ESTENT, C.CNPJ_CPFCLI, C.PREFCLI, C.INSC_RGCLI, C.COMENT, C.CELCLI "
        "FROM T_VENDAS V LEFT JOIN T_CLI C ON C.CDCLI = V.CDCLI_V LEFT JOIN T_VENDE VE ON VE.CDVEN = V.CDVEN_V "
        "LEFT JOIN T_TPGTO T ON T.CDTPG = V.CDTPG_V LEFT JOIN T_FPGTO F ON F.CDFPG = V.CDFPG_V "
        "LEFT JOIN T_EMP E ON E.CDEMP = V.CDEMP_V WHERE V.NRVEN_V = ?"_s,
        {nrven});
    if (!q.next())
        return std::nullopt;
    PedidoParaImprimir p;
    // One counter walks the columns, so these assignments must stay in the order of the SELECT
    // list. Adding or moving a column shifts every later field.
    int c = 0;
    p.nrven = q.value(c++).toLongLong();
    p.cdemp = q.value(c++).toInt();
    p.tpent = q.value(c++).toString();
    p.cdcli = q.value(c++).toLongLong();
    p.decli = q.value(c++).toString();
    p.deven = q.value(c++).toString();
    p.detpg = q.value(c++).toString();
    p.defpg = q.value(c++).toString();
    p.pdesc = DinheiroDoBanco(q.value(c++));
    p.totpro = DinheiroDoBanco(q.value(c++));
    p.vdesc = DinheiroDoBanco(q.value(c++));
    p.acresc = DinheiroDoBanco(q.value(c++));
    p.entrada = DinheiroDoBanco(q.value(c++));
    p.totven = DinheiroDoBanco(q.value(c++));
    p.obsDoPedido = q.value(c++).toString();
    // The same counter goes on through the fifteen remaining text columns, from DEEMP to CELCLI;
    // the pointer list repeats their order exactly.
    for (QString *campo : {&p.deemp, &p.fonemp, &p.saltarPagPed, &p.fonecli, &p.endent, &p.numcli, &p.baient,
                           &p.cident, &p.cepent, &p.estent, &p.cnpj, &p.prefcli, &p.inscRg, &p.coment, &p.celcli})
        *campo = q.value(c++).toString();
    q.finish();
    QSqlQuery i = s.exec(u"SELECT CDEMP_IV, CDITEM_IV, QTDESOL_IV, PESOBR_IV, PRECPRA_IV, PRECVEN_IV, UNDITEM_IV, "
                         "DEITEM_IV, MARCA_IV, OBS, ENTIMED_SN FROM T_ITSVEN WHERE NRVEN_IV = ? AND EMPVEN = ? "
                         "ORDER BY REGISTRO"_s,
                         {nrven, p.cdemp});
    while (i.next()) {
        PedidoParaImprimir::Item it;
        it.cdemp = i.value(0).toInt();
        it.cditem = i.value(1).toLongLong();
        it.quantidade = DinheiroDoBanco(i.value(2));
        it.pesobr = DinheiroDoBanco(i.value(3));
        it.preco = DinheiroDoBanco(i.value(4));
        it.precven = DinheiroDoBanco(i.value(5));
        it.unidade = i.value(6).toString();
        it.descricao = i.value(7).toString();
        it.marca = i.value(8).toString();
        it.obs = i.value(9).toString();
        it.entimed = i.value(10).toString();
        p.itens << it;
    }
    i.finish();
    QSqlQuery t = s.exec(u"SELECT SEQTIT, VENTIT, DTREG, VALTIT FROM T_REC WHERE NRTIT = ? AND CODEMP = ? "
                         "ORDER BY VENTIT"_s,
                         {nrven, p.cdemp});
    while (t.next())
        p.titulos << PedidoParaImprimir::Titulo{t.value(0).toString(), DiaDoBanco(t.value(1)), DiaDoBanco(t.value(2)),
                                                DinheiroDoBanco(t.value(3))};
    return p;
}

// Combines the row's price reduction with the order's own discount. Two units listed at 100,00 and
// charged at 90,00 under a 10 % order discount give a list of 200 and a charge of 2 × 90 × 0,9 =
// 162, hence 19 %. A zero list total returns zero instead of dividing by it.
Currency PercentualDeDesconto(const PedidoParaImprimir &p)
{
    Currency lista, praticado;
    const Currency fator = Currency::fromInt(1) - p.pdesc / 100;
    for (const PedidoParaImprimir::Item &i : p.itens) {
        lista += i.quantidade * i.precven;
        praticado += i.preco * i.quantidade * fator;
    }
    if (lista.isZero())
        return {};
    return (lista - praticado) * 100 / lista;
}

// Besides text, the lines carry printer control codes. In ESC/P, SI turns condensed print on and
// DC2 turns it off, SO widens a single line, and FF ejects the page. A line's mode lasts into the
// following ones, so moving a line can change the width of those after it.
QStringList Linhas80(const PedidoParaImprimir &p, const TelaDaImpressao &t, const QDateTime &agora)
{
    using namespace texto;
    QStringList l;
    const QString numero = zeros(p.nrven, 6);
    l << DC2 + esq(p.deemp + u" FONE: "_s + p.fonemp, 52) + u"DATA: "_s + quando(agora);
    l << ESC + SI;
    l << tracos(80);
    if (t.orcamento)
        l << SO + u"O R C A M E N T O: "_s + numero;
    else
        l << SO + u"PRE-VENDA: "_s + numero + u" - "_s + TextoDaEntrega(p.tpent);
    l << u"CLIENTE  : "_s + esq((QString::number(p.cdcli) + u"-"_s + p.decli).left(40), 46) + u"VENDEDOR: "_s
             + p.deven.left(13);
    l << u"ENDERECO : "_s + esq(p.endent + u" "_s + p.numcli + u", "_s + p.baient, 47) + u"CELULAR: "_s
             + t.foneDoVendedor;
    l << u"COMPLEMENTO: "_s + p.coment;
    l << u"CIDADE   : "_s + esq(p.cident + u"/"_s + p.estent + u"  FONE: "_s + p.fonecli + u", "_s + p.celcli, 43)
             + u"        CEP: "_s + p.cepent;
    // The combo's text opens with a three-digit code and " - ", six characters in all: "001 - A
    // VISTA" prints as "A VISTA".
    l << u"CNPJ/CPF : "_s + esq(p.cnpj + u" I.E/RG: "_s + p.inscRg, 42) + u"  COND.PAGTO: "_s + t.prazo.mid(6, 10);
    l << u"OBS      : "_s + SI + esq(t.observacao, 80).left(105) + u"    "_s + t.tipoDePagamento;
    if (!p.prefcli.trimmed().isEmpty())
        l << u"PONT REF : "_s + p.prefcli;
    l << QString();
    l << SI + u"EMP CODIGO     QTDE  UN    DESCRICAO                                                    PESO KG MARCA"
              "                PRECO         TOTAL"_s;
    l << DC2 + tracos(80) + SI;
    for (const PedidoParaImprimir::Item &i : p.itens) {
        // The column widths add up to 136 characters, which is why the rows stay in condensed
        // print while the dashes around them return to normal width. The heading above is spaced
        // by hand, so a changed width has to be repeated there.
        l << zeros(i.cdemp, 2) + u" "_s + zeros(i.cditem, 7) + dir(quantidade(i.quantidade, 4), 8) + u"   "_s
                 + esq(i.unidade, 4) + esq(i.descricao.left(55), 56) + dir(quantidade(i.pesobr * i.quantidade, 2), 12)
                 + u" "_s + esq(i.marca.left(15), 16) + dir(DinheiroExibido(i.preco), 10) + u"   "_s
                 + dir(DinheiroExibido(i.quantidade * i.preco), 13);
        if (!i.obs.trimmed().isEmpty()) {
            QString nota = i.obs;
            // Leading spaces go so that each note starts at the same indent of 27; ESC 4 and ESC 5
            // switch italics on and off around it in ESC/P.
            while (nota.startsWith(u' '))
                nota.remove(0, 1);
            l << ESC + u"4"_s + QString(27, u' ') + nota + ESC + u"5"_s;
        }
    }
    l << DC2 + tracos(80);
    // Subtotal and discount are the recorded values, but the grand total is the one the screen
    // passes in, so the caller must fill totalGeral for this same order.
    l << u"PESO: "_s + esq(u"0,00"_s, 8) + u" SUB-TOTAL: "_s + esq(DinheiroExibido(p.totpro), 9) + u" DESC: "_s
             + esq(DinheiroExibido(p.vdesc), 8) + QString(7, u' ') + dir(u"TOTAL: "_s + DinheiroExibido(t.totalGeral), 19);
    l << QString();
    // An order without titles prints no heading for them either.
    if (!p.titulos.isEmpty()) {
        l << u"TITULOS  -->        NUMERO    PARC    EMISSAO          VALOR     VENCTO"_s;
        l << tracos(71);
        for (const PedidoParaImprimir::Titulo &ti : p.titulos)
            l << QString(20, u' ') + esq(QString::number(p.nrven), 10) + esq(ti.seqtit, 8)
                     + dir(ti.dtreg.toString(u"dd/MM/yyyy"_s), 11) + dir(DinheiroExibido(ti.valtit), 11)
                     + dir(ti.ventit.toString(u"dd/MM/yyyy"_s), 11);
    }
    l << QString();
    l << DC2 + u"-  -  -  -  -  -  -  -  -  -  -  --  -  --  -  --  -  --  -  --  -  --  -  --  -"_s;
    l << SI + u"EMISSAO: "_s + agora.date().toString(u"dd/MM/yyyy"_s) + u"   --> ENTREGAR ATE: "_s
             + t.entregarAte.toString(u"dd/MM/yyyy"_s)
             + u"   RECEBI:____/____/_____   ASS. CLIENTE:_________________________   PEDIDO: "_s + numero;
    Currency perc = PercentualDeDesconto(p);
    // An order charged above the list would give a negative percentage; it prints as zero.
    if (perc <= Currency())
        perc = Currency();
    l << QString(95, u' ') + u".:: Obrigado e Volte Sempre ::.   ***** "_s + perc.roundedHalfAwayFromZero(2).toString(2, false)
             + u" *****"_s;
    l << t.mensagemFinal;
    if (!t.ultimaPesquisa.isEmpty())
        l << SO + t.ultimaPesquisa;
    // The blank lines move the paper past the last text. The form feed follows only if the
    // company's setting is "S"; otherwise an empty line takes its place, so the number of lines is
    // the same either way.
    for (int k = 0; k < 12; ++k)
        l << QString();
    l << (p.saltarPagPed.trimmed() == u"S" ? FF : QString());
    return l;
}

// The narrow layout leaves out addresses, notes, titles and the discount percentage. As in the
// wide one, the products' total and discount come from the record and the final total from the
// screen.
QStringList Linhas40(const PedidoParaImprimir &p, const TelaDaImpressao &t, const QDateTime &agora)
{
    using namespace texto;
    QStringList l;
    l << (t.orcamento ? u"O R C A M E N T O   NR.: "_s : u"PEDIDO NR.: "_s) + QString::number(p.nrven)
             + u" - DATA: "_s + quando(agora);
    l << ESC + SI;
    l << tracos(40);
    l << u"CLIENTE  : "_s + esq(p.decli.left(30), 41);
    l << u"VENDEDOR : "_s + p.deven.left(30);
    l << u"PAGAMENTO: "_s + p.defpg;
    l << QString(11, u' ') + p.detpg;
    l << tracos(40);
    for (const PedidoParaImprimir::Item &i : p.itens) {
        // Each item takes two lines, because a five-digit code and 32 characters of description
        // already fill 38 of the 40 columns; the amounts go below.
        l << zeros(i.cditem, 5) + u" "_s + i.descricao.left(32);
        l << u"  "_s + quantidade(i.quantidade, 4) + u"   "_s + i.unidade + u"    X    "_s + DinheiroExibido(i.preco)
                 + u"   =   "_s + DinheiroExibido(i.quantidade * i.preco);
        l << QString();
    }
    l << tracos(40);
    l << u"  TOTAL DOS PRODUTOS --> "_s + dir(DinheiroExibido(p.totpro), 15);
    l << u"            DESCONTO --> "_s + dir(DinheiroExibido(p.vdesc), 15);
    l << QString(24, u' ') + tracos(16);
    l << u"               TOTAL --> "_s + dir(DinheiroExibido(t.totalGeral), 15);
    l << u" "_s << u" "_s;
    l << u"                      :.Sistema Vendrix"_s;
    for (int k = 0; k < 9; ++k)
        l << QString();
    return l;
}

// COALESCE makes the first print count as 1 when the column is still null, since null + 1 would
// stay null. The addition is done by the database, so no earlier read of the count is needed.
void ContarImpressao(Session &s, qint64 nrven, const QDateTime &agora)
{
    s.command(u"UPDATE T_VENDAS SET DTSTAT_V = ?, QTDIMPRES = COALESCE(QTDIMPRES, 0) + 1 WHERE NRVEN_V = ?"_s,
              {agora, nrven});
}

// When the order is not found, `c` keeps what it had.
void LerEnderecosDoRelatorio(Session &s, qint64 nrven, CabecalhoDoRelatorio &c)
{
    QSqlQuery q = s.exec(u"SELECT C.ENDCLI, C.BAICLI, C.CIDCLI, C.ESTCLI, E.ENDEMP, E.BAIEMP, E.CIDEMP, E.ESTEMP "
                         "FROM T_VENDAS V LEFT JOIN T_CLI C ON C.CDCLI = V.CDCLI_V "
                         "LEFT JOIN T_EMP E ON E.CDEMP = V.CDEMP_V WHERE V.NRVEN_V = ?"_s,
                         {nrven});
    if (!q.next())
        return;
    int k = 0;
    // Fields and columns are paired by position, the customer's four first and then the store's.
    for (QString *campo : {&c.endcli, &c.baicli, &c.cidcli, &c.estcli, &c.endemp, &c.baiemp, &c.cidemp, &c.estemp})
        *campo = q.value(k++).toString();
}

} // namespace vx::sales::otica
