#pragma once

#include "fiscal/nfse/core/ProvedorProprio.h"

namespace vx::dfe {
class TVIVoXmlDocument;
class TVIVoXmlNode;
} // namespace vx::dfe

namespace vx::nfse {

struct MembroABRASF;
class TNFSeW_ABRASFv1;

// The ABRASF 1.00 namespace the standard publishes.
inline const QString kNameSpaceABRASFv1 = QStringLiteral("http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd");

// The base of the city systems on ABRASF 1.0: the batch is sent only
// asynchronously and its situation queried apart; the queries by batch, by
// RPS and of notes (by number or period) and the cancellation. The provider
// is named by its CNPJ alone ("Cnpj"), every reply message is an error and a
// reply may wrap each note once more in "tcCompNfse". The messages a city's
// definition does not name get the layout's own.
class TVIVoNFSeProviderABRASFv1 : public TVIVoNFSeProviderProprio
{
public:
    TVIVoNFSeProviderABRASFv1(const LinhaDoProvedor &linha, TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                              const vx::IniFile &definicao);

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;
    std::unique_ptr<TNFSeRClass> CriarLeitor(TNFSe &nfse) override;

    // The services offered are those whose message reaches the city.
    void ConcluirConfiguracao() override;

    // The text of a batch situation by the provider's code table.
    virtual QString SituacaoLoteRpsToDescr(const QString &situacao) const;

    // Serves the provider rows of the abrasf1 family whose class is not registered.
    static void Registrar();

    vx::dfe::TVIVoTipoCampo FpFormatoDataRecebimento = vx::dfe::TVIVoTipoCampo::tcDatHor;
    vx::dfe::TVIVoTipoCampo FpFormatoDataEmissao = vx::dfe::TVIVoTipoCampo::tcDatHor;
    vx::dfe::TVIVoTipoCampo FpFormatoDataHora = vx::dfe::TVIVoTipoCampo::tcDatHor;

protected:
    // The row's wire when the city system's row has its operations.
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    // The wire of a row: the system's own, or one a class fitted to the city.
    std::unique_ptr<ITransporteNFSe> TransporteDaLinha(const MembroABRASF &linha);
    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    void GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params) override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    void PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse &r) override;
    void TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse &r) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
    void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void DefinirMetodoDaConsultaNFSe(TNFSeConsultaNFSeResponse &r) override;
    void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse &r) override;

    // Every message of the list (L, else "ListaMensagemRetornoLote", else
    // "Listamensagemretorno", else the root itself) with a text is an error.
    void ProcessarMensagemErros(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &lista,
                                const QString &mensagem) override;
    // The cancellation of a cancellation reply: "Cancelamento", else
    // "RetCancelamento" (its "NfseCancelamento" when it has one); null, with
    // X209 when the reply told nothing else, without either.
    static const vx::dfe::TVIVoXmlNode *NoDoCancelamento(const vx::dfe::TVIVoXmlNode *raiz, TNFSeCancelaNFSeResponse &r);
    // The cancellation block of a returned note into the response.
    virtual void LerCancelamento(const vx::dfe::TVIVoXmlNode *comp, TNFSeWebserviceResponse &r);
    // The unit send's reply: "ListaNfse" (X202 without it) and each of its
    // "CompNfse" (X203 without any) attached to the note of its RPS.
    virtual void LerNotasDoEnvioUnitario(const vx::dfe::TVIVoXmlNode *raiz, TNFSeEmiteResponse &r);
    // A returned "CompNfse" loaded into the note of its RPS number (a new one
    // when none matches) and saved; a note without its RPS number is an
    // error (false), never attached in silence.
    bool AnexarNotaDoRps(const vx::dfe::TVIVoXmlNode *comp, TNFSeWebserviceResponse &r);
    void ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem) override;

    // "<P:Prestador><T:Cnpj>..</T:Cnpj>[<T:InscricaoMunicipal>..]</P:Prestador>"
    // without the group when `grupo` is empty; the CNPJ's digits or, for a
    // tax id that is no CNPJ, an error naming it (false).
    bool Identificacao(TNFSeWebserviceResponse &r, QString &saida, const QString &grupo) const;
    // The reply's root (its messages already read), or null with X201 for an
    // empty reply and X999 for one that cannot be read.
    const vx::dfe::TVIVoXmlNode *Raiz(vx::dfe::TVIVoXmlDocument &doc, TNFSeWebserviceResponse &r);
    // The namespace and prefixes of a request message.
    Espacos EspacosDe(const QString &mensagem) const;

    // The city system's row, when it has one.
    const MembroABRASF *Membro() const { return m_membro; }

    // A system's writer with the component's settings and the row's keys.
    template <class Escritor> std::unique_ptr<TNFSeWClass> EscritorDoMembro(TNFSe &nfse)
    {
        auto w = std::make_unique<Escritor>(*this, nfse);
        ConfigurarEscritor(*w);
        AplicarMembroNoEscritor(*w);
        return w;
    }
    void AplicarMembroNoEscritor(TNFSeW_ABRASFv1 &w) const;

private:
    const MembroABRASF *m_membro = nullptr;
    // The situation and batch queries: the provider and the protocol.
    void consultaPorProtocolo(TNFSeWebserviceResponse &r, const QString &secao, const QString &raiz);
    // Each NFS-e of "ListaNfse" (its "tcCompNfse" when it has any) read and
    // attached; false when one cannot be read.
    bool lerListaNfse(const vx::dfe::TVIVoXmlNode *lista, TNFSeWebserviceResponse &r, QString *codigo);
    bool lerNfseRetornada(const vx::dfe::TVIVoXmlNode *comp, TNFSeWebserviceResponse &r, QString *codigo);
    QString cnpjDoEmitente() const;
};

} // namespace vx::nfse
