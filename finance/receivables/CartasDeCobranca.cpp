/*
 * Turns the titles and customers gathered by the collection desk into three printable documents: a
 * landscape statement, a portrait letter and a landscape list of customers. The statement and the
 * letter share one table of title rows, and each picks its columns from it by field name. In each
 * document a list of columns is handed to both the heading helper and the field helper, so
 * headings and values keep the same positions. Totals are computed from the structs, not read back
 * from the printed rows. Nothing here changes the database; the one query reads the company's
 * heading.
 */
#include "finance/receivables/CartasDeCobranca.h"

#include "core/db/Session.h"
#include "core/report/Band.h"
#include "core/report/DataSource.h"
#include "core/report/Report.h"
#include "core/util/Exibicao.h"
#include "finance/receivables/PecasDeRelatorio.h"

#include <QFileInfo>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace {

using namespace pecas;
using report::Band;
using report::BandKind;
using report::PageSetup;
using report::Report;
using report::TableDataSource;

// Adds a fixed text to a band and sets font and alignment in one call. The rectangle is x, y,
// width and height inside the band, and the defaults give 8-point regular text aligned left.
void rotulo(Band &b, QRectF r, const QString &t, int pontos = 8, bool negrito = false,
            Qt::Alignment a = Qt::AlignLeft)
{
    b.addLabel(r, t).setFont(fonte(pontos, negrito)).setAlignment(a);
}

// The rows of a customer's titles for a printout, as the desk shows them.
std::shared_ptr<TableDataSource> linhasDosTitulos(const QList<TituloEmCobranca> &titulos)
{
    // The field names are what the column lists of the statement and the letter refer to, as plain
    // strings. A name changed here must change in both lists, and the order must stay that of the
    // values passed to addRow below.
    auto dados = std::make_shared<TableDataSource>(
        QStringList{u"nrtit"_s, u"seqtit"_s, u"valtit"_s, u"ventit"_s, u"dias"_s, u"juros"_s, u"multa"_s,
                    u"pctit"_s, u"saldo"_s, u"custas"_s, u"vldesc"_s, u"numnf"_s, u"deban"_s, u"dtreg"_s,
                    u"deven"_s});
    // The "saldo" field takes devido.total, the amount due already computed for the title, and not
    // valtit less pctit. Interest and fine come from the same devido, so the three figures of a
    // row belong to one calculation.
    for (const TituloEmCobranca &t : titulos)
        dados->addRow({t.nrtit, t.seqtit, dinheiro(t.valtit), data(t.ventit), t.dias, dinheiro(t.devido.juros),
                       dinheiro(t.devido.multa), dinheiro(t.pctit), dinheiro(t.devido.total), dinheiro(t.custas),
                       dinheiro(t.vldesc), t.numnf, t.deban, data(t.dtreg), t.deven});
    // The returned pointer is shared, so the report that takes it keeps the rows alive after this
    // function ends.
    return dados;
}

} // namespace

// Reads the company's row once and trims each text. With no row for cdemp the result has blank
// texts and a null logo, and the printouts still come out, with an empty heading.
EmpresaDaCobranca EmpresaDaCobrancaDe(Session &s, int cdemp)
{
    EmpresaDaCobranca e;
    QSqlQuery q = s.exec(u"SELECT DEEMP, ENDEMP, BAIEMP, CIDEMP, ESTEMP, DDDEMP, FONEMP, LOCALLOGO FROM T_EMP "
                         "WHERE CDEMP = ?"_s,
                         {cdemp});
    if (!q.next())
        return e;
    e.nome = q.value(0).toString().trimmed();
    e.endereco = q.value(1).toString().trimmed();
    e.bairro = q.value(2).toString().trimmed();
    e.cidade = q.value(3).toString().trimmed();
    e.uf = q.value(4).toString().trimmed();
    // The outer trim removes the separating space when one half is blank: "92" and "" give "92",
    // and two blanks give an empty text.
    e.fone = (q.value(5).toString().trimmed() + u' ' + q.value(6).toString().trimmed()).trimmed();
    const QString logo = q.value(7).toString().trimmed();
    // A path that names nothing, or no picture, leaves the letter without a logo.
    if (!logo.isEmpty() && QFileInfo(logo).isFile())
        e.logo.load(logo);
    return e;
}

