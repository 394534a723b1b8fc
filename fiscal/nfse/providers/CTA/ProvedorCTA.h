#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/providers/comum/ProvedorProprioComChave.h"

#include <QDateTime>

namespace vx::nfse {

// CTA (layout 2.00): the batch of RPS (RpsNfse) and the cancellation
// (CancelaNfse), each uploaded as a file of a multipart/form-data POST and
// proved by a security text from the CNPJ, the access key and the moment.
class TVIVoNFSeProviderCTA200 : public TProvedorProprioComChave
{
public:
    TVIVoNFSeProviderCTA200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    // The RPS field table: the writer and the reader of the RPS run from it.
    TabelaDeCampos TabelaDoRps() const;
    // The moment as the system takes it: "yyyy-MM-ddThh:mm:ss", local time.
    static QString Carimbo(const QDateTime &momento);
    // The security texts of CNPJ + key + moment (in Windows-1252): the
    // send's is Base64 of the lower-case hex SHA-256; the cancellation's is
    // Base64 of the raw SHA-1.
    static QString ChaveDoEnvio(const QString &cnpj, const QString &chave, const QString &carimbo);
    static QString ChaveDoCancelamento(const QString &cnpj, const QString &chave, const QString &carimbo);
    // The name of the uploaded file: the request's prefix (letters, digits,
    // "_" and "." only, so it cannot leave its header) and the suffix.
    static QString NomeDoArquivo(const QString &prefixo, const QString &sufixo);
    static constexpr int MaximoDeServicos = 5;

    QString PrepararRpsParaLote(const QString &xml) const override;
    QString GetIdLote(const QString &lote) const override;
    QString TipoTributacaoRPSToStr(TTipoTributacaoRPS t) const override;
    TTipoTributacaoRPS StrToTipoTributacaoRPS(bool &ok, QStringView s) const override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    bool EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas) override;
    bool LerDocumento(const QString &xml, TNFSe &nfse, TtpXML &tipo, QString &xmlTratado,
                      TImpressaoDaNota &impressao) override;

    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    void GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params) override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void ProcessarMensagemErros(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &lista,
                                const QString &mensagem) override;

private:
    QString m_arquivo; // the file the next upload is named
    QString carimbo() const;
    QString producao();
    // The reply as a document: a plain-text reply becomes one message of
    // an "a" root; the element `nome` (the root's child, else the root).
    // False with "X201" for an empty reply.
    bool carregar(TNFSeWebserviceResponse &r, vx::dfe::TVIVoXmlDocument &doc, const QString &nome,
                  const vx::dfe::TVIVoXmlNode *&elemento);
    void anexar(const QString &numeroRps, const QString &numeroNFSe, const vx::dfe::TVIVoXmlNode &nota);
};

} // namespace vx::nfse
