#pragma once

#include <QString>
#include <QStringList>

#include <exception>

struct _xmlNode;

namespace vx::dfe {

class TConfiguracoes;
class TVIVoDFe;

// One SOAP 1.2 call to a tax authority's web service. Executar prepares the
// call (endpoint, namespace, action), lets the concrete service write its
// message, wraps it in the envelope, saves request and reply when asked,
// sends it over HTTPS with the company's certificate, hands the reply to the
// service and routes every failure through the component's one error path.
// A service object is reused for every call; Clear starts each one afresh.
class TDFeWebService
{
public:
    explicit TDFeWebService(TVIVoDFe &owner);
    virtual ~TDFeWebService();
    TDFeWebService(const TDFeWebService &) = delete;
    TDFeWebService &operator=(const TDFeWebService &) = delete;

    QString SoapVersion() const { return FPSoapVersion; }
    QString SoapEnvelopeAtributtes() const { return FPSoapEnvelopeAtributtes; }
    QString HeaderElement() const { return FPHeaderElement; }
    QString BodyElement() const { return FPBodyElement; }
    QString Servico() const { return FPServico; }
    QString SoapAction() const { return FPSoapAction; }
    QString MimeType() const { return FPMimeType; }
    QString AuthorizationHeader() const { return FPAuthorizationHeader; }
    QString URL() const { return FPURL; }
    QString VersaoServico() const { return FPVersaoServico; }
    QString DadosMsg() const { return FPDadosMsg; }
    QString EnvelopeSoap() const { return FPEnvelopeSoap; }
    QString RetornoWS() const { return FPRetornoWS; }
    QString RetWS() const { return FPRetWS; }
    QString Msg() const { return FPMsg; }
    QString ArqEnv() const { return FPArqEnv; }
    QString ArqResp() const { return FPArqResp; }
    bool ValidateReturnCode() const { return FPValidateReturnCode; }

    virtual void Clear();
    // One call; the value of TratarResposta. False when the call failed and
    // the log hook marked the failure handled; otherwise failures raise.
    virtual bool Executar();

protected:
    virtual void FazerLog(const QString &msg, bool exibir = false);
    virtual void GerarException(const QString &msg, const std::exception *e = nullptr);
    virtual void PrepararServico();
    virtual void DefinirServicoEAction();
    virtual void DefinirURL();
    virtual void DefinirDadosMsg();
    virtual void DefinirEnvelopeSoap();
    virtual void SalvarEnvio();
    virtual void EnviarDados();
    virtual bool TratarResposta();
    virtual void SalvarResposta();
    virtual void FinalizarServico();
    virtual void VerificarSemResposta();
    virtual QString GerarPrefixoWSDL();
    // Signs the message and makes it DadosMsg; failures are reported with msgErro first.
    virtual void AssinarXML(const QString &conteudoXML, const QString &docElement, const QString &infElement,
                            const QString &msgErro);
    virtual QString GerarMsgLog();
    virtual QString GerarMsgErro(const std::exception &e);
    virtual QString GerarCabecalhoSoap();
    virtual QString GerarVersaoDadosSoap();
    virtual QString GerarUFSoap();
    virtual QString GerarPrefixoArquivo();
    // A stable name of the concrete service, for the messages ("TNFeConsulta").
    virtual QString NomeDaClasse() const = 0;

    // RetWS := the content of the first wrapper of the list found non-empty
    // in the reply, read by the safe XML parser (names compared without
    // regard to case or prefix); then VerificarSemResposta.
    void ExtrairRetorno(const QStringList &wrappers);

    TVIVoDFe &owner() const { return FPDFeOwner; }
    TConfiguracoes &configuracoes() const { return FPConfiguracoes; }

    QString FPSoapVersion;
    QString FPSoapEnvelopeAtributtes;
    QString FPHeaderElement;
    QString FPBodyElement;
    QString FPDadosMsg;
    QString FPEnvelopeSoap;
    QString FPRetornoWS;
    QString FPRetWS;
    QString FPMsg;
    QString FPURL;
    QString FPVersaoServico;
    TConfiguracoes &FPConfiguracoes;
    TVIVoDFe &FPDFeOwner;
    QString FPArqEnv;
    QString FPArqResp;
    QString FPServico;
    QString FPSoapAction;
    QString FPMimeType;
    QString FPAuthorizationHeader;
    bool FPValidateReturnCode = true;
};

// The XML of the elements inside the first element named `nome` (any case,
// any prefix) of a parsed reply, each written on its own with the
// namespaces it uses; an element holding only text gives that text (an
// escaped reply). Empty when there is none. Raises EVIVoException for text
// that the safe parser refuses.
QString ConteudoDoElemento(const QString &xml, const QString &nome);
// A parsed element written on its own, with the namespaces it uses (also
// those declared on its ancestors) declared on it.
QString XmlDoElemento(_xmlNode *elemento);

} // namespace vx::dfe
