/*
 * Builds the stock documents (movement, transfer, counting sheet, count result, turnover and items
 * without sales) and saves a report as PDF. Each builder follows one path: it copies its input
 * into a table source as formatted text, hands that to the report, then adds bands whose detail
 * labels fetch the row's values by field name. Small helpers supply the Letter page, paired
 * captions and fields, row shading and the footer. Coordinates are millimetres from the margins,
 * so largura has to agree with the page that was set up. The export takes a report so built and
 * renders it.
 */
#include "stock/inventory/RelatoriosDoEstoque.h"

#include "core/report/DataSource.h"
#include "core/report/Fonte.h"
#include "core/report/PageSetup.h"
#include "core/report/Renderer.h"
#include "core/report/Report.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "core/util/NomeDoArquivoDoRelatorio.h"
#include "core/util/VendrixHome.h"
#include "stock/inventory/TextoDoEstoque.h"

#include <QFile>
#include <QSaveFile>

#include <tuple>

using namespace Qt::StringLiterals;

namespace vx::stock {

using report::BandKind;

namespace {

// Letter portrait in millimetres. With 10 off each side, 215.9 leaves 195.9, the largura its users
// draw to.
report::PageSetup carta()
{
    return report::PageSetup::custom(QSizeF(215.9, 279.4)).setMargins(10, 10, 10, 10);
}

// One column of a listing: x and w place both the caption and the value, and campo has to match a
// name in the report's table source.
struct Coluna
{
    double x, w;
    const char *titulo, *campo;
};

// Adds each column to both bands at once, so a caption cannot drift from the values under it. The
// source need not be drawn in full: a field without an entry here is simply not printed.
void colunas(report::Band &titulos, report::Band &detalhe, std::initializer_list<Coluna> cols)
{
    for (const Coluna &k : cols) {
        // Captions hold accented letters in UTF-8, while the field names are plain ASCII.
        titulos.addLabel({k.x, 0.5, k.w, 4.5}, QString::fromUtf8(k.titulo)).setFont(report::Arial(8, true));
        detalhe.addLabel({k.x, 0, k.w, 4.5}, report::field(QString::fromLatin1(k.campo))).setFont(report::Arial(8));
    }
}

// Every other detail row shaded (the first white); `regua` rules each row
// off below.
void listrar(report::Band &detalhe, double largura, const QColor &cor, bool regua = false)
{
    // Callers add the shading before their columns, which puts the fill first among the band's
    // controls. The condition is asked for each row: 1, 3 and 5 are filled, 0, 2 and 4 stay white.
    detalhe.addBox({0, 0, largura, detalhe.height()})
        .setBorderMm(0)
        .setFill(cor)
        .setVisibleWhen([](const report::Context &c) { return c.row() % 2 == 1; });
    // The rule sits on the band's lower edge and has no condition, so the white rows get it too.
    if (regua)
        detalhe.addLine({0, detalhe.height()}, {largura, detalhe.height()}).setWidthMm(0.1);
}

// The grey of a button face, as the striped listings use.
const QColor CinzaDeBotao(0xF0, 0xF0, 0xF0);

// Closes a report with the system's name at the left and the page at the right. largura fixes
// where the right-hand label ends: with 190 it runs from 150 to 190.
void rodapeDoSistema(report::Report &r, double largura)
{
    report::Band &rodape = r.addBand(BandKind::PageFooter, u"rodape"_s, 6);
    rodape.addLabel({0, 1, 80, 5}, u"Sistema Vendrix"_s).setFont(report::Arial(8));
    // The page is unknown while the bands are being built, so a function supplies it later from
    // the context.
    rodape.addLabel({largura - 40, 1, 40, 5},
                    [](const report::Context &c) { return u"Página: "_s + QString::number(c.page()); })
        .setFont(report::Arial(8))
        .setAlignment(Qt::AlignRight);
}

} // namespace

// The movement document. The company and user texts come ready in the argument; the document
// itself decides whether it reads as a transfer.
std::unique_ptr<report::Report> RelatorioDoMovimento(const DadosDoRelatorioDoMovimento &d)
{
    auto r = std::make_unique<report::Report>(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    r->info().title = u"MOVIMENTAÇÃO DE ESTOQUE"_s;
    // Names and addRow values are matched by position, so the two lists change together; fab is
    // filled from mrcitem and emb from qtembitem.
    auto dados = std::make_shared<report::TableDataSource>(
        QStringList{u"cditem"_s, u"qtde"_s, u"und"_s, u"emb"_s, u"deitem"_s, u"fab"_s, u"obs"_s});
    // Only quantities above zero are printed; a zero or negative line leaves no row.
    for (const LinhaDoMovimento &l : d.documento.linhas)
        if (l.qtde > Currency())
            dados->addRow({texto::zeros(l.cditem, 6), texto::quantidade(l.qtde, 4), l.undven,
                           texto::quantidade(l.qtembitem, 2), l.deitem, l.mrcitem,
                           l.obsit.isEmpty() ? QString() : u"Obs: "_s + l.obsit});
    r->setDataSource(dados);
    const double largura = 190;
    // A destination makes it a transfer: the type is then a fixed text, motivo is not printed, and
    // the second company follows the first.
    const bool transferencia = d.documento.destino.has_value();
    report::Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 40);
    cab.addLabel({0, 0, largura, 7}, u"MOVIMENTAÇÃO DE ESTOQUE"_s)
        .setFont(report::Arial(13, true))
        .setAlignment(Qt::AlignHCenter);
    cab.addLabel({0, 9, 95, 5}, u"DATA: "_s + d.impressao.toString(u"dd/MM/yyyy"_s)).setFont(report::Arial(9));
    cab.addLabel({95, 9, 95, 5}, u"TIPO: "_s + (transferencia ? u"TRANSFERENCIA"_s : d.documento.motivo))
        .setFont(report::Arial(9));
    cab.addLabel({0, 14, 95, 5}, u"DOCUMENTO: "_s + d.documento.numdoc).setFont(report::Arial(9));
    cab.addLabel({95, 14, 95, 5}, u"Especie: "_s + NomeDaDirecao(d.documento.direcao)).setFont(report::Arial(9));
    cab.addLabel({0, 19, largura, 5},
                 u"EMPRESA: "_s + d.empresa + (transferencia ? u"      --> PARA: "_s + d.destino : QString()))
        .setFont(report::Arial(9));
    cab.addLabel({0, 24, 95, 5}, u"USUÁRIO: "_s + d.usuario).setFont(report::Arial(9));
    cab.addLabel({95, 24, 95, 5}, u"I.P: "_s + d.ip).setFont(report::Arial(9));
    cab.addLabel({0, 29, largura, 5}, u"OBS: "_s + d.documento.observacao).setFont(report::Arial(9));
    report::Band &titulos = r->addBand(BandKind::ColumnHeader, u"colunas"_s, 6);
    // Room for two lines of 4.5 each: the columns, and the observation below them.
    report::Band &detalhe = r->addBand(BandKind::Detail, u"detalhe"_s, 9);
    // The widths join without gaps and end at 150 + 40 = 190, the full width.
    colunas(titulos, detalhe,
            {{0, 18, "CÓDIGO", "cditem"},
             {18, 20, "QTDE", "qtde"},
             {38, 12, "UND", "und"},
             {50, 18, "QTD EMB", "emb"},
             {68, 82, "DESCRICAO", "deitem"},
             {150, 40, "FABRICANTE", "fab"}});
    // Starts under QTDE and takes the rest of the row (18 + 172 = 190). Its prefix was put in
    // together with the value, so a line without an observation shows no bare "Obs:".
    detalhe.addLabel({18, 4.5, 172, 4.5}, report::field(u"obs"_s)).setFont(report::Arial(7));
    titulos.addLine({0, 5.5}, {largura, 5.5});
    rodapeDoSistema(*r, largura);
    return r;
}

// The transfer document: a page header that carries the column captions itself, the lines, and a
// closing band for the receipt. It numbers its pages in the header and has no footer band.
std::unique_ptr<report::Report> RelatorioDaTransferencia(const DocumentoDaTransferencia &d, const QString &recebedor)
{
    auto r = std::make_unique<report::Report>(carta());
    r->info().title = u"Transferencia entre lojas"_s;
    auto dados = std::make_shared<report::TableDataSource>(
        QStringList{u"item"_s, u"cditem"_s, u"qtde"_s, u"und"_s, u"emb"_s, u"deitem"_s});
    // Numbers the printed lines from 1 in the document's order. Unlike the movement report, this
    // one prints a line whatever its quantity.
    int item = 0;
    for (const LinhaDaTransferencia &l : d.linhas)
        dados->addRow({QString::number(++item), texto::zeros(l.cditem, 6), texto::quantidade(l.qtde, 4), l.undven,
                       texto::quantidade(l.qtembitem, 2), l.deitem});
    r->setDataSource(dados);
    const double largura = 195.9;
    report::Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 35);
    cab.addLabel({0, 0, 140, 7}, u"Transferencia entre lojas Nº.: "_s + texto::zeros(d.numero, 6))
        .setFont(report::Arial(13, true));
    cab.addLabel({140, 0, largura - 140, 5}, u"Emitida em: "_s + d.emissao.toString(u"dd/MM/yyyy"_s))
        .setFont(report::Arial(9))
        .setAlignment(Qt::AlignRight);
    cab.addLabel({140, 6, largura - 140, 5},
                 [](const report::Context &c) { return u"Página: "_s + QString::number(c.page()); })
        .setFont(report::Arial(9))
        .setAlignment(Qt::AlignRight);
    cab.addLabel({0, 9, 130, 5}, u"Saída da Empresa: "_s + d.origem).setFont(report::Arial(9));
    cab.addLabel({0, 15, 130, 5}, u"Entrada na Empresa: "_s + d.destino).setFont(report::Arial(9));
    cab.addLine({0, 23}, {largura, 23});
    // These positions are repeated for the fields of the detail band below; a column moved here
    // must be moved there as well. The last one ends at 88 + 107.9 = 195.9.
    for (const auto &[x, w, titulo] : {std::tuple{0.0, 12.0, "Item"}, std::tuple{12.0, 20.0, "Código"},
                                       std::tuple{32.0, 20.0, "QTDE"}, std::tuple{52.0, 14.0, "UND"},
                                       std::tuple{66.0, 22.0, "Embalagem"}, std::tuple{88.0, 107.9, "Descrição"}})
        cab.addLabel({x, 24, w, 5}, QString::fromUtf8(titulo)).setFont(report::Arial(8, true));
    // The document's band has always carried these captions too, though no
    // line fills them.
    const char *legendas[] = {"Qtde", "Preço", "Total", "Peso Total", "Und", "Peso Kg", "Emb", "Qtde / Emb", "IPI"};
    // Nine captions share the width evenly: 195.9 / 9 is about 21.8, so the third starts near
    // 43.5. Another caption in the list narrows them all by itself.
    const double passo = largura / std::size(legendas);
    for (std::size_t i = 0; i < std::size(legendas); ++i)
        cab.addLabel({i * passo, 29.5, passo, 4.5}, QString::fromUtf8(legendas[i])).setFont(report::Arial(7));
    report::Band &detalhe = r->addBand(BandKind::Detail, u"detalhe"_s, 5);
    for (const auto &[x, w, campo] : {std::tuple{0.0, 12.0, "item"}, std::tuple{12.0, 20.0, "cditem"},
                                      std::tuple{32.0, 20.0, "qtde"}, std::tuple{52.0, 14.0, "und"},
                                      std::tuple{66.0, 22.0, "emb"}, std::tuple{88.0, 107.9, "deitem"}})
        detalhe.addLabel({x, 0, w, 4.5}, report::field(QString::fromLatin1(campo))).setFont(report::Arial(8));
    // The height has to hold the last label, which ends at 42 + 5 = 47.
    report::Band &resumo = r->addBand(BandKind::Summary, u"resumo"_s, 48);
    resumo.addLine({0, 1}, {largura, 1});
    // Counts lines, not units: three lines of 10 units give 3.
    resumo.addLabel({0, 3, 60, 5}, u"Total de Itens: "_s + QString::number(d.linhas.size()))
        .setFont(report::Arial(9, true));
    resumo.addLabel({0, 10, 120, 5}, u"Recebido em: ____/____/________   por:"_s).setFont(report::Arial(9));
    // A line to write on, along the lower edge of the label before it (10 + 5 = 15).
    resumo.addLine({75, 15}, {largura, 15});
    resumo.addLabel({0, 19, largura, 5}, u"OBSERVAÇÕES GERAIS"_s).setFont(report::Arial(9, true));
    // Free text, wrapped inside a box that ends at 24 + 10 = 34, just above the receiver's name at
    // 36.
    resumo.addLabel({0, 24, largura, 10}, d.observacao).setFont(report::Arial(8)).setWordWrap(true);
    resumo.addLabel({0, 36, 40, 5}, u"Nome do Recebedor"_s).setFont(report::Arial(9, true));
    resumo.addLabel({40, 36, largura - 40, 5}, recebedor).setFont(report::Arial(9));
    resumo.addLabel({0, 42, 80, 5}, u"Sistema Vendrix"_s).setFont(report::Arial(8));
    return r;
}

