/*
 * Turns a recorded order into a printed document in one of three layouts: a full letter page, a
 * letter page holding two copies side by side, or an A4 service order with a receipt. The reading
 * functions gather the order, its vehicles, due dates and reprint mark into one data structure,
 * and the layout functions take that structure as read-only input and never query the database.
 * Every layout starts from the same helper, which fills the title and turns the items into table
 * rows; the detail bands then pick their values from those rows by column name. Prices and due
 * dates must therefore be adjusted before a layout is built. The last two functions choose the
 * layout, build the document and write it out.
 */
#include "sales/orders/printouts/PedidoGrafico.h"

#include "sales/orders/printouts/ArquivoDoRelatorio.h"
#include "sales/orders/printouts/TextoDasImpressoes.h"

#include "core/db/Session.h"
#include "core/report/Context.h"
#include "core/report/Controls.h"
#include "core/report/DataSource.h"
#include "core/report/PageSetup.h"
#include "core/report/Report.h"
#include "core/util/Documents.h"
#include "core/util/Numbers.h"
#include "core/util/VendrixHome.h"

#include <QFile>

namespace vx::sales::impressos {

using namespace Qt::StringLiterals;
using report::Band;
using report::BandKind;

namespace {

const QString MarcaDaSegundaVia = u"RE-IMPRESSÃO !.."_s;

// "Página: n", without the page count.
report::TextFn paginaAtual()
{
    // The text is a function rather than a string because the page number is known only while the
    // pages are being built; it is asked for again with each page's context.
    return [](const report::Context &c) { return u"Página: "_s + QString::number(c.page()); };
}

// Letter paper in millimetres, 8.5 × 11 inches. The layouts' coordinates are in the same unit.
QSizeF carta()
{
    return {215.9, 279.4};
}

// The order's total as its printouts show it: the stored total plus the
// delivery fee.
Currency totalDoPedido(const Registro &v)
{
    // The page total, the receipt's amount and its amount in words all come through here, so they
    // cannot disagree. A stored total of 100,00 with a fee of 5,00 gives 105,00 in each place.
    return v.m("TOTVEN_V") + v.m("VLR_ACRESC");
}

// The observation in three lines of 60, the third from `terceira`; cash
// handed over takes the third.
QStringList linhasDaObservacao(const Registro &v, int terceira)
{
    // With `terceira` at 120 the three pieces follow on without a gap; a smaller start repeats
    // characters of the second line and a larger one skips some. mid() past the end gives an empty
    // string, so a short or empty observation still yields three entries, which the caller's loop
    // over three lines relies on.
    const QString obs = v.bruto("OBSVEN_V");
    QStringList l{obs.mid(0, 60), obs.mid(60, 60), obs.mid(terceira, 60)};
    // The change note replaces the third piece instead of being added to it, so observation text
    // that would have stood there is not printed when cash was handed over.
    if (v.m("VLRPGDINH") > Currency())
        l[2] = u"Troco para: R$ "_s + dinheiro(v.m("VLRPGDINH"));
    return l;
}

// The item lines as the layouts read them: number, code, quantity, unit,
// description, maker, price, total (price × quantity cut to cents), serial
// numbers, note and the raw-material mark.
std::shared_ptr<report::TableDataSource> linhasDosItens(const QList<Registro> &itens)
{
    // The detail bands ask for these names, so renaming a column here means changing the layouts'
    // field names too. Each row below must give its values in exactly this order, one for each
    // name.
    auto t = std::make_shared<report::TableDataSource>(
        QStringList{u"LINHA"_s, u"CDITEM"_s, u"QTDE"_s, u"UND"_s, u"DEITEM"_s, u"MARCA"_s, u"PRECO"_s, u"TOTAL"_s,
                    u"NUMSERIE"_s, u"OBS"_s, u"MP"_s});
    int n = 0;
    for (const Registro &i : itens) {
        // The total is computed from the price and quantity of this very line, so a price set to
        // zero beforehand also prints a zero total. Cutting rather than rounding matters for
        // fractions of a cent: 2,345 × 3 = 7,035 prints as 7,03.
        const Currency q = i.m("QTDESOL_IV"), preco = i.m("PRECPRA_IV");
        // The description as far as its column holds it: the labels do not clip.
        t->addRow({++n, zeros(i.i("CDITEM_IV"), 6), quantidade(q), i.t("UNDITEM_IV"), i.t("DEITEM_IV").left(48),
                   i.t("MARCA_IV"), dinheiro(preco), dinheiro(TruncaCentavos(preco * q)), i.t("NUMSERIE"),
                   i.t("OBS"), i.sim("MP") ? u"S"_s : u"N"_s});
    }
    return t;
}

// A layout of the order on its paper: its title and its item lines.
std::unique_ptr<report::Report> novoRelatorio(const DadosDoPedidoGrafico &d, const report::PageSetup &papel,
                                              const QString &titulo)
{
    auto r = std::make_unique<report::Report>(papel);
    // `titulo` must contain %1, which receives the order number padded to six digits: order 1234
    // becomes 001234.
    r->info().title = titulo.arg(zeros(d.relatorio.pedido.numero(), 6));
    r->setDataSource(linhasDosItens(d.relatorio.itens));
    return r;
}

// A serial-number text worth a line of its own.
bool temNumeroDeSerie(const QString &numserie)
{
    // A lone dash counts as no serial number, the same as blank text, so such an item does not get
    // a taller band.
    const QString t = numserie.trimmed();
    return !t.isEmpty() && t != u"-";
}

Currency somaDasQuantidades(const QList<Registro> &itens)
{
    // Adds the quantities of every line whatever its unit, raw materials included; an empty list
    // gives zero.
    Currency soma;
    for (const Registro &i : itens)
        soma += i.m("QTDESOL_IV");
    return soma;
}

// Caption and value side by side.
void par(Band &b, double x, double y, const QString &rotulo, double larguraDoRotulo, const QString &valor,
         double largura, double pontos = 7)
{
    // The value starts exactly where the caption's width ends, so widening a caption moves its
    // value to the right and may push it into the neighbouring pair.
    b.addLabel({x, y, larguraDoRotulo, 4}, rotulo).setFont(FonteDoRelatorio(pontos, true));
    b.addLabel({x + larguraDoRotulo, y, largura, 4}, valor).setFont(FonteDoRelatorio(pontos));
}

// One column of an item table, used both for its heading and for its value. `campo` must be one of
// the names set up in linhasDosItens. The headings carry accents and are read as UTF-8, while the
// field names are plain ASCII. Positions and widths are in millimetres from the left margin.
struct Coluna
{
    const char *titulo, *campo;
    double x, w;
    Qt::Alignment alinhamento;
};

// The due-date band: "Vencimentos" and ten boxes, two rows of five; none
// without due dates, one row for up to five (and no due date beyond the
// fifth box). A due date without a date leaves its box blank.
void faixaDeVencimentos(report::Report &r, const DadosDoPedidoGrafico &d)
{
    // `titulos` is the number of instalments and may be larger than the list of dates, which can
    // be empty or cut to ten. The count decides whether the band shows; either of the two can ask
    // for the second row.
    const int titulos = d.titulos;
    const bool duasLinhas = titulos > 5 || d.relatorio.vencimentos.size() > 5;
    Band &b = r.addBand(BandKind::Title, u"QRBandTitulos"_s, duasLinhas ? 21 : 11.6);
    b.setVisible(titulos > 0);
    b.addLabel({0, 0, 40, 4}, u"Vencimentos"_s).setFont(FonteDoRelatorio(7, true)).setName(u"QRLabel240"_s);
    const int caixas = duasLinhas ? 10 : 5;
    for (int k = 0; k < caixas; ++k) {
        // The integer division picks the row and the remainder the column. The eighth box, k = 7,
        // lands in column 2 of row 1: x = 77, y = 4.5 + 8.2 = 12.7.
        const double x = 38.5 * double(k % 5), y = 4.5 + 8.2 * double(k / 5);
        b.addBox({x, y, 37, 7.6});
        const QString n = QString::number(k + 1).rightJustified(2, u'0');
        // The size test must come first, since at() may not be called beyond the end of the list.
        // One flag serves both labels, so a box never shows an amount without its date.
        const bool cheia = k < d.relatorio.vencimentos.size() && d.relatorio.vencimentos.at(k).data.isValid();
        b.addLabel({x + 1, y + 0.3, 35, 3.4}, cheia ? dataCurta(d.relatorio.vencimentos.at(k).data) : QString())
            .setFont(FonteDoRelatorio(7))
            .setAlignment(Qt::AlignHCenter)
            .setName(u"qrTitulo"_s + n);
        b.addLabel({x + 1, y + 3.8, 35, 3.4}, cheia ? dinheiro(d.relatorio.vencimentos.at(k).valor) : QString())
            .setFont(FonteDoRelatorio(7))
            .setAlignment(Qt::AlignHCenter)
            .setName(u"qrValtit"_s + n);
    }
}

// "REFERENTE A:" and the order's vehicles, when it has any.
void faixaDosVeiculos(report::Report &r, const QList<Registro> &veiculos, double largura)
{
    // Without vehicles no band is added at all, so the totals follow the items without a gap.
    if (veiculos.isEmpty())
        return;
    // The rows start at 9 and step by 4.2. Three vehicles make the band 22.6 high, and the last
    // row, 4 high from 17.4, ends at 21.4 inside it.
    Band &b = r.addBand(BandKind::Summary, u"Qref"_s, 10 + 4.2 * double(veiculos.size()));
    b.addLabel({0, 1, 40, 4}, u"REFERENTE A:"_s).setFont(FonteDoRelatorio(7, true));
    // Positions are given for a width of 196 and scaled by `largura`, so a narrower page keeps the
    // proportions between the columns.
    const struct
    {
        const char *titulo;
        double x, w;
    } colunas[] = {{"Modelo", 0, 45}, {"Marca", 46, 30}, {"Ano", 77, 14}, {"Placa", 92, 22}, {"De:", 115, 40},
                   {"Para:", 156, 40}};
    for (const auto &c : colunas)
        b.addLabel({c.x * largura / 196, 5, c.w * largura / 196, 4}, QString::fromUtf8(c.titulo))
            .setFont(FonteDoRelatorio(7, true));
    double y = 9;
    for (const Registro &v : veiculos) {
        // The values stand in the order of `colunas`, and the loop pairs them by index. A new
        // column needs an entry in both arrays and a higher loop limit.
        const QString valores[] = {v.t("MODELO"), v.t("MARCAVEIC"), v.t("ANOFAB"), v.t("PLACA"),
                                   v.t("CIDORIG") + u'/' + v.t("UFORIG"), v.t("CIDDEST") + u'/' + v.t("UFDEST")};
        for (int k = 0; k < 6; ++k)
            b.addLabel({colunas[k].x * largura / 196, y, colunas[k].w * largura / 196, 4}, valores[k])
                .setFont(FonteDoRelatorio(7));
        y += 4.2;
    }
}

// The item band: the line, and the serial numbers under the description
// when there are any.
void faixaDosItens(report::Report &r, const QList<Coluna> &colunas, double xDaSerie, double alturaSemSerie)
{
    // One band serves all the items: its labels are laid out once here and are filled again from
    // each row, so whatever differs between items has to be decided in the handler below.
    Band &det = r.addBand(BandKind::Detail, u"qrband2"_s, alturaSemSerie);
    for (const Coluna &c : colunas)
        det.addLabel({c.x, 0.3, c.w, 3.8}, report::field(QString::fromLatin1(c.campo)))
            .setFont(FonteDoRelatorio(7))
            .setAlignment(c.alinhamento);
    det.addLabel({xDaSerie, 4.2, 120, 3.6}, report::field(u"NUMSERIE"_s))
        .setFont(FonteDoRelatorio(6.5))
        .setName(u"NumSerie"_s);
    // The handler runs later, while the report is being built, so it must hold its own copy of the
    // height; a reference to the parameter would no longer be valid by then.
    det.setBeforePrint([alturaSemSerie](report::BandEvent &ev) {
        const bool serie = temNumeroDeSerie(ev.context.value(u"NUMSERIE"_s).toString());
        const bool mp = ev.context.value(u"MP"_s).toString() == u"S";
        // Visibility and font are set for every item, not only the special ones, because the same
        // controls print the next line too: without the reset, the italics of a raw material would
        // carry over to the products after it. The serial label is matched first by its name and
        // so keeps its own 6.5 point font.
        for (const auto &ctl : ev.band.controls()) {
            if (ctl->name() == u"NumSerie")
                ctl->setVisible(serie);
            else if (auto *l = dynamic_cast<report::Label *>(ctl.get()))
                l->setFont(FonteDoRelatorio(7, false, mp));
        }
        // A serial number needs room for its second line, but a band that is already tall stays as
        // it is: 4.2 grows to 8.0, while 15.9 remains 15.9.
        ev.height = serie ? std::max(alturaSemSerie, 8.0) : alturaSemSerie;
    });
}

// Takes the same column list as faixaDosItens, which keeps each heading above its values; `y` is
// the place inside whichever band carries the headings.
void legendas(Band &b, const QList<Coluna> &colunas, double y)
{
    for (const Coluna &c : colunas)
        b.addLabel({c.x, y, c.w, 4}, QString::fromUtf8(c.titulo)).setFont(FonteDoRelatorio(7, true)).setAlignment(c.alinhamento);
}

} // namespace

// Only the two graphic modes give a layout, after blanks around the mode are trimmed. The
// service-order flag counts only in the first of them; in two-column mode it is ignored. An empty
// result tells the caller that the mode has no graphic reprint.
std::optional<LayoutDoPedido> LayoutDaSegundaVia(const QString &modo, bool ordemDeServico)
{
    const QString m = modo.trimmed();
    if (m == ModoGrafico)
        return ordemDeServico ? LayoutDoPedido::OrdemDeServico : LayoutDoPedido::Pedido;
    if (m == ModoGrafico2Colunas)
        return LayoutDoPedido::DuasColunas;
    return std::nullopt;
}

// The number goes in without leading zeros, unlike the page titles: order 42 reads "N.: 42".
QString ReferenciaDaOrdemDeServico(qint64 pedido)
{
    return u"PAGAMENTO DA ORDEM DE SERVIÇO DE N.: "_s + QString::number(pedido);
}

// Gives callers outside this code the same total the pages print, delivery fee included, rather
// than the stored total alone.
Currency ValorDoPedidoGrafico(const Registro &venda)
{
    return totalDoPedido(venda);
}

// The report data comes first because the address step then works on the order inside it. The
// vehicle query needs both the document number and its company, as well as the type "V", and sorts
// by CDVEIC so that repeated prints list them in the same order.
DadosDoPedidoGrafico LerPedidoGrafico(Session &s, const AmbienteDeImpressao &a, qint64 pedido, int cdemp)
{
    DadosDoPedidoGrafico d;
    d.relatorio = LerRelatorioDoPedido(s, a, pedido, cdemp);
    EnderecoPelaReferencia(s, d.relatorio.pedido);
    d.nomeDoSistema = a.nomeDoSistema;
    d.veiculos = lerRegistros(s, u"SELECT * FROM T_VEICULOS WHERE NUMDOC = ? AND EMPDOC = ? AND TD = 'V' ORDER BY CDVEIC"_s,
                              {pedido, cdemp});
    const QString logo = VendrixHome::file(u"logoOs.jpg"_s);
    // The path is kept only when the file exists; otherwise it is left unset and the service order
    // is printed without an image.
    if (QFile::exists(logo))
        d.logoDaOrdemDeServico = logo;
    return d;
}

// Starts from the ordinary reading and then changes only what a reprint shows differently: the
// mark, the prices of raw materials and the due dates. Zeroing the price here is enough to zero
// the line's total as well, since that is worked out later from the price. The order's stored
// totals are not touched.
DadosDoPedidoGrafico LerSegundaViaGrafica(Session &s, const AmbienteDeImpressao &a, qint64 pedido, int cdemp)
{
    DadosDoPedidoGrafico d = LerPedidoGrafico(s, a, pedido, cdemp);
    d.relatorio.marca = MarcaDaSegundaVia;
    // The consultation's reprint lists a raw material at no price, whatever
    // the terminal shows of them on the order it prints.
    for (Registro &i : d.relatorio.itens)
        if (i.sim("MP"))
            i.definir("PRECPRA_IV", 0);
    // Due dates: the titles the order gave, else its payment form's plan.
    // Cancelled titles are left out: a released order's old titles stay
    // cancelled beside the new ones.
    const QList<Registro> titulos =
        lerRegistros(s,
                     u"SELECT VENTIT, VALTIT FROM T_REC WHERE NRVEN = ? AND CODEMP = ? AND COALESCE(STATIT, 'A') <> 'C' "
                     "ORDER BY VENTIT, SEQTIT, AUTOCOD"_s,
                     {pedido, cdemp});
    // Without titles the due dates already read with the order stay in place, and only the count
    // is set, from the number of instalments.
    if (titulos.isEmpty()) {
        d.titulos = int(d.relatorio.pedido.parcelas.size());
    } else {
        // The count covers all the titles while the list stops at ten, the number of boxes on the
        // page: twelve titles give a count of 12 and ten dates. The list is emptied first so that
        // the payment form's plan does not mix with the real titles.
        d.titulos = int(titulos.size());
        d.relatorio.vencimentos.clear();
        for (qsizetype k = 0; k < titulos.size() && k < 10; ++k)
            d.relatorio.vencimentos << Vencimento{titulos.at(k).d("VENTIT").date(), titulos.at(k).m("VALTIT")};
    }
    return d;
}

// Builds the page from report data the caller already holds, without reading the order again. The
// due dates are dropped on purpose, so any boxes shown are blank. The query takes its number and
// company from `d` because `relatorio` has been moved from by then. The system name and the logo
// are not filled in here.
DadosDoPedidoGrafico PedidoGraficoDoQuadro(Session &s, DadosDoRelatorioDoPedido relatorio)
{
    DadosDoPedidoGrafico d;
    d.relatorio = std::move(relatorio);
    d.relatorio.vencimentos.clear();
    d.veiculos = lerRegistros(s, u"SELECT * FROM T_VEICULOS WHERE NUMDOC = ? AND EMPDOC = ? AND TD = 'V' ORDER BY CDVEIC"_s,
                              {d.relatorio.pedido.numero(), d.relatorio.pedido.empresaDaVenda()});
    return d;
}

// Letter paper less 10 mm on each side leaves 195.9, hence the width of 196 used throughout. The
// totals are read from the order's stored fields and not added up from the lines, so raw materials
// listed at zero do not change them.
std::unique_ptr<report::Report> RelatorioDoPedidoGrafico(const DadosDoPedidoGrafico &d)
{
    const PedidoGravado &p = d.relatorio.pedido;
    const Registro &v = p.venda, &e = p.empresa, &c = p.cliente;
    auto r = novoRelatorio(d, report::PageSetup::custom(carta()).setMargins(10, 10, 10, 10), u"Pedido Nº %1"_s);

    Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 46);
    cab.addLabel({140, 0, 24, 6}, u"Pedido Nº"_s).setFont(FonteDoRelatorio(11, true));
    cab.addLabel({164, 0, 32, 6}, zeros(p.numero(), 6)).setFont(FonteDoRelatorio(11, true)).setAlignment(Qt::AlignRight);
    cab.addLabel({150, 6, 46, 4}, paginaAtual()).setFont(FonteDoRelatorio(7)).setAlignment(Qt::AlignRight);
    cab.addLabel({0, 0, 130, 6}, e.t("FANTEMP")).setFont(FonteDoRelatorio(12, true));
    cab.addLabel({0, 6, 130, 4}, e.t("ENDEMP") + u"  Nº: "_s + e.t("NUMEMP") + u"  "_s + e.t("BAIEMP") + u"  Fone: "_s
                                     + e.t("FONEMP"))
        .setFont(FonteDoRelatorio(7));
    cab.addLabel({0, 10, 130, 4}, e.t("CIDEMP") + u" - "_s + e.t("ESTEMP") + u"   Email: "_s + e.t("EMAILEMP"))
        .setFont(FonteDoRelatorio(7));
    cab.addBox({0, 15, 196, 30});
    par(cab, 1, 16, u"Emissão:"_s, 16, dataCurta(v.d("EMISVEN_V").date()), 30);
    par(cab, 1, 20, u"Cliente:"_s, 16, zeros(v.i("CDCLI_V"), 6) + u' ' + c.t("DECLI"), 110);
    par(cab, 1, 24, u"Endereço:"_s, 16, c.t("ENDCLI"), 90);
    par(cab, 107, 24, u"N*: "_s, 6, c.t("NUMCLI"), 20);
    par(cab, 1, 28, u"Bairro:"_s, 16, c.t("BAICLI"), 50);
    par(cab, 67, 28, u"CEP:"_s, 8, c.t("CEPCLI"), 20);
    par(cab, 96, 28, u"Fone:"_s, 9, c.t("FONECLI"), 25);
    par(cab, 1, 32, u"Cidade:"_s, 16, c.t("CIDCLI"), 50);
    par(cab, 67, 32, u"UF:"_s, 8, c.t("ESTCLI"), 10);
    par(cab, 86, 32, u"RG/IE:"_s, 11, c.t("INSC_RGCLI"), 35);
    par(cab, 1, 36, u"CNPJ/CPF:"_s, 16, DocumentoDoCliente(c.bruto("CNPJ_CPFCLI")), 50);
    cab.addLabel({1, 40, 130, 4}, c.t("PREFCLI")).setFont(FonteDoRelatorio(7));
    par(cab, 134, 20, u"Vendedor:"_s, 17, p.vendedor.t("DEVEN"), 44);
    par(cab, 134, 24, u"Pagamento:"_s, 17, p.forma.t("DEFPG"), 44);
    par(cab, 134, 28, u"Em:"_s, 17, p.tipo.t("DETPG"), 44);
    cab.addLabel({134, 36, 60, 4}, u"Saída: ____/____/______"_s).setFont(FonteDoRelatorio(7));

