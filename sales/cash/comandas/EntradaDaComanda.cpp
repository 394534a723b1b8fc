/*
 * Holds the lines typed for a tab and the rules for filling them: product search, accepted price
 * and available quantity. PesquisarProduto chooses its query from the form of the text and returns
 * prices and balance, the kind of values that PrecoAceito and QuantidadeDisponivel work on. Those
 * two only calculate and leave it to the caller to put the result in the line. The line number
 * ties complements and removals to their line.
 */
#include "sales/cash/comandas/EntradaDaComanda.h"

#include "sales/cash/comandas/TDMComanda.h"
#include "core/db/ValoresSql.h"

#include "core/db/Session.h"
#include "core/util/Error.h"

#include <QSqlQuery>

#include <algorithm>

namespace vx::sales {

// The order of the checks matters: an empty line returns 0 even without an attendant, and a line
// with description and quantity but no attendant raises the error. Neither Remover nor Limpar sets
// m_proximo back, so a removed line's number is not given out again.
int EntradaDaComanda::Completar(LinhaDaEntrada linha)
{
    if (linha.deitem.trimmed().isEmpty() || linha.qtde <= Currency())
        return 0;
    if (linha.cdven <= 0)
        throw Error(QStringLiteral("Não esqueça de definir o atendente"));
    linha.Item = m_proximo++;
    linha.MatPrima = QStringLiteral("N");
    m_linhas << linha;
    return linha.Item;
}

void EntradaDaComanda::AdicionarComplementos(int item, const QList<ComplementoDaEntrada> &complementos)
{
    for (LinhaDaEntrada &l : m_linhas)
        if (l.Item == item)
            l.complementos << complementos;
}

void EntradaDaComanda::Remover(int item)
{
    m_linhas.removeIf([item](const LinhaDaEntrada &l) { return l.Item == item; });
}

void EntradaDaComanda::Limpar()
{
    m_linhas.clear();
}

// Ordering 5 with a balance of 3 gives 3 and the message; an item that may go negative gives 5.
// When the order is covered mensagem is left untouched, and it may be null.
Currency QuantidadeDisponivel(Currency pedida, Currency saldo, bool negativo, int cditem, const QString &deitem,
                              QString *mensagem)
{
    if (negativo || saldo >= pedida)
        return pedida;
    if (mensagem)
        *mensagem = MensagemDeSaldo(cditem, deitem, pedida, saldo);
    return saldo;
}

// With a minimum of 10 and a list price of 12, typing 8 gives 12; with a list price of 10 it gives
// 10. The right to go below the minimum keeps the 8.
Currency PrecoAceito(Currency digitado, Currency precomin, Currency preco, const DireitosDePreco &direitos)
{
    if (digitado >= precomin || direitos.abaixoDoMinimo)
        return digitado;
    if (preco > precomin && preco > Currency())
        return preco;
    return precomin;
}

TipoDePesquisa TipoDaPesquisa(const QString &texto)
{
    const bool letra = std::any_of(texto.cbegin(), texto.cend(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    });
    if (letra)
        return TipoDePesquisa::Descricao;
    // Six digits are a code, seven a barcode. Empty text counts as a code and then finds nothing,
    // as it is no number.
    return texto.size() < 7 ? TipoDePesquisa::Codigo : TipoDePesquisa::Barras;
}

namespace {

// The promotion price against the list price, and the empty minimum and
// wholesale prices in terms of the list price.
QString ColunasDePreco(const QString &produto)
{
    // The one ? stands in the SELECT list, ahead of the WHERE clause, so each query binds the
    // moment first.
    return QStringLiteral(
               "COALESCE((SELECT MIN(P.PRECO) FROM T_ITPROMO P JOIN T_PROMO R ON R.AUTOCOD = P.CDPROMO "
               "WHERE P.CDITEM = %1.CDITEM AND P.EMPITEM = %1.CDEMP AND R.ST = 'A' AND R.DTVAL >= ?), %1.PRECO), "
               "%1.PRECO, %1.PRECOMIN, %1.PRECOATAC")
        .arg(produto);
}

ProdutoPesquisado lerProduto(const QSqlQuery &q)
{
    ProdutoPesquisado p;
    p.cditem = q.value(0).toInt();
    p.deitem = q.value(1).toString().trimmed();
    const Currency promocao = Currency::fromVariant(q.value(2));
    const Currency lista = Currency::fromVariant(q.value(3));
    // A promotion above the list price is ignored. With a price of 10 and neither minimum nor
    // wholesale price, both become 10; with a minimum of 8 and no wholesale price, the latter
    // becomes 8.
    p.preco = promocao < lista ? promocao : lista;
    const Currency minimo = Currency::fromVariant(q.value(4));
    const Currency atacado = Currency::fromVariant(q.value(5));
    p.precomin = minimo.isZero() ? p.preco : minimo;
    p.precoatac = atacado.isZero() ? p.precomin : atacado;
    p.negativo = q.value(6).toString().trimmed().compare(u"S", Qt::CaseInsensitive) == 0;
    p.empitem = q.value(7).toInt();
    p.qtde = Currency::fromVariant(q.value(8));
    return p;
}

} // namespace

QList<ProdutoPesquisado> PesquisarProduto(Session &s, const QString &texto, int empresa, const QDateTime &agora)
{
    QList<ProdutoPesquisado> out;
    QSqlQuery q;
    const QVariant momento = sql::momento(agora);
    switch (TipoDaPesquisa(texto)) {
    case TipoDePesquisa::Descricao: {
        QString condicao;
        QString padrao;
        // Two blanks must be tested before one, since such a text starts with one blank too.
        if (texto.startsWith(QStringLiteral("  "))) {
            // The two blanks only say "a brand": the brand itself has none.
            condicao = QStringLiteral("UPPER(I.MRCITEM) LIKE UPPER(?)");
            padrao = texto.trimmed() + u'%';
        } else if (texto.startsWith(u' ')) {
            // The blank stays: the text must start a word inside the description.
            condicao = QStringLiteral("UPPER(I.DEITEM) LIKE UPPER(?)");
            padrao = QStringLiteral("% ") + texto.trimmed() + u'%';
        } else {
            condicao = QStringLiteral("UPPER(I.DEITEM) LIKE UPPER(?)");
            padrao = texto.trimmed() + u'%';
        }
        // Here the balance is the sum over the companies with E.CD 'S'; the other two searches
        // read the row of the given company.
        q = s.exec(QStringLiteral("SELECT I.CDITEM, I.DEITEM, %1, I.NEGATIVO, I.CDEMP, "
                                  "COALESCE((SELECT SUM(S.SALDO) FROM T_SALDOIT S JOIN T_EMP E ON E.CDEMP = S.CDEMP "
                                  "WHERE S.CDITEM = I.CDITEM AND S.EMPITEM = I.CDEMP AND E.CD = 'S'), 0) "
                                  "FROM T_ITENS I WHERE I.PRECO > 0 AND I.ATIVOSN = 'S' "
                                  "AND (COALESCE(I.EMPIT, 0) = 0 OR I.EMPIT = ?) AND %2 ORDER BY I.DEITEM")
                       .arg(ColunasDePreco(QStringLiteral("I")), condicao),
                   {momento, empresa, padrao});
        break;
    }
    case TipoDePesquisa::Codigo: {
        bool ok = false;
        const int codigo = texto.trimmed().toInt(&ok);
        if (!ok)
            return out;
        q = s.exec(QStringLiteral("SELECT V.CDITEM, V.DEITEM, %1, V.Negativo, V.empitem, V.SaldoLocal "
                                  "FROM ViewSaldoEstPorEmp V WHERE V.CDITEM = ? AND V.empsaldo = ?")
                       .arg(ColunasDePreco(QStringLiteral("V"))),
                   {momento, codigo, empresa});
        break;
    }
    case TipoDePesquisa::Barras:
        q = s.exec(QStringLiteral("SELECT V.CDITEM, V.DEITEM, %1, V.Negativo, V.empitem, V.SaldoLocal "
                                  "FROM ViewSaldoEstPorEmp V WHERE V.BARCODEIT = ? AND V.empsaldo = ?")
                       .arg(ColunasDePreco(QStringLiteral("V"))),
                   {momento, texto.trimmed(), empresa});
        break;
    }
    while (q.next())
        out << lerProduto(q);
    return out;
}

} // namespace vx::sales
