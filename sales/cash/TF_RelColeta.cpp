/*
 * Turns register entries, material collections and item tickets into report layouts.
 * ConsultarCaixa and OrdemDaColeta read the database into plain structs; the functions that build
 * a report take such a struct and run no query, so a layout shows the data as it stood when the
 * struct was filled. Each builder fills a table of rows by position and binds its detail band to
 * the columns by name, so the list of names, the order in addRow and the names used in the band
 * must change together.
 */
#include "sales/cash/TF_RelColeta.h"

#include "core/db/Session.h"
#include "core/report/DataSource.h"
#include "core/report/Fonte.h"
#include "core/report/RelatorioNaHome.h"
#include "core/report/Renderer.h"
#include "core/report/Report.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "core/util/Numbers.h"
#include "core/util/VendrixHome.h"
#include "core/db/ValoresSql.h"
#include "registers/rentals/Coleta.h"

#include <QFont>
#include <QImage>

namespace vx::sales::TF_RelColeta {

using report::BandKind;

namespace {

// Both roll layouts take 3 mm off each side, leaving w = 78 - 6 = 72 for their bands. The logo and
// the full-width labels follow this value, while the column positions are fixed numbers that end
// at 72, so another roll width needs new columns as well.
constexpr double LarguraDoRolo = 78;

// A roll layout's logo, when its file is there in the program folder: the
// collection's "logoColeta.jpg" on the payment order, "LogoFicha.jpg" on
// the counter's ticket.
void logo(report::Band &b, QRectF onde, const QString &arquivoDoLogo = QStringLiteral("logoColeta.jpg"),
          const QString &nome = QStringLiteral("RLLogo"))
{
    // A missing file, or one that QImage cannot read, adds no image and the report is built all
    // the same. The labels below keep their fixed positions, so the space at the top then stays
    // blank.
    const QString arquivo = VendrixHome::file(arquivoDoLogo);
    if (!QFileInfo::exists(arquivo))
        return;
    const QImage imagem(arquivo);
    if (!imagem.isNull())
        b.addImage(onde).setImage(imagem).setName(nome);
}

} // namespace

// Fills the struct in one pass: the lines for the detail band and the running sums for the totals.
// A period without entries gives an empty list and both sums at zero, with the period texts still
// set for the title.
Conferencia ConsultarCaixa(Session &session, int cdemp, const QDate &ini, const QDate &fim)
{
    Conferencia c;
    c.dataini = ini.toString(QStringLiteral("dd/MM/yyyy"));
    c.datafin = fim.toString(QStringLiteral("dd/MM/yyyy"));
    // LEFT JOIN keeps an entry whose account or payment type has no match; the payment type then
    // reads as an empty text. With an inner join such an entry would be missing from the list and
    // from the sums.
    QSqlQuery q = session.exec(QStringLiteral("SELECT X.NRDOC, X.HISTO, X.VALOR, X.STATUS, T.DETPG, P.DECTA "
                                              "FROM T_CXDOC X LEFT JOIN T_PLACON P ON P.CODRED = X.CODRED "
                                              "LEFT JOIN T_TPGTO T ON T.CDTPG = X.CDTPG "
                                              "WHERE X.CDEMP = ? AND X.DATAREG BETWEEN ? AND ? ORDER BY X.NRLAN"),
                               {cdemp, sql::momento(ini.startOfDay()), sql::momento(QDateTime(fim, QTime(23, 59)))});
    while (q.next()) {
        // The braces fill LinhaDeConferencia in the order its fields are declared, with the amount
        // last, while the SELECT has the amount third. Hence the indexes run 0, 1, 3, 4, 2, and a
        // change of either order must be matched here.
        LinhaDeConferencia l{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                             q.value(3).toString().trimmed(), q.value(4).toString().trimmed(),
                             sql::lerDinheiro(q.value(2))};
        // The status alone decides the side. Credits of 100.00 and 50.00 with a debit of 40.00
        // give creditos 150.00, debitos 40.00 and a total() of 110.00. An entry with another
        // status is still listed but enters neither sum.
        if (l.status == u"C")
            c.creditos += l.valor;
        else if (l.status == u"D")
            c.debitos += l.valor;
        c.linhas << l;
    }
    return c;
}

std::unique_ptr<report::Report> RelatorioDeConferencia(const Conferencia &c)
{
    auto r = std::make_unique<report::Report>(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    r->info().title = QStringLiteral("RELATÓRIO DE CONFERÊNCIA");
    auto dados = std::make_shared<report::TableDataSource>(
        QStringList{QStringLiteral("nrdoc"), QStringLiteral("histo"), QStringLiteral("valor"), QStringLiteral("status"),
                    QStringLiteral("detpg")});
    for (const LinhaDeConferencia &l : c.linhas)
        dados->addRow({l.nrdoc, l.histo, DinheiroExibido(l.valor), l.status, l.detpg});
    r->setDataSource(dados);

    report::Band &titulo = r->addBand(BandKind::Title, QStringLiteral("titulo"), 18);
    titulo.addLabel({0, 0, 190, 7}, QStringLiteral("RELATÓRIO DE CONFERÊNCIA")).setFont(report::Arial(13, true)).setAlignment(Qt::AlignHCenter);
    titulo.addLabel({0, 9, 190, 6}, QStringLiteral("Período entre: %1 e %2").arg(c.dataini, c.datafin))
        .setFont(report::Arial(10)).setAlignment(Qt::AlignHCenter).setName(QStringLiteral("Dataini"));

    report::Band &colunas = r->addBand(BandKind::ColumnHeader, QStringLiteral("colunas"), 7);
    // One table drives both bands, which keeps each heading over its column. The last column ends
    // at 152 + 38 = 190, what an A4 width of 210 leaves between margins of 10. The headings have
    // accents and are read as UTF-8.
    const struct { double x, w; const char *titulo; const char *campo; Qt::Alignment a; } cols[] = {
        {0, 30, "DOCUMENTO", "nrdoc", Qt::AlignLeft},  {30, 80, "HISTÓRICO", "histo", Qt::AlignLeft},
        {110, 30, "VALOR", "valor", Qt::AlignRight},    {142, 10, "ST", "status", Qt::AlignHCenter},
        {152, 38, "T. PAGAMENTO", "detpg", Qt::AlignLeft},
    };
    report::Band &detalhe = r->addBand(BandKind::Detail, QStringLiteral("detalhe"), 5);
    for (const auto &k : cols) {
        colunas.addLabel({k.x, 1, k.w, 5}, QString::fromUtf8(k.titulo)).setFont(report::Arial(9, true)).setAlignment(k.a);
        detalhe.addLabel({k.x, 0, k.w, 5}, report::field(QString::fromLatin1(k.campo))).setFont(report::Arial(9)).setAlignment(k.a);
    }
    colunas.addLine({0, 6.5}, {190, 6.5});

    report::Band &resumo = r->addBand(BandKind::Summary, QStringLiteral("resumo"), 22);
    resumo.addLine({0, 1}, {190, 1});
    const struct { double y; const char *rotulo; QString valor; const char *nome; } totais[] = {
        {3, "DÉBITOS -->", DinheiroExibido(c.debitos), "qrTotalDeb"},
        {9, "CRÉDITOS -->", DinheiroExibido(c.creditos), "qrTotalCred"},
        {15, "TOTAL DO CAIXA", DinheiroExibido(c.total()), "qrTotalCaixa"},
    };
    for (const auto &t : totais) {
        resumo.addLabel({80, t.y, 40, 5}, QString::fromUtf8(t.rotulo)).setFont(report::Arial(10, true));
        resumo.addLabel({110, t.y, 30, 5}, t.valor).setFont(report::Arial(10, true)).setAlignment(Qt::AlignRight)
            .setName(QString::fromLatin1(t.nome));
    }
    return r;
}

QString ExportarConferencia(const Conferencia &c)
{
    return report::GravarRelatorioNaHome(RelatorioDeConferencia(c)->build());
}

// Reads the head of the order first and its lines second; the result is what RLReport1 prints. A
// collection without lines gives an order with an empty item list, while a missing head raises the
// error.
OrdemImpressa OrdemDaColeta(Session &s, qint64 cdcoleta)
{
    OrdemImpressa o;
    {
        QSqlQuery q = s.exec(QStringLiteral("SELECT NOME, TOTAL, EMISSAO, CDUSU, HOSTNAME, IP FROM T_COLETA WHERE CDCOLETA = ?"),
                             {cdcoleta});
        if (!q.next())
            throw Error(QStringLiteral("A coleta %1 não foi encontrada.").arg(cdcoleta));
        // The number is padded with zeros to seven digits and is not cut when longer: 42 gives
        // "0000042", 12345678 stays as it is.
        o.ordem = QStringLiteral("%1").arg(cdcoleta, 7, 10, QLatin1Char('0'));
        o.fornecedor = q.value(0).toString();
        o.total = Currency::fromVariant(q.value(1));
        o.emissao = q.value(2).toDateTime();
        o.usuario = q.value(3).toString();
        o.host = q.value(4).toString();
        o.ip = q.value(5).toString();
    }
    // The item is matched by code and company together, so that the description comes from the
    // item the line was saved with. A line whose item is not found stays, with an empty
    // description, because its weight and price are still part of the order.
    QSqlQuery q = s.exec(QStringLiteral("SELECT c.CDITEM, i.DEITEM, c.PESO, c.PRECO FROM T_COLETAITEM c "
                                        "LEFT JOIN T_ITENS i ON i.CDITEM = c.CDITEM AND i.CDEMP = c.EMPITEM "
                                        "WHERE c.NRCOLETA = ? ORDER BY c.AUTOCOD"),
                         {cdcoleta});
    while (q.next()) {
        ItemDaOrdem i;
        i.cditem = q.value(0).toInt();
        i.deitem = q.value(1).toString().trimmed();
        i.peso = Currency::fromVariant(q.value(2));
        i.preco = Currency::fromVariant(q.value(3));
        // The line as it went into the order's total: kept to four
        // decimals, summed to the cent.
        i.total = Arredonda(registers::rentals::ValorDaLinha(i.peso, i.preco), 2);
        o.itens << i;
    }
    return o;
}

// Everything above the items sits in one title band of 62 mm, the column headings included, so a
// further line in the head means moving the headings at 56 and raising the height of the band.
std::unique_ptr<report::Report> RLReport1(const OrdemImpressa &o)
{
    auto r = std::make_unique<report::Report>(report::PageSetup::roll(LarguraDoRolo).setMargins(3, 3, 3, 3));
    r->info().title = QStringLiteral("ORDEM DE PAGAMENTO");
    auto dados = std::make_shared<report::TableDataSource>(QStringList{
        QStringLiteral("CDITEM"), QStringLiteral("DEITEM"), QStringLiteral("PESO"), QStringLiteral("PRECO"),
        QStringLiteral("TOTAL")});
    for (const ItemDaOrdem &i : o.itens)
        dados->addRow({QString::number(i.cditem), i.deitem, i.peso.toString(3), DinheiroExibido(i.preco), DinheiroExibido(i.total)});
    r->setDataSource(dados);
    const double w = LarguraDoRolo - 6;
    report::Band &t = r->addBand(BandKind::Title, QStringLiteral("titulo"), 62);
    logo(t, {w / 2 - 15, 0, 30, 14});
    t.addLabel({0, 15, w, 6}, QStringLiteral("ORDEM DE PAGAMENTO")).setFont(report::Arial(11, true)).setAlignment(Qt::AlignHCenter);
    t.addLabel({0, 22, w, 5}, QStringLiteral("ORDEM NR.: ") + o.ordem).setFont(report::Arial(9, true)).setName(QStringLiteral("RLLbOrdem"));
    t.addLabel({0, 27, w, 5}, QStringLiteral("NOME: ") + o.fornecedor).setFont(report::Arial(9)).setName(QStringLiteral("RLLbFornecedor"));
    t.addLabel({0, 32, w, 6}, QStringLiteral("RECEBER ") + DinheiroExibido(o.total)).setFont(report::Arial(11, true)).setName(QStringLiteral("RLLBTotal"));
    t.addLabel({0, 38, w, 4}, QStringLiteral("EMITIDA EM: ") + o.emissao.toString(QStringLiteral("dd/MM/yyyy hh:mm"))).setFont(report::Arial(8));
    t.addLabel({0, 42, w, 4}, QStringLiteral("AUTORIZADA POR: ") + o.usuario).setFont(report::Arial(8));
    t.addLabel({0, 46, w, 4}, QStringLiteral("IP: ") + o.ip).setFont(report::Arial(8));
    t.addLabel({0, 50, w, 4}, QStringLiteral("COMPUTADOR: ") + o.host).setFont(report::Arial(8));
    const struct { double x, wd; const char *titulo; } cols[] = {
        {0, 12, "CÓDIGO"}, {12, 26, "DESCRIÇÃO"}, {38, 10, "PESO"}, {48, 12, "PREÇO"}, {60, 12, "TOTAL"}};
    for (const auto &k : cols)
        t.addLabel({k.x, 56, k.wd, 5}, QString::fromUtf8(k.titulo)).setFont(report::Arial(7, true));
    report::Band &d = r->addBand(BandKind::Detail, QStringLiteral("detalhe"), 8);
    d.addLabel({0, 0, 12, 4}, report::field(QStringLiteral("CDITEM"))).setFont(report::Arial(7));
    d.addLabel({12, 0, 60, 4}, report::field(QStringLiteral("DEITEM"))).setFont(report::Arial(7));
    // This line joins three columns in one text, so a function builds it from the current row. The
    // values are the texts formatted in addRow; nothing is calculated here, and the total shown is
    // the one given in the item.
    d.addLabel({12, 4, 60, 4}, [](const report::Context &c) {
        return c.value(QStringLiteral("PESO")).toString() + QStringLiteral(" X ") + c.value(QStringLiteral("PRECO")).toString()
               + QStringLiteral(" = ") + c.value(QStringLiteral("TOTAL")).toString();
    }).setFont(report::Arial(7));
    return r;
}

// Adds up the four totals while it fills the rows, then prints them in the summary band. For
// purchase and sale the line totals are summed and not the unit prices. With no lines the four
// sums stay at zero.
std::unique_ptr<report::Report> RelApuracaoColeta(const Apuracao &a)
{
    auto r = std::make_unique<report::Report>(
        report::PageSetup::a4(report::PageSetup::Orientation::Landscape).setMargins(10, 10, 10, 10));
    r->info().title = QStringLiteral("APURAÇÃO");
    // The loop below uses these names by index, together with xs, ws and titulos, so the four
    // lists hold nine entries in the same order. A further column needs an entry in each of them,
    // a value in addRow and a higher loop limit.
    const QStringList campos{QStringLiteral("cdemp"), QStringLiteral("cditem"), QStringLiteral("deitem"),
                             QStringLiteral("qtde"), QStringLiteral("Compra"), QStringLiteral("TOTALCompra"),
                             QStringLiteral("venda"), QStringLiteral("TotalVenda"), QStringLiteral("TotalFaturamento")};
    auto dados = std::make_shared<report::TableDataSource>(campos);
    Currency quilos, compra, venda, faturamento;
    for (const LinhaDeApuracao &l : a.linhas) {
        dados->addRow({l.cdemp, l.cditem, l.deitem, l.qtde.toString(3), DinheiroExibido(l.compra), DinheiroExibido(l.totalCompra),
                       DinheiroExibido(l.venda), DinheiroExibido(l.totalVenda), DinheiroExibido(l.totalFaturamento)});
        quilos += l.qtde;
        compra += l.totalCompra;
        venda += l.totalVenda;
        faturamento += l.totalFaturamento;
    }
    r->setDataSource(dados);
    report::Band &cab = r->addBand(BandKind::PageHeader, QStringLiteral("cabecalho"), 24);
    cab.addLabel({0, 0, 60, 5}, QStringLiteral("Período:")).setFont(report::Arial(9, true));
    cab.addLabel({20, 0, 120, 5}, a.periodo).setFont(report::Arial(9)).setName(QStringLiteral("RLLabel16"));
    cab.addLabel({0, 6, 30, 5}, QStringLiteral("EMPRESA")).setFont(report::Arial(9, true));
    cab.addLabel({30, 6, 150, 5}, a.empresa).setFont(report::Arial(9)).setName(QStringLiteral("RLLabel17"));
    cab.addLabel({100, 12, 77, 6}, QStringLiteral("APURAÇÃO")).setFont(report::Arial(12, true)).setAlignment(Qt::AlignHCenter);
    cab.addLabel({217, 0, 60, 5}, QStringLiteral("Emissão: ") + a.emissao.toString(QStringLiteral("dd/MM/yyyy")))
        .setFont(report::Arial(8)).setAlignment(Qt::AlignRight);
    cab.addLabel({217, 6, 60, 5}, report::pageText(QStringLiteral("Página: %1"))).setFont(report::Arial(8)).setAlignment(Qt::AlignRight);
    // Each column starts where the one before it ends, from 0 + 12 = 12 up to 240 + 37 = 277, the
    // landscape A4 width of 297 less the margins. Changing one width moves the start of the
    // columns after it.
    const double xs[] = {0, 12, 32, 110, 135, 160, 185, 210, 240};
    const double ws[] = {12, 20, 78, 25, 25, 25, 25, 30, 37};
    const char *titulos[] = {"EMP", "Código", "Descrição", "Entrada", "Compra", "Total Compra", "Venda", "Total Venda",
                             "Faturamento"};
    report::Band &d = r->addBand(BandKind::Detail, QStringLiteral("detalhe"), 5);
    for (int i = 0; i < 9; ++i) {
        // Company, code and description go to the left; from index 3 on the columns are quantities
        // and amounts, aligned right so that their decimals line up.
        const Qt::Alignment al = i >= 3 ? Qt::AlignRight : Qt::AlignLeft;
        cab.addLabel({xs[i], 19, ws[i], 5}, QString::fromUtf8(titulos[i])).setFont(report::Arial(8, true)).setAlignment(al);
        d.addLabel({xs[i], 0, ws[i], 5}, report::field(campos[i])).setFont(report::Arial(8)).setAlignment(al);
    }
    report::Band &rod = r->addBand(BandKind::Summary, QStringLiteral("totais"), 8);
    rod.addLine({0, 1}, {277, 1});
    rod.addLabel({0, 2, 60, 5}, QStringLiteral("Total Quilos: ") + quilos.toString(3)).setFont(report::Arial(8, true));
    rod.addLabel({70, 2, 60, 5}, QStringLiteral("Compra: ") + DinheiroExibido(compra)).setFont(report::Arial(8, true));
    rod.addLabel({140, 2, 60, 5}, QStringLiteral("Venda: ") + DinheiroExibido(venda)).setFont(report::Arial(8, true));
    rod.addLabel({210, 2, 67, 5}, QStringLiteral("Faturamento: ") + DinheiroExibido(faturamento)).setFont(report::Arial(8, true));
    return r;
}

std::unique_ptr<report::Report> RLFicha(const Ficha &f)
{
    auto r = std::make_unique<report::Report>(report::PageSetup::roll(LarguraDoRolo).setMargins(3, 3, 3, 3));
    r->info().title = QStringLiteral("FICHA");
    auto dados = std::make_shared<report::TableDataSource>(QStringList{QStringLiteral("qtdesol_iv"), QStringLiteral("DEITEM")});
    // Each pair holds the quantity first and the description second, the same order as the column
    // names. Swapping them would still compile, as both are text.
    for (const auto &[qtde, descricao] : f.itens)
        dados->addRow({qtde, descricao});
    r->setDataSource(dados);
    const double w = LarguraDoRolo - 6;
    report::Band &t = r->addBand(BandKind::Title, QStringLiteral("titulo"), 44);
    logo(t, {w / 2 - 15, 0, 30, 14}, QStringLiteral("LogoFicha.jpg"), QStringLiteral("RLLogoFicha"));
    t.addLabel({0, 15, w, 7}, QStringLiteral("FICHA Nº ") + f.numero).setFont(report::Arial(13, true))
        .setAlignment(Qt::AlignHCenter).setName(QStringLiteral("RLNRFicha"));
    t.addLabel({0, 23, w, 4}, QStringLiteral("EMITIDA EM: ") + f.emissao.toString(QStringLiteral("dd/MM/yyyy hh:mm"))).setFont(report::Arial(8));
    t.addLabel({0, 27, w, 4}, QStringLiteral("USUÁRIO: ") + f.usuario).setFont(report::Arial(8));
    t.addLabel({0, 31, w, 4}, QStringLiteral("PEDIDO: ") + f.pedido).setFont(report::Arial(8));
    t.addLabel({0, 38, 52, 5}, QStringLiteral("DESCRIÇÃO")).setFont(report::Arial(8, true));
    t.addLabel({52, 38, 20, 5}, QStringLiteral("QTDE")).setFont(report::Arial(8, true)).setAlignment(Qt::AlignRight);
    report::Band &d = r->addBand(BandKind::Detail, QStringLiteral("detalhe"), 5);
    // Automatic height lets a long description wrap within its 52 mm instead of being held to one
    // line of 5 mm. The quantity takes the other 20, up to the 72 of the roll.
    d.addMemo({0, 0, 52, 5}, report::field(QStringLiteral("DEITEM"))).setFont(report::Arial(8)).setAutoHeight(true);
    d.addLabel({52, 0, 20, 5}, report::field(QStringLiteral("qtdesol_iv"))).setFont(report::Arial(8)).setAlignment(Qt::AlignRight);
    return r;
}

} // namespace vx::sales::TF_RelColeta
