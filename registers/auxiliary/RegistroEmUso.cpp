#include "registers/auxiliary/RegistroEmUso.h"

#include "core/db/Session.h"
#include "core/util/Error.h"

using namespace Qt::StringLiterals;

namespace vx::registers {

QString MensagemDeRegistroEmUso()
{
    return u"Este registro não pode ser removido, ele está sendo usado em outro cadastro!!!"_s;
}

void ExigirRegistroSemUso(Session &session, const QList<ReferenciaAoRegistro> &referencias, const QVariant &chave)
{
    // Table and column names come from the registers' own tables, never
    // from the user; only the key is a value.
    for (const ReferenciaAoRegistro &r : referencias) {
        if (session.scalar(u"SELECT 1 FROM %1 WHERE %2 = ?"_s.arg(r.tabela, r.coluna) + session.dialect().limit(1), {chave})
                .isValid())
            throw Error(MensagemDeRegistroEmUso());
    }
}

} // namespace vx::registers
