#include "core/shell/TentativasNoBanco.h"

#include "core/db/Session.h"

using namespace Qt::StringLiterals;

namespace vx::shell {

TentativasNoBanco::TentativasNoBanco(std::function<Session &()> sessao) : m_sessao(std::move(sessao)) {}

IArmazemDeTentativas::Estado TentativasNoBanco::ler(const QString &chave) const
{
    Estado e;
    QSqlQuery q = m_sessao().exec(u"SELECT FALHAS, LIBERADOEM FROM T_TENTATIVAS WHERE CHAVE = ?"_s, {chave});
    if (q.next()) {
        e.falhas = q.value(0).toInt();
        e.liberadoEm = QDateTime::fromString(q.value(1).toString().trimmed(), Qt::ISODateWithMs);
    }
    return e;
}

void TentativasNoBanco::gravar(const QString &chave, const Estado &estado)
{
    Session &s = m_sessao();
    // The release as text with its milliseconds: the same on both engines,
    // whatever either does with time zones.
    s.command(s.dialect().upsert(u"T_TENTATIVAS"_s, {u"CHAVE"_s, u"FALHAS"_s, u"LIBERADOEM"_s}, {u"CHAVE"_s}),
              {chave, estado.falhas,
               estado.liberadoEm.isValid() ? estado.liberadoEm.toString(Qt::ISODateWithMs) : QString()});
}

void TentativasNoBanco::apagar(const QString &chave)
{
    m_sessao().command(u"DELETE FROM T_TENTATIVAS WHERE CHAVE = ?"_s, {chave});
}

} // namespace vx::shell
