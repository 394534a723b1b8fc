#include "stock/products/BuscaDeProdutos.h"

#include "core/db/Session.h"
#include "core/migration/BuscaDeProdutos.h"
#include "core/migration/BuscaPorTrigramas.h"
#include "core/util/Texts.h"

#include <QSqlQuery>

namespace vx::stock {

using namespace Qt::StringLiterals;

namespace {

const QString Campos = u"i.CDITEM, i.CDEMP, i.DEITEM, i.UNDVEN, i.MRCITEM, i.COD_DO_FAB, i.BARCODEIT, i.ATIVOSN, i.PRECO"_s;

ProdutoEncontrado ler(const QSqlQuery &q)
{
    ProdutoEncontrado p;
    p.cditem = q.value(0).toInt();
    p.cdemp = q.value(1).toInt();
    p.deitem = q.value(2).toString();
    p.undven = q.value(3).toString();
    p.mrcitem = q.value(4).toString();
    p.cod_do_fab = q.value(5).toString();
    p.barcodeit = q.value(6).toString();
    p.ativosn = q.value(7).toString();
    p.preco = Currency::fromVariant(q.value(8)).roundedHalfAwayFromZero(4);
    return p;
}

} // namespace

BuscaDeProdutos::BuscaDeProdutos(Session &session) : m_session(session) {}

QList<ProdutoEncontrado> BuscaDeProdutos::Pagina(const PedidoDeBusca &pedido)
{
    const Dialect &d = m_session.dialect();
    const QString texto = RemoveAcentos(pedido.texto).trimmed();
    QStringList onde;
    QVariantList v;
    if (!texto.isEmpty()) {
        const bool contem = pedido.modo == PedidoDeBusca::Modo::Contem && texto.size() >= MinimoParaConter;
        const QString padrao = (contem ? u"%"_s : QString()) + texto + u"%"_s;
        if (d.isSQLite() && texto.size() >= MinimoParaConter) {
            onde << u"i.CDITEM IN (SELECT rowid FROM %1 WHERE %1 MATCH ?)"_s.arg(
                QLatin1String(TabelaDaBuscaDeProdutos));
            v << FraseDaBuscaPorTrigramas(u"deitem mrcitem cod_do_fab barcodeit"_s, texto);
        }
        QStringList ou;
        for (const char *c : {"i.DEITEM", "i.MRCITEM", "i.COD_DO_FAB", "i.BARCODEIT"}) {
            ou << d.ciLike(QLatin1String(c), u"?"_s);
            v << padrao;
        }
        onde << u"("_s + ou.join(u" OR "_s) + u')';
    }
    if (pedido.apenasAtivos)
        onde << u"i.ATIVOSN = 'S'"_s;
    if (pedido.depoisDe) {
        onde << u"(i.DEITEM > ? OR (i.DEITEM = ? AND i.CDITEM > ?))"_s;
        v << pedido.depoisDe->first << pedido.depoisDe->first << pedido.depoisDe->second;
    }
    const QString sql = u"SELECT %1 FROM T_ITENS i%2 ORDER BY i.DEITEM, i.CDITEM%3"_s.arg(
        Campos, onde.isEmpty() ? QString() : u" WHERE "_s + onde.join(u" AND "_s), d.limit(pedido.quantidade));
    QSqlQuery q = m_session.exec(sql, v);
    QList<ProdutoEncontrado> r;
    while (q.next())
        r << ler(q);
    return r;
}

std::optional<ProdutoEncontrado> BuscaDeProdutos::PorCodigo(int cditem, int empresaPreferida)
{
    QSqlQuery q = m_session.exec(u"SELECT %1 FROM T_ITENS i WHERE i.CDITEM = ? ORDER BY CASE WHEN i.CDEMP = ? THEN 0 "
                                 "ELSE 1 END, i.CDEMP%2"_s.arg(Campos, m_session.dialect().limit(1)),
                                 {cditem, empresaPreferida});
    if (!q.next())
        return std::nullopt;
    return ler(q);
}

} // namespace vx::stock
