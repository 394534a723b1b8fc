/*
 * Corrects the payments a sale, an order tab or a rental has at the store registers.
 * CarregarDocumentoDoCaixa reads the document and its stored payments; the caller edits that list,
 * completing new rows with CompletarPagamento, and hands the whole list to SubstituirPagamentos.
 * That call checks the sums, takes the old payments out of the register balances in T_CXABE,
 * deletes them, cancels the document's receivables, then books each new row and raises receivables
 * for the types that need them. Balances, payments and receivables have to move together, so all
 * of this happens inside one transaction.
 */
#include "finance/payables/ManutencaoDoCaixa.h"

#include "core/db/Session.h"
#include "core/dm/TitulosEComissoes.h"
#include "core/entities/TT_REC.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "finance/receivables/HoraDoServidor.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace {

namespace sql = procedures::sql;

// Handed to CancelarTitulosdoPedido as the note for the receivables cancelled by a replacement.
const QString ObservacaoDoCancelamento = u"CANCELADO PELA MANUTENCAO DO CAIXA"_s;

// Reads a single value as trimmed text; a NULL comes out as an empty string, so a document whose
// customer or company has no name still loads.
QString texto(Session &s, const QString &consulta, const QVariantList &valores)
{
    return s.scalar(consulta, valores).toString().trimmed();
}

// Which register balance a document's takings are booked to: a coupon
// sale's in salfcx1, a sale without a fiscal document in salfcx2.
QString saldoDoCaixa(const QString &tpven)
{
    if (tpven == u"CUP"_s)
        return u"SALFCX1"_s;
    if (tpven == u"BOL"_s)
        return u"SALFCX2"_s;
    // Another kind of sale has no balance here; the empty name tells moverSaldo to do nothing.
    return {};
}

// Adds `valor` to one balance of a register opening; a negative amount takes it out. The column
// name goes into the SQL text because a placeholder can stand only for a value, so `coluna` must
// come from saldoDoCaixa and not from input.
void moverSaldo(Session &s, const QString &coluna, int codabe, int codemp, Currency valor)
{
    // Leaves before the update, so for such a sale a missing register raises no error here.
    if (coluna.isEmpty())
        return;
    // COALESCE starts a NULL balance from 0; without it NULL plus an amount would stay NULL and
    // the takings would be lost. No row updated means the opening does not exist, and the
    // exception keeps the caller from reaching its commit.
    if (s.command(u"UPDATE T_CXABE SET %1 = COALESCE(%1, 0) + ? WHERE CODABE = ? AND CODEMP = ?"_s.arg(coluna),
                  {valor.toVariant(), codabe, codemp})
        == 0)
        throw Error(u"O caixa %1 da empresa %2 não foi encontrado."_s.arg(codabe).arg(codemp));
}

// The company a customer is registered in; the one given when the customer
// is not registered.
int empresaDoCliente(Session &s, int cdcli, int semCadastro)
{
    const QVariant cdemp = s.scalar(u"SELECT CDEMP FROM T_CLI WHERE CDCLI = ?"_s, {cdcli});
    // Both tests matter: one covers a lookup without a value, the other a customer whose company
    // is NULL.
    return cdemp.isValid() && !cdemp.isNull() ? cdemp.toInt() : semCadastro;
}

// The settings of a payment type that decide whether a payment raises receivables and with which
// values.
struct TipoDePagamento
{
    // A percentage: SubstituirPagamentos multiplies by it and divides by 100.
    Currency taxa;
    bool geraTitulos = false;
    QString clienteDoCartao, detpg;
    // Kept as read from the table; a NULL becomes 0 when toInt is called on it later.
    QVariant codred, portador;
    int intervalo = 0;
};

