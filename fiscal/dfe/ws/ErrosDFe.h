#pragma once

#include "fiscal/dfe/Errors.h"

namespace vx::dfe {

// A failure of the exchange with a tax authority. Whether the whole request
// went out decides what may follow: a request that never left cannot have
// been received; one that left may have been, and its outcome must be
// consulted before the document is issued another way.
class EVIVoDFeExceptionTransmissao : public EVIVoDFeException
{
public:
    EVIVoDFeExceptionTransmissao(const QString &message, bool requisicaoEnviada, int codigoHttp = 0)
        : EVIVoDFeException(message), m_enviada(requisicaoEnviada), m_http(codigoHttp)
    {
    }
    bool RequisicaoEnviada() const { return m_enviada; }
    int CodigoHttp() const { return m_http; }

private:
    bool m_enviada;
    int m_http;
};

class EVIVoDFeExceptionTimeOut : public EVIVoDFeExceptionTransmissao
{
public:
    using EVIVoDFeExceptionTransmissao::EVIVoDFeExceptionTransmissao;
};

} // namespace vx::dfe
