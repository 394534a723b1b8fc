/*
 * Turns one stock document into ledger movements and into the text of its two printouts. The
 * search functions read the stock view for the logged company and give the product data for
 * document lines, while ItensDaProducao builds lines from a sales order. ConcluirMovimentacao
 * checks the whole document before it opens its transaction, then queues the movements and the
 * product updates and commits them together. Lines with a quantity of zero or less may stand in
 * the document; the posting and both printouts skip them by the same test, so the paper lists what
 * was posted.
 */
#include "stock/inventory/MovimentacaoDeEstoque.h"

#include "core/db/Session.h"
#include "core/util/Texts.h"
#include "stock/inventory/LoteDeEstoque.h"
#include "stock/inventory/TextoDoEstoque.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace vx::stock {

using namespace texto;

namespace {

// Matched letter for letter against the document's reason in motivo, so the text has to arrive in
// this unaccented spelling.
const QString Transferencia = u"Transferencia"_s;

// The columns of the stock view that a line of the document takes.
const QString ColunasDaVisao = u"SELECT cditem, empitem, deitem, undven, mrcitem, referencia, qtembitem, SaldoLocal, "
                               "preco, custo, valcmp FROM ViewSaldoEstPorEmp "_s;

// Reads by position: the indexes 0 to 10 follow the column order of ColunasDaVisao, and a column
// added or moved there must be moved here too.
ItemDoMovimento item(QSqlQuery &q)
{
    ItemDoMovimento i;
    i.cditem = q.value(0).toLongLong();
    i.empitem = q.value(1).toLongLong();
    i.deitem = q.value(2).toString();
    i.undven = q.value(3).toString();
    i.mrcitem = q.value(4).toString();
    i.referencia = q.value(5).toString();
    i.qtembitem = Currency::fromVariant(q.value(6)).roundedHalfAwayFromZero(4);
    i.saldoLocal = Currency::fromVariant(q.value(7)).roundedHalfAwayFromZero(4);
    i.preco = Currency::fromVariant(q.value(8)).roundedHalfAwayFromZero(4);
    i.custo = Currency::fromVariant(q.value(9)).roundedHalfAwayFromZero(4);
    i.valcmp = Currency::fromVariant(q.value(10)).roundedHalfAwayFromZero(4);
    return i;
}

// Gives the number as an integer, so " 00123 " becomes 123. A blank text gives a null that still
// carries the 64-bit type; ConcluirMovimentacao binds it and later tests isNull on it to know
// whether a number was typed.
QVariant numeroDoDocumento(const QString &numdoc)
{
    const QString n = numdoc.trimmed();
    if (n.isEmpty())
        return QVariant(QMetaType(QMetaType::LongLong));
    static const QRegularExpression digitos(u"^\\d{1,9}$"_s);
    if (!digitos.match(n).hasMatch())
        throw Error(u"O número do documento deve ter apenas algarismos (até 9)."_s);
    return n.toLongLong();
}

// The returned reference points into the static lists of MotivosDoMovimento, so it stays valid
// after the call. The document's own direction is searched first: an exit with a destination and
// the reason "Compra" finds nothing among the exits and then takes "C" from the entries, while the
// same exit without a destination is refused.
const MotivoDoMovimento &motivo(const DocumentoDoMovimento &d)
{
    for (const MotivoDoMovimento &m : MotivosDoMovimento(d.direcao))
        if (m.nome == d.motivo)
            return m;
    // Ticking "Transferência" turns an entry into an exit and keeps the
    // entry's reasons on the screen: the chosen one still names the kind.
    if (d.destino)
        for (const MotivoDoMovimento &m : MotivosDoMovimento(DirecaoDoMovimento::Entrada))
            if (m.nome == d.motivo)
                return m;
    throw Error(u"Escolha o motivo da movimentação."_s);
}

// The number the printouts show: the typed one, or "-" and the highest
// movement key the logged company has posted, also when no line of this
// document was above zero.
QString numeroParaImprimir(Session &s, const DocumentoDoMovimento &d, const ContextoDoMovimento &c)
{
    if (!d.numdoc.trimmed().isEmpty())
        return d.numdoc.trimmed();
    // MAX over no rows yields NULL, so a company that has posted nothing gets the number zero
    // after the dash.
    const QVariant ultimo = s.scalar(u"SELECT MAX(NRLAN) FROM T_MOVEST WHERE EMPMOV = ?"_s, {c.empresaLogada});
    return u"-"_s + zeros(ultimo.isNull() ? 0 : ultimo.toLongLong(), 7);
}

// Both printouts take the line's amount and the running total from here, so the total adds the
// amounts themselves and not their formatted texts.
Currency totalDe(const LinhaDoMovimento &l)
{
    return l.qtde * l.preco;
}

} // namespace