// The sheet to be filled in by hand: it lists the items without any quantity and gives each an
// empty box to write the count in.
std::unique_ptr<report::Report> FolhaDeContagem(const ListaDaContagem &lista, const QDateTime &impressao)
{
    auto r = std::make_unique<report::Report>(carta());
    r->info().title = u"Contagem de Estoque"_s;
    auto dados = std::make_shared<report::TableDataSource>(
        QStringList{u"cditem"_s, u"deitem"_s, u"und"_s, u"fab"_s});
    for (const LinhaDaContagem &l : lista.linhas())
        dados->addRow({QString::number(l.cditem), l.deitem, l.undven, l.mrcitem});
    r->setDataSource(dados);
    const double largura = 195.9;
    report::Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 14);
    cab.addLabel({0, 0, largura, 7}, u"Contagem de Estoque"_s).setFont(report::Arial(13, true)).setAlignment(Qt::AlignHCenter);
    cab.addLabel({0, 8, largura, 5}, u"Impresso em: "_s + impressao.toString(u"dd/MM/yyyy hh:mm:ss"_s))
        .setFont(report::Arial(8));
    report::Band &titulos = r->addBand(BandKind::ColumnHeader, u"colunas"_s, 6);
    report::Band &detalhe = r->addBand(BandKind::Detail, u"detalhe"_s, 6);
    // A darker grey than CinzaDeBotao, and no rule between the rows.
    listrar(detalhe, largura, QColor(0xE0, 0xE0, 0xE0));
    colunas(titulos, detalhe,
            {{0, 20, "Código", "cditem"}, {20, 100, "Descrição", "deitem"}, {120, 15, "Und", "und"},
             {135, 35, "Fabricante", "fab"}});
    // This column has no field behind it, so it is placed by hand and not through colunas. Caption
    // and box share x and width, and a change to one has to be made to the other.
    titulos.addLabel({170, 0.5, 25, 4.5}, u"Contagem"_s).setFont(report::Arial(8, true));
    detalhe.addBox({170, 0.5, 25, 5});
    titulos.addLine({0, 5.5}, {largura, 5.5});
    r->addBand(BandKind::Summary, u"resumo"_s, 8)
        .addLabel({0, 1, 80, 5}, u"Ítens: "_s + QString::number(lista.tamanho()))
        .setFont(report::Arial(9, true));
    rodapeDoSistema(*r, largura);
    return r;
}

