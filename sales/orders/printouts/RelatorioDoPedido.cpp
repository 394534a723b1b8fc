/*
 * Reads a saved order and prints it on A4 as a pre-sale, a reprint or a manufacturing order.
 * LerRelatorioDoPedido does the common loading and works out boxes, pallets and due dates; the
 * reprint and manufacturing readers call it first and then change a few fields of the result.
 * RelatorioDoPedido tells the variants apart only by whether marca and ordemDeFabricacao are
 * filled, and runs no queries. EnderecoPelaReferencia is a separate step on an order already
 * loaded, to be applied before the layout, which prints the customer fields as it finds them.
 */
#include "sales/orders/printouts/ArquivoDoRelatorio.h"
#include "sales/orders/printouts/RelatorioDoPedido.h"

#include "core/db/Session.h"
#include "core/report/Controls.h"
#include "core/report/DataSource.h"
#include "core/report/PageSetup.h"
#include "core/report/Renderer.h"
#include "core/report/Report.h"
#include "core/util/Documents.h"
#include "core/util/Error.h"
#include "core/util/Numbers.h"
#include "core/util/VendrixHome.h"
#include "sales/orders/printouts/TextoDasImpressoes.h"

#include <QFile>
#include <QFont>

#include <cmath>

namespace vx::sales::impressos {

using namespace Qt::StringLiterals;
using report::BandKind;

namespace {

// How many of `por` make up `quantidade`, rounded up; a missing or zero
// package counts as one unit.
qint64 embalagens(Currency quantidade, Currency por)
{
    // A negative package size also falls back to one, which keeps the division valid.
    const double p = por > Currency() ? por.toDouble() : 1.0;
    // 25 units in packages of 10 give 2.5 and so 3 packages. The small subtraction absorbs
    // floating-point noise: a quotient of 3.0000000000000004 has to stay 3, not become 4.
    return qint64(std::ceil(quantidade.toDouble() / p - 1e-9));
}

} // namespace

// Drops everything except digits and then lays them into a mask, so "12345678901" prints as
// "123.456.789-01". Text without any digit gives an empty result.
QString DocumentoDoCliente(const QString &texto)
{
    QString d;
    for (QChar c : texto)
        if (c.isDigit())
            d += c;
    if (d.isEmpty())
        return {};
    const QString mascara = texto.size() > 11 ? u"**.***.***/****-**"_s : u"***.***.***-**"_s;
    QString r;
    qsizetype i = 0;
    for (QChar m : mascara) {
        // Checked before literals as well, so a number that is too short ends at its last digit
        // without trailing punctuation.
        if (i >= d.size())
            break;
        r += m == u'*' ? d[i++] : m;
    }
    return r;
}

// Due dates count from the day of issue, and at most ten instalments are returned. An order
// without instalments gives an empty list, which makes the report leave out the whole block of due
// dates.
QList<Vencimento> VencimentosDoPedido(const PedidoGravado &p)
{
    QList<Vencimento> v;
    const qsizetype n = p.parcelas.size();
    const Currency total = p.venda.m("TOTVEN_V");
    const QDate emissao = p.venda.d("EMISVEN_V").date();
    Currency soma;
    for (qsizetype k = 1; k <= n && k <= 10; ++k) {
        const Registro &parcela = p.parcelas.at(k - 1);
        // Shares are cut to two decimals, and the last instalment takes whatever is left so that
        // no cent is lost. For 100,01 in two halves, 50,005 is cut to 50,00 and the last one
        // becomes 100,01 - 50,00 = 50,01.
        const Currency valor = k < n ? TruncaDuasCasas(total * parcela.m("PERCPARC") / 100) : total - soma;
        soma += valor;
        v << Vencimento{emissao.addDays(parcela.i("DIASVENCTO")), valor};
    }
    return v;
}

// The customer's reference decides the address: null adds the complement, blank text changes
// nothing, and any other text is looked up as the serial number of installed equipment. Apply it
// once per order, because a second run on a null reference would append the complement again.
void EnderecoPelaReferencia(Session &s, PedidoGravado &p)
{
    const Registro &v = p.venda;
    Registro &c = p.cliente;
    // Read as a QVariant because null and blank text lead to different results here, a difference
    // that is gone once the value is plain text.
    const QVariant referencia = v.valor("NRPEDCLI_V");
    if (!referencia.isNull() && referencia.toString().trimmed().isEmpty())
        return;
    const QString complemento = c.t("COMPCLI");
    if (referencia.isNull()) {
        c.definir("ENDCLI", (c.t("ENDCLI") + u' ' + complemento).trimmed());
        return;
    }
    const Registro equipamento =
        lerRegistro(s,
                    u"SELECT ENDERECO_INST, COMPLEMENTO_INST, BAIRRO_INST, PONTO_REFERENCA_INST, NUMERO_INST FROM T_EQUIP "
                    "WHERE TRIM(NUMERO_SERIAL) = ? AND ID_CLIENTE = ? AND EMPCLI = ?"_s,
                    {referencia.toString().trimmed(), v.i("CDCLI_V"), v.i("EMPCLI")});
    // An installation address replaces the customer's own. Without one, the customer's street is
    // cut to 60 characters before the complement is added, so the complement itself is not
    // shortened.
    if (equipamento.existe() && !equipamento.valor("ENDERECO_INST").isNull())
        c.definir("ENDCLI", equipamento.t("ENDERECO_INST") + u"  "_s + equipamento.t("COMPLEMENTO_INST"));
    else
        c.definir("ENDCLI", (c.t("ENDCLI").left(60) + u' ' + complemento).trimmed());
    if (!equipamento.existe())
        return;
    const struct
    {
        const char *cliente, *instalacao;
    } trocas[] = {{"BAICLI", "BAIRRO_INST"}, {"PREFCLI", "PONTO_REFERENCA_INST"}, {"NUMCLI", "NUMERO_INST"}};
    // Only filled installation fields replace the customer's, so an equipment record with gaps
    // does not blank out the district, reference point or number.
    for (const auto &t : trocas)
        if (!equipamento.t(t.instalacao).isEmpty())
            c.definir(t.cliente, equipamento.t(t.instalacao));
}

DadosDoRelatorioDoPedido LerRelatorioDoPedido(Session &s, const AmbienteDeImpressao &a, qint64 pedido, int cdemp)
{
    DadosDoRelatorioDoPedido d;
    d.pedido = LerPedidoGravado(s, pedido, cdemp);
    d.materiaPrima = a.imprimeMateriaPrima();
    const bool preco = a.verprcmp.trimmed().toUpper() == u"S";
    // Lines whose ST is null count as 'S' and are kept. The LEFT JOIN also keeps lines whose
    // product is no longer found in T_ITENS; their package columns are then null.
    for (Registro i : lerRegistros(
             s,
             u"SELECT I.*, B.QTEMBITEM, B.PESOBR, B.QTDEPALLET, B.COD_DO_FAB FROM T_ITSVEN I LEFT JOIN T_ITENS B ON "
             "B.CDITEM = I.CDITEM_IV AND B.CDEMP = I.EMPITEM WHERE COALESCE(I.ST, 'S') = 'S' AND I.NRVEN_IV = ? AND "
             "I.EMPVEN = ? ORDER BY I.REGISTRO"_s,
             {pedido, cdemp})) {
        const bool mp = i.sim("MP");
        if (mp && !d.materiaPrima)
            continue;
        // Clears the price and, with it, the line total calculated in the report. The order's
        // stored totals are not touched.
        if (mp && !preco)
            i.definir("PRECPRA_IV", 0);
        const qint64 caixas = embalagens(i.m("QTDESOL_IV"), i.m("QTEMBITEM"));
        i.definir("CAIXA", caixas);
        // The weight goes by whole boxes: 25 units at 10 per box make 3 boxes, and with PESOBR at
        // 2,5 the line weighs 7,5.
        i.definir("PESO", (Currency::fromInt(caixas) * i.m("PESOBR")).toVariant());
        // A product without a pallet size counts one unit a pallet, as the
        // representative's page of the same order counts it; only a quote
        // counts no pallet then.
        i.definir("PALLET", embalagens(i.m("QTDESOL_IV"), i.m("QTDEPALLET")));
        d.itens << i;
    }
    // Needs d.pedido to be loaded, since both the amounts and the issue date come from it.
    d.vencimentos = VencimentosDoPedido(d.pedido);
    d.mensagemFinal = a.mensfinalped.trimmed().isEmpty() ? u"Quem usa o Vendrix, atende mais rápido!"_s : a.mensfinalped;
    return d;
}

// Starts from the normal reading and adds the reprint mark. With an empty reference the customer's
// address stays as loaded; otherwise the installation address takes its place.
DadosDoRelatorioDoPedido LerReimpressaoDoPedido(Session &s, const AmbienteDeImpressao &a, qint64 pedido, int cdemp)
{
    DadosDoRelatorioDoPedido d = LerRelatorioDoPedido(s, a, pedido, cdemp);
    d.marca = u"RE-IMPRESSÃO !.."_s;
    const QString referencia = d.pedido.venda.t("NRPEDCLI_V");
    if (referencia.isEmpty())
        return d;
    const Registro equipamento = lerRegistro(
        s,
        u"SELECT ENDERECO_INST, BAIRRO_INST, PONTO_REFERENCA_INST, NUMERO_INST FROM T_EQUIP WHERE NUMERO_SERIAL = ? "
        "AND ID_CLIENTE = ? AND EMPCLI = ?"_s,
        {referencia, d.pedido.venda.i("CDCLI_V"), d.pedido.venda.i("EMPCLI")});
    // Works on the copy held in d, so nothing is written back to the customer's record. All four
    // fields are assigned together, empty values included, whereas EnderecoPelaReferencia decides
    // field by field.
    Registro &c = d.pedido.cliente;
    c.definir("ENDCLI", equipamento.bruto("ENDERECO_INST"));
    c.definir("BAICLI", equipamento.bruto("BAIRRO_INST"));
    c.definir("PREFCLI", equipamento.bruto("PONTO_REFERENCA_INST"));
    c.definir("NUMCLI", equipamento.bruto("NUMERO_INST"));
    return d;
}

DadosDoRelatorioDoPedido LerOrdemDeFabricacao(Session &s, const AmbienteDeImpressao &a, qint64 pedido, int cdemp)
{
    DadosDoRelatorioDoPedido d = LerRelatorioDoPedido(s, a, pedido, cdemp);
    // A non-empty text here is what makes RelatorioDoPedido print the manufacturing heading
    // instead of the pre-sale one. The number is the order's own.
    d.ordemDeFabricacao = zeros(pedido, 8);
    return d;
}

std::unique_ptr<report::Report> RelatorioDoPedido(const DadosDoRelatorioDoPedido &d)
{
    const PedidoGravado &p = d.pedido;
    const Registro &v = p.venda, &e = p.empresa, &c = p.cliente;
    auto r = std::make_unique<report::Report>(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    r->info().title = u"PRÉ-VENDA Nº %1"_s.arg(p.numero());

    auto itens = std::make_shared<report::TableDataSource>(
        QStringList{u"CDITEM"_s, u"DEITEM"_s, u"UND"_s, u"MARCA"_s, u"QTDE"_s, u"PRECO"_s, u"TOTAL"_s, u"MP"_s});
    // Totals are gathered while the rows are built. totalDeItens adds up quantities, not lines or
    // money: rows of 3 and 2,5 give 5,5. Listed raw materials are included.
    Currency totalDeItens, peso;
    qint64 caixas = 0, pallets = 0;
    bool comMateriaPrima = false;
    for (const Registro &i : d.itens) {
        const Currency q = i.m("QTDESOL_IV"), preco = i.m("PRECPRA_IV");
        totalDeItens += q;
        caixas += i.i("CAIXA");
        pallets += i.i("PALLET");
        comMateriaPrima = comMateriaPrima || i.sim("MP");
        itens->addRow({zeros(i.i("CDITEM_IV"), 6), i.t("DEITEM_IV"), i.t("UNDITEM_IV"), i.t("MARCA_IV"), quantidade(q),
                       dinheiro(preco), dinheiro(preco * q), i.sim("MP") ? u"S"_s : u"N"_s});
    }
    // The printed weight is the one stored with the order, not the sum of the PESO values
    // calculated for the lines.
    peso = v.m("PESOVOL_V");
    r->setDataSource(itens);

    report::Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 52);
    cab.addLabel({0, 0, 120, 6}, e.t("FANTEMP")).setFont(FonteDoRelatorio(12, true)).setName(u"QRLabel82"_s);
    cab.addLabel({0, 6, 190, 4},
                 e.t("FANTEMP") + u" | "_s + e.t("ENDEMP") + u", "_s + e.t("NUMEMP") + u" | "_s + e.t("BAIEMP") + u' '
                     + e.t("CIDEMP") + u' ' + e.t("ESTEMP") + u" | CEP "_s + e.t("CEPEMP") + u" | Fone: ("_s
                     + e.t("DDDEMP") + u") "_s + e.t("FONEMP"))
        .setFont(FonteDoRelatorio(7))
        .setName(u"QRLabel117"_s);
    cab.addLabel({0, 10, 190, 4}, e.t("WWWEMP") + u" | "_s + e.t("EMAILEMP")).setFont(FonteDoRelatorio(7)).setName(u"QRLabel118"_s);
    if (d.ordemDeFabricacao.isEmpty()) {
        cab.addLabel({130, 0, 40, 6}, u"PRÉ-VENDA Nº"_s).setFont(FonteDoRelatorio(11, true)).setName(u"QRLabel204"_s);
        cab.addLabel({170, 0, 20, 6}, zeros(p.numero(), 6)).setFont(FonteDoRelatorio(11, true)).setAlignment(Qt::AlignRight);
    } else {
        cab.addLabel({116, 0, 52, 6}, u"ORDEM DE FABRICAÇÃO Nº"_s).setFont(FonteDoRelatorio(10, true)).setName(u"QRLabel204"_s);
        cab.addLabel({168, 0, 22, 6}, d.ordemDeFabricacao)
            .setFont(FonteDoRelatorio(11, true))
            .setAlignment(Qt::AlignRight)
            .setName(u"qrlOrdemDefabricacao"_s);
    }
    if (!d.marca.isEmpty())
        cab.addLabel({130, 10, 60, 4}, d.marca).setFont(FonteDoRelatorio(8, true)).setAlignment(Qt::AlignRight).setName(u"ST"_s);
    // A missing file simply leaves the space free, and the result of load is not checked, so the
    // logo does not decide whether the order prints.
    if (!d.logo.isEmpty() && QFile::exists(d.logo))
        cab.addImage({100, 0, 28, 14}).load(d.logo);
    cab.addBox({0, 15, 190, 26});
    // Captions are always 22 wide and the value starts right after. The left column thus ends at 1
    // + 22 + 100 = 123, just before the right one begins at 125.
    const auto par = [&](double x, double y, const QString &rotulo, const QString &valor, double largura) {
        cab.addLabel({x, y, 22, 4}, rotulo).setFont(FonteDoRelatorio(7, true));
        cab.addLabel({x + 22, y, largura, 4}, valor).setFont(FonteDoRelatorio(7));
    };
    par(1, 16, u"Cliente:"_s, QString::number(c.i("CDCLI")) + u" - "_s + c.t("DECLI"), 100);
    par(1, 21, u"Endereço:"_s, c.t("ENDCLI") + u", "_s + c.t("NUMCLI") + u" - "_s + c.t("BAICLI"), 100);
    par(1, 26, u"Cidade:"_s, c.t("CIDCLI") + u'/' + c.t("ESTCLI") + u"  CEP: "_s + c.t("CEPCLI"), 100);
    par(1, 31, u"CNPJ/CPF:"_s, DocumentoDoCliente(c.bruto("CNPJ_CPFCLI")) + u"  I.E/RG: "_s + c.t("INSC_RGCLI"), 100);
    par(1, 36, u"Fone:"_s, c.t("DDDCLI") + u' ' + c.t("FONECLI") + u"  E-mail: "_s + c.t("EMAILCLI"), 100);
    par(125, 16, u"Emissão:"_s, dataCurta(v.d("EMISVEN_V").date()), 40);
    par(125, 21, u"Entrega:"_s, dataCurta(v.d("PRZENT_V").date()), 40);
    par(125, 26, u"Vendedor:"_s, p.vendedor.t("DEVEN"), 40);
    par(125, 31, u"Pagamento:"_s, p.forma.t("DEFPG"), 40);
    par(125, 36, u"Tipo:"_s, p.tipo.t("DETPG"), 40);
    // Also gives the detail cells their position, width and alignment, by index. A new column
    // needs an entry here, in campos, in the data source with its rows, and in the loop bound of
    // 7.
    const struct
    {
        const char *titulo;
        double x, w;
        Qt::Alignment a;
    } colunas[] = {{"Código", 0, 14, Qt::AlignLeft},     {"Descrição", 15, 80, Qt::AlignLeft},
                   {"Und", 96, 10, Qt::AlignLeft},       {"Marca", 107, 28, Qt::AlignLeft},
                   {"Qtde", 136, 16, Qt::AlignRight},    {"Preço", 153, 17, Qt::AlignRight},
                   {"Total", 171, 19, Qt::AlignRight}};
    for (const auto &k : colunas)
        cab.addLabel({k.x, 46, k.w, 4}, QString::fromUtf8(k.titulo)).setFont(FonteDoRelatorio(7, true)).setAlignment(k.a);
    cab.addLine({0, 51}, {190, 51});

    report::Band &det = r->addBand(BandKind::Detail, u"itens"_s, 4.2);
    const char *campos[] = {"CDITEM", "DEITEM", "UND", "MARCA", "QTDE", "PRECO", "TOTAL"};
    for (int k = 0; k < 7; ++k)
        det.addLabel({colunas[k].x, 0.3, colunas[k].w, 3.8}, report::field(QString::fromLatin1(campos[k])))
            .setFont(FonteDoRelatorio(7))
            .setAlignment(colunas[k].a);
    // The labels are shared by all rows, so both fonts are set each time; setting only the italics
    // would leave them on for the next product. No extra switch is needed, because unwanted raw
    // materials were already dropped on reading.
    det.setBeforePrint([](report::BandEvent &ev) {
        const bool mp = ev.context.value(u"MP"_s).toString() == u"S";
        for (const auto &ctl : ev.band.controls())
            if (auto *l = dynamic_cast<report::Label *>(ctl.get()))
                l->setFont(FonteDoRelatorio(mp ? 6.5 : 7, false, mp));
    });

    report::Band &sum = r->addBand(BandKind::Summary, u"totais"_s, 60);
    sum.addLine({0, 0.5}, {190, 0.5});
    const auto total = [&](double y, const QString &rotulo, const QString &valor, bool negrito = false) {
        sum.addLabel({130, y, 40, 4}, rotulo).setFont(FonteDoRelatorio(8, negrito)).setAlignment(Qt::AlignRight);
        sum.addLabel({171, y, 19, 4}, valor).setFont(FonteDoRelatorio(8, negrito)).setAlignment(Qt::AlignRight);
    };
    total(2, u"Total dos produtos:"_s, dinheiro(v.m("TOTPRO_V")));
    total(6.5, u"Desconto:"_s, dinheiro(v.m("VDESC_V")));
    // Without a delivery fee this position stays blank and the total keeps its place. The fee is
    // not part of TOTVEN_V, so it is added below: 100,00 plus 8,00 prints as 108,00.
    if (v.m("VLR_ACRESC") > Currency())
        total(11, u"Taxa de entrega:"_s, dinheiro(v.m("VLR_ACRESC")));
    total(15.5, u"Total:"_s, dinheiro(v.m("TOTVEN_V") + v.m("VLR_ACRESC")), true);
    sum.addLabel({0, 2, 60, 4}, u"Total de itens: "_s + dinheiro(totalDeItens)).setFont(FonteDoRelatorio(7)).setName(u"QRLTotItens"_s);
    sum.addLabel({0, 6.5, 60, 4}, u"Peso: "_s + dinheiro(peso)).setFont(FonteDoRelatorio(7)).setName(u"QRLabel126"_s);
    sum.addLabel({0, 11, 60, 4}, u"Caixas: %1"_s.arg(caixas)).setFont(FonteDoRelatorio(7)).setName(u"QRLabel127"_s);
    sum.addLabel({0, 15.5, 60, 4}, u"Pallets: %1"_s.arg(pallets)).setFont(FonteDoRelatorio(7)).setName(u"QRLabel128"_s);
    if (!d.vencimentos.isEmpty()) {
        sum.addLabel({65, 2, 40, 4}, u"Vencimentos"_s).setFont(FonteDoRelatorio(7, true)).setName(u"QRLabel240"_s);
        for (qsizetype k = 0; k < d.vencimentos.size(); ++k) {
            // Fills downwards, five to a column. Index 7 lands in row 2 of the second column, at y
            // 14.9 and x 97. Ten entries fill two columns and end at 127, just before the totals
            // at 130; a third column would run into them.
            const double y = 6.5 + 4.2 * double(k % 5);
            const double x = 65 + 32 * double(k / 5);
            sum.addLabel({x, y, 15, 4}, dataCurta(d.vencimentos.at(k).data)).setFont(FonteDoRelatorio(7));
            sum.addLabel({x + 15, y, 15, 4}, dinheiro(d.vencimentos.at(k).valor)).setFont(FonteDoRelatorio(7)).setAlignment(Qt::AlignRight);
        }
    }
    // The note needs at least one raw material among the printed lines, not just the setting that
    // allows them.
    if (comMateriaPrima && d.materiaPrima)
        sum.addLabel({0, 29, 190, 4}, u"P.S.: * Em itálico estão as matérias primas utilizadas na composição dos produtos"_s)
            .setFont(FonteDoRelatorio(7, false, true))
            .setName(u"QRLabel111"_s);
    // The observation in three lines of 60; cash handed over takes the third.
    const QString obs = v.bruto("OBSVEN_V");
    // Shows the amount of cash handed over, not the change due. It replaces characters 121 to 180
    // of the observation on this page.
    const QString terceira = v.m("VLRPGDINH") > Currency() ? u"Troco para: R$ "_s + dinheiro(v.m("VLRPGDINH"))
                                                           : obs.mid(120, 60);
    sum.addLabel({0, 34, 190, 4}, u"Obs.: "_s + obs.mid(0, 60)).setFont(FonteDoRelatorio(7)).setName(u"qrlbobs1"_s);
    sum.addLabel({0, 38, 190, 4}, obs.mid(60, 60)).setFont(FonteDoRelatorio(7)).setName(u"qrlbobs2"_s);
    sum.addLabel({0, 42, 190, 4}, terceira).setFont(FonteDoRelatorio(7)).setName(u"qrlbobs3"_s);
    sum.addLine({110, 53}, {190, 53});
    sum.addLabel({110, 54, 80, 4}, u"Assinatura do cliente"_s).setFont(FonteDoRelatorio(7)).setAlignment(Qt::AlignHCenter);
    sum.addLabel({0, 54, 105, 4}, d.mensagemFinal).setFont(FonteDoRelatorio(7, false, true));
    return r;
}

QString GravarRelatorioDoPedido(const DadosDoRelatorioDoPedido &d)
{
    // Layout and build finish before anything is handed over for writing, and the temporary report
    // stays alive until the statement ends.
    return GravarRelatorioNaHome(RelatorioDoPedido(d)->build());
}

} // namespace vx::sales::impressos
