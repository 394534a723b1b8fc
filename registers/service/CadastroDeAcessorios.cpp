#include "registers/service/CadastroDeAcessorios.h"

#include "core/db/Session.h"
#include "core/util/Error.h"

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace Constants {
constexpr int LarguraDaDescricao = 60;
}

int CadastroDeAcessorios::Incluir(const QString &descricao)
{
    const QString d = descricao.simplified().toUpper();
    if (d.isEmpty())
        throw Error(u"Informe a descrição do acessório!"_s);
    if (d.size() > Constants::LarguraDaDescricao)
        throw Error(u"A descrição do acessório tem no máximo %1 caracteres."_s.arg(Constants::LarguraDaDescricao));
    return m_session.scalar(u"INSERT INTO t_acessorio (descacess) VALUES (?) RETURNING autocod"_s, {d}).toInt();
}

} // namespace vx::registers
