/*
 * Settles payable titles singly or in a batch, writing the payment to T_PAGB, the title's new
 * state to T_PAG and the cash-book debits in one transaction. The single path validates, takes out
 * the charges that earlier payments covered, inserts the payment, updates the title and splits the
 * amount among accounts. The batch path pays each marked title's open balance as one unsplit
 * debit. Both update a title only while its status and paid amount are as read, and throw before
 * the commit otherwise. The remaining functions list open titles, match carriers and format the
 * supplier's receipt lines.
 */
#include "finance/payables/BaixaAPagar.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "finance/receivables/BaixaEmLote.h"
#include "finance/receivables/HoraDoServidor.h"
#include "finance/receivables/ValorDevido.h"

#include <QSqlQuery>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace sql = procedures::sql;

namespace {

Currency centavos(Currency v)
{
    return v.roundedHalfAwayFromZero(2);
}

QString empresaEmTresDigitos(int cdemp)
{
    // Three is a minimum width: 7 gives "007", while 1234 stays whole.
    return u"%1"_s.arg(cdemp, 3, 10, QLatin1Char('0'));
}

void exigirTipoEPortador(int cdtpg, const QString &codpor)
{
    if (cdtpg <= 0)
        throw Error(u"Escolha o tipo de pagamento (cadastre um tipo que lance no caixa se a lista estiver vazia)."_s);
    if (codpor.trimmed().isEmpty())
        throw Error(u"Escolha o portador (cadastre um portador ativo se a lista estiver vazia)."_s);
}

void exigirDataValida(const QDate &data)
{
    if (!data.isValid())
        throw Error(u"Data inválida"_s);
}

void exigirDataAteHoje(const QDate &data, const QDate &hoje)
{
    // Validity has to be tested first, because an invalid QDate sorts below every valid one and
    // would pass the comparison with today.
    exigirDataValida(data);
    if (data > hoje)
        throw Error(u"A data de baixa não pode ser maior que a data de hoje!"_s);
}

// A part payment pays the charges first, and the amount due of the rest
// counts them again with the balance: the charges the earlier payments of
// the title covered are principal in this one, so the interest and fine
// accounts of the cash book take each charge once. Each earlier payment, in
// the order they were made, covered what was still owed of the charges at
// its own date: interest and fine only when it was late (the stored total
// interest capping what the days give), fees and other expenses always.
// A charge without its account stayed in the principal of every payment,
// so it covered nothing of the amount paid.
PedidoDeBaixaAPagar SemEncargosJaPagos(Session &s, const PedidoDeBaixaAPagar &p, const ContasDaBaixaAPagar &contas)
{
    // Only the four charge amounts of the copy are reduced; the total due and the amount paid stay
    // as requested.
    PedidoDeBaixaAPagar out = p;
    QSqlQuery t = s.exec(u"SELECT TOTJUROS, MULVEN, VLOFICIO, OUTDESP, JURDIA, VENTIT FROM T_PAG "
                         "WHERE AUTOCOD = ? AND CDEMP = ?"_s,
                         {p.titulo.autocod, p.titulo.cdemp});
    // With no such title there is nothing to work out; the guarded update in GravarBaixaAPagar is
    // what refuses the payment.
    if (!t.next())
        return out;
    // Negative stored charges count as zero, so they cannot take away from what a payment covered.
    const Currency totjuros = std::max(sql::money(t.value(0)), Currency());
    const Currency mulven = std::max(sql::money(t.value(1)), Currency());
    const Currency vloficio = std::max(sql::money(t.value(2)), Currency());
    const Currency outdesp = std::max(sql::money(t.value(3)), Currency());
    const Currency jurdia = sql::money(t.value(4));
    const QDate ventit = sql::dateTime(t.value(5)).date();

    // Running sums of what was covered, in the order interest, fine, fees, other expenses. naData
    // and partes below use the same order, and the three must change together.
    Currency cobertos[4];
    QSqlQuery q = s.exec(u"SELECT DTBAI, VALOR FROM T_PAGB WHERE CODPAG = ? AND EMPPAG = ? ORDER BY DTBAI, AUTOCOD"_s,
                         {p.titulo.autocod, p.titulo.cdemp});
    while (q.next()) {
        const qint64 dias = DiasDeAtraso(ventit, sql::dateTime(q.value(0)).date());
        const bool custas = contas.custas > 0;
        // These are the full charges owed at that payment's date, not the increase since the one
        // before; what was already covered is subtracted in the loop.
        const Currency naData[4] = {
            dias > 0 && contas.juros > 0 ? std::min(JurosAPagar(jurdia, dias), totjuros) : Currency(),
            dias > 0 && contas.multa > 0 ? mulven : Currency(), custas ? vloficio : Currency(),
            custas ? outdesp : Currency()};
        Currency resto = sql::money(q.value(1));
        // With interest 10.00 and fine 2.00, an earlier late payment of 11.00 covers 10.00 of
        // interest and 1.00 of the fine. If the interest has not grown since, the payment being
        // made now keeps 0.00 of interest and 1.00 of fine as charges.
        for (int i = 0; i < 4 && resto > Currency(); ++i) {
            const Currency coberto = std::min(resto, naData[i] - cobertos[i]);
            // Nothing new is owed on this charge at this date; skipping it keeps the covered sum
            // from shrinking and leaves the money for the next charge.
            if (coberto <= Currency())
                continue;
            cobertos[i] += coberto;
            resto -= coberto;
        }
    }
    Currency *partes[] = {&out.encargos.juros, &out.encargos.multa, &out.encargos.oficio, &out.encargos.outras};
    // The charges in the request may be lower than what was already covered, so each result stops
    // at zero.
    for (int i = 0; i < 4; ++i)
        *partes[i] = std::max(*partes[i] - cobertos[i], Currency());
    return out;
}

} // namespace

