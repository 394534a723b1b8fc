#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace vx {
class Session;
}

namespace vx::shell {

// The cities of the city register (T_CID) as the company register offers
// them. The login lists a company only when its city and state are a row of
// that register, spelled alike, so a company is saved only with a city the
// register holds, in the register's own spelling.
class CidadesRegistradas
{
public:
    explicit CidadesRegistradas(Session &session) : m_session(session) {}

    // The names of the state's cities, in alphabetical order, each once.
    QStringList DaUf(const QString &uf) const;
    // The register's spelling of `cidade` in the state: accents, case and
    // repeated blanks ignored; none when the state has no such city.
    std::optional<QString> Registrada(const QString &cidade, const QString &uf) const;

private:
    Session &m_session;
};

} // namespace vx::shell
