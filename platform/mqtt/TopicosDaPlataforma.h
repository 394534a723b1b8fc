#pragma once

#include <QString>

namespace vx {
class Session;
}

namespace vx::platform {

// Accented letters to their plain form, then A-Z to lower case.
QString RemoverAcentosPlataforma(const QString &texto);
// The company's name as the tenant segment of its activation topics: the
// first two words of the first name that is not blank (short name, legal
// name, trade name), joined, with a third word after a connective such as
// "de" or "da"; at most 50 characters.
QString SlugDeNome(const QString &nome);
QString SlugEmpresaPlataforma(Session &session, int empresa);
// The first 24 lower-case hexadecimal digits of the SHA-256 of the trimmed token.
QString HashTokenTopico(const QString &token);

QString TopicoAtivacaoRequest(Session &session, int empresa);
QString TopicoAtivacaoStatus(Session &session, int empresa, const QString &requestId, const QString &pollToken);
QString TopicoAtivacaoErro(Session &session, int empresa, const QString &requestId, const QString &pollToken);
QString TopicoSyncUpRequest(const QString &tenant);
QString TopicoSyncUpStatus(const QString &tenant);
QString TopicoSyncDownRequest(const QString &tenant);
QString TopicoSyncDownStatus(const QString &tenant);
QString TopicoClienteOnline(const QString &tenant, const QString &clientId);
QString TopicoClienteHeartbeat(const QString &tenant, const QString &clientId);

} // namespace vx::platform
