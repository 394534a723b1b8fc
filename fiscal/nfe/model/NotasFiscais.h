#pragma once

#include "fiscal/nfe/codes/NFeCodes.h"
#include "fiscal/nfe/crypto/VerificadorNFe.h"
#include "fiscal/nfe/xml/NFeLeituraCampos.h"

#include <QString>
#include <memory>
#include <vector>

class QIODevice;

namespace vx::nfe {

class CertificadoA1;
class TNFe;
class TNFeXmlReader;
class TNFeXmlWriter;
class TNotasFiscais;

// The settings of the fiscal component that the document list reads.
struct TConfiguracaoNotasFiscais
{
    TpcnModeloDF ModeloDF = TpcnModeloDF::moNFe;
    TpcnVersaoDF VersaoDF = TpcnVersaoDF::ve400;
    TVIVoTipoEmissao FormaEmissao = TVIVoTipoEmissao::teNormal;
    TVIVoTipoAmbiente Ambiente = TVIVoTipoAmbiente::taHomologacao;
    QString PathNFe;      // folder of the document files
    QString PathSchemas;  // folder of the published schemas (nfe_v4.00.xsd)
    bool ExibirErroSchema = false;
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
    QString XMLAssinado() const { return m_xmlAssinado; }
    void setXMLAssinado(const QString &xml) { m_xmlAssinado = xml; }
    QString Alertas;
    QString ErroValidacao;
    QString ErroValidacaoCompleto;

    bool Confirmada() const;
    bool Processada() const;
    int cStat() const;
    QString Msg() const;
    // The digits of infNFe.Id: the access key once the Id is set.
    QString NumID() const;

    // Stores the text and reads it into a fresh model; failures raise.
    bool LerXML(const QString &xml);
    // What the last read could not take as written.
    const QList<TNFeProblemaLeitura> &ProblemasLeitura() const;
    // The checks before a received document is trusted.
    TVerificacaoNFe VerificarImportacao() const;

    // Runs the writer over the model and keeps the text as XMLOriginal, the
    // file name as NomeArq and the alerts (one a line) as Alertas.
    QString GerarXML();
    // Generates and signs once; the signed text becomes XMLAssinado. A
    // document with alerts is refused (EVIVoNFeException listing them)
    // unless `ignorarAlertas`. An NFC-e QR code already in the model goes
    // before the signature.
    void Assinar(const CertificadoA1 &certificado, bool ignorarAlertas = false);
    // After signing: puts the model's QR-code group into the signed text
    // without generating or signing again.
    void AtualizarInfNFeSupl();
    TNFeXmlWriter &Gerador() { return *m_gerador; }

    // Validates the NFe element of the signed (else the original) text against
    // the layout's schema; raises EVIVoNFeException on failure.
    void Validar();
    bool GravarXML(const QString &nomeArquivo = {}, const QString &pathArquivo = {});
    bool GravarStream(QIODevice &stream) const;
    QString CalcularNomeArquivoCompleto(const QString &nomeArquivo = {}, const QString &pathArquivo = {}) const;

private:
    void aplicarPadroes();
    TNotasFiscais &m_lista;
    std::unique_ptr<TNFe> m_nfe;
    std::unique_ptr<TNFeXmlReader> m_leitor;
    std::unique_ptr<TNFeXmlWriter> m_gerador;
    QString m_xmlOriginal;
    QString m_xmlAssinado;
};

// The component's list of documents.
class TNotasFiscais
{
public:
    explicit TNotasFiscais(TConfiguracaoNotasFiscais config = {}) : Configuracoes(std::move(config)) {}

    TConfiguracaoNotasFiscais Configuracoes;

    NotaFiscal &Add();
    NotaFiscal &Items(int index) { return *m_items.at(std::size_t(index)); }
    NotaFiscal &operator[](int index) { return Items(index); }
    int Count() const { return int(m_items.size()); }
    void Clear() { m_items.clear(); }
    void Delete(int index) { m_items.erase(m_items.begin() + index); }

    void Validar();
    // Every entry with its own name in the folder of `pathNomeArquivo`. A full
    // file name is only accepted for a single document: several documents are
    // never written over one another into one file.
    bool GravarXML(const QString &pathNomeArquivo = {});

    // Each NFe, nfeProc or procNFe document of the text (found by the XML
    // parser, so comments or CDATA holding tags cannot cut a document) is read
    // into a new entry. True when this call added at least one entry.
    bool LoadFromString(const QString &xml);
    // Reads the file (UTF-8, or Windows-1252 when so declared or not valid
    // UTF-8); the added entries get NomeArq = the path.
    bool LoadFromFile(const QString &caminhoArquivo);
    // Why the last load added nothing (empty when it added something).
    QString ErroCarga() const { return m_erroCarga; }

private:
    std::vector<std::unique_ptr<NotaFiscal>> m_items;
    QString m_erroCarga;
};

// UTF-8 normal form of an XML text kept by the list: declared UTF-8, or
// given the UTF-8 declaration in place of its own.
QString NormalizarXmlUtf8(const QString &xml);

} // namespace vx::nfe
