/*
 * Runs the checks that decide whether an order may proceed, and works out the discount totals they
 * compare. Checar takes the steps in a fixed order and returns at the first stop. Totais fills the
 * sums in the result early on, so a stop after that point still hands them back, while an earlier
 * one leaves them at zero. Questions for the user go through DecisoesDaChecagem, which keeps this
 * code free of dialogs and database access.
 */
#include "sales/orders/recording/ChecagemDoPedido.h"

#include "core/util/Numbers.h"

#include <QLocale>

namespace vx::sales::pedidos {

namespace {

// Turns a percentage into the factor that remains: 10 gives 0.9, and 0 gives 1.
Currency resto(Currency d)
{
    return Currency::fromInt(1) - d / 100;
}

QString reais(Currency v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(Arredonda(v, 2).toDouble(), 'f', 2);
}

ResultadoDaChecagem parar(ResultadoDaChecagem r, const QString &mensagem, FocoDaChecagem foco = FocoDaChecagem::Nenhum,
                          bool novaLinha = false)
{
    r.passou = false;
    r.mensagem = mensagem;
    r.foco = foco;
    r.abrirNovaLinha = novaLinha;
    return r;
}

// Compares at cents, so 10.004 does not exceed 10.00; without the rounding, leftovers of the
// multiplications would trigger a stop.
bool acima(Currency a, Currency b)
{
    return Arredonda(a, 2) > Arredonda(b, 2);
}

} // namespace

// A value of 30 over a reference of 120 gives "R$ 30,00 => 25,00 %".
QString ChecagemDoPedido::Rotulo(Currency valor, Currency referencia)
{
    const Currency p = referencia != Currency() ? valor / referencia * 100 : Currency();
    return QStringLiteral("R$ %1 => %2 %").arg(reais(valor), reais(p));
}

void ChecagemDoPedido::Totais(const EntradaDaChecagem &e, ResultadoDaChecagem &r)
{
    r.TotalPreco = r.TotalPraticado = r.totalMin = r.totalatac = Currency();
    const Currency limite = resto(e.descmaxDoUsuario);
    for (const LinhaDaChecagem &l : e.itens) {
        // Raw-material rows count towards the minimum total but, through the skip below, towards
        // no other sum. Two units at a minimum of 50 with a user limit of 10 % add 90.
        r.totalMin += l.qtde * l.precmin * limite;
        if (l.materiaPrima)
            continue;
        r.TotalPreco += l.qtde * l.precoDeLista;
        // A row charged exactly at its promotional price ignores its own discount: at 80 with
        // perdes 5 it counts 80 per unit, otherwise 76.
        const bool promocao = l.precopromo > Currency() && l.precopromo == l.precpra;
        r.TotalPraticado += l.qtde * (promocao ? l.precopromo : l.precpra * resto(l.perdes));
        // The higher of the promotional and wholesale prices is the wholesale floor: 80 and 70
        // give 80, and no promotion gives 70.
        const Currency atacado = l.precopromo > Currency() && l.precopromo > l.precoatac ? l.precopromo : l.precoatac;
        r.totalatac += l.qtde * atacado * limite * resto(l.perdes);
    }
    r.DescMaxPermitido = r.TotalPreco - r.totalMin;
    // The order's own discount pdesc_v is applied on top of the row discounts already inside
    // TotalPraticado.
    r.DescConcedido = r.TotalPreco - resto(e.pdesc_v) * r.TotalPraticado;
    if (r.TotalPreco > Currency())
        r.percentualDesconto = r.TotalPraticado != Currency() ? r.DescConcedido / r.TotalPraticado * 100 : Currency();
}

ResultadoDaChecagem ChecagemDoPedido::Checar(const EntradaDaChecagem &e, DecisoesDaChecagem &decisoes)
{
    ResultadoDaChecagem r;
    if (!e.dataValida)
        return parar(r, QStringLiteral("A data do seu sistema é inválida!"));
    if (e.itens.isEmpty())
        return parar(r, {});
    if (e.LMTDESC > Currency() && e.pdesc_v > e.LMTDESC && !e.administrador)
        return parar(r, QStringLiteral("Desconto não autorizado!"));
    if (!e.temLinhaGravada)
        return parar(r, {}, FocoDaChecagem::Itens, true);

    // Must precede the discount check below, which reads these totals.
    Totais(e, r);
    for (const LinhaDaChecagem &l : e.itens)
        for (const MateriaPrimaDaChecagem &mp : e.materiasPrimas) {
            // A material with zero or negative stock raises the question, unless it may go
            // negative. One refusal ends the checks without a message.
            if (mp.item != l.item || mp.permiteNegativo || mp.saldoGeral > Currency())
                continue;
            const QString pergunta = QStringLiteral(" Não existe saldo para a matéria prima Cód.: %1 você deseja vender o "
                                                    "item composto Cód.: %2 mesmo assim? ")
                                         .arg(mp.cditem)
                                         .arg(l.cditem);
            if (!decisoes.VenderSemSaldo(pergunta))
                return parar(r, {});
        }
    r.totalMin = TruncaCentavos(r.totalMin);

    // The customer code is compared as text padded to five digits, so a CODCONS of 7 matches
    // "00007" but not "7".
    r.consFinal = e.codigoDoCliente.trimmed() == QStringLiteral("%1").arg(e.CODCONS, 5, 10, QChar(u'0'));
    // The discounts are summed and cut to cents first, then the net total is cut again; the
    // counter limit, the credit check and the final total share this figure.
    const Currency geral =
        TruncaCentavos(e.totpro_V - TruncaCentavos(e.vdesc_v + e.descicms_v + e.descipi_v + e.descpis_v + e.desccofins_v));
    if (e.MAXVENDBALCAO > Currency() && r.consFinal && geral > e.MAXVENDBALCAO && !e.orcamento)
        return parar(r,
                     QStringLiteral("Para Venda acima de R$ %1, Favor Cadastrar o Cliente!")
                         .arg(QString::number(e.MAXVENDBALCAO.toDouble(), 'f', 2).replace(u'.', u',')),
                     FocoDaChecagem::Cliente, true);
    if (e.codigoDoCliente.trimmed().isEmpty())
        return parar(r, QStringLiteral("\rInforme o Cliente!"), FocoDaChecagem::Cliente);
    if (e.condicaoDePagamento.trimmed().isEmpty())
        return parar(r, QStringLiteral("\rPreencha a forma de pagamento!"), FocoDaChecagem::CondicaoDePagamento);
    if (e.exigeOC && e.nrpedcli_v.trimmed().isEmpty())
        return parar(r, QStringLiteral("\rÉ preciso informar a (Ordem de Compra) do cliente!"),
                     FocoDaChecagem::OrdemDeCompra);
    // A total equal to the remaining credit still passes. The message takes the condition's text
    // from its sixth character on.
    if (e.parcelasBoleto > 0 && !e.podeVenderBloqueados && !e.cartao && geral > e.saldoComprar
        && !e.fpgtoPodeVenderBloq && !e.orcamento)
        return parar(r,
                     QStringLiteral("Problemas com limite de crédito para o pagamento ") + e.condicaoDePagamento.mid(5, 30).trimmed(),
                     FocoDaChecagem::CondicaoDePagamento);

    if (!e.representante && !e.administrador) {
        const Currency base = e.atacadista ? r.totalatac : r.totalMin;
        const Currency liquido = e.totpro_V - Arredonda(e.vdesc_v, e.atacadista ? 3 : 2);
        // With a base of 90.00, a net of 90.00 passes unasked and 89.99 calls for the supervisor.
        if (acima(base, liquido)) {
            const Currency referencia = e.atacadista ? r.TotalPraticado : r.TotalPreco;
            const LiberacaoDoDesconto l =
                decisoes.Liberar(Rotulo(r.DescMaxPermitido, referencia), Rotulo(r.DescConcedido, r.TotalPreco));
            if (l.cancelado)
                return parar(r, {}, FocoDaChecagem::Desconto, true);
            if (!l.ok)
                return parar(r, QStringLiteral("Desconto não autorizado!!!"), FocoDaChecagem::Desconto, true);
            // The supervisor's percentage comes off a base already lowered by the user's own
            // limit: 5 % on 90 allows down to 85.50.
            if (acima(resto(l.descmax) * base, e.totpro_V - Arredonda(e.vdesc_v, 3)))
                return parar(r, QStringLiteral("O Desconto máximo permitido foi ultrapassado!!!"),
                             FocoDaChecagem::Desconto, true);
            if (e.atacadista) {
                r.UsuAutDesc = r.GERAUTDESC = l.supervisor;
                r.DESCAUTGER = r.percentualDesconto.toInvariantString();
            }
            r.descricaoAnterior = QStringLiteral("DESCONTO LIBERADO POR ") + l.supervisor;
        }
    }
    r.TOTVEN_V = geral;
    r.totalGeral = e.temLinhaGravada ? geral : Currency();
    r.passou = true;
    return r;
}

} // namespace vx::sales::pedidos
