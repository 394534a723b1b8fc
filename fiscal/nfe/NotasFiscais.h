#pragma once

#include "fiscal/dfe/CorreioDFe.h"

#include "core/util/QtForward.h"
#include "fiscal/nfe/codes/NFeCodes.h"
#include "fiscal/nfe/crypto/VerificadorNFe.h"
#include "fiscal/nfe/QRCodeNFCe.h"
#include "fiscal/nfe/xml/NFeLeituraCampos.h"
#include "fiscal/nfe/xml/NFeXmlWriter.h"

#include <QString>
#include <memory>
#include <vector>

namespace vx::dfe {
class CertificadoA1;
}

namespace vx::nfe {

class TNFe;
class TNFeXmlReader;
class TNotasFiscais;
class IImpressaoDANFe;

// The settings of the fiscal component that the document list reads.
struct TConfiguracaoNotasFiscais
{
    TpcnModeloDF ModeloDF = TpcnModeloDF::moNFe;
    TpcnVersaoDF VersaoDF = TpcnVersaoDF::ve400;
    TVIVoTipoEmissao FormaEmissao = TVIVoTipoEmissao::teNormal;
    TVIVoTipoAmbiente Ambiente = TVIVoTipoAmbiente::taHomologacao;
    QString PathNFe;      // folder of the document files
    QString PathSchemas;  // folder of the published schemas (nfe_v4.00.xsd, procNFe_v4.00.xsd)
    // The trusted ICP-Brasil authorities that a received document's signer
    // must chain to; empty: the file of SettingRaizesICPBrasil().
    QString ArquivoRaizesICPBrasil;
    bool ExibirErroSchema = false;

    // The options of the list's writers (alert format, text treatment, city
    // names, billing fields, forced tags, line-break marker): every document
    // of the list is written with them as they stand when it is generated.
    TNFeXmlWriterOptions Escrita;
    // The technical responsible, given to the writer at every generation.
    int IdCSRT = 0;
    QString CSRT; // the technical responsible's code: only its hash is written

    // The company's A1 certificate that signs; none means signing refuses.
    std::shared_ptr<const CertificadoA1> Certificado;
    // A document with writer alerts is not signed unless this is set.
    bool AssinarComAlertas = false;
    // Signing saves the signed file (to NomeArq, else the default name).
    bool Salvar = true;
    bool SalvarApenasNFeProcessadas = false;
    TConfiguracaoQRCodeNFCe QRCode;
    // The component's settings for the QR code of one document (the
    // addresses of the document's state and environment, the version, the
    // signer); unset: QRCode as it stands.
    std::function<TConfiguracaoQRCodeNFCe(const TNFe &nfe)> QRCodeDoDocumento;
    // Opens the signing certificate when Certificado is unset (the
    // component's security layer); its errors reach the caller of Assinar.
    std::function<std::shared_ptr<const CertificadoA1>()> FonteDoCertificado;
};

// One document of the list: its model, its XML texts and file name.
class NotaFiscal
{
public:
    explicit NotaFiscal(TNotasFiscais &lista);
    ~NotaFiscal();
    NotaFiscal(const NotaFiscal &) = delete;
    NotaFiscal &operator=(const NotaFiscal &) = delete;

    TNFe &NFe() { return *m_nfe; }
    const TNFe &NFe() const { return *m_nfe; }

    QString NomeArq;
    QString XMLOriginal() const { return m_xmlOriginal; }
    // UTF-8 normal form; a signed text is also the signed XML.
    void setXMLOriginal(const QString &xml);
    // Read while empty it signs the document first (Assinar).
    QString XMLAssinado();
    void setXMLAssinado(const QString &xml)
    {
        m_xmlAssinado = xml;
        m_assinadoComoGerado = false;
    }
    // Reads as XMLOriginal; assigning loads the text as LerXML does.
    QString XML() const { return m_xmlOriginal; }
    void setXML(const QString &xml) { LerXML(xml); }
    QString Alertas;
    QString ErroValidacao;
    QString ErroValidacaoCompleto;

    bool Confirmada() const;
    bool Processada() const;
    int cStat() const;
    QString Msg() const;
    // The digits of infNFe.Id: the access key once the Id is set.
    QString NumID() const;