// The letter alone does not identify a reason: "C" is Compra on entries and Consumo on exits, and
// "I" stands in both lists, so a kind has to be read together with the direction.
const QList<MotivoDoMovimento> &MotivosDoMovimento(DirecaoDoMovimento direcao)
{
    static const QList<MotivoDoMovimento> entradas{
        {u"Compra"_s, u"C"_s}, {u"Inventário"_s, u"I"_s}, {Transferencia, u"F"_s}, {u"Produção"_s, u"P"_s}};
    static const QList<MotivoDoMovimento> saidas{{u"Consumo"_s, u"C"_s},
                                                 {u"Ordem de Produção"_s, u"O"_s},
                                                 {u"Inventário"_s, u"I"_s},
                                                 {u"Avaria"_s, u"A"_s}};
    return direcao == DirecaoDoMovimento::Entrada ? entradas : saidas;
}

QString NomeDaDirecao(DirecaoDoMovimento direcao)
{
    return direcao == DirecaoDoMovimento::Entrada ? u"ENTRADA"_s : u"SAIDA"_s;
}

// Leading zeros count towards the length: "123456" is a product code, but "0000012" has seven
// characters and is taken as a barcode.
TipoDePesquisa ClassificarPesquisa(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return TipoDePesquisa::Nenhuma;
    if (TemLetra(t))
        return TipoDePesquisa::Descricao;
    return t.size() < 7 ? TipoDePesquisa::Codigo : TipoDePesquisa::CodigoDeBarras;
}

// A code can come back under more than one empitem; the ordering makes the lowest one the product
// returned.
std::optional<ItemDoMovimento> BuscarItemPorCodigo(Session &s, qint64 cditem, qint64 empresaLogada)
{
    QSqlQuery q = s.exec(ColunasDaVisao + u"WHERE cditem = ? AND empsaldo = ? ORDER BY empitem"_s,
                         {cditem, empresaLogada});
    if (!q.next())
        return std::nullopt;
    return item(q);
}

QList<ItemDoMovimento> BuscarItensPorCodigoDeBarras(Session &s, const QString &barcode, qint64 empresaLogada)
{
    // Only the balance's company: asking the product's register company to
    // be the logged one and the head office as well found nothing outside
    // the head office.
    QSqlQuery q = s.exec(ColunasDaVisao + u"WHERE barcodeit = ? AND empsaldo = ? ORDER BY cditem, empitem"_s,
                         {barcode.trimmed(), empresaLogada});
    QList<ItemDoMovimento> r;
    while (q.next())
        r << item(q);
    return r;
}

// ConcluirMovimentacao posts the line's price as it stands, zero included, so this default has to
// be put on the line before the document is concluded.
Currency ValorPadraoDaLinha(const ItemDoMovimento &i, DirecaoDoMovimento direcao)
{
    return direcao == DirecaoDoMovimento::Entrada ? i.valcmp : i.preco;
}

