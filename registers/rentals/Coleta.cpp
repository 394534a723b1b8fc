/*
 * Prices the lines of a collection, checks what was typed for it and writes the result to the
 * database. ConferirPreco and AutorizaCompraAcimaDoPreco judge a line's price, ValorDaLinha and
 * TotalDaColeta build the sum, and PodeArredondar and ConferirArredondamento govern a changed
 * total. GravarColeta repeats none of those checks: it stores the subtotal, difference and lines
 * it is given, so they have to be run before it. MoverMes stands apart and only shifts a date.
 */
#include "registers/rentals/Coleta.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/procedures/StockLedger.h"
#include "core/shell/LiberacaoDeSupervisor.h"
#include "core/util/Error.h"
#include "core/util/Numbers.h"
#include "registers/rentals/PeriodoDaLocacao.h"

namespace vx::registers::rentals {

namespace sql = procedures::sql;

// Both raw factors carry the scale, so their product carries it twice and one division takes it
// back. Weight 2.5000 × price 3.3333 is 25000 × 33333 = 833325000, or 83332.5 after the division;
// the tie goes to the even 83332, which is 8.3332.
Currency ValorDaLinha(Currency peso, Currency preco)
{
    // Weights and prices of a counter stay far below 10^7, so W × P fits.
    return Currency::fromRaw(DivisaoArredondadaAoPar(peso.raw() * preco.raw(), Currency::Scale));
}

void TotalDaColeta::adicionar(Currency linha)
{
    m_total = Arredonda(m_total + linha, 2);
}

void TotalDaColeta::remover(Currency linha, bool listaVazia)
{
    // Since each step is rounded, subtracting a line does not always undo adding it: 1.01 + 0.005
    // is kept as 1.02, and 1.02 − 0.005 = 1.015 rounds to 1.02 again. Restarting from zero on an
    // empty list keeps such a cent out of the lines that follow.
    m_total = listaVazia ? Currency() : Arredonda(m_total - linha, 2);
}

namespace {

// `mes` must be 1 to 12, as it indexes the table directly; MoverMes brings the target month into
// that range before asking.
int diasDoMes(int ano, int mes)
{
    static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return mes == 2 && ano % 4 == 0 ? 29 : dias[mes - 1];
}

} // namespace

QDate MoverMes(const QDate &data, int meses, bool fimDoPeriodo)
{
    int mes = data.month() + meses, ano = data.year();
    while (mes > 12) {
        mes -= 12;
        ++ano;
    }
    while (mes < 1) {
        mes += 12;
        --ano;
    }
    // The last-day test looks at the old month, the new day at the target month, and the caps come
    // last. As an end date 30 April moves to 31 May, as a start date it stays on the 30th; 31
    // January moved forward gives 28 February either way.
    int dia = data.day();
    if (fimDoPeriodo && dia == diasDoMes(data.year(), data.month()))
        dia = diasDoMes(ano, mes);
    if (mes == 2 && dia > 28)
        dia = 28;
    else if (dia > 30 && diasDoMes(ano, mes) == 30)
        dia = 30;
    return QDate(ano, mes, dia);
}

PrecoDaColeta ConferirPreco(Currency preco, Currency valcmp, Currency valcmpmax)
{
    // With VALCMP 5.00 and VALCMPMAX 6.00, a price of 5.00 is free, 5.50 needs a release and 6.01
    // is above the maximum. Without a VALCMPMAX both limits coincide, so PrecisaLiberacao cannot
    // come out.
    const Currency maximo = valcmpmax > Currency() ? valcmpmax : valcmp;
    if (preco > maximo)
        return PrecoDaColeta::AcimaDoMaximo;
    return preco > valcmp ? PrecoDaColeta::PrecisaLiberacao : PrecoDaColeta::Livre;
}

bool PodeArredondar(Currency descMax, Currency acrMax)
{
    return descMax > Currency() && acrMax > Currency();
}

std::optional<QString> ConferirArredondamento(Currency valorOriginal, Currency novoValor, Currency descMax,
                                              Currency acrMax)
{
    const qint64 dif = (novoValor - valorOriginal).raw();
    // An unchanged total passes even when it is zero; the next test then keeps a zero divisor out
    // of the percentage.
    if (dif == 0)
        return std::nullopt;
    if (valorOriginal <= Currency())
        return QStringLiteral("Não há valor na coleta para arredondar.");
    // Percent in raw units: |difference| / original × 100 × 10000.
    const qint64 pct = DivisaoArredondadaAoPar((dif < 0 ? -dif : dif) * 100 * Currency::Scale, valorOriginal.raw());
    // From 200.00 to 190.00 the percentage is 100000 × 100 × 10000 / 2000000 = 50000 raw, or
    // 5.0000: a limit of 5 lets it through, 4.99 does not.
    if (dif < 0 && pct > descMax.raw())
        return QStringLiteral("Desconto não permitido");
    if (dif > 0 && pct > acrMax.raw())
        return QStringLiteral("Acréscimo não permitido");
    return std::nullopt;
}

bool AutorizaCompraAcimaDoPreco(Session &s, ControleDeTentativas *tentativas, const QString &usuario,
                                const QString &senha)
{
    if (usuario.trimmed().isEmpty() || senha.trimmed().isEmpty())
        return false;
    const shell::TVariosRetornos r = shell::TDMLiberaDesconto(s, tentativas)
                                         .AnalizaSePodeVenderAbaixoDoPrecoMinimo(usuario.trimmed(), senha.trimmed(),
                                                                                 QStringLiteral("ComprarAcimadoPrecodeCompr1"));
    return !r.Cdusu.isEmpty() && (r.Adm || !r.Codrot.isEmpty());
}

qint64 GravarColeta(Session &s, const ColetaParaGravar &c)
{
    if (c.linhas.isEmpty())
        throw Error(QStringLiteral("A coleta não tem itens: informe ao menos um material antes de finalizar."));
    // The subtotal is taken as given, not summed again from the lines. A subtotal of 200.00 with a
    // `diferenca` of −10.00 stores TOTAL 190.00, DESCONTO 10.00 and ACRESCIMO 0.
    const Currency total = c.subtotal + c.diferenca;
    if (total <= Currency())
        throw Error(QStringLiteral("O total da coleta é zero: nada foi gravado."));
    Transaction tx(s);
    const Currency desconto = c.diferenca < Currency() ? -c.diferenca : Currency();
    const Currency acrescimo = c.diferenca > Currency() ? c.diferenca : Currency();
    const qint64 numero =
        sql::insert(s, QStringLiteral("T_COLETA"),
                    {{QStringLiteral("CDEMP"), c.cdemp},
                     {QStringLiteral("EMISSAO"), c.emissao},
                     {QStringLiteral("CDFOR"), c.cdfor},
                     {QStringLiteral("TOTAL"), total.toVariant()},
                     {QStringLiteral("ST"), QStringLiteral("A")},
                     {QStringLiteral("CDUSU"), c.cdusu},
                     {QStringLiteral("OBS"), QString()},
                     {QStringLiteral("EMPFOR"), c.empfor},
                     {QStringLiteral("HOSTNAME"), c.hostname},
                     {QStringLiteral("DESCONTO"), desconto.toVariant()},
                     {QStringLiteral("ACRESCIMO"), acrescimo.toVariant()},
                     {QStringLiteral("SUBTOTAL"), c.subtotal.toVariant()},
                     {QStringLiteral("IP"), c.ip},
                     {QStringLiteral("NOME"), c.nome}},
                    QStringLiteral("CDCOLETA"))
            .toLongLong();
    // Every line and stock movement below refers to the header by this number, so the work stops
    // here without a positive one.
    if (numero <= 0)
        throw Error(QStringLiteral("A coleta não recebeu número do banco de dados; nada foi gravado."));
    // Movements carry the issue day at midnight, while the header keeps the full time.
    const QDateTime hoje(c.emissao.date(), QTime(0, 0));
    for (const LinhaDaColeta &l : c.linhas) {
        // The line keeps the weight and price that were summed and entered
        // into stock, to four decimals: the payment order and a cancellation
        // read them back from here.
        sql::insert(s, QStringLiteral("T_COLETAITEM"),
                    {{QStringLiteral("NRCOLETA"), numero},
                     {QStringLiteral("EMPCOLETA"), c.cdemp},
                     {QStringLiteral("CDITEM"), l.cditem},
                     {QStringLiteral("PRECO"), l.preco.toVariant()},
                     {QStringLiteral("PESO"), l.peso.toVariant()},
                     {QStringLiteral("CDEMP"), c.cdemp},
                     {QStringLiteral("EMPITEM"), l.empitem}});
        procedures::StockMovement m;
        m.cdemp = c.cdemp;
        m.cditem = l.cditem;
        m.empitem = l.empitem;
        m.qtde = l.peso;
        m.st = QStringLiteral("E");
        m.especie = QStringLiteral("C");
        m.numdoc = numero;
        // This is the price per unit of weight, not the value of the line; the weight travels in
        // `qtde`.
        m.valor = l.preco.toVariant();
        m.clifor = c.cdfor;
        m.codusu = c.cdusu;
        m.empmov = c.cdemp;
        m.empfor = c.empfor;
        m.data = hoje;
        m.datadoc = hoje;
        procedures::StockLedger::post(s, m);
    }
    // Reached only after the last line and its movement are in, so an exception on the way skips
    // the commit.
    tx.commit();
    return numero;
}

} // namespace vx::registers::rentals
