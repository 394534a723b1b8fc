/*
 * Lays a recorded order out as 80-column text and runs the reprint of an order from a terminal.
 * SegundaViaPed picks the layout from the station's mode, loads the order, hands the finished
 * lines to the print dialog and, once that reports success, has ContarImpressao raise the stored
 * print count. LinhasDoPedido80 touches no database: it works from the loaded order and the
 * station settings. The count it reads is the one from before the current print, which is why
 * loading, laying out, printing and counting must stay in that order.
 */
#include "sales/orders/printouts/ImpressaoDoPedido.h"

#include "core/db/Session.h"
#include "core/util/Documents.h"
#include "core/util/Error.h"
#include "core/util/Numbers.h"
#include "sales/orders/printouts/Cabecalhos.h"
#include "sales/orders/printouts/DadosDoPedido.h"
#include "sales/orders/printouts/TextoDasImpressoes.h"

namespace vx::sales::impressos {

namespace {


// The code is trimmed and uppercased first, so " d" reads as D. E and F share one text, and
// whatever is left, an empty code included, falls to IMEDIATA.
QString entrega80(const QString &tpent)
{
    const QString t = tpent.trimmed().toUpper();
    return t == u"D" ? QStringLiteral("DELIVERY") : t == u"V" ? QStringLiteral("VEM BUSCAR")
         : (t == u"E" || t == u"F") ? QStringLiteral("ENTREGAR") : QStringLiteral("IMEDIATA");
}


} // namespace

// Widths are counted in printed characters, so control codes such as DC2, SI and ESC pairs are
// added around text that has already been padded. Padding after adding them would count the codes
// as columns and shift the rest of the line.
QStringList LinhasDoPedido80(const PedidoGravado &p, const AmbienteDeImpressao &a, bool desbloqueado)
{
    const DadosDoPedido base(p, a);
    const Registro &v = p.venda, &c = p.cliente, &e = p.empresa, &n = p.endereco;
    const qint64 nr = p.numero();
    // This switch changes three places that must agree: the column titles, the price used as unit
    // price, and the columns of each line. When on, a second price column is printed; when off, a
    // weight column takes its place.
    const bool mostra = a.mostraprcdesc.trimmed().toUpper() == u"S";
    const bool comPreco = base.materiaPrimaComPreco;
    const QString telefone = base.consumidor ? QString() : c.bruto("FONECLI");
    // Each part of the address is passed to primeiro by itself, with the candidates in the same
    // order: the order's own address record, the customer's delivery columns, then the customer's
    // main columns. Only the point of reference has no delivery column.
    const QString rua = primeiro({n.t("ENDE"), c.t("ENDENT"), c.t("ENDCLI") + u' ' + c.t("NUMCLI")});
    const QString bairro = primeiro({n.t("BAIR"), c.t("BAIENT"), c.t("BAICLI")});
    const QString complemento = primeiro({n.t("COMPLEM"), c.t("COMENT"), c.t("COMPCLI")});
    const QString cep = primeiro({n.t("CEP"), c.t("CEPENT"), c.t("CEPCLI")});
    const QString cidade = primeiro({n.t("CIDA"), c.t("CIDENT"), c.t("CIDCLI")});
    const QString estado = primeiro({n.t("UF"), c.t("ESTENT"), c.t("ESTCLI")});
    const QString referencia = primeiro({n.t("PREF"), c.t("PREFCLI")});

    QStringList l;
    l << DC2 + esq(e.bruto("APELIDO") + QStringLiteral(" FONE: ") + e.bruto("FONEMP"), 52) + QStringLiteral("  DATA: ")
             + dataCurta(v.d("EMISVEN_V").date())
      << DC2 + QString(80, u'-') + SI << ESC + u'E'
      << SO + QStringLiteral("PEDIDO: ") + zeros(nr, 6) + QStringLiteral(" - ") + entrega80(v.bruto("TPENT"))
      << QStringLiteral("CLIENTE  : ") + esq((QString::number(c.i("CDCLI")) + u'-' + base.nome).left(40), 46)
             + QStringLiteral("CONSULTOR: ") + p.vendedor.bruto("DEVEN").left(13)
      << QStringLiteral("ENDERECO : ") + esq(rua.left(40), 46) + QStringLiteral("  BAIRRO: ") + bairro
      << QStringLiteral("COMPLEMENTO: ") + complemento.left(50)
      << QStringLiteral("CIDADE   : ") + esq(cidade + u'/' + estado + QStringLiteral("  FONE: ") + telefone, 43)
             + QStringLiteral("        CEP: ") + cep
      << QStringLiteral("CNPJ/CPF : ")
             + esq(FormataCpfCnpj(c.bruto("CNPJ_CPFCLI")) + QStringLiteral(" I.E/RG: ") + c.t("INSC_RGCLI"), 42)
             + QStringLiteral("  COND.PAGTO: ") + p.forma.bruto("DEFPG").left(10)
      << QStringLiteral("OBS      : ") + fit(v.bruto("OBSVEN_V"), 52) + QString(4, u' ')
             + p.tipo.bruto("DETPG").left(13);
    if (!referencia.isEmpty())
        l << QStringLiteral("PONT REF : ") + referencia;
    l << DC2 + QString(80, u'-');
    l << SI + (mostra ? cabecalhos::Titulos80ComDesconto : cabecalhos::Titulos80)
      << DC2 + QString(80, u'-') + SI;
    // QTDIMPRES still holds the prints made before this one, so the banner adds one: a stored 1
    // prints "IMPRESSAO NR: 2". A first print, with 0 stored, gets no banner.
    const qint64 vezes = v.i("QTDIMPRES");
    if (vezes > 0)
        l << SO + QString(21, u' ') + QStringLiteral("*** IMPRESSAO NR: %1 ***").arg(vezes + 1) + DC2 + SI;

    // These two sums feed the percentage at the foot of the page and nothing else; the printed
    // totals come from the order's own columns.
    double lista = 0, liquido = 0;
    for (const Registro &i : p.itens) {
        const bool mp = i.sim("MP");
        const Currency q = i.m("QTDESOL_IV"), precpra = i.m("PRECPRA_IV"), precven = i.m("PRECVEN_IV");
        const Currency base80 = mostra ? precven : precpra;
        // All three start at zero, and a line that matches none of the cases below prints them as
        // zero. That is how a raw material shows when prices of raw materials are off.
        Currency unitario, comDesconto, total;
        if (mp) {
            if (comPreco)
                unitario = base80, comDesconto = precpra, total = precpra * q;
        } else if (!(comPreco && i.sim("TEMFORM"))) {
            unitario = base80, comDesconto = precpra;
            if (!comPreco)
                total = precpra * q;
        }
        if (!mp || comPreco)
            lista += precven.toDouble() * q.toDouble();
        // The condition matches the lines that received a total above, so a change to one of the
        // two has to be made in the other. PERDES_IV is a percentage: 2 units at 9,00 with 5 add
        // 17,10.
        if ((mp && comPreco) || (!mp && !comPreco))
            liquido += precpra.toDouble() * q.toDouble() * (1 - i.m("PERDES_IV").toDouble() / 100);

        QString linha = zeros(i.i("CDEMP_IV"), 3) + QStringLiteral("  ") + zeros(i.i("CDITEM_IV"), 7)
                        + dir(quantidade(q), 10) + u' ' + esq(i.bruto("UNDITEM_IV"), 4) + esq(i.bruto("DEITEM_IV"), 57);
        if (!mostra)
            linha += dir(quantidade(q * i.m("PESOBR_IV")), 12);
        linha += u' ' + esq(i.bruto("MARCA_IV").left(15), 16) + dir(dinheiro(unitario), 10);
        if (mostra)
            linha += QStringLiteral("  ") + dir(dinheiro(comDesconto), 12);
        linha += QString(3, u' ') + dir(dinheiro(total), 13);
        // ENTIMED_SN is tested first, so a raw material that also has it gets the G mark and not
        // the 4 mark. Each mark is closed at the end of its own line and does not run into the
        // next one.
        if (i.sim("ENTIMED_SN"))
            linha = ESC + u'G' + linha + ESC + u'H';
        else if (mp)
            linha = ESC + u'4' + linha + ESC + u'5';
        l << linha;
        const QString serie = i.t("NUMSERIE");
        // With itemComplemento on, a lone "-" is what suppresses this line; with it off, an empty
        // NUMSERIE does.
        if (a.itemComplemento() ? serie != u"-" : !serie.isEmpty())
            l << QString(24, u' ') + serie;
    }
    l << DC2 + QString(80, u'-')
      << QStringLiteral("PESO: ") + esq(qtd2(v.m("PESOVOL_V")), 8) + QStringLiteral(" SUB-TOTAL: ")
             + esq(dinheiro(v.m("TOTPRO_V")), 9) + QStringLiteral(" DESC: ") + esq(dinheiro(v.m("VDESC_V")), 8)
             + QString(7, u' ') + dir(QStringLiteral("TOTAL: ") + dinheiro(Arredonda(v.m("TOTVEN_V"), 3)), 19)
      << QString();
    l << LinhasDosTitulos(p);
    if (desbloqueado)
        l << SO + QStringLiteral("PEDIDO %1 DESBLOQUEADO POR ").arg(nr) + a.usuario + DC2 + SI;
    l << QStringLiteral(" ") << DC2 + cabecalhos::Tracejado;
    if (vezes > 0)
        l << QStringLiteral("SO E PERMITIDO A ENTREGA DE MERCADORIA COM AUTORIZACAO DA GERENCIA *REIMPRESSAO*");
    // The leading G belongs to the ESC code, as in the item lines above; the text on paper starts
    // at ATENCAO.
    if (base.cautela)
        l << ESC + QStringLiteral("GATENCAO: TODA CAUTELA SERA FATURADA ANTES DO FIM DE CADA MES!!!") + ESC + u'H';
    const double diferenca = lista - liquido;
    // A list of 20,00 against a net of 18,00 gives 2 * 100 / 20 = 10. The test on lista avoids
    // dividing by zero, and a net above the list shows 0 instead of a negative percentage.
    const double pct = lista > 0 && diferenca > 0 ? diferenca * 100 / lista : 0;
    l << QStringLiteral(" ") << QStringLiteral(" ") << DC2 + cabecalhos::Tracejado
      << SI + QStringLiteral("EMISSAO: ") + dataCurta(a.agora.date()) + QStringLiteral("   --> ENTREGAR ATE: ")
             + dataCurta(v.d("PRZENT_V").date())
             + QStringLiteral("   RECEBI:____/____/_____   ASS. CLIENTE:_________________________   PEDIDO: ")
             + zeros(nr, 6)
      << QStringLiteral("IP: ") + a.ip + QString(54, u' ') + QStringLiteral(".:: ") + a.nomeDoSistema
             + QStringLiteral(" ::.   ***** ") + percentual(Currency::fromDouble(pct)) + QStringLiteral(" *****")
      << QString() << QString();
    if (a.pedcados.trimmed().toUpper() == u"S") {
        // Both "3" and "03" at the start of tipoemp count as a pet shop. Other company types get
        // the OBSERVACOES heading without the fields.
        const bool petshop = a.tipoemp.left(1) == u"3" || a.tipoemp.left(2) == u"03";
        const Registro &pet = p.veiculo;
        const auto up = [&](const char *coluna, int de, int ate) { return trecho(pet.bruto(coluna), de, ate).toUpper(); };
        l << QStringLiteral(" ") << QStringLiteral(" ")
          << (petshop ? QStringLiteral("DADOS E OBSERVACOES DO PET: ") : QStringLiteral("OBSERVACOES: "));
        if (petshop) {
            l << DC2 + QString(80, u'-') << QStringLiteral(" ")
              << centro(QStringLiteral("Nome: ") + up("PLACA", 1, 40), 40)
              << QStringLiteral("Raca: ") + fit(up("MODELO", 1, 34), 34)
              << QStringLiteral("Resp: ") + fit(up("MARCAVEIC", 1, 34), 34) << QStringLiteral(" ")
              << QStringLiteral("Obs: ") + fit(up("IDCHASSI", 1, 35), 35);
            // IDCHASSI is printed in two pieces, characters 1 to 35 and 36 to 70; what lies beyond
            // 70 is left out.
            if (pet.bruto("IDCHASSI").size() >= 36)
                l << QString(5, u' ') + fit(up("IDCHASSI", 36, 70), 35);
            l << fit(QStringLiteral("Aniversario: ") + dataCurta(pet.d("DATANASC").date()), 35) << QStringLiteral(" ")
              << QString(40, u'-');
            for (int i = 0; i < 5; ++i)
                l << QStringLiteral(" ");
        }
    }
    l << QString() << QString() << QString();
    return l;
}

// The row is found by AUTOCOD_V, not by order number and company. A null count is taken as 0, so
// the first print returns 1, and a return of 0 means that no row matched.
qint64 ContarImpressao(Session &s, qint64 autocod)
{
    // Counted by the row itself: a count read with the slip and written back
    // plus one would lose the print another station counted meanwhile.
    QSqlQuery q = s.exec(QStringLiteral("UPDATE T_VENDAS SET DTSTAT_V = %1, QTDIMPRES = COALESCE(QTDIMPRES, 0) + 1 "
                                        "WHERE AUTOCOD_V = ? RETURNING QTDIMPRES")
                             .arg(s.dialect().now()),
                         {autocod});
    const qint64 contagem = q.next() ? q.value(0).toLongLong() : 0;
    // The count has to be read before this call, since a finished query no longer gives values.
    q.finish();
    return contagem;
}

bool SegundaViaPed(Session &s, const AmbienteDeImpressao &a, qint64 nrven, int cdemp, const Destinos &destinos)
{
    // The sign carries the flag: -1523 loads order 1523 and marks it as unblocked. Everything
    // after this point uses the positive number.
    const bool desbloqueado = nrven < 0;
    const qint64 numero = desbloqueado ? -nrven : nrven;
    // A dialog that returns false leaves the count untouched. The row to count comes from the
    // order just loaded, so the printed order and the counted one are the same.
    const auto imprimir = [&](const PedidoGravado &p, const QStringList &linhas) {
        if (!destinos.dialogo(linhas, QStringLiteral("Impressão Pedido Nº %1").arg(numero)))
            return false;
        ContarImpressao(s, p.venda.i("AUTOCOD_V"));
        return true;
    };
    if (a.modo == Modo40) {
        // The try spans loading, dialog and counting, so an Error from any of them ends in aviso.
        // Other exception types pass through to the caller.
        try {
            const PedidoGravado p = LerPedidoGravado(s, numero, cdemp);
            return imprimir(p, a.condensado ? LinhasDoPedido40Condensado(p, a, desbloqueado)
                                            : LinhasDoPedido40Normal(p, a, desbloqueado));
        } catch (const Error &e) {
            // The callback may be unset, in which case the failure shows only as the false result.
            if (destinos.aviso)
                destinos.aviso(e.message());
            return false;
        }
    }
    if (a.modo == Modo80) {
        const PedidoGravado p = LerPedidoGravado(s, numero, cdemp);
        return imprimir(p, LinhasDoPedido80(p, a, desbloqueado));
    }
    return false;
}

} // namespace vx::sales::impressos