ContasDaBaixaAPagar LerContasDaBaixaAPagar(Session &s)
{
    QSqlQuery q = s.exec(u"SELECT CTAJUROSPAG, CTAMULTASPAG, CTACUSTASPAG FROM T_CONFIG"_s);
    ContasDaBaixaAPagar c;
    // Without a configuration row the accounts stay 0, and every charge is then booked inside the
    // principal.
    if (q.next()) {
        c.juros = q.value(0).toInt();
        c.multa = q.value(1).toInt();
        c.custas = q.value(2).toInt();
    }
    return c;
}

bool QuitaOTitulo(Currency pago, Currency total)
{
    // Both sides are rounded, so 99.996 paid against 100.00 due settles the title.
    return centavos(pago) == centavos(total);
}

QList<LancamentoNoCaixa> LancamentosDaBaixaAPagar(const PedidoDeBaixaAPagar &p, const ContasDaBaixaAPagar &contas,
                                                  const AutorDaBaixa &autor)
{
    QList<LancamentoNoCaixa> lancamentos;
    if (!p.lancarNoCaixa)
        return lancamentos;
    const TituloAPagar &t = p.titulo;
    LancamentoNoCaixa base;
    base.cdemp = autor.cdemp;
    base.codusu = autor.usuario;
    base.datalan = p.dataDaBaixa;
    // The cut to 10 can drop the instalment: title "123456789" with instalment "1" gives
    // "P123456789".
    base.numdoc = (u"P"_s + t.cdtit.trimmed() + u"/"_s + t.seqtit.trimmed()).left(10);
    base.cdtpg = p.cdtpg;
    // The supplier's name stands in when the user typed no remark.
    base.histo = p.obs.trimmed().isEmpty() ? t.defor : p.obs.trimmed();
    base.status = u"D"_s;
    base.codpor = p.codpor.trimmed().toInt();
    base.tpimp = u"P"_s;
    base.administrador = autor.administrador;

    // Holds what is still unassigned of the payment; each part takes its share from it, and the
    // remainder becomes the principal entry.
    Currency principal = centavos(p.pago);
    QList<LancamentoNoCaixa> partes;
    // Paying 100.00 with interest 8.00, fine 2.00 and costs 5.00, all with accounts, leaves 85.00
    // of principal. Paying only 9.00 books 8.00 of interest and 1.00 of fine, and the costs find
    // nothing left.
    auto parte = [&](int conta, Currency valor) {
        if (conta <= 0 || valor <= Currency() || principal <= Currency())
            return;
        valor = std::min(valor, principal);
        LancamentoNoCaixa l = base;
        l.codred = conta;
        l.valor = valor;
        partes << l;
        principal -= valor;
    };
    // Interest and fine are in the amount due only when the title is late;
    // paid on time, a fine stored on the title is no part of the payment.
    if (p.encargos.dias > 0) {
        parte(contas.juros, p.encargos.juros);
        parte(contas.multa, p.encargos.multa);
    }
    // Fees and other expenses share one account, so they go as a single entry, and they apply
    // whether or not the title is late.
    parte(contas.custas, p.encargos.oficio + p.encargos.outras);
    // A payment used up by the charges has no principal entry, and a payment of zero gives an
    // empty list.
    if (principal > Currency()) {
        LancamentoNoCaixa l = base;
        l.codred = p.codred;
        l.valor = principal;
        lancamentos << l;
    }
    // The principal goes first although it is known last; GravarBaixaAPagar books the entries and
    // returns their keys in this order.
    return lancamentos << partes;
}

