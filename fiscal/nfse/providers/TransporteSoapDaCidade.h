#pragma once

#include "fiscal/nfse/core/FormasDoFio.h"
#include "fiscal/nfse/core/TransporteNFSe.h"

#include <functional>

namespace vx::nfse {

// The SOAP 1.1 call of a city system whose body or reply departs from the
// standard ABRASF operation: `montar` gives the body, action and namespace
// declarations of each call, `extrair` the reply message out of the SOAP
// body's content. The post, the status check and the saved copy (with
// `segredos` masked) are the same for all of them.
class TransporteSoapDaCidade : public ITransporteNFSe
{
public:
    using Montar = std::function<DadosDoFio(const ChamadaNFSe &)>;
    using Extrair = std::function<QString(const QString &corpo, const ChamadaNFSe &)>;

    TransporteSoapDaCidade(vx::dfe::TDFeSSL &ssl, Montar montar, Extrair extrair, QStringList segredos = {});
    QString Enviar(const ChamadaNFSe &chamada) override;

    // Text of an element: every XML escape, "&" included, so a message
    // holding "&amp;" reaches the city as it was written.
    static QString ComoTexto(const QString &texto);
    // The content of the element reached by `caminho` from the body's
    // first element (any namespace), without its XML declaration; raises
    // naming the path when a step is missing.
    static QString ConteudoPeloCaminho(const QString &corpo, const QStringList &caminho);

private:
    vx::dfe::TDFeSSL &m_ssl;
    Montar m_montar;
    Extrair m_extrair;
    QStringList m_segredos;
};

} // namespace vx::nfse