    faixaDeVencimentos(*r, d);

    // The same list feeds the headings and the detail band, so a column is moved in one place. The
    // last one ends at 176 + 20 = 196, the full width.
    const QList<Coluna> colunas{{"ITEM", "LINHA", 0, 9, Qt::AlignLeft},
                                {"CÓDIGO", "CDITEM", 10, 14, Qt::AlignLeft},
                                {"QTDE", "QTDE", 25, 15, Qt::AlignRight},
                                {"UND", "UND", 42, 9, Qt::AlignLeft},
                                {"DESCRIÇÃO", "DEITEM", 52, 75, Qt::AlignLeft},
                                {"FABRICANTE", "MARCA", 128, 28, Qt::AlignLeft},
                                {"PREÇO", "PRECO", 157, 18, Qt::AlignRight},
                                {"TOTAL", "TOTAL", 176, 20, Qt::AlignRight}};
    Band &leg = r->addBand(BandKind::ColumnHeader, u"colunas"_s, 6);
    legendas(leg, colunas, 1);
    leg.addLine({0, 5.5}, {196, 5.5});
    // The serial number starts at 52, the left edge of the description column; change the two
    // together.
    faixaDosItens(*r, colunas, 52, 4.2);
    // Added before the totals band, which is also a summary band, so that the vehicles come ahead
    // of the totals.
    faixaDosVeiculos(*r, d.veiculos, 196);