// Builds the statement from three bands: a page header with company, customer and column headings,
// one detail row per title, and a summary with the totals. The customer's address lines come from
// the collection fields (endcob, baicob, cidcob), not from another address.
report::Document ExtratoDeCobranca(const EmpresaDaCobranca &empresa, const ClienteEmCobranca &cliente,
                                   const QList<TituloEmCobranca> &titulos, const QDateTime &emissao,
                                   const QString &produto)
{
    // A landscape A4 page is 297 mm wide, so margins of 8 on both sides leave 281. The last column
    // ends exactly there (231 + 50), as does the line above the totals.
    Report r(PageSetup::a4(PageSetup::Orientation::Landscape).setMargins(8, 8, 8, 8));
    r.info().title = u"Extrato de Cobrança"_s;
    r.setDataSource(linhasDosTitulos(titulos));
    Band &topo = r.addBand(BandKind::PageHeader, u"cabecalho"_s, 44);
    rotulo(topo, {0, 0, 200, 6}, empresa.nome, 11, true);
    rotulo(topo, {0, 6, 200, 4}, QStringList{empresa.endereco, empresa.bairro, empresa.cidade, empresa.uf}.join(u" - "_s));
    rotulo(topo, {0, 10, 200, 4}, u"Fone: "_s + empresa.fone);
    topo.addLabel({220, 0, 60, 4}, pagina()).setFont(fonte(8)).setAlignment(Qt::AlignRight);
    rotulo(topo, {200, 4, 80, 4}, u"Emissão: "_s + emissao.toString(u"dd/MM/yyyy HH:mm"_s), 8, false, Qt::AlignRight);
    rotulo(topo, {100, 12, 80, 6}, u"Extrato de Cobrança"_s, 12, true, Qt::AlignCenter);
    // The code is padded with zeros to six digits, so 42 prints as 000042. The name is put in by
    // the last arg call, so a percent sign inside it is not taken for a placeholder.
    rotulo(topo, {0, 19, 140, 4}, u"Cliente: %1 - %2"_s.arg(cliente.cdcli, 6, 10, QChar(u'0')).arg(cliente.decli), 8, true);
    rotulo(topo, {140, 19, 140, 4}, u"CNPJ/CPF: "_s + cliente.cnpjcpf);
    rotulo(topo, {0, 23, 140, 4}, u"Endereço: "_s + cliente.endcob);
    rotulo(topo, {140, 23, 140, 4}, u"Bairro: "_s + cliente.baicob);
    rotulo(topo, {0, 27, 140, 4}, u"Complemento: "_s + cliente.compcob);
    rotulo(topo, {140, 27, 140, 4}, u"Referencia: "_s + cliente.refcob);
    rotulo(topo, {0, 31, 90, 4}, u"Cidade: "_s + cliente.cidcob);
    rotulo(topo, {90, 31, 50, 4}, u"UF: "_s + cliente.estcob);
    rotulo(topo, {140, 31, 140, 4}, u"Fone: "_s + (cliente.dddcli + u' ' + cliente.fonecli).trimmed());
    // Each entry holds the heading, the field name in the data source, the left position and the
    // width; the trailing true is set on the money columns.
    const QList<Coluna> colunas{
        {u"TÍT/DOC"_s, u"nrtit"_s, 0, 16},       {u"SEQ"_s, u"seqtit"_s, 16, 8},
        {u"VALOR"_s, u"valtit"_s, 24, 18, true}, {u"VENCTO"_s, u"ventit"_s, 44, 14},
        {u"DIAS"_s, u"dias"_s, 58, 9},           {u"VLR JUROS"_s, u"juros"_s, 67, 17, true},
        {u"VLR MULTA"_s, u"multa"_s, 84, 17, true}, {u"RECEBIDO"_s, u"pctit"_s, 101, 17, true},
        {u"SALDO"_s, u"saldo"_s, 118, 18, true}, {u"CUSTAS"_s, u"custas"_s, 136, 15, true},
        {u"DESCONTO"_s, u"vldesc"_s, 151, 16, true}, {u"NOTA"_s, u"numnf"_s, 169, 14},
        {u"PORTADOR"_s, u"deban"_s, 183, 34},    {u"EMISSÃO"_s, u"dtreg"_s, 217, 14},
        {u"VENDEDOR"_s, u"deven"_s, 231, 50},
    };
    // The headings start at 38 in a band 44 high, below the customer's lines, which end at 35.
    pecas::titulos(topo, colunas, 38);
    campos(r.addBand(BandKind::Detail, u"titulos"_s, 4.5), colunas, 4.5);
    const TotaisDosTitulos t = TotalizarTitulos(titulos);
    Band &sum = r.addBand(BandKind::Summary, u"totais"_s, 16);
    sum.addLine({0, 0.5}, {281, 0.5});
    // Places one bold total in the summary, right-aligned, at the position and width given.
    auto total = [&sum](double x, double w, Currency v) {
        sum.addLabel({x, 1.5, w, 4.5}, DinheiroExibido(v)).setFont(fonte(7, true)).setAlignment(Qt::AlignRight);
    };
    // Positions and widths repeat those of the columns above (24 and 18 are VALOR, 67 and 17 VLR
    // JUROS), so moving a column means moving its total too. SALDO has no total in this row; its
    // sum is printed below as the total with interest.
    total(24, 18, t.principal);
    total(67, 17, t.juros);
    total(84, 17, t.multas);
    total(101, 17, t.pago);
    total(136, 15, t.custas);
    total(151, 16, t.descontos);
    rotulo(sum, {0, 8, 60, 4}, produto, 7);
    rotulo(sum, {150, 7, 80, 4}, u"TOTAL COM JUROS - >"_s, 8, true, Qt::AlignRight);
    rotulo(sum, {231, 7, 40, 4}, DinheiroExibido(t.saldo), 8, true, Qt::AlignRight);
    rotulo(sum, {150, 11, 80, 4}, u"TOTAL SEM JUROS - >"_s, 8, true, Qt::AlignRight);
    // Principal less what was already received, with no interest, fine or costs: 1000.00 with
    // 200.00 received prints 800.00.
    rotulo(sum, {231, 11, 40, 4}, DinheiroExibido(t.principal - t.pago), 8, true, Qt::AlignRight);
    return r.build();
}

