#pragma once

#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/providers/comum/ProvedorProprioDaLinha.h"

#include <QByteArray>

namespace vx::nfse {

// ISSMap: a flat "rps" whose every value is AES-ECB encrypted under the
// issuer's authorisation key ("Key" in clear), sent by plain HTTP to a path
// that names the operation and the city's number in the system.
class TVIVoNFSeProviderISSMap : public TProvedorProprioDaLinha
{
public:
    TVIVoNFSeProviderISSMap(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    // The key as the cipher takes it: the Windows-1252 bytes zero-filled to
    // 16, 24 or 32 bytes (cut at 32).
    static QByteArray ChaveDoSistema(const QString &chave);
    // A text encrypted: its bytes in 16-byte blocks, the last one
    // zero-filled, each block AES-ECB without padding, all in Base64. Up to
    // 16 bytes this is one block of 24 Base64 characters. Empty stays empty.
    static QString CriptografarTexto(const QString &texto, const QString &chave);
    // An amount as "#.00" (".50" for a half), empty when zero or below
    // unless `forcar`.
    static QString TextoDoValor(const Decimal &valor, bool forcar);
    // The text of a reply code.
    static QString ObterDescricaoErro(int codigo);
    // The encrypted "rps" of a note.
    QString GerarRps(const TNFSe &nota, QStringList *alertas = nullptr);

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    bool EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas) override;
    bool LerDocumento(const QString &xml, TNFSe &nfse, TtpXML &tipo, QString &xmlTratado,
                      TImpressaoDaNota &impressao) override;
    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &r) override;
    void TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void ProcessarMensagemErros(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &lista,
                                const QString &mensagem) override;

private:
    QString m_caminho;
    QByteArray m_metodo = QByteArrayLiteral("POST");
    // The city's number in the system; a city without it is refused.
    QString codigoCidade() const;
    void lerResposta(TNFSeWebserviceResponse &r);
};

} // namespace vx::nfse
