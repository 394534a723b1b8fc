/*
 * Builds the text lines of an exchange voucher, either as a reprint of a stored exchange or for
 * one just recorded. Each builder reads the sale's heading, then runs a local lambda for the
 * returned lines (ST "E") and again for the taken ones (ST "S"). The lambda appends to the shared
 * line list and adds into that side's Somas, so headings, item calls and totals must stay in print
 * order. The reprint works discounts out line by line, while the other voucher receives them per
 * side from its caller.
 */
#include "sales/orders/printouts/SegundaViaTroca.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "sales/orders/printouts/Cabecalhos.h"
#include "sales/orders/printouts/PedidoGravado.h"
#include "sales/orders/printouts/TextoDasImpressoes.h"

namespace vx::sales::impressos {

namespace {

// One side's running sums. Goods and discounts stay apart because the totals row prints both:
// 60.00 in goods and 6.00 in discounts give a total() of 54.00.
struct Somas
{
    Currency itens, descontos;
    Currency total() const { return itens - descontos; }
};

// A datetime as a field shows it: the time only when there is one.
QString comoCampo(const QDateTime &d)
{
    // An invalid datetime gives an empty text, so the label before it still prints.
    if (!d.isValid())
        return {};
    // Exactly 00:00 counts as having no time, so a sale stamped at midnight shows its date alone.
    return d.time() == QTime(0, 0) ? dataCurta(d.date()) : dataHoraLonga(d);
}

} // namespace

QStringList LinhasDaTroca(Session &s, const AmbienteDeImpressao &a, qint64 ped, int empven)
{
    // Both joins are inner: a sale whose payment form or type has no row yields no record at all,
    // not half of one.
    const Registro pagamento =
        lerRegistro(s, QStringLiteral("SELECT T.DETPG, F.DEFPG FROM T_VENDAS V JOIN T_FPGTO F ON F.CDFPG = V.CDFPG_V "
                                      "JOIN T_TPGTO T ON T.CDTPG = V.CDTPG_V WHERE V.NRVEN_V = ? AND V.CDEMP_V = ?"),
                    {ped, empven});
    // The customer join is inner but the seller's is left, so a sale without a seller still prints
    // its customer and issue date.
    const Registro cabecalho =
        lerRegistro(s, QStringLiteral("SELECT C.CDCLI, C.DECLI, E.DEVEN, V.EMISVEN_V FROM T_CLI C JOIN T_VENDAS V ON "
                                      "V.CDCLI_V = C.CDCLI LEFT JOIN T_VENDE E ON E.CDVEN = V.CDVEN_V WHERE "
                                      "V.NRVEN_V = ? AND V.CDEMP_V = ?"),
                    {ped, empven});
    // The server's time stamps the reprint line; the database is asked for it when the environment
    // does not already carry a valid one.
    QDateTime agora = a.agoraDoServidor;
    if (!agora.isValid())
        agora = Registro({{QStringLiteral("AGORA"), s.scalar(QStringLiteral("SELECT ") + s.dialect().now())}}).d("AGORA");
    const QString numero = QString::number(ped);

    QStringList l;
    // This date comes from a.agora, not from the server time used further down. The code is tested
    // for existence first because QString::number would turn an absent customer into digits
    // instead of a blank.
    l << SO + QStringLiteral("TROCA NR. ") + numero + QStringLiteral("  RE-IMPRESSAO ") + dataCurta(a.agora.date())
      << SI
      << QStringLiteral("CODIGO ") + (cabecalho.existe() ? QString::number(cabecalho.i("CDCLI")) : QString())
             + QStringLiteral(" - ") + cabecalho.bruto("DECLI")
      << QString()
      << QStringLiteral("CONSULTOR: ") + cabecalho.bruto("DEVEN") + QStringLiteral("       EMISSAO: ")
             + comoCampo(cabecalho.d("EMISVEN_V"))
      << QString() << SI + cabecalhos::TitulosTroca + DC2 << QString(80, u'-')
      << SO + QStringLiteral("ENTRADA:") + SI;

    // Appends one side's lines to `l` at the point where it is called and adds them into `somas`.
    // `devolvidos` selects the layout of returned goods, with shorter texts and a second row per
    // item.
    const auto itens = [&](const char *st, bool devolvidos, Somas &somas) {
        const QList<Registro> linhas = lerRegistros(
            s,
            QStringLiteral("SELECT I.CDEMP_IV, I.CDITEM_IV, P.DEITEM AS DEITEM_IV, P.MRCITEM AS MARCA_IV, I.QTDESOL_IV, "
                           "I.PRECPRA_IV, I.ST, I.UNDITEM_IV, P.OBSITEM, P.COD_DO_FAB, I.PERDES_IV FROM T_ITSVEN I "
                           "JOIN T_ITENS P ON P.CDITEM = I.CDITEM_IV AND P.CDEMP = I.EMPITEM WHERE I.NRVEN_IV = ? AND "
                           "I.EMPVEN = ? AND I.ST = ? ORDER BY I.REGISTRO"),
            {ped, empven, QString::fromLatin1(st)});
        for (const Registro &i : linhas) {
            // The gross goes into the side's goods and the percentage into its discounts: 3 ×
            // 20.00 with PERDES_IV 10 adds 60.00 and 6.00, and the line itself prints the net
            // 54.00.
            const Currency bruto = i.m("QTDESOL_IV") * i.m("PRECPRA_IV");
            const Currency desconto = bruto * i.m("PERDES_IV") / 100;
            somas.itens += bruto;
            somas.descontos += desconto;
            const QString desc = i.bruto("DEITEM_IV"), und = i.bruto("UNDITEM_IV"), marca = i.bruto("MARCA_IV");
            // Returned goods have their texts cut below the column width (45 in a column of 57,
            // for instance), while the columns keep the same positions on both sides.
            l << zeros(i.i("CDITEM_IV"), 5) + QStringLiteral("  ") + esq(devolvidos ? desc.left(45) : desc, 57)
                     + esq(devolvidos ? und.left(3) : und, 6) + esq(devolvidos ? marca.left(20) : marca, 24)
                     + dir(quantidade(i.m("QTDESOL_IV")), 8) + QStringLiteral("   ")
                     + dir(dinheiro(i.m("PRECPRA_IV")), 14) + u' ' + dir(dinheiro(bruto - desconto), 13)
                     + QStringLiteral("  ") + QString::number(i.i("CDEMP_IV"));
            // The trim removes the blanks of the separator when one part is empty; with both empty
            // the row still prints, holding a lone "-".
            if (devolvidos)
                l << QString(27, u' ') + (i.t("OBSITEM") + QStringLiteral(" - ") + i.t("COD_DO_FAB")).trimmed();
        }
    };
    Somas entrada, saida;
    itens("E", true, entrada);
    l << QString()
      << SO + QStringLiteral("  *** *** RE-IMPRESSO EM ") + agora.toString(QStringLiteral("dd/MM/yy HH:mm"))
             + QStringLiteral(" *** *** ")
      << ESC + DC2 << QString(80, u'-') << SO + QStringLiteral("SAIDA:") + SI;
    itens("S", false, saida);
    const auto somas = [](const Somas &x) {
        return dir(dinheiro(x.itens), 14) + dir(dinheiro(x.descontos), 12) + dir(dinheiro(x.total()), 14);
    };
    // The difference is net against net: 150.00 taken and 100.00 returned print 50.00, and the
    // result is negative when the returned goods are worth more.
    l << ESC + DC2 << QString(80, u'-') << cabecalhos::TotaisTroca << QStringLiteral("ENTRADA:") + somas(entrada)
      << QStringLiteral("SAIDA  :") + somas(saida) << cabecalhos::AssinaturaTroca
      << cabecalhos::DiferencaTroca + dir(dinheiro(saida.total() - entrada.total()), 14)
             + QStringLiteral("             ASSINATURA                   ") + pagamento.t("DEFPG") + QStringLiteral(" - ")
             + pagamento.t("DETPG");
    for (int i = 0; i < 4; ++i)
        l << QString();
    l << DC2 + QStringLiteral("SO E PERMITIDA A ENTREGA DE MATERIAL COM AUTORIZAÇAO DA GERENCIA!")
      << QStringLiteral("I.P ") + a.ip;
    for (int i = 0; i < 8; ++i)
        l << QString();
    return l;
}

QStringList LinhasDaTrocaGravada(Session &s, const ComprovanteDaTroca &c)
{
    // Every join is a left one, so the sale's own total, observation and payment codes are read
    // even when the customer, seller or payment rows are absent.
    const Registro v = lerRegistro(
        s,
        QStringLiteral("SELECT C.DECLI, V.OBSVEN_V, E.DEVEN, V.TOTVEN_V, V.CDFPG_V, F.DEFPG, V.CDTPG_V, T.DETPG FROM "
                       "T_VENDAS V LEFT JOIN T_CLI C ON C.CDCLI = V.CDCLI_V LEFT JOIN T_VENDE E ON E.CDVEN = V.CDVEN_V "
                       "LEFT JOIN T_FPGTO F ON F.CDFPG = V.CDFPG_V LEFT JOIN T_TPGTO T ON T.CDTPG = V.CDTPG_V WHERE "
                       "V.NRVEN_V = ? AND V.CDEMP_V = ?"),
        {c.nrven, c.empresa});
    QStringList l;
    l << SI + SO + QStringLiteral("TROCA NR: ") + zeros(c.nrven, 6) + u' ' + c.tipoDeEntrega + QStringLiteral("     ")
             + dataCurta(c.hoje) + QStringLiteral("    Empresa ") + QString::number(c.empresa)
      << DC2
      << QStringLiteral("CLIENTE  : ") + esq(v.t("DECLI").left(40), 41) + QStringLiteral("PEDIDO NR: ") + c.origem.trimmed()
      << QStringLiteral("OBS      : ") + esq(v.t("OBSVEN_V").left(40), 41) + QStringLiteral("VEND: ")
             + v.t("DEVEN").left(13)
      << ESC + DC2 << SI + cabecalhos::TitulosTroca + DC2 << QString(80, u'-') << SO + QStringLiteral("ENTRADA:") + SI;
    Somas entrada, saida;
    // Takes descriptions, units and brands from the sale's lines, not from the product table.
    // Lines with MP "S" are left out of both the print and the sums; a null MP counts as "N".
    const auto itens = [&](const char *st, Somas &somas) {
        const QList<Registro> linhas = lerRegistros(
            s,
            QStringLiteral("SELECT CDEMP_IV, CDITEM_IV, DEITEM_IV, UNDITEM_IV, MARCA_IV, QTDESOL_IV, PRECPRA_IV FROM "
                           "T_ITSVEN WHERE NRVEN_IV = ? AND EMPVEN = ? AND ST = ? AND COALESCE(MP, 'N') <> 'S' ORDER BY "
                           "REGISTRO"),
            {c.nrven, c.empresa, QString::fromLatin1(st)});
        for (const Registro &i : linhas) {
            // The line total is gross here, since the discount is known per side and not per line.
            const Currency total = i.m("QTDESOL_IV") * i.m("PRECPRA_IV");
            somas.itens += total;
            l << zeros(i.i("CDITEM_IV"), 5) + QStringLiteral("  ") + esq(i.bruto("DEITEM_IV"), 57)
                     + esq(i.bruto("UNDITEM_IV"), 6) + esq(i.bruto("MARCA_IV"), 24) + dir(quantidade(i.m("QTDESOL_IV")), 8)
                     + QStringLiteral("   ") + dir(dinheiro(i.m("PRECPRA_IV")), 14) + u' ' + dir(dinheiro(total), 13)
                     + QStringLiteral("  ") + QString::number(i.i("CDEMP_IV"));
        }
    };
    itens("E", entrada);
    // The lambda fills in the goods alone; the side's discount must be set before the totals row
    // below calls total().
    entrada.descontos = c.descontoEntrada;
    l << ESC + DC2 << QString(80, u'-') << SO + QStringLiteral("SAIDA:") + SI;
    // Without a source order the warning stands between the SAIDA heading and its items. An order
    // of blanks alone counts as none.
    if (c.origem.trimmed().isEmpty())
        l << QString() << QString()
          << QStringLiteral("ATENÇÃO TROCA SEM PEDIDO ORIGINAL - EFETIVAR APENAS COM A AUTORIZAÇÃO DA GERÊNCIA!!!")
          << QString() << QString();
    itens("S", saida);
    saida.descontos = c.descontoSaida;
    const auto somas = [](const Somas &x) {
        return dir(dinheiro(x.itens), 14) + dir(dinheiro(x.descontos), 12) + dir(dinheiro(x.total()), 14);
    };
    // Code and name together, the code in three digits: 5 and "DINHEIRO" give "005-DINHEIRO".
    const auto texto = [](qint64 codigo, const QString &nome) { return zeros(codigo, 3) + u'-' + nome; };
    // The difference printed is the sale's stored TOTVEN_V, not the two totals above subtracted
    // from each other.
    l << ESC + DC2 << QString(80, u'-') << cabecalhos::TotaisTroca << QStringLiteral("ENTRADA:") + somas(entrada)
      << QStringLiteral("SAIDA  :") + somas(saida) << cabecalhos::AssinaturaTroca
      << cabecalhos::DiferencaTroca + dir(dinheiro(v.m("TOTVEN_V")), 14)
             + QStringLiteral("             ASSINATURA                   ") + texto(v.i("CDFPG_V"), v.t("DEFPG"))
             + QStringLiteral(" - ") + texto(v.i("CDTPG_V"), v.t("DETPG"));
    for (int i = 0; i < 12; ++i)
        l << QString();
    return l;
}

void SegundaViaTroca(Session &s, const AmbienteDeImpressao &a, const QString &ped, const QString &empven,
                     const Destinos &destinos)
{
    // Both texts are converted before any query runs. An empty text fails the conversion just as
    // letters do, so either one ends in the same error.
    bool okPedido = false, okEmpresa = false;
    const qint64 numero = ped.trimmed().toLongLong(&okPedido);
    const int empresa = empven.trimmed().toInt(&okEmpresa);
    if (!okPedido || !okEmpresa)
        throw Error(QStringLiteral("Troca inválida: informe o número e a empresa da troca."));
    const QStringList linhas = LinhasDaTroca(s, a, numero, empresa);
    // The title keeps the number as typed, apart from outer blanks: "0012" stays so here, while
    // the voucher itself prints 12.
    destinos.dialogo(linhas, QStringLiteral("Ré-impressão Troca Nº ") + ped.trimmed());
}

} // namespace vx::sales::impressos