// The result of a count: the columns of the counting sheet, with the counted quantity printed
// where the sheet has its box (at 170, 25 wide).
std::unique_ptr<report::Report> RelatorioDaContagem(const DadosDoRelatorioDaContagem &d)
{
    auto r = std::make_unique<report::Report>(carta());
    r->info().title = u"Relatório de Contagem de Estoque"_s;
    auto dados = std::make_shared<report::TableDataSource>(
        QStringList{u"cditem"_s, u"deitem"_s, u"und"_s, u"fab"_s, u"qtde"_s});
    // The quantity is formatted by its own toString(2) here, while the movement and transfer
    // reports go through texto::quantidade.
    for (const ItemDoRelatorioDaContagem &i : d.itens)
        dados->addRow({QString::number(i.cditem), i.deitem, i.undven, i.mrcitem, i.qtde.toString(2)});
    r->setDataSource(dados);
    const double largura = 195.9;
    report::Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 20);
    cab.addLabel({0, 0, largura, 7}, u"Relatório de Contagem de Estoque"_s)
        .setFont(report::Arial(13, true))
        .setAlignment(Qt::AlignHCenter);
    cab.addLabel({0, 8, 100, 5}, u"Impresso em: "_s + d.impressao.toString(u"dd/MM/yyyy hh:mm:ss"_s))
        .setFont(report::Arial(8));
    cab.addLabel({0, 13, 130, 5}, u"Empresa: "_s + d.empresa).setFont(report::Arial(9));
    cab.addLabel({130, 13, 65, 5}, u"Contagem N.: "_s + QString::number(d.numero)).setFont(report::Arial(9, true));
    report::Band &titulos = r->addBand(BandKind::ColumnHeader, u"colunas"_s, 6);
    report::Band &detalhe = r->addBand(BandKind::Detail, u"detalhe"_s, 5);
    colunas(titulos, detalhe,
            {{0, 20, "Código", "cditem"}, {20, 100, "Descrição", "deitem"}, {120, 15, "Und", "und"},
             {135, 35, "Fabricante", "fab"}, {170, 25, "Contagem", "qtde"}});
    titulos.addLine({0, 5.5}, {largura, 5.5});
    // Taller than the summary of the counting sheet, to hold the date to be filled in and the
    // signature line, whose caption is centred under it from 110 to 190.
    report::Band &resumo = r->addBand(BandKind::Summary, u"resumo"_s, 24);
    resumo.addLabel({0, 1, 80, 5}, u"Ítens: "_s + QString::number(d.itens.size())).setFont(report::Arial(9, true));
    resumo.addLabel({0, 10, 90, 5}, u"Data: ______/______/________"_s).setFont(report::Arial(9));
    resumo.addLine({110, 15}, {190, 15});
    resumo.addLabel({110, 16, 80, 5}, u"Responsável"_s).setFont(report::Arial(9)).setAlignment(Qt::AlignHCenter);
    rodapeDoSistema(*r, largura);
    return r;
}

