#include "stock/inventory/InventarioFiscal.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/procedures/StockProcedures.h"
#include "core/util/Celulas.h"
#include "core/util/Error.h"

#include <QHash>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::stock::inventario {

namespace sql = procedures::sql;

namespace {

QVariant dia(const QDate &d)
{
    return sql::bind(QVariant(QDateTime(d, QTime(0, 0))));
}

// The inventory of a date holds the whole day: what was sold or bought in
// its afternoon has moved the stock it declares.
QDateTime fimDoDia(const QDate &d)
{
    return QDateTime(d, QTime(23, 59, 59, 999));
}

// The grid's columns: the inventory row with its product's barcode, fiscal
// classification and tax situation (the product of the row's own company).
const QString Selecao = u"SELECT v.CDITEM, v.DEITEM, v.UNDVEN, v.VALCMP, v.SALDOANT, v.ENTRADAS, v.SAIDAS, v.SALDO, "
                         "v.QTDE, v.DATA, v.ST, v.EMPITEM, i.BARCODEIT, i.CLASFIS, i.CODCST FROM T_INVENTARIO v "
                         "LEFT JOIN T_ITENS i ON i.CDITEM = v.CDITEM AND i.CDEMP = v.EMPITEM WHERE v.CDEMP = ? AND "_s;

// The first twelve columns of an inventory row, in the order both readers
// select them: CDITEM, DEITEM, UNDVEN, VALCMP, SALDOANT, ENTRADAS, SAIDAS,
// SALDO, QTDE, DATA, ST, EMPITEM.
LinhaDoInventario linhaLida(const QSqlQuery &q)
{
    LinhaDoInventario l;
    l.cditem = q.value(0).toInt();
    l.deitem = q.value(1).toString();
    l.undven = q.value(2).toString();
    l.valcmp = ValorDaCelula(q.value(3));
    l.saldoant = ValorDaCelula(q.value(4));
    l.entradas = ValorDaCelula(q.value(5));
    l.saidas = ValorDaCelula(q.value(6));
    l.saldo = ValorDaCelula(q.value(7));
    l.qtde = ValorDaCelula(q.value(8));
    l.data = q.value(9).toDateTime();
    l.st = q.value(10).toString().trimmed();
    l.empitem = q.value(11).toInt();
    return l;
}

QList<LinhaDoInventario> ler(Session &s, const QString &condicao, const QVariantList &valores)
{
    QSqlQuery q = s.exec(Selecao + condicao + u" ORDER BY v.DEITEM, v.AUTOCOD"_s, valores);
    QList<LinhaDoInventario> r;
    while (q.next()) {
        LinhaDoInventario l = linhaLida(q);
        l.barcodeit = q.value(12).toString().trimmed();
        l.clasfis = q.value(13).toString().trimmed();
        // Kept as text by the spreadsheet: a leading double quote.
        l.codcst = u"\""_s + q.value(14).toString().trimmed().left(3);
        r << l;
    }
    return r;
}

const QStringList Colunas{u"CDITEM"_s, u"DEITEM"_s, u"UNDVEN"_s,  u"VALCMP"_s, u"SALDOANT"_s, u"DATA"_s,
                          u"QTDE"_s,   u"SALDO"_s,  u"ST"_s,      u"EMPITEM"_s, u"CDEMP"_s,   u"DTINVENT"_s,
                          u"ENTRADAS"_s, u"SAIDAS"_s};

QVariantList celulas(const LinhaDoInventario &l, int cdemp, const QDate &data, Currency qtde)
{
    return {l.cditem,
            l.deitem,
            l.undven,
            QVariant::fromValue(l.valcmp),
            QVariant::fromValue(l.saldoant),
            l.data,
            QVariant::fromValue(qtde),
            QVariant::fromValue(l.saldo),
            l.st,
            l.empitem,
            cdemp,
            QDateTime(data, QTime(0, 0)),
            l.entradas.toDouble(),
            l.saidas.toDouble()};
}

void inserir(Session &s, const QList<QVariantList> &linhas)
{
    for (qsizetype i = 0; i < linhas.size(); i += 200)
        sql::insertRows(s, u"T_INVENTARIO"_s, Colunas, linhas.mid(i, 200));
}

} // namespace

TotaisDoInventario Totalizar(const QList<LinhaDoInventario> &linhas)
{
    TotaisDoInventario t;
    for (const LinhaDoInventario &l : linhas) {
        t.antes += l.saldoant * l.valcmp;
        t.compra += l.entradas * l.valcmp;
        t.venda += l.saidas * l.valcmp;
    }
    t.total = t.antes + t.compra - t.venda;
    t.itens = int(linhas.size());
    return t;
}