    Band &sum = r->addBand(BandKind::Summary, u"totais"_s, 44);
    sum.addLine({0, 0.5}, {196, 0.5});
    // This is the sum of the quantities, not the number of lines, and it is shown in the money
    // format: two lines of 1,5 and 2 give 3,50.
    sum.addLabel({0, 2, 40, 4}, u"Itens: "_s + dinheiro(somaDasQuantidades(d.relatorio.itens)))
        .setFont(FonteDoRelatorio(7, true))
        .setName(u"QRLTotItens"_s);
    if (!d.relatorio.marca.isEmpty())
        sum.addLabel({42, 2, 60, 4}, d.relatorio.marca).setFont(FonteDoRelatorio(7, true)).setName(u"ST"_s);
    sum.addLabel({0, 7, 10, 4}, u"OBS:"_s).setFont(FonteDoRelatorio(7, true));
    const QStringList obs = linhasDaObservacao(v, d.inicioDaTerceiraLinha);
    for (int k = 0; k < 3; ++k)
        sum.addLabel({10, 7 + 4.0 * k, 110, 4}, obs.at(k)).setFont(FonteDoRelatorio(7)).setName(u"qrlbobs%1"_s.arg(k + 1));
    // Holds its surroundings by reference, which is fine only because it is called right here and
    // never stored, unlike the band handler in faixaDosItens.
    const auto total = [&](double y, const QString &rotulo, Currency valor, bool negrito = false) {
        sum.addLabel({130, y, 44, 4}, rotulo).setFont(FonteDoRelatorio(7.5, negrito)).setAlignment(Qt::AlignRight);
        sum.addLabel({176, y, 20, 4}, dinheiro(valor)).setFont(FonteDoRelatorio(7.5, negrito)).setAlignment(Qt::AlignRight);
    };
    total(2, u"TOTAL DOS ITENS:"_s, v.m("TOTPRO_V"));
    total(6.5, u"TOTAL DOS DESCONTOS:"_s, v.m("VDESC_V"));
    total(11, u"TAXA DE ENTREGA:"_s, v.m("VLR_ACRESC"));
    total(15.5, u"Total do Pedido:"_s, totalDoPedido(v), true);
    bool comMateriaPrima = false;
    for (const Registro &i : d.relatorio.itens)
        comMateriaPrima = comMateriaPrima || i.sim("MP");
    // The note needs both a raw material among the items and the setting that shows them; either
    // one alone prints nothing.
    if (comMateriaPrima && d.relatorio.materiaPrima)
        sum.addLabel({0, 21, 196, 4}, u"P.S.: * Em itálico estão as matérias primas utilizadas na composição dos produtos"_s)
            .setFont(FonteDoRelatorio(7, false, true))
            .setName(u"QRLabel111"_s);
    sum.addLabel({0, 26, 120, 4}, d.relatorio.mensagemFinal).setFont(FonteDoRelatorio(7, false, true));
    sum.addLine({120, 35}, {196, 35});
    sum.addLabel({120, 36, 76, 4}, u"Assinatura do Cliente"_s).setFont(FonteDoRelatorio(7)).setAlignment(Qt::AlignHCenter);
    sum.addLabel({0, 39, 60, 4}, d.nomeDoSistema).setFont(FonteDoRelatorio(5.5));
    return r;
}

