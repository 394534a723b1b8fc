/*
 * Tells the online platform about a login after the account was saved here.
 * RegistrarAcessoDoUsuario makes the decisions against the interface, while
 * RegistroDeAcessosDoUsuario forwards each step to the REST client or the ping. A question to the
 * registry always precedes the insert or update.
 */
#include "core/shell/AcessoDoUsuarioNaPlataforma.h"

#include "core/entities/TT_USERS.h"
#include "core/net/NetworkChecks.h"
#include "core/util/Error.h"

#include <QUrl>

namespace vx::shell {

namespace {

// Compared with the whole trimmed answer, so any change of wording turns an insert into an update.
const QString Validado = QStringLiteral("Login, validado com sucesso!");
const QString FalhaDaConsulta = QStringLiteral("Erro: ");

} // namespace

IRegistroDeAcessosDoUsuario::~IRegistroDeAcessosDoUsuario() = default;

// The address is copied out of `config` before `config` is moved into the client; this relies on
// m_endereco being declared before m_cliente.
RegistroDeAcessosDoUsuario::RegistroDeAcessosDoUsuario(TPlataformaConfig config, QString banco, QString cnpj)
    : m_endereco(config.servidor.trimmed())
    , m_cliente(std::move(config))
    , m_banco(std::move(banco))
    , m_cnpj(std::move(cnpj))
{
}

bool RegistroDeAcessosDoUsuario::Pingar(const QString &host)
{
    return NetworkChecks::Pingar(host);
}

QString RegistroDeAcessosDoUsuario::Checar(const TRegistroUsuario &u)
{
    return m_cliente.ChecarLoginDeAcesso(u);
}

void RegistroDeAcessosDoUsuario::Inserir(const TRegistroUsuario &u)
{
    m_cliente.IserirLoginDeAcesso(m_banco, m_cnpj, u);
}

void RegistroDeAcessosDoUsuario::Atualizar(const TRegistroUsuario &u)
{
    m_cliente.AtualizarAcesso(m_banco, m_cnpj, u);
}

TRegistroUsuario RegistroDoUsuario(const TT_USERS &u)
{
    return {u.DEUSU(), u.EMAIL(), u.DDDUSER(), u.FONEUSER()};
}

// Without a scheme QUrl would not find the host, so the text is cut by hand: "servidor:8080/api"
// gives "servidor".
QString HostDaPlataforma(const QString &endereco)
{
    const QString e = endereco.trimmed();
    if (e.contains(QStringLiteral("://")))
        return QUrl(e).host();
    return e.section(u'/', 0, 0).section(u':', 0, 0);
}

PassoDoAcessoDoUsuario RegistrarAcessoDoUsuario(IRegistroDeAcessosDoUsuario &registro,
                                                const TRegistroUsuario &u) noexcept
{
    try {
        const QString login = u.EMAIL.trimmed();
        const QString host = HostDaPlataforma(registro.Endereco());
        // The ping comes last, so nothing goes over the network when the e-mail or the address
        // already rules the step out.
        if (login.isEmpty() || !login.contains(u'@') || host.isEmpty() || !registro.Pingar(host))
            return PassoDoAcessoDoUsuario::Ignorado;
        QString resposta = registro.Checar(u);
        if (resposta.startsWith(FalhaDaConsulta))
            return PassoDoAcessoDoUsuario::Falhou;
        if (resposta.remove(u'"').left(60).trimmed() == Validado) {
            registro.Inserir(u);
            return PassoDoAcessoDoUsuario::Inserido;
        }
        registro.Atualizar(u);
        return PassoDoAcessoDoUsuario::Atualizado;
    } catch (const std::exception &) {
        // The account is saved already: the platform's answer changes
        // nothing of it, and the next save tries again.
        return PassoDoAcessoDoUsuario::Falhou;
    }
}

} // namespace vx::shell
