/*
 * Looks up prices by what the user types and returns them in pages. Pesquisar only prepares the
 * condition and its values; the database is read by Proximos, which must come after it and
 * continues from the count of rows already returned. PrecoComPromocao stands apart from the search
 * and uses just the company and the date given at construction.
 */
#include "sales/counter/ConsultaDePrecos.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/util/Texts.h"
#include "core/db/ValoresSql.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::sales {

// The trimmed text decides the first case, so " 789" is still a code, and so is "12-3", which has
// no letter. With letters, the leading blanks choose: "arroz" searches the start of the
// description, " arroz" anywhere in it, and "  arroz" the start of the brand.
FormaDaBusca FormaDe(const QString &digitado)
{
    if (!TemLetra(digitado.trimmed()))
        return FormaDaBusca::CodigoOuBarras;
    if (!digitado.startsWith(u' '))
        return FormaDaBusca::InicioDaDescricao;
    if (digitado.size() > 1 && digitado.at(1) == u' ')
        return FormaDaBusca::InicioDaMarca;
    return FormaDaBusca::ContemNaDescricao;
}

ConsultaDePrecos::ConsultaDePrecos(Session &session, int empresa, QDate hoje)
    : m_session(session), m_empresa(empresa), m_hoje(hoje)
{
}

void ConsultaDePrecos::Pesquisar(const QString &digitado)
{
    const QString u = digitado.trimmed();
    m_lidos = 0;
    m_temMais = !u.isEmpty();
    // The company goes first because its placeholder precedes m_onde in the statement of Proximos;
    // each case then adds as many values as its condition has placeholders.
    m_valores = {m_empresa};
    const Dialect &d = m_session.dialect();
    const QString escape = u" ESCAPE '\\'"_s;
    switch (FormaDe(digitado)) {
    case FormaDaBusca::CodigoOuBarras:
        // The code is compared as text, so a long barcode need not fit an integer. It also means
        // "007" does not find code 7.
        m_onde = u"(%1 = ? OR I.BARCODEIT = ?)"_s.arg(d.isSQLite() ? u"CAST(I.CDITEM AS TEXT)"_s
                                                                   : u"CAST(I.CDITEM AS VARCHAR)"_s);
        m_valores << u << u;
        break;
    case FormaDaBusca::InicioDaDescricao:
        m_onde = d.ciLike(u"I.DEITEM"_s, u"?"_s) + escape;
        m_valores << EscaparLike(u) + u'%';
        break;
    case FormaDaBusca::ContemNaDescricao:
        m_onde = d.ciLike(u"I.DEITEM"_s, u"?"_s) + escape;
        m_valores << u'%' + EscaparLike(u) + u'%';
        break;
    case FormaDaBusca::InicioDaMarca:
        m_onde = d.ciLike(u"I.MRCITEM"_s, u"?"_s) + escape;
        m_valores << EscaparLike(u) + u'%';
        break;
    }
}

// With 45 matches and pages of 20, the first two calls read 21 rows and return 20, and the third
// returns 5 and clears m_temMais. The code in the ordering keeps products with equal descriptions
// in a steady order, so that pages neither repeat nor skip them.
QList<PrecoConsultado> ConsultaDePrecos::Proximos(int quantos)
{
    QList<PrecoConsultado> out;
    if (!m_temMais || quantos <= 0)
        return out;
    // One row more than asked says whether another page follows.
    const QString sql = u"SELECT I.CDITEM, I.DEITEM, I.PRECO FROM T_ITENS I WHERE I.CDEMP = ? AND "_s + m_onde
                        + u" ORDER BY I.DEITEM, I.CDITEM"_s + m_session.dialect().limit(quantos + 1, m_lidos);
    QSqlQuery q = m_session.exec(sql, m_valores);
    while (q.next()) {
        if (out.size() == quantos) {
            m_lidos += quantos;
            return out;
        }
        out << PrecoConsultado{q.value(0).toInt(), q.value(1).toString().trimmed(), sql::lerDinheiro(q.value(2))};
    }
    m_lidos += int(out.size());
    m_temMais = false;
    return out;
}

// Only the promotion with the highest CDPROMO is considered: if it is inactive or expired, older
// ones are not tried. The last day of validity still counts, and a promotional price above the
// normal one is ignored.
Currency ConsultaDePrecos::PrecoComPromocao(int cditem, Currency preco)
{
    QSqlQuery q = m_session.exec(
        u"SELECT P.ST, P.DTVAL, X.PRECOPROMO FROM T_ITPROMO X LEFT JOIN T_PROMO P ON P.AUTOCOD = X.CDPROMO "
        "WHERE X.CDITEM = ? AND X.EMPITEM = ? ORDER BY X.CDPROMO DESC"_s
            + m_session.dialect().limit(1),
        {cditem, m_empresa});
    // The left join yields a null status when the promotion's own row is gone, and the price then
    // stays unchanged.
    if (!q.next() || q.value(0).isNull())
        return preco;
    const QDate validade = sql::lerData(q.value(1));
    if (q.value(0).toString().trimmed() != u"A" || !validade.isValid() || validade < m_hoje)
        return preco;
    return std::min(preco, sql::lerDinheiro(q.value(2)));
}

} // namespace vx::sales
