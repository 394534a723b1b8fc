/*
 * Moves an order into the confirmation dialog's data and back again. PrepararConfirmacao reads the
 * order and the customer and changes neither; AplicarConfirmacao later writes the dialog's answer
 * over the order, keeping earlier values where the answer has no seller, referrer, fee or valid
 * date. Both need the same customer data, because the address rules depend on whether it is the
 * default consumer. The date functions are pure calculations, and the two lookups at the end only
 * read through the session they are given.
 */
#include "sales/orders/recording/ConclusaoDoPedido.h"
#include "sales/orders/recording/RegrasDoPedido.h"

#include "core/db/Session.h"

#include <QSqlQuery>

namespace vx::sales::pedidos {

namespace {

// A lone comma or three dots count as no address, so such filler neither selects DELIVERY nor
// overwrites an address.
bool semEndereco(const QString &ende)
{
    const QString e = ende.trimmed();
    return e.isEmpty() || e == u"," || e == u"...";
}

} // namespace

const QString &ExemploDeEmail()
{
    static const QString exemplo = QStringLiteral("exemplo@email.com.br");
    return exemplo;
}

// The list has two entries whatever the e-mail holds, so position 1 can be read without a check.
QStringList DestinosDoCliente(const QString &email)
{
    const QString e = email.trimmed();
    return {QStringLiteral("Impressora padrão"), e.isEmpty() ? ExemploDeEmail() : e};
}

const QStringList &TiposDeEntrega()
{
    static const QStringList tipos{QStringLiteral("IMEDIATA"), QStringLiteral("ENTREGAR"),    QStringLiteral("VEM BUSCAR"),
                                   QStringLiteral("DELIVERY"), QStringLiteral("JA ENTREGUE"), QStringLiteral("FORA OU PORTO")};
    return tipos;
}

// An invalid date has no weekday in Qt and comes back unchanged.
QDate ForaDoFimDeSemana(const QDate &data)
{
    if (data.dayOfWeek() == Qt::Saturday)
        return data.addDays(2);
    if (data.dayOfWeek() == Qt::Sunday)
        return data.addDays(1);
    return data;
}

// On a Friday with a term of 1 the sum falls on Saturday, and Monday is offered.
QDate PrazoInicialDeEntrega(const QDate &hoje, int prazoMinimo)
{
    return ForaDoFimDeSemana(hoje.addDays(prazoMinimo));
}

// With today the 10th and a term of 3, the 12th needs authorisation and the 13th does not, unless
// it is a Sunday. A Saturday inside the term passes.
bool PrazoPedeAutorizacao(const QDate &data, const QDate &hoje, int prazoMinimo)
{
    return data < hoje.addDays(prazoMinimo) || data.dayOfWeek() == Qt::Sunday;
}

DadosDaConfirmacao PrepararConfirmacao(const PedidoParaGravar &p, const ClienteDaConclusao &c,
                                       const QString &obsLongaPadrao, int vendedorDoUsuario, int vendedorExclusivo)
{
    DadosDaConfirmacao d;
    // Only the first letter counts, whatever its case or leading spaces.
    const QString letra = p.cabecalho.tipoDeEntrega.trimmed().left(1).toUpper();
    d.tipoDeEntrega = letra == u"E" ? QStringLiteral("ENTREGAR")
                      : letra == u"V" ? QStringLiteral("VEM BUSCAR")
                                      : QStringLiteral("IMEDIATA");
    if (!c.consumidorFinal) {
        // The values are positional: name, street, complement, district, postcode, city, state,
        // reference. The name stays empty here because the order goes to the customer itself.
        d.endereco = {QString(),          c.ENDENT.trimmed(), c.COMENT.trimmed(), c.BAIENT.trimmed(),
                      c.CEPENT.trimmed(), c.CIDENT.trimmed(), c.ESTENT.trimmed(), c.PREFCLI.trimmed()};
        d.contato = c.RESPCLI.trimmed();
    } else if (!semEndereco(c.ENDENT)) {
        // A caller found by the phone lookup: the address and the name go
        // with this order.
        d.endereco = {c.nomeDoChamador.trimmed(), c.ENDENT.trimmed(), c.COMENT.trimmed(), c.BAIENT.trimmed(),
                      c.CEPENT.trimmed(),         c.CIDENT.trimmed(), c.ESTENT.trimmed(),
                      c.PREFCLI.trimmed().isEmpty() ? c.referenciaDoChamador.trimmed() : c.PREFCLI.trimmed()};
        d.tipoDeEntrega = QStringLiteral("DELIVERY");
    }
    // Tested again apart from the address, since a caller's name is kept even when no address was
    // found.
    if (c.consumidorFinal) {
        d.contato = c.nomeDoChamador.trimmed();
        d.nomeNoCaixa = c.nomeDoChamador.trimmed();
    }
    // The default consumer's caller names the order; the lot boxes are
    // noted after whichever observation it has.
    d.observacao = c.consumidorFinal && !c.nomeDoChamador.trimmed().isEmpty() ? c.nomeDoChamador.trimmed()
                                                                             : p.cabecalho.obsven_v;
    // Each box adds a note such as " It: 103 Lt: 12 Cx: 3;" to the text chosen above.
    for (const CaixaDoPedido &cx : p.caixas)
        d.observacao += QStringLiteral(" It: %1 Lt: %2 Cx: %3;").arg(cx.cditem).arg(cx.Lote).arg(cx.Caixa);
    if (!p.cabecalho.nrpedcli_v.startsWith(u"PROP"))
        d.observacaoLonga = obsLongaPadrao.trimmed();
    else
        d.observacaoLonga = p.cabecalho.obslongped;
    d.destinos = DestinosDoCliente(c.EMAILCLI);
    const QString email = c.EMAILCLI.trimmed();
    if (!email.isEmpty() && email != u"Impressora padrão" && email.contains(u'@') && !c.consumidorFinal)
        d.destinos << email;
    d.vendedor = vendedorExclusivo > 0 ? vendedorExclusivo : vendedorDoUsuario;
    // Taken before the fallback below: a seller that merely comes from the order is shown but not
    // counted as confirmed.
    d.vendedorConfirmado = d.vendedor > 0;
    if (d.vendedor <= 0)
        d.vendedor = p.vendedor.CDVEN;
    d.prazoDeEntrega = p.cabecalho.przent_v;
    return d;
}

void AplicarConfirmacao(const DadosDaConfirmacao &d, const ClienteDaConclusao &c, PedidoParaGravar &p)
{
    p.cabecalho.tipoDeEntrega = d.tipoDeEntrega;
    const EnderecoDoPedido &e = d.endereco;
    // For the other delivery kinds the order keeps the address it already had.
    if (d.tipoDeEntrega.startsWith(u'E') || d.tipoDeEntrega == u"DELIVERY" || d.tipoDeEntrega == u"FORA OU PORTO") {
        if (c.consumidorFinal) {
            // A blank street from the default consumer leaves the order's address as it was,
            // rather than clearing it.
            if (!semEndereco(e.ENDE))
                p.endereco = {e.NOME.trimmed(), e.ENDE.trimmed(), e.COMPLEM.trimmed(), e.BAIR.trimmed(),
                              e.CEP.trimmed(),  e.CIDA.trimmed(), e.UF.trimmed(),      e.PREF.trimmed()};
        } else {
            // Another customer: what the user changed in the dialog, the rest
            // from the customer's own delivery columns.
            const auto escolha = [](const QString &digitado, const QString &doCliente) {
                // Both sides are trimmed, so extra spaces are no change. A field the user emptied
                // does differ and is stored empty.
                return digitado.trimmed() != doCliente.trimmed() ? digitado.trimmed() : doCliente.trimmed();
            };
            p.endereco = {e.NOME.trimmed(),
                          escolha(e.ENDE, c.ENDENT),
                          escolha(e.COMPLEM, c.COMENT),
                          escolha(e.BAIR, c.BAIENT),
                          escolha(e.CEP, c.CEPENT),
                          escolha(e.CIDA, c.CIDENT),
                          escolha(e.UF, c.ESTENT),
                          escolha(e.PREF, c.PREFCLI)};
        }
    }
    if (d.vendedor > 0)
        p.vendedor.CDVEN = d.vendedor;
    p.cabecalho.obsven_v = d.observacao;
    p.cabecalho.obslongped = d.observacaoLonga;
    p.cabecalho.NomeIdCx = d.nomeNoCaixa;
    if (d.indicador > 0)
        p.cabecalho.INDICPOR = d.indicador;
    // An absent fee leaves the stored one, while a typed zero replaces it.
    if (d.taxaDeEntrega) {
        p.cabecalho.vlr_acresc = *d.taxaDeEntrega;
        // The fee has to be in the header before the total is taken from it. With 100 paid in cash
        // and a total of 85 including the fee, the change becomes 15. Orders without a cash amount
        // keep their VLRTROCO.
        if (p.cabecalho.VLRPGDINH > Currency())
            p.cabecalho.VLRTROCO = p.cabecalho.VLRPGDINH - TotalAPagar(p.cabecalho);
    }
    if (d.prazoDeEntrega.isValid())
        p.cabecalho.przent_v = d.prazoDeEntrega;
    p.representacao = d.representacao;
    p.cabecalho.cdobra = d.representacao.obra.trimmed();
    p.cabecalho.cdtrsp_v = d.representacao.transportadora.trimmed();
    p.pagamento.considerarDataDeEntrega = d.representacao.considerarDataDeEntrega;
}

QString ZonaDaEntrega(Session &s, const QString &bairro, const QString &cidade)
{
    // A city name may match several records, hence IN. The lowest AUTOCOD decides between
    // districts of the same name, as only the first row is read.
    QSqlQuery q = s.exec(QStringLiteral("SELECT COALESCE(B.CODZONA, 0) FROM T_BAI B WHERE B.DEBAI = ? AND B.CODCID IN "
                                        "(SELECT C.AUTOCOD FROM T_CID C WHERE C.DECID = ?) ORDER BY B.AUTOCOD"),
                         {bairro.trimmed(), cidade.trimmed()});
    return q.next() ? QString::number(q.value(0).toLongLong()) : QString();
}

QStringList CaixasJaTomadas(Session &s, const QList<CaixaDoPedido> &caixas)
{
    QStringList out;
    for (const CaixaDoPedido &c : caixas) {
        // A box not marked as delivered returns no row and so adds no message.
        QSqlQuery q = s.exec(QStringLiteral("SELECT CAIXA, LOTE, CDITEM FROM T_LOTE WHERE AUTOCOD = ? AND ENTREGUE = 'S'"),
                             {c.autocod});
        while (q.next())
            out << QStringLiteral(" Caixa %1 do Lote %2 do Item %3 Já Entregue/Reservada ")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    }
    return out;
}

} // namespace vx::sales::pedidos
