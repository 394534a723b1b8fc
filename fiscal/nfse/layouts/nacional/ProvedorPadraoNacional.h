#pragma once

#include "fiscal/nfse/core/ProvedorProprio.h"

#include <QJsonObject>

namespace vx::nfse {

class TransporteNacionalNFSe;

// The national NFS-e standard: every operation is a call of the national
// REST API. The DPS and the event request travel signed, gzip-compressed
// and Base64-encoded inside a JSON object (POST); the queries, the DANFSe,
// the distribution by NSU and the municipal parameters are GET requests on
// a path made of the operation's key, checked before it goes into the URL.
// The definition (namespace, schemas, JSON members) is data.
class TVIVoNFSeProviderPadraoNacional : public TVIVoNFSeProviderProprio
{
public:
    TVIVoNFSeProviderPadraoNacional(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                    const vx::IniFile &definicao);

    // The provider's definition for a layout version ("1.00", "1.01").
    static QString DefinicaoPadrao(const QString &versao = QStringLiteral("1.01"));
    // The general section and the RPS message of a definition over the DPS:
    // its layout version, transport and the services the system offers.
    static QString CabecalhoDaDefinicao(const QString &versao, const QString &transporte, const QString &servicos);
    static void Registrar();
    // The national standard as it is under a city system's class name (an
    // own interface that changes nothing of the standard).
    static void RegistrarComo(const QString &classe);

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;
    std::unique_ptr<TNFSeRClass> CriarLeitor(TNFSe &nfse) override;

    // The special tax regime codes of the national layout ("0" to "6").
    QString RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t) const override;
    TnfseRegimeEspecialTributacao StrToRegimeEspecialTributacao(bool &ok, QStringView s) const override;
    QString RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao t) const override;

    // The error and alert lists of a reply ("Erros", "erros", "erro", then
    // "Alertas", "alertas"), each entry from "Codigo"/"Descricao"/
    // "Complemento" or their lower-case forms.
    static void ProcessarMensagemErrosJson(const QJsonObject &o, TNFSeWebserviceResponse &r,
                                           const QString &lista = QStringLiteral("Erros"));
    // The reply that is not JSON, as the one-error JSON object (E9999, the
    // whole text as description); a PDF or JSON text comes back unchanged.
    static QString TratarXmlRetornado(const QString &texto);

    // The path and method of the last prepared operation.
    const QString &Caminho() const { return m_caminho; }
    const QByteArray &Metodo() const { return m_metodo; }

protected:
    // The path and method the next call goes with, and the wire it goes on.
    void DefinirPedido(const QString &caminho, const QByteArray &metodo)
    {
        m_caminho = caminho;
        m_metodo = metodo;
    }
    vx::dfe::TDFeSSL &Ssl() { return m_ssl; }
    // X002 without notes, X003 beyond the response's maximum; false when either.
    bool QuantidadeAceita(TNFSeEmiteResponse &r);
    // Each note's document (XmlRps) written, on one line, signed on the
    // XmlRps elements and saved; the documents joined are the request.
    // False (X801) when one cannot be signed.
    bool AssinarNotas(TNFSeEmiteResponse &r);
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    void ValidarSchema(TNFSeWebserviceResponse &resposta, const QString &mensagem) override;

    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void PrepararConsultaNFSePorChave(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSePorChave(TNFSeConsultaNFSeResponse &r) override;
    void PrepararObterDANFSE(TNFSeObterDANFSEResponse &r) override;
    void TratarRetornoObterDANFSE(TNFSeObterDANFSEResponse &r) override;
    void PrepararEnviarEvento(TNFSeEnviarEventoResponse &r) override;
    void TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse &r) override;
    void PrepararConsultarEvento(TNFSeConsultarEventoResponse &r) override;
    void TratarRetornoConsultarEvento(TNFSeConsultarEventoResponse &r) override;
    void PrepararConsultarDFe(TNFSeConsultarDFeResponse &r) override;
    void TratarRetornoConsultarDFe(TNFSeConsultarDFeResponse &r) override;
    void PrepararConsultarParam(TNFSeConsultarParamResponse &r) override;
    void TratarRetornoConsultarParam(TNFSeConsultarParamResponse &r) override;

    // An issued NFS-e of a reply attached to its note by RPS number (a new
    // note when none has it) and saved; its NFS-e number.
    QString anexarNFSe(const QString &xml);

private:
    // The reply as a JSON object with its errors and alerts read and its
    // "dataHoraProcessamento" in Data; false (X201) when it is empty.
    bool lerJson(TNFSeWebserviceResponse &r, QJsonObject &o, const QString &membroData = QStringLiteral("dataHoraProcessamento"));
    void get(TNFSeWebserviceResponse &r, const QString &caminho);
    // A registered event read into the response: id, sequence, date, kind,
    // the note's key; saved as "<id>-procEveNFSe".
    void lerEvento(const QString &xml, TNFSeWebserviceResponse &r, TtpEvento &tipo, int &sequencia);

    vx::dfe::TDFeSSL &m_ssl;
    QString m_caminho;
    QByteArray m_metodo = QByteArrayLiteral("POST");
    // 1: all events of a note; 2: those of one kind; 3: one by its sequence.
    int m_tipoConsultaEvento = 1;
};

} // namespace vx::nfse
