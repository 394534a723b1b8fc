/*
 * Carries inventory between the text of a fiscal file and the database, in both directions. For
 * the import, LerRegistrosSped cuts the bytes into numbered records and ImportarSped walks them in
 * file order inside one transaction, adding to a single result. The 0200 and H010 handlers never
 * call each other: they meet in T_ITENS.PARTSPED, where an item record leaves its code and an
 * inventory record looks for it. An H010 therefore yields rows only when the 0200 of its item came
 * earlier in the file. BlocoH goes the other way, from inventory rows to text, without touching
 * the database.
 */
#include "stock/inventory/ArquivoSped.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Celulas.h"
#include "core/util/Error.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::stock::inventario {

namespace sql = procedures::sql;

namespace {

// The fields the import reads, as the layout numbers them.
namespace Item {
// These are the numbers RegistroSped::campo takes, counting the record type as 1: in
// "|0200|15|ARROZ|" field 2 is "15" and field 3 is "ARROZ".
constexpr int Codigo = 2, Descricao = 3, CodigoDeBarras = 4, Unidade = 6, Ncm = 8, AliquotaIcms = 12, Cest = 13;
}
namespace Inventariado {
constexpr int Codigo = 2, Quantidade = 4, ValorUnitario = 5;
}
// The width of the product register's description.
constexpr int LarguraDaDescricao = 60;

// Being noreturn, it lets callers use an optional's value right after the check that calls it. The
// exception leaves ImportarSped before its commit.
[[noreturn]] void recusar(const RegistroSped &r, const QString &motivo)
{
    throw Error(u"Linha %1 do arquivo (registro %2): %3"_s.arg(r.linha).arg(r.tipo, motivo));
}

// A number as the file writes it: "," for decimals; "." is dropped.
std::optional<Currency> numero(const QString &texto)
{
    // "1.234,50" becomes "1234,50" before parsing. Blank text gives no value, so a caller that
    // accepts a blank field has to tell it from bad text itself, as lerInventariado does.
    QString t = texto.trimmed();
    t.remove(u'.');
    if (t.isEmpty())
        return std::nullopt;
    return Currency::parse(t);
}

// The code becomes an int, so "0015" and "15" are the same item. lerInventariado converts its code
// the same way, which is what makes the two records match.
int codigoDoItem(const RegistroSped &r, int campo)
{
    bool ok = false;
    const QString t = r.campo(campo).trimmed();
    const int codigo = t.toInt(&ok);
    if (!ok)
        recusar(r, u"o código do item '%1' não é um número inteiro."_s.arg(t));
    return codigo;
}

// Creates the product an item record describes and gives it a zero balance
// in every company that has none; returns its code.
int criarProduto(Session &s, const RegistroSped &r, int codigo, const ContextoDaImportacao &c, const QDateTime &agora)
{
    const QString descricao = r.campo(Item::Descricao).trimmed();
    const std::optional<Currency> aliquota = numero(r.campo(Item::AliquotaIcms));
    // A blank rate is refused too, since numero gives no value for it. This matters only for
    // products being created: an item linked to an existing product never has its rate read.
    if (!aliquota)
        recusar(r, u"a alíquota de ICMS '%1' não é um número."_s.arg(r.campo(Item::AliquotaIcms)));
    QString unidade = r.campo(Item::Unidade);
    // Units of three or more characters keep the first two: "CXA" is stored as "CX", while "UN"
    // stays as it is.
    if (unidade.size() >= 3)
        unidade = unidade.left(2);
    // Cost and prices start at 1 until an inventory record replaces them: a unit value of 10 then
    // gives cost and purchase price 10, and both sale prices 20.
    const QVariant um = Currency::fromInt(1).toVariant();
    // CODCST follows from the rate alone: a rate of 18 gives "000", a rate of zero gives "060".
    const sql::Columns colunas{
        {u"DEITEM"_s, descricao.left(LarguraDaDescricao)},
        {u"DEFAT"_s, descricao},
        {u"BARCODEIT"_s, r.campo(Item::CodigoDeBarras).trimmed()},
        {u"UNDVEN"_s, unidade.trimmed()},
        {u"CLASFIS"_s, r.campo(Item::Ncm).trimmed()},
        {u"CODCST"_s, *aliquota != Currency() ? u"000"_s : u"060"_s},
        {u"CEST"_s, r.campo(Item::Cest).trimmed()},
        {u"PARTSPED"_s, codigo},
        {u"VALCMP"_s, um},
        {u"CUSTO"_s, um},
        {u"PRECO"_s, um},
        {u"PRECOMIN"_s, um},
        {u"MARGEM"_s, Currency().toVariant()},
        {u"CDEMP"_s, c.matriz},
        {u"HOSTNAME"_s, c.computador},
        {u"DATACADIT"_s, sql::bind(QVariant(QDateTime(agora.date(), QTime(0, 0))))},
        {u"ATIVOSN"_s, u"S"_s},
        {u"DISPVEN"_s, u"S"_s},
        {u"ATIVOPROD"_s, u"S"_s},
        {u"USUCADIT"_s, c.usuario},
        {u"NEGATIVO"_s, u"N"_s},
        {u"CreatedAt"_s, sql::bind(QVariant(agora))},
        {u"updatedAt"_s, sql::bind(QVariant(agora))},
    };
    // The key the database gave the row, not the station's highest code.
    const int novo = sql::insert(s, u"T_ITENS"_s, colunas, u"CDITEM"_s).toInt();
    // A product without its balance rows could not be posted: the import
    // stops whole, under the message the users know, the driver's words as
    // its detail.
    try {
        // The SELECT runs over T_EMP, so one statement adds a row per company: with three
        // companies and no balances yet, three rows of 0. EMPITEM is the company that owns the
        // product, CDEMP the one that holds the balance.
        s.command(u"INSERT INTO T_SALDOIT (CDITEM, CDEMP, EMPITEM, SALDO, DTALTSLD) SELECT ?, e.CDEMP, ?, 0, ? FROM T_EMP e "
                  "WHERE NOT EXISTS (SELECT 1 FROM T_SALDOIT x WHERE x.CDITEM = ? AND x.EMPITEM = ? AND "
                  "x.CDEMP = e.CDEMP)"_s,
                  {novo, c.matriz, sql::bind(QVariant(agora)), novo, c.matriz});
    } catch (const Error &e) {
        const QString motivo = (e.message() + u' ' + e.detail()).trimmed();
        throw Error(u"Erro ao lançar item na T_SALDOIT"_s,
                    u"Linha %1 do arquivo (registro %2): %3"_s.arg(r.linha).arg(r.tipo, motivo));
    }
    return novo;
}

void lerItem(Session &s, const RegistroSped &r, const ContextoDaImportacao &c, const QDateTime &agora,
             ResultadoDaImportacao &resultado)
{
    const int codigo = codigoDoItem(r, Item::Codigo);
    // Compared as the register stores it: a longer description was kept cut,
    // and a second import must find the product the first one created.
    const QString descricao = r.campo(Item::Descricao).trimmed().left(LarguraDaDescricao);
    // The update doubles as the search: its row count tells whether the description exists. No
    // company is filtered, so one record can link several rows and raise vinculados by more than
    // one. A later record with the same description replaces the code.
    const int ligados = s.command(u"UPDATE T_ITENS SET PARTSPED = ?, updatedAt = ? WHERE DEITEM = ?"_s,
                                  {codigo, sql::bind(QVariant(agora)), descricao});
    if (ligados > 0) {
        resultado.vinculados += ligados;
        return;
    }
    criarProduto(s, r, codigo, c, agora);
    ++resultado.criados;
}

// Turns one H010 into a result row for each product linked to its code and reprices those
// products. A code with no link adds nothing and is no error.
void lerInventariado(Session &s, const RegistroSped &r, const ContextoDaImportacao &c, const QDateTime &agora,
                     ResultadoDaImportacao &resultado)
{
    const QString codigo = r.campo(Inventariado::Codigo).trimmed();
    bool inteiro = false;
    const int item = codigo.toInt(&inteiro);
    if (!inteiro)
        return; // no item record links a code that is not a number
    const QString textoDaQuantidade = r.campo(Inventariado::Quantidade);
    // A blank quantity counts as zero; only text that is there and cannot be parsed stops the
    // import.
    const std::optional<Currency> quantidade =
        textoDaQuantidade.trimmed().isEmpty() ? std::optional<Currency>(Currency()) : numero(textoDaQuantidade);
    if (!quantidade)
        recusar(r, u"a quantidade '%1' não é um número."_s.arg(textoDaQuantidade));
    const QString textoDoValor = r.campo(Inventariado::ValorUnitario);
    const std::optional<Currency> unitario = numero(textoDoValor);
    // A blank unit value is let through and replaced further down by the product's present cost.
    if (!unitario && !textoDoValor.trimmed().isEmpty())
        recusar(r, u"o valor unitário '%1' não é um número."_s.arg(textoDoValor));

    struct Produto
    {
        int cditem, cdemp;
        LinhaDoInventario linha;
        PrecosDoProduto precos;
    };
    // The products are read into this list first, and the query ends with its block, before the
    // loop below updates the same table.
    QList<Produto> produtos;
    {
        QSqlQuery q = s.exec(u"SELECT CDITEM, CDEMP, DEITEM, UNDVEN, VALCMP, CUSTO, PRECO, PRECOMIN, BARCODEIT, CLASFIS, "
                              "CODCST FROM T_ITENS WHERE PARTSPED = ? ORDER BY CDITEM, CDEMP"_s,
                             {item});
        while (q.next()) {
            Produto p{q.value(0).toInt(), q.value(1).toInt(), {}, {}};
            // The order follows the members of PrecosDoProduto: valcmp, custo, preco, precomin.
            p.precos = {ValorDaCelula(q.value(4)), ValorDaCelula(q.value(5)), ValorDaCelula(q.value(6)), ValorDaCelula(q.value(7))};
            LinhaDoInventario &l = p.linha;
            l.cditem = p.cditem;
            l.deitem = q.value(2).toString();
            l.undven = q.value(3).toString();
            l.barcodeit = q.value(8).toString().trimmed();
            l.clasfis = q.value(9).toString().trimmed();
            l.codcst = u"\""_s + q.value(10).toString().trimmed().left(3);
            produtos << p;
        }
    }
    // Each linked product takes the whole quantity, not a share: two products linked to one item
    // with quantity 4 give two rows of 4.
    for (Produto &p : produtos) {
        const PrecosDoProduto novos = PrecosPeloSped(p.precos, unitario.value_or(p.precos.custo));
        LinhaDoInventario &l = p.linha;
        l.saldoant = l.qtde = l.saldo = *quantidade;
        // The row's valcmp holds the new cost, not the purchase price; BlocoH later writes it as
        // the unit value.
        l.valcmp = novos.custo;
        l.data = QDateTime(c.data, QTime(0, 0));
        l.st = u"S"_s;
        // The product's own company: the row must find its register again.
        l.empitem = p.cdemp;
        resultado.linhas << l;
        s.command(u"UPDATE T_ITENS SET CUSTO = ?, VALCMP = ?, PRECO = ?, PRECOMIN = ?, updatedAt = ? WHERE CDITEM = ? "
                  "AND CDEMP = ?"_s,
                  {novos.custo.toVariant(), novos.valcmp.toVariant(), novos.preco.toVariant(), novos.precomin.toVariant(),
                   sql::bind(QVariant(agora)), p.cditem, p.cdemp});
    }
}

QString quantidade(Currency c, int casas)
{
    return c.toString(casas, false);
}

} // namespace

