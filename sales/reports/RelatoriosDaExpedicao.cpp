/*
 * Lays out three delivery printouts as banded reports: the load's manifest, the return slip of an
 * order and the list of orders to deliver. Each function sets page and margins, adds its header or
 * title band, attaches a data source, adds the detail band that is printed per row, then the
 * summary, and ends with build(). Positions and sizes are millimetres inside the margins, so
 * changing a margin changes the width that the hand-placed labels can use. The manifest reads its
 * structs by row number, whereas the other two copy their data into a table read by field name.
 */
#include "sales/reports/RelatoriosDaExpedicao.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/report/DataSource.h"
#include "core/report/Report.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"

#include <QFile>
#include <QFont>

#include <tuple>

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios {

using namespace vx::report;
using expedicao::PedidoDoRomaneio;

namespace sql = procedures::sql;

namespace {

// Every font in these printouts comes from here, so the typeface is changed in one place; sizes
// are in points, unlike the millimetres of the label boxes.
QFont fonte(int pt, bool negrito = false)
{
    QFont f(u"Arial"_s, pt);
    f.setBold(negrito);
    return f;
}

// A null or invalid date gives empty text, so an order without a date leaves its label blank. The
// default format prints the day only; the issue stamps pass a format with the time.
QString data(const QDateTime &d, const QString &formato = u"dd/MM/yyyy"_s)
{
    return d.isValid() ? d.toString(formato) : QString();
}

} // namespace

// Builds the manifest from three sources: the load's own record for header and summary, the order
// list for the detail lines, and the callback for the references under each order. A4 is 210 mm
// wide and the margins take 8 on each side, which leaves the 194 mm that the rules and right-hand
// labels end at.
Document ManifestoDoRomaneio(
    const QString &empresa, const expedicao::RomaneioNaPortaria &r, const QList<PedidoDoRomaneio> &pedidos,
    const std::function<QList<expedicao::ReferenciaDoVeiculo>(const expedicao::ChaveDoPedido &)> &referencias,
    const QDateTime &emissao)
{
    Report rep(PageSetup::a4().setMargins(8, 8, 8, 8));
    rep.info().title = u"ROMANEIO DE ENTREGAS"_s;
    Band &cab = rep.addBand(BandKind::PageHeader, u"cabecalho"_s, 38);
    cab.addLabel({0, 0, 120, 6}, empresa).setFont(fonte(11, true));
    cab.addLabel({130, 0, 64, 6}, u"ROMANEIO DE ENTREGAS"_s).setFont(fonte(11, true)).setAlignment(Qt::AlignRight);
    // The load number is padded with zeros to six digits: 123 prints as 000123, and a longer
    // number keeps all its digits.
    cab.addLabel({130, 6, 64, 6}, u"%1"_s.arg(r.cdrom, 6, 10, QLatin1Char('0'))).setFont(fonte(11, true)).setAlignment(Qt::AlignRight);
    cab.addLabel({0, 8, 110, 5}, u"MOTORISTA: "_s + r.motorista).setFont(fonte(9));
    cab.addLabel({0, 13, 110, 5}, r.veiculo).setFont(fonte(9));
    cab.addLabel({0, 18, 60, 5}, u"KM SAÍDA: "_s + QString::number(r.kmini)).setFont(fonte(9));
    cab.addLabel({60, 18, 80, 5}, u"CONFERENTE: "_s + r.conferente).setFont(fonte(9));
    cab.addLabel({0, 23, 90, 5}, u"SAÍDA "_s + data(r.dtsaida) + u" "_s + r.hrsai).setFont(fonte(9));
    cab.addLabel({110, 23, 84, 5}, u"EMISSÃO: "_s + data(emissao, u"dd/MM/yyyy hh:mm:ss"_s)).setFont(fonte(9)).setAlignment(Qt::AlignRight);
    const QFont titulos = fonte(8, true);
    cab.addLabel({0, 31, 18, 5}, u"PEDIDO"_s).setFont(titulos);
    cab.addLabel({19, 31, 18, 5}, u"DATA"_s).setFont(titulos);
    cab.addLabel({38, 31, 70, 5}, u"CLIENTE"_s).setFont(titulos);
    cab.addLabel({108, 31, 24, 5}, u"TOTAL"_s).setFont(titulos).setAlignment(Qt::AlignRight);
    cab.addLabel({134, 31, 36, 5}, u"PAGAMENTO"_s).setFont(titulos);
    cab.addLabel({170, 31, 24, 5}, u"NOTA FISCAL"_s).setFont(titulos);
    cab.addLine({0, 37}, {194, 37});

    // The source only supplies the number of rows; whatever field is asked for, it answers with
    // the row index. The labels below take their text from the order list through the row number
    // instead, so this count and that list must stay the same length.
    auto fonteDados = std::make_shared<CallbackDataSource>(int(pedidos.size()), [pedidos](int linha, const QString &) {
        return QVariant(linha);
    });
    rep.setDataSource(fonteDados);
    // Gives the order of the current detail row. The lambda holds its own copy of the list, and
    // the returned reference points into that copy, so it is good only while the lambda lives. The
    // labels capture the lambda by value and therefore don't depend on the caller's list.
    const auto pedido = [pedidos](const Context &c) -> const PedidoDoRomaneio & { return pedidos.at(c.row()); };
    Band &det = rep.addBand(BandKind::Detail, u"pedido"_s, 17);
    const QFont f8 = fonte(8);
    det.addLabel({0, 0, 18, 4.5}, [pedido](const Context &c) { return QString::number(pedido(c).chave.nrven); }).setFont(f8);
    det.addLabel({19, 0, 18, 4.5}, [pedido](const Context &c) { return data(pedido(c).emissao); }).setFont(f8);
    det.addLabel({38, 0, 12, 4.5}, [pedido](const Context &c) { return QString::number(pedido(c).cdcli); }).setFont(f8);
    det.addLabel({50, 0, 58, 4.5}, [pedido](const Context &c) { return pedido(c).cliente; }).setFont(fonte(8, true));
    det.addLabel({108, 0, 24, 4.5}, [pedido](const Context &c) { return pedido(c).total.toString(2); })
        .setFont(f8)
        .setAlignment(Qt::AlignRight);
    det.addLabel({134, 0, 36, 4.5}, [pedido](const Context &c) { return pedido(c).pagamento; }).setFont(f8);
    det.addLabel({170, 0, 24, 4.5}, [pedido](const Context &c) { return QString::number(pedido(c).nota); }).setFont(f8);
    det.addLabel({0, 5, 38, 4.5}, [pedido](const Context &c) { return u"("_s + pedido(c).fone + u")"_s; }).setFont(f8);
    det.addLabel({38, 5, 70, 4.5}, [pedido](const Context &c) {
        // The house number is appended only when the order's `proprio` address is filled in;
        // otherwise the street is printed as entrega() returns it.
        const PedidoDoRomaneio &p = pedido(c);
        const expedicao::EnderecoDeEntrega e = p.entrega();
        return p.proprio.vazio() ? e.rua : e.rua + u" "_s + p.numero;
    }).setFont(f8);
    det.addLabel({108, 5, 45, 4.5}, [pedido](const Context &c) { return u"BAIRRO: "_s + pedido(c).entrega().bairro; }).setFont(f8);
    det.addLabel({153, 5, 41, 4.5}, [pedido](const Context &c) {
        const expedicao::EnderecoDeEntrega e = pedido(c).entrega();
        return u"CIDADE:"_s + e.cidade + u" "_s + e.uf;
    }).setFont(f8);
    det.addLabel({38, 10, 70, 4.5}, [pedido](const Context &c) { return pedido(c).entrega().complemento; }).setFont(f8);
    det.addLabel({108, 10, 86, 4.5}, [pedido](const Context &c) { return pedido(c).entrega().referencia; }).setFont(f8);
    det.addLine({0, 16}, {194, 16}, 0.1);

    // The vehicle references of each order, only where it has some: the
    // heading "REFERENTE A:" with the column titles, then one line each.
    Band &refs = rep.addSubDetail(det, u"referencias"_s, 4.5, [pedidos, referencias](const Context &c) {
        // An empty callback is accepted and gives no references. Without this test, calling an
        // empty std::function would throw std::bad_function_call.
        const QList<expedicao::ReferenciaDoVeiculo> lista =
            referencias ? referencias(pedidos.at(c.row()).chave) : QList<expedicao::ReferenciaDoVeiculo>();
        // The field order here is the order of the values in both addRow calls below; a new column
        // has to be added in all three places and in the label list.
        auto t = std::make_shared<TableDataSource>(
            QStringList{u"referente"_s, u"modelo"_s, u"marca"_s, u"ano"_s, u"placa"_s, u"de"_s, u"para"_s});
        // The titles are an ordinary first row of the data, not a band of their own. An order with
        // two references therefore gives three rows, and one with none gives an empty table, so no
        // heading stands alone.
        if (!lista.isEmpty())
            t->addRow({u"REFERENTE A:"_s, u"Modelo"_s, u"Marca"_s, u"Ano"_s, u"Placa"_s, u"De:"_s, u"Para:"_s});
        // The first value is left null on these rows, so "REFERENTE A:" appears beside the titles
        // only.
        for (const expedicao::ReferenciaDoVeiculo &v : lista)
            t->addRow({QString(), v.modelo, v.marca, v.ano, v.placa, v.origem, v.destino});
        return std::shared_ptr<DataSource>(t);
    });
    refs.addLabel({0, 0, 24, 4.5}, field(u"referente"_s)).setFont(fonte(7, true));
    // Each entry is left edge, width and field. The columns touch each other: 24 + 30 = 54, 54 +
    // 30 = 84, and so on to 156 + 38 = 194, the full width.
    for (const auto &[x, largura, campo] : {std::tuple{24.0, 30.0, u"modelo"_s}, std::tuple{54.0, 30.0, u"marca"_s},
                                           std::tuple{84.0, 14.0, u"ano"_s}, std::tuple{98.0, 20.0, u"placa"_s},
                                           std::tuple{118.0, 38.0, u"de"_s}, std::tuple{156.0, 38.0, u"para"_s}})
        refs.addLabel({x, 0, largura, 4.5}, field(campo)).setFont(fonte(7));

    Band &sum = rep.addBand(BandKind::Summary, u"resumo"_s, 48);
    // Count, value and weight are the figures stored in the load's record. They are not added up
    // from the orders printed above, so a caller passing part of the list still gets the whole
    // load's totals.
    sum.addLabel({0, 2, 60, 5}, u"QTDE PEDIDOS: "_s + QString::number(r.qtdeped)).setFont(fonte(9, true));
    sum.addLabel({60, 2, 70, 5}, u"TOTAL CARGA "_s + r.totalnts.toString(2)).setFont(fonte(9, true));
    sum.addLabel({130, 2, 64, 5}, u"PESO KM "_s + r.pesobr.toString(2)).setFont(fonte(9, true));
    // From here down the labels, boxes and underscores are blanks to be filled in by hand when the
    // vehicle comes back; only the three figures above carry data.
    sum.addLabel({0, 10, 40, 5}, u"QTDE RETORNO:"_s).setFont(fonte(9));
    sum.addBox({40, 9, 20, 7});
    sum.addLabel({80, 10, 114, 5}, u"MOTORISTA:   ____________________________"_s).setFont(fonte(9));
    sum.addBox({0, 20, 194, 26});
    sum.addLabel({2, 21, 40, 5}, u"RETORNO"_s).setFont(fonte(9, true));
    sum.addLabel({2, 28, 90, 5}, u"ENTRADA:_______/_______/______"_s).setFont(fonte(9));
    sum.addLabel({100, 28, 90, 5}, u"HORA:  ______:______"_s).setFont(fonte(9));
    sum.addLabel({2, 37, 190, 5}, u"KM DE ENTRADA:____________________________________"_s).setFont(fonte(9));
    return rep.build();
}

// Prints one returned order: its identification, the notes and the column captions in the title
// band, an item per detail line, and the receipt declaration with room for date and signature. The
// 10 mm margins leave 190 mm of the A4 width.
Document DocumentoDeRetorno(const expedicao::PedidoParaRetorno &p, const QString &paraEmpresa, const QString &usuario,
                            const QStringList &observacoes)
{
    Report rep(PageSetup::a4().setMargins(10, 10, 10, 10));
    rep.info().title = u"Documento de Retorno de Entrega"_s;
    Band &t = rep.addBand(BandKind::Title, u"titulo"_s, 52);
    t.addLabel({0, 0, 190, 7}, u"Documento de Retorno de Entrega"_s).setFont(fonte(13, true)).setAlignment(Qt::AlignHCenter);
    t.addLabel({0, 10, 90, 5}, u"Pedido: "_s + QString::number(p.chave.nrven)).setFont(fonte(9));
    t.addLabel({90, 10, 100, 5}, u"Para empresa: "_s + paraEmpresa).setFont(fonte(9));
    t.addLabel({0, 15, 90, 5}, u"Usuário: "_s + usuario).setFont(fonte(9));
    t.addLabel({90, 15, 100, 5}, u"Romaneio: "_s + QString::number(p.nrrom)).setFont(fonte(9));
    t.addLabel({0, 21, 190, 5}, u"Observações"_s).setFont(fonte(9, true));
    // Exactly three note lines are reserved, at 26, 31 and 36 mm, so the captions at 46 stay in
    // place. value(i) returns empty text past the end of the list, so fewer notes leave blank
    // lines; a fourth note is not printed.
    for (int i = 0; i < 3; ++i)
        t.addLabel({0, 26.0 + i * 5, 190, 5}, observacoes.value(i)).setFont(fonte(9));
    const QFont tit = fonte(8, true);
    // The captions repeat the left edges, widths and alignments of the detail labels further down;
    // move a column in both places or the heading drifts from its figures.
    t.addLabel({0, 46, 12, 5}, u"Emp"_s).setFont(tit);
    t.addLabel({12, 46, 18, 5}, u"Código"_s).setFont(tit);
    t.addLabel({30, 46, 18, 5}, u"Qtde"_s).setFont(tit).setAlignment(Qt::AlignRight);
    t.addLabel({50, 46, 12, 5}, u"Und"_s).setFont(tit);
    t.addLabel({62, 46, 20, 5}, u"Embalagem"_s).setFont(tit).setAlignment(Qt::AlignRight);
    t.addLabel({85, 46, 70, 5}, u"Descrição"_s).setFont(tit);
    t.addLabel({155, 46, 35, 5}, u"Fabricante"_s).setFont(tit);
    t.addLine({0, 51}, {190, 51});

    // Values are matched to these names by position, so the row built in the loop must keep the
    // same order. The detail labels then find them by name.
    auto dados = std::make_shared<TableDataSource>(
        QStringList{u"emp"_s, u"codigo"_s, u"qtde"_s, u"und"_s, u"emb"_s, u"descricao"_s, u"fabricante"_s});
    for (const expedicao::ItemDoRetorno &i : p.itens)
        dados->addRow({i.cdemp_iv, i.cditem, i.qtde.toString(2), i.unidade, i.embalagem, i.deitem, i.fabricante});
    rep.setDataSource(dados);
    Band &d = rep.addBand(BandKind::Detail, u"item"_s, 5);
    const QFont f8 = fonte(8);
    d.addLabel({0, 0, 12, 5}, field(u"emp"_s)).setFont(f8);
    d.addLabel({12, 0, 18, 5}, field(u"codigo"_s)).setFont(f8);
    d.addLabel({30, 0, 18, 5}, field(u"qtde"_s)).setFont(f8).setAlignment(Qt::AlignRight);
    d.addLabel({50, 0, 12, 5}, field(u"und"_s)).setFont(f8);
    d.addLabel({62, 0, 20, 5}, field(u"emb"_s)).setFont(f8).setAlignment(Qt::AlignRight);
    d.addLabel({85, 0, 70, 5}, field(u"descricao"_s)).setFont(f8);
    d.addLabel({155, 0, 35, 5}, field(u"fabricante"_s)).setFont(f8);
    Band &s = rep.addBand(BandKind::Summary, u"declaracao"_s, 40);
    s.addLabel({0, 8, 190, 5}, u"Declaro ter recebido os materiais do pedido acima em perfeito estado"_s).setFont(fonte(9));
    s.addLabel({0, 22, 90, 5}, u"Data _____/_______/________"_s).setFont(fonte(9));
    s.addLine({100, 27}, {190, 27});
    return rep.build();
}

// Prints the orders on Letter paper, whose 215.9 mm less two 5 mm margins leave 205.9 mm. The
// captions, the detail fields and the closing total are placed separately, each with its own
// coordinates.
Document PedidosParaEntrega(const QList<expedicao::PedidoDaCarga> &pedidos, const QDateTime &emissao,
                            const QString &logotipo)
{
    Report rep(PageSetup::custom({215.9, 279.4}).setMargins(5, 5, 5, 5));
    rep.info().title = u"PEDIDOS PARA ENTREGA"_s;
    Band &t = rep.addBand(BandKind::Title, u"titulo"_s, 39.7);
    // A missing logo file is not an error: the image is left out and the other labels keep their
    // places, since they are positioned absolutely.
    if (QFile::exists(logotipo))
        t.addImage({5.3, 0, 129.9, 28.3}).load(logotipo);
    t.addLabel({143.4, 0, 60.9, 7}, u"PEDIDOS PARA ENTREGA"_s).setFont(fonte(14, true)).setAlignment(Qt::AlignHCenter);
    t.addLabel({139.7, 23.3, 54.2, 5}, u"Data / Hora "_s + data(emissao, u"dd/MM/yyyy hh:mm:ss"_s))
        .setFont(fonte(10))
        .setAlignment(Qt::AlignHCenter);
    const QFont tit = fonte(8, true);
    const QList<std::pair<double, QString>> colunas{{1.1, u"Emp"_s},      {12.7, u"Pedido"_s}, {28.0, u"Emissão"_s},
                                                    {46.6, u"Cliente"_s}, {110.1, u"Bairro"_s}, {153.2, u"Nota"_s},
                                                    {171.5, u"Total"_s},  {185.2, u"Entrega"_s}};
    for (const auto &[x, nome] : colunas)
        t.addLabel({x, 32.8, 20, 5}, nome).setFont(tit);
    auto dados = std::make_shared<TableDataSource>(QStringList{u"emp"_s, u"pedido"_s, u"emissao"_s, u"cliente"_s,
                                                               u"bairro"_s, u"nota"_s, u"total"_s, u"entrega"_s, u"valor"_s});
    // Dates and the total go in as finished text, which the labels print unchanged. An order
    // without a delivery deadline gets a blank there, because data() returns empty text for an
    // invalid date.
    for (const expedicao::PedidoDaCarga &p : pedidos)
        dados->addRow({p.chave.cdemp, p.chave.nrven, data(p.emissao), p.cliente, p.bairro(), p.nota, p.total.toString(2),
                       data(p.prazo), QVariant::fromValue(p.total)});
    rep.setDataSource(dados);
    Band &d = rep.addBand(BandKind::Detail, u"pedido"_s, 6.1);
    const QFont f7 = fonte(7);
    d.addLabel({1.6, 0, 10, 5}, field(u"emp"_s)).setFont(f7);
    d.addLabel({10.2, 0, 12, 5}, field(u"pedido"_s)).setFont(f7).setAlignment(Qt::AlignRight);
    d.addLabel({27.0, 0, 18, 5}, field(u"emissao"_s)).setFont(f7);
    d.addLabel({46.0, 0, 62, 5}, field(u"cliente"_s)).setFont(f7);
    d.addLabel({109.5, 0, 40, 5}, field(u"bairro"_s)).setFont(f7);
    d.addLabel({148.9, 0, 12, 5}, field(u"nota"_s)).setFont(f7).setAlignment(Qt::AlignRight);
    d.addLabel({161.0, 0, 16, 5}, field(u"total"_s)).setFont(f7).setAlignment(Qt::AlignRight);
    d.addLabel({184.7, 0, 20, 5}, field(u"entrega"_s)).setFont(f7);
    Band &s = rep.addBand(BandKind::Summary, u"total"_s, 11.9);
    s.addLabel({1.6, 2, 60, 5}, u"Total de Pedidos "_s + QString::number(pedidos.size())).setFont(fonte(8));
    // The sum is taken from the orders themselves as Currency, not from the table's `total` field,
    // which holds formatted text. With no orders it stays at its initial value.
    Currency soma;
    for (const expedicao::PedidoDaCarga &p : pedidos)
        soma += p.total;
    // ".00": the decimal comma, no thousands separator.
    s.addLabel({146.8, 2, 30, 5}, DinheiroSemMilhar(soma)).setFont(fonte(8, true)).setAlignment(Qt::AlignRight);
    return rep.build();
}

} // namespace vx::sales::relatorios