// Builds the letter in the same way as the statement, but from a Title band that carries the
// greeting, the customer's data and the column headings, followed by the titles and a closing
// Summary band. It prints the titles it is given without filtering them, so the caller decides
// which ones the customer is asked to pay.
report::Document CartaDeCobranca(const EmpresaDaCobranca &empresa, const ClienteEmCobranca &cliente,
                                 const QList<TituloEmCobranca> &titulos, const QDate &dia)
{
    // Portrait A4 is 210 mm wide; margins of 12 on both sides leave 186, where the last column
    // ends (157 + 29).
    Report r(PageSetup::a4().setMargins(12, 10, 12, 10));
    r.info().title = u"Carta de Cobrança"_s;
    r.setDataSource(linhasDosTitulos(titulos));
    Band &topo = r.addBand(BandKind::Title, u"carta"_s, 78);
    // A company without a usable logo has a null image. The text beside it starts at 55 in either
    // case, so the layout does not shift.
    if (!empresa.logo.isNull())
        topo.addImage({0, 0, 50, 22}).setImage(empresa.logo);
    rotulo(topo, {55, 2, 130, 6}, empresa.nome, 11, true);
    rotulo(topo, {55, 8, 130, 4}, QStringList{empresa.endereco, empresa.bairro, empresa.cidade, empresa.uf}.join(u" - "_s));
    rotulo(topo, {0, 26, 100, 5}, u"Prezado Cliente"_s, 10, true);
    rotulo(topo, {0, 33, 120, 4}, u"Nome: "_s + cliente.decli);
    rotulo(topo, {120, 33, 66, 4}, u"CNPJ/CPF: "_s + cliente.cnpjcpf);
    rotulo(topo, {0, 37, 186, 4}, u"Endereço: "_s + cliente.endcob);
    rotulo(topo, {0, 41, 90, 4}, u"Bairro: "_s + cliente.baicob);
    rotulo(topo, {90, 41, 96, 4}, u"Cidade: "_s + cliente.cidcob + u" - "_s + cliente.estcob);
    rotulo(topo, {0, 45, 186, 4}, u"Fone: "_s + (cliente.dddcli + u' ' + cliente.fonecli).trimmed());
    topo.addMemo({0, 52, 186, 10},
                 u"Em   nosso   sistema   encontra(m)-se   em   aberto(s)  até  a  presente  data   o(s)   título(s)   de   "
                 "vossa   responsabilidade,   abaixo relacionado(s):"_s)
        .setFont(fonte(9));
    // Fewer columns than the statement, over the same data source: the amount received, the
    // carrier and the seller are left out. The TOTAL column shows the "saldo" field, the amount
    // due.
    const QList<Coluna> colunas{
        {u"TÍTULO"_s, u"nrtit"_s, 0, 16},      {u"SEQ"_s, u"seqtit"_s, 16, 8},
        {u"NOTA"_s, u"numnf"_s, 24, 14},        {u"EMISSÃO"_s, u"dtreg"_s, 38, 14},
        {u"VENCIMENTO"_s, u"ventit"_s, 52, 18}, {u"DIAS"_s, u"dias"_s, 70, 9},
        {u"VALOR"_s, u"valtit"_s, 79, 18, true}, {u"JUROS"_s, u"juros"_s, 97, 15, true},
        {u"MULTA"_s, u"multa"_s, 112, 15, true}, {u"CUSTAS"_s, u"custas"_s, 127, 15, true},
        {u"DESC"_s, u"vldesc"_s, 142, 15, true}, {u"TOTAL"_s, u"saldo"_s, 157, 29, true},
    };
    pecas::titulos(topo, colunas, 72);
    campos(r.addBand(BandKind::Detail, u"titulos"_s, 4.5), colunas, 4.5);
    const TotaisDosTitulos t = TotalizarTitulos(titulos);
    // This band holds the totals, the notice and the signature together. Its lowest label ends at
    // 61, within the height of 80.
    Band &sum = r.addBand(BandKind::Summary, u"fecho"_s, 80);
    sum.addLine({0, 0.5}, {186, 0.5});
    rotulo(sum, {0, 1.5, 60, 4.5}, u"TOTAIS "_s, 8, true);
    rotulo(sum, {79, 1.5, 18, 4.5}, DinheiroExibido(t.principal), 7, true, Qt::AlignRight);
    rotulo(sum, {157, 1.5, 29, 4.5}, DinheiroExibido(t.saldo), 7, true, Qt::AlignRight);
    // This label and the next one are a single sentence broken by hand over two lines of 186 mm,
    // so a change of wording has to be divided between them again.
    rotulo(sum, {0, 12, 186, 4},
           u"Informamos que o não pagamento do(s)  título(s) relacionado(s) implicará no envio da informação ao SPC-Serviço  de "_s,
           8);
    rotulo(sum, {0, 16, 186, 4},
           u"Proteção ao Crédito e SERASA. Isso poderá ocorrer  no prazo de 05 (cinco) dias após a emissão deste documento."_s,
           8);
    rotulo(sum, {0, 22, 186, 4}, u"Caso, o(s) mesmo(s) tenha(m) sido quitado(s), favor desconsiderar este aviso."_s, 8);
    // The place is fixed text; only the date comes from the caller.
    rotulo(sum, {0, 32, 186, 4}, u"Vuveri-AM, "_s + dia.toString(u"dd/MM/yyyy"_s), 9);
    rotulo(sum, {50, 52, 90, 4}, u"______________________________________"_s, 9, false, Qt::AlignCenter);
    rotulo(sum, {50, 57, 90, 4}, u"DEPARTAMENTO DE COBRANÇA"_s, 9, true, Qt::AlignCenter);
    return r.build();
}