void ValidarBaixaAPagar(const PedidoDeBaixaAPagar &p, const QDate &hoje)
{
    exigirDataAteHoje(p.dataDaBaixa, hoje);
    // Nothing paid settles only a title whose discount took all it owed;
    // against an amount still due it records nothing.
    if (centavos(p.pago) < Currency() || (centavos(p.pago).isZero() && centavos(p.encargos.total) > Currency()))
        throw Error(u"Valor %1 inválido!"_s.arg(p.pago.toString(2, true)));
    // Compared at cents, so a fraction such as 100.004 against 100.00 is not refused as excess.
    if (centavos(p.pago) > centavos(p.encargos.total))
        throw Error(u"Valor informado maior o normal corrigido!"_s);
    exigirTipoEPortador(p.cdtpg, p.codpor);
}

void ValidarTituloDaBaixaAPagar(Session &s, const PedidoDeBaixaAPagar &p, const AutorDaBaixa &autor)
{
    if (p.titulo.autocod <= 0)
        throw Error(u"Título não encontrado!"_s);
    if (p.codred <= 0)
        throw Error(u"Informar a conta!"_s);
    // A code of no analytic account would book the payment and its cash-book
    // entries where no account report finds them.
    if (!s.scalar(u"SELECT 1 FROM T_PLACON WHERE CODRED = ? AND TIPO = 'A'"_s, {p.codred}).isValid())
        throw Error(u"Código da Conta Despesa Inválido!!!"_s);
    // The setting is consulted only when the title belongs to another company than the one
    // settling it.
    if (p.titulo.cdemp != autor.cdemp && SoEmpresaDoTitulo(s))
        throw Error(u"Este Título só poderá ser baixado se logado na empresa "_s + empresaEmTresDigitos(p.titulo.cdemp));
}