// Both copies live in the same bands, drawn side by side, so they break over pages together and
// always show the same lines. With 5 mm margins the page is 205.9 wide: the first copy takes 0 to
// 100, the second 103 to 203, and the rule at 101.5 lies midway.
std::unique_ptr<report::Report> RelatorioDoPedidoEmDuasColunas(const DadosDoPedidoGrafico &d)
{
    const PedidoGravado &p = d.relatorio.pedido;
    const Registro &v = p.venda, &e = p.empresa, &c = p.cliente;
    auto r = novoRelatorio(d, report::PageSetup::custom(carta()).setMargins(5, 5, 5, 5), u"Pedido Nº %1"_s);
    const double metade = 103; // the second copy starts here; the rule lies between
    const double largura = 100;

    Band &regua = r->addBand(BandKind::Overlay, u"divisao"_s, 269);
    regua.addLine({101.5, 0}, {101.5, 269});

    // The three bands are created once, before the loop. Adding them inside it would stack the
    // second copy under the first instead of placing it beside it.
    Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 58);
    Band &det = r->addBand(BandKind::Detail, u"itens"_s, 12.6);
    Band &sum = r->addBand(BandKind::Summary, u"totais"_s, 30);
    for (int lado = 0; lado < 2; ++lado) {
        // Zero for the left copy and 103 for the right. Labels go through `at`, which adds this
        // offset; lines take plain points, so each of them has to add x0 itself.
        const double x0 = metade * lado;
        const auto at = [x0](double x, double y, double w, double h = 4) { return QRectF(x0 + x, y, w, h); };
        cab.addLabel(at(0, 0, 64, 5), e.t("FANTEMP")).setFont(FonteDoRelatorio(10, true));
        cab.addLabel(at(0, 5, 64), e.t("ENDEMP") + u"  "_s + e.t("BAIEMP")).setFont(FonteDoRelatorio(6.5));
        cab.addLabel(at(0, 9, 64), e.t("CIDEMP") + u" - "_s + e.t("ESTEMP") + u"  Fone: "_s + e.t("FONEMP"))
            .setFont(FonteDoRelatorio(6.5));
        cab.addLabel(at(66, 0, 20, 5), u"Pedido Nº"_s).setFont(FonteDoRelatorio(8, true));
        cab.addLabel(at(86, 0, 14, 5), zeros(p.numero(), 6)).setFont(FonteDoRelatorio(8, true)).setAlignment(Qt::AlignRight);
        cab.addLabel(at(66, 5, 34), paginaAtual()).setFont(FonteDoRelatorio(6.5)).setAlignment(Qt::AlignRight);
        cab.addBox(at(0, 14, largura, 34));
        const auto campo = [&](double x, double y, const QString &rotulo, double lr, const QString &valor, double w) {
            cab.addLabel(at(x, y, lr), rotulo).setFont(FonteDoRelatorio(6.5, true));
            cab.addLabel(at(x + lr, y, w), valor).setFont(FonteDoRelatorio(6.5));
        };
        campo(1, 15, u"Cliente"_s, 12, zeros(v.i("CDCLI_V"), 6) + u' ' + c.t("DECLI"), 86);
        campo(1, 19, u"Endereço"_s, 12, c.t("ENDCLI"), 64);
        campo(78, 19, u"N*: "_s, 6, c.t("NUMCLI"), 15);
        campo(1, 23, u"Bairro"_s, 12, c.t("BAICLI"), 50);
        campo(64, 23, u"UF:"_s, 6, c.t("ESTCLI"), 8);
        campo(78, 23, u"Fone:"_s, 8, c.t("FONECLI"), 14);
        campo(1, 27, u"Cidade:"_s, 12, c.t("CIDCLI"), 50);
        cab.addLabel(at(64, 27, 35), c.t("PREFCLI")).setFont(FonteDoRelatorio(6.5));
        campo(1, 31, u"CNPJ/CPF:"_s, 14, c.t("CNPJ_CPFCLI"), 36);
        campo(52, 31, u"RG/IE:"_s, 10, c.t("INSC_RGCLI"), 36);
        campo(1, 35, u"Emissão:"_s, 14, dataCurta(v.d("EMISVEN_V").date()), 20);
        campo(52, 35, u"Vendedor:"_s, 14, p.vendedor.t("DEVEN"), 32);
        campo(1, 39, u"Pagamento:"_s, 14, p.forma.t("DEFPG"), 34);
        campo(52, 39, u"Em:"_s, 14, p.tipo.t("DETPG"), 32);
        cab.addLabel(at(1, 43, 60), u"Saída: ____/____/______"_s).setFont(FonteDoRelatorio(6.5));
        const struct
        {
            const char *titulo;
            double x, y, w;
            Qt::Alignment a;
        } legendas[] = {{"ITEM", 0, 49, 8, Qt::AlignLeft},       {"CÓDIGO", 9, 49, 12, Qt::AlignLeft},
                        {"UND", 22, 49, 8, Qt::AlignLeft},       {"DESCRIÇÃO", 31, 49, 69, Qt::AlignLeft},
                        {"Fabricante", 31, 53, 30, Qt::AlignLeft}, {"QTDE", 56, 53, 12, Qt::AlignRight},
                        {"X", 69, 53, 3, Qt::AlignHCenter},      {"PREÇO", 72, 53, 12, Qt::AlignRight},
                        {"=", 84, 53, 3, Qt::AlignHCenter},      {"TOTAL", 87, 53, 13, Qt::AlignRight}};
        for (const auto &l : legendas)
            cab.addLabel(at(l.x, l.y, l.w), QString::fromUtf8(l.titulo)).setFont(FonteDoRelatorio(6.5, true)).setAlignment(l.a);
        cab.addLine({x0, 57.5}, {x0 + largura, 57.5});

        // Each item takes three rows: identification and description, then maker, quantity, price
        // and total, then the item's note. The last row ends at 8 + 0.2 + 3.8 = 12, inside the
        // band's 12.6. The height is fixed, so an item without a note takes the same room.
        const struct
        {
            const char *campo;
            double x, y, w;
            Qt::Alignment a;
        } linhas[] = {{"LINHA", 0, 0, 8, Qt::AlignLeft},    {"CDITEM", 9, 0, 12, Qt::AlignLeft},
                      {"UND", 22, 0, 8, Qt::AlignLeft},     {"DEITEM", 31, 0, 69, Qt::AlignLeft},
                      {"MARCA", 31, 4, 25, Qt::AlignLeft},  {"QTDE", 56, 4, 12, Qt::AlignRight},
                      {"PRECO", 72, 4, 12, Qt::AlignRight}, {"TOTAL", 87, 4, 13, Qt::AlignRight},
                      {"OBS", 31, 8, 69, Qt::AlignLeft}};
        for (const auto &l : linhas)
            det.addLabel(at(l.x, l.y + 0.2, l.w, 3.8), report::field(QString::fromLatin1(l.campo)))
                .setFont(FonteDoRelatorio(6.5))
                .setAlignment(l.a);
        det.addLabel(at(69, 4.2, 3, 3.8), u"X"_s).setFont(FonteDoRelatorio(6.5)).setAlignment(Qt::AlignHCenter);
        det.addLabel(at(84, 4.2, 3, 3.8), u"="_s).setFont(FonteDoRelatorio(6.5)).setAlignment(Qt::AlignHCenter);

        sum.addLine({x0, 0.5}, {x0 + largura, 0.5});
        sum.addLabel(at(0, 1.5, 8), u"OBS:"_s).setFont(FonteDoRelatorio(6.5, true));
        // The observation goes whole into a memo here instead of through linhasDaObservacao, so it
        // is not cut into pieces of 60 and the change note is not part of it.
        sum.addMemo(at(8, 1.5, 50, 12), v.bruto("OBSVEN_V")).setFont(FonteDoRelatorio(6.5));
        const auto total = [&](double y, const QString &rotulo, Currency valor) {
            sum.addLabel(at(58, y, 28), rotulo).setFont(FonteDoRelatorio(6.5, true)).setAlignment(Qt::AlignRight);
            sum.addLabel(at(86, y, 14), dinheiro(valor)).setFont(FonteDoRelatorio(6.5)).setAlignment(Qt::AlignRight);
        };
        total(1.5, u"TOTAL DOS ITENS:"_s, v.m("TOTPRO_V"));
        total(5.5, u"TOTAL DOS DESCONTOS:"_s, v.m("VDESC_V"));
        // The two marks get different names so that each copy's label can be found by itself.
        sum.addLabel(at(0, 15, 60), d.relatorio.marca).setFont(FonteDoRelatorio(6.5, true)).setName(lado == 0 ? u"st1"_s : u"st2"_s);
        sum.addLabel(at(0, 24, 30), u"Assinatura do Cliente:"_s).setFont(FonteDoRelatorio(6.5));
        sum.addLine({x0 + 30, 27.5}, {x0 + largura, 27.5});
    }
    return r;
}

