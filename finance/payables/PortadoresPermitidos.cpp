/*
 * Turns a user's rights into a set of carrier names and applies it two ways: as the list of
 * carriers to offer and as an SQL condition on a carrier number. Both ask permite, so a single
 * name comparison rules them.
 */
#include "finance/payables/PortadoresPermitidos.h"

#include "core/db/Session.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace {

constexpr qsizetype TamanhoDoPrefixo = 8; // "Portador"

QString dobrado(const QString &nome)
{
    return nome.trimmed().toCaseFolded();
}

} // namespace

QString Portador::rotulo(int digitos) const
{
    // Carrier 7 named BANCO X gives "007 - BANCO X"; a code longer than digitos stays whole.
    return u"%1 - %2"_s.arg(cdban.trimmed().rightJustified(digitos, u'0'), deban.trimmed());
}

bool EhCarteira(const QString &deban)
{
    return deban.contains(u"CARTEIRA"_s);
}

PortadoresPermitidos::PortadoresPermitidos(bool administrador, const QStringList &direitos)
    : m_administrador(administrador)
{
    for (const QString &d : direitos)
        if (d.startsWith(u"portador"_s, Qt::CaseInsensitive) && d.size() > TamanhoDoPrefixo)
            m_nomes << dobrado(d.mid(TamanhoDoPrefixo));
}

bool PortadoresPermitidos::permite(const QString &deban) const
{
    return m_administrador || m_nomes.contains(dobrado(deban));
}

QList<Portador> PortadoresPermitidos::ativos(Session &s) const
{
    QList<Portador> lista;
    QSqlQuery q = s.exec(u"SELECT CDBAN, DEBAN FROM T_BCO WHERE COALESCE(ATIVO, 'N') <> 'N' AND "
                         "TRIM(COALESCE(CDBAN, '')) <> '' ORDER BY DEBAN, CDBAN"_s);
    while (q.next()) {
        const Portador p{q.value(0).toString().trimmed(), q.value(1).toString().trimmed()};
        // The name test comes before the duplicate test, so a refused row never takes the number
        // from a permitted one that repeats it.
        if (!permite(p.deban))
            continue;
        if (std::none_of(lista.cbegin(), lista.cend(), [&p](const Portador &o) { return o.cdban == p.cdban; }))
            lista << p;
    }
    return lista;
}

QString PortadoresPermitidos::condicao(Session &s, const QString &coluna, QVariantList &valores) const
{
    if (m_administrador)
        return {};
    QStringList marcas;
    QSqlQuery q = s.exec(u"SELECT CDBAN, DEBAN FROM T_BCO"_s);
    while (q.next()) {
        bool ok = false;
        // A code that is not a number cannot match a numeric column, so it gets no mark.
        const int codigo = q.value(0).toString().trimmed().toInt(&ok);
        if (ok && permite(q.value(1).toString())) {
            marcas << u"?"_s;
            valores << codigo;
        }
    }
    // An empty IN () is not valid SQL, hence a condition that is false for every row.
    if (marcas.isEmpty())
        return u"1 = 0"_s;
    return u"%1 IN (%2)"_s.arg(coluna, marcas.join(u", "_s));
}

} // namespace vx::finance