BaixaAPagarFeita GravarBaixaAPagar(Session &s, const PedidoDeBaixaAPagar &pedido, const AutorDaBaixa &autor,
                                   const QDateTime &agora)
{
    // Money moves in cents: an amount typed finer is paid at the cent, so
    // the payment, the title's amount paid so far and the cash book agree.
    PedidoDeBaixaAPagar p = pedido;
    p.pago = centavos(p.pago);
    // Both validations run before the transaction opens, so a refusal here comes before anything
    // has been written.
    ValidarBaixaAPagar(p, agora.date());
    ValidarTituloDaBaixaAPagar(s, p, autor);
    const TituloAPagar &t = p.titulo;
    const ContasDaBaixaAPagar contas = LerContasDaBaixaAPagar(s);
    BaixaAPagarFeita feita;
    // A part payment keeps the title at "A", the status the update below requires, so a later
    // payment can still be made on it.
    feita.statit = QuitaOTitulo(p.pago, p.encargos.total) ? u"Q"_s : u"A"_s;
    Transaction tx(s);
    // Must run before the insert: it reads the rows of T_PAGB, and the new payment would otherwise
    // count as an earlier one and cover its own charges. The result serves the cash book only; the
    // title is updated with the charges of p.
    const PedidoDeBaixaAPagar noCaixa = SemEncargosJaPagos(s, p, contas);
    // CDEMP is the company making the payment and EMPPAG the title's own. The two can differ, and
    // the earlier payments are looked up by EMPPAG.
    feita.pagamento = sql::insert(s, u"T_PAGB"_s,
                                  {{u"CDEMP"_s, autor.cdemp},
                                   {u"EMPPAG"_s, t.cdemp},
                                   {u"CODPAG"_s, t.autocod},
                                   {u"CDTPG"_s, p.cdtpg},
                                   {u"CODPOR"_s, sql::fit(u"T_PAGB"_s, u"CODPOR"_s, p.codpor.trimmed())},
                                   {u"VALOR"_s, sql::bind(p.pago.toVariant())},
                                   {u"CODRED"_s, p.codred},
                                   {u"OBS"_s, sql::fit(u"T_PAGB"_s, u"OBS"_s, p.obs.left(40))},
                                   {u"CODUSU"_s, sql::fit(u"T_PAGB"_s, u"CODUSU"_s, autor.usuario)},
                                   {u"DTBAI"_s, sql::bind(QVariant(p.dataDaBaixa.startOfDay()))},
                                   // When it was written, by the database's clock.
                                   {u"DTREGISTRO"_s, AgoraNoServidorLigado(s)}},
                                  u"AUTOCOD"_s)
                          .toLongLong();
    // The title must still be as it was read: a payment made at another
    // terminal since then would be paid twice.
    const int n = s.command(u"UPDATE T_PAG SET PCTIT = COALESCE(PCTIT, 0) + ?, STATIT = ?, DTPAG = ?, VLDESC = ?, "
                            "JURDIA = ?, TOTJUROS = ?, VLOFICIO = ?, OUTDESP = ?, MULVEN = ?, USUSTA = ? "
                            "WHERE AUTOCOD = ? AND CDEMP = ? AND STATIT = 'A' AND "
                            "ABS(COALESCE(PCTIT, 0) - CAST(? AS NUMERIC)) < 0.00005"_s,
                            {sql::bind(p.pago.toVariant()), feita.statit,
                             sql::bind(QVariant(p.dataDaBaixa.startOfDay())), sql::bind(p.encargos.desconto.toVariant()),
                             sql::bind(t.jurdia.toVariant()), sql::bind(p.encargos.juros.toVariant()),
                             sql::bind(p.encargos.oficio.toVariant()), sql::bind(p.encargos.outras.toVariant()),
                             sql::bind(p.encargos.multa.toVariant()),
                             sql::fit(u"T_PAG"_s, u"USUSTA"_s, autor.usuario), t.autocod, t.cdemp,
                             sql::bind(t.pctit.toVariant())});
    // No row matches when the title is no longer "A" or its paid amount moved from the value read;
    // the tolerance of 0.00005 accepts amounts equal to four decimals. Throwing before the commit
    // also discards the payment row inserted above.
    if (n != 1)
        throw Error(u"O título %1/%2 foi pago ou alterado em outro terminal depois de carregado; nada foi gravado. "
                    "Carregue o título novamente."_s.arg(t.cdtit, t.seqtit));
    // Takes the reduced charges in noCaixa, not those in p, so an interest amount booked with an
    // earlier payment does not go to the interest account again.
    for (const LancamentoNoCaixa &l : LancamentosDaBaixaAPagar(noCaixa, contas, autor))
        feita.lancamentos << GravarNoLivroCaixa(s, l);
    tx.commit();
    return feita;
}

FornecedorDoRecibo DadosDoFornecedorNoRecibo(const TituloAPagar &t)
{
    FornecedorDoRecibo r;
    r.cidade = t.cidade;
    if (!t.estado.isEmpty())
        r.cidade += u"/"_s + t.estado;
    r.endereco = u"END.: "_s + t.endereco + u" - "_s + t.bairro;
    r.cep = u"CEP.: "_s + t.cep;
    // Eleven bare digits make a CPF and fourteen a CNPJ. The same test picks the label of the
    // second number, RG or INSC.EST.
    const bool pessoaFisica = t.cnpjcpf.size() < 14;
    if (!t.cnpjcpf.isEmpty())
        r.documento = (pessoaFisica ? u"CPF: "_s : u"CNPJ: "_s) + t.cnpjcpf;
    if (!t.inscrg.isEmpty())
        r.documento += (pessoaFisica ? u"     RG: "_s : u"     INSC.EST.: "_s) + t.inscrg;
    return r;
}