// Throws for an unknown type, so a payment is not stored with a type that cannot be read.
TipoDePagamento lerTipo(Session &s, int cdtpg)
{
    QSqlQuery q = s.exec(u"SELECT TAXA_ADM, QUITPG, DUP_POR_PARCCND, CDCLICART, DETPG, CODRED, FORTAXA, INTDIASCART "
                         "FROM T_TPGTO WHERE CDTPG = ?"_s,
                         {cdtpg});
    if (!q.next())
        throw Error(u"O tipo de pagamento %1 não está cadastrado."_s.arg(cdtpg));
    TipoDePagamento t;
    t.taxa = sql::money(q.value(0));
    // Both flags are needed: QUITPG "S" alone, or DUP_POR_PARCCND "C" alone, raises no
    // receivables.
    t.geraTitulos = q.value(1).toString().trimmed() == u"S"_s && q.value(2).toString().trimmed() == u"C"_s;
    t.clienteDoCartao = q.value(3).toString().trimmed();
    t.detpg = q.value(4).toString().trimmed();
    t.codred = q.value(5);
    t.portador = q.value(6);
    t.intervalo = q.value(7).toInt();
    return t;
}

} // namespace

// Part of the key of T_PGCAIXA here: a sale and a rental may share a number, and this letter keeps
// their payments apart when they are read or deleted.
QString DocumentoDoCaixa::tipoDosPagamentos() const
{
    switch (tipo) {
    case TipoDoDocumentoDoCaixa::Pedido: return u"V"_s;
    case TipoDoDocumentoDoCaixa::Comanda: return u"C"_s;
    case TipoDoDocumentoDoCaixa::Locacao: return u"L"_s;
    }
    return {};
}

// Written to each new receivable and used again to cancel them, so both uses must give the same
// code for a document.
QString DocumentoDoCaixa::origemDosTitulos() const
{
    switch (tipo) {
    case TipoDoDocumentoDoCaixa::Pedido: return u"VE"_s;
    case TipoDoDocumentoDoCaixa::Comanda: return u"CO"_s;
    case TipoDoDocumentoDoCaixa::Locacao: return u"LO"_s;
    }
    return {};
}

