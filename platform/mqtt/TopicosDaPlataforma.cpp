/*
 * Builds the MQTT topic names, all under one versioned prefix followed by a tenant segment. The
 * activation topics derive that segment from the company's row, through SlugEmpresaPlataforma,
 * SlugDeNome and RemoverAcentosPlataforma, and so need a Session; the sync and client topics take
 * a tenant the caller already has and only trim and lower it. Nothing is cached, so each
 * activation topic reads the company row again.
 */
#include "platform/mqtt/TopicosDaPlataforma.h"

#include "core/db/Session.h"

#include <QCryptographicHash>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::platform {

namespace {

const QString Prefixo = u"zevo/v1/tenant/"_s;

QString segmentoTenant(const QString &tenant)
{
    return tenant.trimmed().toLower();
}

// The request id goes into the topic in lower case and the token only as its shortened hash, so
// the poll token itself cannot be read from the topic name.
QString ativacao(Session &session, int empresa, const QString &tipo, const QString &requestId,
                 const QString &pollToken)
{
    return Prefixo + SlugEmpresaPlataforma(session, empresa) + u"/activation/"_s + tipo + u'/'
        + requestId.trimmed().toLower() + u'/' + HashTokenTopico(pollToken);
}

} // namespace

QString RemoverAcentosPlataforma(const QString &texto)
{
    // The two strings are parallel: the letter at position i of the first becomes the one at
    // position i of the second, so they must keep equal lengths and the same order.
    static const QString de = u"áàãâäéèêëíìîïóòõôöúùûüçÁÀÃÂÄÉÈÊËÍÌÎÏÓÒÕÔÖÚÙÛÜÇ"_s;
    static const QString para = u"aaaaaeeeeiiiiooooouuuucAAAAAEEEEIIIIOOOOOUUUUC"_s;
    QString r = texto;
    for (QChar &c : r) {
        const int i = de.indexOf(c);
        if (i >= 0)
            c = para.at(i);
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    }
    return r;
}

QString SlugDeNome(const QString &nome)
{
    QString s = RemoverAcentosPlataforma(nome);
    // Whatever is not a digit or a plain letter becomes a space, so punctuation separates words:
    // "J&B Café" gives the words j, b, cafe and the slug "jb".
    for (QChar &c : s)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z')))
            c = u' ';
    const QStringList palavras = s.split(u' ', Qt::SkipEmptyParts);
    if (palavras.isEmpty())
        return {};
    static const QStringList conectivos{u"a"_s,  u"as"_s, u"com"_s, u"da"_s, u"das"_s, u"de"_s, u"do"_s,  u"dos"_s,
                                        u"e"_s,  u"em"_s, u"na"_s,  u"nas"_s, u"no"_s, u"nos"_s, u"para"_s};
    QString slug = palavras.first();
    if (palavras.size() > 1)
        slug += palavras.at(1);
    // With "Padaria do João Ltda" the second word "do" is a connective, so the third joins too:
    // "padariadojoao". "Casa Verde Ltda" stops at "casaverde".
    if (palavras.size() >= 3 && conectivos.contains(palavras.at(1).toLower()))
        slug += palavras.at(2);
    return slug.left(50);
}

QString SlugEmpresaPlataforma(Session &session, int empresa)
{
    // The column order is the order of preference for the loop below. An unknown company gives an
    // empty slug.
    QSqlQuery q = session.exec(u"SELECT APELIDO, DEEMP, FANTEMP FROM T_EMP WHERE CDEMP = ?"_s, {empresa});
    if (!q.next())
        return {};
    QString nome;
    for (int i = 0; i < 3 && nome.isEmpty(); ++i)
        nome = q.value(i).toString().trimmed();
    return SlugDeNome(nome);
}

QString HashTokenTopico(const QString &token)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(token.trimmed().toUtf8(), QCryptographicHash::Sha256).toHex().left(24));
}

QString TopicoAtivacaoRequest(Session &session, int empresa)
{
    return Prefixo + SlugEmpresaPlataforma(session, empresa) + u"/activation/request"_s;
}

QString TopicoAtivacaoStatus(Session &session, int empresa, const QString &requestId, const QString &pollToken)
{
    return ativacao(session, empresa, u"status"_s, requestId, pollToken);
}

QString TopicoAtivacaoErro(Session &session, int empresa, const QString &requestId, const QString &pollToken)
{
    return ativacao(session, empresa, u"error"_s, requestId, pollToken);
}

QString TopicoSyncUpRequest(const QString &tenant)
{
    return Prefixo + segmentoTenant(tenant) + u"/sync/up/request"_s;
}

QString TopicoSyncUpStatus(const QString &tenant)
{
    return Prefixo + segmentoTenant(tenant) + u"/sync/up/status"_s;
}

QString TopicoSyncDownRequest(const QString &tenant)
{
    return Prefixo + segmentoTenant(tenant) + u"/sync/down/request"_s;
}

QString TopicoSyncDownStatus(const QString &tenant)
{
    return Prefixo + segmentoTenant(tenant) + u"/sync/down/status"_s;
}

QString TopicoClienteOnline(const QString &tenant, const QString &clientId)
{
    // The client id is trimmed but keeps its case, unlike the tenant.
    return Prefixo + segmentoTenant(tenant) + u"/client/"_s + clientId.trimmed() + u"/online"_s;
}

QString TopicoClienteHeartbeat(const QString &tenant, const QString &clientId)
{
    return Prefixo + segmentoTenant(tenant) + u"/client/"_s + clientId.trimmed() + u"/heartbeat"_s;
}

} // namespace vx::platform
