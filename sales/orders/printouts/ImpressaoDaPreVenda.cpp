/*
 * Prints an order just recorded, as condensed text for an 80-column printer or as a graphic report
 * file. imprimePedido is the entry: it picks the path from the order kind, the company's
 * representation setting and the print mode, reads the order from the session and hands the result
 * to the callbacks in Destinos. LinhasDaPreVenda80 only turns the data it is given into lines and
 * touches no database. The text path updates the order's print count after the dialog reports
 * success; the graphic paths leave the count alone and return the file's name. A service order is
 * the one path that opens a transaction here, since its receipt must stand or fall with the file.
 */
#include "sales/orders/printouts/ImpressaoDaPreVenda.h"

#include "sales/orders/printouts/OrcamentoDeRepresentante.h"

#include "core/db/Session.h"
#include "core/report/DisplayList.h"
#include "core/report/Report.h"
#include "core/util/Error.h"
#include "core/util/Numbers.h"
#include "core/util/VendrixHome.h"
#include "sales/orders/printouts/ArquivoDoRelatorio.h"
#include "sales/orders/printouts/Cabecalhos.h"
#include "sales/orders/printouts/DadosDoPedido.h"
#include "sales/orders/printouts/PedidoGrafico.h"
#include "sales/orders/printouts/RelatorioDoPedido.h"
#include "sales/orders/printouts/TextoDasImpressoes.h"