QList<RegistroSped> LerRegistrosSped(const QByteArray &arquivo)
{
    const QString texto = QString::fromLatin1(arquivo);
    QList<RegistroSped> r;
    QString anterior;
    int numero = 0;
    for (QStringView linha : QStringView(texto).split(u'\n')) {
        // Counted before blank lines are skipped, so the number in an error message is the line's
        // real position in the file.
        ++numero;
        if (linha.endsWith(u'\r'))
            linha.chop(1);
        if (linha.trimmed().isEmpty())
            continue;
        // "|H010|15|UN|" splits into "", "H010", "15", "UN", "": the blank first part is skipped
        // and campos starts at "H010". "H010|15" has no blank part and starts at 0.
        const QStringList partes = linha.toString().split(u'|');
        RegistroSped reg;
        reg.linha = numero;
        // Fields numbered from the record type.
        const int inicio = partes.first().trimmed().isEmpty() ? 1 : 0;
        reg.campos = partes.mid(inicio);
        reg.tipo = reg.campos.value(0).trimmed();
        if (reg.tipo.isEmpty())
            reg.tipo = anterior;
        anterior = reg.tipo;
        r << reg;
    }
    return r;
}

PrecosDoProduto PrecosPeloSped(PrecosDoProduto p, Currency valorUnitario)
{
    // With a cost of 10, a purchase price of 3 rises to 10 (9 < 10) but one of 4 stays (12). A
    // sale price of 8 becomes 20.
    p.custo = valorUnitario.roundedHalfAwayFromZero(4);
    // Below a third, compared exactly: three times the price against the cost.
    if (p.valcmp * 3 < p.custo)
        p.valcmp = p.custo;
    if (p.custo > p.preco)
        p.preco = p.custo * 2;
    // Must come after the sale price is settled, as it copies it: with cost 10 and sale price 8, a
    // minimum of 9 becomes 20, not 8.
    if (p.custo > p.precomin)
        p.precomin = p.preco;
    return p;
}

