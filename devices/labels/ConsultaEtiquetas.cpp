#include "devices/labels/ConsultaEtiquetas.h"

#include "core/db/Session.h"
#include "core/util/Error.h"

#include <QSqlQuery>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vx::devices {

qint64 CodigoDigitado(const QString &texto, const QString &campo)
{
    bool ok = false;
    const qint64 v = texto.trimmed().toLongLong(&ok);
    if (!ok)
        throw Error(u"%1 inválido: %2"_s.arg(campo, texto.trimmed()));
    return v;
}

namespace {

// A row of code, description, retail and wholesale prices, unit,
// manufacturer and barcode, in this order.
std::optional<ItemEtiqueta> primeiroItem(QSqlQuery &q)
{
    if (!q.next())
        return std::nullopt;
    ItemEtiqueta i;
    i.cditem = q.value(0).toLongLong();
    i.deitem = q.value(1).toString();
    i.preco = Currency::fromVariant(q.value(2));
    i.precoatac = Currency::fromVariant(q.value(3));
    i.undven = q.value(4).toString();
    i.mrcitem = q.value(5).toString();
    i.barcodeit = q.value(6).toString();
    return i;
}

} // namespace

std::optional<ItemEtiqueta> ConsultaEtiquetas::daVisao(const QString &coluna, const QVariant &valor)
{
    QSqlQuery q = m_s.exec(u"SELECT cditem, deitem, preco, precoatac, undven, mrcitem, barcodeit FROM ViewSaldoEstPorEmp "
                           "WHERE %1 = ? AND empsaldo = ? AND empitem = ? ORDER BY cditem"_s.arg(coluna),
                           {valor, m_e.empresa, m_e.matriz});
    return primeiroItem(q);
}

std::optional<ItemEtiqueta> ConsultaEtiquetas::PorCodigo(const QString &codigo)
{
    return daVisao(u"cditem"_s, CodigoDigitado(codigo, u"Código"_s));
}

std::optional<ItemEtiqueta> ConsultaEtiquetas::PorBarras(const QString &barras)
{
    return daVisao(u"barcodeit"_s, barras.trimmed());
}

namespace {

// The description as the labels print it: in the head office's city the
// manufacturer's name is moved to the end, elsewhere it is appended.
QString descricao(const QString &deitem, const QString &mrcitem, bool mesmaCidade)
{
    const QString mrc = mrcitem.trimmed();
    if (!mesmaCidade)
        return deitem + u' ' + mrcitem;
    QString d = deitem;
    if (!mrc.isEmpty())
        d.remove(mrc);
    return d + u' ' + mrc;
}

} // namespace

QList<ItemEtiqueta> ConsultaEtiquetas::Pesquisar(const FiltroEtiquetas &f)
{
    const Dialect &d = m_s.dialect();
    const bool mesma = m_e.mesmaCidade();
    QString sql = mesma ? u"SELECT B.cditem, B.deitem, B.mrcitem, B.precoatac, B.preco, B.undven, B.barcodeit "
                          "FROM t_itens B WHERE 1 = 1"_s
                        : u"SELECT B.cditem, B.deitem, B.mrcitem, C.precoatac, C.preco, B.undven, B.barcodeit "
                          "FROM t_itens B JOIN t_custocid C ON C.cditem = B.cditem AND C.empitem = B.cdemp "
                          "AND C.codibge = ? WHERE 1 = 1"_s;
    QVariantList v;
    if (!mesma)
        v << m_e.ibgeEmpresa;
    if (!f.nome.trimmed().isEmpty()) {
        sql += u" AND "_s + d.ciLike(u"B.deitem"_s, u"?"_s) + u" ESCAPE '\\'"_s;
        v << PrefixoLike(f.nome.trimmed());
    }
    if (!f.fabricante.trimmed().isEmpty()) {
        sql += u" AND "_s + d.ciLike(u"B.mrcitem"_s, u"?"_s) + u" ESCAPE '\\'"_s;
        v << PrefixoLike(f.fabricante.trimmed());
    }
    if (!f.codigo.trimmed().isEmpty()) {
        sql += u" AND B.cditem = ?"_s;
        v << CodigoDigitado(f.codigo, u"Código"_s);
    }
    if (f.grupo != 0) {
        sql += u" AND B.cdgruit = ?"_s;
        v << f.grupo;
    }
    if (!f.fornecedor.trimmed().isEmpty()) {
        sql += u" AND B.cdfor = ?"_s;
        v << CodigoDigitado(f.fornecedor, u"Fornecedor"_s);
    }
    QSqlQuery q = m_s.exec(sql, v);
    QList<ItemEtiqueta> r;
    while (q.next()) {
        ItemEtiqueta i;
        i.cditem = q.value(0).toLongLong();
        i.deitem = descricao(q.value(1).toString(), q.value(2).toString(), mesma);
        i.mrcitem = q.value(2).toString();
        const Currency atacado = Currency::fromVariant(q.value(3));
        const Currency varejo = Currency::fromVariant(q.value(4));
        i.precoatac = atacado;
        i.preco = varejo;
        if (f.tabela.codtab != 0) {
            // The wholesale price as base, and the retail one kept beside it.
            const Currency base = f.atacado ? atacado : varejo;
            i.preco = PrecoDaTabela(base, f.tabela.taxa, f.tabela.acrescimo);
            if (f.atacado)
                i.precoatac = varejo;
        }
        i.undven = q.value(5).toString();
        i.barcodeit = q.value(6).toString();
        i.quant = 1;
        r << i;
    }
    std::stable_sort(r.begin(), r.end(), [](const ItemEtiqueta &a, const ItemEtiqueta &b) { return a.deitem < b.deitem; });
    return r;
}