// What is left is computed by the query itself: 10 ordered with 4 already entered gives a line of
// 6, and COALESCE makes an order without entries count as 0 instead of turning the difference into
// NULL. An entry counts only when its NUMDOC is the order number and its EMPVEN the order line's
// company, which is why a production entry must be posted with the order number as its document
// number.
QList<LinhaDoMovimento> ItensDaProducao(Session &s, qint64 nrven)
{
    // The order's own company is read from its lines; the entries already
    // made are those of this order, that company and the product.
    QSqlQuery q = s.exec(
        u"SELECT L.CDITEM_IV, L.EMPITEM, I.DEITEM, I.UNDVEN, I.PRECO, L.QTDESOL_IV - COALESCE((SELECT SUM(M.QTDE) "
        "FROM T_MOVEST M WHERE M.ESPECIE = 'P' AND M.ST = 'E' AND M.NUMDOC = L.NRVEN_IV AND M.EMPVEN = L.EMPVEN AND "
        "M.CDITEM = L.CDITEM_IV), 0) FROM T_ITSVEN L JOIN T_ITENS I ON I.CDITEM = L.CDITEM_IV AND "
        "I.CDEMP = L.EMPITEM WHERE L.NRVEN_IV = ? AND (L.ST = 'S' OR L.ST IS NULL) AND "
        "(L.STATUS_IV <> 'C' OR L.STATUS_IV IS NULL) ORDER BY L.CDITEM_IV"_s,
        {nrven});
    QList<LinhaDoMovimento> r;
    while (q.next()) {
        LinhaDoMovimento l;
        l.cditem = q.value(0).toLongLong();
        l.empitem = q.value(1).isNull() ? 1 : q.value(1).toLongLong();
        l.deitem = q.value(2).toString();
        l.undven = q.value(3).toString();
        l.preco = Currency::fromVariant(q.value(4)).roundedHalfAwayFromZero(4);
        l.qtde = Currency::fromVariant(q.value(5)).roundedHalfAwayFromZero(4);
        // A product already in the list is not added again, because ConcluirMovimentacao refuses a
        // document that names a product twice.
        if (l.qtde > Currency() && LinhaRepetida(r, l.cditem) < 0)
            r << l;
    }
    return r;
}

// Only cditem is compared, so the same code under another empitem counts as repeated. excetoLinha
// keeps a line from matching itself; the default of -1 equals no index and therefore excepts none.
int LinhaRepetida(const QList<LinhaDoMovimento> &linhas, qint64 cditem, int excetoLinha)
{
    for (int i = 0; i < linhas.size(); ++i)
        if (i != excetoLinha && linhas.at(i).cditem == cditem)
            return i;
    return -1;
}

