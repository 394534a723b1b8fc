/*
 * Works out what follows when the user leaves a field of the order's header: customer, payment
 * form, price table or purchase-order number. Nothing here reads the database or opens a dialog:
 * the caller passes in what it has read and gets back a value, a list or an enum to act on. Only
 * the customer resolution holds state, the phone setting and the consumer's code given at
 * construction; the rest depends on its arguments alone. For a phone the caller asks first whether
 * to search, then hands back the number of matches to learn the next step.
 */
#include "sales/orders/entry/SaidasDoCabecalho.h"

using namespace Qt::StringLiterals;

namespace vx::sales::pedidos {

bool ResolucaoDoCliente::procuraPeloFone(const QString &digitado) const
{
    // Only the length after trimming is tested, not that the text is made of digits; anything
    // shorter goes on as a code.
    return m_consPeloFone && digitado.trimmed().size() >= 7;
}

ResolucaoDoCliente::PeloFone ResolucaoDoCliente::achadosPeloFone(qsizetype achados)
{
    if (achados >= 2)
        return PeloFone::Escolher;
    return achados == 1 ? PeloFone::OUnico : PeloFone::PerguntarAgenda;
}

bool ResolucaoDoCliente::importaPedidoAnterior(const QString &digitado) const
{
    const QString t = digitado.trimmed();
    // The comparison is by number, so leading zeros do not hide the consumer: with consumer 1,
    // "00000001" is long enough but reads as 1, and nothing is imported.
    return m_consPeloFone && t.size() >= 8 && t.toInt() != m_consumidor;
}

int ResolucaoDoCliente::codigo(const QString &digitado) const
{
    const QString t = digitado.trimmed();
    return t.isEmpty() ? m_consumidor : t.toInt();
}

bool EscolhaDoPagamento::cartaoNumerado(const QString &cartao, const QString &dispBloq, const QString &dispVen,
                                        const QString &defpg)
{
    const QString d = defpg.trimmed();
    // The empty test has to stand before at(0), which must not be called on an empty string.
    return cartao == u"S" && dispBloq.trimmed() == u"S" && dispVen.trimmed() == u"N" && !d.isEmpty() &&
           d.at(0).isDigit();
}

EscolhaDoPagamento::CondicoesDoTipo EscolhaDoPagamento::doTipo(const std::optional<Tipo> &tipo)
{
    CondicoesDoTipo c;
    if (!tipo)
        return c;
    c.negaDesconto = tipo->negaDesconto;
    // Without a maximum the 100 percent set by the struct stays, so callers compare with one
    // number and need no case for "no limit".
    if (tipo->descontoMaximo)
        c.descontoMaximo = Decimal::fromCurrency(*tipo->descontoMaximo);
    c.naoComissiona = tipo->naoComissiona;
    c.cartao = tipo->duplicatas == u"C";
    return c;
}

TabelasDaEscolha::Oferta TabelasDaEscolha::daForma(const QList<TabelaDePreco> &todas, int codtabDaForma,
                                                   int tabelaDoCliente, bool outraTabela)
{
    Oferta o;
    // Codes below 1 count as no table: form 0 with customer 4 gives 4, form 0 with customer 0
    // gives 1.
    o.vale = codtabDaForma >= 1 ? codtabDaForma : tabelaDoCliente >= 1 ? tabelaDoCliente : 1;
    for (const TabelaDePreco &t : todas) {
        if (!t.definida())
            continue;
        // A form with its own table lists that one alone, whatever outraTabela says.
        const bool entra = codtabDaForma >= 1 ? t.codtab == codtabDaForma : (outraTabela || t.codtab == o.vale);
        if (!entra)
            continue;
        o.tabelas << t;
        if (t.codtab == o.vale) {
            const Decimal taxa = Decimal::fromCurrency(t.taxa);
            // The sign moves into the kind: -5 becomes 5 with "D", while 5 and 0 keep their value
            // with "A".
            o.taxa = Taxa{taxa < Decimal() ? -taxa : taxa, taxa < Decimal() ? u"D"_s : u"A"_s};
        }
    }
    return o;
}

QList<TabelaDePreco> TabelasDaEscolha::doCliente(const QList<TabelaDePreco> &todas, int tabelaDoCliente,
                                                 bool propria)
{
    QList<TabelaDePreco> lista;
    for (const TabelaDePreco &t : todas)
        if (t.codtab == tabelaDoCliente && t.definida())
            lista << t;
    if (lista.isEmpty() && propria && tabelaDoCliente > 0)
        lista << TabelaDePreco{};
    // A second pass keeps the other tables in the order they came; leaving out the customer's code
    // keeps that table from being listed twice.
    for (const TabelaDePreco &t : todas)
        if (t.definida() && t.codtab != tabelaDoCliente)
            lista << t;
    return lista;
}

OrdemDeCompraDoPedido::Destino OrdemDeCompraDoPedido::destino(const QString &tipoEmp, const QString &numero,
                                                              bool cadastrouEquipamento)
{
    const QString tipo = tipoEmp.left(2);
    const bool digitado = !numero.trimmed().isEmpty();
    if (tipo == u"01")
        return digitado ? Destino::ConferirRepetidas : Destino::Nada;
    if (tipo == u"05" || tipo == u"03")
        return digitado ? Destino::Veiculo : Destino::Nada;
    // For "04" the number typed plays no part, only whether the piece was registered.
    return tipo == u"04" && !cadastrouEquipamento ? Destino::Equipamento : Destino::Nada;
}

QString OrdemDeCompraDoPedido::avisoDeRepetida(qint64 nrven, const QDateTime &emissao)
{
    return u"* * * AVISOS * * *\r\rExiste um ou mais pedidos para esta ordem de compra: "_s + QString::number(nrven) +
           u" de "_s + emissao.toString(u"dd/MM/yyyy"_s);
}

OrdemDeCompraDoPedido::Serial OrdemDeCompraDoPedido::doSerial(const QString &serial)
{
    const QString inteiro = serial.trimmed();
    Serial s{inteiro.left(Tamanho), QString()};
    // A serial of twelve characters, "ABC123456789", is kept as "ABC1234567" and explained; one of
    // ten or fewer leaves the notice empty.
    if (inteiro.size() > Tamanho)
        s.aviso = u"O número de série \"%1\" tem %2 caracteres e a Ordem de Compra do pedido guarda somente %3: "
                  "o pedido fica com \"%4\"."_s.arg(inteiro).arg(inteiro.size()).arg(Tamanho).arg(s.numero);
    return s;
}

} // namespace vx::sales::pedidos