// Each kind is read from its own table into the same fields, so the later steps hardly need to
// know the kind. Values a tab or rental does not store are filled with fixed ones. The payments
// are then looked up by number, company and kind.
DocumentoCarregado CarregarDocumentoDoCaixa(Session &s, TipoDoDocumentoDoCaixa tipo, qint64 numero)
{
    DocumentoCarregado c;
    DocumentoDoCaixa &d = c.documento;
    d.tipo = tipo;
    if (tipo == TipoDoDocumentoDoCaixa::Pedido) {
        // The left joins keep the sale even when its payment terms or type are no longer
        // registered; those names are then empty.
        QSqlQuery q = s.exec(u"SELECT NRVEN_V, CDEMP_V, EMISVEN_V, TOTVEN_V, CDVEN_V, TPVEN_V, STATUS_V, CDCLI_V, "
                             "EMPCLI, F.DEFPG, T.DETPG FROM T_VENDAS LEFT JOIN T_FPGTO F ON F.CDFPG = CDFPG_V "
                             "LEFT JOIN T_TPGTO T ON T.CDTPG = CDTPG_V WHERE NRVEN_V = ?"_s,
                             {numero});
        if (!q.next())
            throw Error(u"Pedido não encontrado!"_s);
        d.numero = q.value(0).toLongLong();
        d.empresa = q.value(1).toInt();
        d.emissao = sql::dateTime(q.value(2));
        d.total = sql::money(q.value(3));
        d.cdven = q.value(4).toInt();
        d.tpven = q.value(5).toString().trimmed();
        d.status = q.value(6).toString().trimmed();
        d.cdcli = q.value(7).toInt();
        d.empcli = q.value(8).toInt();
        d.condicao = q.value(9).toString().trimmed();
        d.tipoDePagamento = q.value(10).toString().trimmed();
    } else if (tipo == TipoDoDocumentoDoCaixa::Comanda) {
        QSqlQuery q = s.exec(u"SELECT AUTOCOD, CDEMP, DTABERT, ST, CDCLI, EMPCLI FROM T_COMANDA WHERE AUTOCOD = ?"_s,
                             {numero});
        if (!q.next())
            throw Error(u"Comanda não encontrada!"_s);
        d.numero = q.value(0).toLongLong();
        d.empresa = q.value(1).toInt();
        d.emissao = sql::dateTime(q.value(2));
        d.status = q.value(3).toString().trimmed();
        d.cdcli = q.value(4).toInt();
        d.empcli = q.value(5).toInt();
        q.finish();
        // A tab's total is computed from its items, quantity times price, and rounded to four
        // decimals: 2 at 3.50 and 1 at 4.00 give 11.00.
        d.total = sql::money(s.scalar(u"SELECT SUM(QTDITEM * PRECO) FROM T_COMANDAIT WHERE CODCOMAN = ?"_s, {numero}))
                      .roundedHalfAwayFromZero(4);
        d.cdven = s.scalar(u"SELECT MAX(VENDPDV) FROM T_CONFIG"_s).toInt();
        // "BOL" sends the tab's takings to SALFCX2 through saldoDoCaixa; an empty type would move
        // no balance.
        d.tpven = u"BOL"_s;
        d.condicao = u"A VISTA"_s;
        d.tipoDePagamento = u"DINHEIRO"_s;
    } else {
        QSqlQuery q = s.exec(u"SELECT AUTOCOD, CDEMP, EMISSAO, TOTAL, DESCONTO, STATUSLOC, LOCADOR, ATENDENTE "
                             "FROM T_LOCACAO WHERE AUTOCOD = ?"_s,
                             {numero});
        if (!q.next())
            throw Error(u"Locação não encontrada!"_s);
        d.numero = q.value(0).toLongLong();
        d.empresa = q.value(1).toInt();
        d.emissao = sql::dateTime(q.value(2));
        // The rental's total is net of its discount: 500.00 with 50.00 off gives 450.00.
        d.total = sql::money(q.value(3)) - sql::money(q.value(4));
        d.status = q.value(5).toString().trimmed();
        d.cdcli = q.value(6).toInt();
        d.empcli = d.empresa;
        d.cdven = q.value(7).toInt();
        d.tpven = u"BOL"_s;
        d.condicao = u"A VISTA"_s;
        d.tipoDePagamento = u"DINHEIRO"_s;
    }
    // A customer is known by its code alone, whatever company the document
    // recorded for it.
    d.cliente = texto(s, u"SELECT DECLI FROM T_CLI WHERE CDCLI = ?"_s, {d.cdcli});
    d.nomeDaEmpresa = texto(s, u"SELECT DEEMP FROM T_EMP WHERE CDEMP = ?"_s, {d.empresa});

    // The order decides which row is last, and the document's register is taken from that row
    // below.
    QSqlQuery p = s.exec(u"SELECT P.REGISTRO, P.CDEMP, P.CDUSU, P.CDTPG, T.DETPG, P.NRCX, P.VALOR, P.PARCELAS, P.DATA "
                         "FROM T_PGCAIXA P LEFT JOIN T_TPGTO T ON T.CDTPG = P.CDTPG "
                         "WHERE P.NRVEN = ? AND P.EMPVEN = ? AND P.TIPO = ? ORDER BY P.NRCX, P.NRVEN, P.REGISTRO"_s,
                         {d.numero, d.empresa, d.tipoDosPagamentos()});
    while (p.next()) {
        PagamentoDoCaixa x;
        x.registro = p.value(0).toLongLong();
        x.cdemp = p.value(1).toInt();
        x.cdusu = p.value(2).toString().trimmed();
        x.cdtpg = p.value(3).toInt();
        x.detpg = p.value(4).toString().trimmed();
        x.nrcx = p.value(5).toInt();
        x.valor = sql::money(p.value(6));
        x.parcelas = p.value(7).toInt();
        x.data = sql::dateTime(p.value(8));
        c.pagamentos << x;
    }
    // Besides refusing the document, this guarantees that last() has a row to return.
    if (c.pagamentos.isEmpty())
        throw Error(u"Pedido não encontrado ou cancelado!"_s);
    // Rows are sorted by register first, so this is the highest register number among the
    // payments, not necessarily the most recent payment.
    d.caixa = c.pagamentos.last().nrcx;
    d.empresaDoCaixa = c.pagamentos.last().cdemp;
    return c;
}