namespace vx::sales::impressos {

namespace {

// The confirmation's delivery kinds, from the recorded code.
QString entregaDaConfirmacao(const QString &tpent)
{
    // Trimmed and upper-cased first, so a stored " f" still counts as F.
    const QString t = tpent.trimmed().toUpper();
    if (t == u"F")
        return QStringLiteral("FORA OU PORTO");
    if (t == u"J" || t == u"O")
        return QStringLiteral("JA ENTREGUE");
    return tipoDeEntrega(t);
}

// The wording of the title line, apart from the confirmation's: F reads ENTREGAR here but FORA OU
// PORTO there. Codes not listed, J and O among them, give an empty text.
QString entregaDoTitulo(const QString &tpent)
{
    const QString t = tpent.trimmed().toUpper();
    return t == u"E" || t == u"F" ? QStringLiteral("ENTREGAR")
         : t == u"I"              ? QStringLiteral("IMEDIATA")
         : t == u"V"              ? QStringLiteral("VEM BUSCAR")
         : t == u"D"              ? QStringLiteral("DELIVERY")
                                  : QString();
}

// The order's weight as the screen's total weight shows it: two decimals
// at least, four at most.
QString PesoDoRodape(Currency peso)
{
    return NumeroExibido(peso, 4, 2);
}

// The width an item observation keeps on the condensed line.
constexpr int LarguraDaObservacao = 60;

} // namespace

// Control codes are embedded in the lines: SI starts condensed print, DC2 ends it, and SO doubles
// the width for one line. A code at the end of a line therefore sets the width of the next one, so
// lines can't be moved freely.
QStringList LinhasDaPreVenda80(const PedidoGravado &p, const AmbienteDeImpressao &a)
{
    const Registro &v = p.venda, &e = p.empresa, &c = p.cliente;
    const qint64 nr = p.numero();
    // Decides three things that must agree: the column heading, the price in the PRECO column, and
    // whether the row carries a weight or a discounted price.
    const bool mostra = a.mostraprcdesc.trimmed().toUpper() == u"S";
    // Needs both settings, so raw materials are priced only when they are also listed.
    const bool mpComPreco = a.imprimeMateriaPrima() && a.verprcmp.trimmed().toUpper() == u"S";
    const bool consumidor = c.i("CDCLI") == a.codcons;
    const QString entrega = entregaDaConfirmacao(v.bruto("TPENT"));

    QString rua, complemento, bairro, cep, cidade, estado, referencia;
    // Compares the words returned by entregaDaConfirmacao, so rewording a kind there also changes
    // which address is printed here.
    if (entrega == u"ENTREGAR" || entrega == u"FORA OU PORTO" || entrega == u"DELIVERY") {
        // An existing delivery row is taken whole, blanks included; the register's delivery
        // columns serve only when there is no such row, and never for the default consumer.
        if (p.endereco.existe()) {
            const Registro &n = p.endereco;
            rua = n.bruto("ENDE"), complemento = n.bruto("COMPLEM"), bairro = n.bruto("BAIR"), cep = n.bruto("CEP"),
            cidade = n.bruto("CIDA"), estado = n.bruto("UF"), referencia = n.bruto("PREF");
        } else if (!consumidor) {
            rua = c.bruto("ENDENT"), complemento = c.bruto("COMENT"), bairro = c.bruto("BAIENT"), cep = c.bruto("CEPENT"),
            cidade = c.bruto("CIDENT"), estado = c.bruto("ESTENT"), referencia = c.bruto("PREFCLI");
        }
    } else if (!consumidor) {
        // The reference is left empty on this branch and is filled from PREFCLI further down.
        rua = c.t("ENDCLI").left(60), complemento = c.bruto("COMPCLI"), bairro = c.bruto("BAICLI"),
        cep = c.bruto("CEPCLI"), cidade = c.bruto("CIDCLI"), estado = c.bruto("ESTCLI");
    }
    const QString fonecli = consumidor ? QString() : c.bruto("FONECLI");
    const QString celcli = consumidor ? QString() : c.bruto("CELCLI");
    // The zero-padded code and " - " take six characters, as in "007 - ", which is why the line
    // below cuts the name from position 6. The type's "007-" takes four and is cut from position
    // 4. Codes of four digits would shift both cuts.
    const QString forma = QStringLiteral("%1 - ").arg(v.i("CDFPG_V"), 3, 10, QChar(u'0')) + p.forma.bruto("DEFPG");
    const QString tipo = QStringLiteral("%1-").arg(v.i("CDTPG_V"), 3, 10, QChar(u'0')) + p.tipo.bruto("DETPG");
    // Keeps the digits alone, so the number comes out the same whether it was stored with
    // punctuation or without.
    const QString cnpj = [&] {
        QString d;
        for (QChar ch : e.bruto("CNPJEMP"))
            if (ch.isDigit())
                d += ch;
        // Groups of 2, 3, 3, 4 and 2 digits: 12345678000190 becomes 12.345.678/0001-90.
        return d.mid(0, 2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12, 2);
    }();

    QStringList l;
    l << DC2 + esq((e.t("FANTEMP").isEmpty() ? e.bruto("DEEMP") : e.bruto("FANTEMP")) + QStringLiteral(" FONE: ")
                       + e.bruto("FONEMP"),
                   52)
             + QStringLiteral("  DATA: ") + dataHoraLonga(a.agora)
      << DC2 + esq(QStringLiteral("END.: ") + e.t("ENDEMP") + u',' + e.bruto("NUMEMP") + QStringLiteral(" - ")
                       + e.bruto("CIDEMP"),
                   52)
             + QStringLiteral("  CNPJ: ") + cnpj
      << ESC + SI << QString(80, u'-')
      << SO + QStringLiteral("PRE-VENDA: ") + zeros(nr, 6) + QStringLiteral(" - ") + entregaDoTitulo(v.bruto("TPENT"))
      << QStringLiteral("CLIENTE  : ") + esq((QString::number(v.i("CDCLI_V")) + u'-' + c.bruto("DECLI")).left(40), 46)
             + QStringLiteral("CONSULTOR: ") + p.vendedor.bruto("DEVEN").left(13)
      // "CELULAR" is the phone of the seller who confirmed the order, the
      // order's seller: the customer's own phones are on the city line.
      << QStringLiteral("ENDERECO : ") + esq(rua + QStringLiteral(", ") + bairro, 47) + QStringLiteral("CELULAR: ")
             + p.vendedor.t("RAMAL");
    if (!complemento.isEmpty())
        l << QStringLiteral("COMPLEMENTO: ") + complemento;
    l << QStringLiteral("CIDADE   : ")
             + esq(cidade + u'/' + estado + QStringLiteral("  FONE: ") + fonecli + QStringLiteral(", ") + celcli, 43)
             + QStringLiteral("        CEP: ") + cep
      << QStringLiteral("CNPJ/CPF : ") + esq(c.bruto("CNPJ_CPFCLI") + QStringLiteral(" I.E/RG: ") + c.bruto("INSC_RGCLI"), 42)
             + QString(31, u' ') + QStringLiteral("COND.PAGTO: ") + forma.mid(6, 10)
      << QStringLiteral("OBS      : ") + SI + esq(v.bruto("OBSVEN_V"), 80).left(105) + QString(4, u' ')
             + tipo.mid(4, 13).trimmed();
    // With neither a delivery reference nor one in the register, the line is left out.
    const QString r = referencia.trimmed().isEmpty() ? c.bruto("PREFCLI") : referencia;
    if (!r.trimmed().isEmpty())
        l << QStringLiteral("PONT REF : ") + r.left(27);
    // The heading is 136 characters wide and fits only in condensed print. The rule goes back to
    // normal width for its 80 dashes and ends with SI, so that the item rows are condensed again.
    l << QString() << SI + (mostra ? cabecalhos::Titulos80ComDesconto : cabecalhos::TitulosPreVenda)
      << DC2 + QString(80, u'-') + SI;

    // These sums feed only the discount percentage near the foot; the printed totals come from the
    // order row.
    Currency lista, desconto;
    for (const Registro &i : p.itens) {
        const bool mp = i.sim("MP");
        // Skipping here can't alter the percentage, since raw materials are kept out of both sums
        // anyway.
        if (mp && !a.imprimeMateriaPrima())
            continue;
        const Currency q = i.m("QTDESOL_IV"), precven = i.m("PRECVEN_IV"), precpra = i.m("PRECPRA_IV");
        if (!mp) {
            lista += q * precven;
            // The list value less what is really charged. For 2 units listed at 10.00, sold at
            // 9.00 with PERDES_IV 5, the list is 20.00, the charge 18.00 - 0.90 = 17.10 and the
            // discount 2.90.
            desconto += q * precven - (q * precpra - q * precpra * i.m("PERDES_IV") / 100);
        }
        // With the discounted price in its own column, PRECO holds the list price; otherwise it
        // already holds the price charged.
        const Currency base = mostra ? precven : precpra;
        Currency preco, liquido;
        // Rows that fail this test keep zero price and total. With priced raw materials that is
        // the composite (TEMFORM), whose value would otherwise show twice; without them it is the
        // raw material itself.
        if (mp ? mpComPreco : !(i.sim("TEMFORM") && mpComPreco))
            preco = base, liquido = precpra;
        const Currency total = Arredonda(q * liquido, 3);
        // The row without the discounted price adds up to its heading's 136: 81 up to the
        // description, 12 for the weight, 27 for brand and price, and 16 for the total.
        QString linha = zeros(i.i("CDEMP_IV"), 2) + u' ' + zeros(i.i("CDITEM_IV"), 7) + dir(quantidade(q), 8)
                        + QString(3, u' ') + esq(i.bruto("UNDITEM_IV"), 4) + esq(i.bruto("DEITEM_IV").left(55), 56);
        if (!mostra)
            linha += dir(quantidade(q * i.m("PESOBR_IV")), 12);
        linha += u' ' + esq(i.bruto("MARCA_IV").left(15), 16) + dir(dinheiro(preco), 10);
        if (mostra)
            linha += QStringLiteral("  ") + dir(dinheiro(liquido), 12);
        linha += QString(3, u' ') + dir(dinheiro(total), 13);
        // Marks goods handed over at once within an order that is otherwise still to be delivered;
        // on an IMEDIATA order the mark would say nothing new.
        const bool entregue = i.sim("ENTIMED_SN") && a.destimed.trimmed().toUpper() == u"S" && entrega != u"IMEDIATA";
        // ESC G and ESC H switch double-strike on and off, ESC 4 and ESC 5 italics. Each line
        // closes what it opens, or the style would run on into the following rows.
        if (entregue)
            l << ESC + u'G' + linha + ESC + u'H'
              << ESC + u'4' + QString(30, u' ') + QStringLiteral("MERCADORIA JA ENTREGUE") + QString(29, u' ') + ESC + u'5';
        else
            l << (mp ? ESC + u'4' + linha + ESC + u'5' : linha);
        const QString serie = i.t("NUMSERIE");
        // The value that suppresses the line depends on the setting: "-" with itemComplemento(),
        // an empty text without it.
        if (a.itemComplemento() ? serie != u"-" : !serie.isEmpty())
            l << ESC + u'4' + QString(entregue ? 25 : 23, u' ') + serie + ESC + u'5';
        // Trimming removes the joining blank when one or both notes are empty.
        const QStringList obs = quebrarTexto((i.bruto("OBS") + u' ' + i.bruto("OBS2")).trimmed(), LarguraDaObservacao);
        if (!obs.isEmpty())
            l << QStringLiteral("OBS.: ") << obs << QString() << QString();
    }
    // Rounded once, after the loop, so that no rounding builds up item by item.
    desconto = Arredonda(desconto, 3);

    // DC2 returns to 80 columns for the footer. Its amounts are the recorded TOTPRO_V and VDESC_V,
    // not sums of the rows above.
    l << DC2 + QString(80, u'-')
      << QStringLiteral("PESO: ") + esq(PesoDoRodape(v.m("PESOVOL_V")), 8) + QStringLiteral(" SUB-TOTAL: ")
             + esq(dinheiro(v.m("TOTPRO_V")), 9) + QStringLiteral(" DESC: ") + esq(dinheiro(v.m("VDESC_V")), 8)
             + QString(7, u' ')
             + dir(QStringLiteral("TOTAL: ") + dinheiro(v.m("TOTPRO_V") - Arredonda(v.m("VDESC_V"), 3)), 19);
    l << LinhasDosTitulos(p);
    // Wrapped at 71 characters, the width of the dashes printed above it.
    const QStringList memo = quebrarTexto(v.t("OBSLONGPED"), 71);
    if (!memo.isEmpty())
        l << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral("OBSERVACOES: ") << QString(71, u'-') << memo
          << QString() << QString();
    // The G that starts the literal belongs to the ESC G command; the paper shows "ATENCAO".
    // Removing it would make the printer take the A as the command.
    if (!a.codcautela.trimmed().isEmpty() && a.codcautela.trimmed() == QString::number(v.i("CDFPG_V")))
        l << QString() << QString()
          << ESC + QStringLiteral("GATENCAO: TODA CAUTELA SERA FATURADA ANTES DO FIM DE CADA MES!!!") + ESC + u'H';
    // Keeps the divisor below above zero when the items have no list value.
    if (!(lista > Currency()))
        lista = *Currency::parseInvariant(u"0.01");
    // Continuing the example of 2.90 on 20.00, this gives 14.5. Goods sold above list price make a
    // negative discount, shown as zero.
    const Currency pct = desconto > Currency() ? desconto * 100 / lista : Currency();
    l << DC2 + cabecalhos::Tracejado
      << SI + QStringLiteral("EMISSAO: ") + dataCurta(a.agora.date()) + QStringLiteral("   --> ENTREGAR ATE: ")
             + dataCurta(v.d("PRZENT_V").date())
             + QStringLiteral("   RECEBI:____/____/_____   ASS. CLIENTE:_________________________   PEDIDO: ")
             + zeros(nr, 6)
      << QString(94, u' ') + QStringLiteral(".:: ") + a.nomeDoSistema + QStringLiteral(" ::.   ***** ")
             + percentual(pct) + QStringLiteral(" *****")
      << (a.mensfinalped.trimmed().isEmpty() ? QStringLiteral("Quem usa o Vendrix, atende mais rápido!") : a.mensfinalped);
    // Whoever released the discount signs the paper the customer takes.
    if (!a.descricaoAnterior.isEmpty())
        l << SO + a.descricaoAnterior;
    for (int k = 0; k < 10; ++k)
        l << QString();
    // The form feed ejects the page only when TPORCEMP is "S"; otherwise one more blank line ends
    // the text.
    l << (a.tporcemp.trimmed().toUpper() == u"S" ? FF : QString());
    return l;
}

namespace {

// The service order of an order just recorded, with the receipt of its
// payment: the receipt is kept only when the printout was written.
QString gravarOrdemDeServico(Session &s, const AmbienteDeImpressao &a, qint64 pedido, const Destinos &d)
{
    // Checked before the transaction opens, so a screen without the callback stops with nothing
    // recorded.
    if (!d.recibo)
        throw Error(QStringLiteral("O recibo da ordem de serviço não pode ser gravado nesta tela."));
    Transaction tx(s);
    DadosDoPedidoGrafico g = LerPedidoGrafico(s, a, pedido, a.empresa);
    // Both references point into g, which has to stay in place while its receipt is filled in.
    const Registro &v = g.relatorio.pedido.venda;
    const Registro &c = g.relatorio.pedido.cliente;
    // The receipt comes before the writing because the layout receives it inside g.
    g.recibo = d.recibo(v.t("CDCLI_V"), c.t("DECLI"), v.d("EMISVEN_V"), c.t("CNPJ_CPFCLI"),
                        ReferenciaDaOrdemDeServico(g.relatorio.pedido.numero()), QString(), QString(),
                        QString::number(a.empresa), QString::number(a.matriz), a.usuario, ValorDoPedidoGrafico(v));
    const QString arquivo = GravarPedidoGrafico(g, LayoutDoPedido::OrdemDeServico);
    // Committed last: an exception while reading, recording or writing leaves this line unreached.
    tx.commit();
    return arquivo;
}

} // namespace

ResultadoDaImpressao imprimePedido(Session &s, const AmbienteDeImpressao &a, const QString &Tipo, qint64 pedido,
                                   int qtdeimp, const Destinos &d, bool ordemDeServico, bool vencePelaEntrega,
                                   const std::optional<TelaDoOrcamento> &percentuais)
{
    ResultadoDaImpressao r;
    r.qtdeimp = qtdeimp;
    // Other kinds return at once, with the caller's count unchanged and no question asked.
    if (Tipo != u"I")
        return r;
    const bool representacao = a.represn.trimmed().toUpper() == u"S";
    // Tested before the question, because this path goes straight to the print dialog.
    if (!representacao && a.modo == Modo80) {
        r.textual = true;
        const PedidoGravado p = LerPedidoGravado(s, pedido, a.empresa);
        // On a refused or failed dialog the result has textual set but imprimiu false, and the
        // order row is not touched.
        if (!d.dialogo(LinhasDaPreVenda80(p, a), QStringLiteral("Impressão Pré-Venda Nº %1").arg(pedido)))
            return r;
        r.imprimiu = true;
        r.qtdeimp = qtdeimp + 1;
        // The database's expression for the current time is SQL text and must be spliced in; the
        // values are bound. A qtdeimp of 2 is stored and returned as 3.
        s.command(QStringLiteral("UPDATE T_VENDAS SET DTSTAT_V = %1, QTDIMPRES = ? WHERE NRVEN_V = ? AND CDEMP_V = ?")
                      .arg(s.dialect().now()),
                  {r.qtdeimp, pedido, a.empresa});
        return r;
    }
    // Without a question callback the answer counts as no.
    if (!d.pergunta || !d.pergunta(QStringLiteral("Nº %1\r\rDeseja imprimir o pedido?").arg(pedido)))
        return r;
    // Comes ahead of the service order test, so in such a company ordemDeServico has no effect and
    // no receipt is recorded.
    if (representacao) {
        // The representative's "PRÉ-VENDA" page, in every print mode; the
        // two-column mode then has its order as well, both in the one file
        // the user sees.
        TelaDoPedido tela;
        tela.percentuais = percentuais;
        tela.materiasPrimas = a.imprimeMateriaPrima();
        tela.precoDasMateriasPrimas = a.verprcmp.trimmed().toUpper() == u"S";
        report::Document documento =
            RelatorioDoOrcamentoDeRepresentante(LerPedidoDeRepresentante(s, pedido, a.empresa, vencePelaEntrega, tela),
                                                VendrixHome::file(QStringLiteral("logorep.bmp")))
                ->build();
        // Appended before the file is written, so that a single write holds both documents.
        if (a.modo == ModoGrafico2Colunas)
            documento.append(
                DocumentoDoPedidoGrafico(LerPedidoGrafico(s, a, pedido, a.empresa), LayoutDoPedido::DuasColunas));
        r.relatorio = GravarRelatorioNaHome(documento);
        if (d.abrir)
            d.abrir(r.relatorio);
        return r;
    }
    // The text modes without a pre-sale text of their own (40 columns, or
    // none chosen yet, as in a new shop) get the graphic order as well: the
    // "Sim" just given always leads to a printout the user can see, print
    // or keep as a PDF.
    if (a.modo == ModoGrafico2Colunas) {
        // The two-column mode wins over ordemDeServico; the service order, with its receipt, is
        // for ModoGrafico alone.
        r.relatorio = GravarPedidoGrafico(LerPedidoGrafico(s, a, pedido, a.empresa), LayoutDoPedido::DuasColunas);
    } else if (ordemDeServico && a.modo == ModoGrafico) {
        r.relatorio = gravarOrdemDeServico(s, a, pedido, d);
    } else {
        DadosDoRelatorioDoPedido relatorio = LerRelatorioDoPedido(s, a, pedido, a.empresa);
        // Works on the order held in relatorio, so it belongs between the reading and the writing.
        EnderecoPelaReferencia(s, relatorio.pedido);
        r.relatorio = GravarRelatorioDoPedido(relatorio);
    }
    if (d.abrir)
        d.abrir(r.relatorio);
    return r;
}

} // namespace vx::sales::impressos