// Every refusal is thrown before the transaction starts, so a rejected document has touched no
// data. A document without lines returns an empty result, with no printed number and without its
// reason or number being checked.
MovimentacaoConcluida ConcluirMovimentacao(Session &s, const DocumentoDoMovimento &d, const ContextoDoMovimento &c,
                                           const Clock &clock)
{
    MovimentacaoConcluida r;
    if (d.linhas.isEmpty())
        return r;
    const MotivoDoMovimento &m = motivo(d);
    const QVariant numdoc = numeroDoDocumento(d.numdoc);
    if (d.destino && *d.destino == d.empresa)
        throw Error(u"A entrada não pode ser feita para mesma Empresa!"_s);
    // Lines with a zero quantity take part in this check too, although they would not be posted.
    for (int i = 0; i < d.linhas.size(); ++i)
        if (LinhaRepetida(d.linhas, d.linhas.at(i).cditem, i) >= 0)
            throw Error(u"Este item ja encontra-se na lista."_s);

    // The clock is read once, so the default date, the time in the observation and the products'
    // change stamps all tell the same moment.
    const QDateTime agora = clock.now();
    // Movements are dated at midnight of the document's day; the hour survives only in the
    // observation text. Without a valid date the current day is used.
    const QDateTime data(d.data.isValid() ? d.data : agora.date(), QTime(0, 0));
    const QString obs = d.observacao + u"  "_s + c.computador + u' ' + c.ip + u' ' + agora.toString(u"hh:mm"_s);
    const bool entrada = d.direcao == DirecaoDoMovimento::Entrada;

    QList<qint64> itens;
    for (const LinhaDoMovimento &l : d.linhas)
        if (l.qtde > Currency())
            itens << l.cditem;
    // Nothing to post is not an error: no transaction is opened and the list of movements stays
    // empty, but the printouts still get a number.
    if (itens.isEmpty()) {
        r.numeroImpresso = numeroParaImprimir(s, d, c);
        return r;
    }

    Transaction tx(s);
    LoteDeEstoque lote(s);
    // The batch receives all product codes at once, inside the transaction and before the first
    // movement is handed to it. The check above guarantees that each code appears once.
    lote.travar(itens);
    QList<BatchStatement> produtos;
    // Adds one movement to the batch and one change stamp to the list run at the commit. In a
    // transfer it runs twice for each posted line, once per company, and the second stamp repeats
    // the values of the first.
    auto lancar = [&](const LinhaDoMovimento &l, qint64 empresa, const QString &tipo, const QString &especie) {
        procedures::StockMovement mv;
        mv.cdemp = empresa;
        mv.cditem = l.cditem;
        mv.empitem = l.empitem;
        mv.qtde = l.qtde;
        mv.st = tipo;
        mv.especie = especie;
        mv.numdoc = numdoc;
        mv.valor = l.preco.toVariant();
        mv.data = data;
        mv.datadoc = data;
        // The logged company, as the document has always recorded it.
        mv.clifor = c.empresaLogada;
        mv.numof = QString();
        mv.obs = obs;
        mv.codusu = c.usuario;
        // Stays the logged company even when the stock of another one moves; numeroParaImprimir
        // filters EMPMOV by this same company.
        mv.empmov = c.empresaLogada;
        mv.empven = c.empresaLogada;
        mv.obsit = l.obsit;
        mv.empfor = 1;
        mv.ip = c.ip;
        lote.lancar(mv);
        produtos << BatchStatement{u"UPDATE T_ITENS SET UPDATEDAT = ?, DTALTERACAO = ? WHERE CDITEM = ? AND CDEMP = ?"_s,
                                   {agora, agora, l.cditem, l.empitem}};
    };
    const bool transferencia = d.destino.has_value();
    for (const LinhaDoMovimento &l : d.linhas) {
        if (l.qtde <= Currency())
            continue;
        // The company's side carries the chosen reason ("Transferencia" is
        // "F"); the destination's entry is always "F".
        lancar(l, d.empresa, entrada ? u"E"_s : u"S"_s, m.especie);
        // The last entry's data change only for a numbered entry, and never for the receiving side
        // of a transfer, which is posted in the later loop. SALDOULTENT takes this line's
        // quantity, not the resulting balance: an entry of 12 stores 12.
        if (entrada && !numdoc.isNull() && d.atualizarDataESaldoDeEntrada)
            produtos << BatchStatement{
                u"UPDATE T_ITENS SET UPDATEDAT = ?, DATAULTENT = ?, SALDOULTENT = ? WHERE CDITEM = ? AND CDEMP = ?"_s,
                {agora, data, l.qtde.toVariant(), l.cditem, l.empitem}};
    }
    // The destination's entries follow only after all lines of the document's company, so a
    // transfer of three lines queues three movements there and then three entries here.
    if (transferencia)
        for (const LinhaDoMovimento &l : d.linhas)
            if (l.qtde > Currency())
                lancar(l, *d.destino, u"E"_s, u"F"_s);
    r.lancamentos = lote.gravar();
    tx.commitWith(produtos);
    // Read after the commit, so that without a typed number the highest key already covers the
    // movements just posted.
    r.numeroImpresso = numeroParaImprimir(s, d, c);
    return r;
}