// Overwrites company, user and date with those of the opening and leaves type, amount and
// instalments as given. If several companies have an opening with this number, the lowest company
// code wins.
PagamentoDoCaixa CompletarPagamento(Session &s, PagamentoDoCaixa p)
{
    QSqlQuery q = s.exec(u"SELECT CODEMP, CODUSU, DATABE FROM T_CXABE WHERE CODABE = ? ORDER BY CODEMP"_s, {p.nrcx});
    if (!q.next())
        throw Error(u"O caixa %1 não foi encontrado."_s.arg(p.nrcx));
    p.cdemp = q.value(0).toInt();
    p.cdusu = q.value(1).toString().trimmed();
    p.data = sql::dateTime(q.value(2));
    return p;
}

// Negative when more was paid than the total: 100.00 with payments of 60.00 and 45.00 gives -5.00.
Currency FaltaReceber(const DocumentoDoCaixa &d, const QList<PagamentoDoCaixa> &pagamentos)
{
    Currency soma;
    for (const PagamentoDoCaixa &p : pagamentos)
        soma += p.valor;
    return d.total - soma;
}

void ConferirValores(const DocumentoDoCaixa &d, const QList<PagamentoDoCaixa> &lista)
{
    // A closed sale may be left short by ten cents at most.
    if (d.status == u"E"_s && FaltaReceber(d, lista) > Currency::fromRaw(1000))
        throw Error(u"Valores incompatíveis, impossível concluir operação!"_s);
}

