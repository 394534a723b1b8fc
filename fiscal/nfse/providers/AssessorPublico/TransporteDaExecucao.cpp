/*
 * Wraps a message in the execute element together with the login; the password's digest is
 * computed once, at construction, and reused in each envelope.
 */
#include "fiscal/nfse/providers/AssessorPublico/TransporteDaExecucao.h"

#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/providers/AssessorPublico/ProvedorAssessorPublico.h"

using namespace Qt::StringLiterals;

namespace vx::nfse {

// m_digest is built from the member m_senha because the parameter has already been moved from, so
// m_senha must stay declared before m_digest.
TransporteDaExecucao::TransporteDaExecucao(vx::dfe::TDFeSSL &ssl, QString usuario, QString senha)
    : m_ssl(ssl), m_usuario(std::move(usuario)), m_senha(std::move(senha)),
      m_digest(TVIVoNFSeProviderAssessorPublico::SenhaDoSistema(m_senha))
{
}

QString TransporteDaExecucao::Execucao(const QString &elemento, const QString &operacao, const QString &mensagem) const
{
    return u'<' + elemento + u"><nfse:Operacao>"_s + operacao + u"</nfse:Operacao><nfse:Usuario>"_s + EscaparValor(m_usuario) +
           u"</nfse:Usuario><nfse:Senha>"_s + m_digest + u"</nfse:Senha><nfse:Webxml>"_s + EscaparValor(mensagem) +
           u"</nfse:Webxml></"_s + elemento + u'>';
}

} // namespace vx::nfse
