#pragma once

#include "fiscal/dfe/Errors.h"

namespace vx::dfe {

// A failure of the exchange with a tax authority. Whether the whole request
// went out decides what may follow: a request that never left cannot have
// been received; one that left may have been, and its outcome must be
// consulted before the document is issued another way.
// A server certificate that is not trusted is told apart: the authority
// was not silent, our side refused to talk to it, and the operator must
// hear that, not that the authority did not answer.
class EVIVoDFeExceptionTransmissao : public EVIVoDFeException
{
public:
    EVIVoDFeExceptionTransmissao(const QString &message, bool requisicaoEnviada, int codigoHttp = 0,
                                 bool certificadoDoServidorRecusado = false)
        : EVIVoDFeException(message), m_enviada(requisicaoEnviada), m_http(codigoHttp),
          m_certificadoRecusado(certificadoDoServidorRecusado)
    {
    }
    bool RequisicaoEnviada() const { return m_enviada; }
    int CodigoHttp() const { return m_http; }
    bool CertificadoDoServidorRecusado() const { return m_certificadoRecusado; }

private:
    bool m_enviada;
    int m_http;
    bool m_certificadoRecusado;
};

class EVIVoDFeExceptionTimeOut : public EVIVoDFeExceptionTransmissao
{
public:
    using EVIVoDFeExceptionTransmissao::EVIVoDFeExceptionTransmissao;
};

} // namespace vx::dfe