    // Writes the model to XML (keeping NomeArq in step with a new key);
    // returns the new XMLOriginal. The writer's alerts go to Alertas. A
    // signature the model still holds is written only while it is true of
    // what was written: when infNFe came out different (a normalised group,
    // a changed field), the document is signed again when the configured
    // certificate is the issuer's, and otherwise loses its signature and its
    // protocol (which named the old digest), so that XMLAssinado signs anew.
    QString GerarXML();
    // Generates once, signs infNFe of that tree with the configured
    // certificate and reads the signature back into the model; an NFC-e then
    // gets its QR-code group put before Signature (the signed part is not
    // generated again). Saves the signed file when the settings say so. When
    // signing is refused, XMLOriginal holds the document as generated.
    void Assinar();
    // Assinar in two steps, so that a caller tells a failure to build the
    // document from a failure to sign it: GerarParaAssinar generates once
    // (alerts, file name and XMLOriginal as GerarXML gives them for an
    // unsigned model) and AssinarGerado signs that very tree, as Assinar does.
    // AssinarGerado refuses a document not generated for it since.
    void GerarParaAssinar();
    void AssinarGerado();
    // True while the signed text is what this document's own signing made of
    // its last generation (nothing read, generated or set since).
    bool AssinadoComoGerado() const { return m_assinadoComoGerado; }
    // Hands the model over (the document keeps a fresh one with the list's
    // defaults) and takes one over; the texts are cleared. A model filled on
    // one thread is sent on another this way, without writing it to text and
    // reading it back.
    std::shared_ptr<TNFe> EntregarNFe();
    void AdotarNFe(std::shared_ptr<TNFe> nfe);
    // The document's writer, bound to NFe.
    TNFeXmlWriter &Escritor() { return *m_escritor; }

    // Stores the text and reads it into a fresh model; failures raise.
    bool LerXML(const QString &xml);
    // The same for a document an import has parsed itself: `texto` is what
    // XMLOriginal keeps, `bytes` what was parsed (the same document).
    bool LerDocumento(const QByteArray &bytes, const QString &texto, bool bytesDecodificados);
    // What the last read could not take as written.
    const QList<TNFeProblemaLeitura> &ProblemasLeitura() const;
    // The checks before a received document is trusted, on the tree parsed
    // when it was loaded (the text read is the text verified).
    TVerificacaoNFe VerificarImportacao() const;

    // Validates the NFe element of the signed (else the original) text against
    // the layout's schema; raises EVIVoNFeException on failure.
    void Validar();
    bool GravarXML(const QString &nomeArquivo = {}, const QString &pathArquivo = {});
    // Empties the stream and writes XMLOriginal (generated first if empty).
    bool GravarStream(QIODevice &stream);
    QString CalcularNomeArquivoCompleto(const QString &nomeArquivo = {}, const QString &pathArquivo = {}) const;

    // Prints the document (or writes its PDF) through the component's
    // DANFE; raises EVIVoNFeException when none is linked.
    void Imprimir();
    void ImprimirPDF();
    // Sends the document's XML (as NumID + "-nfe.xml"), the files of Anexos
    // and, with EnviaPDF and a DANFE linked, its PDF through the component's
    // mailer; raises when none is linked. The PDF is removed afterwards
    // unless ManterPDFSalvo, also when the mail failed.
    void EnviarEmail(const QString &sPara, const QString &sAssunto, const QStringList &sMensagem = {},
                     bool EnviaPDF = false, const QStringList &sCC = {}, const QStringList &Anexos = {},
                     const QStringList &sReplyTo = {}, bool ManterPDFSalvo = true, const QStringList &sBCC = {});

private:
    IImpressaoDANFe &danfe() const;
    void aplicarPadroes();
    // Generates the model into the writer's tree: alerts and the file name
    // follow, the texts do not.
    void gerar();
    void verificarCNPJCertificado(const CertificadoA1 &certificado) const;
    // The configured certificate after its checks; raises without one.
    std::shared_ptr<const CertificadoA1> certificadoParaAssinar() const;
    void assinarArvore(const CertificadoA1 &certificado);
    void gravarAssinado();
    // After a generation: keeps the signature only while it verifies; true
    // when it signed the document again.
    bool manterAssinaturaVerdadeira();
    bool certificadoDoEmitente() const;
    // True when the writer's tree that the signed text was written from
    // conforms to the schema; false when it does not or cannot be judged.
    bool arvoreAssinadaValida(const QString &schema);
    TNotasFiscais &m_lista;
    std::shared_ptr<TNFe> m_nfe;
    std::unique_ptr<TNFeXmlReader> m_leitor;
    std::unique_ptr<TNFeXmlWriter> m_escritor;
    QString m_xmlOriginal;
    QString m_xmlAssinado;
    // The reader's tree is the parse of XMLOriginal (set by a load, cleared
    // by anything that changes the text).
    bool m_arvoreDoOriginal = false;
    bool m_geradoParaAssinar = false;
    bool m_assinadoComoGerado = false;
};

// The component's list of documents.
class TNotasFiscais
{
public:
    explicit TNotasFiscais(TConfiguracaoNotasFiscais config = {}) : Configuracoes(std::move(config)) {}
    // Each document and its writer refer to the list and to its settings, so
    // the list stays where it was made.
    TNotasFiscais(const TNotasFiscais &) = delete;
    TNotasFiscais &operator=(const TNotasFiscais &) = delete;