// A4 less 8 mm on each side leaves 194, the value of `largura`. The page has no column-heading
// band: the headings sit at the foot of the page header and so repeat on every page.
std::unique_ptr<report::Report> RelatorioDaOrdemDeServico(const DadosDoPedidoGrafico &d)
{
    const PedidoGravado &p = d.relatorio.pedido;
    const Registro &v = p.venda, &e = p.empresa, &c = p.cliente;
    auto r = novoRelatorio(d, report::PageSetup::a4().setMargins(8, 4, 8, 12), u"Ordem de Serviço %1"_s);
    const double largura = 194;

    Band &cab = r->addBand(BandKind::PageHeader, u"titulo"_s, 40);
    if (!d.logoDaOrdemDeServico.isEmpty())
        cab.addImage({0, 0, 40, 16}).load(d.logoDaOrdemDeServico);
    cab.addLabel({44, 0, 100, 6}, e.t("FANTEMP")).setFont(FonteDoRelatorio(11, true));
    cab.addLabel({130, 0, 36, 6}, u"Ordem de Serviço:"_s).setFont(FonteDoRelatorio(10, true));
    cab.addLabel({166, 0, 28, 6}, zeros(p.numero(), 6)).setFont(FonteDoRelatorio(10, true)).setAlignment(Qt::AlignRight);
    par(cab, 130, 7, u"Data:"_s, 18, dataCurta(v.d("EMISVEN_V").date()), 46);
    par(cab, 44, 7, u"Atendente:"_s, 18, p.vendedor.t("DEVEN"), 60);
    par(cab, 44, 11, u"Técnico:"_s, 18, p.vendedor.t("DEVEN"), 60);
    cab.addBox({0, 17, largura, 16});
    par(cab, 1, 18, u"Cliente"_s, 16, zeros(v.i("CDCLI_V"), 6) + u' ' + c.t("DECLI"), 110);
    par(cab, 130, 18, u"CNPJ/CPF:"_s, 18, FormataCpfCnpj(c.t("CNPJ_CPFCLI")), 45);
    par(cab, 1, 23, u"Endereço"_s, 16, c.t("ENDCLI"), 130);
    par(cab, 150, 23, u"N*: "_s, 8, c.t("NUMCLI"), 36);
    par(cab, 1, 28, u"Bairro"_s, 16, c.t("BAICLI"), 60);
    cab.addLabel({80, 28, 110, 4}, c.t("PREFCLI")).setFont(FonteDoRelatorio(7));
    const QList<Coluna> colunas{{"ITEM", "LINHA", 0, 9, Qt::AlignLeft},
                                {"CÓDIGO", "CDITEM", 10, 14, Qt::AlignLeft},
                                {"QTDE", "QTDE", 25, 15, Qt::AlignRight},
                                {"UND", "UND", 42, 9, Qt::AlignLeft},
                                {"DESCRIÇÃO", "DEITEM", 52, 74, Qt::AlignLeft},
                                {"FABRICANTE", "MARCA", 127, 28, Qt::AlignLeft},
                                {"PREÇO", "PRECO", 156, 18, Qt::AlignRight},
                                {"TOTAL", "TOTAL", 175, 19, Qt::AlignRight}};
    legendas(cab, colunas, 35);
    cab.addLine({0, 39.5}, {largura, 39.5});
    // Few lines get taller bands, so that the receipt keeps its place.
    const qsizetype n = d.relatorio.itens.size();
    // One, two or three items fill about the same height: 15.9, 2 × 7.9 = 15.8 and 3 × 5.3 = 15.9.
    // From the fourth on, the receipt moves down. A serial number raises a band of 7.9 or 5.3 to
    // 8.0 and leaves one of 15.9 alone.
    faixaDosItens(*r, colunas, 52, n == 1 ? 15.9 : n == 2 ? 7.9 : 5.3);

    Band &sum = r->addBand(BandKind::Summary, u"recibo"_s, 92);
    sum.addLine({0, 0.5}, {largura, 0.5});
    const auto total = [&](double y, const QString &rotulo, Currency valor, bool negrito = false) {
        sum.addLabel({130, y, 44, 4}, rotulo).setFont(FonteDoRelatorio(8, negrito)).setAlignment(Qt::AlignRight);
        sum.addLabel({175, y, 19, 4}, dinheiro(valor)).setFont(FonteDoRelatorio(8, negrito)).setAlignment(Qt::AlignRight);
    };
    total(2, u"SUB TOTAL:"_s, v.m("TOTPRO_V"));
    total(6.5, u"DESCONTOS:"_s, v.m("VDESC_V"));
    total(11, u"TOTAL:"_s, totalDoPedido(v), true);
    sum.addLabel({0, 3, 128, 4}, u"A garantia de 90 dias, será única e exclusiva para os Serviços descritos nesta Ordem."_s)
        .setFont(FonteDoRelatorio(7, false, true));
    sum.addBox({0, 17, largura, 64});
    // Without a receipt number of its own, meaning zero or less, the receipt carries the order's
    // number.
    par(sum, 2, 19, u"RECIBO:"_s, 16, zeros(d.recibo > 0 ? qint64(d.recibo) : p.numero(), 6), 40, 9);
    par(sum, 130, 19, u"Valor:"_s, 14, dinheiro(totalDoPedido(v)), 46, 9);
    sum.addLabel({2, 26, 40, 4}, u"Forma de Pagamento:"_s).setFont(FonteDoRelatorio(7.5, true));
    double x = 44;
    // The boxes stand at 44, 76 and 108 and are left empty whatever payment form the order
    // recorded.
    for (const QString &forma : {u"Dinheiro"_s, u"Cartão"_s, u"Outros"_s}) {
        sum.addBox({x, 26.3, 3.2, 3.2});
        sum.addLabel({x + 4.5, 26, 24, 4}, forma).setFont(FonteDoRelatorio(7.5));
        x += 32;
    }
    par(sum, 2, 33, u"Recebemos de :"_s, 30, c.t("DECLI"), 150, 7.5);
    // Uses the same total as the figure at the top of the receipt, so the words and the number
    // always match; both include the delivery fee.
    par(sum, 2, 39, u"A importância de:"_s, 30, ValorPorExtenso(totalDoPedido(v)).toUpper(), 158, 7.5);
    par(sum, 2, 45, u"Referente:"_s, 30, ReferenciaDaOrdemDeServico(p.numero()), 158, 7.5);
    sum.addLine({100, 62}, {190, 62});
    sum.addLabel({100, 63, 90, 4}, u"Assinatura do Cliente ou Responsável"_s).setFont(FonteDoRelatorio(7)).setAlignment(Qt::AlignHCenter);
    sum.addLabel({2, 63, 90, 4}, e.t("FANTEMP")).setFont(FonteDoRelatorio(7, true));
    sum.addLabel({2, 70, 190, 4}, u"Eu, Cliente ou Responsável afirmo ter acompanhado a execução do(s) serviço(s) e atesto "
                                  "não haver falhas"_s)
        .setFont(FonteDoRelatorio(7));
    sum.addLabel({2, 74, 190, 4}, u"ou qualquer tipo de pendência para com o(s) mesmo(s)."_s).setFont(FonteDoRelatorio(7));
    sum.addLabel({2, 84, 60, 4}, d.nomeDoSistema).setFont(FonteDoRelatorio(5.5));
    return r;
}

