/*
 * Reads an optical order and an eyeglass prescription from the database and draws the order as a
 * banded letter-size report, with or without the prescription. LerPedidoDoRelatorio and LerReceita
 * fill plain structs by column position; RelatorioDoPedidoOtico turns the items into a table
 * through linhas and hands over to ComReceita or SemReceita. Both layouts share the customer
 * block, the item row and the totals, and differ in bands, captions and column tables. The field
 * names in those column tables must match the columns linhas declares. Drawing runs no query, so
 * the structs have to be read beforehand.
 */
#include "sales/optical/RelatorioOtico.h"

#include "sales/optical/ValoresDoBanco.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/report/DataSource.h"
#include "core/report/PageSetup.h"
#include "core/report/Report.h"
#include "core/util/Exibicao.h"
#include "sales/optical/ValoresDoBanco.h"

#include <QFont>
#include <QSqlQuery>

#include <tuple>

using namespace Qt::StringLiterals;

namespace vx::sales::otica {

namespace {

using report::BandKind;

// Both layouts take their fonts from here. Label boxes have fixed sizes, so a wider typeface set
// here can outgrow them.
QFont fonte(double pontos, bool negrito = false)
{
    QFont f(u"Arial"_s);
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

// The order is tied to ReceitaOtica::valores: one row per lens and eye, one column per measure.
// LerReceita builds its SELECT from this table and reads the result back in the same sequence, so
// a name moved here ends up under another heading in print.
const char *const Lentes[4][5] = {
    {"ESFE_LOD", "CILI_LOD", "EIXO_LOD", "DNP_LOD", "ACO_LOD"},
    {"ESFE_LOE", "CILI_LOE", "EIXO_LOE", "DNP_LOE", "ACO_LOE"},
    {"ESFE_POD", "CILI_POD", "EIXO_POD", "DNP_POD", "ACO_POD"},
    {"ESFE_POE", "CILI_POE", "EIXO_POE", "DNP_POE", "ACO_POE"},
};

} // namespace

QString ValorDaLente(Currency v)
{
    return v.toString(2, true);
}

// The fixed columns take positions 0 to 6 and the twenty lens columns follow from 7. The joined
// customer and store tables supply no column, they only filter.
std::optional<ReceitaOtica> LerReceita(Session &s, qint64 autocod)
{
    // Column names cannot be bound as parameters, so they are joined into the text from the
    // constant table, while autocod goes in as a bound value.
    QStringList colunas;
    for (const auto &olho : Lentes)
        for (const char *c : olho)
            colunas << u"R."_s + QString::fromLatin1(c);
    QSqlQuery q = s.exec(u"SELECT R.AUTOCOD, R.CODCLI, R.NUMLOJA, R.DATAMOV, R.DOUTOR, R.OBS, R.NRVEN, "_s
                             + colunas.join(u", "_s)
                             + u" FROM T_RECEITAS R JOIN T_CLI C ON C.CDCLI = R.CODCLI "
                               "JOIN T_EMP E ON E.CDEMP = R.NUMLOJA WHERE R.AUTOCOD = ?"_s,
                         {autocod});
    if (!q.next())
        return std::nullopt;
    ReceitaOtica r;
    r.autocod = q.value(0).toLongLong();
    r.codcli = q.value(1).toLongLong();
    // A decimal column: PostgreSQL hands it over as the text "1.0000".
    r.loja = int(DinheiroDoBanco(q.value(2)).raw() / Currency::Scale);
    r.registro = q.value(3).toDateTime();
    r.doutor = q.value(4).toString();
    r.obs = q.value(5).toString();
    r.nrven = q.value(6).toLongLong();
    // Continues after NRVEN at position 6. For example valores[2][1], the cylinder of the near
    // right eye, comes from position 7 + 2 * 5 + 1 = 18.
    int c = 7;
    for (auto &olho : r.valores)
        for (Currency &v : olho) {
            // The position advances for a NULL column too, so an empty lens value becomes zero
            // without shifting the ones after it.
            const QVariant x = q.value(c++);
            v = x.isNull() ? Currency() : Currency::fromVariant(x);
        }
    return r;
}

// Only the length after trimming is tested, not whether the characters are digits. 12345678000199
// becomes 12.345.678/0001-99 and 12345678901 becomes 123.456.789-01; a number already stored with
// its punctuation has another length and comes out empty.
QString DocumentoFormatado(const QString &cnpjCpf)
{
    const QString d = cnpjCpf.trimmed();
    if (d.size() == 14)
        return d.left(2) + u"."_s + d.mid(2, 3) + u"."_s + d.mid(5, 3) + u"/"_s + d.mid(8, 4) + u"-"_s + d.mid(12, 2);
    if (d.size() == 11)
        return d.left(3) + u"."_s + d.mid(3, 3) + u"."_s + d.mid(6, 3) + u"-"_s + d.mid(9, 2);
    return {};
}

// Reads the order row first and its lines second. Company, customer, seller and payment come
// through LEFT JOINs, so a missing row there leaves its texts empty instead of hiding the order.
std::optional<PedidoDoRelatorio> LerPedidoDoRelatorio(Session &s, qint64 nrven, int cdemp)
{
    QSqlQuery q = s.exec(
        u"SELECT V.NRVEN_V, V.CDEMP_V, V.CDCLI_V, V.EMISVEN_V, E.DEEMP, E.ENDEMP, E.BAIEMP, E.CIDEMP, E.ESTEMP, "
        "E.FONEMP, C.DECLI, C.ENDCLI, C.NUMCLI, C.BAICLI, C.CIDCLI, C.ESTCLI, C.PREFCLI, C.FONECLI, C.INSC_RGCLI, "
        "C.CNPJ_CPFCLI, VE.DEVEN, F.DEFPG, T.DETPG, V.OBSVEN_V, V.NRPEDCLI_V, V.PDESC_V, V.TXFIN_V, V.TOTPRO_V, "
        "V.VDESC_V, V.TOTVEN_V, V.VLR_ACRESC, V.VLR_ENTRADA "
        "FROM T_VENDAS V LEFT JOIN T_EMP E ON E.CDEMP = V.CDEMP_V LEFT JOIN T_CLI C ON C.CDCLI = V.CDCLI_V "
        "LEFT JOIN T_FPGTO F ON F.CDFPG = V.CDFPG_V LEFT JOIN T_VENDE VE ON VE.CDVEN = V.CDVEN_V "
        "LEFT JOIN T_TPGTO T ON T.CDTPG = V.CDTPG_V WHERE V.NRVEN_V = ? AND V.CDEMP_V = ?"_s,
        {nrven, cdemp});
    if (!q.next())
        return std::nullopt;
    PedidoDoRelatorio p;
    // Moves through the SELECT in step with the assignments below: four leading columns, then 21
    // texts, then seven amounts. A column added to the query needs its field at the same place in
    // these lists, or each later field receives its neighbour's value.
    int c = 0;
    p.nrven = q.value(c++).toLongLong();
    p.cdemp = q.value(c++).toInt();
    p.cdcli = q.value(c++).toLongLong();
    p.emissao = procedures::sql::dateTime(q.value(c++));
    for (QString *t : {&p.deemp, &p.endemp, &p.baiemp, &p.cidemp, &p.estemp, &p.fonemp, &p.decli, &p.endcli, &p.numcli,
                       &p.baicli, &p.cidcli, &p.estcli, &p.prefcli, &p.fonecli, &p.inscRg, &p.cnpj, &p.deven, &p.defpg,
                       &p.detpg, &p.obsven, &p.nrpedcli})
        *t = q.value(c++).toString().trimmed();
    for (Currency *v : {&p.pdesc, &p.txfin, &p.totpro, &p.vdesc, &p.totven, &p.acresc, &p.entrada})
        *v = DinheiroDoBanco(q.value(c++));
    q.finish();
    // REGISTRO decides the printed numbering, because linhas numbers the rows in list order. A
    // line whose QTDESOL_IV is NULL fails the comparison and is left out. EMPVEN is the company of
    // the sale; CDEMP_IV is kept per item for the EMP column.
    QSqlQuery i = s.exec(u"SELECT L.CDEMP_IV, L.CDITEM_IV, L.DEITEM_IV, L.UNDITEM_IV, L.MARCA_IV, G.DEGRU, L.OBS, "
                         "L.EMBITEM_IV, L.PRECMIN_IV, L.PRECVEN_IV, L.PRECPRA_IV, L.QTDESOL_IV, L.PERDES_IV "
                         "FROM T_ITSVEN L LEFT JOIN T_GRITENS G ON G.CDGRU = L.CDGRU_IV "
                         "WHERE L.NRVEN_IV = ? AND L.EMPVEN = ? AND L.QTDESOL_IV > 0 ORDER BY L.REGISTRO"_s,
                         {nrven, cdemp});
    while (i.next()) {
        PedidoDoRelatorio::Item it;
        int k = 0;
        it.cdemp = i.value(k++).toInt();
        it.cditem = i.value(k++).toLongLong();
        for (QString *t : {&it.descricao, &it.unidade, &it.marca, &it.degru, &it.obs})
            *t = i.value(k++).toString().trimmed();
        // The fourth amount, PRECPRA_IV, lands in preco, the price that Item::total() multiplies;
        // precmin and precven are not used in the print.
        for (Currency *v : {&it.embalagem, &it.precmin, &it.precven, &it.preco, &it.quantidade, &it.perdes})
            *v = DinheiroDoBanco(i.value(k++));
        p.itens << it;
    }
    return p;
}

namespace {

// One printed item column: titulo heads it, campo names the data source column it shows, and x and
// w are millimetres from the left margin.
struct Coluna
{
    const char *titulo, *campo;
    double x, w;
    Qt::Alignment alinhamento = Qt::AlignLeft;
};

// The prescription layout's item columns, and those of the layout without it.
const Coluna ColunasComReceita[] = {
    {"ITEM", "ITEM", 0, 10},
    {"CÓDIGO", "CODIGO", 10, 16},
    {"DESCRIÇÃO", "DESCRICAO", 26, 68},
    {"UND", "UND", 94, 10},
    {"FABRICANTE", "MARCA", 104, 26},
    {"QTDE", "QTDE", 130, 14, Qt::AlignRight},
    {"VALOR", "VALOR", 144, 16, Qt::AlignRight},
    {"% Desc", "DESC", 160, 12, Qt::AlignRight},
    {"TOTAL", "TOTAL", 172, 15, Qt::AlignRight},
    {"EMP", "EMP", 190, 6},
};
// Fields are found by name, so the columns may stand in another order than in linhas. EMP is left
// out, and this layout does not print the item note either.
const Coluna ColunasSemReceita[] = {
    {"ITEM", "ITEM", 0, 10},
    {"QTDE", "QTDE", 10, 14, Qt::AlignRight},
    {"UND", "UND", 26, 10},
    {"CÓDIGO", "CODIGO", 36, 16},
    {"DESCRIÇÃO", "DESCRICAO", 52, 68},
    {"FABRICANTE", "MARCA", 120, 26},
    {"PREÇO", "VALOR", 146, 16, Qt::AlignRight},
    {"Desc%", "DESC", 162, 12, Qt::AlignRight},
    {"TOTAL", "TOTAL", 176, 19, Qt::AlignRight},
};

// Printable width in millimetres: the 215.9 page less two margins of 10. It has to follow the page
// setup in RelatorioDoPedidoOtico.
constexpr double Largura = 195.9;

// The table is taken by reference to its array type, which keeps the length the range loop needs;
// as a pointer it would be lost.
void titulos(report::Band &b, double y, const auto &colunas)
{
    for (const Coluna &k : colunas)
        b.addLabel({k.x, y, k.w, 4}, QString::fromUtf8(k.titulo)).setFont(fonte(8, true)).setAlignment(k.alinhamento);
}

// Position, width and alignment come from the same entries titulos uses, which keeps each value
// under its heading.
void linhaDoItem(report::Band &b, const auto &colunas)
{
    for (const Coluna &k : colunas)
        b.addLabel({k.x, 0.5, k.w, 4}, report::field(QString::fromLatin1(k.campo)))
            .setFont(fonte(8))
            .setAlignment(k.alinhamento);
}

// The customer block both layouts share, from `y` down; `documento` is the
// tax number as each layout shows it.
void blocoDoCliente(report::Band &b, double y, const PedidoDoRelatorio &p, const QString &documento)
{
    // The caption takes 18 mm and the value starts right after it: with x 110 and w 30 the value
    // runs from 128 to 158.
    const auto campo = [&b](double x, double yy, const QString &rotulo, const QString &valor, double w = 60) {
        b.addLabel({x, yy, 18, 4}, rotulo).setFont(fonte(8, true));
        return &b.addLabel({x + 18, yy, w, 4}, valor).setFont(fonte(8));
    };
    // The 21 mm enclose the last line, which starts at y + 17 and is 4 high. Called with 15 the
    // block ends at 36, with 28 at 49, and the callers place what follows accordingly.
    b.addBox({0, y, Largura, 21});
    // Customer 42 prints as 000042, while a code longer than six digits stays whole. The name is
    // appended after arg(), so a percent sign in it is not taken for a placeholder.
    campo(1, y + 1, u"Cliente"_s, u"%1 - "_s.arg(p.cdcli, 6, 10, QChar(u'0')) + p.decli, 110);
    campo(1, y + 5, u"Endereço"_s, p.endcli, 90);
    campo(110, y + 5, u"N*: "_s, p.numcli, 30);
    campo(1, y + 9, u"Bairro"_s, p.baicli, 60);
    campo(80, y + 9, u"UF:"_s, p.estcli, 10);
    campo(110, y + 9, u"Fone:"_s, p.fonecli, 40);
    campo(1, y + 13, u"Cidade:"_s, p.cidcli, 60);
    campo(80, y + 13, u"RG/IE:"_s, p.inscRg, 30);
    campo(130, y + 13, u"CNPJ/CPF:"_s, documento, 46);
    QFont referencia = fonte(8);
    referencia.setItalic(true);
    referencia.setUnderline(true);
    b.addLabel({1, y + 17, 110, 4}, p.prefcli).setFont(referencia);
    b.addLabel({150, y + 17, 45, 4}, u"Saída: ____/____/______"_s).setFont(fonte(8));
}

// Turns the items into rows of finished text, so the bands only place them. Cells are matched by
// position: addRow must follow the order of the column list.
std::shared_ptr<report::TableDataSource> linhas(const PedidoDoRelatorio &p)
{
    auto t = std::make_shared<report::TableDataSource>(QStringList{u"ITEM"_s, u"CODIGO"_s, u"DESCRICAO"_s, u"UND"_s,
                                                                   u"MARCA"_s, u"QTDE"_s, u"VALOR"_s, u"DESC"_s,
                                                                   u"TOTAL"_s, u"EMP"_s, u"OBS"_s});
    // Raised only for rows that are added, so the printed numbers have no gaps.
    int n = 0;
    for (const PedidoDoRelatorio::Item &i : p.itens) {
        // Lines without quantity are not part of the printed order.
        if (i.quantidade <= Currency())
            continue;
        // TOTAL is quantity times price; the discount percentage stands beside it without entering
        // the product. Two units at 150.00 with a discount of 10 still show 300.00.
        t->addRow({QString::number(++n), u"%1"_s.arg(i.cditem, 6, 10, QChar(u'0')), i.descricao, i.unidade, i.marca,
                   i.quantidade.toString(2, true), DinheiroExibido(i.preco), i.perdes.toString(2, true),
                   DinheiroExibido(i.total()), u"%1"_s.arg(i.cdemp, 2, 10, QChar(u'0')), i.obs});
    }
    return t;
}

// Captions and amounts are paired by position, so rotulos may hold at most the six entries of
// valores.
void totais(report::Band &b, const QStringList &rotulos, const PedidoDoRelatorio &p)
{
    // With a sale total of 500.00, a surcharge of 20.00 and a down payment of 100.00, the amount
    // to pay is 520.00 and the rest 420.00. The discount is displayed but not subtracted here.
    const Currency apagar = p.totven + p.acresc;
    const QList<Currency> valores{p.totpro, p.vdesc, p.acresc, apagar, p.entrada, apagar - p.entrada};
    // Rows are 5 mm apart starting at 3, so the sixth ends at 32, just above the signature lines
    // at 33.
    for (int k = 0; k < rotulos.size(); ++k) {
        b.addLabel({130, 3 + k * 5.0, 35, 4}, rotulos.at(k)).setFont(fonte(8, true));
        b.addLabel({165, 3 + k * 5.0, 30, 4}, DinheiroExibido(valores.at(k)))
            .setFont(fonte(8))
            .setAlignment(Qt::AlignRight);
    }
}

// Passed to addLabel as a function instead of a text, because the number depends on the page being
// drawn.
QString pagina(const report::Context &x)
{
    return u"Página: "_s + QString::number(x.page());
}

// Everything above the items sits in one page header of 104 mm: customer block from 15 to 36,
// order date and seller at 37, prescription box from 43 to 95, column titles at 98. Making one
// part taller means moving those below it and raising the band height.
void ComReceita(report::Report &r, const PedidoDoRelatorio &p, const CabecalhoDoRelatorio &c,
                const ReceitaOtica &receita)
{
    report::Band &cab = r.addBand(BandKind::PageHeader, u"cabecalho"_s, 104);
    cab.addLabel({0, 0, 120, 6}, p.deemp).setFont(fonte(12, true));
    cab.addLabel({120, 0, 75.9, 6}, c.titulo + u"%1"_s.arg(p.nrven, 6, 10, QChar(u'0'))).setFont(fonte(12, true));
    cab.addLabel({120, 6, 40, 4}, pagina).setFont(fonte(8));
    // This date is the moment of printing set by the caller; the one captioned alike below the
    // customer block is the order's own.
    cab.addLabel({120, 10, 75.9, 4}, u"Emissão: "_s + c.impressao.toString(u"dd/MM/yyyy HH:mm:ss"_s))
        .setFont(fonte(8));
    blocoDoCliente(cab, 15, p, p.cnpj);
    cab.addLabel({1, 37, 18, 4}, u"Emissão:"_s).setFont(fonte(8, true));
    cab.addLabel({19, 37, 30, 4}, p.emissao.toString(u"dd/MM/yyyy"_s)).setFont(fonte(8));
    cab.addLabel({60, 37, 18, 4}, u"Vendedor:"_s).setFont(fonte(8, true));
    cab.addLabel({78, 37, 110, 4}, p.deven).setFont(fonte(8));
    const double y = 43;
    cab.addBox({0, y, Largura, 52});
    cab.addLabel({60, y + 0.5, 80, 4}, u" .:: Dados da Receita ::. "_s).setFont(fonte(9, true));
    const QStringList cabecas{u"ESFÉRICO"_s, u"CILINDRICO"_s, u"EIXO"_s, u"D N P"_s, u"A C O"_s};
    // The far table above the near one, each with its column titles and its
    // right and left eye.
    for (int bloco = 0; bloco < 2; ++bloco) {
        // The far block starts at 48 and the near one at 65. Each has a title row and two eye rows
        // 5 mm apart, so the last eye row stands at 75.
        const double y0 = y + 5 + bloco * 17;
        cab.addLabel({2, y0, 20, 4}, bloco == 0 ? u"LONGE"_s : u"PERTO"_s).setFont(fonte(8, true));
        for (int k = 0; k < 5; ++k)
            cab.addLabel({22 + k * 24, y0, 24, 4}, cabecas.at(k)).setFont(fonte(7, true));
        for (int olho = 0; olho < 2; ++olho) {
            // Block and eye together give the row of valores: the near left eye is 1 * 2 + 1 = 3.
            const double yy = y0 + 5 + olho * 5;
            cab.addLabel({2, yy, 20, 4}, olho == 0 ? u"O D"_s : u"O E"_s).setFont(fonte(8, true));
            for (int k = 0; k < 5; ++k)
                cab.addLabel({22 + k * 24, yy, 24, 4}, ValorDaLente(receita.valores[bloco * 2 + olho][k]))
                    .setFont(fonte(8));
        }
    }
    cab.addLabel({2, y + 40, 15, 4}, u"Dr."_s).setFont(fonte(8, true));
    cab.addLabel({17, y + 40, 170, 4}, receita.doutor).setFont(fonte(8));
    cab.addLabel({2, y + 45, 15, 4}, u"OBS:"_s).setFont(fonte(8, true));
    cab.addLabel({17, y + 45, 175, 6}, receita.obs).setFont(fonte(8));
    titulos(cab, y + 55, ColunasComReceita);

    report::Band &det = r.addBand(BandKind::Detail, u"detalhe"_s, 5);
    linhaDoItem(det, ColunasComReceita);
    // Placed at 5, right below the band's normal height, so it has room only when the handler
    // below raises the band to 10.
    det.addLabel({26, 5, 160, 4}, report::field(u"OBS"_s)).setFont(fonte(7));
    // A note takes a second line; without one the line stays single.
    det.setBeforePrint([](report::BandEvent &e) {
        e.height = e.context.value(u"OBS"_s).toString().isEmpty() ? 5.0 : 10.0;
    });

    report::Band &sum = r.addBand(BandKind::Summary, u"resumo"_s, 42);
    sum.addLine({0, 1}, {Largura, 1});
    // The note gets 9 mm for wrapped text and ends at 12, before the next entry at 13. The values
    // end at 125, clear of the totals that start at 130.
    for (auto [y0, rotulo, valor] : {std::tuple{3.0, u"OBS:"_s, p.obsven},
                                     std::tuple{13.0, u"FORMA DE PAGTO:"_s, p.defpg},
                                     std::tuple{18.0, u"PAGAMENTO EM:"_s, p.detpg}}) {
        sum.addLabel({0, y0, 30, 4}, rotulo).setFont(fonte(8, true));
        sum.addLabel({30, y0, 95, y0 == 3.0 ? 9.0 : 4.0}, valor).setFont(fonte(8)).setWordWrap(true);
    }
    totais(sum,
           {u"TOTAL:"_s, u"DESCONTOS:"_s, u"ACRESCIMO"_s, u"TOTAL A PAGAR:"_s, u"ENTRADA:"_s, u"REST. A PAGAR:"_s},
           p);
    sum.addLabel({0, 33, 60, 4}, c.separador).setFont(fonte(8));
    sum.addLabel({65, 33, 60, 4}, c.conferente).setFont(fonte(8));
    sum.addLabel({0, 37, 60, 4}, c.assCliente).setFont(fonte(8));
    sum.addLabel({65, 37, 60, 4}, c.assVendedor).setFont(fonte(8));
}

void SemReceita(report::Report &r, const PedidoDoRelatorio &p)
{
    report::Band &tit = r.addBand(BandKind::Title, u"titulo"_s, 52);
    tit.addLabel({0, 0, 120, 6}, p.deemp).setFont(fonte(12, true));
    tit.addLabel({0, 6, 120, 4}, p.endemp).setFont(fonte(8));
    tit.addLabel({0, 10, 120, 4}, p.baiemp).setFont(fonte(8));
    tit.addLabel({0, 14, 120, 4}, p.cidemp + u" - "_s + p.estemp).setFont(fonte(8));
    tit.addLabel({0, 18, 12, 4}, u"Fone:"_s).setFont(fonte(8, true));
    tit.addLabel({12, 18, 60, 4}, p.fonemp).setFont(fonte(8));
    tit.addLabel({125, 0, 70.9, 6}, u"Pedido Nº "_s + u"%1"_s.arg(p.nrven, 6, 10, QChar(u'0')))
        .setFont(fonte(12, true));
    tit.addLabel({125, 6, 40, 4}, pagina).setFont(fonte(8));
    const auto campo = [&tit](double y, const QString &rotulo, const QString &valor) {
        tit.addLabel({125, y, 20, 4}, rotulo).setFont(fonte(8, true));
        tit.addLabel({145, y, 50.9, 4}, valor).setFont(fonte(8));
    };
    campo(10, u"Emissão:"_s, p.emissao.toString(u"dd/MM/yyyy"_s));
    campo(14, u"Vendedor:"_s, p.deven);
    campo(18, u"Pagamento:"_s, p.defpg);
    campo(22, u"Em:"_s, p.detpg);
    // Here the tax number goes through DocumentoFormatado and is blank for other lengths; the
    // prescription layout prints it as stored.
    blocoDoCliente(tit, 28, p, DocumentoFormatado(p.cnpj));

    report::Band &col = r.addBand(BandKind::ColumnHeader, u"colunas"_s, 6);
    titulos(col, 1, ColunasSemReceita);
    report::Band &det = r.addBand(BandKind::Detail, u"detalhe"_s, 5);
    linhaDoItem(det, ColunasSemReceita);

    report::Band &sum = r.addBand(BandKind::Summary, u"resumo"_s, 42);
    sum.addLine({0, 1}, {Largura, 1});
    sum.addLabel({0, 3, 15, 4}, u"OBS:"_s).setFont(fonte(8, true));
    sum.addLabel({15, 3, 110, 9}, p.obsven).setFont(fonte(8)).setWordWrap(true);
    totais(sum,
           {u"TOTAL:"_s, u"DESCONTOS:"_s, u"ACRESCIMENTO:"_s, u"Total do Pedido:"_s, u"Entrada:"_s,
            u"Rest. A Pagar:"_s},
           p);
    sum.addLabel({0, 33, 60, 4}, CabecalhoDoRelatorio::Linha).setFont(fonte(8));
    sum.addLabel({65, 33, 60, 4}, CabecalhoDoRelatorio::Linha).setFont(fonte(8));
    sum.addLabel({0, 37, 60, 4}, u"Assinatura do Cliente"_s).setFont(fonte(8));
    sum.addLabel({65, 37, 60, 4}, u"Assinatura do Vendedor"_s).setFont(fonte(8));
    sum.addLabel({150, 37, 45.9, 4}, u"Sistema Vendrix"_s).setFont(fonte(7)).setAlignment(Qt::AlignRight);
}

} // namespace

// Without a prescription `c` has no effect: SemReceita brings its own title and signature
// captions.
std::unique_ptr<report::Report> RelatorioDoPedidoOtico(const PedidoDoRelatorio &p, const CabecalhoDoRelatorio &c,
                                                       const std::optional<ReceitaOtica> &receita)
{
    auto r = std::make_unique<report::Report>(report::PageSetup::custom({215.9, 279.4}).setMargins(10, 10, 10, 10));
    // The document title carries the number without padding: order 42 is "Pedido Nº 42" here but
    // "Pedido Nº 000042" on the page.
    r->info().title = (receita ? c.titulo : u"Pedido Nº "_s) + QString::number(p.nrven);
    r->setDataSource(linhas(p));
    // Presence decides, not content: a prescription whose lens values are all zero still gets its
    // own layout.
    if (receita)
        ComReceita(*r, p, c, *receita);
    else
        SemReceita(*r, p);
    return r;
}

} // namespace vx::sales::otica