QList<TituloDoLote> TitulosDoLoteAPagar(Session &s, const FiltroDoLoteAPagar &f)
{
    // Each filter that is set adds its condition and its values together; the placeholders are
    // positional, so both must be appended in the same order.
    QString onde = u"WHERE P.STATIT = 'A' "_s;
    QVariantList valores;
    if (f.cdemp) {
        onde += u"AND P.CDEMP = ? "_s;
        valores << *f.cdemp;
    }
    if (f.cdfor) {
        // A supplier code is unique only within its registering company, as the join below shows,
        // so the two are filtered as a pair.
        onde += u"AND P.CDFOR = ? AND P.EMPFOR = ? "_s;
        valores << *f.cdfor << f.empcad;
    }
    if (f.ini) {
        onde += u"AND P.VENTIT >= ? "_s;
        valores << sql::bind(QVariant(f.ini->startOfDay()));
    }
    if (f.fin) {
        // The whole last day, whatever time the due date carries.
        onde += u"AND P.VENTIT < ? "_s;
        // A last day of 31/03 becomes "before 01/04 00:00", which keeps a title due on 31/03 at
        // 15:00.
        valores << sql::bind(QVariant(f.fin->addDays(1).startOfDay()));
    }
    QSqlQuery q = s.exec(u"SELECT P.CDEMP, P.AUTOCOD, F.DEFOR, P.CDTIT, P.SEQTIT, P.VENTIT, P.VALTIT, P.PCTIT, "
                         "P.CODRED, P.EMPFOR, P.CDPOR FROM T_PAG P JOIN T_FOR F ON F.CDFOR = P.CDFOR AND F.CDEMP = P.EMPFOR "_s +
                             onde + u"ORDER BY P.VENTIT, F.DEFOR, P.VALTIT, P.AUTOCOD"_s,
                         valores);
    // Columns are read by position, so a change to the SELECT list has to be carried into the
    // indexes below.
    QList<TituloDoLote> lista;
    while (q.next()) {
        TituloDoLote t;
        t.cdemp = q.value(0).toInt();
        t.autocod = q.value(1).toInt();
        t.defor = q.value(2).toString().trimmed();
        t.cdtit = q.value(3).toString().trimmed();
        t.seqtit = q.value(4).toString().trimmed();
        t.ventit = sql::dateTime(q.value(5)).date();
        t.valtit = sql::money(q.value(6));
        t.pctit = sql::money(q.value(7));
        t.codred = q.value(8).toInt();
        t.empfor = q.value(9).toInt();
        t.cdpor = q.value(10).toString().trimmed();
        lista << t;
    }
    return lista;
}

