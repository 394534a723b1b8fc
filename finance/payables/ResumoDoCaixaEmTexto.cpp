/*
 * Turns one register opening into a list of receipt lines with printer tags, reading the database
 * and writing nothing to it. The opening's balances and the payments grouped by type are read
 * first and make up the upper part of the receipt. The withdrawals and supplies are queried while
 * the text is being built, each block adding its lines and handing back its sum. The final cash
 * figure needs both sums, so it can only be written after the two blocks. Column widths are
 * counted in characters, so each piece of text is padded, and free text is cut as well.
 */
#include "finance/payables/ResumoDoCaixaEmTexto.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Currency.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace {

namespace sql = procedures::sql;

// Blanks before the text up to n characters (right-aligned).
QString L(const QString &t, int n)
{
    // Pads but does not cut: a text longer than n comes back whole and pushes the rest of the line
    // to the right, which is why callers shorten names with left() first.
    return t.rightJustified(n, u' ');
}
// Blanks after it (left-aligned).
QString R(const QString &t, int n)
{
    return t.leftJustified(n, u' ');
}
QString negrito(const QString &t)
{
    return u"<n>"_s + t + u"</N>"_s;
}

const QString LinhaSimples = u"</fn><n></linha_simples></N>"_s;
const QString LinhaDupla = u"</fn><n></linha_dupla></N>"_s;

struct Lancamento
{
    QString histo;
    Currency valor;
};

// Columns are read by position, so the query must select the text first and the amount second.
QList<Lancamento> lancamentos(Session &s, const QString &sql, const QVariantList &valores)
{
    QList<Lancamento> out;
    QSqlQuery q = s.exec(sql, valores);
    while (q.next())
        out << Lancamento{q.value(0).toString().trimmed(), sql::money(q.value(1))};
    return out;
}

// The withdrawals or supplies block, when there is any entry.
void bloco(QStringList &t, const QString &titulo, const QList<Lancamento> &itens, int largura, const QString &rotulo,
           Currency &soma)
{
    // Cleared before the empty check, so a block without entries still gives the caller a zero sum
    // for the final cash line.
    soma = Currency();
    if (itens.isEmpty())
        return;
    t << LinhaDupla << u"</fn></ce>"_s + negrito(titulo) << LinhaDupla;
    for (const Lancamento &l : itens) {
        // Cut and then padded to the same width, so the amounts line up whatever the length of the
        // text: 23 + 21 gives a line of 44 characters.
        t << negrito(R(l.histo.left(largura), largura) + L(DinheiroExibido(l.valor), 21));
        soma += l.valor;
    }
    t << LinhaSimples << negrito(L(rotulo, 28) + L(DinheiroExibido(soma), 16)) << u" "_s << u" "_s;
}

} // namespace