    TConfiguracaoNotasFiscais Configuracoes;

    NotaFiscal &Add();
    NotaFiscal &Items(int index) { return *m_items.at(std::size_t(index)); }
    NotaFiscal &operator[](int index) { return Items(index); }
    int Count() const { return int(m_items.size()); }
    void Clear() { m_items.clear(); }
    void Delete(int index) { m_items.erase(m_items.begin() + index); }

    // GerarXML of every entry, in order.
    void GerarNFe();
    // Assinar of every entry, in order; the first failure stops.
    void Assinar();
    // The same for the entries not signed by their own signing since they
    // were last generated or read (AssinadoComoGerado).
    void AssinarPendentes();
    // How many times the writer has run for the list's documents, a count
    // that no Clear resets: one send writes its document once.
    int Geracoes() const { return m_geracoes; }
    void Validar();
    // Print and PDF of the whole list through the linked DANFE; raise
    // EVIVoNFeException when none is linked.
    void Imprimir();
    void ImprimirPDF();
    // The DANFE component the component linked (not owned; null when none).
    IImpressaoDANFe *DANFE = nullptr;
    // The component's mail, set while a mailer is linked to it (its MAIL):
    // empty, a document's EnviarEmail raises "Componente VIVoMail não associado".
    std::function<void(const vx::dfe::TMensagemDFe &mensagem)> Correio;
    // Every entry with its own name in the folder of `pathNomeArquivo`. A full
    // file name is only accepted for a single document: several documents are
    // never written over one another into one file.
    bool GravarXML(const QString &pathNomeArquivo = {});

    // Each NFe, nfeProc or procNFe document of the text is read into a new
    // entry. The text is bounded before anything is built (size, elements,
    // depth, text sizes, as for any fiscal document) and parsed once: a single
    // document keeps its text byte for byte as XMLOriginal (only a declaration
    // other than UTF-8's is replaced, or the UTF-8 one put in front), and
    // several documents one after another are cut exactly where each begins
    // and ends (comments between them are allowed, any other text is not).
    // Nothing is edited before it is read and verified. True when this call
    // added at least one entry; refusals raise with a Portuguese message.
    bool LoadFromString(const QString &xml);
    // Reads the file under the same bounds, refused by its size before a
    // byte is read. Its bytes are read in the encoding it declares (UTF-8
    // when none); bytes invalid in it, and UTF-16 or UTF-32 files, are
    // refused, never guessed at. The added entries get NomeArq = the path.
    bool LoadFromFile(const QString &caminhoArquivo);
    // Why the last load added nothing (empty when it added something).
    QString ErroCarga() const { return m_erroCarga; }

private:
    bool carregar(const QByteArray &bytes, const QString &texto, bool bytesDecodificados);
    void lerNovo(const QByteArray &bytes, const QString &texto, bool bytesDecodificados);
    friend class NotaFiscal;
    std::vector<std::unique_ptr<NotaFiscal>> m_items;
    QString m_erroCarga;
    int m_geracoes = 0;
};

} // namespace vx::nfe