int PortadorDigitado(const QString &cdpor, const QList<ItemDaLista> &bancos)
{
    const QString digitado = cdpor.trimmed();
    if (digitado.isEmpty())
        return -1;
    bool numero = false;
    // The text before the first dash is tried as a code: "999 - CARTEIRA" and "999" both give 999,
    // while "CARTEIRA" is no number and goes on to the name search.
    const int codigo = digitado.section(u'-', 0, 0).trimmed().toInt(&numero);
    // A valid code decides alone. When the list lacks it the answer is -1, even if the name after
    // the dash would match. Codes are compared as numbers, so "007" finds 7.
    if (numero && codigo > 0) {
        for (qsizetype i = 0; i < bancos.size(); ++i)
            if (bancos[i].codigo.toString().trimmed().toInt() == codigo)
                return int(i);
        return -1;
    }
    // Everything after the first dash is the name, so "CX - NORTE - SUL" is searched as "NORTE -
    // SUL", ignoring case.
    const QString nome = digitado.contains(u'-') ? digitado.section(u'-', 1).trimmed() : digitado;
    for (qsizetype i = 0; i < bancos.size(); ++i)
        if (bancos[i].texto.trimmed().compare(nome, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int PortadorDosMarcados(const QList<TituloDoLote> &marcados, const QList<ItemDaLista> &bancos)
{
    // Stays -1 until the first title sets it, so an empty selection also answers -1.
    int comum = -1;
    for (const TituloDoLote &t : marcados) {
        const int i = PortadorDigitado(t.cdpor, bancos);
        // One title without a known carrier is enough to give up, even when all the others agree.
        if (i < 0 || (comum >= 0 && i != comum))
            return -1;
        comum = i;
    }
    return comum;
}

void ValidarLoteDaEmpresa(Session &s, const QList<TituloDoLote> &lista, int empresaLogada)
{
    // One entry goes in per listed title, repeated companies included.
    QList<int> empresas;
    for (const TituloDoLote &t : lista)
        empresas << t.cdemp;
    ValidarEmpresasDoLote(s, empresas, empresaLogada);
}

QString DocumentoDoLote(const QString &cdtit, const QString &seqtit)
{
    // Differs from the single settlement's number, which has no dash after the P and is cut at 10:
    // title "12345" with instalment "1" gives "P-12345/1" here.
    return (u"P-"_s + cdtit.trimmed() + u"/"_s + seqtit.trimmed()).left(15);
}

void ValidarBaixaEmLoteAPagar(const BaixaEmLoteAPagar &p)
{
    // A batch may be dated ahead (payments scheduled with the bank); only
    // the single settlement holds the day to today.
    exigirDataValida(p.dataDaBaixa);
    exigirTipoEPortador(p.cdtpg, p.codpor);
}

QList<qint64> GravarBaixaEmLoteAPagar(Session &s, const BaixaEmLoteAPagar &p, const AutorDaBaixa &autor)
{
    ValidarBaixaEmLoteAPagar(p);
    QList<qint64> chaves;
    Transaction tx(s);
    // When they were written, by the database's clock.
    const QVariant registro = AgoraNoServidorLigado(s);
    // The time was read once before the loop, so all payments of a batch carry the same stamp.
    for (const TituloDoLote &t : p.marcados) {
        // Worked out from the amounts as listed: 100.00 with 30.00 already paid leaves 70.00. The
        // check on PCTIT in the update confirms that the 30.00 still holds.
        const Currency aberto = t.aberto();
        chaves << sql::insert(s, u"T_PAGB"_s,
                              {{u"CODPAG"_s, t.autocod},
                               {u"DTBAI"_s, sql::bind(QVariant(p.dataDaBaixa.startOfDay()))},
                               {u"CODRED"_s, t.codred},
                               {u"VALOR"_s, sql::bind(aberto.toVariant())},
                               {u"CODUSU"_s, sql::fit(u"T_PAGB"_s, u"CODUSU"_s, autor.usuario)},
                               {u"CDTPG"_s, p.cdtpg},
                               {u"CODPOR"_s, sql::fit(u"T_PAGB"_s, u"CODPOR"_s, p.codpor.trimmed())},
                               {u"OBS"_s, sql::fit(u"T_PAGB"_s, u"OBS"_s, p.obs.left(40))},
                               {u"DTREGISTRO"_s, registro},
                               {u"CDEMP"_s, autor.cdemp},
                               {u"EMPPAG"_s, t.cdemp}},
                              u"AUTOCOD"_s)
                      .toLongLong();
        // Closes the title by raising PCTIT to its face value; unlike the single settlement, it
        // leaves the charge columns as they are.
        const int n = s.command(u"UPDATE T_PAG SET PCTIT = VALTIT, STATIT = 'Q', DTPAG = ?, USUSTA = ? "
                                "WHERE AUTOCOD = ? AND CDEMP = ? AND STATIT = 'A' AND "
                                "ABS(COALESCE(PCTIT, 0) - CAST(? AS NUMERIC)) < 0.00005"_s,
                                {sql::bind(QVariant(p.dataDaBaixa.startOfDay())),
                                 sql::fit(u"T_PAG"_s, u"USUSTA"_s, autor.usuario), t.autocod, t.cdemp,
                                 sql::bind(t.pctit.toVariant())});
        // A failure on one title also undoes those already handled in this loop. The same title
        // marked twice ends here too, since its first pass has set it to 'Q'.
        if (n != 1)
            throw Error(u"O título %1/%2 de %3 foi pago ou alterado em outro terminal depois de listado; nada foi "
                        "gravado. Liste os títulos novamente."_s.arg(t.cdtit, t.seqtit, t.defor));
        // A title with nothing left open still gets its payment row and is closed, but makes no
        // cash-book entry.
        if (p.lancarNoCaixa && aberto > Currency()) {
            LancamentoNoCaixa l;
            l.cdemp = autor.cdemp;
            l.codusu = autor.usuario;
            l.datalan = p.dataDaBaixa;
            // The whole balance goes to the account of the title itself; the batch has no split
            // into interest, fine and costs.
            l.codred = t.codred;
            l.cdtpg = p.cdtpg;
            l.status = u"D"_s;
            l.codpor = p.codpor.trimmed().toInt();
            l.tpimp = u"P"_s;
            l.numdoc = DocumentoDoLote(t.cdtit, t.seqtit);
            // The text is the supplier's name even when the batch has a remark, which is kept only
            // on the payment row.
            l.histo = t.defor;
            l.valor = aberto;
            l.administrador = autor.administrador;
            GravarNoLivroCaixa(s, l);
        }
    }
    tx.commit();
    return chaves;
}

} // namespace vx::finance