// Builds the list of customers, one row each with the number of titles and the balance, and a
// grand total in the page footer. The period is printed as the text received and filters nothing
// here.
report::Document ClientesEmCobranca(const QList<ClienteEmCobranca> &clientes, const QString &ini, const QString &fin,
                                    const QDateTime &emissao, bool primeiraPrateada)
{
    Report r(PageSetup::a4(PageSetup::Orientation::Landscape).setMargins(8, 8, 8, 8));
    r.info().title = u"RELAÇÃO DE CLIENTES - EM COBRANÇA"_s;
    auto dados = std::make_shared<TableDataSource>(QStringList{u"cdcli"_s, u"decli"_s, u"endereco"_s, u"bairro"_s,
                                                               u"ddd"_s, u"fone"_s, u"cidade"_s, u"titulos"_s,
                                                               u"saldo"_s});
    // Summed in the same loop that fills the rows, because the footer's text is made once, further
    // down, and needs the finished total.
    Currency total;
    for (const ClienteEmCobranca &c : clientes) {
        // The code is stored as text padded to six digits, so 42 appears as 000042.
        dados->addRow({u"%1"_s.arg(c.cdcli, 6, 10, QChar(u'0')), c.decli, c.endcob, c.baicob, c.dddcli, c.fonecli,
                       c.cidcob, c.qtdeTit, dinheiro(c.saldo)});
        total += c.saldo;
    }
    r.setDataSource(dados);
    Band &topo = r.addBand(BandKind::PageHeader, u"cabecalho"_s, 20);
    rotulo(topo, {0, 0, 180, 6}, u"RELAÇÃO DE CLIENTES - EM COBRANÇA"_s, 11, true);
    // Both texts go into one arg call, which replaces the two placeholders in a single pass, so a
    // percent sign typed in the period cannot be mistaken for one.
    rotulo(topo, {0, 6, 180, 4}, u"Período: %1 e %2"_s.arg(ini, fin));
    // The page number is given as a function because it depends on the page being printed; the
    // other labels of this header are fixed when the band is made.
    topo.addLabel({200, 0, 80, 4}, [](const report::Context &c) { return u"PÁGINA: "_s + QString::number(c.page()); })
        .setFont(fonte(8))
        .setAlignment(Qt::AlignRight);
    rotulo(topo, {200, 4, 80, 4}, u"EMISSÃO: "_s + emissao.toString(u"dd/MM/yyyy HH:mm:ss"_s), 8, false, Qt::AlignRight);
    const QList<Coluna> colunas{
        {u"CÓDIGO"_s, u"cdcli"_s, 0, 16},  {u"NOME"_s, u"decli"_s, 16, 62},   {u"Endereço:"_s, u"endereco"_s, 78, 62},
        {u"Bairro"_s, u"bairro"_s, 140, 30}, {u"DDD"_s, u"ddd"_s, 170, 9},    {u"FONE"_s, u"fone"_s, 179, 22},
        {u"Cidade"_s, u"cidade"_s, 201, 30}, {u"Títulos"_s, u"titulos"_s, 231, 14},
        {u"TOTAL"_s, u"saldo"_s, 245, 36, true},
    };
    pecas::titulos(topo, colunas, 14);
    Band &linhas = r.addBand(BandKind::Detail, u"clientes"_s, 4.5);
    // White and silver in turn, from the colour the caller's switch shows.
    const int desvio = primeiraPrateada ? 1 : 0;
    // The silver box covers the whole row and goes in ahead of the fields that lie over it. With
    // the switch off, row 0 gives 0 and stays white, and row 1 gives 1 and is silver; with it on,
    // row 0 gives 1 and starts silver.
    linhas.addBox({0, 0, 281, 4.5})
        .setBorderMm(0)
        .setFill(QColor(0xC0, 0xC0, 0xC0))
        .setVisibleWhen([desvio](const report::Context &c) { return (c.row() + desvio) % 2 == 1; });
    campos(linhas, colunas, 4.5);
    Band &rodape = r.addBand(BandKind::PageFooter, u"rodape"_s, 6);
    rotulo(rodape, {0, 1, 80, 4}, u"Sistema Vendrix"_s);
    // This is the total of the whole list, not a subtotal of the page.
    rotulo(rodape, {160, 1, 121, 4}, u"Total a Receber: R$  "_s + DinheiroExibido(total), 8, true, Qt::AlignRight);
    return r.build();
}

} // namespace vx::finance