std::optional<ItemEtiqueta> ConsultaEtiquetas::Previa(const QString &codigo, int empresaCad)
{
    const qint64 cditem = CodigoDigitado(codigo, u"Código"_s);
    QSqlQuery q = m_e.mesmaCidade()
                      ? m_s.exec(u"SELECT B.cditem, B.deitem, B.preco, B.precoatac, B.undven, B.mrcitem, B.barcodeit "
                                 "FROM t_itens B WHERE B.cditem = ? AND B.cdemp = ?"_s,
                                 {cditem, empresaCad})
                      : m_s.exec(u"SELECT B.cditem, B.deitem, C.preco, C.precoatac, B.undven, B.mrcitem, B.barcodeit "
                                 "FROM t_itens B JOIN t_custocid C ON C.cditem = B.cditem AND C.empitem = B.cdemp "
                                 "AND C.codibge = ? WHERE B.cditem = ? AND B.cdemp = ?"_s,
                                 {m_e.ibgeEmpresa, cditem, empresaCad});
    return primeiroItem(q);
}

QList<TabelaDePreco> ConsultaEtiquetas::Tabelas()
{
    QSqlQuery q = m_s.exec(u"SELECT codtab, detab, txtab, tptaxa FROM t_tabpreco ORDER BY codtab"_s);
    QList<TabelaDePreco> r;
    while (q.next())
        r << TabelaDePreco{q.value(0).toInt(), q.value(1).toString(), Currency::fromVariant(q.value(2)),
                           q.value(3).toString().trimmed() == u"A"_s};
    return r;
}

std::optional<TabelaDePreco> ConsultaEtiquetas::Tabela(int codtab)
{
    for (const TabelaDePreco &t : Tabelas())
        if (t.codtab == codtab)
            return t;
    return std::nullopt;
}

QList<QPair<int, QString>> ConsultaEtiquetas::Grupos()
{
    QSqlQuery q = m_s.exec(u"select cdgru, degru from t_gritens where rtrim(ltrim(degru))<>'' order by 2"_s);
    QList<QPair<int, QString>> r;
    while (q.next())
        r << qMakePair(q.value(0).toInt(), q.value(1).toString());
    return r;
}

QList<int> ConsultaEtiquetas::Empresas()
{
    QSqlQuery q = m_s.exec(u"Select cdemp from t_emp order by cdemp asc"_s);
    QList<int> r;
    while (q.next())
        r << q.value(0).toInt();
    return r;
}

bool ConsultaEtiquetas::Atacadista()
{
    return m_s.scalar(u" select atacadista from t_emp  where cdemp = ?"_s, {m_e.empresa}).toString().trimmed() == u"S"_s;
}

} // namespace vx::devices