namespace {

// Both ends are printed as received; an invalid date gives an empty text in Qt and leaves its side
// blank.
QString periodo(const CabecalhoDoGiro &c)
{
    return u"PERIODO: "_s + c.inicio.toString(u"dd/MM/yyyy"_s) + u" - "_s + c.fim.toString(u"dd/MM/yyyy"_s);
}

} // namespace

// One source serves both forms: the twelve fields and the totals are filled either way, and
// resumido only chooses the page, the columns and how much of the header and summary is drawn.
std::unique_ptr<report::Report> RelatorioDoGiro(const CabecalhoDoGiro &c, const QList<LinhaDoGiro> &linhas,
                                                bool resumido, bool zebrado)
{
    // Letter on its side is 279.4 wide and leaves 259.4 between the margins; A4 leaves 190.
    // largura below repeats this choice and must follow any change to it.
    auto r = std::make_unique<report::Report>(
        resumido ? report::PageSetup::a4().setMargins(10, 10, 10, 10)
                 : report::PageSetup::custom(QSizeF(279.4, 215.9)).setMargins(10, 10, 10, 10));
    r->info().title = u"RELATÓRIO DO GIRO DE PRODUTOS"_s;
    auto dados = std::make_shared<report::TableDataSource>(
        QStringList{u"cditem"_s, u"deitem"_s, u"und"_s, u"ultent"_s, u"qtdultent"_s, u"compra"_s, u"custo"_s,
                    u"markup"_s, u"preco"_s, u"entradas"_s, u"saidas"_s, u"saldo"_s});
    Currency compra, custo, preco, markup, entradas, saidas, saldo;
    for (const LinhaDoGiro &l : linhas) {
        dados->addRow({QString::number(l.cditem), l.deitem, l.undven, l.ultimaEntrada, texto::quantidade(l.saldoUltEnt, 2),
                       DinheiroExibido(l.compra), DinheiroExibido(l.custo), DinheiroExibido(l.markup), DinheiroExibido(l.preco), texto::quantidade(l.entradas, 2),
                       texto::quantidade(l.saidas, 2), texto::quantidade(l.saldo, 2)});
        // Purchase, cost and price are weighted by the balance, to give the value of the stock: a
        // price of 10 with a balance of 3 adds 30, and a negative balance takes its value away.
        compra += l.compra * l.saldo;
        custo += l.custo * l.saldo;
        preco += l.preco * l.saldo;
        // Markup is added unweighted, since the summary divides it by the number of lines: 20 and
        // 40 give 30, whatever their balances.
        markup += l.markup;
        entradas += l.entradas;
        saidas += l.saidas;
        saldo += l.saldo;
    }
    r->setDataSource(dados);
    const double largura = resumido ? 190 : 259.4;
    report::Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 20);
    cab.addLabel({0, 0, largura, 7}, u"RELATÓRIO DO GIRO DE PRODUTOS"_s)
        .setFont(report::Arial(13, true))
        .setAlignment(Qt::AlignHCenter);
    cab.addLabel({0, 8, 100, 5}, periodo(c)).setFont(report::Arial(8));
    cab.addLabel({100, 8, 90, 5}, u"GRUPO: "_s + c.grupo).setFont(report::Arial(8));
    // The summarised form prints neither company nor supplier, even when the caller fills them in.
    if (!resumido) {
        cab.addLabel({0, 13, 100, 5}, u"Empresa: "_s + c.empresa).setFont(report::Arial(8));
        cab.addLabel({100, 13, 100, 5}, u"Fornecedor: "_s + c.fornecedor).setFont(report::Arial(8));
        cab.addLabel({largura - 30, 13, 30, 5},
                     [](const report::Context &ctx) { return u"Pág.: "_s + QString::number(ctx.page()); })
            .setFont(report::Arial(8))
            .setAlignment(Qt::AlignRight);
    }
    report::Band &titulos = r->addBand(BandKind::ColumnHeader, u"colunas"_s, 6);
    report::Band &detalhe = r->addBand(BandKind::Detail, u"detalhe"_s, 4.5);
    // The summarised form ignores zebrado. The call has to stay ahead of colunas, or the fill
    // would come after the texts.
    if (zebrado && !resumido)
        listrar(detalhe, largura, CinzaDeBotao, true);
    // Each set must fit its page: the short one ends at 170 + 20 = 190, the long one at 242 + 17 =
    // 259 of 259.4.
    if (resumido)
        colunas(titulos, detalhe,
                {{0, 18, "CÓDIGO", "cditem"}, {18, 100, "DESCRIÇÃO", "deitem"}, {118, 12, "UND", "und"},
                 {130, 20, "ENTRADAS", "entradas"}, {150, 20, "SAÍDAS", "saidas"}, {170, 20, "SALDO", "saldo"}});
    else
        colunas(titulos, detalhe,
                {{0, 16, "CÓDIGO", "cditem"}, {16, 76, "DESCRIÇÃO", "deitem"}, {92, 10, "UND", "und"},
                 {102, 20, "DTULTENT", "ultent"}, {122, 18, "QTDULTENT", "qtdultent"}, {140, 17, "COMPRA", "compra"},
                 {157, 17, "CUSTO", "custo"}, {174, 16, "MARKUP", "markup"}, {190, 17, "PREÇO", "preco"},
                 {207, 18, "ENTRADAS", "entradas"}, {225, 17, "SAÍDAS", "saidas"}, {242, 17, "SALDO", "saldo"}});
    titulos.addLine({0, 5.5}, {largura, 5.5});
    // The full form needs the extra height for its line of totals, which ends at 7 + 5 = 12.
    report::Band &resumo = r->addBand(BandKind::Summary, u"resumo"_s, resumido ? 8 : 14);
    resumo.addLabel({0, 1, 60, 5}, u"ITENS: "_s + QString::number(linhas.size())).setFont(report::Arial(9, true));
    // The average markup divides by the number of lines, so an empty list must stay out of this
    // branch.
    if (!resumido && !linhas.isEmpty()) {
        // The texts go into one arg call in the order of the markers. Qt replaces them in a single
        // pass, so a % inside a value would not be taken for a marker.
        resumo.addLabel({0, 7, largura, 5},
                        u"COMPRA: %1   CUSTO: %2   PREÇO: %3   MARKUP MÉDIO: %4   ENTRADAS: %5   SAÍDAS: %6   SALDO: %7"_s
                            .arg(DinheiroExibido(compra), DinheiroExibido(custo), DinheiroExibido(preco), DinheiroExibido(markup / qint64(linhas.size())),
                                 texto::quantidade(entradas, 2), texto::quantidade(saidas, 2),
                                 texto::quantidade(saldo, 2)))
            .setFont(report::Arial(8));
    }
    rodapeDoSistema(*r, largura);
    return r;
}

