#pragma once

#include "fiscal/nfse/core/FormasDoFio.h"

#include <QString>

namespace vx::dfe {
class TDFeSSL;
}

namespace vx::nfse {

// The reason a failing HTTP reply gives, for the user: a SOAP fault's
// (1.1 or 1.2, read by the safe parser, with or without an encoding
// declaration), a JSON reply's message, else the text without markup, cut
// short. Empty for an empty body.
QString MotivoDoErroHttp(const QString &corpo);
// Raises the transmission error of an HTTP status outside 2xx, with the
// reason of the body; nothing for a 2xx status.
void VerificarStatusHttp(int status, const QString &url, const QString &corpo);

// The "<codigo_html>" element of a raw reply, from its start tag to its end
// tag, with "&lt;", "&gt;" and "&quot;" unescaped (in that order); empty
// when the reply holds none. Some systems put the printed note there.
QString ExtrairHtmlRetorno(const QString &retorno);

// The start of an endpoint address a member builds its other addresses on:
// up to and including the first "/" after the "//" of the scheme (or the
// first "/" of an address without one); the whole address without such a
// "/"; empty for an empty address.
QString BaseURL(const QString &url);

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
    // The request's file name, for the forms that send it as a file part.
    QString NomeArquivo;
    // The REST forms: appended to the URL ("/<key>/eventos"), and the JSON
    // member that carries the message.
    QString Recurso;
    QString CampoJson;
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

// The transport of one wire form over HTTPS with the company's certificate:
// the request is built by the form, posted, and the reply's message cut out.
// Envio holds the request with the credentials masked: it is what may be
// saved or shown.
class TransporteNFSe : public ITransporteNFSe
{
public:
    TransporteNFSe(TFormaDoFio forma, vx::dfe::TDFeSSL &ssl, DadosDoFio modelo = {})
        : m_forma(forma), m_ssl(ssl), m_modelo(std::move(modelo))
    {
    }
    QString Enviar(const ChamadaNFSe &chamada) override;

    // The operation element the ABRASF SOAP forms carry: the header and the
    // message as text of nfseCabecMsg and nfseDadosMsg.
    static QString MensagemAbrasf(const ChamadaNFSe &chamada);
    // The message inside an ABRASF reply body: the operation's outputXML,
    // or the first element's text; raises when there is none.
    static QString ExtrairRetorno(const QString &corpo, const QString &operacao);

private:
    TFormaDoFio m_forma;
    vx::dfe::TDFeSSL &m_ssl;
    DadosDoFio m_modelo;
};

// Posts a request a wire form built with its headers (and `extras` after
// them) and returns the reply body; the connection carries the headers for
// this request only, also when it fails.
QString EnviarComCabecalhos(vx::dfe::TDFeSSL &ssl, const PedidoNoFio &pedido, const QString &url,
                            const QList<QPair<QByteArray, QByteArray>> &extras = {});

// Posts a request a wire form built, with its headers, and clears them
// again; `retorno` gets the reply body as it came, also when the status then
// raises the transmission error. An empty body raises too.
void PostarPedido(vx::dfe::TDFeSSL &ssl, const PedidoNoFio &pedido, const QString &url, QString &retorno);

} // namespace vx::nfse
