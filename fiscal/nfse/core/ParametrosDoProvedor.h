#pragma once

#include "core/util/IniFile.h"
#include "fiscal/nfse/codes/NFSeTipos.h"

#include <QString>
#include <QStringList>

namespace vx::nfse {

// The city parameters of the city table's "Params" key: items "Chave:valor"
// separated by "|"; a key with nothing after its colon is a flag, and a value
// may list several values separated by ",". Names are compared without case.
class TVIVoNFSeXConfigParams
{
public:
    QString AsString() const { return m_texto; }
    void setAsString(const QString &texto);

    bool TemParametro(const QString &param) const;
    // The text after the key's colon; empty when the key is missing or a flag.
    QString ValorParametro(const QString &param) const;
    // The value (lower case) contains `valor` (lower case): one test covers a list.
    bool ParamTemValor(const QString &param, const QString &valor) const;

private:
    const QString *item(const QString &param) const;
    QString m_texto;
    QStringList m_itens; // "nome=valor"
};

// Which credentials a city system needs.
struct TVIVoNFSeXAutenticacao
{
    bool RequerCertificado = true;
    bool RequerLogin = false;
    bool RequerChaveAcesso = false;
    bool RequerChaveAutorizacao = false;
    bool RequerFraseSecreta = false;
};

// The operations a city system offers, in their fixed order; ObterDANFSE has
// no copy on the settings' side.
#define VX_NFSE_SERVICOS(X)                                                                                      \
    X(EnviarLoteAssincrono) X(EnviarLoteSincrono) X(EnviarUnitario) X(ConsultarSituacao) X(ConsultarLote)       \
    X(ConsultarRps) X(ConsultarNfse) X(ConsultarFaixaNfse) X(ConsultarServicoPrestado) X(ConsultarServicoTomado) \
    X(CancelarNfse) X(SubstituirNfse) X(GerarToken) X(EnviarEvento) X(ConsultarEvento) X(ConsultarDFe)         \
    X(ConsultarParam) X(ConsultarSeqRps) X(ConsultarLinkNfse) X(ConsultarNfseChave) X(TestarEnvio)
#define VX_NFSE_CAMPO_BOOL(nome) bool nome = false;
struct TServicosDispobilizados
{
    VX_NFSE_SERVICOS(VX_NFSE_CAMPO_BOOL)
};
struct TVIVoNFSeXServicosDispobilizados : TServicosDispobilizados
{
    bool ObterDANFSE = false;
};
struct TVIVoNFSeXParticularidades
{
    bool PermiteMaisDeUmServico = false;
    bool PermiteTagOutrasInformacoes = false;
    bool AtendeReformaTributaria = false;
};

// The endpoint keys of the city table, in their fixed order; each is read
// as "Pro" or "Hom" followed by the name. Recepcionar is the default of all
// the others: a system with one address for everything has only that key.
#define VX_NFSE_ENDPOINTS(X)                                                                                    \
    X(Recepcionar) X(ConsultarSituacao) X(ConsultarLote) X(ConsultarNFSeRps) X(ConsultarNFSe)                  \
    X(ConsultarLinkNFSe) X(CancelarNFSe) X(GerarNFSe) X(RecepcionarSincrono) X(SubstituirNFSe) X(AbrirSessao)  \
    X(FecharSessao) X(GerarToken) X(EnviarEvento) X(ConsultarEvento) X(ConsultarDFe) X(ConsultarParam)         \
    X(ObterDANFSE) X(ConsultarNFSePorChave) X(ConsultarNFSePorFaixa) X(ConsultarNFSeServicoPrestado)           \
    X(ConsultarNFSeServicoTomado) X(TesteEnvio) X(ConsultarSeqRps)
#define VX_NFSE_CAMPO_TEXTO(nome) QString nome;
struct TWebserviceInfo
{
    QString LinkURL, NameSpace, XMLNameSpace, SoapAction;
    VX_NFSE_ENDPOINTS(VX_NFSE_CAMPO_TEXTO)

    // The endpoints of one environment ("Pro" or "Hom") from one section.
    void CarregarURLs(const vx::IniFile &ini, const QString &secao, const QString &prefixo);
    // LinkURL, NameSpace, XMLNameSpace and SoapAction of one environment.
    void CarregarTextos(const vx::IniFile &ini, const QString &secao, const QString &prefixo);
    // The endpoint of a service by its key name; empty for an unknown name.
    QString Endpoint(QStringView servico) const;
};

} // namespace vx::nfse

namespace vx::nfse {

// The general parameters of a city system's provider. The prints read the
// line-break marker and the three print switches.
struct TConfigGeral
{
    QString Identificador = QStringLiteral("Id");  // id attribute of identified and signed elements
    QString QuebradeLinha = QStringLiteral(";"); // line-break marker inside the document's free texts
    bool UseCertificateHTTP = true;
    bool UseAuthorizationHeader = false;
    int NumMaxRpsGerar = 1;
    int NumMaxRpsEnviar = 50;
    int NumMinRpsEnviar = 1;
    bool TabServicosExt = false;
    TmodoEnvio ModoEnvio = TmodoEnvio::meAutomatico;
    bool ConsultaSitLote = false;
    bool ConsultaLote = true;
    bool ConsultaNFSe = true;
    bool ConsultaPorFaixa = false;
    bool CancPreencherMotivo = false;
    bool CancPreencherSerieNfse = false;
    bool CancPreencherCodVerificacao = false;
    bool ConsultaPorFaixaPreencherNumNfseFinal = false;
    TVIVoNFSeXConfigParams Params;
    TnfseProvedor Provedor = TnfseProvedor::proNenhum;
    TVersaoNFSe Versao = TVersaoNFSe::ve100;
    QString xMunicipio;
    QString CodIBGE;
    bool DetalharServico = false;        // service items one per line instead of the discrimination
    TLayout Layout = TLayout::loABRASF;
    QString IniTabServicos;
    TFormatoArq FormatoArqEnvio = TFormatoArq::tfaXml, FormatoArqRetorno = TFormatoArq::tfaXml,
                FormatoArqEnvioSoap = TFormatoArq::tfaXml, FormatoArqRetornoSoap = TFormatoArq::tfaXml,
                FormatoArqRecibo = TFormatoArq::tfaXml, FormatoArqNota = TFormatoArq::tfaXml,
                FormatoArqEvento = TFormatoArq::tfaXml;
    bool ImprimirLocalPrestServ = false; // print the city where the service was rendered
    TVIVoNFSeXAutenticacao Autenticacao;
    TVIVoNFSeXServicosDispobilizados ServicosDisponibilizados;
    TVIVoNFSeXParticularidades Particularidades;
    // Print the Simples Nacional option. A provider's defaults switch it on;
    // a bare record (a print without a city) leaves it off.
    bool ImprimirOptanteSN = false;
};

} // namespace vx::nfse