// Lists items without sales, in one form only. It takes the same heading data as the turnover
// report but does not print the company, and its amounts come from the current balance, sldAtual.
std::unique_ptr<report::Report> RelatorioDosInativos(const CabecalhoDoGiro &c, const QList<ItemInativo> &itens,
                                                     bool zebrado)
{
    auto r = std::make_unique<report::Report>(report::PageSetup::custom(QSizeF(279.4, 215.9)).setMargins(10, 10, 10, 10));
    r->info().title = u"ITENS SEM MOVIMENTO DE VENDAS"_s;
    // Here each field is also a column, so a new one belongs in this list, in addRow and in the
    // call to colunas.
    auto dados = std::make_shared<report::TableDataSource>(
        QStringList{u"cditem"_s, u"deitem"_s, u"und"_s, u"ultent"_s, u"compra"_s, u"custo"_s, u"markup"_s,
                    u"preco"_s, u"saldo"_s, u"ultven"_s});
    Currency compra, custo, preco, markup, saldo;
    for (const ItemInativo &i : itens) {
        // The dates are formatted without a test, since Qt turns an invalid one into an empty
        // text.
        dados->addRow({QString::number(i.cditem), i.deitem, i.undven, i.dataUltEnt.toString(u"dd/MM/yyyy"_s),
                       DinheiroExibido(i.valcmp), DinheiroExibido(i.custo), DinheiroExibido(i.markup), DinheiroExibido(i.preco), texto::quantidade(i.sldAtual, 2),
                       i.ultimaVenda.toString(u"dd/MM/yyyy"_s)});
        // Weighted by the balance as in the turnover report: a purchase value of 4 with a balance
        // of 5 adds 20. The markup below is again a plain sum for the average.
        compra += i.valcmp * i.sldAtual;
        custo += i.custo * i.sldAtual;
        preco += i.preco * i.sldAtual;
        markup += i.markup;
        saldo += i.sldAtual;
    }
    r->setDataSource(dados);
    const double largura = 259.4;
    report::Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 20);
    cab.addLabel({0, 0, largura, 7}, u"ITENS SEM MOVIMENTO DE VENDAS"_s)
        .setFont(report::Arial(13, true))
        .setAlignment(Qt::AlignHCenter);
    cab.addLabel({0, 8, 100, 5}, periodo(c)).setFont(report::Arial(8));
    cab.addLabel({100, 8, 80, 5}, u"GRUPO: "_s + c.grupo).setFont(report::Arial(8));
    // Three labels share this line: 0 to 100, 100 to 180 and 180 to 259.
    cab.addLabel({180, 8, 79, 5}, u"FORNECEDOR: "_s + c.fornecedor).setFont(report::Arial(8));
    report::Band &titulos = r->addBand(BandKind::ColumnHeader, u"colunas"_s, 6);
    report::Band &detalhe = r->addBand(BandKind::Detail, u"detalhe"_s, 4.5);
    if (zebrado)
        listrar(detalhe, largura, CinzaDeBotao, true);
    // The last column ends at 236 + 23 = 259, inside the 259.4 of the page.
    colunas(titulos, detalhe,
            {{0, 16, "CÓDIGO", "cditem"}, {16, 90, "DESCRIÇÃO", "deitem"}, {106, 10, "UND", "und"},
             {116, 22, "ULT ENT", "ultent"}, {138, 20, "COMPRA", "compra"}, {158, 20, "CUSTO", "custo"},
             {178, 18, "MARKUP", "markup"}, {196, 20, "PREÇO", "preco"}, {216, 20, "SALDO", "saldo"},
             {236, 23, "ULT VENDA", "ultven"}});
    titulos.addLine({0, 5.5}, {largura, 5.5});
    report::Band &resumo = r->addBand(BandKind::Summary, u"resumo"_s, 14);
    resumo.addLabel({0, 1, 60, 5}, u"ITENS: "_s + QString::number(itens.size())).setFont(report::Arial(9, true));
    // Keeps the average from dividing by zero; the item count above is printed even when it is 0.
    if (!itens.isEmpty())
        resumo.addLabel({0, 7, largura, 5},
                        u"COMPRA: %1   CUSTO: %2   PREÇO: %3   MARKUP MÉDIO: %4   SALDO: %5"_s.arg(
                            DinheiroExibido(compra), DinheiroExibido(custo), DinheiroExibido(preco), DinheiroExibido(markup / qint64(itens.size())),
                            texto::quantidade(saldo, 2)))
            .setFont(report::Arial(8));
    rodapeDoSistema(*r, largura);
    return r;
}

// Finds a free name, renders the report and writes it there. The path is returned once writePdf is
// done, and an exception from it goes straight to the caller.
QString ExportarRelatorioDoEstoque(report::Report &relatorio)
{
    // The name is made from the title, so the title has to be set before the export.
    const QString base = NomeDoArquivoDoRelatorio(relatorio.info().title, QDateTime::currentDateTime());
    // The loop below cuts the last four characters of base, its .pdf, before adding the number:
    // X.pdf, if taken, becomes X (2).pdf and then X (3).pdf. It starts from base each time, so the
    // numbers do not pile up.
    QString arquivo = VendrixHome::file(base);
    // Two reports of the same title within a second keep both files.
    for (int n = 2; QFile::exists(arquivo); ++n)
        arquivo = VendrixHome::file(base.chopped(4) + u" (%1).pdf"_s.arg(n));
    report::writePdf(relatorio.build(), arquivo);
    return arquivo;
}

} // namespace vx::stock
