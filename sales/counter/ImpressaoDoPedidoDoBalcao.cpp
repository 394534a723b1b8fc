/*
 * Turns a recorded sale into the text of the counter's order printout and marks the sale as
 * printed. LinhasDoPedido reads the sale, its company, client and salespeople, the items and the
 * receivable titles, and appends the lines in paper order with the printer's control codes inside
 * the strings. ImprimirPedidos hands that list to the caller's send function and updates T_VENDAS
 * after the send reports success. Building the lines writes nothing to the database, so a printout
 * that failed to go out can be built again.
 */
#include "sales/counter/ImpressaoDoPedidoDoBalcao.h"

#include "core/db/Session.h"
#include "core/util/Celulas.h"
#include "core/util/Documents.h"
#include "core/util/Error.h"
#include "core/util/Texts.h"
#include "core/db/ValoresSql.h"
#include "sales/counter/ColunasDeTexto.h"
#include "sales/counter/CreditoDaTroca.h"

namespace vx::sales {

namespace {

using namespace texto;

// A value that yields no valid date prints as an empty text, so the column stays blank instead of
// stopping the printout.
QString dia(const QVariant &v)
{
    const QDate d = sql::lerData(v);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Case and surrounding blanks do not matter: " e " gives ENTREGAR. An unknown code gives an empty
// text, and the PRE-VENDA line then ends after its dash.
QString tipoDeEntrega(const QString &tpent)
{
    const QString t = tpent.trimmed().toUpper();
    return t == u"E" ? QStringLiteral("ENTREGAR") : t == u"I" ? QStringLiteral("IMEDIATA")
         : t == u"V" ? QStringLiteral("VEM BUSCAR") : QString();
}

} // namespace

QStringList LinhasDoPedido(Session &s, const PedidoParaImprimir &p)
{
    // The empty list is how ImprimirPedidos learns that there is nothing to send or record; a
    // printed order has lines even when it has no items.
    if (p.Tipo != u"I" || p.modo != ModoTexto80)
        return {};
    bool numero = false;
    // Text that is not a number leaves nr at 0. The flag is tested together with the query's
    // result, so a sale numbered 0 is never taken for it.
    const int nr = p.pedido.trimmed().toInt(&numero);
    QSqlQuery v = s.exec(QStringLiteral("SELECT TPENT, CDCLI_V, CDVEN_V, CDFPG_V, EMPCLI FROM T_VENDAS "
                                        "WHERE NRVEN_V = ? AND CDEMP_V = ?"),
                         {nr, p.cdempVenda});
    if (!numero || !v.next())
        throw Error(QStringLiteral("O pedido %1 não foi encontrado.").arg(p.pedido.trimmed()));
    const QString tpent = TextoDaCelula(v.value(0));
    const int cdcli = v.value(1).toInt(), cdven = v.value(2).toInt(), cdfpg = v.value(3).toInt(),
              empcli = v.value(4).toInt();
    v.finish();

    QSqlQuery e = s.exec(QStringLiteral("SELECT FANTEMP, DEEMP, FONEMP, ENDEMP, NUMEMP, CIDEMP, CNPJEMP, SALTARPAGPED "
                                        "FROM T_EMP WHERE CDEMP = ?"),
                         {p.cdempVenda});
    // A missing company row is not an error: its fields stay empty and the fixed labels still
    // print.
    const bool temEmpresa = e.next();
    const QString fantasia = temEmpresa ? (TextoDaCelula(e.value(0)).isEmpty() ? TextoDaCelula(e.value(1)) : TextoDaCelula(e.value(0))) : QString();
    const QString fone = temEmpresa ? TextoDaCelula(e.value(2)) : QString(), endemp = temEmpresa ? TextoDaCelula(e.value(3)) : QString(),
                  numemp = temEmpresa ? TextoDaCelula(e.value(4)) : QString(), cidemp = temEmpresa ? TextoDaCelula(e.value(5)) : QString(),
                  cnpj = temEmpresa ? SoNumeros(TextoDaCelula(e.value(6))) : QString();
    // The page feed follows the company of the order, while the two flags read next follow the
    // company in use.
    const bool saltar = temEmpresa && TextoDaCelula(e.value(7)).toUpper() == u"S";
    e.finish();
    // Without a row both flags are false: raw materials stay off the paper and no item is
    // emphasised.
    QSqlQuery u = s.exec(QStringLiteral("SELECT IMPMPNOPV, DESTIMED FROM T_EMP WHERE CDEMP = ?"), {p.empresaEmUso});
    const bool emUso = u.next();
    const bool imprimeMateriaPrima = emUso && TextoDaCelula(u.value(0)).toUpper() == u"S";
    const bool destacaImediata = emUso && TextoDaCelula(u.value(1)).toUpper() == u"S";
    u.finish();

    QSqlQuery c = s.exec(QStringLiteral("SELECT DECLI, ENDCLI, BAICLI, COMPCLI, CIDCLI, ESTCLI, FONECLI, CELCLI, CEPCLI, "
                                        "CNPJ_CPFCLI, INSC_RGCLI, PREFCLI FROM T_CLI WHERE CDCLI = ? AND CDEMP = ?"),
                         {cdcli, empcli});
    // The indexes follow the SELECT's column order, from 0 for DECLI to 11 for PREFCLI, so a
    // column added in the middle shifts the ones used below. An unknown client leaves twelve empty
    // texts.
    QStringList cli(12);
    if (c.next())
        for (int i = 0; i < 12; ++i)
            cli[i] = TextoDaCelula(c.value(i));
    c.finish();
    const QString consultor = s.scalar(QStringLiteral("SELECT DEVEN FROM T_VENDE WHERE CDVEN = ?"), {cdven}).toString().trimmed();
    // This is the salesperson now at the counter, not the one on the order, whose name goes under
    // CONSULTOR. One marked inactive ('N') gives no extension; a null mark counts as active.
    const QString ramal = s.scalar(QStringLiteral("SELECT RAMAL FROM T_VENDE WHERE CDVEN = ? AND "
                                                  "COALESCE(ATIVOSN, '') <> 'N'"),
                                   {p.cdvenAtual})
                              .toString()
                              .trimmed();

    QStringList l;
    l << DC2 + esq(fantasia + QStringLiteral(" FONE: ") + fone, 52) + QStringLiteral("  DATA: ")
             + p.agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
      << DC2 + esq(QStringLiteral("END.: ") + endemp + u',' + numemp + QStringLiteral(" - ") + cidemp, 52)
             + QStringLiteral("  CNPJ: ") + FormataCpfCnpj(cnpj)
      << ESC + SI << QString(80, u'-')
      << SO + QStringLiteral("PRE-VENDA: ") + zeros(nr, 6) + QStringLiteral(" - ") + tipoDeEntrega(tpent)
      << QStringLiteral("CLIENTE  : ") + esq(Esquerda(QString::number(cdcli) + u'-' + cli[0], 40), 46)
             + QStringLiteral(" CONSULTOR: ") + Esquerda(consultor, 13)
      << QStringLiteral("ENDERECO : ") + esq(cli[1] + QStringLiteral(", ") + cli[2], 47) + QStringLiteral("CELULAR: ")
             + ramal;
    if (!cli[3].isEmpty())
        l << QStringLiteral("COMPLEMENTO: ") + cli[3];
    l << QStringLiteral("CIDADE   : ")
             + esq(cli[4] + u'/' + cli[5] + QStringLiteral("  FONE: ") + cli[6]
                       + (cli[7].isEmpty() ? QStringLiteral(" ") : QStringLiteral(", ") + cli[7]),
                   43)
             + QStringLiteral("        CEP: ") + cli[8]
      << QStringLiteral("CNPJ/CPF : ") + esq(cli[9] + QStringLiteral(" I.E/RG: ") + cli[10], 42)
             + QString(31, u' ') + QStringLiteral("COND.PAGTO: ") + p.modalidade.trimmed().mid(6, 10)
      << QStringLiteral("OBS: IMPRESSAO DO PEDIDO ") + p.pedido + QStringLiteral(" REALIZADA PELO PDV ");
    if (!cli[11].isEmpty())
        l << QStringLiteral("PONT REF : ") + cli[11];
    l << QString();
    // The headings are placed by column for the item rows below, which are wider than 80 and so go
    // out between SI and DC2 (condensed print on and off in ESC/P). TOTAL starts at 131 and ends
    // at 136; a row's widths add up to the same 136: 81 up to the description, 12 weight, 1, 16
    // brand, 10 price, 3 and 13 total. Change a width here and there together.
    QString titulos = QStringLiteral("EMP CODIGO     QTDE  UN    DESCRICAO").leftJustified(88);
    titulos = (titulos + QStringLiteral("PESO KG MARCA")).leftJustified(117);
    titulos = (titulos + QStringLiteral("PRECO")).leftJustified(131) + QStringLiteral("TOTAL");
    l << SI + titulos << DC2 + QString(80, u'-') + SI;

    QSqlQuery i = s.exec(QStringLiteral("SELECT CDEMP_IV, CDITEM_IV, DEITEM_IV, QTDESOL_IV, PRECPRA_IV, PRECVEN_IV, "
                                        "PERDES_IV, PESOBR_IV, UNDITEM_IV, MARCA_IV, ENTIMED_SN, MP FROM T_ITSVEN "
                                        "WHERE NRVEN_IV = ? AND EMPVEN = ? AND (ST = 'S' OR ST = '' OR ST IS NULL) "
                                        "ORDER BY REGISTRO"),
                         {nr, p.cdempVenda});
    Currency pesoTotal, descontos, bruto;
    while (i.next()) {
        const Currency qtde = sql::lerDinheiro(i.value(3)), precpra = sql::lerDinheiro(i.value(4)),
                       precven = sql::lerDinheiro(i.value(5)), perdes = sql::lerDinheiro(i.value(6)),
                       peso = sql::lerDinheiro(i.value(7));
        // Added before the skip below, so a raw material left off the paper still counts in this
        // total, though not in descontos or bruto.
        pesoTotal += peso;
        const QString mp = TextoDaCelula(i.value(11)).toUpper();
        // An empty MP or "N" is an ordinary item; other values mark a raw material, printed when
        // the company in use asks for it.
        if (!mp.isEmpty() && mp != u"N" && !imprimeMateriaPrima)
            continue;
        // The discount is taken on PRECPRA and the gross on PRECVEN. Two units with PRECPRA 50.00,
        // PERDES 10 and PRECVEN 45.00 add 10.00 here and 90.00 to bruto.
        descontos += precpra * qtde * perdes / Currency::fromInt(100);
        bruto += qtde * precven;
        QString linha = zeros(i.value(0).toInt(), 2) + u' ' + zeros(i.value(1).toInt(), 7) + dir(quantidade(qtde), 8)
                        + QString(3, u' ') + esq(TextoDaCelula(i.value(8)), 4) + esq(Esquerda(TextoDaCelula(i.value(2)), 55), 56)
                        + dir(quantidade(peso * qtde), 12) + u' ' + esq(Esquerda(TextoDaCelula(i.value(9)), 15), 16)
                        + dir(precpra.toString(2), 10) + QString(3, u' ')
                        + dir((qtde * precpra).roundedHalfAwayFromZero(3).toString(2), 13);
        // ESC G and ESC H switch double-strike on and off in ESC/P; without the closing pair the
        // emphasis would run on into the next rows.
        if (destacaImediata && TextoDaCelula(i.value(10)).toUpper() == u"S")
            linha = ESC + u'G' + linha + ESC + u'H';
        l << linha;
    }
    i.finish();
    // The three amounts come from the caller's labels and are not summed from the rows above.
    l << DC2 + QString(80, u'-')
      << QStringLiteral("PESO: ") + esq(quantidade(pesoTotal), 8) + QStringLiteral(" SUB-TOTAL: ")
             + esq(p.subtotal.toString(2), 9) + QStringLiteral(" DESC: ") + esq(p.desconto.toString(2), 8)
             + QString(7, u' ') + dir(QStringLiteral("TOTAL: ") + p.totalAPagar.toString(2), 19)
      << QString();

    QSqlQuery t = s.exec(QStringLiteral("SELECT SEQTIT, DTREG, VALTIT, VENTIT FROM T_REC WHERE NRTIT = ? AND EMPVEN = ? "
                                        "ORDER BY VENTIT, SEQTIT"),
                         {nr, p.empresaEmUso});
    // Gathered apart so that the heading prints only when the order has titles.
    QStringList titulosDoPedido;
    while (t.next())
        titulosDoPedido << QString(20, u' ') + esq(QString::number(nr), 10) + esq(TextoDaCelula(t.value(0)), 8)
                               + dir(dia(t.value(1)), 11) + dir(sql::lerDinheiro(t.value(2)).toString(2), 11)
                               + dir(dia(t.value(3)), 11);
    t.finish();
    if (!titulosDoPedido.isEmpty())
        l << QStringLiteral("TITULOS  -->        NUMERO    PARC    EMISSAO          VALOR     VENCTO") << QString(71, u'-')
          << titulosDoPedido << QString() << QString();

    l << QString();
    // 0 means no such condition is configured; without that test a sale whose payment code is 0
    // would get the warning.
    if (p.codcautela != 0 && p.codcautela == cdfpg)
        l << ESC + QStringLiteral("GATENCAO: TODA CAUTELA SERA FATURADA ANTES DO FIM DE CADA MES!!!") + ESC + u'H';
    const QString hoje = p.agora.date().toString(QStringLiteral("dd/MM/yyyy"));
    l << QString()
      << DC2 + QStringLiteral("-  -  -  -  -  -  -  -  -  -  -  --  -  --  -  --  -  --  -  --  -  --  -  --  -")
      << SI + QStringLiteral("EMISSAO: ") + hoje + QStringLiteral("   --> ENTREGAR ATE: ") + hoje
             + QStringLiteral("   RECEBI:____/____/_____   ASS. CLIENTE:_________________________   PEDIDO: ")
             + zeros(nr, 6);
    // The share of the discounts in the gross value of the printed items, in percent.
    Currency figura;
    // The test avoids a division by zero when no item was printed. With discounts of 10.00 on
    // 90.00 the figure is about 11.11.
    if (bruto > Currency())
        figura = descontos * Currency::fromInt(100) / bruto;
    if (!(figura > Currency()))
        figura = Currency();
    l << QString(94, u' ') + QStringLiteral(".::               ::.   ***** ") + figura.toString(2, false)
             + QStringLiteral(" *****")
      << QStringLiteral("NAO VALE COMO DOCUMENTO FISCAL. EXIJA O CUPOM");
    for (int n = 0; n < 19; ++n)
        l << QString();
    // The last entry is a form feed or an empty line, after the blank lines that move the paper
    // up.
    l << (saltar ? FF : QString());
    return l;
}

// The send comes before the UPDATE, so a refused printout leaves the sale as it was. An error from
// LinhasDoPedido passes through to the caller before anything is sent.
bool ImprimirPedidos(Session &s, const PedidoParaImprimir &p, const std::function<bool(const QStringList &)> &enviar)
{
    const QStringList linhas = LinhasDoPedido(s, p);
    if (linhas.isEmpty() || !enviar(linhas))
        return false;
    bool numero = false;
    // Already known to be a number here, since LinhasDoPedido throws otherwise.
    const int nr = p.pedido.trimmed().toInt(&numero);
    // QTDIMPRES is set to 1, not increased, so a reprint changes only the moment in DTSTAT_V.
    s.command(QStringLiteral("UPDATE T_VENDAS SET DTSTAT_V = ?, QTDIMPRES = 1 WHERE NRVEN_V = ? AND CDEMP_V = ?"),
              {sql::momento(p.agora), nr, p.cdempVenda});
    return true;
}

} // namespace vx::sales
