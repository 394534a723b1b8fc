/*
 * Builds three printouts from data the caller has already fetched: a portrait list of incoming
 * notes with their totals, a landscape mirror of one note with costs and margins per item, and a
 * short portrait mirror with quantities only. Each builder turns its records into rows of finished
 * text in a table source, then lays out bands whose detail labels read that source by field name.
 * The column helper places a heading and its field together, and both mirrors share the block of
 * note values. Positions are in millimetres inside the margins, so the widths depend on the page
 * setup chosen at the top of each builder.
 */
#include "stock/purchasing/ImpressosDasEntradas.h"

#include "core/report/DataSource.h"
#include "core/report/Fonte.h"
#include "core/report/PageSetup.h"
#include "core/report/Renderer.h"
#include "core/report/Report.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "core/util/VendrixHome.h"
#include "stock/inventory/TextoDoEstoque.h"

#include <QSaveFile>

#include <tuple>

using namespace Qt::StringLiterals;

namespace vx::stock {

using report::BandKind;

namespace {

// One column of a printed table, used for both its heading and its cell. The two texts are
// borrowed pointers, here always string literals.
struct Coluna
{
    // Left edge and width, counted from the left margin of the page.
    double x, w;
    // `campo` has to match, letter for letter, a field name given to the report's TableDataSource.
    const char *titulo, *campo;
    Qt::Alignment alinhamento = Qt::AlignLeft;
};

// Adds each column twice with the same x and width, which keeps headings and values lined up: the
// heading in `titulos` at height `y`, the field at the top of `detalhe`. The two bands may be of
// any kind, so the caller decides where the headings are printed.
void colunas(report::Band &titulos, report::Band &detalhe, double y, std::initializer_list<Coluna> cols, double pontos)
{
    for (const Coluna &k : cols) {
        // The headings hold accented letters ("CÓDIGO", "DESCRIÇÃO"), so they must be decoded as
        // UTF-8; Latin-1 would garble them. The field names below are plain ASCII.
        titulos.addLabel({k.x, y, k.w, 4.5}, QString::fromUtf8(k.titulo))
            .setFont(report::Arial(pontos, true))
            .setAlignment(k.alinhamento);
        detalhe.addLabel({k.x, 0, k.w, 4.5}, report::field(QString::fromLatin1(k.campo)))
            .setFont(report::Arial(pontos))
            .setAlignment(k.alinhamento);
    }
}

// Besides quantities, this also formats the ICMS column of the list and the margin of the mirror.
QString qtd(Currency v)
{
    return texto::quantidade(v, 2);
}

// The note's total as the query's list shows it: ",0.00##".
QString totalDaNota(Currency v)
{
    return NumeroExibido(v, 4, 2);
}

// The note's values both mirrors print in their title band, from `y` down.
double valoresDaNota(report::Band &b, const NotaConsultada &n, double y, double largura)
{
    const auto par = [&b](double x, double yy, double w, const QString &rotulo, const QString &valor) {
        b.addLabel({x, yy, w, 4.5}, rotulo + u' ' + valor).setFont(report::Arial(8));
    };
    par(0, y, 60, u"EMISSÃO:"_s, DiaCurto(n.emissao));
    par(60, y, 70, u"TOTAL DOS PRODUTOS:"_s, n.totpro.toString(2));
    par(130, y, 70, u"DESCONTO COMERCIAL:"_s, n.vldesc.toString(2));
    par(0, y + 5, 60, u"TOTAL DA NOTA:"_s, n.totnf.toString(2));
    par(60, y + 5, 40, u"CFOP"_s, n.cfop);
    b.addLabel({100, y + 5, largura - 100, 4.5}, n.transp).setFont(report::Arial(8));
    par(0, y + 10, 60, u"NR DO CONHECIMENTO:"_s, n.confre);
    par(60, y + 10, 40, u"TIPO FRETE"_s, n.tpfre);
    par(100, y + 10, 50, u"VALOR FRETE"_s, n.vlfre.toString(2));
    par(150, y + 10, 50, u"CHEGADA:"_s, DiaCurto(n.chegada));
    return y + 15;
}

} // namespace

// The totals are added up while the rows are built, so the summary band prints fixed texts and
// does no sums of its own.
std::unique_ptr<report::Report> RelatorioDasEntradas(const QList<NotaConsultada> &notas, const CabecalhoDasEntradas &c)
{
    auto r = std::make_unique<report::Report>(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    r->info().title = u"RELATÓRIO DE ENTRADAS DE MERCADORIAS"_s;
    auto dados = std::make_shared<report::TableDataSource>(QStringList{u"nota"_s, u"emissao"_s, u"chegada"_s,
                                                                       u"defor"_s, u"total"_s, u"cfop"_s, u"icms"_s,
                                                                       u"frete"_s});
    Currency total, fob, cif;
    for (const NotaConsultada &n : notas) {
        // The values must follow the order of the field names above, since a row carries no names.
        // They are already text here, which is why the totals below add the Currency values of the
        // note instead.
        dados->addRow({n.nrnfc, DiaCurto(n.emissao), DiaCurto(n.chegada), n.defor, n.totnf.toString(2), n.cfop,
                       qtd(n.vlicms), n.vlfre.toString(2) + u' ' + n.tpfre.trimmed()});
        total += n.totnf;
        fob += n.fob();
        cif += n.cif();
    }
    r->setDataSource(dados);
    const double largura = 190;
    report::Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 24);
    // The page number is known only when the page is rendered, so this label takes a function
    // instead of a text. It captures nothing, because it runs after this builder has returned.
    cab.addLabel({0, 0, 40, 5}, [](const report::Context &ctx) { return u"PÁGINA: "_s + QString::number(ctx.page()); })
        .setFont(report::Arial(8));
    cab.addLabel({40, 0, 110, 5}, c.empresa).setFont(report::Arial(9, true)).setAlignment(Qt::AlignHCenter);
    cab.addLabel({130, 0, 60, 5}, u"EMISSÃO: "_s + c.emissao.toString(u"dd/MM/yyyy hh:mm:ss"_s))
        .setFont(report::Arial(8))
        .setAlignment(Qt::AlignRight);
    cab.addLabel({0, 7, 50, 5}, u"DE: "_s + c.de + u" A "_s + c.ate).setFont(report::Arial(8, true));
    cab.addLabel({45, 7, 100, 5}, u"RELATÓRIO DE ENTRADAS DE MERCADORIAS"_s)
        .setFont(report::Arial(10, true))
        .setAlignment(Qt::AlignHCenter);
    cab.addLabel({140, 7, 50, 5}, u"USUÁRIO: "_s + c.usuario).setFont(report::Arial(8, true)).setAlignment(Qt::AlignRight);
    report::Band &detalhe = r->addBand(BandKind::Detail, u"detalhe"_s, 4.5);
    // The headings go into the page header, at 15 to 19.5, above the rule at 21. The last column
    // ends at 168 + 22 = 190, the full width.
    colunas(cab, detalhe, 15,
            {{0, 18, "NOTA", "nota"},
             {18, 18, "EMISSAO", "emissao"},
             {36, 18, "CHEGADA", "chegada"},
             {54, 62, "FORNECEDOR", "defor"},
             {116, 22, "VALOR", "total", Qt::AlignRight},
             {140, 12, "CFOP", "cfop"},
             {152, 16, "ICMS% ANTEC", "icms", Qt::AlignHCenter},
             {168, 22, "FRETE", "frete", Qt::AlignRight}},
            7);
    cab.addLine({0, 21}, {largura, 21});
    report::Band &resumo = r->addBand(BandKind::Summary, u"resumo"_s, 12);
    resumo.addLine({0, 0.5}, {largura, 0.5});
    // Right edge at 96 + 42 = 138, the same as the "VALOR" column (116 + 22), so the total stands
    // under its figures. The two freight sums likewise end at 190, under "FRETE".
    resumo.addLabel({96, 1.5, 42, 4.5}, total.toString(2)).setFont(report::Arial(8, true)).setAlignment(Qt::AlignRight);
    resumo.addLabel({160, 1.5, 30, 4.5}, u"F "_s + fob.toString(2))
        .setFont(report::Arial(8, true))
        .setAlignment(Qt::AlignRight);
    resumo.addLabel({160, 6.5, 30, 4.5}, u"C "_s + cif.toString(2))
        .setFont(report::Arial(8, true))
        .setAlignment(Qt::AlignRight);
    return r;
}

// The title band is filled by fixed heights: note values, totals box, taxes, then column headings.
// Moving one block means checking the ones below it and the band's height of 50.
std::unique_ptr<report::Report> EspelhoDaNota(const NotaConsultada &n, const QList<ItemDoEspelho> &itens)
{
    auto r = std::make_unique<report::Report>(report::PageSetup::a4(report::PageSetup::Orientation::Landscape)
                                                  .setMargins(8, 8, 8, 8));
    r->info().title = u"ESPELHO DA NOTA"_s;
    // These names, the values of each row and the `campo` entries of the columns below must change
    // together; the first two must also keep the same order.
    const QStringList campos{u"cditem"_s,  u"qtsol"_s,  u"und"_s,     u"deitem"_s, u"ant"_s,    u"compra"_s,
                             u"dscicm"_s,  u"dscpc"_s,  u"desc"_s,    u"st"_s,     u"frete"_s,  u"ipi"_s,
                             u"suf"_s,     u"notif"_s,  u"custo"_s,   u"mg"_s,     u"venda"_s,  u"co"_s,
                             u"tribfed"_s, u"icmven"_s, u"lucro"_s};
    auto dados = std::make_shared<report::TableDataSource>(campos);
    for (const ItemDoEspelho &i : itens) {
        // The profit may have no value; its cell is then left blank, which tells it apart from a
        // profit of zero.
        const std::optional<Currency> lucro = i.lucroReal();
        dados->addRow({QString::number(i.cditem), qtd(i.qtSol), i.undven, i.deitem, i.oldvalcmp.toString(2),
                       i.valcmp.toString(2), i.dscicms.toString(2), i.dscpiscof.toString(2), i.vdesc.toString(2),
                       i.vlrsubst.toString(2), i.vlrfrete.toString(2), i.ipi.toString(2), i.vlrsufr.toString(2),
                       i.vlrntf.toString(2), i.custo.toString(2), qtd(i.margem), i.venda.toString(2),
                       i.vlrcstoper.toString(2), i.tribfed.toString(2), i.vlricmvnd.toString(2),
                       lucro ? lucro->toString(2) : QString()});
    }
    r->setDataSource(dados);
    // A4 landscape is 297 wide, less two margins of 8.
    const double largura = 281;
    report::Band &titulo = r->addBand(BandKind::Title, u"titulo"_s, 50);
    titulo.addLabel({0, 0, 200, 6}, n.defor).setFont(report::Arial(11, true));
    titulo.addLabel({200, 0, largura - 200, 6}, u"ESPELHO DA NOTA"_s)
        .setFont(report::Arial(11, true))
        .setAlignment(Qt::AlignRight);
    titulo.addLabel({200, 6, largura - 200, 5}, n.nrnfc).setFont(report::Arial(10, true)).setAlignment(Qt::AlignRight);
    // The width of 200 keeps the `transp` label clear of the totals box, which starts at 205. The
    // rows end at 23, above the tax heading at 26.
    valoresDaNota(titulo, n, 8, 200);
    // The totals box at the right.
    titulo.addBox({205, 12, 76, 17}).setBorderMm(0.2);
    // This adds `totalprosub`, unlike "TOTAL DOS PRODUTOS" on the left: with `totpro` 100 and
    // `totalprosub` 20, the box shows 120 and the left side 100.
    titulo.addLabel({207, 13, 72, 4.5}, u"Total Produtos "_s + (n.totalprosub + n.totpro).toString(2))
        .setFont(report::Arial(8));
    titulo.addLabel({207, 18, 72, 4.5}, u"Desconto Comercial: "_s + n.vldesc.toString(2)).setFont(report::Arial(8));
    // Shows up to four decimals, while the same total on the left is printed with two.
    titulo.addLabel({207, 23, 72, 4.5}, u"Valor Total da Nota: "_s + totalDaNota(n.totnf))
        .setFont(report::Arial(8, true));
    titulo.addLabel({0, 26, 120, 4.5}, u"IMPOSTOS E DESPESAS"_s).setFont(report::Arial(8, true));
    // Starts below the totals box, which ends at 12 + 17 = 29, so it can use the full width. A "%"
    // followed by a space is no place marker for `arg` and is printed as it stands.
    titulo.addLabel({0, 31, largura, 4.5},
                    u"sobre custo:  DESC ICMS R$ %1   PIS/CONFINS% %2   ICMS NOTIFICAÇÃO% %3   SUFRAMA% %4   VALOR ST %5"_s
                        .arg(n.vlicms.toString(2), n.piscofins.toString(2), n.icmsntf.toString(2),
                             n.suframa.toString(2), n.substrib.toString(2)))
        .setFont(report::Arial(8));
    titulo.addLabel({0, 36, largura, 4.5},
                    u"sobre venda:  Tributos Federais% %1   Custo Operacional% %2"_s.arg(n.imprenda.toString(2),
                                                                                         n.custoop.toString(2)))
        .setFont(report::Arial(8));
    report::Band &detalhe = r->addBand(BandKind::Detail, u"detalhe"_s, 4.5);
    const auto d = Qt::AlignRight;
    // The columns fill the page exactly, the last one ending at 256 + 25 = 281. Widening one means
    // taking the space from others.
    colunas(titulo, detalhe, 43,
            {{0, 12, "CÓDIGO", "cditem"},   {12, 9, "QTDE", "qtsol", d},     {22.5, 7.5, "UND", "und"},
             {30, 48, "DESCRIÇÃO", "deitem"}, {78, 12, "PAnterior", "ant", d}, {90, 12, "Compra", "compra", d},
             {102, 11, "DscIcm", "dscicm", d}, {113, 11, "DscPC", "dscpc", d}, {124, 10, "Desc-", "desc", d},
             {134, 12, "SubTrib+", "st", d},  {146, 11, "Frete+", "frete", d}, {157, 10, "Ipi+", "ipi", d},
             {167, 9, "Suf+", "suf", d},      {176, 10, "Notif", "notif", d},  {186, 12, "Custo", "custo", d},
             {198, 10, "MG%", "mg", d},       {208, 12, "Venda", "venda", d},  {220, 11, "C.O.-", "co", d},
             {231, 13, "TribFed-", "tribfed", d}, {244, 12, "IcmVen", "icmven", d},
             {256, 25, "LucroR%", "lucro", d}},
            6.5);
    titulo.addLine({0, 48.5}, {largura, 48.5});
    return r;
}

// Uses the same note values as the full mirror, but the items carry no prices, costs or margins.
std::unique_ptr<report::Report> EspelhoResumidoDaNota(const NotaConsultada &n, const QList<ItemDoEspelho> &itens)
{
    auto r = std::make_unique<report::Report>(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    r->info().title = u"ESPELHO RESUMIDO  DA NOTA"_s;
    auto dados = std::make_shared<report::TableDataSource>(QStringList{u"cditem"_s, u"qtsol"_s, u"und"_s, u"deitem"_s});
    for (const ItemDoEspelho &i : itens)
        dados->addRow({QString::number(i.cditem), qtd(i.qtSol), i.undven, i.deitem});
    r->setDataSource(dados);
    const double largura = 190;
    report::Band &titulo = r->addBand(BandKind::Title, u"titulo"_s, 36);
    titulo.addLabel({0, 0, largura, 6}, u"ESPELHO RESUMIDO  DA NOTA"_s)
        .setFont(report::Arial(11, true))
        .setAlignment(Qt::AlignHCenter);
    titulo.addLabel({0, 7, 150, 5}, n.defor).setFont(report::Arial(9, true));
    titulo.addLabel({150, 7, 40, 5}, n.nrnfc).setFont(report::Arial(9, true)).setAlignment(Qt::AlignRight);
    valoresDaNota(titulo, n, 13, largura);
    report::Band &detalhe = r->addBand(BandKind::Detail, u"detalhe"_s, 4.5);
    // The note values started at 13 and end at 28, so the headings fit at 29 to 33.5, just above
    // the rule at 34.5.
    colunas(titulo, detalhe, 29,
            {{0, 20, "CÓDIGO", "cditem"}, {20, 20, "QTDE", "qtsol", Qt::AlignRight}, {44, 14, "UND", "und"},
             {58, 132, "DESCRIÇÃO", "deitem"}},
            8);
    titulo.addLine({0, 34.5}, {largura, 34.5});
    return r;
}

} // namespace vx::stock
