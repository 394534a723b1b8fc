#pragma once

#include <QString>

namespace vx::dfe {
class TDFeSSL;
}

namespace vx::nfse {

// One call of a city system's web service, as the provider sets it up.
struct ChamadaNFSe
{
    QString URL;
    QString SoapAction;
    QString NameSpace;   // of the service's operation element
    QString Operacao;    // the operation element ("CancelarNfse")
    QString Cabecalho;   // the message header, when the system takes one
    QString Mensagem;    // the request message
    QString Prefixo;     // of the saved files
};

// The wire of a family of city systems. Enviar raises EVIVoDFeException on
// any transport or HTTP failure; afterwards Envio and Retorno hold the
// bodies that went over the wire.
class ITransporteNFSe
{
public:
    virtual ~ITransporteNFSe();
    virtual QString Enviar(const ChamadaNFSe &chamada) = 0;
    QString Envio() const { return m_envio; }
    QString Retorno() const { return m_retorno; }

protected:
    QString m_envio, m_retorno;
};

// SOAP 1.1 with the header and the message as text of nfseCabecMsg and
// nfseDadosMsg (the ABRASF 2.0x form), over HTTPS with the company's
// certificate; the reply's outputXML (or the operation's response element)
// is the message returned.
class TransporteSoap11 : public ITransporteNFSe
{
public:
    explicit TransporteSoap11(vx::dfe::TDFeSSL &ssl) : m_ssl(ssl) {}
    QString Enviar(const ChamadaNFSe &chamada) override;

    // The envelope of a call (public for the golden bodies).
    static QString Envelope(const ChamadaNFSe &chamada);
    // The message inside a reply envelope; raises when there is none.
    static QString ExtrairRetorno(const QString &envelope, const QString &operacao);

private:
    vx::dfe::TDFeSSL &m_ssl;
};

} // namespace vx::nfse