bool ExisteInventarioSalvo(Session &s, int cdemp, const QDate &data)
{
    return s.scalar(u"SELECT COUNT(*) FROM T_INVENTARIO WHERE CDEMP = ? AND DTINVENT = ?"_s, {cdemp, dia(data)})
               .toInt()
           > 0;
}

QList<LinhaDoInventario> CalcularInventario(Session &s, int cdemp, const QDate &data, BaseDoCalculo base, bool sobrepor,
                                            const Clock &relogio)
{
    if (!data.isValid())
        throw Error(u"Informe a data do inventário!"_s);
    Transaction t(s);
    if (sobrepor)
        s.command(u"DELETE FROM T_INVENTARIO WHERE CDEMP = ? AND DTINVENT = ?"_s, {cdemp, dia(data)});
    s.command(u"DELETE FROM T_INVENTARIO WHERE CDEMP = ? AND DTINVENT IS NULL"_s, {cdemp});
    const procedures::Parameters p{{"data", fimDoDia(data)}, {"cdemp", cdemp}};
    if (base == BaseDoCalculo::MovimentacaoDeEstoque)
        procedures::stp_Inventario(s, p, relogio);
    else
        procedures::stp_InvPorNotaFiscal(s, p, relogio);
    t.commit();
    return ler(s, u"v.DTINVENT IS NULL AND COALESCE(v.SALDOANT, 0) + COALESCE(v.ENTRADAS, 0) - "
                  "COALESCE(v.SAIDAS, 0) > 0"_s,
               {cdemp});
}

QList<LinhaDoInventario> AbrirInventario(Session &s, int cdemp, const std::optional<QDate> &data)
{
    if (data)
        return ler(s, u"v.DTINVENT = ?"_s, {cdemp, dia(*data)});
    return ler(s, u"v.DTINVENT IS NULL AND v.SALDO > 0"_s, {cdemp});
}

LinhaDoInventario ProdutoParaOInventario(Session &s, int cditem, int empresaLogada, int cdemp, const QDate &data,
                                         const Clock &relogio)
{
    if (!data.isValid())
        throw Error(u"Informe a data do inventário!"_s);
    const QString produto = u"SELECT CDEMP, DEITEM, UNDVEN, CUSTLQMD, CUSTO, BARCODEIT, CLASFIS, CODCST FROM T_ITENS "
                             "WHERE CDITEM = ? AND CDEMP = ?"_s;
    QSqlQuery q = s.exec(produto, {cditem, empresaLogada});
    if (!q.next()) {
        q = s.exec(produto, {cditem, 1});
        if (!q.next())
            throw Error(u"Produto %1 não cadastrado."_s.arg(cditem));
    }
    LinhaDoInventario l;
    l.cditem = cditem;
    l.empitem = q.value(0).toInt();
    l.deitem = q.value(1).toString();
    l.undven = q.value(2).toString();
    const Currency medio = ValorDaCelula(q.value(3));
    l.valcmp = medio != Currency() ? medio : ValorDaCelula(q.value(4));
    l.barcodeit = q.value(5).toString().trimmed();
    l.clasfis = q.value(6).toString().trimmed();
    l.codcst = u"\""_s + q.value(7).toString().trimmed().left(3);
    q.finish();
    // The balance of the inventory's company, not the sum over every store:
    // its balance before the last movement up to the date, moved by it.
    QSqlQuery m = s.exec(u"SELECT SLDANTEMP, QTDE, ST FROM T_MOVEST WHERE CDITEM = ? AND EMPITEM = ? AND CDEMP = ? "
                          "AND DATA <= ? ORDER BY NRLAN DESC"_s,
                         {cditem, l.empitem, cdemp, sql::bind(QVariant(fimDoDia(data)))});
    if (m.next()) {
        const Currency antes = ValorDaCelula(m.value(0)), qtde = ValorDaCelula(m.value(1));
        l.saldoant = m.value(2).toString().trimmed() == u"E" ? antes + qtde : antes - qtde;
    }
    m.finish();
    l.saldo = l.saldoant;
    l.qtde = l.saldoant;
    l.data = relogio.now();
    return l; // no origin mark: neither computed ("A") nor imported ("S")
}

