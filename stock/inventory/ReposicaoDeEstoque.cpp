/*
 * Composes paged queries over the items, one for a replenishment list with a balance column per
 * shop and one for a bar code list. Shop and item columns are read from the database first and
 * passed in. The two builders run nothing: they return the text, its bound values, the order, and
 * a count wrapped round the same selection.
 */
#include "stock/inventory/ReposicaoDeEstoque.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace vx::stock::reposicao {

QList<ColunaDaLoja> ColunasDasLojas(Session &s)
{
    QList<ColunaDaLoja> r;
    QStringList titulos;
    QSqlQuery q = s.exec(u"SELECT CDEMP, APELIDO FROM T_EMP ORDER BY CDEMP"_s);
    while (q.next()) {
        const qint64 cdemp = q.value(0).toLongLong();
        // Titles are compared trimmed and in capitals: if shops 3 and 8 are both Centro, 3 keeps
        // CENTRO and 8 becomes EMPRESA 8.
        QString titulo = q.value(1).toString().trimmed().toUpper();
        if (titulo.isEmpty() || titulos.contains(titulo))
            titulo = u"EMPRESA %1"_s.arg(cdemp);
        titulos << titulo;
        r << ColunaDaLoja{cdemp, u"S%1"_s.arg(cdemp), titulo};
    }
    return r;
}

ConsultaPaginada Reposicao(const QList<ColunaDaLoja> &lojas, const FiltroDaReposicao &f)
{
    // The parenthesis stays open, so that each use can add a condition before closing it.
    const QString saldo = u"(SELECT SUM(x.SALDO) FROM T_SALDOIT x WHERE x.CDITEM = a.CDITEM AND x.EMPITEM = a.CDEMP"_s;
    QStringList colunas{u"a.CDITEM"_s, u"a.CDEMP AS EMPITEM"_s, u"COALESCE(a.DEITEM, '') AS DEITEM"_s,
                        u"a.UNDVEN"_s, u"a.MRCITEM"_s, saldo + u") AS SLDATUAL"_s};
    QVariantList valores;
    // These markers stand in the SELECT list, ahead of those in WHERE, so their values must be
    // added first.
    for (const ColunaDaLoja &l : lojas) {
        colunas << saldo + u" AND x.CDEMP = ?) AS "_s + l.campo;
        valores << l.cdemp;
    }
    QStringList w{u"a.ATIVOPROD = 'S'"_s};
    if (!f.descricao.trimmed().isEmpty()) {
        w << u"UPPER(a.DEITEM) LIKE ? ESCAPE '\\'"_s;
        valores << LikeComecandoCom(f.descricao.toUpper());
    }
    if (!f.unidade.trimmed().isEmpty()) {
        // The unit is a pattern of the user's own: "K_" lists "KG" and "KT".
        w << u"a.UNDVEN LIKE ?"_s;
        valores << f.unidade.trimmed();
    }
    if (!f.fabricante.trimmed().isEmpty()) {
        w << u"UPPER(a.MRCITEM) LIKE ? ESCAPE '\\'"_s;
        valores << LikeContendo(f.fabricante.toUpper());
    }
    // An item without balance rows sums to NULL, which fails this test too and drops out.
    if (!f.mostrarSemSaldo)
        w << saldo + u") > 0"_s;
    // With both flags set, apenasIndisponiveis wins.
    if (f.apenasIndisponiveis)
        w << u"a.ATIVOSN = 'N'"_s;
    else if (f.apenasDisponiveis)
        w << u"a.ATIVOSN = 'S'"_s;
    ConsultaPaginada c;
    c.selecao = u"SELECT "_s + colunas.join(u", "_s) + u" FROM T_ITENS a WHERE "_s + w.join(u" AND "_s);
    c.valores = valores;
    c.ordem = {{u"DEITEM"_s}, {u"CDITEM"_s}};
    // The count repeats the selection whole, so it needs the same values in the same order.
    c.totais = u"SELECT COUNT(*) FROM ("_s + c.selecao + u") t"_s;
    c.valoresDosTotais = valores;
    return c;
}

QStringList ColunasDosProdutos(Session &s)
{
    // The condition lets no row through; the query is run for its column names alone.
    QSqlQuery q = s.exec(u"SELECT * FROM T_ITENS WHERE 1 = 0"_s);
    QStringList r;
    for (int i = 0; i < q.record().count(); ++i)
        r << q.record().fieldName(i).toUpper();
    return r;
}

ConsultaPaginada CodigosDeBarra(const QStringList &colunas, std::optional<qint64> empresa, bool porCodigo)
{
    QStringList lista;
    for (const QString &c : colunas)
        lista << (c == u"DEITEM"_s ? u"COALESCE(a.DEITEM, '') AS DEITEM"_s : u"a."_s + c);
    ConsultaPaginada r;
    r.selecao = u"SELECT "_s + lista.join(u", "_s) + u" FROM T_ITENS a"_s;
    if (empresa) {
        r.selecao += u" WHERE a.EMPIT = ?"_s;
        r.valores << *empresa;
    }
    // CDITEM settles the order of equal descriptions.
    r.ordem = porCodigo ? QList<ConsultaPaginada::Chave>{{u"CDITEM"_s}}
                        : QList<ConsultaPaginada::Chave>{{u"DEITEM"_s}, {u"CDITEM"_s}};
    r.totais = u"SELECT COUNT(*) FROM ("_s + r.selecao + u") t"_s;
    r.valoresDosTotais = r.valores;
    return r;
}

} // namespace vx::stock::reposicao