QStringList ResumoDoCaixaEmTexto(Session &s, int codabe, int codemp, const QDateTime &agora)
{
    // The company is left-joined: an opening whose company has no row is still found and prints
    // with empty names.
    QSqlQuery a = s.exec(u"SELECT A.DATABE, A.SALABE, A.SALSAI, A.SALCRECLI, E.APELIDO, E.FANTEMP FROM T_CXABE A "
                         "LEFT JOIN T_EMP E ON E.CDEMP = A.CODEMP WHERE A.CODABE = ? AND A.CODEMP = ?"_s,
                         {codabe, codemp});
    if (!a.next())
        throw Error(u"O caixa %1 da empresa %2 não foi encontrado."_s.arg(codabe).arg(codemp));
    const QDateTime databe = sql::dateTime(a.value(0));
    const Currency abertura = sql::money(a.value(1));
    const Currency saidas = sql::money(a.value(2));
    const Currency creditos = sql::money(a.value(3));
    const QString apelido = a.value(4).toString().trimmed();
    const QString fantasia = a.value(5).toString().trimmed();
    a.finish();
    // Without a configured cash type this becomes 0, and no payment type with another code is then
    // counted as cash.
    const int dinheiroDoCaixa = s.scalar(u"SELECT MAX(CODDIN) FROM T_CONFIG"_s).toInt();

    // COALESCE matters here: with a null HISTO the negated comparison would be null, and the entry
    // would drop out of the sum.
    const Currency avulsas = sql::money(s.scalar(
        u"SELECT SUM(VALOR) FROM T_CXDOC WHERE CODCX = ? AND CDEMP = ? AND STATUS = 'C' AND NOT %1"_s.arg(
            s.dialect().ciLike(u"COALESCE(HISTO, '')"_s, u"'vendas em%'"_s)),
        {codabe, codemp}));

    QStringList tipos;
    Currency vendas, emDinheiro;
    // The inner join with the sales leaves out payments that belong to no sale. A null status or a
    // salesperson without the flag still counts, thanks to the COALESCE tests.
    QSqlQuery q = s.exec(u"SELECT P.CDTPG, MAX(T.DETPG), SUM(P.VALOR) FROM T_PGCAIXA P "
                         "JOIN T_VENDAS V ON V.NRVEN_V = P.NRVEN AND V.CDEMP_V = P.EMPVEN "
                         "LEFT JOIN T_VENDE VE ON VE.CDVEN = V.CDVEN_V "
                         "LEFT JOIN T_TPGTO T ON T.CDTPG = P.CDTPG "
                         "WHERE P.NRCX = ? AND P.CDEMP = ? AND COALESCE(V.STATUS_V, '') <> 'C' "
                         "AND COALESCE(VE.NAOSOMAFAT, '') <> 'S' GROUP BY P.CDTPG ORDER BY MAX(T.DETPG), P.CDTPG"_s,
                         {codabe, codemp});
    while (q.next()) {
        const int cdtpg = q.value(0).toInt();
        const Currency total = sql::money(q.value(2));
        // A type whose payments cancel out to zero gets no line of its own.
        if (!total.isZero())
            tipos << negrito(R(q.value(1).toString().trimmed().left(23), 23) + L(DinheiroExibido(total), 21));
        if (cdtpg == dinheiroDoCaixa)
            emDinheiro += total;
        vendas += total;
    }
    q.finish();

    QStringList t;
    t << u"</zera>"_s << QString() << QString();
    t << u"</fn></ce>"_s + negrito(apelido.left(35)) << QString();
    t << negrito(u"RESUMO DIARIO DE VENDAS"_s) << negrito(u"POR TIPOS DE PAGAMENTO"_s) << LinhaSimples;
    t << negrito(R(u"Empresa: "_s + fantasia.left(30), 47));
    // The number is filled with zeros to seven digits, 123 becoming 0000123, and the two halves of
    // 22 make up a 44-character line.
    t << negrito(R(u"Caixa Nro: "_s + u"%1"_s.arg(codabe, 7, 10, QLatin1Char('0')), 22)
                 + L(u" Do dia "_s + databe.toString(u"dd/MM/yyyy"_s), 22));
    t << LinhaDupla << negrito(R(u"TIPO DE PAGAMENTO"_s, 28) + L(u"TOTAL"_s, 16)) << LinhaDupla;
    t << tipos << LinhaSimples;
    t << negrito(L(u"Total de Vendas: "_s, 28) + L(DinheiroExibido(vendas), 16)) << u" "_s;
    const auto parcela = [](const QString &rotulo, const QString &sinal, Currency v) {
        return negrito(L(rotulo, 27) + L(sinal, 3) + L(DinheiroExibido(v), 13));
    };
    t << parcela(u"Saldo de Abertura: "_s, u"+"_s, abertura) << parcela(u"Creditos Gerados: "_s, u"+"_s, creditos)
      << parcela(u"Entradas Avulsas: "_s, u"+"_s, avulsas) << parcela(u"Total de Saidas: "_s, u"-"_s, saidas);
    // The credits printed above do not enter this total. Sales of 1000, an opening of 100, exits
    // of 50 and loose entries of 30 give 1080.
    t << LinhaSimples
      << negrito(L(u"Total Geral: "_s, 28) + L(u"R$ "_s + DinheiroExibido(vendas + abertura - saidas + avulsas), 16))
      << u" "_s << u" "_s << u" "_s;

    // Filled by the two blocks below through their last argument.
    Currency retiradas, suprimentos;
    bloco(t, u"RETIRADAS DE CAIXA"_s,
          lancamentos(s, u"SELECT HISTO, VALOR FROM T_CXDOC WHERE CODCX = ? AND CDEMP = ? AND STATUS = 'D' ORDER BY NRLAN"_s,
                      {codabe, codemp}),
          23, u"Total de Retiradas: "_s, retiradas);
    bloco(t, u"SUPRIMENTOS DE CAIXA"_s,
          lancamentos(s, u"SELECT HISTO, VALOR FROM T_CXDOC WHERE CODCX = ? AND CDEMP = ? AND STATUS = 'C' "
                         "AND DATAREG IS NOT NULL ORDER BY NRLAN"_s,
                      {codabe, codemp}),
          24, u"Total de Entradas Avulsas: "_s, suprimentos);

    // Counts only the sales paid in the cash type, not all the takings: an opening of 100, cash
    // sales of 400, supplies of 50 and withdrawals of 120 leave 430.
    t << LinhaDupla
      << negrito(L(u"Saldo Final em Dinheiro : "_s, 28) + L(DinheiroExibido(abertura + emDinheiro + suprimentos - retiradas), 16))
      << LinhaDupla << u" "_s;
    // The issue line opens its emphasis without closing it; the product's
    // line below closes it.
    t << u"<n>"_s + R(u"Emitido em:"_s, 15) + L(agora.toString(u"dd/MM/yyyy HH:mm:ss"_s), 29) << u" "_s;
    t << negrito(L(u"Vendrix"_s, 45)) << u" "_s << u" "_s << u"</corte_parcial>"_s;
    return t;
}

} // namespace vx::finance