// The plain page is built after the switch, so the function still returns a document if `layout`
// holds a value outside the three cases.
report::Document DocumentoDoPedidoGrafico(const DadosDoPedidoGrafico &d, LayoutDoPedido layout)
{
    switch (layout) {
    case LayoutDoPedido::DuasColunas:
        return RelatorioDoPedidoEmDuasColunas(d)->build();
    // The braces are required: C++ does not allow jumping to the next case label past the
    // initialisation of `os` in the same scope.
    case LayoutDoPedido::OrdemDeServico: {
        // One for the customer, one kept with the service.
        const std::unique_ptr<report::Report> os = RelatorioDaOrdemDeServico(d);
        // The report is passed twice to get two copies from a single layout. get() hands over no
        // ownership, so `os` must stay alive until the chain is built, which the local variable
        // ensures.
        return report::Report::buildChain({os.get(), os.get()});
    }
    case LayoutDoPedido::Pedido:
        break;
    }
    return RelatorioDoPedidoGrafico(d)->build();
}

// Builds the chosen layout anew on every call and returns the string that the writing function
// gives back.
QString GravarPedidoGrafico(const DadosDoPedidoGrafico &d, LayoutDoPedido layout)
{
    return GravarRelatorioNaHome(DocumentoDoPedidoGrafico(d, layout));
}

} // namespace vx::sales::impressos
