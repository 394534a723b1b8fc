#include "fiscal/nfse/providers/comum/TransporteRestDaCidade.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

QString EnviarComMetodo(vx::dfe::TDFeSSL &ssl, const QByteArray &metodo,
                        const QList<QPair<QByteArray, QByteArray>> &cabecalhos, const QByteArray &corpo,
                        const QString &url, const QByteArray &contentType, const QString &autorizacao)
{
    ssl.MetodoHttp = metodo;
    if (!cabecalhos.isEmpty())
        ssl.CabecalhosExtras = cabecalhos;
    auto restaurar = [&] {
        if (!cabecalhos.isEmpty())
            ssl.CabecalhosExtras.clear();
        ssl.MetodoHttp = QByteArrayLiteral("POST");
    };
    QString retorno;
    try {
        retorno = ssl.EnviarCorpo(corpo, url, contentType, autorizacao, false);
    } catch (...) {
        restaurar();
        throw;
    }
    restaurar();
    return retorno;
}

TransporteRestDaCidade::TransporteRestDaCidade(vx::dfe::TDFeSSL &ssl, QString caminho, QByteArray metodo, QString chave,
                                               Forma forma)
    : m_ssl(ssl), m_caminho(std::move(caminho)), m_metodo(std::move(metodo)), m_chave(std::move(chave)),
      m_forma(std::move(forma))
{
}

QString TransporteRestDaCidade::Enviar(const ChamadaNFSe &c)
{
    const bool get = m_metodo == "GET";
    m_envio = get ? QString() : c.Mensagem;
    m_retorno.clear();
    if (m_forma.semCertificado)
        m_ssl.UseCertificateHTTP = false;
    const QByteArray corpo = get ? QByteArray() : m_forma.corpo ? m_forma.corpo(c.Mensagem) : c.Mensagem.toUtf8();
    m_retorno = EnviarComMetodo(m_ssl, m_metodo, m_forma.cabecalhos, corpo, c.URL + m_caminho, m_forma.contentType,
                                m_chave);
    VerificarStatusHttp(m_ssl.HTTPResultCode(), c.URL, m_retorno);
    if (m_forma.exigirConteudo && m_retorno.trimmed().isEmpty())
        throw EVIVoNFSeException(u"O webservice da prefeitura respondeu sem conteúdo."_s);
    return m_forma.resposta ? m_forma.resposta(m_retorno) : m_retorno;
}

} // namespace vx::nfse
