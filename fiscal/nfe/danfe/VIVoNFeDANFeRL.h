#pragma once

#include "fiscal/nfe/danfe/VIVoNFeDANFEClass.h"

#include "core/report/Renderer.h"

#include <QColor>
#include <QList>

#include <functional>
#include <memory>

namespace vx::report {
struct Document;
}
namespace vx::dfe {
class TInfEventoCollectionItem;
}

namespace vx::nfe {

class TfrlDANFeRL;

enum class TNomeFonte : std::uint8_t { nfTimesNewRoman, nfCourierNew, nfArial };

// Fonts of the A4 layouts: family, bold values and the sizes of the
// company name, the address, the additional information and the other fields.
class TFonte
{
public:
    TNomeFonte Nome = TNomeFonte::nfTimesNewRoman;
    bool Negrito = false;
    int TamanhoFonteRazaoSocial = 8;
    int TamanhoFonteEndereco = 0;
    int TamanhoFonteInformacoesComplementares = 8;
    int TamanhoFonteDemaisCampos = 8;
};

// Where a finished print job goes. The program's own (installed at start,
// fiscal/nfe/forms/SaidaDANFePadrao.h) shows the preview window (modal,
// titled "DANFe") or prints through the spooler; tests keep the documents
// instead.
class TSaidaDANFe
{
public:
    struct Opcoes
    {
        vx::report::PrintOptions impressora; // printer name and copies (applied when copies > 0)
        bool mostraSetup = false;            // printer dialog before printing
        QString nomePDF;                     // file name the preview's PDF export proposes
        QString titulo = QStringLiteral("DANFe"); // the preview window's title
    };
    virtual ~TSaidaDANFe();
    virtual void Visualizar(const vx::report::Document &doc, const Opcoes &opcoes) = 0;
    virtual void Imprimir(const vx::report::Document &doc, const Opcoes &opcoes) = 0;
    // The program's own output. Until one is installed, a job raises
    // EVIVoNFeException instead of vanishing unseen.
    static TSaidaDANFe &Padrao();
    // Installs the program's own output (not owned; nullptr: none again)
    // and returns the one it replaces.
    static TSaidaDANFe *DefinirPadrao(TSaidaDANFe *saida);
};

// The layouts of the banded DANFE.
enum class TLayoutDANFe : std::uint8_t { Retrato, Paisagem, Simplificado, Etiqueta };

// The banded-report DANFE component: prints NF-e documents, their events and
// disablements to a printer, a preview or PDF files and streams. It chooses
// the layout by TipoDANFE and Etiqueta and hands every document to it.
class TVIVoNFeDANFeRL : public TVIVoNFeDANFEClass
{
public:
    TVIVoNFeDANFeRL();
    ~TVIVoNFeDANFeRL() override;
    QString ClassName() const override { return QStringLiteral("TVIVoNFeDANFeRL"); }

    QString MarcadAgua;
    int LarguraCodProd = 54;
    TFonte Fonte;
    int AltLinhaComun = 30;
    int EspacoEntreProdutos = 7;
    bool AlternaCoresProdutos = false;
    QColor CorDestaqueProdutos = QColor(255, 255, 255);
    int TamanhoLogoHeight = 0;
    int TamanhoLogoWidth = 0;
    int RecuoEndereco = 0;
    int RecuoEmpresa = 0;
    int RecuoLogo = 0;
    bool LogoemCima = false;
    bool ImprimeContinuacaoDadosAdicionaisPrimeiraPagina = false;
    // Host of the national NF-e portal printed in the authenticity lines
    // (followed by "/portal"); read from the installation's settings.
    QString EnderecoPortalNFe;

    // The GTIN column does not exist on the portrait layout.
    bool ExibeEAN() const { return m_exibeEAN; }
    virtual void SetExibeEAN(bool valor);
    void SetTipoDANFE(TVIVoTipoImpressao valor) override;

    void ImprimirDANFE(const TNFe *ANFe = nullptr) override;
    void ImprimirDANFEPDF(const TNFe *ANFe = nullptr) override;
    void ImprimirDANFEPDF(QIODevice *AStream, const TNFe *ANFe = nullptr) override;
    void ImprimirEVENTO(const TNFe *ANFe = nullptr) override;
    void ImprimirEVENTOPDF(const TNFe *ANFe = nullptr) override;
    void ImprimirEVENTOPDF(QIODevice *AStream, const TNFe *ANFe = nullptr) override;
    void ImprimirINUTILIZACAO(const TNFe *ANFe = nullptr) override;
    void ImprimirINUTILIZACAOPDF(const TNFe *ANFe = nullptr) override;
    void ImprimirINUTILIZACAOPDF(QIODevice *AStream, const TNFe *ANFe = nullptr) override;

    // The output of jobs (the program's preview and spooler by default).
    void SetSaida(TSaidaDANFe *saida) { m_saida = saida; }
    TSaidaDANFe &Saida() const { return m_saida ? *m_saida : TSaidaDANFe::Padrao(); }
    // The options a job is sent with: printer and copies, the printer
    // dialog, the job's name and the file name its PDF export proposes.
    TSaidaDANFe::Opcoes OpcoesDeSaida(const QString &nomeTrabalho = {}, const QString &nomePDF = {}) const;

    // Layouts are registered by kind; the portrait is built in.
    using TClasseLayout = std::function<std::unique_ptr<TfrlDANFeRL>(const TVIVoNFeDANFeRL &, const TNFe &)>;
    static void RegistrarLayout(TLayoutDANFe layout, TClasseLayout classe);
    TLayoutDANFe LayoutEscolhido() const;
    // The layout of the chosen kind; raises when that kind is not available.
    TClasseLayout ClasseLayout() const;

    // The documents a DANFE operation prints: the one given, or every
    // document of the link (none linked: an error).
    QList<const TNFe *> Documentos(const TNFe *ANFe) const;
    // The linked component; raises when there is none.
    const IComponenteNFe &Componente() const;
    // The folder and file of a PDF of the given default name.
    QString ArquivoPDFPara(const QString &nomePadrao) const;

private:
    // The events paired with their documents as the printed events take them.
    QList<std::pair<const vx::dfe::TInfEventoCollectionItem *, const TNFe *>> EventosComDocumentos(const TNFe *ANFe) const;

    bool m_exibeEAN = false;
    TSaidaDANFe *m_saida = nullptr;
};

} // namespace vx::nfe
