/*
 * Applies a typed CFOP to the invoice held by RegrasDaNota and tells the screen what to show.
 * SairDaOperacao looks the code up, stores it in the rules, gathers the observation lines and only
 * then checks whether the operation suits the company and the items. A refusal therefore comes
 * back with r.cfop already changed and with the observations filled. Only an accepted transfer
 * goes on to reprice the items. MensagemDaOperacao turns a refusal into the text for the user.
 */
#include "fiscal/nfe/emissao/OperacaoDaNota.h"

#include "core/db/Session.h"
#include "core/util/Celulas.h"
#include "fiscal/nfe/emissao/RegrasDaNota.h"

namespace vx::nfe {

using namespace Qt::StringLiterals;

// Results that are not refusals give an empty text, so the caller can test the message itself.
QString MensagemDaOperacao(SaidaDaOperacao::Resultado r)
{
    switch (r) {
    case SaidaDaOperacao::Resultado::CFOPInvalido: return u"CFOP Inválido!"_s;
    case SaidaDaOperacao::Resultado::CFOPInvalidoParaNota: return u"CFOP Inválido para essa NFe!"_s;
    case SaidaDaOperacao::Resultado::NaoPermitido: return u"CFOP NÃO PERMITIDO PARA ESTA EMPRESA!"_s;
    default: return {};
    }
}

SaidaDaOperacao SairDaOperacao(Session &principal, RegrasDaNota &r, const QString &codigo, const QString &pedido,
                               const QString &usuario, int modoDaTela)
{
    SaidaDaOperacao s;
    // A blank code leaves the rules as they were and returns the initial result, Vazio.
    if (codigo.trimmed().isEmpty())
        return s;
    const bool carregando = r.estado.carregandoANota;
    s.limparObservacoes = !carregando;
    r.cfop = r.cadastros().BuscarCFOP(codigo.trimmed());
    // A reference, not a copy: the checks further down see whatever operation GerarNotaDoPedido
    // leaves in r.cfop.
    const TT_CFOP &c = r.cfop;
    r.estado.transf = MarcaSimMaiuscula(c.TRANSF());
    if (!c.CDCFOP().trimmed().isEmpty())
        r.cab.cfop = c.CDCFOP().trimmed();
    s.descricao = c.DECFOP();
    if (!carregando)
        for (const QString &linha : {c.CFOP1(), c.CFOP2(), c.CFOP3()})
            if (!linha.trimmed().isEmpty())
                s.observacoes << linha.trimmed();
    const bool entrada = c.ENTSAI().trimmed() == u"E"_s;

    // An entry takes the order's whole quantities again.
    if (entrada && !carregando && r.venda.AUTOCOD_V() > 0)
        r.GerarNotaDoPedido(principal, r.venda, usuario);

    if (!carregando) {
        // The order's salesperson is used when an order number was typed, otherwise the
        // customer's. Zero means none was found, and the current one stays.
        int vendedor = 0;
        if (!pedido.trimmed().isEmpty())
            vendedor = r.venda.CDVEN_V();
        else if (r.cliente.CODVENCLI() > 0)
            vendedor = r.cliente.CODVENCLI();
        if (vendedor > 0)
            r.vendedor = vendedor;
        if (r.venda.AUTOCOD_V() > 0) {
            QString linha = u"PV.: "_s + QString::number(r.venda.NRVEN_V()) + u"  "_s;
            if (r.venda.CDVEN_V() > 0) {
                const QString nome = principal.scalar(u"SELECT DEVEN FROM T_VENDE WHERE CDVEN = ?"_s,
                                                      {r.venda.CDVEN_V()})
                                         .toString()
                                         .trimmed();
                linha += u"VENDEDOR: "_s + QString::number(r.venda.CDVEN_V()) + u'-' + nome;
            }
            s.observacoes << linha.trimmed();
            if (!r.venda.OBSVEN_V().trimmed().isEmpty())
                s.observacoes << r.venda.OBSVEN_V().trimmed();
        }
        if (!r.empresa.MSNFIXANF().trimmed().isEmpty())
            s.observacoes << r.empresa.MSNFIXANF().trimmed();
    }
    s.abrirTransferencia = MarcaSimMaiuscula(c.MOVSN()) || MarcaSimMaiuscula(c.TRANSF());

    if (c.DECFOP().trimmed().isEmpty()) {
        s.resultado = SaidaDaOperacao::Resultado::CFOPInvalido;
        return s;
    }
    // Within one state, an operation with a zero ICMS rate does not go with an item that is taxed.
    // Operations without payment are exempt from the check.
    if (!r.itens.empty() && c.ICMSCFOP() == Currency() && r.cliente.ESTCLI().trimmed() == r.empresa.ESTEMP().trimmed() &&
        !MarcaSimMaiuscula(c.SEMPAGTO())) {
        for (const ItemDaNota &it : r.itens)
            if (it.picms > Currency()) {
                s.resultado = SaidaDaOperacao::Resultado::CFOPInvalidoParaNota;
                return s;
            }
    }
    // The two flags must agree both ways: an industry operation needs an industry, and an industry
    // needs an industry operation.
    if (MarcaSimMaiuscula(c.INDUSTRIA()) != MarcaSimMaiuscula(r.empresa.INDUSTRIA())) {
        s.resultado = SaidaDaOperacao::Resultado::NaoPermitido;
        return s;
    }
    // A transfer goes at cost: every item repriced, the products total with it.
    if (r.estado.transf && !r.itens.empty() && modoDaTela != 3) {
        r.estado.tagItens = 1;
        Currency total;
        for (ItemDaNota &it : r.itens) {
            // The cost passes through text with six decimals to become a price of the decimal
            // type.
            it.preco = *Decimal::parse(Decimal::fromCurrency(it.custo).toString(6));
            total += RegrasDaNota::CalcularTotalDoItem(it.cfop, it.preco, it.qtde);
        }
        r.RecalcularItens(false);
        // Set after RecalcularItens, so the total at cost is the one that stays in the header.
        r.cab.vlpro = total;
        r.estado.tagItens = 0;
        s.precosAoCusto = true;
    }
    s.resultado = SaidaDaOperacao::Resultado::Aplicada;
    return s;
}

} // namespace vx::nfe
