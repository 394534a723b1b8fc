#pragma once

#include "fiscal/dfe/events/EventoNFe.h"
#include "fiscal/nfe/ConfiguracoesNFe.h"
#include "fiscal/nfe/model/ImpressaoDANFe.h"
#include "fiscal/nfe/NotasFiscais.h"
#include "fiscal/nfe/ws/DonoDosServicosNFe.h"

#include <functional>
#include <memory>

namespace vx::nfe {

class TNFe;
class TWebServices;

// The NF-e/NFC-e component: the documents of a batch, the web services and
// the helpers the document model, the services and the prints ask for. The
// counter sends the NFC-e of a sale with Enviar(1, false, true, false); the
// invoice screen sends NF-e. Calls block: screens run them with TTarefaDFe.
class TVIVoNFe : public TDonoDosServicosNFe
{
public:
    TVIVoNFe();
    ~TVIVoNFe() override;

    // The documents, with the component's settings applied to the list.
    TNotasFiscais &NotasFiscais();
    TWebServices &WebServices() { return *m_webServices; }
    // The events of the next request; the caller fills it and calls EnviarEvento.
    vx::dfe::TEventoNFe &EventoNFe() { return *m_evento; }

    TStatusVIVoNFe Status() const { return m_status; }
    void SetStatus(TStatusVIVoNFe status) override;
    std::function<void(TVIVoNFe &componente)> OnStatusChange;

    QString GetNomeModeloDFe() const override;
    QString GetNameSpaceURI() const override;
    QString NomeServicoToNomeSchema(const QString &nomeServico) const override;
    QString GerarNomeArqSchema(TLayOut layOut, double versaoServico) override;
    QString GerarNomeArqSchemaEvento(TSchemaNFe schemaEvento, double versaoServico) override;

    // The 36 digits of the contingency data printed on the DANFE.
    static QString GerarChaveContingencia(const TNFe &nfe);

    // The DANFE component the documents print through (not owned; the
    // print component links and unlinks itself).
    IImpressaoDANFe *DANFE() const { return m_notas->DANFE; }
    void SetDANFE(IImpressaoDANFe *danfe) { m_notas->DANFE = danfe; }
    // Prints the event batch through the DANFE; raises without one.
    void ImprimirEvento();

    // The mailer the documents are sent through (not owned; null unlinks).
    vx::dfe::ICorreioDFe *MAIL() const { return m_mail; }
    void SetMAIL(vx::dfe::ICorreioDFe *correio);
    // One message through the mailer, the status e-mail while it goes and
    // idle after, also on failure; raises "Componente VIVoMail não
    // associado" without a mailer, and passes the mailer's failures on.
    void EnviarEmail(const QString &sPara, const QString &sAssunto, const QStringList &sMensagem,
                     const QStringList &sCC, const QStringList &Anexos, const QByteArray &StreamNFe,
                     const QString &NomeArq, const QStringList &sReplyTo = {}, const QStringList &sBCC = {});

    // Signs every document not signed as it was last generated (one that
    // Assinar signed just before goes as it was signed), validates every
    // one, then sends the batch (and polls its receipt when the authority
    // processes it later). True when sent
    // and processed as the container says; failures raise. With `imprimir`
    // and a linked DANFE, every document now confirmed (100 or 150) prints,
    // whatever the result.
    bool Enviar(qint64 lote, bool imprimir = true, bool sincrono = false, bool zipado = false);
    bool Enviar(const QString &lote, bool imprimir = true, bool sincrono = false, bool zipado = false);

    // Sends the events of EventoNFe() (at most 20) as batch `idLote`: each
    // gets sequence 1 when it has none, the configured environment, and from
    // the matching loaded document its author and key when missing and, for
    // a cancellation, its protocol (consulted when the document has none).
    // True when the authority processed the batch (128); each event's answer
    // is in its RetInfEvento. Failures raise.
    bool EnviarEvento(qint64 idLote);

    // One query of the national distribution: after the last NSU received,
    // for one NSU, or for one access key. True for 137 and 138; another
    // status raises with the authority's reason. The documents are in
    // WebServices().DistribuicaoDFe.retDistDFeInt().
    bool DistribuicaoDFePorUltNSU(int acUFAutor, const QString &acnpjcpf, const QString &aultNSU);
    bool DistribuicaoDFePorNSU(int acUFAutor, const QString &acnpjcpf, const QString &aNSU);
    bool DistribuicaoDFePorChaveNFe(int acUFAutor, const QString &acnpjcpf, const QString &achNFe);

    // Endpoint of an NF-e layout with the component's model, the configured
    // state (or the contingency authority) and environment.
    vx::dfe::TTabelaDeServicos::Servico LerServicoDeParams(TLayOut layOutServico) override;
    QString LerVersaoDeParams(TLayOut layOutServico) override;

    // NFC-e QR code and consultation address.
    static TpcnVersaoQrCode AjustarVersaoQRCode(TpcnVersaoQrCode versaoQRCode, TpcnVersaoDF versaoXML);
    QString GetURLConsultaNFCe(int cUF, TVIVoTipoAmbiente tipoAmbiente, double versao);
    QString GetURLQRCode(const TNFe &nfe);
    // The QR-code settings of one document: the version after
    // AjustarVersaoQRCode, the addresses of its state and environment, the CSC.
    TConfiguracaoQRCodeNFCe ConfiguracaoQRCode(const TNFe &nfe);

private:
    void aplicarConfiguracoes();
    bool distribuicao(int cUFAutor, const QString &cnpjcpf, const QString &ultNSU, const QString &nsu,
                      const QString &chave);
    std::unique_ptr<TNotasFiscais> m_notas;
    std::unique_ptr<vx::dfe::TEventoNFe> m_evento;
    std::unique_ptr<TWebServices> m_webServices;
    TStatusVIVoNFe m_status = TStatusVIVoNFe::stIdle;
    vx::dfe::ICorreioDFe *m_mail = nullptr;
};

} // namespace vx::nfe
