/*
 * Lists products with their promotions page by page and writes edited grid rows back to T_ITPROMO.
 * Listar assembles one SELECT from optional pieces, binding the values in the order of their
 * placeholders. Salvar passes each row through PodeGravar, then updates the product's current
 * promotions or inserts a new one, with a single commit at the end. Which stored promotions still
 * run is decided by the database's day, while a typed date is compared with the injected clock.
 */
#include "stock/products/PromocoesDeVendas.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Celulas.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/Texts.h"

#include <QSqlQuery>

namespace vx::stock {

using namespace Qt::StringLiterals;

namespace {

QVariant momento(const QDateTime &d)
{
    return procedures::sql::bind(d);
}

// Whether a promotion still runs is judged on the database's day, one for
// every terminal; only the save's own check of the typed date reads the
// workstation's clock.
QDate DiaDoServidor(Session &s)
{
    return procedures::sql::dateTime(s.scalar(u"SELECT "_s + s.dialect().today())).date();
}

} // namespace

// Both arguments are kept as references, so the session and the clock must outlive this object.
PromocoesDeVendas::PromocoesDeVendas(Session &session, const Clock &relogio) : m_session(session), m_relogio(relogio)
{
}

// The sort ends in AUTOCOD so that several promotions of one product keep a fixed order and do not
// shift between pages.
QList<LinhaDaPromocao> PromocoesDeVendas::Listar(const FiltroDasPromocoes &f, int inicio, int quantidade)
{
    const Dialect &d = m_session.dialect();
    const QDate hoje = DiaDoServidor(m_session);
    // Placeholders are positional, so values must be appended in the order their question marks
    // appear in the final text. With no company, product "12" and the promotion filter on, that is
    // logged company, midnight, 12, 23:59:59.
    QVariantList v;
    QString emp = u"p.EMPROMO"_s;
    if (f.empresa == 0) {
        // A bare parameter in the select list has no column to take its type from, hence the cast
        // outside SQLite.
        emp = d.isSQLite() ? u"?"_s : u"CAST(? AS INTEGER)"_s;
        v << f.empresaLogada;
    }
    v << momento(QDateTime(hoje, QTime(0, 0)));
    QStringList onde;
    const QString produto = f.produto.trimmed();
    if (!produto.isEmpty()) {
        if (TemLetra(produto)) {
            onde << d.ciLike(u"i.DEITEM"_s, u"?"_s);
            v << RemoveAcentos(produto) + u'%';
        } else {
            bool ok = false;
            // Text without letters must be a whole number that fits an int; "12-3" raises the
            // error instead of listing nothing.
            const int codigo = produto.toInt(&ok);
            if (!ok)
                throw Error(u"\"%1\" não é um código de produto válido."_s.arg(produto));
            onde << u"i.CDITEM = ?"_s;
            v << codigo;
        }
    }
    if (f.somenteEmPromocao) {
        // A condition on `p` also drops products without a promotion, because the LEFT JOIN gives
        // them a NULL date.
        onde << u"p.DATA_PROMO >= ?"_s;
        v << momento(QDateTime(hoje, QTime(23, 59, 59)));
        if (f.empresa != 0) {
            onde << u"p.EMPROMO = ?"_s;
            v << f.empresa;
        }
    }
    // Joined on the product row, code and owning company: the code alone
    // would give one product the promotions of another company's product.
    QSqlQuery q = m_session.exec(
        u"SELECT %1, i.CDITEM, i.CDEMP, i.DEITEM, i.UNDVEN, i.PRECO, i.PRECOMIN, i.CUSTO, p.PRECOPROMO, "
        "CASE WHEN p.DATA_PROMO < ? THEN NULL ELSE p.DATA_PROMO END, p.AUTOCOD "
        "FROM T_ITENS i LEFT JOIN T_ITPROMO p ON p.CDITEM = i.CDITEM AND p.EMPITEM = i.CDEMP%2 "
        "ORDER BY i.DEITEM, i.CDITEM, p.AUTOCOD%3"_s.arg(emp, onde.isEmpty() ? QString() : u" WHERE "_s + onde.join(u" AND "_s),
                                                     d.limit(quantidade, inicio)),
        v);
    QList<LinhaDaPromocao> r;
    while (q.next()) {
        LinhaDaPromocao l;
        if (!q.value(0).isNull())
            l.empromo = q.value(0).toInt();
        l.cditem = q.value(1).toInt();
        l.cdemp = q.value(2).toInt();
        l.deitem = q.value(3).toString();
        l.undven = q.value(4).toString();
        l.preco = ValorDaCelula(q.value(5));
        l.precomin = ValorDaCelula(q.value(6));
        l.custo = ValorDaCelula(q.value(7));
        // NULL stays apart from zero here, since PodeGravar refuses a missing price.
        if (!q.value(8).isNull())
            l.precopromo = ValorDaCelula(q.value(8));
        l.dataPromo = q.value(9).toDateTime();
        r << l;
    }
    return r;
}

// The price is tested for presence before it is dereferenced. With price 10 and minimum 8, a
// promotional 7.99 passes and 8 does not; a minimum of 10 would still be accepted.
bool PromocoesDeVendas::PodeGravar(const LinhaDaPromocao &l, const QDateTime &agora)
{
    // A price left blank is no price: read as zero it would put the item on
    // sale for nothing until the date.
    return l.dataPromo.isValid() && l.precopromo && *l.precopromo < l.precomin && l.precomin <= l.preco &&
           l.dataPromo >= agora;
}

int PromocoesDeVendas::Salvar(const QList<LinhaDaPromocao> &linhas, const QString &hostname, const QString &ip)
{
    // Read once, so that all rows of the grid are judged against the same instant.
    const QDateTime agora = m_relogio.now();
    const QVariant inicioDoDia = momento(QDateTime(DiaDoServidor(m_session), QTime(0, 0)));
    Transaction t(m_session);
    int gravadas = 0;
    for (const LinhaDaPromocao &l : linhas) {
        // Rows that do not qualify are skipped without an error, so the result can be smaller than
        // the list.
        if (!PodeGravar(l, agora))
            continue;
        try {
            // The price conditions test what is stored in the table, not the values just typed.
            QSqlQuery atuais = m_session.exec(
                u"SELECT AUTOCOD FROM T_ITPROMO WHERE CDITEM = ? AND EMPITEM = ? AND PRECOPROMO < PRECOMIN AND "
                "PRECOMIN <= PRECO AND DATA_PROMO >= ? ORDER BY AUTOCOD"_s,
                {l.cditem, l.cdemp, inicioDoDia});
            // The keys are collected and the cursor is finished before the same table is written.
            QVariantList codigos;
            while (atuais.next())
                codigos << atuais.value(0);
            atuais.finish();
            // Both statements share these nine values in this order; the insert appends CDITEM and
            // EMPROMO, the update AUTOCOD.
            const QVariantList valores{l.preco.toVariant(), l.precomin.toVariant(), l.precopromo->toVariant(),
                                       l.undven, l.cdemp, l.custo.toVariant(), hostname, ip, momento(l.dataPromo)};
            if (codigos.isEmpty()) {
                m_session.command(u"INSERT INTO T_ITPROMO (PRECO, PRECOMIN, PRECOPROMO, UNDVEN, EMPITEM, CUSTO, HOSTNAME, "
                                  "IP, DATA_PROMO, CDITEM, EMPROMO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                                  QVariantList(valores) << l.cditem << l.empromo.value_or(0));
            } else {
                for (const QVariant &c : codigos)
                    m_session.command(u"UPDATE T_ITPROMO SET PRECO = ?, PRECOMIN = ?, PRECOPROMO = ?, UNDVEN = ?, "
                                      "EMPITEM = ?, CUSTO = ?, HOSTNAME = ?, IP = ?, DATA_PROMO = ? WHERE AUTOCOD = ?"_s,
                                      QVariantList(valores) << c);
            }
            // Counts grid rows, not table rows: a product with three current promotions adds one.
            ++gravadas;
        } catch (const Error &e) {
            // Rethrown to name the product; leaving here skips the commit for the rows already
            // written too.
            throw Error(u"A promoção do produto %1 não foi gravada: %2\nNenhuma promoção foi alterada."_s.arg(l.cditem).arg(
                            e.message()),
                        e.detail());
        }
    }
    t.commit();
    return gravadas;
}

} // namespace vx::stock
