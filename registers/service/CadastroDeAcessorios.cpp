#include "registers/service/CadastroDeAcessorios.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "registers/service/CadastroDeServicos.h"

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace Constants {
constexpr int LarguraDaDescricao = 60;
}

namespace {

QString DescricaoValida(const QString &descricao)
{
    const QString d = descricao.simplified().toUpper();
    if (d.isEmpty())
        throw Error(u"Campo Descrição Obrigatório"_s);
    if (d.size() > Constants::LarguraDaDescricao)
        throw Error(u"A descrição do acessório tem no máximo %1 caracteres."_s.arg(Constants::LarguraDaDescricao));
    return d;
}

} // namespace

QString MensagemDeAcessorioExcluido()
{
    return u"Este acessório foi excluído em outro terminal. Salve de novo para cadastrá-lo como um novo acessório."_s;
}

int CadastroDeAcessorios::Incluir(const QString &descricao)
{
    return Salvar(0, descricao);
}

std::optional<QString> CadastroDeAcessorios::Carregar(int autocod)
{
    const QVariant d = m_session.scalar(u"SELECT descacess FROM t_acessorio WHERE autocod = ?"_s, {autocod});
    if (!d.isValid())
        return std::nullopt;
    return d.toString().trimmed();
}

int CadastroDeAcessorios::Salvar(int autocod, const QString &descricao)
{
    const QString d = DescricaoValida(descricao);
    if (autocod > 0) {
        // Deleted at another terminal since it was shown, it is not stored
        // by the update: saying nothing would have the caller take a key
        // that names no accessory.
        if (m_session.command(u"UPDATE t_acessorio SET descacess = ? WHERE autocod = ?"_s, {d, autocod}) == 0)
            throw Error(MensagemDeAcessorioExcluido());
        return autocod;
    }
    return m_session.scalar(u"INSERT INTO t_acessorio (descacess) VALUES (?) RETURNING autocod"_s, {d}).toInt();
}

void CadastroDeAcessorios::Excluir(int autocod)
{
    if (autocod <= 0)
        return;
    // The schema keeps no foreign keys, so the registers that name an
    // accessory are asked here.
    Transaction tx(m_session);
    if (m_session.scalar(u"SELECT 1 FROM t_acessEquip WHERE cdAcess = ?"_s, {autocod}).isValid() ||
        m_session.scalar(u"SELECT 1 FROM T_CHLIST WHERE CDACESS = ?"_s, {autocod}).isValid())
        throw Error(MensagemDeRegistroEmUso());
    m_session.command(u"DELETE FROM t_acessorio WHERE autocod = ?"_s, {autocod});
    tx.commit();
}

} // namespace vx::registers
