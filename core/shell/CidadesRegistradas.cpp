#include "core/shell/CidadesRegistradas.h"

#include "core/db/Session.h"
#include "core/util/TextFold.h"

#include <QSqlQuery>

namespace vx::shell {

QStringList CidadesRegistradas::DaUf(const QString &uf) const
{
    QStringList nomes;
    QSqlQuery q = m_session.exec(QStringLiteral("SELECT DISTINCT DECID FROM T_CID WHERE UF = ? AND DECID IS NOT NULL "
                                                "ORDER BY DECID"),
                                 {uf.trimmed().toUpper()});
    while (q.next())
        if (const QString nome = q.value(0).toString(); !nome.trimmed().isEmpty())
            nomes << nome;
    return nomes;
}

std::optional<QString> CidadesRegistradas::Registrada(const QString &cidade, const QString &uf) const
{
    const QString procurado = TextFold::comparable(cidade);
    if (procurado.isEmpty() || uf.trimmed().isEmpty())
        return std::nullopt;
    std::optional<QString> achada;
    for (const QString &nome : DaUf(uf)) {
        // The exact spelling wins over a folded match.
        if (nome == cidade)
            return nome;
        if (!achada && TextFold::comparable(nome) == procurado)
            achada = nome;
    }
    return achada;
}

} // namespace vx::shell