// Lays the document out for 46 columns. Descriptions and notes are wrapped by quebraEm40, which
// has to return at least one piece even for an empty text, since first() is called on its result
// unchecked.
QStringList ImpressaoDoMovimento46(const DocumentoDoMovimento &d, const CabecalhoImpresso &c)
{
    const QString linha = PreencheTexto(QString(), u"-"_s, u"R"_s, 46);
    QStringList l;
    l << QString() << CentralizaTexto(NomeDaDirecao(d.direcao) + u" DE ESTOQUE Nr "_s + c.numero, 46) << QString()
      << CentralizaTexto(u"POR "_s + d.motivo.toUpper(), 46) << QString();
    l << aDireita(c.empresa.left(40), 46)
      << aDireita(u"EMISSAO: "_s + c.emissao.toString(u"dd/MM/yyyy hh:mm:ss"_s), 46);
    if (d.destino)
        l << u"TRANSF PARA EMP: "_s + c.destino;
    l << linha << u"<n>"_s + aDireita(u"CODIGO DESCRICAO   QTDE  UN   PRECO"_s, 35) + aEsquerda(u"TOTAL"_s, 9) + u"</N>"_s
      << linha;
    Currency total;
    for (const LinhaDoMovimento &i : d.linhas) {
        if (i.qtde <= Currency())
            continue;
        QStringList descricao = quebraEm40(i.deitem, zeros(i.cditem, 6) + u' ');
        descricao.first().prepend(u"</fn>"_s);
        l << descricao;
        // The fields ask for 12, 3, 3, 9, 3 and 9 columns, 39 together, and the outer call brings
        // the line to 45.
        const QString valores = aEsquerda(quantidade(i.qtde, 4), 12) + aEsquerda(i.undven, 3) + aEsquerda(u"X "_s, 3) +
                                aEsquerda(dinheiro(i.preco), 9) + aEsquerda(u"= "_s, 3) +
                                aEsquerda(dinheiro(totalDe(i)), 9);
        l << aEsquerda(valores, 45);
        // Unlike the 80 layout, a line without a note still adds at least one row here.
        QStringList nota = quebraEm40(i.obsit, QString());
        nota.first().prepend(u"</fn>"_s);
        l << nota;
        total += totalDe(i);
    }
    // 25 and 19 columns make 44, the same width as the 35 and 9 of the heading, so the total ends
    // where the TOTAL column does.
    l << linha << aEsquerda(u"TOTAL DOS PRODUTOS --> "_s, 25) + aEsquerda(dinheiro(total), 19);
    l << QString() << QString() << QString() << QString() << u"OBS: "_s;
    QStringList obs = quebraEm40(d.observacao, QString());
    obs.first().prepend(u"</fn>"_s);
    l << obs << QString() << QString() << QString() << CentralizaTexto(u"_________________________"_s, 46)
      << CentralizaTexto(u"Ass. Estoque"_s, 46);
    for (int i = 0; i < 10; ++i)
        l << QString();
    return l;
}

// The table is wider than the name suggests: SI goes out before the first rule and DC2 only after
// the observation, and all rows in between are laid out for rules of 101 and 102 columns. A row
// added to the table must stay between these two codes.
QStringList ImpressaoDoMovimento80(const DocumentoDoMovimento &d, const CabecalhoImpresso &c)
{
    QStringList l;
    l << SO + NomeDaDirecao(d.direcao) + u" DE ESTOQUE Nr "_s + c.numero << QString()
      << SO + u"POR "_s + d.motivo.toUpper() << DC2
      << DC2 + aDireita(c.empresa, 51) + u"EMISSAO: "_s + c.emissao.toString(u"dd/MM/yyyy hh:mm:ss"_s);
    if (d.destino)
        l << DC2 + u"TRANSF PARA EMP: "_s + c.destino;
    l << SI + QString(101, u'-');
    l << CompletaComEspacos(u"CODIGO  DESCRICAO"_s, 58) + TAB + u"      UND     QTDE    VALOR   "_s + TAB + u" TOTAL"_s;
    l << QString(102, u'-');
    Currency total;
    for (const LinhaDoMovimento &i : d.linhas) {
        if (i.qtde <= Currency())
            continue;
        // The fields and gaps add up to 97 columns, within the rules. The quantity is shown with
        // two places against four on the 46 layout, but the amount is computed from the full
        // quantity.
        l << zeros(i.cditem, 6) + u"  "_s + aDireita(i.deitem, 60) + u' ' + aDireita(i.undven, 4) +
                 aEsquerda(quantidade(i.qtde, 2), 6) + aEsquerda(dinheiro(i.preco), 9) +
                 aEsquerda(dinheiro(totalDe(i)), 9);
        // The note is printed in one piece, indented by 14 columns and not wrapped; a blank one
        // takes no row.
        if (!i.obsit.trimmed().isEmpty())
            l << QString(14, u' ') + i.obsit;
        total += totalDe(i);
    }
    l << QString(102, u'-') << QString(70, u' ') + u"TOTAL GERAL "_s + dinheiro(total) << QString()
      << u"OBS: "_s + d.observacao << DC2 << u"  _____________________________             _________________________"_s
      << u"        Ass. Estoque                           "_s;
    for (int i = 0; i < 7; ++i)
        l << QString();
    return l;
}

} // namespace vx::stock