// Works from the rows stored now, not from those loaded earlier, when it takes out the old
// payments. Example: a coupon sale with 100.00 stored at a register and a new list of 80.00 moves
// that SALFCX1 by -100.00 and then +80.00, a net -20.00.
void SubstituirPagamentos(Session &s, const DocumentoDoCaixa &d, const QList<PagamentoDoCaixa> &linhas,
                          const QString &usuario, const Clock &relogio)
{
    // Done before the transaction opens, so a refused list has written nothing.
    ConferirValores(d, linhas);
    // A row naming no register is paid at the document's register, and stored
    // there too, so that its payment and its balance stay in one register.
    QList<PagamentoDoCaixa> lista = linhas;
    for (PagamentoDoCaixa &p : lista)
        if (p.nrcx <= 0 && d.caixa > 0) {
            p.nrcx = d.caixa;
            p.cdemp = d.empresaDoCaixa;
            if (!p.data.isValid())
                p.data = sql::dateTime(s.scalar(u"SELECT DATABE FROM T_CXABE WHERE CODABE = ? AND CODEMP = ?"_s,
                                                {p.nrcx, p.cdemp}));
        }
    // Runs after the registers are filled in: a row still without one belongs to a document that
    // has no register to lend.
    for (const PagamentoDoCaixa &p : lista)
        if (p.nrcx <= 0 || p.cdtpg <= 0)
            throw Error(u"Informe o pagamento e o caixa de cada linha."_s);
    Transaction tx(s);
    // A sale's type is read as it stands now: a coupon issued since the sale
    // was loaded books its takings to the coupons' balance.
    const QString saldo = saldoDoCaixa(
        d.tipo == TipoDoDocumentoDoCaixa::Pedido
            ? texto(s, u"SELECT TPVEN_V FROM T_VENDAS WHERE NRVEN_V = ? AND CDEMP_V = ?"_s, {d.numero, d.empresa})
            : d.tpven);
    // The old payments leave the balances they were booked to, deleted rows
    // of the list included. One stored naming no register was booked to none
    // (every balance counts the payments of its own register) and leaves none.
    QSqlQuery antigos = s.exec(u"SELECT NRCX, CDEMP, VALOR FROM T_PGCAIXA WHERE NRVEN = ? AND EMPVEN = ? AND TIPO = ?"_s,
                               {d.numero, d.empresa, d.tipoDosPagamentos()});
    // The rows are copied out and the query finished before the balances are updated through the
    // same session.
    QList<std::tuple<int, int, Currency>> saidas;
    while (antigos.next())
        saidas.append({antigos.value(0).toInt(), antigos.value(1).toInt(), sql::money(antigos.value(2))});
    antigos.finish();
    for (const auto &[nrcx, cdemp, valor] : saidas)
        if (nrcx > 0)
            moverSaldo(s, saldo, nrcx, cdemp, -valor);
    // Must come after the amounts were read above, since these rows are their source.
    s.command(u"DELETE FROM T_PGCAIXA WHERE NRVEN = ? AND EMPVEN = ? AND TIPO = ?"_s,
              {d.numero, d.empresa, d.tipoDosPagamentos()});
    // Must come before the loop below: the new receivables carry the same document and origin, so
    // cancelling later could take them too.
    CancelarTitulosdoPedido(s, d.numero, d.empresa, d.origemDosTitulos(), ObservacaoDoCancelamento, usuario, relogio);

    for (const PagamentoDoCaixa &p : lista) {
        const TipoDePagamento tipo = lerTipo(s, p.cdtpg);
        // Each row is inserted anew, without its old `registro`, and under the user making the
        // change rather than the row's own `cdusu`.
        sql::insert(s, u"T_PGCAIXA"_s,
                    {{u"CDEMP"_s, p.cdemp},
                     {u"CDUSU"_s, usuario},
                     {u"NRVEN"_s, d.numero},
                     {u"CDTPG"_s, p.cdtpg},
                     {u"NRCX"_s, p.nrcx},
                     {u"VALOR"_s, QVariant::fromValue(p.valor)},
                     {u"EMPVEN"_s, d.empresa},
                     {u"PARCELAS"_s, p.parcelas},
                     {u"TAXA_PG"_s, QVariant::fromValue(tipo.taxa)},
                     {u"TIPO"_s, d.tipoDosPagamentos()},
                     {u"DATA"_s, p.data}});
        if (tipo.geraTitulos) {
            // An instalment count of 0 or less counts as one, which also avoids dividing by zero.
            const int n = qMax(1, p.parcelas);
            const Currency cem = Currency::fromInt(100);
            const Currency parcela = p.valor / n;
            bool cartao = false;
            // A blank or non-numeric code leaves `cartao` false, and a code of 0 is ruled out
            // next; the debtor is then the document's customer instead of the card's.
            const int clienteDoCartao = tipo.clienteDoCartao.toInt(&cartao);
            cartao = cartao && clienteDoCartao > 0;
            TT_REC t;
            t.SetCODEMP(p.cdemp);
            t.SetCDTPG(p.cdtpg);
            t.SetCODRED(tipo.codred.toInt());
            t.SetEMPVEN(d.empresa);
            t.SetCODCLI(cartao ? clienteDoCartao : d.cdcli);
            t.SetEMPCLI(cartao ? empresaDoCliente(s, clienteDoCartao, d.empresa) : d.empcli);
            t.SetVALTIT(parcela);
            t.SetVALTITORIG(parcela);
            t.SetORIGVAL(p.valor);
            t.SetSTATIT(u"A"_s);
            t.SetUSUSTA(usuario);
            t.SetOBSTIT(tipo.detpg);
            t.SetVENCLI(d.cdven);
            t.SetCODPOR(tipo.portador.toInt());
            t.SetNRVEN(int(d.numero));
            // The fee is charged per instalment: 300.00 in 3 at 2.5% gives instalments of 100.00,
            // each with 2.50 here.
            t.SetVLDESC(parcela * tipo.taxa / cem);
            t.SetDTBASE(d.emissao);
            t.SetDTREG(p.data);
            t.SetGERADOPOR(d.origemDosTitulos());
            InserirContasAReceber(s, t, n, tipo.intervalo);
        }
        // Outside the block above on purpose: a payment that raised receivables enters the
        // register balance as well.
        moverSaldo(s, saldo, p.nrcx, p.cdemp, p.valor);
    }
    if (d.tipo == TipoDoDocumentoDoCaixa::Pedido)
        // Stamped with the server's moment, as every terminal stamps it.
        s.command(u"UPDATE T_VENDAS SET DTSTAT_V = ? WHERE NRVEN_V = ? AND CDEMP_V = ?"_s,
                  {AgoraNoServidorLigado(s), d.numero, d.empresa});
    tx.commit();
}

} // namespace vx::finance
