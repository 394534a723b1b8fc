#pragma once

#include "fiscal/dfe/Errors.h"
#include "fiscal/nfe/danfe/VIVoDFeDANFeReport.h"
#include "fiscal/nfse/codes/NFSeTipos.h"
#include "fiscal/nfse/core/ComponenteNFSe.h"

#include <QString>

class QIODevice;

namespace vx::nfe {
class TSaidaDANFe;
}
namespace vx::report {
struct Document;
class Report;
}

namespace vx::nfse {

class TNFSe;

// The provider as printed: the document's own data, the issuer settings
// where the document leaves a field empty. Logo is the caller's.
struct TPrestadorConfig
{
    QString RazaoSocial, NomeFantasia, InscricaoMunicipal, InscricaoEstadual, CNPJ, Endereco, Complemento, Municipio,
        UF, EMail, Fone, Logo, Numero, CEP, Bairro, CodigoMunicipio;
};

// Taker fallbacks the caller may set; the printed values are the document's
// where it has them.
struct TTomadorConfig
{
    QString InscricaoEstadual, InscricaoMunicipal, Fone, Endereco, Complemento, Email;
};

// The base of the DANFSe printers: the link to the NFS-e component, the texts
// and switches the layouts print, and the four print operations (a document
// given prints that one; none prints every document of the component).
// Report settings (printer, preview, margins, PDF folder and name, logo,
// system and user lines) are those every fiscal print shares.
class TVIVoNFSeXDANFSeClass : public vx::nfe::TVIVoDFeReport, public IImpressoraDANFSe
{
public:
    TVIVoNFSeXDANFSeClass();
    ~TVIVoNFSeXDANFSeClass() override;

    IComponenteNFSe *VIVoNFSe() const { return m_vivoNFSe; }
    // Links both sides; the old component, when still pointing here, is detached.
    void SetVIVoNFSe(IComponenteNFSe *componente);

    // Filled from the printed document by SetDadosPrestador before each print.
    const TPrestadorConfig &Prestador() const { return m_prestador; }
    // Only the logo of the provider is the caller's.
    void SetLogoPrestador(const QString &logo) { m_prestador.Logo = logo; }
    // The configured taker fallbacks.
    TTomadorConfig &Tomador() { return m_tomadorConfigurado; }
    const TTomadorConfig &Tomador() const { return m_tomadorConfigurado; }

    QString Prefeitura;
    QString OutrasInformacaoesImp;
    QString Atividade;
    bool Cancelada = false;
    bool ImprimeCanhoto = false;
    TTipoDANFSE TipoDANFSE = TTipoDANFSE::tpPadrao;
    TnfseProvedor Provedor = TnfseProvedor::proNenhum;
    int TamanhoFonte = 6;
    bool FormatarNumeroDocumentoNFSe = true;
    TnfseSimNao Producao = TnfseSimNao::snSim;
    bool DataCompetenciaCompleta = false;

    void DefinirAmbiente(TnfseProvedor provedor, TnfseSimNao producao) override;
    void DefinirProvedor(TnfseProvedor provedor) override { Provedor = provedor; }
    void ImprimirDANFSe(const TNFSe *NFSe = nullptr) override;
    void ImprimirDANFSePDF(const TNFSe *NFSe = nullptr) override;
    QString CaminhoDoPDF() const override { return ArquivoPDF(); }
    void ImprimirDANFSePDF(QIODevice *AStream, const TNFSe *NFSe = nullptr) override;

    // The provider data of `nfse`: its own fields, the issuer settings of the
    // component where they are empty.
    void SetDadosPrestador(const TNFSe &nfse);
    // The taker fallbacks for `nfse`: the document's values where it has
    // them, else the configured ones; nothing carries over from another
    // document.
    [[nodiscard]] TTomadorConfig DadosTomador(const TNFSe &nfse) const;

    QString CalcularPathPDF(const QString &path) const override;

    // "<id>-nfse.pdf" of `nfse` in the PDF folder: the city's number and
    // series name a file of that folder or the document is refused
    // (vx::Error), never a path of the reply's choosing.
    QString ArquivoPDFDoNumero(const TNFSe &nfse) const;

    // The linked component with its documents and provider, or a Portuguese
    // message saying what is missing.
    const IComponenteNFSe &Componente() const;
    const IProvedorNFSe &Provider() const;
    // The documents an operation prints: the one given, or every document of
    // the component (an empty list is an error the user reads).
    QList<const TNFSe *> Documentos(const TNFSe *NFSe) const;

    // The output of print jobs (the program's preview and spooler by default).
    void SetSaida(vx::nfe::TSaidaDANFe *saida) { m_saida = saida; }

protected:
    // Previews or prints a laid-out job by the report settings; `nomePDF`
    // is what the preview's PDF export proposes, `trabalho` the job's name
    // in the printer's queue.
    void Enviar(const vx::report::Document &doc, const QString &nomePDF,
                const QString &trabalho = QStringLiteral("DANFSe")) const;
    // What the preview's PDF export proposes for `nfse`: ArquivoPDFDoNumero,
    // or nothing (the preview's own name) for a number that names no file.
    QString NomePDFDaPrevia(const TNFSe &nfse) const;

    // The document a PDF run is writing, whose dates and numbers name its folder.
    const TNFSe *m_documentoPDF = nullptr;

private:
    IComponenteNFSe *m_vivoNFSe = nullptr;
    vx::nfe::TSaidaDANFe *m_saida = nullptr;
    TPrestadorConfig m_prestador;
    TTomadorConfig m_tomadorConfigurado;
};

} // namespace vx::nfse