ResultadoDaImportacao ImportarSped(Session &s, const QByteArray &arquivo, const ContextoDaImportacao &contexto,
                                   const Clock &relogio)
{
    // Parsed before the transaction opens. The single moment taken next stamps all rows this
    // import writes.
    const QList<RegistroSped> registros = LerRegistrosSped(arquivo);
    const QDateTime agora = relogio.now();
    ResultadoDaImportacao resultado;
    Transaction t(s);
    // Clears the link on every product, so a code left by an earlier file cannot catch an H010 of
    // this one.
    s.command(u"UPDATE T_ITENS SET PARTSPED = NULL, updatedAt = ?"_s, {sql::bind(QVariant(agora))});
    for (const RegistroSped &r : registros) {
        if (r.tipo == u"0200")
            lerItem(s, r, contexto, agora, resultado);
        else if (r.tipo == u"H010")
            lerInventariado(s, r, contexto, agora, resultado);
    }
    t.commit();
    return resultado;
}

QByteArray BlocoH(const QList<LinhaDoInventario> &linhas, const QDate &data)
{
    QStringList registros;
    const bool comDados = !linhas.isEmpty();
    registros << u"|H001|%1|"_s.arg(comDados ? u"0"_s : u"1"_s);
    if (comDados) {
        // The H010 lines are held apart because H005, which comes before them, needs their total.
        QStringList itens;
        Currency total;
        for (const LinhaDoInventario &l : linhas) {
            // Each item is rounded to cents before it is added, so the H005 total equals the sum
            // of the values printed in the H010 lines.
            const Currency valorDoItem = l.total().roundedHalfAwayFromZero(2);
            total += valorDoItem;
            // Owned by the company and in its power (0); no third party.
            itens << u"|H010|%1|%2|%3|%4|%5|0|||||"_s.arg(QString::number(l.cditem), l.undven.trimmed(),
                                                         quantidade(l.saldo, 3), quantidade(l.valcmp, 4),
                                                         quantidade(valorDoItem, 2));
        }
        // The inventory at the end of the period (01).
        registros << u"|H005|%1|%2|01|"_s.arg(data.toString(u"ddMMyyyy"_s), quantidade(total, 2));
        registros << itens;
    }
    // The closing record counts itself: two items give H001, H005, two H010 and H990, so 5; an
    // empty inventory gives 2.
    registros << u"|H990|%1|"_s.arg(registros.size() + 1);
    return (registros.join(u"\r\n"_s) + u"\r\n"_s).toLatin1();
}

} // namespace vx::stock::inventario