void SalvarInventario(Session &s, int cdemp, const QDate &data, const QList<LinhaDoInventario> &linhas)
{
    if (!data.isValid())
        throw Error(u"Informe a data do inventário!"_s);
    Transaction t(s);
    if (ExisteInventarioSalvo(s, cdemp, data))
        s.command(u"DELETE FROM T_INVENTARIO WHERE CDEMP = ? AND DTINVENT = ?"_s, {cdemp, dia(data)});
    else
        s.command(u"DELETE FROM T_INVENTARIO WHERE CDEMP = ? AND DTINVENT IS NULL"_s, {cdemp});
    QList<QVariantList> r;
    r.reserve(linhas.size());
    // The stored quantity is the previous year's, as the register's own saves did.
    for (const LinhaDoInventario &l : linhas)
        r << celulas(l, cdemp, data, l.saldoant);
    inserir(s, r);
    t.commit();
}

void SomarComDepositos(Session &s, int cdemp, const QDate &data)
{
    if (!data.isValid())
        throw Error(u"Informe a data do inventário!"_s);
    Transaction t(s);
    QList<int> filiais;
    {
        QSqlQuery q = s.exec(u"SELECT CDEMP FROM T_EMP WHERE CDMATRIZ = ? AND CDEMP <> ? ORDER BY CDEMP"_s,
                             {cdemp, cdemp});
        while (q.next())
            filiais << q.value(0).toInt();
    }
    // Without an inventory of its own for the date there is nothing to add
    // the branches into: the head office's goods would be left out of a
    // register made of the branches' alone.
    if (filiais.isEmpty() || !ExisteInventarioSalvo(s, cdemp, data)) {
        t.commit();
        return;
    }
    const QVariant d = dia(data);
    QString marcas;
    QVariantList valoresDasFiliais;
    for (int f : filiais) {
        marcas += marcas.isEmpty() ? u"?"_s : u", ?"_s;
        valoresDasFiliais << f;
    }
    // Products the company holds: every branch's quantities are added.
    const QString soma = u"COALESCE(%1, 0) + COALESCE((SELECT SUM(b.%1) FROM T_INVENTARIO b WHERE b.DTINVENT = ? AND "
                          "b.CDITEM = T_INVENTARIO.CDITEM AND b.CDEMP IN (%2)), 0)"_s;
    QStringList sets;
    QVariantList valores;
    for (const QString &c : {u"ENTRADAS"_s, u"SAIDAS"_s, u"QTDE"_s, u"SALDO"_s, u"SALDOANT"_s}) {
        sets << c + u" = "_s + soma.arg(c, marcas);
        valores << d << valoresDasFiliais;
    }
    // Products it lacks, read before any is copied: one row each, from the
    // first branch that has it, with the quantities of every branch summed.
    QList<LinhaDoInventario> novas;
    QHash<int, qsizetype> posicao;
    {
        QSqlQuery q = s.exec(u"SELECT b.CDITEM, b.DEITEM, b.UNDVEN, b.VALCMP, b.SALDOANT, b.ENTRADAS, b.SAIDAS, b.SALDO, "
                              "b.QTDE, b.DATA, b.ST, b.EMPITEM FROM T_INVENTARIO b WHERE b.DTINVENT = ? AND b.CDEMP IN (%1) "
                              "AND NOT EXISTS (SELECT 1 FROM T_INVENTARIO m WHERE m.CDEMP = ? AND m.DTINVENT = ? AND "
                              "m.CDITEM = b.CDITEM) ORDER BY b.CDEMP, b.AUTOCOD"_s.arg(marcas),
                             QVariantList{d} + valoresDasFiliais + QVariantList{cdemp, d});
        while (q.next()) {
            const int item = q.value(0).toInt();
            const auto ja = posicao.constFind(item);
            if (ja != posicao.constEnd()) {
                LinhaDoInventario &l = novas[*ja];
                l.saldoant += ValorDaCelula(q.value(4));
                l.entradas += ValorDaCelula(q.value(5));
                l.saidas += ValorDaCelula(q.value(6));
                l.saldo += ValorDaCelula(q.value(7));
                l.qtde += ValorDaCelula(q.value(8));
                continue;
            }
            const LinhaDoInventario l = linhaLida(q);
            posicao.insert(item, novas.size());
            novas << l;
        }
    }
    valores << cdemp << d;
    s.command(u"UPDATE T_INVENTARIO SET "_s + sets.join(u", "_s) + u" WHERE CDEMP = ? AND DTINVENT = ?"_s, valores);
    QList<QVariantList> r;
    for (const LinhaDoInventario &l : novas)
        r << celulas(l, cdemp, data, l.qtde);
    inserir(s, r);
    t.commit();
}

} // namespace vx::stock::inventario
